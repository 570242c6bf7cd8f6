#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {
class Scene;
}  // namespace engine

namespace app {

// The JSON summary of a run (--report): what a player, a test or a benchmark wants to know
// about it. Counts the game keeps across launches (pets served, areas bought) are the
// save's totals, not this run's alone.
struct RunReport {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long long frames = 0;
    int visitorsSpawned = 0;  // visitors spawned in this run
    int petsServed = 0;       // paid visits, all launches
    int money = 0;            // in the wallet at the end
    int tutorialStep = 0;     // steps finished
    int tutorialStepsTotal = 0;
    bool tutorialComplete = false;
    int areasBought = 0;  // purchase areas paid for, all launches
    int assistants = 0;   // assistant bots at work

    // Reads the figures off a running clinic; figures of pieces the scene lacks stay 0.
    static RunReport Collect(engine::Scene& scene, double wallSeconds);
    std::string ToJson() const;
    engine::Status Write(const std::filesystem::path& file) const;
    // Whether Write could write the file, checked before a run so a long run does not end in
    // a report that cannot be written. Creates nothing: a missing file only needs its folder.
    static engine::Status CheckWritable(const std::filesystem::path& file);
};

}  // namespace app
