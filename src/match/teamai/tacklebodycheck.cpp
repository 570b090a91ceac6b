// The body check of a challenger on the run: the opposing person nearest to
// him is knocked down when the challenge motion's reach meets him, and the
// referee judges it. And whether a tackle that has just played the ball goes
// through the man as well.
#include <cmath>

#include "match/actions/fall/knockdown.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/tacklecalls.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr int TACKLE_KIND = 32;  // header kind byte (bit 0 cleared) of the tackle motions
constexpr int RUN_REACH = 192;

// The reach of a challenge motion at its frame; 0 when it makes no contact.
int32_t reachAt(uint32_t m, int f, const PersonRecord* p, const PersonRecord* n) {
    switch (m) {
        case 726: return 128;
        case 727: return (f > 9 && f <= 40) ? 256 : 0;
        case 728: return f > 10 ? 128 : 0;
        case 729: case 730: return f > 3 ? 256 : 0;
        case 731: return f > 10 ? 128 : 0;
        case 733: case 734: case 735: return f > 2 ? 256 : 0;
        case 163: return 256;
        case 4: case 5: case 7: case 8: case 132: case 154: case 155: case 156:
            // A run into him counts only across his way, one time in three.
            if (mtAngleDiffAbs(p->facing, n->facing) <= 32) return 0;
            return mtRandom(3) == 0 ? RUN_REACH : 0;
        default: return 0;
    }
}

int64_t sq(float ax, float az, float bx, float bz) {
    const int64_t dx = int64_t(ax) - int64_t(bx), dz = int64_t(az) - int64_t(bz);
    return dx * dx + dz * dz;
}

}  // namespace

void taiCheckTackleContact(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int opp = (p->side ^ 1) & 1;
    spPickNearestPairCore(opp, p->pos[0], p->pos[2], 1, 0);
    const uint8_t ni = SideNearestPair[opp][0];
    if (ni == 0 || ni > 22) return;
    const int n = ni;
    if (taiIsPersonBusy(n)) return;
    // The duel break of the strike state is not asked: only the tackle
    // state's steps run this check.
    PersonRecord* N = mtPerson(uint32_t(n));
    const uint32_t e = mtAngleDiffAbs(p->facing, p->angleTo[n]);
    if (e >= 96 || !p->motion) return;
    const uint32_t m = p->motion->motionId;
    const int f = int(p->motion->frame);
    const int32_t R = reachAt(m, f, p, N);
    if (R == 0) return;
    const uint8_t mirror = p->motion->mirror;
    bool clean = false;
    if (m >= 727 && m <= 735 && (m != 728 || f < 33)) {
        mtMotionContactPoint(p, int(m), f, p->facing, mirror);
        clean = p->distSqToBall >= 0x40000u || sq(BodyPoint[0], BodyPoint[2], N->pos[0], N->pos[2]) <= 16384;
    }
    const MotionHeader* h = sysMotionGetHeader(int(m));
    if (h && (h->kindByte & ~1u) == TACKLE_KIND) {
        if (!actFeetTouch(p->index, n, 0)) return;
    } else {
        const int32_t d = int32_t(std::sqrt(double(p->distTo[n])));
        if (e > 64 || d >= R - int32_t(e)) return;
    }
    if (p->index == LastToucherHistory[0]) return;
    actKnockDown(p->index, n, 2);
    mtMotionContactPoint(p, int(m), f, p->facing, mirror);
    if (refFoul.delay != REF_NO_FOUL || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || e > 48) return;
    if (sq(BodyPoint[0], BodyPoint[2], mtBall->pos[0], mtBall->pos[2]) <= 16384) return;  // he played the ball
    RefChallengeResult r = taiEvalChallenge(p->index, n, 1);
    if (r.severity == 0 && clean) {
        r.kind = 0;
        r.severity = 1;
    }
    if (mtGameModeWord == 5 && !mtMode5FoulAllowed()) return;
    if (r.severity == 0) return;
    if (!clean) r.severity = 1;
    taiJudgeFoul(p->index, n, int(r.kind), int(r.severity));
}

namespace {
constexpr int64_t kChallengeReach = 256;  // an opponent on the ball, a metre from where the foot met it
}  // namespace

// The tackle goes through an opponent who stands within reach of the contact
// point (BodyPoint, set by the caller); a team-mate or himself never. Only
// mode 0 is asked.
int taiCanChallenge(int person, int target, int) {
    if (target < 1 || target >= MT_PERSONS || target == person) return 0;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* t = mtPerson(uint32_t(target));
    if ((t->side & 1) == (p->side & 1)) return 0;
    const int64_t dx = int32_t(BodyPoint[0] - t->pos[0]), dz = int32_t(BodyPoint[2] - t->pos[2]);
    return dx * dx + dz * dz < kChallengeReach * kChallengeReach ? 1 : 0;
}
