#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class UiButton;
class UiToggle;
}  // namespace engine

namespace Game::UI {

// The presses of a screen's canvas controls, bound to the screen's operations when the
// screen's Init runs. The canvas model only raises events; a screen that listens has to let
// go again when it binds anew or goes, or a press would call into a screen that is gone.
// The bindings go together (Clear, or the owner's end); a control destroyed first is simply
// passed over. A copy binds nothing: a copied screen binds at its own Init.
class ControlBindings {
public:
    ControlBindings() = default;
    ControlBindings(const ControlBindings& other);
    // Lets go of this one's bindings and takes none of the other's.
    ControlBindings& operator=(const ControlBindings& other);
    ~ControlBindings();

    // Calls onPress at every press the button takes; nothing for a null button.
    void Bind(engine::UiButton* button, std::function<void()> onPress);
    // Calls onChange with the new state at every change the toggle tells its listeners of
    // (a press, not a silent update); nothing for a null toggle.
    void Bind(engine::UiToggle* toggle, std::function<void(bool)> onChange);
    // Lets go of every binding.
    void Clear();
    // Bindings held, >= 0.
    std::size_t Count() const { return _unbind.size(); }

private:
    std::vector<std::function<void()>> _unbind;
};

}  // namespace Game::UI
