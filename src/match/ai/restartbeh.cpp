// Restart behaviours: where a computer player stands while a set piece is
// prepared. The set pieces' placements give the base points; these handlers
// add the corner roles, the spacing from the ball and the kicker, and the exits.
#include "match/ai/restartbeh.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/common/shared.h"
#include "match/ai/posbehkit.h"
#include "match/ai/services.h"
#include "match/ai/shape.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/threatblend.h"
#include "match/ai/markpos.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/taker.h"
#include <cstdint>
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/setpiece/setpiece.h"
#include "match/teamai/restartplace.h"

using namespace behkit;

namespace {

constexpr float kQuarter = 6732.5f;      // a quarter of the pitch length
constexpr float kPenaltySpot = 10649.0f;
constexpr float kPostX = 13369.0f, kPostZ = 803.0f;

int situation() { return mtGetSeqState(SEQ_1_SITUATION); }

// Which team has the ball at a restart: the possession byte, which the
// restart's set-up writes (the kicking team 0, the defending team 1). The last
// touch would give a corner or a goal kick to the wrong team.
bool restartTeamHasBall(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] == 0; }

// The restart exit of behaviours 1 and 2: the person stays only while a kick's
// landing point is kept, no keeper holds the ball and both the ball and the
// person are in a quarter nearest a goal.
void restartExit(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const bool stay = KickLandingPoint[0] != 32767 && !aiKeeperBallUp() && std::fabs(bx()) >= kQuarter &&
                      std::fabs(p->pos[0]) >= kQuarter;
    if (!stay) aiResetBehaviour(person);
}

void takePlace() {
    aiPointX = MarkPointX;
    aiPointZ = MarkPointZ;
}

bool anyFarPostTaker(const PersonRecord* p) {
    for (int i = firstOutfield(mtSideOf(p)); i < firstOutfield(mtSideOf(p)) + 10; i++) {
        const PersonRecord* o = mtPersonAt(i);
        if (i != p->index && active(i) && o->behaviour == BEH_1_CORNER_SETUP && o->behaviourSub == 5) return true;
    }
    return false;
}

// The defending side's choice of a corner job by the team's tactic level.
void cornerDefenceChoice(PersonRecord* p) {
    const int role = actRoleClass(p->index, 1);
    switch (level(p)) {
    case 0:
        if (p->formationPos > 23 && !anyFarPostTaker(p)) p->behaviourSub = 5;
        break;
    case 1:
        if (role == 0 || (role == 1 && p->formationPos < 29)) p->behaviourSub = 7;
        break;
    case 2:
        if (role == 0 || (role == 1 && p->formationPos < 24)) p->behaviourSub = 7;
        break;
    case 3:
        if (role == 0) p->behaviourSub = 7;
        break;
    default: break;
    }
}

// The special person walks between two spots near the attacked penalty spot
// on the ball's side, stopping in between.
void cornerSpecialStep(PersonRecord* p) {
    const float s = mtSideBitSign(p), zs = signOf(bz());
    float x = p->pos[0], z = p->pos[2];
    switch (p->aiReactTimer) {
    case 50:
        if (p->runSpeed == 0) p->aiReactTimer = 51;
        break;
    case 51:
        x = kPenaltySpot * s;
        z = 6184.0f * zs;
        if (nearPerson(p, x, z, 256)) p->aiReactTimer = 49;
        break;
    default:
        x = kPenaltySpot * s - 512.0f * s;
        z = 4096.0f * zs;
        if (nearPerson(p, x, z, 256)) p->aiReactTimer = 50;
        break;
    }
    aiPointX = x;
    aiPointZ = z;
    moveStepRestart(p->index);
}

// Steps 4 and 5: the post players stand on the post, their mark dropped. The
// point is the one the positioning state walks to (with no move step, nothing
// else would replace whatever an earlier action left there).
void postPoint(PersonRecord* p, float zSign) {
    p->markTarget = 0;
    p->targetX = kPostX * signOf(bx());
    p->targetZ = kPostZ * signOf(bz()) * zSign;
}

// A person who stands still in the run-in wait draws a new personal offset.
void freeKickJitter(PersonRecord* p) {
    if (p->actionState == ACT_7_MOVE_TO_POSITION && p->actionStep == 4 && p->runSpeed == 0 && p->aiPauseTimer == 0) {
        const int32_t jx = (mtRandom(5) - 2) * 256;
        const int32_t jz = (mtRandom(5) - 2) * 256;
        p->aiJitterX = int16_t(jx);
        p->aiJitterZ = int16_t(jz);
    }
    aiPointX += float(p->aiJitterX);
    aiPointZ += float(p->aiJitterZ);
}

int kickerOf() { return personOf(SetPieceKicker); }

// The attacking side's sub-modes: a step back and a run beyond the line, or
// a place around the reference opponent.
void freeKickAttackMode(PersonRecord* p) {
    const float s = mtSideBitSign(p), line = TeamLines[other(p)].rearLine2;
    switch (p->plan) {
    case 0: {
        const int pct = rG(p) / 10 + 5 * (2 + (bitG29(p) ? 1 : 0) + (signE(p) ? 1 : 0));
        if (mtChance(int16_t(pct))) {
            if (p->aiReactTimer == 0) p->plan = 18;
            else if (p->aiReactTimer == 253 && std::fabs(p->pos[0] - line) < 1024.0f) p->plan = 16;
        }
        break;
    }
    case 16:
        aiPointX = p->pos[0] - 1024.0f * s;
        if (std::fabs(p->pos[0] - line) > 2048.0f) p->plan = 17;
        break;
    case 17:
        aiPointX = line + 1024.0f * s;
        if (adv(p, p->pos[0]) > adv(p, aiPointX) || p->runSpeed == 0) p->plan = 0;
        break;
    case 18: case 19: case 20: case 21: case 22: {
        const int r = p->partnerPerson >= 1 && p->partnerPerson <= 22 ? p->partnerPerson : nearestOpponent(p);
        if (r == 0 || !nearPerson(p, mtPersonAt(r)->pos[0], mtPersonAt(r)->pos[2], 1280)) break;
        static constexpr uint16_t kTurn[5] = {0, 0, 32768, 16384, 49152};
        float cx = MarkPointX, cz = MarkPointZ;
        if (p->plan != 18) offset(cx, cz, uint32_t(mtPersonAt(r)->facing) + kTurn[p->plan - 18], 1280);
        if (near(cx, cz, MarkPointX, MarkPointZ, 2048)) {
            aiPointX = cx;
            aiPointZ = cz;
        } else {
            p->plan = uint16_t(18 + mtRandom(5));
        }
        break;
    }
    default: p->plan = 0; break;
    }
}

// A corner role byte names nobody when it is 0 (none chosen) or 255.
bool isCornerRole(uint8_t role, const PersonRecord* p) { return role != 0 && role != 255 && p->index == role; }
}  // namespace

void aiBehCornerSetup(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    switch (p->behaviourSub) {
    case 0:
        p->plan = 0;
        p->aiPlanStep = 0;
        p->behaviourSub = 1;
        break;
    case 1:
        if (isCornerRole(SetPiecePartner, p)) {
            p->behaviourSub = 2;
            p->aiReactTimer = 48;
        } else if (isCornerRole(CornerPostDefenders[0], p)) {
            p->behaviourSub = 3;
        } else if (isCornerRole(CornerPostDefenders[1], p)) {
            p->behaviourSub = 4;
        } else {
            taiRestartPlace(person);
            if (!restartTeamHasBall(p)) cornerDefenceChoice(p);
        }
        break;
    case 2: cornerSpecialStep(p); break;
    case 3: {
        const PersonRecord* k = mtPersonAt(personOf(SetPiecePartner));
        aiPointX = k->pos[0] - 768.0f * s - (13465.0f - std::fabs(k->pos[0])) / 8.0f;
        aiPointZ = k->pos[2] - 512.0f * signOf(k->pos[2]);
        moveStep(person);
        break;
    }
    case 4: postPoint(p, 1.0f); break;
    case 5:
        postPoint(p, -1.0f);
        if (level(p) != 0) p->behaviourSub = 1;
        break;
    case 7:
        spPlaceForCorner(person);
        takePlace();
        aiPointX = mtLerp10(aiPointX, TeamLines[mtSideOf(p)].rearLine2, 6);
        aiPointZ = aiPointZ * 2.0f / 3.0f;
        if (p->runSpeed == 0) p->behaviourSub = 1;
        moveStepRestart(person);
        break;
    default: break;
    }
    if (situation() == SIT_4_CORNER) return;
    if (isCornerRole(CornerPostDefenders[1], p) && p->aiPauseTimer) return;
    if (PickForBehaviour15[mtSideOf(p)] && PickForBehaviour15[mtSideOf(p)] == p->index) aiSetBehaviour(person, BEH_15_MIDFIELD_RUN);
    else restartExit(person);
}

bool aiBoxSpotFree(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (adv(p, bx()) > -kQuarter || p->formationPos >= 29 || actRoleClass(person, 1) == 2) return false;
    for (int i = firstOutfield(mtSideOf(p)); i < firstOutfield(mtSideOf(p)) + 10; i++) {
        const PersonRecord* o = mtPersonAt(i);
        if (i == p->index || !active(i) || o->behaviour != BEH_2_FREE_KICK_SETUP || o->markTarget || o->actionState == ACT_53_WALL) continue;
        const float a = adv(o, o->pos[0]);
        if (a > -12057.0f && a < -9241.0f && std::fabs(o->pos[2]) < 939.0f) return false;
    }
    return true;
}

void aiBehFreeKickSetup(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 0) {
        p->aiTargetPerson = 0;
        p->behaviourSub = restartTeamHasBall(p) ? 1 : 2;
    }
    const int kicker = kickerOf();
    spPlaceForFreeKick(person, mtPersonAt(kicker)->side & 1);
    takePlace();
    if (p->behaviourSub == 1) {
        freeKickAttackMode(p);
        if (p->formationPos >= 8 && p->formationPos <= 28)
            aiPointX = mtLerp100(aiPointX, float(TeamLines[mtSideOf(p)].foreLine), float(5 * level(p)));
        freeKickJitter(p);
        if (std::fabs(aiPointX) > 12057.0f) aiPointX = 12057.0f * signOf(aiPointX);
        keepApart(person, 1280, p->aiTargetPerson);
    } else {
        if (p->formationPos > 9) {
            aiPointX = mtLerp100(aiPointX, float(TeamLines[mtSideOf(p)].rearLine2), float(5 * (4 - level(p))));
            freeKickJitter(p);
        }
        const float deepest = (float(SideHoldLineX[mtSideOf(p)]) + TeamLines[mtSideOf(p)].rearLine2) / 2.0f;
        if (adv(p, aiPointX) < adv(p, deepest)) aiPointX = deepest;
        if (aiBoxSpotFree(person)) {
            aiPointX = -kPenaltySpot * s;
            aiPointZ = 0.0f;
        }
        keepApart(person, 768, p->aiTargetPerson);
    }
    // Out of the ball's circle: the point is swung round the ball.
    if (nearPerson(p, bx(), bz(), 2984)) {
        const uint32_t toPerson = mtAngleTo(bx(), bz(), p->pos[0], p->pos[2]);
        const uint32_t toPoint = mtAngleTo(bx(), bz(), aiPointX, aiPointZ);
        const uint32_t dir = mtAngleApproach(toPoint, toPerson, 8192);
        const bool far = !near(bx(), bz(), aiPointX, aiPointZ, 2984);
        const int32_t radius = far && mtAngleDiff(toPerson, toPoint) < 12288 ? 3368 : 2856;
        aiPointX = bx();
        aiPointZ = bz();
        offset(aiPointX, aiPointZ, dir, radius);
    }
    const PersonRecord* k = mtPersonAt(kicker);
    if (k->index != p->index && nearPerson(p, k->pos[0], k->pos[2], 1024)) {
        aiPointX = k->pos[0];
        aiPointZ = k->pos[2];
        offset(aiPointX, aiPointZ, mtAngleTo(bx(), bz(), p->pos[0], p->pos[2]), 1024);
        // A kicker standing at the ball would put this point inside the
        // ball's circle, where nobody may wait for the kick: the kick would
        // never be taken. Out to the circle along the same line.
        aiPointOutOfCircle(bx(), bz(), 2984, 2856);
    }
    if (situation() != SIT_2_FREE_KICK) {
        restartExit(person);
        return;
    }
    if (spIsWallMember(person)) {
        // The wall routine keeps the integer wall point in the first two work words.
        aiPointX = p->targetX = float(int16_t(p->plan));
        aiPointZ = p->targetZ = float(int32_t(p->aiPlanStep));
    }
    if (p->index != k->index) moveStepRestart(person);
}

void aiBehRestart3(int person) {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_3_THROW_IN) {
        aiResetBehaviour(person);
        return;
    }
    taiThrowInStep(person);
}

void aiBehRestart9(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (situation() == SIT_9_GOAL_KICK) {
        taiRestartPlace(person);
        return;
    }
    if (++p->behaviourSub >= 4) aiResetBehaviour(person);
}

void aiBehShootoutWait(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // Time-sliced: each person thinks on one frame of 20 x steps(22).
    const uint32_t every = 20u * uint32_t(steps(22));
    if (every && uint32_t(p->index) % every == mtFrameCounter % every) {
        spPlaceForPenalty(person);
        takePlace();
        moveStepRestart(person);
    }
    if (situation() != SIT_8_SHOOTOUT) aiResetBehaviour(person);
}

void aiBehPenaltyWait(int person) {
    // The penalty placement hands its point to the person as his target and
    // leaves the shared placement point alone: walking to that one took the
    // players back to whatever point the last restart placed them at, into
    // the area and onto the taker.
    spPlaceForPenalty(person);
    const PersonRecord* p = mtPersonAt(person);
    aiPointX = p->targetX;
    aiPointZ = p->targetZ;
    moveStepRestart(person);
    if (situation() != SIT_24_PENALTY) aiResetBehaviour(person);
}

void aiBehRestartShape(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 0) {
        p->behaviourSub = restartTeamHasBall(p) ? 4 : 2;
        if (holds(p) || p->actionState == ACT_11_PASS_RECEIVER) p->behaviourSub = 6;
    }
    const int st = p->behaviourSub;
    if (st == 2 || st == 3) {
        aiDefendPoint(person, 0);
        if (p->formationPos >= 10) aiPointX = mtLerp10(aiPointX, TeamLines[mtSideOf(p)].rearLine2, 1) - 2048.0f * s;
        else aiPointX -= 4096.0f * s;
        aiPointZ *= 0.8f;
        // A back-line player counts as role class 0.
        const int rc = p->formationPos < 8 ? 0 : actRoleClass(person, 1);
        const int c = rc == 0 ? 0 : rc == 2 ? 2 : 1;
        p->behaviourSub = std::fabs(p->pos[0] - p->targetX) < float(c * 2048) ? 3 : 2;
        if (nearPerson(p, predX(), predZ(), 2048) || rc == 0 || std::fabs(p->pos[2] - aiPointZ) >= 4364.5f)
            p->behaviourSub = 2;
    } else if (st == 4 || st == 5) {
        aiAttackPoint(person, 0);
        if (p->formationPos >= 10) aiPointX += 2048.0f * s;
        if (p->formationPos < 29 && (aiPointZ < 0.0f) != (bz() < 0.0f)) aiPointZ /= 2.0f;
        const float limit = TeamLines[other(p)].rearLine2 - 512.0f * s;
        if (adv(p, aiPointX) > adv(p, limit)) aiPointX = limit;
        // A forward counts as role class 0.
        const int rb = p->formationPos >= 29 ? 0 : actRoleClass0(person);
        const int c = rb == 0 ? 4 : rb == 2 ? 1 : 2;
        p->behaviourSub = std::fabs(p->pos[0] - p->targetX) < float(c * 2048) ? 5 : 4;
        if (nearPerson(p, predX(), predZ(), 2048) || rb == 2 || std::fabs(p->pos[2] - aiPointZ) >= 4364.5f)
            p->behaviourSub = 4;
    }
    if (st >= 2 && st <= 5) {
        if (!aiKeeperBallUp()) p->behaviourSub = 6;
        moveStep(person);
        return;
    }
    if (st == 6) {
        const float x = p->targetX, z = p->targetZ;
        aiResetBehaviour(person);
        aiMoveToPoint(person, x, z);
    }
}
