// Walks the events of a compiled case: the earliest day each event can fire and each source can
// be owned, and the faults that would leave a player stuck.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/content/dat_reader.h"

namespace content_test {

// Earliest days by the firing rules, computed for every event and source at once.
class EventGraph {
  public:
    EventGraph(const std::vector<DatEvent>& events, const std::vector<DatSource>& sources);

    // The day an advance can first fire the event (2 at the earliest), if any play fires it.
    std::optional<int> EarliestFireDay(std::int32_t eventId) const;
    // The first day the source can be owned (1 for a start source), if any play hands it over.
    std::optional<int> EarliestOwnDay(std::int32_t sourceId) const;

    // Each check returns one text per fault found, empty when there is none.
    std::vector<std::string> EventsThatNeverFire() const;
    std::vector<std::string> SourcesNeverOwned() const;
    // A pair deduced as soon as both sources are owned must be accepted, or it is spent for
    // nothing.
    std::vector<std::string> PairsMadeBeforeTheirMinimumDay() const;
    // Both sources of a pair must be ownable by the event's minimum day.
    std::vector<std::string> PairsNotOwnableByTheirMinimumDay() const;
    // A pair's prerequisites must have occurred whenever its sources are owned, since the burst
    // after the deduction ignores prerequisites and the pair can be deduced only once.
    std::vector<std::string> PrerequisitesNotGuaranteedByTheirPair() const;
    // Marking an event occurred must not withhold a source that the marking event does not give.
    std::vector<std::string> MarksThatWithholdASource() const;

    // The events the case-solved event needs, through prerequisites and the quickest way to
    // each source of its pair.
    std::set<std::int32_t> EventsNeededForTheSolution() const;

  private:
    static constexpr int kNever = 1000000;

    void Relax();
    int FireDay(const DatEvent& event) const;
    int ReadyDay(std::int32_t prerequisite, std::int32_t forEvent) const;
    int OwnDay(std::int32_t sourceId) const;
    bool Implies(std::int32_t eventId, std::int32_t occurred, int depth) const;
    void AddNeeded(std::int32_t eventId, std::set<std::int32_t>* needed) const;

    std::map<std::int32_t, DatEvent> events_;
    std::map<std::int32_t, bool> startSources_;
    std::map<std::int32_t, std::vector<std::int32_t>> rewardersOf_;
    std::map<std::int32_t, std::vector<std::int32_t>> markersOf_;
    std::map<std::int32_t, int> fireDay_;
    std::map<std::int32_t, int> ownDay_;
};

// Plays the case by the game's rules: each day the player deduces up to three pairs that fire an
// event, those the solution needs first, then rests. Returns the day on which the case-solved
// event has occurred, or nothing when it has not by the last day.
std::optional<int> PlayToSolution(const std::vector<DatEvent>& events,
                                  const std::vector<DatSource>& sources, int lastDay);

}  // namespace content_test
