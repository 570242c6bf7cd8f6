#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/services/HapticsPlugin.h"
#include "engine/services/RecordingHapticsBackend.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/actors/people/BasePeople.h"
#include "game/actors/people/InventoryController.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/economy/PlayerMoneyVisual.h"
#include "game/clinic/player/PlayerController.h"
#include "game/services/haptics/TapticController.h"

namespace economy_test {

using Game::Metagame::PlayerMoneyController;
using Game::Metagame::PlayerMoneyVisual;

// A person who is not the player (a visitor or an assistant would be one).
class Bystander final : public engine::Cloneable<Bystander, BasePeople> {
protected:
    void OnSetInventory(BaseAnimal& /*animal*/) override {}
    void OnGetInventory(BaseAnimal* /*animal*/) override {}
};

// One launch of the game on a given store: a scene with its loop, the haptics recorder
// and controller, and builders for the wallet and purchase areas. Two worlds made one after
// the other on the same store are a relaunch.
class EconomyWorld {
public:
    explicit EconomyWorld(engine::SettingsStore& store)
        : scene(engine::SceneSettings{.store = &store}) {
        scene.CreateObject("taptic").AddComponent<Game::TapticControl::TapticController>();
        Frames(2);  // the haptics controller registers and reads its switch
    }
    ~EconomyWorld() { Game::Metagame::CanvasWallet::Publish(nullptr); }
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    engine::RecordingHapticsBackend& haptics =
        scene.GetModule<engine::HapticsPlugin>().SetBackend<engine::RecordingHapticsBackend>(
            scene.GetTime());
    // Template objects are only copied from, never run.
    engine::Scene templates{engine::SceneSettings{.dormant = true}};

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }
    double Now() const { return scene.GetTime().time; }

    // The wallet on a canvas object with its text, not yet initialised.
    PlayerMoneyController& MakeWallet(int startMoneyCount) {
        engine::GameObject& canvas = scene.CreateObject("Wallet");
        PlayerMoneyController& wallet = canvas.AddComponent<PlayerMoneyController>();
        wallet.startMoneyCount = startMoneyCount;
        wallet.textMoneyCounter.moneyCountText =
            &scene.CreateObject("MoneyText", &canvas.GetTransform()).AddComponent<engine::UiText>();
        return wallet;
    }
    // The wallet initialised and published class-wide, as the canvas root does.
    PlayerMoneyController& PublishedWallet(int startMoneyCount) {
        PlayerMoneyController& wallet = MakeWallet(startMoneyCount);
        wallet.Init();
        Game::Metagame::CanvasWallet::Publish(&wallet);
        return wallet;
    }
    static const std::string& Text(const PlayerMoneyController& wallet) {
        return wallet.textMoneyCounter.moneyCountText->text;
    }

    // The money icon template.
    PlayerMoneyVisual& IconTemplate() {
        if (_icon == nullptr) {
            _icon = &templates.CreateObject("MoneyIcon").AddComponent<PlayerMoneyVisual>();
        }
        return *_icon;
    }

    // A purchase area with its price label and fill bar, not yet initialised.
    BuyArea& MakeArea(int cost, const std::string& costID, const char* name = "BuyArea") {
        engine::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition({3.0f, 0.5f, -2.0f});
        BuyArea& area = object.AddComponent<BuyArea>();
        area.cost = cost;
        area.costID = costID;
        area.tbRemainingCost.moneyCountText =
            &scene.CreateObject("Price", &object.GetTransform()).AddComponent<engine::UiText>();
        area.baseFill = &scene.CreateObject("Fill", &object.GetTransform()).GetTransform();
        return area;
    }
    static const std::string& Label(const BuyArea& area) {
        return area.tbRemainingCost.moneyCountText->text;
    }
    static float Fill(const BuyArea& area) { return area.baseFill->GetLocalScale().x; }

    // The player as a purchase area sees it: the character's component, without the rest
    // of the character (an area only needs to know who is paying).
    PlayerController& MakePlayer() {
        return scene.CreateObject("Player").AddComponent<PlayerController>();
    }
    Bystander& MakeBystander() { return scene.CreateObject("Visitor").AddComponent<Bystander>(); }

    std::vector<engine::HapticKind> Vibrations() const { return haptics.Kinds(); }

private:
    PlayerMoneyVisual* _icon = nullptr;
};

// A store that outlives the launches made on it.
class EconomyTest : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    std::unique_ptr<EconomyWorld> world = std::make_unique<EconomyWorld>(store);

    // Closes the game and starts it again on the same store.
    EconomyWorld& Relaunch() {
        world.reset();
        world = std::make_unique<EconomyWorld>(store);
        return *world;
    }
};

}  // namespace economy_test
