// Defending behaviours: each starts from the defending shape point and
// bends it toward a line, the goal, a lane or an opponent.
#include "match/ai/defbeh.h"
#include "match/core/actionstates.h"
#include "match/core/behaviours.h"
#include "match/core/reads.h"
#include "match/setpiece/strategybits.h"
#include "match/ai/linemark.h"

#include "match/ai/ballbehkit.h"
#include "match/ai/choosers.h"
#include "match/ai/marking.h"
#include "match/ai/schedule.h"
#include "match/ai/shape.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/queries/areas.h"
#include "match/core/match.h"
#include "match/core/proximity.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "match/core/situation.h"

using namespace aibeh;

namespace {

// Runs the defending behaviours, one handler call per person and frame. A handler puts a
// destination into the shared aiPointX and aiPointZ, bends it, and lets moveOpen act on it, so the
// point has to be written for this person before it is adjusted. behaviourSub holds the phase,
// with 0 meaning just started, while plan and aiTargetPerson carry whatever the behaviour needs
// between frames. Endings go through aiResetBehaviour, mostly with a return before any movement.
// Depths are compared through adv, which lets the same tests serve both sides.
constexpr float kGoalLine = 13465.0f;

float holdLine(const PersonRecord& p) { return float(SideHoldLineX[mtSideOf(p)]); }
bool strategyActive(const PersonRecord& p, uint8_t code) {
    for (uint8_t c : ActiveStrategyCodes[p.team & 1])
        if (c == code) return true;
    return false;
}
// The point pulled back to the hold line when it lies more advanced.
void limitToHoldLine(const PersonRecord& p) {
    // Works one way: a point already deeper than the line is left alone.
    if (adv(p, aiPointX) > adv(p, holdLine(p))) aiPointX = holdLine(p);
}
void keepApart(int person, int32_t d, uint32_t ref) { mtPersonTrackMark(person, d, int(ref)); }
// Takes the reference from plan, so a behaviour using this must not keep an unrelated number
// there.
void keepApartPlan(int person, int32_t d) { mtPersonTrackMark(person, d, int(mtPersonRef(person).plan)); }

// A role behaviour whose role byte names someone else ends at once.
bool roleLost(int person, uint8_t holder) {
    // On true the behaviour has already been reset, so the caller has to return without touching
    // the person further.
    if (holder == mtPersonRef(person).index) return false;
    aiResetBehaviour(person);
    return true;
}

}  // namespace

// One true condition is enough to leave. He stays when all of them fail: not first active, inside
// the defended penalty area, no ball holder, focus in his own half, formation position up to 16,
// and the ball far enough from halfway. The ball limit grows with the hold weight: 4488.33 at
// weight 0, about 5000.33 at 14.
bool aiDefendLeave(int person) {
    PersonRecord& p = mtPersonRef(person);
    // This duty overrides every reason to leave.
    if (p.holdBackDuty) return false;
    return isFirstActive(p) || !plInDefendedPenaltyArea(person) || BallHolder != 0 || !plFocusInOwnHalf(person) ||
           p.formationPos > 16 || std::fabs(ballX()) <= 4488.3335f + 512.0f * float(SideHoldWeight[p.team & 1]) / 14.0f;
}

// Tells whether the hold line may limit this person; callers skip the limit on false. False needs
// all of it together: he is second-last, has formation position 8 or more, is in action state 7,
// the ball is held, and it is level with the third-last man or ahead of him.
bool aiLineKeeperTest(int person) {
    PersonRecord& p = mtPersonRef(person);
    const int side = mtSideOf(p);
    // The side's line players by advance: the second-last and third-last.
    float advs[11];
    int n = 0;
    const int first = side ? 12 : 1;
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(&mtPersonRef(i))) advs[n++] = adv(p, mtPersonRef(i).pos[0]);
    // Insertion sort, deepest first. With depths -9000, -6000 and -5500, advs[1] is -6000 and
    // advs[2] is -5500.
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && advs[j] < advs[j - 1]; j--) std::swap(advs[j], advs[j - 1]);
    // With fewer than three active there is no advs[2] to compare with.
    if (n < 3) return true;
    // Exact equality works because the same function and position produced the sorted value. Two
    // men at the same depth both match.
    const bool secondLast = adv(p, p.pos[0]) == advs[1];
    const bool held = BallHolder != 0 || touchKind() == 1;
    return !(secondLast && p.formationPos >= 8 && p.actionState == ACT_7_MOVE_TO_POSITION && held && adv(p, ballX()) >= advs[2]);
}

void aiBehDefendShape(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (aiDefendLeave(person)) {
        aiResetBehaviour(person);
        return;
    }
    const float s = mtSideBitSign(p);
    // Fills the shared point that every phase below adjusts.
    aiDefendPoint(person, 0);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.plan = 0;
    }
    const int other = mtSideOf(p) ^ 1;
    switch (p.behaviourSub) {
    case 1:
        // Low formation positions move to phase 2, and for this one frame they use the plain shape
        // point.
        if (p.formationPos < 10) {
            p.behaviourSub = 2;
            break;
        }
        // Already running back and deeper than his point, he is not called forward again: the
        // target becomes where his present run leads in 64 frames.
        if (aiOpenSpace && caseFlag(other) && p.vel[0] * s < 0.0f && adv(p, p.pos[0]) < adv(p, aiPointX))
            aiPointX = p.pos[0] + p.vel[0] * float(taiFramesToSteps(64));
        // Phase 1 keeps the point from lying deeper than the hold line, the opposite of
        // limitToHoldLine in the other phases.
        if (adv(p, aiPointX) < adv(p, holdLine(p))) aiPointX = holdLine(p);
        break;
    case 2:
        if (aiLineKeeperTest(person)) limitToHoldLine(p);
        if (p.formationPos < 8 && AiWarmupCount < steps(16) && plFocusInOwnHalf(person))
            aiPointZ = mtLerp10(aiPointZ, ballZ(), 6);
        break;
    default:
        if (aiLineKeeperTest(person)) limitToHoldLine(p);
        // A sum of two over three, so the result is drawn toward the middle: 3000 and 1500 give
        // 1500, not their mean of 2250.
        aiPointZ = (aiPointZ + ballZ()) / 3.0f;
        if (!caseFlag(other) && !aiCaseCountdown) p.behaviourSub = 2;
        break;
    }
    // Uses plan as the reference, which phase 0 cleared on entry.
    keepApartPlan(person, 1024);
    moveOpen(person);
}

void aiBehOffsideTrap(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) p.behaviourSub = 1;
    // In any other phase nothing new is ordered.
    if (p.behaviourSub != 1) return;
    const float front = otherFront(p);
    // Already at least 1024 beyond the front, he falls back on the ordinary shape point.
    if (adv(p, p.pos[0]) >= adv(p, front) + 1024.0f) {
        aiDefendPoint(person, 0);
    } else {
        // The aim is 768 beyond the front, or 896 from formation position 8 upward, which staggers
        // the two groups.
        aiPointX = front + 768.0f * s + (p.formationPos >= 8 ? 128.0f * s : 0.0f);
        aiPointZ = p.pos[2];
        // Facing up the pitch the trap steps up at a marking stance.
        const uint32_t up = p.side & 1 ? 32768u : 0u;
        // Raises the stance when he has more than 1280 to cover, and never lowers a higher one.
        if (std::fabs(p.pos[0] - aiPointX) > 1280.0f && mtAngleDiff(p.facing, up) < 8192 && p.aiStanceLevel < 4)
            p.aiStanceLevel = 4;
    }
    if (!strategyActive(p, 10)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

void aiBehLineHold(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (aiDefendLeave(person)) {
        aiResetBehaviour(person);
        return;
    }
    if (p.behaviourSub == 0) {
        p.aiTargetPerson = 100;
        p.behaviourSub = 1;
    }
    aiDefendPoint(person, 0);
    // Kept in a local because the reset or change below may alter p.behaviour, while the choice of
    // the other line depends on the one he came in with.
    const int b = p.behaviour;
    if (b == BEH_43_LINE_HOLD) aiLineMarkAdjust(person);
    if (b == BEH_44_LINE_HOLD_SECOND) aiPointX = mtLerp100(aiPointX, holdLine(p) + 1024.0f * mtSideBitSign(p), 100.0f);
    const uint8_t end = aiBehaviourShouldEnd(person, b);
    // Neither outcome returns early, so the point worked out above is still used for this frame's
    // movement.
    if (end == 1) {
        aiResetBehaviour(person);
    } else if (end == 2) {
        aiChangeBehaviour(person, b == BEH_44_LINE_HOLD_SECOND ? BEH_43_LINE_HOLD : BEH_44_LINE_HOLD_SECOND);
        // A switch between the two lines begins with a fresh plan.
        p.plan = 0;
    }
    moveOpen(person);
}

void aiBehLongBallCover(int person) {
    PersonRecord& p = mtPersonRef(person);
    // The team picker may have given the role to someone else since the last frame.
    if (roleLost(person, PickForBehaviour45)) return;
    const float s = mtSideBitSign(p);
    const int r = firstActive(mtSideOf(p) ^ 1);
    // The ball is loose after a touch of kind 2 or 7: cover the place where it comes down rather
    // than the present shape.
    if (!BallHolder && (touchKind() == 2 || touchKind() == 7)) {
        const PersonRecord& R = mtPersonRef(r ? r : personOf(255));
        // First guess, 2560 on his own goal's side of the opposing active person. It is replaced
        // below when a landing point is known.
        float x = R.pos[0] - 2560.0f * s;
        float z = mtLerp10(ballZ(), p.pos[2], 5);
        if (KickLandingPoint[0] != BALL_POINT_NONE) {
            x = float(KickLandingPoint[0]) - 2560.0f * s;
            z = mtLerp10(float(KickLandingPoint[1]), p.pos[2], 5);
        }
        // Up to 9241 from halfway the point is only drawn toward the middle; nearer a goal line, x
        // is also pulled back toward 9241 at that same end.
        if (std::fabs(x) <= 9241.0f) {
            z = mtLerp10(z, 0.0f, 1);
        } else {
            x = mtLerp10(x, x < 0.0f ? -9241.0f : 9241.0f, 5);
            z = mtLerp10(z, 0.0f, 2);
        }
        // Keeps 1024 to one side of the opponent, on the side where he already stands: with the
        // opponent at 500 and himself at 900 the target is 1524, from 100 it is -524.
        if (r && std::fabs(p.pos[2] - R.pos[2]) < 1024.0f) z = R.pos[2] + (p.pos[2] >= R.pos[2] ? 1024.0f : -1024.0f);
        aiPointX = x;
        aiPointZ = z;
        moveOpen(person);
        return;
    }
    // Otherwise he works out a new command once per period and repeats the held one in between.
    // The index spreads the work: with a period of 11, persons 3 and 14 share frame 3 and person 4
    // has frame 4.
    const int period = steps(22);
    if (period > 0 && p.index % period != int(mtFrameCounter % uint32_t(period))) {
        p.commandWord = p.heldCopy;
        return;
    }
    float x = p.pos[0] - 1024.0f * s;
    // He drops back 1024 at a time, but the target goes no deeper than 2560 behind the ball.
    if (adv(p, x) < adv(p, ballX()) - 2560.0f) x = ballX() - 2560.0f * s;
    aiPointX = x;
    aiPointZ = p.pos[2];
    moveOpen(person);
}

void aiBehOffsideRecover(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (aiDefendLeave(person)) {
        aiResetBehaviour(person);
        return;
    }
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiTargetPerson = 0;
    }
    // Uses the predicted opposing line, so he reacts to where it will be, whereas
    // aiTestBehaviour46 measures against the present one.
    const float line = recPredictRearLine(mtSideOf(p) ^ 1, 22);
    if (p.behaviourSub == 1) {
        aiDefendPoint(person, 0);
        // Takes effect next frame; this frame still uses the shape point.
        if (adv(p, p.pos[0]) > adv(p, line)) p.behaviourSub = 2;
        // With the ball, his point is not allowed to lie behind him.
        if (hasBall(p) && adv(p, aiPointX) < adv(p, p.pos[0])) aiPointX = p.pos[0];
    } else {
        aiPointX = line - 1536.0f * s;
        aiPointZ = p.pos[2];
        // Phase 2 lasts until he is no longer past the line, then the shape takes over again.
        if (adv(p, p.pos[0]) <= adv(p, line)) p.behaviourSub = 1;
    }
    // Asked while in behaviour 46, so the wider margin of 1536 applies. Ending here discards the
    // point without moving.
    if (!aiTestBehaviour46(person)) {
        aiResetBehaviour(person);
        return;
    }
    keepApart(person, 1024, p.aiTargetPerson);
    moveOpen(person);
}

void aiBehRearGuard(int person) {
    PersonRecord& p = mtPersonRef(person);
    // A set piece takes precedence over the leave test and hands him straight to the matching
    // setup.
    switch (situation()) {
    case SIT_2_FREE_KICK: aiSetBehaviour(person, BEH_2_FREE_KICK_SETUP); return;
    case SIT_3_THROW_IN: aiSetBehaviour(person, BEH_3_THROW_IN); return;
    case SIT_4_CORNER: aiSetBehaviour(person, BEH_1_CORNER_SETUP); return;
    default: break;
    }
    if (aiDefendLeave(person)) {
        aiResetBehaviour(person);
        return;
    }
    const float s = mtSideBitSign(p);
    aiDefendPoint(person, 0);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.plan = 0;
    }
    const float line = ownOffside(p) + 128.0f * s;
    // Saved because aiPointZ is overwritten while the shape value is still needed in phase 1.
    const float shapeZ = aiPointZ;
    aiPointX = line;
    if (p.behaviourSub == 1) {
        aiPointZ = (shapeZ + p.pos[2]) / 2.0f;
        const uint32_t back = p.facing + 32768u;
        // Near his line with more than two counted behind him, he compares the two flanks of that
        // space. Masking with 0xffff wraps the angle within one turn.
        if (std::fabs(p.pos[0] - line) < 2048.0f && mtCountPlayersInCone(person, back & 0xffffu, 48, 8729u * 8729u, 2) > 2) {
            const int l = mtCountPlayersInCone(person, (back - 26624u) & 0xffffu, 48, 8729u * 8729u, 2);
            const int r = mtCountPlayersInCone(person, (back + 26624u) & 0xffffu, 48, 8729u * 8729u, 2);
            // A flank needs at least two and a clear majority; a tie leaves him in phase 1.
            if (l >= 2 && l > r) p.behaviourSub = 3;
            else if (r >= 2 && r > l) p.behaviourSub = 2;
        }
    } else {
        // Phases 2 and 3 drift 1024 sideways in opposite directions, and s mirrors them between
        // the sides.
        aiPointZ = p.pos[2] + (p.behaviourSub == 2 ? 1024.0f : -1024.0f) * s;
        // Entered within 2048 of the line and left beyond 3072, so small movements do not toggle
        // the phase.
        if (std::fabs(p.pos[0] - line) > 3072.0f) p.behaviourSub = 1;
    }
    // Counts frames that speak against staying: the ball well behind him here, a crowd before the
    // opposing active person below. Both together add 2 in a frame, and the total is what
    // aiBehaviourShouldEnd weighs.
    if (adv(p, ballX()) < adv(p, p.pos[0]) - 4488.3335f) p.plan++;
    const int r = firstActive(mtSideOf(p) ^ 1);
    if (r && mtCountPlayersInCone(r, mtPersonRef(r).facing, 68, 8729u * 8729u, 1) > 3) p.plan++;
    // No deeper than the hold line; the clamp that follows has the last word.
    if (adv(p, aiPointX) < adv(p, holdLine(p))) aiPointX = holdLine(p);
    aiPointX = clampAbs(aiPointX, 12057.0f);
    if (aiBehaviourShouldEnd(person, BEH_47_REAR_GUARD)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

void aiBehGoalGuard(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (roleLost(person, PickForBehaviour48)) return;
    const float s = mtSideBitSign(p);
    int k = steps(8);
    // Keeps the look-ahead inside the prediction arrays.
    if (k >= BALL_PREDICT_STEPS) k = BALL_PREDICT_STEPS - 1;
    const float gx = mtBall->predX[k], gz = mtBall->predZ[k];
    const uint32_t a = angleTo(gx, gz, -kGoalLine * s, 0.0f);
    // A third of the ball's remaining distance to the goal line, with a floor: at x 7465 it is
    // 6000 / 3 = 2000, at 12000 the 488 becomes 1024.
    int32_t d = (13465 - int32_t(std::fabs(ballX()))) / 3;
    if (d < 1024) d = 1024;
    const int other = mtSideOf(p) ^ 1;
    if (p.behaviourSub == 0) {
        p.plan = 0;
        p.behaviourSub = 1;
    }
    if (p.behaviourSub == 1) {
        int r = 0;
        const int first = other ? 12 : 1;
        for (int i = first + 1; i < first + 11; i++) {
            const PersonRecord& o = mtPersonRef(i);
            // Candidates are active opponents at threat level 3 within 3368 of the middle. The
            // loop does not stop at a match, so the last one in index order is taken.
            if (!mtPersonIsActive(&o) || o.threatLevel != 3 || std::fabs(o.pos[2]) >= 3368.0f) continue;
            const int mate = personOf(o.partnerPerson);
            // An opponent whose partner is already within 2048 is left to that partner.
            if (mate && dist2(mtPersonRef(mate), o) < sq(2048)) continue;
            r = i;
        }
        if (r && !caseFlag(other) && !aiOpenSpace) {
            p.behaviourSub = 2;
            // plan remembers the opponent's index for the next frames, and 0 stands for none.
            p.plan = uint16_t(r);
            aiPointX = mtPersonRef(r).pos[0];
            aiPointZ = mtPersonRef(r).pos[2];
        } else {
            pointAlong(gx, gz, a, d);
        }
    } else {
        pointAlong(gx, gz, a, d);
        if (p.plan == 0) {
            p.behaviourSub = 1;
        } else {
            const PersonRecord& R = mtPersonRef(p.plan);
            // Depth stays on the line from ball to goal, and only z leans toward the opponent.
            aiPointZ = mtLerp10(aiPointZ, R.pos[2], 4);
            // Clearing plan ends the watch on the next frame, when the branch above sees 0 and
            // returns to phase 1.
            if (p.plan >= 4 && (R.threatLevel == 0 || p.partnerPerson || caseFlag(other) || aiOpenSpace)) p.plan = 0;
        }
    }
    moveOpen(person);
}

void aiBehZoneBalance(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    const int other = mtSideOf(p) ^ 1;
    aiDefendPoint(person, 0);
    // behaviourSub is a frame counter here. The lanes are counted at 0 and again from 6 on; in
    // between, the chosen lane stands.
    if (p.behaviourSub == 0 || p.behaviourSub >= 6) {
        // The opponents' outfield spread in z x s, cut into three lanes.
        float lo = 1e9f, hi = -1e9f;
        const int ofirst = other ? 12 : 1;
        for (int i = ofirst + 1; i < ofirst + 11; i++) {
            if (!mtPersonIsActive(&mtPersonRef(i))) continue;
            const float z = mtPersonRef(i).pos[2] * s;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
        // With no active opponent the bounds would stay inverted, so the spread collapses to 0.
        if (lo > hi) lo = hi = 0.0f;
        const float w = std::trunc(std::fabs(hi - lo) / 3.0f);
        // The lane centres lie at one, three and five sixths of the spread: from -3000 to 3000
        // they are -2000, 0 and 2000 with a width of 2000.
        const float ca = lo + (hi - lo) / 6.0f, cm = (lo + hi) / 2.0f, cb = hi - (hi - lo) / 6.0f;
        int own[3] = {0, 0, 0}, opp[3] = {0, 0, 0};
        const auto count = [&](float zs, int* c) {
            if (zs < ca + w / 2.0f) c[0]++;
            if (std::fabs(zs - cm) <= w / 2.0f) c[1]++;
            if (zs > cb - w / 2.0f) c[2]++;
        };
        const int first = mtSideOf(p) ? 12 : 1;
        for (int i = first + 1; i < first + 11; i++) {
            const PersonRecord& m = mtPersonRef(i);
            // Leaves out himself and anyone sharing his formation position.
            if (i == p.index || !mtPersonIsActive(&m) || m.formationPos == p.formationPos) continue;
            float z = m.pos[2];
            // A team-mate who is chasing counts in the ball's lane and a marker in his man's lane,
            // since that is where they are heading.
            if (m.actionState == ACT_15_CHASE_BALL || m.actionState == ACT_67_PRESS_CHASE || m.actionState == ACT_22_CLOSE_DOWN || m.actionState == ACT_23_COVER) z = ballZ();
            else if (m.actionState == ACT_7_MOVE_TO_POSITION && m.behaviour == BEH_39_MARK && personOf(m.aiTargetPerson)) z = mtPersonRef(personOf(m.aiTargetPerson)).pos[2];
            if (adv(p, m.pos[0]) < adv(p, otherFront(p)) + 1280.0f) count(z * s, own);
        }
        for (int i = ofirst + 1; i < ofirst + 11; i++) {
            const PersonRecord& o = mtPersonRef(i);
            // Measured in the opponent's own direction: he counts when more than 768 beyond his
            // side's mid line.
            if (mtPersonIsActive(&o) && adv(o, o.pos[0]) > adv(o, TeamLines[other].midLine) + 768.0f) count(o.pos[2] * s, opp);
        }
        const bool reselect = p.behaviourSub >= 6;
        p.plan = 255;
        // The middle lane comes first. After that he considers the high lane if he stands beyond
        // the middle one, otherwise the low lane; 255 means no lane for him.
        if (own[1] < opp[1]) p.plan = 0;
        else if (p.pos[2] * s <= cm + w / 2.0f) { if (own[0] < opp[0]) p.plan = 1; }
        else if (own[2] < opp[2]) p.plan = 2;
        if (reselect) {
            const bool deficit = own[0] < opp[0] || own[1] < opp[1] || own[2] < opp[2];
            // Checked on a recount, not on the first count: with no lane short of men the
            // behaviour is over.
            if (!deficit) {
                aiResetBehaviour(person);
                return;
            }
            p.behaviourSub = 0;
        }
    }
    // One step a frame, two when at least two are counted close by, so a recount comes after six
    // frames or after three in a crowd.
    p.behaviourSub++;
    if (mtCountOutfieldNear(mtSideOf(p), p.pos[0], p.pos[2], 2048) >= 2) p.behaviourSub++;
    // Indexed by plan: middle, low, high. A plan of 255 skips the table and keeps the shape's z.
    static constexpr float kLaneZ[3] = {0.0f, -2048.0f, 2048.0f};
    float z = aiPointZ;
    if (p.plan < 3) z = mtLerp10(aiPointZ, kLaneZ[p.plan] * s, 8);
    float x = aiPointX;
    // The rearmost man keeps the shape's depth and adjusts z; the others adjust depth toward a
    // point 512 beyond the offside line.
    if (mtGroupRearmost(mtSideOf(p)) == p.index) z = mtLerp10(p.pos[2], z, 5);
    else x = mtLerp10(p.pos[0], ownOffside(p) + 512.0f * s, 5);
    // Stay at least 1024 on the own side of the ball.
    if (adv(p, x) > adv(p, ballX()) - 1024.0f) x = ballX() - 1024.0f * s;
    x = mtLerp10(x, holdLine(p), 2);
    aiPointX = clampAbs(x, 12057.0f);
    aiPointZ = z;
    moveOpen(person);
}

// Returns the opponent to follow, or 0. The first active person is preferred to the second.
int aiKickRunner(int person) {
    const int other = mtSideOf(mtPersonRef(person)) ^ 1;
    for (int i = 0; i < 2; i++) {
        const int r = i == 0 ? firstActive(other) : secondActive(other);
        // 1 and 12 are the first persons of the two groups and are not followed.
        if (!r || r == 1 || r == 12) continue;
        const PersonRecord& o = mtPersonRef(r);
        if (!o.partnerPerson && o.actionState == ACT_5_KICK && (o.actionStep == 129 || o.actionStep == 130)) return r;
    }
    return 0;
}

void aiBehFollowRunner(int person) {
    PersonRecord& p = mtPersonRef(person);
    const int r = aiKickRunner(person);
    p.plan = uint16_t(r);
    if (r) {
        aiPointX = mtPersonRef(r).pos[0] - 2048.0f * mtSideBitSign(p);
        aiPointZ = mtPersonRef(r).pos[2];
    } else {
        // With nobody to follow he carries on along his present run for 11 frames' worth of steps.
        aiPointX = p.pos[0] + p.vel[0] * float(steps(11));
        aiPointZ = p.pos[2] + p.vel[1] * float(steps(11));
    }
    // This test looks at ten opponents, not just the active pair, so the behaviour can go on while
    // r is 0.
    if (aiBehaviourShouldEnd(person, BEH_50_FOLLOW_RUNNER)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

void aiBehMidBlock(int person) {
    PersonRecord& p = mtPersonRef(person);
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) p.behaviourSub = 1;
    // Phase 3 is set further down in the previous frame, so the block moves once more before it
    // ends.
    if (p.behaviourSub == 3) {
        aiResetBehaviour(person);
        return;
    }
    aiPointX = (holdLine(p) + ownOffside(p)) / 2.0f - 512.0f * s;
    aiPointZ = mtLerp10(p.pos[2], ballZ() * 2.0f / 3.0f, 6);
    if (aiBehaviourShouldEnd(person, BEH_51_MID_BLOCK)) p.behaviourSub = 3;
    // The gap to the ball along x depends on his zone: 1664 in zone 3, 1024 in zones 4 and 5, 1792
    // elsewhere.
    const float d = p.fieldZone == 3 ? 1664.0f : (p.fieldZone == 4 || p.fieldZone == 5) ? 1024.0f : 1792.0f;
    // Too near the ball, the point moves to the full gap on his own goal's side.
    if (std::fabs(aiPointX - ballX()) < d) aiPointX = ballX() - d * s;
    if (hasBall(p)) {
        aiResetBehaviour(person);
        return;
    }
    aiPointX = clampAbs(aiPointX, 12057.0f);
    moveOpen(person);
}

void aiBehGoalMouth(int person) {
    PersonRecord& p = mtPersonRef(person);
    // The destination is the middle of his own goal line; the end test depends on the first person
    // of his group, not on where he stands himself.
    aiPointX = -kGoalLine * mtSideBitSign(p);
    aiPointZ = 0.0f;
    if (aiBehaviourShouldEnd(person, BEH_52_GOAL_MOUTH)) {
        aiResetBehaviour(person);
        return;
    }
    moveOpen(person);
}

void aiBehCounterHold(int person) {
    PersonRecord& p = mtPersonRef(person);
    // Without mark pressure there is nothing to hold for, whatever the phase.
    if (!MarkPressure) {
        aiResetBehaviour(person);
        return;
    }
    const float s = mtSideBitSign(p);
    if (p.behaviourSub == 0) {
        p.behaviourSub = 1;
        p.aiTargetPerson = 0;
    }
    // Phase 2 is a delayed end: it is set below, and the frame that sets it still moves.
    if (p.behaviourSub == 2) {
        aiResetBehaviour(person);
        return;
    }
    // Halfway between the hold line and the offside line, then 1792 forward, where the mid block
    // goes 512 back.
    aiPointX = (holdLine(p) + ownOffside(p)) / 2.0f + 1792.0f * s;
    if (p.behaviourSub == 1) {
        aiPointZ = ballZ() / 2.0f;
        // Winning the ball or reaching zone 4 ends the hold; otherwise a ball wide of 5160 with
        // more than two counted in the cone toward it leads to phase 3.
        if (hasBall(p) || p.fieldZone > 3) p.behaviourSub = 2;
        else if (std::fabs(ballZ()) > 5160.0f &&
                 mtCountPlayersInCone(person, p.angleToBall, 32, p.distSqToBall, 2) > 2)
            p.behaviourSub = 3;
    } else {
        // Phase 3 waits in the middle and does not go back to following the ball's z.
        aiPointZ = 0.0f;
        if (hasBall(p) || p.fieldZone >= 4) p.behaviourSub = 2;
    }
    // Limits how deep the point may lie, whatever the two lines give.
    if (adv(p, aiPointX) < -9241.0f) aiPointX = -9241.0f * s;
    keepApart(person, 1024, p.aiTargetPerson);
    moveOpen(person);
}
