// The behaviour framework: what the dispatcher does around a person's
// behaviour handler, and the reset that chooses the next behaviour.
#include "match/ai/behaviour.h"

#include <cstring>

#include <array>

#include "match/actions/common/heldplay.h"
#include "match/ai/ballbeh.h"
#include "match/ai/choosers.h"
#include "match/ai/defbeh.h"
#include "match/ai/rolepick.h"
#include "match/ai/support.h"
#include "match/ai/plans/plan.h"
#include "match/ai/posbeh.h"
#include "match/ai/restartbeh.h"
#include "match/ai/services.h"
#include "match/ai/shape.h"
#include "match/ai/strategy.h"
#include "match/core/angles.h"
#include "match/core/behaviours.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/stoppage.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "match/core/situation.h"

// One shared set for whoever is being stepped, so the next person's point overwrites it. A handler
// that needs the point later must copy it into the person's record, as aiBehHalt does.
float aiPointX, aiPointZ, aiAttackSign;

// Works on aiPointX and aiPointZ in place. Pass an edge of at least r, or the moved point is still
// inside the circle. With r 1000 and edge 1100, a point 300 from the centre ends 1100 from it in
// the same direction.
void aiPointOutOfCircle(float cx, float cz, int32_t r, int32_t edge) {
    const double dx = double(aiPointX) - cx, dz = double(aiPointZ) - cz;
    // The 64-bit product keeps a large r from overflowing, which 32 bits would do above 46340. A
    // point exactly on the circle counts as outside and stays put.
    if (int64_t(dx * dx + dz * dz) >= int64_t(r) * r) return;
    const uint32_t a = mtAngleTo(cx, cz, aiPointX, aiPointZ);
    // The angle runs against the z axis, hence the plain cosine for x and the negated sine for z.
    aiPointX = cx + float(mtCosMul(a, edge));
    aiPointZ = cz + float(mtNegSinMul(a, edge));
}

// The bytes hold PersonRecord index values. A person gives his up in aiResetBehaviour, through the
// mapping in roleOf, so a new role byte has to be added there and in aiRoleBytesReset.
uint8_t KeyAttackers[3];
uint8_t PickForBehaviour13, PickForBehaviour19, PickForBehaviour20, PickForBehaviour21,
    PickForBehaviour22, PickForBehaviour23, PickForBehaviour28, PickForBehaviour30,
    PickForBehaviour31, PickForBehaviour45, PickForBehaviour48, PickForBehaviour50,
    PickForBehaviour51, PickForBehaviour52, PickForBehaviour53;
uint8_t PickForBehaviour15[2], SupportPartner[2];
uint8_t SupportFour[4];
uint8_t TrapPersons[2];

namespace {


// Gives behaviour 56 a real entry, so a lookup can tell a behaviour that does nothing from a
// number without a handler, which yields null.
void emptyHandler(int) {}

// The braces start every slot at null, and the slots not assigned below (0, 35, 42, 54 and 55)
// stay that way, so a caller must test the handler before running it.
std::array<AiBehaviourHandler, BEH_COUNT> freshTable() {
    std::array<AiBehaviourHandler, BEH_COUNT> t{};
    t[BEH_1_CORNER_SETUP] = aiBehCornerSetup;
    t[BEH_2_FREE_KICK_SETUP] = aiBehFreeKickSetup;
    t[BEH_3_THROW_IN] = aiBehRestart3;
    t[BEH_4_RESTART_PLACE] = aiBehRestart9;
    t[BEH_5_SHOOTOUT_WAIT] = aiBehShootoutWait;
    t[BEH_6_PENALTY_WAIT] = aiBehPenaltyWait;
    t[BEH_7_RESTART_SHAPE] = aiBehRestartShape;
    t[BEH_8_ATTACK_SHAPE] = aiBehAttackShape;
    t[BEH_9_WIDE_ROLE_A] = aiBehWideRoleA;
    t[BEH_10_WIDE_ROLE_B] = aiBehWideRoleB;
    t[BEH_11_STAY_UP] = aiBehStayUp;
    t[BEH_12_BALL_PLANS] = aiBehBallPlans;
    t[BEH_13_FORWARD_RUN] = aiBehForwardRun;
    t[BEH_14_CHASE_OWN] = aiBehChaseOwn;
    t[BEH_15_MIDFIELD_RUN] = aiBehMidfieldRun;
    t[BEH_16_COVER_MATE] = aiBehCoverMate;
    t[BEH_17_SUPPORT_HOLDER] = aiBehSupportHolder;
    t[BEH_18_LINE_RUNNER] = aiBehLineRunner;
    t[BEH_19_FREE_SPACE] = aiBehFreeSpace;
    t[BEH_20_HOLDING_MID] = aiBehHoldingMid;
    t[BEH_21_LINE_PROBE] = aiBehLineProbe;
    t[BEH_22_DIAGONAL_RUN] = aiBehDiagonalRun;
    t[BEH_23_STRIKER_LINE] = aiBehStrikerLine;
    t[BEH_24_FLANK_ZONE] = aiBehFlankZone;
    t[BEH_25_CENTRE_ZONE] = aiBehCentreZone;
    t[BEH_26_POST_LINE] = aiBehPostLine;
    t[BEH_27_WATCH_FORWARD] = aiBehWatchForward;
    t[BEH_28_PARTNER_RUN] = aiBehPartnerRun;
    t[BEH_29_BACK_LINE] = aiBehBackLine;
    t[BEH_30_RUN_BEHIND] = aiBehRunBehind;
    t[BEH_31_SCREEN] = aiBehScreen;
    t[BEH_32_BOX_STRIKER] = aiBehBoxStriker;
    t[BEH_33_FLANK_OPPONENT] = aiBehFlankOpponent;
    t[BEH_34_WIDE_RUN] = aiBehWideRun;
    t[BEH_36_DEFEND_SHAPE] = aiBehDefendShape;
    t[BEH_37_WIN_BALL] = aiBehWinBall;
    t[BEH_38_OFFSIDE_TRAP] = aiBehOffsideTrap;
    t[BEH_39_MARK] = aiBehMark;
    t[BEH_40_MARK_PAUSE] = aiBehMarkPause;
    t[BEH_41_SECOND_CHASER] = aiBehSecondChaser;
    t[BEH_43_LINE_HOLD] = aiBehLineHold;
    // 43 and 44 run the same function, so any difference between them has to come from state that
    // the handler reads, not from this table.
    t[BEH_44_LINE_HOLD_SECOND] = aiBehLineHold;
    t[BEH_45_LONG_BALL_COVER] = aiBehLongBallCover;
    t[BEH_46_OFFSIDE_RECOVER] = aiBehOffsideRecover;
    t[BEH_47_REAR_GUARD] = aiBehRearGuard;
    t[BEH_48_GOAL_GUARD] = aiBehGoalGuard;
    t[BEH_49_ZONE_BALANCE] = aiBehZoneBalance;
    t[BEH_50_FOLLOW_RUNNER] = aiBehFollowRunner;
    t[BEH_51_MID_BLOCK] = aiBehMidBlock;
    t[BEH_52_GOAL_MOUTH] = aiBehGoalMouth;
    t[BEH_53_COUNTER_HOLD] = aiBehCounterHold;
    t[BEH_56_IDLE] = emptyHandler;
    t[BEH_57_HALT] = aiBehHalt;
    return t;
}

// Filled during static initialisation, so lookups work before the first aiBehaviourReset. Single
// entries can be replaced later through aiRegisterBehaviour.
std::array<AiBehaviourHandler, BEH_COUNT> handlers = freshTable();

// The role byte (or group) of a behaviour for a person of the given side.
struct RoleBytes {
    // These point at the live globals, so the caller can clear a role through them. Entries from
    // count onward are null and must not be followed.
    uint8_t* bytes[4];
    int count;
};

// The side matters for 15 and 16 alone, which keep one byte per side; the other roles are shared
// by both sides. A behaviour without a role gives count 0, and the caller's loop then does
// nothing.
RoleBytes roleOf(int behaviour, int side) {
    switch (behaviour) {
    case BEH_9_WIDE_ROLE_A: return {{&KeyAttackers[0]}, 1};
    case BEH_10_WIDE_ROLE_B: return {{&KeyAttackers[1]}, 1};
    case BEH_11_STAY_UP: return {{&KeyAttackers[2]}, 1};
    case BEH_13_FORWARD_RUN: return {{&PickForBehaviour13}, 1};
    case BEH_15_MIDFIELD_RUN: return {{&PickForBehaviour15[side & 1]}, 1};
    case BEH_16_COVER_MATE: return {{&SupportPartner[side & 1]}, 1};
    case BEH_17_SUPPORT_HOLDER: return {{&SupportFour[0], &SupportFour[1], &SupportFour[2], &SupportFour[3]}, 4};
    case BEH_19_FREE_SPACE: return {{&PickForBehaviour19}, 1};
    case BEH_20_HOLDING_MID: return {{&PickForBehaviour20}, 1};
    case BEH_21_LINE_PROBE: return {{&PickForBehaviour21}, 1};
    case BEH_22_DIAGONAL_RUN: return {{&PickForBehaviour22}, 1};
    case BEH_23_STRIKER_LINE: return {{&PickForBehaviour23}, 1};
    case BEH_28_PARTNER_RUN: return {{&PickForBehaviour28}, 1};
    case BEH_29_BACK_LINE: return {{&TrapPersons[0], &TrapPersons[1]}, 2};
    case BEH_30_RUN_BEHIND: return {{&PickForBehaviour30}, 1};
    case BEH_31_SCREEN: return {{&PickForBehaviour31}, 1};
    case BEH_45_LONG_BALL_COVER: return {{&PickForBehaviour45}, 1};
    case BEH_48_GOAL_GUARD: return {{&PickForBehaviour48}, 1};
    case BEH_50_FOLLOW_RUNNER: return {{&PickForBehaviour50}, 1};
    case BEH_51_MID_BLOCK: return {{&PickForBehaviour51}, 1};
    case BEH_52_GOAL_MOUTH: return {{&PickForBehaviour52}, 1};
    case BEH_53_COUNTER_HOLD: return {{&PickForBehaviour53}, 1};
    default: return {{}, 0};
    }
}

// Forward runs that end onside again rather than in the plain defending shape.
bool leavesToRecover(int behaviour) {
    switch (behaviour) {
    case BEH_13_FORWARD_RUN:
    case BEH_18_LINE_RUNNER:
    case BEH_21_LINE_PROBE:
    case BEH_22_DIAGONAL_RUN:
    case BEH_23_STRIKER_LINE:
    case BEH_30_RUN_BEHIND:
    case BEH_33_FLANK_OPPONENT: return true;
    default: return false;
    }
}

// Covers the gaps in the numbering and anything out of range, 0 included. 55 is not caught here,
// which is why aiRegisterBehaviour tests for it separately.
bool unusedNumber(int b) { return b == 35 || b == 42 || b == 54 || b < 1 || b > BEH_57_HALT; }

bool teamHasBall(int person) { return !taiTeamLacksBall(person); }

constexpr uint8_t kOpenPlay = 1, kRestart = 3;
constexpr float kDeepInOwnHalf = 6732.5f;  // three quarters of the way back to the own goal line

// The halt holds in open play; at a restart only while its kicker stands deep
// in his own half, and never the kicker himself.
bool haltSituation(const PersonRecord* p) {
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    if (situation == kOpenPlay) return true;
    if (situation != kRestart) return false;
    const PersonRecord* k = mtPerson(SetPieceKicker);
    if (k == p) return false;
    // Flips x so that larger means nearer the kicker's own goal line. A side 1 kicker at x 7000
    // and a side 0 kicker at x -7000 both give 7000, which is past the limit, so the halt holds.
    const float back = k->side ? 1.0f : -1.0f;
    return k->pos[0] * back > kDeepInOwnHalf;
}

}  // namespace

void aiResetBehaviour(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Read before anything is set: the role to release and the choice of the recovery behaviour
    // below both depend on the behaviour he is leaving.
    const int leaving = p->behaviour;
    const RoleBytes role = roleOf(leaving, p->side);
    // A byte is cleared only if it still names this person, so a role that has meanwhile gone to
    // somebody else survives.
    for (int i = 0; i < role.count; i++)
        if (*role.bytes[i] == p->index) *role.bytes[i] = 0;
    // The plan, its timers and the marking target belong to the old behaviour; they are wiped
    // before the next one is chosen so that it does not start halfway through.
    p->plan = 0;
    p->aiPlanStep = p->aiTargetPerson = p->aiHeldCmd = p->aiReactTimer = p->aiPlanTimer = 0;
    p->aiJitterX = p->aiJitterZ = 0;
    p->markTarget = 0;
    // A set piece outranks possession and duties: these situations return early, and the attack or
    // defence choice below is reached in the remaining ones.
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_2_FREE_KICK: case SIT_28_PLACED_RESTART: aiSetBehaviour(person, BEH_2_FREE_KICK_SETUP); return;
    case SIT_3_THROW_IN: aiSetBehaviour(person, BEH_3_THROW_IN); return;
    case SIT_4_CORNER: aiSetBehaviour(person, BEH_1_CORNER_SETUP); return;
    default: break;
    }
    // A duty player goes to the other shape's point at once.
    if (teamHasBall(person)) {
        aiSetBehaviour(person, p->holdBackDuty ? BEH_36_DEFEND_SHAPE : BEH_8_ATTACK_SHAPE);
        if (p->holdBackDuty) aiDefendPoint(person, 1);
    } else if (p->pushUpDuty) {
        aiSetBehaviour(person, BEH_8_ATTACK_SHAPE);
        aiAttackPoint(person, 1);
    } else if (leavesToRecover(leaving)) {
        aiChangeBehaviour(person, BEH_46_OFFSIDE_RECOVER);
    } else {
        aiSetBehaviour(person, BEH_36_DEFEND_SHAPE);
    }
}

// Each call touches one of the two marks, so the other keeps the value from when possession was
// last the other way round. A person without an active motion changes neither.
void aiNotePossession(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || !p->motion->active) return;
    if (teamHasBall(person)) p->aiBallMark = 0;
    else p->aiNoBallMark = 10;
}

// A person with no squad record counts as available. The stoppage, his own qualification and the
// situation must all agree before he is halted.
void aiCheckHalt(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    if ((sq && sq->unavailable) || !taiStoppageHolds()) return;
    if (!actHaltQualifies(person) || !haltSituation(p)) return;
    // The ball holder keeps his plans through a halt.
    if (p->behaviour != BEH_57_HALT && p->behaviour != BEH_12_BALL_PLANS) aiSetBehaviour(person, BEH_57_HALT);
}

// Runs each step he is in 57. It leaves when the stoppage is disarmed or he no longer qualifies,
// but does not ask haltSituation again, so a change of situation alone does not release him.
void aiBehHalt(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!stoppageArmed || !actHaltQualifies(person)) {
        aiSetBehaviour(person, BEH_0_NONE);
        return;
    }
    actEnterHoldPlay(person);
    // He stands: the point is where the held state walks him back to, no move step.
    aiAttackPoint(person, 0);
    p->targetX = aiPointX;
    p->targetZ = aiPointZ;
}

// Null means either a number outside the table or a slot that has no handler.
AiBehaviourHandler aiBehaviourHandler(int behaviour) {
    if (behaviour < 0 || behaviour >= BEH_COUNT) return nullptr;
    return handlers[size_t(behaviour)];
}

// Numbers that may not have a handler are ignored without a report. The handler is stored as
// given, so passing null empties the slot.
void aiRegisterBehaviour(int behaviour, AiBehaviourHandler h) {
    if (behaviour < 1 || behaviour >= BEH_COUNT || unusedNumber(behaviour) || behaviour == BEH_55_SCENE_HELD) return;
    handlers[size_t(behaviour)] = h;
}

// Rebuilding the table drops whatever aiRegisterBehaviour put in, so such handlers have to be
// registered again after this call.
void aiBehaviourReset() {
    handlers = freshTable();
    aiRoleBytesReset();
}

// Clears each byte that roleOf can return. One left out would let a person index from the previous
// match still count as a role holder.
void aiRoleBytesReset() {
    KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
    for (uint8_t* b : {&PickForBehaviour13, &PickForBehaviour19, &PickForBehaviour20, &PickForBehaviour21,
                       &PickForBehaviour22, &PickForBehaviour23, &PickForBehaviour28, &PickForBehaviour30,
                       &PickForBehaviour31, &PickForBehaviour45, &PickForBehaviour48, &PickForBehaviour50,
                       &PickForBehaviour51, &PickForBehaviour52, &PickForBehaviour53})
        *b = 0;
    PickForBehaviour15[0] = PickForBehaviour15[1] = SupportPartner[0] = SupportPartner[1] = 0;
    SupportFour[0] = SupportFour[1] = SupportFour[2] = SupportFour[3] = 0;
    TrapPersons[0] = TrapPersons[1] = 0;
    BallWinnerBeatenFlag = 0;
    aiRolePickReset();
    aiPlanGlobalsReset();
}
