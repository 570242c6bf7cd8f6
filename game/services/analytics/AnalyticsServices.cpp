/*
 * Holds one scene's analytics journal and hands out the three kits, each built by its getter on
 * the first call and returned again on later ones. The kits share the journal in place when they
 * are built, so OpenJournal and SetJournal have to come before any getter. The time helpers read
 * the scene's clock module and turn a start time into a bounded count of seconds.
 */
#include "game/services/analytics/AnalyticsServices.h"

#include <limits>

#include "engine/core/Assert.h"
#include "engine/object/Scene.h"
#include "engine/services/AnalyticsJournal.h"
#include "engine/services/AppMetricaKit.h"
#include "engine/services/FacebookKit.h"
#include "engine/services/GameAnalyticsKit.h"
#include "engine/services/MemoryAnalyticsJournal.h"
#include "engine/services/UtcClock.h"

AnalyticsServices::AnalyticsServices(engine::Scene& scene)
    : engine::SceneModule(scene), _journal(std::make_unique<engine::MemoryAnalyticsJournal>()) {}

AnalyticsServices::~AnalyticsServices() = default;

engine::Status AnalyticsServices::OpenJournal(const std::filesystem::path& path) {
    auto opened = engine::AnalyticsJournal::Open(path);
    if (!opened) {
        return engine::Failure(opened.Error());
    }
    // The template overload cannot deduce its Journal type from an argument, so this call picks
    // the plain overload, which takes ownership.
    SetJournal(std::move(opened).Value());
    return engine::Success();
}

void AnalyticsServices::SetJournal(std::unique_ptr<engine::AnalyticsJournal> journal) {
    ENGINE_ASSERT(journal != nullptr, "AnalyticsServices::SetJournal was given no journal");
    ENGINE_ASSERT(!HasKits(),
                  "the analytics journal must be chosen before analytics starts: the kits "
                  "already built keep writing to the journal they were built with");
    // The previous journal is destroyed here, so a reference taken earlier from GetJournal must be
    // fetched again.
    _journal = std::move(journal);
}

engine::AppMetricaKit& AnalyticsServices::GetAppMetrica() {
    if (!_appMetrica) {
        _appMetrica = std::make_unique<engine::AppMetricaKit>(*_journal, GetScene());
    }
    return *_appMetrica;
}

engine::GameAnalyticsKit& AnalyticsServices::GetGameAnalytics() {
    if (!_gameAnalytics) {
        _gameAnalytics = std::make_unique<engine::GameAnalyticsKit>(*_journal, GetScene());
    }
    return *_gameAnalytics;
}

engine::FacebookKit& AnalyticsServices::GetFacebook() {
    if (!_facebook) {
        _facebook = std::make_unique<engine::FacebookKit>(*_journal, GetScene());
    }
    return *_facebook;
}

std::chrono::system_clock::time_point AnalyticsServices::UtcNow() const {
    return GetScene().GetModule<engine::UtcClock>().Now();
}

int AnalyticsServices::SecondsSince(
    const std::optional<std::chrono::system_clock::time_point>& start) const {
    if (!start) {
        return 0;
    }
    // duration_cast truncates toward zero, as the reported whole seconds must.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(UtcNow() - *start);
    if (seconds.count() <= 0) {
        return 0;
    }
    // The cast below must fit an int: with a 32-bit int, a gap of 3,000,000,000 seconds is
    // reported as 2,147,483,647.
    if (seconds.count() > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(seconds.count());
}
