// Support runs of the side with the ball: each keeps a sub-mode with tests
// that favour the current one (same = 1), so that a runner does not flap.
#include "match/ai/support.h"

#include "match/ai/ballbehkit.h"
#include "match/ai/choosers.h"
#include "match/ai/shape.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/behaviours.h"
#include "match/core/proximity.h"
#include "match/core/reads.h"

using namespace aibeh;

namespace {

// Moves a runner through small step machines: p.behaviourSub holds the step, 0 means a fresh
// start, and each behaviour puts its destination in the shared aiPointX and aiPointZ before
// calling moveOpen. Later writes to that point win, so the order of the adjustments matters. The
// step tests read behaviourSub themselves to shift their limits, so a step has to be stored before
// it is tested as the current one. Runs end through aiResetBehaviour, in some cases one call after
// the step that decided it. The Pick values and SupportFour are read here to see who may carry on.
int onSide(float own, float ref) { return own >= ref ? 1 : -1; }
// Index 0 stands for nobody, so a loose ball gives false and no record is read.
bool holderWideBit(void) {
    const int h = personOf(BallHolder);
    return h && abilityField(mtPersonRef(h), ABIL_F28_W2) != 0;
}
bool signE(const PersonRecord& p) { return abilityField(p, ABIL_E31_FLAG) != 0; }
int ownNear(const PersonRecord& p, float x, float z, int32_t r) { return mtCountOutfieldNear(mtSideOf(p), x, z, r); }
int oppNear(const PersonRecord& p, float x, float z, int32_t r) { return mtCountOutfieldNear(mtSideOf(p) ^ 1, x, z, r); }

// The run variants in the order they are tried.
constexpr uint32_t kVariantOrder[3] = {0, 2, 1};

// Variant 1 comes last because, when it is not the current plan, its own test asks 0 and 2 again.
// The limits of 2 and 1 overlap at the offside line, so one of the three passes at any depth and
// the plan gets set.
void chooseVariant(int person) {
    for (uint32_t v : kVariantOrder) {
        if (aiForwardRunTest(person, int(v))) {
            mtPersonRef(person).plan = uint16_t(v);
            return;
        }
    }
}

// Behaviour 19's deflection around an opponent nearer the ball on its lane.
void freeSpaceDeflect(PersonRecord& p) {
    const int h = personOf(BallHolder);
    // No lane to clear without a holder, or when the runner is 4364.5 or more across from the
    // ball; the caller's point then stands.
    if (!h || std::fabs(p.pos[2] - ballZ()) >= 4364.5f) return;
    const float bx = ballX(), bz = ballZ();
    const float lx = aiPointX - bx, lz = aiPointZ - bz;
    const float len = std::sqrt(lx * lx + lz * lz);
    int opp = 0;
    // Persons 1 to 11 are one side and 12 to 22 the other; starting at first + 1 leaves out the
    // first index of each. The loop stops at the first match in index order, which need not be the
    // opponent nearest the lane.
    const int first = mtSideOf(p) ? 1 : 12;
    for (int i = first + 1; i < first + 11 && !opp; i++) {
        const PersonRecord& o = mtPersonRef(i);
        if (!mtPersonIsActive(&o) || o.distSqToBall >= p.distSqToBall) continue;
        const float ox = o.pos[0] - bx, oz = o.pos[2] - bz;
        // Distance from the opponent to the line through ball and target, by cross product over
        // length. With a lane of 3000 along x and an opponent 1000 off in z this is 3000000 / 3000
        // = 1000, under 2048, so he blocks. A zero-length lane falls back to the plain distance
        // and avoids dividing by zero.
        const float off = len > 0.0f ? std::fabs(ox * lz - oz * lx) / len : std::sqrt(ox * ox + oz * oz);
        if (off < 2048.0f) opp = i;
    }
    if (!opp) return;
    const PersonRecord& H = mtPersonRef(h);
    const uint32_t b = angleTo(H.pos[0], H.pos[2], aiPointX, aiPointZ);
    const uint32_t d = angleTo(mtPersonRef(opp).pos[0], mtPersonRef(opp).pos[2], H.pos[0], H.pos[2]);
    // Angles run 65536 to the full circle, so 2048 is 11.25 degrees. The bearing from the holder
    // bends toward the direction from the opponent to the holder.
    uint32_t a = turnToward(b, d, 2048);
    if (plFocusBeyond3008(p.index)) {
        a = turnToward(b, d, 2560);
        // When the bearing lies within 33.75 degrees of straight across the pitch, bend toward
        // refDir instead.
        if (mtAngleDiff(b, 16384) < 6144 || mtAngleDiff(b, 49152) < 6144) a = turnToward(b, p.refDir, 2048);
    }
    // Replaces the caller's point, keeping the runner's present distance from the holder so that
    // just the angle changes.
    pointAlong(H.pos[0], H.pos[2], a, int32_t(std::sqrt(double(dist2(H, p)))));
}

}  // namespace

// Overwrites the destination, so callers run it after placing their own point. The turn starts
// from the present moveDir and is limited to 8192, 45 degrees, per call, which makes the runner
// curve back over several calls.
void aiTurnBackStep(int person, int mode) {
    PersonRecord& p = mtPersonRef(person);
    if (mode == 0 || (mode == 1 && adv(p, p.pos[0]) > adv(p, otherOffside(p)))) {
        const uint32_t d = turnToward(p.moveDir, p.refDir + 32768u, 8192);
        pointAlong(p.pos[0], p.pos[2], d, 1024);
        p.aiJitterX = p.aiJitterZ = 0;
    }
}

// Unlike the sub-mode tests further down, the margin here goes to a variant that is not the
// current plan: fresh widens its limits, and the current plan has to meet the tighter ones.
bool aiForwardRunTest(int person, int variant) {
    PersonRecord& p = mtPersonRef(person);
    const int fresh = uint32_t(variant) != p.plan ? 1 : 0;
    const float l = otherOffside(p);
    const auto keen = [&] {
        const bool trait = signE(p) || abilityField(p, ABIL_G29_FLAG);
        // A higher abilityG shrinks the range and makes a value under 10 likelier. The draw is
        // made on each call of keen, even when the trait already decides, so the two uses in case
        // 0 are independent tries.
        const bool draw = mtRandom(100 - abilityG(p)) < 10;
        return trait || draw || fresh;
    };
    switch (variant) {
    case 0: {
        if (caseFlag(mtSideOf(p))) return true;
        // Within 3072 of the ball in depth for the current plan, 3584 for a fresh one.
        const bool close = std::fabs(p.pos[0] - ballX()) < float((6 + fresh) * 512);
        if (keen() && close) return true;
        if (!BallHolder) return false;
        if (holderWideBit()) return true;
        return keen() && adv(p, p.pos[0]) > adv(p, l);
    }
    case 1:
        // The nested calls go one level deep, since 0 and 2 do not call back.
        if (fresh && (aiForwardRunTest(person, 0) || aiForwardRunTest(person, 2))) return true;
        return adv(p, p.pos[0]) <= adv(p, l) + float(512 * fresh);
    case 2:
        // A ball travelling more than 112.5 degrees away from refDir, so backward, accepts variant
        // 2 whatever the runner's depth.
        if ((touchKind() == 2 || touchKind() == 8) && std::fabs(ballX()) < 9241.0f &&
            mtAngleDiff(mtBall->dir, p.refDir) > 20480)
            return true;
        return adv(p, p.pos[0]) > adv(p, l) - float(512 * fresh);
    default: return false;
    }
}

bool aiForwardRunRoom(int person, int) {
    PersonRecord& p = mtPersonRef(person);
    // The second argument is ignored: the bonus is tied to step 2, the one a true result selects
    // over step 3.
    const int same = p.behaviourSub == 2 ? 1 : 0;
    if (BallHolder && holderWideBit() && !mtPersonOpponentWithin(person, 1536 - 512 * same)) {
        const int e = signE(p) ? 1 : 0;
        // With e = 0, same = 0 and abilityG 50 the width is 2 * 16 - 5 = 27; with e = 1 and same =
        // 1 it is 14 - 5 = 9. Negative values are cut to 0 because the uint16_t cast below would
        // turn them into a very wide sector.
        int w = 2 * (8 * (2 - e) - same) - abilityG(p) / 10;
        if (w < 0) w = 0;
        const uint32_t r = uint32_t(2048 - 512 * same);
        if (plSectorClear(person, p.refDir, uint16_t(w), r * r)) return true;
    }
    // Otherwise there is room when at most one team-mate is near a spot up to 2048 closer to the
    // middle; being in step 2 shrinks the radius from 2048 to 1536.
    return ownNear(p, p.pos[0], stepToward(p.pos[2], 0.0f, 2048.0f), (4 - same) * 512) <= 1;
}

// Step 1 waits short of the line, 2 and 3 are the run with and without a drift to the middle, and
// 4 falls into the final branch, which resets on the next call.
void aiBehForwardRun(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    aiAttackPoint(person, 0);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiReactTimer = p.plan = 0;
        p.aiPlanStep = 0;
    }
    const float l = otherOffside(p);
    const float bx = ballX(), bz = ballZ();
    if (p.behaviourSub == 1) {
        float x = bx + 2560.0f * s;
        // The waiting point stays at least 512 short of the offside line even when the ball is
        // close to it.
        if (adv(p, x) > adv(p, l) - 512.0f) x = l - 512.0f * s;
        aiPointX = x;
        aiPointZ = p.pos[2];
        // The run starts from at least 128 behind the line. aiPlanStep becomes 1 here, and later
        // changes of plan add to it.
        if (adv(p, p.pos[0]) < adv(p, l) - 128.0f) {
            p.behaviourSub = aiForwardRunRoom(person, 2) ? 2 : 3;
            p.aiPlanStep++;
        }
        chooseVariant(person);
    } else if (p.behaviourSub == 2 || p.behaviourSub == 3) {
        float x;
        // With the ball this near an end line the depth is fixed by variant, but still held to 512
        // past the offside line.
        if (std::fabs(bx) >= 8473.0f) {
            static constexpr float kNearGoal[3] = {10521.0f, 9241.0f, 8217.0f};  // by variant
            x = kNearGoal[p.plan % 3] * s;
            if (adv(p, x) > adv(p, l) + 512.0f) x = l + 512.0f * s;
        } else if (p.plan == 0) {
            x = l + 1024.0f * s;
        } else if (p.plan == 2) {
            x = l - 1536.0f * s;
        } else {
            x = bx + 2560.0f * s;
            // A runner already beyond the point carries on at his present speed instead of turning
            // round.
            if (adv(p, p.pos[0]) > adv(p, x)) x = p.pos[0] + s * p.vel[0];
        }
        float z = p.pos[2];
        if (p.behaviourSub == 2) z = stepToward(z, 0.0f, 1024.0f);
        z = clampAbs(z, 5160.0f);
        // Too close to the ball: step out to 1536 on the side he is on. With the ball at z 1000
        // and the runner at 1500 the target becomes 2536.
        if (std::fabs(p.pos[0] - bx) < 1024.0f && std::fabs(p.pos[2] - bz) < 1664.0f)
            z = bz + 1536.0f * float(onSide(p.pos[2], bz));
        const int mate = personOf(p.partnerPerson);
        const int h = personOf(BallHolder);
        // Keeping off a partner closer than 1024 comes after the ball rule and overrides it, when
        // the holder faces within 56.25 degrees of the runner.
        if (mate && h && dist2(mtPersonRef(mate), p) < sq(1024) &&
            mtAngleDiff(mtPersonRef(h).facing, mtPersonRef(h).angleTo[p.index % MT_PERSONS]) < 10240)
            z = mtPersonRef(mate).pos[2] + 1536.0f * float(onSide(p.pos[2], mtPersonRef(mate).pos[2]));
        aiPointX = x;
        aiPointZ = z;
        mtPersonTrackMark(person, 1280, int(p.aiReactTimer));
        if (!aiForwardRunTest(person, int(p.plan))) {
            chooseVariant(person);
            p.aiPlanStep++;
        }
        p.behaviourSub = aiForwardRunRoom(person, 2) ? 2 : 3;
        // Must follow the choice of 2 or 3, which it overrides. abilityG 64 gives a limit of 64 /
        // 32 + 1 = 3; the count starts the run at 1, so the third change of plan ends it.
        if (PickForBehaviour13 != p.index || p.aiPlanStep > uint32_t(abilityG(p) / 32 + 1)) p.behaviourSub = 4;
    } else {
        aiResetBehaviour(person);
        return;
    }
    aiPointX = clampAbs(aiPointX, 10649.0f);
    moveOpen(person);
}

bool aiMidfieldRunTest(int person, int k) {
    PersonRecord& p = mtPersonRef(person);
    const int same = p.behaviourSub == k ? 1 : 0;
    // Here l is already an advance value, while aiForwardRunTest keeps its l as a raw x and passes
    // it through adv at each use.
    const float l = adv(p, otherOffside(p));
    const int crowd = ownNear(p, p.pos[0], p.pos[2], 1536);
    switch (k) {
    case 1: return true;
    case 3:
        if (plFocusBeyond3008(person) && adv(p, p.pos[0]) < l + float(512 * same) &&
            std::fabs(p.pos[2] - ballZ()) < float(1664 + 512 * same) &&
            std::fabs(p.pos[0] - ballX()) < float((8 + same) * 512) && std::fabs(ballZ()) < 2344.0f)
            return true;
        // Once in step 3 the runner may outlast the limits above for as long as he is still
        // moving.
        return same && p.runSpeed != 0;
    // Steps 4 and 5 share the crowd condition and split at the offside line; the current one
    // reaches 512 past the split, so a runner on the line does not swap between them.
    case 4: return crowd >= 3 && adv(p, p.pos[0]) <= l + float(512 * same);
    case 5: return crowd >= 3 && adv(p, p.pos[0]) > l - float(512 * same);
    case 6: return adv(p, p.pos[0]) > l - 512.0f && p.fieldZone >= 5;
    default: return false;
    }
}

void aiBehMidfieldRun(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    const int zc = p.fieldZone;
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.plan = 0;
    }
    // The step is read once, so a change made below takes effect on the next call, though the test
    // near the end already sees it.
    const int step = p.behaviourSub;
    if (step == 1) {
        aiAttackPoint(person, 0);
        float x = aiPointX, z = aiPointZ, f;
        const float front = ownFront(p);
        switch (zc) {
        case 2: z = mtLerp10(z, 0.0f, 2); f = mtLerp10(x, front, p.formationPos < 8 ? 6 : 8); break;
        case 3: z = mtLerp10(z, 0.0f, 5); f = mtLerp10(x, front, 8); break;
        case 4: case 5: z = mtLerp10(z, 0.0f, 6); f = otherOffside(p) - 256.0f * s; break;
        default: z = mtLerp10(z, 0.0f, 2); f = p.formationPos >= 8 ? mtLerp10(x, front, 8) : x; break;
        }
        f = std::trunc(f);
        // The zone's depth is taken just when it lies further forward, so it cannot pull the
        // runner back from the attack point.
        if (adv(p, f) > adv(p, x)) x = f;
        if (hasBall(p) && zc > 2 && std::fabs(p.pos[2] - ballZ()) < 3072.0f && adv(p, p.pos[0]) < adv(p, ballX()) &&
            plSectorClear(person, p.refDir, 20, 2048u * 2048u)) {
            x = p.pos[0] + 2048.0f * s;
            z = mtLerp10(p.pos[2], 0.0f, 1);
        }
        aiPointX = x;
        aiPointZ = z;
        aiTurnBackStep(person, 1);
        if (hasBall(p)) {
            int next = 1;
            // The last test that passes wins: 5 beats 4 and 4 beats 3. If none passes the runner
            // stays in step 1.
            for (int k = 3; k <= 5; k++)
                if (aiMidfieldRunTest(person, k)) next = k;
            p.behaviourSub = uint8_t(next);
        }
        moveOpen(person);
        return;
    }
    // Recovery: head for the team point of the phase of play and reset once within 4096 of it in
    // depth; the distance across is not looked at.
    if (step == 2) {
        if (hasBall(p)) aiAttackPoint(person, 0);
        else aiDefendPoint(person, 0);
        if (std::fabs(p.pos[0] - aiPointX) < 4096.0f) aiResetBehaviour(person);
        else moveOpen(person);
        return;
    }
    if (step == 3) {
        aiPointX = otherOffside(p) + 1024.0f * s;
        aiPointZ = std::fabs(p.pos[2] - ballZ()) < 1664.0f ? ballZ() + 1536.0f * float(onSide(p.pos[2], ballZ()))
                                                           : p.pos[2];
        if (aiMidfieldRunTest(person, 6)) p.behaviourSub = 6;
    } else if (step == 4 || step == 5) {
        uint32_t d = p.oppGoalDir;
        if (step == 5 || mtCountPlayersInCone(person, d, 32, 2048u * 2048u, 1) > 0) d = turnToward(d, p.ownGoalDir, 16384);
        const int32_t e = int32_t(adv(p, p.pos[0]) - adv(p, otherOffside(p)));
        // Being past the line adds to the turn with the distance: e = 100 gives 2400 + 8192 =
        // 10592, about 58 degrees.
        if (e > 0) d = turnToward(d, p.ownGoalDir, uint32_t(24 * e + 8192));
        pointAlong(p.pos[0], p.pos[2], d, 2048);
    } else if (step == 6) {
        float x = otherOffside(p) + 1024.0f * s;
        if (adv(p, x) > 11033.0f) x = 11033.0f * s;
        aiPointX = x;
        aiPointZ = p.pos[2] / 2.0f;
    }
    // Runs after a possible switch to step 6, so the new step is what gets tested.
    if (!aiMidfieldRunTest(person, p.behaviourSub)) p.behaviourSub = 1;
    const bool role = PickForBehaviour15[mtSideOf(p)] == p.index;
    if (hasBall(p) && (role || (plFocusBeyond3008(person) && zc > 2 && adv(p, p.pos[0]) > adv(p, ballX())))) {
        mtPersonTrackMark(person, 1280, int(p.plan));
        aiPointX = clampAbs(aiPointX, 12057.0f);
        moveOpen(person);
    } else {
        // Without the ball or the right to run, the runner goes to recovery, and moveOpen is not
        // called this time.
        p.behaviourSub = 2;
    }
}

namespace {

uint32_t supportAngleMode(const PersonRecord& p, int r) {
    const PersonRecord& R = mtPersonRef(r);
    const uint32_t a = R.angleTo[p.index % MT_PERSONS];
    // dist2 is squared, so this is a reach slightly past the runner: at 2048 it gives 5308416,
    // which is 2304 squared. The 64-bit sum is capped before it is narrowed to 32 bits.
    const int64_t range = dist2(R, p) * 5 / 4 + 65536;
    const uint32_t r2 = range > 0xffffffffLL ? 0xffffffffu : uint32_t(range);
    if (plSectorClear(r, uint16_t(a), 32, r2)) return 3;
    if (plSectorClear(r, uint16_t(a + 8192), 32, r2)) return 1;
    if (plSectorClear(r, uint16_t(a - 8192), 32, r2)) return 2;
    return 0;
}

bool inSupportFour(const PersonRecord& p) {
    for (uint8_t b : SupportFour)
        if (b && b == p.index) return true;
    return false;
}

}  // namespace

// In this behaviour aiTargetPerson holds the angle mode from supportAngleMode, not a person. Step
// 1 holds an angle to the holder, 2 moves out of a crowd and 3 ends the run in the same call.
void aiBehSupportHolder(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    int r = personOf(BallHolder);
    if (!r) r = firstActive(mtSideOf(p));
    if (p.behaviourSub == 0) {
        if (r) p.aiTargetPerson = supportAngleMode(p, r);
        p.aiHeldCmd = uint32_t(r);
        p.behaviourSub = 1;
    }
    if (r && p.behaviourSub == 1) {
        const PersonRecord& R = mtPersonRef(r);
        static constexpr int32_t kTurn[4] = {0, 8192, -8192, 0};  // by angle mode
        uint32_t dir = p.aiTargetPerson == 0 ? R.oppGoalDir : R.angleTo[p.index % MT_PERSONS] + uint32_t(kTurn[p.aiTargetPerson & 3]);
        int32_t d = int32_t(std::sqrt(double(dist2(R, p))));
        // Support is given from at least 3072 away, so a runner who is closer is sent outward.
        if (d < 3072) d = 3072;
        pointAlong(R.pos[0], R.pos[2], dir, d);
        if (adv(p, aiPointX) > adv(p, ownFront(p)) - 128.0f) aiPointX = ownFront(p) - 128.0f * s;
        aiPointZ = clampAbs(aiPointZ, 5160.0f);
    }
    if (!r) {
        p.behaviourSub = 3;
    } else if (inSupportFour(p)) {
        // The point for this call is already placed, so a new angle mode shows on the next one.
        // Nothing leads from step 2 back to step 1.
        if (ownNear(p, p.pos[0], p.pos[2], 1280) < 2) p.aiTargetPerson = supportAngleMode(p, r);
        else if (p.behaviourSub == 1) p.behaviourSub = 2;
    } else {
        p.behaviourSub = 3;
    }
    if (p.behaviourSub == 2) {
        const uint8_t nb = p.nearest[mtSideOf(p)][0];  // the person's own list leaves it out; 255 empty
        const int n = nb == 255 ? 0 : personOf(nb);
        if (!n || dist2(mtPersonRef(n), p) >= sq(1536)) {
            aiPointX = p.pos[0] + p.vel[0] * float(steps(11));
            aiPointZ = p.pos[2];
        } else {
            // Projects from the nearest team-mate through the runner to 1664, which moves him
            // straight away from that team-mate.
            pointAlong(mtPersonRef(n).pos[0], mtPersonRef(n).pos[2], mtPersonRef(n).angleTo[p.index % MT_PERSONS], 1664);
        }
        if (p.passRating < 80) p.behaviourSub = 3;
    }
    if (p.behaviourSub == 3 || aiBehaviourShouldEnd(person, BEH_17_SUPPORT_HOLDER)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

// The tests measure round the ball, not round the runner. For 2 and 3 the current mode gets a
// smaller circle, which is easier to keep empty; for 1 it gets a larger one, which more easily
// holds an opponent.
bool aiFreeSpaceTest(int person, int k) {
    PersonRecord& p = mtPersonRef(person);
    const int same = p.behaviourSub == k ? 1 : 0;
    const float s = mtSideBitSign(p), bx = ballX(), bz = ballZ();
    const float side = float(onSide(p.pos[2], bz));
    switch (k) {
    case 1:
        if (p.formationPos >= 15 && adv(p, p.pos[0]) > adv(p, bx) + float(512 * same)) return false;
        return oppNear(p, bx + 2048.0f * s, bz, (4 + same) * 512) > 0;
    case 2: return ownNear(p, bx, bz + 2048.0f * side, (3 - same) * 512) == 0;
    case 3: return ownNear(p, bx - std::trunc(std::fabs(bx) / 10.0f) * s, bz + 2816.0f * side, (4 - same) * 512) < 2;
    case 4: return adv(p, p.pos[0]) <= float(same ? 3328 : 2816);
    default: return false;
    }
}

void aiBehFreeSpace(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p), bx = ballX(), bz = ballZ();
    const int first = firstActive(mtSideOf(p));
    if (p.behaviourSub == 0) {
        p.aiTargetPerson = 0;
        p.aiHeldCmd = uint32_t(first);
        // Mode 1 is the fallback and is entered without a test.
        p.behaviourSub = aiFreeSpaceTest(person, 4) ? 4 : aiFreeSpaceTest(person, 2) ? 2 : aiFreeSpaceTest(person, 3) ? 3 : 1;
    } else if (uint32_t(first) != p.aiHeldCmd) {
        aiResetBehaviour(person);
        return;
    }
    const float side = float(onSide(p.pos[2], bz));
    switch (p.behaviourSub) {
    case 1:
        aiPointX = bx - 2048.0f * s;
        aiPointZ = bz + 2048.0f * side;
        break;
    case 2:
        aiPointX = bx - std::trunc(std::fabs(bx) / 10.0f) * s;
        aiPointZ = bz + 2816.0f * side;
        if (aiFreeSpaceTest(person, 3)) p.behaviourSub = 3;
        break;
    case 3: {
        aiPointX = bx + 1536.0f * s;
        float z = 0.8333333f * bz;
        // With the ball at z 3000, z is 2500, only 500 away, so it becomes 4536. From 5000 it
        // becomes 6536, and the next line halves the excess over 5160 to give 5848.
        if (std::fabs(z - bz) < 1536.0f) z = z >= bz ? bz - 1536.0f : bz + 1536.0f;
        if (std::fabs(z) > 5160.0f) z = (z + (z < 0.0f ? -5160.0f : 5160.0f)) / 2.0f;
        aiPointZ = z;
        break;
    }
    default: {
        aiPointX = bx + 2048.0f * s;
        float z = 0.75f * bz;
        // With the ball at z 3000, 2250 is too close and becomes 4024; at 5000, 3750 is 1250 away
        // and stays inside the ball.
        if (std::fabs(z - bz) < 1024.0f) z = z >= bz ? bz - 1024.0f : bz + 1024.0f;
        aiPointZ = z;
        break;
    }
    }
    freeSpaceDeflect(p);
    // A failed test sets 0, so a mode is picked afresh on the next call while this call still
    // moves to its point.
    if (!aiFreeSpaceTest(person, p.behaviourSub)) p.behaviourSub = 0;
    // A loose ball lets any runner carry on; otherwise he must be the one picked and his side must
    // have the ball.
    if (!BallHolder || (PickForBehaviour19 == p.index && hasBall(p))) {
        mtPersonTrackMark(person, 1280, int(p.aiTargetPerson));
        moveOpen(person);
    } else {
        aiResetBehaviour(person);
    }
}

bool aiFreeSpaceEligible(int person) {
    PersonRecord& p = mtPersonRef(person);
    const int same = p.behaviour == BEH_19_FREE_SPACE ? 1 : 0;
    const float dz = std::fabs(std::trunc(p.pos[2] - ballZ()));
    // These apply to newcomers: someone already in behaviour 19 may stay in zone 5, but cannot
    // enter it there. abilityD 50 narrows the band to 4096 - 1200 = 2896.
    if (!same) {
        if (p.fieldZone == 4 || p.fieldZone == 5) return false;
        if (dz > float(4096 - 24 * abilityD(p))) return false;
        if (plFocusBeyond3008(person) && adv(p, p.pos[0]) + 1024.0f > adv(p, ballX())) return false;
    }
    if (plFocusInOwnHalf(person) || p.fieldZone == 0 || p.fieldZone == 1 || p.fieldZone == 4) return false;
    if (dz > float(8729 + 512 * same)) return false;
    // 12800 * 512 is 2560 squared, so anyone that close to the ball qualifies without the count of
    // team-mates below.
    if (int64_t(p.distSqToBall) <= int64_t(12800 + same) * 512) return true;
    return ownNear(p, ballX(), ballZ(), 2560 - 512 * same) < 3;
}
