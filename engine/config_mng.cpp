#include "engine/config_mng.h"

#include "engine/bgm_controller.h"
#include "engine/se_controller.h"

ConfigMng& ConfigMng::GetInstance() {
    static ConfigMng instance;
    return instance;
}

ConfigMng::ConfigMng() = default;

ConfigMng::~ConfigMng() = default;

void ConfigMng::SetVolume(int newVolume) {
    volume = newVolume;
    BGMController::GetInstance().GetImpl().SetVolume(newVolume);
    SeController::GetInstance().SetVolume(newVolume);
}
