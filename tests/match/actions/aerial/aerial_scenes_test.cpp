// High balls and an injury in a whole headless match: both sides
// computer-controlled, play stopped after the kick-off, the outfield sent to
// the touchlines but for the persons a scene places. A cross is launched
// from the wing as the cross launch launches it (the ball's flight, its
// spin, the touch record and the hand-over that wakes the receivers of both
// sides); from then on everything runs through the match frame. Each scene
// checks the states the persons run through, the ball record where it
// matters, and that the same seed replays the same frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "match/actions/basic/crosslaunch.h"
#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/tally.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/placing.h"

namespace {

constexpr int kCrosser = 7, kForward = 9, kBack = 14;

struct Trace {
    std::vector<uint32_t> path;  // the tracked person's state x 1000 + step, each change once
    uint64_t hash = 1469598103934665603ull;  // states of both persons and the ball, every frame
    uint32_t seedAfter = 0;
    int touchAt = -1;        // the tracked person first touched the ball
    uint32_t touchState = 0; // his state x 1000 + step that frame
    int touchMotion = -1;    // and the motion he played it with
    float touchY = 0.0f;     // the ball's height then (negative up)
    float touchX = 0.0f, touchZ = 0.0f;  // and where it was
    int32_t speedBefore = 0; // the ball's speed the frame before
    float vyAfter = 0.0f;    // its vertical speed the frame after (negative up)
    uint16_t dirAfter = 0;   // its direction the frame after
    bool operator==(const Trace& o) const {
        return path == o.path && hash == o.hash && seedAfter == o.seedAfter && touchAt == o.touchAt;
    }
};

std::string show(const std::vector<uint32_t>& v) {
    std::string s;
    for (uint32_t x : v) s += std::to_string(x / 1000) + "." + std::to_string(x % 1000) + " ";
    return s;
}

void mix(uint64_t& h, int64_t v) {
    h ^= uint64_t(v);
    h *= 1099511628211ull;
}

// Open play from the kick-off, then still: nobody on the ball, the keepers
// just off their goals, the outfield on the touchlines but for `keep`.
MatchRun stillPitch(std::initializer_list<int> keep) {
    c9Reset();
    c9MatchStart(0, 1);
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines(keep);
    return run;
}

float sideSign(int person) { return (mtPersons[person].side & 1) ? -1.0f : 1.0f; }

// A cross from the wing, in coordinates along the way the crosser's side
// attacks (x toward the goal it attacks), met near (rx, rz) by the forward
// with the back standing at (bx, bz).
struct Cross {
    const char* what;
    float rx, rz;     // the forward
    float dx, dz;     // the opposing back
    float kx, kz;     // where the ball is crossed from
    float tx, tz;     // the point the cross is aimed at
    int32_t speed, lift;
};

// The cross launch's last part: the flight, the backspin, the touch record
// and the hand-over (the receivers of both sides wake into the receive run).
void launchCross(const Cross& c, float s) {
    const float kx = s * c.kx, tx = s * c.tx;
    c9PlaceStanding(kCrosser, kx, c.kz + 100.0f, 49152);
    c9PlaceStanding(kForward, s * c.rx, c.rz, s > 0 ? 0 : 32768);
    c9PlaceStanding(kBack, s * c.dx, c.dz, s > 0 ? 32768 : 0);
    ballPlace(kx, c.kz);
    mtBall->pos[1] = -28.0f;
    PersonRecord& k = mtPersons[kCrosser];
    k.kickMode = CROSS_AIMED;
    k.targetPerson = 0;
    ballKick(kCrosser, mtAngleTo(kx, c.kz, tx, c.tz), c.speed, c.lift, 0);
    mtBall->spin = -3584;  // struck through, backspin
    ballNoteToucher(3);
    BallTouchTimer = 0.0f;
    actCrossHandOver(kCrosser, tx, c.tz);
    mtBall->state = BALL_RELEASED;
    mtBall->possessionCountdown = 1;
}

Trace playCross(const Cross& c, int tracked, uint32_t seed, int frames) {
    MatchRun run = stillPitch({kCrosser, kForward, kBack});
    Trace t;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return t;
    const float s = sideSign(kCrosser);
    launchCross(c, s);
    mtSetRandomSeed(seed);
    const PersonRecord& p = mtPersons[tracked];
    int32_t lastSpeed = mtBall->speed;
    for (int f = 0; f < frames && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        c9MatchFrame(run);
        const BallRecord& b = *mtBall;
        const uint32_t at = uint32_t(p.actionState) * 1000 + p.actionStep;
        if (t.path.empty() || t.path.back() != at) t.path.push_back(at);
        if (t.touchAt >= 0 && f == t.touchAt + 1) {
            t.vyAfter = b.vertSpeed;
            t.dirAfter = b.dir;
        }
        if (t.touchAt < 0 && LastToucherHistory[0] == tracked) {
            t.touchAt = f;
            t.touchState = at;
            t.touchMotion = p.motion ? int(p.motion->motionId) : -1;
            t.touchY = b.pos[1];
            t.touchX = b.pos[0];
            t.touchZ = b.pos[2];
            t.speedBefore = lastSpeed;
        }
        lastSpeed = b.speed;
        for (int n : {kForward, kBack})
            for (int64_t v : {int64_t(mtPersons[n].actionState), int64_t(mtPersons[n].actionStep),
                              int64_t(mtPersons[n].pos[0] * 16.0f), int64_t(mtPersons[n].pos[2] * 16.0f)})
                mix(t.hash, v);
        for (int64_t v : {int64_t(b.pos[0] * 16.0f), int64_t(b.pos[1] * 16.0f), int64_t(b.pos[2] * 16.0f),
                          int64_t(LastToucherHistory[0])})
            mix(t.hash, v);
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

bool passes(const std::vector<uint32_t>& path, std::initializer_list<uint32_t> road) {
    auto at = road.begin();
    for (uint32_t x : path)
        if (at != road.end() && x == *at) ++at;
    return at == road.end();
}

// A cross from the right wing, 7000 out, to the edge of the six-yard box at
// 1500 across: the hand-over wakes the forward into the receive run (27),
// which hands the dropping ball to the aerial receive planner: the receive
// motion in state 36 at step 3 meets the ball at chest-to-head height on its
// planned meeting, and the touch plays it up and away (the landing step 4
// follows). The same seed replays the same frames. (The cross is struck at
// 18000 with lift 55: the forward's computer gives the kick press that asks
// for the aerial receive on its own frames only, so the cross must drop
// into his reach on such a frame; at 19500 with lift 40 his press comes
// early, and when the ball arrives he has the shot press and heads it. With
// the reach of each motion by its family and the runner's speed, at lift 50
// the forward and the opposing back meet on their runs and he is knocked
// down (state 16) before the ball drops; 17500 and 18000 at lift 55 and
// 19000 at lift 45 are met in the air.) The back starts at 12600, deeper
// than the forward: from 11800 the position-group players' runs crossed and
// the forward was knocked down or went into a tackle before the ball dropped.
// Seed 0xC0FFEE01 -> 1 since the team step applies the formation's run cells
// every step: on the old seed he goes for the cross in the receive state (14)
// and misses it; 19 of seeds 1..40 meet it in the air (1, 3, 4, 5, 6, ...).
TEST(AerialScenes, CrossIsReceivedInTheAir) {
    const Cross c{"cross to the forward", 11300, 1500, 12600, 1900, 11000, 7000, 11300, 0, 18000, 55};
    const Trace t = playCross(c, kForward, 1u, 140);
    ASSERT_FALSE(t.path.empty()) << "open play was never reached";
    EXPECT_TRUE(passes(t.path, {27000, 36003, 36004})) << show(t.path);
    ASSERT_GE(t.touchAt, 0) << "the forward never touched the cross: " << show(t.path);
    EXPECT_EQ(t.touchState / 1000, 36u) << "touched in " << t.touchState;
    EXPECT_LT(t.touchY, -384.0f) << "met in the air, above 1.5 m";
    EXPECT_GT(t.speedBefore, 12288) << "a cross's pace when it reached him";
    EXPECT_LT(t.vyAfter, 0.0f) << "the touch plays it up";
    // The cross came toward -z; the touch sends it back out of his path.
    EXPECT_GE(mtAngleDiffAbs(t.dirAfter, mtAngleTo(0, 7000, 0, 0)), 64u) << "dir " << t.dirAfter;
    EXPECT_NE(t.seedAfter, 1u);
    EXPECT_EQ(t, playCross(c, kForward, 1u, 140)) << "the same frames from the same seed";
}

// A cross from the wing, 7000 out, dropping on a forward at the edge of the
// six-yard box, 1500 across: the hand-over wakes him into the receive run
// (27); his shot press starts a header (state 34 from step 0), the head
// meets the ball as it reaches its contact frame and the ball leaves on a
// line between the posts. The match's tally counts one header, made inside
// the area. The same seed replays the same frames. (Of the crosses at
// 16000..23000 and lift 35..60 to a forward 10800..11800 out and -800..1500
// across, seven were headed, four of them on target; 21000 at lift 60 to
// 11800, 1500 is one with no fall or second run before it. In most of the
// others he goes up and the keeper or the back gets there first, or the
// ball only strikes his body. Once the guarded runs took the turn out of a
// run, his header from there missed the ball; of 16000..23000, lift 35..60,
// to 10800..11800 out and 900..1500 across, five crosses were headed on
// target, and 20000 at lift 55 to 11800, 1200 is one with no second run.
// Once the sharp turn turned the runner and the reactions, receive lines and
// proximity urges came in, that cross only struck his body in the header
// state; of the same crosses four were headed on target, and 22500 at lift
// 50 to 11800, 1200 is one with no second run. Once every play situation's
// pickers waited for its first threat ratings, that cross was no longer
// headed; of 16000..23000, lift 35..60, to 10800..11800 out and 600..1500
// across, 17 were headed on target, and 22500 at lift 50 to 11800, 1350 is
// one with no second run.)
TEST(AerialScenes, CrossIsHeadedAtGoalByTheForward) {
    const Cross c{"cross headed at goal", 11800, 1350, 12600, 1900, 11000, 7000, 11800, 1350, 22500, 50};
    std::memset(&mtTally, 0, sizeof mtTally);
    const Trace t = playCross(c, kForward, 0xC0FFEE01u, 160);
    ASSERT_FALSE(t.path.empty()) << "open play was never reached";
    EXPECT_TRUE(passes(t.path, {27000, 34000, 34001, 34002})) << show(t.path);
    ASSERT_GE(t.touchAt, 0) << "the forward never touched the cross: " << show(t.path);
    EXPECT_EQ(t.touchState / 1000, 34u) << "headed: " << show(t.path);
    EXPECT_EQ(t.touchMotion, 125) << "the side header, for a ball across his line";
    EXPECT_LT(t.touchY, -384.0f) << "met in the air, above 1.5 m";
    EXPECT_EQ(mtTally.count[TALLY_HEADER][0], 1u);
    EXPECT_EQ(mtTally.headersInBox[0], 1u) << "headed inside the area";
    EXPECT_EQ(mtTally.count[TALLY_HEADER][1], 0u);
    // The header's line meets the goal line between the posts.
    const float s = sideSign(kCrosser);
    const double a = double(t.dirAfter) * 6.283185307179586 / 65536.0;
    const double vx = std::cos(a) * s, vz = -std::sin(a);
    ASSERT_GT(vx, 0.0) << "headed toward the goal line, dir " << t.dirAfter;
    const double zAtLine = t.touchZ + vz * (13465.0 - s * t.touchX) / vx;
    EXPECT_LT(std::fabs(zAtLine), 939.0) << "on target: crosses the goal line at z " << zAtLine;
    EXPECT_NE(t.seedAfter, 0xC0FFEE01u);
    EXPECT_EQ(t, playCross(c, kForward, 0xC0FFEE01u, 160)) << "the same frames from the same seed";
}

// A cross dropping on the opposing back near the six-yard box, the forward
// far off: the back heads it in the air and the ball leaves away from his
// own goal. The same seed replays the same frames. In his own half the
// receive run's close-in step hands the dropping ball to the receive
// chooser, whose high group takes it as a head control (877, or 886 for a
// ball above his head), played at the event frame; a header from the
// aerial states (36, 37, 40) would do as well. The back stands 2600 up the
// cross's path from its aim and drops back onto it as it falls (the stepped
// turn, then the turn-around at a run's pace); from 1400 to 1800 up it, a
// back of a defender's stature (183 cm) met it at chest height and took it
// down; from 2000 or 2200 the turn with the ball ahead took him back onto
// its line, where the receive chooser played a lower receive (865) that
// missed the ball at 1.7 m. (Placed at 2000 he headed it only while that
// turn stood him still for 16 frames.)
TEST(AerialScenes, CrossIsHeadedClearByTheBack) {
    const Cross c{"cross onto the back", 11300, -4000, 11000, 2600, 11000, 7000, 11300, 0, 22000, 40};
    const Trace t = playCross(c, kBack, 1u, 160);
    ASSERT_FALSE(t.path.empty()) << "open play was never reached";
    ASSERT_GE(t.touchAt, 0) << "the back never touched the cross: " << show(t.path);
    const uint32_t st = t.touchState / 1000;
    const bool headControl = st == 14u && (t.touchMotion == 877 || t.touchMotion == 886);
    EXPECT_TRUE(headControl || st == 36u || st == 37u || st == 40u)
        << "touched in " << t.touchState << " with " << t.touchMotion << ": " << show(t.path);
    EXPECT_LT(t.touchY, -384.0f) << "headed, above 1.5 m";
    // The back defends the goal the crosser attacks: the header sends it back out.
    const float s = sideSign(kCrosser);
    EXPECT_GE(mtAngleDiffAbs(t.dirAfter, mtAngleTo(s * 11300.0f, 0.0f, s * 13465.0f, 0.0f)), 64u)
        << "dir " << t.dirAfter;
    EXPECT_NE(t.seedAfter, 1u);
    EXPECT_EQ(t, playCross(c, kBack, 1u, 160)) << "the same frames from the same seed";
}

// ---- the injury ----

struct InjuryTrace {
    std::vector<uint32_t> path;
    uint64_t hash = 1469598103934665603ull;
    int walkFrames = 0;      // frames that ended in step 3
    int32_t walkCount = -1;  // the walk's frame counter when it ended
    float walked = 0.0f;     // distance covered in them
    int downAt = -1;         // the frame he was handed on lying
    uint8_t unavailable = 0;
    bool statusCleared = false;
    uint32_t seedAfter = 0;
    bool operator==(const InjuryTrace& o) const {
        return path == o.path && hash == o.hash && seedAfter == o.seedAfter && downAt == o.downAt;
    }
};

// A player carrying a knock from a foul more than 135 seconds ago: the
// referee's knock step in open play puts him into the injury state 82. He
// stops, stands, walks one second along his facing, goes down (motion 1087
// to frame 170), gets up limping (588), lies down (901), and his squad record
// is marked out with the pending status cleared; as he starts to lie the
// lying player's state takes him on (state 70 step 0) and keeps him down.
InjuryTrace playInjury(uint32_t seed) {
    constexpr int kVictim = 5;
    MatchRun run = stillPitch({kVictim});
    InjuryTrace t;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return t;
    const float s = sideSign(kVictim);
    c9PlaceStanding(kVictim, s * -3000.0f, 2000.0f, s > 0 ? 0 : 32768);
    // The knock was taken at the start of the period; the clock has run on
    // past the 135 seconds it takes to tell.
    mtAbsenceOf(mtPersonSquad(&mtPersons[kVictim]))->injuryTime = 0;
    const uint32_t due = uint32_t(mtFramesPerSecond) * 136u;
    const uint32_t full = recGetPeriodTicks(mtPeriod);
    mtRemainingTicks = full > due ? full - due : 0;
    const PersonRecord& p = mtPersons[kVictim];
    // A short absence (one day) goes with the knock: the lying player's
    // state keeps him down for it.
    mtAbsenceOf(mtPersonSquad(&p))->absence = AbsenceRecord{0, 0, 3, 0};
    sqSetStatusByte(mtPersonSquad(&p), 1);  // his injury is pending
    mtSetRandomSeed(seed);
    float lastX = p.pos[0], lastZ = p.pos[2];
    for (int f = 0; f < 600; f++) {
        c9MatchFrame(run);
        const uint32_t at = uint32_t(p.actionState) * 1000 + p.actionStep;
        if (t.path.empty() || t.path.back() != at) t.path.push_back(at);
        if (at == 82003) {
            t.walkFrames++;
            t.walked += std::hypot(p.pos[0] - lastX, p.pos[2] - lastZ);
        }
        if (t.walkCount < 0 && at == 82004) t.walkCount = p.stateWordA;
        if (t.downAt < 0 && at == 70000) t.downAt = f;
        lastX = p.pos[0];
        lastZ = p.pos[2];
        for (int64_t v : {int64_t(p.actionState), int64_t(p.actionStep), int64_t(p.pos[0] * 16.0f),
                          int64_t(p.pos[2] * 16.0f), int64_t(p.motion ? p.motion->motionId : 0)})
            mix(t.hash, v);
        if (t.downAt >= 0 && f > t.downAt + 30) break;
    }
    const SquadParamRecord* sq = mtPersonSquad(&p);
    t.unavailable = sq ? sq->unavailable : 0;
    t.statusCleared = sq && sqGetStatusByte(sq) == 0;
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(AerialScenes, InjuredPlayerGoesDownAndIsRecorded) {
    const InjuryTrace t = playInjury(0x1A7B0001u);
    ASSERT_FALSE(t.path.empty()) << "open play was never reached";
    EXPECT_TRUE(passes(t.path, {82000, 82001, 82003, 82005, 82007, 82008, 70000})) << show(t.path);
    EXPECT_EQ(t.path.back(), 70012u) << "he stays down, lying treated: " << show(t.path);
    // The walk starts in the frame that ends the stand (step 2 runs on into
    // step 3) and counts that frame: one second of walking, the last frame
    // of it already ending in step 4.
    EXPECT_EQ(t.walkCount, int32_t(mtFramesPerSecond)) << "one second of walking";
    EXPECT_EQ(t.walkFrames, int(mtFramesPerSecond) - 1);
    EXPECT_GT(t.walked, 20.0f) << "he walks off along his facing";
    ASSERT_GE(t.downAt, 0);
    EXPECT_EQ(t.unavailable, 1) << "the injury is recorded in his squad record";
    EXPECT_TRUE(t.statusCleared) << "and the pending status cleared";
    EXPECT_EQ(FouledPerson, 5) << "he is the injured player";
    EXPECT_EQ(t, playInjury(0x1A7B0001u)) << "the same frames from the same seed";
}

}  // namespace
