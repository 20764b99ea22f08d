// Base of the deferred commands: made during input, run in the frame's effect pass.
#pragma once

#include "engine/general_information.h"
#include "engine/instance_count.h"

// A deferred command: constructing it queues it in the one EffectList, which runs it once in the
// frame's effect pass and then deletes it. Always made with new; the creator keeps no pointer.
class Effect : public GeneralInformation {
  public:
    Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    virtual ~Effect();

    virtual void Execute() = 0;

  private:
    [[no_unique_address, maybe_unused]] InstanceCount<Effect> instanceCount_;
};
