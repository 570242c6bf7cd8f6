/*
 * Checks what Scene::Instantiate carries from a template tree into a live scene and what it leaves
 * behind. The fixture builds a visitor with a hand in a dormant scene and wires their Wired
 * components to each other and to an object of the live scene. Each test then instantiates the
 * visitor and looks at the copy's settings, references, activation or independence from its
 * source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Scene.h"
#include "tests/support/SceneFixture.h"

namespace {

// A component with settings, a reference inside its tree, a reference outside it, an
// event and run-time state that a copy must not take.
class Wired : public engine::Cloneable<Wired> {
public:
    int setting = 0;
    engine::Transform* inside = nullptr;
    engine::GameObject* outside = nullptr;
    Wired* sibling = nullptr;
    engine::Event<> OnPing;
    // Wrapped so that a copy starts with an empty value; it also lets the class be copied although
    // unique_ptr cannot be.
    engine::NotCloned<std::unique_ptr<int>> runtime;
    int enabledCount = 0;
    bool siblingWiredAtEnable = false;

    void OnEnable() override {
        ++enabledCount;
        // Compares tree roots, because a sibling still pointing into the template would have a
        // different root from the copy. The hand's own Wired has no sibling and counts as wired.
        siblingWiredAtEnable =
            sibling == nullptr ||
            &sibling->GetGameObject().GetTransform().Root() == &GetTransform().Root();
    }

    // Each pointer is offered to the map, which redirects those into the copied tree and leaves
    // others alone, as with outside. A reference field left out here would keep pointing into the
    // template.
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
        map.Remap(sibling);
    }
};

class InstantiateTest : public testing_support::SceneFixture {
protected:
    // Member order matters from here on: the scene must exist before its objects, the root before
    // the hand that takes it as parent, and both before their components.
    engine::Scene templates{engine::SceneSettings{.dormant = true}};
    engine::GameObject& shared = scene.CreateObject("shared");
    engine::GameObject& root = templates.CreateObject("visitor");
    engine::GameObject& hand = templates.CreateObject("hand", &root.GetTransform());
    Wired& rootWired = root.AddComponent<Wired>();
    Wired& handWired = hand.AddComponent<Wired>();

    void SetUp() override {
        root.SetTag("Visitor");
        hand.GetTransform().SetLocalPosition({0.5f, 1.0f, 0.0f});
        rootWired.setting = 7;
        rootWired.inside = &hand.GetTransform();
        rootWired.outside = &shared;
        rootWired.sibling = &handWired;
        // Run-time state and a subscription are set on the template so that their absence from the
        // copy proves something.
        rootWired.runtime = std::make_unique<int>(3);
        rootWired.OnPing.Subscribe([] {});
    }
};

TEST_F(InstantiateTest, CopiesTheTreeWithSettingsAndPointsInnerReferencesAtTheCopy) {
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation. The hand's local (0.5, 1, 0)
    // therefore lands at 4 + 0.5 = 4.5 in x and stays at 1 in y.
    engine::GameObject& copy =
        scene.Instantiate(root, glm::vec3(4.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
    Wired* wired = copy.GetComponent<Wired>();
    ASSERT_NE(wired, nullptr);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    engine::GameObject& copiedHand = copy.GetTransform().GetChild(0).GetGameObject();

    EXPECT_EQ(copy.GetName(), "visitor");
    EXPECT_EQ(copy.GetTag(), "Visitor");
    EXPECT_EQ(wired->setting, 7);
    EXPECT_EQ(wired->inside, &copiedHand.GetTransform());
    EXPECT_EQ(wired->sibling, copiedHand.GetComponent<Wired>());
    EXPECT_EQ(wired->outside, &shared) << "references outside the tree stay as they were";
    EXPECT_TRUE(wired->OnPing.Empty());
    EXPECT_EQ(*wired->runtime, nullptr);
    EXPECT_EQ(&copy.GetScene(), &scene);
    const glm::vec3 handPosition = copiedHand.GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(handPosition.x, 4.5f);
    EXPECT_FLOAT_EQ(handPosition.y, 1.0f);
}

TEST_F(InstantiateTest, OnEnableRunsOnceTheWholeCopyIsWired) {
    engine::GameObject& copy = scene.Instantiate(root);
    Wired* wired = copy.GetComponent<Wired>();
    EXPECT_EQ(wired->enabledCount, 1);
    EXPECT_TRUE(wired->siblingWiredAtEnable);
    EXPECT_EQ(rootWired.enabledCount, 0) << "templates never wake up";
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesAnInactiveSilentCopy) {
    // The copy takes over the inactive flag, so OnEnable must wait for the copy's own
    // SetActive(true), even though its parent is active.
    root.SetActive(false);
    engine::GameObject& copy = scene.Instantiate(root, &shared.GetTransform());
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetComponent<Wired>()->enabledCount, 0);
    EXPECT_EQ(copy.GetTransform().GetParent(), &shared.GetTransform());
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Wired>()->enabledCount, 1);
}

TEST_F(InstantiateTest, CopiesAreIndependentOfEachOtherAndOfTheTemplate) {
    engine::GameObject& a = scene.Instantiate(root);
    engine::GameObject& b = scene.Instantiate(root);
    a.GetComponent<Wired>()->setting = 1;
    EXPECT_EQ(b.GetComponent<Wired>()->setting, 7);
    // The destruction takes effect at the end of the frame, so one frame has to run before the
    // other copy is checked.
    scene.Destroy(a);
    Frames(1);
    EXPECT_TRUE(b.GetComponent<Wired>() != nullptr);
    EXPECT_EQ(rootWired.setting, 7);
}

}  // namespace
