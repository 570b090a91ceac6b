/*
 * Decides whether a person can receive the coming ball now and, if so, starts the motion that does
 * it. actStartBallReceive tries three lead times; for each it picks a motion group by the ball's
 * height at contact, refines direction and mirror side, and starts a motion once
 * actMotionMeetsBall accepts it. The st14Try functions are alternatives tried before the group's
 * plain motion. Results travel through globals as well as returns: ContactDir, ContactSpeed,
 * TouchChoiceMirror, TouchChoiceGap and BodyPoint must be read before the next call replaces them.
 * Directions are 16-bit with 32768 a half turn, while mtAngleDiffAbs is compared with small
 * figures such as 48 or 112.
 */
#include "match/actions/receive/chooser.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/turn/ballturnmoves.h"
#include "match/actions/receive/arrive.h"
#include "match/actions/receive/meet.h"
#include "match/actions/receive/meetkit.h"
#include "match/actions/receive/kindchoice.h"
#include "match/actions/receive/turndribble.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/receivegates.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

using namespace rcv;

namespace {

constexpr uint32_t kFastLoft = 0x800;  // command bit: play the ball on at once
constexpr uint32_t kTurnBack = 0x200;  // command bit: take the ball towards the goal

float predVs(int f) { return float(mtBall->predVertSpeed[pk(f)]); }
int32_t predSpeed(int f) { return mtBall->predSpeed[pk(f)]; }
uint32_t reverseBall() { return (mtBall->dir + 32768u) & 0xFFFFu; }
// The motion's contact height at frame 0 (negative above the ground).
float contactHeight(const PersonRecord* p, int motion) {
    // Called for its side effect, since its result is dropped: the height is read from the shared
    // BodyPoint right after. Anything still needed from an earlier BodyPoint must be taken out
    // before contactHeight is called.
    mtMotionStepSpeed(p, motion, 0);
    return std::trunc(BodyPoint[1]);
}
// v / the motion's frame count; a motion without frames turns nothing.
uint32_t perFrames(int32_t v, int motion) {
    // Integer division drops the remainder: 163800 over a 20-frame motion gives 8190. The test for
    // n also keeps a length of zero from dividing.
    const int32_t n = sysMotionLength(motion);
    return n > 0 ? uint32_t(v / n) : 0u;
}
int32_t controlAbility(const PersonRecord* p) { return int32_t(plRescalePercent(param(p, ABIL_G0), 40)); }
// Zero in BallHolder stands for nobody, so a record whose index is 0 never counts as holder.
bool isHolder(const PersonRecord* p) { return BallHolder != 0 && BallHolder == p->index; }

// A start of motion m at ball frame f for the chooser's frame k.
void startAt(PersonRecord* p, int person, int m, uint32_t dir, int k, int f, int mirror, int blend, int step,
             int32_t refSpeed) {
    // The motion is entered at frame 10 - k, leaving k motion frames up to frame 10, the one the
    // meeting tests use. With k = 6 the first four frames are skipped. The speed is then set so
    // that those frames take as long as the ball needs to reach entry f.
    sysMotionStart(p->motion, m, uint8_t(10 - k));
    p->motion->speed = actFramesToEventPer(person, f);
    p->motion->mirror = uint8_t(mirror & 1);
    p->wantDir = uint16_t(dir);
    p->turnRate = uint16_t(actTurnPerStep(person, dir, f));
    plBallTouch(person, dir, 0, f, 0);
    // Runs before touchMode, actionState and actionStep are written below, so those writes of the
    // new receive are not yet in the record when the resume state is saved.
    plSaveResumeState(person);
    sysMotionBlendFromPose(p->motion, blend);
    p->touchMode = 3;
    p->actionState = ACT_14_RECEIVE;
    // The chooser takes refSpeed from runSpeed before its loop, so this is how far the speed has
    // moved since then: 3000 at the start and 2600 now gives 400.
    p->stateWordA = std::abs(refSpeed - p->runSpeed);  // the speed gap
    p->actionStep = uint16_t(step);
}
// The same motion frame played again as another motion.
void restartAs(PersonRecord* p, int person, int m, uint32_t dir, int k, int f) {
    // Enters at the same frame and sets the speed anew, because that speed belongs to the motion
    // just replaced. wantDir, turnRate and actionStep are left alone; a caller whose new motion
    // needs another step must write it afterwards.
    sysMotionStart(p->motion, m, uint8_t(10 - k));
    p->motion->speed = actFramesToEventPer(person, f);
    plBallTouch(person, dir, 0, f, 0);
}

// Gives the actionStep that goes with a middle-height motion, 17 when the motion is in no list. It
// must be asked again after a motion is swapped: 840 gives 17, but its running form 793 gives 8.
// The other start functions keep their own tables; 881 is 18 here and 20 in startHigh.
int stepOfMiddle(uint32_t m) {
    if (in(m, {793, 796, 851, 852, 853, 855, 856, 857, 862, 876})) return 8;
    if (within(m, 823, 834)) return 160;
    if (in(m, {836, 837, 838, 842, 843, 844, 881})) return 18;
    return 17;
}

// Start A: the middle-height receives.
int startMiddle(PersonRecord* p, int person, int m, uint32_t dd, uint32_t d, int k, int f, int mirror,
                int32_t refSpeed) {
    // The swap to 454 comes before the step is looked up and before the running forms are
    // considered. 454 has no running form, so it is kept to the end.
    if ((m == 840 || m == 841) && p->runSpeed < mtTiredSpeed(p, 4352) && controlAbility(p) > 80) m = 454;
    plTurnFacingForTurnMotion(person, dd);
    startAt(p, person, m, dd, k, f, mirror, 3, stepOfMiddle(uint32_t(m)), refSpeed);
    // A person who runs fast and almost straight along the new direction gets a running form of
    // the same receive: 835 or 864 becomes 839, 841 becomes 845 and 840 becomes 793. wantDir was
    // just written by startAt, so the second angle test compares the new direction with the
    // movement.
    if (p->runSpeed >= 3073 && mtAngleDiffAbs(p->moveDir, d) <= 56 && mtAngleDiffAbs(p->wantDir, p->moveDir) <= 32) {
        const int run = (m == 835 || m == 864) ? 839 : m == 841 ? 845 : m == 840 ? 793 : 0;
        if (run) {
            if (m == 840) p->facing = p->wantDir;
            m = run;
            restartAs(p, person, m, dd, k, f);
            p->actionStep = uint16_t(stepOfMiddle(uint32_t(m)));
        }
    }
    return 1;
}

// Start B: the high receives.
int startHigh(PersonRecord* p, int person, int m, uint32_t dd, uint32_t hd, int hm, uint32_t d, uint32_t w, int k,
              int f, int32_t refSpeed) {
    // Heights are negative above the ground, so a smaller y is a higher ball. With the contact at
    // -300, a ball at -350 is more than 40 above it and takes 886, one at -270 is more than 24
    // below it and takes 457, and one at -320 keeps 877.
    if (m == 877) {
        const float h = contactHeight(p, 877);
        if (predY(f) < h - 40.0f)
            m = 886;
        else if (predY(f) > h + 24.0f)
            m = 457;
    }
    // Has to happen before startAt, which works out the turn rate from the person's record.
    if (in(uint32_t(m), {877, 878, 879, 880, 881, 885})) p->facing = uint16_t(mtAngleStepToward(reverseBall(), p->facing, 8192));
    const uint32_t um = uint32_t(m);
    const int step = in(um, {861, 876})                  ? 8
                     : in(um, {878, 879, 881})           ? 20
                     : in(um, {455, 867, 871, 873, 874}) ? 160
                                                         : 19;
    // The blend follows from the step: 160 gets 5, 19 gets 4, and 8 or 20 gets 3. A motion added
    // to the step lists above therefore changes its blend as well.
    const int blend = step == 160 ? 5 : step == 19 ? 4 : 3;
    startAt(p, person, m, hd, k, f, hm, blend, step, refSpeed);
    // These three may be exchanged after the start for a motion that suits the run. The order of
    // the branches matters for small turns: 871 asks for more speed and is tested first, and 866
    // takes what is left from 3073 up.
    if (in(um, {877, 880, 885})) {
        const uint32_t t = (dd - p->moveDir) & 0xFFFFu;
        MotionCtrl* c = p->motion;
        int to = 0, mirror = c->mirror;
        if (p->runSpeed >= 2049 && t >= 10240 && t <= 22528) {
            to = p->runSpeed > 3840 ? 883 : 884;
            mirror = mtAngleAhead(p->moveDir, p->wantDir);
        } else if (t > 22528 && p->runSpeed > 3072) {
            to = 865;
            mirror = mtAngleAhead(p->angleToBall, hd);
        } else if (t <= 8192 && p->runSpeed > mtTiredSpeed(p, 4352)) {
            to = 871;
            mirror = mtAngleAhead(w, d);
            // 871 turns towards d instead of the hd given to startAt, so the turn rate has to be
            // worked out again for the new target.
            p->wantDir = uint16_t(d);
            p->turnRate = uint16_t(actTurnPerStep(person, d, f));
        } else if (t <= 8192 && p->runSpeed >= 3073) {
            to = 866;
            mirror = mtAngleAhead(w, d);
        }
        if (to) {
            // Continues at the frame already reached, so the contact keeps its place in the
            // motion. Only 871 needs a new step and blend; the other replacements stay with step
            // 19, which 877, 880 and 885 were given.
            sysMotionStartAtFrame(c, to, c->frame);
            c->mirror = uint8_t(mirror);
            if (to == 871) {
                p->actionStep = 160;
                sysMotionBlendFromPose(c, 5);
            }
        }
    }
    return 1;
}

// Start C: the chest receives.
int startChest(PersonRecord* p, int person, int m, int mirror, uint32_t dd, uint32_t d, int k, int f,
               int32_t refSpeed) {
    startAt(p, person, m, dd, k, f, mirror, 4, (m == 455 || m == 456) ? 160 : 21, refSpeed);
    // Leaves the contact point in BodyPoint, from which the next line measures the direction to
    // the ball's predicted place. This must precede contactHeight further down, which replaces
    // BodyPoint.
    mtMotionContactPoint(p, m, 0, uint16_t(dd), uint8_t(mirror));
    const uint32_t a2 = mtAngleTo(BodyPoint[0], BodyPoint[2], predX(f), predZ(f));
    // The corrected dd serves the tests below and the ball touch of a restart. wantDir and
    // turnRate were set by startAt from the uncorrected one and are not rewritten here.
    if (mtAngleDiffAbs(p->moveDir, a2) >= 4) dd = actClampTurn(person, a2, dd, 2048) & 0xFFFFu;
    if (m == 868) p->facing = uint16_t(d);
    // 882 is kept only for a quick run with the contact direction close to dd. Otherwise a ball
    // more than 64 above the contact takes 371, one well to the side takes 455 with a mirror of
    // its own, and the rest take 456.
    if (m == 882 && (mtAngleDiffAbs(dd, a2) > 32 || p->runSpeed < 3585)) {
        if (predY(f) < contactHeight(p, 882) - 64.0f) {
            m = 371;
        } else if (mtAngleDiffAbs(p->angleToBall, dd) > 40) {
            m = 455;
            p->motion->mirror = uint8_t(mtAngleAhead(p->angleToBall, p->wantDir));
        } else {
            m = 456;
        }
        restartAs(p, person, m, dd, k, f);
        p->actionStep = uint16_t((m == 455 || m == 456) ? 160 : 21);
    }
    return 1;
}

}  // namespace

// Picks a touch for a ball that travels on the same side of the facing as the person moves; the
// chooser checks that before calling. Three things decide: the group m, whether a direction is
// forced, and how far that direction lies from the facing. It returns 0 when the picked motion
// misses the ball, before any field of the person is written here, so the caller can go on with
// other tries.
int st14TryControlTouch(int person, int m, uint32_t dir, uint32_t dir2, int side, int f, int32_t refSpeed, int k,
                        int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t s = side ? -1 : 1;
    const float ballY = predY(f);
    int motion = 0;
    if (m == 835) {
        if (!ForcedDirCode) {
            motion = 858;
            dir = p->facing;
        } else if (mtAngleDiffAbs(p->facing + uint32_t(s * 12288), dir2) <= 40) {
            if (actScaleByAbility36(person, int32_t(ballY)) < -240) {
                motion = 862;
                dir = p->facing + uint32_t(s * 2048);
            } else {
                motion = 857;
                dir = mtAngleStepToward(plGetDir8(person), p->facing, 2048) + uint32_t(s * int32_t(perFrames(81900, 857)));
            }
        } else if (mtAngleDiffAbs(dir, p->facing) <= 24) {
            motion = 851;
            dir = p->facing;
        } else {
            motion = 852;
            dir = mtAngleStepToward(plGetDir8(person), p->facing, 2048) - uint32_t(s * int32_t(perFrames(81900, 852)));
        }
    } else if (!ForcedDirCode) {
        motion = motPickOfTwoByHeight(person, ballY, 860, 859);
        dir = p->facing;
    } else if (mtAngleDiffAbs(dir, p->facing) <= 24) {
        motion = actUnscaleByAbility36(person, int32_t(ballY)) <= -112 ? 855 : 853;
        dir = p->facing;
    } else {
        motion = motPickOfTwoByHeight(person, ballY, 856, 854);
        dir = p->facing - uint32_t(s * 10240);
    }
    // The branches above add and subtract in 32 bits, so dir is brought back to 16 here: a facing
    // of 60000 with side 1 gives 70240, which becomes 4704.
    dir &= 0xFFFFu;
    if (!actMotionMeetsBall(person, motion, dir, p->runSpeed * 9 / 10, side, 10 - k, f, 10, actRunFrameStep(person),
                            mode))
        return 0;
    plTurnFacingForTurnMotion(person, dir);
    const int step = (within(uint32_t(motion), 851, 857) || motion == 862) ? 8 : 17;
    startAt(p, person, motion, dir, k, f, side, 3, step, refSpeed);
    return 1;
}

// Lets a fast ball run on and turns with it instead of stopping it. The return has three values: 0
// when the situation does not fit, 1 when the motion was started, and 2 when the situation fits
// but the motion misses the ball at this lead time. The chooser answers 2 by going to its next
// lead time.
int st14TryTurnAroundReceive(int person, uint32_t dir, int k, int f, float frameStep) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t ballSpeed = mtBall->speed;
    if (ballSpeed < 1537) return 0;
    if (predY(f) > float(reach(p, 544)) || predSpeed(f) < 8192) return 0;
    // The fast-play command lifts two limits below, the cap on the ball's speed and the demand
    // that no opponent be near. A resume state other than MT_RESUME_NONE lifts them too.
    const bool fastPlay = (p->commandWord & kFastLoft) != 0;
    if (p->resumeState == MT_RESUME_NONE) {
        const int n = ballFindFrameWhen(0.0f, 0);
        if (!fastPlay && ((n >= 20 && ballSpeed > mtTiredSpeed(p, 6400)) || (n < 20 && ballSpeed > 12288))) return 0;
    }
    // Together these ask that the ball lies ahead, comes roughly towards the person, and is
    // already travelling the way the person wants to go, which in turn leads away from where the
    // ball is now.
    if (mtAngleDiffAbs(p->angleToBall, p->facing) >= 48 || mtAngleDiffAbs(p->angleToBall, mtBall->dir) < 81 || mtAngleDiffAbs(p->angleToBall, dir) < 97 ||
        mtAngleDiffAbs(dir, mtBall->dir) >= 48)
        return 0;
    if (p->resumeState == MT_RESUME_NONE && !fastPlay) {
        const int other = (p->side ^ 1) & 1;
        spPickNearestPairInReach(other, predX(f), predZ(f), 1 | 128);
        const PersonRecord* o = mtPerson(SideNearestPair[other][0]);
        const int at = st(6) * f;  // as the turn reads it: the entry (6 frames) x f
        const double dx = double(o->pos[0]) - predX(at), dz = double(o->pos[2]) - predZ(at);
        // 262144 is 512 squared. An opponent 300 off in x and 400 in z is 500 away, giving 250000,
        // and so stops the turn.
        if (dx * dx + dz * dz <= 262144.0) return 0;
    }
    const int motion = predY(f) > float(reach(p, 144)) ? 463 : 464;
    const int mirror = mtAngleAhead(dirToPred(p, st(10)) + 32768u, mtBall->dir);
    const int32_t rate = motTurnRateForDegrees(motion, 10, 180);
    // The direction is set off from the ball's own by the motion's turn rate, to the side given by
    // the mirror. The motion is then tested and started with the opposite direction, dir2 plus a
    // half turn.
    const uint32_t dir2 = (mtBall->dir - uint32_t((mirror ? -1 : 1) * rate)) & 0xFFFFu;
    if (!actMotionMeetsBall(person, motion, dir2 + 32768u, p->runSpeed * 9 / 10, mirror, 10 - k, f, 10, frameStep, 1))
        return 2;
    sysMotionStart(p->motion, motion, uint8_t(10 - k));
    p->motion->mirror = uint8_t(mirror);
    plSaveResumeState(person);
    p->motion->speed = actFramesToEventPer(person, f);
    p->sideDir = uint16_t(dir);
    p->stateWordA = 0;  // the speed gap
    // Speed and movement direction come from ContactSpeed and ContactDir as the meeting test just
    // left them. Another actMotionMeetsBall between that test and these lines would give the
    // person values of a different motion.
    p->runSpeed = ContactSpeed;
    p->motionSpeed = ContactSpeed;
    p->facing = uint16_t(reverseBall());
    p->moveDir = ContactDir;
    p->wantDir = uint16_t(dir2 + 32768u);
    p->touchMode = 0;
    p->contactFrames = f;
    p->kickDir = 256;  // the touch angle
    sysMotionBlendFromPose(p->motion, 3);
    p->dribbleMode = 0;
    // Unlike the other starts here, this one enters the first-touch state, so it fills the fields
    // itself and does not go through startAt. The direction really wanted is kept in sideDir.
    p->actionState = ACT_2_FIRST_TOUCH;
    p->actionStep = 212;
    return 1;
}

// The candidate m of the middle group is passed along; the turning motion is picked anew.
int st14TryTurnReceiveAt(int person, int, uint32_t dir, uint32_t ref, uint32_t w, int f, int32_t refSpeed, int k,
                         int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Picked from the ball's height at f. 824 is given up when the ball is more than 32 above its
    // contact point.
    int m2 = motPickVolleyByHeight(person, f);
    if (m2 == 824 && predY(f) < contactHeight(p, 824) - 32.0f) return 0;
    const int32_t ballSpeed = mtBall->speed;
    if (ballSpeed > 4096 && mtAngleDiffAbs(mtBall->dir, ref) >= 48 && mtAngleDiffAbs(mtBall->dir, p->angleToBall) < 65) return 0;
    if (mtAngleDiffAbs(p->facing, dir) >= 56) return 0;
    // A ball too fast for the picked motion is handed to 832 or 834, chosen by whether the first
    // pick was in 823 to 825. Those two and 833 must then turn clear of the ball's path, or the
    // try ends.
    if ((ballSpeed > 7424 && mtAngleDiffAbs(mtBall->dir, ref) < 13) || (ballSpeed >= 10241 && ballSpeed > p->runSpeed) ||
        predSpeed(f) > p->topSpeed || (ballSpeed > p->topSpeed && predVs(f) < -3008.0f))
        m2 = within(uint32_t(m2), 823, 825) ? 832 : 834;
    int mirror = mtAngleAhead(w, ref);
    if (m2 == 832 || m2 == 834 || m2 == 833) {
        if (mtAngleDiffAbs(dir, mtBall->dir) < (m2 == 833 ? 49u : 17u)) return 0;
        mirror = mtAngleAhead(w, p->moveDir);
    }
    if (!actMotionMeetsBall(person, m2, dir, p->runSpeed * 9 / 10, mirror, 10 - k, f, 10, actRunFrameStep(person), mode))
        return 0;
    plTurnFacingForTurnMotion(person, dir);
    const int step = within(uint32_t(m2), 823, 834) ? 160 : m2 == 876 ? 8 : 17;
    startAt(p, person, m2, dir, k, f, mirror, 3, step, refSpeed);
    return 1;
}

// The wanted direction, the working direction and the ball's side are passed
// along with the chooser's other words; the side control measures its own.
int st14TrySideControl(int m, uint32_t, int person, uint32_t, uint32_t dd2, uint32_t wb, uint32_t d, uint32_t fd, int,
                       int32_t refSpeed, int k, int mode, int f) {
    // Handles a ball that comes from behind. It first tries the foot whose contact point is
    // nearer, then the foot on the turning side, and if that misses, exactly one substitute
    // motion. Nothing is started until one of them meets the ball.
    PersonRecord* p = mtPerson(uint32_t(person));
    const float fs = actRunFrameStep(person);
    const float vs = predVs(f), ps = float(predSpeed(f));
    const bool flatBall = vs > -3008.0f && vs < 4512.0f;
    int side = mtAngleAhead(dd2, p->facing);
    const uint32_t g = mtAngleDiffAbs(dd2, reverseBall());
    const uint32_t r = mtAngleStepToward(dd2, reverseBall(), 5120);
    const uint32_t base =
        (mtAngleDiffAbs(p->facing, p->angleToBall) <= 32 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 96) ? reverseBall() : d;
    // Besides the nearer side this provides TouchChoiceGap, which the branches below compare with
    // 40 and 52, so it has to run before them.
    const int pm = actContactSideNearer(person, m, 0, reverseBall(), f);
    const int32_t ref9 = p->runSpeed * 9 / 10;
    const auto fits = [&](int motion, uint32_t dir, int mirror) {
        return actMotionMeetsBall(person, motion, dir, ref9, mirror, 10 - k, f, 10, fs, mode) != 0;
    };

    int motion = 0;
    uint32_t dir = 0;
    bool taken = false;
    // The other foot, when its contact point lies clearly nearer.
    if (pm != side && TouchChoiceGap > 52) {
        if (flatBall && predY(f) <= float(actScaleByAbility36(person, -224)) && vs <= ps) {
            motion = 881;
            dir = mtAngleStepToward(reverseBall(), mtAngleStepToward(p->facing, r, 8192), 12288);
        } else {
            motion = predY(f) > contactHeight(p, 838) + 32.0f ? 844 : 838;
            // The turn grows with g, the angle between dd2 and the way back along the ball's path.
            // With 8190 per frame, g = 64 gives the full 8190 and g = 32 gives 4095. Multiplying
            // before dividing keeps the fraction.
            dir = mtAngleStepToward(base, dd2, perFrames(163800, motion) * g / 64);
            if (mtAngleDiffAbs(dir, wb) >= 48 || mtAngleDiffAbs(dir, mtBall->dir) < 33) return 0;
        }
        if (fits(motion, dir, pm)) {
            side = pm;
            taken = true;
        }
    }
    // Also reached when the nearer foot was tried and missed. motion and dir are then picked
    // afresh, and side still holds the turning side.
    if (!taken) {
        if (m != 835 && m != 864) {
            motion = (float(mtBall->speed) < mtBall->vertSpeed &&
                      predY(st(10)) >= float(actScaleByAbility36(person, -272)))
                         ? 881
                         : 842;
            dir = mtAngleStepToward(d, r, perFrames(163800, motion));
        } else {
            if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && p->runSpeed > 3072) {
                motion = 837;
                dir = mtAngleStepToward(reverseBall(), dd2, perFrames(127400, 837));
            } else {
                motion = predY(f) > contactHeight(p, 836) + 32.0f ? 842 : 836;
                dir = mtAngleStepToward(reverseBall(), dd2, perFrames(163800, motion));
            }
            // Overrides the pick above for a slow ball already rolling about the wanted way. 876
            // has no substitute below, so if it misses the whole try ends.
            if (mtAngleDiffAbs(dd2, wb) < 49 && mtAngleDiffAbs(mtBall->dir, dd2) < 49 && mtBall->speed < 8192) {
                dir = dd2;
                motion = 876;
            }
        }
        bool changed = false;
        // A miss allows one substitute: 881 for a flat ball that is high enough, otherwise 838 or
        // 844 on the other foot, hence the flipped side. changed records that the substitute has
        // not been tested yet.
        if (!fits(motion, dir, side)) {
            changed = true;
            const bool highEnough = predY(f) <= float(actScaleByAbility36(person, -272));
            if (motion == 836 || motion == 837) {
                if (vs > ps || TouchChoiceGap < 40) return 0;
                if (flatBall && highEnough) {
                    motion = 881;
                    dir = mtAngleStepToward(reverseBall(), dir, 12288);
                } else {
                    dir = mtAngleStepToward(p->facing, r, 14336);
                    if (mtAngleDiffAbs(dir, wb) >= 80 || side == pm) return 0;
                    motion = 838;
                    side ^= 1;
                }
            } else if (motion == 842 || motion == 843) {
                if (vs > ps) return 0;
                if (highEnough && flatBall && vs <= ps) {
                    motion = 881;
                    dir = mtAngleStepToward(reverseBall(), dir, 12288);
                    if (predY(f) > contactHeight(p, 881) + 64.0f) return 0;
                } else {
                    if (TouchChoiceGap < 52) return 0;
                    motion = 844;
                    side ^= 1;
                    dir = mtAngleStepToward(base, dd2, uint32_t(motTurnRateForDegrees(844, 10, 90)) * g / 64);
                    if (mtAngleDiffAbs(dir, wb) >= 48 || mtAngleDiffAbs(dir, mtBall->dir) < 33) return 0;
                }
            } else {
                return 0;
            }
        }
        // The turn-around is preferred to the side control even now. Only 1 ends the search here;
        // 2 counts like 0, unlike in the chooser.
        if (st14TryTurnAroundReceive(person, fd, k, f, fs) == 1) return 1;
        // The substitute needs its own meeting test, made after the turn-around try because both
        // use the same contact globals.
        if (changed && !fits(motion, dir, side)) return 0;
    } else if (st14TryTurnAroundReceive(person, fd, k, f, fs) == 1) {
        return 1;
    }

    dir &= 0xFFFFu;
    plTurnFacingForTurnMotion(person, dir);
    sysMotionStart(p->motion, motion, uint8_t(10 - k));
    p->motion->speed = actFramesToEventPer(person, f);
    p->facing = uint16_t(base);
    p->motion->mirror = uint8_t(side);
    plBallTouch(person, dir, 0, f, 0);
    // This function writes wantDir only further down, so the test looks at the direction held
    // before this receive. In startMiddle the similar test comes after the write and sees the new
    // one.
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, d) < 33 && mtAngleDiffAbs(p->wantDir, p->moveDir) < 33 && motion == 842) {
        motion = 843;
        dir = mtAngleStepToward(base, dd2, perFrames(163800, 843));
        restartAs(p, person, motion, dir, k, f);
    }
    p->wantDir = uint16_t(dir);
    p->turnRate = uint16_t(actTurnPerStep(person, dir, f));
    plSaveResumeState(person);
    sysMotionBlendFromPose(p->motion, 3);
    p->stateWordA = std::abs(refSpeed - p->runSpeed);  // the speed gap
    p->touchMode = 3;
    p->actionState = ACT_14_RECEIVE;
    const uint32_t um = uint32_t(motion);
    p->actionStep = uint16_t((within(um, 836, 838) || within(um, 842, 844)) ? 18 : um == 881 ? 20 : 17);
    return 1;
}

// Returns 1 when a receive was started and 0 when the person should carry on. The flag is set
// before any test, so a second call with the flag still set returns 0 at once, even if the first
// one started nothing. w is the wanted direction, cut to 16 bits.
int actStartBallReceive(int person, uint32_t w) {
    if (PersonStepFlags & kReceiveChooserTried) return 0;
    PersonStepFlags |= kReceiveChooserTried;
    PersonRecord* p = mtPerson(uint32_t(person));
    w &= 0xFFFFu;
    if (!taiMayReceiveNow(person) || actBallPathBlocked(person, 0)) return 0;
    if (st14TryQuickReceive(person)) return 1;
    // The last toucher does not receive a low ball that is hardly rising or falling, which is
    // still at his feet from his own touch.
    if (predY(st(10)) > float(reach(p, 144)) && std::fabs(mtBall->vertSpeed) < 2256.0f && person == mtLastToucher())
        return 0;
    // 1638400 is 1280 squared: a ball still farther than that at this entry is not considered.
    if (dist2ToPred(p, st(8)) > 1638400.0) return 0;
    const int other = (p->side ^ 1) & 1;
    const int opp = mtPerson(taiSideActivePair[other][0])->index;
    // Refuses when the active opponent is nearer than the ball will be and stands almost exactly
    // in the wanted direction.
    if (dist2ToPred(p, st(2)) > double(p->distTo[opp]) && mtAngleDiffAbs(w, p->angleTo[opp]) < 17) return 0;
    const uint32_t oppDist = plDistToOppActive(person);
    bool forcedHere = false;
    // Asked to turn with the ball: the forced direction becomes the pad
    // direction nearest the attacked goal.
    if (ForcedDirCode == 0 && (p->commandWord & kTurnBack)) {
        // ForcedDirCode is shared, and the functions called from here read it too; it is not put
        // back on return. forcedHere remembers that the command, not the pad, set it, which the
        // run-on touch needs at the end.
        ForcedDirCode = taiAngleToPadDir(plGetOppGoalDir(person));
        forcedHere = ForcedDirCode != 0;
    }
    // Must be taken before the loop, as the start functions measure their speed gap against it.
    const int32_t refSpeed = p->runSpeed;
    const float frameStep = actRunFrameStep(person);
    const uint32_t ballDir = mtBall->dir, rev = reverseBall();

    // k is the number of motion frames left to the contact and f the matching ball frame. The
    // passes enter the motion at frame 4, 2 and 0, so the soonest contact is tried first. In the
    // body, continue means try a later contact, while return 0 gives up the receive altogether.
    for (int k = 6; k <= 10; k += 2) {
        const int f = motFramesAtSpeed(float(k), frameStep);
        const int start = 10 - k;
        const int kind = actKickKind(person);
        if (kind == 1 && p->actionStep == 33 && k != 6 && p->chaseFlag) return 0;
        const bool kicking = in(uint32_t(kind), {4, 5, 6, 8, 9, 10, 25, 65}) || within(uint32_t(kind), 36, 40);
        if (kind == 27 && p->chaseFlag && mtAngleDiffAbs(p->facing, ballDir) < 49) return 0;

        const uint32_t a = dirToPred(p, f);
        uint32_t d = a;
        // A ball coming almost straight against both the line to it and the wanted direction is
        // taken along its own path. If w itself points back along that path, the facing is used
        // when it is close enough to w, so no needless turn is made.
        if (mtAngleDiffAbs(a, ballDir) >= 112 && mtAngleDiffAbs(w, ballDir) >= 112) d = rev;
        if (mtAngleDiffAbs(w, rev) < 17) d = mtAngleDiffAbs(w, p->facing) > 16 ? mtAngleStepToward(w, rev, 2048) : p->facing;
        const uint32_t fd = plGetFacingOrForcedDir(person);
        d = mtAngleStepToward(fd, d, 20480);
        // In front of the own goal the ball goes away from it.
        if (std::fabs(p->pos[2]) < 963.0f && mtSideSign(p) * p->pos[0] < -12953.0f) d = p->refDir;
        uint32_t dd = mtAngleStepToward(d, p->facing, 22528);
        // The cast to int16_t gives the signed short way round: dd 1000 and facing 64000 differ by
        // +2536, not -63000.
        const int32_t turn = int16_t(uint16_t(dd - p->facing));
        if (mtBall->speed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(w, ballDir) <= 32 && mtAngleDiffAbs(dd, ballDir) < 33) continue;

        int m = motPickHeaderByHeight(person, f);
        // mode tells the meeting tests whether the ball is still in the same height group one
        // frame later.
        const int mode = motPickHeaderByHeight(person, f + 1) == m ? 1 : 0;
        // bs is the side of the facing the ball travels to and ms the side the person moves to.
        // The control touches are tried only when both agree.
        const int bs = mtAngleAhead(ballDir, p->facing), ms = mtAngleAhead(p->moveDir, p->facing);

        if (m == 835 || m == 840 || m == 841 || m == 864) {
            if (mtAngleDiffAbs(p->facing, w) >= 48) continue;
            if (isHolder(p) && std::fabs(mtBall->vertSpeed) < 2256.0f) continue;
            const int r = st14TryTurnAroundReceive(person, fd, k, f, frameStep);
            if (r == 1) return 1;
            if (r == 2) continue;
            if (bs == ms && actTurnNeededTest(person, w) &&
                st14TryControlTouch(person, m, dd, dd, bs, f, refSpeed, k, mode))
                return 1;
            uint32_t sideTurn = mtAngleDiffAbs(d, p->facing);
            if (actBallFromBehindTest(person, w, dd, turn, f)) {
                if (actTryReceiveTurnToDribble(person, fd, mtAngleDiffAbs(fd, rev))) return 1;
                if (st14TrySideControl(m, w, person, dd, dd, w, d, fd, bs, refSpeed, k, mode, f)) return 1;
                // The turn tries have failed, so the side touch below is asked for with no turn.
                sideTurn = 0;
            } else {
                dd = mtAngleStepToward(p->facing, dd, 6144);
                if (actCanRedirectBall(person, p->facing, w) &&
                    st14TryTurnReceiveAt(person, m, dd, p->facing, w, f, refSpeed, k, mode))
                    return 1;
                const int mirror = actContactSideNearer(person, m, 0, dd, f);
                // Already in one of these running receives: the search ends here for every lead
                // time, so the motion is not started over.
                if (in(runningMotion(p), {835, 839, 841, 845})) return 0;
                if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, p->moveDir) < 33) {
                    if (mtAngleDiffAbs(ballDir, p->facing) < 33) continue;
                    m = m == 840 ? 793 : motPickOfTwoByHeight(person, predY(f), 839, 845);
                }
                // A motion that misses falls through to the side touch below. One that meets a
                // ball running along with the facing or dd skips it and goes to the next lead
                // time.
                if (actMotionMeetsBall(person, m, dd, p->runSpeed * 9 / 10, mirror, start, f, 10, frameStep, mode)) {
                    if (in(uint32_t(m), {835, 836, 837, 840, 841, 864}) &&
                        (mtAngleDiffAbs(p->facing, ballDir) < 33 || (mtAngleDiffAbs(dd, ballDir) < 33 && mtAngleDiffAbs(dd, p->facing) >= 32)))
                        continue;
                    return startMiddle(p, person, m, dd, d, k, f, mirror, refSpeed);
                }
            }
            if (st14TrySideTouch(person, d, sideTurn)) return 1;
            continue;
        }

        if (m == 877) {
            const int r = st14TryTurnAroundReceive(person, fd, k, f, frameStep);
            if (r == 1) return 1;
            if (r == 2) continue;
            // The point lies 224 ahead of the ball's contact place along dd. For a slow ball, an
            // opponent within 256 of it (65536 is 256 squared) ends the receive.
            const float qx = predX(f) + float(mtCosMul(dd, 224)), qz = predZ(f) + float(mtNegSinMul(dd, 224));
            if (mtBall->speed < 5120 && plOppNearestDistSqTo(person, qx, qz) <= 65536u) return 0;
            // First the pick that may turn with the ball, then the one along the facing.
            for (int flag = 1; flag >= 0; --flag) {
                const uint32_t first = flag ? d : fd;
                const int h = actChooseControlMotion(person, first, w, dd, fd, d, f, int32_t(oppDist), flag);
                // Copied at once, because the meeting test that follows leaves its own direction
                // in ContactDir.
                const uint32_t hd = ContactDir;
                const int hm = int(TouchChoiceMirror & 1u);
                if (h && actMotionMeetsBall(person, h, hd, p->runSpeed * 9 / 10, hm, start, f, 10, frameStep, mode))
                    return startHigh(p, person, h, dd, hd, hm, d, w, k, f, refSpeed);
                if (flag && h == 861 && ForcedDirCode && mtAngleDiffAbs(fd, p->moveDir) < 33) break;
            }
            continue;
        }

        if (m == 882) {
            if (kicking) continue;
            const int r = st14TryTurnAroundReceive(person, fd, k, f, frameStep);
            if (r == 1) return 1;
            if (r == 2) continue;
            if (!isHolder(p) && mtBall->speed > 8192 && p->runSpeed > mtTiredSpeed(p, 4352) && BallTouchTimer <= float(st(44)))
                continue;
            // Looks six motion frames past the contact; the ball must not be too high by then, nor
            // about to leave through the limit in z.
            const int f6 = motFramesAtSpeed(float(k + 6), frameStep);
            const int32_t r544 = reach(p, 544);
            if (predY(f6) <= float(-512 - std::abs(r544))) continue;
            if (predY(f6) < float(r544) && std::fabs(predZ(f6 + st(8))) >= 8729.0f) continue;
            if (oppDist < 65536u) continue;
            if (mtBall->speed + p->runSpeed < 8704 && (mtAngleDiffAbs(p->moveDir, ballDir) < 97 || mtAngleDiffAbs(dd, ballDir) < 81)) continue;
            int motion = 882, mirror = 0;
            const uint32_t absTurn = uint32_t(std::abs(turn));
            if (absTurn >= 8192 && mtAngleDiffAbs(dd, d) >= 48) {
                if (mtAngleDiffAbs(p->facing, p->angleToBall) >= 80) continue;
                // Scales the motion's quarter-turn rate by the turn needed: a rate of 1600 with
                // absTurn 8192 gives 800.
                dd = mtAngleStepToward(d, dd, uint32_t(motTurnRateForDegrees(m, 10, 90)) * absTurn / 16384u);
                motion = 868;
                mirror = mtAngleAhead(dd, d);
            } else {
                if (mtAngleDiffAbs(dd, p->facing) >= 64 || mtAngleDiffAbs(dd, p->angleToBall) >= 80 ||
                    (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, p->angleToBall) >= 64))
                    continue;
                if (p->runSpeed > mtTiredSpeed(p, 5376) && mtAngleDiffAbs(p->facing, p->moveDir) < 33) {
                    dd = d;
                    if (mtAngleDiffAbs(p->angleToBall, d) > 40) {
                        motion = 455;
                        mirror = mtAngleAhead(p->angleToBall, d);
                    } else {
                        motion = 456;
                    }
                }
                // 455 keeps the mirror taken from the ball's side; the others use the foot whose
                // contact point is nearer.
                if (motion != 455) mirror = actContactSideNearer(person, motion, 0, dd, f);
            }
            const int32_t ref8 = p->runSpeed * 8 / 10;
            if (!actMotionMeetsBall(person, motion, dd, ref8, mirror, start, f, 10, frameStep, mode)) continue;
            if (motion == 882 && mtAngleDiffAbs(dd, ContactDir) >= 80 && ContactSpeed >= 2049) {
                // The contact values belong to 882, so its replacement must pass the meeting test
                // itself before it may start.
                motion = 869;
                if (!actMotionMeetsBall(person, motion, dd, ref8, mirror, start, f, 10, frameStep, mode)) continue;
            }
            if (mtAngleDiffAbs(dd, ballDir) < 33 && mtAngleDiffAbs(dd, p->angleToBall) < 49) continue;
            // Passes over a ball more than 32 below the contact: with the contact at -300, one at
            // -260 is too low.
            if (!(contactHeight(p, motion) + 32.0f >= predY(f))) continue;
            return startChest(p, person, motion, mirror, dd, d, k, f, refSpeed);
        }

        // The low group (799): the ball near the ground.
        if (std::fabs(predVs(f)) < 1504.0f && predSpeed(f) < 1025) continue;
        if (isHolder(p) && std::fabs(mtBall->vertSpeed) < 2256.0f) continue;
        if (mtAngleDiffAbs(dd, plAvoidOppActiveDir(person, dd, 262144)) >= 80) continue;
        // The control touches below may change dd even when they then miss. The copy lets the
        // run-on touch begin from the original direction.
        const uint32_t dd0 = dd;
        if (mtAngleDiffAbs(w, ballDir) >= 80 && mtAngleDiffAbs(p->facing, fd) >= 32) {
            if (actTryReceiveTurnToDribble(person, fd, mtAngleDiffAbs(fd, rev))) return 1;
            if (ForcedDirCode && mtBall->speed >= 5120 && mtAngleDiffAbs(w, ballDir) >= 112 &&
                !(BallTouchTimer < float(st(40)) && taiTeamLacksBall(person)) &&
                (mtAngleDiffAbs(fd, rev) < 97 || std::fabs(predVs(f)) < 3008.0f))
                continue;
        }
        const uint32_t sd = (bs ? p->facing - 12288u : p->facing + 12288u) & 0xFFFFu;
        if (bs == ms && actTurnNeededTest(person, w)) {
            int motion = 850;
            if (ForcedDirCode) {
                if (mtAngleDiffAbs(sd, dd) > 40) {
                    if (mtAngleDiffAbs(dd, p->facing) > 16) {
                        motion = 847;
                        dd = mtAngleStepToward(p->facing, dd, 9216);
                    } else {
                        motion = 846;
                        dd = p->facing;
                    }
                } else {
                    motion = 848;
                    dd = mtAngleStepToward(p->facing, dd, 3640);
                }
            } else {
                dd = p->facing;
            }
            if (actMotionMeetsBall(person, motion, dd, p->runSpeed * 9 / 10, bs, start, f, 10, frameStep, mode))
            {
                actStartControlMotion(person, dd, motion, sd, k, f, bs, refSpeed);
                return 1;
            }
        }
        uint32_t e = dd;
        if (p->runSpeed >= mtTiredSpeed(p, 5888) && mtAngleDiffAbs(p->facing, p->moveDir) < 33 && mtAngleDiffAbs(ballDir, p->moveDir) < 33 &&
            mtAngleAhead(e, p->facing) != mtAngleAhead(w, p->facing))
            e = p->facing;
        // Only the soonest contact is tried, and the literal 4 and 6 below are start and k for
        // that pass. Allowing another k here means replacing both.
        if (k == 6 && actCanRedirectBall(person, e, w)) {
            int m2 = motPickVolleyByHeight(person, f);
            if (m2 == 824 && predY(f) < contactHeight(p, 824) - 32.0f) return 0;
            if (!((mtBall->speed < 10241 || mtBall->speed <= p->runSpeed) && predSpeed(f) <= p->topSpeed) &&
                (mtAngleDiffAbs(ballDir, e) < 33 || mtBall->vertSpeed < -3008.0f))
                m2 = 833;
            const int mirror = mtAngleAhead(w, e);
            uint32_t t = w, tdd = dd;
            int32_t ref = p->runSpeed * 9 / 10;
            bool cleared = false;
            if (m2 == 832 || m2 == 833) {
                // cleared set to true rejects the motion: the turn lies too close to the ball's
                // path, and the run-on touch is tried instead.
                cleared = mtAngleDiffAbs(dd, ballDir) < (m2 == 833 ? 49u : 17u);
                t = mtAngleStepToward(ballDir, w, 6144);
                tdd = mtAngleStepToward(t, dd, 2048);
                ref = p->runSpeed;
            }
            if (!cleared && actMotionMeetsBall(person, m2, tdd, ref, mirror, 4, f, 10, frameStep, mode)) {
                actStartControlMotion(person, tdd, m2, t, 6, f, mirror, refSpeed);
                return 1;
            }
        }
        // The run-on touch.
        dd = dd0;
        int motion = 799, mirror = 0;
        bool mirrorSet = false;
        if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && p->runSpeed > mtTiredSpeed(p, 4352)) {
            mirror = mtAngleAhead(w, e);
            mirrorSet = true;
            dd = p->moveDir;
            motion = float(reach(p, 48)) >= predY(f) ? 794 : 793;
            if (mtAngleDiffAbs(ballDir, w) < 33 && mtAngleDiffAbs(p->facing, p->moveDir) < 33 &&
                ((p->commandWord & kFastLoft) || (ForcedDirCode && mtAngleDiffAbs(p->facing, plGetDir8(person)) < 33)))
                continue;
        }
        dd = mtAngleStepToward(p->facing, dd, 15360);
        // The running pair keeps the mirror chosen from the wanted direction; 799 and what
        // replaces it use the nearer foot.
        if (!(mirrorSet && (motion == 793 || motion == 794))) mirror = actContactSideNearer(person, motion, 0, dd, f);
        int32_t ref = p->runSpeed * 9 / 10;
        if (motion == 799) {
            if (mtAngleDiffAbs(dd, p->angleToBall) >= 72 && mtAngleDiffAbs(p->facing, p->angleToBall) >= 72) continue;
            if (ForcedDirCode && !(mtBall->speed >= 5120 && mtAngleDiffAbs(dd, ballDir) > 32) && mtAngleDiffAbs(dd, plGetDir8(person)) < 33)
                continue;
            if (((dd - p->facing) & 0xFFFFu) >= 12288u) {
                if (st14TrySideTouch(person, d, mtAngleDiffAbs(dd, e))) return 1;
                continue;
            }
            if (p->slowKind == 5) {
                motion = 801;
            } else if ((predSpeed(f) >= 6144 && mtChance(int16_t(controlAbility(p) - 30))) || predVs(f) < -1504.0f) {
                dd = towardSide(dd, mirror, 3072);
                motion = 480;
            } else if (std::fabs(predVs(f)) > 3008.0f) {
                if (isHolder(p)) continue;
                motion = 451;
            }
            ref = p->runSpeed * 7 / 10;
        }
        if (!actMotionMeetsBall(person, motion, dd, ref, mirror, start, f, 10, frameStep, mode)) {
            if (st14TrySideTouch(person, d, mtAngleDiffAbs(dd, e))) return 1;
            continue;
        }
        // 82944 is 288 squared: a ball above 256 and that close is left for a later contact unless
        // the direction already agrees with w.
        if (mtBall->pos[1] < -256.0f && p->distSqToBall < 82944u && mtAngleDiffAbs(e, w) >= 16) continue;
        // When only the command bit forced the direction, a fast runner gets no run-on touch here
        // except 801.
        if (forcedHere && !(p->runSpeed <= mtTiredSpeed(p, 4352) || in(uint32_t(motion), {801, 850, 859}))) continue;
        actStartControlMotion(person, dd, motion, sd, k, f, mirror, refSpeed);
        return 1;
    }
    return 0;
}
