// Live-instance counts of objects, windows and effects, for the long-run tests.
#pragma once

// Counts the live instances of a base class, so a long run can show that objects, windows and
// effects do not pile up. The count is a static; the member itself takes no room.
template <class Counted>
class InstanceCount {
  public:
    InstanceCount() { ++live_; }
    InstanceCount(const InstanceCount&) { ++live_; }
    InstanceCount& operator=(const InstanceCount&) = default;
    ~InstanceCount() { --live_; }

    static long Live() { return live_; }

  private:
    static inline long live_ = 0;
};
