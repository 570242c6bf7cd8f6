/*
 * Draws run progress in place on one terminal line, with Update limiting redraws by the caller's
 * wall time and Finish erasing the line.
 */
#include "app/session/ProgressBar.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr double kRedrawSeconds = 0.1;

}  // namespace

ProgressBar::ProgressBar(FILE* out, double total)
    : ProgressBar(out, total, isatty(fileno(out)) != 0) {}

ProgressBar::ProgressBar(FILE* out, double total, bool drawn)
    : _out(out), _total(total), _drawn(drawn) {}

void ProgressBar::Update(double done, double wallSeconds) {
    // Reaching the total skips the time limit, so the full bar is shown. The initial -1.0 lets a
    // first call at 0.0 s draw.
    if (!_drawn || (wallSeconds - _lastDraw < kRedrawSeconds && done < _total)) {
        return;
    }
    _lastDraw = wallSeconds;
    std::fprintf(_out, "\r%s", Text(done, _total).c_str());
    std::fflush(_out);
}

void ProgressBar::Finish() {
    if (_drawn && _lastDraw >= 0.0) {
        std::fprintf(_out, "\r\033[K");
        std::fflush(_out);
    }
}

std::string ProgressBar::Text(double done, double total, int width) {
    const double share = total > 0.0 ? std::clamp(done / total, 0.0, 1.0) : 1.0;
    // Rounding down keeps the last cell empty until the end: 599 of 600 at width 30 gives 29.95,
    // so 29 cells.
    const int filled = static_cast<int>(std::floor(share * width));
    return fmt::format("[{}{}] {:3.0f}%  {:.0f}/{:.0f} game s", std::string(filled, '#'),
                       std::string(width - filled, '.'), share * 100.0, std::min(done, total),
                       total);
}

}  // namespace app
