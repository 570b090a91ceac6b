// The role and support pickers of the side with the ball and the timer step
// that counts their countdowns.
#include "match/ai/rolepick.h"

#include <cmath>
#include <initializer_list>

#include "match/ai/behaviour.h"
#include "match/ai/choosers.h"
#include "match/ai/schedule.h"
#include "match/camera/pending_aiplan.h"
#include "match/camera/pending_choose.h"
#include "match/camera/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/kickflags.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/squad.h"
#include "match/actions/shared.h"
#include "match/teamai/pending_pace.h"
#include "match/teamai/teamai.h"

uint8_t SupportFourMarker[10];
uint8_t SupportPartnerPlan[2];
uint8_t PressGauge;

namespace {

PersonRecord& P(int i) { return *mtPerson(uint32_t(i)); }
float sign(const PersonRecord& p) { return p.side ? -1.0f : 1.0f; }
bool active(int i) { return mtPersonIsActive(&P(i)) != 0; }
bool inPair(const PersonRecord& q, int side) {
    return taiSideActivePair[side][0] == q.index || taiSideActivePair[side][1] == q.index;
}

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

bool interruptible(int b) { return oneOf(b, {8, 24, 25, 36, 42, 46}); }

// The farthest a support partner may stand up the pitch.
constexpr float kPartnerMaxX = 8976.67f;

bool anyActiveIn(int side, int behaviour) {
    const int first = mtGroupFirstPerson(side);
    for (int i = first; i < first + 11; i++)
        if (active(i) && P(i).behaviour == behaviour) return true;
    return false;
}

// Slot of a supporter by the raw value of its angle to the ball.
int supportSlot(uint16_t ballDir) {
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

void aiPickSupportPartner(int holder) {
    const PersonRecord& h = P(holder);
    const int side = h.side & 1;
    if (SupportPartnerPlan[side] == h.index) SupportPartner[side] = 0;
    if (!oneOf(h.formationPos, {1, 3, 4, 5, 7, 12})) return;
    const float s = sign(h), hx = s * h.pos[0];
    if (hx < 2304.0f || anyActiveIn(side, 16)) return;
    const int first = mtGroupFirstPerson(side);
    int taken = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& q = P(i);
        if (i == holder || !active(i) || inPair(q, side) || !interruptible(q.behaviour)) continue;
        const bool left = oneOf(q.formationPos, {8, 10, 11, 15, 22}) && h.formationPos != 7;
        const bool right = oneOf(q.formationPos, {9, 13, 14, 16, 23}) && h.formationPos != 1;
        const float qx = s * q.pos[0];
        if ((left || right) && qx <= hx && q.behaviour != 39 && qx <= kPartnerMaxX) taken = i;
    }
    if (!taken) {
        const bool firstWins = (mtPersonSquad(&h) ? mtPersonSquad(&h)->ability[7] >> 27 & 1u : 0u) != 0;
        for (int i = first; i < first + 11; i++) {
            const PersonRecord& q = P(i);
            if (i == holder || !active(i) || inPair(q, side)) continue;
            if (!interruptible(q.behaviour) && q.behaviour != 29) continue;
            const float qx = s * q.pos[0];
            if (q.formationPos < 8 || q.formationPos > 23 || qx > kPartnerMaxX || q.behaviour == 39) continue;
            if (firstWins) {
                taken = i;
                break;
            }
            if (qx - hx <= 4096.0f) taken = i;
        }
    }
    if (taken) {
        SupportPartner[side] = uint8_t(taken);
        SupportPartnerPlan[side] = h.index;
    }
}

void aiRunTimers() {
    if (ForwardRunCooldown) ForwardRunCooldown--;
    if (HolderPressureCount) HolderPressureCount--;
    ForwardRunCooldown = stepsCap(ForwardRunCooldown, 40);
    HolderPressureCount = stepsCap(HolderPressureCount, 40);
    if (!aiTeamGate()) return;
    if (BallHolder) aiPickSupportPartner(BallHolder);
    const int zone = P(aiSideFirst(1)).fieldZone;
    const int drop = zone <= 1 ? 3 : zone == 2 ? 2 : zone == 3 ? 1 : 0;
    if (drop) {
        PressGauge = uint8_t(PressGauge > drop ? PressGauge - drop : 0);
    } else if (zone <= 5 && PressGauge < mtSteps(20)) {
        PressGauge++;
    }
}

void aiPickSupportFour() {
    for (uint8_t& slot : SupportFour) {
        if (slot && P(slot).behaviour != 17) {
            SupportFourMarker[slot % 10] = 0;
            slot = 0;
        }
    }
    const int first = aiSideFirst(0);
    const PersonRecord& lead = P(first);
    const int side = lead.side & 1;
    if (aiOpenSpace || mtTeamKickFlag[lead.team & 1]) return;
    const float s = sign(lead), v = s * shapeLineX[side];
    const int opp = aiSideFirst(1);
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = P(i);
        if (!active(i) || p.behaviour != 8) continue;
        const int code = p.formationPos;
        const float me = s * p.pos[0];
        if (HolderPressureCount && code <= 9) continue;
        if (aiBehaviourShouldEnd(i, 17)) continue;
        if (code >= 1 && code <= 7) continue;
        const int roleB = actRoleClass(i, 1);
        if (code >= 10 && code <= 14 && (roleB == 0 || plFocusInOwnHalf(i))) continue;
        if (code >= 29 && code <= 40 &&
            (roleB == 2 || (plFocusBeyond3008(i) && !(mtPersonSquad(&p) && mtPersonSquad(&p)->ability[6] >> 28 & 1u))))
            continue;
        if (plFocusInAttackHalf(i) && me < 0.0f) continue;
        if (code >= 29 && !(me + 512.0f < v)) continue;
        if (p.ballDist > 6144u) continue;
        const double dx = double(p.aiDestX) - p.pos[0], dz = double(p.aiDestZ) - p.pos[2];
        if (dx * dx + dz * dz > double(0x900000)) continue;
        const int k = supportSlot(p.angleToBall);
        if (p.fieldZone >= 4 || SupportFour[k] || !interruptible(p.behaviour) || me < v - 4096.0f) continue;
        const uint32_t w = me < v ? 2048u + 2048u * uint32_t(plFocusInOwnHalf(i) ? 1 : 0) : 1280u;
        for (int q = opp; q < opp + 10; q++) {
            const PersonRecord& o = P(q);
            if (!active(q)) continue;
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

void aiPickBackLinePair() {
    for (uint8_t& e : TrapPersons)
        if (e && !recMayHoldLine(e)) e = 0;
    if (!aiTeamGate() || !BallHolder || aiHoldTime < mtSteps(5)) {
        TrapPersons[0] = TrapPersons[1] = 0;
        return;
    }
    const int first = aiSideFirst(0);
    if (plFocusInAttackHalf(first)) {
        TrapPersons[0] = TrapPersons[1] = 0;
        return;
    }
    const int side = P(first).side & 1;
    const float s = sign(P(first));
    int cand[2] = {0, 0};
    bool taken[2] = {false, false};
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = P(i);
        if (!active(i) || taiSideActivePair[side][0] == p.index || recPadControl(i)) continue;
        const int wing = s * p.pos[2] < 0.0f ? 0 : 1;
        if (p.behaviour == 29) {
            taken[wing] = true;
            cand[wing] = i;
            continue;
        }
        if (recBlocksPartner(i) || !recRunChance(i) || !oneOf(p.formationPos, {1, 2, 6, 7, 8, 9})) continue;
        if (!recMayHoldLine(i) || std::fabs(p.pos[2] - mtBall->pos[2]) >= 8729.0f) continue;
        if (!taken[wing]) cand[wing] = i;
    }
    for (int w = 0; w < 2; w++)
        if (cand[w] && !taken[w]) TrapPersons[w] = uint8_t(cand[w]);
}

void aiRolePickReset() {
    for (uint8_t& m : SupportFourMarker) m = 0;
    SupportPartnerPlan[0] = SupportPartnerPlan[1] = 0;
    ForwardRunCooldown = HolderPressureCount = PressGauge = 0;
}
