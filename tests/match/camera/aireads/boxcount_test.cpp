// The counts of a person's team-mates at the end he attacks: the central
// zone before the goal (the cone that opens the count, the zone's edges,
// the person's own half of the width, the fast runner going away) and the
// penalty area's code 0..3.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/basic/geometry.h"
#include "match/camera/aireads/boxcount.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "support/holderpitch.h"

namespace {

constexpr int kHolder = 5;   // side 0, attacks toward +x
constexpr int kMate = 9;     // the team-mate each case places
constexpr int kOpener = 10;  // a team-mate in the cone, out of play for the count
constexpr float kHolderX = 9000.0f;
constexpr float kNone = 99999.0f;

class BoxCount : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kHolder);
        BallHolder = kHolder;  // a mate's run angle is then his facing
        for (PersonRecord& p : mtPersons) p.actionState = ACT_1_RUN;
        mtPersons[12].refDir = 32768;  // the other keeper faces up the pitch toward -x
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    static void place(int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
    }
    // The opener stands halfway along the holder's line to the front of the
    // goal area; without an action state he opens the cone but never counts.
    static void opener(int person, int other) {
        const PersonRecord& h = mtPersons[person];
        const float s = h.side ? -1.0f : 1.0f;
        place(other, (h.pos[0] + 12057.0f * s) / 2.0f, h.pos[2] / 2.0f);
        mtPersons[other].actionState = ACT_255_INACTIVE;
    }
    static void geometry() {
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
    }
};

TEST_F(BoxCount, OpenLaneCountTable) {
    struct Case {
        const char* name;
        float holderZ;
        bool opened;           // the opener stands in the cone
        float x, z;            // the mate; x kNone: none
        int32_t runSpeed;
        uint16_t facing;       // his run angle
        int mode, want;
    };
    const Case cases[] = {
        {"nobody in the cone: nothing counted", 4000, false, 8300, 0, 0, 0, 0, 0},
        {"the same mate once the cone is open", 4000, true, 8300, 0, 0, 0, 0, 1},
        {"central mate across the middle", 4000, true, 11000, -1000, 0, 0, 0, 1},
        {"the opener alone is out of play", 4000, true, kNone, 0, 0, 0, 0, 0},
        {"x 8216.9 is short of the zone", 4000, true, 8216.9f, -1000, 0, 0, 0, 0},
        {"x 8217 is in it", 4000, true, 8217, -1000, 0, 0, 0, 1},
        {"across the middle |z| 4903.9 counts", 4000, true, 11000, -4903.9f, 0, 0, 0, 1},
        {"across the middle |z| 4904 does not", 4000, true, 11000, -4904, 0, 0, 0, 0},
        {"his own half of the pitch", 4000, true, -11000, -1000, 0, 0, 0, 0},
        {"on the holder's side up to |z| 2856", 4000, true, 11000, 2856.9f, 0, 0, 0, 1},
        {"on the holder's side not past 2856", 4000, true, 11000, 2857, 0, 0, 0, 0},
        {"on the holder's side not wider than him", 2000, true, 11000, 2001, 0, 0, 0, 0},
        {"on the holder's side as wide as him", 2000, true, 11000, 2000.9f, 0, 0, 0, 1},
        {"mode 1: a fast runner the keeper's way is left out", 4000, true, 11000, -1000, 5377, 32768, 1, 0},
        {"mode 0 counts him", 4000, true, 11000, -1000, 5377, 32768, 0, 1},
        {"mode 1: at 5376 he is not fast", 4000, true, 11000, -1000, 5376, 32768, 1, 1},
        {"mode 1: a quarter turn off the keeper's way counts", 4000, true, 11000, -1000, 5377, 16384, 1, 1},
        {"mode 1: just inside the quarter turn does not", 4000, true, 11000, -1000, 5377, 16385, 1, 0},
        {"mode 1: running at the goal counts", 4000, true, 11000, -1000, 8000, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, kHolderX, c.holderZ);
        if (c.opened) opener(kHolder, kOpener);
        if (c.x != kNone) place(kMate, c.x, c.z);
        mtPersons[kMate].runSpeed = c.runSpeed;
        mtPersons[kMate].facing = c.facing;
        geometry();
        uint8_t flags[REC_LANE_FLAGS];
        for (uint8_t& f : flags) f = 7;
        EXPECT_EQ(recOpenLaneCount(kHolder, c.mode, flags), c.want) << c.name;
        for (int k = 0; k < REC_LANE_FLAGS; ++k) {
            const uint8_t want = !c.opened ? 7 : (k == kMate - 2 && c.want) ? 1 : 0;
            EXPECT_EQ(flags[k], want) << c.name << ": flag " << k;
        }
        EXPECT_EQ(recOpenLaneCount(kHolder, c.mode, nullptr), c.want) << c.name << ": without flags";
        TearDown();
    }
}

// The holder himself and the opponents are never counted; each team-mate
// is flagged at his place among the side's ten outfield persons; the other
// side's count is the same mirrored.
TEST_F(BoxCount, OpenLaneCountsOnlyTheTeamMates) {
    place(kHolder, kHolderX, 2000);  // himself inside the zone and nearer the middle than himself
    opener(kHolder, kOpener);
    place(15, 11000, 0);              // an opponent in front of goal
    place(3, 12000, -2000);
    place(7, 10000, 500);
    geometry();
    uint8_t flags[REC_LANE_FLAGS] = {};
    EXPECT_EQ(recOpenLaneCount(kHolder, 0, flags), 2);
    const uint8_t want[REC_LANE_FLAGS] = {0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int k = 0; k < REC_LANE_FLAGS; ++k) EXPECT_EQ(flags[k], want[k]) << "flag " << k;

    constexpr int kOther = 16, kOtherMate = 20;
    SetUp();
    BallHolder = kOther;
    mtPersons[1].refDir = 0;  // the keeper of side 0 faces toward +x
    place(kOther, -kHolderX, -4000);
    opener(kOther, 21);
    place(kOtherMate, -11000, 1000);
    mtPersons[kOtherMate].runSpeed = 6000;
    mtPersons[kOtherMate].facing = 0;
    geometry();
    EXPECT_EQ(recOpenLaneCount(kOther, 0, flags), 1);
    EXPECT_EQ(flags[kOtherMate - 13], 1);
    EXPECT_EQ(recOpenLaneCount(kOther, 1, nullptr), 0) << "he runs the way that keeper faces";
}

TEST_F(BoxCount, BoxOccupancyCodeTable) {
    struct Spot {
        int person;
        float x, z;
        bool active;
    };
    struct Case {
        const char* name;
        std::initializer_list<Spot> spots;
        int want;
    };
    const Case cases[] = {
        {"nobody in the box", {}, 0},
        {"one team-mate", {{7, 11000, 0, true}}, 1},
        {"two", {{7, 11000, 0, true}, {8, 12500, -4000, true}}, 2},
        {"three", {{7, 11000, 0, true}, {8, 12500, -4000, true}, {9, 9300, 3000, true}}, 3},
        {"four read as three", {{7, 11000, 0, true}, {8, 12500, -4000, true}, {9, 9300, 3000, true}, {10, 10000, 0, true}}, 3},
        {"the holder himself in it", {{kHolder, 11000, 0, true}}, 0},
        {"a mate out of play", {{7, 11000, 0, false}}, 0},
        {"opponents", {{15, 11000, 0, true}, {16, 12000, 1000, true}}, 0},
        {"x 9241 is the line, outside", {{7, 9241, 0, true}}, 0},
        {"just past the line", {{7, 9241.5f, 0, true}}, 1},
        {"|z| 5159.9 is inside", {{7, 11000, -5159.9f, true}}, 1},
        {"|z| 5160 is outside", {{7, 11000, 5160, true}}, 0},
        {"the box he defends", {{7, -11000, 0, true}}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, 8000, 6000);
        for (const Spot& s : c.spots) {
            place(s.person, s.x, s.z);
            if (!s.active) mtPersons[s.person].actionState = ACT_255_INACTIVE;
        }
        EXPECT_EQ(recBoxOccupancyCode(kHolder), c.want) << c.name;
        TearDown();
    }
    SetUp();
    place(16, -8000, -6000);
    place(20, -11000, 1000);
    place(7, -11000, 0);  // in the box side 1 attacks, but not of his side
    EXPECT_EQ(recBoxOccupancyCode(16), 1) << "side 1 attacks the box at -x";
}

}  // namespace
