#include "app/GameSession.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/log/ConsoleLogSink.h"
#include "engine/log/FileLogSink.h"
#include "game/analytics/AnalyticsServices.h"

namespace app {

engine::Result<std::unique_ptr<GameSession>> GameSession::Open(const AppOptions& options) {
    using Outcome = engine::Result<std::unique_ptr<GameSession>>;
    const std::filesystem::path dir =
        options.saveDir.empty() ? engine::SaveDirectory::DefaultPath() : options.saveDir;
    auto saveDirectory = engine::SaveDirectory::Open(dir);
    if (!saveDirectory) {
        return Outcome::Fail(saveDirectory.Error());
    }
    if (options.resetSave) {
        auto moved = saveDirectory.Value().MoveSaveAside();
        if (!moved) {
            return Outcome::Fail(moved.Error());
        }
        if (!moved.Value().empty()) {
            std::fprintf(stderr, "pawclinic: the old save was moved to %s\n",
                         moved.Value().c_str());
        }
    }
    auto store = engine::SqliteSettingsStore::Open(saveDirectory.Value().PrefsFile());
    if (!store) {
        return Outcome::Fail(
            fmt::format("{}\nThe save was left as it is. Run with --reset-save to move it aside "
                        "and start fresh.",
                        store.Error()));
    }
    auto session =
        std::make_unique<GameSession>(std::move(saveDirectory).Value(), std::move(store).Value());
    session->_log.AddSink<engine::ConsoleLogSink>(stdout, engine::ColourMode::Auto);
    if (!options.logFile.empty()) {
        auto file = engine::FileLogSink::Open(options.logFile);
        if (!file) {
            return Outcome::Fail(file.Error());
        }
        session->_log.AddSink(std::move(file).Value());
    }
    engine::SceneSettings settings;
    settings.log = &session->_log;
    settings.store = session->_store.get();
    settings.seed = options.seed;
    session->_scene = std::make_unique<engine::Scene>(settings);
    // Analytics events go to the journal in the save directory from the first one on.
    const engine::Status journal = session->_scene->GetModule<::AnalyticsServices>().OpenJournal(
        session->_saveDirectory.JournalFile());
    if (!journal) {
        return Outcome::Fail(journal.Error());
    }
    session->_loop =
        std::make_unique<engine::FrameLoop>(*session->_scene, session->_scene->GetTime());
    return Outcome::Ok(std::move(session));
}

GameSession::GameSession(engine::SaveDirectory saveDirectory,
                         std::unique_ptr<engine::SqliteSettingsStore> store)
    : _saveDirectory(std::move(saveDirectory)), _store(std::move(store)) {}

void GameSession::RunHeadless(double gameSeconds) {
    _loop->RunFor(gameSeconds);
}

}  // namespace app
