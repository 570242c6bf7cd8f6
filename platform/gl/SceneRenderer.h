#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Result.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

class ScenePresenter;

// Draws the world of a scene with OpenGL 3.3 core, OpenGL ES 3 or WebGL2 (see GlHeaders and
// ShaderDialect), as the view's SceneCollector lists it: every drawn ShapeLook as a flat-shaded
// low-poly primitive under one light, with soft blob shadows, people and pets posed from
// their animators, outlines and effect icons. Needs a current GL context from Init to
// destruction.
class SceneRenderer {
public:
    // What the last Draw asked of the GL, to show how well it batched.
    struct FrameCounts {
        int drawCalls = 0;          // instanced draws, the shadow blobs' included
        int programChanges = 0;     // programs put in use for drawing
        std::size_t instances = 0;  // shapes, outlines and blobs drawn
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and builds the meshes; the error names what failed.
    engine::Status Init();
    // Who tells the world view which objects are people and pets (may be null: every shape
    // unposed); must outlive its use here.
    void SetPresenter(const ScenePresenter* presenter);
    // Clears the framebuffer and draws the scene as the camera sees it.
    // framebufferPixels: the drawable size in pixels, both > 0.
    void Draw(engine::Scene& scene, const engine::Camera& camera, glm::ivec2 framebufferPixels);
    FrameCounts LastFrame() const { return _counts; }

private:
    struct State;
    std::unique_ptr<State> _state;
    FrameCounts _counts;
};

}  // namespace frontend
