/*
 * Keeps the record of who takes part in game mode 5, one bit mask per team, and sends those left
 * out to the bench. taiMode5ParkDisabled asks taiIsPersonEnabled about each player and parks the
 * rest at places worked out from side and index. Parking sets action state 255, and the on-pitch
 * counts rely on that value to leave parked men out.
 */
#include "match/teamai/modefive.h"

#include "match/core/ball.h"
#include "match/core/formation.h"
#include "match/core/later.h"
#include "match/core/modefive.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/teamai/predicates.h"
#include "render/pending_restart.h"
#include "runtime/motion.h"

namespace {

constexpr float kBenchSpacing = 200.0f;
constexpr float kSubMode1BenchX = 1280.0f, kSubMode1BenchZ = 9497.0f;
constexpr float kCornerSpotZ = 8757.0f;  // just beyond the touch line's corner
constexpr int kStandMotion = 447, kSeatedMotion = 1111;
// A quarter of the full turn of 65536.
constexpr uint16_t kBenchFacing = 16384;

PersonRecord* P(int n) { return mtPerson(uint32_t(n)); }
// A parked man may still have an active motion, so the action state has to be tested as well.
bool onPitch(const PersonRecord* p) { return p->motion && p->motion->active && p->actionState < 255; }
int firstOf(int side) { return side & 1 ? 12 : 1; }

FxBenchArea bench() {
    FxBenchArea b{};
    fxGetBenchArea(&b);
    return b;
}

// Off to the bench: its motion, still, facing the pitch, out of play.
void park(PersonRecord* p) {
    const int motion = mtMode5IsSub1() || !taiMode5ParkSeated(p->index) ? kStandMotion : kSeatedMotion;
    if (p->motion) sysMotionStart(p->motion, motion, 0);
    p->runSpeed = 0;
    p->facing = kBenchFacing;
    p->pos[0] = taiMode5ParkX(p->index);
    p->pos[2] = taiMode5ParkZ(p->index);
    p->actionState = 255;
    p->actionStep = 0;
}

}  // namespace

// Returns the bit itself and not 1: bit 3 gives 8. Test it against zero; a bit outside 0 to 15
// gives 0.
uint32_t taiMode5IsSlotEnabled(int team, int bit) {
    if (bit < 0 || bit >= 16) return 0;
    return Mode5ParticipationMask[team & 1] & (1u << bit);
}

// Other slots keep their state: switching on bit 3 in mask 1 gives 9. Bits outside 0 to 15 are
// ignored.
void taiMode5SetSlotEnabled(int team, int bit, int on) {
    if (bit < 0 || bit >= 16) return;
    uint16_t& m = Mode5ParticipationMask[team & 1];
    m = uint16_t(on ? m | (1u << bit) : m & ~(1u << bit));
}

void taiMode5SetAllSlots(int team, int all) { Mode5ParticipationMask[team & 1] = all ? 0xFFFFu : 0u; }
void taiMode5SetSlotMask(int team, uint32_t mask) { Mode5ParticipationMask[team & 1] = uint16_t(mask); }

void taiMode5SetCornerSpot() {
    const uint32_t k = mtMode5SubKind();
    // Other kinds leave the restart point as it is.
    if (k != 3 && k != 4) return;
    RestartPoint[0] = MT_HALF_LENGTH;
    RestartPoint[2] = k == 3 ? -kCornerSpotZ : kCornerSpotZ;  // the ball's height is kept
}

float taiMode5ParkX(int person) {
    const PersonRecord* p = P(person);
    const bool flip = (p->side & 1) != 0;
    const FxBenchArea b = bench();
    const float base = mtMode5IsSub1() ? kSubMode1BenchX : flip ? b.rightX : b.leftX;
    // Counts from the side's first index, and the two sides line up in opposite directions: person
    // 3 of side 0 sits 400 below his base, person 14 of side 1 sits 400 above his.
    const int along = int(p->index) - firstOf(p->side);
    return base + kBenchSpacing * float(along) * (flip ? 1.0f : -1.0f);
}

float taiMode5ParkZ(int) { return mtMode5IsSub1() ? kSubMode1BenchZ : bench().z; }
int taiMode5ParkSeated(int) { return mtMode5IsSub1() ? 0 : bench().seated; }

void taiMode5ParkDisabled() {
    // Starts at 1, so person 0, the referee, is not parked.
    for (int i = 1; i < MT_PERSONS; i++)
        if (!taiIsPersonEnabled(i)) park(P(i));
}

int taiCountSideDefenders(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++)
        if (onPitch(P(i)) && mtSlotToLine(P(i)->formationPos) == 1) n++;
    return n;
}

int taiCountSideOnPitch(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++) n += onPitch(P(i)) ? 1 : 0;
    return n;
}

int taiCountSideOutfieldOnPitch(int side) {
    int n = 0;
    // Skips the side's first index, 1 or 12, which is the goalkeeper.
    for (int i = firstOf(side) + 1; i < firstOf(side) + 11; i++) n += onPitch(P(i)) ? 1 : 0;
    return n;
}

int taiCountSideEnabled(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++) {
        const PersonRecord* p = P(i);
        // Unlike the counts above this ignores the action state and asks whether the person is
        // enabled.
        if (p->motion && p->motion->active == 1 && taiIsPersonEnabled(i)) n++;
    }
    return n;
}

int taiMode5CheckPass(int) { return 1; }

int taiIsBeforeBenchLine(int side, float z) {
    (void)side;  // both sides sit on one bench line
    // The margin of 10 keeps men on the line from counting: with the line at 9497, z 9486 is
    // before it and 9487 is not.
    return z < taiMode5ParkZ(firstOf(side)) - 10.0f ? 1 : 0;
}
