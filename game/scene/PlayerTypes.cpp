/*
 * Registers the player character and its triggers, and lists the fields of the MoveCCModule
 * record. The player's settings combine the fields shared by people with its own. A check over the
 * scene file then reports every player beyond the first.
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
#include "game/scene/SceneCheckContext.h"
#include "game/scene/ValueReader.h"
#include "game/zones/FilledObjects.h"
#include "game/zones/ProccessModule.h"

namespace Game::SceneData {

const Fields<MoveCCModule>& RecordFields<MoveCCModule>::Get() {
    using M = MoveCCModule;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls reuse the same table.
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

    registry.AddCheck("one player", [](SceneCheckContext& context) {
        // The camera, the tutorial and the joystick follow one player; a second would stand
        // about unseen, or both would walk under one stick.
        const auto players = context.Components<PlayerController>(CheckScope::SceneFile);
        // Starting at 1 accepts the first player. With three players, indices 1 and 2 are each
        // reported at their own place, and both messages name the path of player 0. With one
        // player or none the body does not run, so a scene without a player passes this check.
        for (std::size_t i = 1; i < players.size(); ++i) {
            context.Report(players[i].where->file, players[i].where->path,
                           "a second player character (the first is at " +
                               players[0].where->path.Text() + "); a scene has one");
        }
    });
}

}  // namespace Game::SceneData
