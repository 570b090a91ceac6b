// The stoppage walk: when a waiting person leaves the positioning state, and
// how he faces across the pitch when walking at his own near post.
#include <gtest/gtest.h>

#include "match/ai/positioning.h"
#include "match/core/angles.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "teamfixture.h"

namespace {

class StopWalkTest : public TeamPitch {};

TEST_F(StopWalkTest, LeavingTheStoppage) {
    struct Case {
        const char* name;
        uint8_t situation;
        uint16_t step;
        int behaviour, behaviourSub;
        float x;
        uint8_t mark, kicker;
        int left, afterBehaviour;
    };
    const Case cases[] = {
        {"open play walking", 1, 5, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play step 18", 1, 18, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play waits at 19", 1, 19, 36, 0, 0.0f, 9, 255, 0, 36},
        {"open play waits at 20", 1, 20, 36, 0, 0.0f, 9, 255, 0, 36},
        {"open play step 21", 1, 21, 36, 0, 0.0f, 0, 255, 1, 36},
        {"open play waits at 30", 1, 30, 36, 0, 0.0f, 9, 255, 0, 36},
        {"corner runner inside", 3, 5, 3, 4, 13337.0f, 0, 255, 1, 3},
        {"corner runner outside", 3, 5, 3, 4, 13338.0f, 0, 255, 0, 3},
        {"corner runner other step", 3, 5, 3, 5, 0.0f, 0, 255, 0, 3},
        {"marker leaves to mark", 2, 5, 36, 0, 0.0f, 9, 255, 1, 39},
        {"no mark stays", 2, 5, 36, 0, 0.0f, 0, 255, 0, 36},
        {"taker stays", 2, 5, 36, 0, 0.0f, 9, 16, 0, 36},
        {"goal kick stays", 9, 5, 36, 0, 0.0f, 9, 255, 0, 36},
        {"situation 12 stays", 12, 5, 36, 0, 0.0f, 9, 255, 0, 36},
    };
    for (const Case& c : cases) {
        mtSetSeqState(1, c.situation);
        SetPieceKicker = c.kicker;
        SetPiecePartner = 255;
        stand(16, c.x, 0.0f);
        PersonRecord& p = mtPersons[16];
        p.actionState = 253;
        p.actionStep = c.step;
        p.behaviour = uint8_t(c.behaviour);
        p.behaviourSub = uint8_t(c.behaviourSub);
        p.markTarget = c.mark;
        p.aiTargetPerson = 0;
        EXPECT_EQ(aiStoppageLeave(16), c.left) << c.name;
        EXPECT_EQ(p.actionState, c.left ? 7 : 253) << c.name;
        EXPECT_EQ(p.behaviour, c.afterBehaviour) << c.name;
        if (c.afterBehaviour == 39) {
            EXPECT_EQ(p.aiTargetPerson, 9u) << c.name;
        }
    }
}

TEST_F(StopWalkTest, WalkingAtTheOwnNearPostTurnsAcross) {
    struct Case {
        int person;
        float z;
        int16_t off;       // movement direction off the line to the post
        uint16_t facing;
        uint16_t want;
    };
    const Case cases[] = {
        {3, -3000.0f, 0, 0, 512},            // left of the axis: toward 16384
        {3, 3000.0f, 0, 0, uint16_t(-512)},  // right: toward 49152
        {3, 3000.0f, 7 * 256, 0, uint16_t(-512)},
        {3, 3000.0f, 8 * 256, 0, 0},          // not walking at the post
        {16, -3000.0f, 0, 16000, 16384},      // the other side's own goal is at +x
    };
    for (const Case& c : cases) {
        stand(c.person, c.person > 11 ? 10000.0f : -10000.0f, c.z);
        PersonRecord& p = mtPersons[c.person];
        const float s = c.person > 11 ? -1.0f : 1.0f;
        p.moveDir = uint16_t(mtAngleTo(p.pos[0], p.pos[2], -13465.0f * s, c.z < 0.0f ? -939.0f : 939.0f) + c.off);
        p.facing = c.facing;
        aiStoppageFaceAcross(c.person);
        EXPECT_EQ(p.facing, c.want) << c.person << " " << c.z << " " << c.off;
    }
}

}  // namespace
