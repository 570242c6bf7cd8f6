/*
 * Logs each requested vibration with the clock's reading at that moment. The clock is held by
 * reference, so every entry gets the current time, not the time of construction.
 */
#include "engine/services/RecordingHapticsBackend.h"

#include "engine/loop/Time.h"

namespace engine {

RecordingHapticsBackend::RecordingHapticsBackend(const Time& clock) : _clock(clock) {}

void RecordingHapticsBackend::Play(HapticKind kind) {
    _entries.push_back(Entry{kind, _clock.time});
}

// Returns a fresh list in playing order, repeats included, which a later Clear does not touch.
std::vector<HapticKind> RecordingHapticsBackend::Kinds() const {
    std::vector<HapticKind> kinds;
    kinds.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        kinds.push_back(entry.kind);
    }
    return kinds;
}

}  // namespace engine
