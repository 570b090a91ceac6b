// What the team mentality asks of the match core: the side's composure test
// and the match-wide hold flag.
#pragma once
#include <cstdint>

// 1 when the person's side keeps its composure late in a match (its levels
// then do not drop).
int mtComposureTest(int person);
// The answer mtComposureTest gives for every side (1 at the start).
extern uint8_t mtSideComposure;
// While set, a defending side moves its level as an attacking one does.
extern uint8_t MatchHoldFlag;
