// The scripted scenes' routine at the end of the replays they asked for
// (the set-piece and injury replays), before the persons are shown again.
#pragma once
#include <cstdint>

void scnReplayFollowUpA();
extern uint32_t scnReplayFollowUpACalls;  // tests: how often it ran
