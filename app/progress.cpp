#include "app/progress.h"

#include "app/fps_limit.h"
#include "app/general_information.h"
#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/se_controller.h"

Progress::Progress() = default;

Progress::~Progress() {
    // The published pointers would dangle once the members are gone.
    if (GeneralInformation::effectList == &effectList_) {
        GeneralInformation::effectList = nullptr;
    }
}

void Progress::Init() {
    GeneralInformation::effectList = &effectList_;
}

void Progress::Update() {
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
