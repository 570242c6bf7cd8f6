/*
 * Covers two things that need a live scene: reading a world position flattened to the ground
 * plane, and a component base that lets go of its references when it is destroyed. The second uses
 * a small component that reports to a probe owned by the test, so the result can still be read
 * after the component is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "game/base/utils/DestroyedComponent.h"
#include "game/base/utils/Extansions.h"

namespace {

TEST(ExtansionsSceneTest, GetXZPositionFlattensTheWorldPosition) {
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    engine::GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({2.0f, -3.0f, -1.0f});

    // The child's world position is (1 + 2, 5 - 3, 0 - 1) = (3, 2, -1); y is then set to 0.
    EXPECT_EQ(Korvan::Extansions::GetXZPosition(child.GetTransform()),
              glm::vec3(3.0f, 0.0f, -1.0f));
    EXPECT_EQ(Korvan::Extansions::GetXZPosition(parent.GetTransform()),
              glm::vec3(1.0f, 0.0f, 0.0f));
}

struct ReleaseProbe {
    int releases = 0;
    bool attachedAtRelease = false;
};

class HoldingComponent final : public engine::Cloneable<HoldingComponent, DestroyedComponent> {
public:
    ReleaseProbe* probe = nullptr;           // where the test reads what happened
    std::vector<std::shared_ptr<int>> held;  // released on destroy
    engine::Transform* target = nullptr;     // released on destroy

protected:
    // Writes through probe without a check, so a test must set it before the object is destroyed.
    void ReleaseReferences() override {
        ++probe->releases;
        probe->attachedAtRelease = IsAttached();
        held.clear();
        target = nullptr;
    }
};

TEST(DestroyedComponentTest, ReleasesReferencesOnceWhenDestroyed) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("holder");
    ReleaseProbe probe;
    const auto shared = std::make_shared<int>(7);
    HoldingComponent& component = object.AddComponent<HoldingComponent>();
    component.probe = &probe;
    component.held.push_back(shared);
    component.target = &object.GetTransform();
    // One owner is the local variable, the other the copy in held.
    ASSERT_EQ(shared.use_count(), 2);

    scene.Destroy(object);
    EXPECT_EQ(probe.releases, 0);  // destruction waits for the end of the frame
    scene.EndFrame();

    EXPECT_EQ(probe.releases, 1);
    EXPECT_TRUE(probe.attachedAtRelease);
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(DestroyedComponentTest, ReleasesWhenTheSceneGoes) {
    // Declared outside the block, since the component still writes to it while the scene is being
    // destroyed.
    ReleaseProbe probe;
    {
        engine::Scene scene;
        scene.CreateObject("holder").AddComponent<HoldingComponent>().probe = &probe;
    }
    EXPECT_EQ(probe.releases, 1);
}

}  // namespace
