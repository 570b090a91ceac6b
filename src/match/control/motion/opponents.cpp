/*
 * Turns a person into the other side's 0 or 1 index and answers from that side's records. Squared
 * distances mostly come ready from the person's distTo table, while questions about a pitch point
 * or a later moment are worked out from positions and velocities. SideNearestPair is shared state:
 * the nearest-opponent queries overwrite the opposing side's entry, so a caller that needs an
 * earlier pair must read it first. Ranges passed in are compared with squared distances and must
 * be squared too.
 */
#include "match/control/motion/opponents.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {
constexpr uint32_t kGameModeFive = 5;

// A person byte as a record index: 255 reads as person 1, others modulo 23.
int slot(uint8_t n) { return n == 255 ? 1 : n % 23; }

// Saturates first, because converting a double beyond the 32-bit range is undefined in C++. A gap
// of 70000 units squares to 4.9e9 and is answered as 4294967295.
uint32_t toDist2(double d2) { return d2 >= 4294967295.0 ? 4294967295u : uint32_t(d2); }

uint32_t dist2To(const PersonRecord* o, float x, float z) {
    const double dx = double(o->pos[0]) - x, dz = double(o->pos[2]) - z;
    return toDist2(dx * dx + dz * dz);
}

// Where a person will be after the given steps at his present velocity.
void ahead(const PersonRecord* o, int steps, float* x, float* z) {
    *x = o->pos[0] + o->vel[0] * float(steps);
    *z = o->pos[2] + o->vel[1] * float(steps);
}

// Both conditions are needed: outside mode 5 an entry of 255 goes on to slot(), which reads it as
// person 1.
bool noOpponent(uint8_t o) { return o == 255 && mtGameModeWord == kGameModeFive; }

int opposingSide(int person) { return (mtPerson(uint32_t(person))->side & 1) ^ 1; }
}  // namespace

// The 255 test comes before slot(), otherwise person 1's state would decide for an empty entry.
// The second entry is returned unchecked and may itself be 255.
uint8_t plOppActivePerson(int person) {
    const uint8_t* pair = taiSideActivePair[opposingSide(person)];
    if (pair[0] != 255 && mtPersons[slot(pair[0])].actionState == ACT_16_KNOCKED_DOWN) return pair[1];
    return pair[0];
}

uint32_t plDistToOppActive(int person) {
    const uint8_t o = plOppActivePerson(person);
    if (noOpponent(o)) return PL_NO_OPPONENT_DIST2;
    return mtPerson(uint32_t(person))->distTo[slot(o)];
}

// Stays with the first of the pair even while he is knocked down, unlike plDistToOppActive.
uint32_t plDistToOppActiveFirst(int person) {
    const uint8_t o = taiSideActivePair[opposingSide(person)][0];
    if (noOpponent(o)) return PL_NO_OPPONENT_DIST2;
    return mtPerson(uint32_t(person))->distTo[slot(o)];
}

uint32_t plOppActiveBallGap(int person, int f) {
    const uint8_t o = plOppActivePerson(person);
    if (noOpponent(o)) return PL_NO_OPPONENT_DIST2;
    const PersonRecord* op = &mtPersons[slot(o)];
    // A receiving opponent is judged at this fixed lead, whatever step the caller asked for.
    if (op->actionState == ACT_14_RECEIVE) f = FrameStepTable[2];
    const int last = ballPathLength() - 1;
    // Only the index into the ball path is clamped; the opponent is still moved by f itself. With
    // 60 path entries and f = 80 the ball is read at entry 59.
    const int i = f < 0 ? 0 : f > last ? last : f;
    float x = 0.0f, z = 0.0f;
    ahead(op, f, &x, &z);
    const double dx = double(mtBall->predX[i]) - x, dz = double(mtBall->predZ[i]) - z;
    return toDist2(dx * dx + dz * dz);
}

uint32_t plNearestOppDist(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = opposingSide(person);
    SideNearestPair[g][0] = p->nearest[g][0];
    SideNearestPair[g][1] = p->nearest[g][1];
    return p->distTo[slot(SideNearestPair[g][0])];
}

uint32_t plOppNearestDistSqTo(int person, float x, float z) {
    const int g = opposingSide(person);
    spSortSideByDistTo(g, x, z, 1);
    const uint8_t o = SideNearestPair[g][0];
    if (o == 255) return PL_NO_OPPONENT_DIST2;
    return dist2To(&mtPersons[slot(o)], x, z);
}

uint32_t plNearestOppPairTo(int person, float x, float z) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = opposingSide(person);
    const int steps = FrameStepTable[4];
    uint32_t best[2] = {UINT32_MAX, UINT32_MAX};
    uint8_t pick[2] = {255, 255};
    for (int i = g * 11 + 1; i <= g * 11 + 11; ++i) {
        const PersonRecord* o = &mtPersons[i];
        // Opponents within 1024 units of the person are passed over, as are those in the wall or
        // not ready to act.
        if (!taiIsReadyToAct(i) || o->actionState == ACT_53_WALL || p->distTo[i] <= 1024u * 1024u) continue;
        float ax = 0.0f, az = 0.0f;
        ahead(o, steps, &ax, &az);
        const double dx = double(ax) - x, dz = double(az) - z;
        const uint32_t d = toDist2(dx * dx + dz * dz);
        // Ties go to the later person.
        if (d <= best[0]) {
            // The old best moves down before it is overwritten. Distances 900, 400, 400 end with
            // the third person first and the second person second.
            best[1] = best[0];
            pick[1] = pick[0];
            best[0] = d;
            pick[0] = uint8_t(i);
        } else if (d <= best[1]) {
            best[1] = d;
            pick[1] = uint8_t(i);
        }
    }
    SideNearestPair[g][0] = pick[0];
    SideNearestPair[g][1] = pick[1];
    if (pick[0] == 255) return PL_NO_OPPONENT_DIST2;
    // The pick was made on positions some steps ahead, but the answer is the distance from where
    // he stands now.
    return dist2To(&mtPersons[pick[0]], x, z);
}

uint32_t plDistToOppKeeper(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    return p->distTo[p->index <= 11 ? 12 : 1];
}

uint32_t plNearestOppDir(int person, uint32_t dir, uint32_t range) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int g = opposingSide(person);
    SideNearestPair[g][0] = p->nearest[g][0];
    SideNearestPair[g][1] = p->nearest[g][1];
    const int o = slot(SideNearestPair[g][0]);
    if (p->distTo[o] >= range) return dir;
    const PersonRecord* op = &mtPersons[o];
    // The opponent's own bearing to the holder, followed from the holder, leads straight away from
    // that opponent.
    return BallHolder == p->index ? op->angleTo[p->index] : op->angleToBall;
}

uint32_t plAvoidOppActiveDir(int person, uint32_t dir, uint32_t range) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int o = slot(plOppActivePerson(person));
    const PersonRecord* op = &mtPersons[o];
    if (!op->motion || !op->motion->active || p->distTo[o] >= range) return dir;
    if (BallHolder == p->index) return op->angleTo[p->index];
    uint32_t d = dir;
    // A fast opponent crossing the person's way: go round the side of the
    // ball away from where he will be.
    if (mtAngleDiffAbs(p->facing, op->facing) >= 96 && op->runSpeed > 4352 - 12 * int32_t(p->tiredness) &&
        p->distTo[o] <= 262144u) {
        float ax = 0.0f, az = 0.0f;
        ahead(op, FrameStepTable[8], &ax, &az);
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], ax, az);
        // The masked difference handles the wrap at 65536: a = 1000 with the ball at 64000 gives
        // 2536, so 24576 is added. The negative step relies on unsigned wrap-around and the mask
        // on return.
        d += ((a - p->angleToBall) & 0xFFFFu) <= 32768u ? 24576u : uint32_t(-24576);
    }
    return d & 0xFFFFu;
}
