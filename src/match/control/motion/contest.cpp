/*
 * Plays the body contest between a running person and an opponent, from the first test to a fall
 * or a lost ball. plNearOppReaction picks the nearest opponent, sets a speed and then lets the
 * person's current motion choose the step: the motion id is the state, and without a contest
 * motion the start tests run. A step that returns 0 leaves the frame's running to the caller.
 * plShoulderContact wears down speed and moveAbilityB during the contest steps, and a fall needs
 * that value at zero. plChargeContest is a separate entry in which the opponent acts on the
 * person.
 */
#include "match/control/motion/contest.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/actions.h"
#include "match/actions/ballcontact.h"
#include "match/actions/defend/tacklestart.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/common/joints.h"
#include "match/actions/turn/stopping.h"
#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr uint32_t kTurnAway = 763;
constexpr uint32_t kArmHold = 40;
constexpr uint32_t kBreakOffRun = 554;
constexpr uint32_t kCharge = 766;
constexpr uint32_t kChargeDown = 765;
constexpr uint32_t kLoseBall = 389;
constexpr uint32_t kStartRange2 = 147456u;   // 384 squared: no contest from farther
// 208 squared plus one, for use with a strict less-than; distTo holds squared distances.
constexpr uint32_t kContactRange2 = 43265u;  // within 208
constexpr uint32_t kNear2 = 50176u;          // 224 squared
constexpr int32_t kContestEffort = -300;
// Tiredness lowers both speed marks alike: at 50, fast is 3752 and top is 5800.
int32_t fast(const PersonRecord* p) { return 4352 - 12 * int32_t(p->tiredness); }
int32_t top(const PersonRecord* p) { return 6400 - 12 * int32_t(p->tiredness); }
int opposingSide(const PersonRecord* p) { return (p->side & 1) ^ 1; }

// Without a squad record the result is 0, not the floor.
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, f), floor)) : 0;
}
int32_t balance(const PersonRecord* p) { return ability(p, ABIL_B0, 50); }
int32_t agility(const PersonRecord* p) { return ability(p, ABIL_B21, 50); }

// Where a person will be after the given steps at his present velocity.
void ahead(const PersonRecord* o, int steps, float* x, float* z) {
    *x = o->pos[0] + o->vel[0] * float(steps);
    *z = o->pos[2] + o->vel[1] * float(steps);
}
uint32_t angleFrom(const PersonRecord* p, float x, float z) { return mtAngleTo(p->pos[0], p->pos[2], x, z); }
// Squared, so it can be held against the range constants without a root.
uint64_t dist2(const PersonRecord* p, float x, float z) {
    const double dx = double(x) - p->pos[0], dz = double(z) - p->pos[2];
    return uint64_t(dx * dx + dz * dz);
}
void ballAhead(int steps, float* x, float* z) {
    const int last = ballPathLength() - 1;
    // Steps beyond the predicted path give its last point, and negative ones the first.
    const int i = steps < 0 ? 0 : steps > last ? last : steps;
    *x = mtBall->predX[i];
    *z = mtBall->predZ[i];
}
// One step in S[4]: the balance only wears down then.
bool balanceStep() {
    // A table entry of 2 wears balance every second frame. Zero is tested first because the modulo
    // would divide by it, and then every frame counts.
    const uint32_t n = FrameStepTable[4];
    return n == 0 || mtFrameCounter % n == 0;
}
void lowerBalance(PersonRecord* p, int32_t by) {
    // Worked out as a signed number because the field is one byte: 2 less 5 must end at 0, not
    // wrap to 253. Zero is the value the falls wait for.
    const int32_t b = int32_t(p->moveAbilityB) - by;
    p->moveAbilityB = uint8_t(b < 0 ? 0 : b > 255 ? 255 : b);
}
void slowBy(PersonRecord* p, int32_t by) {
    p->runSpeed -= by;
    if (p->runSpeed < 0) p->runSpeed = 0;
}

// Built anew for each call and dropped afterwards. Whatever must last until the next frame lives
// in the person and his motion: the motion id, mirror, faceGoal and turnGoal.
struct Contest {
    int person;
    PersonRecord* p;
    MotionCtrl* c;
    PersonRecord* o;  // the nearest opponent
    // The direction he wants to run, as 16 bits; contestStep may bend it.
    uint32_t A;
    // The target speed, already raised and limited by plNearOppReaction.
    int32_t S;
    // Squared distance to o, so a limit of 65536 means 256.
    uint32_t dO;

    bool ended() const { return sysMotionEnded(c) != 0; }
    void start(uint32_t m, int frame) { sysMotionStart(c, int(m), uint8_t(frame)); }
    void blend(int n) { sysMotionBlendFromPose(c, n); }
    void chainOn(int n) {
        sysMotionChainNext(c);
        blend(n);
    }
    // Bends by 3072, about 17 degrees, to the side given by mirror. The mask handles the wrap:
    // 1000 mirrored gives 63464.
    uint32_t pushed(uint32_t a) const { return (c->mirror ? a - 3072u : a + 3072u) & 0xFFFFu; }
    bool doubledRate() const {
        // Holds only for a side marked with exactly 1, and only while the timer of a touch of kind
        // 5 is at 16 or less.
        return SideOutOfPossession[p->team & 1] == 1 && mtBall->touchKind == 5 && BallTouchTimer <= 16.0f;
    }
    int32_t contestRate() const {
        // At top speed, paceRate 30 and agility 70 give 30 - 7 + 40 = 63; below it, tiredness 50
        // gives 82. Either may then be doubled.
        int32_t r = p->runSpeed >= top(p) ? int32_t(p->paceRate) - agility(p) / 10 + 40 : int32_t(p->tiredness) + 32;
        return doubledRate() ? r * 2 : r;
    }
    // Every contest start shares the motion's pace and the handover of speed.
    void startContest(uint32_t m) {
        start(m, 0);
        blend(4);
        c->speed = c->speed * 1.3f;
        p->motionSpeed = p->runSpeed;
    }

    int turnAwayStep();
    int contestStep();
    int armHoldStep();
    int startTest();
    int turnAwayTest(uint32_t g, uint32_t oDir);
};

int Contest::turnAwayStep() {
    plAddFatigue(person, kContestEffort);
    // The turn away swings the other way round from the run's own turns.
    p->facing = uint16_t(c->mirror ? p->facing + p->turnRate : p->facing - p->turnRate);
    actApplyMotionMovement(person);
    // The goal was renewed last frame, so this measures the change within one frame: a slow drift
    // of the wanted direction is followed, a jump of 32 or more ends the turn and gives the frame
    // back to the caller.
    if (mtAngleDiffAbs(p->turnGoal, A) >= 32) {
        chainOn(8);
        return 0;
    }
    p->turnGoal = uint16_t(A);
    actSetTurnRate(person, A);
    if (ended()) {
        sysMotionChainNextBlend(c);
        return 0;
    }
    return 1;
}

// Steers by the rival in faceGoal, while dO belongs to the opponent nearest now and
// plShoulderContact picks its own from the active pair. These can be three different persons, so
// do not swap one for another.
int Contest::contestStep() {
    plAddFatigue(person, kContestEffort);
    PersonRecord* rival = mtPerson(p->faceGoal);  // the opponent the contest started against
    plApproachMotionSpeed(person, S, contestRate());
    plApproachRunSpeed(person, S, int32_t(p->paceRate) - agility(p) / 10 + (BallHolder == p->index ? 48 : 40));
    int32_t k;
    // Turning is weakest, at 32, just after a touch with nobody holding the ball. Otherwise it is
    // strong when he nearly faces his goal and 160 when he does not.
    if (float(FrameStepTable[8]) >= BallTouchTimer && BallHolder == 0 && mtBall->touchKind == 5)
        k = 32;
    else
        k = mtAngleDiffAbs(A, p->facing) < 41 ? 256 + ability(p, ABIL_PLACEMENT, 20) : 160;
    // A slower person turns more sharply: 1600 below the fast mark adds 100.
    if (p->runSpeed < fast(p)) k += (fast(p) - p->runSpeed) / 16;
    // A slower ball holder alongside: lean into him.
    if (BallHolder == rival->index && mtAngleDiffAbs(rival->moveDir, A) < 32 && mtAngleDiffAbs(p->moveDir, A) < 16 &&
        mtAngleDiffAbs(rival->moveDir, p->angleTo[rival->index]) < 64 && p->distTo[rival->index] < kNear2 &&
        rival->runSpeed < p->runSpeed)
        A = pushed(A);
    // Facing and run direction become one here, so he does not run sideways in a contest.
    p->facing = p->moveDir = uint16_t(mtAngleApproachScaled(A, p->facing, uint32_t(k)));
    // The contest goes on while he faces his way, the motion has frames left, the rival is not
    // behind him and o is within 512.
    if (mtAngleDiffAbs(A, p->facing) < 48 && !ended() && mtAngleDiffAbs(p->facing, p->angleTo[rival->index]) < 115 && dO <= 262144u) {
        plShoulderContact(person);
        return 1;
    }
    // Out of those bounds he leaves only once the motion is far enough on; until then contact
    // continues and the frame stays his.
    if (plContestBreakOff(person) == 1) return 0;
    plShoulderContact(person);
    return 1;
}

int Contest::armHoldStep() {
    plApproachRunSpeed(person, S, contestRate());
    plAddFatigue(person, kContestEffort);
    const uint32_t oToMe = o->angleTo[p->index];
    // From frame 20 the hold can turn into the side-by-side contest 39, if both face alike and he
    // has come level with the opponent's side. The wider angles, 73 to 88, need a distance under
    // 224.
    if (c->frame >= 20.0f) {
        const uint32_t q = mtAngleDiffAbs(o->facing, oToMe);
        const uint8_t seen = ((oToMe - o->facing) & 0xFFFFu) < 32769u ? 1 : 0;
        if (mtAngleDiffAbs(o->facing, p->facing) < 24 && seen != c->mirror &&
            ((q >= 48 && q <= 72) || (q >= 73 && q <= 88 && dO <= kNear2))) {
            sysMotionStartAtPos(c, 39, 0);
            blend(6);
            // contestStep takes over next frame and reads its rival from here.
            p->faceGoal = o->index;
            return 1;
        }
    }
    uint32_t a = A;
    uint32_t k = mtAngleDiffAbs(A, p->facing) > 32 ? 512 : 832;
    // Same bend as in contestStep, for an opponent close ahead who runs the same way but slower.
    if (mtAngleDiffAbs(o->moveDir, p->angleTo[o->index]) < 64 && mtAngleDiffAbs(o->moveDir, A) < 32 && dO < kNear2 &&
        p->runSpeed > o->runSpeed)
        a = pushed(A);
    if (mtAngleDiffAbs(a, o->moveDir) >= 48 && plContestBreakOff(person) == 1) return 0;
    // Wanting to go far off his present run halves the turning, 832 to 416 or 512 to 256.
    const bool halved = mtAngleDiffAbs(a, p->moveDir) > 48;
    if (halved) k /= 2;
    p->facing = uint16_t(mtAngleApproachScaled(a, p->facing, k));
    // While the two directions are close, each turns by itself; once 40 or more apart, the run
    // snaps to the facing.
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 40)
        p->moveDir = uint16_t(mtAngleApproachScaled(a, p->moveDir, k));
    else
        p->moveDir = p->facing;
    // Still turned well away from the goal after frame 10, he lets go into motion 17 and the
    // caller runs him on. With turning halved this also needs a distance over 256.
    if (c->frame > 10.0f && (!halved || dO > 65536u) && mtAngleDiffAbs(a, p->facing) >= 32) {
        sysMotionStartAtPos(c, 17, sysMotionGetPos(c) + 7000);
        blend(8);
        return 0;
    }
    if (!ended()) {
        plShoulderContact(person);
        return 1;
    }
    sysMotionChainNextBlend(c);
    return 0;
}

// Starts a turn the long way round an opponent ahead of him, when the wanted direction lies well
// to one side and the opponent is on that same side. Too close, too fast or already running
// elsewhere rules it out.
int Contest::turnAwayTest(uint32_t g, uint32_t oDir) {
    if (dO < kNear2 || g > 48) return 0;
    const uint32_t fa = mtAngleDiffAbs(p->facing, A);
    if (fa < 56 || fa > 96 || p->runSpeed >= fast(p)) return 0;
    if (p->runSpeed >= 1024 && mtAngleDiffAbs(A, p->moveDir) > 32) return 0;
    if (mtAngleAhead(A, p->facing) != mtAngleAhead(oDir, p->facing)) return 0;
    float x = 0.0f, z = 0.0f;
    // The opponent must be about to pass: after FrameStepTable[16] steps he has to be within 384
    // but at least 80 off the facing.
    ahead(o, FrameStepTable[16], &x, &z);
    if (dist2(p, x, z) >= kStartRange2 || mtAngleDiffAbs(angleFrom(p, x, z), p->facing) < 80) return 0;
    start(kTurnAway, 6);
    blend(8);
    // turnAwayStep compares against this goal on the next frame and turns by this rate, so both
    // are set at the start.
    p->turnGoal = uint16_t(A);
    p->turnRate = uint16_t(plTurnRateToDir(person, A));
    c->mirror = mtAngleAhead(A, p->facing) ? 1 : 0;
    return 1;
}

// Broad exits come first, then the three running contests from 2048 upward, and last the turn
// away, which is all a slower person can start.
int Contest::startTest() {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 0;
    if (ReceptionGuard || dO >= kStartRange2) return 0;
    if (mtAngleDiffAbs(p->moveDir, A) >= 40) return 0;
    const uint32_t oDir = p->angleTo[o->index];
    if (mtAngleDiffAbs(p->facing, o->facing) >= 64) return 0;
    const bool turning = p->actionState == ACT_2_FIRST_TOUCH;
    // During a first touch the body may face elsewhere, so the run direction stands in for the
    // facing.
    const uint32_t g = mtAngleDiffAbs(turning ? p->moveDir : p->facing, oDir);
    const bool lacking = SideOutOfPossession[p->team & 1] != 0;
    // The side with the ball contests only an opponent ahead or beside him: below 72 at any
    // distance allowed so far, 72 to 95 only within 224.
    if (!lacking && g >= 72 && (g >= 96 || dO > kNear2)) return 0;
    if (p->runSpeed >= 2048) {
        float bx = 0.0f, bz = 0.0f, ox = 0.0f, oz = 0.0f;
        ballAhead(FrameStepTable[8], &bx, &bz);
        ahead(o, FrameStepTable[8], &ox, &oz);
        // If both the ball and the opponent will lie off his run, there is nothing to contest on
        // this line.
        const bool bothOff = mtAngleDiffAbs(angleFrom(p, bx, bz), p->moveDir) > 32 && mtAngleDiffAbs(angleFrom(p, ox, oz), p->moveDir) > 32;
        const uint32_t fm = mtAngleDiffAbs(p->facing, p->moveDir);
        if (!bothOff && (turning || fm < 33) && mtAngleDiffAbs(p->moveDir, A) < 33) {
            // The allowed distance grows with his speed advantage: directions 10 apart and 5120
            // against 4096 give 10 + 4 + 192 = 206.
            const int32_t closing = int32_t(mtAngleDiffAbs(p->moveDir, o->moveDir)) + (p->runSpeed - o->runSpeed) / 256 + 192;
            if (g < 112 && (fm < 13 || turning) && std::sqrt(double(dO)) < double(closing)) {
                c->mirror = ((oDir - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
                // The opponent's bearing picks the motion: under 32 the arm hold, 32 to 55 motion
                // 42, 56 to 95 motion 39, from 96 motion 41.
                startContest(g >= 96 ? 41 : g >= 56 ? 39 : g < 32 ? 40 : 42);
                p->faceGoal = o->index;
                plShoulderContact(person);
                p->facing = uint16_t(mtAngleApproachScaled(A, p->facing, 512));
                p->moveDir = uint16_t(mtAngleApproachScaled(A, p->moveDir, 512));
                return 1;
            }
            // An opponent already holding with his arm is answered with 41 from as far as 256,
            // where the distance test above may have failed.
            if (g >= 32 && g < 113 && dO <= 65536u && o->motion->motionId == kArmHold) {
                c->mirror = ((oDir - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
                startContest(41);
                // The contest step reads its opponent from faceGoal: name him
                // here too, not whatever the last turn left there.
                p->faceGoal = o->index;
                plShoulderContact(person);
                p->facing = p->moveDir = uint16_t(mtAngleApproachScaled(A, p->facing, 1024));
                return 1;
            }
            if (g < 32 && lacking && o->runSpeed >= fast(p)) {
                // 5120 against 4608 gives 210. The square is taken in 64 bits to compare with the
                // squared distance.
                const int32_t reach = (p->runSpeed - o->runSpeed) / 256 + 208;
                if (int64_t(dO) <= int64_t(reach) * reach) {
                    // Grab the shoulder on the person's side of him, a little out from it.
                    const bool mySide = ((o->angleTo[p->index] - o->facing) & 0xFFFFu) < 32769u;
                    actBoneWorldPos(o->index, mySide ? 10 : 9);
                    const uint32_t out = (mySide ? o->facing + 16384u : o->facing - 16384u) & 0xFFFFu;
                    const double a = double(out) * 2.0 * 3.14159265358979 / 65536.0;
                    const float hx = BodyPoint[0] + float(64.0 * std::cos(a));
                    const float hz = BodyPoint[2] - float(64.0 * std::sin(a));
                    const uint32_t toHold = angleFrom(p, hx, hz);
                    // When the shoulder and the opponent lie on different sides of his facing, the
                    // arm would have to reach across, so no hold starts.
                    if (g > 16 && mtAngleAhead(toHold, p->facing) != mtAngleAhead(oDir, p->facing)) return 0;
                    c->mirror = mtAngleAhead(oDir, p->facing) ? 1 : 0;
                    startContest(kArmHold);
                    p->facing = uint16_t(mtAngleApproachScaled(toHold, p->facing, 512));
                    p->moveDir = uint16_t(mtAngleApproachScaled(toHold, p->moveDir, 512));
                    plShoulderContact(person);
                    return 1;
                }
            }
        }
    }
    return turnAwayTest(g, oDir);
}

}  // namespace

int plNearOppReaction(int person, uint32_t dir, int32_t speed) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || p->specialMove) return 0;
    const int g = opposingSide(p);
    // Fills SideNearestPair for the opposing side, which the next line reads; the two belong
    // together.
    spPickNearestPairToPerson(g, p->index, 0);
    PersonRecord* o = mtPerson(SideNearestPair[g][0]);
    if (!o->motion || !o->motion->active) return 0;
    Contest k{person, p, c, o, dir & 0xFFFFu, 0, p->distTo[o->index]};
    int32_t cap = p->topSpeed;
    // With the ball the cap drops: an ability of 80 gives 240 - 425, so 185 less than top speed.
    if (BallHolder == p->index) cap = p->topSpeed + 3 * ability(p, ABIL_C21, 40) - 425;
    k.S = speed < cap ? speed : cap;
    // Applied after the cap, so a contest aims at the top mark even when the caller asked for
    // less: 3000 becomes 6400 for a person with no tiredness.
    if (k.S < top(p)) k.S = top(p);
    const uint32_t m = c->motionId;
    if (m == kTurnAway) return k.turnAwayStep();
    // These two stumbles play out under their own facing and keep the frame, last frame included.
    if (m == 559 || m == 44) {
        actApplyMotionFacing(person);
        if (k.ended()) sysMotionChainNextBlend(c);
        return 1;
    }
    if (mtMotionIn(m, {39, 41, 42})) return k.contestStep();
    if (mtMotionIn(m, {365, 366, 378, 379})) {
        // These motions get a lower limit that undoes the raise above: tiredness 50 gives 4776,
        // against a top mark of 5800.
        const int32_t lim = (448 - int32_t(p->tiredness)) * 12;
        if (k.S > lim) k.S = lim;
        return k.contestStep();
    }
    if (m == kArmHold) return k.armHoldStep();
    return k.startTest();
}

int plContestBreakOff(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return 0;
    const float from = c->motionId == 42 ? 10.0f : 16.0f;
    if (!(c->frame > from)) return 0;
    // Enters the run 3000 further on in its cycle, wrapping at 10000: position 8500 becomes 1500.
    sysMotionStartAtPos(c, kBreakOffRun, (sysMotionGetPos(c) + 3000) % 10000);
    sysMotionBlendFromPose(c, 8);
    return 1;
}

// The wear comes first and needs only closeness. The fall, the lost ball and the foul judgement
// follow only if the person is in a listed contest motion and the opponent is not busy.
void plShoulderContact(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    PersonRecord* o = mtPerson(taiSideActivePair[opposingSide(p)][0]);
    const uint32_t oi = o->index;
    if (p->distTo[oi] >= kContactRange2) return;
    // Whoever lacks the ball is weighed by stealChance, the other by moveAbilityA; positive
    // favours the person.
    const int32_t edge = taiTeamLacksBall(person) == 1 ? int32_t(p->stealChance) - int32_t(o->moveAbilityA)
                                                       : int32_t(p->moveAbilityA) - int32_t(o->stealChance);
    // An edge of 20 and balances of 70 and 60 give 10 + 5 = 15: he loses 7 speed and the opponent
    // 3 balance. At -10 he loses 10 and the opponent 1.
    const int32_t d = edge / 2 + (balance(p) - balance(o)) / 2;
    if (d < 1) {
        slowBy(p, -d);
        if (balanceStep()) lowerBalance(o, 1);
    } else {
        slowBy(p, d / 2);
        if (balanceStep()) lowerBalance(o, d / 4);
    }
    if (!p->motion || !mtMotionIn(p->motion->motionId, {39, 40, 41, 42, 365, 366}) || taiIsPersonBusy(int(oi))) return;
    // Running the same way, nothing more happens if the opponent is in line with the ball or has
    // the person at his back.
    if (mtAngleDiffAbs(p->moveDir, o->moveDir) < 32) {
        if (mtAngleDiffAbs(p->angleTo[oi], p->angleToBall) < 32) return;
        if (mtAngleDiffAbs(o->facing, p->moveDir) < 32 && mtAngleDiffAbs(o->angleTo[p->index], o->facing) >= 96) return;
    }
    if (BallHolder == oi && o->runSpeed <= fast(p) && mtAngleDiffAbs(o->facing, o->moveDir) < 16 &&
        mtAngleDiffAbs(o->moveDir, o->angleTo[p->index]) < 32 && p->distTo[oi] < 61505u && o->motion) {
        // Shouldered off the ball.
        sysMotionStart(o->motion, int(kLoseBall), 10);
        o->motion->mirror = ((p->moveDir - p->facing) & 0xFFFFu) < 32769u ? 1 : 0;
        sysMotionBlendFromPose(o->motion, 8);
        o->actionState = ACT_16_KNOCKED_DOWN;
        o->actionStep = 68;
    } else {
        // Short of the lost ball above, the opponent goes down only when his balance is used up.
        if (o->moveAbilityB != 0) return;
        // Both draws always happen: the generator's sequence is part of the match.
        const int32_t third = mtRandom(3);
        const int kept = mtChance(int16_t(balance(o)));
        if (third == 0 && !kept)
            actBodyContact(person, int(oi), 0);
        else
            actKnockDown(person, int(oi), 0);
    }
    // Reached after the lost ball and after both kinds of fall; a severity of 0 means there is
    // nothing to judge.
    const RefChallengeResult r = taiEvalChallenge(person, int(oi), 0);
    if (r.severity) taiJudgeFoul(person, int(oi), int(r.kind), int(r.severity));
}

// Here p is the one in front and o the one who charges. The position tests run on each call, also
// while the charge plays, so its effect stops as soon as the two no longer line up.
void plChargeContest(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    if ((mtMotionIn(c->motionId, {836, 837, 838, 842, 843, 844})) && c->frame >= 10.0f) return;
    const int g = opposingSide(p);
    PersonRecord* o = mtPerson(p->nearest[g][0]);
    // A nearest opponent who is only moving to his position is replaced by the active one.
    if (o->actionState == ACT_7_MOVE_TO_POSITION) o = mtPerson(plOppActivePerson(person));
    MotionCtrl* oc = o->motion;
    if (!oc || !oc->active) return;
    const uint32_t om = oc->motionId;
    // A standing opponent cannot begin a charge, but one already in it may have slowed to nothing.
    if (o->runSpeed <= 0 && om != kCharge) return;
    const MotionHeader* h = sysMotionGetHeader(int(om));
    // A motion without a header counts as class 0, which is in the list below.
    const uint32_t cls = h ? h->kindByte / 2u : 0u;
    const bool lockFree = mtMotionIn(o->actionState, {ACT_0_STAND, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_10_CLEAR, ACT_12_TACKLE, ACT_14_RECEIVE, ACT_15_CHASE_BALL, ACT_24_MOVING, ACT_27_RECEIVE_RUN, ACT_36_AERIAL_RECEIVE, ACT_38_FIRST_TIME_PASS, ACT_42_AERIAL_PASS, ACT_67_PRESS_CHASE}) &&
                          mtMotionIn(cls, {0, 1, 2, 11, 15});
    if (!lockFree && taiIsPersonLocked(o->index)) return;
    const uint32_t oP = o->angleTo[p->index];
    const uint32_t d2 = p->distTo[o->index];
    // A runner at 3200 reaches 100 + 320 = 420, compared as squares.
    const int64_t reach = int64_t(o->runSpeed) / 32 + 320;
    // The opponent must face the person's back with the ball beyond him on the same line, both
    // facing alike.
    if (om == 368 || mtAngleDiffAbs(o->facing, oP) >= 32 || mtAngleDiffAbs(p->facing, oP) >= 64 || mtAngleDiffAbs(o->angleToBall, oP) >= 24 ||
        mtAngleDiffAbs(o->facing, p->facing) >= 48 || int64_t(d2) > reach * reach)
        return;
    if (om == kCharge) {
        if (oc->frame < 10.0f) return;
        if (balanceStep()) {
            // Both values are the person's own. Near balance costs him 4, a deficit beyond 5 costs
            // 6 and an advantage beyond 5 costs 2; a draw from a fifth of the charger's balance
            // comes on top.
            const int32_t d = SideOutOfPossession[p->team & 1] ? int32_t(p->stealChance) - int32_t(p->moveAbilityA)
                                                               : int32_t(p->moveAbilityA) - int32_t(p->stealChance);
            const int32_t drop = (d >= -5 && d <= 5) ? 4 : d < -5 ? 6 : 2;
            lowerBalance(p, drop + mtRandom(balance(o) / 5));
        }
        if (p->moveAbilityB == 0 && c->motionId == 111) {
            actKnockDown(o->index, person, 0);
            // Both worn values are refilled from his abilities, or he would meet the next contest
            // with nothing left.
            p->moveAbilityA = uint8_t(ability(p, ABIL_PASS_VISION, 20));
            p->moveAbilityB = uint8_t(balance(p));
            sysMotionStart(oc, int(kChargeDown), 0);
            sysMotionBlendFromPose(oc, 6);
            o->actionState = ACT_12_TACKLE;
            o->actionStep = 11;
        }
        return;
    }
    if (taiIsPersonBusy(o->index) || mtAngleDiffAbs(oP, o->moveDir) >= 48) return;
    // From 256 outward motion 766 is not started; a fast enough opponent tries the other challenge
    // instead.
    if (d2 >= 65536u) {
        if (o->runSpeed >= 3072) actTryChallenge368(o->index, person);
        return;
    }
    // Entering at frame 4 leaves six frames of motion before the wear above sets in at frame 10.
    sysMotionStart(oc, int(kCharge), 4);
    sysMotionBlendFromPose(oc, 6);
    // Clears what the previous action left in these fields before state 12 begins at step 80.
    o->turnRate = 0;
    o->touchMode = 0;
    o->kickMode = 0;
    o->stateWordA = 0;
    o->subStep = 0;
    o->wantDir = uint16_t(oP);
    o->faceGoal = p->index;
    o->strikeDir = 1;
    o->stateTimer = FrameStepTable[16];
    o->waitCount = FrameStepTable[8];
    o->actionState = ACT_12_TACKLE;
    o->actionStep = 80;
}
