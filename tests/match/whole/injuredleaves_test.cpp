// An injured player from going down to play going on without him, in a
// whole headless match: a knock he carries becomes due, the injury state
// puts him down and marks him out in his squad record, he lies treated, play
// stops for him, the injury scene takes him to the touchline, off the pitch,
// and the match restarts and goes on in open play. The same seed replays the
// same frames.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "match/camera/camera.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/setpiece/injuryrestart.h"
#include "match/core/frame.h"
#include "match/setpiece/restart.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "match/core/situation.h"
#include "support/placing.h"

namespace {

constexpr float kTouchLineZ = 8729.0f;  // |z| beyond it is off the pitch
constexpr uint8_t kOpenPlay = 1, kThrowIn = 3, kInjuryScene = 16, kReturnScene = 15, kLyingStop = 30;

void mix(uint64_t& h, int64_t v) {
    h ^= uint64_t(v);
    h *= 1099511628211ull;
}

struct LeaveTrace {
    int downAt = -1;          // he lies in the injury state's last step
    int treatedAt = -1;       // the lying player's state has him lying treated
    uint8_t markedOut = 0;    // his squad record's unavailable byte then
    int stopAt = -1;          // open play ended after that
    uint8_t stopSituation = 0;
    int sceneAt = -1;         // the injury scene began
    int offAt = -1;           // he stood beyond the touchline
    float offZ = 0.0f;
    uint32_t offState = 0;    // his state x 1000 + step then
    int returnAt = -1;        // the returning player's scene began
    int resumeAt = -1;        // open play again
    float resumeZ = 0.0f;     // where he was then
    uint8_t usableAfter = 0, unavailableAfter = 0;
    int openFramesAfter = 0;  // frames of open play after the resumption
    uint8_t stoppedAgain = 0; // the situation that ended open play again after it, 0 for none
    std::vector<uint32_t> situations;  // each change once
    uint64_t hash = 1469598103934665603ull;
    uint32_t seedAfter = 0;
    bool operator==(const LeaveTrace& o) const {
        return downAt == o.downAt && treatedAt == o.treatedAt && stopAt == o.stopAt && offAt == o.offAt && resumeAt == o.resumeAt &&
               situations == o.situations && hash == o.hash && seedAfter == o.seedAfter;
    }
};

std::string show(const std::vector<uint32_t>& v) {
    std::string s;
    for (uint32_t x : v) s += std::to_string(x) + " ";
    return s;
}

// Open play of the second half stilled after its kick-off, the outfield on
// the touchlines but for the victim, whose knock from the start of the match
// is due (more than the 135 seconds it takes to tell have passed).
LeaveTrace playInjuredLeaves(int victim, uint32_t seed, int frames) {
    c9Reset();
    c9MatchStart(0, 1);
    MatchRun run;
    LeaveTrace t;
    // The first half ends at once; the knock he took in it is long due at
    // the start of the second, which leaves him its whole length to lie.
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    mtRemainingTicks = 1;
    for (int f = 0; f < 4000 && !(mtPeriod == 1 && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++)
        c9MatchFrame(run);
    if (mtPeriod != 1 || mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay) return t;
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({victim});
    PersonRecord& p = mtPersons[victim];
    const float s = (p.side & 1) ? -1.0f : 1.0f;
    c9PlaceStanding(victim, s * -3000.0f, 2000.0f, s > 0 ? 0 : 32768);
    mtAbsenceOf(mtPersonSquad(&mtPersons[victim]))->injuryTime = 0;
    // The knock carries a short absence (kind 0, category 0, level 3: one
    // day): the lying player's state keeps a player down for the injury he
    // has; a knock with no absence gets up again in open play.
    mtAbsenceOf(mtPersonSquad(&p))->absence = AbsenceRecord{0, 0, 3, 0};
    sqSetStatusByte(mtPersonSquad(&p), 1);  // his injury is pending
    mtSetRandomSeed(seed);
    bool wasInjuryState = false;
    for (int f = 0; f < frames; f++) {
        c9MatchFrame(run);
        const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
        if (t.situations.empty() || t.situations.back() != sit) t.situations.push_back(sit);
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // Down: lying in the injury state's last step, or handed on from it
        // to the lying player's state as he starts to lie.
        const bool lies = (p.actionState == ACT_82_INJURY && p.actionStep == 10) || (p.actionState == ACT_70_FOULED_PLAYER && wasInjuryState);
        wasInjuryState = p.actionState == ACT_82_INJURY;
        if (t.downAt < 0 && lies) {
            t.downAt = f;
            t.markedOut = sq->unavailable;
        }
        if (t.downAt >= 0 && t.treatedAt < 0 && p.actionState == ACT_70_FOULED_PLAYER && p.actionStep == 12) t.treatedAt = f;
        if (t.downAt >= 0 && t.stopAt < 0 && sit != kOpenPlay) {
            t.stopAt = f;
            t.stopSituation = sit;
        }
        if (t.stopAt >= 0 && t.sceneAt < 0 && sit == kInjuryScene) t.sceneAt = f;
        if (t.sceneAt >= 0 && t.offAt < 0 && (std::fabs(p.pos[2]) > kTouchLineZ || p.pos[0] == 32767.0f)) {
            t.offAt = f;
            t.offZ = p.pos[2];
            t.offState = uint32_t(p.actionState) * 1000 + p.actionStep;
        }
        if (t.offAt >= 0 && t.returnAt < 0 && sit == kReturnScene) t.returnAt = f;
        if (t.offAt >= 0 && t.resumeAt < 0 && sit == kOpenPlay) {
            t.resumeAt = f;
            t.resumeZ = p.pos[2];
            t.usableAfter = sq->usable;
            t.unavailableAfter = sq->unavailable;
        }
        if (t.resumeAt >= 0 && sit == kOpenPlay) t.openFramesAfter++;
        if (t.resumeAt >= 0 && sit != kOpenPlay && !t.stoppedAgain) t.stoppedAgain = sit;
        for (int64_t v : {int64_t(sit), int64_t(p.actionState), int64_t(p.actionStep), int64_t(p.pos[0] * 16.0f),
                          int64_t(p.pos[2] * 16.0f), int64_t(mtBall->pos[0] * 16.0f), int64_t(mtBall->pos[2] * 16.0f)})
            mix(t.hash, v);
        if (t.resumeAt >= 0 && f >= t.resumeAt + 120) break;
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

// Two ways play stops for him: nobody plays the ball and the referee stops
// it for the player lying down; or the ball goes over the touchline first
// and the injury scene comes at the throw-in's restart. (With the outfield
// on the touchlines, the kick-off taker runs on with the ball unopposed:
// once a standing player came to be done with his motion whenever asked,
// the side kicking off kept the ball and its taker ran it over the touchline
// whatever the seed with person 5 of the other side lying, so the stop for
// the lying player was played with person 15, of the side kicking off, down;
// since the dribble turns were held back and the kick wait and the side's
// hold test came in, it is the other way round: with person 15 down the ball
// goes over the touchline on nearly every seed and with person 5 down it
// never does, so the lying stop is played with person 5 and the ball out
// with person 15. Since receivers kept to their top speed and the steal
// touch slowed only after its approach, the ball goes over the touchline
// before his 15 seconds are up with either of them down, so the lying stop
// is played with person 10, of the same side as 5.)
TEST(InjuredPlayer, GoesDownPlayStopsHeLeavesThePitchAndPlayGoesOn) {
    struct Case {
        int victim;
        uint32_t firstSeed;  // the range searched: 64 seeds from it
        uint8_t stop;  // the situation that ends open play after he goes down
        const char* why;
    } cases[] = {
        // Each case's seed is the first of the range whose match stops play
        // for him that way, and in which no ball goes out, no foul is given
        // and nobody scores in the 120 frames after the restart (searched
        // now: of 0x1A7B0000 to 0x1A7B007F 26 stopped for him lying and 67
        // went over the touchline when they were last named; since the fallen
        // and getting-up players are posed through the body the first over the
        // touchline from 0x1A7B0000 is 0x1A7B005E, so that case's range starts
        // at 0x1A7B0040).
        {10, 0x1A7B0000u, kLyingStop, "the stop for a player lying down, not a ball gone out"},
        {10, 0x1A7B0040u, kThrowIn, "the ball goes over the touchline while he lies"},
    };
    // Play stopped by a ball out, a foul, an offside or a goal.
    auto ordinaryStop = [](uint8_t sit) {
        return sit == SIT_2_FREE_KICK || sit == kThrowIn || sit == SIT_4_CORNER || sit == SIT_6_FOUL_WHISTLE ||
               sit == SIT_7_SCRIPTED_STOPPAGE || sit == SIT_9_GOAL_KICK || sit == SIT_12_FOUL_STOPPAGE || sit == SIT_26_CORNER_SCENE;
    };
    for (const Case& c : cases) {
        const auto found = firstSeedWith(
            c.firstSeed, c.firstSeed + 0x3Fu, [&](uint32_t seed) { return playInjuredLeaves(c.victim, seed, 6000); },
            [&](const LeaveTrace& m) { return m.stopSituation == c.stop && !ordinaryStop(m.stoppedAgain); });
        ASSERT_TRUE(found.found()) << found.none() << ": " << c.why;
        SCOPED_TRACE(found.trace());
        const LeaveTrace& t = found.results[0];
        const uint32_t seed = found.seeds[0];
        const std::string path = show(t.situations) + "(seed " + std::to_string(seed) + ", person " + std::to_string(c.victim) + ")";
        ASSERT_GE(t.downAt, 0) << "he never went down: " << path;
        EXPECT_EQ(t.markedOut, 1) << "his injury is recorded when he goes down";
        ASSERT_GE(t.treatedAt, t.downAt) << "he never lay treated: " << path;
        ASSERT_GT(t.stopAt, t.treatedAt) << "play never stopped for him: " << path;
        EXPECT_EQ(int(t.stopSituation), int(c.stop)) << c.why << ": " << path;
        ASSERT_GT(t.sceneAt, t.stopAt) << "no injury scene: " << path;
        ASSERT_GT(t.offAt, t.sceneAt) << "he never left the pitch: " << path;
        EXPECT_GT(std::fabs(t.offZ), kTouchLineZ);
        EXPECT_EQ(t.offState, 70012u) << "placed beside the bench, his state untouched: still lying treated";
        EXPECT_GT(t.returnAt, t.offAt) << "the scene of his return to the touchline: " << path;
        ASSERT_GT(t.resumeAt, t.offAt) << "play never resumed: " << path;
        EXPECT_EQ(t.openFramesAfter, 121) << "open play runs on after the restart: " << path;
        EXPECT_EQ(t.usableAfter, 1) << "a minor injury: he comes back on";
        EXPECT_EQ(t.unavailableAfter, 0);
        EXPECT_EQ(t, playInjuredLeaves(c.victim, seed, 6000)) << "the same frames from the same seed";
    }
}

// A match set up after another in the same process starts with clear injury
// scene bytes: an earlier stoppage's restart, pending flag, treated person or
// scene work would otherwise be handed back to.
TEST(InjuredPlayer, MatchSetUpClearsTheInjurySceneBytes) {
    struct Case {
        const char* what;
        void (*dirty)();
        uint32_t (*read)();
    };
    const Case cases[] = {
        {"restart kind", [] { mtRestartKind = 7; }, [] { return uint32_t(mtRestartKind); }},
        {"pending flag", [] { InjuryRestartPending = 1; }, [] { return uint32_t(InjuryRestartPending); }},
        {"treated person", [] { RestartPresentation.injuredPerson = 9; }, [] { return uint32_t(RestartPresentation.injuredPerson); }},
        {"scene loader", [] { InjurySceneWork.loader = 8; }, [] { return uint32_t(InjurySceneWork.loader); }},
        {"serious flag", [] { InjurySceneWork.serious = 1; }, [] { return uint32_t(InjurySceneWork.serious); }},
        {"next step", [] { InjurySceneWork.nextStep = 3; }, [] { return uint32_t(InjurySceneWork.nextStep); }},
        {"mark byte", [] { InjurySceneWork.markByte = 2; }, [] { return uint32_t(InjurySceneWork.markByte); }},
    };
    for (const Case& c : cases) {
        c9Reset();
        c9MatchStart(0, 1);
        c.dirty();
        c9Reset();
        c9MatchStart(0, 1);
        EXPECT_EQ(c.read(), 0u) << c.what;
    }
}

}  // namespace
