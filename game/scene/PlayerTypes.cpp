/*
 * Registers the player's components and describes MoveCCModule as a record, a group of named
 * fields and not a component with a type name of its own. PlayerController's settings start with
 * the list from BasePeopleFields and go on with the player's own, so a field added to that shared
 * list reaches the player too.
 */
#include "game/scene/PlayerTypes.h"

#include "engine/input/Joystick.h"
#include "engine/physics/CharacterMover.h"
#include "game/people/AnimationController.h"
#include "game/people/InventoryController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerTriggers.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/PeopleTypes.h"
#include "game/scene/ValueReader.h"
#include "game/zones/FilledObjects.h"
#include "game/zones/ProccessModule.h"

namespace Game::SceneData {

const Fields<MoveCCModule>& RecordFields<MoveCCModule>::Get() {
    using M = MoveCCModule;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Only characterMovement is marked Required.
    static const Fields<M> fields{
        Field("characterMovement", &M::characterMovement).Required(),
        Field("rotationRate", &M::rotationRate),
        Field("maxSpeed", &M::maxSpeed),
        Field("acceleration", &M::acceleration),
        Field("deceleration", &M::deceleration),
        Field("groundFriction", &M::groundFriction),
        Field("airFriction", &M::airFriction),
        Field("minJoystickDeltaToMove", &M::minJoystickDeltaToMove),
    };
    return fields;
}

void RegisterPlayerTypes(ComponentRegistry& registry) {
    using P = PlayerController;
    registry.Add<P>("PlayerController")
        .Settings({
            BasePeopleFields(),
            Field("moveModule", &P::moveModule),
            ModuleField("joystick", &P::joystick),
            Field("playerTriggers", &P::playerTriggers).Required(),
            Field("proccessModule", &P::proccessModule),
            Field("filledObjects", &P::filledObjects),
        });
    registry.Add<PlayerTriggers>("PlayerTriggers");
}

}  // namespace Game::SceneData
