// Every text we wrote, laid out by the game's own code with the real font and measured by the
// SDL kit: no row may run past its frame, and no conversation row may be left with one or two
// characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/font_handles.h"
#include "engine/home_directory.h"
#include "engine/private_font.h"
#include "kit/crt.h"
#include "kit/encoding.h"
#include "kit/kit.h"
#include "model/event_list.h"
#include "model/source_list.h"
#include "model/stock_lines.h"
#include "screens/objects/conversation_object.h"
#include "screens/objects/source_object.h"
#include "tests/window/kit_window_test.h"
#include "text/smart_string.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// A conversation row starts at x 225 (the line at 125 plus its 100-pixel text indent); the
// box's inner gold line is at x 675.
constexpr int kConversationRowWidth = 450;
// The description box is 360 wide; its text keeps the 5-pixel margin on the right as well.
constexpr double kDescriptionRight = SourceObject::kDetailWidth - 5;
// The box's text starts at y 350 and must end inside the 600-pixel picture.
constexpr double kDescriptionHeight = 600 - SourceObject::kDetailY;
// Titles are listed in a column this wide.
constexpr int kTitleWidth = 270;

struct Text {
    std::string where;
    std::string sjis;
};

std::string Utf8(const std::string& sjis) {
    return kit::SjisToUtf8(sjis).value_or(sjis);
}

std::size_t CharacterLength(const std::string& text, std::size_t at) {
    return IsSjisLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
        ++count;
    }
    return count;
}

// The text without its pause marks, as the rows show it.
std::string Shown(const std::string& stretch) {
    std::string shown;
    for (std::size_t at = 0; at < stretch.size();) {
        if (stretch[at] == '\\') {
            at += 2;
            continue;
        }
        const std::size_t length = CharacterLength(stretch, at);
        shown += stretch.substr(at, length);
        at += length;
    }
    return shown;
}

std::vector<Text> ConversationTexts(const EventList& events) {
    std::vector<Text> texts;
    const std::pair<const char*, const EventTable*> tables[] = {{"opening", &events.openingData},
                                                                {"start", &events.startData},
                                                                {"events", &events.eventData},
                                                                {"ending", &events.endingData}};
    for (const auto& [name, table] : tables) {
        for (const auto& [id, event] : *table) {
            for (const Vosh::sp<Conversation>& line : event->lines) {
                texts.push_back({std::string(name) + " " + std::to_string(id), line->text});
            }
        }
    }
    const std::pair<const char*, std::span<const StockVariant>> stock[] = {
        {"firstIntro", StockLines::firstIntro},
        {"laterIntro", StockLines::laterIntro},
        {"quietMorning", StockLines::quietMorning},
        {"eventfulMorning", StockLines::eventfulMorning},
        {"alreadyTried", StockLines::alreadyTried}};
    for (const auto& [name, variants] : stock) {
        for (const StockVariant& variant : variants) {
            for (const StockLine& line : variant) {
                texts.push_back({std::string("stock ") + name, std::string(line.text)});
            }
        }
    }
    return texts;
}

class TextFitTest : public KitWindowTest {
  protected:
    void SetUp() override {
        KitWindowTest::SetUp();
        const fs::path data = fs::path(QUENMOOR_HOME_DIR) / "data";
        ASSERT_TRUE(fs::is_directory(data)) << "the built data is missing";
        fs::copy(data, "data", fs::copy_options::recursive);
        ASSERT_TRUE(RememberHomeDirectory());
        privateFontPath.clear();
        privateFontFamily.clear();
        LoadPrivateFont();
        ASSERT_FALSE(privateFontFamily.empty()) << LogText();
        events_.LoadAll();
        sources_.Load();
        ASSERT_FALSE(events_.eventData.empty());
        ASSERT_FALSE(sources_.sources.empty());
    }

    // The rows of a conversation line, as the game lays them out: the layout starts afresh at
    // each line feed and keeps the last four rows, so each stretch between line feeds is laid
    // out alone and must come back whole.
    std::vector<std::string> ConversationRows(const std::string& text,
                                              std::vector<std::string>& faults) {
        std::vector<std::string> rows;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string stretch = text.substr(start, end - start);
            ConversationObject line;
            line.SetText(stretch);
            line.shownText = stretch;
            line.page = 1 << 20;
            std::vector<std::string> laid;
            line.LayoutLines(laid);
            std::string joined;
            for (const std::string& row : laid) {
                joined += row;
            }
            if (joined != Shown(stretch)) {
                faults.push_back("more than four rows between line feeds: " + Utf8(stretch));
            }
            for (std::size_t k = 0; k < laid.size(); ++k) {
                if (k > 0 && CharacterCount(laid[k]) <= 2) {
                    faults.push_back("a row of " + std::to_string(CharacterCount(laid[k])) +
                                     " characters: " + Utf8(laid[k - 1]) + " / " + Utf8(laid[k]));
                }
            }
            rows.insert(rows.end(), laid.begin(), laid.end());
            start = end + 1;
        }
        return rows;
    }

    EventList events_;
    SourceList sources_;
};

TEST_F(TextFitTest, ConversationLinesStayInsideTheirBoxWithoutShortRows) {
    std::vector<std::string> faults;
    const std::vector<Text> texts = ConversationTexts(events_);
    ASSERT_GT(texts.size(), 50u);
    for (const Text& text : texts) {
        std::vector<std::string> rowFaults;
        for (const std::string& row : ConversationRows(text.sjis, rowFaults)) {
            const int width = MeasureFormattedText(FontHandles::font18, row.c_str());
            if (width > kConversationRowWidth) {
                rowFaults.push_back("a row " + std::to_string(width) +
                                    " pixels wide: " + Utf8(row));
            }
        }
        for (const std::string& fault : rowFaults) {
            faults.push_back(text.where + ": " + fault);
        }
    }
    std::string all;
    for (const std::string& fault : faults) {
        all += fault + "\n";
    }
    EXPECT_EQ(all, "");
}

TEST_F(TextFitTest, DescriptionsAndTitlesStayInsideTheirBoxes) {
    std::string faults;
    for (const auto& [id, source] : sources_.sources) {
        const std::string where = "source " + std::to_string(id) + ": ";
        SmartString detail;
        detail.font = FontHandles::font18;
        detail.wrapWidth = SourceObject::kDetailWidth;
        detail.text = source->GetText();
        detail.Parse();
        detail.Layout();
        for (const Vosh::sp<SimpleString>& run : detail.runs) {
            const double right = run->x + MeasureFormattedText(run->font, run->text.c_str());
            if (right > kDescriptionRight) {
                faults += where + "a row ends at " + std::to_string(right) + ": " +
                          Utf8(run->text) + "\n";
            }
        }
        if (detail.Measure().second > kDescriptionHeight) {
            faults += where + "the description runs off the screen\n";
        }
        const std::string title = source->GetTitle();
        if (MeasureFormattedText(FontHandles::font18, title.c_str()) > kTitleWidth) {
            faults += where + "title too wide: " + Utf8(title) + "\n";
        }
    }
    EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace window_test
