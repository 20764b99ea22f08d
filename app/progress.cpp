#include "app/progress.h"

#include <string>

#include "app/fps_limit.h"
#include "app/general_information.h"
#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "engine/se_controller.h"
#include "model/save_mng.h"

Progress::Progress() = default;

Progress::~Progress() {
    Unpublish();
}

void Progress::Init() {
    windowListPointer_ = &windowList_;
    eventList_.LoadAll();
    sourceList_.Load();
    Publish();
    InputMng::GetInstance().windowList = windowListPointer_;
    playerMng_.Reset();
    const std::string newestSave = SaveMng::GetInstance().FindNewestSave();
    if (!newestSave.empty()) {
        SaveMng::GetInstance().Load(newestSave);
    }
}

void Progress::Update() {
    UpdateMouseEvent();
    InputMng::GetInstance().Dispatch();
    windowListPointer_->DrawWindows();
    effectList_.Run();
    SeController::GetInstance().Update();
    BGMController::GetInstance().GetImpl().Update();
    if (FpsLimit::instance != nullptr) {
        FpsLimit::instance->Wait();
    }
    if (ErrorMng::GetInstance().ShowPendingMessage()) {
        quit_ = true;
    }
}

void Progress::Publish() {
    GeneralInformation::effectList = &effectList_;
    GeneralInformation::eventList = &eventList_;
    GeneralInformation::playerMng = &playerMng_;
    GeneralInformation::sourceList = &sourceList_;
    GeneralInformation::windowList = &windowList_;
}

// The published pointers would dangle once the members are gone.
void Progress::Unpublish() {
    if (GeneralInformation::effectList == &effectList_) {
        GeneralInformation::effectList = nullptr;
    }
    if (GeneralInformation::eventList == &eventList_) {
        GeneralInformation::eventList = nullptr;
    }
    if (GeneralInformation::playerMng == &playerMng_) {
        GeneralInformation::playerMng = nullptr;
    }
    if (GeneralInformation::sourceList == &sourceList_) {
        GeneralInformation::sourceList = nullptr;
    }
    if (GeneralInformation::windowList == &windowList_) {
        GeneralInformation::windowList = nullptr;
    }
    if (InputMng::GetInstance().windowList == &windowList_) {
        InputMng::GetInstance().windowList = nullptr;
    }
}
