// Player instructions and the pass-plan routines the holder's plans share.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/instruct.h"
#include "match/ai/plans/plan.h"
#include "match/core/ballowner.h"
#include "match/core/plans.h"
#include "support/passlanes.h"

namespace {

class Instructions : public PassLanes {
protected:
    // e picks the place in the team's list, so a test can put one entry ahead of another whatever
    // order it writes them in.
    static void entry(int team, int e, uint16_t slot, uint8_t kind, uint8_t value) {
        sidetactics::instruction(team, e, slot, kind, value);
    }
};

TEST_F(Instructions, ValuesByKindAndSlot) {
    const int slot = mtPersons[kHolder].squadSlot, team = mtPersons[kHolder].team & 1;
    entry(team, 0, uint16_t(slot + 1), 11, 70);  // another player's entry of the kind
    entry(team, 1, uint16_t(slot), 11, 40);
    entry(team, 2, uint16_t(slot), 14, 25);
    struct Case {
        int kind, value;
    };
    // Kind 1 has no entry for this player and reads as 0, so a caller can't tell a missing
    // instruction from one with value 0.
    const Case cases[] = {{11, 40}, {14, 25}, {1, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(aiInstructionValue(kHolder, c.kind), c.value) << "kind " << c.kind;
    // The other team's record is not his.
    EXPECT_EQ(aiInstructionValue(kHolder + 11, 14), 0);
    // The first matching entry wins.
    entry(team, 0, uint16_t(slot), 14, 90);
    // Place 0 now holds 90 and place 2 still holds 25 for the same slot and kind; the lower place
    // answers.
    EXPECT_EQ(aiInstructionValue(kHolder, 14), 90);
}

TEST_F(Instructions, FirstActiveInstructedPlayerOfTheSide) {
    const int team = mtPersons[8].team & 1;
    entry(team, 0, mtPersons[8].squadSlot, 8, 0);
    entry(team, 1, mtPersons[4].squadSlot, 8, 50);
    // The search goes by person number, not list order: 8 is entered first, yet 4 is returned.
    // Only the entry's presence counts, as 8 is found below with value 0.
    EXPECT_EQ(aiFindInstructedPlayer(0, 8), 4);
    mtPersons[4].actionState = ACT_255_INACTIVE;  // not active
    EXPECT_EQ(aiFindInstructedPlayer(0, 8), 8);
    EXPECT_EQ(aiFindInstructedPlayer(0, 13), 0);
}

TEST_F(Instructions, NearerReceiverOnTheSameLine) {
    place(9, 6000.0f, 0.0f, 0);
    place(10, 3000.0f, 40.0f, 0);
    rate();
    struct Case {
        uint8_t rating;
        uint8_t followUp;
        int want;
    };
    // A rating of 20 is just enough and 19 is not. A person in the wall pass record rules the
    // nearer man out even at 50; 255 means nobody is recorded.
    const Case cases[] = {{50, 255, 10}, {20, 255, 10}, {19, 255, 0}, {50, 7, 0}};
    for (const Case& c : cases) {
        mtPersons[10].passRating = c.rating;
        WallPassRecord[0][0].person = c.followUp;
        EXPECT_EQ(aiNearerReceiver(kHolder, 9, 1), c.want) << int(c.rating) << " " << int(c.followUp);
    }
    WallPassRecord[0][0].person = 255;
    mtPersons[10].passRating = 50;
    // Angles run 65536 to the full turn. Seen from the origin, 400 across at 3000 is about 1383
    // units off the line, while the earlier 40 across was about 139.
    place(10, 3000.0f, 400.0f, 0);  // 1024 or more off the line
    rate();
    // The rating is set again after rate(), so that only the angle can explain the refusal.
    mtPersons[10].passRating = 50;
    EXPECT_EQ(aiNearerReceiver(kHolder, 9, 1), 0);
    place(9, 1200.0f, 0.0f, 0);  // the receiver himself within 1280
    place(10, 600.0f, 0.0f, 0);
    rate();
    mtPersons[10].passRating = 50;
    EXPECT_EQ(aiNearerReceiver(kHolder, 9, 1), 0);
}

TEST_F(Instructions, HoldPassForAMateInTheWayUntilThePlanIsOld) {
    place(9, 6000.0f, 0.0f, 0);
    // About 1414 from the origin, inside the 1536 limit; the later move to x 1560 makes it about
    // 1573.
    place(10, 1400.0f, 200.0f, 0);
    rate();
    mtPersons[kHolder].aiTargetPerson = 9;
    aiPlanAge[0] = 0;
    EXPECT_TRUE(aiHoldPassCheck(kHolder, 0, mtPersons[kHolder].distTo[9]));
    // The plan's age is kept in steps, so the frame limit is converted first. The comparison is
    // strict: one step more releases the pass.
    aiPlanAge[0] = uint32_t(taiFramesToSteps(768));
    EXPECT_TRUE(aiHoldPassCheck(kHolder, 0, mtPersons[kHolder].distTo[9])) << "768 frames is not past";
    aiPlanAge[0]++;
    EXPECT_FALSE(aiHoldPassCheck(kHolder, 0, mtPersons[kHolder].distTo[9]));
    aiPlanAge[0] = 0;
    place(10, 1560.0f, 200.0f, 0);  // 1536 or more away: not in the way
    rate();
    EXPECT_FALSE(aiHoldPassCheck(kHolder, 0, mtPersons[kHolder].distTo[9]));
}

TEST_F(Instructions, TurnBlockedByAnOpponentOnTheTurn) {
    // The opponent is straight behind at 800, where a half turn of 32768 would face. At 1200 he no
    // longer blocks, and without the turned flag he is ignored at 800 too.
    place(13, -800.0f, 0.0f, 0);
    rate();
    aiTurnedFlag[0] = 1;
    EXPECT_TRUE(aiTurnBlockedCheck(kHolder, 32768));
    EXPECT_FALSE(aiTurnBlockedCheck(kHolder, 16384)) << "a quarter turn is not more than 16384";
    aiTurnedFlag[0] = 0;
    EXPECT_FALSE(aiTurnBlockedCheck(kHolder, 32768));
    aiTurnedFlag[0] = 1;
    place(13, -1200.0f, 0.0f, 0);
    rate();
    EXPECT_FALSE(aiTurnBlockedCheck(kHolder, 32768));
    aiTurnedFlag[0] = 0;
}

TEST_F(Instructions, SwitchReceiverOnTheOtherHalfScoresWidthAndSpace) {
    place(kHolder, 0.0f, 3000.0f, 0);
    ball(0.0f, 3000.0f);
    place(9, 2000.0f, -5000.0f, 0);   // 8000 across
    place(10, 2000.0f, -1000.0f, 0);  // 4000 across, 4472 away: too near
    place(11, 2000.0f, -4000.0f, 0);
    // He also stands only 700 from person 10, who therefore lacks space as well as distance.
    place(13, 2000.0f, -4000.0f + 2300.0f, 0);  // an opponent 2300 from 11
    rate();
    EXPECT_EQ(aiFindSwitchReceiver(kHolder), 9);
    // With 9 on the holder's side of the pitch, 11 is next: 7000 across, and 2300 clear of the
    // opponent.
    place(9, 2000.0f, 3500.0f, 0);  // the holder's own half
    rate();
    EXPECT_EQ(aiFindSwitchReceiver(kHolder), 11);
    place(13, 2000.0f, -4000.0f + 1900.0f, 0);  // within 2048: 11 is marked
    rate();
    EXPECT_EQ(aiFindSwitchReceiver(kHolder), 0);
}

TEST_F(Instructions, ReviewOfThePassPlan) {
    PersonRecord& h = mtPersons[kHolder];
    place(9, 5000.0f, 0.0f, 0);
    rate();
    // The review answers 0 to keep the plan, 1 when the target no longer serves and 2 when the
    // ball is up. Each case below changes a few fields and leaves the rest standing, so their
    // order matters.
    aiHolderLevel = 3;
    h.plan = 10;
    h.aiPlanStep = 1;
    h.aiTargetPerson = 9;
    mtPersons[9].passRating = 0;
    EXPECT_EQ(aiPassPlanReview(kHolder), 1) << "target unusable";
    mtPersons[9].passRating = 30;
    EXPECT_EQ(aiPassPlanReview(kHolder), 0);
    // Flag 2 raises the bar: a rating of 20, not just 0, now gives up the target.
    aiPassPlanFlag[0] = 2;
    EXPECT_EQ(aiPassPlanReview(kHolder), 0) << "30 is above 20";
    mtPersons[9].passRating = 20;
    EXPECT_EQ(aiPassPlanReview(kHolder), 1);
    aiPassPlanFlag[0] = 0;
    aiHolderLevel = 1;
    mtPersons[9].passRating = 0;
    EXPECT_EQ(aiPassPlanReview(kHolder), 0) << "a low level keeps the plan";
    // The rating is still 0 and the level is back at 3, so only the call keeps the plan here.
    h.callLevel = 2;
    aiHolderLevel = 3;
    EXPECT_EQ(aiPassPlanReview(kHolder), 0) << "an accepted call";
    h.callLevel = 0;
    place(9, 700.0f, 0.0f, 0);
    rate();
    // 30 passed the rating test earlier, which leaves the distance of 700 as the reason.
    mtPersons[9].passRating = 30;
    EXPECT_EQ(aiPassPlanReview(kHolder), 1) << "target nearer than 768";
    h.plan = 1;
    // Height is negative upwards. The target is still too near, yet the answer is 2, not 1.
    mtBall->pos[1] = -300.0f;
    EXPECT_EQ(aiPassPlanReview(kHolder), 2) << "the ball is up";
    mtBall->pos[1] = -28.0f;
}

TEST_F(Instructions, ReleasePassFindsTheOpenMate) {
    place(9, 5000.0f, 0.0f, 0);
    rate();
    // No receiver is 255 here, unlike the 0 of the other searches in these tests.
    EXPECT_EQ(aiFindReleaseReceiver(kHolder, 0), 9);
    // Success commits the holder: plan, target and pass plan flag are all written by this call.
    EXPECT_TRUE(aiTryReleasePass(kHolder, 0));
    EXPECT_EQ(mtPersons[kHolder].plan, PLAN_10_TARGET_PASS);
    EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, 9u);
    EXPECT_EQ(aiPassPlanFlag[0], 1);
    // A running lock timer stops both the search and the attempt, though 9 is still open.
    PassLockTimer[0] = 5;
    EXPECT_EQ(aiFindReleaseReceiver(kHolder, 1), 255);
    EXPECT_FALSE(aiTryReleasePass(kHolder, 1));
    PassLockTimer[0] = 0;
    // Behind him only: mode 0 looks ahead only, mode 1 turns round on the wing.
    place(kHolder, 0.0f, -7500.0f, 0);
    ball(0.0f, -7500.0f);
    place(9, -5000.0f, -7500.0f, 0);
    rate();
    EXPECT_EQ(aiFindReleaseReceiver(kHolder, 0), 255);
    EXPECT_EQ(aiFindReleaseReceiver(kHolder, 1), 9);
}

}  // namespace
