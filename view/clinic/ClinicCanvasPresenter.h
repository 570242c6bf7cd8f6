#pragma once

#include "view/canvas/CanvasPresenter.h"

namespace frontend {

// The clinic's screens and labels for the canvas view: the avatar choice screen
// (ChooseScreenUI), the progress timer's label that is up only while a timer runs
// (ProccessModule), and the fill bar under a purchase area's price (BuyArea). This is the
// one place the canvas view learns of the game's classes.
class ClinicCanvasPresenter final : public CanvasPresenter {
public:
    void AvatarChoices(const engine::Scene& scene, std::vector<AvatarChoice>& out) const override;
    std::optional<float> LabelScale(const engine::UiCanvas& canvas) const override;
    std::optional<PriceBar> PriceBarOf(const engine::UiCanvas& canvas) const override;
};

}  // namespace frontend
