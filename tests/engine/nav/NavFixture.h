#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "tests/support/SceneFixture.h"

namespace nav_test {

// What a path callback saw, kept after the pooled result has gone back.
struct Answer {
    bool error = false;
    bool partial = false;
    bool throughCuts = false;
    std::string message;
    std::vector<glm::vec3> waypoints;
    glm::vec3 originalStart{0.0f};
    glm::vec3 originalEnd{0.0f};
    std::int64_t frame = 0;
};

inline Answer Copy(const engine::PathResult& result, std::int64_t frame) {
    return {result.error,
            result.partial,
            result.throughCuts,
            result.errorMessage,
            result.vectorPath,
            result.originalStartPoint,
            result.originalEndPoint,
            frame};
}

// Whether the segment a-b (on the ground) passes through the rectangle min-max (x, z).
inline bool SegmentCrossesRectangle(glm::vec3 a, glm::vec3 b, glm::vec2 min, glm::vec2 max) {
    // Slab test on the segment's parameter range.
    float enter = 0.0f;
    float exit = 1.0f;
    const float from[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    const float low[2] = {min.x, min.y};
    const float high[2] = {max.x, max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(delta[axis]) < 1e-9f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / delta[axis];
        float t1 = (high[axis] - from[axis]) / delta[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    return true;
}

// The smallest ground distance from the point to any segment of the path.
inline float PathClearance(const std::vector<glm::vec3>& path, glm::vec2 point) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a(path[i].x, path[i].z);
        const glm::vec2 b(path[i + 1].x, path[i + 1].z);
        const glm::vec2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(a + ab * t, point));
    }
    return best;
}

inline float GroundDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A scene with a navigation world and geometry built in code: the floor's top is at y = 0.
class NavFixture : public testing_support::SceneFixture {
protected:
    engine::NavMeshWorld& world = scene.GetModule<engine::NavMeshWorld>();
    engine::NavGeometry geometry;
    engine::NavMeshBuildSettings settings;

    void AddFloor(float halfSize = 10.0f) {
        geometry.AddBox({0.0f, -0.1f, 0.0f}, {halfSize, 0.1f, halfSize});
    }
    // A box standing on the floor, 2.5 m tall unless told.
    void AddBlock(glm::vec2 center, glm::vec2 halfSize, float height = 2.5f) {
        geometry.AddBox({center.x, 0.5f * height, center.y},
                        {halfSize.x, 0.5f * height, halfSize.y});
    }
    void BuildMesh() {
        const engine::Status built = world.Build(settings, geometry);
        ASSERT_TRUE(built.IsOk()) << built.Error();
    }
    engine::PathRequester& Requester(const char* name = "person") {
        return Object(name).AddComponent<engine::PathRequester>();
    }
    // Requests a path between frames and runs the one frame that answers it.
    Answer PathBetweenFrames(engine::PathRequester& requester, glm::vec3 start, glm::vec3 end) {
        std::optional<Answer> answer;
        requester.StartPath(start, end, [&](engine::PathResult& result) {
            answer = Copy(result, scene.GetTime().frameCount);
        });
        Frames(1);
        EXPECT_TRUE(answer.has_value()) << "no answer in the frame after the request";
        return answer.value_or(Answer{});
    }
    Answer Path(glm::vec3 start, glm::vec3 end) {
        if (_requester == nullptr) {
            _requester = &Requester("path asker");
        }
        return PathBetweenFrames(*_requester, start, end);
    }

private:
    engine::PathRequester* _requester = nullptr;
};

}  // namespace nav_test
