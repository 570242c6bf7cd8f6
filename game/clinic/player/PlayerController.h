#pragma once

#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/actors/people/BasePeople.h"
#include "game/clinic/player/MoveCCModule.h"
#include "game/clinic/zones/FilledType.h"
#include "game/clinic/zones/IFillObjectCarrier.h"

namespace engine {
class CloneMap;
class Joystick;
}  // namespace engine

class BaseActionZone;
class FilledObjects;
class IFilledZone;
class PlayerTriggers;
class ProccessModule;

// The character the player steers with the joystick. It carries at most one pet and one
// supply kind, and serves the clinic by standing still in a zone that accepts it: the
// zone's action begins and the progress timer above its head fills for the zone's action
// time; walking or leaving interrupts the action, and standing still again starts it anew
// from empty. Cash desks and purchase areas (kind Money) run without a timer while the
// character stands there and complete, successfully, when it walks or leaves.
class PlayerController final : public engine::Cloneable<PlayerController, BasePeople>,
                               public IFillObjectCarrier {
public:
    // Shows the chosen model, hangs the supply objects on its belt, brings the model to
    // the character's origin (at once when force, else gliding over 1.2 s), and starts
    // the joystick movement and the zone triggers. Called once the avatar is known.
    void Init(bool isMale, bool force);
    // Both candidate models smile, for the avatar choice screen.
    void SetSmile();
    // Carries this supply kind from now on (None: nothing); a real supply buzzes Medium.
    // One kind is carried at a time: another kind replaces the one on the belt, which is
    // seen going back onto the shelf (SupplyPutBack).
    void SetFillObject(FilledType filledType) override;

    // The supply kind carried; None when empty-handed.
    FilledType CurrentFilledType() const { return *_currentFilledType; }
    // Whether a zone interaction is running.
    bool IsInteracting() const { return _interactRoutine->IsRunning(); }
    const MoveCCModule& MoveModule() const { return moveModule; }

    void RemapReferences(const engine::CloneMap& map) override;

    // Joystick movement with its tuning (the module is owned here).
    MoveCCModule moveModule;
    // Scene references, non-owning: the on-screen joystick, the character's triggers and
    // progress timer (optional), and one supply object per kind the character can carry.
    engine::Joystick* joystick = nullptr;
    PlayerTriggers* playerTriggers = nullptr;
    ProccessModule* proccessModule = nullptr;
    std::vector<FilledObjects*> filledObjects;

    // Seconds the model glides into place when Init is not forced.
    static constexpr float kModelGlideSeconds = 1.2f;

protected:
    // The player's hands change only through the zones; it needs no notice.
    void OnSetInventory(BaseAnimal& animal) override;
    void OnGetInventory(BaseAnimal* animal) override;

private:
    void ActionZoneEnter(BaseActionZone& zone);
    void LeaveActionZone(BaseActionZone& zone);
    void TryFillZone(IFilledZone& zone);
    void PutBack(FilledType carried);
    engine::Routine ActionAreaInteractRoutine(engine::Handle<BaseActionZone> zone);
    // Ends the zone's open action because the character walked or left: Money zones
    // complete with success, timed ones lose their timer (which interrupts them).
    void EndAction(BaseActionZone& zone);
    void StopTimer();
    void StopInteraction();
    void BindMoveModule();
    void BindTriggers();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<engine::RoutineHandle> _interactRoutine;
    engine::NotCloned<FilledType> _currentFilledType;
    engine::NotCloned<bool> _bound;
};
