// Shared action routines.
#include "match/actions/common/shared.h"

#include "match/actions/actions.h"

#include <cmath>

#include "match/control/abilities.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/teamai/teamai.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/padsettings.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr uint8_t kMaxKickPower = 128;
constexpr uint8_t kShotKind = 4;
constexpr uint32_t kShotButton = 0x8000;
constexpr uint32_t kStickGateButton = 0x4;
constexpr int kMaxSteps = 255;

int32_t bodySize(int person) {
    return mtBodySizeAbility(mtPersonSquad(mtPerson(uint32_t(person))));
}

// Event frames are stored at half the motion's frame count, so callers double them. A motion
// without a header gives 0.
int eventFrame(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? int(h->eventFrame) : 0;
}

}  // namespace

// Adds 16 per call while the shot button is held, so an empty gauge is full at 128 after eight
// calls. Clamping on each call keeps the byte from wrapping; the clamp also covers kinds that do
// not charge.
void actChargeKickPower(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (actKickKind(person) == kShotKind && (p->heldWord & kShotButton)) p->kickPower = uint8_t(p->kickPower + 16);
    if (p->kickPower > kMaxKickPower) p->kickPower = kMaxKickPower;
}

// Call it with a state pending: resumeState is copied into actionState unchecked, so
// actContinueRun tests for MT_RESUME_NONE first. The switch gives the step at which the state is
// re-entered, and clearing resumeState stops it resuming twice.
void actRestoreSavedState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t s = p->resumeState;
    p->actionState = s;
    switch (s) {
    case 4: p->actionStep = 1; break;
    case 5: case 6: p->actionStep = 3; break;
    case 8: p->actionStep = 8; break;
    case 253: p->actionStep = 24; break;
    default: p->actionStep = 0; break;
    }
    p->resumeState = MT_RESUME_NONE;
}

void actTurnFacingToward(int person, uint32_t maxStep) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->facing = uint16_t(mtAngleApproach(p->wantDir, p->facing, maxStep));
}

void actTurnFacing4096(int person) { actTurnFacingToward(person, 4096); }

// The mirror decides the way round, even if it is the longer one. From facing 0 to wantDir 60000
// the short way is -5536, yet with step 4096 and no mirror the facing goes to 4096. Within one
// step it snaps to wantDir, so it cannot overshoot.
void actStepFacingByMirror(int person, uint32_t step, int reverse) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t turn = int16_t(uint16_t(p->wantDir - p->facing));  // signed, -32768..32767
    if ((turn < 0 ? -turn : turn) <= int32_t(step)) {
        p->facing = p->wantDir;
        return;
    }
    bool positive = !(p->motion && p->motion->mirror);
    if (reverse) positive = !positive;
    p->facing = uint16_t(positive ? p->facing + step : p->facing - step);
}

// Rounds to the nearest step at the base rate and searches at other rates. With a base step of 2,
// 10 frames take 5 steps at step 2, and 4 at step 3, since 3 x 3 does not exceed 9.
int motFramesAtSpeed(float frames, float step) {
    const float b = sysMotionBaseStep();
    if (step == b) return int((b / 2.0f + frames) / b);
    if (step <= 0.0f) return kMaxSteps;  // a motion that does not advance never gets there
    // The smallest n >= 1 with n x step > frames - b / 2.
    const float need = frames - b / 2.0f;
    for (int n = 1; n < kMaxSteps; n++)
        if (float(n) * step > need) return n;
    return kMaxSteps;
}

int actFramesToEvent(int motion, float step) { return motFramesAtSpeed(float(2 * eventFrame(motion)), step); }

int actFramesToEventFrom(int motion, float start, float step) {
    return motFramesAtSpeed(float(2 * eventFrame(motion)) - start, step);
}

// At the base rate, frames are 60ths of a second converted to the match rate: 30 become 25 at 50
// per second. At other rates it finds the first n whose n + 1.5 steps pass the count, so rate 3
// and 10 frames give 2.
int actStepsForFrames(int person, float frames) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float rate = p->motion ? p->motion->speed : sysMotionBaseStep();
    if (rate == sysMotionBaseStep()) {
        const int fps = mtRateByte ? mtRateByte : 60;
        return int(frames * float(fps) / 60.0f);
    }
    if (rate <= 0.0f) return kMaxSteps;
    for (int n = 0; n < kMaxSteps; n++)
        if ((float(n) + 1.5f) * rate > frames) return n;
    return kMaxSteps;
}

// Walks the motion forward until it is within half a step of the frame: from 4 to 12 at rate 3
// takes 3 steps. A frame already passed gives 0, and a halted motion is counted at the base step.
int actStepsToFrame(int person, float frame) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    float rate = p->motion->speed;
    if (rate <= 0.0f) rate = sysMotionBaseStep();
    float f = p->motion->frame;
    int n = 0;
    while (frame - f > rate / 2.0f && n < kMaxSteps) {
        f += rate;
        n++;
    }
    return n;
}

// A body size of 35 leaves the value unchanged, as 35 + 148 = 183. Size 52 turns 1000 into 1092,
// and the reverse below gives 999 because both divisions truncate.
int32_t actScaleByAbility36(int person, int32_t value) { return (bodySize(person) + 148) * value / 183; }

int32_t actUnscaleByAbility36(int person, int32_t value) { return value * 183 / (bodySize(person) + 148); }

int actRoleClass(int person, int which) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (which) {
        const uint8_t r = p->aiRole[1];
        return r == 0 ? 0 : r == 2 ? 2 : 1;
    }
    const uint8_t r = p->aiRole[0];
    if (r == 1 || r == 2 || r == 8) return 0;
    if (r == 4 || r == 5 || r == 6) return 2;
    return 1;
}

int actRoleClass0(int person) { return actRoleClass(person, 0); }
int actGetRole(int person) { return mtPerson(uint32_t(person))->aiRole[0]; }

// The two values of which are complements: in any one state of button, setting and timer, one
// passes stick2Power and the other gives 0. A slot outside the pad table counts as not enabled.
uint32_t actUserCmdGate320(int person, int which) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool enabled = p->controllerSlot < PAD_INPUT_SLOTS && MatchPadSettings[p->controllerSlot].stickEnable;
    const bool bit = p->heldWord & kStickGateButton;
    if (which == 0) {
        if (bit) {
            if (!enabled) return 0;
            // Keeps the gate open for half a second after the button is let go. Asking with a
            // nonzero which never arms this timer.
            p->stickHoldTimer = uint8_t(mtFramesPerSecond / 2);
            return p->stick2Power;
        }
        if (enabled) return p->stickHoldTimer ? p->stick2Power : 0;
        return p->stick2Power;
    }
    if ((enabled && p->stickHoldTimer == 0 && !bit) || (!enabled && bit)) return p->stick2Power;
    return 0;
}

namespace {
bool gaugedKind(int k) {
    switch (k) {
    case 4: case 6: case 8: case 9: case 10: case 15: case 39: case 41: case 42: case 44: case 45: case 47:
    case 48: case 64: case 65: case 66: case 68: return true;
    default: return k >= 30 && k <= 34;
    }
}
}  // namespace

void actNotifyKickRequest(int person, int power) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->controlByte != 0) return;
    // actKickKind also sees a kick waiting in resumeState, so the gauge can show before the kick
    // state begins.
    const int kind = actKickKind(person);
    // Kind 5 shows the gauge only on a pad whose user kick is on.
    const bool userKick = kind == 5 && p->controllerSlot < PAD_INPUT_SLOTS && MatchPadSettings[p->controllerSlot].userKick;
    if (gaugedKind(kind) || userKick) mtHudGaugeRequest(person, power);
}

int actInReactionTime(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    // A higher ability shortens the window: c = 59 gives a base of 2, hence 12, 16 or 22 frames.
    // Without a squad record c is 0 and the base 4, the longest wait.
    const int32_t c = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_C0), 50)) : 0;
    const int base = (99 - c) / 20;
    const int id = p->motion ? p->motion->motionId : -1;
    int frames;
    // These four motions take the shortest window whether or not the ball is on the ground, so
    // they are tested first.
    if (id == 61 || id == 62 || id == 65 || id == 66) frames = base + 10;
    else if (ballOnGroundNow()) frames = base + 14;
    else frames = base + 20;
    return BallTouchTimer < float(taiFramesToSteps(frames));
}
