// Scene prop lists: numbering by kind, the loading steps, freeing by
// descriptor list, placement from position blocks, following a person or an
// extra actor, the cue loop and the fixed rows of the menu displays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/core/person.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/resources.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "support/reset.h"

namespace {

// Drives the scene prop functions on the shared pool ScenePropList and reads back each record's
// kind, number, matrix, animation and pass count. A typical test builds props from a descriptor
// list that ends with kind 0, then places or steps them and checks the result. The pool, the
// person table, the motion bank and the resource slots are global, so the fixture resets them
// before a test and lets go of its own pointers afterwards. Tests that follow a person go through
// the fixture's single motion controller, and looping motions take their section from its single
// header.
constexpr float kPi = 3.14159265f;

// The controller and the header are members because global tables keep pointers to them: person 5
// points at motion, and the bank's header table points at header in the tests that register a
// motion. Both must therefore live as long as the test body and the teardown.
class PropLists : public ::testing::Test {
protected:
    MotionCtrl motion{};
    MotionHeader header{};
    void SetUp() override {
        c9Reset();
        memInit();
        sysMotionBankReset();
        scrPropsListReset();
    }
    // The props are freed first, while the fixture still exists. Person 5's motion pointer is
    // cleared because the controller dies with the fixture, and the file table is dropped because
    // the loading test hands over a local array.
    void TearDown() override {
        scrPropsFreeAll();
        mtPersons[5].motion = nullptr;
        fileCancelAll();
        scrSetSceneFileTable(nullptr, 0);
    }
    // Only the kind and the param differ between test descriptors. desc(0) makes the end record at
    // which the list functions stop counting, so every list built here has to finish with one.
    static ScenePropDesc desc(uint8_t kind, uint32_t param = 0) { return {0, kind, param, {0, 0}, {1, 1, 1, 1}}; }
    // Person 5 playing at the frame, facing +z.
    PersonRecord* person(float frame, uint8_t active = 1) {
        PersonRecord* p = &mtPersons[5];
        *p = PersonRecord{};
        p->index = 5;
        // Placement by a person uses a fifth of these values and turns the sign of x: 1000 gives
        // -200, 50 gives 10 and -2000 gives -400. Those are the offsets the placement and
        // following tests expect.
        p->pos[0] = 1000.0f, p->pos[1] = 50.0f, p->pos[2] = -2000.0f;
        p->facing = 49152;
        // The controller is rebuilt from nothing here, which also clears its object and mirror. A
        // test that needs either must set it after calling person(), or it is lost.
        motion = MotionCtrl{};
        motion.active = active;
        motion.frame = frame;
        motion.speed = 0.5f;
        p->motion = &motion;
        return p;
    }
};

// A prop's number is the count of earlier props of the same kind, not its place in the list. For
// kinds 9, 3, 9, 3, 3 the numbers come out as 0, 0, 1, 1, 2.
TEST_F(PropLists, PropsAreNumberedWithinTheirKindInListOrder) {
    struct Case { const char* what; std::vector<uint8_t> kinds; std::vector<uint8_t> numbers; };
    const Case kCases[] = {
        {"two of kind 9", {9, 9}, {0, 1}},
        {"kinds interleaved", {9, 3, 9, 3, 3}, {0, 0, 1, 1, 2}},
        {"one each", {1, 2, 3}, {0, 0, 0}},
        {"empty list", {}, {}},
    };
    for (const Case& c : kCases) {
        scrPropsListReset();
        std::vector<ScenePropDesc> d;
        // The param carries the kind (kind 9 gets 109), so a record filled from the wrong
        // descriptor shows up in the param check too.
        for (uint8_t k : c.kinds) d.push_back(desc(k, 100u + k));
        d.push_back(desc(0));
        scrPropsBuildDefault(d.data());
        for (size_t i = 0; i < c.numbers.size(); i++) {
            EXPECT_EQ(ScenePropList[i].kind, c.kinds[i]) << c.what << " prop " << i;
            EXPECT_EQ(ScenePropList[i].number, c.numbers[i]) << c.what << " prop " << i;
            EXPECT_EQ(ScenePropList[i].param, 100u + c.kinds[i]) << c.what;
            EXPECT_NE(ScenePropList[i].model, nullptr) << c.what;
        }
        // The record after the last prop must still have kind 0, as readers of the pool find its
        // end that way. For the empty list this is record 0 itself.
        EXPECT_EQ(ScenePropList[c.numbers.size()].kind, 0) << c.what;
        scrPropsFreeAll();
    }
}

TEST_F(PropLists, AListLongerThanThePoolStopsAtItsLastRecord) {
    // Five descriptors more than the pool has records. The count is capped at SCENE_PROPS, so the
    // build cannot write past the array, and since all are of kind 4 the last record gets the
    // number SCENE_PROPS - 1.
    std::vector<ScenePropDesc> d(SCENE_PROPS + 5, desc(4));
    d.push_back(desc(0));
    EXPECT_EQ(scrPropDescCount(d.data()), SCENE_PROPS);
    scrPropsBuildDefault(d.data());
    EXPECT_EQ(ScenePropList[SCENE_PROPS - 1].number, SCENE_PROPS - 1);
}

TEST_F(PropLists, LoadingTakesFourStepsAndWaitsForTheQueues) {
    const FileId files[] = {0, 0x00010005};
    scrSetSceneFileTable(files, 2);
    const ScenePropDesc d[] = {desc(9), desc(9), desc(0)};
    // The scene's first value is its index in the file table, so this scene asks for files[1], the
    // only entry that is not 0.
    const ScenePropScene scene{1, d};
    // The create call is made again and again until it answers 1. The first call asks for the
    // file, the second waits for the queues, the third builds the props and the fourth reports the
    // end and puts the state back to 0.
    EXPECT_EQ(scrPropsCreate(ScenePropList, &scene), 0);
    EXPECT_EQ(scrPropsLoadState(), 1);
    EXPECT_EQ(SceneResourceSlots[0].fileId, files[1]);  // asked into slot 0
    // Whether the request is still queued at this point depends on the file system, so the waiting
    // check runs only if it is. Cancelling the requests empties the queues and lets the next call
    // move on to state 2.
    if (!fileQueuesIdle()) {
        // The file is still queued: the step waits in state 1.
        EXPECT_EQ(scrPropsCreate(ScenePropList, &scene), 0);
        EXPECT_EQ(scrPropsLoadState(), 1);
        fileCancelAll();
    }
    EXPECT_EQ(scrPropsCreate(ScenePropList, &scene), 0);
    EXPECT_EQ(scrPropsLoadState(), 2);
    EXPECT_EQ(ScenePropList[0].kind, 0);  // not built yet
    EXPECT_EQ(scrPropsCreate(ScenePropList, &scene), 0);
    EXPECT_EQ(ScenePropList[1].kind, 9);
    EXPECT_EQ(ScenePropList[1].number, 1);
    EXPECT_EQ(scrPropsCreate(ScenePropList, &scene), 1);
    EXPECT_EQ(scrPropsLoadState(), 0);
    // Unloading undoes both halves of the loading: the props lose their models and resource slot 0
    // gives up its file.
    scrPropsUnload(ScenePropList, &scene);
    EXPECT_EQ(ScenePropList[0].model, nullptr);
    EXPECT_EQ(SceneResourceSlots[0].fileId, 0u);
}

TEST_F(PropLists, FreeingTakesAsManyPropsAsTheListNames) {
    const ScenePropDesc three[] = {desc(1), desc(2), desc(3), desc(0)};
    const ScenePropDesc one[] = {desc(7), desc(0)};
    const ScenePropDesc none[] = {desc(0)};
    scrPropsBuildDefault(three);
    scrPropsFree(ScenePropList, none);
    EXPECT_NE(ScenePropList[0].model, nullptr);
    // Only the length of the list matters, not its kinds: the one descriptor of kind 7 frees
    // record 0, which was built as kind 1, and record 1 keeps its model.
    scrPropsFree(ScenePropList, one);
    EXPECT_EQ(ScenePropList[0].model, nullptr);
    EXPECT_EQ(ScenePropList[0].kind, 0);
    EXPECT_NE(ScenePropList[1].model, nullptr);
    scrPropsFreeAll();
    for (const ScenePropRecord& p : ScenePropList) EXPECT_EQ(p.model, nullptr);
}

TEST_F(PropLists, PlacementFromABaseBlockOrAPerson) {
    const ScenePropDesc d[] = {desc(5), desc(0)};
    scrPropsBuildDefault(d);
    ScenePropRecord* prop = &ScenePropList[0];
    PersonRecord* p = person(0.0f);
    // The first three values are the position and the sixth is the turn about the vertical axis in
    // radians. With the base block below, the positions add up to 110, 20, -70 and the turns to 1
    // + 3 = 4, which is expected wrapped by one full turn.
    const ScenePropPos block{10.0f, 20.0f, 30.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    const ScenePropPos base{100.0f, 0.0f, -100.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f};
    struct Case { const char* what; const PersonRecord* person; const ScenePropPos* base; float x, y, z, rotY; };
    // Facing +z (49152) is 1.5 pi + pi / 2 = 2 pi: no turn, 1 rad stays.
    const Case kCases[] = {
        {"alone", nullptr, nullptr, 10.0f, 20.0f, 30.0f, 1.0f},
        {"by a base block", nullptr, &base, 110.0f, 20.0f, -70.0f, 4.0f - 2.0f * kPi},
        {"base block wins over the person", p, &base, 110.0f, 20.0f, -70.0f, 4.0f - 2.0f * kPi},
        {"by the person", p, nullptr, 10.0f - 200.0f, 20.0f + 10.0f, 30.0f - 400.0f, 1.0f},
    };
    for (const Case& c : kCases) {
        // The step count has to go back to 0 for each case, because only a prop's first placement
        // switches its model on. Without this, drawn would stay 0 from the second case onwards.
        prop->stepCount = 0;
        prop->model->drawn = 0;
        scrPropPlace(prop, &block, c.person, c.base);
        EXPECT_EQ(prop->model->drawn, 1) << c.what;
        EXPECT_EQ(prop->stepCount, 1u) << c.what;
        EXPECT_NEAR(prop->matrix[12], c.x, 0.01f) << c.what;
        EXPECT_NEAR(prop->matrix[13], c.y, 0.01f) << c.what;
        EXPECT_NEAR(prop->matrix[14], c.z, 0.01f) << c.what;
        EXPECT_EQ(prop->matrix[15], 1.0f) << c.what;
        // A turn about the vertical axis only: row 0 is (cos, 0, -sin).
        EXPECT_NEAR(prop->matrix[0], std::cos(c.rotY), 1e-4f) << c.what;
        EXPECT_NEAR(prop->matrix[2], -std::sin(c.rotY), 1e-4f) << c.what;
        EXPECT_NEAR(prop->matrix[5], 1.0f, 1e-4f) << c.what;
    }
    // A placed prop that was switched off is not switched on again.
    prop->model->drawn = 0;
    // The loop has left the step count at 1, so this is no longer a first placement and the model
    // must stay off. It also leaves the prop at x = 10, which the alternative placement then has
    // to keep.
    scrPropPlace(prop, &block, nullptr, nullptr);
    EXPECT_EQ(prop->model->drawn, 0);
    // The alternative placement keeps the translation.
    scrPropPlaceAlt(prop, 0.0f, kPi / 2.0f, 0.0f);
    EXPECT_NEAR(prop->matrix[12], 10.0f, 0.01f);
    EXPECT_NEAR(prop->matrix[0], 0.0f, 1e-4f);
    EXPECT_NEAR(prop->matrix[2], -1.0f, 1e-4f);
}

TEST_F(PropLists, APropFollowingAPersonStartsThenLandsOnHisFrame) {
    const ScenePropDesc d[] = {desc(5), desc(0)};
    scrPropsBuildDefault(d);
    ScenePropRecord* prop = &ScenePropList[0];
    EngineObject obj{};
    obj.visible = 1;
    motion.object = &obj;
    PersonRecord* p = person(30.0f);
    motion.object = &obj;
    motion.mirror = 1;
    sysMotionBankPtr->headers[1284] = &header;
    sysMotionBankPtr->frameCount[1284] = 200;
    // The prop gets an animation of its own, starting at frame 0. The motion's header and frame
    // count are entered in the bank beforehand.
    scrPropPlayMotion(prop, 1284, 0.0f);
    // First step: placed at the person, turned with him, the animation speed his.
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, nullptr, nullptr, 0.0f, 1);
    EXPECT_EQ(prop->model->drawn, 1);
    EXPECT_EQ(prop->stepCount, 1u);
    EXPECT_NEAR(prop->matrix[12], -200.0f, 0.01f);
    EXPECT_NEAR(prop->matrix[13], 10.0f, 0.01f);
    EXPECT_NEAR(prop->matrix[14], -400.0f, 0.01f);
    EXPECT_EQ(prop->anim.speed, 0.5f);
    EXPECT_EQ(prop->anim.mirror, 1);
    EXPECT_EQ(prop->anim.frame, 0.0f);  // nothing else in the first step
    // Later steps: the animation step that follows lands on his frame.
    p->facing = 16384;  // facing -z: half a turn from +z
    motion.frame = 42.0f;
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, nullptr, nullptr, 0.0f, 1);
    // The step sets the prop's frame to the person's frame less one animation step, here 42 - 0.5
    // = 41.5. The advance that comes after it then brings both to 42 together.
    EXPECT_FLOAT_EQ(prop->anim.frame + prop->anim.speed, 42.0f);
    // Facing 16384 is a quarter turn, and the added pi / 2 makes it pi, whose cosine is -1.
    EXPECT_NEAR(prop->matrix[0], -1.0f, 1e-4f);
    // Hidden or inactive: switched off and nothing more.
    obj.visible = 0;
    motion.frame = 60.0f;
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, nullptr, nullptr, 0.0f, 1);
    EXPECT_EQ(prop->model->drawn, 0);
    // The prop still stands at 41.5 although the person has gone on to frame 60: a hidden
    // reference ends the step before the frame is copied.
    EXPECT_FLOAT_EQ(prop->anim.frame + prop->anim.speed, 42.0f);
    obj.visible = 1;
    motion.active = 0;
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, nullptr, nullptr, 0.0f, 1);
    EXPECT_EQ(prop->model->drawn, 0);
    motion.object = nullptr;
}

TEST_F(PropLists, WithABlockTheReferenceOnlyLendsHeightAndFrame) {
    const ScenePropDesc d[] = {desc(5), desc(0)};
    scrPropsBuildDefault(d);
    ScenePropRecord* prop = &ScenePropList[0];
    EngineObject obj{};
    obj.params[OBJP_HEIGHT] = 193;  // 10 cm over the model's own stature
    person(30.0f);
    motion.object = &obj;
    const ScenePropPos block{5.0f, 6.0f, 7.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, nullptr, &block, 0.0f, 1);
    // The person stands at x = 1000, but the block's x is used unchanged. Only the height comes
    // from him: 6 - 10 x 2.56 x 0.2 = 0.88.
    EXPECT_NEAR(prop->matrix[12], 5.0f, 0.01f);
    EXPECT_NEAR(prop->matrix[13], 6.0f - 10.0f * 2.56f * 0.2f, 0.01f);
    // The object's visible flag is still 0 here, yet the prop is drawn. With a position block the
    // reference's visibility does not switch the prop off, unlike in the following test above.
    EXPECT_EQ(prop->model->drawn, 1);
    // An inactive extra actor as reference switches it off at once.
    ScenePropRecord* other = &ScenePropList[1];
    const ScenePropDesc more[] = {desc(5), desc(5), desc(0)};
    scrPropsBuildDefault(more);
    // The model is switched on by hand so that the step can be seen to switch it off. A reference
    // from SCENE_PROP_REF_EXTRA upwards means an extra actor instead of a person, and the step
    // count stays 0 because the step ends early.
    other->model->drawn = 1;
    scrPropStep(other, SCENE_PROP_NO_ANIM, SCENE_PROP_REF_EXTRA + 2, nullptr, &block, 0.0f, 1);
    EXPECT_EQ(other->model->drawn, 0);
    EXPECT_EQ(other->stepCount, 0u);
    motion.object = nullptr;
}

TEST_F(PropLists, TheCueLoopCountsPassesAndRestarts) {
    ScenePropRecord prop{};
    header.sectionStart = 10;  // loop from frame 20
    header.sectionEnd = 70;    // to frame 140
    sysMotionBankPtr->headers[1213] = &header;
    sysMotionBankPtr->frameCount[1213] = 200;
    scrPropPlayMotion(&prop, 1213, 0.0f);
    struct Case { const char* what; float frame; uint32_t count; int want; float frameAfter; uint32_t passes; };
    const Case kCases[] = {
        {"before the cue", 100.0f, 0, 0, 100.0f, 0},
        {"at the cue with count 0 restarts", 140.0f, 0, 0, 20.0f, 1},
        {"at the end with count 0 restarts", 200.0f, 0, 0, 20.0f, 1},
        {"first of two passes restarts", 140.0f, 2, 0, 20.0f, 1},
    };
    for (const Case& c : kCases) {
        prop.passCount = 0;
        prop.anim.frame = c.frame;
        // The two -1 arguments take the cue and the restart frame from the motion's section, 140
        // and 20 here. A positive count makes the call answer 1 on that many passes; until then
        // each pass sends the frame back to 20.
        EXPECT_EQ(scrPropWaitCue(&prop, -1, -1, c.count), c.want) << c.what;
        EXPECT_EQ(prop.anim.frame, c.frameAfter) << c.what;
        EXPECT_EQ(prop.passCount, c.passes) << c.what;
    }
    // The second of two passes answers 1 and leaves the frame.
    prop.anim.frame = 140.0f;
    // This relies on the last table case, which left one pass counted. The second pass completes
    // the count of 2, so the call answers 1, clears the counter and does not restart the motion.
    EXPECT_EQ(scrPropWaitCue(&prop, -1, -1, 2), 1);
    EXPECT_EQ(prop.passCount, 0u);
    EXPECT_EQ(prop.anim.frame, 140.0f);
    // Count 0 never answers 1.
    for (int i = 0; i < 5; i++) {
        // Each call sends the frame back to 20, so it must be put on the cue again or the later
        // rounds would not reach it.
        prop.anim.frame = 140.0f;
        EXPECT_EQ(scrPropWaitCue(&prop, -1, -1, 0), 0);
    }
    // Cue 0 only counts the end; explicit frames are used as given.
    prop.passCount = 0;
    prop.anim.frame = 0.0f;
    // Frame 0 equals the cue here, yet no pass is counted: a cue of 0 means that there is none.
    EXPECT_EQ(scrPropWaitCue(&prop, 0, 5, 0), 0);
    EXPECT_EQ(prop.passCount, 0u);
    prop.anim.frame = 60.0f;
    scrPropWaitCue(&prop, 60, 5, 0);
    EXPECT_EQ(prop.anim.frame, 5.0f);
}

TEST_F(PropLists, TheForegroundFiguresLoopTheirMotions) {
    header.sectionStart = 10;
    header.sectionEnd = 70;
    for (int id : {1284, 1213}) {
        sysMotionBankPtr->headers[id] = &header;
        sysMotionBankPtr->frameCount[id] = 300;
    }
    scrPropPlayMotion(&ScenePropList[15], 1284, 139.0f);  // loops 20..140
    scrPropPlayMotion(&ScenePropList[16], 1213, 139.0f);  // its own section: 20..140 too
    scrPropPlayMotion(&ScenePropList[17], 1213, 100.0f);
    // Both motions share this header, so the change reaches both. Only 1213 follows it; 1284 still
    // turns back at 140, because its loop does not come from the header.
    header.sectionEnd = 50;  // 1213's section now ends at 100
    scrPropsStepAll();
    EXPECT_EQ(ScenePropList[15].anim.frame, 20.0f);
    // The cue is tested after the frame has advanced and must be met, not just passed: 139 goes to
    // 140, well beyond 100, and stays there. In the same way 100 goes on to 101, while 99 reaches
    // 100 and starts again at 20.
    EXPECT_EQ(ScenePropList[16].anim.frame, 140.0f);  // 1213 cues at 100 now
    EXPECT_EQ(ScenePropList[17].anim.frame, 101.0f);
    ScenePropList[17].anim.frame = 99.0f;
    scrPropsStepAll();
    EXPECT_EQ(ScenePropList[17].anim.frame, 20.0f);
}

TEST_F(PropLists, MenuRowsOfEightAndTen) {
    scrPropsEight(77);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(ScenePropList[i].kind, 9);
        EXPECT_EQ(ScenePropList[i].number, i);
        EXPECT_EQ(ScenePropList[i].param, 77u);
    }
    EXPECT_EQ(ScenePropList[8].kind, 0);
    // The ten are built straight over the eight. Their numbers begin at 0 again, and the end mark
    // moves from record 8 to record 10.
    scrPropsTen(3);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(ScenePropList[i].kind, 10);
        EXPECT_EQ(ScenePropList[i].number, i);
    }
    EXPECT_EQ(ScenePropList[10].kind, 0);
}

TEST_F(PropLists, PropsNamingAPersonTurnToFaceHim) {
    // The second byte of the param names the person to face: 0x0600 is person 6, and 0 names
    // nobody.
    const ScenePropDesc d[] = {desc(5, 0x0600), desc(5, 0), desc(0)};
    scrPropsBuildDefault(d);
    // Prop 0 at pitch (0, 0); person 6 straight along -z from it (direction 16384).
    PersonRecord& q = mtPersons[6];
    q.pos[0] = 0.0f;
    q.pos[2] = -3000.0f;
    const ScenePropPos at{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Both props are placed first because placement writes the matrix. Facing the person
    // afterwards turns prop 0 where it stands, while prop 1 keeps its unturned matrix.
    scrPropPlace(&ScenePropList[0], &at, nullptr, nullptr);
    scrPropPlace(&ScenePropList[1], &at, nullptr, nullptr);
    scrPropsFacePersons();
    // pi/2 - pi/2 = 0 about the vertical, half a turn about z: x and y flipped.
    EXPECT_NEAR(ScenePropList[0].matrix[0], -1.0f, 1e-4f);
    EXPECT_NEAR(ScenePropList[0].matrix[5], -1.0f, 1e-4f);
    EXPECT_NEAR(ScenePropList[0].matrix[10], 1.0f, 1e-4f);
    EXPECT_NEAR(ScenePropList[1].matrix[0], 1.0f, 1e-4f);  // no person named: untouched
    q.pos[2] = 0.0f;
}

TEST_F(PropLists, ThePairRowPlacesFourPairs) {
    // The pair row only places props, so the eight have to be built first. Record k and record k +
    // 4 make a pair, the second 100 lower than the first, and the pairs stand 88 apart in x.
    scrPropsEight(0);
    scrPropsPairRow();
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(ScenePropList[k].matrix[12], 88.0f * float(k), 0.01f);
        EXPECT_NEAR(ScenePropList[k].matrix[13], 2000.0f, 0.01f);
        EXPECT_NEAR(ScenePropList[k + 4].matrix[13], 1900.0f, 0.01f);
        EXPECT_NEAR(ScenePropList[k + 4].matrix[14], -150.0f, 0.01f);
        EXPECT_EQ(ScenePropList[k].model->drawn, 1);
    }
}

TEST_F(PropLists, AFollowingPropTakesThePersonsNodeScalesByItsMap) {
    ScenePropRecord* prop = &ScenePropList[0];
    prop->model = objModelCreate(0, 3, 0, 0, 0);
    ASSERT_NE(prop->model, nullptr);
    float propScales[OBJ_MODEL_SCALED_NODES * 4] = {};
    prop->model->nodeScales = propScales;
    float refScales[OBJ_MODEL_SCALED_NODES * 4];
    // Each value is its own index, so a copied value tells where it came from: node n starts at
    // 4n. Map entry 3 therefore gives part 0 the value 12.
    for (int i = 0; i < int(OBJ_MODEL_SCALED_NODES * 4); i++) refScales[i] = float(i);
    ObjModel refModel{};
    refModel.nodeScales = refScales;
    EngineObject obj{};
    obj.visible = 1;
    obj.model = &refModel;
    person(0.0f);
    motion.object = &obj;
    struct Case { const char* what; const uint8_t* map; float part0, part1, part2; };
    static const uint8_t kMap[3] = {3, 255, 40};
    const Case kCases[] = {
        {"no map: each part its own node", nullptr, 0.0f, 4.0f, 8.0f},
        {"own map; 255 and nodes past the table take the small default", kMap, 12.0f, 0.125f, 0.125f},
    };
    for (const Case& c : kCases) {
        // The scales are copied only in a prop's first step, so each case has to begin with the
        // step count at 0.
        prop->stepCount = 0;
        scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, c.map, nullptr, 0.0f, 1);
        EXPECT_EQ(propScales[0], c.part0) << c.what;
        EXPECT_EQ(propScales[4], c.part1) << c.what;
        EXPECT_EQ(propScales[8], c.part2) << c.what;
    }
    EXPECT_EQ(propScales[7], 3.0f);  // the small default keeps node 0's fourth value
    // Later steps copy nothing.
    propScales[0] = -1.0f;
    scrPropStep(prop, SCENE_PROP_NO_ANIM, 5, kMap, nullptr, 0.0f, 1);
    EXPECT_EQ(propScales[0], -1.0f);
    // The scale tables are locals of this test, while the model is freed later in the teardown.
    // Both pointers are taken back before the locals go out of scope.
    prop->model->nodeScales = nullptr;
    motion.object = nullptr;
}

}  // namespace
