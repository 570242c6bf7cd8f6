#include <chrono>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/nav/NavFixture.h"

namespace {

using nav_test::NavFixture;

class NavMeshBuildTest : public NavFixture {};

TEST_F(NavMeshBuildTest, BadInputFailsWithAMessageAndKeepsTheEarlierMesh) {
    struct Case {
        const char* name;
        void (*prepare)(engine::NavGeometry&, engine::NavMeshBuildSettings&);
        const char* mentions;
    };
    const Case cases[] = {
        {"no geometry", [](engine::NavGeometry& g, engine::NavMeshBuildSettings&) { g.Clear(); },
         "no geometry"},
        {"cell size zero",
         [](engine::NavGeometry&, engine::NavMeshBuildSettings& s) { s.cellSize = 0.0f; },
         "cellSize"},
        {"tile too large",
         [](engine::NavGeometry&, engine::NavMeshBuildSettings& s) { s.tileSize = 250; },
         "tileSize"},
        {"no cuts allowed",
         [](engine::NavGeometry&, engine::NavMeshBuildSettings& s) { s.maxCuts = 0; }, "maxCuts"},
        // Ratios and extents of a damaged level file: each once made an int conversion out of
        // range, or a build that would run for hours.
        {"radius of more cells than a tile holds",
         [](engine::NavGeometry&, engine::NavMeshBuildSettings& s) {
             s.agentRadius = 1e30f;
             s.cellSize = 1e-30f;
         },
         "tileSize"},
        {"height of more cells than a span holds",
         [](engine::NavGeometry&, engine::NavMeshBuildSettings& s) {
             s.agentHeight = 1e30f;
             s.cellHeight = 1e-30f;
         },
         "agentHeight"},
        {"a floor of more tiles than a mesh may have",
         [](engine::NavGeometry& g, engine::NavMeshBuildSettings&) {
             g.AddBox({0.0f, -0.5f, 0.0f}, {100000.0f, 0.5f, 100000.0f});
         },
         "tiles"},
        {"geometry too far apart for finite bounds",
         [](engine::NavGeometry& g, engine::NavMeshBuildSettings&) {
             g.AddBox({3e38f, -0.5f, 3e38f}, {1.0f, 0.5f, 1.0f});
         },
         "tiles"},
        // A pillar top narrower than the agent leaves nothing to stand on.
        {"nothing walkable",
         [](engine::NavGeometry& g, engine::NavMeshBuildSettings&) {
             g.Clear();
             g.AddBox({0.0f, 1.0f, 0.0f}, {0.2f, 1.0f, 0.2f});
         },
         "walkable"},
    };

    AddFloor();
    BuildMesh();
    const engine::NavGeometry good = geometry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavGeometry badGeometry = good;
        engine::NavMeshBuildSettings badSettings;
        c.prepare(badGeometry, badSettings);
        const engine::Status built = world.Build(badSettings, badGeometry);
        ASSERT_FALSE(built.IsOk());
        EXPECT_NE(built.Error().find(c.mentions), std::string::npos) << built.Error();
        // The earlier mesh still answers.
        EXPECT_TRUE(world.IsBuilt());
        EXPECT_TRUE(world.FindNearestPoint({1.0f, 0.0f, 1.0f}).IsOk());
    }
}

TEST_F(NavMeshBuildTest, NearestPointLiesOnTheFloorTopAndOffTheMeshIsAnError) {
    AddFloor();
    BuildMesh();

    const engine::Result<glm::vec3> onFloor = world.FindNearestPoint({2.0f, 0.3f, -3.0f});
    ASSERT_TRUE(onFloor.IsOk()) << onFloor.Error();
    EXPECT_NEAR(onFloor.Value().x, 2.0f, 1e-3f);
    EXPECT_NEAR(onFloor.Value().z, -3.0f, 1e-3f);
    EXPECT_NEAR(onFloor.Value().y, 0.0f, settings.cellHeight * 1.5f);

    // Just past the floor's edge the nearest point is pulled in by the agent radius.
    const engine::Result<glm::vec3> pastEdge = world.FindNearestPoint({10.5f, 0.0f, 0.0f});
    ASSERT_TRUE(pastEdge.IsOk()) << pastEdge.Error();
    EXPECT_LE(pastEdge.Value().x, 10.0f - settings.agentRadius + settings.cellSize);

    const engine::Result<glm::vec3> farAway = world.FindNearestPoint({30.0f, 0.0f, 0.0f});
    ASSERT_FALSE(farAway.IsOk());
    EXPECT_NE(farAway.Error().find("off the navigation mesh"), std::string::npos);
}

// Solids fill their whole volume, whatever way they stand: the floor under and inside them
// is not walkable, so the nearest point to their centre is outside, at least an agent
// radius from their side.
TEST_F(NavMeshBuildTest, SolidsBlockTheFloorTheyStandOn) {
    struct Case {
        const char* name;
        void (*add)(engine::NavGeometry&);
        float reach;  // metres from the centre to the farthest point of the footprint
    };
    const Case cases[] = {
        {"box",
         [](engine::NavGeometry& g) {
             g.AddBox({0, 1.25f, 0}, {1.5f, 1.25f, 1.5f});
         },
         1.5f},
        {"box turned about y",
         [](engine::NavGeometry& g) {
             g.AddBox({0, 1.25f, 0}, {1.5f, 1.25f, 1.5f},
                      glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
         },
         1.5f},
        // Lying on its side: its local z axis stands vertical.
        {"box on its side",
         [](engine::NavGeometry& g) {
             g.AddBox({0, 1.25f, 0}, {1.5f, 1.5f, 1.25f},
                      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
         },
         1.5f},
        {"cylinder",
         [](engine::NavGeometry& g) {
             g.AddCylinder({0, 1.25f, 0}, 1.5f, 1.25f);
         },
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geometry.Clear();
        AddFloor();
        c.add(geometry);
        BuildMesh();
        const engine::Result<glm::vec3> nearest = world.FindNearestPoint({0.1f, 0.0f, 0.2f});
        ASSERT_TRUE(nearest.IsOk()) << nearest.Error();
        const float fromCentre = glm::length(glm::vec2(nearest.Value().x, nearest.Value().z));
        EXPECT_GE(fromCentre, c.reach + settings.agentRadius - settings.cellSize);
        EXPECT_NEAR(nearest.Value().y, 0.0f, settings.cellHeight * 1.5f);
    }
}

// Tilted solids are rasterised as surfaces: a tilted slab makes a ramp up to a platform.
TEST_F(NavMeshBuildTest, TiltedBoxMakesAWalkableRamp) {
    AddFloor();
    // A platform 1 m high on the +x side and a 20 degree ramp leading up to it.
    geometry.AddBox({7.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 3.0f});
    const float angle = glm::radians(20.0f);
    const float length = 1.0f / std::sin(angle);
    geometry.AddBox({4.0f - 0.5f * length * std::cos(angle), 0.5f, 0.0f},
                    {0.5f * length, 0.05f, 1.5f},
                    glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    BuildMesh();

    const nav_test::Answer answer = Path({-5.0f, 0.0f, 0.0f}, {7.0f, 1.0f, 0.0f});
    ASSERT_FALSE(answer.error) << answer.message;
    EXPECT_NEAR(answer.waypoints.back().y, 1.0f, settings.cellHeight * 2.0f);
    EXPECT_NEAR(answer.waypoints.back().x, 7.0f, 0.05f);
}

// Not a timing assertion: prints what building a clinic-sized mesh and answering paths on
// it cost on this machine (bench/ measures properly).
TEST_F(NavMeshBuildTest, PrintsTheCostOfAClinicSizedMesh) {
    AddFloor(20.0f);
    for (int i = 0; i < 30; ++i) {
        const float x = -16.0f + static_cast<float>(i % 6) * 6.4f;
        const float z = -15.0f + static_cast<float>(i / 6) * 7.5f;
        AddBlock({x, z}, {0.4f + 0.1f * static_cast<float>(i % 4), 1.2f},
                 1.2f + 0.1f * static_cast<float>(i % 7));
    }
    const auto buildStart = std::chrono::steady_clock::now();
    BuildMesh();
    const auto buildEnd = std::chrono::steady_clock::now();

    engine::PathResult result;
    int found = 0;
    constexpr int kPaths = 200;
    const auto pathStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kPaths; ++i) {
        const float t = static_cast<float>(i) / kPaths;
        world.ComputePath({-19.0f + 2.0f * t, 0.0f, -19.0f + 38.0f * t},
                          {19.0f - 3.0f * t, 0.0f, 19.0f - 38.0f * t}, result);
        found += result.error ? 0 : 1;
    }
    const auto pathEnd = std::chrono::steady_clock::now();
    EXPECT_EQ(found, kPaths);

    const double buildMs = std::chrono::duration<double, std::milli>(buildEnd - buildStart).count();
    const double pathUs =
        std::chrono::duration<double, std::micro>(pathEnd - pathStart).count() / kPaths;
    std::printf(
        "[ nav cost ] 40x40 m floor with 30 boxes: build %.1f ms; a path across it "
        "%.1f us on average\n",
        buildMs, pathUs);
}

}  // namespace
