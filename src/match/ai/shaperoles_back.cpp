// The defending adjusters of the back line: the full backs, the centre backs
// and the wide defenders drop toward the own offside line by their duty, the
// covering backs stand off the opponents' foremost man, and one shared set of
// limits keeps the line between the opponents' front and the side's shape
// line, behind the ball and level with its deepest man.
#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/ai/shaperoles_kit.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/teamai/formplace.h"

using namespace shaperole;

namespace {

constexpr float kWideLimit = 9241.0f;    // the edge of the penalty area's width
constexpr float kCentreLimit = 9625.0f;
constexpr float kBoxFront = 11545.0f;    // the deepest a stepped-back line may stand
constexpr int32_t kLineStep = 384;       // each tactic step of the line's floor
constexpr int32_t kCoverNear = 1024, kCoverOpp = 2048;

bool deepestOutfield(const Ctx& c) { return mtGroupRearmost(c.side) == c.p.index; }
// Behind means a smaller side-signed x.
bool behind(const Ctx& c, float a, float b) { return c.s * a < c.s * b; }
int duty(const Ctx& c) { return plGetFieldZone(c.p.index); }
float opponentsFront(const Ctx& c) { return frontLine(c.side ^ 1); }

// The ability the line reads for how far behind the ball its men drop.
int32_t backDrop(const PersonRecord& p) { return int32_t(plRescalePercent(abilityBits(p, ABIL_PLACEMENT), 20)); }

// Duty 2 and 3's floor of the line: the team's tactic level in fourteenths,
// lowered by one for each step below 6 that the shape level stands (three
// steps at most), each step 384 in front of the deepest line.
int32_t lineFloorSteps(int team) {
    int32_t w = TeamTacticLevel(team) / 14;
    const int32_t shape = TeamShapeLevel(team) / 14;
    const int32_t lower = shape <= 1 ? 3 : shape <= 3 ? 2 : shape <= 5 ? 1 : 0;
    w -= lower;
    return w < 0 ? 0 : w;
}

}  // namespace

void aiRoleDefBackCover(int person) {
    const Ctx c = ctxOf(person);
    const float front = opponentsFront(c);
    if (plFocusOwnBeyond6016(person) && behind(c, aiPointX, front)) aiPointX = front;
    if (BallHolder == 0) {
        aiPointZ = L10(aiPointZ, c.p.pos[2], 2);
        aiPointX = L10(aiPointX, front, 7 - TeamShapeLevel(c.team) / 14);
    }
    const float bx = mtBall->pos[0], fz = focusZ(c);
    if (mtCountOutfieldNear(c.side, bx, fz, kCoverNear) == 0 && mtCountOutfieldNear(c.side ^ 1, bx, fz, kCoverOpp) != 0 &&
        behind(c, bx, aiPointX))
        aiPointX = bx;
}

void aiRoleDefLineLimits(int person) {
    if (ShapeRunFrames < FrameStepTable[16]) return;
    const Ctx c = ctxOf(person);
    const float bx = mtBall->pos[0];
    // Not deeper than a few tactic steps behind the opponents' foremost man.
    const float front = opponentsFront(c);
    int32_t k = (c.press + 12) * 256;
    if (behind(c, bx, front)) k += 1024;
    if (c.s * aiPointX < c.s * front - float(k)) aiPointX = front - float(k) * c.s;
    if (oppPlayCase(c)) return;

    const float shapeX = float(SideHoldLineX[c.side]);
    switch (duty(c)) {
    case 0: case 1: case 4: case 5: {
        const int32_t w = TeamTacticLevel(c.team) / 14 + 2;
        aiPointX = L10(aiPointX, shapeX, w);
        if (c.s * aiPointX < c.s * c.rear + 1024.0f) aiPointX = L10(aiPointX, c.rear + 1024.0f * c.s, w);
        return;
    }
    case 2: case 3: {
        aiPointX = L10(aiPointX, shapeX, TeamTacticLevel(c.team) / 14 + 2);
        const float floor = float(lineFloorSteps(c.team) * kLineStep) - kBoxFront;
        if (c.s * aiPointX < floor) aiPointX = floor * c.s;
        break;
    }
    default: break;
    }

    // Behind the ball by the player's drop, unless the ball is well ahead of him.
    const int32_t r = backDrop(c.p);
    if (c.s * bx < c.s * c.p.pos[0] + float(16 * r + 2048)) aiPointX = bx - float((r + 128) * 16) * c.s;
    if (behind(c, aiPointX, c.rear))
        aiPointX = L10(aiPointX, c.rear + 128.0f * c.s, c.p.currentRating / 20 + (TeamShapeLevel(c.team) / 2) / 14);

    if (BallHolder == 0) return;
    const int deepest = mtGroupRearmost(c.side);
    if (deepest == c.p.index) {
        // The last man steps up with the line rather than lag behind it.
        if (behind(c, aiPointX, c.p.pos[0]) && !ShapeDeepFlag) aiPointX = c.p.pos[0] + 128.0f * c.s;
        if (!oppPlayCase(c))
            aiPointX = L100(aiPointX, c.p.pos[0] + 256.0f * c.s,
                            c.p.currentRating / 2 + whole(std::fabs(c.p.pos[2])) / 128);
    } else if (P(deepest).markTarget != 0 && c.s * aiPointX < c.s * c.rear + 128.0f) {
        aiPointX = c.rear + 128.0f * c.s;
    }
}

void aiRoleDefBack(int person) {
    const Ctx c = ctxOf(person);
    aiPointZ *= 0.8f;
    const float fz = focusZ(c);
    switch (duty(c)) {
    case 0:
        aiRoleDefBackCover(person);
        [[fallthrough]];
    case 1:
        aiPointZ = L10(aiPointZ, fz, 1);
        aiPointX = L10(aiPointX, c.rear, 3);
        break;
    case 2: case 3: {
        aiPointZ = L10(aiPointZ, 0.0f, 1);
        aiPointZ = L10(aiPointZ, fz, 2);
        const int32_t w = duty(c) == 3 && !deepestOutfield(c) ? 5 : 3;
        aiPointX = L10(aiPointX, c.rear, w);
        aiPointX = clampAbs(aiPointX, kWideLimit);
        break;
    }
    case 4:
        aiPointZ = L10(aiPointZ, 0.0f, 4);
        aiPointX = (mtBall->pos[0] - 768.0f * c.s + aiPointX) / 2.0f;
        aiPointX = L10(aiPointX, c.rear, 5);
        break;
    case 5:
        aiPointZ = L10(aiPointZ, 0.0f, 4);
        if (!oppPlayCase(c)) aiPointX = L10(aiPointX, c.rear, 5);
        break;
    default: break;
    }
    aiRoleDefLineLimits(person);
    if (c.s * aiPointX > 0.0f) aiPointX = 0.0f;
}

void aiRoleDefCentreBack(int person) {
    const Ctx c = ctxOf(person);
    const float fz = focusZ(c);
    switch (duty(c)) {
    case 1: case 2:
        aiPointZ = L100(aiPointZ, -fz, 5);
        aiPointX = L10(aiPointX, c.rear, 3);
        break;
    case 3:
        aiPointZ = L100(aiPointZ, -fz, 10);
        aiPointX = L10(aiPointX, c.rear, 3);
        aiPointX = clampAbs(aiPointX, kCentreLimit);
        break;
    case 4:
        aiPointZ = L10(aiPointZ, -aiPointZ, 1);
        aiPointX = (mtBall->pos[0] - 512.0f * c.s + aiPointX) / 2.0f;
        break;
    case 5: aiPointX = mtBall->pos[0] - 1280.0f * c.s; break;
    default: break;
    }
    if (c.s * aiPointX > -1024.0f) aiPointX = -1024.0f * c.s;
    aiRoleDefLineLimits(person);
}

void aiRoleDefWide(int person) {
    const Ctx c = ctxOf(person);
    const float fz = focusZ(c);
    const int d = duty(c);
    const bool deepest = deepestOutfield(c);
    switch (d) {
    case 0:
        aiRoleDefBackCover(person);
        [[fallthrough]];
    case 1:
        aiPointZ = L10(aiPointZ, 0.0f, 1);
        aiPointZ = L10(aiPointZ, fz, 1);
        aiPointX = L10(aiPointX, c.rear + 512.0f * c.s, 4);
        break;
    case 2:
        aiPointZ = L10(aiPointZ, 0.0f, 1);
        aiPointZ = L10(aiPointZ, fz, 2);
        aiPointX = L10(aiPointX, c.rear + 512.0f * c.s, 3);
        break;
    case 3:
        aiPointZ = L10(aiPointZ, 0.0f, 2);
        aiPointZ = L10(aiPointZ, fz, 2);
        aiPointX = L10(aiPointX, c.rear + (deepest ? 1024.0f : 512.0f) * c.s, 3);
        aiPointX = clampAbs(aiPointX, kWideLimit);
        break;
    case 4: case 5:
        aiPointZ = L10(aiPointZ, 0.0f, 4);
        aiPointX = L10(aiPointX, c.rear, 5);
        if (d == 5 && deepest) aiPointX += 1024.0f * c.s;
        break;
    default: break;
    }
    if (d != 4 && ShapeDeepFlag) aiPointZ = L10(aiPointZ, fz, 2);
    aiRoleDefLineLimits(person);
}
