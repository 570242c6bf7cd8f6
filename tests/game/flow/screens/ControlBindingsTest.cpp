/*
 * Checks that handlers bound to a button and a toggle run while the bindings hold them, and are
 * taken off the controls by clearing, by destruction and by assignment. The fixture counts presses
 * and records the toggle's values, which shows whether a handler was called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/flow/screens/ControlBindings.h"
#include "tests/support/SceneFixture.h"

namespace Game::UI {
namespace {

class ControlBindingsTest : public testing_support::SceneFixture {
protected:
    engine::GameObject& buttonObject = Object("Button");
    engine::UiButton& button = buttonObject.AddComponent<engine::UiButton>();
    engine::GameObject& toggleObject = Object("Toggle");
    engine::UiToggle& toggle = toggleObject.AddComponent<engine::UiToggle>();
    int presses = 0;
    std::vector<bool> changes;

    void BindBoth(ControlBindings& bindings) {
        bindings.Bind(&button, [this] { ++presses; });
        bindings.Bind(&toggle, [this](bool on) { changes.push_back(on); });
    }
};

TEST_F(ControlBindingsTest, PressesAndToldChangesReachTheHandlersUntilCleared) {
    ControlBindings bindings;
    // The casts pick the overload. A null control is skipped and adds nothing to the count.
    bindings.Bind(static_cast<engine::UiButton*>(nullptr), [this] { ++presses; });
    bindings.Bind(static_cast<engine::UiToggle*>(nullptr), [this](bool) { ++presses; });
    EXPECT_EQ(bindings.Count(), 0u);
    BindBoth(bindings);
    EXPECT_EQ(bindings.Count(), 2u);

    button.Press();
    toggle.Press();
    toggle.SetIsOn(false, false);  // a silent update is not a change to act on
    toggle.Press();
    EXPECT_EQ(presses, 1);
    // The toggle goes on, is silently put off, then goes on again. Had the silent step been told,
    // the list would be true, false, true.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));

    bindings.Clear();
    EXPECT_EQ(bindings.Count(), 0u);
    EXPECT_TRUE(button.OnClick.Empty());
    EXPECT_TRUE(toggle.OnValueChanged.Empty());
    button.Press();
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlBindingsTest, TheEndOfTheBindingsLetsGoAndAControlGoneFirstIsPassedOver) {
    {
        ControlBindings bindings;
        BindBoth(bindings);
        // Destroyed while still bound; the frame lets that take effect before the bindings'
        // destructor runs at the closing brace.
        scene.Destroy(toggleObject);
        Frames(1);
    }  // must not reach for the destroyed toggle
    EXPECT_TRUE(button.OnClick.Empty());
    button.Press();
    EXPECT_EQ(presses, 0);
}

TEST_F(ControlBindingsTest, ACopyBindsNothingAndAssigningOverLetsGo) {
    ControlBindings bindings;
    BindBoth(bindings);
    ControlBindings copy(bindings);
    EXPECT_EQ(copy.Count(), 0u);
    copy.Clear();
    EXPECT_EQ(button.OnClick.Count(), 1u) << "a copy's end must not undo the original";

    // The copy is empty, so assigning it releases both handlers and takes over none.
    bindings = copy;
    EXPECT_EQ(bindings.Count(), 0u);
    EXPECT_TRUE(button.OnClick.Empty());
    EXPECT_TRUE(toggle.OnValueChanged.Empty());
}

}  // namespace
}  // namespace Game::UI
