/*
 * Draws the ending story and, once DrawStory reports it done, passes the closing words to the
 * error manager's report.
 */
#include "screens/windows/ending_story_window.h"

#include "engine/error_mng.h"

void EndingStoryWindow::Draw() {
    if (DrawStory()) {
        ErrorMng::GetInstance().Report("お疲れ様でした。楽しんでいただけたら幸いです。");
    }
}
