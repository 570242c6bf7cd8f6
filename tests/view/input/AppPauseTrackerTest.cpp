/*
 * Feeds window events to AppPauseTracker and checks what the game hears of them. A listener
 * component in the scene records each OnApplicationPause call, and the tests compare that record
 * with the one expected, so a repeated or missing call shows as well as a wrong one. The last test
 * follows the same pauses into the analytics timer, whose session has to stop and start with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Cloneable.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "tests/support/SceneFixture.h"
#include "view/input/AppPauseTracker.h"

namespace {

using frontend::AppPauseTracker;

// Hears the app's pauses as any game component does.
class PauseListener final : public engine::Cloneable<PauseListener> {
public:
    // One entry per call in the order heard: true for a pause, false for a resume.
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class AppPauseTrackerTest : public testing_support::SceneFixture {
protected:
    PauseListener& listener = Object("listener").AddComponent<PauseListener>();
    AppPauseTracker tracker{scene};

    void SetUp() override { Frames(1); }
};

TEST_F(AppPauseTrackerTest, TheGameIsPausedWhileTheWindowIsAwayAndHearsEachChangeOnce) {
    using Step = std::function<void(AppPauseTracker&)>;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> heard;
    };
    // Pointers to member functions: std::function calls them on the tracker it is given, so a row
    // can list its events as plain values.
    const Step lost = &AppPauseTracker::FocusLost;
    const Step gained = &AppPauseTracker::FocusGained;
    const Step minimised = &AppPauseTracker::Minimised;
    const Step restored = &AppPauseTracker::Restored;
    const Case cases[] = {
        {"focus lost and back", {lost, gained}, {true, false}},
        {"minimised and restored", {minimised, restored}, {true, false}},
        {"repeated events change nothing", {lost, lost, gained, gained}, {true, false}},
        {"gaining focus while focused is nothing", {gained, restored}, {}},
        // Minimising takes the focus away too; the game resumes only when both are back.
        {"minimised, then focus lost, restored, focus back",
         {minimised, lost, restored, gained},
         {true, false}},
        {"restored but still without focus stays paused", {lost, minimised, restored}, {true}},
    };
    for (const Case& c : cases) {
        listener.heard.clear();
        // Each row needs its own tracker, since the last one ends paused and such a state would
        // leak into the next. The listener is shared by all rows, which is why its record is
        // cleared instead.
        AppPauseTracker fresh(scene);
        for (const Step& step : c.steps) {
            step(fresh);
        }
        EXPECT_EQ(listener.heard, c.heard) << c.what;
        // The expected state follows from the last call heard: {true} means paused, {true, false}
        // means running, and an empty record means it never paused.
        EXPECT_EQ(fresh.IsPaused(), !c.heard.empty() && c.heard.back()) << c.what;
    }
}

TEST_F(AppPauseTrackerTest, ClosingPausesOnceAndNothingResumesAfter) {
    tracker.Quit();
    tracker.Quit();
    tracker.FocusGained();
    tracker.Restored();
    EXPECT_EQ(listener.heard, std::vector<bool>{true});

    // Closing while already paused (minimised) sends nothing more.
    listener.heard.clear();
    // A second tracker, because the fixture's own has quit by now and would send nothing anyway.
    AppPauseTracker minimised(scene);
    minimised.Minimised();
    minimised.Quit();
    EXPECT_EQ(listener.heard, std::vector<bool>{true});
}

TEST_F(AppPauseTrackerTest, ThePlayTimeStopsWhileTheWindowIsAway) {
    auto& timer = Object("timer").AddComponent<Korvan::Analytics::AnalyticsTimerService>();
    timer.Init();
    timer.Begin();
    Seconds(2.0);
    ASSERT_TRUE(timer.IsSessionActive());
    const double before = timer.TotalTime();
    EXPECT_NEAR(before, 2.0, 0.05);

    tracker.FocusLost();
    EXPECT_FALSE(timer.IsSessionActive()) << "the session ends (and is saved) on focus loss";
    Seconds(3.0);
    EXPECT_NEAR(timer.TotalTime(), before, 1e-9) << "time away is not play time";

    tracker.FocusGained();
    // The session resumes without another Begin, and the total carries on from before: about 2 + 1
    // = 3 seconds, with the 3 seconds away left out.
    EXPECT_TRUE(timer.IsSessionActive());
    Seconds(1.0);
    EXPECT_NEAR(timer.TotalTime(), before + 1.0, 0.05);
}

}  // namespace
