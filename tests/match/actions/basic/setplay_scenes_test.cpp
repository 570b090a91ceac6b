// Set plays through the whole headless match frame: a foul in the penalty
// area is whistled and the penalty placed, aimed and taken while the keeper
// reacts to the run-up. Each scene is played twice from one seed and gives
// the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "match/actions/basic/penalty.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "platform/win32/pad.h"
#include "support/match.h"
#include "support/padscript.h"
#include "support/placing.h"

namespace {

// One frame of a scene: the situation, the states of the persons followed
// and the ball, in whole units.
struct Frame {
    uint8_t sit, step;
    uint16_t st[2];  // state x 256 + step would overflow steps: kept apart
    uint16_t sp[2];
    int32_t bx, by, bz, speed;
    uint8_t toucher;
    bool operator==(const Frame&) const = default;
};

std::string show(const std::vector<Frame>& t, int who) {
    std::string s;
    uint32_t last = ~0u;
    for (const Frame& f : t) {
        const uint32_t v = uint32_t(f.st[who]) * 1000 + f.sp[who];
        if (v == last) continue;
        last = v;
        s += std::to_string(f.st[who]) + "." + std::to_string(f.sp[who]) + " ";
    }
    return s;
}

struct SetPlays : ::testing::Test {
    MatchRun run;
    float sign = 1.0f;  // toward the goal team 0 attacks
    PadControlRecord savedPads[PAD_CONTROL_RECORDS]{};
    void SetUp() override { std::copy(std::begin(PadControlRecords), std::end(PadControlRecords), savedPads); }
    void TearDown() override {
        std::copy(std::begin(savedPads), std::end(savedPads), PadControlRecords);
        padReset();
        mtRateByte = 0;
    }
    // Open play after the kick-off, the pitch still, the keepers off their
    // lines; the computer plays at the match settings' level.
    void openPlay() {
        std::copy(std::begin(savedPads), std::end(savedPads), PadControlRecords);
        padReset();
        c9MatchStart(64, 65);
        run = MatchRun{};
        for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(1), SIT_OPEN_PLAY) << "open play";
        c9StillAfterKickOff();
        c9KeepersInGoal();
        LevelSetting = 2;
        sign = (mtPersons[2].side & 1) ? -1.0f : 1.0f;
    }
    Frame snap(int a, int b) const {
        Frame f{};
        f.sit = mtGetSeqState(1);
        f.step = mtGetSeqState(2);
        const int who[2] = {a, b};
        for (int i = 0; i < 2; i++) {
            f.st[i] = mtPersons[who[i]].actionState;
            f.sp[i] = mtPersons[who[i]].actionStep;
        }
        f.bx = int32_t(mtBall->pos[0]);
        f.by = int32_t(mtBall->pos[1]);
        f.bz = int32_t(mtBall->pos[2]);
        f.speed = mtBall->speed;
        f.toucher = LastToucherHistory[0];
        return f;
    }
};

// ---- the penalty ----

constexpr int kFouled = 9;     // team 0's forward, fouled in the box
constexpr int kFouler = 15;    // team 1's defender
constexpr int kKeeper = 12;    // team 1's keeper, in the goal the penalty is taken at

struct Penalty {
    std::vector<Frame> t;  // taker and keeper
    int awardedAt = -1;    // situation 24 entered
    int placedAt = -1;     // the taker in state 54 step 1
    int runUpAt = -1;      // step 6
    int struckAt = -1;     // the ball leaves the spot
    int keeperSyncAt = -1; // the keeper in state 54
    uint8_t keeperSyncStep = 0;
    int inAt = -1;         // the ball crosses the goal line
    float crossZ = 0.0f, crossY = 0.0f;
    uint8_t aimCode = 255;
    uint8_t taker = 0;
    float spotX = 0.0f, spotZ = 0.0f;
    uint32_t seedAfter = 0;
};

// Team 0's forward on the ball 1000 inside team 1's penalty area with the
// defender at his heels; the defender's challenge is judged a foul as the
// referee judges one (offender, victim, kind 0, severity 30), and the match
// plays on through the whistle, the stoppage and the penalty. With `pad`
// a pad is locked to the taker once the penalty situation starts, and he
// presses nothing.
Penalty penalty(SetPlays& s, uint32_t seed, bool pad) {
    Penalty r;
    s.openPlay();
    if (::testing::Test::HasFatalFailure()) return r;
    const float sign = s.sign;
    c9OutfieldToTouchlines({kFouled, kFouler});
    const uint16_t atGoal = sign > 0 ? 0 : 32768;
    c9PlaceStanding(kFouled, sign * 11500.0f, 500.0f, atGoal);
    c9PlaceStanding(kFouler, sign * 11300.0f, 500.0f, atGoal);
    ballPlace(sign * 11600.0f, 500.0f);
    c9HoldBall(kFouled);
    // The taker preparations of the set-piece code are still a stand-in that
    // gives the taker no base speed for his kick: the scene gives team 0's
    // outfield the one a penalty is struck with.
    for (int i = 2; i <= 11; i++) penaltyBaseSpeed(&mtPersons[i]) = 20000;
    mtSetRandomSeed(seed);
    EXPECT_GT(taiJudgeFoul(kFouler, kFouled, 0, 30), 0) << "the foul is recorded";
    bool bound = false;
    float lastX = mtBall->pos[0];
    for (int f = 0; f < 1200; f++) {
        if (pad && !bound && mtGetSeqState(1) == SIT_PENALTY) {
            c9PadLock(0, kFouled);
            plPadSlotsBindPersons();
            bound = true;
        }
        c9MatchFrame(s.run);
        const uint8_t taker = SetPieceKicker;
        const PersonRecord& k = mtPersons[kKeeper];
        if (r.awardedAt < 0 && mtGetSeqState(1) == SIT_PENALTY) r.awardedAt = f;
        if (r.placedAt < 0 && taker >= 1 && taker <= 22 && mtPersons[taker].actionState == ACT_PENALTY_STATE) {
            r.placedAt = f;
            r.taker = taker;
            r.spotX = mtBall->pos[0];
            r.spotZ = mtBall->pos[2];
        }
        if (r.placedAt >= 0) {
            const PersonRecord& t = mtPersons[r.taker];
            if (r.runUpAt < 0 && t.actionState == ACT_PENALTY_STATE && t.actionStep == 6) {
                r.runUpAt = f;
                r.aimCode = penaltyAimCode;
            }
            if (r.keeperSyncAt < 0 && k.actionState == ACT_PENALTY_STATE) {
                r.keeperSyncAt = f;
                r.keeperSyncStep = uint8_t(k.actionStep);
            }
            if (r.struckAt < 0 && mtBall->speed > 0) r.struckAt = f;
            r.t.push_back(s.snap(r.taker, kKeeper));
        }
        const float x = mtBall->pos[0];
        if (r.inAt < 0 && r.struckAt >= 0 && sign * lastX < 13465.0f && sign * x >= 13465.0f) {
            r.inAt = f;
            r.crossZ = mtBall->pos[2];
            r.crossY = mtBall->pos[1];
        }
        lastX = x;
        if (r.inAt >= 0 && f > r.inAt + 10) break;
    }
    r.seedAfter = mtGetRandomSeed();
    return r;
}

// The fouled forward takes the penalty from the spot 10649 out. A computer
// taker is given his placement after (3 L / 2) x 2 frames (three seconds);
// a taker on a pad who presses nothing is made to kick once the aim has
// run past 5 L (five seconds), with the centre placement. The run-up takes
// the keeper into the penalty state with it (step 19 or 20), the strike
// sends the ball at the goal and open play restarts; the ball reaches the
// goal line under the bar. The same seed replays the same frames.
TEST_F(SetPlays, FoulInTheBoxIsAPenaltyTakenAfterItsWait) {
    struct Case {
        const char* name;
        uint32_t seed;
        bool pad;
        int aimFrames;  // frames in step 1 before the run-up
        int aimCode;    // -1: any placement
    };
    const Case cases[] = {
        {"computer taker", 1, false, 2 * (3 * 60 / 2), -1},
        {"pad taker pressing nothing", 2, true, 5 * 60 + 1, 1},
    };
    for (const Case& c : cases) {
        const Penalty r = penalty(*this, c.seed, c.pad);
        if (HasFatalFailure()) return;
        ASSERT_GE(r.awardedAt, 0) << c.name << ": no penalty awarded";
        ASSERT_GE(r.placedAt, r.awardedAt) << c.name << ": the taker never reached the spot";
        EXPECT_EQ(r.taker, kFouled) << c.name << ": the fouled player takes it";
        EXPECT_FLOAT_EQ(r.spotX, sign * 10649.0f) << c.name << ": the penalty spot";
        EXPECT_FLOAT_EQ(r.spotZ, 0.0f) << c.name;
        ASSERT_GT(r.runUpAt, r.placedAt) << c.name << ": " << show(r.t, 0);
        EXPECT_EQ(r.runUpAt - r.placedAt, c.aimFrames) << c.name << ": the aim's wait";
        if (c.aimCode >= 0) {
            EXPECT_EQ(r.aimCode, c.aimCode) << c.name << ": the centre placement";
        }
        EXPECT_EQ(r.keeperSyncAt, r.runUpAt) << c.name << ": the keeper goes with the run-up: " << show(r.t, 1);
        EXPECT_TRUE(r.keeperSyncStep == 19 || r.keeperSyncStep == 20) << c.name << " step " << int(r.keeperSyncStep);
        ASSERT_GT(r.struckAt, r.runUpAt) << c.name << ": never struck: " << show(r.t, 0);
        const Frame& k = r.t[size_t(r.struckAt - r.placedAt)];
        EXPECT_EQ(k.st[0], ACT_PENALTY_STATE) << c.name << ": struck from the penalty state";
        EXPECT_TRUE(k.sp[0] == 2 || k.sp[0] == 3) << c.name << " step " << k.sp[0];
        EXPECT_EQ(k.toucher, r.taker) << c.name;
        EXPECT_GE(k.speed, 15000) << c.name << ": a penalty's pace";
        EXPECT_EQ(k.sit, SIT_OPEN_PLAY) << c.name << ": the strike restarts open play";
        ASSERT_GE(r.inAt, 0) << c.name << ": the ball never reached the goal line";
        EXPECT_LT(r.inAt - r.struckAt, 60) << c.name << ": straight at the goal";
        EXPECT_GT(r.crossY, -624.0f) << c.name << ": under the bar";
        EXPECT_LT(std::fabs(r.crossZ), 1200.0f) << c.name << ": at the goal mouth";
        // The keeper left his set-up state for the save or the ball.
        bool keeperMoved = false;
        for (size_t f = size_t(r.struckAt - r.placedAt); f < r.t.size(); f++)
            keeperMoved |= r.t[f].st[1] != ACT_PENALTY_STATE && r.t[f].st[1] != 49;
        EXPECT_TRUE(keeperMoved) << c.name << ": " << show(r.t, 1);
        const Penalty again = penalty(*this, c.seed, c.pad);
        EXPECT_EQ(again.seedAfter, r.seedAfter) << c.name;
        ASSERT_EQ(again.t.size(), r.t.size()) << c.name;
        for (size_t f = 0; f < r.t.size(); f++) ASSERT_TRUE(again.t[f] == r.t[f]) << c.name << ": frame " << f;
    }
}

}  // namespace
