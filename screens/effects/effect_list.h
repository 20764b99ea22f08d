// The queue of deferred commands, run once a frame in the order they were made.
#pragma once

#include <vector>

#include "engine/vosh_sp.h"

class Effect;

// The queue of deferred commands, run in the order in which they were made.
class EffectList {
  public:
    EffectList();
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;
    // Releases the commands still queued without running them.
    virtual ~EffectList();

    // Appends a command; called by the Effect constructor.
    void Add(const Vosh::sp<Effect>& effect);
    // Runs every queued command once, including those queued during the pass, then drops them.
    void Run();

    const std::vector<Vosh::sp<Effect>>& Queued() const { return queue_; }

  private:
    std::vector<Vosh::sp<Effect>> queue_;
};
