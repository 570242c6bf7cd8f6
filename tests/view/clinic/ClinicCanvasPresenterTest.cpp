#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/tutorial/MoneyGoalDisplay.h"
#include "tests/support/SceneFixture.h"
#include "view/clinic/ClinicCanvasPresenter.h"

namespace {

using frontend::AvatarChoice;

// The canvas presenter keeps the few objects it looks for from frame to frame; what it
// answers must still be the scene as it is at each call.
class ClinicCanvasPresenterTest : public testing_support::SceneFixture {
protected:
    const frontend::ClinicCanvasPresenter presenter{};

    std::vector<AvatarChoice> Choices() const {
        std::vector<AvatarChoice> out;
        presenter.AvatarChoices(scene, out);
        return out;
    }
    std::vector<const engine::UiElement*> Widgets() const {
        std::vector<const engine::UiElement*> out;
        presenter.HudWidgets(scene, out);
        return out;
    }

    engine::GameObject& ChoiceScreen(const char* name) {
        engine::GameObject& screen = scene.CreateObject(name);
        engine::GameObject& male = scene.CreateObject("male", &screen.GetTransform());
        auto& choose = screen.AddComponent<Game::UI::ChooseScreenUI>();
        choose.maleButton = &male.AddComponent<engine::UiButton>();
        return screen;
    }
};

TEST_F(ClinicCanvasPresenterTest, AvatarChoicesFollowScreensMadeHiddenAndDestroyed) {
    EXPECT_TRUE(Choices().empty());
    engine::GameObject& first = ChoiceScreen("first");
    Frames(1);
    std::vector<AvatarChoice> choices = Choices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].screen, &first);
    EXPECT_EQ(choices[0].maleButton, &first.GetTransform().Children()[0]->GetGameObject());
    EXPECT_EQ(choices[0].femaleButton, nullptr);

    engine::GameObject& second = ChoiceScreen("second");
    first.SetActive(false);
    choices = Choices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].screen, &second);

    first.SetActive(true);
    scene.Destroy(second);
    Frames(1);
    choices = Choices();
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].screen, &first);
}

// A goal display's panel is among the heads-up widgets from the moment the display is put on
// an object already in the scene, and no longer once the display is marked for destruction.
TEST_F(ClinicCanvasPresenterTest, HudWidgetsFollowAGoalDisplayAddedAndDestroyed) {
    engine::GameObject& holder = scene.CreateObject("goal");
    engine::GameObject& panel = scene.CreateObject("panel");
    const auto& image = panel.AddComponent<engine::UiImage>();
    EXPECT_TRUE(Widgets().empty());
    auto& goal = holder.AddComponent<MoneyGoalDisplay>();
    goal.panel = &panel;
    EXPECT_EQ(Widgets(), (std::vector<const engine::UiElement*>{&image}));
    scene.Destroy(goal);
    EXPECT_TRUE(Widgets().empty());
    Frames(1);
    EXPECT_TRUE(Widgets().empty());
}

}  // namespace
