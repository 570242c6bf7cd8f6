#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/loop/FrameLoop.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/services/UtcClock.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/services/analytics/AdjustEventSender.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/AnalyticsTimerService.h"
#include "game/services/analytics/UtcTicks.h"

namespace analytics_test {

// One device across launches: the settings store, the log and the wall clock outlive every
// scene, as the phone's do. Each launch is a new scene on them with the analytics object
// holding the timer and the sender. Play time comes only from stepping the scene's loop with
// headless frames; the wall clock moves with the play and with the time spent away.
class TimerTest : public ::testing::Test {
protected:
    using Clock = std::chrono::system_clock;
    using Timer = Korvan::Analytics::AnalyticsTimerService;
    using Sender = Korvan::Analytics::AdjustEventSender;

    // 2024-03-01 12:00 UTC.
    static constexpr Clock::time_point kInstallTime{std::chrono::seconds(1'709'294'400)};

    ~TimerTest() override { Quit(); }

    // Starts the game: a scene on the device, the timer and the sender on one object. With
    // begin, start-up's part is played too: the timer's Init and Begin, the sender's Init.
    void Launch(bool begin = true) {
        Quit();
        scene = std::make_unique<engine::Scene>(engine::SceneSettings{&log, &store, 1});
        loop = std::make_unique<engine::FrameLoop>(*scene, scene->GetTime());
        scene->GetModule<engine::UtcClock>().SetSource([this] { return now; });
        engine::GameObject& object = scene->CreateObject("analytics");
        timer = &object.AddComponent<Timer>();
        sender = &object.AddComponent<Sender>();
        reported.clear();
        timer->OnMinutePassed.Subscribe(
            [this](int minute, int session) { reported.emplace_back(minute, session); });
        if (begin) {
            timer->Init();
            timer->Begin();
            sender->Init(*timer);
        }
    }
    // Closes the game the ordinary way: the scene goes and its components with it.
    void Quit() {
        timer = nullptr;
        sender = nullptr;
        loop.reset();
        scene.reset();
    }

    // Plays for seconds of game time; the wall clock keeps pace.
    void Play(double seconds) {
        const double start = scene->GetTime().time;
        loop->RunFor(seconds);
        now += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(scene->GetTime().time - start));
    }
    // The app goes to the background for the given time and comes back. A few frames run
    // meanwhile, as a headless driver might keep stepping: they must not count as play.
    void Away(std::chrono::seconds away) {
        scene->SendApplicationPause(true);
        loop->RunFor(5.0);
        now += away;
        scene->SendApplicationPause(false);
    }

    // The stored record as JSON, or null when the key is absent.
    nlohmann::json Stored() const {
        if (!store.HasKey("AnalitycTimer")) {
            return nullptr;
        }
        return nlohmann::json::parse(store.GetString("AnalitycTimer"));
    }
    void StoreRecord(const nlohmann::json& record) {
        store.SetString("AnalitycTimer", record.dump());
    }
    std::int64_t NowTicks() const { return Korvan::Analytics::UtcTicks::FromTimePoint(now); }

    // The timer's own lines, without the colour tag in front.
    std::vector<std::string> TimerLines() const {
        static const std::string tag = "<color=#FFEB04>[AnalyticsTimerService]</color>: ";
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : sink.Entries()) {
            if (entry.text.starts_with(tag)) {
                lines.push_back(entry.text.substr(tag.size()));
            }
        }
        return lines;
    }

    engine::MemorySettingsStore store;
    engine::Log log;
    engine::MemoryLogSink& sink = log.AddSink<engine::MemoryLogSink>();
    Clock::time_point now = kInstallTime;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    Timer* timer = nullptr;
    Sender* sender = nullptr;
    // Every OnMinutePassed of this launch: (minute, session).
    std::vector<std::pair<int, int>> reported;
};

}  // namespace analytics_test
