/*
 * Plays the shipped clinic with its audio going to a recording and checks which sound names start,
 * in what order and at what pitch. The fixture tests start a clinic without autoplay, fire a game
 * event or change the wallet by hand, and compare what the recording lists. Other tests cover
 * pausing and the mapping from zone action to sound. The autoplay tests let the scripted player
 * run the game and check that the expected sounds turn up, and that switching sound off leaves the
 * outcome unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/store/MemorySettingsStore.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/zones/BaseActionZone.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/sound/ClinicSoundListener.h"
#include "game/flow/sound/ClinicSoundNames.h"
#include "game/flow/tutorial/TutorialController.h"
#include "tests/game/integration/ShippedClinicRun.h"

namespace sound_test {
namespace {

namespace Names = Game::Sound::Names;
using Game::Sound::ClinicSoundListener;

// Walks the objects in scene order and returns the first matching component; an empty `wanted`
// accepts any. Nothing found gives nullptr, so the callers that dereference the result at once
// rely on the shipped scene holding such a component.
template <class T>
T* First(const engine::Scene& scene, const std::function<bool(const T&)>& wanted = {}) {
    for (const auto& object : scene.Objects()) {
        for (T* component : object->GetComponents<T>()) {
            if (!wanted || wanted(*component)) {
                return component;
            }
        }
    }
    return nullptr;
}

BaseActionZone* ZoneOfKind(const engine::Scene& scene, ActionID kind) {
    return First<BaseActionZone>(
        scene, [kind](const BaseActionZone& zone) { return zone.ActionID() == kind; });
}

// A started clinic, quiet: no autoplay, so nothing sounds unless a test makes it.
class ClinicSoundListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: without a loaded scene the calls below would dereference null.
        ASSERT_TRUE(run.Loaded());
        run.ChooseAvatar();
        run.RunFor(1.0);
        // Drops whatever startup, the avatar choice and the settling second played, so each test
        // begins with an empty recording.
        run.Recording().Clear();
    }

    // What one happening made the listener play, in order.
    std::vector<std::string> SoundsOf(const std::function<void()>& happening) {
        run.Recording().Clear();
        happening();
        // Sounds started during these 0.05 seconds count too, not just those started inside the
        // call itself.
        run.RunFor(0.05);
        return run.Recording().StartedNames();
    }

    // Declared before `run`, which takes a reference to it: the store is built first and destroyed
    // last.
    engine::MemorySettingsStore store;
    ShippedClinicRun run{store, false};
};

TEST_F(ClinicSoundListenerTest, EachGameEventPlaysItsSound) {
    engine::Scene& scene = run.Scene();
    struct Row {
        const char* event;
        std::function<void()> happen;
        std::vector<std::string> sounds;
    };
    // Fires the zone's completion event directly, without a player performing the service. `kind`
    // and `full` are captured by value because the returned function outlives this call, and the
    // zone is looked up only when the row runs. A failed ASSERT here leaves the inner function
    // only, not the test.
    const auto completes = [&](ActionID kind, bool full) {
        return [&scene, kind, full] {
            BaseActionZone* zone = ZoneOfKind(scene, kind);
            ASSERT_NE(zone, nullptr) << ActionIDName(kind);
            zone->OnActionComplete.Invoke(*zone, full);
        };
    };
    auto* wallet = Game::UI::GlobalCanvasController::PlayerMoneyController();
    ASSERT_NE(wallet, nullptr);
    // An empty list demands silence. Rows run in order on one scene, so the 5 added to the wallet
    // is there for the last row to spend. Adding 5 in one call gives one tick, not five.
    const std::vector<Row> table{
        {"reception done: pet taken", completes(ActionID::Reception, true), {"pet_taken"}},
        {"wash done", completes(ActionID::Wash, true), {"wash_done"}},
        {"healing done", completes(ActionID::Healing, true), {"heal_done"}},
        {"pet laid in a bed or pen", completes(ActionID::Sleep, true), {"pet_put_down"}},
        {"supply taken from a shelf", completes(ActionID::GetWash, true), {"supply_taken"}},
        {"interrupted wash", completes(ActionID::Wash, false), {}},
        {"cash desk served", completes(ActionID::Money, true), {}},
        {"area bought", [&] { First<BuyArea>(scene)->OnBuy.Invoke(); }, {"area_bought"}},
        {"assistant hired", [&] { First<BuyButton>(scene)->OnBuy.Invoke(1); }, {"assistant_hired"}},
        {"tutorial step done",
         [&] { First<TutorialController>(scene)->OnStepComplete.Invoke("step", 1); },
         {"tutorial_step"}},
        {"settings button pressed",
         [&] { First<Game::UI::SettingWindow>(scene)->openButton->OnClick.Invoke(); },
         {"button"}},
        {"notes come into the wallet", [&] { wallet->AddMoney(5); }, {"coin_tick"}},
        {"money spent on no area", [&] { wallet->RemoveMoney(5); }, {}},
    };
    for (const Row& row : table) {
        EXPECT_EQ(SoundsOf(row.happen), row.sounds) << row.event;
    }
}

TEST_F(ClinicSoundListenerTest, TheWalletCountsUpInRisingTicks) {
    auto* wallet = Game::UI::GlobalCanvasController::PlayerMoneyController();
    ASSERT_NE(wallet, nullptr);
    // Three separate calls with no frame run between them, so each tick must be recorded during
    // its own call and the pitch has to rise without any time passing.
    wallet->AddMoney(1);
    wallet->AddMoney(1);
    wallet->AddMoney(1);
    const auto& started = run.Recording().StartedSounds();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_LT(started[0].params.pitch, started[1].params.pitch);
    EXPECT_LT(started[1].params.pitch, started[2].params.pitch);
    // One second without income is long enough for the count to reset; the fourth tick must then
    // be within 0.03 of the first one's pitch.
    run.RunFor(1.0);
    wallet->AddMoney(1);
    EXPECT_NEAR(run.Recording().StartedSounds().back().params.pitch, started[0].params.pitch, 0.03f)
        << "after a pause the count starts low again";
}

TEST_F(ClinicSoundListenerTest, PauseSilencesAndResumeBringsTheSoundBack) {
    engine::AudioSystem& audio = run.Audio();
    EXPECT_TRUE(audio.IsMusicPlaying());
    run.Scene().SendApplicationPause(true);
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_TRUE(run.Recording().IsPaused());
    EXPECT_EQ(SoundsOf([&] { First<BuyButton>(run.Scene())->OnBuy.Invoke(1); }),
              std::vector<std::string>{})
        << "a paused game opens no voice";
    // Read after SoundsOf, which clears the recording and runs the clock itself, so the comparison
    // spans just the paused half second that follows.
    const std::size_t frames = run.Recording().Frames();
    run.RunFor(0.5);
    EXPECT_EQ(run.Recording().Frames(), frames) << "nothing is mixed while paused";
    run.Scene().SendApplicationPause(false);
    EXPECT_FALSE(audio.IsPaused());
    run.RunFor(0.5);
    // The same half second now has to add frames, which shows that the standstill above came from
    // the pause.
    EXPECT_GT(run.Recording().Frames(), frames);
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(ClinicSoundListenerTest, EveryZoneKindHasASoundButMoney) {
    // The kinds are listed by hand, so a new ActionID is checked only once it is added here.
    for (const ActionID kind :
         {ActionID::Reception, ActionID::Wash, ActionID::Healing, ActionID::Sleep,
          ActionID::GetHeal, ActionID::GetWash, ActionID::GetEat}) {
        const std::string_view sound = ClinicSoundListener::SoundOfAction(kind);
        EXPECT_FALSE(sound.empty()) << ActionIDName(kind);
        // A name alone is not enough: the sound bank must hold an entry for it.
        EXPECT_NE(run.Audio().Bank().Find(sound), nullptr) << sound;
    }
    EXPECT_TRUE(ClinicSoundListener::SoundOfAction(ActionID::Money).empty());
}

// A minute of the clinic played by the scripted player: the loop's sounds all come, from
// the real events, and the game plays the same with sound off as with it on.
TEST(ClinicSoundAutoplay, AMinuteOfPlayHearsTheWholeLoop) {
    engine::MemorySettingsStore store;
    ShippedClinicRun run(store, true);
    ASSERT_TRUE(run.Loaded());
    run.ChooseAvatar();
    run.RunFor(60.0);
    std::map<std::string, int> heard;
    for (const std::string& name : run.Recording().StartedNames()) {
        ++heard[name];
    }
    for (const std::string_view name :
         {Names::kAvatarChosen, Names::kButton, Names::kPetTaken, Names::kPetPutDown,
          Names::kNoteLanded, Names::kCoinTick, Names::kTutorialStep, Names::kAreaFill,
          Names::kAreaBought, Names::kSupplyTaken, Names::kStationRefilled}) {
        // Indexing the map inserts 0 for a name that was never heard, so a missing sound fails the
        // comparison.
        EXPECT_GT(heard[std::string(name)], 0) << name;
    }
    // Either care will do; the test does not fix which one the scripted player finishes within the
    // minute.
    EXPECT_GT(heard["wash_done"] + heard["heal_done"], 0);
    EXPECT_LE(run.Audio().ActiveVoices(), engine::AudioSystem::kMaxVoices);
}

TEST(ClinicSoundAutoplay, SoundNeverChangesTheGame) {
    // Each call has its own store and run, both gone when it returns, so no save passes from one
    // play to the other. The setting is written before the run is built, so it is in the store
    // when the scene loads.
    const auto play = [](bool sound) {
        engine::MemorySettingsStore store;
        store.SetInt("SoundEnable", sound ? 1 : 0);
        ShippedClinicRun run(store, true);
        run.ChooseAvatar();
        run.RunFor(30.0);
        // Equal money shows the same earnings and spending. The next random number shows more: one
        // extra draw from the scene's generator on account of sound would shift the sequence, even
        // with the money unchanged.
        return std::pair{
            Game::UI::GlobalCanvasController::PlayerMoneyController()->PlayerMoneyCount(),
            run.Scene().GetRandom().NextUInt()};
    };
    EXPECT_EQ(play(true), play(false));
}

}  // namespace
}  // namespace sound_test
