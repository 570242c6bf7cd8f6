#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/clinic/zones/BaseActionZone.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

class BasePeople;
class VisitorController;
class VisitorQueueModule;

// The reception desk: a person with empty hands (the player or an assistant) works it for
// its action time, and the first visitor of its line hands its pet over into that person's
// arms. The visitor then leaves the line for a waiting place (the spawner, told through
// OnReceptionedVisitor, sends it there) and the line moves up.
//
// The desk takes the pet from the first visitor wherever that visitor stands; it does not
// wait for it to reach the service point. An interrupted action leaves the line and the
// visitor as they were.
class GetAnimalZone final : public engine::Cloneable<GetAnimalZone, BaseActionZone> {
public:
    // Kind Reception; sets up the line and passes its OnLowVisitors on; builds the long
    // assistant place. Called once, by the zone registry.
    void Init();

    // Where an assistant stands: the long place when longAssistant (assistants who serve
    // pigs ask for it), else the zone's AssistantPosition. Empty when the scene gives no
    // transform for the place asked for.
    const std::optional<MoveTargetPoint>& GetAssistantPosition(bool longAssistant) const;
    // The long place, made by Init from longAssistantPosition: on the ground (y = 0), facing
    // one unit ahead along the transform's forward axis. Empty without the transform.
    const std::optional<MoveTargetPoint>& LongAssistantPosition() const {
        return *_longAssistantPosition;
    }
    // The kind of the pet the first visitor of the line holds; none while the line is empty
    // or that visitor holds no pet.
    std::optional<AnimalType> CurrentAnimalType() const;
    // The line is full (the spawner holds new visitors back then).
    bool IsMaxQueue() const;
    // A new visitor of the spawner joins the line.
    void QueueVisitor(VisitorController& visitor);

    // Only a person with empty hands.
    bool CanInteract(const BasePeople& people) const override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // The reception line (non-owning, must be set).
    VisitorQueueModule* visitorQueue = nullptr;
    // A second standing place for assistants (non-owning, optional): its position and
    // forward axis, read once by Init.
    engine::Transform* longAssistantPosition = nullptr;

    // Raised whenever the line raises its own OnLowVisitors (two visitors or fewer left
    // after a move-up).
    engine::Event<> OnLowVisitors;
    // Raised after a visitor's pet has gone into the worker's arms, with that visitor.
    engine::Event<VisitorController&> OnReceptionedVisitor;

protected:
    // The worker plays the healing work animation and faces the service point.
    glm::vec3 OnBeginAction(BasePeople& people) override;
    // The worker stops working; a completed action hands the first visitor's pet over.
    void OnCompleteAction(BasePeople& people, bool isComplete) override;

private:
    void Unsubscribe();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::optional<MoveTargetPoint>> _longAssistantPosition;
    engine::NotCloned<engine::Handle<VisitorQueueModule>> _subscribedQueue;
    engine::NotCloned<engine::SubscriptionId> _lowVisitorsSubscription;
};
