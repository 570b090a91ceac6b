// The receiving player's decision: counts awkward receptions, hits a ball
// about to run out near the attacked goal line with the cross button, stops
// a standing receiver under pressure, keeps him off the touch line, may start
// a cross, clearance or shooting plan at once, and otherwise steers him.
#include "match/teamai/receivedecide.h"

#include <algorithm>
#include <cmath>

#include "match/ai/receiverplay.h"
#include "match/ai/plans/plan.h"
#include "match/control/abilities.h"
#include "match/control/runaround.h"
#include <cstdint>
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/squad.h"
#include "match/teamai/clearcheck.h"  // aiCheckClearance
#include "match/teamai/runrisk.h"
#include "match/teamai/holdersit.h"
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

uint8_t receiveCount[2];

namespace {

// Multiplying an x by this gives a depth that grows toward the goal the player attacks, so one
// threshold serves both sides.
float signOf(const PersonRecord* p) { return mtSideOf(p) ? -1.0f : 1.0f; }

constexpr uint32_t kNoRun = 65534u;
constexpr uint32_t kCrossButton = 0x2000u;
constexpr float kGoalLineX = 13465.0f, kTouchLineZ = 8729.0f;

// The abilities read here.
constexpr AbilityField kAbilityA = ABIL_C14;            // dribbling
constexpr AbilityField kAbilityC = ABIL_D7;
constexpr AbilityField kAbilityE = ABIL_CROSSING;
constexpr AbilityField kAbilRunTiming = ABIL_RUN_TIMING;  // start of the runs into the box

int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t v = sq ? mtAbilityBits(sq->ability, f) : 0;
    return int32_t(plRescalePercent(v, floor));
}

// A sector (a, w, r) holds an opponent when the sector test is not clear.
bool occupied(int person, uint32_t a, uint32_t w, uint32_t r2) {
    // r2 is a squared radius: 1048576 stands for 1024 units. The casts wrap the angle to one turn
    // of 65536.
    return plSectorClear(person, uint16_t(a), uint16_t(w), r2) == 0;
}

int stop(int person) {
    aiSetStickCommand(person, kNoRun, 0);
    return 1;
}

int steer(int person, uint32_t a) {
    aiSetStickCommand(person, a, 0);
    return 1;
}

int pathIndex(int steps) { return std::clamp(steps, 0, BALL_PREDICT_STEPS - 1); }

double distSqToPoint(const PersonRecord* p, int idx) {
    const double dx = double(mtBall->predX[idx]) - p->pos[0], dz = double(mtBall->predZ[idx]) - p->pos[2];
    return dx * dx + dz * dz;
}

// The countdown tests apply only while it is above 1: arrival sooner than 6 or later than 32
// frames, or a ball off the ground, is awkward. Action step 1 always counts; step 3 counts when he
// faces more than 8192, an eighth of a turn, from the stored angle.
bool awkward(const PersonRecord* p) {
    const BallRecord* b = mtBall;
    bool bad = false;
    if (b->possessionCountdown > 1) {
        const int eta = b->possessionCountdown;
        bad = eta < taiFramesToSteps(6) || eta > taiFramesToSteps(32) || !ballOnGround();
    }
    if (p->actionStep == 1) bad = true;
    if (p->actionStep == 3 && mtAngleDiff(p->facing, p->storedAngles[0]) > 8192) bad = true;
    return bad;
}

// Plans 3, 12 and 13 started while the ball is still far off; -1 when none.
int earlyPlan(int person, PersonRecord* p) {
    // The first plan that passes wins, in the order wing play, clearance, shooting approach,
    // escape. The gate returns the result unchanged, so 1 ends the frame and 2 runs the new plan
    // at once.
    const BallRecord* b = mtBall;
    const float s = signOf(p), x = s * p->pos[0], az = std::fabs(p->pos[2]);
    const bool beyond = plFocusBeyond3008(person) != 0;
    // The opponent radius grows with the rescaled ability: 60 gives (60 + 64) * 16 = 1984. With
    // nobody that near, a ball travelling more than 24576 (135 degrees) off his facing also lets
    // the cross be tried. When aiCheckCross refuses, the later plans still get their turn.
    if (beyond && plGetFieldZone(p->index) == 4 && p->ballDist < 2048 && mtAngleDiff(p->facing, b->prevDir) < 16384 &&
        (mtPersonOpponentWithin(person, (rescaled(p, kAbilityC, 40) + 64) * 16) ||
         mtAngleDiff(p->facing, b->dir) > 24576)) {
        if (aiCheckCross(person, 0)) {
            aiSetPlan(person, PLAN_3_WING_PLAY);
            return 1;  // the cross starts next frame
        }
    }
    if (aiCheckClearance(person, p->oppGoalDir)) {
        aiSetPlan(person, PLAN_12_ESCAPE);
        return 2;
    }
    if (beyond) {
        if (mtAngleDiff(p->facing, p->refDir) < 16384 && az < 2856.0f && x > 10777.0f) {
            aiSetPlan(person, PLAN_13_SHOOTING_APPROACH);
            return 2;
        }
        // d moves the start line away from the goal for better run timing: 70 gives 448, so the
        // run may start from 7705 - 448 = 7257.
        const int32_t d = rescaled(p, kAbilRunTiming, 40) * 64 / 10;
        const int32_t r = rescaled(p, kAbilityE, 30) * 5 + 1024;
        const double ahead = distSqToPoint(p, pathIndex(taiFramesToSteps(6)));
        // Tiredness lowers the speed he must have: 50 gives 6400 - 600 = 5800. The bounds on ahead
        // are squares, so the ball six frames on must lie between 512 and 1024 units from where he
        // is now.
        if (p->runSpeed > 6400 - 12 * int32_t(p->tiredness) && mtAngleDiff(p->facing, b->prevDir) < 8192 &&
            az < 2856.0f && x > float(7705 - d) && ahead > 262144.0 && ahead < 1048576.0 &&
            occupied(person, p->facing, 32, uint32_t(r) * uint32_t(r))) {
            aiSetPlan(person, PLAN_13_SHOOTING_APPROACH);
            return 2;
        }
    }
    if (plFocusOwnBeyond3008(person) && occupied(person, p->refDir, 48, 1048576) &&
        mtAngleDiff(p->facing, p->refDir) < 12288) {
        aiSetPlan(person, PLAN_12_ESCAPE);
        return 2;
    }
    return -1;
}

}  // namespace

// The counter, the cross button and the stop and turn-back checks come before the plan test, so
// they also act on a player who already has a plan.
int aiReceivePlanGate(int person) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const int side = mtSideOf(p);
    const float s = signOf(p);

    const uint32_t motion = p->motion ? p->motion->motionId : 0;
    if ((awkward(p) || motion == 17 || motion == 36) && receiveCount[side] < taiFramesToSteps(8)) receiveCount[side]++;
    if (aiHolderLevel == 0 && BallHolder == 0 && receiveCount[side] == 0) receiveCount[side] = 1;

    // A ball about to run out near the goal line he attacks: hit it with the cross button.
    if (s * p->pos[0] > 9241.0f) {
        // Measures from his present place to the ball 16 frames ahead, within 768 units. Target
        // and kick choice are cleared only when the button is newly set; a press already in the
        // command word is left alone.
        const int i = pathIndex(taiFramesToSteps(16));
        const float bx = b->predX[i], bz = b->predZ[i];
        if (distSqToPoint(p, i) <= 589824.0 && !(p->commandWord & kCrossButton) &&
            (std::fabs(bx) > kGoalLineX || std::fabs(bz) > kTouchLineZ)) {
            p->commandWord |= kCrossButton;
            p->markTarget = 0;
            p->kickChoice = 0;
        }
    }

    if (p->runSpeed == 0 && !mtPersonOpponentWithin(person, 1536)) {
        struct Sector { bool goal; uint32_t w, r2; };
        // From long and narrow to short and wide: the radii are 3072 twice, then 2048 and 1024.
        // The first sector that holds an opponent decides.
        static constexpr Sector kSectors[] = {
            {true, 32, 9437184}, {false, 32, 9437184}, {false, 64, 4194304}, {false, 128, 1048576}};
        for (const Sector& sec : kSectors) {
            if (!occupied(person, sec.goal ? p->oppGoalDir : p->refDir, sec.w, sec.r2)) continue;
            aiPlanChanged[side] = 1;
            stop(person);
            return aiReceiverShouldPlay(person) ? 2 : 1;
        }
    }

    // A high ball near a touch line: turn back rather than run off the pitch.
    if (BallHolder == 0 && b->pos[1] < -256.0f) {
        // 7193 is 1536 inside the touch line. Heading 49152 points along positive z and 16384
        // along negative z, so he turns back only when he faces roughly toward the near line.
        if (p->pos[2] > 7193.0f && mtAngleDiff(p->facing, 49152) <= 12288) return steer(person, p->ownGoalDir);
        if (p->pos[2] < -7193.0f && mtAngleDiff(p->facing, 16384) <= 12288) return steer(person, p->ownGoalDir);
    }

    // Below here no plan is set and the ball is still more than 32 frames away.
    if (p->plan != PLAN_0_NONE || b->possessionCountdown <= taiFramesToSteps(32)) return 0;
    if (p->ballDist < 1024) {
        const int r = earlyPlan(person, p);
        if (r >= 0) return r;
    }
    aiPlanChanged[side] = 1;

    // The free space asked for grows with aiHolderLevel: level 0 needs 1024 units, level 3 needs
    // 2560.
    if (mtAngleDiff(b->dir, p->refDir) > 16384 && !mtPersonOpponentWithin(person, (int32_t(aiHolderLevel) + 2) * 512))
        return stop(person);

    plThreatMapFor(person);
    uint32_t a = plChooseEscapeDir(person);
    if (std::fabs(p->pos[2]) > 7193.0f && (a == p->refDir || a == uint16_t(p->refDir + 32768)))
        a = mtAngleApproach(mtAngleTo(p->pos[0], p->pos[2], 0.0f, 0.0f), a, 8192);
    if (mtAngleDiff(p->facing, a) > 20480 && occupied(person, p->refDir, 16, 3211264)) return stop(person);
    const int32_t abil = rescaled(p, kAbilityA, 40);
    // The radius is near * 16, so a better dribbler lets opponents closer before he stops: ability
    // 60 gives 148 * 16 = 2368, ability 40 gives 2688.
    const uint32_t near = uint32_t(208 - abil);
    if (a == p->refDir && occupied(person, p->refDir, 32, near * near * 256u)) return stop(person);

    const int limit = aiHolderLevel < 3 && abil < 70 ? 30 : 0;
    const uint16_t free = plFirstFreeDir(side, 5, limit);
    // 65535 means no free direction was found, and the escape direction stays.
    if (free != 65535) a = free;
    const uint32_t c = aiRefineRunAngle(person, uint16_t(a));

    if (aiHolderLevel >= 3 && mtAngleDiff(p->facing, c) > 12288) {
        const int32_t w = plFocusOwnBeyond6016(person) ? 2048 : 1792;
        // Ability 60 brings 1792 down to 1672, or 2048 down to 1928.
        const int64_t reach = int64_t(w) - 2 * abil;
        if (occupied(person, c, 64, 589824)) return stop(person);
        if (occupied(person, c, 40, uint32_t(reach * reach))) return stop(person);
    }
    // He faces 135 degrees or more from refDir, with an opponent within 896 that way and the ball
    // nearly ahead, so he runs on to the ball rather than turn into the opponent.
    if (mtAngleDiff(p->facing, p->refDir) >= 24576 && p->runSpeed != 0 && occupied(person, p->refDir, 72, 802816) &&
        mtAngleDiff(p->facing, p->angleToBall) < 8192)
        return steer(person, p->angleToBall);
    return steer(person, c);
}
