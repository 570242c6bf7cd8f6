/*
 * Registers the cash desk's component types under their scene names, together with the fields that
 * tie a scene key to a member and carry the limits on it. A scene check joins them for something
 * no single field rule covers: whether a money zone's stack positions yield any place at all.
 */
#include "game/scene/CashDeskTypes.h"

#include "engine/object/GameObject.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"
#include "game/metagame/BuyArea.h"
#include "game/metagame/cashdesk/Money3DVisual.h"
#include "game/metagame/cashdesk/MoneyStackController.h"
#include "game/metagame/cashdesk/MoneyZone.h"
#include "game/people/AnimationController.h"
#include "game/people/visitors/VisitorQueueModule.h"
#include "game/scene/ComponentRegistry.h"
#include "game/scene/MovementTypes.h"
#include "game/scene/SceneCheckContext.h"
#include "game/scene/ValueReader.h"
#include "game/scene/ZoneTypes.h"
#include "game/zones/ProccessModule.h"

namespace Game::SceneData {

void RegisterCashDeskTypes(ComponentRegistry& registry) {
    // A note's cost has to lie within 1 to 1,000,000, so a note worth 0 is out of range; jumpForce
    // gets no limit here.
    registry.Add<Money3DVisual>("Money3DVisual")
        .Settings({
            Field("jumpForce", &Money3DVisual::jumpForce),
            Field("cost", &Money3DVisual::cost).Range(1.0, 1'000'000.0),
        });
    registry.Add<MoneyStackController>("MoneyStackController");
    // The upper limit of startMoney comes from MoneyZone itself, so a change of that constant
    // reaches this rule as well.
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
        // Each desk is checked on its own, and a problem is reported at the place of the desk that
        // has it.
        for (const auto& found : context.Components<MoneyZone>()) {
            const RandomPositionGetter& positions = found.component->moneyStackPositions;
            // Finding no candidates does not end the pass: the general position check below still
            // runs for the same desk.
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
