#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/object/Transform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/tutorial/MoneyGoalDisplay.h"
#include "tests/view/canvas/CanvasFixture.h"
#include "view/canvas/CanvasDrawBuilder.h"
#include "view/canvas/ElementDrawer.h"
#include "view/canvas/PlayerNotice.h"
#include "view/canvas/WorldLabelBound.h"
#include "view/clinic/ClinicCanvasPresenter.h"

namespace {

using frontend::CanvasDrawList;
using frontend::CanvasPrimitive;
using Kind = CanvasPrimitive::Kind;

// The canvas designed for 540 x 960 on a window twice that size, with a 200 x 80 button
// at (100, 200) and its centred label.
class CanvasDrawBuilderTest : public canvas_test::CanvasFixture {
protected:
    const glm::vec2 window{1080.0f, 1920.0f};
    // The clinic's presenter, as the game runs with it.
    const frontend::ClinicCanvasPresenter presenter{};
    frontend::CanvasDrawBuilder builder = WithPresenter(canvas_test::FakeMeasure, presenter);
    engine::UiImage& buttonImage = Place<engine::UiImage>("Buy", {100, 200}, {200, 80});
    engine::UiButton& button = buttonImage.GetGameObject().AddComponent<engine::UiButton>();
    engine::UiText& label =
        Place<engine::UiText>("BuyLabel", {0, 0}, {200, 80}, &buttonImage.GetGameObject());

    void SetUp() override {
        buttonImage.sprite = "button";
        buttonImage.colour = {0.35f, 0.8f, 0.4f, 1.0f};
        label.text = "Buy";
        label.fontSize = 30.0f;
        label.colour = glm::vec4(1.0f);
    }

    static frontend::CanvasDrawBuilder WithPresenter(frontend::TextMeasure measure,
                                                     const frontend::CanvasPresenter& presenter) {
        frontend::CanvasDrawBuilder made(std::move(measure));
        made.SetPresenter(&presenter);
        return made;
    }

    CanvasDrawList Build(const frontend::PointerState& pointer = {},
                         const engine::Camera* camera = nullptr) {
        CanvasDrawList list;
        builder.Build(scene, camera, window, pointer, list);
        return list;
    }
    // The last primitive drawing this text (the label itself, over its shadow).
    static const CanvasPrimitive* FindText(const CanvasDrawList& list, const std::string& text) {
        const auto& all = list.Primitives();
        const auto it = std::find_if(all.rbegin(), all.rend(), [&](const CanvasPrimitive& p) {
            return p.kind == Kind::Text && p.text == text;
        });
        return it == all.rend() ? nullptr : &*it;
    }
    // The button's centre as an engine screen point (pixels, y up).
    glm::vec2 ButtonCentreOnScreen() const { return glm::vec2(200.0f, 240.0f) * 2.0f; }
};

TEST_F(CanvasDrawBuilderTest, LabelsAreScaledWithTheCanvasAndCentredInTheirBox) {
    const CanvasDrawList list = Build();
    const CanvasPrimitive* text = FindText(list, "Buy");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->fontPixels, 60.0f);
    // Box in the window: x 200..600, rows 1920 - 560 .. 1920 - 400; "Buy" is 90 x 60.
    EXPECT_FLOAT_EQ(text->position.x, 355.0f);
    EXPECT_FLOAT_EQ(text->position.y, 1410.0f);
    EXPECT_EQ(text->colour, glm::vec4(1.0f));
    // A light label has its soft shadow drawn first, a few pixels lower.
    const auto shadows = std::count_if(list.Primitives().begin(), list.Primitives().end(),
                                       [](const CanvasPrimitive& p) {
                                           return p.kind == Kind::Text && p.text == "Buy" &&
                                                  p.position.y > 1410.0f && p.colour.a < 0.5f;
                                       });
    EXPECT_EQ(shadows, 1);
}

// The save's notice, on the canvas scaled twice: a plate across the window under the top
// strip (110 units, 220 pixels), its text broken over two centred lines inside it, drawn
// after every screen so nothing covers it, and gone once its time is up.
TEST_F(CanvasDrawBuilderTest, APostedNoticeIsABannerUnderTheTopStripOverTheScreens) {
    frontend::PlayerNotice notice;
    builder.SetNotice(&notice);
    const std::size_t without = Build().Primitives().size();

    notice.Post("progress is not being saved: the disk is full");
    const CanvasDrawList list = Build();
    const auto& all = list.Primitives();
    ASSERT_EQ(all.size(), without + 3) << "the plate and two lines, after the screens";
    const CanvasPrimitive& plate = all[without];
    EXPECT_EQ(plate.kind, Kind::ConvexFill);
    float top = 1e9f;
    float bottom = -1e9f;
    for (const glm::vec2 point : plate.points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        EXPECT_GE(point.x, 0.0f);
        EXPECT_LE(point.x, window.x);
    }
    EXPECT_GT(top, 220.0f) << "the wallet's strip stays clear";
    EXPECT_LT(bottom, 0.25f * window.y);
    const CanvasPrimitive& first = all[without + 1];
    const CanvasPrimitive& second = all[without + 2];
    ASSERT_EQ(first.kind, Kind::Text);
    ASSERT_EQ(second.kind, Kind::Text);
    EXPECT_EQ(first.text + " " + second.text, notice.Text());
    for (const CanvasPrimitive* line : {&first, &second}) {
        const float width = canvas_test::FakeMeasure(line->text, line->fontPixels).x;
        EXPECT_NEAR(line->position.x + 0.5f * width, 0.5f * window.x, 1.0f) << line->text;
        EXPECT_GT(line->position.y, top);
        EXPECT_LT(line->position.y + line->fontPixels, bottom);
        EXPECT_EQ(line->colour, glm::vec4(1.0f));
    }

    // Half a second before its end it is half faded; after it nothing is left.
    Seconds(frontend::PlayerNotice::kShowSeconds - 0.5);
    EXPECT_NEAR(FindText(Build(), first.text)->colour.a, 0.5f, 0.05f);
    Seconds(1.0);
    EXPECT_EQ(Build().Primitives().size(), without);

    notice.Post("again");
    EXPECT_NE(FindText(Build(), "again"), nullptr);
    notice.Dismiss();
    EXPECT_EQ(Build().Primitives().size(), without);
}

// A window with no game in it (a browser tab refused the save) still shows the notice,
// at the top, sized as on the design canvas fitted to the window's height.
TEST_F(CanvasDrawBuilderTest, TheNoticeAloneIsDrawnWithoutAScene) {
    frontend::PlayerNotice notice;
    builder.SetNotice(&notice);
    CanvasDrawList list;
    builder.BuildNotice(0.0, window, list);
    EXPECT_TRUE(list.Empty());

    notice.Post("storage is unavailable");
    builder.BuildNotice(0.0, window, list);
    ASSERT_EQ(list.Primitives().size(), 2u);
    const CanvasPrimitive* text = FindText(list, "storage is unavailable");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->fontPixels, 52.0f);
    EXPECT_LT(text->position.y, 200.0f);
}

TEST_F(CanvasDrawBuilderTest, APressedButtonSinksWithItsLabelWhileHoveringOnlyLightensIt) {
    const float rest = FindText(Build(), "Buy")->position.y;

    frontend::PointerState hover{true, ButtonCentreOnScreen(), false};
    EXPECT_FLOAT_EQ(FindText(Build(hover), "Buy")->position.y, rest);

    frontend::PointerState press{true, ButtonCentreOnScreen(), true};
    const float sunk = FindText(Build(press), "Buy")->position.y;
    EXPECT_NEAR(sunk - rest, std::round(frontend::ElementDrawer::PressDepth(160.0f) * 0.7f), 1.0f);
    EXPECT_GT(sunk, rest);

    // Holding the pointer down elsewhere presses nothing.
    frontend::PointerState elsewhere{true, {900.0f, 1500.0f}, true};
    EXPECT_FLOAT_EQ(FindText(Build(elsewhere), "Buy")->position.y, rest);
}

TEST_F(CanvasDrawBuilderTest, AButtonThatIsNotInteractableIsGreyedWithItsLabel) {
    const CanvasDrawList normal = Build();
    button.interactable = false;
    const CanvasDrawList greyed = Build();
    ASSERT_EQ(normal.Primitives().size(), greyed.Primitives().size());
    // The face (the largest green fill) loses its colour and some of its opacity.
    const auto saturation = [](glm::vec4 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    float normalSaturation = 0.0f;
    float greyedSaturation = 0.0f;
    for (std::size_t i = 0; i < normal.Primitives().size(); ++i) {
        normalSaturation = std::max(normalSaturation, saturation(normal.Primitives()[i].colour));
        greyedSaturation = std::max(greyedSaturation, saturation(greyed.Primitives()[i].colour));
    }
    EXPECT_LT(greyedSaturation, 0.5f * normalSaturation);
    EXPECT_LT(FindText(greyed, "Buy")->colour.a, 1.0f);
}

TEST_F(CanvasDrawBuilderTest, HiddenElementsAndClearPanelsDrawNothing) {
    buttonImage.GetGameObject().SetActive(false);
    EXPECT_TRUE(Build().Empty());
}

// The first-launch buttons get a smiling portrait each, standing above the button.
TEST_F(CanvasDrawBuilderTest, TheAvatarButtonsGetAPortraitAboveThem) {
    const std::size_t plain = Build().Primitives().size();
    auto& choose = canvasObject.AddComponent<Game::UI::ChooseScreenUI>();
    choose.maleButton = &button;
    const CanvasDrawList list = Build();
    ASSERT_GT(list.Primitives().size(), plain + 10);
    // The button's top edge is at row 1920 - 560; the portrait lies wholly above it.
    float lowest = 0.0f;
    float highest = 1920.0f;
    for (std::size_t i = plain; i < list.Primitives().size(); ++i) {
        for (glm::vec2 point : list.Primitives()[i].points) {
            lowest = std::max(lowest, point.y);
            highest = std::min(highest, point.y);
        }
    }
    EXPECT_LT(lowest, 1920.0f - 560.0f);
    EXPECT_GT(highest, 0.0f);
}

// World labels: a camera at the origin looking along +Z, labels of 200 x 70 canvas units of
// 1 cm each, 12 m away.
class WorldLabelTest : public CanvasDrawBuilderTest {
protected:
    engine::Camera& camera = Object("Camera").AddComponent<engine::Camera>();
    engine::GameObject& area = Object("Area");
    engine::GameObject& labelObject = scene.CreateObject("PriceLabel", &area.GetTransform());
    engine::UiCanvas& labelCanvas = labelObject.AddComponent<engine::UiCanvas>();
    engine::UiText& price = labelObject.AddComponent<engine::UiText>();

    void SetUp() override {
        CanvasDrawBuilderTest::SetUp();
        buttonImage.GetGameObject().SetActive(false);
        labelCanvas.renderMode = engine::UiCanvas::RenderMode::WorldSpace;
        labelCanvas.referenceResolution = {200.0f, 70.0f};
        labelObject.GetTransform().SetLocalScale(glm::vec3(0.01f));
        area.GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
        price.Stretch();
        price.text = "300$";
        price.fontSize = 52.0f;
    }
    CanvasDrawList Build() { return CanvasDrawBuilderTest::Build({}, &camera); }
};

TEST_F(WorldLabelTest, LabelsInFrontOfTheCameraAreDrawnThoseBehindItAreNot) {
    const CanvasDrawList list = Build();
    const CanvasPrimitive* text = FindText(list, "300$");
    ASSERT_NE(text, nullptr);
    // Centred on the middle of the window, where the label's object lands.
    EXPECT_NEAR(text->position.x + 0.25f * text->fontPixels * 4.0f, 540.0f, 1.0f);
    EXPECT_NEAR(text->position.y + 0.5f * text->fontPixels, 960.0f, 1.0f);

    EXPECT_TRUE(CanvasDrawBuilderTest::Build({}, nullptr).Empty());
    area.GetTransform().SetPosition({0.0f, 0.0f, -12.0f});
    EXPECT_TRUE(Build().Empty());
}

// Whatever scale a label's transform reaches (a pop, a tween, a panel scaled by mistake),
// it is drawn no larger than its share of the window, around the same centre.
TEST_F(WorldLabelTest, ALabelScaledFarUpIsDrawnNoLargerThanItsBound) {
    // The plate's bounds; the text's size is checked against the height bound on the way.
    const auto bounds = [&](float scale) {
        labelObject.GetTransform().SetLocalScale(glm::vec3(scale));
        glm::vec2 low(1e9f);
        glm::vec2 high(-1e9f);
        const CanvasDrawList list = Build();
        for (const CanvasPrimitive& p : list.Primitives()) {
            for (glm::vec2 point : p.points) {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
            if (p.kind == Kind::Text) {
                EXPECT_LE(p.fontPixels, frontend::kWorldLabelMaxHeightShare * window.y);
            }
        }
        return std::pair{low, high};
    };
    price.text = "3/8";
    labelObject.AddComponent<engine::UiImage>().sprite = "rounded";
    const auto [calmLow, calmHigh] = bounds(0.01f);
    const auto [blownLow, blownHigh] = bounds(0.51f);  // half a unit added to 0.01
    EXPECT_LE(blownHigh.y - blownLow.y, frontend::kWorldLabelMaxHeightShare * window.y + 1.0f);
    EXPECT_LE(blownHigh.x - blownLow.x, frontend::kWorldLabelMaxWidthShare * window.x + 1.0f);
    canvas_test::ExpectNear(0.5f * (blownLow + blownHigh), 0.5f * (calmLow + calmHigh), 2.0f);
    // A label drawn as designed is left as it is.
    EXPECT_LT(calmHigh.y - calmLow.y, frontend::kWorldLabelMaxHeightShare * window.y);
}

// The top strip of the screen (wallet, gear, helpers button; 110 design units, 220 pixels
// here) is the screen canvas's: a label that rises into it fades away instead of being read
// as part of the wallet.
TEST_F(WorldLabelTest, LabelsStayOutOfTheTopStripOfTheScreen) {
    const float band = frontend::kHudBandUnits * 2.0f;
    int drawn = 0;
    int hidden = 0;
    for (float height = 0.0f; height < 8.0f; height += 0.25f) {
        area.GetTransform().SetPosition({0.0f, height, 12.0f});
        const CanvasDrawList list = Build();
        if (const CanvasPrimitive* text = FindText(list, "300$")) {
            ++drawn;
            EXPECT_GT(text->position.y + 0.5f * text->fontPixels, band) << "at height " << height;
        } else {
            ++hidden;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(hidden, 0);
}

// Under the strip hang widgets of their own: a label that comes under the money goal fades
// away, and is drawn in full once the goal is down or the label is clear of it.
TEST_F(WorldLabelTest, LabelsStayOutFromUnderTheMoneyGoal) {
    // The label lands on the window's centre, (270, 480) in design units.
    engine::UiImage& goalPanel = Place<engine::UiImage>("GoalPanel", {170, 430}, {200, 100});
    Object("Goal").AddComponent<MoneyGoalDisplay>().panel = &goalPanel.GetGameObject();
    EXPECT_EQ(FindText(Build(), "300$"), nullptr) << "under the goal";

    goalPanel.GetGameObject().SetActive(false);
    const CanvasDrawList downList = Build();
    const CanvasPrimitive* goalDown = FindText(downList, "300$");
    ASSERT_NE(goalDown, nullptr);
    EXPECT_FLOAT_EQ(goalDown->colour.a, 1.0f);

    goalPanel.GetGameObject().SetActive(true);
    goalPanel.offset = {170, 700};
    const CanvasDrawList besideList = Build();
    const CanvasPrimitive* beside = FindText(besideList, "300$");
    ASSERT_NE(beside, nullptr);
    EXPECT_FLOAT_EQ(beside->colour.a, 1.0f);
}

TEST_F(WorldLabelTest, LabelsFadeOutInACloseUp) {
    area.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(FindText(Build(), "300$"), nullptr);
}

// The avatar choice frames the characters up close: the clinic's labels wait until the
// panel has faded out.
TEST_F(WorldLabelTest, LabelsWaitWhileTheAvatarChoiceIsUp) {
    engine::GameObject& choice = scene.CreateObject("Choice", &canvasObject.GetTransform());
    choice.AddComponent<Game::UI::ChooseScreenUI>();
    EXPECT_EQ(FindText(Build(), "300$"), nullptr);
    choice.SetActive(false);
    EXPECT_NE(FindText(Build(), "300$"), nullptr);
}

// A purchase area's price label carries a bar of the share still to pay, read from the
// floor bar's x scale.
TEST_F(WorldLabelTest, PriceLabelsShowTheShareStillToPay) {
    BuyArea& buyArea = area.AddComponent<BuyArea>();
    engine::GameObject& floorBar = scene.CreateObject("FillBar", &area.GetTransform());
    buyArea.baseFill = &floorBar.GetTransform();
    const auto barWidths = [&](float share) {
        floorBar.GetTransform().SetLocalScale({share, 1.0f, 1.0f});
        const CanvasDrawList list = Build();
        std::vector<float> widths;
        for (const CanvasPrimitive& p : list.Primitives()) {
            if (p.kind != Kind::ConvexFill) {
                continue;
            }
            float low = 1e9f;
            float high = -1e9f;
            for (glm::vec2 point : p.points) {
                low = std::min(low, point.x);
                high = std::max(high, point.x);
            }
            widths.push_back(high - low);
        }
        return widths;
    };
    const std::vector<float> full = barWidths(1.0f);
    ASSERT_EQ(full.size(), 2u);  // the track, then the fill
    const float inner = full[1];
    EXPECT_LT(inner, full[0]);
    const std::vector<float> quarter = barWidths(0.25f);
    ASSERT_EQ(quarter.size(), 2u);
    EXPECT_NEAR(quarter[1], 0.25f * inner, 0.5f);
    // Fully paid (or a broken scale): the track alone.
    EXPECT_EQ(barWidths(0.0f).size(), 1u);
}

// The progress timer's panel, dark disc included, is only up while a timer runs: its icon
// holder is then active.
TEST_F(WorldLabelTest, TheTimerPanelShowsOnlyWhileItsIconHolderIsUp) {
    price.text.clear();
    auto& timer = labelObject.AddComponent<ProccessModule>();
    engine::GameObject& disc = scene.CreateObject("Disc", &labelObject.GetTransform());
    auto& discImage = disc.AddComponent<engine::UiImage>();
    discImage.sprite = "circle";
    engine::GameObject& holder = scene.CreateObject("Holder", &labelObject.GetTransform());
    timer.baseActionIcon = &holder.GetTransform();

    holder.SetActive(false);
    EXPECT_TRUE(Build().Empty());
    holder.SetActive(true);
    EXPECT_FALSE(Build().Empty());
    holder.GetTransform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_TRUE(Build().Empty());
}

// Without the clinic's presenter the view knows no timers or price bars: the label is drawn as
// the canvas model has it, its timer's idle state and its area's price bar unseen.
TEST_F(WorldLabelTest, WithoutAPresenterLabelsAreDrawnAsTheCanvasHasThem) {
    engine::GameObject& holder = scene.CreateObject("Holder", &labelObject.GetTransform());
    labelObject.AddComponent<ProccessModule>().baseActionIcon = &holder.GetTransform();
    holder.SetActive(false);
    area.AddComponent<BuyArea>();
    EXPECT_TRUE(Build().Empty());
    builder.SetPresenter(nullptr);
    const CanvasDrawList list = Build();
    EXPECT_NE(FindText(list, "300$"), nullptr);
    for (const CanvasPrimitive& p : list.Primitives()) {
        EXPECT_NE(p.kind, Kind::ConvexFill) << "a price bar without a presenter";
    }
}

TEST(CanvasJoystick, TheRingAndKnobAreDrawnWhereTheViewPutsThem) {
    const auto view = frontend::JoystickView::ForDrag(true, {100, 100}, {1, 0}, 60.0f, 400.0f);
    ASSERT_TRUE(view.has_value());
    CanvasDrawList list;
    frontend::CanvasDrawBuilder::AddJoystick(*view, list);
    bool ring = false;
    bool knob = false;
    for (const CanvasPrimitive& p : list.Primitives()) {
        ring = ring || (p.kind == Kind::CircleStroke && p.centre == glm::vec2(100, 300) &&
                        p.radius == 60.0f);
        knob = knob ||
               (p.kind == Kind::CircleFill && p.centre == glm::vec2(160, 300) && p.colour.a > 0.8f);
    }
    EXPECT_TRUE(ring);
    EXPECT_TRUE(knob);
}

}  // namespace
