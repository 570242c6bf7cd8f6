#include "view/clinic/ClinicCanvasPresenter.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/ShapeLook.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiImage.h"
#include "game/clinic/assistants/AssistantScreen.h"
#include "game/clinic/economy/BuyArea.h"
#include "game/clinic/economy/PlayerMoneyController.h"
#include "game/clinic/zones/ProccessModule.h"
#include "game/flow/screens/ChooseScreenUI.h"
#include "game/flow/screens/GlobalCanvasController.h"
#include "game/flow/screens/SettingWindow.h"
#include "game/flow/tutorial/MoneyGoalDisplay.h"

namespace frontend {

namespace {

// How far past its rest size a popping timer label is drawn at most.
constexpr float kMaxPop = 1.5f;

const engine::GameObject* ObjectOf(const engine::UiButton* button) {
    return button != nullptr ? &button->GetGameObject() : nullptr;
}

// The rectangle a widget object shows: its image (a button's face), else its element.
const engine::UiElement* WidgetOf(const engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (const auto* image = object->GetComponent<engine::UiImage>()) {
        return image;
    }
    return object->GetComponent<engine::UiElement>();
}

const engine::GameObject* ObjectOf(const engine::Behaviour* behaviour) {
    return behaviour != nullptr ? &behaviour->GetGameObject() : nullptr;
}

// Whether the object holds a component of type T, destroy mark or not (GetComponent skips
// marked ones, and a mark is not a change of the scene's structure).
template <class T>
bool Holds(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const T*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

bool HoldsHudWidgets(const engine::GameObject& object) {
    return Holds<Game::UI::GlobalCanvasController>(object) || Holds<MoneyGoalDisplay>(object);
}

}  // namespace

ClinicCanvasPresenter::ClinicCanvasPresenter()
    : _hudHolders(HoldsHudWidgets), _choiceScreens(Holds<Game::UI::ChooseScreenUI>) {}

void ClinicCanvasPresenter::HudWidgets(const engine::Scene& scene,
                                       std::vector<const engine::UiElement*>& out) const {
    const auto add = [&out](const engine::GameObject* object) {
        if (const engine::UiElement* widget = WidgetOf(object)) {
            out.push_back(widget);
        }
    };
    for (const engine::GameObject* object : _hudHolders.Of(scene)) {
        if (const auto* root = object->GetComponent<Game::UI::GlobalCanvasController>()) {
            add(ObjectOf(root->playerMoneyController));
            if (root->assistantScreen != nullptr) {
                add(ObjectOf(root->assistantScreen->openButton));
            }
            if (root->settingWindow != nullptr) {
                add(ObjectOf(root->settingWindow->openButton));
            }
        }
        if (const auto* goal = object->GetComponent<MoneyGoalDisplay>()) {
            add(goal->panel);
        }
    }
}

void ClinicCanvasPresenter::AvatarChoices(const engine::Scene& scene,
                                          std::vector<AvatarChoice>& out) const {
    for (const engine::GameObject* object : _choiceScreens.Of(scene)) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto* choose : object->GetComponents<Game::UI::ChooseScreenUI>()) {
            out.push_back({object, ObjectOf(choose->maleButton), ObjectOf(choose->femaleButton)});
        }
    }
}

// The progress timer's panel is only up while a timer runs: its icon holder is then active
// and pops with its scale, and the whole panel (its dark disc included, which the scene
// keeps active) follows that pop, so no empty disc hangs over an idle player or desk.
std::optional<float> ClinicCanvasPresenter::LabelScale(const engine::UiCanvas& canvas) const {
    const auto* timer = canvas.GetGameObject().GetComponent<ProccessModule>();
    if (timer == nullptr) {
        return 1.0f;
    }
    const engine::Transform* holder = timer->baseActionIcon;
    if (holder == nullptr || !holder->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    const float pop = std::clamp(holder->GetLocalScale().x, 0.0f, kMaxPop);
    if (pop <= 0.0f) {
        return std::nullopt;
    }
    return pop;
}

std::optional<PriceBar> ClinicCanvasPresenter::PriceBarOf(const engine::UiCanvas& canvas) const {
    const engine::Transform* parent = canvas.GetTransform().GetParent();
    if (parent == nullptr) {
        return std::nullopt;
    }
    const BuyArea* area = parent->GetGameObject().GetComponentInParent<BuyArea>();
    if (area == nullptr || !area->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    // The floor bar's x scale is the share still to pay; the label shows the same share.
    PriceBar bar;
    if (area->baseFill != nullptr) {
        bar.share = area->baseFill->GetLocalScale().x;
        if (const auto* look = area->baseFill->GetGameObject().GetComponent<engine::ShapeLook>()) {
            bar.colour = glm::vec4(glm::vec3(look->colour), 1.0f);
        }
    } else if (area->cost > 0) {
        bar.share = static_cast<float>(area->RemainingCost()) / static_cast<float>(area->cost);
    }
    return bar;
}

}  // namespace frontend
