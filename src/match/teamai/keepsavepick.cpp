// The keeper's save motion pickers and timing: the run catch test, the
// table of save motions by height, the wait since the ball was played, the
// catch kind, the approach run onto the ball and the dive motions by height.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/receive/ballcontrol.h"
#include "match/core/reads.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/keeperline.h"
#include <cstdint>

using namespace keepsave;

namespace {

// The first candidate whose contact height at the frame lies nearest h.
int nearestByHeight(const PersonRecord* p, const int* cands, int count, float h, int frame) {
    // Needs at least one candidate, since cands[0] is read before the loop. contactHeight
    // overwrites BodyPoint on each pass, so afterwards it belongs to the last candidate tested,
    // and callers that need the chosen motion's contact point work it out again.
    int best = cands[0];
    float gap = -1.0f;
    for (int i = 0; i < count; ++i) {
        const float g = std::fabs(contactHeight(p, cands[i], frame) - h);
        // A negative gap means nothing has been measured yet. The strict comparison lets the
        // earlier entry win a tie, so the order of the tables matters.
        if (gap < 0.0f || g < gap) gap = g, best = cands[i];
    }
    return best;
}

// A quarter (or eighth) turn spread over the motion's length in steps.
uint16_t turnOver(int m, int32_t r) {
    const int steps = F(int(sysMotionBankPtr ? sysMotionLength(m) : 0));
    return steps > 0 ? uint16_t(r / steps) : 0;  // no frames: no turn
}

}  // namespace

int gkCanRunCatch(int keeper, uint32_t d) {
    const PersonRecord* p = mtPersonAt(keeper);
    if (diff(p->wantDir, p->moveDir) > 16 || diff(p->wantDir, p->facing) > 16) return 0;
    if (!holds(p) && !(BallTouchTimer > float(F(24)))) return 0;
    // Beyond 176 units (30976 is 176 squared) the lower speed bar is enough. Both bars drop by 12
    // per point of tiredness: at tiredness 10 they are 4744 and 5768.
    return (d > 30976 && p->runSpeed > lim(p, 4864)) || p->runSpeed > lim(p, 5888) ? 1 : 0;
}

int gkPickSaveMotion(int keeper, int frame, int wide) {
    static constexpr int kNear[12] = {353, 948, 950, 956, 954, 952, 353, 958, 959, 962, 961, 960};
    static constexpr int kFar[12] = {353, 949, 951, 957, 955, 953, 353, 958, 959, 962, 961, 960};
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int f = idx(frame);
    // A ball moving faster vertically than along the ground doesn't get the reaching half,
    // whatever the caller asked for.
    if (std::abs(b.predVertSpeed[f]) > b.predSpeed[f]) wide = 0;
    bool reaching = false;
    if (wide) {
        // Motion 953 is the probe: its contact point on the nearer side is compared with the ball,
        // and only a wide gap at a moderate angle opens the reaching half.
        const int mir = actContactSideNearer(keeper, 953, 12, p->wantDir, frame);
        mtMotionContactPoint(p, 953, 12, p->wantDir, uint8_t(mir & 1));
        const float gap = std::sqrt(float(d2(BodyPoint[0], BodyPoint[2], px(f), pz(f))));
        const uint32_t a = diff(mtAngleToPoint(p, px(f), pz(f)), p->wantDir);
        reaching = gap > float(p->runSpeed) && gap > 2304.0f && a >= 28 && a <= 96 &&
                   d2(p->pos[0], p->pos[2], px(f), pz(f)) > 9216;
    }
    const bool nearHalf = int64_t(b.speed) + int64_t(std::fabs(b.vertSpeed)) <= 12800 &&
                          (diff(b.dir, p->moveDir) <= 95 || p->runSpeed <= lim(p, 4352));
    int cands[6];
    for (int i = 0; i < 6; ++i) {
        // Offset 6 selects the reaching half. Its entries are the same in both tables, so near or
        // far makes a difference only in the first six.
        int m = (nearHalf ? kNear : kFar)[(reaching ? 6 : 0) + i];
        if (m == 949 && b.speed < 14336) m = 948;
        cands[i] = m;
    }
    // The ball's height at the look-ahead frame is matched with the contact height at motion frame
    // 12. The result replaces the save motion in the record, where gkSaveTimingOk and
    // gkSetupSaveMove read it back.
    setSaveMotion(p, nearestByHeight(p, cands, 6, py(f), 12));
    return 1;
}

int gkSaveTimingOk(int keeper) {
    const PersonRecord* p = mtPersonAt(keeper);
    if (!noHolder()) return 1;
    const int c = cls(keeper);
    if (mtBall->speed < 20480) return BallTouchTimer >= float(F(16 - c)) ? 1 : 0;
    const int m = saveMotion(p);
    // The wait depends on the motion, so one must be picked first. At class 3 a fast ball needs 25
    // frames since the touch for these four motions and 17 for the others.
    const int wait = (m == 353 || m == 958 || m == 959 || m == 962) ? F(28 - c) : F(20 - c);
    return BallTouchTimer >= float(wait) ? 1 : 0;
}

int gkPickRunCatchMotion(int keeper, int32_t height, int frame) {
    static constexpr int kRunCatches[6] = {346, 347, 350, 349, 348, 345};
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int n = F(12), f = idx(frame);
    const float ahead = px(n) + float(mtCosMul(p->wantDir, 256));
    if (sgn(p) * ahead > -9241.0f) return 0;  // only inside his own area
    int m = nearestByHeight(p, kRunCatches, 6, float(height), 12);
    if (b.predSpeed[f] <= 8192) {
        if (m == 348) m = 501;
        if (m == 349) m = 500;
    }
    mtMotionContactPoint(p, m, 12, p->wantDir, mirrorOf(p));
    const int32_t v = needSpeed(BodyPoint[0], BodyPoint[2], f, f + 1);
    // The accepted speed runs from 1536 to 6912 less 12 per point of tiredness. Above 4096 it also
    // may not exceed 95% of his present run: at 5000 the limit is 4750.
    if (v < 1536 || v > (576 - int32_t(p->tiredness)) * 12) return 0;
    if (v > 4096 && v > p->runSpeed * 95 / 100) return 0;
    if (diff(p->facing, p->wantDir) >= 48) return 0;
    const uint32_t run = diff(mtAngleTo(BodyPoint[0], BodyPoint[2], px(f), pz(f)), p->moveDir);
    if (run >= (diff(p->angleToBall, b.dir) >= 64 ? 48u : 40u)) return 0;
    // Written only once the tests have passed, so a refusal leaves the previous save motion in
    // place.
    setSaveMotion(p, m);
    return 1;
}

int gkCatchKind(int keeper, uint32_t d) {
    const PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int c = cls(keeper), n = F(12);
    if (noHolder() && BallTouchTimer < float(F(20 - c)) && p->runSpeed > lim(p, 4352) &&
        diff(p->facing, p->moveDir) <= 32)
        return 1;
    const uint32_t toBall = plDistSqToPredBall(keeper, n);
    if (gkCanRunCatch(keeper, d) && toBall < 409600 &&
        sgn(p) * (px(n) + float(mtCosMul(p->wantDir, 512))) > -9241.0f)
        return 2;
    const PersonRecord* o = mtPersonAt(oppLeader(p));
    if (diff(p->gkGuardDir, b.dir) >= 96 && diff(p->facing, o->facing) >= 80 && toBall < 262144) return 2;
    if (mtLastToucher() != p->index && b.speed > 22527) {
        // This has to come before the next test, as the two overlap between 30721 and 34816: a
        // ball at 32000 gives 0 when touched more than 40 frames ago, otherwise 1.
        if (b.speed <= 34816 && BallTouchTimer > float(F(40))) return 0;
        if (b.speed > 30720 || toBall > 2359296) return 1;
    }
    return 0;
}

void gkSetupSaveMove(int keeper) {
    PersonRecord* p = mtPersonAt(keeper);
    const BallRecord& b = *mtBall;
    const int m = saveMotion(p), n = F(12), first = n - F(6);
    int32_t ts = p->runSpeed * 9 / 10;
    if ((m >= 614 && m <= 616) || (m >= 944 && m <= 962)) ts = std::min(ts, lim(p, 5888));
    const int32_t top = topHeight(p);
    uint8_t mir = mirrorOf(p);
    mtMotionContactPoint(p, m, 12, p->wantDir, mir);
    int32_t ref = needSpeed(BodyPoint[0], BodyPoint[2], first, first + 1);
    int j = n, left = 0;
    // Walks the meeting step later and stops once the speed held in ref suits him better than the
    // one for the next step: nearer to 90% of his run when he is roughly on course, or simply
    // lower when he must turn. With n = 12, stopping at k = 8 leaves 3 steps over. If nothing
    // fits, the meeting stays at n.
    for (int k = first; k < n; ++k) {
        mir = uint8_t(actContactSideNearer(keeper, m, 0, p->wantDir, k) & 1);
        mtMotionContactPoint(p, m, 12, p->wantDir, mir);
        const float yk = py(k);
        // Heights are negative upwards, so a value below top is above his hands. Contact heights
        // 64 or more off the ball are passed over too.
        if (yk < float(top) || std::fabs(yk - BodyPoint[1]) >= 64.0f) continue;
        const int32_t v = needSpeed(BodyPoint[0], BodyPoint[2], k + 1, k + 2);
        const uint32_t e = diff(p->moveDir, mtAngleTo(BodyPoint[0], BodyPoint[2], px(k), pz(k)));
        if (diff(p->gkGuardDir, b.dir) >= 96 && b.speed > 12288 && p->runSpeed < 3072 && v < ref) continue;
        const bool refFits = e <= 32 ? std::abs(ts - ref) < std::abs(ts - v) : ref < v;
        if (refFits) {
            j = k;
            left = n - 1 - k;
            break;
        }
        ref = v;
    }
    if (p->motion) p->motion->mirror = mir;
    mtMotionContactPoint(p, m, 12, p->wantDir, mir);
    // Speed and direction are replaced here, so whatever judges his present run, such as
    // gkCanRunCatch, has to be asked before this.
    p->runSpeed = needSpeed(BodyPoint[0], BodyPoint[2], j, j + 1);
    p->moveDir = uint16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], px(j), pz(j)));
    p->gkQuickStart = uint8_t(left);
    p->motionSpeed = p->runSpeed;
    p->touchMode = 0;
    p->turnRate = j > 0 ? uint16_t(mtAngleDiff(p->wantDir, p->facing) / uint32_t(j)) : 0;
}

int gkPickDiveMotionA(int keeper, int32_t height) {
    static constexpr int kNear[5] = {968, 967, 977, 973, 974};
    PersonRecord* p = mtPersonAt(keeper);
    const int m = nearestByHeight(p, kNear, 5, float(height), 0);
    // The motion is only returned, not stored, while turnRate is already changed even if the
    // caller then decides against the dive.
    p->turnRate = turnOver(m, 8192);
    return m;
}

int gkPickDiveMotionB(int keeper, int32_t height) {
    static constexpr int kFar[5] = {964, 966, 976, 972, 970};
    PersonRecord* p = mtPersonAt(keeper);
    const int m = nearestByHeight(p, kFar, 5, float(height), 0);
    // Twice the turn of the near dives, spread over the motion's own length.
    p->turnRate = turnOver(m, 16384);
    return m;
}
