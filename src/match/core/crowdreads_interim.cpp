// Least bodies until the match core keeps these bytes: no rule of it says
// which of its play-case bytes are the entry kind, bytes 37 and 89, the
// case's value, distance, flag and end bytes and its entries' values and
// sub-kinds, nor
// where the attack-end flag, the persons' flag byte, the scene squad bits and a shoot-out kick's
// outcome live, nor which test tells a replay of the winning goal. Nothing in the match writes them, so they read 0 (the kick
// pending) unless a test sets them.
#include "match/core/crowdreads.h"

MtCrowdReadsInterim mtCrowdReadsInterim = kMtCrowdReadsFresh;

uint8_t mtPlayCaseEntryKind() { return mtCrowdReadsInterim.entryKind; }
uint8_t mtPlayCaseByte37() { return mtCrowdReadsInterim.byte37; }
uint8_t mtPlayCaseByte89() { return mtCrowdReadsInterim.byte89; }
uint8_t mtAttackEndFlag() { return mtCrowdReadsInterim.attackEnd; }
uint8_t mtPersonFlagByte(int) { return mtCrowdReadsInterim.personFlag; }
uint8_t mtSceneSquadBits(int, int) { return mtCrowdReadsInterim.sceneBits; }
uint8_t mtShootoutKickOutcome() { return mtCrowdReadsInterim.kickOutcome; }
uint8_t mtWinningGoalReplay() { return mtCrowdReadsInterim.winningGoalReplay; }
uint32_t mtPlayCaseValue() { return mtCrowdReadsInterim.caseValue; }
uint32_t mtPlayCaseDistance() { return mtCrowdReadsInterim.caseDistance; }
uint8_t mtPlayCaseFlag() { return mtCrowdReadsInterim.caseFlag; }
uint8_t mtPlayCaseEntryValue(int entry) {
    return entry >= 0 && entry < MT_CASE_ENTRIES ? mtCrowdReadsInterim.entryValue[entry] : 0;
}
uint8_t mtPlayCaseEntrySubKind(int entry) {
    return entry >= 0 && entry < MT_CASE_ENTRIES ? mtCrowdReadsInterim.entrySubKind[entry] : 0;
}
uint8_t mtPlayCaseEndByte(int side) { return mtCrowdReadsInterim.endByte[side & 1]; }
