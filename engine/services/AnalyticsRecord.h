#pragma once

#include <optional>
#include <string>

#include "engine/services/AnalyticsParams.h"

namespace engine {

// One event as a kit hands it to the journal.
struct AnalyticsRecord {
    std::string kit;                    // the service: "AppMetrica", "GameAnalytics", "Facebook"
    std::string event;                  // the event or progression name
    std::optional<std::string> status;  // the kit's status of the event, where it has one
    AnalyticsParams params;             // in the order they were set
    double time = 0.0;                  // game seconds when the event was reported
};

}  // namespace engine
