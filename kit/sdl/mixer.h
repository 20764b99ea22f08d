// The kit's mixer: any number of voices over shared sounds into one stereo stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/sdl/sound_data.h"

namespace kit::sdl {

// Plays any number of voices over shared loaded sounds into one stereo stream; every call is
// safe from both the game thread and the audio thread.
class Mixer {
  public:
    Mixer();

    // A new voice over the sound; its handle.
    int Add(std::shared_ptr<const SoundData> sound);
    // A new voice sharing the sound, loop start and level of another; -1 when there is none.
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
    // Moves every playing voice on by frames frames as Mix would, without reading any sound:
    // for when nothing is heard.
    void Skip(std::int64_t frames);
    // What went wrong while mixing since the last call (a sound whose data broke off), for the log.
    std::vector<std::string> TakeFaults();

  private:
    struct Voice {
        std::shared_ptr<const SoundData> sound;
        std::unique_ptr<SoundCursor> cursor;  // opened when the voice first starts
        std::size_t position = 0;
        std::size_t loopStart = 0;
        int level = 255;
        bool playing = false;
        bool loop = false;
    };

    Voice* Find(int voice);
    void MixVoice(Voice& voice, int frames);
    static void SkipVoice(Voice& voice, std::int64_t frames);
    void AddPiece(const Voice& voice, std::size_t at, std::size_t frames);

    mutable std::mutex mutex_;
    std::map<int, Voice> voices_;
    // Kept to spare the audio thread an allocation a call.
    std::vector<std::int32_t> sum_;
    std::vector<std::int16_t> piece_;
    std::vector<std::string> faults_;
    int nextHandle_ = 0;
};

}  // namespace kit::sdl
