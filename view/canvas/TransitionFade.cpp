/*
 * Turns a player's current clip into a screen cover, keeping the last outcome per player address.
 * Cover marks a player as seen, and EndFrame must follow the frame's Cover calls to drop the
 * unmarked ones.
 */
#include "view/canvas/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"

namespace frontend {

namespace {

float SmoothStep(float t) {
    // std::clamp would pass a NaN through, so it becomes 0 first.
    const float x = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

float TransitionFade::CoverFor(std::string_view clip, float progress, bool& covered) {
    if (clip == "Show") {
        // Set from the clip's first frame, so the outcome holds even if the clip is cut short.
        covered = true;
        return SmoothStep(progress);
    }
    if (clip == "Hide") {
        covered = false;
        return 1.0f - SmoothStep(progress);
    }
    return covered ? 1.0f : 0.0f;
}

float TransitionFade::Cover(const engine::ClipPlayer& player) {
    Memory& memory = _memory[&player];
    memory.seen = true;
    const std::string_view clip =
        player.IsPlaying() ? std::string_view(player.CurrentClip()) : std::string_view();
    return CoverFor(clip, player.NormalizedTime(), memory.covered);
}

void TransitionFade::EndFrame() {
    for (auto it = _memory.begin(); it != _memory.end();) {
        if (!it->second.seen) {
            it = _memory.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace frontend
