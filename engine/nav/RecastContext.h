#pragma once

#include <Recast.h>

#include <string>

namespace engine {

// The context Recast reports through. It keeps the first error so that a failed build can
// say why; warnings and progress notes are dropped, and no timers run.
class RecastContext final : public rcContext {
public:
    RecastContext() : rcContext(true) { enableTimer(false); }

    bool HasError() const { return !_firstError.empty(); }
    const std::string& FirstError() const { return _firstError; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override;

private:
    std::string _firstError;
};

}  // namespace engine
