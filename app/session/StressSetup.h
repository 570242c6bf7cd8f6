#pragma once

#include <vector>

#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"

namespace engine {
class Log;
class Scene;
}  // namespace engine

class BuyAssistantZone;
class VisitorQueueController;

namespace app {

struct AppOptions;

// Raises the clinic's visitor limits and hires assistants as --visitors and --assistants ask,
// for benchmarks that read the cost of a frame against the number of people. Does nothing
// when both are 0. Called once the scene is loaded, before its first frame.
void ApplyStressOptions(engine::Scene& scene, const AppOptions& options, engine::Log& log);

// What a stress run adds to the clinic once the start-up sequence has brought the zone
// registry and the visitor spawner up:
//  - visitors: the clinic never holds fewer than this many visitors. The game itself lets
//    a new one in every 20 to 39 s and only while the reception line has room; here,
//    twice a game second, the spawner is asked for the missing ones at once (through the
//    reception desk's OnLowVisitors, the one request for a visitor the spawner answers).
//    Those the line cannot take wait in its overflow, as the game's own late-comers do,
//    on the spots ApplyStressOptions spread over the arrival plaza.
//  - assistants: bots beyond what the purchase places hold, made from the purchase
//    places' own template and settings in turn, as if each place could be bought again.
// ApplyStressOptions makes it and calls Init; it lives as long as the scene.
class StressSetup final : public engine::Cloneable<StressSetup> {
public:
    static constexpr float kRefillSeconds = 0.5f;  // game seconds between two head counts

    // spawner: the clinic's (non-owning, outlives this); visitors >= 0 (0: the game's own
    // limits); slots: the purchase places the extra bots copy, in the registry's order
    // (non-owning; may be empty when extraAssistants is 0); extraAssistants >= 0.
    void Init(VisitorQueueController& spawner, int visitors, std::vector<BuyAssistantZone*> slots,
              int extraAssistants);

    // Visitors made on the stress run's request so far, >= 0.
    int RequestedVisitors() const { return _state->requested; }
    // Active visitors at the latest head count, >= 0.
    int VisitorsInClinic() const { return _state->present; }

private:
    struct State {
        VisitorQueueController* spawner = nullptr;
        int visitors = 0;
        std::vector<BuyAssistantZone*> slots;
        int extraAssistants = 0;
        int requested = 0;
        int present = 0;
        bool reportedFull = false;
    };

    engine::Routine StressRoutine();
    void HireExtraAssistants();
    // Active visitors, counted among the spawner's visitor parent (or the whole scene when
    // the spawner leaves them at its root).
    int CountVisitors() const;

    engine::NotCloned<State> _state;
};

}  // namespace app
