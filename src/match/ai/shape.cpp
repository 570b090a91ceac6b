// The attacking shape point keeps a player onside by a margin that shrinks
// (or turns negative, a run in behind) while the ball travels forward; the
// defending one keeps the block compact and narrows it near the own goal.
#include "match/ai/shape.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/tactics/mentality.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "match/setpiece/threatblend.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/teamai/formplace.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/teamai.h"

namespace {

constexpr float kGoalLine = 13465.0f;
constexpr float kQuarterPitch = 6732.5f;
// The attacking level (all forward) at which the backs step up behind the ball.
constexpr uint8_t kStepUpLevel = 4;

// The table is indexed only for 0 to 32 frames; longer and negative spans go to taiFramesToSteps,
// so no argument reads outside it.
int steps(int frames) { return frames >= 0 && frames <= 32 ? int(FrameStepTable[frames]) : taiFramesToSteps(frames); }

// Gives 0 when the person has no squad record, so the callers need no null test of their own.
uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}
int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) { return int32_t(plRescalePercent(field(p, f), floor)); }

float lerp(float a, float b, float t) { return mtLerp100(a, b, t); }

using Adjuster = void (*)(int);

// Codes that no test matches, 0 to 7 and those above 40, end in aiRoleAtkBack, so the result is
// never null and aiAttackPoint can call it unchecked.
Adjuster attackAdjuster(int code) {
    if (code == 8 || code == 9) return aiRoleAtkWide;
    if (code >= 10 && code <= 14) return aiRoleAtkMid;
    if (code == 15 || code == 16 || code == 22 || code == 23) return aiRoleAtkWideMid;
    if (code >= 17 && code <= 21) return aiRoleAtkCentreMid;
    if (code >= 24 && code <= 28) return aiRoleAtkLink;
    if (code >= 29 && code <= 40) return aiRoleAtkForward;
    return aiRoleAtkBack;
}

// The groups differ from the attacking ones: 22 and 23 go with 17 to 21 here, 15 and 16 with the
// wide men, and code 0 ends up with the forwards.
Adjuster defendAdjuster(int code) {
    switch (code) {
    case 1: case 2: case 3: case 6: case 7: return aiRoleDefBack;
    case 4: case 5: return aiRoleDefCentreBack;
    case 8: case 9: case 15: case 16: return aiRoleDefWide;
    default: break;
    }
    if (code >= 10 && code <= 14) return aiRoleDefMid;
    if (code >= 17 && code <= 23) return aiRoleDefWideMid;
    if (code >= 24 && code <= 28) return aiRoleDefLink;
    return aiRoleDefForward;
}

// The weight of aiDefendPoint's pull toward the own goal line, strongest for the codes at the
// back. The values are all even, so halving them there loses nothing.
int defendWidth(int code) {
    if (code == 8 || code == 9) return 36;
    if (code >= 10 && code <= 16) return 26;
    if (code >= 17 && code <= 28) return 22;
    if (code >= 29 && code <= 40) return 18;
    return 38;
}

// The ball's travel along the pitch over one frame of its predicted path.
float ballTravelX() {
    // The index is held to the last predicted entry in case one frame spans more steps than the
    // path has.
    const int i = steps(1) < BALL_PREDICT_STEPS ? steps(1) : BALL_PREDICT_STEPS - 1;
    return mtBall->predX[i] - mtBall->predX[0];
}

}  // namespace

// Each step reads the aiPointX/aiPointZ the one before it left, so the order matters: place, push
// forward, adjust for the role, apply strategies, then limit against the opponents' line. The sign
// s is 1 for side 0 and -1 for side 1; multiplying both sides of a comparison by it makes
// "greater" mean "farther forward" for either side.
void aiAttackPoint(int person, int move) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int side = p->side & 1;
    taiPlacePerson(person);
    const float s = side ? -1.0f : 1.0f;
    aiAttackSign = s;
    aiPointX += 2304.0f * s;
    aiPointX = lerp(aiPointX, TeamLines[side].foreLine, float(8 * SideTacticLevel[p->team & 1]));
    // Rewritten for each player, and before the adjuster runs, because aiRoleAtkBack reads it.
    ShapeModeFlag = SideTacticLevel[p->team & 1] >= kStepUpLevel ? 1 : 0;
    attackAdjuster(p->formationPos)(person);
    taiApplyStrategies(person);

    // The opponents' line, pushed out by defenders already running up.
    float line = std::trunc(TeamLines[side ^ 1].rearLine2);
    // Side 0 scans persons 13 to 22 and side 1 scans 2 to 11; starting at first + 1 leaves out the
    // goalkeeper.
    const int first = side ? 1 : 12;
    for (int i = first + 1; i < first + 11; i++) {
        const PersonRecord* q = mtPerson(uint32_t(i));
        if (!mtPersonIsActive(q) || q->runSpeed == 0) continue;
        // Two parts where he stands to one part where he is heading: at 3000 with a target of 6000
        // he counts as 4000. The line only ever moves forward from this, so a defender dropping
        // the other way does not pull it in.
        const float ahead = std::trunc((2.0f * q->pos[0] + q->targetX) / 3.0f);
        if (ahead * s > line * s) line = ahead;
    }

    // A higher d lets the player stand closer to the line. With d at 50 the margin is 874 in zone
    // 0, 156 in zones 4 and 5, and 234 in the default case.
    const int32_t d = rescaled(p, ABIL_PASS_VISION, 20);
    int32_t margin;
    switch (plGetFieldZone(person)) {
    case 0: margin = 1024 - 3 * d; break;
    case 1: margin = 512 - 3 * d; break;
    case 4: case 5: margin = 2 * (128 - d); break;
    default: margin = 3 * (128 - d); break;
    }
    // Within 4096 of the focus along the pitch, the ball's travel decides the margin and the
    // zone's value is dropped.
    const int32_t e = int32_t(sideFocus[side][0] - p->pos[0]);
    if (std::abs(e) < 4096) {
        const int32_t g = rescaled(p, ABIL_RUN_TIMING, 40);
        const float travel = ballTravelX() * s;
        if (travel >= 20.0f) {
            // A ball played forward: time the run in behind the line.
            margin = field(p, ABIL_E31_FLAG) ? -1024 : -5 * g;
            // Comes on top of the run: with the flag set, -1024 becomes -2048. The penalty area
            // test has to follow, since it cancels the whole run.
            if (p->partnerPerson || std::abs(e) < 2048) margin -= 1024;
            if (plInAttackedPenaltyArea(person)) margin = 0;
        } else {
            // For class 1 and g at 70 this is 16 * (6 - 7) = -16; for class 0 and g at 50 it is
            // 48.
            margin = 16 * ((4 - actRoleClass0(person)) * 2 - g / 10);
            if (travel <= 0.0f && std::fabs(aiPointX) > 8217.0f) {
                const uint32_t toMe = mtAngleTo(mtBall->pos[0], mtBall->pos[2], p->pos[0], p->pos[2]);
                margin = mtAngleDiff(mtBall->dir, toMe) > 16384 ? 384 : 128;
            }
            // An unmarked player gets 128 whichever of the values above was chosen.
            if (!mtPersonOpponentWithin(person, 1536)) margin = 128;
        }
    }

    if (aiPointX * s > 11769.0f) aiPointX = 11769.0f * s;
    // A negative margin puts the limit beyond the line: for side 0, a line at 8000 and a margin of
    // -1024 allow 9024.
    if (aiPointX * s > line * s - float(margin)) aiPointX = line - float(margin) * s;

    if (p->pos[0] * s > line * s) {
        p->aiOffsideTimer = 1;
        if (aiPointX * s > line * s - 1024.0f) {
            aiPointX = line - 16.0f * s;
            // Keeps a real distance to cover when the corrected point is almost where he stands.
            // For side 0 with the line at 8000 and the player at 8100, the point 7984 is only 116
            // away, so it becomes 7828.
            if (std::fabs(aiPointX - p->pos[0]) < 256.0f) aiPointX = p->pos[0] - 272.0f * s;
        }
        // Shifted by the last defender's run over one AI period.
        aiPointX += float(FrameStepTable[22]) * mtPerson(uint32_t(mtGroupRearmost(side ^ 1)))->vel[0];
        aiPointZ = (aiPointZ + p->pos[2]) / 2.0f;
    }
    // With any other move the point is just left in the globals for the caller to read.
    if (move == 1) aiMoveToPoint(person, aiPointX, aiPointZ);
}

void aiDefendPoint(int person, int move) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The two indexes are not interchangeable: side picks the lines, the focus and the direction,
    // team picks the tactics and the hold weight.
    const int side = p->side & 1, team = p->team & 1;
    taiPlacePerson(person);
    const float s = side ? -1.0f : 1.0f;
    aiAttackSign = s;
    // The weight falls from 20 at level 0 to 0 at level 4, where the rear line has no pull here.
    // The cast keeps the subtraction signed.
    aiPointX = lerp(aiPointX, TeamLines[side].rearLine2, float(5 * (4 - int32_t(SideTacticLevel[team]))));
    const int k = defendWidth(p->formationPos);

    const int code = p->formationPos;
    const int perStep = FrameStepTable[code < 10 ? 8 : code <= 23 ? 11 : 14];
    const int32_t cap = steps(768);
    int32_t spread = int32_t(aiHoldTime) * perStep;
    if (spread > cap) spread = cap;
    const int32_t rating = mtBiasPercent(TeamDefendTactic[team], TeamDefendTacticMode[team]);
    // A rating of 90 gives 30, read straight from the table; 80 gives 60, past its end, so steps
    // converts it. A rating above 100 turns negative and is held to entry 0.
    const int32_t slack = (100 - rating) * 3;
    spread += slack <= 32 ? FrameStepTable[slack < 0 ? 0 : slack] : steps(slack);
    if (spread > cap) spread = cap;

    const bool ownHalf = plFocusInOwnHalf(person) != 0;
    float centre = sideFocus[side][1];
    if (ownHalf) {
        // The pull to the middle steepens as the ball nears the goal line: about 5 with the ball
        // at 8000, 17 at 9000 and 51 at 10000.
        const float b = std::fabs(mtBall->pos[0]);
        float w = 0.0f;
        if (b > 9241.0f) w = (b - kQuarterPitch) / 64.0f;
        else if (b > 8976.667f) w = (b - kQuarterPitch) / 128.0f;
        else if (b > kQuarterPitch) w = (b - kQuarterPitch) / 256.0f;
        if (b > kQuarterPitch) centre = lerp(centre, 0.0f, w);
    }
    // The farther from the centre, the harder the pull; a long hold weakens it.
    const uint32_t gap = uint32_t(std::abs(int32_t(centre - aiPointZ)));
    // The test on denom guards the unsigned division against zero and negative divisors. The
    // division drops the fraction, so a gap smaller than denom gives no pull.
    const int32_t denom = steps(2048) - spread;
    const int32_t pull = denom > 0 ? int32_t(gap / uint32_t(denom)) : 0;
    aiPointZ = lerp(aiPointZ, centre, float(pull));

    if (ownHalf) {
        const float e = std::fabs(sideFocus[side][0]);
        // The weight grows with the focus's distance from halfway and levels off at half of k. For
        // k = 26 it is 6.5 at 3366.25 and 13 at 6732.5, so the two branches meet without a jump.
        const float w = e > kQuarterPitch ? float(k / 2) : float(k) * e / kGoalLine;
        aiPointX = lerp(aiPointX, -kGoalLine * s, w);
    }
    // The role's adjuster starts from the narrowed point; the limits below come last so that
    // neither it nor the strategies can override them.
    defendAdjuster(code)(person);
    taiApplyStrategies(person);

    if (aiPointX > 11545.0f) aiPointX = 11545.0f;
    if (aiPointX < -11545.0f) aiPointX = -11545.0f;
    const float oppLine = TeamLines[side ^ 1].rearLine2;
    if (aiPointX * s > oppLine * s) aiPointX = oppLine;
    const float hold = float(SideHoldLineX[side]);
    // A blend, not a clamp: a point behind the hold line moves toward it by the team's weight and
    // may still end up behind it.
    if (aiPointX * s < hold * s) aiPointX = lerp(aiPointX, hold, float(SideHoldWeight[team]));
    if (move == 1) aiMoveToPoint(person, aiPointX, aiPointZ);
}
