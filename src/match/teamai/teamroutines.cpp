/*
 * Answers small questions about one person or one team from the field zone, the ball and the
 * person records. The mark codes, the support count and the hold-line check return a number
 * without changing that state, while the pad, order-timer and nearest-pair steps write the team
 * words. Ball and men are compared along x through sx, which turns x so that a greater value lies
 * farther from the person's own goal. A marked opponent of 0 means none.
 */
#include "match/teamai/teamroutines.h"
#include "match/core/actionstates.h"
#include "match/core/reads.h"
#include "match/setpiece/strategybits.h"

#include <cstdlib>

#include "match/actions/common/shared.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/object.h"

uint8_t teamMentality[2] = {2, 2};
uint8_t teamMainPad[2] = {255, 255};
uint8_t teamOrderFlags[2];
uint8_t teamOrderTimer[2];
uint8_t teamSupportByte;
uint8_t defendOpts[3];
uint8_t markHalfFlag;
uint8_t passThreat[2];
uint8_t aiSpecialFlag;
uint8_t aiPassState;
uint8_t padLock;
uint8_t markState[23];

namespace {

constexpr uint32_t kMentalityDown = 0x20000000u, kMentalityUp = 0x10000000u;
constexpr uint8_t kTimedOrder = 10;

int style() { return plGetFieldZone(255); }
bool oppPlayCase(const PersonRecord& p) { return mtPlayCase->sideFlag[mtSideOf(p) ^ 1] != 0; }
int oppChaser(const PersonRecord& p) { return taiSideActivePair[mtSideOf(p) ^ 1][0]; }
bool inActivePair(const PersonRecord& p) {
    const uint8_t* pair = taiSideActivePair[mtSideOf(p)];
    return p.index == pair[0] || p.index == pair[1];
}
// An empty threat slot also holds 0, so without the first test a person marking nobody would match
// it.
bool isPassThreat(int m) { return m != 0 && (passThreat[0] == m || passThreat[1] == m); }
bool released(int m) { return markState[mtPersonRef(m).index % 23] == 3; }
float sx(const PersonRecord& p, float x) { return float(mtSideDir(p)) * x; }

uint32_t ballToOwnGoal2(const PersonRecord& p) {
    const int64_t dx = int32_t(mtBall->pos[0] + float(mtSideDir(p)) * 13465.0f), dz = int32_t(mtBall->pos[2]);
    return uint32_t(dx * dx + dz * dz);  // at most 2 x 20000^2: fits 32 bits
}

bool inactive(const PersonRecord& p) { return p.actionState == ACT_255_INACTIVE || !p.motion || !p.motion->active; }

// One pad's mentality buttons on a team; true when either was pressed.
bool mentalityButtons(uint32_t pad, int team) {
    const uint32_t w = MatchInputBlock[pad].pressed;
    bool set = false;
    // A press at either end of 0..4 changes nothing but still counts, so a leading pad at the
    // limit keeps the team's other pads out for this step.
    if (w & kMentalityDown) {
        if (teamMentality[team] > 0) teamMentality[team]--;
        set = true;
    }
    if (w & kMentalityUp) {
        if (teamMentality[team] < 4) teamMentality[team]++;
        set = true;
    }
    return set;
}

}  // namespace

int taiHoldLineCheck(int person) {
    const int cycle = taiFramesToSteps(30);
    // Halving the counter lets the check pass on two counts in a row: with a cycle of 30 on 0 and
    // 1, then on 60 and 61. The first test also keeps the modulo from a zero divisor.
    if (cycle <= 0 || (mtFrameCounter / 2) % uint32_t(cycle) != 0) return 0;
    const PersonRecord& p = mtPersonRef(person);
    const uint32_t d = ballToOwnGoal2(p);
    const PersonRecord& p2 = mtPersonRef(taiSideActivePair[mtSideOf(p)][1]);
    const int t = style();
    if (d < p.ownGoalDist2 && d > p2.ownGoalDist2) {
        if (t == 3 && aiPassState != 0) return 1;
        if (t == 4 || t == 5) return 1;
    }
    if (LevelSetting > 1) return 0;
    // In zone 5 the block above has already answered for a ball beyond the second man, so this
    // adds the ball level with him or nearer the own goal.
    return t == 5 && p.ballDist >= 257 && p.ownGoalDist2 > p2.ownGoalDist2 && p.ownGoalDist2 > d ? 1 : 0;
}

int32_t taiScaleMarkDistance(int cls, int32_t value, int person) {
    const int g = cls / 16;
    if (g <= 1) return markHalfFlag ? value / 2 : value;
    if (g <= 3) return int32_t(int64_t(value) * 6 / 5);
    if (g == 4) return int32_t(int64_t(value) * 7 / 5);
    if (value <= 512) return int32_t(int64_t(value) * 9 / 5);
    // Class 80 and up with a value above 512. A value of 1000 becomes 2024 and returns 3643 if the
    // opponents have no play case and aiPassState is not 5. Otherwise, with the ball 5160 or more
    // off the middle in z, it grows to 4072, 5608 and 7144 and returns 12859.
    int64_t v = int64_t(value) + 1024;
    if (!oppPlayCase(mtPersonRef(person)) && aiPassState != 5) return int32_t(v * 9 / 5);
    v += std::abs(int32_t(mtBall->pos[2])) >= 5160 ? 2048 : 1536;
    if (v > 1024) v += 1536;
    if (v > 1536) v += 1536;
    return int32_t(v * 9 / 5);
}

int taiFewInactiveAfter(int person, int limit, int inclusive) {
    if (mtGameModeWord != 5) return 0;
    const PersonRecord& p = mtPersonRef(person);
    const int last = mtSideOf(p) ? 22 : 11;
    int count = 0;
    for (int i = int(p.index) + (inclusive ? 0 : 1); i <= last; i++)
        if (inactive(mtPersonRef(i))) count++;
    return count <= limit ? 1 : 0;
}

void taiPruneNearestPair(int side) {
    uint8_t* pair = SideNearestPair[side & 1];
    // Gone: the controller is off, or its display object is no longer set up.
    auto gone = [](uint8_t n) {
        if (n < 1 || n > 22) return false;
        const MotionCtrl* m = mtPersonRef(n).motion;
        return !m || !m->active || (m->object && m->object->state != OBJ_SETUP);
    };
    // The second slot goes first because the first may take over its value: {7, 9} with 7 gone
    // becomes {9, 9}, and with both gone {255, 255}.
    if (gone(pair[1])) pair[1] = 255;
    if (gone(pair[0])) pair[0] = pair[1];
}

// Leading pads are read first, and the second loop serves a pad only if its team's leader pressed
// nothing. That loop leaves teamSet alone, so two other pads pressing up together move a team from
// 2 to 4.
void taiPadMentalityStep() {
    if (netIsActive() && !netIsHost()) return;
    if (padLock) return;
    bool teamSet[2] = {false, false};
    for (int t = 0; t < 2; t++)
        if (teamMainPad[t] < 8 && mentalityButtons(teamMainPad[t], t)) teamSet[t] = true;
    for (PadControlRecord& r : PadControlRecords) {
        if (r.padSlot >= 8 || r.team > 1 || teamSet[r.team]) continue;
        mentalityButtons(r.padSlot, r.team);
    }
}

void taiClearTeamOrderBits(int team, int mask) { teamOrderFlags[team & 1] &= uint8_t(~mask); }

// A team's slots share one timer, so code 10 in two slots takes 2 off per step. At zero, or once
// the side is no longer out of possession, only the bits of slots holding code 10 are cleared:
// slot 2 clears mask 4.
void taiTeamOrderTimersStep() {
    for (int t = 0; t < 2; t++) {
        const uint8_t* codes = ActiveStrategyCodes[t];
        for (int k = 0; k < 4; k++)
            if (codes[k] == kTimedOrder && teamOrderTimer[t] > 0) teamOrderTimer[t]--;
        // The timed order lasts while the other team has the ball.
        if (teamOrderTimer[t] > 0 && SideOutOfPossession[t]) continue;
        for (int k = 0; k < 4; k++)
            if (codes[k] == kTimedOrder) taiClearTeamOrderBits(t, 1 << k);
    }
}

// n counts the unavailable among the ten persons after the side's first. Two or more decide at
// once: 3 forwards give 3 / 2 + 1 = 2. A support byte of 5 is asked before the case of one
// missing, so 3 forwards then still give 2.
int taiSupportCount(int index) {
    const PersonRecord& p = mtPersonRef(index);
    const int first = mtSideOf(p) ? 13 : 2;
    int n = 0;
    for (int i = first; i < first + 10; i++)
        if (!mtPersonIsAvailable(&mtPersonRef(i))) n++;
    if (n >= 2) return recCountForwards(index, 0) / 2 + 1;
    if (teamSupportByte >= 5) {
        const int f = recCountForwards(index, 0);
        if (f >= 2) return f - 1;
    }
    if (n == 1) return 1;
    return teamSupportByte >= 4 ? 1 : 0;
}

// Zone and formation position pick the branch, and the marked opponent counts just for positions
// up to 16. In zones 0, 1 and 3 marking the opponents' first active man gives 1 there and marking
// another gives 0; in zone 2 a released or threatening opponent gives 0.
int taiMarkCodeA(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const int t = style(), slot = p.formationPos, m = p.markTarget;
    if (t > 3) return 3;
    if (t <= 1) {
        if (slot > 9) {
            if (slot < 24) return 3;
            const int ax = std::abs(int32_t(p.pos[0]));
            return ax >= 1537 && ax < 2048 ? 0 : 3;
        }
        return m != 0 && m != oppChaser(p) ? 0 : 1;
    }
    if (t == 2) {
        if (slot >= 29) return 0;
        if (slot >= 24) return 1;
        if (slot <= 9) return 1;
        if (slot <= 16) {
            if (m == 0) return 3;
            return released(m) || isPassThreat(m) ? 0 : 1;
        }
        return 3;
    }
    if (slot > 16) return 3;
    if (slot >= 8 && defendOpts[0]) return 3;
    if (m == 0) return 3;
    return m == oppChaser(p) ? 1 : 0;
}

int taiMarkCodeB(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const int t = style(), slot = p.formationPos;
    const float ballX = sx(p, mtBall->pos[0]), ownX = sx(p, p.pos[0]);
    int code = 3;
    // Lowers the code when the ball is fast or a pass is on, and the person stands more than 256
    // farther upfield than the ball.
    if (!(mtBall->speed <= 4096 && aiPassState == 0) && ownX > ballX + 256.0f && t < 6) {
        if (t <= 1) code = slot < 24 ? 0 : slot <= 28 ? 1 : (ballX < 0.0f ? 0 : 1);
        else if (t == 2) code = 1;
        else if (t == 3) code = oppPlayCase(p) ? 1 : 2;
        else code = 2;
    }
    if (LevelSetting <= 1 && p.controlByte && ballX < ownX && code > 0) code--;
    if (plFocusInOwnHalf(person) && slot >= 29 && actRoleClass(person, 1) != 0) code += 16;
    return code;
}

int taiMarkCodeC(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const int t = style(), slot = p.formationPos;
    int m = p.markTarget;
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    // With the marked opponent released, 0 is returned if the ball is farther upfield than he is.
    // Zone 4 measures the opponents' first active man instead. The second man of the side's own
    // active pair skips this.
    if (m != 0 && t != 5 && p.index != taiSideActivePair[mtSideOf(p)][1] && released(m)) {
        int who = m;
        if (t == 4) {
            const PersonRecord& o = mtPersonRef(oppChaser(p));
            if (mtAngleDiff(o.facing, mtBall->prevDir) > 6144 && std::abs(int32_t(bx)) < 9241) return 0;
            who = o.index;
        }
        if (sx(p, bx) > sx(p, mtPersonRef(who).pos[0])) return 0;
    }
    bool step4 = false;
    if (t <= 2) {
        if (m != 0 && !oppPlayCase(p) && aiSpecialFlag == 0) {
            if (released(m)) return 1;
            if (isPassThreat(m)) return 2;
        }
    } else if (t == 4) {
        bool toA = m == 0;
        if (m != 0) {
            const uint32_t d = ballToOwnGoal2(p);
            // For a ball at 1000 with z 3200 and a person at z 1600 the limit is 1000 + 200 + 512
            // - 100 = 1612.
            const float limit = sx(p, bx) + float(std::abs(int32_t(bz)) / 16) + 512.0f -
                                float(std::abs(int32_t(p.pos[2] - bz)) / 16);
            if (!released(m) && (d >= p.ownGoalDist2 || p.distSqToBall <= d) && sx(p, p.pos[0]) <= limit) {
                toA = true;
            } else {
                if (!oppPlayCase(p)) return 1;
                return mtAngleDiff(mtBall->dir, mtBall->prevDir) >= 8192 ? 1 : 0;
            }
        }
        if (toA && slot < 8 && std::abs(int32_t(bz)) < 5160) return 1;
        // Skips the released, threat and defence-option tests below, leaving the choice to the
        // active pair and the position.
        step4 = true;
    } else if (t == 5) {
        const int k = taiFramesToSteps(8);
        const int idx = k < 0 ? 0 : k >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : k;
        if (std::abs(mtBall->predX[idx]) > 8217.0f) return 3;
        step4 = true;
    }
    if (!step4) {
        if (p.markMode == 3 || (defendOpts[0] == 0 && defendOpts[2] == 0)) {
            if (m != 0) {
                if (released(m)) return 1;
                if (isPassThreat(m)) return 2;
            }
            if (defendOpts[1] || markHalfFlag) return 3;
            if (inActivePair(p)) return 4;
        }
    }
    if (inActivePair(p)) return 3;
    return slot >= 24 ? 2 : 3;
}
