// The presentation's frame step: each frame the persons' motions advance and
// stay inside their loop sections, the turning windows of the motions turn
// them, the motions' step tables give their speed and direction, and they
// move. Scene motions (1434 and up) mean what the loaded scene motion file
// makes them, so their rules are keyed by file and motion.
#include "matchui/presentation/persons.h"

#include <cmath>

#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framework/extras.h"
#include "matchui/presentation/flow.h"
#include "render/track.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"

// Bank motions and scene motions share one path through three passes. mmPresMotionAdvanceAll moves
// each controller's frame and applies the loop rules, mmPresPersonStepAll turns that frame into
// facing, moveDir and runSpeed through the rule and step tables, and mmPresMoveAll turns those
// into velocity and position. The passes hand results on through the person records and their
// motion controllers, so they have to run in that order or a person moves on the previous frame's
// speed. Extra scene actors go through all of it in one call, inside the first pass. Angles are
// 16-bit, with 65536 as a full turn, and wrap by unsigned conversion.
PresPersonWork mmPresPersons[PRES_PERSONS];
PresSceneState mmPresScene = {0xFF, {0, 0}, {0, 0}, {0, 0}, 0, 0};

namespace {

constexpr int kSceneMotionSlot = 5;

// A factor that is zero, negative or NaN falls back to 256, so the divisions by this rate stay
// defined.
float logicRate() { return mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f; }

int animateAll() { return (MatchFlow.flags & FLOW_ANIMATE_ALL) ? 1 : 0; }

// Converting an out-of-range double to int is undefined in C++, so NaN becomes 0 and large values
// stop at the int32 limits before the cast.
int32_t truncI32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

// The motion's step table and its entries (one per pair of frames); null
// when the motion has none.
const uint8_t* stepTable(int id, int* entries) {
    *entries = 0;
    if (!sysMotionBankPtr || id < 0 || id >= MOTION_DATA_IDS) return nullptr;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(id));
    // An odd length rounds up, so 41 frames have 21 entries. On every null return the count stays
    // 0.
    const int frames = sysMotionLength(id);
    if (!t || frames <= 0) return nullptr;
    *entries = (frames + 1) / 2;
    return t;
}

// Frames past the end use the last entry: with 21 entries, frame 50 gives 25 and is cut to 20. The
// count must be at least 1, so callers check the table for null first.
int entryIndex(int f, int entries) {
    int e = f > 0 ? f / 2 : 0;
    return e < entries ? e : entries - 1;
}

// --- Rules of the bank motions ---------------------------------------
enum StepForm : uint8_t { FORM_NONE, FORM_STOP, FORM_ONE_BYTE, FORM_ENTRY };
struct BankRow {
    uint16_t id;
    // FORM_ONE_BYTE tables hold one speed byte per entry, while FORM_ENTRY tables hold a direction
    // byte and then a speed byte. The wrong form would read the table at the wrong stride.
    uint8_t form;
    int32_t weight;
    int16_t turnStart, turnEnd;  // turn to target; end 0: none
};
// A bank motion without a row here leaves the person's facing, direction and speed as they were.
// That differs from FORM_STOP, which sets the speed to zero.
constexpr BankRow kBankRows[] = {
    {PRES_M_STAND, FORM_STOP, 0, 0, 0},
    {PRES_M_WALK, FORM_ONE_BYTE, 0x800, 0, 0},
    {PRES_M_WALK_FAST, FORM_ONE_BYTE, 0x1500, 0, 0},
    {912, FORM_ENTRY, 0x800, 0, 0},
    {PRES_M_RUN, FORM_ENTRY, 0xD00, 0, 0},
    {1044, FORM_ENTRY, 0xD00, 0, 0},
    {PRES_M_RUN_TURN_A, FORM_ENTRY, 0x400, 2, 38},
    {PRES_M_RUN_TURN_B, FORM_ENTRY, 0x600, 2, 42},
    {PRES_M_IDLE_SHIFT, FORM_ENTRY, 0x100, 0, 0},
    {PRES_M_STOP, FORM_ENTRY, 0x700, 0, 0},
    {PRES_M_JOG, FORM_ENTRY, 0x700, 0, 0},
    {PRES_M_TURN_A, FORM_ENTRY, 0x600, 8, 34},
    {PRES_M_TURN_B, FORM_ENTRY, 0x600, 10, 42},
    {PRES_M_STAND_WAIT, FORM_STOP, 0, 0, 0},
    {PRES_M_RUN_STOP, FORM_ENTRY, 0x1200, 0, 0},
};

// --- Rules of the scene motions --------------------------------------
struct FixedTurn {
    int16_t start, end;  // end 0: no turn
    int32_t angle;       // signed total
    // Multiplies the per-step turn, so 0.5 turns half as far in each step as the angle and window
    // alone would give.
    float h;
};
// The motion range includes both ends. The offset is added to the table's direction, and the scale
// applies to the weight but not to the turns.
struct SceneRow {
    uint32_t file;
    uint16_t first, last;
    int32_t weight;
    uint16_t offset;
    float scale;
    FixedTurn turn[2];
};
// A file's fan of directions: its 22 motions from 1434 walk off at these.
constexpr uint16_t kFanA5[22] = {0,      0x0E38, 0x271A, 0x4440, 0x5550, 0x71C0, 0x8880, 0x9F40,
                                 0xB54A, 0xD326, 0xE380, 0x038E, 0x1A4E, 0x3552, 0x44F6, 0x5F44,
                                 0x7BB4, 0x96B8, 0xAE2E, 0xC382, 0xD548, 0xEE2A};
// Spreads the weights evenly from 0x400 at index 0 to 0x1800 at index 21 with integer division;
// index 10 gives 1024 + 51200 / 21 = 3462.
constexpr int32_t fanWeight(int i) { return 0x400 + (i * 0x1400) / 21; }
#define FAN(i) {0x100A5, uint16_t(1434 + (i)), uint16_t(1434 + (i)), fanWeight(i), kFanA5[i], 0.5f, {{0, 0, 0, 0.5f}, {0, 0, 0, 0}}}
// The first matching row wins, so ranges within one file should not overlap. Motion 1435 of
// 0x100A5 is written out instead of using FAN(1) because it has its own weight and a turn; its
// offset is still the fan's second direction.
constexpr SceneRow kSceneRows[] = {
    {0x100A1, 1446, 1449, 0x200, 0, 1.0f, {}},
    {0x100A4, 1434, 1434, 0x600, 0, 0.35f, {{140, 150, -0x238C, 0.5f}, {}}},
    {0x100A4, 1436, 1436, 0x1C00, 0, 0.35f, {{118, 150, -0x7FF8, 0.5f}, {}}},
    {0x100A4, 1439, 1439, 0x500, 0, 0.35f, {{138, 150, 0x2000, 0.5f}, {}}},
    {0x100A4, 1437, 1437, 0x1400, 0, 0.35f, {{130, 150, 0x1000, 0.5f}, {}}},
    FAN(0),
    {0x100A5, 1435, 1435, 0x600, 0x0E38, 0.5f, {{174, 200, 0x5E8E, 0.5f}, {}}},
    FAN(2), FAN(3), FAN(4), FAN(5), FAN(6), FAN(7), FAN(8), FAN(9), FAN(10), FAN(11),
    FAN(12), FAN(13), FAN(14), FAN(15), FAN(16), FAN(17), FAN(18), FAN(19), FAN(20), FAN(21),
    {0x100A6, 1434, 1434, 0x700, 0, 1.0f, {}},
    {0x100A6, 1435, 1435, 0x800, 0, 1.0f, {}},
    {0x100A6, 1436, 1436, 0x1400, 0, 1.0f, {}},
    {0x100A6, 1437, 1437, 0x1200, 0, 1.0f, {}},
    {0x100A6, 1438, 1438, 0x1000, 0, 1.0f, {}},
    {0x100A6, 1439, 1439, 0x800, 0, 1.0f, {}},
    {0x100A6, 1440, 1441, 0x700, 0, 1.0f, {}},
    {0x100A6, 1442, 1442, 0x800, 0, 1.0f, {}},
    {0x100A6, 1443, 1443, 0x700, 0, 1.0f, {}},
    {0x100A6, 1444, 1445, 0xB00, 0, 1.0f, {}},
    {0x100A6, 1446, 1446, 0x1000, 0, 1.0f, {}},
    {0x100A6, 1447, 1447, 0xE00, 0, 1.0f, {{16, 156, 0xFFF0, 1.0f}, {}}},
    {0x100A6, 1448, 1448, 0xF00, 0, 1.0f, {}},
    {0x100A6, 1449, 1449, 0xE00, 0, 1.0f, {{20, 148, -0xFFF0, 1.0f}, {}}},
    {0x100A6, 1451, 1451, 0x1000, 0, 1.0f, {{20, 192, -0xFFF0, 1.0f}, {}}},
    {0x100A6, 1452, 1452, 0xF00, 0, 1.0f, {}},
    {0x100A6, 1453, 1453, 0xE00, 0, 1.0f, {}},
    {0x100A6, 1454, 1454, 0x1000, 0, 1.0f, {}},
    {0x100A6, 1455, 1455, 0xF00, 0, 1.0f, {}},
    {0x100A6, 1456, 1456, 0xE00, 0, 1.0f, {}},
    {0x100A6, 1457, 1457, 0xF00, 0, 1.0f, {}},
    {0x100A6, 1458, 1458, 0x1000, 0, 1.0f, {}},
    {0x100A6, 1459, 1459, 0x1100, 0, 1.0f, {}},
    {0x100AA, 1434, 1434, 0xB00, 0, 1.0f, {{20, 110, 0x9FF6, 1.0f}, {360, 416, 0x1554, 1.0f}}},
    {0x100AB, 1434, 1434, 0x800, 0, 1.0f, {{40, 102, 0x3000, 0.5f}, {344, 400, -0x3000, 0.5f}}},
    {0x100AB, 1435, 1435, 0x800, 0, 1.0f, {{14, 128, 0x4000, 0.5f}, {570, 600, -0x2000, 0.5f}}},
    {0x100AD, 1438, 1438, 0x500, 0, 0.5f, {}},
    {0x100AD, 1439, 1439, 0x200, 0, 0.5f, {}},
    {0x100AD, 1443, 1443, 0x400, 0, 0.5f, {}},
    {0x100AD, 1445, 1445, 0x300, 0, 0.5f, {}},
    {0x100AD, 1446, 1447, 0x100, 0, 0.5f, {}},
    {0x100B2, 1434, 1434, 0x100, 0, 1.0f, {{20, 60, 16380, 1.0f}, {240, 300, -16380, 1.0f}}},
    {0x100B2, 1435, 1435, 0x700, 0, 1.0f, {{120, 200, -10920, 1.0f}, {}}},
    {0x100B4, 1435, 1435, 0xA00, 0, 1.0f, {{60, 100, 5460, 1.0f}, {}}},
    {0x100B4, 1437, 1437, 0xD00, 0, 1.0f, {{72, 132, -32760, 1.0f}, {}}},
    {0x100B5, 1434, 1434, 0, 0, 1.0f, {}},
    {0x100B5, 1435, 1435, 0x400, 0, 1.0f, {}},
};
#undef FAN

// Files whose unnamed scene motions keep their speed and direction.
bool unnamedKeepsMotion(uint32_t file, int id) {
    // For files answering false, a motion without a row gets weight 0 and so stops. In 0x100A1
    // this holds up to 1463, while 1464 and above keep what they had.
    switch (file) {
    case 0x100A1: return id > 1463;
    case 0x100A2: case 0x100A3: case 0x100A5: case 0x100A6: case 0x100AD: return true;
    default: return false;
    }
}

const SceneRow* sceneRow(uint32_t file, int id) {
    for (const SceneRow& r : kSceneRows)
        if (r.file == file && id >= r.first && id <= r.last) return &r;
    return nullptr;
}

const BankRow* bankRow(int id) {
    for (const BankRow& r : kBankRows)
        if (r.id == id) return &r;
    return nullptr;
}

// --- Loop rules of the scene motions ---------------------------------
enum LoopTest : uint8_t { LT_ENDED, LT_PASSES, LT_ABOVE, LT_AT_LEAST };
enum LoopAct : uint8_t { LA_FRAME, LA_RESTART };
// When the test against frame n holds, the motion goes to frame k. For LA_RESTART k is passed as 8
// bits, so it has to stay within 0 to 255.
struct LoopRow {
    uint32_t file;
    uint16_t first, last;  // 0, 0xFFFF: every motion the file's other rows leave
    uint8_t test;
    int16_t n;
    uint8_t act;
    int16_t k;
};
constexpr uint16_t kAny = 0xFFFF;
// Every matching row is tested, not just the first. Motion 1437 of 0x100A6 relies on this, with
// one row at frame 64 and another at 200. Both test for passing a single frame; an "at least 64"
// test would also pull the motion out of its later section from 154 to 200.
constexpr LoopRow kLoopRows[] = {
    {0x100A1, 1446, 1449, LT_ABOVE, 269, LA_FRAME, 30},
    {0x100A1, 0, kAny, LT_ENDED, 0, LA_FRAME, 0},
    {0x100A6, 1434, 1435, LT_AT_LEAST, 64, LA_FRAME, 0},
    {0x100A6, 1436, 1436, LT_PASSES, 64, LA_FRAME, 0},
    {0x100A6, 1438, 1438, LT_PASSES, 64, LA_FRAME, 0},
    {0x100A6, 1459, 1459, LT_PASSES, 64, LA_FRAME, 0},
    {0x100A6, 1437, 1437, LT_PASSES, 64, LA_FRAME, 0},
    {0x100A6, 1437, 1437, LT_PASSES, 200, LA_FRAME, 154},
    {0x100A6, 1442, 1442, LT_ABOVE, 93, LA_FRAME, 30},
    {0x100A6, 1446, 1446, LT_ABOVE, 43, LA_FRAME, 0},
    {0x100A6, 1448, 1448, LT_ABOVE, 85, LA_FRAME, 42},
    {0x100A6, 1450, 1450, LT_ABOVE, 63, LA_FRAME, 0},
    {0x100A9, 1436, 1436, LT_PASSES, 130, LA_RESTART, 30},
    {0x100A9, 1438, 1438, LT_PASSES, 270, LA_RESTART, 30},
    {0x100A9, 1439, 1439, LT_PASSES, 184, LA_RESTART, 30},
    {0x100A9, 1443, 1443, LT_ENDED, 0, LA_RESTART, 0},
    {0x100A9, 1456, 1456, LT_PASSES, 196, LA_RESTART, 30},
    {0x100A9, 1457, 1457, LT_PASSES, 310, LA_RESTART, 20},
    {0x100A9, 1458, 1458, LT_PASSES, 172, LA_RESTART, 30},
    {0x100A9, 1459, 1459, LT_PASSES, 228, LA_RESTART, 28},
    {0x100AB, 1448, 1448, LT_ABOVE, 269, LA_FRAME, 30},
    {0x100AD, 1442, 1442, LT_ABOVE, 129, LA_FRAME, 30},
    {0x100AD, 1443, 1443, LT_ABOVE, 167, LA_FRAME, 18},
    {0x100AD, 1444, 1444, LT_ABOVE, 257, LA_FRAME, 30},
    {0x100AD, 1445, 1445, LT_ABOVE, 133, LA_FRAME, 16},
    {0x100AD, 1446, 1446, LT_AT_LEAST, 68, LA_FRAME, 0},
    {0x100AD, 1447, 1447, LT_AT_LEAST, 262, LA_FRAME, 0},
};

bool loopTestHolds(const MotionCtrl* c, const LoopRow& r) {
    switch (r.test) {
    case LT_ENDED: return sysMotionEnded(c) != 0;
    case LT_PASSES: return sysMotionIsAtFrame(c, float(r.n)) != 0;
    // Strictly above: with n = 269, frame 269.0 still plays and 269.5 loops. LT_AT_LEAST, handled
    // by the default case, already loops on the exact frame.
    case LT_ABOVE: return c->frame > float(r.n);
    default: return c->frame >= float(r.n);
    }
}

// LA_RESTART starts the same motion again through the motion system, while LA_FRAME changes
// nothing in the controller but its frame.
void loopAct(MotionCtrl* c, const LoopRow& r) {
    if (r.act == LA_RESTART)
        sysMotionStart(c, c->motionId, uint8_t(r.k));
    else
        c->frame = float(r.k);
}

// The bank motions kept inside their play section while they stand in.
void keepInSection(MotionCtrl* c) {
    const MotionHeader* h = sysMotionGetHeader(c->motionId);
    if (!h) return;
    // Section bounds are stored in pairs of frames, so a start of 10 and an end of 30 mean frames
    // 20 to 60.
    const float start = float(h->sectionStart) * 2.0f;
    const float end = float(h->sectionEnd) * 2.0f;
    // An ended motion is handled before the section check: a looping one goes back to frame 0,
    // another to its section start if it has one. The play count is cleared in either case.
    if (sysMotionEnded(c)) {
        if (h->flags & MOTION_LOOP)
            c->frame = 0.0f;
        else if (h->sectionStart)
            c->frame = start;
        c->playCount = 0;
        return;
    }
    // An end of 0 means no section, and the start < end check ignores empty or reversed ones. With
    // a section of 20 to 60, frame 60.0 already jumps to 20.
    if (h->sectionEnd && start < end && c->frame >= end) c->frame = start;
}

}  // namespace

uint32_t mmPresSceneFile() { return resGetLoadedFileId(kSceneMotionSlot); }

// Used as a multiplier on speeds and turns, so each step covers twice as much when the half-rate
// flag is set.
int mmPresHalfRate() { return (MatchFlow.flags & FLOW_HALF_RATE) ? 2 : 1; }

void mmPresMotionAdvanceAll() {
    for (int i = 0; i < PRES_PERSONS; i++) {
        MotionCtrl* c = mtPersons[i].motion;
        if (!c || (!c->active && !animateAll())) continue;
        sysMotionStep(c);
        // The loop rules need the frame that was just stepped. A nonzero holdWord suspends them,
        // but the motion itself still advances.
        if (mmPresPersons[i].holdWord == 0) mmPresMotionLoopRules(i);
    }
    if (MatchFlow.flags & FLOW_EXTRA_ACTORS)
        for (int a = 0; a < PRES_ACTORS; a++) mmPresExtraActorStep(a);
}

void mmPresPersonStepAll() {
    for (int i = 0; i < PRES_PERSONS; i++) mmPresPersonStep(i);
}

void mmPresMoveAll() {
    for (int i = 0; i < PRES_PERSONS; i++) {
        const MotionCtrl* c = mtPersons[i].motion;
        // The same condition as in mmPresPersonStep, so a person whose step was skipped is not
        // carried on by an old runSpeed.
        if (c && (c->active || animateAll())) mmPresMovePerson(i);
    }
}

// Expects motionSpeed to be set already. Speed byte 255 gives the full base speed; base 0xD00 with
// byte 128 gives 3328 * 128 / 255 = 1670.
void mmPresApplyStepEntry(int person, int a, int b) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool mirrored = p->motion && p->motion->mirror;
    // One direction unit is 255 here, against 256 for scene motions, so byte 64 turns by 16320. A
    // mirrored motion takes the same offset to the other side of the facing.
    const uint32_t off = uint32_t(a) * 255u;
    p->moveDir = uint16_t(mirrored ? p->facing - off : p->facing + off);
    // base speed x 255 can pass 32 bits for a large base.
    p->runSpeed = int32_t(int64_t(p->motionSpeed) * b / 255);
}

// Returns the turn for this step and leaves adding it to the caller. The remaining angle is
// divided over the remaining frames, so it adapts if the target changes on the way. With 0x4000
// left at frame 2 of a window ending at 38, the result is 16384 / 36 = 455 at speed 1.
int32_t mmPresTurnToTarget(int person, int startFrame, int endFrame) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const MotionCtrl* c = p->motion;
    if (!c) return 0;
    const int f = int(c->frame);
    // The window excludes its end frame, which also keeps the divisor below at 1 or more.
    if (f < startFrame || f >= endFrame) return 0;
    uint32_t d = uint16_t(mmPresPersons[p->index % PRES_PERSONS].targetFacing - p->facing);
    // Folding to the shorter way round drops the side on which the target lies. The sign of the
    // result comes from the mirror flag alone.
    if (d > 0x8000) d = 65536 - d;
    const uint16_t k = uint16_t(d / uint32_t(endFrame - f));
    const int32_t inc = truncI32(double(k) * double(c->speed));
    return c->mirror ? -inc : inc;
}

void mmPresPersonStep(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c || (!c->active && !animateAll())) return;
    const int f = int(c->frame);
    const int id = c->motionId;
    const int m = mmPresHalfRate();
    const int32_t sign = c->mirror ? -1 : 1;
    int entries = 0;

    if (id < PRES_M_SCENE) {
        const BankRow* r = bankRow(id);
        if (!r) return;
        if (r->form == FORM_STOP) {
            // Only the speed is cleared; moveDir keeps its last value.
            p->runSpeed = 0;
            return;
        }
        // Turning comes before the table lookup, so moveDir is built on the new facing in the same
        // step. It also happens when the motion has no step table.
        if (r->turnEnd) p->facing = uint16_t(p->facing + mmPresTurnToTarget(person, r->turnStart, r->turnEnd));
        const uint8_t* t = stepTable(id, &entries);
        if (!t) return;
        const int e = entryIndex(f, entries);
        p->motionSpeed = r->weight * m;
        if (r->form == FORM_ONE_BYTE) {
            // One magnitude byte per pair of frames; a zero keeps the speed.
            const int32_t v = int32_t(t[e]) * r->weight * m / 256;
            // The rate multiplied in here is divided out again in mmPresMovePerson, so the
            // distance per step does not depend on it. For byte 128, weight 0x800 and no half
            // rate, v is 1024. This form leaves moveDir unchanged.
            if (v != 0) p->runSpeed = int32_t(int64_t(v) * int32_t(logicRate()) / 256);
            return;
        }
        mmPresApplyStepEntry(person, t[2 * e], t[2 * e + 1]);
        return;
    }

    const uint32_t file = mmPresSceneFile();
    const SceneRow* r = sceneRow(file, id);
    if (!r && unnamedKeepsMotion(file, id)) return;
    // A motion that gets here without a row has weight 0: its speed becomes zero, but its
    // direction still follows the step table.
    const int32_t weight = r ? r->weight : 0;
    const uint16_t offset = r ? r->offset : 0;
    const float scale = r ? r->scale : 1.0f;
    if (r) {
        for (const FixedTurn& t : r->turn) {
            // Unused turn slots are all zero and drop out because their end is not after their
            // start.
            if (t.end <= t.start || f < t.start || f >= t.end) continue;
            // For motion 1434 of 0x100A4 the angle is -9100 over 10 frames, so each step turns
            // -9100 / 10 * 0.5 = -455 at speed 1 without half rate. Mirroring flips the sign.
            const double inc = double(t.angle) / double(t.end - t.start) * double(c->speed) * m * t.h;
            // The sum may go below zero or past a full turn, and the 16-bit conversion wraps it:
            // facing 0 turned by -455 becomes 65081.
            p->facing = uint16_t(truncI32(double(p->facing) + sign * inc));
        }
    }
    const uint8_t* t = stepTable(id, &entries);
    if (!t) return;
    const int e = entryIndex(f, entries);
    // Weight 0x600 at scale 0.35 gives 537, as the fraction is cut off.
    p->motionSpeed = truncI32(double(weight) * m * scale);
    const uint16_t o = uint16_t(uint32_t(t[2 * e]) * 256u + offset);
    p->moveDir = uint16_t(c->mirror ? p->facing - o : p->facing + o);
    // The divisor is 256, so even byte 255 stays just under the base speed, unlike in
    // mmPresApplyStepEntry. The 64-bit product avoids overflow before the division.
    p->runSpeed = int32_t(int64_t(t[2 * e + 1]) * p->motionSpeed / 256);
}

void mmPresMovePerson(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Clearing the velocity keeps a standing person from showing the last step's values to
    // whatever reads it.
    if (p->runSpeed == 0) {
        p->vel[0] = p->vel[1] = 0.0f;
        return;
    }
    p->vel[0] = float(mtCosMul(p->moveDir, p->runSpeed)) / logicRate();
    // The second velocity component belongs to pos[2]; the height in pos[1] is not touched here.
    // Both components are distances per step, as the rate has already been divided out.
    p->vel[1] = float(mtNegSinMul(p->moveDir, p->runSpeed)) / logicRate();
    p->pos[0] += p->vel[0];
    p->pos[2] += p->vel[1];
}

void mmPresMotionSpeedSet(int person) {
    MotionCtrl* c = mtPerson(uint32_t(person))->motion;
    if (!c) return;
    // Scales the current speed in place, so a second call on the same motion would scale it twice.
    // It has to follow whatever sets the controller's speed.
    c->speed *= float(mmPresHalfRate());
    const int id = c->motionId;
    switch (mmPresSceneFile()) {
    case 0x100A4:
        // The same factor as the scale in this file's scene rows, so playback and ground speed
        // slow down together.
        if (id >= 1434 && id <= 1444) c->speed *= 0.35f;
        break;
    case 0x100A5:
        if (id >= 1434 && id <= 1455) c->speed *= 0.5f;
        break;
    case 0x100AA:
        if (id == 1440) c->speed *= 0.8f;
        break;
    case 0x100AD:
        // The walk-out's strollers each keep their own pace.
        if (id == 1438 || id == 1439 || id == 1442 || id == 1443 || id == 1445 || id == 1446 || id == 1447)
            c->speed *= 0.3f + 0.1f * float(sysRandom(3));
        break;
    default: break;
    }
}

void mmPresMotionLoopRules(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    MotionCtrl* c = p->motion;
    if (!c) return;
    const int id = c->motionId;
    if (id < PRES_M_SCENE) {
        if (id == PRES_M_WALK || id == PRES_M_RUN || id == PRES_M_JOG)
            keepInSection(c);
        else if (id == PRES_M_IDLE_SHIFT && sysMotionEnded(c))
            c->frame = 0.0f;
        return;
    }
    const uint32_t file = mmPresSceneFile();
    // Returning here means that loop rows for these four files would have no effect.
    if (file >= 0x100A2 && file <= 0x100A5) {
        p->pos[1] = 0.0f;  // the photo and huddle files stand everybody on the grass
        return;
    }
    // Finds out first whether a specific row covers the motion, since the catch-all row may act
    // only on the rest. In 0x100A1, motion 1447 loops from above 269 to 30, while 1450 goes to 0
    // when it ends.
    bool named = false;
    for (const LoopRow& r : kLoopRows)
        if (r.file == file && r.first != 0 && id >= r.first && id <= r.last) named = true;
    // There is no break after a match, so a later row sees the frame an earlier one has just set.
    for (const LoopRow& r : kLoopRows) {
        if (r.file != file) continue;
        const bool any = r.first == 0 && r.last == kAny;
        if (any ? named : (id < r.first || id > r.last)) continue;
        if (loopTestHolds(c, r)) loopAct(c, r);
    }
}

void mmPresExtraActorStep(int actor) {
    ExtraSceneActor* a = scrExtraActor(actor);
    if (!a || (!a->active && !animateAll())) return;
    a->frame += a->frameStep;
    const int count = sysMotionLength(a->motion);
    // The small tolerance wraps a frame that rounding left just short of the length. Subtracting
    // the length keeps the fraction, and the clamp catches the tolerance case: 59.9995 of 60 would
    // become -0.0005 and is set to 0. Bank motions do not wrap here; entryIndex holds them on
    // their last entry.
    if (a->motion >= PRES_M_SCENE && a->frame + 0.001f >= float(count)) {
        a->frame -= float(count);
        if (a->frame < 0.0f) a->frame = 0.0f;
    }
    const uint32_t file = mmPresSceneFile();
    const int id = a->motion;
    // These values are stored in the actor and stay there after the motion changes. Motions not
    // listed use the speedScale they already have.
    if ((file == 0x100A1 && id >= 1464 && id <= 1465) || (file == 0x100A9 && id >= 1454 && id <= 1455) ||
        (file == 0x100AA && id >= 1438 && id <= 1439) || (file == 0x100AB && id >= 1443 && id <= 1444))
        a->speedScale = 0;
    else if (file == 0x100A6 && id == 1434)
        a->speedScale = 0x700;
    else if (file == 0x100AD && id == 1445)
        a->speedScale = 0x180;
    const int32_t base = a->speedScale * mmPresHalfRate();
    int entries = 0;
    // Without a step table the actor keeps its last direction and speed and goes on moving by
    // them. Unlike persons, actors have no mirrored case.
    if (const uint8_t* t = stepTable(id, &entries)) {
        const int e = entryIndex(int(a->frame), entries);
        a->moveDirection = uint16_t(uint32_t(t[2 * e]) * 256u + a->facing);
        a->speed = int32_t(int64_t(t[2 * e + 1]) * base / 256);
    }
    if (a->speed == 0) {
        a->velX = a->velZ = 0.0f;
    } else {
        a->velX = float(mtCosMul(a->moveDirection, a->speed)) / logicRate();
        a->velZ = float(mtNegSinMul(a->moveDirection, a->speed)) / logicRate();
        a->x += a->velX;
        a->z += a->velZ;
    }
    if (EngineObject* o = a->object) {
        // The height in position[1] is left as it is.
        o->position[0] = a->x;
        o->position[2] = a->z;
        o->facing = a->facing;
        const MotionHeader* h = sysMotionGetHeader(a->motion);
        if (o->model && h) {
            // The track times are written after the start call, so the actor's own frame is the
            // last value set and the pose matches the frame used for the movement.
            objModelStartTracks(o->model, h, a->frameStep);
            for (int i = 0; i < o->model->skeletonCount && o->model->skeletons; i++)
                if (AnimTrack* tp = objSkeletonTrack(&o->model->skeletons[i])) tp->time = a->frame;
        }
        objRequestRefresh(o);
    }
    // These loops run after the tracks have been set, so a frame such as 63.5 is still handed to
    // them, and the next step counts on from 0.
    if (file == 0x100A6 && id == 1434 && a->frame > 63.0f) a->frame = 0.0f;
    if (file == 0x100AD && id == 1445 && a->frame > 133.0f) a->frame = 16.0f;
}

void mmPresPersonsStateReset() {
    for (PresPersonWork& w : mmPresPersons) w = PresPersonWork{};
    mmPresScene = PresSceneState{};
    // Has to come after the whole struct is replaced, or the assignment would overwrite it.
    mmPresScene.featured = 0xFF;
}

// Returns null for a position outside the 22 entries and for an entry of 0 or beyond the person
// array, so callers must check. Person 0 can never be returned.
PersonRecord* mmPresListPerson(int index) {
    if (index < 0 || index >= 22) return nullptr;
    const uint8_t n = MatchFlow.personOrder[index];
    if (n == 0 || n >= PRES_PERSONS) return nullptr;
    return &mtPersons[n];
}
