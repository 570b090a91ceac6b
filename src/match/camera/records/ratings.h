// Player ratings: the status points each event is worth.
#pragma once

struct MatchEventRecord;

// The points of one event for its player (0 without a statistics index).
float recEventPoints(const MatchEventRecord* e);
// Adds them, taken by 0.4 and rounded away from zero, to his status byte.
void recApplyEventPoints(const MatchEventRecord* e);
