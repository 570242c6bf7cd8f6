#pragma once

#include <vector>

#include "engine/services/HapticsBackend.h"

namespace engine {

struct Time;

// Keeps every vibration it is asked for with the game time, for tests.
class RecordingHapticsBackend final : public HapticsBackend {
public:
    struct Entry {
        HapticKind kind;
        double time;  // game seconds
    };

    // The clock must outlive the backend (the scene's: scene.GetTime()).
    explicit RecordingHapticsBackend(const Time& clock);

    void Play(HapticKind kind) override;

    const std::vector<Entry>& Entries() const { return _entries; }
    std::vector<HapticKind> Kinds() const;
    void Clear() { _entries.clear(); }

private:
    const Time& _clock;
    std::vector<Entry> _entries;
};

}  // namespace engine
