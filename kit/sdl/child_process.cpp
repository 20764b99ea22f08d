/*
 * Runs a program found through PATH and captures its standard output. RunAndCapture spawns the
 * child with the write end of a Pipe duplicated onto its stdout and an environment from
 * ChildEnvironment. It reads the read end until every writer has closed it, then waits for the
 * child and returns its exit status. whileWaiting runs each time 50 ms pass with no output, so the
 * caller keeps working meanwhile, and any failure returns -1 with the reason in error.
 */
#include "kit/sdl/child_process.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace kit::sdl {
namespace {

// Owns the two ends of a pipe.
class Pipe {
  public:
    Pipe() {
        // O_CLOEXEC keeps both ends out of the child; the dup2 onto stdout makes a copy without
        // that flag, and that copy is the only end the child keeps.
        if (pipe2(ends_, O_CLOEXEC) != 0) {
            // On failure both ends are -1, which IsOpen and CloseEnd treat as absent.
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
        // EINTR falls through to the waiting branch and polls again; any other poll error ends
        // reading with what was gathered.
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
        // Zero means end of file, reached once every write end is closed; read errors also end
        // reading.
        if (got <= 0) {
            return;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

bool EnvironmentLocaleIsUtf8() {
    // The empty name takes the locale from LANG and the LC_ variables rather than from the
    // process's current locale.
    const locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

// Our environment, under a UTF-8 locale: the texts we hand a child are UTF-8, and under no
// locale (LANG unset) or a missing one zenity refuses a Japanese title and exits. A working
// UTF-8 locale of the user's stays, so the child speaks the user's language.
std::vector<std::string> ChildEnvironment() {
    const bool keepLocale = EnvironmentLocaleIsUtf8();
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Without a working UTF-8 locale, any LC_ALL is dropped so that the one LC_ALL=C.UTF-8
        // added below takes effect.
        if (keepLocale || !std::string_view(*entry).starts_with("LC_ALL=")) {
            variables.emplace_back(*entry);
        }
    }
    if (!keepLocale) {
        variables.emplace_back("LC_ALL=C.UTF-8");
    }
    return variables;
}

// The pointers point into the strings, so the vector must outlive them unchanged, as
// argumentCopies and environment do below.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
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
    // posix_spawnp takes non-const char* arrays, so the arguments are copied into strings that
    // live through the call.
    std::vector<std::string> argumentCopies = arguments;
    std::vector<char*> argv = PointersTo(argumentCopies);
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp = PointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDOUT_FILENO);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(started);
        return -1;
    }
    // Our copy of the write end must be closed before reading, or the pipe never reaches end of
    // file.
    pipe.CloseWriteEnd();
    ReadUntilClosed(pipe.readEnd(), output, whileWaiting);

    int status = 0;
    // waitpid is retried when a signal interrupts it.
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
