// The desktop's file chooser, run through zenity like a modal dialog.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/backend.h"

namespace kit::sdl {

// The desktop's file chooser, shown by the zenity program and waited for like a modal dialog.
class ZenityChooser {
  public:
    // whileWaiting runs now and then while the chooser is up (to keep the game window alive).
    explicit ZenityChooser(std::function<void()> whileWaiting)
        : whileWaiting_(std::move(whileWaiting)) {}

    // The chosen path (UTF-8, as the file system names it); nullopt when cancelled or when no
    // chooser could be shown, which the kit's log then explains.
    std::optional<std::string> Choose(const FileDialogRequest& request);

  private:
    std::optional<std::string> Run(const std::vector<std::string>& arguments);
    bool ConfirmOverwrite(const std::string& path);

    std::function<void()> whileWaiting_;
};

}  // namespace kit::sdl
