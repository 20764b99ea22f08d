/*
 * Tests GraphMng image loading against the fake kit. LoadAll loads the fixed portrait keys and
 * then the named images from data/graph into handle fields, while RegisterPortrait and GetPortrait
 * keep a map from key to handle. The fixture writes files under a temporary home and reads back
 * from the fake which paths were loaded, and in what order.
 */
#include "engine/graph_mng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/home_directory.h"
#include "kit/log.h"
#include "kit/win32.h"
#include "tests/support/fake_kit.h"

namespace {

// The portrait keys LoadAll must load, each as key plus ".png", before any of kImages.
const std::vector<std::string> kPortraits = {"orvel01", "orvel02", "orvel03", "orvel04", "orvel05",
                                             "karvo01", "karvo02", "karvo03", "karvo04", "karvo05"};

// The image files in the exact order LoadAll must load them.
const std::vector<std::string> kImages = {
    "particle4u_2.png", "particle4u.png", "windowframe.png", "conversationwindow.jpg",
    "icon025.png",      "icon019.png",    "down.png",        "up.png",
    "icon009.png",      "icon026.png",    "slider.png",      "bar.png",
    "G001.jpg",         "G002.jpg"};

class GraphMngTest : public FakeKitTest {
  protected:
    // Records the test's temporary folder as the home, so loads find data/graph there even after
    // the working directory moves.
    GraphMngTest() { RememberHomeDirectory(); }

    void WriteGraph(const std::string& name) { WriteFile("data/graph/" + name); }

    std::string LoadedFile(int handle) {
        const kit::FakeImage* image = fake().image(handle);
        return image == nullptr ? "<none>" : std::filesystem::path(image->path).filename().string();
    }

    // Gives load paths relative to the temporary home, so they compare equal to plain
    // "data/graph/..." strings.
    std::vector<std::string> LoadedFiles() {
        std::vector<std::string> files;
        for (const kit::FakeLoad& load : fake().imageLoads()) {
            files.push_back(std::filesystem::path(load.fullPath).lexically_relative(tempDir()));
        }
        return files;
    }

    GraphMng graph;
};

TEST_F(GraphMngTest, LoadAllLoadsThePortraitsThenTheFourteenImagesInOrder) {
    for (const std::string& key : kPortraits) {
        WriteGraph(key + ".png");
    }
    for (const std::string& image : kImages) {
        WriteGraph(image);
    }
    // The working directory is moved into data/save first, to show LoadAll still reads from the
    // home's graph folder.
    WriteFile("data/save/keep");
    SetCurrentDirectoryA("data/save");

    graph.LoadAll();

    std::vector<std::string> expected;
    for (const std::string& key : kPortraits) {
        expected.push_back("data/graph/" + key + ".png");
    }
    for (const std::string& image : kImages) {
        expected.push_back("data/graph/" + image);
    }
    EXPECT_EQ(LoadedFiles(), expected);
    EXPECT_EQ(LoadedFile(graph.storyBackground), "G001.jpg");
    EXPECT_EQ(LoadedFile(graph.mainBackground), "G002.jpg");
    EXPECT_EQ(LoadedFile(graph.successParticle), "particle4u_2.png");
    EXPECT_EQ(LoadedFile(graph.failureParticle), "particle4u.png");
    EXPECT_EQ(LoadedFile(graph.windowFrame), "windowframe.png");
    EXPECT_EQ(LoadedFile(graph.conversationWindow), "conversationwindow.jpg");
    EXPECT_EQ(LoadedFile(graph.saveIcon), "icon025.png");
    EXPECT_EQ(LoadedFile(graph.loadIcon), "icon019.png");
    EXPECT_EQ(LoadedFile(graph.configIcon), "icon009.png");
    EXPECT_EQ(LoadedFile(graph.helpIcon), "icon026.png");
    EXPECT_EQ(LoadedFile(graph.slider), "slider.png");
    EXPECT_EQ(LoadedFile(graph.bar), "bar.png");
    EXPECT_EQ(LoadedFile(graph.scrollDown), "down.png");
    EXPECT_EQ(LoadedFile(graph.scrollUp), "up.png");
    EXPECT_EQ(LoadedFile(graph.GetPortrait("karvo03")), "karvo03.png");
    EXPECT_EQ(graph.portraits.size(), kPortraits.size());
}

// Only the main background exists. The missing background and a missing portrait key both read -1,
// while the file that loaded gives a handle above 0.
TEST_F(GraphMngTest, MissingImagesHoldMinusOne) {
    WriteGraph("G002.jpg");
    graph.LoadAll();
    EXPECT_EQ(graph.storyBackground, -1);
    EXPECT_GT(graph.mainBackground, 0);
    EXPECT_EQ(graph.GetPortrait("orvel01"), -1);
}

TEST_F(GraphMngTest, APortraitIsLoadedOnce) {
    WriteGraph("face.png");
    graph.RegisterPortrait("face");
    graph.RegisterPortrait("face");
    EXPECT_EQ(fake().imageLoads().size(), 1u);
    EXPECT_EQ(LoadedFile(graph.GetPortrait("face")), "face.png");
}

// A second LoadAll loads the fixed portraits again under new handles. It also drops the story
// portrait "face" from the map until that portrait is registered again.
TEST_F(GraphMngTest, LoadingAgainForgetsThePortraitsOfTheEarlierKitSession) {
    WriteGraph("orvel01.png");
    WriteGraph("face.png");
    graph.LoadAll();
    graph.RegisterPortrait("face");
    const int firstFace = graph.GetPortrait("face");
    const int firstOrvel = graph.GetPortrait("orvel01");

    graph.LoadAll();

    EXPECT_NE(graph.GetPortrait("orvel01"), firstOrvel);
    EXPECT_EQ(LoadedFile(graph.GetPortrait("orvel01")), "orvel01.png");
    EXPECT_EQ(graph.portraits.count("face"), 0u) << "story portraits are registered again";
    graph.RegisterPortrait("face");
    EXPECT_NE(graph.GetPortrait("face"), firstFace);
    EXPECT_EQ(LoadedFile(graph.GetPortrait("face")), "face.png");
}

// GetPortrait on a key never registered adds it to the map with handle 0. Because the key now
// exists, RegisterPortrait loads nothing, and the 0 stays even though late.png is present.
TEST_F(GraphMngTest, AnUnregisteredPortraitIsZeroAndStaysZero) {
    WriteGraph("late.png");
    EXPECT_EQ(graph.GetPortrait("late"), 0);
    EXPECT_EQ(graph.portraits.count("late"), 1u);
    graph.RegisterPortrait("late");
    EXPECT_EQ(graph.GetPortrait("late"), 0);
    EXPECT_TRUE(fake().imageLoads().empty());
}

TEST_F(GraphMngTest, PortraitsLoadFromTheGraphFolderWhereverTheLastAccessLeftUs) {
    WriteGraph("face.png");
    WriteFile("data/face.png");
    SetCurrentDirectoryA("data");
    graph.RegisterPortrait("face");
    EXPECT_EQ(LoadedFiles(), std::vector<std::string>{"data/graph/face.png"});
}

// Keys that climb out of the folder, name a subfolder, or are ".", ".." or empty each get -1 with
// no load. The log quotes each key, so an empty key shows as "".
TEST_F(GraphMngTest, AKeyThatIsNoPlainFileNameLoadsNothingAndIsLogged) {
    WriteFile("secret.png");
    WriteGraph("sub/face.png");
    kit::SetLogEnabled(true);
    for (const std::string key : {"../../secret", "sub/face", "sub\\face", "..", ".", ""}) {
        SCOPED_TRACE(key);
        graph.RegisterPortrait(key);
        EXPECT_EQ(graph.GetPortrait(key), -1);
    }
    kit::SetLogEnabled(false);
    EXPECT_TRUE(fake().imageLoads().empty());
    const std::string log = ReadFile("Log.txt");
    EXPECT_NE(log.find("\"../../secret\""), std::string::npos);
    EXPECT_NE(log.find("\"sub\\face\""), std::string::npos);
    EXPECT_NE(log.find("\"\""), std::string::npos);
}

// A Shift-JIS character whose second byte is 0x5C ("ソ", "表") holds no backslash.
TEST_F(GraphMngTest, AKeyIsJudgedCharacterByCharacter) {
    // In both keys, byte 0x5C appears only as the second byte of a two-byte character. All three
    // keys below are therefore accepted, and each loads once.
    const std::string so = "\x83\x5C";
    const std::string hyouji = "\x95\x5C\x8E\xA6";
    for (const std::string& key : {so, hyouji, "ab" + so + "01"}) {
        graph.RegisterPortrait(key);
    }
    EXPECT_EQ(fake().imageLoads().size(), 3u);
    // Each key here holds a real separator: a backslash after "ソ", a slash after a lone lead byte,
    // and a slash after "ソ". All three are refused, and the load count stays at 3.
    for (const std::string& key : {so + "\\face", std::string("\x83/face"), so + "/face"}) {
        SCOPED_TRACE(key);
        graph.RegisterPortrait(key);
        EXPECT_EQ(graph.GetPortrait(key), -1);
    }
    EXPECT_EQ(fake().imageLoads().size(), 3u);
}

}  // namespace
