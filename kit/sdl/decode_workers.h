// A few threads that run jobs, the largest first, so that decoding many files at once neither
// starts a thread for each nor crowds out the thread that draws; a job that is needed at once is
// taken out of the queue and run by the thread that needs it. The threads run at low priority:
// the thread that draws, decoding what its frame needs, goes first.
#pragma once

#include <condition_variable>
#include <cstddef>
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
    // Drops the jobs still waiting (they never run), waits for those running, ends the threads.
    ~DecodeWorkers();
    DecodeWorkers(const DecodeWorkers&) = delete;
    DecodeWorkers& operator=(const DecodeWorkers&) = delete;

    // Names a job handed to Run; 0 is none.
    using Ticket = std::uint64_t;

    // The threads start with the first job, once SDL's processor features are settled on the
    // calling thread; where none can be started the job runs at once, here.
    // The largest waiting job (by the size given) is taken first, equal ones in the order given:
    // the longest decodes then end soonest.
    Ticket Run(std::function<void()> job, std::uint64_t size = 0);
    // Runs the job here and now if no thread has taken it yet, ahead of every job waiting; false
    // when one has (or it has run), and it is the caller's to wait for it.
    bool RunHereIfWaiting(Ticket ticket);
    // Drops every job that no thread has begun: none of them ever runs (each is destroyed
    // unrun, here). The jobs running go on. How many were dropped.
    std::size_t DropWaiting();

  private:
    void StartThreads();
    void Work();

    int wanted_;
    std::mutex mutex_;
    std::condition_variable ready_;
    struct Job {
        std::uint64_t size;
        Ticket ticket;
        std::function<void()> run;
    };
    std::deque<Job> jobs_;
    Ticket lastTicket_ = 0;
    std::vector<std::thread> threads_;
    bool ending_ = false;
};

}  // namespace kit::sdl
