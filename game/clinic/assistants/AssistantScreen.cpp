/*
 * Connects a panel's buttons to two stored bot levels and to the wallet. Init opens the levels,
 * then hands each one with the wallet to its buy button and listens for purchases, so Init has to
 * run before anything can be bought here. A purchase reaches this code only as an event carrying
 * the new level, which is passed on to analytics. The open and close buttons lead to Show, and
 * OnDestroy takes back every subscription through the handles and ids kept when it was made.
 */
#include "game/clinic/assistants/AssistantScreen.h"

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/assistants/BuyButton.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/services/analytics/MultyAnalyticController.h"

AssistantScreen::AssistantScreen() = default;

AssistantScreen::AssistantScreen(const AssistantScreen& other) = default;

AssistantScreen::~AssistantScreen() = default;

void AssistantScreen::Init(PlayerMoneyController& playerMoneyController) {
    // The level pointer doubles as the mark that Init has run. A second pass would overwrite the
    // subscription ids, and Unsubscribe could then no longer remove the first set.
    if (*_assistantLevel) {
        GetScene().GetLog().Warning(
            "AssistantScreen::Init called again: the screen is up already and is left as it is");
        return;
    }
    auto& registry = GetScene().GetModule<Korvan::GameData::PPSave::PlayerPrefsRegistry>();
    _assistantLevel = std::make_shared<IntPlayerPrefsHandler>(registry, kAssistantLevelKey, -1);
    _paymentBotLevel = std::make_shared<IntPlayerPrefsHandler>(registry, kPaymentBotLevelKey, -1);
    // Must be set before the InitButton calls below, which dereference it to pass the wallet on.
    _playerMoneyController = engine::MakeHandle(playerMoneyController);

    InitButton(paymentButton, "paymentButton", *_paymentBotLevel, kPaymentBotName, *_boundPayment,
               *_onPaymentBuy);
    InitButton(assistentButton, "assistentButton", *_assistantLevel, kAssistantBotName,
               *_boundAssistent, *_onAssistentBuy);
    BindShow(openButton, true, *_boundOpen, *_onOpen);
    BindShow(closeButton, false, *_boundClose, *_onClose);
}

void AssistantScreen::Show(bool show) {
    Korvan::Extansions::SafeAnimationPlay(showAnimation, show ? "Show" : "Hide");
}

int AssistantScreen::AssistantLevel() const {
    const auto& level = *_assistantLevel;
    // The pointer is null until Init, so an early caller gets -1, the same answer as for a level
    // never bought.
    return level ? level->Value() : -1;
}

int AssistantScreen::PaymentBotLevel() const {
    const auto& level = *_paymentBotLevel;
    return level ? level->Value() : -1;
}

void AssistantScreen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(paymentButton);
    map.Remap(assistentButton);
    map.Remap(showAnimation);
    map.Remap(openButton);
    map.Remap(closeButton);
}

void AssistantScreen::OnDestroy() {
    Unsubscribe();
}

void AssistantScreen::InitButton(BuyButton* button, const char* field,
                                 const std::shared_ptr<IntPlayerPrefsHandler>& level,
                                 const char* botName, engine::Handle<BuyButton>& bound,
                                 engine::SubscriptionId& subscription) {
    if (button == nullptr) {
        GetScene().GetLog().Error(std::string("AssistantScreen: ") + field +
                                  " is not set in the scene; that bot cannot be bought here");
        return;
    }
    button->Init(level, **_playerMoneyController);
    bound = engine::MakeHandle(*button);
    // The callback holds no reference to the screen, only the botName pointer, so that text must
    // outlive the subscription; both callers pass string constants.
    subscription = button->OnBuy.Subscribe([botName](int newLevel) {
        // Nothing reports before the start-up has brought analytics up; a screen used
        // without it (a tool) buys all the same.
        if (MultyAnalyticController* analytics = MultyAnalyticController::InstObj) {
            analytics->BuyAssistant(botName, newLevel);
        }
    });
}

void AssistantScreen::BindShow(engine::UiButton* button, bool show,
                               engine::Handle<engine::UiButton>& bound,
                               engine::SubscriptionId& subscription) {
    if (button == nullptr) {
        return;
    }
    bound = engine::MakeHandle(*button);
    // Captures a handle instead of a bare this, so a click that arrives once the screen is gone
    // does nothing.
    subscription = button->OnClick.Subscribe([self = engine::MakeHandle(*this), show] {
        if (AssistantScreen* screen = self.Get()) {
            screen->Show(show);
        }
    });
}

void AssistantScreen::Unsubscribe() {
    // A handle is empty if its button was never bound, and the id beside it is then not used.
    if (BuyButton* button = _boundPayment->Get()) {
        button->OnBuy.Unsubscribe(*_onPaymentBuy);
    }
    if (BuyButton* button = _boundAssistent->Get()) {
        button->OnBuy.Unsubscribe(*_onAssistentBuy);
    }
    // With the handles cleared, a repeated call finds no button and does nothing, so the old ids
    // can stay as they are.
    _boundPayment = engine::Handle<BuyButton>();
    _boundAssistent = engine::Handle<BuyButton>();
    if (engine::UiButton* button = _boundOpen->Get()) {
        button->OnClick.Unsubscribe(*_onOpen);
    }
    if (engine::UiButton* button = _boundClose->Get()) {
        button->OnClick.Unsubscribe(*_onClose);
    }
    _boundOpen = engine::Handle<engine::UiButton>();
    _boundClose = engine::Handle<engine::UiButton>();
}
