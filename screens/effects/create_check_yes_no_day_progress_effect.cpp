/*
 * Opens the question whether to think until tomorrow, giving each button the delegates it runs.
 * YES closes the question, advances the day and plays the day advance sound; NO closes it and
 * plays the refuse sound.
 */
#include "screens/effects/create_check_yes_no_day_progress_effect.h"

#include <vector>

#include "engine/delegate.h"
#include "engine/sound_mng.h"
#include "model/player_mng.h"
#include "screens/windows/window_list.h"

void CreateCheckYesNoDayProgressEffect::Execute() {
    // Every sound delegate calls Play on this one SoundMng instance.
    SoundMng* sound = &SoundMng::GetInstance();

    std::vector<Vosh::sp<DelegateBase>> yesList;
    yesList.emplace_back(new Delegate<WindowList>(windowList, &WindowList::RemoveCheckYesNoWindow));
    yesList.emplace_back(new Delegate<PlayerMng>(playerMng, &PlayerMng::AdvanceDay));
    yesList.emplace_back(
        new DelegateWithInt<SoundMng>(sound, &SoundMng::Play, SoundMng::kDayAdvanceSe));

    std::vector<Vosh::sp<DelegateBase>> noList;
    noList.emplace_back(new Delegate<WindowList>(windowList, &WindowList::RemoveCheckYesNoWindow));
    noList.emplace_back(new DelegateWithInt<SoundMng>(sound, &SoundMng::Play, SoundMng::kRefuseSe));

    WindowList::CreateCheckYesNoWindow(yesList, noList, "明日まで考えをまとめますか");
}
