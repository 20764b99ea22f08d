/*
 * Holds the player's progress and applies the rules to it. Think spends a point, records the pair
 * in the history and in the first free slot of today's three, and shows a success or failure
 * effect chosen by WouldSucceed. FireEvents runs each unoccurred event whose day has come, whose
 * pair sits in one of today's slots and whose prerequisites have occurred: it hands over the
 * reward source and queues the event's lines. Lines wait in lineQueue as conversation objects
 * until a caller shows and clears them.
 */
#include "model/player_mng.h"

#include <cstddef>

#include "engine/graph_mng.h"
#include "kit/kit.h"
#include "model/dat_reader.h"
#include "model/dat_writer.h"
#include "model/event_list.h"
#include "model/save_file_layout.h"
#include "model/source_list.h"
#include "screens/effects/register_faild_particle_effect.h"
#include "screens/effects/register_success_particle_effect.h"
#include "screens/objects/conversation_object.h"

namespace {

bool IsPair(const Event& event, std::int32_t a, std::int32_t b) {
    // The pair matches in either order: an event for sources 4 and 9 matches both 4, 9 and 9, 4.
    return (event.sourceA == a && event.sourceB == b) || (event.sourceA == b && event.sourceB == a);
}

bool HoldsPair(std::int32_t first, std::int32_t second, std::int32_t a, std::int32_t b) {
    return (first == a && second == b) || (first == b && second == a);
}

template <std::size_t N>
StockVariant Draw(const std::array<StockVariant, N>& table) {
    return table[static_cast<std::size_t>(RandomUpTo(static_cast<int>(N) - 1))];
}

}  // namespace

PlayerMng::PlayerMng() = default;

PlayerMng::~PlayerMng() = default;

void PlayerMng::Reset() {
    dayCounter = 1;
    deductionPoints = kPointsPerDay;
    startConversationFlag = false;
    ownedSources.clear();
    lineQueue.clear();
    deductionHistory.clear();
    todaysDeductions.fill(DeductionSlot{});
    morningCounter = 0;
    sourceList->CopyStartSources(ownedSources);
}

void PlayerMng::Think(int firstId, int secondId) {
    // The point is spent before the check, and the pair goes into the history whether it succeeds
    // or not.
    --deductionPoints;
    deductionHistory.push_back(Vosh::sp<ThinkingSource>(new ThinkingSource{firstId, secondId}));
    if (WouldSucceed(firstId, secondId)) {
        new RegisterSuccessParticleEffect();
    } else {
        new RegisterFaildParticleEffect();
    }
    // Takes the first free slot, marked by firstId -1. When all three are taken, the pair is kept
    // only in the history.
    for (DeductionSlot& slot : todaysDeductions) {
        if (slot.firstId == -1) {
            slot = DeductionSlot{firstId, secondId};
            break;
        }
    }
}

bool PlayerMng::WouldSucceed(std::int32_t firstId, std::int32_t secondId) {
    // Success means some unoccurred event whose minimumDay has come names exactly these two
    // sources, in either order. Prerequisites are not checked here, so FireEvents may still hold
    // the event back.
    for (const auto& [id, event] : eventList->eventData) {
        if (event->minimumDay <= dayCounter && !event->occurred &&
            IsPair(*event, firstId, secondId)) {
            return true;
        }
    }
    return false;
}

bool PlayerMng::IsAlreadyTried(std::int32_t firstId, std::int32_t secondId) {
    // Searches both today's slots and the whole history, each in either order, so 3, 7 counts as
    // tried after 7, 3.
    for (const DeductionSlot& slot : todaysDeductions) {
        if (HoldsPair(slot.firstId, slot.secondId, firstId, secondId)) {
            return true;
        }
    }
    for (const Vosh::sp<ThinkingSource>& pair : deductionHistory) {
        if (HoldsPair(pair->firstId, pair->secondId, firstId, secondId)) {
            return true;
        }
    }
    return false;
}

bool PlayerMng::HasSourcesIn(std::string category) {
    for (const auto& [id, source] : ownedSources) {
        if (source->IsListedUnder(category)) {
            return true;
        }
    }
    return false;
}

bool PlayerMng::HasSource(std::int32_t id) {
    // An id of -1 means no source is needed, so it counts as held.
    return id == -1 || ownedSources.count(id) != 0;
}

void PlayerMng::AddSource(Vosh::sp<Source> source) {
    source->newMark = true;
    ownedSources.emplace(source->id, source);
}

void PlayerMng::ClearNewMarks() {
    for (auto& [id, source] : ownedSources) {
        source->newMark = false;
    }
}

void PlayerMng::Save(std::FILE* file) {
    // The order here must match Load: day, points, start flag, the three slots, the history count
    // and its pairs, then the owned count with each id and newMark byte.
    WriteInt32(file, dayCounter);
    WriteInt32(file, deductionPoints);
    WriteFlag(file, startConversationFlag);
    for (const DeductionSlot& slot : todaysDeductions) {
        WriteInt32(file, slot.firstId);
        WriteInt32(file, slot.secondId);
    }
    WriteInt32(file, static_cast<std::int32_t>(deductionHistory.size()));
    for (const Vosh::sp<ThinkingSource>& pair : deductionHistory) {
        WriteInt32(file, pair->firstId);
        WriteInt32(file, pair->secondId);
    }
    WriteInt32(file, static_cast<std::int32_t>(ownedSources.size()));
    for (const auto& [id, source] : ownedSources) {
        WriteInt32(file, source->id);
        WriteFlag(file, source->newMark);
    }
}

void PlayerMng::Load(std::FILE* file) {
    // Resets first, so any field a short or damaged save does not reach keeps its new-game value,
    // and the starting sources stay owned.
    Reset();
    DatReader reader(file);
    std::uint8_t flag = 0;
    reader.ReadInt32(dayCounter);
    reader.ReadInt32(deductionPoints);
    if (reader.ReadByte(flag)) {
        startConversationFlag = flag != 0;
    }
    for (DeductionSlot& slot : todaysDeductions) {
        reader.ReadInt32(slot.firstId);
        reader.ReadInt32(slot.secondId);
    }
    std::int32_t count = 0;
    // The count is refused when that many pairs cannot fit in the bytes left, and the Ok check
    // ends the loop after any failed read.
    reader.ReadCount(count, SaveFileLayout::kPairBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        ThinkingSource pair;
        if (reader.ReadInt32(pair.firstId) && reader.ReadInt32(pair.secondId)) {
            deductionHistory.push_back(Vosh::sp<ThinkingSource>(new ThinkingSource(pair)));
        }
    }
    count = 0;
    reader.ReadCount(count, SaveFileLayout::kOwnedSourceBytes);
    for (std::int32_t i = 0; i < count && reader.Ok(); ++i) {
        std::int32_t id = 0;
        std::uint8_t mark = 0;
        if (!reader.ReadInt32(id)) {
            break;
        }
        Vosh::sp<Source> source = sourceList->GetSource(id);
        // The mark byte is read even when sourceList gives no source for the id, so the records
        // after it stay in step.
        if (reader.ReadByte(mark) && source) {
            source->newMark = mark != 0;
            ownedSources.emplace(source->id, source);
        }
    }
}

void PlayerMng::FireEvents() {
    // Events fire in ascending id order. MarkOccurred can mark events with higher ids as occurred
    // in this same pass, so the loop then skips them.
    for (const auto& [id, event] : eventList->eventData) {
        if (event->occurred || !MatchesEvent(event) || !eventList->ArePrerequisitesMet(event)) {
            continue;
        }
        if (event->rewardSource != -1) {
            if (Vosh::sp<Source> reward = sourceList->GetSource(event->rewardSource)) {
                AddSource(reward);
            }
        }
        if (!event->lines.empty()) {
            QueueEventConversation(event);
        }
        event->occurred = true;
        eventList->MarkOccurred(event);
    }
}

bool PlayerMng::MatchesEvent(Vosh::sp<Event> event) {
    if (event->minimumDay > dayCounter) {
        return false;
    }
    // An event that names neither source fires on its day without any deduction.
    if (event->sourceA == -1 && event->sourceB == -1) {
        return true;
    }
    for (const DeductionSlot& slot : todaysDeductions) {
        // Both sources must sit in one slot, in either order: a slot holding 5, 8 matches sourceA
        // 8 with sourceB 5.
        const bool holdsA = event->sourceA == slot.firstId || event->sourceA == slot.secondId;
        const bool holdsB = event->sourceB == slot.firstId || event->sourceB == slot.secondId;
        if (holdsA && holdsB) {
            return true;
        }
    }
    return false;
}

void PlayerMng::QueueEventConversation(Vosh::sp<Event> event) {
    // The stock intro line goes first and advances morningCounter, so each event's conversation
    // opens with one.
    QueueIntroLine();
    const bool labelled = event->sourceA != -1 && event->sourceB != -1;
    for (std::size_t i = 0; i < event->lines.size(); ++i) {
        const Vosh::sp<Conversation>& line = event->lines[i];
        Vosh::sp<ConversationObject> object(new ConversationObject);
        *object->image = GraphMng::GetInstance().GetPortrait(line->portraitKey);
        object->SetText(line->text);
        lineQueue.push_back(object);
        if (labelled) {
            Vosh::sp<Source> a = sourceList->GetSource(event->sourceA);
            Vosh::sp<Source> b = sourceList->GetSource(event->sourceB);
            if (a && b) {
                object->SetLabels(a->GetTitle(), b->GetTitle());
            }
        }
        if (i == 0) {
            object->soundId = event->soundId;
        }
    }
}

void PlayerMng::QueueIntroLine() {
    // While morningCounter is 0, a firstIntro variant is drawn, otherwise a laterIntro one. The
    // increment means the next event of the same morning gets a laterIntro line.
    QueueStockVariant(morningCounter == 0 ? Draw(StockLines::firstIntro)
                                          : Draw(StockLines::laterIntro));
    ++morningCounter;
}

void PlayerMng::QueueDayStartLines() {
    // Reads morningCounter without changing it: 0 gives a quietMorning variant, and any other
    // count an eventfulMorning one.
    QueueStockVariant(morningCounter == 0 ? Draw(StockLines::quietMorning)
                                          : Draw(StockLines::eventfulMorning));
}

void PlayerMng::QueueStockVariant(StockVariant variant) {
    for (const StockLine& line : variant) {
        QueueLine(std::string(line.portraitKey), std::string(line.text));
    }
}

void PlayerMng::QueueLine(const std::string& portraitKey, const std::string& text) {
    Vosh::sp<ConversationObject> object(new ConversationObject);
    *object->image = GraphMng::GetInstance().GetPortrait(portraitKey);
    object->SetText(text);
    lineQueue.push_back(object);
}
