// The role and support pickers of the side with the ball and the timer step
// that counts their countdowns.
#include "match/core/reads.h"
#include "match/ai/rolepick.h"
#include "match/core/behaviours.h"
#include "match/setpiece/strategybits.h"

#include <cmath>
#include <initializer_list>

#include "match/ai/behaviour.h"
#include "match/ai/choosers.h"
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
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/squad.h"
#include "match/actions/common/shared.h"
#include "match/core/random.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/formplace.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"

// Indexed by the supporter's person number modulo 10, which gives the ten outfield persons of one
// side different entries. The value is the opponent who stood between him and the ball when he was
// picked.
uint8_t SupportFourMarker[10];
// The holder each side's SupportPartner was chosen for. It lets aiPickSupportPartner tell its own
// earlier choice for the same holder from one made for another.
uint8_t SupportPartnerPlan[2];
// Moves between 0 and mtSteps(20), and only in aiRunTimers.
uint8_t PressGauge;

namespace {

bool inPair(const PersonRecord& q, int side) {
    return taiSideActivePair[side][0] == q.index || taiSideActivePair[side][1] == q.index;
}

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// Behaviours a person may be taken out of for a support job. A person in another behaviour is
// passed over, apart from the back-line hold, which the second partner search also accepts.
bool interruptible(int b) { return oneOf(b, {8, 24, 25, 36, 42, 46}); }

// The farthest a support partner may stand up the pitch.
constexpr float kPartnerMaxX = 8976.67f;

bool anyActiveIn(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side);
    for (int i = first; i < first + 11; i++)
        if (mtPersonActiveAt(i) && mtPersonRef(i).behaviour == behaviour) return true;
    return false;
}

// The four supporters' slots by the direction to the ball, read in 256ths
// of a turn (the angle's high byte) so that the slots share the whole turn:
// slot 0 is the quarter about angle 0.
int supportSlot(uint16_t ballDir) {
    // Example: a quarter turn, 16384, becomes 64 and falls in slot 2. Slot 0 wraps through zero,
    // covering 224 to 255 and 0 to 32, so it has to be the fall-through case.
    ballDir = uint16_t(ballDir >> 8);
    if (ballDir >= 33 && ballDir <= 60) return 1;
    if (ballDir >= 61 && ballDir <= 160) return 2;
    if (ballDir >= 161 && ballDir <= 223) return 3;
    return 0;
}

uint8_t stepsCap(uint8_t v, int frames) {
    const uint8_t cap = mtSteps(frames);
    return v > cap ? cap : v;
}

}  // namespace

// Looks for one team-mate to cover for a holder who has come forward. The strict search by
// formation code runs first and a looser one follows only if it found nobody. The result is 0 or a
// person of the holder's own side.
void aiPickSupportPartner(int holder) {
    const PersonRecord& h = mtPersonRef(holder);
    const int side = h.side & 1;
    // The same holder's earlier partner is dropped first, so the tests below are made afresh on
    // each call and an early return leaves him without one.
    if (SupportPartnerPlan[side] == h.index) SupportPartner[side] = 0;
    if (!oneOf(h.formationPos, {1, 3, 4, 5, 7, 12})) return;
    const float s = mtSideSign(h), hx = s * h.pos[0];
    // The x values are multiplied by the side's sign, so larger means further up the pitch for
    // both sides. One active person already in the cover behaviour blocks a second pick.
    if (hx < 2304.0f || anyActiveIn(side, BEH_16_COVER_MATE)) return;
    const int first = mtGroupFirstPerson(side);
    int taken = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = mtPersonRef(i);
        if (i == holder || !mtPersonActiveAt(i) || inPair(q, side) || !interruptible(q.behaviour)) continue;
        const bool left = oneOf(q.formationPos, {8, 10, 11, 15, 22}) && h.formationPos != 7;
        const bool right = oneOf(q.formationPos, {9, 13, 14, 16, 23}) && h.formationPos != 1;
        const float qx = s * q.pos[0];
        // There is no break, so the highest-numbered match wins. The partner must be level with
        // the holder or behind him, and not beyond kPartnerMaxX.
        if ((left || right) && qx <= hx && q.behaviour != BEH_39_MARK && qx <= kPartnerMaxX) taken = i;
    }
    if (!taken) {
        // The holder's own ability flag decides how the loose search ends. A holder without a
        // squad record counts as not having the flag.
        const bool firstWins = (mtPersonSquad(&h) ? mtAbilityBits(mtPersonSquad(&h)->ability, ABIL_H27_FLAG) : 0u) != 0;
        for (int i = first; i < first + 11; i++) {
            const PersonRecord& q = mtPersonRef(i);
            if (i == holder || !mtPersonActiveAt(i) || inPair(q, side)) continue;
            if (!interruptible(q.behaviour) && q.behaviour != BEH_29_BACK_LINE) continue;
            const float qx = s * q.pos[0];
            if (q.formationPos < 8 || q.formationPos > 23 || qx > kPartnerMaxX || q.behaviour == BEH_39_MARK) continue;
            if (firstWins) {
                taken = i;
                break;
            }
            // Without the flag the last match wins, and he may stand at most 4096 ahead of the
            // holder. With the holder at 3000, a team-mate at 7000 qualifies and one at 7200 does
            // not.
            if (qx - hx <= 4096.0f) taken = i;
        }
    }
    if (taken) {
        SupportPartner[side] = uint8_t(taken);
        SupportPartnerPlan[side] = h.index;
    }
}

// Steps the shared countdowns on every call, then does the partner pick and the gauge only when
// aiTeamGate lets it through.
void aiRunTimers() {
    if (ForwardRunCooldown) ForwardRunCooldown--;
    if (HolderPressureCount) HolderPressureCount--;
    // The cap comes after the decrement, so a larger value written elsewhere is cut to mtSteps(40)
    // here.
    ForwardRunCooldown = stepsCap(ForwardRunCooldown, 40);
    HolderPressureCount = stepsCap(HolderPressureCount, 40);
    if (!aiTeamGate()) return;
    if (BallHolder) aiPickSupportPartner(BallHolder);
    const int zone = mtPersonRef(aiSideFirst(1)).fieldZone;
    // The lower the zone of the other side's first person, the faster the gauge falls: 3 a call in
    // zones 0 and 1, 2 in zone 2, 1 in zone 3. Zones 4 and 5 raise it by one, and higher zones
    // leave it alone.
    const int drop = zone <= 1 ? 3 : zone == 2 ? 2 : zone == 3 ? 1 : 0;
    if (drop) {
        // Stops at 0 because the gauge is an unsigned byte: a value of 2 with a drop of 3 would
        // otherwise wrap to 255.
        PressGauge = uint8_t(PressGauge > drop ? PressGauge - drop : 0);
    } else if (zone <= 5 && PressGauge < mtSteps(20)) {
        PressGauge++;
    }
}

// Frees the slots of supporters who have left behaviour 17, then adds at most one new supporter.
// The new one is still in behaviour 8 when picked, so he must have entered behaviour 17 by the
// next call or his slot is freed again.
void aiPickSupportFour() {
    for (uint8_t& slot : SupportFour) {
        if (slot && mtPersonRef(slot).behaviour != BEH_17_SUPPORT_HOLDER) {
            // The marker has to be cleared before the slot, since the slot's value is its index.
            SupportFourMarker[slot % 10] = 0;
            slot = 0;
        }
    }
    const int first = aiSideFirst(0);
    const PersonRecord& lead = mtPersonRef(first);
    const int side = lead.side & 1;
    // Stops new picks only; the release above has already been done.
    if (aiOpenSpace || mtTeamKickFlag[lead.team & 1]) return;
    const float s = mtSideSign(lead), v = s * sideFocus[side][0];
    const int opp = aiSideFirst(1);
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i) || p.behaviour != BEH_8_ATTACK_SHAPE) continue;
        const int code = p.formationPos;
        const float me = s * p.pos[0];
        // While the pressure countdown runs, codes 8 and 9 are also kept back. Codes 1 to 7 are
        // refused below in either case.
        if (HolderPressureCount && code <= 9) continue;
        if (aiBehaviourShouldEnd(i, BEH_17_SUPPORT_HOLDER)) continue;
        if (code >= 1 && code <= 7) continue;
        const int roleB = actRoleClass(i, 1);
        if (code >= 10 && code <= 14 && (roleB == 0 || plFocusInOwnHalf(i))) continue;
        // A forward is refused in role class 2. With the focus beyond the 3008 mark he also needs
        // the ability flag, and a missing squad record counts as not having it.
        if (code >= 29 && code <= 40 &&
            (roleB == 2 || (plFocusBeyond3008(i) && !(mtPersonSquad(&p) && mtAbilityBits(mtPersonSquad(&p)->ability, ABIL_G28_FLAG)))))
            continue;
        if (plFocusInAttackHalf(i) && me < 0.0f) continue;
        if (code >= 29 && !(me + 512.0f < v)) continue;
        if (p.ballDist > 6144u) continue;
        const double dx = double(p.targetX) - p.pos[0], dz = double(p.targetZ) - p.pos[2];
        // The limit is 3072 squared: he must already be near his own target point. The sum is
        // taken in doubles because squared pitch distances can pass 32 bits.
        if (dx * dx + dz * dz > double(0x900000)) continue;
        const int k = supportSlot(p.angleToBall);
        if (p.fieldZone >= 4 || SupportFour[k] || !interruptible(p.behaviour) || me < v - 4096.0f) continue;
        // Half-width of the angle within which an opponent counts as blocking, with 65536 to the
        // full turn. Behind the focus it is 2048, or 4096 with the focus in the own half; level or
        // ahead it is 1280.
        const uint32_t w = me < v ? 2048u + 2048u * uint32_t(plFocusInOwnHalf(i) ? 1 : 0) : 1280u;
        for (int q = opp; q < opp + 10; q++) {
            const PersonRecord& o = mtPersonRef(q);
            if (!mtPersonActiveAt(q)) continue;
            // The opponent's distance is shortened in the low zones, so one slightly further from
            // the ball still counts. In zone 1 an opponent at 4000 counts as 3000 and blocks a
            // person at 3500. The 64-bit type leaves room for the multiplication.
            uint64_t theirs = o.ballDist;
            if (p.fieldZone <= 1) theirs = theirs * 6 / 8;
            else if (p.fieldZone == 2) theirs = theirs * 7 / 8;
            if (uint64_t(p.ballDist) > theirs && mtAngleDiff(p.angleToBall, o.angleToBall) < w) {
                SupportFourMarker[i % 10] = uint8_t(q);
                SupportFour[k] = uint8_t(i);
                return;
            }
        }
    }
}

// Keeps up to two persons for the back-line hold, one for each wing. Entries are cleared when
// possession is too short or the focus is in the attacking half; otherwise an entry stays until
// its person can no longer join or a new candidate replaces him.
void aiPickBackLinePair() {
    for (uint8_t& e : TrapPersons)
        if (e && !recCanJoinAttack(e)) e = 0;
    if (!aiTeamGate() || !BallHolder || aiHoldTime < mtSteps(5)) {
        TrapPersons[0] = TrapPersons[1] = 0;
        return;
    }
    const int first = aiSideFirst(0);
    if (plFocusInAttackHalf(first)) {
        TrapPersons[0] = TrapPersons[1] = 0;
        return;
    }
    const int side = mtPersonRef(first).side & 1;
    const float s = mtSideSign(mtPersonRef(first));
    int cand[2] = {0, 0};
    bool taken[2] = {false, false};
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i) || taiSideActivePair[side][0] == p.index || recPadControlOf(i)) continue;
        const int wing = s * p.pos[2] < 0.0f ? 0 : 1;
        if (p.behaviour == BEH_29_BACK_LINE) {
            // A person already holding the line occupies his wing, so that wing's entry is not
            // rewritten at the end.
            taken[wing] = true;
            cand[wing] = i;
            continue;
        }
        if (recBehaviourClass(i) != 0 || !recChanceByLevel(i) || !oneOf(p.formationPos, {1, 2, 6, 7, 8, 9})) continue;
        if (!recCanJoinAttack(i) || std::fabs(p.pos[2] - mtBall->pos[2]) >= 8729.0f) continue;
        // On a free wing, later persons overwrite earlier ones, so the highest-numbered candidate
        // is taken.
        if (!taken[wing]) cand[wing] = i;
    }
    for (int w = 0; w < 2; w++)
        if (cand[w] && !taken[w]) TrapPersons[w] = uint8_t(cand[w]);
}

namespace {

// Working state of one aiPickKeyAttackers call. The caller fills it, the three passes fill or
// replace a and b in turn, and the flags fA and fB decide at the end which of the two is
// published.
struct KeyPick {
    int side, first;   // the side with the ball and its first outfield person
    float S, bx, bz;   // its sign, the ball's side-signed x and the ball's z
    int otherFirst;
    int a = 0, b = 0;  // working wide roles of the negative and positive flank
    // 0 discards the flank's pick, 1 keeps it because of where the ball is, 2 means an active
    // strategy asks for that flank.
    int fA = 0, fB = 0;

    bool candidate(int i) const {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonActiveAt(i) || i == BallHolder || taiSideActivePair[side][0] == i) return false;
        if (!recChanceByLevel(i) || recBehaviourClass(i) != 0) return false;
        return S * p.pos[0] >= -6732.5f;
    }
    // With fewer than three forwards counted on the other side, the ball may be up to 2048 inside
    // the own half. With three or more it must be over 2048 into the other half.
    bool classZero() const { return bx > (recCountForwards(otherFirst, 0) < 3 ? -2048.0f : 2048.0f); }
    // Both z values are unsigned by side, so the comparison holds for either team. A z of exactly
    // 0 counts as positive.
    bool offWing(int i) const { return (mtPersonRef(i).pos[2] < 0.0f) != (bz < 0.0f); }
    int byCode(int code) const {
        for (int i = first; i < first + 10; i++)
            if (mtPersonRef(i).formationPos == code) return i;
        return 0;
    }
    // A person without a squad record scores 0, which keeps him out of quickest(), as that needs a
    // value above 0.
    int style(int i) const {
        const SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(i));
        return sq ? int(plRescalePercent(mtAbilityBits(sq->ability, ABIL_PASS_VISION), 20)) : 0;
    }
    // The quickest active outfield person of the codes lo..hi (above 0 needed).
    int quickest(int lo, int hi) const {
        int best = 0, bestStyle = 0;
        for (int i = first; i < first + 10; i++) {
            const int code = mtPersonRef(i).formationPos;
            if (!mtPersonActiveAt(i) || code < lo || code > hi) continue;
            const int v = style(i);
            if (v > bestStyle) {
                best = i;
                bestStyle = v;
            }
        }
        return best;
    }
    bool coin() const { return mtRandom(2) == 0; }
    // The chance thins as the role class rises: one in 7 for class 1, one in 14 for class 2. The
    // tactic level must also be 3 or more, easing to 2 once the ball has been held for
    // mtSteps(64).
    bool holdTest(int i) const {
        const int roleA = actRoleClass(i, 0);
        if (mtRandom(7 * roleA) != 0) return false;
        return SideTacticLevel[mtPersonRef(i).team & 1] >= (aiHoldTime < mtSteps(64) ? 3 : 2);
    }
    // Roles 1 and 2 pass one time in four, 6 to 8 are refused and the rest pass. fillRuleB is the
    // counterpart for the other flank, refusing 2 to 4.
    bool fillRuleA(int roleA) const {
        if (roleA == 1 || roleA == 2) return mtRandom(4) == 0;
        return roleA < 6 || roleA > 8;
    }
    bool fillRuleB(int roleA) const {
        if (roleA == 1 || roleA == 8) return mtRandom(4) == 0;
        return roleA < 2 || roleA > 4;
    }
    void firstPass();
    void secondPass();
    void thirdPass();
};

// Offers the flanks to codes 8 and 9 first, and only where no pick was carried over. The role sets
// how far back the ball may be: at -3000, role 4 or 5 lets code 8 go but role 3 does not.
void KeyPick::firstPass() {
    for (int i = first; i < first + 10; i++) {
        const int code = mtPersonRef(i).formationPos;
        if ((code != 8 || a) && (code != 9 || b)) continue;
        if (!candidate(i)) continue;
        const int r = mtPersonRef(i).aiRole[0];
        bool ok = false;
        if (code == 8) {
            if (offWing(i) && (fB == 2 || b)) continue;
            // Keeps the persons of codes 8 and 9 from both being chosen, so one of the two stays
            // back.
            if (b && b == byCode(9)) continue;
            switch (r) {
            case 0: ok = classZero(); break;
            case 3: ok = bx > -2048.0f; break;
            case 4: ok = bx > -6144.0f; break;
            case 5: ok = bx > -4096.0f; break;
            case 6: ok = coin() && bx > -4096.0f; break;
            case 7: ok = mtRandom(4) == 0 && classZero(); break;
            default: break;
            }
            if (ok) a = i;
        } else {
            if (offWing(i) && (fA == 2 || a)) continue;
            if (a && a == byCode(8)) continue;
            // The same limits as for code 8 with the roles mirrored: 7 takes the place of 3, 6 of
            // 4, and 5 stays the same.
            switch (r) {
            case 0: ok = classZero(); break;
            case 3: ok = mtRandom(4) == 0 && classZero(); break;
            case 4: ok = coin() && bx > -4096.0f; break;
            case 5: ok = bx > -4096.0f; break;
            case 6: ok = bx > -6144.0f; break;
            case 7: ok = bx > -2048.0f; break;
            default: break;
            }
            if (ok) b = i;
        }
    }
}

// Walks from the highest number down. Codes 15, 16, 22 and 23 may replace an earlier pick when
// they are at least 8729 across the pitch from the ball; 29 and 30 only fill a gap.
void KeyPick::secondPass() {
    for (int i = first + 9; i >= first; i--) {
        const PersonRecord& p = mtPersonRef(i);
        const int code = p.formationPos;
        if (!oneOf(code, {15, 16, 22, 23, 29, 30})) continue;
        if (!candidate(i)) continue;
        if (offWing(i) && fA != 2) continue;
        const int r = p.aiRole[0];
        const bool far = std::fabs(p.pos[2] - mtBall->pos[2]) >= 8729.0f;
        if (code == 15 || code == 22) {
            if (a && !far) continue;
            // Role 6 needs one coin toss and role 7 two, so they pass one time in two and one in
            // four.
            if (oneOf(r, {0, 3, 4, 5}) || (r == 6 && coin()) || (r == 7 && coin() && coin())) a = i;
        } else if (code == 16 || code == 23) {
            if (b && !far) continue;
            if (oneOf(r, {0, 5, 6, 7}) || (r == 4 && coin()) || (r == 3 && coin() && coin())) b = i;
        } else if (code == 29) {
            if (!a) a = i;
        } else if (!b) {
            b = i;
        }
    }
}

// Fills only flanks still empty, with persons on the ball's wing. A person must pass two sieves by
// code and role, so the chances multiply: code 31 with role 4 needs a one-in-ten draw and then
// holdTest.
void KeyPick::thirdPass() {
    for (int i = first + 9; i >= first; i--) {
        if (a && b) return;
        const PersonRecord& p = mtPersonRef(i);
        const int code = p.formationPos;
        if (offWing(i) || (aiOpenSpace && code >= 24)) continue;
        // Which role the code would fill: 1 the first (a), 2 the second (b).
        int slot = 0;
        if (oneOf(code, {10, 11, 15, 17, 18, 22, 24, 25, 29, 31, 32, 36, 37})) slot = 1;
        else if (oneOf(code, {13, 14, 16, 20, 21, 23, 27, 28, 30, 34, 35, 39, 40})) slot = 2;
        else if (code == 26) slot = S * p.pos[2] >= 0.0f ? 2 : 1;
        if (!slot || (slot == 1 ? a : b) || !candidate(i)) continue;
        const int r = p.aiRole[0];
        bool ok = false;
        if (oneOf(code, {31, 32, 36, 37}))
            ok = (r == 0 && mtRandom(20) == 0) || r == 3 || (r == 4 && mtRandom(10) == 0);
        else if (oneOf(code, {34, 35, 39, 40}))
            ok = (r == 0 && mtRandom(20) == 0) || (r == 6 && mtRandom(10) == 0) || r == 7;
        else
            ok = true;
        if (!ok) continue;
        if (oneOf(code, {10, 11, 31, 32, 36, 37})) ok = oneOf(r, {0, 3, 4, 5}) && holdTest(i);
        else if (oneOf(code, {13, 14, 34, 35, 39, 40})) ok = oneOf(r, {0, 5, 6, 7}) && holdTest(i);
        else if (code == 26)
            ok = slot == 2 ? (oneOf(r, {0, 5}) && mtRandom(10) == 0) || (oneOf(r, {6, 7}) && mtRandom(4) == 0)
                           : (oneOf(r, {0, 5}) && mtRandom(10) == 0) || (oneOf(r, {3, 4}) && mtRandom(4) == 0);
        else if (code == 29 || code == 30)
            ok = true;
        else
            ok = slot == 1 ? fillRuleA(r) : fillRuleB(r);
        if (!ok) continue;
        (slot == 1 ? a : b) = i;
    }
}

}  // namespace

// Checks the kept picks, reads the active strategies, runs the passes and publishes two wide
// attackers and a third person. With the gate shut all three entries are cleared.
void aiPickKeyAttackers() {
    if (!aiTeamGate()) {
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        return;
    }
    // Behaviour 8 is allowed for a person picked but not yet switched to his wide role, which is 9
    // for the first entry and 10 for the second.
    const uint8_t allowed[2][3] = {{8, 9, 36}, {8, 10, 36}};
    for (int k = 0; k < 2; k++) {
        const int w = KeyAttackers[k];
        if (!w) continue;
        const PersonRecord& p = mtPersonRef(w);
        if (SideOutOfPossession[p.team & 1] == 1 || !oneOf(p.behaviour, {allowed[k][0], allowed[k][1], allowed[k][2]}))
            KeyAttackers[k] = 0;
    }
    KeyPick k;
    k.first = aiSideFirst(0);
    const PersonRecord& lead = mtPersonRef(k.first);
    if (SideOutOfPossession[lead.team & 1] == 1) return;
    k.side = lead.side & 1;
    k.S = mtSideSign(lead);
    k.bx = k.S * mtBall->pos[0];
    k.bz = mtBall->pos[2];
    k.otherFirst = aiSideFirst(1);
    // Surviving picks are carried in, so the first and third passes leave them alone and an
    // attacker is not swapped on each call.
    k.a = KeyAttackers[0];
    k.b = KeyAttackers[1];
    KeyAttackers[2] = 0;
    const int team = lead.team & 1;
    for (int slot = 0; slot < 4; slot++) {
        switch (ActiveStrategyCodes[team][slot]) {
        case 3: k.fB = 2; break;
        case 4: k.fA = 2; break;
        // Asks for the flank away from the ball: the ball on the positive side sets fA, which
        // belongs to the negative flank.
        case 5: (k.S * k.bz >= 0.0f ? k.fA : k.fB) = 2; break;
        case 7: {
            if (KeyAttackers[2]) break;
            // Turns a place within the team into a person number, counting from 1 for side 0 and
            // from 12 for side 1.
            const uint8_t person = uint8_t(spStayUpPlace(team) + (lead.side == 0 ? 1 : 12));
            // A place that names nobody of the side is chosen by ability.
            if (person >= k.first - 1 && person <= k.first + 9 && person != 0) {
                KeyAttackers[2] = person;
            } else {
                // Codes 1 to 7 are tried before 8 and 9. If neither group has anybody, the entry
                // stays 0.
                int q = k.quickest(1, 7);
                if (!q) q = k.quickest(8, 9);
                KeyAttackers[2] = uint8_t(q);
            }
            break;
        }
        default: break;
        }
    }
    const float zb = k.S * k.bz;
    if (zb < 0.0f) {
        // The ball's own flank gets at least 1, without lowering a 2 set by a strategy.
        k.fA = k.fA > 1 ? k.fA : 1;
        // Stops flicker when the ball crosses the middle: a person already in his wide role keeps
        // it until the ball is 1024 over. At -500 he stays; at -1500 he goes unless a strategy
        // asks for his flank.
        if (k.b && mtPersonRef(k.b).behaviour == BEH_10_WIDE_ROLE_B && zb > -1024.0f && k.fB < 1) k.fB = 1;
    } else {
        k.fB = k.fB > 1 ? k.fB : 1;
        if (k.a && mtPersonRef(k.a).behaviour == BEH_9_WIDE_ROLE_A && zb < 1024.0f && k.fA < 1) k.fA = 1;
    }
    // The order sets the priority, since each pass reads the a and b left by the one before.
    k.firstPass();
    k.secondPass();
    k.thirdPass();
    // Somebody already in behaviour 24 covers that flank, so its pick is given up.
    if (const int w = recFindBehaviour(k.side, 24)) {
        if (k.S * mtPersonRef(w).pos[2] > 0.0f) k.b = 0;
        else k.a = 0;
    }
    // A pass may have filled a flank whose flag is 0; that pick is thrown away here.
    KeyAttackers[0] = uint8_t(k.fA ? k.a : 0);
    KeyAttackers[1] = uint8_t(k.fB ? k.b : 0);
}

// Clears the markers, the partner's holder, the countdowns and the gauge. The picks themselves,
// such as SupportFour, KeyAttackers and TrapPersons, are not touched here.
void aiRolePickReset() {
    for (uint8_t& m : SupportFourMarker) m = 0;
    SupportPartnerPlan[0] = SupportPartnerPlan[1] = 0;
    ForwardRunCooldown = HolderPressureCount = PressGauge = 0;
}
