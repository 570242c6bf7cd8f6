#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/actors/movement/StandingStillWatch.h"

namespace {

using Game::People::Module::StandingStillWatch;

constexpr float kSpeed = 0.1f;     // units per second
constexpr float kSeconds = 0.69f;  // game seconds: 41.4 frames, so the 42nd is past it
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 180;

// Each case gives the position at every frame and the first frame (1-based) at which the
// walker counts as standing, or -1 for never within kFrames.
TEST(StandingStillWatchTest, StandsOnlyWhenItGetsNowhereForThatLong) {
    const struct {
        const char* name;
        std::function<glm::vec3(int)> at;
        int standsAt;
    } cases[] = {
        // Pressing into someone and shoved back out: 3 cm each way, every other frame.
        {"moving in and out on the spot",
         [](int frame) { return glm::vec3(frame % 2 == 0 ? 0.03f : -0.03f, 0.0f, 0.0f); }, 42},
        // Turned to and fro by the avoidance: half a metre a second one way for seven frames,
        // then the other, as a bot in the crowded clinic was seen to for a minute.
        {"walking to and fro",
         [](int frame) {
             const int phase = frame % 14;
             return glm::vec3(0.009f * static_cast<float>(phase < 7 ? phase : 14 - phase), 0, 0);
         },
         42},
        {"walking at 3 units a second",
         [](int frame) { return glm::vec3(3.0f * kFrame * frame, 0, 0); }, -1},
        {"creeping a little faster than the speed",
         [](int frame) { return glm::vec3(0.12f * kFrame * frame, 0, 0); }, -1},
        {"creeping a little slower than the speed",
         [](int frame) { return glm::vec3(0.08f * kFrame * frame, 0, 0); }, 42},
        // Half a second of walking, then dead still: standing kSeconds after the stop.
        {"walking, then stopping dead",
         [](int frame) { return glm::vec3(3.0f * kFrame * std::min(frame, 30), 0, 0); }, 72},
        // Sinking or snapping onto the floor is no way made.
        {"only going up and down",
         [](int frame) { return glm::vec3(0.0f, frame % 2 == 0 ? 0.2f : 0.0f, 0.0f); }, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandingStillWatch watch(glm::vec3(0.0f), kSpeed, kSeconds);
        int standsAt = -1;
        for (int frame = 1; frame <= kFrames && standsAt < 0; ++frame) {
            if (watch.Update(c.at(frame), kFrame)) {
                standsAt = frame;
            }
        }
        EXPECT_EQ(standsAt, c.standsAt);
    }
}

}  // namespace
