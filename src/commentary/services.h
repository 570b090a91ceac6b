// Services every part of the match commentary uses: the variant bitset of
// a phrase-group request, the commentary's own random numbers (MT19937),
// its 25 state bytes, and the pitch-geometry tests of the situations.
#pragma once
#include <cstdint>

struct CmtVariantSet {
    uint32_t wordCount;
    uint32_t* words;
    uint8_t subjectSide;   // 0xFF when not set
    int8_t favouredSide;   // -1 neither
};
constexpr uint32_t CMT_VAR_ALWAYS = 16383;  // a phrase node without a condition
constexpr uint32_t CMT_VAR_NEVER_WRITTEN = 16110;

int cmtVarInit(CmtVariantSet* set, uint32_t bits, uint32_t* words);
int cmtVarPut(CmtVariantSet* set, uint32_t bit, int value);
int cmtVarGet(const CmtVariantSet* set, uint32_t bit);
int cmtVarSetSide(CmtVariantSet* set, int side, int favourMode);

enum : int { CMT_RAND_WORDS = 624, CMT_STATE_BYTES = 25 };
struct CmtRandState {
    uint32_t words[CMT_RAND_WORDS];
    uint32_t left;
    uint32_t next;  // index of the next word
};
extern CmtRandState cmtRandState;
void cmtRandSeed(uint32_t seed);
int cmtRandRefill();
uint32_t cmtRand(uint32_t n);
int cmtRandPercent(uint32_t p);

extern uint8_t cmtStateBytes[CMT_STATE_BYTES];
int cmtStateClear();
uint8_t cmtStateSet(int index, uint8_t value);
uint8_t cmtStateGet(int index);

// Pitch geometry, in 1/256 metre with x oriented at the goal attacked.
constexpr float CMT_PITCH_X = 13465.0f, CMT_PITCH_Z = 8729.0f;
constexpr float CMT_AREA_X = 9241.0f, CMT_AREA_Z = 5160.0f, CMT_LANE_Z = 3752.0f;
constexpr float CMT_BAND_MID = 3840.0f, CMT_BAND_ATTACK = 6681.0f, CMT_BAND_FINAL = 7680.0f;
int cmtPosInPitch(float x, float z);
int cmtPosInAttackZone(float x, float z);
int cmtPosOnWing(float x, float z);
int cmtPosInMiddleBand(float x, float z);
int cmtPosInAttackMid(float x, float z);
int cmtPosOutsideEnds(float x, float z);
int cmtPosInFinalZone(float x, float z);
int cmtPosInOwnHalf(float x, float z);
int cmtPosInPenaltyArea(float x, float z);
int cmtPosInOwnPenaltyArea(float x, float z);
int cmtPosDeepNotInArea(float x, float z);
int cmtPosCompareX(float x, int op, float a, float z);
int cmtPosLateralBand(int* band, float x, float z);
int cmtSameSide(int a, int b);
// 1 when one of the first n of his near list stands closer than the squared
// threshold to his own opposing active person; n below 1 gives 0.
int cmtAnyNearBelow(int person, int n, uint32_t threshold);
// The angle from a point to the post on its side of the goal at end +1 or
// -1; 0 for a point in front of the goal.
uint16_t cmtAngleToNearPost(float x, float z, int end);
int cmtBallHeadingIntoGoal();     // the predicted path passes under the bar between the posts
int cmtPersonTopRated(int person);  // his bits 21..27 rating rescales above 90
int cmtCfgSideByte(int side);       // the low byte of the side's configuration value

// The side a comment is about by role (0 the winner, 1 the loser, 2 a coin
// toss) unless the commentary favours a side. Answers 1.
int cmtPickSide(int* side, int role);
