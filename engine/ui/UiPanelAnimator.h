#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/object/Cloneable.h"

namespace engine {

// The clip player of a panel that slides, fades or pops in and out. Each motion ties a clip
// (by name) to a change of the panel's pose, the alpha, scale and offset the front end
// applies to the whole panel when it draws it, and may show or hide the panel: a showing
// clip activates the panel's object when it starts, a hiding clip deactivates it when it
// has played to its end. Game code just plays "Show" and "Hide".
//
// A clip interrupted by another jumps to the new clip's start pose. The pose only moves
// what is drawn: layout and hit tests use the panel's resting rectangle.
class UiPanelAnimator final : public Cloneable<UiPanelAnimator, ClipPlayer> {
public:
    struct Pose {
        float alpha = 1.0f;      // multiplies the panel's colours' alpha, 0..1
        float scale = 1.0f;      // around the panel's pivot, >= 0
        glm::vec2 offset{0.0f};  // canvas units, added to the panel's position
    };

    enum class Visibility {
        Keep,  // the clip moves the pose only
        Show,  // activates the panel as it starts
        Hide,  // deactivates the panel once it has played to its end
    };

    enum class Ease { Linear, OutQuad, InQuad };

    struct Motion {
        std::string clip;  // the name of a clip in `clips`
        Visibility visibility = Visibility::Keep;
        Pose from;                  // the pose at the clip's start
        Pose to;                    // the pose at its end, kept after it
        Ease ease = Ease::OutQuad;  // how the clip's time maps onto the way from -> to
    };

    // At most one per clip; a clip without one only keeps time.
    std::vector<Motion> motions;

    // The pose to draw the panel with now; at rest (alpha 1, scale 1, no offset) until a
    // clip with a motion has played.
    const Pose& CurrentPose() const { return _pose.Get(); }

protected:
    void BeginClip(const Clip& clip) override;
    void SampleClip(const Clip& clip, float normalizedTime) override;
    void EndClip(const Clip& clip) override;

private:
    const Motion* FindMotion(const std::string& clip) const;

    NotCloned<Pose> _pose;
};

}  // namespace engine
