// Positioning behaviours in possession: each takes the attacking shape point
// and moves it against the sides' lines, the ball or one opponent, then runs
// the move step or leaves its behaviour.
#include "match/ai/posbeh.h"
#include "match/core/reads.h"

#include "match/ai/attackcode.h"
#include "match/ai/choosers.h"
#include "match/ai/posbehkit.h"
#include "match/ai/shape.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/runchecks.h"
#include "match/control/queries/areas.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/proximity.h"

using namespace behkit;

namespace {

constexpr float kThirdWidth = 5819.3335f;  // two thirds of the half width
// The flank lane, 1024 inside the half width of 8729.
constexpr float kWing = 7705.0f;

bool opponentNear(const PersonRecord* p, float x, float z, int32_t r) {
    for (int i = firstOutfield(other(p)); i < firstOutfield(other(p)) + 10; i++)
        if (active(i) && nearPerson(mtPersonAt(i), x, z, r)) return true;
    return false;
}

}  // namespace

// Lets a player far forward and near the middle stay there while nobody holds the ball. Without
// bitE30 it is a draw: rG 75 gives a range of 50 - 15 = 35, so 25 of 35 draws succeed; bitF30
// widens the range to 40 and lowers the odds.
bool aiStayBackTest(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (adv(p, p->pos[0]) <= 7961.0f || std::fabs(p->pos[2]) >= 4392.0f) return false;
    if (!plFocusBeyond3008(person) || BallHolder != 0) return false;
    if (bitE30(p)) return true;
    return mtRandom(5 * (10 + (bitF30(p) ? 1 : 0)) - rG(p) / 5) < 25;
}

void aiBehAttackShape(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    // Without push-up duty or possession, only a player who is not firstActive and passes the
    // stay-back draw keeps this behaviour.
    if (!p->pushUpDuty && !teamHasBall(person)) {
        if (firstActive(p) || !aiStayBackTest(person)) {
            aiResetBehaviour(person);
            return;
        }
    }
    aiAttackPoint(person, 0);
    // Sub-state 0 marks the first call. aiPlanStep is cleared there because keepApart uses it as
    // its store in this behaviour.
    if (p->behaviourSub == 0) {
        p->behaviourSub = 1;
        p->aiPlanStep = 0;
    }
    if (!(mtGameModeWord == 5 && mtMode5TaskTest() != 1)) {
        // The point is held 128 short of the line: for a side attacking toward positive x, a line
        // at 9000 limits it to 8872.
        const float line = lineAhead(p, 50);
        if (adv(p, aiPointX) > adv(p, line) - 128.0f) aiPointX = line - 128.0f * s;
    }
    // Wider players keep farther apart: 1280 on the centre line, 3328 on the touchline.
    keepApart(person, 1280 + int32_t(2048.0f * std::fabs(p->pos[2]) / 8729.0f), p->aiPlanStep);
    moveStep(person);
}

// The plan field holds the team-mate's person number here, and the shape point is computed for
// him, not for the player himself. Sub-state 2 means finished: the last move is still made and the
// next call resets.
void aiBehCoverMate(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->behaviourSub == 2) {
        aiResetBehaviour(person);
        return;
    }
    if (p->behaviourSub == 0) p->behaviourSub = 1;
    const PersonRecord* m = mtPersonAt(personOf(p->plan));
    if (teamHasBall(person)) {
        aiAttackPoint(m->index, 0);
        if (nearPerson(p, m->pos[0], m->pos[2], 3072)) p->behaviourSub = 2;
    } else {
        aiDefendPoint(m->index, 0);
        if (m->formationPos < 8) aiPointX = mtLerp10(aiPointX, TeamLines[mtSideOf(p)].rearLine2, 5);
        // Two standing players also end it, or the cover could last without either coming closer.
        if (nearPerson(p, m->pos[0], m->pos[2], 2048) || (p->runSpeed == 0 && m->runSpeed == 0))
            p->behaviourSub = 2;
    }
    // Never into the attacked half.
    if (adv(p, aiPointX) >= 0.0f) aiPointX = 0.0f;
    aiPointZ /= 2.0f;
    moveStep(person);
}

// Holds a place between the rear and middle lines. In this behaviour plan stores the sidestep
// chosen against crowding, which stays in force over later calls, and aiHeldCmd serves keepApart.
void aiBehHoldingMid(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->behaviourSub == 3) {
        aiResetBehaviour(person);
        return;
    }
    const float s = mtSideBitSign(p);
    aiAttackPoint(person, 0);
    if (p->behaviourSub == 0) {
        p->behaviourSub = 1;
        p->plan = 0;
        p->aiHeldCmd = 0;
    }
    float x = (TeamLines[mtSideOf(p)].rearLine2 + TeamLines[mtSideOf(p)].midLine) / 2.0f;
    if (!plFocusInOwnHalf(person)) x = mtLerp10(x, bx(), 1);
    // Keeps the point at least 3072 ahead of the rear line, even after the pull toward the ball.
    const float least = TeamLines[mtSideOf(p)].rearLine2 + 3072.0f * s;
    if (adv(p, x) < adv(p, least)) x = least;
    // Dividing the sum of two values by three also draws the point inward: 3000 and 6000 give
    // 3000, not 4500.
    float z = (aiPointZ + bz()) / 3.0f;
    // Crowding moves the point forward and across.
    const float zs = signOf(bz());
    if (p->passRating < 2 && mtCountForwardOfPerson(person, 3, 2) > mtCountForwardOfPerson(person, 3, 1))
        p->plan = 1;
    // Looks for room only while standing. Each further spot is tested only if the one before is
    // crowded too; the last choice goes twice as far forward and away from the ball's side.
    if (outfieldNear(mtSideOf(p), x, z, 2048) >= 2 && p->runSpeed == 0) {
        p->plan = 1;
        if (outfieldNear(mtSideOf(p), x + 1024.0f * s, z, 2048) >= 2) {
            p->plan = 2;
            if (outfieldNear(mtSideOf(p), x + 1024.0f * s, z + 1024.0f * zs, 2048) >= 2) p->plan = 3;
        }
    }
    switch (p->plan) {
    case 1: x += 1024.0f * s; break;
    case 2: x += 1024.0f * s; z += 1024.0f * zs; break;
    case 3: x += 2048.0f * s; z -= 1024.0f * zs; break;
    default: break;
    }
    aiPointX = x;
    aiPointZ = z;
    // Sub-state 3 takes effect on the next call, so this one still moves.
    if (!teamHasBall(person) || level(p) >= 4 || PickForBehaviour20 != p->index) p->behaviourSub = 3;
    keepApart(person, 1536, p->aiHeldCmd);
    moveStep(person);
}

void aiBehFlankZone(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    // The flank is fixed on entry, so a ball that later crosses the pitch does not pull the runner
    // over.
    if (p->behaviourSub == 0) {
        // The flank of the ball as it was at entry.
        p->behaviourSub = bz() * s < 0.0f ? 2 : 3;
        p->aiTargetPerson = 0;
    }
    aiAttackPoint(person, 0);
    aiPointX = (2.0f * TeamLines[other(p)].rearLine2 + bx()) / 3.0f;
    aiPointZ = (p->behaviourSub == 2 ? -kWing : kWing) * s;
    keepApart(person, 1280, p->aiTargetPerson);
    // While he is still on the way, possession and a ball within 8729 across are enough; after
    // that aiTestBehaviour24 decides.
    const bool onTheWay = !nearPerson(p, aiPointX, aiPointZ, 1024) && teamHasBall(person) &&
                          std::fabs(p->pos[2] - bz()) < 8729.0f;
    if (onTheWay || aiTestBehaviour24(person)) moveStep(person);
    else aiResetBehaviour(person);
}

// Moves before testing, so the call that ends the behaviour still gives a move step.
void aiBehCentreZone(int person) {
    aiAttackPoint(person, 0);
    aiPointX = (2.0f * TeamLines[other(mtPersonAt(person))].rearLine2 + bx()) / 3.0f;
    aiPointZ = 0.0f;
    moveStep(person);
    if (!aiTestBehaviour25(person)) aiResetBehaviour(person);
}

// Entering the centre is harder than staying: it needs the turned flag and nobody within 2048,
// while a player already in state 6 may have one person within 2560 and needs no flag. This stops
// him from switching back and forth.
bool aiBackLineCentreTest(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const bool centre = p->behaviourSub == 6;
    if (!aiTurnedFlag[mtSideOf(p)] && !centre) return false;
    return outfieldNear(mtSideOf(p), TeamLines[mtSideOf(p)].rearLine2, 0.0f, centre ? 2560 : 2048) <= (centre ? 1 : 0);
}

void aiBehBackLine(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    aiAttackPoint(person, 0);
    const float shapeX = aiPointX, shapeZ = aiPointZ;
    // The centre test is skipped on the first call, so a lane is picked first. Losing the centre
    // sets 0, and the switch below picks a new lane in the same call.
    if (p->behaviourSub != 0) {
        if (aiBackLineCentreTest(person)) p->behaviourSub = 6;
        else if (p->behaviourSub == 6) p->behaviourSub = 0;
    }
    if (p->behaviourSub == 0) {
        switch (p->formationPos) {
        case 1: case 2: p->behaviourSub = 2; break;
        case 6: case 7: p->behaviourSub = 3; break;
        case 8: p->behaviourSub = 4; break;
        case 9: p->behaviourSub = 5; break;
        default: p->behaviourSub = p->pos[2] * s < 0.0f ? 2 : 3; break;
        }
    }
    const float rear = TeamLines[mtSideOf(p)].rearLine2 + 256.0f * s;
    float x = mtLerp10(shapeX, rear, 5), z = 0.0f;
    switch (p->behaviourSub) {
    case 2: z = mtLerp10(shapeZ, -kThirdWidth * s, 5); break;
    case 3: z = mtLerp10(shapeZ, kThirdWidth * s, 5); break;
    case 4: case 5: {
        z = mtLerp10(shapeZ, (p->behaviourSub == 4 ? -8729.0f : 8729.0f) * s, 8);
        x = mtLerp10(shapeX, rear, 3);
        const float gap = std::fabs(bz() - z);
        // The nearer the ball is across the pitch, the farther forward he goes: a gap of 2000 adds
        // 5819 - 2000 + 1024, about 4843, and from 5819 on nothing is added.
        if (gap < kThirdWidth) x += (kThirdWidth - gap + 1024.0f) * s;
        break;
    }
    default: break;  // 6: the centre of the line
    }
    aiPointX = x;
    aiPointZ = z;
    if (recCanJoinAttack(person) && teamHasBall(person)) {
        if (std::fabs(aiPointZ) > kWing) aiPointZ = kWing * signOf(aiPointZ);
        moveStep(person);
    } else {
        aiResetBehaviour(person);
    }
}

void aiBehScreen(int person) {
    const PersonRecord* p = mtPersonAt(person);
    aiAttackPoint(person, 0);
    aiPointX = mtLerp10(aiPointX, TeamLines[mtSideOf(p)].rearLine2 / 2.0f, 5);
    aiPointZ = mtLerp10(aiPointZ, bz(), 5);
    // A point almost level with the ball across the pitch is set 1280 to the side where the player
    // stands: ball at 0 and player at -500 give -1280.
    if (std::fabs(aiPointZ - bz()) < 1536.0f) aiPointZ = bz() + 1280.0f * signOf(p->pos[2] - bz());
    if (PickForBehaviour31 == p->index) moveStep(person);
    else aiResetBehaviour(person);
}

// Picks one opponent on entry and keeps him, running beside him toward his side's rear line.
// States 1 and 2 use one flank, 3 and 4 the other.
void aiBehFlankOpponent(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 0) {
        const int r = p->partnerPerson ? personOf(p->partnerPerson) : nearestOpponent(p);
        p->aiTargetPerson = uint32_t(r);
        p->behaviourSub = mtPersonAt(r)->pos[2] * s <= p->pos[2] * s ? 3 : 1;
    }
    // The count is taken at his own spot and so includes himself, hence the minus one.
    const bool stays = teamHasBall(person) && p->threatLevel == 3 && std::fabs(p->pos[2]) <= 5160.0f &&
                       std::fabs(p->pos[2] - p->aiHomeZ) < kThirdWidth &&
                       outfieldNear(mtSideOf(p), p->pos[0], p->pos[2], 2048) - 1 <= 2;
    if (!stays) {
        aiResetBehaviour(person);
        return;
    }
    const PersonRecord* r = mtPersonAt(personOf(p->aiTargetPerson));
    const int st = p->behaviourSub;
    aiPointX = (TeamLines[other(p)].rearLine2 + r->pos[0]) / 2.0f;
    aiPointZ = r->pos[2] + (st <= 2 ? -2048.0f : 2048.0f) * s;
    const float zs = p->pos[2] * s, gap = std::fabs(p->pos[2] - bz());
    const bool crowded = opponentNear(p, aiPointX, aiPointZ, 1024);
    // The first states may change flank once, when the player is already wide near the ball or the
    // spot is crowded close to it. States 2 and 4 are kept. The new state moves the point only
    // from the next call, as st was read earlier.
    if (st == 1) {
        if (zs < -3072.0f && gap < 3072.0f) p->behaviourSub = 4;
        else if (crowded) p->behaviourSub = gap >= 2048.0f ? 2 : 4;
        else p->behaviourSub = 2;
    } else if (st == 3) {
        if (zs > 3072.0f && gap < 3072.0f) p->behaviourSub = 2;
        else if (crowded) p->behaviourSub = gap >= 2048.0f ? 4 : 2;
        else p->behaviourSub = 4;
    }
    moveStep(person);
}

// Returns 0 when no forward suits. Only the first three unwatched ones near their fore line are
// collected, and the first within 1024 across wins. The player's own claim is ignored, so he can
// keep his man.
int aiWatchPick(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int opp = other(p);
    int picked[3], n = 0;
    for (int i = firstOutfield(opp); i < firstOutfield(opp) + 10 && n < 3; i++) {
        if (!active(i) || std::fabs(mtPersonAt(i)->pos[0] - TeamLines[opp].foreLine) >= 3072.0f) continue;
        bool watched = false;
        for (int j = firstOutfield(mtSideOf(p)); j < firstOutfield(mtSideOf(p)) + 10; j++) {
            const PersonRecord* m = mtPersonAt(j);
            if (j != p->index && active(j) && m->behaviour == BEH_27_WATCH_FORWARD && m->plan == i) watched = true;
        }
        if (!watched) picked[n++] = i;
    }
    for (int k = 0; k < n; k++)
        if (std::fabs(mtPersonAt(picked[k])->pos[2] - p->pos[2]) < 1024.0f) return picked[k];
    return 0;
}

void aiBehWatchForward(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 2) {
        aiResetBehaviour(person);
        return;
    }
    if (p->behaviourSub == 0) {
        p->behaviourSub = 1;
        p->plan = 0;
    }
    aiAttackPoint(person, 0);
    if (!teamHasBall(person) && plFocusInOwnHalf(person)) {
        aiResetBehaviour(person);
        return;
    }
    const int r = aiWatchPick(person);
    // Storing the pick in plan is what reserves the forward: team-mates in this behaviour read it
    // in aiWatchPick.
    p->plan = uint16_t(r);
    if (r == 0) {
        p->behaviourSub = 2;
        return;
    }
    const PersonRecord* w = mtPersonAt(r);
    // Without the ball he aims 1024 to his own goal's side of the forward.
    const float rx = teamHasBall(person) ? w->pos[0] : w->pos[0] - 1024.0f * s;
    float x = mtLerp10(aiPointX, rx, 5);
    if (mtGroupRearmost(mtSideOf(p)) != p->index) x = mtLerp10(x, TeamLines[mtSideOf(p)].rearLine2, 5);
    // At least 5120 behind the ball.
    if (adv(p, bx()) < adv(p, x) + 5120.0f) x = bx() - 4864.0f * s;
    aiPointX = x;
    // Shifts a tenth of the way toward the ball: a forward at 4000 and a ball at -1000 give 3500.
    aiPointZ = mtLerp10(w->pos[2], bz(), 1);
    moveStep(person);
}
