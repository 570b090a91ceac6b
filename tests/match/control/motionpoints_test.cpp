// Motion frame points: which entry of a motion's table a frame gives, by
// the table's form, the default point, the extra kinds through the loaded
// set, the header's node bits, and frames past a table's end.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/motionpoints_table.h"
#include "match/control/motionsets.h"
#include "support/motiondata.h"

namespace {

class FramePoints : public MotionData {
protected:
    void SetUp() override { bootBank(generatedMotionFiles()); }
    void bootBank(const std::map<uint32_t, PackBytes>& files) {
        boot(files);
        for (int slot = 0; slot < 4; slot++) load(slot);
    }
    // The entry the lookup returned, -1 for the default point.
    static int entryOf(int motionId, int frame, int kind = -1) {
        uint8_t bits = 0;
        const int16_t* p = motFramePoint(motionId, frame, &bits);
        if (p == MOT_POINT_DEFAULT) return -1;
        const MotPointTable t = motPointTableOf(kind < 0 ? motionId : -1, kind);
        const long e = (p - &t.points[0][0]) / 3;
        return e >= 0 && e < t.count ? int(e) : -2;
    }
};

TEST_F(FramePoints, BankMotionsByForm) {
    struct Case {
        int id, frame, entry;
    };
    const Case cases[] = {
        // window of 3 from frame 5
        {8, 0, 0}, {8, 5, 0}, {8, 6, 1}, {8, 7, 2}, {8, 40, 2},
        // window of 3 from frame 6, and its fallback neighbour
        {118, 7, 1}, {118, 30, 2}, {118, 0, 0}, {119, 7, 1}, {119, 30, 0}, {119, 6, 0}, {119, 8, 2}, {119, 5, 0}, {119, 9, 0},
        // windows from frame 0, 3, 4 and 7
        {999, 0, 0}, {999, 42, 42}, {999, 43, 42}, {112, 5, 5}, {112, 9, 5}, {725, 2, 0}, {725, 12, 9},
        {725, 13, 9}, {133, 5, 1}, {728, 18, 11}, {712, 9, 1},
        // single points
        {7, 0, 0}, {7, 90, 0}, {995, 12, 0}, {463, 3, 0},
        // per-frame: entry = frame, held at the table's end
        {344, 0, 0}, {344, 22, 22}, {344, 29, 29}, {344, 500, 29}, {89, 23, 23}, {89, 24, 23},
        // no table
        {447, 3, -1}, {0, 0, -1}, {6, 0, -1}, {9, 0, -1}, {1000, 0, -1}, {1433, 5, -1}, {1481, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(entryOf(c.id, c.frame), c.entry) << "motion " << c.id << " frame " << c.frame;
    uint8_t bits = 0;
    const int16_t* p = motFramePoint(1000, 0, &bits);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], -32);
    EXPECT_EQ(p[2], -152);
}

TEST_F(FramePoints, SharedPointsAndNeighboursThatDiffer) {
    uint8_t bits = 0;
    auto same = [&](int a, int b) {
        const int16_t* pa = motFramePoint(a, 0, &bits);
        const int16_t* pb = motFramePoint(b, 0, &bits);
        return pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2];
    };
    for (auto [a, b] : {std::pair{374, 375}, {374, 463}, {618, 984}, {619, 986}, {622, 989}, {623, 991}, {626, 995},
                        {851, 858}, {855, 860}})
        EXPECT_TRUE(same(a, b)) << a << " and " << b;
    EXPECT_FALSE(same(374, 376));
    EXPECT_FALSE(same(851, 852));
}

TEST_F(FramePoints, KindBitsComeFromTheHeaderEvenForTheDefault) {
    for (int id : {7, 118, 344, 447, 1000, 3}) {
        uint8_t bits = 99;
        motFramePoint(id, 0, &bits);
        EXPECT_EQ(bits, (sysMotionGetHeader(id)->flags & MOTION_NODE_MASK) >> 1) << id;
    }
    uint8_t bits = 0;
    motFramePoint(118, 7, &bits);
    EXPECT_EQ(bits, MOT_JOINT_HEAD) << "a header meets the ball at the head";
    motFramePoint(7, 0, &bits);
    EXPECT_EQ(bits, MOT_JOINT_FOOT);
    // The first touches on the run, the overhead kicks and the other-foot
    // volley play the ball with the foot, not the hands at the chest.
    for (int id = 683; id <= 691; id++) {
        bits = 99;
        motFramePoint(id, 0, &bits);
        EXPECT_EQ(bits, MOT_JOINT_FOOT) << id;
    }
    bits = 99;
    motFramePoint(1490, 0, &bits);
    EXPECT_EQ(bits, 0) << "no header: no bits";
    motFramePoint(1490, 0, nullptr);  // the out value may be left out
}

TEST_F(FramePoints, ExtraMotionsThroughTheLoadedSet) {
    loadSet(86);  // kind 5 only
    EXPECT_EQ(entryOf(1482, 60, 5), 53);
    EXPECT_EQ(entryOf(1482, 53, 5), 53);
    EXPECT_EQ(entryOf(1482, 10, 5), 10);
    EXPECT_EQ(entryOf(1483, 10), -1) << "an id the set does not hold";
    loadSet(84);  // kinds 68, 4, 1, 2, 3
    EXPECT_EQ(entryOf(1486, 0), -1) << "kind 3 has no table";
    EXPECT_EQ(entryOf(1482, 9, 68), 0);
    EXPECT_EQ(entryOf(1484, 9, 1), 0);
    loadSet(105);  // 74, 73, 70, 75, 76, 69, 71, 72
    const int event = sysMotionGetHeader(1482)->eventFrame;
    EXPECT_EQ(entryOf(1482, event - 1, 74), event - 1);
    EXPECT_EQ(entryOf(1482, event + 20, 74), event) << "held at the event frame";
    EXPECT_EQ(entryOf(1485, 29, 75), 29);
    EXPECT_EQ(entryOf(1485, 90, 75), 29) << "per-frame table held at its end";
    resRelease(4);
    EXPECT_EQ(entryOf(1482, 5), -1) << "no set: the default";
}

// The event frame of the header bounds the kind-74 table: at 9, frames 9 and
// 20 both give entry 9; a header event past the table holds its last entry.
TEST_F(FramePoints, EventBoundedTableFollowsTheHeader) {
    for (auto [eventFrame, frame, entry] : {std::tuple{9, 9, 9}, {9, 20, 9}, {9, 4, 4}, {200, 150, 12}}) {
        std::map<uint32_t, PackBytes> files = generatedMotionFiles();
        int count = 0;
        const uint8_t* kinds = motExtraSetKinds(105, &count);
        std::vector<MotionGenMotion> set;
        for (int i = 0; i < count; i++) set.push_back(motionGenForKind(kinds[i]));
        set[0].eventFrame = uint16_t(eventFrame);
        files[sysMotionExtraFileTable[105]] = motionFileWrite(set, true);
        bootBank(files);
        loadSet(105);
        EXPECT_EQ(entryOf(1482, frame, 74), entry) << "event " << eventFrame << " frame " << frame;
    }
}

TEST_F(FramePoints, TablesHaveTheSizesOfTheirForms) {
    struct Case {
        int id, kind;
        MotPointForm form;
        int count, start;
    };
    const Case cases[] = {
        {7, -1, MOT_POINTS_SINGLE, 1, 0},      {89, -1, MOT_POINTS_PER_FRAME, 24, 0},
        {461, -1, MOT_POINTS_WINDOW, 9, 0},    {729, -1, MOT_POINTS_WINDOW, 14, 0},
        {607, -1, MOT_POINTS_WINDOW, 31, 0},   {757, -1, MOT_POINTS_WINDOW, 5, 3},
        {133, -1, MOT_POINTS_WINDOW, 2, 4},    {728, -1, MOT_POINTS_WINDOW, 12, 7},
        {138, -1, MOT_POINTS_FALLBACK, 3, 6},  {-1, 26, MOT_POINTS_WINDOW, 21, 0},
        {-1, 27, MOT_POINTS_WINDOW, 38, 0},    {-1, 5, MOT_POINTS_WINDOW, 54, 0},
        {-1, 70, MOT_POINTS_TO_EVENT, 13, 0},  {-1, 69, MOT_POINTS_PER_FRAME, 30, 0},
        {-1, 68, MOT_POINTS_SINGLE, 1, 0},     {-1, 3, MOT_POINTS_NONE, 1, 0},
        {126, -1, MOT_POINTS_NONE, 1, 0},      {1000, -1, MOT_POINTS_NONE, 1, 0},
    };
    for (const Case& c : cases) {
        const MotPointTable t = motPointTableOf(c.id, c.kind);
        EXPECT_EQ(t.form, c.form) << c.id << "/" << c.kind;
        EXPECT_EQ(t.count, c.count) << c.id << "/" << c.kind;
        EXPECT_EQ(t.start, c.start) << c.id << "/" << c.kind;
    }
    // 388 single points and 76 per-frame tables among the bank motions.
    int singles = 0, perFrame = 0;
    for (int id = 0; id < 1482; id++) {
        const MotPointForm f = motPointTableOf(id, -1).form;
        singles += f == MOT_POINTS_SINGLE;
        perFrame += f == MOT_POINTS_PER_FRAME;
    }
    EXPECT_EQ(singles, 388);
    EXPECT_EQ(perFrame, 76);
}


// The keeper's save motions are chosen by the height of the ball where he
// meets it: each picker takes the entry whose hands at motion frame 12 (whole
// frame 6) lie nearest it, its lists running high to the ground. Each motion
// must meet the ball in the band of the height tests that send the keeper to
// it (for the reference jump, H(k) = -k), and the entries of one list must
// stand apart, or the first always wins and the rest (the block 353 above
// all) never play.
TEST(KeeperSavePoints, EachSaveMotionMeetsTheBallInTheBandItIsChosenFor) {
    enum Band { HIGH, UPPER_MIDDLE, LOWER_MIDDLE, LOW };
    const auto bandOf = [](int y) {
        if (y <= -476) return HIGH;  // the high band, the block's (-535) among it
        if (y <= -295) return UPPER_MIDDLE;
        if (y <= -176) return LOWER_MIDDLE;
        return LOW;  // the ground and low balls
    };
    const auto heightOf = [](int id) {
        const MotPointTable t = motPointTableOf(id, -1);
        EXPECT_EQ(t.form, MOT_POINTS_PER_FRAME) << id;
        EXPECT_EQ(t.joint, MOT_JOINT_HAND) << id;
        return int(t.points[motPointEntry(t, 6, 6)][1]);
    };
    struct List {
        const char* what;
        int ids[6];
        Band bands[6];
    };
    const List lists[] = {
        {"near half", {353, 948, 950, 956, 954, 952}, {HIGH, UPPER_MIDDLE, LOWER_MIDDLE, LOW, LOW, LOW}},
        {"far half", {353, 949, 951, 957, 955, 953}, {HIGH, UPPER_MIDDLE, LOWER_MIDDLE, LOW, LOW, LOW}},
        {"wide entries", {353, 958, 959, 962, 961, 960}, {HIGH, UPPER_MIDDLE, LOWER_MIDDLE, LOW, LOW, LOW}},
        {"catches on the run", {346, 347, 350, 349, 348, 345}, {HIGH, UPPER_MIDDLE, LOWER_MIDDLE, LOW, LOW, LOW}},
    };
    for (const List& l : lists)
        for (int i = 0; i < 6; i++) {
            const int y = heightOf(l.ids[i]);
            EXPECT_EQ(bandOf(y), l.bands[i]) << l.what << ": motion " << l.ids[i] << " meets at " << y;
            if (i > 0) {
                EXPECT_LT(heightOf(l.ids[i - 1]), y) << l.what << ": " << l.ids[i - 1] << " above " << l.ids[i];
            }
        }
    // The block's forms meet a high ball above the head: the high band's
    // block test (at least 535 up) finds 353 nearest.
    for (int id : {353, 941, 346}) EXPECT_LE(heightOf(id), -535) << id;
    EXPECT_LT(std::abs(heightOf(353) + 600), std::abs(heightOf(948) + 600)) << "a ball 600 up";
    // The wide ones reach out across by the contact frame as a near dive
    // does; the standing ones hold the hands in front.
    for (int id : {958, 959, 960, 961, 962}) {
        const MotPointTable t = motPointTableOf(id, -1);
        EXPECT_LE(t.points[6][0], -200) << id;
    }
    for (int id : {948, 953, 956}) EXPECT_EQ(motPointTableOf(id, -1).points[6][0] / 8, 0) << id;
}

// The low dive along the ground sizes its run from the hands at its first aim
// and then turns the aim onto the ball's line, up to 4 x 1024, taking the
// run's direction from the hands at frame 6. The hands must be out at frame 6
// where they end, and out along the dive, so that the turns move them across
// the run: the run sized at the first aim then still brings them onto a
// target about 2 m off along that line, within the dive's reach of 64 (here
// with 40 to spare for the body's scale and the speed's rounding).
TEST(LowDiveHands, TheTurnsOfTheAimKeepTheRunSizedAtTheFirstAimOnTheTarget) {
    const MotPointTable t = motPointTableOf(969, -1);
    ASSERT_EQ(t.form, MOT_POINTS_PER_FRAME);
    ASSERT_GT(t.count, 9u);
    const int16_t* six = t.points[3];   // motion frame 6
    const int16_t* end = t.points[9];   // motion frame 18, where the speed is planned
    for (int c = 0; c < 3; c++) EXPECT_EQ(six[c], end[c]) << "axis " << c;
    const double hx = end[0], hz = end[2];
    const double r = std::sqrt(hx * hx + hz * hz);
    EXPECT_GT(r, 200.0) << "the hands reach out from the body";
    // Out along the dive, not straight out to the side: 45 to 75 degrees off
    // the facing (ahead is -z).
    const double off = std::atan2(std::fabs(hx), -hz) * 180.0 / 3.14159265358979;
    EXPECT_GT(off, 45.0);
    EXPECT_LT(off, 75.0);
}

}  // namespace

// The control receive a coming ball is met with is the one of 882 (the
// chest, taken with a penalty of 32), 877 (the head), 835, 864 (for a good
// controller), 841 and 840 (the middle) whose contact height lies nearest
// the ball's, 799 (the foot) for a ball within 56 of the ground. The touch
// then meets only a ball at most 128 above the contact point (the head's
// 877 within 128 either way), so each height from the ground to a head's
// reach must fall to a motion that meets it: with the middle and the chest
// at the foot's point a ball 0.6 to 1.2 m up found none.
TEST(ControlReceivePoints, EveryBallHeightFallsToAReceiveThatMeetsIt) {
    const auto heightOf = [](int id) { return -int(motPointTableOf(id, -1).points[0][1]); };
    constexpr int kTouchReach = 128, kChestPenalty = 32, kGroundBall = 56;
    const int head = heightOf(877);
    for (bool goodControl : {false, true}) {
        for (int ball = kGroundBall; ball < head + kTouchReach; ball++) {
            int best = 0, bestGap = 0;
            for (int m : {882, 877, 835, 864, 841, 840}) {
                if (m == 864 && !goodControl) continue;
                const int gap = std::abs(heightOf(m) - ball) + (m == 882 ? kChestPenalty : 0);
                if (!best || gap < bestGap) best = m, bestGap = gap;
            }
            const int point = heightOf(best);
            const bool meets = best == 877 ? std::abs(ball - point) < kTouchReach : ball <= point + kTouchReach;
            EXPECT_TRUE(meets) << "a ball " << ball << " up goes to " << best << ", which meets at " << point;
            if (!meets) break;
        }
    }
    // The groups by height: the middle above the ground touch, the chest
    // above the middle, the head above the chest.
    for (int m : {835, 840, 841, 864}) {
        EXPECT_GT(heightOf(m), heightOf(799) + kGroundBall) << m;
        EXPECT_LT(heightOf(m), heightOf(882)) << m;
    }
    EXPECT_LT(heightOf(882), head);
}

// The chest group's chooser takes 882 for a ball no lower than 32 under its
// contact height, and turns it into 455 or 456 at the same frame for a
// receiver on the run, into 869 when the run comes across the ball's line;
// 868 is its turning form. Each touches at its event only a ball at most 128
// above its own contact point: at the foot's point the ball at the chest that
// 882 was chosen for went past every one of them untouched.
TEST(ControlReceivePoints, TheChestGroupMeetsTheBallItsChooserTookAtTheChest) {
    const auto heightOf = [](int id) { return -int(motPointTableOf(id, -1).points[0][1]); };
    constexpr int kTouchReach = 128, kAcceptBelow = 32;
    const int chest = heightOf(882);
    for (int m : {455, 456, 868, 869}) {
        const int point = heightOf(m);
        for (int ball = chest - kAcceptBelow; ball < chest + kTouchReach; ball += 8)
            EXPECT_LE(ball, point + kTouchReach) << "a ball " << ball << " up taken by 882 goes past " << m << ", which meets at "
                                                 << point;
        EXPECT_GT(point, heightOf(799) + kTouchReach) << m << " meets the ball lower than the chest";
    }
}

// A receiver on the run has the middle group's 835 and 864 restarted at the
// same frame as 839, and 841 as 845: the same receive of the same ball, so
// every ball the chosen motion meets, its running form meets too. At the
// foot's point a knee-high ball went past the running receiver untouched.
TEST(ControlReceivePoints, TheRunningFormsOfTheMiddleGroupMeetWhatTheirReceiveWasChosenFor) {
    const auto heightOf = [](int id) { return -int(motPointTableOf(id, -1).points[0][1]); };
    constexpr int kTouchReach = 128;
    struct Pair {
        int chosen, running;
    };
    for (const Pair& c : {Pair{835, 839}, Pair{864, 839}, Pair{841, 845}}) {
        for (int ball = 0; ball <= heightOf(c.chosen) + kTouchReach; ball += 8)
            EXPECT_LE(ball, heightOf(c.running) + kTouchReach)
                << "a ball " << ball << " up met by " << c.chosen << " goes past " << c.running << " on the run";
    }
}

// The direct volley is tried for a ball higher than (148 + stature) x 64 /
// 183 at the strike (116 for the reference stature, 183), and a pass of it
// tries nothing for a free ball lying more than 4 below the foot's point at
// frame 0: that ball is better taken down. With the ground foot's point
// (28 up) no ball above the volley line was ever below it, so the free ball
// just over the line was volleyed at a foot 0.35 m under it.
TEST(DirectVolleyPoints, AFreeBallJustOverTheVolleyLineIsBelowTheirFoot) {
    constexpr int kStature = 183, kVolleyLine = (148 + kStature) * 64 / 183, kGate = 4, kTouchReach = 128;
    for (int m : {246, 250, 251, 258}) {
        const MotPointTable t = motPointTableOf(m, -1);
        ASSERT_EQ(t.form, MOT_POINTS_SINGLE) << m;
        ASSERT_EQ(t.joint, MOT_JOINT_FOOT) << m;
        const int up = -int(t.points[0][1]);
        EXPECT_GT(up - kGate, kVolleyLine + 1) << m << " meets at " << up;
        // A ball the gate lets through lies within the touch's reach above it.
        EXPECT_LT(up - kGate, kVolleyLine + kTouchReach) << m << " meets at " << up;
    }
    // The ground strikes beside them keep the ground foot.
    for (int m : {245, 247, 249, 259}) EXPECT_EQ(-int(motPointTableOf(m, -1).points[0][1]), 28) << m;
}

// A ball higher than (148 + stature) x 96 / 183 at the strike (173 for the
// reference stature) is struck with 252 (or, after a failed reach, 234),
// and a skilled striker's pick by height may take 585 in either's place, the
// first of the two on a tie. At the ground foot all three met the ball 1.2 m
// under it and, sharing one height, the pick never took 585.
TEST(HigherBallStrikePoints, ThePickByHeightTakesEachOfThemAboveTheLine) {
    constexpr int kStature = 183, kHighLine = (148 + kStature) * 96 / 183, kTouchReach = 128;
    const auto heightOf = [](int id) { return -int(motPointTableOf(id, -1).points[0][1]); };
    const auto pick = [&](int ball, int a, int b) {
        return std::abs(heightOf(b) - ball) < std::abs(heightOf(a) - ball) ? b : a;
    };
    for (int first : {252, 234}) {
        EXPECT_GT(heightOf(first), kHighLine) << first;
        bool firstTaken = false, skilledTaken = false;
        // Up to the chest's control point: a ball above it is the head's.
        for (int ball = kHighLine + 1; ball <= heightOf(882); ball++) {
            const int m = pick(ball, first, 585);
            (m == 585 ? skilledTaken : firstTaken) = true;
            // The one taken meets the ball within the touch's reach above it.
            EXPECT_LE(ball, heightOf(m) + kTouchReach) << "a ball " << ball << " up to " << m;
        }
        EXPECT_TRUE(firstTaken) << first;
        EXPECT_TRUE(skilledTaken) << first;
    }
}
