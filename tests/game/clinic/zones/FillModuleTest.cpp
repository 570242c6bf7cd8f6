/*
 * Tests a stock counter that keeps a number from 0 to 10 in a settings store and shows it on a
 * panel that pulses when the stock is spent or filled. The tests build stations in a scene, spend
 * or refill them, let game time pass and compare the stored number, the label, the empty marker
 * and the panel's scale or position. The number, the colour and the marker change within the call,
 * while the label's count waits for the punch to end, so checks come both before and after time
 * passes. The relaunch tests begin a second run on the same save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "engine/ui/UiText.h"
#include "game/clinic/zones/FillModule.h"
#include "game/clinic/zones/FilledType.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/clinic/zones/ZoneFixture.h"

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kEmpty{0.9f, 0.2f, 0.1f, 1.0f};

// A station's stock panel: the module on the panel, its label and an empty marker.
struct Station {
    // The references point into the scene of the run that made the station and die with it. They
    // also keep a Station from being assigned over, so a test that relaunches needs new variables.
    FillModule& fill;
    engine::UiText& label;
    engine::GameObject& marker;

    engine::Transform& Panel() const { return fill.GetTransform(); }
};

// One run of the game on a store that outlives it, as the save on the device does.
class Launch {
public:
    explicit Launch(engine::SettingsStore& store) : scene(engine::SceneSettings{.store = &store}) {}

    // panelScale: the panel's rest scale; a world label's is 0.01 (canvas units to metres).
    Station MakeStation(const char* prefsID, int startFill = 10, float panelScale = 1.0f) {
        engine::GameObject& root = scene.CreateObject("Station");
        engine::GameObject& panel = scene.CreateObject("StockPanel", &root.GetTransform());
        panel.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        panel.GetTransform().SetLocalScale(glm::vec3(panelScale));
        auto& label =
            scene.CreateObject("Amount", &panel.GetTransform()).AddComponent<engine::UiText>();
        label.text = "scene text";
        // Hangs on the station's root and not on the panel, so neither the punch nor the hop moves
        // it.
        engine::GameObject& marker = scene.CreateObject("EmptyMarker", &root.GetTransform());

        FillModule& fill = panel.AddComponent<FillModule>();
        fill.filledType = FilledType::Wash;
        fill.amountText = &label;
        fill.maxFill = 10;
        fill.startFill = startFill;
        fill.prefsID = prefsID;
        fill.emptyColor = kEmpty;
        fill.emptyObject = &marker;
        // Comes last, when the fields are set: it takes the number from the store under prefsID,
        // or else startFill, and draws the label. Two stations made with the same prefsID would
        // share one number.
        fill.Init();
        return Station{fill, label, marker};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.RunFrame();
        }
    }
    void Seconds(double seconds) { loop.RunFor(seconds); }

    engine::Scene scene;
    engine::FrameLoop loop{scene, scene.GetTime()};
    // Added before a station can be made, so warnings logged during Init are caught too.
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
};

// The order of the members matters: the run uses the store, so the store is built first and
// destroyed last, and the station needs the run.
class FillModuleTest : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    std::unique_ptr<Launch> game = std::make_unique<Launch>(store);
    Station wash = game->MakeStation("WashStationFill", 7);

    void Seconds(double seconds) { game->Seconds(seconds); }
};

// The largest offset from `rest` the panel reaches, per axis, over `seconds`.
glm::vec3 LargestSwing(Launch& game, const engine::Transform& panel, glm::vec3 rest, bool scale,
                       double seconds) {
    // The sign is dropped, so a swing below the rest counts like one above it. Samples are taken
    // once a frame and can miss the exact peak, so the tests ask for a lower bound well under it,
    // such as 0.2 for a punch of 0.5.
    glm::vec3 largest(0.0f);
    const double end = game.scene.GetTime().time + seconds;
    while (game.scene.GetTime().time < end) {
        game.Frames(1);
        const glm::vec3 now = scale ? panel.GetLocalScale() : panel.GetLocalPosition();
        largest = glm::max(largest, glm::abs(now - rest));
    }
    return largest;
}

// A stored number wins over startFill. One above 10 from either source becomes 10, a stored one
// below 0 becomes 0, and the result is written back: with 12 in the store the label reads 10/10
// and the store ends at 10.
TEST(FillModuleInitTest, InitShowsTheStoredStockOrTheNewGamesStart) {
    struct Case {
        const char* name;
        std::optional<int> stored;  // in the store before the launch
        int startFill;
        const char* label;
        bool empty;
        bool full;
        int storedAfter;
    };
    const Case cases[] = {
        {"new game, full", std::nullopt, 10, "10/10", false, true, 10},
        {"new game, part", std::nullopt, 7, "7/10", false, false, 7},
        {"new game, empty", std::nullopt, 0, "0/10", true, false, 0},
        {"stored 3", 3, 10, "3/10", false, false, 3},
        {"stored 0", 0, 10, "0/10", true, false, 0},
        {"stored below zero: read as empty", -2, 10, "0/10", true, false, 0},
        {"stored above the max: held to it", 1'000'000, 10, "10/10", false, true, 10},
        {"stored above a lowered max: read as full", 12, 10, "10/10", false, true, 10},
        {"a start above the max: full", std::nullopt, 14, "10/10", false, true, 10},
        {"stored at the max", 10, 3, "10/10", false, true, 10},
        {"stored one below the max", 9, 10, "9/10", false, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemorySettingsStore store;
        // Without a number the key stays absent, which is what makes a new game. A stored 0 is a
        // number and must not be taken for a new game.
        if (c.stored) {
            store.SetInt("HealStationFill", *c.stored);
        }
        Launch game(store);
        Station station = game.MakeStation("HealStationFill", c.startFill);
        EXPECT_EQ(station.label.text, c.label);
        EXPECT_EQ(station.label.colour, c.empty ? kEmpty : kWhite);
        EXPECT_EQ(station.marker.ActiveSelf(), c.empty);
        EXPECT_EQ(station.fill.IsFull(), c.full);
        EXPECT_EQ(station.fill.CurrentFill(), c.storedAfter);
        // True when the number had to be corrected, which must be logged: 12 or -2 from the store,
        // or a start of 14.
        const bool outside = (c.stored && (*c.stored < 0 || *c.stored > 10)) || c.startFill > 10;
        EXPECT_EQ(game.log.Contains("outside 0..10", engine::LogLevel::Warning), outside);
        // The fallback of -100 matches no expected number, so a key that was never written shows
        // up.
        EXPECT_EQ(store.GetInt("HealStationFill", -100), c.storedAfter) << "written at once";
        EXPECT_EQ(station.fill.FilledType(), FilledType::Wash);
        game.Seconds(1.0);
        EXPECT_EQ(station.label.text, c.label) << "nothing pulses without a change";
        EXPECT_EQ(station.Panel().GetLocalScale(), glm::vec3(1.0f));
    }
}

// The punch takes 0.4 s, so the waits look just before its end, at 0.35 s, and just after it, at
// 0.45 s.
TEST_F(FillModuleTest, SpendingStoresAtOnceAndTheLabelFollowsAsThePunchEnds) {
    wash.fill.SpendFill();
    EXPECT_EQ(wash.fill.CurrentFill(), 6);
    EXPECT_EQ(store.GetInt("WashStationFill"), 6) << "stored at once";
    EXPECT_EQ(wash.label.text, "7/10");

    Seconds(0.35);
    EXPECT_EQ(wash.label.text, "7/10") << "still punching";
    Seconds(0.1);
    EXPECT_EQ(wash.label.text, "6/10");
    EXPECT_EQ(wash.label.colour, kWhite);
    EXPECT_FALSE(wash.marker.ActiveSelf());
}

// The rest position is read before the first spend. The second spend comes before that hop's 0.7 s
// are over, so the upper bound of 0.3 also shows that a hop begun during another does not add to
// it.
TEST_F(FillModuleTest, ThePulsePunchesTheScaleAndHopsThePanelBackToRest) {
    const glm::vec3 rest = wash.Panel().GetLocalPosition();
    wash.fill.SpendFill();
    const glm::vec3 scale =
        LargestSwing(*game, wash.Panel(), glm::vec3(1.0f), true, FillModule::kLabelDelay + 0.05);
    EXPECT_GT(scale.x, 0.2f) << "a punch of 0.5";
    EXPECT_LE(scale.x, 0.5f + 1e-4f);
    EXPECT_EQ(wash.Panel().GetLocalScale(), glm::vec3(1.0f)) << "over in 0.4 s, back to rest";

    wash.fill.SpendFill();
    const glm::vec3 hop = LargestSwing(*game, wash.Panel(), rest, false, 0.75);
    EXPECT_GT(hop.y, 0.1f) << "a hop of 0.3 upward";
    EXPECT_LE(hop.y, 0.3f + 1e-4f);
    EXPECT_FLOAT_EQ(hop.x + hop.z, 0.0f);
    EXPECT_EQ(wash.Panel().GetLocalPosition(), rest) << "over in 0.7 s, back to rest";
}

// The clinic's stock panels are world labels scaled to 0.01: the punch pops them by half of
// their own size, it does not add half a unit (which would draw the label fifty times over).
TEST_F(FillModuleTest, ThePunchIsAShareOfThePanelsOwnScale) {
    // The bounds are those of the full-size panel times 0.01: more than 0.2 becomes 0.002, and at
    // most 0.5 becomes 0.005.
    Station label = game->MakeStation("WorldLabel", 7, 0.01f);
    label.fill.SpendFill();
    const glm::vec3 swing =
        LargestSwing(*game, label.Panel(), glm::vec3(0.01f), true, FillModule::kLabelDelay + 0.05);
    EXPECT_GT(swing.x, 0.002f);
    EXPECT_LE(swing.x, 0.005f + 1e-6f) << "at most half the panel's own scale";
    EXPECT_EQ(label.Panel().GetLocalScale(), glm::vec3(0.01f)) << "back to rest";
}

// The first punch would end at 0.4 s, the second, begun at 0.2 s, ends at 0.6 s. At 0.45 s the
// label must therefore still be waiting, and at 0.65 s it goes from 7 to 5 in one step.
TEST_F(FillModuleTest, QuickChangesShowTheirSumOnceTheLastPunchEnds) {
    wash.fill.SpendFill();
    Seconds(0.2);
    wash.fill.SpendFill();
    Seconds(0.25);
    EXPECT_EQ(wash.label.text, "7/10") << "the second change began the punch anew";
    Seconds(0.2);
    EXPECT_EQ(wash.label.text, "5/10");
    EXPECT_EQ(wash.Panel().GetLocalScale(), glm::vec3(1.0f)) << "a restarted punch does not drift";
}

// Colour and marker follow the stock and not the text, so for the length of the punch a label in
// the empty colour still reads 1/10.
TEST_F(FillModuleTest, TheLastUnitTurnsTheLabelEmptyAtOnceAndItsCountAfterThePunch) {
    Station last = game->MakeStation("LastUnit", 1);
    ASSERT_EQ(last.label.text, "1/10");
    last.fill.SpendFill();
    EXPECT_EQ(last.fill.CurrentFill(), 0);
    EXPECT_EQ(last.label.colour, kEmpty);
    EXPECT_TRUE(last.marker.ActiveSelf());
    EXPECT_EQ(last.label.text, "1/10");
    Seconds(FillModule::kLabelDelay + 0.05);
    EXPECT_EQ(last.label.text, "0/10");
}

TEST_F(FillModuleTest, SpendingAnEmptyStockKeepsItAtZeroAndWarns) {
    Station empty = game->MakeStation("Empty", 0);
    empty.fill.SpendFill();
    EXPECT_EQ(empty.fill.CurrentFill(), 0);
    EXPECT_EQ(store.GetInt("Empty", -100), 0);
    EXPECT_TRUE(
        game->log.Contains("SpendFill on the empty stock \"Empty\"", engine::LogLevel::Warning));
    Seconds(0.1);
    EXPECT_EQ(empty.Panel().GetLocalScale(), glm::vec3(1.0f)) << "no pulse for no change";
    Seconds(0.4);
    EXPECT_EQ(empty.label.text, "0/10");
    EXPECT_EQ(empty.label.colour, kEmpty);
    EXPECT_TRUE(empty.marker.ActiveSelf());
}

// The full stock is in the table because Fill pulses even when the number does not change, unlike
// a spend on an empty stock.
TEST_F(FillModuleTest, FillTopsUpToTheMaximumFromAnyStock) {
    struct Case {
        const char* name;
        int startFill;
        const char* labelBefore;
    };
    const Case cases[] = {{"stock 3", 3, "3/10"}, {"empty", 0, "0/10"}, {"full", 10, "10/10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Station station = game->MakeStation(c.name, c.startFill);
        station.fill.Fill();
        EXPECT_EQ(station.fill.CurrentFill(), 10);
        EXPECT_TRUE(station.fill.IsFull());
        EXPECT_EQ(store.GetInt(c.name), 10) << "stored at once";
        EXPECT_EQ(station.label.colour, kWhite) << "white at once";
        EXPECT_FALSE(station.marker.ActiveSelf());
        EXPECT_EQ(station.label.text, c.labelBefore);
        Seconds(0.1);
        EXPECT_NE(station.Panel().GetLocalScale(), glm::vec3(1.0f)) << "a fill pulses too";
        Seconds(FillModule::kLabelDelay);
        EXPECT_EQ(station.label.text, "10/10");
    }
}

// Only the module is destroyed. The label can still be read, but wash.fill must not be used any
// more. The 6 was stored by the spend itself, so it does not depend on the pulse ending.
TEST_F(FillModuleTest, ARemovedStockStopsItsPulseAndKeepsWhatItStored) {
    wash.fill.SpendFill();
    game->Seconds(0.1);
    game->scene.Destroy(wash.fill);
    game->Seconds(1.0);
    EXPECT_EQ(wash.label.text, "7/10") << "nobody is left to write it";
    EXPECT_EQ(store.GetInt("WashStationFill"), 6);
}

TEST_F(FillModuleTest, ThePanelLiesFlatToTheMainCamera) {
    engine::Transform& panel = wash.Panel();
    panel.GetGameObject().GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    game->Frames(1);
    EXPECT_FLOAT_EQ(panel.GetEulerAngles().y, 45.0f) << "without a camera nothing turns";

    engine::GameObject& object = game->scene.CreateObject("Camera");
    object.GetTransform().SetPosition({0.0f, 8.0f, -6.0f});
    object.GetTransform().SetEulerAngles({40.0f, 15.0f, 0.0f});
    object.AddComponent<engine::Camera>();
    game->Frames(1);
    EXPECT_TRUE(zone_test::FacesAlong(panel, object.GetTransform()));

    object.GetTransform().SetEulerAngles({25.0f, -120.0f, 5.0f});
    wash.fill.SpendFill();  // the hop moves the panel while it turns
    game->Frames(5);
    EXPECT_TRUE(zone_test::FacesAlong(panel, object.GetTransform()));
}

// Where the stocks are kept between runs: in memory (one store shared by both runs) or in
// the SQLite save on disk (closed with the first run and opened again for the second).
class FillModuleRelaunchTest : public ::testing::TestWithParam<bool> {
protected:
    bool OnDisk() const { return GetParam(); }

    std::unique_ptr<engine::SettingsStore> Open() {
        if (!OnDisk()) {
            return std::make_unique<engine::MemorySettingsStore>();
        }
        auto opened = engine::SqliteSettingsStore::Open(dir / "save.db");
        EXPECT_TRUE(opened.IsOk()) << opened.Error();
        return std::move(opened).Value();
    }
    // Ends the run and starts the next on the same save.
    void Relaunch() {
        // The run goes first because its scene uses the store. The store on disk is closed before
        // it is opened again, so the next run gets its numbers from the file; the one in memory
        // must be kept, as a new one would be empty. Stations made earlier are invalid after this.
        game.reset();
        if (OnDisk()) {
            store.reset();
            store = Open();
        }
        game = std::make_unique<Launch>(*store);
    }

    // The folder is declared before the store kept in it, and the store before the run, so they
    // are torn down the other way round: run, store, folder.
    engine::test::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store = Open();
    std::unique_ptr<Launch> game = std::make_unique<Launch>(*store);
};

// Four spends take wash from 10 to 6 and two take heal from 2 to 0. Heal is then made again with a
// start of 2, so 0/10 proves that the stored 0 was used.
TEST_P(FillModuleRelaunchTest, StocksSurviveARelaunchEachUnderItsOwnKey) {
    Station wash = game->MakeStation("WashStationFill");
    Station heal = game->MakeStation("HealStationFill", 2);
    for (int i = 0; i < 4; ++i) {
        wash.fill.SpendFill();
        game->Seconds(0.1);
    }
    heal.fill.SpendFill();
    heal.fill.SpendFill();
    game->Seconds(0.1);  // the run ends with the pulses still going

    Relaunch();
    Station washAgain = game->MakeStation("WashStationFill");
    Station healAgain = game->MakeStation("HealStationFill", 2);
    EXPECT_EQ(washAgain.label.text, "6/10");
    EXPECT_EQ(washAgain.fill.CurrentFill(), 6);
    EXPECT_EQ(washAgain.label.colour, kWhite);
    EXPECT_EQ(healAgain.label.text, "0/10") << "an empty stock stays empty, not its start";
    EXPECT_EQ(healAgain.label.colour, kEmpty);
    EXPECT_TRUE(healAgain.marker.ActiveSelf());

    // No frame runs between the fill and the relaunch, so 10/10 shows that the number was stored
    // within the call.
    healAgain.fill.Fill();
    Relaunch();
    EXPECT_EQ(game->MakeStation("HealStationFill", 2).label.text, "10/10");
    EXPECT_EQ(game->MakeStation("WashStationFill").label.text, "6/10");
}

INSTANTIATE_TEST_SUITE_P(Stores, FillModuleRelaunchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& store) {
                             return store.param ? std::string("Sqlite") : std::string("Memory");
                         });

}  // namespace
