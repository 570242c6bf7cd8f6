/*
 * Turns the progress of a clip into a panel pose. Each clip callback looks up the motion named
 * after the clip, and a clip without one changes nothing. Sampling overwrites the pose that
 * CurrentPose hands out, while beginning and ending only switch the object's active state.
 */
#include "engine/ui/UiPanelAnimator.h"

#include "engine/object/GameObject.h"

namespace engine {

namespace {

// Each curve keeps 0 at 0 and 1 at 1; halfway, at t = 0.5, OutQuad is already at 0.75 and InQuad
// only at 0.25.
float Eased(UiPanelAnimator::Ease ease, float t) {
    switch (ease) {
        case UiPanelAnimator::Ease::Linear:
            return t;
        case UiPanelAnimator::Ease::OutQuad:
            return t * (2.0f - t);
        case UiPanelAnimator::Ease::InQuad:
            return t * t;
    }
    return t;
}

}  // namespace

void UiPanelAnimator::BeginClip(const Clip& clip) {
    const Motion* motion = FindMotion(clip.name);
    if (motion && motion->visibility == Visibility::Show) {
        GetGameObject().SetActive(true);
    }
}

void UiPanelAnimator::SampleClip(const Clip& clip, float normalizedTime) {
    const Motion* motion = FindMotion(clip.name);
    if (!motion) {
        return;
    }
    const float t = Eased(motion->ease, normalizedTime);
    Pose& pose = _pose.Get();
    pose.alpha = motion->from.alpha + (motion->to.alpha - motion->from.alpha) * t;
    pose.scale = motion->from.scale + (motion->to.scale - motion->from.scale) * t;
    pose.offset = motion->from.offset + (motion->to.offset - motion->from.offset) * t;
}

void UiPanelAnimator::EndClip(const Clip& clip) {
    const Motion* motion = FindMotion(clip.name);
    if (motion && motion->visibility == Visibility::Hide) {
        GetGameObject().SetActive(false);
    }
}

// The first match wins if a clip is listed twice. The pointer leads into `motions`, so it must not
// be kept across a change to that vector.
const UiPanelAnimator::Motion* UiPanelAnimator::FindMotion(const std::string& clip) const {
    for (const Motion& motion : motions) {
        if (motion.clip == clip) {
            return &motion;
        }
    }
    return nullptr;
}

}  // namespace engine
