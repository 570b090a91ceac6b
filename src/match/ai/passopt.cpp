// The computer ball holder's pass choice: collecting the team-mates in a
// cone, choosing one by lane and position, and the pass option tests.
#include "match/ai/passopt.h"
#include "match/actions/basic/geometry.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/passlane.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"  // aiSetKickToward
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/core/intpow.h"
#include "runtime/mathlib.h"

// Finds a receiver for the ball holder and tests special passes to a given one. A pick checks the
// side's lock, collects team-mates in a cone into PassCandidateList, scores them, and lets
// aiNearerReceiver replace the choice. The list is shared by both sides and rewritten by each
// collect, so choosing has to follow its own collect directly. Picks also rely on aiRatePassLanes
// having last run for the same holder on his side. The pass option tests bypass the list and the
// lock and start from passOpening.
uint8_t PassCandidateList[11] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
uint8_t PassLockTimer[2];
// Holds two meanings: a person number is skipped by the collect, while 255 lets a pick through
// although the countdown is running.
uint32_t PassLockWord[2];

namespace {

constexpr uint8_t kEmpty = 255;
// Differs from the list's 255; callers test for a result of 0 or less, which an unconverted 255
// would pass.
constexpr int kNoReceiver = -1;
// The lock word after a pick: 0 names nobody for the search to skip and is
// not the 255 that lets one pick through while the countdown runs, so from
// then on the countdown alone holds the picker.
constexpr uint32_t kLockWordCleared = 0;
constexpr uint32_t kLockWordOpen = 255;
// 32-bit, so it holds for distances up to 65535; the pass reach below is squared in 64 bits
// instead.
uint32_t sq(uint32_t d) { return d * d; }
int32_t isqrt(uint32_t d2) { return int32_t(sysSqrtF(float(d2))); }

// Without a squad record the ability reads as 0, which gives the poorest figures downstream.
uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0;
}
uint32_t flag(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0;
}
int32_t passAbility(const PersonRecord* p) { return int32_t(plRescalePercent(field(p, ABIL_D0), 30)); }

bool lockActive(int side) { return PassLockTimer[side] != 0 && PassLockWord[side] != kLockWordOpen; }


// The candidate limit (squared) of a collect.
uint32_t collectLimit(const PersonRecord* h, uint8_t minRating) {
    // The limits are squares: 3328 units for the nearest-mate search, 9216 when somebody holds the
    // ball, and for a loose ball 7680 when the holder faces it within an eighth of a turn,
    // otherwise about 5719.
    if (minRating == 240) return 0xA90000u;
    if (BallHolder != 0) return 0x5100000u;
    return mtAngleDiff(h->facing, h->angleToBall) < 8192 ? 0x3840000u : 0x1F32000u;
}

int collectRounds(uint8_t minRating) {
    // Each further round looks at the mates further ahead in time, so lower demands on the rating
    // search longer.
    if (minRating > 79) return 1;  // 240 and 255 too
    return minRating >= 50 ? 2 : 3;
}

// Instruction values that let the holder's choice take C at once.
int32_t tendency(int holder, int c) {
    const PersonRecord* q = mtPersonAt(c);
    const uint8_t zone = plGetFieldZone(holder);
    // The largest value that applies counts, not the sum. In zone 1 the entries 1 and 0 both
    // compete, and in zone 4 entry 13 counts wherever the mate stands.
    int32_t v = aiInstructionValue(c, 11);
    if (plFocusBeyond6016(holder)) v = std::max(v, int32_t(aiInstructionValue(c, 12)));
    const bool central = std::fabs(q->pos[0]) < 7193.0f && std::fabs(q->pos[2]) < 5160.0f;
    if (zone == 4 || (zone != 4 && central)) v = std::max(v, int32_t(aiInstructionValue(c, 13)));
    if (zone == 1) v = std::max(v, int32_t(aiInstructionValue(c, 1)));
    if (zone >= 1 && zone <= 3) v = std::max(v, int32_t(aiInstructionValue(c, 0)));
    return v;
}

// Starts from 1 and adds small bonuses, so even a poor candidate beats the chooser's starting
// value of -1.
int32_t score(int holder, int c, uint8_t scoring) {
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* q = mtPersonAt(c);
    int32_t v = 1;
    switch (scoring) {
    case 1:
        if (mtAngleDiff(q->oppGoalDir, q->moveDir) < 16384) v++;
        if (!mtPersonOpponentWithin(c, 1024)) v++;
        if (plSectorClear(c, h->oppGoalDir, 24, 0x400000u)) v++;
        break;
    case 2:
        if (plSectorClear(c, q->oppGoalDir, 32, 0x640000u)) v++;
        if (!mtPersonOpponentWithin(c, 1024)) v++;
        break;
    // Nearness dominates here: 3000 units give 101 - 5 = 96. The bonuses below add at most 3, so
    // they can outweigh about three steps of 512.
    case 3: v = 101 - isqrt(h->distTo[c]) / 512; break;
    default:
        if (aiTurnedFlag[mtSideOf(h)]) {
            // While the side's turned flag is set, mates close to the holder lengthwise gain: one
            // point within 4096, two within 2048.
            const float dx = std::fabs(q->pos[0] - h->pos[0]);
            if (dx < 4096.0f) v++;
            if (dx < 2048.0f) v++;
        }
        break;
    }
    if (!mtPersonOpponentWithin(c, 3072)) v++;
    // Lane class 0, behind the holder, gets no bonus; class 1 gets the most.
    if (q->laneClass == 1) v += 2;
    else if (q->laneClass >= 2 && q->laneClass <= 4) v++;
    return v;
}

// What every pass option test asks first; D the squared distance, a the
// holder's passing ability.
bool passOpening(int holder, int receiver, uint32_t& D, int32_t& a) {
    // Tested before the record lookups, since callers may pass a number that names no player.
    if (receiver < 1 || receiver > 22) return false;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    // Only a rating of 0 ends it here; a blocked lane, rated 1, may still qualify for a special
    // pass.
    if (aiHolderLevel == 0 || r->passRating == 0) return false;
    if (BallTouchTimer < float(FrameStepTable[8]) && h->actionState == ACT_2_FIRST_TOUCH) return false;
    // The chance that the holder respects the offside line: a rescaled ability of 50 with one of
    // the two flags gives 50 + 40 = 90. When the draw fails, a receiver beyond the line is let
    // through.
    const int32_t onside = int32_t(plRescalePercent(field(h, ABIL_CROSSING), 40)) +
                           20 * int32_t(1 + flag(h, ABIL_F28_FLAG) + flag(h, ABIL_F29_FLAG));
    const float s = mtSideSign(h);
    // The random draw comes first and happens even for an onside receiver, so the same pair can
    // get different answers from one call to the next.
    if (mtChance(int16_t(onside)) && r->pos[0] * s > TeamLines[mtSideOf(h) ^ 1].rearLine2 * s) return false;
    if (taiIsPersonBusy(receiver) || !mtPersonIsActive(r) || receiver == holder) return false;
    // D and a are filled only from here on; after a false result they are unset and must not be
    // read.
    D = h->distTo[receiver];
    a = passAbility(h);
    // Ability lengthens the reach: 60 gives 4096 + 1500 = 5596 units. The floor below is 512
    // units.
    const uint64_t reach = uint64_t(4096 + 25 * a);
    return D >= 0x40000u && uint64_t(D) <= reach * reach;  // 64-bit: the reach squared
}

// The angle the run may leave the pass line by, from the passing ability.
uint32_t throughAngle(int32_t a) {
    // Whole tens below 99 choose the limit: ability 85 gives 14 / 10 = 1 and half a turn, which
    // refuses no direction; 75 gives 26624.
    switch ((99 - a) / 10) {
    case 0: case 1: return 32768;
    case 2: return 26624;
    case 3: return 20480;
    case 4: case 5: return 16384;
    default: return 12288;
    }
}

// More lenient than throughAngle for some abilities: 30 still gets a quarter turn here, against
// 12288 there.
uint32_t intoBoxAngle(int32_t a) {
    switch ((99 - a) / 10) {
    case 0: case 1: return 32768;
    case 2: return 28672;
    case 3: return 20480;
    default: return 16384;
    }
}

// The short form has tighter limits on position and sideways gap, but skips the wide check right
// in front of the holder.
bool throughPass(int holder, int receiver, bool shortBall) {
    uint32_t D;
    int32_t a;
    if (!passOpening(holder, receiver, D, a)) return false;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    const float s = mtSideSign(h);
    const float dz = r->pos[2] - h->pos[2];
    if (std::fabs(r->pos[2]) >= 8217.0f) return false;
    if (std::fabs(h->pos[0]) >= (shortBall ? 9241.0f : 10265.0f)) return false;
    if (std::fabs(r->pos[0]) >= (shortBall ? 9497.0f : 10265.0f)) return false;
    // Ability widens the sideways gap allowed: at 50 it is 3709.67 for the short form and 5164.5
    // for the other.
    if (std::fabs(dz) >= (shortBall ? 2909.67f : 4364.5f) + 16.0f * float(a)) return false;
    if (r->vel[0] * s < -24.0f) return false;
    const uint8_t zone = plGetFieldZone(holder);
    const float lead = zone >= 3 && zone <= 5 ? 512.0f : 1536.0f;
    // The receiver must already be ahead of the holder, by more than 512 in zones 3 to 5 and 1536
    // elsewhere.
    if ((r->pos[0] - h->pos[0]) * s <= lead) return false;
    // The ball goes ahead of the receiver by half the distance across.
    const float px = r->pos[0] + s * std::fabs(dz) / 2.0f, pz = r->pos[2];
    const uint16_t pd = uint16_t(mtAngleTo(h->pos[0], h->pos[2], px, pz));
    const float p2 = mtDistSqF(h->pos[0], h->pos[2], px, pz);
    // Clamped before the cast, because converting a float beyond the 32-bit range is undefined.
    const uint32_t toLead = p2 >= 4294967295.0f ? 0xFFFFFFFFu : uint32_t(p2);
    // A better passer needs a narrower free lane: ability 50 gives 15, ability 99 gives 11. The
    // lower bound keeps the width from reaching zero.
    const uint16_t w0 = uint16_t(std::max<int32_t>(1, 20 - a / 10));
    // The narrow sector covers the whole way to the aim point, the wider ones only the first 1024
    // and 2048, where a nearby opponent covers more of the angle.
    if (!plSectorClear(holder, pd, w0, toLead) || !plSectorClear(holder, pd, 32, sq(1024)) ||
        !plSectorClear(holder, pd, 24, sq(2048)))
        return false;
    if (!shortBall && !plSectorClear(holder, pd, 48, sq(512))) return false;
    if (mtAngleDiff(pd, taiChooseRunAngle(holder, 0)) > throughAngle(a)) return false;
    // Near the goal line there is little room for a lead, so only passes under 2048 long and at
    // most 1536 across remain.
    if (std::fabs(r->pos[0]) >= 8985.0f && (D >= 0x400000u || std::fabs(dz) > 1536.0f)) return false;
    return true;
}

}  // namespace

void aiCollectPassCandidates(int holder, uint16_t dir, uint8_t minRating, uint16_t cone) {
    // The previous search's entries would otherwise survive in slots this one does not fill.
    for (uint8_t& c : PassCandidateList) c = kEmpty;
    const PersonRecord* h = mtPersonAt(holder);
    const int side = mtSideOf(h);
    const uint32_t limit = collectLimit(h, minRating);
    const float hx = h->pos[0] + 2.0f * h->vel[0], hz = h->pos[2] + 2.0f * h->vel[1];
    const float s = mtSideSign(h);
    const bool anyRating = minRating == 240 || minRating == 255;
    const int rounds = collectRounds(minRating);
    for (int k = 0; k < rounds; k++) {
        for (int i = 0; i < 11; i++) {
            const uint8_t m = h->nearest[side][i];
            // 255 ends the list of mates, so the rest of it is not read.
            if (m == 255) break;
            const int mate = m % MT_PERSONS;
            const PersonRecord* q = mtPersonAt(mate);
            if (!mtPersonIsActive(q) || q->formationPos == 0 || mate == h->index) continue;
            // A cleared word of 0 matches no team-mate, so nobody is skipped then.
            if (uint32_t(mate) == PassLockWord[side]) continue;
            // The slot sets the order of preference: it starts at the rank in the nearest list,
            // and each drawback moves it one back. Two mates can land on one slot, and the later
            // write then stands.
            int slot = i;
            if (k == 0 && minRating > 79 && q->vel[0] * s < -8.0f && mtAngleDiff(q->refDir, q->facing) > 16384) slot++;
            if (!anyRating) {
                if (LastToucherHistory[0] == mate && SideRestartByte[side] != 10 && BallHolder == 0) slot++;
                if (q->actionState == ACT_3_DRIBBLE && mtAngleDiff(q->facing, q->angleTo[h->index]) < 16384) slot++;
                if (h->distTo[mate] < 0x510000u && plFocusOwnBeyond8729(mate)) slot++;
                // A rating below the minimum only costs one place; the mate is not excluded.
                if (q->passRating < minRating) slot++;
            }
            // Penalties can push the last ranks past the array's end, so those mates are dropped.
            if (slot > 10) continue;
            // Rounds look 2, 4 and 6 steps ahead for the mates while the holder stays at 2. A mate
            // running into the cone can thus be found in a later round.
            const float f = 2.0f * float(k + 1);
            const float qx = q->pos[0] + f * q->vel[0], qz = q->pos[2] + f * q->vel[1];
            if (mtAngleDiff(mtAngleTo(hx, hz, qx, qz), dir) >= cone) continue;
            if (mtDistSqF(hx, hz, qx, qz) >= float(limit)) continue;
            PassCandidateList[slot] = uint8_t(mate);
        }
    }
}

int aiChoosePassReceiver(int holder, uint8_t filter, uint8_t scoring) {
    const PersonRecord* h = mtPersonAt(holder);
    const bool chance = plGetFieldZone(holder) < 4 && scoring != 3;
    const float s = mtSideSign(h);
    int answer = kEmpty;
    int32_t best = -1;
    for (int slot = 0; slot < 11; slot++) {
        const uint8_t c = PassCandidateList[slot];
        if (c == kEmpty) continue;
        // Taken before the filters, so a list whose candidates all fail the filter still yields
        // its first entry; 255 comes back only for an empty list.
        if (answer == kEmpty) answer = c;  // the first candidate stands when no other scores
        const PersonRecord* q = mtPersonAt(c);
        if (filter == 1 && (q->pos[0] * s < 8217.0f || std::fabs(q->pos[2]) > 5160.0f)) continue;
        if (filter == 2 && h->distTo[c] >= mtIntPow(2, 6400)) continue;
        const int32_t v = score(holder, c, scoring);
        // Strictly greater, so equal scores go to the earlier slot, which leans toward the nearer
        // and less penalised mate.
        if (v > best) {
            best = v;
            answer = c;
        }
        // Past this point a candidate can be taken at once by chance, before later slots are
        // scored. It has already passed the filter.
        if (!chance) continue;
        if (c == PreferredReceiver[h->team & 1] && mtRandom(4) == 0) return c;
        if (mtRandom(60) < tendency(holder, c)) return c;
    }
    return answer;
}

int aiPickPassReceiverWith(int holder, uint32_t dir, int minRating, uint32_t cone, int filter, int scoring) {
    const PersonRecord* h = mtPersonAt(holder);
    const int side = mtSideOf(h);
    // Ratings and lane classes in the mates' records belong to the side's last rated holder, so a
    // pick for another man would score stale lanes.
    if (lockActive(side) || PassHolderBySide[side] != h->index) {
        PassLockWord[side] = kLockWordCleared;
        return kNoReceiver;
    }
    // Capped before the narrowing cast: a cone of 65536 would become 0 and reject everybody.
    aiCollectPassCandidates(holder, uint16_t(dir), uint8_t(minRating), uint16_t(std::min<uint32_t>(cone, 65535u)));
    const int choice = aiChoosePassReceiver(holder, uint8_t(filter), uint8_t(scoring));
    // Cleared only after the collect, which still reads the word to skip a mate. This also uses up
    // an open 255, so the next pick waits for the countdown.
    PassLockWord[side] = kLockWordCleared;
    if (choice == kEmpty) return kNoReceiver;
    const int nearer = aiNearerReceiver(holder, choice, 1);
    // Zero means no replacement was found, and the original choice stands.
    return nearer ? nearer : choice;
}

int aiPickPassReceiver(int holder, uint32_t dir, int minRating, uint32_t cone) {
    // A minimum of 240 is a mode, not a rating: it searches for the nearest mate, with the
    // distance filter and nearness scoring.
    const bool nearest = minRating == 240;
    return aiPickPassReceiverWith(holder, dir, minRating, cone, nearest ? 2 : 0, nearest ? 3 : 0);
}

int aiTryPassInRunDirection(int holder, uint32_t dir, int minRating, uint32_t cone) {
    PersonRecord* h = mtPersonAt(holder);
    // Tested before the pick, whose own refusal would clear the lock word.
    if (lockActive(mtSideOf(h))) return 0;
    if (h->actionState == ACT_2_FIRST_TOUCH) {
        // At his first touch he must already face within a sixteenth of a turn of his run
        // direction.
        if (mtAngleDiff(h->facing, taiChooseRunAngle(holder, 0)) > 4096) return 0;
        if (mtBall->predY[0] < -256.0f) return 0;  // the ball is in the air
    }
    if (mtAngleDiff(h->facing, h->angleToBall) > 16384) return 0;
    const int r = aiPickPassReceiver(holder, dir, minRating, cone);
    // Covers both -1 for no receiver and 0, so that neither reaches the plan setter.
    if (r <= 0) return 0;
    aiSetPassPlan(holder, uint32_t(r), 1, 1);
    return 1;
}

bool aiIsOtherOfSameSide(int person, int index) {
    if (index < 1 || index > 22 || index == person) return false;
    // Persons 1 to 11 form one side and 12 to 22 the other, so comparing both with 12 is enough.
    return (index < 12) == (person < 12);
}

bool aiPassOptionThrough(int holder, int receiver) { return throughPass(holder, receiver, false); }
bool aiPassOptionThroughShort(int holder, int receiver) { return throughPass(holder, receiver, true); }

bool aiPassOptionCutBack(int holder, int receiver) {
    uint32_t D;
    int32_t a;
    if (!passOpening(holder, receiver, D, a)) return false;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    if (std::fabs(r->pos[0]) <= 9241.0f || std::fabs(r->pos[2]) > 3880.0f) return false;
    // The receiver has to face the holder within a quarter turn.
    if (mtAngleDiff(r->facing, r->angleTo[h->index]) >= 16384) return false;
    const float dz = std::fabs(r->pos[2] - h->pos[2]), dx = std::fabs(r->pos[0] - h->pos[0]);
    // Across, the pass must be between 1536 and 4096; lengthwise at most 4096.
    if (dz < 1536.0f || dz > 4096.0f || dx > 4096.0f) return false;
    const uint16_t to = h->angleTo[receiver];
    // A funnel of sectors: wide close to the holder, narrower further out, up to 3072 units. An
    // opponent near the kick blocks at a larger angle than one further along.
    if (!plSectorClear(holder, to, 64, sq(768)) || !plSectorClear(holder, to, 48, sq(1536)) ||
        !plSectorClear(holder, to, 32, sq(2048)) || !plSectorClear(holder, to, 18, sq(3072)))
        return false;
    // The keeper must not stand on the receiver's line across the goal mouth.
    const PersonRecord* k = mtPersonAt(mtSideOf(h) ? 1 : 12);
    // Persons 1 and 12 are the first of each side, and the one opposite the holder is taken. If he
    // is not active, nothing covers the line and the pass stands.
    return !mtPersonIsActive(k) || std::fabs(k->pos[0] - r->pos[0]) >= 512.0f;
}

bool aiPassOptionIntoBox(int holder, int receiver) {
    uint32_t D;
    int32_t a;
    if (!passOpening(holder, receiver, D, a)) return false;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    const float s = mtSideSign(h);
    // An opponent within 2048 of the receiver is required here, not forbidden, so an unmarked man
    // fails this option.
    if (std::fabs(r->pos[0]) < 9241.0f || !mtPersonOpponentWithin(receiver, 2048)) return false;
    if (std::fabs(h->pos[0]) >= 10649.0f) return false;
    const uint8_t zone = plGetFieldZone(holder);
    if (zone > 3) return false;
    // The limit is 4608 units from zone 3 and 3072 from the lower zones.
    if (D >= (zone == 3 ? 0x1440000u : 0x900000u)) return false;
    if (r->vel[0] * s < -8.0f) return false;
    const float dz = std::fabs(r->pos[2] - h->pos[2]);
    // The aim point lies further ahead than in the through pass: a gap of 1500 across puts it 2000
    // beyond the receiver.
    const float px = r->pos[0] + s * dz * 4.0f / 3.0f;
    const uint32_t to = mtAngleTo(h->pos[0], h->pos[2], px, r->pos[2]);
    return mtAngleDiff(to, taiChooseRunAngle(holder, 0)) <= intoBoxAngle(a);
}

bool aiPassOptionInside(int holder, int receiver) {
    uint32_t D;
    int32_t a;
    if (!passOpening(holder, receiver, D, a)) return false;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    const float rz = std::fabs(r->pos[2]);
    if (rz >= 7961.0f || rz < 4392.0f || std::fabs(h->pos[0]) >= 9241.0f) return false;
    if (std::fabs(r->pos[2] - h->pos[2]) >= 6546.75f || std::fabs(r->pos[0]) >= 10265.0f) return false;
    // Within 1536 units the holder may play it whatever way he faces; beyond that the receiver's
    // place 10 steps on must lie within about 101 degrees of his facing.
    if (D > 0x240000u) {
        const uint32_t to = mtAngleTo(h->pos[0], h->pos[2], r->pos[0] + 10.0f * r->vel[0], r->pos[2] + 10.0f * r->vel[1]);
        if (mtAngleDiff(h->facing, to) >= 18432) return false;
    }
    return true;
}

int aiPassOptionLong(int holder, int receiver, int cone) {
    uint32_t D;
    int32_t a;
    if (!passOpening(holder, receiver, D, a)) return 0;
    const PersonRecord* h = mtPersonAt(holder);
    const PersonRecord* r = mtPersonAt(receiver);
    // Each unit of cone adds 2048 to a base of 10240: a cone of 3 allows just under a quarter
    // turn. The product is 64-bit so a large cone cannot overflow.
    if (int64_t(mtAngleDiff(h->facing, h->angleTo[receiver])) >= int64_t(cone + 5) * 2048) return 0;
    // The squared distance against a plain 3584: the opening's 512 squared floor already holds it.
    if (D < 3584u || std::fabs(r->pos[0] - h->pos[0]) < 1792.0f) return 0;
    // More than 6144 units gives 1. The opening's reach allows that only from ability 82, where it
    // is 6146.
    if (D > 0x2400000u) return 1;
    if (D < 0x400000u) return 2;
    // Between 2048 and 6144 units both draws must succeed, one on ability and one on the holder's
    // instruction value; otherwise there is no pass.
    return mtChance(int16_t(a)) && mtRandom(60) < aiInstructionValue(holder, 14) ? 2 : 0;
}

int aiTryWallPass(int person) {
    PersonRecord* h = mtPersonAt(person);
    const int t = int(h->aiTargetPerson);
    // The stored target may be 0, an opponent or the man himself, so it is checked before it is
    // used as a receiver.
    if (!aiIsOtherOfSameSide(h->index, t)) return 0;
    uint32_t D;
    int32_t a;
    if (!passOpening(person, t, D, a)) return 0;
    // Refused during a kick and above a speed bound that falls with tiredness: at 50 it is 5800.
    if (h->actionState == ACT_5_KICK || h->runSpeed > 6400 - 12 * int32_t(h->tiredness)) return 0;
    if (std::fabs(h->pos[0]) < 9241.0f || aiHolderLevel < 3) return 0;
    // The return ball goes into the passer's path when the way to goal is open.
    const uint8_t kind = plSectorClear(person, h->oppGoalDir, 32, sq(2048)) ? 2 : 1;
    aiSetKickToward(person, t, 2, 16384);
    // Written only once the kick is set, and it replaces the side's earlier entry in slot 0. It
    // keeps the receiver, the kind of return and the man who started the exchange.
    WallPassRecord[mtSideOf(h)][0] = {uint8_t(t), kind, h->index};
    return 1;
}
