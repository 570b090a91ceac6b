// Least bodies until the shot state lands: a shot step strikes at its
// motion's event frame, along the spread of the step, and the launch turns
// the power value straight into the ball's speed.
#include "match/actions/shotstate.h"

#include "match/actions/shotaim.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "runtime/motion.h"

namespace {

constexpr int kFirstShotStep = 16, kLastShotStep = 39;
constexpr uint16_t kStruck = 38;  // a step that does nothing until the state moves on
constexpr int32_t kSpeedPerPower = 100;  // a 272 drive leaves at about 26 metres a second

struct StepStrike {
    int16_t spread, lift;
};
// Per shot step 16..39: the spread base and the lift code of the strike.
constexpr StepStrike kSteps[kLastShotStep - kFirstShotStep + 1] = {
    {2048, 10}, {1024, 8}, {0, 4}, {768, 4}, {1536, 5}, {1536, 6}, {1024, 4}, {0, 0},
    {2560, 10}, {0, 4},    {0, 0}, {4096, 12}, {1536, 8}, {2048, 2}, {2048, 2}, {0, 0},
    {0, 0},     {1280, 8}, {1024, 2}, {1536, 8}, {2560, 8}, {1024, 8}, {0, 0}, {2048, 4},
};

}  // namespace

void actShotLaunch(int person, int32_t power, uint32_t dir, int32_t lift) {
    ballKick(uint32_t(person), dir, power * kSpeedPerPower, lift, 1);
}

void actShotState(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int s = p->actionStep;
    if (s < kFirstShotStep || s > kLastShotStep || !p->motion || !sysMotionAtEventFrame(p->motion)) return;
    const StepStrike& k = kSteps[s - kFirstShotStep];
    const uint16_t dir = actShotSpread(person, k.spread, p->strikeSpeed);
    actShotLaunch(person, p->strikeSpeed, dir, k.lift);
    actAfterShot(person, 4);
    p->actionStep = kStruck;
}
