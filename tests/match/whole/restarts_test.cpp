// Restarts of a real match: a ball played over the goal line gives a corner
// or a goal kick, which is taken within a minute, a ball over the touch line
// a throw-in, and the match clock (which the kick's set-up stopped) runs
// again once play resumes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "match/actions/common/bodyball.h"
#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/level.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/restart.h"
#include "match/teamai/controllers.h"
#include "match/teamai/throwin.h"
#include "runtime/objmodel.h"
#include "support/match.h"
#include "support/longclaim.h"

namespace {

struct Outcome {
    bool reached = false;      // the restart was given
    uint32_t framesToPlay = 0; // from the restart's start to open play, 0 never
    uint8_t clockOnResume = 0;
    uint32_t ticksAfter = 0;   // the clock's ticks in the second after play resumed
    uint8_t stuckStep = 0;     // the restart's step when it never ended
};

// A player of the side plays the ball from near the goal line at +x over
// it: side 0 attacks +x, so its touch gives a goal kick and side 1's a corner.
Outcome playOverTheLine(uint32_t seed, int attackSide, uint8_t want) {
    Outcome o;
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
    c9StillAfterKickOff();
    int kicker = 0;
    for (int i = 2; i <= 22 && !kicker; i++)
        if (i != 12 && (mtPersons[i].side & 1) == attackSide) kicker = i;
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kicker});
    PersonRecord& k = mtPersons[kicker];
    k.pos[0] = 12900.0f;
    k.pos[2] = 7000.0f;
    k.facing = k.moveDir = uint16_t(mtAngleTo(k.pos[0], k.pos[2], 14000.0f, 7100.0f));
    ballPlace(k.pos[0] + float(mtCosMul(k.facing, 60)), k.pos[2] + float(mtNegSinMul(k.facing, 60)));
    mtSetRandomSeed(seed);
    ballKick(uint32_t(kicker), k.facing, 20000, 0, 0);
    mtPushLastToucher(uint32_t(kicker));
    const uint32_t ticksAtKick = mtRemainingTicks;
    uint32_t start = 0;
    for (uint32_t f = 0; f < 600; f++) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) == want) {
            o.reached = true;
            start = run.frames;
            break;
        }
    }
    if (!o.reached) return o;
    // A minute of frames at 60 a second is long enough for any restart.
    for (uint32_t f = 0; f < 3600; f++) {
        c9MatchFrame(run);
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (s == SIT_1_OPEN_PLAY) {
            o.framesToPlay = run.frames - start;
            break;
        }
        o.stuckStep = mtGetSeqState(SEQ_2_STEP);
    }
    if (!o.framesToPlay) return o;
    o.clockOnResume = mtClockRunning;
    const uint32_t ticksAtResume = mtRemainingTicks;
    for (int f = 0; f < 60; f++) c9MatchFrame(run);
    o.ticksAfter = ticksAtResume - mtRemainingTicks;
    EXPECT_LE(ticksAtResume, ticksAtKick);
    return o;
}

// A goal kick taken as a placed kick. (The kick from the hands, variants 1
// and 2 of the taker, never ends yet: its step starts the follow-on motion
// again each time it ends. Seed 4 draws it.)
TEST(WholeMatchRestarts, GoalKickEndsAndTheClockRunsAgain) {
    c9Reset();  // as the program starts, whatever ran before in this process
    for (uint32_t seed : {1u, 2u, 3u}) {
        const Outcome o = playOverTheLine(seed, 0, SIT_9_GOAL_KICK);
        ASSERT_TRUE(o.reached) << "seed " << seed;
        EXPECT_GT(o.framesToPlay, 0u) << "seed " << seed << ": stalled at step " << int(o.stuckStep);
        EXPECT_EQ(o.clockOnResume, 1) << "seed " << seed;
        EXPECT_GT(o.ticksAfter, 0u) << "seed " << seed << ": the clock does not count";
    }
}

// A restart's black screen: from the fade-out the picture stays off (the 3D
// scene switched off) while everybody is put in his place, and comes back for
// the kick. Nobody sees that walk, so it is run through in a few frames: at
// a placement step a frame the screen stayed black for 5 to 9 seconds after
// every foul, throw-in, corner and goal kick, the match clock running.
struct HiddenSpell {
    bool reached = false;       // the restart was given
    uint32_t longest = 0;       // the longest run of its frames with the picture off
    bool shown = false;         // the picture came back
    bool placedOnShow = false;  // and everybody stood where the kick needs him then
    uint32_t framesToPlay = 0;  // from the restart's start to open play, 0 never
};

// The restart's own test that the places are taken, read as the picture
// comes back.
bool goalKickPlaced() { return taiRestartPlacementDone() != 0; }
bool throwInClear() { return taiThrowInCrowded() == 0; }
bool freeKickClear() { return spEncroachment() == 0; }
// Nobody but the taker within 1280 units (5 m) of the corner spot.
bool cornerClear() {
    float x = 0.0f, z = 0.0f;
    taiGetRestartSpot(&x, &z, SetPieceKicker);
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        if (i == SetPieceKicker || !mtPersonIsActive(&p)) continue;
        const float dx = p.pos[0] - x, dz = p.pos[2] - z;
        if (dx * dx + dz * dz < 1280.0f * 1280.0f) return false;
    }
    return true;
}

// The restart watched from its first frame to open play.
void watchHidden(HiddenSpell& h, MatchRun& run, uint8_t want, bool (*placed)()) {
    const uint32_t start = run.frames;
    uint32_t spell = 0;
    for (uint32_t f = 0; f < 3600; f++) {
        const bool wasHidden = !objGetSceneActive();
        c9MatchFrame(run);
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (s == SIT_1_OPEN_PLAY) {
            h.framesToPlay = run.frames - start;
            return;
        }
        const bool hidden = !objGetSceneActive();
        spell = s == want && hidden ? spell + 1 : 0;
        if (spell > h.longest) h.longest = spell;
        if (wasHidden && !hidden && s == want && !h.shown) {
            h.shown = true;
            h.placedOnShow = placed();
        }
    }
}

// A still pitch after the kick-off, the outfield players out on the touch
// lines (far from their places: they all have to walk), a player of the side
// by the ball.
int stillPitchWithKicker(MatchRun& run, int side) {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++)
        c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
    c9StillAfterKickOff();
    int kicker = 0;
    for (int i = 2; i <= 22 && !kicker; i++)
        if (i != 12 && (mtPersons[i].side & 1) == side) kicker = i;
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kicker});
    return kicker;
}

// The player of the side kicks the ball from (x, z) towards (tx, tz), out of
// play, and the restart that gives is watched.
HiddenSpell kickOut(uint32_t seed, int side, float x, float z, float tx, float tz, uint8_t want, bool (*placed)()) {
    HiddenSpell h;
    MatchRun run;
    const int kicker = stillPitchWithKicker(run, side);
    PersonRecord& k = mtPersons[kicker];
    k.pos[0] = x;
    k.pos[2] = z;
    k.facing = k.moveDir = uint16_t(mtAngleTo(x, z, tx, tz));
    ballPlace(x + float(mtCosMul(k.facing, 60)), z + float(mtNegSinMul(k.facing, 60)));
    mtSetRandomSeed(seed);
    ballKick(uint32_t(kicker), k.facing, 20000, 0, 0);
    mtPushLastToucher(uint32_t(kicker));
    for (uint32_t f = 0; f < 600 && !h.reached; f++) {
        c9MatchFrame(run);
        h.reached = mtGetSeqState(SEQ_1_SITUATION) == want;
    }
    if (h.reached) watchHidden(h, run, want, placed);
    return h;
}

// A free kick given against a player of side 1 at (x, z), as the referee's
// call leaves it: the fouler is the set-piece kicker and the spot the foul's.
HiddenSpell foulAt(uint32_t seed, float x, float z) {
    HiddenSpell h;
    MatchRun run;
    const int fouler = stillPitchWithKicker(run, 1);
    ballPlace(x, z);
    RestartPoint[0] = x;
    RestartPoint[2] = z;
    SetPieceKicker = uint8_t(fouler);
    mtSetRandomSeed(seed);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    mtSetSeqState(SEQ_2_STEP, 0);
    h.reached = true;
    watchHidden(h, run, SIT_2_FREE_KICK, freeKickClear);
    return h;
}

// Each restart keeps its picture off for less than a second, and when the
// picture comes back everybody stands where the kick needs him: the
// placement ran through, it was not cut short. The free kick's spot is on
// the halfway line and in each half; the throw-in's down either touch line.
TEST(WholeMatchRestarts, ARestartsBlackScreenLastsUnderASecondAndEverybodyIsPlacedByItsEnd) {
    c9Reset();  // as the program starts, whatever ran before in this process
    struct Case {
        const char* what;
        int side;
        float x, z, tx, tz;  // the kick out of play (the free kick: its spot)
        uint8_t situation;
        bool (*placed)();
    } cases[] = {
        {"goal kick", 0, 12900.0f, 7000.0f, 14000.0f, 7100.0f, SIT_9_GOAL_KICK, goalKickPlaced},
        {"corner", 1, 12900.0f, 7000.0f, 14000.0f, 7100.0f, SIT_4_CORNER, cornerClear},
        {"throw-in at +z", 0, 3000.0f, 8000.0f, 3300.0f, 9800.0f, SIT_3_THROW_IN, throwInClear},
        {"throw-in at -z", 1, -5000.0f, -8000.0f, -5300.0f, -9800.0f, SIT_3_THROW_IN, throwInClear},
        {"free kick on the halfway line", 1, 0.0f, 2000.0f, 0.0f, 0.0f, SIT_2_FREE_KICK, nullptr},
        {"free kick in side 0's half", 1, -6000.0f, -3000.0f, 0.0f, 0.0f, SIT_2_FREE_KICK, nullptr},
        {"free kick near side 1's area", 1, 8000.0f, 3000.0f, 0.0f, 0.0f, SIT_2_FREE_KICK, nullptr},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 2u}) {
            const HiddenSpell h = c.situation == SIT_2_FREE_KICK
                                      ? foulAt(seed, c.x, c.z)
                                      : kickOut(seed, c.side, c.x, c.z, c.tx, c.tz, c.situation, c.placed);
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            ASSERT_TRUE(h.reached);
            EXPECT_GT(h.longest, 0u) << "the picture goes off while the places are taken";
            EXPECT_LT(h.longest, uint32_t(mtFramesPerSecond)) << "black for " << h.longest << " frames";
            EXPECT_TRUE(h.shown) << "the picture came back";
            EXPECT_TRUE(h.placedOnShow) << "somebody was not in his place for the kick";
            EXPECT_GT(h.framesToPlay, 0u) << "the restart was taken";
        }
    }
}

// Seeded matches from seed 1 on, watched through each restart of one kind
// from its first frame to open play: each is taken within `within` frames,
// none stands a minute (a stall), the clock runs as play resumes,
// and the clock's ticks in the second after each (in regular time) are
// summed. Play stops after `seeds` matches or once `enough` holds.
struct RestartWatch {
    uint8_t situation;
    uint8_t alsoA, alsoB;  // the situations the restart may pass through
    uint32_t within;
    const char* what;
    uint8_t level = 0;  // both sides' computer level
};
struct RestartTally {
    uint32_t taken = 0, ticksAfter = 0;
};

// What a restart watch reads of each frame of a match.
struct FrameSeen {
    uint8_t seq0, situation, step, clockRunning, regularTimeOver;
    uint32_t remainingTicks;
};
struct PlayedMatch {
    std::vector<FrameSeen> frames;
    bool fullTime = false;
};

// Seeded matches at a computer level, played one after another from seed 1
// as the program plays them (whatever ran before in this process), each
// once: the watches of one level read the same matches, so one test playing
// them for several watches plays each match once.
const PlayedMatch& playedAtLevel(uint8_t level, uint32_t seed) {
    static std::map<uint8_t, std::vector<PlayedMatch>> played;
    std::vector<PlayedMatch>& v = played[level];
    if (v.empty()) c9Reset();
    while (v.size() < seed) {
        c9MatchStart(0, 1);
        LevelSetting = level;
        mtSetRandomSeed(uint32_t(v.size()) + 1);
        MatchRun run;
        PlayedMatch m;
        const uint32_t limit = 3 * 2 * recGetPeriodTicks(0);
        while (!run.fullTime && run.frames < limit) {
            c9MatchFrame(run);
            m.frames.push_back({mtGetSeqState(SEQ_0_STAGE), mtGetSeqState(SEQ_1_SITUATION), mtGetSeqState(SEQ_2_STEP), mtClockRunning,
                                mtRegularTimeOver, mtRemainingTicks});
        }
        m.fullTime = run.fullTime;
        v.push_back(std::move(m));
    }
    return v[seed - 1];
}

RestartTally watchRestarts(const RestartWatch& w, uint32_t seeds, bool (*enough)(const RestartTally&)) {
    RestartTally t;
    for (uint32_t seed = 1; seed <= seeds && !enough(t); seed++) {
        const PlayedMatch& m = playedAtLevel(w.level, seed);
        uint32_t since = 0, watchUntil = 0, ticksAtResume = 0;
        bool in = false;
        for (uint32_t frames = 1; frames <= m.frames.size(); frames++) {
            const FrameSeen& f = m.frames[frames - 1];
            if (watchUntil && frames == watchUntil) {
                if (!f.regularTimeOver) t.ticksAfter += ticksAtResume - f.remainingTicks;
                watchUntil = 0;
            }
            if (f.seq0 != 4) continue;
            const uint8_t s = f.situation;
            if (!in && s == w.situation) {
                in = true;
                since = frames;
            } else if (in && s == SIT_1_OPEN_PLAY) {
                in = false;
                t.taken++;
                EXPECT_LT(frames - since, w.within)
                    << "seed " << seed << ": " << w.what << " took " << (frames - since) / 60 << " s";
                EXPECT_TRUE(f.clockRunning || f.regularTimeOver) << "seed " << seed;
                watchUntil = frames + 60;
                ticksAtResume = f.remainingTicks;
            } else if (in && s != w.situation && s != w.alsoA && s != w.alsoB) {
                in = false;  // a scene or the period's end took it over
            }
            if (in) {
                EXPECT_LT(frames - since, 3600u) << "seed " << seed << ": stalled in " << w.what << " at step "
                                                 << int(f.step);
                if (frames - since >= 3600u) return t;
            }
        }
        EXPECT_TRUE(m.fullTime) << "seed " << seed;
    }
    return t;
}

// The corners of a few seeded matches (they used to stall at step 10 with
// nobody walking to his place): taken within a minute, the clock running
// after each, and every match played to full time. Corners come when play
// brings them: seeds are played until one has come in regular time, where
// the clock has to run on after it (one in the stoppage time shows nothing
// of the clock).
// The throw-ins of seeded matches: the thrower walks up to the line and the
// others to their places, so each throw-in is taken well before its
// preparation gives up waiting for the thrower (30 s), and the clock runs
// again after it. A thrower stepping from the walk into the jog and back
// again for good, or a keeper walking on towards the ball beyond the line
// while he backs away from it, kept every throw-in waiting the 30 s out.
// Seeded matches are played until six have been taken. The thrower the
// set-up allows can stand at the far end of the pitch: walking its length
// takes some 20 s.
// Both watch the same matches, played once (each test runs in its own
// process).
TEST(WholeMatchRestarts, CornersAndThrowInsOfWholeMatchesEndAndTheClockRunsAgain) {
    C9_LONG_CLAIM();
    {
        SCOPED_TRACE("corners");
        const RestartTally t = watchRestarts({SIT_4_CORNER, SIT_11_REPLAY, SIT_26_CORNER_SCENE, 3600u, "the corner"}, 16,
                                             [](const RestartTally& n) { return n.ticksAfter > 0; });
        EXPECT_GE(t.taken, 1u);
        EXPECT_GT(t.ticksAfter, 0u) << "the clock does not count after the corners";
    }
    {
        SCOPED_TRACE("throw-ins");
        const RestartTally t = watchRestarts({SIT_3_THROW_IN, SIT_11_REPLAY, SIT_11_REPLAY, 25u * 60u, "a throw-in"}, 8,
                                             [](const RestartTally& n) { return n.taken >= 6; });
        EXPECT_GE(t.taken, 6u);
        EXPECT_GT(t.ticksAfter, 0u) << "the clock does not count after the throw-ins";
    }
}

// The free kicks of two seeded matches at the middle level (seed 1 alone has
// no foul since the guarded runs kept their run): each is taken and each
// match is played to full time. The taker on his walk to his run-up
// place once ran through the ball on the spot; the places then kept away
// from the ball, not the spot, a team-mate stood near the spot for good and
// the free kick waited for ever.
TEST(WholeMatchRestarts, FreeKicksOfAMiddleLevelMatchAreTakenAndItEnds) {
    C9_LONG_CLAIM();
    const RestartTally t = watchRestarts({SIT_2_FREE_KICK, SIT_24_PENALTY, SIT_11_REPLAY, 3600u, "a free kick", 2}, 2,
                                         [](const RestartTally&) { return false; });
    EXPECT_GE(t.taken, 1u);
}

// A throw-in's hands are still on the ball as it leaves them: the thrower
// does not play his own throw again off them (it flew off his hands
// anywhere, over the line for another throw as often as not). Seeded
// matches are played until eight throws have been watched, each for the
// second after it leaves the hands while nobody else has touched it.
TEST(WholeMatchRestarts, TheThrownBallLeavesTheThrowersHands) {
    C9_LONG_CLAIM();
    constexpr uint8_t kLeftHand = 17, kRightHand = 18;
    c9Reset();
    uint32_t throws = 0, hits = 0;
    for (uint32_t seed = 1; seed <= 8 && throws < 8; seed++) {
        c9MatchStart(0, 1);
        mtSetRandomSeed(seed);
        MatchRun run;
        const uint32_t limit = 3 * 2 * recGetPeriodTicks(0);
        uint32_t thrower = 0, watchUntil = 0;
        uint16_t lastKind = mtBall->touchKind;
        while (!run.fullTime && run.frames < limit && throws < 8) {
            ContactJoint = 255;
            c9MatchFrame(run);
            const uint16_t kind = mtBall->touchKind;
            // The kind may pass through the throw within the frame.
            const bool thrown = kind == BALL_TOUCH_THROW ||
                                (kind != lastKind && mtBall->prevTouchKinds[0] == BALL_TOUCH_THROW);
            if (thrown && lastKind != BALL_TOUCH_THROW) {
                thrower = LastToucherHistory[0];
                watchUntil = run.frames + 60;
                throws++;
            }
            lastKind = kind;
            if (!thrower) continue;
            if (run.frames > watchUntil || LastToucherHistory[0] != thrower) {
                thrower = 0;
                continue;
            }
            if (ContactJoint == kLeftHand || ContactJoint == kRightHand) {
                ADD_FAILURE() << "seed " << seed << " frame " << run.frames << ": thrower " << thrower
                              << " meets his throw with joint " << int(ContactJoint);
                hits++;
                thrower = 0;
            }
        }
    }
    EXPECT_GE(throws, 8u);
    EXPECT_EQ(hits, 0u);
}

}  // namespace
