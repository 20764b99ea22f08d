// Checks a case against the invariants the game relies on when it reads the compiled files.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/casec/case_data.h"
#include "tools/casec/diagnostics.h"
#include "tools/casec/sjis_converter.h"

namespace casec {

// The six categories a source may be listed under.
inline constexpr std::string_view kCategories[] = {"事件概要", "人物情報", "現場状況",
                                                   "物的証拠", "証言",     "推理"};

// The longest string the game reads whole.
inline constexpr std::size_t kMaxStringBytes = 2048;

// The sound table has entries 0 to 16; 0 plays nothing.
inline constexpr std::int32_t kMaxSoundId = 16;

// Finds every broken invariant of a case and adds it to the diagnostics.
class CaseChecker {
  public:
    // graphFolder: where the portrait images lie; without it, portrait files are not looked for.
    CaseChecker(const CaseData& data, std::optional<std::filesystem::path> graphFolder,
                SjisConverter& converter, Diagnostics& diagnostics);

    void Check();

  private:
    enum class TextKind { plain, line, description };

    void CheckSources();
    void CheckStoryFile(const StoryFile& file);
    void CheckEvent(const StoryEvent& event);
    void CheckSourceReference(const Located<std::int32_t>& id, std::string_view role);
    void CheckEventReference(const Located<std::int32_t>& id, std::string_view role);
    void CheckPortraitKey(const Located<std::string>& key);
    void CheckId(const Located<std::int32_t>& id, std::string_view what);
    void CheckText(const Located<std::string>& text, std::string_view field, TextKind kind);
    void CheckLineMarks(const Located<std::string>& text, const std::string& sjis);
    void CheckDescriptionTags(const Located<std::string>& text, const std::string& sjis);

    const CaseData& data_;
    std::optional<std::filesystem::path> graphFolder_;
    SjisConverter& converter_;
    Diagnostics& diagnostics_;
    std::map<std::int32_t, Location> sourceIds_;
    std::map<std::int32_t, Location> investigationEventIds_;
};

}  // namespace casec
