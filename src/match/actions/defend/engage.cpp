/*
 * Decides on each pass whether a defender closing down strikes, blocks, tackles, chases or does
 * nothing yet. st22TryEngage walks through numbered stages and the first one that settles the
 * matter returns, so each stage may rely on those before it having let him through. The helper
 * chase switches him to state 15 and answers 1, while commit picks between that and a tackle
 * attempt. The field challengeOpp links passes: a late stage sets it, and an earlier stage acts on
 * it the next time round.
 */
#include "match/actions/defend/engage.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/defend/chasedecide.h"
#include "match/ai/shaperoles_kit.h"  // TeamTacticLevel
#include "match/actions/fall/downcalls.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/command/statecalls.h"
#include "match/actions/strike/strikestart.h"
#include "match/camera/records/records.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/padcontrol.h"
#include "match/control/commit.h"
#include "match/control/motion/continuemotion.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/sidedefence.h"
#include <cstdint>
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/smalltests.h"
#include "match/teamai/personstate.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t CMD_CALL_BIT = 0x40000u;
constexpr float GOAL_X = 13465.0f;
constexpr uint32_t WHOLE_PITCH = 13465u * 13465u - 1;
constexpr int32_t kChallengeSeconds[6] = {15, 12, 5, 4, 3, 3};  // in state 22 before he challenges, by level
// Without a squad record the ability is 0, which sends him down the weaker branches below.
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent(mtAbilityBits(r->ability, f), floor)) : 0;
}
int active(int side, int which) {
    const uint8_t n = taiSideActivePair[side & 1][which & 1];
    return n == 255 ? 1 : n % 23;
}

// "State 15": the chase at step 0, and the answer 1.
int chase(PersonRecord* p) {
    p->actionState = ACT_15_CHASE_BALL;
    p->actionStep = 0;
    return 1;
}

// Step 16: a committed challenge, or the tackle starter's answer.
int commit(int person, PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    if (r && mtAbilityBits(r->ability, ABIL_J0_FLAG) && plMayCommitTackle(person)) return chase(p);
    // While one of these two motions plays, no tackle is tried and the answer is 0.
    const uint16_t m = p->motion ? p->motion->motionId : 0;
    if (m == 718 || m == 719) return 0;
    return actTryTackle(person);
}

// How many the cone from the person toward his own goal holds.
int goalCone(int person, const PersonRecord* p) {
    // The half-width grows with the ball's distance from the centre line, 27 at z 3072; stage 15
    // builds the same cone.
    const uint32_t half = uint32_t(std::abs(int32_t(mtBall->pos[2]))) / 1024 + 24;
    return mtCountPlayersInCone(person, p->ownGoalDir, half, WHOLE_PITCH, 2);
}

}  // namespace

// An answer of 1 means this pass is settled, which includes waiting ahead of the holder; 0 leaves
// him in his present state with nothing started.
int st22TryEngage(int person, uint32_t aim) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int32_t s = (p->side & 1) ? -1 : 1;
    const int oi = active(p->side ^ 1, 0);
    const PersonRecord* o = mtPerson(uint32_t(oi));
    const PersonRecord* h = BallHolder ? mtPerson(BallHolder) : nullptr;
    const float gx = -GOAL_X * float(s);
    const uint32_t gA = mtAngleTo(p->pos[0], p->pos[2], gx, 0.0f);
    // Signed so that the own goal is at -13465 whichever side he is on; the depth limits below
    // depend on that.
    const float bx = float(int32_t(b.predX[0] * float(s)));
    const int32_t tackle = ability(p, ABIL_PLACEMENT, 20);
    const int oppKeeper = mtGroupFirstPerson((p->side ^ 1) & 1);
    // 1.
    if (actTryStrikeStart(person) || actTryBlockKick(person, aim)) return 1;
    // 2. A contested meet point.
    bool assigned = false;
    if (p->actionState == ACT_22_CLOSE_DOWN && p->actByteA == 1 && p->contestMark) {
        if (!BallHolder) {
            taiRestoreReachPrediction(person, oi);
            // Remembers that the ball action was assigned here, so that stage 4 doesn't ask for it
            // a second time on the same pass.
            assigned = true;
            if (!taiAssignBallAction(person)) {
                p->actionState = ACT_1_RUN;
                p->actionStep = 0;
                return 1;
            }
        }
        // Above 50 he leaves it at the contest; at 50 or less he goes on to the other stages.
        if (tackle > 50) return 0;
    }
    // 3. The pad.
    if (p->controlByte == 0 && taiHasController(person)) {
        // The pad's command comes first, and a held call starts the chase only if no command was
        // carried out.
        if (actDispatchCommand(person, 20)) return 1;
        if (p->heldWord & CMD_CALL_BIT) return chase(p);
    }
    // 4.
    if (!BallHolder) {
        taiRestoreReachPrediction(person, oi);
        if (!assigned && !taiAssignBallAction(person)) {
            p->actionState = ACT_1_RUN;
            p->actionStep = 0;
            return 1;
        }
    }
    // 5.
    if (mtAngleDiffAbs(p->facing, aim) >= 80 || p->contestMark) return 0;
    // 6. Early on he tackles while the score allows it.
    const int32_t rate = mtRateByte;
    // For the first rate * 20 frames a side that is level or ahead, or anyone within 5120 of his
    // own goal, gets a tackle attempt and nothing more. Only a trailing side further out, a ball
    // wider than 5672, or one at rest within 1024 reaches the later stages this early.
    if (p->stateFrames < rate * 20 && !(b.speed == 0 && p->distSqToBall < 1024u * 1024u)) {
        if (std::abs(int32_t(b.pos[2])) < 5672) {
            const int team = p->team & 1;
            if (recGetTeamScore(team, 0) >= recGetTeamScore(team ^ 1, 0) || p->ownGoalDist2 < 5120u * 5120u)
                return actTryTackle(person);
        }
    }
    // 7. The press reach.
    const int32_t press = ability(p, ABIL_RUN_TIMING, 40);
    int32_t q;
    // An ability of 60 becomes 99 at setting 0, since 110 is capped, 30 at setting 2 and stays 60
    // otherwise. The result widens the reach in stage 9.
    switch (TeamPressSetting[p->team & 1]) {
    case 0: q = press + 50; break;
    case 2: q = press / 2; break;
    default: q = press; break;
    }
    if (q > 99) q = 99;
    if (p->stateTimer) return 0;
    // Ahead of the holder he waits for him; but a holder standing off a ball
    // at rest never comes, and the closer nearer that ball than he would
    // stand by it for good: he goes on to the challenge, which takes a ball
    // at rest.
    const bool deadBall = h && b.speed == 0 && h->runSpeed == 0 && p->distSqToBall < h->distSqToBall;
    if (!deadBall && st22AheadOfOpp(person)) return 1;
    // 8. Hold off where the cover is thin.
    bool hold = p->fieldZone <= 4 && plFocusInOwnHalf(person) && mtPersonOpponentWithin(person, 2048) &&
                goalCone(person, p) <= 1;
    // Without this flag he always counts as holding off. Holding off allows a tackle attempt but
    // no chase, unless mtSideShouldHold lifts it.
    if (!SideDefenceFlag[p->side & 1]) hold = true;
    if (!mtSideShouldHold(person) && hold) return actTryTackle(person);
    // 9. The challenge once marked.
    if (BallTouchTimer >= float(plSteps(16)) && p->challengeOpp &&
        int32_t(p->ballDist) < q * 4 + p->stateFrames / 8 + 512) {
        // The reach tested above grows as he stays in the state: with q 60 and 400 frames it is
        // 240 + 50 + 512 = 802, so a long stand-off ends in a challenge.
        uint32_t ref;
        bool go = false;
        if (h) {
            // A ball at rest, or a holder standing still under these conditions, needs no angle
            // test. Otherwise the holder's facing, or the free ball's direction, must differ from
            // the aim by 96 or more.
            if ((h->runSpeed == 0 && !TeamAiMatchFlag) || b.speed == 0 || (h->runSpeed == 0 && p->runSpeed == 0)) go = true;
            ref = h->facing;
        } else {
            ref = b.dir;
        }
        if (go || mtAngleDiffAbs(ref, aim) >= 96) return chase(p);
    }
    // 10. Time to mark the challenge.
    int lv = mtLevelTo5();
    if (p->controlByte == 2 && lv < 2) lv = 2;
    // Stage 9 has already run, so a mark set here takes effect on a later pass. At level 2 the
    // wait is 5 * rate frames, converted to steps.
    if (p->stateFrames > taiFramesToSteps(kChallengeSeconds[lv] * rate)) {
        p->challengeOpp = 1;
    } else if (p->controlByte == 0 || mtLevelTo5() >= 2) {
        const PersonRecord* m2 = mtPerson(uint32_t(active(p->side, 1)));
        // Heavy pressure marks the challenge early, but only with the second active team-mate
        // deeper than he is to cover behind him.
        if (SidePressureCount[p->side & 1] >= 128 && m2->pos[0] * float(s) < p->pos[0] * float(s)) p->challengeOpp = 1;
    }
    // 11.
    if (mtLevelTo5() <= 2 && b.speed != 0 && p->ballDist >= 513 && mtAngleDiffAbs(gA, aim) <= 112) return 0;
    if (p->pos[0] * float(s) > -4096.0f && taiIsUrgentToScore(person)) return chase(p);
    // 12. The engagement mode by level and skill.
    int mode;
    // Modes run from 0, no action, to 3. An ability of 65 gives mode 1 at level 1 and mode 2 at
    // level 2; from level 3 up it gives mode 3, and 40 or less mostly gives 2.
    switch (mtLevelTo5()) {
    case 0: mode = 0; break;
    case 1: mode = tackle < 70 ? 1 : 2; break;
    case 2: mode = tackle < 70 ? 2 : 3; break;
    default: mode = (tackle > 40 || plFocusOwnBeyond8729(person)) ? 3 : 2; break;
    }
    if (p->controlByte == 2 && mode < 2) mode = 2;
    const int32_t az = std::abs(int32_t(b.pos[2]));
    if (mode == 0) return 0;
    if (mode == 1) {
        // 13.
        if (bx < -10265.0f && az < 4648) return chase(p);
        // Outside the danger zone he leaves a ball alone whose previous direction is within 57 of
        // his facing.
        if (bx >= -6732.5f && mtAngleDiffAbs(b.prevDir, p->facing) < 57) return 0;
        return commit(person, p);
    }
    if (mode == 2) {
        // 14. The danger radius around the own goal.
        const int64_t v = shaperole::TeamTacticLevel(p->team & 1) / 7;
        // The higher the team's tactic level, the further out he chases: a level of 70 gives 10 *
        // 160 + 4224 = 5824.
        const int64_t rr = v * 160 + 4224;
        if (bx < -10265.0f && az < 4648) return chase(p);
        if (mtPlayCase->sideFlag[(p->side ^ 1) & 1]) {
            // With the other side's flag set, zone 5 takes the place of the radius test.
            if (p->fieldZone == 5) return chase(p);
        } else {
            const int64_t dx = int64_t(b.pos[0] - gx), dz = int64_t(b.pos[2]);
            if (dx * dx + dz * dz < rr * rr) return chase(p);
        }
        const bool atKeeper = BallHolder == oppKeeper;
        // Within 384 of the ball, or with the opposing keeper holding it, he chases instead of
        // going through commit. Outside this box-sized area the same choice first needs an angle
        // of 49 or more.
        if (az <= 5160 && bx <= -8217.0f) return (p->ballDist >= 384 && !atKeeper) ? commit(person, p) : chase(p);
        if (mtAngleDiffAbs(b.dir, aim) < 49) return 0;
        return (p->ballDist >= 384 && !atKeeper) ? commit(person, p) : chase(p);
    }
    // 15. Mode 3.
    if (h) {
        // An opponent within 512 who is roughly facing him is chased straight away.
        if (p->distTo[oi] < 512u * 512u && mtAngleDiffAbs(o->facing, o->angleTo[person]) < 64) return chase(p);
        if (BallHolder == oppKeeper) return chase(p);
    }
    if (bx < -7193.0f && h) {
        const uint32_t half = uint32_t(az) / 1024 + 24;
        const int c = mtCountPlayersInCone(person, p->ownGoalDir, half, WHOLE_PITCH, 2);
        if (TeamAiMatchFlag) {
            if (c <= 1 && mtAngleDiffAbs(b.dir, p->facing) < 65) return 0;
        } else if (c < 2 && mtAngleDiff(o->angleTo[person], p->moveDir) <= 16384) {
            if (az > 3112 && mtAngleDiffAbs(b.dir, p->facing) < 65) return 0;
            if (p->distSqToBall > 512u * 512u) return 0;
            return chase(p);
        } else if (az > 3112 && mtAngleDiffAbs(b.dir, p->facing) < 65 && mtAngleDiffAbs(h->angleTo[person], b.dir) > 64) {
            return 0;
        }
        if (p->distSqToBall > 512u * 512u) return 0;
        return chase(p);
    }
    // Reached with a free ball, or a held one further from his goal. Each test here can only stop
    // him; passing them all leads to commit.
    if (mtAngleDiffAbs(aim, b.prevDir) <= 80) return 0;
    if (!(az <= 5160 && bx <= -7193.0f) && mtAngleDiffAbs(b.dir, aim) < 49) return 0;
    if (mtAngleDiff(o->angleTo[person], p->moveDir) > 16384) return 0;
    return commit(person, p);
}
