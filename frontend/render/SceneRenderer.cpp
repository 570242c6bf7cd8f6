/*
 * Renders nothing: Init allocates an empty State and reports success, and Draw ignores its
 * arguments.
 */
#include "frontend/render/SceneRenderer.h"

namespace frontend {

struct SceneRenderer::State {};

SceneRenderer::SceneRenderer() = default;
// Defaulted here, where State is a complete type, so that _state can delete it.
SceneRenderer::~SceneRenderer() = default;

engine::Status SceneRenderer::Init() {
    _state = std::make_unique<State>();
    return engine::Success();
}

void SceneRenderer::Draw(engine::Scene&, const engine::Camera&, glm::ivec2) {}

}  // namespace frontend
