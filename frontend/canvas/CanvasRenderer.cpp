/*
 * Draw has an empty body, so calling it changes nothing.
 */
#include "frontend/canvas/CanvasRenderer.h"

namespace frontend {

void CanvasRenderer::Draw(engine::Scene&, const engine::Camera*, glm::vec2) {}

}  // namespace frontend
