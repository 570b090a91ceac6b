// The behaviour choosers: the team pickers write person bytes, these hand
// the picked behaviour to the person when he reaches his dispatcher slot.
#include "match/ai/choosers.h"
#include "match/core/actionstates.h"
#include "match/ai/services.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/marking.h"
#include "match/ai/defpick.h"  // aiCoverTest
#include "match/ai/rolepick.h"
#include "match/ai/schedule.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/runchecks.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

namespace {

// Decides which behaviour a computer person runs next and when a running one is over. Both
// choosers walk a fixed ladder and stop at the first rung that fits: keeper ball, exempt states,
// team picks and marks, then the person's own tests. They return true when the matter is settled.
// The tests read match state, some roll a chance, and leave the change itself to the chooser.
// aiBehaviourShouldEnd is the counterpart that handlers ask while a behaviour runs. Throughout,
// multiplying an x by the side sign s gives depth toward the attacked goal, so one comparison
// serves both sides.
bool withoutBall(const PersonRecord& p) { return SideOutOfPossession[p.team & 1] != 0; }
bool kickFlag(const PersonRecord& p) { return mtTeamKickFlag[p.team & 1] != 0; }
bool firstActive(const PersonRecord& p) { return taiSideActivePair[mtSideOf(p)][0] == p.index; }
float ballX() { return mtBall->pos[0]; }
float ballZ() { return mtBall->pos[2]; }
// Turns a trait into 0 or 1 so that it can be multiplied by a weight in the chance sums below.
int t(const PersonRecord& p, int k) { return p.aiTraitFlags[k] ? 1 : 0; }
// A z of exactly 0 counts with the positive wing.
bool sameWing(float a, float b) { return (a < 0.0f) == (b < 0.0f); }

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// Without a squad record the field reads 0, so flag abilities count as absent and scaled ones are
// rescaled from 0.
uint32_t abilityField(const PersonRecord& p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}
// An ability field rescaled with its floor.
int32_t ability(const PersonRecord& p, AbilityField f, uint32_t floor) { return int32_t(plRescalePercent(abilityField(p, f), floor)); }
bool abilityBit(const PersonRecord& p, AbilityField f) { return abilityField(p, f) != 0; }


// Runners at or beyond the mid line, plus the crowd of forwards near the other line past two.
int runnersAhead(int person) {
    // Two forwards are tolerated for free: with four counted and one person in class 18, the
    // result is 1 + 2 = 3.
    const int f = recCountForwards(person, 1);
    return recCountBehaviourClass(person, 18) + (f >= 3 ? f - 2 : 0);
}

// The person takes the mark of his request unless he cannot mark now.
void takeMark(int person, bool setTarget) {
    // The choosers return true after this call even when it changes nothing, so a person with a
    // mark request gets no other behaviour that frame.
    PersonRecord& p = mtPersonRef(person);
    if (aiMarkerUnavailable(person) || p.behaviour == BEH_39_MARK) return;
    // Read before the behaviour change, so the value written afterwards does not depend on what
    // the change does to the record.
    const uint8_t target = p.markTarget;
    aiSetBehaviour(person, BEH_39_MARK);
    if (setTarget) p.aiTargetPerson = target;
}

// Shared first rung of both choosers. The mark request is dropped too, otherwise it would still be
// waiting on a later frame.
void keeperBall(PersonRecord& p) {
    aiChangeBehaviour(p.index, BEH_7_RESTART_SHAPE);
    p.markTarget = 0;
}

}  // namespace

// Returns false both when the person is exempt and when nothing fits, and in either case his
// behaviour is left as it was. The team gate stands near the top here, so apart from the keeper
// rung nothing below works while it is closed.
bool aiChooseAttackingBehaviour(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (aiKeeperBallUp()) {
        keeperBall(p);
        return true;
    }
    // These behaviours are left to run their course; the keeper test above still overrides them.
    if (oneOf(p.behaviour, {BEH_12_BALL_PLANS, BEH_14_CHASE_OWN, BEH_37_WIN_BALL, BEH_41_SECOND_CHASER, BEH_55_SCENE_HELD})) return false;
    // The side's first active person is excluded, and so is anyone in the middle of another
    // action: a new behaviour is handed over in action state 7.
    if (!aiTeamGate() || firstActive(p) || p.actionState != ACT_7_MOVE_TO_POSITION) return false;
    if (PickForBehaviour45 == p.index) {
        aiChangeBehaviour(person, BEH_45_LONG_BALL_COVER);
        p.markTarget = 0;
        return true;
    }
    // A mark request outranks the whole pick table below.
    if (p.markTarget) {
        takeMark(person, true);
        return true;
    }
    // Called ahead of the pick table and the SupportPartner check, so whatever it settles counts
    // in this same frame.
    aiPickSupportPartner(person);
    const int side = mtSideOf(p);
    // The picks in their order of precedence: a person picked twice takes the first.
    const struct {
        uint8_t pick;
        int behaviour;
    } picks[] = {
        {KeyAttackers[0], BEH_9_WIDE_ROLE_A},
        {KeyAttackers[1], BEH_10_WIDE_ROLE_B},
        {KeyAttackers[2], BEH_11_STAY_UP},
        {PickForBehaviour19, BEH_19_FREE_SPACE},
        {PickForBehaviour20, BEH_20_HOLDING_MID},
        {PickForBehaviour30, BEH_30_RUN_BEHIND},
        {PickForBehaviour28, BEH_28_PARTNER_RUN},
        {PickForBehaviour22, BEH_22_DIAGONAL_RUN},
        {PickForBehaviour21, BEH_21_LINE_PROBE},
        {PickForBehaviour23, BEH_23_STRIKER_LINE},
        {PickForBehaviour13, BEH_13_FORWARD_RUN},
        {PickForBehaviour15[side], BEH_15_MIDFIELD_RUN},
    };
    for (const auto& k : picks) {
        // A pick byte of 0 means nobody was chosen.
        if (k.pick && k.pick == p.index) {
            aiChangeBehaviour(person, k.behaviour);
            return true;
        }
    }
    for (uint8_t s : SupportFour) {
        if (s && s == p.index) {
            aiChangeBehaviour(person, BEH_17_SUPPORT_HOLDER);
            return true;
        }
    }
    if (PickForBehaviour31 && PickForBehaviour31 == p.index) {
        aiChangeBehaviour(person, BEH_31_SCREEN);
        return true;
    }
    if (SupportPartner[side] && SupportPartner[side] == p.index) {
        aiChangeBehaviour(person, BEH_16_COVER_MATE);
        // The plan is written after the change of behaviour, so that the change cannot overwrite
        // it.
        p.plan = SupportPartnerPlan[side];
        return true;
    }
    // From here on the person chooses for himself, which is allowed from free behaviour 8; any
    // other behaviour stays until its handler ends it or a pick replaces it.
    if (p.behaviour != BEH_8_ATTACK_SHAPE) return false;
    const struct {
        bool (*test)(int);
        int behaviour;
    } chain[] = {
        {aiTestBehaviour34, 34}, {aiTestBehaviour18, 18}, {aiTestBehaviour33, 33}, {aiTestBehaviour32, 32},
        {aiTestBehaviour26, 26}, {aiTestBehaviour24, 24}, {aiTestBehaviour25, 25}, {aiTestBehaviour29, 29},
    };
    for (const auto& c : chain) {
        if (c.test(person)) {
            aiChangeBehaviour(person, c.behaviour);
            return true;
        }
    }
    return false;
}

// Same contract as the attacking chooser, but the team gate comes much later: the line test, the
// marks and the picks for 51 and 45 work while the gate is closed.
bool aiChooseDefendingBehaviour(int person) {
    PersonRecord& p = mtPersonRef(person);
    if (aiKeeperBallUp()) {
        keeperBall(p);
        return true;
    }
    if (firstActive(p) || p.actionState != ACT_7_MOVE_TO_POSITION) return false;
    if (oneOf(p.behaviour, {BEH_12_BALL_PLANS, BEH_14_CHASE_OWN, BEH_37_WIN_BALL, BEH_41_SECOND_CHASER, BEH_55_SCENE_HELD})) return false;
    // These two picks outrank the line and mark rungs and drop a pending mark; the picks further
    // down come after them.
    for (const auto& k : {std::pair<uint8_t, int>{PickForBehaviour51, BEH_51_MID_BLOCK},
                          std::pair<uint8_t, int>{PickForBehaviour45, BEH_45_LONG_BALL_COVER}}) {
        if (k.first && k.first == p.index) {
            aiChangeBehaviour(person, k.second);
            p.markTarget = 0;
            return true;
        }
    }
    // Someone already holding a line is not tested again here. He keeps 43 or 44 until his handler
    // ends it, and any mark request is cleared so that it cannot pull him out.
    if (p.behaviour != BEH_43_LINE_HOLD && p.behaviour != BEH_44_LINE_HOLD_SECOND) {
        // 1 leads to behaviour 43 and 2 to 44, while 0 falls through to the marks.
        const int zonal = aiZonalLineTest(person);
        if (zonal == 1 || zonal == 2) {
            aiChangeBehaviour(person, zonal == 1 ? BEH_43_LINE_HOLD : BEH_44_LINE_HOLD_SECOND);
            p.plan = 0;
            if (zonal == 1 && !p.aiNoMove) {
                // Where his run takes him in 44 frames.
                const float n = float(mtSteps(44));
                // Velocity holds the two ground axes, so vel[1] goes with pos[2].
                p.targetX = p.pos[0] + n * p.vel[0];
                p.targetZ = p.pos[2] + n * p.vel[1];
            }
            p.markTarget = 0;
            return true;
        }
    } else {
        p.markTarget = 0;
        return true;
    }
    if (p.markTarget) {
        // A take-over mark only when team-mates stand close enough to cover him.
        const bool cover = p.markMode != 4 || mtCountOutfieldNear(mtSideOf(p), p.pos[0], p.pos[2], 2048) >= 2;
        takeMark(person, cover);
        return true;
    }
    if (!aiTeamGate()) return false;
    const int side = mtSideOf(p);
    const std::pair<uint8_t, int> picks[] = {
        {PickForBehaviour53, BEH_53_COUNTER_HOLD},
        {PickForBehaviour48, BEH_48_GOAL_GUARD},
        {PickForBehaviour52, BEH_52_GOAL_MOUTH},
        {PickForBehaviour50, BEH_50_FOLLOW_RUNNER},
    };
    for (const auto& k : picks) {
        if (k.first && k.first == p.index) {
            aiChangeBehaviour(person, k.second);
            return true;
        }
    }
    if (SupportPartner[side] && SupportPartner[side] == p.index) {
        aiChangeBehaviour(person, BEH_16_COVER_MATE);
        p.plan = SupportPartnerPlan[side];
        return true;
    }
    // The test accepts behaviour 46 as well, for its handler's sake, so the starting behaviours
    // have to be checked here.
    if ((p.behaviour == BEH_36_DEFEND_SHAPE || p.behaviour == BEH_42_DEFEND_RESERVED) && aiTestBehaviour46(person)) {
        aiChangeBehaviour(person, BEH_46_OFFSIDE_RECOVER);
        return true;
    }
    return false;
}

// ---- the attacking chain ----

bool aiTestBehaviour34(int person) {
    // Cheap refusals come first, then the position limits, then the count of runners, and the
    // chance roll last. This way no random number is drawn here for a person who could not run
    // anyway.
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate() || !recChanceByLevel(person) || withoutBall(p)) return false;
    const float s = mtSideSign(p);
    const int side = mtSideOf(p);
    // He must be level with the ball or ahead of it.
    if (s * p.pos[0] < s * ballX()) return false;
    if (std::fabs(p.pos[0] - ballX()) >= 6732.5f || std::fabs(p.pos[2] - ballZ()) >= 5819.33f) return false;
    if (s * p.pos[0] < s * TeamLines[side].midLine) return false;
    if (p.fieldZone >= 4 || std::fabs(ballZ()) > 5160.0f) return false;
    // One person per side at a time.
    if (recCountBehaviour(side, BEH_34_WIDE_RUN)) return false;
    const int level = SideTacticLevel[p.team & 1];
    if (level == 0) return false;
    // Level 1 allows one runner, levels 2 and 3 allow two, higher levels three. Reaching the limit
    // refuses.
    const int limit = level == 1 ? 1 : level <= 3 ? 2 : 3;
    if (runnersAhead(person) >= limit) return false;
    const int lead = taiSideActivePair[side][0];
    // The crossing ability is that of the side's first active person, not of the runner, and it is
    // left out for formation positions 31 to 40. A rescaled 80 gives 8.
    int32_t q = (p.formationPos >= 31 && p.formationPos <= 40) ? 0 : ability(mtPersonRef(lead), ABIL_CROSSING, 40) / 10;
    // The weights mirror between the wings: traits 3 and 4 count on the negative side, 7 and 6 on
    // the other. Crossing 80 with both matching traits gives 8 + 8 + 4 = 20.
    q += s * p.pos[2] < 0.0f ? 8 * t(p, 3) + 4 * t(p, 4) : 4 * t(p, 6) + 8 * t(p, 7);
    // A roll equal to q still passes.
    return mtRandom(100) <= q;
}

bool aiTestBehaviour18(int person) {
    // Serves both to start and to keep the run, so every condition here, the chance roll included,
    // applies again whenever the keep test asks.
    const PersonRecord& p = mtPersonRef(person);
    // The chain starts the run from the free behaviour 8; the runner's own
    // keep test asks it again while he runs 18.
    if (!aiTeamGate() || (p.behaviour != BEH_18_LINE_RUNNER && p.behaviour != BEH_8_ATTACK_SHAPE) || !recChanceByLevel(person) || withoutBall(p))
        return false;
    const float s = mtSideSign(p), me = s * p.pos[0];
    const int side = mtSideOf(p), other = side ^ 1;
    const int level = SideTacticLevel[p.team & 1];
    // The number of runners allowed: 0 at level 0, one at level 1 if the focus is in the attacking
    // half, then the level itself up to 4.
    int n = level == 0 ? 0 : level == 1 ? (plFocusInAttackHalf(person) ? 1 : 0) : level >= 4 ? 4 : level;
    // Forwards raise the allowance by their own count, but are refused once deeper than 9241.
    if (p.formationPos >= 29) {
        n += recCountForwards(person, 0);
        if (me > 9241.0f) return false;
    }
    // An allowance of 0 refuses outright, because the count cannot be below it.
    if (runnersAhead(person) >= n) return false;
    const int32_t g = ability(p, ABIL_RUN_TIMING, 40);
    // Run timing of 80 gives a threshold of 40 + 10 = 50, and all three traits lift it to 66.
    if (mtRandom(100) > g / 2 + 10 + 8 * t(p, 5) + 4 * t(p, 4) + 4 * t(p, 6)) return false;
    // Zone 4 offers two early ways in; failing both is no refusal, and the general conditions
    // below still get their turn.
    if (p.fieldZone == 4) {
        // Both depth tests in the attack frame: within 2048 behind the ball or ahead of it.
        const bool deep = s * ballX() - 2048.0f < me && s * p.targetX + 2048.0f < me;
        // The other way in: far across from the ball, yet inside 5160 of the middle, and beyond
        // his side's mid line.
        const bool wide = std::fabs(p.pos[2] - ballZ()) > 4096.0f && std::fabs(p.pos[2]) < 5160.0f &&
                          s * TeamLines[side].midLine < me;
        if (deep || wide) return true;
    }
    // Placed after the zone 4 branch, so low formation positions can still qualify there.
    if (p.formationPos <= 9) return false;
    if (p.formationPos >= 15 && std::fabs(p.pos[0] - TeamLines[other].rearLine2) > 2048.0f &&
        std::fabs(p.pos[0] - ballX()) < 3072.0f && std::fabs(p.pos[2] - ballZ()) < 8729.0f &&
        std::fabs(p.pos[2]) <= 5160.0f) {
        // Behind the ball with nobody counted in the cone he faces. 0x400000 is 2048 squared, the
        // reach of the cone.
        if (me < s * ballX() && mtCountPlayersInCone(person, p.facing, 32, 0x400000u, 1) == 0) return true;
    }
    if (!kickFlag(p) || std::fabs(p.pos[2]) >= 5160.0f) return false;
    // Either a clear run or a place already beyond the mid line is enough.
    if (!recHasClearRun(person) && !(me > s * TeamLines[side].midLine)) return false;
    return true;
}

bool aiTestBehaviour33(int person) {
    // Meant for a marked person: without a marker or at a threat level other than 3 it refuses.
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate() || !recChanceByLevel(person) || withoutBall(p)) return false;
    const int side = mtSideOf(p);
    if (recCountBehaviour(side, BEH_33_FLANK_OPPONENT)) return false;
    if (p.threatLevel != 3 || !p.markedBy) return false;
    const int32_t style = ability(p, ABIL_PASS_VISION, 20);
    // Either flag gives the bonus, and having both does not double it.
    const int32_t bonus = (abilityBit(p, ABIL_F30_FLAG) || abilityBit(p, ABIL_E30_FLAG)) ? 10 : 0;
    // A rare choice: an ability of 90 gives 3, or 13 with the bonus.
    if (mtRandom(100) > style / 30 + bonus) return false;
    const float s = mtSideSign(p);
    if (s * p.pos[0] < s * ballX()) return false;
    if (std::fabs(p.pos[0] - TeamLines[side ^ 1].rearLine2) >= 2048.0f) return false;
    // distSqToBall is squared, and 0x1000000 is 4096 squared, so the ball must be nearer than
    // 4096.
    if (p.distSqToBall >= 0x1000000u) return false;
    // The remainder keeps the index below MT_PERSONS. The limit 0x100000 is 1024 squared.
    return p.distTo[p.markedBy % MT_PERSONS] < 0x100000u;
}

bool aiTestBehaviour32(int person) {
    // No chance roll here: the same situation gives the same answer each time.
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate()) return false;
    const int side = mtSideOf(p);
    const int level = SideTacticLevel[p.team & 1];
    static constexpr int kLimit[5] = {0, 0, 1, 2, 3};
    // Behaviours 32 and 15 share one quota. Levels 0 and 1 have a limit of 0, which even an empty
    // count reaches, so they refuse; levels above 4 use the last entry.
    if (recCountBehaviour(side, BEH_32_BOX_STRIKER) + recCountBehaviour(side, BEH_15_MIDFIELD_RUN) >= kLimit[level > 4 ? 4 : level]) return false;
    const float s = mtSideSign(p), me = s * p.pos[0];
    if (me < 7193.0f || !PressGauge) return false;
    // Traits widen the zone from 1280 up to 1792, which moves its near edge from depth 7961 back
    // to 7449.
    const float d = float(1280 + 256 * t(p, 3) + 128 * (t(p, 2) + t(p, 4)));
    // Inside that zone and near the middle, it is enough that his present target lies behind him.
    if (me > 9241.0f - d && std::fabs(p.pos[2]) < 2856.0f && s * p.targetX < me) return true;
    // Otherwise his target must reach to within 512 of the opposing rear line, or beyond it.
    return s * p.targetX + 512.0f > s * TeamLines[side ^ 1].rearLine2;
}

bool aiTestBehaviour26(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate() || !recChanceByLevel(person)) return false;
    if (!plInAttackedPenaltyArea(person) || std::fabs(p.pos[2]) >= 2344.0f) return false;
    // He must stand on the opposite wing from the ball and at least 2049 across from it.
    if (sameWing(p.pos[2], ballZ()) || std::fabs(p.pos[2] - ballZ()) < 2049.0f) return false;
    // The possible thresholds are 10, 20, 40 and 50.
    const int32_t q = (abilityBit(p, ABIL_E30_FLAG) ? 40 : 10) + (abilityBit(p, ABIL_F30_FLAG) ? 10 : 0);
    if (mtRandom(100) > q) return false;
    return recCountBehaviour(mtSideOf(p), BEH_26_POST_LINE) == 0;
}

bool aiTestBehaviour24(int person) {
    // Like behaviour 18, asked to start and to keep; the keep answer comes before the chance roll,
    // so a run under way is not cut short by chance.
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate() || withoutBall(p) || recHasClearRun(person)) return false;
    if (kickFlag(p) || aiOpenSpace || aiCaseCountdown) return false;
    const float s = mtSideSign(p);
    const int side = mtSideOf(p);
    if (s * ballX() > s * p.pos[0]) return false;
    if (std::fabs(p.pos[0] - TeamLines[side].foreLine) >= 2048.0f) return false;
    // On the ball's wing, but wider than the ball.
    if (!sameWing(p.pos[2], ballZ()) || std::fabs(p.pos[2]) <= std::fabs(ballZ())) return false;
    const int running = recCountBehaviour(side, BEH_24_FLANK_ZONE);
    // The count includes himself, so at most 1 means that no team-mate shares the behaviour.
    if (p.behaviour == BEH_24_FLANK_ZONE) return running <= 1;
    // Base chance: 1 without the flag, 5 with it, but 2 when trait 5 is also present.
    const int w = abilityBit(p, ABIL_G31_FLAG) ? (t(p, 5) ? 2 : 5) : 1;
    int32_t q;
    uint32_t dir;
    if (s * p.pos[2] < 0.0f) {
        q = w + 4 * t(p, 3) + t(p, 4) + t(p, 2);
        // Angles divide a full turn into 65536, so 16384 is a quarter turn. The cast wraps the
        // sum: 60000 + 16384 becomes 10848. The sign flips with the wing.
        dir = uint16_t(p.facing + 16384);
    } else {
        q = w + 4 * t(p, 7) + (t(p, 6) ? 2 : 1) + t(p, 8);
        dir = uint16_t(p.facing - 16384);
    }
    // Anyone counted in that sideways cone halves the chance, rounding down: 11 becomes 5.
    if (mtCountPlayersInCone(person, dir, 48, 76195440u, 2)) q /= 2;
    return mtRandom(100) <= q && running == 0;
}

bool aiTestBehaviour25(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (!aiTeamGate() || !recChanceByLevel(person) || withoutBall(p)) return false;
    const int side = mtSideOf(p);
    if (std::fabs(p.pos[0] - TeamLines[side].foreLine) >= 2048.0f) return false;
    if (!sameWing(p.pos[2], ballZ()) || std::fabs(p.pos[2]) <= std::fabs(ballZ())) return false;
    // He takes himself out of the count, so that one already in 25 does not refuse himself.
    return recCountBehaviour(side, BEH_25_CENTRE_ZONE) - (p.behaviour == BEH_25_CENTRE_ZONE ? 1 : 0) == 0;
}

bool aiTestBehaviour29(int person) {
    const PersonRecord& p = mtPersonRef(person);
    // Up to two per side, and not while the ball has no holder. Unlike most of the chain, this
    // test does not ask the team gate.
    if (!BallHolder || recCountBehaviour(mtSideOf(p), BEH_29_BACK_LINE) >= 2 || !recChanceByLevel(person)) return false;
    if (!oneOf(p.formationPos, {1, 2, 6, 7, 8, 9})) return false;
    // Still in his own half, or on the halfway line.
    if (mtSideSign(p) * p.pos[0] > 0.0f) return false;
    return recCanJoinAttack(person);
}

bool aiTestBehaviour46(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (p.behaviour != BEH_36_DEFEND_SHAPE && p.behaviour != BEH_42_DEFEND_RESERVED && p.behaviour != BEH_46_OFFSIDE_RECOVER) return false;
    const float s = mtSideSign(p);
    // Positive once he is past the opposing rear line, negative while he is short of it.
    const float ahead = s * p.pos[0] - s * TeamLines[mtSideOf(p) ^ 1].rearLine2;
    // Two limits stop him flickering: at 1200 past the line he keeps behaviour 46 but would not
    // start it.
    if (ahead >= (p.behaviour == BEH_46_OFFSIDE_RECOVER ? 1536.0f : 1024.0f)) return false;
    const int roleB = actRoleClass(person, 1);
    return roleB == 2 || (roleB == 1 && p.formationPos >= 29);
}

// ---- end conditions ----

uint8_t aiBehaviourShouldEnd(int person, int behaviour) {
    // Reports and changes nothing; the handler performs the reset or the switch. Each case uses
    // its own mix of possession, zone and counters.
    const PersonRecord& p = mtPersonRef(person);
    const float s = mtSideSign(p);
    const bool lacks = withoutBall(p);
    switch (behaviour) {
    case BEH_17_SUPPORT_HOLDER:
        if (!BallHolder || kickFlag(p)) return 1;
        if (p.fieldZone == 4 && std::fabs(p.pos[2]) < 2344.0f) return 1;
        return lacks ? 1 : 0;
    case BEH_21_LINE_PROBE:
        // While his side has the ball the probe goes on, and the other conditions matter after
        // losing it.
        if (!lacks) return 0;
        return (actRoleClass(person, 1) == 0 || plFocusInOwnHalf(person) || s * ballX() > s * p.pos[0]) ? 1 : 0;
    case BEH_22_DIAGONAL_RUN:
        if (p.fieldZone == 4 || std::fabs(p.pos[2]) > 5160.0f) return 1;
        return lacks ? 1 : 0;
    case BEH_23_STRIKER_LINE:
        if (std::fabs(p.pos[2] - ballZ()) > 5819.33f) return 1;
        return p.fieldZone >= 4 ? 1 : 0;
    case BEH_28_PARTNER_RUN:
        if (!lacks) return 0;
        return (actRoleClass(person, 1) == 0 || plFocusInOwnHalf(person)) ? 1 : 0;
    case BEH_30_RUN_BEHIND:
        return (lacks || plFocusInOwnHalf(person) || aiHoldTime > mtSteps(32)) ? 1 : 0;
    case BEH_43_LINE_HOLD:
    case BEH_44_LINE_HOLD_SECOND: {
        const int zonal = aiZonalLineTest(person);
        if (zonal == 0) return 1;
        // Compares with the number of the other line: behaviour 43 with a test of 2 returns 2,
        // with a test of 1 it carries on.
        return zonal == (behaviour == BEH_43_LINE_HOLD ? 2 : 1) ? 2 : 0;
    }
    case BEH_47_REAR_GUARD:
        // plan is a counter here, raised by the behaviour's handler while conditions speak against
        // it; it must exceed 16 frames' worth of steps before an end is considered.
        if (p.plan <= mtSteps(16)) return 0;
        if (aiCaseCountdown) return p.fieldZone >= 4 ? 1 : 0;
        return 1;
    case BEH_51_MID_BLOCK: {
        const int side = mtSideOf(p);
        const uint8_t* pair = taiSideActivePair[side];
        // Applies when he is not one of his side's active pair himself.
        if (pair[0] != p.index && pair[1] != p.index) {
            bool turned = true;
            for (int k = 0; k < 2; k++) {
                if (!pair[k]) continue;
                const PersonRecord& a = mtPersonRef(pair[k]);
                // 24576 is 135 degrees. One active person whose directions to the ball and to his
                // own goal differ by no more than that keeps the block alive; with both slots
                // empty, turned stays true and the block ends.
                if (mtAngleDiff(a.angleToBall, a.ownGoalDir) <= 24576u) turned = false;
            }
            if (turned) return 1;
        }
        if (MarkPressure == 0) return 1;
        if (taiSideActivePair[side ^ 1][0]) {
            // The lateral gap to the ball: squared distance less the squared x distance.
            auto lateral = [](const PersonRecord& q) {
                // Worked in double because squared pitch distances exceed what a float holds
                // exactly. Both sides of the comparison stay squared, so no root is needed.
                const double dx = double(q.pos[0]) - ballX();
                return double(q.distSqToBall) - dx * dx;
            };
            const int first = mtGroupFirstPerson(side);
            for (int i = first; i < first + 11; i++) {
                const PersonRecord& q = mtPersonRef(i);
                // Marking team-mates, those in other actions and the active pair cannot take over
                // from him.
                if (i == person || q.actionState != ACT_7_MOVE_TO_POSITION || q.markTarget) continue;
                if (pair[0] == q.index || pair[1] == q.index) continue;
                // Ends his block when a free team-mate is nearer to the ball across the pitch and
                // also passes the cover test.
                if (lateral(q) < lateral(p) && aiCoverTest(i)) return 1;
            }
        }
        return p.fieldZone >= 4 ? 1 : 0;
    }
    case BEH_50_FOLLOW_RUNNER: {
        // Following a runner ends once no unmarked opponent is on his run.
        const int first = mtGroupFirstPerson(mtSideOf(p) ^ 1) + 1;
        for (int i = first; i < first + 10; i++) {
            const PersonRecord& q = mtPersonRef(i);
            if (q.markedBy == 0 && q.actionState == ACT_5_KICK && (q.actionStep == 129 || q.actionStep == 130)) return 0;
        }
        return 1;
    }
    case BEH_52_GOAL_MOUTH: {
        const PersonRecord& k = mtPersonRef(mtGroupFirstPerson(mtSideOf(p)));
        const float kx = s * k.pos[0];
        // Looks at the first person of his own group: once that one is central and deep, either
        // standing still beyond 6732.5 or anywhere beyond 9241, the goal mouth needs no second
        // man.
        if (std::fabs(k.pos[2]) < 2344.0f && ((kx < -6732.5f && k.runSpeed == 0) || kx < -9241.0f)) return 1;
        // With the ball lost he stays. With it won he leaves as long as the group's first person
        // is in his own half.
        if (lacks) return 0;
        return kx < 0.0f ? 1 : 0;
    }
    default:
        // A behaviour without a case here is never ended by this function.
        return 0;
    }
}

// No zonal line is held: the defending chooser falls through to its marks and
// picks, and a defender in behaviour 43 or 44 ends it.
int aiZonalLineTest(int) { return 0; }
