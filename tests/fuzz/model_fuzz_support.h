// Shared set-up of the model's fuzz targets: a fake backend and a temporary home directory with
// a "data" folder, so that the readers run exactly as in the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/error_mng.h"
#include "engine/graph_mng.h"
#include "engine/home_directory.h"
#include "kit/backend.h"
#include "kit/fake/fake_backend.h"

namespace model_fuzz {

// Makes the home directory once and enters it; gives every input a fresh fake backend and
// forgets the portraits that earlier inputs named, so memory does not grow from run to run.
inline void StartInput() {
    static const bool homeReady = [] {
        std::random_device random;
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("quenmoor-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(home / "data" / "save");
        std::filesystem::current_path(home);
        RememberHomeDirectory();
        return true;
    }();
    (void)homeReady;
    ReturnToHomeDirectory();
    kit::InstallBackend(std::make_unique<kit::FakeBackend>());
    GraphMng::GetInstance().portraits.clear();
}

// Writes the input to a file below the home directory.
inline void WriteInput(const std::string& relativePath, const std::uint8_t* data,
                       std::size_t size) {
    ReturnToHomeDirectory();
    std::ofstream(relativePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Drops a report that the input caused, as the frame loop would after showing it.
inline void EndInput() {
    ErrorMng::GetInstance().ShowPendingMessage();
}

}  // namespace model_fuzz
