// A few threads that run jobs, the largest first, so that decoding many files at once neither
// starts a thread for each nor crowds out the thread that draws.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kit::sdl {

class DecodeWorkers {
  public:
    explicit DecodeWorkers(int threads) : wanted_(threads) {}
    // Runs the jobs still waiting, then ends the threads.
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    // The threads start with the first job, once SDL's processor features are settled on the
    // calling thread; where none can be started the job runs at once, here.
    // The largest waiting job (by the size given) is taken first, equal ones in the order given:
    // the longest decodes then end soonest, and the first picture rarely waits behind icons.
    void Run(std::function<void()> job, std::uint64_t size = 0);

  private:
    void StartThreads();
    void Work();

    int wanted_;
    std::mutex mutex_;
    std::condition_variable ready_;
    struct Job {
        std::uint64_t size;
        std::function<void()> run;
    };
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    bool ending_ = false;
};

}  // namespace kit::sdl
