// The desktop program: the game in its window, or headless with --headless, and the save's
// dump. The session it runs is the pawclinic_session library; the window is app/desktop.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/DesktopRun.h"
#include "app/session/AppOptions.h"
#include "app/session/HeadlessRun.h"
#include "app/session/PrefsDump.h"

namespace {

int Play(const app::AppOptions& options) {
    if (const int refused = app::RefuseUnwritableOutputs(options); refused != 0) {
        return refused;
    }
    Game::SceneData::CheckedScene checked;
    if (const int refused = app::RefuseBrokenScene(options, checked); refused != 0) {
        return refused;
    }
    return options.headless ? app::RunHeadless(options, std::move(checked))
                            : app::RunDesktop(options, std::move(checked));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseOutcome parsed = app::ParseCommandLine(arguments);
    // Without options the run ends here: exit code 0 sends the message to stdout, any other code
    // to stderr.
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    switch (parsed.options->command) {
        case app::Command::PrefsDump:
            return app::DumpPrefs(parsed.options->saveDir, std::cout, std::cerr);
        case app::Command::Play:
            return Play(*parsed.options);
    }
    return 2;
}
