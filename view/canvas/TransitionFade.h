#pragma once

#include <string_view>
#include <unordered_map>

namespace engine {
class ClipPlayer;
}  // namespace engine

namespace frontend {

// The full-screen transition's cover. Its clips only keep time ("Show" and "Hide" on a
// plain clip player, no pose of their own), so the canvas gives them their look: "Show"
// darkens the screen over the clip and it stays dark once the clip is over, "Hide" clears it
// again. Which of the two came last is remembered per player between frames, since an idle
// player no longer says what it played; it is learnt while a clip plays, so a player first
// drawn after its clip ended (a screenshot taken without drawing the frames before) shows
// the image's own colour.
class TransitionFade {
public:
    // How much the transition covers the screen now, 0 (clear) .. 1 (covered), eased.
    // Call once per frame per player drawn.
    float Cover(const engine::ClipPlayer& player);
    // The cover for a clip state, remembering the outcome in `covered`: clip is the playing
    // clip's name (empty when idle), progress its normalised time 0..1.
    static float CoverFor(std::string_view clip, float progress, bool& covered);

    // Forgets players not asked about since the previous call, so a destroyed one's memory
    // cannot pass to a new player at the same address. Call once per frame.
    void EndFrame();

private:
    struct Memory {
        bool covered = false;
        bool seen = false;
    };
    std::unordered_map<const engine::ClipPlayer*, Memory> _memory;
};

}  // namespace frontend
