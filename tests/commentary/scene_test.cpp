// Scene events, the talk rotation and the scene mode from scripted match
// state: which events a stoppage, a restart or a kick-off offers and that
// each comes once, node 40's three talking points, the scene follow nodes,
// the scene-code remark and the injury lines of a stoppage, and the scene
// mode's triggers, and the situation-12 kick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "commentary/asks.h"
#include "commentary/kickscene.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/period.h"
#include "commentary/phrases.h"
#include "commentary/restarts.h"
#include "commentary/scene.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "commentary/stoppage.h"
#include "commentary/talk.h"
#include "database/database.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/commentbytes.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/scenepersons.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/winner.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/modestack.h"
#include "sound/driver/speech.h"
#include "support/phrasegroups.h"
#include "support/reset.h"

namespace {

// The kick scene's groups 30, 31 and 32 are not in this list. The tests for them build a phrase
// table of their own, which takes the place of the one from SetUp.
constexpr uint32_t kGroups[] = {55, 56, 57, 58, 69, 70, 71, 72, 73, 74, 75, 76, 77, 94,
                                107, 108, 109, 110, 111, 112, 113, 114, 120, 121, 124};

int gNoticeStep = -1;  // the step notice A shows, -1 none
// Takes the place of the real notice query through cmtMvNoticeATest. It reads the global on each
// call, so a test can raise or change the notice between ticks.
int noticeA(int step) { return gNoticeStep == step ? 1 : 0; }

// Also the base of the scene mode and kick scene fixtures, which run this SetUp first and then add
// their own watcher. They add no TearDown, so whatever they change has to be put back by the one
// here.
struct SceneEvents : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(1024, 0);
    uint8_t* savedBlock = nullptr;
    CmtAskFn savedAsks[CMT_ASKS] = {};
    void SetUp() override {
        c9Reset();
        sndSpeechInit();
        cmtTestPhraseTable(kGroups);
        cmtTestSpeechStart(block, savedBlock);
        // A fixed seed makes the random choices the same in each run.
        cmtRandSeed(7);
        cmtTestWorkStart();
        cmtBookingReset(&CmtWork.booking, 1);
        cmtRuleRecordReset(&CmtWork.rules, 1);
        cmtTalkRotationReset();
        // The whole table of ask functions is saved, since derived fixtures and single tests
        // replace entries in it. TearDown copies it back, so a test can overwrite any entry
        // without noting which.
        std::memcpy(savedAsks, cmtAsks, sizeof cmtAsks);
        // Same numbering as in the squad lists: persons 1 to 11 are side 0 with slots 0 to 10, and
        // 12 onwards side 1 from slot 0. Person 5 is thus slot 4 and person 14 slot 2.
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
            mtPersons[i].squadSlot = uint8_t(i >= 12 ? i - 12 : i - 1);
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].pos[0] = mtPersons[i].pos[2] = 0.0f;
        }
        // Everyone starts usable and without cards, because an injured person who is not usable is
        // not offered as an injury event.
        for (SquadParamRecord& r : mtSquad) r.yellowCards = r.redCard = 0, r.usable = 1;
        mtCommentBytes = MtCommentBytes{};
        // 255 means nobody. It must follow the clearing above, since the zero left there would
        // read as a person's number. The two scene persons get 255 for the same reason.
        mtCommentBytes.injuryPerson = 255;
        refHeldRestartFlag = 0;
        mtScenePersonA = mtScenePersonB = 255;
        mtSceneFlag = 0;
        // The kicker is on side 0 and his partner on side 1, which the kick scene tests rely on.
        SetPieceKicker = 7, SetPiecePartner = 15;
        FoulSceneState = FoulSceneStateRecord{};
        FoulSceneState.foulClass = 1;
        mtRestartKind = 8;
        gNoticeStep = -1;
        cmtMvNoticeATest = noticeA;
        // The 240-frame waits are measured on this counter. Starting at 1000 makes the limits easy
        // to follow: 1239 is one frame too early and 1240 is due.
        sysModeStack.level[0].counter = 1000;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        inPlay();
    }
    void TearDown() override {
        std::memcpy(cmtAsks, savedAsks, sizeof cmtAsks);
        // The hook is a global and would otherwise still answer for the notice in later tests.
        cmtMvNoticeATest = nullptr;
        mtCommentBytes = MtCommentBytes{};
        mtCommentBytes.injuryPerson = 255;
        refHeldRestartFlag = 0;
        // The block belongs to the fixture and is freed with it, so the database slot gets its
        // former pointer back first.
        dbBlocks.block[0] = savedBlock;
        cmtPhraseFileUnload();
        cmtSchedClear();
        cmtSpeechQueueClear();
        c9Reset();
    }
    static void inPlay() {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtSetSeqState(SEQ_2_STEP, 0);
    }
    // Changes the situation and its step but not the stage, which stays in play from SetUp.
    static void situation(uint8_t s, uint8_t step = 0) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static std::vector<uint32_t> said(int n) { return cmtTestSaid(n, kGroups); }
    static int count(const std::vector<uint32_t>& v, uint32_t g) { return int(std::count(v.begin(), v.end(), g)); }
    // Counts rather than finds, so a test can tell one node from two with the same id. Finished
    // nodes still in the list are left out.
    static int live(uint32_t id) {
        int n = 0;
        for (CmtNode* p = cmtSched.head.next; p != &cmtSched.tail; p = p->next) n += p->id == id && !p->finished;
        return n;
    }
    static CmtNode* stoppageWatch() {
        // The order is fixed, since nodes find their links by index; the null keeps the booking at
        // index 4 and the marks at index 5.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context, &CmtWork.standing, nullptr,
                                            &CmtWork.booking, &CmtWork.marks};
        return cmtCreateStoppageWatcher(links);
    }
    static CmtNode* rotation() {
        // The match context is passed twice, at index 3 and at index 6.
        void* const links[CMT_NODE_ARGS] = {&CmtWork.rules,   &CmtWork.standing, &CmtWork.goal,    &CmtWork.context,
                                            &CmtWork.booking, &CmtWork.playLog,  &CmtWork.context, &CmtWork.marks};
        return cmtCreateTalkRotation(links);
    }
};

// The bits a request sets: the group is said once for each bit its one node
// is made to test.
template <class Speak>
std::vector<uint32_t> probe(uint32_t group, uint32_t bits, Speak speak) {
    // Finds which condition bits a request sets without looking inside it. For each bit the phrase
    // table is rebuilt, the group's node is made to depend on that bit alone, and the request is
    // made again; if it speaks, the bit was set. The result rises from low to high and can be
    // compared with a whole list. speak runs once per bit, so it has to be repeatable.
    std::vector<uint32_t> got;
    for (uint32_t b = 0; b < bits; b++) {
        cmtTestPhraseTable(kGroups);
        PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[group][0]]];
        // The 14-bit condition field is emptied before b goes in, and the node's other flags are
        // kept.
        r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
        // Queue and last-group memory are cleared so that the answer for one bit has no bearing on
        // the next.
        cmtSpeechQueueClear();
        cmtLastGroupReset();
        if (speak()) got.push_back(b);
    }
    return got;
}
// A node's step run once on its own.
std::vector<uint32_t> probeNode(uint32_t group, uint32_t bits, uint32_t id, CmtStepFn step, void* link1 = nullptr,
                                void* link2 = nullptr) {
    return probe(group, bits, [&] {
        // The scheduler starts empty for each bit. A node left from the bit before could otherwise
        // speak, or hold on to a step it had reached.
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        CmtNode* n = cmtNodeCreate(id, step, 3);
        // Only links 1 and 2 can be given, and either may be null. A step that needs others has to
        // be set up by hand, as some tests below do.
        cmtNodeSetArg(n, link1, 1);
        cmtNodeSetArg(n, link2, 2);
        const std::vector<uint32_t> heard = cmtTestSaid(1, kGroups);
        return std::find(heard.begin(), heard.end(), group) != heard.end();
    });
}

TEST_F(SceneEvents, EachEventIsOfferedOnceInItsOrderAndTheMaskRemembersIt) {
    // All four conditions hold from the start and stay true, so it is the mask alone that moves
    // the pick from one event to the next.
    mtCommentBytes.sceneStrike = 1;
    mtCommentBytes.injuryPerson = 5;
    refHeldRestartFlag = 1;
    mtCommentBytes.restartAsked = 1;
    struct Step {
        uint32_t id;
        CmtStepFn step;
        uint32_t mask;
    } const steps[] = {
        {CMT_NODE_SCENE_STRIKE, cmtScenePhraseStrike, CMT_PICK_STRIKE},
        {CMT_NODE_INJURY, cmtPhraseInjury, CMT_PICK_STRIKE | CMT_PICK_INJURY},
        {CMT_NODE_RESTART_KIND, cmtRestartKindThen, CMT_PICK_STRIKE | CMT_PICK_INJURY | CMT_PICK_HELD_RESTART},
        {CMT_NODE_RESTART_STEP, cmtPhraseCard,
         CMT_PICK_STRIKE | CMT_PICK_INJURY | CMT_PICK_HELD_RESTART | CMT_PICK_ASKED_RESTART},
    };
    uint32_t mask = 0;
    for (const Step& s : steps) {
        uint32_t id = 0;
        CmtStepFn step = nullptr;
        ASSERT_EQ(cmtScenePick(&mask, &id, &step), 1) << std::hex << s.id;
        EXPECT_EQ(id, s.id);
        EXPECT_EQ(step, s.step) << std::hex << s.id;
        EXPECT_EQ(mask, s.mask) << std::hex << s.id;
    }
    // The 7 is a marker: a pick that finds nothing returns 0 and leaves the id as it was. The call
    // also shows that the step pointer may be null.
    uint32_t id = 7;
    EXPECT_EQ(cmtScenePick(&mask, &id, nullptr), 0) << "each once, although all still hold";
    EXPECT_EQ(id, 7u);
    // Without a mask there is nothing to remember the picks in, and the answer is 0.
    EXPECT_EQ(cmtScenePick(nullptr, &id, nullptr), 0);
}

TEST_F(SceneEvents, TheInjuryEventNeedsAUsableInjuredPersonOrTheInjuryByte) {
    // The injury byte is enough by itself: person 5 is refused when not usable, but offered again,
    // still not usable, once the byte is 9.
    struct Case {
        uint8_t person, byte, usable;
        bool offered;
    } const cases[] = {
        {255, 0, 1, false}, {5, 0, 1, true}, {5, 0, 0, false}, {255, 9, 1, true}, {5, 9, 0, true},
    };
    for (const Case& c : cases) {
        mtCommentBytes.injuryPerson = c.person;
        mtCommentBytes.injuryByte = c.byte;
        mtSquad[4].usable = c.usable;  // person 5's squad slot
        // A fresh mask for each case, or the first offer would block all the later ones.
        uint32_t mask = 0, id = 0;
        EXPECT_EQ(cmtScenePick(&mask, &id, nullptr), c.offered ? 1 : 0) << int(c.person) << " " << int(c.byte);
        if (c.offered) {
            EXPECT_EQ(id, uint32_t(CMT_NODE_INJURY));
        }
    }
}

TEST_F(SceneEvents, AStoppageOffersTheStrikeOnceAndForgetsItsMaskWhenPlayResumes) {
    CmtNode* w = stoppageWatch();
    // Lets the watcher see running play before the whistle.
    said(2);
    situation(SIT_6_FOUL_WHISTLE);
    said(1);
    mtCommentBytes.sceneStrike = 1;
    mtScenePersonA = 9;
    std::vector<uint32_t> heard = said(20);
    EXPECT_EQ(count(heard, 56), 1) << "the strike, once for the stoppage";
    // Local 3 of the watcher holds the mask of events offered in this stoppage.
    EXPECT_EQ(cmtNodeGetLocal(w, 3), uint32_t(CMT_PICK_STRIKE));
    EXPECT_EQ(cmtBank.pickedPerson, 9);
    inPlay();
    said(2);
    EXPECT_EQ(cmtNodeGetLocal(w, 3), 0u) << "a new stoppage may offer it again";
    // The strike byte was never lowered, so the second call comes from the emptied mask alone.
    situation(SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(count(said(10), 56), 1);
}

TEST_F(SceneEvents, AHeldRestartSaysItsKindThenWaitsForTheCardAndFinishes) {
    stoppageWatch();
    said(2);
    situation(SIT_6_FOUL_WHISTLE);
    said(1);
    refHeldRestartFlag = 1;
    std::vector<uint32_t> heard = said(3);
    EXPECT_EQ(count(heard, 121), 1) << "the restart kind";
    // The node that spoke is still alive under the same id. That it finishes after a card is
    // tested separately below.
    EXPECT_EQ(live(CMT_NODE_RESTART_KIND), 1) << "now the card step waits for a card scene";
}

TEST_F(SceneEvents, TheRestartKindNamesTheHeldFlagTheArgumentAndTheKindByte) {
    // Bit 0 comes with either the flag or the argument. The argument brings bit 6, and without it
    // bit 7 is set. The kind byte adds its own: 0 gives 8, 1 gives 2 and 3 gives 4. Kind 8 gives 9
    // without the argument, but the case with the argument has bit 1 and no 9.
    struct Case {
        int held;
        uint8_t flag, kind;
        std::vector<uint32_t> bits;
    } const cases[] = {
        {0, 0, 3, {4, 7}}, {0, 1, 0, {0, 7, 8}}, {1, 0, 8, {0, 1, 6}}, {0, 0, 8, {7, 9}}, {0, 0, 1, {2, 7}},
    };
    for (const Case& c : cases) {
        refHeldRestartFlag = c.flag;
        mtRestartKind = c.kind;
        std::vector<uint32_t> got;
        cmtRequestTrace = nullptr;
        // Read the bits through a one-node group keyed on each bit in turn.
        for (uint32_t b = 0; b < 10; b++) {
            cmtTestPhraseTable(kGroups);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[121][0]]];
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            cmtSpeechQueueClear();
            cmtLastGroupReset();
            if (cmtSayRestartKind(c.held)) got.push_back(b);
        }
        EXPECT_EQ(got, c.bits) << c.held << " " << int(c.flag) << " " << int(c.kind);
    }
}

// Node 40: entries 11, 12 and 13 of the rule table in turn, on silent ticks.
TEST_F(SceneEvents, TheRotationTriesItsThreeEntriesInTurnOnlyWhileSilent) {
    CmtNode* n = rotation();
    for (uint32_t t = 0; t < 6; t++) {
        // Local 1 is the turn. It moves on by one each silent tick and wraps after the third, so
        // 0, 1 and 2 stand for table entries 11, 12 and 13.
        EXPECT_EQ(cmtNodeGetLocal(n, 1), t % 3);
        said(1);
    }
    cmtSpeechQueue.count = 1;  // a line still queued
    // The scheduler is ticked on its own here, with no listening helper around it. Six ticks had
    // brought the turn back to 0, and it must still be 0 afterwards.
    cmtSchedTick();
    EXPECT_EQ(cmtNodeGetLocal(n, 1), 0u) << "speech holds the rotation";
    cmtSpeechQueueClear();
    EXPECT_EQ(cmtRuleTable[11].handler, cmtRuleFinalZone);
    EXPECT_EQ(cmtRuleTable[12].handler, cmtRuleInjuryNotice);
    EXPECT_EQ(cmtRuleTable[13].handler, cmtRuleSceneFollow);
}

TEST_F(SceneEvents, TheFinalZoneRemarkIsMadeOnceForTheSideThatAsks) {
    MatchControlledSides = 3;
    CmtNode* n = rotation();
    // Nine ticks give each of the three entries three turns.
    EXPECT_EQ(count(said(9), 55), 0) << "no side asks";
    mtCommentBytes.sideRequest[0] = mtCommentBytes.sideRequest[1] = 1;
    // The ball's place is checked as well as the request: both sides ask by now, and still nothing
    // is said until the ball is back at 0.
    mtBall->pos[0] = 9000.0f;  // the ball in the final zone
    EXPECT_EQ(count(said(9), 55), 0) << "silent while the ball is in the final zone";
    mtBall->pos[0] = 0.0f;
    std::vector<uint32_t> heard = said(9);
    EXPECT_EQ(count(heard, 55), 1);
    EXPECT_EQ(cmtBank.subjectSide, 1) << "side 1 when both ask";
    // Local 0 is the mark that the remark was made. It lives in the node, so a new rotation could
    // make it again.
    EXPECT_EQ(cmtNodeGetLocal(n, 0), 1u);
    EXPECT_EQ(count(said(30), 55), 0) << "once per node 40";
}

TEST_F(SceneEvents, TheFinalZoneRemarkTakesSideOneAlone) {
    MatchControlledSides = 3;
    mtCommentBytes.sideRequest[1] = 1;
    rotation();
    // Three ticks are one full round, so the final zone entry gets exactly one turn.
    EXPECT_EQ(count(said(3), 55), 1);
    EXPECT_EQ(cmtBank.subjectSide, 1);
}

TEST_F(SceneEvents, TheHeldRestartsEventSaysTheKindWithoutItsArgument) {
    refHeldRestartFlag = 1;
    mtRestartKind = 3;
    // Bit 7 without bit 6 shows that the node passes no held argument, and bit 0 comes from the
    // flag instead. Kind 3 adds bit 4.
    EXPECT_EQ(probeNode(121, 10, CMT_NODE_RESTART_KIND, cmtRestartKindThen), (std::vector<uint32_t>{0, 4, 7}));
}

TEST_F(SceneEvents, TheFinalZoneRemarkNeedsBothSidesFavoured) {
    mtCommentBytes.sideRequest[0] = 1;
    for (uint8_t favour : {0, 1, 2}) {
        // A new rotation for each value, because both the turn and the mark of a remark already
        // made are kept in the node.
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        MatchControlledSides = favour;
        rotation();
        EXPECT_EQ(count(said(9), 55), 0) << int(favour);
    }
    cmtSchedClear();
    cmtSchedInit(CmtWork.pool, CMT_NODES);
    // The same request as in the loop, so the change to 3 is what lets the remark through. Side 0
    // alone asks and becomes the subject.
    MatchControlledSides = 3;
    rotation();
    EXPECT_EQ(count(said(9), 55), 1);
    EXPECT_EQ(cmtBank.subjectSide, 0);
}

TEST_F(SceneEvents, TheInjuryNoticeWaitsForItsStepAndTries240FramesApart) {
    mtCommentBytes.injuryPerson = 14;
    mtCommentBytes.injuryCode = 4;
    // This call answers 0 with the notice down, and the 240 frames run from it: at 1239 the answer
    // is still no, and at 1240 it is yes.
    EXPECT_EQ(cmtInjuryNoticeReady(), 0) << "notice A is not up: the counter is kept";
    gNoticeStep = 1;
    sysModeStack.level[0].counter = 1239;
    EXPECT_EQ(cmtInjuryNoticeReady(), 0) << "239 frames after the last try";
    sysModeStack.level[0].counter = 1240;
    EXPECT_EQ(cmtInjuryNoticeReady(), 1);
    EXPECT_EQ(cmtBank.pickedPerson, 14);
    mtBall->pos[0] = -7962.0f;
    // Neither this refusal nor the one for a missing person starts the 240 frames again, since the
    // rotation further down speaks without the counter having been moved.
    EXPECT_EQ(cmtInjuryNoticeReady(), 0) << "the ball too far from midfield";
    mtBall->pos[0] = 0.0f;
    mtCommentBytes.injuryPerson = 255;
    EXPECT_EQ(cmtInjuryNoticeReady(), 0) << "nobody injured";
    mtCommentBytes.injuryPerson = 14;
    CmtNode* n = rotation();
    // The turn is set by hand so that the very next tick reaches entry 12 and the others are not
    // involved.
    cmtNodeSetLocal(n, 1, 1);  // the injury notice's turn
    EXPECT_EQ(count(said(1), 70), 1);
}

TEST_F(SceneEvents, AKeeperWithTheBallInHisBoxStartsTheSceneFollowNodes) {
    CmtNode* n = rotation();
    cmtNodeSetLocal(n, 1, 2);  // the scene follow's turn
    // Person 1 is side 0's keeper, whose own goal lies towards negative x, so -12000 puts him in
    // his box.
    BallHolder = 1;
    mtPersons[1].pos[0] = -12000.0f;  // in front of his own goal
    EXPECT_EQ(count(said(1), 94), 1);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESULT), 1);
    EXPECT_EQ(live(CMT_NODE_SCENE_WAIT), 1);
    // The tick before moved the turn on, so it is set back each time. Without that, the silence
    // would only show that another entry had its turn.
    cmtNodeSetLocal(n, 1, 2);
    EXPECT_EQ(count(said(1), 94), 0) << "not again within 240 frames";
    sysModeStack.level[0].counter += 240;
    cmtNodeSetLocal(n, 1, 2);
    EXPECT_EQ(count(said(1), 94), 1);
    EXPECT_EQ(live(CMT_NODE_SCENE_WAIT), 1) << "one wait at a time: it lives until play stops";
    mtPersons[1].pos[0] = 0.0f;
    // Another 240 frames pass first, so that the wait cannot be the reason for the silence and
    // only his position can.
    sysModeStack.level[0].counter += 240;
    cmtNodeSetLocal(n, 1, 2);
    EXPECT_EQ(count(said(1), 94), 0) << "outside his box";
}

TEST_F(SceneEvents, TheSceneResultGivesUpAfterFiveSeconds) {
    void* const links[CMT_NODE_ARGS] = {};
    CmtNode* n = cmtNodeCreate(CMT_NODE_SCENE_RESULT, cmtSceneResult, CMT_SCENE_RESULT_PRIORITY);
    cmtNodeSetArgs(n, links);
    // One tick short of the limit: 299 of 300 leave the node alive and the next one ends it.
    said(299);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESULT), 1);
    said(1);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESULT), 0) << "5 x 60 ticks";
}

TEST_F(SceneEvents, TheSceneWaitSaysTheHeldRestartAndHandsOverToTheCard) {
    // The same eight links in the same order as rotation() uses.
    void* const links[CMT_NODE_ARGS] = {&CmtWork.rules,   &CmtWork.standing, &CmtWork.goal,    &CmtWork.context,
                                        &CmtWork.booking, &CmtWork.playLog,  &CmtWork.context, &CmtWork.marks};
    CmtNode* w = cmtNodeCreate(CMT_NODE_SCENE_WAIT, cmtSceneWait, CMT_SCENE_WAIT_PRIORITY);
    cmtNodeSetArgs(w, links);
    said(5);
    EXPECT_EQ(live(CMT_NODE_SCENE_WAIT), 1) << "waits while play runs";
    situation(SIT_6_FOUL_WHISTLE, 30);
    EXPECT_EQ(count(said(1), 121), 1);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESUME), 1);
    // The wait is not replaced by a new node: it keeps its id and goes on at the card step, while
    // a separate node watches for play to resume.
    EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_SCENE_WAIT, cmtPhraseCard), 1);
    // Once play runs, the resume node finishes and both the talk rotation and the scene result are
    // live again, although this test created neither.
    situation(SIT_1_OPEN_PLAY, 1);
    said(1);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESUME), 0) << "play runs again: the watchers are back";
    EXPECT_EQ(live(CMT_NODE_TALK_ROTATION), 1);
    EXPECT_EQ(live(CMT_NODE_SCENE_RESULT), 1);
}

TEST_F(SceneEvents, ACardOnTheRestartStepGoesOnToTheInjuryLineAndOnTheHeldRestartFinishes) {
    // Only the booking is linked, at index 4; the card step manages without the others.
    void* const links[CMT_NODE_ARGS] = {nullptr, nullptr, nullptr, nullptr, &CmtWork.booking};
    // Both events run the same step function, and the node's id decides what follows the card: the
    // asked restart goes on to the injury line in group 73, while the held restart stops after
    // group 72. Either way the node is gone within three ticks.
    for (uint32_t id : {uint32_t(CMT_NODE_RESTART_STEP), uint32_t(CMT_NODE_RESTART_KIND)}) {
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        CmtNode* a = cmtNodeCreate(id, cmtPhraseCard, 3);
        cmtNodeSetArgs(a, links);
        // The decision, the armed foul end and step 4 of the whistle together make the card line
        // due at once.
        CmtWork.booking.decision = 1;
        FoulSceneState.flags = FOUL_END_ARMED;
        situation(SIT_6_FOUL_WHISTLE, 4);
        std::vector<uint32_t> heard = said(3);
        EXPECT_EQ(count(heard, 72), 1) << std::hex << id;
        EXPECT_EQ(count(heard, 73), id == CMT_NODE_RESTART_STEP ? 1 : 0) << "the long injury line after the card";
        EXPECT_EQ(live(id), 0);
    }
}

TEST_F(SceneEvents, TheStoppageTypeNamesTheFoulType) {
    // Type 0 sets nothing at all, while each other type listed sets bit 0 along with its own: type
    // 2, for example, gives 0, 5 and 6.
    struct Case {
        uint32_t type;
        std::vector<uint32_t> bits;
    } const cases[] = {{0, {}}, {1, {0, 1}}, {2, {0, 5, 6}}, {3, {0, 14}}, {4, {0, 17}},
                       {5, {0, 20}}, {7, {0, 11}}, {8, {0, 29}}};
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        for (uint32_t b = 0; b < 31; b++) {
            cmtTestPhraseTable(kGroups);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[77][0]]];
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            cmtSchedClear();
            cmtSchedInit(CmtWork.pool, CMT_NODES);
            CmtNode* n = cmtNodeCreate(CMT_NODE_STOPPAGE_TYPE, cmtPhraseStoppageType, 3);
            // The foul type reaches the step through local 0, not through a link, which is why the
            // node is made here and probeNode is not used.
            cmtNodeSetLocal(n, 0, c.type);
            if (count(said(1), 77)) got.push_back(b);
        }
        EXPECT_EQ(got, c.bits) << c.type;
    }
}

TEST_F(SceneEvents, WithTheRestartNoticeUpTheFoulLinesAreSkipped) {
    stoppageWatch();
    said(2);
    // Raised before the whistle, so the watcher finds the notice already up when the stoppage
    // begins.
    gNoticeStep = 0;
    situation(SIT_6_FOUL_WHISTLE);
    std::vector<uint32_t> heard = said(6);
    EXPECT_EQ(count(heard, 57), 0);
    EXPECT_EQ(count(heard, 71), 0);
    EXPECT_EQ(count(heard, 124), 0);
    EXPECT_EQ(count(heard, 121), 1) << "the restart kind in their place";
}

TEST_F(SceneEvents, TheFoulsInjuryLineWaitsForTheTreatmentAndNamesItsKind) {
    // Two conditions steer the step. Without the injury flag nothing is said and the node goes on
    // at once; with it, the line waits for the counter to reach 2, so 1 keeps the node where it
    // is. Of the spoken cases, kind 0 sets bit 1 and kinds 1 and 2 set bit 2, while codes 4, 3 and
    // 1 set bits 4, 5 and 6. Bits 0 and 9 are in all three.
    struct Case {
        uint8_t flag, counter, kind, code;
        int injuryClass;  // the fouled player's absence class, 0 none
        std::vector<uint32_t> bits;  // empty: nothing said
    } const cases[] = {
        {0, 2, 0, 0, 0, {}},         // no injury: on to the consequences at once
        {1, 1, 0, 0, 0, {}},         // the treatment has not come far enough
        {1, 2, 0, 4, 0, {0, 1, 4, 9}},
        {1, 2, 2, 1, 0, {0, 2, 6, 9}},
        {1, 3, 1, 3, 0, {0, 2, 5, 9}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        bool moved = false;
        for (uint32_t b = 0; b < 10; b++) {
            cmtTestPhraseTable(kGroups);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[73][0]]];
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            cmtSchedClear();
            cmtSchedInit(CmtWork.pool, CMT_NODES);
            mtCommentBytes.injuryFlag = c.flag, mtCommentBytes.injuryCounter = c.counter;
            mtCommentBytes.injuryKind = c.kind, mtCommentBytes.injuryCode = c.code;
            situation(SIT_16_INJURY_SCENE, 3);
            cmtStateSet(CMT_STATE_STOPPAGE, 1);
            cmtNodeCreate(CMT_NODE_INCIDENT, cmtPhraseFoulInjury, 3);
            if (count(said(1), 73)) got.push_back(b);
            // Overwritten for each bit. Whether the node moves on does not depend on the bit asked
            // for, so the last value serves for the case.
            moved = cmtNodeIdAtStep(CMT_NODE_INCIDENT, cmtPhraseConsequence) != 0;
        }
        EXPECT_EQ(got, c.bits) << int(c.flag) << " " << int(c.counter) << " " << int(c.code);
        EXPECT_EQ(moved, !(c.flag && c.counter < 2)) << "waits only while the treatment runs";
    }
}

TEST_F(SceneEvents, TheStrikeNamesTheScenePlayersTheTimeAndTheStanding) {
    mtScenePersonA = 9;
    // The standing is passed as link 2 and link 1 stays null.
    const std::vector<uint32_t> bits = probeNode(56, 49, CMT_NODE_SCENE_STRIKE, cmtScenePhraseStrike, nullptr,
                                                 &CmtWork.standing);
    auto has = [&](uint32_t b) { return std::find(bits.begin(), bits.end(), b) != bits.end(); };
    EXPECT_TRUE(has(0) && has(1));
    EXPECT_FALSE(has(2)) << "no second scene player";
    for (uint32_t b = 6; b <= 8; b++) EXPECT_FALSE(has(b)) << b;
    for (int l = 1; l <= 3; l++) EXPECT_EQ(has(uint32_t(2 + l)), cmtMvLine(9) == l) << "his line " << l;
    for (int p : {0, 1}) EXPECT_EQ(has(uint32_t(11 + p)), cmtMvPeriod() == p) << "period " << p;
    EXPECT_EQ(has(13), cmtMvMatchMinute() < 15);
    EXPECT_EQ(has(14), cmtMvMatchMinute() >= 80);
    EXPECT_EQ(cmtBank.pickedPerson, 9);
    const uint32_t agg = cmtStandingGetAgg(&CmtWork.standing, 0);
    // The aggregate code sits 20 bits up: a code of 15 sets bit 35, and codes 10 to 18 take bits
    // 30 to 38.
    for (uint32_t v = 10; v <= 18; v++) EXPECT_EQ(has(20 + v), v == agg) << v;
}

TEST_F(SceneEvents, TheInjuryLineNamesWhoIsDownAndHowBadly) {
    // The injury byte brings bit 10 and also wins the pick: with person 14 and byte 9 the bank
    // ends up with 9. Bit 1 needs the injured person, so byte 9 alone gives only bits 0 and 10.
    struct Case {
        uint8_t person, byte;
        std::vector<uint32_t> bits;
        uint8_t picked;
    } const cases[] = {
        {14, 0, {0, 1}, 14},
        {14, 9, {0, 1, 10}, 9},
        {255, 9, {0, 10}, 9},
    };
    // The line waits for its scene, and with this situation at step 3 it speaks on the first tick,
    // which is all that probeNode runs.
    situation(SIT_15_INJURED_LEAVES_SCENE, 3);
    for (const Case& c : cases) {
        mtCommentBytes.injuryPerson = c.person, mtCommentBytes.injuryByte = c.byte;
        // Cleared so that a number left by the case before cannot pass for the new pick.
        cmtBank.pickedPerson = 0;
        EXPECT_EQ(probeNode(69, 15, CMT_NODE_INJURY, cmtPhraseInjury), c.bits) << int(c.person) << " " << int(c.byte);
        EXPECT_EQ(cmtBank.pickedPerson, c.picked);
    }
}

TEST_F(SceneEvents, TheInjuryLineWaitsTwentySecondsForItsSceneThenGivesUp) {
    mtCommentBytes.injuryPerson = 14;
    CmtNode* n = cmtNodeCreate(CMT_NODE_INJURY, cmtPhraseInjury, 3);
    // Play stays open throughout, so the scene never comes. Local 0 counts the ticks waited, and
    // the last one ends the node without a word.
    EXPECT_TRUE(said(1199).empty());
    EXPECT_EQ(cmtNodeGetLocal(n, 0), 1199u);
    EXPECT_EQ(live(CMT_NODE_INJURY), 1);
    EXPECT_TRUE(said(1).empty());
    EXPECT_EQ(live(CMT_NODE_INJURY), 0) << "20 x 60 ticks";
}

TEST_F(SceneEvents, TheInjuryNoticeNamesItsStepAndTheInjury) {
    mtCommentBytes.injuryPerson = 14;
    // The notice step and the injury code set separate bits: steps 1 and 2 give 3 and 4, and codes
    // 4, 3 and 2 give 9, 10 and 12. Code 1 gives both 11 and 12.
    struct Case {
        int step;
        uint8_t code;
        std::vector<uint32_t> bits;
    } const cases[] = {{1, 4, {3, 9}}, {2, 1, {4, 11, 12}}, {1, 3, {3, 10}}, {2, 2, {4, 12}}};
    for (const Case& c : cases) {
        gNoticeStep = c.step;
        mtCommentBytes.injuryCode = c.code;
        // The rule is called directly with no node. The frame counter is not moved between the
        // calls, so having spoken does not put off the next one.
        EXPECT_EQ(probe(70, 13, [] { return cmtRuleInjuryNotice(nullptr); }), c.bits) << c.step << " " << int(c.code);
    }
}

TEST_F(SceneEvents, TheSceneTenthLineNamesTheCompetition) {
    // Bit 13 is in each list, even for competition 0, which has no other. The six competitions 15,
    // 18, 20, 22, 24 and 26 share bit 16, and 9 and 45 share 17.
    struct Case {
        uint32_t kind, comp;
        std::vector<uint32_t> bits;
    } const cases[] = {
        {6, 15, {3, 4, 13, 16}}, {0, 20, {5, 13, 16}}, {0, 18, {6, 13, 16}}, {0, 22, {7, 13, 16}},
        {0, 26, {8, 13, 16}},    {0, 24, {9, 13, 16}}, {6, 28, {11, 13, 18}}, {0, 38, {12, 13}},
        {0, 9, {13, 17}},        {0, 45, {13, 17}},    {0, 29, {13, 19}},     {0, 0, {13}},
    };
    for (const Case& c : cases) {
        CmtMatchContext ctx{};
        ctx.kind = c.kind, ctx.compId = c.comp;
        // The context is built on the stack and passed as link 1, so the shared one in CmtWork
        // plays no part.
        EXPECT_EQ(probeNode(110, 21, 0x80000037, cmtScenePhrase110, &ctx), c.bits) << c.comp;
    }
}

// The scene mode: node 49 waits for the scene, then each trigger fires once.
struct SceneMode : SceneEvents {
    // Static because the ask table holds plain function pointers, and a lambda that captures the
    // fixture cannot become one. Static values outlive a test, so SetUp resets them.
    static inline int sRunning, sTests[6], sTeam;
    void SetUp() override {
        SceneEvents::SetUp();
        sRunning = 0, sTeam = 0;
        for (int& t : sTests) t = 0;
        cmtAsks[CMT_ASK_SCENE_RUNNING] = [] { return sRunning; };
        cmtAsks[CMT_ASK_SCENE_TEAM] = [] { return sTeam; };
        cmtAsks[CMT_ASK_SCENE_TEST_A] = [] { return sTests[0]; };
        cmtAsks[CMT_ASK_SCENE_TEST_B] = [] { return sTests[1]; };
        cmtAsks[CMT_ASK_SCENE_TEST_C] = [] { return sTests[2]; };
        cmtAsks[CMT_ASK_SCENE_TEST_D] = [] { return sTests[3]; };
        cmtAsks[CMT_ASK_SCENE_TEST_E] = [] { return sTests[4]; };
        cmtAsks[CMT_ASK_SCENE_TEST_F] = [] { return sTests[5]; };
        void* const links[CMT_NODE_ARGS] = {&CmtWork.scene, &CmtWork.context};
        cmtCreateSceneWatcher(links);
    }
};

TEST_F(SceneMode, EachTriggerFiresOnceAndTriggersFourAndFiveNever) {
    for (int& t : sTests) t = 1;
    // The predicates all answer yes already, so the silence comes from the scene not running.
    EXPECT_TRUE(said(5).empty()) << "the scene has not started";
    sRunning = 1;
    std::vector<uint32_t> heard = said(20);
    for (uint32_t g : {107u, 108u, 109u, 110u, 113u, 114u}) EXPECT_EQ(count(heard, g), 1) << g;
    EXPECT_EQ(count(heard, 111), 0);
    EXPECT_EQ(count(heard, 112), 0);
    // The count reaches 8 though only six lines were heard: the two silent triggers, groups 111
    // and 112, are counted too.
    EXPECT_EQ(CmtWork.scene.triggerCount, 8);
    EXPECT_TRUE(said(20).empty()) << "the predicates still hold";
    sRunning = 0;
    said(1);
    EXPECT_EQ(live(CMT_NODE_SCENE_MODE), 0) << "the scene is over";
}

TEST_F(SceneMode, APredicateMustAnswerAPositiveValue) {
    sRunning = 1;
    // Three kinds of answer that must be told apart: -1 and 0 do not fire, while 255 does. A test
    // for non-zero would wrongly take the -1.
    sTests[1] = -1, sTests[2] = 0, sTests[3] = 255;
    std::vector<uint32_t> heard = said(10);
    EXPECT_EQ(count(heard, 108), 0);
    EXPECT_EQ(count(heard, 109), 0);
    EXPECT_EQ(count(heard, 110), 1);
    // A trigger that was passed over is not used up; it still fires when its predicate turns later
    // in the scene.
    sTests[2] = 1;
    EXPECT_EQ(count(said(2), 109), 1) << "a trigger fires when its predicate turns";
}

TEST_F(SceneMode, TheFirstAndLastTriggersTakeTheirConditionBits) {
    static int sA2, sF2;
    cmtAsks[CMT_ASK_SCENE_TEST_A2] = [] { return sA2; };
    cmtAsks[CMT_ASK_SCENE_TEST_F2] = [] { return sF2; };
    for (int v : {0, 1}) {
        sA2 = sF2 = v;
        // Exactly one bit either way: answer 0 gives bit 1 and answer 1 gives bit 2. Group 114
        // below has a bit for the yes alone and sets nothing otherwise.
        EXPECT_EQ(probeNode(107, 3, 0x80000033, cmtScenePhrase107), std::vector<uint32_t>{v ? 2u : 1u});
        EXPECT_EQ(probeNode(114, 3, 0x8000003B, cmtScenePhrase114), v ? std::vector<uint32_t>{1} : std::vector<uint32_t>{});
        mtGameModeWord = uint32_t(v);
        EXPECT_EQ(probeNode(113, 3, 0x8000003A, cmtScenePhrase113), v ? std::vector<uint32_t>{0} : std::vector<uint32_t>{});
    }
    // Put back by hand, since neither SetUp nor TearDown names this word.
    mtGameModeWord = 0;
}

// A won final with a winner's scene: the full-time report starts node 49,
// whose scene holds the sign-off until it ends.
TEST_F(SceneMode, AWonFinalsSceneIsCommentedAndHoldsTheSignOffUntilItEnds) {
    static int sWinnerScene;
    cmtAsks[CMT_ASK_WINNER_SCENE] = [] { return sWinnerScene; };
    for (int scene : {0, 1}) {
        cmtSchedClear();
        cmtSchedInit(CmtWork.pool, CMT_NODES);
        // Cleared for each pass, so that the second does not start with what the first left.
        cmtFtSceneFlag = 0;
        sWinnerScene = scene;
        CmtWork.context.stage = 5, CmtWork.context.kind = 11;  // a final: outcome class 1
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.goal, &CmtWork.context, &CmtWork.standing};
        CmtNode* n = cmtNodeCreate(CMT_NODE_FULL_TIME, cmtFullTimeReport, 3);
        cmtNodeSetArgs(n, links);
        said(1);
        EXPECT_EQ(cmtNodeGetLocal(n, 1), 1u) << "outcome class";
        EXPECT_EQ(cmtFtSceneFlag, scene) << scene;
        EXPECT_EQ(live(CMT_NODE_SCENE_MODE), scene) << "the report starts the scene watcher";
        said(3);  // the summary, then the sign-off's first step
        // scene doubles as the expected count: with a winner's scene one node is held at the wait,
        // and without one the sign-off has already gone past it.
        EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_FULL_TIME, cmtSignOffWait), scene) << "held by the scene";
        // The watcher has to see the scene running before it can see it end; a scene that has not
        // started only keeps it waiting. In the pass without a scene there is no watcher for this
        // to act on.
        sRunning = 1;
        said(2);
        sRunning = 0;
        said(2);
        EXPECT_EQ(cmtFtSceneFlag, 0) << "the scene is over";
        EXPECT_EQ(live(CMT_NODE_SCENE_MODE), 0);
        EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_FULL_TIME, cmtSignOffWait), 0) << "the sign-off goes on";
    }
}

TEST_F(SceneMode, TheSceneTeamDecidesTheSubjectSide) {
    sRunning = 1;
    // One more than side 0's team id, so it cannot match side 0, and the subject becomes side 1.
    sTeam = int(cmtMvTeamId(0)) + 1;
    said(2);
    EXPECT_EQ(cmtBank.subjectSide, 1);
    EXPECT_EQ(CmtWork.scene.sceneTeam, uint32_t(sTeam));
}

}  // namespace

namespace {

// The situation-12 kick: node 6 waits for the kicker to start, calls the
// kick, and gives back state byte 10 when the restart is over.
struct KickScene : SceneEvents {
    void SetUp() override {
        SceneEvents::SetUp();
        void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.shot, &CmtWork.goal};
        cmtCreateKickSceneWatcher(links);
    }
};

TEST_F(KickScene, TheKickIsCalledOnceAsItsTakerStartsAndByteTenHoldsMeanwhile) {
    static const uint32_t kKick[] = {30, 31, 32};
    cmtTestPhraseTable(kKick);
    EXPECT_TRUE(cmtTestSaid(5, kKick).empty());
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICK_SCENE), 0);
    // The situation alone is not enough: the call comes when the kicker, person 7 from SetUp,
    // leaves his standing state as well.
    situation(SIT_12_FOUL_STOPPAGE, 0);
    mtPersons[7].actionState = ACT_71_REACTION;
    const std::vector<uint32_t> heard = cmtTestSaid(6, kKick);
    EXPECT_EQ(heard, std::vector<uint32_t>{30});
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICK_SCENE), 1);
    // The node that made the call is finished while byte 10 is still up. The byte is held by the
    // watcher until play runs again, not by the call.
    EXPECT_EQ(live(CMT_NODE_KICK_SCENE_CALL), 0);
    inPlay();
    cmtTestSaid(2, kKick);
    EXPECT_EQ(cmtStateGet(CMT_STATE_KICK_SCENE), 0) << "the restart is over";
    EXPECT_EQ(cmtNodeIdAtStep(CMT_NODE_KICK_SCENE, cmtKickSceneWait), 1);
}

TEST_F(KickScene, TheKickMomentSaysWhereTheOpposingPlayerStands) {
    static const uint32_t kKick[] = {30, 31, 32};
    // Each case sets one of bits 1 and 2: bit 1 in the one with uncounted at 1, bit 2 in the two
    // with it at 0. Bits 7 and 8 tell where the partner stands: 7 at 500 from the kick point, 8 at
    // -12100 by the goal line.
    struct Case {
        float partnerX, kickX;
        uint8_t uncounted;
        std::vector<uint32_t> bits;
    } const cases[] = {
        // person 15 plays for side 1, which attacks towards negative x
        {-1000.0f, -1500.0f, 0, {2, 7}},   // 500 short of the kick point
        {-3000.0f, -1000.0f, 1, {1}},      // 2000 beyond it
        {-12100.0f, -12000.0f, 0, {2, 8}}, // near the goal line, no shot yet
    };
    for (const Case& c : cases) {
        // Person 15 is the partner chosen in SetUp, so his x is the one compared with the kick
        // point.
        mtPersons[15].pos[0] = c.partnerX;
        KickLandingPoint[0] = int32_t(c.kickX);
        CmtWork.goal.uncounted = c.uncounted;
        CmtWork.shot.shotTimes[1][0] = 0x8FFFFFFF;  // no shot since the reset
        std::vector<uint32_t> got;
        for (uint32_t b = 0; b < 15; b++) {
            cmtTestPhraseTable(kKick);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[32][0]]];
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            // Built by hand rather than with probeNode, because this step needs link 0 as well as
            // 1 and 2.
            cmtSchedClear();
            cmtSchedInit(CmtWork.pool, CMT_NODES);
            void* const links[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.shot, &CmtWork.goal};
            CmtNode* n = cmtNodeCreate(CMT_NODE_KICK_MOMENT, cmtPhraseKickMoment, 3);
            cmtNodeSetArgs(n, links);
            if (!cmtTestSaid(1, kKick).empty()) got.push_back(b);
        }
        EXPECT_EQ(got, c.bits) << c.partnerX << " " << c.kickX;
    }
}

TEST_F(KickScene, TheCallNamesAKickFromDeepAndTheSilenceBeforeIt) {
    static const uint32_t kKick[] = {30, 31, 32};
    // The values sit on both sides of the limit for a deep kick: -9241 is not past it and 9242 is.
    // The other two are clearly within and clearly beyond.
    for (int32_t x : {0, -9241, 9242, -12000}) {
        KickLandingPoint[0] = x;
        std::vector<uint32_t> got;
        for (uint32_t b = 0; b < 13; b++) {
            cmtTestPhraseTable(kKick);
            PhraseNodeRec& r = cmtPhrases.nodes[cmtPhrases.roots[0][cmtPhrases.groupIndex[30][0]]];
            r.flags = (r.flags & ~(0x3FFFu << PHRASE_COND_SHIFT)) | b << PHRASE_COND_SHIFT;
            cmtSchedClear();
            cmtSchedInit(CmtWork.pool, CMT_NODES);
            cmtNodeCreate(CMT_NODE_KICK_SCENE_CALL, cmtPhraseKickScene, 3);
            if (!cmtTestSaid(1, kKick).empty()) got.push_back(b);
        }
        // Built in rising bit order, since the vectors are compared element by element. Bits 0 and
        // 5 are taken from the same queries that the match state answers, so the test holds
        // whatever those say.
        std::vector<uint32_t> want;
        if (cmtSpeechIdleFor(12000)) want.push_back(0);
        if (x > 9241 || x < -9241) want.push_back(1);
        if (cmtPosInAttackMid(cmtMvPosX(cmtMvKickByte()), cmtMvPosZ(cmtMvKickByte()))) want.push_back(5);
        EXPECT_EQ(got, want) << x;
        // At -9241 this rests on bit 0 or bit 5, because bit 1 begins only beyond that point.
        EXPECT_FALSE(want.empty() && x != 0) << "a kick from deep names it";
    }
}

}  // namespace
