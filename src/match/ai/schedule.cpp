// The player AI's part of the team step: which team routine runs at which
// step of the two cycles, the marking records and the pickers that belong
// to no larger family.
#include "match/core/reads.h"
#include "match/core/restartsteps.h"
#include "match/ai/schedule.h"
#include "match/core/actionstates.h"
#include "match/ai/services.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/defpick.h"
#include "match/ai/marking.h"
#include "match/ai/shaperoles.h"
#include "match/ai/teamtasks.h"
#include "match/ai/threat.h"
#include "match/ai/zonegrid.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/restartzone.h"
#include "match/core/setup.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

// Spreads the team AI over time: aiRunTeamSchedule reads the frame counter once per step and hands
// it to aiRunCycle, which runs the table entries that aiScheduleDue finds due. The marking
// routines leave their results in the person records, where later routines read them. The pickers
// write one person number into a shared PickForBehaviour variable, with 0 for nobody, and look at
// that person's behaviour on later runs to decide whether the choice stands. Picks hold only while
// aiTeamGate is open, and aiScheduleReset must clear the shared state before a fresh start.
uint8_t AiWarmupCount, ThreatCycle;

// The nearest-marker search stands here twice, at 6 and 16, so markedBy is at most about ten
// frames old in open play.
const AiTeamTask aiOpenPlayCycle[10] = {
    {0, aiRateAttackerThreat}, {2, aiPickCoverRunner},    {4, aiMarkKeyAttackers},
    {6, aiFindNearestMarkers}, {8, aiRestoreSavedMarks},  {10, aiAssignCloseMarkers},
    {12, aiPickDefenderFor48}, {14, aiAssignZoneMarkers}, {16, aiFindNearestMarkers},
    {18, aiPickGoalCover},
};

// Entries that share a slot run in the order listed, so moving one within its slot changes what
// the next one reads.
const AiTeamTask aiPickerCycle[21] = {
    {0, aiPickRunnerFor28},
    {1, recMeasureTeamLines}, {1, aiPickDefenders}, {1, aiPickRunnerFor15},
    {2, recTeamTaskB},
    {3, recTeamTaskC}, {3, aiPickKeyAttackers},
    {4, aiPickRunnerFor23},
    {5, aiPickRunnersFor21And22},
    {6, aiPickRunnerFor31}, {6, aiPickDefenderFor51}, {6, aiPickRunnerFor30}, {6, aiBuildZoneGrid},
    {7, aiPickRunnerFor13}, {7, aiPickSupportFour}, {7, aiMarkBallSideCone},
    {8, aiPickForwardRunner}, {8, mtSetupStamina},  // tiredness and top speed from stamina
    {9, aiPickBackLinePair}, {9, aiRunTimers}, {9, aiPickLooseBallCover},
};

void aiScheduleReset() {
    // A zero warm-up count also shuts aiTeamGate until enough ratings have been made again.
    AiWarmupCount = ThreatCycle = 0;
    BallWinnerBeatenFlag = 0;
    aiMarkingReset();
    aiTeamPicksReset();
    std::memset(ZoneGrid, 0, sizeof ZoneGrid);
}

// Works in steps, not frames. If a period of 10 frames comes to 5 steps and slot 9 also rounds to
// 5, f only takes the values 0 to 4 and would never equal k; the second test runs that slot at f
// == mtSteps(0).
bool aiScheduleDue(uint32_t counter, int periodFrames, int slotFrames) {
    const uint32_t period = mtSteps(periodFrames);
    // A period that rounds to nothing would make the modulo below divide by zero.
    if (period == 0) return false;
    const uint32_t f = counter % period, k = mtSteps(slotFrames);
    return f == k || (k == period && f == mtSteps(0));
}

void aiRunCycle(const AiTeamTask* tasks, int count, int periodFrames, uint32_t counter) {
    for (int i = 0; i < count; i++)
        if (aiScheduleDue(counter, periodFrames, tasks[i].frames)) tasks[i].run();
}

void aiRunTeamSchedule() {
    const uint32_t n = mtFrameCounter;
    aiShapeRunFramesStep();
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && !aiKeeperBallUp()) {
        aiRunCycle(aiOpenPlayCycle, 10, 20, n);
    } else if (aiScheduleDue(n, 20, 0)) {
        // Outside open play, or with the keeper's ball up, only these two run, once in 20 frames,
        // so markedBy is still renewed but the cycle's other marking routines stand still.
        aiRateAttackerThreat();
        aiFindNearestMarkers();
    }
    // While the thrower holds the ball his side keeps sending players short.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_3_THROW_IN && mtGetSeqState(SEQ_2_STEP) == THROW_13_RUN) taiPickThrowInRunner();
    // Runs in every situation because the pickers clear their own choices when the gate is shut;
    // skipping it would leave old picks standing.
    aiRunCycle(aiPickerCycle, int(std::size(aiPickerCycle)), 10, n);
}

// ---- sides and marking records ----

// The side with the ball by the teams' possession flags; while they are equal
// the latest toucher's side (an empty history reads as person 1).
int aiSideFirst(int withoutBall) { return recGetSideSecondPerson(withoutBall); }
// Multiplying an x by this sign makes it grow toward the goal the person attacks, so one
// comparison serves both sides.
float aiSignOf(int person) { return mtSideSign(mtPerson(uint32_t(person))); }

namespace {

// Possession and tactic level are indexed by team, while the active pair and the team lines are
// indexed by side; the two fields are not interchangeable.
bool teamWithoutBall(int i) { return SideOutOfPossession[mtPersonRef(i).team & 1] != 0; }
bool isFirstActive(int i) { return taiSideActivePair[mtPersonRef(i).side & 1][0] == mtPersonRef(i).index; }
float ballZ() { return mtBall->pos[2]; }

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// Squad flag bits 28-29 of ability word F and bit 28 of word E.
bool squadFlags(int i) {
    // A person without a squad record counts as having no flags.
    const SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(i));
    return sq && ((mtAbilityBits(sq->ability, ABIL_F28_W2)) || (mtAbilityBits(sq->ability, ABIL_E28_FLAG)));
}

}  // namespace

// Rebuilds markedBy for both sides from the opponents' markTarget. Only outfield persons 2 to 11
// and 13 to 22 take part, as 1 and 12 are the keepers.
void aiFindNearestMarkers() {
    for (int first : {2, 13}) {
        // Cleared for all ten first, since the loop below skips inactive persons and would leave
        // them an old marker.
        for (int i = first; i < first + 10; i++) mtPersonRef(i).markedBy = 0;
        const int opp = first == 2 ? 13 : 2;
        for (int i = first; i < first + 10; i++) {
            if (!mtPersonActiveAt(i)) continue;
            PersonRecord& p = mtPersonRef(i);
            int best = 0;
            for (int q = opp; q < opp + 10; q++) {
                const PersonRecord& m = mtPersonRef(q);
                if (!mtPersonActiveAt(q) || m.markTarget != i || m.behaviour != BEH_39_MARK) continue;
                // Markers in these sub-behaviours do not count, so a person followed only by them
                // still reads as unmarked.
                if (m.behaviourSub == 6 || m.behaviourSub == 8 || m.behaviourSub == 9) continue;
                // The nearest marker wins and a tie keeps the lower number: with 14 at 900 and 17
                // at 600, markedBy becomes 17.
                if (!best || p.distTo[q] < p.distTo[best]) best = q;
            }
            p.markedBy = uint8_t(best);
        }
    }
}

// True means the person should not be given a mark. The defending side is tested by its present
// task, the side with the ball only by its first active person's closeness to the ball.
bool aiMarkerUnavailable(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (!mtPersonActiveAt(person)) return true;
    if (teamWithoutBall(person)) {
        if (isFirstActive(person) && p.actionState != ACT_7_MOVE_TO_POSITION) return true;
        if (oneOf(p.behaviour, {BEH_15_MIDFIELD_RUN, BEH_16_COVER_MATE, BEH_43_LINE_HOLD, BEH_44_LINE_HOLD_SECOND, BEH_48_GOAL_GUARD, BEH_50_FOLLOW_RUNNER, BEH_51_MID_BLOCK, BEH_52_GOAL_MOUTH})) return true;
        if (oneOf(p.actionState, {ACT_15_CHASE_BALL, ACT_22_CLOSE_DOWN, ACT_23_COVER, ACT_26_GUARD_POST, ACT_27_RECEIVE_RUN, ACT_67_PRESS_CHASE})) return true;
        // The busy test is left out for someone standing in a stoppage, so he stays available.
        if (p.actionState != ACT_253_STOPPAGE_STAND && taiIsPersonBusy(person)) return true;
    } else if (isFirstActive(person) && p.distSqToBall < 0x100000u) {
        // The limit 0x100000 is 1024 squared, which compares the squared distance without a root.
        return true;
    }
    return p.behaviour == BEH_38_OFFSIDE_TRAP;
}

uint8_t aiCountThreatAtLeast(int level) {
    const int a = aiSideFirst(0);
    uint8_t n = 0;
    for (int i = a; i < a + 10; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).threatLevel >= level) n++;
    return n;
}

// Relies on markedBy from the last aiFindNearestMarkers run, so a mark taken since then is not
// seen yet.
bool aiAnyUnmarkedThreat() {
    const int a = aiSideFirst(0);
    for (int i = a; i < a + 10; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).threatLevel == 3 && mtPersonRef(i).markedBy == 0) return true;
    return false;
}

// ---- pickers ----

bool aiTeamGate() {
    // The possession flags must differ because aiSideFirst falls back to the latest toucher when
    // they are equal, and the pickers would then work from a guessed side.
    return SideOutOfPossession[0] != SideOutOfPossession[1] && !aiKeeperBallUp() && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY &&
           AiWarmupCount >= mtSteps(16);
}

void aiPickDefenders() {
    if (!aiTeamGate()) {
        PickForBehaviour20 = PickForBehaviour53 = 0;
        return;
    }
    aiPickRunnerFor20();
    aiPickDefenderFor53();
}

// Searches in three passes, each reached only when the one before found nobody. Any early return
// after the old pick is cleared leaves 0.
void aiPickRunnerFor20() {
    if (!aiTeamGate()) {
        PickForBehaviour20 = 0;
        return;
    }
    if (PickForBehaviour20 && mtPersonRef(PickForBehaviour20).behaviour == BEH_20_HOLDING_MID) return;
    PickForBehaviour20 = 0;
    const int a = aiSideFirst(0);
    const PersonRecord& first = mtPersonRef(a);
    if (SideTacticLevel[first.team & 1] >= 4 || !plFocusBeyond3008(a)) return;
    const float s = aiSignOf(a);
    const int side = first.side & 1;
    // The midpoint of the two lines, turned into the side's own direction. With lines at -4000 and
    // -2000 and s = -1 the limit is 3000, so a person at x = -3500 gives 3500 and is too far
    // forward.
    const float limit = (TeamLines[side].foreLine + TeamLines[side].midLine) * 0.5f * s;
    int b8 = 0;
    for (int i = a; i < a + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i) || !recChanceByLevel(i)) continue;
        const int code = p.formationPos;
        if (code < 10 || code > 23 || p.pos[0] * s > limit) continue;
        // Codes 10 to 14 pass outright, 17 to 21 depend on role and squad flags, and 15, 16, 22
        // and 23 fail this pass.
        bool ok = code <= 14;
        if (code >= 17 && code <= 21) {
            const int role = actRoleClass(i, 0);
            ok = role < 2 && !(role == 1 && squadFlags(i));
        }
        if (!ok) continue;
        // Someone already in behaviour 20 ends the search at once, even if an earlier person was
        // noted in b8.
        if (p.behaviour == BEH_20_HOLDING_MID) {
            PickForBehaviour20 = uint8_t(i);
            return;
        }
        if (!b8 && p.behaviour == BEH_8_ATTACK_SHAPE) b8 = i;
    }
    if (b8) {
        PickForBehaviour20 = uint8_t(b8);
        return;
    }
    // The second pass drops the line limit and the level chance and admits codes 15, 16, 22 and
    // 23, but the squad flags now bar every code from 17 up, whatever the role.
    auto plain = [&](int i) {
        const PersonRecord& p = mtPersonRef(i);
        return mtPersonActiveAt(i) && p.formationPos >= 10 && p.formationPos <= 23 && actRoleClass(i, 0) < 2 &&
               !(p.formationPos >= 17 && squadFlags(i)) && p.behaviour == BEH_8_ATTACK_SHAPE;
    };
    for (int i = a; i < a + 10; i++)
        if (plain(i)) {
            PickForBehaviour20 = uint8_t(i);
            return;
        }
    // A side with fewer forwards than its opponents goes on to the last pass without a draw;
    // otherwise the draw must come up 0.
    const int d = aiSideFirst(1);
    if (recCountForwards(a, 0) >= recCountForwards(d, 0) && mtRandom(5 * SideTacticLevel[first.team & 1]) != 0)
        return;
    // Whoever qualifies here failed the second pass only on his squad flags, so he has code 17 or
    // higher; in exchange he must be near the rear line.
    for (int i = a; i < a + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (mtPersonActiveAt(i) && p.formationPos >= 10 && p.formationPos <= 23 && actRoleClass(i, 0) < 2 &&
            p.behaviour == BEH_8_ATTACK_SHAPE && std::fabs(p.pos[0] - TeamLines[side].rearLine2) < 13465.0f) {
            PickForBehaviour20 = uint8_t(i);
            return;
        }
    }
}

void aiPickDefenderFor53() {
    if (!aiTeamGate()) {
        PickForBehaviour53 = 0;
        return;
    }
    if (PickForBehaviour53) {
        const int k = PickForBehaviour53;
        // The old pick must still be on the side without the ball, so a change of possession
        // forces a new search.
        if (teamWithoutBall(k) && mtPersonRef(k).behaviour == BEH_53_COUNTER_HOLD) return;
        PickForBehaviour53 = 0;
    }
    const int d = aiSideFirst(1);
    const PersonRecord& first = mtPersonRef(d);
    const int side = first.side & 1;
    const uint8_t activeOne = taiSideActivePair[side][0];
    if (MarkPressure == 0 || (activeOne >= 1 && activeOne <= 22) || SideTacticLevel[first.team & 1] >= 4 ||
        first.fieldZone >= 4)
        return;
    const float s = aiSignOf(d);
    // Each round loosens the rules, and the first with a candidate decides. Round 0 takes codes
    // 10, 12, 14, 17, 19 and 21; round 1 adds 11, 13, 18, 20 and role 0 of codes 24 to 28; round 2
    // adds their role 1, lifts the midLine limit and admits some markers. Role 2 is refused
    // throughout.
    for (int r = 0; r < 3; r++) {
        int best = 0;
        float bestCost = 0.0f;
        for (int i = d; i < d + 10; i++) {
            const PersonRecord& p = mtPersonRef(i);
            if (!mtPersonActiveAt(i) || !recChanceByLevel(i)) continue;
            const int code = p.formationPos;
            if (code < 10 || oneOf(code, {15, 16, 22, 23}) || code >= 29) continue;
            const int roleB = actRoleClass(i, 1);
            if (code < 24) {
                if (roleB == 2 || (oneOf(code, {11, 13, 18, 20}) && r < 1)) continue;
            } else if (r < 1 || roleB == 2 || (roleB == 1 && r < 2)) {
                continue;
            }
            bool ok = oneOf(p.behaviour, {BEH_8_ATTACK_SHAPE, BEH_20_HOLDING_MID, BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_53_COUNTER_HOLD});
            // A marker may leave his mark only in the last round, and not when his target is at
            // threat level 3.
            if (!ok && p.behaviour == BEH_39_MARK)
                ok = r >= 2 && mtPersonRef(p.markTarget).threatLevel < 3;
            else if (!ok)
                ok = oneOf(p.behaviour, {BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_46_OFFSIDE_RECOVER});
            if (!ok) continue;
            if (r < 2 && p.pos[0] * s > TeamLines[side].midLine * s) continue;
            const float az = std::fabs(p.pos[2]);
            // Lowest cost wins. At z = 2000, 1500 from the rear line and with the ball at z =
            // -1000, code 12 costs 1000 + 1500 + 3000 = 5500 and code 19 costs 6500.
            const float cost = (code <= 14 ? az * 0.5f : az) + std::fabs(p.pos[0] - TeamLines[side].rearLine2) +
                               std::fabs(p.pos[2] - ballZ());
            if (!best || cost < bestCost) {
                best = i;
                bestCost = cost;
            }
        }
        if (best) {
            PickForBehaviour53 = uint8_t(best);
            return;
        }
    }
}

void aiPickCoverRunner() {
    if (!aiTeamGate()) {
        PickForBehaviour50 = 0;
        return;
    }
    const int d0 = aiSideFirst(1);
    int D = 0;
    // Takes the first unmarked person of the side without the ball who is in either of these two
    // kick steps.
    for (int i = d0; i < d0 + 10 && !D; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (p.markedBy == 0 && p.actionState == ACT_5_KICK && (p.actionStep == 129 || p.actionStep == 130)) D = i;
    }
    if (!D) {
        PickForBehaviour50 = 0;
        return;
    }
    const float sd = aiSignOf(D);
    const int a = aiSideFirst(0);
    // If a follower is already ahead of D in D's attacking direction, the present pick is left as
    // it is.
    for (int i = a; i < a + 10; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).behaviour == BEH_50_FOLLOW_RUNNER && mtPersonRef(i).pos[0] * sd > mtPersonRef(D).pos[0] * sd) return;
    // Distances are measured to a point 1536 units ahead of D, not to D himself, which favours
    // those already in his path.
    const float px = mtPersonRef(D).pos[0] + 1536.0f * sd, pz = mtPersonRef(D).pos[2];
    const uint8_t* pair = taiSideActivePair[mtPersonRef(a).side & 1];
    int best = 0;
    int64_t bestD = 0;
    for (int i = a; i < a + 10; i++) {
        if (i == pair[0] || i == pair[1] || !mtPersonActiveAt(i)) continue;
        // The squares need 64 bits: a gap of 50000 gives 2500000000, more than a signed 32-bit
        // integer holds.
        const int64_t dx = int64_t(mtPersonRef(i).pos[0] - px), dz = int64_t(mtPersonRef(i).pos[2] - pz);
        const int64_t d2 = dx * dx + dz * dz;
        if (!best || d2 < bestD) {
            best = i;
            bestD = d2;
        }
    }
    // With nobody eligible, best is 0 and this clears the pick.
    PickForBehaviour50 = uint8_t(best);
}

void aiPickRunnerFor31() {
    if (!aiTeamGate()) {
        PickForBehaviour31 = 0;
        return;
    }
    // Dropping an outdated pick does not end the routine; the search below may fill it again in
    // the same call.
    if (PickForBehaviour31) {
        const int k = PickForBehaviour31;
        if (teamWithoutBall(k) || !plFocusOwnBeyond6016(k)) PickForBehaviour31 = 0;
    }
    const int a = aiSideFirst(0);
    if (!plFocusOwnBeyond6016(a)) return;
    int pick = 0;
    for (int i = a; i < a + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        // Comes before the active test, and pick is still local, so finding a person in behaviour
        // 31 discards any candidate and leaves the shared pick untouched.
        if (p.behaviour == BEH_31_SCREEN) return;
        if (!mtPersonActiveAt(i) || p.behaviour != BEH_8_ATTACK_SHAPE) continue;
        if (!oneOf(p.formationPos, {10, 11, 12, 13, 14, 17, 19, 21})) continue;
        if (std::fabs(p.pos[2] - ballZ()) >= 4364.5f) continue;
        // The first candidate is taken outright, and each later one replaces the current choice
        // only if a chance on his own rating comes up.
        if (!pick || mtChance(int16_t(p.currentRating))) pick = i;
    }
    if (pick) PickForBehaviour31 = uint8_t(pick);
}
