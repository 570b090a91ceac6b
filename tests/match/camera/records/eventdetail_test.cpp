// An event's detail byte: the opposing keeper of a shot, a restart's kick
// distance, the band of the opposing shape a play lies in, and a goal's
// assist when the plays show him before the scorer's pass entry.
#include <gtest/gtest.h>

#include <cstring>

#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/eventlog.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/restartdist.h"
#include "match/teamai/goalline.h"
#include "support/reset.h"

namespace {

class EventDetail : public ::testing::Test {
protected:
    PlayCaseRecord pc{};
    void SetUp() override {
        c9Reset();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].index = uint8_t(i);
            mtPersons[i].side = uint8_t(i >= 12);
            mtPersons[i].squadSlot = uint8_t(i + 3);
        }
        std::memset(&pc, 0, sizeof pc);
        GoalAssist = 255;
        mtRestartDistance = 0.0f;
    }
    void TearDown() override {
        GoalAssist = 255;
        mtRestartDistance = 0.0f;
        TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
    }
    void play(int i, uint32_t code, int person) {
        pc.history[i].code = code;
        pc.history[i].person = uint8_t(person);
    }
};

TEST_F(EventDetail, ShotsNameTheOpposingKeeper) {
    for (int cls : {3, 6, 18, 21}) {
        EXPECT_EQ(recEventDetail(cls, 5, 1, 0.0f, &pc), mtPersons[12].squadSlot) << cls;
        EXPECT_EQ(recEventDetail(cls, 16, 1, 0.0f, &pc), mtPersons[1].squadSlot) << cls;
    }
    for (int cls : {2, 7, 17, 22}) EXPECT_EQ(recEventDetail(cls, 5, 1, 0.0f, &pc), 255) << "no shot: " << cls;
}

TEST_F(EventDetail, RestartsTheirKickDistanceIn256ths) {
    struct Case {
        int kind;
        float distance;
        int detail;
    } cases[] = {{19, 5000.0f, 19},  {22, 65279.0f, 254}, {48, 65280.0f, 255},
                 {20, -768.0f, 3},   {21, 255.9f, 0},     {18, 5000.0f, 255}, {23, 5000.0f, 255}};
    for (const Case& c : cases) {
        mtRestartDistance = c.distance;
        EXPECT_EQ(recEventDetail(0, 5, c.kind, 0.0f, &pc), c.detail) << c.kind << " at " << c.distance;
    }
}

// The opposing shape's bands along the attack of each group, and none
// without a person.
TEST_F(EventDetail, PlaysTakeTheBandOfTheOpposingShape) {
    TeamLines[1].rearLine2 = 8000.0f;  // group 1 defends +x
    TeamLines[1].midLine = 2000.0f;
    TeamLines[1].foreLine = -4000.0f;
    TeamLines[0].rearLine2 = -8000.0f;
    TeamLines[0].midLine = -2000.0f;
    TeamLines[0].foreLine = 4000.0f;
    struct Case {
        int person;
        float x;
        int band;
    } cases[] = {{5, 6000.0f, 1}, {5, 5001.0f, 1}, {5, 5000.0f, 2}, {5, 0.0f, 2}, {5, -1000.0f, 3}, {5, -6000.0f, 3},
                 {16, -6000.0f, 1}, {16, -4999.0f, 2}, {16, 999.0f, 2}, {16, 1000.0f, 3}, {255, 6000.0f, 255}};
    for (const Case& c : cases)
        for (int kind : {7, 9, 11})
            EXPECT_EQ(recEventDetail(1, c.person, kind, c.x, &pc), c.band) << c.person << " at " << c.x << " kind " << kind;
    EXPECT_EQ(recEventDetail(1, 5, 6, 6000.0f, &pc), 255) << "kinds below 7 have none";
    EXPECT_EQ(recEventDetail(1, 5, 12, 6000.0f, &pc), 255) << "nor the kinds past 11";
}

TEST_F(EventDetail, AGoalNamesTheAssistBeforeTheScorersPassEntry) {
    const int scorer = 9, assist = 7;
    play(0, 3, scorer);
    play(1, 11, scorer);
    play(2, 3, 4);
    play(3, 3, assist);
    GoalAssist = assist;
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, &pc), mtPersons[assist].squadSlot);
    EXPECT_EQ(recEventDetail(0, scorer, 31, 0.0f, &pc), 255) << "only the plain goal";
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, nullptr), 255);
    GoalAssist = 255;
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, &pc), 255) << "no assist known";
    GoalAssist = assist;
    play(3, 3, 4);  // he is not in the plays before it
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, &pc), 255);
    play(0, 3, assist);  // only after it
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, &pc), 255);
    play(1, 4, scorer);  // the scorer has no pass entry
    play(3, 3, assist);
    EXPECT_EQ(recEventDetail(0, scorer, 33, 0.0f, &pc), 255);
}

}  // namespace
