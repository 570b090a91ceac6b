#include "match/teamai/dispatch.h"
#include "match/core/actionstates.h"

#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/geometry.h"
#include "match/actions/handlers.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/ai/behaviour.h"
#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/teamai/behdispatch.h"
#include "match/ai/passlane.h"
#include "match/ai/services.h"
#include "match/control/activestep.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/teamai/thinkframe.h"
#include "match/teamai/holdersit.h"
#include "runtime/motion.h"

float CurAttackSign = 1.0f;
Mode5ControlHookSet Mode5ControlHooks{};

namespace {
constexpr uint32_t kCmdDirBits = 0xF0;      // up, right, down, left
constexpr int kBehaviourChase = BEH_37_WIN_BALL;         // the ball chase a pad player and a resting keeper get
constexpr uint8_t kOpenPlay = 1;
constexpr uint32_t kGameModeFive = 5;

bool isKeeper(int person) { return person == 1 || person == 12; }

// The situations in which a pad is looked for while the person's team plays
// with a pad of its own (control byte 0): open play always.
bool padSearchRuns(const PersonRecord* p) {
    if (ReceptionGuard) return false;
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s == kOpenPlay) return true;
    return p->controlByte == 0 && (s == 2 || s == 3 || s == 4 || s == 9 || s == 28);
}

bool inActivePair(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pair[0] == p->index || pair[1] == p->index;
}

void lower(uint8_t& t) {
    if (t) t--;
}

void commandDone(PersonRecord* p) {
    p->heldCopy = p->heldWord;
    ForcedDirCode = p->heldWord & kCmdDirBits;
}

// While the score sequencer runs the persons stand: no situation time passes
// and only the direction of a command survives.
void holdForScoreboard(PersonRecord* p) {
    if (!mtScoreUpdateByte) return;
    mtSituationTimer = 0;
    p->heldWord &= kCmdDirBits;
    p->commandWord &= kCmdDirBits;
}

// The keeper decides from clear command words every frame: his come request
// is what this frame's decision step writes, and his state handler acts on it.
void keeperControl(int person, PersonRecord* p) {
    p->commandWord = 0;
    p->heldWord = 0;
    if (mtScoreUpdateByte) mtSituationTimer = 0;
    ForcedDirCode = 0;
    switch (gkDecideControl(person)) {
    case 0: aiChangeBehaviour(person, kBehaviourChase); break;
    case 2:
        aiChangeBehaviour(person, BEH_12_BALL_PLANS);
        taiRunBehaviour(person);
        commandDone(p);
        break;
    case 3:
        // The side's first man who is not to go for the ball: the active
        // person's step gives a pad keeper his pad, and a computer keeper is
        // moved by his own decision step and state alone.
        plActivePersonStep(person, 0);
        if (BallHolder == person || p->behaviour == BEH_12_BALL_PLANS) aiRatePassLanes(person);
        break;
    default: taiRunBehaviour(person); break;
    }
    gkPostDecisionStep(person);
}

void controlStep(int person, PersonRecord* p, int kind) {
    if (kind == TAI_KIND_KEEPER) {
        keeperControl(person, p);
    } else if (kind >= 1 && kind <= 8) {
        taiApplyOwnPad(person);
        p->controlByte = 0;
        p->markTarget = 0;
        if (mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay) aiChangeBehaviour(person, kBehaviourChase);
    } else if (kind == TAI_KIND_ASSISTED) {
        p->controlByte = 2;
        taiRunBehaviour(person);
        ForcedDirCode = p->heldWord & kCmdDirBits;
        p->markTarget = 0;
    } else if (kind == TAI_KIND_COMPUTER) {
        taiRunBehaviour(person);
        holdForScoreboard(p);
        commandDone(p);
    } else if (kind == TAI_KIND_PASSIVE) {
        if (p->heldWord != p->heldCopy) p->heldWord = p->heldCopy;
        holdForScoreboard(p);
        // His handler reads his own repeated direction, not the last
        // stepped person's.
        ForcedDirCode = p->heldWord & kCmdDirBits;
    } else if (kind == TAI_KIND_MODE5_CONTROL) {
        if (Mode5ControlHooks.controlHook) Mode5ControlHooks.controlHook(Mode5ControlHooks.controlContext, person);
        commandDone(p);
    }
    // 12 and 13: nobody writes the command words this frame.
}
}  // namespace

int taiIsThinkFrame(int person) {
    // The table is filled at the start of play; a person stepped before
    // that must not take a remainder by its empty entries.
    if (FrameStepTable[22] == 0) mtFillFrameStepTable();
    const uint32_t n = FrameStepTable[22] ? FrameStepTable[22] : 1u;
    if (uint32_t(person) % n == mtFrameCounter % n) return 1;
    return mtPersonStaggerDue(person);
}

int gkDecideControl(int keeper) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const uint8_t* pair = taiSideActivePair[k->side & 1];
    const bool first = pair[0] == k->index;
    // The guard stays up until the holder has touched the ball a few times: a
    // keeper on a ball he trapped at his feet would never get the plans that
    // touch it, and stand on it for good.
    if ((!ReceptionGuard || aiKeeperBallAtFeet(keeper)) && k->controlByte != 0 && aiMayGoForBall(keeper)) return 2;
    if ((k->actionState == ACT_7_MOVE_TO_POSITION && k->behaviour == BEH_1_CORNER_SETUP && SideOutOfPossession[k->team & 1] == 0) ||
        (k->actionState == ACT_27_RECEIVE_RUN && first && k->controlByte != 0))
        return 1;
    return first ? 3 : 0;
}

int taiGetControlKind(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (isKeeper(p->index)) {
        if (p->index == BallHolder && p->controlByte != 1) p->controlByte = 2;
        p->controllerSlot = PAD_SLOT_COMPUTER;
        for (const PadControlRecord& r : PadControlRecords)
            if (r.person == p->index) {
                p->controllerSlot = r.padSlot;
                p->controlByte = r.padSlot > 7 ? 2 : 0;
                break;
            }
        return TAI_KIND_KEEPER;
    }
    // 0 no pad plays the team, 1 only plain pads, 2 a switching one (wins).
    int teamPads = 0;
    if (padSearchRuns(p)) {
        for (const PadControlRecord& r : PadControlRecords) {
            if (r.padSlot != PAD_SLOT_FREE && r.team == p->team) teamPads = r.controlMode == 0 && teamPads != 2 ? 1 : 2;
            if (r.person == p->index) {
                p->controllerSlot = r.padSlot;
                return int(r.padSlot) + 1;  // wide: a free record's 255 gives 256, no control step
            }
        }
    }
    p->controllerSlot = PAD_SLOT_COMPUTER;
    if (!inActivePair(p) && !taiIsInSidePairB(p->index) && !taiIsThinkFrame(p->index)) return TAI_KIND_PASSIVE;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE || p->actionState == ACT_46_PERIOD_END_REACTION) return TAI_KIND_PASSIVE;
    if (teamPads == 1 && p->controlByte != 1 && !ReceptionGuard) return TAI_KIND_ASSISTED;
    return TAI_KIND_COMPUTER;
}

int taiStepControlKind(int person) {
    if (person == 0) return TAI_KIND_NONE;
    if (mtGameModeWord == kGameModeFive && mtMode5IsSub1() && Mode5ControlHooks.kindHook) {
        const int kind = Mode5ControlHooks.kindHook(Mode5ControlHooks.kindContext, person);
        if (kind != TAI_KIND_DECIDE_NORMALLY) return kind;
    }
    return taiGetControlKind(person);
}

void taiStepPerson(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord* p = &mtPersons[person];
    plCountRequestFrames(person);
    const int kind = taiStepControlKind(person);
    PersonStepFlags = 0;  // a fresh handler call: the turn chooser may run once
    CurAttackSign = (p->side & 1) ? -1.0f : 1.0f;
    // The step globals belong to the person being stepped: a person whose
    // controller writes no direction (no control step) reads his own
    // command's, never the last person's.
    ForcedDirCode = p->heldWord & kCmdDirBits;
    if (kind >= 0 && kind <= TAI_KIND_LAST_STEP) controlStep(person, p, kind);
    // The motion advances before the handler, which sees this frame's pose.
    if (p->motion) sysMotionStep(p->motion);
    // States without a handler of their own go to the keeper family's
    // dispatcher (which runs nothing for them but its countdown).
    if (const ActionHandler h = actStateHandler(p->actionState)) h(person);
    else gkDispatchState(person);
    lower(p->stateTimer);
    lower(p->timerA);
    lower(p->timerB);
    lower(p->curveTimer);
    lower(p->specialMove);
    lower(p->holdTimer);
    lower(p->arriveTimer);
    lower(p->cmdHoldTimer);
    lower(p->moveTimer);
    lower(p->stickHoldTimer);
    lower(p->receiveWait);
    lower(p->modeTimer);
    lower(p->reaimTimer);
    lower(p->chaseWait);
    lower(p->chaseHold);
}
