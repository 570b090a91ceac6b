/*
 * Decides how a person covers an opponent and where he should stand. st22PickApproach keeps a
 * style number in actByteA and renews it when its timer runs out. st22SetCoverPoint turns a cover
 * distance into a point on the goal side, taking the meet point from the ball record and writing
 * the result over it. st22MeetContest answers 1 to cover the opponent and 0 to go for the ball;
 * the close-down turns those answers into styles 1 and 2, which the next choice here then finds in
 * actByteA.
 */
#include "match/actions/defend/closedowndecide.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/ballmeet.h"
#include "match/actions/defend/chasedecide.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/touch.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/core/sidedefence.h"
#include <cstdint>
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/teamai.h"

namespace {
constexpr uint32_t WHOLE_PITCH = 13465u * 13465u - 1;  // the cone's range: anywhere

int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent(mtAbilityBits(r->ability, f), floor)) : 0;
}

int activeIndex(int side, int which) {
    const uint8_t n = taiSideActivePair[side & 1][which & 1];
    return n == 255 ? 1 : n % 23;
}

// How far the person stands off q's way to goal (1/256 turn).
uint32_t offLine(const PersonRecord* q, int person) { return mtAngleDiffAbs(q->oppGoalDir, q->angleTo[person % 23]); }

// Step 3: the style by the play and the person's role.
int pickStyle(int person, PersonRecord* p, const PersonRecord* o, int oi, uint32_t g) {
    const bool oppFlag = mtPlayCase->sideFlag[(p->side ^ 1) & 1] != 0;
    if (p->actionState == ACT_22_CLOSE_DOWN) {
        // A negative result tells st22PickApproach to store the number without its sign and stop,
        // so the chance to close in and the hold-back test are both skipped.
        if (p->controlByte == 1 && mtLevelTo5() == 0) return -5;  // stops the choice
        int s;
        if (!TeamAiMatchFlag) s = g < 16 ? 8 : g < 32 ? 6 : g < 48 ? 5 : 4;
        else s = 5;
        if (oppFlag) s = g < 48 ? 6 : 5;
        // Later tests overrule earlier ones, so zone 4 and up replaces the style chosen so far.
        // With g at 20, a clear opponents' flag and TeamAiMatchFlag zero, style 6 from above can
        // still become 7 or 8 here.
        if (p->fieldZone > 3) {
            if (p->controlByte == 1 || mtLevelTo5() > 2 || g < 16) {
                s = 7;
                if (mtCountPlayersInCone(oi, o->oppGoalDir, 32, 3072u * 3072u, 1) >= 2) s = 8;
            } else {
                s = g < 32 ? 6 : 5;
            }
        }
        return s;
    }
    if (p->fieldZone == 4) {
        int s = g < 48 ? 6 : 5;
        // m is the other of the side's two active persons. Style 9 needs him already within 48 of
        // the way to goal of an opponent who is out wide.
        const int m = activeIndex(p->side, 0) == person ? activeIndex(p->side, 1) : activeIndex(p->side, 0);
        if (std::abs(int32_t(o->pos[2])) > 5160 && !oppFlag && offLine(o, m) < 48) s = 9;
        return s;
    }
    if (p->fieldZone == 5) return g < 48 ? 7 : 6;
    return 5;
}

}  // namespace

void st22PickApproach(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t on = taiSideActivePair[(p->side ^ 1) & 1][0];
    if (on < 1 || on > 22) return;
    const int oi = on;
    const PersonRecord* o = mtPerson(uint32_t(oi));
    const BallRecord& b = *mtBall;
    // 1. The approach timer (stateWordB).
    if (p->stateWordB) --p->stateWordB;
    // Entry clears the timer so that a style is chosen at once, not after a wait left over from
    // earlier.
    if (p->actionStep == 0) {
        p->stateWordB = 0;
        p->actByteA = 0;
    }
    if (p->actByteA == 0 || p->actByteA > 9) p->actByteA = p->actionState == ACT_22_CLOSE_DOWN ? 4 : 5;
    if (p->stateWordB) return;
    // 2. A computer-selected person counts as the top level.
    const int lv = p->controlByte == 1 ? 5 : mtLevelTo5();
    p->stateWordB = lv < 3 ? 48 : 32;
    const uint32_t g = offLine(o, person);
    // 3.
    if (p->controlByte == 1 || mtLevelTo5() > 2 || p->actByteA != 1) {
        const int s = pickStyle(person, p, o, oi, g);
        if (s < 0) {
            p->actByteA = uint8_t(-s);
            return;
        }
        p->actByteA = uint8_t(s);
    } else {
        p->actByteA = 5;
    }
    // 4. The chance to close in.
    const int32_t press = ability(p, ABIL_RUN_TIMING, 40);
    int32_t c = 0;
    // The tactic level scales the ability: a press of 60 gives a chance of 6 at level 2, 20 at
    // level 3 and 60 at level 4. Other levels start from 0.
    switch (SideTacticLevel[p->team & 1]) {
    case 2: c = press / 10; break;
    case 3: c = press / 3; break;
    case 4: c = press; break;
    default: break;
    }
    if (mtLevelTo5() > 2 && mtCountForwardOfPerson(person, 0, 2) > 3 && ability(o, ABIL_C14, 40) < ability(p, ABIL_PLACEMENT, 20))
        c += 10;
    if (!TeamAiMatchFlag && g < 32 && mtLevelTo5() > 1) c += 3 * mtLevelTo5();
    // The draw is made every time the choice runs.
    const bool hit = mtChance(int16_t(c > 32767 ? 32767 : c)) != 0;
    if (p->challengeOpp || hit || (SideDefenceCount[p->team & 1] > 2 && plFocusInOwnHalfStrict(person))) {
        if (mtAngleDiffAbs(p->angleToBall, p->facing) < 32 && g < 32) p->actByteA = 8;
        else if (g < 32) p->actByteA = 7;
        else if (p->actByteA < 6) p->actByteA = 6;
    }
    // 5. Hold back when the cover behind is thin.
    if (p->challengeOpp || p->fieldZone > 3) return;
    // The cone widens as the ball goes wide: at z 0 it is 24, at z 8192 it is 32. Fewer than two
    // counted in it means thin cover.
    bool back = plFocusInOwnHalf(person) && mtPersonOpponentWithin(person, 2048) &&
                mtCountPlayersInCone(person, p->ownGoalDir, uint32_t(std::abs(int32_t(b.pos[2]))) / 1024 + 24,
                                     WHOLE_PITCH, 2) < 2;
    if (!SideDefenceFlag[p->side & 1]) back = false;
    const bool moving = b.speed != 0 && o->runSpeed != 0;
    if (back || p->contestMark || (moving && !mtSideShouldHold(person))) p->actByteA = 5;
}

namespace {

constexpr float GOAL_X = 13465.0f;

}  // namespace

// c is the distance to keep from the ball, meet point or pass target. The ball record must hold
// the right person's meet point before the call. The direction t built in stages 1 to 4 is used
// only when someone holds the ball; the pass and free-ball cases take the straight line to the
// goal.
void st22SetCoverPoint(int person, int32_t c, uint32_t bA) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    const int32_t s = mtSideDir(p);
    const float gx = -GOAL_X * float(s);
    const int oi = activeIndex(p->side ^ 1, 0);
    const PersonRecord* o = mtPerson(uint32_t(oi));
    // 1.
    uint32_t t = (p->refDir + 0x8000u) & 0xFFFFu;
    if (mtAngleDiffAbs(b.dir, t) < 64) t = mtAngleStepToward(b.dir, t, o->runSpeed > mtTiredSpeed(p, 6400) ? 6144 : 4096);
    const int32_t k4 = plSteps(4);
    const uint32_t g = mtAngleTo(b.meetX + float(k4) * o->vel[0], b.meetZ + float(k4) * o->vel[1], gx, 0.0f);
    const uint32_t u = mtAngleDiffAbs(bA, t);
    if (ballZone <= 2 && u > 72) {
        // 2. Wide of the line: go goal-side, bent toward the ball's run.
        if (LastToucherHistory[0] == oi && mtAngleDiffAbs(b.dir, p->refDir) >= 40) {
            t = mtAngleStepToward(g, t, 2048);
            // The bend toward the ball's run is largest in the middle: about 2048 at z 0, about
            // 1024 at z 4365, and shrinking toward the side line.
            t = mtAngleStepToward(b.dir, t, uint32_t(float(8729 - std::abs(int32_t(b.predZ[0]))) * 0.23462023f));
        } else {
            t = g;
        }
    } else {
        // 3.
        uint32_t step = uint32_t(uint64_t(mtAngleDiff(t, g)) * u / (p->aiSkill / 2 + 128));
        // The step grows with u and shrinks with aiSkill: an angle of 8192 with u at 32 gives 2048
        // at skill 0 and 1365 at skill 128. Zone 3 takes a quarter of that.
        if (ballZone == 3) step /= 4;
        t = mtAngleStepToward(t, g, step);
        if (std::abs(int32_t(b.pos[2])) > 5160 && u < 64) t = mtAngleStepToward(g, t, (64 - u) * 256);
    }
    // 4. The ball running back toward the middle.
    if (b.pos[2] * o->vel[1] < 0.0f) t = g;
    // 5. Placement.
    float x, z;
    if (taiTeamLacksBall(person) && actBallPredFramesCapped() > 1 && b.touchKind == 1) {
        const uint32_t a = mtAngleTo(float(PassTarget[0]), float(PassTarget[1]), gx, 0.0f);
        x = float(PassTarget[0]) + float(mtCosMul(a, c));
        z = float(PassTarget[1]) + float(mtNegSinMul(a, c));
    } else if (mtAngleDiffAbs(bA, p->refDir) < 57 && b.speed > 3072 && mtAngleDiffAbs(bA, p->ownGoalDir) > 111 && mtAngleDiffAbs(bA, b.dir) > 119 &&
               c < 1024) {
        // The ball is coming almost straight at him, so he is sent just one step along his own
        // run, and the return skips the limits and style 8 below.
        b.meetX = p->pos[0] + p->vel[0];
        b.meetZ = p->pos[2] + p->vel[1];
        return;
    } else if (BallHolder) {
        x = b.predX[0] + float(mtCosMul(t, c));
        z = b.predZ[0] + float(mtNegSinMul(t, c));
    } else {
        const uint32_t a = mtAngleTo(b.meetX, b.meetZ, gx, 0.0f);
        x = b.meetX + float(mtCosMul(a, c));
        z = b.meetZ + float(mtNegSinMul(a, c));
    }
    // 6. On the pitch, in front of the goal line.
    if (x * float(s) < -13401.0f) x = -13401.0f * float(s);
    if (z > 8665.0f) z = 8665.0f;
    if (z < -8665.0f) z = -8665.0f;
    // 7. Style 8 keeps level with the person across the pitch.
    if (p->actByteA == 8) {
        // Up to 128 apart across the pitch, the weight of the new x falls with the gap: 30 apart
        // gives 90, 128 apart gives 58. Beyond that he takes the halfway x.
        const int32_t dz = std::abs(int32_t(p->pos[2] - z));
        if (dz > 128) x = (x + p->pos[0]) / 2.0f;
        else x = mtLerp100(p->pos[0], x, float(100 - dz / 3));
    }
    b.meetX = x;
    b.meetZ = z;
}

// mx, mz is the person's own meet point, passed in because the ball record is in use for the
// opponent's. The caller may keep a 1 for several frames before asking again.
int st22MeetContest(int person, int oi, uint32_t bA, int32_t mx, int32_t mz) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* o = mtPerson(uint32_t(oi));
    BallRecord& b = *mtBall;
    const int32_t s = mtSideDir(p);
    mx = int16_t(mx);
    mz = int16_t(mz);
    // 1.
    if (mtAngleDiffAbs(p->angleToBall, b.dir) > 111 && p->distSqToBall < o->distSqToBall) return 0;
    // 2.
    taiRestoreReachPrediction(person, oi);
    const int32_t mf = b.meetFrames, f = plOppActiveMeetFrame(person);
    // The opponent must be early by more than plSteps(2): if that is 2, frame 10 against 12 is not
    // enough, but against 13 it is.
    if (f < mf && o->oppGoalDist2 >= 3072u * 3072u && plSteps(2) + f < mf)
        return p->controlByte == 0 ? (p->actionState == ACT_22_CLOSE_DOWN ? 1 : 0) : 1;
    // 3. The computer's contest of the meet point.
    if (p->controlByte == 0) return 0;
    if (o->actionState == ACT_16_KNOCKED_DOWN || o->actionState == ACT_24_MOVING || !taiIsReadyToAct(oi)) return 0;
    if (mtPlayCase->sideFlag[(p->side ^ 1) & 1] && mtAngleDiff(p->angleToBall, p->oppGoalDir) < 16384) return 0;
    const SquadParamRecord* sq = mtPersonSquad(p);
    const bool bonus = sq && (mtAbilityBits(sq->ability, ABIL_H25_FLAG));
    // Ability sets how near his goal the ball may be: 75 gives 7, the bonus makes it 10, and 10 *
    // 320 is 3200. A ball closer than that needs a bearing within t of refDir.
    const int64_t r = int64_t(ability(p, ABIL_PLACEMENT, 20) / 10 + (bonus ? 3 : 0)) * 320;
    // Style 1 gets wider limits here and below, so a person already covering does not drop out on
    // a small change.
    const uint32_t t = p->actByteA == 1 ? 32 : 24;
    const float gx = -GOAL_X * float(s);
    if (!(mtAngleDiffAbs(bA, p->refDir) <= t || r * r <= mtDistSqWhole(b.pos[0], b.pos[2], gx, 0.0f)) || p->distTo[oi] <= 240u * 240u)
        return 0;
    const uint32_t limit = p->actByteA == 1 ? 56 : 48;
    int32_t a = p->actByteA == 1 ? 256 : 32, bb;
    if (b.touchKind == 1) {
        a += 256;
        bb = 0;
    } else {
        bb = LastToucherHistory[0] == person ? 128 : 0;
    }
    if (p->actByteA == 1) {
        // With nobody of his side on the ball's line to goal, or only the group's first person,
        // the extra 1024 strongly favours staying in cover.
        const uint32_t line = mtAngleTo(b.pos[0], b.pos[2], gx, 0.0f);
        const uint8_t n = spPickNearestPairInCone(p->side, b.pos[0], b.pos[2], line, 32, 13465u * 13465u - 1);
        if (n == 255 || n == mtGroupFirstPerson(p->side & 1)) a += 1024;
    }
    if (o->runSpeed < 2048) bb = 256;
    if (ability(p, ABIL_PLACEMENT, 20) < 50) bb += 128;
    // a favours covering and bb favours going for the ball. With distances of 900 and 880, a at 32
    // and bb at 0, 900 is below 912 and he covers; a bb of 128 makes it 1028 and he does not.
    return mtDistWhole(b.pos[0], b.pos[2], b.meetX, b.meetZ) + bb < mtDistWhole(b.pos[0], b.pos[2], float(mx), float(mz)) + a &&
                   mtAngleDiffAbs(bA, p->angleTo[oi]) <= limit
               ? 1
               : 0;
}
