/*
 * Loads images from "data\graph" into handles: the fixed images into named fields and the
 * portraits into a map keyed by name. Each load first returns to the home directory and then
 * enters the graph folder. A portrait key must be a plain file name before it becomes "<key>.png",
 * and a refused key is stored as -1 so it is logged once and never retried.
 */
#include "engine/graph_mng.h"

#include "engine/asset_files.h"
#include "engine/home_directory.h"
#include "kit/crt.h"
#include "kit/kit.h"
#include "kit/log.h"
#include "kit/win32.h"

namespace {

const char* const kGraphFolder = "data\\graph";

bool IsSjisTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Portrait keys come from data files; only a plain file name may become a path. The key is
// Shift-JIS, so a trail byte of 0x5C is part of its character and no separator.
bool IsPlainFileName(const std::string& key) {
    // Empty, "." and ".." name no file in the folder.
    if (key.empty() || key == "." || key == "..") {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(key[i]);
        // A lead byte followed by a valid trail byte is skipped as one character. A lead byte at
        // the end, or one before a non-trail byte, is checked as a plain byte.
        if (IsSjisLeadByte(byte) && i + 1 < key.size() &&
            IsSjisTrailByte(static_cast<unsigned char>(key[i + 1]))) {
            ++i;
        } else if (byte == '/' || byte == '\\') {
            return false;
        }
    }
    return true;
}

int LoadGraph(const char* fileName) {
    ReturnToHomeDirectory();
    // The working directory is left in the graph folder; other file accesses return home first.
    SetCurrentDirectoryA(kGraphFolder);
    return LoadImageFile(fileName, 0);
}

}  // namespace

GraphMng& GraphMng::GetInstance() {
    static GraphMng instance;
    return instance;
}

GraphMng::~GraphMng() {
    portraits.clear();
}

void GraphMng::LoadAll() {
    ReturnToHomeDirectory();
    // Handles of an earlier kit session name nothing in this one.
    portraits.clear();
    for (const char* key : {"orvel01", "orvel02", "orvel03", "orvel04", "orvel05", "karvo01",
                            "karvo02", "karvo03", "karvo04", "karvo05"}) {
        RegisterPortrait(key);
    }
    using namespace asset_files;
    successParticle = LoadGraph(kSuccessParticle);
    failureParticle = LoadGraph(kFailureParticle);
    windowFrame = LoadGraph(kWindowFrame);
    conversationWindow = LoadGraph(kConversationWindow);
    saveIcon = LoadGraph(kSaveIcon);
    loadIcon = LoadGraph(kLoadIcon);
    scrollDown = LoadGraph(kScrollDown);
    scrollUp = LoadGraph(kScrollUp);
    configIcon = LoadGraph(kConfigIcon);
    helpIcon = LoadGraph(kHelpIcon);
    slider = LoadGraph(kSlider);
    bar = LoadGraph(kBar);
    storyBackground = LoadGraph(kStoryBackground);
    mainBackground = LoadGraph(kMainBackground);
}

void GraphMng::RegisterPortrait(std::string key) {
    if (portraits.count(key) != 0) {
        return;
    }
    if (!IsPlainFileName(key)) {
        kit::Log("Portrait key is not a plain file name and was not loaded: \"" + key + "\"");
        portraits[key] = -1;
        return;
    }
    portraits[key] = LoadGraph((key + ".png").c_str());
}

int GraphMng::GetPortrait(std::string key) {
    // operator[] adds an unknown key with handle 0 and returns 0.
    return portraits[key];
}
