// A program started by a test, ended by the test through its process id.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace window_test {

// Starts a program in the current working directory; kills it (by its id) if it still runs
// when the object goes.
class Child {
  public:
    explicit Child(const std::string& program);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Its wait status once it has ended within the time; nullopt while it still runs.
    std::optional<int> WaitFor(int milliseconds);

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace window_test
