#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Result.h"
#include "engine/object/SceneModule.h"

namespace engine {
class AnalyticsJournal;
class AppMetricaKit;
class FacebookKit;
class GameAnalyticsKit;
class Scene;
}  // namespace engine

// What the analytics components of one scene report through: the journal every kit writes
// to and the three kits built on it; "time_spent" is measured on the scene's UtcClock. One
// per scene, reached with scene.GetModule<AnalyticsServices>(), so senders need no wiring of
// their own and all of them share one AppMetrica buffer and one journal.
//
// The journal starts in memory, which is what tests read. The app opens the one on disk
// (analytics.jsonl in the save directory) with OpenJournal before the start-up sequence
// runs. Kits are built on first use and keep the journal they were built with, so the
// journal can only be chosen while no kit exists yet (asserted).
class AnalyticsServices final : public engine::SceneModule {
public:
    explicit AnalyticsServices(engine::Scene& scene);
    ~AnalyticsServices() override;

    // Appends to the journal file at path from now on; a file that cannot be opened leaves
    // the journal as it was and says why.
    engine::Status OpenJournal(const std::filesystem::path& path);
    // Puts a journal of the given type in place and returns it, so a test can read it.
    template <class Journal, class... Args>
    Journal& SetJournal(Args&&... args) {
        auto journal = std::make_unique<Journal>(std::forward<Args>(args)...);
        Journal& ref = *journal;
        SetJournal(std::unique_ptr<engine::AnalyticsJournal>(std::move(journal)));
        return ref;
    }
    void SetJournal(std::unique_ptr<engine::AnalyticsJournal> journal);
    engine::AnalyticsJournal& GetJournal() const { return *_journal; }

    engine::AppMetricaKit& GetAppMetrica();
    engine::GameAnalyticsKit& GetGameAnalytics();
    engine::FacebookKit& GetFacebook();

    // The scene's UtcClock (engine/services/UtcClock.h): the one "now" of the game.
    std::chrono::system_clock::time_point UtcNow() const;
    // Whole seconds from start to now, truncated toward zero; 0 without a start, and 0 when
    // the clock has been set back past the start (a negative play time means nothing).
    int SecondsSince(const std::optional<std::chrono::system_clock::time_point>& start) const;

private:
    bool HasKits() const { return _appMetrica || _gameAnalytics || _facebook; }

    // Declared before the kits, so it outlives them: the AppMetrica kit writes what it
    // still holds when it goes.
    std::unique_ptr<engine::AnalyticsJournal> _journal;
    std::unique_ptr<engine::AppMetricaKit> _appMetrica;
    std::unique_ptr<engine::GameAnalyticsKit> _gameAnalytics;
    std::unique_ptr<engine::FacebookKit> _facebook;
};
