// Player-AI services for the other subsystems.
#include "match/ai/services.h"
#include "match/core/actionstates.h"

#include "match/actions/common/heldplay.h"
#include "match/ai/schedule.h"
#include "match/actions/common/shared.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/modefiverules.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/runangle.h"
#include "runtime/motion.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kRestartNowBit = 3;

// The player's condition: word H, bits 0..6.
constexpr AbilityField kCondition = ABIL_H0;

int whole(float v) { return int(v); }
int gap(float a, float b) { return std::abs(whole(a - b)); }

bool outfieldOf(const PersonRecord& q, int side) {
    return q.index != 1 && q.index != 12 && q.side == side && mtPersonIsActive(&q);
}

// The x of the side's second-last player, the keeper counted: its back line.
float backLineX(int side, float s) {
    float deepest = 1e9f, second = 1e9f;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersons[i];
        if (q.side != side || !mtPersonIsActive(&q)) continue;
        const float a = q.pos[0] * s;
        if (a < deepest) {
            second = deepest;
            deepest = a;
        } else if (a < second) {
            second = a;
        }
    }
    return second >= 1e9f ? 0.0f : second * s;
}

// The form positions behind which a low-level marker's line lies.
bool furtherUpLine(int pForm, int qForm) {
    return (pForm <= 9 && qForm > 9) || (pForm >= 10 && pForm <= 14 && qForm > 14) ||
           (pForm >= 15 && pForm <= 21 && qForm > 21);
}

bool keyListMark(const PersonRecord& q) {
    return q.behaviour == BEH_39_MARK && (q.behaviourSub == 5 || q.behaviourSub == 10);
}

}  // namespace

uint8_t aiSlotPositionRating(int team, int slot, int formationCode) {
    return uint8_t(mtSlotSuitability(mtSquadRecord(uint32_t(team), uint32_t(slot))->ability, formationCode));
}

bool aiSlotCanPlayPosition(int team, int slot, int positionKind) {
    return mtPlayerCanPlayPosition(mtSquadRecord(uint32_t(team), uint32_t(slot))->ability, positionKind) != 0;
}

uint8_t aiConditionLevel(const PersonRecord* person) {
    const SquadParamRecord* sq = mtPersonSquad(person);
    if (!sq) return 0;
    int v = mtSlotSuitability(sq->ability, person->formationPos);
    const int c = int(mtAbilityBits(sq->ability, kCondition)) / 10;
    // A player short of condition rates lower than his position alone says.
    static constexpr int kLoss[6] = {4, 3, 2, 2, 1, 1};
    if (c < 6) v -= kLoss[c];
    return uint8_t(v < 0 ? 0 : v > 9 ? 9 : v);
}

bool aiPersonCanPlayPosition(const PersonRecord* person, int positionKind) {
    const SquadParamRecord* sq = mtPersonSquad(person);
    return sq && mtPlayerCanPlayPosition(sq->ability, positionKind) != 0;
}

// The markers of V are stepped again next frame so that they keep the mark
// after V has played the ball.
void aiReleaseMarkersOf(int v) {
    if (v < 1 || v > 22) return;
    const uint8_t side = mtPersons[v].side;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersons[i];
        if (q.side == side || !q.motion || !q.motion->active) continue;
        if (q.behaviour == BEH_39_MARK && q.aiTargetPerson == uint32_t(v)) mtPersonSetFlagBit(i, kRestartNowBit, 1);
    }
}

bool aiMarkCoveredByOther(int person, int target) {
    const PersonRecord& P = *mtPerson(uint32_t(person));
    const uint8_t tIndex = mtPerson(uint32_t(target))->index;
    if (tIndex == 0) return false;  // the referee is nobody's mark
    const PersonRecord& T = mtPersons[tIndex];
    const float s = mtSideSign(P);
    const int pAdv = whole(P.pos[0] * s), tAdv = whole(T.pos[0] * s);
    const int lineAdv = whole(backLineX(P.side, s) * s);
    const int pz12 = std::abs(whole(P.pos[2])) / 12;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& Q = mtPersons[i];
        if (i == P.index || !outfieldOf(Q, P.side) || Q.markTarget != tIndex) continue;
        const int qAdv = whole(Q.pos[0] * s);
        const int qtZ = gap(Q.pos[2], T.pos[2]);
        if (keyListMark(Q) && !(keyListMark(P) && Q.formationPos >= P.formationPos)) return true;
        if (Q.markLevel <= 1) {
            if (furtherUpLine(P.formationPos, Q.formationPos)) continue;
        } else if (Q.markLevel <= 3) {
            if (tAdv > qAdv && qtZ < pz12 + 1536) return true;
        }
        if (Q.behaviour != BEH_39_MARK) continue;
        if (tAdv < lineAdv || Q.behaviourSub == 5 || Q.behaviourSub == 9 || Q.behaviourSub == 10) return true;
        if (qAdv < tAdv + 1024 && qtZ < pz12 + 2048) {
            if (pAdv >= tAdv + 1024 || gap(P.pos[2], T.pos[2]) >= pz12 + 2048 ||
                gap(P.aiHomeZ, T.pos[2]) >= gap(Q.aiHomeZ, T.pos[2]) ||
                gap(P.aiHomeX, T.pos[0]) >= gap(Q.aiHomeX, T.pos[0]) ||
                ((P.formationPos < 10) != (Q.formationPos < 10)))
                return true;
            continue;
        }
        if (P.formationPos >= 10) {
            const int c = actRoleClass(i, 1);
            if (qAdv < tAdv + 512 + 512 * c && qtZ < (c + 3) * 512 && (Q.formationPos <= 9 || pAdv + 1024 > qAdv))
                return true;
        }
    }
    return false;
}

uint8_t BallWinnerBeatenFlag;

namespace {

constexpr int kForwardLine = 29;  // form positions from here on are the forwards

// Where a person stands steps(32) from now at his present velocity.
float predictedX(const PersonRecord& q) { return q.pos[0] + q.vel[0] * float(FrameStepTable[32]); }

// The holder left P behind: he runs away from P, along his own heading, or
// (a wide ball-winner) in toward the pitch's long axis.
bool passedByHolder(const PersonRecord& P, const PersonRecord& H, int zone) {
    const uint16_t a = taiChooseRunAngle(H.index, 0);
    if (mtAngleDiff(P.angleTo[H.index], a) >= 14336) return false;
    if (mtAngleDiff(H.refDir, a) < 12800) return true;
    const uint16_t toAxis = H.pos[2] >= 0.0f ? 16384 : 49152;
    return zone == 5 && mtAngleDiff(a, toAxis) < 4096;
}

// With open space ahead, a ball-winner turned away from the ball far from it is beaten too.
bool lostSightOfBall(const PersonRecord& P, int zone) {
    const uint32_t d = mtAngleDiff(P.angleToBall, P.refDir), q = P.distSqToBall;
    if (zone == 5 && ((q > 2359296u && d > 8192) || (q > 589824u && d > 16384))) return true;
    return q > 5308416u && d > 18432;
}

}  // namespace

void aiBallWinnerBeaten(int person) {
    if (BallHolder == 0) return;
    const PersonRecord& P = *mtPerson(uint32_t(person));
    const PersonRecord& H = *mtPerson(BallHolder);
    const int side = P.side & 1;
    const float s = side ? -1.0f : 1.0f;
    const bool forced = mtPlayCase->sideFlag[side ^ 1] != 0 ||
                        (aiOpenSpace && H.runSpeed > 6400 - 12 * int32_t(P.tiredness));
    const float pX = predictedX(P), hX = predictedX(H);
    if (!forced && std::fabs(mtBall->pos[2]) > std::fabs(P.pos[2]) && pX * s < hX * s + 256.0f) return;
    const int zone = plGetFieldZone(P.index);
    if (zone < 1 || zone > 5) return;
    bool beaten = passedByHolder(P, H, zone);
    if (aiOpenSpace) {
        beaten = beaten || lostSightOfBall(P, zone);
        // A forward far from the ball who is already past the holder goes on regardless.
        const bool forwardAhead = P.formationPos >= kForwardLine && P.distSqToBall > 1048576u && pX * s > hX * s + 256.0f;
        if (!beaten && !forwardAhead) return;
    } else if (!beaten) {
        return;
    }
    const int g = std::abs(whole(pX - hX));
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    int cover = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& Q = mtPersons[i];
        if (i == P.index || !outfieldOf(Q, side)) continue;
        if (std::fabs(bz - Q.pos[2]) <= bx / 8.0f + float(2 * g + 2048) && Q.pos[0] * s <= bx * s + 512.0f) cover++;
    }
    // Straight after a restart the ratings are young: one more team-mate is wanted.
    if (AiWarmupCount < FrameStepTable[16] && cover > 0) cover--;
    static constexpr int kNeed[6] = {3, 3, 2, 1, 1, 1};
    const bool enough = zone == 4 ? cover >= 1 && P.ownGoalDist2 > H.oppGoalDist2 : cover >= kNeed[zone];
    if (enough) BallWinnerBeatenFlag = 1;
}

bool aiKeeperBallAtFeet(int keeper) {
    return BallHolder == keeper && mtPerson(uint32_t(keeper))->actionState == ACT_0_STAND;
}

bool aiKeeperBallUp() {
    // Persons 1 and 12 are the keepers, whatever formation code a set-up left them.
    // A keeper standing on a ball he trapped does not have it up: his side
    // waiting for his throw would wait with him for good.
    return ReceptionGuard != 0 && (BallOwner == 1 || BallOwner == 12) && !aiKeeperBallAtFeet(BallOwner);
}

// --- small services: team-mate affinity, extra-motion speeds, the guided
// steps' command filter and the scene word ----------------------------------

uint32_t SceneWord;

namespace {

// Base run speed of each extra-bank motion kind (4096 a brisk run).
struct KindSpeed {
    uint8_t kind;
    int32_t speed;
};
constexpr KindSpeed kKindSpeeds[] = {
    {69, 256},  {76, 256},  {41, 768},  {49, 1280}, {68, 1536}, {13, 1792}, {5, 2560},  {64, 2560}, {38, 2816},
    {26, 3328}, {27, 3328}, {33, 3584}, {61, 3584}, {9, 3840},  {24, 4096}, {6, 4352},  {12, 4352}, {17, 4352},
    {23, 4608}, {37, 4608}, {70, 4608}, {2, 4864},  {20, 4864}, {19, 5120}, {28, 5120}, {30, 5120}, {31, 5120},
    {7, 5376},  {10, 5376}, {18, 5376}, {32, 5632}, {1, 5888},  {66, 5888}, {8, 6144},  {22, 6144}, {34, 6144},
    {74, 6144}, {3, 6400},  {60, 6400}, {0, 6656},  {21, 6656}, {29, 6656}, {62, 6656}, {58, 6912}, {59, 7168},
    {25, 7424}, {73, 7424}, {42, 7936},
};

// Bits each guided step kind takes away from the pad words (kind 0 has its
// own rules; 5..7 take nothing).
constexpr uint32_t kGuidedClear[8] = {0xf1004u, 0xf9000u, 0xff000u, 0xfd000u, 0xf7000u, 0, 0, 0};
constexpr uint32_t kGuidedKeepHeld = 0xffef4u, kGuidedKeepCommand = 0xf0ef0u;
constexpr uint32_t kShotBit = 0x8000u, kPassBit = 0x4000u, kCurlBit = 0x2u;

void clearBits(PersonRecord* p, uint32_t bits) {
    p->heldWord &= ~bits;
    p->commandWord &= ~bits;
    ForcedDirCode &= ~bits;
}

}  // namespace

int plTeammateAffinity(int a, int b) {
    const PersonRecord* pa = mtPerson(uint32_t(a) % MT_PERSONS);
    const PersonRecord* pb = mtPerson(uint32_t(b) % MT_PERSONS);
    if (pa->team > 1 || pb->team != pa->team || pa == pb) return 0;
    const SquadParamRecord* sq = mtPersonSquad(pa);
    if (!sq || pb->squadSlot >= MT_SQUAD_SLOTS) return 0;
    return sq->relation[pb->squadSlot];
}

int32_t motBaseSpeedOfKind(uint16_t motionId) {
    const int k = motKindOfExtraMotion(motionId);
    for (const KindSpeed& e : kKindSpeeds)
        if (e.kind == k) return e.speed;
    return 0;
}

void plGuidedCommandFilter(const uint32_t* stepRecord, int person) {
    PersonRecord* p = mtPerson(uint32_t(person) % MT_PERSONS);
    if (!stepRecord || stepRecord[1] != 0) {
        actClearCommand(p->index);
        return;
    }
    const uint32_t v = mtMode5Sub1Value(stepRecord);
    if (v == 3) {
        p->commandWord &= kGuidedKeepHeld;
        p->heldWord &= kGuidedKeepCommand;
    } else if (v != 4) {
        actClearCommand(p->index);
        return;
    }
    const uint32_t k = mtMode5Task();
    if (k == 0) {
        if (p->pos[0] < 0.0f) {
            clearBits(p, kShotBit);
            if (p->controllerSlot < PAD_INPUT_SLOTS && MatchPadSettings[p->controllerSlot].stickEnable == 1) {
                p->stickByte = 0;
                p->stickAngle = 0;
                clearBits(p, kCurlBit);
            }
        }
        const uint8_t st = p->actionState;
        if (st != ACT_4_SHOT && st != ACT_8_PASS && st != ACT_9_CROSS) clearBits(p, kPassBit);
    }
    if (k < 8) clearBits(p, kGuidedClear[k]);
}

uint32_t scnGetSceneWord() { return SceneWord; }
