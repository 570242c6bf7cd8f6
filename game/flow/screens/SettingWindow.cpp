/*
 * Runs the settings panel and keeps its vibration switch in step with TapticController. Init wires
 * the buttons and the switch; Show opens or closes the panel, and SetTaptick stores a new choice.
 * The handlers go through a handle, so they do nothing once the window is gone.
 */
#include "game/flow/screens/SettingWindow.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Assert.h"
#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiToggle.h"
#include "game/base/utils/Extansions.h"
#include "game/flow/screens/ToggleUIController.h"
#include "game/services/haptics/TapticController.h"

namespace Game::UI {

using Game::TapticControl::TapticController;

void SettingWindow::Init() {
    _bindings->Clear();
    const engine::Handle<SettingWindow> self = engine::MakeHandle(*this);
    for (const bool show : {true, false}) {
        // One pass binds openButton, the other closeButton; show is captured by value, so each
        // handler keeps its own direction.
        _bindings->Bind(show ? openButton : closeButton, [self, show] {
            if (SettingWindow* window = self.Get()) {
                window->Show(show);
            }
        });
    }
    _bindings->Bind(backdrop, [self] {
        if (SettingWindow* window = self.Get()) {
            window->Show(false);
        }
    });
    // Show turns the backdrop on; left active from the scene, it would catch presses while the
    // panel is closed.
    if (backdrop != nullptr) {
        backdrop->GetGameObject().SetActive(false);
    }
    // The switch is put back silently by SetTaptick, so this binding never feeds itself.
    if (taptickEnable != nullptr) {
        _bindings->Bind(taptickEnable->handledToggle, [self](bool taptickEnabled) {
            if (SettingWindow* window = self.Get()) {
                window->SetTaptick(taptickEnabled);
            }
        });
    }
}

void SettingWindow::Show(bool show) {
    if (show) {
        ENGINE_ASSERT(taptickEnable != nullptr,
                      "SettingWindow::Show: taptickEnable is not set in the scene");
        // TaptickEnable without an argument reads the setting; with one, as in SetTaptick, it
        // writes it.
        taptickEnable->SetOn(TapticController::TaptickEnable());
    }
    Korvan::Extansions::SafeAnimationPlay(showAnimation, show ? "ShowSettings" : "HideSetting");
    // The backdrop switches in this same call, without waiting for the clip to end.
    if (backdrop != nullptr) {
        backdrop->GetGameObject().SetActive(show);
    }
}

void SettingWindow::SetTaptick(bool taptickEnabled) {
    TapticController::TaptickEnable(taptickEnabled);
    // Read back rather than echo the argument: without a haptics controller in the scene
    // nothing is stored, and the switch must not pretend otherwise.
    if (taptickEnable != nullptr) {
        taptickEnable->SetOn(TapticController::TaptickEnable());
    }
}

void SettingWindow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(taptickEnable);
    map.Remap(showAnimation);
    map.Remap(openButton);
    map.Remap(closeButton);
    map.Remap(backdrop);
}

void SettingWindow::OnDestroy() {
    // The open button may sit outside the panel and outlive it, so its binding is dropped here.
    _bindings->Clear();
}

}  // namespace Game::UI
