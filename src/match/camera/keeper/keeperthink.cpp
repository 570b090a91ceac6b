// The records' keeper thinking: whether the keeper keeps his present action
// against a free ball, whether that ball threatens his goal, whether he
// commits to it, and the point he takes between the ball and his goal.
#include "match/camera/keeper/keeperthink.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/meetaim.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"       // the team lines, aiCaseCountdown
#include "match/control/abilities.h"
#include "match/control/control.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/queries/areas.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/blocktest.h"
#include "match/teamai/keeperready.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"

namespace {

// The team AI's look-ahead counts, in frames at 60 a second: the general one
// the keeper reads the ball's height at, and the short one under which a
// fresh touch leaves him as he is.
// The fast runner's, the keeper's reach and the long ones follow.
constexpr int LOOK_GENERAL = 12;
constexpr int LOOK_SHORT = 8;
constexpr int LOOK_FAST = 16;
constexpr int LOOK_LONG = 32;

constexpr uint8_t SIT_8_SHOOTOUT = 8;     // the penalty shoot-out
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
constexpr float DANGER_DEPTH = float(0x2340);  // nearer a goal than this along the pitch, no ball is calm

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
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT) return 1;
    if (k->ballDist > HOLD_FAR) return 1;
    if (padControls(keeper)) return 1;

    const int32_t t = int32_t(BallTouchTimer);
    const int a = pathAt(steps(LOOK_GENERAL));
    const float ax = ball.predX[a], az = ball.predZ[a];
    if (t < steps(LOOK_SHORT) || std::fabs(ax) > ARRIVAL_BEYOND_LINE) {
        k->kickMode = 0;
        return 1;
    }
    if (k->actionState != GK_157_COME_OUT && ball.speed > FAST_BALL) {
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
    if (calm && std::fabs(mtBall->predX[i]) < DANGER_DEPTH) return 0;
    return 1;
}

// ---- The keeper's point between the ball and his goal, and his commitment.

GkAimWorkRecord GkAimWork;

void gkAimReset() { GkAimWork = GkAimWorkRecord{}; }

namespace {

constexpr float GOAL_X = 13465.0f;        // his goal line
constexpr float AIM_BASE_X = 13529.0f;    // 64 behind the goal line
constexpr float SET_BACK_BASE_X = 13401.0f;  // 64 in front of it
constexpr int32_t SET_BACK_RADIUS = 2048;
constexpr uint32_t SET_BACK_BALL_FAR = 6144;
constexpr uint32_t SET_BACK_NEAR_GOAL2 = 0x900000;
constexpr uint8_t STANCE_SET_BACK = 4;    // the movement kind of the set-back stance
constexpr float AIM_WIDE = 5160.0f, AIM_WIDE_OUT = 5416.0f;
constexpr int32_t TOUCHLINE = 8729;
constexpr int32_t REACH_CAP = 3072;
constexpr int32_t AIM_LEAST = 939;
constexpr int32_t AIM_MOST = 3840;
// Against a held ball his point keeps to this share of the ball's distance:
// the advance cap below counts from where he stands, and deciding every
// frame it would walk him out to the holder a step at a time.
constexpr int32_t HELD_BALL_SHARE = 3;
constexpr uint32_t OPP_NEAR2 = 0x40000;   // the opponent within 512 of the ball
constexpr int32_t CHOOSE_BALL_FAR = 6144;
constexpr int GK_SET_BACK_FRAMES = 16;      // the team AI's hold of the set-back stance
constexpr uint16_t GK_CHARGE_FIRST_STEP = 144;  // the come-out's charge steps 144..146
constexpr uint32_t GK_MOTION_630 = 630;     // the keeper's lunge at the ball's feet

int32_t sgn(const PersonRecord* p) { return (p->side & 1) ? -1 : 1; }
float fs(const PersonRecord* p) { return float(sgn(p)); }

int64_t d2(float x0, float z0, float x1, float z1) {
    const int64_t dx = int64_t(x1) - int64_t(x0), dz = int64_t(z1) - int64_t(z0);
    return dx * dx + dz * dz;
}
int32_t dist(float x0, float z0, float x1, float z1) { return int32_t(std::sqrt(double(d2(x0, z0, x1, z1)))); }

int32_t handling(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return int32_t(plRescalePercent(r ? mtAbilityBits(r->ability, ABIL_RUN_TIMING) : 0u, 40));
}

bool defending(int keeper) { return taiTeamLacksBall(keeper) != 0; }

// A side's lead person, its outfield player nearest the ball. Read as the
// pair the last nearest-person search left, it was whoever that search was
// about (a defender's look at his man, a pass's receivers), so the lead, and
// with it the team-mate covering the threat, changed from frame to frame and
// the keeper came out and went back to ready with it.
int leadOf(int side) {
    return spReadBallPair(side, [](int s, int) {
        const uint8_t n = SideNearestPair[s][0];
        return n == 255 ? 1 : n % 23;
    }, 0);
}

// His aim for the keeper to run to and the word that says he has one.
void setAim(PersonRecord* k, float x, float z) {
    mtBall->meetX = x;
    mtBall->meetZ = z;
    k->heldWord = 0x10000u;
}

// A team-mate between him and the threat covers it.
bool mateCovers(const PersonRecord* k, int threat) {
    const int p = leadOf(k->side);
    if (p == k->index) return false;
    const PersonRecord* P = mtPerson(uint32_t(p));
    const uint32_t ti = uint32_t(threat) % 23;
    const bool lined = delta(k->angleTo[p], k->angleTo[ti]) <= 5 || P->distTo[ti] <= 0x19000u;
    return lined && int64_t(k->distTo[p]) < int64_t(k->distTo[ti]) + 0x10000;
}

// The other side's nearest pair to his goal differs from the one around him.
bool pairShifts(const PersonRecord* k) {
    const int opp = 1 - (k->side & 1);
    const uint8_t kept[2] = {SideNearestPair[opp][0], SideNearestPair[opp][1]};
    spSortSideByDistTo(opp, -GOAL_X * fs(k), 0.0f, 0);
    const uint8_t a0 = SideNearestPair[opp][0], a1 = SideNearestPair[opp][1];
    spSortSideByDistTo(opp, k->pos[0], k->pos[2], 0);
    const bool shifts = a0 != SideNearestPair[opp][0] || a1 != SideNearestPair[opp][1];
    // The lead persons the rest of the frame reads stay as they were.
    SideNearestPair[opp][0] = kept[0];
    SideNearestPair[opp][1] = kept[1];
    return shifts;
}

}  // namespace

void gkAimPoint(int keeper, int threat) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    const PersonRecord* t = mtPerson(uint32_t(threat));
    const BallRecord& ball = *mtBall;
    const float s = fs(k);
    const float goalX = -GOAL_X * s;
    const int la = pathAt(steps(LOOK_GENERAL)), lb = pathAt(steps(LOOK_SHORT)), lc = pathAt(steps(LOOK_FAST));
    const int32_t D0 = dist(ball.predX[la], ball.predZ[la], goalX, 0.0f);
    const float Ax = GkAimWork.x, Az = GkAimWork.z;
    float Tx = Ax, Tz = Az;

    const PersonRecord* O = mtPerson(uint32_t(leadOf(1 - (k->side & 1))));
    if (O->index == BallHolder || delta(O->facing, ball.dir) <= 32) {
        const int i = O->distSqToBall > OPP_NEAR2 ? lc : lb;
        Tx = ball.predX[i];
        Tz = ball.predZ[i];
    } else if (O->distSqToBall <= OPP_NEAR2) {
        Tx = ball.predX[la];
        Tz = ball.predZ[la];
    }
    GkAimWork.x = Tx;
    GkAimWork.z = Tz;

    const float Gx = -AIM_BASE_X * s;
    uint32_t theta = mtAngleTo(Tx, Tz, Gx, 0.0f);

    if ((BallHolder != 0 || ball.touchKind == 1) && k->ballDist > SET_BACK_BALL_FAR && !taiTeamLacksBall(keeper) &&
        plGetDword348(keeper) < int32_t(SET_BACK_NEAR_GOAL2)) {
        const float bx = -SET_BACK_BASE_X * s;
        const uint32_t beta = mtAngleTo(bx, 0.0f, Tx, Tz);
        const float az = float(mtNegSinMul(beta, SET_BACK_RADIUS));
        const float ax = bx + float(mtCosMul(beta, SET_BACK_RADIUS)) + s * float(std::abs(int32_t(az) / 12));
        setAim(k, ax, az);
        k->gkMoveKind = STANCE_SET_BACK;
        k->gkHoldOff = uint8_t(steps(GK_SET_BACK_FRAMES));
        return;
    }

    const float wide = k->actionState == GK_157_COME_OUT ? AIM_WIDE_OUT : AIM_WIDE;
    if ((!defending(keeper) && k->ballDist >= SET_BACK_BALL_FAR) || !plKeeperReady(keeper, threat) ||
        std::fabs(Tz) > wide)
        return;

    const uint32_t dl = delta(ball.dir, theta);
    if (dl < 33) {
        const int32_t r = mtRandom(64);
        const int32_t z = int32_t(Tz);
        const int32_t room = TOUCHLINE - std::abs(z);
        const int32_t move = int32_t(int64_t(room) * (r + 96) * int32_t(32 - dl) / 32 / TOUCHLINE);
        Tz = float(z >= 0 ? z + move : z - move);
    }
    Tx += float(steps(LOOK_GENERAL)) * t->vel[0];
    Tz += float(steps(LOOK_GENERAL)) * t->vel[1];
    GkAimWork.x = Tx;
    GkAimWork.z = Tz;
    const uint32_t phi = mtAngleTo(Gx, 0.0f, Tx, Tz);

    const int32_t a = handling(k);
    const uint32_t body = k->facing;
    int32_t d = (128 - 12 * int32_t(delta(phi, body)) / 10) * (9 * a + 3072) / 128;
    d = std::min(d, REACH_CAP);
    d = D0 > 511 ? std::min(d, D0 - 384) : std::min(d, D0);
    d = ((int32_t(delta(theta, body)) + 384) / 4) * d / 128;

    const uint32_t psi = delta(theta, mtAngleTo(Tx, Tz, k->pos[0], k->pos[2]));
    k->kickMode = 2;
    const int32_t DK = dist(k->pos[0], k->pos[2], Gx, 0.0f);
    const int32_t reach = plReachEstimate(keeper, threat, 80);

    if (BallHolder != 0 && (psi > 47 || psi >= delta(k->meetDir, theta) / 4 + 16)) {
        const int32_t back = dist(Ax, Az, goalX, 0.0f) * 3 / 4;
        const int32_t len = std::min(back, reach + 512);
        setAim(k, Ax + float(mtCosMul(theta, len)), Az + float(mtNegSinMul(theta, len)));
        return;
    }
    if (!defending(keeper) || mateCovers(k, threat)) return;

    const float bx = ball.predX[lb], bz = ball.predZ[lb];
    const bool lined = delta(ball.dir, k->gkGuardDir) > 111 &&
                       (delta(k->gkGuardDir, k->moveDir) < 17 || k->runSpeed < 2048) &&
                       delta(k->gkGuardDir, theta) > 119;
    if (k->ballDist < 2048 && s * bx < -9241.0f && std::fabs(bz) < 2344.0f &&
        t->runSpeed > 4352 - 12 * int32_t(k->tiredness) && lined)
        d = d * 15 / 10;
    if (k->keeperRole == 2) d = d * 12 / 10;
    if (k->keeperRole == 0) d = d * 8 / 10;
    d = std::max(d, DK * 90 / 100);
    if (delta(k->facing, ball.dir) > 64 && delta(uint32_t(k->facing) + 32768u, theta) <= 33 && reach < 0x1200 &&
        d < reach)
        d = reach - 512;
    d = std::min({d, DK + 640, AIM_MOST});
    if (pairShifts(k)) d = d * 8 / 10;
    d = std::max(d, AIM_LEAST);
    const int32_t near = plGetDword348(keeper);
    if (psi > 3 && near < 0x1900000) {
        if (psi < 8) {
            const int32_t w = 25 * int32_t(psi - 4);
            d = int32_t(int64_t(DK) * w / 100 + int64_t(d) * (100 - w) / 100);
        } else {
            d = DK;
        }
        if (near > 0xE10000) d = d * 95 / 100;
    }
    d = std::min(d, D0);
    if (BallHolder != 0) d = std::max(std::min(d, D0 / HELD_BALL_SHARE), std::min(AIM_LEAST, D0));
    setAim(k, Gx + float(mtCosMul(phi, d)), float(mtNegSinMul(phi, d)));
}

void gkChooseAim(int keeper) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    const BallRecord& ball = *mtBall;
    const float goalX = -GOAL_X * fs(k);
    const int32_t a = handling(k);
    const int oi = leadOf(1 - (k->side & 1));
    PersonRecord* O = mtPerson(uint32_t(oi));
    if (dist(ball.pos[0], ball.pos[2], goalX, 0.0f) > CHOOSE_BALL_FAR - a / 5) {
        if (k->actionState == GK_157_COME_OUT && !plPosInPenaltyArea(keeper, (k->side & 1) ? 0 : 1)) {
            GkAimWork.x = O->pos[0];
            GkAimWork.z = O->pos[2];
            gkAimPoint(keeper, oi);
        }
        return;
    }
    k->kickMode = 0;
    const float aimX = ball.meetX, aimZ = ball.meetZ;
    const int own = leadOf(k->side);
    for (int p : {own, oi}) {
        PersonRecord* q = mtPerson(uint32_t(p));
        if (taiRestoreReachPrediction(p, keeper)) continue;
        plFindBallMeetPoint(p, p, q->topSpeed, 0, 64, -384);
        if (q->actionState == ACT_7_MOVE_TO_POSITION) taiSaveReachRecord(p);
    }
    GkAimWork.x = aimX;
    GkAimWork.z = aimZ;
    // The ball heading at him counts him nearer.
    int64_t mine = k->distSqToBall;
    const int32_t full = std::abs(int32_t(int16_t(uint16_t(ball.dir - k->angleToBall))));
    const int32_t u = (32768 - full) / 32;
    if (u <= 512) mine -= int64_t(512 - u) * (512 - u);
    const bool nearer = mine < int64_t(O->distSqToBall);
    if (nearer && dist(k->pos[0], k->pos[2], aimX, aimZ) <= dist(ball.pos[0], ball.pos[2], aimX, aimZ) + 384) {
        k->heldWord = 0x10000u;
        if (k->gkHoldOff == steps(GK_SET_BACK_FRAMES)) k->gkHoldOff = uint8_t(mtFramesPerSecond / 2);
        return;
    }
    gkAimPoint(keeper, oi);
}

void gkNarrowTest(int keeper, int threat, int32_t m, int32_t n) {
    PersonRecord* k = mtPerson(uint32_t(keeper));
    const PersonRecord* t = mtPerson(uint32_t(threat));
    const BallRecord& ball = *mtBall;
    const float s = fs(k);
    const int le = pathAt(steps(LOOK_LONG));
    if (threat != 0 && plKeeperReady(keeper, threat) && handling(k) > 94 &&
        s * ball.predX[le] < s * float(SideHoldLineX[k->side & 1])) {
        const uint32_t toGoal = mtAngleTo(ball.meetX, ball.meetZ, -GOAL_X * s, 0.0f);
        if (delta(toGoal, k->gkGuardDir) > 87) {
            k->kickMode = 1;
            return;
        }
    }
    if (ball.meetHeight < -384 && k->distSqToBall >= 0x90000u) return;
    const uint32_t u = delta(t->angleTo[keeper % 23], k->gkGuardDir);
    const uint8_t st = k->actionState;
    const bool moving = u < 16 || st == GK_130_READY || st == GK_157_COME_OUT || k->runSpeed > 2047;
    const bool lacks = taiTeamLacksBall(keeper) != 0;
    const bool race = ball.touchKind == 11 || m <= n || (lacks && (m <= steps(LOOK_SHORT) + n || n >= steps(LOOK_LONG)));
    const uint32_t close = defending(keeper) ? 0x1200 : 0x800;
    const bool watch = !(st == GK_130_READY && k->runSpeed == 0) || delta(t->facing, ball.dir) <= 32 ||
                       k->ballDist < close || u < 8;
    if (u < 24 && moving && race && watch) gkAimPoint(keeper, threat);
}

int gkCommitTest(int keeper, int threat, int32_t time, int32_t limit, int32_t position, int flag) {
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const PersonRecord* o = mtPerson(uint32_t(threat));
    const BallRecord& ball = *mtBall;
    if (k->actionState == GK_157_COME_OUT && k->actionStep >= GK_CHARGE_FIRST_STEP) return 1;
    // The come-out's own run starts turn moves; were they to cancel his
    // commitment he would lose the come request, drop back to ready, shed the
    // move there and come out again, flipping every frame. A special move
    // vetoes the commitment only while he is not yet coming out.
    if (k->specialMove != 0 && k->actionState != GK_157_COME_OUT) return 0;
    if (time < 16 || ball.speed < 0x2000) return time < limit ? 1 : 0;
    if (sgn(k) * position > -int32_t(GOAL_X) && time > limit + 8) return 0;
    const int lb = pathAt(steps(LOOK_SHORT));
    if (flag == 0 && delta(k->meetDir, ball.dir) <= 97 &&
        d2(o->pos[0], o->pos[2], ball.predX[lb], ball.predZ[lb]) <= 0x64000)
        return 0;
    const bool charging = k->motion && k->motion->motionId == GK_MOTION_630;
    return time + 8 < limit || k->actionState == GK_157_COME_OUT || charging ? 1 : 0;
}

int plFreeToAct(int person) {
    const PersonRecord* k = mtPerson(uint32_t(person));
    if (k->index == BallHolder) return 0;
    if (LastToucherHistory[0] == k->index && mtBall->touchKind == 11 && padControls(person) &&
        !actKeeperMayHandle(person, 1))
        return 0;
    const uint16_t s = k->actionStep;
    if (k->actionState == ACT_1_RUN && (s == 16 || s == 18 || s == 19 || s == 20 || s == 55 || s == 56)) return 0;
    if (k->actionState == ACT_3_DRIBBLE && (s == 2 || s == 3)) return 0;
    return 1;
}
