/*
 * Makes the one settings object on first use and passes volume changes on to the music and effect
 * players.
 */
#include "engine/config_mng.h"

#include <limits>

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

bool ConfigMng::IsUsableTextSpeed(std::int32_t speed) {
    // Only the largest int32 value, 2147483647, is refused.
    return speed < std::numeric_limits<std::int32_t>::max();
}

bool ConfigMng::IsUsableVolume(std::int32_t volume) {
    return volume >= 0 && volume <= kMaxVolume;
}
