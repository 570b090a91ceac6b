// The late challenge on a kicker whose ball has gone: the nearest opponent
// running in at him who comes within reach this step knocks him down, unless
// the kicker stands it; every other opponent leaves him alone.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/shot/shotseams.h"
#include "match/teamai/refcalls.h"
#include "support/fallpersons.h"

namespace {

constexpr int kK = 3, kO = 14;  // the kicker (side 0) and an opponent (side 1)
constexpr uint32_t kSeed = 21;

class LateChallenge : public FallsTest {
protected:
    // The kicker at the origin after his strike; the opponent at (ox, oz)
    // running along dir at `speed`. The kicker stands any contest unless
    // the test lowers his balance.
    PersonRecord& stage(float ox, float oz, uint16_t dir, int32_t speed) {
        PersonRecord& k = place(kK, 0, 0, 0, 0, 0);
        k.actionState = ACT_4_SHOT;
        k.actionStep = 21;
        play(kK, 240, 22.0f);
        place(kO, ox, oz, dir, dir, speed);
        play(kO, 17, 4.0f);
        geometry();
        return k;
    }
    // The angle from the opponent's place back to the kicker, turned by `off`.
    static uint16_t atKicker(float ox, float oz, int off) {
        return uint16_t(mtAngleTo(ox, oz, 0.0f, 0.0f) + off);
    }
};

// Reach, pace, line and lateness: each on its own turns the challenge off.
TEST_F(LateChallenge, OpponentRunningInThisStepKnocksTheKickerDown) {
    // At 5000 a step covers 19.5 units: from 191 he was 210.5 away a step
    // ago, from 170 already inside the 192 reach.
    struct Case {
        const char* name;
        float ox;
        int off;  // his run off the line to the kicker, u16 units
        int32_t speed;
        bool down;
    };
    const Case cases[] = {
        {"arrives at 191", 191, 0, 5000, true},
        {"192 away: out of reach", 192, 0, 5000, false},
        {"within reach a step ago: there to block, not late", 170, 0, 5000, false},
        {"at cruise pace 4864", 185, 0, 4864, true},
        {"slower than cruise", 185, 0, 4863, false},
        {"24/256 off the line", 185, 24 * 256, 5000, true},
        {"25/256 off the line", 185, 25 * 256, 5000, false},
        {"running away from him", 150, 32768, 5000, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = stage(c.ox, 0, atKicker(c.ox, 0, c.off), c.speed);
        balanceOf(kK, 0);
        balanceOf(kO, 127);  // the contest always goes against the kicker
        mtSetRandomSeed(kSeed);
        EXPECT_EQ(actLateChallengeCheck(kK, 0), c.down ? 1 : 0) << c.name;
        EXPECT_EQ(k.actionState, c.down ? 16 : 4) << c.name;
        if (c.down) { EXPECT_EQ(k.strikerIndex, kO) << c.name; }
        if (!c.down) { EXPECT_EQ(drawsSince(kSeed), 0) << c.name; }
    }
}

// Who may take part: only an outfield opponent on his feet and free, and a
// kicker on his.
TEST_F(LateChallenge, OnlyAFreeOutfieldOpponentOnAFreeKicker) {
    struct Case {
        const char* name;
        std::function<void(PersonRecord& k, PersonRecord& o)> setup;
    };
    const Case cases[] = {
        {"the opponent tackling: his tackle meets the man", [](PersonRecord&, PersonRecord& o) { o.actionState = ACT_12_TACKLE; }},
        {"the opponent falling", [](PersonRecord&, PersonRecord& o) { o.actionState = ACT_16_KNOCKED_DOWN; }},
        {"the opponent staggering", [](PersonRecord&, PersonRecord& o) { o.actionState = ACT_20_STAGGER; }},
        {"the opponent busy", [](PersonRecord&, PersonRecord&) { taiBusyForced[kO] = 1; }},
        {"the opponent's motion off", [this](PersonRecord&, PersonRecord&) { ctrl[kO].active = 0; }},
        {"the kicker busy", [](PersonRecord&, PersonRecord&) { taiBusyForced[kK] = 1; }},
        {"the kicker in a special move", [](PersonRecord& k, PersonRecord&) { k.specialMove = 3; }},
        {"the kicker already down", [](PersonRecord& k, PersonRecord&) { k.actionState = ACT_17_DOWN_GET_UP; }},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = stage(185, 0, 32768, 5000);
        c.setup(k, mtPersons[kO]);
        const uint8_t set = k.actionState;
        balanceOf(kK, 0);
        balanceOf(kO, 127);
        EXPECT_EQ(actLateChallengeCheck(kK, 1), 0) << c.name;
        EXPECT_EQ(k.actionState, set) << c.name;
        EXPECT_EQ(k.strikerIndex, 255) << c.name;
        taiBusyForced[kO] = taiBusyForced[kK] = 0;
    }
    // The keeper charging out: his saves judge his contacts.
    SetUp();
    PersonRecord& k = stage(-10000, 7000, 0, 0);  // the opponent far off
    place(12, 185, 0, 32768, 32768, 5000);
    play(12, 17, 4.0f);
    geometry();
    EXPECT_EQ(actLateChallengeCheck(kK, 1), 0);
    EXPECT_EQ(k.actionState, ACT_4_SHOT);
    // Only the nearest opponent counts: one standing nearer screens the runner.
    SetUp();
    PersonRecord& k2 = stage(185, 0, 32768, 5000);
    place(15, 0, 120, 0, 0, 0);
    geometry();
    EXPECT_EQ(actLateChallengeCheck(kK, 1), 0);
    EXPECT_EQ(k2.actionState, ACT_4_SHOT);
}

// The balance contest: the kicker stands it with 50 + his balance - the
// opponent's percent; a nonzero flag makes the contact certain.
TEST_F(LateChallenge, KickerStandsItByBalanceUnlessTheFlagIsSet) {
    struct Case {
        uint32_t kicker, opponent;
        int flag;
        bool down;
    };
    const Case cases[] = {
        {127, 0, 0, false},  // 204 %: always stands it
        {127, 0, 1, true},   // the flag: no contest
        {0, 127, 0, true},   // below 0 %: always goes down
        {0, 127, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = stage(185, 0, 32768, 5000);
        balanceOf(kK, c.kicker);
        balanceOf(kO, c.opponent);
        mtSetRandomSeed(kSeed);
        EXPECT_EQ(actLateChallengeCheck(kK, c.flag), c.down ? 1 : 0) << c.kicker << " " << c.flag;
        EXPECT_EQ(k.actionState == ACT_16_KNOCKED_DOWN, c.down) << c.kicker << " " << c.flag;
    }
    // At the edges of the chance: 50 + 100 - 50 always stands it, 50 + 0 - 50
    // never; an even contest goes either way, roughly half each.
    struct Edge {
        uint32_t kicker, opponent;  // ability fields: 100 rescales to 100, 75 to 50, 50 to 0
        int lo, hi;                 // downs in 100 seeds
    };
    for (const Edge& e : {Edge{100, 75, 0, 0}, Edge{50, 75, 100, 100}, Edge{100, 100, 30, 70}}) {
        int n = 0;
        for (uint32_t s = 1; s <= 100; ++s) {
            SetUp();
            stage(185, 0, 32768, 5000);
            balanceOf(kK, e.kicker);
            balanceOf(kO, e.opponent);
            mtSetRandomSeed(s * 2654435761u);
            n += actLateChallengeCheck(kK, 0);
        }
        EXPECT_GE(n, e.lo) << e.kicker << " against " << e.opponent;
        EXPECT_LE(n, e.hi) << e.kicker << " against " << e.opponent;
    }
}

}  // namespace
