#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/session/AppOptions.h"
#include "app/session/GameSession.h"
#include "engine/core/Result.h"

namespace reliability {

// An autoplayed session from a fresh save for the soaks: its log lines go to `logName` in
// the save directory (hours of them, kept when a test fails), and it is stepped a game
// second at a time in fixed headless frames, as the watch checks it between seconds.
class WatchedSession {
public:
    // Opens the session the options describe (headless); the error says what failed.
    static engine::Result<std::unique_ptr<WatchedSession>> Open(const app::AppOptions& options,
                                                                const std::string& logName);
    explicit WatchedSession(std::unique_ptr<app::GameSession> game);

    // One game second of frames.
    void PlaySecond();

    app::GameSession& Game() { return *_game; }
    // Ends the session (the save is closed), before its directory is looked at or removed.
    void Close() { _game.reset(); }

private:
    std::unique_ptr<app::GameSession> _game;
};

}  // namespace reliability
