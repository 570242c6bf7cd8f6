#pragma once

#include "view/canvas/CanvasPresenter.h"

namespace frontend {

// The clinic's screens and labels for the canvas view: the avatar choice screen
// (ChooseScreenUI), the progress timer's label that is up only while a timer runs
// (ProccessModule), the fill bar under a purchase area's price (BuyArea), and the heads-up
// widgets world labels keep clear of (GlobalCanvasController's). This is the
// one place the canvas view learns of the game's classes.
class ClinicCanvasPresenter final : public CanvasPresenter {
public:
    void AvatarChoices(const engine::Scene& scene, std::vector<AvatarChoice>& out) const override;
    std::optional<float> LabelScale(const engine::UiCanvas& canvas) const override;
    std::optional<PriceBar> PriceBarOf(const engine::UiCanvas& canvas) const override;
    // The wallet (PlayerMoneyController), the money goal under it (MoneyGoalDisplay) and the
    // two corner buttons that open the settings and the helpers screen.
    void HudWidgets(const engine::Scene& scene,
                    std::vector<const engine::UiElement*>& out) const override;
};

}  // namespace frontend
