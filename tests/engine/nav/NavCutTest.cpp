#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "engine/log/MemoryLogSink.h"
#include "engine/nav/NavCut.h"
#include "engine/object/Cloneable.h"
#include "tests/engine/nav/NavFixture.h"

namespace {

using nav_test::Answer;
using nav_test::NavFixture;

class LateHook final : public engine::Cloneable<LateHook> {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override {
        if (onLateUpdate) {
            onLateUpdate();
        }
    }
};

class NavCutTest : public NavFixture {
protected:
    const glm::vec3 start{-5.0f, 0.0f, 0.0f};
    const glm::vec3 end{5.0f, 0.0f, 0.0f};

    engine::NavCut& Cut(glm::vec3 position, float radius = 1.0f, bool enabled = true) {
        engine::GameObject& standing = Object("standing person");
        standing.GetTransform().SetPosition(position);
        engine::NavCut& cut = standing.AddComponent<engine::NavCut>();
        cut.radius = radius;
        cut.SetEnabled(enabled);
        return cut;
    }
    static bool IsStraight(const Answer& answer) { return answer.waypoints.size() == 2; }
};

TEST_F(NavCutTest, PathsGoAroundAnEnabledCutAndStraightAgainOnceItIsDisabled) {
    AddFloor();
    BuildMesh();
    ASSERT_TRUE(IsStraight(Path(start, end)));

    engine::NavCut& cut = Cut({0.0f, 0.0f, 0.0f});
    const Answer around = Path(start, end);
    ASSERT_FALSE(around.error) << around.message;
    EXPECT_FALSE(around.throughCuts);
    EXPECT_GT(around.waypoints.size(), 2u);
    // The hole's radius is kept, give or take a voxel.
    EXPECT_GE(nav_test::PathClearance(around.waypoints, {0.0f, 0.0f}),
              cut.radius - settings.cellSize);
    EXPECT_EQ(world.AppliedCutCount(), 1);

    cut.SetEnabled(false);
    EXPECT_TRUE(IsStraight(Path(start, end)));
    EXPECT_EQ(world.AppliedCutCount(), 0);

    // Deactivating the object works the same as disabling the cut.
    cut.SetEnabled(true);
    EXPECT_FALSE(IsStraight(Path(start, end)));
    cut.GetGameObject().SetActive(false);
    EXPECT_TRUE(IsStraight(Path(start, end)));
}

TEST_F(NavCutTest, AMeshTakenFromAnotherWorldGetsTheCutsEnabledHere) {
    AddFloor();
    // Built in a world of its own, as a scene check builds it before the game's scene.
    engine::Scene builder;
    auto& built = builder.GetModule<engine::NavMeshWorld>();
    ASSERT_TRUE(built.Build(settings, geometry).IsOk());
    const engine::NavMeshData* mesh = built.GetData();

    Cut({0.0f, 0.0f, 0.0f});
    world.TakeMesh(built);
    EXPECT_EQ(world.GetData(), mesh);
    EXPECT_FALSE(built.IsBuilt());
    EXPECT_EQ(world.GetSettings().cellSize, settings.cellSize);
    EXPECT_EQ(world.AppliedCutCount(), 1);
    EXPECT_FALSE(IsStraight(Path(start, end)));
}

TEST_F(NavCutTest, MovedCutIsFollowedAndSmallMovesAreNot) {
    AddFloor();
    BuildMesh();
    engine::NavCut& cut = Cut({0.0f, 0.0f, 4.0f});
    cut.updateDistance = 0.5f;
    // A path along z = 2.7 passes just clear of the cut at z = 4 but not of one at 3.6.
    const glm::vec3 sideStart(-5.0f, 0.0f, 2.7f);
    const glm::vec3 sideEnd(5.0f, 0.0f, 2.7f);
    ASSERT_TRUE(IsStraight(Path(sideStart, sideEnd)));

    // A move within the update distance leaves the cut where it went in.
    cut.GetTransform().SetPosition({0.0f, 0.0f, 3.6f});
    EXPECT_TRUE(IsStraight(Path(sideStart, sideEnd)));
    // Beyond it, the cut follows.
    cut.GetTransform().SetPosition({0.0f, 0.0f, 3.4f});
    EXPECT_FALSE(IsStraight(Path(sideStart, sideEnd)));

    cut.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    const Answer around = Path(start, end);
    EXPECT_GT(around.waypoints.size(), 2u);
    EXPECT_GE(nav_test::PathClearance(around.waypoints, {0.0f, 0.0f}),
              cut.radius - settings.cellSize);

    // A bigger radius is a change as well.
    cut.GetTransform().SetPosition({0.0f, 0.0f, 1.6f});
    EXPECT_TRUE(IsStraight(Path(start, end)));
    cut.radius = 2.0f;
    EXPECT_FALSE(IsStraight(Path(start, end)));
}

// The cut is in the mesh within the frame it is enabled: a path requested in the same
// Update goes around it, and one enabled as late as LateUpdate is in by the frame's end.
TEST_F(NavCutTest, CutTakesEffectWithinTheFrameItIsEnabled) {
    AddFloor();
    BuildMesh();
    engine::NavCut& cut = Cut({0.0f, 0.0f, 0.0f}, 1.0f, false);
    LateHook& hook = cut.GetGameObject().AddComponent<LateHook>();
    engine::PathRequester& requester = Requester();
    std::optional<Answer> answer;
    bool requested = false;
    hook.onUpdate = [&] {
        if (requested) {
            return;
        }
        requested = true;
        requester.StartPath(start, end, [&](engine::PathResult& result) {
            answer = nav_test::Copy(result, scene.GetTime().frameCount);
        });
        cut.SetEnabled(true);
    };
    Frames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(IsStraight(*answer));

    cut.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(world.AppliedCutCount(), 0);
    bool enabledLate = false;
    hook.onLateUpdate = [&] {
        if (!enabledLate) {
            enabledLate = true;
            cut.SetEnabled(true);
        }
    };
    Frames(1);
    EXPECT_EQ(world.AppliedCutCount(), 1);
}

TEST_F(NavCutTest, CutsEnabledBeforeTheBuildAreInTheNewMesh) {
    Cut({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.AppliedCutCount(), 0);
    AddFloor();
    BuildMesh();
    EXPECT_EQ(world.AppliedCutCount(), 1);
    EXPECT_FALSE(IsStraight(Path(start, end)));
    // A rebuild carries it over.
    BuildMesh();
    EXPECT_EQ(world.AppliedCutCount(), 1);
    EXPECT_FALSE(IsStraight(Path(start, end)));
}

TEST_F(NavCutTest, CutsBeyondTheLimitWaitWithAWarningUntilAnotherLeaves) {
    engine::MemoryLogSink& log = scene.GetLog().AddSink<engine::MemoryLogSink>();
    settings.maxCuts = 2;
    AddFloor();
    BuildMesh();
    engine::NavCut& first = Cut({-3.0f, 0.0f, 4.0f}, 0.5f);
    Cut({3.0f, 0.0f, 4.0f}, 0.5f);
    engine::NavCut& third = Cut({0.0f, 0.0f, 0.0f}, 0.5f);
    third.GetGameObject().SetName("third");
    Frames(1);
    EXPECT_EQ(world.AppliedCutCount(), 2);
    EXPECT_TRUE(IsStraight(Path(start, end)));
    EXPECT_EQ(log.Count("navigation cut on 'third' left out", engine::LogLevel::Warning), 1u);

    Frames(5);  // no warning storm while it waits
    EXPECT_EQ(log.Count("left out"), 1u);

    first.SetEnabled(false);
    EXPECT_FALSE(IsStraight(Path(start, end)));
    EXPECT_EQ(world.AppliedCutCount(), 2);
}

// Cuts narrow ways but never close them: where standing people leave no way around
// them, the path goes through where they stand, and says so.
struct CrowdCase {
    const char* name;
    std::vector<glm::vec3> cuts;  // radius 0.6, a standing person's
    glm::vec3 start;
    glm::vec3 end;
    bool through;  // the way leads through cuts (false: around them)
};

class CrowdCutTest : public NavCutTest, public ::testing::WithParamInterface<CrowdCase> {};

// Eight people standing shoulder to shoulder around a point.
std::vector<glm::vec3> Ring(glm::vec3 centre) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * glm::quarter_pi<float>();
        ring.push_back(centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
    }
    return ring;
}

TEST_P(CrowdCutTest, CutsLeavingNoWayAroundAreWalkedThrough) {
    const CrowdCase& c = GetParam();
    AddFloor();
    // A wall across x = 0 with a doorway 1 m wide in the middle.
    AddBlock({0.0f, 5.5f}, {0.2f, 5.0f});
    AddBlock({0.0f, -5.5f}, {0.2f, 5.0f});
    BuildMesh();
    for (const glm::vec3& at : c.cuts) {
        Cut(at, 0.6f);
    }
    const Answer answer = Path(c.start, c.end);
    ASSERT_FALSE(answer.error) << answer.message;
    EXPECT_EQ(answer.throughCuts, c.through);
    EXPECT_LT(nav_test::GroundDistance(answer.waypoints.front(), c.start), 0.05f);
    EXPECT_LT(nav_test::GroundDistance(answer.waypoints.back(), c.end), 0.05f);
    if (!c.through) {
        for (const glm::vec3& at : c.cuts) {
            EXPECT_GE(nav_test::PathClearance(answer.waypoints, {at.x, at.z}),
                      0.6f - settings.cellSize);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, CrowdCutTest,
    ::testing::Values(
        CrowdCase{"someone_in_the_doorway", {{0.0f, 0.0f, 0.0f}}, {-5, 0, 0}, {5, 0, 0}, true},
        CrowdCase{"someone_beside_the_way", {{-3.0f, 0.0f, 2.0f}}, {-5, 0, 2}, {-1, 0, 2}, false},
        CrowdCase{"walled_in_by_a_crowd", Ring({-5, 0, 0}), {-5, 0, 0}, {-5, 0, 6}, true},
        CrowdCase{"going_into_a_crowd", Ring({-5, 0, 0}), {-5, 0, 6}, {-5, 0, 0}, true}),
    [](const ::testing::TestParamInfo<CrowdCase>& c) { return std::string(c.param.name); });

TEST_F(NavCutTest, WhereTheFloorHasNoWayTheAnswerStillSaysSo) {
    AddFloor();
    // A closed room around (5, 5): no door at all.
    AddBlock({5.0f, 3.5f}, {1.7f, 0.2f});
    AddBlock({5.0f, 6.5f}, {1.7f, 0.2f});
    AddBlock({3.5f, 5.0f}, {0.2f, 1.7f});
    AddBlock({6.5f, 5.0f}, {0.2f, 1.7f});
    BuildMesh();
    Cut({-5.0f, 0.0f, 0.0f}, 0.6f);
    const Answer inside = Path(start, {5.0f, 0.0f, 5.0f});
    EXPECT_TRUE(inside.error);
    EXPECT_TRUE(inside.partial);
    EXPECT_FALSE(inside.throughCuts);
}

}  // namespace
