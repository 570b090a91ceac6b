// The play case block: its 52-byte layout, the notes of each kind of play,
// the commit into the history, and the queries that read the history.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "match/control/control.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/casepass.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/playcase.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/fksituation.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/pitchreset.h"
#include "support/reset.h"

namespace {

class PlayCase : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9PitchReset();
        plRefCaseClear();
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * i, false);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
    }
    // A player at (x, z); active players stand on the pitch and count as opponents.
    PersonRecord* place(int i, float x, float z, bool active = true) {
        PersonRecord* p = &mtPersons[i];
        p->motion = &ctrl[i];
        ctrl[i].active = active ? 1 : 0;
        p->actionState = active ? 1 : 255;
        p->pos[0] = x;
        p->pos[2] = z;
        p->vel[0] = p->vel[1] = 0.0f;
        p->squadSlot = uint8_t((i - 1) % 11);
        SquadParamRecord* r = mtPersonSquad(p);
        r->usable = 1;
        r->unavailable = 0;
        return p;
    }
    static PlayCaseBlock& cur() { return mtPlayCase->current; }
    static void open(int person, uint32_t code) {
        cur().person = uint8_t(person);
        cur().code = code;
    }
};

TEST(PlayCaseBlockLayout, FieldsSitAtTheirWireOffsets) {
    EXPECT_EQ(sizeof(PlayCaseBlock), 52u);
    EXPECT_EQ(offsetof(PlayCaseBlock, code), 0u);
    EXPECT_EQ(offsetof(PlayCaseBlock, person), 4u);
    EXPECT_EQ(offsetof(PlayCaseBlock, spinCode), 5u);
    EXPECT_EQ(offsetof(PlayCaseBlock, heightFlags), 6u);
    EXPECT_EQ(offsetof(PlayCaseBlock, stage), 7u);
    EXPECT_EQ(offsetof(PlayCaseBlock, stageMark), 8u);
    EXPECT_EQ(offsetof(PlayCaseBlock, x), 12u);
    EXPECT_EQ(offsetof(PlayCaseBlock, y), 16u);
    EXPECT_EQ(offsetof(PlayCaseBlock, z), 20u);
    EXPECT_EQ(offsetof(PlayCaseBlock, frameNo), 24u);
    EXPECT_EQ(offsetof(PlayCaseBlock, runCount), 28u);
    EXPECT_EQ(offsetof(PlayCaseBlock, arg), 32u);
    EXPECT_EQ(offsetof(PlayCaseRecord, history), 4u);
    EXPECT_EQ(offsetof(PlayCaseRecord, current), 4u + 520u);
    EXPECT_EQ(offsetof(PlayCaseRecord, extraByte), 576u);

    PlayCaseBlock b{};
    b.code = 0x04030201u;
    b.person = 9;
    b.stage = 1;
    b.stageMark = 4;
    b.x = 1.0f;  // 0x3F800000
    b.frameNo = 0x0A0B0C0Du;
    plCaseSetU16(&b, CASE_ARG2, 0xBEEF);
    plCaseSetU32(&b, CASE_DIST2B, 0x11223344u);
    uint8_t w[52];
    plCaseBlockToBytes(&b, w);
    const std::vector<std::pair<int, uint8_t>> expect = {
        {0, 0x01}, {1, 0x02}, {2, 0x03}, {3, 0x04}, {4, 9},     {7, 1},     {8, 4},     {12, 0x00},
        {14, 0x80}, {15, 0x3F}, {24, 0x0D}, {27, 0x0A}, {34, 0xEF}, {35, 0xBE}, {48, 0x44}, {51, 0x11}};
    for (const auto& [off, v] : expect) EXPECT_EQ(w[off], v) << "byte " << off;
    PlayCaseBlock back{};
    plCaseBlockFromBytes(&back, w);
    EXPECT_EQ(std::memcmp(&back, &b, 52), 0);
    EXPECT_EQ(plCaseU32(&back, CASE_DIST2B), 0x11223344u);
    EXPECT_EQ(plCaseU16(&back, CASE_ARG2), 0xBEEF);
}

TEST_F(PlayCase, ClearLeavesNothingForATackle) {
    mtPlayCase->history[3].person = 14;
    cur().code = 5;
    mtPlayCase->extraByte = 7;
    plRefCaseClear();
    EXPECT_EQ(mtPlayCase->history[3].person, 0);
    EXPECT_EQ(mtPlayCase->extraByte, 0);
    place(5, 0.0f, 0.0f);
    EXPECT_EQ(plRefCaseNoteTackle(5, 0), 0);
    EXPECT_EQ(cur().code, 16u) << "no case open: the default code";
    cur().code = 4;
    EXPECT_EQ(plRefCaseNoteTackle(5, 0), 0);
    EXPECT_EQ(cur().code, 4u) << "an open case keeps its code";
}

// Each note against an empty history: the code and the argument bytes.
TEST_F(PlayCase, NotesWriteTheirCodeAndArguments) {
    struct Byte { int off; uint8_t v; };
    struct Case {
        const char* name;
        std::function<void()> note;
        uint32_t code;
        std::vector<Byte> bytes;
    };
    PersonRecord* p = place(5, 1000.0f, 0.0f);
    p->facing = 0x1234;
    p->refDir = 0x1234;
    place(8, 3000.0f, 0.0f);  // a team-mate 2000 ahead
    const std::vector<Case> cases = {
        {"pass to 8", [] { plRefCaseNotePass(5, 8, 5, 0); }, 1,
         // 2000 squared = 0x003D0900; lane code 1 (a team-mate stands in the way)
         {{CASE_ARG0, 8}, {CASE_ARG1, 5}, {CASE_ARG2, 0}, {CASE_FLAGSB, 0x00}, {CASE_FLAGSB + 1, 0x09},
          {CASE_FLAGSB + 2, 0x3D}, {CASE_FLAGSB + 3, 0}}},
        {"pass to nobody, kind 1", [] { plRefCaseNotePass(5, 255, 1, 0); }, 13, {}},
        // Standing, nobody near: none of the dribble's flags.
        {"dribble", [] { plRefCaseNoteDribble(5); }, 4,
         {{CASE_ARG0, 1}, {CASE_ARG2, 0x34}, {CASE_ARG2 + 1, 0x12}, {CASE_ARG6, 255}, {CASE_FLAGSB, 0}}},
        {"touch", [] { plRefCaseNoteTouch(5, 3); }, 5, {{CASE_ARG0, 3}, {CASE_ARG1, 1}}},
        {"code 2", [] { plRefCaseNoteCode2(5, 2); }, 2, {{CASE_ARG0, 2}}},
        {"net hit", [] { plRefCaseNoteCode11(4); }, 11, {{CASE_ARG0, 4}, {CASE_ARG1, 0}}},
    };
    for (const Case& c : cases) {
        std::memset(&cur(), 0, sizeof cur());
        cur().stage = 2;
        c.note();
        EXPECT_EQ(cur().code, c.code) << c.name;
        EXPECT_EQ(cur().stage, 0) << c.name << ": every note clears the stage";
        for (const Byte& b : c.bytes) EXPECT_EQ(plCaseU8(&cur(), b.off), b.v) << c.name << " offset " << b.off;
    }
    // The passer's team-mate in the lane closes it.
    plRefCaseNotePass(5, 8, 5, 0);
    EXPECT_EQ(plCaseU8(&cur(), CASE_DIST2A) & 15, 3);
    mtPersons[8].pos[2] = 900.0f;  // out of the narrow cone: the lane is free
    plRefCaseNotePass(5, 8, 5, 0);
    EXPECT_EQ(plCaseU8(&cur(), CASE_DIST2A) & 15, 2);
}

TEST_F(PlayCase, TackleOnTheLastCasesHolder) {
    PersonRecord* p = place(5, 0.0f, 0.0f);
    struct Case { uint8_t last; uint8_t state; int noted; uint32_t code; uint8_t arg0; };
    const Case cases[] = {
        {14, 1, 1, 10, 1},
        {14, 12, 1, 10, 2},
        {14, 13, 1, 10, 3},
        {7, 12, 0, 16, 0},    // a team-mate's case is no tackle
        {0, 12, 0, 16, 0},
        {255, 12, 0, 16, 0},  // nobody
    };
    for (const Case& c : cases) {
        std::memset(&cur(), 0, sizeof cur());
        mtPlayCase->history[0].person = c.last;
        p->actionState = c.state;
        EXPECT_EQ(plRefCaseNoteTackle(5, 0), c.noted) << int(c.last) << "/" << int(c.state);
        EXPECT_EQ(cur().code, c.code);
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG0), c.arg0);
    }
    // A pass or dribble against a tackle is noted as the tackle.
    std::memset(&cur(), 0, sizeof cur());
    mtPlayCase->history[0].person = 14;
    plRefCaseNotePass(5, 8, 5, 0);
    EXPECT_EQ(cur().code, 10u);
}

// The won tackle notes how free the winner is to go on: 3 when both his
// facing and the way to goal are under 31 of threat, 2 when either is under
// 51, else 1. One opponent straight ahead along his facing sets the threat.
TEST_F(PlayCase, TackleNotesHowFreeTheWinnerIs) {
    struct Case { const char* what; float oppX; uint16_t goalDir; int lo, hi; uint8_t arg1; };
    const Case cases[] = {
        {"nobody near", 0.0f, 0, 0, 0, 3},
        {"a man close ahead, the goal that way", 1000.0f, 0, 51, 99, 1},
        {"a man close ahead, the goal the other way", 1000.0f, 32768, 51, 99, 2},
        {"a man farther ahead, the goal that way", 3000.0f, 0, 31, 50, 2},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * i, false);
        PersonRecord* p = place(5, 0.0f, 0.0f);
        p->facing = p->refDir = 0;
        p->actionState = ACT_12_TACKLE;
        if (c.oppX != 0.0f) place(16, c.oppX, 0.0f);
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
        p->oppGoalDir = c.goalDir;  // after the senses, which aim it at the goal attacked
        std::memset(&cur(), 0, sizeof cur());
        mtPlayCase->history[0].person = 14;  // the case was the other side's
        ASSERT_EQ(plRefCaseNoteTackle(5, 0), 1) << c.what;
        ASSERT_GE(ThreatMap[0], c.lo) << c.what;
        ASSERT_LE(ThreatMap[0], c.hi) << c.what;
        EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), c.arg1) << c.what;
    }
}

TEST_F(PlayCase, PassStagesHoldTheCaseAndReplaceTheReceiver) {
    place(5, 0.0f, 0.0f);
    place(8, 2000.0f, 3000.0f);
    place(9, -2000.0f, 3000.0f);
    open(5, 0);
    plRefCaseNotePass(5, 8, 5, 1);
    EXPECT_EQ(cur().stage, 1);
    EXPECT_EQ(cur().stageMark, 4);
    plRefCaseNotePass(5, 9, 7, 2);
    EXPECT_EQ(cur().stage, 2);
    EXPECT_EQ(plCaseU8(&cur(), CASE_ARG0), 9) << "the second stage only replaces the receiver";
    EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), 5);

    // A stage-1 pass waits four frames, then commits.
    std::memset(&cur(), 0, sizeof cur());
    open(5, 0);
    plRefCaseNotePass(5, 8, 5, 1);
    for (int f = 0; f < 4; f++) {
        EXPECT_EQ(plRefCaseCommit(), 0) << "frame " << f;
        EXPECT_EQ(mtPlayCase->history[0].code, 0u);
    }
    EXPECT_EQ(plRefCaseCommit(), 1);
    EXPECT_EQ(mtPlayCase->history[0].code, 1u);
    EXPECT_EQ(mtPlayCase->history[0].person, 5);
    EXPECT_EQ(cur().code, 0u) << "the block is cleared after the commit";
}

TEST_F(PlayCase, CommitShiftsTheHistoryAndCountsRuns) {
    place(5, 0.0f, 0.0f);
    place(6, 100.0f, 0.0f);
    const uint8_t who[] = {5, 5, 5, 6, 5};
    const uint32_t runs[] = {1, 2, 3, 1, 1};
    for (int i = 0; i < 5; i++) {
        mtFrameCounter = 100u + uint32_t(i);
        open(who[i], 5);
        ASSERT_EQ(plRefCaseCommit(), 1);
        EXPECT_EQ(mtPlayCase->history[0].runCount, runs[i]) << "case " << i;
        EXPECT_EQ(mtPlayCase->history[0].frameNo, 100u + uint32_t(i));
    }
    EXPECT_EQ(mtPlayCase->history[4].runCount, 1u);
    EXPECT_EQ(mtPlayCase->history[2].runCount, 3u);
    // Eleven commits: the oldest falls off the end.
    for (int i = 0; i < 10; i++) {
        open(6, 5);
        plRefCaseCommit();
    }
    for (const PlayCaseBlock& e : mtPlayCase->history) EXPECT_EQ(e.person, 6) << "the fives fell off the end";
    EXPECT_EQ(mtPlayCase->history[9].runCount, 1u);
    EXPECT_EQ(mtPlayCase->history[0].runCount, 10u);

    struct Drop { const char* name; uint8_t person; uint32_t code; uint8_t phase; uint8_t sit; };
    const Drop drops[] = {
        {"code 16", 5, 16, 4, 1}, {"code 0", 5, 0, 4, 1},  {"nobody", 0, 5, 4, 1},
        {"255", 255, 5, 4, 1},    {"phase 3", 5, 5, 3, 1}, {"situation 10", 5, 5, 4, 10},
        {"situation 20", 5, 5, 4, 20},
    };
    for (const Drop& d : drops) {
        mtSetSeqState(SEQ_0_STAGE, d.phase);
        mtSetSeqState(SEQ_1_SITUATION, d.sit);
        const PlayCaseBlock before = mtPlayCase->history[0];
        open(d.person, d.code);
        EXPECT_EQ(plRefCaseCommit(), 0) << d.name;
        EXPECT_EQ(std::memcmp(&before, &mtPlayCase->history[0], 52), 0) << d.name;
        EXPECT_EQ(cur().code, 0u) << d.name;
    }
}

TEST_F(PlayCase, NetHitRepeatsAndSameFrameMark) {
    plRefCaseNoteCode11(2);
    EXPECT_EQ(cur().code, 11u);
    mtPlayCase->history[0].code = 11;
    plCaseSetU8(&mtPlayCase->history[0], CASE_ARG0, 2);
    plRefCaseNoteCode11(2);
    EXPECT_EQ(cur().code, 16u) << "the same hit again";
    plRefCaseNoteCode11(1);
    EXPECT_EQ(cur().code, 11u);
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    plRefCaseNoteCode11(1);
    EXPECT_EQ(plCaseU8(&cur(), CASE_ARG1), 1) << "situations 5 to 8";
    PlayActiveFlag = 1;
    plRefCaseNoteCode11(1);
    PlayActiveFlag = 0;
    EXPECT_EQ(cur().code, 16u);

    mtFrameCounter = 50;
    mtPlayCase->history[0].frameNo = 50;
    plCaseMarkSameFrame();
    EXPECT_EQ(plCaseSameFrame(), 1);
    mtPlayCase->history[0].code = 0;
    plCaseMarkSameFrame();
    EXPECT_EQ(plCaseSameFrame(), 0);
    mtPlayCase->history[0].code = 4;
    mtFrameCounter = 51;
    plCaseMarkSameFrame();
    EXPECT_EQ(plCaseSameFrame(), 0);
}

TEST_F(PlayCase, StreakAndZone) {
    place(5, 0.0f, 0.0f);
    place(12, 0.0f, 0.0f);
    struct Case { std::vector<uint8_t> entries; int streak; };
    const Case cases[] = {
        {{5, 5, 5}, 0},
        {{5, 5, 5, 5}, 1},
        {{5, 5, 14, 5, 5}, 1},   // an opponent's case is passed over
        {{5, 5, 6, 5, 5}, 0},    // a team-mate's ends the count
    };
    for (const Case& c : cases) {
        plRefCaseClear();
        for (size_t i = 0; i < c.entries.size(); i++) {
            mtPlayCase->history[i].person = c.entries[i];
            mtPlayCase->history[i].code = 5;
        }
        EXPECT_EQ(plCaseStreak(5), c.streak) << c.entries.size();
    }
    plRefCaseClear();
    mtPlayCase->history[1].person = 6;
    mtPlayCase->history[1].code = 11;  // a team-mate's net hit does not end it
    for (int i : {0, 2, 3, 4}) mtPlayCase->history[i].person = 5;
    EXPECT_EQ(plCaseStreak(5), 1);

    plRefCaseClear();
    mtPlayCase->history[0].person = 5;
    const int side = mtPersons[5].side;
    const float s = side ? -1.0f : 1.0f;
    struct Z { float x, z; int zone; };
    const Z zones[] = {{9242, 5159, 2}, {9242, 5160, 1}, {9241, 0, 1}, {7681, 0, 1},
                       {7680, 0, 3}, {3841, 0, 3}, {3840, 0, 0}, {-9300, 0, 0}};
    for (const Z& z : zones) EXPECT_EQ(plCaseZone(side, s * z.x, z.z), z.zone) << z.x << "," << z.z;
    EXPECT_EQ(plCaseZone(side ^ 1, -s * 9300.0f, 0.0f), 0) << "the latest case is the other side's";
}

TEST_F(PlayCase, SectorClearAtItsBorders) {
    PersonRecord* p = place(5, 0.0f, 0.0f);
    const int opp = p->index <= 11 ? 12 : 1;
    EXPECT_EQ(plSectorClear(5, 0, 10, 0), 1) << "range 0 holds nobody";
    // An opponent 900 away: allowance 10 + 4; blocked at a gap of 13/256, free at 14.
    struct Case { uint32_t gap256; uint16_t half; uint32_t range2; int clear; };
    const Case cases[] = {
        {13, 10, 1000000, 0}, {14, 10, 1000000, 1}, {0, 10, 810000, 1},  // range is exclusive
        {0, 10, 810001, 0},   {13, 10u << 8, 1000000, 0},                 // a half width above 256 takes its high byte
    };
    for (const Case& c : cases) {
        plSectorCacheReset();
        const uint16_t a = uint16_t(c.gap256 * 256);
        // The opponent straight along direction 0; the sector turned by the gap.
        place(opp, 900.0f, 0.0f);
        EXPECT_EQ(plSectorClear(5, a, c.half, c.range2), c.clear) << c.gap256 << " " << c.half << " " << c.range2;
    }
    // Farther than 1024: the allowance shrinks to 2 above 10.
    plSectorCacheReset();
    place(opp, 1500.0f, 0.0f);
    EXPECT_EQ(plSectorClear(5, 11 * 256, 10, 4000000), 0);
    EXPECT_EQ(plSectorClear(5, 12 * 256, 10, 4000000), 1);

    // The distances are kept for the person, frame and place.
    plSectorCacheReset();
    mtFrameCounter = 7;
    place(opp, 900.0f, 0.0f);
    EXPECT_EQ(plSectorClear(5, 0, 10, 1000000), 0);
    mtPersons[opp].pos[0] = 5000.0f;  // moved away after the cache was filled
    mtPersons[opp].pos[2] = 0.0f;
    EXPECT_EQ(plSectorClear(5, 0, 10, 1000000), 0) << "same frame and place: the cached distance";
    mtFrameCounter = 8;
    EXPECT_EQ(plSectorClear(5, 0, 10, 1000000), 1) << "the next frame refills";

    // In the same frame the person's own point moving along one axis only is
    // a new place: the opponent 900 ahead is blocked, then 2000 ahead (out
    // of range) once the person stands 1100 further back.
    struct Move { const char* what; float ox, oz, px, pz; uint16_t dir; };
    const Move moves[] = {
        {"moved along x only", 900.0f, 0.0f, -1100.0f, 0.0f, 0},
        {"moved along z only", 0.0f, -900.0f, 0.0f, 1100.0f, 16384},
    };
    for (const Move& m : moves) {
        plSectorCacheReset();
        mtFrameCounter = 9;
        place(5, 0.0f, 0.0f);
        place(opp, m.ox, m.oz);
        ASSERT_EQ(plSectorClear(5, m.dir, 10, 1000000), 0) << m.what;
        place(5, m.px, m.pz);
        EXPECT_EQ(plSectorClear(5, m.dir, 10, 1000000), 1) << m.what;
    }
}

// The free kick's silent play runs frames ahead and winds the frame counter
// back: the frames it played come round again, and an answer it kept for
// one of them would be the silent play's, not theirs.
TEST_F(PlayCase, SilentStepsLeaveNoSectorAnswerForTheFramesThatComeAgain) {
    place(5, 0.0f, 0.0f);
    const int opp = mtPersons[5].index <= 11 ? 12 : 1;
    plSectorCacheReset();
    mtFrameCounter = 41;  // a frame of the silent play: the opponent ahead
    place(opp, 900.0f, 0.0f);
    ASSERT_EQ(plSectorClear(5, 0, 10, 1000000), 0);
    mtFrameCounter = 40;
    spRunSilentSteps(0);
    ASSERT_EQ(mtFrameCounter, 40u);
    mtFrameCounter = 41;  // the same frame played for real, the opponent farther on
    place(opp, 3000.0f, 0.0f);
    EXPECT_EQ(plSectorClear(5, 0, 10, 1000000), 1);
}

}  // namespace

namespace {

// The pass's nearest prediction entry to its receiver (block byte 35). The
// receiver byte may come from a peer's block: 0 is no receiver, 255 reads
// as person 1 and any other value modulo 23, so no byte indexes past the
// persons.
TEST_F(PlayCase, PassReceiverByteReadsAsAPerson) {
    place(5, -4000.0f, 3000.0f);
    place(1, 1000.0f, 0.0f);
    place(17, 3000.0f, 0.0f);
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
        mtBall->predX[i] = 100.0f * float(i);
        mtBall->predZ[i] = 0.0f;
    }
    struct Case { uint8_t arg0; uint8_t want; };
    const Case cases[] = {{0, 255}, {255, 10}, {17, 30}, {40, 30}, {1, 10}};
    for (const Case& c : cases) {
        open(5, 1);
        plCaseSetU8(&cur(), CASE_ARG0, c.arg0);
        plCaseSetU8(&cur(), CASE_ARG1, 2);
        ASSERT_EQ(plRefCaseCommit(), 1) << int(c.arg0);
        EXPECT_EQ(plCaseU8(&mtPlayCase->history[0], 35), c.want) << "receiver byte " << int(c.arg0);
    }
}

}  // namespace
