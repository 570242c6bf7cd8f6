/*
 * Hands submitted samples to the inner output and records them in a WAV file. The inner output
 * decides how many frames are wanted, so the recording follows its pace.
 */
#include "engine/audio/WavTeeOutput.h"

#include "engine/log/Log.h"

namespace engine {

WavTeeOutput::WavTeeOutput(std::unique_ptr<AudioOutput> inner, std::unique_ptr<WavFileWriter> file,
                           Log& log)
    : _inner(std::move(inner)), _file(std::move(file)), _log(log) {}

std::size_t WavTeeOutput::FramesWanted(std::size_t clockFrames) {
    return _inner->FramesWanted(clockFrames);
}

void WavTeeOutput::Submit(std::span<const float> stereo) {
    // An inner output that wants no samples is skipped, but the recording still gets them.
    if (_inner->WantsSamples()) {
        _inner->Submit(stereo);
    }
    if (_failed) {
        return;
    }
    const Status written = _file->Write(stereo);
    if (!written) {
        // A full disk must not stop the game; the file simply ends here.
        _log.Error(written.Error() + "; the recording stops");
        // Never cleared, so the error is logged once.
        _failed = true;
    }
}

void WavTeeOutput::OnSoundStarted(std::string_view name, const VoiceParams& params) {
    _inner->OnSoundStarted(name, params);
}

}  // namespace engine
