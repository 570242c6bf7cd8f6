#pragma once

namespace engine {

class Scene;

// An engine service that lives with a scene (physics, navigation, tweens, cameras, input)
// and takes part in the frame. The scene creates a module on first use and owns it; the
// modules' hooks run in ascending Order(), then in creation order.
class SceneModule {
public:
    explicit SceneModule(Scene& scene) : _scene(scene) {}
    virtual ~SceneModule() = default;
    SceneModule(const SceneModule&) = delete;
    SceneModule& operator=(const SceneModule&) = delete;

    Scene& GetScene() const { return _scene; }

    // Lower runs earlier in every phase.
    virtual int Order() const { return 0; }

    virtual void OnFrameBegin() {}   // before the physics steps: input
    virtual void OnPhysicsStep() {}  // after the behaviours' FixedUpdate in every step
    virtual void OnFrameUpdate() {}  // after the behaviours' Update and the frame routines
    virtual void OnLateUpdate() {}   // after the behaviours' LateUpdate
    virtual void OnFrameEnd() {}     // after the end-of-frame routines, before destruction

private:
    Scene& _scene;
};

}  // namespace engine
