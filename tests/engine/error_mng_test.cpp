#include "engine/error_mng.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fake_kit.h"

namespace {

// Starts each test with no message pending, whatever an earlier test left.
class ErrorMngTest : public FakeKitTest {
  protected:
    ErrorMngTest() { Drain(); }
    ~ErrorMngTest() override { Drain(); }

    static ErrorMng& Errors() { return ErrorMng::GetInstance(); }

  private:
    static void Drain() { ErrorMng::GetInstance().ShowPendingMessage(); }
};

TEST_F(ErrorMngTest, TheLastOfTwoReportsIsShownOnceThenNothingIsPending) {
    const std::size_t before = fake().messageBoxes().size();
    EXPECT_FALSE(Errors().HasPendingMessage());
    Errors().Report("eventdata.dat");
    Errors().Report("指定されたIDのイベントが見つかりませんでした");
    EXPECT_EQ(Errors().PendingMessage(), "指定されたIDのイベントが見つかりませんでした");

    EXPECT_TRUE(Errors().ShowPendingMessage());
    ASSERT_EQ(fake().messageBoxes().size(), before + 1);
    EXPECT_EQ(fake().messageBoxes().back().text, "指定されたIDのイベントが見つかりませんでした");
    EXPECT_EQ(fake().messageBoxes().back().caption, "");

    EXPECT_FALSE(Errors().HasPendingMessage());
    EXPECT_EQ(Errors().PendingMessage(), "");
    EXPECT_FALSE(Errors().ShowPendingMessage());
    EXPECT_EQ(fake().messageBoxes().size(), before + 1);
}

// Outside text, such as a file name, is never read as a format.
TEST_F(ErrorMngTest, ReportedTextIsTakenAsItIs) {
    const std::string outside = "100%s%n%d%%.dat";
    Errors().Report(outside);
    EXPECT_EQ(Errors().PendingMessage(), outside);

    Errors().ReportFormat("%sが開けませんでした", outside.c_str());
    EXPECT_EQ(Errors().PendingMessage(), outside + "が開けませんでした");

    Errors().ReportFormat("day %d", 3);
    EXPECT_EQ(Errors().PendingMessage(), "day 3");
}

// "あ" is two bytes, 0x82 0xA0; the cut never leaves its lead byte without the trail.
TEST_F(ErrorMngTest, LongReportsAreCutTo255BytesOnACharacterBoundary) {
    const std::string kana = "あ";
    ASSERT_EQ(kana.size(), 2u);
    struct Case {
        const char* name;
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        {"exactly 255 bytes", std::string(255, 'a'), std::string(255, 'a')},
        {"one-byte text", std::string(300, 'b'), std::string(255, 'b')},
        {"a two-byte character across the limit", std::string(254, 'c') + kana + "zz",
         std::string(254, 'c')},
        {"a two-byte character ending at the limit", std::string(253, 'd') + kana + "zz",
         std::string(253, 'd') + kana},
        // "ぁ" is 0x82 0x9F: its trail byte lies in the lead-byte range.
        {"a trail byte that looks like a lead byte", std::string(253, 'e') + "ぁ" + "zz",
         std::string(253, 'e') + "ぁ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors().Report(c.text);
        EXPECT_EQ(Errors().PendingMessage(), c.kept);
        Errors().ReportFormat("%s", c.text.c_str());
        EXPECT_EQ(Errors().PendingMessage(), c.kept);
    }
}

}  // namespace
