/*
 * Registers the banknote, money stack and cash desk types with the settings scene files may give
 * them, and adds one whole-scene check on where a desk puts its stacks. The check runs after
 * loading, when each MoneyZone already holds its settings, and only reports.
 */
#include "game/data/CashDeskTypes.h"

#include "engine/object/GameObject.h"
#include "game/actors/people/AnimationController.h"
#include "game/actors/visitors/VisitorQueueModule.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/clinic/cashdesk/Money3DVisual.h"
#include "game/clinic/cashdesk/MoneyStackController.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/MovementTypes.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/data/ZoneTypes.h"

namespace Game::SceneData {

void RegisterCashDeskTypes(ComponentRegistry& registry) {
    // The range shuts out a cost of 0 or less, so a banknote is always worth something.
    registry.Add<Money3DVisual>("Money3DVisual")
        .Settings({
            Field("jumpForce", &Money3DVisual::jumpForce),
            Field("cost", &Money3DVisual::cost).Range(1.0, 1'000'000.0),
        });
    // Without a Settings call the field list stays empty: a file can add this component but has
    // nothing to set on it.
    registry.Add<MoneyStackController>("MoneyStackController");
    // The upper limit of startMoney comes from MoneyZone itself, so the limit applied to files
    // follows the class when the constant changes.
    registry.Add<MoneyZone>("MoneyZone")
        .Settings({
            BaseActionZoneFields(),
            Field("visitorQueue", &MoneyZone::visitorQueue).Required(),
            Field("moneyHeight", &MoneyZone::moneyHeight),
            Field("stackPrefab", &MoneyZone::stackPrefab).Required(),
            Field("moneyStackPositions", &MoneyZone::moneyStackPositions),
            Field("paymentTimer", &MoneyZone::paymentTimer).Required(),
            Field("receptionMan", &MoneyZone::receptionMan).Required(),
            Field("actionRound", &MoneyZone::actionRound),
            Field("startMoney", &MoneyZone::startMoney).Range(1.0, MoneyZone::kMaxStartMoney),
            Field("moneyPrefab", &MoneyZone::moneyPrefab).Required(),
            Field("buyBot", &MoneyZone::buyBot),
        });

    registry.AddCheck("cash desk stacks", [](SceneCheckContext& context) {
        for (const auto& found : context.Components<MoneyZone>()) {
            const RandomPositionGetter& positions = found.component->moneyStackPositions;
            // An empty set of positions does not end the work on this desk: the getter is still
            // checked below, and the loop goes on to the next desk.
            if (CandidateCount(positions) == 0) {
                // Every note goes onto a stack; without one a payment has nowhere to go.
                context.Report(*found.where, "moneyStackPositions",
                               "the stack positions give no place for a money stack");
            }
            // The desk hangs its stacks under itself when no centre is given.
            CheckPositionGetter(context, *found.where, "moneyStackPositions", positions, false);
        }
    });
}

}  // namespace Game::SceneData
