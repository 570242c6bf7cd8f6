/*
 * Sells stored levels one at a time for wallet money and keeps the labels in step with that state.
 * Init hands over the shared level and the wallet and binds the press; each physics step and each
 * purchase then redraws from those two, so a level or balance changed elsewhere shows up without a
 * call here. HandledLevel feeds the text, the price and the top-level check, so nothing about the
 * offer is cached.
 */
#include "game/clinic/assistants/BuyButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/log/Log.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/base/gamedata/IntPlayerPrefsHandler.h"
#include "game/base/utils/Extansions.h"
#include "game/clinic/economy/PlayerMoneyController.h"

namespace {

void Write(engine::UiText* label, const std::string& text) {
    if (label != nullptr) {
        label->text = text;
    }
}

}  // namespace

BuyButton::BuyButton() = default;

BuyButton::BuyButton(const BuyButton& other) = default;

BuyButton::~BuyButton() = default;

void BuyButton::Init(std::shared_ptr<IntPlayerPrefsHandler> handledLevel,
                     PlayerMoneyController& playerMoneyController) {
    ENGINE_ASSERT(handledLevel != nullptr, "BuyButton::Init: no stored level to sell");
    _handledLevel = std::move(handledLevel);
    _playerMoneyController = engine::MakeHandle(playerMoneyController);
    if (costs.empty() && !*_reportedNoCosts) {
        _reportedNoCosts = true;
        GetScene().GetLog().Error("BuyButton " + GetGameObject().GetName() +
                                  ": costs is empty in the scene; the button sells nothing");
    }
    // Drops the press bound by an earlier Init first; otherwise a second call on the same button
    // would make one press buy two levels.
    Unbind();
    if (button != nullptr) {
        _boundButton = engine::MakeHandle(*button);
        _onClickSubscription = button->OnClick.Subscribe([self = engine::MakeHandle(*this)] {
            if (self) {
                self->BuyClick();
            }
        });
    }
    UpdateVisual();
}

void BuyButton::UpdateVisual() {
    const PlayerMoneyController* wallet = _playerMoneyController->Get();
    if (!*_handledLevel || wallet == nullptr) {
        return;
    }
    const int level = HandledLevel();
    Write(actionText, level < 0 ? kBuyText : fmt::format(kLevelText, level + 1));
    Write(actionTb, level < 0 ? kBuyText : fmt::format(kLevelText, level + 1));
    const std::optional<int> price = Price();
    const bool maxed = IsMaxed();
    // The top level is tested first because Price is empty there too; the blank text is left for
    // empty costs.
    const std::string priceText = maxed   ? std::string(kMaxText)
                                  : price ? std::to_string(*price)
                                          : std::string();
    Write(costText, priceText);
    Write(costTb, priceText);
    if (notEnoughtMoneyImage != nullptr) {
        // Without a price there is nothing the wallet could pay for; at the top nothing is
        // missing.
        notEnoughtMoneyImage->SetVisible(!maxed && (!price || wallet->PlayerMoneyCount() < *price));
    }
    if (button != nullptr) {
        button->interactable = !maxed;
    }
    if (levelText != nullptr) {
        // The line describes the purchase on offer, not the level held: with level 0 stored, next
        // is 1 and levelLines[1] is shown. HandledLevel gives at least -1, so next starts at 0.
        const auto next = static_cast<std::size_t>(level + 1);
        levelText->text = maxed                      ? std::string(kTopLevelLine)
                          : next < levelLines.size() ? levelLines[next]
                                                     : std::string();
    }
}

void BuyButton::BuyClick() {
    PlayerMoneyController* wallet = _playerMoneyController->Get();
    const std::optional<int> price = Price();
    // Everything is checked before the first change, so a refused press alters neither the level
    // nor the wallet.
    if (!*_handledLevel || wallet == nullptr || !price || wallet->PlayerMoneyCount() < *price) {
        return;
    }
    IntPlayerPrefsHandler& level = **_handledLevel;
    level.Value(Korvan::Extansions::SaturatingAdd(std::max(level.Value(), -1), 1));
    // The price was read before the level rose; calling Price again here would charge for the
    // level after the one just bought.
    wallet->RemoveMoney(*price);
    UpdateVisual();
    OnBuy.Invoke(level.Value());
}

int BuyButton::HandledLevel() const {
    const auto& level = *_handledLevel;
    // A stored level below -1 means nothing bought, like -1.
    return level ? std::max(level->Value(), -1) : -1;
}

bool BuyButton::IsMaxed() const {
    return maxLevel >= 0 && HandledLevel() >= maxLevel;
}

// With costs of 100 and 250, level -1 gives entry 0 (100), level 0 gives entry 1 (250), and level
// 5 asks for entry 6 and gets the last one, 250.
std::optional<int> BuyButton::Price() const {
    if (costs.empty() || IsMaxed()) {
        return std::nullopt;
    }
    // A negative price would pay the player for a level: it is free instead.
    return std::max(Korvan::Extansions::IndexOrLast(costs, HandledLevel() + 1), 0);
}

void BuyButton::FixedUpdate() {
    UpdateVisual();
}

void BuyButton::RemapReferences(const engine::CloneMap& map) {
    map.Remap(notEnoughtMoneyImage);
    map.Remap(actionText);
    map.Remap(costText);
    map.Remap(actionTb);
    map.Remap(costTb);
    map.Remap(button);
    map.Remap(levelText);
}

void BuyButton::OnDestroy() {
    Unbind();
}

void BuyButton::Unbind() {
    // Unsubscribes from the button that was bound, which need not be the one the setting points to
    // now; a bound button already destroyed is skipped.
    if (engine::UiButton* bound = _boundButton->Get()) {
        bound->OnClick.Unsubscribe(*_onClickSubscription);
    }
    _boundButton = engine::Handle<engine::UiButton>();
    _onClickSubscription = 0;
}
