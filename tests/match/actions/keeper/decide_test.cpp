// The keeper's decision on a free ball: held back by his pad, no meeting on
// the path, the near meeting in front of his goal with its pull-back along
// the ball's line, a ball at his feet, and the race to the meeting.
#include <gtest/gtest.h>

#include "match/actions/keeper/decide.h"
#include "match/core/actionstates.h"
#include "match/actions/keeper/family.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "support/keepers.h"

namespace {

constexpr uint32_t kCome = 0x10000;

class KeeperDecide : public KeepersTest {
protected:
    // Keeper 1, ready with no shot or threat marked, decides on a ball played
    // 64 frames ago.
    static void looseBallDecision(PersonRecord& k) {
        k.actionState = GK_130_READY;
        k.heldWord = 0;
        k.entryStep = 0;
        k.gkShotOnTarget = 0;
        k.gkBallThreat = 0;
        BallTouchTimer = float(taiFramesToSteps(64));
        gkFreeBallDecision(1);
    }
    // Keeper 1 at (kx, 0) with a shot on target he may handle, and his
    // meeting with the ball already stored for this step at (mx, mz).
    PersonRecord& shotAt(float kx, float mx, float mz, uint8_t frames) {
        for (int i = 13; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        PersonRecord& k = place(1, kx, 0.0f, 0, 0, 0);
        geometry();
        k.actionState = GK_130_READY;
        k.gkShotOnTarget = 1;
        k.gkBallThreat = 1;
        k.heldWord = 0;
        mtBall->meetX = mx;
        mtBall->meetZ = mz;
        mtBall->meetFrames = frames;
        mtBall->meetSteps = frames;
        taiSaveReachRecord(1);
        // The shot was struck a while ago: past the short window in which a
        // fresh touch holds him as he is.
        BallTouchTimer = float(taiFramesToSteps(8) + 2);
        return k;
    }
};

// A pad keeper never decides: his come request is cleared.
TEST_F(KeeperDecide, APadKeeperIsHeldBack) {
    ballPath(-12400.0f, 0.0f, 32768, 10.0f);
    PersonRecord& k = shotAt(-12500.0f, -12450.0f, 0.0f, 10);
    k.heldWord = kCome;
    padOn(1);
    gkFreeBallDecision(1);
    EXPECT_EQ(k.heldWord, 0u);
}

// The near meeting of a shot in front of his goal, by the distance to the
// meet point and the ball: within 512 he comes; a meeting behind -13081
// within 963 of the middle calls him from farther. Only a fast ball that
// drops (or climbs) more steeply than it travels at the meeting is met 256
// earlier along its line, and only close to him or along his guard line; a
// flat ball, however fast and close, is met at the point itself, where he
// saves it (pulled back, a flat shot at him was stopped with his feet).
TEST_F(KeeperDecide, NearMeetingOfAShotAcrossItsDistances) {
    struct Case {
        const char* name;
        float kx, mx, mz;
        float ballX;    // where the ball is now, on the middle line toward his goal
        float perStep;  // the ball's speed per step (x 256 is its speed word)
        int32_t vy;     // its vertical speed at the meeting
        float meetX;    // the meet point left for the keeper states
    };
    const Case cases[] = {
        {"400 away, flat and fast, close", -12800.0f, -12400.0f, 0.0f, -12550.0f, 40.0f, 0, -12400.0f},
        {"512 away, flat and fast, close", -12800.0f, -12288.0f, 0.0f, -12490.0f, 40.0f, 0, -12288.0f},
        {"flat and fast, far off", -12800.0f, -12400.0f, 0.0f, -9500.0f, 40.0f, 0, -12400.0f},
        {"dropping steeply, close", -12800.0f, -12400.0f, 0.0f, -12550.0f, 40.0f, 20000, -12400.0f + 256.0f},
        {"climbing steeply, close", -12800.0f, -12400.0f, 0.0f, -12550.0f, 40.0f, -20000, -12400.0f + 256.0f},
        {"dropping as fast as it travels", -12800.0f, -12400.0f, 0.0f, -12550.0f, 40.0f, 10240, -12400.0f},
        {"dropping just faster than it travels", -12800.0f, -12400.0f, 0.0f, -12550.0f, 40.0f, 10241,
         -12400.0f + 256.0f},
        {"dropping steeply, at 6144", -12800.0f, -12400.0f, 0.0f, -12550.0f, 24.0f, 20000, -12400.0f},
        {"dropping steeply, just over 6144", -12800.0f, -12400.0f, 0.0f, -12550.0f, 24.01f, 20000,
         -12400.0f + 256.0f},
        {"dropping steeply, far off", -12800.0f, -12400.0f, 0.0f, -9500.0f, 40.0f, 20000, -12400.0f},
        {"far, but meeting on the line", -11000.0f, -13100.0f, 900.0f, -9500.0f, 40.0f, 20000, -13100.0f},
    };
    for (const Case& c : cases) {
        ballPath(c.ballX, 0.0f, 32768, c.perStep, 28.0f, c.vy);
        PersonRecord& k = shotAt(c.kx, c.mx, c.mz, 10);
        k.kickMode = 7;
        gkFreeBallDecision(1);
        EXPECT_EQ(k.heldWord, kCome) << c.name;
        EXPECT_EQ(k.kickMode, 0) << c.name;
        EXPECT_FLOAT_EQ(mtBall->meetX, c.meetX) << c.name;
    }
}

// No meeting on the predicted path: a keeper coming out keeps coming, one in
// ready is left as he is.
TEST_F(KeeperDecide, NoMeetingKeepsWhatHeDoes) {
    for (uint8_t state : {uint8_t(GK_157_COME_OUT), uint8_t(GK_130_READY)}) {
        ballPath(-10000.0f, 0.0f, 0, 40.0f);
        PersonRecord& k = shotAt(-12800.0f, -3000.0f, 0.0f, uint8_t(taiFramesToSteps(224) - 1));
        k.actionState = state;
        gkFreeBallDecision(1);
        EXPECT_EQ(k.heldWord, state == GK_157_COME_OUT ? kCome : 0u) << int(state);
        EXPECT_FLOAT_EQ(mtBall->meetX, -3000.0f) << "no new search, state " << int(state);
    }
}

// Without a shot: a ball within 256 of him is his at once.
TEST_F(KeeperDecide, ABallAtHisFeetIsHis) {
    for (const float gap : {255.0f, 100.0f, 0.0f}) {
        const struct { float gap; } c{gap};
        ballPath(-12500.0f, c.gap, 16384, 1.0f);
        PersonRecord& k = shotAt(-12500.0f, -12500.0f, c.gap, 3);
        k.gkShotOnTarget = 0;
        gkFreeBallDecision(1);
        EXPECT_EQ(k.heldWord, kCome) << c.gap;
    }
}

// The race to a meeting is run in frames at his pace, his against the
// threat's: close in the sooner man takes it; farther out the threat's
// lead must be more than 8 frames for him to stay, and he must be 9 or more
// sooner to start out unless he is coming already. When he does not take it,
// the plan against the runner re-aims him only while the frames leave him in
// the race (within the short look-ahead of the threat, or the threat a long
// look-ahead away); a slow ball is a plain race.
TEST_F(KeeperDecide, RaceToTheMeetingInFrames) {
    struct Case {
        const char* name;
        uint8_t state;
        int keeperFrames, threatFrames;
        float meetX;
        bool inZone, threatOnPath, slow;
        bool commits;
        bool aims;  // when he does not commit
    };
    const int lb = mtSteps(8), le = mtSteps(32);
    ASSERT_LT(26 + lb, 50);
    ASSERT_GT(le, 30);
    ASSERT_LT(le, 40);
    const Case cases[] = {
        {"close in, 2 sooner", GK_130_READY, 10, 12, -11000.0f, true, false, false, true, false},
        {"close in, level", GK_130_READY, 10, 10, -11000.0f, true, false, false, false, true},
        {"4 later, coming out", GK_157_COME_OUT, 30, 26, -11000.0f, true, false, false, true, false},
        {"4 later, from ready", GK_130_READY, 30, 26, -11000.0f, true, false, false, false, true},
        {"7 sooner, from ready", GK_130_READY, 30, 37, -11000.0f, true, false, false, false, true},
        {"9 sooner, from ready", GK_130_READY, 30, 39, -11000.0f, true, false, false, true, false},
        {"4 later, outside his zone, the threat on the ball's path", GK_157_COME_OUT, 30, 26, -11000.0f, false, true,
         false, false, true},
        {"20 later, coming out", GK_157_COME_OUT, 50, 30, -11000.0f, true, false, false, false, false},
        {"20 later, coming out, behind his line", GK_157_COME_OUT, 50, 30, -13465.0f, true, false, false, true, false},
        {"40 later, the threat a long look-ahead away", GK_130_READY, 80, 40, -11000.0f, true, false, false, false, true},
        {"1 sooner, slow ball", GK_130_READY, 30, 31, -11000.0f, true, false, true, true, false},
    };
    constexpr int kThreat = 16;
    for (const Case& c : cases) {
        ballPath(-9000.0f, 0.0f, 32768, c.slow ? 20.0f : 40.0f);
        for (int i = 13; i < MT_PERSONS; ++i) place(i, 9000.0f, 8000.0f, 0, 0, 0);
        const int ahead = mtSteps(8);
        PersonRecord& t = c.threatOnPath ? place(kThreat, mtBall->predX[ahead], 0.0f, 32768, 32768, 4000)
                                         : place(kThreat, -8000.0f, 3000.0f, 32768, 32768, 4000);
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 1000);
        geometry();
        SideNearestPair[1][0] = kThreat;
        k.actionState = c.state;
        k.actionStep = 1;
        k.tiredness = 0;
        k.specialMove = 0;
        k.meetDir = 32768;
        k.gkGuardDir = t.angleTo[1];
        mtBall->meetHeight = 0;
        // Scores whose distances take just over the frames at his pace.
        const double perFrame = 6656.0 / double(mtFrameRateFactor);
        auto score = [&](int frames) {
            const double d = (frames + 0.5) * perFrame;
            return int64_t(d * d);
        };
        GkAimWork = {1234.0f, 5678.0f};
        const bool commits =
            gkRaceToMeet(1, kThreat, score(c.keeperFrames), score(c.threatFrames), c.meetX, c.inZone);
        EXPECT_EQ(commits, c.commits) << c.name;
        if (!c.commits) {
            EXPECT_EQ(GkAimWork.x != 1234.0f, c.aims) << c.name;
        }
    }
}

// A loose ball rolling back toward him from near halfway, the threat far
// off: the meeting, nearer halfway than his area, is his to come for. He
// comes for the point itself, with his entry hold-off loaded (a new aim
// toward his goal would be the plan against the runner).
TEST_F(KeeperDecide, ALooseBallFromMidfieldIsHis) {
    struct Case { float kx, ballX; };
    const Case cases[] = {{-8000.0f, -5000.0f}, {-7000.0f, -4000.0f}, {-8500.0f, -5500.0f}, {-5000.0f, -1000.0f}};
    constexpr int kThreat = 16;
    for (const Case& c : cases) {
        ballPath(c.ballX, 0.0f, 32768, 10.0f);
        for (int i = 13; i < MT_PERSONS; ++i) place(i, 2000.0f, 6000.0f, 0, 0, 0);
        place(kThreat, 1000.0f, 3000.0f, 32768, 32768, 0);
        PersonRecord& k = place(1, c.kx, 0.0f, 0, 0, 0);
        geometry();
        plSortSidesByBallDist();
        looseBallDecision(k);
        EXPECT_EQ(k.heldWord, kCome) << c.kx;
        EXPECT_NE(k.entryStep, 0u) << c.kx;
        EXPECT_GT(mtBall->meetX, -6732.0f) << c.kx;
        EXPECT_LT(mtBall->meetX, c.ballX) << c.kx;
    }
}

// The threat he races for a loose ball is the opponent nearest it, whatever
// the last nearest-pair search left in the pair: a forward far from the ball
// standing there (a defender had looked for the man he covers) used to turn
// a race he loses into one he wins, so he came out and went back to ready
// every few frames. The pair itself is left as he found it.
TEST_F(KeeperDecide, TheLooseBallThreatIsTheManOnTheBall) {
    constexpr int kOnBall = 16, kFar = 19;
    for (const uint8_t left : {uint8_t(kOnBall), uint8_t(kFar), uint8_t(255)}) {
        ballPath(-5000.0f, 0.0f, 32768, 10.0f);
        for (int i = 13; i < MT_PERSONS; ++i) place(i, 2000.0f, 6000.0f, 0, 0, 0);
        place(kOnBall, -5600.0f, 0.0f, 32768, 32768, 4000);  // on the ball's line, running with it
        place(kFar, 1000.0f, 3000.0f, 32768, 32768, 0);
        PersonRecord& k = place(1, -8000.0f, 0.0f, 0, 0, 0);
        geometry();
        plSortSidesByBallDist();
        SideNearestPair[1][0] = left;
        SideNearestPair[1][1] = 17;
        looseBallDecision(k);
        EXPECT_EQ(k.heldWord, 0u) << "the pair left at " << int(left);
        EXPECT_EQ(SideNearestPair[1][0], left);
        EXPECT_EQ(SideNearestPair[1][1], 17);
    }
}

// A ball lying still in his area is no shot at his goal, though the danger
// test finds it threatening there; rolling, the same ball is one. Taken for
// a shot, its race held the opponent who would reach it sooner every frame
// while the keeper stayed: held so in the shadow step, that opponent stood
// by the ball to the end of the match (seeds 20 and 101 at the longest
// length, where the long match claim plays seed 20).
TEST_F(KeeperDecide, ABallAtRestInHisAreaIsNoShot) {
    struct Case {
        const char* name;
        float perStep;
        bool shot;
    };
    const Case cases[] = {{"at rest", 0.0f, false}, {"just rolling", 1.0f / 256.0f, true}, {"rolling", 1.0f, true}};
    for (const Case& c : cases) {
        ballPath(-12574.0f, 1486.0f, 16384, c.perStep);
        for (int i = 13; i < MT_PERSONS; ++i) place(i, 2000.0f, 6000.0f, 0, 0, 0);
        place(21, -11807.0f, 1084.0f, 18597, 18597, 0);
        place(1, -12818.0f, 946.0f, 0, 0, 0);
        geometry();
        plSortSidesByBallDist();
        EXPECT_EQ(gkDangerTest(1), 1) << c.name << ": in his area";
        EXPECT_EQ(gkBallIsShotAtGoal(1), c.shot) << c.name;
    }
}
}  // namespace
