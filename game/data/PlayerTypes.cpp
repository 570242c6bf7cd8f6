#include "game/data/PlayerTypes.h"

#include "engine/input/Joystick.h"
#include "engine/physics/CharacterMover.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/PeopleTypes.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {

const Fields<MoveCCModule>& RecordFields<MoveCCModule>::Get() {
    using M = MoveCCModule;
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
