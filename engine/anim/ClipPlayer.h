#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"

namespace engine {

// Plays named clips one at a time, by name, the way game code asks a panel for "Show" or
// "Hide". It keeps time only; what a clip moves is up to a derived player (UiPanelAnimator)
// or to the front end reading CurrentClip and NormalizedTime.
//
// Timing: a clip started during a frame starts counting on the next frame, whichever of
// the frame's behaviours started it, so a 0.5 s clip always lasts 30 headless frames.
// A clip only plays while the player is active and enabled; deactivating it stops the clip.
class ClipPlayer : public Cloneable<ClipPlayer> {
public:
    struct Clip {
        std::string name;     // what game code plays it by ("Show", "Hide")
        float length = 1.0f;  // seconds of one pass, >= 0 (> 0 for a looping clip)
        bool loop = false;    // a looping clip plays until stopped and never finishes
    };

    // The clips it can play, names unique (the first of a name wins).
    std::vector<Clip> clips;

    // The clip's name, when a clip that does not loop has played to its end.
    Event<const std::string&> OnClipFinished;

    ClipPlayer() = default;
    explicit ClipPlayer(std::vector<Clip> clipList) : clips(std::move(clipList)) {}

    // Starts the clip from its beginning, interrupting the one playing (which does not
    // finish). An unknown name is reported as a warning and changes nothing. Returns whether
    // the clip plays; it does not while the player is inactive.
    bool Play(std::string_view name);
    // Stops the current clip where it is, without finishing it.
    void Stop();

    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
    bool IsPlaying() const { return _playing.Get(); }
    bool IsPlaying(std::string_view name) const;
    // The clip playing, or empty.
    const std::string& CurrentClip() const;
    // 0..1 through the playing clip (within the current pass of a looping one); 0 when idle.
    float NormalizedTime() const;

    void Update() override;
    void OnDisable() override;

protected:
    // Hooks for players that animate something with the clips. BeginClip runs before the
    // clip starts, even while the player is inactive, so it may activate the object;
    // SampleClip runs at the start and after every advance; EndClip runs once a clip that
    // does not loop has reached its end, before OnClipFinished.
    virtual void BeginClip(const Clip& clip);
    virtual void SampleClip(const Clip& clip, float normalizedTime);
    virtual void EndClip(const Clip& clip);

private:
    const Clip* FindClip(std::string_view name) const;

    // Run-time state; a copied player starts idle.
    NotCloned<bool> _playing;
    NotCloned<Clip> _current;  // a copy, so editing the list mid-clip cannot pull it away
    NotCloned<float> _seconds;
    NotCloned<std::int64_t> _startFrame;
};

}  // namespace engine
