// The foul stoppage as the foul situation runs it in a headless match: with
// the booking's scene data at hand a yellow card plays its cut-scene (the
// offender, the victim, the referee showing the card, the caption) and the
// match goes through the replay to the free kick; without it the same foul
// goes straight to the free kick.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "match/core/foul.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/rewind.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "platform/host/sector_stream.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/match.h"
#include "support/motiondata.h"
#include "motionbank.h"
#include "motiongen.h"

namespace {

constexpr int kOffender = 5, kVictim = 16;
constexpr int kBookingSet = 74;     // the booking's extra-motion file
constexpr int kBookingMotions = 17;
constexpr uint32_t kSceneFile = 151;  // the foul cut-scenes' scene data
constexpr FileId kSceneFileId = 0x103f0;

// The booking's scene motions as the game data would bring them: stands of
// two and a half seconds, each going on into the stand; and a scene block
// with empty tables for scene file 151.
std::map<uint32_t, PackBytes> bookingFiles() {
    std::map<uint32_t, PackBytes> files;
    std::vector<MotionGenMotion> motions;
    for (int k = 0; k < kBookingMotions; k++) {
        MotionPlan plan = motionBankPlan(MOTION_STAND);
        plan.loop = false;
        plan.frames = 150;
        plan.sectionStart = plan.sectionEnd = 0;
        plan.followId = MOTION_STAND;
        plan.followPos = 0;
        motions.push_back(motionGenPose(plan));
    }
    files[sysMotionExtraFileTable[kBookingSet]] = motionFileWrite(motions, true);
    PackBytes block(sizeof(SceneBlockHead), 0);
    const SceneBlockHead head{0, sizeof(SceneBlockHead), 0, sizeof(SceneBlockHead)};
    std::memcpy(block.data(), &head, sizeof head);
    files[kSceneFileId] = block;
    return files;
}

struct Seen {
    std::string steps;     // the stoppage's steps in the order they ran
    int kind = -1;         // the cut-scene kind once staged
    int refereeCard = -1;  // the card motion the referee played (scene motion number)
    bool cardShown = false, captionPosted = false;
    bool offenderInPart = false;  // the offender in state 50 through the cut-scene
    bool victimShown = true;      // the victim visible through the cut-scene
    int replayKind = -1, replayReturn = -1;
    std::vector<int> after;  // the situations after the stoppage, in order
    int frozenAtEnd = 0;     // players left in a scene state at the restart
    bool motionLoadTaken = false;  // the cut-scene's motion load was accepted
};

class FoulCutScene : public ::testing::Test {
protected:
    std::map<uint32_t, PackBytes> files = bookingFiles();
    FileId sceneFiles[kSceneFile + 1] = {};
    MatchRun run;
    bool failMotionRead = false;  // every read fails while the accepted motion load is out
    void TearDown() override {
        scrSetSceneFileTable(nullptr, 0);
        hostStmFaults.readFailures = 0;
    }

    // Kick-off to open play, stilled, with or without the scene data.
    bool start(bool withData) {
        c9MatchStart(0, 1, withData ? &files : nullptr);
        if (withData) {
            sceneFiles[kSceneFile] = kSceneFileId;
            scrSetSceneFileTable(sceneFiles, kSceneFile + 1);
        } else {
            scrSetSceneFileTable(nullptr, 0);  // a match without scene files
        }
        taiRefreshControlBytes();
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++)
            c9MatchFrame(run);
        if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return false;
        c9StillAfterKickOff();
        c9KeepersInGoal();
        return true;
    }

    // Player 5 is booked for his first yellow card for a foul on player 16
    // in midfield; the match runs until the restart has been taken.
    // A booked foul in midfield, its stoppage just begun.
    static void stageBooking() {
        refFoul.cls = 3;
        SetPieceKicker = kOffender;
        SetPiecePartner = kVictim;
        mtPersonSquad(&mtPersons[kOffender])->yellowCards = 1;  // the referee has counted it
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 1000.0f;
        mtPersons[kOffender].pos[0] = 2100.0f;
        mtPersons[kOffender].pos[2] = 900.0f;
        mtPersons[kVictim].pos[0] = 2000.0f;
        mtPersons[kVictim].pos[2] = 1000.0f;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    }
    Seen booking() {
        Seen s;
        stageBooking();
        int lastStep = -1, lastSit = SIT_6_FOUL_WHISTLE;
        for (uint32_t f = 0; f < 60 * 60; f++) {
            const int sit = mtGetSeqState(SEQ_1_SITUATION);
            if (sit == SIT_6_FOUL_WHISTLE) {
                const int step = mtGetSeqState(SEQ_2_STEP);
                if (step != lastStep) s.steps += std::to_string(step);
                lastStep = step;
                if (step == FOUL_SCENE_4_PLAY) {
                    s.kind = FoulSceneState.kind;
                    const int32_t card = scrSceneMotionOfAlias(uint32_t(mtPersons[0].motion->motionId));
                    if (card == 107 || card == 111 || card == 112) s.refereeCard = card;
                    s.cardShown |= (FoulSceneState.joinBits & 1) != 0;
                    s.captionPosted |= (FoulSceneState.flags & FOUL_CAPTION_POSTED) != 0;
                    s.offenderInPart |= mtPersons[kOffender].actionState == ACT_50_FOUL_OFFENDER;
                    const MotionCtrl* vm = mtPersons[kVictim].motion;
                    s.victimShown &= vm->active && vm->object && vm->object->visible;
                }
            } else if (sit != lastSit) {
                if (lastSit == SIT_6_FOUL_WHISTLE) {
                    s.replayKind = mtReplayKind;
                    s.replayReturn = mtReplayReturn[0];
                }
                s.after.push_back(sit);
                if (sit == SIT_1_OPEN_PLAY) break;
            }
            lastSit = sit;
            const bool waiting = sit == SIT_6_FOUL_WHISTLE && mtGetSeqState(SEQ_2_STEP) == FOUL_SCENE_2_LOAD && FoulSceneState.loadStep == 3;
            s.motionLoadTaken |= waiting;
            hostStmFaults.readFailures = failMotionRead && waiting ? 1000 : 0;
            c9MatchFrame(run);
        }
        for (int i = 1; i <= 22; i++) {
            const uint8_t a = mtPersons[i].actionState;
            if (a == 50 || a == 72) s.frozenAtEnd++;
        }
        return s;
    }
};

TEST_F(FoulCutScene, ABookingShowsTheCardAndGoesThroughTheReplayToTheFreeKick) {
    ASSERT_TRUE(start(true));
    const Seen s = booking();
    EXPECT_EQ(s.steps, "0123456") << "settle, load, stage, play, fade out, finish";
    EXPECT_EQ(s.kind, 1) << "a first yellow card";
    EXPECT_TRUE(s.offenderInPart) << "the offender plays his part";
    EXPECT_TRUE(s.victimShown) << "the victim stays in the picture";
    EXPECT_NE(s.refereeCard, -1) << "the referee plays a card motion";
    EXPECT_TRUE(s.cardShown) << "and shows the card";
    EXPECT_TRUE(s.captionPosted) << "the offender's name is shown";
    EXPECT_EQ(s.replayKind, 4);
    EXPECT_EQ(s.replayReturn, SIT_2_FREE_KICK);
    ASSERT_FALSE(s.after.empty());
    EXPECT_EQ(s.after.front(), SIT_11_REPLAY);
    EXPECT_NE(std::find(s.after.begin(), s.after.end(), SIT_2_FREE_KICK), s.after.end()) << "the free kick follows";
    EXPECT_EQ(s.after.back(), SIT_1_OPEN_PLAY) << "and is taken";
    EXPECT_EQ(s.frozenAtEnd, 0) << "nobody is left in a scene state";
}

// Without the scene data the booking has no cut-scene: the load is dropped
// and the match goes to the free kick without a replay.
TEST_F(FoulCutScene, WithoutSceneDataTheBookingGoesStraightToTheFreeKick) {
    ASSERT_TRUE(start(false));
    const Seen s = booking();
    EXPECT_EQ(s.steps, "01236") << "the load ends without data, the stage goes to the finish";
    ASSERT_FALSE(s.after.empty());
    EXPECT_EQ(s.after.front(), SIT_2_FREE_KICK);
    EXPECT_EQ(s.after.back(), SIT_1_OPEN_PLAY) << "the free kick is taken";
    EXPECT_EQ(s.frozenAtEnd, 0);
}

// The motion load is accepted but its file cannot be read: the stoppage
// does not wait for it for ever, it goes on as without the data.
TEST_F(FoulCutScene, AMotionFileThatFailsToReadGoesStraightToTheFreeKick) {
    ASSERT_TRUE(start(true));
    failMotionRead = true;
    const Seen s = booking();
    EXPECT_TRUE(s.motionLoadTaken) << "the load was accepted before it failed";
    EXPECT_NE(resGetLoadedFileId(5), sysMotionExtraFileTable[kBookingSet]) << "the booking's motions never came";
    EXPECT_EQ(s.steps, "01236") << "the failed load ends the stage as no data does";
    EXPECT_EQ(s.kind, -1) << "no cut-scene is staged";
    ASSERT_FALSE(s.after.empty());
    EXPECT_EQ(s.after.front(), SIT_2_FREE_KICK);
    EXPECT_EQ(s.after.back(), SIT_1_OPEN_PLAY) << "the free kick is taken";
    EXPECT_EQ(s.frozenAtEnd, 0);
}

// A match restored to a snapshot taken while the cut-scene plays, after the
// stoppage has ended and its motions have left the slot: the restore waits
// for the booking's motions to be back, so the referee and the two players
// go on with their parts from the frames they had reached, as in the first run.
TEST_F(FoulCutScene, ARestoreInTheCutSceneBringsItsMotionsBack) {
    ASSERT_TRUE(start(true));
    stageBooking();
    uint32_t guard = 0;
    while (guard++ < 3600 && !(mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE && mtGetSeqState(SEQ_2_STEP) == FOUL_SCENE_4_PLAY && mtSituationTimer >= 60))
        c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_SCENE_4_PLAY) << "the cut-scene plays";
    ASSERT_EQ(mtPersons[kOffender].actionState, 50) << "the offender plays his part";
    const FileId bank = resGetLoadedFileId(5);
    ASSERT_EQ(bank, sysMotionExtraFileTable[kBookingSet]) << "the booking's motions are in slot 5";
    ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
    RewindRing* r = rwGetRing();
    rwPush();
    c9MatchFrame(run);
    const int actors[] = {0, kOffender, kVictim};
    uint16_t refMotion[3];
    float refFrame[3];
    for (int k = 0; k < 3; k++) {
        refMotion[k] = uint16_t(mtPersons[actors[k]].motion->motionId);
        refFrame[k] = mtPersons[actors[k]].motion->frame;
    }
    ASSERT_GT(refFrame[0], 0.0f);
    while (guard++ < 3600 && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE) c9MatchFrame(run);
    ASSERT_NE(mtGetSeqState(SEQ_1_SITUATION), SIT_6_FOUL_WHISTLE) << "the stoppage ended";
    // What the later play brings into the slot: another scene's motions.
    resSetFileId(5, sysMotionBankFileId(kBookingSet + 1));
    ASSERT_EQ(resLoad(5), 1);
    for (int waits = 0; waits < 600 && !resIsLoaded(5); waits++) c9ServeFiles();
    ASSERT_NE(resGetLoadedFileId(5), bank) << "the booking's motions have left the slot";

    r->playbackEnd = r->inputIndex;
    ASSERT_EQ(rwRestoreAt(r, 0, 0), 1);
    int waits = 0;
    while (waits++ < 600 && rwFinishRestore() != 0) c9ServeFiles();
    ASSERT_EQ(rwFinishRestore(), 0) << "the restore ends";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_6_FOUL_WHISTLE);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), FOUL_SCENE_4_PLAY);
    EXPECT_EQ(resGetLoadedFileId(5), bank) << "the booking's motions are back";
    for (int i = 0; i < MT_PERSONS; i++) {
        const MotionCtrl* m = mtPersons[i].motion;
        if (!m) continue;
        EXPECT_NE(m->header, nullptr) << "person " << i << " on motion " << m->motionId;
    }
    c9MatchFrame(run);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(mtPersons[actors[k]].motion->motionId, refMotion[k]) << "person " << actors[k];
        EXPECT_EQ(mtPersons[actors[k]].motion->frame, refFrame[k]) << "person " << actors[k] << "'s part goes on as in the first run";
    }
    rwFree();
}

}  // namespace
