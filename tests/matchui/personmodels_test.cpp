// The players' display objects at the match's set-up, and what comes of it
// in a match without a display: every joint reading is off the posed body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/actions/common/joints.h"
#include "match/core/actionstates.h"
#include "match/core/dressing.h"
#include "match/core/framepoint.h"
#include "match/core/officials.h"
#include "match/core/motionctl.h"
#include "match/core/seqstate.h"
#include "match/teamai/personstate.h"
#include "matchui/personmodels.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/texture.h"
#include "dressgen.h"
#include "support/headpoint.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

EngineObject* objectOf(int person) { return mtMotionCtrlObject(mtPersons[person].motion); }

class PersonModels : public ::testing::Test {
protected:
    void TearDown() override { c9Reset(); }
    // The joint's place relative to where the person stands, at a frame of
    // a motion played unmirrored without a blend.
    static std::array<float, 3> jointAt(int person, int motion, int frame, int joint) {
        PersonRecord& p = mtPersons[person];
        sysMotionStart(p.motion, uint16_t(motion), uint8_t(frame));
        p.motion->blendFrames = 0;
        p.motion->mirror = 0;
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = -99999.0f;
        actBoneWorldPos(person, joint);
        return {BodyPoint[0] - p.pos[0], BodyPoint[1] - p.pos[1], BodyPoint[2] - p.pos[2]};
    }
    // The head's centre, where the match meets the ball with it.
    static std::array<float, 3> headAt(int person, int motion, int frame) {
        jointAt(person, motion, frame, C9_HEAD_JOINT);
        const PersonRecord& p = mtPersons[person];
        float at[3];
        c9HeadPoint(person, at);
        return {at[0] - p.pos[0], at[1] - p.pos[1], at[2] - p.pos[2]};
    }
};

// The step machine: dresses and binds at once, waits for the files, sets
// every player's object up (shown, sized), then completes on a later call.
TEST_F(PersonModels, SetUpStepsWaitForTheFilesThenPoseEveryPlayer) {
    c9MatchStart(0, 1);
    // Start again from objects that were only created, their files let go as
    // the tear-down does, with a side byte lost.
    objFlushCaches();
    for (int i = 1; i <= 22; i++) {
        objDestroy(objectOf(i));
        objSetVisible(objectOf(i), 0);
    }
    mtPersons[5].side = 1;
    mtPersons[15].side = 0;
    mtClearSeqState();
    EXPECT_EQ(mpPersonModelsStep(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1) << "waits at step 1 while the model files load";
    EXPECT_FALSE(fileQueuesIdle());
    EXPECT_EQ(objectOf(7)->state, OBJ_CREATED);
    EXPECT_EQ(mpPersonModelsStep(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1);
    c9RunQueue();
    EXPECT_EQ(mpPersonModelsStep(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 4) << "set up and textures touched in the same call";
    for (int i = 1; i <= 22; i++) {
        EXPECT_EQ(objectOf(i)->state, OBJ_SETUP) << "person " << i;
        EXPECT_EQ(objectOf(i)->visible, 1) << "person " << i;
        EXPECT_EQ(mtPersons[i].side, i <= 11 ? 0 : 1) << "person " << i;
    }
    EXPECT_EQ(objectOf(1)->type, uint32_t(MT_MODEL_KEEPER));
    EXPECT_EQ(objectOf(12)->type, uint32_t(MT_MODEL_KEEPER));
    EXPECT_EQ(objectOf(7)->type, uint32_t(MT_MODEL_OUTFIELD));
    EXPECT_GT(objectOf(7)->boneScales[12][3], 0.1f) << "a sized body";
    EXPECT_EQ(mpPersonModelsStep(), 1);
    EXPECT_EQ(mpPersonModelsStep(), 1) << "complete stays complete";
}

// The game's own load dresses the players before the match start brings
// them into play: the dressing leaves them unset, and the set-up of the
// enabled ones afterwards gives each his bodies. A player still out of play
// stays as he is, and one already set up is not built again.
TEST_F(PersonModels, PlayersBroughtIntoPlayAfterTheDressingAreSetUp) {
    c9MatchStart(0, 1);
    objFlushCaches();
    for (int i = 1; i <= 22; i++) {
        objDestroy(objectOf(i));
        mtMotionCtrlSetInPlay(mtPersons[i].motion, 0);
    }
    mtClearSeqState();
    for (int n = 0; n < 16 && !mpPersonModelsStep(); n++) c9RunQueue();
    for (int i = 1; i <= 22; i++) ASSERT_EQ(objectOf(i)->state, OBJ_IDLE) << "person " << i << " is not enabled yet";
    constexpr int kOut = 9;
    for (int i = 1; i <= 22; i++)
        if (i != kOut) mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
    mpPersonModelsSetUpEnabled();
    for (int i = 1; i <= 22; i++) {
        EngineObject* obj = objectOf(i);
        if (i == kOut) {
            EXPECT_EQ(obj->state, OBJ_IDLE) << "out of play";
            continue;
        }
        EXPECT_EQ(obj->state, OBJ_SETUP) << "person " << i;
        ASSERT_NE(obj->model, nullptr) << "person " << i;
        EXPECT_NE(obj->model->curBody[0], nullptr) << "person " << i << " shows a body";
        EXPECT_GT(obj->boneScales[12][3], 0.1f) << "person " << i << " is sized";
    }
    ObjModel* built = objectOf(3)->model;
    EngineObject* kept = objectOf(20);
    mtMotionCtrlSetObject(mtPersons[20].motion, nullptr);  // a controller without an object is passed over
    mpPersonModelsSetUpEnabled();
    mtMotionCtrlSetObject(mtPersons[20].motion, kept);
    EXPECT_EQ(objectOf(3)->model, built) << "not built again";
}

// The referee's set-up brings in his own atlas and kit for each of the
// eight officials' kits the match's kit choice gives him: with only kit 0 in
// the data the kit of a usual match (2, nothing clashing) had no files and
// he went undressed.
TEST_F(PersonModels, TheRefereeGetsHisTexturesForEveryOfficialsKit) {
    std::map<uint32_t, PackBytes> kits;
    for (const DressFile& f : dressRefereeFiles()) kits[f.id] = f.bytes;
    c9MatchStart(0, 1, &kits);
    for (uint32_t kit = 0; kit < 8; kit++) {
        taiRefereeObjectRetire(0);
        ASSERT_EQ(TexGetHandle(MT_REFEREE_TEX_A), nullptr) << "kit " << kit;
        recGetOfficialRecord(0)->kit = kit;
        mtPersons[0].actionState = ACT_224_REFEREE;
        taiRefereeObjectSetup(0);
        c9RunQueue();
        EXPECT_NE(TexGetHandle(MT_REFEREE_TEX_A), nullptr) << "kit " << kit << ": his atlas";
        EXPECT_NE(taiRefereeObjectPrepare(0), nullptr) << "kit " << kit << ": his kit";
        EXPECT_EQ(objectOf(0)->state, OBJ_SETUP) << "kit " << kit;
    }
}

// A headless match poses its players: a joint reading replaces the body
// point, lies on the person and follows the motion he plays.
TEST_F(PersonModels, HeadlessJointsFollowTheMotion) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    PersonRecord& p = mtPersons[7];
    ASSERT_EQ(objectOf(7)->state, OBJ_SETUP);
    p.facing = 0;  // along +x
    const auto standingHead = headAt(7, 447, 0);
    EXPECT_NE(BodyPoint[1], -99999.0f) << "the reading is taken";
    EXPECT_LT(standingHead[1], -380.0f) << "the head a stature up";
    EXPECT_LT(std::fabs(standingHead[0]) + std::fabs(standingHead[2]), 60.0f) << "above his feet";
    const auto leftFoot = jointAt(7, 447, 0, 12), rightFoot = jointAt(7, 447, 0, 13);
    EXPECT_GT(leftFoot[1], -30.0f) << "feet on the grass";
    EXPECT_GT(rightFoot[1], -30.0f);
    EXPECT_LT(leftFoot[2], rightFoot[2]) << "left foot on his left (-z facing +x)";

    // A header: the head goes up onto the ball at the contact.
    const MotionHeader* header = sysMotionGetHeader(118);
    ASSERT_NE(header, nullptr);
    const auto headStart = headAt(7, 118, 0);
    const auto headMeet = headAt(7, 118, 2 * header->eventFrame);
    mtMotionContactPoint(&p, 118, 2 * header->eventFrame, p.facing, 0);
    EXPECT_NEAR(headMeet[1], BodyPoint[1] - p.pos[1], 1.0f + c9HeadSizeSlack(7)) << "the head on the motion's contact point";
    EXPECT_LT(headMeet[1], headStart[1] - 4.0f) << "the head rises to the ball";
    // The joint the head turns on is the neck's base, below the head's centre.
    const auto neck = jointAt(7, 118, 2 * header->eventFrame, 16);
    EXPECT_NEAR(neck[1], headMeet[1] + 30.0f, 6.0f) << "the neck's base under the head in the header";

    // Lying on the grass at the end of a fall, his head is low.
    const int fall = 384;  // a fall onto the back
    const int last = std::min(int(sysMotionLength(fall)) - 1, 255);
    ASSERT_GT(last, 10);
    const auto lyingHead = headAt(7, fall, last);
    const auto lyingNeck = jointAt(7, fall, last, 16);
    EXPECT_GT(lyingHead[1], -200.0f) << "the head near the ground";
    EXPECT_GT(lyingNeck[1], -200.0f) << "and the neck with it";

    // A pass: the kicking foot swings from behind the body to ahead of it.
    const MotionHeader* kick = sysMotionGetHeader(7);
    ASSERT_NE(kick, nullptr);
    const auto footBack = jointAt(7, 7, 0, 12);
    const auto footStrike = jointAt(7, 7, 2 * kick->eventFrame, 12);
    const auto standingFoot = jointAt(7, 7, 2 * kick->eventFrame, 13);
    EXPECT_GT(footStrike[0], footBack[0] + 20.0f) << "the foot comes through";
    EXPECT_GT(footStrike[0], standingFoot[0] + 20.0f) << "the kicking foot leads the standing one";
}

}  // namespace
