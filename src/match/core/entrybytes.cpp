/*
 * Defines the match-entry globals and a reset that returns them to their zero start; with the hook
 * null again, restart situations go on at once without waiting for it.
 */
#include "match/core/entrybytes.h"

#include <cstring>

MtBreakHookFn BreakHook;
uint32_t BreakHookArgs[3];
uint32_t mtAbsenceWordA, mtAbsenceWordB;
uint8_t mtRestartByteA, mtRestartByteB;
uint8_t mtReplayRecordByte;
uint8_t mtFrameStepCopy;
uint8_t mtFrameStepCopyValid;
uint8_t mtSideRatingSummary[2][MT_SIDE_RATINGS];

void mtEntryBytesReset() {
    BreakHook = nullptr;
    std::memset(BreakHookArgs, 0, sizeof BreakHookArgs);
    mtAbsenceWordA = mtAbsenceWordB = 0;
    mtRestartByteA = mtRestartByteB = 0;
    mtReplayRecordByte = 0;
    mtFrameStepCopy = mtFrameStepCopyValid = 0;
    std::memset(mtSideRatingSummary, 0, sizeof mtSideRatingSummary);
}
