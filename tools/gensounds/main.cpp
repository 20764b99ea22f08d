// Renders the game's sound effects and music loops into a folder as Ogg Vorbis files.
#include <string>
#include <vector>

#include "effects.h"
#include "piece_renderer.h"
#include "pieces.h"
#include "tools/jobs/file_jobs.h"
#include "vorbis_writer.h"

namespace {

// Music gets fewer bits than the effects: the loops are long and the data folder is small.
constexpr float kMusicQuality = -0.05f;
constexpr float kEffectQuality = 0.3f;

std::vector<jobs::FileJob> AllJobs() {
    std::vector<jobs::FileJob> fileJobs;
    for (const gensounds::Piece& piece : gensounds::MusicPieces()) {
        fileJobs.push_back({piece.fileName, [piece](const std::string& path) {
                                gensounds::StereoBuffer samples =
                                    gensounds::PieceRenderer(piece).Render();
                                gensounds::Normalize(samples, piece.loudness, 0.9);
                                gensounds::WriteOggVorbis(path, samples, kMusicQuality);
                            }});
    }
    for (const gensounds::SoundEffect& effect : gensounds::SoundEffects()) {
        fileJobs.push_back({effect.fileName, [effect](const std::string& path) {
                                gensounds::WriteOggVorbis(path, effect.render(), kEffectQuality);
                            }});
    }
    return fileJobs;
}

}  // namespace

int main(int argc, char** argv) {
    return jobs::RunGenerator("gensounds", argc, argv, AllJobs());
}
