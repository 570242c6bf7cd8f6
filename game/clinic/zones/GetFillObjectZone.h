#pragma once

#include <glm/vec3.hpp>

#include "engine/object/Cloneable.h"
#include "engine/tween/TweenHandle.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/FilledType.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

// A supply shelf: the player stands at it for the action time and walks away carrying one
// load of its supply kind, which replaces whatever it carried. Only carriers of supplies
// (IFillObjectCarrier: the player) use shelves, a pet in the arms or not; empty-handed,
// the player reaches in with the healing work animation. A lid or door, when the scene
// gives one, swings open as a pick-up begins and shut as it ends, however it ends.
class GetFillObjectZone final : public engine::Cloneable<GetFillObjectZone, BaseActionZone> {
public:
    // The zone kind of the supply kind: GetHeal, GetWash, and GetEat for every other kind.
    // Reads the lid's closed angles and builds its turn.
    void Init();

    ::FilledType FilledType() const { return filledType; }

    bool CanInteract(const BasePeople& people) const override;
    // The lid's turn is kept for reuse, so it would stay with the lid for as long as the lid
    // lives; it goes with the shelf instead, stopping where the lid is.
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The supply kind handed out.
    ::FilledType filledType = ::FilledType::None;
    // The lid or door that opens (non-owning, optional).
    engine::Transform* rotateObject = nullptr;
    // The lid's open local rotation: Euler degrees in the transform's order.
    glm::vec3 openRotate{0.0f};

protected:
    glm::vec3 OnBeginAction(BasePeople& people) override;
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    // Seconds the lid takes to open or close.
    static constexpr float kLidSeconds = 0.5f;

    // Turns the lid from where it is to the local Euler angles; without a lid nothing.
    void RotateLid(glm::vec3 localEulerDegrees);

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<glm::vec3> _closedRotate;
    engine::NotCloned<engine::TweenHandle> _openRotateTweener;
};
