// Meet aim and ability tests.
#include "match/actions/common/meetaim.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/touch.h"
#include "match/control/condition.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"

using namespace falls;

namespace {

constexpr int kCatchMotion = 955;
constexpr int kAimFrame = 24;  // motion frame 12, in half frames

// Clamps a step to a valid index of the predicted path: with 60 points, 75 gives 59 and -3 gives
// 0. An empty path gives index 0.
int predAt(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
double dist2To(float x, float z, int k) {
    const double dx = double(mtBall->predX[k]) - x, dz = double(mtBall->predZ[k]) - z;
    return dx * dx + dz * dz;
}
// The speed that covers the distance in step + 1 steps.
int32_t need(double dist, int step) {
    // At step 9 the distance is divided by 10, and the divisor never drops below 1. The cap keeps
    // the conversion to int32_t in range for very long distances.
    const double v = dist * double(plSpeedScale()) / double(step + 1 > 0 ? step + 1 : 1);
    return v > 16777216.0 ? 16777216 : int32_t(v);
}

}  // namespace

// Outside the holder case, three candidate aims are tried and the one whose catch contact point
// falls nearest the predicted ball wins. The corrections that follow may replace it, and later
// ones read the wantDir left by earlier ones, so their order matters.
void kpFaceBallDir(int person, int step) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int k = predAt(step);
    const uint32_t q = mtAngleToPoint(p, b.predX[k], b.predZ[k]);
    if (p->index == BallHolder) {
        p->wantDir = uint16_t(q);
        return;
    }
    const uint32_t kept = p->flickPower & 0xFFFFu;
    const int half = predAt(step / 2);
    const uint32_t aims[3] = {mtAngleToPoint(p, b.predX[half], b.predZ[half]), kept, mtAngleReverse(b.dir)};
    uint32_t aim = aims[0];
    double best = 0.0;
    for (int i = 0; i < 3; i++) {
        // The contact point comes back in the shared BodyPoint, so it has to be measured before
        // the next aim is tried. On equal distances the earlier aim stays.
        mtMotionContactPoint(p, kCatchMotion, kAimFrame, uint16_t(aims[i]), mirrorOf(p));
        const double d2 = dist2To(BodyPoint[0], BodyPoint[2], k);
        if (i == 0 || d2 < best) {
            best = d2;
            aim = aims[i];
        }
    }
    if (mtAngleDiffAbs(kept, b.dir) >= 96 && b.speed > 4096) aim = mtAngleStepToward(aim, mtAngleReverse(b.dir), 4096);
    p->wantDir = uint16_t(aim);
    if (mtAngleDiffAbs(kept, p->facing) < 33 && mtAngleDiffAbs(p->facing, q) < 17 && p->runSpeed >= 2049) p->wantDir = uint16_t(q);
    const uint32_t dk = mtAngleDiffAbs(kept, b.dir);
    if (mtAngleDiffAbs(p->wantDir, q) < 33 && dk >= 64 && dk <= 124 && mtAngleDiffAbs(kept, q) < 33)
        p->wantDir = uint16_t(mtAngleStepToward(q, mtAngleReverse(b.dir), 4096));
    if (mtAngleDiffAbs(p->facing, p->wantDir) >= 96 && mtAngleDiffAbs(kept, p->facing) < 33) p->wantDir = p->facing;
    // Being last, this overrides the choices above: a ball slower than 4096 does not make the
    // person turn far from his present facing.
    if (mtAngleDiffAbs(p->facing, p->wantDir) >= 64 && b.speed < 4096) p->wantDir = p->facing;
}

// The aim is settled first, then a chain of speed and timing tests may refuse the strike. wantDir
// is already changed when a test returns 0, so a caller cannot take a refusal as having no effect.
int aiStrikeApproachOk(int person, int step, int mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int k = predAt(step);
    const int m = int(p->kickRunSpeed & 0xFFFF);
    const int32_t run = p->runSpeed;
    const uint8_t mir = uint8_t(mirror & 1);
    // The aim whose contact point sees the ball nearest along the run.
    uint32_t aim = p->wantDir;
    double gap = 0.0;
    // Returns the distance from the contact point, shifted by vx and vz, to the ball. It also
    // overwrites BodyPoint and ContactDir, which is why the callers below save the direction they
    // want to keep.
    auto place = [&](uint32_t w, float vx, float vz) {
        mtMotionContactPoint(p, m, kAimFrame, uint16_t(w), mir);
        const float cx = BodyPoint[0] + vx, cz = BodyPoint[2] + vz;
        ContactDir = uint16_t(mtAngleTo(cx, cz, b.predX[k], b.predZ[k]));
        return std::sqrt(dist2To(cx, cz, k));
    };
    if (run > 1024) {
        const uint32_t goal = mtAngleReverse(b.dir);
        uint32_t w = p->wantDir, bestDir = 0;
        uint32_t bestGap = 65536;
        for (int i = 0; i < T(2); i++) {
            const double g = place(w, 0.0f, 0.0f);
            const uint32_t off = mtAngleDiffAbs(ContactDir, p->moveDir);
            if (off < bestGap) {
                // The smallest angle between the line from contact point to ball and the present
                // movement decides, not the smallest distance; gap is only remembered for the
                // winner.
                bestGap = off;
                aim = w;
                bestDir = ContactDir;
                gap = g;
            }
            if (w == goal) break;
            w = mtAngleStepToward(goal, w, 2048);
        }
        // bestGap is still 65536 when the sweep chose nothing, and the present wantDir is then
        // measured instead.
        if (bestGap == 65536) gap = place(aim, 0.0f, 0.0f), bestDir = ContactDir;
        ContactDir = uint16_t(bestDir);
    } else {
        gap = place(aim, 0.0f, 0.0f);
    }
    p->wantDir = uint16_t(aim);
    const uint16_t keptContact = ContactDir;
    const int32_t n1 = need(gap, step);
    // A tiredness of 0 gives 5376 and one of 100 gives 4176. At a run of 6000 and tiredness 0, a
    // strike needing less than 1800 is refused as too slow for the run.
    const int32_t fast = (448 - int32_t(p->tiredness)) * 12;
    if (run > 1024) {
        if (run > fast && n1 < run * 3 / 10) return 0;
        if ((m == 944 || m == 945) && n1 > run * 9 / 10 && n1 > mtTiredSpeed(p, 4352)) return 0;
    }
    if (!actMotionMeetsBall(person, m, aim, run * 9 / 10, 0, 0, step, 12, sysMotionBaseStep(), 2)) return 0;
    // A slow run is accepted here, before the later limits and without writing the motion's mirror
    // flag.
    if (run <= 1024) return 1;
    // The same with the run carried into the contact point.
    const int32_t n2 = need(place(aim, p->vel[0], p->vel[1]), step);
    ContactDir = keptContact;
    if (p->index == BallHolder) {
        const uint8_t opp = mtGetSideSelected((p->side & 1) ^ 1);
        const PersonRecord* o = mtPerson(opp);
        if (p->distTo[o->index % MT_PERSONS] > 262144u && n1 > run * 9 / 10 && n1 > 4096) return 0;
    }
    if (mtAngleDiffAbs(p->flickPower, b.dir) >= 96 && b.speed > 2048 && run < 2304) {
        if (n1 > n2 && (b.speed + run < 20481 || mtAngleDiffAbs(aim, b.dir) < 64)) return 0;
    }
    // At a run of 3000 a needed speed of 4100 is refused, being above both 4096 and 4024, while
    // 4090 passes this test.
    if (n1 > 4096 && n1 > run + 1024) return 0;
    if (n1 > p->topSpeed - 256) return 0;
    if (p->motion) p->motion->mirror = mir;
    return 1;
}

// In situation 1 the answer depends on the ball's predicted x and the person's motion; in
// situation 7 only the set piece kicker gets 1. A pending foul gives 0 before either is looked at.
int actBallOverGoalLine(int person) {
    if (refFoulIsPending()) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s == 1) {
        const uint32_t m = mtMotionIdOf(p);
        return std::fabs(mtBall->predX[predAt(T(0))]) >= 13529.0f && !(m >= 588 && m <= 594) ? 1 : 0;
    }
    if (s == 7) return p->index == mtPerson(SetPieceKicker)->index ? 1 : 0;
    return 0;
}

int actLandingIsStanding(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 0;
    const uint32_t m = mtMotionIdOf(p);
    return std::fabs(p->pos[0]) < 13529.0f && !(m >= 588 && m <= 594) ? 1 : 0;
}

// With a at 80 and condition 1, b is 20 + 2 = 22. If the second ability reaches 75, c is 22 too,
// so the random part is drawn with (35 - 22) / 4 = 3 and the quick chance with 5. The fixed part e
// is 19 / 4 = 4, and 2 or 4 is added before the conversion to steps.
int aiReactionFrames(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t a = int32_t(plRescalePercent(abilityField(p, 2, 0), 50));
    int32_t b = a / 4;
    switch (plSquadConditionByte(p->team & 1, p->squadSlot)) {
    case 0: b += 10; break;
    case 1: b += 2; break;
    case 3: b -= 10; break;
    case 4: b = 0; break;
    default: break;
    }
    const int32_t c = plRescalePercent(abilityField(p, 6, 21), 20) >= 75 ? b : 0;
    const int32_t e = 99 - a < 20 ? (99 - a) / 4 : 6;
    const bool quick = mtChance(int16_t(c / 4));
    const int32_t r = mtRandom((35 - c) / 4);
    return taiFramesToSteps(r + e + (quick ? 2 : 4));
}

// A higher ability gives a lower class: 50 gives 5, 51 gives 2, 81 gives 1, 91 gives 0 and 96
// gives -1.
int actAbilityClass24(int person) {
    const uint32_t r = plRescalePercent(abilityField(mtPerson(uint32_t(person)), 6, 21), 20);
    return r < 51 ? 5 : r <= 80 ? 2 : r <= 90 ? 1 : r <= 95 ? 0 : -1;
}
