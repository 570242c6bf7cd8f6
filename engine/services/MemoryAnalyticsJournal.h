#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/AnalyticsJournal.h"

namespace engine {

// Keeps the journal's lines in memory, for tests to read what the kits wrote. It can be
// told to fail, to see what a kit does when its journal cannot be written.
class MemoryAnalyticsJournal final : public AnalyticsJournal {
public:
    const std::vector<std::string>& Lines() const { return _lines; }
    void Clear() { _lines.clear(); }
    // While failing, every write fails and nothing is kept.
    void SetFailing(bool failing) { _failing = failing; }

protected:
    Status WriteLine(std::string_view line) override;

private:
    std::vector<std::string> _lines;
    bool _failing = false;
};

}  // namespace engine
