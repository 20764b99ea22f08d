/*
 * Runs the real WinMain on a fake backend, in a copy of the shipped home. RunGame hooks the fake's
 * pump to number frames from 1, call perFrame, and close the window once maxFrames have passed.
 * MakeSave saves on frame 3, then installs a fresh backend because the closed one cannot reopen.
 */
#include "tests/robustness/game_run.h"

#include <filesystem>
#include <memory>

#include "app/win_main.h"
#include "engine/graph_mng.h"
#include "kit/backend.h"
#include "model/save_mng.h"

namespace fs = std::filesystem;

GameRunTest::GameRunTest() : game_(&fake()) {
    fs::copy(QUENMOOR_HOME_DIR, tempDir(), fs::copy_options::recursive);
}

void GameRunTest::StartNewBackend() {
    auto backend = std::make_unique<kit::FakeBackend>();
    game_ = backend.get();
    kit::InstallBackend(std::move(backend));
    fs::current_path(tempDir());
}

int GameRunTest::RunGame(int maxFrames, const std::function<void(int frame)>& perFrame) {
    // Portraits are kept by a single instance across runs; each run must load its own.
    GraphMng::GetInstance().portraits.clear();
    const int presentsBefore = game().presentCount();
    const int pumpsBefore = game().pumpCount();
    game().OnPump([&] {
        game().ClearDraws();
        const int frame = game().pumpCount() - pumpsBefore;
        if (frame > maxFrames) {
            game().CloseWindow();
        } else if (perFrame) {
            perFrame(frame);
        }
    });
    const int result = WinMain();
    // The hook is cleared so a later pump cannot reach this run's captured locals after RunGame
    // returns.
    game().OnPump({});
    framesRun_ = game().presentCount() - presentsBefore;
    return result;
}

void GameRunTest::MakeSave(const std::string& name) {
    RunGame(3, [&](int frame) {
        if (frame == 3) {
            SaveMng::GetInstance().Save(name);
        }
    });
    StartNewBackend();
}
