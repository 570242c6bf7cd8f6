#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/animals/AnimalType.h"
#include "game/actors/movement/MoveTargetPoint.h"
#include "game/actors/people/BasePeople.h"

namespace engine {
class CloneMap;
class NavCut;
}  // namespace engine

namespace Game::People::Module {
class PathfindingMoveModule;
}  // namespace Game::People::Module

class BaseActionZone;
class GetAnimalZone;
class ZoneController;

// A hired worker that runs the clinic's service chain on its own, for ever: it stands at
// the reception desk until the first visitor's pet is of a kind it serves, takes it over,
// carries it to the wash or healing station its care names, then to the resting zone the
// registry names for its kind (a bed for cats and dogs, a pen for pigs and rabbits), and
// goes back to the desk.
//
// It works every zone through the zone protocol, without trigger volumes or progress
// timers: it waits until the zone IsAwailable, begins, waits the zone's action time times
// its level's factor, and completes with success. Its level sets its walking speed and
// that factor; both are per-level arrays that keep their last entry for every level beyond.
//
//   initial wait -> reception (walk, wait for a servable pet, work) -> care station (walk,
//   work) -> resting zone (walk, re-choice when taken, work) -> short pause -> reception ...
//
// While it walks its navMeshCut is off; when a walk ends it is on again, so that others
// path around the standing bot. The purchase zone that hires it instantiates the template
// and calls Init once, at once; the bot lives until the scene ends.
class AssistantController final : public engine::Cloneable<AssistantController, BasePeople> {
public:
    using MoveTargetPoint = Korvan::Types::MoveTargetPoint;
    using PathfindingMoveModule = Game::People::Module::PathfindingMoveModule;

    // Seconds from Init to the first walk to the desk.
    static constexpr float kStartDelay = 3.0f;
    // Seconds of the short pauses after a walk, after a piece of work and before the walk
    // to the resting zone.
    static constexpr float kShortPause = 0.1f;
    // Seconds the bot stands after putting a pet down, before it goes back to the desk.
    static constexpr float kRestPause = 1.0f;
    // Units (ground distance): a walk given up farther than this from its standing place
    // is walked again.
    static constexpr float kArriveDistance = 1.0f;
    // Seconds between two looks for a resting zone while none exists for the carried pet's
    // kind, between two looks at a registry field the scene left empty, and between a walk
    // that ended too far from its standing place and the next try.
    static constexpr float kRetryDelay = 1.0f;

    // Sets the level and the kinds served, shows the male or the female model with the
    // outline and a very happy face, wires the mover's events to the walk animation and the
    // cut, takes the level's walking speed and starts the service loop on zoneController,
    // which must outlive the bot (it lives as long as the scene). Called once; a second call
    // is ignored with a warning. Empty per-level arrays are reported and replaced by one
    // entry (the mover's speed setting, and a factor of 1), so the bot still works.
    void Init(bool isMale, ZoneController& zoneController, int botLevel,
              std::vector<AnimalType> servedTypes);
    // A new level: the walking speed changes at once (also in a walk under way), the working
    // factor from the next piece of work on. The routine under way goes on.
    void Upgrade(int botLevel);

    // The level given by Init or the last Upgrade.
    int BotLevel() const { return _state->_botLevel; }
    // The pet kinds the bot takes at the desk.
    const std::vector<AnimalType>& ServedTypes() const { return _state->_servedTypes; }
    // Whether the bot takes a pet of this kind; an empty line (no kind) is never served.
    bool Serves(std::optional<AnimalType> kind) const;
    // The level's walking speed (units per second) and working factor (action time is
    // multiplied by it, >= 0), from the arrays with the last entry for levels beyond them.
    float LevelSpeed() const;
    float LevelActionFactor() const;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the bot's template.
    // The bot's mover, on the same object (non-owning, must be set).
    PathfindingMoveModule* moveModule = nullptr;
    // Maximum walking speed per level, units per second (>= 0); must not be empty. Its last
    // entry is also the speed the walk animation's "moveSpeed" is measured against.
    std::vector<float> botSpeed{3.0f};
    // Per level, the factor a zone's action time is multiplied by when the bot works it
    // (>= 0; 0.5 works twice as fast); must not be empty.
    std::vector<float> botActionSpeed{1.0f};
    // Cuts the standing bot's footprint out of the mesh (non-owning; null cuts nothing).
    engine::NavCut* navMeshCut = nullptr;

protected:
    // A bot's arms need no reaction of their own.
    void OnSetInventory(BaseAnimal& animal) override;
    void OnGetInventory(BaseAnimal* animal) override;

private:
    // The endless service loop.
    engine::Routine ActionRoutine(ZoneController* zoneController);
    // Walks to the desk's standing place, waits for the desk and a servable pet, and takes
    // the pet over.
    engine::Routine ReceptionRoutine(GetAnimalZone* zone);
    // Walks to the zone's assistant place.
    engine::Routine MoveToInteractZone(BaseActionZone* zone);
    // Waits until the zone is free, then works it for its scaled action time.
    engine::Routine InteractWithZone(BaseActionZone* zone);
    // Walks to the place until a walk ends within kArriveDistance of it, or at the end of its
    // way (the place itself taken by others standing there), or held up a step short of it
    // (the mover counts that as arrived); a walk given up short of all three is tried again
    // kRetryDelay later.
    engine::Routine WalkToRoutine(MoveTargetPoint place);

    // Where the bot stands to work the zone: the place given, or, when the scene gives the
    // zone none, the zone's own spot on the ground facing along it (with a warning, once
    // per zone).
    MoveTargetPoint StandingPlace(const BaseActionZone& zone,
                                  const std::optional<MoveTargetPoint>& place);
    // The resting zone for the carried pet seen from where the bot stands; null while none
    // exists for its kind (or the hands are empty).
    BaseActionZone* RestZoneFor(const ZoneController& zoneController) const;
    // The care station the carried pet needs; null when it needs none or the scene left
    // that station out (reported).
    BaseActionZone* CareStationFor(const ZoneController& zoneController);
    // Logs an error about a registry field the scene left empty, once per field.
    void ReportMissing(const char* field);
    void SetNavMeshCut(bool enabled);
    glm::vec3 GroundPosition() const;

    // Run-time state, made by Init: a copy of the template starts without any.
    struct AssistantState {
        bool _inited = false;
        int _botLevel = 0;
        std::vector<AnimalType> _servedTypes;
        engine::RoutineHandle _actionRoutine;
        // Zones and registry fields already reported, so the loop does not flood the log.
        std::vector<const BaseActionZone*> _warnedZones;
        std::vector<const char*> _reportedFields;
        // The mover's events point back here; they go when the bot goes.
        engine::Handle<PathfindingMoveModule> _subscribedModule;
        engine::SubscriptionId _onStartMove = 0;
        engine::SubscriptionId _onEndMove = 0;
        engine::SubscriptionId _onChangeSpeed = 0;
    };
    engine::NotCloned<AssistantState> _state;
};
