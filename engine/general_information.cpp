/*
 * Every shared-object pointer starts null and stays so until it is set; none may be used before
 * that.
 */
#include "engine/general_information.h"

EffectList* GeneralInformation::effectList = nullptr;
EventList* GeneralInformation::eventList = nullptr;
SceneMng* GeneralInformation::sceneMng = nullptr;
PlayerMng* GeneralInformation::playerMng = nullptr;
SourceList* GeneralInformation::sourceList = nullptr;
WindowList* GeneralInformation::windowList = nullptr;
PopUpWindow* GeneralInformation::popUpWindow = nullptr;
