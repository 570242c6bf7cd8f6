/*
 * Opens a game session, points its log at a file in the save directory, and steps it in fixed
 * frames.
 */
#include "tests/reliability/WatchedSession.h"

#include <cmath>
#include <utility>

#include "engine/log/FileLogSink.h"
#include "engine/loop/FrameLoop.h"

namespace reliability {

engine::Result<std::unique_ptr<WatchedSession>> WatchedSession::Open(const app::AppOptions& options,
                                                                     const std::string& logName) {
    using Outcome = engine::Result<std::unique_ptr<WatchedSession>>;
    auto session = app::GameSession::Open(options);
    if (!session) {
        return Outcome::Fail(session.Error());
    }
    app::GameSession& game = *session.Value();
    // From here on lines go to the soak's file alone; those logged while the session was opening
    // are not in it.
    game.GetLog().RemoveAllSinks();
    auto logFile = engine::FileLogSink::Open(options.saveDir / logName);
    if (!logFile) {
        return Outcome::Fail(logFile.Error());
    }
    game.GetLog().AddSink(std::move(logFile).Value());
    return Outcome::Ok(std::make_unique<WatchedSession>(std::move(session).Value()));
}

WatchedSession::WatchedSession(std::unique_ptr<app::GameSession> game) : _game(std::move(game)) {}

void WatchedSession::PlaySecond() {
    const float frame = engine::FrameLoop::kHeadlessFrameSeconds;
    // Rounding matters: 1/60 as a float is slightly too large, so its inverse is about 59.999997,
    // which a plain cast would cut to 59 frames.
    const int framesPerSecond = static_cast<int>(std::lround(1.0 / frame));
    for (int i = 0; i < framesPerSecond; ++i) {
        _game->RunFrame(frame);
    }
}

}  // namespace reliability
