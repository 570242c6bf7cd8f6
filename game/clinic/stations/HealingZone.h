#pragma once

#include "engine/object/Cloneable.h"
#include "game/clinic/stations/BaseCareStation.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

// The healing station: a pet that needs healing is healed here (zone kind Healing, the
// person plays the Healing work animation), spending one unit of healing supplies.
class HealingZone final : public engine::Cloneable<HealingZone, BaseCareStation> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The effect shown while healing (non-owning template, optional).
    engine::GameObject* healParticle = nullptr;

protected:
    ::ActionID StationKind() const override { return ::ActionID::Healing; }
    CareId StationCare() const override { return CareId::Healing; }
    WorkId StationWork() const override { return WorkId::Healing; }
    const engine::GameObject* StationParticle() const override { return healParticle; }
};
