/*
 * Plans and plays a first-time strike at a ball in the air, as a shot or as a clearance depending
 * on the half the player stands in. st33TryStart filters the situation and asks tryPlan for each
 * contact frame from 4 to 10, taking the first that fits and storing it in the person. st33Volley
 * then runs stepWork for the body and, from the planned frame on, tests the contact and calls
 * strike. BodyPoint is shared scratch that nearly every step refills or shifts, so the order of
 * the contact point calls matters. Heights and upward speeds are negative.
 */
#include "match/actions/aerial/volley.h"
#include "match/core/reads.h"

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/strikeframe.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/clearance/clearance.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/fall/fallhelpers.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/strike/strikeseams.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/random.h"
#include "match/core/reception.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/playtests.h"
#include "match/teamai/personstate.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/teamai.h"
#include "sound/sound.h"

namespace {

using aerialkit::pathIndex;
using aerialkit::hDist;

constexpr int32_t kRisingFast = -3760;  // predicted vertical speed of a ball still climbing steeply

// Frame counts past the table go through the frame-rate conversion.
int steps(int frames) {
    // Negative counts give 0, and the table is read for 0 to 32 inclusive.
    if (frames < 0) return 0;
    return frames <= 32 ? FrameStepTable[frames] : taiFramesToSteps(frames);
}
// The speed below which a player counts as slow here: 4352 when fresh, 3152 at a tiredness of 100.
int32_t cruise(const PersonRecord* p) { return 4352 - 12 * int32_t(p->tiredness); }
// The side flag mirrors x, so both teams get a positive value in the half they attack. The halfway
// line itself counts as the own half.
bool attackingHalf(const PersonRecord* p) { return (p->side ? -p->pos[0] : p->pos[0]) > 0.0f; }
// Rescaled 7-bit ability of parameter word 5 from the bit given.
int32_t word5(const PersonRecord* p, int lo) { return shot::rescaled(p, 5, lo, 50); }

// The run speed that brings the contact point over the ball in f + 1 steps.
int32_t runSpeedTo(int f, int i) {
    const float d = hDist(BodyPoint[0], BodyPoint[2], mtBall->predX[i], mtBall->predZ[i]);
    return int32_t(d * mtFrameRateFactor / float(f + 1));
}

struct Plan {
    uint32_t motion;
    // d runs from the person to the predicted ball, a is the aim of the strike, and d2 runs from
    // the contact point to the ball and becomes the run direction.
    uint16_t d, a, d2;
    uint8_t sideFlag;
    uint8_t n;
    int32_t v, vy;
};

bool tryPlan(PersonRecord* p, int k, bool attack, Plan* out) {
    // n is the motion frame of the contact, 4 to 10 for k from 0 to 6; f is the same span in game
    // steps.
    const int n = k + 4;
    const int f = steps(n);
    const int i = pathIndex(f);
    if (taiCheckBallContested(p->index, f, 0x10000) != 0) return false;
    const float bx = mtBall->predX[i], by = mtBall->predY[i], bz = mtBall->predZ[i];
    const uint16_t d = uint16_t(mtAngleToPoint(p, bx, bz));
    uint16_t a;
    if (attack) {
        // Drawn anew for each k, so a failed try still uses up a random number and the next try
        // may aim differently.
        const int mode = mtRandom(3) != 0 ? 2 : 0;
        a = uint16_t(actGoalAim(p->index, n + 1, mode));
    } else {
        // The clearance starts from the line to the ball and turns at most 14336, about 79
        // degrees, toward the chosen clearing direction.
        const uint16_t fwd = uint16_t(mtAngleApproach(actChooseClearDir(p->index), d, 14336));
        a = actOwnBoxClearAim(p->index, fwd);
    }
    if (mtAngleDiffAbs(d, p->facing) > 32 || mtAngleDiffAbs(d, mtBall->dir) <= 32) return false;
    if (attack && mtAngleDiffAbs(d, a) > 96) return false;

    const uint8_t sideFlag = ((a - d) & 0xFFFFu) <= 0x8000u ? 1 : 0;
    // Both motions are measured at the contact frame and the nearer height wins, 114 on a tie.
    // With the ball at -60 and contact heights of -50 and -90, motion 112 is taken. The first
    // height is saved because the second call overwrites BodyPoint.
    mtMotionStepSpeed(p, 112, uint8_t(n));
    const float h112 = BodyPoint[1];
    mtMotionStepSpeed(p, 114, uint8_t(n));
    const float h114 = BodyPoint[1];
    uint32_t m = __builtin_fabsf(h112 - by) < __builtin_fabsf(h114 - by) ? 112 : 114;
    if (mtAngleDiffAbs(d, a) > 40) {
        m += 1;  // 113, 115: the reach across the body
        if (mtBall->speed > 4096 && mtAngleDiffAbs(mtBall->dir, a) <= 32) return false;
    }
    mtMotionContactPoint(p, int(m), n, d, 0);
    if (by >= -float(shot::heightFor(p, 96))) return false;  // not above the knee
    uint16_t d2 = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz));
    if (attack && mtAngleDiffAbs(p->facing, a) > 95) return false;

    // The cap lets a slow player speed up by at most 1024: at runSpeed 1000, fresh and with a
    // higher top speed, 950 is raised to 4352 and then cut to 2024.
    const int32_t cap = mtMinInt(mtMaxInt(mtMinInt(p->runSpeed, p->topSpeed) * 95 / 100, cruise(p)), p->runSpeed + 1024);
    int32_t lim = plTurnSpeedLimit(p->index, d2, p->moveDir, cap, 64);
    int32_t v = mtMinInt(runSpeedTo(f, i), lim);
    if (p->runSpeed < cruise(p) && v < cruise(p)) {
        // 116 replaces 112 and 114, 117 replaces the cross-body 113 and 115. The contact point
        // moves with the motion, so direction, limit and speed are all worked out again.
        m = (m == 112 || m == 114) ? 116 : 117;  // met standing
        mtMotionContactPoint(p, int(m), n, d, 0);
        d2 = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], bx, bz));
        lim = plTurnSpeedLimit(p->index, d2, p->moveDir, cap, 64);
        v = mtMinInt(runSpeedTo(f, i), lim);
        if (m == 117 && v > 1024 && mtAngleDiffAbs(d2, d) >= 96) return false;
    }
    // A plan that would brake the player by more than 2048 is refused: at runSpeed 6000 the plan
    // needs at least 3952.
    if (v + 2048 < p->runSpeed) return false;
    v = mtMinInt(mtMaxInt(v, 1024), lim);

    // The body's rise to the ball; no steps left to rise in means no rise.
    const int rise = f - steps(3);
    int32_t vy = 0;
    if (rise > 0) vy = int32_t((by - BodyPoint[1]) * mtFrameRateFactor / float(rise));
    // The upward bound grows with the ability, from 70 at a term of 14 to 250 at 50; downward the
    // bound is 512.
    vy = plClampInt(vy, 512, -5 * word5(p, 14));
    BodyPoint[0] += float(f + 1) * float(mtCosMul(d2, v)) / mtFrameRateFactor;
    BodyPoint[2] += float(f + 1) * float(mtNegSinMul(d2, v)) / mtFrameRateFactor;
    BodyPoint[1] += float(f - 3) * float(vy) / mtFrameRateFactor;

    uint8_t reach = 0;
    // The height check of 64 is waived for one case: a shot at contact frame 8 against a ball
    // faster than 5120.
    if (attack && k == 4 && mtBall->speed > 5120) {
        reach = 1;
    } else if (__builtin_fabsf(BodyPoint[1] - by) > 64.0f) {
        return false;
    }
    // A clearance of a ball more than 8 below the contact point is accepted only when the ball is
    // heading into the own goal area.
    if (!attack && by > BodyPoint[1] + 8.0f && !taiIsBallIntoOwnGoalArea(p->index)) return false;
    if (actMeetBallAtCall(p->index, uint8_t(f), 1, reach, 0x10000) == 0) return false;
    *out = Plan{m, d, a, d2, sideFlag, uint8_t(n), v, vy};
    return true;
}

// The ball leaves the volley: direction, power and lift, then the follow-up
// of a shot or of a long ball forward.
void strike(PersonRecord* p, int32_t d0, bool attack) {
    uint32_t dir = actShotDirError(p->index, p->kickDir, 0);
    // A contact further off than 20 spoils the aim: the direction is pulled by 3072 or more toward
    // the line from the contact point to the ball.
    if (d0 > 20) {
        const uint32_t toBall = mtAngleTo(BodyPoint[0] + p->vel[0], BodyPoint[2] + p->vel[1], mtBall->pos[0],
                                          mtBall->pos[2]);
        dir = mtAngleApproach(toBall, dir, uint32_t(mtRandom(3072) + 3072));
    }
    const int32_t turn = int32_t(mtAngleDiffAbs(p->facing, dir));
    // Turning away from the facing costs power: 18432 at a turn of 64 becomes 16588, which the
    // clamp below lifts to 17408.
    int32_t s = mtMaxInt(p->runSpeed * 12 / 10 + mtRandom(2048) + 8192, 18432) * 576 / (turn + 576);
    if (p->runSpeed > 1024 && mtAngleDiffAbs(p->moveDir, dir) <= 32) s += p->runSpeed;
    s = s < 17408 ? 17408 : s > 27648 ? 27648 : s;
    const int32_t tech = word5(p, 7);
    int32_t lift;
    if (mtAngleDiffAbs(dir, mtBall->dir) <= 32) {
        // Back along the ball's own path: the runner and the ball give the pace.
        lift = mtRandom(119 - tech) + actStrikeLiftBias(p->index) / 8 + 4;
        // This replaces the clamped speed and may fall below its floor: a runner at 4000 and a
        // ball at 6000 give 11168. Such slow strikes are the ones the minimum lift further down
        // applies to.
        s = mtMaxInt(p->runSpeed + 7168, mtBall->speed + 2560);
    } else {
        lift = mtRandom((99 - tech) / 5 + 8) + 8;
    }
    // The floor of 0 keeps the unsigned step from wrapping at high run speeds. With tech 30 and
    // runSpeed 6000 the ball can leave up to 15484 away from the facing.
    const int32_t reach = mtMaxInt(tech * 20 + 16384 - p->runSpeed / 4, 0);
    dir = mtAngleApproach(dir, p->facing, uint32_t(reach)) & 0xFFFFu;
    if (s < 14336 && lift < 4) lift = mtRandom(10) + 4;

    int32_t t = int32_t(BodyPoint[1] - mtBall->pos[1]);  // > 0: the ball above the contact point
    lift += t / 2;
    if (t > 0) {
        lift = mtMaxInt(lift, 8);
        if (t > 28 && lift < 16)
            lift = 16;
        else
            lift = mtMinInt(lift, 28);
        // A clearance trades pace for height, gaining 32 of lift and losing at least 2048 of
        // speed.
        if (!attack) {
            lift = mtMaxInt(lift + 32, 32);
            s -= 2048 + mtRandom(2048);
        }
    } else {
        t = mtMaxInt(t, -32);
        // A ball below the contact point is hit more weakly, down to four fifths at 32 or more
        // below: 20000 becomes 16000.
        s = s * 128 / (128 - t);
        // Shots at a ball level with or below the contact point are kept down, and so are
        // clearances of one more than 8 below it; other clearances still go up.
        if (t < -8 || attack) {
            lift = mtMinInt(lift, -4);
        } else {
            lift = mtMaxInt(lift + 24, 24);
            s -= 2048 + mtRandom(2048);
        }
    }
    if (mtMotionIdOf(p) == 114) dir = mtAngleApproach(dir, p->facing, 0x1800) & 0xFFFFu;

    // An exactly straight strike gives 1 here, whereas actStrikeCurveSide gives 0 for equal
    // angles.
    mtBall->curveSide = ((p->facing - dir) & 0xFFFFu) <= 32768u ? 1 : 0;
    mtBall->curveCounter = uint16_t(mtMaxInt(144 - turn - mtRandom(32), 0));
    mtBall->spin = -32 - mtRandom(128);
    ballKick(p->index, dir, s, lift, 0);
    ballSetSpinFromKickMotion(p->index);
    mtBall->state = 4;
    sndPlayMatchEvent(2);
    if (attack) {
        actAfterShot(p->index, 1);
        plRefCaseNoteKick(p->index, 3);
    } else {
        mtMarkKickMoment();
        // The receiver is sought at the landing point, so this has to follow ballKick.
        plAssignPassReceiver(p->index, 1, 1, float(BallLandingPoint[0]), float(BallLandingPoint[1]));
        BallTouchTimer = 0.0f;
        ballNoteToucher(8);
        taiMarkOffsidePlayers(p->index);
        plRefCaseNoteCode2(p->index, 1);
    }
}

// Moves the body through rise, fall and lying. The last step may switch the person to another
// state, so the caller must check actionState before going on with the volley.
void stepWork(PersonRecord* p) {
    const float frame = p->motion->frame;
    const uint32_t m = mtMotionIdOf(p);
    switch (p->actionStep) {
    case 0:
        actTurnFacing4096(p->index);
        if (frame >= 4.0f) p->pos[1] += p->velY / mtFrameRateFactor;
        if (frame > float(falls::eventFrame(m))) {
            actSetLandingVelY(p->index);
            p->actionStep = 1;
        }
        break;
    case 1: {
        p->pos[1] -= p->velY;
        if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;  // passed the ground
        p->runSpeed = p->runSpeed * 99 / 100;
        if (frame >= float(falls::sectionEndFrame(m))) {
            p->pos[1] = 0.0f;
            p->velY = -1880.0f;
            p->runSpeed = p->runSpeed * 95 / 100;
            p->actionStep = 2;
        }
        break;
    }
    case 2:
        p->runSpeed = p->runSpeed * 95 / 100;
        if (sysMotionEnded(p->motion)) {
            sysMotionStart(p->motion, 670, 0);
            sysMotionBlendFromPose(p->motion, 4);
            mtSetActionState(p, ACT_17_DOWN_GET_UP, 0);
        }
        break;
    default: break;
    }
}

}  // namespace

int st33TryStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    if (mtBall->predVertSpeed[pathIndex(steps(8))] < kRisingFast) return 0;
    const bool attack = attackingHalf(p);
    // The limits are squares: no shot from beyond 5120, and from beyond 3584 only when the keeper
    // value is at most 1536 squared. In the own half an opponent within 6144 squared and a clear
    // pass lane are required.
    if (attack) {
        if (mtAngleDiffAbs(p->angleToBall, p->oppGoalDir) >= 56 && mtAngleDiffAbs(p->facing, mtBall->dir) <= 32) return 0;
        if (p->oppGoalDist2 > 26214400u) return 0;
        if (p->oppGoalDist2 > 12845056u && plDistToOppKeeper(p->index) > 2359296u) return 0;
    } else {
        if (plDistToOppActive(p->index) > 37748736u || taiIsPassLaneClear(p->index, 1, 4) == 0) return 0;
        spPickNearestPairForSide(p->side, 0);
        const int mate = plOwnNearestOther(p->index);
        // Two neighbouring team-mates do not volley at once; the test on mate comes first because
        // 0 means that nobody was found.
        if (mate > 0 && mate != p->index && mtPerson(uint32_t(mate))->actionState == ACT_33_VOLLEY) return 0;
    }
    Plan plan{};
    bool found = false;
    // The earliest contact that passes wins; later ones are not compared with it.
    for (int k = 0; k <= 6 && !found; ++k) found = tryPlan(p, k, attack, &plan);
    if (!found) return 0;

    sysMotionStart(p->motion, int(plan.motion), 0);
    sysMotionBlendFromPose(p->motion, 8);
    p->touchMode = 0;
    p->motion->foot = plan.sideFlag;
    p->wantDir = plan.d;
    actTurnFacingToward(p->index, 4096);
    p->kickDir = plan.a;
    // pos[1] is left alone here, since the rise begins at motion frame 4.
    p->velY = float(plan.vy);
    p->strikeFrame = plan.n;
    // A player above cruising speed bends his run by at most 4096, about 22 degrees; a slower one
    // takes the new direction at once.
    p->moveDir = p->runSpeed > cruise(p) ? uint16_t(mtAngleApproach(plan.d2, p->moveDir, 4096)) : plan.d2;
    if (plan.v >= p->runSpeed - 2048) p->runSpeed = plan.v;
    mtSetActionState(p, uint8_t(ACT_33_VOLLEY), 0);
    return 1;
}

void st33Volley(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return;
    stepWork(p);
    // After the change to getting up, neither the contact tests nor the kick request may run for
    // this state.
    if (p->actionState != ACT_33_VOLLEY) return;

    const bool attack = attackingHalf(p);
    const float frame = p->motion->frame;
    const uint32_t m = mtMotionIdOf(p);
    bool near = false;  // the ball closing on the contact point within 56
    // A ball touched within the last 16 frames is not struck, which also keeps a clearance from
    // being hit again, as strike sets the timer to 0.
    if (BallTouchTimer > float(steps(16))) {
        const float sf = float(p->strikeFrame);
        if (sysMotionIsAtFrame(p->motion, sf) || (frame >= sf && frame <= 20.0f)) {
            mtMotionContactPoint(p, int(m), int(frame + 0.49f), p->facing, p->motion->mirror);
            const int32_t d0 = actStrikeContactDistNow(p->index);
            const int32_t d1 = actStrikeContactDistNext(p->index);
            near = d0 < d1 && d0 <= 56;
            // The strike waits for the closest moment: with 30 now and 12 next it holds for a
            // frame, with 12 now and 30 next it hits.
            if (d0 <= d1 && actStrikeContactTest(p->index, 2, 1)) strike(p, d0, attack);
        }
    }
    plBallMeetPointEnsure(p->index);
    // When no strike is near, the ball may bounce off the body instead. A ball this person touched
    // last is left out, so his own strike does not rebound from him.
    if (!near && LastToucherHistory[0] != p->index && frame >= 4.0f) {
        const uint32_t rebound = ballCalcReboundDir(p->index);
        const int32_t lift = -4 - mtRandom(4);
        if (actBallToContactPoint(p->index, 24, rebound, p->runSpeed, lift, 0, 0)) mtCheckBodyDeflection(p->index);
    }
    mtMotionContactPoint(p, int(m), int(frame + 0.5f), p->facing, p->motion->mirror);
    taiResolveBodyContacts(p->index);
    // A defender who has not reached the ball by frame 8 and is first in his side's active pair
    // has the ball task assigned anew.
    if (!attack && frame >= 8.0f && LastToucherHistory[0] != p->index && taiSideActivePair[p->side & 1][0] == p->index)
        taiAssignBallAction(p->index);
    actNotifyKickRequest(p->index, p->kickPower);
    plGoalFrameBounds(p->index);
}
