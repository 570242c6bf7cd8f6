#pragma once

#include "view/canvas/CanvasPresenter.h"
#include "view/clinic/ObjectShortlist.h"

namespace frontend {

// The clinic's screens and labels for the canvas view: the avatar choice screen
// (ChooseScreenUI), the progress timer's label that is up only while a timer runs
// (ProccessModule), the fill bar under a purchase area's price (BuyArea), and the heads-up
// widgets world labels keep clear of (GlobalCanvasController's). This is the
// one place the canvas view learns of the game's classes.
class ClinicCanvasPresenter final : public CanvasPresenter {
public:
    ClinicCanvasPresenter();

    void AvatarChoices(const engine::Scene& scene, std::vector<AvatarChoice>& out) const override;
    std::optional<float> LabelScale(const engine::UiCanvas& canvas) const override;
    std::optional<PriceBar> PriceBarOf(const engine::UiCanvas& canvas) const override;
    // The wallet (PlayerMoneyController), the money goal under it (MoneyGoalDisplay) and the
    // two corner buttons that open the settings and the helpers screen.
    void HudWidgets(const engine::Scene& scene,
                    std::vector<const engine::UiElement*>& out) const override;

private:
    // The few objects each frame's question is about, so a frame does not visit the whole
    // scene to find them. Kept across frames, hence mutable; the answers stay those of now.
    mutable ObjectShortlist _hudHolders;
    mutable ObjectShortlist _choiceScreens;
};

}  // namespace frontend
