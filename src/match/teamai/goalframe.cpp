#include "match/teamai/goalframe.h"

#include <cmath>
#include <cstring>

#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/motion.h"
#include "match/teamai/goalline.h"
#include "match/teamai/pending_trestart.h"
#include "match/teamai/restartrec.h"
#include "net/transport/pending_restart.h"
#include "net/transport/transport.h"

uint8_t GoalLineFlag;
uint32_t GoalLineFrameFlag;
uint8_t NoGoalFlag;
uint8_t GoalOverrideFlag;
uint8_t SpecialRestartFlag;
uint8_t PrevSetPieceSecond = MT_PERSON_NONE;
int32_t RestartSide;
uint8_t KickOffMode;

namespace {

constexpr float kGoalLineX = 13465.0f;
constexpr float kBeyondLineX = 13490.0f;   // 25 units past the painted goal line
constexpr float kTouchOutZ = 8754.0f;      // 25 units past the painted touch line
constexpr uint16_t kKindThrowIn = 6;       // the ball is being thrown in
constexpr int kRestartBehaviour = 55;      // everybody walks to the restart

// The last point asked about, with the ball it was asked against: the answer
// depends on both.
struct FrameCheck {
    bool valid;
    float x, y, z, ballX, ballZ;
    int answer;
} gFrameCache;

PersonRecord* person(uint32_t n) { return mtPerson(n); }

// The last toucher's attack flag; person 1's when nobody touched the ball.
int lastToucherFlip() {
    const uint8_t t = LastToucherHistory[0];
    return person(t == 0 || t == MT_PERSON_NONE ? 1u : t)->side & 1;
}

uint8_t firstActiveOfGroup(int group) {
    const int first = mtGroupFirstPerson(group);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* p = person(uint32_t(i));
        if (p->motion && p->motion->active) return uint8_t(i);
    }
    return uint8_t(first);
}

void noteRestartSpot() { std::memcpy(RestartPoint, mtBall->pos, sizeof RestartPoint); }

// Online the host alone decides the restart: the client gets its record
// (sent again until it shows it has reached the restart).
void postRestart(NetSyncSend send, NetSyncReady ready, uint8_t situation) {
    if (!netIsActive() || !netIsHost()) return;
    netPostSyncRecord(send, ready, 5);
    netChangeSituation(situation);
}

}  // namespace

int taiIsPointInGoalFrame(float x, float y, float z) {
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    FrameCheck& c = gFrameCache;
    if (c.valid && c.x == x && c.y == y && c.z == z && c.ballX == bx && c.ballZ == bz) return c.answer;
    int answer = 0;
    const float ax = std::fabs(x), az = std::fabs(z);
    if (ax > 13400.0f) {
        const float px = ax - 13440.0f, pz = az - 951.0f, by = y + 640.0f;
        if (ax <= 13480.0f && px * px + pz * pz <= 1600.0f) answer = 1;  // a post
        else if (az < 991.0f && px * px + by * by <= 1413.76f) answer = 1;  // the crossbar
        else {
            // The ball's way to the point passes a post's line behind the goal.
            const float g = std::fabs(bz) - 951.0f, h = az - 951.0f;
            if (g * h < 0.0f) {
                const float cross = (std::fabs(h) * x + std::fabs(g) * bx) / (std::fabs(g) + std::fabs(h));
                if (std::fabs(cross) > 13425.0f) answer = 1;
            }
        }
    }
    c = {true, x, y, z, bx, bz, answer};
    return answer;
}

void taiCheckGoalLine() {
    if (GoalLineFlag) return;
    const uint8_t s = mtGetSeqState(1);
    const bool counts = s == 0 || s == 1 || s == 6 || s == 8 || s == 10 || s == 12 || (s >= 15 && s <= 23) ||
                        s == 25 || s == 26 || s == 27;
    if (!counts) return;
    if (std::fabs(mtBall->pos[0]) > kBeyondLineX && taiIsBallInGoalMouth()) GoalLineFlag = 1;
}

void taiNoteGoalLineCrossing() {
    BallRecord& b = *mtBall;
    GoalLineFrameFlag = 0;
    if (std::fabs(b.pos[0]) < kGoalLineX) {
        b.overLine = 0;
        return;
    }
    if (b.overLine) return;
    b.overLine = 1;
    GoalLineFrameFlag = 1;
    taiFindGoalLinePoint(b.goalLinePoint);
    // Who touched it last as it reached the line: the goal-line restart and
    // the scorer are his. Nothing else remembers him, and without it every
    // goal was person 1's and every goal-line restart the second side's.
    SetPieceSecond = LastToucherHistory[0];
}

int taiClassifyBallOut() {
    const BallRecord& b = *mtBall;
    if (ReceptionGuard) return 0;
    int t = lastToucherFlip();
    const bool positive = b.pos[0] > 0.0f;
    if (std::fabs(b.pos[0]) <= kBeyondLineX) {
        if (std::fabs(std::trunc(b.pos[2])) <= kTouchOutZ || b.touchKind == kKindThrowIn) return 0;
        return t == 1 ? 1 : 2;
    }
    if (!taiIsBallInGoalMouth()) {
        if (taiIsKeeperHandled()) t ^= 1;
        return (int(positive) == t) ? 6 - t : 4 - t;
    }
    if (NoGoalFlag && (int(positive) ^ t) != 1) return 6 - t;
    if (!GoalOverrideFlag && b.touchKind != kKindThrowIn) return positive ? 7 : 8;
    return (int(positive) ^ t) != 1 ? 6 - t : 4 - t;
}

void taiSetupThrowIn() {
    taiSwapKeeperHandling();
    PrevSetPieceSecond = SetPieceSecond;
    noteRestartSpot();
    taiStoppageCancel();
    taiStoppageArm();
    mtSetAllPlayersBehaviour(kRestartBehaviour);
    mtPostRestartKind(0);
    // The side that did not touch it last throws.
    SetPieceKicker = uint8_t(plPickThrowInTaker(firstActiveOfGroup(lastToucherFlip() ^ 1)));
    mtAddLossTime(6);
    mtSetRestartByte(1);
    mtHudRequest11Set();
    mtSetSeqState(1, SIT_THROW_IN);
    postRestart(taiSendRestartThrowIn, taiPeerReadyForRestart, SIT_THROW_IN);
}

void taiSetupCornerOrGoalKick() {
    taiSwapKeeperHandling();
    PrevSetPieceSecond = SetPieceSecond;
    noteRestartSpot();
    taiStoppageCancel();
    taiStoppageArm();
    mtSetAllPlayersBehaviour(kRestartBehaviour);
    mtSetRestartByte(1);
    const uint8_t last = SetPieceSecond == MT_PERSON_NONE ? 1 : SetPieceSecond;
    const int flip = person(last)->side & 1;
    const float sign = flip ? -1.0f : 1.0f;
    const uint8_t taker = firstActiveOfGroup(flip ^ 1);
    if (mtBall->pos[0] * sign <= 0.0f) {
        // Out over the last toucher's own goal line: the other side's corner.
        taiStoppageCancel();
        taiStoppageArm();
        mtPostRestartKind(1);
        SetPieceKicker = taker;
        mtSetSeqState(1, SIT_CORNER);
        postRestart(taiSendRestartCorner, taiPeerReadyForRestart, SIT_CORNER);
    } else {
        // Out over the line he attacks: the defenders' goal kick.
        SetPieceKicker = taker;
        mtPostRestartKind(2);
        mtAddLossTime(7);
        mtSetSeqState(1, SIT_GOAL_KICK);
        postRestart(taiSendRestartGoalKick, taiPeerReadyForRestart, SIT_GOAL_KICK);
    }
}

void taiSetupKickOff() {
    PrevSetPieceSecond = SetPieceSecond;
    mtSetAllPlayersBehaviour(kRestartBehaviour);
    const uint8_t scorer = taiGoalScorer();
    SetPieceKicker = scorer;
    KickOffMode = 0;
    const PersonRecord* s = person(scorer == MT_PERSON_NONE ? 1u : scorer);
    RestartSide = (s->team & 1) ^ (OwnGoalFlag ? 1 : 0);
    postRestart(taiSendRestartKickOff, taiPeerReadyForKickOff, SIT_SCRIPTED_STOPPAGE);
    mtSetSeqState(1, SIT_SCRIPTED_STOPPAGE);
}

void taiGoalFrameReset() {
    GoalLineFlag = 0;
    GoalLineFrameFlag = 0;
    NoGoalFlag = GoalOverrideFlag = SpecialRestartFlag = 0;
    PrevSetPieceSecond = MT_PERSON_NONE;
    RestartSide = 0;
    KickOffMode = 0;
    gFrameCache = {};
}
