/*
 * Goes through the pairs of 22 persons, parts those closer than 137 and lets a person who is hit
 * stumble or fall. plResolveCollisions measures the overlap and splits the push by strength and by
 * plCollisionPriority; share then moves each of the two and hands him to plCollisionReaction,
 * whose filters either drop the contact or let it through to a reaction motion or a fall.
 * Positions, speeds and states are written straight to the person records, so a later pair sees
 * what earlier pairs did. Several filters draw random numbers, so their order also decides how
 * many draws a contact uses.
 */
#include "match/control/motion/collisions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/common/shared.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/openplay.h"
#include "match/setpiece/restart.h"
#include "match/teamai/personstate.h"

using namespace falls;

namespace {

int32_t strength(const PersonRecord* p) { return balance(p); }

// State 255 lies above the keeper family's base too, so it has to be excluded by name.
bool keeperState(const PersonRecord* p) { return p->actionState >= GK_128_FAMILY_BASE && p->actionState != ACT_255_INACTIVE; }

// A full turn is 65536 and z runs against the sine: an angle of 16384 moves him by -r in z. The
// height pos[1] is left alone.
void moveAlong(PersonRecord* p, uint32_t angle, int32_t r) {
    p->pos[0] += float(mtCosMul(angle, r));
    p->pos[2] += float(mtNegSinMul(angle, r));
}

float speedScale() { return plSpeedScale(); }

// One person's share of the push away from the other along e; f is his
// share of 2000 (1000 each when neither is favoured).
void share(PersonRecord* a, PersonRecord* b, uint32_t e, int32_t f, int32_t push, int32_t d) {
    // The caller passes dir + 32768, which can pass 16 bits: 40000 becomes 72768 and wraps here to
    // 7232.
    e &= 0xFFFFu;
    if (a->runSpeed > mtTiredSpeed(a, 3840) && mtAngleDiffAbs(a->facing, a->moveDir) < 33) {
        // Running fast and straight: deflected along his run, not shoved.
        push /= 2;
        // Starts from his run direction and turns toward e by at most 14336, less than a quarter
        // turn (16384), so the push keeps a forward part. The share f plays no role in this
        // branch.
        const uint32_t g = mtAngleApproach(e, a->moveDir, 14336);
        const float mx = float(mtCosMul(g, push)), mz = float(mtNegSinMul(g, push));
        a->pos[0] += mx;
        a->pos[2] += mz;
        if (a->pos[1] == 0.0f) {
            if (mtAngleDiffAbs(a->facing, b->facing) < 80) {
                // Facing much the same way, he gives back part of both the push and this frame's
                // own step. With push 35 and runSpeed 5120, k is 35 / (20 + 35), about 0.64.
                const float k = float(push) / float(a->runSpeed / 256 + push);
                a->pos[0] -= (mx + a->vel[0]) * k;
                a->pos[2] -= (mz + a->vel[1]) * k;
            } else {
                // Facing differently costs about 6 percent of the run speed: 6400 goes to 6208,
                // then 6021.
                a->runSpeed = a->runSpeed * 97 / 100 * 97 / 100;
                a->motionSpeed = a->motionSpeed * 97 / 100;
            }
        } else {
            a->runSpeed = a->runSpeed * 99 / 100 * 99 / 100;
        }
        // A person already knocked down is only turned; going through the reaction again could
        // restart his fall.
        if (a->actionState == ACT_16_KNOCKED_DOWN)
            a->facing = uint16_t(mtAngleApproachScaled(g, a->facing, 1024));
        else
            plCollisionReaction(a->index, b->index, g, d);
        return;
    }
    // An even share of 1000 gives him the whole push, 1800 gives 1.8 times it. A person hardly
    // moving gives way by half as much.
    int32_t m = f * push / 1000;
    if (a->runSpeed < 256) m /= 2;
    // The main shove starts from e and bends up to an eighth of a turn toward the reverse of his
    // run, so it also holds him back.
    moveAlong(a, mtAngleApproach((a->moveDir + 32768u) & 0xFFFFu, e, 8192), m);
    // The second, small shove is his run direction bent toward e; this bent angle, not e, is also
    // what the reaction gets as its direction.
    const uint32_t h = mtAngleApproach(e, a->moveDir, 8192);
    // 0.004 pitch units per share point, kept whole at the frame-rate scale.
    const int32_t r = int32_t(float(f) * speedScale() * 0.004f);
    a->pos[0] += float(mtCosMul(h, r)) / speedScale();
    a->pos[2] += float(mtNegSinMul(h, r)) / speedScale();
    plCollisionReaction(a->index, b->index, h, d);
}

// Starts a reaction motion of state 16.
void react(PersonRecord* p, uint32_t dir, uint32_t m, float frame, uint16_t step) {
    start(p, m, frame);
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, step);
    p->motionSpeed = p->runSpeed;
    if (p->motion) p->motion->mirror = mtAngleAhead(dir, p->facing) ? 1 : 0;
    blend(p, 4);
}

}  // namespace

// The first matching test wins, so the order is the ranking: a person in a kicking state gets 2
// even while he plays motion 801, which alone would give 1. Index 0 stands for nobody and has no
// right of way.
int plCollisionPriority(int pi, int qi) {
    const PersonRecord* p = mtPerson(uint32_t(pi));
    const PersonRecord* q = mtPerson(uint32_t(qi));
    if (p->index == 0 || q->index == 0) return 0;
    if (mtMotionIn(mtMotionIdOf(q), {111, 801, 819})) return 0;
    if (q->index == BallOwner && keeperState(q)) return 0;
    if (p->index == BallOwner && keeperState(p)) return 1;
    if (mtMotionIn(p->actionState, {ACT_4_SHOT, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_10_CLEAR, ACT_13_STRIKE, ACT_65_CLEAR_OTHER_KIND, ACT_251_FORCED_SHOT}) || keeperState(p)) return 2;
    const uint32_t m = mtMotionIdOf(p);
    if (mtMotionIn(m, {801, 111, 819})) return 1;
    return m == 366 ? 2 : 0;
}

// A chain of early exits that ends in at most one reaction for P. Since && stops at the first
// false term, a random draw happens only when the tests before it hold; moving a term changes the
// sequence of draws.
void plCollisionReaction(int pi, int qi, uint32_t dir, int32_t d) {
    PersonRecord* p = mtPerson(uint32_t(pi));
    PersonRecord* q = mtPerson(uint32_t(qi));
    if (p->index == 0 || q->index == 0 || mtGetSeqState(SEQ_1_SITUATION) == SIT_3_THROW_IN) return;
    // A restart's taker waiting with his ball is not knocked out of his
    // taker's state by a player walking to his place: nothing would take
    // the kick and the restart waited for good. A keeper setting the ball
    // down from his hands has let it roll from his tap, still untaken. The
    // penalty taker is one too: felled on his run-up by a team-mate running
    // in, he never struck and the penalty waited for good.
    const bool settingDown = p->actionState == ACT_45_GOAL_KICK_TAKER && p->actionStep == 3;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if ((taiIsRestartSituation() || sit == SIT_24_PENALTY) && p->index == SetPieceKicker &&
        (BallHolder == SetPieceKicker || mtBall->speed == 0 || settingDown))
        return;
    if (p->actionState == ACT_53_WALL || p->actionState == ACT_253_STOPPAGE_STAND) return;
    dir &= 0xFFFFu;
    const int32_t sP = strength(p), sQ = strength(q);
    const uint32_t fP = mtAngleDiffAbs(p->facing, p->moveDir);
    const uint32_t toQ = p->angleTo[q->index], toP = q->angleTo[p->index];
    const uint32_t moves = mtAngleDiffAbs(p->moveDir, q->moveDir);
    const int32_t speedGap = std::abs(p->runSpeed - q->runSpeed);
    // Head-on: speeds of 3300 and 3200 add up to more than 6400, the runs are nearly opposite and
    // P is heading for Q. This bypasses several of the exits below.
    const bool hard = p->runSpeed + q->runSpeed > 6400 && moves >= 112 && mtAngleDiffAbs(p->moveDir, toQ) <= 24;
    // Strength 50 asks mtChance(90), so a light touch at moderate speed seldom goes further.
    if (!hard && d > 32 && p->runSpeed <= 6400 && mtChance(int16_t(sP + 40))) return;
    if (p->formationPos == 0 && keeperState(p)) return;
    if (!hard && d > 32 && fP >= 24) return;
    // Running roughly the same way, he keeps his feet if he faces away from Q or their speeds
    // differ by 2048 or less.
    if (moves <= 64 && (mtAngleDiffAbs(p->facing, toP) <= 64 || speedGap <= 2048)) return;
    if (q->runSpeed <= 3072 && p->side == q->side) return;
    if (mtAngleDiffAbs(p->moveDir, toQ) >= 48) return;
    if (!(p->runSpeed >= 3072 || d <= 32 || hard)) return;
    if (moves <= 40 && q->actionState == ACT_16_KNOCKED_DOWN) return;
    float point[3];
    taiGetBodyPartPoint(p->index, 0, point);
    // Height is negative upward here, so the point must lie above the scaled 160 for him to count
    // as upright.
    if (!(point[1] < float(actScaleByAbility36(p->index, -160)))) return;  // already bent low
    // Motions 44, 559 and 919 are among the reactions started below; one already playing is not
    // started over.
    if (mtMotionIn(mtMotionIdOf(p), {44, 559, 774, 775, 919})) return;
    if (p->runSpeed > 1663 && speedGap <= 1024 && moves <= 24) return;
    if (p->formationPos == 0 && PlayActiveFlag) return;
    const int kind = headerKind(mtMotionIdOf(p));
    // For kinds 4 and 7 a draw of 0 out of 3 takes away the chance of escape in the last filter
    // below.
    bool saveOff = false;
    if (kind == 4 || kind == 7)
        saveOff = mtRandom(3) == 0;
    else if (!mtMotionIn(uint32_t(kind), {0, 1, 2, 6, 8, 11, 15, 17}))
        return;
    if (!(d <= 32 || fP <= 32)) return;
    // The stronger P is against Q, the likelier he stays up: strengths 80 and 60 ask mtChance(40).
    if (p->runSpeed < mtTiredSpeed(p, 5888) && d > 32 && !saveOff && p->actionState != ACT_24_MOVING && mtChance(int16_t(20 - sQ + sP)))
        return;

    if (p->runSpeed < 1664) {
        const uint32_t qf = mtAngleDiffAbs(q->facing, q->moveDir);
        if (!(d <= 32 || (q->runSpeed >= 1664 && (qf <= 32 || qf > 95)))) return;
        // Facing Q he staggers in motion 380; otherwise the striker is noted and state 16 set
        // before the fall code takes over.
        if (mtAngleDiffAbs(p->facing, toQ) <= 55) {
            react(p, dir, 380, 0.0f, 20);
        } else {
            actNoteStriker(p->index, q->index);
            mtSetActionState(p, ACT_16_KNOCKED_DOWN, 0);
            actStartFall(p->index);
        }
        return;
    }
    // In a head-on hit it is the slower one who comes here: at 4000 against 4200 only the first
    // does, unless Q is the goalkeeper with the ball. Q is judged as the challenger.
    if (hard && p->runSpeed < 4352 && (p->runSpeed < q->runSpeed || (q->formationPos == 0 && q->index == BallOwner))) {
        actContactReact(p->index, q->index, 0);
        refJudgeChallenge(q->index, p->index, 1);
        return;
    }
    const bool crossing = mtAngleAhead(toP, q->facing) != mtAngleAhead(p->moveDir, q->facing) &&
                          mtAngleDiffAbs(q->moveDir, dir) <= 24 && mtAngleDiffAbs(q->facing, q->moveDir) <= 16 &&
                          mtAngleDiffAbs(p->moveDir, dir) >= 40 && mtMotionIdOf(q) != 919;
    if (crossing) {
        if (mtMotionIdOf(q) == 389 || mtRandom(2) == 0)
            react(p, dir, 919, 8.0f, 37);
        else
            react(p, dir, 389, 10.0f, 68);
        refJudgeChallenge(q->index, p->index, 1);
        return;
    }
    if (mtAngleDiffAbs(p->facing, q->facing) > 63 && mtAngleAhead(toQ, p->facing) != mtAngleAhead(dir, p->facing) &&
        speedGap <= 2048 && mtAngleDiffAbs(q->facing, dir) <= 48)
        return;
    if (p->index == BallHolder && mtChance(40) && mtAngleDiffAbs(p->facing, toQ) <= 32) return react(p, dir, 389, 9.0f, 68);
    if (headerKindByte(mtMotionIdOf(q)) == 32) return react(p, dir, 498, 0.0f, 49);  // struck by a tackle
    // The motion depends on what Q is playing, so two persons hit together do not both get 559.
    if (mtMotionIdOf(q) == 559) {
        if (mtRandom(3) == 0) return react(p, dir, 44, 10.0f, 34);
        return react(p, dir, 560, 10.0f, 32);
    }
    if (mtMotionIdOf(q) == 560 || mtAngleDiffAbs(q->moveDir, p->moveDir) <= 24) return react(p, dir, 559, 10.0f, 50);
    react(p, dir, 560, 10.0f, 32);
}

// Flags count down before new contacts set them to 3, so a flag outlasts its last contact by two
// frames.
void plResolveCollisions() {
    for (PersonRecord& p : mtPersons)
        if (p.contactFlag) p.contactFlag--;
    for (int ai = 1; ai <= 22; ++ai) {
        PersonRecord* a = &mtPersons[ai];
        if (!active(a) || a->touchMode == 255) continue;
        for (int bi = ai + 1; bi <= 22; ++bi) {
            PersonRecord* b = &mtPersons[bi];
            // distTo holds squares: 18497 is 136 squared plus one. The distance is measured again
            // below because earlier pushes in this pass may have moved either person.
            if (!active(b) || b->touchMode == 255 || a->distTo[bi] >= 18497u) continue;
            const float dx = b->pos[0] - a->pos[0], dz = b->pos[2] - a->pos[2];
            const int32_t d = int32_t(std::sqrt(dx * dx + dz * dz));
            if (d >= 137) continue;
            const int32_t sA = strength(a), sB = strength(b);
            if (a->side != b->side) {
                // With strength 80 for a, b is flagged at 59 but a is at 60.
                if (sB < sA - 20)
                    b->contactFlag = 3;
                else
                    a->contactFlag = 3;
            }
            const uint32_t dir = mtAngleTo(a->pos[0], a->pos[2], b->pos[0], b->pos[2]);
            // Touching at 136 gives 2, distance 100 gives 20 and full overlap gives 70.
            const int32_t push = (136 - d) / 2 + 2;
            // A positive w moves a more. Strengths 60 and 70 give 50, so the shares are 1050 and
            // 950; if b also has the right of way, w is held at 800 and they become 1800 and 200.
            // The right of a is asked only when b has none.
            int32_t w = (sB - sA) * 5;
            const int pb = plCollisionPriority(bi, ai);
            if (pb == 1) {
                w += 1000;
                if (w > 800) w = 800;
            } else if (pb == 2) {
                w += 500;
                if (w > 800) w = 800;
            } else {
                const int pa = plCollisionPriority(ai, bi);
                if (pa == 1) {
                    w -= 1000;
                    if (w < -800) w = -800;
                } else if (pa == 2) {
                    w -= 500;
                    if (w < -800) w = -800;
                }
            }
            // a is handled first, so the reaction of b already sees the new speed and state of a.
            // Each pushes away from the other, hence the half turn for a.
            share(a, b, dir + 32768u, w + 1000, push, d);
            share(b, a, dir, 1000 - w, push, d);
            plAddFatigue(bi, -200);
            plAddFatigue(ai, -200);
        }
    }
}
