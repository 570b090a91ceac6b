// The substitution scene: which applied substitutions it shows and in what
// order, and the scene in a match from the stoppage to the restart: the
// fourth official with the board, the players swapped, the match resumed.
#include <gtest/gtest.h>
#include "match/core/hud.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "match/camera/tactics/teamruns.h"
#include "match/camera/records/playerevents.h"
#include "match/camera/records/records.h"
#include "match/core/dressing.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/rewind.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/setpiece/manager/lineup.h"
#include "match/teamai/formplace.h"
#include "modes/teamsetup/teamsetup.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/records.h"
#include "support/match.h"

namespace {

// An applied entry: its side, the players' squad slots and what the squad
// says of them.
struct Entry {
    int side;
    int in, out;
    int condIn, condOut;  // 2-bit condition values
    bool injured = false;  // the player going off must leave injured
    bool tired = false;    // fatigue 60
    bool inStatus = false; // status bit 0 of the incoming player
};

struct Pair {
    int code, side, entry, mark;
};

class SubstitutionPairs : public ::testing::Test {
protected:
    void SetUp() override {
        mtTeamBlockReset();
        std::memset(mtSubsPending, 0, sizeof mtSubsPending);
        std::memset(mtSubsDone, 0, sizeof mtSubsDone);
        for (int side = 0; side < 2; side++)
            for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) *mtSquadSubFields(mtSquadRecord(side, slot)) = {};
        recStatsInit();
        recStatsInit();
        mtGameModeWord = 0;
    }
    void TearDown() override { mtGameModeWord = 0; }
    // Writes the entries as applied ones: first .. end - 1 of each side.
    void apply(const std::vector<Entry>& entries, uint8_t first[2], uint8_t end[2]) {
        first[0] = first[1] = 0;
        end[0] = end[1] = 0;
        for (const Entry& e : entries) {
            SubstitutionEntry& s = mtTeamBlock[e.side].subs[end[e.side]++];
            s.in = uint8_t(e.in);
            s.out = uint8_t(e.out);
            SquadSubstitutionFields* in = mtSquadSubFields(mtSquadRecord(e.side, e.in));
            SquadSubstitutionFields* out = mtSquadSubFields(mtSquadRecord(e.side, e.out));
            in->condition = uint8_t(e.condIn);
            out->condition = uint8_t(e.condOut);
            if (e.injured) out->statusBits |= 4;
            if (e.inStatus) in->statusBits |= 1;
            if (e.tired) recTestSetStatus(e.side, e.out, 60);
        }
    }
};

TEST_F(SubstitutionPairs, EachSideShowsItsBestAndTheChosenSideGoesFirst) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int chosenSide;
        int gameMode;
        Pair first, second;  // code -1: nothing shown
    };
    const Pair kNone = {-1, 0, 0, 0};
    const std::vector<Case> cases = {
        {"one substitution: the larger condition, the incoming player worse", {{0, 12, 3, 1, 2}}, 0, 0,
         {2, 0, 0, 1}, kNone},
        {"the incoming player fitter", {{1, 12, 3, 3, 1}}, 1, 0, {3, 1, 0, 0}, kNone},
        {"alike", {{0, 12, 3, 2, 2}}, 0, 0, {2, 0, 0, 2}, kNone},
        {"an injured player outranks, the other takes the spare place", {{0, 12, 3, 1, 1}, {0, 13, 4, 1, 1, true}}, 0, 0,
         {6, 0, 1, 1}, {1, 0, 0, 2}},
        {"tired, and tired with the incoming player's status bit",
         {{0, 12, 3, 0, 0, false, true}, {0, 13, 4, 0, 0, false, true, true}}, 0, 0, {5, 0, 1, 1}, {4, 0, 0, 1}},
        {"the incoming status bit alone gives 5", {{0, 12, 3, 3, 3, false, false, true}}, 0, 0, {5, 0, 0, 1}, kNone},
        {"code 3 ties go to the fitter incoming player", {{0, 12, 3, 3, 3}, {0, 13, 4, 3, 1}}, 0, 0,
         {3, 0, 1, 0}, {3, 0, 0, 2}},
        {"a later equal entry does not replace", {{0, 12, 3, 2, 1}, {0, 13, 4, 2, 1}}, 0, 0, {2, 0, 0, 0}, {2, 0, 1, 0}},
        {"three of one side: the two best", {{0, 12, 3, 1, 0}, {0, 13, 4, 2, 0}, {0, 14, 5, 3, 0}}, 0, 0,
         {3, 0, 2, 0}, {2, 0, 1, 0}},
        {"one each, side 0 chosen: the higher code first", {{0, 12, 3, 2, 0}, {1, 12, 3, 3, 0}}, 0, 0,
         {3, 1, 0, 0}, {2, 0, 0, 0}},
        {"one each, side 0 chosen, equal codes: side 0 first", {{0, 12, 3, 2, 0}, {1, 12, 3, 2, 0}}, 0, 0,
         {2, 0, 0, 0}, {2, 1, 0, 0}},
        {"one each, side 1 chosen, equal codes: side 1 first", {{0, 12, 3, 2, 0}, {1, 12, 3, 2, 0}}, 1, 0,
         {2, 1, 0, 0}, {2, 0, 0, 0}},
        {"side 1's own place takes side 1's entry over a spilled side-0 one",
         {{0, 12, 3, 1, 0}, {0, 13, 4, 2, 0}, {1, 12, 3, 1, 0}}, 0, 0, {2, 0, 1, 0}, {1, 1, 0, 0}},
        {"game mode 4: the chosen side's pair is 99", {{0, 12, 3, 1, 0}, {1, 12, 3, 3, 0}}, 0, 4,
         {99, 0, 0, 0}, {3, 1, 0, 0}},
        {"game mode 14 alike", {{0, 12, 3, 3, 0}, {1, 12, 3, 1, 0}}, 1, 14, {99, 1, 0, 0}, {3, 0, 0, 0}},
        {"game mode 4, one side only: no 99", {{0, 12, 3, 1, 0}, {0, 13, 4, 2, 0}}, 0, 4, {2, 0, 1, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mtGameModeWord = uint32_t(c.gameMode);
        uint8_t first[2], end[2];
        apply(c.entries, first, end);
        SubstitutionShown out[2];
        scrSubstitutionChoosePairs(first, end, c.chosenSide, out);
        const Pair want[2] = {c.first, c.second};
        for (int k = 0; k < 2; k++) {
            SCOPED_TRACE(k);
            EXPECT_EQ(out[k].code, want[k].code);
            if (want[k].code < 0) continue;
            EXPECT_EQ(out[k].side, want[k].side);
            EXPECT_EQ(out[k].entry, want[k].entry);
            EXPECT_EQ(out[k].mark, want[k].mark);
            const SubstitutionEntry& e = mtTeamBlock[want[k].side].subs[want[k].entry];
            EXPECT_EQ(out[k].in, e.in);
            EXPECT_EQ(out[k].out, e.out);
        }
    }
}

// The team-mate who shows the player going off: the first roster slot from 1
// on the pitch who is not in the scene, not the captain (the team sheet's
// reserved slot), usable, available and with a place in the kick-off
// formation table; nobody when none is.
TEST_F(SubstitutionPairs, BorrowedTeamMateIsTheFirstFreeFitSlotButTheCaptain) {
    struct Case {
        const char* what;
        void (*setUp)();
        int want;
    };
    const Case cases[] = {
        {"the first on the pitch", [] {}, 1},
        {"not the captain", [] { mtTeamBlock[0].captain = 1; }, 2},
        {"not one in the scene", [] { SubstitutionPersons.mask |= 1u << 2; }, 2},
        {"not an unusable one", [] { mtSquadRecord(0, 1)->usable = 0; }, 2},
        {"not an unavailable one", [] { mtSquadRecord(0, 1)->unavailable = 1; }, 2},
        {"not one on the bench", [] { std::swap(mtTeamBlock[0].roster[1], mtTeamBlock[0].roster[15]); }, 2},
        {"nobody fit", [] { for (int s = 1; s < 32; s++) mtSquadRecord(0, s)->usable = 0; }, 255},
        // Slot 1 plays place 1, the table's formation index 2.
        {"not one without a formation place", [] { KickoffFormationTable[0][2][0] = KickoffFormationTable[0][2][1] = 0; }, 2},
        {"a place on the centre line's x still counts", [] { KickoffFormationTable[0][2][0] = 0; }, 1},
        {"not one whose place is the unset x", [] { KickoffFormationTable[0][2][0] = 32767; }, 2},
        {"nobody with a place", [] { std::memset(KickoffFormationTable[0], 0, sizeof KickoffFormationTable[0]); }, 255},
    };
    const uint8_t swap = mtEndSwap;
    mtEndSwap = 0;
    int16_t table[2][TAI_KICKOFF_ENTRIES][2];
    std::memcpy(table, KickoffFormationTable, sizeof table);
    for (const Case& c : cases) {
        mtTeamBlockReset();
        for (int k = 1; k <= 11; k++) {
            KickoffFormationTable[0][k][0] = int16_t(-600 * k);
            KickoffFormationTable[0][k][1] = int16_t(300 * k);
        }
        mtTeamBlock[0].captain = 0;
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
            mtSquadRecord(0, slot)->usable = 1;
            mtSquadRecord(0, slot)->unavailable = 0;
        }
        SubstitutionPersons.mask = 1u;  // the fourth official
        c.setUp();
        EXPECT_EQ(scrSubstitutionBorrowSlot(0), c.want) << c.what;
    }
    // The other side reads its own table.
    mtTeamBlockReset();
    for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) {
        mtSquadRecord(1, slot)->usable = 1;
        mtSquadRecord(1, slot)->unavailable = 0;
    }
    SubstitutionPersons.mask = 1u;
    for (int k = 1; k <= 11; k++) KickoffFormationTable[0][k][0] = int16_t(-600 * k);
    std::memset(KickoffFormationTable[1], 0, sizeof KickoffFormationTable[1]);
    EXPECT_EQ(scrSubstitutionBorrowSlot(1), 255) << "side 1 without places, side 0 with them";
    KickoffFormationTable[1][2][0] = 600;
    EXPECT_EQ(scrSubstitutionBorrowSlot(1), 1) << "side 1's own place";
    mtEndSwap = swap;
    std::memcpy(KickoffFormationTable, table, sizeof table);
    SubstitutionPersons.mask = 0;
    mtTeamBlockReset();
    for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) mtSquadRecord(0, slot)->usable = 1;
}

// A player still kept off the pitch (x 32767, where the injury scene parks a
// player who cannot go on) is given his formation place when the line-up is
// refreshed: x from his place's row byte, z from its column byte, 50 the
// centre, mirrored for the side attacking -x; a keeper stands at his goal.
// Players on the pitch keep where they stand.
TEST_F(SubstitutionPairs, PlayersKeptOffThePitchGetTheirFormationPlaces) {
    struct Case {
        const char* what;
        uint8_t endSwap;
        int side, place;
        uint8_t row, column;
        float x, z;
    };
    const Case cases[] = {
        {"side 0 attacking +x", 0, 0, 3, 40, 60, -10 * 184.82f, 10 * 174.58f},
        {"side 1 attacking -x: mirrored", 0, 1, 5, 30, 70, 20 * 184.82f, -20 * 174.58f},
        {"after the ends changed side 0 attacks -x", 1, 0, 3, 40, 60, 10 * 184.82f, -10 * 174.58f},
        {"the last place", 0, 0, 10, 50, 50, 0.0f, 0.0f},
        {"the keeper goes to his goal", 0, 0, 0, 0, 0, -12185.0f, 0.0f},
        {"the other keeper", 0, 1, 0, 0, 0, 12185.0f, 0.0f},
    };
    const uint8_t swap = mtEndSwap;
    PersonRecord saved[MT_PERSONS];
    std::memcpy(saved, mtPersons, sizeof saved);
    uint8_t slots[2][TS_STRATEGY_SLOT_BYTES];
    for (int t = 0; t < 2; t++) std::memcpy(slots[t], tmActiveStrategySlot(t), TS_STRATEGY_SLOT_BYTES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mtEndSwap = c.endSwap;
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].pos[0] = 100.0f * float(i);
            mtPersons[i].pos[2] = -50.0f * float(i);
            // Persons 12-22 attack -x whichever team they play for.
            mtPersons[i].side = uint8_t(i >= 12 ? 1 : 0);
        }
        const int n = 11 * ((c.side ^ c.endSwap) & 1) + c.place + 1;
        uint8_t* slot = tmActiveStrategySlot(c.side);
        slot[c.place] = c.row;
        slot[10 + c.place] = c.column;
        mtPersons[n].pos[0] = 32767.0f;
        mtPersons[n].pos[2] = 8729.0f;
        scrFormationPositions();
        EXPECT_NEAR(mtPersons[n].pos[0], c.x, 0.01f);
        EXPECT_NEAR(mtPersons[n].pos[2], c.z, 0.01f);
        for (int i = 1; i < MT_PERSONS; i++) {
            if (i == n) continue;
            EXPECT_EQ(mtPersons[i].pos[0], 100.0f * float(i)) << "person " << i << " stays";
        }
        for (int t = 0; t < 2; t++) std::memcpy(tmActiveStrategySlot(t), slots[t], TS_STRATEGY_SLOT_BYTES);
    }
    std::memcpy(mtPersons, saved, sizeof saved);
    mtEndSwap = swap;
}

// What a frame of situation 17 shows.
struct SceneLook {
    uint32_t frames = 0;     // frames in situation 17
    uint32_t runFrames = 0;  // frames of the board time (step 2)
    bool officialAtBoard = true;  // every run frame: person 0 by the halfway line in the board motion
    bool pairOn = true;           // every run frame: both players of the pair in the scene's state
    uint8_t inSlot = 255, outSlot = 255;  // what the pair's persons wore
    uint8_t firstNumbers[2] = {0, 0};     // the board's first numbers
    uint32_t inType = 99, outType = 99;   // the pair's model types during the run
    uint8_t inPerson = 255, outPerson = 255;
    uint32_t captionClosedAt = 0;  // the board time's frame count when the caption was hidden
    bool restoreSeen = false;      // the frame after the restore's showing of the players
    bool lodFreeAtRestore = true;  // then: every player shown has his level of detail free
};

class SubstitutionSceneMatch : public ::testing::Test {
protected:
    static constexpr uint32_t kCaptionHidden = 1u << 2;  // the caption's word: hide it
    static constexpr uint32_t kFirstStopIsAGoalKick = 1;
    MatchRun run;
    void TearDown() override { mtControlModeByte = 0; }
    // Open play, then side 0 queues the substitution of roster place `place`.
    bool queue(int place, int benchPlace, int side = 0) {
        if (!c9StillOpenPlay(run)) return false;
        // A stream whose first stoppage is a goal kick: a goal first would
        // leave the substitution to the kick-off, which makes it without a scene.
        mtSetRandomSeed(kFirstStopIsAGoalKick);
        mtControlModeByte = 3;  // every substitution gets its scene
        MatchTeamBlock& b = mtTeamBlock[side];
        in = b.roster[benchPlace];
        out = b.roster[place];
        SubstitutionEntry& e = b.subs[mtSubsDone[side]];
        e.in = in;
        e.out = out;
        mtSubsPending[side] = 1;
        doneBefore = mtSubsDone[side];
        std::memcpy(rosterBefore, b.roster, sizeof rosterBefore);
        return true;
    }
    // lockLooks: every person's level of detail locked as the scene starts,
    // as a foul scene before it leaves its players.
    SceneLook watch(bool lockLooks = false) {
        SceneLook l;
        while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) return l;
        if (lockLooks)
            for (PersonRecord& p : mtPersons)
                if (EngineObject* o = p.motion ? mtMotionCtrlObject(p.motion) : nullptr) objSetLodFixed(o, 1);
        while (l.frames < 4000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) {
            const bool running = mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1;
            if (mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 0) mtHud.w[40] &= ~kCaptionHidden;
            c9MatchFrame(run);
            l.frames++;
            if (!l.restoreSeen && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE &&
                mtGetSeqState(SEQ_2_STEP) == 3 && SubSceneWork.phase == 0 && SubSceneWork.subPhase == 1) {
                l.restoreSeen = true;
                for (int i = 1; i < MT_PERSONS; i++) {
                    const SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
                    const EngineObject* o = mtPersons[i].motion ? mtMotionCtrlObject(mtPersons[i].motion) : nullptr;
                    if (sq && o && (sq->usable || sq->unavailable) && o->levelFixed) l.lodFreeAtRestore = false;
                }
            }
            if (!running || mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) continue;
            l.runFrames++;
            if (!l.captionClosedAt && (mtHud.w[40] & kCaptionHidden)) l.captionClosedAt = SubSceneWork.frames;
            const PersonRecord& o = mtPersons[0];
            if (!(o.motion->motionId == 1434 && std::fabs(o.pos[0]) < 400.0f && std::fabs(o.pos[2] - 8990.0f) < 400.0f && o.actionState == ACT_75_ANIMATE_ONLY))
                l.officialAtBoard = false;
            l.inPerson = SubstitutionPersons.inPerson[0];
            l.outPerson = SubstitutionPersons.outPerson[0];
            if (l.inPerson == 255 || l.outPerson == 255) {
                l.pairOn = false;
                continue;
            }
            const PersonRecord& a = mtPersons[l.inPerson];
            const PersonRecord& b = mtPersons[l.outPerson];
            if (a.actionState != ACT_75_ANIMATE_ONLY || b.actionState != ACT_75_ANIMATE_ONLY) l.pairOn = false;
            l.inSlot = a.squadSlot;
            l.outSlot = b.squadSlot;
            if (const EngineObject* x = mtMotionCtrlObject(a.motion)) l.inType = x->type;
            if (const EngineObject* x = mtMotionCtrlObject(b.motion)) l.outType = x->type;
            if (!l.firstNumbers[0] && SubStaging.boardShown[0] != 100) {
                l.firstNumbers[0] = SubStaging.boardShown[0];
                l.firstNumbers[1] = SubStaging.boardShown[1];
            }
        }
        return l;
    }
    // The pair's tired looks after the scene, as the records give them.
    void tiredLookAfterScene(int place, int side);
    int tiredIn = -1;  // the person who came on there
    uint8_t in = 0, out = 0, doneBefore = 0;
    uint8_t rosterBefore[32] = {};
};

// A pending substitution at the next stoppage: the scene shows the fourth
// official holding up the board with the two players, the line-up changes
// behind the black screen and the match resumes with the substitute on.
TEST_F(SubstitutionSceneMatch, ThePendingSubstitutionIsShownAndPlayResumesWithTheNewPlayer) {
    struct Case {
        const char* what;
        int place;      // roster place of the player going off
        uint32_t inType, outType;  // model types of the pair's persons during the scene
    };
    const Case cases[] = {
        {"an outfield player", 5, MT_MODEL_OUTFIELD, MT_MODEL_OUTFIELD},
        // The keeper coming on plays person 1; the team-mate showing the
        // keeper going off wears the keeper's model until the scene ends.
        {"the goalkeeper", 0, MT_MODEL_KEEPER, MT_MODEL_KEEPER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(queue(c.place, 11));
        ASSERT_TRUE(mtSceneSituationInstalled(17));
        const SceneLook l = watch(true);
        ASSERT_GT(l.frames, 0u) << "situation 17 by frame " << run.frames;
        ASSERT_LT(l.frames, 4000u) << "the scene ends";
        const uint32_t f = mtFramesPerSecond;
        EXPECT_GE(l.runFrames + 10, f * 15) << "the board time is 15 s";
        EXPECT_LE(l.runFrames, f * 15 + 60);
        EXPECT_EQ(l.captionClosedAt, f * 3) << "the caption stays up 3 s";
        EXPECT_TRUE(l.officialAtBoard);
        EXPECT_TRUE(l.pairOn);
        const int person = 1 + 11 * (0 ^ (mtEndSwap & 1)) + c.place;
        EXPECT_EQ(l.inPerson, person) << "the substitute plays the person of the place he takes";
        EXPECT_EQ(l.inSlot, in);
        EXPECT_EQ(l.outSlot, out) << "a team-mate wears the shirt of the player going off";
        EXPECT_EQ(l.inType, c.inType);
        EXPECT_EQ(l.outType, c.outType);
        EXPECT_EQ(l.firstNumbers[0], mtSquadRecord(0, in)->rosterSlotByte + 1);
        EXPECT_EQ(l.firstNumbers[1], mtSquadRecord(0, out)->rosterSlotByte + 1);

        // Handed back to the restart, the line-up changed for good.
        EXPECT_EQ(mtSubsDone[0], doneBefore + 1);
        EXPECT_EQ(mtSubsPending[0], 0);
        // Only the two players changed places in the roster.
        for (int k = 0; k < 32; k++) {
            const uint8_t want = k == c.place ? in : k == 11 ? out : rosterBefore[k];
            EXPECT_EQ(mtTeamBlock[0].roster[k], want) << "roster place " << k;
        }
        EXPECT_EQ(mtPersons[person].squadSlot, in);
        EXPECT_EQ(mtPersons[person].actionState, ACT_253_STOPPAGE_STAND) << "the substitute stands for the restart";
        ASSERT_NE(l.outPerson, 255);
        const PersonRecord& mate = mtPersons[l.outPerson];
        EXPECT_EQ(mate.squadSlot, mtTeamBlock[0].roster[(l.outPerson - 1) % 11]) << "the team-mate is himself again";
        if (const EngineObject* x = mtMotionCtrlObject(mate.motion)) {
            EXPECT_EQ(x->type, MT_MODEL_OUTFIELD);
        }
        for (int i = 0; i < MT_PERSONS; i++) EXPECT_NE(mtPersons[i].actionState, ACT_75_ANIMATE_ONLY) << "person " << i;
        // Every player shown again has his level of detail free, as the
        // restore shows him (before the players are dressed again) and after.
        EXPECT_TRUE(l.restoreSeen);
        EXPECT_TRUE(l.lodFreeAtRestore);
        for (int i = 1; i < MT_PERSONS; i++) {
            const SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            const EngineObject* o = mtPersons[i].motion ? mtMotionCtrlObject(mtPersons[i].motion) : nullptr;
            if (sq && o && (sq->usable || sq->unavailable)) {
                EXPECT_EQ(o->levelFixed, 0) << "person " << i;
            }
        }
        EXPECT_EQ(SubNotePresent, 0) << "the note is gone with the scene";
        // Play goes on.
        const uint32_t at = run.frames;
        while (run.frames < at + 8000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play again by frame " << run.frames;
        EXPECT_EQ(mtPersons[person].squadSlot, in);
    }
}

// A substitution that no longer holds at the stoppage (the player going off
// already sits on the bench) changes nothing: the scene hands straight back,
// and the referee, dressed as the fourth official behind the black screen,
// wears his own kit again.
TEST_F(SubstitutionSceneMatch, NothingAppliedHandsStraightBackWithTheRefereeInHisKit) {
    ASSERT_TRUE(queue(15, 11));
    // The fourth official's look told apart from the referee's; the
    // object keeps the first 20 bytes as they are (it derives the part bytes).
    constexpr size_t kLook = sizeof OfficialSlot::look, kKept = 20;
    const OfficialSlot fourth = mtOfficials[3];
    for (size_t n = 0; n < kLook; n++) mtOfficials[3].look[n] = uint8_t(mtOfficials[0].look[n] + 1 + n);
    const uint8_t rosterBefore = mtTeamBlock[0].roster[11];
    bool dressedAsFourth = false;
    while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    const EngineObject* ref = mtMotionCtrlObject(mtPersons[0].motion);
    ASSERT_NE(ref, nullptr);
    uint32_t frames = 0;
    while (frames < 4000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) {
        c9MatchFrame(run);
        frames++;
        if (std::memcmp(ref->params, recGetOfficialLook(3), kKept) == 0) dressedAsFourth = true;
    }
    EXPECT_TRUE(dressedAsFourth);
    EXPECT_LT(frames, 60u) << "no board time";
    EXPECT_EQ(std::memcmp(ref->params, recGetOfficialLook(0), kKept), 0) << "the referee's own look";
    EXPECT_EQ(mtSubsDone[0], doneBefore);
    EXPECT_EQ(mtSubsPending[0], 0);
    EXPECT_EQ(mtTeamBlock[0].roster[11], rosterBefore);
    const uint32_t at = run.frames;
    while (run.frames < at + 8000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play again by frame " << run.frames;
    mtOfficials[3] = fourth;
}

// A skip press during the board time goes straight to the fade out; the
// substitution stands and the match resumes as after a full scene.
TEST_F(SubstitutionSceneMatch, ASkipPressEndsTheBoardTimeThroughTheFadeOut) {
    ASSERT_TRUE(queue(5, 11));
    while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    uint32_t guard = 0;
    while (guard++ < 4000 && !(mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1 && SubSceneWork.frames >= 120))
        c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 2) << "the board time runs";
    padRecords[0].pressed = 0x8;
    c9MatchFrame(run);
    padRecords[0].pressed = 0;
    const uint32_t board = uint32_t(float(mtFramesPerSecond) * SubStaging.boardTime);
    EXPECT_EQ(SubSceneWork.frameLimit, board + 1) << "the limit one past the board time";
    EXPECT_GT(SubSceneWork.frames, board) << "the count taken past it";
    uint32_t fading = 0;
    while (fading < 4000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE && mtGetSeqState(SEQ_2_STEP) == 2) {
        c9MatchFrame(run);
        fading++;
    }
    EXPECT_LE(fading, 20u) << "a fade out of 16 a frame, not the rest of the 15 s";
    while (guard++ < 8000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    EXPECT_NE(mtGetSeqState(SEQ_1_SITUATION), 17);
    EXPECT_EQ(mtTeamBlock[0].roster[5], in);
    const uint32_t at = run.frames;
    while (run.frames < at + 8000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play again by frame " << run.frames;
}

// The other side's substitution: its own team-mate stands in for the player
// going off, in the other side's roster only, and the other roster is never
// touched.
TEST_F(SubstitutionSceneMatch, TheOtherSidesSubstitutionBorrowsItsOwnTeamMate) {
    ASSERT_TRUE(queue(5, 11, 1));
    while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    uint8_t otherBefore[32];  // as the scene finds it
    std::memcpy(otherBefore, mtTeamBlock[0].roster, sizeof otherBefore);
    const SceneLook l = watch();
    ASSERT_GT(l.runFrames, 0u) << "the board time ran";
    EXPECT_TRUE(l.pairOn);
    EXPECT_EQ(l.inPerson, 1 + 11 * (1 ^ (mtEndSwap & 1)) + 5) << "the substitute plays the person of the place he takes";
    EXPECT_EQ(l.inSlot, in);
    EXPECT_EQ(l.outSlot, out) << "a team-mate wears the shirt of the player going off";
    for (int k = 0; k < 32; k++) EXPECT_EQ(int(mtTeamBlock[0].roster[k]), int(otherBefore[k])) << "the other roster untouched: place " << k;
    EXPECT_EQ(mtSubsDone[1], doneBefore + 1);
    for (int k = 0; k < 32; k++) {
        const uint8_t want = k == 5 ? in : k == 11 ? out : rosterBefore[k];
        EXPECT_EQ(mtTeamBlock[1].roster[k], want) << "roster place " << k;
    }
}

// The scene paces the match as a scene from its first step to its hand-back:
// the pacing hook gets the scene's value at the start and the normal value
// at the end, and the camera's phase starts again from 0.
std::vector<int> gPacing;
void pacingLog(uint8_t v) { gPacing.push_back(v); }

TEST_F(SubstitutionSceneMatch, TheScenePacesAsASceneUntilItHandsBack) {
    ASSERT_TRUE(queue(5, 11));
    const ScenePacingFn saved = scrPacingRoutines[SCR_PACING_PRESENT_MODE];
    const ScenePacingHookRecord hook = ScenePacingHook;
    scrPacingRoutines[SCR_PACING_PRESENT_MODE] = pacingLog;
    scrSetPacingHook(SCR_PACING_PRESENT_MODE, 10, 20);
    gPacing.clear();
    SubStaging.cameraPhase = 7;
    uint32_t guard = 0;
    while (guard++ < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    int phaseInPreparation = -1;
    std::vector<int> duringRun;
    while (guard++ < 48000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_2_STEP) == 1 && phaseInPreparation < 0) phaseInPreparation = SubStaging.cameraPhase;
        if (mtGetSeqState(SEQ_2_STEP) == 2 && duringRun.empty()) duringRun = gPacing;
    }
    scrPacingRoutines[SCR_PACING_PRESENT_MODE] = saved;
    ScenePacingHook = hook;
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene ended";
    EXPECT_EQ(phaseInPreparation, 0);
    ASSERT_FALSE(duringRun.empty());
    EXPECT_EQ(duringRun.back(), 20) << "paced as a scene while the board is up";
    ASSERT_FALSE(gPacing.empty());
    EXPECT_EQ(gPacing.back(), 10) << "paced as the match again at the hand-back";
}

// The models are rebuilt as the scene ends; the persons who took part wear
// their tired look again as their match records give it, whatever their
// objects held before the rebuild; the last person of all (22, side 1's
// last place in the first half) as well as the others.
TEST_F(SubstitutionSceneMatch, ThePairWearsItsTiredLookFromTheRecordsAfterTheScene) {
    tiredLookAfterScene(5, 0);
}
TEST_F(SubstitutionSceneMatch, TheLastPersonWearsHisTiredLookAfterTheScene) {
    tiredLookAfterScene(10, 1);
    EXPECT_EQ(tiredIn, 22) << "side 1's last place is person 22 in the first half";
}

void SubstitutionSceneMatch::tiredLookAfterScene(int place, int side) {
    ASSERT_TRUE(queue(place, 11, side));
    uint32_t guard = 0;
    while (guard++ < 40000 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE && mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1))
        c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 2) << "the board time runs";
    const int persons[2] = {SubstitutionPersons.inPerson[0], SubstitutionPersons.outPerson[0]};
    tiredIn = persons[0];
    struct Case {
        uint32_t peak;      // the record's condition peak
        uint8_t stale;      // what the object shows before the rebuild
        uint8_t look;       // the tired look after the scene
    };
    const Case cases[2] = {{4, 0, 1}, {1, 1, 0}};
    for (int k = 0; k < 2; k++) {
        ASSERT_NE(persons[k], 255);
        recPersonCondition[persons[k]][1] = cases[k].peak;
        EngineObject* o = mtMotionCtrlObject(mtPersons[persons[k]].motion);
        ASSERT_NE(o, nullptr);
        o->conditionLook = cases[k].stale;
    }
    while (guard++ < 48000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene ended";
    for (int k = 0; k < 2; k++) {
        const EngineObject* o = mtMotionCtrlObject(mtPersons[persons[k]].motion);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->conditionLook, cases[k].look) << "person " << persons[k] << " peak " << cases[k].peak;
    }
}

// Both sides' substitutions at one stoppage, every player of both pairs in
// condition 0 and fresh: both pairs rate code 0 and are both listed in the
// caption, and of the equal codes the side the note chose goes first.
TEST_F(SubstitutionSceneMatch, BothSidesPairsOfCodeZeroAreListedTheChosenSideFirst) {
    ASSERT_TRUE(queue(5, 11));
    MatchTeamBlock& b = mtTeamBlock[1];
    const uint8_t in1 = b.roster[11], out1 = b.roster[5];
    b.subs[mtSubsDone[1]].in = in1;
    b.subs[mtSubsDone[1]].out = out1;
    mtSubsPending[1] = 1;
    const uint8_t slots[2][2] = {{in, out}, {in1, out1}};
    for (int side = 0; side < 2; side++)
        for (uint8_t slot : slots[side]) {
            SquadSubstitutionFields* f = mtSquadSubFields(mtSquadRecord(uint32_t(side), slot));
            f->condition = 0;
            f->statusBits = uint8_t(f->statusBits & ~1u);
        }
    uint32_t guard = 0;
    while (guard++ < 40000 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE && mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1))
        c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 2) << "the board time runs";
    const int chosen = scrSubNoteChosenSide();
    ASSERT_TRUE(chosen == 0 || chosen == 1) << "the note names a side";
    for (int k = 0; k < 2; k++) EXPECT_EQ(SubSceneWork.shown[k].code, 0) << "pair " << k;
    EXPECT_EQ(int(SubSceneWork.shown[0].side), chosen);
    EXPECT_EQ(int(SubSceneWork.shown[1].side), chosen ^ 1);
    EXPECT_EQ(mtHud.w[41], 2u) << "both pairs in the caption";
}

// Two substitutions of one side at one stoppage: both pairs stand by the
// fourth official, the second pair beside the first, and the board shows the
// second pair's numbers from 3 s on.
TEST_F(SubstitutionSceneMatch, TwoSubstitutionsOfOneSideShowBothPairs) {
    ASSERT_TRUE(queue(5, 11));
    MatchTeamBlock& b = mtTeamBlock[0];
    const uint8_t in2 = b.roster[12], out2 = b.roster[7];
    b.subs[mtSubsDone[0] + 1].in = in2;
    b.subs[mtSubsDone[0] + 1].out = out2;
    mtSubsPending[0] = 2;
    while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    const uint32_t f = mtFramesPerSecond;
    bool bothOn = false, secondNumbers = false;
    float gap = 0.0f;
    uint32_t frames = 0;
    while (frames++ < 4000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_2_STEP) != 2 || SubSceneWork.phase != 1) continue;
        const uint8_t a = SubstitutionPersons.inPerson[0], c = SubstitutionPersons.inPerson[1];
        if (a == 255 || c == 255) continue;
        if (SubSceneWork.frames == 1) {
            bothOn = mtPersons[a].actionState == ACT_75_ANIMATE_ONLY && mtPersons[c].actionState == ACT_75_ANIMATE_ONLY;
            gap = mtPersons[c].pos[0] - mtPersons[a].pos[0];
        }
        const uint8_t want = uint8_t(mtSquadRecord(0, SubSceneWork.shown[1].in)->rosterSlotByte + 1);
        if (SubStaging.boardShown[0] == want && SubSceneWork.frames <= f * 3 + 1) secondNumbers = true;
    }
    EXPECT_TRUE(bothOn);
    // Both in the official's frame (facing the pitch): the second pair's
    // incoming script is 350 further along.
    EXPECT_NEAR(std::fabs(gap), 350.0f, 1.0f);
    EXPECT_TRUE(secondNumbers) << "the second pair's numbers at 3 s";
    EXPECT_EQ(b.roster[5], in);
    EXPECT_EQ(b.roster[7], in2);
    EXPECT_EQ(b.roster[11], out);
    EXPECT_EQ(b.roster[12], out2);
    EXPECT_EQ(mtSubsDone[0], doneBefore + 2);
    const uint32_t at = run.frames;
    while (run.frames < at + 8000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play again by frame " << run.frames;
}

// A match restored to a snapshot taken during the board time, after the
// scene has ended and released its motion set: the restore waits for the
// set to be back, so nobody plays a motion of a bank no longer loaded, and
// the scene goes on from its own frame, not from where the later run left it.
TEST_F(SubstitutionSceneMatch, ARestoreInTheBoardTimeBringsTheScenesMotionsBack) {
    ASSERT_TRUE(queue(5, 11));
    uint32_t guard = 0;
    while (guard++ < 40000 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE && mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1 &&
                                SubSceneWork.frames >= 120))
        c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), 2) << "the board time runs";
    ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
    RewindRing* r = rwGetRing();
    rwPush();
    const uint32_t sceneFrames = SubSceneWork.frames;
    const FileId bank = resGetLoadedFileId(5);
    ASSERT_NE(bank, 0u) << "the scene's motion set is in slot 5";
    c9MatchFrame(run);
    const uint16_t refMotion = uint16_t(mtPersons[0].motion->motionId);
    const float refFrame = mtPersons[0].motion->frame;
    while (guard++ < 48000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene ended";
    ASSERT_NE(resGetLoadedFileId(5), bank) << "and released its motion set";

    r->playbackEnd = r->inputIndex;
    ASSERT_EQ(rwRestoreAt(r, 0, 0), 1);
    int waits = 0;
    while (waits++ < 600 && rwFinishRestore() != 0) c9ServeFiles();
    ASSERT_EQ(rwFinishRestore(), 0) << "the restore ends";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 2);
    EXPECT_EQ(SubSceneWork.frames, sceneFrames);
    EXPECT_EQ(resGetLoadedFileId(5), bank) << "the scene's motion set is back";
    for (int i = 0; i < MT_PERSONS; i++) {
        const MotionCtrl* m = mtPersons[i].motion;
        if (!m) continue;
        EXPECT_NE(m->header, nullptr) << "person " << i << " on motion " << m->motionId;
        EXPECT_EQ(m->header, sysMotionGetHeader(m->motionId)) << "person " << i;
    }
    c9MatchFrame(run);
    EXPECT_EQ(mtPersons[0].motion->motionId, refMotion);
    EXPECT_EQ(mtPersons[0].motion->frame, refFrame) << "the official's motion goes on as in the first run";
    rwFree();
}

}  // namespace

// The board time's fades, frame by frame: the fade in is asked for, at
// frame rate x 16 / 60 a frame, while fewer than 39 frames have run and never
// after; the fade out, at 960 / frame rate, starts on the frame whose count
// passes the board time less 9, and nothing fades between the two.
TEST_F(SubstitutionSceneMatch, TheBoardTimeFadesInFor39FramesAndOutFromItsLast9) {
    ASSERT_TRUE(queue(5, 11));
    while (run.frames < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_17_SUBSTITUTION_SCENE) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 17) << "the scene starts by frame " << run.frames;
    uint32_t guard = 0;
    while (guard++ < 4000 && !(mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1)) c9MatchFrame(run);
    ASSERT_EQ(SubSceneWork.frames, 0u) << "the board time starts";
    const uint32_t f = mtFramesPerSecond;
    const uint32_t board = uint32_t(float(f) * SubStaging.boardTime);
    ASSERT_EQ(board, f * 15) << "a board time of 15 s";
    constexpr uint8_t kUntouched = 0xEE;  // no fade asked for this frame
    uint32_t fadeOutAt = 0, fadeInFrames = 0;
    while (guard++ < 8000 && mtGetSeqState(SEQ_2_STEP) == 2 && SubSceneWork.phase == 1) {
        const uint32_t before = SubSceneWork.frames;
        const uint32_t modeBefore = sysFadeState.mode;
        sysFadeState.speed = kUntouched;
        c9MatchFrame(run);
        const uint32_t after = SubSceneWork.frames;
        if (modeBefore == 1 && before > 0) break;  // fading out: the run ends with the fade
        if (before < 39) {
            fadeInFrames++;
            EXPECT_EQ(sysFadeState.mode, 0u) << before;
            EXPECT_EQ(sysFadeState.speed, uint8_t(f * 16 / 60)) << before;
        } else if (sysFadeState.mode == 1) {
            fadeOutAt = after;
            EXPECT_EQ(sysFadeState.speed, uint8_t(960 / f)) << after;
        } else {
            EXPECT_EQ(sysFadeState.speed, kUntouched) << "no fade at frame " << before;
        }
    }
    EXPECT_EQ(fadeInFrames, 39u);
    EXPECT_EQ(fadeOutAt, board - 8) << "the count passes " << board - 9;
}
