#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"
#include "game/base/gamedata/StoredKeys.h"

namespace engine {
class ClipPlayer;
class CloneMap;
class UiButton;
}  // namespace engine

namespace Game::Metagame {
class PlayerMoneyController;
}  // namespace Game::Metagame

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

class BuyButton;

// The canvas panel on which the player buys levels of two kinds of worker with money from
// the wallet: the cash desk's payment bot (stored as "PaymentBotLevel") and the assistant
// bot (stored as "AssistantLevel"). Each purchase is reported to analytics as "buy_bot".
//
// The levels bought here change the stored values, and through the shared keys the values
// every other holder of the same key sees; the cash desk and the assistant purchase zones
// act on them when they next start. The canvas root calls Init.
class AssistantScreen final : public engine::Cloneable<AssistantScreen> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;
    using PlayerMoneyController = Game::Metagame::PlayerMoneyController;

    // The stored keys of the two levels, -1 (nothing bought) by default.
    static constexpr const char* kAssistantLevelKey =
        Korvan::GameData::PPSave::StoredKeys::kAssistantLevel;
    static constexpr const char* kPaymentBotLevelKey =
        Korvan::GameData::PPSave::StoredKeys::kPaymentBotLevel;
    // The names the purchases are reported under.
    static constexpr const char* kPaymentBotName = "payment_bot";
    static constexpr const char* kAssistantBotName = "assistant_bot";

    AssistantScreen();
    AssistantScreen(const AssistantScreen& other);
    ~AssistantScreen() override;

    // Opens the two stored levels, hands each with the wallet (initialised) to its button,
    // reports every purchase and binds openButton and closeButton to Show. Called once by
    // the canvas root; a second call is ignored with a warning.
    void Init(PlayerMoneyController& playerMoneyController);
    // Plays "Show" or "Hide" on showAnimation (nothing without one). Bound by Init to
    // openButton and closeButton.
    void Show(bool show);

    // The stored levels, -1 while nothing is bought (and before Init).
    int AssistantLevel() const;
    int PaymentBotLevel() const;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene; every reference non-owning.
    // Sells the payment bot's levels (must be set).
    BuyButton* paymentButton = nullptr;
    // Sells the assistant bot's levels (must be set).
    BuyButton* assistentButton = nullptr;
    // The panel's clips "Show" and "Hide" (optional).
    engine::ClipPlayer* showAnimation = nullptr;
    // The buttons that open and close the panel (optional): the open one usually sits
    // outside the panel, on the canvas.
    engine::UiButton* openButton = nullptr;
    engine::UiButton* closeButton = nullptr;

private:
    // Binds one button to its level and its report; a button the scene leaves out is
    // reported and skipped.
    void InitButton(BuyButton* button, const char* field,
                    const std::shared_ptr<IntPlayerPrefsHandler>& level, const char* botName,
                    engine::Handle<BuyButton>& bound, engine::SubscriptionId& subscription);
    // Binds a press of the button (if set) to Show(show).
    void BindShow(engine::UiButton* button, bool show, engine::Handle<engine::UiButton>& bound,
                  engine::SubscriptionId& subscription);
    void Unsubscribe();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::shared_ptr<IntPlayerPrefsHandler>> _assistantLevel;
    engine::NotCloned<std::shared_ptr<IntPlayerPrefsHandler>> _paymentBotLevel;
    engine::NotCloned<engine::Handle<PlayerMoneyController>> _playerMoneyController;
    engine::NotCloned<engine::Handle<BuyButton>> _boundPayment;
    engine::NotCloned<engine::Handle<BuyButton>> _boundAssistent;
    engine::NotCloned<engine::SubscriptionId> _onPaymentBuy;
    engine::NotCloned<engine::SubscriptionId> _onAssistentBuy;
    engine::NotCloned<engine::Handle<engine::UiButton>> _boundOpen;
    engine::NotCloned<engine::Handle<engine::UiButton>> _boundClose;
    engine::NotCloned<engine::SubscriptionId> _onOpen;
    engine::NotCloned<engine::SubscriptionId> _onClose;
};
