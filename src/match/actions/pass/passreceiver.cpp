/*
 * Picks the man a pass goes to by scoring active team-mates against an aim, ranks a side's persons
 * around a point, and judges whether the man on the ball is pressed. In actChoosePassReceiver the
 * pad or the stored targetPerson gives the aim, and the cheapest mix of angle and distance wins.
 * The winner is returned but not written to targetPerson, which actSetPassTarget reads.
 * actPickPairToward answers through the shared SideNearestPair, so a later call for the same side
 * replaces the result. actIsChallenged relies on the other side's taiSideActivePair being filled
 * already.
 */
#include "match/actions/pass/passreceiver.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/shot/shotcommon.h"
#include "match/camera/aireads/runchecks.h"
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr int kSidePersons = 11;

// Clamps to the predicted path at both ends, so the index can be used on predX and predZ without a
// further test.
int pathIndex(int frames) {
    const int32_t k = plSteps(frames);
    return k < 0 ? 0 : (k >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : int(k));
}

bool isChallengeState(uint8_t s) {
    return s == ACT_12_TACKLE || s == ACT_13_STRIKE || s == ACT_53_WALL || s == ACT_55_STRIKE_CONTEST || s == ACT_68_STRIKE_DEFLECT;
}

}  // namespace

uint8_t actChoosePassReceiver(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool pad = p->controlByte == 0;
    const int32_t sign = shot::sign(p);
    uint32_t A;
    if (pad) {
        if (p->passKind == 8) return 255;
        A = plGetFacingOrForcedDir(p->index);
        if (padAimOption) {
            const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
            if (sit == SIT_2_FREE_KICK || sit == SIT_4_CORNER) A = uint32_t(p->passTargetZ) & 0xFFFFu;
            else if (sit == SIT_3_THROW_IN) A = p->wantDir;
            else if (sit == SIT_9_GOAL_KICK && (ForcedDirCode == 0 || mtAngleDiffAbs(A, p->refDir) > 64)) A = uint32_t(p->passTargetZ) & 0xFFFFu;
        }
    } else {
        if (p->targetPerson == 255) return 255;
        if (p->targetPerson == 0) {
            A = p->oppGoalDir;
        } else {
            // Persons 1 and 12 keep their target unscored. Like the other early returns above,
            // this one leaves kickAimDir and kickDirWord as they were.
            if (p->index == 1 || p->index == 12) return p->targetPerson;
            p->targetPerson = uint8_t(taiOwnSideIndexOr(p->index, p->targetPerson));
            const PersonRecord* t = mtPerson(p->targetPerson);
            A = mtAngleTo(p->pos[0], p->pos[2], t->pos[0], t->pos[2]);
        }
    }
    A &= 0xFFFFu;
    p->kickAimDir = uint16_t(A);
    p->kickDirWord = A;

    // Angles and distances are measured from where the ball will be in 4 frames, not from the
    // passer, and to where each team-mate will be in 16.
    const int kB = pathIndex(4);
    const float bx = mtBall->predX[kB], bz = mtBall->predZ[kB];
    const int32_t ahead = plSteps(16);
    const bool longPass = pad && p->passKind != 2 && int32_t(p->kickHoldFrames) >= int32_t(mtRateByte) / 4;
    const int first = mtGroupFirstPerson(p->side);
    int winner = -1;
    int64_t best = 0;
    for (int pos = 0; pos < kSidePersons; ++pos) {
        PersonRecord* t = &mtPersons[first + pos];
        if (t == p || !mtPersonIsActive(t)) continue;
        int32_t tx = int32_t(t->pos[0] + float(ahead) * t->vel[0]);
        const int32_t tz = int32_t(t->pos[2] + float(ahead) * t->vel[1]);
        // A pad through ball leads a forward team-mate a little.
        if (pad && t->motion && t->motion->modelFlag == 0 && sign * p->pos[0] < sign * t->pos[0] &&
            (p->passKind == 1 || p->passKind == 3))
            tx += mtCosMul(p->refDir, 512);
        const uint32_t aT = mtAngleTo(bx, bz, float(tx), float(tz));
        int64_t u = mtAngleDiffAbs(A, aT);
        const int64_t dSq = mtDistSqWhole(bx, bz, float(tx), float(tz));
        bool tooClose = dSq < 512 * 512;
        if (!tooClose) {
            // Beyond 12288 nobody is a receiver; nearer, the aim must point at him.
            if (dSq > int64_t(12288) * 12288) continue;
            // Far upfield, with the aim close to refDir, the cone shrinks from 60 to 48, so a man
            // at 55 is dropped there but accepted elsewhere.
            const bool narrow = sign * p->pos[0] > 9241.0f && mtAngleDiffAbs(A, p->refDir) <= 32;
            if (u > (narrow ? 48 : 60)) continue;
            // Below 768 nobody is played to. From 768 to 1024 a man counts only for pass kind 1,
            // in the throw-in state, or when he lies within 80 of refDir.
            const bool floorOk = dSq >= 768 * 768 &&
                                 (dSq >= 1024 * 1024 || p->passKind == 1 || t->actionState == ACT_44_THROW_IN || mtAngleDiffAbs(aT, p->refDir) < 80);
            tooClose = !floorOk;
        }
        // Men under 512 get here without an angle test, those rejected by the floor only after
        // passing it. The first person of the side is never sent off.
        if (tooClose) {
            // Too near to play to: a free team-mate moves off to receive later.
            if (pos > 0 && taiIsPersonLocked(t->index) == 0 && !recIsBehaviourFree(t->index)) {
                t->actionState = ACT_27_RECEIVE_RUN;
                t->actionStep = 64;
            }
            continue;
        }
        const int64_t D = int64_t(std::floor(std::sqrt(double(dSq))));
        int64_t cost;
        // A long pass subtracts distance, so far men win: 6000 away at angle 10 costs 50 * 256 -
        // 6000 = 6800, while 3000 away at angle 0 gets 4 added and costs 44 * 256 - 3000 = 8264. A
        // normal pass adds distance: 2000 away at angle 10 costs 3280 and loses to 3000 away at
        // angle 0.
        if (longPass) {
            if (D < 4096) u += (4096 - D) / 256;
            cost = (u + 40) * 256 - D;
        } else {
            if (D > 6144) u += (D - 6144) / 256;
            cost = u * 128 + D;
        }
        // On equal cost the later slot wins, because the comparison includes equality.
        if (winner < 0 || cost <= best) {
            winner = t->index;
            best = cost;
        }
    }
    if (winner >= 0) return uint8_t(winner);
    // A person not on the pad still looks for a near man when no one scored. Getting his own index
    // back means none was found; otherwise passKind becomes 0, which makes actSetPassTarget use
    // ruleToFeet.
    if (!pad) {
        spPickNearestPairInCone(p->side, p->pos[0], p->pos[2], p->facing, 48, 4096u * 4096u);
        const int m = plOwnNearestOther(p->index);
        if (m != p->index) {
            p->passKind = 0;
            return uint8_t(m);
        }
    }
    p->kickDirWord = A;
    return 255;
}

// Slot 0 gets the lowest distance key and slot 1 the best angle, both 255 when nobody qualifies.
// Distance uses present positions, while the angle uses positions 8 frames ahead. BallHolder is
// left out.
void actPickPairToward(int side, float x, float z, uint32_t dir, uint32_t maxAngle, uint32_t maxDistSq) {
    side &= 1;
    SideNearestPair[side][0] = 255;
    int64_t bestKey = 2147483647;
    uint32_t bestAngle = 2147483647u, secondAngle = 2147483647u;
    uint8_t firstByAngle = 255, secondByAngle = 255;
    const int32_t ahead = plSteps(8);
    const int first = mtGroupFirstPerson(side);
    for (int i = 0; i < kSidePersons; ++i) {
        const PersonRecord* t = &mtPersons[first + i];
        if (!t->motion || !t->motion->active || t->index == BallHolder) continue;
        const int64_t dSq = mtDistSqWhole(t->pos[0], t->pos[2], x, z);
        if (dSq > int64_t(maxDistSq)) continue;
        const uint32_t a = mtAngleDiffAbs(dir, mtAngleTo(x, z, t->pos[0] + float(ahead) * t->vel[0], t->pos[2] + float(ahead) * t->vel[1]));
        int64_t key;
        // Within 1280 and 48 of dir the key is 0, which beats any farther man; among several such
        // men the last one wins. From 3072 on, a man must also lie within 12 of dir.
        if (dSq < 1280 * 1280 && a < 48) key = 0;
        else if (dSq >= 1280 * 1280 && a <= maxAngle && (dSq < 3072 * 3072 || a <= 12)) key = dSq;
        else continue;
        if (key <= bestKey) {
            bestKey = key;
            SideNearestPair[side][0] = t->index;
        }
        // The runner-up by angle is kept because the best one may already hold slot 0, and the
        // pair must not name one person twice.
        if (a <= bestAngle) {
            secondByAngle = firstByAngle;
            secondAngle = bestAngle;
            firstByAngle = t->index;
            bestAngle = a;
        } else if (a <= secondAngle) {
            secondByAngle = t->index;
            secondAngle = a;
        }
    }
    SideNearestPair[side][1] = firstByAngle != SideNearestPair[side][0] ? firstByAngle : secondByAngle;
}

// Tests run from certain to conditional: the other side's first person close on the way to goal,
// then contact, then two chance rolls that can clear the person, and last the opponent's own
// state.
int actIsChallenged(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* k = mtPerson(uint32_t(plOtherSideFirstPerson(p->index)));
    if (mtDistSqWhole(p->pos[0], p->pos[2], k->pos[0], k->pos[2]) < 262144 &&
        mtAngleDiffAbs(plGetOppGoalDir(p->index), mtAngleTo(p->pos[0], p->pos[2], k->pos[0], k->pos[2])) <= 48)
        return 1;
    const PersonRecord* o = mtPerson(taiSideActivePair[(1 - p->side) & 1][0]);
    if (p->contactFlag) return 1;
    const int32_t balP = int32_t(plRescalePercent(uint32_t(shot::bits(p, 1, 0, 7)), 50));
    const int32_t balO = int32_t(plRescalePercent(uint32_t(shot::bits(o, 1, 0, 7)), 50));
    // The chance is the rating lead less 20: rescaled values of 95 and 60 pass 15 to mtChance.
    if (mtChance(int16_t(balP - 20 - balO))) return 0;
    const uint32_t f = mtAngleDiffAbs(p->facing, mtAngleTo(p->pos[0], p->pos[2], o->pos[0], o->pos[2]));
    const int64_t dSq = mtDistSqWhole(p->pos[0], p->pos[2], o->pos[0], o->pos[2]);
    // Under 256 the facing does not matter, under 384 the opponent must be within 80 of it.
    // Farther out, a second roll may clear the person, and the opponent counts only under 768 and
    // within 48.
    const bool close = dSq < 256 * 256 || (dSq < 384 * 384 && f <= 80);
    if (!close) {
        if (mtChance(int16_t(plRescalePercent(uint32_t(shot::bits(p, 0, 16, 7)), 20)))) return 0;
        if (dSq >= 768 * 768 || f > 48) return 0;
    }
    // Being near is not enough: the opponent must be in one of the challenge states.
    return isChallengeState(o->actionState) ? 1 : 0;
}
