/*
 * Returns the game's singletons, published pointers and settings to their start-of-process values,
 * so each fixture starts alike. The players and the frame pacer are deleted so that their next use
 * makes them anew. The dispatcher and the mouse state are reset in place, and the settings come
 * last.
 */
#include "tests/support/process_state.h"

#include "app/fps_limit.h"
#include "engine/bgm_controller.h"
#include "engine/config_mng.h"
#include "engine/font_handles.h"
#include "engine/general_information.h"
#include "engine/graph_mng.h"
#include "engine/input_mng.h"
#include "engine/mouse.h"
#include "engine/se_controller.h"
#include "screens/objects/object.h"
#include "screens/particles/particle_controller.h"
#include "screens/windows/window.h"

namespace {

void UnpublishSharedObjects() {
    // Only the pointers are cleared; nothing they pointed to is freed here.
    GeneralInformation::effectList = nullptr;
    GeneralInformation::windowList = nullptr;
    GeneralInformation::popUpWindow = nullptr;
    GeneralInformation::sceneMng = nullptr;
    GeneralInformation::eventList = nullptr;
    GeneralInformation::sourceList = nullptr;
    GeneralInformation::playerMng = nullptr;
}

// The handles of an earlier fake must not look like fonts to the tests that follow.
void ForgetFonts() {
    FontHandles::font12 = 0;
    FontHandles::font14 = 0;
    FontHandles::font18 = 0;
    FontHandles::font24 = 0;
    FontHandles::font32 = 0;
    FontHandles::font64 = 0;
}

}  // namespace

void ResetSettings() {
    ConfigMng& config = ConfigMng::GetInstance();
    config.textSpeed = 6;
    config.SetVolume(255);
    config.combinationHint = false;
    config.keywordHint = false;
}

void ResetProcessState() {
    ForgetInstance<BGMController>();
    ForgetInstance<SeController>();
    ForgetInstance<ParticleController>();
    ForgetInstance<FpsLimit>();
    // Assigns a default-built dispatcher to the existing instance rather than deleting it.
    InputMng::GetInstance() = InputMng();
    ResetMouseState();
    UnpublishSharedObjects();
    ForgetFonts();
    GraphMng::GetInstance().portraits.clear();
    // Must follow the ForgetInstance calls: setting the volume makes the music and effect players
    // again, so they come back fresh at volume 255.
    ResetSettings();
}
