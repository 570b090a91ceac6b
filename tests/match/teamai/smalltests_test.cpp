// Small person and ball tests: the boundaries each one answers at.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "support/clock.h"
#include "match/core/random.h"
#include "match/teamai/ballskill.h"
#include "match/teamai/padskip.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/keeperbusy.h"
#include "match/teamai/predicates.h"
#include <cstdint>
#include "match/teamai/receivelines.h"
#include "match/teamai/personstate.h"
#include "match/teamai/runcalls.h"
#include "match/teamai/smalltests.h"
#include "match/teamai/strikeanswers.h"
#include "match/teamai/tacklecalls.h"
#include "match/camera/records/records.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/setpiece/nearest.h"
#include "support/fallpersons.h"
#include "match/core/seqstate.h"
#include "net/transport/padlink.h"
#include "net/transport/peerpad.h"
#include "net/transport/transport.h"
#include "support/scripteddraws.h"

namespace {

// Pins small yes-or-no tests and a few value helpers at their edges, mostly with one row just
// inside a limit and one just outside. The fixture gives a ball at rest in the centre and the
// placed persons of FallsTest; rows then write records, side pairs, pads, the random seed or
// network flags and call the function directly. These inputs are globals, so TearDown puts back
// the ones that would leak into other tests, and loops that change more than they rewrite call
// SetUp again for each row. Distances are often stored squared, and 255 marks an empty person
// slot.
class SmallTests : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        mtBall->pos[0] = mtBall->pos[1] = mtBall->pos[2] = 0.0f;
        mtBall->vertSpeed = 0.0f;
        mtBall->speed = 0;
    }
    void TearDown() override {
        ForcedDirCode = 0;
        std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
        plPadControlReset();
        mtSetMatchVariant(0);
        mtGameModeWord = 0;
        LevelSetting = 0;
        mtPeriod = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);
        FallsTest::TearDown();
    }
};

TEST_F(SmallTests, MotionTailAtFrameCountLessTwelve) {
    // The motion has 40 frames, so its tail starts at 40 - 12 = 28: frame 27.9 is before it and
    // 28.0 is in it. Motion 89 has the same length and answers 1 even at frame 0, because the tail
    // is looked at for motion 88 alone.
    motion(88, 40, 10);
    play(4, 88, 27.9f);
    EXPECT_EQ(taiIsPastMotionTail(4), 0);
    ctrl[4].frame = 28.0f;
    EXPECT_EQ(taiIsPastMotionTail(4), 1) << "exactly frame count - 12";
    motion(89, 40, 10);
    play(4, 89, 0.0f);
    EXPECT_EQ(taiIsPastMotionTail(4), 1) << "other motions always";
}

TEST_F(SmallTests, PenaltyBoxAndGoalMouthEdges) {
    struct Case { float x, z; int want; };
    // The sign of x does not matter, so both ends count. The x edge is 9242 itself, with 9241.9
    // still outside, while z must stay below 5160.
    const Case box[] = {{9241.0f, 0.0f, 0}, {9241.9f, 0.0f, 0}, {9242.0f, 0.0f, 1}, {-9242.0f, -5159.9f, 1}, {-9242.0f, 5160.0f, 0}};
    for (const Case& c : box) {
        place(4, c.x, c.z, 0, 0, 0);
        EXPECT_EQ(taiIsInPenaltyBox(4), c.want) << c.x << "," << c.z;
    }
    struct Mouth { float x, y, z; int want; };
    // Height is negative upward, so -592 is high enough and -591 is too low. Sideways the fraction
    // is dropped before comparing: -1024.9 counts as 1024 and is inside, 1025 is outside.
    const Mouth mouth[] = {{13321.0f, -592.0f, 1024.0f, 1}, {13320.9f, -600.0f, 0.0f, 0},
                           {-13321.0f, -592.0f, -1024.9f, 1}, {13400.0f, -591.0f, 0.0f, 0},
                           {13400.0f, -600.0f, 1025.0f, 0}};
    for (const Mouth& m : mouth) {
        mtBall->pos[0] = m.x;
        mtBall->pos[1] = m.y;
        mtBall->pos[2] = m.z;
        EXPECT_EQ(taiIsBallOverGoalMouth(), m.want) << m.x << "," << m.y << "," << m.z;
    }
}

TEST_F(SmallTests, CapSpeedNearBallAt136Units) {
    mtBall->speed = 1000;
    place(4, 136.0f, 0.0f, 0, 0, 0);
    geometry();
    // 136 * 136 = 18496, the last squared distance that caps. It is written after geometry() so
    // that the exact edge value is what the function reads, and one more, 18497, frees him. The
    // cap is a minimum of two speeds, so a wish of 500 stays 500 beside a ball at 1000.
    mtPersons[4].distSqToBall = 18496;
    EXPECT_EQ(taiCapSpeedNearBall(4, 5000), 1000);
    EXPECT_EQ(taiCapSpeedNearBall(4, 500), 500);
    mtPersons[4].distSqToBall = 18497;
    EXPECT_EQ(taiCapSpeedNearBall(4, 5000), 5000);
}

// Capped at the ball's speed within 224 of it, unless a pad steers the
// person along the ball (8-way direction within 33/256 of its direction).
TEST_F(SmallTests, CapSpeedNearBallDirByPadAlongTheBallAnd224Units) {
    // 224 * 224 = 50176 is the last squared distance inside the ring. A forced code of 0 means
    // that no pad steers. The row with 65536 - 33 * 256 is 33 / 256 the other way round, which
    // proves that the angle is compared as the shorter way across zero.
    struct Case { const char* name; uint32_t forced; uint16_t ballDir; uint32_t dist2; int32_t want; };
    const uint32_t east = taiAngleToPadDir(0);
    const Case cases[] = {
        {"no pad, at 224: capped", 0, 0, 50176, 1000},
        {"no pad, beyond 224: free", 0, 0, 50177, 5000},
        {"pad along the ball, 32/256 off: free", east, 32 * 256, 100, 5000},
        {"pad 33/256 off the ball: capped", east, 33 * 256, 100, 1000},
        {"pad 33/256 off the other way: capped", east, uint16_t(65536 - 33 * 256), 100, 1000},
        {"pad off the ball but far: free", east, 16384, 50177, 5000},
    };
    mtBall->speed = 1000;
    for (const Case& c : cases) {
        place(4, 0.0f, 0.0f, 16384, 16384, 0);
        mtPersons[4].distSqToBall = c.dist2;
        mtBall->dir = c.ballDir;
        ForcedDirCode = c.forced;
        EXPECT_EQ(taiCapSpeedNearBallDir(4, 5000), c.want) << c.name;
        EXPECT_EQ(taiCapSpeedNearBallDir(4, 700), 700) << c.name << ": a lower speed stays";
    }
}

// The other side's block line toward a direction: a person near the point
// (within 1280) counts within 48/256 whatever the frames; farther out within
// the frames' angle, and beyond 3072 only within 12/256; never past the range,
// never a team-mate or the ball holder.
TEST_F(SmallTests, OppBlocksFromPersonAndFromTheBallsPoint) {
    struct Case { const char* name; float ox, oz; int team; uint32_t frames; uint32_t range; int want; };
    const Case cases[] = {
        {"opponent 1000 ahead", 1000, 0, 2, 8, 4000, 1},
        {"opponent 1000 off at 40/256 near the point", 556, -831, 2, 8, 4000, 1},
        {"opponent near the point at 50/256", 337, -942, 2, 60, 4000, 0},
        {"opponent 2000 off at 20/256 with frames 24", 1764, -943, 2, 24, 4000, 1},
        {"the same with frames 16", 1764, -943, 2, 16, 4000, 0},
        {"opponent 3500 off at 14/256", 3295, -1179, 2, 24, 4000, 0},
        {"opponent 3500 off at 10/256", 3395, -850, 2, 24, 4000, 1},
        {"opponent just past the range", 2001, 0, 2, 24, 2000, 0},
        {"opponent at the range", 2000, 0, 2, 24, 2000, 1},
        {"team-mate in the lane", 1000, 0, 1, 24, 4000, 0},
    };
    for (const Case& c : cases) {
        place(4, 0.0f, 0.0f, 0, 0, 0);
        // Persons 14 and 6 stand for the two sides seen from person 4, so the same lane is tried
        // with an opponent and with a team-mate. The range is handed over squared: 2000 becomes
        // 4000000, at which the opponent still blocks, while at 2001 he does not.
        const int o = c.team == 2 ? 14 : 6;
        place(o, c.ox, c.oz, 0, 0, 0);
        EXPECT_EQ(taiOppBlocksFromPerson(4, 0, c.frames, c.range * c.range), c.want) << c.name;
        // The answer has a side effect: the blocker's number goes into the other side's first
        // slot, and 255 is put there when nobody blocks.
        EXPECT_EQ(SideNearestPair[1][0], c.want ? 14 : 255) << c.name;
        // From the ball's point 5 steps ahead, with the person far away.
        place(4, -6000.0f, 3000.0f, 0, 0, 0);
        // The ball itself goes far away to (9999, 9999) and only step 5 of its path is set to the
        // origin. A function that measured from the ball, or from person 4, would then miss the
        // lane and fail the rows that expect a block.
        levelBallAt(9999.0f, -28.0f, 9999.0f, 0, 0);
        mtBall->predX[5] = 0.0f;
        mtBall->predZ[5] = 0.0f;
        EXPECT_EQ(taiOppBlocksFromBall(4, 0, c.frames, c.range * c.range, 5), c.want) << c.name << " from the ball";
        // Sends the tried player back out of the lane, since the rows switch between 14 and 6 and
        // one left standing there could block in a later row.
        place(o, -10000.0f + 800.0f * float(o), 7000.0f, 0, 0, 0);
    }
    // The holder is no block; a prediction index past the path takes its end.
    place(14, 1000.0f, 0.0f, 0, 0, 0);
    BallHolder = 14;
    place(4, 0.0f, 0.0f, 0, 0, 0);
    EXPECT_EQ(taiOppBlocksFromPerson(4, 0, 24, 4000u * 4000u), 0) << "the holder";
    BallHolder = 0;
    levelBallAt(0.0f, -28.0f, 0.0f, 0, 0);
    place(4, -6000.0f, 3000.0f, 0, 0, 0);
    EXPECT_EQ(taiOppBlocksFromBall(4, 0, 24, 4000u * 4000u, 100000), 1) << "clamped to the path";
}

// The skip test reads the pads that drive a record in match variants 0, 1
// and 4 (bit 3 or bit 30 of their command word); with no record on a pad,
// and in other variants, pad 0 alone.
// Turned away from the steering: never with the other side's chaser within
// 512 or with a slow ball at foot height; else more than 48/256 between the
// 8-way direction and the facing.
TEST_F(SmallTests, DirAwayFromFacingByChaserBallAndAngle) {
    // The distance is squared, so 512 * 512 = 262144 is the first value at which the chaser no
    // longer matters. The ball counts as slow up to and including 3008, with the sign ignored, and
    // the angle must exceed 48 * 256 in either direction.
    struct Case { const char* name; uint32_t oppDist2; float vy, y; uint16_t facing; int want; };
    const Case cases[] = {
        {"chaser just within 512", 262143, 4000.0f, 0.0f, 16384, 0},
        {"chaser at 512, fast ball, turned 64", 262144, 4000.0f, 0.0f, 16384, 1},
        {"slow low ball", 262144, 3008.0f, 0.0f, 16384, 0},
        {"3009 is not slow", 262144, 3009.0f, 0.0f, 16384, 1},
        {"falling as fast", 262144, -3009.0f, 0.0f, 16384, 1},
        {"slow but high", 262144, 0.0f, -2000.0f, 16384, 1},
        {"turned exactly 48", 262144, 4000.0f, 0.0f, 48 * 256, 0},
        {"turned 49", 262144, 4000.0f, 0.0f, 49 * 256, 1},
        {"turned 49 the other way", 262144, 4000.0f, 0.0f, uint16_t(65536 - 49 * 256), 1},
    };
    for (const Case& c : cases) {
        place(4, 0.0f, 0.0f, c.facing, c.facing, 0);
        ForcedDirCode = taiAngleToPadDir(0);  // steering east
        taiSideActivePair[1][0] = 15;
        mtPersons[15].actionState = ACT_1_RUN;
        mtPersons[4].distTo[15] = c.oppDist2;
        mtBall->vertSpeed = c.vy;
        mtBall->pos[1] = c.y;
        EXPECT_EQ(taiIsDirAwayFromFacing(4), c.want) << c.name;
    }
}

// The plain skip button is bit 3 alone of a bound pad's presses, pad 0's
// when no pad is bound; the scene skip's second bit does not count.
TEST_F(SmallTests, AnyPadSkipButtonByRecordsInUse) {
    // A slot of -1 leaves the record as the reset made it, without a pad. Once a record is bound
    // to a pad, that pad replaces pad 0 as the source, so a press on pad 0 alone gives 0. Slot 8
    // does not count as a pad and leaves pad 0 in charge.
    struct Case { const char* name; int slotA, slotB; uint32_t word[3]; int want; };
    const Case cases[] = {
        {"record on pad 2 with bit 3", 2, -1, {0, 0, 0x8}, 1},
        {"bit 30 is not this button", 2, -1, {0, 0, 0x40000000}, 0},
        {"records in use: pad 0 alone does not count", 2, -1, {0x8, 0, 0}, 0},
        {"second record's pad", 1, 2, {0, 0, 0x8}, 1},
        {"no record in use: pad 0", -1, -1, {0x8, 0, 0}, 1},
        {"no record in use: pad 1 does not count", -1, -1, {0, 0x8, 0}, 0},
        {"a computer record is not in use", 8, -1, {0x8, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
        // Rows bind records 0 and 3, not two neighbours, so the search for bound pads has to go
        // beyond the first records.
        if (c.slotA >= 0) PadControlRecords[0].padSlot = uint8_t(c.slotA);
        if (c.slotB >= 0) PadControlRecords[3].padSlot = uint8_t(c.slotB);
        for (int i = 0; i < 3; i++) MatchInputBlock[i].pressed = c.word[i];
        EXPECT_EQ(taiAnyPadSkipButton(), c.want) << c.name;
    }
}

TEST_F(SmallTests, AnyPadSkipByRecordsInUseAndVariant) {
    struct Case { const char* name; uint32_t variant; int slotA, slotB; uint32_t word[3]; int want; };
    // The same press can give opposite answers by variant: with a record on pad 2, bit 3 there
    // skips in variant 0 but not in variant 2, where pad 0 is read in its place. Unlike the plain
    // button test, this one also accepts bit 30, 0x40000000.
    const Case cases[] = {
        {"record on pad 2 with bit 3", 0, 2, -1, {0, 0, 0x8}, 1},
        {"record on pad 2 with bit 30", 1, 2, -1, {0, 0, 0x40000000}, 1},
        {"record on pad 2 with another button", 4, 2, -1, {0, 0, 0x10}, 0},
        {"variant 4: the record's pad", 4, 2, -1, {0, 0, 0x8}, 1},
        {"records in use: pad 0 alone does not count", 0, 2, -1, {0x8, 0, 0}, 0},
        {"second record's pad", 0, 1, 2, {0, 0, 0x8}, 1},
        {"no record in use: pad 0", 0, -1, -1, {0x40000000, 0, 0}, 1},
        {"no record in use: pad 1 does not count", 0, -1, -1, {0, 0x8, 0}, 0},
        {"a computer record is not in use", 0, 8, -1, {0x8, 0, 0}, 1},
        {"variant 2: pad 0 whatever the records", 2, 2, -1, {0x8, 0, 0}, 1},
        {"variant 2: the record's pad does not count", 2, 2, -1, {0, 0, 0x8}, 0},
        {"variant 6: pad 0's bit 30", 6, 2, -1, {0x40000000, 0, 0x8}, 1},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
        if (c.slotA >= 0) PadControlRecords[0].padSlot = uint8_t(c.slotA);
        if (c.slotB >= 0) PadControlRecords[3].padSlot = uint8_t(c.slotB);
        for (int i = 0; i < 3; i++) MatchInputBlock[i].pressed = c.word[i];
        mtSetMatchVariant(c.variant);
        EXPECT_EQ(taiAnyPadSkip(), c.want) << c.name;
    }
}

// Online neither test reads the local pads: the button test takes the own
// pad record's presses and the own side's replay flag, the skip test what
// both sides agree on; offline again the local pads answer.
TEST_F(SmallTests, OnlineSkipsAnswerFromTheNetwork) {
    struct Case {
        const char* what;
        // Role 1 is the host and owns index 0 of the pad lists and side flags; role 2 is the
        // client and owns index 1. The rows with 0x4 on one side only depend on this: as client,
        // 0x4 at index 1 answers and 0x4 at index 0 does not.
        int role;
        uint8_t situation;
        uint32_t ownPressed, flags0, flags1, localPad0;
        int button, skip;
    };
    const Case cases[] = {
        {"nothing", 1, 0, 0, 0, 0, 0, 0, 0},
        {"a local press alone", 1, 0, 0, 0, 0, 0x8, 0, 0},
        {"own record's bit 3", 1, 0, 0x8, 0, 0, 0, 1, 0},
        {"own record's bit 30 is not the button", 1, 0, 0x40000000, 0, 0, 0, 0, 0},
        {"own side's 0x4, host", 1, 0, 0, 0x4, 0, 0, 1, 0},
        {"own side's 0x4, client", 2, 0, 0, 0, 0x4, 0, 1, 0},
        {"the other side's 0x4 only", 2, 0, 0, 0x4, 0, 0, 0, 0},
        {"own side's 0x2 is not the button", 1, 0, 0, 0x2, 0, 0, 0, 0},
        {"0x2 on both sides: agreed", 1, 0, 0, 0x2, 0x2, 0, 0, 1},
        {"replay, 0x4 on both: both answer", 2, 11, 0, 0x4, 0x4, 0, 1, 1},
        {"situation 10, own bit 3: both answer", 1, 10, 0x8, 0, 0, 0, 1, 1},
    };
    // The network layer is given pointers to these local records, so they must live as long as the
    // lists are set. The lists are set back to null at the end of the test, before the array goes
    // out of scope.
    PeerPadState heads[2]{};
    for (const Case& c : cases) {
        netInterimReset();
        netInterimSetRole(c.role);
        const int own = c.role == 2 ? 1 : 0;
        heads[own] = PeerPadState{};
        heads[own].pressed = c.ownPressed;
        heads[own ^ 1] = PeerPadState{};
        netInterimSetPeerPadList(0, &heads[0]);
        netInterimSetPeerPadList(1, &heads[1]);
        netPutSideFlags(0, c.flags0);
        netPutSideFlags(1, c.flags1);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
        MatchInputBlock[0].pressed = c.localPad0;
        EXPECT_EQ(taiAnyPadSkipButton(), c.button) << c.what;
        EXPECT_EQ(taiAnyPadSkip(), c.skip) << c.what;
    }
    // Offline the same words mean nothing and pad 0 answers again.
    netInterimReset();
    // Sets both 0x2 and 0x4 on both sides, which online would satisfy the button and the agreed
    // skip. Offline both tests must still give 0 until pad 0 itself shows a press.
    netPutSideFlags(0, 0x6);
    netPutSideFlags(1, 0x6);
    heads[0].pressed = 0x8;
    MatchInputBlock[0].pressed = 0;
    EXPECT_EQ(taiAnyPadSkipButton(), 0);
    EXPECT_EQ(taiAnyPadSkip(), 0);
    MatchInputBlock[0].pressed = 0x8;
    EXPECT_EQ(taiAnyPadSkipButton(), 1);
    EXPECT_EQ(taiAnyPadSkip(), 1);
    netInterimReset();
    netInterimSetPeerPadList(0, nullptr);
    netInterimSetPeerPadList(1, nullptr);
    mtClearSeqState();
}

TEST_F(SmallTests, SkillMoveChanceFlagHighSkillsAndTheTwoDraws) {
    SquadParamRecord* r = mtPersonSquad(&mtPersons[4]);
    // Besides the value itself the lambda fills neighbouring bits of both words, so a read without
    // the right mask or shift gives a wrong skill. The tail words hold the complement: for a skill
    // of 40 they hold 87, which would turn a chance of 0 into 47.
    auto set = [r](uint32_t flag, uint32_t x, uint32_t y) {
        r->ability[8] = flag << 20;
        r->abilityBase[6] = x | (5u << 7);    // word 16 (base copy of 6), bits 0-6
        r->abilityBase[2] = (y << 14) | 3u;   // word 12 (base copy of 2), bits 14-20
        // The raw record words 16 and 12 hold the opposite: they are not read.
        r->abilityTail[7] = 127u - x;
        r->abilityTail[3] = (127u - y) << 14;
    };
    // A flag or a skill of 90 answers without a draw.
    struct Sure { uint32_t flag, x, y; };
    for (const Sure& c : {Sure{1, 0, 0}, Sure{0, 90, 0}, Sure{0, 0, 90}, Sure{0, 127, 41}}) {
        set(c.flag, c.x, c.y);
        mtSetRandomSeed(77);
        EXPECT_EQ(taiSkillMoveChance(4), 1) << c.flag << " " << c.x << " " << c.y;
        // An unchanged seed is the proof that no random number was used. It matters because one
        // extra draw would shift the results of every later draw in the match.
        EXPECT_EQ(mtGetRandomSeed(), 77u) << "no draw";
    }
    set(0, 40, 40);
    for (uint32_t seed = 1; seed < 60; seed++) {
        mtSetRandomSeed(seed);
        EXPECT_EQ(taiSkillMoveChance(4), 0) << "chances of 0 never succeed";
    }
    // X - 40 is drawn first; only when it fails is Y - 40 drawn.
    struct Mixed { uint32_t x, y; };
    // The chances are the skills less 40: 89 and 40 give 49 and 0, 70 and 55 give 30 and 15. A
    // skill of 20 gives -20, which is why the difference is worked out signed before it goes to
    // mtChance.
    for (const Mixed& c : {Mixed{89, 40}, Mixed{40, 89}, Mixed{70, 55}, Mixed{20, 80}}) {
        set(0, c.x, c.y);
        int wins = 0;
        for (uint32_t seed = 1; seed < 200; seed++) {
            mtSetRandomSeed(seed);
            // Replays the expected draws by hand from the same seed and keeps the seed they end
            // on. The seed is then set back for the real call, which must end on the same one.
            // Comparing results alone would not notice a second draw made after the first had
            // succeeded.
            const int first = mtChance(int16_t(int(c.x) - 40));
            const uint32_t afterOne = mtGetRandomSeed();
            const int second = first ? 0 : mtChance(int16_t(int(c.y) - 40));
            const uint32_t after = first ? afterOne : mtGetRandomSeed();
            mtSetRandomSeed(seed);
            const int got = taiSkillMoveChance(4);
            EXPECT_EQ(got, first || second ? 1 : 0) << c.x << " " << c.y << " seed " << seed;
            EXPECT_EQ(mtGetRandomSeed(), after) << c.x << " " << c.y << " seed " << seed;
            wins += got;
        }
        // Of the 199 seeds some must win and some must lose, so a function that ignored the skills
        // and answered the same each time cannot pass.
        EXPECT_GT(wins, 0);
        EXPECT_LT(wins, 199);
    }
}

TEST_F(SmallTests, DribbleMishapByContactSpeedAndBalance) {
    // Balance 90 (ability word 1, bits 0..6) is an 80 % chance above its
    // floor of 50; the other words read nothing that could pass for it.
    SquadParamRecord* r = mtPersonSquad(&mtPersons[4]);
    std::memset(r->ability, 0, sizeof r->ability);
    // The balance sits in the low 7 bits, and (90 - 50) * 2 gives the 80 % chance. A draw from 0
    // to 79 out of 100 therefore holds and 80 fails. The bits above it are filled so that a
    // missing mask would show.
    r->ability[1] = 90u | (7u << 7);
    r->ability[2] = 100u << 14;
    struct Case {
        const char* what;
        uint8_t contact, tired;
        int32_t speed;
        // Lists the draws in order, and the number made is checked as well as the answer. Above
        // the contact cap, or free at the sprint cap, the list is empty and no random number may
        // be used. A free sprinter draws one in three first, and balance is drawn only if that
        // comes up 0.
        std::vector<ScriptedDraw> draws;  // as the routine must make them
        int want;
    } cases[] = {
        {"contact above the cap stumbles", 1, 0, 6401, {}, 1},
        {"contact above the tired cap", 1, 10, 6281, {}, 1},
        {"contact at the cap, balance holds", 1, 0, 6400, {drawIs(100, 79)}, 0},
        {"contact at the cap, balance fails", 1, 0, 6400, {drawIs(100, 80)}, 1},
        {"contact standing still, balance fails", 1, 0, 0, {drawIn(100, 80, 99)}, 1},
        {"free at the sprint cap never stumbles", 0, 0, 7424, {}, 0},
        {"free at the tired sprint cap", 0, 10, 7304, {}, 0},
        {"free sprinter, two draws in three spare him", 0, 0, 7425, {drawNot0(3)}, 0},
        {"free sprinter, balance holds", 0, 0, 7425, {drawIs(3, 0), drawIs(100, 79)}, 0},
        {"free sprinter, balance fails", 0, 0, 7425, {drawIs(3, 0), drawIs(100, 80)}, 1},
        {"free tired sprinter, balance fails", 0, 10, 7305, {drawIs(3, 0), drawIn(100, 80, 99)}, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[4];
        p.contactFlag = c.contact;
        p.tiredness = c.tired;
        p.runSpeed = c.speed;
        // The search returns a seed that produces the scripted draws, and 0 is treated as none
        // found, which ends the test with the row's name. Rows without draws can take any seed,
        // here 99.
        const uint32_t seed = c.draws.empty() ? 99u : seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.what;
        mtSetRandomSeed(seed);
        EXPECT_EQ(taiDribbleMishap(4), c.want) << c.what;
        EXPECT_EQ(c9DrawsSince(seed, 8), int(c.draws.size())) << c.what;
    }
}

TEST_F(SmallTests, KeeperHoldingBySide) {
    // Person 12 is the keeper of group 1, so he is the opposing keeper for person 4 and the own
    // keeper for 15. Person 1 is set running so that mixing up the two sides would give a wrong
    // answer. State 133 is not on the list, although its name speaks of the ball.
    for (uint8_t s : {48, 131, 132, 158}) {
        mtPersons[12].actionState = s;
        mtPersons[1].actionState = ACT_1_RUN;
        EXPECT_EQ(taiIsOppKeeperHolding(4), 1) << int(s);
        EXPECT_EQ(taiIsOwnKeeperHolding(4), 0);
        EXPECT_EQ(taiIsOwnKeeperHolding(15), 1);
    }
    mtPersons[12].actionState = GK_133_RISE_WITH_BALL;
    EXPECT_EQ(taiIsOppKeeperHolding(4), 0);
}

TEST_F(SmallTests, SecondManWithTheChaserDownAndSupporters) {
    taiSideActivePair[0][0] = 3;
    taiSideActivePair[0][1] = 6;
    // These are the states in which the first of the pair, person 3, counts as down. The answer is
    // meant for the second man: person 3 himself gets 0 even while he is down, and so does person
    // 6 once 3 is in state 14.
    for (uint8_t s : {13, 16, 17, 55, 68}) {
        mtPersons[3].actionState = s;
        EXPECT_EQ(taiIsSecondWithChaserDown(6), 1) << int(s);
        EXPECT_EQ(taiIsSecondWithChaserDown(3), 0);
    }
    mtPersons[3].actionState = ACT_14_RECEIVE;
    EXPECT_EQ(taiIsSecondWithChaserDown(6), 0);
    taiSidePairB[1][0] = 14;
    taiSidePairB[1][1] = 255;
    EXPECT_EQ(taiIsInSidePairB(14), 1);
    EXPECT_EQ(taiIsInSidePairB(15), 0);
    // 255 is what an empty slot holds, and the pair has one here, so a bare comparison would find
    // a match. The function must refuse 255 as a person.
    EXPECT_EQ(taiIsInSidePairB(255), 0);
}

// A side's marked receivers are its support pair, never the other side's.
TEST_F(SmallTests, MarkedReceiversAreTheSidesSupportPair) {
    struct Case { uint8_t pair[2][2]; int person; int want; };
    const Case cases[] = {
        {{{4, 255}, {255, 255}}, 4, 1},   {{{255, 4}, {255, 255}}, 4, 1},   {{{5, 6}, {255, 255}}, 4, 0},
        {{{255, 255}, {4, 15}}, 4, 0},    {{{255, 255}, {16, 15}}, 15, 1},  {{{15, 15}, {255, 255}}, 15, 0},
        {{{255, 255}, {255, 255}}, 0, 0},
    };
    for (const Case& c : cases) {
        // The copy takes sizeof taiSidePairB bytes, so the pair field of Case must keep the same
        // shape and element size as the global.
        std::memcpy(taiSidePairB, c.pair, sizeof taiSidePairB);
        EXPECT_EQ(taiIsMarkedReceiver(c.person), c.want)
            << "person " << c.person << " pairs " << int(c.pair[0][0]) << "," << int(c.pair[0][1]) << " / "
            << int(c.pair[1][0]) << "," << int(c.pair[1][1]);
    }
    std::memset(taiSidePairB, 255, sizeof taiSidePairB);
}

TEST_F(SmallTests, SharpTurnByMotionAndSpeed) {
    motion(51, 40, 10);
    motion(103, 40, 10);
    motion(3, 40, 10);
    struct Case { int motion; int32_t speed; uint16_t moveDir; uint32_t turn, target; int want; const char* why; };
    // The target is compared with a moveDir of 0, so it is the direction change itself. For motion
    // 3 that change must reach 5121 first; then at speed 2000 a turn above 2048 is enough, while
    // at 1023 the turn must exceed 5120. Motion 51 answers by the turn even at speed 0, and motion
    // 103 needs both pace and a change above 16384.
    const Case cases[] = {
        {3, 2000, 0, 6000, 5120, 0, "a direction change below 5121"},
        {3, 2000, 0, 2049, 5121, 1, "a turn of 2049 at speed"},
        {3, 2000, 0, 2048, 5121, 0, "a turn of 2048"},
        {3, 1023, 0, 5000, 5121, 0, "slow and a small turn"},
        {3, 1023, 0, 5121, 5121, 1, "slow but a big turn"},
        {51, 0, 0, 5121, 8000, 1, "motion 51 turns past 5120"},
        {51, 9000, 0, 5120, 8000, 0, "motion 51 at 5120"},
        {103, 2000, 0, 6000, 20000, 0, "motion 103 slower than 4352"},
        {103, 5000, 0, 6000, 16384, 0, "motion 103 below a quarter turn"},
        {103, 5000, 0, 6000, 16385, 1, "motion 103 a sharp turn"},
    };
    for (const Case& c : cases) {
        PersonRecord& p = place(4, 0.0f, 0.0f, 0, c.moveDir, c.speed);
        p.runSpeed = c.speed;
        p.tiredness = 0;
        play(4, c.motion, 0.0f);
        EXPECT_EQ(taiIsSharpTurn(4, c.turn, c.target), c.want) << c.why;
    }
}

TEST_F(SmallTests, ModeFiveValidityAndOpponentChaser) {
    taiSideActivePair[1][0] = 255;
    taiSideActivePair[1][1] = 14;
    // The first slot holds 255 on purpose: outside mode 5 even that passes as valid, and the same
    // slot fails as soon as the mode word is 5.
    EXPECT_EQ(taiMode5OppLeaderValid(4), 1) << "outside game mode 5 any index";
    mtGameModeWord = 5;
    EXPECT_EQ(taiMode5OppLeaderValid(4), 0);
    EXPECT_EQ(taiOppChaserOrSecond(4), 0) << "an invalid chaser: none";
    taiSideActivePair[1][0] = 13;
    mtPersons[13].actionState = ACT_16_KNOCKED_DOWN;
    EXPECT_EQ(taiOppChaserOrSecond(4), 14) << "a chaser down: the second man";
    taiSideActivePair[1][1] = 0;
    // The chaser, 13, is still down here. With 0 in the second slot there is nobody to take over,
    // so he is returned all the same and the caller can get a person who is on the ground.
    EXPECT_EQ(taiOppChaserOrSecond(4), 13) << "no valid second: the chaser";
}

TEST_F(SmallTests, BallIntoOwnGoalAreaAndHalves) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = -13000.0f;
        mtBall->predZ[i] = 0.0f;
    }
    EXPECT_EQ(taiIsBallIntoOwnGoalArea(4), 0);
    // One step of the path, ten steps ahead, is moved behind the line, and that is enough for a
    // yes. Moving the same step to z = 5160 takes the yes away again, so depth and width are
    // tested on the same predicted point.
    mtBall->predX[mtSteps(10)] = -13338.0f;
    EXPECT_EQ(taiIsBallIntoOwnGoalArea(4), 1);
    EXPECT_EQ(taiIsBallIntoOwnGoalArea(15), 0) << "the other end for side 1";
    mtBall->predZ[mtSteps(10)] = 5160.0f;
    EXPECT_EQ(taiIsBallIntoOwnGoalArea(4), 0) << "wide of the area";
    // Both stand at x = -1, just off the halfway line. Side 0 has its own half at negative x and
    // side 1 at positive x, so the same spot gives opposite answers.
    place(4, -1.0f, 0.0f, 0, 0, 0);
    place(15, -1.0f, 0.0f, 0, 0, 0);
    EXPECT_EQ(taiIsInOwnHalf(4), 1);
    EXPECT_EQ(taiIsInOwnHalf(15), 0);
}

TEST_F(SmallTests, PadBitsTouchersAndBallControl) {
    mtPersons[4].commandWord = 0x2f;
    EXPECT_EQ(taiPadCommandBits(4, 0x0f), 0x0f);
    // The added bit is 0x100. The low bits asked for are the same 0x0f as before, but with that
    // bit set none of them is reported.
    mtPersons[4].commandWord = 0x12f;
    EXPECT_EQ(taiPadCommandBits(4, 0x0f), 0) << "the modifier hides the buttons";
    LastToucherHistory[0] = 14;
    // Person 3 belongs to the side of person 4, so the older touch is a team-mate's for 4 and an
    // opponent's for 15. The second argument picks the entry in the history, 0 being the latest.
    LastToucherHistory[1] = 3;
    EXPECT_EQ(taiTouchedLastByOpp(4, 0), 1);
    EXPECT_EQ(taiTouchedLastByOpp(4, 1), 0);
    EXPECT_EQ(taiTouchedLastByOpp(15, 1), 1);
    LastToucherHistory[0] = 255;
    EXPECT_EQ(taiTouchedLastByOpp(4, 0), 0);
    BallHolder = 0;
    mtPersons[4].actionState = ACT_1_RUN;
    // 1024 * 1024 = 1048576, so with a free ball 1023 away counts as control and 1024 does not.
    // The last check leaves the distance at 1048576 and makes him the holder, which is enough by
    // itself.
    mtPersons[4].distSqToBall = 1048575;
    EXPECT_EQ(taiHasBallControl(4), 1);
    mtPersons[4].distSqToBall = 1048576;
    EXPECT_EQ(taiHasBallControl(4), 0);
    BallHolder = 4;
    EXPECT_EQ(taiHasBallControl(4), 1);
}

}  // namespace

namespace {

// The stored meet point within 384, the ball free and no faster than his top
// speed: a computer player goes now, and one not chasing yet starts to.
TEST_F(SmallTests, ChaseTheMeetPointWhenNearFreeAndCatchable) {
    // He is placed at the origin, so meetX is his distance from the meet point. 384.0 is accepted
    // and 384.5 is not, and a ball may be exactly as fast as his top speed of 6400. A ball he
    // holds himself counts as free for him.
    constexpr int kMe = 6;
    struct Case {
        const char* what;
        float meetX;
        int32_t ballSpeed;
        uint8_t holder, controlByte, state;
        int want;
        uint8_t stateAfter;
    } cases[] = {
        {"near, from the tackle", 384.0f, 3000, 0, 1, 13, 1, 15},
        {"already chasing", 100.0f, 3000, 0, 2, 15, 1, 15},
        {"just out of range", 384.5f, 3000, 0, 1, 13, 0, 13},
        {"faster than he runs", 100.0f, 6401, 0, 1, 13, 0, 13},
        {"as fast as he runs", 100.0f, 6400, 0, 1, 13, 1, 15},
        {"another holds it", 100.0f, 0, 14, 1, 13, 0, 13},
        {"he holds it", 100.0f, 0, kMe, 1, 13, 1, 15},
        {"a pad drives him", 100.0f, 3000, 0, 0, 13, 0, 13},
    };
    for (const auto& c : cases) {
        SetUp();
        PersonRecord& p = place(kMe, 0.0f, 0.0f, 0, 0, 2000);
        p.topSpeed = 6400;
        p.controlByte = c.controlByte;
        p.actionState = c.state;
        // Starts at 17 so that the reset to 0 can be seen when he changes to state 15. If he was
        // chasing before the call, the step is left unchecked, because no new start is required of
        // him.
        p.actionStep = 17;
        mtBall->meetX = c.meetX;
        mtBall->meetZ = 0.0f;
        mtBall->speed = c.ballSpeed;
        BallHolder = c.holder;
        EXPECT_EQ(taiMayChaseMeetPoint(kMe), c.want) << c.what;
        EXPECT_EQ(p.actionState, c.stateAfter) << c.what;
        if (c.want && c.state != 15) {
            EXPECT_EQ(p.actionStep, 0) << c.what;
        }
    }
    BallHolder = 0;
}

}  // namespace

namespace {

TEST_F(SmallTests, UrgentToScoreWhenBehindLateOrAtTheTopLevel) {
    // Period 1 is the second half and the minute must be past the limit: one goal behind needs 31,
    // two behind 21. Three behind gives 0 even at minute 40. Level 5 skips score and period, so
    // leading 2-0 in period 0 is still urgent from minute 31.
    struct Case { int level, period, own, opp, minute, want; };
    const Case cases[] = {
        {2, 1, 0, 1, 31, 1}, {2, 1, 0, 1, 30, 0},  // one down: past the half-hour
        {2, 1, 0, 2, 21, 1}, {2, 1, 0, 2, 20, 0},  // two down: past minute 20
        {2, 1, 0, 3, 40, 0},                       // three down: nothing to save
        {2, 1, 1, 1, 40, 0},                       // level
        {2, 0, 0, 1, 40, 0},                       // the first half never hurries
        {1, 1, 0, 1, 40, 0},                       // below level 2
        {5, 0, 2, 0, 31, 1}, {5, 0, 2, 0, 30, 0},  // the top level from minute 31 whatever the score
        {4, 0, 0, 0, 31, 0},
    };
    for (const Case& c : cases) {
        LevelSetting = uint8_t(c.level);
        mtPeriod = uint8_t(c.period);
        const int side = mtPersons[4].side & 1;
        recGetTeamRecord(side)->goals = uint8_t(c.own);
        recGetTeamRecord(side ^ 1)->goals = uint8_t(c.opp);
        setMatchMinute(c.minute);
        EXPECT_EQ(taiIsUrgentToScore(4), c.want) << "level " << c.level << " period " << c.period << " score " << c.own
                                                 << "-" << c.opp << " minute " << c.minute;
    }
}

TEST_F(SmallTests, OpponentChaserAheadTowardTheBall) {
    const int opp = (mtPersons[4].side & 1) ? 2 : 13;
    taiSideActivePair[(mtPersons[4].side & 1) ^ 1][0] = uint8_t(opp);
    struct Case { uint16_t angleTo; uint32_t distTo, ballDist; int want; };
    // 48 * 256 off the line to the ball is still ahead and 49 * 256 is not, even at a distance of
    // 100. Inside the angle either of two things is enough: nearer than 288, as 287 is with the
    // ball at 200, or nearer than the ball, as 500 is with the ball at 600.
    const Case cases[] = {
        {0x4000 + 48 * 256, 400u * 400u, 300u * 300u, 0},  // 48 off toward the ball, farther: only the 288 ring
        {0x4000 + 48 * 256, 287u * 287u, 200u * 200u, 1},  // within 288
        {0x4000 + 48 * 256, 288u * 288u, 200u * 200u, 0},
        {0x4000 + 48 * 256, 500u * 500u, 600u * 600u, 1},  // nearer than the ball
        {0x4000 + 49 * 256, 100u * 100u, 600u * 600u, 0},  // off the line
    };
    for (const Case& c : cases) {
        mtPersons[4].angleToBall = 0x4000;
        mtPersons[4].angleTo[opp] = c.angleTo;
        mtPersons[4].distTo[opp] = c.distTo;
        mtPersons[4].distSqToBall = c.ballDist;
        EXPECT_EQ(taiIsOppChaserAhead(4), c.want) << "angle " << c.angleTo << " dist " << c.distTo;
    }
}

}  // namespace

namespace {

TEST_F(SmallTests, OwnSideIndexOrTheOtherActivePlayer) {
    const int s = mtPersons[4].side & 1;
    // The persons are numbered 1..11 for side 0 and 12..22 for side 1, so first + 10 is the last
    // of a side. For person 4 on side 0 the other active player is 1 + 6 = 7, who is returned for
    // 12, 22 and the out-of-range 23. Index 0 is handed back as 0 and is not replaced.
    const int first = s ? 12 : 1, opp = s ? 1 : 12;
    taiSideActivePair[s][0] = 4;
    taiSideActivePair[s][1] = uint8_t(first + 6);
    struct Case { int index, want; };
    const Case cases[] = {
        {0, 0}, {first, first}, {first + 10, first + 10}, {4, 4},   // the side's own, himself included
        {opp, first + 6}, {opp + 10, first + 6}, {23, first + 6},  // else the other active player
    };
    for (const Case& c : cases) EXPECT_EQ(taiOwnSideIndexOr(4, c.index), c.want) << "index " << c.index;
    taiSideActivePair[s][1] = 255;
    EXPECT_EQ(taiOwnSideIndexOr(4, opp), 1) << "no other active player: person 1";
}

}  // namespace
