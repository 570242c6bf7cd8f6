/*
 * Keeps, for each subscription made on a button or toggle, a closure that undoes it. Bind
 * subscribes and stores the closure; Clear runs the closures and empties the list, and the
 * destructor and assignment both go through Clear.
 */
#include "game/flow/screens/ControlBindings.h"

#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"

namespace Game::UI {

// Copying the stored closures would let the copy's end cut off the presses of the original.
ControlBindings::ControlBindings(const ControlBindings& /*other*/) {}

ControlBindings& ControlBindings::operator=(const ControlBindings& other) {
    // Assigning an object to itself must not drop its bindings.
    if (this != &other) {
        Clear();
    }
    return *this;
}

ControlBindings::~ControlBindings() {
    Clear();
}

void ControlBindings::Bind(engine::UiButton* button, std::function<void()> onPress) {
    if (button == nullptr) {
        return;
    }
    const engine::SubscriptionId id = button->OnClick.Subscribe(std::move(onPress));
    // Holds a handle rather than a pointer: it yields null once the button is destroyed, and the
    // release then does nothing.
    _unbind.push_back([control = engine::MakeHandle(*button), id] {
        if (engine::UiButton* bound = control.Get()) {
            bound->OnClick.Unsubscribe(id);
        }
    });
}

void ControlBindings::Bind(engine::UiToggle* toggle, std::function<void(bool)> onChange) {
    if (toggle == nullptr) {
        return;
    }
    const engine::SubscriptionId id = toggle->OnValueChanged.Subscribe(std::move(onChange));
    _unbind.push_back([control = engine::MakeHandle(*toggle), id] {
        if (engine::UiToggle* bound = control.Get()) {
            bound->OnValueChanged.Unsubscribe(id);
        }
    });
}

void ControlBindings::Clear() {
    for (const std::function<void()>& release : _unbind) {
        release();
    }
    _unbind.clear();
}

}  // namespace Game::UI
