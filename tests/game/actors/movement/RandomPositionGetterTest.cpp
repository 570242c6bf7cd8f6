/*
 * Pins down how a getter lays out candidate points, picks among them, remembers recent picks and
 * chooses a point to look at. Init turns the settings into a fixed candidate list and empties the
 * memory; a pick runs Init itself if nobody has, then draws a candidate that is not remembered and
 * adds its look point. Most tests use distinct points on a circle, so that a returned position can
 * be traced back to its index. The fixture's scene owns the transforms that getters point to, and
 * its generator is passed to each call, so the order of calls decides the draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "game/actors/movement/RandomPositionGetter.h"
#include "tests/game/actors/movement/VecPrinter.h"
#include "tests/support/SceneFixture.h"

namespace {

// Meant for coordinates that went through arithmetic such as the circle's sine and cosine.
// Positions that are merely handed back are compared exactly instead.
constexpr float kTolerance = 1e-5f;

void ExpectNearPoint(glm::vec3 actual, glm::vec3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The candidate a pick landed on, found by its position among distinct candidates.
int CandidateAt(const std::vector<glm::vec3>& candidates, glm::vec3 point) {
    // Exact equality works because a pick returns the very floats stored in the candidate list.
    // With coinciding points this would find only the first, so tests that have them read Index
    // from the memory instead.
    const auto it = std::ranges::find(candidates, point);
    return it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
}

class RandomPositionGetterTest : public testing_support::SceneFixture {
protected:
    // The scene owns the object, so the returned reference can be stored as a raw pointer in a
    // getter for the rest of the test.
    engine::Transform& At(glm::vec3 position, const char* name = "point") {
        engine::Transform& transform = Object(name).GetTransform();
        transform.SetPosition(position);
        return transform;
    }
    engine::Random& Rng() { return scene.GetRandom(); }

    // A circle of distinct candidates around the origin.
    RandomPositionGetter Circle(int points, int remembers) {
        // The getter comes back without Init having run, so a test can still change its settings
        // or its centre first. The radius stays at its default of 1, which puts candidate 0 at the
        // centre plus 1 on X.
        RandomPositionGetter getter;
        getter.centerTransform = &At({0.0f, 0.0f, 0.0f}, "centre");
        getter.positionType = PositionType::FromRadius;
        getter.amountToSpawn = points;
        getter.remembersPositions = remembers;
        return getter;
    }
};

TEST_F(RandomPositionGetterTest, LaysOutAreaAndCircleCandidatesInIndexOrder) {
    // One layout and the points it must give, where the order of expected is the index order. The
    // y of offset and area is applied along world Z.
    struct Case {
        const char* name;
        PositionType type;
        glm::vec3 centre;
        glm::vec2 offset;
        glm::vec2 area;
        int cols, rows;
        float radius;
        int points;
        std::vector<glm::vec3> expected;
    };
    // In the first case the centre (1, 2, 3) with offset (0.5, -1) gives (1.5, 2, 2). Three
    // columns over a width of 4 stand at x = -2, 0 and 2, and two rows over a depth of 2 at z = -1
    // and 1. On the circle, point i of n sits at i/n of a full turn, so two points of radius 2
    // around x = 2 land on 4 and 0.
    const std::vector<Case> cases = {
        {"a single cell sits on the centre, offset included",
         PositionType::FromArea,
         {1, 2, 3},
         {0.5f, -1},
         {4, 2},
         1,
         1,
         1,
         16,
         {{1.5f, 2, 2}}},
        {"columns outer, rows inner, outer ones on the edges",
         PositionType::FromArea,
         {0, 0, 0},
         {0, 0},
         {4, 2},
         3,
         2,
         1,
         16,
         {{-2, 0, -1}, {-2, 0, 1}, {0, 0, -1}, {0, 0, 1}, {2, 0, -1}, {2, 0, 1}}},
        {"a single row lies on the centre line at the centre's height",
         PositionType::FromArea,
         {0, 1, 5},
         {0, 0},
         {2, 6},
         2,
         1,
         1,
         16,
         {{-1, 1, 5}, {1, 1, 5}}},
        {"no columns, no candidates",
         PositionType::FromArea,
         {0, 0, 0},
         {0, 0},
         {4, 2},
         0,
         3,
         1,
         16,
         {}},
        {"circle starts on +X and turns towards +Z",
         PositionType::FromRadius,
         {0, 0, 0},
         {0, 0},
         {0, 0},
         1,
         1,
         1,
         4,
         {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}},
        {"circle around the offset centre at its height",
         PositionType::FromRadius,
         {0, 3, 0},
         {2, 0},
         {0, 0},
         1,
         1,
         2,
         2,
         {{4, 3, 0}, {0, 3, 0}}},
        {"no points on the circle, no candidates",
         PositionType::FromRadius,
         {0, 0, 0},
         {0, 0},
         {0, 0},
         1,
         1,
         1,
         0,
         {}},
    };
    for (const Case& c : cases) {
        RandomPositionGetter getter;
        getter.centerTransform = &At(c.centre);
        getter.positionType = c.type;
        getter.offset = c.offset;
        getter.area = c.area;
        getter.amountCol = c.cols;
        getter.amountRow = c.rows;
        getter.radius = c.radius;
        getter.amountToSpawn = c.points;
        getter.Init(Rng());

        const std::vector<glm::vec3> positions = getter.Positions();
        // An assertion that stops the test, since the loop below indexes expected by the size of
        // positions.
        ASSERT_EQ(positions.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            ExpectNearPoint(positions[i], c.expected[i],
                            std::string(c.name) + ", index " + std::to_string(i));
        }
    }
}

TEST_F(RandomPositionGetterTest, CandidatesStayWhereInitFoundThem) {
    RandomPositionGetter getter = Circle(4, 1);
    EXPECT_FALSE(getter.IsInited());
    EXPECT_TRUE(getter.Positions().empty());

    // The first pick builds the candidates itself.
    const glm::vec3 first = getter.GetRandomPosition(Rng()).MovePosition;
    ASSERT_TRUE(getter.IsInited());
    const std::vector<glm::vec3> before = getter.Positions();
    EXPECT_GE(CandidateAt(before, first), 0);

    // Only the transform moves here. The stored candidates are world positions, so neither reading
    // them nor picking again may follow it.
    getter.centerTransform->SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(getter.Positions(), before);
    EXPECT_GE(CandidateAt(before, getter.GetRandomPosition(Rng()).MovePosition), 0);

    getter.Init(Rng());
    EXPECT_TRUE(getter.LastPositions().empty());
    // Index 0 is the +X point of the circle: the moved centre at 10 plus the radius of 1 gives 11.
    ExpectNearPoint(getter.Positions()[0], {11.0f, 0.0f, 0.0f});
}

TEST_F(RandomPositionGetterTest, MarkersAreShuffledAndReadAtInit) {
    RandomPositionGetter getter;
    getter.positionType = PositionType::FromPositions;
    std::vector<glm::vec3> given;
    for (int i = 0; i < 6; ++i) {
        given.emplace_back(static_cast<float>(i), 0.0f, 1.0f);
        getter.positions.push_back(&At(given.back(), "marker"));
    }

    // A single shuffle may happen to leave the order as it was, so one reordered round out of
    // eight is enough.
    bool reordered = false;
    for (int round = 0; round < 8; ++round) {
        getter.Init(Rng());
        std::vector<glm::vec3> candidates = getter.Positions();
        reordered = reordered || candidates != given;
        // Each marker has its own x from 0 to 5, so sorting by x restores the given order and
        // shows that no marker was lost or doubled.
        std::ranges::sort(candidates, [](glm::vec3 a, glm::vec3 b) { return a.x < b.x; });
        EXPECT_EQ(candidates, given) << "every marker once, round " << round;
    }
    EXPECT_TRUE(reordered) << "Init never shuffled the markers";

    // Index is the place in the shuffled list, and a pick reports the candidate it took.
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 picked = getter.GetRandomPosition(Rng()).MovePosition;
        // Reading back() needs at least one remembered pick; here that rests on the default of
        // remembersPositions, which this test leaves alone.
        EXPECT_EQ(picked, getter.Positions()[getter.LastPositions().back().Index]);
    }

    const std::vector<glm::vec3> before = getter.Positions();
    getter.positions[0]->SetPosition({0.0f, 0.0f, 50.0f});
    EXPECT_EQ(getter.Positions(), before) << "a moved marker is not followed before Init";
    getter.Init(Rng());
    EXPECT_GE(CandidateAt(getter.Positions(), {0.0f, 0.0f, 50.0f}), 0);
}

TEST_F(RandomPositionGetterTest, CandidatesOnTheSamePointAreStillDistinct) {
    RandomPositionGetter getter;
    getter.centerTransform = &At({1.0f, 0.0f, 1.0f});
    getter.amountCol = 3;  // area 0: three candidates on one point
    // Two remembered out of three leave exactly one candidate free, so every run of three picks
    // must cover all three. A memory that compared positions instead of indices would take all of
    // them for used after the first pick.
    getter.remembersPositions = 2;
    getter.Init(Rng());

    for (int round = 0; round < 20; ++round) {
        std::set<int> picked;
        for (int i = 0; i < 3; ++i) {
            getter.GetRandomPosition(Rng());
            // The index is recorded because the returned position is the same for all three
            // candidates.
            picked.insert(getter.LastPositions().back().Index);
        }
        EXPECT_EQ(picked.size(), 3u);
    }
}

TEST_F(RandomPositionGetterTest, RecentPicksAreNotRepeated) {
    // A negative count to remember behaves like 0, as the case of -3 with an expected memory of 0
    // shows.
    struct Case {
        int candidates;
        int remembers;
        std::size_t memory;  // how many picks the memory should hold
    };
    for (const Case& c : {Case{16, 5, 5}, Case{2, 1, 1}, Case{4, 0, 0}, Case{4, -3, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.candidates << " candidates, remembering " << c.remembers);
        RandomPositionGetter getter = Circle(c.candidates, c.remembers);
        getter.Init(Rng());
        const std::vector<glm::vec3> candidates = getter.Positions();

        std::vector<int> picks;
        bool repeated = false;
        for (int i = 0; i < 400; ++i) {
            picks.push_back(CandidateAt(candidates, getter.GetRandomPosition(Rng()).MovePosition));
            ASSERT_GE(picks.back(), 0);

            // The window is the new pick plus everything remembered before it, shortened while
            // there are few picks. With a memory of 5 it spans 6 picks, all of which must differ.
            const std::size_t window = std::min(picks.size(), c.memory + 1);
            const std::set<int> recent(picks.end() - static_cast<std::ptrdiff_t>(window),
                                       picks.end());
            ASSERT_EQ(recent.size(), window) << "pick " << i << " repeats a remembered one";
            // Looks only at neighbouring picks; the size check keeps the index size - 2 from
            // wrapping around on the first one.
            repeated = repeated || (picks.size() > 1 && picks.back() == picks[picks.size() - 2]);

            // The memory is the latest picks, oldest first.
            const auto& memory = getter.LastPositions();
            ASSERT_EQ(memory.size(), std::min(picks.size(), c.memory));
            for (std::size_t m = 0; m < memory.size(); ++m) {
                // Circle candidates are distinct and listed in index order, so the place found by
                // position equals Index. After 8 picks with a memory of 5, entry 0 must match
                // picks[8 - 5 + 0], the fourth pick.
                EXPECT_EQ(memory[m].Index, picks[picks.size() - memory.size() + m]);
            }
        }
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(),
                  static_cast<std::size_t>(c.candidates))
            << "some candidate was never picked";
        // With any memory a repeat in a row is impossible. Without one, 400 draws among 4
        // candidates make it all but certain, so the flag must match in both directions.
        EXPECT_EQ(repeated, c.memory == 0);
    }
}

TEST_F(RandomPositionGetterTest, ClearPositionsHandledAndInitForgetThePicks) {
    RandomPositionGetter getter = Circle(16, 5);
    // Three picks stay below the limit of 5, so none has been dropped and the memory holds exactly
    // three.
    for (int i = 0; i < 3; ++i) {
        getter.GetRandomPosition(Rng());
    }
    ASSERT_EQ(getter.LastPositions().size(), 3u);
    getter.ClearPositionsHandled();
    EXPECT_TRUE(getter.LastPositions().empty());
    EXPECT_TRUE(getter.IsInited()) << "clearing the memory keeps the candidates";

    // Gives the memory an entry again, as otherwise the check after Init would pass on a memory
    // that was already empty.
    getter.GetRandomPosition(Rng());
    getter.Init(Rng());
    EXPECT_TRUE(getter.LastPositions().empty());
}

TEST_F(RandomPositionGetterTest, AMemoryCoveringEveryCandidateCyclesThroughThem) {
    // Both counts are below the 5 to remember, so the memory would exclude every candidate if it
    // were applied as it stands. With a single candidate each pick has to return that one again.
    for (const int candidates : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << candidates << " candidates, remembering 5");
        RandomPositionGetter getter = Circle(candidates, 5);
        getter.Init(Rng());
        const std::vector<glm::vec3> positions = getter.Positions();

        std::vector<int> picks;
        for (int i = 0; i < 12; ++i) {
            picks.push_back(CandidateAt(positions, getter.GetRandomPosition(Rng()).MovePosition));
            ASSERT_GE(picks.back(), 0);
            // The memory holds no more entries than there are candidates, even though the setting
            // allows 5.
            EXPECT_LE(getter.LastPositions().size(), static_cast<std::size_t>(candidates));
        }
        EXPECT_EQ(std::set<int>(picks.begin(), picks.begin() + candidates).size(),
                  static_cast<std::size_t>(candidates));
        // Once all are remembered, each pick is the one picked longest ago.
        for (std::size_t i = static_cast<std::size_t>(candidates); i < picks.size(); ++i) {
            // With three candidates pick 3 equals pick 0, pick 4 equals pick 1, and so on, which
            // makes the order of the first three picks repeat for good.
            EXPECT_EQ(picks[i], picks[i - static_cast<std::size_t>(candidates)]) << "pick " << i;
        }
    }
}

TEST_F(RandomPositionGetterTest, WithoutCandidatesThePickFallsBackToTheCentre) {
    RandomPositionGetter area;
    area.centerTransform = &At({1.0f, 2.0f, 3.0f});
    area.offset = {1.0f, -1.0f};
    // Zero columns leave the list empty, so the pick is the centre plus offset: (1 + 1, 2, 3 - 1)
    // = (2, 2, 2). The look type still applies, and the default heading of 0 adds 1 on X.
    area.amountCol = 0;
    area.lookType = LookType::ToDirection;
    const Korvan::Types::MoveTargetPoint target = area.GetRandomPosition(Rng());
    ExpectNearPoint(target.MovePosition, {2.0f, 2.0f, 2.0f});
    ExpectNearPoint(target.LookTarget, {3.0f, 2.0f, 2.0f});
    // The fallback is not a candidate and has no index, so nothing is remembered.
    EXPECT_TRUE(area.LastPositions().empty());

    RandomPositionGetter markers;
    markers.positionType = PositionType::FromPositions;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(markers.GetRandomPosition(Rng()).MovePosition, glm::vec3(0.0f))
            << "no markers and no centre: the world origin";
    }
}

TEST_F(RandomPositionGetterTest, LookPointFollowsTheLookType) {
    engine::Transform& door = At({5.0f, 1.0f, 5.0f}, "door");
    // The direction is counted in whole turns, from +X towards +Z, and the look point lies one
    // unit from the pick. For the "to self" case the 0.7 is there to show that the direction is
    // ignored.
    struct Case {
        const char* name;
        LookType type;
        float direction;
        glm::vec3 fromPick;  // expected look point minus the picked position
    };
    for (const Case& c : {Case{"to self", LookType::ToSelf, 0.7f, {0, 0, 0}},
                          Case{"heading 0 is +X", LookType::ToDirection, 0.0f, {1, 0, 0}},
                          Case{"a quarter turn is +Z", LookType::ToDirection, 0.25f, {0, 0, 1}},
                          Case{"half a turn is -X", LookType::ToDirection, 0.5f, {-1, 0, 0}}}) {
        RandomPositionGetter getter = Circle(8, 2);
        // Must come before the first pick, which fixes the candidates. The raised centre shows
        // that the look point takes the height of the pick, not 0.
        getter.centerTransform->SetPosition({0.0f, 2.0f, 0.0f});
        getter.lookType = c.type;
        getter.lookDirection = c.direction;
        for (int i = 0; i < 5; ++i) {
            const Korvan::Types::MoveTargetPoint target = getter.GetRandomPosition(Rng());
            ExpectNearPoint(target.LookTarget - target.MovePosition, c.fromPick, c.name);
        }
    }

    RandomPositionGetter toPoint = Circle(8, 2);
    toPoint.lookType = LookType::ToPoint;
    toPoint.lookTargetTransform = &door;
    // Init runs while the door is still at its first place, so a look point cached there would
    // give (5, 1, 5) and fail the check below.
    toPoint.Init(Rng());
    door.SetPosition({-3.0f, 0.0f, 4.0f});
    EXPECT_EQ(toPoint.GetRandomPosition(Rng()).LookTarget, glm::vec3(-3.0f, 0.0f, 4.0f))
        << "read at the pick, not at Init";

    RandomPositionGetter random = Circle(8, 2);
    random.lookType = LookType::Random;
    bool ahead = false;
    bool behind = false;
    for (int i = 0; i < 200; ++i) {
        const Korvan::Types::MoveTargetPoint target = random.GetRandomPosition(Rng());
        const glm::vec3 heading = target.LookTarget - target.MovePosition;
        EXPECT_NEAR(heading.y, 0.0f, kTolerance);
        EXPECT_NEAR(std::hypot(heading.x, heading.z), 1.0f, kTolerance);
        // A heading with x above 0.5 lies within 60 degrees of +X, a third of the circle, and the
        // same holds behind. Over 200 picks both thirds should be hit.
        ahead = ahead || heading.x > 0.5f;
        behind = behind || heading.x < -0.5f;
    }
    EXPECT_TRUE(ahead && behind) << "random headings should point all ways";
}

TEST_F(RandomPositionGetterTest, ASeedGivesTheSamePicks) {
    // Reseeds the shared generator before anything is drawn, so building the candidates and all 20
    // picks start from the same state. Both the position and the look point are kept, since a
    // random look type draws from the generator too.
    const auto run = [this](std::uint64_t seed) {
        Rng().SetSeed(seed);
        RandomPositionGetter getter = Circle(16, 5);
        getter.lookType = LookType::Random;
        std::vector<glm::vec3> points;
        for (int i = 0; i < 20; ++i) {
            const Korvan::Types::MoveTargetPoint target = getter.GetRandomPosition(Rng());
            points.push_back(target.MovePosition);
            points.push_back(target.LookTarget);
        }
        return points;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr, so the getters and the scene here are left unchanged for the checks
// that follow.
TEST(RandomPositionGetterDeathTest, MissingSceneReferencesAreReported) {
    engine::Random random;
    RandomPositionGetter noCentre;
    EXPECT_DEATH(noCentre.Init(random), "centerTransform is not set");

    RandomPositionGetter noMarker;
    noMarker.positionType = PositionType::FromPositions;
    // A null entry is enough to stop Init; this position type needs no centre, so the missing
    // marker is what gets reported.
    noMarker.positions.push_back(nullptr);
    EXPECT_DEATH(noMarker.Init(random), "an entry of positions is not set");

    engine::Scene scene;
    RandomPositionGetter noLookTarget;
    // The centre is set so that the missing look target is the one reference left to report. Init
    // is not called first, as the pick builds the candidates itself.
    noLookTarget.centerTransform = &scene.CreateObject("centre").GetTransform();
    noLookTarget.lookType = LookType::ToPoint;
    EXPECT_DEATH(noLookTarget.GetRandomPosition(random), "lookTargetTransform is not set");
}

}  // namespace
