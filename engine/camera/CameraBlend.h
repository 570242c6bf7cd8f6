#pragma once

namespace engine {

// How the brain moves the real camera to a newly live virtual camera.
enum class CameraBlendStyle {
    Cut,     // straight onto the new camera in the frame it goes live
    Linear,  // position, rotation and field of view at a constant rate over the duration
};

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::Linear;
    float duration = 2.0f;  // game seconds, >= 0; 0 (or less) cuts whatever the style
};

}  // namespace engine
