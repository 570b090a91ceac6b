/*
 * Stops persons during a stoppage, walks them back when they have drifted from their target point,
 * and adjusts pad commands. Entering and staying in the hold share one test, heldPlayHolds, so a
 * person is let go as soon as the rule that caught him fails or the stoppage is no longer armed.
 * The hold cycles through stopping, waiting and walking back by way of actionStep. The target
 * point is read here but not set, so it must already hold the place to keep.
 */
#include "match/actions/common/heldplay.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/turn/stopping.h"
#include "match/ai/services.h"
#include "match/control/motion/runfront.h"
#include "match/control/padcommand.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/holdplay.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "match/core/reads.h"

const uint32_t* Mode5CommandRecord;

namespace {
constexpr uint8_t PAD_SLOTS = 8;
constexpr int64_t DRIFT2 = 512u * 512u;   // drifted this far from the held point: walk back
constexpr int32_t WALK_BACK_SPEED = 4352;
constexpr uint32_t PRESS_ON_BUTTONS = 0xA00u;
constexpr uint8_t TOUCH_HELD_KICK = 6;    // touch kinds of the hold test
constexpr uint8_t TOUCH_GROUND = 2;
constexpr uint8_t TOUCH_PASS = 1;

// The value 255 stands for no entry and falls back to person 1; the remainder keeps other values
// within the person table.
uint32_t lastToucher() {
    const uint8_t n = LastToucherHistory[0];
    return n == 255 ? 1u : n % MT_PERSONS;
}

bool isActive(const PersonRecord* p) {
    const uint8_t n = taiSideActivePair[p->side & 1][0];
    return (n == 255 ? 1u : n % MT_PERSONS) == p->index;
}

bool heldPlayHolds(const PersonRecord* p) {
    const PersonRecord* l = mtPerson(lastToucher());
    const bool holder = BallHolder >= 1 && BallHolder <= 22;
    // A side's first active person gets past this line only while nobody holds the ball; everyone
    // else is held at once.
    if (!isActive(p) || holder) return true;
    if ((p->side & 1) == (l->side & 1)) return mtBall->touchKind == TOUCH_GROUND;
    // At 60 frames a second this holds while the touch timer is below 120.
    if (mtBall->touchKind == TOUCH_HELD_KICK && 2.0f * float(mtFramesPerSecond) > BallTouchTimer) return true;
    return mtBall->touchKind == TOUCH_PASS && taiHoldPlayBallTest((p->side & 1) ? -1 : 1) != 0;
}

float trunc(float v) { return float(int32_t(v)); }

// Squared distance to the held point, the coordinates truncated first.
int64_t drift2(const PersonRecord* p) {
    return mtDistSqInt(trunc(p->pos[0]), trunc(p->pos[2]), trunc(p->targetX), trunc(p->targetZ));
}

}  // namespace

bool actHaltQualifies(int person) { return heldPlayHolds(mtPerson(uint32_t(person))); }

void actEnterHoldPlay(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!taiStoppageHolds()) return;
    // A person already in the state is left alone, as entering again would put him back to step 0
    // each time.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || p->actionState == ACT_84_HOLD_PLAY) return;
    if (!heldPlayHolds(p)) return;
    p->actionState = ACT_84_HOLD_PLAY;
    p->actionStep = 0;
}

void actState84HoldPlay(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!stoppageArmed || !heldPlayHolds(p)) {
        p->actionStep = 0;
        p->actionState = p->controllerSlot < PAD_SLOTS ? ACT_1_RUN : ACT_7_MOVE_TO_POSITION;
        return;
    }
    switch (p->actionStep) {
    case 0:
        actStopAndTurn(person, p->facing);
        p->actionStep = 1;
        break;
    case 1:
        // Both must be true: he has come to rest and stands at least 512 units off. Otherwise he
        // keeps waiting in this step.
        if (actStopToIdle(person, 0) && drift2(p) >= DRIFT2) p->actionStep = 2;
        break;
    case 2: {
        const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ);
        plRunStepSelect(person, dir, p->angleToBall, WALK_BACK_SPEED, int32_t(std::sqrt(double(drift2(p)))));
        // Once back within the limit he returns to step 0, which stops him again before the next
        // drift test.
        if (drift2(p) < DRIFT2) p->actionStep = 0;
        break;
    }
    default:
        break;
    }
}

void actState83Stop(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionStep == 0) {
        actStopAndTurn(person, p->facing);
        p->actionStep = 1;
        return;
    }
    // No step here leaves the state, so other code has to end it.
    actStopToIdle(person, 0);
}

void actForceReceiveButtons(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The marked receiver is the person with a formation position code.
    if (!stoppageArmed || p->formationPos == 0) return;
    if (p->actionState != ACT_11_PASS_RECEIVER && p->actionState != ACT_27_RECEIVE_RUN) return;
    if (mtBall->touchKind == TOUCH_HELD_KICK) return;
    // The buttons are added to the word, and those already held stay set.
    p->heldWord |= PRESS_ON_BUTTONS;
}

PersonRecord* actClearCommand(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    p->heldWord = p->commandWord = p->heldCopy = 0;
    p->stickStrength = p->stickAngle = 0;
    p->stickByte = p->stick2Power = 0;
    // This one is shared and not a field of the person, so clearing one person's command clears it
    // for all.
    ForcedDirCode = 0;
    return p;
}

void actModeFiveCommandHook(const uint32_t* modeRecord, int person) {
    if (mtMode5IsSub1()) plGuidedCommandFilter(modeRecord, person);
}
