// One run of the game program as a player starts it, in a home of its own: the wall clock of its
// first present (stamped by the kit through QUENMOOR_FIRST_PRESENT_FILE), the processor time it
// wants, its close request and end, and its peak memory as the kernel counts it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "kit/sdl/present_clock.h"

namespace bench {

// Seconds of the kit's monotonic clock.
inline double MonotonicSeconds() {
    return static_cast<double>(kit::sdl::MonotonicNow()) /
           static_cast<double>(kit::sdl::kNanosecondsASecond);
}

inline void SleepMilliseconds(int milliseconds) {
    constexpr std::int64_t kNanosecondsAMillisecond = 1'000'000;
    kit::sdl::SleepUntil(kit::sdl::MonotonicNow() + milliseconds * kNanosecondsAMillisecond);
}

// Nanoseconds of the wall clock, the one the kit stamps its first present with.
inline std::int64_t WallNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class GameLaunch {
  public:
    // The program runs in the home, its first present stamped to presentFile.
    GameLaunch(std::filesystem::path program, std::filesystem::path home,
               std::filesystem::path presentFile)
        : program_(std::move(program)),
          home_(std::move(home)),
          presentFile_(std::move(presentFile)) {}
    // A run still going is ended: asked to close, then killed if it has not within a minute.
    ~GameLaunch() {
        if (pid_ <= 0 || Ended()) {
            return;
        }
        RequestClose();
        if (!WaitForEnd(60)) {
            kill(pid_, SIGKILL);
            Reap(0);
        }
    }
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    bool Start() {
        std::error_code ignored;
        std::filesystem::remove(presentFile_, ignored);
        started_ = WallNanoseconds();
        pid_ = fork();
        if (pid_ == 0) {
            RunProgram();
        }
        return pid_ > 0;
    }

    // Milliseconds from the launch to the first present; nullopt when the program ended, or the
    // seconds given passed, before it presented.
    std::optional<double> WaitForFirstPresent(double seconds) {
        const double until = MonotonicSeconds() + seconds;
        while (MonotonicSeconds() < until) {
            if (const std::optional<std::int64_t> present = PresentStamp()) {
                return static_cast<double>(*present - started_) / 1e6;
            }
            if (Ended()) {
                return std::nullopt;
            }
            SleepMilliseconds(1);
        }
        return std::nullopt;
    }

    // Seconds from the launch until the program's threads besides its main one wanted less than a
    // quarter of a processor over a whole second, its images decoded; nullopt when it ended or
    // the seconds given passed.
    std::optional<double> WaitUntilIdle(double seconds) {
        const double until = MonotonicSeconds() + seconds;
        while (MonotonicSeconds() < until && !Ended()) {
            const double before = BackgroundDemandSeconds();
            SleepMilliseconds(1000);
            if (BackgroundDemandSeconds() - before < 0.25) {
                return static_cast<double>(WallNanoseconds() - started_) / 1e9;
            }
        }
        return std::nullopt;
    }

    bool Presented() const { return PresentStamp().has_value(); }

    // SIGTERM, which SDL turns into the window's close.
    void RequestClose() {
        closeRequested_ = WallNanoseconds();
        kill(pid_, SIGTERM);
    }

    // Milliseconds from the close request to the end; nullopt when it has not ended within the
    // seconds given.
    std::optional<double> WaitForEnd(double seconds) {
        const double until = MonotonicSeconds() + seconds;
        while (!Ended()) {
            if (MonotonicSeconds() >= until) {
                return std::nullopt;
            }
            SleepMilliseconds(1);
        }
        return endMs();
    }

    // Ends it at once, where how it closes is not measured.
    void Kill() {
        if (!Ended()) {
            kill(pid_, SIGKILL);
            Reap(0);
        }
    }

    bool Ended() {
        if (!ended_) {
            Reap(WNOHANG);
        }
        return ended_;
    }

    std::optional<double> endMs() const {
        if (!ended_ || closeRequested_ == 0) {
            return std::nullopt;
        }
        return static_cast<double>(ended_ - closeRequested_) / 1e6;
    }
    // The most resident memory the program held, once it has ended.
    double peakMegabytes() const { return static_cast<double>(usage_.ru_maxrss) / 1024; }

  private:
    [[noreturn]] void RunProgram() {
        if (chdir(home_.c_str()) != 0) {
            _exit(127);
        }
        setenv("QUENMOOR_FIRST_PRESENT_FILE", presentFile_.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program_.c_str(), program_.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    void Reap(int options) {
        int status = 0;
        if (wait4(pid_, &status, options, &usage_) == pid_) {
            ended_ = WallNanoseconds();
        }
    }

    std::optional<std::int64_t> PresentStamp() const {
        std::ifstream file(presentFile_);
        std::int64_t stamp = 0;
        if (file >> stamp) {
            return stamp;
        }
        return std::nullopt;
    }

    // The time the program's threads but its main one, which draws every frame, have run or
    // waited to run so far, from the scheduler's count: a decode thread kept waiting by a busy
    // machine (they run at low priority) still wants the processor.
    double BackgroundDemandSeconds() const {
        std::error_code failed;
        double nanoseconds = 0;
        const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
            if (task.path().filename() == std::to_string(pid_)) {
                continue;
            }
            std::ifstream file(task.path() / "schedstat");
            double ran = 0;
            double waited = 0;
            if (file >> ran >> waited) {
                nanoseconds += ran + waited;
            }
        }
        return nanoseconds / 1e9;
    }

    std::filesystem::path program_;
    std::filesystem::path home_;
    std::filesystem::path presentFile_;
    pid_t pid_ = 0;
    std::int64_t started_ = 0;
    std::int64_t closeRequested_ = 0;
    std::int64_t ended_ = 0;
    rusage usage_{};
};

}  // namespace bench
