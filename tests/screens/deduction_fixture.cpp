/*
 * Builds the deduction tests' world in place and drives it through the fixture's fake input and
 * draw log. Own and AddEvent put sources and events straight into the player's and the event
 * store's maps. OpenMainWindow creates the main window, and Category and ClickCategory find a
 * category entry by its text and press it. Rows of the source list are found by source id and hit
 * at their screen places, which add the list's fixed origin to each row's position. The other
 * helpers read the last frame's draws, the sound log and the particle controller's live groups.
 */
#include "tests/screens/deduction_fixture.h"

#include <algorithm>

#include "engine/error_mng.h"
#include "engine/graph_mng.h"
#include "engine/sound_mng.h"
#include "model/event.h"
#include "model/source.h"
#include "screens/objects/object.h"
#include "screens/particles/particle_controller.h"
#include "screens/position.h"
#include "screens/windows/main_window.h"
#include "screens/windows/source_window.h"
#include "text/via_string.h"

namespace {

// Screen origin of the source list. Row positions are relative to it, and PageTitles matches the
// title column exactly at this x.
constexpr int kListLeft = 200;
constexpr int kListTop = 50;
// 50 + 27 * 8 = 266, so PageTitles keeps text drawn with y from 50 up to but not including 266.
constexpr int kPageBottom = kListTop + 27 * 8;

}  // namespace

// The controller's 60 ms rule measures from its own making: each test makes it on the clock of
// its fake, as the game makes it in its first frame.
DeductionTest::DeductionTest() {
    // Called only for its side effect of creating the instance now; the returned reference is
    // discarded.
    ParticleController::GetInstance();
}

// A report left by a test must not reach the next one through the single instance.
DeductionTest::~DeductionTest() {
    ErrorMng::GetInstance().ShowPendingMessage();
}

// The source is stored under its id in player.ownedSources, so a second call with the same id
// assigns over the earlier entry. The returned reference lets a test set more fields while the map
// holds the pointer.
Source& DeductionTest::Own(std::int32_t id, const std::string& category, const std::string& title,
                           const std::string& body) {
    Vosh::sp<Source> source(new Source());
    source->id = id;
    source->category = category;
    source->title = title;
    source->text = body;
    player.ownedSources[id] = source;
    return *source;
}

// a and b are source ids. minimumDay 1 makes the event eligible from day 1, and the event is keyed
// by id in events.eventData.
Event& DeductionTest::AddEvent(std::int32_t id, std::int32_t a, std::int32_t b) {
    Vosh::sp<Event> event(new Event());
    event->id = id;
    event->sourceA = a;
    event->sourceB = b;
    event->minimumDay = 1;
    events.eventData[id] = event;
    return *event;
}

void DeductionTest::OpenMainWindow() {
    WindowList::CreateMainWindow();
}

// Linear search for the first main-window object whose text equals name; objects without text are
// skipped. On a miss the test is marked failed but goes on, and the first object is returned, so
// the main window must be open with at least one object.
Object& DeductionTest::Category(const std::string& name) {
    for (const Vosh::sp<Object>& object : windows.mainWindow->objects) {
        if (object->text && object->text->text == name) {
            return *object;
        }
    }
    ADD_FAILURE() << "no category entry";
    return *windows.mainWindow->objects.front();
}

void DeductionTest::ClickCategory(const std::string& name) {
    const Object& entry = Category(name);
    // Clicks 2 pixels in from the entry's top-left corner. The entry's position is used as a
    // screen position with no window offset, unlike the rows of the source list.
    Click(static_cast<int>(entry.position->x) + 2, static_cast<int>(entry.position->y) + 2);
}

SourceWindow& DeductionTest::List() {
    if (!windows.sourceWindow) {
        ADD_FAILURE() << "no source window is open";
    }
    return *windows.sourceWindow;
}

// Rows are matched by the id of the source each row reports. A null pointer comes back when no row
// carries id, and RowScreenX/Y dereference the result, so ClickRow and HoverRow need a listed id.
Vosh::sp<Object> DeductionTest::Row(std::int32_t id) {
    for (const Vosh::sp<Object>& row : List().objects) {
        if (row->GetSource()->id == id) {
            return row;
        }
    }
    return Vosh::sp<Object>();
}

// A row at x 0 gives 200 + 0 + 2 = 202, 2 pixels inside the row.
int DeductionTest::RowScreenX(std::int32_t id) {
    return kListLeft + static_cast<int>(Row(id)->position->x) + 2;
}

// A row at y 27 gives 50 + 27 + 2 = 79.
int DeductionTest::RowScreenY(std::int32_t id) {
    return kListTop + static_cast<int>(Row(id)->position->y) + 2;
}

void DeductionTest::ClickRow(std::int32_t id) {
    Frame();
    Click(RowScreenX(id), RowScreenY(id));
}

void DeductionTest::HoverRow(std::int32_t id) {
    Frame();
    MoveTo(RowScreenX(id), RowScreenY(id));
}

// The cursor is placed first so that the notch queued for the next frame goes to whatever lies
// under (x, y).
void DeductionTest::WheelDown(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().QueueWheel(-1);
    Frame();
}

// Mirror of WheelDown with a positive notch.
void DeductionTest::WheelUp(int x, int y) {
    fake().SetMousePosition(x, y);
    fake().QueueWheel(1);
    Frame();
}

// Keeps only text draws exactly at the list's left edge and inside the page's y band, then orders
// them by y.
std::vector<std::string> DeductionTest::PageTitles() {
    std::vector<kit::DrawCall> texts;
    for (const kit::DrawCall& call : fake().draws()) {
        if (call.kind == kit::DrawKind::Text && call.x == kListLeft && call.y >= kListTop &&
            call.y < kPageBottom) {
            texts.push_back(call);
        }
    }
    // stable_sort keeps texts drawn on the same y in their draw order.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const kit::DrawCall& a, const kit::DrawCall& b) { return a.y < b.y; });
    std::vector<std::string> titles;
    for (const kit::DrawCall& call : texts) {
        titles.push_back(call.text);
    }
    return titles;
}

// Plain image draws of the same handle are left out; only stretched ones count as boxes.
std::vector<kit::DrawCall> DeductionTest::FrameBoxes() {
    std::vector<kit::DrawCall> boxes;
    for (const kit::DrawCall& call : DrawsOfImage(GraphMng::GetInstance().windowFrame)) {
        if (call.kind == kit::DrawKind::Stretched) {
            boxes.push_back(call);
        }
    }
    return boxes;
}

// Both corners must match exactly, and the box must also be drawn transparent.
bool DeductionTest::HasFrameBox(int x1, int y1, int x2, int y2) {
    const std::vector<kit::DrawCall> boxes = FrameBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [&](const kit::DrawCall& call) {
        return call.x == x1 && call.y == y1 && call.x2 == x2 && call.y2 == y2 && call.transparent;
    });
}

// Keeps only ids from kSuccessSe to kDayAdvanceSe inclusive and drops every other entry of
// PlayedEffects.
std::vector<int> DeductionTest::PlayedSounds() {
    std::vector<int> sounds;
    for (int entry : PlayedEffects()) {
        if (entry >= SoundMng::kSuccessSe && entry <= SoundMng::kDayAdvanceSe) {
            sounds.push_back(entry);
        }
    }
    return sounds;
}

// Clears the fake's whole sound log, so later reads start empty.
void DeductionTest::ForgetSounds() {
    fake().ClearSoundCalls();
}

// The number of groups the single controller holds at this moment.
std::size_t DeductionTest::BurstCount() {
    return ParticleController::GetInstance().groups.size();
}
