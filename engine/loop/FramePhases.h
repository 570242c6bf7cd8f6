#pragma once

namespace engine {

// What the frame loop drives, one call per phase, in this order each frame:
// BeginFrame (input), PhysicsStep zero or more times, Update, LateUpdate, Render,
// EndFrame. The scene implements it; tests may implement it to watch the loop.
class FramePhases {
public:
    virtual ~FramePhases() = default;

    virtual void BeginFrame() = 0;
    virtual void PhysicsStep() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void Render() = 0;
    virtual void EndFrame() = 0;
};

}  // namespace engine
