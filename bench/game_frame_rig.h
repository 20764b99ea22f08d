// The game started as the real program starts it, on the shipped data in its home folder, and
// brought straight to one of its busiest screens; a frame is the real loop's pump, clear, update
// and present, without the frame-rate wait. Shared by the fake-backend and SDL benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/progress.h"
#include "app/win_main.h"
#include "engine/config_mng.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/input_mng.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "model/event.h"
#include "model/event_list.h"
#include "model/player_mng.h"
#include "model/save_mng.h"
#include "model/source.h"
#include "model/source_list.h"
#include "screens/objects/conversation_object.h"
#include "screens/objects/object.h"
#include "screens/objects/source_object.h"
#include "screens/particles/particle_controller.h"
#include "screens/particles/particle_test.h"
#include "screens/position.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/scene_mng.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "screens/windows/window_list.h"

namespace bench {

// What differs between the backends: how the cursor is moved and what follows each frame.
struct BackendHooks {
    std::function<void(int x, int y)> moveMouse;
    std::function<void()> afterFrame;
};

// The folder holding data/: $QUENMOOR_HOME, else home/ beside the benchmark program.
inline std::filesystem::path GameHome() {
    if (const char* home = getenv("QUENMOOR_HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "home";
}

// The main screen after the opening, with every shipped source owned.
class GameFrameRig {
  public:
    explicit GameFrameRig(BackendHooks hooks) : hooks_(std::move(hooks)) {}
    ~GameFrameRig() {
        if (started_) {
            progress_.reset();
            EndSystem();
        }
    }

    // False, with the reason on stderr, when the kit or the data could not be started.
    bool Start() {
        const std::filesystem::path home = GameHome();
        std::error_code failed;
        std::filesystem::current_path(home, failed);
        if (failed || !std::filesystem::exists(home / "data")) {
            std::fprintf(stderr, "no shipped data under %s (set QUENMOOR_HOME)\n",
                         home.string().c_str());
            return false;
        }
        ChangeWindowMode(1);
        ConfigureScreenMode(800, 600, 32, 60);
        SetWindowTitle("Quenmoor bench");
        AllowWindowResize(1, 1);
        if (InitSystem() == -1) {
            std::fprintf(stderr, "the kit did not start\n");
            return false;
        }
        started_ = true;
        SoundMng::GetInstance().LoadAll();
        GraphMng::GetInstance().LoadAll();
        SaveMng::GetInstance().LoadConfig();
        progress_ = std::make_unique<Progress>();
        progress_->Init();
        EnterMainScene();
        return true;
    }

    void Frame() {
        PumpWindowMessages();
        ClearDrawTarget(nullptr);
        progress_->Update();
        PresentBackBuffer();
        hooks_.afterFrame();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Two descriptions open: the first choice, kept from another category, and the hovered
    // row's. The longest descriptions of the data are chosen, keyword colours on.
    bool OpenSourceWindowWithTwoDescriptions() {
        ConfigMng::GetInstance().keywordHint = true;
        ConfigMng::GetInstance().combinationHint = true;
        const Vosh::sp<Source> first = LongestSource("");
        if (!first) {
            return false;
        }
        const Vosh::sp<Source> hovered = LongestSource(first->GetCategory());
        if (!hovered) {
            return false;
        }
        WindowList::CreateSourceWindow(first->GetCategory());
        SourceWindow& window = *WindowList::GetSourceWindow();
        const Vosh::sp<Object> firstRow = window.GetSelectedSource(first->id);
        firstRow->SetSelected(true);
        window.SelectSource(first->id);
        WindowList::CreateSourceWindow(hovered->GetCategory());
        Vosh::sp<Object> row = window.GetSelectedSource(hovered->id);
        const int index = IndexOf(window, row);
        window.scrollOffset = std::max(0, index - (SourceWindow::kRowsPerPage - 1));
        Frames(2);
        hooks_.moveMouse(static_cast<int>(window.x + row->position->x) + 2,
                         static_cast<int>(window.y + row->position->y) + 2);
        Frames(2);
        return InputMng::GetInstance().GetHoveredObject().Get() == row.Get();
    }

    // The longest line of the story file in a conversation window, typing from its start.
    bool OpenLongestConversation() {
        EventTable table;
        const Vosh::sp<Event> event = EventWithLongestLine(&longestLine_);
        if (!event) {
            return false;
        }
        table[event->id] = event;
        std::vector<Vosh::sp<Object>> lines;
        GeneralInformation::eventList->CreateConversationObjects(lines, table);
        WindowList::CreateConversationWindow(lines);
        Frames(60);  // the window fades in before it types
        line_ = dynamic_cast<ConversationObject*>(lines.at(longestLine_).Get());
        WindowList::GetConversationWindow()->objects.assign(1, lines.at(longestLine_));
        RestartLine();
        return line_ != nullptr;
    }

    // Types on; a pause is clicked past at once and the finished line starts again.
    void KeepTyping() {
        if (line_->pageComplete) {
            line_->OnLeftClick(0, 0);
        }
        if (line_->IsFinished()) {
            RestartLine();
        }
    }

    ConversationObject& line() { return *line_; }

    void CloseConversation() {
        WindowList& windows = *GeneralInformation::windowList;
        windows.RemoveWindow(WindowList::GetConversationWindow());
        windows.conversationWindow.Reset(nullptr);
    }

    // Whether the conversation window is drawing the line it types, unfaded.
    bool ShowsConversation() const {
        const Vosh::sp<ConversationWindow> window = WindowList::GetConversationWindow();
        return line_ != nullptr && window && InDrawOrder(window) && !window->animating &&
               !window->objects.empty() && window->objects.front().Get() == line_;
    }

    // Whether the source window shows a kept first choice from another category and a hovered
    // row, that is two descriptions.
    static bool ShowsTwoDescriptions() {
        const Vosh::sp<SourceWindow> window = WindowList::GetSourceWindow();
        if (!window || !InDrawOrder(window)) {
            return false;
        }
        const Vosh::sp<Object> first = window->GetFirstSelection();
        const Vosh::sp<Object> hovered = InputMng::GetInstance().GetHoveredObject();
        return first && !window->ContainsObject(first) && hovered &&
               window->ContainsObject(hovered);
    }

    // Bursts frozen at full size and brightness: one a deduction, three deductions a day.
    bool StartBursts(int count) {
        ParticleController& controller = ParticleController::GetInstance();
        controller.groups.clear();
        for (int burst = 0; burst < count; ++burst) {
            controller.groups.push_back(std::make_shared<ParticleGroupe>(
                GraphMng::GetInstance().successParticle,
                100.0f + 200.0f * static_cast<float>(burst), 300.0f));
        }
        for (const auto& group : controller.groups) {
            for (const auto& particle : group->particles) {
                particle->step = 0.0f;
                particle->progress = 0.5f;
            }
        }
        return controller.groups.size() == static_cast<std::size_t>(count);
    }

    // Just the loop's pump, clear and present: the floor under every screen.
    void BareFrame() {
        PumpWindowMessages();
        ClearDrawTarget(nullptr);
        PresentBackBuffer();
        hooks_.afterFrame();
    }

  private:
    void EnterMainScene() {
        GeneralInformation::playerMng->startConversationFlag = true;
        GeneralInformation::playerMng->ownedSources = GeneralInformation::sourceList->sources;
        GeneralInformation::playerMng->deductionPoints = 3;
        GeneralInformation::sceneMng->ChangeScene(Vosh::sp<Scene>(new MainScene()));
        Frames(120);  // the opening's windows go and the main window fades in
    }

    // The owned source with the longest description outside the category (any when empty).
    static Vosh::sp<Source> LongestSource(const std::string& notIn) {
        Vosh::sp<Source> longest;
        for (const auto& [id, source] : GeneralInformation::playerMng->ownedSources) {
            if (!notIn.empty() && source->GetCategory() == notIn) {
                continue;
            }
            if (!longest || source->GetText().size() > longest->GetText().size()) {
                longest = source;
            }
        }
        return longest;
    }

    static bool InDrawOrder(const Vosh::sp<Window>& window) {
        const std::vector<Vosh::sp<Window>>& order = GeneralInformation::windowList->drawOrder;
        return std::any_of(order.begin(), order.end(), [&window](const Vosh::sp<Window>& entry) {
            return entry.Get() == window.Get();
        });
    }

    static int IndexOf(const SourceWindow& window, const Vosh::sp<Object>& row) {
        for (std::size_t i = 0; i < window.objects.size(); ++i) {
            if (window.objects[i].Get() == row.Get()) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }

    static Vosh::sp<Event> EventWithLongestLine(std::size_t* lineIndex) {
        Vosh::sp<Event> found;
        std::size_t longest = 0;
        for (const auto& [id, event] : GeneralInformation::eventList->eventData) {
            for (std::size_t i = 0; i < event->lines.size(); ++i) {
                if (event->lines[i]->text.size() > longest) {
                    longest = event->lines[i]->text.size();
                    found = event;
                    *lineIndex = i;
                }
            }
        }
        return found;
    }

    void RestartLine() {
        line_->shownText.clear();
        line_->tick = 0;
        line_->page = 0;
        line_->pageComplete = false;
        line_->skipping = false;
        line_->finished = false;
    }

    BackendHooks hooks_;
    bool started_ = false;
    std::unique_ptr<Progress> progress_;
    ConversationObject* line_ = nullptr;
    std::size_t longestLine_ = 0;
};

// The most bursts play can show at once: one a deduction, three deductions a day.
inline constexpr int kBurstsADay = 3;

// Frames of the source window with two descriptions shown, closed again afterwards.
inline void RunSourceWindowFrames(benchmark::State& state, GameFrameRig& game) {
    if (!game.OpenSourceWindowWithTwoDescriptions()) {
        state.SkipWithError("the source window could not be set up");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
    GeneralInformation::windowList->RemoveSourceWindow();
}

// The busy screens, each as one benchmark whose iteration is one whole frame, after the bare
// loop they stand on.
inline void RegisterBusyScreens(const std::function<GameFrameRig&()>& rig,
                                const std::string& suffix) {
    benchmark::RegisterBenchmark(("BM_BareFrame" + suffix).c_str(),
                                 [rig](benchmark::State& state) {
                                     GameFrameRig& game = rig();
                                     for (auto _ : state) {
                                         game.BareFrame();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    // The floor the busy screens stand on: the main screen alone, nothing hovered.
    benchmark::RegisterBenchmark(("BM_MainScreenIdle" + suffix).c_str(),
                                 [rig](benchmark::State& state) {
                                     GameFrameRig& game = rig();
                                     for (auto _ : state) {
                                         game.Frame();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(
        ("BM_SourceWindowTwoDescriptionsHovered" + suffix).c_str(),
        [rig](benchmark::State& state) { RunSourceWindowFrames(state, rig()); })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_ConversationTyping" + suffix).c_str(),
                                 [rig](benchmark::State& state) {
                                     GameFrameRig& game = rig();
                                     if (!game.OpenLongestConversation()) {
                                         state.SkipWithError("no conversation line in the data");
                                         return;
                                     }
                                     for (auto _ : state) {
                                         game.KeepTyping();
                                         game.Frame();
                                     }
                                     state.counters["line_bytes"] =
                                         static_cast<double>(game.line().fullText.size());
                                     game.CloseConversation();
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark(("BM_ThreeParticleBursts" + suffix).c_str(),
                                 [rig](benchmark::State& state) {
                                     GameFrameRig& game = rig();
                                     if (!game.StartBursts(kBurstsADay)) {
                                         state.SkipWithError("the bursts could not be started");
                                         return;
                                     }
                                     for (auto _ : state) {
                                         game.Frame();
                                     }
                                     state.counters["bursts"] = static_cast<double>(
                                         ParticleController::GetInstance().groups.size());
                                     ParticleController::GetInstance().groups.clear();
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MeasureProcessCPUTime();
}

}  // namespace bench
