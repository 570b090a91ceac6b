// Attacking runs of the side with the ball: the eligibility test that both
// the pickers and the attacking chooser ask, and the pickers of the pressure
// run, the wide run, the striker who stays up and the run behind the line.
#include "match/core/reads.h"
#include "match/ai/runners.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/common/shared.h"
#include "match/ai/behaviour.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/ai/choosers.h"
#include "match/ai/support.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/runchecks.h"
#include "match/ai/schedule.h"
#include "match/ai/teamtasks.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/kickflags.h"
#include "match/core/match.h"
#include "match/core/setup.h"
#include "match/camera/records/records.h"
#include "match/setpiece/manager/tactics.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

// Chooses which player of the side with the ball should start an attacking run and leaves the
// choice in the PickForBehaviour globals as a person index, 0 meaning no pick. aiRunnerEligible is
// the common test for behaviours 21, 22, 23 and 28, which pickLast applies to the ten outfield
// players; behaviours 13, 15, 19 and 30 have pickers with tests of their own. The pickers do not
// change a player's behaviour: they read it to see whether a run has already started. Many tests
// mix positions and ratings with random draws, so two calls on the same state can disagree.
uint8_t ForwardRunCooldown;

namespace {


bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
uint32_t field(int i, AbilityField f) {
    // A person without a squad record reads as 0 in each ability, so bit() is false for him and
    // rescaled() works from 0.
    const SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(i));
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}
bool bit(int i, AbilityField f) { return field(i, f) != 0; }
int rescaled(int i, AbilityField f, uint32_t floor) { return int(plRescalePercent(field(i, f), floor)); }
int countIn(int person, int b) {
    // Persons 2 to 11 and 13 to 22 are the two sides' outfield players; the loops over ten in this
    // file rely on that layout.
    const int first = mtSideAt(person) ? 13 : 2;
    int n = 0;
    for (int i = first; i < first + 10; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).behaviour == b) n++;
    return n;
}
uint32_t dirTo(int from, int to) { return mtAngleTo(mtPersonRef(from).pos[0], mtPersonRef(from).pos[2], mtPersonRef(to).pos[0], mtPersonRef(to).pos[2]); }
// The product is formed in 64 bits because the square of a plain int can overflow. Distances such
// as distTo are kept squared, so limits are squared before they are compared.
uint32_t sq(int32_t v) { return uint32_t(int64_t(v) * v); }

// The partner of a centre forward (codes 8 and 9) holding it back.
bool partnerBlocks(int person) {
    const int code = mtPersonRef(person).formationPos, other = code == 8 ? 9 : 8;
    const int first = mtSideAt(person) ? 13 : 2;
    for (int i = first; i < first + 10; i++)
        if (mtPersonRef(i).formationPos == other) return recBehaviourClass(i) != 0;
    return false;
}

// One permission per behaviour, all refused at the start. bar28 is a veto: once it is set, the
// step that could grant f28 is passed over.
struct Flags {
    bool f21 = false, f22 = false, f23 = false, f28 = false, bar28 = false;
};

void holderFacing(int p, int s, int g, Flags& f) {
    if (!BallHolder) return;
    const PersonRecord& h = mtPersonRef(BallHolder);
    // The window in front of the holder widens with the runner's rating: s = 40 gives (40 + 224) *
    // 32 = 8448 angle units to either side.
    if (mtAngleDiffAbs(h.facing, dirTo(BallHolder, p)) >= uint32_t((s + 224) * 32)) return;
    if (!bit(p, ABIL_E31_FLAG)) return;
    const int roleA = actRoleClass(p, 0);
    if (roleA == 2) f.f21 = true;
    else if (roleA == 1 && h.distTo[p] < sq(5 * g + 2816)) f.f21 = true;
}

}  // namespace

bool aiRunnerEligible(int person, int behaviour) {
    // The cheap refusals come first. Past this block the flags for all four behaviours are worked
    // out whichever one was asked about, because f28 is built on f21 and the switch at the end
    // only reads the result.
    if (!oneOf(behaviour, {BEH_21_LINE_PROBE, BEH_22_DIAGONAL_RUN, BEH_23_STRIKER_LINE, BEH_28_PARTNER_RUN})) return false;
    PersonRecord& p = mtPersonRef(person);
    const int side = mtSideAt(person);
    if (!mtPersonActiveAt(person) || taiSideActivePair[side][0] == person) return false;
    if (!recChanceByLevel(person)) return false;
    if (!oneOf(p.behaviour, {BEH_8_ATTACK_SHAPE, BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_46_OFFSIDE_RECOVER})) return false;
    const int code = p.formationPos;
    if ((code == 8 || code == 9) && partnerBlocks(person)) return false;
    const int c21 = countIn(person, 21), c22 = countIn(person, 22), c23 = countIn(person, 23),
              c28 = countIn(person, 28);
    const int level = SideTacticLevel[p.team & 1];
    const int roleA = actRoleClass(person, 0);
    const float S = aiSignOf(person);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float dz = std::fabs(p.pos[2] - bz), dx = std::fabs(p.pos[0] - bx);
    const int s = rescaled(person, ABIL_PASS_VISION, 20), g = rescaled(person, ABIL_RUN_TIMING, 40);
    Flags f;
    if (code >= 29 && aiHoldTime > mtSteps(64)) {
        // f23 is granted on position and then withdrawn by the two tests below. A player with the
        // flag and a role class under 2 skips the draw; for the others a currentRating of 80 gives
        // mtChance a value of 8.
        f.f23 = plFocusInAttackHalf(person) && dz < 5819.33f;
        if (mtTeamKickFlag[p.team & 1]) f.f23 = false;
        if (!(bit(person, ABIL_G28_FLAG) && roleA < 2) && !mtChance(int16_t(p.currentRating / 10))) f.f23 = false;
    }
    if (oneOf(code, {15, 16, 22, 23})) {
        // Multiplying by S mirrors the coordinate, so one comparison serves both directions of
        // attack. The same idiom is used for x below.
        const float sz = S * p.pos[2];
        const int ra = p.aiRole[0];
        const bool stays = p.behaviour == BEH_9_WIDE_ROLE_A || p.behaviour == BEH_10_WIDE_ROLE_B || (sz < 0.0f && ra >= 2 && ra <= 4) ||
                           (sz >= 0.0f && ra >= 6 && ra <= 8);
        if (!stays) holderFacing(person, s, g, f);
    } else if (code >= 24 && code <= 28) {
        holderFacing(person, s, g, f);
    } else if (oneOf(code, {29, 30, 31, 33, 35, 36, 38, 40}) && S * p.pos[0] <= S * TeamLines[side ^ 1].rearLine2) {
        const bool eSign = bit(person, ABIL_E31_FLAG);
        if (BallHolder && mtAngleDiffAbs(mtPersonRef(BallHolder).facing, dirTo(BallHolder, person)) < 8192) {
            // The reach along the pitch grows with timing, role class and the flag. With g = 60
            // and role class 1 it is 512 + 300 + 768 = 1580, or 3628 with the flag.
            const float L = 512.0f + 5.0f * g + 768.0f * roleA + (eSign ? 2048.0f : 0.0f);
            if (dx < L) {
                // The allowed sideways gap to the ball shrinks as the flags fall away: 8729, then
                // 4364.5, then 2182.25, and the last also needs a draw on g.
                if (eSign) f.f21 = dz < 8729.0f;
                else if (bit(person, ABIL_F30_FLAG)) f.f21 = dz < 4364.5f;
                else f.f21 = dz < 2182.25f && mtChance(int16_t(g));
            }
        }
        const int k = bit(person, ABIL_E30_FLAG) ? 30 : (bit(person, ABIL_G28_FLAG) || bit(person, ABIL_F30_FLAG)) ? 10 : 0;
        // The ball must be near in both directions and the runner at most 512 behind it. A
        // currentRating of 80 with k = 30 gives the draw 40 + 30 = 70.
        if (mtChance(int16_t(p.currentRating / 2 + k)) && dz < 2182.25f && dx < 3072.0f &&
            S * p.pos[0] + 512.0f >= S * bx)
            f.f22 = true;
        // This has to follow the grant of f22 above, since it takes it back: one team-mate already
        // in behaviour 22 or 28 is enough to bar both runs.
        if (c22 || c28) {
            f.f22 = false;
            f.bar28 = true;
        }
    }
    // The pressure run into the space ahead.
    const bool skip = (roleA == 0 && level < 3) || level == 0 ||
                      (p.threatLevel < 3 && !recHasClearRun(person)) || (code < 17 && roleA < 2 && level < 3);
    // From here the ball must be ahead of the player. This step can grant f21 even where the
    // code-based tests above refused it.
    if (!skip && !(code < 8 && roleA < 2 && level < 4) && S * bx > S * p.pos[0]) {
        // The draw favours the higher role classes: with g = 60, class 0 gets 3, class 1 gets 15
        // and class 2 gets 30. The cone along refDir must also count zero players.
        const int q = roleA == 1 ? g / 4 : roleA == 2 ? g / 2 : g / 20;
        if (mtChance(int16_t(q)) && mtCountPlayersInCone(person, p.refDir, 16, 76195440u, 2) == 0) f.f21 = true;
    }
    if (!f.bar28) {
        int q = 0;
        const float front = std::fabs(p.pos[0] - TeamLines[side].foreLine);
        // Outside this band in front of the side's own foreLine q stays 0. Inside it a
        // currentRating of 80 gives 16, plus 30 for the first flag, plus 15 for codes 31 to 35, so
        // 61 at best.
        if (front >= 1536.0f && front <= 4096.0f) {
            q = p.currentRating / 5 + (bit(person, ABIL_F28_FLAG) ? 30 : bit(person, ABIL_F29_FLAG) ? 15 : 0);
            if (code >= 31 && code <= 35) q += 15;
        }
        // f21 must be final by now, the pressure run included. Losing f21 to the end test further
        // down does not take f28 away again.
        if (roleA < 2 && f.f21 && mtChance(int16_t(q))) f.f28 = true;
    }
    // Too far from the ball along the pitch cancels three of the runs; with s = 50 the limit is
    // 6732.5 + 1600 = 8332.5. f23 is left alone, as the striker's line does not depend on this
    // distance.
    if (dx > 6732.5f + 32.0f * s) f.f21 = f.f22 = f.f28 = false;
    // A run that its own end test would stop at once is not started.
    if (f.f21 && aiBehaviourShouldEnd(person, BEH_21_LINE_PROBE)) f.f21 = false;
    if (f.f22 && aiBehaviourShouldEnd(person, BEH_22_DIAGONAL_RUN)) f.f22 = false;
    if (f.f23 && aiBehaviourShouldEnd(person, BEH_23_STRIKER_LINE)) f.f23 = false;
    if (f.f28 && aiBehaviourShouldEnd(person, BEH_28_PARTNER_RUN)) f.f28 = false;
    const bool in2122 = p.behaviour == BEH_21_LINE_PROBE || p.behaviour == BEH_22_DIAGONAL_RUN;
    switch (behaviour) {
        // The quotas grow with the tactic level by whole-number division. Level 3 allows two
        // players in behaviour 21 and one in 22; levels 0 and 1 allow one in 21 and none in 22.
        case BEH_21_LINE_PROBE: return f.f21 && c21 < level / 2 + 1 && !in2122;
        case BEH_22_DIAGONAL_RUN: return p.fieldZone != 4 && f.f22 && c22 < level / 2 && !in2122;
        case BEH_23_STRIKER_LINE: return f.f23 && c23 == 0;
        default: return f.f28 && c28 == 0 && bit(person, ABIL_F28_FLAG) && !in2122 && p.behaviour != BEH_28_PARTNER_RUN;
    }
}

namespace {

// The last eligible outfield person of the side with the ball, unless one
// of the side already runs the behaviour (the pick then stays).
void pickLast(uint8_t& pick, int b) {
    if (!aiTeamGate()) {
        pick = 0;
        return;
    }
    const int a = aiSideFirst(0);
    if (countIn(a, b)) return;
    int last = 0;
    for (int i = a; i < a + 10; i++)
        if (aiRunnerEligible(i, b)) last = i;
    // With no eligible player this writes 0, so an older pick that never began its run is dropped
    // here.
    pick = uint8_t(last);
}

}  // namespace

void aiPickRunnersFor21And22() {
    pickLast(PickForBehaviour21, BEH_21_LINE_PROBE);
    pickLast(PickForBehaviour22, BEH_22_DIAGONAL_RUN);
}
void aiPickRunnerFor23() { pickLast(PickForBehaviour23, BEH_23_STRIKER_LINE); }
void aiPickRunnerFor28() { pickLast(PickForBehaviour28, BEH_28_PARTNER_RUN); }

namespace {

bool freeToRun(int i, std::initializer_list<int> behaviours, float lane) {
    const PersonRecord& p = mtPersonRef(i);
    // The player must be in one of the fixed behaviours and also in one the caller lists, so the
    // caller's list can only narrow the choice. The lane is the sideways gap to the ball and its
    // edge is excluded.
    return aiFreeSpaceEligible(i) && oneOf(p.behaviour, {BEH_8_ATTACK_SHAPE, BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_46_OFFSIDE_RECOVER}) && oneOf(p.behaviour, behaviours) &&
           std::fabs(p.pos[2] - mtBall->pos[2]) < lane;
}

int staminaAbility(int i) {
    int e = rescaled(i, ABIL_G14, 60);
    if (mtPersonRef(i).squadSlot == teamBonusSlot[mtPersonRef(i).team & 1]) e += 10;
    // The cap also keeps 99 minus this value, which finalTests hands to mtRandom, from going
    // negative: 95 with the bonus would be 105 and comes back as 99.
    return e > 99 ? 99 : e;
}

}  // namespace

void aiPickForwardRunner() {
    if (!aiTeamGate()) {
        PickForBehaviour19 = 0;
        return;
    }
    // The cooldown doubles as the life of the pick: once it has run down to 0 the pick is
    // forgotten. The early return below for a short hold time leaves a live pick in place.
    if (ForwardRunCooldown == 0) PickForBehaviour19 = 0;
    if (aiHoldTime < mtSteps(32)) return;
    const int a = aiSideFirst(0);
    // c ends as 2 if anyone is in behaviour 19, whatever the order of the players, and as 1 if
    // there is just a behaviour 13 runner.
    int c = 0;
    for (int i = a; i < a + 10; i++) {
        if (!mtPersonActiveAt(i)) continue;
        if (mtPersonRef(i).behaviour == BEH_19_FREE_SPACE) c = 2;
        else if (mtPersonRef(i).behaviour == BEH_13_FORWARD_RUN && c == 0) c = 1;
    }
    // Nobody of the side is rated as a pass target in the attacked half yet.
    const bool open = true;
    const int pick = PickForBehaviour19;
    // A pick that has lost its eligibility is cleared and the search goes on for another; one
    // already running ends the call. A pick still waiting may be replaced below, but stays if
    // nobody is found.
    if (pick && !aiFreeSpaceEligible(pick)) PickForBehaviour19 = 0;
    else if (pick && mtPersonRef(pick).behaviour == BEH_19_FREE_SPACE) return;
    if (c == 2 || (c == 1 && !open)) return;
    const uint8_t zone = mtPersonRef(aiSideFirst(1)).fieldZone;
    if (zone == 0 || zone == 1 || zone == 4 || aiOpenSpace || mtTeamKickFlag[mtPersonRef(a).team & 1]) return;
    // Up to three passes, each tried when the one before found nobody. The first takes codes 15 to
    // 28 within 6144 of the ball's lane without a draw, and the later ones widen the lane and add
    // draws. Each pass keeps the last match.
    int found = 0;
    for (int i = a; i < a + 10; i++) {
        const int code = mtPersonRef(i).formationPos;
        if (code >= 15 && code <= 28 && freeToRun(i, {8}, 6144.0f)) found = i;
    }
    if (!found) {
        for (int i = a; i < a + 10; i++) {
            const int code = mtPersonRef(i).formationPos;
            if (code < 15 || code > 28) continue;
            // n sets how rarely the draw rejects the player. It is 1 in 10 with the flag; without
            // it, a stamina ability of 60 gives n = 8 and 1 in 8.
            const int n = bit(i, ABIL_F28_FLAG) ? 10 : staminaAbility(i) / 10 + 2;
            if (mtRandom(n) != 0 && freeToRun(i, {8}, 8729.0f)) found = i;
        }
    }
    if (!found) {
        for (int i = a; i < a + 10; i++) {
            if (!mtPersonActiveAt(i) || mtPersonRef(i).formationPos < 15) continue;
            if (mtPersonRef(i).formationPos >= 29) {
                const int g = rescaled(i, ABIL_RUN_TIMING, 40);
                if (!bit(i, ABIL_G28_FLAG) || g >= 40 || mtRandom(9 - g / 10) == 0) continue;
            }
            if (!open && mtRandom(10) == 0) continue;
            if (freeToRun(i, {8, 20}, 8729.0f)) found = i;
        }
    }
    if (found) {
        PickForBehaviour19 = uint8_t(found);
        // The sum is capped before it goes back into 8 bits: 250 + 20 would otherwise wrap to 14
        // and cut the wait short.
        ForwardRunCooldown = uint8_t(ForwardRunCooldown + 20 > 255 ? 255 : ForwardRunCooldown + 20);
    }
}

namespace {

bool teamLacksBall(int i) { return SideOutOfPossession[mtPersonRef(i).team & 1] != 0; }
bool interruptible(int i) { return oneOf(mtPersonRef(i).behaviour, {BEH_8_ATTACK_SHAPE, BEH_24_FLANK_ZONE, BEH_25_CENTRE_ZONE, BEH_36_DEFEND_SHAPE, BEH_42_DEFEND_RESERVED, BEH_46_OFFSIDE_RECOVER}); }
bool inActivePair(int i) { return taiSideActivePair[mtSideAt(i)][0] == i || taiSideActivePair[mtSideAt(i)][1] == i; }
// n coin tosses in a row, each drawn only while the earlier ones passed.
bool tosses(int n) {
    // n = 2 succeeds one time in four; n = 0 draws nothing and succeeds.
    for (int k = 0; k < n; k++)
        if (mtRandom(2) != 0) return false;
    return true;
}

}  // namespace

void aiPickRunnerFor30() {
    const int a0 = aiSideFirst(0);
    if (!aiTeamGate() || SideTacticLevel[mtPersonRef(a0).team & 1] == 0) {
        PickForBehaviour30 = 0;
        return;
    }
    const int pick = PickForBehaviour30;
    if (pick && mtPersonRef(pick).behaviour == BEH_30_RUN_BEHIND) return;
    // The ball and half tests follow the pick's own side while there is a pick. When they stop the
    // call the pick stays as it was.
    const int ref = pick ? pick : a0;
    if (teamLacksBall(ref) || plFocusInOwnHalf(ref)) return;
    const PersonRecord& p0 = mtPersonRef(a0);
    // With the team's kick flag set, both the zone gate and the percentage draw are passed over.
    if (!mtTeamKickFlag[p0.team & 1]) {
        const SideTacticsRecord& t = SideTactics[p0.team & 1];
        const int zone = p0.fieldZone;
        if (zone == 4 || zone == 5) return;
        if (zone == 2 || zone == 3) {
            // The draw runs from 0 to 99 and passes when it is not above the setting, so a
            // runPercent of 30 passes on 0 to 30.
            if (mtRandom(100) > t.runPercent) return;
        } else if (mtRandom(100) > mtBiasPercent(t.runBias, t.runBiasMode)) {
            return;
        }
    }
    int remembered = 0;
    for (int i = a0; i < a0 + 10; i++) {
        const PersonRecord& q = mtPersonRef(i);
        const float S = aiSignOf(i);
        if (!mtPersonActiveAt(i) || taiSideActivePair[mtSideAt(i)][0] == i || recPadControlOf(i)) continue;
        if (aiBehaviourShouldEnd(i, BEH_30_RUN_BEHIND) || !interruptible(i) || !recChanceByLevel(i)) continue;
        // Refuses a player moving back against his attacking direction, and a marked one at threat
        // level 3.
        if (S * q.vel[0] < 0.0f || (q.threatLevel == 3 && q.markedBy)) continue;
        // With a rescaled timing of 60 the draw must be 40 or less, so about two players in five
        // get through.
        if (mtRandom(100) + 20 > rescaled(i, ABIL_RUN_TIMING, 40)) continue;
        if (q.behaviour == BEH_30_RUN_BEHIND) {
            PickForBehaviour30 = uint8_t(i);
            return;
        }
        // The depth limit reads the candidate's own side sign.
        const float front = std::fabs(q.pos[0] - TeamLines[mtSideAt(i)].foreLine);
        // The runner must start less than 4096 from the line, and codes 29 and up must also be at
        // least 2048 away from it, which leaves them room to run.
        if (S * q.pos[0] > 9241.0f || front >= 4096.0f || (q.formationPos >= 29 && front < 2048.0f)) continue;
        // Only a player ahead of the ball counts, and the last such one wins. If there is none,
        // the earlier pick is kept.
        if (S * q.pos[0] > S * mtBall->pos[0]) remembered = i;
    }
    if (remembered) PickForBehaviour30 = uint8_t(remembered);
}

namespace {

// The holder taking the overlap himself.
bool holderRuns(int h, int level) {
    const PersonRecord& H = mtPersonRef(h);
    const int code = H.formationPos;
    if (!((code >= 1 && code <= 7) || (code >= 10 && code <= 14)) || level < 2) return false;
    const int ra = H.aiRole[0];
    if (ra == 1 || ra == 2 || ra == 8) return false;
    const int g = rescaled(h, ABIL_RUN_TIMING, 40);
    // Roles 4 to 6 go on without a draw. The others pass one time in 15 - g / 10 - level: with g =
    // 60 and level 3, that is 1 in 6.
    if (!(ra >= 4 && ra <= 6) && mtRandom(15 - g / 10 - level) != 0) return false;
    // With s = 40, code 5 reaches t = 6 and runs for certain. Another code has t = 4 and needs two
    // tosses, one chance in four; below 3 the answer is no.
    const int t = rescaled(h, ABIL_PASS_VISION, 20) / 10 + (code == 5 ? 2 : 0);
    if (t >= 6) return true;
    if (t >= 3) return tosses(6 - t);
    return false;
}

// The overlap tests of a listed team-mate by formation code; b the score
// bonus. Codes 4, 5, 8-11, 13 and 14 end in the 1-in-5 draw, the others
// leave the final draw to the caller.
bool overlapTest(int q, int h, int level, int& b) {
    const PersonRecord& Q = mtPersonRef(q);
    const int s = rescaled(q, ABIL_PASS_VISION, 20), g = rescaled(q, ABIL_RUN_TIMING, 40), e = staminaAbility(q);
    const int code = Q.formationPos, roleA = actRoleClass(q, 0);
    const int hc = h ? mtPersonRef(h).formationPos : 0;
    if (oneOf(code, {1, 2, 3, 6, 7, 12})) {
        if (level < 3) return false;
        // The abilities carry the draw at level 3: with e, s and g all 60 the sum is 20 + 20 + 30
        // = 70, so the draw must be 20 or less.
        if (level == 3 && mtRandom(100) + 50 > e / 3 + s / 3 + g / 2) return false;
        if (roleA < 2 && mtRandom(100) + 50 > e / 2 + g / 2) return false;
        return true;
    }
    if (code == 4 || code == 5) {
        if (code == 4 && roleA != 2) return false;
        b += level / 2;
        return mtRandom(5) == 0;
    }
    if (code == 8 || code == 9) {
        if (level < 2) return false;
        if (level < 4 && roleA != 2 && partnerBlocks(q)) return false;
        return mtRandom(5) == 0;
    }
    if (oneOf(code, {10, 11, 13, 14})) {
        // Below level 4 a holder with one of these codes keeps the others of the group from
        // overlapping him.
        if (level < 4 && oneOf(hc, {10, 11, 13, 14})) return false;
        if (plFocusInAttackHalf(q)) b += level / 2;
        if (level <= 1) return false;
        if (level == 2 && mtRandom(100) + 20 > g) return false;
        if (level <= 3 && mtRandom(100) + 10 > e / 3 + g / 2) return false;
        b += level / 2;
        return mtRandom(5) == 0;
    }
    // With e and g at 60 the sum is 50, which a draw from 0 to 49 cannot exceed, so codes 15 to 21
    // pass for certain. The draw from 80 for codes 22 and 23 passes 51 times in 80.
    if (code >= 15 && code <= 21) return !(mtRandom(50) > e / 3 + g / 2);
    if (code == 22 || code == 23) return !(mtRandom(80) > e / 3 + g / 2);
    return false;
}

}  // namespace

void aiPickRunnerFor15() {
    if (!aiTeamGate()) {
        PickForBehaviour15[0] = PickForBehaviour15[1] = 0;
        return;
    }
    const int a0 = aiSideFirst(0);
    const int side = mtSideAt(a0);
    if (plFocusOwnBeyond3008(a0)) PickForBehaviour15[side] = 0;
    if (countIn(a0, 15)) return;
    // Both sides' entries are checked: one whose team has lost the ball is cleared, while a pick
    // already on his run ends the call.
    for (uint8_t& e : PickForBehaviour15) {
        if (!e) continue;
        if (teamLacksBall(e)) e = 0;
        else if (mtPersonRef(e).behaviour == BEH_15_MIDFIELD_RUN) return;
    }
    const int h = BallHolder;
    const int level = SideTacticLevel[mtPersonRef(h ? h : a0).team & 1];
    if (h && holderRuns(h, level)) {
        PickForBehaviour15[mtSideAt(h)] = uint8_t(h);
        return;
    }
    const int a = taiSideActivePair[h ? mtSideAt(h) : side][0];
    // The pair entry is used as a person index below, so 0 and values above 22 must stop here.
    if (!a || a > 22) return;
    const float sa = aiSignOf(a);
    // The search follows the nearest list around the pair's first player and ends at the 255
    // marker. The first candidate to pass is taken, so list order decides between several good
    // ones.
    for (int k = 0; k < 11; k++) {
        const int q = mtPersonRef(a).nearest[mtSideAt(a)][k];
        if (q == 255) break;
        const PersonRecord& Q = mtPersonRef(q);
        if (q == a || Q.formationPos == 0 || !mtPersonActiveAt(q) || inActivePair(q) || !interruptible(q) || !recChanceByLevel(q))
            continue;
        // A player on the other side of the pitch's long axis from the ball gets past this test
        // half the time.
        if ((Q.pos[2] < 0.0f) != (mtBall->pos[2] < 0.0f) && mtRandom(2) != 0) continue;
        if (Q.behaviour != BEH_8_ATTACK_SHAPE) continue;
        const int ra = Q.aiRole[0];
        const float sz = sa * Q.pos[2];
        const int g = rescaled(q, ABIL_RUN_TIMING, 40), s = rescaled(q, ABIL_PASS_VISION, 20);
        if (ra == 0 || (ra == 3 && sz >= 0.0f) || (ra == 7 && sz <= 0.0f)) {
            if (mtRandom(4 - g / 20) == 0) continue;
        } else if ((ra == 4 && sz >= 0.0f) || ra == 5 || (ra == 6 && sz <= 0.0f)) {
            if (mtRandom(2) != 0) continue;
        } else {
            continue;
        }
        const int lq = SideTacticLevel[Q.team & 1];
        int b = 0;
        if (mtPeriod != 0 && lq >= 3 && Q.formationPos <= 7) {
            const int diff = recGetTeamScore(Q.team & 1, 0) - recGetTeamScore((Q.team & 1) ^ 1, 0);
            // A draw or a one-goal lead earns no bonus; being behind or leading by two or more
            // does. The bonus falls with the ability field: 32 gives 2, 42 gives 0 and 52 gives
            // -2.
            if (diff != 0 && diff != 1) {
                const int k6 = int(field(q, ABIL_BODY_SIZE));
                b = 2 - (k6 >= 32 ? (k6 - 32) / 5 : 0);
            }
        }
        const bool drawn = oneOf(Q.formationPos, {4, 5, 8, 9, 10, 11, 13, 14});
        if (!overlapTest(q, h, lq, b)) continue;
        bool taken;
        if (drawn) {
            taken = true;  // the 1-in-5 draw took him
        } else {
            // With g = 60, s = 50 and no bonus, u = 3 + 5 = 8 and he is taken outright. Lower sums
            // draw: 1 in 4 for 6 or 7, 1 in 8 for 3 to 5 and 1 in 10 below that.
            const int u = g / 20 + s / 10 + b;
            taken = u > 7 || mtRandom(u <= 2 ? 10 : u <= 5 ? 8 : 4) == 0;
        }
        if (taken) {
            PickForBehaviour15[mtSideAt(q)] = uint8_t(q);
            return;
        }
    }
}

namespace {

bool isKeyAttacker(int i) { return KeyAttackers[0] == i || KeyAttackers[1] == i || KeyAttackers[2] == i; }

// The forward runner's chance ladder by pace t (w15: a wide forward already runs).
bool chanceLadder(int roleA, int t, bool w15) {
    if (w15 || roleA == 1 || roleA == 2 || roleA == 8) return false;
    // The chance climbs steeply with t: 1 in 20 up to 5, 1 in 10 at 6, 4 in 5 at 7 and certain
    // from 8.
    if (t <= 5) return mtRandom(20) == 0;
    if (t == 6) return mtRandom(10) == 0;
    if (t == 7) return mtRandom(5) != 0;
    return true;
}

// What aiPickRunnerFor13 works out once before its search and then holds fixed for each candidate:
// entry screens by formation code and role, finalTests by fitness, position and angle. holder may
// be 0, but ref must be a person.
struct Run13 {
    int holder, ref, level;
    uint32_t angle;
    bool w8, w10, w15, near;

    bool forwardPath(int i, int roleA, int s, int g) const {
        if (roleA == 1 || roleA == 2 || roleA == 8) return false;
        if (roleA >= 4 && roleA <= 6) return !plFocusInAttackHalf(i) && chanceLadder(roleA, s / 10, w15);
        if (!holder || plFocusBeyond6016(i)) return false;
        // A low tactic level demands better players: level 2 asks for 40 in both ratings and level
        // 1 for 50, while level 3 and up ask for nothing.
        return level >= 3 || (s >= (6 - level) * 10 && g >= (6 - level) * 10);
    }
    bool entry(int i) const {
        const PersonRecord& p = mtPersonRef(i);
        const int code = p.formationPos, roleA = p.aiRole[0];
        const int s = rescaled(i, ABIL_PASS_VISION, 20), t = s / 10, g = rescaled(i, ABIL_RUN_TIMING, 40);
        if (oneOf(code, {1, 2, 3, 6, 7, 12})) return roleA >= 4 && roleA <= 6 && !plFocusBeyond3008(i);
        if (code == 4) return false;
        if (code == 5) {
            if (roleA == 1 || roleA == 2 || roleA == 8) return false;
            return roleA >= 4 && roleA <= 6 ? !plFocusInAttackHalf(i) : !plFocusBeyond3008(i);
        }
        if (code == 8 || code == 9) return !w8 && forwardPath(i, roleA, s, g);
        if (oneOf(code, {10, 11, 13, 14})) return !w10 && forwardPath(i, roleA, s, g);
        if (code == 15 || code == 16) return !w15 && chanceLadder(roleA, t, w15);
        if ((code >= 17 && code <= 21) || (code >= 24 && code <= 28)) return !(bit(i, ABIL_F28_FLAG) && mtRandom(t + 10) == 0);
        if (code == 22 || code == 23) return chanceLadder(roleA, t, w15);
        // Codes not handled above are judged by field zone. With t = 6 the chance is 1 in 14 in
        // zones 0 and 1 and 1 in 10 in zones 2 and 3, where a t below 4 is refused. Other zones
        // pass.
        switch (p.fieldZone) {
        case 0: case 1: return mtRandom(20 - t) == 0;
        case 2: case 3:
            if (t == 4 || t == 5) return mtRandom(20) == 0;
            if (t == 6 || t == 7) return mtRandom(10) == 0;
            if (t == 8 || t == 9) return mtRandom(5) != 0;
            return false;
        default: return true;
        }
    }
    bool finalTests(int i) const {
        const PersonRecord& p = mtPersonRef(i);
        const int roleA = actRoleClass(i, 0), g = rescaled(i, ABIL_RUN_TIMING, 40);
        if (!bit(i, ABIL_E31_FLAG) && !mtChance(int16_t(g + 20 * roleA))) return false;
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // No stamina maximum reads as an empty tank.
        const int energy = sq && sq->maxStamina ? int(uint64_t(sq->stamina) * 100u / sq->maxStamina) : 0;
        // Good stamina ability shrinks the draw: at 60 it runs from 0 to 38, so 30 percent energy
        // passes on 31 of 39 values and 38 percent or more passes for certain.
        if (energy < mtRandom(99 - staminaAbility(i))) return false;
        const int code = p.formationPos;
        if (near) {
            const bool needsFocus = holder ? mtPersonRef(holder).formationPos < 17 && code <= 9 && code != 5 : code <= 9;
            if (needsFocus && !plFocusBeyond6016(i)) return false;
            const int d0 = rescaled(i, ABIL_D0, 30);
            const uint32_t lim = uint32_t(std::max(0, 3 * level - (99 - d0) / 10 + 41));
            if (mtAngleDiffAbs(angle, dirTo(ref, i)) >= lim) {
                const int bond = plTeammateAffinity(i, ref);
                // Being outside the angle window is not final: a strong enough bond with the
                // reference player still lets him through, for certain from 90.
                if (!mtChance(int16_t(bond)) && bond < 90) return false;
            }
            return true;
        }
        return aiSignOf(i) * p.pos[0] > 7193.0f && std::fabs(p.pos[2]) < 5160.0f;
    }
};

}  // namespace

void aiPickRunnerFor13() {
    // A pick is settled before anything else. One already running is kept, and one that is not is
    // cleared, but the call returns either way, so a replacement waits for a later call.
    if (const int pick = PickForBehaviour13) {
        if (teamLacksBall(pick)) {
            PickForBehaviour13 = 0;
        } else {
            if (mtPersonRef(pick).behaviour != BEH_13_FORWARD_RUN) PickForBehaviour13 = 0;
            return;
        }
    }
    if (!aiTeamGate()) {
        PickForBehaviour13 = 0;
        return;
    }
    const int p0 = aiSideFirst(0), side = mtSideAt(p0);
    const int h = BallHolder;
    const float bz = mtBall->pos[2];
    bool wing = false;
    // The wide test reads the ball's |z|, as the attacked-half test beside it does.
    if (h && !plFocusOwnBeyond3008(p0) && !plFocusBeyond3008(p0) && std::fabs(bz) > 5160.0f) {
        const uint32_t want = mtPersonRef(h).pos[2] < 0.0f ? 16384u : 49152u;
        wing = mtAngleDiff(mtPersonRef(h).facing, want) < 4096u;
    }
    // Two situations allow a run: the holder out wide facing the wanted way, or the ball beyond
    // the 3008 mark and inside 5160 of the axis, with the zone not 4.
    if (!wing && !(plFocusBeyond3008(p0) && std::fabs(bz) < 5160.0f && mtPersonRef(p0).fieldZone != 4)) return;
    const int c13 = countIn(p0, 13);
    const int level = SideTacticLevel[mtPersonRef(p0).team & 1];
    // The quota is one runner at levels 1 to 3 and two above that; level 0 allows none.
    if (level == 0 || (level <= 3 && c13 >= 1) || c13 >= 2) return;
    Run13 r{};
    r.holder = h;
    r.level = level;
    // 255 stands for an empty slot and falls back to person 1; the remainder keeps the index
    // within 0 to 22.
    const int a = taiSideActivePair[side][0] == 255 ? 1 : taiSideActivePair[side][0] % 23;
    const bool holderOfSide = h && mtSideAt(h) == side;
    const int last = LastToucherHistory[0] == 255 ? 1 : LastToucherHistory[0];
    if (holderOfSide || a == last) {
        r.ref = holderOfSide ? h : a;
        // During a first touch the direction the player wants is used in place of the one he
        // faces.
        r.angle = mtPersonRef(r.ref).actionState == ACT_2_FIRST_TOUCH ? mtPersonRef(r.ref).wantDir : mtPersonRef(r.ref).facing;
    } else {
        r.ref = a;
        r.angle = mtPersonRef(a).facing;
        // When the reference player neither holds the ball nor touched it last, levels 1 and 2
        // need an extra draw on his ability, which 90 or more always passes.
        if (level < 3) {
            const int hv = int(field(a, ABIL_H0));
            if (!mtChance(int16_t(hv)) && hv < 90) return;
        }
    }
    // An empty slot becomes -1, which matches no formation code in the tests below.
    const int k0 = KeyAttackers[0] ? mtPersonRef(KeyAttackers[0]).formationPos : -1;
    const int k1 = KeyAttackers[1] ? mtPersonRef(KeyAttackers[1]).formationPos : -1;
    const int p15 = PickForBehaviour15[side] ? mtPersonRef(PickForBehaviour15[side]).formationPos : -1;
    r.w8 = k0 == 8 || k1 == 9 || p15 == 8 || p15 == 9;
    r.w10 = oneOf(p15, {10, 11, 13, 14});
    r.w15 = k0 == 15 || k1 == 16 || p15 == 15 || p15 == 16;
    r.near = std::fabs(mtBall->pos[0]) < 9241.0f;
    int best = 0;
    // The starting value doubles as the limit: a runner must be closer than 7168 to the reference
    // player. The search goes downward and replaces on a strictly smaller distance, so a tie goes
    // to the higher index.
    uint32_t bestD = 51380224u;  // 7168 squared
    for (int i = p0 + 9; i >= p0; i--) {
        if (!mtPersonActiveAt(i) || i == h || taiSideActivePair[side][0] == i || isKeyAttacker(i) || !interruptible(i)) continue;
        if (!recChanceByLevel(i) || !r.entry(i) || !r.finalTests(i)) continue;
        const uint32_t d = mtPersonRef(r.ref).distTo[i];
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    if (best) PickForBehaviour13 = uint8_t(best);
}
