// The start-up check of the references between the story and source files.
#pragma once

#include <string>
#include <vector>

#include "model/event_list.h"
#include "model/source_list.h"

// The references between the story and source files that play relies on, checked once after
// loading so that a broken one ends the game at start-up instead of in the middle of play. Each
// text names the file and the id (Shift-JIS); none when every reference holds. A source file
// with no sources breaks nothing by itself: the player then plays with none.
std::vector<std::string> FindBrokenReferences(const EventList& events, const SourceList& sources);

// Reports the first broken reference through ErrorMng and logs every one. Does nothing when a
// load has already reported: that file is the first thing to mend.
void ReportBrokenReferences(const EventList& events, const SourceList& sources);
