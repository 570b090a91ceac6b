// The landing deciders of the aerial actions: keeping the feet, the stumbles
// and falls on landing, the trip at the end of an aerial receive, the
// referee's look at an opponent who jumps in, and the landing recovery.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/actions/aerial/header.h"
#include "match/actions/aerial/landing.h"
#include "match/core/modefiverules.h"
#include "support/fallpersons.h"
#include "support/scripteddraws.h"

namespace {

constexpr int kP = 5;      // side 0
constexpr int kOpp = 14;   // side 1
constexpr int kB = 80;     // balance 90 rescaled with floor 50
constexpr int kLand = 21;  // the frame after twice section-end byte 10

// The table tests call SetUp again for each row, so a fall, a contact flag or a ball holder left
// by one row does not reach the next. The base SetUp runs first because the lines after it adjust
// what it prepared.
class AerialLanding : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtFrameRateFactor = 256.0f;
        // Rows that use kB depend on this 90: the 40 points above the floor of 50 count double,
        // giving 80. Change the two together, or the scripted chances no longer match the ones
        // drawn.
        balanceOf(kP, 90);
        for (int id : {118, 119, 120, 125, 137, 142, 143, 145, 868, 882, 126, 127, 128}) landingMotion(id);
        mtPushLastToucher(9);  // someone else touched the ball last
        taiSideActivePair[1][0] = kOpp;  // the opposing active person, far off unless a test moves him
    }
    // With the section end at 10 the landing falls on frame 2 x 10 + 1 = 21, which is kLand. At
    // frame 20 the balance decider does nothing. A test that plays a motion outside the list in
    // SetUp has to register it itself, as the recovery test does with 151.
    void landingMotion(int id) {
        motion(id, 60, 16);
        heads[id].h.sectionEnd = 10;
    }
    // Runs the routine from a seed that gives the draws; the draws made must be exactly those.
    template <typename F>
    int run(const std::vector<ScriptedDraw>& draws, F routine, const char* name) {
        // A seed of 0 counts as no seed found. An empty list still needs a seed, and then asserts
        // that the routine draws nothing at all.
        const uint32_t seed = seedForDraws(draws);
        EXPECT_NE(seed, 0u) << name;
        mtSetRandomSeed(seed);
        const int r = routine();
        // Comparing the count as well as the outcome catches a draw added or dropped on a path
        // whose answer stays the same. Such a change would shift every later random number of a
        // match.
        EXPECT_EQ(drawsSince(seed), int(draws.size())) << name;
        return r;
    }
};

// One landing: the situation he lands in, the scripted draws in the order they must be made, and
// what is expected afterwards. The defaulted fields at the end are filled in just by the rows that
// need them.
struct LandCase {
    const char* name;
    int motion;
    // The turn counts by its size on either side, so 192 weighs as 256 - 192 = 64. Below 48 is a
    // small turn, 48 to 95 a big one, and from 96 on he lands side on or backwards. Some motions
    // override it: 145 lands small whatever the angle, while 143 and 120 at 0 off draw chances of
    // 32 and 64, as turns of 64 and 128 would.
    uint32_t off;  // moveDir against facing 0, 1/256 turn
    int32_t speed;
    uint8_t contact;
    // The two rows with 5000 script a first draw of 30 to 79. That is steady against the full
    // balance of 80 but not against 80 - 50 = 30, so the outcome shows which weight was used. From
    // 96 off, a start speed of 3000 also needs random(2) = 0 before he staggers.
    int32_t startSpeed;  // stateWordD
    std::vector<ScriptedDraw> draws;
    // The answer is not the same as falling: several rows put him in state 16 and still answer 0.
    // Callers cannot read 0 as "still on his feet".
    int answer;
    // The value 1 stands for "state unchanged" and is compared with inState, so it does not mean
    // that the routine puts him in state 1.
    uint8_t state;
    uint16_t step;
    // At -1 the motion is not checked.
    int fallMotion = -1;
    float frame = kLand;
    // The attacked box begins between 9200 and 9300 here: with the same draws, contact at 9300
    // gives a stumble and contact at 9200 sends him down.
    float x = -6000.0f;
    uint8_t touchKind = 0;
    uint8_t inState = 1;
    bool firstActive = false;  // the person is his side's first active person
};

// Three gates answer 0 without a draw: a frame other than the landing one, a slow landing with no
// opponent near, and motion 137 close to its lean. Past them the first draw is the steadiness
// chance, made even on paths that ignore it, which is why so many rows begin with anyChance(). The
// size of the turn then selects the branch, and steadiness counts late in the big turns, between a
// stumble and keeping his feet.
TEST_F(AerialLanding, LoseBalanceOutcomesAndDrawOrder) {
    // The second chance of a big turn is half the turn: 48 gives 24, 64 gives 32 and 95 gives 47.
    // The row drawing 16 to 23 pins this, since those values pass at 24 and would fail at 16 or
    // less. If that chance fails without contact, speed and random(2) decide; if it passes, the
    // balance chance picks between fall 383 and the steadiness result.
    const std::vector<LandCase> cases = {
        {"slow without an opponent near keeps his feet", 118, 64, 1023, 0, 0, {}, 0, 1, 0},
        {"1024 is not slow", 118, 64, 1024, 0, 0, {anyChance(), chanceFails(32)}, 0, 1, 0},
        {"not at the landing frame", 118, 64, 4000, 0, 0, {}, 0, 1, 0, -1, kLand - 1},
        {"motion 137 landing along its lean", 137, 80, 4000, 0, 0, {}, 0, 1, 0},
        {"motion 137 48 off its lean", 137, 128, 4000, 0, 0, {}, 0, 1, 0},
        // Small turn (t < 48), fast, no contact.
        {"small: random(3) = 0 falls and says so", 118, 0, 4000, 0, 0, {anyChance(), drawIs(3, 0)}, 1, 16, 98, 382},
        {"47 off is still small", 118, 47, 4000, 0, 0, {anyChance(), drawIs(3, 0)}, 1, 16, 98, 382},
        {"small: random(4) = 0 falls but answers 0", 118, 0, 4000, 0, 0,
         {anyChance(), drawNot0(3), drawIs(4, 0)}, 0, 16, 98, 382},
        {"small: fast and random(2) != 0 falls, answers 0", 118, 0, 4000, 0, 0,
         {anyChance(), drawNot0(3), drawNot0(4), drawNot0(2)}, 0, 16, 98, 382},
        {"small: goes down", 118, 0, 4000, 0, 0,
         {anyChance(), drawNot0(3), drawNot0(4), drawIs(2, 0), drawIs(2, 0), drawIs(3, 0)}, 1, 16, 0},
        {"contact in the attacked box: stumbles", 118, 0, 4000, 1, 0,
         {anyChance(), drawNot0(3), drawIs(2, 0), drawIs(3, 0)}, 1, 20, 16, -1, kLand, 9300.0f},
        {"contact short of the box goes down", 118, 0, 4000, 1, 0,
         {anyChance(), drawNot0(3), drawIs(2, 0), drawIs(3, 0)}, 1, 16, 0, -1, kLand, 9200.0f},
        {"a tackler skips the early fall", 118, 0, 4000, 0, 0, {anyChance(), drawIs(4, 0)}, 0, 16, 98, 382,
         kLand, -6000.0f, 0, 12},
        {"awkward ball for a second man: random(3) = 0 falls", 118, 0, 4000, 0, 0,
         {anyChance(), drawIs(3, 0)}, 1, 16, 98, 382, kLand, -6000.0f, 8},
        {"an awkward ball for the first active man", 118, 0, 4000, 0, 0,
         {anyChance(), drawNot0(3), drawIs(4, 2), drawNot0(2)}, 0, 16, 98, 382, kLand, -6000.0f, 8, 1, true},
        {"awkward ball: keeps his feet", 118, 0, 4000, 0, 0,
         {anyChance(), drawNot0(3), drawNot0(2), drawIs(3, 0)}, 0, 1, 0, -1, kLand, -6000.0f, 8},
        {"slow landing: random(2) = 0 falls, answers 0", 118, 0, 2000, 0, 0,
         {anyChance(), drawNot0(3), drawIs(2, 0)}, 0, 16, 98, 382},
        {"slow landing: a slow man keeps his feet", 118, 0, 1536, 0, 0,
         {anyChance(), drawNot0(3), drawNot0(2)}, 0, 1, 0},
        {"slow landing: 1537 needs random(3) = 0 too", 118, 0, 1537, 0, 0,
         {anyChance(), drawNot0(3), drawNot0(2), drawNot0(3)}, 0, 16, 98, 382},
        {"motion 145 always lands small", 145, 64, 4000, 0, 0, {anyChance(), drawIs(3, 0)}, 1, 16, 98, 382},
        // Big turn (48 .. 95).
        {"big: chance fails, random(2) != 0 keeps his feet", 118, 48, 4000, 0, 0,
         {anyChance(), chanceFails(24), drawNot0(2)}, 0, 1, 0},
        {"big: the chance is half the turn", 118, 48, 4000, 0, 0,
         {anyChance(), drawIn(100, 16, 23), chanceOk(kB)}, 1, 16, 99, 383},
        {"big: 1024 keeps his feet without a draw", 118, 64, 1024, 0, 0, {anyChance(), chanceFails(32)}, 0, 1, 0},
        {"big: 1025 goes on to random(2)", 118, 64, 1025, 0, 0,
         {anyChance(), chanceFails(32), drawIs(2, 0), chanceOk(kB)}, 1, 16, 99, 383},
        {"big: balance holds -> fall 383", 118, 64, 4000, 0, 0,
         {anyChance(), chanceOk(32), chanceOk(kB)}, 1, 16, 99, 383},
        {"big: contact and balance fails go straight on", 118, 64, 4000, 1, 0,
         {anyChance(), chanceFails(32), chanceFails(kB), chanceOk(kB)}, 1, 16, 99, 383},
        {"big: no balance, steady -> stumble 917", 118, 64, 4000, 0, 0,
         {chanceOk(kB), chanceOk(32), chanceFails(kB)}, 1, 16, 17, 917},
        {"big: no balance, unsteady -> keeps his feet", 118, 64, 4000, 0, 0,
         {chanceFails(kB), chanceOk(32), chanceFails(kB)}, 0, 1, 0},
        {"a hard landing weighs balance less", 118, 95, 4000, 0, 5000,
         {drawIn(100, kB - 50, kB - 1), chanceFails(47), chanceFails(kB)}, 0, 1, 0},
        {"a hard landing by the last toucher weighs it fully", 118, 95, 4000, 0, 5000,
         {drawIn(100, kB - 50, kB - 1), chanceOk(47), chanceFails(kB)}, 1, 16, 17, 917},
        {"motion 143 is always unsteady", 143, 0, 4000, 0, 0, {chanceOk(kB), chanceOk(32), chanceFails(kB)}, 0, 1, 0},
        {"motion 142 with balance and no contact", 142, 0, 4000, 0, 0, {anyChance(), chanceOk(kB)}, 0, 1, 0},
        {"motion 137 is steady and in contact", 137, 192, 4000, 0, 0, {chanceFails(kB), chanceFails(kB)}, 1, 16, 17,
         917},
        // Big turn (96 and more).
        {"96 off: balance holds, slow start -> stagger", 118, 96, 4000, 0, 0,
         {anyChance(), chanceOk(48), chanceOk(kB)}, 1, 20, 33, 595},
        {"faster start needs random(2) = 0 to stagger", 118, 112, 4000, 0, 3000,
         {anyChance(), chanceOk(56), chanceOk(kB), drawIs(2, 0)}, 1, 20, 33, 595},
        {"else a steady man falls 916", 118, 112, 4000, 0, 3000,
         {chanceOk(kB), chanceOk(56), chanceOk(kB), drawNot0(2)}, 1, 16, 18, 916},
        {"motion 120 lands side on", 120, 0, 4000, 0, 0, {chanceOk(kB), chanceOk(64), chanceFails(kB)}, 1, 16, 18,
         916},
    };
    for (const LandCase& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, c.x, 7000, 0, uint16_t(c.off * 256u), c.speed);
        p.contactFlag = c.contact;
        p.stateWordD = c.startSpeed;
        p.actionState = c.inState;
        mtBall->touchKind = c.touchKind;
        taiSideActivePair[0][0] = c.firstActive ? kP : 3;
        // The row's name selects this setup: a row whose name contains "last toucher" makes kP the
        // last man on the ball. Renaming that row would silently change what it tests.
        if (std::string(c.name).find("last toucher") != std::string::npos) { mtPushLastToucher(kP); }
        geometry();
        play(kP, c.motion, c.frame);
        const int r = run(c.draws, [] { return actTryLoseBalance(kP); }, c.name);
        EXPECT_EQ(r, c.answer) << c.name;
        EXPECT_EQ(p.actionState, c.state == 1 ? c.inState : c.state) << c.name;
        // The step means something just when the state changed; a man who keeps his feet has none
        // to compare.
        if (c.state != 1) { EXPECT_EQ(p.actionStep, c.step) << c.name; }
        if (c.fallMotion >= 0) { EXPECT_EQ(ctrl[kP].motionId, c.fallMotion) << c.name; }
        // Going down with step 0 carries the landing speed over into motionSpeed.
        if (c.state == 16 && c.step == 0) { EXPECT_EQ(p.motionSpeed, c.speed) << c.name; }
        // The 137 row that falls starts with the contact flag at 0, so the 1 seen here was set by
        // the routine itself.
        if (c.motion == 137 && c.state != 1) { EXPECT_EQ(p.contactFlag, 1) << c.name; }
    }
}

TEST_F(AerialLanding, StumbleSideFollowsTheRun) {
    // The 917 stumble takes the mirror side of the run against the facing.
    for (uint32_t off : {64u, 192u}) {
        SetUp();
        // 64 and 192 are quarter turns to opposite sides. Both weigh 64, so the same draws lead to
        // the same stumble and just the side differs.
        place(kP, -6000, 7000, 0, uint16_t(off * 256u), 4000);
        // Each pass starts on the mirror side opposite to the expected one, so a side merely left
        // over from the landing motion fails the check.
        play(kP, 118, kLand, off == 64 ? 0 : 1);
        run({chanceOk(kB), chanceOk(32), chanceFails(kB)}, [] { return actTryLoseBalance(kP); }, "stumble");
        EXPECT_EQ(ctrl[kP].motionId, 917);
        EXPECT_EQ(ctrl[kP].mirror, off == 64 ? 1 : 0) << off;
    }
}

TEST_F(AerialLanding, AnOpponentNearUnsettlesASlowLanding) {
    // Within 288 of the opposing active person even a slow landing is decided.
    taiSideActivePair[1][0] = kOpp;
    for (float gap : {287.0f, 288.0f}) {
        SetUp();
        taiSideActivePair[1][0] = kOpp;
        // A speed of 500 is below the 1024 limit, so the opponent's distance alone decides whether
        // this landing is looked at.
        place(kP, -6000, 7000, 0, 0, 500);
        place(kOpp, -6000 + gap, 7000, 0, 0, 0);
        geometry();
        play(kP, 118, kLand);
        // The limit is strict: at 287 he is near, at exactly 288 he is not.
        const bool near = gap < 288.0f;
        std::vector<ScriptedDraw> draws;
        if (near) draws = {anyChance(), drawIs(3, 0)};
        EXPECT_EQ(run(draws, [] { return actTryLoseBalance(kP); }, "near"), near ? 1 : 0) << gap;
        EXPECT_EQ(mtPersons[kP].actionState, near ? 16 : 1) << gap;
    }
}

TEST_F(AerialLanding, FarFromOpponentsOnlyASlowLandingIsLeftAlone) {
    // 288 from the opposing active person: below 1024 he never falls and
    // nothing is drawn; from 1024 the landing is decided as near one is.
    struct Case {
        int32_t speed;
        int answer;
        uint8_t state;
    };
    for (const Case& c : {Case{1023, 0, 1}, Case{1024, 1, 16}}) {
        SetUp();
        taiSideActivePair[1][0] = kOpp;
        place(kP, -6000, 7000, 0, 0, c.speed);
        // Exactly 288 already counts as far, so the speed alone separates the two cases.
        place(kOpp, -6000 + 288.0f, 7000, 0, 0, 0);
        geometry();
        play(kP, 118, kLand);
        std::vector<ScriptedDraw> draws;
        if (c.answer) draws = {anyChance(), drawIs(3, 0)};
        EXPECT_EQ(run(draws, [] { return actTryLoseBalance(kP); }, "far"), c.answer) << c.speed;
        EXPECT_EQ(mtPersons[kP].actionState, c.state) << c.speed;
    }
}

struct TripCase {
    const char* name;
    int motion;
    uint32_t off;
    int32_t speed;
    uint8_t contact;
    std::vector<ScriptedDraw> draws;
    bool trips;
};

// Tripping needs a turn of at most 32, one of the motions that can trip, and a draw. Fast men and
// men in contact trip on random(3) != 0, two times in three; slow ones on random(10) = 0, one time
// in ten. The row with motion 119 still makes its draw, so the motion is ruled out after the draw
// and not before it.
TEST_F(AerialLanding, TripFall) {
    const std::vector<TripCase> cases = {
        {"33 off his run never trips", 118, 33, 4000, 0, {}, false},
        {"fast: random(3) = 0 stays up", 118, 32, 4000, 0, {drawIs(3, 0)}, false},
        {"fast: trips", 118, 32, 4000, 0, {drawNot0(3)}, true},
        {"slow: random(10) != 0 stays up", 129, 0, 3071, 0, {drawNot0(10)}, false},
        {"slow: random(10) = 0 trips", 129, 0, 3071, 0, {drawIs(10, 0)}, true},
        {"slow in contact draws as the fast", 136, 0, 3071, 1, {drawNot0(3)}, true},
        {"3072 is fast", 136, 0, 3072, 0, {drawNot0(3)}, true},
        {"other motions never trip", 119, 0, 4000, 0, {drawNot0(3)}, false},
    };
    for (const TripCase& c : cases) {
        SetUp();
        PersonRecord& p = place(kP, -6000, 7000, 0, uint16_t(c.off * 256u), c.speed);
        p.contactFlag = c.contact;
        // Up is negative, so he is 60 above the ground. The velY check below depends on this
        // height.
        p.pos[1] = -60.0f;
        play(kP, c.motion, 20);
        const int r = run(c.draws, [] { return actTryTripFall(kP); }, c.name);
        EXPECT_EQ(r, c.trips ? 1 : 0) << c.name;
        EXPECT_EQ(p.actionState, c.trips ? 16 : 1) << c.name;
        // A man who does not trip must still be in the motion he came with, so a refusal may not
        // start another one.
        EXPECT_EQ(ctrl[kP].motionId, c.trips ? 153 : c.motion) << c.name;
        if (c.trips) {
            EXPECT_EQ(p.actionStep, 96) << c.name;
            EXPECT_LT(p.velY, 0.0f) << c.name;  // the landing speed was set from the height
        }
    }
}

struct FoulCase {
    const char* name;
    float gap;
    int oppMotion;
    uint8_t contact;
    uint16_t facing;
    std::vector<ScriptedDraw> draws;
    bool judged;
    float x = -6000.0f;
    uint8_t situation = 1;
    uint32_t mode = 0;
};

// A foul needs open play, a place outside the box kP attacks, an opponent in a jumping motion, and
// either body contact or a distance of at most 224 within 47/256 of a turn of the facing. A row
// failing any of these makes no draw; the rest make one chance of 10.
TEST_F(AerialLanding, AerialFoulJudgedOrNot) {
    const std::vector<FoulCase> cases = {
        {"a heading opponent at 224 in front", 224, 121, 0, 0, {chanceOk(10)}, true},
        {"the referee lets it go", 224, 121, 0, 0, {chanceFails(10)}, false},
        {"225 away and no contact", 225, 121, 0, 0, {}, false},
        {"225 away in body contact", 225, 151, 1, 0, {chanceOk(10)}, true},
        {"an opponent not jumping", 100, 119, 1, 0, {}, false},
        {"47 off the facing", 100, 118, 0, uint16_t(65536 - 47 * 256), {chanceOk(10)}, true},
        {"48 off the facing", 100, 118, 0, uint16_t(65536 - 48 * 256), {}, false},
        {"in the box the person attacks", 100, 118, 0, 0, {}, false, 9300.0f},
        {"out of open play", 100, 118, 0, 0, {}, false, -6000.0f, 2},
        {"mode five without fouls", 100, 118, 0, 0, {}, false, -6000.0f, 1, 5},
    };
    for (const FoulCase& c : cases) {
        SetUp();
        mtGameModeWord = c.mode;
        mtMode5SetSubMode(0);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& p = place(kP, c.x, 3000, c.facing, 0, 3000);
        // The opponent stands on the +x side, so facing 0 looks straight at him. The facing of
        // 65536 - 47 x 256 = 53504 therefore looks 47/256 of a turn past him.
        place(kOpp, c.x + c.gap, 3000, 0, 0, 3000);
        p.contactFlag = c.contact;
        p.nearest[1][0] = kOpp;
        p.nearest[1][1] = 15;
        play(kOpp, c.oppMotion, 10);
        // The foul record is cleared for each row, so that a foul from the row before cannot pass
        // for one judged now.
        refFoul.delay = REF_NO_FOUL;
        refFoul.offender = 0;
        const uint32_t seed = seedForDraws(c.draws);
        mtSetRandomSeed(seed);
        EXPECT_EQ(actTryAerialFoul(kP), c.judged ? 1 : 0) << c.name;
        // The draw count is checked just where no foul was judged; a judged foul may draw beyond
        // the listed chance, which is also why this test does not use run().
        if (!c.judged) { EXPECT_EQ(drawsSince(seed), int(c.draws.size())) << c.name; }
        EXPECT_EQ(refFoul.offender, c.judged ? kOpp : 0) << c.name;
        if (c.judged) { EXPECT_EQ(refFoul.victim, kP) << c.name; }
        // The last row leaves mode five set, so the word is put back for whatever runs next.
        mtGameModeWord = 0;
    }
}

struct RecoveryCase {
    const char* name;
    int motion;
    int32_t speed;
    uint8_t contact;
    uint32_t moveOff;
    std::vector<ScriptedDraw> draws;
    int started;  // the recovery motion, 0 refused
    bool holder = false;
};

// Speed decides whether he runs on, then the turn picks the motion: 126 below 48, 128 from 48 and
// 127 from 96. From 1024 to 2047 without contact he also needs random(3) = 0; in contact or from
// 2048 the draw is made but does not refuse him.
TEST_F(AerialLanding, LandingRecoveryStart) {
    // Motion 882 has its own limit of 768 + 2 x balance + random(2 x balance). With balance 80 and
    // a draw of 72 that is 768 + 160 + 72 = 1000, which a speed of 1000 just meets; a draw of 73
    // asks for 1001 and he is refused.
    const std::vector<RecoveryCase> cases = {
        {"after motion 125 never", 125, 5000, 0, 0, {}, 0},
        {"after 151 never", 151, 5000, 0, 0, {}, 0},
        {"slower than 1024", 118, 1023, 1, 0, {}, 0},
        {"slow without contact: random(3) != 0 refuses", 118, 1024, 0, 0, {drawNot0(3)}, 0},
        {"slow without contact: random(3) = 0 runs on", 118, 2047, 0, 0, {drawIs(3, 0)}, 126},
        {"slow in contact runs on", 118, 1024, 1, 0, {drawNot0(3)}, 126},
        {"2048 runs on", 118, 2048, 0, 47, {drawNot0(3)}, 126},
        {"a turn of 48 takes 128", 118, 4000, 0, 48, {drawNot0(3)}, 128},
        {"a turn of 96 takes 127", 118, 4000, 0, 96, {drawNot0(3)}, 127},
        {"882 at the balance limit", 882, 1000, 0, 0, {drawIs(2 * kB, 1000 - 768 - 2 * kB)}, 126},
        {"882 one short", 882, 1000, 0, 0, {drawIs(2 * kB, 1001 - 768 - 2 * kB)}, 0},
        {"the holder turns toward the ball", 118, 4000, 0, 192, {drawNot0(3)}, 127, true},
        {"anyone else keeps his facing", 118, 4000, 0, 192, {drawNot0(3)}, 128},
    };
    for (const RecoveryCase& c : cases) {
        SetUp();
        motion(151, 60, 16);
        PersonRecord& p = place(kP, -6000, 7000, 0, uint16_t(c.moveOff * 256u), c.speed);
        p.contactFlag = c.contact;
        p.actionState = ACT_4_SHOT;  // a state the recovery comes back to
        play(kP, c.motion, 30, 1);
        // The ball's point 4 frames ahead lies 96/256 of a turn round.
        const uint16_t ballAngle = 96 * 256;
        mtBall->predX[4] = p.pos[0] + float(mtCosMul(ballAngle, 1000));
        mtBall->predZ[4] = p.pos[2] + float(mtNegSinMul(ballAngle, 1000));
        // The holder row turns him toward the ball first. The ball is 96 round but the turn is
        // capped at 8192, or 32, so the run at 192 is then 160 off, which counts as 96 and takes
        // 127. Without the ball the facing stays 0, 192 counts as 64, and 128 is taken.
        if (c.holder) BallHolder = kP;
        const int r = run(c.draws, [] { return actStartLandingRecovery(kP); }, c.name);
        EXPECT_EQ(r, c.started ? 1 : 0) << c.name;
        // A refusal must leave both the state and the motion alone.
        if (!c.started) {
            EXPECT_EQ(p.actionState, ACT_4_SHOT) << c.name;
            EXPECT_EQ(ctrl[kP].motionId, c.motion) << c.name;
            continue;
        }
        EXPECT_EQ(p.actionState, ACT_34_HEADER) << c.name;
        EXPECT_EQ(p.actionStep, 128) << c.name;
        // The interrupted state is remembered here, since the recovery itself runs as step 128 of
        // the header state.
        EXPECT_EQ(p.resumeState, ACT_4_SHOT) << c.name;
        EXPECT_EQ(ctrl[kP].motionId, c.started) << c.name;
        if (c.started == 127) {
            const uint16_t dir = c.holder ? 8192 : 0;  // the facing turned by at most 8192
            // With 127 the run is set directly opposite the facing: 8192 + 32768 = 40960 for the
            // holder, 32768 for the other row, whose run had been at 96 x 256 = 24576.
            EXPECT_EQ(p.moveDir, uint16_t(dir + 32768)) << c.name;
        }
        // 128 takes the mirror side the run lies on (a motion left mirrored before).
        if (c.started == 128) { EXPECT_EQ(ctrl[kP].mirror, c.moveOff < 128 ? 1 : 0) << c.name; }
    }
}

TEST_F(AerialLanding, RecoveryStepHandsOver) {
    // The holder runs on toward the ball from frame 16; another waits for the end, then state 0.
    for (int who : {0, 1, 2}) {
        SetUp();
        motion(106, 40, 0);
        motion(109, 40, 0);
        PersonRecord& p = place(kP, -6000, 7000, 0, 0, 3000);
        p.actionState = ACT_34_HEADER;
        p.actionStep = 128;
        p.resumeState = MT_RESUME_NONE;
        // The ball's angle picks the run motion: 10/256 of a turn leads to 106 and 60/256 to 109.
        p.angleToBall = uint16_t(who == 1 ? 60 * 256 : 10 * 256);
        play(kP, 126, who == 2 ? 15.0f : 16.0f);
        // He holds the ball in all three passes, so in the last one frame 15 alone holds the
        // handover back.
        BallHolder = kP;
        st34Header(kP);
        if (who == 2) {
            EXPECT_EQ(p.actionState, ACT_34_HEADER);  // frame 15: not yet
            continue;
        }
        EXPECT_EQ(p.actionState, ACT_1_RUN) << who;
        EXPECT_EQ(p.actionStep, 0) << who;
        EXPECT_EQ(ctrl[kP].motionId, who == 0 ? 106 : 109) << who;
        // The ball's angle becomes the goal of the turn while the run still points along the
        // facing, so he does not snap round in one frame.
        EXPECT_EQ(p.turnGoal, p.angleToBall) << who;
        EXPECT_EQ(p.moveDir, p.facing) << who;
    }
    SetUp();
    PersonRecord& p = place(kP, -6000, 7000, 0, 0, 3000);
    p.actionState = ACT_34_HEADER;
    p.actionStep = 128;
    p.resumeState = MT_RESUME_NONE;
    play(kP, 126, 16.0f);
    // Here kP is not made the holder, so frame 16 does not release him and the ended motion does.
    // With no state to resume he goes to standing.
    ctrl[kP].playCount = MOTION_ENDED;
    st34Header(kP);
    EXPECT_EQ(p.actionState, ACT_0_STAND);
    EXPECT_EQ(ctrl[kP].motionId, 0);
}

}  // namespace
