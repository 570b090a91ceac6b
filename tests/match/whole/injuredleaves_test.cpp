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
#include "match/core/frame.h"
#include "match/setpiece/restart.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/match.h"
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
    for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
    mtRemainingTicks = 1;
    for (int f = 0; f < 4000 && !(mtPeriod == 1 && mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++)
        c9MatchFrame(run);
    if (mtPeriod != 1 || mtGetSeqState(1) != kOpenPlay) return t;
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
        }
        if (t.downAt >= 0 && t.treatedAt < 0 && p.actionState == 70 && p.actionStep == 12) t.treatedAt = f;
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
        uint32_t seed;
        uint8_t stop;  // the situation that ends open play after he goes down
        const char* why;
    } cases[] = {
        // With the whole person predicates, the back line's shape points, the
        // clearances and the real first touch in play, 1 of 0x1A7B0000 to
        // 0x1A7B003F stops for person 15 (9 for person 5); the rest mostly go out.
        // Since the standing turns play their turn motions none of those 64
        // does, and 9 of 0x1A7B0040 to 0x1A7B013F do, 0x1A7B0045 the first.
        // Since closers and kickers no longer wait on a ball lying still,
        // play on 0x1A7B0000 is stopped for person 5; 0x1A7B0001 goes out
        // (22 of the first 64 do). Since the joints are read off the posed
        // skeleton 2 of 0x1A7B0000 to 0x1A7B013F stop for person 15,
        // 0x1A7B007B the first, until the play flags were wired and the
        // period-end scene played, then 0x1A7B00D5 (1 of 512 in 0x1A7B0000
        // to 0x1A7B01FF; the rest mostly go over the touchline). Since the
        // dribble turns were held back and the kick wait and the side's hold
        // test came in, the people swapped: 75 of 0x1A7B0000 to 0x1A7B00FF
        // stop for person 5, 0x1A7B0005 the first (none go out for him), and
        // 237 go over the touchline with person 15 down, 0x1A7B0000 the first.
        // Since kicks were aimed against their curl 4 of 0x1A7B0000 to
        // 0x1A7B03FF stop for person 5, 0x1A7B0120 the first (nearly all the
        // rest go out of play first), and 0x1A7B0000 still goes over the
        // touchline with person 15 down. Since the turns with the ball came
        // to meet it at their event frames and the keeper's reach to be a
        // speed, 3 of 0x1A7B0000 to 0x1A7B00ED stop for person 5: 0x1A7B005E,
        // 0x1A7B009E, 0x1A7B00D5 (the rest go over the touchline first), and
        // 0x1A7B0000 still goes over the touchline with person 15 down.
        // Since receivers kept to their top speed, the steal touch slowed
        // only after its approach, the line reads looked ahead and the close
        // shot watched the keeper's feet dive, none of 0x1A7B0000 to
        // 0x1A7B02FF stops for person 5 or for person 15 (the ball goes out
        // about 12 seconds after he lies, before the 15 the referee waits);
        // with person 10 down 12 of 0x1A7B0000 to 0x1A7B008F stop for him,
        // 0x1A7B000F the first, and 0x1A7B0000 still goes over the touchline
        // with person 15 down. Since the formation slot was read where the
        // reception flag was (nobody taken for a keeper any more) and the
        // restarts set one possession byte, 0x1A7B000F goes over the
        // touchline with person 10 down too; 15 of 0x1A7B0000 to 0x1A7B00BF
        // stop for him, 0x1A7B001A the first (play stops again inside the
        // 120 frames after its restart), then 0x1A7B001D; none of
        // 0x1A7B0000 to 0x1A7B005F stops for person 5 or 15, and 0x1A7B0000
        // still goes over the touchline with person 15 down. Seed
        // 0x1A7B001D -> 0x1A7B0005: once the generated players' abilities
        // came by position group, 0x1A7B001D goes over the touchline about
        // 10 seconds after person 10 lies; 87 of 0x1A7B0000 to 0x1A7B00FF
        // stop for him, 0x1A7B0005 the first (the referee stops it the
        // moment his 15 seconds are up), 77 stop for person 5 and 35 for
        // person 15, and 0x1A7B0000 still goes over the touchline with
        // person 15 down. Seed 0x1A7B0005 -> 0x1A7B0002: once the
        // back-pedal went at 16/20 of its pace, throw-ins were taken by the
        // player picked and corners placed their attackers by role,
        // 0x1A7B0005 gives a foul before his 15 seconds are up and no stop
        // for him lying; 80 of 0x1A7B0000 to 0x1A7B00FF stop for person 10,
        // 0x1A7B0002 the first (the rest mostly go out of play first), and
        // 0x1A7B0000 still goes over the touchline with person 15 down.
        // Seed 0x1A7B0002 -> 0x1A7B0000: once every player was rated from
        // the kick-off on (the runners' runs starting) and each team kept
        // one attacking level, 0x1A7B0002 goes over the touchline before his
        // 15 seconds are up; 33 of 0x1A7B0000 to 0x1A7B007F stop for person
        // 10, 0x1A7B0000 the first (10 more stop for him but play stops
        // again inside the 120 frames after the restart; the rest mostly go
        // out of play first), and 0x1A7B0000 still goes over the touchline
        // with person 15 down.
        // Seeds 0x1A7B0000 -> 0x1A7B0002 (person 10) and 0x1A7B0003 (person
        // 10 for 15): once the run's receives were generated at a run's pace,
        // the meet-point run set the target point, a computer's kick released
        // its button and the turn into a run kept its pace, the kick-off
        // taker carries the ball straight up the pitch and over the goal line
        // on 0x1A7B0000 with either down (a goal kick, before the 15
        // seconds), and with person 15 down all of 0x1A7B0000 to 0x1A7B003F
        // go that way; with person 10 down, of 0x1A7B0000 to 0x1A7B007F 26
        // stop for him lying, 0x1A7B0002 the first, and 67 go over the
        // touchline, 0x1A7B0003 the first.
        {10, 0x1A7B0002u, kLyingStop, "the stop for a player lying down, not a ball gone out"},
        {10, 0x1A7B0003u, kThrowIn, "the ball goes over the touchline while he lies"},
    };
    for (const Case& c : cases) {
        const LeaveTrace t = playInjuredLeaves(c.victim, c.seed, 6000);
        const std::string path = show(t.situations) + "(seed " + std::to_string(c.seed) + ", person " + std::to_string(c.victim) + ")";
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
        EXPECT_EQ(t, playInjuredLeaves(c.victim, c.seed, 6000)) << "the same frames from the same seed";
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
