/*
 * Tests a progress timer that pops an icon holder in, fills a bar over the given time, reports to
 * a callback and shrinks the holder away. The tests start and stop timers on a panel, step the
 * scene and read the bar, the holder, the icon and the list of reports. A timer that reaches its
 * end reports true, one that is stopped or replaced reports false, and one whose module is
 * destroyed reports nothing. The bar and the holder move on the physics clock, so they are
 * compared with fixedTime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "game/clinic/zones/ActionID.h"
#include "game/clinic/zones/ProccessModule.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace {

using Lines = std::vector<std::string>;
using zone_test::FacesAlong;
using zone_test::ZoneFixture;

// Length of both the pop and the shrink. Waits that must be past the end add 0.05 s to it.
constexpr float kPopSeconds = 0.3f;

// Ends a routine on the module's WaitForComplete and notes the game time it went on.
class CompletionWaiter final : public engine::Cloneable<CompletionWaiter> {
public:
    void Wait(const ProccessModule& module) { StartRoutine(WaitRoutine(module)); }

    int ended = 0;
    double endedAt = -1.0;

private:
    // The module is held by reference while the routine sleeps, so it must outlive the wait.
    // endedAt is frame time while Report notes the physics clock, so a comparison of the two has
    // to allow for a frame.
    engine::Routine WaitRoutine(const ProccessModule& module) {
        co_await module.WaitForComplete();
        ++ended;
        endedAt = GetScene().GetTime().time;
    }
};

// A progress timer built as the player's: a panel with the radial bar and an icon holder
// with the kind's image inside. Wash has two rows (the first wins), Healing one, the other
// kinds none.
class ProccessModuleTest : public ZoneFixture {
protected:
    struct Panel {
        ProccessModule& timer;
        engine::UiImage& bar;
        engine::GameObject& holder;
        engine::UiImage& icon;
    };

    Panel MakePanel(const char* name = "Timer") {
        engine::GameObject& root = Object(name);
        root.GetTransform().SetPosition({2.0f, 2.4f, -1.0f});
        root.GetTransform().SetEulerAngles({0.0f, 70.0f, 15.0f});
        auto& bar = scene.CreateObject("Bar", &root.GetTransform()).AddComponent<engine::UiImage>();
        bar.fillMethod = engine::UiImage::FillMethod::Radial;
        bar.fillAmount = 0.6f;
        engine::GameObject& holder = scene.CreateObject("IconHolder", &root.GetTransform());
        auto& icon =
            scene.CreateObject("Icon", &holder.GetTransform()).AddComponent<engine::UiImage>();
        icon.sprite = "scene.png";
        icon.colour = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);

        ProccessModule& timer = root.AddComponent<ProccessModule>();
        timer.proccessTimer = &bar;
        timer.baseActionIcon = &holder.GetTransform();
        timer.actionIcon = &icon;
        timer.actionsIcons = {{ActionID::Wash, "wash.png"},
                              {ActionID::Healing, "heal.png"},
                              {ActionID::Wash, "wash-second.png"}};
        timer.Init();
        return Panel{timer, bar, holder, icon};
    }

    // A callback that writes "name true" or "name false" and the game time it came at.
    ProccessModule::TimerCallback Report(const std::string& name) {
        // The name is copied into the callback, which runs long after Report has returned.
        // reportedAt keeps only the last time for a name, so timers whose times are compared need
        // names of their own.
        return [this, name](bool success) {
            calls.push_back(name + (success ? " true" : " false"));
            reportedAt[name] = scene.GetTime().fixedTime;
        };
    }

    float HolderScale(const Panel& p) const { return p.holder.GetTransform().GetLocalScale().x; }
    int LiveTweens() { return scene.GetModule<engine::TweenManager>().Count(); }

    Panel panel = MakePanel();
    Lines calls;
    std::map<std::string, double> reportedAt;
};

TEST_F(ProccessModuleTest, InitHidesTheIconHolderAndEmptiesTheBar) {
    EXPECT_FALSE(panel.holder.ActiveSelf());
    EXPECT_FLOAT_EQ(panel.bar.fillAmount, 0.0f) << "the scene's 0.6 is reset";
    EXPECT_TRUE(panel.timer.IsComplete()) << "no timer runs";
    Frames(30);
    EXPECT_FALSE(panel.holder.ActiveSelf()) << "nothing pops in without a timer";
    EXPECT_EQ(LiveTweens(), 0);
}

TEST_F(ProccessModuleTest, ATwoSecondTimerReportsTrueAfterTwoSecondsThenShrinksAway) {
    CompletionWaiter& waiter = Object("Waiter").AddComponent<CompletionWaiter>();
    panel.timer.StartTimer(ActionID::Wash, 2.0f, Report("A"));
    waiter.Wait(panel.timer);
    EXPECT_FALSE(panel.timer.IsComplete());
    EXPECT_FALSE(panel.holder.ActiveSelf()) << "the holder wakes as its pop starts";
    EXPECT_EQ(panel.holder.GetTransform().GetLocalScale(), glm::vec3(0.0f));

    // Both the pop and the bar advance on physics steps from the start, so each sample is
    // its curve at the physics clock.
    float popError = 0.0f;
    float fillError = 0.0f;
    bool hiddenWhilePopping = false;
    while (calls.empty() && scene.GetTime().time < 3.0) {
        Frames(1);
        const double t = scene.GetTime().fixedTime;
        // Before the first physics step nothing has moved yet. In the frame of the report the bar
        // has already been emptied, so comparing it with the end of its curve would count as an
        // error of 1.
        if (t == 0.0 || !calls.empty()) {
            continue;
        }
        hiddenWhilePopping |= !panel.holder.ActiveSelf();
        // The pop is over after 0.3 s, so its progress is held at 1 from then on while the bar is
        // still filling: at 1 s the pop is at its end and the bar at the ease's value for 0.5.
        const float pop = engine::Evaluate(engine::Ease::OutBounce,
                                           std::min(1.0f, static_cast<float>(t) / kPopSeconds));
        popError = std::max(popError, std::abs(HolderScale(panel) - pop));
        const float fill = engine::Evaluate(engine::kDefaultEase, static_cast<float>(t) / 2.0f);
        fillError = std::max(fillError, std::abs(panel.bar.fillAmount - fill));
        EXPECT_TRUE(!panel.timer.IsComplete() && waiter.ended == 0) << "at " << t;
    }
    EXPECT_FALSE(hiddenWhilePopping);
    EXPECT_LT(popError, 1e-3f) << "a 0.3 s OutBounce pop from 0 to 1";
    EXPECT_LT(fillError, 1e-3f) << "the bar fills 0..1 over 2 s with the default ease";

    // Ends the test on failure, because reading reportedAt for a name that never reported would
    // add it with a time of 0 and mislead the checks below.
    ASSERT_EQ(calls, Lines{"A true"});
    EXPECT_NEAR(reportedAt["A"], 2.0, 1e-3);
    EXPECT_TRUE(panel.timer.IsComplete());
    EXPECT_FLOAT_EQ(panel.bar.fillAmount, 0.0f) << "the hidden panel's bar is empty";
    Frames(1);
    EXPECT_EQ(waiter.ended, 1);
    EXPECT_LT(waiter.endedAt - reportedAt["A"], 1.0 / 60.0 + 1e-6)
        << "the wait goes on in the frame the bar completed, or the next";

    // The shrink: 0.3 s of OutCubic from 1 to 0, then the holder sleeps.
    const double shrinkFrom = reportedAt["A"];
    float shrinkError = 0.0f;
    // Sampled before the step, so a holder that has gone to sleep is not compared with the curve.
    // Half-way, 0.15 s in, OutCubic gives 1 - 0.5^3 = 0.875, so the holder should stand at 0.125.
    while (panel.holder.ActiveSelf() && scene.GetTime().time < 3.0) {
        const double t = scene.GetTime().fixedTime - shrinkFrom;
        const float expected =
            1.0f - engine::Evaluate(engine::Ease::OutCubic,
                                    std::min(1.0f, static_cast<float>(t) / kPopSeconds));
        shrinkError = std::max(shrinkError, std::abs(HolderScale(panel) - expected));
        Frames(1);
    }
    EXPECT_LT(shrinkError, 1e-3f);
    EXPECT_FALSE(panel.holder.ActiveSelf());
    EXPECT_NEAR(scene.GetTime().fixedTime - shrinkFrom, kPopSeconds, 1e-3)
        << "the holder sleeps as the shrink ends";
    EXPECT_FLOAT_EQ(HolderScale(panel), 0.0f);

    Seconds(3.0);
    EXPECT_EQ(calls, Lines{"A true"}) << "a timer reports once";
}

TEST_F(ProccessModuleTest, ANewTimerReplacesTheRunningOneWhichReportsFalseFirst) {
    std::string iconWhenTold;
    bool shownWhenTold = false;
    // Notes the icon and the holder during the call itself, since the next timer has already
    // changed the icon by the time StartTimer returns.
    panel.timer.StartTimer(ActionID::Wash, 2.0f, [&](bool success) {
        calls.push_back(std::string("A ") + (success ? "true" : "false"));
        iconWhenTold = panel.icon.sprite;
        shownWhenTold = panel.holder.ActiveSelf();
    });
    Seconds(0.5);
    ASSERT_FLOAT_EQ(HolderScale(panel), 1.0f) << "popped in fully";
    ASSERT_GT(panel.bar.fillAmount, 0.0f);

    panel.timer.StartTimer(ActionID::Healing, 1.0f, Report("B"));
    EXPECT_EQ(calls, Lines{"A false"});
    EXPECT_EQ(iconWhenTold, "wash.png") << "the first timer hears of it before the next is set up";
    EXPECT_TRUE(shownWhenTold);
    EXPECT_EQ(panel.icon.sprite, "heal.png");
    EXPECT_TRUE(panel.holder.ActiveSelf()) << "the panel stays up";
    EXPECT_FLOAT_EQ(HolderScale(panel), 0.0f) << "and its icon pops in anew";
    EXPECT_FLOAT_EQ(panel.bar.fillAmount, 0.0f) << "the bar starts over";
    EXPECT_FALSE(panel.timer.IsComplete());

    const double restart = scene.GetTime().fixedTime;
    bool hidden = false;
    // Watched for 0.35 s, a little longer than the 0.3 s shrink that the stop began. If that
    // shrink were left running, it would work against the new pop and put the holder to sleep at
    // its end.
    while (scene.GetTime().fixedTime - restart < kPopSeconds + 0.05) {
        Frames(1);
        hidden |= !panel.holder.ActiveSelf();
    }
    EXPECT_FALSE(hidden) << "the shrink the stop began never finishes";
    EXPECT_FLOAT_EQ(HolderScale(panel), 1.0f);

    // With the 0.35 s already watched this comes to 1.05 s, just past the second timer's 1 s. The
    // 2 s after that go beyond the moment the first timer would have ended.
    Seconds(0.7);
    EXPECT_EQ(calls, (Lines{"A false", "B true"}));
    EXPECT_NEAR(reportedAt["B"] - restart, 1.0, 1e-3) << "the second timer runs its own time";
    Seconds(2.0);
    EXPECT_EQ(calls, (Lines{"A false", "B true"})) << "the replaced timer never reports again";
}

// The timer is stopped half-way and the scene then runs 2.35 s more, well past the 2 s mark where
// it would have ended, so a fill that was still alive would show in the bar or as a second report.
TEST_F(ProccessModuleTest, StopTimerReportsFalseOnceAndLeavesTheBarWhereTheStopEmptiedIt) {
    panel.timer.StartTimer(ActionID::Healing, 2.0f, Report("A"));
    Seconds(1.0);
    panel.timer.StopTimer();
    EXPECT_EQ(calls, Lines{"A false"});
    EXPECT_TRUE(panel.timer.IsComplete());
    EXPECT_FLOAT_EQ(panel.bar.fillAmount, 0.0f);
    EXPECT_TRUE(panel.holder.ActiveSelf()) << "shrinking";
    Seconds(kPopSeconds + 0.05);
    EXPECT_FALSE(panel.holder.ActiveSelf());
    Seconds(2.0);
    EXPECT_FLOAT_EQ(panel.bar.fillAmount, 0.0f) << "the killed fill does not run on";
    EXPECT_EQ(calls, Lines{"A false"});
    EXPECT_EQ(LiveTweens(), 0);
}

// The preparations wait until the shrink is over, so the holder is asleep and a new pop would be
// noticed: 0.5 s of timer and 0.3 s of shrink fit into the 1 s wait, and the shrink after a stop
// into its 0.5 s.
TEST_F(ProccessModuleTest, StopTimerWithoutARunningTimerChangesAndCallsNothing) {
    struct Case {
        const char* name;
        std::function<void(Panel&)> before;
    };
    const Case cases[] = {
        {"never started", [](Panel&) {}},
        {"ran to its end",
         [this](Panel& p) {
             p.timer.StartTimer(ActionID::Wash, 0.5f, Report("A"));
             Seconds(1.0);
         }},
        {"stopped already",
         [this](Panel& p) {
             p.timer.StartTimer(ActionID::Wash, 2.0f, Report("A"));
             Seconds(0.5);
             p.timer.StopTimer();
             Seconds(0.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p = MakePanel(c.name);
        c.before(p);
        const Lines before = calls;
        const int tweens = LiveTweens();
        p.bar.fillAmount = 0.4f;  // anything the stop would write shows here

        p.timer.StopTimer();
        EXPECT_EQ(calls, before);
        EXPECT_EQ(LiveTweens(), tweens) << "no pop started";
        EXPECT_FLOAT_EQ(p.bar.fillAmount, 0.4f);
        Frames(30);
        EXPECT_FALSE(p.holder.ActiveSelf());
        EXPECT_TRUE(p.timer.IsComplete());
        calls.clear();
    }
}

TEST_F(ProccessModuleTest, TheIconShowsTheKindAndAKindWithoutOneRunsInvisibly) {
    struct Case {
        ActionID kind;
        const char* sprite;  // null: no row, the icon is clear
    };
    // Each after the other on one panel, so a clear icon must not stay clear.
    const Case cases[] = {
        {ActionID::Wash, "wash.png"}, {ActionID::Sleep, nullptr},   {ActionID::Healing, "heal.png"},
        {ActionID::Money, nullptr},   {ActionID::Wash, "wash.png"},
    };
    int run = 0;
    for (const Case& c : cases) {
        // Wash and a kind without a row both come up more than once on this panel, so the run
        // number keeps the reports apart: the two Wash runs end in #0 and #4.
        const std::string name = ActionIDName(c.kind) + " #" + std::to_string(run++);
        SCOPED_TRACE(name);
        panel.timer.StartTimer(c.kind, 0.2f, Report(name));
        if (c.sprite != nullptr) {
            EXPECT_EQ(panel.icon.sprite, c.sprite) << "the first row of the kind";
            EXPECT_EQ(panel.icon.colour, glm::vec4(1.0f));
        } else {
            EXPECT_EQ(panel.icon.colour, glm::vec4(0.0f));
        }
        Frames(2);
        EXPECT_TRUE(panel.holder.ActiveSelf()) << "the panel shows either way";
        Seconds(0.25);
        EXPECT_EQ(calls.back(), name + " true");
        Seconds(0.5);
    }
}

TEST_F(ProccessModuleTest, ATimerOfNoTimeReportsTrueInTheNextPhysicsStep) {
    panel.timer.StartTimer(ActionID::Reception, 0.0f, Report("A"));
    EXPECT_TRUE(calls.empty()) << "not from inside StartTimer";
    // A frame need not contain a physics step, so frames run until the physics clock first moves.
    // The report has to come with that step, after StartTimer has given control back to its
    // caller.
    while (scene.GetTime().fixedTime == 0.0) {
        Frames(1);
    }
    EXPECT_EQ(calls, Lines{"A true"});
    Seconds(kPopSeconds + 0.05);
    EXPECT_FALSE(panel.holder.ActiveSelf());
}

TEST_F(ProccessModuleTest, ACallbackMayStartTheNextTimer) {
    // On its end: the next timer takes the panel over without a pop out and in.
    panel.timer.StartTimer(ActionID::Wash, 0.5f, [this](bool success) {
        calls.push_back(std::string("A ") + (success ? "true" : "false"));
        // Called from inside A's own report. Once the callback returns, the module must leave B's
        // state alone: the shrink that normally follows an end would hide the panel B is using.
        panel.timer.StartTimer(ActionID::Healing, 0.5f, Report("B"));
    });
    Seconds(0.6);
    EXPECT_EQ(calls, Lines{"A true"});
    EXPECT_TRUE(panel.holder.ActiveSelf());
    EXPECT_FLOAT_EQ(HolderScale(panel), 1.0f) << "no pop";
    EXPECT_FALSE(panel.timer.IsComplete());
    EXPECT_EQ(panel.icon.sprite, "heal.png");
    Seconds(0.5);
    EXPECT_EQ(calls, (Lines{"A true", "B true"}));
    Seconds(kPopSeconds + 0.05);
    EXPECT_FALSE(panel.holder.ActiveSelf());

    // On being replaced: the timer its callback starts is replaced as well, so every timer
    // started reports and the one asked for runs.
    calls.clear();
    panel.timer.StartTimer(ActionID::Wash, 2.0f, [this](bool success) {
        calls.push_back(std::string("C ") + (success ? "true" : "false"));
        panel.timer.StartTimer(ActionID::Sleep, 2.0f, Report("D"));
    });
    Seconds(0.5);
    // Starting E stops C, whose callback starts D. D is now the running timer and must be stopped
    // too before E is set up, which gives the order C false, D false, E true. Stopping only once
    // would leave D without its report.
    panel.timer.StartTimer(ActionID::Healing, 0.5f, Report("E"));
    EXPECT_EQ(calls, (Lines{"C false", "D false"}));
    EXPECT_EQ(panel.icon.sprite, "heal.png");
    Seconds(0.6);
    EXPECT_EQ(calls, (Lines{"C false", "D false", "E true"}));
}

// Destroying differs from StopTimer: there is no report, and the bar keeps its value instead of
// being emptied. When the whole object goes, the bar goes with it and must not be read afterwards.
TEST_F(ProccessModuleTest, ARemovedModuleTakesItsTimerAlongSilently) {
    struct Case {
        const char* name;
        bool wholeObject;
    };
    for (const Case c : {Case{"module only", false}, Case{"whole panel", true}}) {
        SCOPED_TRACE(c.name);
        Panel p = MakePanel(c.name);
        p.timer.StartTimer(ActionID::Wash, 1.0f, Report(c.name));
        Seconds(0.5);
        const float fill = p.bar.fillAmount;
        if (c.wholeObject) {
            scene.Destroy(p.timer.GetGameObject());
        } else {
            scene.Destroy(p.timer);
        }
        Seconds(2.0);
        EXPECT_TRUE(calls.empty()) << "nobody is left to hear it";
        if (!c.wholeObject) {
            EXPECT_FLOAT_EQ(p.bar.fillAmount, fill) << "the bar stops with its module";
        }
    }
    EXPECT_EQ(LiveTweens(), 0);
}

// The camera may appear late, turn, or be replaced, so one looked up once in Init and kept would
// not do. The frame between the two cameras covers the time when there is none.
TEST_F(ProccessModuleTest, ThePanelLiesFlatToTheMainCameraWhereverItTurns) {
    engine::Transform& face = panel.timer.GetTransform();
    const glm::quat untouched = face.GetRotation();
    Frames(2);
    EXPECT_EQ(face.GetRotation(), untouched) << "without a camera the panel stays as it is";

    engine::Camera& first = MakeCamera({35.0f, 200.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(FacesAlong(face, first.GetTransform())) << "the camera is looked up after Init";

    first.GetTransform().SetEulerAngles({10.0f, 95.0f, 8.0f});
    face.SetPosition({-4.0f, 1.0f, 6.0f});
    Frames(1);
    EXPECT_TRUE(FacesAlong(face, first.GetTransform())) << "along the view, not at the lens";

    scene.Destroy(first.GetGameObject());
    Frames(1);
    engine::Camera& second = MakeCamera({60.0f, -30.0f, 0.0f}, "Camera2");
    Frames(1);
    EXPECT_TRUE(FacesAlong(face, second.GetTransform())) << "a lost camera is found again";
}

}  // namespace
