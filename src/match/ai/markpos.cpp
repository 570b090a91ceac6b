// The mark point: a defender keeps goal-side of its target by its gap,
// leans toward the ball and, in open play, toward the side's defensive line.
#include "match/ai/markpos.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/ai/behaviour.h"
#include "match/ai/marking.h"
#include "match/ai/schedule.h"
#include "match/ai/teamtasks.h"
#include "match/actions/common/shared.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/kickflags.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/setpiece/refereetarget.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

// Works out the point where a defender stands to mark a target and, at restarts, deals out
// attackers to defenders. aiUpdateMarkPoint eases the marker's gap and passes it to
// aiMarkPosition, which leaves its answer in the two globals below. In open play aiLinePull shifts
// that x partway through the work, so both globals must be read before the next mark point is
// computed. aiRestartMarking is separate: it touches no mark point and settles who marks whom
// through markTarget. Throughout, x times aiSignOf grows away from the person's own goal, so one
// comparison serves both sides.
float MarkPointX, MarkPointZ;

namespace {

constexpr float kGoalLine = 13465.0f;
constexpr float kDeepest = 12057.0f;
// Reads the kick flag of the side opposite the marker's, hence the flipped team bit.
bool attackKick(int marker) { return mtTeamKickFlag[(mtPersonRef(marker).team & 1) ^ 1] != 0; }
float clampAbs(float v, float lim) { return std::clamp(v, -lim, lim); }
// Never deeper than lim toward the marker's goal.
float noDeeper(float x, float s, float lim) { return s * x < -lim ? -lim * s : x; }
bool isKeyAttacker(int i) { return KeyAttackers[0] == i || KeyAttackers[1] == i || KeyAttackers[2] == i; }

}  // namespace

uint16_t aiRestartMarkGap(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const float s = aiSignOf(person);
    const float bx = mtBall->pos[0];
    // Half the x distance by which the person stands upfield of the ball, or 0 when level or
    // goal-side. At a corner, 2000 upfield gives 896 + 1000 = 1896, and inside the defended area
    // (1896 + 128) / 2 = 1012.
    const float ahead = s * p.pos[0] > s * bx ? std::fabs(bx - p.pos[0]) / 2.0f : 0.0f;
    float gap = 768.0f;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit == SIT_4_CORNER) {
        gap = 896.0f + ahead;
    } else if (sit == SIT_2_FREE_KICK) {
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // A higher rescaled placement ability narrows the gap by 2 per point; with no squad record
        // the free-kick base is 896.
        const float st = sq ? float(plRescalePercent(mtAbilityBits(sq->ability, ABIL_PLACEMENT), 20)) : 0.0f;
        gap = (448.0f - st) * 2.0f + ahead;
    }
    if (plInDefendedPenaltyArea(person)) gap = (gap + 128.0f) / 2.0f;
    // Clamped before the cast, because converting a float outside the uint16_t range is undefined
    // behaviour.
    return uint16_t(std::clamp(gap, 0.0f, 65535.0f));
}

void aiUpdateMarkPoint(int marker, int target) {
    // With an inactive target the gap and the mark point keep their earlier values.
    if (!mtPersonIsActive(&mtPersonRef(target))) return;
    PersonRecord& d = mtPersonRef(marker);
    // The gap closes half the difference on each call instead of jumping: from 1536 with 768
    // wanted it goes to 1152, then 960.
    d.markGap = uint16_t((aiRestartMarkGap(marker) + d.markGap) / 2);
    aiMarkPosition(target, marker, d.markGap, d.fieldZone);
}

bool aiIsTargetOfKicker(int person) {
    const int first = mtSideAt(person) ? 1 : 12;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& k = mtPersonRef(i);
        // A target of 0 never matches, so two persons without a target do not count as sharing
        // one.
        if ((k.actionState == ACT_5_KICK || k.actionState == ACT_6_KICK_OTHER_KIND || k.actionState == ACT_8_PASS) &&
            k.aiTargetPerson == mtPersonRef(person).aiTargetPerson && k.aiTargetPerson)
            return true;
    }
    return false;
}

// Moves MarkPointX toward the defensive line by a percentage that builds up in the marker's
// linePull. The caller must store its x in MarkPointX first. With the point 1632 from the line and
// no reductions, w is 50 + 30 = 80; starting from 0, linePull becomes 8 and the point moves 8
// percent, about 131.
void aiLinePull(int target, int marker) {
    PersonRecord& d = mtPersonRef(marker);
    const PersonRecord& a = mtPersonRef(target);
    const int ds = mtSideAt(marker);
    const float s = aiSignOf(marker);
    const float line = noDeeper((float(SideHoldLineX[ds]) + TeamLines[ds].rearLine2) / 2.0f, s, kDeepest);
    int w = 0;
    // A marker with a formation code above 9 gets no pull unless the target is rated 3; w stays 0
    // and an earlier pull fades out.
    if (!(a.threatLevel != 3 && d.formationPos > 9)) {
        const float dist = std::fabs(MarkPointX - line);
        w = dist <= 3072.0f ? 50 + int((3072.0f - dist) / 48.0f) : 50;
    }
    if (d.fieldZone == 3) w = w * 4 / 5;
    else if (d.fieldZone == 4) w /= 2;
    else if (d.fieldZone == 5) w = 0;
    if ((attackKick(marker) || aiCaseCountdown) && s * MarkPointX >= s * line) w /= 4;
    // The cap comes after the zone cuts: a point on the line starts at 114, which zone 3 turns
    // into 91, while without a cut it becomes 100.
    w = std::min(w, 100);
    d.linePull += (w - d.linePull) / 10;
    MarkPointX += float(d.linePull) * (line - MarkPointX) / 100.0f;
}

void aiMarkPosition(int target, int marker, int gap, int zc) {
    const PersonRecord& a = mtPersonRef(target);
    const PersonRecord& d = mtPersonRef(marker);
    const int ds = mtSideAt(marker);
    const float s = aiSignOf(marker);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const bool open = mtInOpenPlay();
    const bool guarding = d.behaviour == BEH_39_MARK && d.behaviourSub == 6;
    // The depth limit lies halfway between the ball's distance from midfield and kDeepest. With
    // the ball at x 0 no mark point is deeper than 6028.5, however deep the target runs.
    const float lim = std::fabs(bx) >= kDeepest ? kDeepest : (std::fabs(bx) + kDeepest) / 2.0f;
    // The first man of the target side's active pair is met on the way to goal, a fifth of the
    // distance from him to the goal line; gap and line pull play no part. With sign 1 and him at x
    // -5000, the point is -4000 - 2693 = -6693.
    if (taiSideActivePair[mtSideAt(target)][0] == target) {
        MarkPointX = noDeeper(0.8f * a.pos[0] + 0.2f * (-kGoalLine * s), s, lim);
        MarkPointZ = a.pos[2];
        return;
    }
    const bool running = a.actionState == ACT_7_MOVE_TO_POSITION;
    const float base = open && running ? a.targetX : a.pos[0];
    const float tx = a.targetX - a.pos[0], tz = a.targetZ - a.pos[2];
    // A negative dot product means he is moving against the direction of his own destination; a
    // target standing still gives 0 and is not away.
    const bool away = tx * a.vel[0] + tz * a.vel[1] < 0.0f;
    const bool ballInItsBox = std::fabs(bx) >= 9241.0f && std::fabs(bz) < 5160.0f && (bx > 0) == (a.pos[0] > 0);
    // The destination counts for an eighth when the ball is in the box and he is not moving away
    // from it, otherwise for three quarters. At 8000 and heading for 9600, that gives 8200 or
    // 9200.
    float X = !away && ballInItsBox ? (7.0f * a.pos[0] + base) / 8.0f : (3.0f * base + a.pos[0]) / 4.0f;
    X -= float(gap) * s;
    // A target faster than his marker running at the goal is marked deeper by
    // the pace he has over him.
    if (s * a.vel[0] < 0.0f) X += float(std::max<int32_t>(0, (a.topSpeed - d.topSpeed) / 10)) * a.vel[0];
    // Guarding replaces the gap and pace terms with a point 256 on the upfield side.
    if (guarding) X = (7.0f * a.pos[0] + base) / 8.0f + 256.0f * s;
    X = clampAbs(X, kDeepest);
    float Z;
    if (taiSideActivePair[mtSideAt(target)][0] == target || a.threatLevel == 3) {
        const float destZ = open ? (a.targetZ + a.pos[2]) / 2.0f : a.targetZ;
        Z = mtLerp100(destZ, bz * 2.0f / 3.0f, std::fabs(a.pos[2] - bz) / 512.0f);
        // Never past the middle, however wide the target stands.
        Z -= Z * std::min(std::fabs(a.pos[2]) / 16.0f, 100.0f) / 100.0f;
        if (std::fabs(Z - bz) >= 4364.5f) Z -= Z / 8.0f;
        if (open && zc >= 4) Z = bz + (a.pos[2] >= bz ? 512.0f : -512.0f);
        const uint32_t toA = mtAngleTo(d.pos[0], d.pos[2], a.pos[0], a.pos[2]);
        // When the marker faces more than 20480 away from the target, he heads for the z midway
        // between them.
        if (mtAngleDiffAbs(d.facing, toA) > 20480) Z = (d.pos[2] + a.pos[2]) / 2.0f;
        Z = (Z + 32.0f * a.vel[1] + (running ? a.targetZ : a.pos[2])) / 2.0f;
        if (std::fabs(d.pos[2]) < 1576.0f) Z = mtLerp10(Z, 0.0f, 1);
        if (zc == 4 && guarding) Z += (-bz / 2.0f - Z) * 0.08f;
    } else {
        // From here X is set afresh, so gap, pace and guarding affect only targets rated 3.
        Z = a.pos[2] + 32.0f * a.vel[1];
        // The lean toward three quarters of the ball's z is 5 percent plus 1 per 1024 of z between
        // target and ball. A still target at 4096 with the ball at 0 gives 9 percent, so Z is
        // about 3727.
        Z += (0.75f * bz - Z) * (std::fabs(a.pos[2] - bz) / 1024.0f + 5.0f) / 100.0f;
        if (isKeyAttacker(target)) {
            X = float(SideHoldLineX[ds]);
        } else {
            X = (running ? std::clamp(a.targetX, a.pos[0] - 1024.0f, a.pos[0] + 1024.0f) : a.pos[0]) - 256.0f * s;
        }
        if (s * a.vel[0] < 0.0f) X += float(mtSteps(48)) * a.vel[0];
        // Not more than 256 behind the side's own offside line, so the mark
        // plays nobody onside, unless space opens behind or a kick is on.
        if (!aiOpenSpace && !attackKick(marker) && s * X < s * TeamLines[ds].rearLine2 - 256.0f)
            X = TeamLines[ds].rearLine2 - 256.0f * s;
    }
    if (!open) {
        X = noDeeper(X, s, kDeepest);
    } else {
        // aiLinePull works on the global, so X is stored before the call and read back after it.
        MarkPointX = X;
        aiLinePull(target, marker);
        X = MarkPointX;
        // With a kick on, the marker stays at least 768 goal-side of the target, even if the line
        // pull had drawn him further up.
        if ((attackKick(marker) || aiIsTargetOfKicker(target)) && s * X > s * a.pos[0] - 768.0f)
            X = a.pos[0] - 768.0f * s;
        const float line = float(SideHoldLineX[ds]);
        if (!attackKick(marker) && zc <= 3 && s * X > s * line) {
            // The hold margins of line mode 0: a loose mark is drawn back to the line.
            if (s * a.pos[0] - s * line <= 64.0f && std::fabs(d.pos[0] - bx) > 1024.0f) X = line;
        }
    }
    // Applied last, so neither the line pull nor the 768 rule can push the point past the
    // ball-dependent limit.
    MarkPointX = noDeeper(X, s, lim);
    MarkPointZ = Z;
}

namespace {

bool isTaker(int i) { return i == SetPieceKicker || i == SetPiecePartner; }

// What a defender's mark on the attacker costs at a restart; < 0 refuses it.
double restartMarkCost(int d, int a, uint8_t sit, float fz) {
    const PersonRecord& D = mtPersonRef(d);
    const PersonRecord& A = mtPersonRef(a);
    const float s = aiSignOf(d);
    // aiRestartMarking tags a kept mark by adding 128, so target 14 is stored as 142 while costs
    // are compared.
    const bool kept = D.markTarget == uint8_t(a + 128);
    const bool attackClear = !attackKick(d);
    double c = double(D.distTo[A.index]);
    const double dx = double(D.pos[0]) - A.pos[0];
    // Except at corners, a defender level with or upfield of the attacker pays the squared x
    // distance on top, which favours men already goal-side.
    if (sit != SIT_4_CORNER && s * D.pos[0] >= s * A.pos[0]) c += dx * dx;
    const int code = D.formationPos, roleB = actRoleClass(d, 1);
    const bool wideOpen = sit == SIT_2_FREE_KICK && UncoveredThreat;
    // Formation codes decide who may take the mark. These four are refused outside the centre,
    // save for low-rated corner attackers or a free kick with an uncovered threat. The empty
    // branch below lets its codes through at no extra cost, where the last branch would refuse
    // them.
    if (code == 8 || code == 9 || code == 15 || code == 16) {
        const bool central = std::fabs(fz) < 2344.0f && std::fabs(A.pos[2]) < 3368.0f;
        if (!central && !(sit == SIT_4_CORNER && A.threatLevel <= 1) && !wideOpen) return -1.0;
    } else if ((code >= 10 && code <= 14) || code == 18 || code == 20 || code == 22 || code == 23) {
    } else if (code == 17 || code == 19 || code == 21 ||
               (code >= 24 && code <= 28 && SideTacticLevel[D.team & 1] < 3 && actRoleClass(a, 1) < 2)) {
        // With roleB 1 a kept mark adds 4 * 0x240000 = 0x900000, and a new one twice that.
        c += kept ? double(roleB + 3) * 0x240000 : double(roleB + 1) * 0x900000;
    } else if (code < 8) {
        if (attackClear && !recHasClearRun(a)) c = c * 5.0 / 6.0;
        if ((A.fieldZone == 3 && std::fabs(mtBall->pos[2]) < 5160.0f) || (A.fieldZone == 4 && A.formationPos >= 29))
            c = c * 4.0 / 5.0;
    } else if (!wideOpen) {
        return -1.0;
    }
    if (sit != SIT_3_THROW_IN && s * (D.pos[0] - A.pos[0]) > 768.0f) c += 0x400000;
    // The discounts multiply: at a restart, a code below 8 with his man in zone 4 pays 1/128 of
    // the cost. Restoring the saved mark at level 3 costs nothing, so no rival can undercut it.
    if (kept) {
        if (sit != SIT_1_OPEN_PLAY) c /= 16.0;
        if (code < 8 && (A.fieldZone != 5 || attackClear)) c /= 4.0;
        if (plInDefendedPenaltyArea(d) || A.fieldZone >= 4) c /= 2.0;
        if (D.markLevel == 3 && D.savedMarkTarget == a) c = 0.0;
    } else if (D.markTarget) {
        // He already holds another mark, so taking this attacker is made expensive: with the
        // attacker in zone 1 or lower, 0x590000 is added in all.
        if (D.markTarget > 128) c += 0x100000;
        c += A.fieldZone <= 1 ? 0x90000 : A.fieldZone <= 3 ? 1638400 : 0x400000;
        c += 0x400000;
    }
    return c;
}

}  // namespace

// Collects the dangerous attackers, sorts them by urgency, tags the marks worth keeping, then
// gives each remaining attacker his cheapest defender. Does nothing when enable is 0.
void aiRestartMarking(int enable) {
    if (!enable) return;
    // Must be set before the dealing, since restartMarkCost reads it at free kicks.
    UncoveredThreat = aiAnyUnmarkedThreat() ? 1 : 0;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    float fx = mtBall->pos[0], fz = mtBall->pos[2];
    if (sit == SIT_4_CORNER || sit == SIT_3_THROW_IN || sit == SIT_9_GOAL_KICK) taiGetRestartSpot(&fx, &fz, SetPieceKicker);
    const int a0 = aiSideFirst(0), d0 = aiSideFirst(1);
    const float line = TeamLines[mtSideAt(d0)].rearLine2;
    uint8_t list[10];
    double key[10];
    int n = 0;
    bool unmarked = false;
    for (int a = a0; a < a0 + 10; a++) {
        const PersonRecord& A = mtPersonRef(a);
        if (!mtPersonIsActive(&A) || a == BallHolder) continue;
        const float sa = aiSignOf(a);
        bool ok;
        if (sit == SIT_2_FREE_KICK) {
            // With the free-kick spot short of 9241 from midfield, attackers upfield of it
            // qualify; from deeper spots the threshold stays at 9241.
            ok = a != SetPieceKicker && A.threatLevel == 3 &&
                 (std::fabs(fx) < 9241.0f ? sa * A.pos[0] > sa * fx : sa * A.pos[0] > 9241.0f);
        } else if (sit == SIT_4_CORNER) {
            ok = a != SetPieceKicker && A.threatLevel > 0;
        } else {
            ok = !isTaker(a) && A.threatLevel == 3 && sa * A.pos[0] > 0.0f;
        }
        if (!ok) continue;
        if (!A.markedBy) unmarked = true;
        const double dx = double(A.pos[0]) - fx, dz = double(A.pos[2]) - fz;
        // The smallest key is served first. At a corner it is the squared distance to the spot;
        // otherwise an attacker 1000 across from the spot and 300 off the rear line scores 1600.
        key[n] = sit == SIT_4_CORNER ? dx * dx + dz * dz
                                   : std::fabs(fz - A.pos[2]) + 2.0 * std::fabs(A.pos[0] - line);
        list[n++] = uint8_t(a);
    }
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (key[j] < key[i]) {
                std::swap(key[i], key[j]);
                std::swap(list[i], list[j]);
            }
    // Marks kept from the last restart: 128 added until the run ends.
    for (int d = d0; d < d0 + 10; d++) {
        PersonRecord& D = mtPersonRef(d);
        D.aiPauseTimer = 0;
        const int t = D.markTarget;
        if (!t) continue;
        const int code = D.formationPos;
        // At a free kick one listed attacker without a marker releases all the old marks, so
        // everyone is dealt again.
        const bool keep = mtPersonRef(t).threatLevel == 3 && !(sit == SIT_2_FREE_KICK && unmarked) &&
                          !(sit == SIT_4_CORNER && (code == 1 || code == 3 || code == 4 || code == 5 || code == 7));
        if (!keep) {
            D.markTarget = 0;
            continue;
        }
        D.markTarget = uint8_t(t + 128);
        // A kept target leaves the list, so he is not given a second marker.
        for (int k = 0; k < n; k++)
            if (list[k] == t) {
                for (int m = k; m + 1 < n; m++) list[m] = list[m + 1];
                n--;
                break;
            }
    }
    // The cap comes after kept targets are removed: of 8 attackers with 2 kept, 6 remain and 5 are
    // dealt.
    if (n > 5) n = 5;
    for (int k = 0; k < n; k++) {
        const int a = list[k];
        int best = 0;
        double bestCost = 0.0;
        for (int d = d0; d < d0 + 10; d++) {
            const PersonRecord& D = mtPersonRef(d);
            // Values 1 to 127 are marks dealt in this run, so nobody is used twice; tagged ones
            // above 128 may still be reassigned at a price.
            if ((D.markTarget >= 1 && D.markTarget <= 127) || D.behaviour == BEH_41_SECOND_CHASER || D.actionState == ACT_22_CLOSE_DOWN) continue;
            if (aiMarkerUnavailable(d) || recPadControlOf(d)) continue;
            if (sit == SIT_2_FREE_KICK && spIsWallMember(d)) continue;
            if (sit == SIT_3_THROW_IN && isTaker(d)) continue;
            const double c = restartMarkCost(d, a, sit, fz);
            if (c < 0.0) continue;
            // On equal cost the lower index stays, as only a strictly smaller cost replaces it.
            if (!best || c < bestCost) {
                best = d;
                bestCost = c;
            }
        }
        if (!best) continue;
        mtPersonRef(best).markTarget = uint8_t(a);
        mtPersonRef(best).markMode = 0;
    }
    for (int d = d0; d < d0 + 10; d++)
        if (mtPersonRef(d).markTarget > 127) mtPersonRef(d).markTarget = uint8_t(mtPersonRef(d).markTarget + 128);
}
