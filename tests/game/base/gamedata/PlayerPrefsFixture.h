#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/MemoryLogSink.h"
#include "engine/object/Scene.h"
#include "engine/store/MemorySettingsStore.h"
#include "game/base/gamedata/PlayerPrefsRegistry.h"

namespace Korvan::GameData::PPSave::testing {

// A memory store that counts writes, so tests can tell "wrote the same value again" from
// "wrote nothing".
class CountingStore final : public engine::SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override {
        return _store.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return _store.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return _store.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        ++writes;
        _store.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        ++writes;
        _store.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        ++writes;
        _store.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return _store.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        ++deletes;
        _store.DeleteKey(key);
    }
    void DeleteAll() override { _store.DeleteAll(); }
    std::map<std::string, engine::StoredValue, std::less<>> ReadAll() const override {
        return _store.ReadAll();
    }

    int writes = 0;   // Set* calls so far
    int deletes = 0;  // DeleteKey calls so far

private:
    engine::MemorySettingsStore _store;
};

// A scene with a memory log and a counting store, and its registry.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // The "save value" lines and notes written so far, as the log holds them.
    const std::vector<engine::LogEntry>& Lines() const { return _sink.Entries(); }
    // Forgets what creation wrote and logged, so a test sees only what follows.
    void ResetCounts() {
        _store.writes = 0;
        _store.deletes = 0;
        _sink.Clear();
    }
    // Ends the game: the scene and with it the registry go, the store and log stay.
    void DestroyScene() { _scene.reset(); }

    CountingStore _store;
    engine::Log _log;
    engine::MemoryLogSink& _sink = _log.AddSink<engine::MemoryLogSink>();
    std::unique_ptr<engine::Scene> _scene =
        std::make_unique<engine::Scene>(engine::SceneSettings{&_log, &_store, 1});
    PlayerPrefsRegistry& _registry = _scene->GetModule<PlayerPrefsRegistry>();
};

inline std::string SaveLine(std::string_view key, std::string_view value) {
    return "<color=#FFEB04>" + std::string(key) + " save value " + std::string(value) + "!</color>";
}

}  // namespace Korvan::GameData::PPSave::testing
