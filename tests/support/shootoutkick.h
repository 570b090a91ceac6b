// A shoot-out whose score a test needs: every kick is the taker's own (he
// waits for the whistle, aims, runs up and strikes), and once he has struck
// the ball its flight is set, team 0's into the net and team 1's wide of the
// post, so team 0 scores every kick and team 1 misses every one.
#pragma once
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"

struct ShootoutKickOutcome {
    uint8_t placedKick = 255;  // the kick whose ball was last set
    // Call after each match frame of the shoot-out.
    void step() {
        if (mtGetSeqState(SEQ_2_STEP) != SHOOTOUT_6_KICK || placedKick == mtShootout.kickCount) return;
        if (mtShootout.kicker >= MT_PERSONS || mtLastToucher() != mtShootout.kicker) return;  // not struck yet
        placedKick = mtShootout.kickCount;
        const bool scores = (mtShootout.kickCount & 1) == 0;
        mtBall->pos[0] = scores ? -13500.0f : -12000.0f;
        mtBall->pos[1] = -100.0f;
        mtBall->pos[2] = scores ? 0.0f : 3000.0f;
        mtBall->speed = 0;
    }
};
