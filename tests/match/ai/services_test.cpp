// The player-AI services other subsystems call.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/services.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/teamai/padsettings.h"
#include "support/motiondata.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

// The fixture gives every person from 1 to 22 an active motion on top of a fresh match state. The
// tests then change single fields, call a service and compare what it returns or writes.
class AiServicesTest : public ::testing::Test {
protected:
    // The array is indexed by person number, so entry 0 stays spare and 22 is still in range.
    MotionCtrl motion[23]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
        }
    }
    // The persons are globals that outlive the fixture. Their pointers into its motion array have
    // to go before the array does, or a later test could follow a dangling one.
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
    }
    // A player fit for every position (words 0..3 hold the playable flags)
    // with the given condition in word H.
    static SquadParamRecord* allRounder(PersonRecord& p, uint32_t condition) {
        // The caller gets the live squad record, not a copy, so a test can start from the
        // all-rounder and then spoil chosen words.
        SquadParamRecord* sq = mtPersonSquad(&p);
        for (uint32_t& w : sq->ability) w = 0;
        for (int i = 0; i < 4; i++) sq->ability[i] = 0xffffffffu;
        // The value 0x3f80 sets bits 7 to 13 just above the condition. A reader that failed to
        // mask to seven bits would see condition 0 as 16256 and give no reduction at all.
        sq->ability[7] = 0x3f80u | condition;  // bits above 6 are not the condition
        return sq;
    }
};

// The suitability of 9 drops by 4 below condition 10, by 3 up to 19, by 2 up to 39, by 1 up to 59
// and by nothing from 60 on. Condition 39 therefore gives 9 - 2 = 7, and 40 gives 8.
TEST_F(AiServicesTest, ConditionLowersThePositionRatingByItsTens) {
    PersonRecord& p = mtPersons[7];
    p.formationPos = 10;  // a central slot: the all-rounder rates 9 there
    struct Case {
        uint32_t condition;
        int want;
    };
    // The values sit on both sides of each step, so a limit that is off by one changes at least
    // one row. The 127 is the largest value seven bits hold.
    const Case cases[] = {{0, 5},  {9, 5},  {10, 6},  {19, 6},  {20, 7},  {39, 7}, {40, 8},
                          {59, 8}, {60, 9}, {99, 9}, {127, 9}};
    for (const Case& c : cases) {
        allRounder(p, c.condition);
        EXPECT_EQ(aiConditionLevel(&p), c.want) << c.condition;
    }
}

// Condition 5 costs four points, as in the table above. Taken from a suitability of 0 that would
// be -4, and the level has to stop at 0 instead.
TEST_F(AiServicesTest, ConditionLevelNeverLeavesZeroToNine) {
    PersonRecord& p = mtPersons[7];
    p.formationPos = 10;
    SquadParamRecord* sq = allRounder(p, 5);
    // Only the playable flags go; word 7 keeps the condition of 5, so the reduction still applies.
    for (int i = 0; i < 4; i++) sq->ability[i] = 0;  // fits no position: rating 0
    // The zero suitability is asserted first, because without it a level of 0 would not show that
    // the lower bound was reached.
    ASSERT_EQ(mtSlotSuitability(sq->ability, 10), 0);
    EXPECT_EQ(aiConditionLevel(&p), 0);
}

// The same questions are asked through the person and through his team and squad slot. Both routes
// have to see the one record, including the change made to it halfway through.
TEST_F(AiServicesTest, PositionReadersUseTheSquadSlotsAbilityWords) {
    PersonRecord& p = mtPersons[14];
    SquadParamRecord* sq = allRounder(p, 80);
    EXPECT_TRUE(aiPersonCanPlayPosition(&p, 5));
    EXPECT_TRUE(aiSlotCanPlayPosition(p.team, p.squadSlot, 5));
    EXPECT_EQ(aiSlotPositionRating(p.team, p.squadSlot, 10), 9);
    // Position 2 stays playable because its flag lies in another word, while the rating at slot 10
    // falls below 9 since it draws on this word too.
    sq->ability[1] = 0;  // the flag word of kind 5 (and 3, 4, 6) cleared
    EXPECT_FALSE(aiPersonCanPlayPosition(&p, 5));
    EXPECT_FALSE(aiSlotCanPlayPosition(p.team, p.squadSlot, 5));
    EXPECT_TRUE(aiPersonCanPlayPosition(&p, 2));
    EXPECT_LT(aiSlotPositionRating(p.team, p.squadSlot, 10), 9);
}

// A marker is flagged only when four things hold together: behaviour 39, the given target, an
// active motion and the other side. Each unflagged row breaks just one of them.
TEST_F(AiServicesTest, ReleaseFlagsOnlyTheOpponentsMarkingThePlayer) {
    struct Marker {
        int person, behaviour, target;
        bool active, flagged;
    };
    const Marker markers[] = {
        {13, 39, 4, true, true},   {20, 39, 4, true, true},   // marking 4 from the other side
        {14, 39, 5, true, false},                             // marks somebody else
        {15, 41, 4, true, false},                             // not in the marking behaviour
        {16, 39, 4, false, false},                            // motion not active
        {6, 39, 4, true, false},                              // a team-mate of 4
    };
    for (const Marker& m : markers) {
        PersonRecord& q = mtPersons[m.person];
        q.behaviour = uint8_t(m.behaviour);
        q.aiTargetPerson = uint32_t(m.target);
        q.flagWord = 0;
        motion[m.person].active = m.active ? 1 : 0;
    }
    // Numbers 0 and 23 lie just outside the persons. These calls come before the real one, while
    // the flag words are still zero, so a stray write would show.
    aiReleaseMarkersOf(0);
    aiReleaseMarkersOf(23);
    for (const Marker& m : markers) EXPECT_EQ(mtPersons[m.person].flagWord, 0u) << m.person;
    aiReleaseMarkersOf(4);
    // The whole word is compared, so a flagged marker has bit 8 set and nothing else.
    for (const Marker& m : markers) EXPECT_EQ(mtPersons[m.person].flagWord, m.flagged ? 8u : 0u) << m.person;
}

// P (4) and team-mate Q (6) both ask to mark opponent 15; the rest of P's
// side stands deep at x -10000 behind its keeper's line, so P's back line is
// there. Each case sets Q (and a little of P and the target).
TEST_F(AiServicesTest, MarkCoveredByOtherFollowsTheMarkersLinesAndPlaces) {
    struct Case {
        const char* what;
        int pBehaviour, pSub, pForm;
        int qBehaviour, qSub, qForm, qLevel;
        float qx, qz;
        int qRole;
        float qHomeX, qHomeZ, tx;
        bool want;
    };
    // Most rows differ from a neighbour in one or two inputs. Q's z of 1635 from the target's 0 is
    // within the level 2 limit and 1636 is not. In the home rows P's home is about 1562 from the
    // target: Q's is 500 away when he covers the mark and 5000 away when he does not. In the wide
    // rows Q stands 1200 past the target and covers only with role 2, himself on code 9 and P on
    // code 10.
    const Case cases[] = {
        {"key-list mark", 36, 0, 10, 39, 5, 20, 0, -9000, 3000, 0, -9000, 3000, -5000, true},
        {"both key-list, Q further up", 39, 10, 10, 39, 5, 20, 0, -9000, 3000, 0, -9000, 3000, -5000, false},
        {"level 2 goal-side within", 36, 0, 10, 36, 0, 12, 2, -5600, 1636 - 1, 0, -9000, 3000, -5000, true},
        {"level 2 goal-side too wide", 36, 0, 10, 36, 0, 12, 2, -5600, 1636, 0, -9000, 3000, -5000, false},
        {"target behind the back line", 36, 0, 10, 39, 0, 12, 0, -2000, 0, 0, -9000, 3000, -10500, true},
        {"marker step 9", 36, 0, 10, 39, 9, 12, 0, -2000, 0, 0, -9000, 3000, -5000, true},
        {"marker far ahead", 36, 0, 10, 39, 0, 12, 0, -2000, 0, 0, -9000, 3000, -5000, false},
        {"near, P's home no nearer", 36, 0, 10, 39, 0, 12, 0, -5500, 0, 0, -5500, 0, -5000, true},
        {"near, Q's home farther", 36, 0, 10, 39, 0, 12, 0, -5500, 0, 0, -9000, 3000, -5000, false},
        {"near, one of them a back", 36, 0, 12, 39, 0, 5, 0, -5500, 0, 0, -9000, 3000, -5000, true},
        {"near, level just outside", 36, 0, 10, 39, 0, 12, 0, -5000 + 1024, 0, 0, -9000, 3000, -5000, false},
        {"wide role reaches, a back", 36, 0, 10, 39, 0, 9, 0, -3800, 0, 2, -9000, 3000, -5000, true},
        {"narrow role, a back", 36, 0, 10, 39, 0, 9, 0, -3800, 0, 0, -9000, 3000, -5000, false},
        {"wide role, not a back", 36, 0, 10, 39, 0, 12, 0, -3800, 0, 2, -9000, 3000, -5000, false},
        {"wide role, P a back", 36, 0, 5, 39, 0, 9, 0, -3800, 0, 2, -9000, 3000, -5000, false},
    };
    for (int i = 1; i <= 22; i++) {
        PersonRecord& q = mtPersons[i];
        SquadParamRecord* sq = mtPersonSquad(&q);
        sq->usable = 1;
        sq->unavailable = 0;
        q.actionState = ACT_0_STAND;
        // The keeper stands 3000 behind his team-mates, so a target at -10500 is behind the line
        // at -10000 yet still in front of the keeper. That row fails if the keeper counts as part
        // of the line.
        q.pos[0] = i == 1 ? -13000.0f : i <= 11 ? -10000.0f : 5000.0f;
        q.pos[2] = float(i * 300 - 3000);
    }
    // The persons are not reset between rows. Each pass rewrites every field the table varies, so
    // a new column needs its own assignment here or it leaks into the next row.
    for (const Case& c : cases) {
        PersonRecord& P = mtPersons[4];
        PersonRecord& Q = mtPersons[6];
        PersonRecord& T = mtPersons[15];
        P.behaviour = uint8_t(c.pBehaviour);
        P.behaviourSub = uint8_t(c.pSub);
        P.formationPos = uint8_t(c.pForm);
        P.pos[0] = -6000;
        P.pos[2] = 1200;  // |z| / 12 = 100
        P.aiHomeX = -6000;
        P.aiHomeZ = 1200;
        P.markTarget = 15;
        Q.behaviour = uint8_t(c.qBehaviour);
        Q.behaviourSub = uint8_t(c.qSub);
        Q.formationPos = uint8_t(c.qForm);
        Q.markLevel = uint8_t(c.qLevel);
        Q.pos[0] = c.qx;
        Q.pos[2] = c.qz;
        Q.aiRole[1] = uint8_t(c.qRole);
        Q.aiHomeX = c.qHomeX;
        Q.aiHomeZ = c.qHomeZ;
        T.pos[0] = c.tx;
        T.pos[2] = 0;
        Q.markTarget = 15;
        EXPECT_EQ(aiMarkCoveredByOther(4, 15), c.want) << c.what;
        // With places and behaviours untouched, only the request changes. Even a row that was
        // covered has to turn false, since Q now asks for another man.
        Q.markTarget = 14;  // nobody else asks for 15
        EXPECT_FALSE(aiMarkCoveredByOther(4, 15)) << c.what;
    }
    // Target 0 stands for no person, so nobody can be covering him.
    EXPECT_FALSE(aiMarkCoveredByOther(4, 0));
}

}  // namespace

namespace {

// The affinity is directional: 3 for 7 reads a byte of 3's record, 7 for 3 one of 7's. Himself, an
// opponent and a pair whose team byte is 2 all give 0, the last although their bytes match.
TEST_F(AiServicesTest, AffinityIsTheFirstPlayersByteForATeamMate) {
    struct Case {
        int a, b;
        uint8_t team;   // both persons' team byte (0: as placed)
        bool mate;      // the answer is a's byte at b's slot
    };
    const Case cases[] = {
        {3, 7, 0, true}, {7, 3, 0, true}, {14, 20, 0, true},  // either team
        {3, 3, 0, false},                                      // himself
        {3, 15, 0, false},                                     // another team
        {3, 7, 2, false},                                      // persons of no team
    };
    // The last row overwrites team bytes, so each row starts from a full reset and the relations
    // are filled in again.
    for (const Case& c : cases) {
        SetUp();
        for (int i = 1; i <= 22; i++) {
            SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            // Each byte encodes its owner and its slot: person 3 holds 30 + k and person 7 holds
            // 70 + k. Reading the wrong man's record at the same slot therefore gives a different
            // number.
            for (int k = 0; k < MT_SQUAD_SLOTS; k++) sq->relation[k] = uint8_t(10 * (i % 12) + k);
        }
        PersonRecord &a = mtPersons[c.a], &b = mtPersons[c.b];
        const int want = c.mate ? mtPersonSquad(&a)->relation[b.squadSlot] : 0;
        if (c.team) a.team = b.team = c.team;
        EXPECT_EQ(plTeammateAffinity(c.a, c.b), want) << c.a << " for " << c.b;
        // A stored 0 would look just like the answer for no team-mate, and a routine that never
        // finds one would pass.
        if (c.mate) {
            EXPECT_NE(want, 0) << "the fixture gives every mate a byte";
        }
    }
}

// The run speed of an extra motion follows its kind in the loaded set.
class ExtraMotionSpeeds : public MotionData {
protected:
    void SetUp() override { boot(generatedMotionFiles()); }
};

// The speed is reached in two steps: the kind is turned into a motion id of the loaded set, and
// the id is turned back into a kind whose speed is returned.
TEST_F(ExtraMotionSpeeds, BaseSpeedByTheKindOfTheLoadedSet) {
    struct Case {
        int set, kind;
        int32_t speed;
    };
    const Case cases[] = {
        {86, 5, 2560},  {84, 68, 1536}, {84, 3, 6400},  {84, 1, 5888},  {85, 6, 4352}, {85, 33, 3584},
        {87, 9, 3840},  {87, 0, 6656},  {87, 20, 4864}, {87, 7, 5376},  {87, 38, 2816}, {87, 41, 768},
        {87, 13, 1792}, {87, 12, 4352}, {87, 30, 5120}, {87, 34, 6144}, {99, 49, 1280}, {99, 42, 7936},
        {100, 32, 5632}, {105, 74, 6144}, {105, 76, 256},
        // kinds with no base speed
        {84, 4, 0},     {84, 2, 4864},  {87, 15, 0},    {87, 35, 0},    {87, 39, 0},    {87, 40, 0},
    };
    for (const Case& c : cases) {
        // The set is loaded before the lookup because the id is only meaningful for the set in
        // memory.
        loadSet(c.set);
        const uint16_t id = motExtraMotionForKind(c.kind);
        // A missing kind ends the test here; otherwise it could pass for a kind whose speed is 0.
        ASSERT_NE(id, MOTION_NONE) << "set " << c.set << " has no kind " << c.kind;
        EXPECT_EQ(motBaseSpeedOfKind(id), c.speed) << "set " << c.set << " kind " << c.kind;
    }
    // A bank motion, and an id past the loaded set, have no kind.
    loadSet(86);
    EXPECT_EQ(motBaseSpeedOfKind(10), 0);
    EXPECT_EQ(motBaseSpeedOfKind(1483), 0);
}

// The filter takes a step's value and stop word and strips bits from the person's two pad words
// and the forced direction code. Some steps also clear his stick.
TEST_F(AiServicesTest, GuidedStepsFilterThePadWords) {
    constexpr uint32_t kAll = 0xFFFFFu;
    struct Case {
        const char* name;
        uint32_t value, stop, kind;
        float x;
        uint8_t slot, enable, state;
        uint32_t wantCommand, wantHeld, wantForced;  // heldWord, commandWord, ForcedDirCode after
        bool stickCleared;
    };
    // Kinds are tried with value 4, which strips nothing by itself, so the lost bits come from the
    // kind alone: kind 1 leaves 0x06fff. For kind 0, state 8 keeps bit 0x4000 that standing loses,
    // and the left half loses 0x8000 as well. Bit 0x2 and the stick go only when the person's own
    // slot has its stick enabled.
    const Case cases[] = {
        {"a stop word clears everything", 4, 1, 5, 100, 9, 0, 0, 0, 0, 0, true},
        {"a value other than 3 or 4 clears everything", 2, 0, 5, 100, 9, 0, 0, 0, 0, 0, true},
        {"value 4, kind 5: all kept", 4, 0, 5, 100, 9, 0, 0, kAll, kAll, kAll, false},
        {"value 3 keeps its masks", 3, 0, 5, 100, 9, 0, 0, 0xf0ef0u, 0xffef4u, kAll, false},
        {"kind 1", 4, 0, 1, 100, 9, 0, 0, kAll & ~0xf9000u, kAll & ~0xf9000u, kAll & ~0xf9000u, false},
        {"kind 2", 4, 0, 2, 100, 9, 0, 0, kAll & ~0xff000u, kAll & ~0xff000u, kAll & ~0xff000u, false},
        {"kind 3", 4, 0, 3, 100, 9, 0, 0, kAll & ~0xfd000u, kAll & ~0xfd000u, kAll & ~0xfd000u, false},
        {"kind 4", 4, 0, 4, 100, 9, 0, 0, kAll & ~0xf7000u, kAll & ~0xf7000u, kAll & ~0xf7000u, false},
        {"kind 7", 4, 0, 7, 100, 9, 0, 0, kAll, kAll, kAll, false},
        {"kind 0 in the right half, standing", 4, 0, 0, 100, 9, 0, 0, kAll & ~0xf5004u, kAll & ~0xf5004u,
         kAll & ~0xf5004u, false},
        {"kind 0 in a kick state keeps the pass bit", 4, 0, 0, 100, 9, 0, 8, kAll & ~0xf1004u, kAll & ~0xf1004u,
         kAll & ~0xf1004u, false},
        {"kind 0 in the left half drops the shot", 4, 0, 0, -100, 9, 0, 4, kAll & ~0xf9004u, kAll & ~0xf9004u,
         kAll & ~0xf9004u, false},
        {"kind 0 left half on an enabled stick drops the curl", 4, 0, 0, -100, 2, 1, 9, kAll & ~0xf9006u,
         kAll & ~0xf9006u, kAll & ~0xf9006u, true},
        {"kind 0 left half, the slot's stick off", 4, 0, 0, -100, 2, 0, 9, kAll & ~0xf9004u, kAll & ~0xf9004u,
         kAll & ~0xf9004u, false},
    };
    // The mode, sub-mode and task are globals shared with other tests, so the mode is saved here
    // and put back at the end.
    const uint32_t gameMode = mtGameModeWord;
    mtGameModeWord = 5;
    mtMode5SetSubMode(1);
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[6];
        p.pos[0] = c.x;
        p.controllerSlot = c.slot;
        p.actionState = c.state;
        // The setting is written for slot 2 in every row, so an enabled stick does not carry over
        // to the next one. Rows on slot 9 are not affected by it.
        MatchPadSettings[2].stickEnable = c.enable;
        // All twenty bits start set in the three words, so any bit the filter takes away shows up
        // in the comparison.
        p.heldWord = p.commandWord = ForcedDirCode = kAll;
        // The stick starts with nonzero values because clearing it would otherwise leave no trace.
        p.stickAngle = 1234;
        p.stickByte = 77;
        mtMode5SetTask(c.kind);
        const uint32_t step[2] = {c.value, c.stop};
        plGuidedCommandFilter(step, 6);
        EXPECT_EQ(p.heldWord, c.wantCommand) << c.name;
        EXPECT_EQ(p.commandWord, c.wantHeld) << c.name;
        EXPECT_EQ(ForcedDirCode, c.wantForced) << c.name;
        EXPECT_EQ(p.stickAngle == 0 && p.stickByte == 0, c.stickCleared) << c.name;
    }
    // These globals are not part of the fixture's teardown, so the test undoes its own settings.
    MatchPadSettings[2].stickEnable = 0;
    ForcedDirCode = 0;
    mtMode5SetTask(0);
    mtMode5SetSubMode(0);
    mtGameModeWord = gameMode;
}

}  // namespace
