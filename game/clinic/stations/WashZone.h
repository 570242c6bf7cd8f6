#pragma once

#include "engine/object/Cloneable.h"
#include "game/clinic/stations/BaseCareStation.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

// The washing station: a pet that needs washing is washed here (zone kind Wash, the
// person plays the Washing work animation), spending one unit of washing supplies.
class WashZone final : public engine::Cloneable<WashZone, BaseCareStation> {
public:
    void RemapReferences(const engine::CloneMap& map) override;

    // The effect shown while washing (non-owning template, optional).
    engine::GameObject* washParticle = nullptr;

protected:
    ::ActionID StationKind() const override { return ::ActionID::Wash; }
    CareId StationCare() const override { return CareId::Washing; }
    WorkId StationWork() const override { return WorkId::Washing; }
    const engine::GameObject* StationParticle() const override { return washParticle; }
};
