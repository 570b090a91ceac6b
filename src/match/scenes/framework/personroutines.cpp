/*
 * Gives the scene programs small answers about a person's motion and facing, plus a few actions
 * that end a motion, set a turn rate or load a peer's state. Most tests look up the current motion
 * id, role or situation in short constant tables and compare a frame, position or turn. The skip
 * functions share SceneSkipPads: scrSetSkipPads or scrClearSkipPads prepares it, and
 * scrSkipPressed polls the pads it names. Online play bypasses that mask and uses the network
 * request instead.
 */
#include "match/scenes/framework/personroutines.h"

#include "match/control/motionsets.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/teamai/teamroutines.h"
#include "net/transport/rulehelpers.h"
#include "net/transport/snapshot.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"

namespace {

// Covers both a bad index and a person without a motion controller, so the tests built on it need
// one null check.
const MotionCtrl* motionOf(int person) {
    return person >= 0 && person < SCENE_PERSONS ? mtPersons[person].motion : nullptr;
}

bool isOneOf(uint32_t v, const uint16_t* list, int n) {
    for (int i = 0; i < n; i++)
        if (list[i] == v) return true;
    return false;
}

// Roles by situation group: the turn (in degrees x 182.04445) above or below
// which they suit the person.
enum : uint8_t { ABOVE, BELOW };
// A role number can appear in both groups with different limits: role 15 needs a turn below 100
// degrees in group 0 but above 90 in group 1. Group and role therefore have to match together.
struct RoleRule {
    uint8_t group;  // 0: situations 3, 4, 9, 12; 1: situation 7
    uint8_t role;
    uint8_t test;
    float bound;
};
constexpr float k70 = 12743.111f, k90 = 16384.0f, k100 = 18204.445f, k110 = 20024.889f;
constexpr RoleRule kRoleRules[] = {
    {0, 0, ABOVE, k100},  {0, 17, ABOVE, k100}, {0, 30, ABOVE, k100}, {0, 31, ABOVE, k100}, {0, 32, ABOVE, k100},
    {0, 33, ABOVE, k100}, {0, 39, ABOVE, k100}, {0, 46, ABOVE, k100}, {0, 47, ABOVE, k100}, {0, 48, ABOVE, k100},
    {0, 49, ABOVE, k100}, {0, 57, ABOVE, k100}, {0, 58, ABOVE, k100}, {0, 60, ABOVE, k100}, {0, 1, ABOVE, k90},
    {0, 2, ABOVE, k90},   {0, 18, ABOVE, k90},  {0, 6, ABOVE, k110},  {0, 9, ABOVE, k110},  {0, 15, BELOW, k100},
    {0, 27, BELOW, k100}, {0, 43, BELOW, k100}, {0, 44, BELOW, k100}, {0, 45, BELOW, k100}, {0, 61, BELOW, k70},
    {1, 14, ABOVE, k100}, {1, 35, ABOVE, k100}, {1, 38, ABOVE, k100}, {1, 47, ABOVE, k100}, {1, 15, ABOVE, k90},
    {1, 3, ABOVE, k110},  {1, 29, BELOW, k100},
};

// Cue positions (1/10000 of the play section) by role.
struct Cue {
    // A role should appear once in a list, since cueOf takes the first match. A pos of 9411 is
    // 94.11 percent of the section.
    uint8_t role;
    uint16_t pos;
};
constexpr Cue kCues6[] = {{6, 0},     {8, 9705},  {10, 9411}, {15, 9411}, {33, 9411}, {51, 9411},
                          {23, 7352}, {24, 4705}, {49, 4705}, {25, 2058}, {30, 5882}, {48, 5000}};
constexpr Cue kCues7Walk[] = {{7, 0},     {12, 9705}, {13, 9411}, {55, 9411}, {18, 4705},
                              {53, 4705}, {30, 8529}, {41, 7352}, {42, 2058}, {52, 5000}};
constexpr Cue kCues7Stride[] = {{4, 7647}};
constexpr Cue kCues8Step2[] = {{1, 7352}, {2, 2058}};
constexpr Cue kCues8Step7[] = {{28, 0}, {29, 7500}, {30, 1250}, {31, 8750}};
constexpr Cue kCues8Walk[] = {{5, 0},     {34, 0},    {16, 9411}, {26, 9411},
                              {33, 9411}, {20, 7352}, {25, 2058}, {35, 5000}};
constexpr Cue kCues30[] = {{2, 4705}};

// Returns -1 for a role not in the list, because 0 is a real cue position, as for role 6 in the
// first list.
template <size_t N>
int cueOf(const Cue (&cues)[N], int role) {
    for (const Cue& c : cues)
        if (c.role == role) return c.pos;
    return -1;
}

}  // namespace

// turnRate holds only the size of the turn per step, not its direction. A difference of 9000 over
// 8 steps gives 1125.
void scrSetTurnStep(SceneContext* c, uint16_t target, float steps) {
    PersonRecord* p = c->person;
    const float by = steps == 0.0f ? 1.0f : steps;
    const float rate = float(mtAngleDiff(p->facing, target)) / by;
    // Clamped before the cast, since converting a float outside the 16-bit range is undefined.
    // Negative steps end up as rate 0.
    p->turnRate = rate >= 65535.0f ? 65535 : rate <= 0.0f ? 0 : uint16_t(rate);
}

// Answers 1 by default: a situation without a group, or a role without a rule, is not restricted.
// Both comparisons are strict, so a turn of exactly 16384 fails a 90-degree ABOVE rule.
int scrRoleAvailable(const SceneContext* c, int role) {
    const int s = mtGetSeqState(SEQ_1_SITUATION);
    const int group = s == 3 || s == 4 || s == 9 || s == 12 ? 0 : s == 7 ? 1 : -1;
    if (group < 0) return 1;
    const float d = float(mtAngleDiff(c->person->facing, c->person->wantDir));
    for (const RoleRule& r : kRoleRules)
        if (r.group == group && r.role == role) return r.test == ABOVE ? d > r.bound : d < r.bound;
    return 1;
}

// The situation picks the cue list, and in some cases the motion or step narrows it. Situations 6
// and 30 accept whatever motion is playing; in situation 7 the walk and motion 1167 have their own
// lists. No cue for the role means 0.
int scrRunCueReached(const SceneContext* c, int role) {
    const MotionCtrl* m = c->person->motion;
    if (!m) return 0;
    const uint32_t id = m->motionId;
    const bool walk = id == 908 || id == 1166;
    int pos = -1;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_6_FOUL_WHISTLE: pos = cueOf(kCues6, role); break;
    case SIT_7_SCRIPTED_STOPPAGE: pos = walk ? cueOf(kCues7Walk, role) : id == 1167 ? cueOf(kCues7Stride, role) : -1; break;
    case SIT_8_SHOOTOUT: {
        const int step = mtGetSeqState(SEQ_2_STEP);
        // Steps 2 and 7 use their own lists whatever the motion; other steps need one of the two
        // walk motions.
        pos = step == 2 ? cueOf(kCues8Step2, role) : step == 7 ? cueOf(kCues8Step7, role) : walk ? cueOf(kCues8Walk, role) : -1;
        break;
    }
    case SIT_30_PLAYER_DOWN_SCENE: pos = cueOf(kCues30, role); break;
    default: break;
    }
    return pos >= 0 ? sysMotionIsAtPos(m, pos) : 0;
}

// Motion 238 is in both tables with different frames, 62 for situations 7 and 8 and 40 for
// situation 9, so the tables cannot be merged.
int scrMotionCuePassed(int person) {
    const MotionCtrl* c = motionOf(person);
    if (!c) return 0;
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    struct Frame {
        uint16_t motion, frame;
    };
    if (situation == SIT_7_SCRIPTED_STOPPAGE || situation == SIT_8_SHOOTOUT) {
        // At or past the frame: the shot state asks once a frame and leaves at
        // the first yes, so this is the frame the motion passes it.
        static constexpr Frame kPass[] = {{216, 36}, {217, 28}, {238, 62}, {240, 52}};
        for (const Frame& f : kPass)
            if (c->motionId == f.motion) return c->frame >= float(f.frame);
    } else if (situation == SIT_9_GOAL_KICK) {
        static constexpr Frame kFrom[] = {{201, 42}, {238, 40}, {247, 48}};
        for (const Frame& f : kFrom)
            if (c->motionId == f.motion) return c->frame >= float(f.frame);
    }
    return 0;
}

// Motion id 0 counts as standing, but a person with no motion controller does not.
int scrIsStandMotion(int person) {
    static constexpr uint16_t kStand[] = {0, 302, 423, MOTION_STAND};
    const MotionCtrl* c = motionOf(person);
    return c && isOneOf(c->motionId, kStand, 4);
}

// scrEndCatchMotion keeps its own copy of these five ids; a hold motion added to one list belongs
// in the other as well.
int scrIsBallHoldMotion(int person) {
    static constexpr uint16_t kHold[] = {646, 676, 677, 680, 681};
    const MotionCtrl* c = motionOf(person);
    return c && isOneOf(c->motionId, kHold, 5);
}

// Zero means no pads have been named; scrSkipPressed then changes it to 255 and the value stays
// that way.
uint32_t SceneSkipPads;

// Starts from the team's leading pad and adds the team's other pads, unless one pad drives this
// person. With leading pad 0 and pad 2 on a team-mate the mask is 5; if pad 3 drives the person it
// is 8 alone.
void scrSetSkipPads(uint32_t person) {
    const int index = scrScenePersonIndex(person);
    const uint8_t team = mtPersons[index].team;
    uint32_t mask = 0;
    const uint8_t lead = teamMainPad[team & 1];
    if (lead < PAD_CONTROL_RECORDS) mask |= 1u << lead;
    for (const PadControlRecord& r : PadControlRecords) {
        if (r.padSlot >= PAD_CONTROL_RECORDS) continue;
        if (r.person == index) {
            // Assigns instead of adding, dropping the pads gathered so far, and the break keeps
            // later records from adding theirs.
            mask = 1u << r.padSlot;
            break;
        }
        if (r.team == team) mask |= 1u << r.padSlot;
    }
    // With no usable pad the mask opens to 255, so the scene can still be skipped.
    SceneSkipPads = mask ? mask : 255;
}

void scrClearSkipPads() { SceneSkipPads = 0; }

// Pads are asked in rising order and the first with a skip button decides. If one pad has both
// bits set, 0x8 wins over 0x1000.
uint32_t scrSkipPressed() {
    if (SceneSkipPads == 0) SceneSkipPads = 255;
    // Online only the skip both sides agree on counts; it answers as button 3.
    if (netIsActive()) return netSideRequestFlagged() ? 0x8u : 0;
    for (int pad = 0; pad < PAD_CONTROL_RECORDS; pad++) {
        if (!(SceneSkipPads & (1u << pad))) continue;
        const uint32_t trig = padGetTrig(pad);
        if (trig & 0x8u) return 0x8u;
        if (trig & 0x1000u) return 0x1000u;
    }
    return 0;
}

void scrMotionFinishToStand(SceneContext* c) {
    MotionCtrl* m = c->person->motion;
    if (!m) return;
    const MotionHeader* h = m->header;
    // The target frame is worked out from the header's follow position, so the walk is entered at
    // the matching point of its cycle and not at its start.
    if (h && h->followId == 908) {
        // The stride walk goes on in the scene walk.
        sysMotionBlendTo(m, 1166, float(sysMotionPosToFrame(1166, h->followPos, 0)), 8);
    } else {
        sysMotionChainNext(m);
    }
    // Reads motionId again after the change above, so a follow-on that is itself a stand is
    // replaced by 1161.
    if (m->motionId == 0 || m->motionId == 423) sysMotionStart(m, 1161, 0);
}

// Returns 1 only in the call that starts the blend. Catch motions blend at once, even in mid-play.
// The 0 also covers a bad index, an unrelated motion and a hold still running.
int scrEndCatchMotion(int person) {
    static constexpr uint16_t kCatch[] = {630, 645, 650, 664, 665, 666, 670, 674, 675, 678};
    static constexpr uint16_t kHold[] = {646, 676, 677, 680, 681};
    if (person < 0 || person >= SCENE_PERSONS) return 0;
    PersonRecord* p = &mtPersons[person];
    MotionCtrl* m = p->motion;
    if (!m) return 0;
    const bool hold = isOneOf(m->motionId, kHold, 5);
    if (!isOneOf(m->motionId, kCatch, 10) && !hold) return 0;
    if (hold && !sysMotionEnded(m)) {
        // A keeper (slot 0) holding a caught ball stops looking about.
        if (p->formationPos == 0) mtPersonSetAttention(person, 0);
        return 0;
    }
    sysMotionBlendTo(m, MOTION_STAND, 0.0f, 8);
    return 1;
}

// Each group of motion ids has its own frame test, and an id in no group gives 0.
int scrIsDiveMotionDone(int person) {
    const MotionCtrl* m = motionOf(person);
    if (!m) return 0;
    const uint32_t id = m->motionId;
    // Alias motions are decided here, before the position check, so where the person stands does
    // not matter for them.
    if (id >= MOTION_ALIAS_FIRST)
        return motKindOfExtraMotion(uint16_t(id)) == 60 && sysMotionIsAtFrame(m, 20.0f);
    const PersonRecord* p = &mtPersons[person];
    // Beyond a goal line only a keeper inside the goal mouth counts.
    if ((p->pos[0] > 13465.0f || p->pos[0] < -13465.0f) && !(p->pos[2] < 672.0f && p->pos[2] > -672.0f)) return 0;
    // These two groups answer yes only while the frame is still below 4 or 6, in contrast to the
    // groups below that wait for a later frame.
    if (id >= 647 && id <= 649) return m->frame < 4.0f;
    if (id >= 660 && id <= 663) return m->frame < 6.0f;
    if (id == 628) return sysMotionIsAtFrame(m, 34.0f);
    const bool late = (id >= 316 && id <= 318) || (id >= 320 && id <= 322) || (id >= 618 && id <= 627) || id == 965 ||
                      (id >= 984 && id <= 997);
    // Yes within the last four frames: a motion of length 60 has to be past frame 56.
    return late && m->frame > float(sysMotionLength(int(id)) - 4);
}

// An index outside the snapshot table is ignored. The motion start comes before the unpacking, so
// the values unpacked from the entry stand over anything the start has set. Without a motion
// controller only the unpacking happens.
void scrTakePeerSnapshot(int person, bool startMotion) {
    if (person < 0 || person >= NET_SNAPSHOTS) return;
    PersonRecord& p = mtPersons[person];
    const NetPersonSnapshot& s = netPersonSnapshots[person];
    if (startMotion && p.motion) sysMotionStartAtFrame(p.motion, uint16_t(s.motion), float(s.frame));
    netUnpackPerson(&p, s, 0);
}

void scrTakePeerSnapshots() {
    for (int i = 0; i < NET_SNAPSHOTS; i++) scrTakePeerSnapshot(i, true);
}
