// Getting set for the save: a keeper caught on the move or turned away
// reacts later than one standing square to the ball.
#include "match/actions/keeper/saveprep.h"
#include "match/core/reads.h"

#include <cstdint>

#include "match/actions/keeper/family_kit.h"

namespace {

constexpr uint32_t kWithRun = 32;       // a run this near the save point's line costs nothing (1/256 turns)
constexpr int64_t kCheckRate = 96 * 2048;  // speed x the run's excess angle per frame of checking it
constexpr uint32_t kSquare = 48;        // a facing this near the wanted one needs no turn
constexpr uint32_t kTurnPerFrame = 32;  // the turn beyond that per frame

}  // namespace

int gkSavePrepare(int person) {
    const PersonRecord* p = mtPersonAt(person);
    int frames = 0;
    if (p->runSpeed > 0) {
        // Under 2048 a run costs less than a frame to check: he is on his feet.
        const uint32_t toSave = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
        const uint32_t off = mtAngleDiffAbs(p->moveDir, toSave);
        if (off > kWithRun) frames += int(int64_t(p->runSpeed) * int64_t(off - kWithRun) / kCheckRate);
    }
    const uint32_t turn = mtAngleDiffAbs(p->facing, p->wantDir);
    if (turn > kSquare) frames += int((turn - kSquare) / kTurnPerFrame);
    return frames ? gkkit::F(frames) : 0;
}
