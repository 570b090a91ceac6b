// The ball meet point search: walks the predicted path in strides that
// shrink as the person gets closer and stops at the first entry the person
// can reach in time under the rule set of the caller's kind.
#include "match/control/motion/meetpoint.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/common/meetcalls.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "match/core/actionstates.h"

namespace {

constexpr int32_t kGoalLineX = 13465;   // the goal lines
constexpr int32_t kTouchLineZ = 8729;   // the touch lines
constexpr int32_t kOneMetre = 256;
constexpr int32_t kSingleFrameRange = 512;  // within 2 metres every entry is probed

int64_t isqrt(int64_t v) {
    // The floating-point root is only a first guess; the two loops correct it to the exact whole
    // root, so 99 gives 9.
    if (v <= 0) return 0;
    int64_t r = int64_t(std::sqrt(double(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// A stride is at least one entry: a table entry of 0 (low frame rates)
// would walk on the spot for ever.
int32_t stride(int32_t k) {
    const int32_t s = plSteps(k);
    return s < 1 ? 1 : s;
}

// ACCEPT ends the walk with the stored result and FALLBACK ends it with a direct travel time. SKIP
// moves on by one stride; GO_ON only lets a filter hand the entry to the next test.
enum Verdict { GO_ON, SKIP, ACCEPT, FALLBACK };

// The settings are filled once by plFindBallMeetPoint, while the entry fields are rewritten by
// each probe. step and result carry over from one probe to the next.
struct Walk {
    int person;
    PersonRecord* p;
    int kind;
    bool strict;
    int32_t heightLimit, lowLimit, perFrame, reachBonus, horizon;
    int64_t oppDist;
    // The entry under test.
    int32_t i, step, x, y, z, vb, vy, g, h2, result;
    int64_t d2, q;
    uint32_t a;

    int team() const { return p->team & 1; }
    int32_t tired(int32_t v) const { return v - 12 * int32_t(p->tiredness); }
    int32_t H(int32_t k) const { return plHeightLimit(person, k); }
    // Lookahead may run past either end of the walk, so the index is held within 0 to horizon - 1.
    float predY(int32_t n) const { return mtBall->predY[n < 0 ? 0 : n >= horizon ? horizon - 1 : n]; }
    bool tooHigh(int32_t k) const { return y < -H(k); }

    int64_t d2Now() const {
        const double dx = double(x) - double(p->pos[0]), dz = double(z) - double(p->pos[2]);
        return int64_t(dx * dx + dz * dz);
    }

    Verdict kindFilter() const {
        const BallRecord& b = *mtBall;
        const int32_t flight = b.possessionCountdown;
        switch (kind) {
        case 6: return filter6();
        case 10:
            // a is the bearing from the person to the entry. A ball heading more than 32 off it is
            // passed over while the next stride still falls inside the possession countdown.
            return mtAngleDiffAbs(b.dir, a) > 32 && i + step < flight ? SKIP : GO_ON;
        case 11:
            return mtAngleDiffAbs(p->refDir, a) < 96 && mtAngleDiffAbs(p->facing, a) >= 32 ? SKIP : GO_ON;
        case 32:
            if (vb > p->topSpeed + 512) return SKIP;
            // From entry 32 on, a ball slower than 5376 passes without the height and countdown
            // tests below.
            if (i >= 32 && vb < 5376) return GO_ON;
            if (tooHigh(160) && vy < -1504) return SKIP;  // still rising fast
            if (SideOutOfPossession[team()] == 1) return GO_ON;
            return filter6();
        case 34:
            return mtAngleDiffAbs(p->refDir, a) >= 16 || flight > i + step ? SKIP : GO_ON;
        default: return GO_ON;
        }
    }
    Verdict filter6() const {
        const int32_t flight = mtBall->possessionCountdown;
        // If plSteps(32) is 32 and the countdown 50, entry 10 is skipped since 50 > 42. Entry 20
        // passes here, but with a stride of 5 it still needs a bearing within 4 of refDir, as 50 >
        // 25.
        if (flight > plSteps(32) + i) return SKIP;
        if (flight > i + step && !(mtAngleDiffAbs(p->refDir, a) < 4)) return SKIP;
        return GO_ON;
    }

    // Kinds 2, 3 and 8 near a goal.
    Verdict goalCheck() const {
        const int32_t ax = std::abs(x);
        if (ax > 9561) {
            if (ax > 13381 && y > -708 && y < -624 && std::abs(z) < 995) return ACCEPT;
            if (vb < 8193) return ACCEPT;
            // oppDist is compared with squared distances. An opponent less than 512 squared beyond
            // the person's own d2 counts as pressure and lets a faster ball be taken.
            if (oppDist < d2 + int64_t(512) * 512 && taiFramesToSteps(40) <= BallTouchTimer && vb < 12289)
                return ACCEPT;
        }
        const int32_t t22 = taiFramesToSteps(22 - actAbilityClass24(person));
        // The ball a little later clearly above the body point the caller prepared.
        if (float(t22) <= BallTouchTimer && predY(plSteps(16) + i) + 16.0f < BodyPoint[1]) return ACCEPT;
        if (g < 65 || d2 < q || vb < 5121) return ACCEPT;
        if (h2 > 104) return SKIP;
        // Only the own goal counts here. For side 0, an entry at x -12600 and z 200 is 865 and 200
        // away, 788225 squared, inside 963 squared (927369), and is accepted.
        const int64_t gx = p->side ? kGoalLineX : -kGoalLineX;
        const int64_t dx = x - gx;
        return dx * dx + int64_t(z) * z <= int64_t(963) * 963 ? ACCEPT : SKIP;
    }
    Verdict tail() const {
        if (std::abs(vy) > 12032) return ACCEPT;
        // Accepted if the person is within one frame's ball travel of the entry or the ball's line
        // is less than 65 off the bearing.
        return d2 < q || g < 65 ? ACCEPT : SKIP;
    }
    Verdict kind3() const {
        const uint32_t bd = p->ballDist;
        // A distant ball, a near opponent or a person almost at top speed settles for this entry;
        // only without such haste do the stricter goal rules apply.
        if (bd > 3072 || (g < 96 && bd > 2048) || (d2 > int64_t(1280) * 1280 && oppDist < int64_t(2560) * 2560) ||
            oppDist < int64_t(2048) * 2048 || (p->runSpeed > p->topSpeed - 512 && d2 < int64_t(2048) * 2048))
            return ACCEPT;
        return goalCheck();
    }
    Verdict strictRules() const {
        switch (kind) {
        case 1: {
            // The speed needed to arrive on time: a distance of 1280 at entry 63 with scale 256
            // needs 1280 x 256 / 64 = 5120. Counting from i + 1 keeps entry 0 from dividing by
            // zero.
            const int32_t need = plDivByCount(int32_t(isqrt(d2)) * int32_t(plSpeedScale()), i + 1, 0);
            if (vb < 4096) return ACCEPT;
            if (p->distSqToBall > 512u * 512u && result >= taiFramesToSteps(48) && need < tired(4352) && vb < 9216)
                return ACCEPT;
            if (vb < 15360 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) >= 120 &&
                float(result) + BallTouchTimer >= float(taiFramesToSteps(96)) && !tooHigh(96))
                return vy < -1504 ? ACCEPT : tail();
            return tail();
        }
        case 2: return goalCheck();
        case 3: return kind3();
        case 5:
            if (d2 < q || g < 65) return ACCEPT;
            if (BallTouchTimer >= 96.0f) {
                if (d2 > int64_t(384) * 384 && !tooHigh(336)) return ACCEPT;
                if (vb < 4096 && y >= -384) return ACCEPT;
            }
            return SKIP;
        // Kind 8 is kind 3 limited to the ends of the pitch.
        case 8: return std::abs(x) < 9561 ? SKIP : kind3();
        case 9:
            if (std::abs(x) < 9561) return SKIP;
            return vb < 8192 ? ACCEPT : tail();
        default: return ACCEPT;  // 0, 4, 6, 7 and the kinds outside 1..9
        }
    }

    // One probed entry: steps 1 to 18 of the walk.
    Verdict probe() {
        BallRecord& b = *mtBall;
        // The ball record is written before any test, so however the walk ends it holds the last
        // probed entry, including one that was skipped.
        b.meetSteps = i;
        b.meetX = b.predX[i];
        b.meetY = b.predY[i];
        b.meetZ = b.predZ[i];
        b.meetFrames = uint8_t(i + 1);
        x = int32_t(b.predX[i]);
        y = int32_t(b.predY[i]);
        z = int32_t(b.predZ[i]);
        vb = b.predSpeed[i];
        vy = b.predVertSpeed[i];
        a = mtAngleTo(p->pos[0], p->pos[2], b.predX[i], b.predZ[i]);
        // The filters read step before it is renewed below, so they see the stride that led here,
        // and a skip at this point repeats that stride.
        if (kindFilter() == SKIP) return SKIP;
        if (kind == 2 && std::abs(x) >= 13209 && std::abs(z) < 961 && (y > -704 || std::abs(x) >= 13273))
            return FALLBACK;  // into the goal mouth
        const int32_t bx = int32_t(b.pos[0]), bz = int32_t(b.pos[2]);
        // Counts only a ball now at least 32 inside the line whose entry is on or past it; a ball
        // already at the edge doesn't trigger it.
        if ((std::abs(bx) <= kGoalLineX - 32 && std::abs(x) >= kGoalLineX) ||
            (std::abs(bz) <= kTouchLineZ - 32 && std::abs(z) >= kTouchLineZ))
            return FALLBACK;  // the ball leaves the pitch
        const bool noHolder = BallHolder == 0;
        // A gap of 0 passes the later angle limits, so kind 0 in a strict search ignores the
        // ball's line except for a loose ball touched within the last 16 frames' steps.
        g = (kind == 0 && strict && !(float(plSteps(16)) >= BallTouchTimer && noHolder)) ? 0 : int32_t(mtAngleDiffAbs(b.predDir[i], a));
        if (float(plSteps(32)) >= BallTouchTimer && SideOutOfPossession[team()] == 1 && p->runSpeed > tired(4352) &&
            mtAngleDiffAbs(b.dir, p->moveDir) < 49) {
            const uint32_t r = mtAngleDiffAbs(p->runDir, a);
            if (r >= 32 && r < 65) return SKIP;
        }
        d2 = d2Now();
        // A distance of 2560 strides by plSteps(10). This stands before the height test so that a
        // ball too high still renews the stride.
        step = d2 < int64_t(kSingleFrameRange) * kSingleFrameRange ? 1 : stride(int32_t(isqrt(d2) / kOneMetre));
        if (y < heightLimit) return SKIP;
        h2 = int32_t(mtAngleDiffAbs(b.predDir[i], p->refDir));
        // At 21 units a frame with a bonus of 32, entry 40 reaches 872; an entry 800 away passes.
        int64_t reach = reachBonus + int64_t(i) * perFrame;
        if ((kind == 4 || kind == 7 || kind == 11) && BallTouchTimer >= float(plSteps(16)) && h2 >= 40 && h2 <= 88 &&
            vb > 8192 && g >= 17 && g <= 67)
            reach = int64_t(i) * perFrame + 896;
        if (kind == 2 && y < heightLimit + 128 && vy < -3008) return SKIP;
        // Keeps the first nonzero entry that passes the height tests, and ACCEPT returns this one.
        // The accepted entry itself is in meetSteps, which can be later.
        if (result == 0) result = i;
        if (!strict && kind != 35 && g >= 68 && d2 >= 2305 && (float(plSteps(24)) >= BallTouchTimer || y < lowLimit / 2))
            return SKIP;
        if (d2 > reach * reach) return SKIP;
        // Zero stands for not yet set, so the height of the first entry within reach is kept.
        if (b.meetHeight == 0) b.meetHeight = y;
        if (kind == 35 || kind == 10) return ACCEPT;
        if (noHolder) {
            // A loose ball that is slow, near the ground and not dropping fast is taken at once by
            // every kind but 8.
            if (!(kind == 8 || vb > 2048) && y >= -56 && vy < 1504) return ACCEPT;
            if (g >= 65 && b.speed >= 5121 && float(plSteps(24)) >= BallTouchTimer && kind != 2 && kind != 3)
                return SKIP;
        }
        // Ball travel per frame at 60 a second: 5376 gives 21, so q is 441 and d2 must be below
        // that.
        const int64_t v = vb / 256;
        q = v * v;
        if (!strict) return d2 < q || g < 65 ? ACCEPT : SKIP;
        return strictRules();
    }
};

}  // namespace

float plSpeedScale() {
    // Before the rate is set the match runs at 60.
    return mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
}

int32_t plSteps(int32_t k) {
    if (k < 0) k = 0;
    // The table is read only up to 32; longer spans are converted by the call.
    return k <= 32 ? int32_t(FrameStepTable[k]) : taiFramesToSteps(k);
}

int32_t plMeetHorizon() {
    // At least 1, so horizon - 1 is a valid index, and never more than the arrays hold.
    const int32_t h = taiFramesToSteps(BALL_PREDICT_STEPS);
    return h < 1 ? 1 : h > BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS : h;
}

int32_t plHeightLimit(int person, int32_t k) {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(uint32_t(person)));
    const int32_t a = sq ? int32_t(mtAbilityBits(sq->ability, ABIL_BODY_SIZE)) : 0;
    // Without a squad record a is 0, and k 420 gives 148 x 420 / 183 = 339.
    return (148 + a) * k / 183;
}

// The second parameter is unnamed and plays no part. Callers get the answer in two places: the
// return value and the meet fields of the ball record.
int32_t plFindBallMeetPoint(int person, int, int32_t speed, int kind, int32_t reachBonus, int32_t heightLimit) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    const uint8_t st = p->actionState;
    const int32_t floor = (st == ACT_7_MOVE_TO_POSITION || st == ACT_16_KNOCKED_DOWN) ? 2048 : (448 - int32_t(p->tiredness)) * 12;
    // Slow requests are raised: at tiredness 48 the floor is 400 x 12 = 4800.
    if (speed < floor) speed = floor;

    Walk w{};
    w.person = person;
    w.p = p;
    w.kind = kind;
    w.perFrame = int32_t(float(speed) / plSpeedScale());
    w.reachBonus = reachBonus;
    w.horizon = plMeetHorizon();
    b.meetHeight = 0;
    b.meetFrames = 1;
    w.step = stride(int32_t(isqrt(p->distSqToBall) / kOneMetre) + 1);

    ReachRecord* rec = taiReachRecordOf(person);
    // The mark lives in the second state byte: it keeps later searches strict
    // (a restart too) and tells the receive run its reach was planned in full.
    w.strict = rec->spare == 1 || taiMeetSearchStrict(person) != 0;
    if (w.strict) {
        rec->spare = 1;
        w.heightLimit = heightLimit;
    } else {
        const SquadParamRecord* sq = mtPersonSquad(p);
        // A search that isn't strict drops the caller's limit for one from the ability: a rescaled
        // 60 gives -679.
        w.heightLimit = int32_t(plRescalePercent(sq ? mtAbilityBits(sq->ability, ABIL_C0) : 0u, 50)) - 739;
    }
    w.lowLimit = actScaleByAbility36(person, -384);
    // The opponent distance is fetched only for these kinds; for others it stays 0.
    w.oppDist = (kind == 2 || kind == 3 || kind == 8 || kind == 11) ? int64_t(plDistToOppActive(person)) : 0;

    for (w.i = 0; w.i < w.horizon; w.i += w.step) {
        switch (w.probe()) {
        case ACCEPT: return w.result;
        case FALLBACK: {
            if (b.meetHeight == 0) b.meetHeight = w.y;
            // The straight run to the entry in steps, 2100 / 21 = 100, capped below at horizon -
            // 1. It replaces the i + 1 that the probe put in meetFrames.
            const int32_t t = plDivByCount(int32_t(isqrt(w.d2Now())), w.perFrame, w.horizon - 1);
            const int32_t f = t < w.horizon - 1 ? t : w.horizon - 1;
            b.meetFrames = uint8_t(f);
            return f;
        }
        default: break;
        }
    }
    // Nothing was accepted. The result can still be nonzero, from an entry that was low enough but
    // not reachable or not allowed.
    b.meetFrames = uint8_t(w.horizon - 1);
    return w.result;
}
