/*
 * Keeps settings in a map from key to typed value. The getters share Read, which hands back the
 * caller's default when the key is missing or holds another type; the setters replace the whole
 * entry, so a key can change type.
 */
#include "engine/store/MemorySettingsStore.h"

namespace engine {

// Defined here rather than in the header, which works because the getters below are what
// instantiate it.
template <class T>
T MemorySettingsStore::Read(std::string_view key, T defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return defaultValue;
    }
    // No conversion between types: after SetInt("volume", 3), GetFloat("volume", 0.5f) gives 0.5,
    // not 3.
    const T* value = std::get_if<T>(&it->second.value);
    return value ? *value : defaultValue;
}

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Read<int>(key, defaultValue);
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read<float>(key, defaultValue);
}

std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    return Read<std::string>(key, std::string(defaultValue));
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), StoredValue{value});
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    _values.insert_or_assign(std::string(key), StoredValue{value});
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), StoredValue{std::string(value)});
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return _values.contains(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    // The map can look up a string_view directly, but erasing by one is not available before
    // C++23, hence the iterator. A missing key is ignored.
    if (const auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
}

void MemorySettingsStore::DeleteAll() {
    _values.clear();
}

}  // namespace engine
