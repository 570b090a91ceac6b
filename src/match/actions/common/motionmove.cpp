// The motion-driven movement of a person: each motion id has a rule row that
// sets the reference speed (motionSpeed) and how the movement table is
// applied; the table step then drives moveDir and runSpeed. Ids without a
// row move nobody.
#include "match/actions/common/motionmove.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/common/shared.h"
#include "match/ai/kindspeed.h"
#include "match/control/abilities.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/matchoptions.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

namespace {

// Casting a double outside the int32 range is undefined in C++, so the limits are tested first.
// NaN, the one value unequal to itself, gives 0; 3e9 gives INT32_MAX; 12.9 gives 12.
int32_t truncToI32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

// The running motion's movement table and its length in entries, or null.
const uint8_t* moveTableOf(int id, int* entries) {
    *entries = 0;
    // Leaves entries at 0 on this path and on the next one, so a caller that gets null also reads
    // a length of zero.
    if (!sysMotionBankPtr || id < 0 || id >= MOTION_DATA_IDS) return nullptr;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(id));
    // An id at or past MOTION_HEADER_IDS counts as having no frames, so it gets no table even when
    // sysMotionGetData returns data for it.
    const int frames = id < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[id] : 0;
    // From here on frames is at least 1. An entry is two bytes, angle then speed, and serves two
    // frames, rounded up: 31 frames give 16 entries. With at least one entry, the caller's clamp
    // to entries - 1 stays at or above 0.
    if (!t || frames <= 0) return nullptr;
    *entries = (frames + 1) / 2;
    return t;
}

// The factor byte is a share of the reference speed in 256ths, counted from 1, so that 255 means
// the whole speed. With a speed of 6400, a factor of 127 gives 128 x 6400 / 256 = 3200. Zero is
// tested apart because it would otherwise still give 1/256 of the speed.
int32_t tableSpeed(uint8_t factor, int32_t saved) {
    if (factor == 0) return 0;
    // 256 x a 32-bit speed passes 32 bits.
    return int32_t((int64_t(factor) + 1) * int64_t(saved) / 256);
}

// Motions whose speed is taken whole up to the event: the ball-contact kicks.
constexpr uint16_t kSetToEvent[] = {10, 12, 28, 71, 74, 77, 80, 201, 210, 212};
// Extra-bank motion kinds whose speed is taken whole every frame.
constexpr int kSetKinds[] = {6, 7, 8, 17, 20, 22, 23, 24};

// Compares as int, so one helper serves both the uint16_t id list and the int kind list.
template <typename T, size_t N>
bool listed(const T (&list)[N], int v) {
    for (T x : list)
        if (int(x) == v) return true;
    return false;
}

}  // namespace

// Applies one frame of the movement table in two halves: the entry's angle changes moveDir or
// facing as dirMode says, then its speed factor times motionSpeed gives the speed that runSpeed is
// moved to. motionSpeed must therefore be set before the call. Without a running motion or a
// table, nothing on the person changes.
void actApplyMotionStep(int person, uint32_t dirMode, int32_t useSpeed, uint16_t baseAngle, int32_t blend) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const int id = c->motionId;
    int entries = 0;
    const uint8_t* t = moveTableOf(id, &entries);
    if (!t) return;
    const int frames = sysMotionBankPtr->frameCount[id];
    // A frame at or below zero reads the first entry.
    const int f = c->frame > 0.0f ? int(c->frame) : 0;
    int e = f / 2;
    // A frame past the end of the motion holds the last entry rather than reading beyond the
    // table.
    if (e >= entries) e = entries - 1;
    // Odd frames fall between two entries and take their middle. With 20 frames and 10 entries,
    // frame 7 mixes entries 3 and 4, while frame 19 fails f < 18 and uses entry 9 as it is. The e
    // + 1 test keeps the read of the next entry inside the table.
    const bool between = (f & 1) && f < frames - 2 && e + 1 < entries;
    // The table is written for the unmirrored motion; a mirrored one uses the same angles with the
    // opposite sign.
    const int32_t s = c->mirror ? -1 : 1;

    if (dirMode != MOVE_DIR_NONE) {
        // Angles here are 16 bit, 65536 to a full turn, and the table keeps the high byte: 64
        // becomes 16384, a quarter turn.
        uint32_t a = uint32_t(t[2 * e]) * 256u;
        if (between) {
            const uint32_t next = uint32_t(t[2 * e + 2]) * 256u;
            // Angles wrap, so the plain mean of bytes 254 and 2 would be 128, the opposite
            // direction. Stepping from a toward next by half their difference goes across the wrap
            // instead.
            a = mtAngleApproach(next, a, mtAngleDiff(a, next) / 2);
        }
        // Negative angles are carried as wrapped unsigned values; the later cut to 16 bits brings
        // them back onto the circle. A mirrored 16384 added to a facing of 0 ends as 49152.
        const uint32_t sa = uint32_t(s * int32_t(a));
        if (dirMode == MOVE_DIR_RELATIVE) {
            // Adds to moveDir at each call, so this mode accumulates. baseAngle is the table angle
            // that stands for no change: with a base of 49152, byte 192 leaves moveDir alone and
            // byte 200 adds 51200 - 49152 = 2048, or takes it away when mirrored.
            p->moveDir = uint16_t(p->moveDir + uint32_t(s * (int32_t(a) - int32_t(baseAngle))));
        } else if (dirMode == MOVE_DIR_FACING) {
            // The reverse of the absolute mode: moveDir stays and the facing is brought, with a
            // limit of 3072, to the value for which facing + sa equals moveDir.
            p->facing = uint16_t(mtAngleApproachScaled((p->moveDir - sa) & 0xFFFFu, p->facing, 3072));
        } else {
            // Any other mode lands here. The direction is rebuilt from the facing at each call, so
            // a moveDir that a caller set beforehand is overwritten; callers that steer by
            // themselves pass MOVE_DIR_NONE.
            p->moveDir = uint16_t(p->facing + sa);
        }
        // runDir follows moveDir in the three modes above. With MOVE_DIR_NONE neither is touched
        // here.
        p->runDir = p->moveDir;
    }
    // A zero useSpeed makes the call change direction alone. The callers below all pass 1.
    if (!useSpeed) return;

    int32_t want = tableSpeed(t[2 * e + 1], p->motionSpeed);
    // The middle is taken between the two finished speeds, after scaling, so a factor of 0 beside
    // one of 255 gives half the reference. The sum is made in 64 bits because two large speeds
    // could pass 32.
    if (between) want = int32_t((int64_t(want) + tableSpeed(t[2 * e + 3], p->motionSpeed)) / 2);
    // Blend is the weight of the table speed in tenths, the rest staying with the present
    // runSpeed. From 4000 with a wanted 5000, blend 3 gives (4000 x 7 + 5000 x 3) / 10 = 4300.
    // Blend 0 is a special case: it turns the mixing off and takes the wanted speed whole.
    if (blend > 0) want = int32_t((int64_t(p->runSpeed) * (10 - blend) + int64_t(want) * blend) / 10);

    const MotionHeader* h = sysMotionGetHeader(id);
    // The header counts in table entries, two frames each, hence the doubling to compare with the
    // running frame. Without a header the event is at 0.
    const float event = h ? 2.0f * float(h->eventFrame) : 0.0f;
    // Decides between assigning the wanted speed outright (set) and approaching it by a limited
    // step per call, whose size is unit times the bank's frame step.
    bool set = false;
    int32_t unit = 1024;
    if (id >= MOTION_ALIAS_FIRST) {
        // Extra motions are judged by kind alone; the id lists and the event frame play no part
        // for them.
        set = listed(kSetKinds, motKindOfExtraMotion(uint16_t(id)));
    } else if (id == 193 || id == 420) {
        unit = 512;
    } else if (id == 706 || id == 915) {
        // Equal to the default, but the branch still matters: it keeps these two ids away from the
        // group test below, so their speed is approached and never assigned. The 512 branch above
        // shields its ids in the same way.
        unit = 1024;
    } else if (listed(kSetToEvent, id) || taiIsMotionInGroupA(id)) {
        // Assigned up to and including the event frame. Afterwards the same motion goes over to
        // the limited step.
        set = c->frame <= event;
    }
    if (set) {
        p->runSpeed = want;
        return;
    }
    // The limit scales with the frame step, so the change per unit of motion time stays the same:
    // a base step of 0.5 allows 512 per call where 1.0 allows 1024.
    const int32_t step = truncToI32(double(unit) * double(sysMotionBaseStep()));
    // Moves by at most one step and lands exactly on the goal once it is within reach, so it does
    // not swing around it. With a step of 1024, 3000 goes to 4024 and then to 5000. The
    // comparisons add in 64 bits so that they cannot overflow.
    if (int64_t(p->runSpeed) + step < want)
        p->runSpeed += step;
    else if (int64_t(p->runSpeed) > int64_t(want) + step)
        p->runSpeed -= step;
    else
        p->runSpeed = want;
}

namespace {

// What motionRule does with a row before the table step. In these notes S is motionSpeed and N is
// the header's speedWord; "step fixed" is the table step with MOVE_DIR_NONE, which leaves the
// direction but still drives runSpeed. Ops without the word "step" change runSpeed directly and
// skip the table.
enum MoveOp : uint8_t {
    OP_STEP,           // step
    OP_RAMP_N,         // ramp N rate; step
    OP_RAMP_TO,        // ramp hi rate; step
    OP_SET_N,          // S = N; step
    OP_SET_J,          // S = the run speed; step
    OP_SET_NP,         // S = N x the playback pace; step
    OP_CLAMP,          // S <= hi, S >= lo; step
    OP_EVENT_RAMP_N,   // after the event: ramp N rate, step; before it: step fixed
    OP_EVENT_SET_N,    // after the event: S = N, step; before it: step fixed
    OP_SECTION_RAMP_N, // past the section end: ramp N rate, step; else step fixed
    OP_BRAKE,          // runSpeed lowered by rate, not below 0
    OP_KEEP,           // runSpeed kept at rate %
    OP_KEEP_THEN_BRAKE,// before the section end keep 98 %, then brake 1024
    OP_SLOW_THEN_RAMP, // to frame 22 keep 97 % (and the reference with it), then ramp N 24
    OP_RAMP_J,         // ramp the run speed x hi / 25 (hi 0: whole) rate; step
    OP_EVENT_RAMP_J,   // after the event: ramp the run speed x hi / 25 rate, step; else step fixed
    OP_RAMP_VA,        // ramp the pace target x hi / 100 (hi 0: whole) rate; step
    OP_SECTION_KEEP,   // past the section end: ramp N rate (0: none), step; else keep lo %
    OP_SECTION_KEEP_GE,// the same from the section end on
};

// Also the default of lo and hi. In the rows that use hi as a share of a speed, kNone there means
// the whole speed.
constexpr int16_t kNone = 32767;                       // no limit on this side
// Stored negative so that limitOf can tell it from a plain limit. cls(4864) is kept as -4864 and,
// at speed class 20, is read back as 4864 - 240 = 4624.
constexpr int16_t cls(int16_t x) { return int16_t(-x); }  // x less 12 a speed class
// rateOf reads codes of -100 and below as class plus n: scPlus(12) is -112, which at class 5 gives
// a rate of 17.
constexpr int16_t scPlus(int16_t n) { return int16_t(-100 - n); }  // ramp rate class + n
// Must stay between -99 and -1, clear of the scPlus codes and of the plain rates from 0 up.
constexpr int16_t kRA = -1;  // the person's acceleration ramp

// The meaning of the last three fields depends on op. For the section-keep ops, lo is the kept
// percent and hi 1 is a flag: {665, 665, OP_SECTION_KEEP, A, 0, 8, 92, 1} keeps 92 % a call with
// motionSpeed following, then ramps at rate 8. Check the op's case in motionRule before changing a
// row.
struct MoveRule {
    uint16_t first, last;
    MoveOp op;
    uint8_t dirMode;  // of the final step: MOVE_DIR_ABSOLUTE or MOVE_DIR_NONE (fixed)
    // Weight of the table speed in tenths for the final step, 0 for no mixing. The event and
    // section-ramp ops drop it in their first phase.
    uint8_t blend;
    int16_t rate;     // ramp rate, brake amount or kept percent
    int16_t lo = kNone, hi = kNone;
};

constexpr uint8_t A = MOVE_DIR_ABSOLUTE;
constexpr uint8_t X = MOVE_DIR_NONE;

// Rows by motion id range; the first row holding an id is its rule.
constexpr MoveRule kRules[] = {
    // standing, jogging and running
    {1, 1, OP_CLAMP, A, 0, 0, cls(3328), cls(4864)},
    {2, 2, OP_CLAMP, X, 0, 0, cls(4352), cls(5376)},
    {3, 3, OP_RAMP_TO, A, 0, scPlus(12), kNone, cls(4864)},
    {4, 5, OP_SLOW_THEN_RAMP, A, 3, 24},
    {103, 103, OP_CLAMP, X, 0, 0, cls(4352), cls(6400)},
    {104, 104, OP_CLAMP, X, 0, 0, kNone, cls(4352)},
    {367, 367, OP_CLAMP, X, 0, 0, kNone, cls(4352)},
    {106, 106, OP_CLAMP, A, 5, 0, cls(4352), cls(6400)},
    {109, 109, OP_CLAMP, A, 5, 0, cls(4352), cls(6400)},
    {107, 107, OP_CLAMP, X, 0, 0, 3584, cls(5120)},
    {185, 185, OP_CLAMP, A, 0, 0, 5120, 6912},
    {187, 187, OP_CLAMP, X, 0, 0, 2560, 5632},
    {192, 192, OP_CLAMP, A, 0, 0, 3072, cls(6400)},
    {193, 193, OP_CLAMP, X, 3, 0, 2048, cls(6912)},
    {276, 276, OP_CLAMP, X, 5, 0, 2048, cls(6400)},
    {699, 699, OP_CLAMP, A, 0, 0, 4864, 6400},
    {924, 924, OP_CLAMP, A, 0, 0, cls(4352), kNone},
    {758, 758, OP_RAMP_TO, A, 0, 16, kNone, cls(4352)},
    {781, 781, OP_RAMP_TO, A, 0, 16, kNone, 5376},
    {554, 555, OP_SET_J, X, 0, 0},
    {562, 562, OP_SET_J, X, 0, 0},
    // the stops and brakes
    {9, 9, OP_STEP, A, 0, 0},
    {295, 295, OP_STEP, A, 0, 0},
    {303, 303, OP_STEP, A, 0, 0},
    {386, 386, OP_STEP, A, 0, 0},
    {569, 569, OP_STEP, A, 0, 0},
    {682, 682, OP_STEP, A, 0, 0},
    {706, 708, OP_STEP, A, 0, 0},
    {754, 755, OP_STEP, A, 0, 0},
    {759, 759, OP_STEP, A, 0, 0},
    {922, 922, OP_STEP, A, 0, 0},
    {927, 928, OP_STEP, A, 0, 0},
    {36, 36, OP_STEP, A, 5, 0},
    {39, 42, OP_STEP, X, 5, 0},
    {183, 183, OP_STEP, X, 5, 0},
    {365, 366, OP_STEP, X, 5, 0},
    {378, 379, OP_STEP, X, 5, 0},
    {200, 200, OP_STEP, X, 3, 0},
    {760, 760, OP_STEP, A, 3, 0},
    {275, 275, OP_STEP, X, 0, 0},
    {704, 704, OP_STEP, X, 0, 0},
    {451, 451, OP_BRAKE, A, 0, 512},
    {454, 454, OP_BRAKE, A, 0, 512},
    {457, 457, OP_BRAKE, A, 0, 512},
    {480, 480, OP_BRAKE, A, 0, 512},
    {686, 686, OP_BRAKE, A, 0, 512},
    {688, 688, OP_BRAKE, A, 0, 512},
    {799, 799, OP_BRAKE, A, 0, 512},
    {801, 801, OP_BRAKE, A, 0, 512},
    {840, 840, OP_BRAKE, A, 0, 512},
    {880, 880, OP_BRAKE, A, 0, 512},
    {955, 955, OP_BRAKE, A, 0, 1024},
    {948, 954, OP_KEEP_THEN_BRAKE, A, 0, 0},
    {956, 957, OP_KEEP_THEN_BRAKE, A, 0, 0},
    {816, 816, OP_KEEP, A, 0, 80},
    {818, 818, OP_KEEP, A, 0, 80},
    // coasting through the play section, then on at the nominal speed;
    // hi 1: the reference speed coasts with runSpeed
    {614, 614, OP_SECTION_KEEP_GE, A, 0, 16, 98},
    {841, 841, OP_SECTION_KEEP_GE, A, 0, 16, 98},
    {868, 868, OP_SECTION_KEEP_GE, A, 0, 16, 98},
    {618, 619, OP_SECTION_KEEP, X, 0, 0, 99},
    {622, 623, OP_SECTION_KEEP, X, 0, 0, 99},
    {626, 626, OP_SECTION_KEEP, X, 0, 0, 99},
    {963, 963, OP_SECTION_KEEP, X, 0, 0, 99},
    {975, 975, OP_SECTION_KEEP, X, 0, 0, 99},
    {433, 433, OP_SECTION_KEEP, A, 0, 16, 99},
    {132, 132, OP_SECTION_KEEP, A, 0, 16, 99, 1},
    {154, 156, OP_SECTION_KEEP, A, 0, 16, 99, 1},
    {163, 163, OP_SECTION_KEEP, A, 0, 16, 99, 1},
    {665, 665, OP_SECTION_KEEP, A, 0, 8, 92, 1},
    {669, 669, OP_SECTION_KEEP, A, 0, 8, 92, 1},
    {371, 371, OP_SECTION_KEEP, A, 0, 0, 99, 1},
    {882, 882, OP_SECTION_KEEP, A, 0, 0, 99, 1},
    // the reference speed ramped by the person's acceleration
    {58, 58, OP_RAMP_N, A, 0, kRA},
    {83, 83, OP_RAMP_N, A, 0, kRA},
    {452, 453, OP_RAMP_N, A, 0, kRA},
    {502, 502, OP_RAMP_N, A, 0, kRA},
    {510, 511, OP_RAMP_N, A, 0, kRA},
    {796, 796, OP_RAMP_N, A, 0, kRA},
    {815, 815, OP_RAMP_N, A, 0, kRA},
    {31, 32, OP_EVENT_RAMP_N, A, 0, kRA},
    {75, 76, OP_EVENT_RAMP_N, A, 0, kRA},
    {81, 82, OP_EVENT_RAMP_N, A, 0, kRA},
    {564, 564, OP_EVENT_RAMP_N, A, 0, kRA},
    {91, 92, OP_RAMP_J, A, 0, kRA},
    {95, 95, OP_RAMP_J, A, 0, kRA},
    {97, 97, OP_RAMP_J, A, 0, kRA},
    {791, 792, OP_RAMP_J, A, 0, kRA},
    {94, 94, OP_RAMP_J, A, 0, kRA, kNone, 27},
    {69, 69, OP_RAMP_J, A, 0, kRA, kNone, 29},
    {70, 70, OP_RAMP_J, A, 5, kRA, kNone, 22},
    {59, 59, OP_RAMP_J, A, 0, 16, kNone, 23},
    {90, 90, OP_RAMP_J, A, 0, 16, kNone, 18},
    {804, 804, OP_RAMP_J, A, 5, kRA},
    {806, 808, OP_RAMP_J, A, 5, kRA},
    {810, 810, OP_RAMP_J, A, 5, kRA},
    {28, 28, OP_EVENT_RAMP_J, A, 0, kRA},
    {55, 55, OP_EVENT_RAMP_J, A, 0, kRA},
    {71, 71, OP_EVENT_RAMP_J, A, 0, kRA},
    {84, 84, OP_EVENT_RAMP_J, A, 0, kRA},
    {88, 88, OP_EVENT_RAMP_J, A, 0, kRA},
    {552, 552, OP_EVENT_RAMP_J, A, 0, kRA},
    {566, 566, OP_EVENT_RAMP_J, A, 0, kRA},
    {62, 62, OP_EVENT_RAMP_J, A, 0, kRA, kNone, 21},
    {66, 66, OP_EVENT_RAMP_J, A, 0, kRA, kNone, 21},
    {74, 74, OP_EVENT_RAMP_J, A, 0, kRA, kNone, 21},
    {60, 60, OP_RAMP_VA, A, 0, kRA},
    {553, 553, OP_RAMP_VA, A, 0, kRA},
    {30, 30, OP_RAMP_VA, A, 5, kRA},
    {29, 29, OP_RAMP_VA, A, 5, kRA, kNone, 95},
    // the reference speed ramped or set from the motion's nominal speed
    {6, 6, OP_RAMP_N, A, 0, 16},
    {18, 18, OP_RAMP_N, A, 0, 16},
    {44, 44, OP_RAMP_N, A, 0, 16},
    {93, 93, OP_RAMP_N, A, 0, 16},
    {116, 116, OP_RAMP_N, A, 0, 16},
    {117, 117, OP_RAMP_N, A, 0, 16},
    {119, 123, OP_RAMP_N, A, 0, 16},
    {130, 130, OP_RAMP_N, A, 0, 16},
    {133, 135, OP_RAMP_N, A, 0, 16},
    {140, 140, OP_RAMP_N, A, 0, 16},
    {141, 141, OP_RAMP_N, A, 0, 16},
    {143, 143, OP_RAMP_N, A, 0, 16},
    {144, 144, OP_RAMP_N, A, 0, 16},
    {151, 151, OP_RAMP_N, A, 0, 16},
    {152, 152, OP_RAMP_N, A, 0, 16},
    {179, 182, OP_RAMP_N, A, 0, 16},
    {184, 184, OP_RAMP_N, A, 0, 16},
    {186, 186, OP_RAMP_N, A, 0, 16},
    {205, 205, OP_RAMP_N, A, 0, 16},
    {213, 213, OP_RAMP_N, A, 0, 16},
    {215, 215, OP_RAMP_N, A, 0, 16},
    {218, 218, OP_RAMP_N, A, 0, 16},
    {220, 222, OP_RAMP_N, A, 0, 16},
    {233, 233, OP_RAMP_N, A, 0, 16},
    {259, 259, OP_RAMP_N, A, 0, 16},
    {269, 269, OP_RAMP_N, A, 0, 16},
    {271, 273, OP_RAMP_N, A, 0, 16},
    {289, 291, OP_RAMP_N, A, 0, 16},
    {294, 294, OP_RAMP_N, A, 0, 16},
    {330, 330, OP_RAMP_N, A, 0, 16},
    {335, 338, OP_RAMP_N, A, 0, 16},
    {343, 343, OP_RAMP_N, A, 0, 16},
    {345, 350, OP_RAMP_N, A, 0, 16},
    {376, 376, OP_RAMP_N, A, 0, 16},
    {437, 437, OP_RAMP_N, A, 0, 16},
    {450, 450, OP_RAMP_N, A, 0, 16},
    {470, 470, OP_RAMP_N, A, 0, 16},
    {479, 479, OP_RAMP_N, A, 0, 16},
    {498, 498, OP_RAMP_N, A, 0, 16},
    {500, 500, OP_RAMP_N, A, 0, 16},
    {501, 501, OP_RAMP_N, A, 0, 16},
    {541, 541, OP_RAMP_N, A, 0, 16},
    {542, 542, OP_RAMP_N, A, 0, 16},
    {559, 559, OP_RAMP_N, A, 0, 16},
    {560, 560, OP_RAMP_N, A, 0, 16},
    {571, 571, OP_RAMP_N, A, 0, 16},
    {577, 577, OP_RAMP_N, A, 0, 16},
    {578, 578, OP_RAMP_N, A, 0, 16},
    {601, 601, OP_RAMP_N, A, 0, 16},
    {608, 608, OP_RAMP_N, A, 0, 16},
    {610, 613, OP_RAMP_N, A, 0, 16},
    {667, 667, OP_RAMP_N, A, 0, 16},
    {698, 698, OP_RAMP_N, A, 0, 16},
    {721, 721, OP_RAMP_N, A, 0, 16},
    {738, 738, OP_RAMP_N, A, 0, 16},
    {739, 739, OP_RAMP_N, A, 0, 16},
    {793, 793, OP_RAMP_N, A, 0, 16},
    {800, 800, OP_RAMP_N, A, 0, 16},
    {820, 820, OP_RAMP_N, A, 0, 16},
    {821, 821, OP_RAMP_N, A, 0, 16},
    {823, 825, OP_RAMP_N, A, 0, 16},
    {828, 834, OP_RAMP_N, A, 0, 16},
    {836, 836, OP_RAMP_N, A, 0, 16},
    {842, 842, OP_RAMP_N, A, 0, 16},
    {846, 846, OP_RAMP_N, A, 0, 16},
    {847, 847, OP_RAMP_N, A, 0, 16},
    {849, 849, OP_RAMP_N, A, 0, 16},
    {851, 853, OP_RAMP_N, A, 0, 16},
    {855, 855, OP_RAMP_N, A, 0, 16},
    {857, 862, OP_RAMP_N, A, 0, 16},
    {869, 869, OP_RAMP_N, A, 0, 16},
    {871, 873, OP_RAMP_N, A, 0, 16},
    {875, 875, OP_RAMP_N, A, 0, 16},
    {881, 881, OP_RAMP_N, A, 0, 16},
    {883, 885, OP_RAMP_N, A, 0, 16},
    {887, 887, OP_RAMP_N, A, 0, 16},
    {891, 891, OP_RAMP_N, A, 0, 16},
    {916, 916, OP_RAMP_N, A, 0, 16},
    {917, 917, OP_RAMP_N, A, 0, 16},
    {920, 920, OP_RAMP_N, A, 0, 16},
    {923, 923, OP_RAMP_N, A, 0, 16},
    {940, 940, OP_RAMP_N, A, 0, 16},
    {942, 942, OP_RAMP_N, A, 0, 16},
    {944, 947, OP_RAMP_N, A, 0, 16},
    {979, 979, OP_RAMP_N, A, 0, 16},
    {10, 15, OP_EVENT_RAMP_N, A, 0, 16},
    {37, 37, OP_EVENT_RAMP_N, A, 0, 16},
    {201, 204, OP_EVENT_RAMP_N, A, 0, 16},
    {206, 208, OP_EVENT_RAMP_N, A, 0, 16},
    {211, 211, OP_EVENT_RAMP_N, A, 0, 16},
    {212, 212, OP_EVENT_RAMP_N, A, 0, 16},
    {214, 214, OP_EVENT_RAMP_N, A, 0, 16},
    {216, 216, OP_EVENT_RAMP_N, A, 0, 16},
    {217, 217, OP_EVENT_RAMP_N, A, 0, 16},
    {219, 219, OP_EVENT_RAMP_N, A, 0, 16},
    {223, 226, OP_EVENT_RAMP_N, A, 0, 16},
    {228, 232, OP_EVENT_RAMP_N, A, 0, 16},
    {236, 236, OP_EVENT_RAMP_N, A, 0, 16},
    {242, 242, OP_EVENT_RAMP_N, A, 0, 16},
    {245, 245, OP_EVENT_RAMP_N, A, 0, 16},
    {250, 250, OP_EVENT_RAMP_N, A, 0, 16},
    {252, 252, OP_EVENT_RAMP_N, A, 0, 16},
    {360, 360, OP_EVENT_RAMP_N, A, 0, 16},
    {372, 372, OP_EVENT_RAMP_N, A, 0, 16},
    {396, 396, OP_EVENT_RAMP_N, A, 0, 16},
    {442, 446, OP_EVENT_RAMP_N, A, 0, 16},
    {448, 448, OP_EVENT_RAMP_N, A, 0, 16},
    {516, 516, OP_EVENT_RAMP_N, A, 0, 16},
    {548, 551, OP_EVENT_RAMP_N, A, 0, 16},
    {556, 556, OP_EVENT_RAMP_N, A, 0, 16},
    {580, 580, OP_EVENT_RAMP_N, A, 0, 16},
    {586, 586, OP_EVENT_RAMP_N, A, 0, 16},
    {683, 685, OP_EVENT_RAMP_N, A, 0, 16},
    {687, 687, OP_EVENT_RAMP_N, A, 0, 16},
    {712, 712, OP_EVENT_RAMP_N, A, 0, 16},
    {713, 713, OP_EVENT_RAMP_N, A, 0, 16},
    {750, 750, OP_EVENT_RAMP_N, A, 0, 16},
    {752, 752, OP_EVENT_RAMP_N, A, 0, 16},
    {794, 794, OP_EVENT_RAMP_N, A, 0, 16},
    {839, 839, OP_EVENT_RAMP_N, A, 0, 16},
    {843, 843, OP_EVENT_RAMP_N, A, 0, 16},
    {845, 845, OP_EVENT_RAMP_N, A, 0, 16},
    {876, 876, OP_EVENT_RAMP_N, A, 0, 16},
    {933, 933, OP_EVENT_RAMP_N, A, 0, 16},
    {19, 19, OP_RAMP_N, X, 0, 16},
    {292, 292, OP_RAMP_N, X, 0, 16},
    {293, 293, OP_RAMP_N, X, 0, 16},
    {835, 835, OP_RAMP_N, X, 0, 16},
    {64, 64, OP_SET_N, A, 0, 0},
    {68, 68, OP_SET_N, A, 0, 0},
    {108, 108, OP_SET_N, A, 0, 0},
    {110, 110, OP_SET_N, A, 0, 0},
    {112, 115, OP_SET_N, A, 0, 0},
    {126, 128, OP_SET_N, A, 0, 0},
    {136, 136, OP_SET_N, A, 0, 0},
    {138, 138, OP_SET_N, A, 0, 0},
    {139, 139, OP_SET_N, A, 0, 0},
    {145, 145, OP_SET_N, A, 0, 0},
    {147, 147, OP_SET_N, A, 0, 0},
    {234, 234, OP_SET_N, A, 0, 0},
    {235, 235, OP_SET_N, A, 0, 0},
    {254, 254, OP_SET_N, A, 0, 0},
    {257, 257, OP_SET_N, A, 0, 0},
    {261, 261, OP_SET_N, A, 0, 0},
    {262, 262, OP_SET_N, A, 0, 0},
    {264, 264, OP_SET_N, A, 0, 0},
    {265, 265, OP_SET_N, A, 0, 0},
    {304, 304, OP_SET_N, A, 0, 0},
    {306, 306, OP_SET_N, A, 0, 0},
    {307, 307, OP_SET_N, A, 0, 0},
    {334, 334, OP_SET_N, A, 0, 0},
    {352, 352, OP_SET_N, A, 0, 0},
    {355, 355, OP_SET_N, A, 0, 0},
    {358, 358, OP_SET_N, A, 0, 0},
    {432, 432, OP_SET_N, A, 0, 0},
    {475, 475, OP_SET_N, A, 0, 0},
    {476, 476, OP_SET_N, A, 0, 0},
    {482, 482, OP_SET_N, A, 0, 0},
    {485, 485, OP_SET_N, A, 0, 0},
    {486, 486, OP_SET_N, A, 0, 0},
    {507, 509, OP_SET_N, A, 0, 0},
    {512, 512, OP_SET_N, A, 0, 0},
    {568, 568, OP_SET_N, A, 0, 0},
    {596, 596, OP_SET_N, A, 0, 0},
    {606, 606, OP_SET_N, A, 0, 0},
    {629, 632, OP_SET_N, A, 0, 0},
    {638, 638, OP_SET_N, A, 0, 0},
    {639, 639, OP_SET_N, A, 0, 0},
    {641, 641, OP_SET_N, A, 0, 0},
    {645, 645, OP_SET_N, A, 0, 0},
    {646, 646, OP_SET_N, A, 0, 0},
    {652, 654, OP_SET_N, A, 0, 0},
    {659, 659, OP_SET_N, A, 0, 0},
    {670, 681, OP_SET_N, A, 0, 0},
    {696, 696, OP_SET_N, A, 0, 0},
    {737, 737, OP_SET_N, A, 0, 0},
    {740, 748, OP_SET_N, A, 0, 0},
    {771, 771, OP_SET_N, A, 0, 0},
    {780, 780, OP_SET_N, A, 0, 0},
    {785, 785, OP_SET_N, A, 0, 0},
    {787, 787, OP_SET_N, A, 0, 0},
    {789, 789, OP_SET_N, A, 0, 0},
    {819, 819, OP_SET_N, A, 0, 0},
    {826, 826, OP_SET_N, A, 0, 0},
    {838, 838, OP_SET_N, A, 0, 0},
    {897, 900, OP_SET_N, A, 0, 0},
    {902, 904, OP_SET_N, A, 0, 0},
    {906, 906, OP_SET_N, A, 0, 0},
    {907, 907, OP_SET_N, A, 0, 0},
    {909, 914, OP_SET_N, A, 0, 0},
    {958, 962, OP_SET_N, A, 0, 0},
    {981, 981, OP_SET_N, A, 0, 0},
    {984, 984, OP_SET_N, A, 0, 0},
    {999, 999, OP_SET_N, A, 0, 0},
    {124, 124, OP_RAMP_N, A, 0, 8},
    {125, 125, OP_RAMP_N, A, 0, 8},
    {142, 142, OP_RAMP_N, A, 0, 8},
    {149, 149, OP_RAMP_N, A, 0, 8},
    {150, 150, OP_RAMP_N, A, 0, 8},
    {188, 188, OP_RAMP_N, A, 0, 8},
    {244, 244, OP_RAMP_N, A, 0, 8},
    {249, 249, OP_RAMP_N, A, 0, 8},
    {260, 260, OP_RAMP_N, A, 0, 8},
    {266, 268, OP_RAMP_N, A, 0, 8},
    {270, 270, OP_RAMP_N, A, 0, 8},
    {382, 382, OP_RAMP_N, A, 0, 8},
    {383, 383, OP_RAMP_N, A, 0, 8},
    {441, 441, OP_RAMP_N, A, 0, 8},
    {462, 462, OP_RAMP_N, A, 0, 8},
    {506, 506, OP_RAMP_N, A, 0, 8},
    {570, 570, OP_RAMP_N, A, 0, 8},
    {628, 628, OP_RAMP_N, A, 0, 8},
    {658, 658, OP_RAMP_N, A, 0, 8},
    {700, 700, OP_RAMP_N, A, 0, 8},
    {844, 844, OP_RAMP_N, A, 0, 8},
    {848, 848, OP_RAMP_N, A, 0, 8},
    {850, 850, OP_RAMP_N, A, 0, 8},
    {864, 864, OP_RAMP_N, A, 0, 8},
    {877, 877, OP_RAMP_N, A, 0, 8},
    {886, 886, OP_RAMP_N, A, 0, 8},
    {157, 162, OP_RAMP_N, A, 0, scPlus(32)},
    {164, 166, OP_RAMP_N, A, 0, scPlus(32)},
    {168, 168, OP_RAMP_N, A, 0, scPlus(32)},
    {243, 243, OP_RAMP_N, A, 0, scPlus(32)},
    {191, 191, OP_SET_N, X, 0, 0},
    {209, 209, OP_EVENT_RAMP_N, A, 0, 16},
    {210, 210, OP_EVENT_RAMP_N, A, 0, 16},
    {238, 238, OP_EVENT_RAMP_N, A, 0, 16},
    {239, 239, OP_EVENT_RAMP_N, A, 0, 16},
    {246, 246, OP_EVENT_RAMP_N, A, 0, 16},
    {251, 251, OP_EVENT_RAMP_N, A, 0, 16},
    {587, 587, OP_EVENT_RAMP_N, A, 0, 16},
    {240, 240, OP_EVENT_RAMP_N, A, 0, 8},
    {241, 241, OP_EVENT_RAMP_N, A, 0, 8},
    {247, 247, OP_EVENT_RAMP_N, A, 0, 8},
    {248, 248, OP_EVENT_SET_N, A, 5, 0},
    {581, 583, OP_EVENT_SET_N, A, 5, 0},
    {691, 691, OP_EVENT_SET_N, A, 5, 0},
    {258, 258, OP_RAMP_N, A, 5, 16},
    {370, 370, OP_RAMP_N, A, 5, 16},
    {395, 395, OP_RAMP_N, A, 5, 16},
    {397, 397, OP_RAMP_N, A, 5, 16},
    {277, 280, OP_SET_N, A, 0, 0},
    {978, 978, OP_SET_N, A, 0, 0},
    {359, 359, OP_EVENT_SET_N, A, 0, 0},
    {368, 368, OP_EVENT_SET_N, A, 0, 0},
    {762, 762, OP_EVENT_SET_N, A, 0, 0},
    {377, 377, OP_RAMP_N, A, 0, 10},
    {392, 392, OP_RAMP_N, A, 0, 10},
    {919, 919, OP_RAMP_N, A, 0, 10},
    {380, 380, OP_RAMP_N, A, 0, 4},
    {388, 391, OP_RAMP_N, A, 0, 4},
    {393, 393, OP_RAMP_N, A, 0, 4},
    {790, 790, OP_RAMP_N, A, 0, 4},
    {399, 399, OP_SECTION_RAMP_N, A, 0, 16},
    {449, 449, OP_SECTION_RAMP_N, A, 0, 16},
    {515, 515, OP_SECTION_RAMP_N, A, 0, 16},
    {563, 563, OP_SECTION_RAMP_N, A, 0, 16},
    {584, 584, OP_SECTION_RAMP_N, A, 0, 16},
    {585, 585, OP_SECTION_RAMP_N, A, 0, 16},
    {774, 774, OP_SECTION_RAMP_N, A, 0, 16},
    {776, 776, OP_SECTION_RAMP_N, A, 0, 16},
    {778, 778, OP_SECTION_RAMP_N, A, 0, 16},
    {426, 426, OP_RAMP_N, A, 1, 16},
    {709, 709, OP_RAMP_N, A, 1, 16},
    {492, 492, OP_RAMP_N, A, 5, 8},
    {888, 888, OP_RAMP_N, A, 5, 8},
    {557, 557, OP_RAMP_N, A, 2, 16},
    {605, 605, OP_RAMP_N, A, 3, 32},
    {694, 694, OP_RAMP_N, A, 5, 32},
    {695, 695, OP_RAMP_N, A, 5, 32},
    {714, 717, OP_RAMP_N, X, 0, 32},
    {720, 720, OP_RAMP_N, X, 0, 32},
    {725, 727, OP_EVENT_RAMP_N, A, 0, 6},
    {733, 733, OP_EVENT_RAMP_N, A, 0, 6},
    {734, 734, OP_EVENT_RAMP_N, A, 0, 6},
    {729, 729, OP_EVENT_RAMP_N, X, 1, 16},
    {730, 730, OP_EVENT_RAMP_N, X, 1, 16},
    {751, 751, OP_SET_N, A, 4, 0},
    {756, 756, OP_SET_N, A, 4, 0},
    {763, 763, OP_SET_N, A, 4, 0},
    {765, 765, OP_SET_N, A, 4, 0},
    {817, 817, OP_RAMP_N, X, 0, 8},
    {908, 908, OP_SET_N, X, 0, 0},
    {925, 925, OP_RAMP_N, A, 2, 96},
    {934, 934, OP_EVENT_SET_N, A, 5, 0},
    {1032, 1032, OP_SET_NP, X, 0, 0},
    {1044, 1044, OP_SET_NP, X, 0, 0},
    {1158, 1158, OP_SET_NP, X, 0, 0},
    {1159, 1159, OP_SET_NP, X, 0, 0},
    {1197, 1197, OP_SET_NP, X, 0, 0},
    {1198, 1198, OP_SET_NP, X, 0, 0},
};

}  // namespace


namespace {

// A negative v is a limit coded by cls and falls by 12 per speed class: cls(4352) at class 10 is
// 4232. A plain limit such as 3584 is the same for every class.
int32_t limitOf(int16_t v, int32_t sc) { return v < 0 ? -int32_t(v) - 12 * sc : v; }

// An ability field of the person's squad record, rescaled from floor.
int32_t ability(const PersonRecord* p, AbilityField f, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    // A person without a squad record counts as ability 0. The callers still get a usable figure
    // from it: accelRate becomes 30 plus the class, and paceTarget becomes topSpeed - 425.
    return sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, f), floor)) : 0;
}

// The acceleration ramp rate: 30 + the speed class, less a tenth of the agility.
int32_t accelRate(const PersonRecord* p) { return 30 + int32_t(p->tiredness) - ability(p, ABIL_B21, 50) / 10; }
// The pace target: three times the pace, plus the top speed, less 425.
int32_t paceTarget(const PersonRecord* p) { return 3 * ability(p, ABIL_C21, 40) + p->topSpeed - 425; }

// Undoes the rate codes of the rows: kRA is worked out from the person, scPlus(32) at class 5
// gives 37, and 0 or more is the rate itself.
int32_t rateOf(const PersonRecord* p, int16_t r, int32_t sc) {
    if (r == kRA) return accelRate(p);
    return r <= -100 ? sc + (-100 - r) : r;
}

// The person's normal running speed (kickBoost, not this frame's runSpeed),
// or its share x / 25.
int32_t runShare(const PersonRecord* p, int16_t x) {
    // The 25ths are multiplied out in 64 bits and truncated: 21 on a kickBoost of 6310 gives
    // 132510 / 25 = 5300.
    return x == kNone ? p->kickBoost : int32_t(int64_t(p->kickBoost) * x / 25);
}

// Acts on the present runSpeed, so it compounds over calls: at 98, 5000 becomes 4900 and then
// 4802. motionSpeed is left alone; rows that want it to follow copy it afterwards.
void keep(PersonRecord* p, int32_t percent) { p->runSpeed = int32_t(int64_t(p->runSpeed) * percent / 100); }

// One call's view of the running motion, for the rows with steps of their own.
struct Move {
    int person;
    PersonRecord* p;
    const MotionCtrl* c;
    float F;      // motionFrame
    int f;        // F truncated
    // Event frame, section start and section end, doubled to the scale of f and F. They are 0 for
    // a motion without a header.
    int E, S0, S1;
    int rawS1;    // the header's section end, not doubled
    int32_t N;    // nominal speed
    int32_t sc;   // speed class
    int32_t s;    // mirror sign
    float P;      // playback pace: frame step over the bank's

    int32_t J() const { return p->kickBoost; }  // the normal running speed
    // The same class reduction as limitOf makes for cls rows, for use in code.
    int32_t lim(int32_t x) const { return x - 12 * sc; }
    void ramp(int32_t x, int32_t r) const { plApproachMotionSpeed(person, x, r); }
    // Without a rate the ramp uses the person's own acceleration.
    void ramp(int32_t x) const { ramp(x, accelRate(p)); }
    void atMost(int32_t x) const {
        if (p->motionSpeed > x) p->motionSpeed = x;
    }
    void atLeast(int32_t x) const {
        if (p->motionSpeed < x) p->motionSpeed = x;
    }
    // The reference speed no more than S6400 over the body size and the pace.
    void cap() const {
        // The constants are 6400 x 256 and 12 x 256, so the dividend is lim(6400) in 256ths. At
        // class 10, with a body scale of 256 and a pace of 1, the ceiling is 1607680 / 256 = 6280;
        // at twice the pace it is 3140. A faster playback or a larger scale thus lowers the
        // reference.
        const int32_t div = truncToI32(double(actScaleByAbility36(person, 256)) * double(P));
        atMost(plDivByCount(1638400 - 3072 * sc, div, p->motionSpeed));
    }
    // Every special rule that uses the table passes through here. Set motionSpeed first, since the
    // step reads it.
    void step(uint32_t mode = MOVE_DIR_ABSOLUTE, int32_t blend = 0, uint16_t base = 0) const {
        actApplyMotionStep(person, mode, 1, base, blend);
    }
    // Holds the direction, not the speed: runSpeed still follows the table's speed factors. Rules
    // also use it after setting moveDir themselves, so that the table does not overwrite their
    // direction.
    void fixed(int32_t blend = 0) const { step(MOVE_DIR_NONE, blend); }
    // The mirror sign flips the turn, and the cut to 16 bits wraps the facing round the circle.
    void turn(int32_t sign) const { p->facing = uint16_t(p->facing + s * sign * int32_t(p->turnRate)); }
    // Works the rate out anew at each call and stores it in turnRate before turning, because turn
    // reads the field. The degrees are the whole turn wanted over the motion.
    void spread(int32_t sign, int32_t degrees) const {
        p->turnRate = uint16_t(plTurnPerFrameForMotion(person, degrees));
        turn(sign);
    }
    bool holder() const { return int(BallHolder) == person; }
    bool guardStep() const { return p->actionState == ACT_26_GUARD_POST && p->actionStep == 2; }
    // The blend the match option asks of the blended run-ins.
    static int32_t optionBlend() { return motionBlendOption == 1 ? 2 : 4; }
    // The direction to the ball's predicted point 16 frames ahead.
    uint16_t ballDir() const {
        // The wanted path index is cut to the last predicted point, and to 0 when the path is
        // empty, so that the index is never negative.
        int k = mtSteps(16);
        const int last = ballPathLength() - 1;
        if (k > last) k = last < 0 ? 0 : last;
        return uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->predX[k], mtBall->predZ[k]));
    }
    // Goes through 64 bits, as a speed times the numerator could pass 32, and truncates toward
    // zero.
    int32_t share(int32_t x, int32_t num, int32_t den) const { return int32_t(int64_t(x) * num / den); }
};

using MoveFn = void (*)(const Move&);
constexpr int32_t kUp = 1, kDown = -1;  // turn back (+), turn (-)

// Shared ending of many rules. While fixedStep holds, the reference speed stays as it was found;
// afterwards it is ramped to the nominal speed and the table gives the direction again.
void rampNominalOr(const Move& m, bool fixedStep, int32_t rate) {
    if (fixedStep) {
        m.fixed();
        return;
    }
    m.ramp(m.N, rate);
    m.step();
}

// 7, 8: the guard post's clearing motion holds its line up to the mark.
void r7(const Move& m) {
    // Compares the untruncated frame, so the line is released as soon as the frame passes the
    // mark, even by a fraction. Outside the guard step the mark is ignored and the ramp starts at
    // once.
    if (m.guardStep() && m.F <= float(m.p->markFrame)) return m.fixed();
    m.ramp(m.N, 16);
    m.step();
}
void r26(const Move& m) {
    // A share of the top speed in 32nds: a topSpeed of 6400 gives 5800. The rate grows by one with
    // each speed class.
    m.ramp(m.share(m.p->topSpeed, 29, 32), m.sc + 16);
    m.step(MOVE_DIR_ABSOLUTE, 2);
}
void r27(const Move& m) {
    m.ramp(m.share(m.p->topSpeed, 27, 32), m.sc + 16);
    m.step(MOVE_DIR_ABSOLUTE, 4);
}
void r47(const Move& m) {
    // Up to the event the person is left untouched, without even a table step, so runSpeed and
    // moveDir keep their values.
    if (m.f <= m.E) return;
    // Pairs with the fixed step below: the body moves where it faces, and the table's angle is not
    // added.
    m.p->moveDir = m.p->facing;
    m.ramp(m.N, 8);
    m.fixed();
}
// The nominal speed scaled by the run speed against a plain run of 6310.
int32_t nominalByRun(const Move& m) { return int32_t(int64_t(m.N) * m.J() / 6310); }
void r53(const Move& m) {
    m.ramp(nominalByRun(m));
    m.step();
}
void r54(const Move& m) {
    // The event frame itself still belongs to the fixed phase; the run speed is taken whole,
    // without a ramp, from the next frame on.
    if (m.f <= m.E) return m.fixed();
    m.p->motionSpeed = m.J();
    m.step();
}
void r57(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    m.ramp(paceTarget(m.p));
    m.step();
}
void r63(const Move& m) {
    m.ramp(m.p->kickDir < 32 ? paceTarget(m.p) : m.J());
    m.step();
}
// In the air before the section end the body only brakes.
template <int32_t kBlend>
void r72(const Move& m) {
    // Both conditions are needed: a body at or below height zero, or one past the section end,
    // goes straight on to the ramp. The braking path returns before the table step, which would
    // otherwise set runSpeed again.
    if (m.p->pos[1] < 0.0f && m.f < m.S1) {
        plDecelerate(m.person, 512);
        return;
    }
    m.ramp(m.N, 16);
    m.step(MOVE_DIR_ABSOLUTE, kBlend);
}
// 73, 79: after the kick the holder steers onto the ball's path.
void r73(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    uint32_t mode = MOVE_DIR_ABSOLUTE;
    if (m.holder()) {
        // Aims 1024 units, about 5.6 degrees, to one side of the ball's direction, the side
        // depending on the mirror, and turns there with a limit of 2048.
        m.p->moveDir = uint16_t(mtAngleApproachScaled((m.ballDir() + m.s * 1024) & 0xFFFFu, m.p->moveDir, 2048));
        // Without this the absolute mode would rebuild moveDir from the facing and undo the
        // steering.
        mode = MOVE_DIR_NONE;
    }
    m.ramp(m.J());
    m.step(mode);
}
void r79(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    uint32_t mode = MOVE_DIR_ABSOLUTE;
    // The steering waits four frames longer than the rest of the rule; in between, even the holder
    // moves by the table's direction.
    if (m.holder() && m.f > m.E + 4) {
        m.p->moveDir = uint16_t(mtAngleApproachScaled(m.ballDir(), m.p->moveDir, 3072));
        mode = MOVE_DIR_NONE;
    }
    m.ramp(m.share(m.J(), 22, 25));
    m.step(mode);
}
void r77(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    m.ramp(nominalByRun(m));
    m.step();
}
void r96(const Move& m) {
    // Steers for the ball holder alone. Everyone else keeps moveDir, since the step after it is
    // fixed for both.
    if (m.holder()) m.p->moveDir = uint16_t(mtAngleApproachScaled(m.ballDir(), m.p->moveDir, 2048));
    m.fixed();
}
void r99(const Move& m) { rampNominalOr(m, m.f <= 16, accelRate(m.p)); }
void r137(const Move& m) {
    m.turn(kUp);
    // Works out as 5600 less 10.5 a speed class, with the half kept until the division: class 10
    // gives 87920 / 16 = 5495. It is a floor, so a faster reference stays.
    m.atLeast((89600 - 168 * m.sc) / 16);
    m.step();
}
void r167(const Move& m) {
    // Uneven on purpose of the two branches: a reference below the nominal speed is raised at
    // once, one at or above it is eased down at the class plus 32.
    if (m.p->motionSpeed < m.N)
        m.p->motionSpeed = m.N;
    else
        m.ramp(m.N, m.sc + 32);
    m.step();
}
void r189(const Move& m) {
    // Between the two limits the reference is left alone. Above the upper one it is eased down at
    // rate 16, and below the lower one it is raised at once.
    if (m.p->motionSpeed > m.lim(6400))
        m.ramp(m.lim(6400), 16);
    else
        m.atLeast(m.lim(4352));
    m.step();
}
void r227(const Move& m) {
    // Frames 0 to 13 brake without the table; from 14 on the nominal speed is mixed in at two
    // tenths a call.
    if (m.f < 14) {
        plDecelerate(m.person, 512);
        return;
    }
    m.p->motionSpeed = m.N;
    m.step(MOVE_DIR_ABSOLUTE, 2);
}
// Coasting through the play section at pct % a frame, the step fixed.
void coastFixed(const Move& m, int32_t pct) {
    // The order matters: the percentage is taken first, and the table step then moves on from the
    // lowered runSpeed.
    keep(m.p, pct);
    m.fixed();
}
void r237(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    // Tested before the coasting line, so the rule has three phases: fixed up to the event,
    // coasting up to and including the section end, then the ramp. If the section ends at or
    // before the event, the coasting drops out.
    if (m.f > m.S1) return rampNominalOr(m, false, 16);
    coastFixed(m, 97);
}
void r281(const Move& m) {
    m.p->motionSpeed = m.N;
    // The base of 49152 is three quarters of a turn, so table byte 192 keeps the direction and
    // other bytes bend it a little more at each call.
    m.step(MOVE_DIR_RELATIVE, 0, 49152);
}
void r282(const Move& m) {
    m.atMost(m.lim(4352));
    if (m.f >= 6) return m.fixed();
    m.step();
}
template <int32_t kHi, int32_t kBlend>
void guardedRun(const Move& m) {  // 283, 284, 287: S4864 or S4608 down to 3072, capped
    // The order sets which limit wins: the floor of 3072 beats the class limit, and the cap comes
    // last, so it may push the reference below 3072 again.
    m.atMost(m.lim(kHi));
    m.atLeast(3072);
    m.cap();
    m.fixed(kBlend);
}
void r285(const Move& m) {
    m.atMost(m.N);
    // Comes after the ceiling, so a motion whose nominal speed is under 3584 still runs at 3584
    // before the cap.
    m.atLeast(3584);
    m.cap();
    m.fixed();
}
void r286(const Move& m) {
    m.atMost(m.N);
    m.atLeast(3584);
    m.step(MOVE_DIR_FACING);
}
void r288(const Move& m) {
    m.ramp(4096, 24);
    // The table steers for the first 14 frames, after which the direction is held.
    m.step(m.f >= 14 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE, 5);
}
void r296(const Move& m) {
    m.atMost(m.lim(6912));
    m.atLeast(3584);
    m.cap();
    m.fixed();
}
void r297(const Move& m) {
    m.atMost(m.lim(4352));
    m.step(MOVE_DIR_FACING);
}
void r298(const Move& m) {
    m.atMost(m.lim(4352));
    m.step(MOVE_DIR_RELATIVE, 0, 40960);
}
void r299(const Move& m) {
    m.cap();
    m.fixed();
}
void r300(const Move& m) { m.step(MOVE_DIR_RELATIVE, 0, 57344); }
void r305(const Move& m) {
    // Unlike r237, this rule makes no table step until the section end has passed: first nothing
    // changes, then runSpeed alone shrinks by 3 % a call.
    if (m.f <= m.E) return;
    if (m.f > m.S1) return rampNominalOr(m, false, 16);
    keep(m.p, 97);
}
void r351(const Move& m) {
    // 398 units are about 2.2 degrees a call, from frame 30 on, against the mirror sign.
    if (m.f >= 30) m.p->facing = uint16_t(m.p->facing - m.s * 398);
    m.p->motionSpeed = m.N;
    m.step();
}
void r353(const Move& m) {
    if (m.f >= m.S1) return rampNominalOr(m, false, 16);
    coastFixed(m, 98);
}
void r362(const Move& m) {
    // Before the event the step runs on the reference speed left by what came earlier; from the
    // event frame on it is the nominal one.
    if (m.f >= m.E) m.p->motionSpeed = m.N;
    m.step();
}
void r374(const Move& m) {
    if (m.f <= m.E) return m.fixed();
    const int32_t b = int32_t(int64_t(mtBall->speed) * 70 / 100);
    // The smaller of the nominal speed and 70 % of the ball's: with the ball at 6000 and a nominal
    // 5000, the reference is 4200.
    m.p->motionSpeed = m.N < b ? m.N : b;
    m.step();
}
void r398(const Move& m) {
    if (m.f <= m.S1) return;
    rampNominalOr(m, false, 16);
}
void r419(const Move& m) {
    // In that one state and step the reference speed is left as set elsewhere; the table step
    // still runs.
    if (!(m.p->actionState == GK_157_COME_OUT && m.p->actionStep == 146)) m.ramp(m.N, 32);
    m.step(MOVE_DIR_ABSOLUTE, 5);
}
void r420(const Move& m) {
    m.atMost(4608);
    m.atLeast(2048);
    m.atMost(2304);
    m.step(MOVE_DIR_RELATIVE, 4, 49152);
}
void r421(const Move& m) {
    m.atMost(5888);
    m.step(MOVE_DIR_RELATIVE, 3, 49152);
}
void r422(const Move& m) {
    // Inside 2048 to 4096 the goal equals the present reference, so the ramp has nothing to do.
    // Outside, the reference is eased to the nearer limit instead of being cut to it.
    const int32_t x = m.p->motionSpeed < 2048 ? 2048 : m.p->motionSpeed > 4096 ? 4096 : m.p->motionSpeed;
    m.ramp(x, m.sc + 12);
    m.fixed();
}
void r425(const Move& m) {
    if (m.f < 34) return keep(m.p, 97);
    m.p->motionSpeed = m.N;
    m.step();
}
void r427(const Move& m) {
    m.spread(kDown, 90);
    m.ramp(m.N, 16);
    m.step();
}
void r428(const Move& m) {
    // Uses turnRate as it finds it, unlike r427, which works the rate out first. Something before
    // this rule has to have set it.
    m.turn(kDown);
    m.p->motionSpeed = m.N;
    m.step();
}
void r429(const Move& m) {
    if (m.f <= 28) {
        // 585 units are about 3.2 degrees, so 28 calls turn 16380 units, close to a quarter turn.
        m.p->turnRate = 585;
        m.turn(kDown);
    }
    m.ramp(m.N, 16);
    m.step();
}
void r430(const Move& m) {
    m.ramp(m.N, 16);
    m.step(m.f < 36 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r431(const Move& m) {
    m.p->motionSpeed = m.N;
    m.step(m.f <= 10 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE, Move::optionBlend());
}
void r436(const Move& m) {
    // Tests the untruncated frame. With the event at 10, frame 10.5 is already past it here, while
    // the rules that test f still count it as frame 10.
    if (m.F <= float(m.E)) return m.fixed();
    m.ramp(m.N, 4);
    m.step(MOVE_DIR_ABSOLUTE, Move::optionBlend());
}
void r438(const Move& m) {
    m.ramp(m.N, 16);
    // The section end frame already takes the table's direction here; r456 holds the direction for
    // that one frame more.
    m.step(m.f < m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r455(const Move& m) {
    m.ramp(m.J(), 16);
    m.step(m.f < m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r456(const Move& m) {
    m.ramp(m.N, 16);
    m.step(m.f <= m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r458(const Move& m) {
    // Three phases: untouched up to the event, ramped with the direction held up to the section
    // end, then ramped with the table's direction.
    if (m.f <= m.E) return;
    m.ramp(m.N, 32);
    m.step(m.f <= m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r459(const Move& m) {
    if (m.F <= float(m.E)) return m.fixed();
    m.p->motionSpeed = m.N;
    m.step();
}
void r460(const Move& m) {
    // The event gates the ramp alone. The table step, direction included, runs from the first
    // frame.
    if (m.F > float(m.E)) m.ramp(m.N, 4);
    m.step();
}
void r466(const Move& m) {
    m.turn(kUp);
    m.ramp(m.N, 16);
    m.step();
}
// The nominal speed scaled by the top speed against 8142 less 16 a speed class.
int32_t nominalByTop(const Move& m) {
    const int64_t v = int64_t(m.N) * m.p->topSpeed;  // passes 32 bits for fast motions
    const int32_t den = 8142 - 16 * m.sc;
    // The divisor falls to zero or below from class 509 on, and the result is then 0 rather than a
    // division by zero. In range, a nominal 5000 with topSpeed 6400 at class 10 gives 32000000 /
    // 7982 = 4009.
    return den > 0 ? truncToI32(double(v / den)) : 0;
}
void r469(const Move& m) {
    m.ramp(nominalByTop(m));
    m.step();
}
void r473(const Move& m) {
    m.p->motionSpeed = nominalByTop(m);
    m.step();
}
void r483(const Move& m) { rampNominalOr(m, m.f <= 10, 16); }
void r493(const Move& m) {
    m.ramp(nominalByRun(m), 16);
    m.step();
}
void r543(const Move& m) {
    // In the guard step the hold lasts to the mark even when the event comes first. The event then
    // has its own say, so the ramp waits for the later of the two.
    if (m.guardStep() && m.F <= float(m.p->markFrame)) return m.fixed();
    rampNominalOr(m, m.f <= m.E, 8);
}
void r588(const Move& m) {
    if (m.f < m.S1) return m.step();
    // From the section end on the body moves along its facing; the fixed step keeps the table's
    // angle from being added.
    m.p->moveDir = m.p->facing;
    m.fixed();
}
void r589(const Move& m) {
    m.turn(kDown);
    m.ramp(m.N, 16);
    m.step();
}
void r591(const Move& m) {
    if (m.f < 16) return m.step();
    m.p->motionSpeed = m.N;
    m.p->moveDir = m.p->facing;
    m.fixed();
}
void r592(const Move& m) { m.step(m.f >= 20 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE); }
void r595(const Move& m) {
    // A floor 1536 under the nominal speed, so a faster reference is kept until frame 60, where
    // the nominal speed replaces it.
    m.atLeast(m.N - 1536);
    if (m.F >= 60.0f) m.p->motionSpeed = m.N;
    m.step();
}
void r603(const Move& m) {
    m.p->motionSpeed = m.N;
    m.step(m.f < m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
// 607, 640, 642, 998: slowing while the stop's hold lasts.
void r607(const Move& m) {
    // Any nonzero timer counts. This path skips the table, so runSpeed loses a tenth a call until
    // the timer reaches zero.
    if (m.p->holdTimer) return keep(m.p, 90);
    m.p->motionSpeed = m.N;
    m.step();
}
void r609(const Move& m) {
    if (m.f <= 52) m.turn(kDown);
    m.p->motionSpeed = m.N;
    m.step(m.f < m.S1 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
// No table step in either phase: 2 % is lost per call before the section end and 10 % from it on.
void r615(const Move& m) { keep(m.p, m.f >= m.S1 ? 90 : 98); }
void r647(const Move& m) {
    m.turn(kDown);
    m.ramp(m.N, 8);
    m.step();
}
void r648(const Move& m) {
    m.turn(kDown);
    m.ramp(m.N, 16);
    m.step(MOVE_DIR_ABSOLUTE, 3);
}
void r649(const Move& m) {
    m.spread(kDown, 180);
    m.ramp(m.N, 16);
    m.step();
}
void r657(const Move& m) {
    m.spread(kDown, 45);
    m.p->motionSpeed = m.N;
    m.step();
}
template <int kFrom>
void r660(const Move& m) {  // 660 (past 18), 662 (from 12): slowing, then ramping on
    // kFrom is the first frame that ramps, hence 19 for the row that slows through frame 18.
    if (m.f < kFrom) return keep(m.p, 90);
    m.ramp(m.N, 8);
    m.step();
}
void r661(const Move& m) {
    // Stands before the frame test so that the turn goes on in both phases, not just while
    // slowing.
    m.spread(kDown, 90);
    if (m.f <= 28) return keep(m.p, 90);
    m.ramp(m.N, 8);
    m.step();
}
void r663(const Move& m) {
    // 682 units are about 3.7 degrees; 24 calls turn 16368 units, nearly a quarter turn. The turn
    // runs four frames longer than the slowing below.
    if (m.f <= 24) m.p->facing = uint16_t(m.p->facing - m.s * 682);
    if (m.f <= 20) {
        keep(m.p, 92);
        // Lets the reference follow the slowed speed, so that the ramp after frame 20 starts from
        // there and not from the older, higher value.
        m.p->motionSpeed = m.p->runSpeed;
        return;
    }
    m.ramp(m.N, 8);
    m.step();
}
void r693(const Move& m) {
    m.p->facing = uint16_t(mtAngleStepDir(m.p->turnGoal, m.p->facing, m.p->turnRate, m.c->mirror));
    m.ramp(m.N, 16);
    m.step(MOVE_DIR_ABSOLUTE, 5);
}
void r697(const Move& m) {
    m.p->facing = uint16_t(mtAngleApproach(m.p->turnGoal, m.p->facing, m.p->turnRate));
    m.ramp(m.N, 32);
    m.step();
}
void r728(const Move& m) { rampNominalOr(m, m.f <= int(m.p->markFrame), 6); }
void r731(const Move& m) {
    if (m.f < m.E) return m.fixed();
    m.p->motionSpeed = m.N;
    m.step();
}
// 735 switches at the header's own section end, half the doubled one.
void r735(const Move& m) { rampNominalOr(m, m.f < m.rawS1, 6); }
void r753(const Move& m) {
    if (m.f < int(m.p->markFrame)) return;
    rampNominalOr(m, false, 8);
}
void r768(const Move& m) {
    // In the guard step the mark alone decides and the event is not looked at. Otherwise nothing
    // changes until the event has passed.
    if (m.guardStep()) return rampNominalOr(m, m.F <= float(m.p->markFrame), 4);
    if (m.f <= m.E) return;
    rampNominalOr(m, false, 4);
}
void r769(const Move& m) {
    if (m.f <= m.E) return;
    // By now the event has passed. A guard step whose mark lies later still holds its direction
    // until then, whereas r768 would have made fixed steps before the event as well.
    rampNominalOr(m, m.guardStep() && m.F <= float(m.p->markFrame), 4);
}
void r773(const Move& m) {
    m.ramp(m.N, 16);
    m.step(MOVE_DIR_ABSOLUTE, Move::optionBlend());
}
void r775(const Move& m) {
    m.ramp(m.N, 16);
    m.step(m.f <= 40 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE, Move::optionBlend());
}
void r782(const Move& m) {
    m.p->motionSpeed = m.J() / 2;
    m.step();
}
void r783(const Move& m) {
    if (m.f < 11) return m.fixed();
    // 15 sixteenths of the normal running speed, taken whole: a kickBoost of 6310 gives 5915.
    m.p->motionSpeed = m.share(m.J(), 15, 16);
    m.step();
}
void r784(const Move& m) {
    if (m.f <= 10) return m.fixed();
    m.p->motionSpeed = m.share(m.J(), 12, 16);
    m.step();
}
void r786(const Move& m) {
    m.p->motionSpeed = m.share(m.J(), 12, 16);
    m.step();
}
void r797(const Move& m) {
    if (m.f > m.S1) return rampNominalOr(m, false, 16);
    coastFixed(m, 99);
}
void r802(const Move& m) {
    int32_t x = mtBall->speed < m.J() ? mtBall->speed : m.J();
    // The floor is applied last. With a kickBoost of 6310 at class 10, a ball at 7000 gives 6310,
    // one at 5000 gives 5000, and one at 3000 gives 4232 instead of slowing the runner to the
    // ball.
    if (x < m.lim(4352)) x = m.lim(4352);
    m.ramp(x);
    m.step();
}
template <int32_t kNum, int32_t kBlend>
void runSixteenths(const Move& m) {  // 803, 809, 866: the run speed x kNum / 16
    // A numerator above 16 asks for more than the normal running speed: 19 turns 6310 into 7493.
    m.ramp(m.share(m.J(), kNum, 16));
    m.step(MOVE_DIR_ABSOLUTE, kBlend);
}
void r837(const Move& m) {
    m.ramp(m.N, 8);
    m.step(m.f <= 11 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r865(const Move& m) {
    m.ramp(m.N, 16);
    m.step(m.f < 14 ? MOVE_DIR_NONE : MOVE_DIR_ABSOLUTE);
}
void r879(const Move& m) {
    // Coasts with the direction held, then takes the nominal speed whole, with no ramp between the
    // two.
    if (m.f < m.S1) return coastFixed(m, 99);
    m.p->motionSpeed = m.N;
    m.step();
}
void r889(const Move& m) {
    m.ramp(m.share(m.J(), 13, 16), 16);
    m.step();
}
void r892(const Move& m) {
    if (m.f < 10) return keep(m.p, 97);
    m.p->motionSpeed = m.N;
    m.step();
}
void r915(const Move& m) {
    m.ramp(m.N, 16);
    m.p->moveDir = m.p->facing;
    m.step();
}
void r982(const Move& m) {
    m.turn(kUp);
    m.ramp(m.N, 8);
    m.step();
}
void r1000(const Move& m) {
    // While facing and movement differ by 32 units or more, about 0.2 degrees, the body just loses
    // a tenth of its speed a call. Once they line up, the table's speed is mixed in by halves.
    if (mtAngleDiffAbs(m.p->facing, m.p->moveDir) >= 32) return keep(m.p, 90);
    m.fixed(5);
}

struct SpecialRule {
    uint16_t first, last;
    MoveFn fn;
};
// Rows with steps of their own, looked up before the plain table.
constexpr SpecialRule kSpecial[] = {
    {7, 8, r7},          {26, 26, r26},       {27, 27, r27},       {47, 48, r47},       {53, 53, r53},
    {54, 54, r54},       {56, 56, r54},       {57, 57, r57},       {61, 61, r53},       {63, 63, r63},
    {65, 65, r53},       {67, 67, r63},       {72, 72, r72<0>},    {73, 73, r73},       {77, 77, r77},
    {79, 79, r79},       {80, 80, r77},       {85, 87, r53},       {89, 89, r53},       {96, 96, r96},
    {98, 98, r53},       {99, 99, r99},       {137, 137, r137},    {167, 167, r167},    {169, 178, r72<0>},
    {189, 189, r189},    {227, 227, r227},    {237, 237, r237},    {253, 253, r237},    {255, 256, r237},
    {281, 281, r281},    {282, 282, r282},    {283, 283, guardedRun<4864, 0>}, {284, 284, guardedRun<4864, 4>},
    {285, 285, r285},    {286, 286, r286},    {287, 287, guardedRun<4608, 4>}, {288, 288, r288},
    {296, 296, r296},    {297, 297, r297},    {298, 298, r298},    {299, 299, r299},    {300, 300, r300},
    {301, 301, r299},    {305, 305, r305},    {351, 351, r351},    {353, 354, r353},    {362, 362, r362},
    {374, 375, r374},    {394, 394, r374},    {398, 398, r398},    {419, 419, r419},    {420, 420, r420},
    {421, 421, r421},    {422, 422, r422},    {425, 425, r425},    {427, 427, r427},    {428, 428, r428},
    {429, 429, r429},    {430, 430, r430},    {431, 431, r431},    {436, 436, r436},    {438, 438, r438},
    {439, 440, r436},    {455, 455, r455},    {456, 456, r456},    {458, 458, r458},    {459, 459, r459},
    {460, 460, r460},    {461, 461, r53},     {463, 464, r374},    {465, 465, r72<4>},  {466, 467, r466},
    {469, 469, r469},    {471, 472, r469},    {473, 474, r473},    {483, 483, r483},    {490, 490, r483},
    {493, 497, r493},    {517, 517, r305},    {543, 547, r543},    {561, 561, r72<0>},  {565, 565, r53},
    {572, 576, r72<0>},  {588, 588, r588},    {589, 589, r589},    {590, 590, r466},    {591, 591, r591},
    {592, 592, r592},    {593, 593, r466},    {594, 594, r589},    {595, 595, r595},    {602, 602, r353},
    {603, 603, r603},    {607, 607, r607},    {609, 609, r609},    {615, 616, r615},    {617, 617, r438},
    {633, 633, r436},    {635, 637, r436},    {640, 640, r607},    {642, 642, r607},    {644, 644, r458},
    {647, 647, r647},    {648, 648, r648},    {649, 649, r649},    {657, 657, r657},    {660, 660, r660<19>},
    {661, 661, r661},    {662, 662, r660<12>}, {663, 663, r663},   {689, 690, r398},    {693, 693, r693},
    {697, 697, r697},    {728, 728, r728},    {731, 732, r731},    {735, 735, r735},    {753, 753, r753},
    {768, 768, r768},    {769, 769, r769},    {773, 773, r773},    {775, 775, r775},    {777, 777, r773},
    {779, 779, r773},    {782, 782, r782},    {783, 783, r783},    {784, 784, r784},    {786, 786, r786},
    {788, 788, r483},    {797, 798, r797},    {802, 802, r802},    {803, 803, runSixteenths<19, 5>},
    {809, 809, runSixteenths<12, 5>}, {812, 814, r802}, {837, 837, r837}, {854, 854, r589},
    {856, 856, r589},    {865, 865, r865},    {866, 866, runSixteenths<12, 0>}, {867, 867, r455},
    {878, 878, r797},    {879, 879, r879},    {889, 889, r889},    {892, 892, r892},    {895, 896, r731},
    {905, 905, r458},    {915, 915, r915},    {939, 939, r603},    {941, 941, r353},    {943, 943, r603},
    {980, 980, r353},    {982, 982, r982},    {983, 983, r466},    {998, 998, r607},    {1000, 1000, r1000},
};

// A plain scan that stops at the first hit, so an id in two rows would follow the earlier one.
const SpecialRule* specialOf(int id) {
    for (const SpecialRule& r : kSpecial)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

const MoveRule* ruleOf(int id) {
    for (const MoveRule& r : kRules)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

// Gathers the state once per call. Speeds and directions are read through p instead, so a rule
// sees its own changes at once.
Move viewOf(int person, PersonRecord* p, const MotionCtrl* c) {
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    Move m{};
    m.person = person;
    m.p = p;
    m.c = c;
    m.F = c->frame;
    m.f = c->frame > 0.0f ? int(c->frame) : 0;
    m.E = h ? 2 * int(h->eventFrame) : 0;
    m.S0 = h ? 2 * int(h->sectionStart) : 0;
    m.S1 = h ? 2 * int(h->sectionEnd) : 0;
    m.rawS1 = h ? int(h->sectionEnd) : 0;
    m.N = h ? int32_t(h->speedWord) : 0;
    m.sc = p->tiredness;
    m.s = c->mirror ? -1 : 1;
    // A motion played at twice the bank's step has pace 2. A speed of zero or less counts as the
    // normal pace, which keeps cap and the extra motions from working with zero.
    m.P = c->speed > 0.0f ? c->speed / sysMotionBaseStep() : 1.0f;
    return m;
}

// The extra motions move by their kind, at the kind's nominal speed scaled
// by the playback pace.
void extraRule(const Move& m) {
    const int k = motKindOfExtraMotion(m.c->motionId);
    // Kinds outside 0 to 76 leave the person as is.
    if (k < 0 || k > 76) return;
    const int32_t x = truncToI32(double(motBaseSpeedOfKind(m.c->motionId)) * double(m.P));
    // Assigns the reference outright and then steps; the kinds that ramp do not use it.
    auto setStep = [&](uint32_t mode) {
        m.p->motionSpeed = x;
        m.step(mode);
    };
    switch (k) {
    case 0:
        m.ramp(x, 6);
        m.step();
        return;
    case 12:
        // Holds the direction from the section start to its end, both included, and does not
        // change the reference there. Before and after, the table steers at the scaled nominal
        // speed.
        if (m.S0 <= m.f && m.f <= m.S1) return m.fixed();
        return setStep(MOVE_DIR_ABSOLUTE);
    case 20: case 23: case 25: case 28:
        // Ends at the event, not the section end, and compares the untruncated frame, so the hold
        // starts and stops on fractions of a frame.
        if (float(m.S0) <= m.F && m.F <= float(m.E)) return m.fixed();
        return setStep(MOVE_DIR_ABSOLUTE);
    case 29:
        if (m.f <= m.E) return m.fixed();
        m.ramp(x, 8);
        m.step();
        return;
    case 32: case 64:
        if (m.S0 <= m.f && m.f <= m.E) return m.fixed();
        return setStep(MOVE_DIR_ABSOLUTE);
    case 33: case 34: return setStep(MOVE_DIR_NONE);
    // Steps on whatever reference speed is already there; x is not used.
    case 48: case 50: m.step(); return;
    case 59: {
        m.turn(kDown);
        // Comes after the turn, so the lower rate counts from the next call. From frame 36 on it
        // shrinks by a tenth a call: 600, 540, 486.
        if (m.f >= 36) m.p->turnRate = uint16_t(uint32_t(m.p->turnRate) * 90 / 100);
        uint32_t mode = MOVE_DIR_ABSOLUTE;
        // Frames 41 to 71 lower the reference by a tenth a call with the direction held. From 72
        // on the table steers again at the speed left over, since the ramp below stops at frame
        // 40.
        if (m.f > 40 && m.f < 72) {
            m.p->motionSpeed = int32_t(int64_t(m.p->motionSpeed) * 90 / 100);
            mode = MOVE_DIR_NONE;
        }
        if (m.f < 40) m.ramp(x, 16);
        m.step(mode);
        return;
    }
    case 60:
        m.ramp(x, 8);
        m.step();
        return;
    default: break;
    }
    // These kinds get no step at all, so their speed and direction stay as they are. Any other
    // kind that reaches this point falls through to the nominal speed below.
    if ((k >= 35 && k <= 40) || (k >= 42 && k <= 47) || (k >= 51 && k <= 53) || k == 71 || k == 72) return;
    setStep(MOVE_DIR_ABSOLUTE);  // the kinds that run at their nominal speed
}

// The motion's rule: the reference speed, then the table step (or a brake).
void motionRule(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const int id = c->motionId;
    // Has to come before the range test, which would turn away extra ids from 1199 up.
    if (id >= MOTION_ALIAS_FIRST) return extraRule(viewOf(person, p, c));
    if (id <= 0 || id >= 1199) return;
    // A special row ends the call, so a plain row for the same id would have no effect. Look in
    // kSpecial first when changing a motion.
    if (const SpecialRule* sr = specialOf(id)) return sr->fn(viewOf(person, p, c));
    const MoveRule* r = ruleOf(id);
    if (!r) return;
    const MotionHeader* h = sysMotionGetHeader(id);
    const int32_t sc = p->tiredness;
    const int f = c->frame > 0.0f ? int(c->frame) : 0;
    const int event = h ? 2 * int(h->eventFrame) : 0;
    const int sectionEnd = h ? 2 * int(h->sectionEnd) : 0;
    const int32_t nominal = h ? int32_t(h->speedWord) : 0;
    uint32_t mode = r->dirMode;
    int32_t blend = r->blend;

    // Cases that break go on to the table step at the end; cases that return have dealt with
    // runSpeed themselves and must not reach it, as it would move runSpeed again.
    switch (r->op) {
    case OP_STEP:
        break;
    case OP_RAMP_N:
        plApproachMotionSpeed(person, nominal, rateOf(p, r->rate, sc));
        break;
    case OP_RAMP_TO:
        plApproachMotionSpeed(person, limitOf(r->hi, sc), rateOf(p, r->rate, sc));
        break;
    case OP_SET_N:
        p->motionSpeed = nominal;
        break;
    case OP_SET_J:
        p->motionSpeed = p->kickBoost;
        break;
    case OP_SET_NP: {
        // The playback pace: the motion's frame step over the bank's.
        const float pace = c->speed > 0.0f ? c->speed / sysMotionBaseStep() : 1.0f;
        p->motionSpeed = truncToI32(double(nominal) * double(pace));
        break;
    }
    case OP_CLAMP:
        // The ceiling goes first, so the floor wins where they cross: for id 107, a class above
        // 128 brings cls(5120) under 3584. The kNone tests are needed, since 32767 taken as a
        // floor would raise every speed to it.
        if (r->hi != kNone && p->motionSpeed > limitOf(r->hi, sc)) p->motionSpeed = limitOf(r->hi, sc);
        if (r->lo != kNone && p->motionSpeed < limitOf(r->lo, sc)) p->motionSpeed = limitOf(r->lo, sc);
        break;
    case OP_EVENT_RAMP_N:
        if (f <= event) {
            // Up to and including the event the row's mode and blend are both dropped: the
            // direction is held, the speed is unmixed and the reference stays.
            mode = MOVE_DIR_NONE;
            blend = 0;
        } else {
            plApproachMotionSpeed(person, nominal, rateOf(p, r->rate, sc));
        }
        break;
    case OP_EVENT_SET_N:
        if (f <= event) {
            mode = MOVE_DIR_NONE;
            blend = 0;
        } else {
            p->motionSpeed = nominal;
        }
        break;
    case OP_SECTION_RAMP_N:
        if (f <= sectionEnd) {
            mode = MOVE_DIR_NONE;
            blend = 0;
        } else {
            plApproachMotionSpeed(person, nominal, rateOf(p, r->rate, sc));
        }
        break;
    case OP_BRAKE:
        plDecelerate(person, r->rate);
        return;
    case OP_KEEP:
        keep(p, r->rate);
        return;
    case OP_KEEP_THEN_BRAKE:
        if (f < sectionEnd)
            keep(p, 98);
        else
            plDecelerate(person, 1024);
        return;
    case OP_RAMP_J:
        plApproachMotionSpeed(person, runShare(p, r->hi), rateOf(p, r->rate, sc));
        break;
    case OP_EVENT_RAMP_J:
        if (f <= event) {
            mode = MOVE_DIR_NONE;
            blend = 0;
        } else {
            plApproachMotionSpeed(person, runShare(p, r->hi), rateOf(p, r->rate, sc));
        }
        break;
    case OP_RAMP_VA: {
        const int32_t va = paceTarget(p);
        // Here hi is a percent, not a limit: 95 on a pace target of 6000 gives 5700.
        plApproachMotionSpeed(person, r->hi == kNone ? va : int32_t(int64_t(va) * r->hi / 100), rateOf(p, r->rate, sc));
        break;
    }
    case OP_SECTION_KEEP:
    case OP_SECTION_KEEP_GE:
        // The two ops differ at the section end frame alone: OP_SECTION_KEEP still coasts on it,
        // OP_SECTION_KEEP_GE has already moved on.
        if (r->op == OP_SECTION_KEEP ? f <= sectionEnd : f < sectionEnd) {
            keep(p, r->lo);
            // With the flag, the ramp after the section starts from the coasted speed; without it,
            // motionSpeed still has the value from before the coasting.
            if (r->hi == 1) p->motionSpeed = p->runSpeed;
            return;
        }
        // A rate of 0 means no ramp: the table step goes on with the reference as it stands.
        if (r->rate) plApproachMotionSpeed(person, nominal, rateOf(p, r->rate, sc));
        break;
    case OP_SLOW_THEN_RAMP:
        if (f <= 22) {
            keep(p, 97);
            // Keeps the reference level with the slowed run, so the ramp from frame 23 on climbs
            // from there.
            p->motionSpeed = p->runSpeed;
            return;
        }
        // The rate is used as written, without rateOf, so a row with this op needs a plain number
        // and not kRA or scPlus.
        plApproachMotionSpeed(person, nominal, r->rate);
        break;
    }
    actApplyMotionStep(person, mode, 1, 0, blend);
}

}  // namespace

// Meant to run once per frame step for a person: the kept percentages, brakes, ramps and turns all
// act per call, so a second call would apply them twice.
void actApplyMotionMovement(int person) { motionRule(person); }
