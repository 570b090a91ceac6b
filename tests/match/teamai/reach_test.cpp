// The reach records: what a save keeps, how long a restore counts it fresh
// for the person himself and for another viewer, and the reach frame a
// restore always leaves.
#include "match/teamai/reach.h"

#include <gtest/gtest.h>

#include "match/core/match.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class Reach : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        taiReachRecordsReset();
        mtFrameCounter = 100;
        BallHolder = 0;
    }
    void meetAt(float x, float y, float z, uint8_t frames) {
        mtBall->meetX = x;
        mtBall->meetY = y;
        mtBall->meetZ = z;
        mtBall->meetFrames = frames;
    }
};

TEST_F(Reach, SaveKeepsBothPointsAndTheStamp) {
    meetAt(100.0f, -30.0f, 200.0f, 40);
    taiSaveReachRecord(5);
    const ReachRecord* r = taiReachRecordOf(5);
    EXPECT_EQ(r->state, 0);
    EXPECT_FLOAT_EQ(r->ownPoint[0], 100.0f);
    EXPECT_FLOAT_EQ(r->otherPoint[2], 200.0f);
    EXPECT_EQ(r->ownTime, 40);
    EXPECT_EQ(r->otherTime, 40);
    EXPECT_EQ(r->stamp, 100u);
    // The slots: team x 11 + the place in the side; the referee has none.
    EXPECT_EQ(taiReachRecordOf(5), &ReachRecords[(mtPersons[5].team & 1) * 11 + 4]);
    EXPECT_EQ(taiReachRecordOf(255), taiReachRecordOf(1)) << "255 reads person 1";
    EXPECT_EQ(taiReachRecordOf(23 + 5), taiReachRecordOf(5)) << "past 22 taken mod 23";
    taiSaveReachRecord(0);
    EXPECT_EQ(taiReachRecordOf(0)->state, TAI_REACH_EMPTY);
    mtBall->meetFrames = 9;
    EXPECT_EQ(taiRestoreReachPrediction(0, 0), 0);
    EXPECT_EQ(mtBall->meetFrames, 255) << "the referee never meets the ball";
}

TEST_F(Reach, RestoreFreshnessByViewer) {
    struct Case {
        int viewer;
        uint32_t ballDist;
        int age;  // in frames at 60 a second
        int fresh;
        int wantFrames;  // ownTime 40 or otherTime 30, less the age
        const char* why;
    };
    const int s3 = FrameStepTable[3], s6 = FrameStepTable[6], s10 = FrameStepTable[10];
    const Case cases[] = {
        {5, 100, 3, 1, 40 - s3, "own view, near: fresh for 3 frames"},
        {5, 100, 4, 0, 30 - FrameStepTable[4], "own view, near: stale after, the other time counts"},
        {5, 768, 6, 1, 40 - s6, "own view, far from the ball: 6 frames"},
        {5, 768, 7, 0, 30 - FrameStepTable[7], "own view, far: stale after 6"},
        {9, 100, 10, 1, 30 - s10, "another viewer: 10 frames on the other point"},
        {9, 100, 11, 0, 30 - FrameStepTable[11], "another viewer: stale after 10"},
    };
    for (const Case& c : cases) {
        SetUp();
        mtPersons[5].ballDist = c.ballDist;
        meetAt(100.0f, -30.0f, 200.0f, 40);
        taiSaveReachRecord(5);
        taiSetReachRecordOther(5, -50.0f, -10.0f, 60.0f, 30);
        meetAt(0.0f, 0.0f, 0.0f, 0);
        mtFrameCounter = 100 + uint32_t(FrameStepTable[c.age]);
        EXPECT_EQ(taiRestoreReachPrediction(5, c.viewer), c.fresh) << c.why;
        EXPECT_EQ(mtBall->meetFrames, c.wantFrames) << c.why;
        EXPECT_FLOAT_EQ(mtBall->meetX, c.viewer == 5 ? 100.0f : -50.0f) << c.why;
    }
    // The holder keeps the short window however far the ball is.
    SetUp();
    mtPersons[5].ballDist = 768;
    BallHolder = 5;
    meetAt(1.0f, 0.0f, 1.0f, 40);
    taiSaveReachRecord(5);
    mtFrameCounter = 100 + uint32_t(FrameStepTable[4]);
    EXPECT_EQ(taiRestoreReachPrediction(5, 5), 0);
}

TEST_F(Reach, ClearedAndRefreshedRecords) {
    meetAt(100.0f, -30.0f, 200.0f, 40);
    taiSaveReachRecord(5);
    taiClearReachRecord(5);
    EXPECT_EQ(taiReachRecordOf(5)->spare, TAI_REACH_EMPTY);
    taiSetReachRecordOther(5, -50.0f, -10.0f, 60.0f, 30);
    taiClearReachRecord(5);
    // Another person's search left its point in the ball record: a restore
    // must not hand it on as this person's old meeting.
    struct Case {
        int viewer;
        float wantX, wantZ;
    };
    const Case cases[] = {{5, 100.0f, 200.0f}, {9, -50.0f, 60.0f}};
    for (const Case& c : cases) {
        meetAt(-12581.0f, 0.0f, 899.0f, 96);
        EXPECT_EQ(taiRestoreReachPrediction(5, c.viewer), 0) << "a cleared record is never fresh";
        EXPECT_EQ(mtBall->meetFrames, 30) << "its other time still gives the reach frame";
        EXPECT_FLOAT_EQ(mtBall->meetX, c.wantX) << "the record's own stored point, viewer " << c.viewer;
        EXPECT_FLOAT_EQ(mtBall->meetZ, c.wantZ) << c.viewer;
    }
    // A record never written since the reset still hands back its points:
    // the reset's origin, not the point another search left in the ball;
    // one with only the other view written hands that one to other viewers.
    SetUp();
    taiSetReachRecordOther(6, -50.0f, -10.0f, 60.0f, 30);
    struct Unwritten {
        int person, viewer;
        float wantX, wantZ;
    };
    const Unwritten unwritten[] = {{5, 5, 0.0f, 0.0f}, {5, 9, 0.0f, 0.0f}, {6, 6, 0.0f, 0.0f}, {6, 9, -50.0f, 60.0f}};
    for (const Unwritten& c : unwritten) {
        meetAt(7.0f, 3.0f, 8.0f, 96);
        EXPECT_EQ(taiRestoreReachPrediction(c.person, c.viewer), 0);
        EXPECT_FLOAT_EQ(mtBall->meetX, c.wantX) << c.person << " seen by " << c.viewer;
        EXPECT_FLOAT_EQ(mtBall->meetY, c.person == 6 && c.viewer == 9 ? -10.0f : 0.0f) << c.person;
        EXPECT_FLOAT_EQ(mtBall->meetZ, c.wantZ) << c.person << " seen by " << c.viewer;
    }
    SetUp();
    meetAt(100.0f, -30.0f, 200.0f, 40);
    taiSaveReachRecord(5);
    // A refresh makes it valid again with a new stamp and time, points kept.
    mtFrameCounter = 200;
    mtBall->meetFrames = 12;
    taiRefreshReachRecord(5);
    EXPECT_EQ(taiRestoreReachPrediction(5, 5), 1);
    EXPECT_EQ(mtBall->meetFrames, 12);
    EXPECT_FLOAT_EQ(mtBall->meetX, 100.0f);
}

// A new match starts with every record empty at the origin: a record the
// match before left valid and stamped is neither fresh nor hands back its
// point in the next one.
TEST_F(Reach, MatchStartEmptiesTheRecords) {
    mtFrameCounter = 0;  // a new match's frame count: the record would be fresh
    meetAt(100.0f, -30.0f, 200.0f, 40);
    taiSaveReachRecord(5);
    mtCarriedWordsReset();
    for (const ReachRecord& r : ReachRecords) {
        EXPECT_EQ(r.state, TAI_REACH_EMPTY);
        EXPECT_EQ(r.spare, TAI_REACH_EMPTY);
        EXPECT_FLOAT_EQ(r.ownPoint[0], 0.0f);
        EXPECT_FLOAT_EQ(r.otherPoint[2], 0.0f);
    }
    meetAt(7.0f, 0.0f, 8.0f, 96);
    EXPECT_EQ(taiRestoreReachPrediction(5, 5), 0);
    EXPECT_FLOAT_EQ(mtBall->meetX, 0.0f);
}

TEST_F(Reach, ReachFrameStaysOnThePath) {
    struct Case {
        uint16_t time;
        int want;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {300, taiFramesToSteps(224) - 1}};
    for (const Case& c : cases) {
        SetUp();
        mtFrameCounter = 0;  // the empty record's stamp: age 0
        taiSetReachRecordOther(5, 0.0f, 0.0f, 0.0f, c.time);
        taiRestoreReachPrediction(5, 9);
        EXPECT_EQ(mtBall->meetFrames, c.want) << c.time;
    }
}

}  // namespace
