// The nearest-pair searches: which two persons of a side are best placed
// for a point. Each leaves its answer in SideNearestPair for the caller and
// the later routines of the same step.
#include "match/setpiece/nearest.h"
#include "match/core/actionstates.h"

#include <cstdlib>
#include <utility>

#include "match/actions/basic/geometry.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/control/padcontrol.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/teamai/excludedperson.h"
#include "match/teamai/formplace.h"  // taiPlacePerson
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include <cstdint>
#include "match/teamai/controllers.h"  // taiControllerKind
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "match/core/reads.h"

// Picks two persons of one side by walking its index range, dropping those the filters reject and
// keeping the lowest scores, which are squared distances or meeting frames. Two searches instead
// take the first acceptable entries of an already sorted list. The result goes through store into
// the side's row of SideNearestPair, where game mode 5 may prune it. That row is shared, so a
// caller has to read it before another search runs for the same side; spReadBallPair saves and
// restores it around a reader. The ranking of heading targets stands apart: it sorts by points
// into the caller's buffer and leaves the row alone.
uint8_t SideNearestPair[2][2] = {{255, 255}, {255, 255}};

namespace {

constexpr int64_t kFar = 2147483647;  // the largest i32: no candidate yet

bool usable(int i) { return mtPersonIsAvailable(&mtPersonRef(i)) != 0; }


// Best and second best; a later candidate wins a tie unless told otherwise.
struct Pair {
    // Has no default, so a search must fill both entries before the first offer, which copies
    // who[0] into who[1]. With a single candidate the second entry keeps that starting value.
    uint8_t who[2];
    // A score above this start value is refused by offer even when no candidate has been taken
    // yet.
    int64_t value[2] = {kFar, kFar};
    // Persons 2, 5 and 9 offered at 500, 300 and 300 end as 9 then 5: the tie at 300 pushes 5 down
    // to second and drops 2.
    void offer(int person, int64_t v) {
        if (v <= value[0]) {
            who[1] = who[0];
            value[1] = value[0];
            who[0] = uint8_t(person);
            value[0] = v;
        } else if (v <= value[1]) {
            who[1] = uint8_t(person);
            value[1] = v;
        }
    }
};

// Side 0 starts at 2, or 1 with the keeper; side 1 at 13 or 12. The matching last index is side *
// 11 + 11.
int rangeFirst(int side, int keeper) { return (side & 1) * 11 + (keeper ? 1 : 2); }

// In game mode 5 persons kept off the pitch (state 255) are no candidates.
bool parkedTest(int first, int keeper) { return taiFewInactiveAfter(first, 9 + (keeper ? 1 : 0), keeper ? 1 : 0) != 0; }
// With test false an inactive person passes this check, so only the caller's other filters can
// drop him.
bool parked(int i, bool test) { return test && mtPersonRef(i).actionState == ACT_255_INACTIVE; }

bool centralDefender(int slot) { return slot == 1 || slot == 3 || slot == 4 || slot == 5 || slot == 7; }

// The row is written before the pruning, which is handed only the side and not the pair.
void store(int side, const Pair& pair, bool prune = true) {
    SideNearestPair[side & 1][0] = pair.who[0];
    SideNearestPair[side & 1][1] = pair.who[1];
    if (prune && mtGameModeWord == 5) taiPruneNearestPair(side & 1);
}

// The axis is 0 for x and 1 for z: velocity has two components, but z sits at index 2 of the
// position.
float ahead(const PersonRecord& p, int frames, int axis) {
    return p.pos[axis == 0 ? 0 : 2] + float(mtSteps(frames)) * p.vel[axis];
}

}  // namespace

void spPickNearestPairCore(int side, float x, float z, int flags, int kind) {
    const int keeper = flags & 1;
    const int first = rangeFirst(side, keeper), last = (side & 1) * 11 + 11;
    Pair pair;
    // If nobody passes the filters, both entries still name the first person of the range, not
    // 255, so an empty search cannot be told from the pair alone.
    pair.who[0] = pair.who[1] = uint8_t(first);
    uint32_t limit = 0;
    const bool limited = (flags & 0x80) != 0;
    if (limited) {
        // A second man at 1800 gives a limit of 2560; one at 4000 gives 4000, and a person at 4100
        // is then dropped.
        limit = mtPersonRef(SideBallOrder[side & 1][1]).ballDist;
        if (limit < 2560) limit = 2560;
    }
    const bool test = parkedTest(first, keeper);
    for (int i = first; i <= last; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!usable(i)) continue;
        const int s = p.actionState;
        if (s == ACT_44_THROW_IN) continue;
        if ((kind == 1 || kind == 2) && (s == ACT_20_STAGGER || s == ACT_70_FOULED_PLAYER || s == ACT_82_INJURY)) continue;
        // A man in the wall counts only once his action has reached step 48.
        if (s == ACT_53_WALL && p.actionStep != 48) continue;
        if (parked(i, test)) continue;
        if (limited && p.ballDist > limit) continue;
        // Uses 16 velocities directly, without the mtSteps conversion that ahead applies.
        int64_t v = mtDistSqInt(p.pos[0] + 16.0f * p.vel[0], p.pos[2] + 16.0f * p.vel[1], x, z);
        if (centralDefender(p.formationPos)) {
            if (kind == 3) continue;
            // Doubling a squared distance makes him count as about 1.4 times farther away: a
            // defender at 900 scores 1800 and loses to another person at 1600.
            if (kind == 2) v *= 2;
        }
        pair.offer(i, v);
    }
    store(side, pair);
}

void spSortSideByDistTo(int side, float x, float z, int withKeeper) {
    spPickNearestPairCore(side, x, z, withKeeper ? 1 : 0, 1);
}

// flags: bit 7 the ball-distance limit, bit 0 the keeper.
void spPickNearestPairInReach(int side, float x, float z, int flags) {
    spPickNearestPairCore(side, x, z, (flags & 1) | 0x80, 1);
}

void spPickNearestPairToPerson(int side, int person, int all) {
    const PersonRecord& me = mtPersonRef(person);
    const uint8_t* list = me.nearest[side & 1];
    Pair pair;
    // Entries that no ready person replaces stay as the list had them. For a list of 5, 8, 3 with
    // only 3 ready, the pair is 3 and 8.
    pair.who[0] = list[0];
    pair.who[1] = list[1];
    const bool test = taiFewInactiveAfter(me.index, 9 + (all ? 1 : 0), all ? 1 : 0) != 0;
    int found = 0;
    for (int k = 0; k < 11 && found < 2; k++) {
        if (list[k] == 255) continue;
        const PersonRecord& p = mtPersonRef(list[k]);
        if (!all && p.formationPos == 0) continue;
        if (!mtMotionCtrlInPlay(p.motion) || !taiIsReadyToAct(p.index) || p.actionState == ACT_44_THROW_IN) continue;
        if (p.actionState == ACT_53_WALL && p.actionStep != 48) continue;
        if (parked(p.index, test)) continue;
        pair.who[found++] = p.index;
    }
    store(side, pair);
}

void spPickNearestPairForSide(int side, int keeper) {
    Pair pair;
    pair.who[0] = pair.who[1] = uint8_t(rangeFirst(side, keeper));
    int found = 0;
    for (int k = 0; k < 11 && found < 2; k++) {
        const uint8_t i = SideBallOrder[side & 1][k];
        // A 255 ends the ball order, whereas the search of a person's own list steps over it.
        // Readiness is not tested here.
        if (i == 255) break;
        if (!keeper && mtPersonRef(i).formationPos == 0) continue;
        pair.who[found++] = i;
    }
    store(side, pair);
}

int spReadBallPair(int side, int (*read)(int side, int arg), int arg) {
    side &= 1;
    // The fresh pick overwrites the side's row, so the old pair is copied out first.
    const uint8_t kept[2] = {SideNearestPair[side][0], SideNearestPair[side][1]};
    spPickNearestPairForSide(side, 0);
    const int answer = read(side, arg);
    // Restoring comes after the read, so anything the reader leaves in this row is lost; its
    // result must come back as the return value.
    SideNearestPair[side][0] = kept[0];
    SideNearestPair[side][1] = kept[1];
    return answer;
}

void spPickNearestPairByTarget(int side, float x, float z, int keeper, int usePosition) {
    const int first = rangeFirst(side, keeper);
    Pair pair;
    pair.who[0] = pair.who[1] = uint8_t(first);
    for (int i = first; i <= (side & 1) * 11 + 11; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p)) continue;
        pair.offer(i, usePosition ? mtDistSqInt(p.pos[0], p.pos[2], x, z) : mtDistSqInt(p.targetX, p.targetZ, x, z));
    }
    store(side, pair);
}

void spPickNearestPairPredicted(int side, float x, float z, int keeper) {
    const int first = rangeFirst(side, keeper);
    Pair pair;
    pair.who[0] = pair.who[1] = uint8_t(first);
    const bool test = parkedTest(first, keeper);
    for (int i = first; i <= (side & 1) * 11 + 11; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!usable(i) || parked(i, test)) continue;
        pair.offer(i, mtDistSqInt(ahead(p, 16, 0), ahead(p, 16, 1), x, z));
    }
    store(side, pair);
}

void spPickFastestPairToBall(int side, int keeper, int runKind) {
    const int first = rangeFirst(side, keeper);
    Pair pair;
    pair.who[0] = pair.who[1] = uint8_t(first);
    const bool test = parkedTest(first, keeper);
    const bool openPlay = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    for (int i = first; i <= (side & 1) * 11 + 11; i++) {
        const PersonRecord& p = mtPersonRef(i);
        // Unlike the core search, this one leaves out men in the wall at any step.
        if (!mtMotionCtrlInPlay(p.motion) || !taiIsReadyToAct(i) || p.actionState == ACT_53_WALL) continue;
        if (parked(i, test)) continue;
        // The speed rises with the angle between the ball's course and the person's angle to the
        // ball. A difference of 64, a quarter turn, adds 1024: 7168 in open play, 5376 otherwise.
        const int32_t speed = (openPlay ? 6144 : 4352) + 16 * int32_t(mtAngleDiffAbs(mtBall->dir, p.angleToBall));
        const int64_t frame = plFindBallMeetPoint(i, i, speed, runKind, 128, mtReachHeight(uint32_t(i), 420));
        // Strictly faster only: the earlier person keeps a tie.
        if (frame < pair.value[0]) {
            pair.who[1] = pair.who[0];
            pair.value[1] = pair.value[0];
            pair.who[0] = uint8_t(i);
            pair.value[0] = frame;
        } else if (frame < pair.value[1]) {
            pair.who[1] = uint8_t(i);
            pair.value[1] = frame;
        }
    }
    // Passing false skips the mode 5 pruning, so the pair stays exactly as ranked here.
    store(side, pair, false);
}

void spPickInterceptPair(int person, int side, float x, float z, int keeper) {
    const int first = rangeFirst(side, keeper);
    Pair pair;
    // Starting at 255 lets the caller see a missing first or second man.
    pair.who[0] = pair.who[1] = 255;
    const bool test = parkedTest(first, keeper);
    const PersonRecord& me = mtPersonRef(person);
    for (int i = first; i <= (side & 1) * 11 + 11; i++) {
        if (i == me.index) continue;
        const PersonRecord& p = mtPersonRef(i);
        if (!mtMotionCtrlInPlay(p.motion) || !taiIsReadyToAct(i) || p.actionState == ACT_53_WALL) continue;
        // An inactive person is judged by the parked test alone; anyone else is dropped only if he
        // is both in corner setup and the excluded person.
        if (p.actionState == ACT_255_INACTIVE ? test : (p.behaviour == BEH_1_CORNER_SETUP && i == AiExcludedPerson)) continue;
        const int64_t a = int64_t(mtAngleDiffAbs(mtAngleTo(p.pos[0], p.pos[2], x, z), mtBall->dir));
        // Running to the point straight against the ball's course (a = 128) costs nothing. At a =
        // 64 the penalty is 64 * 64 * 256 = 1048576, as much as 1024 units of distance, and at a =
        // 0 it is four times that.
        const int64_t v = mtDistSqInt(ahead(p, 16, 0), ahead(p, 16, 1), x, z) + (128 - a) * (128 - a) * 256;
        // Only the best is tracked: the second entry is the previous best.
        if (v <= pair.value[0]) {
            // Scores of 500, 200 and 300 in index order leave the persons with 200 and 500; the
            // 300 is passed over.
            pair.who[1] = pair.who[0];
            pair.who[0] = uint8_t(i);
            pair.value[0] = v;
        }
    }
    store(side, pair);
}

uint8_t spPickNearestPairInCone(int side, float x, float z, uint32_t dir, uint32_t maxAngle, uint32_t range2) {
    const int first = (side & 1) * 11 + 1;
    Pair pair;
    pair.who[0] = pair.who[1] = 255;
    const bool test = taiFewInactiveAfter(first, 10, 1) != 0;
    for (int i = first; i <= first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!usable(i) || parked(i, test) || i == BallHolder) continue;
        const int64_t d2 = mtDistSqInt(p.pos[0], p.pos[2], x, z);
        if (d2 > int64_t(range2)) continue;
        // The angle uses the place 4 frames ahead, while the distance uses the present one.
        const uint32_t a = mtAngleDiffAbs(dir, mtAngleTo(x, z, ahead(p, 4, 0), ahead(p, 4, 1)));
        // Near the point a wider cone counts.
        bool take;
        // The bands end at 256, 512 and 768 units, squared, and ignore maxAngle. At 400 units
        // (160000) an angle of 20 is taken and 30 is refused.
        if (d2 < 65536) take = a < 40;
        else if (d2 < 262144) take = a < 24;
        else if (d2 < 589824) take = a < 12;
        else take = a <= maxAngle;
        if (take) pair.offer(i, d2);
    }
    store(side, pair);
    // Read back from the shared row, so in mode 5 the answer follows whatever the pruning leaves
    // there.
    return SideNearestPair[side & 1][0];
}

void spPickNearestPairToPoint(int person, float x, float z, int keeper, int mode) {
    const PersonRecord& me = mtPersonRef(person);
    const int side = me.side & 1, first = rangeFirst(side, keeper);
    Pair pair;
    pair.who[0] = pair.who[1] = 255;
    const bool test = parkedTest(first, keeper);
    const float bx = mtBall->predX[mtSteps(8)], bz = mtBall->predZ[mtSteps(8)];
    const PersonRecord& oppChaser = mtPersonRef(taiSideActivePair[side ^ 1][0]);
    for (int i = first; i <= side * 11 + 11; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtMotionCtrlInPlay(p.motion) || !taiIsReadyToAct(i) || p.actionState == ACT_53_WALL) continue;
        if (parked(i, test)) continue;
        const bool self = i == me.index;
        // Modes 1 and 4 let the person himself be a candidate; the others leave him out.
        switch (mode) {
        case 0: if (self) continue; break;
        case 1: case 4: break;
        case 2:
            if (self) continue;
            // The second of the active pair qualifies in any action; others must be moving to
            // position or running in, and must not be the first of that pair.
            if (!(i == taiSideActivePair[side][1] ||
                  ((p.actionState == ACT_7_MOVE_TO_POSITION || p.actionState == ACT_21_RUN_IN) && i != taiSideActivePair[side][0])))
                continue;
            break;
        default:  // 3 and 5
            if (self) continue;
            // Beyond 512 units from the ball's predicted place, only persons with a non-zero mark
            // code stay in.
            if (mtDistSqInt(p.pos[0], p.pos[2], bx, bz) >= 262144 && taiMarkCodeA(i) == 0) continue;
            break;
        }
        int64_t v;
        if (mode == 4) {
            v = mtDistSqInt(p.pos[0], p.pos[2], x, z);
        } else if (mode == 5) {
            v = mtDistSqInt(ahead(p, 8, 0), ahead(p, 8, 1), x, z);
            // A person clearly farther from his own goal than the opposing chaser is from it gets
            // a handicap: 500000 against 400000 differs by more than 65536, so 262144 is added.
            // The signed 64-bit casts let the difference go negative.
            if (int64_t(p.ownGoalDist2) - int64_t(oppChaser.oppGoalDist2) > 65536) v += 262144;
        } else {
            v = mtDistSqInt(ahead(p, 16, 0), ahead(p, 16, 1), x, z);
        }
        pair.offer(i, v);
    }
    store(side, pair);
}

void spRankHeadingTargets(uint8_t* out, int sideFlag) {
    const int first = sideFlag ? 13 : 2;
    uint8_t who[10];
    int32_t score[10];
    int n = 0;
    for (int i = first; i < first + 10; i++) {
        if (!usable(i)) continue;
        // Only mode 5 leaves out the kicker.
        if (mtGameModeWord == 5 && i == SetPieceKicker) continue;
        who[n] = uint8_t(i);
        score[n] = 148 + shot::bits(&mtPersonRef(i), 9, 14, 6);  // stature and spring
        n++;
    }
    // Forwards get the big bonus only while the side keeps men up for the ball.
    int upFront = taiSupportCount(first);
    // The walk is in index order, so with upFront at 1 and two persons in slots from 29 up, only
    // the lower index gets the 100.
    for (int k = 0; k < n; k++) {
        const PersonRecord& p = mtPersonRef(who[k]);
        if (actRoleClass(p.index, 1) == 0) score[k] += 20;
        const int slot = p.formationPos;
        if (slot >= 29) {
            if (upFront > 0) {
                score[k] += 100;
                upFront--;
            }
        } else if (slot >= 10) {
            score[k] += 50;
        } else if (slot < 8) {
            // Halving comes after the role bonus, so that is halved too: 148 + 20 becomes 84.
            // Slots 8 and 9 are left unchanged.
            score[k] /= 2;
        }
    }
    // Highest first; swapping only on a strictly higher score keeps ties in order.
    for (int pass = 0; pass + 1 < n; pass++)
        for (int k = 0; k + 1 < n - pass; k++)
            if (score[k + 1] > score[k]) {
                std::swap(score[k], score[k + 1]);
                std::swap(who[k], who[k + 1]);
            }
    for (int k = 0; k < 10; k++) out[k] = k < n ? who[k] : 255;
}
