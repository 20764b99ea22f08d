#pragma once

// Counts the live instances of a base class in a build with QUENMOOR_COUNT_INSTANCES, so a long
// run can show that objects, windows and effects do not pile up; an empty member otherwise.
#ifdef QUENMOOR_COUNT_INSTANCES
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
#else
template <class Counted>
class InstanceCount {};
#endif
