// The pass lane rating: the lane widths by length, the distance band a
// team-mate is rated in, the lanes opponents block and the exposure of
// lanes behind the passer.
#include <gtest/gtest.h>

#include "match/ai/behaviour.h"
#include "match/core/behaviours.h"
#include "match/teamai/behdispatch.h"
#include "support/passlanes.h"
#include "support/scripteddraws.h"

namespace {

struct WidthCase {
    int32_t d, angle;
};
// The table's points, the halves between them, and the far lanes that widen
// again with the length (a step down from 3584 to 3072 at 6656).
constexpr WidthCase kWidths[] = {
    {0, 10240},    {1024, 8960}, {2048, 7680}, {2560, 6656}, {3072, 5632}, {3584, 5120},
    {4096, 4608},  {5376, 4096}, {6655, 3585}, {6656, 3072}, {8000, 4416}, {9216, 5632},
};

TEST(PassLaneWidth, TablePointsInterpolatedAndFarLanesWiden) {
    for (const WidthCase& c : kWidths) EXPECT_EQ(aiLaneWidth(c.d), c.angle) << "d " << c.d;
}

class PassLaneRating : public PassLanes {};

// A lone team-mate straight ahead at x: rated inside 1280..9216, too near or
// too far outside it.
struct BandCase {
    float x;
    bool rated;
};
constexpr BandCase kBand[] = {
    {1279.5f, false}, {1280.0f, true}, {4000.0f, true}, {9216.0f, true}, {9217.0f, false},
};

TEST_F(PassLaneRating, DistanceBandEdges) {
    for (const BandCase& c : kBand) {
        place(9, c.x, 0.0f, 0);
        rate();
        EXPECT_EQ(rating(9) > 1, c.rated) << "x " << c.x << " rating " << int(rating(9));
        if (c.rated) {
            EXPECT_EQ(rating(9), 99) << "x " << c.x;
            EXPECT_EQ(mtPersons[9].laneClass, 1) << "x " << c.x;
        }
    }
    EXPECT_EQ(PassHolderBySide[0], kHolder);
}

TEST_F(PassLaneRating, DeepInOwnHalfTheNearEdgeMovesOut) {
    // Focus 3008 or more into the own half: 2048000 is the nearest rated.
    place(kHolder, -5000.0f, 0.0f, 0);
    ball(-5000.0f, 0.0f);
    for (const float dx : {1420.0f, 1440.0f}) {
        place(9, -5000.0f + dx, 0.0f, 0);
        rate();
        EXPECT_EQ(rating(9) > 1, dx * dx >= 2048000.0f) << "dx " << dx;
    }
}

TEST_F(PassLaneRating, DirectionClassesAndTheirCost) {
    struct Case {
        uint16_t dir;
        uint8_t laneClass;
    };
    // The run angle is the facing (0); the mate 5000 away at the angle.
    const Case cases[] = {{0, 1}, {6000, 1}, {8000, 1}, {12300, 4}, {20000, 4}, {21000, 0}, {32768, 0}};
    for (const Case& c : cases) {
        placeAt(9, c.dir, 5000);
        rate();
        EXPECT_EQ(mtPersons[9].laneClass, c.laneClass) << "dir " << c.dir;
        EXPECT_GT(rating(9), 1) << "dir " << c.dir;
    }
}

TEST_F(PassLaneRating, OpponentNearTheLaneBlocksUnlessCautious) {
    // Mate 8000 ahead; an opponent 4000 out, 2000 (in angle) off the lane.
    place(9, 8000.0f, 0.0f, 0);
    placeAt(13, 2000, 4000);
    rate();
    EXPECT_EQ(rating(9), 1) << "in the lane and short of the receiver";

    // Beyond the receiver by more than 192 the same angle only narrows the lane.
    placeAt(13, 2000, 8300);
    rate();
    EXPECT_GT(rating(9), 1);
    EXPECT_LT(rating(9), 99);
}

TEST_F(PassLaneRating, CautiousPasserRatesTheSameLaneOpen) {
    // A passer of ability 50 (65 rescaled from 30) beyond 3008 in the attacked
    // half is cautious when his second chance fails: then an opponent in the
    // lane only narrows it.
    passer(65);
    place(kHolder, 3500.0f, 0.0f, 0);
    ball(3500.0f, 0.0f);
    place(9, 11500.0f, 0.0f, 0);
    placeAt(13, 2000, 4000, 3500.0f);
    for (const bool fails : {false, true}) {
        const uint32_t seed = seedForDraws({chanceOk(100), fails ? chanceFails(50) : chanceOk(50)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        rate();
        if (fails) {
            EXPECT_GT(rating(9), 1) << "cautious";
        } else {
            EXPECT_EQ(rating(9), 1) << "bold";
        }
    }
}

TEST_F(PassLaneRating, OffsideWideAndBusyMatesAreBlocked) {
    place(9, 5000.0f, 0.0f, 0);
    place(10, 0.0f, 8800.0f, 0);   // out wide: |z| 8729 or more
    place(11, 0.0f, -4000.0f, 0);
    taiBusyForced[11] = 1;
    TeamLines[1].rearLine2 = 4000.0f;  // 9 stands beyond the line
    aiOpenSpace = 1;
    rate();
    EXPECT_EQ(rating(9), 1);
    // Across the run: blocked and, with no turn toward them, unusable.
    EXPECT_LE(rating(10), 1);
    EXPECT_LE(rating(11), 1);
    aiOpenSpace = 0;
    taiBusyForced[11] = 0;
    rate();
    EXPECT_GT(rating(9), 1) << "the line only counts while watched";
    EXPECT_GT(rating(11), 1);
}

TEST_F(PassLaneRating, BlockedLaneBehindBecomesUnusable) {
    // Behind the passer, an opponent right on the lane: blocked; with the
    // least threatened octant also away from it, unusable.
    place(9, -5000.0f, 0.0f, 0);
    place(13, -600.0f, 0.0f, 0);
    rate();
    EXPECT_EQ(mtPersons[9].laneClass, 0);
    EXPECT_EQ(rating(9), 0);
    // The octant behind least threatened: the passer could turn to him.
    for (int k = 0; k < 8; k++) ThreatMap[k] = k == 4 ? 0 : 50;
    passersMap();
    rate();
    EXPECT_EQ(rating(9), 1);
}

TEST_F(PassLaneRating, CrowdedOctantBehindIsNotKept) {
    place(9, -5000.0f, 0.0f, 0);
    ThreatMap[4] = 80;
    passersMap();
    rate();
    EXPECT_LE(rating(9), 1);
    ThreatMap[4] = 75;
    rate();
    EXPECT_GT(rating(9), 1);
}

// The rating reads the passer's own crowding of this frame, whatever the
// buffer held before: another person's map (a team-mate by the goal line
// has the octant behind closed), nobody's (the celebration route's use, or
// the passer's first frame), or the passer's own map of the frame before
// from where he stood then. The lane behind to 9 is kept only while the
// passer's own octant behind is not crowded.
struct StaleMapCase {
    const char* what;
    int builtFor;      // whose map the buffer holds; 0 nobody's, filled with 99
    float builtAtX;    // where that person stood when it was built
    int framesSince;   // frames since it was built
};
constexpr StaleMapCase kStaleMaps[] = {
    {"a team-mate's map of this frame", 10, -12300.0f, 0},
    {"nobody's map (first frame)", 0, 0.0f, 0},
    {"his own map of the frame before", 6, -12300.0f, 1},
};

TEST_F(PassLaneRating, ReadsThePassersOwnMapOfThisFrame) {
    place(9, -5000.0f, 0.0f, 0);
    refresh();
    plBuildThreatMap(kHolder);
    ASSERT_EQ(ThreatMap[4], 0) << "nobody crowds his back";
    rate();
    uint8_t want[12];
    for (int i = 1; i <= 11; i++) want[i] = rating(i);
    ASSERT_GT(want[9], 1) << "the lane behind is kept";
    const uint32_t frame = mtFrameCounter;
    for (const StaleMapCase& c : kStaleMaps) {
        for (int i = 1; i <= 11; i++) mtPersons[i].passRating = 0;
        if (c.builtFor == 0) {
            for (uint8_t& t : ThreatMap) t = 99;
            plThreatMapForget();
        } else {
            place(c.builtFor, c.builtAtX, 0.0f, 0);
            refresh();
            plBuildThreatMap(c.builtFor);
            ASSERT_EQ(ThreatMap[4], 99) << c.what << ": the goal line closes the octant behind";
            if (c.builtFor == kHolder) place(kHolder, 0.0f, 0.0f, 0);
            else place(c.builtFor, 0.0f, 8000.0f, 0);
        }
        mtFrameCounter = frame + uint32_t(c.framesSince);
        rate();
        for (int i = 1; i <= 11; i++) EXPECT_EQ(rating(i), want[i]) << c.what << ": person " << i;
        EXPECT_EQ(ThreatMap[4], 0) << c.what;
        mtFrameCounter = frame;
    }
}

TEST_F(PassLaneRating, OwnMapOfThisFrameIsNotBuiltAgain) {
    // The plan step after the rating asks for the same map: the one in the
    // buffer is his of this frame and stays as it is.
    place(9, -5000.0f, 0.0f, 0);
    for (int k = 0; k < 8; k++) ThreatMap[k] = uint8_t(10 * k);
    passersMap();
    plThreatMapFor(kHolder);
    for (int k = 0; k < 8; k++) EXPECT_EQ(ThreatMap[k], 10 * k) << "octant " << k;
    // Another frame, or another holder level band: built again.
    mtFrameCounter++;
    plThreatMapFor(kHolder);
    EXPECT_EQ(ThreatMap[4], 0);
    for (int k = 0; k < 8; k++) ThreatMap[k] = 50;
    passersMap();
    const uint8_t level = aiHolderLevel;
    aiHolderLevel = 4;
    plThreatMapFor(kHolder);
    EXPECT_EQ(ThreatMap[4], 0);
    aiHolderLevel = level;
}

TEST_F(PassLaneRating, CloseMarkedMateCappedAtFifty) {
    place(9, 1800.0f, 0.0f, 0);
    place(13, 1800.0f, 1900.0f, 0);
    rate();
    EXPECT_EQ(rating(9), 50);
    place(13, 1800.0f, 2100.0f, 0);
    rate();
    EXPECT_GT(rating(9), 50);
}

// The decision step of the side's first active person rates his lanes on
// every frame while he holds the ball, whatever his behaviour: the pickers
// then accept him as the rated holder and read this frame's lanes, not
// those of the frame he got the ball in.
void idleBehaviour(int) {}

TEST_F(PassLaneRating, TheHoldersDecisionRatesHisLanesEachFrame) {
    aiRegisterBehaviour(7, idleBehaviour);  // a behaviour the step never switches
    mtPersons[kHolder].behaviour = BEH_7_RESTART_SHAPE;
    taiSideActivePair[0][0] = kHolder;
    BallHolder = BallOwner = 0;
    place(9, 5000.0f, 0.0f, 0);
    refresh();
    taiRunBehaviour(kHolder);
    EXPECT_EQ(PassHolderBySide[0], 0) << "without the ball he is not rated";
    EXPECT_EQ(rating(9), 0);

    BallHolder = BallOwner = uint8_t(kHolder);
    taiRunBehaviour(kHolder);
    EXPECT_EQ(PassHolderBySide[0], kHolder);
    EXPECT_EQ(rating(9), 99) << "an open lane";

    // Next frame an opponent steps into the lane: the rating follows.
    place(13, 2500.0f, 0.0f, 0);
    refresh();
    plSectorCacheReset();
    taiRunBehaviour(kHolder);
    EXPECT_EQ(rating(9), 1) << "the lane now blocked";

    // Anybody else's decision leaves the holder's ratings alone.
    place(13, 13000.0f, 8000.0f, 0);
    refresh();
    mtPersons[10].behaviour = BEH_7_RESTART_SHAPE;
    taiRunBehaviour(10);
    EXPECT_EQ(rating(9), 1);
    aiBehaviourReset();
}

}  // namespace
