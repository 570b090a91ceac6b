// The holder chain of node 27 and the shot angles it asks, the holder
// phrase's ability bit, the run phrase's ability and stamina bits, and the
// closing phrase of a ball into the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/holders.h"
#include "commentary/matchview.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/run.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// Drives the commentary's ball-holder node and the bit functions of the holder and run phrases
// against a match placed by hand. The fixture lays both sides around one known last line and loads
// a phrase table with these groups, so a group counted as said tells which branch ran. Node tests
// set BallHolder and a position, run ticks through said(), then look at the node's step and
// locals. Bit tests leave the scheduler out and call the bit functions on a local variant set. The
// state is global, so SetUp must run before a test places anybody.
constexpr uint32_t kGroups[] = {CMT_GROUP_HOLDER_UP, CMT_GROUP_HOLDER_OPENING, CMT_GROUP_HOLDER_END};
constexpr float kLastLine = 11000.0f;  // side 1's last outfield man, as side 0 attacks

struct Holders : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        cmtTestWorkStart();
        for (int i = 0; i < MT_PERSONS; i++) {
            // Person 12 is the first of side 1, and squad slots start again at 0 there: person 8
            // gets slot 7, person 20 slot 8. The tests find a man's squad record through this
            // slot, so side and slot must agree.
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i - 1);
            place(i, 0.0f, 0.0f);
        }
        // Ten side 1 men stand at x 10000, from z -2800 for person 13 to 3500 for person 22.
        // Moving person 14 on to 11000 afterwards leaves one man on the deepest line, so the
        // reaches are measured from a known x.
        for (int q = 13; q <= 22; q++) place(q, 10000.0f, float(q - 17) * 700.0f);
        place(14, kLastLine, 4000.0f);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
    void TearDown() override {
        // The fixture's own vector dies with the test, so the global block pointer has to go back
        // to the saved one before that.
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static void place(int person, float x, float z) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static int count(const std::vector<uint32_t>& v, uint32_t g) { return int(std::count(v.begin(), v.end(), g)); }
    // The order of the links counts, as they are handed over by argument position. The holder
    // phrase's bit test passes the same four in the same order to a node it never schedules.
    static CmtNode* chain() {
        void* const links[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
        return cmtCreateHolderStart(links);
    }
};

TEST_F(Holders, TheShotAnglesPlaceTheHolderByTheLastLineAndTheNearPost) {
    // Angle A needs the post in sight and less than 384 to the last line, ahead or behind; angle B
    // needs the post out of sight and reaches back to 511. At z 3000 the post at z 939 is 2061 to
    // the side and 2465 ahead, about 40 degrees, so A holds. At z 6000 it is 5061 to the side,
    // about 64 degrees, so B holds.
    struct Case {
        const char* what;
        float x, z;
        int a, b;
    } const cases[] = {
        {"level with the last line, the post in sight", kLastLine, 0.0f, 1, 0},
        {"just inside the last line's reach", kLastLine - 383.0f, 0.0f, 1, 0},
        {"at the last line's reach", kLastLine - 384.0f, 0.0f, 0, 0},
        {"ahead of it, still within reach", kLastLine + 383.0f, 0.0f, 1, 0},
        {"well ahead of it", kLastLine + 400.0f, 0.0f, 0, 0},
        {"off to the side, the post still in sight", kLastLine, 3000.0f, 1, 0},
        {"out wide, no sight of the post", kLastLine, 6000.0f, 0, 1},
        {"out wide on the other side", kLastLine, -6000.0f, 0, 1},
        {"out wide, within the wider reach", kLastLine - 511.0f, 6000.0f, 0, 1},
        {"out wide, at the wider reach", kLastLine - 512.0f, 6000.0f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cmtShotAngleA(8, c.x, c.z), c.a) << c.what;
        EXPECT_EQ(cmtShotAngleB(8, c.x, c.z), c.b) << c.what;
    }
    // Level with a last line drawn up at the zone's edge, and just inside it.
    for (float x : {6681.0f, 6682.0f}) {
        // The line moves with the holder, so his distance to it stays 0 and the zone's edge alone
        // decides. A z of 8000 keeps the post out of sight for angle B.
        for (int q = 13; q <= 22; q++) place(q, x, 0.0f);
        const int inside = x > 6681.0f ? 1 : 0;
        EXPECT_EQ(cmtShotAngleA(8, x, 0.0f), inside) << x;
        EXPECT_EQ(cmtShotAngleB(8, x, 8000.0f), inside) << x;
    }
}

TEST_F(Holders, TheNearPostIsInSightWithin45DegreesEitherWay) {
    EXPECT_EQ(cmtNearPostDirection(13465.0f - 2465.0f, 939.0f), 0u) << "level with the post";
    // Places on the last line whose direction to the post is each edge of the arc.
    struct Edge {
        uint32_t direction;
        int inSight;
    } const edges[] = {{8191, 1}, {8192, 1}, {8193, 0}, {57344, 0}, {57345, 1}, {57346, 1}};
    for (const Edge& e : edges) {
        bool found = false;
        // Directions are whole numbers, so a fitting z is searched for. At a depth of 2465 a step
        // of 0.125 turns the direction by about half a part at most, so no edge value is jumped
        // over.
        for (float z = -8000.0f; z <= 8000.0f && !found; z += 0.125f) {
            if (cmtNearPostDirection(kLastLine, z) != e.direction) continue;
            found = true;
            EXPECT_EQ(cmtShotAngleA(8, kLastLine, z), e.inSight) << "direction " << e.direction;
            EXPECT_EQ(cmtShotAngleB(8, kLastLine, z), 1 - e.inSight) << "direction " << e.direction;
        }
        EXPECT_TRUE(found) << "no place on the line at direction " << e.direction;
    }
}

TEST_F(Holders, TheAnglesAreTakenInTheHoldersOwnAttackDirection) {
    // Side 1 attacks towards negative x: the same place, mirrored.
    for (int q = 2; q <= 11; q++) place(q, -10000.0f, 0.0f);
    // The angle functions take x in the asking side's own direction. Person 3 at -11000 therefore
    // gives side 1 a last line of +11000, and the calls below pass positive places for person 20.
    place(3, -kLastLine, 4000.0f);
    EXPECT_EQ(cmtOppLastLineX(20), kLastLine);
    EXPECT_EQ(cmtShotAngleA(20, kLastLine, 0.0f), 1);
    EXPECT_EQ(cmtShotAngleB(20, kLastLine, 6000.0f), 1);
}

TEST_F(Holders, EachZoneIsCalledOnceWhileTheSameManHoldsTheBall) {
    CmtNode* n = chain();
    said(2);
    EXPECT_EQ(n->step, cmtHolderStart) << "nobody on the ball";
    BallHolder = 8;
    place(8, kLastLine, 0.0f);
    std::vector<uint32_t> got = said(5);
    EXPECT_EQ(count(got, CMT_GROUP_HOLDER_OPENING), 1) << "looking for an opening, once";
    EXPECT_EQ(count(got, CMT_GROUP_HOLDER_UP), 0);
    // Going from z 0 to 6000 on the same line swaps angle A for angle B without a change of
    // holder. The zones are remembered separately, so the second line is still due.
    place(8, kLastLine, 6000.0f);
    got = said(5);
    EXPECT_EQ(count(got, CMT_GROUP_HOLDER_UP), 1) << "holding it up out wide, once";
    place(8, kLastLine, 0.0f);
    EXPECT_TRUE(said(5).empty()) << "both said for this holder";
    // Another man on the ball starts the chain again.
    BallHolder = 9;
    place(9, kLastLine, 0.0f);
    got = said(5);
    EXPECT_EQ(count(got, CMT_GROUP_HOLDER_OPENING), 1);
    EXPECT_EQ(n->locals[2], 9u);
}

TEST_F(Holders, TheChainLetsGoWhenTheBallIsLostOrARestartHoldsIt) {
    CmtNode* n = chain();
    BallHolder = 8;
    place(8, 0.0f, 0.0f);  // nowhere near goal
    said(2);
    EXPECT_EQ(n->step, cmtHolderZoneCalls);
    BallHolder = 0;
    said(1);
    EXPECT_EQ(n->step, cmtHolderStart) << "the ball lost";
    BallHolder = 8;
    said(1);
    ASSERT_EQ(n->step, cmtHolderZoneCalls);
    cmtStateSet(10, 1);
    // The holder is put where the opening line would be due, so the silence comes from the restart
    // and not from his position.
    place(8, kLastLine, 0.0f);
    EXPECT_TRUE(said(1).empty()) << "a restart holds the chain";
    EXPECT_EQ(n->step, cmtHolderStart);
}

TEST_F(Holders, AnUnplayedZoneLineIsTriedAgain) {
    CmtNode* n = chain();
    BallHolder = 8;
    place(8, kLastLine, 0.0f);
    // A request without rows cannot play, and locals[0], the mark for the opening line, must then
    // stay 0. If asking alone set the mark, the line would be lost for this holder.
    cmtTestPhraseTable({CMT_GROUP_HOLDER_UP});  // the opening line has no rows
    said(3);
    EXPECT_EQ(n->locals[0], 0u);
    cmtTestPhraseTable(kGroups);
    EXPECT_EQ(count(said(2), CMT_GROUP_HOLDER_OPENING), 1);
    EXPECT_EQ(n->locals[0], 1u);
}

TEST_F(Holders, AStrongHolderOutsideHisOwnBoxIsNamed) {
    // Bit 8 needs a rescaled ability above 90, with the division cut to a whole number: 95 gives
    // 5500 / 60 = 91.67, taken as 91, while 94 gives exactly 90 and fails.
    struct Case {
        const char* what;
        uint32_t ability;  // bits 14..20 of the ability word
        float x;
        int bit8;
    } const cases[] = {
        {"a strong holder up the pitch", 100, 10000.0f, 1},
        {"rescaled to just above 90", 95, 10000.0f, 1},   // (95 - 40) x 100 / 60 = 91
        {"rescaled to 90", 94, 10000.0f, 0},              // (94 - 40) x 100 / 60 = 90
        {"an ordinary holder", 60, 10000.0f, 0},
        {"a strong holder in his own box", 100, -12000.0f, 0},
    };
    for (const Case& c : cases) {
        mtSquadRecord(0, mtPersons[8].squadSlot)->ability[0] = c.ability << 14;
        place(8, c.x, 0.0f);
        LastToucherHistory[0] = 8;
        CmtNode probe{};
        void* const links[CMT_NODE_ARGS] = {&CmtWork.marks, &CmtWork.context, &CmtWork.standing, &CmtWork.playLog};
        cmtNodeSetArgs(&probe, links);
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, CMT_BITS_OWN_BOX, &w);
        cmtOwnBoxBits(&probe, &set);
        EXPECT_EQ(cmtVarGet(&set, 8), c.bit8) << c.what;
    }
}

TEST_F(Holders, TheRunPhraseNamesAStrongRunnerWithAMateLevelAndHisStamina) {
    // Bit 11 needs more than 80 percent stamina, a speed of at least 7808 and valueB 0; bit 25
    // needs less than 20 percent. 48600 / 60000 is 81 percent and 11400 / 60000 is 19. Despite the
    // name staminaUsed, a larger value means fresher legs.
    struct Case {
        const char* what;
        uint32_t ability;
        bool mateLevel;       // a team-mate level with him in the middle
        uint32_t staminaUsed;  // of 60000 a second
        int32_t carry;
        uint8_t valueB;
        std::vector<uint32_t> on, off;
    } const cases[] = {
        {"strong, a mate level", 100, true, 30000, 0, 0, {22}, {11, 25}},
        {"strong, nobody level", 100, false, 30000, 0, 0, {}, {22}},
        {"ordinary, a mate level", 60, true, 30000, 0, 0, {}, {22}},
        {"rescaled to 91, a mate level", 95, true, 30000, 0, 0, {22}, {}},
        {"rescaled to 90, a mate level", 94, true, 30000, 0, 0, {}, {22}},
        {"fresh legs at a sprint", 60, false, 48600, 7808, 0, {11}, {25}},
        {"fresh legs, not sprinting", 60, false, 48600, 7807, 0, {}, {11}},
        {"at 80 percent", 60, false, 48000, 7808, 0, {}, {11}},
        {"a sprint while dribbling", 60, false, 48600, 7808, 1, {}, {11}},
        {"tired", 60, false, 11400, 0, 0, {25}, {11}},
        {"at 20 percent", 60, false, 12000, 0, 0, {}, {25}},
    };
    for (const Case& c : cases) {
        SetUp();
        SquadParamRecord* s = mtSquadRecord(0, mtPersons[7].squadSlot);
        s->ability[0] = c.ability << 14;
        s->stamina = c.staminaUsed;
        s->staminaScale = 60000;
        for (int q = 1; q <= 11; q++) place(q, -8000.0f, 8000.0f);  // on the wing, behind him
        place(7, 5000.0f, 0.0f);  // he has run on from where the phrase looks
        // The mate is 4000 away from the runner's present place but 1000 from the record's runX of
        // 0, so being level is judged from the record.
        if (c.mateLevel) place(5, 1000.0f, 0.0f);
        BallHolder = 7;
        mtPersons[7].runSpeed = c.carry;
        CmtRunRecord r{};
        r.runner = 7, r.side = 0, r.valueB = c.valueB;
        r.runX = 0.0f, r.runZ = 0.0f;
        uint32_t w = 0;
        CmtVariantSet set{};
        cmtVarInit(&set, 32, &w);
        cmtRunBits(&r, &set);
        // The two lists name the bits a case is about; other bits may be either way.
        for (uint32_t b : c.on) EXPECT_EQ(cmtVarGet(&set, b), 1) << c.what << " bit " << b;
        for (uint32_t b : c.off) EXPECT_EQ(cmtVarGet(&set, b), 0) << c.what << " bit " << b;
        TearDown();
    }
}

TEST_F(Holders, TheStaminaPercentIsOfTheSlotsOwnScale) {
    SquadParamRecord* s = mtSquadRecord(0, mtPersons[7].squadSlot);
    s->stamina = 4000000000u;  // the product with 100 passes 32 bits
    s->staminaScale = 50000;
    // 4000000000 x 100 / 50000 = 8000000, with no cap at 100. A 32-bit product would wrap to
    // 568041472 and give 11360.
    EXPECT_EQ(cmtMvStaminaPercent(7), 8000000);
    s->staminaScale = 0;
    EXPECT_EQ(cmtMvStaminaPercent(7), 0) << "a slot without a scale";
}

TEST_F(Holders, TheBallInTheBoxEndsWithAStopOrARestart) {
    struct Case {
        const char* what;
        int stateByte;
        uint32_t bit;
    } const cases[] = {{"play stopped", 4, 0}, {"a restart", 6, 1}};
    for (const Case& c : cases) {
        SetUp();
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.marks};
        // The watcher is set straight to this step, so no ball has to be played into the box
        // first. Two ticks with a count of 1 show that the line is not repeated.
        cmtCreateKick78Watcher(links)->step = cmtKick78After;
        cmtStateSet(c.stateByte, 1);
        const std::vector<uint32_t> got = said(2);
        EXPECT_EQ(count(got, CMT_GROUP_HOLDER_END), 1) << c.what;
        TearDown();
    }
}

}  // namespace
