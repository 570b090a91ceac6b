// The release test of the computer's ball holder: where on the pitch and how
// near ahead an opponent makes his run one to give the ball up on.
#include <gtest/gtest.h>

#include "match/actions/basic/geometry.h"
#include "match/control/queries/sector.h"
#include "match/core/person.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/holdersit.h"
#include <cstdint>
#include "match/teamai/clearcheck.h"  // taiHoldBallCheck
#include "match/teamai/runangle.h"  // aiBallRelativeDirSign
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "support/holderpitch.h"

namespace {

class RunRisk : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
};

// Holder 5 (side 0, attacks +x) or 16 (side 1, attacks -x) and one opponent
// placed relative to him along the pitch's x axis; the holder's x is in his
// own attack sense (negative: toward his own goal).
TEST_F(RunRisk, DeepInTheOwnThirdAnOpponentCloseAheadIsRisky) {
    struct Case { const char* what; int holder, opp; float x, oppAhead, oppAcross; uint32_t angle; int want; };
    const Case cases[] = {
        {"deep, opponent 1500 along the run", 5, 14, -10000, 1500, 0, 0, 1},
        {"deep, opponent 2100 along the run", 5, 14, -10000, 2100, 0, 0, 0},
        {"deep, opponent close but off the run", 5, 14, -10000, 1000, 1000, 0, 0},
        {"deep, running away from him", 5, 14, -10000, 1500, 0, 32768, 0},
        {"deep, opponent just inside the sector", 5, 14, -10000, 1500, 100, 0, 1},
        {"on the box line the run is no risk", 5, 14, -9241, 1500, 0, 0, 0},
        {"just inside the box line", 5, 14, -9300, 1500, 0, 0, 1},
        {"midfield, opponent 500 ahead", 5, 14, 0, 500, 0, 0, 0},
        {"deep, no direction, opponent at 1900", 5, 14, -10000, 0, 1900, 0xFFFF, 1},
        {"deep, no direction, opponent at 2100", 5, 14, -10000, 0, 2100, 0xFFFF, 0},
        {"side 1 deep, opponent ahead toward -x", 16, 3, -10000, 1500, 0, 32768, 1},
        {"side 1 in the other half", 16, 3, 10000, 1500, 0, 32768, 0},
    };
    for (const Case& c : cases) {
        holderPitchReset(ctrl, c.holder);
        PersonRecord& h = mtPersons[c.holder];
        const float sign = (h.side & 1) ? -1.0f : 1.0f;
        h.pos[0] = sign * c.x;
        h.pos[2] = 0.0f;
        PersonRecord& o = mtPersons[c.opp];
        o.pos[0] = h.pos[0] + sign * c.oppAhead;
        o.pos[2] = c.oppAcross;
        for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 1);
        plSectorCacheReset();
        EXPECT_EQ(taiRunIsRisky(c.holder, c.angle), c.want) << c.what;
    }
}

}  // namespace
