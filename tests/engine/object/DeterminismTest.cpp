/*
 * Plays a small world of randomly moving objects twice from one seed and compares a hash of where
 * they end up, then checks that another seed gives a different hash. RunWorld builds the scene and
 * drives its frames, the Wanderer routines draw from their scene's random generator, and HashScene
 * folds the final positions into one number. The generator is shared by the whole scene, so a
 * change in the order in which routines resume shifts the later draws and with them the hash.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/loop/FrameLoop.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenManager.h"

namespace {

// Wanders: every so often picks a random point and tweens there, sometimes spawning or
// destroying a neighbour, so random draws, routines, tweens and object churn all feed the
// final state.
class Wanderer : public engine::Cloneable<Wanderer> {
public:
    void Start() override { StartRoutine(WanderRoutine()); }

private:
    engine::Routine WanderRoutine() {
        engine::Random& random = GetScene().GetRandom();
        for (;;) {
            co_await engine::WaitForSeconds(random.Range(0.1f, 0.6f));
            // Drawn in its own statement because C++ leaves the order of argument evaluation open;
            // two draws inside one call could come in either order.
            const glm::vec3 to = random.InsideUnitSphere() * 10.0f;
            GetScene().GetModule<engine::TweenManager>().Move(GetTransform(), to,
                                                              random.Range(0.2f, 1.0f));
            // The upper bound is excluded, so this is one chance in ten, and the child wanders and
            // spawns in turn.
            if (random.Range(0, 10) == 0) {
                GetScene().CreateObject("child").AddComponent<Wanderer>();
            }
            co_await engine::NextPhysicsStep();
        }
    }
};

std::uint64_t HashScene(const engine::Scene& scene) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over every object's pose
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    // Only positions are mixed, in the order of Objects(), so the same positions in another order
    // give another hash.
    for (const auto& object : scene.Objects()) {
        const glm::vec3 p = object->GetTransform().GetPosition();
        mix(&p, sizeof p);
    }
    const std::size_t count = scene.Objects().size();
    mix(&count, sizeof count);
    return hash;
}

std::uint64_t RunWorld(std::uint64_t seed) {
    engine::Scene scene(engine::SceneSettings{.seed = seed});
    engine::FrameLoop loop(scene, scene.GetTime());
    for (int i = 0; i < 20; ++i) {
        scene.CreateObject("wanderer").AddComponent<Wanderer>();
    }
    for (int frame = 0; frame < 600; ++frame) {
        loop.RunFrame();
    }
    return HashScene(scene);
}

TEST(DeterminismTest, TheSameSeedGivesTheSameWorldAfterTenSeconds) {
    EXPECT_EQ(RunWorld(1234), RunWorld(1234));
    EXPECT_NE(RunWorld(1234), RunWorld(4321));
}

}  // namespace
