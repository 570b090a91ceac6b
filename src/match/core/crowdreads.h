// Bytes of the match the crowd reads that the match core does not keep yet:
// the latest play case's entry kind, its bytes 37 and 89, its value,
// distance and flag, its entries' values and sub-kinds and its end bytes by
// side, the attack-end flag, a person's flag byte, the scene squad bits, the
// shoot-out kick's outcome and whether a replay shows the winning goal.
#pragma once
#include <cstdint>

uint8_t mtPlayCaseEntryKind();
uint8_t mtPlayCaseByte37();
uint8_t mtPlayCaseByte89();
uint32_t mtPlayCaseValue();
uint32_t mtPlayCaseDistance();
uint8_t mtPlayCaseFlag();
enum : int { MT_CASE_ENTRIES = 3 };  // the entries the crowd reads, newest first
uint8_t mtPlayCaseEntryValue(int entry);   // 0 past the entries
uint8_t mtPlayCaseEntrySubKind(int entry);
uint8_t mtPlayCaseEndByte(int side);
uint8_t mtAttackEndFlag();
uint8_t mtPersonFlagByte(int person);  // the flag byte of the person's record
// The two bits of the squad word of (side, squad slot) a substitution scene tests.
uint8_t mtSceneSquadBits(int side, int slot);
// The kick being taken in the shoot-out: 255 pending, 0 not scored, 1 scored.
uint8_t mtShootoutKickOutcome();
// 1 while the replay shown is of the goal that won the match.
uint8_t mtWinningGoalReplay();

// What they answer until the match keeps them (tests set it).
struct MtCrowdReadsInterim {
    uint8_t entryKind, byte37, byte89, attackEnd, personFlag, sceneBits, kickOutcome, winningGoalReplay;
    uint32_t caseValue, caseDistance;
    uint8_t caseFlag;
    uint8_t entryValue[MT_CASE_ENTRIES], entrySubKind[MT_CASE_ENTRIES];
    uint8_t endByte[2];
};
extern MtCrowdReadsInterim mtCrowdReadsInterim;
constexpr MtCrowdReadsInterim kMtCrowdReadsFresh = {0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, {}, {}, {}};
