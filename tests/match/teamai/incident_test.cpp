#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <iterator>

#include "support/clock.h"
#include "match/camera/records/records.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/sceneprobe.h"

namespace {

constexpr int kDown = 4;      // the fouled player, side A
constexpr int kOffender = 15;

class Incident : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        mtRandomReset();
        mtSetRandomSeed(4242);
        for (int i = 1; i <= 22; ++i) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : 10);
            ctrl[i] = MotionCtrl{};
            ctrl[i].speed = 1.0f;
            mtPersons[i].motion = &ctrl[i];
        }
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        InjurySetting = 1;
        refInjury = RefChallengeInjury{1, kOffender, kDown, {2, 3}, 40, 400};
        mtPersons[kDown].actionState = ACT_20_STAGGER;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);  // a match later in this process starts at minute 0
    }
    static SquadParamRecord* squadOf(int person) { return mtPersonSquad(&mtPersons[person]); }
    static SquadAbsenceState* stateOf(int person) { return mtAbsenceOf(squadOf(person)); }
};

TEST_F(Incident, GatesThatRuleOutAnInjury) {
    struct Case {
        const char* what;
        void (*set)();
    } cases[] = {
        {"a knock is already active", [] { taiIncidentB.active = 1; }},
        {"game mode 5", [] { mtGameModeWord = 5; }},
        {"injuries off", [] { InjurySetting = 0; }},
        {"seven usable players", [] {
             for (int i = 5; i <= 8; ++i) mtPersonSquad(&mtPersons[i])->usable = 0;
         }},
        {"not down", [] { mtPersons[kDown].actionState = ACT_1_RUN; }},
    };
    for (const Case& c : cases) {
        SetUp();
        stateOf(kDown)->impactBase = 3000;
        c.set();
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(taiInjuryFromFoul(kDown), 0) << c.what;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.what << ": no draw";
        EXPECT_EQ(stateOf(kDown)->absence.level, 0) << c.what;
        mtGameModeWord = 0;
    }
    // The foul's fall motion counts as down.
    SetUp();
    mtPersons[kDown].actionState = ACT_1_RUN;
    ctrl[kDown].motionId = 682;
    taiInjuryFromFoul(kDown);
    EXPECT_NE(mtGetRandomSeed(), 4242u);
}

// Over many seeds a hard foul injures: the level is one of 1, 3, 4, 5, the
// incident stamps are written and both slots follow an absence that is left.
TEST_F(Incident, HardFoulsInjureAndStampTheRecord) {
    int injuries = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SetUp();
        mtSetRandomSeed(seed);
        // 500 frames before the end of the second half: minute 87.
        mtPeriod = 1;
        recStartPeriod(1);
        mtRemainingTicks = 500;
        stateOf(kDown)->impactBase = 1500;
        stateOf(kDown)->fatigue = 200;  // counts as 99
        stateOf(kDown)->knockFlag = 1;
        FouledPerson = 0;
        const int got = taiInjuryFromFoul(kDown);
        const SquadAbsenceState* a = stateOf(kDown);
        EXPECT_EQ(a->incidentTime, recGetMatchTick(1, 500));
        if (a->absence.level == 0) continue;
        injuries++;
        EXPECT_EQ(got, 1);
        EXPECT_TRUE(a->absence.level == 1 || a->absence.level >= 3) << a->absence.level;
        EXPECT_EQ(a->injuryMinute, 87);
        EXPECT_EQ(a->injuryTime, recGetMatchTick(1, 500));
        EXPECT_EQ(a->knockFlag, 0);
        const bool left = taiGetInjuryClass(squadOf(kDown), 1) >= 1;
        EXPECT_EQ(taiIncidentA.active != 0, left) << seed;
        // The injury record names the one who is hurt, so that his lying
        // state keeps him down: without it he got up as if merely fouled.
        EXPECT_EQ(FouledPerson, left ? kDown : 0) << seed;
        if (left) {
            EXPECT_EQ(taiIncidentA.person, kDown);
        }
    }
    EXPECT_GT(injuries, 30);
}

TEST_F(Incident, InjuryRulesOverManyFouls) {
    struct Case {
        const char* what;
        int startLevel, startCategory;
        uint16_t victimImpact;
        int maxLevel;
        bool anyNew;
    } cases[] = {
        {"no impact: at most level 1", 0, 0, 0, 1, true},
        {"already out 21 days or more: nothing new", 5, 5, 400, 5, false},
    };
    for (const Case& c : cases) {
        bool changed = false;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            refInjury.victimKnock = c.victimImpact;
            stateOf(kDown)->impactBase = 1500;
            stateOf(kDown)->absence = AbsenceRecord{4, c.startCategory, c.startLevel, 0};
            taiInjuryFromFoul(kDown);
            const AbsenceRecord& a = stateOf(kDown)->absence;
            EXPECT_LE(a.level, c.maxLevel) << c.what;
            changed |= a.level != c.startLevel || a.category != c.startCategory;
        }
        EXPECT_EQ(changed, c.anyNew) << c.what;
    }
    // A level not above the current one is dropped unless it is 5: from
    // level 4 only 5 can follow.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SetUp();
        mtSetRandomSeed(seed);
        stateOf(kDown)->impactBase = 1500;
        stateOf(kDown)->absence = AbsenceRecord{4, 0, 4, 0};  // 5 days
        taiInjuryFromFoul(kDown);
        const int level = stateOf(kDown)->absence.level;
        EXPECT_TRUE(level == 4 || level == 5) << seed;
    }
}

// The resistance field (ability word 7 bits 19..20) lowers the score's
// offset: 0 adds 120, 1 adds 60, 2 nothing. Its fourth value 3 lies past the
// three-entry table and resists as well as 2: with no impact base and no
// fatigue the score then stays below 1 and no foul injures.
TEST_F(Incident, ResistanceSetsTheOffsetAndThreeResistsAsTwo) {
    int injuries[4] = {};
    uint32_t seedAfter[4][200];
    for (uint32_t resist = 0; resist < 4; ++resist) {
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            squadOf(kDown)->ability[7] = resist << 19;
            stateOf(kDown)->impactBase = 0;
            stateOf(kDown)->fatigue = 0;
            taiInjuryFromFoul(kDown);
            injuries[resist] += stateOf(kDown)->absence.level != 0;
            seedAfter[resist][seed - 1] = mtGetRandomSeed();
        }
    }
    EXPECT_GT(injuries[0], injuries[1]) << "offset 120 injures more than 60";
    EXPECT_GT(injuries[1], 0) << "offset 60 still injures";
    EXPECT_EQ(injuries[2], 0) << "no offset: a score below 1";
    EXPECT_EQ(injuries[3], 0) << "resistance 3 takes no offset either";
    for (int i = 0; i < 200; ++i) ASSERT_EQ(seedAfter[3][i], seedAfter[2][i]) << "same draws, seed " << i + 1;
}

// A harmless foul may leave the player down: 1 in 30, or with his side
// leading 1 in 15, 1 in 10 with the stays-down trait (word 9 bit 30).
TEST_F(Incident, KnockChances) {
    struct Case {
        const char* what;
        bool leading, trait;
        int expected;  // per 3000
    } cases[] = {
        {"not leading", false, false, 100},
        {"leading", true, false, 200},
        {"leading with the trait", true, true, 300},
    };
    for (const Case& c : cases) {
        int knocks = 0;
        for (uint32_t seed = 1; seed <= 3000; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            squadOf(kDown)->ability[7] = 2u << 19;  // resistance 2: no offset, no injury
            if (c.trait) squadOf(kDown)->ability[9] = 1u << 30;
            recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
            recGetTeamRecord(mtPersons[kDown].team)->goals = c.leading ? 1 : 0;
            const int got = taiInjuryFromFoul(kDown);
            ASSERT_EQ(stateOf(kDown)->absence.level, 0);
            knocks += taiIncidentB.active != 0;
            EXPECT_EQ(got, taiIncidentB.active != 0 ? 1 : 0);
        }
        EXPECT_GT(knocks, c.expected * 70 / 100) << c.what;
        EXPECT_LT(knocks, c.expected * 130 / 100) << c.what;
    }
}

TEST_F(Incident, StartSavesAndEndRestores) {
    stateOf(kDown)->absence = AbsenceRecord{1, 2, 3, 0};
    stateOf(kDown)->incidentTime = 77;
    taiIncidentStart(kDown);
    EXPECT_EQ(mtPersons[kDown].actionState, ACT_82_INJURY);
    EXPECT_EQ(mtPersons[kDown].actionStep, 0);
    EXPECT_EQ(taiIncidentA.active, 1);
    EXPECT_EQ(taiIncidentB.active, 1);
    EXPECT_EQ(taiIncidentA.person, kDown);
    EXPECT_EQ(FouledPerson, kDown) << "the injury-pending record names him";
    EXPECT_EQ(taiInjuryPending(), 1);
    // The incident changes the record while he is down.
    stateOf(kDown)->absence = AbsenceRecord{5, 5, 5, 0};
    stateOf(kDown)->incidentTime = 999;
    taiIncidentEnd(kDown);  // still in state 82
    EXPECT_EQ(taiIncidentA.active, 1);
    mtPersons[kDown].actionState = ACT_70_FOULED_PLAYER;
    taiIncidentEndAll();
    EXPECT_EQ(taiIncidentB.active, 1);
    // Somebody else getting up leaves the slots alone.
    taiIncidentEnd(kDown + 1);
    EXPECT_EQ(taiIncidentA.active, 1);
    EXPECT_EQ(FouledPerson, kDown);
    mtPersons[kDown].actionState = ACT_1_RUN;
    taiIncidentEndAll();
    EXPECT_EQ(taiIncidentA.active, 0);
    EXPECT_EQ(taiIncidentB.active, 0);
    EXPECT_EQ(FouledPerson, 0) << "up again, he is no longer the pending injury";
    EXPECT_EQ(taiInjuryPending(), 0);
    // A record that names him with no incident of his open is not his
    // incident's to let go.
    FouledPerson = kDown;
    taiIncidentEnd(kDown);
    EXPECT_EQ(FouledPerson, kDown);
    FouledPerson = 0;
    EXPECT_EQ(stateOf(kDown)->absence.level, 3);
    EXPECT_EQ(stateOf(kDown)->absence.kind, 1);
    EXPECT_EQ(stateOf(kDown)->incidentTime, 77u);
    taiInjurySlotsClear();
    EXPECT_EQ(taiIncidentA.active, 0);
}

TEST_F(Incident, LieDownAtTheFallsGroundFrame) {
    struct Case {
        const char* what;
        uint16_t motion;
        float frame;
        uint8_t state;
        int want;
        uint8_t stateAfter;
        bool ends;  // the incident is ended
    } cases[] = {
        {"595 before frame 10", 595, 5.0f, 20, 0, 20, false},
        {"595 at frame 10", 595, 10.0f, 20, 1, 70, false},
        {"388 at frame 18", 388, 18.0f, 20, 1, 70, false},
        {"596 at frame 26", 596, 26.0f, 20, 1, 70, false},
        {"670 at frame 2", 670, 2.0f, 20, 1, 70, false},
        {"901 at frame 0", 901, 0.0f, 20, 1, 70, false},
        {"596 at frame 10 is early", 596, 10.0f, 20, 0, 20, false},
        {"595 past frame 10", 595, 12.0f, 1, 0, 1, true},
        {"595 at frame 10, already lying", 595, 10.0f, 70, 0, 70, false},
        {"another motion", 600, 10.0f, 1, 0, 1, true},
    };
    {
    // Lying is the fouled player's scene state: a probe stands behind its routine id.
    const SceneStateProbe lying(70, SCR_STATE_FOULED_PLAYER);
    for (const Case& c : cases) {
        SetUp();
        taiIncidentStart(kDown);
        mtPersons[kDown].actionState = c.state;
        mtPersons[kDown].actionStep = 3;
        ctrl[kDown].motionId = c.motion;
        ctrl[kDown].frame = c.frame;
        EXPECT_EQ(taiLieDownCheck(kDown), c.want) << c.what;
        EXPECT_EQ(mtPersons[kDown].actionState, c.stateAfter) << c.what;
        if (c.want) {
            EXPECT_EQ(mtPersons[kDown].actionStep, 0) << c.what;
        }
        EXPECT_EQ(taiIncidentA.active == 0, c.ends) << c.what;
    }
    }
    // Without that scene nothing would get him up again: he stays in his fall.
    const SceneStateAbsence noLying(70);
    SetUp();
    taiIncidentStart(kDown);
    mtPersons[kDown].actionState = ACT_20_STAGGER;
    ctrl[kDown].motionId = 595;
    ctrl[kDown].frame = 10.0f;
    EXPECT_EQ(taiLieDownCheck(kDown), 0);
    EXPECT_EQ(mtPersons[kDown].actionState, ACT_20_STAGGER);
    // A stagger that ended lying (901) lies down as after a fall: the down
    // state's lying step with a lying time from the frame-count table, the
    // run stopped.
    SetUp();
    taiIncidentStart(kDown);
    mtPersons[kDown].actionState = ACT_20_STAGGER;
    mtPersons[kDown].actionStep = 52;
    mtPersons[kDown].runSpeed = 1200;
    ctrl[kDown].motionId = 901;
    ctrl[kDown].frame = 0.0f;
    uint8_t table[33];
    std::copy(std::begin(FrameStepTable), std::end(FrameStepTable), table);
    for (int k = 0; k < 33; k++) FrameStepTable[k] = uint8_t(100 + k);  // each entry its own value
    EXPECT_EQ(taiLieDownCheck(kDown), 1);
    EXPECT_EQ(mtPersons[kDown].actionState, ACT_17_DOWN_GET_UP);
    EXPECT_EQ(mtPersons[kDown].actionStep, 10);
    EXPECT_EQ(mtPersons[kDown].runSpeed, 0);
    bool fromTable = false;
    for (int k = 6; k <= 18; k += 2) fromTable |= mtPersons[kDown].stateTimer == FrameStepTable[k];
    EXPECT_TRUE(fromTable) << int(mtPersons[kDown].stateTimer);
    std::copy(std::begin(table), std::end(table), FrameStepTable);
    // The same motion past its ground frame changes nothing.
    SetUp();
    mtPersons[kDown].actionState = ACT_20_STAGGER;
    mtPersons[kDown].actionStep = 52;
    ctrl[kDown].motionId = 901;
    ctrl[kDown].frame = 30.0f;
    EXPECT_EQ(taiLieDownCheck(kDown), 0);
    EXPECT_EQ(mtPersons[kDown].actionState, ACT_20_STAGGER);
}

TEST_F(Incident, TreatmentEntry) {
    struct Case {
        uint8_t fps;
        int which;
        uint32_t value, countdown;
    } cases[] = {
        {60, 0, 111, 161},  // 2 x 80 + 1
        {60, 1, 222, 161},
        {50, 1, 222, 134},  // 2 x 66.67 + 1, truncated
        {60, 2, 0, 161},
    };
    for (const Case& c : cases) {
        SetUp();
        mtFramesPerSecond = c.fps;
        stateOf(kDown)->injuryTime = 111;
        stateOf(kDown)->incidentTime = 222;
        ASSERT_EQ(taiQueueTreatment(kDown, c.which), 1);
        const StoppageEntry* e = recGetStoppageEntry(0);
        EXPECT_EQ(e->kind, 2);
        EXPECT_EQ(e->person, kDown);
        EXPECT_EQ(e->side, mtPersons[kDown].team);
        EXPECT_EQ(e->slot, mtPersons[kDown].squadSlot);
        EXPECT_EQ(e->value, c.value) << c.which;
        EXPECT_EQ(e->countdown, c.countdown) << int(c.fps);
        recReleaseAllStoppageEntries();
    }
    mtFramesPerSecond = 60;
    for (int n = 0; n < REC_STOPPAGE_ENTRIES; ++n) EXPECT_EQ(taiQueueTreatment(kDown, 0), 1);
    EXPECT_EQ(taiQueueTreatment(kDown, 0), 0) << "no free entry";
}

TEST_F(Incident, WhoLiesAndForHowLong) {
    auto lie = [](int i) {
        mtPersons[i].actionState = ACT_70_FOULED_PLAYER;
        mtPersons[i].actionStep = 12;
    };
    EXPECT_EQ(taiMaskPlayersInState70(), 0);
    lie(3);
    mtPersons[16].actionState = ACT_70_FOULED_PLAYER;  // not yet at step 12
    EXPECT_EQ(taiMaskPlayersInState70(), 1 << 2);
    lie(16);
    EXPECT_EQ(taiMaskPlayersInState70(), (1 << 2) | (1 << 15));
    struct Case {
        int person;
        uint32_t mask;
        int want;
    } cases[] = {
        {2, 1u << 2, 1}, {2, 1u << 15, 2}, {2, (1u << 2) | (1u << 15), 3}, {13, 1u << 2, 2},
        {13, 1u << 21, 1}, {13, 1u << 10, 2}, {11, 1u << 11, 2}, {5, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(taiLyingSides(c.person, c.mask), c.want) << c.person << " " << c.mask;
    EXPECT_EQ(taiLyingSidesNow(5), 3);
    mtPeriod = 1;
    mtRemainingTicks = 400;
    taiSetIncidentTime(3, recGetMatchTick(1, 460));
    EXPECT_EQ(taiLyingFrames(3), 60);
    EXPECT_EQ(taiLyingFrames(4), -1) << "not lying";
}

}  // namespace

namespace {

// Getting up injured stores the injury in the slots' saved copies: ending
// the incident afterwards keeps it. Another person's store changes nothing.
TEST_F(Incident, AStoredInjuryOutlivesTheIncidentsEnd) {
    struct Case {
        const char* what;
        int storedFor;
        int levelAfterEnd;
        uint32_t incidentAfterEnd;
    } cases[] = {{"stored for him", kDown, 4, 999u}, {"stored for another", kDown + 1, 3, 77u}};
    for (const Case& c : cases) {
        SetUp();
        stateOf(kDown)->absence = AbsenceRecord{1, 2, 3, 0};
        stateOf(kDown)->incidentTime = 77;
        stateOf(kDown)->knockFlag = 1;
        taiIncidentStart(kDown);
        // The foul's injury as it writes it while he lies.
        stateOf(kDown)->absence = AbsenceRecord{6, 1, 4, 1};
        stateOf(kDown)->incidentTime = 999;
        stateOf(kDown)->knockFlag = 0;
        stateOf(kDown)->injuryMinute = 33;
        taiStoreInjury(c.storedFor);
        taiStoreInjuryExtra(c.storedFor);
        taiApplyInjury(c.storedFor);
        mtPersons[kDown].actionState = ACT_1_RUN;
        taiIncidentEndAll();
        EXPECT_EQ(taiIncidentA.active, 0) << c.what;
        EXPECT_EQ(stateOf(kDown)->absence.level, c.levelAfterEnd) << c.what;
        EXPECT_EQ(stateOf(kDown)->incidentTime, c.incidentAfterEnd) << c.what;
        const bool stored = c.storedFor == kDown;
        EXPECT_EQ(stateOf(kDown)->knockFlag, stored ? 0 : 1) << c.what;
        EXPECT_EQ(stateOf(kDown)->injuryMinute, stored ? 33 : 0) << c.what;
    }
}

// Applying the injury reduces his abilities from their base as the absence
// rules say.
TEST_F(Incident, ApplyingTheInjuryFollowsTheAbsence) {
    SquadParamRecord* r = squadOf(kDown);
    for (uint32_t& w : r->abilityBase) w = 0x7FFFFFFFu;
    SquadParamRecord expected = *r;
    stateOf(kDown)->absence = AbsenceRecord{6, 1, 5, 0};
    taiApplyAbsenceToAbilitiesP(kDown);
    std::copy(std::begin(r->ability), std::end(r->ability), std::begin(expected.ability));
    std::fill(std::begin(r->ability), std::end(r->ability), 0u);
    taiApplyInjury(kDown);
    EXPECT_TRUE(std::equal(std::begin(r->ability), std::end(r->ability), std::begin(expected.ability)));
}

}  // namespace
