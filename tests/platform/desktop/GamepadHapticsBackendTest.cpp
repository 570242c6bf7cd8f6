/*
 * Tests the way from a vibration to a gamepad's motors. RumbleTable turns a HapticKind into two
 * motor strengths and a duration, and GamepadHapticsBackend, installed in the HapticsPlugin, hands
 * these to a RumbleDevice. The table is checked by itself first, then the backend through the
 * plugin, and last the whole chain from TapticController's static calls down to the pad.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/HapticsPlugin.h"
#include "game/services/haptics/TapticController.h"
#include "platform/desktop/GamepadHapticsBackend.h"
#include "platform/desktop/RumbleDevice.h"
#include "platform/desktop/RumbleTable.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::HapticKind;
using frontend::RumbleTable;
using Game::TapticControl::TapticController;
using Game::TapticControl::TapticMode;

// Written out by hand, so a new kind is tested here only once it is added to this list.
constexpr HapticKind kAllKinds[] = {
    HapticKind::Warning, HapticKind::Failure, HapticKind::Success,
    HapticKind::Light,   HapticKind::Medium,  HapticKind::Heavy,
    HapticKind::Default, HapticKind::Vibrate, HapticKind::Selection,
};

// A pad that writes down what it is asked to do.
class PadRecorder final : public frontend::RumbleDevice {
public:
    struct Call {
        float low;
        float high;
        std::uint32_t milliseconds;
    };
    bool connected = true;
    std::vector<Call> calls;

    bool IsConnected() const override { return connected; }
    // Records the call even while connected is false. An empty list with no pad therefore means
    // that the backend did not call Rumble() at all, not that the pad ignored it.
    bool Rumble(float low, float high, std::uint32_t milliseconds) override {
        calls.push_back({low, high, milliseconds});
        return true;
    }
};

// A rough measure of how strong a rumble feels: both strengths added, times the duration.
// Strengths of 0.5 and 0.25 for 100 ms give 75. The number has meaning only in comparison with
// another.
float Weight(const RumbleTable::Rumble& rumble) {
    return (rumble.lowFrequency + rumble.highFrequency) * static_cast<float>(rumble.milliseconds);
}

TEST(RumbleTableTest, EveryKindRumblesWithinTheMotorsRange) {
    for (HapticKind kind : kAllKinds) {
        const RumbleTable::Rumble rumble = RumbleTable::For(kind);
        EXPECT_GE(rumble.lowFrequency, 0.0f) << static_cast<int>(kind);
        EXPECT_LE(rumble.lowFrequency, 1.0f) << static_cast<int>(kind);
        EXPECT_GE(rumble.highFrequency, 0.0f) << static_cast<int>(kind);
        EXPECT_LE(rumble.highFrequency, 1.0f) << static_cast<int>(kind);
        // Either motor may rest, but not both, or the kind would be silent.
        EXPECT_GT(rumble.lowFrequency + rumble.highFrequency, 0.0f) << static_cast<int>(kind);
        // Long enough to be felt, short enough never to drown the next one.
        EXPECT_GE(rumble.milliseconds, 20u) << static_cast<int>(kind);
        EXPECT_LE(rumble.milliseconds, 400u) << static_cast<int>(kind);
    }
    // A value that names no kind gets a rumble of zero length.
    EXPECT_EQ(RumbleTable::For(static_cast<HapticKind>(42)).milliseconds, 0u);
}

TEST(RumbleTableTest, TheKindsKeepTheirOrderOfWeight) {
    // Each pair: the first must feel lighter than the second.
    const std::pair<HapticKind, HapticKind> lighter[] = {
        {HapticKind::Selection, HapticKind::Light}, {HapticKind::Light, HapticKind::Medium},
        {HapticKind::Medium, HapticKind::Heavy},    {HapticKind::Success, HapticKind::Warning},
        {HapticKind::Warning, HapticKind::Failure}, {HapticKind::Default, HapticKind::Vibrate},
        {HapticKind::Heavy, HapticKind::Vibrate},
    };
    for (const auto& [light, heavy] : lighter) {
        EXPECT_LT(Weight(RumbleTable::For(light)), Weight(RumbleTable::For(heavy)))
            << static_cast<int>(light) << " against " << static_cast<int>(heavy);
    }
    // Heavier impacts lean on the low-frequency motor.
    EXPECT_LT(RumbleTable::For(HapticKind::Light).lowFrequency,
              RumbleTable::For(HapticKind::Heavy).lowFrequency);
}

class GamepadHapticsBackendTest : public testing_support::SceneFixture {
protected:
    PadRecorder pad;
    engine::HapticsPlugin& plugin = scene.GetModule<engine::HapticsPlugin>();

    void SetUp() override { plugin.SetBackend<frontend::GamepadHapticsBackend>(pad); }
};

TEST_F(GamepadHapticsBackendTest, EachVibrationRumblesThePadAsTheTableSays) {
    for (HapticKind kind : kAllKinds) {
        pad.calls.clear();
        plugin.Vibrate(kind);
        ASSERT_EQ(pad.calls.size(), 1u) << static_cast<int>(kind);
        const RumbleTable::Rumble expected = RumbleTable::For(kind);
        // Compared exactly, because the backend is expected to pass the table's values on without
        // scaling them.
        EXPECT_EQ(pad.calls[0].low, expected.lowFrequency);
        EXPECT_EQ(pad.calls[0].high, expected.highFrequency);
        EXPECT_EQ(pad.calls[0].milliseconds, expected.milliseconds);
    }
}

TEST_F(GamepadHapticsBackendTest, NoPadOrTheSwitchOffIsSilence) {
    pad.connected = false;
    plugin.Vibrate(HapticKind::Heavy);
    EXPECT_TRUE(pad.calls.empty()) << "no pad plugged in";

    // Plugged in again first, so that the silence below can come only from the plugin's switch.
    pad.connected = true;
    plugin.SetEnabled(false);
    plugin.Vibrate(HapticKind::Heavy);
    EXPECT_TRUE(pad.calls.empty()) << "the plugin switched off";
}

TEST_F(GamepadHapticsBackendTest, TheVibrationSwitchInSettingsSilencesThePad) {
    Object("taptic").AddComponent<TapticController>();
    Frames(2);  // it starts, then applies the stored choice to the plugin
    TapticController::TriggerTaptic(TapticMode::Success);
    EXPECT_EQ(pad.calls.size(), 1u);

    TapticController::TaptickEnable(false);
    TapticController::TriggerTaptic(TapticMode::Success);
    TapticController::TriggerTaptic(TapticMode::Heavy);
    // Still the one call from before the switch went off; neither of the two triggers reached the
    // pad.
    EXPECT_EQ(pad.calls.size(), 1u);

    TapticController::TaptickEnable(true);
    TapticController::TriggerTaptic(TapticMode::Heavy);
    // The second call is the Heavy one just asked for, so the two silenced vibrations were not
    // caught up on.
    ASSERT_EQ(pad.calls.size(), 2u);
    EXPECT_EQ(pad.calls[1].milliseconds, RumbleTable::For(HapticKind::Heavy).milliseconds);
}

}  // namespace
