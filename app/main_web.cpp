// The browser page's program: the game on the page's canvas, its flags given by the page
// (the save folder it mounted, a seed, --reset-save after "start over").
#include <iostream>
#include <string>
#include <vector>

#include "app/session/AppOptions.h"
#include "app/web/WebRun.h"
#include "platform/web/WebPage.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseOutcome parsed = app::ParseCommandLine(arguments);
    if (!parsed.options) {
        frontend::WebPage::ShowProblem(parsed.message, false);
        return parsed.exitCode;
    }
    return app::RunInPage(*parsed.options);
}
