#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/flow/startup/RegistrationDate.h"
#include "tests/game/flow/startup/StartupFixture.h"

namespace startup_test {
namespace {

using Labels = std::vector<std::string>;

// What each step of the start-up visibly starts; looks the test takes itself start nothing.
std::set<std::string> Brings(const std::string& label, bool firstLaunch) {
    static const std::map<std::string, std::set<std::string>> kBrings = {
        {"ScreenMessages", {"messages"}},
        {"Analytics", {"analytics"}},
        {"SessionTimer", {"timer", "sender"}},
        {"Canvas", {"canvas"}},
        {"ScreenPointer", {"pointer"}},
        {"Tutorial", {"tutorial"}},
        {"Zones", {"zones"}},
        {"AwaitAvatar", {"await", "smile"}},
        {"AvatarChosen", {"haptic", "stored"}},
        {"TutorialBegin", {"begun"}},
        {"Spawner", {"spawner"}},
        {"Player", {"player"}},
        {"IdleCamera", {"camera:idle"}},
    };
    if (label == "Camera") {
        return {firstLaunch ? "camera:choose" : "camera:idle"};
    }
    const auto it = kBrings.find(label);
    return it == kBrings.end() ? std::set<std::string>{} : it->second;
}

// Each look shows exactly what the steps before it started: every call was made in its
// step, and none ahead of it.
void ExpectEachStepInItsPlace(const StartupLaunch& launch, bool firstLaunch) {
    std::set<std::string> expected;
    for (const Look& look : launch.looks) {
        EXPECT_EQ(look.started, expected) << "when about to run " << look.label;
        const std::set<std::string> brought = Brings(look.label, firstLaunch);
        expected.insert(brought.begin(), brought.end());
    }
}

const Labels kCommonSteps = {"OpenAvatarChoice", "ScreenMessages", "Analytics",
                             "SessionTimer",     "Camera",         "Canvas",
                             "ScreenPointer",    "Tutorial",       "Zones"};

Labels Concat(Labels first, const Labels& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

class FirstLaunchTest : public StartupTest, public testing::WithParamInterface<bool> {};

// A fresh installation: everything up to the zones, then the choice screen and its camera,
// and nothing that lets the game run until the pick. The pick then starts spawner, player,
// game camera and tutorial in that order.
TEST_P(FirstLaunchTest, WaitsForThePickThenStartsSpawnerPlayerCameraAndTutorial) {
    const bool isMale = GetParam();
    StartupLaunch& game = Launch();
    game.TakeLook("start-up over");
    EXPECT_EQ(game.Labels(), Concat(kCommonSteps, {"AwaitAvatar", "start-up over"}));
    ExpectEachStepInItsPlace(game, true);
    EXPECT_EQ(game.manager->GetState(), GameManager::State::WaitingForAvatar);
    EXPECT_TRUE(game.manager->IsFirstLaunch());
    EXPECT_TRUE(game.choosePanel->ActiveSelf());

    EXPECT_EQ(StoredInt("AvatarIsMale"), -1);
    EXPECT_EQ(StoredInt("SessionNumber"), 0);
    EXPECT_EQ(StoredText("RegData"), "2026-12-23T10:49:49Z");
    EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{0, 0}}));

    // Until the pick: no visitor, a character deaf to the stick, a tutorial not begun.
    const glm::vec3 start = game.clinic.PlayerPosition();
    game.clinic.stick.SetDirection({1.0f, 0.0f});
    game.clinic.stick.Begin();
    game.clinic.Seconds(3.0);
    game.clinic.stick.End();
    EXPECT_TRUE(game.clinic.Visitors().empty());
    EXPECT_EQ(game.clinic.spawner->SpawnedVisitors(), 0);
    EXPECT_LT(clinic_test::Clinic::GroundDistance(game.clinic.PlayerPosition(), start), 1e-3f);
    EXPECT_EQ(game.tutorial->CurrentStep(), nullptr);
    EXPECT_EQ(game.Selections(), 0);

    game.TakeLook("pick");
    ASSERT_TRUE((isMale ? game.maleButton : game.femaleButton)->Press());
    game.TakeLook("picked");
    EXPECT_EQ(game.Labels(),
              Concat(kCommonSteps, {"AwaitAvatar", "start-up over", "pick", "AvatarChosen",
                                    "Spawner", "Player", "IdleCamera", "TutorialBegin", "picked"}));
    ExpectEachStepInItsPlace(game, true);
    EXPECT_EQ(game.manager->GetState(), GameManager::State::Running);

    EXPECT_EQ(StoredInt("AvatarIsMale"), isMale ? 0 : 1);
    EXPECT_EQ(game.Selections(), 1);
    const AnimationController* avatar = isMale ? game.clinic.player->maleAnimationController
                                               : game.clinic.player->femaleAnimationController;
    EXPECT_EQ(game.Avatar(), avatar);
    EXPECT_EQ(game.tutorial->CurrentStep(), game.steps[0]);
    EXPECT_EQ(game.screenPointer->Target(), game.steps[0]->Target());

    // Not forced: the model glides home from where the choice screen showed it.
    EXPECT_GT(glm::length(game.ModelPosition(*avatar)), 1.0f);
    game.clinic.Seconds(0.6);
    const float halfway = glm::length(game.ModelPosition(*avatar));
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 1.45f);
    game.clinic.Seconds(0.7);
    EXPECT_LT(glm::length(game.ModelPosition(*avatar)), 1e-3f);

    // The game runs: visitors come, and the stick moves the character.
    EXPECT_TRUE(game.clinic.RunUntil([&] { return !game.clinic.Visitors().empty(); }, 3.0));
    EXPECT_TRUE(game.clinic.WalkTo(start + glm::vec3(2.0f, 0.0f, 0.0f), 5.0));
}

INSTANTIATE_TEST_SUITE_P(EitherAvatar, FirstLaunchTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Male" : "Female";
                         });

// The stored avatar code on a later launch: 0 is the male avatar, every other code the
// female one.
struct StoredAvatarCase {
    const char* name;
    int stored;
    bool male;
};

void PrintTo(const StoredAvatarCase& c, std::ostream* out) {
    *out << c.name;
}

class ReturningLaunchTest : public StartupTest,
                            public testing::WithParamInterface<StoredAvatarCase> {};

// A returning player: the same steps up to the zones, then tutorial, spawner and player at
// once, the model in place without a glide, no choice screen, and the launch counted.
TEST_P(ReturningLaunchTest, StartsTutorialSpawnerAndPlayerAtOnce) {
    InstallAndPick(true);
    store.SetInt("AvatarIsMale", GetParam().stored);
    now += std::chrono::hours(47);

    StartupLaunch& game = Launch();
    game.TakeLook("start-up over");
    EXPECT_EQ(game.Labels(),
              Concat(kCommonSteps, {"TutorialBegin", "Spawner", "Player", "start-up over"}));
    ExpectEachStepInItsPlace(game, false);
    EXPECT_EQ(game.manager->GetState(), GameManager::State::Running);
    EXPECT_FALSE(game.manager->IsFirstLaunch());
    EXPECT_FALSE(game.choosePanel->ActiveSelf());
    EXPECT_TRUE(game.canvas->OnChoosedAvatar.Empty());
    EXPECT_EQ(game.Selections(), 0);

    const AnimationController* avatar = GetParam().male
                                            ? game.clinic.player->maleAnimationController
                                            : game.clinic.player->femaleAnimationController;
    EXPECT_EQ(game.Avatar(), avatar);
    EXPECT_LT(glm::length(game.ModelPosition(*avatar)), 1e-6f);  // forced into place
    // Read as it is; a code outside the three the game writes is held to the nearest one.
    EXPECT_EQ(StoredInt("AvatarIsMale"), std::clamp(GetParam().stored, -1, 1));

    // The second launch, 47 hours after the first: one whole day.
    EXPECT_EQ(StoredInt("SessionNumber"), 1);
    EXPECT_EQ(StoredText("RegData"), "2026-12-23T10:49:49Z");
    EXPECT_EQ(game.manager->SessionNumber(), 1);
    EXPECT_EQ(game.manager->DayAfterReg(), 1);
    EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{1, 1}}));

    EXPECT_TRUE(game.clinic.RunUntil([&] { return !game.clinic.Visitors().empty(); }, 3.0));
}

INSTANTIATE_TEST_SUITE_P(StoredCodes, ReturningLaunchTest,
                         testing::Values(StoredAvatarCase{"Male", 0, true},
                                         StoredAvatarCase{"Female", 1, false},
                                         StoredAvatarCase{"AnyOtherCodeIsFemale", 7, false}),
                         [](const testing::TestParamInfo<StoredAvatarCase>& param) {
                             return std::string(param.param.name);
                         });

// Launches on one device: the first picks, every later one takes the returning road and
// counts itself.
TEST_F(StartupTest, EveryLaunchAfterThePickTakesTheReturningRoadAndCountsItself) {
    InstallAndPick(false);
    for (int session = 1; session <= 3; ++session) {
        SCOPED_TRACE(session);
        StartupLaunch& game = Launch(static_cast<std::uint64_t>(session));
        EXPECT_FALSE(game.manager->IsFirstLaunch());
        EXPECT_EQ(game.Avatar(), game.clinic.player->femaleAnimationController);
        EXPECT_EQ(StoredInt("SessionNumber"), session);
        EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{session, 0}}));
    }
}

// Quitting on the choice screen picks nothing: the next launch is a first launch again,
// but a counted one.
TEST_F(StartupTest, QuittingBeforeThePickLeavesTheNextLaunchAFirstOne) {
    Launch();
    launch.reset();
    StartupLaunch& game = Launch();
    EXPECT_TRUE(game.manager->IsFirstLaunch());
    EXPECT_EQ(game.manager->GetState(), GameManager::State::WaitingForAvatar);
    EXPECT_TRUE(game.choosePanel->ActiveSelf());
    EXPECT_EQ(StoredInt("SessionNumber"), 1);
    EXPECT_EQ(game.GameStarts(), (std::vector<std::pair<int, int>>{{1, 0}}));
}

// The choice screen raises one pick; should another reach the manager, the game is not
// started a second time and the first pick stays.
TEST_F(StartupTest, ASecondPickIsIgnoredWithAWarning) {
    StartupLaunch& game = Launch();
    game.canvas->OnChoosedAvatar.Invoke(true);
    const std::size_t stepsAfterPick = game.looks.size();
    game.canvas->OnChoosedAvatar.Invoke(false);
    EXPECT_EQ(game.looks.size(), stepsAfterPick);
    EXPECT_EQ(StoredInt("AvatarIsMale"), 0);
    EXPECT_EQ(game.Avatar(), game.clinic.player->maleAnimationController);
    EXPECT_EQ(game.Selections(), 1);
    EXPECT_TRUE(game.log.Contains("an avatar was picked again", engine::LogLevel::Warning));
    EXPECT_FALSE(game.log.Contains("called again"));  // no collaborator was asked twice
}

// The manager going before the canvas: a pick that comes afterwards reaches nobody.
TEST_F(StartupTest, APickAfterTheManagerIsGoneStartsNothing) {
    StartupLaunch& game = Launch();
    game.clinic.scene.Destroy(game.manager->GetGameObject());
    game.clinic.Frames(1);
    EXPECT_TRUE(game.canvas->OnChoosedAvatar.Empty());
    game.maleButton->Press();
    game.clinic.Frames(1);
    EXPECT_EQ(StoredInt("AvatarIsMale"), -1);
    EXPECT_FALSE(game.clinic.spawner->IsInited());
    EXPECT_EQ(game.Avatar(), nullptr);
}

// Pausing and resuming the app does not run the start-up again.
TEST_F(StartupTest, PauseAndResumeDoNotStartUpAgain) {
    InstallAndPick(true);
    StartupLaunch& game = Launch();
    const std::size_t steps = game.looks.size();
    game.clinic.scene.SendApplicationPause(true);
    game.clinic.Frames(2);
    game.clinic.scene.SendApplicationPause(false);
    game.clinic.Frames(2);
    EXPECT_EQ(game.looks.size(), steps);
    EXPECT_EQ(StoredInt("SessionNumber"), 1);
    EXPECT_EQ(game.GameStarts().size(), 1u);
}

}  // namespace
}  // namespace startup_test

namespace startup_test {
namespace {

using Params = Korvan::Analytics::AdjustEventSender::Params;

std::string Param(const Params& params, const std::string& key) {
    for (const auto& [name, value] : params) {
        if (name == key) {
            return value;
        }
    }
    return "<none>";
}

// The attribution sender hears of every finished tutorial step and of every whole minute
// the timer counts, from the start-up on.
TEST_F(StartupTest, TheAttributionSenderGetsTutorialStepsAndPlayMinutes) {
    InstallAndPick(true);
    StartupLaunch& game = Launch();
    std::vector<std::string> prepared;
    game.sender->OnEventPrepared.Subscribe([&](const std::string& event, const Params& params) {
        prepared.push_back(event + " " + Param(params, "event_n") + " " + Param(params, "step") +
                           " " + Param(params, "step_name") + " " + Param(params, "time"));
    });

    for (HandStep* step : game.steps) {
        step->reached = true;
        game.clinic.Frames(3);
    }
    EXPECT_EQ(prepared,
              (std::vector<std::string>{"tutorial 1 001 Reception 0", "tutorial 2 002 Wash 0"}));
    EXPECT_EQ(StoredInt("Analityc.Event_N"), 3);

    prepared.clear();
    game.clinic.Seconds(61.0);
    EXPECT_EQ(prepared, (std::vector<std::string>{"gameplay_time <none> <none> <none> 1"}));
}

}  // namespace
}  // namespace startup_test
