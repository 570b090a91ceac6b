// Strategy roles and line runs: the points work against the opponents' offside
// line, now or as predicted some frames ahead, and keep the runner onside by a
// margin or send it a fixed distance beyond.
#include "match/ai/strategy.h"
#include "match/core/reads.h"
#include "match/core/behaviours.h"
#include "match/setpiece/strategybits.h"

#include "match/actions/common/shared.h"
#include "match/ai/choosers.h"
#include "match/ai/posbeh.h"
#include "match/ai/posbehkit.h"
#include "match/ai/shape.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/match.h"
#include "match/core/proximity.h"
#include "match/teamai/reach.h"

using namespace behkit;

namespace {

constexpr float kBoxDepth = 9241.0f;   // advance of the penalty-area line
constexpr float kWideZ = 7705.0f;
constexpr float kHalfWidth = 8729.0f;

// 1 while the person is already in step k. The tests scale their limits by it, so a step is held a
// little past the limit it was entered at and does not flicker.
int same(const PersonRecord* p, int k) { return p->behaviourSub == k ? 1 : 0; }
bool beyond(const PersonRecord* p, float x, float line) { return adv(p, x) > adv(p, line); }
// x no deeper (toward the own goal) than line.
float notDeeper(const PersonRecord* p, float x, float line) { return adv(p, x) < adv(p, line) ? line : x; }
// The mirror of notDeeper: caps x at line in the attacking direction. Comparing advances rather
// than raw x makes it hold for both sides.
float notBeyond(const PersonRecord* p, float x, float line) { return beyond(p, x, line) ? line : x; }
bool sameHalfAsBall(const PersonRecord* p) { return (p->pos[2] < 0.0f) == (bz() < 0.0f); }
// The corner of the attacked goal line on the person's side of the pitch.
uint32_t cornerDir(const PersonRecord* p) {
    return mtAngleTo(p->pos[0], p->pos[2], 13465.0f * mtSideBitSign(p), kHalfWidth * signOf(p->pos[2]));
}
// The query takes a squared distance, so range is multiplied in 64 bits before it is narrowed.
int ownInCone(const PersonRecord* p, uint32_t dir, uint32_t half, int32_t range) {
    return mtCountPlayersInCone(p->index, dir, half, uint32_t(int64_t(range) * range), 2);
}
int ownOthersNear(const PersonRecord* p, float x, float z, int32_t r) {
    int n = 0;
    for (int i = firstOutfield(mtSideOf(p)); i < firstOutfield(mtSideOf(p)) + 10; i++)
        if (i != p->index && active(i) && nearPerson(mtPersonAt(i), x, z, r)) n++;
    return n;
}
bool oppWithin(const PersonRecord* p, int32_t r) { return mtPersonOpponentWithin(p->index, r) != 0; }
// z moved toward the centre line by at most most.
float towardCentre(float z, float most) { return std::fabs(z) <= most ? 0.0f : z - most * signOf(z); }
int32_t rD(const PersonRecord* p) { return plankit::rescaled(p, ABIL_D0, 20); }

// A key attacker slot counts only while one of the team's four active codes backs it: slot 0 needs
// code 4, slot 1 code 3, slot 2 code 2 or 7.
bool holdsRoleOfCode(const PersonRecord* p) {
    const uint8_t* codes = ActiveStrategyCodes[p->team & 1];
    auto has = [codes](uint8_t c) { return codes[0] == c || codes[1] == c || codes[2] == c || codes[3] == c; };
    const uint8_t i = p->index;
    return (KeyAttackers[0] == i && has(4)) || (KeyAttackers[1] == i && has(3)) ||
           (KeyAttackers[2] == i && (has(2) || has(7)));
}

// Only runners in step 1 or 4 count, not those dropping back, going for the ball or finishing.
// distTo holds squared distances, hence the squared limit.
bool runnerOnLineNear(const PersonRecord* p) {
    for (int i = firstOutfield(mtSideOf(p)); i < firstOutfield(mtSideOf(p)) + 10; i++) {
        const PersonRecord* o = mtPersonAt(i);
        if (i == p->index || !active(i) || o->behaviour != BEH_18_LINE_RUNNER) continue;
        if ((o->behaviourSub == 1 || o->behaviourSub == 4) && p->distTo[i] < 1280u * 1280u) return true;
    }
    return false;
}

// Both checks reset the behaviour themselves, so the role step must not run after either of them.
void wideRole(int person, uint8_t role, int flank) {
    if (role != mtPersonAt(person)->index) {
        aiResetBehaviour(person);
        return;
    }
    if (!aiStrategyRoleLost(person)) aiWideRoleStep(person, flank);
}

}  // namespace

// Ends the role for the holder and the first active person at once. Below level 4, a person
// without a backing code also yields to a line runner close by. On true the behaviour is already
// reset and the caller must return.
bool aiStrategyRoleLost(int person) {
    const PersonRecord* p = mtPersonAt(person);
    bool leave = holds(p) || firstActive(p);
    if (!leave && level(p) < 4 && !holdsRoleOfCode(p)) leave = runnerOnLineNear(p);
    if (leave) aiResetBehaviour(person);
    return leave;
}

// Asks whether step k may be entered, or held if he is in it. While he still runs in step k the
// answer is true untested, so a step that asks for its own number is left only once he stands.
bool aiWideRoleTest(int person, int k) {
    const PersonRecord* p = mtPersonAt(person);
    const int sm = same(p, k);
    if (sm && p->runSpeed > 0) return true;
    switch (k) {
    case 3: return beyond(p, p->pos[0], lineAhead(p, 50));
    // Entered with the ball more than 8729 across from him, held while it is more than 8217.
    case 4: return std::fabs(bz() - p->pos[2]) > kHalfWidth - 512.0f * sm;
    case 5: {
        if (adv(p, bx()) > kBoxDepth - 512.0f * sm) return true;
        if (plFocusInOwnHalf(person)) return false;
        const int32_t range = (8 + sm) * 512;
        // With the ball over 2048 ahead of him, two team mates in the cone along his run are
        // enough; otherwise they must be in the cone toward the corner.
        const bool behind = adv(p, bx()) - adv(p, p->pos[0]) > 2048.0f - 512.0f * sm;
        if (behind && ownInCone(p, p->moveDir, uint32_t(32 + 4 * sm), range) >= 2) return true;
        return ownInCone(p, cornerDir(p), uint32_t(64 + 4 * sm), range) >= 2;
    }
    // The limits widen once the step is held: 2048 from the rear line becomes 2560, the pass
    // rating limit rises from 0 to 20, and the sideways gap to the ball goes from 1024-3072 to
    // 512-3584. Entering also needs him to stand.
    case 6: {
        const float gap = std::fabs(bz() - p->pos[2]);
        return std::fabs(p->pos[0] - TeamLines[other(p)].rearLine2) < float((4 + sm) * 512) &&
               p->passRating <= (sm ? 20 : 0) && (p->runSpeed == 0 || sm) && gap >= float((2 - sm) * 512) &&
               gap <= float((6 + sm) * 512);
    }
    case 7: {
        if (!sameHalfAsBall(p)) return false;
        const uint32_t dir = mtAngleTo(p->pos[0], p->pos[2], predX(), predZ());
        const int64_t r2 = d2(p->pos[0], p->pos[2], predX(), predZ()) + (sm ? 512 * 512 : 0);
        // Clamped because a plain narrowing would wrap a very long distance into a short one.
        const uint32_t range2 = r2 > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(r2);
        return plSectorClear(person, uint16_t(dir), uint16_t(sm ? 28 : 24), range2) == 0;
    }
    case 8: return sameHalfAsBall(p);
    case 9: return !sameHalfAsBall(p);
    default: return false;
    }
}

// Step 0 chooses a place, the other steps each set the aim point and then test whether to change.
// A change therefore shows in the next call, while moveStep still follows the point of the step
// that ran. The side sign times flank keeps each role on the same wing as seen in its attacking
// direction.
void aiWideRoleStep(int person, int flank) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p), f = float(flank);
    aiAttackPoint(person, 0);
    if (p->behaviourSub == 0) {
        p->aiHeldCmd = 0;
        // If this check fails he stays in step 0 and is asked again next call. Test 4 goes before
        // 5, so a ball far across the pitch wins over one deep upfield.
        if (mtPersonBehindBallLine(person, 1)) {
            p->behaviourSub = 2;
            if (aiWideRoleTest(person, 4)) {
                p->behaviourSub = 4;
            } else if (aiWideRoleTest(person, 5)) {
                p->behaviourSub = 5;
                if (aiWideRoleTest(person, 9)) p->behaviourSub = 9;
            }
        }
    }
    // Step 5 only passes through: it becomes 7 or 8 before the switch, which has no case for it. A
    // person sent on to 9 above skips this.
    if (p->behaviourSub == 5) p->behaviourSub = aiWideRoleTest(person, 7) ? 7 : 8;
    switch (p->behaviourSub) {
    case 2: {
        float x = lineAhead(p, 50);
        x = notBeyond(p, x, bx() + 6732.5f * s);
        // Unmarked within 1536, or with a clear run, he is also held 320 short of the current rear
        // line, not just the predicted one.
        if (!oppWithin(p, 1536) || recHasClearRun(person))
            x = notBeyond(p, x, TeamLines[other(p)].rearLine2 - 320.0f * s);
        aiPointX = x;
        aiPointZ = kWideZ * f * s;
        keepApart(person, 1280, p->aiHeldCmd);
        if (aiWideRoleTest(person, 3)) p->behaviourSub = 3;
        else if (aiWideRoleTest(person, 6)) p->behaviourSub = 6;
        break;
    }
    case 3:
        // Caught beyond the predicted line: drop back onside.
        aiPointX = notDeeper(p, lineAhead(p, 50) - 1024.0f * s, TeamLines[mtSideOf(p)].midLine);
        aiPointZ = p->pos[2];
        // Holds while he is still running, so he finishes the drop back before step 0 chooses
        // again.
        if (!aiWideRoleTest(person, 3)) p->behaviourSub = 0;
        break;
    case 4: {
        float z = 5160.0f * f * s;
        const PersonRecord* h = BallHolder ? mtPersonAt(BallHolder) : nullptr;
        // The lane widens from 5160 to 6450 when the holder faces less than a quarter turn away
        // from him. The next line overrides both: with no opponent near he keeps his own z.
        if (h && mtAngleDiff(h->facing, h->angleTo[p->index]) < 16384) z *= 1.25f;
        if (!oppWithin(p, 1536)) z = p->pos[2];
        const uint32_t ref = h ? h->facing : mtBall->dir;
        // The weight toward the rear line grows by 2 per role class, and by 2 more when he faces
        // an eighth of a turn or more away from the holder's facing, or from the ball's direction
        // when nobody holds it.
        const int w = 2 * actRoleClass0(person) + (mtAngleDiff(p->facing, ref) >= 8192 ? 2 : 0);
        float x = mtLerp10(bx(), TeamLines[other(p)].rearLine2, w);
        if (mtGameModeWord == 5) x = (2.0f * bx() + TeamLines[mtSideOf(p)].foreLine) / 3.0f;
        if (plFocusInOwnHalf(person)) x = notDeeper(p, x, p->pos[0]);
        // The cap comes last, so staying onside wins over the rule above that he does not drop
        // back in his own half.
        aiPointX = notBeyond(p, x, TeamLines[other(p)].rearLine2 - 128.0f * s);
        aiPointZ = z;
        if (!aiWideRoleTest(person, 4)) p->behaviourSub = 0;
        break;
    }
    case 7: case 8: {
        const int st = p->behaviourSub;
        // Trails the ball by 2048, and stops at an advance of 7705 however deep the ball goes.
        // Steps 7 and 8 differ only in how wide they stand.
        aiPointX = notBeyond(p, kWideZ * s, bx() - 2048.0f * s);
        aiPointZ = (st == 7 ? 7720.0f : 5928.0f) * f * s;
        if (BallHolder && p->fieldZone == 4 && !mtPersonOpponentWithin(BallHolder, 1536)) aiPointZ = 2344.0f * f * s;
        if (!aiWideRoleTest(person, st)) p->behaviourSub = 2;
        break;
    }
    case 6:
        aiPointX = notDeeper(p, p->pos[0] - 1024.0f * s, TeamLines[mtSideOf(p)].midLine);
        aiPointZ = p->pos[2];
        if (!aiWideRoleTest(person, 6)) p->behaviourSub = 0;
        break;
    case 9:
        aiPointX = kBoxDepth * s;
        aiPointZ = 2344.0f * f * s;
        if (!aiWideRoleTest(person, 9)) p->behaviourSub = 2;
        break;
    default: break;
    }
    moveStep(person);
}

void aiBehWideRoleA(int person) { wideRole(person, KeyAttackers[0], -1); }
void aiBehWideRoleB(int person) { wideRole(person, KeyAttackers[1], 1); }

void aiBehStayUp(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (KeyAttackers[2] != p->index) {
        aiResetBehaviour(person);
        return;
    }
    if (aiStrategyRoleLost(person)) return;
    aiAttackPoint(person, 0);
    // The first call uses the attack point's z as it is. Later calls draw it toward the centre by
    // zone: a z of 2400 becomes 1200 in zone 2 and 600 in zone 3.
    if (p->behaviourSub >= 1) {
        static constexpr float kScale[6] = {1.0f, 1.0f, 1.0f / 2, 1.0f / 4, 1.0f / 6, 1.0f / 8};
        if (p->fieldZone < 6) aiPointZ *= kScale[p->fieldZone];
    } else {
        p->behaviourSub = 1;
    }
    aiPointX = lineAhead(p, 50) - 128.0f * mtSideBitSign(p);
    // Added after the scaling, so the offset keeps its full size in every zone.
    aiPointZ += float(p->aiJitterZ);
    moveStep(person);
}

bool aiLineRunnerTest(int person, int k) {
    const PersonRecord* p = mtPersonAt(person);
    const int sm = same(p, k);
    switch (k) {
    case 1: return true;
    // Entered past the rear line, held until he is 512 behind it: with the line at an advance of
    // 9000 he leaves the step at 8488.
    case 2: return adv(p, p->pos[0]) > adv(p, TeamLines[other(p)].rearLine2) - 512.0f * sm;
    case 4: {
        // The place 1536 nearer the centre at his own depth. If no team mate is near it, the lane
        // is open for him to move into.
        const float laneZ = towardCentre(p->pos[2], 1536.0f);
        if (std::fabs(p->pos[0] - TeamLines[mtSideOf(p)].foreLine) < float((3 + sm) * 512) &&
            ownOthersNear(p, p->pos[0], laneZ, 1408 - 512 * sm) == 0)
            return true;
        if (std::fabs(p->pos[2]) <= 4136.0f + 512.0f * sm) return false;
        return ownInCone(p, cornerDir(p), uint32_t(32 - 8 * sm), 8729) >= 2;
    }
    case 5: {
        if (adv(p, p->pos[0]) <= adv(p, TeamLines[mtSideOf(p)].midLine)) return false;
        // The own side's outermost z on the ball's side.
        const float bs = signOf(bz());
        // Starting from 0 gives the centre line when nobody is on the ball's side. The loop
        // includes the person himself, so the outermost player passes with a difference of 0.
        float outer = 0.0f;
        for (int i = firstOutfield(mtSideOf(p)); i < firstOutfield(mtSideOf(p)) + 10; i++)
            if (active(i) && mtPersonAt(i)->pos[2] * bs > outer * bs) outer = mtPersonAt(i)->pos[2];
        return std::fabs(p->pos[2] - outer) < 2816.0f;
    }
    default: return false;  // 3 never holds
    }
}

// Step 6 marks the end: it is set in one call and the behaviour is reset at the start of the next.
// Steps 1 and 4 run on the line, 2 drops back onside, and 5 goes for the ball while its touch kind
// is 3.
void aiBehLineRunner(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 6) {
        aiResetBehaviour(person);
        return;
    }
    if (p->behaviourSub == 0) {
        p->aiTargetPerson = 0;
        // Test 4 must be asked first, because test 1 is true for everyone.
        if (aiLineRunnerTest(person, 4)) p->behaviourSub = 4;
        else if (aiLineRunnerTest(person, 1)) p->behaviourSub = 1;
    }
    const int st0 = p->behaviourSub;
    if ((st0 == 1 || st0 == 2 || st0 == 4) && mtBall->touchKind == 3 && aiLineRunnerTest(person, 5))
        p->behaviourSub = 5;
    // Defaults to his own place, so a step that sets no point, such as 5 after the touch kind has
    // changed, does not send him anywhere new.
    float x = p->pos[0], z = p->pos[2];
    switch (p->behaviourSub) {
    case 1: case 4: {
        const int st = p->behaviourSub;
        const float line = lineAhead(p, 44);
        // Short of the box line he aims 512 beyond the predicted line, and nearer than the margin
        // he stays 256 behind it. With an rD of 100 the margin is 400, so the change comes above
        // an advance of 8841.
        if (adv(p, p->pos[0]) + float(4 * rD(p)) <= kBoxDepth) {
            x = line + 512.0f * s;
            if (BallHolder == 0 && recHasClearRun(person)) x = bitG29(p) ? line - 192.0f * s : line;
        } else {
            x = line - 256.0f * s;
        }
        if (st == 4) {
            const float moved = towardCentre(p->pos[2], 1536.0f);
            // Takes the full move inward if that place is free, else half of it: from a z of 5000
            // to 3464 or to 4232.
            z = ownOthersNear(p, p->pos[0], moved, 1408) == 0 ? moved : towardCentre(p->pos[2], 768.0f);
        }
        if (p->fieldZone >= 4) z *= 0.8f;
        if (std::fabs(z) > 5160.0f) z = mtLerp10(z, 5160.0f * signOf(z), 8);
        if (aiLineRunnerTest(person, 2)) p->behaviourSub = 2;
        else if (!aiLineRunnerTest(person, st)) p->behaviourSub = 0;
        break;
    }
    case 2:
        x = lineAhead(p, 22) - 512.0f * s;
        if (!aiLineRunnerTest(person, 2)) p->behaviourSub = 0;
        break;
    case 5:
        if (mtBall->touchKind != 3) {
            p->behaviourSub = 0;
        } else if (taiRestoreReachPrediction(person, BallHolder)) {
            x = mtBall->meetX;
            z = mtBall->meetZ;
        } else {
            x = float(BallLandingPoint[0]);
            z = kHalfWidth * signOf(p->pos[2]);
        }
        break;
    default: break;
    }
    // Facing more than 112.5 degrees away from the ball's direction, he is kept from aiming past
    // the current rear line, whichever step set the point.
    if (mtAngleDiff(p->facing, mtBall->dir) > 20480 && beyond(p, x, TeamLines[other(p)].rearLine2)) x = TeamLines[other(p)].rearLine2;
    aiPointX = x;
    aiPointZ = z;
    keepApart(person, p->aiNoMove ? 2048 : 1280, p->aiTargetPerson);
    if (!teamHasBall(person) || !aiTestBehaviour18(person)) {
        p->behaviourSub = 6;
        return;
    }
    // Having arrived and standing still he is done, and the next call resets him.
    if (nearPerson(p, aiPointX, aiPointZ, 256) && p->runSpeed == 0) p->behaviourSub = 6;
    else moveStep(person);
}

bool aiStrikerLineTest(int person, int k) {
    const PersonRecord* p = mtPersonAt(person);
    switch (k) {
    case 1: return true;
    case 2: return outfieldNear(mtSideOf(p), p->pos[0], p->pos[2], 2048) >= 2;
    case 3:
        return recHasClearRun(person) && p->threatLevel == 3 && std::fabs(p->pos[0] - bx()) < 3072.0f;
    default: return false;
    }
}

void aiBehStrikerLine(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (!p->pushUpDuty && !teamHasBall(person) && (firstActive(p) || !aiStayBackTest(person))) {
        aiResetBehaviour(person);
        return;
    }
    aiAttackPoint(person, 0);
    if (p->behaviourSub == 0) {
        // With plan at 0 and the step at 1, the comparison near the end counts the entry itself as
        // a change.
        p->plan = 0;
        p->aiTargetPerson = 0;
        p->aiHeldCmd = 0;
        p->behaviourSub = 1;
    }
    const int st = p->behaviourSub;
    if (st == 1 || st == 2) {
        float x = TeamLines[other(p)].rearLine2 - 1024.0f * s;
        float z = bz();
        // Within 1792 of the ball's z he aims at that z itself, further out only at the edge of
        // that band: with the ball at 1000, a person at 2500 aims at 1000 and one at 4000 at 2792.
        if (std::fabs(p->pos[2] - bz()) > 1792.0f) z = bz() + 1792.0f * signOf(p->pos[2] - bz());
        if (std::fabs(z) > 5160.0f) z = 5160.0f * signOf(z);
        if (st == 2) {
            x = (TeamLines[other(p)].rearLine2 + bx()) / 2.0f - 1024.0f * s;
            if (adv(p, x) > kBoxDepth) x = kBoxDepth * s;
        }
        aiPointX = x;
        aiPointZ = z;
        keepApart(person, 1280, p->aiHeldCmd);
        if (aiStrikerLineTest(person, 3)) p->behaviourSub = 3;
        else if (!aiStrikerLineTest(person, st)) p->behaviourSub = 1;
    } else if (st == 3) {
        aiPointX = lineAhead(p, 22) - 128.0f * s;
        aiPointZ = p->pos[2];
        // Keeps his own lane up to 1536 from the ball's z. Beyond that he closes in to 1664 on his
        // side of it.
        if (std::fabs(p->pos[2] - bz()) > 1536.0f) aiPointZ = bz() + 1664.0f * signOf(p->pos[2] - bz());
        if (!aiStrikerLineTest(person, 3)) p->behaviourSub = 1;
    }
    // The mode of the last frame and a count of the changes.
    if (p->plan != p->behaviourSub) {
        p->plan = p->behaviourSub;
        p->aiPlanStep++;
    }
    if (aiBehaviourShouldEnd(person, BEH_23_STRIKER_LINE)) aiResetBehaviour(person);
    else moveStep(person);
}

// Holds one post's lane just short of the predicted line. Step 3 marks the end, but he still moves
// in the call that sets it and is reset in the next.
void aiBehPostLine(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 3) {
        aiResetBehaviour(person);
        return;
    }
    // The post away from the ball as it was at entry.
    if (p->behaviourSub == 0) p->behaviourSub = bz() * s < 0.0f ? 1 : 2;
    aiPointX = lineAhead(p, 50) - 128.0f * s;
    aiPointZ = (p->behaviourSub == 1 ? 747.0f : -747.0f) * s;
    if (beyond(p, p->pos[0], TeamLines[other(p)].rearLine2)) aiPointX = TeamLines[other(p)].rearLine2 - 256.0f * s;
    if (!aiTestBehaviour26(person)) p->behaviourSub = 3;
    moveStep(person);
}

// Step 1 makes the run and step 2 brings him back. He goes to 2 when beyond the predicted line,
// but returns to 1 only when no longer beyond the current one.
void aiBehRunBehind(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    aiAttackPoint(person, 0);
    if (p->behaviourSub == 0) p->behaviourSub = 1;
    const float line = lineAhead(p, 22), offside = TeamLines[other(p)].rearLine2;
    if (p->behaviourSub == 1) {
        float x = line + 2048.0f * s;
        if (std::fabs(x - bx()) < 2560.0f) x = bx() + 2560.0f * s;
        // Once within k of the current rear line he waits k short of it, which overrides the run
        // beyond. An rG of 100 gives a k of 724.
        const float k = 1024.0f - 3.0f * float(rG(p));
        if (adv(p, p->pos[0]) > adv(p, offside) - k) x = offside - k * s;
        float z = mtLerp10(p->pos[2], aiPointZ, 5);
        if (std::fabs(z - bz()) < 1536.0f) z = bz() + 1408.0f * signOf(z - bz());
        if (std::fabs(x) > 11801.0f) x = 11801.0f * signOf(x);
        if (p->fieldZone == 4 && oppWithin(p, 2048) && !recHasClearRun(person)) {
            const int32_t g = rG(p);
            // The margin at which he holds back in zone 4 when marked without a clear run. An rG
            // of 100 gives 16, 32 or 64 for the three cases, and the aim is then 128 further back
            // than that.
            const int32_t j = signE(p) ? 116 - g : bitF30(p) ? 2 * (116 - g) : 364 - 3 * g;
            if (adv(p, p->pos[0]) > adv(p, line) - float(j)) x = line - float(j + 128) * s;
        }
        aiPointX = x;
        aiPointZ = z;
        if (beyond(p, p->pos[0], line)) p->behaviourSub = 2;
    } else {
        aiPointX = lineAhead(p, 44) - 1024.0f * s;
        aiPointZ = p->pos[2];
        if (!beyond(p, p->pos[0], offside)) p->behaviourSub = 1;
    }
    if (aiBehaviourShouldEnd(person, BEH_30_RUN_BEHIND)) aiResetBehaviour(person);
    else moveStep(person);
}

// The step follows the field zone, 2 in zone 4 and 1 elsewhere, with the change taking effect in
// the next call. Both steps cap the point 256 short of the predicted line.
void aiBehBoxStriker(int person) {
    PersonRecord* p = mtPersonAt(person);
    const float s = mtSideBitSign(p);
    if (p->behaviourSub == 0) {
        p->aiTargetPerson = 0;
        p->behaviourSub = p->fieldZone == 4 ? 2 : 1;
    }
    aiAttackPoint(person, 0);
    const float limit = lineAhead(p, 22) - 256.0f * s;
    if (p->behaviourSub == 1) {
        // Already central in the box, he is not pulled back by an attack point behind him. The cap
        // below still applies, so the line can move him back.
        if (adv(p, p->pos[0]) >= kBoxDepth && std::fabs(p->pos[2]) < 2856.0f && adv(p, aiPointX) < adv(p, p->pos[0]))
            aiPointX = p->pos[0];
        aiPointX = notBeyond(p, aiPointX, limit);
        aiPointZ = 2344.0f * signOf(p->pos[2]);  // the goal-area width
        if (p->fieldZone == 4) p->behaviourSub = 2;
    } else {
        aiPointX = notBeyond(p, aiPointX, limit);
        aiPointZ = p->pos[2];
        // Without a clear run he keeps at least 1024 off the centre line: from a z of 300 he aims
        // at 1024.
        if (!recHasClearRun(person) && std::fabs(aiPointZ) < 1024.0f) aiPointZ = 1024.0f * signOf(p->pos[2]);
        if (p->fieldZone != 4) p->behaviourSub = 1;
    }
    keepApart(person, 1280, p->aiTargetPerson);
    moveStep(person);
    // Asked after the move, so he still takes this call's step before the behaviour is reset.
    if (!aiBoxRunFlag) aiResetBehaviour(person);
}
