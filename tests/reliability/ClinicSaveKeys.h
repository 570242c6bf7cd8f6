#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace reliability {

// The stored keys of the shipped clinic that a killed run must leave sound, with the values
// the game stores for them before anything is logged (at a handler's creation) and the
// refill level of each stock. Read from the clinic's own scene file through the game's
// loader, so the test follows the level as designers change it.
struct ClinicSaveKeys {
    struct Stock {
        std::string key;    // the FillModule's prefsID
        int startFill = 0;  // units of a new game
        int maxFill = 0;    // units after a refill
    };

    std::vector<Stock> stocks;
    int walletStart = 0;  // "MoneyCount" of a new game
    int tableStart = 0;   // notes the cash desk lays out on a new game ("MoneyOnTable" -1 first)
    std::vector<std::string> areaKeys;       // BuyArea costIDs: money still to pay, >= 0
    std::vector<std::string> assistantKeys;  // BuyAssistantZone assistantNames: levels

    // Loads the clinic dormant (no save, no navigation mesh, nothing run) and reads its
    // components' settings.
    static engine::Result<ClinicSaveKeys> Read();
};

}  // namespace reliability
