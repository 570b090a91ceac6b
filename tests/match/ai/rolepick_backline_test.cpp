// The back-line holders of the side with the ball, one per wing: who is
// picked, who is passed over (the side's first active person, a pad's
// person, the wrong formation code, too far from the ball across the
// pitch), a behaviour-29 person keeping his wing, and the gates that clear
// both.
#include <gtest/gtest.h>

#include "match/ai/behaviour.h"  // TrapPersons
#include "match/ai/rolepick.h"
#include "match/ai/teamtasks.h"
#include "match/camera/aireads/aiflags.h"
#include "match/control/padcontrol.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "teamfixture.h"

namespace {

// Side 0 has the ball in its own half at (-3000, 0), held by 9 there; 3 (code
// 1) stands deep on the negative wing, 4 (code 2) deep on the positive one.
class BackLinePairTest : public TeamPitch {
public:
    using TeamPitch::stand;
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        aiHoldTime = 200;
        for (int i = 1; i <= 22; i++) mtPersons[i].currentRating = 99;  // the run chance always passes
        pitch::ballStill(-3000.0f, 0.0f);
        stand(9, -3000.0f, 0.0f);
        BallHolder = BallOwner = 9;
        back(3, 1, -6000.0f, -3000.0f);
        back(4, 2, -6000.0f, 3000.0f);
        TrapPersons[0] = TrapPersons[1] = 0;
    }
    void back(int i, int code, float x, float z) {
        stand(i, x, z);
        mtPersons[i].formationPos = uint8_t(code);
    }
};

TEST_F(BackLinePairTest, OnePerWingAndWhoIsPassedOver) {
    struct Case {
        const char* name;
        void (*set)(BackLinePairTest&);
        int trap0, trap1;
    };
    const Case cases[] = {
        {"one per wing", [](BackLinePairTest&) {}, 3, 4},
        // The first of the side's active pair is not taken, whoever he is.
        {"the first active person is passed over", [](BackLinePairTest&) { taiSideActivePair[0][0] = 3; }, 0, 4},
        {"the second active person is not", [](BackLinePairTest&) { taiSideActivePair[0][1] = 4; }, 3, 4},
        {"a pad's person is passed over", [](BackLinePairTest&) {
             PadControlRecords[0].padSlot = 0;
             PadControlRecords[0].person = 4;
             mtPersons[4].controllerSlot = 0;
         }, 3, 0},
        {"formation code 10 is not a back-liner", [](BackLinePairTest&) { mtPersons[3].formationPos = 10; }, 0, 4},
        {"codes 6 to 9 are", [](BackLinePairTest&) {
             mtPersons[3].formationPos = 6;
             mtPersons[4].formationPos = 9;
         }, 3, 4},
        // 8729 or more across the pitch from the ball.
        {"too far from the ball in z", [](BackLinePairTest& t) { t.back(4, 2, -6000.0f, 8729.0f); }, 3, 0},
        // Not 2048 behind the ball: he may not hold the line.
        {"too near the ball's line", [](BackLinePairTest& t) { t.back(3, 1, -4000.0f, -3000.0f); }, 0, 4},
        // The last of two on a wing wins.
        {"the later of two on a wing", [](BackLinePairTest& t) { t.back(5, 7, -6500.0f, -1000.0f); }, 5, 4},
        // A person in behaviour 29 takes his wing: nobody is written there.
        {"a behaviour-29 person takes his wing", [](BackLinePairTest& t) {
             t.back(6, 12, -6500.0f, 2000.0f);
             mtPersons[6].behaviour = BEH_29_BACK_LINE;
         }, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        plPadControlReset();
        c.set(*this);
        aiPickBackLinePair();
        EXPECT_EQ(TrapPersons[0], c.trap0) << c.name;
        EXPECT_EQ(TrapPersons[1], c.trap1) << c.name;
    }
    plPadControlReset();
}

// The side's holder is the first of its active pair: picked as a back-liner
// before he had the ball, he keeps the entry while he may hold the line,
// though a fresh pick would pass him over; an entry that no longer may hold
// the line is cleared.
TEST_F(BackLinePairTest, EntriesKeptWhileTheyMayHoldTheLine) {
    taiSideActivePair[0][0] = 3;
    TrapPersons[0] = 3;
    aiPickBackLinePair();
    EXPECT_EQ(TrapPersons[0], 3);
    EXPECT_EQ(TrapPersons[1], 4);

    stand(3, -3500.0f, -3000.0f);  // 500 behind the ball
    aiPickBackLinePair();
    EXPECT_EQ(TrapPersons[0], 0);
}

TEST_F(BackLinePairTest, GatesClearBothEntries) {
    struct Case {
        const char* name;
        void (*set)(BackLinePairTest&);
    };
    const Case cases[] = {
        {"nobody controls the ball", [](BackLinePairTest&) { BallHolder = 0; }},
        {"the possession is young", [](BackLinePairTest&) { aiHoldTime = 0; }},
        // Just over halfway: not so far up that they may not hold the line.
        {"the focus is in the attacked half", [](BackLinePairTest& t) {
             pitch::ballStill(1500.0f, 0.0f);
             t.stand(9, 1500.0f, 0.0f);
             t.stand(3, -1500.0f, -3000.0f);
             t.stand(4, -1500.0f, 3000.0f);
         }},
        {"not open play", [](BackLinePairTest&) { mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN); }},
    };
    for (const Case& c : cases) {
        SetUp();
        TrapPersons[0] = 3;
        TrapPersons[1] = 4;
        c.set(*this);
        aiPickBackLinePair();
        EXPECT_EQ(TrapPersons[0], 0) << c.name;
        EXPECT_EQ(TrapPersons[1], 0) << c.name;
    }
}

}  // namespace
