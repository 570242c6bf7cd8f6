#pragma once

#include <string>

namespace frontend {

// The game's calls into the page around it (play.js): the page keeps the save on the
// browser's storage, shows what stops the game, and exposes a read-only state for tests.
// Every call does nothing when the page has no such handler (the headless page).
class WebPage {
public:
    // Writes the save folder to the browser's storage now (after a pause has stored the
    // game's last values). Between frames only: a frame may be mid-transaction.
    static void FlushSave();
    // Shows why the game cannot run; startOver offers the button that moves the save aside
    // and starts a fresh game.
    static void ShowProblem(const std::string& message, bool startOver);
    // The state the page's test hook reads, as a JSON object.
    static void PublishState(const std::string& json);
};

}  // namespace frontend
