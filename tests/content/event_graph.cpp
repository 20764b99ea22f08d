/*
 * Analyses the event graph of a compiled case and simulates a playthrough. EventGraph indexes
 * events by id, sources by start flag, and which events reward or mark each id. Relax then
 * computes, by repeated lowering, the earliest day each source can be owned and each event can
 * fire, and the fault queries read those days or walk prerequisites and marks. PlayToSolution
 * steers a Play with the events the solution needs. Each day it makes up to three untried pairs
 * and advances, returning the day event 999999 occurs, or nullopt once lastDay is reached.
 */
#include "tests/content/event_graph.h"

#include <algorithm>
#include <utility>

namespace content_test {
namespace {

// The case-solved event id; both the fault check and PlayToSolution look for it.
constexpr std::int32_t kCaseSolved = 999999;

// -1 means "no source"; an event has a pair if either side is set.
bool HasPair(const DatEvent& event) {
    return event.sourceA != -1 || event.sourceB != -1;
}

std::string EventName(const DatEvent& event) {
    return "event " + std::to_string(event.id);
}

}  // namespace

// std::map::emplace keeps the first event when an id repeats. rewardersOf_ and markersOf_ are
// reverse edges from a source or event id to the events that give or mark it.
EventGraph::EventGraph(const std::vector<DatEvent>& events, const std::vector<DatSource>& sources) {
    for (const DatSource& source : sources) {
        startSources_.emplace(source.id, source.startFlag != 0);
    }
    for (const DatEvent& event : events) {
        events_.emplace(event.id, event);
        if (event.rewardSource != -1) {
            rewardersOf_[event.rewardSource].push_back(event.id);
        }
        for (const std::int32_t marked : event.markIds) {
            markersOf_[marked].push_back(event.id);
        }
    }
    Relax();
}

// Start sources are owned on day 1; every other source and every event starts at kNever. The loop
// alternates lowering fire days and lowering own days until neither changes. Example: event 10
// pairs start sources 1 and 2 with min_day 2, so it fires on day max(2, 1+1, 1+1) = 2. If it
// rewards source 5, source 5 is owned on day 2, and an event pairing 5 with 5 then fires on day 3.
void EventGraph::Relax() {
    for (const auto& [id, isStart] : startSources_) {
        ownDay_[id] = isStart ? 1 : kNever;
    }
    for (const auto& [id, event] : events_) {
        fireDay_[id] = kNever;
    }
    // Days only move earlier while relaxing, so this settles.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const auto& [id, event] : events_) {
            const int day = FireDay(event);
            if (day < fireDay_[id]) {
                fireDay_[id] = day;
                changed = true;
            }
        }
        // A rewarded source is owned from the earliest day any of its rewarders fires. Only ids
        // listed as sources are in ownDay_, so a reward naming any other id never gets a day.
        for (auto& [id, day] : ownDay_) {
            const auto rewarders = rewardersOf_.find(id);
            if (rewarders == rewardersOf_.end()) {
                continue;
            }
            for (const std::int32_t rewarder : rewarders->second) {
                if (fireDay_[rewarder] < day) {
                    day = fireDay_[rewarder];
                    changed = true;
                }
            }
        }
    }
}

int EventGraph::FireDay(const DatEvent& event) const {
    // At least 2, because Play starts on day 1 and its first advance moves to day 2 before any
    // event can match.
    int day = std::max(2, event.minimumDay);
    if (HasPair(event)) {
        // Deduced on the day both are owned at the earliest, judged at the next advance.
        day = std::max({day, OwnDay(event.sourceA) + 1, OwnDay(event.sourceB) + 1});
    }
    for (const std::int32_t prerequisite : event.prerequisites) {
        day = std::max(day, ReadyDay(prerequisite, event.id));
    }
    // Capped so an unreachable event stays exactly kNever, however much was added above.
    return std::min(day, kNever);
}

// The first advance at whose turn for forEvent the prerequisite has occurred: events of one
// pass fire in ascending id, so a lower id counts in the same pass and a higher one a day later.
int EventGraph::ReadyDay(std::int32_t prerequisite, std::int32_t forEvent) const {
    // A prerequisite with no event never becomes ready.
    if (!events_.contains(prerequisite)) {
        return kNever;
    }
    // Example: for event 12, a prerequisite 11 that fires on day 3 is ready on day 3, while
    // prerequisite 15 on day 3 is ready on day 4.
    const auto readyAfter = [&](std::int32_t cause) {
        return fireDay_.at(cause) + (cause < forEvent ? 0 : 1);
    };
    int day = readyAfter(prerequisite);
    // An event that marks the prerequisite also makes it occur, so the earliest such marker counts
    // too.
    if (const auto markers = markersOf_.find(prerequisite); markers != markersOf_.end()) {
        for (const std::int32_t marker : markers->second) {
            day = std::min(day, readyAfter(marker));
        }
    }
    return day;
}

int EventGraph::OwnDay(std::int32_t sourceId) const {
    const auto found = ownDay_.find(sourceId);
    return found == ownDay_.end() ? kNever : found->second;
}

// nullopt covers both an unknown id and an event that can never fire.
std::optional<int> EventGraph::EarliestFireDay(std::int32_t eventId) const {
    const auto found = fireDay_.find(eventId);
    if (found == fireDay_.end() || found->second >= kNever) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<int> EventGraph::EarliestOwnDay(std::int32_t sourceId) const {
    const int day = OwnDay(sourceId);
    if (day >= kNever) {
        return std::nullopt;
    }
    return day;
}

// Also reports a missing case-solved event, since such a case cannot be finished.
std::vector<std::string> EventGraph::EventsThatNeverFire() const {
    std::vector<std::string> faults;
    for (const auto& [id, event] : events_) {
        if (!EarliestFireDay(id)) {
            faults.push_back(EventName(event) + " can never fire");
        }
    }
    if (!events_.contains(kCaseSolved)) {
        faults.push_back("there is no case-solved event");
    }
    return faults;
}

std::vector<std::string> EventGraph::SourcesNeverOwned() const {
    std::vector<std::string> faults;
    for (const auto& [id, day] : ownDay_) {
        if (day >= kNever) {
            faults.push_back("source " + std::to_string(id) + " can never be owned");
        }
    }
    return faults;
}

// A pair can be deduced once both sources are owned, so owning them before min_day lets the pair
// be made early; for example, owned on day 2 with min_day 4.
std::vector<std::string> EventGraph::PairsMadeBeforeTheirMinimumDay() const {
    std::vector<std::string> faults;
    for (const auto& [id, event] : events_) {
        const int owned = std::max(OwnDay(event.sourceA), OwnDay(event.sourceB));
        if (HasPair(event) && owned < kNever && event.minimumDay > owned) {
            faults.push_back(EventName(event) + ": its pair can be deduced on day " +
                             std::to_string(owned) + ", before its minimum day " +
                             std::to_string(event.minimumDay));
        }
    }
    return faults;
}

// The counterpart check, which also catches sources never owned. Between the two checks, a pair
// event passes only when its sources' own day equals its minimum day.
std::vector<std::string> EventGraph::PairsNotOwnableByTheirMinimumDay() const {
    std::vector<std::string> faults;
    for (const auto& [id, event] : events_) {
        const int owned = std::max(OwnDay(event.sourceA), OwnDay(event.sourceB));
        if (HasPair(event) && owned > event.minimumDay) {
            faults.push_back(EventName(event) + ": its sources are owned on day " +
                             (owned < kNever ? std::to_string(owned) : "never") +
                             ", after its minimum day " + std::to_string(event.minimumDay));
        }
    }
    return faults;
}

// True when eventId occurring guarantees that occurred has occurred: either it is the same event,
// it marks it directly, or one of its prerequisites implies it in turn. Marks of marked events are
// not followed. The depth bound of the event count stops cycles among prerequisites.
bool EventGraph::Implies(std::int32_t eventId, std::int32_t occurred, int depth) const {
    if (eventId == occurred) {
        return true;
    }
    const auto found = events_.find(eventId);
    if (found == events_.end() || depth > static_cast<int>(events_.size())) {
        return false;
    }
    const DatEvent& event = found->second;
    if (std::find(event.markIds.begin(), event.markIds.end(), occurred) != event.markIds.end()) {
        return true;
    }
    return std::any_of(
        event.prerequisites.begin(), event.prerequisites.end(),
        [&](std::int32_t prerequisite) { return Implies(prerequisite, occurred, depth + 1); });
}

// For each prerequisite of a pair event, the pair counts as guaranteed if one of its non-start
// sources has rewarders and every rewarder implies the prerequisite. Otherwise the player could
// own both sources, and so make the pair, before the prerequisite occurs.
std::vector<std::string> EventGraph::PrerequisitesNotGuaranteedByTheirPair() const {
    std::vector<std::string> faults;
    for (const auto& [id, event] : events_) {
        if (!HasPair(event)) {
            continue;
        }
        for (const std::int32_t prerequisite : event.prerequisites) {
            bool guaranteed = false;
            for (const std::int32_t source : {event.sourceA, event.sourceB}) {
                const auto rewarders = rewardersOf_.find(source);
                // contains is checked first because at throws on a missing key.
                const bool isStart = startSources_.contains(source) && startSources_.at(source);
                if (isStart || rewarders == rewardersOf_.end()) {
                    continue;
                }
                guaranteed =
                    guaranteed || std::all_of(rewarders->second.begin(), rewarders->second.end(),
                                              [&](std::int32_t rewarder) {
                                                  return Implies(rewarder, prerequisite, 0);
                                              });
            }
            if (!guaranteed) {
                faults.push_back(EventName(event) + ": its pair can be made before event " +
                                 std::to_string(prerequisite) + " has occurred");
            }
        }
    }
    return faults;
}

// Play marks an event as occurred without firing it, so the marked event's reward is never given.
// That is acceptable only when the marking event gives the same source itself.
std::vector<std::string> EventGraph::MarksThatWithholdASource() const {
    std::vector<std::string> faults;
    for (const auto& [id, event] : events_) {
        for (const std::int32_t marked : event.markIds) {
            const auto found = events_.find(marked);
            if (found == events_.end()) {
                continue;
            }
            const std::int32_t withheld = found->second.rewardSource;
            if (withheld != -1 && withheld != event.rewardSource) {
                faults.push_back(EventName(event) + " marks event " + std::to_string(marked) +
                                 ", which alone would give source " + std::to_string(withheld));
            }
        }
    }
    return faults;
}

std::set<std::int32_t> EventGraph::EventsNeededForTheSolution() const {
    std::set<std::int32_t> needed;
    AddNeeded(kCaseSolved, &needed);
    return needed;
}

// Depth-first walk from event 999999. A failed insert stops revisits and cycles. It adds every
// prerequisite and, for each non-start source of the pair, the rewarder with the earliest fire
// day; on ties, the first one listed wins.
void EventGraph::AddNeeded(std::int32_t eventId, std::set<std::int32_t>* needed) const {
    const auto found = events_.find(eventId);
    if (found == events_.end() || !needed->insert(eventId).second) {
        return;
    }
    const DatEvent& event = found->second;
    for (const std::int32_t prerequisite : event.prerequisites) {
        AddNeeded(prerequisite, needed);
    }
    if (!HasPair(event)) {
        return;
    }
    for (const std::int32_t source : {event.sourceA, event.sourceB}) {
        // An own day of 1 means a start source, which needs no rewarder.
        if (OwnDay(source) == 1) {
            continue;
        }
        const auto rewarders = rewardersOf_.find(source);
        if (rewarders == rewardersOf_.end()) {
            continue;
        }
        const std::int32_t quickest = *std::min_element(
            rewarders->second.begin(), rewarders->second.end(),
            [&](std::int32_t a, std::int32_t b) { return fireDay_.at(a) < fireDay_.at(b); });
        AddNeeded(quickest, needed);
    }
}

namespace {

// The player's state and the day advance, by the rules the game applies.
class Play {
  public:
    // The player owns every start source and starts on day 1.
    Play(const std::vector<DatEvent>& events, const std::vector<DatSource>& sources,
         std::set<std::int32_t> needed)
        : needed_(std::move(needed)) {
        for (const DatEvent& event : events) {
            events_.emplace(event.id, event);
        }
        for (const DatSource& source : sources) {
            if (source.startFlag != 0) {
                owned_.insert(source.id);
            }
        }
    }

    bool Solved() const { return occurred_.contains(kCaseSolved); }
    int Day() const { return day_; }

    // Collects the pair events that could fire at the next advance and puts needed events first.
    // stable_sort keeps ascending id order otherwise, since events_ is an ordered map. Up to three
    // pairs are made per day, and a pair already tried in either order is never made again.
    void DeduceForTheDay() {
        std::vector<const DatEvent*> candidates;
        for (const auto& [id, event] : events_) {
            if (WouldFireTomorrow(event)) {
                candidates.push_back(&event);
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const DatEvent* a, const DatEvent* b) {
                             // true > false sorts needed events ahead of the rest.
                             return needed_.contains(a->id) > needed_.contains(b->id);
                         });
        for (const DatEvent* event : candidates) {
            if (today_.size() < 3 && !Tried(event->sourceA, event->sourceB)) {
                today_.emplace_back(event->sourceA, event->sourceB);
                history_.emplace_back(event->sourceA, event->sourceB);
            }
        }
    }

    // Moves to the next day, then fires events in ascending id. An event fired earlier in this
    // pass already satisfies a higher id's prerequisite in the same pass, the rule ReadyDay
    // assumes. Marked ids become occurred without granting their rewards. Today's pairs are
    // dropped after the pass.
    void AdvanceDay() {
        ++day_;
        for (auto& [id, event] : events_) {
            if (occurred_.contains(id) || !Matches(event) || !PrerequisitesMet(event)) {
                continue;
            }
            if (event.rewardSource != -1) {
                owned_.insert(event.rewardSource);
            }
            occurred_.insert(id);
            for (const std::int32_t marked : event.markIds) {
                occurred_.insert(marked);
            }
        }
        today_.clear();
    }

  private:
    // Tested against day_ + 1 because the advance that fires it comes next.
    bool WouldFireTomorrow(const DatEvent& event) const {
        return HasPair(event) && !occurred_.contains(event.id) && owned_.contains(event.sourceA) &&
               owned_.contains(event.sourceB) && event.minimumDay <= day_ + 1 &&
               PrerequisitesMet(event);
    }

    bool Tried(std::int32_t a, std::int32_t b) const {
        return std::any_of(history_.begin(), history_.end(), [&](const auto& pair) {
            return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
        });
    }

    // An event without a pair fires on any advance at or past its minimum day. A pair event also
    // needs one of today's pairs to hold both of its sources, in either order.
    bool Matches(const DatEvent& event) const {
        if (!HasPair(event)) {
            return event.minimumDay <= day_;
        }
        return event.minimumDay <= day_ &&
               std::any_of(today_.begin(), today_.end(), [&](const auto& pair) {
                   const auto inPair = [&](std::int32_t id) {
                       return id == pair.first || id == pair.second;
                   };
                   return inPair(event.sourceA) && inPair(event.sourceB);
               });
    }

    bool PrerequisitesMet(const DatEvent& event) const {
        return std::all_of(event.prerequisites.begin(), event.prerequisites.end(),
                           [&](std::int32_t id) { return occurred_.contains(id); });
    }

    std::map<std::int32_t, DatEvent> events_;
    std::set<std::int32_t> needed_;
    std::set<std::int32_t> owned_;
    std::set<std::int32_t> occurred_;
    std::vector<std::pair<std::int32_t, std::int32_t>> today_;
    std::vector<std::pair<std::int32_t, std::int32_t>> history_;
    int day_ = 1;
};

}  // namespace

// Alternates making pairs and advancing until the case is solved or lastDay is reached. Example:
// if 999999 fires at the first advance, the result is 2. With lastDay 1 the loop never runs, so
// the result is nullopt.
std::optional<int> PlayToSolution(const std::vector<DatEvent>& events,
                                  const std::vector<DatSource>& sources, int lastDay) {
    Play play(events, sources, EventGraph(events, sources).EventsNeededForTheSolution());
    while (!play.Solved() && play.Day() < lastDay) {
        play.DeduceForTheDay();
        play.AdvanceDay();
    }
    if (!play.Solved()) {
        return std::nullopt;
    }
    return play.Day();
}

}  // namespace content_test
