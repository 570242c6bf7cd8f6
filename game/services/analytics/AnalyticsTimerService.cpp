#include "game/services/analytics/AnalyticsTimerService.h"

#include <fmt/format.h>

#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Wait.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"
#include "game/base/gamedata/StoredKeys.h"
#include "game/base/utils/DebugX.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/UtcTicks.h"

namespace Korvan::Analytics {

AnalyticsTimerService::AnalyticsTimerService() = default;

AnalyticsTimerService::AnalyticsTimerService(const AnalyticsTimerService& other)
    : engine::Cloneable<AnalyticsTimerService>(other) {}

AnalyticsTimerService::~AnalyticsTimerService() = default;

void AnalyticsTimerService::Init() {
    // The game runs one scene for its whole life, so there is no scene change for the
    // timer's object to be kept through.
    if (*_analitycHandler) {
        return;
    }
    *_analitycHandler = std::make_unique<GameData::PPSave::PPGenericStorage<AnalitycData>>(
        GetScene().GetModule<GameData::PPSave::PlayerPrefsRegistry>(), kRecordKey, AnalitycData{});
    // A cleared record holds no session to end: the next resume starts from the zero record.
    (*_analitycHandler)->OnClear.Subscribe([this] { *_isSessionActive = false; });
}

void AnalyticsTimerService::Begin() {
    if (!*_analitycHandler) {
        GetScene().GetLog().Error(
            "AnalyticsTimerService: Begin before Init; play time is not measured");
        return;
    }
    // A second Begin would start a second accumulation and count every frame twice.
    if (*_isInitialized) {
        GetScene().GetLog().Warning("AnalyticsTimerService: Begin called again; ignored");
        return;
    }
    Log("Begin");
    if (Record().FirstRunDate == 0) {
        Record().FirstRunDate = NowTicks();
        (*_analitycHandler)->Save();
    }
    *_isInitialized = true;
    StartSession();
    ReportMinutes();
    StartRoutine(AccumulationRoutine());
}

int AnalyticsTimerService::CompletedMinuts() const {
    return *_analitycHandler ? (*_analitycHandler)->Value().LastReportedMinutes : 0;
}

int AnalyticsTimerService::CurrentSessionNum() const {
    return *_analitycHandler ? (*_analitycHandler)->Value().SessionsNum : 0;
}

void AnalyticsTimerService::OnApplicationPause(bool paused) {
    if (!*_isInitialized) {
        return;
    }
    if (paused) {
        EndSession();
    } else {
        StartSession();
    }
}

void AnalyticsTimerService::OnDestroy() {
    Log("Shutdown");
    EndSession();
    // Destroying an object already on its way out does nothing, so this is safe when the
    // object (or the whole scene) is what is being destroyed.
    GetScene().Destroy(GetGameObject());
}

engine::Routine AnalyticsTimerService::AccumulationRoutine() {
    const engine::RoutineWait whileIdle =
        engine::While([this] { return !*_isSessionActive || !*_isInitialized; });
    for (;;) {
        co_await whileIdle;
        const double now = GetScene().GetTime().realtimeSinceStartup;
        *_totalTime += now - *_prevTime;
        *_prevTime = now;
        ReportMinutes();
        co_await engine::NextFrame();
    }
}

void AnalyticsTimerService::StartSession() {
    if (*_isSessionActive) {
        return;
    }
    Log("Start");
    AnalitycData& record = Record();
    *_prevTime = GetScene().GetTime().realtimeSinceStartup;
    *_totalTime = record.TotalTimeStorage;
    *_lastSessionTime = record.LastSessionTime;

    // Worked out in ticks. A session that never ended (0) counts as long ago, as does a
    // negative stored date, which no clock gives and whose difference could overflow. A
    // date after now (the clock set back) gives a negative gap: the same session goes on.
    // A record that counts no session but holds a date was damaged (every session that ended
    // was counted first): it starts a session too, so no minute is reported in session 0.
    const std::int64_t last = record.LastSessionTime;
    const bool longAway = record.SessionsNum == 0 || last <= 0 ||
                          (NowTicks() - last) / UtcTicks::TicksPerMinute >= MinSessionPauseMin;
    if (longAway) {
        // The count stops at the largest int rather than overflow: a decoded record may hold
        // any count >= 0.
        if (record.SessionsNum < std::numeric_limits<int>::max()) {
            ++record.SessionsNum;
        }
        (*_analitycHandler)->Save();
        ReportMinutes();
    }
    *_isSessionActive = true;
}

void AnalyticsTimerService::EndSession() {
    if (!*_isSessionActive) {
        return;
    }
    Log("End");
    AnalitycData& record = Record();
    record.TotalTimeStorage = *_totalTime;
    record.LastSessionTime = NowTicks();
    (*_analitycHandler)->Save();
    *_isSessionActive = false;
}

void AnalyticsTimerService::ReportMinutes() {
    const double total = *_totalTime;
    // Also keeps a corrupt stored total (huge, NaN) away from the int conversion below.
    if (!(total < static_cast<double>(MaxTrackingMinutes) * SecondsPerMinute)) {
        return;
    }
    const int currentMinute = total > 0.0 ? static_cast<int>(total / SecondsPerMinute) : 0;
    AnalitycData& record = Record();
    // Minute 0 is never reported. A record whose reported minute is ahead of its total (what
    // a killed session leaves) is not reset: the next whole minute of the total is reported,
    // smaller than the one before, and the minutes from there on are reported again.
    if (currentMinute == 0 || currentMinute == record.LastReportedMinutes) {
        return;
    }
    record.LastReportedMinutes = currentMinute;
    // The total goes with the minute: a run that ends without a pause or a shutdown (the
    // process killed) then loses less than a minute of play time, and the minutes it had
    // reported are not reported a second time on the next launch.
    record.TotalTimeStorage = total;
    (*_analitycHandler)->Save();
    OnMinutePassed.Invoke(currentMinute, record.SessionsNum);
    Log(fmt::format("ReportMinutes OnMinutePassed minutes = {0} sessionsNum = {1}", currentMinute,
                    record.SessionsNum));
}

AnalitycData& AnalyticsTimerService::Record() {
    return (*_analitycHandler)->EditValue();
}

std::int64_t AnalyticsTimerService::NowTicks() const {
    return UtcTicks::FromTimePoint(GetScene().GetModule<AnalyticsServices>().UtcNow());
}

void AnalyticsTimerService::Log(std::string_view message) const {
    GetScene().GetLog().Info(DebugX::ColorPart("[AnalyticsTimerService]", DebugX::Yellow) + ": " +
                             std::string(message));
}

}  // namespace Korvan::Analytics
