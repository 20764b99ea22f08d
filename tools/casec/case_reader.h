// Reads a case from its YAML source files into a CaseData, refusing malformed entries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

#include "tools/casec/case_data.h"
#include "tools/casec/diagnostics.h"

namespace casec {

// Source file names inside a case folder.
inline constexpr std::string_view kEventsSource = "events.yaml";
inline constexpr std::string_view kOpeningSource = "opening.yaml";
inline constexpr std::string_view kStartSource = "start.yaml";
inline constexpr std::string_view kEndingSource = "ending.yaml";
inline constexpr std::string_view kSourcesSource = "sources.yaml";

// Turns the YAML files into records, adding a diagnostic for each malformed entry it skips.
class CaseReader {
  public:
    explicit CaseReader(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

    CaseData ReadCase(const std::filesystem::path& caseFolder);
    StoryFile ReadStoryFile(const std::filesystem::path& path);
    SourceFile ReadSourceFile(const std::filesystem::path& path);

  private:
    std::optional<YAML::Node> LoadList(const std::filesystem::path& path, std::string_view what);
    std::optional<StoryEvent> ReadEvent(const YAML::Node& node);
    std::optional<CaseSource> ReadSource(const YAML::Node& node);
    bool CheckFields(const YAML::Node& map, std::initializer_list<std::string_view> known,
                     std::string_view what);
    bool ReadInt(const YAML::Node& node, std::string_view field, Located<std::int32_t>* out);
    bool ReadText(const YAML::Node& node, std::string_view field, Located<std::string>* out);
    bool ReadIdList(const YAML::Node& node, std::string_view field,
                    std::vector<Located<std::int32_t>>* out);
    bool ReadPair(const YAML::Node& node, StoryEvent* event);
    bool ReadLines(const YAML::Node& node, StoryEvent* event);
    Location At(const YAML::Node& node) const;
    void Refuse(const YAML::Node& node, std::string reason);

    Diagnostics& diagnostics_;
    std::string path_;
    std::string content_;
};

}  // namespace casec
