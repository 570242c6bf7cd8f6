#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"

// Counting heap allocations needs the global allocation functions replaced, so this test
// program counts every operator new while the flag is up.
namespace {
std::size_t allocations = 0;
bool countAllocations = false;
}  // namespace

// These replace the whole allocation pair, so memory from operator new always reaches free;
// GCC cannot tell and warns about the pairing inside the replacements themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countAllocations) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace engine::test {
namespace {

class ReportCounter : public Cloneable<ReportCounter> {
public:
    explicit ReportCounter(int& reports) : _reports(&reports) {}
    void OnTriggerEnter(Collider&) override { ++*_reports; }
    void OnTriggerExit(Collider&) override { ++*_reports; }

private:
    int* _reports;
};

BoxCollider& Block(Scene& scene, glm::vec3 lower, glm::vec3 upper) {
    GameObject& object = scene.CreateObject("block");
    object.GetTransform().SetPosition(0.5f * (lower + upper));
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = upper - lower;
    return box;
}

// The world's step and the movers' calls are driven directly rather than through the frame
// loop, so that only the physics is counted: 500 people pace back and forth over a floor
// with walls, through 100 trigger zones.
TEST(PhysicsAllocationTest, FiveHundredMoversAndTheirTriggersStepWithoutAllocating) {
    Scene scene;
    PhysicsWorld& world = scene.GetModule<PhysicsWorld>();
    int reports = 0;
    Block(scene, {-60, -1, -60}, {60, 0, 60});
    for (int i = 0; i < 20; ++i) {
        const float z = -40.0f + 4.0f * static_cast<float>(i);
        Block(scene, {-45, 0, z + 1.6f}, {45, 2, z + 1.8f});  // walls between the rows
    }
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 at(-36.0f + 8.0f * static_cast<float>(i % 10), 0.0f,
                           -40.0f + 8.0f * static_cast<float>(i / 10));
        BoxCollider& zone = Block(scene, at - glm::vec3(1, 0, 1), at + glm::vec3(1, 2, 1));
        zone.isTrigger = true;
        zone.GetGameObject().AddComponent<ReportCounter>(reports);
    }
    std::vector<CharacterMover*> movers;
    for (int i = 0; i < 500; ++i) {
        GameObject& person = scene.CreateObject("person");
        person.GetTransform().SetPosition({-40.0f + 3.2f * static_cast<float>(i % 25), 0.0f,
                                           -40.0f + 4.0f * static_cast<float>(i / 25)});
        movers.push_back(&person.AddComponent<CharacterMover>());
        person.AddComponent<CapsuleCollider>().center = {0, 0.9f, 0};
        person.AddComponent<ReportCounter>(reports);
    }

    const auto step = [&](int index) {
        // Two seconds one way, two seconds back, slanting into the walls.
        const float way = (index / 100) % 2 == 0 ? 1.0f : -1.0f;
        for (CharacterMover* mover : movers) {
            mover->SimpleMove({.desiredVelocity = {5.0f * way, 0.0f, 1.0f},
                               .maxSpeed = 5,
                               .acceleration = 20,
                               .deceleration = 20,
                               .friction = 8,
                               .brakingFriction = 8,
                               .timeStep = 0.02f});
        }
        world.OnPhysicsStep();
    };
    for (int i = 0; i < 400; ++i) {  // a round trip to grow every buffer
        step(i);
    }

    reports = 0;
    allocations = 0;
    countAllocations = true;
    for (int i = 400; i < 800; ++i) {
        step(i);
    }
    countAllocations = false;

    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(reports, 500) << "the people should be crossing zones";
}

}  // namespace
}  // namespace engine::test
