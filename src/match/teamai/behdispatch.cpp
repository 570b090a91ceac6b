#include "match/teamai/behdispatch.h"
#include "match/core/actionstates.h"

#include "match/actions/position/standstep.h"
#include "match/ai/ballbeh.h"
#include "match/ai/behaviour.h"
#include "match/ai/choosers.h"
#include "match/ai/passlane.h"
#include "match/ai/shape.h"
#include "match/control/activestep.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/thinkframe.h"
#include "match/teamai/holdersit.h"

namespace {

constexpr int kLastBehaviour = 57;
constexpr int kBallPlans = 12, kChaseOwn = 14, kWinBall = 37, kOffsideTrap = 38, kMark = 39,
              kMarkPause = 40, kSecondChaser = 41, kOff = 55, kHalt = 57;
constexpr uint32_t kJustSet = 1u << 0, kDutyActive = 1u << 1, kWake = 1u << 2, kRestartNow = 1u << 3;
constexpr uint32_t kWakeBits = kJustSet | kWake | kRestartNow;
constexpr uint8_t kOpenPlay = 1;

bool teamHasBall(int person) { return !taiTeamLacksBall(person); }
bool firstActive(const PersonRecord* p) { return taiSideActivePair[mtSideOf(p)][0] == p->index; }
bool secondActive(const PersonRecord* p) { return taiSideActivePair[mtSideOf(p)][1] == p->index; }
bool inActivePair(const PersonRecord* p) { return firstActive(p) || secondActive(p); }

// 35, 42 and 54 were left out of the numbering; 0 asks for a choice.
bool hasNoHandler(int b) { return b == 0 || b == 35 || b == 42 || b == 54 || b > kLastBehaviour; }

// A frame without a decision: the last command stays in force.
void keepLastCommand(PersonRecord* p) { p->heldWord = p->heldCopy; }

void clearMarkRequest(PersonRecord* p) {
    p->markTarget = 0;
    p->aiStanceLevel = 4;
}

// The open-play role pass; false when the person's step ends here.
bool rolePass(int person, PersonRecord* p) {
    const bool own = teamHasBall(person);
    const bool other = teamHasBall(p->side ? 1 : 12);
    const bool duty = (own && !other && p->holdBackDuty) || (!own && other && p->pushUpDuty);
    p->flagWord = duty ? p->flagWord | kDutyActive : p->flagWord & ~kDutyActive;
    const bool woken = (p->flagWord & kWakeBits) != 0;
    // An assisted player off the ball thinks on its own frames or when woken.
    if (p->controlByte == 2 && !inActivePair(p) && !taiIsThinkFrame(person) && !woken) {
        keepLastCommand(p);
        return false;
    }
    if (p->behaviour == BEH_7_RESTART_SHAPE || p->behaviour == kHalt) return true;
    if (firstActive(p)) {
        if (aiMayGoForBall(person)) aiChangeBehaviour(person, kBallPlans);
        else aiChangeBehaviour(person, own ? kChaseOwn : kWinBall);
        return true;
    }
    if (secondActive(p) || taiIsInSidePairB(person)) {
        if (taiTrySecondManPress(person)) {
            aiSetBehaviour(person, BEH_0_NONE);
            clearMarkRequest(p);
            return false;
        }
        if (p->behaviour != kOffsideTrap && !own && aiSecondChaserTest(person)) {
            aiChangeBehaviour(person, kSecondChaser);
            clearMarkRequest(p);
            return true;
        }
        if (!taiIsThinkFrame(person)) {
            keepLastCommand(p);
            return false;
        }
        return true;
    }
    if (!taiIsThinkFrame(person) && !woken) {
        keepLastCommand(p);
        return false;
    }
    return true;
}

}  // namespace

void taiPositionStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (teamHasBall(person)) aiAttackPoint(person, 0);
    else aiDefendPoint(person, 0);
    p->aiHomeX = aiPointX;
    p->aiHomeZ = aiPointZ;
}

void taiRunBehaviour(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (firstActive(p)) {
        plActivePersonStep(person, 0);
        // His team-mates' lanes, rated each frame he is the side's holder, so
        // the pass pickers read this frame's lanes.
        if (BallHolder == person || p->behaviour == kBallPlans) aiRatePassLanes(person);
    } else if (secondActive(p) && p->actionState != ACT_7_MOVE_TO_POSITION) {
        plActivePersonStep(person, 0);
    }
    if (p->behaviour == kOff || p->aiPauseTimer) return;
    const int state = p->actionState;
    if (state == ACT_53_WALL || state == ACT_253_STOPPAGE_STAND) return;
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    if (state != ACT_7_MOVE_TO_POSITION && state != ACT_21_RUN_IN && state != ACT_43_KICK_OFF && situation != SIT_0_KICKOFF && situation != SIT_3_THROW_IN) clearMarkRequest(p);
    // The decision starts from no buttons: a command stays in force only
    // when the behaviour gives it again (or the last one is repeated below).
    if (p->commandWord) p->commandWord = 0;
    if (p->heldWord) p->heldWord = 0;
    if (situation == kOpenPlay) {
        if (!rolePass(person, p)) return;
    } else {
        p->flagWord &= ~kDutyActive;
    }
    p->flagWord &= ~kJustSet;
    if (p->behaviour != kMark) p->flagWord &= ~kRestartNow;
    // The attacking chooser, then the marking and defending ones on the
    // behaviour as it now stands: an attacker the first one turns into a
    // defender (45) meets the defending chooser in the same frame.
    if (p->behaviour >= 8 && p->behaviour <= 35) aiChooseAttackingBehaviour(person);
    const int now = p->behaviour;
    if (now >= 1 && now <= 3 && p->markTarget) {
        const uint8_t target = p->markTarget;
        aiSetBehaviour(person, kMark);
        p->aiTargetPerson = target;
    } else if (now >= 36 && now <= 54 && now != kOffsideTrap && now != kMarkPause) {
        aiChooseDefendingBehaviour(person);
    }
    aiCheckHalt(person);
    if (p->behaviour == BEH_0_NONE) aiResetBehaviour(person);
    if (hasNoHandler(p->behaviour)) {
        aiSetBehaviour(person, BEH_0_NONE);
    } else if (const AiBehaviourHandler h = aiBehaviourHandler(p->behaviour)) {
        h(person);
    }
    if (situation == kOpenPlay) taiPositionStep(person);
    aiNotePossession(person);
    if (p->actionState == ACT_7_MOVE_TO_POSITION) actStandStep(person, 255);
}
