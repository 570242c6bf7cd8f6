#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/WavFileWriter.h"

namespace engine {

class Log;

// Writes everything played to a WAV file while passing it on to another output (the
// device, or the null output of a headless run): the file holds exactly what was heard.
class WavTeeOutput final : public AudioOutput {
public:
    WavTeeOutput(std::unique_ptr<AudioOutput> inner, std::unique_ptr<WavFileWriter> file, Log& log);

    std::size_t FramesWanted(std::size_t clockFrames) override;
    void Submit(std::span<const float> stereo) override;
    void SetPaused(bool paused) override { _inner->SetPaused(paused); }
    void OnSoundStarted(std::string_view name, const VoiceParams& params) override;
    std::string_view Name() const override { return "WAV file"; }

    const WavFileWriter& File() const { return *_file; }

private:
    std::unique_ptr<AudioOutput> _inner;
    std::unique_ptr<WavFileWriter> _file;
    Log& _log;
    bool _failed = false;
};

}  // namespace engine
