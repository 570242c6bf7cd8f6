#include "game/data/PlayerTypes.h"

#include "engine/input/Joystick.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterMover.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/player/PlayerTriggers.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/FilledObjects.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/PeopleTypes.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"

namespace Game::SceneData {
namespace {

// The first zone the player acts in for its action time (every kind but Money, whose zones
// the player works for as long as it stands on them); null when there is none.
const BaseActionZone* FirstTimedZone(const SceneCheckContext& context) {
    for (const auto& found : context.Components<BaseActionZone>(CheckScope::SceneFile)) {
        if (dynamic_cast<const BuyArea*>(found.component) == nullptr &&
            dynamic_cast<const MoneyZone*>(found.component) == nullptr) {
            return found.component;
        }
    }
    return nullptr;
}

// The player times a zone's action with its progress timer, and completes the action when
// the timer runs out. Without one, an action in a timed zone would begin and never end: the
// zone would stay busy for good. Such a scene is refused, naming the player and a zone.
void CheckProgressTimer(SceneCheckContext& context) {
    const BaseActionZone* timed = FirstTimedZone(context);
    if (timed == nullptr) {
        return;
    }
    for (const auto& found : context.Components<PlayerController>(CheckScope::SceneFile)) {
        if (found.component->proccessModule == nullptr) {
            context.Report(*found.where, "proccessModule",
                           "the player \"" + found.component->GetGameObject().GetName() +
                               "\" has no progress timer, yet it acts in timed zones such as \"" +
                               timed->GetGameObject().GetName() +
                               "\": their actions would begin and never end; set proccessModule");
        }
    }
}

}  // namespace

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
    registry.AddCheck("player progress timer", CheckProgressTimer);
    registry.AddCheck("one player", [](SceneCheckContext& context) {
        // The camera, the tutorial and the joystick follow one player; a second would stand
        // about unseen, or both would walk under one stick.
        const auto players = context.Components<PlayerController>(CheckScope::SceneFile);
        for (std::size_t i = 1; i < players.size(); ++i) {
            context.Report(players[i].where->file, players[i].where->path,
                           "a second player character (the first is at " +
                               players[0].where->path.Text() + "); a scene has one");
        }
    });
}

}  // namespace Game::SceneData
