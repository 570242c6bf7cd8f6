/*
 * Covers the registry that links the handlers of one scene: how it is obtained, how a clear of
 * everything spreads, and what happens as handlers or the scene go away. A handler joins the
 * update list of its value type and the common clear list when built, and leaves both when
 * destroyed. Object lifetimes therefore drive these tests, and the order in which handlers are
 * created and dropped is part of what they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/base/gamedata/BoolPlayerPrefsHandler.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StringPlayerPrefsHandler.h"
#include "tests/game/base/gamedata/PlayerPrefsFixture.h"

namespace Korvan::GameData::PPSave::testing {
namespace {

TEST_F(PlayerPrefsTest, TheSceneHandsOutOneRegistryOnItsStoreAndLog) {
    // Compares addresses: a second request must give the same registry, or handlers built in
    // different places would not hear of each other.
    EXPECT_EQ(&_scene->GetModule<PlayerPrefsRegistry>(), &_registry);
    EXPECT_EQ(&_registry.GetStore(), &_store);
    EXPECT_EQ(&_registry.GetLog(), &_log);
    EXPECT_TRUE(_registry.CanSaveData);
}

TEST_F(PlayerPrefsTest, ClearAllClearsEveryLiveHandlerOfEveryType) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 0);
    BoolPlayerPrefsHandler taptic(_registry, "TaptickEnable", true);
    StringPlayerPrefsHandler regData(_registry, "RegData", "");
    money.Value(50);
    taptic.Value(false);
    regData.Value("today");
    { IntPlayerPrefsHandler gone(_registry, "Gone", 0); }
    _store.SetInt("Gone", 3);

    // The clear list is not split by value type as the update lists are, so one call reaches the
    // int, bool and string handlers alike.
    _registry.OnClearAll.Invoke();

    EXPECT_EQ(money.Value(), 0);
    EXPECT_TRUE(taptic.Value());
    EXPECT_EQ(regData.Value(), "");
    for (const char* key : {"MoneyCount", "TaptickEnable", "RegData"}) {
        EXPECT_FALSE(_store.HasKey(key)) << key;
    }
    EXPECT_TRUE(_store.HasKey("Gone"));  // its handler left the list when destroyed
}

TEST_F(PlayerPrefsTest, ADestroyedHandlerLeavesItsLists) {
    IntPlayerPrefsHandler kept(_registry, "PaymentBotLevel", -1);
    // Taken as a baseline, since the handler above is already in both lists; the checks then hold
    // for whatever number was there before.
    const std::size_t updateListeners = _registry.OnCheckUpdateValue<int>().Count();
    const std::size_t clearListeners = _registry.OnClearAll.Count();
    {
        IntPlayerPrefsHandler temporary(_registry, "PaymentBotLevel", -1);
        EXPECT_EQ(_registry.OnCheckUpdateValue<int>().Count(), updateListeners + 1);
        EXPECT_EQ(_registry.OnClearAll.Count(), clearListeners + 1);
    }
    EXPECT_EQ(_registry.OnCheckUpdateValue<int>().Count(), updateListeners);
    EXPECT_EQ(_registry.OnClearAll.Count(), clearListeners);

    // A set goes through the update list again, now that the temporary handler of the same key is
    // gone.
    kept.Value(2);
    EXPECT_EQ(kept.Value(), 2);
}

TEST_F(PlayerPrefsTest, AHandlerDestroyedDuringClearAllIsNotReached) {
    // Creation order matters: the handler on "A" has to be cleared first, or "B" would be cleared
    // before the callback could destroy it.
    auto first = std::make_unique<IntPlayerPrefsHandler>(_registry, "A", 0);
    auto second = std::make_unique<IntPlayerPrefsHandler>(_registry, "B", 0);
    first->Value(1);
    second->Value(1);
    // Clearing the first handler destroys the second, which the raise has already listed.
    first->OnClear.Subscribe([&] { second.reset(); });

    _registry.OnClearAll.Invoke();

    EXPECT_EQ(first->Value(), 0);
    EXPECT_EQ(second, nullptr);
    // The stored 1 survives because the second handler's clear never ran; a removed key would give
    // the fallback 0.
    EXPECT_EQ(_store.GetInt("B", 0), 1);
}

TEST_F(PlayerPrefsTest, HandlersOutliveTheirRegistrySafely) {
    IntPlayerPrefsHandler money(_registry, "MoneyCount", 10);
    BoolPlayerPrefsHandler taptic(_registry, "TaptickEnable", true);
    ResetCounts();

    // From here on _registry refers to a destroyed object and must not be used; the store and log
    // belong to the fixture and can still be inspected.
    DestroyScene();
    money.Value(20);
    money.Save();
    // Takes memory from 20 back to the default 10, but the key stays, as there is no registry left
    // to reach the store through.
    money.Clear();
    taptic.Value(false);

    // Memory only: nothing reaches the store or the log once the game is gone.
    EXPECT_EQ(money.Value(), 10);
    EXPECT_FALSE(taptic.Value());
    EXPECT_EQ(_store.writes, 0);
    EXPECT_EQ(_store.deletes, 0);
    EXPECT_EQ(_store.GetInt("MoneyCount", 0), 10);
    EXPECT_TRUE(Lines().empty());
}

TEST(PlayerPrefsRegistryScenesTest, EachSceneKeepsItsHandlersApart) {
    engine::MemorySettingsStore storeA;
    engine::MemorySettingsStore storeB;
    // Each scene gets its own store and no log. The stores are declared first, so they outlive the
    // scenes that point to them.
    engine::Scene sceneA({nullptr, &storeA, 1});
    engine::Scene sceneB({nullptr, &storeB, 1});
    IntPlayerPrefsHandler levelA(sceneA.GetModule<PlayerPrefsRegistry>(), "PaymentBotLevel", -1);
    IntPlayerPrefsHandler levelB(sceneB.GetModule<PlayerPrefsRegistry>(), "PaymentBotLevel", -1);

    // Same key and same type, but the update stays within scene A's registry, so B keeps -1 both
    // in memory and in its store.
    levelA.Value(1);

    EXPECT_EQ(levelB.Value(), -1);
    EXPECT_EQ(storeA.GetInt("PaymentBotLevel", 0), 1);
    EXPECT_EQ(storeB.GetInt("PaymentBotLevel", 0), -1);
}

}  // namespace
}  // namespace Korvan::GameData::PPSave::testing
