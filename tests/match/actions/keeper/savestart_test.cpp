// The keeper's save decision: a shot passing beside him starts the save (137
// step 0) or, on the run, the running save (137 step 32) or the step (147);
// each threshold of the decision turns it off on its own.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/saveprep.h"
#include "match/actions/keeper/savestart.h"
#include "match/actions/keeper/savestep.h"
#include "match/actions/keeper/keeperfamily.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

constexpr uint32_t kSeed = 0x13572468u;

class KeeperSaveStart : public KeepersTest {
protected:
    // Keeper 1 at (-12500 + dx, dz) facing out; a shot along -x at `perStep`
    // a step, `h` high, that is 100 past him and 150 to his side at steps(11).
    PersonRecord& shot(float dx = 0.0f, float dz = 0.0f, float perStep = 96.0f, float h = 600.0f) {
        PersonRecord& k = place(1, -12500.0f + dx, dz, 0, 0, 0);
        ability(1, 9, 14, 32);  // stature 180: R(k) = k
        k.gkGuardDir = 0;
        k.ballDist = 1000;
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        const float B = float(gkkit::F(11));
        ballPath(-12600.0f + dx + perStep * B, 150.0f + dz, 32768, perStep, h);
        BallTouchTimer = 5.0f;
        LastToucherHistory[0] = 9;
        mtSetRandomSeed(kSeed);
        return k;
    }
};

// The still keeper's save and the single thresholds that refuse it.
TEST_F(KeeperSaveStart, StillKeeperSavesUnlessOneConditionFails) {
    struct Case {
        const char* name;
        float dx, dz;
        void (*setup)(PersonRecord&);
        int result;
    };
    const Case cases[] = {
        {"the save", 0, 0, [](PersonRecord&) {}, 1},
        {"ball speed 8192 still saves", 0, 0, [](PersonRecord&) { mtBall->speed = 8192; }, 1},
        {"ball slower than 8192", 0, 0, [](PersonRecord&) { mtBall->speed = 8191; }, 0},
        {"he touched it last", 0, 0, [](PersonRecord&) { LastToucherHistory[0] = 1; }, 0},
        {"facing 63 off his guard", 0, 0, [](PersonRecord& k) { k.facing = 63 * 256; }, 1},
        {"facing 64 off his guard", 0, 0, [](PersonRecord& k) { k.facing = 64 * 256; }, 0},
        {"ball 57 off his heading", 0, 0, [](PersonRecord& k) { k.refDir = 32768 - 57 * 256; }, 1},
        {"ball 56 off his heading", 0, 0, [](PersonRecord& k) { k.refDir = 32768 - 56 * 256; }, 0},
        {"guard 89 off his heading", 0, 0,
         [](PersonRecord& k) { k.refDir = 32768 - 57 * 256; k.gkGuardDir = k.facing = uint16_t(k.refDir - 89 * 256); }, 0},
        // The ball at steps(11): |x| from 9305 on, |z| up to 5160.
        {"x 9305 at steps(11)", 3295, 0, [](PersonRecord&) {}, 1},
        {"x 9304 at steps(11)", 3296, 0, [](PersonRecord&) {}, 0},
        {"z 5160 at steps(11)", 0, 5010, [](PersonRecord&) {}, 1},
        {"z 5161 at steps(11)", 0, 5011, [](PersonRecord&) {}, 0},
        // A ball still coming at him from in front is not yet a save.
        {"point ahead of him", 0, 0, [](PersonRecord& k) { k.pos[0] -= 400.0f; }, 0},
        {"512 or more from the point", 0, 0, [](PersonRecord& k) { k.pos[2] -= 500.0f; }, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(c.dx, c.dz);
        c.setup(k);
        EXPECT_EQ(gkStartSave(1), c.result) << c.name;
        EXPECT_EQ(int(k.actionState), int(c.result ? GK_137_BODY_SAVE : GK_130_READY)) << c.name;
        EXPECT_EQ(int(k.actionStep), 0) << c.name;
        // The save draws the half-turn chance and the reaction delay; a refusal draws nothing.
        EXPECT_EQ(drawsSince(kSeed), c.result ? 2 : 0) << c.name;
    }
}

// The save aims at the ball's point at steps(11) and faces back along it.
TEST_F(KeeperSaveStart, SaveAimsAtTheBallsPointAtElevenFrames) {
    PersonRecord& k = shot();
    k.wantDir = 1234;
    const int B = gkkit::F(11);
    ASSERT_EQ(gkStartSave(1), 1);
    EXPECT_EQ(k.gkTargetX, int16_t(std::trunc(mtBall->predX[B])));
    EXPECT_EQ(k.gkTargetHeight, -600);
    EXPECT_EQ(k.gkTargetZ, 150);
    EXPECT_EQ(k.wantDir, 0);
    EXPECT_EQ(k.velY, 0.0f);
    EXPECT_EQ(k.storedAngles[1], uint16_t(mtAngleTo(k.pos[0], k.pos[2], mtBall->predX[B], mtBall->predZ[B])));
}

// The reaction delay goes into the count-down the save's reaction test reads
// (lowered each frame by the action switch), not into the reception delay:
// a calm keeper draws no extra frames, so a run away from the save point is
// all it holds.
TEST_F(KeeperSaveStart, ReactionDelayIsTheCountDownTheSaveReads) {
    PersonRecord& k = shot();
    ability(1, 2, 0, 127);  // calm: no frames drawn
    k.moveDir = 0;          // running on out, away from the point behind him
    k.runSpeed = 4000;
    k.stateTimer = 200;
    k.delay = 0;
    ASSERT_EQ(gkStartSave(1), 1);
    const int want = gkSavePrepare(1);
    EXPECT_GT(want, 0);
    EXPECT_EQ(int(k.stateTimer), want);
    EXPECT_EQ(k.delay, 0);
    // Standing square to the ball, there is nothing to wait for.
    PersonRecord& still = shot();
    ability(1, 2, 0, 127);
    still.stateTimer = 200;
    ASSERT_EQ(gkStartSave(1), 1);
    EXPECT_EQ(int(still.stateTimer), 0);
}

// The drawn part of the delay: steps of random((99 - calm) / 20) frames, drawn
// after the half-turn chance, so a less calm keeper waits longer.
TEST_F(KeeperSaveStart, ReactionDelayDrawsFramesByHisCalm) {
    for (uint32_t v : {0u, 40u, 90u}) {
        for (uint32_t seed : {kSeed, 7u, 99u, 12345u}) {
            PersonRecord& k = shot();
            ability(1, 2, 0, v);
            mtSetRandomSeed(seed);
            const int32_t calm = gkkit::ability(&k, ABIL_C0, 50);
            ASSERT_EQ(gkStartSave(1), 1);
            const int prepare = gkSavePrepare(1);
            mtSetRandomSeed(seed);
            (void)mtChance(int16_t(gkkit::agility(&k) - 40));
            const int want = gkkit::F(mtRandom((99 - calm) / 20)) + prepare;
            EXPECT_EQ(int(k.stateTimer), want) << "ability " << v << " seed " << seed;
        }
    }
}

// A ball over the bar needs no save; a low one does, however slow. y grows
// downward, so "below -624" is above the bar: the save table's height
// classes start at the ground (h 0) and a save must reach them, which the
// other reading (no save for a ball under 240 now) would never let it.
// Each row is the ball's height now and from the next step on (so at
// steps(11)), its speed and the touch clock, on the edge of one rule.
TEST_F(KeeperSaveStart, BallsOverTheBarNeedNoSave) {
    struct Case {
        const char* name;
        float perStep, now, then, clock;
        int result;
    };
    const float early = 5.0f, late = float(gkkit::F(13)), twelve = float(gkkit::F(12));
    const float fast = 96.0f, slow = 47.0f, at12288 = 48.0f, at16384 = 64.0f, at20480 = 80.0f,
                under20480 = 20479.0f / 256.0f;
    const Case cases[] = {
        // Over 240 now and 880 at steps(11): no save at any speed.
        {"fast, over 240 now and 880 then", fast, 241.0f, 881.0f, early, 0},
        {"fast, 240 now and over 880 then", fast, 240.0f, 881.0f, early, 1},
        {"fast, over 240 now and 880 then exactly", fast, 241.0f, 880.0f, early, 1},
        {"fast, low now and rising over the bar", fast, 100.0f, 1000.0f, early, 1},
        {"fast and low", fast, 235.0f, 235.0f, early, 1},
        // Slower than 12288: over 496 now and the bar at steps(11).
        {"slow, over 496 now and the bar then", slow, 497.0f, 625.0f, early, 0},
        {"slow, 496 now", slow, 496.0f, 625.0f, early, 1},
        {"slow, at the bar then", slow, 497.0f, 624.0f, early, 1},
        {"12288: only the 240 / 880 rule", at12288, 497.0f, 625.0f, early, 1},
        {"slow and low", slow, 100.0f, 100.0f, early, 1},
        // Past steps(12) on the clock, slower than 20480: over the bar then.
        {"16384 over the bar, not yet late", at16384, 625.0f, 625.0f, early, 1},
        {"16384 over the bar at steps(12) exactly", at16384, 625.0f, 625.0f, twelve, 1},
        {"16384 over the bar, late", at16384, 625.0f, 625.0f, late, 0},
        {"16384 at the bar, late", at16384, 625.0f, 624.0f, late, 1},
        {"just under 20480 over the bar, late", under20480, 100.0f, 625.0f, late, 0},
        {"20480 over the bar, late", at20480, 625.0f, 625.0f, late, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(0, 0, c.perStep, c.then);
        mtBall->pos[1] = mtBall->predY[0] = -c.now;
        BallTouchTimer = c.clock;
        EXPECT_EQ(gkStartSave(1), c.result) << c.name;
        EXPECT_EQ(int(k.actionState), int(c.result ? GK_137_BODY_SAVE : GK_130_READY)) << c.name;
    }
}

// The keeper's velocity set so that where it carries him by the save's meet
// frame lies dx past the ball's point at steps(11) in x (away from where the
// ball goes on) and dz across, in whole units as the save measures them.
void carryTo(PersonRecord& k, int dx, int dz) {
    const int B = gkkit::F(11);
    const int64_t nx = int64_t(mtBall->predX[B]) + dx, nz = int64_t(mtBall->predZ[B]) + dz;
    // Half a unit toward the larger magnitude: the whole part is n.
    const float tx = float(nx) + (nx < 0 ? -0.5f : 0.5f), tz = float(nz) + (nz < 0 ? -0.5f : 0.5f);
    // The meet frame reads his velocity too: settle the two together.
    for (int tries = 0; tries < 8; tries++) {
        const int32_t f = gkSaveMeetFrame(1);
        k.vel[0] = (tx - k.pos[0]) / float(f);
        k.vel[1] = (tz - k.pos[2]) / float(f);
        if (gkSaveMeetFrame(1) == f) return;
    }
    ADD_FAILURE() << "no velocity carries him there by the meet frame it gives";
}

// The side step of a keeper running on past the ball's point (his run 88
// off the ball's way, his guard 64 off it, the point 350 behind him): the
// ball rises across him, lower than 384 now and over 592 at the look-ahead
// steps(18). Either height edge missed, or his guard, run or facing on the
// wrong side of its limit, or he runs slower than half his top pace: the
// plain save. Heights run straight from now through the look-ahead.
TEST_F(KeeperSaveStart, SideStepIsForABallRisingAcrossHim) {
    struct Case {
        const char* name;
        float now, at18;
        void (*setup)(PersonRecord&, uint32_t toPoint);
        int state;
    };
    auto none = [](PersonRecord&, uint32_t) {};
    const Case cases[] = {
        {"low now, over 592 then", 100.0f, 640.0f, none, GK_147_STEP_ACROSS},
        {"383 now", 383.0f, 640.0f, none, GK_147_STEP_ACROSS},
        {"384 now", 384.0f, 640.0f, none, GK_137_BODY_SAVE},
        {"593 then", 100.0f, 593.0f, none, GK_147_STEP_ACROSS},
        {"592 then", 100.0f, 592.0f, none, GK_137_BODY_SAVE},
        {"low all the way", 100.0f, 100.0f, none, GK_137_BODY_SAVE},
        {"guard 80 off the ball's way", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.gkGuardDir = 48 * 256; },
         GK_147_STEP_ACROSS},
        {"guard 81 off", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.gkGuardDir = 47 * 256; }, GK_137_BODY_SAVE},
        {"at half his top pace", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.runSpeed = 3200; }, GK_147_STEP_ACROSS},
        {"under half", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.runSpeed = 3199; }, GK_137_BODY_SAVE},
        {"running 95 off the ball's way", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.moveDir = 33 * 256; },
         GK_147_STEP_ACROSS},
        {"running 96 off", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.moveDir = 32 * 256; }, GK_137_BODY_SAVE},
        {"facing 32 off his run", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.facing = 72 * 256; }, GK_147_STEP_ACROSS},
        {"facing 33 off", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { k.facing = 73 * 256; }, GK_137_BODY_SAVE},
        {"the point 80 off his run", 100.0f, 640.0f,
         [](PersonRecord& k, uint32_t a) { k.facing = k.moveDir = uint16_t(a - 80 * 256); }, GK_147_STEP_ACROSS},
        {"the point under 80 off", 100.0f, 640.0f,
         [](PersonRecord& k, uint32_t a) { k.facing = k.moveDir = uint16_t(a - 80 * 256 + 1); }, GK_137_BODY_SAVE},
        // Where his run takes him by the pass frame: 512 from the point (in
        // whole units, on its far side from the ball's way on) is not far
        // enough to step across; one more across is.
        {"carried 512 from the point", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { carryTo(k, 512, 0); },
         GK_137_BODY_SAVE},
        {"carried 512 and 1 across", 100.0f, 640.0f, [](PersonRecord& k, uint32_t) { carryTo(k, 512, 1); },
         GK_147_STEP_ACROSS},
    };
    const uint16_t run = 40 * 256;
    for (const Case& c : cases) {
        PersonRecord& k = shot();
        const int B = gkkit::F(11), s18 = gkkit::F(18);
        const float px = mtBall->predX[B], pz = mtBall->predZ[B];
        const float ux = float(mtCosMul(run, 4096)) / 4096.0f, uz = float(mtNegSinMul(run, 4096)) / 4096.0f;
        k = place(1, px + 350.0f * ux, pz + 350.0f * uz, run, run, 6000);
        k.gkGuardDir = 16384;
        k.ballDist = 300;  // too near for the running save
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -(c.now + (c.at18 - c.now) * float(i) / float(s18));
        mtBall->pos[1] = mtBall->predY[0];
        c.setup(k, mtAngleToPoint(&k, px, pz));
        mtSetRandomSeed(kSeed);
        EXPECT_EQ(gkStartSave(1), 1) << c.name;
        EXPECT_EQ(int(k.actionState), c.state) << c.name;
        EXPECT_EQ(int(k.actionStep), 0) << c.name;
        if (c.state == GK_147_STEP_ACROSS) {
            EXPECT_EQ(drawsSince(kSeed), 0) << c.name << ": the step draws nothing";
        }
    }
}

// On the run away from the point: the running save by speed (983 slower than
// 4352 - 12 x tiredness, else 982 facing the ball), the step beyond 6400.
TEST_F(KeeperSaveStart, RunningKeeperGetsTheRunningSaveOrTheStep) {
    struct Case {
        int32_t speed;
        uint16_t moveDir;
        int state, step, motion;
    };
    const Case cases[] = {
        {3000, 16384, GK_137_BODY_SAVE, 32, 983},
        {4351, 16384, GK_137_BODY_SAVE, 32, 983},
        {4352, 16384, GK_137_BODY_SAVE, 32, 982},
        {6400, 16384, GK_137_BODY_SAVE, 32, 982},
        {6401, 16384, GK_147_STEP_ACROSS, 0, -1},
        // Moving as at 3000, but his run speed only 1537 / 1536: the plain save below.
        {1537, 16384, GK_137_BODY_SAVE, 32, 983},
        {1536, 16384, GK_137_BODY_SAVE, 0, -1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot();
        k = place(1, k.pos[0], k.pos[2], 0, c.moveDir, c.speed < 3000 ? 3000 : c.speed);
        k.runSpeed = c.speed;
        const uint32_t before = ctrl[1].motionId;
        EXPECT_EQ(gkStartSave(1), 1) << c.speed;
        EXPECT_EQ(int(k.actionState), c.state) << c.speed;
        EXPECT_EQ(int(k.actionStep), c.step) << c.speed;
        EXPECT_EQ(int(ctrl[1].motionId), c.motion < 0 ? int(before) : c.motion) << c.speed;
        if (c.motion == 982) {
            EXPECT_EQ(k.facing, 32768) << c.speed;
        }
        if (c.step == 32 || c.state == GK_147_STEP_ACROSS) {
            EXPECT_EQ(k.motionSpeed, c.speed) << c.speed;
        }
    }
}

// The pass frame: the first step the ball is level with him, or over the line.
TEST_F(KeeperSaveStart, PassFrameIsWhereTheBallGoesByOrOverTheLine) {
    shot();
    // 100 past him at steps(11) at 96 a step: level (within 64 of its own way) one step earlier.
    EXPECT_EQ(gkBallPassFrame(1), gkkit::F(11) - 1);
    place(1, -14000.0f, -3000.0f, 0, 0, 0);  // wide behind the line: it crosses the line first
    ballPath(-13465.0f + 96.0f * 5.0f - 1.0f, 150.0f, 32768, 96.0f, 600.0f);
    EXPECT_EQ(gkBallPassFrame(1), 5);
    place(1, -12500.0f, 9000.0f, 0, 0, 0);
    ballPath(0.0f, 150.0f, 32768, 1.0f, 600.0f);  // never by him in time
    EXPECT_EQ(gkBallPassFrame(1), GK_PASS_NONE);
    EXPECT_EQ(gkSaveMeetFrame(1), gkkit::F(16)) << "the save measures at the end of the look-ahead";
    place(1, -12000.0f, 0.0f, 0, 0, 0);
    ballPath(-11000.0f, 0.0f, 32768, 96.0f, 600.0f);
    ASSERT_NE(gkBallPassFrame(1), GK_PASS_NONE);
    EXPECT_EQ(gkSaveMeetFrame(1), gkBallPassFrame(1)) << "a pass frame found is the one measured at";
}

// Below parry skill 70 the parry stays; from 70 it aims beside the post.
TEST_F(KeeperSaveStart, ParryAroundThePostNeedsSkillSeventy) {
    SquadParamRecord* r = mtPersonSquad(&mtPersons[1]);
    place(1, -13000.0f, 0.0f, 0, 0, 0);
    ballPath(-13200.0f, 100.0f, 32768, 40.0f);
    // Handling is word 16 bits 21-27, the base copy of word 6; the raw
    // record word 16 says the opposite and must not count.
    r->abilityBase[6] = 69u << 21;
    r->abilityTail[7] = 127u << 21;
    mtSetRandomSeed(kSeed);
    EXPECT_EQ(gkParryAroundPost(1, 32768), 32768);
    EXPECT_EQ(drawsSince(kSeed), 0);
    r->abilityBase[6] = 70u << 21;
    r->abilityTail[7] = 0;
    mtSetRandomSeed(kSeed);
    const uint16_t d = gkParryAroundPost(1, 32768);
    const float tx = -13337.0f + float(firstRandom(kSeed, 64));
    EXPECT_EQ(d, uint16_t(mtAngleTo(-13200.0f, 100.0f, tx, 940.0f)));
    EXPECT_NE(d, 32768);
    // Already outside the post on his dive side: unchanged.
    ballPath(-13200.0f, 924.0f, 32768, 40.0f);
    EXPECT_EQ(gkParryAroundPost(1, 32768), 32768);
}

// A keeper whose handling (word 16 bits 21-27, the base copy of word 6)
// passes 80 faces straight back along a late ball: no half-turn draw.
TEST_F(KeeperSaveStart, SureHandsPastEightySkipTheHalfTurnOnALateBall) {
    struct Case { uint32_t base, raw; float clock; int draws; };
    const Case cases[] = {
        {80, 127, float(gkkit::F(21)), 2},  // 80 is not past it; the raw word is not read
        {81, 0, float(gkkit::F(21)), 1},
        {81, 0, float(gkkit::F(20)), 2},    // not yet late
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(0.0f, 0.0f, 400.0f);
        SquadParamRecord* r = mtPersonSquad(&k);
        r->abilityBase[6] = c.base << 21;
        r->abilityTail[7] = c.raw << 21;
        BallTouchTimer = c.clock;
        mtSetRandomSeed(kSeed);
        ASSERT_EQ(gkStartSave(1), 1) << c.base << " " << c.clock;
        EXPECT_EQ(drawsSince(kSeed), c.draws) << c.base << " " << c.clock;
    }
}

}  // namespace
