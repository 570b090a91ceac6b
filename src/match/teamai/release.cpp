// The ball holder's last decisions before the ball leaves him: a kick toward
// a team-mate, shoot now or walk plan 13 to an approach step first, cross
// from the wing, charge a kick along a fixed line, and find a team-mate to
// relay a pass whose line is blocked.
#include "match/teamai/release.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/command/command.h"
#include "match/ai/attackcode.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planholderkit.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/control/queries/areas.h"
#include "match/core/display.h"
#include "match/teamai/teamai.h"
#include "match/teamai/clearcheck.h"
#include "match/camera/aireads/teamlines.h"
#include "match/actions/pass/pass.h"
#include "match/teamai/runangle.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/plansetters.h"

using namespace plankit;

namespace {

constexpr uint32_t kHardKick = CMD_SHOOT;
constexpr float kGoalLine = 13465.0f, kPost = 939.0f;
constexpr float kLowCrossMaxZ = 5160.0f, kGoalAreaFrontX = 12057.0f;
constexpr int32_t kGoalAreaHalfZ = 2344;
constexpr uint8_t kLowCross = 5;  // the kick states' low ball into the box
constexpr uint32_t kRelayReach2 = 84934656u;  // 9216 squared
constexpr uint32_t kLob = CMD_KICK9;
constexpr int kLobIntoSpace = 254;             // with the lob: no receiver
constexpr uint32_t kSecondKick = CMD_STICK_AIM;  // the second kick button: the lob goes into space
constexpr float kNearRearLine = 1792.0f;       // a defender this close to his line is "on it"
constexpr uint32_t kSameSideOfBall = 64;        // a quarter turn on the 0..128 scale
constexpr uint32_t kClearTurn = 16384;          // the stick turns toward the heading by at most a quarter
constexpr uint32_t kClearAhead = 10240;         // a heading this close to the facing is lobbed along
constexpr uint32_t kFrontTooFar2 = 181306224u;  // 13465 squared: no forward to aim the clearance at

bool sectorFree(int person, uint32_t dir, uint32_t w, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(w), range2) != 0;
}

// The post whose line lies nearer the facing; the near one on a tie.
uint16_t postAim(const PersonRecord* p) {
    const float s = mtSideSign(p), zs = p->pos[2] >= 0.0f ? 1.0f : -1.0f;
    const uint32_t near = mtAngleTo(p->pos[0], p->pos[2], kGoalLine * s, kPost * zs);
    const uint32_t far = mtAngleTo(p->pos[0], p->pos[2], kGoalLine * s, -kPost * zs);
    return uint16_t(mtAngleDiff(far, p->facing) < mtAngleDiff(near, p->facing) ? far : near);
}

// Shoot at once: the hard kick is asked and plan 13 waits at step 12.
int shootNow(int person, PersonRecord* p, int mode) {
    const int s = mtSideOf(p);
    p->kickRequest = kHardKick;
    p->kickAlter = uint8_t(mode);
    aiPlanAge[s] = 0;
    if (p->heldWord == 0) aiReapplyCommand(person);
    p->plan = PLAN_13_SHOOTING_APPROACH;
    if (p->heldWord == 0) {
        aiReapplyCommand(person);
        aiPlanChanged[s] = 1;
    }
    p->aiPlanStep = 12;
    aiPlanChanged[s] = 1;
    aiPlanAge[s] = 0;
    // The request rides on the held command until the kick state takes it;
    // the press is what starts the shot state for a computer player.
    p->heldWord |= kHardKick;
    p->aiHeldCmd |= kHardKick;
    p->commandWord |= kHardKick;
    return 0;
}

// A computer kick command is a press: the command reader starts the kick
// state from it this frame. The held words keep only the run: a kick button
// held on reads in the kick states as charging or as the dribble move, and
// the plan's held command would give it again on every frame after.
void press(PersonRecord* p, uint32_t button) { p->commandWord = button; }

bool approachStep(uint32_t step) { return step == 2 || step == 4 || step == 6 || step == 7 || step == 11; }

bool defenderSlot(uint8_t slot) { return slot >= 1 && slot <= 9; }

// The kick states' receiver of the clearance: 0 none chosen.
void aimAt(PersonRecord* p, int target) {
    p->targetPerson = uint8_t(target);
    p->passTarget = uint8_t(target);
}

// The pressed button of a computer kick, kept as its request too.
void pressKick(PersonRecord* p, uint32_t button) {
    p->kickRequest = button;
    press(p, button);
}

}  // namespace

uint8_t defenderPassFlag;
uint8_t sidePlanCount[2];

void aiSetKickToward(int person, int target, int mode, uint32_t heldCommand) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    aiPlanAge[s] = 0;
    aiSetPlan(person, PLAN_0_NONE);
    sidePlanCount[s]++;
    defenderPassFlag = 0;
    // The kick ends any call he answered and any forced long ball.
    p->callLevel = p->callPerson = p->callCounter = 0;
    aiForceLongBall = 0;
    // A target past the persons (the lob into space) has no angle to run at.
    const bool person23 = target >= 0 && target < MT_PERSONS;
    p->targetPerson = uint8_t(target);
    p->passTarget = person23 ? uint8_t(target) : PASS_NO_RECEIVER;
    if (person23) {
        uint16_t a = uint16_t(p->angleTo[target]);
        if (!sectorFree(person, a, 32, 1048576u) || !sectorFree(person, a, 48, 262144u))
            a = taiChooseRunAngle(person, 0);
        aiSetStickCommand(person, a, 0);
    }
    p->kickRequest = heldCommand;
    press(p, heldCommand);
    if (heldCommand == kLob) {
        sidePlanCount[s] /= 2;
        if (mode == kLobIntoSpace) {
            // The second kick button held with the lob: no receiver.
            p->heldWord = kSecondKick;
            p->kickChoice = 0;
            p->targetPerson = MT_PERSON_NONE;
            p->passTarget = PASS_NO_RECEIVER;
        }
        return;
    }
    if (mode == 0 && person23) {
        const PersonRecord* t = mtPersonAt(target);
        if (defenderSlot(t->formationPos) && std::fabs(t->pos[0] - TeamLines[mtSideOf(t)].rearLine2) < kNearRearLine)
            defenderPassFlag = 1;
    }
    p->kickChoice = uint8_t(mode);
}

int aiChooseShot(int person, int mode) {
    PersonRecord* p = mtPersonAt(person);
    const uint16_t t = postAim(p);
    p->aimDir = t;  // the shot states aim along aimDir
    if (p->plan == PLAN_13_SHOOTING_APPROACH && approachStep(p->aiPlanStep)) return shootNow(person, p, mode);
    const PersonRecord* keeper = mtPersonAt(mtGroupFirstPerson(mtSideOf(p) ^ 1));
    if (aiHolderLevel < 2 || keeper->actionState == GK_145_FEET_DIVE) return shootNow(person, p, mode);
    if (mode == 1) {
        const int32_t pace = (6400 - 12 * int32_t(p->tiredness)) / 2;
        if (p->runSpeed > pace && sectorFree(person, t, 32, 2359296u) && sectorFree(person, t, 56, 1048576u) &&
            sectorFree(person, t, 128, 262144u)) {
            aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 4);
            return 1;
        }
        return shootNow(person, p, mode);
    }
    if (mode != 0) return shootNow(person, p, mode);
    if (mtCountOppNearPerson(person, 256) == 0 && mtAngleDiff(p->facing, t) < 8192 && std::fabs(p->pos[2]) < 2344.0f &&
        std::fabs(p->pos[0]) > 7193.0f) {
        const uint32_t r = uint32_t(rescaled(p, ABIL_C14, 40) + 16 * (int32_t(aiHolderLevel) + 16));
        if (!sectorFree(person, t, 12, 9u * r * r)) {
            aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 2);
            return 1;
        }
    }
    if (mtAngleDiff(p->facing, p->oppGoalDir) < 7169 || mtPersonOpponentWithin(person, 1024) ||
        !sectorFree(person, p->oppGoalDir, 32, 2359296u))
        return shootNow(person, p, mode);
    aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 11);
    return 1;
}

int aiClearBall(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    // An opponent nearer the ball from the same side gets there first.
    const PersonRecord* o = mtPersonAt(personOf(taiSideActivePair[s ^ 1][0]));
    if (p->distSqToBall > o->distSqToBall && mtAngleDiffAbs(p->angleToBall, o->angleToBall) < kSameSideOfBall) return 0;
    aiSetStickCommand(person, mtAngleApproach(p->refDir & 0xFFFFu, p->facing & 0xFFFFu, kClearTurn), 0);
    if (!plFocusOwnBeyond3008(person) && mtAngleDiff(p->facing, p->refDir) <= kClearAhead) {
        // Out of danger and facing his way: a lob along it.
        aimAt(p, 0);
        pressKick(p, kLob);
        p->kickChoice = 0;
    } else {
        int t = mtSideNearestActive(s);
        if (t != 0 && mtPersonAt(t)->oppGoalDist2 > kFrontTooFar2) t = 0;
        const int32_t level = int32_t(aiHolderLevel);
        if (level >= 3 && mtRandom(6 - level) == 0) {
            // Up to the foremost team-mate (a long ball at him when there is one).
            aimAt(p, t);
            pressKick(p, kLob);
            p->kickChoice = t != 0 ? 1 : 0;
        } else if (level >= 3 && mtRandom(6 - level) == 0) {
            aimAt(p, t);
            pressKick(p, kLob);
            p->kickChoice = 0;
        } else {
            pressKick(p, kHardKick);
        }
    }
    aiSetPlan(person, PLAN_0_NONE);
    sidePlanCount[s] = 0;
    aiPlanAge[s] = 0;
    return 1;
}

int aiSetKickAim(int person, int kind, uint16_t angle, uint8_t power) {
    PersonRecord* p = mtPersonAt(person);
    const uint8_t state = kind ? 8 : 5;
    const uint16_t playKind = kind ? 2 : 1;
    // The kick button of each kind, as the command reader starts states 5 and 8.
    const uint32_t button = kind ? CMD_KICK9 : CMD_KICK5;
    const uint8_t limit = power < 128 ? power : 128;
    // Pressed to start the kick state, held while the gauge charges.
    if (p->actionState != state && p->resumeState != state) p->commandWord |= button;
    if (p->kickPower < limit) p->heldWord |= button;
    p->stick2Power = 127;
    p->stick2Angle = angle;
    p->aimDir = angle;  // the kick states aim along aimDir
    return mtBall->touchKind == playKind && LastToucherHistory[0] == person ? 1 : 0;
}

int aiFindRelayReceiver(int holder, int target) {
    PersonRecord* h = mtPersonAt(holder);
    const int side = mtSideOf(h);
    target = personOf(uint32_t(target));
    const PersonRecord* t = mtPersonAt(target);
    const int first = mtGroupFirstPerson(side);
    int chosen = 0;
    for (int i = first + 1; i < first + 11; i++) {
        if (i == holder || i == target) continue;
        const PersonRecord* c = mtPersonAt(i);
        if (!mtPersonIsActive(c) || c->passRating < 51) continue;
        if (h->distTo[i] > kRelayReach2 || t->distTo[i] > kRelayReach2) continue;
        const uint32_t a = c->angleTo[target];
        if (sectorFree(i, a, 48, 1048576u) && sectorFree(i, a, 32, 2359296u) && sectorFree(i, a, 16, 9437184u) &&
            sectorFree(i, a, 8, t->distTo[i]))
            chosen = i;
    }
    if (chosen == 0) return 0;
    WallPassRecord[side][0].person = uint8_t(chosen);
    WallPassRecord[side][0].kind = 1;
    WallPassRecord[side][0].target = uint8_t(target);
    aiSetPlanWithStep(holder, PLAN_10_TARGET_PASS, 1);
    h->aiTargetPerson = uint32_t(chosen);
    return 1;
}

void aiReleaseCross(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    // A low ball when a team-mate waits at the near side of the goal area.
    if (!aiTurnedFlag[s] && std::fabs(p->pos[2]) < kLowCrossMaxZ && mtRandom(3) == 0 &&
        mtCountOutfieldNear(s, kGoalAreaFrontX * sg, 0.0f, kGoalAreaHalfZ) != 0) {
        p->targetPerson = MT_PERSON_NONE;
        press(p, CMD_KICK5);
        p->kickChoice = kLowCross;
    } else {
        p->targetPerson = 0;  // no receiver: the command reader gives the cross state
        press(p, CMD_KICK9);
        aiChooseCrossKind(person);
    }
    aiSetPlan(person, PLAN_0_NONE);
    aiPlanAge[s] = 0;
}

int taiCrossRelease(int person) {
    if (!aiCheckCross(person, 0)) return 0;
    aiReleaseCross(person);
    return 1;
}
