/*
 * Settles what happens when a person meets an opponent: nothing, a knock-down into state 16, or a
 * body-contact reaction that may end in state 20. The checks that return a number take the nearest
 * opponent, weigh speeds, angles and abilities against random draws, and mostly pass the victim to
 * actKnockDown or actBodyContact. actKnockDown depends on its order: striker recorded, state set,
 * fall chosen, and only then the referee asked. Foot positions travel through the shared
 * BodyPoint, so they must be copied out before the next one is requested.
 */
#include "match/actions/fall/knockdown.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/control/motion/opponents.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

using namespace falls;

namespace {

// A tackle (header kind 16) whose leg has not yet passed the event frame.
bool tackleBeforeEvent(const PersonRecord* s) {
    const uint32_t m = mtMotionIdOf(s);
    return headerKindByte(m) == 32 && mtMotionFrameOf(s) <= float(eventFrame(m));
}

// Leaves the result in BodyPoint, carried forward by scale times the striker's velocity in x and
// z; the height is not carried forward.
void footPoint(const PersonRecord* s, int joint, float scale) {
    // Without a posed body (headless, or no such joint) the foot is where the
    // striker stands, never the point some earlier caller left behind.
    BodyPoint[0] = s->pos[0];
    BodyPoint[1] = s->pos[1];
    BodyPoint[2] = s->pos[2];
    actBoneWorldPos(s->index, joint);
    BodyPoint[0] += s->vel[0] * scale;
    BodyPoint[2] += s->vel[1] * scale;
}

bool isDown(const PersonRecord* p) { return p->actionState == ACT_16_KNOCKED_DOWN || p->actionState == ACT_20_STAGGER; }

uint8_t oppSide(const PersonRecord* p) { return uint8_t(p->side ^ 1); }

// Knock-downs report whether the victim went down.
uint32_t knock(int a, int v) {
    actKnockDown(a, v, 0);
    return mtPerson(uint32_t(v))->actionState == ACT_16_KNOCKED_DOWN ? 1 : 0;
}
// Counts a stagger as well as a fall, where knock counts only the fall.
uint32_t contact(int a, int v) {
    actBodyContact(a, v, 0);
    return isDown(mtPerson(uint32_t(v))) ? 1 : 0;
}

// The flight kinds after which the last toucher still counts as in play with the ball.
bool judgedFlightKind(uint32_t k) { return mtMotionIn(k, {0, 1, 2, 3, 5, 8, 10}); }

}  // namespace

// The striker's feet are spread over four fields: strikerFootAX and stateWordA hold x and z of the
// first, stateWordB and strikerFootBZ those of the second. Without a person the given point stays
// in the first pair, the second pair is not written, and wantSpeed stays 0, which tells the two
// cases apart.
void actRecordStriker(int victim, uint8_t strikerIndex, uint16_t motion, float x, float z) {
    PersonRecord* v = mtPerson(uint32_t(victim));
    v->strikerIndex = strikerIndex;
    v->strikerFootAX = int32_t(x);
    v->stateWordA = int32_t(z);
    v->strikerMotion = motion;
    v->wantSpeed = 0;
    v->touchMode = 3;
    // Indices 254 and 255 must leave here, before the index is used to fetch a person.
    if (strikerIndex >= 254) return;
    const PersonRecord* s = mtPerson(strikerIndex);
    v->wantSpeed = ACT_STRUCK_BY_PERSON;
    v->strikerState = s->actionState;
    const int first = mirrorOf(s) ? 13 : 12, second = first == 12 ? 13 : 12;
    footPoint(s, first, tackleBeforeEvent(s) ? float(T(2)) : 1.0f);
    v->strikerFootAX = int32_t(BodyPoint[0]);
    v->stateWordA = int32_t(BodyPoint[2]);
    // The first foot is already stored by now, because this call overwrites BodyPoint.
    footPoint(s, second, 1.0f);
    v->stateWordB = int32_t(BodyPoint[0]);
    v->strikerFootBZ = int32_t(BodyPoint[2]);
}

void actNoteStriker(int victim, int striker) {
    const PersonRecord* s = mtPerson(uint32_t(striker));
    actRecordStriker(victim, s->index, uint16_t(mtMotionIdOf(s)), s->pos[0], s->pos[2]);
}

void actKnockDown(int attacker, int victim, int mode) {
    PersonRecord* a = mtPerson(uint32_t(attacker));
    PersonRecord* v = mtPerson(uint32_t(victim));
    if (!active(a) || taiIsPersonBusy(v->index)) return;
    // A victim already in one of these states keeps it, so a lasting contact does not restart his
    // fall.
    if (v->actionState == ACT_16_KNOCKED_DOWN || v->actionState == ACT_18_RUNNING_TOUCH || v->actionState == ACT_20_STAGGER) return;
    // The fall is chosen by who struck him and with what, so the record must be written before
    // actStartFall runs.
    actNoteStriker(v->index, a->index);
    mtSetActionState(v, ACT_16_KNOCKED_DOWN, 0);
    actStartFall(v->index);
    v->touchMode = 3;
    if (mode == 2) return;
    bool judged = v->index == BallHolder || (v->index == mtLastToucher() && judgedFlightKind(mtBall->touchKind));
    // The first active person of the side: against an opponent only near the ball.
    if (!judged && v->index == taiSideActivePair[v->side & 1][0])
        judged = v->side == a->side || v->ballDist < 512;
    if (!judged) return;
    // A severity of 0 ends the matter without a foul being judged.
    const RefChallengeResult r = taiEvalChallenge(a->index, v->index, 0);
    if (r.severity) taiJudgeFoul(a->index, v->index, int(r.kind), int(r.severity));
}

// The reaction takes the victim first, so a and b change places in that call. The state is read
// beforehand so that a stagger already running is not judged again.
void actBodyContact(int a, int b, int mode) {
    const PersonRecord* v = mtPerson(uint32_t(b));
    const uint8_t before = v->actionState;
    actContactReact(b, a, uint32_t(mode));
    if (v->actionState == ACT_20_STAGGER && before != ACT_20_STAGGER) refJudgeChallenge(mtPerson(uint32_t(a))->index, v->index, 1);
}

// Returns 1 when the person falls or staggers and 0 when he keeps his feet. Distance, speed and
// angle tests come first, then a draw on the two balances, and the angles between facing and
// course finally pick a knock-down or a contact reaction.
uint32_t actNearOppContact(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->specialMove || taiIsPersonBusy(p->index)) return 0;
    if (plNearestOppDist(p->index) >= 36864u) return 0;  // 192 units
    const uint8_t oi = SideNearestPair[oppSide(p)][0];
    if (oi == 255) return 0;
    const PersonRecord* o = mtPerson(oi);
    const int pi = p->index;
    // Both speeds are held against this person's own tired limit, not the opponent's.
    if (p->runSpeed < cruise(p) && o->runSpeed < cruise(p)) return 0;
    const uint32_t body = taiGetBodyAngle(pi);
    const uint32_t toO = p->angleTo[o->index], toP = o->angleTo[pi];
    // An opponent running past alongside.
    const uint32_t across = mtAngleDiffAbs(o->facing, body);
    // An opponent standing across him and moving further to the side he is already on gets no
    // contact.
    if (across >= 40 && across <= 88 && mtAngleAhead(o->moveDir, body) == mtAngleAhead(toO, body)) return 0;
    if (p->actionState == ACT_24_MOVING) {
        // A hit keeps him on his feet, so his own balance helps him. With balance 60 against 40
        // the argument is 30 - 40 + 60 = 50.
        if (mtChance(int16_t(30 - balance(o) + balance(p)))) return 0;
        if (mtAngleDiffAbs(p->facing, o->facing) <= 32 || mtAngleDiffAbs(p->facing, toO) >= 104) return 0;
        return knock(o->index, pi);
    }
    // k is the base of the draw that lets him escape, so 100 is milder than 60. With balances of
    // 70 for the opponent and 50 for him, 100 gives 80 and 60 gives 40.
    int k = 60;
    if (p->runSpeed > top(p) && o->runSpeed <= mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, toO) <= 16) {
        k = 60;
    } else if (p->runSpeed >= fast(p)) {
        k = mtAngleDiffAbs(o->moveDir, toP) <= 32 ? 60 : 100;
    } else {
        if (p->distTo[o->index] >= 30976u || mtAngleDiffAbs(o->moveDir, toP) > 32) return 0;  // 176 units
        k = 100;
    }
    if (mtChance(int16_t(k - balance(o) + balance(p)))) return 0;
    if (mtMotionIn(mtMotionIdOf(p), {10, 449, 776, 777, 778})) {
        actFall916(pi);
        return 1;
    }
    // a1 is how far he moves out of the direction he faces, a2 the angle between the two courses.
    const uint32_t a1 = mtAngleDiffAbs(p->facing, p->moveDir), a2 = mtAngleDiffAbs(p->moveDir, o->moveDir);
    // Both run the same way while he moves nearly backwards and the two face each other: this
    // gives a contact reaction, not a sure fall.
    if (a2 <= 32 && a1 >= 96 && mtAngleDiffAbs(p->facing, o->facing) >= 96 && o->runSpeed >= 3840 && p->runSpeed >= 1664)
        return contact(o->index, pi);
    if (a1 >= 32 && a1 <= 96 && (a2 <= 32 || a2 >= 96) && o->runSpeed >= cruise(p)) {
        if (p->runSpeed <= cruise(p)) return knock(o->index, pi);
        if (mtChance(int16_t(balance(p))) && (taiGetStaminaPercent(pi) >= 50 || mtRandom(3) != 0))
            return knock(o->index, pi);
        return contact(o->index, pi);
    }
    // Above 2048 he goes on only with the opponent in front of him and the two not facing the same
    // way.
    if (p->runSpeed > 2048 && !(mtAngleDiffAbs(p->facing, toO) <= 32 && mtAngleDiffAbs(p->facing, o->facing) >= 65)) return 0;
    const bool flag = o->runSpeed >= 832 && o->runSpeed <= 1663 && mtAngleDiffAbs(o->moveDir, o->facing) >= 32;
    if (taiIsInPenaltyBox(pi) && p->runSpeed < 3840 && mtChance(int16_t(30 - bodyAbility(o) + agility(p)))) return 0;
    if (mtMotionIn(mtMotionIdOf(o), {596, 917}) && mirrorOf(o) != (mtAngleAhead(toP, o->facing) ? 1 : 0)) return 0;
    // A slow person, or one met by an opponent drifting sideways, goes straight to the knock-down;
    // a faster one may get off with the contact reaction.
    if (p->runSpeed <= cruise(p) || flag) return knock(o->index, pi);
    if (mtRandom(2) == 0 || mtChance(int16_t(balance(p)))) return knock(o->index, pi);
    return contact(o->index, pi);
}

// A return of 1 means a knock-down was requested; actKnockDown may still refuse it for a busy
// victim.
uint32_t actOffBalanceTrip(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    spPickNearestPairToPerson(oppSide(p), p->index, 1);
    const uint8_t oi = SideNearestPair[oppSide(p)][0];
    if (oi == 255) return 0;
    const PersonRecord* o = mtPerson(oi);
    if (p->contactFlag && p->runSpeed >= 3072 && mtRandom(4) == 0) {
        // Steadiness 70 gives a draw on 50, and even a hit there is undone when mtRandom(20) comes
        // up 0.
        const bool steady = mtChance(int16_t(steadiness(p) - 20)) && mtRandom(20) != 0;
        const bool onPitch = std::fabs(p->pos[0]) < 13465.0f && std::fabs(p->pos[2]) < 8473.0f;
        if (!steady && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && onPitch) {
            actKnockDown(o->index, p->index, 0);
            return 1;
        }
    }
    if (p->runSpeed > mtTiredSpeed(p, 5888) && p->distTo[o->index] < 50176u) {  // 224 units
        actKnockDown(o->index, p->index, 0);
        return 1;
    }
    return 0;
}

// Tests once every T(16) steps while the contact flag is set; the zero test protects the
// remainder. A larger bonus favours the person: bonus 20 with balances 50 for him and 60 for the
// opponent gives a draw on 10.
uint32_t actShoulderKnockCheck(int person, int32_t bonus) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->contactFlag || T(16) == 0 || mtFrameCounter % T(16) != 0) return 0;
    spPickNearestPairToPerson(oppSide(p), p->index, 1);
    const uint8_t oi = SideNearestPair[oppSide(p)][0];
    if (oi == 255) return 0;
    const PersonRecord* o = mtPerson(oi);
    if (o->runSpeed < 2048) return 0;
    if (mtChance(int16_t(bonus - balance(o) + balance(p)))) return 0;
    actKnockDown(o->index, p->index, 0);
    return 1;
}

// Compares both feet of one person with both feet of the other, each carried scale steps along its
// owner's velocity, and stops at the first pair close enough.
bool actFeetTouch(int a, int b, uint8_t scale) {
    const PersonRecord* A = mtPerson(uint32_t(a));
    const PersonRecord* B = mtPerson(uint32_t(b));
    float pa[2][2], pb[2][2];  // [0] joint 12, [1] joint 13
    const int lead = mirrorOf(A) ? 0 : 1;
    const bool lunge = tackleBeforeEvent(A);
    for (int j = 0; j < 2; ++j) {
        footPoint(A, 12 + j, float(scale) + (lunge && j == lead ? float(T(2)) : 0.0f));
        pa[j][0] = BodyPoint[0];
        pa[j][1] = BodyPoint[2];
        footPoint(B, 12 + j, float(scale));
        pb[j][0] = BodyPoint[0];
        pb[j][1] = BodyPoint[2];
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // The gaps are cut to whole units before squaring, so 45.8 by 45.8 counts as 45 by 45,
            // which gives 4050 and touches.
            const int64_t dx = int64_t(pa[i][0] - pb[j][0]), dz = int64_t(pa[i][1] - pb[j][1]);
            if (dx * dx + dz * dz <= 4096) return true;  // 64 units
        }
    return false;
}
