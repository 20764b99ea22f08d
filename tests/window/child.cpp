/*
 * Starts a program with posix_spawn and reaps it. WaitFor polls without blocking and keeps the
 * first status it gets; the destructor kills and reaps a child whose status was never seen.
 */
#include "tests/window/child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace window_test {

Child::Child(const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // The name is used as a path, not searched for on PATH.
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
}

Child::~Child() {
    if (!status_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> Child::WaitFor(int milliseconds) {
    // Polls every 20 ms and checks before testing the time, so 0 ms still checks once, and 50 ms
    // checks at 0, 20, 40 and 60.
    for (int waited = 0; !status_; waited += 20) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        } else if (waited >= milliseconds) {
            break;
        } else {
            usleep(20'000);
        }
    }
    return status_;
}

}  // namespace window_test
