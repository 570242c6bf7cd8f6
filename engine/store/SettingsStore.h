#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The three kinds of value the settings store holds.
enum class StoredType { Int, Float, Text };

struct StoredValue {
    std::variant<int, float, std::string> value;

    StoredType Type() const { return static_cast<StoredType>(value.index()); }
};

// Int, float and text values by key, as a phone's key-value settings store offers them.
// A value read with another type than it was stored with gives the caller's default.
// Every write is durable when the call returns (for backends that reach a disk).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every stored key with its value, sorted by key.
    virtual std::map<std::string, StoredValue, std::less<>> ReadAll() const = 0;
};

}  // namespace engine
