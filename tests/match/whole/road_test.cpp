// Whole seeded matches on the real team AI step: each kicks off, plays, puts
// the ball out and restarts (throw-in, goal kick, corner), scores, celebrates
// and kicks off again, and the referee follows play inside his box; the same
// seed plays the same match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "match/core/situation.h"
#include "match/scenes/programs/goalscene.h"
#include "matchrun_stats.h"
#include "runtime/view.h"
#include "support/match.h"
#include "support/longclaim.h"

namespace {

constexpr float kRefBoxX = 6681.0f, kRefBoxZ = 5160.0f;  // the referee's open-play box
constexpr uint32_t kMinute = 3600;                        // frames at 60 a second
constexpr float kRefStandReach = 768.0f;  // the farthest a standing referee lets his spot move off

struct RoadLog {
    uint32_t kickOffs = 0, goals = 0, throwIns = 0, goalKicks = 0, corners = 0;
    uint32_t slowRestarts = 0;        // restarts that stood over a minute
    std::string slowWhat;
    uint32_t badPairFrames = 0;       // open-play frames with a side's active pair not its own persons
    uint32_t refTargetOut = 0;        // settled open-play frames with his target outside the box
    uint32_t refOut = 0;              // ... with him more than his stop distance outside it
    uint32_t refOutRun = 0;           // the frames of the present such stretch
    uint32_t refOutLongest = 0;       // the longest such stretch
    uint32_t refFrames = 0, refNearBallX = 0;
    bool fullTime = false;
    uint32_t goalScenes = 0;          // goal scenes (situation 7) entered
    uint32_t lonelyScenes = 0;        // ... in which no two team-mates celebrated together
    uint32_t kickOffsAfterGoal = 0;   // goal scenes followed by a kick-off before play went on
    uint32_t playOnAfterGoal = 0;     // ... followed by open play without one
    std::vector<uint32_t> trace;      // (frame, situation, ball x, ball z) at every change of situation
};

RoadLog playSeed(uint32_t seed) {
    RoadLog log;
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchFigures f;
    msReset(f);
    MatchRun run;
    const uint32_t limit = 3 * 2 * recGetPeriodTicks(0);
    uint8_t last = 255;
    uint32_t since = 0, openRun = 0;
    int mates = -1;           // most team-mates celebrating at once in the current goal scene, -1 outside one
    bool afterGoal = false;   // a goal scene ended and its kick-off is still to come
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        msObserveFrame(f);
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY) continue;
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (s == SIT_7_SCRIPTED_STOPPAGE) {
            if (mates < 0) {
                mates = 0;
                log.goalScenes++;
            }
            int side[2] = {0, 0};
            for (int i = 1; i <= 22; i++)
                if (mtPersons[i].actionState == ACT_51_CELEBRATION) side[mtPersons[i].team & 1]++;
            mates = std::max({mates, side[0], side[1]});
        } else if (mates >= 0) {
            if (mates < 2) log.lonelyScenes++;
            mates = -1;
            afterGoal = true;
        }
        if (afterGoal && s == SIT_0_KICKOFF) {
            log.kickOffsAfterGoal++;
            afterGoal = false;
        } else if (afterGoal && s == SIT_1_OPEN_PLAY) {
            log.playOnAfterGoal++;
            afterGoal = false;
        }
        const bool restart = last == SIT_3_THROW_IN || last == SIT_9_GOAL_KICK || last == SIT_4_CORNER;
        if (s != last || (restart && run.frames - since == kMinute + 1)) {
            if (restart && run.frames - since > kMinute) {
                log.slowRestarts++;
                log.slowWhat += " situation " + std::to_string(last) + " took " + std::to_string(run.frames - since);
            }
            log.trace.insert(log.trace.end(), {run.frames, s, uint32_t(int32_t(mtBall->pos[0])), uint32_t(int32_t(mtBall->pos[2]))});
            last = s;
            since = run.frames;
        }
        if (s != SIT_1_OPEN_PLAY) {
            openRun = 0;
            log.refOutRun = 0;
            continue;
        }
        openRun++;
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 2; k++) {
                const uint8_t a = taiSideActivePair[side][k];
                if (a < 1 || a > 22 || (mtPersons[a].side & 1) != side) log.badPairFrames++;
            }
        const PersonRecord& r = mtPersons[0];
        // His spot is chosen again on his think frame (22 frames apart);
        // he walks back from a restart's spot in his own time.
        if (openRun > 30 && (std::fabs(r.targetX) > kRefBoxX || std::fabs(r.targetZ) > kRefBoxZ)) log.refTargetOut++;
        if (openRun > 10 * 60) {
            log.refFrames++;
            // Standing (step 49) he waits until his spot moves more than
            // 256-768 from him, by the ball's heading: by a spot on the
            // box's edge that is his place, however long the ball stays.
            const bool byHisSpot =
                r.actionStep == 49 && std::hypot(r.pos[0] - r.targetX, r.pos[2] - r.targetZ) <= kRefStandReach;
            if (!byHisSpot &&
                (std::fabs(r.pos[0]) > kRefBoxX + 256.0f || std::fabs(r.pos[2]) > kRefBoxZ + 256.0f)) {
                log.refOut++;
                log.refOutLongest = std::max(log.refOutLongest, ++log.refOutRun);
            } else {
                log.refOutRun = 0;
            }
            const float bx = std::fmax(-kRefBoxX, std::fmin(kRefBoxX, mtBall->pos[0]));
            if (std::fabs(r.pos[0] - bx) < 3072.0f) log.refNearBallX++;
        }
    }
    log.fullTime = run.fullTime;
    log.kickOffs = run.kickoffs;
    for (const MsSideFigures& side : f.side) {
        log.goals += side.goals;
        log.throwIns += side.throwIns;
        log.goalKicks += side.goalKicks;
        log.corners += side.corners;
    }
    return log;
}

// Seeded matches from seed 1 on, played until they have scored and given
// throw-ins, goal kicks and a corner between them (goals are rare, some one
// match in two, so no fixed seed can be counted on to score). Seed 7's goal
// kick once stood at its ready step for good while nobody was stepped there
// and a player was still walking to his place. Corners are rarer still: in
// these matches played one after another, one match in three to one in two
// gives one (20 of seeds 1..48 with the reach of each motion by its family
// and the runner's speed, 18 of them before), and with that reach seeds 1..15
// give none, so the road looks as far as seed 24.
//
// Ten seconds into open play the referee is back in his box: he may walk
// past its edge on his way to a spot inside it (a corner cut, an overrun
// spot he steps back from), but he never stands outside it, other than
// within his standing reach of a spot on its edge (seed 8 once stood 133
// frames at x 7018 by his spot at 6681, 337 off it: a standing referee
// sets off again only when his spot is 256-768 away). Which seed has
// him cross the edge moves with every change of play, so the test holds the
// stretches, not the seeds, over seeds 1..8 at least: seeds 1..24 had him
// out 103 frames at the most, in 0.1 % of the frames; the referee that once
// overran his spot and stood 560 outside stayed out until the next restart.
// Both are read from the same matches: each test runs in its own process,
// where they would be played again.
TEST(MatchRoad, SeededMatchesPlayRestartScoreAndTheRefereeFollowsInHisBox) {
    C9_LONG_CLAIM();
    uint32_t goals = 0, goalScenes = 0, throwIns = 0, goalKicks = 0, corners = 0;
    uint64_t refNear = 0, refFrames = 0;
    constexpr uint32_t kBoxSeeds = 8;  // the referee's box is held over seeds 1..8
    uint32_t out = 0, boxFrames = 0;
    c9Reset();  // as the program starts, whatever ran before in this process
    bool road = true;  // still looking for a goal, throw-ins, goal kicks and a corner
    for (uint32_t seed = 1; seed <= 24 && (road || seed <= kBoxSeeds); seed++) {
        const RoadLog log = playSeed(seed);
        if (seed <= kBoxSeeds) {
            EXPECT_LE(log.refOutLongest, 2u * 60u) << "seed " << seed << ": he stands outside his box";
            out += log.refOut;
            boxFrames += log.refFrames;
        }
        if (!road) continue;
        EXPECT_TRUE(log.fullTime) << "seed " << seed;
        EXPECT_GE(log.kickOffs, 2u) << "seed " << seed << ": both halves kick off";
        EXPECT_EQ(log.slowRestarts, 0u) << "seed " << seed << ":" << log.slowWhat;
        EXPECT_EQ(log.badPairFrames, 0u) << "seed " << seed;
        EXPECT_EQ(log.refTargetOut, 0u) << "seed " << seed << ": his spot leaves the box";
        ASSERT_GT(log.refFrames, 0u) << "seed " << seed;
        // A referee who stays on the centre spot is this near in about a fifth
        // of the frames; one following the ball in most of them. A match of
        // long balls from end to end has him trail at full run (seed 3: 57 %,
        // seeds 1..12 otherwise 63-85 %), so each match holds "most" and the
        // seeds played together six in ten.
        EXPECT_GT(log.refNearBallX * 2, log.refFrames)
            << "seed " << seed << ": " << log.refNearBallX << " of " << log.refFrames << " frames near the ball's x";
        refNear += log.refNearBallX;
        refFrames += log.refFrames;
        // Every goal is celebrated, team-mates joining the scorer, and play
        // goes on from the kick-off.
        EXPECT_EQ(log.goalScenes, log.goals) << "seed " << seed;
        EXPECT_EQ(log.lonelyScenes, 0u) << "seed " << seed << ": a goal celebrated alone";
        EXPECT_EQ(log.kickOffsAfterGoal, log.goalScenes) << "seed " << seed;
        EXPECT_EQ(log.playOnAfterGoal, 0u) << "seed " << seed << ": play went on after a goal without the kick-off";
        goals += log.goals;
        goalScenes += log.goalScenes;
        throwIns += log.throwIns;
        goalKicks += log.goalKicks;
        corners += log.corners;
        road = !(goals && throwIns && goalKicks && corners);
    }
    EXPECT_LE(out * 100, boxFrames) << "outside his box in more than 1 % of the frames";
    EXPECT_GE(goals, 1u);
    EXPECT_GE(goalScenes, 1u);
    EXPECT_GE(throwIns, 1u);
    EXPECT_GE(goalKicks, 1u);
    EXPECT_GE(corners, 1u);
    EXPECT_GE(refNear * 10, refFrames * 6) << refNear << " of " << refFrames << " frames near the ball's x";
}

// The same seed plays the same match, another seed another. The 50 Hz
// setting runs the match at 50 frames a second: the same seed gives the
// same match there too, played to full time, and not the 60-frame one. (One
// test: the 60-frame match of the seed is played once for both claims.)
TEST(MatchRoad, TheSameSeedPlaysTheSameMatchAtEitherRate) {
    C9_LONG_CLAIM();
    c9Reset();
    sysSetVideoMode(0, 0);
    const RoadLog a = playSeed(7);
    const RoadLog b = playSeed(7);
    ASSERT_GT(a.trace.size(), 8u);
    EXPECT_EQ(a.trace, b.trace);
    const RoadLog c = playSeed(8);
    EXPECT_NE(a.trace, c.trace) << "another seed plays another match";
    sysSetVideoMode(1, 0);
    const RoadLog fiftyA = playSeed(7);
    const uint8_t rate = mtFramesPerSecond;
    const RoadLog fiftyB = playSeed(7);
    sysSetVideoMode(0, 0);
    EXPECT_EQ(rate, 50);
    EXPECT_TRUE(fiftyA.fullTime) << "the 50-frame match plays to full time";
    ASSERT_GT(fiftyA.trace.size(), 8u);
    EXPECT_EQ(fiftyA.trace, fiftyB.trace);
    EXPECT_NE(fiftyA.trace, a.trace) << "the frame rate plays another match";
}

}  // namespace
