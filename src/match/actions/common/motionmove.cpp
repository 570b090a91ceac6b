// The motion-driven movement of a person: each motion id has a rule row that
// sets the reference speed (motionSpeed) and how the movement table is
// applied; the table step then drives moveDir and runSpeed. Ids without a
// row move nobody.
#include "match/actions/common/motionmove.h"

#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/control/abilities.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/support.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "runtime/motion.h"

namespace {

float baseStep() {
    const float b = sysMotionBankPtr ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return b > 0.0f ? b : 1.0f;
}

int32_t truncToI32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

// The running motion's movement table and its length in entries, or null.
const uint8_t* moveTableOf(int id, int* entries) {
    *entries = 0;
    if (!sysMotionBankPtr || id < 0 || id >= MOTION_DATA_IDS) return nullptr;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(id));
    const int frames = id < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[id] : 0;
    if (!t || frames <= 0) return nullptr;
    *entries = (frames + 1) / 2;
    return t;
}

int32_t tableSpeed(uint8_t factor, int32_t saved) {
    if (factor == 0) return 0;
    // 256 x a 32-bit speed passes 32 bits.
    return int32_t((int64_t(factor) + 1) * int64_t(saved) / 256);
}

// Motions whose speed is taken whole up to the event: the ball-contact kicks.
constexpr uint16_t kSetToEvent[] = {10, 12, 28, 71, 74, 77, 80, 201, 210, 212};
// Extra-bank motion kinds whose speed is taken whole every frame.
constexpr int kSetKinds[] = {6, 7, 8, 17, 20, 22, 23, 24};

template <typename T, size_t N>
bool listed(const T (&list)[N], int v) {
    for (T x : list)
        if (int(x) == v) return true;
    return false;
}

}  // namespace

void actApplyMotionStep(int person, uint32_t dirMode, int32_t useSpeed, uint16_t baseAngle, int32_t blend) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const int id = c->motionId;
    int entries = 0;
    const uint8_t* t = moveTableOf(id, &entries);
    if (!t) return;
    const int frames = sysMotionBankPtr->frameCount[id];
    const int f = c->frame > 0.0f ? int(c->frame) : 0;
    int e = f / 2;
    if (e >= entries) e = entries - 1;
    const bool between = (f & 1) && f < frames - 2 && e + 1 < entries;
    const int32_t s = c->mirror ? -1 : 1;

    if (dirMode != MOVE_DIR_NONE) {
        uint32_t a = uint32_t(t[2 * e]) * 256u;
        if (between) {
            const uint32_t next = uint32_t(t[2 * e + 2]) * 256u;
            a = mtAngleApproach(next, a, mtAngleDiff(a, next) / 2);
        }
        const uint32_t sa = uint32_t(s * int32_t(a));
        if (dirMode == MOVE_DIR_RELATIVE) {
            p->moveDir = uint16_t(p->moveDir + uint32_t(s * (int32_t(a) - int32_t(baseAngle))));
        } else if (dirMode == MOVE_DIR_FACING) {
            p->facing = uint16_t(mtAngleApproachScaled((p->moveDir - sa) & 0xFFFFu, p->facing, 3072));
        } else {
            p->moveDir = uint16_t(p->facing + sa);
        }
        p->runDir = p->moveDir;
    }
    if (!useSpeed) return;

    int32_t want = tableSpeed(t[2 * e + 1], p->motionSpeed);
    if (between) want = int32_t((int64_t(want) + tableSpeed(t[2 * e + 3], p->motionSpeed)) / 2);
    if (blend > 0) want = int32_t((int64_t(p->runSpeed) * (10 - blend) + int64_t(want) * blend) / 10);

    const MotionHeader* h = sysMotionGetHeader(id);
    const float event = h ? 2.0f * float(h->eventFrame) : 0.0f;
    bool set = false;
    int32_t unit = 1024;
    if (id >= MOTION_ALIAS_FIRST) {
        set = listed(kSetKinds, motKindOfExtraMotion(uint16_t(id)));
    } else if (id == 193 || id == 420) {
        unit = 512;
    } else if (id == 706 || id == 915) {
        unit = 1024;
    } else if (listed(kSetToEvent, id) || taiIsMotionInGroupA(id)) {
        set = c->frame <= event;
    }
    if (set) {
        p->runSpeed = want;
        return;
    }
    const int32_t step = truncToI32(double(unit) * double(baseStep()));
    if (int64_t(p->runSpeed) + step < want)
        p->runSpeed += step;
    else if (int64_t(p->runSpeed) > int64_t(want) + step)
        p->runSpeed -= step;
    else
        p->runSpeed = want;
}

namespace {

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

constexpr int16_t kNone = 32767;                       // no limit on this side
constexpr int16_t cls(int16_t x) { return int16_t(-x); }  // x less 12 a speed class
constexpr int16_t scPlus(int16_t n) { return int16_t(-100 - n); }  // ramp rate class + n
constexpr int16_t kRA = -1;  // the person's acceleration ramp

struct MoveRule {
    uint16_t first, last;
    MoveOp op;
    uint8_t dirMode;  // of the final step: MOVE_DIR_ABSOLUTE or MOVE_DIR_NONE (fixed)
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

// Run turns, guarded runs and walk cycles whose runSpeed the run and walk
// front ends still set themselves: their rows wait until those hand the
// speed over through motionSpeed.
constexpr uint16_t kHeldBack[] = {106, 109, 110, 191, 200, 293, 294, 908, 913, 914};

const MoveRule* ruleOf(int id) {
    if (listed(kHeldBack, id)) return nullptr;
    for (const MoveRule& r : kRules)
        if (id >= r.first && id <= r.last) return &r;
    return nullptr;
}

int32_t limitOf(int16_t v, int32_t sc) { return v < 0 ? -int32_t(v) - 12 * sc : v; }

// An ability of the person's squad record: parameter word k, bits lo..lo+6.
int32_t ability(const PersonRecord* p, int k, int lo, uint32_t floor) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(plRescalePercent((sq->ability[k] >> lo) & 127u, floor)) : 0;
}

int32_t rateOf(const PersonRecord* p, int16_t r, int32_t sc) {
    if (r == kRA) return 30 + sc - ability(p, 1, 21, 50) / 10;
    return r <= -100 ? sc + (-100 - r) : r;
}

// The run speed, or its share x / 25.
int32_t runShare(const PersonRecord* p, int16_t x) {
    return x == kNone ? p->runSpeed : int32_t(int64_t(p->runSpeed) * x / 25);
}

void keep(PersonRecord* p, int32_t percent) { p->runSpeed = int32_t(int64_t(p->runSpeed) * percent / 100); }

}  // namespace

namespace {
const MoveRule* ruleOf(int id);
void motionRule(int person);
}  // namespace

void actApplyMotionMovement(int person) {
    const MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    const bool ruled = c && c->motionId > 0 && c->motionId < 1199 && ruleOf(c->motionId);
    motionRule(person);
    actMoveAlongRun(person, ruled ? 1 : 0);
}

namespace {

// The motion's rule: the reference speed, then the table step (or a brake).
void motionRule(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return;
    const int id = c->motionId;
    // Extra-bank motions move by their kind: not built (no kind speeds yet).
    if (id <= 0 || id >= 1199) return;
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
        p->motionSpeed = p->runSpeed;
        break;
    case OP_SET_NP: {
        // The playback pace: the motion's frame step over the bank's.
        const float pace = c->speed > 0.0f ? c->speed / baseStep() : 1.0f;
        p->motionSpeed = truncToI32(double(nominal) * double(pace));
        break;
    }
    case OP_CLAMP:
        if (r->hi != kNone && p->motionSpeed > limitOf(r->hi, sc)) p->motionSpeed = limitOf(r->hi, sc);
        if (r->lo != kNone && p->motionSpeed < limitOf(r->lo, sc)) p->motionSpeed = limitOf(r->lo, sc);
        break;
    case OP_EVENT_RAMP_N:
        if (f <= event) {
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
        const int32_t va = 3 * ability(p, 2, 21, 40) + p->topSpeed - 425;
        plApproachMotionSpeed(person, r->hi == kNone ? va : int32_t(int64_t(va) * r->hi / 100), rateOf(p, r->rate, sc));
        break;
    }
    case OP_SECTION_KEEP:
    case OP_SECTION_KEEP_GE:
        if (r->op == OP_SECTION_KEEP ? f <= sectionEnd : f < sectionEnd) {
            keep(p, r->lo);
            if (r->hi == 1) p->motionSpeed = p->runSpeed;
            return;
        }
        if (r->rate) plApproachMotionSpeed(person, nominal, rateOf(p, r->rate, sc));
        break;
    case OP_SLOW_THEN_RAMP:
        if (f <= 22) {
            keep(p, 97);
            p->motionSpeed = p->runSpeed;
            return;
        }
        plApproachMotionSpeed(person, nominal, r->rate);
        break;
    }
    actApplyMotionStep(person, mode, 1, 0, blend);
}

}  // namespace
