// The support runs along the opponents' line and on the wings: the line
// probe (21), the bending run (22), the partner run (28) and the wide run (34).
#include "match/ai/support.h"

#include "match/actions/common/shared.h"
#include "match/ai/ballbehkit.h"
#include "match/ai/choosers.h"
#include "match/ai/shape.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/queries/sector.h"
#include "match/core/behaviours.h"
#include "match/core/proximity.h"
#include "match/core/reads.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot

using namespace aibeh;

namespace {

// Drives runs against the opponents' rear line and out to the wings, one step of a small state
// machine per call. Each behaviour first places a rough target in the shared aiPointX and
// aiPointZ, lets its current behaviourSub step refine it, then checks for the end of the run and
// hands over to moveOpen. The tests compare their mode with behaviourSub and loosen limits for the
// current one, so changing that field before a test changes the answer. The fields plan,
// aiTargetPerson and aiPlanStep are reused with a different meaning in each behaviour.
int ownNear(const PersonRecord& p, float x, float z, int32_t r) { return mtCountOutfieldNear(mtSideOf(p), x, z, r); }
int oppNear(const PersonRecord& p, float x, float z, int32_t r) { return mtCountOutfieldNear(mtSideOf(p) ^ 1, x, z, r); }
// A tie counts as +1, so pushing away from the ball never multiplies by zero.
float sideOfBall(float z, float bz) { return z >= bz ? 1.0f : -1.0f; }

// Side choice for a crowded point A: 1 when -z is free, else 2 when +z is.
uint32_t freerSide(const PersonRecord& p, int (*near)(const PersonRecord&, float, float, int32_t), uint32_t keep) {
    // Looks 512 ahead of the runner. The caller's near function decides whether team-mates or
    // opponents count as the crowd. keep comes back both when nobody is there and when both sides
    // are taken; -z is tried first and wins if both are free.
    const float ax = p.pos[0] + 512.0f * mtSideBitSign(p), az = p.pos[2];
    if (!near(p, ax, az, 1536)) return keep;
    if (!near(p, ax, az - 1536.0f, 1280)) return 1;
    if (!near(p, ax, az + 1536.0f, 1280)) return 2;
    return keep;
}

}  // namespace

int aiLineProbeTest(int person, int k) {
    PersonRecord& p = mtPersonRef(person);
    const int same = p.behaviourSub == k ? 1 : 0;
    switch (k) {
    case 2:
        // The answer is more than yes or no: 1 means crowded by team-mates, 2 by an opponent, and
        // the caller uses it to pick which side freerSide counts.
        if (ownNear(p, p.pos[0], p.pos[2], 1536) >= 2) return 1;
        return oppNear(p, p.pos[0], p.pos[2], 1536) ? 2 : 0;
    case 3: {
        const float line = std::max(adv(p, otherOffside(p)), adv(p, ballX()));
        // Step 3 begins 128 beyond the further of the offside line and the ball, and ends once the
        // runner is back to 384 short of it.
        return adv(p, p.pos[0]) > line + 128.0f - 512.0f * float(same) ? 1 : 0;
    }
    case 4: {
        const uint32_t toMe = angleTo(ballX(), ballZ(), p.pos[0], p.pos[2]);
        // The ball is moving toward the runner, within 45 degrees, or 67.5 when already in step 4,
        // and he has no clear run.
        return mtAngleDiff(mtBall->dir, toMe) < uint32_t((2 + same) * 4096) &&
                       std::fabs(p.pos[2] - ballZ()) < float((4 + same) * 1024) && !recHasClearRun(person)
                   ? 1
                   : 0;
    }
    default: return 0;
    }
}

// Step 1 follows the line, 2 slides sideways out of a crowd, 3 turns back from beyond the line, 4
// moves away from a ball coming his way, and 5 resets through the default case on the next call.
void aiBehLineProbe(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    aiAttackPoint(person, 0);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiHeldCmd = p.plan = 0;
    }
    const float lineX = otherOffside(p) + 1024.0f * s;
    switch (p.behaviourSub) {
    case 1: {
        aiPointX = lineX;
        aiPointZ = mtLerp10(aiPointZ, p.pos[2], 5);
        // A side code rather than a person: 1 moves toward -z and 2 toward +z, so the starting
        // value leads to the middle. freerSide replaces it when there is a crowd.
        p.aiTargetPerson = p.pos[2] > 0.0f ? 1 : 2;
        const int crowd = aiLineProbeTest(person, 2);
        if (crowd) {
            p.plan++;
            p.behaviourSub = 2;
            p.aiTargetPerson = freerSide(p, crowd == 1 ? ownNear : oppNear, 0);
        }
        // Tested after the crowd, so being beyond the line takes over from step 2.
        if (aiLineProbeTest(person, 3)) p.behaviourSub = 3;
        break;
    }
    case 2: {
        aiPointX = lineX;
        const bool open = recHasClearRun(person);
        float z = p.pos[2];
        // A clear run ahead cancels the slide, and the runner keeps his z.
        if (p.aiTargetPerson == 1 && !open) z -= 1024.0f;
        if (p.aiTargetPerson == 2 && !open) z += 1024.0f;
        if (std::fabs(z - ballZ()) < 1536.0f) z = ballZ() + 1280.0f * sideOfBall(z, ballZ());
        aiPointZ = z;
        // Stop sliding once he is well across from the ball or within 2048 of it in depth; code 0
        // then holds his lane.
        if ((p.aiTargetPerson == 1 || p.aiTargetPerson == 2) &&
            (std::fabs(p.pos[2] - ballZ()) > 2909.6667f || std::fabs(p.pos[0] - ballX()) < 2048.0f))
            p.aiTargetPerson = 0;
        if (aiLineProbeTest(person, 4)) {
            p.behaviourSub = 4;
        } else if (aiLineProbeTest(person, 3)) {
            // Partner in nearly the same lane, under 256 apart: reverse the slide, or start one
            // toward the middle if there was none.
            p.behaviourSub = 3;
        } else if (p.fieldZone == 4 && personOf(p.partnerPerson) &&
                   std::fabs(mtPersonRef(personOf(p.partnerPerson)).pos[2] - p.pos[2]) < 256.0f) {
            p.aiTargetPerson = p.aiTargetPerson == 1 ? 2 : p.aiTargetPerson == 2 ? 1 : (p.pos[2] > 0.0f ? 1 : 2);
        }
        break;
    }
    case 3:
        aiTurnBackStep(person, 0);
        if (!aiLineProbeTest(person, 3)) p.behaviourSub = 1;
        break;
    case 4:
        aiPointX = lineX;
        aiPointZ = std::fabs(p.pos[2] - ballZ()) < 3584.0f ? p.pos[2] + 1024.0f * sideOfBall(p.pos[2], ballZ()) : p.pos[2];
        if (!aiLineProbeTest(person, 4)) p.behaviourSub = 1;
        break;
    default: aiResetBehaviour(person); return;
    }
    mtPersonTrackMark(person, 1536, int(p.aiHeldCmd));
    aiPointX = clampAbs(aiPointX, 12057.0f);
    if (aiBehaviourShouldEnd(person, BEH_21_LINE_PROBE)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
    // plan counts the crowds met in step 1. abilityG 50 allows 6, so the seventh makes the next
    // call reset.
    if (p.plan > uint32_t(abilityG(p) / 10 + 1)) p.behaviourSub = 5;
}

// Step 1 waits for a gap, 2 and 3 drift to opposite sides, and 4 and 5 bend the run past a crowd.
// plan is 1 while he is still short of the line and 0 once he is through.
void aiBehDiagonalRun(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiPlanStep = 0;
        p.plan = 1;
    }
    const int role = actGetRole(person);
    int32_t bend = (role >= 2 && role <= 4) ? 8192 : (role >= 6 && role <= 8) ? -8192 : int32_t(-8192 * s);
    // Roles outside the two flank groups take their bend from the half of the pitch they stand in.
    if (role < 2 || role > 8 || role == 5) bend = p.pos[2] < 0.0f ? -bend : bend;
    // Step 1 writes no z of its own, so it moves to whatever aiPointZ holds after this call.
    taiPlacePerson(person);
    const float l = recPredictRearLine(mtSideOf(p) ^ 1, 44);
    aiPointX = l - 128.0f * s;
    if (p.plan == 1) {
        // The two switches lie 256 either side of the line, so a runner on it does not change plan
        // at every call.
        if (adv(p, p.pos[0]) > adv(p, l) + 256.0f) p.plan = 0;
        // Keeps the target at least 1536 ahead as he nears the line, so that he does not slow down
        // before crossing it.
        if (std::fabs(p.pos[0] - aiPointX) < 1536.0f) aiPointX = p.pos[0] + 1536.0f * s;
    } else {
        if (adv(p, p.pos[0]) < adv(p, l) - 256.0f) p.plan = 1;
        // Ball near an end line and travelling back: drop to 512 short of the line.
        if (std::fabs(p.pos[0]) > 9241.0f && mtAngleDiff(mtBall->dir, p.refDir) > 20480) aiPointX = l - 512.0f * s;
    }
    const uint32_t r2 = 2048u * 2048u;
    switch (p.behaviourSub) {
    case 1:
        if (plSectorClear(person, uint16_t(p.refDir + uint32_t(bend)), 24, r2) ||
            plSectorClear(person, uint16_t(p.refDir - uint32_t(bend)), 24, r2))
            p.behaviourSub = bend == 8192 ? 3 : 2;
        break;
    case 2: case 3: {
        const bool step2 = p.behaviourSub == 2;
        aiPointZ = plSectorClear(person, p.refDir, 24, r2) ? p.pos[2] : p.pos[2] + (step2 ? 1024.0f : -1024.0f) * s;
        if (mtCountOutfieldNear(mtSideOf(p), p.pos[0], p.pos[2], 1536) >= 2) {
            // Counted from 512 behind the runner.
            const float keepX = p.pos[0];
            // The cone count takes the person's number and reads the record, so the position
            // itself is moved for the two counts. It has to be restored before anything else uses
            // it.
            p.pos[0] -= 512.0f * s;
            const int minus = mtCountPlayersInCone(person, (p.refDir - 8192u) & 0xffffu, 32, r2, 2);
            const int plus = mtCountPlayersInCone(person, (p.refDir + 8192u) & 0xffffu, 32, r2, 2);
            p.pos[0] = keepX;
            // Each step looks first at its own side; with nobody in either cone it stays as it is.
            if (step2) p.behaviourSub = minus ? 4 : plus ? 5 : 2;
            else p.behaviourSub = plus ? 5 : minus ? 4 : 3;
        }
        break;
    }
    default: {
        aiPointX = recPredictRearLine(mtSideOf(p) ^ 1, 22) - 128.0f * s;
        if (p.fieldZone == 5 && p.aiNoMove) {
            // A runner held still in zone 5 switches to the step that leads away from the ball
            // across the pitch.
            if (p.behaviourSub == 4 && p.pos[2] * s < ballZ() * s) p.behaviourSub = 5;
            else if (p.behaviourSub == 5 && p.pos[2] * s > ballZ() * s) p.behaviourSub = 4;
        }
        aiPointZ = p.pos[2] + (p.behaviourSub == 4 ? 1024.0f : -1024.0f) * s;
        // With at most one team-mate around the next stretch of the way, he runs straight instead
        // of bending.
        const float x = stepToward(p.pos[0], aiPointX, 1535.0f);
        if (mtCountOutfieldNear(mtSideOf(p), x, p.pos[2], 1536) <= 1) aiPointZ = p.pos[2];
        break;
    }
    }
    mtPersonTrackMark(person, 1280, int(p.aiPlanStep));
    if (aiBehaviourShouldEnd(person, BEH_22_DIAGONAL_RUN)) {
        aiResetBehaviour(person);
        return;
    }
    // Comes after the steps because it replaces the whole target when the runner is past the
    // offside line.
    aiTurnBackStep(person, 1);
    moveOpen(person);
}

bool aiPartnerRunTest(int person, int k) {
    PersonRecord& p = mtPersonRef(person);
    const int same = p.behaviourSub == k ? 1 : 0;
    switch (k) {
    case 2: {
        const int m = personOf(p.partnerPerson);
        // Partner within 1536, or 2048 once in the step.
        return m && dist2(mtPersonRef(m), p) < sq((3 + same) * 512) && p.passRating <= 1;
    }
    case 3:
        if (p.fieldZone == 5) return true;
        // Ahead of the ball the run is allowed only while he stays level with it, within 1024 in
        // depth, or 1536 when already running.
        if (adv(p, p.pos[0]) > adv(p, ballX()) + float(512 * same) &&
            std::fabs(p.pos[0] - ballX()) >= float((2 + same) * 512))
            return false;
        // Three sectors, long and narrow to short and wide: 4 at 4096, 8 at 3072 and 16 at 2048.
        // The current step needs 4 at 3584, 4 at 2560 and 12 at 1536.
        return plSectorClear(person, p.refDir, 4, uint32_t(sq(4096 - 512 * same))) &&
               plSectorClear(person, p.refDir, uint16_t(8 - 4 * same), uint32_t(sq(3072 - 512 * same))) &&
               plSectorClear(person, p.refDir, uint16_t(16 - 4 * same), uint32_t(sq(2048 - 512 * same)));
    case 4: case 5: {
        // Needs three team-mates within 2048 to start but two to go on, and an empty cone a
        // quarter turn to one side.
        if (mtCountOutfieldNear(mtSideOf(p), p.pos[0], p.pos[2], 2048) < 3 - same) return false;
        const uint32_t d = (k == 4 ? p.refDir + 16384u : p.refDir - 16384u) & 0xffffu;
        return mtCountPlayersInCone(person, d, uint32_t(32 - 4 * same), uint32_t(sq((4 - same) * 512)), 2) == 0;
    }
    default: return false;
    }
}

// The general target is worked out before the steps, which replace parts of it; the offside
// correction comes last and overrides them all.
void aiBehPartnerRun(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    const float front = ownFront(p);
    // A weight out of 100 for the pull to the line: abilityG 60 gives 80.
    const int32_t pull = 50 + abilityG(p) / 2;
    aiAttackPoint(person, 0);
    if (adv(p, p.pos[0]) > adv(p, ballX())) aiPointX = mtLerp10(aiPointX, (front + ballX()) / 2.0f, 5);
    // Never drops more than 2048 behind the side's own front.
    if (adv(p, aiPointX) < adv(p, front) - 2048.0f) aiPointX = front - 2048.0f * s;
    const bool open = recHasClearRun(person);
    const auto toLine = [&] {
        aiPointX = mtLerp100(aiPointX, otherOffside(p) - 256.0f * s, float(pull));
    };
    if (open || caseFlag(mtSideOf(p))) toLine();
    if (std::fabs(aiPointZ - ballZ()) < 1024.0f) aiPointZ = ballZ() + 1024.0f * sideOfBall(aiPointZ, ballZ());
    if (p.behaviourSub == 0) p.behaviourSub = 1;
    // A step chosen here is carried out by the switch in the same call.
    if (p.behaviourSub == 1) {
        if (aiPartnerRunTest(person, 2)) p.behaviourSub = 2;
        else if (aiPartnerRunTest(person, 3)) p.behaviourSub = 3;
    }
    switch (p.behaviourSub) {
    case 2: {
        if (!aiPartnerRunTest(person, 2)) {
            p.behaviourSub = 1;
            break;
        }
        const int m = personOf(p.partnerPerson);
        if (!m) break;
        const PersonRecord& M = mtPersonRef(m);
        // A spot 768 from the partner, on the runner's side of him but turned by up to 90 degrees
        // toward refDir.
        pointAlong(M.pos[0], M.pos[2], turnToward(M.angleTo[p.index % MT_PERSONS], p.refDir, 16384), 768);
        if (aiPartnerRunTest(person, 3)) {
            p.behaviourSub = 3;
        } else {
            if (std::fabs(p.pos[0] - front) < 512.0f) aiPointX = front - 512.0f * s;
            if (aiPartnerRunTest(person, 4)) p.behaviourSub = 4;
            else if (aiPartnerRunTest(person, 5)) p.behaviourSub = 5;
        }
        break;
    }
    case 3:
        toLine();
        aiPointZ = p.pos[2];
        if (!aiPartnerRunTest(person, 3)) p.behaviourSub = 1;
        break;
    case 4:
        aiPointZ = p.pos[2] - (open ? 256.0f : 1024.0f) * s;
        if (!aiPartnerRunTest(person, 4)) p.behaviourSub = 1;
        break;
    case 5:
        aiPointZ = p.pos[2] + (open ? 256.0f : 1024.0f) * s;
        if (!aiPartnerRunTest(person, 5)) p.behaviourSub = 1;
        break;
    default: break;
    }
    if (p.fieldZone >= 4) aiPointZ /= 2.0f;
    // Beyond the offside line, no matter which step is active, go back to 256 short of it and stay
    // nearer his present lane.
    if (adv(p, p.pos[0]) > adv(p, otherOffside(p))) {
        aiPointX = otherOffside(p) - 256.0f * s;
        aiPointZ = mtLerp10(aiPointZ, p.pos[2], 7);
    }
    if (aiBehaviourShouldEnd(person, BEH_28_PARTNER_RUN) || !hasBall(p)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

bool aiWideRunTest(int person, int k) {
    PersonRecord& p = mtPersonRef(person);
    if (k != 2 && k != 3) return false;
    const int same = p.behaviourSub == k ? 1 : 0;
    const float zs = p.pos[2] * mtSideBitSign(p);
    // A mode that is not the current one passes this gate on a random draw, so a refused start may
    // succeed on a later call.
    if (!same && mtRandom(2) == 0) return false;
    const int role = actGetRole(person);
    int pref;
    if (role >= 2 && role <= 4) pref = zs < 0.0f ? 1 : 0;
    else if (role >= 6 && role <= 8) pref = zs >= 0.0f ? 1 : 0;
    else return false;
    if (pref) {
        const uint32_t toLine = p.pos[2] >= 0.0f ? 49152u : 16384u;
        // The reach is just under 8729 squared. This check and the width limit below apply when
        // pref is set; otherwise the sign of zs alone decides.
        if (mtCountPlayersInCone(person, toLine, uint32_t(32 - 4 * same), 76195440u, 2) > 0) return false;
        if (std::fabs(p.pos[2]) > float(5160 + 512 * same)) return false;
    }
    return k == 2 ? zs >= 0.0f : zs < 0.0f;
}

void aiBehWideRun(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) {
        // The two tests need opposite signs of zs, so at most one passes. If neither does, the
        // step stays 0, the runner goes to his attack point and tries again on the next call.
        if (aiWideRunTest(person, 2)) p.behaviourSub = 2;
        if (aiWideRunTest(person, 3)) p.behaviourSub = 3;
        p.aiTargetPerson = 0;
    } else if (p.behaviourSub == 1) {
        p.behaviourSub = p.pos[2] * s >= 0.0f ? 3 : 2;
    }
    const float bz = ballZ();
    // Taken after the start is settled; changes made further down are carried out on the next
    // call.
    const int step = p.behaviourSub;
    bool reset = false;
    if (step == 0) aiAttackPoint(person, 0);
    if (step == 2 || step == 3) {
        const float l = recPredictRearLine(mtSideOf(p) ^ 1, 22);
        const float e = std::fabs(std::trunc(p.pos[0] - l));
        const bool oppClose = mtPersonOpponentWithin(person, 1024) != 0;
        // The stride grows when he is far from the line: e = 3000 gives 1536 + 952 = 2488. With an
        // opponent within 1024 he aims at the line itself, otherwise 384 short of it.
        aiPointX = stepToward(p.pos[0], oppClose ? l : l - 384.0f * s, 1536.0f + (e > 2048.0f ? e - 2048.0f : 0.0f));
        float z = stepToward(p.pos[2], (step == 2 ? -6681.0f : 6681.0f) * s, 1024.0f);
        // With a clear run and nobody close, the sideways part shrinks to 256 so that he goes
        // mainly forward.
        if (recHasClearRun(person) && !oppClose) z = stepToward(p.pos[2], z, 256.0f);
        if (std::fabs(z - bz) > 5819.3335f) z = bz + 5819.3335f * sideOfBall(z, bz);
        const int f = firstActive(mtSideOf(p));
        // When his path would point within 45 degrees of the first active person and is close to
        // the ball across, he is moved out to 2909.6667 from it.
        if (std::fabs(z - bz) < 2909.6667f && f &&
            mtAngleDiff(angleTo(p.pos[0], p.pos[2], aiPointX, z), p.angleTo[f % MT_PERSONS]) < 8192)
            z = bz + 2909.6667f * sideOfBall(z, bz);
        aiPointZ = z;
    } else if (step == 6) {
        const bool oppClose = mtPersonOpponentWithin(person, 1024) != 0;
        const float l = otherOffside(p);
        aiPointX = stepToward(p.pos[0], oppClose ? l : l - 384.0f * s, 1536.0f);
        aiPointZ = recHasClearRun(person) ? p.pos[2] : stepToward(p.pos[2], 0.0f, 1024.0f);
    }
    if (step == 2 || step == 3 || step == 6) {
        if (!hasBall(p)) {
            aiResetBehaviour(person);
            return;
        }
        // Measures to the new target, so near means that little way is left to go.
        const bool near = mtDistSqInt(aiPointX, aiPointZ, p.pos[0], p.pos[2]) < sq(1024);
        if (p.fieldZone == 4 || p.fieldZone == 5) {
            p.behaviourSub = 5;
        } else if (step != 6) {
            // Far out on the wing: into the channel when it or the inside is free.
            bool inside = false;
            if (std::fabs(p.pos[2] - bz) > 4364.5f) {
                const float l = otherOffside(p);
                const float in = stepToward(p.pos[2], 0.0f, 4096.0f);
                // One empty spot of the three is enough: two along the opponents' line and one
                // level with the runner.
                inside = !mtCountOutfieldNear(mtSideOf(p) ^ 1, l, stepToward(p.pos[2], 0.0f, 2048.0f), 2048) ||
                         !mtCountOutfieldNear(mtSideOf(p) ^ 1, l, in, 2048) ||
                         !mtCountOutfieldNear(mtSideOf(p), p.pos[0], in, 2048);
            }
            if (inside) p.behaviourSub = 6;
            else if (near) p.behaviourSub = 5;
        } else if (near) {
            p.behaviourSub = std::fabs(p.pos[2] - bz) > 4364.5f ? 5 : 4;
        }
    } else if (step == 4) {
        aiPointX = p.pos[0] + 1536.0f * s;
        aiPointZ = p.pos[2];
        if (!hasBall(p)) {
            aiResetBehaviour(person);
            return;
        }
        aiTurnBackStep(person, 1);
    } else if (step == 5) {
        aiAttackPoint(person, 0);
        aiPointX = stepToward(p.pos[0], aiPointX, 1536.0f);
        aiPointZ = stepToward(p.pos[2], aiPointZ, 1536.0f);
        // Step 5 makes one last move toward the attack point and ends the run.
        reset = true;
    }
    if (reset) {
        // Kept across the reset so that the final moveOpen still heads for the point just worked
        // out.
        const float x = aiPointX, z = aiPointZ;
        aiResetBehaviour(person);
        aiPointX = x;
        aiPointZ = z;
    }
    mtPersonTrackMark(person, 1280, int(p.aiTargetPerson));
    moveOpen(person);
}
