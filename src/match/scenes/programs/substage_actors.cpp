// The substitution scene's actors: the style of each shown substitution, the
// scripts that place the fourth official, the two players of each pair and
// the extra officials, and the routines that keep them moving.
#include <cmath>
#include "match/core/actionstates.h"

#include "match/camera/records/records.h"
#include "match/core/ball.h"
#include "match/core/dressing.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "match/core/squad.h"
#include "match/control/motion/speed.h"
#include "match/core/sharedwords.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/substaging.h"
#include "match/scenes/programs/substitutionscene.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

namespace {
// Besides the board time and the pair of 100s every field starts at zero, so the camera and the
// board do nothing until their phase and step are set to 1.
constexpr SubStagingState kSubStagingStart = {{}, {}, {0, 0}, SUB_BOARD_TIME, 0, {}, 0, {100, 100}};
}

SubStagingState SubStaging = kSubStagingStart;

void scrSubStagingReset() { SubStaging = kSubStagingStart; }

namespace {

// Placeholder motion in the script tables. scrSubstitutionStyles and bindExtra replace it with the
// result of scrStyleMotionAlias before a script is placed.
constexpr uint16_t kAliasPending = 65535;
constexpr uint8_t kNoTouch = 255;      // out of the ball's contact tests
constexpr float kBallAway = -50000.0f;  // the ball's height while the scene runs
constexpr float kStripX = 4096.0f, kStripZ = 4096.0f;  // the official's side of the halfway line
constexpr float kPi = 3.14159265f;

enum Role : int { kRoleA = 0, kRoleB = 1 };

// Each row chains two placements: a is set relative to the fourth official, b relative to the
// player placed by a. Changing a therefore moves both players.
struct StyleScripts {
    SubScript a, b;
    float offsetX, offsetZ;  // added to a side-1 pair's B script
};

constexpr SubScript A(float x, uint16_t facing, uint8_t routine) {
    return {x, -20.0f, facing, 0, 0, kAliasPending, 0, 1.0f, 0, routine};
}
constexpr SubScript B(float x, float z, uint16_t facing, uint8_t routine) {
    return {x, z, facing, 0, 0, kAliasPending, 0, 1.0f, 0, routine};
}
constexpr uint8_t kLoop = SUB_ROUTINE_CHAIN_LOOP, kWalk = SUB_ROUTINE_CHAIN_LOOP_WALK, kHold = SUB_ROUTINE_HOLD;
// Positions are in the reference person's frame. In row 0, with the official at (0, 8990) facing
// 16384, the player coming on lands at (-350, 9010) with the same facing. The player going off
// lands at (-298.6, 6867) with facing 49152, half a turn round and so looking towards the first.
const StyleScripts kStyles[9] = {
    {A(350, 0, kLoop), B(-51.4f, 2143.0f, 32768, kWalk), 0, 10},
    {A(350, 0, kLoop), B(-43.1f, 2634.2f, 32768, kWalk), -35, 5},
    {A(350, 0, kLoop), B(-34.4f, 1531.6f, 32768, kWalk), -10, 0},
    {A(350, 0, kLoop), B(-6.4f, 1329.3f, 32768, kWalk), -10, 5},
    {A(350, 0, kHold), B(-20.8f, 2121.9f, 32768, kWalk), -18, -10},
    {A(350, 0, kLoop), B(-91.1f, 2359.7f, 32768, kWalk), -10, 0},
    {A(350, 0, kLoop), B(-33.9f, 1183.5f, 32768, kHold), -20, -5},
    {A(550, 54600, kLoop), B(-172.8f, 96.5f, 15655, kWalk), 0, 0},
    {A(550, 49152, kLoop), B(-115.8f, 198.3f, 16384, kWalk), 0, 0},
};
constexpr uint16_t kOfficialMotion = 1434;
// Unlike the style rows, these two are offsets along the world axes from the official's position,
// and the facing is absolute: E1 ends up at (-680.1, 9837.7).
constexpr SubScript kExtraE1 = {-680.1f, 847.7f, 13650, 0, 0, kAliasPending, 0, 1.0f, 0, SUB_ROUTINE_NONE};
constexpr SubScript kExtraE2 = {-1218.3f, 1047.9f, 10010, 0, 0, kAliasPending, 0, 1.0f, 0, SUB_ROUTINE_NONE};
constexpr int kRoleE1 = 10, kRoleE2 = 11;

// Match locations whose grounds have no room for an extra official.
constexpr uint8_t kNoExtraLocations[] = {3, 12, 14, 15, 16, 19, 20, 21, 22, 23};

const SubstitutionShown& shown(int k) { return SubSceneWork.shown[k & 1]; }
// A pair takes part only with a non-negative code and a person coming on. A missing player going
// off does not rule it out.
bool exists(int k) { return shown(k).code >= 0 && SubstitutionPersons.inPerson[k & 1] != SUB_NO_PERSON; }
bool hasOutgoing(int k) { return SubstitutionPersons.outPerson[k & 1] != SUB_NO_PERSON; }
uint8_t styleOf(int k) { return SubstitutionWork.style[k & 1]; }
bool walkOnStyle(uint8_t s) { return s == 7 || s == 8; }
bool sameSide() { return exists(0) && exists(1) && shown(0).side == shown(1).side; }

// The official is placed first and without a reference, so these coordinates are absolute. Styles
// 2, 3, 4 and 6 add the routine that plays frames 602 to 720 a second time.
SubScript officialScript(uint8_t style) {
    SubScript s = {0.0f, 8990.0f, 16384, 0, 0, kOfficialMotion, 602, 1.0f, 0, SUB_ROUTINE_NONE};
    if (style == 5) s.startFrame = 380;
    else if (style == 2 || style == 3 || style == 4 || style == 6) s.routine = SUB_ROUTINE_WALK_ON;
    return s;
}

// Reflects a script for side 1, then shifts it by the row's offsets. Row 1's B script at (-43.1,
// 2634.2) with (-35, 5) becomes (8.1, 2639.2). A facing of 54600 becomes 10936, while 0 and 32768
// stay as they are.
void mirror(SubScript& s, float ox, float oz) {
    s.x = -s.x + ox;
    s.z += oz;
    s.facing = uint16_t(-s.facing);
    s.mirror = 1;
}

// Builds the script for extra official k but does not place it. extraUsed is set even when no
// object comes back, so later code must still check the actor.
void bindExtra(int k, int set) {
    const uint8_t style = styleOf(k);
    EngineObject* o = scrExtraActorBegin(k);
    SubStaging.extraUsed[k] = 1;
    if (o) {
        taiSetOfficialLookParams(o, k + 1);
        objApplyParams(o);
    }
    SubScript s;
    // The extra official takes over the B script here, standing in for the player going off. The
    // routine is swapped because the table's routines work on a person record, which an extra
    // official does not have.
    if (walkOnStyle(style)) {
        s = kStyles[style].b;
        s.motion = uint16_t(scrStyleMotionAlias(1, set, style));
        s.routine = SUB_ROUTINE_EXTRA_WALK;
    } else {
        bool e1 = style == 0 || style == 1 || style == 6;
        // These two styles draw between the two spots, so they use one more random number than the
        // others.
        if (style == 2 || style == 3) e1 = (mtRandom(256) & 1) != 0;
        s = e1 ? kExtraE1 : kExtraE2;
        s.motion = uint16_t(scrStyleMotionAlias(0, set, e1 ? kRoleE1 : kRoleE2));
    }
    if (shown(k).side == 1) mirror(s, 0.0f, 0.0f);
    SubStaging.extra[k] = s;
}

// Offset (x, z) in the frame of a person facing `facing`: z runs along
// the facing.
void turnOffset(uint16_t facing, float x, float z, float* ox, float* oz) {
    // Facing 49152 is the zero angle and leaves the offset unchanged. Facing 16384 wraps to 32768,
    // a half turn, so (350, -20) becomes (-350, 20).
    const float a = float(int32_t(uint16_t(facing - 49152))) * (2.0f * kPi / 65536.0f);
    const float c = std::cos(a), s = std::sin(a);
    *ox = x * c + z * s;
    *oz = -x * s + z * c;
}

void showActor(PersonRecord* p, int on) {
    MotionCtrl* m = p->motion;
    if (!m) return;
    m->active = uint8_t(on);
    m->modelFlag = 0;
    if (EngineObject* o = mtMotionCtrlObject(m)) {
        objSetVisible(o, on);
        objSetLodFixed(o, 0);
    }
}

// Puts a person at the start of a script. With ref, position and facing are relative to it, so ref
// must already stand in its final place; without ref they are absolute.
void placePerson(int person, const SubScript& s, const PersonRecord* ref) {
    PersonRecord* p = &mtPersons[person % MT_PERSONS];
    MotionCtrl* m = p->motion;
    // A script with a start time stays hidden here, and scrSubstitutionScripts shows it later.
    showActor(p, s.startTime == 0);
    if (m) {
        sysMotionStartAtFrame(m, s.motion, float(s.startFrame));
        m->speed *= s.speedFactor;
        m->mirror = uint8_t(s.mirror);
    }
    mtPersonSetAttention(person, 0);
    p->touchMode = kNoTouch;
    p->pos[1] = 0.0f;
    p->pos[0] = s.x;
    p->pos[2] = s.z;
    p->facing = s.facing;
    if (ref) {
        float ox, oz;
        turnOffset(ref->facing, s.x, s.z, &ox, &oz);
        p->pos[0] = ref->pos[0] + ox;
        p->pos[2] = ref->pos[2] + oz;
        p->facing = uint16_t(ref->facing + s.facing);
    }
    // Movement and target facing are set to the new facing too, so no value from before the scene
    // is left to turn the person away.
    p->moveDir = p->facing;
    SceneActors[person % MT_PERSONS].targetFacing = p->facing;
    p->runSpeed = s.speedWord;
    // The routines use the action step and the wait count as their stage, so both must be zero
    // when a script begins.
    p->actionStep = 0;
    p->waitCount = 0;
    p->sceneTimer = 0;
    p->sceneWait = 0;
    if (m)
        if (EngineObject* o = mtMotionCtrlObject(m)) objRequestRefresh(o);
}

// ref must not be null. When turned is set the offset and facing follow ref's facing, otherwise
// only ref's position is used.
void placeExtra(int k, const SubScript& s, const PersonRecord* ref, int turned) {
    ExtraSceneActor* a = scrExtraActor(k);
    if (!a) return;
    float ox = s.x, oz = s.z;
    uint16_t facing = s.facing;
    if (turned) {
        turnOffset(ref->facing, s.x, s.z, &ox, &oz);
        facing = uint16_t(ref->facing + s.facing);
    }
    a->x = ref->pos[0] + ox;
    a->z = ref->pos[2] + oz;
    a->facing = a->moveDirection = facing;
    a->mirror = uint8_t(s.mirror);
    a->active = 1;
    if (a->object) objSetVisible(a->object, 1);
    scrExtraActorSetMotion(a, s.motion, float(s.startFrame));
    a->frameStep = s.speedFactor * scrBaseFrameStep();
}

// Routines: the person's action step counts the stage.
void chainLoop(SceneContext* c, bool walk) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m) return;
    if (p->actionStep == 0) {
        if (sysMotionEnded(m)) {
            sysMotionChainNext(m);
            p->actionStep = 1;
        }
    } else {
        sysMotionKeepInLoop(m);
    }
    // Read after the chaining above, so the run speed already follows the new motion in the frame
    // of the change. Motions not listed below leave the speed alone.
    const uint16_t id = m->motionId;
    if (walk) {
        if (id == 1166) plApproachRunSpeed(p->index, 1280, 32);
        return;
    }
    const int32_t rate = int32_t(p->tiredness) + 32;
    if (id == 1033) plApproachRunSpeed(p->index, 3328, rate);
    else if (id == 701 || id == 1034 || id == 1035 || id == 1036) plApproachRunSpeed(p->index, 4352, rate);
}
void routineChainLoop(SceneContext* c) { chainLoop(c, false); }
void routineChainLoopWalk(SceneContext* c) { chainLoop(c, true); }
// Repeats the motion's section by jumping back to its start. A motion whose section is empty is
// left to run on.
void routineHold(SceneContext* c) {
    MotionCtrl* m = c->person->motion;
    if (!m) return;
    const int start = sysMotionSectionStart(m->motionId), end = sysMotionSectionEnd(m->motionId);
    if (end > start && m->frame >= float(end)) m->frame = float(start);
}
constexpr float kWalkOnFirst = 602.0f, kWalkOnLast = 720.0f;
// Replays frames 602 to 720 once: the first arrival at 720 jumps back and sets the wait count, the
// second raises the action step and lets the motion run past.
void routineWalkOn(SceneContext* c) {
    PersonRecord* p = c->person;
    MotionCtrl* m = p->motion;
    if (!m || p->actionStep != 0 || m->frame < kWalkOnLast) return;
    if (p->waitCount == 0) {
        p->waitCount = 1;
        m->frame = kWalkOnFirst;
        return;
    }
    p->actionStep = 1;
}
using SubRoutineFn = void (*)(SceneContext*);
// Indexed by the script's routine number, so the order must match the SUB_ROUTINE values. Null
// entries are skipped by the caller.
const SubRoutineFn kRoutines[SUB_ROUTINES] = {nullptr, routineChainLoop, routineChainLoopWalk, routineHold, routineWalkOn, nullptr};

constexpr uint16_t kExtraWalkMotion = 1166;
void extraWalk(ExtraSceneActor* a) {
    const int32_t length = sysMotionLength(kExtraWalkMotion);
    // The length test keeps a motion of length zero from being restarted on each call.
    if (a->motion != kExtraWalkMotion || (length > 0 && a->frame >= float(length))) scrExtraActorSetMotion(a, kExtraWalkMotion, 0.0f);
}

}  // namespace

// Script 0 is the official, odd scripts are players coming on and even ones players going off.
// Other functions here rely on this numbering through (n - 1) / 2.
int scrSubstitutionScriptPerson(int script) {
    const SubstitutionScenePersons& w = SubstitutionPersons;
    switch (script) {
    case 0: return 0;
    case 1: return w.inPerson[0];
    case 2: return w.outPerson[0];
    case 3: return w.inPerson[1];
    case 4: return w.outPerson[1];
    default: return SUB_NO_PERSON;
    }
}

int scrExtraOfficialUsed(int k) {
    if (k < 0 || k > 1 || !exists(k)) return 0;
    // One walk-on style decides for both pairs: with styles 7 and 2 the first pair gets an extra
    // official and the second none, whatever the location.
    if (walkOnStyle(styleOf(0)) || walkOnStyle(styleOf(1))) return walkOnStyle(styleOf(k)) ? 1 : 0;
    const uint8_t location = mtSceneGetStadium();
    for (uint8_t l : kNoExtraLocations)
        if (l == location) return 0;
    // Outside the walk-on styles there is at most one extra official, and it belongs to the first
    // pair.
    return k == 0 ? 1 : 0;
}

// Chooses the styles and rebuilds all scripts from the tables. It must run before
// scrSubstitutionPlaceActors, which reads and changes them.
int scrSubstitutionStyles() {
    const int r = mtRandom(4096);
    SubStyleInput in[2] = {};
    for (int k = 0; k < 2; k++) {
        if (!exists(k)) continue;
        const SubstitutionShown& s = shown(k);
        in[k].shown = 1;
        in[k].hasOutgoing = hasOutgoing(k) ? 1 : 0;
        in[k].code = s.code;
        in[k].forced = mtSquadForcedReason(mtSquadRecord(s.side & 1u, s.out % MT_SQUAD_SLOTS)) > 2 ? 1 : 0;
        in[k].sideLeads = recGetTeamScore(s.side, 1) > recGetTeamScore(s.side ^ 1, 1) ? 1 : 0;
    }
    scrSubstitutionChooseStyles(in, r, SubstitutionWork.style);
    SubStagingState& st = SubStaging;
    // The upper five bits hold the row choice, and 120 >> 3 is 15, which makes buildShots draw a
    // row. Side 1 with mark 3 gives 127, still 15; the sum of side * 4 and mark must stay below 8.
    SubstitutionWork.shotChoice = uint8_t(120 + (exists(0) ? shown(0).side * 4 + shown(0).mark : 0));
    st.boardTime = SUB_BOARD_TIME;
    const int set = scrStyleMotionSetIndex();
    SubstitutionWork.motionSet = uint8_t(set);
    st.script[0] = officialScript(styleOf(0));
    for (int k = 0; k < 2; k++) {
        st.script[1 + 2 * k] = st.script[2 + 2 * k] = {};
        st.extraUsed[k] = 0;
        const uint8_t style = styleOf(k);
        // Guards the nine-row table. The pair's scripts have been cleared just above and stay
        // empty.
        if (style >= 9) continue;
        SubScript a = kStyles[style].a, b = kStyles[style].b;
        a.motion = uint16_t(scrStyleMotionAlias(kRoleA, set, style));
        b.motion = uint16_t(scrStyleMotionAlias(kRoleB, set, style));
        if (shown(k).side == 1) {
            mirror(a, 0.0f, 0.0f);
            mirror(b, kStyles[style].offsetX, kStyles[style].offsetZ);
        }
        st.script[1 + 2 * k] = a;
        st.script[2 + 2 * k] = b;
    }
    for (int k = 0; k < 2; k++)
        if (scrExtraOfficialUsed(k)) bindExtra(k, set);
    return 1;
}

void scrSubstitutionPlaceActors() {
    SubStagingState& st = SubStaging;
    ScenePropList[0].typeWords[0] = ScenePropList[1].typeWords[0] = 0;
    scrPropStep(&ScenePropList[0], 0, 0, nullptr, nullptr, 0.0f, 1);
    // Moves the second player coming on further out so that the two do not share a spot: 350 + 350
    // = 700. This changes the stored script, so a second call without new scripts would add the
    // distance again.
    if (sameSide()) st.script[3].x += st.script[1].x;
    const PersonRecord* official = &mtPersons[0];
    // The order matters: the official comes first, then each player coming on before the one going
    // off, because each is placed relative to an earlier one.
    for (int n = 0; n < SUB_SCRIPTS; n++) {
        // For n = 0 the division truncates to 0, so k is a valid index for the official as well.
        const int k = (n - 1) / 2;
        const int who = scrSubstitutionScriptPerson(n);
        const bool outgoing = n == 2 || n == 4;
        const int ref = n == 0 ? -1 : outgoing ? scrSubstitutionScriptPerson(n - 1) : 0;
        if (who == SUB_NO_PERSON) {
            // A walk-on style shows the player going off through an extra official.
            if (outgoing && exists(k) && walkOnStyle(styleOf(k)) && st.extraUsed[k] && ref != SUB_NO_PERSON)
                placeExtra(k, st.extra[k], &mtPersons[ref], 1);
            continue;
        }
        if (n > 0 && !exists(k)) continue;
        placePerson(who, st.script[n], ref < 0 || ref == SUB_NO_PERSON ? nullptr : &mtPersons[ref]);
    }
    const uint32_t mask = SubstitutionPersons.mask;
    for (int i = 1; i < MT_PERSONS; i++) {
        if ((mask >> i) & 1) continue;
        PersonRecord* p = &mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(p);
        if (!sq || !sq->usable || !p->motion) continue;
        // People outside the scene are hidden if they stand in the strip around the official,
        // where they would be in the way of the actors; all others are shown.
        const bool byOfficial = std::fabs(p->pos[0]) < kStripX && p->pos[2] > kStripZ;
        showActor(p, byOfficial ? 0 : 1);
        sysMotionBlendDone(p->motion);
        if (EngineObject* o = mtMotionCtrlObject(p->motion)) objRequestRefresh(o);
    }
    // Only the standing extra officials are placed here. Those of walk-on styles depend on the
    // player coming on and were handled in the script loop.
    for (int k = 0; k < SUB_EXTRA_SCRIPTS; k++) {
        if (!st.extraUsed[k] || walkOnStyle(styleOf(k))) continue;
        placeExtra(k, st.extra[k], official, 0);
    }
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord* p = &mtPersons[i];
        const SquadParamRecord* sq = mtPersonSquad(p);
        const bool actor = (mask >> i) & 1;
        if (!actor && !(sq && sq->usable)) continue;
        // The scene's actors are left to their motions alone, while the other usable players get
        // the stoppage stand. Person 0 is outside this loop and is set below.
        p->actionState = uint8_t(actor ? ACT_75_ANIMATE_ONLY : ACT_253_STOPPAGE_STAND);
        p->actionStep = 0;
        p->subStep = 0;
    }
    mtPersons[0].actionState = ACT_75_ANIMATE_ONLY;
    if (mtBall) mtBall->pos[1] = kBallAway;
    // Lets scrSubstitutionBoard start; at step 0 it does nothing.
    st.boardStep = 1;
}

// Runs one frame of the scripts. Each routine acts before the motion advances, so a frame it has
// set is the one the advance starts from.
void scrSubstitutionScripts() {
    const SubStagingState& st = SubStaging;
    const float step = scrBaseFrameStep();
    for (int n = 0; n < SUB_SCRIPTS; n++) {
        const int who = scrSubstitutionScriptPerson(n);
        if (who == SUB_NO_PERSON || (n > 0 && !exists((n - 1) / 2))) continue;
        const SubScript& s = st.script[n];
        PersonRecord* p = &mtPersons[who % MT_PERSONS];
        if (!p->motion) continue;
        // The start time is divided by the frame step to get a frame number: 60 with a step of 2
        // gives frame 30. The actor is shown on that exact frame.
        if (s.startTime && SubSceneWork.frames == uint32_t(float(s.startTime) / step)) showActor(p, 1);
        SceneContext c = {p, &SceneActors[who % MT_PERSONS]};
        if (s.routine < SUB_ROUTINES && kRoutines[s.routine]) kRoutines[s.routine](&c);
        // A hidden actor's motion does not advance, so it still stands at its start frame when it
        // appears.
        if (p->motion->active) scrMotionAdvance(&c);
        else p->motion->playCount = 0;
    }
    for (int k = 0; k < SUB_EXTRA_SCRIPTS; k++) {
        if (!st.extraUsed[k]) continue;
        ExtraSceneActor* a = scrExtraActor(k);
        if (!a || !a->active) continue;
        scrExtraActorStep(a);
        if (st.extra[k].routine == SUB_ROUTINE_EXTRA_WALK) extraWalk(a);
    }
}
