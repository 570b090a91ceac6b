#include "match/teamai/goalframe.h"
#include "match/core/reads.h"
#include <cstdint>
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/core/behaviours.h"
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/stoppage.h"     // taiStoppageCancel, taiStoppageArm
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/setpiece/fkchoice.h"  // spSetPieceOver

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/camera/tactics/takers.h"
#include "match/setpiece/cornerpos.h"
#include "runtime/mathlib.h"
#include "runtime/motion.h"
#include "match/teamai/goalline.h"
#include "match/teamai/restartrec.h"
#include "net/transport/restartsync.h"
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
constexpr int kRestartBehaviour = BEH_55_SCENE_HELD;      // everybody walks to the restart

// The last point asked about, with the ball it was asked against: the answer
// depends on both.
struct FrameCheck {
    bool valid;
    float x, y, z, ballX, ballZ;
    int answer;
} gFrameCache;


// The last toucher's attack flag; person 1's when nobody touched the ball.
int lastToucherFlip() {
    const uint8_t t = LastToucherHistory[0];
    return mtPerson(t == 0 || t == MT_PERSON_NONE ? 1u : t)->side & 1;
}

// The newer of the two last touchers who plays for the corner-taking side
// (attack direction flip); none when neither does.
uint8_t cornerSecondTaker(int flip) {
    for (int k = 0; k < 2; k++) {
        const uint8_t t = LastToucherHistory[k];
        if (t >= 1 && t <= 22 && (mtPerson(t)->side & 1) == (flip & 1)) return t;
    }
    return MT_PERSON_NONE;
}

uint8_t firstActiveFrom(int first) {
    for (int i = first; i <= 22; i++) {
        const PersonRecord* p = mtPerson(uint32_t(i));
        if (p->motion && p->motion->active) return uint8_t(i);
    }
    return uint8_t(first);
}

uint8_t firstActiveOfGroup(int group) {
    const int first = mtGroupFirstPerson(group);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* p = mtPerson(uint32_t(i));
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

// The frame, the flags and the stanchions the ball can strike.
namespace {

constexpr int32_t kFrameNearX = 13398;  // nothing to strike nearer the halfway line
constexpr int kSubSteps = 128;          // the step's path is tested at 1/128 intervals
constexpr float kPostX = 13440.0f, kPostZ = 951.0f;
constexpr float kPostTop = -676.0f;
constexpr float kBarY = -640.0f, kBarEnd = 991.0f;
constexpr float kCornerCut = 311.0f;    // |y| against |z| - 311 splits post from bar at the joint
constexpr float kFrameR2 = 1600.0f;     // posts, bar and stanchions: radius 40
constexpr float kFlagX = 13465.0f, kFlagZ = 8729.0f, kFlagR2 = 1024.0f, kFlagTop = -384.0f;
constexpr float kStanchionX = 14200.0f, kStanchionZ = 1112.0f, kStanchionTop = -704.0f;
constexpr uint32_t kTouchFrame = 13;    // the touch kind of a ball off the frame
constexpr int32_t kMaxSpin = 10240;
enum : uint32_t { HIT_POST = 1, HIT_BAR = 2, HIT_FLAG = 3, HIT_STANCHION = 4 };

int32_t signedTurn(uint32_t from, uint32_t to) { return int16_t(uint16_t(to - from)); }
float distSq(float a, float b) { return a * a + b * b; }
int32_t lengthOf(double a, double b) { return int32_t(std::sqrt(a * a + b * b)); }

// A surface line given by either of its two senses, taken in the sense
// within a half turn of the ball's direction: the reflection routine turns
// its answer round for the other sense.
uint16_t lineFacing(uint32_t line, uint16_t dir) {
    const uint16_t l = uint16_t(line);
    return std::abs(int32_t(l) - int32_t(dir)) > 32768 ? uint16_t(l + 32768) : l;
}

// Reflects an angle and speed about a surface line (no push off it).
void reflect(uint16_t& dir, uint32_t line, int32_t& speed) {
    uint16_t s = lineFacing(line, dir);
    taiReflectOffSurface(dir, 0.0f, s, speed);
}

// The side curve a glancing hit leaves: the slower and squarer the hit, the
// higher (weaker) the counter. An unchanged direction gets the weakest.
void setSideCurve(BallRecord& b, int32_t turn, uint32_t rel, int32_t divisor) {
    if (turn == 0) {
        b.curveCounter = 144;
        b.curveSide = 0;
        return;
    }
    const int64_t lever = 3 * std::abs(mtCosMul(rel, 104)) + std::abs(mtNegSinMul(rel, 104));
    const int32_t k = int32_t(lever * b.speed * 25 / 32768) / 100;  // 64 bits: lever times speed
    b.curveCounter = uint16_t(96 - std::min(72, k / divisor));
    b.curveSide = turn > 0 ? 1 : 0;
}

void putAt(BallRecord& b, const float p[3]) { std::memcpy(b.pos, p, sizeof b.pos); }

void moveAlong(BallRecord& b, uint32_t dir, int32_t units) {
    b.pos[0] += float(mtCosMul(dir, units));
    b.pos[2] += float(mtNegSinMul(dir, units));
}

bool hitPost(BallRecord& b, const float p[3]) {
    const float cx = mtSignOf(p[0]) * kPostX, cz = mtSignOf(p[2]) * kPostZ;
    if (distSq(p[0] - cx, p[2] - cz) > kFrameR2 || p[1] <= kPostTop) return false;
    if (std::fabs(p[1]) >= std::fabs(p[2]) - kCornerCut) return false;
    putAt(b, p);
    if (std::fabs(b.vertSpeed) < 1024.0f) b.vertSpeed += 1024.0f;
    const uint16_t normal = uint16_t(mtAngleTo(cx, cz, p[0], p[2]));
    const uint16_t oldDir = b.dir;
    uint16_t dir = b.dir;
    int32_t speed = b.speed;
    reflect(dir, normal + 16384u, speed);
    // Up the post: the upright post is the surface in the vertical plane.
    uint16_t climb = sysAngleOfVector(int32_t(-b.vertSpeed), speed);
    int32_t along = lengthOf(speed, b.vertSpeed);
    reflect(climb, 16384u, along);
    b.dir = dir;
    b.speed = speed;
    moveAlong(b, normal, 4);
    b.vertSpeed = float(mtNegSinMul(climb, along));
    if (distSq(b.pos[0] - cx, b.pos[2] - cz) <= kFrameR2) {
        b.pos[0] = cx + float(mtCosMul(dir, 44));
        b.pos[2] = cz + float(mtNegSinMul(dir, 44));
    }
    taiBallRebound();
    mtGoalReportFrameHit(HIT_POST);
    b.speed = b.speed * 7 / 10;
    b.spin = 0;
    const int32_t turn = signedTurn(oldDir, b.dir);
    if (mtAngleDiff(oldDir, b.dir) > 8192) setSideCurve(b, turn, uint16_t(oldDir - normal + 16384u), 1);
    else b.spin = std::clamp(turn, -kMaxSpin, kMaxSpin);
    return true;
}

// Worked in the goal's own vertical plane: across the goal line outwards, and up.
bool hitBar(BallRecord& b, const float p[3]) {
    const float sx = mtSignOf(p[0]);
    const float out = std::fabs(p[0]) - kPostX, up = kBarY - p[1];
    if (distSq(out, up) > kFrameR2 || std::fabs(p[2]) >= kBarEnd) return false;
    if (std::fabs(p[1]) <= std::fabs(p[2]) - kCornerCut) return false;
    putAt(b, p);
    const uint16_t normal = sysAngleOfVector(int32_t(up), int32_t(out));
    const uint16_t oldDir = b.dir;
    const int32_t outSpeed = int32_t(sx) * mtCosMul(b.dir, b.speed);
    const uint16_t oldClimb = sysAngleOfVector(int32_t(-b.vertSpeed), outSpeed);
    uint16_t climb = oldClimb;
    int32_t across = lengthOf(outSpeed, b.vertSpeed);
    reflect(climb, normal + 16384u, across);
    // Along the bar (z) the ball only rubs it.
    uint16_t flat = b.dir;
    int32_t flatSpeed = b.speed;
    reflect(flat, 16384u, flatSpeed);
    b.vertSpeed = float(mtNegSinMul(climb, across + 2048)) * 0.7f;
    b.pos[0] += sx * float(mtCosMul(normal, 4));
    b.pos[1] += float(mtNegSinMul(normal, 4));
    const int32_t vx = int32_t(sx) * mtCosMul(climb, across);
    const int32_t vz = mtNegSinMul(flat, flatSpeed);
    b.dir = sysAngleOfVector(-vz, vx);
    taiBallRebound();
    mtGoalReportFrameHit(HIT_BAR);
    if (distSq(std::fabs(b.pos[0]) - kPostX, b.pos[1] - kBarY) <= kFrameR2) b.pos[1] += b.pos[1] < kBarY ? -12.0f : 12.0f;
    b.speed = lengthOf(vx, vz);
    const int32_t lift = signedTurn(oldClimb, climb);
    if (std::abs(lift) > 6144) b.spin = std::clamp(lift, -kMaxSpin, kMaxSpin);
    // Sideways: a ball sent back over the line is compared with its way in mirrored.
    const bool backwards = (mtCosMul(oldDir, 4096) < 0) != (vx < 0);
    const uint16_t ref = backwards ? uint16_t(32768u - oldDir) : oldDir;
    const uint16_t barNormal = uint16_t(mtAngleTo(sx * kPostX, p[2], p[0], p[2]));
    setSideCurve(b, signedTurn(ref, b.dir), uint16_t(oldDir - barNormal + 16384u), 4);
    return true;
}

bool hitFlag(BallRecord& b, const float p[3]) {
    const float fx = mtSignOf(p[0]) * kFlagX, fz = mtSignOf(p[2]) * kFlagZ;
    if (distSq(p[0] - fx, p[2] - fz) > kFlagR2 || p[1] <= kFlagTop) return false;
    putAt(b, p);
    const uint16_t oldDir = b.dir;
    const uint32_t toFlag = mtAngleTo(p[0], p[2], fx, fz);
    const uint32_t turn = mtAngleDiff(oldDir, toFlag);
    const uint32_t away = signedTurn(oldDir, toFlag) > 0 ? oldDir - 4096u : oldDir + 4096u;
    const int32_t bend = mtRandom(11) + 13;
    const int32_t swing = std::min(18432, int32_t(turn) + mtRandom(8192));
    b.dir = uint16_t(mtAngleApproach((oldDir + 32768u) & 0xffffu, away & 0xffffu, uint32_t(bend * swing / 10)));
    b.speed -= int32_t(float(b.speed) * (float(turn) / 28672.0f));
    moveAlong(b, b.dir, 3);
    mtFlagHitByte = 2;
    ballNoteToucher(kTouchFrame);
    mtGoalReportFrameHit(HIT_FLAG);
    return true;
}

bool hitStanchion(BallRecord& b, const float p[3]) {
    if (b.contactCountdown) return false;
    const float sx = mtSignOf(p[0]) * kStanchionX, sz = mtSignOf(p[2]) * kStanchionZ;
    if (distSq(p[0] - sx, p[2] - sz) > kFrameR2 || p[1] <= kStanchionTop) return false;
    putAt(b, p);
    const int32_t toward = signedTurn(b.dir, mtAngleTo(p[0], p[2], sx, sz));
    int32_t deflection = 6144 + mtRandom(4096) + 2 * toward;
    if (deflection < 28672) deflection = deflection * (mtRandom(4) + 14) / 10;
    if (deflection > 20480) deflection = 20480 + mtRandom(6144);
    const int32_t level = 144 - (deflection >> 8);
    b.curveCounter = uint16_t(level);
    b.curveSide = uint8_t(level);
    b.dir = uint16_t(b.dir + uint32_t(deflection));
    b.speed = int32_t(int64_t(b.speed) * std::abs(toward) / 32768);
    moveAlong(b, b.dir, 4);
    ballNoteToucher(kTouchFrame);
    mtGoalReportFrameHit(HIT_STANCHION);
    b.contactCountdown = 2;
    return true;
}

}  // namespace

void taiBallFrameCollisions() {
    BallRecord& b = *mtBall;
    if (std::abs(int32_t(b.pos[0])) < kFrameNearX || BallOwner) return;
    float from[3], to[3];
    std::memcpy(from, b.prevPos, sizeof from);
    std::memcpy(to, b.pos, sizeof to);
    for (int t = 1; t <= kSubSteps; t++) {
        float p[3];
        for (int c = 0; c < 3; c++) p[c] = (float(kSubSteps - t) * from[c] + float(t) * to[c]) * 0.0078125f;
        if (hitPost(b, p) || hitBar(b, p) || hitFlag(b, p) || hitStanchion(b, p)) return;
    }
}

void taiCheckGoalLine() {
    if (GoalLineFlag) return;
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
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
    // The set-up keeps a taker only across its own re-set-ups: a new throw-in
    // is taken by the player just picked, not by the last one's slot.
    takerPlace = MT_PERSON_NONE;
    mtAddLossTime(6);
    mtSetRestartByte(1);
    mtHudRequest11Set();
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    postRestart(taiSendRestartThrowIn, taiPeerReadyForRestart, SIT_3_THROW_IN);
}

void taiSetupCornerOrGoalKick() {
    taiSwapKeeperHandling();
    PrevSetPieceSecond = SetPieceSecond;
    noteRestartSpot();
    taiStoppageCancel();
    taiStoppageArm();
    mtSetAllPlayersBehaviour(kRestartBehaviour);
    // The restart record carries how the ball went out.
    BallRestartPlayKind = mtBall->touchKind;
    BallRestartSpeed = mtBall->speed;
    mtSetRestartByte(1);
    const uint8_t last = SetPieceSecond == MT_PERSON_NONE ? 1 : SetPieceSecond;
    const int flip = mtPerson(last)->side & 1;
    const float sign = flip ? -1.0f : 1.0f;
    const uint8_t taker = firstActiveOfGroup(flip ^ 1);
    const bool modeFive = mtGameModeWord == 5;
    if (mtBall->pos[0] * sign <= 0.0f) {
        // Out over the last toucher's own goal line: the other side's corner.
        taiStoppageCancel();
        taiStoppageArm();
        mtPostRestartKind(1);
        SetPieceKicker = modeFive ? firstActiveFrom(12) : taker;
        SetPiecePartner = cornerSecondTaker(mtPerson(SetPieceKicker)->side & 1);
        mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
        postRestart(taiSendRestartCorner, taiPeerReadyForRestart, SIT_4_CORNER);
    } else {
        // Out over the line he attacks: the defenders' goal kick.
        SetPieceKicker = taker;
        if (!modeFive) {
            mtPostRestartKind(2);
            mtAddLossTime(7);
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
        postRestart(taiSendRestartGoalKick, taiPeerReadyForRestart, SIT_9_GOAL_KICK);
    }
}

void taiSetupKickOff() {
    PrevSetPieceSecond = SetPieceSecond;
    mtSetAllPlayersBehaviour(kRestartBehaviour);
    const uint8_t scorer = taiGoalScorer();
    SetPieceKicker = scorer;
    KickOffMode = 0;
    const PersonRecord* s = mtPerson(scorer == MT_PERSON_NONE ? 1u : scorer);
    RestartSide = (s->team & 1) ^ (OwnGoalFlag ? 1 : 0);
    postRestart(taiSendRestartKickOff, taiPeerReadyForKickOff, SIT_7_SCRIPTED_STOPPAGE);
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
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

int8_t mtPostedRestartKind = -1;

void mtPostRestartKind(int kind) {
    if (kind < 0 || kind > 2) return;  // only a throw-in, corner or goal kick is posted
    mtPostedRestartKind = int8_t(kind);
}
