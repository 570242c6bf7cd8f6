/*
 * Draws a frame in two layers, the world and then the canvas, and hands both renderers the
 * presenters they draw from. Init must succeed before Show or Forget, because the world renderer
 * keeps its presenter in state that Init creates. DrawWorld returns the camera it used, which
 * DrawCanvas takes as its own argument.
 */
#include "platform/frame/FrameDrawer.h"

#include "engine/camera/Camera.h"
#include "engine/object/Scene.h"
#include "platform/gl/GlHeaders.h"

namespace frontend {

namespace {

// What shows where no world is drawn (before the scene loads): the clinic's pale sky.
constexpr float kBackdrop[3] = {0.80f, 0.88f, 0.93f};

}  // namespace

FrameDrawer::FrameDrawer() : _world(std::make_unique<SceneRenderer>()) {}

FrameDrawer::~FrameDrawer() = default;

engine::Status FrameDrawer::Init() {
    const engine::Status world = _world->Init();
    if (!world) {
        return engine::Status::Fail("cannot set up the world renderer: " + world.Error());
    }
    return world;
}

void FrameDrawer::Show(const ScenePresenter* world, const CanvasPresenter* canvas,
                       const engine::JoystickDragDriver* drag) {
    _world->SetPresenter(world);
    _canvas.SetPresenter(canvas);
    _canvas.SetDragDriver(drag);
}

void FrameDrawer::Forget() {
    Show(nullptr, nullptr, nullptr);
    // Show does not touch the notice, so it is dropped separately.
    _canvas.SetNotice(nullptr);
}

const engine::Camera* FrameDrawer::DrawWorld(engine::Scene* scene, glm::ivec2 pixels) {
    // Each way sets the viewport itself, once.
    const engine::Camera* camera = scene != nullptr ? engine::Camera::Main(*scene) : nullptr;
    // Without a camera the backdrop still clears the whole framebuffer, so the canvas is not drawn
    // over an old frame.
    if (camera != nullptr) {
        _world->Draw(*scene, *camera, pixels);
    } else {
        DrawBackdrop(pixels);
    }
    return camera;
}

void FrameDrawer::DrawBackdrop(glm::ivec2 pixels) {
    glViewport(0, 0, pixels.x, pixels.y);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1.0f);
    // Stencil with depth: the cheapest clear (see SceneRenderer::Draw).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void FrameDrawer::DrawCanvas(engine::Scene& scene, const engine::Camera* camera,
                             glm::vec2 screenPoints) {
    _canvas.Draw(scene, camera, screenPoints);
}

}  // namespace frontend
