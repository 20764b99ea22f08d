#pragma once

// A float position and the step added to it on each tick.
class BGM_CounterFloat {
  public:
    BGM_CounterFloat();
    virtual ~BGM_CounterFloat();

    float value = 0.0f;
    float step = 0.0f;
};
