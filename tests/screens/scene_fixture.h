// Fixture of the scene and main window tests: the screen fixture with the story read from story
// files as start-up reads it.
#pragma once

#include <string>
#include <vector>

#include "tests/model/model_test_support.h"
#include "tests/screens/screen_fixture.h"

class ConversationObject;

// The contents of the four story files and the source file.
struct StoryFiles {
    std::vector<EventRecord> events;
    std::vector<EventRecord> opening;
    std::vector<EventRecord> start;
    std::vector<EventRecord> ending;
    std::vector<SourceRecord> sources;
};

class SceneTest : public ScreenTest {
  protected:
    static constexpr int kFadeFrames = 85;
    static constexpr int kCaseSolved = 999999;

    SceneTest();
    ~SceneTest() override;

    // Writes the files, reads them and resets the player, as start-up does.
    void LoadStory(const StoryFiles& story);

    // The line that the story window shows, or null.
    ConversationObject* StoryLine();
    // A click that speeds the line on screen up, frames until it is typed out, a click to drop it.
    void ReadStoryLine();

    // The pending ErrorMng text ("" for none), which is then emptied.
    std::string TakeError();

    // The handle of a sound table entry.
    static int Track(int soundEntry);
    static int CurrentTrack();
};

// Text lines of a story table: one event with these texts, spoken by "orvel01".
EventRecord StoryEvent(std::int32_t id, const std::vector<std::string>& texts);
