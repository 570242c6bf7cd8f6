#pragma once

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace app {

struct AppOptions;

// Raises the clinic's visitor limits and hires assistants as --visitors and --assistants ask,
// for benchmarks that read the cost of a frame against the number of people. Does nothing
// when both are 0.
void ApplyStressOptions(engine::Scene& scene, const AppOptions& options, engine::Log& log);

}  // namespace app
