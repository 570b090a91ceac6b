/*
 * Keeps a timed watch on play while a player is down, and answers whether to hold, to ask for a
 * stoppage or to treat the ball as kicked out. taiStoppageArm starts the watch, and
 * taiStoppageStep then advances its timer and in open play drops it once play has moved on. The
 * queries read the same shared state between steps, and the rules measure their time in multiples
 * of unit().
 */
#include "match/teamai/stoppage.h"

#include <cstdlib>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/control/queries/escape.h"
#include "match/core/situation.h"
#include "match/teamai/injury.h"
#include "match/teamai/teamai.h"

StoppageState taiStoppageState;
// These names are references into taiStoppageState, so a write through either changes the same
// field.
uint8_t& stoppagePhase = taiStoppageState.phase;
uint8_t& stoppageArmed = taiStoppageState.armed;
uint8_t& stoppageSpare = taiStoppageState.spare;
uint32_t& stoppageTimer = taiStoppageState.timer;
uint8_t& stoppageRequest = taiStoppageState.request;

namespace {

// The time unit of the stoppage rules: a little under a second.
int unit() { return taiFramesToSteps(56); }

// The last toucher, person 1 while nobody has touched the ball.
int lastToucher() { return LastToucherHistory[0] == 255 ? 1 : LastToucherHistory[0]; }

// +1 for a person whose side attacks towards +x.
float signOf(int person) { return mtPersonRef(person).side == 0 ? 1.0f : -1.0f; }

// Leaves stoppageRequest alone, so taiStoppageRequested falls back on that flag once the watch is
// dropped.
void disarm() {
    stoppageTimer = 0;
    stoppageArmed = 0;
    stoppagePhase = 0;
}

// One of the rules that say play has moved on since the player went down.
bool playMovedOn() {
    const int n = unit();
    const uint16_t kind = mtBall->touchKind;
    const float x = mtBall->pos[0];
    const int t = lastToucher();
    const float st = signOf(t);
    if (kind == 4) return true;
    if (LastToucherHistory[3] != 255) return true;  // four touches since
    // The sign is turned against the toucher's attack, so taiKickOutDirOk measures how deep the
    // ball lies in his own half.
    if (kind == 1 && taiKickOutDirOk(st > 0 ? -1 : 1) == 0) return true;
    if (stoppageTimer > uint32_t(10 * n)) return true;
    const uint8_t second = LastToucherHistory[1];
    if (second != 255 && refPersonValid(second) && mtPersonRef(second).side != mtPersonRef(t).side) return true;
    if (BallHolder != 0 && refPersonValid(BallHolder) && (kind == 0 || kind == 5)) {
        const float hx = signOf(BallHolder) * x;
        const uint32_t T = LastToucherAges[0];
        const auto over = [&](int k) { return T > uint32_t(k * n); };
        // The further forward the holder is, the less time he gets: at hx = 100 a touch older than
        // 2 units is enough, at hx = -3000 it takes more than 5.
        if (over(5) || (over(3) && hx > -2560.0f) || (over(2) && hx > 0.0f) || (over(1) && hx > 6732.5f)) return true;
    }
    return st * x > 7961.0f && std::abs(mtBall->pos[2]) < 6440.0f;
}

}  // namespace

void taiStoppageReset() {
    stoppagePhase = stoppageArmed = stoppageSpare = 0;
    stoppageTimer = 0;
    stoppageRequest = 0;
}

void taiStoppageArm() {
    const uint16_t kind = mtBall->touchKind;
    if (taiMaskPlayersInState70() == 0 || !(kind == 0 || kind == 1 || kind == 2 || kind == 7)) return;
    stoppageTimer = 0;
    stoppageArmed = 1;
    stoppagePhase = uint8_t(taiLyingSidesNow(lastToucher()));
    stoppageRequest = 1;
}

void taiStoppageCancel() {
    if (stoppageArmed) disarm();
}

int taiStoppageArmed() { return stoppageArmed; }

int taiStoppageHolds() { return stoppageArmed != 0 && stoppagePhase >= 1 && stoppagePhase <= 3 ? 1 : 0; }

int taiStoppageIdle() { return stoppagePhase == 0 || stoppagePhase < 4 ? 1 : 0; }

int taiStoppageRequested() {
    // While armed only the timer counts: the answer turns to 0 at 5 units, whatever the flag says.
    if (stoppageArmed) return stoppageTimer >= uint32_t(5 * unit()) ? 0 : 1;
    return stoppageRequest ? 1 : 0;
}

int taiDownedWaitLong() {
    int32_t longest = -1;
    for (int i = 1; i <= 22; ++i) {
        const int32_t f = taiLyingFrames(i);
        if (f > longest) longest = f;
    }
    return longest > 7 * unit() ? 1 : 0;
}

int taiSameSideCode(int a, int b) { return mtPersonRef(a).side == mtPersonRef(b).side ? 2 : 1; }

int taiKickOutDirOk(int s) {
    // Angles run 65536 to the turn, so 12288 is 67.5 degrees and 24576 is 135. With s = -1 and x =
    // -3000, v is 3000 and a kick 10000 off the goal direction gives 0.
    const uint32_t d = mtAngleDiff(mtPersonRef(lastToucher()).oppGoalDir, mtBall->dir);
    const float v = float(s) * mtBall->pos[0];
    if (v > 6732.5f) return 1;
    if (v > 0.0f && d > 12288) return 1;
    return d > 24576 ? 1 : 0;
}

int taiStoppageBallOut() {
    const uint16_t kind = mtBall->touchKind;
    if (!stoppageArmed || !(kind == 2 || kind == 3)) return 0;
    const int32_t ax = BallAimPoint[0], az = BallAimPoint[1];
    if (std::abs(ax) > 13465 || std::abs(az) > 8729) return 1;
    return signOf(lastToucher()) * float(ax) > 5401.0f ? 1 : 0;
}

int taiStoppageStep(int frames) {
    stoppageTimer += uint32_t(frames);
    // Disarming comes before the ball-out test, which needs the watch armed, so a step that
    // disarms returns 0 and keeps the request.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && stoppageArmed && playMovedOn()) disarm();
    const int out = taiStoppageBallOut();
    if (out == 1) stoppageRequest = 0;
    return out;
}

void taiRefreshOctantListsAll() { plSetEscapeLists(255); }
