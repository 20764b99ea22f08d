#include "kit/mouse_button_queue.h"

namespace kit {
namespace {

// A burst of clicks while the game does not read (a long load) is played back a change a frame;
// past this many the burst shrinks to where the buttons stand now.
constexpr std::size_t kMostPending = 32;

}  // namespace

void MouseButtonQueue::Change(int button, bool down) {
    if (((latest_ & button) != 0) == down) {
        return;
    }
    latest_ ^= button;
    pending_.push_back({button, down});
    if (pending_.size() > kMostPending) {
        Collapse();
    }
}

void MouseButtonQueue::Collapse() {
    pending_.clear();
    for (int button = 1; button <= (reported_ | latest_); button <<= 1) {
        if (((reported_ ^ latest_) & button) != 0) {
            pending_.push_back({button, (latest_ & button) != 0});
        }
    }
}

int MouseButtonQueue::Read() {
    if (!pending_.empty()) {
        const ButtonChange change = pending_.front();
        pending_.pop_front();
        reported_ = change.down ? reported_ | change.button : reported_ & ~change.button;
    }
    return reported_;
}

void MouseButtonQueue::Clear() {
    pending_.clear();
    reported_ = 0;
    latest_ = 0;
}

}  // namespace kit
