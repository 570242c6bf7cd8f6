/*
 * Drives TapticController through its static calls and watches what comes out at the far end: the
 * registered controller passes a vibration to the scene's HapticsPlugin, whose recording backend
 * lists it instead of playing it. Tests step frames by hand, then read the recorder, the plugin's
 * switch or the settings store. Order matters, because the controller opens the stored choice in
 * its start frame and hands it to the plugin one frame later. A test that needs the settled state
 * therefore calls AddController() and then Initialize().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Cloneable.h"
#include "engine/object/GameObject.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/store/SettingsStore.h"
#include "game/services/haptics/TapticController.h"
#include "tests/support/SceneFixture.h"

namespace Game::TapticControl {
namespace {

using engine::HapticKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The choice is stored under this key as an int, 1 for on and 0 for off. Reads below pass -1 as
// the default, so a missing entry cannot be mistaken for off.
constexpr const char* kKey = "TaptickEnable";

// A component that vibrates as it starts, as the start-up sequence may.
class VibratesAtStart final : public engine::Cloneable<VibratesAtStart> {
public:
    void Start() override { TapticController::TriggerTaptic(TapticMode::Selection); }
};

// The scene comes from the base fixture and so exists before these members. Here plugin must stay
// declared above recorder, whose initialiser calls SetBackend() on it.
class TapticControllerTest : public testing_support::SceneFixture {
protected:
    // Adds the controller and runs the frame it starts in; Initialize() runs the next one,
    // when the stored choice reaches the plugin.
    TapticController& AddController() {
        // Remembered so that a test can destroy the controller later. Each call overwrites it, so
        // a test with two controllers has to save the first object itself.
        _controllerObject = &Object("taptic");
        TapticController& controller = _controllerObject->AddComponent<TapticController>();
        Frames(1);
        return controller;
    }
    void Initialize() { Frames(1); }

    engine::HapticsPlugin& plugin = scene.GetModule<engine::HapticsPlugin>();
    // Built with the scene's clock, which is why an entry's time can be compared with
    // GetTime().time in the long vibration test.
    engine::RecordingHapticsBackend& recorder =
        plugin.SetBackend<engine::RecordingHapticsBackend>(scene.GetTime());
    engine::GameObject* _controllerObject = nullptr;
};

// None is left out because it plays nothing; a loop over this list can expect a sound from each
// mode while the switch is on.
constexpr TapticMode kAllVibrations[] = {
    TapticMode::Warning, TapticMode::Failure, TapticMode::Success,
    TapticMode::Light,   TapticMode::Medium,  TapticMode::Heavy,
    TapticMode::Default, TapticMode::Vibrate, TapticMode::Selection,
};

TEST_F(TapticControllerTest, EachKindPlaysItsOwnVibrationAndNoneOrUnknownPlayNothing) {
    AddController();
    Initialize();
    struct Case {
        TapticMode mode;
        std::optional<HapticKind> kind;
    };
    // The last two rows are cast from plain ints that match no named mode. They must give no kind,
    // just as None does, rather than fall back to some default vibration.
    const Case cases[] = {
        {TapticMode::None, std::nullopt},
        {TapticMode::Warning, HapticKind::Warning},
        {TapticMode::Failure, HapticKind::Failure},
        {TapticMode::Success, HapticKind::Success},
        {TapticMode::Light, HapticKind::Light},
        {TapticMode::Medium, HapticKind::Medium},
        {TapticMode::Heavy, HapticKind::Heavy},
        {TapticMode::Default, HapticKind::Default},
        {TapticMode::Vibrate, HapticKind::Vibrate},
        {TapticMode::Selection, HapticKind::Selection},
        {static_cast<TapticMode>(10), std::nullopt},
        {static_cast<TapticMode>(-1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Without this the list would still hold the previous row's vibration and the one-element
        // match would fail from the second playing row on.
        recorder.Clear();
        EXPECT_EQ(TapticController::GetVibrateMethod(c.mode), c.kind);
        TapticController::TriggerTaptic(c.mode);
        if (c.kind) {
            EXPECT_THAT(recorder.Kinds(), ElementsAre(*c.kind));
        } else {
            EXPECT_THAT(recorder.Kinds(), IsEmpty());
        }
    }
}

TEST_F(TapticControllerTest, EveryCallVibratesWithoutThrottling) {
    AddController();
    Initialize();
    // No frame runs between the calls, so all three fall on the same scene time; a limit of one
    // vibration per frame would leave a single entry.
    for (int i = 0; i < 3; ++i) {
        TapticController::TriggerTaptic(TapticMode::Light);
    }
    EXPECT_THAT(recorder.Kinds(),
                ElementsAre(HapticKind::Light, HapticKind::Light, HapticKind::Light));
}

TEST_F(TapticControllerTest, StoredChoiceReachesThePluginTheFrameAfterStart) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // none: a fresh install
        bool choice;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, true},
        {"stored off", 0, false},
        {"stored on", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three rows share one scene, so each first undoes what the last one left. The "stored
        // off" row, for instance, ends with the plugin disabled, while the row after it expects
        // the plugin enabled during the start frame.
        scene.GetStore().DeleteAll();
        if (c.stored) {
            scene.GetStore().SetInt(kKey, *c.stored);
        }
        plugin.SetEnabled(true);
        recorder.Clear();
        EXPECT_FALSE(TapticController::TaptickEnable());  // nothing opened yet

        AddController();
        EXPECT_EQ(TapticController::TaptickEnable(), c.choice);
        // On a fresh install this shows that opening the choice also writes it: the key was
        // deleted above, yet it now reads 1 and not the default -1.
        EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), c.choice ? 1 : 0);
        // The plugin keeps its default for the start frame, whatever was stored.
        EXPECT_FALSE(TapticController::IsInitialize());
        EXPECT_TRUE(plugin.IsEnabled());

        Initialize();
        EXPECT_TRUE(TapticController::IsInitialize());
        EXPECT_EQ(plugin.IsEnabled(), c.choice);
        TapticController::TriggerTaptic(TapticMode::Success);
        EXPECT_EQ(recorder.Entries().size(), c.choice ? 1u : 0u);

        // The next row begins by expecting that no controller answers, so this one is destroyed
        // and a frame is run before the loop goes round.
        scene.Destroy(*_controllerObject);
        Frames(1);
    }
}

TEST_F(TapticControllerTest, ChoiceOffSilencesEveryKindUntilSwitchedBackOn) {
    AddController();
    Initialize();

    TapticController::TaptickEnable(false);
    EXPECT_FALSE(TapticController::TaptickEnable());
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 0);  // written at once
    for (const TapticMode mode : kAllVibrations) {
        TapticController::TriggerTaptic(mode);
    }
    // At 0.1 s per repeat, the half second below has room for several vibrations, so an empty
    // recorder shows that the switch covers the repeating kind as well as single calls.
    TapticController::StartLongVibrate(TapticMode::Heavy, 0.1f);
    Seconds(0.5);
    EXPECT_THAT(recorder.Kinds(), IsEmpty());
    TapticController::StopLongVibrate();

    TapticController::TaptickEnable(true);
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 1);
    // The recorder was not cleared after the silent stretch. Finding Medium alone means that
    // vibrations asked for while the choice was off are dropped, not held back and played later.
    TapticController::TriggerTaptic(TapticMode::Medium);
    EXPECT_THAT(recorder.Kinds(), ElementsAre(HapticKind::Medium));
}

TEST_F(TapticControllerTest, SetTapticEnabledSwitchesThePluginWithoutStoring) {
    AddController();
    Initialize();
    TapticController::SetTapticEnabled(false);
    EXPECT_FALSE(plugin.IsEnabled());
    // Only the plugin was switched. The player's choice still reads true, and the store keeps the
    // 1 written when the controller opened it.
    EXPECT_TRUE(TapticController::TaptickEnable());
    EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 1);
    TapticController::TriggerTaptic(TapticMode::Light);
    EXPECT_THAT(recorder.Kinds(), IsEmpty());
}

TEST_F(TapticControllerTest, LongVibrateRepeatsEveryIntervalFromTheNextUpdateUntilStopped) {
    AddController();
    Initialize();
    const double startedAt = scene.GetTime().time;
    TapticController::StartLongVibrate(TapticMode::Warning, 0.5f);
    EXPECT_THAT(recorder.Kinds(), IsEmpty());  // the tweens have not updated yet

    // Long enough for the first vibration and the repeats at 0.5, 1.0 and 1.5 s, and short of the
    // one that would be due at 2.0 s.
    Seconds(1.6);
    const auto& entries = recorder.Entries();
    // The first comes with the first tween update, one frame in; the sequence's clock runs
    // from when it was made, so the repeats fall 0.5 s, 1.0 s and 1.5 s after the start.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_NEAR(entries[0].time, startedAt + engine::FrameLoop::kHeadlessFrameSeconds, 1e-6);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_NEAR(entries[i].time, startedAt + 0.5 * static_cast<double>(i), 1e-6);
    }
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.kind, HapticKind::Warning);
    }

    TapticController::StopLongVibrate();
    // A sequence that survived the stop would add four repeats here, at 2.0, 2.5, 3.0 and 3.5 s
    // after the start.
    Seconds(2.0);
    EXPECT_EQ(recorder.Entries().size(), 4u);
}

TEST_F(TapticControllerTest, AnotherLongVibrateReplacesTheRunningOne) {
    AddController();
    Initialize();
    TapticController::StartLongVibrate(TapticMode::Light, 0.25f);
    Seconds(0.1);
    // Drops the Light already played by the first update. Its next repeat would be due 0.25 s
    // after its start, so one that kept running would show up among the Heavy entries.
    recorder.Clear();

    TapticController::StartLongVibrate(TapticMode::Heavy, 1.0f);
    // Holds two Heavy entries: one at the first update and one at 1.0 s. The next would come at
    // 2.0 s.
    Seconds(1.5);
    EXPECT_THAT(recorder.Kinds(), ElementsAre(HapticKind::Heavy, HapticKind::Heavy));
}

TEST_F(TapticControllerTest, LongVibrateWithNoneStopsTheRunningOneAndStartsNone) {
    AddController();
    Initialize();
    TapticController::StartLongVibrate(TapticMode::Light, 0.25f);
    Seconds(0.1);
    recorder.Clear();

    TapticController::StartLongVibrate(TapticMode::None, 0.25f);
    // Four intervals of the old vibration fit in this second, so silence proves both that it was
    // stopped and that None started nothing in its place.
    Seconds(1.0);
    EXPECT_THAT(recorder.Kinds(), IsEmpty());
}

TEST_F(TapticControllerTest, WithoutARegisteredControllerEveryCallDoesNothing) {
    // Both setters are called with false on purpose: the plugin starts enabled, so a call that got
    // through without a controller would show up as a disabled plugin.
    const auto callEverything = [this] {
        TapticController::TriggerTaptic(TapticMode::Heavy);
        TapticController::StartLongVibrate(TapticMode::Heavy, 0.1f);
        TapticController::TaptickEnable(false);
        TapticController::SetTapticEnabled(false);
        Seconds(0.5);
        EXPECT_FALSE(TapticController::TaptickEnable());
        EXPECT_FALSE(TapticController::IsInitialize());
        EXPECT_TRUE(plugin.IsEnabled());
        EXPECT_THAT(recorder.Kinds(), IsEmpty());
    };
    {
        SCOPED_TRACE("before any controller");
        callEverything();
    }
    {
        SCOPED_TRACE("after the controller was destroyed");
        AddController();
        Initialize();
        // Left running when its controller is destroyed. The half second inside callEverything()
        // would record Light if the sequence outlived its owner.
        TapticController::StartLongVibrate(TapticMode::Light, 0.1f);
        scene.Destroy(*_controllerObject);
        Frames(1);
        recorder.Clear();
        callEverything();
        EXPECT_EQ(scene.GetStore().GetInt(kKey, -1), 1);  // the stored choice was not touched
    }
}

// Vibrations asked for before the controller has started (by a component the scene starts
// first, or in the first physics step) are played, with the plugin's default switch; the
// stored choice takes over a frame after the controller's start, as ever.
TEST_F(TapticControllerTest, CallsBeforeTheControllerStartedAreNotLost) {
    Object("start-up").AddComponent<VibratesAtStart>();
    _controllerObject = &Object("taptic");
    _controllerObject->AddComponent<TapticController>();
    // Comes before the frame in which VibratesAtStart runs its Start(), hence Light ahead of
    // Selection in the record.
    TapticController::TriggerTaptic(TapticMode::Light);  // before the first frame
    EXPECT_FALSE(TapticController::TaptickEnable()) << "the choice is opened at the start";
    Frames(1);
    EXPECT_THAT(recorder.Kinds(), ElementsAre(HapticKind::Light, HapticKind::Selection));
    EXPECT_TRUE(TapticController::TaptickEnable());
    Frames(1);
    EXPECT_TRUE(TapticController::IsInitialize());
}

TEST_F(TapticControllerTest, ASecondControllerLeavesTheFirstRegistered) {
    // Added before the first controller so that no warning is missed. Entries of other levels may
    // be logged too, which is why the count filters by level.
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    AddController();
    engine::GameObject& first = *_controllerObject;
    AddController();
    engine::GameObject& second = *_controllerObject;
    const auto warnings = std::count_if(
        log.Entries().begin(), log.Entries().end(),
        [](const engine::LogEntry& entry) { return entry.level == engine::LogLevel::Warning; });
    EXPECT_EQ(warnings, 1);

    // The controller that was turned away must not clear the registration as it goes; calls have
    // to keep reaching the first one.
    scene.Destroy(second);
    Frames(1);
    TapticController::TriggerTaptic(TapticMode::Selection);
    EXPECT_THAT(recorder.Kinds(), ElementsAre(HapticKind::Selection));
    // True without a call to Initialize(), because the second AddController() ran the frame in
    // which the first controller passed on its choice.
    EXPECT_TRUE(TapticController::IsInitialize());

    scene.Destroy(first);
    Frames(1);
    TapticController::TriggerTaptic(TapticMode::Selection);
    // Still the one Selection from before: with the registered controller gone, the last call adds
    // nothing.
    EXPECT_EQ(recorder.Entries().size(), 1u);
}

}  // namespace
}  // namespace Game::TapticControl
