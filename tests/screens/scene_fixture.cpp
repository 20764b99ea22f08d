/*
 * Implements the scene fixture: story files written and read as start-up does, helpers that find
 * and read the story window's line, and sound and error lookups through the engine singletons.
 */
#include "tests/screens/scene_fixture.h"

#include "engine/bgm_controller.h"
#include "engine/error_mng.h"
#include "engine/sound_mng.h"
#include "kit/kit.h"
#include "screens/objects/conversation_object.h"
#include "screens/windows/story_window.h"

SceneTest::SceneTest() {
    // Empties any error left pending before the test starts.
    TakeError();
}

SceneTest::~SceneTest() {
    // Emptied here, before the screen fixture's destructor runs, which fails the test when a
    // message is still pending.
    TakeError();
}

void SceneTest::LoadStory(const StoryFiles& story) {
    // All five files are written before events and sources load them.
    WriteFile("data/eventdata.dat", StoryFile(story.events));
    WriteFile("data/openingdata.dat", StoryFile(story.opening));
    WriteFile("data/startdata.dat", StoryFile(story.start));
    WriteFile("data/endingdata.dat", StoryFile(story.ending));
    WriteFile("data/sourcedata.dat", SourceFile(story.sources));
    events.LoadAll();
    sources.Load();
    player.Reset();
}

ConversationObject* SceneTest::StoryLine() {
    const Vosh::sp<StoryWindow> story = windows.storyWindow;
    if (!story || story->objects.empty()) {
        return nullptr;
    }
    return dynamic_cast<ConversationObject*>(story->objects.front().Get());
}

void SceneTest::ReadStoryLine() {
    Click(400, 300);
    // At most 200 frames, so a line that never finishes ends the loop instead of hanging the test.
    for (int frame = 0; frame < 200 && !StoryLine()->IsFinished(); ++frame) {
        Frame();
    }
    Click(400, 300);
}

std::string SceneTest::TakeError() {
    ErrorMng& errors = ErrorMng::GetInstance();
    // Read before ShowPendingMessage, which empties the pending text.
    const std::string text = errors.PendingMessage();
    if (errors.HasPendingMessage()) {
        errors.ShowPendingMessage();
    }
    return text;
}

int SceneTest::Track(int soundEntry) {
    return SoundMng::GetInstance().GetHandle(soundEntry);
}

int SceneTest::CurrentTrack() {
    return BGMController::GetInstance().GetImpl().CurrentTrack();
}

EventRecord StoryEvent(std::int32_t id, const std::vector<std::string>& texts) {
    std::vector<LineRecord> lines;
    for (const std::string& text : texts) {
        lines.push_back(LineRecord{"orvel01", text});
    }
    return EventRecord(id).Lines(lines);
}
