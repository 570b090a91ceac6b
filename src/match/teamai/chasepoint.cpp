// The chase point is the chaser's own position carried on by his velocity,
// so he keeps his line; what is decided is the moment: how long after the
// last ball event each kind of chaser may commit.
#include "match/teamai/chasepoint.h"
#include "match/core/reads.h"

#include "match/control/abilities.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {
constexpr float kChaseHalfLength = 13449.0f;  // 16 inside the goal lines
constexpr float kChaseHalfWidth = 8713.0f;    // 16 inside the touch lines
constexpr uint32_t kNearOpponent2 = 0x40000;  // 512 squared
constexpr uint32_t kArrived2 = 4096;          // 64 squared
constexpr uint8_t kLongWait = 64;             // steps a settled choice stands
// Extra frames a pad-steered chaser waits, by the match's computer level.
constexpr int kPadWaitByLevel[] = {16, 12, 10, 8, 8, 8, 8};

int s(int n) { return FrameStepTable[n]; }
float timer() { return BallTouchTimer; }
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a, b); }

// Pad-steered chasers wait longer at the lower levels; a level past the
// table waits as the top levels do.
int padWait() {
    constexpr int n = int(sizeof kPadWaitByLevel / sizeof kPadWaitByLevel[0]);
    return LevelSetting < n ? kPadWaitByLevel[LevelSetting] : kPadWaitByLevel[n - 1];
}

int reaction10(const PersonRecord* p) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    const uint32_t reaction = sq ? mtAbilityBits(sq->ability, ABIL_C0) : 0u;
    return int(plRescalePercent(reaction, 50)) / 10;
}

float clampTo(float v, float lim) { return v < -lim ? -lim : v > lim ? lim : v; }

int store(PersonRecord* p, float x, float z, bool keepWait) {
    p->targetX = x;
    p->targetZ = z;
    if (!keepWait) p->chaseWait = 0;
    return 1;
}

int stop(PersonRecord* p) {
    p->chaseWait = 0;
    return 0;
}

// The opposing active person is close, fresh on the ball and running at his
// meet point: he goes for it and this chaser holds back.
bool opponentGoesForIt(const PersonRecord* p) {
    const int other = (p->side ^ 1) & 1;
    const uint8_t raw = taiSideActivePair[other][0];
    if (mtGameModeWord == 5 && !(raw >= 1 && raw <= 22)) return false;
    const PersonRecord* o = mtPerson(raw);
    if (p->distTo[o->index] > kNearOpponent2) return false;
    if (taiRestoreReachPrediction(o->index, p->index) != 1) return false;
    const uint32_t toMeet = mtAngleTo(o->pos[0], o->pos[2], mtBall->meetX, mtBall->meetZ);
    return diff(o->moveDir, toMeet) <= 32;
}
}  // namespace

int taiChooseChasePoint(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const uint16_t kind = b.touchKind;
    if (mtIsLastToucher(p) && (kind == 15 || kind == 5)) return 1;

    const float n32 = float(s(32));
    const float cx = clampTo(p->pos[0] + p->vel[0] * n32, kChaseHalfLength);
    const float cz = clampTo(p->pos[2] + p->vel[1] * n32, kChaseHalfWidth);

    // A hard-struck ball just played: nobody commits to it yet.
    if (timer() <= float(s(20)) && b.speed > 22528) return stop(p);
    if (BallHolder != 0 && kind == 5) {
        const uint8_t lt = mtLastToucher();
        const bool ownTouch = lt != 255 && lt != 0 && mtPerson(lt)->side == p->side;
        if (!ownTouch && timer() < float(s(4))) return stop(p);
    }
    if (BallHolder != p->index && timer() <= float(s(2))) return stop(p);
    if (p->chaseWait != 0) return 1;

    // The look-up of the opponent's reach record overwrites the meet point.
    const float meet[3] = {b.meetX, b.meetY, b.meetZ};
    bool yield = false;
    if (BallHolder == 0 && timer() >= float(s(6))) yield = opponentGoesForIt(p);
    mtBall->meetX = meet[0];
    mtBall->meetY = meet[1];
    mtBall->meetZ = meet[2];
    if (yield) {
        p->chaseWait = uint8_t(s(8));
        return 1;
    }

    if (BallHolder == 0 && timer() >= float(s(20))) {
        const int64_t dx = int64_t(p->pos[0]) - int64_t(p->targetX);
        const int64_t dz = int64_t(p->pos[2]) - int64_t(p->targetZ);
        if (dx * dx + dz * dz <= kArrived2) {
            p->chaseWait = kLongWait;
            return 1;
        }
    }
    if (BallOwner != 0 || BallHolder != 0 || timer() >= float(taiFramesToSteps(80))) return store(p, cx, cz, false);
    if (mtIsLastToucher(p) && kind != 11) {
        if (timer() > float(s(6)) || kind == 15) return store(p, cx, cz, true);
        return 0;
    }
    // A low ball at his feet.
    if (b.predY[0] > -96.0f && p->distSqToBall <= 25600u && (timer() >= float(s(20)) || b.speed < 6144))
        return store(p, cx, cz, true);

    const uint32_t d = diff(p->facing, p->angleToBall);
    if (BallHolder == 0) {
        if (d <= 40 && timer() >= float(s(16)) && plDistToOppActive(p->index) < kNearOpponent2) {
            p->chaseWait = kLongWait;
            return 1;
        }
        if (d <= 64 && timer() > float(s(32)) && p->distSqToBall < 0x100000u) {
            p->chaseWait = kLongWait;
            return 1;
        }
    }
    const int32_t slow = 12 * int32_t(p->tiredness);
    // A slow ball crossing his way while he is not sprinting: go now.
    if (timer() >= float(s(8)) && diff(p->angleToBall, b.dir) >= 80 && b.speed < 16384 &&
        p->runSpeed <= 6656 - slow && (b.speed < 4096 || timer() > float(s(8))) && (d <= 56 || p->chaseWait != 0)) {
        p->chaseWait = uint8_t(s(10));
        return store(p, cx, cz, true);
    }

    int w = int(p->tiredness) / 2 - reaction10(p);
    if (BallHolder == 0 && d <= 32 && diff(p->moveDir, p->angleToBall) <= 32) {
        const bool easy = p->runSpeed < 2048 || (p->distSqToBall < 0x900000u && p->runSpeed < 4352 - slow);
        if (easy && timer() >= float(s(8))) w -= 4;
    }
    if (mtIsLastToucher(p) && (timer() > float(s(10)) || d <= 32)) return 1;
    if (timer() < float(s(8))) return 0;
    if (kind == 6 && taiTeamLacksBall(p->index) == 1 && b.vertSpeed > 0.0f && w < 24) w = 24;
    const int n = p->controlByte == 1 ? w + padWait() : w + 8;
    if (timer() <= float(taiFramesToSteps(n))) return 0;
    return store(p, cx, cz, false);
}
