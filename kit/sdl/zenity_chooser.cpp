/*
 * Runs zenity as a child process to pick a file and turns its exit status and output into an
 * optional path. Choose builds the command line from the request, and Run captures the answer
 * while whileWaiting_ keeps being called. For a save, a default extension may be added; when that
 * new name already exists, a second zenity question asks before overwriting.
 */
#include "kit/sdl/zenity_chooser.h"

#include <filesystem>
#include <vector>

#include "kit/log.h"
#include "kit/sdl/child_process.h"
#include "kit/sdl/desktop_display.h"
#include "kit/sdl/lenient_utf8.h"

namespace kit::sdl {
namespace {

// zenity's exit statuses: 0 when a file is chosen or a question answered yes, 1 when cancelled or
// answered no.
constexpr int kChosen = 0;
constexpr int kCancelled = 1;

// zenity opens in the folder of the name it is given; a trailing '/' names the folder itself.
std::string StartFolderOf(const std::string& folder) {
    std::error_code ignored;
    // An empty folder means the working directory.
    const std::filesystem::path start = folder.empty() ? "." : folder;
    return std::filesystem::absolute(start, ignored).lexically_normal().string() + "/";
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A name with any dot, a leading one included, is taken as already having an extension.
    // Example: 'save' with 'dat' becomes 'save.dat', while 'save.old' stays as it is.
    if (extension.empty() || name.empty() || name.find('.') != std::string::npos) {
        return path;
    }
    return path + "." + extension;
}

std::vector<std::string> ArgumentsFor(const FileDialogRequest& request) {
    std::vector<std::string> arguments{"zenity", "--file-selection"};
    // The title is converted by SjisToUtf8Lenient before being handed to zenity.
    arguments.push_back("--title=" + SjisToUtf8Lenient(request.title));
    arguments.push_back("--filename=" + StartFolderOf(request.initialFolder));
    if (!request.pattern.empty()) {
        arguments.push_back("--file-filter=" + request.pattern);
    }
    if (request.save) {
        arguments.emplace_back("--save");
        if (request.confirmOverwrite) {
            arguments.emplace_back("--confirm-overwrite");
        }
    }
    return arguments;
}

}  // namespace

std::optional<std::string> ZenityChooser::Choose(const FileDialogRequest& request) {
    if (!HasDesktopDisplay()) {
        Log("file dialog: no display to show a chooser on; counted as cancelled");
        return std::nullopt;
    }
    std::optional<std::string> chosen = Run(ArgumentsFor(request));
    // An empty answer counts as cancelled too.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    if (!request.save) {
        if (request.mustExist && !std::filesystem::exists(*chosen)) {
            Log("file dialog: " + *chosen + " does not exist; counted as cancelled");
            return std::nullopt;
        }
        return chosen;
    }
    // zenity confirmed the name as typed; the extension added here may name another file.
    const std::string path = WithDefaultExtension(*chosen, request.defaultExtension);
    if (path != *chosen && request.confirmOverwrite && std::filesystem::exists(path) &&
        !ConfirmOverwrite(path)) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> ZenityChooser::Run(const std::vector<std::string>& arguments) {
    std::string output;
    std::string error;
    const int status = RunAndCapture(arguments, output, error, whileWaiting_);
    if (status == kCancelled) {
        return std::nullopt;
    }
    // A negative status carries the runner's own error text; any other status is logged by its
    // number.
    if (status != kChosen) {
        Log("file dialog: " +
            (status < 0 ? error : "zenity ended with status " + std::to_string(status)) +
            "; counted as cancelled");
        return std::nullopt;
    }
    // All trailing CR and LF are stripped, leaving the bare path.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

bool ZenityChooser::ConfirmOverwrite(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::vector<std::string> arguments{
        "zenity", "--question", "--no-markup",
        "--text=" + name + " は既に存在します。\n上書きしますか?"};
    // Yes is status 0, so any value, even an empty one, means overwrite; No gives status 1 and so
    // nullopt.
    return Run(arguments).has_value();
}

}  // namespace kit::sdl
