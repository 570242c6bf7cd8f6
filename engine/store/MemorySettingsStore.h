/*
 * Declares a settings store whose whole state is one sorted map, which the getters, setters and
 * deletions work on directly.
 */
#pragma once

#include "engine/store/SettingsStore.h"

namespace engine {

// A settings store that lives in memory only: for tests and for scenes run without a save.
class MemorySettingsStore final : public SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Returns a copy in key order, so later changes to the store do not show in it.
    std::map<std::string, StoredValue, std::less<>> ReadAll() const override { return _values; }

private:
    template <class T>
    T Read(std::string_view key, T defaultValue) const;

    // The transparent std::less<> lets find and contains take a string_view without building a
    // std::string for each lookup.
    std::map<std::string, StoredValue, std::less<>> _values;
};

}  // namespace engine
