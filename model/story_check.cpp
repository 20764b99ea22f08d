/*
 * Cross-checks the loaded event table against itself and against the source table, collecting one
 * Shift-JIS text per broken reference. The case-solved event must exist; each event's two sources
 * and reward source must exist unless -1, and each prerequisite and marked event id must be in the
 * event table. ReportBrokenReferences logs all of them in UTF-8 but passes only the first to
 * ErrorMng.
 */
#include "model/story_check.h"

#include <cstdint>

#include "engine/error_mng.h"
#include "kit/encoding.h"
#include "kit/log.h"

namespace {

// The event id the check demands; its absence is the first text reported.
constexpr std::int32_t kCaseSolvedEvent = 999999;
const std::string kEventFile = "eventdata.dat: ";

std::string EventText(std::int32_t id) {
    return kEventFile + "イベント" + std::to_string(id);
}

void CheckSource(const SourceList& sources, const Event& event, std::int32_t sourceId,
                 std::vector<std::string>& broken) {
    // -1 is skipped as naming no source.
    if (sourceId != -1 && sources.sources.count(sourceId) == 0) {
        broken.push_back(EventText(event.id) + "が名指す資料" + std::to_string(sourceId) +
                         "がsourcedata.datにありません");
    }
}

void CheckEvents(const EventTable& table, const std::vector<std::int32_t>& ids, const Event& event,
                 const char* role, std::vector<std::string>& broken) {
    for (const std::int32_t id : ids) {
        if (table.count(id) == 0) {
            // role fills in the text; event 12 missing prerequisite 40 gives "eventdata.dat:
            // イベント12の前提のイベント40がありません".
            broken.push_back(EventText(event.id) + "の" + role + "イベント" + std::to_string(id) +
                             "がありません");
        }
    }
}

}  // namespace

std::vector<std::string> FindBrokenReferences(const EventList& events, const SourceList& sources) {
    std::vector<std::string> broken;
    if (events.eventData.count(kCaseSolvedEvent) == 0) {
        broken.push_back(kEventFile + "事件解決のイベント" + std::to_string(kCaseSolvedEvent) +
                         "がありません");
    }
    for (const auto& [id, event] : events.eventData) {
        CheckSource(sources, *event, event->sourceA, broken);
        CheckSource(sources, *event, event->sourceB, broken);
        CheckSource(sources, *event, event->rewardSource, broken);
        CheckEvents(events.eventData, event->prerequisites, *event, "前提の", broken);
        CheckEvents(events.eventData, event->markIds, *event, "発生済みにする", broken);
    }
    return broken;
}

void ReportBrokenReferences(const EventList& events, const SourceList& sources) {
    if (ErrorMng::GetInstance().HasPendingMessage()) {
        return;
    }
    const std::vector<std::string> broken = FindBrokenReferences(events, sources);
    for (const std::string& text : broken) {
        // A text that does not convert is logged as it is.
        kit::Log("broken reference: " + kit::SjisToUtf8(text).value_or(text));
    }
    if (!broken.empty()) {
        ErrorMng::GetInstance().Report(broken.front());
    }
}
