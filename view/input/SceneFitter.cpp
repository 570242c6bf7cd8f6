/*
 * Applies the window's geometry to the scene's joystick and screen-space canvases. Fit remembers
 * the size and scale it used, and FitIfChanged compares against them to skip needless work.
 */
#include "view/input/SceneFitter.h"

#include "engine/input/Joystick.h"
#include "engine/object/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "view/input/PointerRouter.h"
#include "view/input/WindowGeometry.h"

namespace frontend {

float SceneFitter::JoystickReach(const WindowGeometry& geometry) {
    // A window of 1080 by 1920 has a UI scale of 2, so the reach is 150 points.
    return kJoystickRadiusPoints * geometry.UiScale();
}

void SceneFitter::SizeCanvases(engine::Scene& scene, const WindowGeometry& geometry) {
    const glm::vec2 size = geometry.WindowSize();
    for (engine::UiCanvas* canvas : PointerRouter::ScreenCanvases(scene)) {
        canvas->SetScreenSize(size);
    }
}

void SceneFitter::Fit(engine::Scene& scene, const WindowGeometry& geometry) {
    _fittedSize = geometry.WindowSize();
    _fittedScale = geometry.UiScale();
    scene.GetModule<engine::Joystick>().handleRadius = JoystickReach(geometry);
    SizeCanvases(scene, geometry);
}

bool SceneFitter::FitIfChanged(engine::Scene& scene, const WindowGeometry& geometry) {
    // The remembered values start at -1, which no real geometry has, so the first call fits.
    if (geometry.WindowSize() == _fittedSize && geometry.UiScale() == _fittedScale) {
        return false;
    }
    Fit(scene, geometry);
    return true;
}

}  // namespace frontend
