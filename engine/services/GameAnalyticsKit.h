#pragma once

#include <string_view>
#include <utility>

#include "engine/services/AnalyticsParams.h"

namespace engine {

class AnalyticsJournal;
class Scene;

// The GameAnalytics service as the game uses it: initialise, then progression events, each
// written to the journal at once with its status ("Start" or "Complete").
//
// Custom fields may be merged with global ones the app set (SetGlobalCustomFields): the
// event's own fields come first and win on a shared key, the global ones that are not
// among them follow. The game reports with merging off.
//
// Before Initialize, events are still written, with a warning in the log. A line that
// cannot be written is lost, with an error in the log. The journal and the scene (for its
// clock and log) outlive the kit.
class GameAnalyticsKit {
public:
    enum class ProgressionStatus { Start, Complete };

    GameAnalyticsKit(AnalyticsJournal& journal, Scene& scene);
    GameAnalyticsKit(const GameAnalyticsKit&) = delete;
    GameAnalyticsKit& operator=(const GameAnalyticsKit&) = delete;

    // Writes an "initialize" line; a second call changes nothing and logs a warning.
    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void SetGlobalCustomFields(AnalyticsParams fields) { _globalFields = std::move(fields); }

    void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                             const AnalyticsParams& fields = {}, bool mergeFields = false);

    static std::string_view StatusName(ProgressionStatus status);

private:
    AnalyticsJournal& _journal;
    Scene& _scene;
    bool _initialized = false;
    AnalyticsParams _globalFields;
};

}  // namespace engine
