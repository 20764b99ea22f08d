/*
 * Tests the source window that opens beside the main window when a category is clicked: its rows,
 * its eight-row pages and scroll marks, wheel scrolling, the description boxes, the first and
 * second choice, refusals, right-click stepping back, and the two hint settings. Each test builds
 * state through the deduction fixture in a fixed order: own sources, open the main window, click a
 * category, then click, wheel or move the cursor. Moving the cursor runs a frame whose draws are
 * recorded, and the checks read those draws, the played sounds and the list's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/config_mng.h"
#include "engine/error_mng.h"
#include "engine/font_handles.h"
#include "engine/graph_mng.h"
#include "engine/named_colors.h"
#include "engine/sound_mng.h"
#include "model/source.h"
#include "screens/position.h"
#include "screens/windows/check_yes_no_window.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "tests/screens/deduction_fixture.h"
#include "text/via_string.h"

namespace {

using kit::DrawCall;

// Sound ids that PlayedSounds reports for accepted and refused actions.
constexpr int kConfirm = SoundMng::kConfirmSe;
constexpr int kRefuse = SoundMng::kRefuseSe;

// A cursor position over the main window only, left of the list.
constexpr int kBesideListX = 100;
constexpr int kBesideListY = 400;
// A cursor position inside the source window, away from every row.
constexpr int kEmptyListX = 700;
constexpr int kEmptyListY = 500;

// Titles follow ids so a drawn text identifies its row; "title1" to "title9" measure 54 pixels in
// the row font and "title10" upwards 63, which the page test's width check relies on.
std::string TitleOf(int index) {
    return "title" + std::to_string(index);
}

class SourceWindowTest : public DeductionTest {
  protected:
    // Sources 1..count in one category, titled title1..titleN.
    void OwnMany(int count, const std::string& category = "証言") {
        // Ids start at 1 so that Row(id), TitleOf(id) and the list order line up.
        for (int id = 1; id <= count; ++id) {
            Own(id, category, TitleOf(id));
        }
    }

    // Sounds from opening and from the category click are dropped so a test sees only the sounds
    // of its own actions.
    void OpenWith(int count) {
        OwnMany(count);
        OpenMainWindow();
        ClickCategory("証言");
        ForgetSounds();
    }

    // Inclusive range of expected titles; a first id above the last gives an empty list.
    std::vector<std::string> Titles(int first, int last) {
        std::vector<std::string> titles;
        for (int id = first; id <= last; ++id) {
            titles.push_back(TitleOf(id));
        }
        return titles;
    }

    int ImageDraws(int image) { return static_cast<int>(DrawsOfImage(image).size()); }
    // True only when exactly one up arrow is drawn at (300, 25) inside its frame box; the down
    // mark is checked the same way at y 271.
    bool UpMarkShown() {
        const std::vector<DrawCall> arrows = DrawsOfImage(GraphMng::GetInstance().scrollUp);
        return arrows.size() == 1 && arrows[0].x == 300 && arrows[0].y == 25 &&
               HasFrameBox(295, 21, 335, 45);
    }
    bool DownMarkShown() {
        const std::vector<DrawCall> arrows = DrawsOfImage(GraphMng::GetInstance().scrollDown);
        return arrows.size() == 1 && arrows[0].x == 300 && arrows[0].y == 271 &&
               HasFrameBox(295, 266, 335, 290);
    }
    // Counts both arrow images, so a false result means neither mark was drawn at all.
    bool AnyMarkDrawn() {
        const GraphMng& graphs = GraphMng::GetInstance();
        return ImageDraws(graphs.scrollUp) + ImageDraws(graphs.scrollDown) > 0;
    }

    // The description box's title and first text line drawn at the box's corner (x, 350).
    bool DetailShownAt(int x, const std::string& title, const std::string& body) {
        // The same title is also drawn as a list row, so each draw is checked and the results are
        // ORed; only a light-green title at y 304 and a body line at y 350, both at x, count.
        const std::vector<DrawCall> titles = DrawsOfText(title);
        bool titleFound = false;
        for (const DrawCall& call : titles) {
            titleFound =
                titleFound || (call.x == x && call.y == 304 &&
                               call.colour == static_cast<unsigned>(NamedColors::lightGreen));
        }
        bool bodyFound = false;
        for (const DrawCall& call : DrawsOfText(body)) {
            bodyFound = bodyFound || (call.x == x && call.y == 350);
        }
        return titleFound && bodyFound;
    }

    // A marked category is one whose position x has moved to 100.
    bool CategoryMarked(const std::string& name) { return Category(name).position->x == 100.0; }
};

// Sources are owned out of id order and with one in another category, so the rows must come out
// sorted by id and filtered by category.
TEST_F(SourceWindowTest, OpensRightOfTheCategoriesWithOneRowPerSourceOfTheCategory) {
    Own(4, "推理", "other");
    Own(2, "証言", "二番目");
    Own(1, "証言", "一番目");
    OpenMainWindow();
    ClickCategory("証言");
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kConfirm});
    ASSERT_TRUE(windows.sourceWindow);
    EXPECT_EQ(windows.drawOrder.back().Get(), windows.sourceWindow.Get());
    EXPECT_EQ(List().x, 200.0);
    EXPECT_EQ(List().y, 50.0);
    EXPECT_EQ(List().width, 800.0);
    EXPECT_EQ(List().height, 600.0);
    EXPECT_TRUE(CategoryMarked("証言"));
    ASSERT_EQ(List().objects.size(), 2u);
    EXPECT_EQ(List().objects[0]->GetSource()->id, 1);
    EXPECT_EQ(List().objects[1]->GetSource()->id, 2);
    const Object& row = *List().objects[1];
    EXPECT_EQ(row.text->text, "二番目");
    EXPECT_EQ(row.text->font, FontHandles::font18);
    EXPECT_EQ(row.text->color, NamedColors::white);
    EXPECT_EQ(row.text->hoverColor, NamedColors::lightGreen);
    // "二番目" is three two-byte characters at 18 pixels each in the 18-point font, giving 54 wide
    // and 18 high.
    EXPECT_EQ(row.size->x, 54.0);
    EXPECT_EQ(row.size->y, 18.0);
    EXPECT_TRUE(row.pickable);

    // The cursor rests over the main window so the frame is drawn with no row hovered. The box
    // then spans 5 pixels outside the rows, 195 to 259 across, and 27 pixels per row down, ending
    // at 104 for two rows.
    MoveTo(kBesideListX, kBesideListY);
    EXPECT_EQ(PageTitles(), (std::vector<std::string>{"一番目", "二番目"}));
    // The list box hugs the widest title and the listed rows.
    EXPECT_TRUE(HasFrameBox(195, 45, 200 + 54 + 5, 50 + 2 * 27));
    EXPECT_FALSE(AnyMarkDrawn());
}

// A click on a category with no owned source plays the refuse sound and opens nothing; "新規資料"
// holds no source here either, so it is refused while "証言" stays listed and marked.
TEST_F(SourceWindowTest, ACategoryWithoutOwnedSourcesIsRefusedAndLeavesTheOpenListAlone) {
    Own(1, "証言", "一番目");
    OpenMainWindow();
    ClickCategory("推理");
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(CategoryMarked("推理"));

    ClickCategory("証言");
    ForgetSounds();
    ClickCategory("新規資料");
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    ASSERT_TRUE(windows.sourceWindow);
    EXPECT_EQ(List().objects.size(), 1u);
    EXPECT_TRUE(CategoryMarked("証言"));
    EXPECT_FALSE(CategoryMarked("新規資料"));
}

// With 12 rows and two wheel turns down the offset is 2. The next category must reuse the same
// window object, keep the draw order at the main and source windows only, and reset the offset to
// 0.
TEST_F(SourceWindowTest, AnotherCategoryRefillsTheSameWindowFromTheTop) {
    OwnMany(12);
    Own(20, "推理", "reason");
    OpenMainWindow();
    ClickCategory("証言");
    const Window* opened = windows.sourceWindow.Get();
    WheelDown(kEmptyListX, kEmptyListY);
    WheelDown(kEmptyListX, kEmptyListY);
    ASSERT_EQ(List().scrollOffset, 2);

    ClickCategory("推理");
    EXPECT_EQ(windows.sourceWindow.Get(), opened);
    EXPECT_EQ(windows.drawOrder.size(), 2u);
    EXPECT_EQ(List().scrollOffset, 0);
    ASSERT_EQ(List().objects.size(), 1u);
    EXPECT_EQ(List().objects[0]->text->text, "reason");
    EXPECT_TRUE(CategoryMarked("推理"));
    EXPECT_FALSE(CategoryMarked("証言"));
}

// One page case: how many rows are owned, how many wheel turns down are made, and what the
// resulting page must show.
struct PageCase {
    int rows;
    int wheelDowns;
    int firstShown;  // id of the top row of the page
    bool upMark;
    bool downMark;
};

// Names each case in gtest output by its rows and turns.
std::ostream& operator<<(std::ostream& out, const PageCase& page) {
    return out << page.rows << " rows, " << page.wheelDowns << " turns down";
}

class SourceWindowPageTest : public SourceWindowTest,
                             public ::testing::WithParamInterface<PageCase> {};

TEST_P(SourceWindowPageTest, ShowsEightRowsAPageWithItsScrollMarks) {
    const PageCase& page = GetParam();
    OpenWith(page.rows);
    for (int turn = 0; turn < page.wheelDowns; ++turn) {
        WheelDown(kEmptyListX, kEmptyListY);
    }
    MoveTo(kBesideListX, kBesideListY);
    // A page holds eight rows, so the last shown id is firstShown + 7 cut down to the row count.
    const int last = std::min(page.rows, page.firstShown + 7);
    EXPECT_EQ(PageTitles(), Titles(page.firstShown, last));
    EXPECT_EQ(UpMarkShown(), page.upMark);
    EXPECT_EQ(DownMarkShown(), page.downMark);
    EXPECT_EQ(AnyMarkDrawn(), page.upMark || page.downMark);
    // The list box holds one page at most, as wide as the widest title.
    const int widest = page.rows >= 10 ? 63 : 54;
    // The box height stops growing at eight rows of 27 pixels, however many rows are owned.
    EXPECT_TRUE(HasFrameBox(195, 45, 200 + widest + 5, 50 + 27 * std::min(page.rows, 8)));
    // Rows off the page are parked up and left, where their text falls off the screen.
    for (int id = 1; id <= page.rows; ++id) {
        const bool onPage = id >= page.firstShown && id <= last;
        const Position& place = *Row(id)->position;
        EXPECT_EQ(place.x, onPage ? 0.0 : -100.0) << id;
        EXPECT_EQ(place.y, onPage ? 27.0 * (id - page.firstShown) : -100.0) << id;
    }
}

// The offset stops at rows minus 8 and never drops below zero. For example, 12 rows with 9 turns
// stop at offset 4 and show ids 5 to 12, and 9 rows with 3 turns stop at offset 1. Eight or fewer
// rows never move or show a mark.
INSTANTIATE_TEST_SUITE_P(
    Pages, SourceWindowPageTest,
    ::testing::Values(PageCase{3, 0, 1, false, false}, PageCase{3, 2, 1, false, false},
                      PageCase{8, 0, 1, false, false}, PageCase{8, 1, 1, false, false},
                      PageCase{9, 0, 1, false, true}, PageCase{9, 1, 2, true, false},
                      PageCase{9, 3, 2, true, false}, PageCase{12, 2, 3, true, true},
                      PageCase{12, 4, 5, true, false}, PageCase{12, 9, 5, true, false}));

// The wheel scrolls the list the same way over the list and over the main window beside it; over
// the main window it goes through an effect, so the page shows it from the next frame on.
class SourceWindowWheelTest : public SourceWindowTest, public ::testing::WithParamInterface<bool> {
  protected:
    // A true parameter wheels over the empty part of the list; false wheels over the main window
    // beside it.
    int WheelX() { return GetParam() ? kEmptyListX : kBesideListX; }
    int WheelY() { return GetParam() ? kEmptyListY : kBesideListY; }
    // Moving the cursor draws a fresh frame, which is also the frame in which a wheel turn over
    // the main window shows on the page.
    std::vector<std::string> ShownTitles() {
        MoveTo(kBesideListX, kBesideListY);
        return PageTitles();
    }
};

// With 10 rows the offset stops at 2, so the third turn down is ignored. Three turns up bring it
// back to 0 and no further, and wheel turns play no sound.
TEST_P(SourceWindowWheelTest, DownAndUpMoveThePageOneRowAtATime) {
    OpenWith(10);
    WheelDown(WheelX(), WheelY());
    EXPECT_EQ(List().scrollOffset, 1);
    EXPECT_EQ(ShownTitles(), Titles(2, 9));
    WheelDown(WheelX(), WheelY());
    WheelDown(WheelX(), WheelY());
    EXPECT_EQ(List().scrollOffset, 2);
    EXPECT_EQ(ShownTitles(), Titles(3, 10));
    WheelUp(WheelX(), WheelY());
    WheelUp(WheelX(), WheelY());
    WheelUp(WheelX(), WheelY());
    EXPECT_EQ(List().scrollOffset, 0);
    EXPECT_EQ(ShownTitles(), Titles(1, 8));
    EXPECT_TRUE(PlayedSounds().empty());
}

// With three rows the page never changes. The one turn up after two turns down still leaves the
// offset at 0.
TEST_P(SourceWindowWheelTest, AShortListDoesNotMoveAndTheNextWheelUpSettlesItAtTheTop) {
    OpenWith(3);
    const std::vector<std::string> before = ShownTitles();
    WheelDown(WheelX(), WheelY());
    WheelDown(WheelX(), WheelY());
    EXPECT_EQ(ShownTitles(), before);
    EXPECT_FALSE(AnyMarkDrawn());
    WheelUp(WheelX(), WheelY());
    EXPECT_EQ(List().scrollOffset, 0);
    EXPECT_EQ(ShownTitles(), before);
}

INSTANTIATE_TEST_SUITE_P(OverListAndOverMainWindow, SourceWindowWheelTest,
                         ::testing::Values(true, false));

// One description case: the body given to the source, its first laid-out line as drawn, and the
// height the body box needs.
struct DetailCase {
    std::string body;
    std::string firstLine;
    int height;  // of the laid-out text
};

// Prints the body length in bytes, since the Japanese text itself is hard to read in test output.
std::ostream& operator<<(std::ostream& out, const DetailCase& detail) {
    return out << detail.body.size() << " bytes of description";
}

class SourceWindowDetailTest : public SourceWindowTest,
                               public ::testing::WithParamInterface<DetailCase> {};

// With no choice made, a hovered row's boxes sit on the left: the title box from x 20 to 10 pixels
// past the title, and the body box 360 pixels wide. Once row 2 is chosen, a hovered row's boxes
// move 400 pixels right and the chosen row's boxes take the left.
TEST_P(SourceWindowDetailTest, AHoveredRowShowsItsDescriptionLeftThenRightOnceAChoiceIsMade) {
    const DetailCase& detail = GetParam();
    Own(1, "証言", "資料一", detail.body);
    Own(2, "証言", "選択");
    OpenMainWindow();
    ClickCategory("証言");

    HoverRow(1);
    const int titleWidth = 54;
    EXPECT_TRUE(HasFrameBox(20, 299, 30 + titleWidth, 327));
    EXPECT_TRUE(HasFrameBox(20, 345, 380, 350 + detail.height));
    EXPECT_EQ(DrawsOfText("資料一").size(), 2u);  // the hovered row and the box's title
    if (!detail.firstLine.empty()) {
        EXPECT_TRUE(DetailShownAt(25, "資料一", detail.firstLine));
    }

    ClickRow(2);
    HoverRow(1);
    EXPECT_TRUE(HasFrameBox(420, 299, 430 + titleWidth, 327));
    EXPECT_TRUE(HasFrameBox(420, 345, 780, 350 + detail.height));
    if (!detail.firstLine.empty()) {
        EXPECT_TRUE(DetailShownAt(425, "資料一", detail.firstLine));
    }
    // The chosen row keeps its own box on the left.
    EXPECT_TRUE(DetailShownAt(25, "選択", "説明"));
}

// The empty body leaves a body box 10 pixels high, and no first line is checked for it. The
// fifty-character body breaks after its nineteenth character.
INSTANTIATE_TEST_SUITE_P(
    Bodies, SourceWindowDetailTest,
    ::testing::Values(DetailCase{"短い説明", "短い説明", 28},
                      // Nineteen characters fill a line of the 360-pixel box.
                      DetailCase{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"
                                 "一二三四五六七八九十一二三四五六七八九十",
                                 "一二三四五六七八九十一二三四五六七八九", 74},
                      DetailCase{"", "", 10}));

// The cursor is over no row and nothing is chosen, so neither the title box at y 299 nor the body
// box at y 345 may appear. "説明" is the body Own gives when none is passed.
TEST_F(SourceWindowTest, NothingIsDescribedWhileNoRowIsChosenOrHovered) {
    OpenWith(3);
    MoveTo(kEmptyListX, kEmptyListY);
    for (const DrawCall& box : FrameBoxes()) {
        EXPECT_NE(box.y, 299);
        EXPECT_NE(box.y, 345);
    }
    EXPECT_TRUE(DrawsOfText("説明").empty());
}

// The second row is drawn 27 pixels below the list top. While chosen it stays light green with the
// cursor away from it, and its title is drawn twice: as the row and as the description box's
// title.
TEST_F(SourceWindowTest, AChosenRowIsHighlightedAndKeepsItsDescriptionWhenTheCursorLeaves) {
    OpenWith(3);
    ClickRow(2);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kConfirm});
    ASSERT_TRUE(List().firstSelection);
    EXPECT_EQ(List().firstSelection.Get(), Row(2).Get());
    EXPECT_TRUE(Row(2)->IsSelected());
    EXPECT_FALSE(List().secondSelection);

    MoveTo(kEmptyListX, kEmptyListY);
    const std::vector<DrawCall> rowTexts = DrawsOfText(TitleOf(2));
    ASSERT_EQ(rowTexts.size(), 2u);
    EXPECT_EQ(rowTexts[0].x, 200);
    EXPECT_EQ(rowTexts[0].y, 50 + 27);
    EXPECT_EQ(rowTexts[0].colour, static_cast<unsigned>(NamedColors::lightGreen));
    EXPECT_TRUE(DetailShownAt(25, TitleOf(2), "説明"));
    EXPECT_EQ(DrawsOfText(TitleOf(1))[0].colour, static_cast<unsigned>(NamedColors::white));
}

TEST_F(SourceWindowTest, TheFirstChoiceSurvivesASwitchOfCategoryAndIsShownChosenWhenListedAgain) {
    // The new mark puts source 1 into the "新規資料" list later on.
    Own(1, "証言", "甲", "甲の説明").newMark = true;
    Own(2, "推理", "乙", "乙の説明");
    Own(3, "証言", "丙");
    OpenMainWindow();
    ClickCategory("証言");
    ClickRow(1);
    const Vosh::sp<Object> firstRow = List().firstSelection;
    ASSERT_TRUE(firstRow);

    ClickCategory("推理");
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_EQ(List().firstSelection.Get(), firstRow.Get());
    // After the switch the first choice keeps pointing at a row object that the new list no longer
    // holds.
    EXPECT_FALSE(List().ContainsObject(firstRow));
    EXPECT_EQ(PageTitles(), std::vector<std::string>{"乙"});
    EXPECT_TRUE(DetailShownAt(25, "甲", "甲の説明"));

    // The new-material list holds the first choice: its row there is the choice, drawn chosen.
    ClickCategory("新規資料");
    MoveTo(kEmptyListX, kEmptyListY);
    ASSERT_TRUE(Row(1));
    EXPECT_EQ(List().firstSelection.Get(), Row(1).Get());
    // "新規資料" builds a fresh row for source 1, and the first choice is moved onto that row, which
    // is therefore drawn as chosen.
    EXPECT_NE(Row(1).Get(), firstRow.Get());
    EXPECT_TRUE(Row(1)->IsSelected());
    EXPECT_EQ(DrawsOfText("甲")[0].colour, static_cast<unsigned>(NamedColors::lightGreen));
    EXPECT_TRUE(DetailShownAt(25, "甲", "甲の説明"));
    ForgetSounds();
    // Clicking the row that already is the first choice is refused and asks nothing.
    ClickRow(1);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(windows.checkYesNoWindow);

    ClickCategory("推理");
    ForgetSounds();
    // A second choice from another category plays the confirm sound and opens the yes/no question
    // with both selections set.
    ClickRow(2);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kConfirm});
    ASSERT_TRUE(windows.checkYesNoWindow);
    ASSERT_TRUE(List().secondSelection);
    EXPECT_EQ(List().firstSelection->GetSource()->id, 1);
    EXPECT_EQ(List().secondSelection->GetSource()->id, 2);
    // Under the question both boxes stay: the first on the left, the second on the right.
    Frame();
    EXPECT_TRUE(DetailShownAt(25, "甲", "甲の説明"));
    EXPECT_TRUE(DetailShownAt(425, "乙", "乙の説明"));
}

// A repeated click on the first choice changes nothing: it stays chosen and no second choice or
// question appears.
TEST_F(SourceWindowTest, ClickingTheFirstChoiceAgainIsRefused) {
    OpenWith(3);
    ClickRow(2);
    ForgetSounds();
    ClickRow(2);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_EQ(List().firstSelection.Get(), Row(2).Get());
    EXPECT_FALSE(List().secondSelection);
    EXPECT_FALSE(windows.checkYesNoWindow);
    EXPECT_TRUE(Row(2)->IsSelected());
}

// With zero deduction points every click is refused and nothing becomes chosen, but hovering still
// draws the description.
TEST_F(SourceWindowTest, WithNoDeductionPointLeftEveryRowIsRefusedButStillDescribed) {
    OpenWith(3);
    player.deductionPoints = 0;
    for (int id = 1; id <= 3; ++id) {
        ClickRow(id);
        EXPECT_FALSE(Row(id)->IsSelected()) << id;
    }
    EXPECT_EQ(PlayedSounds(), (std::vector<int>{kRefuse, kRefuse, kRefuse}));
    EXPECT_FALSE(List().firstSelection);
    HoverRow(3);
    EXPECT_TRUE(DetailShownAt(25, TitleOf(3), "説明"));
}

// The first right click only clears the choice and keeps the window and its category mark. The
// second closes the window, leaving only the main window in the draw order, and clears the mark.
TEST_F(SourceWindowTest, EachRightClickStepsBackOnceAndTheLastClosesTheWindow) {
    OpenWith(3);
    ClickRow(1);
    ForgetSounds();

    RightClick(kEmptyListX, kEmptyListY);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    ASSERT_TRUE(windows.sourceWindow);
    EXPECT_FALSE(List().firstSelection);
    EXPECT_FALSE(Row(1)->IsSelected());
    EXPECT_TRUE(CategoryMarked("証言"));
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_TRUE(DrawsOfText("説明").empty());

    ForgetSounds();
    RightClick(kEmptyListX, kEmptyListY);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_EQ(windows.drawOrder.size(), 1u);
    EXPECT_FALSE(CategoryMarked("証言"));
}

// A right click also drops a first choice held from another category, together with its
// description box, while the list stays open.
TEST_F(SourceWindowTest, AFirstChoiceFromAnotherCategoryGoesAwayWithItsBoxOnRightClick) {
    Own(1, "証言", "甲", "甲の説明");
    Own(2, "推理", "乙");
    OpenMainWindow();
    ClickCategory("証言");
    ClickRow(1);
    ClickCategory("推理");
    ForgetSounds();
    RightClick(kEmptyListX, kEmptyListY);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(List().firstSelection);
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_TRUE(DrawsOfText("甲の説明").empty());
    EXPECT_TRUE(windows.sourceWindow);
}

// Over the main window a right click closes the list at once, even with a row chosen.
TEST_F(SourceWindowTest, ARightClickOnTheMainWindowClosesTheListWhateverIsChosen) {
    OpenWith(3);
    ClickRow(1);
    ForgetSounds();
    RightClick(kBesideListX, kBesideListY);
    EXPECT_FALSE(windows.sourceWindow);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kRefuse});
    EXPECT_FALSE(CategoryMarked("証言"));
}

// The chosen row is parked at x -100 once it scrolls off the page, yet its description box still
// draws on the left.
TEST_F(SourceWindowTest, ASelectedRowScrolledOffThePageKeepsItsDescriptionBox) {
    OpenWith(10);
    ClickRow(1);
    WheelDown(kEmptyListX, kEmptyListY);
    WheelDown(kEmptyListX, kEmptyListY);
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_EQ(PageTitles(), Titles(3, 10));
    EXPECT_EQ(Row(1)->position->x, -100.0);
    EXPECT_TRUE(DetailShownAt(25, TitleOf(1), "説明"));
}

// The pending effects are run before the checks so the selection of an id that no row holds has
// taken place. It leaves an error message naming GetSelectedSource and keeps the first choice as
// it was, and GetSelectedSource returns empty for another unknown id.
TEST_F(SourceWindowTest, ChoosingASourceNoRowHoldsIsReportedAndChangesNothing) {
    OpenWith(3);
    ClickRow(1);
    const Vosh::sp<Object> first = List().firstSelection;
    List().SelectSource(77);
    effects.Run();
    EXPECT_EQ(ErrorMng::GetInstance().PendingMessage(),
              "指定されたIDの資料が見つかりませんでした。SourceWindow::GetSelectedSource");
    EXPECT_EQ(List().firstSelection.Get(), first.Get());
    EXPECT_FALSE(List().secondSelection);
    EXPECT_FALSE(windows.checkYesNoWindow);
    EXPECT_FALSE(List().GetSelectedSource(78));
}

// AddEvent names sources 1 and 3, leaving source 2 out. Row colours are set only when the list is
// built, so the hint has no effect until the category is clicked again. Then source 2 turns grey
// while its hover colour stays light green.
TEST_F(SourceWindowTest, TheCombinationHintGreysExhaustedSourcesWhenTheListIsBuilt) {
    Own(1, "証言", "paired");
    Own(2, "証言", "spent");
    Own(3, "推理", "partner");
    AddEvent(100, 1, 3);
    OpenMainWindow();

    ClickCategory("証言");
    EXPECT_EQ(Row(1)->text->color, NamedColors::white);
    EXPECT_EQ(Row(2)->text->color, NamedColors::white);

    ConfigMng::GetInstance().combinationHint = true;
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_EQ(DrawsOfText("spent")[0].colour, static_cast<unsigned>(NamedColors::white));
    ClickCategory("証言");
    EXPECT_EQ(Row(1)->text->color, NamedColors::white);
    EXPECT_EQ(Row(2)->text->color, NamedColors::grey);
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_EQ(DrawsOfText("spent")[0].colour, static_cast<unsigned>(NamedColors::grey));
    EXPECT_EQ(Row(2)->text->hoverColor, NamedColors::lightGreen);

    // A grey source can still be chosen.
    ForgetSounds();
    // Grey is only a colour, so the grey row is still chosen with the confirm sound.
    ClickRow(2);
    EXPECT_EQ(PlayedSounds(), std::vector<int>{kConfirm});
    EXPECT_EQ(List().firstSelection.Get(), Row(2).Get());

    // Turning the hint off likewise leaves the grey until the list is rebuilt.
    ConfigMng::GetInstance().combinationHint = false;
    MoveTo(kEmptyListX, kEmptyListY);
    EXPECT_EQ(Row(2)->text->color, NamedColors::grey);
    ClickCategory("証言");
    EXPECT_EQ(Row(2)->text->color, NamedColors::white);
}

// The body's tags are never drawn. With the keyword hint off the stripped text is one white draw;
// with it on the body splits into three draws with the tagged part in red. Each two-byte character
// is 18 pixels wide, so the red part starts at 25 + 36 and the last plain part at 25 + 72. The
// change shows on the next frame without rebuilding the list.
TEST_F(SourceWindowTest, TagColoursShowOnlyUnderTheKeywordHintAndFollowItAtOnce) {
    Own(1, "証言", "鍵", "普通<red>赤字</red>普通");
    OpenMainWindow();
    ClickCategory("証言");
    ClickRow(1);
    MoveTo(kEmptyListX, kEmptyListY);
    ASSERT_EQ(DrawsOfText("普通赤字普通").size(), 1u);
    EXPECT_EQ(DrawsOfText("普通赤字普通")[0].colour, static_cast<unsigned>(NamedColors::white));
    EXPECT_TRUE(DrawsOfText("<red>").empty());

    ConfigMng::GetInstance().keywordHint = true;
    Frame();
    EXPECT_TRUE(DrawsOfText("普通赤字普通").empty());
    const std::vector<DrawCall> red = DrawsOfText("赤字");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0].colour, static_cast<unsigned>(NamedColors::red));
    EXPECT_EQ(red[0].x, 25 + 36);
    EXPECT_EQ(red[0].y, 350);
    const std::vector<DrawCall> plain = DrawsOfText("普通");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].colour, static_cast<unsigned>(NamedColors::white));
    EXPECT_EQ(plain[1].colour, static_cast<unsigned>(NamedColors::white));
    EXPECT_EQ(plain[1].x, 25 + 72);

    ConfigMng::GetInstance().keywordHint = false;
    Frame();
    EXPECT_EQ(DrawsOfText("普通赤字普通").size(), 1u);
}

}  // namespace
