/*
 * Checks that the haptics plugin passes each valid kind on to its backend while it is enabled and
 * stays silent otherwise. The fixture swaps in a recording backend that stamps entries with the
 * scene's time, so the tests compare what was played and when. One test uses a fresh scene
 * instead, to see the default state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::HapticKind;

// Listed in the order of the enum's numbers as far as the tests pin them: Warning is first with 1,
// Heavy sixth with 6, Selection ninth with 9.
const std::vector<HapticKind> kAllKinds = {
    HapticKind::Warning, HapticKind::Failure, HapticKind::Success,
    HapticKind::Light,   HapticKind::Medium,  HapticKind::Heavy,
    HapticKind::Default, HapticKind::Vibrate, HapticKind::Selection,
};

class HapticsPluginTest : public testing_support::SceneFixture {
protected:
    engine::HapticsPlugin& haptics = scene.GetModule<engine::HapticsPlugin>();
    engine::RecordingHapticsBackend& recorder =
        haptics.SetBackend<engine::RecordingHapticsBackend>(scene.GetTime());
};

TEST_F(HapticsPluginTest, EveryKindVibratesWithTheGameTimeWhileSwitchedOn) {
    EXPECT_TRUE(haptics.IsEnabled());
    Seconds(0.5);
    for (const HapticKind kind : kAllKinds) {
        haptics.Vibrate(kind);
    }
    haptics.Vibrate(HapticKind::Light);  // nothing is throttled
    std::vector<HapticKind> kinds = recorder.Kinds();
    // Nine kinds plus the repeated Light make ten entries. The repeat is checked and taken off, so
    // the rest can be compared with the list in one go.
    ASSERT_EQ(kinds.size(), kAllKinds.size() + 1);
    EXPECT_EQ(kinds.back(), HapticKind::Light);
    kinds.pop_back();
    EXPECT_EQ(kinds, kAllKinds);
    EXPECT_NEAR(recorder.Entries().front().time, 0.5, 1e-6);
    // The numbers are the game's own vibration kinds.
    EXPECT_EQ(static_cast<int>(HapticKind::Warning), 1);
    EXPECT_EQ(static_cast<int>(HapticKind::Heavy), 6);
    EXPECT_EQ(static_cast<int>(HapticKind::Selection), 9);
}

TEST_F(HapticsPluginTest, SwitchedOffEveryKindIsSilentUntilSwitchedOnAgain) {
    haptics.SetEnabled(false);
    for (const HapticKind kind : kAllKinds) {
        haptics.Vibrate(kind);
    }
    EXPECT_TRUE(recorder.Entries().empty());

    haptics.SetEnabled(true);
    haptics.Vibrate(HapticKind::Medium);
    // Just Medium is recorded: calls made while switched off are dropped, not saved up for later.
    EXPECT_EQ(recorder.Kinds(), std::vector<HapticKind>{HapticKind::Medium});
}

TEST_F(HapticsPluginTest, AValueOutsideTheNineKindsIsIgnoredWithAWarning) {
    auto& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    // 0 and 10 lie directly below and above the valid range of 1 to 9, so an off-by-one in either
    // bound would show here.
    haptics.Vibrate(static_cast<HapticKind>(0));
    haptics.Vibrate(static_cast<HapticKind>(10));
    EXPECT_TRUE(recorder.Entries().empty());
    EXPECT_EQ(log.Count("not one of the nine", engine::LogLevel::Warning), 2u);
}

TEST(HapticsPluginDefaults, AFreshPluginIsOnAndPlaysNowhere) {
    engine::Scene scene;
    engine::HapticsPlugin& haptics = scene.GetModule<engine::HapticsPlugin>();
    EXPECT_TRUE(haptics.IsEnabled());
    haptics.Vibrate(HapticKind::Heavy);  // the null backend: nothing to see, nothing breaks
    // Removing the backend must leave the plugin usable, so the next Vibrate has to cope without
    // one.
    haptics.SetBackend(nullptr);
    haptics.Vibrate(HapticKind::Heavy);
}

}  // namespace
