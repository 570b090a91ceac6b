// A shooter (person 5, side 0) on his own motion controller in front of the
// goal at +x, the keeper (person 12) on his line, a ball path the test lays,
// and the team AI's strike choosers answering through test hooks.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"
#include <set>

#include "match/actions/ballcontact.h"
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

// Which strikes the hooks accept: a set of motions (empty: any), and the
// start frames at or below a limit.
struct StrikeFilter {
    std::set<int> motions;
    int maxStart = 99;
    bool reach = true;
};
inline StrikeFilter& strikeFilter() {
    static StrikeFilter f;
    return f;
}
inline int acceptStrike(int, int motion, int, int start, int, uint32_t) {
    const StrikeFilter& f = strikeFilter();
    return (f.motions.empty() || f.motions.count(motion)) && start <= f.maxStart;
}
inline int acceptReach(int, int, int, int) { return strikeFilter().reach; }

// Seeds spread over the whole word: the generator's first draws from small
// seeds are small themselves.
inline uint32_t spreadSeed(uint32_t k) { return k * 2654435761u + 12345u; }

// Draws taken from `seed` to reach `now` (at most 1000).
inline int drawsBetween(uint32_t seed, uint32_t now) {
    mtSetRandomSeed(seed);
    for (int n = 0; n < 1000; n++) {
        if (mtGetRandomSeed() == now) return n;
        mtRandom(2);
    }
    return -1;
}

class ShotSetup : public OnePersonTest {
protected:
    static constexpr uint32_t kSeed = 0x2468ACE1u;
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;  // every player may take part
        mtRandomReset();
        taiStrikeInterimReset();
        aiHolderLevel = 3;
        taiStrikeInterim.strikeAccepts = acceptStrike;
        taiStrikeInterim.reachAccepts = acceptReach;
        strikeFilter() = StrikeFilter{};
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        allMotionFrames(60);
        attachPerson();
        sysMotionStart(&motion, 17, 0);
        p->actionState = ACT_1_RUN;
        p->resumeState = MT_RESUME_NONE;
        p->controlByte = 0;  // a pad drives him
        p->kickAlter = 0;
        p->pos[0] = 8000.0f;
        p->pos[2] = 0.0f;
        p->facing = p->moveDir = 0;
        p->runSpeed = 2000;
        p->topSpeed = 6400;
        presentPerson(12);
        mtPersons[12].pos[0] = 13300.0f;  // the keeper on his line: no open goal
        mtPersons[12].actionState = ACT_0_STAND;
        // Abilities: shot accuracy 80, power 60, technique 90 after the rescale.
        abilities(86, 72, 93);
        layBall(8150.0f, -28.0f, -40.0f);
        mtSetRandomSeed(kSeed);
    }
    void abilities(uint32_t sh, uint32_t sp, uint32_t st) {
        SquadParamRecord* sq = mtPersonSquad(p);
        sq->ability[4] = (sh << 14) | (st << 7) | sp;
    }
    // A ball standing at (x, z) at height y for the whole path.
    void layBall(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predY[i] = y;
            mtBall->predZ[i] = z;
        }
        refresh();
    }
    void refresh() {
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    }
};
