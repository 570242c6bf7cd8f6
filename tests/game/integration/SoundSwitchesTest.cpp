/*
 * Launches the clinic on an in-memory settings store and checks that sound and music start on,
 * that pressing a switch stores it and changes the audio, and that a second launch reads the
 * choice back. Launch starts a run, OpenSettings opens the panel through its button, and the tests
 * then press the toggles. The fixture owns the store, so it outlives each run and carries the
 * settings from one launch to the next within a test.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiToggle.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/flow/sound/SoundSwitches.h"
#include "tests/game/integration/ShippedClinicRun.h"

namespace sound_test {
namespace {

using Game::Sound::SoundSwitches;

SoundSwitches& Switches(const engine::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (auto* switches = object->GetComponent<SoundSwitches>()) {
            return *switches;
        }
    }
    ADD_FAILURE() << "the clinic has no sound switches";
    // ADD_FAILURE records the failure but does not leave the function, and there is no object to
    // return a reference to, so the process has to stop here.
    std::abort();
}

// A clinic started on a store, with its settings panel opened as a tap on the cog does.
class SoundSwitchesTest : public ::testing::Test {
protected:
    std::unique_ptr<ShippedClinicRun> Launch() {
        auto run = std::make_unique<ShippedClinicRun>(store, false);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a function
        // whose result is void.
        EXPECT_TRUE(run->Loaded());
        run->ChooseAvatar();
        run->RunFor(0.5);
        return run;
    }
    static void OpenSettings(ShippedClinicRun& run) {
        Switches(run.Scene()).openButton->Press();
        run.RunFor(0.5);
    }
    static engine::UiToggle& Toggle(Korvan::UI::ToggleUIController* which) {
        return *which->handledToggle;
    }

    engine::MemorySettingsStore store;
};

TEST_F(SoundSwitchesTest, AFreshInstallHasSoundAndMusicOn) {
    auto run = Launch();
    // The fallback of -1 tells a missing key from a stored 0, so this passes only if the launch
    // itself wrote 1.
    EXPECT_EQ(store.GetInt("SoundEnable", -1), 1);
    EXPECT_EQ(store.GetInt("MusicEnable", -1), 1);
    EXPECT_TRUE(run->Audio().EffectsEnabled());
    EXPECT_TRUE(run->Audio().IsMusicPlaying());
    OpenSettings(*run);
    SoundSwitches& switches = Switches(run->Scene());
    EXPECT_TRUE(Toggle(switches.soundEnable).IsOn());
    EXPECT_TRUE(Toggle(switches.musicEnable).IsOn());
}

TEST_F(SoundSwitchesTest, TheSwitchesAreStoredAndHonouredAtOnceAndSurviveARelaunch) {
    {
        // The inner scope destroys the first run before the second is built on the same store.
        auto run = Launch();
        OpenSettings(*run);
        SoundSwitches& switches = Switches(run->Scene());
        ASSERT_TRUE(Toggle(switches.soundEnable).Press());
        EXPECT_EQ(store.GetInt("SoundEnable", -1), 0);
        EXPECT_FALSE(run->Audio().EffectsEnabled());
        EXPECT_FALSE(run->Audio().Play("coin_tick")) << "a muted game opens no voice";
        EXPECT_EQ(run->Audio().ActiveVoices(), 0);
        EXPECT_FALSE(switches.soundEnable->onState->ActiveSelf());
        EXPECT_TRUE(switches.soundEnable->offState->ActiveSelf());

        ASSERT_TRUE(Toggle(switches.musicEnable).Press());
        EXPECT_EQ(store.GetInt("MusicEnable", -1), 0);
        // Effects stop with the press, but music needs frames to fade out, so the run advances
        // before the check.
        run->RunFor(0.5);
        EXPECT_FALSE(run->Audio().IsMusicPlaying()) << "the music fades out";
    }
    auto again = Launch();
    EXPECT_FALSE(again->Audio().EffectsEnabled());
    EXPECT_FALSE(again->Audio().IsMusicPlaying());
    EXPECT_TRUE(again->Recording().StartedSounds().empty())
        << "with the sound off nothing is heard";
    OpenSettings(*again);
    SoundSwitches& switches = Switches(again->Scene());
    EXPECT_FALSE(Toggle(switches.soundEnable).IsOn()) << "the panel shows what is stored";
    EXPECT_FALSE(Toggle(switches.musicEnable).IsOn());

    ASSERT_TRUE(Toggle(switches.musicEnable).Press());
    EXPECT_TRUE(again->Audio().IsMusicPlaying()) << "music back on fades in at once";
    EXPECT_FALSE(again->Audio().EffectsEnabled()) << "the other switch is its own";
}

}  // namespace
}  // namespace sound_test
