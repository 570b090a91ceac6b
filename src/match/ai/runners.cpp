// Attacking runs of the side with the ball: the eligibility test that both
// the pickers and the attacking chooser ask, and the pickers of the pressure
// run, the wide run, the striker who stays up and the run behind the line.
#include "match/ai/runners.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/shared.h"
#include "match/ai/behaviour.h"
#include "match/ai/choosers.h"
#include "match/ai/support.h"
#include "match/camera/pending_choose.h"
#include "match/ai/schedule.h"
#include "match/ai/teamtasks.h"
#include "match/camera/pending_aiplan.h"
#include "match/camera/teamlines.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/pending_pace.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

uint8_t ForwardRunCooldown;

namespace {

constexpr uint32_t kStyleWord = 0, kWordE = 4, kWordF = 5, kWordG = 6;

PersonRecord& P(int i) { return *mtPerson(uint32_t(i)); }
bool active(int i) { return mtPersonIsActive(&P(i)) != 0; }
int sideOf(int i) { return P(i).side & 1; }
bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
uint32_t word(int i, uint32_t w) {
    const SquadParamRecord* sq = mtPersonSquad(&P(i));
    return sq ? sq->ability[w] : 0;
}
bool bit(int i, uint32_t w, int b) { return (word(i, w) >> b & 1u) != 0; }
int rescaled(int i, uint32_t w, int lo, uint32_t floor) {
    return int(plRescalePercent(word(i, w) >> lo & 127u, floor));
}
int countIn(int person, int b) {
    const int first = sideOf(person) ? 13 : 2;
    int n = 0;
    for (int i = first; i < first + 10; i++)
        if (active(i) && P(i).behaviour == b) n++;
    return n;
}
uint32_t dirTo(int from, int to) { return mtAngleTo(P(from).pos[0], P(from).pos[2], P(to).pos[0], P(to).pos[2]); }
uint32_t sq(int32_t v) { return uint32_t(int64_t(v) * v); }

// The partner of a centre forward (codes 8 and 9) holding it back.
bool partnerBlocks(int person) {
    const int code = P(person).formationPos, other = code == 8 ? 9 : 8;
    const int first = sideOf(person) ? 13 : 2;
    for (int i = first; i < first + 10; i++)
        if (P(i).formationPos == other) return recBlocksPartner(i);
    return false;
}

struct Flags {
    bool f21 = false, f22 = false, f23 = false, f28 = false, bar28 = false;
};

void holderFacing(int p, int s, int g, Flags& f) {
    if (!BallHolder) return;
    const PersonRecord& h = P(BallHolder);
    if (mtAngleDiffAbs(h.facing, dirTo(BallHolder, p)) >= uint32_t((s + 224) * 32)) return;
    if (!bit(p, kWordE, 31)) return;
    const int roleA = actRoleClass(p, 0);
    if (roleA == 2) f.f21 = true;
    else if (roleA == 1 && h.distTo[p] < sq(5 * g + 2816)) f.f21 = true;
}

}  // namespace

bool aiRunnerEligible(int person, int behaviour) {
    if (!oneOf(behaviour, {21, 22, 23, 28})) return false;
    PersonRecord& p = P(person);
    const int side = sideOf(person);
    if (!active(person) || taiSideActivePair[side][0] == person) return false;
    if (!recRunChance(person)) return false;
    if (!oneOf(p.behaviour, {8, 24, 25, 36, 42, 46})) return false;
    const int code = p.formationPos;
    if ((code == 8 || code == 9) && partnerBlocks(person)) return false;
    const int c21 = countIn(person, 21), c22 = countIn(person, 22), c23 = countIn(person, 23),
              c28 = countIn(person, 28);
    const int level = teamTacticLevel[p.team & 1];
    const int roleA = actRoleClass(person, 0);
    const float S = aiSignOf(person);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float dz = std::fabs(p.pos[2] - bz), dx = std::fabs(p.pos[0] - bx);
    const int s = rescaled(person, kStyleWord, 16, 20), g = rescaled(person, kWordG, 7, 40);
    Flags f;
    if (code >= 29 && aiHoldTime > mtSteps(64)) {
        f.f23 = plFocusInAttackHalf(person) && dz < 5819.33f;
        if (mtTeamKickFlag[p.team & 1]) f.f23 = false;
        if (!(bit(person, kWordG, 28) && roleA < 2) && !mtChance(int16_t(p.currentRating / 10))) f.f23 = false;
    }
    if (oneOf(code, {15, 16, 22, 23})) {
        const float sz = S * p.pos[2];
        const int ra = p.aiRole[0];
        const bool stays = p.behaviour == 9 || p.behaviour == 10 || (sz < 0.0f && ra >= 2 && ra <= 4) ||
                           (sz >= 0.0f && ra >= 6 && ra <= 8);
        if (!stays) holderFacing(person, s, g, f);
    } else if (code >= 24 && code <= 28) {
        holderFacing(person, s, g, f);
    } else if (oneOf(code, {29, 30, 31, 33, 35, 36, 38, 40}) && S * p.pos[0] <= S * taiOffsideX[side ^ 1]) {
        const bool eSign = bit(person, kWordE, 31);
        if (BallHolder && mtAngleDiffAbs(P(BallHolder).facing, dirTo(BallHolder, person)) < 8192) {
            const float L = 512.0f + 5.0f * g + 768.0f * roleA + (eSign ? 2048.0f : 0.0f);
            if (dx < L) {
                if (eSign) f.f21 = dz < 8729.0f;
                else if (bit(person, kWordF, 30)) f.f21 = dz < 4364.5f;
                else f.f21 = dz < 2182.25f && mtChance(int16_t(g));
            }
        }
        const int k = bit(person, kWordE, 30) ? 30 : (bit(person, kWordG, 28) || bit(person, kWordF, 30)) ? 10 : 0;
        if (mtChance(int16_t(p.currentRating / 2 + k)) && dz < 2182.25f && dx < 3072.0f &&
            S * p.pos[0] + 512.0f >= S * bx)
            f.f22 = true;
        if (c22 || c28) {
            f.f22 = false;
            f.bar28 = true;
        }
    }
    // The pressure run into the space ahead.
    const bool skip = (roleA == 0 && level < 3) || level == 0 ||
                      (p.threatLevel < 3 && !recIsOpenTowardGoal(person)) || (code < 17 && roleA < 2 && level < 3);
    if (!skip && !(code < 8 && roleA < 2 && level < 4) && S * bx > S * p.pos[0]) {
        const int q = roleA == 1 ? g / 4 : roleA == 2 ? g / 2 : g / 20;
        if (mtChance(int16_t(q)) && mtCountPlayersInCone(person, p.refDir, 16, 76195440u, 2) == 0) f.f21 = true;
    }
    if (!f.bar28) {
        int q = 0;
        const float front = std::fabs(p.pos[0] - taiFrontX[side]);
        if (front >= 1536.0f && front <= 4096.0f) {
            q = p.currentRating / 5 + (bit(person, kWordF, 28) ? 30 : bit(person, kWordF, 29) ? 15 : 0);
            if (code >= 31 && code <= 35) q += 15;
        }
        if (roleA < 2 && f.f21 && mtChance(int16_t(q))) f.f28 = true;
    }
    if (dx > 6732.5f + 32.0f * s) f.f21 = f.f22 = f.f28 = false;
    if (f.f21 && aiBehaviourShouldEnd(person, 21)) f.f21 = false;
    if (f.f22 && aiBehaviourShouldEnd(person, 22)) f.f22 = false;
    if (f.f23 && aiBehaviourShouldEnd(person, 23)) f.f23 = false;
    if (f.f28 && aiBehaviourShouldEnd(person, 28)) f.f28 = false;
    const bool in2122 = p.behaviour == 21 || p.behaviour == 22;
    switch (behaviour) {
        case 21: return f.f21 && c21 < level / 2 + 1 && !in2122;
        case 22: return p.fieldZone != 4 && f.f22 && c22 < level / 2 && !in2122;
        case 23: return f.f23 && c23 == 0;
        default: return f.f28 && c28 == 0 && bit(person, kWordF, 28) && !in2122 && p.behaviour != 28;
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
    pick = uint8_t(last);
}

}  // namespace

void aiPickRunnersFor21And22() {
    pickLast(PickForBehaviour21, 21);
    pickLast(PickForBehaviour22, 22);
}
void aiPickRunnerFor23() { pickLast(PickForBehaviour23, 23); }
void aiPickRunnerFor28() { pickLast(PickForBehaviour28, 28); }

namespace {

bool freeToRun(int i, std::initializer_list<int> behaviours, float lane) {
    const PersonRecord& p = P(i);
    return aiFreeSpaceEligible(i) && oneOf(p.behaviour, {8, 24, 25, 36, 42, 46}) && oneOf(p.behaviour, behaviours) &&
           std::fabs(p.pos[2] - mtBall->pos[2]) < lane;
}

int staminaAbility(int i) {
    int e = rescaled(i, kWordG, 14, 60);
    if (P(i).squadSlot == teamBonusSlot[P(i).team & 1]) e += 10;
    return e > 99 ? 99 : e;
}

}  // namespace

void aiPickForwardRunner() {
    if (!aiTeamGate()) {
        PickForBehaviour19 = 0;
        return;
    }
    if (ForwardRunCooldown == 0) PickForBehaviour19 = 0;
    if (aiHoldTime < mtSteps(32)) return;
    const int a = aiSideFirst(0);
    int c = 0;
    for (int i = a; i < a + 10; i++) {
        if (!active(i)) continue;
        if (P(i).behaviour == 19) c = 2;
        else if (P(i).behaviour == 13 && c == 0) c = 1;
    }
    // Nobody of the side is rated as a pass target in the attacked half yet.
    const bool open = true;
    const int pick = PickForBehaviour19;
    if (pick && !aiFreeSpaceEligible(pick)) PickForBehaviour19 = 0;
    else if (pick && P(pick).behaviour == 19) return;
    if (c == 2 || (c == 1 && !open)) return;
    const uint8_t zone = P(aiSideFirst(1)).fieldZone;
    if (zone == 0 || zone == 1 || zone == 4 || aiOpenSpace || mtTeamKickFlag[P(a).team & 1]) return;
    int found = 0;
    for (int i = a; i < a + 10; i++) {
        const int code = P(i).formationPos;
        if (code >= 15 && code <= 28 && freeToRun(i, {8}, 6144.0f)) found = i;
    }
    if (!found) {
        for (int i = a; i < a + 10; i++) {
            const int code = P(i).formationPos;
            if (code < 15 || code > 28) continue;
            const int n = bit(i, kWordF, 28) ? 10 : staminaAbility(i) / 10 + 2;
            if (mtRandom(n) != 0 && freeToRun(i, {8}, 8729.0f)) found = i;
        }
    }
    if (!found) {
        for (int i = a; i < a + 10; i++) {
            if (!active(i) || P(i).formationPos < 15) continue;
            if (P(i).formationPos >= 29) {
                const int g = rescaled(i, kWordG, 7, 40);
                if (!bit(i, kWordG, 28) || g >= 40 || mtRandom(9 - g / 10) == 0) continue;
            }
            if (!open && mtRandom(10) == 0) continue;
            if (freeToRun(i, {8, 20}, 8729.0f)) found = i;
        }
    }
    if (found) {
        PickForBehaviour19 = uint8_t(found);
        ForwardRunCooldown = uint8_t(ForwardRunCooldown + 20 > 255 ? 255 : ForwardRunCooldown + 20);
    }
}
