/*
 * Drives a tutorial controller frame by frame through whole launches and checks what it leaves
 * behind: the stored step count, the analytics reports, the spawner's limits, the pointers and the
 * leaderboard. A launch takes its steps first, then Init picks the step to resume from the stored
 * count and restricts the spawner, and Begin starts the run. Scripted steps write their hooks into
 * one shared journal and hold until a test sets their reached flag, so a test decides when the run
 * moves on. The store outlives a launch, which is how relaunches are played. A last test, outside
 * the fixture, covers a controller that lacks its final step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/clinic/spawning/VisitorQueueController.h"
#include "game/flow/tutorial/TutorialController.h"
#include "tests/game/flow/tutorial/TutorialFixture.h"

namespace tutorial_test {
namespace {

using Hooks = std::vector<std::string>;

// Compares both halves of the restriction, the pets and the care, so a spawner that took over just
// one of them from the step does not pass.
bool SpawnsAs(const VisitorQueueController& spawner, const BaseTutorialStep& step) {
    return spawner.QueueSpawn() == step.QueueSpawn() &&
           spawner.AwailableCare() == step.AwailableCare();
}

// The step has begun and its goal is being waited for.
bool GoalRuns(const TutorialLaunch& game, const ScriptedStep& step) {
    // The last line has to match, not just some line: once OnComplete is written this turns false
    // again. An empty journal is checked first because back() needs an element.
    return !game.hooks.lines.empty() && game.hooks.lines.back() == step.stepName + " goal";
}

TEST_F(TutorialTest, AFreshInstallRunsEveryStepReportsAndStoresItThenTheFinalStepAndLeaderboard) {
    TutorialLaunch& game = *launch;
    const std::vector<ScriptedStep*> steps = game.AddThreeSteps();

    Hooks raised;
    // Subscribed before Init, so no completion can be missed. The text has the same "name step"
    // form as TutorialReports, which lets one expected list check both the event and the
    // analytics.
    game.tutorial->OnStepComplete.Subscribe([&](const std::string& name, int step) {
        raised.push_back(name + " " + std::to_string(step));
    });
    game.tutorial->Init(*game.spawner);
    // Init itself writes the key on a new store: Stored would give -100 if it were still absent.
    EXPECT_EQ(Stored("TutorialStep"), 0);
    EXPECT_TRUE(SpawnsAs(*game.spawner, *steps[0])) << "restricted before the spawner starts";
    EXPECT_FALSE(game.arrow->GetGameObject().ActiveSelf()) << "the arrow waits for Begin";
    game.tutorial->Begin();
    EXPECT_TRUE(game.arrow->GetGameObject().ActiveSelf());

    const Hooks expectedReports = {"Reception 1", "Wash 2", "Pen 3"};
    // The index is the number of steps finished so far. While step i runs the count is i, and its
    // completion stores i + 1, the same number its report carries: Wash has index 1 and is
    // reported as 2.
    for (int i = 0; i < 3; ++i) {
        ScriptedStep& step = *steps[static_cast<std::size_t>(i)];
        SCOPED_TRACE(step.stepName);
        ASSERT_TRUE(game.FramesUntil([&] { return GoalRuns(game, step); }));
        EXPECT_EQ(game.tutorial->CurrentStep(), &step);
        EXPECT_TRUE(SpawnsAs(*game.spawner, step));
        EXPECT_EQ(game.arrow->Target(), step.pointer);
        EXPECT_EQ(game.tutorial->TutorialStep(), i);
        game.Seconds(3.0);  // the goal is not reached: the step holds, nothing times out
        EXPECT_EQ(game.tutorial->TutorialStep(), i);

        step.reached = true;
        // One frame is enough for the whole hand-over: the goal is seen, the marker is hidden, the
        // arrow is cleared, the count is stored and the report is written.
        game.Frames(1);
        EXPECT_FALSE(step.pointer->GetGameObject().ActiveSelf());
        EXPECT_EQ(game.arrow->Target(), nullptr);
        EXPECT_EQ(Stored("TutorialStep"), i + 1);
        EXPECT_EQ(game.TutorialReports(),
                  Hooks(expectedReports.begin(), expectedReports.begin() + i + 1));
    }
    EXPECT_EQ(game.hooks.lines,
              (Hooks{"Reception OnInit", "Reception goal", "Reception OnComplete", "Wash OnInit",
                     "Wash goal", "Wash OnComplete", "Pen OnInit", "Pen goal", "Pen OnComplete"}));
    // Complete means that the steps of the list are done. IsFinished turns true later, after the
    // final step has run too, so the two are checked apart.
    EXPECT_TRUE(game.tutorial->IsComplete());

    ASSERT_TRUE(game.FramesUntil([&] { return game.tutorial->IsFinished(); }));
    EXPECT_TRUE(SpawnsAs(*game.spawner, *game.finalStep));
    EXPECT_EQ(game.arrow->Target(), nullptr);
    EXPECT_FALSE(game.arrow->visual->GetGameObject().ActiveSelf());
    EXPECT_EQ(game.TutorialReports(), expectedReports) << "the final step is not reported";
    EXPECT_EQ(raised, expectedReports);
    // At 60 frames a second, 119 frames fall one short of 2 s and the next one makes 120, so this
    // pins the opening to the exact frame.
    game.Frames(119);
    EXPECT_FALSE(game.LeaderboardOpening());
    game.Frames(1);  // 2 s after the final step
    EXPECT_TRUE(game.LeaderboardOpening());
}

TEST_F(TutorialTest, ARelaunchInTheMiddleRunsTheInterruptedStepAgainFromItsDelay) {
    // The first step opens the wash room when it is done; the second shows its station
    // when it begins. The scene starts both closed.
    auto build = [](TutorialLaunch& game) {
        std::vector<ScriptedStep*> steps = game.AddThreeSteps();
        engine::GameObject& washRoom = game.scene.CreateObject("WashRoom");
        engine::GameObject& washStation = game.scene.CreateObject("WashStation");
        washRoom.SetActive(false);
        washStation.SetActive(false);
        steps[0]->enabledOnCompleteObjects = {&washRoom};
        steps[1]->enabledOnBeginObjects = {&washStation};
        return steps;
    };
    std::vector<ScriptedStep*> steps = build(*launch);
    launch->Start();
    // Two lines are Reception's OnInit and goal. The five awaited below add its OnComplete and
    // then Wash's OnInit and goal.
    ASSERT_TRUE(launch->FramesUntil([&] { return launch->hooks.lines.size() == 2; }));
    steps[0]->reached = true;
    ASSERT_TRUE(launch->FramesUntil([&] { return launch->hooks.lines.size() == 5; }))
        << "the second step has begun";
    EXPECT_EQ(Stored("TutorialStep"), 1);

    // The first launch is destroyed here, so the pointers in steps dangle until build fills the
    // vector again.
    TutorialLaunch& game = Relaunch();
    steps = build(game);
    game.tutorial->Init(*game.spawner);
    EXPECT_TRUE(SpawnsAs(*game.spawner, *steps[1]));
    game.tutorial->Begin();
    game.Seconds(0.4);
    EXPECT_TRUE(game.hooks.lines.empty()) << "the step waits its 0.5 s delay again";
    EXPECT_FALSE(steps[1]->enabledOnBeginObjects[0]->ActiveSelf());
    // 0.4 s and 0.15 s make 0.55 s, just past the 0.5 s delay; the time waited in the earlier
    // launch does not count.
    game.Seconds(0.15);
    EXPECT_EQ(game.hooks.lines, (Hooks{"Wash OnInit", "Wash goal"}));
    EXPECT_TRUE(steps[1]->enabledOnBeginObjects[0]->ActiveSelf());
    EXPECT_FALSE(steps[0]->enabledOnCompleteObjects[0]->ActiveSelf())
        << "a step finished in an earlier launch does not apply its lists again";

    steps[1]->reached = true;
    ASSERT_TRUE(game.FramesUntil([&] { return game.tutorial->TutorialStep() == 2; }));
    steps[2]->reached = true;
    ASSERT_TRUE(game.FramesUntil([&] { return game.tutorial->IsFinished(); }));
    // Numbering goes on from the stored 1, so the first report of this launch is 2, and Reception
    // is not reported a second time.
    EXPECT_EQ(game.TutorialReports(), (Hooks{"Wash 2", "Pen 3"}));
    EXPECT_EQ(Stored("TutorialStep"), 3);
}

TEST_F(TutorialTest, ACompletedTutorialRunsOnlyTheFinalStepAtEveryLaunch) {
    // Three equals the length of the list that AddThreeSteps builds. Writing it after the fixture
    // has made the launch is early enough, as the count matters from Init on.
    store.SetInt("TutorialStep", 3);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first launch after the tutorial" : "the one after");
        TutorialLaunch& game = run == 0 ? *launch : Relaunch();
        game.AddThreeSteps();
        engine::GameObject& clinicDoor = game.scene.CreateObject("ClinicDoor");
        clinicDoor.SetActive(false);
        game.finalStep->enabledOnBeginObjects = {&clinicDoor};
        game.finalStep->activateDelay = 1.5f;

        game.tutorial->Init(*game.spawner);
        EXPECT_TRUE(SpawnsAs(*game.spawner, *game.finalStep));
        game.tutorial->Begin();
        const double begun = game.scene.GetTime().time;
        // Just short of the final step's 1.5 s delay, so its begin list must not have been applied
        // yet.
        game.Seconds(1.4);
        EXPECT_FALSE(clinicDoor.ActiveSelf());
        EXPECT_EQ(game.arrow->Target(), nullptr) << "the arrow shows no target";
        EXPECT_FALSE(game.arrow->visual->GetGameObject().ActiveSelf());
        ASSERT_TRUE(game.FramesUntil([&] { return game.LeaderboardOpening(); }));
        EXPECT_TRUE(clinicDoor.ActiveSelf());
        // 1.5 s of delay, the frame the final step takes, then the canvas's 2 s.
        EXPECT_NEAR(game.scene.GetTime().time - begun, 1.5 + 1.0 / 60.0 + 2.0, 1.5 / 60.0);
        EXPECT_TRUE(game.hooks.lines.empty()) << "no step of the list runs";
        EXPECT_TRUE(game.TutorialReports().empty());
        // The final step is not counted: the number stays at the length of the list, so the second
        // run starts from the same state as the first.
        EXPECT_EQ(Stored("TutorialStep"), 3);
    }
}

TEST_F(TutorialTest, AnEmptyListIsCompleteAtTheFirstLaunch) {
    TutorialLaunch& game = *launch;
    game.tutorial->Init(*game.spawner);
    EXPECT_TRUE(game.tutorial->IsComplete());
    EXPECT_TRUE(SpawnsAs(*game.spawner, *game.finalStep));
    game.tutorial->Begin();
    ASSERT_TRUE(game.FramesUntil([&] { return game.LeaderboardOpening(); }));
    EXPECT_TRUE(game.TutorialReports().empty());
    // With no steps, a count of 0 already equals the length of the list. The key is still written,
    // otherwise this would read -100.
    EXPECT_EQ(Stored("TutorialStep"), 0);
}

TEST_F(TutorialTest, AStoredCountOutsideTheListNeverIndexesPastIt) {
    struct Case {
        int stored;
        const char* firstHook;  // null: no step of the list runs
        int storedAfter;
    };
    // A count of -3 starts at the first step, whose completion stores 1 and not -2. A count of 7
    // is brought down to the list's length, 3, and goes straight to the final step.
    const Case cases[] = {
        {-3, "Reception OnInit", 1},  // written by hand or by a broken save
        {7, nullptr, 3},              // a save from a longer tutorial: held to this one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.SetInt("TutorialStep", c.stored);
        TutorialLaunch& game = Relaunch();
        std::vector<ScriptedStep*> steps = game.AddThreeSteps();
        game.Start();
        // Both cases fit into three frames: Reception has no delay and reaches its goal, or the
        // final step runs to its end.
        game.Frames(3);
        if (c.firstHook == nullptr) {
            EXPECT_TRUE(game.tutorial->IsComplete());
            EXPECT_TRUE(game.hooks.lines.empty());
            EXPECT_TRUE(game.tutorial->IsFinished());
        } else {
            ASSERT_FALSE(game.hooks.lines.empty());
            EXPECT_EQ(game.hooks.lines.front(), c.firstHook);
            steps[0]->reached = true;
            game.Frames(1);
            EXPECT_EQ(game.TutorialReports(), (Hooks{"Reception 1"}));
        }
        EXPECT_EQ(Stored("TutorialStep"), c.storedAfter);
    }
}

TEST_F(TutorialTest, AStepSwitchesItsObjectsOffBeforeOnWhenItBeginsAndWhenItIsComplete) {
    TutorialLaunch& game = *launch;
    ScriptedStep& step = game.AddStep({"Rooms", {QueueSpawn::Cat}, CareId::Washing, 0.5f});
    auto object = [&](const char* name, bool active) -> engine::GameObject& {
        engine::GameObject& made = game.scene.CreateObject(name);
        made.SetActive(active);
        return made;
    };
    engine::GameObject& wall = object("Wall", true);
    engine::GameObject& room = object("Room", false);
    // This object and the flicker one are in both lists of their moment. Off before on leaves them
    // active; the other order would leave them off and change the third or sixth digit below.
    engine::GameObject& both = object("InBothBeginLists", true);
    engine::GameObject& hint = object("Hint", false);
    engine::GameObject& reward = object("Reward", false);
    engine::GameObject& flicker = object("InBothCompleteLists", true);
    // The null entry checks that an empty slot in a list is skipped.
    step.disabledOnBeginObjects = {&wall, &both, nullptr};
    step.enabledOnBeginObjects = {&room, &both, &hint};
    step.disabledOnCompleteObjects = {&hint, &flicker};
    step.enabledOnCompleteObjects = {&reward, &flicker};
    engine::GameObject& marker = step.pointer->GetGameObject();

    // One digit per object, in the order wall, room, both, hint, reward, flicker, marker. So
    // "1010011" reads as wall, both, flicker and marker on, the rest off.
    auto states = [&] {
        std::string text;
        for (const engine::GameObject* o :
             {&wall, &room, &both, &hint, &reward, &flicker, &marker}) {
            text += o->ActiveSelf() ? '1' : '0';
        }
        return text;
    };
    game.Start();
    game.Seconds(0.45);
    // Only the marker shows during the delay: the arrow points at it from the moment the
    // runner reaches the step.
    EXPECT_EQ(states(), "1010011") << "the lists wait for the delay";
    game.Seconds(0.1);
    EXPECT_EQ(states(), "0111011") << "begun: the marker shows";
    step.reached = true;
    game.Frames(1);
    EXPECT_EQ(states(), "0110110") << "complete: the marker hides";
}

TEST_F(TutorialTest, TheArrowAndTheScreenPointerShowTheRunningStepsTargetFromItsDelayOn) {
    TutorialLaunch& game = *launch;
    ScreenTargetPointer& screenPointer = game.AddScreenPointer();
    std::vector<ScriptedStep*> steps = game.AddThreeSteps();
    // Either image counts as shown, so the check does not depend on which of the two the overlay
    // uses for this target.
    auto shown = [&](const ScreenTargetPointer& overlay) {
        return overlay.pointer->GetGameObject().ActiveSelf() ||
               overlay.direction->GetGameObject().ActiveSelf();
    };
    game.Start();
    for (ScriptedStep* step : steps) {
        SCOPED_TRACE(step->stepName);
        game.Frames(1);  // the step may still wait for its delay
        EXPECT_EQ(game.tutorial->CurrentTarget(), step->pointer);
        EXPECT_EQ(game.arrow->Target(), step->pointer);
        EXPECT_EQ(screenPointer.Target(), step->pointer);
        EXPECT_TRUE(shown(screenPointer));
        // The arrow shows the marker from the delay on; the goal runs once the step begins.
        ASSERT_TRUE(game.FramesUntil([&] { return GoalRuns(game, *step); }));
        step->reached = true;
        // The next step's target must not appear in the frame that completes this one: both
        // pointers are empty here and pick up the new marker in the next frame.
        game.Frames(1);
        EXPECT_EQ(screenPointer.Target(), nullptr);
        EXPECT_FALSE(shown(screenPointer));
    }
    ASSERT_TRUE(game.FramesUntil([&] { return game.tutorial->IsFinished(); }));
    EXPECT_EQ(game.tutorial->CurrentTarget(), nullptr);
    EXPECT_EQ(screenPointer.Target(), nullptr);
    EXPECT_FALSE(shown(screenPointer));
}

TEST_F(TutorialTest, ASecondBeginDoesNotRunTheStepsTwice) {
    TutorialLaunch& game = *launch;
    std::vector<ScriptedStep*> steps = game.AddThreeSteps();
    game.Start();
    game.tutorial->Begin();
    game.Frames(2);
    // Were two runs going, this one goal could be reported twice or move the count past 1; the
    // extra frames give a second run time to show itself.
    steps[0]->reached = true;
    game.Frames(3);
    EXPECT_EQ(game.TutorialReports(), (Hooks{"Reception 1"}));
    EXPECT_EQ(Stored("TutorialStep"), 1);
}

// Built by hand because TutorialLaunch sets a final step in its constructor. EXPECT_DEATH runs
// Init in a child process and matches the text against its error output.
TEST(TutorialControllerDeathTest, InitWithoutAFinalStepSaysWhatIsMissing) {
    engine::Scene scene;
    auto& spawner = scene.CreateObject("Spawner").AddComponent<VisitorQueueController>();
    auto& tutorial = scene.CreateObject("Tutorial").AddComponent<TutorialController>();
    EXPECT_DEATH(tutorial.Init(spawner), "finalStep is not set");
}

}  // namespace
}  // namespace tutorial_test
