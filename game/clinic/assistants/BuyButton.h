#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/object/Handle.h"

namespace engine {
class CloneMap;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace Game::Metagame {
class PlayerMoneyController;
}  // namespace Game::Metagame

namespace Korvan::GameData::PPSave {
class IntPlayerPrefsHandler;
}  // namespace Korvan::GameData::PPSave

// A button on the assistant screen that sells levels of one kind of worker for money from
// the wallet. It reads "Buy" while nothing is bought, then "Level n" (a stored level L reads
// as level L + 1), shows the price of the next level, and shows notEnoughtMoneyImage while
// the wallet holds less than that price. Past the end of costs every further level costs the
// last entry, unless the scene gives a highest level: there the price reads "MAX" and the
// button can no longer be pressed. An optional line says what the next level gives.
//
// The screen that owns it calls Init; from then on it refreshes itself every physics step.
class BuyButton final : public engine::Cloneable<BuyButton> {
public:
    using IntPlayerPrefsHandler = Korvan::GameData::PPSave::IntPlayerPrefsHandler;
    using PlayerMoneyController = Game::Metagame::PlayerMoneyController;

    // The action text while nothing is bought.
    static constexpr const char* kBuyText = "Buy";
    // The action text once bought, with the level shown (stored level + 1).
    static constexpr const char* kLevelText = "Level {0}";
    // The price text, and the level line, at the highest level.
    static constexpr const char* kMaxText = "MAX";
    static constexpr const char* kTopLevelLine = "Top level reached";

    BuyButton();
    BuyButton(const BuyButton& other);
    ~BuyButton() override;

    // handledLevel: the stored level this button sells (shared with its owner, non-null);
    // playerMoneyController: the wallet, initialised. Binds the press of `button` (if set)
    // to BuyClick and shows the state at once. A second call takes the new level and wallet.
    void Init(std::shared_ptr<IntPlayerPrefsHandler> handledLevel,
              PlayerMoneyController& playerMoneyController);
    // Writes the action and the price, and shows or hides the not-enough image. Does nothing
    // before Init.
    void UpdateVisual();
    // Buys the next level when the wallet holds the whole price: the stored level goes up by
    // one, the price leaves the wallet, the visuals follow and OnBuy is raised with the new
    // level. With too little money (or before Init) nothing happens.
    void BuyClick();

    // The stored level sold here, -1 while nothing is bought (and before Init).
    int HandledLevel() const;
    // The price of the next level in money units (>= 0); none while costs is empty or at the
    // highest level.
    std::optional<int> Price() const;
    // The highest level is bought (never while maxLevel is -1).
    bool IsMaxed() const;

    // Raised after a purchase, with the new stored level (0 after the first).
    engine::Event<int> OnBuy;

    void FixedUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroy() override;

    // Settings, set per instance in the scene; every reference non-owning and optional.
    // Shown exactly while the wallet holds less than the price.
    engine::UiImage* notEnoughtMoneyImage = nullptr;
    // The action ("Buy", "Level n") and the price, each written to both its label and its
    // plain text, so a layout may use either.
    engine::UiText* actionText = nullptr;
    engine::UiText* costText = nullptr;
    engine::UiText* actionTb = nullptr;
    engine::UiText* costTb = nullptr;
    // The price of each level in money units (>= 0; a negative price is free), index =
    // stored level + 1; the last entry for every level beyond. Must not be empty to sell.
    std::vector<int> costs;
    // The button whose press buys (its OnClick is bound to BuyClick by Init); it cannot be
    // pressed at the highest level.
    engine::UiButton* button = nullptr;
    // The highest stored level sold here (0: one purchase only); -1: no highest level.
    int maxLevel = -1;
    // What each purchase gives, index = stored level + 1 (the purchase the button offers),
    // shown in levelText; a level without a line shows nothing.
    std::vector<std::string> levelLines;
    engine::UiText* levelText = nullptr;

private:
    void Unbind();

    // Run-time state, made by Init: a copy needs its own Init.
    engine::NotCloned<std::shared_ptr<IntPlayerPrefsHandler>> _handledLevel;
    engine::NotCloned<engine::Handle<PlayerMoneyController>> _playerMoneyController;
    engine::NotCloned<engine::Handle<engine::UiButton>> _boundButton;
    engine::NotCloned<engine::SubscriptionId> _onClickSubscription;
    engine::NotCloned<bool> _reportedNoCosts;
};
