#pragma once

#include <string>

namespace engine {

// How the AppMetrica kit is activated. Everything but the key stays at the kit's defaults.
struct AppMetricaConfig {
    // The application's API key: configuration the caller reads from the scene's settings
    // or the environment, never a constant in the code. Not empty.
    std::string apiKey;
};

}  // namespace engine
