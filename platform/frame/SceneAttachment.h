#pragma once

#include <memory>
#include <utility>

#include "engine/object/Scene.h"
#include "engine/services/HapticsBackend.h"
#include "engine/services/HapticsPlugin.h"
#include "platform/frame/FrameDrawer.h"
#include "view/input/AppPauseTracker.h"
#include "view/input/SceneFitter.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

class CanvasPresenter;
class ScenePresenter;

// A scene as a front end holds it for one run, whatever the platform: its input (Input: the
// platform's, made on the scene's joystick, with GetDragDriver and ReleaseAll), the app's
// pause, the platform's haptics backend in the scene's plugin, the frame drawer told what
// to show, and the scene fitted to the window. Detaching undoes all of it, in an order that
// lets nothing held reach a backend or a presenter that is going.
template <class Input>
class SceneAttachment {
public:
    // frame must outlive this.
    explicit SceneAttachment(FrameDrawer& frame) : _frame(frame) {}
    ~SceneAttachment() { Detach(); }
    SceneAttachment(const SceneAttachment&) = delete;
    SceneAttachment& operator=(const SceneAttachment&) = delete;

    // Takes over the scene (letting go of any earlier one) and fits it to the window.
    // followFocus: whether the window's focus and visibility pause the game. The presenters
    // (null: drawn from the engine's components alone) must outlive the attachment.
    void Attach(engine::Scene& scene, const WindowGeometry& geometry, bool followFocus,
                std::unique_ptr<engine::HapticsBackend> haptics, const ScenePresenter* world,
                const CanvasPresenter* canvas) {
        Detach();
        _scene = &scene;
        _input = std::make_unique<Input>(scene);
        _frame.Show(world, canvas, &_input->GetDragDriver());
        if (followFocus) {
            _pause = std::make_unique<AppPauseTracker>(scene);
        }
        scene.GetModule<engine::HapticsPlugin>().SetBackend(std::move(haptics));
        _fitter.Fit(scene, geometry);
    }

    // Before the scene is destroyed. The backend goes first, so that letting go of the held
    // input vibrates nothing on the way out.
    void Detach() {
        if (_scene == nullptr) {
            return;
        }
        _scene->GetModule<engine::HapticsPlugin>().SetBackend(nullptr);
        _input->ReleaseAll();
        _frame.Forget();
        _pause.reset();
        _input.reset();
        _scene = nullptr;
    }

    // The scene fitted to the window again (SceneFitter); nothing while none is attached.
    void Fit(const WindowGeometry& geometry) {
        if (_scene != nullptr) {
            _fitter.Fit(*_scene, geometry);
        }
    }
    void FitIfChanged(const WindowGeometry& geometry) {
        if (_scene != nullptr) {
            _fitter.FitIfChanged(*_scene, geometry);
        }
    }
    void SizeCanvases(const WindowGeometry& geometry) {
        if (_scene != nullptr) {
            SceneFitter::SizeCanvases(*_scene, geometry);
        }
    }

    // Null while nothing is attached.
    engine::Scene* GetScene() const { return _scene; }
    Input* GetInput() const { return _input.get(); }
    // Null too when the attachment does not follow the focus.
    AppPauseTracker* GetPause() const { return _pause.get(); }
    bool IsPaused() const { return _pause != nullptr && _pause->IsPaused(); }

private:
    FrameDrawer& _frame;
    SceneFitter _fitter;
    engine::Scene* _scene = nullptr;
    std::unique_ptr<Input> _input;
    std::unique_ptr<AppPauseTracker> _pause;
};

}  // namespace frontend
