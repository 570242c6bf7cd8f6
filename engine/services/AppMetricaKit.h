#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/services/AnalyticsParams.h"
#include "engine/services/AnalyticsRecord.h"
#include "engine/services/AppMetricaConfig.h"

namespace engine {

class AnalyticsJournal;
class Scene;

// The AppMetrica service as the game uses it: activate with a key, report events by name,
// and send the buffered events. Events are held in memory from ReportEvent until
// SendEventsBuffer writes them to the journal in the order they were reported; whatever is
// still held when the kit goes (a clean exit) is written then, so nothing is lost.
//
// Before Activate, events are still taken and held, with a warning in the log, and
// SendEventsBuffer keeps holding them (with a warning) until the kit is activated; the
// kit's end writes them all the same. A batch that cannot be written stays held from the
// first line that failed, with an error in the log, for the next send to try again.
//
// The API key is never written in clear: the journal and the log get RedactKey's form.
// Each record's "time" is when the event was reported, not when it was sent. The journal
// and the scene (for its clock and log) outlive the kit.
class AppMetricaKit {
public:
    AppMetricaKit(AnalyticsJournal& journal, Scene& scene);
    ~AppMetricaKit();
    AppMetricaKit(const AppMetricaKit&) = delete;
    AppMetricaKit& operator=(const AppMetricaKit&) = delete;

    // Writes an "activate" line with the redacted key. Fails, leaving the kit as it was, on
    // an empty key or when the journal cannot be written; a second activation changes
    // nothing and logs a warning.
    Status Activate(const AppMetricaConfig& config);
    bool IsActivated() const { return _activated; }

    void ReportEvent(std::string_view name, AnalyticsParams params = {});
    void SendEventsBuffer();
    std::size_t BufferedCount() const { return _buffer.size(); }

    // The key as it may be shown: its first 4 characters and "…" for keys longer than 8,
    // "…" alone for shorter ones (4 characters of those would give too much away), and
    // "(none)" for an empty key.
    static std::string RedactKey(std::string_view apiKey);

private:
    // Writes the held events in order; stops at the first that fails and keeps the rest.
    Status WriteBuffer();

    AnalyticsJournal& _journal;
    Scene& _scene;
    bool _activated = false;
    std::vector<AnalyticsRecord> _buffer;
};

}  // namespace engine
