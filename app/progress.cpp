/*
 * Owns the game's shared objects and drives each frame. Init loads the event and source lists,
 * publishes member addresses to GeneralInformation and the input dispatcher, resets the player and
 * starts the first scene. Update runs the fixed frame steps and ends the game once a pending error
 * message has been shown. The destructor withdraws only the published pointers that still name
 * this object's members, and clears the dispatcher's held window, object and drag.
 */
#include "app/progress.h"

#include <string>

#include "app/fps_limit.h"
#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/general_information.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "engine/se_controller.h"
#include "model/save_mng.h"
#include "model/story_check.h"
#include "screens/objects/object.h"
#include "screens/particles/particle_controller.h"
#include "screens/scenes/main_scene.h"
#include "screens/scenes/opening_scene.h"
#include "screens/windows/window.h"

namespace {

// Empties a published pointer that points at a member about to die.
template <class T>
void Withdraw(T*& published, T* member) {
    // Only this member's own address is cleared, so a pointer that now names another object stays
    // as it is.
    if (published == member) {
        published = nullptr;
    }
}

}  // namespace

Progress::Progress() = default;

Progress::~Progress() {
    Unpublish();
}

void Progress::Init() {
    // Update dereferences this pointer without a check, so Init must run before the first Update.
    windowListPointer_ = &windowList_;
    eventList_.LoadAll();
    sourceList_.Load();
    ReportBrokenReferences(eventList_, sourceList_);
    // Publishing comes before the dispatcher hookup, the player reset and the first scene, so all
    // three run with the shared objects already reachable.
    Publish();
    InputMng::GetInstance().windowList = windowListPointer_;
    playerMng_.Reset();
    StartFirstScene();
}

void Progress::Update() {
    RunFrameSteps(*windowListPointer_, popUpWindow_, effectList_, sceneMng_);
    // Once quit_ is set, the frame loop ends after this frame and the following present.
    if (ErrorMng::GetInstance().ShowPendingMessage()) {
        quit_ = true;
    }
}

void Progress::RunFrameSteps(WindowList& windows, PopUpWindow& tooltip, EffectList& effects,
                             SceneMng& scenes) {
    UpdateMouseEvent();
    InputMng::GetInstance().Dispatch();
    windows.DrawWindows();
    tooltip.Draw();
    effects.Run();
    scenes.SwitchScene();
    ParticleController::GetInstance().Update();
    SeController::GetInstance().Update();
    BGMController::GetInstance().GetImpl().Update();
    // Without a limiter, for example before WinMain creates one after Init, the frame returns at
    // once with no pacing.
    if (FpsLimit::instance != nullptr) {
        FpsLimit::instance->Wait();
    }
}

void Progress::StartFirstScene() {
    SaveMng& saveMng = SaveMng::GetInstance();
    const std::string newestSave = saveMng.FindNewestSave();
    Vosh::sp<Scene> firstScene;
    // An empty name means no save was found, so the opening plays; otherwise the save is loaded
    // before MainScene is built.
    if (newestSave.empty()) {
        firstScene.Reset(new OpeningScene());
    } else {
        saveMng.Load(newestSave);
        firstScene.Reset(new MainScene());
    }
    sceneMng_.ChangeScene(firstScene);
}

void Progress::Publish() {
    GeneralInformation::effectList = &effectList_;
    GeneralInformation::eventList = &eventList_;
    GeneralInformation::sceneMng = &sceneMng_;
    GeneralInformation::playerMng = &playerMng_;
    GeneralInformation::sourceList = &sourceList_;
    GeneralInformation::windowList = &windowList_;
    GeneralInformation::popUpWindow = &popUpWindow_;
}

// The published pointers would dangle once the members are gone.
void Progress::Unpublish() {
    // Each pair compares a global slot with a member's address, so the order of these calls does
    // not matter.
    Withdraw(GeneralInformation::effectList, &effectList_);
    Withdraw(GeneralInformation::eventList, &eventList_);
    Withdraw(GeneralInformation::sceneMng, &sceneMng_);
    Withdraw(GeneralInformation::playerMng, &playerMng_);
    Withdraw(GeneralInformation::sourceList, &sourceList_);
    Withdraw(GeneralInformation::windowList, &windowList_);
    Withdraw(GeneralInformation::popUpWindow, &popUpWindow_);
    Withdraw(InputMng::GetInstance().windowList, &windowList_);
    // The dispatcher outlives the game; its hold on the last window and object would too.
    InputMng::GetInstance().targetWindow = Vosh::sp<Window>();
    InputMng::GetInstance().hoveredObject = Vosh::sp<Object>();
    // Reset with the held window and object so the dispatcher keeps no drag state past this
    // object.
    InputMng::GetInstance().dragging = false;
}
