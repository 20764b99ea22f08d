/*
 * Implements a test backend that keeps every request in memory instead of touching a device. Draw,
 * sound, font and dialog calls are appended to record vectors that the test reads back, while
 * answers come from state the test scripted beforehand. Image, font and sound handles come from
 * per-kind counters passed through the shared handle ranges, so within one backend their numbers
 * only grow and are never reused. Draws accumulate in draws_, and each Present copies the slice
 * since the previous Present into lastFrame_. Deleted sounds stay in the map, flagged so that
 * calls going through LiveSound refuse them.
 */
#include "kit/fake/fake_backend.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "kit/crt.h"
#include "kit/log.h"
#include "kit/win32.h"

namespace kit {
namespace {

// Any filesystem error, a missing path or a directory gives false, so loading a folder fails just
// as loading a missing file does.
bool IsExistingFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// On error the path comes back unchanged; otherwise it is made absolute against the current
// working directory and its "." and ".." segments are folded, so "a/./b/../c" under /w becomes
// "/w/a/c". Font files are stored and matched in this form.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

int FakeBackend::TextWidth(const std::string& text, int size) {
    int width = 0;
    // A lead byte counts as two bytes only when another byte follows; a lead byte at the very end
    // is charged as a one-byte character. With size 16, "ab" plus one two-byte character gives 8 +
    // 8 + 16 = 32.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool twoBytes =
            IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        if (twoBytes) {
            width += size;
            // Skips the trail byte so it is not measured again as a character of its own.
            ++i;
        } else {
            width += size / 2;
        }
    }
    return width;
}

void FakeBackend::SetMousePosition(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

void FakeBackend::SetDefaultImageSize(int width, int height) {
    defaultImageWidth_ = width;
    defaultImageHeight_ = height;
}

// Unknown handles are ignored; only this image's record changes, not the default size for later
// loads.
void FakeBackend::SetImageSize(int image, int width, int height) {
    const auto found = images_.find(image);
    if (found != images_.end()) {
        found->second.width = width;
        found->second.height = height;
    }
}

// Unlike HaltSound, this records no SoundCall, so the sound-call log shows only what the game
// asked for; deleted or unknown sounds are ignored.
void FakeBackend::FinishSound(int sound) {
    if (FakeSound* state = LiveSound(sound)) {
        state->playing = false;
    }
}

void FakeBackend::QueueFileDialogAnswer(std::optional<std::string> path) {
    fileDialogAnswers_.push_back(std::move(path));
}

std::vector<std::string> FakeBackend::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const DrawCall& call : draws_) {
        if (call.kind == DrawKind::Text) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

// frameStart_ must drop to 0 along with the vector, or the next Present would start its slice
// beyond the end of draws_.
void FakeBackend::ClearDraws() {
    draws_.clear();
    frameStart_ = 0;
}

const FakeImage* FakeBackend::image(int handle) const {
    const auto found = images_.find(handle);
    return found == images_.end() ? nullptr : &found->second;
}

const FakeFont* FakeBackend::font(int handle) const {
    const auto found = fonts_.find(handle);
    return found == fonts_.end() ? nullptr : &found->second;
}

const FakeSound* FakeBackend::sound(int handle) const {
    const auto found = sounds_.find(handle);
    return found == sounds_.end() ? nullptr : &found->second;
}

// Deleted sounds stay in sounds_ for inspection, so they are filtered out here rather than counted
// by the map's size.
int FakeBackend::LiveSoundCount() const {
    return static_cast<int>(std::count_if(sounds_.begin(), sounds_.end(),
                                          [](const auto& entry) { return !entry.second.deleted; }));
}

// The settings and the count are recorded even when the scripted failure makes this return -1; a
// failed start leaves started_ as it was.
int FakeBackend::Startup(const ScreenSettings& settings) {
    ++startupCount_;
    settings_ = settings;
    if (failStartup_) {
        return -1;
    }
    started_ = true;
    return 0;
}

int FakeBackend::PumpMessages() {
    ++pumpCount_;
    // The hook runs before the closed check, so a hook that calls CloseWindow makes this same pump
    // return -1.
    if (onPump_) {
        onPump_();
    }
    return closed_ ? -1 : 0;
}

int FakeBackend::Shutdown() {
    ++shutdownCount_;
    started_ = false;
    return 0;
}

// The area is ignored; clears are only counted and never appear among the draws.
int FakeBackend::Clear(const KitRect* /*area*/) {
    ++clearCount_;
    return 0;
}

int FakeBackend::Present() {
    ++presentCount_;
    // Copies the draws made since the previous Present (or since ClearDraws) and moves the frame
    // start to the end, so draws() keeps growing while lastFrame() holds only one frame.
    lastFrame_.assign(draws_.begin() + static_cast<std::ptrdiff_t>(frameStart_), draws_.end());
    frameStart_ = draws_.size();
    return 0;
}

int FakeBackend::LoadImage(const std::string& path) {
    // The load is recorded whether or not it succeeds, with -1 as the handle until a file is
    // found.
    FakeLoad load{path, AbsolutePath(path), -1};
    if (IsExistingFile(path)) {
        // The counter advances only for existing files; once the image range is used up, HandleOf
        // returns -1 and the load fails like a missing file.
        load.handle = kImageHandles.HandleOf(imagesMade_++);
    }
    if (load.handle >= 0) {
        // The image gets the default size in force at load time; SetImageSize can change it
        // afterwards.
        images_[load.handle] = FakeImage{path, defaultImageWidth_, defaultImageHeight_};
    } else {
        Log("image " + path + ": cannot be opened");
    }
    imageLoads_.push_back(load);
    return load.handle;
}

int FakeBackend::DrawImage(int x, int y, int image, bool transparent) {
    // A draw with an unknown handle fails and leaves no DrawCall behind; the other image draws
    // make the same check.
    if (!IsImage(image)) {
        return -1;
    }
    DrawCall call;
    call.kind = DrawKind::Image;
    call.x = x;
    call.y = y;
    call.handle = image;
    call.transparent = transparent;
    return RecordDraw(std::move(call));
}

int FakeBackend::DrawStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    if (!IsImage(image)) {
        return -1;
    }
    DrawCall call;
    call.kind = DrawKind::Stretched;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.handle = image;
    call.transparent = transparent;
    return RecordDraw(std::move(call));
}

int FakeBackend::DrawRotoZoom(int x, int y, double scale, double angle, int image, bool transparent,
                              bool mirror) {
    if (!IsImage(image)) {
        return -1;
    }
    DrawCall call;
    call.kind = DrawKind::RotoZoom;
    call.x = x;
    call.y = y;
    call.scale = scale;
    call.angle = angle;
    call.handle = image;
    call.transparent = transparent;
    call.mirror = mirror;
    return RecordDraw(std::move(call));
}

int FakeBackend::SetBlend(int mode, int parameter) {
    // Any other mode is refused, and the current blend state stays unchanged.
    if (mode != kBlendOpaque && mode != kBlendAlpha) {
        return -1;
    }
    blend_ = FakeBlend{mode, parameter};
    return 0;
}

// Both pointers must be valid; nothing here checks them.
int FakeBackend::GetBlend(int* mode, int* parameter) {
    *mode = blend_.mode;
    *parameter = blend_.parameter;
    return 0;
}

int FakeBackend::SetTint(int red, int green, int blue) {
    tint_ = FakeTint{red, green, blue};
    return 0;
}

int FakeBackend::CreateFont(const std::string& face, int size) {
    // A non-positive size fails without using up a font number.
    const int handle = size > 0 ? kFontHandles.HandleOf(fontsMade_++) : -1;
    if (handle < 0) {
        return -1;
    }
    fonts_[handle] = FakeFont{face, size};
    return handle;
}

int FakeBackend::DrawText(int x, int y, const std::string& text, std::uint32_t colour, int font) {
    // Only the handle's existence is checked; the text and colour are recorded as given.
    if (fonts_.count(font) == 0) {
        return -1;
    }
    DrawCall call;
    call.kind = DrawKind::Text;
    call.x = x;
    call.y = y;
    call.font = font;
    call.text = text;
    call.colour = colour;
    return RecordDraw(std::move(call));
}

int FakeBackend::MeasureText(int font, const std::string& text) {
    // this-> is needed because the parameter named font hides the member function font.
    const FakeFont* found = this->font(font);
    return found == nullptr ? -1 : TextWidth(text, found->size);
}

// Every path is recorded first, so addedFontFiles() lists refusals too; 0 means refused and 1
// means accepted.
int FakeBackend::AddFontFile(const std::string& path) {
    addedFontFiles_.push_back(path);
    if (rejectFontFiles_ || !IsExistingFile(path)) {
        return 0;
    }
    // Adding the same file twice stores it twice; nothing checks for duplicates.
    fontFiles_.push_back(AbsolutePath(path));
    return 1;
}

bool FakeBackend::RemoveFontFile(const std::string& path) {
    removedFontFiles_.push_back(path);
    // Both sides are absolute, so "fonts/x.ttf" matches its absolute spelling; only the first
    // matching entry is removed.
    const auto found = std::find(fontFiles_.begin(), fontFiles_.end(), AbsolutePath(path));
    if (found == fontFiles_.end()) {
        return false;
    }
    fontFiles_.erase(found);
    return true;
}

// Unlike LoadImage, a failed sound load logs nothing and records no SoundCall, only the FakeLoad.
int FakeBackend::LoadSound(const std::string& path) {
    FakeLoad load{path, AbsolutePath(path), -1};
    if (IsExistingFile(path)) {
        load.handle = kSoundHandles.HandleOf(soundsMade_++);
    }
    if (load.handle >= 0) {
        sounds_[load.handle] = FakeSound{.path = path};
        RecordSoundCall(SoundCallKind::Load, load.handle, 0);
    }
    soundLoads_.push_back(load);
    return load.handle;
}

int FakeBackend::CloneSound(int sound) {
    const FakeSound* source = LiveSound(sound);
    // The source pointer stays valid across the insertion below, because std::map never moves its
    // existing elements.
    const int copy = source != nullptr ? kSoundHandles.HandleOf(soundsMade_++) : -1;
    if (copy < 0) {
        return -1;
    }
    // The copy takes the path and the loop start but begins idle at the default level, whatever
    // the source's state.
    sounds_[copy] =
        FakeSound{.path = source->path, .cloneOf = sound, .loopStart = source->loopStart};
    RecordSoundCall(SoundCallKind::Clone, copy, sound);
    return copy;
}

int FakeBackend::StartSound(int sound, bool loop) {
    FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    state->playing = true;
    state->looping = loop;
    RecordSoundCall(SoundCallKind::Start, sound, loop ? 1 : 0);
    return 0;
}

int FakeBackend::HaltSound(int sound) {
    FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    state->playing = false;
    RecordSoundCall(SoundCallKind::Halt, sound, 0);
    return 0;
}

int FakeBackend::IsSoundPlaying(int sound) {
    const FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    return state->playing ? 1 : 0;
}

int FakeBackend::SetLoopStart(int sound, int samples) {
    FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    state->loopStart = samples;
    RecordSoundCall(SoundCallKind::SetLoopStart, sound, samples);
    return 0;
}

int FakeBackend::SetLevel(int sound, int level) {
    FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    state->level = level;
    RecordSoundCall(SoundCallKind::SetLevel, sound, level);
    return 0;
}

// The entry stays in sounds_, marked deleted, so sound() still finds it while every call through
// LiveSound treats the handle as gone.
int FakeBackend::DeleteSound(int sound) {
    FakeSound* state = LiveSound(sound);
    if (state == nullptr) {
        return -1;
    }
    state->playing = false;
    state->deleted = true;
    RecordSoundCall(SoundCallKind::Delete, sound, 0);
    return 0;
}

void FakeBackend::MousePosition(int* x, int* y) {
    *x = mouseX_;
    *y = mouseY_;
}

// Without consume, the same count comes back next time; queued notches add up until they are
// consumed.
int FakeBackend::TakeWheel(bool consume) {
    const int notches = wheel_;
    if (consume) {
        wheel_ = 0;
    }
    return notches;
}

void FakeBackend::Sleep(int milliseconds) {
    sleeps_.push_back(milliseconds);
    // The raw value is recorded, but a negative sleep leaves the clock where it was.
    clock_ += std::max(milliseconds, 0);
}

int FakeBackend::Random(int n) {
    if (n <= 0) {
        return 0;
    }
    // The upper bound is inclusive, so Random(3) yields 0, 1, 2 or 3; n <= 0 gives 0 without
    // drawing from the generator.
    return std::uniform_int_distribution<int>(0, n)(random_);
}

int FakeBackend::MessageBox(const std::string& text, const std::string& caption) {
    messageBoxes_.push_back(MessageBoxCall{text, caption});
    if (messageBoxAnswers_.empty()) {
        return IDOK;
    }
    const int answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
    return answer;
}

// The request is recorded even when no answer is queued; on cancel, path is left untouched.
bool FakeBackend::FileDialog(const FileDialogRequest& request, std::string& path) {
    fileDialogs_.push_back(request);
    if (fileDialogAnswers_.empty()) {
        return false;
    }
    // Each answer is used once; a queued nullopt still uses up its slot and reports a cancel.
    const std::optional<std::string> answer = std::move(fileDialogAnswers_.front());
    fileDialogAnswers_.pop_front();
    if (!answer) {
        return false;
    }
    path = *answer;
    return true;
}

FakeSound* FakeBackend::LiveSound(int handle) {
    const auto found = sounds_.find(handle);
    if (found == sounds_.end() || found->second.deleted) {
        return nullptr;
    }
    return &found->second;
}

// Stamps the tint and blend in force at this moment, so later SetTint or SetBlend calls do not
// change draws already recorded.
int FakeBackend::RecordDraw(DrawCall call) {
    call.tint = tint_;
    call.blend = blend_;
    draws_.push_back(std::move(call));
    return 0;
}

void FakeBackend::RecordSoundCall(SoundCallKind kind, int sound, int value) {
    soundCalls_.push_back(SoundCall{kind, sound, value});
}

}  // namespace kit
