// Ball approach step.
#include "match/control/motion/approach.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/runon/meetaccept.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/runball.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/target.h"
#include "match/control/motion/touch.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/stop.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

// Both limits are compared with absolute coordinates, so one pair serves both ends of the pitch.
// The tests are strict: a person exactly on a limit counts as outside.
constexpr float kBoxX = 9241.0f, kBoxZ = 5160.0f;  // the penalty-area boxes

// One call's working set for the helpers below. It borrows the person and the ball, so changes to
// them show at once, but tired and holder are copies taken at the start of the step.
struct Approach {
    PersonRecord* p;
    BallRecord* b;
    int person;
    int32_t a;      // the height ability
    int32_t tired;
    bool holder;    // the person has the ball at his feet
};

uint32_t gap(uint32_t x, uint32_t y) { return mtAngleDiffAbs(x, y); }

// Squared shift between two meet points, capped to the word the acceptance takes.
uint32_t shift2(float x0, float z0, float x1, float z1) {
    // Worked in double and capped before the cast, because a double too large for the word has no
    // defined conversion. A shift of 30 by 40 gives 2500; one of 65536 along a single axis is just
    // past the cap.
    const double dx = double(x1) - x0, dz = double(z1) - z0, q = dx * dx + dz * dz;
    return q >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(q);
}

int pathStep(int n) {
    // With no predicted path last is -1 and the result is still 0. With 60 steps, a request for
    // step 75 reads step 59.
    const int last = ballPathLength() - 1;
    return n < 0 ? 0 : n > last ? (last < 0 ? 0 : last) : n;
}

// Heights are ball y values, negative upward: Hk = ((-148 - a) x k) / 183.
float heightLimit(const Approach& s, int32_t k) { return float(((-148 - s.a) * k) / 183); }

double dist2To(const PersonRecord* p, float x, float z) {
    // Flat distance over x and z; height is left out, so a ball high overhead counts as near.
    const double dx = double(x) - p->pos[0], dz = double(z) - p->pos[2];
    return dx * dx + dz * dz;
}
double dist2ToStep(const PersonRecord* p, int n) {
    // The person is measured from where he stands now, while the ball is taken n steps ahead, so
    // this is no forecast of the gap between them.
    const int i = pathStep(n);
    return dist2To(p, mtBall->predX[i], mtBall->predZ[i]);
}

// Each point of tiredness takes 12 off: at 50 the limit is 5800. The (576 - T) * 12 and 6656 - 12
// * T limits further down fall at the same rate.
int32_t topOf(const Approach& s) { return 6400 - 12 * s.tired; }

// Says whether the person must take the ball quickly: either his action asks for it, or the touch
// timer is within 14 steps, which is enough in any state. A true answer lets step 9 hold him to
// the ball's speed, spares him the high-ball limits, and lets step 10 slow him instead of starting
// a slow run.
bool hurry(const Approach& s) {
    const PersonRecord* p = s.p;
    const BallRecord& b = *s.b;
    bool f = false;
    switch (p->actionState) {
    case ACT_4_SHOT:
        // Read without the negation: he holds the ball or is within 320 units of it, the ball is
        // high or moving fast up or down, and he faces within 48 of refDir.
        f = !((!s.holder && p->distSqToBall >= 102400u) || (b.pos[1] > -72.0f && std::fabs(b.vertSpeed) < 3008.0f) ||
              gap(p->facing, p->refDir) > 48);
        break;
    case ACT_5_KICK:
    case ACT_6_KICK_OTHER_KIND: {
        const uint32_t bit = p->actionState == ACT_5_KICK ? 0x4000u : 0x1000u;
        // The first buffered kick byte is kept as kickAlter.
        if (s.holder)
            f = p->kickAlter <= mtFramesPerSecond / 4 && (p->heldWord & bit);
        else
            f = p->kickMode == 8 && p->kickPower < 128 && actUserCmdGate320(s.person, 1) != 0;
        break;
    }
    case ACT_8_PASS: f = p->cmdHoldTimer != 0; break;
    case ACT_9_CROSS: f = s.holder && p->waitCount < mtSteps(8); break;
    default: break;
    }
    return f || BallTouchTimer <= float(mtSteps(14));
}

}  // namespace

// Picks a search kind, finds or restores a meet point in the ball record, shapes it into a run
// direction D, a facing E and a distance R, then lets the playing motion, a take, a stop or a run
// step act on them. Returns 1 when a receive starts or the run leaves him knocked down or
// staggering, otherwise 0. passOn is handed on to the run to the meet point and read nowhere else
// here.
int plApproachBallStep(int person, int passOn) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& ball = *mtBall;
    MotionCtrl* mc = p->motion;
    const SquadParamRecord* sq = mtPersonSquad(p);
    Approach s{p, &ball, person, sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0, int32_t(p->tiredness),
               BallHolder != 0 && BallHolder == p->index};
    const int32_t T = s.tired;
    const uint8_t state = p->actionState;
    const uint32_t bdir = ball.dir;
    ReachRecord& reach = *taiReachRecordOf(person);

    // 1. The search kind.
    int k;
    if (SideOutOfPossession[p->team & 1] == 0 && ball.touchKind == 1 && state == ACT_4_SHOT) {
        const uint32_t toAim = mtAngleTo(p->pos[0], p->pos[2], float(BallAimPoint[0]), float(BallAimPoint[1]));
        // He is moving well off the line to the aim point while his wanted direction matches the
        // ball's roll. Other shots in this branch search with kind 6.
        if (gap(toAim, p->moveDir) > 48 && gap(p->wantDir, bdir) == 0) {
            const uint16_t was = p->gaitCode;
            k = 0;
            // 128 is mode 0 with the top bit set. Step 9 picks a new mode for 255 or values below
            // 128, so it leaves this one alone, and the mask in step 10 turns it back into mode 0.
            // The old code is kept first because a person arriving with one below 128 may search
            // with kind 1 on this call.
            p->gaitCode = 128;
            if (actMustMeetBallNow(person))
                p->approachLatch = 0;
            else if (was < 128)
                k = 1;
        } else {
            k = 6;
        }
    } else if (std::fabs(p->pos[0]) > kBoxX && std::fabs(p->pos[2]) < kBoxZ) {
        k = gap(p->angleToBall, bdir) <= 32 ? 0 : 4;
    } else {
        k = 1;
    }
    // A ball coming at him faster than 12288 and within 512 units now, or in 8 or 16 steps, is
    // searched with kind 1. Kinds 4 and 6 keep their choice.
    if (k != 4 && k != 6 && gap(p->angleToBall, bdir) >= 96 && ball.speed > 12288 &&
        (p->distSqToBall < 262144u || dist2ToStep(p, mtSteps(8)) < 262144.0 || dist2ToStep(p, mtSteps(16)) < 262144.0))
        k = 1;

    // 2. Opponent pressure.
    const uint32_t d2 = plDistToOppActive(person);
    // Distances to the opponent are squared throughout: 65536 is 256 units.
    if (d2 < 65536u) reach.state = 2;
    if ((k != 0 && k != 6 && actMustMeetBallNow(person)) ||
        (taiSideActivePair[p->side & 1][0] == p->index && reach.state == 2)) {
        // 128 asks for the ball at once: it forces kind 0 below and makes the new point be saved
        // without the acceptance test.
        p->approachLatch = 128;
        k = 0;
    }

    // 3. The height limit of the search.
    float hl;
    // Set for a long shot with no opponent near; step 5 then shifts the meet point sideways for
    // the kicking foot.
    bool footOffset = false;
    if (state == ACT_10_CLEAR || state == ACT_65_CLEAR_OTHER_KIND) {
        // Height is negative upward, so the largest factor gives the highest reach. With a height
        // ability of 0, 544 gives -439, 232 gives -187 and 248 gives -200, as the division drops
        // the fraction.
        hl = heightLimit(s, 544);
    } else if (state == ACT_4_SHOT && d2 > 147456u && p->oppGoalDist2 > 16777216u && ball.speed + p->runSpeed > 5120 &&
               gap(bdir, p->angleToBall) >= 96) {
        hl = heightLimit(s, 232);
        footOffset = true;
    } else {
        hl = heightLimit(s, 248);
    }
    BodyPoint[1] = hl;

    // 4. The meet point.
    const uint32_t toBall = gap(p->angleToBall, bdir);
    // This speed feeds the search; step 9 works out a new one from the distance and the frames to
    // the meet, unless the ball has already passed him.
    int32_t S = plApproachSpeedForAngle(person, toBall > 39 ? gap(p->moveDir, bdir) : toBall);
    // 129 is what 128 becomes once its point has been handled, so later calls keep kind 0 until
    // the latch is changed. The next test may still override 129, but not 128.
    if (p->approachLatch == 128 || p->approachLatch == 129) k = 0;
    if (p->approachLatch != 128 && d2 > 102400u && gap(p->moveDir, bdir) >= 112 &&
        dist2ToStep(p, taiFramesToSteps(mtSteps(4) + 10)) <= 65536.0)
        k = 1;
    if (state == ACT_4_SHOT && toBall >= 120 && gap(p->angleToBall, p->refDir) >= 32) {
        S = p->topSpeed;
        k = 0;
    } else if (state == ACT_10_CLEAR || state == ACT_65_CLEAR_OTHER_KIND || state == ACT_4_SHOT) {
        // The clears and the shot use their own kinds, so 0 and 6 become 7. A fast runner facing
        // along the ball's path within 512 units gets 11 whatever came before.
        if (k == 0 || k == 6) k = 7;
        if (p->distSqToBall < 262144u && p->runSpeed > (320 - T) * 12 && gap(p->facing, bdir) <= 32) k = 11;
    } else if (state == ACT_251_FORCED_SHOT) {
        k = 33;
    }
    // The restore puts this person's own point into the ball record first:
    // that is the point a new one is judged against and put back, not the
    // one another person's search left there.
    const bool cached = taiRestoreReachPrediction(person, person) && p->ballDist >= 288;
    const float oldX = mtBall->meetX, oldZ = mtBall->meetZ;
    const uint8_t oldFrames = mtBall->meetFrames;
    if (!cached) plFindBallMeetPoint(person, person, S, k, 192, int32_t(hl));
    if (state == ACT_10_CLEAR || state == ACT_65_CLEAR_OTHER_KIND) actPickState22Run(person, 0);
    // When the aim point is preferred, the point is used for this call but is neither judged nor
    // stored.
    if (!plPreferAimPoint(person)) {
        const bool stillAndCached = cached && ball.speed == 0;
        if (p->approachLatch == 128) {
            // Going for the ball at once saves the point back, but not a
            // cached one for a ball lying still (as below): re-stamped every
            // frame it never went stale, and a clearer sent to a point in
            // front of an opponent stood there while the ball lay elsewhere.
            if (!stillAndCached) taiSaveReachRecord(person);
            p->approachLatch++;
        } else if (cached) {
            // No search run: the restored point keeps its age, so it goes
            // stale and the next search finds the ball where it is now.
            // Saved back it was stamped fresh every frame, and a runner kept
            // going for a point the ball had long left (a ball lying still,
            // or one rolling on past a kicker waiting for it).
        } else if (actAcceptNewMeet(person, p->angleToBall, shift2(oldX, oldZ, mtBall->meetX, mtBall->meetZ), oldX, oldZ,
                                    mtBall->meetX, mtBall->meetZ)) {
            taiSaveReachRecord(person);
        } else {
            // A refused point must be undone in full, frames included, because the rest of the
            // step reads the meet point and its frame count from the ball record.
            mtBall->meetX = oldX;
            mtBall->meetZ = oldZ;
            mtBall->meetFrames = oldFrames;
            taiRefreshReachRecord(person);
        }
    }

    // 5. Foot and angle shaping.
    float mx = mtBall->meetX, mz = mtBall->meetZ;
    if (footOffset && gap(p->angleToBall, p->refDir) <= 32) {
        const SquadParamRecord* q = mtPersonSquad(p);
        const float foot = (q && mtAbilityBits(q->ability, ABIL_A0_FLAG)) ? 152.0f : -152.0f;
        // The shift is mirrored by side: with the ability flag set it is +152 for side 0 and -152
        // for the other.
        mz += p->side ? -foot : foot;
    }
    // Stored before the line shaping, so the target is the meet point with its foot shift, while D
    // and R may later follow a different point.
    plSetTargetClamped(person, mx, mz);
    uint32_t D = mtAngleTo(p->pos[0], p->pos[2], mx, mz);
    // Running on along a ball that comes from behind lets it catch up; a ball
    // lying still keeps the direction it last rolled in and never comes: a
    // runner who has overtaken it would run on off the pitch.
    if (ball.speed != 0 && gap(p->runDir, D) >= 96 && gap(p->facing, p->moveDir) <= 32 && gap(p->moveDir, bdir) <= 16)
        D = p->moveDir;
    const uint32_t g = gap(D, bdir);
    // How far he stands from the line the ball rolls along: the distance to the ball times the
    // sine of the angle between them. The half turn changes only the sign, which abs removes.
    const int32_t lateral = std::abs(mtNegSinMul(uint32_t(p->angleToBall) - bdir - 32768u, int32_t(p->ballDist)));
    bool moved = false, f2 = false;
    if (gap(p->angleToBall, D) > 7 && gap(D, p->facing) <= 32 && g <= 32) {
        const bool sideD = uint16_t(D - p->moveDir) <= 32768, sideB = uint16_t(bdir - p->moveDir) <= 32768;
        const float r = float(std::sqrt(dist2To(p, mx, mz)));
        if (g >= 8 && gap(D, p->moveDir) <= 16 && lateral <= 96 && gap(p->facing, p->moveDir) <= 32 && sideD != sideB) {
            // Swings the meet point onto his present heading at the same distance, so he runs
            // straight on instead of weaving between two directions on either side of it. Dividing
            // by 4096 turns the fixed-point sine and cosine into a unit vector.
            mx = p->pos[0] + float(mtCosMul(p->moveDir, 4096)) / 4096.0f * r;
            mz = p->pos[2] + float(mtNegSinMul(p->moveDir, 4096)) / 4096.0f * r;
            D = p->moveDir;
            f2 = g == 32;
            moved = true;
        } else if (lateral <= 48 && gap(p->facing, p->moveDir) <= 32 && gap(p->facing, p->angleToBall) <= 32 &&
                   (g <= 16 || toBall <= 32 || p->distSqToBall < 102400u)) {
            // Onto the ball's line: the nearest point of it to the meet point.
            const float ux = float(mtCosMul(bdir, 4096)) / 4096.0f, uz = float(mtNegSinMul(bdir, 4096)) / 4096.0f;
            // t is how far along the ball's line the meet point lies. With the ball at (0, 0)
            // rolling along +x and a meet point at (300, 40), t is 300 and the new point is (300,
            // 0).
            const float t = (mx - ball.pos[0]) * ux + (mz - ball.pos[2]) * uz;
            mx = ball.pos[0] + ux * t;
            mz = ball.pos[2] + uz * t;
            D = bdir;
            moved = true;
        }
    }
    // D is where he runs and E where he faces; unless the point was moved, he keeps his eyes on
    // the ball.
    uint32_t E = moved ? D : p->angleToBall;

    // 6. A high ball.
    const bool high = ball.predY[pathStep(taiFramesToSteps(10))] < heightLimit(s, 420);
    if (state == ACT_4_SHOT && d2 >= 262144u && ball.pos[1] < -128.0f && p->oppGoalDist2 <= 21233664u &&
        gap(p->moveDir, p->refDir) <= 32 && gap(bdir, p->refDir) <= 96 && gap(bdir, p->moveDir) >= 32 &&
        gap(bdir, p->moveDir) <= 96) {
        // For a shot at a high ball crossing his path within 4608 units of goal, the point is
        // drawn back 128 units along the run, and D is aimed again to match. E is left as it was.
        mx -= float(mtCosMul(D, 128));
        mz -= float(mtNegSinMul(D, 128));
        D = mtAngleTo(p->pos[0], p->pos[2], mx, mz);
    }
    const int32_t R = int32_t(std::sqrt(dist2To(p, mx, mz)));
    // The radius at which he counts as having arrived; it widens to 64 for a faster ball that is
    // neither close nor running the way he faces.
    const int32_t r0 = (p->distSqToBall < 4096u || gap(p->facing, bdir) <= 32 || ball.speed < 4096) ? 16 : 64;

    // 7. By the playing motion.
    const int mot = mc ? mc->motionId : 0;
    // A person with no motion is handled as motion 0 at frame 0, whose case does not touch mc. The
    // other cases can use it unchecked, since a nonzero id proves it exists.
    const float frame = mc ? mc->frame : 0.0f;
    const bool ended = mc && sysMotionEnded(mc);
    bool skipReach = false;
    // Checks shared by the standing and running motions: -1 means carry on, anything else is the
    // step's own result. It captures by reference, so a change to E made in a case before the call
    // is seen here.
    const auto nearChecks = [&]() -> int {
        if (BallHolder == 0 && gap(E, p->facing) <= 16 && actStartBallReceive(person, p->angleToBall)) return 1;
        if (s.holder && p->runSpeed == 0 && R < 64 && ball.predY[pathStep(mtSteps(8))] < heightLimit(s, 420)) return 0;
        if (R < r0) {
            if (d2 < 82944u) {
                reach.state = 2;
                plGuardStep(person, D, E, S, R);
            } else if (k != 6 && p->distSqToBall > 262144u) {
                taiTurnTowards(person, E, 1);
            } else {
                plDecelerate(person, 1024);
            }
            return 0;
        }
        return -1;
    };
    switch (mot) {
    case 275:
        E = p->moveDir;
        [[fallthrough]];
    case 0:
    case 25: {
        bool waits = false;
        if (s.holder) {
            const uint32_t held = p->heldWord;
            switch (state) {
            case ACT_4_SHOT: waits = (held & 0x8000) && p->kickPower < 64 && p->runSpeed <= 1024; break;
            case ACT_5_KICK: waits = (held & 0x4000) && p->runSpeed <= 2048; break;
            case ACT_6_KICK_OTHER_KIND: waits = (held & 0x1000) && p->runSpeed <= 2048; break;
            case ACT_8_PASS: waits = (held & 0x2000) && p->kickPower < 120 && p->runSpeed == 0; break;
            case ACT_9_CROSS: waits = p->waitCount < mtSteps(8) && p->runSpeed == 0; break;
            default: break;
            }
        }
        // He waits over the ball for his kick only while it is slow and the point is within 320
        // units. The 64-bit product keeps a large R from overflowing when squared.
        if (waits && ball.speed < 512 && int64_t(R) * R <= 102400) return 0;
        if (state == ACT_9_CROSS && !waits) skipReach = true;
        const int r = nearChecks();
        if (r >= 0) return r;
        break;
    }
    case MOTION_STAND: {
        const int r = nearChecks();
        if (r >= 0) return r;
        break;
    }
    case 18:
        // Too fast for the wanted speed, he loses 3 percent a call: 5000 becomes 4850. Otherwise
        // he works up to the wanted speed or his tired limit, whichever is lower.
        if (p->runSpeed > S)
            p->runSpeed -= p->runSpeed * 3 / 100;
        else
            plApproachRunSpeed(person, S < topOf(s) ? S : topOf(s), T + 32);
        if ((frame >= 8.0f && S > (576 - T) * 12) || ended) {
            sysMotionChainNext(mc);
            return 0;
        }
        if (ball.speed > 5120 && gap(D, bdir) <= 16) return 0;
        if (!taiIsBallInReach(person, R, 192)) return 0;
        break;
    case 24:
    case 36:
        // The first 12 frames are committed: he keeps his heading and facing, whatever the new
        // direction.
        if (frame <= 12.0f) {
            plRunMotionStep(person, p->moveDir, p->facing, S, R);
            return 0;
        }
        break;
    case 47:
        if (ended) {
            sysMotionStart(mc, 0, 0);
            return 0;
        }
        if (frame > 10.0f || LastToucherHistory[0] == p->index) plDecelerate(person, 1024);
        // Before frame 10 this is put back to 0 just below, so mode 4 holds from frame 10 onward.
        p->touchMode = 4;
        if (!sysMotionIsAtFrame(mc, 10.0f) && frame < 10.0f) {
            actTurnFacingToward(person, p->turnRate);
            p->touchMode = 0;
        }
        if (s.holder) ball.reachCountdown = 1;
        return 0;
    case 274:
        if (ended) sysMotionStart(mc, 0, 0);
        break;
    case 897: sysMotionStart(mc, 0, 0); break;
    case 478:
    case 634: {
        p->facing = uint16_t(mtAngleApproachScaled(D, p->facing, 384));
        p->moveDir = uint16_t(mtAngleApproachScaled(D, p->moveDir, 768));
        const int32_t pace = int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_B21) : 0, 50));
        plApproachRunSpeedSoft(person, S, T - pace / 10 + 28);
        // Between frame 4 and the end the motion plays out and the step stops here; outside that
        // span it chains on and the approach continues.
        if (frame <= 4.0f || ended) {
            sysMotionChainNextBlend(mc);
        } else {
            return 0;
        }
        break;
    }
    case 554:
        if (frame < float(2 * sysMotionSectionStart(554))) {
            p->facing = p->runDir = p->moveDir = uint16_t(mtAngleApproach(D, p->facing, 512));
            actApplyMotionMovement(person);
            return 0;
        }
        break;
    case 706:
    case 707:
        if (!(s.holder && R > 80 && frame > 6.0f)) {
            if (ended)
                sysMotionStart(mc, 0, 0);
            else
                actApplyMotionFacing(person);
        }
        break;
    default: break;
    }

    // 8. Take, stop or turn.
    if (gap(p->facing, bdir) >= 80 && ball.speed > 4096 && actStartBallReceive(person, p->angleToBall)) return 1;
    const double q = dist2ToStep(p, mtSteps(4));
    // The ball will roll to within his arrival radius in 4 steps, so he drops to motion 0 and
    // slows to let it come rather than run past it.
    if (q < double(r0) * r0 && ((mot == 25 && s.holder) || (high && p->runSpeed <= 1536))) {
        if (mc) sysMotionStart(mc, 0, 0);
        p->facing = uint16_t(mtAngleApproach(E, p->facing, 4096));
        plDecelerate(person, 1024);
        if (s.holder) ball.reachCountdown = 1;
        return 0;
    }
    // The radius for stopping at the ball; 0 switches the test off, so he keeps running with a
    // ball going his way, or at a slow one on the ground.
    int32_t r1 = 56;
    if (gap(E, bdir) <= 48 && ball.speed >= 3072) r1 = 0;
    if (ballOnGroundNow() && (state == ACT_64_DRIBBLE_MOVE || ball.speed < 1024)) r1 = 0;
    if (r1 && !skipReach && taiIsBallInReach(person, R, r1)) {
        if (plStopStep(person, 0)) taiTurnTowards(person, E, 1);
        return 0;
    }
    const uint32_t gm = gap(p->moveDir, bdir);
    // He has reached the point while heading against the ball's roll. The closer to head-on he is,
    // the fewer other conditions are asked.
    const bool passed = (gm >= 120 && R <= r0 && !high && gap(D, p->moveDir) >= 112) ||
                        (gm >= 122 && p->runSpeed == 0 && R <= r0) || (gm >= 127 && R <= r0);
    const bool hurried = hurry(s);
    if (passed) {
        // The stop step is tried only when E and D nearly agree. The motion is left alone if it
        // returns 0 and reset in the other cases.
        if (!(gap(E, D) <= 16 && !plStopStep(person, 0)) && mc) sysMotionStart(mc, 0, 0);
        p->facing = uint16_t(mtAngleApproach(E, p->facing, 4096));
        plDecelerate(person, 1024);
        if (p->runSpeed < 3584) p->moveDir = p->facing;
    } else {
        // 9. The run mode.
        if (mtBall->meetFrames == 0) mtBall->meetFrames = 1;
        // The rule's given speed is the one that covers R by the meet: the
        // frame count itself would crawl up to a ball the person never reaches.
        S = actRunSpeedForDistance(person, R,
                                   plDivByCount(int32_t(float(R) * mtFrameRateFactor), mtBall->meetFrames, 0));
        const int32_t rel = p->runSpeed - ball.speed;
        // The gap allowed 4 steps ahead grows with his speed over the ball's: 1200 faster gives
        // 100 + 224 = 324 units.
        const double lim = double(rel / 12 + (std::abs(rel) > 1024 ? 224 : 272));
        const int c = (gap(p->angleToBall, bdir) > 64 ? 1 : 0) + (hurried ? 0 : 2) +
                      (std::sqrt(dist2ToStep(p, mtSteps(4))) > lim ? 8 : 0);
        if (c == 0) {
            // Alongside a ball he must take quickly, he may not outrun it.
            if (S > ball.speed) S = ball.speed;
            if (taiIsOutOfReach(person) && S < (576 - T) * 12 && mc) sysMotionSwitchKeepPhase(mc, 24, mc->frame);
        }
        if (p->timerA == 0 && (p->gaitCode == 255 || p->gaitCode < 128)) {
            // The mode is held until the timer runs out, which stops him from switching gait from
            // frame to frame.
            p->timerA = mtSteps(4);
            // The two angles use different scales: u5 is compared with limits such as 64 and 113,
            // u7 with thousands.
            const uint32_t u5 = toBall, u7 = mtAngleDiff(E, D);
            uint16_t mode = p->gaitCode;
            if ((BallTouchTimer < float(mtSteps(16)) && !s.holder) ||
                (S < (320 - T) * 12 && R <= 1024 && p->runSpeed <= topOf(s))) {
                if (ball.speed < 6144 && ball.pos[1] > -72.0f && std::fabs(ball.vertSpeed) < 3008.0f) {
                    p->timerA = uint8_t(p->timerA * 2);
                    // Mode 4 is entered below speed 3072 but kept up to 3584, so a runner at 3300
                    // does not flicker between the two.
                    mode = (p->ballDist < 512 && S < (mode == 4 ? 3584 : 3072)) ? 4 : 2;
                } else if (u5 < 64 || R > 191) {
                    // If neither test passes, the old mode stands. An old 255 then masks to 127
                    // and takes the default run in step 10, unless a later test changes it.
                    if (u5 >= 32 && ball.speed > 10240 &&
                        ((R < 768 && S <= 4352 - 12 * T) || R < 4 * int32_t(gap(p->facing, D)) + 256))
                        mode = 4;
                } else {
                    mode = (state == ACT_4_SHOT && mode != 4 && gap(D, p->refDir) <= 48) ? 3 : 4;
                }
            } else if ((u7 >= 16384 && R <= 191) || (u7 >= 28672 && R <= 447)) {
                mode = 4;
            } else if (u5 >= 113 && ball.pos[1] > heightLimit(s, 432) && dist2ToStep(p, mtSteps(4)) < 147456.0) {
                mode = 3;
            } else if (S > 6656 - 12 * T && (R > 512 || gap(E, bdir) <= 32) && ((mode == 0 && R > 384) || u7 < 24576)) {
                mode = 0;
                if (s.holder && ballOnGroundNow())
                    p->timerA = uint8_t(2 * mtSteps(8));
            } else if (S < 4352 - 12 * T && R < 384 && gap(E, D) >= 112) {
                mode = 4;
            } else {
                mode = 2;
            }
            // Comes last so that it overrides the choice above.
            if (gap(E, bdir) >= 96 && gap(D, p->runDir) >= 56) mode = 4;
            p->gaitCode = mode;
        }
        p->meetDir = uint16_t(D);
        // With the ball coming at him and the point near, speed is capped: at tiredness 48 the
        // limit is 4800.
        if (gap(D, bdir) >= 96 && R < 512 && S > (448 - T) * 12) S = (448 - T) * 12;
        if (f2 && p->distSqToBall < 65536u) {
            // The ball's speed is the ceiling, then 2048 the floor, so a nearly still ball does
            // not stop him short.
            S = S < ball.speed ? S : ball.speed;
            if (S < 2048) S = 2048;
        }
        if (ball.pos[1] < heightLimit(s, 96) && !hurried && (ball.speed < topOf(s) || gap(p->facing, bdir) <= 8)) {
            S = taiLimitRunSpeed(person, S);
            if (p->distSqToBall < 262144u && d2 > 147456u) S = plSpeedUnderHighBall(person);
        }
        if (actTryCutInside(person, D, E, R)) {
            // Replaces whatever mode was picked, a held one included, and keeps the guarded step
            // for 8 steps.
            p->gaitCode = 5;
            p->timerA = mtSteps(8);
        }
    }

    // 10. The run.
    if (mot == 0 && S < 2048 && hurried) {
        // From motion 0 with little speed wanted, he turns and slows instead of starting a run
        // that the 2048 floor below would make too fast.
        p->facing = uint16_t(mtAngleApproach(E, p->facing, 4096));
        plDecelerate(person, 1024);
        if (p->runSpeed < 3584) p->moveDir = p->facing;
        return 0;
    }
    const int32_t s2 = S > 2048 ? S : 2048;
    switch (p->gaitCode & 127) {
    case 0: plRunToBallMeet(person, S, passOn, 0); break;
    case 2: plRunMotionStep(person, D, E, s2, R); break;
    case 3: plRunDirSelect(person, D, E, s2, R); break;
    case 4: {
        // A fifth more speed with the same floor: 3000 becomes 3600, while 1700 gives 2040 and is
        // raised to 2048.
        const int32_t g4 = S * 12 / 10;
        plRunStepGuarded(person, D, E, g4 > 2048 ? g4 : 2048, R);
        break;
    }
    case 5: plGuardStep(person, D, E, s2, R); break;
    default: plRunStepSelect(person, D, E, s2, R); break;
    }
    // Reads the state again from the person, because the run may have changed it since the start
    // of the step.
    return p->actionState == ACT_16_KNOCKED_DOWN || p->actionState == ACT_20_STAGGER ? 1 : 0;
}
