// The pace level of a computer player's move: set outright by some
// behaviours, stepped toward a target by most, so the pace builds up and
// falls off over successive move steps; tired players are capped.
#include "match/ai/pace.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/common/shared.h"
#include "match/ai/attackcode.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "match/setpiece/behavioursetters.h"  // mtStepToward
#include "modes/teamsetup/teamsetup.h"          // TeamDefendTactic, TeamDefendTacticMode
#include "match/setpiece/wall.h"  // spIsWallMember
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {

// Turns a computer player's behaviour and remaining distance into a pace level stored in his
// record. The entry points wrap the person in a Pace with the caller's squared distance d2; the
// open-play one picks a rule by behaviour and then takes levels off for tiredness. Rules that step
// the level start from what the previous call left in aiStanceLevel, so a change in one call
// carries into the next, while rules that use set() ignore it. Rules test their conditions in
// order and mostly return at the first match, so the order of the tests is part of the rule.
constexpr float kPenaltyX = 9241.0f, kPenaltyZ = 5160.0f;
// Compared below with gaps across the pitch between a player and the ball, not with a position.
constexpr float kTouchLine = 8729.0f;
constexpr float kQuarterPitch = 6732.5f;

// Widened before the multiply, so the square cannot wrap at 32 bits and compares directly with the
// 64-bit d2.
uint64_t sq(uint32_t n) { return uint64_t(n) * n; }

// The table is read only for 0 to 32 frames; other counts go to the function, which keeps the
// index in range. A hold setting of 2 asks for 16 + 12 = 28 and uses the table, a setting of 3
// asks for 34 and does not.
int steps(int frames) { return frames >= 0 && frames <= 32 ? int(FrameStepTable[frames]) : taiFramesToSteps(frames); }

// A person without a squad record counts as ability 0 instead of dereferencing null.
uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}

// The person being paced, with the figures every rule reads.
struct Pace {
    int person;
    PersonRecord* p;
    uint64_t d2;
    float s;  // +1 for group 0, -1 for group 1

    int level() const { return p->aiStanceLevel; }
    // Nothing is clamped here. The callers of up() and down() test the level first, so up() ends
    // at 6 at most and down() cannot take the unsigned byte below zero; a new call needs such a
    // test too.
    void set(int n) { p->aiStanceLevel = uint8_t(n); }
    void up() { set(level() + 1); }
    void down() { set(level() - 1); }
    // mtStepToward takes the target first and the current level second; its float result is cut to
    // a whole level.
    void toward(int target, int step) { set(int(mtStepToward(float(target), float(level()), float(step)))); }

    // Both tests are strict: at exactly n units neither holds, so !nearer(1024) includes 1024
    // while farther(1024) does not.
    bool farther(uint32_t n) const { return d2 > sq(n); }
    bool nearer(uint32_t n) const { return d2 < sq(n); }
    // Mirrors x for group 1 so that a larger value means further up the pitch for either side. An
    // x of -3000 in group 1 becomes 3000, and one comparison then serves both directions of play.
    float f(float x) const { return s * x; }
    float me() const { return f(p->pos[0]); }
    float dest() const { return f(p->targetX); }
    float ball() const { return f(mtBall->pos[0]); }
    // Side picks the pitch tables such as TeamLines, while possession, hold setting and bonus slot
    // go by team; the two indexes are not interchangeable.
    int side() const { return p->side & 1; }
    float oppLine() const { return f(TeamLines[side() ^ 1].rearLine2); }
    float ownLine() const { return f(TeamLines[side()].rearLine2); }
    bool withoutBall() const { return SideOutOfPossession[p->team & 1] == 1; }
    // This is the stored squared distance, so it has to be compared with sq(n), not with plain
    // units.
    uint64_t ballPred() const { return p->distSqToBall; }
    float ballGapZ() const { return std::fabs(p->pos[2] - mtBall->pos[2]); }
    int roleB() const { return actRoleClass0(person); }
};

void defaultRule(Pace& c) {
    // A man beyond the opponents' line gains one level a call up to 4, ahead of the slowing tests
    // below.
    if (c.me() > c.oppLine() && c.level() < 4) return c.up();
    if (aiTurnedFlag[c.side()]) return c.toward(4, 1);
    // Phase 0 means he is already stopping or turning, so close to the target he is eased toward a
    // walk.
    if (c.nearer(2048) && aiRunStepPhase(c.person) == 0) return c.toward(1, 1);
    if (c.p->tiredness && c.nearer(3072)) return c.toward(2, 1);
    c.toward(4, 2);
}

void fallbackRule(Pace& c) {
    // The rearmost man of the side is kept out of this quick pace and goes on to the calmer steps
    // below.
    if (c.farther(2048) && mtGroupRearmost(c.side()) != c.person) return c.toward(6, 2);
    if (!c.nearer(1024)) return c.toward(4, 1);
    c.toward(c.ballPred() > sq(6144) ? 2 : 3, 1);
}

// The support runs share one rule: burst into open space ahead.
void sharedRuleN(Pace& c) {
    PersonRecord* p = c.p;
    // Close to a target behind him and not yet at the predicted opposing line, he sheds speed
    // first; at level 4 or less the test fails and the rules below decide.
    if (c.nearer(2048) && c.dest() < c.me() && c.me() < c.f(recPredictRearLine(c.side() ^ 1, 100)) && c.level() > 4)
        return c.down();
    if (c.farther(512) && c.dest() > c.me()) {
        // The wider empty circle earns the top pace, the smaller one only level 5. With one player
        // counted between 2048 and 2560 from the target, and neither a clear run nor the side
        // flag, the target level is 5.
        if (mtCountOutfieldNear(c.side(), p->targetX, p->targetZ, 2560) == 0 || recHasClearRun(c.person) ||
            mtPlayCase->sideFlag[c.side()])
            return c.toward(6, 2);
        if (mtCountOutfieldNear(c.side(), p->targetX, p->targetZ, 2048) == 0) return c.toward(5, 2);
        if (c.farther(4096)) return c.toward(5, 2);
    }
    if (c.ballPred() < sq(3072) && c.farther(2048)) return c.toward(5, 2);
    // Only a man who is within 1024 of the target and standing still gets past this line to the
    // slow levels.
    if (!c.nearer(1024) || p->runSpeed != 0) return c.toward(4, 1);
    if (c.me() >= c.f(TeamLines[c.side()].midLine)) {
        const bool close = c.ballPred() < sq(6144) || p->pos[0] - TeamLines[c.side()].foreLine < 3072.0f;
        return c.toward(close ? 3 : 2, 1);
    }
    c.toward(1, 1);
}

void behaviour8(Pace& c) {
    PersonRecord* p = c.p;
    if (c.dest() < c.me() - 2048.0f && c.level() > 4) return c.down();
    // Role class 2 drops straight to a walk when the target lies behind him and the ball ahead;
    // stepping down would carry him on for several calls.
    if (c.dest() < c.me() && c.ball() > c.me() && actRoleClass(c.person, 1) == 2 && c.level() >= 2) return c.set(1);
    if (c.level() < 4) {
        // The distance that justifies level 4 shrinks by 512 per role class: class 0 needs more
        // than 2816, class 2 more than 1792, and from the shorter base of 2048 class 2 needs only
        // 1024.
        uint32_t r = plGetFieldZone(c.person) == 4 && std::fabs(p->pos[0]) < kPenaltyX ? 2048 : 2816;
        r -= uint32_t(512 * c.roleB());
        if (c.farther(r)) return c.toward(4, 1);
        if (c.me() > c.f(recPredictRearLine(c.side() ^ 1, 100))) return c.up();
    }
    if (aiHoldTime < steps(16 + 6 * TeamHoldSetting[p->team & 1]) && !c.withoutBall() && c.dest() - 2048.0f > c.me()) {
        const int k = c.roleB();
        if (k == 2 || (k == 1 && c.f(TeamLines[c.side()].midLine) < c.me())) c.toward(5, 2);
    }
    if (c.nearer(1280)) {
        if (c.ballPred() > sq(12288)) return c.toward(2, 1);
        c.toward(c.ballPred() >= sq(6144) ? 2 : 3, 1);
    }
    if (c.nearer(2048) && c.level() > 4) return c.down();
    // With the ball more than 6732.5 ahead lengthwise, a man near his target slows one level a
    // call, but not below 2.
    if (std::fabs(p->pos[0] - mtBall->pos[0]) > kQuarterPitch && c.ball() > c.me() && c.nearer(2048) && c.level() > 2)
        return c.down();
    // Only early in the situation and within 2048 of his own rear line does he ease toward a walk;
    // otherwise he works toward 4.
    if (AiWarmupCount >= FrameStepTable[16] || std::fabs(p->pos[0] - TeamLines[c.side()].rearLine2) >= 2048.0f)
        return c.toward(4, 1);
    c.toward(1, 1);
}

// How far from the opponents' line a defender of a position kind moves up.
float kindReach(int kind) {
    if (kind >= 1 && kind <= 6) return 4096.0f;
    if (kind == 7 || kind == 8) return 3584.0f;
    if (kind == 9) return 3072.0f;
    if (kind >= 10 && kind <= 12) return 2048.0f;
    // Kinds outside 1 to 12 get no reach, so the caller's test then holds only once the man is
    // past the opponents' line.
    return 0.0f;
}

void behaviourDefend(Pace& c) {
    PersonRecord* p = c.p;
    // Kept to see whether the possession tests raised the level. Both can fire in one call: a
    // class 2 man in position 24 or higher, at level 2 and more than 1792 away, reaches 4 and the
    // rule ends there.
    const int before = c.level();
    const int stamina = aiStaminaFigure(p);
    if (!c.withoutBall()) {
        if (p->formationPos >= 24 && c.level() < 4 && c.roleB() == 2) c.up();
        if (c.level() < 4 && c.farther(uint32_t(2816 - 512 * c.roleB()))) c.up();
        if (c.level() != before) return;
    }
    if (c.farther(3072)) {
        if (MarkPressure != 2 && c.f(TeamLines[c.side()].midLine) > c.dest() && c.level() < 4) return c.up();
        // Level 5 is open only to runs ending less than 2048 ahead of the own rear line, or behind
        // it, and to positions up to 9; the step above stops at 4.
        if (c.level() < 5 && (c.dest() < c.ownLine() + 2048.0f || p->formationPos <= 9)) return c.up();
    }
    if (c.level() < 5) {
        const float reach = kindReach(mtSlotToPositionKind(p->formationPos));
        if (c.me() + reach > c.oppLine() && c.level() < 4) return c.up();
    }
    // With MarkPressure 0, positions below 17 jump to 4 instead of climbing one level a call.
    if (MarkPressure == 0 && p->formationPos < 17 && c.level() < 4) return c.set(4);
    const int k = actRoleClass(c.person, 1);
    if (k == 0) {
        if (c.level() < 4) c.set(4);
    } else if (k == 2 && c.me() > 0.0f && c.dest() > c.ball() + 2560.0f) {
        c.toward(1, 2);
    } else if (p->formationPos <= 16 || !c.nearer(2048) ||
               std::fabs(p->pos[0] - TeamLines[c.side()].rearLine2) < 2049.0f) {
    } else if (c.dest() > c.ball() + 2560.0f) {
        c.toward(1, 2);
    } else if (std::fabs(p->pos[0] - p->targetX) < 1024.0f ||
               c.dest() > c.ball() + 512.0f - 16.0f * float(p->tiredness) + 16.0f * float(stamina)) {
        // The margin ahead of the ball grows with stamina and shrinks with tiredness: stamina 50
        // and tiredness 10 give 512 - 160 + 800 = 1152. A fresher man therefore slows later for a
        // target beyond the ball.
        if (c.level() > 3) c.down();
    } else if (c.me() >= c.dest() && aiCaseCountdown != 0) {
    } else if (c.ballGapZ() > 4096.0f && c.level() > 2) {
        return c.down();
    } else if (c.ballPred() > sq(6144) && c.level() > 2) {
        return c.down();
    } else if (c.nearer(1024) && c.level() >= 3) {
        return c.down();
    }
    // Branches that did not return end here, including the empty ones that otherwise keep the
    // level. A level of 6 can lose two in one call, to 5 in the branch above and to 4 here.
    if (c.level() >= 5) c.down();
}

void behaviourMark(Pace& c) {
    PersonRecord* p = c.p;
    if (p->aiTargetPerson == 0) {
        // With nobody to mark, direction matters between 1536 and 3072: a target 2000 ahead steps
        // toward 2, the same distance back steps toward 4.
        const bool longRun = !c.nearer(1536) && (c.dest() <= c.me() || !c.nearer(3072));
        return c.toward(longRun ? 4 : 2, 1);
    }
    const PersonRecord* m = mtPerson(p->aiTargetPerson);
    const int t = m->threatLevel;
    const float fm = c.f(m->pos[0]);
    if (t <= 1) {
        if (c.nearer(512) || (c.nearer(1536) && c.dest() > c.me())) c.toward(3, 1);
        else c.toward(4, 1);
    } else if (t == 2) {
        const float mGapZ = std::fabs(m->pos[2] - mtBall->pos[2]);
        // Set when the wide case has chosen a pace. A wide man 3072 or more from his target leaves
        // it false and is judged by the ordinary chain.
        bool done = false;
        if (c.ballGapZ() > kTouchLine || mGapZ > kTouchLine) {
            if (c.nearer(1536)) c.toward(1, 1), done = true;
            else if (c.nearer(3072)) c.toward(2, 1), done = true;
        }
        if (!done) {
            // The marked man is nearer the marker's own goal, so catching up goes before the
            // distance tests.
            if (fm < c.me()) c.toward(5, 1);
            else if (c.ballGapZ() > 5819.33f || mGapZ > 5819.33f) c.toward(3, 1);
            else if (c.nearer(1536) && c.dest() > c.me()) c.toward(2, 1);
            else if (c.level() < 3) c.toward(3, 2);
            else if (c.level() > 4) c.down();
            else if (c.farther(2560) && c.level() < 4) c.set(4);
        }
    } else if (t == 3) {
        // A clear run with more than 2048 still to go only raises the level to 5 and keeps a 6; in
        // the other case the level is set outright, which may also lower it.
        const bool open = recHasClearRun(int(p->aiTargetPerson % MT_PERSONS));
        if (!open || !c.farther(2048)) {
            if (c.farther(1024) && fm < c.me()) {
                c.set(5);
            } else if (c.me() <= -kPenaltyX && std::fabs(p->pos[2]) <= kPenaltyZ && m->runSpeed < 4096 &&
                       c.nearer(2048) && std::fabs(p->pos[0] - p->targetX) < 1536.0f) {
                // Deep by the own goal a slow opponent needs no rush: he runs below 4096, and the
                // marker is near his target.
                c.set(3);
            } else if (!c.farther(2560)) {
                if (aiOpenSpace && c.farther(1536)) {
                    if (c.level() < 4) c.set(4);
                } else if (c.nearer(1024)) {
                    // 16384 is a quarter turn. A man facing that far or more from refDir gets the
                    // quicker level, one already facing it the slower.
                    c.set(mtAngleDiff(p->facing, p->refDir) >= 16384 ? 4 : 3);
                } else {
                    c.set(4);
                }
            } else {
                c.set(5);
            }
        } else if (c.level() < 5) {
            c.set(5);
        }
    }
    // The marked man is less than 512 further up, or behind, and the run is long, so the marker
    // still heads for 5 whatever the chain above set.
    if (c.farther(3072) && std::fabs(p->pos[0] - p->targetX) > 2048.0f && c.me() + 512.0f > fm && t == 3)
        return c.toward(5, 1);
    // A second adjustment in the same call: at threat 3 and 1200 from a target ahead, the chain
    // sets 4 and this line steps it to 3 when the opponent is also ahead.
    if (c.nearer(1536) && fm > c.me() && c.dest() > c.me()) c.toward(3, 1);
}

void behaviourRule(Pace& c) {
    PersonRecord* p = c.p;
    switch (p->behaviour) {
    case BEH_1_CORNER_SETUP: return c.set(4);
    case BEH_2_FREE_KICK_SETUP:
        if (p->actionState == ACT_53_WALL) return c.set(1);
        // Out of possession he walks when the ball is behind him, in possession when it is ahead
        // of him; in the opposite case he runs at 4.
        if (c.withoutBall()) return c.set(c.ball() < c.me() ? 1 : 4);
        return c.set(c.ball() > c.me() ? 1 : 4);
    case BEH_6_PENALTY_WAIT: return c.set(1);
    case BEH_7_RESTART_SHAPE:
        if (p->behaviourSub == 3 || p->behaviourSub == 5) return c.set(c.nearer(2048) ? 1 : 2);
        if (c.nearer(2048)) return c.set(2);
        return c.set(c.withoutBall() && std::fabs(p->targetX - TeamLines[c.side()].rearLine2) < 4096.0f ? 5 : 4);
    case BEH_8_ATTACK_SHAPE: return behaviour8(c);
    case BEH_9_WIDE_ROLE_A: case BEH_10_WIDE_ROLE_B: case BEH_11_STAY_UP:
        if (c.ballGapZ() >= kTouchLine) return c.toward(c.farther(2048) ? 4 : 2, 1);
        if (c.level() < 4) return c.set(4);
        if (c.farther(2048)) return c.toward(aiOpenSpace ? 6 : 5, 1);
        if (!c.nearer(1024)) return c.toward(4, 1);
        return c.toward(c.ballPred() < sq(4096) ? 3 : 2, 1);
    case BEH_13_FORWARD_RUN:
        if (mtAngleDiff(p->refDir, p->moveDir) < 8192 && std::fabs(mtBall->pos[0]) > kQuarterPitch &&
            std::fabs(p->pos[0]) < kPenaltyX) {
            // Raised but not re-stepped: he holds the top pace while heading within an eighth of a
            // turn of refDir.
            if (c.level() < 6) c.set(6);
            return;
        }
        if (c.me() > c.oppLine() && c.level() < 4) return c.up();
        if (c.dest() > c.me() && c.farther(1024) && c.level() < 4) return c.toward(4, 2);
        if (c.level() >= 3 && c.nearer(1024) && c.ballPred() > sq(4096)) c.down();
        return;
    case BEH_15_MIDFIELD_RUN:
        if (p->formationPos <= 9 && c.withoutBall() && c.farther(2048) && c.dest() < c.me() && c.level() < 5)
            return c.up();
        return sharedRuleN(c);
    case BEH_16_COVER_MATE: case BEH_19_FREE_SPACE: case BEH_21_LINE_PROBE: case BEH_22_DIAGONAL_RUN: case BEH_23_STRIKER_LINE: case BEH_28_PARTNER_RUN: return sharedRuleN(c);
    case BEH_17_SUPPORT_HOLDER:
        if (c.nearer(2048)) return c.toward(2, 1);
        return c.toward(c.nearer(4096) ? 3 : 4, 1);
    case BEH_18_LINE_RUNNER: {
        // The flag makes him brake earlier before the opponents' line. From level 4 he slows at 32
        // units without it and 160 with it; from above 4 he slows at 256 or 896.
        const float g = float(abilityBits(p, ABIL_G29_FLAG));
        if (c.me() + 32.0f + 128.0f * g > c.oppLine() && c.level() >= 4) return c.down();
        if (c.me() + 256.0f + 640.0f * g > c.oppLine() && c.level() > 4) return c.down();
        if (c.nearer(1024) && c.level() > 4) return c.down();
        if (c.farther(1536) && c.dest() > c.me() && c.level() < 5) return c.toward(5, 2);
        if (c.level() < 4) c.set(4);
        return;
    }
    case BEH_20_HOLDING_MID:
        if (c.ballPred() <= sq(8729)) return c.set(4);
        return c.set(c.nearer(1024) ? 1 : c.nearer(2048) ? 2 : 4);
    case BEH_30_RUN_BEHIND:
        if (c.farther(2048)) return c.toward(5, 2);
        if (c.dest() - 256.0f > c.me()) c.toward(4, 1);
        return;
    case BEH_32_BOX_STRIKER:
        if (c.farther(4096) && c.level() < 5) return c.set(5);
        if (c.dest() - 1024.0f > c.me() && c.level() < 4) return c.up();
        return defaultRule(c);
    case BEH_33_FLANK_OPPONENT:
        if (c.farther(1536)) return c.toward(c.ballPred() < sq(4096) ? 6 : 5, 2);
        return c.toward(3, c.nearer(1024) ? 2 : 1);
    case BEH_34_WIDE_RUN:
        if (c.farther(1024)) return c.set(p->behaviourSub == 5 ? 4 : 5);
        return c.set(3);
    case BEH_36_DEFEND_SHAPE: case BEH_40_MARK_PAUSE: case BEH_42_DEFEND_RESERVED: return behaviourDefend(c);
    case BEH_39_MARK: return behaviourMark(c);
    case BEH_43_LINE_HOLD: return fallbackRule(c);
    case BEH_44_LINE_HOLD_SECOND:
        if (c.level() < 4) c.up();
        return;
    case BEH_45_LONG_BALL_COVER: return c.set(c.farther(3072) ? 5 : 4);
    case BEH_46_OFFSIDE_RECOVER:
        if (c.me() > 0.0f) {
            const int k = c.roleB();
            // The margin to the opponents' line falls with the role class: 1536 for class 0, 768
            // for class 1 and none for class 2. Between it and 2048 he gets 3, and further back in
            // that half his level stays as it is.
            if (c.me() + 1536.0f - 768.0f * float(k) > c.oppLine()) return c.set(4);
            if (c.me() + 2048.0f > c.oppLine()) c.set(3);
            return;
        }
        return c.set(1);
    case BEH_47_REAR_GUARD:
        if (c.nearer(1536)) return c.set(4);
        if (c.level() < 5) c.up();
        return;
    case BEH_48_GOAL_GUARD: {
        // Zero means no active person there, so it is tested before the record is looked up.
        const uint8_t first = taiSideActivePair[c.side() ^ 1][0];
        if (first && mtPerson(first)->actionState == ACT_11_PASS_RECEIVER) return c.toward(6, 3);
        return fallbackRule(c);
    }
    case BEH_50_FOLLOW_RUNNER:
        if (c.level() < 6) c.up();
        return;
    case BEH_51_MID_BLOCK: case BEH_53_COUNTER_HOLD:
        // The distance tests apply only while both hold; open space or a countdown of exactly 5
        // leads to the fast chase below.
        if (!aiOpenSpace && aiCaseCountdown != 5) {
            if (c.farther(4096)) return c.toward(5, 3);
            if (!c.nearer(2048)) return c.toward(4, 1);
            if (c.ball() <= c.me()) return c.toward(4, 1);
            return c.toward(c.ballGapZ() <= 6144.0f ? 3 : 2, 1);
        }
        return c.toward(c.farther(1024) ? 6 : 5, 3);
    default: return defaultRule(c);
    }
}

Pace paceOf(int person, uint32_t d2) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // The index comes from the record, so the rules work with its own number and not with the
    // argument as passed.
    return Pace{int(p->index), p, d2, mtSideSign(p)};
}

}  // namespace

int aiStaminaFigure(const PersonRecord* p) {
    int s = int(plRescalePercent(abilityBits(p, ABIL_G14), 60));
    if (p->squadSlot == teamBonusSlot[p->team & 1]) s += 10;
    // The bonus can pass the top: 95 + 10 is cut to 99, which keeps the figure in the range the
    // tiredness limits expect.
    return s > 99 ? 99 : s;
}

uint8_t aiRunStepPhase(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    // Outside the run state the phase is 1, so the default rule's braking for phase 0 cannot
    // apply.
    if (p->actionState != ACT_7_MOVE_TO_POSITION) return 1;
    switch (p->actionStep) {
    // In the first two steps speed decides, not the step. With tiredness 100 the bound is (6400 -
    // 1200) / 3 = 1733, so a tired man counts as under way at a lower speed.
    case 0: case 1: return p->runSpeed >= (6400 - 12 * int32_t(p->tiredness)) / 3 ? 1 : 0;
    case 4: case 5: case 6: case 12: case 13: case 19: case 20: case 27: case 28: case 29: case 40: return 0;
    case 7: case 8: return 2;
    default: return 1;
    }
}

void aiSetMovePace(int person, uint32_t d2) {
    Pace c = paceOf(person, d2);
    PersonRecord* p = c.p;
    // Such a person keeps the level he had; nothing below may touch it.
    if (p->aiNoMove || taiIsPersonLocked(c.person)) return;
    // Early in a situation players of a side near its line walk into place.
    const int r = FrameStepTable[mtRandom(8)];
    // The limit r is drawn afresh in each call, so the men of a side do not all break out of the
    // walk at the same step.
    if (AiWarmupCount < r && !plFocusInOwnHalf(c.person)) {
        if (c.withoutBall()) return c.set(1);
        if (std::fabs(p->pos[0] - TeamLines[c.side()].rearLine2) < 4096.0f) return c.set(1);
    }
    behaviourRule(c);
    // The tiredness cuts must follow the behaviour rule, which would otherwise overwrite them.
    // They add up: a tired man at 6 can leave this call at 3, and the stepped rules start from
    // there next time.
    if (p->tiredness >= taiFramesToSteps(20) / 2 && c.level() > 5) c.down();
    const int stamina = aiStaminaFigure(p);
    // Out of possession the limit is twice as high: a rescaled ability of 60 and stamina 70 give
    // 130 / 5 = 26, against 13 from the same figures in possession.
    const int f1 = c.withoutBall() ? (int(plRescalePercent(abilityBits(p, ABIL_PLACEMENT), 20)) + stamina) / 5
                                   : (int(plRescalePercent(abilityBits(p, ABIL_PASS_VISION), 20)) + stamina) / 10;
    if (p->tiredness > f1 && c.level() > 4) c.down();
    // The last cut spares short runs and men near the ball. Stamina 70 puts its limit at 14 + 12 =
    // 26.
    if (p->tiredness > stamina / 5 + 12 && c.farther(3072) && c.ballPred() > sq(4096) && c.level() > 3) c.down();
}

// Restart levels are set outright, so they do not depend on the level left by earlier calls.
// Locked persons are not held back here as they are in open play.
void aiSetRestartPace(int person, uint32_t d2) {
    Pace c = paceOf(person, d2);
    PersonRecord* p = c.p;
    if (p->aiNoMove) return;
    const bool far = c.farther(4096);
    switch (p->behaviour) {
    case BEH_1_CORNER_SETUP:
        if (p->behaviourSub == 2) return c.set(!c.farther(2048) ? 4 : std::fabs(p->pos[0]) < kPenaltyX ? 6 : 4);
        return c.set(far ? 4 : c.farther(2048) ? 3 : 1);
    case BEH_2_FREE_KICK_SETUP:
        if (p->plan == 16) return c.set(3);
        if (p->plan == 17) return c.set(4);
        return c.set(far ? 4 : !c.farther(2048) ? 1 : 2);
    case BEH_3_THROW_IN:
        if (c.farther(768) && p->runSpeed != 0 && mtAngleDiff(p->moveDir, p->oppGoalDir) < 8192) return c.set(5);
        return c.set(far ? 4 : 1);
    case BEH_4_RESTART_PLACE:
        if (far) return c.set(5);
        break;
    case BEH_39_MARK: {
        // A base level first, so a man without a mark leaves with a valid pace; the tests below
        // replace it when there is one.
        c.set(c.nearer(768) ? 3 : 4);
        if (p->markTarget == 0) return;
        const PersonRecord* m = mtPerson(p->markTarget);
        // The bound uses the marker's own tiredness: at 50 it is 5800. The two must also move
        // within 12288 of the same direction, or he would speed up away from his man.
        if (m->runSpeed > 6400 - 12 * int32_t(p->tiredness) && mtAngleDiff(p->moveDir, m->moveDir) < 12288)
            return c.set(5);
        if (p->runSpeed < m->runSpeed) return c.set(4);
        if (c.me() > c.f(m->pos[0])) c.set(4);
        return;
    }
    default:
        if (far) return c.set(4);
        break;
    }
    // Reached only at 4096 or less, since longer ways have returned above: up to 2048 walks, up to
    // 3072 gives 2, the rest 3.
    c.set(!c.farther(2048) ? 1 : !c.farther(3072) ? 2 : 3);
}

void aiSetRunPace(int person, uint32_t d2) {
    Pace c = paceOf(person, d2);
    // A level of 4 or more survives only with at least 2048 to go. Closer in, a 6 falls to 4 and a
    // 1 rises to 4.
    if (!(!c.nearer(2048) && c.level() >= 4)) c.set(4);
    // Comes last so that a clear run forward overrides the 4 just set, even on a short way.
    if (c.farther(512) && recHasClearRun(c.person) && c.dest() > c.me()) c.set(6);
}
