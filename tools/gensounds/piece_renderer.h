#pragma once

#include "audio.h"
#include "piece.h"
#include "voice_renderer.h"

namespace gensounds {

// Renders a piece into samples whose part after the loop start is exactly periodic: notes and
// room sound that ring past the end of the loop are wrapped onto its beginning, so playing the
// file and jumping from its last sample back to the loop start continues without a seam.
class PieceRenderer {
  public:
    explicit PieceRenderer(const Piece& piece);

    StereoBuffer Render();

  private:
    struct Bus {
        StereoBuffer dry;
        StereoBuffer send;
    };

    void AddParts(Bus& bus, bool body);
    void AddVoice(Bus& bus, const std::vector<float>& voice, long start, const Part& part,
                  bool wrap);
    StereoBuffer Mix(const Bus& bus, bool periodic);
    void JoinIntroToBody(StereoBuffer& intro, const StereoBuffer& body) const;

    const Piece& piece_;
    double samplesPerBeat_;
    long bodyFrames_;
    VoiceRenderer voices_;
};

// Scales a buffer towards a loudness (RMS) target without letting its peak pass a ceiling.
void Normalize(StereoBuffer& buffer, double targetRms, double peakCeiling);

}  // namespace gensounds
