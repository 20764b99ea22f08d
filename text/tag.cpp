/*
 * Defines, defaulted, the virtual destructor of the tag base.
 */
#include "text/tag.h"

Tag::~Tag() = default;
