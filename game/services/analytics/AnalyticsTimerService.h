#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/object/Cloneable.h"
#include "engine/routine/Routine.h"
#include "game/base/gamedata/PPGenericStorage.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/services/analytics/AnalitycData.h"

namespace Korvan::Analytics {

// Measures the player's total play time across launches, counts play sessions and raises
// OnMinutePassed each time the total completes another whole minute, up to minute 599.
//
// Play time is the engine's real time since start-up (Time::realtimeSinceStartup), summed
// frame by frame while a session runs; time spent paused or in the background is not counted
// because every session start takes a fresh starting point. Dates (the first run, the end of
// the last session) come from the wall clock of the scene's AnalyticsServices, which tests
// replace. Everything is kept in the "AnalitycTimer" record.
//
// Sessions: one runs from Begin (or a resume) to the next pause (or the component's end).
// A start that comes 5 minutes or more after the last session ended counts a new session;
// an installation that never ended a session starts at session 1.
//
// Start-up calls Init, then Begin. The app's pause and resume reach it through the engine's
// OnApplicationPause (Scene::SendApplicationPause); destroying the component (the scene going
// down included) ends the session and saves it.
class AnalyticsTimerService final : public engine::Cloneable<AnalyticsTimerService> {
public:
    // The stored key of the record.
    static constexpr const char* kRecordKey = GameData::PPSave::StoredKeys::kAnalitycTimer;
    static constexpr int SecondsPerMinute = 60;
    // Minutes away from the game that make the next start a new session.
    static constexpr int MinSessionPauseMin = 5;
    // From this whole minute of play time on nothing more is reported.
    static constexpr int MaxTrackingMinutes = 600;

    AnalyticsTimerService();
    // A copy takes nothing of the run: it opens its record at its own Init.
    AnalyticsTimerService(const AnalyticsTimerService& other);
    ~AnalyticsTimerService() override;

    // Opens the "AnalitycTimer" record (all zero when absent). Once, before Begin.
    void Init();
    // Sets the first run date on a fresh installation, starts the first session and the
    // accumulation of play time. Once per launch, after Init; a second call is ignored.
    void Begin();

    // The last whole minute reported (the stored LastReportedMinutes), 0..599; 0 before Init.
    int CompletedMinuts() const;
    // Sessions so far (the stored SessionsNum), >= 0; 0 before Init.
    int CurrentSessionNum() const;
    // Play time counted so far, seconds, >= 0: the stored total at session start plus this
    // session's share up to the latest frame.
    double TotalTime() const { return *_totalTime; }
    bool IsSessionActive() const { return *_isSessionActive; }
    bool IsInitialized() const { return *_isInitialized; }

    // A new whole minute of play time: (currentMinute 1..599, sessionNum >= 1).
    engine::Event<int, int> OnMinutePassed;

    // Paused: ends the session and saves it. Resumed: starts a session again. Both only once
    // Begin has run.
    void OnApplicationPause(bool paused) override;
    // Logs "Shutdown", ends the session (saving it) and takes the component's object down.
    void OnDestroy() override;

private:
    engine::Routine AccumulationRoutine();
    void StartSession();
    void EndSession();
    void ReportMinutes();
    AnalitycData& Record();
    std::int64_t NowTicks() const;
    void Log(std::string_view message) const;

    engine::NotCloned<std::unique_ptr<GameData::PPSave::PPGenericStorage<AnalitycData>>>
        _analitycHandler;
    engine::NotCloned<double> _totalTime;  // seconds of play time, >= 0
    // Real time since start-up at the latest accumulation, seconds. A double like the engine's
    // clock: a float would lose whole milliseconds per frame after a few hours of play.
    engine::NotCloned<double> _prevTime;
    engine::NotCloned<std::int64_t> _lastSessionTime;  // ticks, copied at session start
    engine::NotCloned<bool> _isSessionActive;
    engine::NotCloned<bool> _isInitialized;
};

}  // namespace Korvan::Analytics
