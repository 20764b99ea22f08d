/*
 * Defines the virtual destructor out of line, with default cleanup of the members.
 */
#include "model/event.h"

Event::~Event() = default;
