/*
 * Gathers one frame's primitives in a single reused list, then paints that list onto ImGui's
 * background draw list. Draw turns ImGui's mouse state into a pointer for the builder and adds the
 * joystick once the canvases are built; DrawNotice takes the same path without a scene. Both clear
 * the list first, so nothing carries over from the frame before.
 */
#include "platform/imgui/CanvasRenderer.h"

#include <imgui.h>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickDragDriver.h"
#include "engine/object/Scene.h"
#include "platform/imgui/CanvasPainter.h"
#include "view/canvas/JoystickView.h"

namespace frontend {

CanvasRenderer::CanvasRenderer() : _builder(CanvasPainter::Measure()) {}

void CanvasRenderer::Draw(engine::Scene& scene, const engine::Camera* camera,
                          glm::vec2 screenPixels) {
    _frame.Clear();
    const ImGuiIO& io = ImGui::GetIO();
    PointerState pointer;
    if (ImGui::IsMousePosValid(&io.MousePos)) {
        pointer.present = true;
        // ImGui counts y down from the top and the canvas counts it up from the bottom: in a
        // window 800 high, y 100 becomes 700.
        pointer.screenPoint = {io.MousePos.x, screenPixels.y - io.MousePos.y};
        pointer.down = io.MouseDown[0];
    }
    _builder.Build(scene, camera, screenPixels, pointer, _frame);

    const engine::Joystick* joystick = scene.FindModule<engine::Joystick>();
    if (joystick != nullptr && _dragDriver != nullptr && _dragDriver->IsTracking()) {
        if (auto view = JoystickView::ForDrag(joystick->IsDragging(), _dragDriver->Origin(),
                                              joystick->Direction(), joystick->handleRadius,
                                              screenPixels.y)) {
            CanvasDrawBuilder::AddJoystick(*view, _frame);
        }
    }
    // The background list lies over the 3D world and under any ImGui window a tool opens.
    CanvasPainter::Paint(_frame, *ImGui::GetBackgroundDrawList());
}

void CanvasRenderer::DrawNotice(double time, glm::vec2 screenPixels) {
    _frame.Clear();
    _builder.BuildNotice(time, screenPixels, _frame);
    CanvasPainter::Paint(_frame, *ImGui::GetBackgroundDrawList());
}

}  // namespace frontend
