/*
 * Draws the opening story and, once DrawStory reports it done, queues the move to the main scene.
 */
#include "screens/windows/opening_story_window.h"

#include "screens/effects/remove_opening_story_window_effect.h"

void OpeningStoryWindow::Draw() {
    if (DrawStory()) {
        new RemoveOpeningStoryWindowEffect();
    }
}
