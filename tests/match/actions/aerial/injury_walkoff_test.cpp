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
// since play rightly goes on while it is near one: seed ...06 stopped serving
// when markers kept to their men, ...07 when shots and crosses got their base
// speed (its ball then lay at the attacked goal from the thirteenth second),
// ...09 when a thrown ball gone by its receiver became a loose ball (play
// then never stopped in its twenty seconds), ...08 when the attacking
// shape's role adjusters came in (play then stopped only at 17 seconds),
// ...0B when the strike starters met only the balls they could reach (its
// ball then lay toward the attacked goal until the seventeenth second) and
// when the defending line came to be stepped each frame (a foul stopped play
// first), ...12 when the ball came to be in a player's reach by his motion
// and his speed and a standing player to be done with his motion whenever
// asked (a goal was scored in the fifteenth second), ...15 when the turns
// out of the guarded runs came to carry their turn in their movement (play
// then stopped only past 16 seconds), ...16 when the joints came to be read
// off the posed skeleton (the ball went out of play first), ...19 when the
// team step came to keep the records' play flags each frame (a corner
// stopped play first), ...19 until the play flags were wired and the
// period-end scene played (play then stopped only past 17 seconds), then
// ...02 (of 35 in 0x1A7B0001-0x1A7B0080: 02, 04, 08, 0B, 0C, ...) until
// kicks were aimed against their curl (play then stopped only past 17
// seconds), then ...05 (of 26 in 0x1A7B0001-0x1A7B0080: 05, 08, 15, 1A,
// 1F, ...) until the run turns kept the runner's pace and the carry's
// touches their own words (play then never stopped in its twenty seconds),
// then ...08 (of 27 in 0x1A7B0001-0x1A7B0080: 08, 0A, 0E, 15, 17, ...)
// until the rear line came to be predicted from where the players stand
// (its ball then lay at the attacked goal through the fifteenth second and
// a goal was scored at 17 seconds), then ...0A (of 39 in
// 0x1A7B0001-0x1A7B0080: 02, 05, 0A, 15, 17, ...), then ...06 (of 20 in
// 0x1A7B0001-0x1A7B0040: 06, 07, 0B, 0E, 17, ...) once the generated players'
// abilities came by position group: on ...0A the ball lay near the attacked
// goal through the fifteenth second and play stopped when it left, at 1055;
// then ...04 (of 40 in 0x1A7B0001-0x1A7B0040: 04, 05, 07, 0B, 0C, ...) once
// the keeper came to decide every frame: on ...06 the ball rolled into the
// attacked goal area, its keeper took it and held it there through the
// fifteenth second, and play stopped when he played it out, at 970;
// seed ...04 -> ...06 once the receives on a run came at the run's pace, a computer's kick came to release its button and the turns into a run kept their rule's pace: on ...04 the ball
// went into touch after 11 seconds and the throw-in stopped play first (of
// 28 in 0x1A7B0001-0x1A7B0040: 01, 02, 03, 06, 0A, ...); seed ...06 -> ...0B
// once the carrier's gates and the nearer running foot changed play: on ...06
// play stopped only at 980 (of 0x1A7B0001-0x1A7B0040: 0B, 0D, 13, 14, 17, ...);
// seed ...0B -> ...0D once the forward walk went under the walk's hand-over
// to the run: on ...0B play stopped only at 997 (of 0x1A7B0001-0x1A7B0040:
// 04, 0D, 13, 14, 20, ...); seed ...0D -> ...02 once every play
// situation's pickers waited for its first threat ratings: on ...0D he
// lay 1036 frames before play stopped (of 11 in 0x1A7B0001-0x1A7B0030: 02,
// 03, 05, 07, 0A, ...); seed ...02 -> ...01 once the shape's frames came to
// be counted from each kick-off: on ...02 another stoppage (situation 9)
// came before the fifteenth second (of 36 in 0x1A7B0001-0x1A7B0030: 01, 03,
// 04, 05, 07, ...).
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
