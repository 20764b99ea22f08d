/*
 * Plays a story one line at a time. The objects list holds the lines still to show; the front line
 * is drawn and receives every click. Once the front line reports that it is finished, the next
 * click erases it. When no line is left, DrawStory sets closing and starts the fade-out. It
 * returns true on a later frame, once nothing is animating.
 */
#include "screens/windows/story_window.h"

#include "engine/screen_size.h"
#include "kit/kit.h"
#include "screens/objects/object.h"
#include "screens/windows/fade.h"
#include "screens/windows/window_list.h"

StoryWindow::StoryWindow() {
    width = ScreenSize.width;
    height = ScreenSize.height;
}

void StoryWindow::OnLeftClick() {
    if (objects.empty()) {
        return;
    }
    const Vosh::sp<Object> line = objects.front();
    if (line->IsFinished()) {
        // The finished line is erased instead of clicked, so the next line is drawn from the next
        // frame on.
        EraseEqualObjects(line, objects);
        return;
    }
    line->OnLeftClick(x, y);
}

void StoryWindow::AddObjects(std::vector<Vosh::sp<Object>>& lines) {
    objects.insert(objects.end(), lines.begin(), lines.end());
}

bool StoryWindow::DrawStory() {
    if (backgroundImage >= 0) {
        DrawImageAt(static_cast<int>(x), static_cast<int>(y), backgroundImage, 0);
    }
    // While a fade runs, only the background is drawn and the story cannot end.
    if (animating) {
        return false;
    }
    if (!objects.empty()) {
        const Vosh::sp<Object> line = objects.front();
        line->Draw(x, y);
        return false;
    }
    if (!closing) {
        closing = true;
        StartFadeOut(*this);
        return false;
    }
    return true;
}
