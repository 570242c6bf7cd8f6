#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/services/AnalyticsRecord.h"

namespace engine {

// Where the analytics kits put what they report: one JSON object per line, e.g.
//   {"kit":"GameAnalytics","event":"level_start","status":"Start",
//    "params":[["level",7],["animal","dog"]],"time":12.5}
// (on one line). "status" appears only for kits that have one. "params" is an array of
// [key, value] pairs rather than an object, so the order the game set them in survives
// any JSON reader; values are integers or texts. "time" is game seconds.
//
// Open gives the journal on disk (analytics.jsonl in the save directory); a test uses
// MemoryAnalyticsJournal. Kits hold a reference, so the journal outlives them.
class AnalyticsJournal {
public:
    // Opens the file for appending (creating it, not its folder), so the journals of
    // several runs follow one another. Every line is flushed as it is written.
    static Result<std::unique_ptr<AnalyticsJournal>> Open(const std::filesystem::path& path);

    virtual ~AnalyticsJournal() = default;
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // Writes the record as one line; a failure says why (a full disk, a closed stream).
    Status Append(const AnalyticsRecord& record);

    // The line for a record, without the line break. Text that is not valid UTF-8 is
    // written with replacement characters rather than failing.
    static std::string FormatLine(const AnalyticsRecord& record);

protected:
    AnalyticsJournal() = default;

    virtual Status WriteLine(std::string_view line) = 0;
};

}  // namespace engine
