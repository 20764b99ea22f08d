/*
 * Drives the Mixer from an SDL audio device: Open starts the audio subsystem and a device whose
 * callback asks the mixer for every buffer, and Close undoes both. While no device is open,
 * CatchUp turns the steady-clock time since silentSince_ into mixer frames and skips them, so
 * sounds keep advancing without output.
 */
#include "kit/sdl/audio_device.h"

#include <chrono>
#include <cstdint>

namespace kit::sdl {
namespace {

std::int64_t SteadyMicroseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : mixer_(mixer), silentSince_(SteadyMicroseconds()) {}

bool AudioDevice::Open(std::string& error) {
    // Reopening first releases any device and subsystem already held.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        silentSince_ = SteadyMicroseconds();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        silentSince_ = SteadyMicroseconds();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    silentSince_ = SteadyMicroseconds();
}

void AudioDevice::CatchUp() {
    if (IsOpen()) {
        return;
    }
    // Only whole frames count, and silentSince_ moves by just their length, so the leftover
    // fraction counts toward the next call.
    const std::int64_t frames = (SteadyMicroseconds() - silentSince_) * kMixRate / 1'000'000;
    silentSince_ += frames * 1'000'000 / kMixRate;
    mixer_.Skip(frames);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A frame is one 16-bit sample per channel, matching the AUDIO_S16SYS format that was asked
    // for.
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kMixChannels);
    device->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace kit::sdl
