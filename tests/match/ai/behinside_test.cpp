// Every behaviour of the table, run once in open play for a person of
// either side standing anywhere near the edges of the pitch with the ball
// in a corner, the middle or on a touchline, sends him to a point inside
// the pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/ai/behaviour.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "behpitch.h"

namespace {

class BehaviourPoints : public BehPitch {};

TEST_F(BehaviourPoints, EveryBehaviourMovesItsPersonToAPointInsideThePitch) {
    struct Spot {
        float x, z;
    };
    const Spot people[] = {{12800.0f, 8000.0f}, {-12800.0f, -8000.0f}, {0.0f, 0.0f}, {9000.0f, -8500.0f},
                           {-13000.0f, 3000.0f}};
    const Spot balls[] = {{13000.0f, 8500.0f}, {-13000.0f, -8500.0f}, {0.0f, 0.0f}, {6000.0f, -8600.0f}};
    int handlers = 0, moves = 0;
    for (int b = 1; b <= 57; b++) {
        const AiBehaviourHandler h = aiBehaviourHandler(b);
        if (!h) continue;
        handlers++;
        for (int side = 0; side < 2; side++) {
            for (const Spot& ball : balls) {
                for (const Spot& at : people) {
                    SetUp();
                    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
                    possession(side);
                    pitch::ballStill(ball.x, ball.z);
                    // The lines where such a ball leaves them.
                    for (int g = 0; g < 2; g++) lines(g, ball.x * 0.5f, ball.x * 0.4f, ball.x * 0.3f);
                    // A team-mate and an opponent near him for the keep-apart and marking rules.
                    const int i = side ? 16 : 5, mate = side ? 17 : 6, opp = side ? 6 : 17;
                    put(mate, at.x * 0.9f, at.z * 0.9f, 8);
                    put(opp, at.x * 0.95f, at.z * 0.8f, 36);
                    PersonRecord& p = put(i, at.x, at.z, b);
                    p.aiTargetPerson = uint32_t(opp);
                    p.markTarget = uint8_t(opp);
                    refresh();
                    h(i);
                    if (!moved(p)) continue;
                    moves++;
                    const std::string what = "behaviour " + std::to_string(b) + " side " + std::to_string(side) +
                                             " at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.z)) +
                                             " ball " + std::to_string(int(ball.x)) + "," +
                                             std::to_string(int(ball.z));
                    EXPECT_LE(std::fabs(p.targetX), 13465.0f) << what;
                    EXPECT_LE(std::fabs(p.targetZ), 8729.0f) << what;
                }
            }
        }
    }
    EXPECT_GT(handlers, 40);
    EXPECT_GT(moves, handlers * 10) << "most behaviours move their person in most stagings";
}

}  // namespace
