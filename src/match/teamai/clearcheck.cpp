// The holder's smaller checks. Distances are the person's squared tables;
// the sector tests take every opponent two frames ahead.
#include "match/teamai/clearcheck.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/basic/crosslaunch.h"  // the cross kinds
#include "match/actions/command/command.h"
#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planholderkit.h"
#include "match/camera/aireads/boxcount.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/dressing.h"
#include "match/core/keeperbytes.h"
#include "match/core/squad.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/referee.h"  // resumeDelay
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/reach.h"
#include "match/teamai/runangle.h"
#include "match/teamai/setters.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

// The casts wrap the direction to 16 bits, where 65536 is a full turn. The range is a squared
// distance: 3211264 stands for 1792 units and 1638400 for 1280.
bool sectorFree(int person, uint32_t dir, uint32_t w, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(w), range2) != 0;
}
int32_t abilityA(const PersonRecord* p) { return rescaled(p, ABIL_C14, 40); }
int32_t abilityB(const PersonRecord* p) { return rescaled(p, ABIL_C21, 30); }
int32_t abilityC(const PersonRecord* p) { return rescaled(p, ABIL_B21, 40); }
int32_t abilityD(const PersonRecord* p) { return rescaled(p, ABIL_RUN_TIMING, 40); }
int32_t abilityE(const PersonRecord* p) { return rescaled(p, ABIL_CROSSING, 30); }

// The two 3-bit foot codes a crosser carries in his seventh ability word.
constexpr AbilityField kCrossFootFirst = ABIL_WEAK_FOOT, kCrossFootSecond = ABIL_OUTSIDE_FOOT;
constexpr int kAnyFootCode = 7;
// A person without a squad record reads as code 0, the lowest, instead of failing on a null
// record.
int footCode(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* q = mtPersonSquad(p);
    return q ? int(mtAbilityBits(q->ability, f)) : 0;
}

constexpr float kPenaltySpotX = 10649.0f, kGoalLineX = 13465.0f;
constexpr int32_t kGoalAreaHalfZ = 2344;
constexpr int32_t kShortMate = 170, kShortishMate = 175;  // statures, cm
constexpr int32_t kCrossConfidenceMin = -200, kCrossConfidenceMax = 100;

bool playKindCanCross(uint32_t kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8; }

// The confidence a crosser has in the ball (-200..100): his foot for this
// wing, the mates waiting in the box and the team's instructions.
int32_t crossConfidence(int person, PersonRecord* p, int mates) {
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    const uint32_t dirB = mtBall->prevDir;
    const bool towardBall = mtAngleDiff(p->facing, dirB) < 8192;
    int32_t c = 0;
    // Team style, foot and the look toward the centre line count just when a mate waits; without
    // one the sum starts at 0 and the later bonuses still apply.
    if (mates > 0) {
        c = SideTactics[p->team & 1].styleA / 10;
        if (footCode(p, kCrossFootSecond) == kAnyFootCode) {
            c += 20;
        } else {
            // The side's sign turns z into a wing as seen along the attack, so one test serves
            // both teams. The ability flag picks the wing that suits him and the side's turned
            // flag swaps it. On the other wing each step of the first foot code below 7 costs 20:
            // code 7 costs nothing, code 4 costs 60, code 0 costs 140.
            const float wz = sg * p->pos[2];
            bool suits = flagBit(p, ABIL_A0_FLAG) ? wz < 0.0f : wz > 0.0f;
            if (aiTurnedFlag[s]) suits = !suits;
            c += suits ? 20 : (footCode(p, kCrossFootFirst) - kAnyFootCode) * 20;
        }
        const uint32_t centre = p->pos[2] >= 0.0f ? 16384u : 49152u;
        if (!sectorFree(person, centre, 64, 3211264u) && towardBall) c += 2 * mates;
    }
    if (towardBall) c += abilityD(p) / 10;
    // The second instruction is drawn for when the first draw fails, so the two together add 10 at
    // most. The number of random draws therefore depends on the first result.
    if (mtRandom(100) < aiInstructionValue(person, 1)) {
        c += 10;
    } else if (mtRandom(100) < aiInstructionValue(person, 13)) {
        c += 10;
    }
    if (mtAngleDiff(p->facing, aiRunOctantDir[s]) > 16384) c += 10;
    // 0 means that nobody has this instruction. Otherwise his value counts four times, so a value
    // of 10 adds 40, provided he is already in the attacked area.
    const int key = aiFindInstructedPlayer(s, 6);
    if (key != 0 && plInAttackedPenaltyArea(key)) c += 4 * aiInstructionValue(key, 6);
    if (std::fabs(p->pos[0]) > 12057.0f && mtAngleDiff(p->facing, p->refDir) < 6144) c += 10;
    return c < kCrossConfidenceMin ? kCrossConfidenceMin : c > kCrossConfidenceMax ? kCrossConfidenceMax : c;
}

// The aim of the cross from the ball's line: 1 when the way to the penalty
// spot is open within the turn the crosser may make.
int crossAim(int person, PersonRecord* p, int mates, int32_t c) {
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    const uint32_t a = mtAngleTo(mtBall->pos[0], p->pos[2], kPenaltySpotX * sg, 0.0f);
    // This is the widest angle allowed between his facing and the centre direction: about 98
    // degrees, cut to 90 once the ball is past 9241. It opens to about 124 degrees when a mate
    // waits and the narrow sector is open, provided the wider sector is blocked or a draw on half
    // the confidence succeeds.
    uint32_t w = 17920;
    if (std::fabs(mtBall->pos[0]) > 9241.0f) {
        w = 16384;
        if (!aiTakeOnFlag[s] && mates > 0 && sectorFree(person, a, 16, 1638400u) &&
            (!sectorFree(person, a, 48, 1638400u) ||
             (mtPlayCase->sideFlag[s] == 0 && mtChance(int16_t(c / 2)))))
            w = 22528;
    }
    const uint32_t centre = p->pos[2] >= 0.0f ? 16384u : 49152u;
    if (mtAngleDiff(p->facing, centre) >= w) return 0;
    // Four nested sectors form a funnel, narrow at 1280 units and widest at 384. Confidence
    // narrows them all: at 100 the widths are 4, 7, 18 and 30, at -200 they are 16, 22, 37 and 60.
    // The limits set in crossConfidence keep them positive.
    if (!sectorFree(person, a, uint32_t(8 - c / 25), 1638400u) || !sectorFree(person, a, uint32_t(12 - c / 20), 1048576u) ||
        !sectorFree(person, a, uint32_t(24 - c / 15), 409600u) || !sectorFree(person, a, uint32_t(40 - c / 10), 147456u))
        return 0;
    // The draw comes before the flag is read, so it is used up even when the flag is clear.
    // Abilities of 80 and 80 shrink its bound to 50 - 20 - 20 = 10, which makes a refusal rarer.
    if (mtRandom(50 - abilityD(p) / 4 - abilityC(p) / 4) > c && aiTurnedFlag[s]) return 0;
    return mates > 0 ? 1 : 0;
}

}  // namespace

// Runs through the refusals first and leaves the confidence draws and the aim to the end. Force
// lifts the tests on distance, plan age and room and sets the confidence to its top, but the touch
// kind, a playable ball, the central band, the action state and the final aim can still refuse.
int aiCheckCross(int person, int force) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    const int32_t level = aiHolderLevel;
    const BallRecord& b = *mtBall;
    const float ax = std::fabs(p->pos[0]);
    if (!playKindCanCross(b.touchKind)) return 0;
    // The depth he must have reached falls with the level: 9241 at level 0, 8217 at level 1 and no
    // limit above that.
    if (!force && ((level == 0 && ax < 9241.0f) || (level == 1 && ax < 8217.0f))) return 0;
    if (!aiBallIsPlayable()) return 0;
    if (mtPlayCase->sideFlag[s] != 0 && ax < 12057.0f) return 0;
    // Too central to cross: within 2344 of the middle line, or with the goal less than about 34
    // degrees off his refDir. Force does not lift this.
    if (std::fabs(p->pos[2]) < 2344.0f || mtAngleDiff(p->oppGoalDir, p->refDir) < 6144) return 0;
    const int mates = recOpenLaneCount(person, 1, nullptr);
    if (!force && aiTurnedFlag[s] && mates < 2 && aiPlanAge[s] < uint32_t(taiFramesToSteps(128))) return 0;
    switch (p->actionState) {
    case ACT_2_FIRST_TOUCH:
        if (aiNeedsRunAngleRefresh(person)) return 0;
        break;
    case ACT_11_PASS_RECEIVER: {
        // His pass target must lie within 1024 units. He is also refused when he is already ahead
        // of the ball and faces within 45 degrees of the way it travels.
        const double dx = double(PassTarget[0]) - p->pos[0], dz = double(PassTarget[1]) - p->pos[2];
        if (dx * dx + dz * dz > 1048576.0) return 0;
        if (sg * p->pos[0] > sg * b.pos[0] && mtAngleDiff(p->facing, b.dir) < 8192) return 0;
        break;
    }
    case ACT_14_RECEIVE:
        if (mtAngleDiff(b.prevDir, p->facing) > 16384) return 0;
        break;
    default: break;
    }
    // On the goal line the cross goes as soon as he faces his run.
    const bool byLine = ((p->actionState == ACT_1_RUN || p->actionState == ACT_2_FIRST_TOUCH) && ax >= 12570.0f) ||
                        (p->actionState == ACT_3_DRIBBLE && ax >= 11290.0f);
    if (byLine) {
        const uint32_t d = mtAngleDiff(p->facing, p->refDir);
        // The turn allowed grows with the level, 256 at level 0 and 1792 at level 3, and is capped
        // at 4096. A yes here skips the confidence and the aim, so it needs no mate in the box.
        if (d < uint32_t(256 + 512 * level) && d < 4096) return 1;
    }
    if (!force) {
        if (ax < 11801.0f) {
            // Short of 11801 he waits while no opponent is within 640 units, or 1408 with the
            // turned flag at 1. Three side codes then hold the cross back if the sector along the
            // ball's prevDir is clear; whatever the code, players found in the narrower cone there
            // hold it back too.
            const int32_t g = aiTurnedFlag[s] * 768 + 640;
            const uint8_t style = aiSideCode[s];
            if ((style == 3 || style == 6 || style == 13) && !mtPersonOpponentWithin(person, g) &&
                sectorFree(person, b.prevDir, 48, 4194304u))
                return 0;
            if (!mtPersonOpponentWithin(person, g) && mtCountPlayersInCone(person, b.prevDir, 32, 1638400u, 2) != 0)
                return 0;
        }
        if (BallHolder != person && mtAngleDiff(b.dir, b.prevDir) < 8192) return 0;
    }
    // The confidence is drawn also when force then sets it full.
    int32_t c = crossConfidence(person, p, mates);
    if (force) c = kCrossConfidenceMax;
    // The aim is taken from the ball's line: the crosser stands on it for
    // the sector tests.
    const float x = p->pos[0];
    // The record itself is moved because the sector tests read the position from it. crossAim has
    // several returns, so the swap is kept around the call, where the old x is put back on every
    // path.
    p->pos[0] = b.pos[0];
    const int yes = crossAim(person, p, mates, c);
    p->pos[0] = x;
    return yes;
}

// Leaves its answer in kickChoice and may add a turn command. The draws are nested, so changing
// the order of the tests changes both the odds and how many random numbers are used.
void aiChooseCrossKind(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const float sg = mtSideSign(p);
    const float goalX = kGoalLineX * sg;
    const int first = mtGroupFirstPerson(s);
    // A short player in the box, the middle of the width and the dribble each
    // make a driven or automatic cross likelier.
    int near = 0;
    // The group's first person is left out. A mate in the area is looked at on one draw in three,
    // and the first short one found ends the loop, so several short mates still add just 1.
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* q = mtPersonAt(i);
        if (!mtPersonIsActive(q) || !plInAttackedPenaltyArea(i) || mtRandom(3) != 0) continue;
        // Under 170 cm counts at once; from 170 to 174 cm counts on one draw in two.
        const int32_t h = mtStature(q);
        if (h < kShortMate || (h < kShortishMate && mtRandom(2) != 0)) {
            near = 1;
            break;
        }
    }
    if (std::fabs(p->pos[2]) < float(kGoalAreaHalfZ)) near++;
    if (p->actionState == ACT_3_DRIBBLE) near++;
    const uint32_t centre = p->pos[2] >= 0.0f ? 16384u : 49152u;
    // Past the last defender, or nobody between him and the middle.
    if (sg * p->pos[0] > sg * TeamLines[s ^ 1].rearLine2 || sectorFree(person, centre, 8, 16777216u)) {
        // Aimed is the choice that stands unless a later draw replaces it. With the turned flag at
        // 0 and near at 1 the bound is 2, so it stands half the time; a flag of 1 raises the bound
        // to 6 and it stands five times in six.
        p->kickChoice = CROSS_AIMED;
        if (mtRandom(4 * int32_t(aiTurnedFlag[s]) - near + 3) != 0) return;
        if (mtRandom(4) == 0) {
            p->kickChoice = CROSS_DRIVEN;
        } else if (mtRandom(3) != 0 && mtCountOutfieldNear(s, goalX, 0.0f, kGoalAreaHalfZ) == 0) {
            // Two draws in three keep the aimed cross when no outfield man of his side is close to
            // the goal centre. Failing that, more than two open lanes keep it on every second
            // draw; otherwise a man within 2048 of the goal centre makes it automatic, and nobody
            // there makes it driven.
            p->kickChoice = CROSS_AIMED;
        } else if (!(recOpenLaneCount(person, 0, nullptr) > 2 && mtRandom(2) != 0)) {
            p->kickChoice = mtCountOutfieldNear(s, goalX, 0.0f, 2048) != 0 ? CROSS_AUTO : CROSS_DRIVEN;
        }
        return;
    }
    bool free = near > 0;
    for (int i = first + 1; i < first + 11 && !free; i++) {
        const PersonRecord* q = mtPersonAt(i);
        // One mate in the area with no opponent within 1024 and an open sector along his refDir is
        // enough, and the loop stops at him.
        free = i != person && mtPersonIsActive(q) && plInAttackedPenaltyArea(i) && !mtPersonOpponentWithin(i, 1024) &&
               sectorFree(i, q->refDir, 8, 4194304u);
    }
    // A free mate cuts the bound from 8 to 5. Draws of 4 and above give the aimed cross, so its
    // share falls from four in eight to one in five, and the driven and automatic ones gain.
    const int32_t r = mtRandom(8 - 3 * int32_t(free));
    // A draw of 2 crosses driven unless the crosser trusts his aim.
    if (r <= 1 || (r == 2 && !mtChance(int16_t(abilityE(p))))) {
        p->kickChoice = CROSS_DRIVEN;
    } else if (r <= 3) {
        p->kickChoice = recOpenLaneCount(person, 0, nullptr) >= 3 || mtCountOutfieldNear(s, goalX, 0.0f, 2048) != 0
                            ? CROSS_AUTO
                            : CROSS_DRIVEN;
    } else {
        p->kickChoice = CROSS_AIMED;
    }
    // Ability 80 at level 2 gives a chance of 80 / 4 + 10 = 30. The branch for a crosser past the
    // last defender has already returned, so his cross never gets the turn from here.
    if (p->kickChoice == CROSS_AIMED && mtChance(int16_t(abilityC(p) / 4 + 5 * int32_t(aiHolderLevel)))) {
        p->aiHeldCmd |= CMD_TURN;
        p->commandWord = p->aiHeldCmd;
    }
}

// Changes nothing and answers 1 when the holder has room and pace to turn. He must not be too near
// his own goal line or a touch line, must have no opponent within 1024 and must run at 2049 or
// more.
int aiTurnChanceCheck(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (BallHolder != person || forwardX(p) < -12057.0f || std::fabs(p->pos[2]) > 8473.0f) return 0;
    if (mtPersonOpponentWithin(person, 1024) || p->runSpeed < 2049) return 0;
    if (BallHolder != 0 && p->distSqToBall >= 262144u) return 0;
    // A wide duty turns toward the near touch line, the others toward the goal.
    const uint32_t t = plGetFieldZone(uint8_t(person)) == 4 ? (p->pos[2] >= 0.0f ? 16384u : 49152u) : p->oppGoalDir;
    // Within about 62 degrees of the target he has too little left to turn for.
    if (mtAngleDiff(p->facing, t) < 11264) return 0;
    const int32_t reach = p->fieldZone == 5 ? 1280 : 1536;
    const int first = mtGroupFirstPerson(mtSideOf(p) ^ 1);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* o = mtPersonAt(i);
        // distTo holds squared distances, so the reach is squared too. angleTo runs from him to
        // the opponent: a man coming straight at him differs by 32768, and the limit of 24576
        // takes in runs up to 45 degrees either side of that.
        if (!mtPersonIsActive(o) || p->distTo[i] >= uint32_t(reach * reach)) continue;
        // An opponent running at him (his travel against the line to him) stops the turn.
        if (mtAngleDiff(o->moveDir, p->angleTo[i]) >= 24576) return 0;
    }
    return 1;
}

// Two separate cases answer 1, and both write the command words: standing still with no buttons,
// and a dash on the spot where play allows it. When it answers 0 the words are left as they were.
int taiHoldBallCheck(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (p->distSqToBall > 147456u || !sectorFree(person, p->refDir, 48, 4194304u)) return 0;
    // Time wasting: ahead late in the own half, nobody near: stand still.
    const int own = p->team & 1;
    if (aiPlanAge[s] < uint32_t(taiFramesToSteps(24)) && plFocusInOwnHalf(person) && matchRuleSetting != 0 &&
        recGetTeamScore(own ^ 1, 0) < recGetTeamScore(own, 0) && p->facing == p->refDir &&
        !mtPersonOpponentWithin(person, 1280)) {
        // All three words are emptied together, since a button left in one of them would
        // contradict standing still.
        p->heldWord = p->commandWord = p->aiHeldCmd = 0;
        return 1;
    }
    if (abilityA(p) < 50 || aiTakeOnFlag[s] || std::fabs(p->pos[2]) > 3112.0f || !plFocusBeyond6016(person) ||
        std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 256.0f)
        return 0;
    const int o1 = personOf(taiSideActivePair[s ^ 1][0]), o2 = personOf(taiSideActivePair[s ^ 1][1]);
    const uint32_t dirB = mtBall->prevDir;  // the ball's second direction word
    // Both opponents of the other side's active pair must lie within about 56 degrees of the
    // ball's prevDir; one of them elsewhere ends the check.
    if (mtAngleDiff(dirB, p->angleTo[o1]) >= 10240 || mtAngleDiff(dirB, p->angleTo[o2]) >= 10240) return 0;
    // The room he needs grows with the plan's age. With ability 80 it is (0 + 512 - 80) * 2 = 864
    // at age 0 and (400 + 432) * 2 = 1664 at age 100. Capping the age at 65535 keeps the cast and
    // the product inside 32 bits.
    const int32_t near = (4 * int32_t(aiPlanAge[s] > 65535u ? 65535u : aiPlanAge[s]) + 512 - abilityB(p)) * 2;
    if (mtPersonOpponentWithin(person, near)) return 0;
    const PersonRecord* q = mtPersonAt(o1);
    // Here the first opponent has to be near: carried on five frames by his velocity, he must be
    // within 1536 units. Together with the test above, he is outside the required room now but
    // about to close in.
    const float ahead = float(taiFramesToSteps(5));
    const double dx = double(q->pos[0] + ahead * q->vel[0]) - p->pos[0];
    const double dz = double(q->pos[2] + ahead * q->vel[1]) - p->pos[2];
    if (mtAngleDiff(p->facing, p->refDir) > 16384 || dx * dx + dz * dz > 2359296.0) return 0;
    p->heldWord = 0;
    p->aiHeldCmd = 0;
    p->commandWord = CMD_DASH;
    return 1;
}

// The mate must be past 6169 in the attacking direction, ahead of the passer, within 3624 of the
// middle and at least 4096 away along the pitch. The chance is drawn even when the position
// already rules him out, so the random sequence does not depend on where he stands. Ability 60
// gives a chance of 80.
int aiLongPassCheck(int person, int other) {
    const PersonRecord* p = mtPersonAt(person);
    const PersonRecord* o = mtPersonAt(personOf(uint32_t(other)));
    const float s = mtSideSign(p);
    const int ok = o->pos[0] * s > 6169.0f && p->pos[0] * s < o->pos[0] * s && std::fabs(o->pos[2]) < 3624.0f;
    if (!mtChance(int16_t(abilityC(p) + 20))) return 0;
    if (std::fabs(p->pos[0] - o->pos[0]) < 4096.0f) return 0;
    return ok;
}

namespace {

constexpr int kNoAngle = 65535;
constexpr int32_t kGoodReceiver = 50;
constexpr int kSkilledLevel = 3;       // from this level the pressure on the run line decides
constexpr int kRunsAtHim = 2;          // aiPressureOnRunLine: an opponent runs at him
constexpr float kDeepX = 8089.0f, kCentralZ = 2600.0f, kWideZ = 7065.0f;
constexpr float kOutX = 13209.0f, kOutZ = 8473.0f;  // the ball about to leave the pitch

bool deepAndCentral(const PersonRecord* p) { return forwardX(p) < -kDeepX && std::fabs(p->pos[2]) < kCentralZ; }

// A good receiver of his own, or among the side's outfield men off the play
// (the pass-lane rating each person keeps as a receiver).
bool goodReceiverAt(const PersonRecord* p) {
    if (p->passRating >= kGoodReceiver) return true;
    const int first = mtGroupFirstPerson(mtSideOf(p));
    for (int i = first + 1; i < first + 11; i++)
        if (!mtPersonIsActive(mtPersonAt(i)) && mtPersonAt(i)->passRating >= kGoodReceiver) return true;
    return false;
}

// From the skilled level: an opponent close by who runs at him or at the ball.
bool oppRunsIn(int person, const PersonRecord* p, int32_t range) {
    uint8_t near[MT_PERSONS];
    const int n = mtListPlayersInArc(person, mtSideOf(p) ^ 1, p->moveDir, 0, range, near);
    for (int k = 0; k < n; k++) {
        const PersonRecord* o = mtPersonAt(near[k]);
        // Both angles start at the opponent, so a small difference means approach: he moves within
        // 90 degrees of the line to the man or to the ball. aiTurnChanceCheck measures the line
        // the other way round, and there a large difference means the same.
        if (mtAngleDiff(o->moveDir, o->angleTo[p->index]) < 16384 || mtAngleDiff(o->moveDir, o->angleToBall) < 16384)
            return true;
    }
    return false;
}

// Keeps an index inside the predicted path: a negative one reads the first point, one past the end
// reads the last.
int pathStep(int n) { return n < 0 ? 0 : n >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : n; }

// The ball on its way out of the pitch at the meet point, or one frame on.
int ballGoingOut(int person) {
    const BallRecord& b = *mtBall;
    // The look-up can rewrite the ball's meet fields, so it has to run before meetFrames is read.
    // The order of the two conditions matters.
    if (taiRestoreReachPrediction(person, person) && int(b.meetFrames) < taiFramesToSteps(224)) {
        const int k = pathStep(b.meetFrames);
        return std::fabs(b.predX[k]) > kOutX || std::fabs(b.predZ[k]) > kOutZ ? 1 : 0;
    }
    // Without a usable meet point the ball must be past the limit already and still moving
    // outward: x going from 13300 to 13350 counts, from 13300 to 13250 does not.
    const int k = pathStep(taiFramesToSteps(1));
    if (std::fabs(b.pos[0]) > kOutX && std::fabs(b.predX[k]) > std::fabs(b.pos[0])) return 1;
    if (std::fabs(b.pos[2]) <= kOutZ) return 0;
    return std::fabs(b.predZ[k]) > std::fabs(b.pos[2]) ? 1 : 0;
}

}  // namespace

// Answers 1 when the ball should be cleared. The first test that decides wins, so their order is a
// ranking: an open way ahead or a place in the attacking half says no before pressure is looked
// at, and a ball running out of play is considered last.
int aiCheckClearance(int person, int angle) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const int32_t level = aiHolderLevel;
    const BallRecord& b = *mtBall;
    // The way ahead open enough for his skill: no need to clear.
    const int32_t t = p->formationPos != 0 ? 50 - (99 - abilityA(p)) / 10 : 40;
    // The map is prepared for this person first, because plDirThreat takes a direction and no
    // person. With a formation position, ability 79 gives a limit of 50 - 20 / 10 = 48 straight
    // ahead and 58 at 45 degrees to each side; with formation position 0 the limit is 40 whatever
    // the ability.
    plThreatMapFor(person);
    if (angle != kNoAngle && plDirThreat(uint16_t(angle)) < t && plDirThreat(uint16_t(angle + 8192)) < t + 10 &&
        plDirThreat(uint16_t(angle - 8192)) < t + 10)
        return 0;
    if (plFocusInAttackHalf(person)) return 0;
    const bool holder = BallHolder != 0 && BallHolder == p->index;
    if (!holder && recPenaltyAreaSide(p->pos[0], p->pos[2]) == (s ? 1 : -1) && resumeDelay < 40.0f &&
        b.speed > 20480)
        return 1;
    // Pressed deep and central: away with it, unless a good receiver is there.
    if (deepAndCentral(p) && mtPersonOpponentWithin(person, 1024) && !goodReceiverAt(p)) return 1;
    // k is a radius in steps of 256 units for the back-line test further down. It starts at 6
    // (1536 units); the first style can raise it to 9 (2304), and the second takes 3 off whichever
    // stands, giving 3, 6 or 9. Both draws are made here even if a later test returns before k is
    // used.
    int32_t k = 6;
    const SideTacticsRecord& tactics = SideTactics[p->team & 1];
    if (mtRandom(100) < int32_t(tactics.styleA)) k = 9;
    if (mtRandom(100) < int32_t(tactics.styleB)) k -= 3;
    if (p->index == mtGroupFirstPerson(s) && deepAndCentral(p) && mtAngleDiff(p->facing, p->refDir) < 12288 &&
        (!sectorFree(person, p->facing, 48, 16777216u) || !sectorFree(person, p->facing, 80, 4194304u)))
        return 1;
    if (std::fabs(p->pos[2]) > kWideZ && mtAngleDiff(p->facing, p->refDir) > 18432) {
        // This no outranks the pressure tests below: wide, and turned more than about 101 degrees
        // from refDir, he does not clear if he faces within about 56 degrees of this line.
        const uint32_t line = p->pos[2] < 0.0f ? 16384u : 49152u;
        if (mtAngleDiff(p->facing, line) < 10240) return 0;
    }
    const int press = aiPressureOnRunLine(person);
    const float x = forwardX(p);
    if (x < -7449.0f) {
        // Below level 3 an opponent within 768 is enough. From level 3 closeness alone does not
        // count; the opponent has to be running at him.
        if (level < kSkilledLevel ? mtPersonOpponentWithin(person, 768) != 0 : press == kRunsAtHim) return 1;
    }
    if (x < -9241.0f) {
        // A ball nobody holds needs 512 more room. Below level 3 the three sectors then reach
        // 2048, 1664 and 1280 instead of 1536, 1152 and 768, each wider than the one before. From
        // level 3 the search for an opponent running in goes out to 768 instead of 256.
        const int32_t h = BallHolder != 0 ? 0 : 512;
        if (level >= kSkilledLevel) {
            if (oppRunsIn(person, p, h + 256) && (press == kRunsAtHim || (BallHolder == 0 && p->distSqToBall < 65536u)))
                return 1;
        } else {
            const uint32_t a = p->refDir;
            if (!sectorFree(person, a, 48, uint32_t((h + 1536) * (h + 1536))) ||
                !sectorFree(person, a, 80, uint32_t((h + 1152) * (h + 1152))) ||
                !sectorFree(person, a, 128, uint32_t((h + 768) * (h + 768))))
                return 1;
        }
    }
    // On the back line as the other side's first man comes at him.
    if (aiTurnedFlag[s] && plFocusOwnBeyond6016(person) && std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 512.0f) {
        const PersonRecord* o = mtPersonAt(personOf(taiSideActivePair[s ^ 1][0]));
        // The opponent is carried on three frames by his velocity, so a man closing fast triggers
        // the clearance before he is inside the radius.
        const float ahead = float(taiFramesToSteps(3));
        const double dx = double(o->pos[0] + ahead * o->vel[0]) - p->pos[0];
        const double dz = double(o->pos[2] + ahead * o->vel[1]) - p->pos[2];
        if (dx * dx + dz * dz < double(k * k) * 65536.0 && (level < kSkilledLevel || press == kRunsAtHim)) return 1;
    }
    const uint8_t* pair = taiSideActivePair[s];
    const int last = LastToucherHistory[0];
    // 255 and 0 both stand for no toucher and are ruled out before the number is used to look up a
    // person.
    const bool ownTouch = last != 255 && last != 0 && mtSideOf(mtPersonAt(personOf(uint32_t(last)))) == s;
    if (!plFocusOwnBeyond3008(person) || !(holder || pair[0] == p->index || pair[1] == p->index) || !ownTouch)
        return 0;
    // The pressure test changes with the level here too: below 3 an opponent within 512, from 3 a
    // non-zero pressure on the run line. Without it he lets the ball run, even if it is going out.
    if (level >= kSkilledLevel ? press == 0 : !mtPersonOpponentWithin(person, 512)) return 0;
    return ballGoingOut(person);
}
