#include "kit/sdl/decode_workers.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace kit::sdl {
namespace {

// SDL works out the processor's features on first use without a lock, and its blitters and
// scaler keep the first answer they get: a decode thread asking while the drawing thread does can
// leave the whole session on SDL's plain C paths. Asked once here, before any thread, the answer
// is settled.
void SettleCpuFeatures() {
    SDL_HasSSE2();
}

// Ten steps of niceness below the thread that started it: the drawing thread, decoding what its
// frame needs, gets nine tenths of a processor it shares with a worker, while a decode a draw
// waits for still gets a tenth of one that other programs keep busy (at the lowest priority, a
// seventieth). Lowering a thread's own priority needs no permission.
void LowerThisThreadsPriority() {
    constexpr int kSteps = 10;
    constexpr int kLowest = 19;
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, thread);
    if (errno == 0) {
        setpriority(PRIO_PROCESS, thread, std::min(own + kSteps, kLowest));
    }
}

}  // namespace

DecodeWorkers::~DecodeWorkers() {
    DropWaiting();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ready_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

DecodeWorkers::Ticket DecodeWorkers::Run(std::function<void()> job, std::uint64_t size) {
    StartThreads();
    if (threads_.empty()) {
        job();
        return 0;
    }
    Ticket ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = ++lastTicket_;
        const auto smaller = std::find_if(
            jobs_.begin(), jobs_.end(), [size](const Job& waiting) { return waiting.size < size; });
        jobs_.insert(smaller, Job{size, ticket, std::move(job)});
    }
    ready_.notify_one();
    return ticket;
}

bool DecodeWorkers::RunHereIfWaiting(Ticket ticket) {
    std::function<void()> job;
    {
        const std::lock_guard lock(mutex_);
        const auto found = std::find_if(jobs_.begin(), jobs_.end(), [ticket](const Job& waiting) {
            return waiting.ticket == ticket;
        });
        if (ticket == 0 || found == jobs_.end()) {
            return false;
        }
        job = std::move(found->run);
        jobs_.erase(found);
    }
    job();
    return true;
}

std::size_t DecodeWorkers::DropWaiting() {
    std::deque<Job> dropped;
    {
        const std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
    // Destroyed out of the lock: what a job holds may take its time to go.
    return dropped.size();
}

void DecodeWorkers::StartThreads() {
    if (threads_.empty() && wanted_ > 0) {
        SettleCpuFeatures();
    }
    while (static_cast<int>(threads_.size()) < wanted_) {
        try {
            threads_.emplace_back(&DecodeWorkers::Work, this);
        } catch (const std::system_error&) {
            wanted_ = static_cast<int>(threads_.size());
        }
    }
}

void DecodeWorkers::Work() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    while (true) {
        ready_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (ending_) {
            break;
        }
        std::function<void()> job = std::move(jobs_.front().run);
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    // SDL frees what it keeps for each thread (its error message) only for threads it started.
    SDL_TLSCleanup();
}

}  // namespace kit::sdl
