// A headless match: a pass rolled between two computer team-mates is gone
// for by the receiver, who runs onto it and takes it, the same way each time
// from the same seed.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/gotoball.h"
#include "match/teamai/teamai.h"
#include "support/match.h"

namespace {

constexpr int kPasser = 7, kReceiver = 9;

struct PassTrace {
    std::vector<uint8_t> receiverStates;  // his action state each frame
    bool wentForIt = false;               // the receive decision sent him on the receive run
    bool took = false;                    // he held or touched the ball
    uint32_t frames = 0;
    uint32_t asked = 0;                   // receive decisions asked during the pass
    uint32_t seedAfter = 0;
    bool operator==(const PassTrace&) const = default;
};

PassTrace playPass(int32_t speed) {
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    PassTrace t;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return t;
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kPasser, kReceiver});
    PersonRecord& a = mtPersons[kPasser];
    PersonRecord& r = mtPersons[kReceiver];
    a.pos[0] = -3000.0f;
    a.pos[2] = 0.0f;
    r.pos[0] = 1000.0f;
    r.pos[2] = 400.0f;
    r.facing = r.moveDir = 32768;  // facing the passer
    ballPlace(-2900.0f, 0.0f);
    LastToucherHistory[0] = kPasser;
    BallTouchTimer = 0.0f;
    ballKickWithCurve(kPasser, mtAngleTo(-2900.0f, 0.0f, 1000.0f, 400.0f), speed, 0);
    taiReceiveDecisionCalls = 0;
    for (int f = 0; f < 300 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && !t.took; f++) {
        c9MatchFrame(run);
        t.receiverStates.push_back(r.actionState);
        const uint32_t asked = uint32_t(taiReceiveDecisionCalls);
        // Sent to the receive run by the receive decision of this frame.
        if (asked != t.asked && r.actionState == ACT_27_RECEIVE_RUN) t.wentForIt = true;
        t.asked = asked;
        if (BallHolder == kReceiver || LastToucherHistory[0] == kReceiver) t.took = true;
        t.frames++;
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

TEST(ReceiveMatch, APassBetweenComputerTeamMatesIsRunOntoAndTaken) {
    for (int32_t speed : {14000, 20000}) {
        const PassTrace a = playPass(speed);
        ASSERT_FALSE(a.receiverStates.empty()) << "open play was never reached";
        EXPECT_TRUE(a.wentForIt) << "speed " << speed << ": he never went for the ball";
        EXPECT_GE(a.asked, 1u) << "speed " << speed << ": the receive decision was never asked";
        EXPECT_TRUE(a.took) << "speed " << speed << ": he never took the ball, state "
                            << int(a.receiverStates.back());
        const PassTrace b = playPass(speed);
        EXPECT_EQ(a, b) << "speed " << speed << ": the same from the same seed";
    }
}

}  // namespace
