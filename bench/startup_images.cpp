// What large detailed pictures cost the real game program, beside the shipped home: launch to
// first present (the kit's own stamp), peak memory (the kernel's count of the most it held, once
// its decodes have settled) and how soon it ends when asked to close.
//
// Homes, each a copy of the shipped data (home/ beside this program, or $QUENMOOR_HOME) in a
// temporary folder removed at the end; the pictures are seeded noise of 4096 x 4096:
//   shipped          the data as built;
//   seven_portraits  sela01-05, karvo03 and karvo05, portraits the first screen does not draw, as
//                    PNGs of 25 MB;
//   story_200        a story event naming 200 such portraits (hard links of four files);
//   scans_20000      G001.jpg, the first screen's background, a progressive JPEG followed by
//                    20,000 empty scans;
//   every_image      every PNG such a PNG, every JPEG a progressive one at quality 100.
// And close_at_first_frame: story_200 asked to close (SIGTERM) at its first present, with its
// portraits' decodes waiting, and a second copy launched 1 s after the request, which the
// single-copy lock refuses if the first still holds it.
//
//   build/bench_startup_images [runs] [home...]   (default: 5 alternating runs of each)
//
// QUENMOOR_GAME names the game program (default: quenmoor beside this one); QUENMOOR_BASELINE_GAME
// another, an earlier build's, run in turn with it in the same homes. The game gets this program's
// environment: under tests/window/run_under_xvfb.sh it draws on X11, else SDL's dummy drivers are
// set. Needs ImageMagick's convert. Figures are medians; nothing is asserted. Columns: the first
// present after the launch, and against the shipped home's; "settled", launch until the program's
// threads besides its main one wanted less than a quarter of a processor (running or waiting to
// run) over a second, its decodes done; its peak memory; "end", close request to the program's end;
// the lines of Log.txt refusing G001.jpg (a line saying it was kept smaller is none).
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/game_frame_rig.h"
#include "bench/game_launch.h"
#include "bench/noise_pictures.h"
#include "bench/scratch_folder.h"
#include "tests/robustness/event_naming.h"
#include "tests/support/jpeg_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 4096;
constexpr int kDistinctPngs = 4;
constexpr int kStoryPortraits = 200;
constexpr std::size_t kEmptyScans = 20000;
// The longest any one wait may take: pictures that stall the game may hold it a minute or more.
constexpr double kMostSeconds = 300;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    return static_cast<bool>(file);
}

std::string LoadAverage() {
    std::string one;
    std::string five;
    std::ifstream("/proc/loadavg") >> one >> five;
    return one + " " + five;
}

// The homes, made once and shared by every run.
class ImageHomes {
  public:
    bool Make(const fs::path& shipped) {
        std::error_code failed;
        fs::create_directories(pictures(), failed);
        if (failed || !MakePictures()) {
            return false;
        }
        for (const char* name :
             {"shipped", "seven_portraits", "story_200", "scans_20000", "every_image"}) {
            fs::copy(shipped, Home(name), fs::copy_options::recursive, failed);
            if (failed) {
                return false;
            }
        }
        return MakeSevenPortraits() && MakeStory() && MakeManyScans() && MakeEveryImage();
    }

    const fs::path& folder() const { return folder_.path(); }
    fs::path Home(const std::string& name) const { return folder() / name; }

  private:
    fs::path pictures() const { return folder() / "pictures"; }
    fs::path NoisePng(int index) const {
        return pictures() / ("noise" + std::to_string(index % kDistinctPngs) + ".png");
    }
    fs::path NoiseJpeg() const { return pictures() / "noise.jpg"; }
    fs::path ManyScanJpeg() const { return pictures() / "scans.jpg"; }
    fs::path Graph(const std::string& home) const { return Home(home) / "data" / "graph"; }

    bool MakePictures() {
        for (int i = 0; i < kDistinctPngs; ++i) {
            if (!bench::WriteNoisePng(NoisePng(i), static_cast<unsigned>(i + 1), kSide)) {
                return false;
            }
        }
        return bench::WriteProgressiveNoiseJpeg(NoiseJpeg(), kDistinctPngs + 1, kSide) &&
               WriteBytes(ManyScanJpeg(),
                          test_support::EmptyScansAppended(FileBytes(NoiseJpeg()), kEmptyScans));
    }

    // A path of its own for a picture, sharing its bytes on disk.
    static bool Link(const fs::path& picture, const fs::path& path) {
        std::error_code failed;
        fs::remove(path, failed);
        fs::create_hard_link(picture, path, failed);
        return !failed;
    }

    bool MakeSevenPortraits() {
        int index = 0;
        for (const char* name :
             {"sela01", "sela02", "sela03", "sela04", "sela05", "karvo03", "karvo05"}) {
            if (!Link(NoisePng(index++), Graph("seven_portraits") / (std::string(name) + ".png"))) {
                return false;
            }
        }
        return true;
    }

    bool MakeStory() {
        std::vector<std::string> portraits;
        for (int i = 0; i < kStoryPortraits; ++i) {
            portraits.push_back("many" + std::to_string(1000 + i).substr(1));
            if (!Link(NoisePng(i), Graph("story_200") / (portraits.back() + ".png"))) {
                return false;
            }
        }
        const fs::path story = Home("story_200") / "data" / "eventdata.dat";
        return WriteBytes(story, robustness::WithEventNaming(FileBytes(story), portraits));
    }

    bool MakeManyScans() { return Link(ManyScanJpeg(), Graph("scans_20000") / "G001.jpg"); }

    bool MakeEveryImage() {
        int index = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(Graph("every_image"))) {
            const fs::path& path = entry.path();
            const bool linked = path.extension() == ".jpg" ? Link(NoiseJpeg(), path)
                                                           : Link(NoisePng(index++), path);
            if (!linked) {
                return false;
            }
        }
        return true;
    }

    bench::ScratchFolder folder_{"startup-images"};
};

struct Figures {
    std::vector<double> firstFrameMs;
    std::vector<double> settledSeconds;
    std::vector<double> peakMb;
    std::vector<double> endMs;
    std::vector<double> backgroundRefusals;
    int relaunchesRefused = 0;
    int failures = 0;
};

// The log's lines that hold the text and not the one left out.
std::size_t LinesHolding(const fs::path& log, const std::string& text,
                         const std::string& leftOut = "\n") {
    std::ifstream file(log);
    std::size_t lines = 0;
    for (std::string line; std::getline(file, line);) {
        lines += line.find(text) != std::string::npos && line.find(leftOut) == std::string::npos;
    }
    return lines;
}

// A launch left to run until its decodes have settled, then asked to close.
void MeasureSettled(const fs::path& program, const fs::path& home, Figures& figures) {
    fs::remove(home / "Log.txt");
    bench::GameLaunch game(program, home, home.parent_path() / (home.filename().string() + ".at"));
    const std::optional<double> firstFrame =
        game.Start() ? game.WaitForFirstPresent(kMostSeconds) : std::nullopt;
    if (!firstFrame) {
        ++figures.failures;
        return;
    }
    figures.firstFrameMs.push_back(*firstFrame);
    if (const std::optional<double> settled = game.WaitUntilIdle(kMostSeconds)) {
        figures.settledSeconds.push_back(*settled);
    }
    game.RequestClose();
    if (const std::optional<double> end = game.WaitForEnd(kMostSeconds)) {
        figures.endMs.push_back(*end);
        figures.peakMb.push_back(game.peakMegabytes());
    }
    // The background's refusal; a line saying it was kept smaller is none.
    figures.backgroundRefusals.push_back(
        static_cast<double>(LinesHolding(home / "Log.txt", "image G001.jpg: ", "kept at")));
}

// The close request at the first present, a second copy launched a second later; the second is
// ended at once when it has not been refused.
void MeasureCloseAtFirstFrame(const fs::path& program, const fs::path& home, Figures& figures) {
    fs::remove(home / "Log.txt");
    const fs::path stamps = home.parent_path();
    bench::GameLaunch first(program, home, stamps / "first.at");
    const std::optional<double> firstFrame =
        first.Start() ? first.WaitForFirstPresent(kMostSeconds) : std::nullopt;
    if (!firstFrame) {
        ++figures.failures;
        return;
    }
    figures.firstFrameMs.push_back(*firstFrame);
    first.RequestClose();
    const double relaunch = bench::MonotonicSeconds() + 1;
    while (bench::MonotonicSeconds() < relaunch) {
        first.Ended();
        bench::SleepMilliseconds(1);
    }
    bench::GameLaunch second(program, home, stamps / "second.at");
    second.Start();
    const double until = bench::MonotonicSeconds() + kMostSeconds;
    bool secondKnown = false;
    while (!(secondKnown && first.Ended()) && bench::MonotonicSeconds() < until) {
        if (!secondKnown && second.Ended()) {
            secondKnown = true;
            figures.relaunchesRefused +=
                LinesHolding(home / "Log.txt", "StartupKit refused") > 0 ? 1 : 0;
        } else if (!secondKnown && second.Presented()) {
            secondKnown = true;
            second.Kill();
        }
        bench::SleepMilliseconds(1);
    }
    if (const std::optional<double> end = first.endMs()) {
        figures.endMs.push_back(*end);
    }
}

std::string Median(std::vector<double> values, const char* format) {
    if (values.empty()) {
        return "-";
    }
    std::sort(values.begin(), values.end());
    char text[32];
    std::snprintf(text, sizeof text, format, values[(values.size() - 1) / 2]);
    return text;
}

void PrintFigures(const std::vector<std::string>& names, const std::map<std::string, Figures>& all,
                  int runs) {
    std::vector<double> shipped;
    if (const auto found = all.find("shipped"); found != all.end()) {
        shipped = found->second.firstFrameMs;
    }
    const std::string shippedMs = Median(shipped, "%.0f");
    std::printf("%-22s %12s %10s %10s %9s %10s %13s %8s\n", "home (median)", "first frame",
                "/ shipped", "settled", "peak", "end", "G001 refused", "failed");
    for (const std::string& name : names) {
        const Figures& figures = all.at(name);
        const std::string firstMs = Median(figures.firstFrameMs, "%.0f");
        std::string ratio = "-";
        if (firstMs != "-" && shippedMs != "-") {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", std::stod(firstMs) / std::stod(shippedMs));
            ratio = text;
        }
        std::printf("%-22s %9s ms %10s %8s s %6s MB %7s ms %13s %8d\n", name.c_str(),
                    firstMs.c_str(), ratio.c_str(), Median(figures.settledSeconds, "%.1f").c_str(),
                    Median(figures.peakMb, "%.0f").c_str(), Median(figures.endMs, "%.0f").c_str(),
                    Median(figures.backgroundRefusals, "%.0f").c_str(), figures.failures);
        if (name == "close_at_first_frame") {
            std::printf("%-22s a second copy 1 s after the close request refused in %d of %d\n", "",
                        figures.relaunchesRefused, runs);
        }
    }
}

// The program named by the variable, else quenmoor beside this one when `besideThis`.
std::optional<fs::path> ProgramFrom(const char* variable, bool besideThis) {
    if (const char* named = getenv(variable); named != nullptr && *named != '\0') {
        return fs::path(named);
    }
    if (!besideThis) {
        return std::nullopt;
    }
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path() / "quenmoor";
}

void Measure(const fs::path& program, const ImageHomes& homes, const std::string& name,
             Figures& figures) {
    if (name == "close_at_first_frame") {
        MeasureCloseAtFirstFrame(program, homes.Home("story_200"), figures);
    } else {
        MeasureSettled(program, homes.Home(name), figures);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
    if (names.empty()) {
        names = {"shipped",     "seven_portraits", "story_200",
                 "scans_20000", "every_image",     "close_at_first_frame"};
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<fs::path> programs = {*ProgramFrom("QUENMOOR_GAME", true)};
    if (const std::optional<fs::path> baseline = ProgramFrom("QUENMOOR_BASELINE_GAME", false)) {
        programs.push_back(*baseline);
    }
    ImageHomes homes;
    std::printf("making the homes in %s\n", homes.folder().c_str());
    if (!homes.Make(bench::GameHome())) {
        std::fprintf(stderr, "the homes could not be made (shipped data, convert, disk?)\n");
        return 1;
    }
    // The single-copy lock in a folder of this run's own: other copies on the machine do not meet
    // it.
    std::error_code ignored;
    const fs::path runtime = homes.folder() / "runtime";
    fs::create_directory(runtime, ignored);
    chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::printf("%d runs, load average %s (1 and 5 min)\n", runs, LoadAverage().c_str());
    std::vector<std::map<std::string, Figures>> all(programs.size());
    // Alternating, so that the machine's load falls on every home and program alike.
    for (int run = 0; run < runs; ++run) {
        for (const std::string& name : names) {
            for (std::size_t program = 0; program < programs.size(); ++program) {
                Measure(programs[program], homes, name, all[program][name]);
            }
        }
    }
    for (std::size_t program = 0; program < programs.size(); ++program) {
        std::printf("\n%s\n", programs[program].c_str());
        PrintFigures(names, all[program], runs);
    }
    std::printf("load average at the end %s\n", LoadAverage().c_str());
    return 0;
}
