/*
 * Decides whether a defender steps in on a kick or a running ball, and starts the chosen action.
 * actTryBlockKick runs a ladder of exits: outside starters reached through actBlockCalls come
 * first, then a goal-line clearance, pressing and a late slide. What survives is measured against
 * the expected kicker's line and gathered in a Ctx, which slideBlock or sideChallenge turns into a
 * slide, a short challenge or a refusal. A result of 1 ends the decision at once, so the order of
 * the tests is also their priority. Meeting points travel through the shared ball record, contact
 * points through BodyPoint.
 */
#include "match/actions/defend/blockkick.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/strike/deflect.h"
#include "match/actions/defend/chasetackle.h"
#include "match/actions/defend/kickchallenge.h"
#include "match/actions/defend/challengestart.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/keeper/shottests.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/strike/strikestart.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/areas.h"
#include "match/core/framepoint.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"

// Filled by position, so the order must match the struct's fields: actTryStrikeStart lands in
// cpuSlide, actTryDeflectStart in pressBall and taiChooseCarryTouch in strikeAt. The reset below
// repeats the same list, and the two must change together.
ActBlockCalls actBlockCalls = {actBallHighOrFar,   actTryChaseTackle, actTryStrikeStart,  actTryDeflectStart,
                               taiCheckBallContested, gkCanKeeperReachShot, taiChooseCarryTouch, taiGetControlState};
void actBlockCallsReset() {
    actBlockCalls = ActBlockCalls{actBallHighOrFar,   actTryChaseTackle, actTryStrikeStart,  actTryDeflectStart,
                                  taiCheckBallContested, gkCanKeeperReachShot, taiChooseCarryTouch, taiGetControlState};
}

using namespace rcv;

namespace {

// The line's distance from the centre in x. Side 0 defends the negative end and side 1 the
// positive one, which is why the tests below multiply x by sign().
constexpr float GOAL_LINE = 13465.0f;
constexpr float GOAL_MOUTH = 939.0f;
constexpr float BALL_TOO_HIGH = -624.0f;  // 623 units up: above every block
constexpr int TACKLE_ON_LINE = 2;          // tackle kinds of the tackle starter
constexpr int TACKLE_ACROSS = 4;

struct Pt {
    float x, z;
};

Pt pred(int k) { return {predX(k), predZ(k)}; }
// The z part takes the negative sine, so z falls as an angle grows from zero. The mask lets
// callers pass sums that have run past a full turn.
Pt along(Pt a, uint32_t dir, int32_t len) {
    return {a.x + float(mtCosMul(dir & 0xFFFFu, len)), a.z + float(mtNegSinMul(dir & 0xFFFFu, len))};
}
// A squared distance: limits compared with it must be squared too, as in 512 * 512.
int64_t d2(const PersonRecord* p, Pt a) { return mtDistSqInt(p->pos[0], p->pos[2], a.x, a.z); }
uint32_t dirToPt(const PersonRecord* p, Pt a) { return mtAngleTo(p->pos[0], p->pos[2], a.x, a.z); }
// Multiplying an x by this puts the person's own goal at the negative end for both sides. A
// product of -13401 or less then means within 64 units of his own goal line, or past it.
int32_t sign(const PersonRecord* p) { return p->side ? -1 : 1; }
int preferredFoot(const PersonRecord* p) { return int(param(p, ABIL_A0_FLAG)); }
int32_t tackleSkill(const PersonRecord* p) { return int32_t(plRescalePercent(param(p, ABIL_PLACEMENT), 20)); }
int firstActive(int group) { return mtPerson(taiSideActivePair[group & 1][0])->index; }
int secondActive(int group) { return mtPerson(taiSideActivePair[group & 1][1])->index; }
// Without a motion nothing is started, yet the callers still go on to set speed, angles and action
// state.
void startMotion(PersonRecord* p, uint32_t m, float frame, uint8_t mirror) {
    if (!p->motion) return;
    sysMotionStartAtFrame(p->motion, int(m), frame);
    p->motion->mirror = mirror;
}

// actStartKickChallenge takes angles but no point, so each caller here leaves the meeting point in
// the ball record just before that call.
void storeMeet(Pt a) {
    mtBall->meetX = a.x;
    mtBall->meetZ = a.z;
}

// The kick's direction by the kicker's state.
uint32_t kickLine(const PersonRecord* k) {
    // stateWordB changes its meaning with the state: for a shot it is the z aimed at on the goal
    // line, for a clearance it is an angle. Reading it under the wrong state would give a
    // meaningless line.
    switch (k->actionState) {
        case ACT_4_SHOT:
            // Once the shot has left this kicker's foot the ball's own direction replaces the
            // planned one.
            if (mtBall->touchKind == 4 && mtLastToucher() == k->index) return mtBall->dir;
            if (k->actionStep >= 2)
                return mtAngleTo(k->pos[0], k->pos[2], GOAL_LINE * float(sign(k)), float(k->stateWordB));
            break;
        case ACT_5_KICK: case ACT_6_KICK_OTHER_KIND: case ACT_8_PASS: return k->kickDirWord & 0xFFFFu;
        case ACT_10_CLEAR: case ACT_65_CLEAR_OTHER_KIND: return uint32_t(k->stateWordB) & 0xFFFFu;
        default: break;
    }
    // Also reached by a shot before step 2, when its target is not used yet.
    return plGetOppGoalDir(k->index);
}

// The kicker states a block is worth trying against.
bool kickerBlockable(const PersonRecord* k) {
    if (in(k->actionState, {ACT_4_SHOT, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_10_CLEAR, ACT_30_HEIGHT_STRIKE, ACT_32_OVERHEAD, ACT_33_VOLLEY, ACT_41_DIVING_STRIKE, ACT_66_STOOP, ACT_68_STRIKE_DEFLECT})) return true;
    // Dribble moves return here whatever the ball's speed; the speed rule below is for the
    // remaining states. There a ball at 20000 counts while the touch timer is within st(48), and
    // one at 23000 counts regardless of it.
    if (k->actionState == ACT_64_DRIBBLE_MOVE) return k->actionStep == 2 || k->actionStep == 3;
    return mtBall->speed > 22528 || (mtBall->speed > 16384 && BallTouchTimer <= float(st(48)));
}

// The state-13 entry words every slide of the decision leaves.
void slideEntry(PersonRecord* p, const PersonRecord* k) {
    // Runs before mtSetActionState in both slide paths. The angle word keeps how far the person's
    // direction to the kicker differs from the way the kicker faces.
    p->stateWordB = 1;
    p->stateWordD = 1;
    p->challengeOpp = uint8_t(firstActive(p->side ^ 1));
    p->touchMode = 3;
    p->stateWordG = BallHolder;
    p->actAngleWord = uint16_t(mtAngleDiffAbs(p->angleTo[k->index], k->facing));
    p->kickPower = 0;
}

// The speed that covers v in the given steps, cut toward zero: 100 units times 256 over 17 steps
// gives 1505. A step count of zero or less gives 0 instead of dividing.
int32_t divSteps(double v, int steps) { return steps > 0 ? int32_t(std::trunc(v / double(steps))) : 0; }

// Everything the two slide routines need about one kick. d is the kick's line; a is the aim point,
// with aA its direction and qA its squared distance. g5 compares d with the direction to the ball
// st(5) steps on, and gK compares it with the direction to the kicker: both grow large when the
// kick comes straight at the person. slides is cleared for kicks and passes that may be challenged
// but not slid at.
struct Ctx {
    PersonRecord* p;
    const PersonRecord* k;
    const PersonRecord* m;  // the team-mate of the pair
    bool first;             // the person is his side's first active
    bool slides;
    uint32_t d, g5, gK, aA;
    int64_t qA;
    Pt a;
};

// Answers crosses, kicks straight at the person and those he must meet from the side. It tries a
// challenge on the line first, and slides only if the kick passes him at an angle.
int sideChallenge(Ctx& c) {
    PersonRecord* p = c.p;
    const PersonRecord* k = c.k;
    if ((k->actionState == ACT_9_CROSS && mtRandom(4) != 0) || (c.g5 > 104 && c.qA < 512)) {
        // Aims 240 units past the ball's later point, so that he runs through the line instead of
        // stopping on it. A third of the cross draws take the point itself.
        Pt t = along(pred(st(16)), mtBall->dir, 240);
        if (k->actionState == ACT_9_CROSS && mtRandom(3) == 0) t = pred(st(16));
        if (c.qA > 704 * 704 && p->distSqToBall > 512u * 512u && c.g5 <= 80) return 0;
        storeMeet(t);
        actStartKickChallenge(p->index, c.m->index, p->angleToBall, c.d, c.gK, dirToPt(p, t), 0);
        return 1;
    }
    // Both distances must be large to give up: a far aim point is still accepted while the kicker
    // is within 512 units.
    if (c.qA >= 1024 * 1024 && p->distTo[k->index] >= 512u * 512u) return 0;
    if (c.gK >= 112 || mtAngleDiffAbs(c.aA, k->facing) <= 48) {
        storeMeet(c.a);
        actStartKickChallenge(p->index, k->index, p->angleToBall, c.d, c.gK, c.aA, 0);
        return 1;
    }
    Pt t;
    uint32_t aT;
    if (c.g5 < 112) {
        // For these kicker motions a skilled person may aim at the ball itself. Otherwise the aim
        // leads along the kick by seven tenths of his present distance to the ball: 500 units away
        // gives a lead of 350.
        if (in(mtMotionIdOf(k), {98, 99, 101}) && mtChance(int16_t(int(p->aiSkill) - 20)))
            t = pred(st(8));
        else
            t = along(pred(st(8)), c.d, int32_t(std::sqrt(double(p->distSqToBall)) * 7 / 10));
        aT = dirToPt(p, t);
    } else {
        t = pred(st(4));
        // The kick comes nearly head on, so he goes across it at a quarter turn, on the side where
        // the ball already lies. With the kick at 0 and the ball at 0x7000, the difference wraps
        // to 0x9000 and the choice is 0x4000 rather than 0xC000.
        aT = (((c.d - p->angleToBall) & 0xFFFFu) > 0x8000u ? c.d + 16384 : c.d - 16384) & 0xFFFFu;
    }
    if (mtAngleDiffAbs(p->facing, aT) >= 64 || !c.slides) return 0;
    const int foot = preferredFoot(p);
    // Leaves the contact point in BodyPoint, which the next line reads; a call in between that
    // also writes it would spoil the distance. Motion 727 serves as the measure even if 733 is
    // then played.
    mtMotionContactPoint(p, 727, 16, uint16_t(aT), uint8_t(foot));
    const double cd = std::hypot(double(t.x) - BodyPoint[0], double(t.z) - BodyPoint[2]);
    // The second man of the pair must be closer than the first: 512 units against 672.
    if (cd > 672.0 || (!c.first && cd > 512.0)) return 0;
    uint32_t m;
    // Takes the other slide when the mate already plays one of the two, so the pair do not make
    // the same movement.
    if (mtMotionIdOf(c.m) == 727) m = 733;
    else if (mtMotionIdOf(c.m) == 733) m = 727;
    else m = mtRandom(2) == 0 ? 727 : 733;
    startMotion(p, m, 0.0f, uint8_t(foot));
    // A person already running fast and nearly on the aim keeps his running line instead of
    // bending it.
    if (p->runSpeed >= mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, aT) < 33 && mtAngleDiffAbs(p->facing, p->moveDir) < 17) aT = p->moveDir;
    // Facing is turned first because the run direction, the wanted direction and the turn rate all
    // start from its new value. The rate is a sixteenth of the turn still left.
    p->facing = uint16_t(mtAngleStepToward(aT, p->facing, 4096));
    p->moveDir = uint16_t(mtAngleStepToward(aT, p->facing, p->runSpeed < mtTiredSpeed(p, 7424) ? 4096 : 2048));
    p->wantDir = uint16_t(mtAngleStepToward(aT, p->facing, 12288));
    p->turnRate = uint16_t(mtAngleDiff(p->facing, p->wantDir) >> 4);
    p->touchMode = 3;
    const int32_t v = plTurnSpeedLimit(p->index, p->moveDir, p->moveDir, taiMin(p->runSpeed + 1536, p->topSpeed), 48);
    const int32_t want = std::min({divSteps(cd * 256.0, st(17)), v, p->topSpeed});
    // The slide may shed at most 2048 of speed at entry: from 6000, a wanted 1500 becomes 3952,
    // while a wanted 5000 is taken as it is.
    p->runSpeed = std::max(p->runSpeed - 2048, want);
    slideEntry(p, k);
    mtSetActionState(p, ACT_13_STRIKE, m == 727 ? 7 : 12);
    return 1;
}

// Slides into a kick that passes the running person. It first yields to a mate or to his side's
// first person if they are better placed, then prefers a short challenge where the angles suit
// one. A refusal here is final: the caller does not try sideChallenge afterwards.
int slideBlock(Ctx& c) {
    PersonRecord* p = c.p;
    const PersonRecord* k = c.k;
    if (k->actionState == ACT_9_CROSS) return sideChallenge(c);
    if (!c.first) {
        if (c.m->actionState == ACT_13_STRIKE && c.g5 <= 48) return 0;
        if (in(mtMotionIdOf(c.m), {727, 729, 733}) && p->distSqToBall > c.m->distSqToBall) {
            storeMeet(c.a);
            actStartKickChallenge(p->index, c.m->index, p->angleToBall, c.d, c.gK, c.aA, 0);
            return 1;
        }
    }
    const PersonRecord* g = mtPerson(uint32_t(plSideFirstPerson(p->index)));
    const Pt p16 = pred(st(16));
    // Leaves the ball to the side's first person when he is within 384 units of its later point,
    // unless that point is within 64 units of the own goal line or beyond.
    if (d2(g, p16) < 384 * 384 && p16.x * float(sign(g)) > -13401.0f) return 0;
    if (!c.slides) return 0;
    Pt t = c.a;
    uint32_t aT = c.aA;
    if (in(mtMotionIdOf(k), {98, 99, 101}) && mtChance(int16_t(int(p->aiSkill) - 20))) {
        t = pred(st(4));
        aT = dirToPt(p, t);
    }
    const int32_t v = plTurnSpeedLimit(p->index, aT, p->moveDir, taiMin(p->runSpeed + 1536, p->topSpeed), 64);
    const int foot = preferredFoot(p);
    mtMotionContactPoint(p, 733, 16, uint16_t(aT), uint8_t(foot));
    const double cd = std::hypot(double(t.x) - BodyPoint[0], double(t.z) - BodyPoint[2]);
    const Pt p4 = pred(st(4));
    if (mtAngleDiffAbs(p->facing, aT) >= 64) return 0;
    // The 16384 is a margin of 128 squared. At 300 units against the kicker's 320 he still goes on
    // (106384 against 102400); against 330 he holds back.
    if (d2(p, p4) + 16384 < d2(k, p4)) return 0;  // he simply gets there first
    if (p->distTo[k->index] >= 512u * 512u && d2(p, p4) >= 512 * 512) {
        if (mtAngleDiffAbs(aT, c.d) <= 16) {
            if (mtRandom(2) == 0) return 0;
            actStartChallenge(p->index, TACKLE_ON_LINE);
            return 1;
        }
    } else if ((cd > 512.0 && mtAngleDiffAbs(aT, mtBall->dir) <= 48) || mtAngleDiffAbs(aT, mtBall->dir) <= 32) {
        // One draw in six becomes a short challenge; the others fall through to the line challenge
        // or the slide below.
        if (mtRandom(6) == 0) {
            actStartChallenge(p->index, TACKLE_ON_LINE);
            return 1;
        }
    } else if (mtAngleDiffAbs(p->angleToBall, p->angleTo[k->index]) <= 32 && mtAngleDiffAbs(p->angleToBall, k->facing) <= 32 &&
               mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 80) {
        StrikePlan.planFaceDir = uint16_t(aT);
        actStartChallenge(p->index, TACKLE_ACROSS);
        return 1;
    }
    if (mtAngleDiffAbs(aT, k->facing) <= 40 || c.gK >= 112) {
        storeMeet(t);
        actStartKickChallenge(p->index, k->index, p->angleToBall, c.d, c.gK, aT, 0);
        return 1;
    }
    // Tells on which side of the aim the opponents' goal lies, and mirrors the motion by it. The
    // mask handles the wrap: goal 0x2000 and aim 0xF000 differ by 0x3000, giving 1.
    const uint8_t byGoal = ((p->oppGoalDir - aT) & 0xFFFFu) <= 0x8000u ? 1 : 0;
    uint32_t m;
    // Avoids the mate's slide as in sideChallenge. With no such slide to avoid, the second man
    // takes 733, while the first draws 727 twice in three and 729 otherwise.
    if (mtMotionIdOf(c.m) == 727) {
        m = 733;
        startMotion(p, m, 0.0f, uint8_t(foot));
    } else if (mtMotionIdOf(c.m) == 733) {
        m = 727;
        startMotion(p, m, 6.0f, byGoal);
    } else if (!c.first) {
        m = 733;
        startMotion(p, m, 0.0f, uint8_t(foot));
    } else if (mtRandom(3) != 0) {
        m = 727;
        startMotion(p, m, 6.0f, byGoal);
    } else {
        m = 729;
        startMotion(p, m, 0.0f, byGoal);
    }
    if (p->motion) sysMotionBlendFromPose(p->motion, 8);
    // Better tacklers may turn further at entry: a skill of 100 allows 3248, a skill of 0 only
    // 2048.
    p->facing = uint16_t(mtAngleStepToward(aT, p->facing, uint32_t(tackleSkill(p) * 12 + 2048)));
    // At speed the run can bend by no more than 4096; a slower person is put straight on the aim.
    if (p->runSpeed > mtTiredSpeed(p, 6400)) {
        p->moveDir = uint16_t(mtAngleStepToward(aT, p->moveDir, 4096));
        p->wantDir = uint16_t(mtAngleStepToward(aT, p->facing, 4096));
    } else {
        p->moveDir = uint16_t(aT);
        p->wantDir = uint16_t(mtAngleStepToward(aT, p->facing, 8192));
    }
    p->turnRate = uint16_t(mtAngleDiff(p->facing, p->wantDir) >> 4);
    const int32_t reachSpeed = divSteps(cd * double(mtFrameRateFactor), st(17));
    p->runSpeed = std::max(p->runSpeed - 1024, std::min(v, reachSpeed));
    slideEntry(p, k);
    // The entry step must match the motion chosen above: 7 for 727, 16 for 729 and 12 for 733.
    mtSetActionState(p, ACT_13_STRIKE, m == 727 ? 7 : m == 729 ? 16 : 12);
    return 1;
}

}  // namespace

// Returns 1 when an action was handed over or started, 0 when the person should carry on. The
// angle matters just for the reach of the goal-line slide.
int actTryBlockKick(int person, uint32_t angle) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (actBlockCalls.ballHighOrFar(p->index)) return 0;
    if (actBlockCalls.chaseTackle(p->index)) return 1;
    if (mtBall->predY[0] <= BALL_TOO_HIGH) return 0;
    const int32_t s = sign(p);
    const bool cpu = p->controlByte != 0;
    const int s16 = st(16);
    // How far the ball will be from the person's own goal line, along x, st(16) steps from now.
    const float d16 = std::fabs(predX(s16) + GOAL_LINE * float(s));

    // Off the own goal line while the ball is nobody's.
    if (BallHolder == 0) {
        bool skip = false;
        if (cpu) {
            if (actBlockCalls.cpuSlide(p->index)) return 1;
        } else if (d16 >= 256.0f) {
            const int cs = actBlockCalls.controlState(p->index);
            skip = cs != 0 && cs != 15;
        }
        const int kk = actKickKind(p->index);
        if (!skip && kk != 10 && kk != 40 && kk != 65 && d16 <= 512.0f && mtBall->predY[pk(16)] > BALL_TOO_HIGH &&
            std::fabs(predZ(s16)) < GOAL_MOUTH && d2(p, pred(s16)) <= 512 * 512) {
            mtSetActionState(p, ACT_10_CLEAR, 16);
            return 1;
        }
    }
    if (cpu && LevelSetting < 2) return 0;

    // Pressing the ball.
    const PersonRecord* k0 = mtPerson(uint32_t(firstActive(p->side ^ 1)));
    if (!cpu) {
        // The height limit grows with the body: a size of 35 gives exactly 64 units.
        const int32_t low = (148 + bodySize(p)) * 64 / 183;
        if (predY(s16) >= float(-low) && p->ownGoalDist2 < 2048u * 2048u &&
            ((d16 < 256.0f && std::fabs(predZ(st(8))) < GOAL_MOUTH) || plDistToOppActive(p->index) < 2048u * 2048u)) {
            if (actBlockCalls.contested(p->index, s16, 512u * 512u) == 0) {
                if (actBlockCalls.pressBall(p->index, 1, 1)) return 1;
                // A failed press ends the decision while somebody holds the ball; a loose ball may
                // still be blocked further down.
                if (BallHolder) return 0;
            }
        }
    } else if (p->ownGoalDist2 < 4608u * 4608u && mtAngleDiffAbs(p->facing, k0->facing) > 72) {
        if (actBlockCalls.pressBall(p->index, 1, 1)) return 1;
        if (BallHolder) return 0;
    }

    // An outfield player far from the ball leaves it to the active pair.
    const int first0 = firstActive(p->side);
    if (p->formationPos && p->ballDist > 2048 && first0 != p->index && secondActive(p->side) != p->index) return 0;
    spPickNearestPairToPerson(p->side, p->index, 0);
    const int first = firstActive(p->side);
    const bool amFirst = first == p->index;
    // The partner is the pair's first man unless that is the person himself, so a person outside
    // the pair is measured against the first.
    const PersonRecord* m = mtPerson(uint32_t(amFirst ? secondActive(p->side) : first));
    if (m->actionState == ACT_13_STRIKE && !amFirst && (mtMotionFrameOf(m) < 3.0f || p->distTo[m->index] <= 256u * 256u)) return 0;

    // A slide at a ball about to cross the own goal line.
    const int s17 = st(17);
    const uint32_t a17 = dirToPred(p, s17);
    const int64_t q17 = d2(p, pred(s17));
    if (BallTouchTimer > 16.0f && predY(s17) >= -384.0f && predX(s17) * float(s) <= -13401.0f &&
        std::fabs(predZ(s17)) < 907.0f) {
        if (m->actionState == ACT_13_STRIKE && p->distTo[m->index] <= 1024u * 1024u) return 0;
        // The reach shrinks as the given angle departs from the ball's path: 1152 units with no
        // difference, 800 with a difference of 88. Below, a ball point within 288 units is refused
        // as too near for this slide.
        const int64_t r = (288 - int64_t(mtAngleDiffAbs(angle, mtBall->dir))) * 4;
        const PersonRecord* g = mtPerson(uint32_t(plSideFirstPerson(p->index)));
        if ((g->index == p->index || mtAngleDiffAbs(p->angleTo[g->index], a17) >= 24) && g->actAngleWord != 0 && q17 > 288 * 288 &&
            q17 < r * r && mtAngleDiffAbs(p->facing, a17) <= 80) {
            mtSetActionState(p, ACT_13_STRIKE, 0);
            return 1;
        }
    }

    // The mate and the kicker.
    if (p->distTo[m->index] < p->distTo[k0->index] && mtAngleDiffAbs(a17, p->angleTo[m->index]) <= 32) return 0;
    Ctx c{p, k0, m, amFirst, true, kickLine(k0), 0, 0, 0, 0, {0, 0}};
    int64_t q = q17;
    bool loose = false;
    const int s10 = st(10);
    // A fast ball nobody holds is judged by its own path: the last toucher becomes the kicker and
    // the distance is taken at st(10) instead of st(17).
    if (mtBall->speed > 12288 && actBlockCalls.keeperReach(k0->index, 1) == 0 && BallHolder == 0) {
        c.k = mtPerson(mtLastToucher());
        c.d = mtBall->dir;
        q = d2(p, pred(s10));
        loose = true;
        if (predY(s10) < -320.0f || mtAngleDiffAbs(p->angleToBall, mtBall->dir) <= 96) return 0;
    }
    const PersonRecord* k = c.k;

    // Kick filters.
    if (q >= 608 * 608 && BallTouchTimer <= float(st(40)) && BallHolder == 0) return 0;
    // Together with the test against 96 above, this accepts a loose ball that comes at him now but
    // will have gone past him st(10) steps on.
    if (loose && mtAngleDiffAbs(mtBall->dir, dirToPred(p, s10)) >= 64) return 0;
    // From 800 units away he must stand close to the kick's line as seen from the kicker; nearer,
    // the angle is left to later tests.
    if (q >= 800 * 800 && mtAngleDiffAbs(c.d, k->angleTo[p->index]) >= 24) return 0;
    if (in(k->actionState, {ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS})) {
        if (BallHolder || p->runSpeed > mtTiredSpeed(p, 4352)) return 0;
        c.slides = false;
    }
    if (!kickerBlockable(k)) return 0;
    c.g5 = mtAngleDiffAbs(dirToPred(p, st(5)), c.d);
    const uint32_t a10 = dirToPred(p, s10);
    if (k->actionState == ACT_9_CROSS && mtAngleDiffAbs(k->angleTo[p->index], mtAngleTo(k->pos[0], k->pos[2], predX(s10), predZ(s10))) >= 48)
        return 0;
    if (BallHolder || (c.slides && k->ballDist < 512)) {
        if (mtAngleDiffAbs(p->angleTo[k->index], a10) >= 56 || actBlockCalls.keeperReach(k->index, 1) == 0) return 0;
    } else if (mtAngleDiffAbs(p->facing, p->angleToBall) >= 64 || BallTouchTimer <= float(st(2)) ||
               BallTouchTimer >= float(st(30)) || mtBall->speed < 12288) {
        return 0;
    }
    if (p->distSqToBall > 1280u * 1280u) return 0;

    // An interception strike on the kick's line.
    if (mtAngleDiffAbs(a10, p->angleTo[k->index]) <= 32) {
        // Picks the foot flag by the side of the kicker on which the ball will be: ball at 0x1200
        // and kicker at 0x0400 give 1.
        const int f = ((a10 - p->angleTo[k->index]) & 0xFFFFu) <= 0x8000u ? 1 : 0;
        if (actBlockCalls.strikeAt(p->index, f, a10, a10, 1)) {
            p->stateWordA = p->facing;
            // Has to be an angle: kickLine reads this word as the direction of a person in the
            // clear state.
            p->stateWordB = p->facing;
            p->passKind = 0;
            p->passFlags = 0;
            p->stateWordC = uint32_t(p->runSpeed);
            p->stateWordD = 0;
            mtSetActionState(p, ACT_10_CLEAR, 7);
            return 1;
        }
    }

    // The aim point just beyond the ball's point 8 frames on.
    c.a = along(pred(st(8)), c.d, 320);
    // These fields start as zero in the Ctx, so they must be filled before either slide routine is
    // called.
    c.aA = dirToPt(p, c.a);
    c.gK = mtAngleDiffAbs(c.d, p->angleTo[k->index]);
    c.qA = d2(p, c.a);
    if (loose) {
        storeMeet(c.a);
        actStartKickChallenge(p->index, k->index, p->angleToBall, c.d, c.gK, c.aA, 1);
        return 1;
    }
    // Sliding through needs some speed and a kick not coming straight at him, with a stricter
    // angle once the ball is within 384 units.
    if (p->runSpeed > 512 && c.g5 < 96 && (p->distSqToBall >= 384u * 384u || c.g5 < 50)) return slideBlock(c);
    return sideChallenge(c);
}
