/*
 * Plays the first touch of an arriving ball. actFirstTouchState fills an FtStep each frame and
 * hands it to the group function that the table gives for the current actionStep. ftTouchBall
 * carries out the touch described by an FtTouch: it sets the ball's height, works out speed and
 * lift, kicks, then records the holder and the ball's timers. actFinishFirstTouch picks the state
 * that follows, using the dash count gathered before contact. gTouchKickSpeed carries the speed
 * out of actTouchSpeedForBall and is overwritten by the next call, so it must be read at once.
 */
#include "match/actions/basic/firsttouch.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/basic/firsttouchsteps.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/contest.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/random.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

uint32_t gTouchKickSpeed = 0;

namespace {

using StepFn = bool (*)(FtStep&);

// The steps of the state and the group that plays each; any other step
// number does nothing of its own.
struct StepEntry {
    uint8_t step;
    StepFn fn;
};
// A step number missing from this table makes stepOf return null, and the state then runs just its
// shared work.
constexpr StepEntry kSteps[] = {
    {0, ftStepsTrap},      {4, ftStepsTrap},      {8, ftStepsTrap},      {16, ftStepsTrap},
    {24, ftStepsTrap},     {25, ftStepsTrap},     {128, ftStepsTrap},    {136, ftStepsTrap},
    {144, ftStepsTrap},    {152, ftStepsTrap},    {160, ftStepsTrap},    {176, ftStepsTrap},
    {36, ftStepsCushion},  {37, ftStepsCushion},  {40, ftStepsCushion},  {41, ftStepsCushion},
    {44, ftStepsCushion},  {48, ftStepsCushion},  {49, ftStepsCushion},  {50, ftStepsCushion},
    {52, ftStepsCushion},  {57, ftStepsCushion},  {60, ftStepsCushion},  {64, ftStepsCushion},
    {68, ftStepsCushion},  {69, ftStepsCushion},  {80, ftStepsHigh},     {81, ftStepsHigh},
    {82, ftStepsHigh},     {88, ftStepsHigh},     {89, ftStepsHigh},     {96, ftStepsHigh},
    {104, ftStepsHigh},    {112, ftStepsHigh},    {116, ftStepsHigh},    {208, ftStepsHigh},
    {213, ftStepsHigh},    {216, ftStepsHigh},    {210, ftStepsRedirect}, {211, ftStepsRedirect},
    {212, ftStepsRedirect}, {240, ftStepsRedirect}, {241, ftStepsRedirect},
};

StepFn stepOf(uint32_t step) {
    for (const StepEntry& e : kSteps)
        if (e.step == step) return e.fn;
    return nullptr;
}

constexpr uint32_t kDashHeld = 0x800u;   // the sprint button
constexpr uint32_t kDashBlock = 0x100u;  // held with it, no dash is counted
constexpr uint8_t kMaxDashFrames = 8;


// A float to an integer by truncation, held to the 32-bit range (NaN as 0).
int64_t truncToInt(float f) {
    if (!(f == f)) return 0;
    // The float literal rounds up to 2^31, so this catches every value too large for 32 bits;
    // 2147483520, the next float below, passes.
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return int64_t(f);
}

}  // namespace

int32_t ftTouchAbility(const PersonRecord* p) { return bt::resc(p, 2, 14, 20, 40); }
int32_t ftRunAbility(const PersonRecord* p) { return bt::resc(p, 2, 21, 27, 40); }

// More touch ability means a more negative curve: at 80, A is -1536 - 560 = -2096 and B is -2608.
int32_t ftCurveA(const PersonRecord* p) { return -1536 - 7 * ftTouchAbility(p); }
int32_t ftCurveB(const PersonRecord* p) { return -2048 - 7 * ftTouchAbility(p); }

int32_t actTouchSpeedForBall(int32_t speed, int32_t lift, int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t control = bt::resc(p, 6, 0, 6, 40);  // G0'
    // Better control narrows the draw, so less of the ball's vertical speed is added to the touch.
    // A draw of 20 against a vertical speed of 1000 adds 20 x 1000 / 200 = 100.
    const int32_t r = mtRandom(99 - control);
    // A fast vertical ball: the product can pass 32 bits.
    const int64_t vy = std::llabs(truncToInt(mtBall->vertSpeed));
    // Only the low 16 bits are kept: a sum past 65535 wraps.
    int64_t s = int64_t(speed) + int64_t(r) * vy / 200;
    gTouchKickSpeed = uint32_t(uint64_t(s) & 0xFFFFu);
    // One who already holds the ball gets no error for its pace.
    if (BallHolder == p->index) return lift;
    const int32_t v = mtBall->speed;
    int32_t e = v - int32_t(gTouchKickSpeed);
    // A hard ball played a short time ago is judged at its full excess speed; otherwise 4096 is
    // forgiven. Ball 13000 against touch 3000 leaves 10000 when fresh and 5904 when not, which
    // passes 53 or 31 to the lift error.
    const bool fresh = float(taiFramesToSteps(40)) > BallTouchTimer && v >= 12288 &&
                       (float(FrameStepTable[24]) > BallTouchTimer || v >= 16384);
    if (!fresh) e -= 4096;
    if (e > 0) {
        // Added to the full sum, not to the wrapped 16-bit value; the mask is applied again below.
        s += plKickAngleError(person, e, 8);
        lift += plKickAngleError(person, e / 188, 8);
    }
    gTouchKickSpeed = uint32_t(uint64_t(s) & 0xFFFFu);
    return lift;
}

void ftTouchBall(const FtStep& s, const FtTouch& t) {
    PersonRecord* p = s.p;
    if (!t.heightAfter && !t.heightKept) mtBall->pos[1] = t.ground ? -28.0f : mtBall->predY[0];
    int32_t lift = t.lift;
    int32_t speed = t.speed;
    if (!t.raw) {
        // Must run before BallHolder is set to this person further down, or the holder test inside
        // would skip the error for a fast ball.
        lift = actTouchSpeedForBall(t.speed, t.lift, s.person);
        speed = int32_t(gTouchKickSpeed);
    }
    // Also applies to raw touches: raw skips just the adjustment against the incoming ball.
    if (t.vary) speed = plKickStrengthVary(s.person, uint32_t(t.varyDir < 0 ? int32_t(t.dir) : t.varyDir) & 0xFFFFu, speed);
    ballKickWithCurve(uint32_t(s.person), t.dir & 0xFFFFu, speed, lift);
    if (t.heightAfter) mtBall->pos[1] = mtBall->predY[0];
    BallHolder = p->index;
    plRefCaseNoteDribble(s.person);
    if (!t.keepSpin) ballSetSpinFromKickMotion(uint32_t(s.person));
    if (!t.keepState) mtBall->state = 4;
    if (!t.keepWindow) mtBall->reachCountdown = uint8_t(t.window < 0 ? FrameStepTable[8] : t.window);
    // Written after the kick-motion spin, so this value stands in mtBall->spin. Curve -1536 with a
    // draw of 40 and sign -1 gives -1576, and a divisor of 2 makes it -788. A divisor of 0 counts
    // as 1.
    if (!t.keepCurve) {
        int32_t k = t.curve;
        if (t.curveRand > 0) k += t.curveRandSign * mtRandom(t.curveRand);
        mtBall->spin = k / (t.curveDiv != 0 ? t.curveDiv : 1);
    }
    BallTouchTimer = t.timer;
}

void actFinishFirstTouch(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (c) {
        // Chained first, so the motion tests below see the motion that follows the touch.
        sysMotionChainNextBlend(c);
        // The dribble cycle starts on the preferred foot: half a cycle on.
        const uint8_t foot = uint8_t(bt::bits(p, 0, 0, 0));
        if (c->motionId == 554 && c->mirror != foot) {
            // Flipping the mirror swaps the feet, and the half-cycle shift goes with it: position
            // 7000 becomes 2000.
            const int pos = (sysMotionGetPos(c) + 5000) % 10000;
            c->mirror ^= 1u;
            sysMotionStartAtPos(c, 554, pos);
        }
    }
    const uint8_t last = LastToucherHistory[0];
    // The ball got away: he neither holds it nor touched it last, and it was played within 16
    // frames or lies well off his facing. This comes before the saved state, which is then not
    // restored here.
    if (BallHolder != p->index && last != p->index &&
        (float(FrameStepTable[16]) >= BallTouchTimer || mtAngleDiffAbs(p->facing, p->angleToBall) > 40)) {
        p->actionState = ACT_24_MOVING;
        p->actionStep = 0;
        return;
    }
    if (p->resumeState != MT_RESUME_NONE) {
        actRestoreSavedState(person);
        return;
    }
    // A person without a motion gets 0 and ends in the stand below, so the motion calls in this
    // branch never receive a null pointer.
    const uint32_t m = c ? uint32_t(c->motionId) : 0u;
    if (m != 0 && m != 25) {
        // With top speed 5000 and a counted dash, a run speed above 4744 leads to the dribble.
        // Motion 17 carries on from 5384 up; anything else is restarted as motion 49.
        if (p->runSpeed > p->topSpeed - 256 && ftDashFrames(p) != 0) {
            if (!(m == 17 && p->runSpeed >= p->topSpeed + 384)) {
                if (sysMotionGetPos(c) > 5000) c->mirror ^= 1u;
                sysMotionStart(c, 49, 0);
            }
            p->actionState = ACT_3_DRIBBLE;
            // Step 2 enters the dribble at its set-up, past the start step with its own push and
            // turn.
            p->actionStep = 2;
            return;
        }
        p->actionState = ACT_1_RUN;
        p->actionStep = 19;
        return;
    }
    plDecelerate(person, 1024);
    p->actionState = ACT_0_STAND;
    p->actionStep = 0;
}

void actFirstTouchState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    FtStep s;
    s.person = person;
    s.p = p;
    s.c = p->motion;
    mtPersonSetAttention(person, 1);
    const bool holder = BallHolder == p->index;
    const int32_t played = s.c ? int32_t(s.c->playCount) : 0;
    const int32_t contact = int32_t(ftContactDist(p));
    s.early = !holder && played < contact && float(FrameStepTable[16]) >= BallTouchTimer;
    plAddFatigue(person, -300);
    // The dash counts up to the contact and no further, to at most 8; actFinishFirstTouch tests
    // whether it is nonzero.
    if (played <= contact && ForcedDirCode != 0 && (p->heldWord & kDashHeld) && !(p->heldWord & kDashBlock) &&
        ftDashFrames(p) < kMaxDashFrames)
        ftDashFrames(p)++;
    if (s.c) {
        s.v = int32_t(std::trunc(s.c->frame));
        if (const StepFn fn = stepOf(p->actionStep))
            if (fn(s)) return;
    }
    // Persons near a fresh touch stay out of the ball contests, unless their
    // side has the ball and it was a pass.
    if (BallHolder != p->index && float(FrameStepTable[8]) >= BallTouchTimer &&
        !(taiTeamLacksBall(person) != 1 && mtBall->touchKind == 1))
        p->poseClass = 3;
    // Charged first, because the next call passes on the resulting kickPower.
    actChargeKickPower(person);
    actNotifyKickRequest(person, p->kickPower);
    plPickTeammateState69(person, 0);
    plBallMeetPointCached(person);
    plSetTargetAhead(person);
    plGoalFrameBounds(person);
}
