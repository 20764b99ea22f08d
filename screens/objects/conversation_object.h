// One spoken line: the portrait, the typed-out text and the deduction's labels.
#pragma once

#include <string>
#include <vector>

#include "screens/objects/object.h"
#include "screens/position.h"

// One spoken line: the speaker's portrait, a text typed out character by character and up to
// two labels naming the sources of a deduction.
class ConversationObject : public Object {
  public:
    ConversationObject();
    ~ConversationObject() override;

    void SetText(std::string text);
    void SetLabels(std::string a, std::string b);

    // One frame of the line: its sound the first time, one typing step, the layout and the box.
    void Draw(double ox, double oy) override;
    // While typing: runs to the next pause at one character a frame; at a pause: goes on.
    void OnLeftClick(double ox, double oy) override;
    bool IsFinished() override;

    // Reveals at most one more character once the text speed's frames have passed.
    void StepTypewriter();
    // Lays the revealed text out into the last four lines to show.
    void LayoutLines(std::vector<std::string>& lines);

    // Frames since the last character was revealed; -1 while the line waits at a pause.
    int tick = 0;
    // Pauses the reader has clicked past.
    int page = 0;
    // Id handed to SoundMng::Play on the first draw; 0 for none.
    int soundId = 0;
    bool soundPlayed = false;
    // The layout has reached the next pause: typing stops until a click.
    bool pageComplete = false;
    // One character a frame until the next pause.
    bool skipping = false;
    std::string fullText;
    std::string shownText;
    bool finished = false;
    std::string labelA;
    std::string labelB;

  private:
    void PlaySoundOnce();
    // Adds the character or control mark at index to the layout and returns the next index.
    std::size_t LayOutAt(std::size_t index, std::string& line, std::vector<std::string>& lines,
                         int& pausesLeft);
    void DrawLabel(const std::string& label, int x, int top) const;
};
