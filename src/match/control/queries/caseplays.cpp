// The kick, keeper and contact notes of the play case, the counter-attack
// test of the dribble note and the person's player id.
#include <cmath>
#include "match/core/actionstates.h"
#include "match/core/reads.h"

#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/control/queries/pressure.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/squad.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

namespace {

constexpr float kGoalX = 13465.0f;

PlayCaseBlock& cur() { return mtPlayCase->current; }
const PlayCaseBlock& hist(int k) { return mtPlayCase->history[k]; }

// The result is a squared distance, as distTo holds it. A 0 can also mean that the slot held no
// player index, so it does not prove that an opponent stands on the person.
uint32_t nearestOppDist2(const PersonRecord* p) {
    const uint8_t o = p->nearest[(p->side ^ 1) & 1][0];
    return mtIsPlayerIndex(o) ? p->distTo[o] : 0u;
}

// The kick kinds a shooting motion turns into at the moment of the kick.
int32_t kickKindAtKick(const PersonRecord* p, int32_t kind) {
    // Both demotions return at once, so a kind 2 or 6 that turns into 1 here skips the shot test
    // below. Kind 9 comes from a call that already passed kind 1.
    if (kind == 2 && mtBall->pos[1] > -56.0f) return 1;  // not lofted 56 up: a plain kick
    if (kind == 6 && p->oppGoalDist2 < 5308416u) return 1;  // 2304 from goal
    if (kind == 1 && p->actionState == ACT_4_SHOT) {
        const uint16_t st = p->actionStep;
        if (st == 22 || st == 27 || st == 29 || st == 36) return 9;
    }
    return kind;
}

}  // namespace

uint16_t plGetPlayerId(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPersonAt(person));
    return sq ? sq->playerId : 0;
}

// Fills the current block as case code 3. plRefCaseNoteKeeper reads the chance in CASE_ARG4 back
// from the newest history entry, so a change to its values has to be made in both places.
void plRefCaseNoteKick(int person, int32_t kind) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlayCaseBlock& b = cur();
    const float s = mtSideSign(p);
    const uint32_t g2 = p->oppGoalDist2;
    kind = kickKindAtKick(p, kind);
    b.code = 3;
    b.stage = 0;
    plCaseSetU32(&b, CASE_ARG0, uint32_t(kind));
    plCaseSetU8(&b, CASE_ARG3, uint8_t(plCaseZone(p->side, p->pos[0], p->pos[2])));
    plCaseSetU32(&b, CASE_DIST2A, g2);
    plCaseSetU32(&b, CASE_DIST2B, nearestOppDist2(p));

    uint8_t flags = 0;
    const SquadParamRecord* sq = mtPersonSquad(p);
    // Without a squad record the stature is 148 and the limit below 74. A body size of 33 gives
    // 181, halved in whole numbers to 90.
    const int32_t stature = int32_t(sq ? mtAbilityBits(sq->ability, ABIL_BODY_SIZE) : 0u) + 148;
    if (-mtBall->pos[1] > float(stature / 2)) flags |= 4;  // above the kicker's waist
    if (plSideStrikerNearBall((p->side ^ 1) & 1)) flags |= 2;  // a blocker goes for it
    plCaseSetU8(&b, CASE_FLAGSA, flags);

    uint8_t chance = 1;
    if (plFewOppsAhead(person)) {
        // The lane to the goal as wide as the goal mouth seen from the kicker.
        const float gx = kGoalX * s;
        const uint16_t toGoal = uint16_t(mtAngleTo(p->pos[0], p->pos[2], gx, 0.0f));
        const uint16_t toPost = uint16_t(mtAngleTo(p->pos[0], p->pos[2], gx, 939.0f));
        // Angles run 65536 to the turn and the shift turns the half width into 256ths. From 2304
        // straight in front of the goal the post lies about 4036 off the centre; a tenth more is
        // 4439, and the shift leaves 17.
        const uint32_t half = (mtAngleDiff(toGoal, toPost) * 11 / 10) >> 8;
        // The margin is added to the square, so it is no fixed length: from 2304 out the lane ends
        // about 56 past the goal centre. A sum cut to 32 bits could wrap to a very short lane,
        // hence the clamp in the call.
        const uint64_t range = uint64_t(g2) + 262144u;  // far kicks pass 32 bits
        if (plSectorClear(person, toGoal, uint16_t(half), range > UINT32_MAX ? UINT32_MAX : uint32_t(range)))
            chance = 3;
        else
            chance = hist(0).person == p->index ? 2 : 1;
    }
    plCaseSetU8(&b, CASE_ARG4, chance);
    plCaseSetU8(&b, CASE_ARG5, mtPlayCase->extraByte);
}

void plRefCaseNoteKeeper(int person, int32_t kind, int32_t value) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlayCaseBlock& b = cur();
    if (kind == 2) {
        // A keeper who keeps touching the ball is not noted again and again.
        int repeats = 0;
        for (const PlayCaseBlock& e : mtPlayCase->history)
            if (e.code == 7 && e.person != 0 && plCaseU8(&e, CASE_ARG0) == 2) repeats++;
        // With five such notes in the history the next one is dropped before anything is written
        // here, so the current block keeps the code it had.
        if (repeats > 4) return;
    }
    b.code = 7;
    b.stage = 0;
    plCaseSetU8(&b, CASE_ARG0, uint8_t(kind));
    plCaseSetU32(&b, CASE_ARG3, uint32_t(value));
    const uint8_t st = p->actionState;
    // A person without a motion gets 65535, which lies outside 963 to 966, so his GK_138_DIVE_SAVE
    // does not count as a dive.
    const uint32_t motion = p->motion ? p->motion->motionId : 65535u;
    uint8_t how = 1;
    if ((st >= GK_141_DIVE_MID && st <= GK_143_DIVE_LOW) || (st == GK_138_DIVE_SAVE && motion >= 963 && motion <= 966))
        how = 2;
    else if (st == GK_140_BLOCK || st == GK_154_BLOCK_ALT)
        how = 3;
    plCaseSetU8(&b, CASE_ARG1, how);
    uint8_t flags = 0;
    // Chance 2 marks a kick without a clear lane by the same person as the entry before it.
    if (hist(0).code == 3 && plCaseU8(&hist(0), CASE_ARG4) == 2) flags |= 1;
    const uint16_t toOwn = uint16_t(mtAngleTo(p->pos[0], p->pos[2], -kGoalX * mtSideSign(p), 0.0f));
    if (mtAngleDiff(p->facing, toOwn) > 20480) flags |= 2;
    plCaseSetU8(&b, CASE_FLAGSC, flags);
}

// The order of the tests decides the code: a touch after one of the same group is 6, then
// formation position 0 in the own half goes to the keeper's note, then a touch that follows no
// kick is 6. What remains is a touch straight after a kick, code 9.
void plRefCaseNoteContact(int person, int32_t value) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    PlayCaseBlock& b = cur();
    b.stage = 0;
    const uint8_t before = LastToucherHistory[1];
    if (mtIsPlayerIndex(before) && mtSameGroup(before, p->index)) {
        b.code = 6;
        return;
    }
    if (p->formationPos == 0 && plFocusInOwnHalf(person)) {
        plRefCaseNoteKeeper(person, 2, value);
        return;
    }
    if (hist(0).code != 3) {
        b.code = 6;
        return;
    }
    b.code = 9;
    plCaseSetU8(&b, CASE_ARG0, (p->formationPos == 0 && plInDefendedPenaltyArea(person)) ? 2 : 1);
    plCaseSetU32(&b, CASE_ARG3, uint32_t(value));
}

// The tests are made from the opponents' view: an even side looks through person 12, an odd one
// through person 1. Cheap refusals come first, and BallHolder is known to be a player index before
// the last call uses it.
int plRefCaseCounterCheck(int side) {
    const PersonRecord* q = mtPerson((side & 1) ? 1u : 12u);
    const float s = mtSideSign(q);
    if (SideOutOfPossession[q->team & 1] != 1) return 0;
    if (!plFocusInOwnHalf(q->index) || plFocusOwnBeyond6016(q->index)) return 0;
    if (!(std::fabs(mtBall->pos[2]) < 5160.0f) || !mtIsPlayerIndex(BallHolder)) return 0;
    if (s * DirectionLine[q->side & 1] < -6732.5f) return 0;
    // Defenders still goal-side of the ball near its line.
    const int first = (q->side & 1) ? 12 : 1;
    int behind = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* d = mtPerson(uint32_t(i));
        if (!mtPersonIsActive(d)) continue;
        // With the ball at 2000 in their own half, a defender counts from beyond 2256 on the goal
        // side.
        if (s * d->pos[0] < s * mtBall->pos[0] - 256.0f && std::fabs(d->pos[2] - mtBall->pos[2]) < 3328.0f) behind++;
    }
    if (behind >= 3) return 0;
    return plHasRunningRoom(BallHolder);
}
