// The mark point: a defender keeps goal-side of its target by its gap,
// leans toward the ball and, in open play, toward the side's defensive line.
#include "match/ai/markpos.h"

#include <algorithm>
#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"
#include "match/camera/pending_pace.h"
#include "match/camera/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/casecalls.h"
#include "match/setpiece/refereetarget.h"
#include "match/teamai/teamai.h"

float MarkPointX, MarkPointZ;

namespace {

constexpr float kGoalLine = 13465.0f;
constexpr float kDeepest = 12057.0f;

PersonRecord& P(int i) { return *mtPerson(uint32_t(i)); }
bool openPlay() { return mtGetSeqState(1) == SIT_OPEN_PLAY; }
int sideOf(int i) { return P(i).side & 1; }
bool attackKick(int marker) { return mtTeamKickFlag[(P(marker).team & 1) ^ 1] != 0; }
float clampAbs(float v, float lim) { return std::clamp(v, -lim, lim); }
// Never deeper than lim toward the marker's goal.
float noDeeper(float x, float s, float lim) { return s * x < -lim ? -lim * s : x; }
bool isKeyAttacker(int i) { return KeyAttackers[0] == i || KeyAttackers[1] == i || KeyAttackers[2] == i; }

}  // namespace

uint16_t aiRestartMarkGap(int person) {
    const PersonRecord& p = P(person);
    const float s = aiSignOf(person);
    const float bx = mtBall->pos[0];
    const float ahead = s * p.pos[0] > s * bx ? std::fabs(bx - p.pos[0]) / 2.0f : 0.0f;
    float gap = 768.0f;
    const uint8_t sit = mtGetSeqState(1);
    if (sit == SIT_CORNER) {
        gap = 896.0f + ahead;
    } else if (sit == SIT_FREE_KICK) {
        const SquadParamRecord* sq = mtPersonSquad(&p);
        const float st = sq ? float(plRescalePercent(sq->ability[0] >> 23 & 127u, 20)) : 0.0f;
        gap = (448.0f - st) * 2.0f + ahead;
    }
    if (plInDefendedPenaltyArea(person)) gap = (gap + 128.0f) / 2.0f;
    return uint16_t(std::clamp(gap, 0.0f, 65535.0f));
}

void aiUpdateMarkPoint(int marker, int target) {
    if (!mtPersonIsActive(&P(target))) return;
    PersonRecord& d = P(marker);
    d.markGap = uint16_t((aiRestartMarkGap(marker) + d.markGap) / 2);
    aiMarkPosition(target, marker, d.markGap, d.fieldZone);
}

bool aiIsTargetOfKicker(int person) {
    const int first = sideOf(person) ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& k = P(i);
        if ((k.actionState == 5 || k.actionState == 6 || k.actionState == 8) &&
            k.aiTargetPerson == P(person).aiTargetPerson && k.aiTargetPerson)
            return true;
    }
    return false;
}

void aiLinePull(int target, int marker) {
    PersonRecord& d = P(marker);
    const PersonRecord& a = P(target);
    const int ds = sideOf(marker);
    const float s = aiSignOf(marker);
    const float line = noDeeper((float(SideHoldLineX[ds]) + taiOffsideX[ds]) / 2.0f, s, kDeepest);
    int w = 0;
    if (!(a.threatLevel != 3 && d.formationPos > 9)) {
        const float dist = std::fabs(MarkPointX - line);
        w = dist <= 3072.0f ? 50 + int((3072.0f - dist) / 48.0f) : 50;
    }
    if (d.fieldZone == 3) w = w * 4 / 5;
    else if (d.fieldZone == 4) w /= 2;
    else if (d.fieldZone == 5) w = 0;
    if ((attackKick(marker) || aiCaseCountdown) && s * MarkPointX >= s * line) w /= 4;
    w = std::min(w, 100);
    d.linePull += (w - d.linePull) / 10;
    MarkPointX += float(d.linePull) * (line - MarkPointX) / 100.0f;
}

void aiMarkPosition(int target, int marker, int gap, int zc) {
    const PersonRecord& a = P(target);
    const PersonRecord& d = P(marker);
    const int ds = sideOf(marker);
    const float s = aiSignOf(marker);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const bool open = openPlay();
    const bool guarding = d.behaviour == 39 && d.behaviourSub == 6;
    const float lim = std::fabs(bx) >= kDeepest ? kDeepest : (std::fabs(bx) + kDeepest) / 2.0f;
    if (taiSideActivePair[sideOf(target)][0] == target) {
        MarkPointX = noDeeper(0.8f * a.pos[0] + 0.2f * (-kGoalLine * s), s, lim);
        MarkPointZ = a.pos[2];
        return;
    }
    const bool running = a.actionState == 7;
    const float base = open && running ? a.aiDestX : a.pos[0];
    const float tx = a.aiDestX - a.pos[0], tz = a.aiDestZ - a.pos[2];
    const bool away = tx * a.vel[0] + tz * a.vel[1] < 0.0f;
    const bool ballInItsBox = std::fabs(bx) >= 9241.0f && std::fabs(bz) < 5160.0f && (bx > 0) == (a.pos[0] > 0);
    float X = !away && ballInItsBox ? (7.0f * a.pos[0] + base) / 8.0f : (3.0f * base + a.pos[0]) / 4.0f;
    X -= float(gap) * s;
    if (guarding) X = (7.0f * a.pos[0] + base) / 8.0f + 256.0f * s;
    X = clampAbs(X, kDeepest);
    float Z;
    if (taiSideActivePair[sideOf(target)][0] == target || a.threatLevel == 3) {
        const float destZ = open ? (a.aiDestZ + a.pos[2]) / 2.0f : a.aiDestZ;
        Z = float(mtLerp100(int32_t(destZ), int32_t(bz * 2.0f / 3.0f),
                            std::min<int32_t>(100, int32_t(std::fabs(a.pos[2] - bz) / 512.0f))));
        // Never past the middle, however wide the target stands.
        Z -= Z * std::min(std::fabs(a.pos[2]) / 16.0f, 100.0f) / 100.0f;
        if (std::fabs(Z - bz) >= 4364.5f) Z -= Z / 8.0f;
        if (open && zc >= 4) Z = bz + (a.pos[2] >= bz ? 512.0f : -512.0f);
        const uint32_t toA = mtAngleTo(d.pos[0], d.pos[2], a.pos[0], a.pos[2]);
        if (mtAngleDiffAbs(d.facing, toA) > 20480) Z = (d.pos[2] + a.pos[2]) / 2.0f;
        Z = (Z + 32.0f * a.vel[1] + (running ? a.aiDestZ : a.pos[2])) / 2.0f;
        if (std::fabs(d.pos[2]) < 1576.0f) Z = mtLerp10(Z, 0.0f, 1);
        if (zc == 4 && guarding) Z += (-bz / 2.0f - Z) * 0.08f;
    } else {
        Z = a.pos[2] + 32.0f * a.vel[1];
        Z += (0.75f * bz - Z) * (std::fabs(a.pos[2] - bz) / 1024.0f + 5.0f) / 100.0f;
        if (isKeyAttacker(target)) {
            X = float(SideHoldLineX[ds]);
        } else {
            X = (running ? std::clamp(a.aiDestX, a.pos[0] - 1024.0f, a.pos[0] + 1024.0f) : a.pos[0]) - 256.0f * s;
        }
        if (s * a.vel[0] < 0.0f) X += float(mtSteps(48)) * a.vel[0];
        if (!aiOpenSpace && !attackKick(marker) && s * X > s * taiOffsideX[ds] + 256.0f)
            X = taiOffsideX[ds] + 256.0f * s;
    }
    if (!open) {
        X = noDeeper(X, s, kDeepest);
    } else {
        MarkPointX = X;
        aiLinePull(target, marker);
        X = MarkPointX;
        if ((attackKick(marker) || aiIsTargetOfKicker(target)) && s * X > s * a.pos[0] - 768.0f)
            X = a.pos[0] - 768.0f * s;
        const float line = float(SideHoldLineX[ds]);
        if (!attackKick(marker) && zc <= 3 && s * X > s * line) {
            // The hold margins of line mode 0: a loose mark is drawn back to the line.
            if (s * a.pos[0] - s * line <= 64.0f && std::fabs(d.pos[0] - bx) > 1024.0f) X = line;
        }
    }
    MarkPointX = noDeeper(X, s, lim);
    MarkPointZ = Z;
}
