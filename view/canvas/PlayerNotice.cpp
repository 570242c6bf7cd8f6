#include "view/canvas/PlayerNotice.h"

#include <algorithm>
#include <utility>

namespace frontend {

void PlayerNotice::Post(std::string text) {
    _text = std::move(text);
    _up = !_text.empty();
    _shownSince.reset();
}

void PlayerNotice::Dismiss() {
    _up = false;
}

std::optional<float> PlayerNotice::Opacity(double now) {
    if (!_up) {
        return std::nullopt;
    }
    // A clock that went back (a new scene) restarts the notice rather than hiding it.
    if (!_shownSince || now < *_shownSince) {
        _shownSince = now;
    }
    const double shown = now - *_shownSince;
    if (shown >= kShowSeconds) {
        _up = false;
        return std::nullopt;
    }
    return static_cast<float>(std::clamp((kShowSeconds - shown) / kFadeSeconds, 0.0, 1.0));
}

}  // namespace frontend
