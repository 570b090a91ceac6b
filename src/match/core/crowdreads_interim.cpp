// Least bodies until the match core keeps these bytes: no rule of it says
// which of its play-case bytes are the entry kind and bytes 37 and 89, nor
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
