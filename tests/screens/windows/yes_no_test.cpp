/*
 * Tests the yes/no question window that WindowList::CreateCheckYesNoWindow opens on top of the
 * list. It checks the layout: the frame and text are centred on the question's width while YES and
 * NO stay in fixed places. Each button holds a list of delegates that a click runs in order, in
 * the frame the button is released. The game's own questions then fill those lists: the deduction
 * question after choosing a pair of sources, the repeated-pair case that asks nothing, and the
 * rest question that advances the day. These are checked through the player's points, history and
 * day, the selection, the open windows and the sounds played.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/delegate.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "model/player_mng.h"
#include "model/source.h"
#include "screens/effects/create_check_yes_no_day_progress_effect.h"
#include "screens/objects/delegate_object.h"
#include "screens/objects/no_object.h"
#include "screens/objects/string_object.h"
#include "screens/objects/window_frame_object.h"
#include "screens/objects/yes_object.h"
#include "screens/position.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/conversation_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "tests/screens/deduction_fixture.h"
#include "text/via_string.h"

namespace {

using kit::DrawCall;
using Delegates = std::vector<Vosh::sp<DelegateBase>>;

// Sound effect ids compared against what PlayedSounds reports.
constexpr int kConfirm = SoundMng::kConfirmSe;
constexpr int kRefuse = SoundMng::kRefuseSe;
constexpr int kDayAdvance = SoundMng::kDayAdvanceSe;

// Where the two buttons lie: "YES" is 36 by 24 at (330, 250), "NO" 24 by 24 at (420, 250).
constexpr int kYesX = 340;
// The x inside the NO button; kButtonY lies inside both buttons.
constexpr int kNoX = 430;
constexpr int kButtonY = 260;
// A point outside the frame and both buttons.
constexpr int kAwayX = 700;
constexpr int kAwayY = 500;

const char* const kDeductionQuestion = "この組み合わせで推理しますか";
const char* const kRestQuestion = "明日まで考えをまとめますか";

// The target of test callbacks: each call leaves a line in the log.
class Recorder {
  public:
    void Plain() { log.push_back("plain"); }
    void One(int a) { log.push_back("one " + std::to_string(a)); }
    void Two(int a, int b) { log.push_back("two " + std::to_string(a) + " " + std::to_string(b)); }

    std::vector<std::string> log;
};

class YesNoTest : public DeductionTest {
  protected:
    // The default "Question?" is 9 ASCII characters, 108 pixels wide in the 24-pixel font.
    void Ask(Delegates yes, Delegates no, const std::string& question = "Question?") {
        WindowList::CreateCheckYesNoWindow(yes, no, question);
    }

    // Only valid after a question has been opened; it dereferences the slot.
    Window& Question() { return *windows.checkYesNoWindow; }
    DelegateObject& Button(std::size_t index) {
        // The objects are frame, text, YES and NO in that order; at() throws on a short list and
        // the reference dynamic_cast throws std::bad_cast if the object is no DelegateObject.
        return dynamic_cast<DelegateObject&>(*Question().objects.at(index));
    }
    DelegateObject& YesButton() { return Button(2); }
    DelegateObject& NoButton() { return Button(3); }
    // A set slot alone is not enough: the window must also still be in the draw order.
    bool QuestionOpen() {
        if (!windows.checkYesNoWindow) {
            return false;
        }
        for (const Vosh::sp<Window>& window : windows.drawOrder) {
            if (window.Get() == windows.checkYesNoWindow.Get()) {
                return true;
            }
        }
        return false;
    }
    bool SourceWindowOpen() {
        for (const Vosh::sp<Window>& window : windows.drawOrder) {
            if (window.Get() == windows.sourceWindow.Get()) {
                return static_cast<bool>(windows.sourceWindow);
            }
        }
        return false;
    }
    // A marked category's object sits at x 100; any other x counts as unmarked.
    bool CategoryMarked(const std::string& name) { return Category(name).position->x == 100.0; }

    // Sources 1 and 2 of one category, 1 chosen first and 2 second: the deduction question is up.
    void ChooseAPair(int first = 1, int second = 2) {
        Own(1, "証言", "甲");
        Own(2, "証言", "乙");
        OpenMainWindow();
        ClickCategory("証言");
        ClickRow(first);
        ClickRow(second);
        // Leaves PlayedSounds to what happens after the pair is chosen.
        ForgetSounds();
    }

    // The pairs of the deduction history as first and second id, in history order.
    std::vector<std::pair<int, int>> History() {
        std::vector<std::pair<int, int>> pairs;
        for (const Vosh::sp<ThinkingSource>& pair : player.deductionHistory) {
            pairs.emplace_back(pair->firstId, pair->secondId);
        }
        return pairs;
    }

    Recorder recorder;
};

// A question and its expected width: 24 pixels per full-width character and 12 per ASCII one in
// font24.
struct QuestionCase {
    std::string question;
    int width;
};

// Lets gtest name each parameter by its width.
std::ostream& operator<<(std::ostream& out, const QuestionCase& question) {
    return out << question.width << " pixels wide";
}

class QuestionLayoutTest : public YesNoTest, public ::testing::WithParamInterface<QuestionCase> {};

// With half the width, the frame goes at 395 − half and is width + 10 by 84 at y 195, and the text
// at 400 − half, 200. For the 14-character question, 336 wide, the frame starts at 227 and the
// text at 232. The buttons do not move with the width.
TEST_P(QuestionLayoutTest, FrameAndTextAreCentredAndTheButtonsKeepTheirPlaces) {
    const QuestionCase& asked = GetParam();
    const int half = asked.width / 2;
    Ask({}, {}, asked.question);
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(windows.drawOrder.back().Get(), &Question());
    EXPECT_EQ(Question().x, 0.0);
    EXPECT_EQ(Question().y, 0.0);
    EXPECT_EQ(Question().width, 800.0);
    EXPECT_EQ(Question().height, 600.0);
    // A negative background means none is drawn, so the frame object forms the whole visible box.
    EXPECT_LT(Question().backgroundImage, 0);
    ASSERT_EQ(Question().objects.size(), 4u);

    const Object& frame = *Question().objects[0];
    EXPECT_EQ(typeid(frame), typeid(WindowFrameObject));
    EXPECT_EQ(frame.position->x, 395.0 - half);
    EXPECT_EQ(frame.position->y, 195.0);
    EXPECT_EQ(frame.size->x, asked.width + 10.0);
    EXPECT_EQ(frame.size->y, 84.0);

    const Object& text = *Question().objects[1];
    EXPECT_EQ(typeid(text), typeid(StringObject));
    EXPECT_FALSE(text.pickable);
    EXPECT_EQ(text.position->x, 400.0 - half);
    EXPECT_EQ(text.position->y, 200.0);
    EXPECT_EQ(text.text->text, asked.question);
    EXPECT_EQ(text.text->font, FontHandles::font24);

    struct ButtonRow {
        const std::type_info& kind;
        std::string label;
        double x;
        double width;
    };
    const ButtonRow buttons[] = {{typeid(YesObject), "YES", 330.0, 36.0},
                                 {typeid(NoObject), "NO", 420.0, 24.0}};
    for (std::size_t index = 0; index < 2; ++index) {
        const Object& button = *Question().objects[index + 2];
        SCOPED_TRACE(buttons[index].label);
        EXPECT_EQ(typeid(button), buttons[index].kind);
        EXPECT_TRUE(button.pickable);
        EXPECT_EQ(button.text->text, buttons[index].label);
        EXPECT_EQ(button.text->font, FontHandles::font24);
        EXPECT_EQ(button.text->color, NamedColors::white);
        EXPECT_EQ(button.text->hoverColor, NamedColors::lightGreen);
        EXPECT_EQ(button.position->x, buttons[index].x);
        EXPECT_EQ(button.position->y, 250.0);
        EXPECT_EQ(button.size->x, buttons[index].width);
        EXPECT_EQ(button.size->y, 24.0);
    }

    // Hovering YES should draw it light green and leave NO white; the frame box runs to 405 − half
    // + width and down to 195 + 84 = 279.
    MoveTo(kYesX, kButtonY);
    EXPECT_TRUE(HasFrameBox(395 - half, 195, 405 - half + asked.width, 279));
    const std::vector<DrawCall> drawn = DrawsOfText(asked.question);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 400 - half);
    EXPECT_EQ(drawn[0].y, 200);
    EXPECT_EQ(drawn[0].colour, static_cast<unsigned>(NamedColors::white));
    ASSERT_EQ(DrawsOfText("YES").size(), 1u);
    EXPECT_EQ(DrawsOfText("YES")[0].colour, static_cast<unsigned>(NamedColors::lightGreen));
    EXPECT_EQ(DrawsOfText("NO")[0].colour, static_cast<unsigned>(NamedColors::white));
}

INSTANTIATE_TEST_SUITE_P(Questions, QuestionLayoutTest,
                         ::testing::Values(QuestionCase{kDeductionQuestion, 14 * 24},
                                           QuestionCase{kRestQuestion, 13 * 24},
                                           QuestionCase{"A much longer question, in ASCII?",
                                                        33 * 12}));

// The text and frame are not clickable and the away point hits nothing: no callback runs, the
// question stays open and no sound plays.
TEST_F(YesNoTest, ClicksOnTheTextOrTheFrameDoNothing) {
    Ask({Vosh::sp<DelegateBase>(new Delegate<Recorder>(&recorder, &Recorder::Plain))},
        {Vosh::sp<DelegateBase>(new Delegate<Recorder>(&recorder, &Recorder::Plain))});
    // Half the 108-pixel width of "Question?".
    const int half = 9 * 12 / 2;
    Click(400 - half + 3, 205);  // the question text
    Click(395 - half + 1, 196);  // the frame's corner
    Click(kAwayX, kAwayY);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(QuestionOpen());
    EXPECT_TRUE(PlayedSounds().empty());
}

class ButtonListTest : public YesNoTest, public ::testing::WithParamInterface<bool> {
  protected:
    // true clicks YES, false clicks NO.
    bool ClicksYes() { return GetParam(); }
};

// The callbacks run in list order in the frame of the click, also after an earlier one has closed
// the window whose button held them.
TEST_P(ButtonListTest, AClickRunsTheButtonsCallbacksInOrderInOneEffectPass) {
    // The second callback closes this very question, yet the ones after it must still run.
    Delegates yes = {
        Vosh::sp<DelegateBase>(new Delegate<Recorder>(&recorder, &Recorder::Plain)),
        Vosh::sp<DelegateBase>(
            new Delegate<WindowList>(&windows, &WindowList::RemoveCheckYesNoWindow)),
        Vosh::sp<DelegateBase>(new DelegateWithInt<Recorder>(&recorder, &Recorder::One, 5)),
        Vosh::sp<DelegateBase>(new DelegateWithIntInt<Recorder>(&recorder, &Recorder::Two, 6, 7))};
    Delegates no = {
        Vosh::sp<DelegateBase>(new DelegateWithIntInt<Recorder>(&recorder, &Recorder::Two, 9, 8)),
        Vosh::sp<DelegateBase>(
            new Delegate<WindowList>(&windows, &WindowList::RemoveCheckYesNoWindow)),
        Vosh::sp<DelegateBase>(new Delegate<Recorder>(&recorder, &Recorder::Plain))};
    Ask(yes, no);
    // The buttons share the callbacks; dropping the caller's lists leaves them to the buttons.
    EXPECT_EQ(YesButton().delegates[3].Get(), yes[3].Get());
    EXPECT_EQ(NoButton().delegates[0].Get(), no[0].Get());
    yes.clear();
    no.clear();

    // Pressing alone runs nothing; the list runs in the next frame, when the button is released.
    fake().SetMousePosition(ClicksYes() ? kYesX : kNoX, kButtonY);
    fake().SetMouseButtons(kMouseLeft);
    Frame();
    EXPECT_TRUE(recorder.log.empty());
    fake().SetMouseButtons(0);
    Frame();
    const std::vector<std::string> expected =
        ClicksYes() ? std::vector<std::string>{"plain", "one 5", "two 6 7"}
                    : std::vector<std::string>{"two 9 8", "plain"};
    EXPECT_EQ(recorder.log, expected);
    EXPECT_FALSE(QuestionOpen());
    EXPECT_FALSE(windows.checkYesNoWindow);
    // These lists hold no sound; sounds come only from the callbacks the game itself puts in its
    // lists.
    EXPECT_TRUE(PlayedSounds().empty());
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ButtonListTest, ::testing::Values(true, false));

// None of these callbacks closes the window, so every click runs its button's list again.
TEST_F(YesNoTest, EachClickRunsTheListAgain) {
    Ask({Vosh::sp<DelegateBase>(new DelegateWithInt<Recorder>(&recorder, &Recorder::One, 1))},
        {Vosh::sp<DelegateBase>(new DelegateWithInt<Recorder>(&recorder, &Recorder::One, 2))});
    Click(kNoX, kButtonY);
    Click(kYesX, kButtonY);
    Click(kNoX, kButtonY);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"one 2", "one 1", "one 2"}));
}

// Invoking the four YES callbacks one by one shows each step: think, close the question, close the
// source window, clear the category mark.
TEST_F(YesNoTest, TheDeductionListsHoldThinkTheRemovalsAndTheDeselectionInThisOrder) {
    ChooseAPair();
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(Question().objects[1]->text->text, kDeductionQuestion);
    const Delegates yes = YesButton().delegates;
    ASSERT_EQ(yes.size(), 4u);
    ASSERT_TRUE(CategoryMarked("証言"));

    yes[0]->Invoke();
    // The burst is only queued: it runs after the whole list.
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_EQ(BurstCount(), 0u);
    // Thinking spends one point, 3 down to 2, and records the pair in both the history and today's
    // first slot.
    EXPECT_EQ(player.deductionPoints, 2);
    EXPECT_EQ(History(), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(player.todaysDeductions[0].firstId, 1);
    EXPECT_EQ(player.todaysDeductions[0].secondId, 2);
    EXPECT_TRUE(QuestionOpen());
    EXPECT_TRUE(SourceWindowOpen());

    yes[1]->Invoke();
    EXPECT_FALSE(QuestionOpen());
    EXPECT_TRUE(SourceWindowOpen());

    yes[2]->Invoke();
    EXPECT_FALSE(SourceWindowOpen());
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_TRUE(CategoryMarked("証言"));

    yes[3]->Invoke();
    EXPECT_FALSE(CategoryMarked("証言"));
    // Running the effects plays the queued burst; no event waits for pair 1,2, so it is the
    // failure sound.
    effects.Run();
    // No event waits for this pair; the source window went without a closing sound.
    EXPECT_EQ(PlayedSounds(), std::vector<int>{SoundMng::kFailureSe});
    EXPECT_EQ(BurstCount(), 1u);
}

// NO holds two callbacks: close the question, then drop only the second choice.
TEST_F(YesNoTest, TheDeductionsNoClosesTheQuestionAndThenDropsTheSecondChoice) {
    ChooseAPair();
    const Delegates no = NoButton().delegates;
    ASSERT_EQ(no.size(), 2u);
    no[0]->Invoke();
    EXPECT_FALSE(QuestionOpen());
    EXPECT_TRUE(List().secondSelection);
    no[1]->Invoke();
    EXPECT_FALSE(List().secondSelection);
    ASSERT_TRUE(List().firstSelection);
    EXPECT_EQ(List().firstSelection->GetSource()->id, 1);
}

TEST_F(YesNoTest, YesMakesTheDeductionAndClosesBothWindowsInTheFrameOfTheClick) {
    // An event waits for sources 1 and 2; choosing them as 2 then 1 still finds it, while the
    // history keeps the order chosen.
    AddEvent(100, 1, 2);
    ChooseAPair(2, 1);
    fake().SetMousePosition(kYesX, kButtonY);
    fake().SetMouseButtons(kMouseLeft);
    Frame();
    EXPECT_TRUE(QuestionOpen());
    fake().SetMouseButtons(0);
    Frame();
    EXPECT_EQ(player.deductionPoints, 2);
    EXPECT_EQ(History(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_FALSE(QuestionOpen());
    EXPECT_FALSE(windows.sourceWindow);
    // Only the main window is left once the question and source window close in the frame of the
    // click.
    EXPECT_EQ(windows.drawOrder.size(), 1u);
    EXPECT_FALSE(CategoryMarked("証言"));
    // The pair of an event waiting for it: the success burst, in the same frame.
    EXPECT_EQ(PlayedSounds(), std::vector<int>{SoundMng::kSuccessSe});
    EXPECT_EQ(BurstCount(), 1u);
}

// NO plays the refuse sound, spends no point, records nothing and keeps the first choice and the
// category mark.
TEST_F(YesNoTest, NoClosesTheQuestionAndDropsOnlyTheSecondChoice) {
    ChooseAPair();
    Click(kNoX, kButtonY);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(QuestionOpen());
    ASSERT_TRUE(SourceWindowOpen());
    EXPECT_FALSE(List().secondSelection);
    ASSERT_TRUE(List().firstSelection);
    EXPECT_EQ(List().firstSelection->GetSource()->id, 1);
    EXPECT_TRUE(Row(1)->IsSelected());
    EXPECT_FALSE(Row(2)->IsSelected());
    EXPECT_EQ(player.deductionPoints, 3);
    EXPECT_TRUE(History().empty());
    EXPECT_TRUE(CategoryMarked("証言"));
}

// A right click anywhere answers the deduction question like NO, yet the refuse sound is asked for
// twice.
TEST_F(YesNoTest, ARightClickOnTheDeductionQuestionAsksForTheClosingSoundTwice) {
    ChooseAPair();
    RightClick(kAwayX, kAwayY);
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{kRefuse, kRefuse}));
    EXPECT_FALSE(QuestionOpen());
    ASSERT_TRUE(SourceWindowOpen());
    EXPECT_FALSE(List().secondSelection);
    ASSERT_TRUE(List().firstSelection);
    EXPECT_EQ(List().firstSelection->GetSource()->id, 1);
    EXPECT_EQ(player.deductionPoints, 3);

    // The source window takes the mouse again: the next right click drops the first choice.
    ForgetSounds();
    RightClick(kAwayX, kAwayY);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(List().firstSelection);
}

enum class Answer { kYes, kNo, kRightClick };

// One way to answer the rest question, with the day it should leave, the sounds played and whether
// a conversation window opens.
struct RestCase {
    Answer answer;
    int day;
    std::vector<int> sounds;
    bool conversation;
};

// The names are indexed by the enum's value, so their order must match Answer.
std::ostream& operator<<(std::ostream& out, const RestCase& rest) {
    const char* names[] = {"YES", "NO", "right click"};
    return out << names[static_cast<int>(rest.answer)];
}

class RestQuestionTest : public YesNoTest, public ::testing::WithParamInterface<RestCase> {};

// With one point left, running the effects opens the rest question. Only YES moves to day 2,
// restores the points to 3, plays the day-advance sound and opens a conversation window; NO and a
// right click just close it with the refuse sound.
TEST_P(RestQuestionTest, TheAnswerClosesTheQuestionAndOnlyYesAdvancesTheDay) {
    const RestCase& rest = GetParam();
    player.deductionPoints = 1;
    // The effect is created with new and not kept by the test; the effects run below acts on it.
    new CreateCheckYesNoDayProgressEffect();
    effects.Run();
    ASSERT_TRUE(QuestionOpen());
    EXPECT_EQ(Question().objects[1]->text->text, kRestQuestion);
    switch (rest.answer) {
        case Answer::kYes:
            Click(kYesX, kButtonY);
            break;
        case Answer::kNo:
            Click(kNoX, kButtonY);
            break;
        case Answer::kRightClick:
            RightClick(kAwayX, kAwayY);
            break;
    }
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player.dayCounter, rest.day);
    EXPECT_EQ(player.deductionPoints, rest.day == 2 ? 3 : 1);
    EXPECT_EQ(PlayedSounds(), rest.sounds);
    EXPECT_EQ(static_cast<bool>(windows.conversationWindow), rest.conversation);
}

INSTANTIATE_TEST_SUITE_P(Answers, RestQuestionTest,
                         ::testing::Values(RestCase{Answer::kYes, 2, {kDayAdvance}, true},
                                           RestCase{Answer::kNo, 1, {kRefuse}, false},
                                           RestCase{Answer::kRightClick, 1, {kRefuse}, false}));

// A pair tried before: on an earlier day when inHistory, otherwise in today's first deduction
// slot.
struct TriedCase {
    std::string name;
    bool inHistory;  // else among today's deductions only
    int triedFirst;
    int triedSecond;
    int chosenFirst;
    int chosenSecond;
};

std::ostream& operator<<(std::ostream& out, const TriedCase& tried) {
    return out << tried.name;
}

class RepeatedPairTest : public YesNoTest, public ::testing::WithParamInterface<TriedCase> {};

// A pair tried before, in either order, opens no question. The second choice is refused and
// dropped while the first stays selected, and a conversation window opens with content while the
// line queue stays empty. No point is spent and the history grows by nothing.
TEST_P(RepeatedPairTest, APairTriedBeforeAsksNothingAndDropsTheSecondChoice) {
    const TriedCase& tried = GetParam();
    if (tried.inHistory) {
        player.deductionHistory.emplace_back(
            new ThinkingSource{tried.triedFirst, tried.triedSecond});
    } else {
        player.todaysDeductions[0] = DeductionSlot{tried.triedFirst, tried.triedSecond};
    }
    Own(1, "証言", "甲");
    Own(2, "証言", "乙");
    OpenMainWindow();
    ClickCategory("証言");
    ClickRow(tried.chosenFirst);
    ForgetSounds();
    // Sounds are forgotten after the first choice, so confirm then refuse both come from this
    // second click.
    ClickRow(tried.chosenSecond);

    EXPECT_FALSE(windows.checkYesNoWindow);
    EXPECT_TRUE(windows.conversationWindow);
    EXPECT_FALSE(windows.conversationWindow->objects.empty());
    EXPECT_TRUE(player.lineQueue.empty());
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{kConfirm, kRefuse}));
    ASSERT_TRUE(windows.sourceWindow);
    EXPECT_FALSE(List().secondSelection);
    ASSERT_TRUE(List().firstSelection);
    EXPECT_EQ(List().firstSelection->GetSource()->id, tried.chosenFirst);
    EXPECT_TRUE(Row(tried.chosenFirst)->IsSelected());
    EXPECT_FALSE(Row(tried.chosenSecond)->IsSelected());
    EXPECT_EQ(player.deductionPoints, 3);
    EXPECT_EQ(History().size(), tried.inHistory ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RepeatedPairTest,
                         ::testing::Values(TriedCase{"earlier day, same order", true, 1, 2, 1, 2},
                                           TriedCase{"earlier day, other order", true, 2, 1, 1, 2},
                                           TriedCase{"today, same order", false, 2, 1, 2, 1},
                                           TriedCase{"today, other order", false, 1, 2, 2, 1}));

}  // namespace
