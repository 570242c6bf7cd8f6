/*
 * Drives the assistant screen through its own buttons and checks what a purchase leaves behind:
 * labels, money, stored levels and analytics reports. Launch wires a screen, wallet and journal
 * into the world that HireTest supplies, and has to run before anything else touches the fixture's
 * pointers. The tests then press or click, and read back through LookOf, StoredInt, Money and
 * BuyReports. To check what persists, a test calls Relaunch and then Launch again, which points
 * the fixture at the new objects. Stored levels count from 0 with -1 for nothing bought, while the
 * labels count from 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AppMetricaAnalytic.h"
#include "game/services/analytics/GameAnalyticsEventSender.h"
#include "game/services/analytics/MultyAnalyticController.h"
#include "tests/game/clinic/assistants/HireWorld.h"

namespace assistant_test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a button shows: its action and price labels (and their plain twins) and whether the
// not-enough image is up.
struct Look {
    // "Buy" until something is bought, then "Level N" where N is the stored level plus one: stored
    // 0 reads "Level 1".
    std::string action;
    // The price of the next level, not of the one owned, or "MAX" once there is no next level.
    std::string cost;
    bool notEnough = false;
    // Lets a test compare the whole look at once, so a wrong label can't hide behind a right
    // price.
    bool operator==(const Look&) const = default;
};
// GoogleTest finds this by argument lookup, so a failed comparison prints the labels instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{" << look.action << ", " << look.cost << ", "
               << (look.notEnough ? "not enough" : "enough") << "}";
}

// One launch with the assistant screen on its canvas: two buttons (each a press target
// with its image and four texts), the screen's clips with the buttons that open (on the
// canvas) and close (on the panel) it, the published wallet and analytics with both kits
// writing into a journal in memory.
class AssistantScreenTest : public HireTest {
protected:
    static constexpr const char* kApiKey = "screen-test-key";

    // These pointers only borrow from the scene and stay null until Launch fills them; each Launch
    // overwrites them all.
    engine::MemoryAnalyticsJournal* journal = nullptr;
    PlayerMoneyController* wallet = nullptr;
    AssistantScreen* screen = nullptr;
    engine::GameObject* panelObject = nullptr;
    engine::UiButton* openButton = nullptr;
    engine::UiButton* closeButton = nullptr;

    // Sets the launch up; the screen is brought up with the wallet as the canvas root does.
    void Launch(int newGameMoney, std::vector<int> paymentCosts = {50, 80},
                std::vector<int> assistantCosts = {60, 90}) {
        EconomyWorld& w = *world;
        auto& services = w.scene.GetModule<AnalyticsServices>();
        // The journal goes in before the kits are initialised, so that they write into it from the
        // start.
        journal = &services.SetJournal<engine::MemoryAnalyticsJournal>();
        // A clock that stands still at the epoch keeps the day count in the reports at the 0 that
        // Reported expects.
        w.scene.GetModule<engine::UtcClock>().SetSource(
            [] { return std::chrono::system_clock::time_point{}; });
        engine::GameObject& analytics = w.scene.CreateObject("Analytics");
        auto& fanOut = analytics.AddComponent<MultyAnalyticController>();
        fanOut.gameAnalyticSender = &analytics.AddComponent<GameAnalyticsEventSender>();
        fanOut.appMetricaAnalytic = &analytics.AddComponent<AppMetricaAnalytic>();
        fanOut.appMetricaAnalytic->apiKey = kApiKey;
        fanOut.Init(0, 0);
        // Drops whatever was written during start-up, leaving the journal to what the test itself
        // causes.
        journal->Clear();

        // The amount counts only for a new game: after a relaunch the stored money wins, so
        // Launch(1000) can come up with 670.
        wallet = &w.PublishedWallet(newGameMoney);
        engine::GameObject& panel = w.scene.CreateObject("AssistantScreen");
        panelObject = &panel;
        screen = &panel.AddComponent<AssistantScreen>();
        // Created outside the panel, unlike the close button, so it can still be pressed while the
        // panel is hidden and it outlives the panel.
        openButton = &w.scene.CreateObject("OpenAssistants").AddComponent<engine::UiButton>();
        closeButton = &w.scene.CreateObject("CloseAssistants", &panel.GetTransform())
                           .AddComponent<engine::UiButton>();
        screen->openButton = openButton;
        screen->closeButton = closeButton;
        screen->showAnimation = &panel.AddComponent<engine::ClipPlayer>(
            std::vector<engine::ClipPlayer::Clip>{{"Show", 0.3f, false}, {"Hide", 0.3f, false}});
        screen->paymentButton = &Button(panel, "PaymentButton", std::move(paymentCosts));
        screen->assistentButton = &Button(panel, "AssistantButton", std::move(assistantCosts));
        // Comes last because Init binds the buttons and fills the labels from the fields wired
        // above; tests read the look straight after Launch, with no frame in between.
        screen->Init(*wallet);
    }

    // Builds a button with no highest level set, so it goes on selling past the end of its prices
    // unless a test sets maxLevel.
    BuyButton& Button(engine::GameObject& panel, const char* name, std::vector<int> costs) {
        engine::Scene& scene = world->scene;
        engine::GameObject& object = scene.CreateObject(name, &panel.GetTransform());
        BuyButton& button = object.AddComponent<BuyButton>();
        button.button = &object.AddComponent<engine::UiButton>();
        // The return type is spelled out to keep the reference; a deduced one would try to copy
        // the object.
        const auto child = [&](const char* part) -> engine::GameObject& {
            return scene.CreateObject(part, &object.GetTransform());
        };
        button.notEnoughtMoneyImage = &child("NotEnough").AddComponent<engine::UiImage>();
        button.actionText = &child("Action").AddComponent<engine::UiText>();
        button.costText = &child("Cost").AddComponent<engine::UiText>();
        button.actionTb = &child("ActionTb").AddComponent<engine::UiText>();
        button.costTb = &child("CostTb").AddComponent<engine::UiText>();
        button.costs = std::move(costs);
        return button;
    }

    // The button's look; its label and plain text must agree.
    static Look LookOf(const BuyButton& button) {
        // These checks don't stop the test: on a mismatch the look is still returned and the
        // caller's comparison reports too.
        EXPECT_EQ(button.actionText->text, button.actionTb->text);
        EXPECT_EQ(button.costText->text, button.costTb->text);
        return {button.actionText->text, button.costText->text,
                button.notEnoughtMoneyImage->GetGameObject().ActiveSelf()};
    }

    // The "buy_bot" reports in the journal, without their game time, in the order written.
    std::vector<json> BuyReports() const {
        std::vector<json> reports;
        for (const std::string& line : journal->Lines()) {
            // A malformed line, or one without an event, throws here and fails the test rather
            // than being passed over.
            json parsed = json::parse(line);
            if (parsed.at("event") == "buy_bot") {
                // The time depends on how many frames have run, so it is removed to allow an exact
                // comparison.
                parsed.erase("time");
                reports.push_back(std::move(parsed));
            }
        }
        return reports;
    }
    // The pair of reports both kits write for one purchase.
    static std::vector<json> Reported(const std::string& name, int level) {
        // The arrays are explicit because a braced list of string-first pairs would turn into a
        // JSON object, losing the order of the parameters.
        const json params =
            json::array({json::array({"name", name}), json::array({"level", level}),
                         json::array({"time_spent", 0}), json::array({"days_since_reg", 0})});
        // The order matters, since tests compare whole lists: GameAnalytics comes first, and only
        // its report has a status.
        return {json{{"kit", "GameAnalytics"},
                     {"event", "buy_bot"},
                     {"status", "Complete"},
                     {"params", params}},
                json{{"kit", "AppMetrica"}, {"event", "buy_bot"}, {"params", params}}};
    }

    int Money() const { return wallet->PlayerMoneyCount(); }
};

// One row per button, so the same steps run on both. A purchase must change key and leave otherKey
// at -1; botName is the name expected in the reports.
struct ButtonCase {
    const char* name;
    bool payment;  // the payment bot's button, else the assistant's
    const char* key;
    const char* otherKey;
    const char* botName;
};

class AssistantScreenButtonTest : public AssistantScreenTest,
                                  public ::testing::WithParamInterface<ButtonCase> {
protected:
    // Reads the screen, so it may be called only after Launch.
    BuyButton& Sold() const {
        return GetParam().payment ? *screen->paymentButton : *screen->assistentButton;
    }
};

TEST_P(AssistantScreenButtonTest, BuysWithExactlyThePriceAndNotWithOneUnitLess) {
    const ButtonCase& c = GetParam();
    // Both buttons ask 50 for their first level here.
    Launch(49, {50, 80}, {50, 80});
    BuyButton& button = Sold();
    int raised = 0;
    // The event carries the level just bought, 0 here, not the next one. The counter is captured
    // by reference, so the event must not fire after the test body ends.
    button.OnBuy.Subscribe([&](int level) {
        ++raised;
        EXPECT_EQ(level, 0);
    });
    EXPECT_EQ(LookOf(button), (Look{"Buy", "50", true}));

    // One unit too little: the press changes nothing.
    EXPECT_TRUE(button.button->Press());
    // The press itself counted, because a short wallet shows the image but leaves the button
    // interactable; it is the purchase that is refused.
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(StoredInt(c.key), -1);
    EXPECT_EQ(Money(), 49);
    EXPECT_THAT(BuyReports(), IsEmpty());
    EXPECT_EQ(LookOf(button), (Look{"Buy", "50", true}));

    // The button follows the wallet on the next physics step.
    wallet->AddMoney(1);
    world->Frames(2);
    EXPECT_EQ(LookOf(button), (Look{"Buy", "50", false}));

    // Exactly enough: level 0 is bought and reported, the next level's price is shown.
    EXPECT_TRUE(button.button->Press());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(StoredInt(c.key), 0);
    EXPECT_EQ(StoredInt(c.otherKey), -1);
    EXPECT_EQ(Money(), 0);
    // The 50 are spent, so the next price of 80 is out of reach and the image is back at once,
    // without waiting for a frame.
    EXPECT_EQ(LookOf(button), (Look{"Level 1", "80", true}));
    // The report carries the stored level 0 although the label already reads "Level 1".
    EXPECT_EQ(BuyReports(), Reported(c.botName, 0));
    EXPECT_EQ(c.payment ? screen->PaymentBotLevel() : screen->AssistantLevel(), 0);
}

// The name generator puts the bot's name in the test's name; GoogleTest wants these unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, AssistantScreenButtonTest,
                         ::testing::Values(ButtonCase{"PaymentBot", true, "PaymentBotLevel",
                                                      "AssistantLevel", "payment_bot"},
                                           ButtonCase{"AssistantBot", false, "AssistantLevel",
                                                      "PaymentBotLevel", "assistant_bot"}),
                         [](const auto& param) { return std::string(param.param.name); });

// With a highest level from the scene the button stops there: "MAX", no price, no press,
// and a line for each purchase says what it gives.
TEST_F(AssistantScreenTest, AtItsHighestLevelTheButtonReadsMaxAndCannotBePressed) {
    Launch(1000, {50}, {60, 90});
    BuyButton& button = *screen->assistentButton;
    // The highest level counts from 0, so 1 allows two purchases. It is set after Init has drawn
    // the button, hence the UpdateVisual call below.
    button.maxLevel = 1;
    button.levelLines = {"Hires a helper", "Walks faster"};
    button.levelText = &world->scene.CreateObject("Line").AddComponent<engine::UiText>();
    button.UpdateVisual();
    EXPECT_EQ(button.levelText->text, "Hires a helper");

    EXPECT_TRUE(button.button->Press());
    // 1000 - 60 leaves 940, enough for the 90 asked next. The line has moved on to the second
    // entry, as it describes the coming purchase.
    EXPECT_EQ(LookOf(button), (Look{"Level 1", "90", false}));
    EXPECT_EQ(button.levelText->text, "Walks faster");
    EXPECT_TRUE(button.button->interactable);

    EXPECT_TRUE(button.button->Press());
    EXPECT_EQ(StoredInt("AssistantLevel"), 1);
    EXPECT_EQ(Money(), 1000 - 60 - 90);
    EXPECT_EQ(LookOf(button), (Look{"Level 2", "MAX", false})) << "nothing is missing at the top";
    EXPECT_EQ(button.levelText->text, BuyButton::kTopLevelLine);
    EXPECT_FALSE(button.button->interactable);
    EXPECT_FALSE(button.Price().has_value());

    // Calling the handler directly gets round the disabled button, so this checks that the
    // purchase has its own stop at the top.
    button.BuyClick();
    EXPECT_EQ(StoredInt("AssistantLevel"), 1) << "no level beyond the highest";
    EXPECT_EQ(Money(), 1000 - 60 - 90);
    EXPECT_EQ(BuyReports().size(), 4u) << "two purchases, each reported by both kits";
}

TEST_F(AssistantScreenTest,
       PastTheEndOfItsPricesEveryLevelCostsTheLastOneAndLevelsSurviveARelaunch) {
    Launch(1000);
    BuyButton& button = *screen->assistentButton;
    std::vector<int> money;
    std::vector<std::string> actions;
    for (int press = 0; press < 4; ++press) {
        button.BuyClick();
        money.push_back(Money());
        actions.push_back(LookOf(button).action);
    }
    // The prices paid are 60, 90, 90, 90: the third and fourth levels have no entry of their own
    // and reuse the last.
    EXPECT_THAT(money, ElementsAre(940, 850, 760, 670));
    EXPECT_THAT(actions, ElementsAre("Level 1", "Level 2", "Level 3", "Level 4"));
    EXPECT_EQ(LookOf(button), (Look{"Level 4", "90", false}));
    std::vector<json> expected;
    // Four purchases give eight reports, the two kits' pair for each level in turn.
    for (int level = 0; level < 4; ++level) {
        for (json& report : Reported("assistant_bot", level)) {
            expected.push_back(std::move(report));
        }
    }
    EXPECT_EQ(BuyReports(), expected);

    Relaunch();
    Launch(1000);
    EXPECT_EQ(Money(), 670);
    // Reached through the screen again, since the reference taken above belongs to the earlier
    // launch. The other button still reads "Buy", as the levels are stored under separate keys.
    EXPECT_EQ(LookOf(*screen->assistentButton), (Look{"Level 4", "90", false}));
    EXPECT_EQ(LookOf(*screen->paymentButton), (Look{"Buy", "50", false}));
}

TEST_F(AssistantScreenTest, AHiringZoneOnTheSameKeySeesTheScreensPurchaseAndActsAtTheNextStart) {
    Launch(1000);
    // The zone is given the very key the assistant button stores its level under, which is all
    // that links the two.
    HireZone hire = MakeZone({0, 200}, 0, AssistantScreen::kAssistantLevelKey);
    hire.zones->Init();
    ASSERT_EQ(hire.zone->StoredLevel(), -1);

    screen->assistentButton->BuyClick();
    // The zone reads the new level at once, but a bot appears only when the zones are initialised
    // with that level already stored.
    EXPECT_EQ(hire.zone->StoredLevel(), 0);
    EXPECT_EQ(hire.zone->Bot(), nullptr);

    Relaunch();
    Launch(1000);
    HireZone next = MakeZone({0, 200}, 0, AssistantScreen::kAssistantLevelKey);
    next.zones->Init();
    // Stops the test on a missing bot, since the next line dereferences it.
    ASSERT_NE(next.zone->Bot(), nullptr);
    EXPECT_EQ(next.zone->Bot()->BotLevel(), 0);
}

TEST_F(AssistantScreenTest, ShowAndHidePlayTheirClips) {
    Launch(0);
    screen->Show(true);
    EXPECT_EQ(screen->showAnimation->CurrentClip(), "Show");
    screen->Show(false);
    EXPECT_EQ(screen->showAnimation->CurrentClip(), "Hide");
}

TEST_F(AssistantScreenTest, TheOpenAndCloseButtonsShowAndHideThePanelFromInitOn) {
    Launch(0);
    screen->Init(*wallet);  // ignored: the buttons stay bound once
    EXPECT_EQ(openButton->OnClick.Count(), 1u);
    EXPECT_EQ(closeButton->OnClick.Count(), 1u);
    ASSERT_TRUE(openButton->Press());
    EXPECT_EQ(screen->showAnimation->CurrentClip(), "Show");
    // Frames pass between the presses so that the opening clip gets to run before the closing one
    // is asked for.
    world->Frames(30);
    ASSERT_TRUE(closeButton->Press());
    EXPECT_EQ(screen->showAnimation->CurrentClip(), "Hide");

    // The open button lives on the canvas, past the panel's end.
    world->scene.Destroy(*panelObject);
    world->Frames(1);
    // The screen has to take its handler off as it goes; one left behind would call into a
    // destroyed screen on the press below.
    EXPECT_TRUE(openButton->OnClick.Empty());
    // Still true with nobody subscribed: the result tells that the button could be pressed, not
    // that something answered.
    EXPECT_TRUE(openButton->Press());
}

}  // namespace
}  // namespace assistant_test
