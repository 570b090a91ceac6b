/*
 * Chooses who a cross is meant for and where it should come down. actChooseCrossTarget gathers
 * candidates, falls back on the mate nearest a point before the goal, and picks one by the pad
 * direction, by closeness to the axis or by chance. The point goes through setPoint into the
 * crosser's stateWordD and stateWordE, also when there is no receiver and 0 is returned. Depths
 * are multiplied by the side's sign before they are compared, so that larger means nearer the
 * attacked goal for both sides.
 */
#include "match/actions/basic/crosstarget.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/shot/shotcommon.h"
#include <cstdint>
#include "match/ai/services.h"  // plTeammateAffinity
#include "match/control/motion/personops.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"

namespace {

constexpr int kMaxCandidates = 5;
constexpr float kBoxEdgeX = 7193.0f;     // attack-signed: deep enough to take a cross
constexpr float kDeepX = 9241.0f;        // level with the edge of the penalty area
constexpr float kPenaltySpotX = 10649.0f;
constexpr float kNearPostZ = 2344.0f;    // a crosser this close to the axis plays it across
constexpr float kSortX = 12057.0f;       // the point the side is sorted by for a lone runner
constexpr float kFarAimX = 11033.0f;     // the pad crosser's default aim
int32_t crossing(const PersonRecord* p) { return shot::rescaled(p, 3, 14, 40); }  // X
bool validMate(int n) { return n >= 1 && n < MT_PERSONS; }
void setPoint(PersonRecord* p, float x, float z) {
    p->stateWordD = int32_t(x);
    p->stateWordE = int32_t(z);
}

// The point ahead of a mate toward the attacked goal for a pulled-back cross.
void cutBackPoint(PersonRecord* c, const PersonRecord* m, int32_t cap) {
    const float s = float(shot::sign(c));
    // The lead grows with the distance up to the cap: 4000 units give 1524, while 9000 give 2149,
    // which a cap of 2048 cuts.
    const int32_t lead = mtMinInt(mtDistExact(m->pos[0], m->pos[2], c->pos[0], c->pos[2]) / 8 + 1024, cap);
    // k runs from 8 to 11, so a mate at z 2000 gets a point between 1600 and 2200.
    const int32_t k = 8 + mtRandom(4);
    setPoint(c, m->pos[0] + s * float(lead), float(int32_t(m->pos[2]) * k / 10));
}

// Step 4 of the choice: the refinement by the crosser's and the candidates' z.
int refine(const PersonRecord* c, const uint8_t* cand, int n) {
    // A crosser near the axis takes the first candidate who is near it too; no chance is involved.
    if (std::fabs(c->pos[2]) < kNearPostZ)
        for (int i = 0; i < n; ++i)
            if (std::fabs(mtPersonAt(cand[i])->pos[2]) < kNearPostZ) return cand[i];
    for (int i = 0; i < n; ++i) {
        const PersonRecord* m = mtPersonAt(cand[i]);
        const float D = std::fabs(c->pos[2] - m->pos[2]);
        // The wider the gap in z, the likelier the pick: a D of 6144 gives one chance in 21.
        // Candidates are tried in order, so an earlier one is rolled for first.
        if ((D >= 5819.33f || std::fabs(m->pos[2]) <= 2856.0f) && mtRandom(33 - int32_t(D) / 512) == 0) return cand[i];
    }
    for (int i = 0; i < n; ++i) {
        const float D = std::fabs(c->pos[2] - mtPersonAt(cand[i])->pos[2]);
        // The second round drops the position test and uses better odds: a D of 6144 now gives one
        // in 11.
        if (mtRandom(17 - int32_t(D) / 1024) == 0) return cand[i];
    }
    // If no roll hit, the candidates have equal chances. n must be at least 1, which
    // actChooseCrossTarget ensures before it calls.
    return cand[mtRandom(n)];
}

// Step 2 without a receiver: only the target point.
void pointWithoutReceiver(int person, PersonRecord* c) {
    const float s = float(shot::sign(c));
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const bool open = sit == SIT_1_OPEN_PLAY;
    const float cx = c->pos[0], cz = c->pos[2];
    float x;
    if (open) {
        const uint16_t d8way = plGetDir8(person);
        const int32_t r = mtDistExact(cx, cz, kPenaltySpotX * s, 0.0f);
        // The held direction is followed from the ball for as far as the crosser is from the
        // penalty spot. The point is used only if the crosser is well clear of his foremost mate
        // and it lands deep and central enough.
        const float px = mtBall->predX[0] + float(mtCosMul(d8way, r));
        const float pz = mtBall->predZ[0] + float(mtNegSinMul(d8way, r));
        const float front = actCrossFrontX(c->side);
        if (std::fabs(cx - front) > 3072.0f && std::fabs(cx) > std::fabs(front) && s * px > kBoxEdgeX &&
            std::fabs(pz) < 5160.0f) {
            setPoint(c, px, pz);
            return;
        }
        // The cut-back has already written its point, so nothing may overwrite it here. The mate
        // it chose is not passed on: actChooseCrossTarget still returns 0.
        if (s * cx < kDeepX && actPickCutBackTarget(person)) return;
        x = s * cx > kDeepX ? float(10905 + mtRandomSpread(1024)) * s : float(9497 + mtRandom(768)) * s;
        // Never much beyond the offside line: the runners are held behind it.
        const float line = actCrossLineX(c->side) + float(1024 + mtRandom(1024)) * s;
        if (s * x > s * line) x = std::fmax(s * line, s * (cx + 2048.0f * s)) * s;
    } else {
        x = float(sit == SIT_4_CORNER ? 11161 + mtRandom(1536) : 10137 + mtRandom(1536)) * s;
    }
    float z;
    // Near the axis the ball goes about 2048 across to the other side: from z 1000 the aim is
    // -1048 plus the spread. A z of exactly 0 falls to the next branch.
    if (cz > 0.0f && cz < kNearPostZ)
        z = cz - 2048.0f + float(mtRandomSpread(768));
    else if (cz > -kNearPostZ && cz <= 0.0f)
        z = cz + 2048.0f + float(mtRandomSpread(768));
    else if (open)
        z = cz > 0.0f ? float(mtRandomSpread(512) - 512) : float(mtRandomSpread(512) + 512);
    else
        z = cz > 0.0f ? float(512 - mtRandom(2048)) : float(mtRandom(2048) - 512);
    setPoint(c, x, z);
}

// Step 5: the point for the chosen receiver.
void pointForReceiver(PersonRecord* c, const PersonRecord* r) {
    const float s = float(shot::sign(c));
    const int32_t X = crossing(c);
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const float p16x = r->pos[0] + 16.0f * r->vel[0], p16z = r->pos[2] + 16.0f * r->vel[1];
    // distTo holds squared distances, hence the root.
    int32_t dist = int32_t(std::sqrt(double(c->distTo[r->index % MT_PERSONS])));
    // In a situation that is neither open play nor a corner, this point 16 frames ahead of the
    // receiver stands, limited only in depth.
    float x = p16x, z = p16z;
    if (sit == SIT_1_OPEN_PLAY) {
        // Led toward the goal, or along his run when it heads that way.
        uint32_t g = r->oppGoalDir;
        if (mtChance(int16_t(X - 20))) {
            // A run within 64 of the goal direction is followed, bent toward the goal by a step of
            // 8192. For another run the distance is quartered, which shortens the leads and the
            // depth limit below: 12000 becomes 3000 and m drops from 1000 to 250.
            if (mtAngleDiffAbs(r->oppGoalDir, r->moveDir) < 64)
                g = mtAngleApproach(r->oppGoalDir, r->moveDir, 8192) & 0xFFFFu;
            else
                dist /= 4;
        }
        const int32_t m = mtMinInt(dist / 12, 1024);
        // A receiver level with the crosser or ahead gets a lead of 384 to 511 plus m; x and z
        // draw their random parts separately.
        if (s * r->pos[0] >= s * c->pos[0]) {
            x = p16x + float(mtCosMul(g, 384 + mtRandom(128) + m));
            z = p16z + float(mtNegSinMul(g, 384 + mtRandom(128) + m));
        } else {
            int32_t L;
            // One behind the crosser but facing his way gets a longer lead. With dist 6000 and an
            // x gap of 1000, L is 1250 cut to 1024, m is 500, and the sum is cut to 1280.
            if (mtAngleDiffAbs(r->facing, c->refDir) < 40) {
                L = mtClampInt(int32_t(std::fabs(c->pos[0] - r->pos[0])) / 2 + dist / 8, 512, 1024);
            } else {
                L = 256 + mtRandom(256);
                L += mtChance(int16_t(X - 40)) ? dist / 8 : mtRandom(dist / 8);
            }
            const int32_t lead = mtMinInt(m + L, 1280);
            x = p16x + float(mtCosMul(g, lead));
            z = p16z + float(mtNegSinMul(g, lead));
        }
    } else if (sit == SIT_4_CORNER) {
        // A higher X looks further ahead along the run: 59 gives 14 frames, 99 gives 18.
        x = r->pos[0] + float(18 - (99 - X) / 10) * r->vel[0] + float(1024 + mtRandom(512)) * s;
        const float sigma = r->pos[2] >= c->pos[2] ? 1.0f : -1.0f;
        // The offset is measured away from the crosser. With X 59 it runs from 512 short of the
        // receiver to 1024 beyond him, in steps of 512.
        z = r->pos[2] + sigma * float(512 * mtRandom((99 - X) / 10) - 512);
    }
    // How deep the ball may go: short of a keeper standing by the receiver.
    const PersonRecord* k = mtPersonAt(shot::oppKeeper(c));
    float cap;
    // 2359296 is 1536 squared. With the keeper that close to the receiver, the ball is kept 1024
    // in front of him if the chance comes up.
    if (mtChance(int16_t(X - 30)) && r->distTo[k->index % MT_PERSONS] <= 2359296u)
        cap = std::fabs(k->pos[0]) - 1024.0f;
    else
        cap = std::fmax(std::fabs(r->pos[2]) <= 1323.0f ? float(dist / 16 + 11545) : 12953.0f, std::fabs(r->pos[0]) + 128.0f);
    // cap is a depth without sign, so s puts it back on the attacked side. Only x is cut; z stays.
    if (s * x > cap) x = cap * s;
    setPoint(c, x, z);
}

}  // namespace

float actCrossFrontX(int side) {
    const float s = side ? -1.0f : 1.0f;
    const int first = mtGroupFirstPerson(side & 1);
    float best = -1e9f;
    // The loop starts after the side's first person, so the keeper is not counted. Without an
    // active outfield person the result is 0, the middle of the pitch.
    for (int i = first + 1; i <= first + 10; ++i) {
        const PersonRecord* m = mtPersonAt(i);
        if (mtPersonIsActive(m) && s * m->pos[0] > best) best = s * m->pos[0];
    }
    return best < -1e8f ? 0.0f : best * s;
}

float actCrossLineX(int side) {
    // The opponents' second-last person toward their own goal line.
    const float s = side ? -1.0f : 1.0f;
    // The flipped side bit selects the opponents, and this loop includes their first person.
    const int first = mtGroupFirstPerson((side & 1) ^ 1);
    float last = -1e9f, second = -1e9f;
    for (int i = first; i <= first + 10; ++i) {
        const PersonRecord* m = mtPersonAt(i);
        if (!mtPersonIsActive(m)) continue;
        const float a = s * m->pos[0];
        if (a > last) {
            // The old deepest value must move to second before it is replaced: 12000, 9000, 10000
            // end as last 12000 and second 10000. With fewer than two active opponents the result
            // is 0.
            second = last;
            last = a;
        } else if (a > second) {
            second = a;
        }
    }
    return second < -1e8f ? 0.0f : second * s;
}

// Rejects a mate at the first test he fails, the plain ones on side, distance and position before
// the angle from the crosser's facing.
int actIsCrossCandidate(int crosser, int mate) {
    const PersonRecord* c = mtPersonAt(crosser);
    if (!validMate(mate) || mate == crosser) return 0;
    const PersonRecord* m = mtPersonAt(mate);
    if (m->side != c->side || taiIsLockedControlled(mate) || !mtPersonIsActive(m)) return 0;
    if (c->distTo[mate] < 16777216u) return 0;  // 4096 squared: too close to cross to
    const float s = float(shot::sign(c));
    if (s * m->pos[0] < kBoxEdgeX || std::fabs(m->pos[2]) >= 6184.0f) return 0;
    const uint32_t off = mtAngleDiffAbs(c->facing, c->angleTo[mate]);
    if ((c->passFlags & 1u) && off >= 95) return 0;  // a hurried crosser sees only ahead
    const int32_t X = crossing(c);
    // X 59 takes off 8 and an affinity of 11 adds 3, so the limit is 87. A slow crosser gets 16
    // more, and what counts as slow drops with tiredness: at 100 it is a runSpeed of 3152 or less.
    int32_t limit = 92 + (plTeammateAffinity(crosser, mate) + 1) / 4 - (99 - X) / 5;
    if (c->runSpeed <= 4352 - 12 * int32_t(c->tiredness)) limit += 16;
    if (int32_t(off) >= limit) return 0;
    // A crosser not led by a pad does not cross to a mate on his own side of the axis who stands
    // wider than he does.
    if (c->controlByte != 0 && (m->pos[2] > 0.0f) == (c->pos[2] > 0.0f) && std::fabs(m->pos[2]) > std::fabs(c->pos[2]))
        return 0;
    return 1;
}

int actPickCutBackTarget(int person) {
    PersonRecord* c = mtPersonAt(person);
    const float line = actCrossLineX(c->side);
    const int first = mtGroupFirstPerson(c->side & 1);
    uint8_t found[3];
    int n = 0;
    for (int i = first; i <= first + 10 && n < 3; ++i) {
        if (i == person) continue;
        const PersonRecord* m = mtPersonAt(i);
        // Mates level with the opponents' line to within 2048 and not too wide qualify; the search
        // stops at three, taken in order of number.
        if (std::fabs(m->pos[0] - line) < 2048.0f && std::fabs(m->pos[2]) <= 5160.0f) found[n++] = uint8_t(i);
    }
    if (n == 0) return 0;
    const int chosen = n == 1 ? found[0] : found[mtRandom(n)];
    cutBackPoint(c, mtPersonAt(chosen), 2048);
    // The distance is that of the written point, not of the mate. If it is too short, one other
    // mate is tried, found by sorting around a spot on the far side of the axis.
    if (mtDistSqExact(float(c->stateWordD), float(c->stateWordE), c->pos[0], c->pos[2]) > 2048.0 * 2048.0) return chosen;
    const float s = float(shot::sign(c));
    spSortSideByDistTo(c->side, kSortX * s, c->pos[2] > 0.0f ? -1172.0f : 1172.0f, 0);
    const int o = plOwnNearestOther(person);
    if (validMate(o) && o != chosen && mtAngleDiffAbs(c->facing, c->angleTo[o]) < 96) {
        cutBackPoint(c, mtPersonAt(o), 3072);
        return o;
    }
    // The first mate's point may still stand in the record here; pointWithoutReceiver goes on to
    // write its own over it.
    return 0;
}

uint8_t actChooseCrossTarget(int person) {
    PersonRecord* c = mtPersonAt(person);
    const float s = float(shot::sign(c));
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    uint8_t cand[kMaxCandidates];
    int n = 0;
    // In other situations, corners among them, the scan is skipped and the nearest mate below is
    // the only possible receiver.
    if (sit == SIT_1_OPEN_PLAY || sit == SIT_2_FREE_KICK) {
        const int first = mtGroupFirstPerson(c->side & 1);
        for (int i = first + 1; i <= first + 10 && n < kMaxCandidates; ++i)
            if (actIsCrossCandidate(person, i)) cand[n++] = uint8_t(i);
    }
    if (n == 0) {
        spSortSideByDistTo(c->side, kSortX * s, 0.0f, 0);
        const int o = plOwnNearestOther(person);
        if (validMate(o) && mtAngleDiffAbs(c->facing, c->angleTo[o]) < 96 && s * mtPersonAt(o)->pos[0] > kBoxEdgeX) {
            cand[n++] = uint8_t(o);
        } else {
            pointWithoutReceiver(person, c);
            return 0;
        }
    }
    int chosen = 0;
    bool refineIt = true;
    if (c->controlByte == 0) {
        float ax = kFarAimX * s, az = 0.0f;
        // A held direction moves the aim by up to 3072 in x but 4096 in z, so it tells more across
        // the goal than in depth. The candidate nearest the aim wins.
        if (ForcedDirCode != 0) {
            const uint16_t d = plGetDir8(person);
            ax += float(mtCosMul(d, 3072));
            az += float(mtNegSinMul(d, 4096));
        }
        double best = 0.0;
        for (int i = 0; i < n; ++i) {
            const PersonRecord* m = mtPersonAt(cand[i]);
            const double d2 = mtDistSqExact(m->pos[0], m->pos[2], ax, az);
            if (i == 0 || d2 < best) {
                best = d2;
                chosen = cand[i];
            }
        }
        // Mate numbers start at 1, so once one is picked the refinement is skipped.
        refineIt = chosen == 0;
    } else if (mtRandom(3) != 0) {
        for (int i = 0; i < n; ++i)
            if (i == 0 || std::fabs(mtPersonAt(cand[i])->pos[2]) < std::fabs(mtPersonAt(chosen)->pos[2])) chosen = cand[i];
        refineIt = chosen == 0;
    }
    if (refineIt) chosen = refine(c, cand, n);
    pointForReceiver(c, mtPersonAt(chosen));
    return uint8_t(chosen);
}
