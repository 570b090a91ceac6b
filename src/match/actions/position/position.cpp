// Action state 7, moving to a position: a step machine on actionStep. The run
// is carried by motion ids; each frame the handler picks which run, turn or
// stop motion plays and how facing, movement and speed follow it.
#include "match/actions/position/position.h"
#include "match/core/motiongroups.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/position/positionkit.h"
#include "match/actions/position/positionturns.h"
#include "match/actions/common/shared.h"
#include "match/ai/runmode.h"
#include "match/camera/aireads/runchecks.h"
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/runoff.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/runturns.h"
#include "match/control/motion/special.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/idlevariants.h"
#include "match/teamai/runlook.h"
#include "match/teamai/teamai.h"

using namespace poskit;

namespace {

constexpr uint32_t kNear2 = 147456;       // 384 squared
constexpr uint32_t kNearPlus2 = 147457;   // just beyond 384
constexpr uint32_t kMid2 = 589824;        // 768 squared
constexpr uint32_t kFar2 = 1048576;       // 1024 squared
constexpr uint32_t kFarther2 = 2359296;   // 1536 squared
constexpr uint32_t kBallNear2 = 4194304;  // 2048 squared
constexpr uint32_t kRestart2 = 65536;     // 256 squared: the least move that restarts a run
constexpr uint32_t kRunOut2 = 16384;      // 128 squared
constexpr uint32_t kSprintHold2 = 262144; // 512 squared
constexpr uint32_t kSprintBit = 0x800;
constexpr float kLineX = 13465.0f, kLineZ = 8729.0f;
// Falls back to 60 while mtFramesPerSecond is still zero, so the timers built from it below, such
// as fps() / 8, don't come out as 0.
int32_t fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }

// Beyond 1.2 x the arrival radius, squared.
bool beyondArrival(const PersonRecord* p, uint32_t dist2) {
    // The factor applies to the squared values, so the radius itself grows by about 1.095. With
    // arriveDist2 10000, a radius of 100, dist2 12001 passes and 12000 does not. The 64-bit
    // products keep far targets from overflowing.
    return int64_t(dist2) * 10 > int64_t(p->arriveDist2) * 12;
}

// A person without a squad record gets 0, which can lie below the floor, so callers must not count
// on the floor as a least value.
uint32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? plRescalePercent(mtAbilityBits(sq->ability, f), floor) : 0;
}

// The wanted speed raised to the floor, and the top when above it or while sprinting.
void clampWantSpeed(PersonRecord* p) {
    // The floor is applied first and the top second, so the top wins if the two ever cross. The
    // sprint bit puts the wanted speed at the top whatever was asked for.
    if (p->wantSpeed < floorSpeed(p)) p->wantSpeed = floorSpeed(p);
    if (p->wantSpeed > top(p) || (p->heldWord & kSprintBit)) p->wantSpeed = top(p);
}

// One frame's working set, built anew by actMoveToPosition, which has already checked that the
// motion exists. dist2 is measured once before the step runs, so a step that moves the target
// still sees the old distance. dir and look are 0 until a step fills them; what must last to the
// next frame goes into the person record.
struct Move {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    uint32_t dist2;
    uint32_t dir = 0, look = 0;

    int32_t t() const { return int32_t(p->tiredness); }
    // May hand the person to another action state, so it closes the frame. Code that runs after it
    // has to check actionState before writing actionStep.
    void end() { actMoveEndFrame(person); }
    void move() { actApplyMotionMovement(person); }
    void refresh(bool force) { actMoveDirections(person, force ? 1 : 0, &dir, &look); }
    // The look direction of the standing steps: kept on own frames, the ball on the others.
    void standLook() {
        if (actMoveOwnParity(person)) {
            look = p->lookDir;
        } else {
            look = p->lookDir = p->angleToBall;
        }
    }
    // Condition for the straight run of step 7: facing equal to the movement exactly, the target
    // more than 384 away, the movement nearly on the target line and the speed already fast.
    bool straightRunReady() const {
        return p->facing == p->moveDir && dist2 >= kNearPlus2 && mtAngleDiffAbs(p->moveDir, dir) < 11 &&
               p->runSpeed >= fast(p);
    }
    // Steps 1, 23 and 64 read the answer alike: 0 asks for the run variant of step 13, 1 and 2 for
    // the shuffle of step 32, 4 for the straight run of step 7 if it is ready. Other values leave
    // the person in the normal run.
    uint8_t runStyle(uint32_t ld, uint32_t fd) {
        return aiRunModeChoice(person, dir, ld, fd, dist2, p->distSqToBall, 3);
    }
    uint8_t mirrorOf(uint32_t x) const { return mirrorToward(x, dir); }

    void init();
    void step1(bool fresh);
    bool step1Motion(const int32_t cruiseW);
    bool step1RunMotion(uint32_t& ld);
    void gaitTable(uint32_t fd, uint32_t tc);
    void step4();
    void step5();
    void step7();
    void step8();
    void step9();
    void step11();
    void step13();
    void step23();
    void step26();
    void step27();
    void step28();
    void step29();
    void step48();
    void step49();
    void step64();
    void step128();
};

// Entry of the state, also used to start over through step 12. It runs step1 in the same frame
// with forced directions, so the person doesn't lose a frame before moving.
void Move::init() {
    p->moveAbilityA = uint8_t(ability(p, ABIL_PASS_VISION, 20));
    p->moveAbilityB = uint8_t(ability(p, ABIL_B0, 50));
    p->lookDir = p->angleToBall;
    p->wantDir = uint16_t(actMoveTargetDir(person));
    // A slow person can set off straight at the target. From 2048 up the old movement direction
    // stays, so that step1 sees the gap and can brake or turn.
    if (p->runSpeed < 2048) p->moveDir = p->wantDir;
    clampWantSpeed(p);
    p->pos[1] = 0.0f;
    p->specialMove = 0;
    // A zero timer makes step1 choose a run style at once instead of trusting an old gaitCode.
    p->stateTimer = 0;
    p->actionStep = 1;
    step1(true);
}

// The rows of the running step that continue a playing motion; true when the frame has ended.
bool Move::step1Motion(const int32_t cruiseW) {
    // Read once on purpose: sysMotionChainNext changes c->motionId, and the tests on m further
    // down mean the motion that has just ended. Returning false lets step1 go on to arrival,
    // braking and the gait choice.
    const uint32_t m = c->motionId;
    switch (m) {
    case 17:
    case 20:
        switchTo(c, 704);
        p->stateTimer = uint8_t(fps() / 8);
        p->actionStep = 8;
        end();
        return true;
    case 18:
        move();
        if (ended(c)) sysMotionChainNext(c);
        end();
        return true;
    case 26:
    case 27:
    case 694:
    case 698:
    case 695:
        p->specialMove = T(2);
        p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
        move();
        if (ended(c)) {
            p->specialMove = 0;
            sysMotionChainNext(c);
            blend(c, m == 695 ? 6 : 4);
        }
        end();
        return true;
    case 693:
    case 697:
        // The goal follows the target only while the two are close, and the turn rate is then
        // worked out again. After a larger change the turn finishes toward its old goal and step1
        // deals with the rest later.
        if (mtAngleDiffAbs(p->turnGoal, dir) < 25) {
            p->turnGoal = uint16_t(dir);
            actSetTurnRate(person, dir);
        }
        move();
        if (ended(c)) sysMotionChainNext(c);
        end();
        return true;
    case 43:
    case 45:
    case 194:
    case 195:
    case 196:
    case 197:
        // Zero means the cycle goes on and the frame ends here. Another result falls through to
        // the common tests of step1.
        if (actSteerRunCycle(person, p->turnGoal, cruiseW) == 0) {
            end();
            const int64_t stop = int64_t(p->arriveDist2) + int64_t(p->runSpeed) * p->runSpeed / 3072;
            // end() above may have changed the action state. Without this test, step 11 would be
            // written into a state that gives the number another meaning.
            if (p->actionState == ACT_7_MOVE_TO_POSITION && int64_t(dist2) < stop) {
                p->heldCopy = 0;
                actStopAndTurn(person, look);
                p->actionStep = 11;
            }
            return true;
        }
        return false;
    case 107:
        turnDownToward(p, p->turnRate, p->turnGoal);
        // Holds the turn in open play: a running timer keeps step1 from choosing a new style, and
        // gaitCode 255 makes gaitTable leave the motion alone. Both are renewed each frame, and
        // other turn motions below use the same pair.
        p->stateTimer = T(2);
        p->gaitCode = 255;
        p->runDir = p->moveDir;
        move();
        if (ended(c)) {
            sysMotionStartAtPos(c, 692, 0);
            blend(c, 4);
            // Clearing the timer lets step1 choose a new gait in this same frame. The 128 below
            // lasts only if arrival or the brake ends the frame before that choice.
            p->stateTimer = 0;
            p->gaitCode = 128;
        }
        return false;
    case 184:
    case 185:
    case 186:
        if (m == 184)
            turnDown(p, p->turnRate);
        else
            turnUp(p, p->turnRate);
        move();
        if (!ended(c)) {
            end();
            return true;
        }
        // Motion 185 is continued by the chase turn instead of the motion chain, so the chain and
        // direction changes below must not run for it.
        if (m == 185) {
            plContinueChaseTurn(person);
            return false;
        }
        sysMotionChainNext(c);
        blend(c, 6);
        // The turn is done, so movement takes the direction the body has reached; otherwise the
        // next run would slide along the old line.
        p->moveDir = p->runDir = p->facing;
        if (m == 184) c->mirror ^= 1;
        p->specialMove = 0;
        return false;
    case 190:
        switchTo(c, 182);
        p->stateTimer = uint8_t(fps() / 2);
        p->actionStep = 8;
        end();
        return true;
    case 192:
        // Turns the body side-on to the movement while braking: 16384 is a quarter turn, and 49152
        // is a quarter turn the other way. The mirror says which side.
        p->facing = approach(p->moveDir + (c->mirror ? 49152u : 16384u), p->facing, 3072);
        plDecelerate(person, 1024);
        if (ended(c)) {
            start(c, 0, 0);
            p->moveDir = p->runDir = p->turnGoal;
            p->actionStep = 4;
        }
        end();
        return true;
    case 200:
        // Motion 200 counts as a turn here only while specialMove is set. Without it the motion
        // gets the common handling of step1.
        if (!p->specialMove) return false;
        p->specialMove++;
        p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
        move();
        if (ended(c)) {
            start(c, 0, 0);
            c->mirror = 0;
            p->moveDir = p->runDir = p->turnGoal;
            p->stateTimer = actMoveWaitFrames(person);
            p->actionStep = 5;
        }
        end();
        return true;
    case 288:
    case 289:
        move();
        // The turn is carried to its end only while its goal still lies near the target direction.
        // If the target has swung away, the blend lets the gait choice below take over.
        if (mtAngleDiffAbs(p->turnGoal, dir) < 40) {
            if (ended(c)) {
                sysMotionChainNext(c);
                c->mirror ^= 1;
                p->moveDir = p->runDir = m == 288 ? p->facing : p->turnGoal;
            }
        } else {
            blend(c, 4);
            if (m == 288) p->specialMove = 0;
        }
        return false;
    case 295:
        move();
        if (ended(c)) {
            sysMotionChainNext(c);
            c->mirror ^= 1;
            p->moveDir = p->runDir = p->turnGoal;
            p->stateTimer = uint8_t(fps() / 2);
            // Goes on with the shuffle for half a second, 30 frames at 60 per second.
            p->actionStep = 32;
            blend(c, 6);
        }
        end();
        return true;
    case 707:
        actApplyMotionFacing(person);
        if (ended(c)) start(c, 0, 0);
        return false;
    case 898:
    case 899:
        taiTurnTowards(person, p->lookDir, 1);
        end();
        return true;
    case 922:
        p->facing = approach(p->moveDir + (c->mirror ? 49152u : 16384u), p->facing, 2048);
        plDecelerate(person, 512);
        end();
        // Up to frame 20 the body brakes side-on. Then motion 276 takes over at position 16 with
        // the side flipped, and the movement jumps to the turn goal.
        if (c->frame < 20.0f) {
            p->specialMove = T(1);
        } else {
            start(c, 276, 16);
            c->mirror ^= 1;
            p->moveDir = p->runDir = p->turnGoal;
            blend(c, 8);
        }
        return true;
    default:
        return false;
    }
}

// The run motions' own handling after the arrival test; true when the frame has ended.
bool Move::step1RunMotion(uint32_t& ld) {
    const uint32_t m = c->motionId;
    const int32_t tt = t();
    switch (m) {
    case 3:
        turnDownToward(p, p->turnRate, p->turnGoal);
        plSlowForTurn(person, p->turnGoal);
        // The movement may swing by up to 8192, an eighth of a turn, per frame. Speed is built up
        // only once it lies exactly on the goal; until then the person brakes, so he doesn't run
        // wide.
        p->moveDir = approach(p->turnGoal, p->moveDir, 8192);
        p->runDir = p->moveDir;
        if (p->moveDir == p->turnGoal)
            plApproachRunSpeed(person, p->wantSpeed < fast(p) ? p->wantSpeed : fast(p), tt + 32);
        else
            plDecelerate(person, 1024);
        p->stateTimer = T(2);
        p->gaitCode = 255;
        if (ended(c)) {
            start(c, 182, 42);
            p->gaitCode = 128;
            p->stateTimer = 0;
        }
        return false;
    case 103:
        p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
        move();
        // Set after move(), so that the goal stands as the direction for the rest of the frame
        // whatever the motion's own movement did.
        p->moveDir = p->runDir = p->turnGoal;
        p->stateTimer = T(2);
        if (ended(c)) {
            start(c, 182, 0);
            p->stateTimer = 0;
            p->gaitCode = 128;
        }
        return false;
    case 104:
        turnDownToward(p, p->turnRate, p->turnGoal);
        move();
        p->moveDir = p->runDir = p->turnGoal;
        p->stateTimer = T(2);
        p->gaitCode = 255;
        if (ended(c)) {
            sysMotionChainNext(c);
            p->gaitCode = 128;
            p->stateTimer = 0;
        }
        return false;
    case 105: {
        turnDownToward(p, p->turnRate, p->turnGoal);
        p->moveDir = approach(p->turnGoal, p->moveDir, 8192);
        p->runDir = p->moveDir;
        const int32_t s = p->wantSpeed < medium(p) ? p->wantSpeed : medium(p);
        plApproachRunSpeed(person, s, c->frame <= 6.0f ? tt + 16 : tt + 32);
        p->stateTimer = T(2);
        p->gaitCode = 255;
        if (ended(c)) {
            sysMotionChainNext(c);
            // The 255 set above is left in place here, so in open play gaitTable doesn't replace
            // the switch to step 23 in this same frame.
            p->actionStep = 23;
            p->stateTimer = T(8);
        }
        return false;
    }
    case 106:
    case 109:
        p->facing = approach(p->turnGoal, p->facing, 2048);
        p->moveDir = p->runDir = p->turnGoal;
        move();
        p->stateTimer = T(2);
        // While the starting motion plays, the frame ends here, before the brake and the gait
        // choice. On its last frame it goes over to 704 and a fresh choice follows at once.
        if (!ended(c)) {
            end();
            return true;
        }
        sysMotionSwitchKeepPhase(c, 704, 20.0f);
        blend(c, 4);
        p->stateTimer = 0;
        p->gaitCode = 128;
        return false;
    case 182:
        // The part of motion 182 before its loop is the push-off. It turns, builds speed toward
        // cruise and ends the frame, so no style is chosen until the loop is reached.
        if (c->frame < float(loopStart(182))) {
            p->facing = approach(p->turnGoal, p->facing, 4096);
            p->moveDir = p->turnGoal;
            plApproachRunSpeed(person, cruise(p), tt + 16);
            // An extra push of 128 on each game frame the motion spends between its frames 2 and
            // 6, on top of the normal gain.
            if (c->frame >= 2.0f && c->frame <= 6.0f) p->runSpeed += 128;
            p->runDir = p->moveDir;
            end();
            return true;
        }
        p->runDir = p->moveDir;
        // With the ball held or far away, a middling look angle is set to 50, which falls in gait
        // 2. A look of 30 would pick gait 3 and one of 20 gait 4; this keeps small changes of the
        // look from switching the run.
        if ((BallHolder != 0 || p->distSqToBall > kBallNear2) && ld >= 18 && ld <= 84) ld = 50;
        return false;
    case 183:
        turnUpToward(p, p->turnRate, p->faceGoal);
        move();
        p->runDir = p->moveDir;
        p->gaitCode = 255;
        p->stateTimer = T(2);
        if (ended(c)) {
            start(c, 2, 22);
            p->gaitCode = 128;
            p->stateTimer = 0;
        }
        return false;
    case 276:
        // Braking phase of motion 276. The speed loses a tenth each frame, as 2000 to 1800, until
        // it is 256 or less or the motion ends. Raising stateTimer meanwhile holds off a new
        // style; clearing it at the end allows one in the same frame.
        if (p->specialMove) {
            p->facing = approach(p->turnGoal, p->facing, 4096);
            p->runSpeed = p->runSpeed * 90 / 100;
            if (!ended(c) && p->runSpeed >= 257) {
                p->specialMove = T(2);
                p->stateTimer++;
            } else {
                p->specialMove = 0;
                p->runSpeed = 0;
                p->stateTimer = 0;
            }
        }
        // Puts a wide look into the band of gait 3, so 90, which would pick gait 0, becomes 41.
        if (ld >= 36 && ld <= 100) ld = 41;
        p->runDir = p->moveDir;
        return false;
    case 367:
        turnDownToward(p, p->turnRate, p->turnGoal);
        move();
        p->moveDir = p->runDir = p->turnGoal;
        p->stateTimer = T(2);
        p->gaitCode = 255;
        if (ended(c)) {
            sysMotionChainNext(c);
            blend(c, 4);
            p->gaitCode = 128;
            p->stateTimer = 0;
        }
        // step1 returns at once on this, so a ball won or a change of control is not looked at in
        // these frames.
        return true;  // without the end-of-frame rule
    default:
        return false;
    }
}

// The order matters: a playing turn first, then arrival, the run motions, the brake, the style and
// last the gait table. Each stage may end the frame, and the later ones count on the earlier ones
// having let the person through.
void Move::step1(bool fresh) {
    plAddFatigue(person, -100);
    int32_t cruiseW = p->wantSpeed;
    // Keeps the steering speed between cruise and top; the top is applied last and wins.
    if (cruiseW < cruise(p)) cruiseW = cruise(p);
    if (cruiseW > top(p)) cruiseW = top(p);
    refresh(fresh);
    p->wantDir = uint16_t(dir);
    if (step1Motion(cruiseW)) return;
    // Arrival: the stopping distance grows with the square of the speed.
    const int64_t stop = int64_t(p->arriveDist2) + int64_t(p->runSpeed) * p->runSpeed / 3072;
    // With arriveDist2 10000 and speed 2048 the stop begins below 10000 + 1365 = 11365. A faster
    // person so begins to brake further out and doesn't run past the spot.
    if (int64_t(dist2) < stop) {
        p->heldCopy = 0;
        actStopAndTurn(person, look);
        p->actionStep = 11;
        end();
        return;
    }
    uint32_t ld = mtAngleDiffAbs(dir, look);
    if (step1RunMotion(ld)) return;
    // Direction-change brake.
    uint32_t tc = 0;
    if (p->runSpeed > 1024) {
        tc = mtAngleDiffAbs(dir, p->moveDir);
        // Brakes when the target lies far off the movement, or already at a small angle within
        // 384, where a running curve would miss the spot. Below the speed gate tc stays 0, so
        // gaitTable sees no brake angle.
        if (tc > 79 || (dist2 < kNear2 && tc > 15)) {
            const bool keepsRunning = p->keepRunFlag || p->aiNoMove || recIsBehaviourFree(person) ||
                                      (p->aiStanceLevel >= 5 && dist2 > kMid2);
            // These persons turn while running on. The others go to step 10, which stops them
            // before they set off again.
            if (keepsRunning) {
                actMoveBrakeTurn(person, look);
            } else {
                p->heldCopy = 0;
                p->actionStep = 10;
            }
            end();
            return;
        }
    }
    const uint32_t fd = mtAngleDiff(p->facing, dir);
    // In open play a running timer keeps the last gait, so the run doesn't change every frame.
    // Outside open play the style is chosen on every frame and the timer holds nothing.
    if (!(p->stateTimer && mtInOpenPlay())) {
        p->stateTimer = T(8);
        // A sprinter with far to go has his look held to 96, just short of the test below that
        // would deny him the straight run of step 7.
        if (dist2 > kFar2 && (p->heldWord & kSprintBit) && ld > 96) ld = 96;
        const uint8_t style = runStyle(ld, fd);
        if (style == 0) {
            // Slow and within 128 of the target a run variant isn't worth starting, so the person
            // stops instead.
            if (p->runSpeed < 1024 && dist2 < kRunOut2) {
                p->actionStep = 10;
            } else {
                actSteerRunVariant(person, dir);
                p->runDir = p->moveDir;
                p->actionStep = 13;
            }
            end();
            return;
        }
        if (style == 1 || style == 2) {
            p->stateTimer = uint8_t(fps() / 2);
            p->actionStep = 32;
            end();
            return;
        }
        bool chosen = false;
        if (style == 4) {
            if (ld > 96) {
                p->gaitCode = 0;
                chosen = true;
            } else if (straightRunReady()) {
                p->stateTimer = uint8_t(fps());
                p->actionStep = 7;
                end();
                return;
            }
        }
        // The wider the look lies from the run, the lower the gait: 85 and up gives 0, 49 to 84
        // gives 2, 23 to 48 gives 3, and less gives 4.
        if (!chosen) p->gaitCode = ld >= 85 ? 0 : ld >= 49 ? 2 : ld >= 23 ? 3 : 4;
    }
    gaitTable(fd, tc);
    end();
}

// Turns gaitCode into a motion. The main splits are the speed 1024 and fd, the turn from facing to
// target: 4096 is a sixteenth of a turn, 1024 about 5.6 degrees. Branches that set actionStep
// leave the running step; the others come back to step1 next frame.
void Move::gaitTable(uint32_t fd, uint32_t tc) {
    const int32_t v = p->runSpeed;
    const bool slow = slowWanted(p);
    const int32_t t32 = t() + 32;
    auto turnBig = [&]() { actMoveTurnBig(person, look, dir, fd, dist2); };
    // The turn from a near standstill: 191 when slow is wanted, else 182.
    auto lowTurn = [&]() {
        if (slow) {
            sysMotionSwitchKeepPhase(c, 191, 0.0f);
            p->actionStep = 23;
        } else {
            start(c, 182, 0);
        }
        actSetTurnRate(person, dir);
        c->mirror = mirrorOf(look);
        p->turnGoal = uint16_t(dir);
    };
    // The start of a run turned from the facing at low speed: 104 or 105.
    auto lowStart = [&]() {
        // The faster start is used when more than cruise is wanted. gaitCode 255 at the end
        // protects the start until step1RunMotion sees it finish.
        start(c, p->wantSpeed > cruise(p) ? 104 : 105, 0);
        p->motionSpeed = p->wantSpeed;
        c->speed *= 1.2f;
        actSetTurnRate(person, dir);
        c->mirror = mirrorOf(p->facing);
        p->turnGoal = uint16_t(dir);
        p->gaitCode = 255;
    };
    switch (p->gaitCode) {
    case 255:
        return;
    case 3:
        // Wide turns take the big turn at every speed. Between 1025 and 4095 the speed decides: fd
        // 2000 at speed 3000 gives the big turn, at speed 800 the low one.
        if (fd >= 4096)
            turnBig();
        else if (v <= 1024)
            lowTurn();
        else if (fd > 1024)
            turnBig();
        else
            actMoveStartRunTurn(person, mirrorOf(look), dir);
        return;
    case 2:
        // The test on the movement matters only at low speed. Above 1024 a wide fd reaches the big
        // turn anyway through the branch below, while a slow person whose movement is off gets the
        // low turn.
        if (fd >= 4096 && mtAngleDiffAbs(p->moveDir, dir) < 16) {
            turnBig();
        } else if (v <= 1024) {
            lowTurn();
            // Must follow lowTurn, which sets the motion; the factor is meant for the new motion
            // and not the old one.
            c->speed *= 1.2f;
            p->gaitCode = 255;
        } else if (fd > 1024) {
            turnBig();
        } else if (slow) {
            switchTo(c, 191);
            c->mirror = mirrorOf(look);
            p->actionStep = 23;
        } else {
            switchTo(c, 182);
            actMoveStartRunTurn(person, mirrorOf(look), dir);
            p->actionStep = 64;
        }
        return;
    case 0:
        if (fd < 4096 && v <= 1024) {
            lowStart();
        } else if (fd <= 1024 && v > 1024) {
            if (slow) {
                switchTo(c, 191);
                p->turnGoal = uint16_t(dir);
                p->actionStep = 23;
            } else {
                actMoveStartRunTurn(person, c->mirror, dir);
            }
        } else {
            turnBig();  // also a wide turn from a near standstill
        }
        return;
    case 1:
        if (fd < 4096 && v <= 1024) {
            lowStart();
        } else if (fd <= 1024 && v > 1024) {
            actMoveStartRunTurn(person, mirrorOf(look), dir);
        } else if (fd >= 4096 && fd <= 12287) {
            // If motion 276 already plays and the facing is near enough to the look, the turn
            // isn't started again; just its goal is renewed.
            if (!(mtAngleDiffAbs(p->facing, look) <= 84 && c->motionId == 276)) turnBig();
            p->turnGoal = uint16_t(dir);
            p->gaitCode = 255;
        } else {
            turnBig();
        }
        return;
    case 4:
    case 128:
        if (fd >= 4096) {
            turnBig();
            return;
        }
        // Already running roughly the right way, so he bends into the line: the movement by up to
        // 3584 a frame, the body more slowly by up to 1024.
        if (v > 1024 && tc < 48) {
            p->facing = approach(dir, p->facing, 1024);
            p->moveDir = approach(dir, p->moveDir, 3584);
            plApproachRunSpeed(person, p->wantSpeed, t32);
            if (mtMotionIn(c->motionId, MOTIONS_INTO_TURN_909)) {
                start(c, 909, 0);
                blend(c, 4);
                p->actionStep = 27;
            } else if (slow) {
                switchTo(c, 696);
                p->turnGoal = uint16_t(dir);
                p->actionStep = 23;
            } else {
                // Reads runSpeed again instead of v, because plApproachRunSpeed above may have
                // changed it.
                if (p->runSpeed >= 1024)
                    switchTo(c, 692);
                else
                    start(c, 106, 0);
                p->actionStep = 64;
            }
            return;
        }
        if (slow) {
            start(c, 696, 0);
            p->actionStep = 23;
        } else if (v >= 1024) {
            switchTo(c, 692);
            p->actionStep = 64;
        } else {
            // The step stays at 1 here, where step1RunMotion carries motion 106 to its end.
            start(c, 106, 0);
        }
        blend(c, 4);
        p->turnGoal = uint16_t(dir);
        return;
    default:
        return;
    }
}

// Standing in an idle motion. Step 5 is the stand in motion 0, and the two hand the person to each
// other according to the motion that plays.
void Move::step4() {
    standLook();
    const uint32_t m = c->motionId;
    if (m == 897 || m == 0) {
        p->actionStep = 5;
        end();
        return;
    }
    if (mtInOpenPlay()) {
        if (m >= MOTION_EXTRA_FIRST && m <= 1505) sysMotionBlendTo(c, MOTION_STAND, 0.0f, 8);
        // With the ball within 2048 or well off the facing, the person drops the idle motion for
        // motion 0, from which step 5 turns and restarts him.
        if (p->distSqToBall < kBallNear2 || mtAngleDiffAbs(p->facing, look) >= 64) {
            start(c, 0, 0);
            blend(c, 4);
            p->actionStep = 5;
            end();
            return;
        }
    }
    sysMotionKeepInLoop(c);
    // Asks for the motion anew, since the blend above may have changed it after m was read.
    if (c->motionId == 0) {
        p->actionStep = 5;
    } else if (c->motionId == MOTION_STAND && p->stateTimer == 0 && mtAngleDiff(p->facing, look) >= 8192) {
        // Limits one turn to 24576, three eighths of a full turn. A look further round is reached
        // by another turn later.
        p->turnGoal = stepToward(look, p->facing, 24576);
        start(c, 900, 0);
        // The masked difference gives the shorter side across the wrap: facing 60000 and goal 4000
        // give 9536, so the mirror is 1.
        c->mirror = ((p->turnGoal - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
        actSetTurnRate(person, p->turnGoal);
        p->actionStep = 26;
        p->stateTimer = actMoveWaitFrames(person);
    }
    plDecelerate(person, 1024);
    if (p->runSpeed == 0) p->moveDir = p->facing;
    // Sets off again only from a full stop and clearly outside the arrival radius, so that small
    // moves of the target don't make him twitch. A turn begun above has loaded stateTimer, which
    // keeps this from taking the step away from it.
    if (p->stateTimer == 0 && dist2 > kRestart2 && p->runSpeed == 0 && beyondArrival(p, dist2)) {
        p->moveDir = uint16_t(actMoveTargetDir(person));
        p->actionStep = 12;
    }
    end();
}

void Move::step5() {
    const uint8_t w = actMoveWaitFrames(person);
    if (actMoveOwnParity(person)) {
        // One count after the wait was loaded the look is taken from the ball even on an own
        // frame, so the wait starts with a current direction.
        look = p->stateTimer == uint8_t(w - 1) ? p->angleToBall : p->lookDir;
    } else {
        look = p->lookDir = p->angleToBall;
    }
    const uint32_t d = mtAngleDiff(p->facing, look);
    sysMotionKeepInLoop(c);
    if (c->motionId == MOTION_STAND)
        p->actionStep = 4;
    else if (c->motionId != 0 && ended(c))
        start(c, 0, 0);
    plDecelerate(person, 1024);
    if (p->runSpeed == 0) {
        p->moveDir = p->facing;
        if (taiIsGoalKickBankLoaded()) {
            taiStartRestartIdleMotion(person, 1);
            p->actionStep = 4;
            end();
            return;
        }
    }
    // He sets off when about facing his look, within an eighth of a turn. With keepRunFlag and
    // more than 1024 to go, he leaves without turning first.
    if ((d <= 8192 || (dist2 > kFar2 && p->keepRunFlag)) && dist2 > kRestart2 && p->runSpeed == 0 &&
        beyondArrival(p, dist2)) {
        p->moveDir = p->facing;
        p->actionStep = 12;
        end();
        return;
    }
    const uint32_t m = c->motionId;
    if ((m != 0 && m != MOTION_STAND) || p->stateTimer || d < 8192) {
        end();
        return;
    }
    // From the idle stand it is 900; from motion 0 a turn under 12288, 67.5 degrees, takes 897 and
    // a wider one 899. Step 26 reads these ids back to know which stand to return to.
    start(c, m == MOTION_STAND ? 900 : d < 12288 ? 897 : 899, 0);
    p->turnGoal = uint16_t(look);
    c->mirror = mtAngleAhead(look, p->facing) ? 1 : 0;
    actSetTurnRate(person, look);
    p->actionStep = 26;
    p->stateTimer = w;
    end();
}

// The straight sprint. It costs -300 fatigue a frame with the -100 from actMoveToPosition, against
// -200 in step1.
void Move::step7() {
    plAddFatigue(person, -200);
    const uint32_t look0 = p->angleToBall;
    // With a free ball touched a moment ago he holds his line instead of turning to the target.
    // Otherwise the new aim is saved in stateWordB, where actMoveDirections finds it on the frames
    // it doesn't aim itself.
    if (BallHolder != 0 || BallTouchTimer >= float(T(16))) {
        dir = actMoveTargetDir(person);
        p->stateWordB = int32_t(dir);
    } else {
        dir = p->moveDir;
    }
    // The run-out motion: 182 from the head-turned run 190, else 704.
    auto runOut = [&]() { switchTo(c, c->motionId == 190 ? 182 : 704); };
    // A sprint that has lost its line or its speed goes back to step 1, since nothing here can
    // turn sharply.
    if (!(mtAngleDiffAbs(p->facing, dir) <= 22 && p->runSpeed >= fast(p))) {
        runOut();
        p->stateTimer = actMoveWaitFrames(person);
        p->actionStep = 1;
        end();
        return;
    }
    const uint32_t limit = c->motionId == 21 ? 24 : 32;
    const uint32_t dl = mtAngleDiffAbs(dir, look0);
    // With paceRate 100 and ability 80 the rate is 100 - 8 + 40 = 132, so a higher ability lowers
    // it slightly.
    const int32_t rate = int32_t(p->paceRate) - int32_t(ability(p, ABIL_B21, 50)) / 10 + 40;
    if (dl > limit) {
        // With the ball almost straight behind, the side is ambiguous, so the present one is kept
        // and the head doesn't flip from frame to frame.
        const uint8_t m = dl < 123 ? (mtAngleAhead(dir, look0) ? 1 : 0) : c->mirror;
        if (c->motionId != 190)
            sysMotionSwitchSide(c, 190, m);
        else if (c->mirror != m)
            sysMotionSwitchSide(c, 17, m);
        // Running with the head turned costs 1024 of the top speed.
        plApproachRunSpeed(person, p->topSpeed - 1024, rate);
    } else {
        switchTo(c, 17);
        plApproachRunSpeed(person, p->topSpeed, rate);
    }
    p->facing = approach(dir, p->facing, 256);
    p->moveDir = approach(dir, p->moveDir, 384);
    p->runDir = p->moveDir;
    if (dist2 < kRunOut2) {
        p->heldCopy = 0;
        p->wantDir = uint16_t(dir);
        p->auxDir = uint16_t(mtAngleDiffAbs(look0, dir));
    } else if (p->stateTimer || ((p->heldWord & kSprintBit) && dist2 >= kSprintHold2)) {
        end();
        return;
    } else {
        p->heldCopy = 0;
    }
    runOut();
    p->stateTimer = uint8_t(fps() / 2);
    p->actionStep = 8;
    end();
}

void Move::step8() {
    plAddFatigue(person, -200);
    sysMotionKeepInLoop(c);
    p->motionSpeed = top(p);
    move();
    // Crossing any of the lines ends the run-out before its timer, so the top speed doesn't carry
    // him further off.
    const bool inside = p->pos[0] <= kLineX && p->pos[0] >= -kLineX && p->pos[2] <= kLineZ && p->pos[2] >= -kLineZ;
    if (p->stateTimer && inside)
        p->runDir = p->moveDir;
    else
        p->actionStep = dist2 < kRunOut2 ? 10 : 12;
    end();
}

void Move::step9() {
    plAddFatigue(person, -100);
    plDecelerate(person, 1024);
    turnDown(p, p->auxDir);
    // Past frame 14 the turn dies away by three tenths a frame, as 1000, 700, 490, so that the
    // body settles without a jerk.
    if (c->frame > 14.0f) p->auxDir = uint16_t(p->auxDir * 7 / 10);
    if (ended(c)) {
        start(c, MOTION_STAND, 0);
        p->stateTimer = actMoveWaitFrames(person);
        p->actionStep = 4;
    }
    end();
}

void Move::step11() {
    if (dist2 < kFar2) {
        // Near the target the frame ends once the idle is reached. Beyond 1024 the target has
        // moved away, and reaching the idle restarts the run instead.
        if (actStopToIdle(person, 1)) {
            end();
            return;
        }
    } else if (actStopToIdle(person, 0)) {
        p->actionStep = 12;
    }
    // dist2 is unsigned, so it is capped before the cast; a very far target would otherwise arrive
    // as a negative distance.
    if (recHasChallengeFlags(person, int32_t(dist2 > INT32_MAX ? INT32_MAX : dist2)) &&
        (c->motionId == 910 || taiIsMotionFinished(person))) {
        // The facing is corrected before motion 0 starts: by 6144, 33.75 degrees, to the mirrored
        // side for motion 182, or to the body angle for 910.
        if (c->motionId == 182)
            p->facing = uint16_t(c->mirror ? p->facing - 6144u : p->facing + 6144u);
        else if (c->motionId == 910)
            p->facing = uint16_t(taiGetBodyAngle(person));
        plDecelerate(person, 1024);
        start(c, 0, 0);
        blend(c, 4);
        p->actionStep = 12;
    }
    end();
}

void Move::step13() {
    const uint32_t m = c->motionId;
    if (mtMotionIn(m, MOTIONS_RUNNING_TURN)) {
        // The turn moves the person only up to frame 20. After that he stands still until the
        // motion ends, and then the next run turn is tried.
        if (c->frame < 20.0f) {
            turnUpToward(p, p->turnRate, p->faceGoal);
            move();
        } else {
            p->runSpeed = 0;
        }
        if (!ended(c)) {
            end();
            return;
        }
    }
    refresh(false);
    // If no run turn can start, he goes backwards in step 40.
    if (!taiStartRunTurn(person, look)) p->actionStep = 40;
    end();
}

void Move::step23() {
    sysMotionKeepInLoop(c);
    // While the body and the movement disagree, or the hold timer runs, the saved directions are
    // used, so that a turn in progress isn't given a new aim.
    if (p->holdTimer || mtAngleDiffAbs(p->facing, p->moveDir) > 8) {
        look = p->lookDir;
        dir = uint32_t(p->stateWordB) & 0xFFFFu;
    } else {
        refresh(false);
    }
    const uint32_t f1 = mtAngleDiff(p->facing, dir), f2 = mtAngleDiff(p->moveDir, dir);
    const uint32_t ld = mtAngleDiffAbs(dir, look);
    const uint8_t style = runStyle(ld, f1);
    bool skipTurn = false;
    if (style == 0 && dist2 >= kMid2) {
        p->actionStep = 13;
        // Unlike step 64 this doesn't return: the slow run still moves him this frame, and the
        // tests at the end can still replace the step.
        skipTurn = true;
    } else if (style == 1 || style == 2) {
        p->stateTimer = uint8_t(fps() / 2);
        p->actionStep = 32;
        end();
        return;
    } else if (style == 4 && straightRunReady()) {
        p->stateTimer = uint8_t(fps());
        p->actionStep = 7;
    }
    // Both the body and the movement must be off by a sixteenth of a turn. At motion position 0
    // the turn waits for a later frame, and the timer of 1 keeps the change to a fast run below
    // from happening meanwhile.
    if (!skipTurn && f1 >= 4096 && f2 >= 4096) {
        if (sysMotionGetPos(c) > 0) {
            actMoveTurnBig(person, look, dir, f1, dist2);
            end();
            return;
        }
        p->stateTimer = 1;
    }
    p->facing = approach(dir, p->facing, 512);
    p->moveDir = approach(dir, p->moveDir, 1024);
    p->runDir = uint16_t(dir);
    // Before the loop part the motion's own movement carries him. In the loop the speed is
    // steered, at least 4096 but never above cruise.
    if (c->frame >= float(loopStart(c->motionId))) {
        int32_t s = p->wantSpeed > 4096 ? p->wantSpeed : 4096;
        if (s > cruise(p)) s = cruise(p);
        plApproachRunSpeed(person, s, t() + 32);
        // The gap between 14 and 30 keeps the two motions from alternating: a look of 20 leaves
        // whichever one plays.
        if (c->motionId != 696 && ld < 14)
            switchTo(c, 696);
        else if (c->motionId == 696 && ld > 30)
            sysMotionSwitchSide(c, 191, mtAngleAhead(p->turnGoal, look) ? 1 : 0);
    } else {
        move();
    }
    if (int64_t(dist2) < int64_t(p->arriveDist2)) {
        p->heldCopy = 0;
        if (p->runSpeed > 0) {
            p->actionStep = 10;
        } else {
            const uint8_t w = actMoveWaitFrames(person);
            p->wantDir = p->facing;
            // The random part added to the wait keeps persons who arrive together from all moving
            // again on the same frame.
            p->stateTimer = uint8_t(w + mtRandom(2 * int32_t(w)));
            p->actionStep = 4;
        }
    } else if (dist2 >= kMid2 && p->stateTimer == 0 && p->runSpeed > medium(p) &&
               (p->wantSpeed > cruise(p) || dist2 > kFarther2)) {
        p->wantSpeed = top(p);
        p->actionStep = 1;
    }
    end();
}

void Move::step26() {
    p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
    move();
    // If the motion ends in this same frame, the block below writes actionStep again and the
    // normal stand wins over the restart.
    if (recHasChallengeFlags(person, int32_t(dist2 > INT32_MAX ? INT32_MAX : dist2)) && taiIsMotionFinished(person))
        p->actionStep = 12;
    if (ended(c)) {
        const uint32_t m = c->motionId;
        p->stateTimer = actMoveWaitFrames(person);
        if (m == 897 || m == 899) {
            start(c, 0, 0);
            p->actionStep = 5;
        } else {
            start(c, MOTION_STAND, 0);
            p->actionStep = 4;
        }
    }
    end();
}

void Move::step27() {
    refresh(false);
    // The side follows the look only when it is clearly off the run; near the line it stays as it
    // was.
    if (mtAngleDiffAbs(dir, look) > 22) c->mirror = mtAngleAhead(dir, look) ? 1 : 0;
    move();
    if (ended(c)) {
        sysMotionChainNext(c);
        p->actionStep = 1;
    }
    end();
}

void Move::step28() {
    // Replaces the target with a point 592 along X from where he stands, up for an odd side and
    // down for an even one, at the same Z. dist2 of this frame still belongs to the old target.
    p->targetX = p->side & 1 ? p->pos[0] + 592.0f : p->pos[0] - 592.0f;
    p->targetZ = p->pos[2];
    p->wantDir = uint16_t(actMoveTargetDir(person));
    p->stateWordB = p->wantDir;
    p->lookDir = p->angleToBall;
    p->specialMove = 0;
    p->stateTimer = 0;
    if (p->runSpeed < 2048) p->moveDir = p->wantDir;
    clampWantSpeed(p);
    p->actionStep = 40;
    plAddFatigue(person, -100);
    actStopToIdle(person, 1);
    if (p->runSpeed < 1024) p->actionStep = 40;
    end();
}

void Move::step29() {
    plAddFatigue(person, -100);
    actStopToIdle(person, 1);
    if (p->runSpeed < 1024) p->actionStep = 40;
    end();
}

void Move::step48() {
    // Half a turn is added, so he faces away from the goal he moves to: goal 40000 gives a facing
    // of 7232 after the wrap. At frame 20 he turns round through motion 3, which step 49 finishes.
    p->facing = approach(p->turnGoal + 32768u, p->facing, 1024);
    p->motionSpeed = p->wantSpeed;
    move();
    p->runDir = p->turnGoal;
    if (c->frame >= 20.0f) {
        start(c, 3, 0);
        actSetTurnRate(person, p->turnGoal);
        c->mirror = mtAngleAhead(p->moveDir, p->angleToBall) ? 1 : 0;
        p->actionStep = 49;
        turnDown(p, p->turnRate);
    }
    end();
}

void Move::step49() {
    turnDownToward(p, p->turnRate, p->turnGoal);
    move();
    if (ended(c)) {
        sysMotionChainNext(c);
        p->actionStep = 12;
    }
    end();
}

// The settled run. It chooses the style afresh every frame, unlike step1, where the timer holds
// it.
void Move::step64() {
    if (mtMotionIn(c->motionId, {182, 692, 704})) sysMotionKeepInLoop(c);
    plAddFatigue(person, -100);
    refresh(false);
    const uint32_t ld = mtAngleDiffAbs(dir, look);
    const uint32_t f1 = mtAngleDiff(p->facing, dir);
    const uint8_t style = runStyle(ld, f1);
    bool skipTurn = false;
    if (style == 0) {
        if (dist2 >= kMid2) {
            p->actionStep = 13;
            end();
            return;
        }
        // Too near for the run variant, so he keeps this run, and the big turn is ruled out for
        // the frame too.
        skipTurn = true;
    } else if (style == 1 || style == 2) {
        p->stateTimer = uint8_t(fps() / 2);
        p->actionStep = 32;
        end();
        return;
    } else if (style == 4 && straightRunReady()) {
        p->stateTimer = uint8_t(fps());
        p->actionStep = 7;
        end();
        return;
    }
    // Facing and movement must agree first, otherwise a person still coming out of one turn would
    // begin another.
    if (!skipTurn && mtAngleDiffAbs(p->facing, p->moveDir) <= 8 && f1 >= 4096) {
        actMoveTurnBig(person, look, dir, f1, dist2);
        end();
        return;
    }
    if (slowWanted(p)) {
        switchTo(c, c->motionId == 692 ? 696 : 191);
        blend(c, 4);
        p->actionStep = 23;
        end();
        return;
    }
    if (ld < 23) {
        if (p->runSpeed > medium(p) && c->motionId != 692) switchTo(c, 692);
        // Both directions are set from the facing, so the body and the movement stay locked
        // together on the straight.
        p->facing = p->moveDir = approach(dir, p->facing, 1024);
        p->runDir = uint16_t(dir);
        p->motionSpeed = p->wantSpeed;
        // Motion 704 below medium speed sets its own pace; in the other cases the speed is led
        // toward the wanted one.
        if (c->motionId == 704 && p->runSpeed < medium(p))
            move();
        else
            plApproachRunSpeed(person, p->wantSpeed, t() + 32);
    } else {
        actMoveStartRunTurn(person, mirrorOf(look), dir);
    }
    // No allowance for speed as in step1: the stop begins inside the plain arrival radius, through
    // step 10.
    if (int64_t(dist2) < int64_t(p->arriveDist2)) {
        p->heldCopy = 0;
        p->actionStep = 10;
    }
    end();
}

// Finishes special motions by their id and then hands over to another step. A motion without a row
// here goes to step 10, so he can't get stuck.
void Move::step128() {
    refresh(false);
    const uint32_t m = c->motionId;
    const int32_t tt = t();
    if (m == 44 || m == 559) {
        actApplyMotionFacing(person);
        if (ended(c)) {
            p->actionStep = 12;
            sysMotionChainNext(c);
            blend(c, 4);
        }
    } else if (m == 193) {
        turnUpToward(p, p->turnRate, p->turnGoal);
        p->runDir = p->moveDir;
        move();
        if (c->frame >= 12.0f) {
            p->actionStep = 32;
            blend(c, 6);
        }
    } else if (m == 711) {
        if (ended(c)) {
            start(c, 915, 18);
            p->actionStep = 13;
        } else {
            p->facing = approach(p->turnGoal, p->facing, 2048);
            p->moveDir = approach(p->turnGoal, p->moveDir, 2048);
            const int32_t v = p->runSpeed * 97 / 100;
            // Loses 3 percent a frame, as 3000 to 2910, but never goes below 1920; a slower person
            // is raised to that.
            p->runSpeed = v > 1920 ? v : 1920;
        }
        p->runDir = p->moveDir;
    } else if (m == 914) {
        p->facing = stepToward(p->turnGoal, p->facing, p->turnRate);
        plApproachRunSpeed(person, 1408, tt + 16);
        p->runDir = p->moveDir;
        if (ended(c)) {
            start(c, 915, 40);
            p->actionStep = 13;
        }
    } else {
        p->actionStep = 10;
    }
    if (int64_t(dist2) < int64_t(p->arriveDist2)) {
        p->heldCopy = 0;
        p->actionStep = 10;
    }
    end();
}

}  // namespace

// A higher stance level shortens the wait, from T(12) at level 0 to T(4) at level 6, with T(8) for
// levels not listed.
uint8_t actMoveWaitFrames(int person) {
    switch (mtPerson(uint32_t(person))->aiStanceLevel) {
    case 0: return T(12);
    case 1: return T(10);
    case 5: return T(6);
    case 6: return T(4);
    default: return T(8);
    }
}

uint32_t actMoveTargetDir(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ) & 0xFFFFu;
}

// Splits the persons over even and odd frames by index, so half of them aim on each frame: index 3
// has frame 7 as its own, not frame 8.
int actMoveOwnParity(int person) {
    return (mtFrameCounter & 1u) == (mtPerson(uint32_t(person))->index & 1u) ? 1 : 0;
}

// Aim and look are renewed in turn: an own frame works out the aim and keeps the look, the other
// takes the look from the ball and keeps the aim. Each is so at most one frame old while this runs
// every frame. Force renews the aim but not the look.
void actMoveDirections(int person, int force, uint32_t* dir, uint32_t* look) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool own = actMoveOwnParity(person) != 0;
    if (own || force) {
        // Saved so that the next frame, which isn't an own one, can use it again.
        p->stateWordB = int32_t(actMoveTargetDir(person));
        *dir = uint32_t(p->stateWordB);
    } else {
        *dir = uint32_t(p->stateWordB) & 0xFFFFu;
    }
    if (own) {
        *look = p->lookDir;
    } else {
        *look = p->lookDir = p->angleToBall;
    }
}

// The common end of the steps and the place where the state is left. The order decides: the goal
// frame bounds apply always, a guarded reception stops the rest, and winning the ball comes before
// a change of control.
void actMoveEndFrame(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->pos[0] > kLineX || p->pos[0] < -kLineX) plGoalFrameBounds(person);
    if (ReceptionGuard) return;
    // Owner 0 means nobody, so it is ruled out before the comparison with the index.
    if (BallOwner != 0 && BallOwner == p->index) {
        p->gaitCode = 0;
        plStartRunMotion(person, 1);
        return;
    }
    if (!mtInOpenPlay() || !taiGetControlState(person)) return;
    const bool moving = p->runSpeed > 0;
    // Reset before the new state is set, so that it begins at its own first step and doesn't read
    // a step number of this one.
    p->actionStep = 0;
    if (p->controlByte) {
        // States 1 and 0, moving or standing, when controlByte is set; without it a moving person
        // closes down for half a second.
        p->actionState = moving ? 1 : 0;
    } else if (moving) {
        p->actionState = ACT_22_CLOSE_DOWN;
        p->stateAux = uint8_t(fps() / 2);
    } else {
        p->actionState = ACT_0_STAND;
    }
}

// Called once a frame while the state lasts. It measures the distance, then runs the one step
// actionStep names; the steps pass control on by writing actionStep for the next frame.
void actMoveToPosition(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    p->touchMode = 2;
    if (mtPersonGetAttention(person) == 0) mtPersonSetAttention(person, 1);
    Move mv{person, p, c, dist2To(p, p->targetX, p->targetZ)};
    p->resumeState = MT_RESUME_NONE;
    // Keeps the target as it was at the start of the frame, before a step such as 28 replaces it.
    p->lastTargetX = p->targetX;
    p->lastTargetZ = p->targetZ;
    plAddFatigue(person, -100);
    switch (p->actionStep) {
    case 1: mv.step1(false); return;
    case 4: mv.step4(); return;
    case 5: mv.step5(); return;
    case 7: mv.step7(); return;
    case 8: mv.step8(); return;
    case 9: mv.step9(); return;
    // Begins the stop and passes to step 11, which waits it out. Many steps come here on arrival.
    case 10:
        actStopAndTurn(person, p->angleToBall);
        p->actionStep = 11;
        mv.end();
        return;
    case 11: mv.step11(); return;
    case 13: mv.step13(); return;
    case 23: mv.step23(); return;
    case 26: mv.step26(); return;
    case 27: mv.step27(); return;
    case 28: mv.step28(); return;
    case 29: mv.step29(); return;
    case 32:
    case 33:
    case 40:
        if (p->actionStep == 40)
            actMoveBackpedal(person, mv.dist2, p->distSqToBall);
        else
            actMoveShuffle(person, mv.dist2, p->distSqToBall);
        mv.end();
        return;
    case 48: mv.step48(); return;
    case 49: mv.step49(); return;
    case 64: mv.step64(); return;
    case 128: mv.step128(); return;
    case 12: break;
    // Step 0, with which a state begins, and other unlisted steps get the default gait and then
    // the same init as step 12, which keeps its gait.
    default: p->gaitCode = 128; break;
    }
    mv.init();
}
