/*
 * Checks the notes on the desk's table: how a stored count becomes stacks, how collecting empties
 * them into the wallet, and how the count survives closing the game. Two numbers matter
 * throughout. MoneyOnTable counts notes whose value has not reached the wallet, and it is what
 * gets stored; the total over the stacks counts notes still lying there. While a note is in the
 * air the first number is the larger one. A DeskLaunch stands for one run of the game, so two of
 * them in turn on the same store make a relaunch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/services/HapticKind.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/clinic/economy/CanvasWallet.h"
#include "tests/game/clinic/cashdesk/CashDeskFixture.h"

namespace cashdesk_test {
namespace {

using engine::HapticKind;
using ::testing::ElementsAre;

constexpr float kTableEps = 1e-4f;
constexpr double kTableFrame = 1.0 / 60.0;

// The stack a note hangs under right now, by its place in the desk's list; -1 for none.
int StackOf(const MoneyZone& desk, const Money3DVisual& note) {
    const engine::Transform* parent = note.GetTransform().GetParent();
    const auto& stacks = desk.MoneyStacks();
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        if (&stacks[i]->GetTransform() == parent) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(MoneyZoneTable, AFirstLaunchDealsTheStartNotesToTheStacksInTurnEachInItsSlot) {
    engine::MemorySettingsStore store;
    DeskLaunch launch(store, {.stacks = 4, .startMoney = 10});
    MoneyZone& desk = launch.Desk();

    // Ten notes dealt in turn over four stacks go round twice and leave two over, hence 3, 3, 2,
    // 2.
    EXPECT_THAT(DeskKit::Counts(desk), ElementsAre(3, 3, 2, 2));
    EXPECT_EQ(desk.MoneyOnTable(), 10);
    EXPECT_EQ(DeskKit::Stored(store, "MoneyOnTable"), 10);
    EXPECT_FALSE(desk.IsEmpty());

    // The stacks stand in a row on the table; each note sits in its own slot already.
    const auto& stacks = desk.MoneyStacks();
    for (std::size_t s = 0; s < stacks.size(); ++s) {
        SCOPED_TRACE(s);
        const glm::vec3 at = stacks[s]->GetTransform().GetPosition();
        // Four stacks 0.5 apart are centred on the table, so their offsets are -0.75, -0.25, 0.25
        // and 0.75.
        EXPECT_NEAR(at.x, DeskKit::kTable.x - 0.75f + 0.5f * static_cast<float>(s), kTableEps);
        EXPECT_NEAR(at.y, DeskKit::kTable.y, kTableEps);
        EXPECT_EQ(stacks[s]->GetTransform().GetParent(),
                  &launch.scene.Find("Table")->GetTransform());
        const std::vector<Money3DVisual*> notes = stacks[s]->Moneys();
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const glm::vec3 local = notes[n]->GetTransform().GetLocalPosition();
            EXPECT_NEAR(local.y, 0.1f * static_cast<float>(n), kTableEps);
            EXPECT_NEAR(local.x, 0.0f, kTableEps);
            EXPECT_NEAR(local.z, 0.0f, kTableEps);
        }
    }
    launch.Seconds(1.0);
    // The first stack holds three notes, so its top one lies at 2 * 0.1 = 0.2, and after a second
    // it is still there.
    EXPECT_NEAR(stacks[0]->Moneys().back()->GetTransform().GetLocalPosition().y, 0.2f, kTableEps)
        << "restored notes do not hop";
}

TEST(MoneyZoneTable, CollectingTakesOneNoteEveryFifthOfASecondIntoTheWalletWithALightBuzz) {
    engine::MemorySettingsStore store;
    DeskLaunch launch(store, {.stacks = 4, .startMoney = 20}, 100);
    MoneyZone& desk = launch.Desk();
    Helper& collector = *launch.collector;
    // Drops whatever was recorded during the launch, so that the entries counted below match the
    // 20 notes one to one.
    launch.haptics.Clear();

    const double begin = launch.scene.GetTime().time;
    desk.BeginAction(collector);
    EXPECT_EQ(collector.GetAnimationController()->CurrentWork(), WorkId::Healing);
    EXPECT_EQ(DeskKit::Total(desk), 19) << "the first note leaves at once";
    EXPECT_EQ(desk.MoneyOnTable(), 20) << "its value is not in the wallet yet";
    EXPECT_EQ(launch.wallet->PlayerMoneyCount(), 100);

    // By 0.5 s notes have left at 0, 0.2 and 0.4 s, but just the first has arrived, so the wallet
    // gains a single 10.
    launch.Seconds(0.5);
    EXPECT_EQ(launch.wallet->PlayerMoneyCount(), 110) << "0.45 s after the first note left";
    EXPECT_EQ(desk.MoneyOnTable(), 19);
    EXPECT_EQ(DeskKit::Stored(store, "MoneyOnTable"), 19);

    // The last of 20 notes leaves at 19 * 0.2 = 3.8 s and pays at about 4.25 s, within the 4.7 s
    // run by now.
    launch.Seconds(4.2);
    EXPECT_TRUE(desk.IsEmpty());
    EXPECT_EQ(launch.wallet->PlayerMoneyCount(), 300);
    EXPECT_EQ(desk.MoneyOnTable(), 0);
    EXPECT_EQ(DeskKit::Stored(store, "MoneyOnTable"), 0);
    EXPECT_EQ(collector.GetAnimationController()->CurrentWork(), WorkId::Nothing)
        << "the pose ends once the table is found empty";

    const auto& buzzes = launch.haptics.Entries();
    ASSERT_EQ(buzzes.size(), 20u);
    EXPECT_NEAR(buzzes.front().time, begin, 1e-9);
    for (std::size_t i = 1; i < buzzes.size(); ++i) {
        EXPECT_EQ(buzzes[i].kind, HapticKind::Light);
        // A note can leave only on a frame, so the gap may be off by one frame.
        EXPECT_NEAR(buzzes[i].time - buzzes[i - 1].time, 0.2, kTableFrame + 1e-9);
    }
    desk.CompleteAction(true);
    EXPECT_EQ(launch.wallet->PlayerMoneyCount(), 300);
}

TEST(MoneyZoneTable, CollectingAlwaysTakesFromTheHighestStackTheFirstOfEqualOnes) {
    engine::MemorySettingsStore store;
    DeskLaunch launch(store, {.stacks = 3, .startMoney = 5});
    MoneyZone& desk = launch.Desk();
    ASSERT_THAT(DeskKit::Counts(desk), ElementsAre(2, 2, 1));

    std::vector<std::vector<int>> seen;
    desk.BeginAction(*launch.collector);
    seen.push_back(DeskKit::Counts(desk));
    for (int i = 0; i < 4; ++i) {
        const std::vector<int> before = DeskKit::Counts(desk);
        // Waits for the counts to change and not for a fixed time, so the test is about the order
        // of the stacks and not about the pace.
        while (DeskKit::Counts(desk) == before) {
            launch.Frames(1);
        }
        seen.push_back(DeskKit::Counts(desk));
    }
    // From 2, 2, 1 the tie goes to the first stack, giving 1, 2, 1. The second is then the
    // highest, and from 1, 1, 1 on the ties empty the stacks from left to right.
    EXPECT_THAT(seen, ElementsAre(ElementsAre(1, 2, 1), ElementsAre(1, 1, 1), ElementsAre(0, 1, 1),
                                  ElementsAre(0, 0, 1), ElementsAre(0, 0, 0)));
}

TEST(MoneyZoneTable, PaidNotesGoToTheStacksInTurnAndABeginningCollectionStartsAtTheFirst) {
    engine::MemorySettingsStore store;
    DeskLaunch launch(store, {.stacks = 4, .startMoney = 6});
    MoneyZone& desk = launch.Desk();
    DeskKit& kit = launch.kit;

    // Six restored notes took stacks 0, 1, 2, 3, 0, 1: the dealing goes on from there.
    std::vector<int> dealt;
    for (int i = 0; i < 3; ++i) {
        Money3DVisual& note = kit.MakeNote();
        desk.AddMoney(note);
        // The stack is read before more time runs, since a collected note would no longer hang
        // under it.
        dealt.push_back(StackOf(desk, note));
    }
    EXPECT_THAT(dealt, ElementsAre(2, 3, 0));
    EXPECT_EQ(desk.MoneyOnTable(), 9);

    // Beginning to collect sets the dealing back to stack 0; without that the next note would go
    // to stack 1.
    desk.BeginAction(*launch.collector);
    dealt.clear();
    for (int i = 0; i < 5; ++i) {
        Money3DVisual& note = kit.MakeNote();
        desk.AddMoney(note);
        dealt.push_back(StackOf(desk, note));
        // Collecting goes on between the notes. The highest stack is being emptied meanwhile, yet
        // the dealing keeps its own turn.
        launch.Seconds(0.3);
    }
    EXPECT_THAT(dealt, ElementsAre(0, 1, 2, 3, 0));
    desk.CompleteAction(true);

    // Between two collections the dealing simply goes on.
    Money3DVisual& next = kit.MakeNote();
    desk.AddMoney(next);
    // The five notes above ended on stack 0, and completing the collection does not reset the
    // turn, so stack 1 follows.
    EXPECT_EQ(StackOf(desk, next), 1);
}

TEST(MoneyZoneTable, TheTableIsRestoredFromTheStoredCountWhateverItHolds) {
    struct Case {
        std::optional<int> stored;  // none: a first launch
        int restored;
        std::vector<int> counts;
    };
    // The start notes are dealt when the key is missing. A stored 0 is a real, empty table and
    // stays empty.
    const Case cases[] = {
        {std::nullopt, 8, {3, 3, 2}}, {7, 7, {3, 2, 2}}, {0, 0, {0, 0, 0}}, {1, 1, {1, 0, 0}},
        {-5, 0, {0, 0, 0}},  // not a count the game writes: nothing is made of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? *c.stored : -100);
        engine::MemorySettingsStore store;
        if (c.stored) {
            store.SetInt("MoneyOnTable", *c.stored);
        }
        DeskLaunch launch(store, {.stacks = 3, .startMoney = 8});
        EXPECT_EQ(launch.Desk().MoneyOnTable(), c.restored);
        EXPECT_EQ(DeskKit::Counts(launch.Desk()), c.counts);
        // The stored value is brought into line as well: -5 becomes 0 in the store, and a first
        // launch writes its 8.
        EXPECT_EQ(DeskKit::Stored(store, "MoneyOnTable"), c.restored);
        EXPECT_EQ(launch.Desk().IsEmpty(), c.restored == 0);
    }
}

// A stored table far beyond what stacks can show (an edited save, a flipped bit) lays out
// kMaxNotesLaidOut notes and keeps the rest counted: the launch stays quick, and each note
// collected brings out the next, so every counted note still reaches the wallet.
TEST(MoneyZoneTable, AHugeStoredTableLaysOutWhatTheStacksShowAndKeepsTheRestCounted) {
    engine::MemorySettingsStore store;
    const int stored = std::numeric_limits<int>::max();
    store.SetInt("MoneyOnTable", stored);
    DeskLaunch launch(store, {.stacks = 4, .startMoney = 8}, 0);
    MoneyZone& desk = launch.Desk();
    EXPECT_EQ(DeskKit::Total(desk), MoneyZone::kMaxNotesLaidOut);
    EXPECT_EQ(desk.MoneyOnTable(), stored);
    EXPECT_EQ(DeskKit::Stored(store, "MoneyOnTable"), stored) << "restoring changes no count";

    desk.BeginAction(*launch.collector);
    launch.Seconds(2.1);  // ten notes leave, 0.2 s apart
    desk.CompleteAction(true);
    // Lets the notes still rising when the collection stopped reach the wallet.
    launch.Seconds(1.0);
    EXPECT_EQ(DeskKit::Total(desk), MoneyZone::kMaxNotesLaidOut) << "the next ones came out";
    // One note leaves at once and ten more follow by 2.0 s, so eleven notes of 10 are paid.
    EXPECT_EQ(launch.wallet->PlayerMoneyCount(), 11 * 10);
    EXPECT_EQ(desk.MoneyOnTable(), stored - 11);
}

// Closing the game while notes are in the air loses none and pays none twice: those
// not yet in the wallet are laid out again.
TEST(MoneyZoneTable, ARelaunchRestoresExactlyTheNotesWhoseValueHadNotReachedTheWallet) {
    engine::MemorySettingsStore store;
    int inAir = 0;
    {
        // The launch lives in its own block, so it is destroyed with notes still in the air before
        // the second one reads the store.
        DeskLaunch first(store, {.stacks = 4, .startMoney = 20});
        MoneyZone& desk = first.Desk();
        for (int i = 0; i < 3; ++i) {
            desk.AddMoney(first.kit.MakeNote());
        }
        // Lets the half-second hops of the three added notes end before the collecting starts.
        first.Seconds(0.6);
        desk.BeginAction(*first.collector);
        first.Seconds(0.9);
        // A note in the air has left its stack but still counts as on the table, so the difference
        // is the number on the way.
        inAir = desk.MoneyOnTable() - DeskKit::Total(desk);
        ASSERT_GT(inAir, 0) << "the game should close with notes on their way to the wallet";
        // Paid and counted notes must add up to 20 + 3 = 23 at any moment. After 0.9 s five have
        // left and three have arrived, which leaves 20 counted.
        EXPECT_EQ(first.wallet->PlayerMoneyCount() / 10 + desk.MoneyOnTable(), 23);
        EXPECT_EQ(first.wallet->PlayerMoneyCount(), 30);
    }
    DeskLaunch second(store, {.stacks = 4, .startMoney = 20});
    MoneyZone& desk = second.Desk();
    EXPECT_EQ(second.wallet->PlayerMoneyCount(), 30);
    EXPECT_EQ(desk.MoneyOnTable(), 20);
    EXPECT_EQ(DeskKit::Total(desk), 20) << "the stored count, not the start money";

    desk.BeginAction(*second.collector);
    second.Seconds(4.7);
    EXPECT_TRUE(desk.IsEmpty());
    EXPECT_EQ(second.wallet->PlayerMoneyCount(), 230) << "23 notes of 10, each paid once";
    EXPECT_EQ(desk.MoneyOnTable(), 0);
}

TEST(MoneyZoneTable, ANoteWithNoWalletToPayIntoStaysCountedOnTheTable) {
    engine::MemorySettingsStore store;
    {
        DeskLaunch first(store, {.stacks = 2, .startMoney = 4});
        auto& log = first.scene.GetLog().AddSink<engine::MemoryLogSink>();
        // Takes the wallet away after the launch is set up, so the notes leave their stacks as
        // usual and find nobody to pay as their rise ends.
        Game::Metagame::CanvasWallet::Publish(nullptr);
        first.Desk().BeginAction(*first.collector);
        first.Seconds(0.3);
        first.Desk().CompleteAction(true);
        first.Seconds(1.0);
        // Notes left at 0 and 0.2 s, so two of four still lie there. The other two were never
        // paid, so the count stays at 4 and the next launch lays out all four.
        EXPECT_EQ(DeskKit::Total(first.Desk()), 2);
        EXPECT_EQ(first.Desk().MoneyOnTable(), 4);
        EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(), [](const auto& entry) {
            return entry.text.find("no wallet") != std::string::npos;
        }));
    }
    DeskLaunch second(store, {.stacks = 2, .startMoney = 4});
    EXPECT_EQ(DeskKit::Total(second.Desk()), 4);
}

TEST(MoneyZoneTable, TheTableSurvivesARelaunchOnTheSaveOnDisk) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("pawclinic-cashdesk-" + std::to_string(::getpid()));
    // The process id keeps parallel runs in separate folders; clearing the folder first removes
    // what an earlier run with the same id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "save.db";
    {
        auto opened = engine::SqliteSettingsStore::Open(file);
        ASSERT_TRUE(opened.IsOk()) << opened.Error();
        // The store is declared before the launch that refers to it, so it is destroyed after the
        // launch. Both are gone at the end of the block, before the file is opened again.
        auto store = std::move(opened).Value();
        DeskLaunch first(*store, {.stacks = 3, .startMoney = 5});
        first.Desk().AddMoney(first.kit.MakeNote());
        first.Desk().AddMoney(first.kit.MakeNote());
        first.Desk().BeginAction(*first.collector);
        first.Seconds(0.5);  // one note in the wallet, two on their way as the game closes
        first.Desk().CompleteAction(true);
        EXPECT_EQ(first.wallet->PlayerMoneyCount(), 10);
        EXPECT_EQ(first.Desk().MoneyOnTable(), 6);
        // Of 5 + 2 = 7 notes, three have left at 0, 0.2 and 0.4 s, so four remain on the stacks
        // while six are still counted.
        EXPECT_EQ(DeskKit::Total(first.Desk()), 4);
    }
    {
        auto opened = engine::SqliteSettingsStore::Open(file);
        ASSERT_TRUE(opened.IsOk()) << opened.Error();
        auto store = std::move(opened).Value();
        DeskLaunch second(*store, {.stacks = 3, .startMoney = 5});
        EXPECT_EQ(second.wallet->PlayerMoneyCount(), 10);
        EXPECT_EQ(second.Desk().MoneyOnTable(), 6);
        EXPECT_THAT(DeskKit::Counts(second.Desk()), ElementsAre(2, 2, 2));
        second.Desk().BeginAction(*second.collector);
        second.Seconds(2.0);
        // The six restored notes leave by 1.0 s and add 60 to the 10 already saved.
        EXPECT_EQ(second.wallet->PlayerMoneyCount(), 70) << "seven notes, each paid once";
    }
    // Runs after both blocks have closed their stores, so the database is no longer open when its
    // folder goes.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cashdesk_test
