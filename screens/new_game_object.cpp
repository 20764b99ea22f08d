/*
 * A left click queues a new-game effect; the reset itself happens in the effect pass.
 */
#include "screens/new_game_object.h"

#include "screens/new_game_effect.h"

void NewGameObject::OnLeftClick(double, double) {
    new NewGameEffect();
}
