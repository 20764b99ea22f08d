#include "kit/sdl/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kit::sdl {
namespace {

// Owns the two ends of a pipe.
class Pipe {
  public:
    Pipe() {
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    ~Pipe() {
        CloseReadEnd();
        CloseWriteEnd();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool IsOpen() const { return ends_[0] >= 0; }
    int readEnd() const { return ends_[0]; }
    int writeEnd() const { return ends_[1]; }
    void CloseReadEnd() { CloseEnd(0); }
    void CloseWriteEnd() { CloseEnd(1); }

  private:
    void CloseEnd(int which) {
        if (ends_[which] >= 0) {
            close(ends_[which]);
            ends_[which] = -1;
        }
    }

    int ends_[2];
};

void ReadUntilClosed(int descriptor, std::string& output,
                     const std::function<void()>& whileWaiting) {
    char buffer[4096];
    for (;;) {
        pollfd wanted{descriptor, POLLIN, 0};
        const int ready = poll(&wanted, 1, 50);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (ready <= 0) {
            whileWaiting();
            continue;
        }
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

int RunAndCapture(const std::vector<std::string>& arguments, std::string& output,
                  std::string& error, const std::function<void()>& whileWaiting) {
    output.clear();
    Pipe pipe;
    if (arguments.empty() || !pipe.IsOpen()) {
        error = "no pipe for the child's output";
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDOUT_FILENO);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(started);
        return -1;
    }
    pipe.CloseWriteEnd();
    ReadUntilClosed(pipe.readEnd(), output, whileWaiting);

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("lost the child: ") + std::strerror(errno);
            return -1;
        }
    }
    if (!WIFEXITED(status)) {
        error = std::string(argv[0]) + " ended abnormally";
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace kit::sdl
