// Match-core bytes the match modes set as a match is entered: the restart
// break hook, the absence and restart words, the frame-step copy and both
// sides' rating summary.
#pragma once
#include <cstdint>

// Called by the restart situations while the game is stopped; 1 once it has
// finished. Null: none, the situation goes on at once.
using MtBreakHookFn = uint32_t (*)();
extern MtBreakHookFn BreakHook;
extern uint32_t BreakHookArgs[3];

extern uint32_t mtAbsenceWordA, mtAbsenceWordB;
extern uint8_t mtRestartByteA, mtRestartByteB;
extern uint8_t mtReplayRecordByte;
extern uint8_t mtFrameStepCopy;       // the present's frame step (1 or 2) at match entry
extern uint8_t mtFrameStepCopyValid;  // 1 while the copy is to be put back at the end
constexpr int MT_SIDE_RATINGS = 5;
extern uint8_t mtSideRatingSummary[2][MT_SIDE_RATINGS];

void mtEntryBytesReset();  // tests
