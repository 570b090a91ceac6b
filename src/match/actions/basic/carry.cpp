// Carrying the ball at the feet: the carry direction, the body turn, the
// speed and motion of each carry motion, the touches, the swerve round an
// opponent and the loose-ball test; and the push of the ball ahead.
#include "match/actions/basic/carry.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/basic/run.h"
#include "match/actions/basic/run_kit.h"
#include "match/actions/actions.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/reactions.h"
#include "match/actions/common/motionmove.h"
#include "match/setpiece/setpiece.h"
#include "match/actions/common/runcycle.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/dribble/moverequest.h"
#include "match/actions/common/shared.h"
#include "match/actions/turn/sprintturn.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/personstate.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/shootangle.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/teamai.h"
#include "runtime/motionfile.h"

using namespace runkit;

namespace {

// Angles come in two scales here: headings run 0..65535 for a full turn, while mtAngleDiffAbs
// results are compared in 1/256 turns, so 32 is 45 degrees and 64 a quarter turn. Distances called
// squared are compared with squares, such as 73984 for 272 units.
constexpr uint32_t kPadDirBit = 0x200;
constexpr uint32_t kSprintBit = 0x800;
constexpr int kCarryCycle = 554;
constexpr int kLongPush = 20;
constexpr int kSlowOnBall = 50;
constexpr int32_t kLooseDistSq = 262144;  // 512 units from the ball's point 4 frames ahead
// The difference is cut to 16 bits and read as signed, so it is the short way round. From 65000 to
// 500 gives 1036, not -64500.
int16_t signedTurn(uint32_t from, uint32_t to) { return int16_t(uint16_t((to - from) & 0xFFFFu)); }
uint32_t turnToward(uint32_t target, uint32_t cur, uint32_t step) {
    return mtAngleApproachScaled(target & 0xFFFFu, cur & 0xFFFFu, step) & 0xFFFFu;
}

const BallRecord& ball() { return *mtBall; }
// The index is capped at the last predicted step, so a look further ahead than the path is long
// reads its end point instead of running off the array.
float predX(int n) { return mtBall->predX[std::min(int(frames(n)), BALL_PREDICT_STEPS - 1)]; }
float predZ(int n) { return mtBall->predZ[std::min(int(frames(n)), BALL_PREDICT_STEPS - 1)]; }
// Low enough to play at the feet: little vertical speed and no higher than L(96).
bool ballLowAtFeet(int person) {
    // Height grows more negative upward, so a larger pos[1] is a lower ball and >= means no higher
    // than the limit.
    return std::fabs(ball().vertSpeed) <= 4512.0f && int32_t(ball().pos[1]) >= reachHeight(person, 96);
}

int motionPos(const PersonRecord* p) { return p->motion ? sysMotionGetPos(p->motion) : 0; }
// Twice a header byte: the motion's section start (byte 1) or its mark (byte 3).
float headerFrames(const PersonRecord* p, int byte) {
    // With no motion or no header this gives 0, so callers must accept frame 0 as the section
    // start or mark.
    const MotionHeader* h = p->motion ? sysMotionGetHeader(int(p->motion->motionId)) : nullptr;
    if (!h) return 0.0f;
    return 2.0f * float(byte == 1 ? h->sectionStart : h->spare3);
}
void playAtPct(PersonRecord* p, int pct) {
    if (p->motion) sysMotionSetSpeedPct(p->motion, pct);
}
// Start a motion at a cycle position (0..10000): a position past the end of
// the cycle wraps round it.
void startAtPos(PersonRecord* p, int id, int pos, int blend) {
    if (!p->motion) return;
    sysMotionStartAtPos(p->motion, id, pos);
    if (blend) sysMotionBlendTo(p->motion, id, p->motion->frame, blend);
}
void switchKeepPhase(PersonRecord* p, int id) {
    if (p->motion) sysMotionSwitchKeepPhase(p->motion, id, p->motion->frame);
}

bool inRange(int m, int lo, int hi) { return m >= lo && m <= hi; }
bool isSidestep(int m) { return m == 43 || m == 45 || inRange(m, 194, 197); }

// The working values of one carry frame, passed from step to step. q and k start at 0 and are
// filled before speedAndMotion reads them. T counts as a request only when haveT is set; followUp
// reads T regardless and then sees 0.
struct Carry {
    int person;
    PersonRecord* p;
    uint32_t g;        // carry direction
    int64_t q;         // squared distance to the ball's point 4 frames ahead
    uint32_t k;        // facing against the 8-way direction, 1/256 turns
    int32_t T = 0;     // target speed of this frame
    bool haveT = false;
    bool stopTest = false;
    bool endCarry = false;
};

void setT(Carry& c, int32_t t) {
    c.T = t;
    c.haveT = true;
}

bool padHeld(const PersonRecord* p) { return ForcedDirCode || (p->heldWord & kPadDirBit); }

// Standing start of the carrier with the pad pushing while slow on the ball.
bool slowPadStart(const Carry& c, int32_t s) {
    // With a tiredness of 0 the wanted speed must be under 320 * 12 = 3840. The ball must also be
    // close, with slack for its speed: at 2560 the limit is 2560 / 128 + 160 = 180 units.
    const PersonRecord* p = c.p;
    return ForcedDirCode && p->runSpeed < 2048 && s < (320 - int32_t(p->tiredness)) * 12 &&
           int64_t(p->ballDist) < ball().speed / 128 + 160;
}

// Picks this frame's target speed and any change of motion from the motion now playing. Most cases
// ask for a speed through setT and leave the easing to actCarryStep; a case that already eases the
// speed itself leaves haveT false, or the speed would be changed twice in one frame.
void speedAndMotion(Carry& c) {
    PersonRecord* p = c.p;
    const int person = c.person;
    const int m = motionId(p);
    const int32_t top = topSpeed(p), C = abilityC(p), B = abilityB(p);
    const int32_t s = std::min(plSpeedUnderHighBall(person), top);
    const bool turnWanted = plCarrierWantsTurn(person) != 0;
    const bool ahead = plCarrierBallAhead(person) != 0;
    const int32_t ballSpeed = ball().speed;
    switch (m) {
    // If neither branch sets a speed, T stays 0 and followUp keeps him standing while the ball is
    // within 320 units. With the pad pushing, the motion stays 0 here and followUp decides whether
    // he sets off.
    case 0:
        plDecelerate(person, 512);
        if (ForcedDirCode && !turnWanted) setT(c, plSpeedUnderHighBall(person));
        else if (s >= (320 - int32_t(p->tiredness)) * 12) {
            startMotion(p, kCarryCycle, 0.0f, 0);
            p->moveDir = p->facing;
            setT(c, s);
        }
        return;
    case kLongPush:
        // The wanted speed is read again without the cap at top. A clearly slower want drops to
        // the slow motion, a moderately slow one only returns to the carry cycle, and otherwise
        // the long push plays on.
        if (ahead || turnWanted) {
            const int32_t s2 = plSpeedUnderHighBall(person);
            if (s2 < top * 90 / 100 && p->runSpeed <= top) {
                startMotion(p, kSlowOnBall, 0.0f, 4);
            } else if (s2 < mtTiredSpeed(p, 6400)) {
                switchKeepPhase(p, kCarryCycle);
            }
            setT(c, s2);
        } else {
            playAtPct(p, 0);
            plApproachRunSpeed(person, baseSpeed(p) + 3 * B - 937, int32_t(p->paceRate) - C / 10 + 48);
            if (c.q < 65536 && !(p->heldWord & kPadDirBit) && (!ForcedDirCode || c.k < 15))
                switchKeepPhase(p, kCarryCycle);
        }
        return;
    case 24: {
        if (mtMotionEnded(p)) startMotion(p, kCarryCycle, 0.0f, 0);
        else motionWaitFlag(p) = 1;
        int32_t t = top;
        // Within 320 units and with no pad direction he matches a slower ball. Beyond 352 units he
        // runs at 110 percent of its speed, so a ball at 5000 asks for 5500. The cap at top comes
        // last and wins over both.
        if (c.q < 102400 && !ForcedDirCode && ballSpeed < top) t = ballSpeed;
        if (c.q > 123904) t = ballSpeed * 110 / 100;
        setT(c, std::min(t, top));
        return;
    }
    case 38: {
        const int32_t t = (ahead || turnWanted) ? s : top;
        setT(c, t);
        // Once the touch timer has run out and the ball is slow, he goes over to motion 51. The
        // flag bit set here is read by the general rule below, which then matches his speed to the
        // ball's while he owns it.
        if (!ForcedDirCode && touchTimer(p) == 0 && ballSpeed < 4096) {
            steerTimer(p) = uint8_t(mtRateByte);
            touchTimer(p) = frames(8);
            switchKeepPhase(p, 51);
            kickFlags(p) |= 1;
        } else if (t >= top - 256 && p->runSpeed >= top - 256) {
            switchKeepPhase(p, kCarryCycle);
        }
        return;
    }
    case 39: case 40: case 41: case 42:
    case 366: case 378: case 379: {
        const bool swerve = m <= 42;
        if (!swerve) plApproachMotionSpeed(person, (448 - int32_t(p->tiredness)) * 12, int32_t(p->tiredness) + 32);
        else if (p->runSpeed < mtTiredSpeed(p, 6400)) plApproachMotionSpeed(person, baseSpeed(p), int32_t(p->tiredness) + 32);
        else plApproachMotionSpeed(person, baseSpeed(p), int32_t(p->paceRate) - C / 10 + 40);
        if (mtMotionEnded(p)) {
            startMotion(p, kCarryCycle, 0.0f, 4);
        } else {
            motionWaitFlag(p) = 1;
            actApplyMotionMovement(person);
        }
        plShoulderContact(person);
        return;
    }
    case kSlowOnBall: {
        if (std::abs(p->runSpeed - ballSpeed) <= 1024) p->poseClass = 4;
        // The floors are applied before the ceiling, so the ceiling wins. With top 6000 and the
        // ball at 6000, the floor of 5400 is cut to 4800. The cap near the ball comes after both
        // and has the last word.
        int32_t t = (!ahead && !(padHeld(p) && turnWanted)) ? std::max(p->runSpeed * 90 / 100, mtTiredSpeed(p, 4352))
                                                            : plSpeedUnderHighBall(person);
        t = std::max({t, ballSpeed * 9 / 10, int32_t(2048)});
        t = std::min(t, top * 8 / 10);
        t = taiCapSpeedNearBall(person, t);
        setT(c, t);
        const float f = mtMotionFrameOf(p);
        if (int32_t(ball().predY[0]) >= reachHeight(person, 64) && !(f > 4.0f && f <= 16.0f) && padHeld(p) &&
            ballOnGround()) {
            touchTimer(p) = frames(8);
            startMotion(p, 38, 0.0f, 4);
        } else if (mtMotionEnded(p)) {
            steerTimer(p) = uint8_t(mtRateByte);
            touchTimer(p) = frames(8);
            startMotion(p, 51, 0.0f, 4);
        }
        return;
    }
    case 51: {
        int32_t t = top * 70 / 100;
        // Within 192 units he is held to 95 percent of the ball's speed so that he does not run
        // past it. Motion 52 below allows 102 percent instead, but no more than half of top.
        if (c.q < 36864 && ballSpeed > 1024) {
            t = std::min(t, ballSpeed * 95 / 100);
            if (p->runSpeed < 3072) switchKeepPhase(p, 52);
        }
        setT(c, t);
        return;
    }
    case 52: {
        int32_t t = top / 2;
        if (c.q < 36864) t = std::min(t, ballSpeed < 2048 ? int32_t(1044) : ballSpeed * 102 / 100);
        setT(c, t);
        return;
    }
    case 478: case 634:
        playAtPct(p, 10);
        if (mtMotionEnded(p)) {
            sysMotionChainNextBlend(p->motion);
            const uint8_t foot = uint8_t(ability(p, 0, 0, 1));
            if (p->motion->mirror != foot) {
                // The other foot leads: the cycle half a stride on.
                p->motion->mirror = foot;
                // Half the 0..10000 cycle is added and wrapped, so position 8000 becomes 3000 and
                // the stride carries on with the other leg instead of starting over.
                startAtPos(p, kCarryCycle, (motionPos(p) + 5000) % 10000, 0);
            }
        }
        setT(c, top);
        return;
    case 923:
        if (p->motion && sysMotionIsAtFrame(p->motion, headerFrames(p, 3))) startAtPos(p, kCarryCycle, 714, 0);
        else motionWaitFlag(p) = 1;
        setT(c, (p->heldWord & kPadDirBit) ? baseSpeed(p) + 3 * B - 937 : top);
        return;
    default:
        break;
    }
    if (isSidestep(m)) {
        if (actSteerRunCycle(person, c.g, top)) startAtPos(p, kCarryCycle, motionPos(p) + 1500, 4);
        // When the pad pushes and neither the ball ahead nor a turn calls for a change, no speed
        // is set here and actCarryStep leaves the run speed alone.
        if (!ForcedDirCode || ahead || turnWanted) {
            if (slowPadStart(c, s)) {
                startMotion(p, 0, 0.0f, 4);
                setT(c, s);
            } else if (s < top * 90 / 100 && p->runSpeed <= top) {
                startMotion(p, kSlowOnBall, 0.0f, 4);
                setT(c, s);
            }
        }
        return;
    }
    if (m == kCarryCycle) {
        const uint32_t style = ability(p, 0, 8, 2);
        static constexpr int kStyleCycle[4] = {kCarryCycle, 692, 562, 555};
        // The table has four entries, so the style must stay within 0..3. m still holds the old id
        // after the switch, which is why the test below also covers a cycle swapped here.
        if (style) switchKeepPhase(p, kStyleCycle[style]);
    }
    if (m == kCarryCycle || m == 555 || m == 562 || m == 692) {
        playAtPct(p, 10);
        if (p->motion) sysMotionKeepInLoop(p->motion);
    }
    // The general rule.
    if ((kickFlags(p) & 1) && BallOwner == c.person) {
        p->poseClass = 4;
        setT(c, ballSpeed);
        if (ballSpeed < mtTiredSpeed(p, 5888) && p->runSpeed <= top) startMotion(p, kSlowOnBall, 0.0f, 4);
        return;
    }
    setT(c, top);
    // Top speed stands unless a branch lowers it. With top 6000 the bar is 5400: a wanted speed of
    // 5200 falls through to the slow motion, while 5500 with the ball at 6000 keeps the cycle and
    // allows the stop test.
    if (padHeld(p) && !ahead && !turnWanted) {
        c.stopTest = true;
    } else if (slowPadStart(c, s)) {
        startMotion(p, 0, 0.0f, 4);
        setT(c, s);
    } else if ((ForcedDirCode || p->runSpeed > top || (p->heldWord & kPadDirBit) || ballSpeed >= top || c.q > 73984) &&
               s >= top * 90 / 100) {
        c.stopTest = true;
        setT(c, s);
    } else {
        startMotion(p, kSlowOnBall, 0.0f, 4);
        setT(c, s);
    }
    if (c.stopTest) {
        const uint32_t t = mtAngleDiffAbs(p->facing, p->moveDir);
        // 79 is about 111 degrees between body and movement. Past that he stops dead; the other
        // way in is a nearly standing carrier whose steer timer has run out. The step written here
        // makes actCarryStep return before any touch or command.
        if (t > 79 || (steerTimer(p) == 0 && p->runSpeed < 1024)) {
            startMotion(p, kCarryCycle, 5.0f, 4);
            heldDir(p) = p->facing;
            if (t > 79) p->runSpeed = 0;
            p->actionStep = RUN_STEP_STOP_ON_BALL;
        }
    }
}

// The long-touch permission: a long touch is not played in the first frames
// of a fresh carry, from the long push, or while the ball stays close.
bool longTouchAllowed(const Carry& c) {
    const PersonRecord* p = c.p;
    if (ToucherStreak == 0 && BallTouchTimer < float(frames(16))) return false;
    if (motionId(p) == kLongPush) return false;
    // Within 336 units the ball normally counts as close, and up to 368 if it is not too fast.
    // With the 0x200 bit held and no pad direction, close shrinks to 256 units: a ball 300 units
    // off then allows the long touch, but with a pad direction it does not.
    const bool close = c.q <= 135424 && (c.q <= 112896 || ball().speed <= mtTiredSpeed(p, 8192)) &&
                       (c.q <= 65536 || ForcedDirCode || !(p->heldWord & kPadDirBit));
    return !close;
}

void cycleDecision(Carry& c, bool lt) {
    PersonRecord* p = c.p;
    const int m = motionId(p);
    const int pos = motionPos(p);
    const int32_t top = topSpeed(p);
    // He is gaining on a near ball with the pad pushing, so the stride is broken off for a touch
    // motion. Late in the stride 272 units is near enough; from 7000 on, or in the first fifth, it
    // takes 224 units and a speed above 2048.
    if (ForcedDirCode && p->runSpeed > ball().speed && c.q < 73984 &&
        (pos >= 8000 || ((pos < 2000 || pos > 7000) && p->runSpeed > 2048 && c.q < 50176))) {
        startMotion(p, m == 555 ? 634 : 478, 0.0f, 4);
        const uint32_t toBall = mtAngleTo(p->pos[0], p->pos[2], predX(4), predZ(4));
        // The motion is mirrored toward the ball's side only when the ball is more than 3/256 of a
        // turn off his facing; a ball nearly straight ahead keeps the current leg.
        if (mtAngleDiffAbs(toBall, p->facing) > 3 && p->motion) p->motion->mirror = signedTurn(p->facing, toBall) < 0 ? 1 : 0;
        playAtPct(p, 10);
        return;
    }
    // Nothing below may cut in before the motion's section start. Without a motion both sides are
    // 0 and the function also leaves here.
    if (float(p->motion ? p->motion->frame : 0.0f) <= headerFrames(p, 1)) return;
    if (taiIsSharpTurn(c.person, uint32_t(signedTurn(p->facing, c.g)) & 0xFFFFu, c.g)) {
        actSteerRunCycle(c.person, c.g, c.T);  // the feint round the turn
        return;
    }
    if (ball().reachCountdown == 0 && lt && touchTimer(p) == 0 && p->runSpeed > top - 256) {
        // With the ball over 512 units away on the ground, his own facing stands in for the pad
        // direction. ForcedDirCode is shared, so the later steps of this frame, the touch among
        // them, see it as a push on the pad.
        if (c.q > kLooseDistSq && ballOnGround()) ForcedDirCode = taiAngleToPadDir(p->facing);
        // The long push from a little further on in the stride (wraps past the cycle's end).
        startAtPos(p, kLongPush, pos + 200, 0);
    }
}

// Changes the motion after the speed is settled. It reads the motion id afresh because
// speedAndMotion may have just started another one.
void followUp(Carry& c, bool lt) {
    PersonRecord* p = c.p;
    const int m = motionId(p);
    // Standing on the ball sets off into the carry cycle (the last rule below)
    // once the wanted speed or the ball's distance calls for it: nothing else
    // takes him out of the standing motion, whose slowing eats the speed he
    // gains, and he crept after the ball at a walk.
    if (m == 0 && c.T < mtTiredSpeed(p, 4352) && p->distSqToBall < 102400) return;
    // These motions have their ways out in speedAndMotion. Without this return the last rule would
    // overwrite them with the carry cycle on the next frame.
    if (m == 24 || m == 43 || m == 45 || inRange(m, 194, 197) || m == kSlowOnBall || m == 478 || m == 634 ||
        m == 923)
        return;
    if (m == 39 || m == 41 || m == 42 || m == 366 || m == 378 || m == 379 || m == 40) {
        // The swerve is cut short once past frame 10 and the opponent is over 272 units away.
        // Motion 40 also ends when he stands more than 39/256 of a turn off the facing; 255 means
        // no opponent, so the angle table is not read then.
        bool clear = plDistToOppActive(c.person) > 73984;
        const uint8_t o = plOppActivePerson(c.person);
        if (m == 40 && o != 255) clear = clear || mtAngleDiffAbs(p->angleTo[o % 23], p->facing) > 39;
        if (mtMotionFrameOf(p) > 10.0f && clear && p->motion) sysMotionChainNext(p->motion);
        return;
    }
    if (m == 51 || m == 52) {
        const bool chase = BallHolder == 0 && plSpeedUnderHighBall(c.person) > topSpeed(p);
        // This comes down to the 0x200 bit held without the sprint bit.
        const bool held = !(p->heldWord & kSprintBit) && (p->heldWord & (kPadDirBit | kSprintBit));
        if (chase || ForcedDirCode || held) {
            switchKeepPhase(p, 38);
            touchTimer(p) = frames(8);
        }
        return;
    }
    if (m == kLongPush || m == 38 || m == kCarryCycle || m == 555 || m == 562 || m == 692) {
        cycleDecision(c, lt);
        return;
    }
    switchKeepPhase(p, p->runSpeed > topSpeed(p) ? kLongPush : kCarryCycle);
    p->moveDir = p->facing;
}

// The carrier's touch: the ball sent along the facing, rounded to an eighth.
void carrierTouch(Carry& c) {
    PersonRecord* p = c.p;
    const int person = c.person;
    const int32_t A = abilityA(p), B = abilityB(p), top = topSpeed(p);
    // Adding half an eighth and masking rounds to the nearest of eight directions: 11000 becomes
    // 15096 and then 8192. A facing of 62000 passes the full turn and comes out as 0.
    const uint32_t dir = ((p->facing + 4096u) & 57344u) & 0xFFFFu;
    // With top 6000, run speed 5000, A 80 and B 20 this is 5500 + 964 * 2 = 7428.
    int32_t P = (top + p->runSpeed) / 2 + ((1024 - A) + B) * 2;
    // Exactly one of the two held bits must be set for the long push; both or neither keeps the
    // ordinary touch.
    const bool one = ((p->heldWord & kPadDirBit) != 0) != ((p->heldWord & kSprintBit) != 0);
    if (int32_t(ball().predY[0]) > reachHeight(person, 64) && p->runSpeed > top - 128 && ForcedDirCode && one) {
        P = ((3 * B + baseSpeed(p) - 425 + p->runSpeed) / 2) * (366 - A / 2) / 256 + 1280;
        switchKeepPhase(p, kLongPush);
        touchTimer(p) = frames(8);
    } else if (motionId(p) == kLongPush) {
        switchKeepPhase(p, kCarryCycle);
        touchTimer(p) = frames(8);
    }
    P = plKickStrengthVary(person, dir, P);
    int32_t U = (-512 - A) * 4;
    const int m = motionId(p);
    if (m == 51 || m == 52) {
        U = -256 - A;
        // For motions 51 and 52 the strength worked out so far, its variation included, is thrown
        // away. The ball goes at 140 percent of his own speed, so 3000 gives 4200 and it stays
        // near him.
        P = p->runSpeed * 140 / 100;
    } else if (inRange(m, 39, 42) || m == 366) {
        P = P * 110 / 100;
    } else if (m == kSlowOnBall) {
        U = -512 - A;
        P = P * 85 / 100;
    } else if (mtAngleDiffAbs(plGetDir8(person), p->facing) > 31) {
        P = P * 95 / 100;
    }
    int32_t lift;
    if (int32_t(ball().pos[1]) >= reachHeight(person, 48)) {
        lift = 2;
    } else {
        const int32_t skill = int32_t(plRescalePercent(ability(p, 6, 0, 7), 40)) / 12;
        const int32_t div = 16 - int32_t(mtRandom(skill));
        // A ball off the ground is lifted by a share of its height. With predY at -160 and a draw
        // of 0 the divisor is 16, giving -10 - 4 = -14, which is passed on as -13.
        lift = (div ? int32_t(ball().predY[0]) / div : 0) - 4;
    }
    ballKickWithCurve(uint32_t(person), dir, P, lift + 1);
    // The holder is set after the kick, since the kick leaves the ball without an owner and
    // actCarrierOnBall grants the next touch only to its holder. The countdown then bars that
    // touch for a while, and the path is predicted once the new spin is in place.
    BallHolder = uint8_t(person);
    plRefCaseNoteDribble(person);
    mtBall->spin = U;
    mtBall->reachCountdown = frames(8);
    ballPredictPath(frames(24));
    // The touch costs a little speed, less with a higher A: at 80 he keeps 99 percent, at 100 all
    // of it.
    p->runSpeed = p->runSpeed * (A / 20 + 95) / 100;
}

// Sends the carrier round an opponent who is near, moving and off to one side. Both 0 and 255
// stand for no usable opponent and must be rejected before the record is looked up.
void swerve(Carry& c) {
    PersonRecord* p = c.p;
    if (!taiIsOppChaserAhead(c.person)) return;
    const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
    if (o == 255 || o == 0) return;
    const PersonRecord* opp = mtPerson(o);
    if (p->distTo[o % 23] >= 57600) return;
    const uint32_t h = p->angleTo[o % 23];
    const uint32_t d = mtAngleDiffAbs(h, p->facing);
    const int om = motionId(opp);
    const bool tackling = om >= 0 && falls::headerKindByte(uint32_t(om)) == 32;  // no swerve from a tackle
    // The opponent must be between about 46 and 134 degrees off the facing; one straight ahead or
    // behind starts no swerve. His speed is measured against a limit scaled by the carrier's
    // tiredness, not his own.
    if (d <= 33 || d >= 95 || !(opp->runSpeed > mtTiredSpeed(p, 4352) || om == 359) || tackling) return;
    // At speed 3000 an angle of 80 gives 379, while at 5000 it gives 39. An angle of 50 gives 42
    // at either speed.
    const int id = (p->runSpeed <= 3840 && d > 71) ? 379 : d < 64 ? 42 : 39;
    startMotion(p, id, 0.0f, 4);
    if (p->motion) {
        p->motion->mirror = signedTurn(p->facing, h) < 0 ? 1 : 0;
        p->motion->speed *= 1.3f;
    }
    // The swerve cases of speedAndMotion ease the motion speed, so it has to begin at the speed he
    // is running.
    p->motionSpeed = p->runSpeed;
}

}  // namespace

// Without the second case nothing gives a rolling push back to the carrier
// (only the owner touches, and a kick leaves nobody owning the ball): he ran
// over it. The test is the one the stop on the ball takes it by.
int actCarrierOnBall(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (BallOwner == person) return 1;
    // The countdown is what stops him from kicking his own push again on the following frame.
    if (BallOwner != 0 || BallHolder != person || ball().reachCountdown) return 0;
    return p->distSqToBall < 2304 || actBallToContactPoint(person, 24, p->facing, 0, 0, 255, 0);
}

// One frame of the carry. The order matters: direction first, then body turn, speed, motion, touch
// and commands, each using what the earlier ones settled. Any step may move him to another state,
// so later changes of step check that he is still in the carry.
void actCarryStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Both entry steps reset the timers and fall through to a full carry frame. Only the first
    // also clears the kick power and resume state, so the other keeps a charge in progress.
    if (p->actionStep == RUN_STEP_CARRY_ENTRY || p->actionStep == RUN_STEP_CARRY_KEEP) {
        if (p->actionStep == RUN_STEP_CARRY_ENTRY) {
            p->kickPower = 0;
            p->resumeState = MT_RESUME_NONE;
        }
        // The hold count of the pad's 0x200 bit starts afresh: the word
        // holds the last state's work (the receive run's meet point), and
        // left standing it kept the bit held for the whole carry.
        p->dashHold = 0;
        kickByteB(p) = 0;
        touchTimer(p) = frames(6);
        steerTimer(p) = motionId(p) == 51 ? uint8_t(mtRateByte) : frames(6);
        p->actionStep = RUN_STEP_CARRY;
        actClearMoveRequest(person);
        kicked(p) = 0;
    }
    // 1. Bookkeeping.
    mtPersonSetAttention(person, 1);
    mtPersonSetLookByteA(person, 128);
    plDashHold(person);
    plAddFatigue(person, -200);
    p->poseClass = ForcedDirCode ? 6 : 2;
    plBallMeetPointCached(person);
    // 2. The carry direction.
    const BallRecord& b = ball();
    Carry c{person, p, mtAngleTo(p->pos[0], p->pos[2], predX(16), predZ(16)), 0, 0};
    const uint32_t dd = mtAngleDiff(c.g, b.dir);
    const bool highChip = b.touchKind == 5 && (b.predY[0] <= -72.0f || std::fabs(b.vertSpeed) >= 3008.0f);
    if (!highChip) {
        // True when the ball's point and its rolling direction lie on opposite sides of his
        // movement.
        const bool sides = (signedTurn(p->moveDir, c.g) < 0) != (signedTurn(p->moveDir, b.dir) < 0);
        // dd is how far the ball's roll departs from the line to its point. Under about 20 degrees
        // the pad may bend the carry, by a step that grows with dd (3000 gives 1500). Up to about
        // 34 degrees only the ball's roll does, and beyond that he heads straight for the point.
        if (dd <= 3584 && (mtAngleDiff(p->moveDir, b.dir) <= 3072 || sides)) {
            const uint32_t toPad = mtAngleApproach(plGetDir8(person), c.g, 2048) & 0xFFFFu;
            c.g = mtAngleApproach(toPad, c.g, dd / 2) & 0xFFFFu;
        } else if (dd <= 6144) {
            c.g = mtAngleApproach(b.dir, c.g, std::min<uint32_t>(dd, 2048) / 2) & 0xFFFFu;
        }
    }
    // 3. Facing too far off the carry ends it after this frame.
    c.endCarry = mtAngleDiffAbs(p->facing, c.g) >= 32;
    // 4.
    c.q = mtDistSqInt(p->pos[0], p->pos[2], predX(4), predZ(4));
    c.k = mtAngleDiffAbs(p->facing, plGetDir8(person));
    // 5. The body turn.
    const int m = motionId(p);
    // In these motions the body and the movement turn as one, faster when he is slow: 1600 under
    // the limit adds 200 to the step of 384. In the others the movement may turn at twice the
    // body's step, and the sidesteps keep both as they are.
    if (inRange(m, 20, 23) || inRange(m, 38, 40) || m == 42 || m == 366) {
        const int32_t slow = mtTiredSpeed(p, 4352);
        const uint32_t step = p->runSpeed < slow ? uint32_t(384 + (slow - p->runSpeed) / 8) : 384u;
        p->facing = uint16_t(turnToward(c.g, p->facing, step));
        p->moveDir = p->facing;
    } else if (!(isSidestep(m) || m == 707)) {
        p->facing = uint16_t(turnToward(c.g, p->facing, 384));
        p->moveDir = uint16_t(turnToward(c.g, p->moveDir, 768));
    }
    // 6. Speed and motion.
    speedAndMotion(c);
    if (c.haveT) plApproachRunSpeedSoft(person, c.T, int32_t(p->tiredness) - abilityC(p) / 10 + 28);
    if (p->actionStep == RUN_STEP_STOP_ON_BALL) return;
    // 7-8.
    const bool lt = longTouchAllowed(c);
    followUp(c, lt);
    // 9. The loose-ball test.
    if (c.q > kLooseDistSq && ToucherStreak < 2) {
        const uint8_t was = BallHolder;
        if (BallHolder == person) BallHolder = 0;
        if (!taiAssignBallAction(person) || !taiIsHumanControlled(person)) {
            if (c.endCarry && p->actionState == ACT_1_RUN && p->actionStep == RUN_STEP_CARRY) p->actionStep = RUN_STEP_RUN;
            return;
        }
        BallHolder = was;
    }
    // 10-11.
    swerve(c);
    if (actCarrierOnBall(person)) carrierTouch(c);
    // 12.
    p->lastMoveDir = p->moveDir;
    plPickTeammateState69(person, 0);
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
    // 13.
    if (BallHolder == 0 || BallHolder == person) {
        if (!actDispatchCommand(person, 16)) {
            // No command was taken. If nobody holds the ball and an opponent is nearer to it, he
            // drops to the plain run; otherwise a tackle or shield is tried before going after the
            // ball. The dribble trick is tried only when the ball is too high or too lively for
            // the feet.
            const uint8_t o = taiSideActivePair[(p->side ^ 1) & 1][0];
            if (BallHolder == 0 && o != 255 && o != 0 && mtPerson(o)->distSqToBall < p->distSqToBall) {
                p->actionStep = RUN_STEP_RUN;
            } else if (!actTryTackleOrShield(person) && BallOwner != person &&
                       (ballLowAtFeet(person) || !actReactionCalls.dribbleTrick(person, p->facing, 1))) {
                // A ball he does not own is a loose one to go after.
                taiChaseLooseBall(person, int(ability(p, 0, 0, 1)), p->facing, 0);
            }
        }
    } else {
        // Someone else has the ball, so the run state starts again from its entry, whatever the
        // commands would have been.
        p->actionState = ACT_1_RUN;
        p->actionStep = RUN_STEP_ENTRY;
        return;
    }
    if (c.endCarry && p->actionState == ACT_1_RUN && p->actionStep == RUN_STEP_CARRY) p->actionStep = RUN_STEP_RUN;
}

// Runs beside the ball and pushes it along wantDir when it is in reach. Commands, a steer touch
// and a shot are tried in that order, and the first to succeed ends the frame before the push.
void actPushAheadStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = ball();
    const int32_t A = abilityA(p), B = abilityB(p), C = abilityC(p), top = topSpeed(p);
    p->poseClass = 0;
    plAddFatigue(person, -200);
    const bool mirror = p->motion && p->motion->mirror;
    // A quarter turn to one side of the ball's path, or three quarters for the other, by the
    // motion's mirror, so he stands across the line of the ball.
    const uint32_t side = (b.dir + (mirror ? 16384u : 49152u)) & 0xFFFFu;
    p->facing = uint16_t(turnToward(side, p->facing, 1024));
    plApproachRunSpeed(person, top * 85 / 100, int32_t(p->tiredness) - C / 10 + 28);
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
    if (BallHolder == person) {
        const uint32_t ahead = mtAngleTo(p->pos[0], p->pos[2], predX(16), predZ(16));
        p->moveDir = uint16_t(mtAngleApproach(ahead, p->wantDir, 2048));
    }
    if (actDispatchCommand(person, 16)) return;
    // ballDist is a plain distance, not a square. Here wantDir takes the place of the pad
    // direction, which also affects the tests below.
    if ((!ForcedDirCode && (p->heldWord & kPadDirBit)) || p->ballDist > 240)
        ForcedDirCode = taiAngleToPadDir(p->wantDir);
    // A steer touch or a shot takes over from the push.
    if (actBallSteerTouch(person)) return;
    // Clearing the timer here opens the shot test on the next line in the same frame.
    if (!ForcedDirCode && (p->heldWord & kSprintBit)) steerTimer(p) = 0;
    if (steerTimer(p) == 0 && taiTryShootAngle(person, p->facing)) return;
    // The push needs the ball within 288 units and about 112 degrees of the facing, with no
    // countdown running. When this fails he leaves for the moving state at the end, even right
    // after a push whose countdown still runs.
    if (p->distSqToBall <= 82944 && BallHolder == person && mtAngleDiffAbs(p->facing, p->angleToBall) < 80 &&
        b.reachCountdown == 0) {
        // The pad asks for more than 45 degrees off his movement while the ball is in front, so he
        // holds the push back and keeps turning.
        if (ForcedDirCode && mtAngleDiffAbs(p->facing, p->angleToBall) < 48 && mtAngleDiffAbs(p->moveDir, plGetDir8(person)) > 32) return;
        if (mtAngleDiffAbs(p->wantDir, p->angleToBall) > 55 || mtAngleDiffAbs(p->facing, p->angleToBall) <= 16 || p->distSqToBall < 2304) {
            // With run speed 5000, top 6000, A 80 and B 20 this is (5500 + 2440) * 85 / 100 =
            // 6749.
            const int32_t P = ((p->runSpeed + top) / 2 + ((1280 - A) + B) * 2) * 85 / 100;
            ballKickWithCurve(uint32_t(person), p->wantDir, P, int32_t(b.pos[1]) / 48);
            BallHolder = uint8_t(person);
            plRefCaseNoteDribble(person);
            mtBall->spin = -7 * A - 1536;
            mtBall->reachCountdown = frames(4);
            // Rounded to an eighth only after the kick, so this push goes along the unrounded
            // direction and the next one along the rounded.
            p->wantDir = uint16_t((p->wantDir + 4096u) & 57344u);
        }
        return;
    }
    p->actionState = ACT_24_MOVING;
    p->actionStep = 0;
}
