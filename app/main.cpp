#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameSession.h"
#include "app/PrefsDump.h"

namespace {

int Play(const app::AppOptions& options) {
    auto session = app::GameSession::Open(options);
    if (!session) {
        std::fprintf(stderr, "pawclinic: %s\n", session.Error().c_str());
        return 1;
    }
    app::GameSession& game = *session.Value();
    if (!options.headless) {
        std::printf("pawclinic: the desktop window is not built yet; running headless instead\n");
    }
    const auto start = std::chrono::steady_clock::now();
    game.RunHeadless(options.gameSeconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const engine::Time& time = game.GetScene().GetTime();
    std::printf("%s\n",
                fmt::format("pawclinic: {:.1f} game seconds in {} frames and {:.0f} physics steps, "
                            "{:.3f} s of wall time; save directory {}",
                            time.time, time.frameCount, time.fixedTime / time.fixedDeltaTime, wall,
                            game.GetSaveDirectory().Path().string())
                    .c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseOutcome parsed = app::ParseCommandLine(arguments);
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
