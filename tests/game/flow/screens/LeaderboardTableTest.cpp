/*
 * Checks where the player's stored score ranks among fixed rival scores and which ranks the few
 * rows show. The table picks the score up as frames run, so tests store it, step a frame and
 * compare the texts. A player ranked below the last row takes that row, with the true rank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/flow/screens/LeaderboardTable.h"
#include "tests/support/SceneFixture.h"

namespace {

using Game::UI::LeaderboardTable;

// A board of three rows over four other clinics, scored by the stored served count.
class LeaderboardTableTest : public testing_support::SceneFixture {
protected:
    LeaderboardTable& table = Object("Leaderboard").AddComponent<LeaderboardTable>();

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            table.rowNames.push_back(&Object("Name").AddComponent<engine::UiText>());
            table.rowScores.push_back(&Object("Score").AddComponent<engine::UiText>());
            table.rowPlates.push_back(&Object("Plate").AddComponent<engine::UiImage>());
        }
        table.clinicNames = {"Happy Tails", "Paw & Claw", "Whisker Care", "Tiny Paws"};
        table.clinicScores = {900, 300, 120, 40};
        table.scoreKey = "PlayerServicedCount";
    }
    void Served(int count) { scene.GetStore().SetInt("PlayerServicedCount", count); }

    // Flattens each row to a string such as "3. Your clinic 200 *". The star stands for a plate in
    // the player's colour, so wrong colouring fails together with wrong text.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < table.rowNames.size(); ++i) {
            const bool player = table.rowPlates[i]->colour == table.playerColour;
            rows.push_back(table.rowNames[i]->text + " " + table.rowScores[i]->text +
                           (player ? " *" : ""));
        }
        return rows;
    }
};

TEST_F(LeaderboardTableTest, ThePlayersRealScoreIsRankedAmongTheOthers) {
    struct Case {
        const char* name;
        int served;  // -1: nothing stored yet
        std::vector<std::string> rows;
    };
    // With 0 the player is fifth, behind 900, 300, 120 and 40; row three then reads 5 and the
    // clinic with 120 is not shown.
    const Case cases[] = {
        {"a new clinic: last, in the last row",
         -1,
         {"1. Happy Tails 900", "2. Paw & Claw 300", "5. Your clinic 0 *"}},
        {"between two clinics",
         200,
         {"1. Happy Tails 900", "2. Paw & Claw 300", "3. Your clinic 200 *"}},
        {"level with one: the player first",
         300,
         {"1. Happy Tails 900", "2. Your clinic 300 *", "3. Paw & Claw 300"}},
        {"the best", 1000, {"1. Your clinic 1000 *", "2. Happy Tails 900", "3. Paw & Claw 300"}},
    };
    // The cases share one table and store, so the case with nothing stored has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.served >= 0) {
            Served(c.served);
        }
        Frames(1);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(LeaderboardTableTest, TheRowsFollowTheScoreAsPetsAreServed) {
    Served(100);
    Frames(1);
    EXPECT_EQ(Rows()[2], "4. Your clinic 100 *");
    // 150 passes the rival at 120, so the rank rises from 4 to 3 while the player stays in the
    // last row.
    Served(150);
    Frames(1);
    EXPECT_EQ(Rows()[2], "3. Your clinic 150 *");
}

TEST(LeaderboardRanking, RanksBestFirstWithThePlayerAheadOnATie) {
    // Ranked needs no scene. B and Me both have 3, and the player goes ahead.
    const auto ranked = LeaderboardTable::Ranked({{"A", 5}, {"B", 3}}, {"Me", 3});
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_EQ(ranked[0].name, "A");
    EXPECT_EQ(ranked[1].name, "Me");
    EXPECT_TRUE(ranked[1].player);
    EXPECT_EQ(ranked[2].name, "B");
    EXPECT_EQ(LeaderboardTable::RowName(3, "Me"), "3. Me");
}

}  // namespace
