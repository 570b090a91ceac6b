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

float aiPointX, aiPointZ, aiAttackSign;

void aiPointOutOfCircle(float cx, float cz, int32_t r, int32_t edge) {
    const double dx = double(aiPointX) - cx, dz = double(aiPointZ) - cz;
    if (int64_t(dx * dx + dz * dz) >= int64_t(r) * r) return;
    const uint32_t a = mtAngleTo(cx, cz, aiPointX, aiPointZ);
    aiPointX = cx + float(mtCosMul(a, edge));
    aiPointZ = cz + float(mtNegSinMul(a, edge));
}

uint8_t KeyAttackers[3];
uint8_t PickForBehaviour13, PickForBehaviour19, PickForBehaviour20, PickForBehaviour21,
    PickForBehaviour22, PickForBehaviour23, PickForBehaviour28, PickForBehaviour30,
    PickForBehaviour31, PickForBehaviour45, PickForBehaviour48, PickForBehaviour50,
    PickForBehaviour51, PickForBehaviour52, PickForBehaviour53;
uint8_t PickForBehaviour15[2], SupportPartner[2];
uint8_t SupportFour[4];
uint8_t TrapPersons[2];

namespace {

constexpr int kBehaviours = 58;  // 0..57
constexpr int kHalt = 57;

void emptyHandler(int) {}

std::array<AiBehaviourHandler, kBehaviours> freshTable() {
    std::array<AiBehaviourHandler, kBehaviours> t{};
    t[1] = aiBehCornerSetup;
    t[2] = aiBehFreeKickSetup;
    t[3] = aiBehRestart3;
    t[4] = aiBehRestart9;
    t[5] = aiBehShootoutWait;
    t[6] = aiBehPenaltyWait;
    t[7] = aiBehRestartShape;
    t[8] = aiBehAttackShape;
    t[9] = aiBehWideRoleA;
    t[10] = aiBehWideRoleB;
    t[11] = aiBehStayUp;
    t[12] = aiBehBallPlans;
    t[13] = aiBehForwardRun;
    t[14] = aiBehChaseOwn;
    t[15] = aiBehMidfieldRun;
    t[16] = aiBehCoverMate;
    t[17] = aiBehSupportHolder;
    t[18] = aiBehLineRunner;
    t[19] = aiBehFreeSpace;
    t[20] = aiBehHoldingMid;
    t[21] = aiBehLineProbe;
    t[22] = aiBehDiagonalRun;
    t[23] = aiBehStrikerLine;
    t[24] = aiBehFlankZone;
    t[25] = aiBehCentreZone;
    t[26] = aiBehPostLine;
    t[27] = aiBehWatchForward;
    t[28] = aiBehPartnerRun;
    t[29] = aiBehBackLine;
    t[30] = aiBehRunBehind;
    t[31] = aiBehScreen;
    t[32] = aiBehBoxStriker;
    t[33] = aiBehFlankOpponent;
    t[34] = aiBehWideRun;
    t[36] = aiBehDefendShape;
    t[37] = aiBehWinBall;
    t[38] = aiBehOffsideTrap;
    t[39] = aiBehMark;
    t[40] = aiBehMarkPause;
    t[41] = aiBehSecondChaser;
    t[43] = aiBehLineHold;
    t[44] = aiBehLineHold;
    t[45] = aiBehLongBallCover;
    t[46] = aiBehOffsideRecover;
    t[47] = aiBehRearGuard;
    t[48] = aiBehGoalGuard;
    t[49] = aiBehZoneBalance;
    t[50] = aiBehFollowRunner;
    t[51] = aiBehMidBlock;
    t[52] = aiBehGoalMouth;
    t[53] = aiBehCounterHold;
    t[56] = emptyHandler;
    t[57] = aiBehHalt;
    return t;
}

std::array<AiBehaviourHandler, kBehaviours> handlers = freshTable();

// The role byte (or group) of a behaviour for a person of the given side.
struct RoleBytes {
    uint8_t* bytes[4];
    int count;
};

RoleBytes roleOf(int behaviour, int side) {
    switch (behaviour) {
    case 9: return {{&KeyAttackers[0]}, 1};
    case 10: return {{&KeyAttackers[1]}, 1};
    case 11: return {{&KeyAttackers[2]}, 1};
    case 13: return {{&PickForBehaviour13}, 1};
    case 15: return {{&PickForBehaviour15[side & 1]}, 1};
    case 16: return {{&SupportPartner[side & 1]}, 1};
    case 17: return {{&SupportFour[0], &SupportFour[1], &SupportFour[2], &SupportFour[3]}, 4};
    case 19: return {{&PickForBehaviour19}, 1};
    case 20: return {{&PickForBehaviour20}, 1};
    case 21: return {{&PickForBehaviour21}, 1};
    case 22: return {{&PickForBehaviour22}, 1};
    case 23: return {{&PickForBehaviour23}, 1};
    case 28: return {{&PickForBehaviour28}, 1};
    case 29: return {{&TrapPersons[0], &TrapPersons[1]}, 2};
    case 30: return {{&PickForBehaviour30}, 1};
    case 31: return {{&PickForBehaviour31}, 1};
    case 45: return {{&PickForBehaviour45}, 1};
    case 48: return {{&PickForBehaviour48}, 1};
    case 50: return {{&PickForBehaviour50}, 1};
    case 51: return {{&PickForBehaviour51}, 1};
    case 52: return {{&PickForBehaviour52}, 1};
    case 53: return {{&PickForBehaviour53}, 1};
    default: return {{}, 0};
    }
}

// Forward runs that end onside again rather than in the plain defending shape.
bool leavesToRecover(int behaviour) {
    switch (behaviour) {
    case 13: case 18: case 21: case 22: case 23: case 30: case 33: return true;
    default: return false;
    }
}

bool unusedNumber(int b) { return b == 35 || b == 42 || b == 54 || b < 1 || b > kHalt; }

bool teamHasBall(int person) { return !taiTeamLacksBall(person); }

constexpr int kBallPlans = 12;
constexpr uint8_t kOpenPlay = 1, kRestart = 3;
constexpr float kDeepInOwnHalf = 6732.5f;  // three quarters of the way back to the own goal line

// The halt holds in open play; at a restart only while its kicker stands deep
// in his own half, and never the kicker himself.
bool haltSituation(const PersonRecord* p) {
    const uint8_t situation = mtGetSeqState(1);
    if (situation == kOpenPlay) return true;
    if (situation != kRestart) return false;
    const PersonRecord* k = mtPerson(SetPieceKicker);
    if (k == p) return false;
    const float back = k->side ? 1.0f : -1.0f;
    return k->pos[0] * back > kDeepInOwnHalf;
}

}  // namespace

void aiResetBehaviour(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int leaving = p->behaviour;
    const RoleBytes role = roleOf(leaving, p->side);
    for (int i = 0; i < role.count; i++)
        if (*role.bytes[i] == p->index) *role.bytes[i] = 0;
    p->plan = 0;
    p->aiPlanStep = p->aiTargetPerson = p->aiHeldCmd = p->aiReactTimer = p->aiPlanTimer = 0;
    p->aiJitterX = p->aiJitterZ = 0;
    p->markTarget = 0;
    switch (mtGetSeqState(1)) {
    case 2: case 28: aiSetBehaviour(person, 2); return;
    case 3: aiSetBehaviour(person, 3); return;
    case 4: aiSetBehaviour(person, 1); return;
    default: break;
    }
    // A duty player goes to the other shape's point at once.
    if (teamHasBall(person)) {
        aiSetBehaviour(person, p->holdBackDuty ? 36 : 8);
        if (p->holdBackDuty) aiDefendPoint(person, 1);
    } else if (p->pushUpDuty) {
        aiSetBehaviour(person, 8);
        aiAttackPoint(person, 1);
    } else if (leavesToRecover(leaving)) {
        aiChangeBehaviour(person, 46);
    } else {
        aiSetBehaviour(person, 36);
    }
}

void aiNotePossession(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion || !p->motion->active) return;
    if (teamHasBall(person)) p->aiBallMark = 0;
    else p->aiNoBallMark = 10;
}

void aiCheckHalt(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const SquadParamRecord* sq = mtPersonSquad(p);
    if ((sq && sq->unavailable) || !taiStoppageHolds()) return;
    if (!actHaltQualifies(person) || !haltSituation(p)) return;
    // The ball holder keeps his plans through a halt.
    if (p->behaviour != kHalt && p->behaviour != kBallPlans) aiSetBehaviour(person, kHalt);
}

void aiBehHalt(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!stoppageArmed || !actHaltQualifies(person)) {
        aiSetBehaviour(person, 0);
        return;
    }
    actEnterHoldPlay(person);
    // He stands: the point is where the held state walks him back to, no move step.
    aiAttackPoint(person, 0);
    p->targetX = aiPointX;
    p->targetZ = aiPointZ;
}

AiBehaviourHandler aiBehaviourHandler(int behaviour) {
    if (behaviour < 0 || behaviour >= kBehaviours) return nullptr;
    return handlers[size_t(behaviour)];
}

void aiRegisterBehaviour(int behaviour, AiBehaviourHandler h) {
    if (behaviour < 1 || behaviour >= kBehaviours || unusedNumber(behaviour) || behaviour == 55) return;
    handlers[size_t(behaviour)] = h;
}

void aiBehaviourReset() {
    handlers = freshTable();
    aiRoleBytesReset();
}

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
