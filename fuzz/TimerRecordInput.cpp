/*
 * Stores the input as the saved timer record, runs a short launch in a real scene, and checks the
 * timer's ranges after the begin and again after a pause. Play time comes from the frame loop,
 * while wall-clock time is a local variable moved by hand. The scene lives in an inner block
 * because its destruction makes the timer save; only after that is the store read back and
 * decoded.
 */
#include "fuzz/TimerRecordInput.h"

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/services/UtcClock.h"
#include "engine/store/MemorySettingsStore.h"
#include "fuzz/FuzzCheck.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalitycData.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AnalyticsTimerService.h"

namespace fuzzing {
namespace {

using Korvan::Analytics::AdjustEventSender;
using Korvan::Analytics::AnalitycData;
using Korvan::Analytics::AnalyticsTimerService;
using Clock = std::chrono::system_clock;

// Must be the key the timer itself loads and saves under: the input goes in through it and the
// final record is read back from it.
constexpr const char* kRecordKey = "AnalitycTimer";
// 2024-03-01 12:00 UTC: a clock well after any date a sound record holds for a fresh run.
constexpr Clock::time_point kLaunchTime{std::chrono::seconds(1'709'294'400)};

void CheckTimer(const AnalyticsTimerService& timer) {
    FuzzCheck(timer.CompletedMinuts() >= 0 &&
                  timer.CompletedMinuts() < AnalyticsTimerService::MaxTrackingMinutes,
              "the reported minute stays within 0..599");
    FuzzCheck(timer.CurrentSessionNum() >= 1, "a begun timer counts at least one session");
    FuzzCheck(timer.TotalTime() >= 0.0 && !std::isnan(timer.TotalTime()),
              "play time is a number of seconds >= 0");
}

}  // namespace

void RunTimerRecordInput(std::span<const std::uint8_t> input) {
    engine::MemorySettingsStore store;
    // The bytes are copied by length, so embedded zero bytes survive and an empty input becomes an
    // empty string.
    store.SetString(kRecordKey, std::string(input.begin(), input.end()));
    engine::Log log;
    // Declared outside the scene's block, like the store and the log, because the clock source
    // below holds a reference to it for the scene's whole life.
    Clock::time_point now = kLaunchTime;
    {
        engine::Scene scene(engine::SceneSettings{&log, &store, 1});
        engine::FrameLoop loop(scene, scene.GetTime());
        scene.GetModule<engine::UtcClock>().SetSource([&now] { return now; });
        engine::GameObject& object = scene.CreateObject("analytics");
        auto& timer = object.AddComponent<AnalyticsTimerService>();
        auto& sender = object.AddComponent<AdjustEventSender>();
        // Subscribed before Init and Begin, so a minute reported during either of them is checked
        // too.
        timer.OnMinutePassed.Subscribe([](int minute, int session) {
            FuzzCheck(minute >= 1 && minute < AnalyticsTimerService::MaxTrackingMinutes,
                      "only minutes 1..599 are reported");
            FuzzCheck(session >= 1, "a minute is reported within a session");
        });
        timer.Init();
        timer.Begin();
        sender.Init(timer);
        CheckTimer(timer);

        loop.RunFor(3.0);
        // RunFor does not touch this clock, so each step is added by hand: 3 s of play, 600 s
        // paused and 2 s of play leave it 605 s past the launch.
        now += std::chrono::seconds(3);
        scene.SendApplicationPause(true);
        now += std::chrono::minutes(10);
        scene.SendApplicationPause(false);
        loop.RunFor(2.0);
        now += std::chrono::seconds(2);
        CheckTimer(timer);
    }
    // The scene's end saved the session: what is stored reads back as a record.
    const nlohmann::json stored =
        nlohmann::json::parse(store.GetString(kRecordKey), nullptr, false);
    // With exceptions switched off, parse marks bad text as discarded instead of throwing.
    FuzzCheck(!stored.is_discarded(), "the record left behind is JSON");
    try {
        // A missing or wrongly typed field throws from get, and the handler turns that into a
        // failed check.
        const auto record = stored.get<AnalitycData>();
        FuzzCheck(record.SessionsNum >= 1 && record.LastSessionTime > 0,
                  "the record left behind holds the session that ended");
    } catch (const nlohmann::json::exception&) {
        FuzzCheck(false, "the record left behind decodes");
    }
}

}  // namespace fuzzing
