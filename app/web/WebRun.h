#pragma once

namespace app {

struct AppOptions;

// The game in the browser page: opens the WebGL2 canvas and the session on the save folder
// the page mounted, then hands the frames to the browser's animation frame and returns (the
// page keeps the game running). What stops the game (no WebGL2, a damaged save) is shown on
// the page, with a "start over" button where moving the save aside helps. Returns the
// process exit code for the start-up.
int RunInPage(const AppOptions& options);

}  // namespace app
