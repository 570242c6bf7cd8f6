#pragma once

#include <optional>
#include <string>

namespace frontend {

// A message for the player (the save failing, the browser refusing storage), drawn as a
// banner near the top of the window over the game's screens. It is apart from the game's
// on-screen message log, which also carries debugging texts no player should see: only what
// is posted here is shown. The latest post replaces the one before. A notice stays up for
// kShowSeconds of drawn frames, counted from the first frame that draws it (so one posted
// while nothing is drawn, or while the game is paused, is not missed), and fades out over
// the last kFadeSeconds; Dismiss takes it down early.
class PlayerNotice {
public:
    static constexpr double kShowSeconds = 10.0;
    static constexpr double kFadeSeconds = 1.0;

    void Post(std::string text);
    void Dismiss();

    // The text posted last, still up or not; empty when nothing was posted.
    const std::string& Text() const { return _text; }
    // How opaque the banner is at `now` (seconds on the drawing's clock), or nothing when
    // no notice is up; the first call after a post starts the notice's clock.
    std::optional<float> Opacity(double now);

private:
    std::string _text;
    bool _up = false;
    std::optional<double> _shownSince;
};

}  // namespace frontend
