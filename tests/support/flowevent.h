// Puts the presentation in mode 9's run step with one event playing, as the
// script runner leaves it, for the sound that follows the flow.
#pragma once
#include "matchui/presentation/flow.h"
#include "runtime/modestack.h"

inline void flowPlayEvent(int id) {
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    FlowStep = 2;
    MatchFlow.entryIndex = 0;
    MatchFlow.entryCount = 1;
    MatchFlow.entryIds[0] = uint8_t(id);
    MatchFlow.entryParams[0] = nullptr;
    MatchFlow.eventBits = 1u << (id - 1);
    MatchFlow.entryStarted = 0;
    mmFlowRunScript();
}
