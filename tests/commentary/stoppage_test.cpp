// Stoppages and restarts from scripted match state: state byte 11 and the
// incident chain, the booking record, the foul type, the free-kick remarks,
// and the restart watchers' state bytes and phrases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/context.h"
#include "commentary/goalcall.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/playlog.h"
#include "commentary/restarts.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/standing.h"
#include "commentary/stoppage.h"
#include "commentary/talk.h"
#include "commentary/timemarks.h"
#include "database/database.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "matchui/matchsides.h"
#include "runtime/motion.h"
#include "sound/driver/speech.h"
#include "support/clock.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kGroups[] = {33, 34, 35, 36, 43, 44, 45, 57, 58, 59, 60, 62, 71, 72, 74,
                                96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 95};

struct Stoppages : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    uint32_t frame = 100;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtRandSeed(7);
        cmtTestWorkStart();
        cmtBookingReset(&CmtWork.booking, 1);
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i - 1);
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].pos[0] = mtPersons[i].pos[2] = 0.0f;
        }
        for (SquadParamRecord& r : mtSquad) r.yellowCards = r.redCard = 0, r.usable = 1;
        SetPieceKicker = 7, SetPiecePartner = 15;  // a side-0 player fouled by a side-1 player
        // Lines of play well apart: side 1 defends the positive x end.
        TeamLines[0].rearLine2 = -9000.0f, TeamLines[0].foreLine = 3000.0f;
        TeamLines[1].rearLine2 = 9000.0f, TeamLines[1].foreLine = -3000.0f;
        FoulSceneState = FoulSceneStateRecord{};
        FoulSceneState.foulClass = 1;
        mtRestartKind = 8;
        inPlay();
    }
    void TearDown() override {
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static void inPlay() {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    static void situation(uint8_t s, uint8_t step = 0) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static bool has(const std::vector<uint32_t>& v, uint32_t g) { return std::find(v.begin(), v.end(), g) != v.end(); }
    static CmtNode* stoppageWatch() {
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                            &CmtWork.booking, &CmtWork.marks};
        return cmtCreateStoppageWatcher(links);
    }
    static void restartWatches() {
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks, &CmtWork.standing, &CmtWork.context};
        cmtCreateRestartWatchers(links);
    }
    static int live(uint32_t id) {
        int n = 0;
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next) n += p->id == id && !p->finished;
        return n;
    }
    PlayCaseBlock& event(uint32_t kind, int person) {
        std::memmove(&mtPlayCase->history[1], &mtPlayCase->history[0], sizeof(PlayCaseBlock) * 9);
        PlayCaseBlock& b = mtPlayCase->history[0];
        b = PlayCaseBlock{};
        b.code = kind, b.person = uint8_t(person), b.frameNo = ++frame;
        return b;
    }
};

TEST_F(Stoppages, StateByteElevenHoldsForTheWholeStoppageAndTheChainSpeaks) {
    stoppageWatch();
    said(3);
    EXPECT_EQ(cmtStateGet(CMT_STATE_STOPPAGE), 0);
    situation(SIT_6_FOUL_WHISTLE);
    std::vector<uint32_t> heard = said(8);
    EXPECT_EQ(cmtStateGet(CMT_STATE_STOPPAGE), 1);
    EXPECT_TRUE(has(heard, 57)) << "the foul";
    EXPECT_EQ(live(CMT_NODE_INCIDENT), 1) << "the card waits for its scene";
    // The card scene: the referee's part done and the end armed.
    FoulSceneState.flags = FOUL_END_ARMED;
    situation(SIT_6_FOUL_WHISTLE, 4);
    heard = said(8);
    EXPECT_TRUE(has(heard, 72)) << "the card";
    EXPECT_TRUE(has(heard, 74)) << "its consequences";
    EXPECT_EQ(live(CMT_NODE_INCIDENT), 0);
    EXPECT_EQ(cmtStateGet(CMT_STATE_STOPPAGE), 1);
    inPlay();
    said(2);
    EXPECT_EQ(cmtStateGet(CMT_STATE_STOPPAGE), 0) << "play goes on";
}

TEST_F(Stoppages, ARestartTheCommentaryLeavesAloneStartsNoChain) {
    stoppageWatch();
    situation(SIT_2_FREE_KICK);
    const std::vector<uint32_t> heard = said(6);
    EXPECT_EQ(cmtStateGet(CMT_STATE_STOPPAGE), 1) << "still a stoppage";
    EXPECT_FALSE(has(heard, 57));
    EXPECT_EQ(live(CMT_NODE_INCIDENT), 0);
}

TEST_F(Stoppages, TheBookingRecordCountsCardsAndRepeatedWarnings) {
    struct Step {
        uint32_t decision;
        uint8_t kickerYellow;  // cards the kicker holds when the stoppage starts
        bool booked;           // a counted booking: the minute is the match's
        uint8_t lastSide, lastByte, previousByte, repeat;
    } const steps[] = {
        {2, 0, false, 0xFF, 1, 1, 0},
        {2, 0, false, 0xFF, 1, 1, 1},  // two warnings in a row
        {3, 0, true, 0, 3, 1, 0},      // a first booking counts
        {3, 1, true, 0, 3, 1, 0},      // a booked player's yellow does not
        {4, 1, true, 0, 4, 3, 0},      // a red always does
    };
    CmtNode* watch = stoppageWatch();
    for (const Step& s : steps) {
        FoulSceneState.foulClass = uint16_t(s.decision);
        mtSquadRecord(0, mtPersons[7].squadSlot)->yellowCards = s.kickerYellow;
        situation(SIT_6_FOUL_WHISTLE);
        said(1);
        const CmtBookingRecord& b = CmtWork.booking;
        EXPECT_EQ(b.decision, s.decision);
        EXPECT_EQ(b.lastMinute, s.booked ? cmtMvMatchMinute() : CMT_BOOKING_NO_MINUTE) << "decision " << s.decision;
        EXPECT_EQ(b.lastSide, s.lastSide) << "decision " << s.decision;
        EXPECT_EQ(cmtLastDecisionByte, s.lastByte) << "decision " << s.decision;
        EXPECT_EQ(cmtPreviousDecisionByte, s.previousByte) << "decision " << s.decision;
        EXPECT_EQ(cmtRepeatFlag, s.repeat) << "decision " << s.decision;
        inPlay();
        said(2);
        EXPECT_EQ(watch->step, cmtStoppageWait);
    }
}

TEST_F(Stoppages, TheFoulTypeTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        uint8_t partnerState;
        float partnerX;           // side 1 attacks towards negative x: its own area is at positive x
        uint8_t kickerRed, kickerYellow;
        float ballX;
        int type;
    } const cases[] = {
        {"plain", 0, 0.0f, 0, 0, 0.0f, 0},
        {"tackle state 2", 2, 0.0f, 0, 0, 0.0f, 7},
        {"ball in the area q attacks", 2, 0.0f, 0, 0, -11000.0f, 8},
        {"kicker sent off", 2, 0.0f, 1, 0, -11000.0f, 4},
        {"kicker booked twice", 0, 0.0f, 0, 2, 0.0f, 4},
    };
    for (const Case& c : cases) {
        mtPersons[15].actionState = c.partnerState;
        mtPersons[15].pos[0] = c.partnerX;
        SquadParamRecord* k = mtSquadRecord(0, mtPersons[7].squadSlot);
        k->redCard = c.kickerRed, k->yellowCards = c.kickerYellow;
        mtBall->pos[0] = c.ballX, mtBall->pos[2] = 0.0f;
        EXPECT_EQ(cmtFoulType(), c.type) << c.what;
    }
}

// Rule 1 comes first: q standing on his side's offside line (line A of his
// direction) while the other side's foremost line (line B of t's direction)
// is within 1280 of it. Raw x values: side 1 defends the positive end.
TEST_F(Stoppages, AFoulByTheLastLinesManWithTheirFrontLevelIsTypeOne) {
    struct Case {
        const char* what;
        float lineA, lineB, qx;
        uint8_t ability;  // q's, rule 2 past 90
        int type;
    } const cases[] = {
        {"on the line, front level", 9000.0f, 8000.0f, 9000.0f, 50, 1},
        {"front 1279 away", 9000.0f, 7721.0f, 9000.0f, 50, 1},
        {"front 1280 away", 9000.0f, 7720.0f, 9000.0f, 50, 0},
        {"front beyond the line", 9000.0f, 10279.0f, 9000.0f, 50, 1},
        {"a step off the line", 9000.0f, 8000.0f, 8999.0f, 50, 0},
        {"before the strong-player rule", 9000.0f, 8000.0f, 9000.0f, 100, 1},
        {"off the line: the strong player", 9000.0f, 8000.0f, 8999.0f, 100, 2},
    };
    for (const Case& c : cases) {
        TeamLines[1].rearLine2 = c.lineA;
        TeamLines[0].foreLine = c.lineB;
        TeamLines[1].foreLine = c.lineA - 2000.0f;  // q's own front: never line B
        TeamLines[0].rearLine2 = c.lineB + 5000.0f;  // t's own offside line: never line A
        mtPersons[15].pos[0] = c.qx;
        mtSquadRecord(1, mtPersons[15].squadSlot)->ability[0] = uint32_t(c.ability) << 14;
        EXPECT_EQ(cmtFoulType(), c.type) << c.what;
    }
}

// The fouled player's run: his run motion and the kicker's travel within a
// sixth of a turn of his facing make foul type 5, after the card rule.
TEST_F(Stoppages, AFoulOnARunningPlayerIsTypeFiveAndItsBitsNameTheBlock) {
    MotionCtrl motions[MT_PERSONS] = {};
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = &motions[i];
    struct Case {
        uint32_t motion;
        uint16_t kickerTravel, fouledFacing;
        uint8_t kickerYellow;
        int type;
    } const cases[] = {
        {588, 0x1000, 0x1000, 0, 5}, {591, 0x1000, 0x1000 + 12288, 0, 5}, {591, 0x1000, 0x1000 + 12289, 0, 0},
        {590, 0x1000, 0x1000, 0, 0}, {588, 0x1000, 0x1000, 2, 4},
    };
    for (const Case& c : cases) {
        motions[15].motionId = MotionId(c.motion);
        mtPersons[7].moveDir = c.kickerTravel;
        mtPersons[15].facing = c.fouledFacing;
        mtSquadRecord(0, mtPersons[7].squadSlot)->yellowCards = c.kickerYellow;
        EXPECT_EQ(cmtFoulType(), c.type) << c.motion << " " << c.fouledFacing;
    }
    // Bit 29: the kicker blocks (state 13) while the fouled player runs motion 591.
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                        &CmtWork.booking, &CmtWork.marks};
    for (uint32_t motion : {591u, 588u}) {
        motions[15].motionId = MotionId(motion);
        mtPersons[7].actionState = 13;
        CmtNode* n = cmtNodeCreate(CMT_NODE_INCIDENT, cmtPhraseFoul, 3);
        cmtNodeSetArgs(n, links);
        uint32_t words[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 38, words);
        cmtFoulBits(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 29), motion == 591 ? 1 : 0) << motion;
        EXPECT_EQ(cmtVarGet(&set, 19), 0) << "outside mode 14";
        cmtNodeFinish(n);
    }
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
}

TEST_F(Stoppages, TheWallRemarkComesOnTheThirtiethSilentTick) {
    mtRestartKind = 0;  // a free kick
    stoppageWatch();
    situation(SIT_6_FOUL_WHISTLE);
    FoulSceneState.kind = 0;
    // The setup remark ten ticks in, then the wall after 30 silent ticks.
    std::vector<uint32_t> heard = said(11);
    EXPECT_EQ(live(CMT_NODE_FREE_KICK_REMARK), 1);
    int wallAt = -1;
    for (int t = 0; t < 80 && wallAt < 0; t++) {
        cmtSpeechQueueClear();
        if (has(said(1), 59)) wallAt = t;
    }
    EXPECT_GE(wallAt, 29);
    EXPECT_LE(wallAt, 31);
    EXPECT_EQ(live(CMT_NODE_FREE_KICK_REMARK), 0);
    // Play resumes: the free kick is called.
    inPlay();
    heard = said(3);
    EXPECT_TRUE(has(heard, 60));
}

TEST_F(Stoppages, AStoppageEndingBeforeTheWallGivesNoWallRemark) {
    mtRestartKind = 0;
    stoppageWatch();
    situation(SIT_6_FOUL_WHISTLE);
    said(15);
    EXPECT_EQ(live(CMT_NODE_FREE_KICK_REMARK), 1);
    inPlay();
    std::vector<uint32_t> heard = said(60);
    EXPECT_FALSE(has(heard, 59));
    EXPECT_EQ(live(CMT_NODE_FREE_KICK_REMARK), 0);
    EXPECT_TRUE(has(heard, 60)) << "the kick itself is still called";
}

TEST_F(Stoppages, APenaltyRestartTalksOfTheStandingInstead) {
    mtRestartKind = 3;
    stoppageWatch();
    situation(SIT_24_PENALTY);
    const std::vector<uint32_t> heard = said(20);
    EXPECT_TRUE(has(heard, 62));
    EXPECT_FALSE(has(heard, 58));
    inPlay();
    EXPECT_FALSE(has(said(5), 60)) << "no free-kick call after a penalty";
}

TEST_F(Stoppages, TheRestartWatchersMarkTheirStateBytesAndPhrases) {
    struct Case {
        uint8_t situation;
        bool kickerHasEvent;
        std::vector<int> bytes;  // among 3..6
        std::vector<uint32_t> groups;
    } const cases[] = {
        {SIT_9_GOAL_KICK, true, {3, 6}, {33}},
        {SIT_9_GOAL_KICK, false, {3, 6}, {}},  // no history entry of the restart person: nothing said
        {SIT_4_CORNER, true, {3, 5}, {43}},
        {SIT_3_THROW_IN, true, {3, 4}, {34}},
    };
    for (const Case& c : cases) {
        SetUp();
        restartWatches();
        if (c.kickerHasEvent) event(5, 7);
        said(1);
        situation(c.situation);
        std::vector<uint32_t> heard = said(3);
        std::vector<int> bytes;
        for (int b = 3; b <= 6; b++)
            if (cmtStateGet(b)) bytes.push_back(b);
        EXPECT_EQ(bytes, c.bytes) << "situation " << int(c.situation);
        heard.erase(std::remove_if(heard.begin(), heard.end(), [](uint32_t g) { return g == 61; }), heard.end());
        EXPECT_EQ(heard, c.groups) << "situation " << int(c.situation);
        inPlay();
        said(2);
        for (int b = 3; b <= 6; b++) EXPECT_EQ(cmtStateGet(b), 0) << "byte " << b << " after situation " << int(c.situation);
        TearDown();
    }
}


// The incident chain's condition sets, bit by bit: a plain foul in
// midfield, and a sending-off for a second booking with the ball in the
// area the fouled side's opponent attacks and a player already out.
TEST_F(Stoppages, TheIncidentBuildersSetExactlyTheirRulesBits) {
    typedef void (*Builder)(const CmtNode*, CmtVariantSet*);
    struct Row {
        const char* name;
        Builder build;
        uint32_t bits;
        std::vector<uint32_t> plain, sendingOff;
    } const rows[] = {
        {"foul", cmtFoulBits, 38, {0, 2, 8, 18, 28}, {0, 1, 2, 20, 23, 31}},
        {"card", cmtCardBits, 28, {}, {0, 1, 7, 12, 16, 19}},
        {"consequence", cmtConsequenceBits, 51, {}, {1, 5, 6, 7}},
    };
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                        &CmtWork.booking, &CmtWork.marks};
    for (int scenario = 0; scenario < 2; scenario++) {
        SetUp();
        CmtNode* n = cmtNodeCreate(CMT_NODE_INCIDENT, cmtPhraseFoul, 3);
        cmtNodeSetArgs(n, links);
        if (scenario == 1) {
            SquadParamRecord* t = mtSquadRecord(0, mtPersons[7].squadSlot);
            t->yellowCards = 2, t->redCard = 1;
            mtSquadRecord(0, mtPersons[4].squadSlot)->usable = 0;
            FoulSceneState.kind = 7;
            CmtWork.booking.decision = 4;
            mtBall->pos[0] = -11000.0f;     // in the area side 1 attacks
            mtPersons[15].pos[0] = 10000.0f;  // deep in his own area
            cmtLastDecisionByte = cmtPreviousDecisionByte = 3;
            cmtRepeatFlag = 1;
        }
        for (const Row& r : rows) {
            uint32_t words[2] = {};
            CmtVariantSet set{};
            cmtVarInit(&set, r.bits, words);
            r.build(n, &set);
            std::vector<uint32_t> on;
            for (uint32_t b = 0; b < r.bits; b++)
                if (cmtVarGet(&set, b)) on.push_back(b);
            EXPECT_EQ(on, scenario == 0 ? r.plain : r.sendingOff) << r.name << ", scenario " << scenario;
        }
        cmtNodeFinish(n);
        TearDown();
    }
}

// Bit 24 of the foul: the two team records' fouls (the fifth word after
// their shoot-out goals) add up to 1, the match's first foul, and the ball
// is not a long ball from deep in the offender's end over a high line.
TEST_F(Stoppages, TheMatchsFirstFoulIsBit24UnlessTheBallIsLongFromDeep) {
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                        &CmtWork.booking, &CmtWork.marks};
    CmtNode* n = cmtNodeCreate(CMT_NODE_INCIDENT, cmtPhraseFoul, 3);
    cmtNodeSetArgs(n, links);
    struct Case {
        uint16_t fouls0, fouls1;
        float ballX, sideOneFore;  // raw; side 1's foremost line
        bool b24;
    } const cases[] = {
        {1, 0, 0.0f, 0.0f, true},         {0, 1, 0.0f, 0.0f, true},
        {0, 0, 0.0f, 0.0f, false},        {1, 1, 0.0f, 0.0f, false},
        {2, 0, 0.0f, 0.0f, false},
        // The ball deep in the end q (side 1) defends as he sees it, with
        // side 1's front line pushed up past 7680: a long ball from deep.
        {1, 0, 8000.0f, -7681.0f, false}, {1, 0, 8000.0f, -7680.0f, true},
        {1, 0, 7680.0f, -9000.0f, true},  {1, 0, 7681.0f, -9000.0f, false},
    };
    for (const Case& c : cases) {
        recTeams[0].fouls = c.fouls0, recTeams[1].fouls = c.fouls1;
        mtBall->pos[0] = c.ballX, mtBall->pos[2] = 0.0f;
        TeamLines[1].foreLine = c.sideOneFore;
        uint32_t words[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 38, words);
        cmtFoulBits(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 24), c.b24 ? 1 : 0)
            << c.fouls0 << "+" << c.fouls1 << " ball " << c.ballX << " line " << c.sideOneFore;
    }
    TeamLines[1] = TeamLinesRecord{};
    recTeams[0].fouls = recTeams[1].fouls = 0;
}

// Bit 30 of the foul: the fouled man runs in (state 13) along the other
// man's facing, his travel and the other's facing compared on the pitch.
TEST_F(Stoppages, TheFoulsRunInBitComparesHisTravelWithTheOthersFacing) {
    struct Case {
        const char* what;
        uint8_t state;
        uint16_t moveDir, facing, otherFacing;
        bool on;
    } const cases[] = {
        {"along his facing", 13, 0x1000, 0x9000, 0x1000, true},
        {"at the edge", 13, 0x1000, 0x9000, 0x1000 + 12288, true},
        {"the edge the other way, wrapping", 13, 0x1000, 0x1000, uint16_t(0x1000 - 12288), true},
        {"past the edge", 13, 0x1000, 0x1000, 0x1000 + 12289, false},
        {"his own facing does not count", 13, 0x9000, 0x1000, 0x1000, false},
        {"not running in", 12, 0x1000, 0x1000, 0x1000, false},
    };
    void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                        &CmtWork.booking, &CmtWork.marks};
    for (const Case& c : cases) {
        CmtNode* n = cmtNodeCreate(CMT_NODE_INCIDENT, cmtPhraseFoul, 3);
        cmtNodeSetArgs(n, links);
        mtPersons[7].actionState = c.state;
        mtPersons[7].moveDir = c.moveDir;
        mtPersons[7].facing = c.facing;
        mtPersons[15].facing = c.otherFacing;
        uint32_t words[2] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 38, words);
        cmtFoulBits(n, &set);
        EXPECT_EQ(cmtVarGet(&set, 30), c.on ? 1 : 0) << c.what;
        cmtNodeFinish(n);
    }
}

TEST_F(Stoppages, TheCardLimitCountsOnlyInCompetitionKindsOutsideTheStageFlag) {
    // No competition keeps a limit yet: its answer is 255, which no card count equals.
    struct Case {
        uint32_t kind;
        uint8_t stageFlag;
        int value, reached;
    } const cases[] = {
        {6, 0, 255, 1}, {7, 0, 255, 1}, {10, 0, 255, 1}, {11, 0, 255, 1}, {12, 0, 255, 1},
        {1, 0, 255, 0}, {8, 0, 255, 0}, {6, 1, 255, 0}, {6, 0, 2, 0},
    };
    for (const Case& c : cases) {
        CmtWork.context.kind = c.kind;
        CmtWork.context.stageFlag = c.stageFlag;
        EXPECT_EQ(cmtCardLimitReached(&CmtWork.context, c.value), c.reached)
            << "kind " << c.kind << " flag " << int(c.stageFlag) << " value " << c.value;
    }
    EXPECT_EQ(cmtCardLimitReached(nullptr, 255), 0);
}

TEST_F(Stoppages, ABookingResetOfKindTwoKeepsTheHistory) {
    CmtBookingRecord& b = CmtWork.booking;
    b.lastMinute = 30, b.previousMinute = 20, b.lastSide = 1, b.previousSide = 0, b.decision = 3, b.previousDecision = 4;
    cmtLastDecisionByte = 3, cmtRepeatFlag = 1;
    cmtBookingReset(&b, 2);
    EXPECT_EQ(b.decision, 1u);
    EXPECT_EQ(b.previousDecision, 1u);
    EXPECT_EQ(b.lastMinute, 30);
    EXPECT_EQ(b.lastSide, 1);
    EXPECT_EQ(cmtLastDecisionByte, 3);
    cmtBookingReset(&b, 3);
    EXPECT_EQ(b.lastMinute, 30) << "other kinds change nothing";
    cmtBookingReset(&b, 1);
    EXPECT_EQ(b.lastMinute, CMT_BOOKING_NO_MINUTE);
    EXPECT_EQ(b.previousMinute, CMT_BOOKING_NO_MINUTE);
    EXPECT_EQ(b.lastSide, 0xFF);
    EXPECT_EQ(b.previousSide, 0xFF);
    EXPECT_EQ(cmtLastDecisionByte, 1);
    EXPECT_EQ(cmtRepeatFlag, 0);
}

// Talking points: node 48 looks at the ball every 30th tick; a visit to one
// end arms it and the return to midfield offers the turn to the next handler.
struct TalkingPoints : Stoppages {
    CmtNode* node = nullptr;
    void SetUp() override {
        Stoppages::SetUp();
        cmtRuleRecordReset(&CmtWork.rules, 1);
        void* const links[CMT_NODE_ARGS] = {&CmtWork.rules,   &CmtWork.standing, &CmtWork.goal,    &CmtWork.context,
                                            &CmtWork.booking, &CmtWork.playLog,  &CmtWork.context, &CmtWork.marks};
        node = cmtCreateTalkingPoints(links);
        ballAt(0.0f);
    }
    static void ballAt(float x) { mtBall->pos[0] = x, mtBall->pos[2] = 0.0f; }
    // A trip to an end and back: the groups said on the way back.
    static std::vector<uint32_t> trip(float end) {
        ballAt(end);
        said(30);
        ballAt(0.0f);
        return said(30);
    }
};

TEST_F(TalkingPoints, TheBallMustGoBeyondTheEndLineOfMidfieldAndComeBack) {
    struct Case {
        float end;
        bool armed;
    } const cases[] = {{5386.0f, false}, {5387.0f, true}, {-5387.0f, true}, {-5386.0f, false}};
    for (const Case& c : cases) {
        cmtRuleRecordReset(&CmtWork.rules, 1);
        ballAt(c.end);
        said(30);
        EXPECT_EQ(CmtWork.rules.armed, c.armed ? 1u : 0u) << c.end;
        ballAt(0.0f);
    }
    EXPECT_TRUE(said(90).empty()) << "a ball that stays in midfield gives nothing";
}

TEST_F(TalkingPoints, EachReturnOffersTheNextHandlerAndOneThatSpokeIsUsedUp) {
    recTeams[0].goals = 0;
    // The minute decides which handlers speak: handler 1 (statistics) always
    // does, handler 3 (discipline) before minute 45.
    const uint32_t turn0 = cmtNodeGetLocal(node, 0);
    EXPECT_EQ(turn0, 0u);
    std::vector<uint32_t> heard = trip(8000.0f);
    EXPECT_TRUE(heard.empty()) << "handler 0 speaks only in mode 14";
    EXPECT_EQ(cmtNodeGetLocal(node, 0), 1u);
    EXPECT_EQ(CmtWork.rules.armed, 1u) << "a silent handler leaves it armed";
    ballAt(0.0f);
    heard = said(30);
    EXPECT_EQ(heard, std::vector<uint32_t>{104}) << "handler 1 on the next look";
    EXPECT_EQ(CmtWork.rules.ruleEnabled[1], 0) << "used up";
    EXPECT_EQ(CmtWork.rules.armed, 0u);
    EXPECT_TRUE(said(60).empty()) << "the next talking point needs a new visit to an end";
}

TEST_F(TalkingPoints, AfterTheTenHandlersHaveSpokenNodeFortyEightIsSilent) {
    for (uint8_t& e : CmtWork.rules.ruleEnabled) e = 0;
    for (int i = 0; i < 22; i++) EXPECT_TRUE(trip(i % 2 ? 8000.0f : -8000.0f).empty()) << "trip " << i;
    EXPECT_EQ(cmtNodeGetLocal(node, 0), 0u) << "the turn still cycles through the 11 entries";
}

TEST_F(TalkingPoints, AHandlerOutsideItsMinuteWindowAnswersAtOnce) {
    struct Case {
        CmtRuleFn rule;
        int32_t from, to;
        uint32_t group;
    } const cases[] = {
        {cmtRuleEvents96, 10, 19, 96}, {cmtRuleEvents97, 20, 34, 97},   {cmtRuleScore98, 35, 44, 98},
        {cmtRulePeriod99, 55, 64, 99}, {cmtRulePeriod100, 65, 84, 100}, {cmtRuleScore101, 80, 89, 101},
    };
    for (const Case& c : cases) {
        for (int32_t m : {c.from - 1, c.from, c.to, c.to + 1}) {
            setMatchMinute(m);
            const uint32_t before = cmtRandState.next;
            const int spoke = c.rule(node);
            cmtSpeechQueueClear();
            const bool inside = m >= c.from && m <= c.to;
            EXPECT_EQ(spoke != 0, inside) << "group " << c.group << " minute " << m;
            if (!inside) {
                EXPECT_EQ(cmtRandState.next, before) << "no side drawn outside the window, minute " << m;
            }
        }
    }
}

TEST_F(TalkingPoints, AfterHalfTimeTheDisciplineRemarkNeedsLateGoalsAndALateBooking) {
    struct Case {
        int minute;
        uint8_t goalMinute;   // side 0's latest goal (255 none); the remark is about side 0
        int32_t bookingMinute;
        bool speaks;
    } const cases[] = {
        {30, 255, CMT_BOOKING_NO_MINUTE, true},  // before minute 45 nothing blocks it
        {60, 255, 50, true},                     // no goal never blocks it
        {60, 255, CMT_BOOKING_NO_MINUTE, false}, // no booking always does
        {60, 43, 50, false},
        {60, 44, 44, true},
        {60, 50, 43, false},
    };
    MatchControlledSides = 1;
    for (const Case& c : cases) {
        setMatchMinute(c.minute);
        CmtWork.goal.minutes[0][0] = c.goalMinute;
        CmtWork.booking.lastMinute = c.bookingMinute;
        const int spoke = cmtRuleDiscipline(node);
        cmtSpeechQueueClear();
        EXPECT_EQ(spoke != 0, c.speaks) << "minute " << c.minute << ", goal " << int(c.goalMinute) << ", booking "
                                        << c.bookingMinute;
    }
    MatchControlledSides = 0;
}

}  // namespace

// The match summary's kick share: with no turnovers logged, pct is 100 once
// the side has kicked at all, and it speaks (bit 62) only off a level score and
// with ten kicks a clock-speed step; each side's largest turnover band is
// every band at 0.
TEST_F(TalkingPoints, TheSummarysKickShareNeedsTenKicksAClockStep) {
    struct Case {
        uint32_t kicks, score;
        int clockSpeed;
        bool b62, b63, b76, speaks;
    } const cases[] = {
        {10, 15, 0, true, true, false, true},  {9, 15, 0, false, true, false, false},
        {10, 13, 0, false, true, false, false}, {0, 15, 0, false, false, true, false},
        {19, 11, 1, false, true, false, false}, {20, 11, 1, true, true, false, true},
    };
    for (const Case& c : cases) {
        CmtWork.playLog.kicksBySide[0] = c.kicks, CmtWork.playLog.kicksBySide[1] = 50;
        MatchTimeOption = uint8_t(c.clockSpeed);
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        EXPECT_EQ(cmtSummaryShareBits(0, c.score, 0, &set), c.speaks) << c.kicks << " kicks, code " << c.score;
        EXPECT_EQ(cmtVarGet(&set, 62), c.b62 ? 1 : 0) << c.kicks;
        EXPECT_EQ(cmtVarGet(&set, 63), c.b63 ? 1 : 0) << c.kicks;
        EXPECT_EQ(cmtVarGet(&set, 76), c.b76 ? 1 : 0) << c.kicks;
        EXPECT_EQ(cmtVarGet(&set, 64), c.score > 13 ? 1 : 0);
        EXPECT_EQ(cmtVarGet(&set, 68), c.score < 13 ? 1 : 0);
        for (uint32_t b : {105u, 109u, 112u, 117u, 120u, 124u}) EXPECT_EQ(cmtVarGet(&set, b), 1) << b;
        for (uint32_t b : {89u, 96u, 97u, 100u, 103u, 104u, 116u}) EXPECT_EQ(cmtVarGet(&set, b), 0) << b;
    }
}

// The summary's turnovers (their bands, each side's largest), the attack
// share of the middle third and the possession swing of the last two
// quarters, scripted into the records: side 0 speaks of them.
TEST_F(TalkingPoints, TheSummarysTurnoversShareAndSwingNameTheirSide) {
    auto turnovers = [](int team, int band, int n) {
        for (int i = 0; i < n; i++) {
            const int at = recStats.turnoverCount++;
            recStats.playList[at & 1][REC_PLAY_LIST - 1 - at / 2] = uint8_t(team << 7 | 1 << 4 | band);
        }
    };
    struct Case {
        const char* what;
        int mine[3], theirs[3];  // turnovers by band 1..3
        int clockSpeed;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"five of band 2 against one of band 3", {0, 5, 0}, {0, 0, 1}, 0, {104, 103, 109, 124}, {116, 105, 112, 117, 120}},
        {"four is not a big count", {0, 4, 0}, {0, 0, 1}, 0, {109}, {104, 116, 103}},
        {"the side with fewer", {5, 0, 0}, {6, 0, 0}, 0, {116, 103, 105, 117}, {104, 109, 112, 120, 124}},
        {"clock speed 1 needs nine", {0, 0, 8}, {0, 1, 0}, 1, {112, 120}, {104, 116, 103}},
        {"nine at clock speed 1", {0, 0, 9}, {0, 1, 0}, 1, {104, 112}, {116, 103}},  // ten kicks: not 20
    };
    for (const Case& c : cases) {
        recStatsInit();
        MatchTimeOption = uint8_t(c.clockSpeed);
        for (int b = 0; b < 3; b++) turnovers(0, b + 1, c.mine[b]), turnovers(1, b + 1, c.theirs[b]);
        CmtWork.playLog.kicksBySide[0] = 10;
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        const bool speaks = cmtSummaryShareBits(0, 15, 0, &set);
        EXPECT_EQ(speaks, cmtVarGet(&set, 103) == 1) << c.what;
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << c.what << " bit " << b;
    }
    // The kick share's edges (ten kicks, score code 15 unless given), and
    // side 1 with more turnovers than side 0 (W is 1: its own).
    struct Edge {
        int side, mineBand2, theirsBand2;
        uint32_t score;
        std::vector<uint32_t> on, off;
    } const edges[] = {
        {0, 2, 0, 15, {}, {62, 63, 76}},        {0, 1, 0, 15, {62, 63}, {76}},  {0, 6, 0, 15, {}, {62, 63, 76}},
        {0, 7, 0, 15, {62, 76}, {63}},          {0, 0, 0, 14, {64, 77, 93}, {68, 81, 94}},
        {0, 0, 0, 13, {}, {62, 64, 77, 93, 68, 81, 94}}, {0, 0, 0, 12, {68, 81, 94}, {64, 77, 93}},
        {1, 5, 1, 15, {104}, {116}},
    };
    MatchTimeOption = 0;
    for (const Edge& e : edges) {
        recStatsInit();
        turnovers(e.side, 2, e.mineBand2), turnovers(e.side ^ 1, 2, e.theirsBand2);
        CmtWork.playLog.kicksBySide[e.side] = 10;
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        cmtSummaryShareBits(e.side, e.score, 0, &set);
        for (uint32_t b : e.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << e.side << "/" << e.mineBand2 << " bit " << b;
        for (uint32_t b : e.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << e.side << "/" << e.mineBand2 << " bit " << b;
    }
    recStatsInit();
    MatchTimeOption = 0;
    CmtWork.playLog.kicksBySide[0] = CmtWork.playLog.kicksBySide[1] = 0;  // no kick share to speak of
    // The attack share above 60 in the middle third of a half, off a level score.
    recTeams[0].attackFrames[0] = 61, recTeams[1].attackFrames[0] = 39;
    struct Share {
        uint32_t score;
        int32_t third;
        bool b89;
    } const shares[] = {{15, 1, true}, {15, 0, false}, {13, 1, false}, {11, 1, true}};
    for (const Share& s : shares) {
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        EXPECT_EQ(cmtSummaryShareBits(0, s.score, s.third, &set), s.b89) << s.score << " " << s.third;
        EXPECT_EQ(cmtVarGet(&set, 89), s.b89 ? 1 : 0) << s.score << " " << s.third;
        EXPECT_EQ(cmtVarGet(&set, 93), s.score > 13 ? 1 : 0);
        EXPECT_EQ(cmtVarGet(&set, 94), s.score < 13 ? 1 : 0);
    }
    recTeams[0].attackFrames[0] = 60, recTeams[1].attackFrames[0] = 40;
    {
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        cmtSummaryShareBits(0, 15, 1, &set);
        EXPECT_EQ(cmtVarGet(&set, 89), 0) << "a share of 60 is not above it";
    }
    // The swing: quarters n - 1 and n - 2 of a quarter index n with n mod 3 = 2.
    struct Swing {
        uint8_t quarter;
        uint32_t lastMine, lastTheirs;  // quarter n - 1; quarter n - 2 stays 50:50
        std::vector<uint32_t> on, off;
    } const swings[] = {
        {2, 64, 36, {96, 97}, {100}},  {2, 63, 37, {97}, {96, 100}}, {2, 30, 70, {96, 100}, {97}},
        {5, 80, 20, {96, 97}, {100}},  {3, 80, 20, {}, {96, 97, 100}},
    };
    for (const Swing& s : swings) {
        for (TeamMatchRecord& t : recTeams) std::memset(t.territory, 0, sizeof t.territory);
        recHeader.quarterIndex = s.quarter;
        const int last = s.quarter - 1, before = s.quarter - 2;
        recTeams[0].territory[last][0][0] = s.lastMine, recTeams[1].territory[last][3][2] = s.lastTheirs;
        recTeams[0].territory[before][1][0] = 5, recTeams[1].territory[before][1][1] = 5;
        uint32_t w[4] = {};
        CmtVariantSet set{};
        cmtVarInit(&set, 128, w);
        cmtSummaryShareBits(0, 15, 0, &set);
        for (uint32_t b : s.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << int(s.quarter) << " " << s.lastMine << " bit " << b;
        for (uint32_t b : s.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << int(s.quarter) << " " << s.lastMine << " bit " << b;
    }
}
