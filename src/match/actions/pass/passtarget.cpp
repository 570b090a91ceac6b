/*
 * Works out the point a pass is played to and writes it into the passer's record. actSetPassTarget
 * clears the old lead, rates the passer and branches on passKind: a short lead along x for kind 0,
 * a stepwise search for space for the through kinds, and the plain look-ahead point for the rest.
 * targetPerson must be set beforehand. The through search reads the nearest opponent from the
 * shared SideNearestPair straight after plNearestOppPairTo, so no other search may come between
 * the two.
 */
#include "match/actions/pass/passtarget.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/shot/shotcommon.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/control/abilities.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "runtime/mathlib.h"

namespace {

constexpr int32_t kGoalLineX = 13465;

// A prediction entry by frame count, never past the path.
int pathIndex(int frames) {
    const int32_t k = plSteps(frames);
    return k < 0 ? 0 : (k >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : int(k));
}

int32_t isqrt(uint64_t v) { return int32_t(std::floor(sysSqrtF(float(v)))); }

// The receiver's position moved on n steps at his present velocity.
void aheadOf(const PersonRecord* q, int32_t n, int32_t& tx, int32_t& tz) {
    tx = int32_t(q->pos[0] + float(n) * q->vel[0]);
    tz = int32_t(q->pos[2] + float(n) * q->vel[1]);
}

// Frames a person at top speed needs for dist (the frame-rate factor turns
// per-frame speeds into frames); a person who cannot run never arrives.
float framesToCover(float dist, int32_t topSpeed) {
    constexpr float kNever = 1.0e6f;
    if (topSpeed <= 0) return kNever;
    return dist * mtFrameRateFactor / float(topSpeed);
}

bool modeFive() { return mtGameModeWord == 5; }

int32_t clampZ(int32_t z, int32_t lim) { return z < -lim ? -lim : (z > lim ? lim : z); }

// It does not stop at the centre: 100 moved by 192 becomes -92. The callers here pass values far
// larger than the shift.
int32_t towardCentre(int32_t z, int32_t by) { return z > 0 ? z - by : z + by; }

// Rule A and C's look-ahead point: far receivers and those running across are
// looked at further ahead.
void lookAhead(const PersonRecord* p, const PersonRecord* q, int32_t& d, int32_t& tx, int32_t& tz) {
    // d is also handed back to the caller. Raising it to 3072 for a fast receiver lengthens the
    // look-ahead and also keeps him out of ruleToFeet's head-ball case, which needs d below 2560.
    d = isqrt(p->distTo[q->index % MT_PERSONS]);
    if (d < 3072 && q->runSpeed > mtTiredSpeed(p, 6400)) d = 3072;
    int32_t n = taiFramesToSteps(d / 128);
    // At d 2560 the base is 20 frames. A receiver at least 1024 from the ball and moving more than
    // 48 off refDir gets 18 frames more, anyone else 24.
    n += (q->ballDist >= 1024 && mtAngleDiffAbs(q->moveDir, p->refDir) > 48) ? plSteps(18) : plSteps(24);
    aheadOf(q, n, tx, tz);
}

void ruleToFeet(PersonRecord* p, PersonRecord* q, int32_t r) {
    const int32_t sign = shot::sign(p);
    int32_t d, tx, tz;
    lookAhead(p, q, d, tx, tz);
    const int64_t distSq = mtDistSqInt(p->pos[0], p->pos[2], float(tx), float(tz));
    const int k6 = pathIndex(6);
    const uint32_t a = mtAngleTo(mtBall->predX[k6], mtBall->predZ[k6], float(tx), float(tz));

    // The plain look-ahead point is stored first, so each early return below leaves a complete
    // target with the lead still at 0.
    p->passTargetX = tx;
    p->passTargetZ = tz;
    // No lead is added on a long pass with an opponent within 4096 of the point, from a passer
    // turned well away, to a deep receiver facing neither upfield nor the passer, or to one
    // running fast across.
    if (distSq > int64_t(4096) * 4096 && plOppNearestDistSqTo(p->index, float(tx), float(tz)) <= 4096u * 4096u) return;
    if (mtAngleDiffAbs(p->facing, a) >= 104) return;
    if (sign * q->pos[0] < -2048.0f && mtAngleDiffAbs(q->facing, p->refDir) >= 48 && mtAngleDiffAbs(q->facing, q->angleTo[p->index]) >= 80)
        return;
    if (mtAngleDiffAbs(q->moveDir, p->refDir) >= 48 && q->runSpeed > mtTiredSpeed(p, 4352)) return;

    // A high ball near the touchline is played to the receiver's head, inside the line.
    const int32_t head = (148 + shot::bodySize(p)) * 96 / 183;
    // Height is negative in y, hence the minus sign. A body size of 35 gives a head of 183 * 96 /
    // 183 = 96, so the ball must be above 96.
    if (mtBall->predY[0] < float(-head) && d < 2560 && std::abs(tz) > 8217) {
        p->passTargetZ = clampZ(tz, 8665);
        return;
    }
    if (p->actionState == ACT_44_THROW_IN) {
        p->passTargetZ = clampZ(tz, 8601);
        return;
    }

    // Lead along x while the receiver stays ahead of the nearest opponent.
    const int32_t limit = 5 * r + 768;
    // Kept at 1 or more because the loop divides by it.
    const int32_t run = mtTiredSpeed(p, 6400) > 0 ? mtTiredSpeed(p, 6400) : 1;
    int32_t xs = tx, dLast = 0;
    // Tries 256 more each time; r 60 gives a limit of 1068, so four steps at most. At run 6400 the
    // second step costs 20 + 24 = 44 against 1600 / 33 = 48 for an opponent 1600 away, and is
    // taken. The third costs 54 and fails at the same distance, leaving the lead at 512.
    for (int32_t i = 1; 256 * i <= limit; ++i) {
        const int32_t x = int16_t(tx + sign * 256 * i);
        xs = x;
        if (std::abs(x) > 11417) break;
        const int32_t dOpp = isqrt(plOppNearestDistSqTo(q->index, float(x), float(tz)));
        if (65536 * i / run + 24 >= dOpp * 256 / 8448) break;
        p->passLead = 256 * i;
        dLast = dOpp;
    }

    // After a break xs is the point that failed, one step beyond the accepted lead, and D is
    // measured to that point.
    const double dx = double(p->pos[0]) - xs, dz = double(p->pos[2]) - tz;
    const int32_t D = int32_t(std::floor(std::sqrt(dx * dx + dz * dz)));
    const uint32_t u1 = mtAngleDiffAbs(p->facing, a), u2 = mtAngleDiffAbs(p->facing, p->refDir);
    const uint32_t band = mtAngleDiffAbs(p->refDir, a) / 8;
    int32_t& lead = p->passLead;
    auto atMost = [&lead](int32_t v) { if (lead > v) lead = v; };
    auto wideBand = [&]() {
        if (sign * p->pos[0] > 6732.5f) atMost(D / 2);
        else lead = 0;
    };
    // Bands are 8 angle units wide. A pass almost along refDir gets no lead, and from there the
    // caps tighten as the pass turns square or backward.
    if (band == 0) {
        lead = 0;
    } else if (band <= 5) {
        if (distSq > int64_t(5120) * 5120 && lead > D / 2) lead = D / 2;
        if (D < 1024) atMost(512);
    } else if (band <= 8) {
        // A passer facing within 40 of the pass keeps the whole lead, so this branch is empty on
        // purpose.
        if (u1 <= 40) {
        } else if (u2 >= 96) {
            lead = 0;
        } else if (D < 1536) {
            atMost(512);
        } else if (sign * q->pos[0] >= 8217.0f && dLast >= 1024 && distSq >= int64_t(1536) * 1536) {
            // D is at least 1536 here, so half of it is at least 768: a D of 1800 caps the lead at
            // 900.
            atMost(1024);
            atMost(D / 2);
        } else {
            atMost(512);
        }
    } else if (band <= 12) {
        if (u2 > 32) wideBand();
    } else {
        wideBand();
    }
    if (modeFive() && mtMode5IsSub1() && (mtMode5Task() == 1 || mtMode5Task() == 2)) lead = 0;
    p->passTargetX = tx + sign * lead;
    p->passTargetZ = tz;
}

void ruleThrough(PersonRecord* p, PersonRecord* q, int32_t r) {
    const int32_t sign = shot::sign(p);
    const uint8_t kind = p->passKind;
    const int qi = q->index % MT_PERSONS;
    const int32_t pairU = plTeammateAffinity(p->index, q->index) + 1;
    // Measured from the direction opposite refDir, so it is large for a receiver ahead and small
    // for one behind.
    const uint32_t back = mtAngleDiffAbs(p->refDir + 32768u, p->angleTo[qi]);
    const int32_t d = isqrt(p->distTo[qi]);

    int32_t L0;
    if (kind == 3 || kind == 7) {
        // With d 2400 and back 100 the lead is 600 or 800, plus 1024 and 800, so 2424 or 2624. The
        // better passer more often gets the shorter one.
        L0 = (mtChance(int16_t(r - 50)) ? d / 4 : d / 3) + 1024 + 8 * int32_t(back);
        if (L0 < 1536) L0 = 1536;
    } else {
        // The random part shrinks as affinity and rating grow: pairU 61 and r 80 pass 2 * 57 = 114
        // to mtRandom.
        const int32_t s0 = mtRandom(2 * (198 - pairU - r));
        const bool longer = shot::bits(p, 13, 0, 7) < 80 && !mtChance(int16_t(r - 50));
        L0 = s0 + 640 + (longer ? d / 4 : d / 8);
    }
    p->passLead = L0;
    // Until the end of the method this holds a sideways offset from tz, not a position; tz is
    // added with the final point.
    p->passTargetZ = 0;

    int32_t tx, tz;
    aheadOf(q, plSteps(32), tx, tz);
    int32_t limit = pairU >= 60 ? 8192 : 5120;
    const int32_t toLine = std::abs(kGoalLineX * sign - tx);
    // The search must not use up the room to the goal line: with 6000 left, kinds 1 and 4 stop at
    // 4000 and the others at 3000.
    limit = taiMin(limit, (kind == 1 || kind == 4) ? toLine * 2 / 3 : toLine / 2);

    uint32_t dir;
    int32_t s = L0;
    bool fallBack = true;
    // A receiver in the kick state at receivePhase 1 gets a fixed lead of 512 along his own
    // wantDir. Start and limit are equal, so the loop runs once at most, and the direction is not
    // changed.
    const bool returnPass = q->actionState == ACT_5_KICK && q->receivePhase == 1;
    if (returnPass) {
        dir = q->wantDir;
        s = 512;
        p->passLead = 512;
        limit = 512;
        fallBack = false;
    } else if (sign * tx <= 5376) {
        dir = p->refDir;
    } else {
        dir = mtAngleTo(float(tx), float(tz), float(13337 * sign), 0.0f);
    }
    dir &= 0xFFFFu;

    int32_t margin = 0, oppD = 0;
    int32_t x = tx, z = tz;
    auto opponent = [p]() { return mtPerson(SideNearestPair[(1 - p->side) & 1][0]); };
    // Steps 512 farther each time and keeps the last lead that passed. If the first lead is
    // already over the limit, the body never runs, margin stays 0 and passLead keeps its starting
    // value.
    for (int32_t k = 0;; ++k) {
        const int32_t lead = s + 512 * k;
        if (lead > limit) break;
        x = tx + mtCosMul(dir, lead);
        z = tz + mtNegSinMul(dir, lead);
        // The point has come too near the goal or the goal line. Centrally the lead drops to 512,
        // but the floor after the loop lifts it to s: 1600 halved to 800 gives 800. Out wide, tx
        // 9000 leaves 2417.
        if ((std::abs(z) < 3112 && sign * x > 9497) || (std::abs(z) >= 3112 && sign * x > 11417)) {
            p->passLead = std::abs(z) < 3112 ? 512 : int32_t(std::floor(11417.0 - std::abs(double(tx))));
            if (mtChance(int16_t(r - 60))) s /= 2;
            s = taiMax(s, 512);
            break;
        }
        if (modeFive() && !(mtMode5IsSub1() && (mtMode5Task() == 5 || mtMode5Task() == 6))) break;
        oppD = isqrt(plNearestOppPairTo(q->index, float(x), float(z)));
        const PersonRecord* o = opponent();
        // Margin is the frames by which the receiver beats the opponent, less an allowance that
        // grows with the step. With 60 frames against 40 at k 1 it is 60 - (40 + 16) = 4. The
        // clamp keeps the conversion to int in range.
        const float tm = framesToCover(float(oppD), o->topSpeed) -
                         (framesToCover(float(lead), q->topSpeed) + float(8 * k + 8));
        margin = int32_t(tm < -1.0e6f ? -1.0e6f : (tm > 1.0e6f ? 1.0e6f : tm));
        const uint32_t aB = mtAngleTo(mtBall->pos[0], mtBall->pos[2], float(x), float(z));
        // An opponent coming to the point from nearly the same bearing as the ball costs 32
        // frames, unless the ball travels close to refDir.
        if (mtAngleDiffAbs(aB, p->refDir) >= 32 && mtAngleDiffAbs(aB, mtAngleTo(o->pos[0], o->pos[2], float(x), float(z))) <= 32) margin -= 32;
        if (k <= 2) {
            const bool clear = margin > 12 && (std::abs(q->pos[2]) <= 5160.0f || margin > 24) &&
                               plOppNearestDistSqTo(q->index, float(x), float(z)) > 2048u * 2048u;
            // During the first three steps an unclear run toward goal is turned to refDir instead;
            // fallBack lets this happen once.
            if (!clear && fallBack && dir != p->refDir) {
                dir = p->refDir;
                fallBack = false;
                x = tx + mtCosMul(dir, lead);
                z = tz + mtNegSinMul(dir, lead);
            }
        }
        // A weaker passer accepts a tighter margin: at k 0, r 99 needs 10 frames and r 49 needs 5.
        const int32_t need = k - (99 - r) / 10 + 10;
        if (margin >= need) {
            p->passLead = lead;
            // Each accepted step may pull a wide point 192 nearer the centre, so the shift adds up
            // over the search.
            if (std::abs(tz) > 4136 && mtChance(int16_t(r))) p->passTargetZ = towardCentre(p->passTargetZ + tz, 192) - tz;
            if (margin < 7 && dir != p->refDir) break;
            continue;
        }
        // Unsafe: maybe lead the receiver toward the touchline instead.
        const float qz = q->pos[2], pz = p->pos[2], oz = o->pos[2];
        const bool entry = margin < 4 && (margin < 0 || k <= 4) && std::abs(qz) >= 1832.0f && std::abs(qz) < 7705.0f &&
                           dir == p->refDir;
        if (entry) {
            // The receiver must be outside both passer and opponent on his side of the pitch, so
            // the pass wide leads away from both.
            const bool wider = std::fabs(oz) < std::fabs(qz) && std::fabs(pz) < std::fabs(qz);
            const bool pos = qz > 0 && pz < qz && wider, neg = qz < 0 && pz >= qz && wider;
            if (pos || neg) {
                // A narrow miss or a late step only sets flag 4 and leaves the point alone. A
                // clear miss goes back one step, moves the point outward and sets flag 2, which
                // blocks the pull to the centre at the end.
                if (k > 4 || margin >= -4) {
                    p->passFlags |= 4;
                } else {
                    p->passLead = lead - 512;
                    if (sign * q->pos[0] > 9241.0f) {
                        p->passTargetZ = pos ? 384 : -384;
                    } else {
                        const int32_t wide = actWideLeadLimit(p->angleTo[qi], p->index, q->index);
                        p->passTargetZ = pos ? taiMin(int32_t(7961.0f - qz), wide) : taiMax(int32_t(-7961.0f - qz), -wide);
                    }
                    p->passFlags |= 2;
                }
            }
        } else if (k == 0 && kind == 1) {
            // When the first step of a kind 1 pass is clearly lost to an opponent lying on much
            // the same line, the lead becomes twice his distance from the point.
            if (margin <= -12 - mtRandom(r / 5) &&
                mtAngleDiffAbs(dir, mtAngleTo(o->pos[0], o->pos[2], q->pos[0] + float(2048 * sign), q->pos[2])) < 65)
                p->passLead = 2 * oppD;
        }
        break;
    }
    // Restores the minimum after a step back at k 0 or a negative distance near the goal line.
    if (p->passLead < s || p->passLead < 0) p->passLead = s;

    // Scatter: the weaker passer, turned away or hurried, misses by more.
    const int32_t c = (99 - r) / 10;
    const uint32_t u = mtAngleDiffAbs(p->facing, p->angleTo[qi]);
    const bool hurried = p->contactFlag != 0 || (p->passFlags & 1) != 0;
    int32_t e;
    // From r 80 up there is no error unless the passer is turned away or hurried; from 60 to 79
    // and below 60 a base error is present, and d raises it further.
    if (c <= 1) {
        e = (u > 79 || hurried) ? mtRandom(d / 4) : 0;
    } else if (c <= 3) {
        e = 64 + mtRandom(32);
        if (u >= 72 || hurried) e += mtRandom(d / 3);
    } else {
        e = 64 + mtRandom(4 * (99 - r));
        if (u >= 64 || hurried) e += mtRandom(d / 2);
    }
    // The error counts less the farther the pass is off refDir: a difference of 64 and an e of 200
    // add 192 * 200 / 256 = 150 to the lead.
    const int32_t w = (256 - int32_t(mtAngleDiffAbs(p->angleTo[qi], p->refDir))) * e;

    // Turn the pass away from an opponent who would cut it out.
    const int k8 = pathIndex(8);
    const float bx = mtBall->predX[k8], bz = mtBall->predZ[k8];
    const uint32_t aB = mtAngleTo(bx, bz, float(x), float(z));
    const uint32_t dirMid = mtAngleApproach(aB, dir, mtAngleDiff(dir, aB) / 2) & 0xFFFFu;
    // Searched again because the loop may have ended before its own search or moved x and z after
    // it.
    plNearestOppPairTo(q->index, float(x), float(z));
    const PersonRecord* o = opponent();
    const uint32_t tMid = mtAngleDiff(p->angleTo[qi], dirMid);
    const uint32_t tOpp = mtAngleDiff(p->angleTo[qi], mtAngleTo(bx, bz, o->pos[0], o->pos[2]));
    if (mtAngleDiffAbs(dirMid, p->refDir) < 33 && margin < -4 && tOpp < tMid) {
        // An s of 1600 gives 1120 + 1024 = 2144. The turn starts from the bearing directly away
        // from the opponent, and the test on tOpp keeps the unsigned difference from wrapping.
        const uint32_t m = uint32_t(taiMin(s * 7 / 10 + 1024, 3072));
        if (tOpp < m) dir = mtAngleApproach(mtAngleTo(q->pos[0], q->pos[2], o->pos[0], o->pos[2]) + 32768u, dir, m - tOpp) & 0xFFFFu;
    }
    // A receiver in the kick state with a receivePhase other than 0 gets the lead without scatter.
    if (!(q->actionState == ACT_5_KICK && q->receivePhase != 0)) p->passLead += int16_t(w / 256);
    p->passTargetX = tx + mtCosMul(dir, p->passLead);
    p->passTargetZ += tz + mtNegSinMul(dir, p->passLead);

    if ((kind == 3 || kind == 7) && !(p->passFlags & 2)) {
        // Applies when the target is wider than the passer: 6000 becomes 4976.
        if (mtChance(int16_t(r - 20)) && std::fabs(p->pos[2]) < float(std::abs(p->passTargetZ)) &&
            std::abs(p->passTargetZ) > 5657)
            p->passTargetZ = towardCentre(p->passTargetZ, 1024);
    }
}

}  // namespace

// u is how far the pass is from straight sideways, so a pass along the pitch allows more offset: u
// 20 gives 1312. The cap is the sideways gap between the two men, but at least 1280.
int32_t actWideLeadLimit(uint32_t angle, int passer, int receiver) {
    const PersonRecord* p = mtPerson(uint32_t(passer));
    const PersonRecord* q = mtPerson(uint32_t(receiver));
    angle &= 0xFFFFu;
    const int32_t u = int32_t(angle < 32768u ? mtAngleDiffAbs(angle, 16384u) : mtAngleDiffAbs(angle, 49152u));
    const int32_t cap = taiMax(std::abs(int32_t(p->pos[2] - q->pos[2])), 1280);
    const int32_t v = 512 + 40 * u;
    const int32_t a = int32_t(plRescalePercent(uint32_t(shot::bits(p, 6, 7, 7)), 40));
    if (a <= 60) return taiMin(v, cap);
    const int32_t w = a - 60;  // 1..40: the rescale tops out at 100
    return taiMin(((40 - w) * v + 1536 * w) / w, cap);
}

void actSetPassTarget(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Flag 2 is cleared even when there is no receiver. With targetPerson 0 or 255 the target and
    // lead keep their former values, so callers must not take them as new.
    p->passFlags &= uint8_t(~2u);
    if (p->targetPerson == 0 || p->targetPerson == 255) return;
    PersonRecord* q = mtPerson(p->targetPerson);
    p->passLead = 0;
    const int32_t r = int32_t(plRescalePercent(uint32_t(shot::bits(p, 3, 0, 7)), 30));
    switch (p->passKind) {
    case 0: ruleToFeet(p, q, r); break;
    case 1: case 3: case 4: case 7: ruleThrough(p, q, r); break;
    default: {
        int32_t d, tx, tz;
        lookAhead(p, q, d, tx, tz);
        p->passTargetX = tx;
        p->passTargetZ = tz;
    }
    }
}
