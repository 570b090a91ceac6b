/*
 * Places the players while a corner, free kick, throw-in or other restart is being set up, and
 * steers each one through a throw-in. taiRestartPlace takes the base point the set-piece code
 * leaves in MarkPointX/Z, shifts it by slot, tactic level and possession, and hands it to
 * aiRunToTarget. taiThrowInStep is a state machine on behaviourSub: steps 1 and 2 use that same
 * placing, while the others work out targets or mark points of their own. Between calls the state
 * lives in the person record, where plan, aiPlanStep and aiTargetPerson serve as countdown and
 * flags.
 */
#include "match/teamai/restartplace.h"
#include "match/core/reads.h"
#include "match/core/behaviours.h"
#include "match/setpiece/strategybits.h"

#include <cmath>
#include <cstdlib>

#include "match/ai/markpos.h"
#include "match/ai/plans/plandribblekit.h"
#include "match/actions/common/shared.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/cornerpos.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/dispatch.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/tacticlevel.h"
#include "match/teamai/restartzone.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/thinkframe.h"
#include "match/teamai/throwin.h"

namespace {

constexpr float kPenaltySpot = 10649.0f;
constexpr int32_t kLandingNone = 32767;
constexpr uint16_t kFlightKind = 3;    // the ball's play kind of a kick in flight
constexpr AbilityField kAttackAbility = ABIL_RUN_TIMING;  // the player's attacking ability

// Frame counts up to 32 come from the table, with negatives read as 0; only larger ones go through
// the conversion call.
int steps(int n) { return n <= 32 ? int(FrameStepTable[n < 0 ? 0 : n]) : taiFramesToSteps(n); }
// Tactic level and possession are looked up by team, whereas the lines in TeamLines are looked up
// by side; the two indexes must not be swapped. The cap at 4 keeps the (4 - L) weight in
// taiRestartPlace from going negative.
int tacticLevel(const PersonRecord* p) { return SideTacticLevel[p->team & 1] > 4 ? 4 : SideTacticLevel[p->team & 1]; }
bool withoutBall(const PersonRecord* p) { return SideOutOfPossession[p->team & 1] == 1; }
// The difference wraps at 16 bits, so the sign gives the shorter way round: from 65000 to 1000
// yields 1536, not -64000.
int16_t signedTurn(uint32_t from, uint32_t to) { return int16_t(uint16_t(to - from)); }
// Strictly inside: a point exactly r away does not count. The square is taken in 64 bits so that a
// large r cannot overflow.
bool within(float x0, float z0, float x1, float z1, int32_t r) { return mtDistSqInt(x0, z0, x1, z1) < int64_t(r) * r; }
void limitAbs(float& v, float limit) {
    if (std::fabs(v) > limit) v = limit * mtSignOf(v);
}
bool chanceOfAbility(const PersonRecord* p, uint32_t floor) {
    return mtChance(int16_t(plan1kit::rescaled(p, kAttackAbility, floor))) != 0;
}

// Off his think frame a computer player repeats his last command, buttons released.
bool repeatLastCommand(PersonRecord* p) {
    // heldCopy was saved by taiRestartPlace on the last think frame that got past its holder test,
    // so the player keeps running the same way until he thinks again.
    p->heldWord = 0;
    p->commandWord = p->heldCopy;
    return true;
}

// The set pieces' base point of the behaviour, into MarkPointX/Z.
void placeByBehaviour(PersonRecord* p) {
    // Only behaviours 1 to 4 write the mark point; any other leaves MarkPointX/Z as the previous
    // caller set them.
    switch (p->behaviour) {
    case BEH_1_CORNER_SETUP: spPlaceForCorner(p->index); break;
    case BEH_2_FREE_KICK_SETUP: spPlaceForFreeKick(p->index, mtPersonAt(SetPiecePartner)->side & 1); break;
    case BEH_3_THROW_IN: spPlaceForThrowIn(p->index); break;
    case BEH_4_RESTART_PLACE: spPlaceForRestart(p->index); break;
    default: break;
    }
}

bool strategyCodeSet(int team, uint8_t code) {
    for (uint8_t c : ActiveStrategyCodes[team & 1])
        if (c == code) return true;
    return false;
}

// Adjusts x and z in place for the side in possession. Here s is the sign of the goal attacked, so
// adding a multiple of s moves a player upfield at either end.
void attackingPlace(PersonRecord* p, float& x, float& z, float s, int L) {
    static constexpr int16_t kWander[4][2] = {{512, 0}, {0, 512}, {-512, 0}, {0, -512}};
    // The low two bits of aiPlanTimer pick one of four 512-unit offsets, so a waiting player
    // shifts about his place. In his own half the sideways offsets shrink to 256.
    const uint32_t w = p->aiPlanTimer & 3u;
    p->aiJitterX = kWander[w][0];
    p->aiJitterZ = int16_t(plFocusInOwnHalf(p->index) ? kWander[w][1] / 2 : kWander[w][1]);
    const uint8_t slot = p->formationPos;
    if (p->behaviour == BEH_1_CORNER_SETUP) {
        if (p->aiReactTimer == 0) {
            // Slots 4 and 5 stay 1024 behind the halfway line as cover and slots 1, 2, 3, 6 and 7
            // stand on it. Slots 8, 9, 22 and 23 go 1536 beyond it only when more than three
            // runners are already counted.
            switch (slot) {
            case 4: case 5: x = -1024.0f * s; break;
            case 8: case 9: case 22: case 23: x = RunnerCount > 3 ? 1536.0f * s : 0.0f; break;
            case 1: case 2: case 3: case 6: case 7: x = 0.0f; break;
            default: break;
            }
        }
        // The division is whole: levels 0 and 1 leave z alone, 2 and 3 give weight 1, and 4 gives
        // weight 2.
        z = mtLerp10(z, 0.0f, L / 2);
    } else if (p->behaviour == BEH_3_THROW_IN) {
        // The three groups decide which shifts apply. The keep slots get neither, slots 29 to 40
        // get only the push upfield and inward, the toFront slots get only the pull to the fore
        // line, and the remaining slots get both.
        const bool keep = (slot >= 1 && slot <= 4) || slot == 6 || slot == 7;
        const bool toFront = slot == 8 || slot == 9 || slot == 15 || slot == 16 || slot == 22 || slot == 23;
        const bool forward = slot >= 29 && slot <= 40;
        if (!keep && !forward) x = mtLerp100(x, TeamLines[p->side & 1].foreLine, float(L * 5));
        if (!keep && !toFront) {
            x += float(L * 512) * s;
            z = mtLerp10(z, 0.0f, L / 2);
        }
        limitAbs(x, 10179.667f);
    }
    x += float(p->aiJitterX);
    z += float(p->aiJitterZ);
    // Slots below 17 stop 512 short of the limit that holds for everybody.
    if (slot < 17) limitAbs(x, 11545.0f);
    limitAbs(x, 12057.0f);
    // This tests the target of the earlier call, since the new one is not stored yet. Once he has
    // arrived, a new offset is drawn for later calls, and this call's point is replaced by his own
    // position carried on by his velocity, so he pauses. The pause is half a second of frames, 30
    // when the rate is unset.
    if (p->runSpeed == 0 && within(p->pos[0], p->pos[2], p->targetX, p->targetZ, 256)) {
        p->aiPlanTimer = uint32_t(mtRandom(4));
        p->aiPauseTimer = uint8_t((mtFramesPerSecond ? mtFramesPerSecond : 60) / 2);
        x = p->pos[0] + float(steps(4)) * p->vel[0];
        z = p->pos[2] + float(steps(4)) * p->vel[1];
    }
}

// A free-kick attacker in the ball's lane towards goal steps off it sideways.
void freeKickLane(PersonRecord* p, float x, float& z, float s) {
    // All conditions must hold: the player is past field zone 1, the ball is within 10240 of the
    // goal centre, and the ball's direction lies 0 to 4095 round from his refDir.
    const float gx = MT_HALF_LENGTH * s, bx = mtBall->pos[0], bz = mtBall->pos[2];
    const int16_t run = signedTurn(p->refDir, mtBall->dir);
    if (plGetFieldZone(p->index) <= 1 || run < 0 || run > 4095 || !within(bx, bz, gx, 0.0f, 10240)) return;
    const uint32_t toGoal = mtAngleTo(bx, bz, gx, 0.0f);
    // z is captured by reference, so the later calls measure the spot after it has been moved.
    auto gap = [&] { return signedTurn(toGoal, mtAngleTo(bx, bz, x, z)); };
    // The lane is 3072 wide, about 17 degrees, and lies on one side of the line from ball to goal
    // centre; a negative gap means the spot is already clear.
    if (gap() < 0 || gap() > 3072) return;
    const float side = mtSignOf(p->pos[2]);
    z += 256.0f * side;
    // If 256 was not enough he moves 512 more, 768 in all. The limit on z comes last and so wins
    // over the step.
    if (gap() >= 0 && gap() <= 3072) z += 512.0f * side;
    limitAbs(z, 2344.0f);
}

// Persons 1 to 11 are one side and 12 to 22 the other. The player himself is left out, so the
// result can be compared directly with the number of runs allowed.
int sideMatesRunningIn(const PersonRecord* p) {
    const int first = p->side & 1 ? 12 : 1;
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* o = mtPersonAt(i);
        if (i != p->index && mtPersonIsActive(o) && o->behaviour == BEH_3_THROW_IN && o->behaviourSub == 6) n++;
    }
    return n;
}

void clearScratch(PersonRecord* p) {
    // During a throw-in, plan is not a plan number but a countdown in think frames, which
    // taiThrowInStep lowers.
    p->plan = 0;
    p->aiPlanStep = p->aiTargetPerson = p->aiHeldCmd = p->aiReactTimer = p->aiPlanTimer = 0;
}

void restartSpot(float& px, float& pz) { taiGetRestartSpot(&px, &pz, SetPieceKicker); }

// Step 3: the runner waits on his spot, re-spaces round it and keeps the thrower in view.
void throwInWait(PersonRecord* p, float px, float pz) {
    const PersonRecord* m = mtPersonAt(ThrowInTaker);
    const bool farFromTarget = !within(p->pos[0], p->pos[2], p->targetX, p->targetZ, 1409);
    if (farFromTarget && mtAngleDiff(p->moveDir, p->oppGoalDir) < 8192) p->wallMark = 6;
    else p->wallMark = within(p->pos[0], p->pos[2], p->targetX, p->targetZ, 896) ? 3 : 4;
    // Everything below is for a runner who has stopped on his target; until then only wallMark
    // changes.
    if (p->runSpeed != 0 || !within(p->pos[0], p->pos[2], p->targetX, p->targetZ, 256)) return;
    // Having ended up 4608 or more from the throw, he is of no use there and step 4 finds him a
    // new spot.
    if (!within(p->pos[0], p->pos[2], px, pz, 4608)) {
        p->behaviourSub = 4;
        return;
    }
    p->wallMark = 2;
    p->aiPlanStep = 0;
    // The countdown holds him only while he is at least 1434 from the throw; closer than that he
    // is re-spaced at once. Flag 1 of ThrowInFlags stops re-spacing altogether.
    if ((!within(p->pos[0], p->pos[2], px, pz, 1434) && p->plan) || (ThrowInFlags & 1)) return;
    // The squared range is 3072 squared. With nobody counted in front of the thrower, the runner
    // gives up his spot to look for another.
    if (mtCountPlayersInCone(m->index, m->facing, 32, 9437184, 2) == 0) {
        p->behaviourSub = 4;
        return;
    }
    const int side = p->side & 1;
    // He leaves for a new spot only when both counts within 768 reach two: the one round his
    // target and the one round where he stands.
    if (!(p->aiPlanStep || mtCountTargetsNear(side, p->targetX, p->targetZ, 768) < 2 ||
          mtCountOutfieldNear(side, p->pos[0], p->pos[2], 768) < 2)) {
        p->behaviourSub = 4;
        return;
    }
    // This random point, 256 to 383 from his home spot, survives only in the last branch below;
    // the other two overwrite it.
    const uint32_t a = uint32_t(mtRandom(65536));
    const int32_t r = 256 + mtRandom(128);
    p->targetX = p->aiHomeX + float(mtCosMul(a, r));
    p->targetZ = p->aiHomeZ + float(mtNegSinMul(a, r));
    const uint32_t mToHome = mtAngleTo(m->pos[0], m->pos[2], p->aiHomeX, p->aiHomeZ);
    // aiTargetPerson is a flag here, not a person. At 0 he returns home, and it becomes 1 once the
    // thrower faces that home within 45 degrees. At 1 he moves onto the thrower's facing line, and
    // it drops back to 0 when the thrower turns away.
    if (p->aiTargetPerson == 0) {
        p->targetX = p->aiHomeX;
        p->targetZ = p->aiHomeZ;
        if (mtAngleDiff(m->facing, mToHome) < 8192) p->aiTargetPerson = 1;
    } else if (mtAngleDiff(m->facing, mToHome) < 8192) {
        // Keeping his present distance from the throw makes him slide across into view instead of
        // running in or out; 2048 is the least he may stand off.
        int32_t d = int32_t(std::sqrt(double(mtDistSqInt(p->pos[0], p->pos[2], px, pz))));
        if (d < 2048) d = 2048;
        p->targetX = m->pos[0] + float(mtCosMul(m->facing, d));
        p->targetZ = m->pos[2] + float(mtNegSinMul(m->facing, d));
    } else {
        p->aiTargetPerson = 0;
    }
    p->setPieceStyle = uint32_t(4864 - 12 * int32_t(p->tiredness));  // the runner's speed cap
    p->plan = uint16_t(mtChance(10) ? steps(1) : steps(1) + FrameStepTable[mtRandom(3)]);
}

// Step 4: the first of three spots round the throw with no side-mate near.
void throwInSpot(PersonRecord* p, float px, float pz) {
    const bool nearLine = std::fabs(px) >= 12057.0f;
    const float centreSide = -mtSignOf(px);  // turns towards the centre spot
    const float ballSide = mtPersonAt(ThrowInTaker)->side & 1 ? -1.0f : 1.0f;
    // Straight across the pitch from the throw, the direction the three tries are turned from.
    const uint32_t base = mtAngleTo(px, pz, px, 0.0f);
    const int32_t r = taiRestartRadius(p->index) + mtRandom(256);
    bool found = false;
    // Away from the goal lines the tries are straight in, then 6144 to one side, then 9216 round.
    // Near a goal line the last two share an angle, and the third differs by its fixed distance of
    // 3712.
    for (int t = 0; t < 3 && !found; t++) {
        int32_t turn = 0, dist = r;
        if (t == 0) turn = nearLine ? int32_t(centreSide * 2048.0f) : 0;  // 63488 is -2048
        else if (t == 1) turn = nearLine ? int32_t(centreSide * -9216.0f) : int32_t(ballSide * 6144.0f);
        else {
            turn = -9216;  // 56320
            if (nearLine) {
                dist = 3712;
                turn = int32_t(centreSide * -9216.0f);
            }
        }
        const uint32_t a = uint32_t(int32_t(base) + turn) & 0xFFFFu;
        float sx = px + float(mtCosMul(a, dist)), sz = pz + float(mtNegSinMul(a, dist));
        limitAbs(sx, 13209.0f);
        if (mtCountOutfieldNear(p->side & 1, sx, sz, 640) == 0) {
            found = true;
            p->aiPlanStep = 1;
            p->aiHomeX = p->targetX = sx;
            p->aiHomeZ = p->targetZ = sz;
        }
    }
    // With all three spots taken, his present position becomes home and the target is left alone.
    // Step 3 follows either way and sends him back here if he is badly placed.
    if (!found) {
        p->aiHomeX = p->pos[0];
        p->aiHomeZ = p->pos[2];
    }
    p->behaviourSub = 3;
    p->plan = uint16_t(steps(4));
    p->aiTargetPerson = 0;
}

// Step 6: a run into the space beyond the throw.
void throwInRun(PersonRecord* p, float px, float pz, float s, int L) {
    spPlaceForThrowIn(p->index);
    float x = MarkPointX, z = MarkPointZ;
    // Measured from the throw to the goal line attacked, kinds 0 and 3 run half the way, 1 a third
    // and 2 two thirds. They also differ in how far z is drawn to the throw's side.
    switch (p->aiTargetPerson & 3u) {
    case 0: x = (MT_HALF_LENGTH * s + px) / 2.0f; break;
    case 1: x = (2.0f * px + MT_HALF_LENGTH * s) / 3.0f; z = mtLerp10(z, pz, 2); break;
    case 2: x = (2.0f * MT_HALF_LENGTH * s + px) / 3.0f; z = mtLerp10(z, pz / 2.0f, 3); break;
    default: x = (MT_HALF_LENGTH * s + px) / 2.0f; z = mtLerp10(z, pz / 5.0f, 5); break;
    }
    // On the throw's side a wide run is brought halfway back to 5160: z of 7160 becomes 6160.
    if (mtSignOf(z) == mtSignOf(pz) && std::fabs(z) > 5160.0f) z = (z + 5160.0f * mtSignOf(z)) / 2.0f;
    x += float(p->aiJitterX);
    z += float(p->aiJitterZ);
    // On arrival the next run is chosen. x and z are already worked out, so the new kind and
    // offset take effect from the next call. Later tests override earlier ones, kind 3 last.
    if (p->runSpeed == 0 && within(p->pos[0], p->pos[2], p->targetX, p->targetZ, 256)) {
        p->aiJitterX = int16_t(mtRandom(512));
        p->aiJitterZ = int16_t(mtRandom(512));
        p->aiTargetPerson = 0;
        if (mtCountOppNearPerson(p->index, 2048) > 1) {
            // Marked closely: a short run for a player of that style, a deep one for a runner.
            if (plan1kit::flag(p, ABIL_A28_FLAG)) p->aiTargetPerson = 1;
            if (plan1kit::flag(p, ABIL_A31_FLAG)) p->aiTargetPerson = 2;
        }
        if (plFocusBeyond6016(p->index) && chanceOfAbility(p, 20)) p->aiTargetPerson = 3;
        p->plan = uint16_t(steps(4));
        const PersonRecord* k = mtPersonAt(SetPieceKicker);
        // A thrower not facing him within 2048, about 11 degrees, ends the run. Step 2 then needs
        // the countdown just set to run out before he may go again.
        if (mtAngleDiff(k->facing, k->angleTo[p->index]) > 2048) p->behaviourSub = 2;
    }
    (void)L;
    aiRunToTarget(p->index, x, z);
}

}  // namespace

void taiRestartPlace(int person) {
    PersonRecord* p = mtPersonAt(person);
    // The holder is left to his own play; 0 means no holder, as person 0 is the referee.
    if (BallHolder != 0 && BallHolder == p->index) return;
    if (!taiIsThinkFrame(person)) {
        repeatLastCommand(p);
        return;
    }
    // Saved before this frame's target is set, for the frames in between to repeat.
    p->heldCopy = p->commandWord;
    CurAttackSign = mtSideBitSign(p);
    const float s = CurAttackSign;
    const int L = tacticLevel(p);
    float x = 0.0f, z = 0.0f;
    if (withoutBall(p)) {
        placeByBehaviour(p);
        x = MarkPointX;
        z = MarkPointZ;
        if (p->behaviour == BEH_1_CORNER_SETUP && strategyCodeSet(p->team, 9) && p->formationPos > 21) x += 1536.0f * s;
        if (p->behaviour == BEH_2_FREE_KICK_SETUP) limitAbs(x, kPenaltySpot);
        // The two shifts trade off by level. At level 0 there is no push upfield and a weight of
        // 20 to the rear line; at level 4 the push is 2048 and the weight 0.
        if (p->formationPos > 9) {
            x += float(L * 512) * s;
            x = mtLerp100(x, TeamLines[p->side & 1].rearLine2, float((4 - L) * 5));
        }
    } else {
        // Once the kick is in the air and its landing point is known, attackers keep their runs
        // instead of being placed afresh.
        if (mtBall->touchKind == kFlightKind && KickLandingPoint[0] != kLandingNone) {
            repeatLastCommand(p);
            return;
        }
        placeByBehaviour(p);
        x = MarkPointX;
        z = MarkPointZ;
        attackingPlace(p, x, z, s, L);
        if (p->behaviour == BEH_2_FREE_KICK_SETUP) freeKickLane(p, x, z, s);
        // In mode 5 the line counts only if the task test holds and the opponents have more than
        // one player on the pitch; in other modes it always does.
        const bool guardLine = mtGameModeWord != 5 || (mtMode5TaskTest() && taiCountSideOnPitch((p->side & 1) ^ 1) > 1);
        if (guardLine) {
            // Onside: not beyond the opponents' last line less a step.
            const float line = TeamLines[(p->side & 1) ^ 1].rearLine2 - 256.0f * s;
            // Multiplying both sides by s makes one test serve both directions: with s = -1 and a
            // line of -4744, x = -6000 is beyond it and is brought back to -4744.
            if (s * x > s * line) x = line;
        }
    }
    // Cleared because throwInRun adds these same fields to its own target; a leftover offset would
    // shift the first run.
    p->aiJitterX = p->aiJitterZ = 0;
    aiRunToTarget(person, x, z);
}

void taiThrowInStep(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (person == SetPieceKicker) return;  // the thrower has his own state
    // The countdown falls before the step is handled, so a step that tests for 0 acts on the very
    // frame it runs out.
    if (taiIsThinkFrame(person) && p->plan) p->plan--;
    const float s = mtSideBitSign(p);
    const int L = tacticLevel(p);
    float px = 0.0f, pz = 0.0f;
    restartSpot(px, pz);
    switch (p->behaviourSub) {
    case 0:
        clearScratch(p);
        p->behaviourSub = withoutBall(p) ? 1 : 2;
        break;
    case 7:
        clearScratch(p);
        p->behaviourSub = 8;
        p->aiReactTimer = mtPersonAt(SetPieceKicker)->markTarget;
        p->plan = uint16_t(steps(32));
        break;
    case 1: taiRestartPlace(person); break;
    case 2: {
        bool run = false;
        // L / 2 caps the runs at once: none at levels 0 and 1, one at 2 and 3, two at 4.
        if (p->plan == 0 && sideMatesRunningIn(p) < L / 2 && plFocusBeyond6016(person)) {
            // With level 2 and a role class of 1 the reach is 4 * 768 + 2048 = 5120 from the fore
            // line. Slots above 16 may also go from farther off, on an ability draw.
            const float reach = float((L + 2 * actRoleClass(person, 0)) * 768 + 2048);
            run = std::fabs(p->pos[0] - TeamLines[p->side & 1].foreLine) < reach ||
                  (p->formationPos > 16 && chanceOfAbility(p, 40));
        }
        if (run) {
            p->behaviourSub = 6;
            p->plan = uint16_t(steps(32));
            p->aiTargetPerson = 0;
        } else {
            taiRestartPlace(person);
        }
        break;
    }
    case 3: throwInWait(p, px, pz); break;
    case 4: throwInSpot(p, px, pz); break;
    case 5: {
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], kPenaltySpot * s, 0.0f);
        p->targetX = p->pos[0] + float(mtCosMul(a, 1408));
        p->targetZ = p->pos[2] + float(mtNegSinMul(a, 1408));
        // The gap is unsigned, so a small turn the other way, say -1000, reads as 64536 and
        // passes. Only gaps from 6145 to 26623 miss the extra lead.
        const uint16_t gap = uint16_t(p->facing - p->moveDir);
        if (std::fabs(p->targetZ) < MT_HALF_WIDTH && (gap <= 6144 || gap > 26623))
            p->targetX += (p->runSpeed > 4864 - 12 * int32_t(p->tiredness) ? 2048.0f : 1024.0f) * s;
        p->wallMark = 5;
        break;
    }
    case 6: throwInRun(p, px, pz, s, L); break;
    case 8: {
        // The mark point lies 3328 from the throw on the way to his own penalty spot. This step
        // leaves targetX/Z untouched, so it returns before the limits, and goes on to ordinary
        // placing when the countdown ends.
        const uint32_t a = mtAngleTo(px, pz, -kPenaltySpot * s, 0.0f);
        MarkPointX = px + float(mtCosMul(a, 3328));
        MarkPointZ = pz + float(mtNegSinMul(a, 3328));
        if (p->plan == 0) p->behaviourSub = 1;
        return;
    }
    default: break;
    }
    // Steps 3 to 5 write the target directly, so this is where it is kept within bounds.
    limitAbs(p->targetX, 13209.0f);
    limitAbs(p->targetZ, 8473.0f);
}
