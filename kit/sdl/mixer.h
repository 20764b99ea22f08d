#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/sdl/pcm.h"

namespace kit::sdl {

// Plays any number of voices over shared decoded sounds into one stereo stream; every call is
// safe from both the game thread and the audio thread.
class Mixer {
  public:
    // A new voice over the data; its handle.
    int Add(std::shared_ptr<const Pcm> pcm);
    // A new voice sharing the data, loop start and level of another; -1 when there is none.
    int Clone(int voice);
    int Start(int voice, bool loop);
    int Halt(int voice);
    // 1 playing, 0 not, -1 no such voice.
    int IsPlaying(int voice) const;
    // The loop start in samples of the file's own rate.
    int SetLoopStart(int voice, int samples);
    int SetLevel(int voice, int level);
    int Delete(int voice);
    void DeleteAll();

    // Adds every playing voice into frames stereo frames of out, which it overwrites.
    void Mix(std::int16_t* out, int frames);

  private:
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        std::size_t position = 0;
        std::size_t loopStart = 0;
        int level = 255;
        bool playing = false;
        bool loop = false;
    };

    Voice* Find(int voice);
    static void MixVoice(Voice& voice, std::int32_t* sum, int frames);

    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    std::vector<std::int32_t> sum_;  // kept to spare the audio thread an allocation a call
    int nextHandle_ = 0;
};

}  // namespace kit::sdl
