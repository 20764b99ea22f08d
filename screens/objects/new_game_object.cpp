/*
 * One click starts a new game at once, with no sound.
 */
#include "screens/objects/new_game_object.h"

#include "screens/effects/new_game_effect.h"

void NewGameObject::OnLeftClick(double, double) {
    new NewGameEffect();
}
