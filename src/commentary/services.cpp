// The commentary's shared services. The random generator is the standard
// 32-bit Mersenne Twister; a draw of 0 items still counts down its words.
#include "commentary/services.h"

#include <cmath>
#include <cstring>

#include "commentary/matchview.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"

// These helpers hold little state: the random generator and the state bytes are global, while a
// variant set works on words its caller owns. A phrase request starts with cmtVarInit, gets its
// conditions through cmtVarPut and is read back with cmtVarGet. A random draw first counts down,
// refilling the 624 words when the count runs out, and then tempers the next word. The position
// tests are pure functions of x and z, and the lookups below them combine match state into small
// answers.
CmtRandState cmtRandState;
uint8_t cmtStateBytes[CMT_STATE_BYTES];

int cmtVarInit(CmtVariantSet* set, uint32_t bits, uint32_t* words) {
    // Rounds up to whole words: 32 bits need 1 word, 33 and 39 need 2. Zero is handled apart
    // because bits - 1 would wrap. The caller's array must have that many words and outlive the
    // set.
    set->wordCount = bits == 0 ? 1 : (bits - 1) / 32 + 1;
    set->words = words;
    set->subjectSide = 0xFF;
    set->favouredSide = -1;
    std::memset(words, 0, sizeof(uint32_t) * set->wordCount);
    return 1;
}

int cmtVarPut(CmtVariantSet* set, uint32_t bit, int value) {
    if (bit == CMT_VAR_ALWAYS || bit == CMT_VAR_NEVER_WRITTEN) return 0;
    // Bits past the declared words are refused rather than written past them.
    if ((bit >> 5) >= set->wordCount) return 0;
    uint32_t& w = set->words[bit >> 5];
    if (value) w |= 1u << (bit & 31);
    else w &= ~(1u << (bit & 31));
    // Answers the value written, so a refused bit and a cleared bit both give 0.
    return value ? 1 : 0;
}

int cmtVarGet(const CmtVariantSet* set, uint32_t bit) {
    // Tested before the range check, as this number lies far beyond any small set's words and
    // would otherwise read as 0.
    if (bit == CMT_VAR_ALWAYS) return 1;
    if ((bit >> 5) >= set->wordCount) return 0;
    return int(set->words[bit >> 5] >> (bit & 31) & 1);
}

int cmtVarSetSide(CmtVariantSet* set, int side, int favourMode) {
    set->subjectSide = uint8_t(side);
    // Modes 0 and 3 favour neither side, 1 favours side 0 and 2 side 1; any other mode leaves the
    // earlier favour in place.
    if (favourMode == 0 || favourMode == 3) set->favouredSide = -1;
    else if (favourMode == 1) set->favouredSide = 0;
    else if (favourMode == 2) set->favouredSide = 1;
    return side;
}

void cmtRandSeed(uint32_t seed) {
    uint32_t* s = cmtRandState.words;
    s[0] = seed;
    for (uint32_t i = 1; i < CMT_RAND_WORDS; i++) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    // With one draw left, the first countdown reaches 0 and refills, so the raw seeded words are
    // never handed out.
    cmtRandState.left = 1;
    cmtRandState.next = 0;
}

int cmtRandRefill() {
    constexpr uint32_t kUpper = 0x80000000u, kLower = 0x7FFFFFFFu, kMatrix = 0x9908B0DFu;
    constexpr int kOffset = 397;
    uint32_t* s = cmtRandState.words;
    cmtRandState.left = CMT_RAND_WORDS;
    cmtRandState.next = 0;
    for (int i = 0; i < CMT_RAND_WORDS; i++) {
        const uint32_t y = (s[i] & kUpper) | (s[(i + 1) % CMT_RAND_WORDS] & kLower);
        // Works in place, so the order matters: from i = 227 on, the offset index wraps to 0 and
        // reads words already renewed in this pass.
        s[i] = s[(i + kOffset) % CMT_RAND_WORDS] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
    }
    return 1;
}

namespace {
// Counts down and refills, as every draw does; then the next tempered word.
void countDown() {
    // Has to run before takeWord: the refill sets next back to 0, where the following word is then
    // taken.
    if (--cmtRandState.left == 0) cmtRandRefill();
}
uint32_t takeWord() {
    uint32_t y = cmtRandState.words[cmtRandState.next++ % CMT_RAND_WORDS];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}
}  // namespace

uint32_t cmtRand(uint32_t n) {
    countDown();
    // Avoids a division by zero; the countdown has moved by now, but no word is taken.
    if (n == 0) return 0;
    return takeWord() % n;
}

int cmtRandPercent(uint32_t p) {
    countDown();
    // A p of 30 passes for remainders 0 to 29, so 0 never passes and 100 or more always does. One
    // word is used either way.
    return takeWord() % 100 < p ? 1 : 0;
}

int cmtStateClear() {
    std::memset(cmtStateBytes, 0, sizeof cmtStateBytes);
    return 1;
}
// Answers the value even when the index is out of range and nothing is stored.
uint8_t cmtStateSet(int index, uint8_t value) {
    if (index >= 0 && index < CMT_STATE_BYTES) cmtStateBytes[index] = value;
    return value;
}
uint8_t cmtStateGet(int index) { return index >= 0 && index < CMT_STATE_BYTES ? cmtStateBytes[index] : 0; }

// The outer lines count as inside. Most tests below build on this one and so fail for a point off
// the pitch.
int cmtPosInPitch(float x, float z) { return std::fabs(x) <= CMT_PITCH_X && std::fabs(z) <= CMT_PITCH_Z ? 1 : 0; }
int cmtPosInAttackZone(float x, float z) { return cmtPosInPitch(x, z) && x > CMT_BAND_ATTACK ? 1 : 0; }
int cmtPosOnWing(float x, float z) { return cmtPosInPitch(x, z) && std::fabs(z) >= CMT_AREA_Z ? 1 : 0; }
int cmtPosInMiddleBand(float x, float z) { return cmtPosInPitch(x, z) && std::fabs(x) < CMT_BAND_MID ? 1 : 0; }
int cmtPosInAttackMid(float x, float z) {
    return cmtPosInPitch(x, z) && x > CMT_BAND_MID && x < CMT_BAND_FINAL ? 1 : 0;
}
int cmtPosOutsideEnds(float x, float z) { return cmtPosInPitch(x, z) && std::fabs(x) < CMT_BAND_FINAL ? 1 : 0; }
int cmtPosInFinalZone(float x, float z) { return cmtPosInPitch(x, z) && x > CMT_BAND_FINAL ? 1 : 0; }
int cmtPosInOwnHalf(float x, float z) { return cmtPosInPitch(x, z) && x < 0 ? 1 : 0; }
// Has no pitch test, so a point beyond the goal line, such as x = 14000 and z = 0, still counts as
// in the area.
int cmtPosInPenaltyArea(float x, float z) { return x > CMT_AREA_X && std::fabs(z) < CMT_AREA_Z ? 1 : 0; }
int cmtPosInOwnPenaltyArea(float x, float z) { return x < -CMT_AREA_X && std::fabs(z) < CMT_AREA_Z ? 1 : 0; }
int cmtPosDeepNotInArea(float x, float z) {
    return cmtPosInPitch(x, z) && x < CMT_BAND_MID && !cmtPosInOwnPenaltyArea(x, z) ? 1 : 0;
}

int cmtPosCompareX(float x, int op, float a, float z) {
    if (!cmtPosInPitch(x, z)) return 0;
    switch (op) {
        case 1: return x == a;
        case 2: return x != a;
        case 3: return x < a;
        case 4: return x > a;
        case 5: return x <= a;
        case 6: return x >= a;
        default: return 0;
    }
}

int cmtPosLateralBand(int* band, float x, float z) {
    if (!cmtPosInPitch(x, z)) {
        *band = 0;
        return 0;
    }
    // The order settles the edges: z = 5160 gives 3, while z = -5160 falls through to 10. Between
    // the lane and the area's edge, z = 4000 gives 9.
    if (z < -CMT_AREA_Z) *band = 4;
    else if (z >= CMT_AREA_Z) *band = 3;
    else if (std::fabs(z) < CMT_LANE_Z) *band = 7;
    else *band = z > 0 ? 9 : 10;
    return 1;
}

// Person bytes as every lookup reads them: 255 is person 1, others modulo 23.
int cmtAnyNearBelow(int person, int n, uint32_t threshold) {
    for (int i = 0; i < n; i++)
        if (cmtMvDistToOppActive(cmtMvNearList(person, i)) < threshold) return 1;
    return 0;
}
// Persons 1 to 11 divide to 0 and 12 to 22 to 1.
int cmtSameSide(int a, int b) { return (cmtMvPerson(a) - 1) / 11 == (cmtMvPerson(b) - 1) / 11 ? 1 : 0; }

int cmtPickSide(int* side, int role) {
    // A favoured side wins over the role, so mode 1 gives side 0 even when the loser is asked for.
    // A winner of 2 means level, and only that or the coin-toss role uses up a random draw.
    const int favour = cmtMvFavourMode();
    if (favour == 1 || favour == 2) {
        *side = favour - 1;
        return 1;
    }
    const int winner = cmtMvWinnerSide();
    if (role == 0 && winner != 2) *side = winner;
    else if (role == 1 && winner != 2) *side = 1 - winner;
    else *side = cmtRand(2) == 0 ? 1 : 0;  // level, or the coin toss
    return 1;
}

namespace {
constexpr float kGoalHalfWidth = 963.0f, kPostZ = 951.0f, kPostX = 13440.0f, kGoalLineX = 13465.0f;
constexpr float kCrossbarHeight = -648.0f;  // heights grow downwards
constexpr int kPathStride = 6;
}  // namespace

uint16_t cmtAngleToNearPost(float x, float z, int end) {
    // Within 963 of the centre line there is no nearer post to aim at; beyond it the sign of z
    // picks the post.
    if (std::fabs(z) < kGoalHalfWidth) return 0;
    return uint16_t(mtAngleTo(x, z, float(end) * kPostX, z > 0.0f ? kPostZ : -kPostZ));
}

int cmtBallHeadingIntoGoal() {
    const int steps = taiFramesToSteps(BALL_PREDICT_STEPS);
    for (int i = 0; i < steps && i < BALL_PREDICT_STEPS; i += kPathStride)
        if (std::fabs(mtBall->predX[i]) > kGoalLineX && std::fabs(mtBall->predZ[i]) < kGoalHalfWidth &&
            mtBall->predY[i] > kCrossbarHeight)
            return 1;
    return 0;
}

int cmtPersonTopRated(int person) {
    constexpr uint32_t kFloor = 50, kTop = 90;
    const PersonRecord& p = *mtPerson(uint32_t(cmtMvPerson(person)));
    const SquadParamRecord* r = mtSquadRecord(p.team & 1, p.squadSlot);
    // The seven rating bits are rescaled with a floor of 50 before the comparison; a person
    // without a squad record answers 0.
    return r && plRescalePercent(r->ability[0] >> 21 & 0x7F, kFloor) > kTop ? 1 : 0;
}

int cmtCfgSideByte(int side) { return mtCfgGetSideFlag(side) & 0xFF; }
