/*
 * Streams the mix to the default device through one OpenAL source and a fixed set of buffers.
 * FramesWanted first reclaims the buffers the device has finished and reports the room left;
 * Submit converts samples into _block, and QueueBlock sends each full block off in a free buffer.
 * A buffer is therefore either in _free or queued on the source, and comparing the size of _free
 * with that of _buffers tells whether anything is queued.
 */
#include "engine/audio/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioOutput.h"
#include "engine/log/Log.h"

namespace engine {

struct OpenAlOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

Result<std::unique_ptr<OpenAlOutput>> OpenAlOutput::Open(int sampleRate, OpenAlRing ring) {
    using Outcome = Result<std::unique_ptr<OpenAlOutput>>;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return Outcome::Fail("no sound device could be opened");
    }
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // A context can be created and still fail to become current, so it is destroyed here before
    // its device is closed.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return Outcome::Fail("the sound device gave no playback context");
    }
    auto output = std::make_unique<OpenAlOutput>(std::make_unique<Device>(Device{device, context}),
                                                 sampleRate, ring);
    // The constructor cannot return a failure, so its OpenAL errors are picked up here. Returning
    // destroys output, whose destructor releases the context and device.
    if (alGetError() != AL_NO_ERROR) {
        return Outcome::Fail("the sound device refused a streaming source");
    }
    return Outcome::Ok(std::move(output));
}

std::unique_ptr<AudioOutput> OpenAlOutput::OpenOrNull(int sampleRate, Log& log, OpenAlRing ring) {
    auto opened = Open(sampleRate, ring);
    if (!opened) {
        log.Info("Audio: " + opened.Error() + "; playing without sound (null output)");
        return std::make_unique<NullAudioOutput>();
    }
    log.Info("Audio: playing on " + opened.Value()->DeviceName());
    return std::move(opened).Value();
}

// Rings below 2 buffers or 64 frames are raised to those minimums. _ring is initialised before
// _buffers, which takes its size from the raised count.
OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device, int sampleRate, OpenAlRing ring)
    : _device(std::move(device)),
      _sampleRate(sampleRate),
      _ring{std::max(ring.buffers, 2), std::max(ring.bufferFrames, 64)},
      _buffers(static_cast<std::size_t>(_ring.buffers)) {
    // Drops any earlier error, so that Open's check sees only what the calls below cause.
    alGetError();
    alGenSources(1, &_source);
    alGenBuffers(_ring.buffers, _buffers.data());
    _free.assign(_buffers.begin(), _buffers.end());
    _block.reserve(2 * static_cast<std::size_t>(_ring.bufferFrames));
}

OpenAlOutput::~OpenAlOutput() {
    // OpenAL will not delete a buffer still attached to a source, so the source is stopped and
    // detached first. The context has to outlive these calls, and the device closes last.
    alSourceStop(_source);
    alSourcei(_source, AL_BUFFER, 0);
    alDeleteSources(1, &_source);
    alDeleteBuffers(_ring.buffers, _buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
}

std::string OpenAlOutput::DeviceName() const {
    const ALCchar* name = alcGetString(_device->device, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "the default sound device";
}

std::size_t OpenAlOutput::FramesWanted(std::size_t /*clockFrames*/) {
    if (_paused) {
        return 0;
    }
    Reclaim();
    const std::size_t room = _free.size() * static_cast<std::size_t>(_ring.bufferFrames);
    // Frames already waiting in _block will take up part of a free buffer: with 2 free buffers of
    // 1024 frames and 300 frames waiting, 2048 - 300 = 1748 are wanted.
    return room - std::min(_block.size() / 2, room);
}

void OpenAlOutput::Submit(std::span<const float> stereo) {
    for (const float sample : stereo) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        _block.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
        // A partly filled block stays in _block and is completed by the next Submit.
        if (_block.size() == 2 * static_cast<std::size_t>(_ring.bufferFrames)) {
            QueueBlock();
        }
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // A source that ran dry (a long frame) stops; start it again once it has sound.
    if (!_paused && state != AL_PLAYING && _free.size() < _buffers.size()) {
        alSourcePlay(_source);
    }
}

// Pausing leaves the queued buffers in place, so playback resumes where it stopped; meanwhile
// FramesWanted asks for nothing.
void OpenAlOutput::SetPaused(bool paused) {
    _paused = paused;
    if (paused) {
        alSourcePause(_source);
    } else if (_free.size() < _buffers.size()) {
        alSourcePlay(_source);
    }
}

void OpenAlOutput::Reclaim() {
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        _free.push_back(buffer);
    }
}

void OpenAlOutput::QueueBlock() {
    if (_free.empty()) {
        _block.clear();  // the device is behind; this block is dropped, not queued
        return;
    }
    // Any free buffer will do, since play order comes from the order of queueing.
    const ALuint buffer = _free.back();
    _free.pop_back();
    // OpenAL copies the data, so _block can be cleared and refilled straight away.
    alBufferData(buffer, AL_FORMAT_STEREO16, _block.data(),
                 static_cast<ALsizei>(_block.size() * sizeof(std::int16_t)), _sampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
    _block.clear();
}

}  // namespace engine
