// Line marking of behaviour 43: the bands the line members split the width
// into, the attacker each member picks in his band and how far the point is
// pulled, on a pitch laid out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "match/ai/behaviour.h"
#include "match/ai/linemark.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/person.h"
#include "match/teamai/formplace.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"

namespace {

// The match globals the cases set, put back for the tests that follow.
struct SavedLines {
    TeamLinesRecord lines[2];
    float focus[2][2];
    int16_t hold[2];
    uint8_t alert, pair[2][2], holder;
    BallRecord ball;
    void save() {
        std::memcpy(lines, TeamLines, sizeof lines);
        std::memcpy(focus, sideFocus, sizeof focus);
        std::memcpy(hold, SideHoldLineX, sizeof hold);
        std::memcpy(pair, taiSideActivePair, sizeof pair);
        alert = ShapeAlertFlag;
        holder = BallHolder;
        ball = *mtBall;
    }
    void restore() const {
        std::memcpy(TeamLines, lines, sizeof lines);
        std::memcpy(sideFocus, focus, sizeof focus);
        std::memcpy(SideHoldLineX, hold, sizeof hold);
        std::memcpy(taiSideActivePair, pair, sizeof pair);
        ShapeAlertFlag = alert;
        BallHolder = holder;
        *mtBall = ball;
    }
};

class LineMark : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    SavedLines saved;
    bool savedOnce = false;
    void SetUp() override {
        if (!savedOnce) saved.save();
        savedOnce = true;
        holderPitchReset(ctrl, 0);
        // Everyone far up the pitch, out of the line's way, unless placed.
        for (int i = 2; i <= 22; i++) place(i, i <= 11 ? 9000.0f : 12000.0f, 0.0f);
        BallHolder = 0;
        mtBall->pos[0] = 2000.0f;
        mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predX[i] = 2000.0f;
        sideFocus[0][0] = sideFocus[1][0] = 2000.0f;
        sideFocus[0][1] = sideFocus[1][1] = 100.0f;  // focus on the +z side: bands start at +8729
        TeamLines[0].foreLine = 9000.0f;
        TeamLines[1].foreLine = -5000.0f;  // side 1's foremost attacker
        SideHoldLineX[0] = -7000;
        SideHoldLineX[1] = 7000;
        ShapeAlertFlag = 0;
        taiSideActivePair[0][0] = taiSideActivePair[1][0] = 255;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        saved.restore();
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
        mtPersons[i].targetX = x;
        mtPersons[i].targetZ = z;
    }
    // Side 0's line: persons 2, 3, 4 at z -4000, 0, 4000.
    static void line(float x = -6000.0f) {
        const float zs[3] = {-4000.0f, 0.0f, 4000.0f};
        for (int k = 0; k < 3; k++) {
            place(2 + k, x, zs[k]);
            mtPersons[2 + k].behaviour = BEH_43_LINE_HOLD;
        }
    }
    static void adjust(int person, float x, float z) {
        aiPointX = x;
        aiPointZ = z;
        aiLineMarkAdjust(person);
    }
};

TEST_F(LineMark, MembersSplitTheWidthFromTheFocusTouchLine) {
    line();
    adjust(3, -6500.0f, 0.0f);
    // Ordered from +8729: person 4 (z 4000), 3 (0), 2 (-4000); each band
    // ends halfway to the next member, the last at the far touch line.
    const LineBand want[4] = {{4, 8729, 2000}, {3, 2000, -2000}, {2, -2000, -8729}, {0, 32767, 32767}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(LineBandTable[i].person, want[i].person) << i;
        EXPECT_EQ(LineBandTable[i].zLow, want[i].zLow) << i;
        EXPECT_EQ(LineBandTable[i].zHigh, want[i].zHigh) << i;
    }
    // With the focus on the other side the bands run from -8729.
    sideFocus[0][1] = -100.0f;
    adjust(3, -6500.0f, 0.0f);
    EXPECT_EQ(LineBandTable[0].person, 2);
    EXPECT_EQ(LineBandTable[0].zLow, -8729);
    EXPECT_EQ(LineBandTable[2].zHigh, 8729);
    // Alone on the line a member's band is the whole width.
    mtPersons[2].behaviour = mtPersons[4].behaviour = BEH_0_NONE;
    adjust(3, -6500.0f, 0.0f);
    EXPECT_EQ(LineBandTable[0].person, 3);
    EXPECT_EQ(LineBandTable[0].zLow, -8729);
    EXPECT_EQ(LineBandTable[0].zHigh, 8729);
    EXPECT_EQ(LineBandTable[1].person, 0);
}

TEST_F(LineMark, MemberPullsTowardTheAttackerInHisBand) {
    struct Case {
        const char* name;
        int person;
        float ax, az;         // the attacker (person 15)
        float adx, adz;       // his target point
        uint8_t mask;         // his aiThreatMask
        uint8_t alert;        // ShapeAlertFlag
        int wantPlan;
        float wantX, wantZ;
    };
    const Case cases[] = {
        // In the own half: weight |x|/256 + 40 = 55 toward (z + target z)/2.
        {"attacker in the centre band", 3, -4000, 1000, -4000, 1000, 0, 0, 15, -7000, 550},
        {"his target point halves the pull point", 3, -4000, 1000, -4000, 3000, 0, 0, 15, -7000, 1100},
        {"a deeper attacker pulls harder", 3, -8000, 1000, -8000, 1000, 0, 0, 15, -7000, 710},
        {"the alert drops the line 768", 3, -4000, 1000, -4000, 1000, 0, 1, 15, -7768, 550},
        // The attacker stands in person 4's band: 3 has nobody and steps up 256.
        {"attacker in the neighbour's band", 3, -4000, 3000, -4000, 3000, 0, 0, 0, -6744, 0},
        {"the same attacker for person 4", 4, -4000, 3000, -4000, 3000, 0, 0, 15, -7000, 3450},
        {"a masked attacker is nobody's", 3, -4000, 1000, -4000, 1000, 1, 0, 0, -6744, 0},
        {"an attacker far from the front man is no threat", 3, -2000, 1000, -2000, 1000, 0, 0, 0, -6744, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        line();
        place(15, c.ax, c.az);
        mtPersons[15].targetX = c.adx;
        mtPersons[15].targetZ = c.adz;
        mtPersons[15].aiThreatMask = c.mask;
        ShapeAlertFlag = c.alert;
        const float z0 = c.person == 4 ? 4000.0f : 0.0f;
        adjust(c.person, -6500.0f, z0);
        EXPECT_EQ(mtPersons[c.person].plan, c.wantPlan) << c.name;
        EXPECT_FLOAT_EQ(aiPointX, c.wantX) << c.name;
        EXPECT_FLOAT_EQ(aiPointZ, c.wantZ) << c.name;
        mtPersons[15].aiThreatMask = 0;
    }
}

TEST_F(LineMark, KeptMarkOnTheBallPlayerLastsWhileNobodyHoldsTheBall) {
    struct Case {
        const char* name;
        uint16_t kept;    // the plan word on entry
        uint8_t holder;   // BallHolder
        int wantPlan;
    };
    // Person 16 plays the ball for side 1 and stands in no band of the line
    // (the first active person is never a threat of his own).
    const Case cases[] = {
        {"kept on the ball player, loose ball", 16, 0, 16},
        {"kept on the ball player, ball held", 16, 16, 0},
        {"kept on someone else", 17, 0, 0},
        {"nothing kept", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        line();
        place(16, -4000.0f, 1000.0f);
        taiSideActivePair[1][0] = 16;
        BallHolder = c.holder;
        mtPersons[3].plan = c.kept;
        adjust(3, -6500.0f, 0.0f);
        EXPECT_EQ(mtPersons[3].plan, c.wantPlan) << c.name;
        EXPECT_FLOAT_EQ(aiPointX, c.wantPlan ? -7000.0f : -6744.0f) << c.name;
    }
    // Duty 5 takes the ball player as a threat while the line outnumbers them.
    SetUp();
    line();
    place(16, -4000.0f, 1000.0f);
    taiSideActivePair[1][0] = 16;
    mtPersons[3].fieldZone = 5;
    adjust(3, -6500.0f, 0.0f);
    EXPECT_EQ(mtPersons[3].plan, 16);
}

TEST_F(LineMark, SpacingKeepsClearOfTheMembersBeforeAndHalfwayIsTheLimit) {
    struct Case {
        const char* name;
        uint8_t duty;
        float z;          // the point on entry (no attacker)
        float wantZ;
    };
    // Person 3 comes after person 4 (z 4000) in the table: within the gap g
    // of him the point moves to his z minus g - 256 on its own side.
    const Case cases[] = {
        {"duty 0: within 2048", 0, 2500, 4000 - 1792},
        {"duty 0: clear by 2048", 0, 1900, 1900},
        {"duty 3: within 1536", 3, 2500, 4000 - 1280},
        {"duty 3: clear by 1536", 3, 2400, 2400},
        {"duty 4: within 1024", 4, 3100, 4000 - 768},
        {"above him: pushed outward", 0, 5000, 4000 + 1792},
    };
    for (const Case& c : cases) {
        SetUp();
        line();
        mtPersons[3].fieldZone = c.duty;
        adjust(3, -6500.0f, c.z);
        EXPECT_FLOAT_EQ(aiPointZ, c.wantZ) << c.name;
    }
    // Side 1's line on its own half's far side never ends past halfway.
    SetUp();
    for (int k = 0; k < 3; k++) {
        place(13 + k, 500.0f, float(-4000 + 4000 * k));
        mtPersons[13 + k].behaviour = BEH_43_LINE_HOLD;
    }
    SideHoldLineX[1] = -300;  // a shape x beyond halfway for side 1
    adjust(14, -300.0f, 0.0f);
    EXPECT_FLOAT_EQ(aiPointX, 0.0f);
}

}  // namespace
