/*
 * Empty constructor and destructor; the timer starts inactive with a zero interval.
 */
#include "engine/bgm_timer.h"

BGM_Timer::BGM_Timer() = default;

BGM_Timer::~BGM_Timer() = default;
