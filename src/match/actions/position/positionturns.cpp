// Turns out of a run and the run variants of the move-to-position state. The
// variants run toward the target while the body faces the ball: forward,
// diagonal, sideways, back-diagonal and backward, in two sets.
#include "match/actions/position/positionturns.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/position/position.h"
#include "match/actions/position/positionkit.h"
#include "match/actions/turn/stopping.h"
#include "match/ai/runmode.h"
#include "match/control/motion/runturns.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/random.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"
#include "match/teamai/turns.h"

using namespace poskit;

namespace {

// Motions 283-287 steer as 290-294.
uint32_t variantOf(uint32_t m) { return m >= 283 && m <= 287 ? m + 7 : m; }
// Covers 277-281, 283-287 and 290-294, the motions variantFacing can give a facing for; other
// motions go through the switch in actSteerRunVariant.
bool steersAsVariant(uint32_t m) { return m >= 277 && m <= 294 && m != 282 && m != 288 && m != 289; }

// The facing a variant keeps while running toward dir.
uint16_t variantFacing(const PersonRecord* p, uint32_t m, uint32_t dir, uint32_t look) {
    // Angles are 16 bits to the full turn, so 8192 is an eighth, and the mirror picks the side the
    // body is turned to. With dir 16384, motion 280 faces 24576 unmirrored and 8192 mirrored.
    const bool mir = p->motion->mirror != 0;
    switch (variantOf(m)) {
    case 279: return uint16_t(dir);
    // Follows the movement actually reached, not the target, so the caller must update moveDir
    // before asking for the facing.
    case 292: return p->moveDir;
    case 280: case 293: return uint16_t(mir ? dir - 8192u : dir + 8192u);
    case 281: case 294: return uint16_t(mir ? dir - 16384u : dir + 16384u);
    case 278: return uint16_t(look);
    case 291: return uint16_t(mir ? dir - 24576u : dir + 24576u);
    case 277: return uint16_t(dir + 32768u);
    case 290: return uint16_t(look);
    default: return p->facing;
    }
}

// The variant of a set for the coarse difference of the target and the look direction.
uint32_t firstSet(uint32_t d) { return d < 16 ? 279 : d < 48 ? 280 : d < 80 ? 281 : d < 112 ? 278 : 277; }
// Coarse differences count 256 to the turn, so the bands are centred on 0, 32, 64, 96 and 128. A
// difference of 60 gives 294, the quarter-turn variant.
uint32_t secondSet(uint32_t d) { return d < 16 ? 292 : d < 48 ? 293 : d < 80 ? 294 : d < 112 ? 291 : 290; }

// With keepStride the new motion enters at the cycle position of the old one, so the legs carry
// on; otherwise it begins at frame 0.
void startAtPosOrZero(MotionCtrl* c, uint32_t m, bool keepStride) {
    if (keepStride)
        sysMotionStartAtPos(c, int(m), sysMotionGetPos(c));
    else
        start(c, m, 0);
}

// Picks 104 when more than the cruise speed is wanted and 105 otherwise, mirrored by the side of
// the facing on which dir lies. Turn rate, goal and action step are left to the caller.
void startTurn104or105(PersonRecord* p, uint32_t dir, int frame) {
    MotionCtrl* c = p->motion;
    start(c, p->wantSpeed > cruise(p) ? 104 : 105, frame);
    c->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
}

}  // namespace

// Starts or continues a turn while running, with m as the wanted mirror. The 909 branch returns
// early and so leaves facing, speed and runDir alone; the other branches all share the update at
// the end.
void actMoveStartRunTurn(int person, uint8_t m, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    dir &= 0xFFFFu;
    if (mtMotionIn(c->motionId, MOTIONS_INTO_TURN_909)) {
        start(c, 909, 0);
        blend(c, 4);
        p->actionStep = 27;
        return;
    }
    // The default step, which the branches below may replace with 23 or 1.
    p->actionStep = 64;
    if (c->motionId != 182) {
        // Coming from 191 the mirror already playing is kept and m is ignored, so the turn does
        // not change sides in the middle.
        sysMotionSwitchSide(c, 182, c->motionId == 191 ? c->mirror : m);
    } else if (c->mirror == m) {
        // The right motion on the right side only needs to loop; when no more than cruise speed is
        // wanted it passes to 191 at the same phase.
        sysMotionKeepInLoop(c);
        if (slowWanted(p)) {
            switchTo(c, 191);
            p->turnGoal = uint16_t(dir);
            p->actionStep = 23;
        }
    } else {
        // The same motion on the other side: flipping the mirror changes the pose at once, so six
        // frames of blending cover the jump.
        c->mirror = m;
        blend(c, 6);
        p->actionStep = 1;
        p->gaitCode = 255;
    }
    p->facing = approach(p->moveDir, p->facing, 3584);
    plApproachRunSpeed(person, p->wantSpeed, int32_t(p->tiredness) + 32);
    p->runDir = p->moveDir;
}

// Advances one frame of a run toward dir according to the motion playing. Returns 1 while the
// turns 183 and 188 play, or when 913 must brake through step 10, and 0 otherwise.
uint32_t actSteerRunVariant(int person, uint32_t dir) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    dir &= 0xFFFFu;
    // Outside state 7 lookDir is not used here, and the angle to the ball stands in for it.
    const uint32_t look = p->actionState == ACT_7_MOVE_TO_POSITION ? p->lookDir : p->angleToBall;
    const uint32_t td = mtAngleDiffAbs(p->moveDir, dir);
    const uint32_t m = c->motionId;
    const int32_t t32 = int32_t(p->tiredness) + 32;
    if (steersAsVariant(m)) {
        sysMotionKeepInLoop(c);
        p->turnGoal = uint16_t(dir);
        // More than 80 of 256 (112.5 degrees) off is too sharp to curve into. The person slows
        // first and takes the new direction only below 1024; until then facing and movement
        // direction stay as they were.
        if (td > 80) {
            plDecelerate(person, 1024);
            if (p->runSpeed < 1024) p->moveDir = uint16_t(dir);
            return 0;
        }
        // Slow runs and 281 take the direction at once; the others bend toward it, 278 at half the
        // rate.
        if (p->runSpeed < 1024 || m == 281)
            p->moveDir = uint16_t(dir);
        else
            p->moveDir = approach(dir, p->moveDir, m == 278 ? 512 : 1024);
        p->facing = approach(variantFacing(p, m, dir, look), p->facing, 1024);
        actApplyMotionMovement(person);
        p->runDir = p->moveDir;
        if (m == 279) sysMotionSetSpeedPct(c, mtRandomSpread(10));
        return 0;
    }
    switch (m) {
    case 183:
        // Body and movement turn separately here: the facing goes to faceGoal and the movement to
        // turnGoal. At the end 913 takes over the current speed as its motion speed, so the pace
        // does not jump.
        p->facing = stepToward(p->faceGoal, p->facing, p->turnRate);
        p->moveDir = approach(p->turnGoal, p->moveDir, 8192);
        plApproachRunSpeed(person, 2048, t32);
        if (ended(c)) {
            start(c, 913, 18);
            p->motionSpeed = p->runSpeed;
            p->turnGoal = p->moveDir;
        }
        return 1;
    case 188:
        // The body turns only during the first 20 frames; the rest of the motion plays out with
        // the facing fixed.
        if (c->frame < 20.0f) turnUpToward(p, p->turnRate, p->faceGoal);
        actApplyMotionMovement(person);
        if (ended(c)) {
            p->runSpeed = 0;
            start(c, 913, 0);
            p->motionSpeed = 0;
        }
        return 1;
    case 913:
        if (ended(c)) sysMotionKeepInLoop(c);
        // A target a quarter turn or more off the movement at speed 2049 or above cannot be
        // steered to, so step 10 takes over.
        if (td >= 64 && p->runSpeed >= 2049) {
            p->actionStep = 10;
            return 1;
        }
        p->turnGoal = uint16_t(dir);
        if (p->runSpeed > 1152) {
            p->moveDir = approach(dir, p->moveDir, 512);
            // The body is kept pointing opposite to the movement, so it turns with the path; at
            // 1152 or slower both angles are held.
            p->facing = approach(p->moveDir + 32768u, p->facing, 512);
        }
        actApplyMotionMovement(person);
        return 0;
    case 915:
        sysMotionKeepInLoop(c);
        p->turnGoal = uint16_t(dir);
        p->facing = approach(dir, p->facing, 256);
        p->motionSpeed = 2048;
        actApplyMotionMovement(person);
        return 0;
    default:
        return 0;
    }
}

// Picks the motion for a large change of direction. The cases are tried in order and the first
// match returns, so the special motions must come before the general speed tests. fd is a fine
// angle difference, 65536 to the turn, supplied by the caller.
void actMoveTurnBig(int person, uint32_t look, uint32_t dir, uint32_t fd, uint32_t dist2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    look &= 0xFFFFu;
    dir &= 0xFFFFu;
    const uint32_t m = c->motionId;
    const int32_t v = p->runSpeed;
    // The body points 135 degrees or more away from a target the movement already roughly follows,
    // so only the body has to come round.
    if (mtAngleDiffAbs(dir, p->facing) >= 96 && mtAngleDiffAbs(dir, p->moveDir) < 49) {
        start(c, 3, 0);
        blend(c, 6);
        actSetTurnRate(person, dir);
        p->turnGoal = uint16_t(dir);
        c->mirror = mtAngleAhead(dir, look) ? 1 : 0;
        p->actionStep = 1;
        // The first step of the turn is taken in this same frame, so turn rate and mirror must be
        // set before it: the mirror decides the sign.
        turnDown(p, p->turnRate);
        return;
    }
    if (mtMotionIn(m, MOTIONS_TURN_GROUP_A)) {
        start(c, 104, 0);
        c->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
        actSetTurnRate(person, dir);
        p->motionSpeed = p->wantSpeed;
        p->actionStep = 1;
        blend(c, 6);
        p->gaitCode = 255;
        return;
    }
    if (m >= 277 && m <= 281) {
        p->actionStep = 32;
        p->stateTimer = T(16);
        return;
    }
    // Almost standing still with the target well behind the look direction: no momentum has to be
    // kept, so the movement direction is set outright.
    if (p->actionState == ACT_7_MOVE_TO_POSITION && mtAngleDiff(look, dir) >= 24576 && fd >= 24577 && v < 1024) {
        start(c, 2, 0);
        p->turnGoal = p->moveDir = uint16_t(dir);
        p->actionStep = 48;
        return;
    }
    if (m == 0 || m == MOTION_STAND) {
        p->actionStep = 32;
        p->stateTimer = T(16);
        return;
    }
    if (mtMotionIn(m, {193, 276, 284, 286, 287, 291, 293, 294})) {
        if (p->actionState == ACT_7_MOVE_TO_POSITION && mtAngleDiff(p->moveDir, dir) >= 24576) {
            p->actionStep = 10;
            return;
        }
        c->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
        p->turnGoal = uint16_t(dir);
        start(c, p->wantSpeed > cruise(p) ? 367 : 105, 0);
        // Speed survives only above 1024 with the movement less than 33 of 256 off the target; the
        // turn then enters at frame 6. At speed 2000, a difference of 20 keeps the speed and one
        // of 40 drops it to 0.
        if (v <= 1024 || mtAngleDiffAbs(p->moveDir, dir) >= 33) {
            p->moveDir = uint16_t(dir);
            p->runSpeed = 0;
        } else {
            c->frame = 6.0f;
        }
        actSetTurnRate(person, dir);
        p->motionSpeed = p->wantSpeed;
        p->actionStep = 1;
        blend(c, 6);
        p->gaitCode = 255;
        return;
    }
    if (v > 1024) {
        // The movement is already within about 35 degrees of the target while fd is 7680 or more,
        // so the turn skips its first frames and the speed is kept.
        if (fd >= 7680 && mtAngleDiffAbs(p->moveDir, dir) < 25) {
            p->turnGoal = uint16_t(dir);
            startTurn104or105(p, dir, 0);
            c->frame = 6.0f;
            actSetTurnRate(person, dir);
            p->motionSpeed = p->wantSpeed;
            blend(c, 6);
            p->actionStep = 1;
            p->gaitCode = 255;
        } else {
            p->actionStep = 1;
            // The squared distance is unsigned and the parameter signed, so it is capped at
            // INT32_MAX to keep far targets from turning negative.
            actStartTurnOrCycle(person, dir, look, int32_t(dist2 > INT32_MAX ? INT32_MAX : dist2), p->wantSpeed);
        }
        return;
    }
    const uint16_t stepWas = p->actionStep;
    // From here the person is slow, and fd alone sets the size of the turn: above an eighth of a
    // turn 104 or 105, above a sixteenth 182 or 191, below that 704 or 696.
    if (fd >= 8193) {
        startTurn104or105(p, dir, 0);
        p->motionSpeed = p->wantSpeed;
    } else if (fd >= 4097) {
        if (slowWanted(p)) {
            start(c, 191, 0);
            p->actionStep = 23;
        } else {
            start(c, 182, 0);
        }
        c->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
    } else if (slowWanted(p)) {
        start(c, 696, 0);
        p->actionStep = 23;
    } else {
        start(c, 704, 0);
    }
    blend(c, 4);
    if (p->actionStep == stepWas) p->actionStep = 1;
    actSetTurnRate(person, dir);
    p->turnGoal = uint16_t(dir);
}

// Brakes a run so that the person can turn to look. The angle between look and movement decides
// whether a brake motion is needed, and speed decides which one.
void actMoveBrakeTurn(int person, uint32_t look) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    look &= 0xFFFFu;
    const uint32_t cd = mtAngleDiffAbs(look, p->moveDir);
    const uint32_t m = c->motionId;
    // The mirror of a brake: look on the negative side of the movement.
    const uint8_t brakeMirror = ((p->moveDir - look) & 0xFFFFu) <= 32768u ? 1 : 0;
    if (m == 276) {
        c->mirror = brakeMirror;
        c->frame = float(sectionEnd(276));
        p->actionStep = 11;
        return;
    }
    // Moving nearly opposite to look while the body is within about a quarter turn of it needs no
    // turning brake, so step 10 follows directly.
    if (cd >= 104 && mtAngleDiffAbs(p->facing, look) < 65) {
        p->actionStep = 10;
        return;
    }
    if (cd > 24 && m != 1) {
        const int32_t v = p->runSpeed;
        // The limit for the hard brake falls with tiredness: 6912 at tiredness 0, 5712 at 100.
        if (v > (576 - int32_t(p->tiredness)) * 12) {
            if (!(m == 198 && mtAngleDiffAbs(p->moveDir, look) >= 122)) c->mirror = brakeMirror;
            start(c, 192, 0);
            p->turnRate = uint16_t(plTurnPerFrameForMotion(person, 90));
            p->motionSpeed = v;
            p->gaitCode = 255;
            p->specialMove = T(2);
            return;
        }
        if (!mtMotionIn(m, {182, 190, 198})) c->mirror = brakeMirror;
        sysMotionBlendToPose(c, 200, 4.0f, 6);
        p->actionStep = 11;
        // The goal lies a quarter turn off the movement on the mirror's side. With moveDir 20000
        // and look 10000 the brake mirror is 1 and the goal 3616. It follows the mirror in use,
        // which 182, 190 and 198 keep from before.
        p->turnGoal = uint16_t(c->mirror ? p->moveDir - 16384u : p->moveDir + 16384u);
        actSetTurnRate(person, p->turnGoal);
        p->motionSpeed = v;
        p->specialMove = T(2);
        p->gaitCode = 255;
        return;
    }
    if (cd > 24 && m == 1) start(c, 1, sectionEnd(1));
    p->actionStep = 10;
}

// One frame of running with the first set, 277-281: refresh the angles, choose the variant, test
// for arrival, steer, then see whether this way of running should end.
void actMoveBackpedal(int person, uint32_t dist2, uint32_t ballDist2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    plAddFatigue(person, -100);
    uint32_t dir, look;
    // The two angles are refreshed on alternate frames: the look direction here, the target
    // direction on the person's own parity. stateWordB carries the target direction between them.
    if (!actMoveOwnParity(person)) {
        look = p->lookDir = p->angleToBall;
        dir = uint32_t(p->stateWordB) & 0xFFFFu;
    } else {
        look = p->lookDir;
        if (p->stateAux == 0) {
            dir = actMoveTargetDir(person);
            p->stateWordB = int32_t(dir);
        } else {
            // Counts down only on own-parity frames, so a held direction lasts about twice as many
            // frames as the count.
            p->stateAux--;
            dir = uint32_t(p->stateWordB) & 0xFFFFu;
        }
    }
    // Must come before motionSpeed is overwritten below, since it tests the speed left from the
    // previous frame.
    if ((p->runSpeed > 384 || p->motionSpeed >= 1025) && mtAngleDiffAbs(dir, p->moveDir) >= 48) {
        p->heldCopy = 0;
        actStopAndTurn(person, look);
        p->actionStep = 11;
        return;
    }
    p->motionSpeed = p->wantSpeed;
    const uint32_t m = c->motionId;
    uint32_t d = mtAngleDiffAbs(dir, look);
    bool stay = false;
    const int pos = sysMotionGetPos(c);
    switch (m) {
    // The playing variant gets a margin of 4 past its band, so a difference wavering at a border
    // does not swap motions every frame. With 277 playing, 109 becomes 113 and 277 stays, where
    // the plain band would give 278.
    case 277: if (d >= 108) d = 113; break;
    case 279: if (d <= 20) d = 15; break;
    case 280:
        if (d >= 12 && d <= 16) d = 17;
        else if (d >= 48 && d <= 52) d = 47;
        break;
    case 281:
        // In the middle of the cycle the motion is not interrupted: it runs on toward turnGoal,
        // the direction last steered to, and a new target waits.
        if (pos >= 1501 && pos <= 6999) {
            stay = true;
            dir = p->turnGoal;
        } else if ((d >= 44 && d <= 48) || (d >= 80 && d <= 84)) {
            stay = true;
        }
        break;
    case 278:
        if (pos >= 2001 && pos <= 6999) {
            stay = true;
            dir = p->turnGoal;
        } else if ((d >= 76 && d <= 80) || (d >= 112 && d <= 116)) {
            stay = true;
        }
        break;
    default: break;
    }
    const uint32_t want = stay ? m : firstSet(d);
    if (want != m) {
        // The stride is carried over only between members of this set, and only into 277, 279 and
        // 280; 278 and 281 begin at frame 0.
        const bool stride = m >= 277 && m <= 281;
        if (want == 277 || want == 279 || want == 280)
            startAtPosOrZero(c, want, stride);
        else
            start(c, want, 0);
        if (want == 277 || want == 278 || want == 280) quickStep(c);
        if (want == 278 || want == 280 || want == 281) c->mirror = mtAngleAhead(dir, look) ? 1 : 0;
        // Sets the sideways facing at once instead of easing into it, and needs the mirror chosen
        // just above.
        if (want == 281) p->facing = uint16_t(c->mirror ? dir - 16384u : dir + 16384u);
        blend(c, want == 278 ? 6 : 4);
    } else if ((m == 278 || m == 281) && c->mirror != (mtAngleAhead(dir, look) ? 1 : 0)) {
        // The target crossed to the ball's other side: straight backward a while.
        p->stateAux = T(16);
        dir = (look + 32768u) & 0xFFFFu;
        // Stored because the following frames read the direction from here while stateAux counts
        // down.
        p->stateWordB = int32_t(dir);
        sysMotionStartAtPos(c, 277, sysMotionGetPos(c));
        quickStep(c);
        blend(c, 8);
    }
    if (int64_t(dist2) < int64_t(p->arriveDist2)) {
        p->heldCopy = 0;
        actStopAndTurn(person, look);
        p->actionStep = 11;
        return;
    }
    actSteerRunVariant(person, dir);
    p->runDir = p->moveDir;
    // Widened in 64 bits and capped, since a quarter more can pass 32 bits: 4000000000 would
    // become 5000000000. On the squared value this is about 12 percent more distance.
    const uint64_t ball = uint64_t(ballDist2) * 5 / 4;
    if (p->stateTimer == 0 && !aiRunModeTest0(person, ball > UINT32_MAX ? UINT32_MAX : uint32_t(ball), 0))
        p->actionStep = 1;
}

// The counterpart of actMoveBackpedal for the second set, 290-294. Turn motions still playing are
// finished first and return before any variant is chosen.
void actMoveShuffle(int person, uint32_t dist2, uint32_t ballDist2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    plAddFatigue(person, -100);
    uint32_t dir, look;
    actMoveDirections(person, 0, &dir, &look);
    const uint32_t m = c->motionId;
    uint32_t d = mtAngleDiffAbs(dir, look);
    switch (m) {
    case 290: if (d >= 108) d = 113; break;
    case 291:
        // The same margin of 4 as in the first set, made by moving d back inside the band: with
        // 291 playing, 78 becomes 81, which keeps 291 where 78 would give 294.
        if (d >= 76 && d <= 80) d = 81;
        else if (d >= 112 && d <= 116) d = 111;
        break;
    case 292: if (d <= 20) d = 15; break;
    case 293:
        if (d >= 12 && d <= 16) d = 17;
        else if (d >= 48 && d <= 52) d = 47;
        break;
    case 294:
        if (d >= 44 && d <= 48) d = 49;
        else if (d >= 80 && d <= 84) d = 79;
        break;
    default: break;
    }
    const int32_t t = int32_t(p->tiredness);
    switch (m) {
    case 19:
    case 193:
        p->subStep = 0;
        // The goals swap roles in this motion: the body turns to turnGoal while the movement bends
        // to faceGoal.
        turnUpToward(p, p->turnRate, p->turnGoal);
        plApproachMotionSpeed(person, p->wantSpeed * 3 / 2, t + 12);
        p->moveDir = approach(p->faceGoal, p->moveDir, 1024);
        p->runDir = p->moveDir;
        if (!ended(c)) {
            actApplyMotionMovement(person);
        } else {
            sysMotionStartAtPos(c, 287, 0);
            p->motionSpeed = p->runSpeed;
            blend(c, 4);
        }
        return;
    case 183:
        p->facing = stepToward(p->faceGoal, p->facing, p->turnRate);
        plDecelerate(person, 1024);
        if (p->runSpeed < 1024) p->runSpeed = 1024;
        if (ended(c)) {
            // Closes a remaining error of less than about 45 degrees in one go, so the next motion
            // starts on the goal.
            if (mtAngleDiffAbs(p->facing, p->faceGoal) < 33) p->facing = p->faceGoal;
            if (p->runSpeed >= 1024) {
                start(c, 2, 16);
                p->specialMove = 0;
            } else {
                start(c, 0, 0);
                p->runSpeed = 0;
            }
        }
        return;
    case 187:
        // Renewed on every frame of the motion and cleared when it ends; the movement direction
        // jumps to the goal only at that end.
        p->specialMove = T(2);
        turnUp(p, p->turnRate);
        actApplyMotionMovement(person);
        if (ended(c)) {
            sysMotionChainNext(c);
            p->moveDir = p->runDir = p->turnGoal;
            p->specialMove = 0;
        }
        return;
    default: break;
    }
    // Too fast for a change of a quarter turn or more in either movement or body, so step 10 comes
    // before any new variant.
    if (p->runSpeed > 2048 && (mtAngleDiff(dir, p->moveDir) >= 16384 || mtAngleDiff(look, p->facing) >= 16384)) {
        p->actionStep = 10;
        return;
    }
    const uint32_t want = secondSet(d);
    if (want != m) {
        if (want != 292) {
            // A turn that gets started replaces the variant change and ends the frame. Note that
            // the two calls take look and dir in opposite order.
            if (taiTryStepTurn(person, look, dir)) return;
            if (want != 290 && taiTryQuickTurn(person, dir, look)) return;
        }
        if (want == 291 || want == 293 || want == 294) c->mirror = mtAngleAhead(dir, look) ? 1 : 0;
        // The stride is kept only when coming from 290-294, and never into 293.
        startAtPosOrZero(c, want, want != 293 && m >= 290 && m <= 294);
        blend(c, 4);
    }
    p->gaitCode = 4;
    if (int64_t(dist2) < int64_t(p->arriveDist2)) {
        p->heldCopy = 0;
        actStopAndTurn(person, look);
        p->actionStep = 11;
        return;
    }
    actSteerRunVariant(person, dir);
    p->runDir = p->moveDir;
    if (p->stateTimer != 0) return;
    // d goes in with the margin adjustment made above, not as the raw difference. The choice waits
    // until stateTimer has run out.
    const uint8_t style = aiRunModeChoice(person, dir, d, mtAngleDiff(p->facing, dir), dist2, ballDist2, 1);
    if (style == 0) {
        actStopAndTurn(person, look);
        p->actionStep = 29;
    } else if (style == 3) {
        // Style 3 leaves for step 1 only once the movement is within 17 of 256 of the target
        // direction; style 4 leaves at once, and other nonzero styles stay in this run.
        if (mtAngleDiffAbs(p->moveDir, dir) < 17) p->actionStep = 1;
    } else if (style == 4) {
        p->actionStep = 1;
    }
}
