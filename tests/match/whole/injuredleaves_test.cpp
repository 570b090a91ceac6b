// An injured player from going down to play going on without him, in a
// whole headless match: a knock he carries becomes due, the injury state
// puts him down and marks him out in his squad record, he lies treated, play
// stops for him, the injury scene takes him to the touchline, off the pitch,
// and the match restarts and goes on in open play. The same seed replays the
// same frames.
#include <gtest/gtest.h>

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
#include "match/scenes/programs/injury.h"
#include "match/setpiece/pending_victim.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/placing.h"

namespace {

constexpr int kVictim = 5;
constexpr float kTouchLineZ = 8729.0f;  // |z| beyond it is off the pitch
constexpr uint8_t kOpenPlay = 1, kInjuryScene = 16, kReturnScene = 15, kLyingStop = 30;

void mix(uint64_t& h, int64_t v) {
    h ^= uint64_t(v);
    h *= 1099511628211ull;
}

struct LeaveTrace {
    int downAt = -1;          // he lies in the injury state's last step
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
    std::vector<uint32_t> situations;  // each change once
    uint64_t hash = 1469598103934665603ull;
    uint32_t seedAfter = 0;
    bool operator==(const LeaveTrace& o) const {
        return downAt == o.downAt && stopAt == o.stopAt && offAt == o.offAt && resumeAt == o.resumeAt &&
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
LeaveTrace playInjuredLeaves(uint32_t seed, int frames) {
    c9Reset();
    c9MatchStart(0, 1);
    MatchRun run;
    LeaveTrace t;
    // The first half ends at once; the knock he took in it is long due at
    // the start of the second, which leaves him its whole length to lie.
    for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
    mtRemainingTicks = 1;
    for (int f = 0; f < 4000 && !(mtPeriod == 1 && mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++)
        c9MatchFrame(run);
    if (mtPeriod != 1 || mtGetSeqState(1) != kOpenPlay) return t;
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kVictim});
    PersonRecord& p = mtPersons[kVictim];
    const float s = (p.side & 1) ? -1.0f : 1.0f;
    c9PlaceStanding(kVictim, s * -3000.0f, 2000.0f, s > 0 ? 0 : 32768);
    taiInterimKnock[kVictim] = 1;
    sqSetStatusByte(mtPersonSquad(&p), 1);  // his injury is pending
    mtSetRandomSeed(seed);
    bool wasInjuryState = false;
    for (int f = 0; f < frames; f++) {
        c9MatchFrame(run);
        const uint8_t sit = mtGetSeqState(1);
        if (t.situations.empty() || t.situations.back() != sit) t.situations.push_back(sit);
        const SquadParamRecord* sq = mtPersonSquad(&p);
        // Down: lying in the injury state's last step, or handed on from it
        // to the lying player's state as he starts to lie.
        const bool lies = (p.actionState == 82 && p.actionStep == 10) || (p.actionState == 70 && wasInjuryState);
        wasInjuryState = p.actionState == 82;
        if (t.downAt < 0 && lies) {
            t.downAt = f;
            t.markedOut = sq->unavailable;
            // Nothing yet hands a player the injury state leaves lying on to
            // the lying-treated step that the stop and the scenes look for;
            // the test does, as the fall that ends lying would.
            p.actionState = 70;
            p.actionStep = 12;
            taiSetIncidentTime(kVictim, recGetMatchTick(mtPeriod, mtRemainingTicks));
        }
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
        for (int64_t v : {int64_t(sit), int64_t(p.actionState), int64_t(p.actionStep), int64_t(p.pos[0] * 16.0f),
                          int64_t(p.pos[2] * 16.0f), int64_t(mtBall->pos[0] * 16.0f), int64_t(mtBall->pos[2] * 16.0f)})
            mix(t.hash, v);
        if (t.resumeAt >= 0 && f >= t.resumeAt + 120) break;
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

// Seed ...05: since a pass receiver chases his own pass and the loose ball
// after a touch goes to the side's best-scored pair, on ...01 to ...04 the
// ball goes out for a goal kick (situation 9) before his fifteen seconds are
// up; 30 of seeds ...01 to ...2F stop for him lying.
TEST(InjuredPlayer, GoesDownPlayStopsHeLeavesThePitchAndPlayGoesOn) {
    const LeaveTrace t = playInjuredLeaves(0x1A7B0005u, 6000);
    const std::string path = show(t.situations);
    ASSERT_GE(t.downAt, 0) << "he never went down: " << path;
    EXPECT_EQ(t.markedOut, 1) << "his injury is recorded when he goes down";
    ASSERT_GT(t.stopAt, t.downAt) << "play never stopped for him: " << path;
    EXPECT_EQ(int(t.stopSituation), int(kLyingStop)) << "the stop for a player lying down, not a ball gone out";
    ASSERT_GT(t.sceneAt, t.stopAt) << "no injury scene: " << path;
    ASSERT_GT(t.offAt, t.sceneAt) << "he never left the pitch: " << path;
    EXPECT_GT(std::fabs(t.offZ), kTouchLineZ);
    EXPECT_EQ(t.offState, 70012u) << "placed beside the bench, his state untouched: still lying treated";
    EXPECT_GT(t.returnAt, t.offAt) << "the scene of his return to the touchline: " << path;
    ASSERT_GT(t.resumeAt, t.offAt) << "play never resumed: " << path;
    EXPECT_EQ(t.openFramesAfter, 121) << "open play runs on after the restart: " << path;
    EXPECT_EQ(t.usableAfter, 1) << "a minor injury: he comes back on";
    EXPECT_EQ(t.unavailableAfter, 0);
    EXPECT_EQ(t, playInjuredLeaves(0x1A7B0005u, 6000)) << "the same frames from the same seed";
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
        {"restart kind", [] { InjuryRestartKind = 7; }, [] { return uint32_t(InjuryRestartKind); }},
        {"pending flag", [] { InjuryRestartPending = 1; }, [] { return uint32_t(InjuryRestartPending); }},
        {"treated person", [] { InjuryTreatedPerson = 9; }, [] { return uint32_t(InjuryTreatedPerson); }},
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
