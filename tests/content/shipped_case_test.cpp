/*
 * Compiles the shipped case once and holds its events and sources to the graph checks and the
 * played solving time. It also requires minimum counts of each kind of event and source, the three
 * speakers and the scenes, and the size limits of the text boxes. Every test reads the shared
 * ShippedCase through Case(). A refused compile leaves all its vectors empty, and the first test
 * is where its diagnostics are printed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tests/content/case_folder.h"
#include "tests/content/dat_reader.h"
#include "tests/content/event_graph.h"
#include "tests/content/text_fit.h"
#include "tools/casec/case_checker.h"
#include "tools/casec/case_compiler.h"
#include "tools/casec/sjis_converter.h"

namespace content_test {
namespace {

// Three speakers with expressions 1 to 5 give fifteen keys, from orvel01 to sela05.
// ThreeSpeakersPausesAndEveryScene strips the two-digit suffix to get back the speaker.
std::vector<std::string> SpeakerPortraits() {
    std::vector<std::string> keys;
    for (const char* speaker : {"orvel", "karvo", "sela"}) {
        for (int expression = 1; expression <= 5; ++expression) {
            keys.push_back(std::string(speaker) + "0" + std::to_string(expression));
        }
    }
    return keys;
}

// Converts UTF-8 into the Shift_JIS bytes the compiled files hold, so the compiler's own tables
// can be compared with them.
std::string Sjis(const std::string& utf8) {
    casec::SjisConverter converter;
    return converter.Convert(utf8).bytes;
}

// The shipped case, compiled once as the build compiles it, with the speakers' portraits only.
struct ShippedCase {
    // Compiles into memory with the speakers' portraits recorded in the CaseFolder. On failure
    // every vector stays empty and diagnostics holds the refusals.
    ShippedCase() {
        CaseFolder graph;
        graph.AddPortraits(SpeakerPortraits());
        const auto compiled =
            casec::CaseCompiler::CompileToBytes(QUENMOOR_CASE_DIR, graph.GraphPath(), diagnostics);
        if (compiled) {
            events = ReadStoryBytes(compiled->at("eventdata.dat"));
            opening = ReadStoryBytes(compiled->at("openingdata.dat"));
            start = ReadStoryBytes(compiled->at("startdata.dat"));
            ending = ReadStoryBytes(compiled->at("endingdata.dat"));
            sources = ReadSourceBytes(compiled->at("sourcedata.dat"));
        }
    }

    // Returns the four story files, so the line checks cover the scenes as well as the events.
    std::vector<const std::vector<DatEvent>*> StoryFiles() const {
        return {&events, &opening, &start, &ending};
    }

    casec::Diagnostics diagnostics;
    std::vector<DatEvent> events;
    std::vector<DatEvent> opening;
    std::vector<DatEvent> start;
    std::vector<DatEvent> ending;
    std::vector<DatSource> sources;
};

// A function-local static, so the case is compiled on first use and shared by every test below.
const ShippedCase& Case() {
    static const ShippedCase shipped;
    return shipped;
}

// Ends each text with a line feed, so an empty list joins to an empty string and a failed
// EXPECT_EQ prints one fault per line.
std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text + "\n";
    }
    return joined;
}

// Only sourceA is checked, and -1 there marks an event without a pair.
bool HasPair(const DatEvent& event) {
    return event.sourceA != -1;
}

TEST(ShippedCase, CompilesWithTheSpeakersPortraitsOnly) {
    std::vector<std::string> refusals;
    for (const casec::Diagnostic& diagnostic : Case().diagnostics.List()) {
        refusals.push_back(casec::FormatDiagnostic(diagnostic));
    }
    EXPECT_TRUE(refusals.empty()) << Join(refusals);
    EXPECT_FALSE(Case().events.empty());
}

TEST(ShippedCase, EveryEventCanFireAndEverySourceCanBeOwned) {
    const EventGraph graph(Case().events, Case().sources);
    EXPECT_EQ(Join(graph.EventsThatNeverFire()), "");
    EXPECT_EQ(Join(graph.SourcesNeverOwned()), "");
    // The optional converts to true when the case-solved event can fire at all.
    EXPECT_TRUE(graph.EarliestFireDay(999999));
}

TEST(ShippedCase, NoDeductionLeadsIntoADeadEnd) {
    const EventGraph graph(Case().events, Case().sources);
    EXPECT_EQ(Join(graph.PairsMadeBeforeTheirMinimumDay()), "");
    EXPECT_EQ(Join(graph.PairsNotOwnableByTheirMinimumDay()), "");
    EXPECT_EQ(Join(graph.PrerequisitesNotGuaranteedByTheirPair()), "");
    EXPECT_EQ(Join(graph.MarksThatWithholdASource()), "");
}

// The graph gives a lower bound on the day. The play, limited to three deductions a day, must then
// land between day 4 and day 6 within 30 days.
TEST(ShippedCase, IsSolvedInFourToSixDays) {
    const EventGraph graph(Case().events, Case().sources);
    const std::optional<int> earliest = graph.EarliestFireDay(999999);
    ASSERT_TRUE(earliest);
    EXPECT_GE(*earliest, 4);
    // Three deductions a day: a player who sees the right pairs still needs four to six days.
    const std::optional<int> played = PlayToSolution(Case().events, Case().sources, 30);
    ASSERT_TRUE(played);
    EXPECT_GE(*played, 4);
    EXPECT_LE(*played, 6);
}

TEST(ShippedCase, UsesEveryRuleOfTheFiringPass) {
    const std::vector<DatEvent>& events = Case().events;
    EXPECT_GE(events.size(), 18u);
    EXPECT_LE(events.size(), 24u);
    // Counts the events that meet a predicate, so each expectation below demands a minimum number
    // of one kind of event.
    const auto count = [&](auto predicate) {
        return std::count_if(events.begin(), events.end(), predicate);
    };
    EXPECT_GE(count([](const DatEvent& e) { return HasPair(e); }), 10);
    EXPECT_GE(count([](const DatEvent& e) { return !HasPair(e) && e.minimumDay > 1; }), 2);
    EXPECT_GE(count([](const DatEvent& e) { return HasPair(e) && e.minimumDay > 1; }), 2);
    EXPECT_GE(count([](const DatEvent& e) { return !HasPair(e) && !e.prerequisites.empty(); }), 2);
    EXPECT_GE(count([](const DatEvent& e) { return HasPair(e) && !e.prerequisites.empty(); }), 1);
    EXPECT_GE(count([](const DatEvent& e) { return !e.markIds.empty(); }), 2);
    EXPECT_GE(count([](const DatEvent& e) { return e.rewardSource != -1; }), 12);
    EXPECT_GE(count([](const DatEvent& e) { return e.rewardSource == -1 && !e.lines.empty(); }), 2);
    EXPECT_GE(count([](const DatEvent& e) {
                  return e.soundId >= 1 && e.soundId <= 4 && !e.lines.empty();
              }),
              1);
}

TEST(ShippedCase, SourcesFillEveryCategoryAndOneScrolls) {
    const std::vector<DatSource>& sources = Case().sources;
    EXPECT_GE(sources.size(), 28u);
    EXPECT_LE(sources.size(), 40u);
    std::map<std::string, int> perCategory;
    for (const DatSource& source : sources) {
        ++perCategory[source.category];
    }
    // Categories are converted before lookup because the compiled sources hold Shift_JIS text.
    // operator[] yields zero for a category that no source uses.
    for (std::string_view category : casec::kCategories) {
        EXPECT_GE(perCategory[Sjis(std::string(category))], 1) << category;
    }
    // At least one category must hold more than eight sources.
    EXPECT_TRUE(std::any_of(perCategory.begin(), perCategory.end(),
                            [](const auto& entry) { return entry.second > 8; }));
    EXPECT_GE(std::count_if(sources.begin(), sources.end(),
                            [](const DatSource& s) { return s.startFlag != 0; }),
              10);
    for (const char* colour : {"red", "blue", "green", "yellow", "lightblue"}) {
        // Appended, not a literal + a string: GCC 12 gives a false -Wrestrict on the inlined
        // insert.
        const std::string tag = std::string("<").append(colour).append(">");
        EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&](const DatSource& s) {
            return s.text.find(tag) != std::string::npos;
        })) << colour;
    }
}

TEST(ShippedCase, ThreeSpeakersPausesAndEveryScene) {
    std::set<std::string> speakers;
    bool pause = false;
    for (const std::vector<DatEvent>* file : Case().StoryFiles()) {
        for (const DatEvent& event : *file) {
            for (const DatLine& line : event.lines) {
                // Drops the two-digit expression suffix, so orvel01 and orvel03 both count as
                // speaker orvel.
                speakers.insert(line.portraitKey.substr(0, line.portraitKey.size() - 2));
                pause = pause || line.text.find("\\s") != std::string::npos;
            }
        }
    }
    EXPECT_EQ(speakers, (std::set<std::string>{"karvo", "orvel", "sela"}));
    EXPECT_TRUE(pause);
    // Each scene file must begin with an event that has lines.
    for (const std::vector<DatEvent>* scene : {&Case().opening, &Case().start, &Case().ending}) {
        ASSERT_FALSE(scene->empty());
        EXPECT_FALSE(scene->front().lines.empty());
    }
}

TEST(ShippedCase, TextsFitTheirBoxes) {
    std::vector<std::string> faults;
    for (const std::vector<DatEvent>* file : Case().StoryFiles()) {
        for (const DatEvent& event : *file) {
            for (const DatLine& line : event.lines) {
                // The box shows four rows; a longer line would scroll its start away unread.
                if (ConversationRows(line.text) > 4) {
                    faults.push_back("event " + std::to_string(event.id) + ": line of " +
                                     std::to_string(ConversationRows(line.text)) + " rows");
                }
            }
        }
    }
    for (const DatSource& source : Case().sources) {
        // The description box starts at y 345; ten rows end at 585, inside the screen.
        if (DescriptionRows(source.text) > 10) {
            faults.push_back("source " + std::to_string(source.id) + ": description of " +
                             std::to_string(DescriptionRows(source.text)) + " rows");
        }
        // TextWidth does not wrap, so the whole title must fit within 270.
        if (TextWidth(source.title) > 270) {
            faults.push_back("source " + std::to_string(source.id) + ": title too wide");
        }
    }
    EXPECT_EQ(Join(faults), "");
}

}  // namespace
}  // namespace content_test
