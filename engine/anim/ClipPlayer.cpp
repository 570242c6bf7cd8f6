/*
 * Keeps the clock for one clip at a time. Play stores a copy of the clip and the current frame
 * number, Update adds deltaTime on later frames, and both report the position through SampleClip.
 * A clip that does not loop ends in Update with a last sample at 1, then EndClip, then
 * OnClipFinished; Stop only clears the playing flag.
 */
#include "engine/anim/ClipPlayer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

namespace {

const std::string kNoClip;

}  // namespace

bool ClipPlayer::Play(std::string_view name) {
    const Clip* found = FindClip(name);
    if (!found) {
        GetScene().GetLog().Warning(
            fmt::format("ClipPlayer on '{}': no clip named '{}'", GetGameObject().GetName(), name));
        return false;
    }
    // The negated comparison refuses a NaN length as well as zero.
    if (found->loop && !(found->length > 0.0f)) {
        GetScene().GetLog().Warning(
            fmt::format("ClipPlayer on '{}': clip '{}' loops but has no length to loop over",
                        GetGameObject().GetName(), name));
        return false;
    }
    // Copied first: the hook may activate the object, and activation may run code that
    // touches the clip list.
    const Clip clip = *found;
    BeginClip(clip);
    // Tested after BeginClip, which may have just activated the object.
    if (!IsActiveAndEnabled()) {
        return false;
    }
    _playing = true;
    _current = clip;
    _seconds = 0.0f;
    _startFrame = GetScene().GetTime().frameCount;
    SampleClip(clip, 0.0f);
    return true;
}

void ClipPlayer::Stop() {
    _playing = false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return _playing.Get() && _current->name == name;
}

const std::string& ClipPlayer::CurrentClip() const {
    return _playing.Get() ? _current->name : kNoClip;
}

float ClipPlayer::NormalizedTime() const {
    if (!_playing.Get()) {
        return 0.0f;
    }
    const Clip& clip = _current.Get();
    if (!(clip.length > 0.0f)) {
        return 1.0f;
    }
    // For example, 1.25 s into a 0.5 s clip is 2.5 passes: a loop reports 0.5, a single pass is
    // held at 1.
    const float passes = _seconds.Get() / clip.length;
    return clip.loop ? passes - std::floor(passes) : std::min(passes, 1.0f);
}

void ClipPlayer::Update() {
    if (!_playing.Get() || GetScene().GetTime().frameCount == _startFrame.Get()) {
        return;
    }
    _seconds = _seconds.Get() + GetScene().GetTime().deltaTime;
    // A copy, because a hook that calls Play would replace _current while this clip is still
    // needed below.
    const Clip clip = _current.Get();
    if (clip.loop || _seconds.Get() < clip.length) {
        SampleClip(clip, NormalizedTime());
        return;
    }
    SampleClip(clip, 1.0f);
    // Cleared before EndClip and the event, so a clip started from either one keeps playing.
    _playing = false;
    EndClip(clip);
    OnClipFinished(clip.name);
}

void ClipPlayer::OnDisable() {
    Stop();
}

void ClipPlayer::BeginClip(const Clip&) {}
void ClipPlayer::SampleClip(const Clip&, float) {}
void ClipPlayer::EndClip(const Clip&) {}

const ClipPlayer::Clip* ClipPlayer::FindClip(std::string_view name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace engine
