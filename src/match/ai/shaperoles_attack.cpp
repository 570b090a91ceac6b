// The attacking adjusters of the shape point: the backs hold behind halfway
// and step up behind the ball, the wide men push on when the back line is
// covered, the midfield lines fill the space between the lines by their duty
// and the team's press, and the forwards keep ahead of the ball and across
// from where it will be.
#include "match/ai/shaperoles.h"

#include <cmath>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/shaperoles_kit.h"
#include "match/camera/aireads/boxcount.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "match/core/proximity.h"

using namespace shaperole;

namespace {

constexpr float kBackDeepest = 10649.0f;  // the penalty spot's x
constexpr float kWideLimit = 9241.0f;
constexpr float kFarLink = 12057.0f;      // near the attacked goal line
constexpr int kLastDuty = 5;

// The back's offset on the cap by his formation code and the ball focus.
int32_t backOffset(int person, int code) {
    switch (code) {
    case 1: case 2: case 3: case 6: case 7:
        if (plFocusBeyond6016(person)) return 1024;
        if (plFocusBeyond3008(person)) return 512;
        return -1024;
    case 4: return -1024;
    case 5: return 768;
    default: return 0;
    }
}

// The blends of the midfield lines toward where the ball will be: 1 when the
// player stands level with the ball across the pitch, more the wider he is.
int32_t acrossPull(float z) { return whole(std::fabs(z - mtBall->pos[2])) / 512; }

// The wide and centre midfielders' duties 2 to 5 (duty 0, 1 differ and are
// done by the caller); centre says the centre men's z blend and class test.
void midfieldDuty(const Ctx& c, int duty, bool centre) {
    const int32_t cls = actRoleClass(c.p.index, 0);
    const int code = c.p.formationPos;
    switch (duty) {
    case 2: case 3:
        aiPointZ = centre ? L100(aiPointZ, predZ(6), acrossPull(aiPointZ)) : L10(aiPointZ, predZ(6), 1);
        if (cls == 0) {
            aiPointX += float(192 * c.press) * c.s;
        } else if (cls == 2) {
            aiPointX = L10(aiPointX, predX(5), 1);
            aiPointX += float(512 * c.press) * c.s;
        } else {
            aiPointX += float(384 * c.press) * c.s;
        }
        break;
    case 4:
        if (centre ? cls != 0 : cls == 2)
            aiPointX = c.press < 3 ? c.s * (kBackDeepest - float((4 - c.press) * 1024)) : c.s * kBackDeepest;
        if ((c.s * focusZ(c) >= 0.0f && code == 22) || (c.s * focusZ(c) < 0.0f && code == 23))
            aiPointZ = L10(aiPointZ, 0.0f, abilityA24(c.p) / 20 + 1);
        aiPointX = clampAbs(aiPointX, kBackDeepest);
        break;
    case 5:
        aiPointX = L10(aiPointX, mtBall->pos[0], 1);
        if (std::fabs(c.p.pos[0]) < kWideLimit) aiPointX = 6169.0f * c.s;
        aiPointZ = L10(aiPointZ, 0.0f, abilityA24(c.p) / 20 + 3);
        break;
    default: break;
    }
}

}  // namespace

void aiRoleAtkBack(int person) {
    const Ctx c = ctxOf(person);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    if (ShapeModeFlag && BallHolder != 0 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) {
        // Up behind the ball, less the farther across he stands from it.
        int32_t d = 3584;
        if (std::fabs(c.p.pos[2]) > std::fabs(bz)) {
            const int32_t e = whole(std::fabs(c.p.pos[2] - bz));
            if (e > 4096) d = 0;
            else if (e > 2048) d = 3584 - (e - 2048) * 14 / 8;
        }
        aiPointX = bx - float(d) * c.s;
        if (c.s * aiPointX < -kBackDeepest) aiPointX = -kBackDeepest * c.s;
        // Clear of the own keeper's lane when he has it.
        if (BallHolder == plSideFirstPerson(c.p.index) && std::fabs(aiPointZ - bz) < 5120.0f)
            aiPointZ = L10(aiPointZ, bz + 5120.0f * signOf(aiPointZ - bz), 6);
        if (c.s * aiPointX > 0.0f) aiPointX = 0.0f;
        return;
    }
    if (BallHolder == 0 && c.s * bx < c.s * aiPointX)
        aiPointX = L100(c.p.pos[0], bx - 1024.0f * c.s, TeamShapeLevel(c.team) / 3 + 30);
    const int32_t o = backOffset(person, c.p.formationPos);
    // Unless he is on a run, the point stays within 4096 of where he stands.
    if (c.p.aiStanceLevel <= 4 && std::fabs(c.p.pos[0] - aiPointX) > 4096.0f)
        aiPointX = c.p.pos[0] + 4096.0f * signOf(aiPointX - c.p.pos[0]);
    const int16_t limit = int16_t(o + ((TeamTacticLevel(c.team) >> 1) - 99) * 20);
    if (c.s * aiPointX > float(limit)) aiPointX = float(limit) * c.s;
}

void aiRoleAtkWide(int person) {
    const Ctx c = ctxOf(person);
    int32_t k = 0;
    const int32_t cls = actRoleClass0(person);
    if (cls == 1 && !plFocusOwnBeyond3008(person)) k = 1;
    if (cls == 2) k = 2;
    if (actRoleClass(person, 1) == 2) k++;
    // Forward only while the back line outnumbers the forwards it faces and
    // the ball is far enough up for the press.
    if (k > 0 && recCountForwards(plOtherSideFirstPerson(c.p.index), 1) <= recCountDefenders(person, 1) &&
        c.s * mtBall->pos[0] > 1683.125f - float(768 * c.press)) {
        const float ahead = mtBall->pos[0] + c.s * float(24 * (abilityA24(c.p) + 10 * c.press));
        const int code = c.p.formationPos;
        if (sameSign(aiPointZ, focusZ(c))) {
            aiPointX = L100(aiPointX, ahead, 15 * k);
        } else if ((teamHasCode(c.team, 3) && code == 9) || (teamHasCode(c.team, 4) && code == 8)) {
            aiPointX = L100(aiPointX, ahead, 10 * k);
            aiPointZ = 5160.0f * signOf(aiPointZ);
        }
    }
    aiPointX = clampAbs(aiPointX, kWideLimit);
}

void aiRoleAtkMid(int person) {
    const Ctx c = ctxOf(person);
    const int duty = plGetFieldZone(c.p.index);
    if (duty > kLastDuty) return;
    const int code = c.p.formationPos;
    const int32_t cls = actRoleClass(person, 0);
    if (duty <= 1) {
        aiPointX = L10(aiPointX, (midLine(c.side) + c.rear) / 2.0f, 5 - c.press);
    } else if (cls == 0) {
        aiPointX = L10(aiPointX, c.rear, 5 - c.press);
    } else if (cls == 2) {
        aiPointX += float(768 * c.press) * c.s;
    }
    if (duty == 4) {
        if (cls == 2 && (c.press == 2 || c.press == 3)) aiPointX = 5913.0f * c.s;
        if (cls == 2 && c.press == 4) aiPointX = kWideLimit * c.s;
        const int role = actGetRole(person);
        const float toward = role >= 2 && role <= 4 ? -2344.0f * c.s : role >= 6 && role <= 8 ? 2344.0f * c.s : 0.0f;
        aiPointX = L10(aiPointX, toward, 2);
    }
    // The z pull to the ball by duty; the holding midfielder (code 12) more.
    static constexpr int32_t kZPull[kLastDuty + 1][2] = {{10, 15}, {10, 15}, {15, 25}, {15, 25}, {10, 20}, {20, 30}};
    aiPointZ = L100(aiPointZ, predZ(6), kZPull[duty][code == 12 ? 1 : 0]);
    if (teamHasCode(c.team, 7) && mtPersonBehindBallLine(person, 0)) aiPointX = L10(aiPointX, c.rear, 4);
}

void aiRoleAtkWideMid(int person) {
    const Ctx c = ctxOf(person);
    const int duty = plGetFieldZone(c.p.index);
    if (duty > kLastDuty) return;
    if (duty <= 1) {
        aiPointX = midLine(c.side) / 2.0f;
        return;
    }
    midfieldDuty(c, duty, false);
}

void aiRoleAtkCentreMid(int person) {
    const Ctx c = ctxOf(person);
    const int duty = plGetFieldZone(c.p.index);
    if (duty > kLastDuty) return;
    if (duty <= 1) {
        aiPointX = (aiPointX + midLine(c.side)) / 2.0f;
        aiPointZ = L100(aiPointZ, predZ(6), acrossPull(aiPointZ));
        return;
    }
    midfieldDuty(c, duty, true);
}

void aiRoleAtkLink(int person) {
    const Ctx c = ctxOf(person);
    const int duty = plGetFieldZone(c.p.index);
    if (duty > kLastDuty) return;
    const int32_t cls = actRoleClass(person, 0);
    const float front = frontLine(c.side);
    switch (duty) {
    case 0: case 1: aiPointX = (front + midLine(c.side) + aiPointX) / 3.0f; break;
    case 3:
        aiPointX = L10(aiPointX, kFarLink * c.s, 1);
        aiPointZ = aiPointZ * 2.0f / 3.0f;
        [[fallthrough]];
    case 2: aiPointZ = L10(aiPointZ, predZ(6), 1); break;
    case 4:
        aiPointZ = L10(aiPointZ, -focusZ(c), 2) * 0.5f;
        aiPointX = L10(aiPointX, front, cls + 1);
        break;
    case 5: {
        const bool playable = aiBallIsPlayable() != 0;
        const bool inside = std::fabs(c.p.pos[0]) < kWideLimit;
        if (inside && !playable) aiPointX = 6681.0f * c.s;
        aiPointX = L10(aiPointX, front, cls + 2);
        // Enough men up already: he holds his ground.
        if (inside && recOpenLaneCount(person, 0, nullptr) >= c.press / 2 + 2) aiPointX = c.p.pos[0];
        if (playable) aiPointZ = aiPointZ / 3.0f;
        const float fz = focusZ(c);
        if (std::fabs(aiPointZ - fz) < 1792.0f) aiPointZ = fz + 1792.0f * signOf(aiPointZ - fz);
        break;
    }
    default: break;
    }
    if (std::fabs(aiPointX) > kBackDeepest) aiPointX = L10(aiPointX, kBackDeepest * signOf(aiPointX), 5);
    if (plFocusInOwnHalf(person)) aiPointZ = L10(aiPointZ, predZ(6), 2);
}

void aiRoleAtkForward(int person) {
    const Ctx c = ctxOf(person);
    int duty = plGetFieldZone(c.p.index);
    if (duty > kLastDuty) return;
    if (duty == 0 && plFocusBeyond3008(person)) duty = 3;
    const int32_t cls = actRoleClass(person, 0);
    const int32_t k = cls == 0 ? 0 : cls == 1 ? 3 : 6;
    const int code = c.p.formationPos;
    const bool striker = code == 29 || code == 30;
    const float bx = mtBall->pos[0];
    // Ahead of the ball by at least gap, toward the attacked goal.
    auto aheadOfBall = [&](int32_t gap) {
        if (std::fabs(bx - aiPointX) < float(gap)) aiPointX = bx + float(gap) * c.s;
    };
    // Narrower, less so out wide.
    auto narrow = [&]() { aiPointZ = std::fabs(c.p.pos[2]) >= 5160.0f ? aiPointZ * 0.75f : aiPointZ * 5.0f / 6.0f; };
    switch (duty) {
    case 0: case 1:
        if (striker) aiPointX = L10(aiPointX, midLine(c.side), 2);
        else aiPointZ = aiPointZ * 6.0f / 7.0f;
        aheadOfBall((k + 16) * 160);
        break;
    case 2:
        if (striker) aiPointX = L10(aiPointX, midLine(c.side), 1);
        aiPointZ = L100(aiPointZ, -predZ(6), 2 * k + 15);
        aiPointX = L10(aiPointX, kWideLimit * c.s, 2);
        narrow();
        aheadOfBall((k + 20) * 128);
        break;
    case 3: case 5:
        aiPointZ = L100(aiPointZ, -predZ(6), 2 * k + 5);
        aiPointX = L10(aiPointX, kWideLimit * c.s, 2);
        narrow();
        aheadOfBall((k + 16) * 128);
        // Stays in his lane when it is free and the play is on his side.
        if (std::fabs(focusZ(c) - c.p.pos[2]) < 3072.0f &&
            plSectorClear(person, uint16_t(c.side * 128), 16, 2359296u))
            aiPointZ = c.p.pos[2];
        break;
    case 4: {
        aiPointX = L10(aiPointX, predX(10), 3);
        aiPointX = L10(aiPointX, kFarLink * c.s, k);
        const float fz = focusZ(c);
        if (sameSign(aiPointZ, fz)) aiPointZ = L100(aiPointZ, -predZ(6), 10);
        aiPointZ = aiPointZ / 2.0f;
        if (!sameSign(c.p.pos[2], fz) && std::fabs(c.p.pos[2]) < std::fabs(aiPointZ)) aiPointZ = c.p.pos[2];
        aiPointZ = clampAbs(aiPointZ, 2344.0f);
        break;
    }
    default: break;
    }
}
