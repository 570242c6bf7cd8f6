/*
 * Appends each submitted piece and each started sound to growing lists, to be read back later.
 */
#include "engine/audio/RecordingAudioOutput.h"

namespace engine {

void RecordingAudioOutput::Submit(std::span<const float> stereo) {
    _samples.insert(_samples.end(), stereo.begin(), stereo.end());
}

void RecordingAudioOutput::OnSoundStarted(std::string_view name, const VoiceParams& params) {
    // Frames() counts what was kept since the last Clear, so start positions count from there.
    _started.push_back(Started{std::string(name), params, Frames()});
}

std::vector<std::string> RecordingAudioOutput::StartedNames() const {
    std::vector<std::string> names;
    names.reserve(_started.size());
    for (const Started& started : _started) {
        names.push_back(started.name);
    }
    return names;
}

void RecordingAudioOutput::Clear() {
    _started.clear();
    _samples.clear();
}

}  // namespace engine
