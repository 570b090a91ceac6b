// Per-side match configuration: squad size, side levels, how a tie is settled
// and the sides' objective records. Filled before kick-off, read during it.
#pragma once
#include <cstdint>

struct MatchObjective {
    uint8_t kind;  // only kind 2 is active
    uint8_t condA;
    uint16_t aParam1, aParam2;
    uint8_t condB;
    uint16_t bParam1, bParam2;
};

struct MatchSideBlock {
    uint8_t count;  // 0..7
    uint8_t flag;
    MatchObjective records[7];
};

struct MatchTieRules {
    uint8_t twoLeg;
    uint8_t firstLegPlayed;
    uint16_t carried0, carried1;
    uint8_t awayGoals;
    MatchObjective records[2];
};

struct MatchSideConfig {
    uint8_t mode;  // 0 plain, 1 objective records, 2 knockout tie
    uint8_t side0;  // bits 0-2 level, 3-5 second level, 6-7 pairing class
    uint8_t side1;  // bits 0-2, 3-5; 6-7 carried over by the reset
    uint8_t squadSize;
    uint8_t option4, option5;
    union {
        MatchSideBlock sides[2];
        MatchTieRules tie;
    } rules;
    uint8_t sideByteA[2];
    uint8_t sideByteB[2];
};

using MatchCondFn = int (*)(int side, int16_t side0Value, int16_t side1Value);

extern MatchSideConfig mtSideConfig;
extern MatchCondFn mtCondTableA[7];
extern MatchCondFn mtCondTableB[7];

void mtCfgReset();
void mtCfgInitRecords();
void mtCfgInitTwoLeg(int twoLeg, int firstLegPlayed, uint16_t carried1, uint16_t carried0, int awayGoals);

MatchSideConfig* mtCfgGetBlock();
uint8_t mtCfgGetMode();
int mtCfgIsKnockoutMode();
int mtCfgGetSideLevel(int side);
int mtCfgGetSideLevel2(int side);
int mtCfgGetSide0Top2();
void mtSetPairingLevel(int level);  // bits 6-7 of side 0's byte
int mtCfgSide0TopSet();
uint8_t mtCfgGetByte3();
uint8_t mtCfgGetByte4();
uint8_t mtCfgGetByte5();
uint8_t mtCfgGetSideByteA(int side);
int mtCfgGetTwoLegFlag();
int mtCfgGetTieRule();
int mtCfgGetAwayGoalsRule();
uint16_t mtCfgGetSideBonus(int side);
int mtCfgGetSideRecordCount(int side);
int mtCfgGetSideFlag(int side);
MatchObjective* mtCfgGetSideRecord(int side, int index);
int mtCfgGetSideRecKind(int side, int index);
int mtCfgGetSideRecByte1(int side, int index);
int mtCfgGetSideRecByte12(int side, int index);
int mtCfgGetSideRecLimitA(int side, int index, int which);
int mtCfgGetSideRecLimitB(int side, int index, int which);
int mtCfgTestSideCondA(int side, int index, int16_t own, int16_t other);
int mtCfgTestSideCondB(int side, int index, int16_t own, int16_t other);

void mtCfgSetByte3(int n);
void mtCfgSetByte4(uint8_t v);
void mtCfgSetByte5(uint8_t v);
void mtCfgSetSideLevel(int side, int v);
void mtCfgSetSideLevel2(int side, int v);
void mtCfgSetSide0Top2(int v);
void mtCfgSetSideByteA(int side, uint8_t v);
void mtCfgSetSideByteB(int side, uint8_t v);
void mtCfgSetConditionFn(int index, MatchCondFn fn);
void mtCfgSetSideFlag(int side, uint8_t v);
void mtCfgSetSideRecordCount(int side, int n);
void mtCfgSetSideRecKind(int side, int index, int kind);
void mtCfgSetSideRecCondA(int side, int index, int on);
void mtCfgSetSideRecCondB(int side, int index, int on);
void mtCfgSetSideRecLimitA(int side, int index, uint16_t p1, uint16_t p2);
void mtCfgSetSideRecLimitB(int side, int index, uint16_t p1, uint16_t p2);

// Each side's five signed strength bytes, filled with the line-ups before
// kick-off; 0 until then and after a reset. Sides past 1 and bytes past 4 read 0.
int mtCfgGetStrengthByte(int side, int index);
void mtCfgSetStrengthBytes(int side, const int8_t bytes[5]);

// Side tactic records (16 bytes each) and the neutral option array.
uint8_t* mtGetSideTacticRecord(int side);
void mtSetSideTacticRecord(int side, const uint8_t* source);
void mtFillNeutralOptions(uint8_t* array);

// The overlay's pair record, built on demand; null for none.
struct MatchPairRecord {
    uint8_t sign, first, second, third;
};
static_assert(sizeof(MatchPairRecord) == 4);
const MatchPairRecord* mtBuildPairRecord(uint16_t entry);
