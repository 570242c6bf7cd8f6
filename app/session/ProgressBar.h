#pragma once

#include <cstdio>
#include <string>

namespace app {

// A one-line progress bar for long headless runs: "[#####.....]  50%  300/600 game s".
// Drawn only on a terminal (a file or a pipe gets nothing) and redrawn at most ten times a
// wall second, so it costs nothing next to the run.
class ProgressBar {
public:
    // total: game seconds the run lasts, > 0. Draws on `out` only when it is a terminal.
    ProgressBar(FILE* out, double total);
    ProgressBar(FILE* out, double total, bool drawn);

    void Update(double done, double wallSeconds);
    // Clears the bar's line so later output starts on a clean line.
    void Finish();

    // The bar's text for `done` of `total` game seconds, `width` cells wide.
    static std::string Text(double done, double total, int width = 30);

private:
    FILE* _out;
    double _total;
    bool _drawn;
    double _lastDraw = -1.0;
};

}  // namespace app
