// Body-part points and the shoulder contact of the team AI, on the posed
// bodies of a headless match.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/basic/geometry.h"
#include "match/actions/common/joints.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/teamai/chasepoint.h"  // taiChooseChasePoint
#include "match/teamai/runontouch.h"  // taiTryRunOntoBall
#include "match/teamai/receiveanswers.h"  // taiQuickReceiveDone, actRunOnSpeed
#include "match/teamai/receivelines.h"  // taiBallComesStraight
#include "match/teamai/shouldercontact.h"  // taiTryShoulderContact
#include "match/teamai/personstate.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

struct Point {
    float v[3];
};
Point joint(int person, int j) {
    actBoneWorldPos(person, j);
    return {{BodyPoint[0], BodyPoint[1], BodyPoint[2]}};
}
Point fixedPoint(int person, int j, float x, float y) {
    const float at[3] = {x, y, 0.0f};
    actJointLocalPointWorldPos(person, j, at);
    return {{BodyPoint[0], BodyPoint[1], BodyPoint[2]}};
}

class BodyParts : public ::testing::Test {
protected:
    void SetUp() override {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        c9OutfieldToTouchlines({7, 18});
    }
    void TearDown() override { c9Reset(); }
    static void pose(int person, int motion, int frame, uint16_t facing) {
        PersonRecord& p = mtPersons[person];
        p.facing = facing;
        sysMotionStart(p.motion, uint16_t(motion), uint8_t(frame));
        p.motion->blendFrames = 0;
        p.motion->mirror = 0;
    }
};

// The part table: one joint (the head and hands a point fixed to theirs), or
// the midpoint of two joints with the second one left in BodyPoint.
TEST_F(BodyParts, PartsAreTheirJointsOrTheMidpointOfTwo) {
    pose(7, 7, 14, 9000);  // a kick under way: the limbs apart
    enum Kind { ONE, MID };
    struct Case {
        int part;
        Kind kind;
        int first, second;  // joints
        float offX, offY;   // the point fixed to the first joint
    };
    const Case cases[] = {
        {0, ONE, 0, -1, 0, 0},     {1, ONE, 2, -1, 0, 0},     {2, ONE, 4, -1, 0, 0},
        {3, MID, 4, 2, 0, 0},      {4, ONE, 12, -1, 0, 0},    {5, MID, 12, 4, 0, 0},
        {6, ONE, 3, -1, 0, 0},     {7, ONE, 5, -1, 0, 0},     {8, MID, 5, 3, 0, 0},
        {9, ONE, 13, -1, 0, 0},    {10, MID, 13, 5, 0, 0},    {11, ONE, 6, -1, 0, 0},
        {12, ONE, 16, -1, 0, -0.3f}, {13, ONE, 10, -1, 0, 0}, {14, ONE, 15, -1, 0, 0},
        {15, MID, 15, 10, 0, 0},   {16, ONE, 18, -1, 0.3f, 0}, {17, MID, 18, 15, 0.3f, 0},
        {18, ONE, 9, -1, 0, 0},    {19, ONE, 14, -1, 0, 0},   {20, MID, 9, 14, 0, 0},
        {21, ONE, 17, -1, 0.3f, 0}, {22, MID, 17, 14, 0.3f, 0},
    };
    for (const Case& c : cases) {
        const bool fixed = c.offX != 0 || c.offY != 0;
        const Point a = fixed ? fixedPoint(7, c.first, c.offX, c.offY) : joint(7, c.first);
        Point want = a, exact = a;
        if (c.kind == MID) {
            exact = joint(7, c.second);
            for (int i = 0; i < 3; i++) want.v[i] = (a.v[i] + exact.v[i]) * 0.5f;
        }
        float out[3];
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = -99999.0f;
        taiGetBodyPartPoint(7, c.part, out);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(out[i], std::trunc(want.v[i])) << "part " << c.part << " axis " << i;
            EXPECT_EQ(BodyPoint[i], exact.v[i]) << "part " << c.part << " axis " << i;
        }
    }
    // The head point is the top of the head: above the head joint.
    float head[3];
    taiGetBodyPartPoint(7, 12, head);
    EXPECT_LT(head[1], joint(7, 16).v[1] - 20.0f);
    // A part past the table is the pelvis.
    float past[3], pelvis[3];
    taiGetBodyPartPoint(7, 23, past);
    taiGetBodyPartPoint(7, 0, pelvis);
    for (int i = 0; i < 3; i++) EXPECT_EQ(past[i], pelvis[i]);
}

// The second joint of a midpoint is kept for the same person and part, but
// not past a change of his pose: a shin asked again after the person moved
// and his motion went on is where the leg now is.
TEST_F(BodyParts, KeptSecondJointFollowsThePose) {
    pose(7, 7, 4, 0);
    float before[3], again[3], after[3];
    taiGetBodyPartPoint(7, 5, before);
    taiGetBodyPartPoint(7, 5, again);
    for (int i = 0; i < 3; i++) EXPECT_EQ(again[i], before[i]);
    // Moved on in the same pose: the shin goes with him.
    float moved[3];
    mtPersons[7].pos[2] += 200.0f;
    taiGetBodyPartPoint(7, 5, moved);
    EXPECT_EQ(moved[2], std::trunc((joint(7, 4).v[2] + joint(7, 12).v[2]) * 0.5f));
    EXPECT_GT(moved[2], before[2] + 150.0f);
    mtPersons[7].pos[0] += 300.0f;
    pose(7, 7, 2 * sysMotionGetHeader(7)->eventFrame, 0);
    taiGetBodyPartPoint(7, 5, after);
    const Point knee = joint(7, 4), foot = joint(7, 12);
    EXPECT_EQ(after[0], std::trunc((knee.v[0] + foot.v[0]) * 0.5f));
    EXPECT_EQ(after[1], std::trunc((knee.v[1] + foot.v[1]) * 0.5f));
    EXPECT_GT(after[0], before[0] + 250.0f);
}

// Nor is it kept past a change of the body or of the blend that poses it:
// the same person in the same motion, frame and place is asked again once
// his body is sized by another stature (the next match's player in his
// place, a substitute) or his pose blends from another motion; the shin is
// where that knee now is.
TEST_F(BodyParts, KeptSecondJointIsNotAnotherBodysOrBlendsKnee) {
    struct Case {
        const char* what;
        void (*change)(PersonRecord&);
    };
    const Case cases[] = {
        {"a taller body", [](PersonRecord& p) {
             float* s = mtMotionCtrlObject(p.motion)->model->nodeScales + 4 * 4;
             for (int i = 0; i < 4; i++) s[i] *= 1.25f;
         }},
        {"a blend from another motion", [](PersonRecord& p) { p.motion->blendSrcId = 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[7];
        pose(7, 7, 14, 0);
        ASSERT_NE(mtMotionCtrlObject(p.motion)->model->nodeScales, nullptr) << "a body sized by his stature";
        // Half way through a blend from the standing motion.
        p.motion->blendFrames = 6;
        p.motion->blendWeight = 0.5f;
        p.motion->blendSrcId = 447;
        p.motion->blendSrcFrame = 0.0f;
        float before[3], after[3];
        taiGetBodyPartPoint(7, 5, before);
        const Point kneeBefore = joint(7, 4);
        c.change(p);
        const Point knee = joint(7, 4), foot = joint(7, 12);
        ASSERT_GT(std::fabs(knee.v[1] - kneeBefore.v[1]) + std::fabs(knee.v[0] - kneeBefore.v[0]), 2.0f)
            << c.what << ": the knee moves";
        taiGetBodyPartPoint(7, 5, after);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(after[i], std::trunc((knee.v[i] + foot.v[i]) * 0.5f)) << c.what << " axis " << i;
        TearDown();
    }
}

// Shoulder contact: the feet of the receiver and of the nearest opponent
// within 52 of each other let the knock-down decide; farther, nothing.
TEST_F(BodyParts, ShoulderContactWithinFiftyTwoOfTheFeet) {
    struct Case {
        float gap;  // between the receiver's right foot and the opponent's left
        int result;
        uint8_t opponentState;
    };
    const Case cases[] = {{0.0f, 1, 16}, {50.0f, 1, 16}, {54.0f, 0, 0}, {120.0f, 0, 0}};
    for (const Case& c : cases) {
        PersonRecord& r = mtPersons[7];
        PersonRecord& o = mtPersons[18];
        r.pos[0] = r.pos[2] = 0.0f;
        o.actionState = o.actionStep = 0;
        pose(7, 447, 0, 0);
        // Facing him on his spot, the opponent's left foot is on the
        // receiver's right one; then stepped back along the receiver's facing.
        pose(18, 447, 0, 32768);
        o.pos[0] = r.pos[0];
        o.pos[1] = r.pos[1];
        o.pos[2] = r.pos[2];
        const Point rf0 = joint(7, 13), of0 = joint(18, 12);
        const float dx = of0.v[0] - rf0.v[0], dz = of0.v[2] - rf0.v[2];
        o.pos[0] += c.gap - dx;  // the receiver faces +x
        o.pos[2] -= dz;
        // The measured pair is the nearest of the four.
        auto dist = [](int a, int b) {
            const Point pa = joint(7, a), pb = joint(18, b);
            return std::hypot(pb.v[0] - pa.v[0], pb.v[1] - pa.v[1], pb.v[2] - pa.v[2]);
        };
        ASSERT_NEAR(dist(13, 12), c.gap, 2.0f);
        for (auto [a, b] : {std::pair{13, 13}, std::pair{12, 12}, std::pair{12, 13}})
            ASSERT_GT(dist(a, b), c.gap - 2.0f) << a << " " << b;
        plRefreshPersonGeometry(7, 1);  // his nearest opponents, as the frame keeps them
        EXPECT_EQ(taiTryShoulderContact(7), c.result) << "gap " << c.gap;
        EXPECT_EQ(o.actionState, c.opponentState) << "gap " << c.gap;
    }
}

}  // namespace
