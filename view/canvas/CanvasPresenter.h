#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class UiCanvas;
class UiElement;
}  // namespace engine

namespace frontend {

// A first-launch choice screen on show: while it is up the clinic's world labels stay
// away, and a portrait stands over each avatar's button.
struct AvatarChoice {
    const engine::GameObject* screen = nullptr;  // fades with its panel animator
    const engine::GameObject* maleButton = nullptr;
    const engine::GameObject* femaleButton = nullptr;
};

// The fill bar under a price label: how much is still to pay.
struct PriceBar {
    float share = 1.0f;                         // 0..1 of the price still to pay
    glm::vec4 colour{0.3f, 0.8f, 0.35f, 1.0f};  // RGBA 0..1
};

// What the canvas view asks of the game beyond the engine's canvas model: which screen is
// the avatar choice, when a world label is up, what a price bar shows. Those are facts
// about the clinic's classes, and the view stays free of them (see ScenePresenter for why);
// the application hands it a presenter. Without one every label is drawn as the canvas
// model has it, with no portraits and no price bars.
class CanvasPresenter {
public:
    virtual ~CanvasPresenter() = default;

    // Appends the avatar choice screens active in the scene.
    virtual void AvatarChoices(const engine::Scene& scene,
                               std::vector<AvatarChoice>& out) const = 0;
    // How a world-space canvas is shown now: nothing while it is down, else the scale it
    // pops at about its centre (1 at rest, > 0).
    virtual std::optional<float> LabelScale(const engine::UiCanvas& canvas) const = 0;
    // The price bar a world-space canvas carries under it, if any.
    virtual std::optional<PriceBar> PriceBarOf(const engine::UiCanvas& canvas) const = 0;
    // Appends the screen canvas's heads-up widgets (the wallet and what hangs under it, the
    // buttons in the corners) that world labels keep clear of; none by default.
    virtual void HudWidgets(const engine::Scene& /*scene*/,
                            std::vector<const engine::UiElement*>& /*out*/) const {}
};

}  // namespace frontend
