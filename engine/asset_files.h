// The image and sound files of the data folder, each named once: the game loads them, the
// generators make them, the test fixtures lay them out, and cmake/Assets.cmake reads the quoted
// names of this file to know what the generators write.
#pragma once

#include <string_view>

namespace asset_files {

inline constexpr char kSuccessParticle[] = "particle4u_2.png";
inline constexpr char kFailureParticle[] = "particle4u.png";
inline constexpr char kWindowFrame[] = "windowframe.png";
inline constexpr char kConversationWindow[] = "conversationwindow.jpg";
inline constexpr char kSaveIcon[] = "icon025.png";
inline constexpr char kLoadIcon[] = "icon019.png";
inline constexpr char kScrollDown[] = "down.png";
inline constexpr char kScrollUp[] = "up.png";
inline constexpr char kConfigIcon[] = "icon009.png";
inline constexpr char kHelpIcon[] = "icon026.png";
inline constexpr char kSlider[] = "slider.png";
inline constexpr char kBar[] = "bar.png";
inline constexpr char kStoryBackground[] = "G001.jpg";
inline constexpr char kMainBackground[] = "G002.jpg";

// The fixed images (the portraits aside) in the order the game loads them.
inline constexpr const char* kImages[] = {
    kSuccessParticle, kFailureParticle, kWindowFrame, kConversationWindow, kSaveIcon, kLoadIcon,
    kScrollDown,      kScrollUp,        kConfigIcon,  kHelpIcon,           kSlider,   kBar,
    kStoryBackground, kMainBackground};

// Music loops carry their loop start (a sample number) in their names, after the '+'; the game
// and the sound generator both take it from there.
inline constexpr char kSuccessSound[] = "S002.ogg";
inline constexpr char kFailureSound[] = "S005.ogg";
inline constexpr char kConfirmSound[] = "S006.ogg";
inline constexpr char kRefuseSound[] = "S007.ogg";
inline constexpr char kDayAdvanceSound[] = "S008.ogg";
inline constexpr char kMusicB001[] = "B001+518824.ogg";
inline constexpr char kMusicB002[] = "B002+352800.ogg";
inline constexpr char kMusicB003[] = "B003+0.ogg";
inline constexpr char kMusicB004[] = "B004+0.ogg";
inline constexpr char kMusicB005[] = "B005+92482.ogg";
inline constexpr char kMusicB006[] = "B006+432982.ogg";
inline constexpr char kMusicB007[] = "B007+88200.ogg";

// The sounds in the order the game loads them into its sound table.
inline constexpr const char* kSounds[] = {
    kSuccessSound, kFailureSound, kConfirmSound, kRefuseSound, kDayAdvanceSound, kMusicB001,
    kMusicB002,    kMusicB003,    kMusicB004,    kMusicB005,   kMusicB006,       kMusicB007};

// The loop start a sound file's name carries; 0, looping from the beginning, where it has none.
constexpr int LoopStartOf(std::string_view fileName) {
    const std::size_t plus = fileName.find('+');
    int samples = 0;
    if (plus == std::string_view::npos) {
        return samples;
    }
    for (std::size_t i = plus + 1; i < fileName.size() && fileName[i] >= '0' && fileName[i] <= '9';
         ++i) {
        samples = samples * 10 + (fileName[i] - '0');
    }
    return samples;
}

}  // namespace asset_files
