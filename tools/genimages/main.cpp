// Draws the game's backgrounds, interface images and portraits into a folder.
#include <functional>
#include <string>
#include <vector>

#include "backgrounds.h"
#include "canvas.h"
#include "engine/asset_files.h"
#include "interface_images.h"
#include "portrait_files.h"
#include "portraits.h"
#include "tools/jobs/file_jobs.h"

namespace {

using genimages::Canvas;

// JPEG qualities for the two 800 by 600 backgrounds and the conversation window; every other image
// is written as PNG.
constexpr int kBackgroundQuality = 84;
constexpr int kConversationBoxQuality = 90;

// One image file: its size, how to draw it, and the JPEG quality (0 writes PNG).
struct ImageJob {
    std::string fileName;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
    // FileJobs writes JPEG only when this is above zero, so 0 (or any negative value) writes PNG.
    int jpegQuality;
};

std::vector<ImageJob> AllJobs() {
    using namespace genimages;
    using namespace asset_files;
    std::vector<ImageJob> jobs = {
        {kStoryBackground, 800, 600, DrawMoorAtNight, kBackgroundQuality},
        {kMainBackground, 800, 600, DrawStudy, kBackgroundQuality},
        {kConversationWindow, kConversationBoxWidth, kConversationBoxHeight, DrawConversationBox,
         kConversationBoxQuality},
        {kWindowFrame, kFrameWidth, kFrameHeight, DrawWindowFrame, 0},
        {kSaveIcon, kIconSize, kIconSize, DrawSaveIcon, 0},
        {kLoadIcon, kIconSize, kIconSize, DrawLoadIcon, 0},
        {kConfigIcon, kIconSize, kIconSize, DrawSettingsIcon, 0},
        {kHelpIcon, kIconSize, kIconSize, DrawHelpIcon, 0},
        {kSlider, kSliderWidth, kSliderHeight, DrawSliderTrack, 0},
        {kBar, kKnobWidth, kKnobHeight, DrawSliderKnob, 0},
        {kScrollUp, kScrollMarkWidth, kScrollMarkHeight, DrawScrollUp, 0},
        {kScrollDown, kScrollMarkWidth, kScrollMarkHeight, DrawScrollDown, 0},
        {kSuccessParticle, kParticleSize, kParticleSize, DrawSuccessParticle, 0},
        {kFailureParticle, kParticleSize, kParticleSize, DrawFailureParticle, 0},
    };
    // Adds one job per speaker and expression, expressions 1 to kExpressions mapped to
    // files[expression - 1], so expression 1 of the first entry writes "orvel01.png".
    for (const auto& [speaker, files] : kPortraitFiles) {
        for (int expression = 1; expression <= kExpressions; ++expression) {
            // The lambda captures speaker and expression by value because it runs only after this
            // loop has finished.
            jobs.push_back({files[expression - 1], kPortraitWidth, kPortraitHeight,
                            [speaker, expression](Canvas& canvas) {
                                DrawPortrait(canvas, speaker, expression);
                            },
                            0});
        }
    }
    return jobs;
}

std::vector<jobs::FileJob> FileJobs() {
    std::vector<jobs::FileJob> fileJobs;
    for (const ImageJob& image : AllJobs()) {
        // Each FileJob's lambda holds its own copy of the ImageJob, since the vector returned by
        // AllJobs lives only until this loop ends; the job makes the canvas, draws it and saves it
        // to the path it is handed.
        fileJobs.push_back({image.fileName, [image](const std::string& path) {
                                Canvas canvas(image.width, image.height);
                                image.draw(canvas);
                                if (image.jpegQuality > 0) {
                                    canvas.SaveJpeg(path, image.jpegQuality);
                                } else {
                                    canvas.SavePng(path);
                                }
                            }});
    }
    return fileJobs;
}

}  // namespace

int main(int argc, char** argv) {
    return jobs::RunGenerator("genimages", argc, argv, FileJobs());
}
