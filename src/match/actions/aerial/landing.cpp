/*
 * Decides what a person coming down from a jump does: keep the feet, stagger, fall, draw a foul or
 * run on. actTryLoseBalance reads the motion, the angle between facing and run, and a balance
 * roll, then hands over to bigTurn or smallTurn, which start the fall themselves. The other three
 * entry points stand alone and test speed, contact and motion before they change the person's
 * state. Many tests draw random numbers inside short-circuited conditions, so reordering them
 * changes both the odds and the sequence of draws.
 */
#include "match/actions/aerial/landing.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/actions/actions.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/fall/fallchoice.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/fall/specialfalls.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/runoff.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"

using namespace falls;

namespace {

constexpr int32_t kFastLanding = 4353;  // a jump taken at more than this run speed lands harder
constexpr uint32_t kOppNear2 = 82944;   // 288 units: an opponent this near unsettles a landing


// A person index from a pair slot: 255 (empty) reads as person 1.
uint8_t pairPerson(uint8_t slot) { return slot == 255 ? 1 : slot; }

void setMirror(PersonRecord* p, uint8_t m) {
    if (p->motion) p->motion->mirror = m;
}

// The fall of the given kind with the motion's present mirror flag.
void fall(PersonRecord* p, uint32_t kind) { actKeeperFallKind(p->index, mirrorOf(p), kind); }

// Quarter turn off the facing that motion 120 lands along, by its mirror side.
uint16_t sideTurn(const PersonRecord* p, uint32_t base) {
    // Angles are 16 bits and wrap: a mirrored person facing 60000 gets 76384, stored as 10848.
    return uint16_t(mirrorOf(p) ? base + 16384u : base - 16384u);
}

enum class Next { Big, Small };

// The big turn: the body lands turned against its run.
int bigTurn(PersonRecord* p, uint32_t m, uint32_t t, int32_t b, bool n) {
    // The roll on t / 2 (64 for t = 128, 32 for t = 64) lets the landing go on at once. Only when
    // it fails can low speed or lack of contact keep him up; motion 137 skips the whole test.
    if (m != 137 && !mtChance(int16_t(t / 2))) {
        const bool straight = p->contactFlag && !mtChance(int16_t(b));
        if (!straight && (p->stateWordD < kFastLanding || mtIsLastToucher(p))) {
            if (p->runSpeed < 1025) return 0;
            if (!p->contactFlag && mtRandom(2) != 0) return 0;
        }
    }
    // A fresh roll, separate from the one behind n, so the two may disagree.
    const bool c2 = mtChance(int16_t(b)) != 0;
    if (t < 96) {
        if (c2) {
            fall(p, 3);
            return 1;
        }
        // n vetoes kinds 2 and 4 only; fall 3 and the stagger hang on c2 and are settled before n
        // is looked at.
        if (n) return 0;
        const uint8_t mirror = mtAngleAhead(p->moveDir, p->facing) ? 1 : 0;
        setMirror(p, mirror);
        actKeeperFallKind(p->index, mirror, 2);
        return 1;
    }
    if (c2 && (mtIsLastToucher(p) || p->stateWordD < 2049 || mtRandom(2) == 0)) {
        actStagger595(p->index);
        return 1;
    }
    if (n) return 0;
    // Motion 120 lands a quarter turn off the stored facing, so the facing is corrected before the
    // fall starts.
    if (m == 120) p->facing = sideTurn(p, p->facing);
    fall(p, 4);
    return 1;
}

// The small turn: the body lands along its run.
int smallTurn(PersonRecord* p, uint32_t m) {
    const uint8_t firstActive = pairPerson(taiSideActivePair[p->side & 1][0]);
    const bool awkward = mtBall->touchKind == 8 && p->index != firstActive;
    // A one-touch ball met by anyone but the side's first active person enters this branch at any
    // speed. Otherwise it takes a run under 3072, and with contact only two rolls in three get in.
    if (awkward || (p->runSpeed < 3072 && (!p->contactFlag || mtRandom(3) != 0))) {
        if (mtRandom(3) == 0) {
            fall(p, 1);
            return 1;
        }
        if (mtMotionIn(m, {119, 131, 146, 151})) return 0;
        // Without contact at 1536 or slower, one coin flip keeps him up. More speed and contact
        // each demand a further one-in-three roll, so with both he stays up about once in 18.
        if (mtRandom(2) != 0 && (p->runSpeed <= 1536 || mtRandom(3) == 0) && (!p->contactFlag || mtRandom(3) == 0))
            return 0;
        if (m == 120) p->facing = p->moveDir;
        fall(p, 0);
        return 0;
    }
    if (p->actionState != ACT_12_TACKLE) {
        if (mtMotionIn(m, {119, 120, 131, 146}) || mtRandom(3) == 0 || mtAngleDiffAbs(p->facing, p->moveDir) >= 48) {
            fall(p, 1);
            return 1;
        }
    }
    // Without contact the plain fall comes one time in four; above 2048 the second roll raises
    // that to 1/4 + 3/4 * 1/2 = 5/8.
    if (!p->contactFlag && (mtRandom(4) == 0 || (p->runSpeed > 2048 && mtRandom(2) != 0))) {
        fall(p, 0);
        return 0;
    }
    if (mtRandom(2) != 0) {
        fall(p, 0);
        return 0;
    }
    p->motionSpeed = p->runSpeed;
    // The x axis is flipped for side 1 so that one limit serves both teams: -9500 there reads as
    // 9500.
    const float sideX = p->side ? -p->pos[0] : p->pos[0];
    if (mtRandom(3) == 0 && p->contactFlag && sideX >= 9241.0f)
        mtSetActionState(p, ACT_20_STAGGER, 16);
    else
        mtSetActionState(p, ACT_16_KNOCKED_DOWN, 0);
    return 1;
}

}  // namespace

int actTryLoseBalance(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    // Staying out of it takes both: no opponent within 288 units and a run under 1024.
    if (plDistToOppActive(p->index) >= kOppNear2 && p->runSpeed < 1024) return 0;
    const uint32_t m = mtMotionIdOf(p);
    // The decision belongs to the single frame after the section's end; without this gate the
    // rolls below would be repeated on other frames.
    if (!sysMotionIsAtFrame(p->motion, float(sectionEndFrame(m) + 1))) return 0;

    uint32_t t = mtAngleDiffAbs(p->facing, p->moveDir);
    if (m == 120) t = mtAngleDiffAbs(sideTurn(p, p->facing), p->moveDir);
    if (m == 137) {
        // 20480 is 112.5 degrees of a 65536 turn. A run within 48/256 of a turn of that line keeps
        // motion 137 on its feet.
        const uint32_t lean = mirrorOf(p) ? p->facing - 20480u : p->facing + 20480u;
        if (mtAngleDiffAbs(p->moveDir, lean) < 49) return 0;
    }
    const int32_t b = balance(p);
    const bool hard = p->stateWordD >= kFastLanding && !mtIsLastToucher(p);
    // A hard landing takes 50 off the balance before the roll, so 80 counts as 30.
    bool n = !mtChance(int16_t(hard ? b - 50 : b));

    // Each landing motion either forces the turn it lands with or leaves the
    // turn of facing against run to decide.
    Next next;
    // The forced t picks the branch in bigTurn: 128 passes its limit of 96 and leads to the
    // stagger or fall 4, while 64 leads to fall 3 or 2.
    switch (m) {
    case 120: case 124: case 125: t = 128; next = Next::Big; break;
    case 135: case 149: case 150: t = 64; next = Next::Big; break;
    case 137:
        n = false;
        // This stays on the person's record even when the answer is 0, and it makes both turn
        // functions treat the landing as one with contact.
        p->contactFlag = 1;
        next = t < 48 ? Next::Small : Next::Big;
        break;
    case 140: case 141:
        if (!p->contactFlag && mtChance(int16_t(b))) return 0;
        next = t < 48 ? Next::Small : Next::Big;
        break;
    case 142:
        if (!p->contactFlag && mtChance(int16_t(b))) return 0;
        t = 64;
        next = Next::Big;
        break;
    // With n set and t = 64, fall 3 is the only outcome besides staying up.
    case 143: case 146: case 148: n = true; t = 64; next = Next::Big; break;
    case 145: case 147: next = Next::Small; break;
    default: next = t < 48 ? Next::Small : Next::Big; break;
    }
    return next == Next::Big ? bigTurn(p, m, t, b, n) : smallTurn(p, m);
}

int actTryTripFall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtAngleDiffAbs(p->facing, p->moveDir) > 32) return 0;
    // Slow and without contact he trips one time in ten, otherwise two times in three. The motion
    // is checked after these rolls, so numbers are drawn even for a motion that cannot trip.
    if (p->runSpeed < 3072 && !p->contactFlag) {
        if (mtRandom(10) != 0) return 0;
    } else if (mtRandom(3) == 0) {
        return 0;
    }
    if (!p->motion || !mtMotionIn(mtMotionIdOf(p), {118, 129, 136})) return 0;
    start(p, 153, 0);
    blend(p, 8);
    mtSetActionState(p, ACT_16_KNOCKED_DOWN, 96);
    actSetLandingVelY(p->index);
    return 1;
}

int actTryAerialFoul(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGameModeWord == 5 && !mtMode5FoulAllowed()) return 0;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 0;
    const int other = (p->side ^ 1) & 1;
    // Must come before the read of SideNearestPair below, which takes this search's result.
    spPickNearestPairToPerson(other, p->index, 1);
    const PersonRecord* opp = mtPerson(pairPerson(SideNearestPair[other][0]));
    if (!opp->motion) return 0;
    // The jumping motions an opponent goes up for a high ball with.
    if (!mtMotionIn(mtMotionIdOf(opp), {118, 121, 122, 123, 124, 125, 129, 130, 131, 133, 134, 135, 136, 137, 138,
                                139, 142, 145, 147, 148, 149, 150, 151}))
        return 0;
    // 50176 is 224 squared; contact waives the distance.
    if (!p->contactFlag && distSq(p, opp->pos[0], opp->pos[2]) > 50176) return 0;
    if (mtAngleDiffAbs(p->facing, dirToPerson(p, opp)) < 48 && !plPosInPenaltyArea(p->index, p->side) && mtChance(10)) {
        taiJudgeFoul(opp->index, p->index, 0, 1);
        return 1;
    }
    return 0;
}

int actStartLandingRecovery(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t m = mtMotionIdOf(p);
    if (mtMotionIn(m, {125, 137, 140, 141, 142, 151})) return 0;
    if (m == 882 || m == 868) {
        // For a balance of 60, b2 is 120 and the speed needed lies between 888 and 1007.
        const int32_t b2 = 2 * balance(p);
        if (p->runSpeed < mtRandom(b2) + b2 + 768) return 0;
    } else {
        if (p->runSpeed < 1024) return 0;
        if (mtRandom(3) != 0 && !p->contactFlag && p->runSpeed < 2048) return 0;
    }
    uint32_t dir = p->facing;
    if (BallHolder == p->index) {
        int i = taiFramesToSteps(4);
        // Keeps the index inside the predicted path, whatever the step conversion gives.
        i = i < 0 ? 0 : i >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : i;
        // The ball holder turns toward the ball's coming place, but by no more than 8192, an
        // eighth of a turn, from his facing.
        dir = mtAngleApproach(mtAngleToPoint(p, mtBall->predX[i], mtBall->predZ[i]), p->facing, 8192) & 0xFFFFu;
    }
    const uint32_t t = mtAngleDiffAbs(dir, p->moveDir);
    // Saved before the new state is set, so that the state being left is the one kept.
    plSaveResumeState(p->index);
    mtSetActionState(p, uint8_t(ACT_34_HEADER), uint16_t(ACT_LANDING_RECOVERY_STEP));
    if (t >= 96) {
        start(p, 127, 0);
        blend(p, 8);
        // Running nearly backwards, he goes on exactly opposite to dir: dir 0 gives 32768. This
        // path leaves without actApplyMotionMovement.
        p->moveDir = uint16_t(dir + 32768u);
        return 1;
    }
    uint32_t next = 126;
    if (t >= 48) {
        setMirror(p, mtAngleAhead(p->moveDir, p->facing) ? 1 : 0);
        next = 128;
    }
    start(p, next, 0);
    blend(p, 8);
    actApplyMotionMovement(p->index);
    return 1;
}
