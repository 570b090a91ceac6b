// The shot state (4, and 251 for the forced shot): the wait while the gauge
// charges, the shot motion's steps with their switches, the strike at the
// contact frame and the checks after it.
#include "match/actions/shot/shotstate.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/aerial/balloption.h"
#include "match/actions/aerial/divingstrike.h"
#include "match/actions/basic/shotcalls.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/routines.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shot.h"
#include "match/actions/shot/shotaim.h"
#include "match/actions/shot/shotcommon.h"
#include "match/actions/shot/shotseams.h"
#include "match/control/motion/approach.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/motioncue.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kPowerButton = 0x8000, kMoveButton = 0x4000;
constexpr int kFullGaugeWait = 64;  // a held shot waits on a held ball until the gauge is this full
constexpr int32_t kStored = -1;     // the power the motion choice stored
// Falls back to 60 when the rate byte is zero, so the wait in waitStep cannot run out at once.
uint8_t rate() { return mtRateByte ? mtRateByte : 60; }
// Twice the header's word 4: where the wind-up of a shot motion ends.
int windUp(const PersonRecord* p) {
    // Without a motion or header this is 0, and a step that relies on the wind-up end then stops
    // charging after frame 0.
    const MotionHeader* h = p->motion ? sysMotionGetHeader(mtMotionIdOrZero(p)) : nullptr;
    return h ? 2 * int(h->eventFrame) : 0;
}
bool atFrame(const PersonRecord* p, int f) { return p->motion && sysMotionIsAtFrame(p->motion, float(f)); }

// What a shot step does before its strike: which switches it offers.
enum Switch : uint8_t {
    SW_FULL,           // chip, placed, plain restart, cancel, feint; with restarts
    SW_NO_RESTART,     // as full without the plain restart
    SW_QUIET,          // the two sub-kind asks without restart, then cancel and feint
    SW_QUIET_NOFEINT,  // as quiet without the feint
    SW_CANCEL,         // only the cancel
    SW_CANCEL_FEINT,   // the cancel and the feint
    SW_SUBKINDS,       // only the two sub-kind asks without restart
    SW_NONE,
};
enum Contact : uint8_t { AT_FRAME, AT_EVENT, AT_WINDUP, AT_STEPS, NO_CONTACT };

// One row drives a whole step of the motion: shotStep reads the steering, charging and switch
// limits, atContact the moment of the strike, and strike the spread, aim power and lift.
struct ShotStep {
    uint16_t step;
    uint8_t reaim;     // 0 none; else the frame the re-aim steers to (255: the wind-up end)
    uint8_t reaimEnd;  // while f is below this (255: the wind-up end)
    Switch sw;
    uint8_t feint;     // the feint's frame (255: the wind-up end)
    uint8_t limit;     // the charge and the switches run up to this frame (0: the wind-up end)
    Contact contact;
    uint8_t contactFrame;
    int16_t spread;
    int16_t aimPower;  // kStored: the stored power
    uint8_t lift;
};
constexpr uint8_t kW = 255;
// Step 17, for example, steers toward frame 16 until the wind-up ends, offers every switch with
// the feint at 16, strikes on frame 16 with spread 1024 and the stored power, and launches with
// lift 8.
constexpr ShotStep kSteps[] = {
    {16, 0, 0, SW_FULL, 24, 0, AT_FRAME, 24, 2048, kStored, 10},
    {17, 16, kW, SW_FULL, 16, 0, AT_FRAME, 16, 1024, kStored, 8},
    {18, 0, 0, SW_NO_RESTART, 10, 0, AT_FRAME, 10, 0, 232, 4},
    {19, 0, 0, SW_NO_RESTART, 10, 0, AT_EVENT, 0, 768, 0, 4},
    {20, 0, 0, SW_QUIET, 16, 0, AT_EVENT, 0, 1536, 216, 5},
    {21, 0, 0, SW_QUIET, 16, 0, AT_FRAME, 16, 1536, 212, 6},
    {22, 0, 0, SW_QUIET, 10, 0, AT_FRAME, 10, 1024, 208, 4},
    {24, 0, 0, SW_QUIET_NOFEINT, 0, 0, AT_EVENT, 0, 2560, 216, 10},
    {25, 0, 0, SW_NO_RESTART, 10, 0, AT_FRAME, 10, 0, 232, 4},
    {27, 0, 0, SW_CANCEL, 0, 20, AT_EVENT, 0, 4096, 192, 12},
    {28, 0, 0, SW_FULL, 16, 0, AT_FRAME, 16, 1536, 228, 8},
    {29, 0, 0, SW_CANCEL_FEINT, 16, 16, AT_FRAME, 16, 2048, 168, 2},
    {30, 0, 0, SW_CANCEL_FEINT, 16, 16, AT_FRAME, 16, 2048, 168, 2},
    {32, 0, 0, SW_NONE, 0, 0, NO_CONTACT, 0, 0, 0, 0},
    {33, 16, 16, SW_CANCEL, 0, 16, AT_STEPS, 0, 1280, kStored, 8},
    {34, kW, kW, SW_FULL, kW, 0, AT_FRAME, 16, 1024, kStored, 2},
    {35, 0, 0, SW_FULL, 16, 0, AT_EVENT, 0, 1536, kStored, 8},
    {36, 0, 0, SW_SUBKINDS, 0, 0, AT_WINDUP, 0, 2560, 176, 8},
    {37, 0, 0, SW_FULL, 16, 0, AT_FRAME, 16, 1024, kStored, 8},
    {39, 0, 0, SW_QUIET, 10, 0, AT_EVENT, 0, 2048, 208, 4},
};

// Steps without a row, such as 23 or 31, give null, and actShotState then does only its closing
// work for them.
const ShotStep* findStep(uint16_t step) {
    for (const ShotStep& s : kSteps)
        if (s.step == step) return &s;
    return nullptr;
}

int resolve(uint8_t v, int W) { return v == kW ? W : v; }

// The switch tests of a shot step; 1 when one of them ended the frame.
int switchTests(int person, const ShotStep& k, int W) {
    const int F = resolve(k.feint, W);
    switch (k.sw) {
        case SW_FULL:
            // The first request that succeeds ends the chain, so their order is their priority and
            // the later ones are not even asked.
            return actReqChip(person, 1) || actReqPlacedShot(person, 1) || actReqCutWindUp(person, 1) ||
                   actReqRunOff(person) || actKickToFeint(person, F);
        case SW_NO_RESTART:
            return actReqChip(person, 1) || actReqPlacedShot(person, 1) || actReqRunOff(person) ||
                   actKickToFeint(person, F);
        case SW_QUIET:
        case SW_QUIET_NOFEINT:
            // The results are dropped here, so neither ask ends the frame; in the full set each
            // can.
            actReqChip(person, 0);
            actReqPlacedShot(person, 0);
            if (actReqRunOff(person)) return 1;
            return k.sw == SW_QUIET && actKickToFeint(person, F);
        case SW_CANCEL: return actReqRunOff(person);
        case SW_CANCEL_FEINT: return actReqRunOff(person) || actKickToFeint(person, F);
        case SW_SUBKINDS:
            actReqChip(person, 0);
            actReqPlacedShot(person, 0);
            return 0;
        case SW_NONE: return 0;
    }
    return 0;
}

bool atContact(const PersonRecord* p, const ShotStep& k, int W) {
    switch (k.contact) {
        case AT_FRAME: return atFrame(p, k.contactFrame);
        case AT_EVENT: return mtMotionAtEvent(p);
        case AT_WINDUP: return atFrame(p, W);
        case AT_STEPS: {
            // The motion's step count reaches the steps the choice counted to the contact.
            const int n = p->motion ? int(p->motion->playCount) : -1;
            // Two neighbouring counts match: with strikeFrame 12 both 12 and 13 pass.
            return n == int(p->strikeFrame) || n == int(p->strikeFrame) + 1;
        }
        case NO_CONTACT: return false;
    }
    return false;
}

// The launch takes only the low 16 bits, while strike hands the whole strikeSpeed to the aim.
int32_t storedPower(const PersonRecord* p) { return int32_t(uint32_t(p->strikeSpeed) & 0xFFFFu); }

// The strike: the aim with the step's spread, then the launch with its power.
void strike(int person, PersonRecord* p, const ShotStep& k) {
    const int m = mtMotionIdOrZero(p);
    int32_t aimPower = k.aimPower == kStored ? p->strikeSpeed : k.aimPower;
    int32_t v = 0;
    // The one draw feeds both the aim and, with up to 7 more, the launch, so the two stay close
    // together.
    if (k.step == 19) aimPower = v = mtRandom(16) + 240;
    const uint16_t dir = actShotSpread(person, k.spread, aimPower);
    int32_t power;
    switch (k.step) {
        case 18:
        case 25: {
            const int32_t d = int32_t(std::sqrt(double(plMinOppGoalOrKeeperDist2(person))));
            // Power rises with the distance to the nearer of goal and keeper and levels off at
            // 3072, where 208 + 16 reaches 224. At 1536 the result is 216 to 223.
            const int32_t base = 208 + d / 192;
            power = mtRandom(8) + (base < 224 ? base : 224);
            break;
        }
        case 19: power = mtRandom(8) + v; break;
        case 21: power = mtRandom(16) + 212; break;
        case 22:
            power = mtRandom(8) + 212;
            if (m == 516) power = power * 110 / 100;
            break;
        case 24:
            power = mtRandom(8) + 220;
            if (m == 584) power = power * 70 / 100;
            // A ball already travelling along the aim gets less power: 220 becomes 202.
            if (mtAngleDiffAbs(dir, mtBall->dir) <= 32) power = power * 92 / 100;
            break;
        case 27: power = mtRandom(16) + 192; break;
        case 28: power = mtRandom(8) + 228; break;
        case 29:
        case 30: power = mtRandom(16) + 168; break;
        case 36: power = mtRandom(16) + (m == 775 ? 228 : 212); break;
        case 39: power = mtRandom(4) + 192; break;
        default: power = storedPower(p); break;
    }
    const int32_t lift = (k.step == 16 && m == 587) ? 6 : k.lift;
    actShotLaunch(person, power, dir, lift);
}

bool blockAfter(int person, const PersonRecord* p, int n) {
    // The frame is cut to a whole number, so a limit of 18 starts the check at frame 19. The
    // check's result is not passed on, and callers carry on in any case.
    if (int(p->motion ? p->motion->frame : 0.0f) > n) actLateChallengeCheck(person, 0);
    return false;
}
void receive(int person) {
    if (actKickCanRecover(person)) taiTryReceiveBall(person);
}
void lateReceive(int person) {
    if (actKickCanRecover(person)) taiTryReceiveBallLate(person);
}
// The scene's own follow-through takes over a shot in the scripted situations.
bool sceneEnd(int person, PersonRecord* p) {
    // Checked before the normal finish in step 17 and 34, so the scripted motion wins over the
    // kick's own ending.
    if (!scrMotionCuePassed(person)) return false;
    if (p->motion) sysMotionStartAtPos(p->motion, 692, 0);
    mtSetActionState(p, ACT_24_MOVING, 0);
    return true;
}

// The checks after the strike, in each step's order; they stop at the first
// that ends the frame.
void afterChecks(int person, PersonRecord* p, const ShotStep& k, bool contact, int W) {
    const int m = mtMotionIdOrZero(p);
    // Asks only on the contact frame, and contact is true there even when the ball was missed.
    auto afterContact = [&] { return contact && actShotBlocked(person); };
    auto finish = [&] { return actFinishMotionToState(person) != 0; };
    auto follow = [&] { return actKickFollowThroughContact(person) != 0; };
    switch (k.step) {
        case 16:
            if (afterContact()) return;
            blockAfter(person, p, 26);
            receive(person);
            finish();
            return;
        case 17:
        case 34:
            if (afterContact() || sceneEnd(person, p)) return;
            if (k.step == 34) {
                receive(person);
                if (finish()) return;
                blockAfter(person, p, 18);
                return;
            }
            receive(person);
            if (finish() || follow()) return;
            blockAfter(person, p, 18);
            return;
        case 18:
        case 25:
            if (afterContact()) return;
            lateReceive(person);
            if (finish()) return;
            blockAfter(person, p, 12);
            return;
        case 19:
            if (afterContact()) return;
            // Has to stand before finish(), which would otherwise take the ended motion 216 to its
            // usual state instead of blending into 707.
            if (p->motion && sysMotionEnded(p->motion) && m == 216) {
                sysMotionBlendTo(p->motion, 707, 8.0f, 8);
                mtSetActionState(p, ACT_1_RUN, 24);
                return;
            }
            if (finish()) return;
            lateReceive(person);
            if (follow()) return;
            blockAfter(person, p, 14);
            return;
        case 20:
            if (afterContact() || finish()) return;
            blockAfter(person, p, 20);
            follow();
            return;
        case 21:
            if (afterContact()) return;
            blockAfter(person, p, 20);
            return;
        case 22:
            blockAfter(person, p, 14);
            receive(person);
            return;
        case 24:
            if (finish()) return;
            blockAfter(person, p, W + 4);
            receive(person);
            follow();
            return;
        case 27: finish(); return;
        case 28:
            // A hurried or fast shooter does not play the motion out. With tiredness 100 the speed
            // needed is 7424 - 1200 = 6224. Step 32 has no contact and no checks, so the run
            // motion simply goes on.
            if (atFrame(p, 18) && (((p->passFlags & 1u) != 0) || p->kickRunSpeed >= 7424 - 12 * int32_t(p->tiredness))) {
                // Runs on out of the strike.
                if (p->motion) sysMotionStart(p->motion, 9, 0);
                // Scales the motion to the run: a run speed of 4060 gives 5120.
                p->motionSpeed = p->runSpeed * 256 / 203;
                p->actionStep = 32;
                return;
            }
            if (finish()) return;
            blockAfter(person, p, 18);
            return;
        case 29:
            blockAfter(person, p, 20);
            if (p->motion && sysMotionEnded(p->motion)) {
                sysMotionChainNext(p->motion);
                mtSetActionState(p, ACT_1_RUN, 0);
            }
            return;
        case 30:
            blockAfter(person, p, 20);
            receive(person);
            follow();
            return;
        case 33:
            if (afterContact() || finish()) return;
            lateReceive(person);
            if (follow()) return;
            blockAfter(person, p, 18);
            return;
        case 35:
        case 37:
            if (afterContact() || finish()) return;
            blockAfter(person, p, 18);
            receive(person);
            return;
        case 36:
            // Only these four motions of the step are open to the late challenge.
            if (m == 399 || m == 515 || m == 563 || m == 773) blockAfter(person, p, W + 2);
            receive(person);
            actKickFollowThroughContact(person);
            return;
        default: return;
    }
}

// The order of a frame is facing, steering, charging, switches, strike, then the checks. A switch
// that succeeds returns at once, so the old step cannot also strike after the state has changed.
void shotStep(int person, PersonRecord* p, const ShotStep& k) {
    const int W = windUp(p);
    const int f = int(p->motion ? p->motion->frame : 0.0f);
    if (k.step != 39) actApplyMotionFacing(person);
    if (k.step == 32) return;
    if (k.reaim && f < resolve(k.reaimEnd, W)) actSteerToBallMeet(person, resolve(k.reaim, W));
    if (k.step == 24 && f < W) {
        actSteerBeforeEvent(person);
        // Before the wind-up ends, a shooter without the ball who may leave play tries to receive
        // it and skips both charging and strike for this frame.
        if (BallHolder != p->index && taiMayLeavePlay(person)) {
            taiTryReceiveBall(person);
            return;
        }
    }
    const int limit = k.limit ? k.limit : W;
    // The cap of 255 protects the byte from wrapping; actShotState lowers the gauge to 128 at the
    // end of the frame. From the starting 8 it takes 15 frames to fill.
    if (f <= limit && (p->heldWord & kPowerButton)) p->kickPower = uint8_t(p->kickPower + 8 > 255 ? 255 : p->kickPower + 8);
    // The switches close two frames before charging does: with a limit of 16 the last chance is
    // frame 14.
    if (f <= limit - 2 && switchTests(person, k, W)) return;
    const bool contact = atContact(p, k, W);
    if (contact) {
        const bool hit = taiTryBallContact(person, 1) != 0;
        if (hit) {
            // Cleared before strike, because actShotLaunch picks the lofted or chipped shot by
            // kickAlter. These steps therefore always go down the power or placed path.
            if (k.step == 16 || k.step == 17 || k.step == 27 || k.step == 33 || k.step == 34 || k.step == 35 ||
                k.step == 37)
                p->kickAlter = 0;
            strike(person, p, k);
            // Set after the launch, which writes its own curve side back; here the side follows
            // the ball's new direction against the way the kicker faces.
            if (k.step == 28) mtBall->curveSide = ((mtBall->dir - p->facing) & 0xFFFFu) <= 32768u ? 1 : 0;
        }
        // A successful strike already sets this pose in the launch. The line matters for a miss,
        // and step 39 names that case alone.
        if (k.step == 17 || k.step == 24 || k.step == 33 || (k.step == 39 && !hit)) p->poseClass = 3;
    }
    if (k.step == 39) {
        // The step plays on as the diving strike's flight.
        st41DivingStrike(person);
        return;
    }
    afterChecks(person, p, k, contact, W);
}

void setUp(int person, PersonRecord* p) {
    if (p->controlByte == 0 || p->kickAlter > 3) p->kickAlter = 0;
    // Bit 8 marks that the shooter was also the last to touch the ball; loftedShot adds to its
    // error for it.
    p->kickBytes[KICK_FLAGS] = LastToucherHistory[0] == p->index ? 8 : 0;
    p->kickRunSpeed = p->runSpeed < p->speedCap ? p->runSpeed : p->speedCap;
    // The distance is wider than the field, so it is capped at 65535 instead of wrapping to a
    // small value that would pass for a close ball.
    p->kickBallDist = uint16_t(p->ballDist > 65535u ? 65535u : p->ballDist);
    actChipCancelled(person);
    taiClearReachRecord(person);
    plClearApproachTimers(person);
    p->waitCount = 0;
    p->actionStep = 2;
}

// True while a held ball, a held button and a gauge under 64 together ask for more charging.
bool gaugeHeldBack(const PersonRecord* p) {
    return BallHolder != 0 && (p->heldWord & kPowerButton) && p->kickPower < kFullGaugeWait;
}

void waitStep(int person, PersonRecord* p) {
    mtPersonSetAttention(person, 7);
    p->poseClass = 4;
    // Keeps the largest distance seen during the wait, which powerShot later uses to tell a close
    // ball from one met on the run.
    if (p->ballDist > p->kickBallDist) p->kickBallDist = uint16_t(p->ballDist > 65535u ? 65535u : p->ballDist);
    if (p->heldWord & kPowerButton) p->kickPower = uint8_t(p->kickPower + 8 > 255 ? 255 : p->kickPower + 8);
    // 3 is neither the lofted nor the chipped kind, so the launch still takes the power or placed
    // path.
    if (p->heldWord & kMoveButton) p->kickAlter = 3;
    actReqChip(person, 0);
    actReqPlacedShot(person, 0);
    actReqCutWindUp(person, 0);
    p->waitCount = uint16_t(p->waitCount + 1);
    if (taiMayLeavePlay(person)) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    const uint32_t g = p->oppGoalDir;
    const uint32_t t = mtAngleDiffAbs(p->facing, mtBall->dir);
    const bool stillOn = actShotStillOn(person) != 0;
    // The first-time action comes before the ordinary motion choice and before the gauge can hold
    // the shot back.
    if (stillOn && actChooseFirstTimeAction(person, 0) != -1) return;
    const bool heldBack = gaugeHeldBack(p) && !stillOn;
    if (!heldBack && actChooseShotMotion(person)) return;
    if (plApproachBallStep(person, 1)) return;
    if (BallOwner == p->index) taiCarryBall(person);
    if (!(mtBall->touchKind == 1 && mtBall->possessionCountdown > 1) && p->controlByte != 0 && BallHolder == 0 &&
        !taiAssignBallAction(person)) {
        mtSetActionState(p, ACT_24_MOVING, 0);
        return;
    }
    // Facing away from the goal with the ball running the same way, the wait counts three a frame
    // instead of one. At a rate of 60 it passes the limit after 21 frames instead of 61.
    if (BallHolder == 0 && mtAngleDiffAbs(p->facing, g) >= 96 && t <= 32) p->waitCount = uint16_t(p->waitCount + 2);
    if (actReqRunOff(person)) return;
    if (p->waitCount > rate() && BallHolder != p->index && p->ballDist >= 512) {
        mtSetActionState(p, ACT_1_RUN, 0);
        return;
    }
    // A second try in the same frame, for when the calls since the first have changed who holds
    // the ball and so ended the hold.
    if (heldBack && !gaugeHeldBack(p)) actChooseShotMotion(person);
}

}  // namespace

void actShotState(int person) {
    PersonRecord* p = mtPersonAt(person);
    mtPersonSetAttention(person, 1);
    plAddFatigue(person, -400);
    switch (p->actionStep) {
        // Step 0 resets the gauge to 8, while entry at step 1 keeps the one already charged. Both
        // fall through, so set-up and the first wait happen in the same frame.
        case 0:
            p->kickPower = 8;
            [[fallthrough]];
        case 1:
            setUp(person, p);
            [[fallthrough]];
        case 2: waitStep(person, p); break;
        default:
            if (const ShotStep* k = findStep(p->actionStep)) shotStep(person, p, *k);
            break;
    }
    // Runs after the step, so the steps may overshoot to 255, and the request sent next sees at
    // most 128. This closing part also runs when the step has just changed the player's state.
    if (p->kickPower > 128) p->kickPower = 128;
    actNotifyKickRequest(person, p->kickPower);
    plBallMeetPointEnsure(person);
    plPickTeammateState69(person, 0);
    plGoalFrameBounds(person);
}
