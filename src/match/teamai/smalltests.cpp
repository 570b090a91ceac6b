#include "match/core/reads.h"
#include "match/teamai/smalltests.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/pass/passreceiver.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/opponents.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/seqstate.h"
#include "match/camera/records/records.h"
#include "match/core/level.h"
#include "match/teamai/chasecalls.h"
#include "match/control/motion/personops.h"
#include "match/teamai/ballskill.h"
#include "match/teamai/keeperbusy.h"
#include "match/teamai/padskip.h"
#include "match/teamai/teamwords.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "match/teamai/receivelines.h"
#include "match/teamai/predicates.h"
#include <cstdint>
#include "match/teamai/personstate.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/tacklecalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "match/setpiece/nearest.h"
#include "net/transport/padlink.h"
#include "net/transport/rulehelpers.h"
#include "net/transport/transport.h"

namespace {

int motionOf(const PersonRecord& p) { return p.motion ? int(p.motion->motionId) : -1; }
int motionClass(const PersonRecord& p) {
    const MotionHeader* h = p.motion ? sysMotionGetHeader(int(p.motion->motionId)) : nullptr;
    return h ? h->kindByte >> 1 : 255;
}
// H(k): the height (negative upwards) a person of this jump ability reaches, scaled by k.
float reachHeight(int person, int32_t k) { return float(-actScaleByAbility36(person, k)); }
// The ball's predicted point t steps ahead, clamped to the path.
int predIndex(int t) { return std::clamp(t, 0, BALL_PREDICT_STEPS - 1); }
bool chaserDown(int s) { return s == 13 || s == 16 || s == 17 || s == 55 || s == 68; }

}  // namespace

int taiIsPastMotionTail(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const MotionCtrl* c = p.motion;
    if (!c) return 1;
    const int m = int(c->motionId);
    if (m != 54 && m != 57 && m != 88 && m != 566) return 1;
    return c->frame < float(sysMotionLength(m) - 12) ? 0 : 1;
}

int taiIsBallTaken(int person) {
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return 1;
    if (BallOwner != 0) return 1;
    return BallHolder != 0 && BallHolder != person ? 1 : 0;
}

int taiIsInPenaltyBox(int person) {
    const PersonRecord& p = mtPersonRef(person);
    return std::abs(int32_t(p.pos[2])) < 5160 && std::abs(int32_t(p.pos[0])) > 9241 ? 1 : 0;
}

int taiIsBallHighOrFast(int person) {
    return mtBall->pos[1] <= reachHeight(person, 420) || std::fabs(mtBall->vertSpeed) >= 4512.0f ? 1 : 0;
}

int taiIsBallComingHigh(int person) {
    if (plDistToOppActive(person) < 262144u) return 0;
    const PersonRecord& p = mtPersonRef(person);
    const int k = predIndex(mtSteps(16));
    const uint32_t toB = mtAngleTo(p.pos[0], p.pos[2], mtBall->predX[k], mtBall->predZ[k]);
    if (mtAngleDiffAbs(p.angleToBall, mtBall->dir) > 32 && mtAngleDiffAbs(toB, mtBall->dir) > 32) return 0;
    return mtBall->pos[1] < reachHeight(person, 64) || std::fabs(mtBall->vertSpeed) > 2256.0f ? 1 : 0;
}

int taiIsDirAwayFromFacing(int person) {
    if (plDistToOppActive(person) < 262144u) return 0;
    // A slow ball at foot height leaves nothing to turn away for.
    if (std::fabs(mtBall->vertSpeed) < 3009.0f && !(mtBall->pos[1] < reachHeight(person, 144))) return 0;
    return mtAngleDiffAbs(plGetDir8(person), mtPersonRef(person).facing) > 48 ? 1 : 0;
}

int32_t taiCapSpeedNearBall(int person, int32_t speed) {
    return mtPersonRef(person).distSqToBall <= 18496u ? std::min(speed, mtBall->speed) : speed;
}

int32_t taiCapSpeedNearBallDir(int person, int32_t speed) {
    const PersonRecord& p = mtPersonRef(person);
    // A pad steering along the ball, or a ball beyond 224, leaves the speed free.
    if (ForcedDirCode != 0 && mtAngleDiffAbs(plGetDir8(person), mtBall->dir) < 33) return speed;
    if (p.distSqToBall > 50176u) return speed;
    return std::min(speed, mtBall->speed);
}

namespace {

// The other side's pass block line from (x, z): 1 when it names a person.
int oppBlocksFrom(const PersonRecord& p, float x, float z, uint32_t dir, uint32_t frames, uint32_t range2) {
    const int other = mtSideOf(p) ^ 1;
    actPickPairToward(other, x, z, dir, frames, range2);
    return SideNearestPair[other][0] != 255 ? 1 : 0;
}

}  // namespace

int taiOppBlocksFromPerson(int person, uint32_t dir, uint32_t frames, uint32_t range2) {
    const PersonRecord& p = mtPersonRef(person);
    return oppBlocksFrom(p, p.pos[0], p.pos[2], dir, frames, range2);
}

int taiOppBlocksFromBall(int person, uint32_t dir, uint32_t frames, uint32_t range2, int t) {
    const int last = ballPathLength() - 1;
    const int k = t < 0 || last < 0 ? 0 : std::min(t, last);
    return oppBlocksFrom(mtPersonRef(person), mtBall->predX[k], mtBall->predZ[k], dir, frames, range2);
}

namespace {

constexpr uint32_t kSkipButton = 1u << 3, kSkipButtonB = 1u << 30;
bool skipIn(uint32_t word) { return (word & (kSkipButton | kSkipButtonB)) != 0; }

}  // namespace

int taiAnyPadSkipButton() {
    // Online the own pad record's presses or the own side's replay request
    // flag tell it, as the pad link exchanges them.
    if (netIsActive())
        return ((netGetPadButtons(netOwnSide()) & kSkipButton) || (netSideFlagsWord(netOwnSide()) & 0x4u)) ? 1 : 0;
    bool inUse = false;
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot >= PAD_INPUT_SLOTS) continue;
        inUse = true;
        if (MatchInputBlock[r.padSlot].pressed & kSkipButton) return 1;
    }
    if (inUse) return 0;
    return (MatchInputBlock[0].pressed & kSkipButton) ? 1 : 0;
}

int taiAnyPadSkip() {
    // Online a skip is what both sides agree on, not one side's pads.
    if (netIsActive()) return netSideRequestFlagged();
    const uint32_t variant = mtGetMatchVariant();
    if (variant == 0 || variant == 1 || variant == 4) {
        bool inUse = false;
        for (const PadControlRecord& r : PadControlRecords) {
            if (r.padSlot >= PAD_INPUT_SLOTS) continue;
            inUse = true;
            if (skipIn(MatchInputBlock[r.padSlot].pressed)) return 1;
        }
        if (inUse) return 0;
    }
    return skipIn(MatchInputBlock[0].pressed) ? 1 : 0;
}

int taiSkillMoveChance(int person) {
    const SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(person));
    if (sq && (mtAbilityBits(sq->ability, ABIL_I20_FLAG))) return 1;
    // Words 16 and 12: the base copies of words 6 and 2.
    const int x = sq ? int(mtAbilityBits(sq->abilityBase, ABIL_G0)) : 0;
    const int y = sq ? int(mtAbilityBits(sq->abilityBase, ABIL_C14)) : 0;
    if (x >= 90 || y >= 90) return 1;
    if (mtChance(int16_t(x - 40))) return 1;
    return mtChance(int16_t(y - 40));
}

int taiIsBallOverGoalMouth() {
    const float* b = mtBall->pos;
    return std::abs(int32_t(b[0])) >= 13321 && std::abs(int32_t(b[2])) <= 1024 && b[1] <= -592.0f ? 1 : 0;
}

int taiIsNotMotion106(int person) { return motionOf(mtPersonRef(person)) == 106 ? 0 : 1; }

namespace {
int keeperHolds(int side) {
    const uint8_t s = mtPersonRef(side ? 12 : 1).actionState;
    return s == ACT_48_SET_PIECE_TAKER || s == GK_131_GATHER_BALL || s == GK_132_DIVE_RECOVER || s == GK_158_RECOVER ? 1 : 0;
}
}  // namespace
int taiIsOwnKeeperHolding(int person) { return keeperHolds(mtSideOf(mtPersonRef(person))); }
int taiIsOppKeeperHolding(int person) { return keeperHolds(mtSideOf(mtPersonRef(person)) ^ 1); }

int taiIsInSidePairB(int person) {
    if (person < 1 || person > 22) return 0;
    const uint8_t* pair = taiSidePairB[mtSideOf(mtPersonRef(person))];
    return pair[0] == person || pair[1] == person ? 1 : 0;
}

// The marked receivers are the side's support pair: the two players next to
// the ball beside the chasers, who keep their receive run (and a keeper among
// them plays it with his feet rather than taking it in his hands).
int taiIsMarkedReceiver(int person) { return taiIsInSidePairB(person); }

int taiIsSecondWithChaserDown(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const uint8_t* pair = taiSideActivePair[mtSideOf(p)];
    return pair[1] == p.index && chaserDown(mtPersonRef(pair[0]).actionState) ? 1 : 0;
}

int taiIsSharpTurn(int person, uint32_t turn, uint32_t dir) {
    const PersonRecord& p = mtPersonRef(person);
    const uint32_t d = mtAngleDiff(dir, p.moveDir);
    if (d < 5121) return 0;
    const int m = motionOf(p), cap = 12 * int(p.tiredness);
    if (m == 51 || m == 52 || m == 198 || m == 199) return turn > 5120 ? 1 : 0;
    if ((m == 103 || m == 104 || m == 109 || m == 110) && (p.runSpeed < 4352 - cap || d < 16385)) return 0;
    return (p.runSpeed >= 1024 || turn > 5120) && turn >= 2049 ? 1 : 0;
}

int taiIsInOwnHalf(int person) {
    const PersonRecord& p = mtPersonRef(person);
    return mtSideBitSign(p) * p.pos[0] < 0.0f ? 1 : 0;
}

int taiCountSideInState(int side, int state) {
    int n = 0;
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& q = mtPersonRef(i);
        if (q.motion && q.motion->active && mtSideOf(q) == (side & 1) && q.actionState == state) n++;
    }
    return n;
}

int taiResumeSavedState(int person) {
    if (mtPersonRef(person).resumeState == MT_RESUME_NONE) return 0;
    actRestoreSavedState(person);
    return 1;
}

int taiPadCommandBits(int person, uint32_t mask) {
    const uint32_t w = mtPersonRef(person).commandWord;
    return (w & 0x100u) ? 0 : int(w & mask);
}

int taiIsMotionClass1(int person) { return motionClass(mtPersonRef(person)) == 1 ? 1 : 0; }

int taiIsRunTurnable(int person) {
    static constexpr uint16_t kTurnable[] = {3,   17,  18,  20,  21,  22,  23,  34,  35,  49,  104, 106, 107,
                                             109, 110, 182, 183, 187, 190, 191, 194, 195, 196, 197, 198, 199,
                                             200, 554, 692, 693, 694, 695, 698, 704};
    const PersonRecord& p = mtPersonRef(person);
    const int m = motionOf(p);
    for (uint16_t t : kTurnable)
        if (m == t) return 1;
    if (motionClass(p) == 1) return 0;
    return mtAngleDiffAbs(p.facing, p.moveDir) < 33 ? 1 : 0;
}

int taiHasBallControl(int person) {
    const PersonRecord& p = mtPersonRef(person);
    if (BallHolder == p.index) return 1;
    const bool near = p.distSqToBall < 1048576u;
    if (LastToucherHistory[0] == p.index && (mtBall->touchKind == 0 || mtBall->touchKind == 5) && near) return 1;
    return p.actionState == ACT_1_RUN && near ? 1 : 0;
}

int taiIsBallIntoOwnGoalArea(int person) {
    const float s = mtSideBitSign(mtPersonRef(person));
    for (int f : {15, 10, 4}) {
        const int k = predIndex(mtSteps(f));
        if (s * mtBall->predX[k] < -13337.0f && std::fabs(mtBall->predZ[k]) < 5160.0f) return 1;
    }
    return 0;
}

int taiTouchedLastByOpp(int person, int depth) {
    if (depth < 0 || depth >= 10) return 0;
    const uint8_t t = LastToucherHistory[depth];
    if (t == 255 || t == 0) return 0;
    return mtSideOf(mtPersonRef(t)) != mtSideOf(mtPersonRef(person)) ? 1 : 0;
}

int taiIsValidPersonInMode5(int index) {
    if (mtGameModeWord != 5) return 1;
    return index >= 1 && index <= 22 ? 1 : 0;
}

int taiMode5OppLeaderValid(int person) {
    return taiIsValidPersonInMode5(taiSideActivePair[mtSideOf(mtPersonRef(person)) ^ 1][0]);
}

int taiOppChaserOrSecond(int person) {
    const uint8_t* pair = taiSideActivePair[mtSideOf(mtPersonRef(person)) ^ 1];
    if (!taiIsValidPersonInMode5(pair[0])) return 0;
    if (mtPersonRef(pair[0]).actionState != ACT_16_KNOCKED_DOWN && taiIsReadyToAct(mtPersonRef(pair[0]).index)) return pair[0];
    if (taiIsValidPersonInMode5(pair[1])) return pair[1];
    return pair[0];
}

namespace {
constexpr uint32_t kChaseMeetRangeSq = 384u * 384u;  // the stored meet point this near: go now
}  // namespace

// A computer player goes for the meet point he has stored when it lies within
// 384 of him, nobody else holds the ball and it runs no faster than he can;
// a player not yet chasing starts the chase.
int taiMayChaseMeetPoint(int person) {
    if (person < 1 || person > 22) return 0;
    PersonRecord& p = mtPersonRef(person);
    if (p.controlByte == 0) return 0;  // his pad decides when he goes
    if (BallHolder != 0 && BallHolder != person) return 0;
    const double dx = double(mtBall->meetX) - p.pos[0], dz = double(mtBall->meetZ) - p.pos[2];
    if (dx * dx + dz * dz > double(kChaseMeetRangeSq)) return 0;
    if (mtBall->speed > p.topSpeed) return 0;
    if (p.actionState != ACT_15_CHASE_BALL) {
        p.actionState = ACT_15_CHASE_BALL;
        p.actionStep = 0;
    }
    return 1;
}

int taiIsOppChaserAhead(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const uint8_t n = taiSideActivePair[mtSideOf(p) ^ 1][0];
    const int k = n == 255 ? 1 : n % 23;
    if (mtAngleDiffAbs(p.angleTo[k], p.angleToBall) > 48) return 0;
    return p.distTo[k] < p.distSqToBall || p.distTo[k] < 288u * 288u ? 1 : 0;
}

// A fast runner may lose his footing after the ball: in body contact above
// the running cap, or on a balance chance; free of contact only a sprinter,
// one time in three, and then on the same chance.
int taiDribbleMishap(int person) {
    const PersonRecord& p = mtPersonRef(person);
    const int32_t tired = 12 * int32_t(p.tiredness);
    if (p.contactFlag) {
        if (p.runSpeed > 6400 - tired) return 1;
    } else {
        if (p.runSpeed <= 7424 - tired) return 0;
        if (mtRandom(3) != 0) return 0;
    }
    // The balance ability (ability word 1, bits 0..6) above a floor of 50.
    const int16_t balance = int16_t(shot::rescaled(&p, 1, 0, 50));
    return mtChance(balance) ? 0 : 1;
}

int taiIsUrgentToScore(int person) {
    const int side = mtSideOf(mtPersonRef(person));
    const int32_t margin = mtGetSideGoalsForTie(side) - mtGetSideGoalsForTie(side ^ 1);
    const int32_t minute = recGetMatchMinute();
    // One goal down late, or two down with a third of the match to play, in the second half or later.
    if (LevelSetting >= 2 && mtPeriod != 0 && ((margin == -1 && minute > 30) || (margin == -2 && minute > 20)))
        return 1;
    // The strongest computer hurries from the half-hour whatever the score.
    return LevelSetting >= 5 && minute >= 31 ? 1 : 0;
}

int taiOwnSideIndexOr(int person, int index) {
    if (index == 0) return 0;
    const int first = mtSideOf(mtPersonRef(person)) ? 12 : 1;
    if (index >= first && index < first + 11) return index;
    const int other = plOtherActiveOfSide(person);
    return other == 255 ? 1 : other;
}
