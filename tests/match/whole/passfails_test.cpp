// The failed passes' classes of the match runner's --passfails: the order the
// classes are told in, and a played spell whose every pass tried is followed
// to one end the match figures agree with.
#include <gtest/gtest.h>

#include "database/database.h"
#include "match/core/actionstates.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "matchrun_passfails.h"
#include "support/match.h"

namespace {

// A pass that went where it was aimed at its pace and never came near the
// receiver: each case below spoils one of these.
PassFailPass onItsLine() {
    PassFailPass p{};
    p.frames = 60;
    p.length = 4000.0f;
    p.lateral = 100.0f;
    p.along = p.stop = 4500.0f;
    p.nearestReceiver = 1000.0f;
    return p;
}

struct ClassCase {
    const char* what;
    void (*spoil)(PassFailPass&);
    PassFailEnd end;
    float moved;
    int expected;
};

const ClassCase kClassCases[] = {
    {"an opponent at the kick point at once", [](PassFailPass& p) { p.frames = 5; }, PF_END_OPPONENT, 100.0f,
     PF_BLOCKED_AT_KICK},
    // Taken at once but after the ball got away: no block.
    {"an opponent at once, the ball away", [](PassFailPass& p) { p.frames = 5; }, PF_END_OPPONENT, 2000.0f,
     PF_INTERCEPTED},
    {"an opponent at the kick point late", [](PassFailPass& p) { p.frames = 40; }, PF_END_OPPONENT, 100.0f,
     PF_INTERCEPTED},
    // The receiver's own miss comes before the path's faults.
    {"at the receiver's feet, wide too", [](PassFailPass& p) { p.nearestReceiver = 100.0f, p.lateral = 3000.0f; },
     PF_END_OPPONENT, 4000.0f, PF_RECEIVED_BADLY},
    {"wide of the aim point", [](PassFailPass& p) { p.lateral = 1500.0f; }, PF_END_OPPONENT, 4000.0f, PF_MISDIRECTED},
    {"wide and short", [](PassFailPass& p) { p.lateral = 1500.0f, p.stop = 500.0f; }, PF_END_STOPPED, 500.0f,
     PF_MISDIRECTED},
    {"stopped short", [](PassFailPass& p) { p.stop = 2000.0f; }, PF_END_OPPONENT, 2000.0f, PF_UNDERHIT},
    {"rolled far past", [](PassFailPass& p) { p.stop = 9000.0f; }, PF_END_STOPPED, 9000.0f, PF_OVERHIT},
    {"just past the receiver's point", [](PassFailPass& p) { p.stop = 7000.0f; }, PF_END_OPPONENT, 5000.0f,
     PF_INTERCEPTED},
    {"play stopped on its line", [](PassFailPass&) {}, PF_END_STOPPED, 4000.0f, PF_OUT_OF_PLAY},
    {"the passer played it next", [](PassFailPass&) {}, PF_END_PASSER, 4000.0f, PF_PASSER_AGAIN},
};

TEST(PassFails, EachFailedPassTakesTheFirstClassThatHolds) {
    for (const ClassCase& c : kClassCases) {
        PassFailPass p = onItsLine();
        c.spoil(p);
        EXPECT_EQ(pfClassify(p, c.end, c.moved), c.expected) << c.what << ": " << pfClassName(pfClassify(p, c.end, c.moved));
    }
}

// A seeded match played until thirty passes were tried (or nine minutes of
// its frames, whatever ran before it in the process): every pass the figures
// count as tried is followed to an end, the completed ones are the figures'
// own, and every failed one is in exactly one class.
TEST(PassFails, EveryPassTriedEndsOnceAndTheFailedOnesAddUp) {
    c9MatchStart(0, 1);
    LevelSetting = dbGetMatchSettingsRecord()[1];
    mtMatchLength = 0;
    mtSetRandomSeed(5001);
    MatchFigures f;
    msReset(f);
    static PassFailWatch watch;
    watch = PassFailWatch{};
    pfCurrent() = &watch;
    f.passStarted = pfPassStarted, f.passFrame = pfPassFrame, f.passEnded = pfPassEnded;
    MatchRun run;
    constexpr uint32_t kPasses = 30, kFrames = 32400;
    while (!run.fullTime && run.frames < kFrames && f.side[0].passesTried + f.side[1].passesTried < kPasses) {
        c9MatchFrame(run);
        msObserveFrame(f);
    }
    pfCurrent() = nullptr;
    const PassFailSurvey& s = watch.s;
    const uint32_t tried = f.side[0].passesTried + f.side[1].passesTried;
    const uint32_t completed = f.side[0].passesCompleted + f.side[1].passesCompleted;
    ASSERT_GE(tried, kPasses) << "too few passes to follow";
    EXPECT_EQ(s.tried, tried);
    EXPECT_EQ(s.completed, completed);
    // The one still on its way when the spell stopped has no end yet.
    EXPECT_EQ(s.completed + s.failed + (watch.active ? 1u : 0u), s.tried);
    uint32_t classed = 0;
    for (uint32_t n : s.byClass) classed += n;
    EXPECT_EQ(classed, s.failed);
    EXPECT_GT(s.failed, 0u);
    // Each class's own break-down holds all of that class, and the kinds all
    // the passes.
    const auto sum = [](const uint32_t* v, int n) {
        uint32_t t = 0;
        for (int i = 0; i < n; i++) t += v[i];
        return t;
    };
    EXPECT_EQ(sum(s.interceptAlong, PF_ALONG_BINS), s.byClass[PF_INTERCEPTED]);
    EXPECT_EQ(sum(s.missAgainstRule, PF_RULE_BINS), s.byClass[PF_MISDIRECTED]);
    EXPECT_EQ(sum(s.receiveFootHigh, 2), s.byClass[PF_RECEIVED_BADLY]);
    EXPECT_EQ(sum(s.kindTried, 10), s.tried);
    EXPECT_EQ(sum(s.kindFailed, 10), s.failed);
    EXPECT_LE(s.openTried, s.tried);
    EXPECT_GT(s.openTried, 0u);
    uint32_t byAim = 0;
    for (int c = 0; c < PF_CLASSES; c++) byAim += sum(s.aimFailedClass[c], PF_AIM_BINS);
    EXPECT_EQ(byAim, sum(s.aimFailed, PF_AIM_BINS));
    // The run's totals add each match's survey field by field.
    PassFailSurvey twice{};
    pfAdd(twice, s);
    pfAdd(twice, s);
    EXPECT_EQ(twice.tried, 2 * s.tried);
    EXPECT_EQ(twice.receiveFootHigh[1], 2 * s.receiveFootHigh[1]);
    EXPECT_EQ(twice.openFailed, 2 * s.openFailed) << "the survey's last field";
}

// The aim point of a kick-state pass is the request's target point, of
// another launch the receiver's place, and the opponents' places against the
// lane are taken at the kick.
TEST(PassFails, AKickStatePassIsAimedAtItsTargetPoint) {
    c9MatchStart(0, 1);
    static PassFailWatch watch;
    watch = PassFailWatch{};
    pfCurrent() = &watch;
    PersonRecord& k = mtPersons[7];
    PersonRecord& r = mtPersons[9];
    k.actionState = ACT_5_KICK;
    k.passTargetX = 3000, k.passTargetZ = -2000;
    k.pos[0] = 0.0f, k.pos[2] = 0.0f;
    r.pos[0] = 3000.0f, r.pos[2] = 0.0f;
    mtPersons[14].pos[0] = 1000.0f, mtPersons[14].pos[2] = 0.0f;
    mtBall->pos[0] = 0.0f, mtBall->pos[2] = 0.0f;
    pfPassStarted(7, 9);
    pfCurrent() = nullptr;
    EXPECT_EQ(watch.p.px, 3000.0f);
    EXPECT_EQ(watch.p.pz, -2000.0f);
    EXPECT_NEAR(watch.p.length, 3605.6f, 1.0f);
    EXPECT_NEAR(watch.p.oppDist[14], 1000.0f, 1.0f) << "an opponent in the lane to the receiver";
    EXPECT_LT(watch.p.oppAngle[14], 16.0f);
    EXPECT_EQ(watch.s.tried, 1u);
    // Any other launch (a throw-in here) is aimed where the receiver stood.
    k.actionState = ACT_44_THROW_IN;
    k.kickMode = 3;
    r.pos[2] = 500.0f;
    pfCurrent() = &watch;
    pfPassStarted(7, 9);
    pfCurrent() = nullptr;
    EXPECT_EQ(watch.p.px, 3000.0f);
    EXPECT_EQ(watch.p.pz, 500.0f);
    EXPECT_EQ(watch.s.tried, 2u);
}

}  // namespace
