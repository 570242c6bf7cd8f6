/*
 * Ties the tutorial's settings to their members and checks that the steps, taken together, can be
 * played through. Each step kind puts BaseTutorialStepFields in front of the goal it waits for, if
 * it has one. Required() catches a goal that is absent or null while the file is read;
 * CheckRunners and CheckGoals then follow the resolved pointers to find what a single field cannot
 * see, such as a repeated step, an unlisted step or an unsuitable zone. Both checks step over a
 * null that Required() has refused already, so one mistake is not reported twice.
 */
#include "game/data/TutorialTypes.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/cashdesk/MoneyZone.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/player/PlayerController.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/clinic/zones/IFilledZone.h"
#include "game/data/AnimalTypes.h"
#include "game/data/ComponentRegistry.h"
#include "game/data/SceneCheckContext.h"
#include "game/data/ValueReader.h"
#include "game/data/VisitorTypes.h"
#include "game/flow/tutorial/BuyOrStep.h"
#include "game/flow/tutorial/BuyStep.h"
#include "game/flow/tutorial/DirectionPointer.h"
#include "game/flow/tutorial/FillStep.h"
#include "game/flow/tutorial/FinalStep.h"
#include "game/flow/tutorial/MoneyGoalDisplay.h"
#include "game/flow/tutorial/MoveHint.h"
#include "game/flow/tutorial/PickUpMoney.h"
#include "game/flow/tutorial/ScreenTargetPointer.h"
#include "game/flow/tutorial/TutorialController.h"
#include "game/flow/tutorial/WaitForCompleteStep.h"
#include "game/flow/tutorial/WaitForMoneyCount.h"

namespace Game::SceneData {
namespace {

// The runner asserts on a null step and would run a step listed twice twice over; a step
// that no runner lists never runs, nor does its object list ever open the clinic up.
void CheckRunners(SceneCheckContext& context) {
    const auto runners = context.Components<TutorialController>(CheckScope::SceneFile);
    // Holds the steps reached from all the runners by address, so being listed by one runner is
    // enough. A final step is stored as its BaseTutorialStep base, which keeps its address
    // comparable with those in the lists.
    std::set<const BaseTutorialStep*> run;
    for (const auto& runner : runners) {
        const std::vector<BaseTutorialStep*>& steps = runner.component->tutorialSteps;
        const FinalStep* finalStep = runner.component->finalStep;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The index becomes part of the path, so the message points at the entry itself and
            // not just at the list.
            const JsonPath path = runner.where->SettingPath("tutorialSteps") / i;
            // Moving on here keeps null out of the set and out of the search below, where a second
            // null would also be reported as a repeat.
            if (steps[i] == nullptr) {
                context.Report(runner.where->file, path, "a step of the list cannot be null");
                continue;
            }
            run.insert(steps[i]);
            // The search finds the first place of this step, which is i itself unless the step
            // came earlier. With the list a, b, a, the entry at 2 finds place 0 and is reported,
            // while 0 and 1 find themselves. Only this runner's list is searched, so a step shared
            // by two runners is not reported.
            const auto first = std::find(steps.begin(), steps.end(), steps[i]);
            if (first != steps.begin() + static_cast<std::ptrdiff_t>(i)) {
                context.Report(runner.where->file, path,
                               "the step is listed already at " +
                                   (runner.where->SettingPath("tutorialSteps") /
                                    static_cast<std::size_t>(first - steps.begin()))
                                       .Text() +
                                   "; it would run twice");
            }
            // A missing final step cannot match here, since null entries have been passed over.
            if (steps[i] == finalStep) {
                context.Report(runner.where->file, path,
                               "the final step runs once the list is done; it cannot be in the "
                               "list too");
            }
        }
        // The final step counts as listed although it stands outside tutorialSteps; without this
        // insert the last loop would report it as never run.
        if (finalStep != nullptr) {
            run.insert(finalStep);
            // In the list a step may pause the visitors; the final step's kinds stay in force
            // for good, and with none no visitor would ever come again.
            if (finalStep->queueSpawn.empty()) {
                // The pointer leads to the component but not to its place in the file, so the
                // declaration is looked up for the message. When there is none, nothing is
                // reported.
                if (const DeclaredComponent* where = context.Declaration(finalStep)) {
                    context.Report(*where, "queueSpawn",
                                   "the final step offers no pet kind: once the tutorial is "
                                   "done no visitor would come");
                }
            }
        }
    }
    if (runners.empty()) {
        return;  // a scene without a tutorial (a test bed) may hold steps on their own
    }
    // This has to wait until every runner has been walked: a step missing from the first runner's
    // list may still be in the second's.
    for (const auto& step : context.Components<BaseTutorialStep>(CheckScope::SceneFile)) {
        if (!run.contains(step.component)) {
            context.Report(step.where->file, step.where->path,
                           "no tutorial lists this step (tutorialSteps or finalStep); it never "
                           "runs");
        }
    }
}

// A step whose goal cannot be tested ends at once with an error in the log: the player
// would skip what the step teaches.
void CheckGoals(SceneCheckContext& context) {
    for (const auto& step : context.Components<FillStep>(CheckScope::SceneFile)) {
        const BaseActionZone* zone = step.component->actionZone;
        // The setting accepts any BaseActionZone, so its type alone does not show whether the zone
        // can be filled. The cast asks the actual object for IFilledZone and gives null when its
        // class does not have it.
        if (zone != nullptr && dynamic_cast<const IFilledZone*>(zone) == nullptr) {
            context.Report(*step.where, "actionZone",
                           "the zone keeps no supplies (give a wash or healing station or a "
                           "pen)");
        }
    }
    for (const auto& step : context.Components<BuyOrStep>(CheckScope::SceneFile)) {
        const std::vector<BuyArea*>& zones = step.component->buyZones;
        // Required() does not cover this: an empty array is present and not null, so it reads
        // without a problem.
        if (zones.empty()) {
            context.Report(*step.where, "buyZones", "the step lists no purchase area to wait for");
        }
        // A null inside an array is a valid reference to the reader, so the entries are tested
        // here. For an area followed by two nulls, indexes 1 and 2 are each reported.
        for (std::size_t i = 0; i < zones.size(); ++i) {
            if (zones[i] == nullptr) {
                context.Report(step.where->file, step.where->SettingPath("buyZones") / i,
                               "a purchase area of the list cannot be null");
            }
        }
    }
}

}  // namespace

// Nothing here is Required(), so a step may leave out any of these and keep the member's default.
// A rule that holds for one kind only, such as the final step's need for a queueSpawn, belongs in
// a check.
Fields<BaseTutorialStep> BaseTutorialStepFields() {
    using S = BaseTutorialStep;
    return {
        Field("stepName", &S::stepName),
        Field("activateDelay", &S::activateDelay),
        Field("pointer", &S::pointer),
        Field("disabledOnBeginObjects", &S::disabledOnBeginObjects),
        Field("enabledOnBeginObjects", &S::enabledOnBeginObjects),
        Field("disabledOnCompleteObjects", &S::disabledOnCompleteObjects),
        Field("enabledOnCompleteObjects", &S::enabledOnCompleteObjects),
        Field("queueSpawn", &S::queueSpawn),
        Field("awailableCare", &S::awailableCare),
    };
}

void RegisterTutorialTypes(ComponentRegistry& registry) {
    // The list may be left out but the final step may not, so a tutorial can consist of its final
    // step alone.
    registry.Add<TutorialController>("TutorialController")
        .Settings({
            Field("tutorialSteps", &TutorialController::tutorialSteps),
            Field("finalStep", &TutorialController::finalStep).Required(),
            Field("pointer", &TutorialController::pointer),
            Field("screenPointer", &TutorialController::screenPointer),
        });

    // The goal of a step is what it waits for: without it the step ends at once.
    registry.Add<BuyStep>("BuyStep").Settings(
        {BaseTutorialStepFields(), Field("buyZone", &BuyStep::buyZone).Required()});
    // Required() asks only for the key; CheckGoals refuses an empty list and null entries.
    registry.Add<BuyOrStep>("BuyOrStep")
        .Settings({BaseTutorialStepFields(), Field("buyZones", &BuyOrStep::buyZones).Required()});
    registry.Add<FillStep>("FillStep")
        .Settings(
            {BaseTutorialStepFields(), Field("actionZone", &FillStep::actionZone).Required()});
    registry.Add<PickUpMoney>("PickUpMoney")
        .Settings(
            {BaseTutorialStepFields(), Field("moneyZone", &PickUpMoney::moneyZone).Required()});
    registry.Add<WaitForCompleteStep>("WaitForCompleteStep")
        .Settings({BaseTutorialStepFields(),
                   Field("actionZone", &WaitForCompleteStep::actionZone).Required()});
    // Unlike the other goals this is not Required(): when the amount is left out, the member's
    // default is what counts.
    registry.Add<WaitForMoneyCount>("WaitForMoneyCount")
        .Settings({BaseTutorialStepFields(),
                   Field("requireMoneyCount", &WaitForMoneyCount::requireMoneyCount)});
    // The final step has no goal of its own, so the shared fields are its whole list.
    registry.Add<FinalStep>("FinalStep").Settings(BaseTutorialStepFields());

    registry.Add<DirectionPointer>("DirectionPointer")
        .Settings({Field("visual", &DirectionPointer::visual).Required()});
    using P = ScreenTargetPointer;
    // Only the two references marked Required() must be given; the other settings fall back on the
    // members' defaults.
    registry.Add<P>("ScreenTargetPointer")
        .Settings({
            Field("pointer", &P::pointer).Required(),
            Field("direction", &P::direction).Required(),
            Field("interfaceScale", &P::interfaceScale),
            Field("directionCenter", &P::directionCenter),
            Field("dirRadius", &P::dirRadius),
            Field("targetSummary", &P::targetSummary),
            Field("summaryBackground", &P::summaryBackground),
            Field("scaler", &P::scaler),
            Field("testTarget", &P::testTarget),
            Field("topInset", &P::topInset),
        });

    // The display must be told which tutorial it belongs to and which panel it uses, while the
    // text and the bar are optional.
    registry.Add<MoneyGoalDisplay>("MoneyGoalDisplay")
        .Settings({
            Field("tutorial", &MoneyGoalDisplay::tutorial).Required(),
            Field("panel", &MoneyGoalDisplay::panel).Required(),
            Field("amountText", &MoneyGoalDisplay::amountText),
            Field("fillBar", &MoneyGoalDisplay::fillBar),
        });

    registry.Add<MoveHint>("MoveHint")
        .Settings({
            Field("tutorial", &MoveHint::tutorial).Required(),
            Field("player", &MoveHint::player).Required(),
            Field("panel", &MoveHint::panel).Required(),
        });

    // The names identify the two checks in the registry. Neither relies on the other having run,
    // so their order is free.
    registry.AddCheck("tutorial runners", CheckRunners);
    registry.AddCheck("tutorial goals", CheckGoals);
}

}  // namespace Game::SceneData
