// The players' generated bodies posed by the motions: every joint a frame
// point names is where the motion's posed skeleton puts it, on either foot.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/common/joints.h"
#include "match/control/motionpoints_table.h"
#include "match/core/framepoint.h"
#include "match/core/motionctl.h"
#include "match/core/situation.h"
#include "runtime/motionfile.h"
#include "runtime/objcache.h"
#include "runtime/object.h"
#include "support/headpoint.h"
#include "support/match.h"
#include "support/reset.h"

namespace {

class PosedBody : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        // The model table's files mounted with the motions, loaded and set up
        // as the re-dressing does it.
        ASSERT_EQ(c9MatchStartPosed(), 1);
    }
    void TearDown() override { c9Reset(); }
    // The joint that plays a mirrored motion's side of the body.
    static int mirrored(int joint) {
        switch (joint) {
        case 12: return 13;
        case 13: return 12;
        case 17: return 18;
        case 18: return 17;
        default: return joint;
        }
    }
    // Where the match reads a joint: the head (joint 16 is the neck's base it
    // turns on) at its body part, every other joint bare.
    static void headOr(int person, int joint, float out[3]) {
        // Left behind by the contact point if the reading wrote nothing.
        BodyPoint[0] = BodyPoint[1] = BodyPoint[2] = -99999.0f;
        if (joint == C9_HEAD_JOINT) {
            c9HeadPoint(person, out);
            return;
        }
        actBoneWorldPos(person, joint);
        for (int i = 0; i < 3; i++) out[i] = BodyPoint[i];
    }
};

TEST_F(PosedBody, StrikingJointLiesOnTheMotionsFramePoint) {
    PersonRecord& p = mtPersons[7];
    EngineObject* o = mtMotionCtrlObject(p.motion);
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->state, OBJ_SETUP);
    ASSERT_GT(o->boneScales[12][3], 0.1f) << "a sized body";
    int checked = 0;
    for (uint16_t facing : {uint16_t(0), uint16_t(12000), uint16_t(40000)}) {
        p.facing = facing;
        for (int mirror = 0; mirror < 2; mirror++)
            for (int id = 0; id < 1506; id++) {
                const MotPointTable t = motPointTableOf(id, -1);
                const MotionHeader* h = sysMotionGetHeader(id);
                if (t.form != MOT_POINTS_SINGLE || !h) continue;
                const int frame = 2 * h->eventFrame;
                sysMotionStart(p.motion, uint16_t(id), uint8_t(frame));
                p.motion->blendFrames = 0;
                p.motion->mirror = uint8_t(mirror);
                mtMotionContactPoint(&p, id, frame, p.facing, uint8_t(mirror));
                const float want[3] = {BodyPoint[0], BodyPoint[1], BodyPoint[2]};
                float got[3];
                headOr(7, mirror ? mirrored(t.joint) : t.joint, got);
                // The head's point stands off joint 16 by the head's own
                // size; a motion's point is sized by the body.
                const float slack = 1.0f + (t.joint == C9_HEAD_JOINT ? c9HeadSizeSlack(7) : 0.0f);
                for (int i = 0; i < 3; i++)
                    ASSERT_NEAR(got[i], want[i], slack)
                        << "motion " << id << " joint " << int(t.joint) << " mirror " << mirror << " facing " << facing;
                checked++;
            }
    }
    EXPECT_GT(checked, 600);
}

// Standing at rest: feet on the grass, hips apart across the body, the
// head's centre about a stature up (less the crown), a taller player taller.
TEST_F(PosedBody, StandingBodyHasItsShapeAndHeight) {
    auto head = [](int who) {
        PersonRecord& p = mtPersons[who];
        sysMotionStart(p.motion, 447, 0);
        p.motion->mirror = 0;
        float at[3];
        headOr(who, C9_HEAD_JOINT, at);
        return at[1] - p.pos[1];
    };
    PersonRecord& p = mtPersons[7];
    p.facing = 0;  // along +x: his left is -z
    sysMotionStart(p.motion, 447, 0);
    p.motion->mirror = 0;
    actBoneWorldPos(7, 12);
    EXPECT_NEAR(BodyPoint[1] - p.pos[1], -10.0f, 6.0f) << "left foot on the ground";
    const float leftZ = BodyPoint[2] - p.pos[2];
    actBoneWorldPos(7, 13);
    const float rightZ = BodyPoint[2] - p.pos[2];
    EXPECT_LT(leftZ, -10.0f);
    EXPECT_GT(rightZ, 10.0f);
    EXPECT_LT(head(7), -380.0f);
    EXPECT_GT(head(7), -460.0f);
    // The tallest and the shortest outfield players of the two sides.
    int tall = 2, small = 2;
    for (int i = 2; i <= 22; i++) {
        if (i == 12) continue;
        const EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        if (o->params[OBJP_HEIGHT] > mtMotionCtrlObject(mtPersons[tall].motion)->params[OBJP_HEIGHT]) tall = i;
        if (o->params[OBJP_HEIGHT] < mtMotionCtrlObject(mtPersons[small].motion)->params[OBJP_HEIGHT]) small = i;
    }
    ASSERT_NE(tall, small);
    EXPECT_LT(head(tall), head(small));
}

}  // namespace

namespace {

// The foot joints' lead ahead of the person along a facing of 0 (+x), the
// motion held at a frame, unmirrored.
struct FootLead {
    float left, right;
};
FootLead footLeadAt(PersonRecord& p, int id, int frame) {
    sysMotionStart(p.motion, uint16_t(id), uint8_t(frame));
    p.motion->blendFrames = 0;
    p.motion->mirror = 0;
    FootLead f{};
    actBoneWorldPos(p.index, 12);
    f.left = BodyPoint[0] - p.pos[0];
    actBoneWorldPos(p.index, 13);
    f.right = BodyPoint[0] - p.pos[0];
    return f;
}

}  // namespace

// The running strides of the carry cycles: a foot lands no farther ahead of
// the body than the foot of a touch on the run meets the ball (the running
// touches' own points), and the foot on the grass runs back under him at the
// cycle's own speed rather than sliding. A stride that swung the foot far
// out had the carrier play the ball from well beyond his feet.
TEST_F(PosedBody, RunningStrideFootLandsWithinATouchOnTheRun) {
    PersonRecord& p = mtPersons[7];
    p.facing = 0;
    // The touches on the run: run-ons, dribble and carry touches, the
    // running trap; all strike with the foot.
    float touchLead = 0.0f;
    for (int id : {47, 48, 372, 563, 773, 774, 775, 776, 778, 796}) {
        const MotPointTable t = motPointTableOf(id, -1);
        const MotionHeader* h = sysMotionGetHeader(id);
        ASSERT_TRUE(h && t.form == MOT_POINTS_SINGLE && t.joint == 12) << "motion " << id;
        mtMotionContactPoint(&p, id, 2 * h->eventFrame, 0, 0);
        touchLead = std::max(touchLead, BodyPoint[0] - p.pos[0]);
    }
    ASSERT_GT(touchLead, 32.0f);
    struct Case {
        int id;
        const char* name;
    } cases[] = {{554, "carry cycle"}, {555, "carry cycle, style 3"}, {562, "carry cycle, style 2"},
                 {692, "carry cycle, style 1"}, {17, "sprint"}, {33, "run"}};
    for (const Case& c : cases) {
        const MotionHeader* h = sysMotionGetHeader(c.id);
        ASSERT_TRUE(h && h->speedWord > 0) << c.name;
        const float step = float(h->speedWord) / 256.0f * sysMotionBaseStep();  // the body's run a frame
        float most = 0.0f, fastestBack = 0.0f;
        int frames = 0;
        FootLead prev = footLeadAt(p, c.id, 0);
        for (int f = 1; f < 120; f++) {
            const FootLead now = footLeadAt(p, c.id, f);
            if (f > 1 && now.left == 0.0f && now.right == 0.0f && prev.left == 0.0f && prev.right == 0.0f) break;
            most = std::max({most, now.left, now.right});
            fastestBack = std::max({fastestBack, prev.left - now.left, prev.right - now.right});
            prev = now;
            frames++;
        }
        ASSERT_GT(frames, 8) << c.name;
        EXPECT_LE(most, touchLead * 1.1f) << c.name << ": the foot lands " << most << " ahead, a touch on the run "
                                           << touchLead;
        EXPECT_GT(most, touchLead * 0.5f) << c.name << ": a stride with no reach";
        EXPECT_NEAR(fastestBack, step, step * 0.15f) << c.name << ": the foot on the grass slides";
    }
}
