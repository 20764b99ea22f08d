/*
 * Empty constructor and destructor of the fade counter; value and step start at 0.
 */
#include "engine/bgm_counter_float.h"

BGM_CounterFloat::BGM_CounterFloat() = default;

BGM_CounterFloat::~BGM_CounterFloat() = default;
