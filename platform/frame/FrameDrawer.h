#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Result.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/imgui/CanvasRenderer.h"

namespace engine {
class Camera;
class JoystickDragDriver;
class Scene;
}  // namespace engine

namespace frontend {

class CanvasPresenter;
class PlayerNotice;
class ScenePresenter;

// A frame as every front end draws it: the world through the scene's main camera (the
// clinic's pale sky where there is no scene or camera yet), then the canvas over it. The
// front end owns the window or page, its input and its ImGui layer; this owns the two
// renderers and what they are told the game's objects are. Needs the GL context current
// from Init to destruction.
class FrameDrawer {
public:
    FrameDrawer();
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Compiles the world's shaders and builds its meshes; the error names what failed.
    engine::Status Init();

    // What a scene's run shows: the presenters (null: drawn from the engine's components
    // alone) and the joystick's drag driver; each must outlive its use here.
    void Show(const ScenePresenter* world, const CanvasPresenter* canvas,
              const engine::JoystickDragDriver* drag);
    // The banner that tells the player saving failed (null: none); it must outlive its use.
    void SetNotice(PlayerNotice* notice) { _canvas.SetNotice(notice); }
    // Lets go of everything Show and SetNotice handed in, before the scene goes.
    void Forget();

    // Draws the world into a framebuffer of `pixels` and returns the camera it looked
    // through (null: the backdrop alone). scene may be null.
    const engine::Camera* DrawWorld(engine::Scene* scene, glm::ivec2 pixels);
    // Clears the framebuffer to the backdrop, nothing more.
    static void DrawBackdrop(glm::ivec2 pixels);
    // The canvas over it, between the ImGui layer's BeginFrame and EndFrame; screenPoints:
    // the window size in ImGui's coordinates.
    void DrawCanvas(engine::Scene& scene, const engine::Camera* camera, glm::vec2 screenPoints);

    // What the last DrawWorld asked of the GL (draw calls, programs, instances).
    SceneRenderer::FrameCounts WorldCounts() const { return _world->LastFrame(); }

private:
    std::unique_ptr<SceneRenderer> _world;
    CanvasRenderer _canvas;
};

}  // namespace frontend
