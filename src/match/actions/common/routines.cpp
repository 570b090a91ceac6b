// The small routines every action state leans on.
#include "match/actions/common/routines.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/motion/personops.h"
#include "match/control/motion/touch.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

const FollowOnState actFollowOnStates[5] = {
    {645, 17, 35, 0},
    {678, 17, 64, 0},
    {709, 24, 4, 0},
    {0, 7, 0, 1},    // standing
    {MOTION_STAND, 7, 0, 1},
};
const FollowOnState actFollowOnOther = {0, 24, 16, 0};

const int32_t actAttr3Percent[8] = {130, 120, 110, 108, 106, 104, 102, 101};

namespace {

constexpr int kRunOffMotion = 554;
// The walk over a motion's movement table never runs longer than this.
constexpr int kMaxWalk = 1024;

float bankStep() {
    const float b = sysMotionBaseStep();
    return b > 0.0f ? b : 1.0f;
}

int eventFrame2(int motion) {
    const MotionHeader* h = sysMotionGetHeader(motion);
    return h ? 2 * int(h->eventFrame) : 0;
}


// Motions whose time to the meeting is counted to the caller's target, not to their event.
constexpr uint16_t kOwnTarget[] = {8, 173, 706, 728, 753, 915};
constexpr int kToNearEnd = 460;  // counts to two frames before its end

bool keepsTarget(int motion) {
    for (uint16_t m : kOwnTarget)
        if (m == motion) return true;
    return false;
}

// The speed factor of the movement-table entry that covers frame f (two
// frames an entry, the last entry past the end); -1 without a table.
int tableSpeedFactor(int motion, int f) {
    if (!sysMotionBankPtr || motion < 0 || motion >= MOTION_DATA_IDS) return -1;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(motion));
    const int frames = motion < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[motion] : 0;
    if (!t || frames <= 0) return -1;
    const int entries = (frames + 1) / 2;
    int e = f < 0 ? 0 : f / 2;
    if (e >= entries) e = entries - 1;
    return t[2 * e + 1];
}

// The two step abilities: rescale(stepAbilityA, 40) + stepAbilityB.
int32_t stepAbilities(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return 0;
    const uint32_t a = mtAbilityBits(sq->ability, ABIL_C14), b = mtAbilityBits(sq->ability, ABIL_C7);
    return int32_t(plRescalePercent(a, 40) + b);
}

}  // namespace

bool actIsKickState(int s) { return s == 4 || s == 5 || s == 6 || s == 8 || s == 9 || s == 10 || s == 65; }

bool actFreeForBallPlay(const PersonRecord* p) {
    constexpr uint32_t kStandTurn = 111;  // no touch starts from the stand turn
    if (!p->motion || p->motion->motionId == kStandTurn) return false;
    return !actIsKickState(p->actionState) && p->actionState != ACT_251_FORCED_SHOT && p->resumeState == MT_RESUME_NONE;
}

int actFinishMotionToState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || !sysMotionEnded(c)) return 0;
    sysMotionChainNextBlend(c);
    p->motionSpeed = p->runSpeed;
    p->resumeState = MT_RESUME_NONE;
    // The motion now running is the follow-on: it names the next state.
    const FollowOnState* next = &actFollowOnOther;
    for (const FollowOnState& f : actFollowOnStates)
        if (f.motion == c->motionId) next = &f;
    if (next->stands) p->runSpeed = 0;
    p->actionState = next->state;
    p->actionStep = next->step;
    return 1;
}

int32_t actFramesToMotionEvent(int, int motion, float startFrame, int target, float frameStep) {
    const bool bank = motion >= 0 && motion < MOTION_ALIAS_FIRST;
    // A motion that does not advance, or has no header to give its event,
    // never gets there.
    ContactSpeed = 0;
    if (!(frameStep > 0.0f)) return 0;
    float T = float(target);
    if (bank && !keepsTarget(motion)) {
        if (motion == kToNearEnd) {
            T = float(sysMotionLength(motion) - 2);
        } else {
            if (!sysMotionGetHeader(motion)) return 0;
            T = float(eventFrame2(motion));
        }
    }
    if (bank && !taiIsMotionInGroupA(motion)) {
        ContactSpeed = 256;
        return (motFramesAtSpeed(std::trunc(T - startFrame), frameStep) + 1) * 256;
    }
    // The motion's own travel to its event: 256 for a frame at full table
    // speed, a slower frame proportionally less.
    int32_t sum = 0, most = 0;
    float x = startFrame;
    for (int n = 0; n < kMaxWalk && x <= T + frameStep / 2.0f; n++, x += frameStep) {
        const int v = tableSpeedFactor(motion, int(x));
        if (v < 0) break;
        sum += v + 1;
        if (v + 1 > most) most = v + 1;
    }
    ContactSpeed = most;
    return sum;
}

float actFramesToEventPer(int person, int divisor) {
    const MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c || divisor <= 0) return bankStep();
    return (float(eventFrame2(c->motionId)) - c->frame) / float(divisor);
}

int32_t actTurnPerStep(int person, uint32_t dir, int steps) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return plDivByCount(int32_t(mtAngleDiff(dir & 0xFFFFu, p->facing)), steps, 0);
}

float actRunFrameStep(int person) {
    const int32_t v = stepAbilities(mtPerson(uint32_t(person)));
    const float b = bankStep();
    return v > 120 ? b * float(v + 1024) / 1024.0f : b;
}

void actSetRunFrameStep(int person, float minStep) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const int32_t v = stepAbilities(p);
    const float b = bankStep();
    c->speed = v > 100 ? float(v + 1024) * b / 1024.0f : b;
    if (c->speed < minStep) c->speed = minStep;
}

int32_t actAttr3Scale(int person, int32_t v) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    // Without a player record the weakest bonus.
    const uint32_t k = sq ? mtAbilityBits(sq->ability, ABIL_WEAK_FOOT) : 7u;
    // v x 130 can pass 32 bits.
    return int32_t(int64_t(v) * actAttr3Percent[k] / 100);
}

int32_t actAttr3Bonus(int person, int32_t v) { return actAttr3Scale(person, v) - v; }

int actKickKind(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (actIsKickState(p->actionState)) return p->actionState;
    if (actIsKickState(p->resumeState)) return p->resumeState;
    return p->actionState;
}

int32_t actRunSpeedForDistance(int person, int32_t distance, int32_t speed) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (distance > 2048) return p->topSpeed;
    if (distance < 513) return speed;
    const int32_t cruise = 6400 - 12 * int32_t(p->tiredness);
    return speed > cruise ? speed : cruise;
}

void actContinueRun(int person, int position) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    p->runDir = p->moveDir = p->facing;
    if (p->resumeState != MT_RESUME_NONE) {
        if (c) sysMotionStartAtPos(c, kRunOffMotion, position);
        actRestoreSavedState(person);
        if (c) sysMotionBlendFromPose(c, 6);
        return;
    }
    // Only a keeper goes back to the keeper's ready state: a field player
    // there would run the keeper's guard of the goal.
    if (BallHolder != person && !p->formationPos && (person == 1 || person == 12)) {
        gkReturnToReady(person);
        return;
    }
    if (ForcedDirCode == 0 && c && c->motionId == 861) {
        sysMotionStart(c, 0, 0);
        sysMotionBlendFromPose(c, 6);
        p->actionState = ACT_0_STAND;
        p->actionStep = 0;
        return;
    }
    if (c) sysMotionStartAtPos(c, kRunOffMotion, position);
    p->stateTimer = FrameStepTable[3];
    p->actionState = ACT_1_RUN;
    p->actionStep = LastToucherHistory[0] == person ? 18 : 0;
    if (c) sysMotionBlendFromPose(c, 6);
}
