#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/actors/movement/HeldUpWatch.h"

namespace {

using Game::People::Module::HeldUpWatch;

constexpr float kReach = 1.0f;
constexpr float kProgress = 0.1f;
constexpr double kSeconds = 2.0;
constexpr double kStep = 0.5;  // game seconds between the samples of a case

// Each case feeds the path left every kStep seconds and names the sample (0-based) at which
// the walk first counts as held up, or -1 for never.
TEST(HeldUpWatchTest, HeldOnlyAfterStayingCloseWithoutGettingCloser) {
    const struct {
        const char* name;
        std::vector<float> remaining;
        int heldAt;
    } cases[] = {
        {"jittering a step short", {0.6f, 0.55f, 0.62f, 0.58f, 0.6f, 0.57f}, 4},
        {"getting closer slowly but surely", {0.9f, 0.75f, 0.6f, 0.45f, 0.3f, 0.15f}, -1},
        {"held out of reach", {1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f}, -1},
        // Creeping closer counts once it adds up to the progress (at 0.68).
        {"creeping closer", {0.8f, 0.76f, 0.72f, 0.68f, 0.64f, 0.6f, 0.6f, 0.6f, 0.6f}, 7},
        // A new path round someone: back within reach the count starts afresh.
        {"sent the long way round", {0.5f, 0.5f, 0.5f, 3.0f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldUpWatch watch(kReach, kProgress, kSeconds);
        int heldAt = -1;
        for (std::size_t i = 0; i < c.remaining.size() && heldAt < 0; ++i) {
            if (watch.Update(c.remaining[i], static_cast<double>(i) * kStep)) {
                heldAt = static_cast<int>(i);
            }
        }
        EXPECT_EQ(heldAt, c.heldAt);
    }
}

}  // namespace
