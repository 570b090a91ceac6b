// The records' keeper thinking: whether the keeper keeps his present action
// against a free ball, and whether that ball threatens his goal.
#include "match/camera/keeperthink.h"

#include <cmath>

#include "match/actions/meetaim.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/blocktest.h"
#include "match/teamai/refcalls.h"

namespace {

// The team AI's look-ahead counts, in frames at 60 a second: the general one
// the keeper reads the ball's height at, and the short one under which a
// fresh touch leaves him as he is.
constexpr int LOOK_GENERAL = 12;
constexpr int LOOK_SHORT = 8;

constexpr uint8_t SIT_SHOOTOUT = 8;     // the penalty shoot-out
constexpr uint8_t ST_COME_OUT = 157;    // his run out at the ball
constexpr uint32_t PLAY_CASE_RUN = 21;  // the play case of a run with the ball

constexpr uint32_t HOLD_FAR = 13465;           // farther than this from the ball he never goes
constexpr float ARRIVAL_BEYOND_LINE = 13593.0f;  // the ball arrives behind a goal line
constexpr int32_t FAST_BALL = 0x3000;
constexpr int64_t ARRIVAL_NEAR2 = int64_t(4096) * 4096;
constexpr uint32_t HEADS_AWAY = 17;      // the ball heads along his guard line
constexpr uint32_t TEAM_BALL_FAR = 5120;  // his team has it and it is this far
constexpr uint32_t FACING_BALL = 32;
constexpr uint32_t LONG_RUN = 3072;
constexpr uint32_t MEET_LINE = 97;

constexpr float DANGER_LOW = -128.0f;    // the ball's height band that is no shot (y grows downward)
constexpr float DANGER_HIGH = -480.0f;
constexpr uint32_t OPP_MEETS = 72;       // the opponent's meet line along the ball's
constexpr uint32_t OPP_FAR2 = 0x90000;   // the opponent 768 or more from the ball
constexpr float LATERAL_IN_PLAY = float(0x2340);

uint32_t delta(uint32_t a, uint32_t b) { return mtAngleDiffAbs(uint16_t(a), uint16_t(b)); }

bool padControls(int keeper) {
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8 && r.person == keeper) return true;
    return false;
}

// Steps of n frames; no frames at all for a count below zero.
int steps(int n) { return int(mtSteps(n)); }

// The ball's predicted path entry n steps ahead, held to the path.
int pathAt(int n) { return ballPathIndex(n); }

}  // namespace

int gkHoldTest(int keeper) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    const BallRecord& ball = *mtBall;
    if (mtGetSeqState(1) == SIT_SHOOTOUT) return 1;
    if (k->ballDist > HOLD_FAR) return 1;
    if (padControls(keeper)) return 1;

    const int32_t t = int32_t(BallTouchTimer);
    const int a = pathAt(steps(LOOK_GENERAL));
    const float ax = ball.predX[a], az = ball.predZ[a];
    if (t < steps(LOOK_SHORT) || std::fabs(ax) > ARRIVAL_BEYOND_LINE) {
        k->kickMode = 0;
        return 1;
    }
    if (k->actionState != ST_COME_OUT && ball.speed > FAST_BALL) {
        const int64_t dx = int64_t(ax) - int64_t(k->pos[0]), dz = int64_t(az) - int64_t(k->pos[2]);
        if (dx * dx + dz * dz <= ARRIVAL_NEAR2 && delta(ball.dir, k->gkGuardDir) <= HEADS_AWAY) {
            k->kickMode = 0;
            return 1;
        }
    }

    const int c = actAbilityClass24(keeper);
    const int v = ball.speed / 8192;
    const bool lastToucher = LastToucherHistory[0] == k->index;
    switch (ball.touchKind) {
    case 1: {
        if (!taiTeamLacksBall(keeper) && k->ballDist > TEAM_BALL_FAR) return 1;
        const uint32_t back = uint32_t(k->facing) + 32768u;
        return t < steps(16 - c) - steps(int(delta(ball.dir, back) / 16)) ? 1 : 0;
    }
    case 2:
        if (lastToucher || delta(ball.dir, k->facing) <= FACING_BALL) return 1;
        [[fallthrough]];
    case 3:
        if (k->runSpeed > 0 && mtPlayCase->history[0].code == PLAY_CASE_RUN && t >= steps(v - c + 18)) return 0;
        if (k->ballDist > LONG_RUN - 1) {
            if (k->ballDist > LONG_RUN && t < steps(v - c + 20)) return 1;
            if (t < steps(44 - c) && delta(k->meetDir, ball.dir) <= MEET_LINE && !plBlockTest()) return 1;
        }
        return 0;
    case 4: return t < steps(v - c + 18) ? 1 : 0;
    case 6: return k->ballDist > 511 ? 1 : 0;
    case 7:
    case 12: return 1;
    case 8: return lastToucher ? 1 : 0;
    case 11:
        if (lastToucher) return 0;
        return t < steps(28 - c) ? 1 : 0;
    default: return 0;
    }
}

int gkDangerTest(int keeper) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const uint8_t lead = SideNearestPair[1 - (k->side & 1)][0];
    const PersonRecord* o = mtPerson(lead);
    const int i = pathAt(steps(LOOK_GENERAL));
    const float y = mtBall->predY[i];
    const bool band = y > DANGER_HIGH && y < DANGER_LOW;
    const bool oppOff = delta(o->meetDir, mtBall->dir) <= OPP_MEETS || o->distSqToBall >= OPP_FAR2;
    const bool calm = band || (oppOff && y > DANGER_HIGH);
    if (calm && std::fabs(mtBall->predZ[i]) < LATERAL_IN_PLAY) return 0;
    return 1;
}
