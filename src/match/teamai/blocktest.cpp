// Whether somebody will block the free ball before it gets to the keeper.
#include "match/teamai/blocktest.h"

#include <cmath>
#include <cstdint>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/pitch.h"

namespace {

constexpr int kLookFrames = 44;          // the longest look-ahead of the keeper's hold rule
constexpr int64_t kBlockReach2 = 65536;  // within 256 of the ball a player gets a body to it
constexpr int32_t kBlockHeight = 384;    // as high as a standing player reaches (n/183 of stature)
constexpr int kOutfield[2][2] = {{2, 11}, {13, 22}};  // each side's outfield persons

}  // namespace

int plBlockTest() {
    const BallRecord& b = *mtBall;
    const int last = ballPathIndex(mtSteps(kLookFrames));
    for (int i = 0; i <= last; ++i) {
        if (std::fabs(b.predX[i]) > MT_HALF_LENGTH) break;  // past a goal line nobody blocks it
        for (const auto& range : kOutfield) {
            for (int n = range[0]; n <= range[1]; ++n) {
                const PersonRecord& p = mtPersons[n];
                if (!mtPersonIsActive(&p) || LastToucherHistory[0] == n) continue;
                if (b.predY[i] < float(mtReachHeight(uint32_t(n), kBlockHeight))) continue;  // over his head
                const int64_t dx = int64_t(b.predX[i]) - int64_t(p.pos[0]);
                const int64_t dz = int64_t(b.predZ[i]) - int64_t(p.pos[2]);
                if (dx * dx + dz * dz <= kBlockReach2) return 1;
            }
        }
    }
    return 0;
}
