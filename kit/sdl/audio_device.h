// Feeds the mixer's stream to the sound card, or lets it run silent without one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "kit/sdl/mixer.h"

namespace kit::sdl {

// Feeds the mixer to the sound card; without a device it lets the voices run on in silence so
// that sounds still end on time.
class AudioDevice {
  public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with the reason in error) when no device could be opened.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Advances the silent voices to the present when there is no device.
    void CatchUp();

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    Mixer& mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    std::int64_t silentSince_ = 0;  // microseconds of the steady clock
};

}  // namespace kit::sdl
