#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/object/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/SceneFixture.h"

namespace engine::test {

// Names parameterised cases after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& c) const {
        return c.param.name;
    }
};

// A scene with its physics world and a few ways to furnish it.
class PhysicsFixture : public testing_support::SceneFixture {
protected:
    PhysicsWorld& world = scene.GetModule<PhysicsWorld>();

    // Runs headless frames until `count` more physics steps have run.
    void PhysicsSteps(int count) {
        const double target = scene.GetTime().fixedTime + count * scene.GetTime().fixedDeltaTime;
        while (scene.GetTime().fixedTime < target - 1e-9) {
            loop.RunFrame();
        }
    }

    // An axis-aligned static box from its lower to its upper corner.
    BoxCollider& Block(const char* name, glm::vec3 lower, glm::vec3 upper) {
        GameObject& object = Object(name);
        object.GetTransform().SetPosition(0.5f * (lower + upper));
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = upper - lower;
        return box;
    }
};

}  // namespace engine::test
