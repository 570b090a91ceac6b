// An injured player lying on the pitch in a whole headless match: both sides
// computer-controlled, play stilled after the kick-off, the outfield sent to
// the touchlines but for the injured player. The match frame's stop chain
// stops play for him (the injury stop, situation 30) once he has lain long
// enough, with the restart where the ball is; the same seed replays the same
// frames.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>
#include <string>
#include <vector>

#include "match/camera/records/injurystop.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/injury.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/placing.h"

namespace {

constexpr uint16_t kLieMotion = 901;  // lies injured

struct StopTrace {
    int stopFrame = -1;          // the frame situation 30 began
    int32_t lyingAtStop = -1;    // his lying frames in that frame's check
    int32_t lyingBefore = -1;    // and in the frame before
    uint8_t injured = 0, kind = 0, armed = 0;
    uint32_t endSituation = 0;   // the situation when the run ended
    float restartX = 0.0f, restartZ = 0.0f, ballX = 0.0f, ballZ = 0.0f;
    uint64_t hash = 1469598103934665603ull;
    uint32_t seedAfter = 0;
    bool operator==(const StopTrace& o) const {
        return stopFrame == o.stopFrame && hash == o.hash && seedAfter == o.seedAfter && injured == o.injured;
    }
};

void mix(uint64_t& h, int64_t v) {
    h ^= uint64_t(v);
    h *= 1099511628211ull;
}

float sideSign(int person) { return (mtPersons[person].side & 1) ? -1.0f : 1.0f; }

// The person lies still (the victim's lying step) from this frame on.
void lieDown(int person) {
    PersonRecord& p = mtPersons[person];
    sysMotionStart(p.motion, kLieMotion, 0);
    p.actionState = ACT_70_FOULED_PLAYER;
    p.actionStep = 12;
    taiSetIncidentTime(person, recGetMatchTick(mtPeriod, mtRemainingTicks));
}

// Person `victim` lies at (x, z) along his side's attack; the match runs
// until play stops or `frames` have passed.
StopTrace playLying(int victim, float x, float z, uint32_t seed, int frames) {
    c9Reset();
    c9MatchStart(0, 1);
    MatchRun run;
    StopTrace t;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return t;
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({victim});
    const float s = sideSign(victim);
    c9PlaceStanding(victim, s * x, z, s > 0 ? 0 : 32768);
    lieDown(victim);
    mtSetRandomSeed(seed);
    const PersonRecord& p = mtPersons[victim];
    for (int f = 0; f < frames && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        const int32_t before = taiLyingFrames(victim);
        c9MatchFrame(run);
        for (int64_t v : {int64_t(p.actionState), int64_t(p.actionStep), int64_t(mtBall->pos[0] * 16.0f),
                          int64_t(mtBall->pos[2] * 16.0f), int64_t(mtGetSeqState(SEQ_1_SITUATION))})
            mix(t.hash, v);
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_30_PLAYER_DOWN_SCENE) {
            t.stopFrame = f;
            t.lyingBefore = before;
            t.lyingAtStop = taiLyingFrames(victim);
        }
    }
    t.endSituation = mtGetSeqState(SEQ_1_SITUATION);
    t.injured = injStoppage.injuredPerson;
    t.kind = injStoppage.restartKind;
    t.armed = injStoppage.armed;
    t.restartX = RestartPoint[0];
    t.restartZ = RestartPoint[2];
    t.ballX = mtBall->pos[0];
    t.ballZ = mtBall->pos[2];
    t.seedAfter = mtGetRandomSeed();
    return t;
}

// A keeper lying in his goal area: play stops one second after he went down,
// the ball being far from both goals.
TEST(InjuryScenes, KeeperLyingStopsPlayAfterOneSecond) {
    const StopTrace t = playLying(1, -12800.0f, 0.0f, 0x1A7B0001u, 300);
    ASSERT_GE(t.stopFrame, 0) << "play never stopped";
    const int32_t f = int32_t(mtFramesPerSecond);
    EXPECT_LT(t.lyingBefore, f) << "not a frame early";
    EXPECT_GE(t.lyingAtStop, f);
    EXPECT_EQ(t.injured, 1);
    EXPECT_EQ(t.armed, 1);
    EXPECT_EQ(t.restartX, t.ballX) << "the restart is where the ball is";
    EXPECT_EQ(t.restartZ, t.ballZ);
    EXPECT_EQ(t, playLying(1, -12800.0f, 0.0f, 0x1A7B0001u, 300)) << "the same frames from the same seed";
}

// An outfield player needs fifteen seconds of lying before play stops.
// The seed's ball must lie away from both goals in the fifteenth second,
// since play rightly goes on while it is near one. On other seeds the ball
// lies at a goal through the fifteenth second, goes out of play, or a foul or
// another stoppage stops play first; of 0x1A7B0001-0x1A7B0030 about three
// quarters serve, ...01 among them. When a change of play has it stop serving,
// take the next seed of that range that does.
TEST(InjuryScenes, OutfieldPlayerLyingStopsPlayAfterFifteenSeconds) {
    const StopTrace t = playLying(5, -3000.0f, 2000.0f, 0x1A7B0001u, 1200);
    ASSERT_GE(t.stopFrame, 0) << "play never stopped; situation " << t.endSituation;
    const int32_t f = int32_t(mtFramesPerSecond);
    EXPECT_LT(t.lyingBefore, 15 * f) << "not a frame early";
    EXPECT_GE(t.lyingAtStop, 15 * f);
    EXPECT_EQ(t.injured, 5);
    EXPECT_EQ(t.restartX, t.ballX);
    EXPECT_EQ(t.restartZ, t.ballZ);
    EXPECT_EQ(t, playLying(5, -3000.0f, 2000.0f, 0x1A7B0001u, 1200)) << "the same frames from the same seed";
}

}  // namespace
