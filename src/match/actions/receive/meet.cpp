/*
 * Decides whether a motion begun now would bring its contact point onto the ball's predicted path
 * by the contact frame. The distance left is turned into a needed speed and an approach direction,
 * once for the given ball entry and once for the next, so that meeting now can be weighed against
 * waiting. Speed limits per motion come first, then one verdict for a person who nearly stands, or
 * two stages of rules for a moving one. Besides the answer it leaves ContactSpeed and ContactDir,
 * and some rules write waiting or slowing marks on the person.
 */
#include "match/actions/receive/meet.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/receive/meetkit.h"
#include "match/control/motion/touch.h"
#include "match/control/motionsets.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"

using namespace rcv;

namespace {

// The speed that carries the contact point over dist (truncated to whole
// units) in t 1/256 frames. Far points times the rate factor pass 32 bits.
int32_t neededSpeed(float dist, int32_t t) {
    // t must be above zero, which actMotionMeetsBall checks first. At a scale of 1, a distance of
    // 300.7 counts as 300, and 10 frames (t = 2560) need a speed of 30.
    const double v = std::trunc(double(int64_t(dist)) * double(plSpeedScale()) * 256.0 / double(t));
    // Saturates instead of casting a value that does not fit, so a far ball simply fails the later
    // speed tests.
    return v >= 2147483647.0 ? 2147483647 : int32_t(v);
}

int32_t absDiff(int32_t a, int32_t b) {
    // Subtracts in 64 bits because a needed speed may already sit at the 32-bit maximum.
    const int64_t d = int64_t(a) - int64_t(b);
    return int32_t(d < 0 ? (-d > 2147483647 ? 2147483647 : -d) : (d > 2147483647 ? 2147483647 : d));
}

// What the motion and the candidate's situation allow as the needed speed; a
// candidate that cannot fit at all answers false. mode may become 2.
bool speedCap(const PersonRecord* p, uint32_t m, uint32_t dir, int mirror, uint32_t approach, int32_t needed,
              int32_t& cap, int& mode) {
    const int32_t speed = p->runSpeed, top = p->topSpeed;
    const uint32_t dF = mtAngleDiffAbs(p->facing, approach), dD = mtAngleDiffAbs(dir, approach), dBall = mtAngleDiffAbs(approach, mtBall->dir);
    const bool toucher = mtLastToucher() == p->index;
    // The starting cap. Branches that call lower can only tighten it; branches that assign cap
    // replace it and may go above it.
    cap = mtAngleDiffAbs(p->moveDir, mtBall->dir) < 64 ? mtTiredSpeed(p, 7424) : mtTiredSpeed(p, 6400);
    auto lower = [&cap](int32_t v) {
        if (v < cap) cap = v;
    };
    if (within(m, 823, 826) || within(m, 828, 831)) {
        cap = mtTiredSpeed(p, 7936);
    } else if (within(m, 832, 834)) {
        cap = top * 90 / 100;
    } else if (in(m, {835, 840, 841, 877, 457})) {
        if (dF <= 32 && dD <= 32)
            cap = top;
        else
            lower(mtTiredSpeed(p, 4352));
    } else if (in(m, {836, 838, 842, 844})) {
        lower(mtTiredSpeed(p, 5376));
    } else if (in(m, {837, 843})) {
        // An assignment, not a lowering: away from the ball's direction the cap rises to the 6912
        // level, above the usual 6400 one.
        cap = dBall < 96 ? mtTiredSpeed(p, 4352) : mtTiredSpeed(p, 6912);
    } else if (in(m, {839, 845, 867, 455, 791, 792, 794})) {
        int32_t a = toucher ? std::max(speed + 512, mtTiredSpeed(p, 4352)) : top * 95 / 100;
        // At a faster run the cap also stays within 120 percent of the present speed. With speed
        // 6000 and top 8000, a person who did not touch last gets 7200 instead of 7600.
        if (speed > mtTiredSpeed(p, 4352)) a = std::min(a, speed * 12 / 10);
        cap = a;
    } else if (in(m, {850, 858, 859, 860, 883, 884, 866, 868, 869, 880, 882, 885, 744, 745, 801})) {
        if (m == 866 && mtAngleDiffAbs(p->moveDir, dir) >= 64) return false;
        lower(mtTiredSpeed(p, 4352));
    } else if (m == 863 || m == 871) {
        // The holder may not speed up for motion 863; the other cases may gain 1024, up to the top
        // speed.
        cap = (m == 863 && BallHolder == p->index) ? std::min(speed, top) : std::min(speed + 1024, top);
    } else if (in(m, {864, 800, 816, 817, 818})) {
        lower(mtTiredSpeed(p, 4608));
    } else if (m == 873) {
        cap = mtTiredSpeed(p, 6912);
    } else if (m == 874) {
        cap = std::min(speed + 2048, top);
    } else if (in(m, {876, 887, 888, 892, 781, 784, 495, 496, 811})) {
        cap = mtTiredSpeed(p, 7424);
    } else if (in(m, {878, 879, 881})) {
        lower(mtTiredSpeed(p, 6400));
    } else if (m == 787) {
        lower(std::max(mtTiredSpeed(p, 4352), speed));
        lower(mtTiredSpeed(p, 6400));
    } else if (m == 780) {
        lower(mtTiredSpeed(p, 4864));
    } else if (m == 783) {
        cap = top;
    } else if (in(m, {782, 463, 464}) ||
               (m == 785 && mtAngleDiffAbs(towardSide(dir, mirror ? 0 : 1, 16384), approach) < 80)) {
        // 785 turns the quarter away from the mirror side (dir minus the mirror turn).
        if (dF < 41) lower(mtTiredSpeed(p, 4352));
        // Limits the gain over the present run: from 3000 the cap is at most 4536. Slower persons
        // skip this, or the cap would sink too low to start.
        if (speed > 2560) lower(speed + 1536);
        lower(mtTiredSpeed(p, 6400));
    } else if (m == 785) {
        // Reached by 785 only when its approach lies 80 or more from the quarter-turned side
        // tested above.
        lower(mtTiredSpeed(p, 3840));
    } else if (in(m, {511, 452, 453, 502, 807, 808, 809, 810, 812, 813, 814})) {
        cap = toucher ? speed + 256 : top + 256;
    } else if (in(m, {451, 480, 799})) {
        // A fast runner facing nearly the ball's own way cannot use these motions, whatever speed
        // is needed.
        if (speed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->facing, mtBall->dir) < 49) return false;
        lower(mtTiredSpeed(p, 6400));
    } else if (m == 789) {
        lower(mtAngleDiffAbs(towardSide(dir, mirror, 16384), approach) > 32 ? mtTiredSpeed(p, 3328) : 1024);
    } else if (in(m, {793, 796})) {
        lower(speed + 1024);
        lower(mtTiredSpeed(p, 5888));
    } else if (in(m, {797, 798})) {
        if (speed > mtTiredSpeed(p, 6400) && mtAngleDiffAbs(p->facing, mtBall->dir) < 49) return false;
        cap = 10240;
        // Mode 2 lifts the cap test and the ceiling over the reference speed in
        // actMotionMeetsBall, and makes the speed differences in generalAcceptance zero. A larger
        // need leaves the mode as it came.
        if (needed <= 10240) mode = 2;
    } else if (in(m, {803, 804, 815})) {
        cap = std::min(speed + 1024, top * 95 / 100);
    }
    return true;
}

// Rejections that look at the needed speed and the wanted direction only.
bool rejectedByNeed(const PersonRecord* p, uint32_t m, int32_t needed, uint32_t dD) {
    // Motion 775 joins this group only at a faster run; below that its direction is not tested
    // here.
    if (in(m, {563, 773, 774, 776, 777, 778, 399, 515}) || (m == 775 && p->runSpeed >= mtTiredSpeed(p, 4352)))
        if (dD >= 32) return true;
    // Motion 453 fails in two ways: a need well above both the 4352 level and the present run, or
    // a moderate need with the approach off the wanted direction.
    if (m == 453 && ((needed > mtTiredSpeed(p, 4352) && needed > p->runSpeed + 1024) || (needed >= 2049 && dD >= 32)))
        return true;
    if (in(m, {791, 792, 807, 808, 809, 810, 812, 813, 814, 832, 833, 834}) && needed >= 2049 && dD >= 32) return true;
    if (m == 805 && needed > 2048 && dD >= 16) return true;
    return false;
}

// How far under the reference speed the needed speed may lie.
int32_t allowance(const PersonRecord* p, uint32_t m) {
    // The first match wins, so the motion lists go before the action state: 835 during a shot gets
    // 4096, not 3072. With the default 2048, a reference speed of 5000 accepts needs from 2952 up.
    if (in(m, {805, 806})) return 1536;
    if (within(m, 157, 162)) return 2560;
    if (in(m, {815, 801, 451, 480, 782, 783, 784, 788, 797, 798, 799})) return 3072;
    if (in(m, {47, 353, 450, 614, 615, 616, 848, 849, 881, 939, 979, 980}) || within(m, 948, 962)) return 3584;
    if (in(m, {374, 375, 463, 464, 835, 836, 838, 841, 842, 844})) return 4096;
    if (in(p->actionState, {ACT_4_SHOT, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_10_CLEAR, ACT_65_CLEAR_OTHER_KIND})) return 3072;
    if (p->actionState == ACT_64_DRIBBLE_MOVE) return 3584;
    return 2048;
}

// The verdicts of a person that (nearly) stands.
int standingVerdict(const PersonRecord* p, uint32_t m, int32_t needed, int32_t needed1, uint32_t dA, uint32_t dD) {
    if (within(m, 850, 862) && dA >= 48) return 0;
    if ((within(m, 100, 102) || m == 567) && (dD >= 32 || dA >= 16)) return 0;
    if ((m == 846 || m == 847) && dA >= 48) return 0;
    // In these states the comparison with the next step is skipped, so even 846 is accepted once
    // the angle tests have passed.
    if (within(p->actionState, 36, 40)) return 1;
    // If the next ball entry needs clearly less speed, standing one step longer is better.
    if (needed > needed1 + 32) return 0;
    return m == 846 ? 0 : 1;
}

// PASS hands the candidate on to generalAcceptance; the other two settle the answer at once.
enum Verdict { REJECT = 0, ACCEPT = 1, PASS = 2 };

// Filled once in actMotionMeetsBall. Four entries compare the approach with the facing, the wanted
// direction, the movement and the ball's direction; dA1 compares the next step's approach with the
// movement.
struct Angles {
    uint32_t dF, dD, dA, dA1, dBall;
};

// The first tests a moving person's candidate must pass.
Verdict movingFirstTests(const PersonRecord* p, uint32_t m, uint32_t dir, int mirror, uint32_t approach,
                         int32_t needed, int32_t needed1, const Angles& a) {
    const int32_t speed = p->runSpeed;
    const auto passIf = [](bool ok) { return ok ? PASS : REJECT; };
    const auto lateralOnes = [&]() {  // 809, 810, 814 and the groups that end like them
        // When both speeds are under 2049 a wide angle can still pass. Above that, 32 is the
        // limit, and 20 once either speed exceeds the 4864 level: a need of 3000 at angle 24
        // passes, a need of 5500 does not.
        if (needed < 2049 && speed < 2049) return passIf((needed <= mtTiredSpeed(p, 4864) && speed <= mtTiredSpeed(p, 4864)) || a.dA < 20);
        if (a.dA >= 32) return REJECT;
        if ((needed > mtTiredSpeed(p, 4864) || speed > mtTiredSpeed(p, 4864)) && a.dA >= 20) return REJECT;
        return PASS;
    };
    const auto quickOnes = [&]() {  // 805, 806, 811, 832 to 834, 774
        if (a.dA >= 16) return REJECT;
        // The meeting must lie at least as straight ahead now as one step later, unless the angle
        // is already under 8.
        return passIf(a.dA <= a.dA1 || a.dA < 8);
    };
    if (in(m, {793, 794, 796, 863, 871, 872, 874, 875, 876})) return passIf(a.dD < 24);
    if (in(m, {846, 847}) || within(m, 850, 862)) {
        if (needed > speed + 1024 && needed > 2048) return REJECT;
        return passIf(a.dA < 32);
    }
    if (m == 848 || m == 849) return passIf(mtAngleDiffAbs(approach, towardSide(dir, mirror ? 0 : 1, 16384)) < 48);
    if (in(m, {873, 867, 455})) {
        if (a.dF >= 48) return REJECT;
        return passIf(a.dA < 16);
    }
    if (m == 888) return passIf(!(a.dD >= 32 || a.dA >= 24));
    if (in(m, {805, 806, 811, 832, 833, 834, 774})) return quickOnes();
    if (in(m, {452, 453, 502, 511, 791, 792, 803, 804, 807, 808, 812, 813, 815}) || within(m, 823, 826) ||
        within(m, 828, 831)) {
        if (speed > 3840 && a.dD >= 32) return REJECT;
        // Tested before lateralOnes because its slow branch would let a wide angle through.
        if (a.dA >= 32) return REJECT;
        return lateralOnes();
    }
    if (in(m, {809, 810, 814})) return lateralOnes();
    if (in(m, {495, 496, 887, 889, 891, 892})) {
        // A sideways approach is refused only when the need is a real part of the run or the run
        // is fast; slow corrections stay possible.
        if (a.dA >= 16 && needed > 2048 && (needed > speed * 9 / 10 || speed > mtTiredSpeed(p, 4352))) return REJECT;
        if (speed > mtTiredSpeed(p, 6400) && a.dA >= 16 && mtAngleDiffAbs(dir, mtBall->dir) <= 32) return REJECT;
        return PASS;
    }
    if (m == 775) return speed >= mtTiredSpeed(p, 4352) ? quickOnes() : PASS;
    // Three ways to pass: the approach keeps near the ball's direction, waiting gains nothing, or
    // the next step's need is at least 2048 under the run.
    if (m == 780 || m == 781) return passIf(a.dBall < 96 || needed <= needed1 || needed1 + 2048 <= speed);
    if (m == 783 || m == 786) return passIf(needed < 3073 || needed <= speed + 2048);
    if (m == 784 || m == 490) return passIf(needed <= speed + 512);
    // The one motion accepted here outright; at a wider angle it still goes through the general
    // rules.
    if (m == 788) return a.dA <= 32 ? ACCEPT : PASS;
    if (m == 567 || within(m, 100, 102)) {
        if (a.dD >= 32) return REJECT;
        return passIf(a.dA < 16);
    }
    if (in(m, {98, 99, 209})) return passIf(a.dD < 32);
    if (in(m, {204, 250, 251, 258})) {
        if (a.dD >= 32) return REJECT;
        return passIf(a.dA < 25);
    }
    if (in(m, {207, 248, 684})) return passIf(a.dA < 32);
    // The allowed angle widens with the gap between the approach and the ball's direction: a gap
    // of 80 allows less than 26.
    if (m == 239 || (within(m, 157, 161) && a.dA >= 32)) return passIf(a.dA < a.dBall / 8 + 16);
    return PASS;
}

// The general acceptance of a moving person's candidate, rule by rule.
int generalAcceptance(PersonRecord* p, uint32_t m, uint32_t dir, int32_t refSpeed, int mode, int32_t needed,
                      int32_t needed1, int32_t cap, uint32_t lim, int32_t allow, const Angles& a) {
    // The first rule that matches decides, so moving a rule changes the result even if its test
    // stays the same.
    const int32_t speed = p->runSpeed;
    const uint32_t ballDir = mtBall->dir;
    // In mode 2 both differences are zero: rules asking for e < e1 cannot match, while those with
    // e < e1 + 32 hold.
    const int32_t e = mode == 2 ? 0 : absDiff(refSpeed, needed), e1 = mode == 2 ? 0 : absDiff(refSpeed, needed1);
    const uint32_t dA = a.dA, dA1 = a.dA1, dBall = a.dBall;
    const uint32_t faceMove = mtAngleDiffAbs(p->facing, p->moveDir), faceBall = mtAngleDiffAbs(p->facing, ballDir);
    const uint32_t frames = mtBall->meetFrames;

    // Refuses a slow runner a sharp sprint at a moving ball when the approach turns far from the
    // ball's direction.
    if (mtBall->speed > 4096 && needed > speed + 1536 && speed < mtTiredSpeed(p, 3328) && dBall >= 80) return 0;
    if (speed < mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->moveDir, ballDir) >= 32 && dA < dA1 && dBall < 65 && dA < 65) return 1;
    if (speed < 2048 && dA <= lim && e < e1 + 32) return 1;
    // The meeting a moment later is better: hold the receiver back.
    if (dA1 < 16 && mode != 0 && p->curveTimer == 0 && speed > mtTiredSpeed(p, 5888) && dA > dA1 && needed1 < cap && e > e1) {
        // This wait needs the next meeting to be under the cap as well as better, so the receiver
        // is not held back for a ball out of reach. Mode 0 or a running curveTimer rules it out.
        p->receiveWait = uint8_t(st(4));
        return 0;
    }
    if (dA < 81 && speed < 3072 && dA <= dA1 && e < e1 + 32) return 1;
    if (speed > mtTiredSpeed(p, 5376) && dA < 17 && dA <= dA1) return 1;
    if (dBall < 97 && dA < 5 && dA <= dA1 + 2) return 1;
    if (dA < 32 && e1 >= 2560 && e < e1 && (needed < needed1 || mtAngleDiffAbs(dir, ballDir) >= 112)) return 1;
    // Takes the ball now because one step later the need would fall below the allowance: 3900 +
    // 2048 is under a reference of 6000.
    if (dA < 24 && needed1 + allow < refSpeed) return 1;
    if (dBall >= 80 && dA < 33 && faceMove < 33 && dA < 41 && dA1 > dA && needed < speed && speed > mtTiredSpeed(p, 4352))
        return 1;
    if (dBall >= 96 && dA1 < 33 && e > e1) {
        // The same wait as above, but without the mode and curveTimer conditions.
        p->receiveWait = uint8_t(st(4));
        return 0;
    }
    // Half the allowance marks whether waiting still leaves room. With allowance 3072 and a next
    // need of 4000 the mark is 5536: a reference of 5000 allows waiting, one of 6000 favours going
    // now.
    const int32_t h = allow / 2 + needed1;
    if (speed > mtTiredSpeed(p, 6400) && dA > 2 && h > refSpeed && needed1 < cap && dA > dA1 && (dA >= 9 || faceBall < 17))
        return 0;
    if (speed > mtTiredSpeed(p, 6400) && dA < 9 && h < refSpeed) return 1;
    // The further the facing is from the ball's direction, the more angle is accepted: a
    // difference of 80 gives 10, where 9 would otherwise fail.
    const uint32_t q = faceBall / 8;
    if (speed < mtTiredSpeed(p, 3328)) {
        if (dA <= q || dA < 9) return 1;
    } else if (faceMove > 8 && (dA <= q || dA < 9)) {
        return 1;
    }
    const bool set15 = in(m, {209, 213, 214, 215, 244, 246, 580});
    if (set15 && dA < 33 && dA <= dA1) return 1;
    if (set15 || in(m, {210, 226, 236, 248, 250, 878, 881})) {
        // A holder already at speed does not turn aside for these motions; this must precede the
        // accepting line below.
        if (BallHolder == p->index && speed >= mtTiredSpeed(p, 4352) && dA >= 16) return 0;
        if (speed < mtTiredSpeed(p, 5888) && dA <= 40 && dA <= dA1) return 1;
    }
    if (in(uint32_t(motKindOfExtraMotion(uint16_t(m))), {0, 18, 23, 25}) && dA < 41 && dA <= dA1) return 1;
    if (dA < 33 && (speed <= mtTiredSpeed(p, 4352) || dA < 17) &&
        (needed1 >= cap || (dA <= dA1 && e1 > e && needed1 > refSpeed + 2048 && needed1 >= 4097)))
        return 1;
    if (needed < mtTiredSpeed(p, 4352) && dA < 33 && dA < dA1) return 1;
    if (dA < 25 && (in(m, {450, 846, 847, 848, 849}) || within(m, 851, 862))) return 1;
    // Not a verdict: the person is marked to slow down and the rules go on, so the mark stays even
    // if the candidate is refused in the end.
    if (dA < 49 && needed + 1024 < refSpeed && in(m, {453, 809, 814}) && p->slowKind == 0) {
        p->slowKind = 2;
        p->modeTimer = uint8_t(st(4));
    }
    if (m != 861) {
        if (p->formationPos == 0 && p->actionState >= GK_128_FAMILY_BASE && p->entrySpeed < mtTiredSpeed(p, 4352) && faceBall > 112) return 1;
        if (dA < dA1 && dA <= faceMove / 2) return 1;
    }
    if (faceMove > 24 && mtAngleDiffAbs(p->moveDir, p->angleToBall) < 33 && dA < 49) return 1;
    if (dA < 65 && (speed <= mtTiredSpeed(p, 4352) || dA < 17) && dBall <= 32 && needed1 > cap) return 1;
    if ((speed < mtTiredSpeed(p, 5376) || dA < 17) && faceMove <= 32 && dA <= 48 && dBall >= 64 && dA < dA1) return 1;
    if (mtAngleDiffAbs(p->angleToBall, ballDir) >= 112 && (dA < 49 || needed < 2048) && e < e1 && dBall < 33) return 1;
    bool far = !((in(m, {614, 615, 616, 980}) && dA < 33) || (speed < 3584 && needed > speed && needed > needed1));
    // A meeting 2 to 8 steps away is near enough to lift the refusal that follows.
    if (frames >= uint32_t(st(2)) && frames <= uint32_t(st(8))) far = false;
    if ((speed > mtTiredSpeed(p, 4352) || needed > mtTiredSpeed(p, 4352)) && far && dA > dA1 && dA >= 16) return 0;
    if (frames >= uint32_t(st(2)) && frames <= uint32_t(st(7)) && needed < mtTiredSpeed(p, 4352) && dA < 25) return 1;
    if (faceMove < 17 && speed >= 2049 && dA >= 25 && !in(m, {775, 779, 949, 951, 953, 955, 957})) return 0;
    // Meeting now or later costs about the same speed, so the better angle decides.
    if (dA <= 48 && dA < dA1 && absDiff(needed, needed1) < 513) return 1;
    if (in(m, {399, 515, 773, 776, 778}) && a.dF >= 40) return 0;
    if (in(m, {399, 515, 773, 776, 778, 463, 464}) && speed < mtTiredSpeed(p, 4352) && dA < 41) return 1;
    if (mtMotionIn(uint32_t(m), MOTIONS_FIRST_TIME_STRIKE) && needed < needed1 && needed1 >= 3073 && speed < 3840 && dA <= 64) return 1;
    // The distance is squared, so the limit is 160 units from the ball's predicted place one step
    // ahead.
    if (m == 483 && dist2ToPred(p, st(1)) < 25601.0) return 1;
    if (frames >= uint32_t(st(2)) && frames <= uint32_t(st(6)) && dA < 9) return 1;
    // What no rule accepted is refused, except 948 to 962 when the angle is better now than one
    // step later.
    if (dA >= dA1 || !within(m, 948, 962)) return 0;
    return 1;
}

}  // namespace

// Answers 1 when the motion fits and 0 otherwise. ContactSpeed and ContactDir are written before
// most tests, so a refused candidate also overwrites them; a caller must read them right after the
// answer it wants. The two early returns leave the old values.
int actMotionMeetsBall(int person, int motion, uint32_t dir, int32_t refSpeed, int mirror, int startFrame,
                       int ballFrame, int contactFrame, float frameStep, int mode) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t m = uint32_t(motion) & 0xFFFFu;
    dir &= 0xFFFFu;
    mirror &= 1;
    // The motion already running is not a candidate for itself.
    if (runningMotion(p) == m) return 0;

    // Where the motion's contact point will be, and the speed that brings it
    // onto the ball by the contact frame (now and one step later).
    mtMotionContactPoint(p, int(m), contactFrame, uint16_t(dir), uint8_t(mirror));
    // Copied out at once, since BodyPoint is shared and other motion queries fill it too.
    const float px = BodyPoint[0], pz = BodyPoint[2];
    const int32_t t = actFramesToMotionEvent(person, int(m), float(startFrame), contactFrame, frameStep);
    // A motion already past its contact frame can no longer bring it to the ball.
    if (t <= 0) return 0;
    const float bx = predX(ballFrame), bz = predZ(ballFrame);
    const float b1x = predX(ballFrame + 1), b1z = predZ(ballFrame + 1);
    // One step later the person has moved as well, so the contact point is shifted by the velocity
    // before it is compared with the next ball entry.
    const float p1x = px + p->vel[0], p1z = pz + p->vel[1];
    const int32_t needed = neededSpeed(std::hypot(bx - px, bz - pz), t);
    const uint32_t approach = mtAngleTo(px, pz, bx, bz);
    // Uses the same t as the first need, so the two speeds differ only by where the ball and the
    // person will be.
    const int32_t needed1 = neededSpeed(std::hypot(b1x - p1x, b1z - p1z), t);
    const uint32_t approach1 = mtAngleTo(p1x, p1z, b1x, b1z);
    // Set before the angle and speed tests below.
    ContactSpeed = needed;
    ContactDir = uint16_t(approach);

    Angles a{};
    a.dF = mtAngleDiffAbs(p->facing, approach);
    a.dD = mtAngleDiffAbs(dir, approach);
    a.dA = mtAngleDiffAbs(p->moveDir, approach);
    a.dA1 = mtAngleDiffAbs(approach1, p->moveDir);
    a.dBall = mtAngleDiffAbs(approach, mtBall->dir);

    // Only a few motions (or a running turn) take a turn this big.
    if (mtAngleDiffAbs(p->facing, dir) >= 80 && !in(m, {221, 233, 234, 236, 257, 259, 261}) &&
        !in(runningMotion(p), {188, 189, 463, 464}))
        return 0;

    int32_t cap = 0;
    // Passes mode by reference; for 797 and 798 the tests after this line may therefore run in
    // mode 2.
    if (!speedCap(p, m, dir, mirror, approach, needed, cap, mode)) return 0;
    // A wider angle limit while leaving motions 276 or 421 at low speed; generalAcceptance uses it
    // for its rule on slow runners.
    const uint32_t lim = (in(runningMotion(p), {276, 421}) && p->runSpeed < 2048) ? 52 : 32;
    if (rejectedByNeed(p, m, needed, a.dD)) return 0;
    if (mode != 2 && needed > cap) return 0;

    const int32_t allow = allowance(p, m);
    if ((m == 516 || m == 684) && needed + 1024 < p->runSpeed) return 0;
    if (m == 874 && needed < mtTiredSpeed(p, 4352)) return 0;
    if (needed + allow < refSpeed) return 0;
    // Both limits must be passed: with a reference of 500, needs up to 4096 remain allowed
    // although 3572 is the first limit.
    if (mode != 2 && needed > refSpeed + 3072 && needed > 4096) return 0;

    // Splits off before the moving rules, so a nearly standing person gets no waiting or slowing
    // marks.
    if (actSlowOrStopped(person)) return standingVerdict(p, m, needed, needed1, a.dA, a.dD);

    const Verdict v = movingFirstTests(p, m, dir, mirror, approach, needed, needed1, a);
    if (v != PASS) return v == ACCEPT ? 1 : 0;
    return generalAcceptance(p, m, dir, refSpeed, mode, needed, needed1, cap, lim, allow, a);
}
