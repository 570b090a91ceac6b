// Action state 74: the persons of the penalty shoot-out. Watchers stand in
// the centre circle (the leading side's three arm in arm), the kicker and
// the keeper react after each kick, and after the deciding kick the winners
// run to the player who decided it and celebrate while the losers despair.
#include "match/scenes/programs/shootoutscene.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/actions.h"
#include "match/camera/camera.h"
#include "match/camera/camview.h"
#include "match/control/control.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/walk.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/hud.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/waitreaction.h"
#include "match/scenes/programs/shootoutscene_kit.h"
#include "match/setpiece/behavioursetters.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/fkchoice.h"
#include "match/teamai/settle.h"
#include "runtime/fade.h"
#include "matchui/pauseflags.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/resslot.h"

ShootoutSceneRecord ShootoutScene;

namespace {
using namespace sokit;

constexpr int kSceneSlot = 5;
// Bound for the action step in scrShootoutScene; it has to match the length of kStepTable.
constexpr int kSteps = 38;
// Has no step in scrShootoutRoleStepOf, and tells scrShootoutWalkToTarget that no gesture is due
// on the way.
constexpr uint8_t kNoRole = 255;
constexpr float kGoalX = -13465.0f;  // every kick goes at the -x goal
constexpr float kKeeperWaitX = -12953.0f;
constexpr float kKeeperWaitZ = 5160.0f;

uint32_t fps() { return scrFramesPerSecond(); }
uint32_t seconds(uint32_t s) { return s * fps(); }
uint32_t timer() { return mtShootout.timer; }
int score(int side) { return recGetShootoutScore(side & 1); }
bool decided() { return mtScoreMarginTest(score(0), score(1)) != 0; }
// 1 is a goal, 0 a miss, and 255 a kick whose result is still open.
uint8_t kickResult() { return mtShootoutResult; }
bool isKeeper(const PersonRecord* p) { return p->index == 1 || p->index == 12; }
int ownScore(const PersonRecord* p) { return score(p->side); }
int otherScore(const PersonRecord* p) { return score(p->side ^ 1); }
bool leads(const PersonRecord* p) { return ownScore(p) > otherScore(p); }

EngineObject* objectOf(const PersonRecord* p) { return p->motion ? p->motion->object : nullptr; }
void setVisible(const PersonRecord* p, int on) {
    if (EngineObject* o = objectOf(p)) objSetVisible(o, on);
}
void callMethod(const PersonRecord* p, int slot) {
    if (EngineObject* o = objectOf(p)) objCallMethod(o, slot);
}
void setLodFixed(const PersonRecord* p) {
    if (EngineObject* o = objectOf(p)) objSetLodFixed(o, 1);
}
void start(PersonRecord* p, int id, float frame) {
    if (p->motion) sysMotionStartAtFrame(p->motion, id, frame);
}
void keepInLoop(PersonRecord* p) {
    if (p->motion) sysMotionKeepInLoop(p->motion);
}
// A scene motion the loaded file lacks starts nothing.
void startAlias(PersonRecord* p, uint32_t number) {
    const uint32_t id = scrAliasOfSceneMotion(number);
    if (id != MOTION_NONE) start(p, int(id), 0.0f);
}
int64_t distSq(const PersonRecord* a, const PersonRecord* b) {
    return mtDistSqWhole(a->pos[0], a->pos[2], b->pos[0], b->pos[2]);
}
void faceTowardWant(PersonRecord* p, uint32_t maxStep) {
    p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, maxStep));
    p->moveDir = p->facing;
}
SceneContext* context(uint32_t person) { return scrGetContext(person); }
PersonRecord* kicker() { return context(mtShootout.kicker)->person; }
PersonRecord* keeper() { return context(mtShootout.keeper)->person; }
bool isKicker(const PersonRecord* p) { return p->index == mtShootout.kicker; }
bool isKeeperOfKick(const PersonRecord* p) { return p->index == mtShootout.keeper; }
bool inSituation8() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT; }
// The kick count is 0 until the first kick is over, so the spots are drawn for that kick and
// reused after it.
bool watchersPlaced() { return mtShootout.kickCount > 0; }

// Puts a person whose role is already set into the scene state. The step is cleared first and the
// role's step written last; a role without one leaves him in step 0, where roleDispatch decides.
void commit(SceneContext* c) {
    PersonRecord* p = c->person;
    p->actionState = ACT_74_SHOOTOUT_PERSON;
    p->actionStep = 0;
    aiSetBehaviour(p->index, BEH_55_SCENE_HELD);
    scrShootoutRoleStep(c);
}

// The hero of a watcher: the kicker when he plays for the watcher's side,
// else the keeper.
PersonRecord* heroOf(const PersonRecord* p) {
    PersonRecord* k = kicker();
    return (k->side & 1) == (p->side & 1) ? k : keeper();
}
void faceHero(PersonRecord* p) {
    const PersonRecord* h = heroOf(p);
    p->moveDir = angleTo(p, h->pos[0], h->pos[2]);
    p->facing = p->moveDir;
}
// Reaching the hero (within 2048 units) ends the scene.
void endAtHero(const PersonRecord* p) {
    if (distSq(p, heroOf(p)) < 4194304) mtShootout.endFlag = 1;
}

// Counts the kick in progress, with side 0 kicking first. At kick count 4 side 0 has 3 and side 1
// has 2; at 5 both have 3. The two add up to the kick count plus 1, which the callers use to get
// the other side's number.
int kicksByOwnSide(const PersonRecord* p) {
    const int k = mtShootout.kickCount;
    return (p->side & 1) == 0 ? k / 2 + 1 : k / 2 + (k & 1);
}

// Gives a goalkeeper the side of the next person, an outfield player of his own team, so that
// score comparisons treat him as one of them. scrShootoutRestoreSides puts the saved sides back.
void keeperTakesMateSide(PersonRecord* p) {
    if (isKeeper(p)) p->side = context(uint32_t(p->index + 1))->person->side;
}

void hiddenWatchers(const PersonRecord* p, bool* hidden) {
    const int i = p->index;
    // The last three of each team are left out of the picture unless one of them is the kicker or
    // his partner.
    const bool far = (i >= 9 && i <= 11) || (i >= 20 && i <= 22);
    *hidden = far && i != SetPieceKicker && i != SetPiecePartner;
    setVisible(p, *hidden ? 0 : 1);
}

// The line of three forms only round a leading side with all three present
// and none of them the kicker.
int lineStep(const PersonRecord* p) {
    // The reaction word serves here as the watcher's place: 0 to 2 are the members of the line, 3
    // and 4 stand alone.
    const uint16_t slot = context(p->index)->actor->reaction;
    static constexpr int kFirst[3] = {0, -1, -2};
    static constexpr int kStart[3] = {8, 11, 14};
    if (slot <= 2) {
        bool ok = leads(p);
        for (int k = 0; k < 3 && ok; k++) {
            // Walks over the whole line from whichever member asks. Person 7 in place 2 starts at
            // 7 - 2 = 5 and checks 5, 6 and 7, so all three reach the same answer and form the
            // line together or not at all.
            const int i = p->index + kFirst[slot] + k;
            if (i < 1 || i >= MT_PERSONS) { ok = false; break; }
            const PersonRecord* q = context(uint32_t(i))->person;
            if (isKicker(q) || !q->motion || !q->motion->active) ok = false;
        }
        return ok ? kStart[slot] : 17;
    }
    return slot == 4 ? 20 : 17;
}

void watcherStep(SceneContext* c) {
    PersonRecord* p = c->person;
    setMirror(p, 0);
    p->actionStep = uint16_t(lineStep(p));
    // scrShootoutPlaceFinal makes the same choice of object method from the camera flags.
    callMethod(p, camGetFlags() == 0 ? 2 : 1);
    aiSetBehaviour(p->index, BEH_55_SCENE_HELD);
    setLodFixed(p);
}

void placeKeeperAside(PersonRecord* p) {
    p->pos[0] = kKeeperWaitX;
    p->pos[2] = p->index == 1 ? -kKeeperWaitZ : kKeeperWaitZ;
}

// Step 0: what the person does by the shoot-out's step.
void roleDispatch(SceneContext* c) {
    PersonRecord* p = c->person;
    switch (mtSituationStepNow()) {
    case SHOOTOUT_4_PLACE_KICK:
        if (isKicker(p)) scrShootoutKickerPreKick(c);
        else if (isKeeperOfKick(p)) scrShootoutKeeperPreKick(c);
        else scrShootoutPlaceWatcher(c);
        break;
    case SHOOTOUT_5_RUN_UP:
        scrShootoutPlaceWatcher(c);
        break;
    case SHOOTOUT_6_KICK:
    case SHOOTOUT_7_END:
        if (isKicker(p)) {
            // A kicker already in run motion 1034 or 1035 goes on running off in step 5; otherwise
            // he slows down in step 3.
            const uint16_t m = motionOf(p);
            p->actionStep = m == 1034 || m == 1035 ? 5 : 3;
        } else if (mtSituationStepNow() == SHOOTOUT_7_END) {
            scrShootoutPlaceFinal(c);
        }
        break;
    default:
        break;
    }
}

// Only plays the motion on. Step 2 has no exit of its own, so the keeper's next step has to be
// written from outside it.
void keeperWait(SceneContext* c) { scrMotionAdvance(c); }

using StepFn = void (*)(SceneContext*);
void lineStart(SceneContext* c);
void lineWatch(SceneContext* c) { scrShootoutLineWatch(c); }
void lineRun(SceneContext* c) { scrShootoutLineRun(c); }

// Indexed by the action step. The fifteen line entries must stay in groups of three from 8 on,
// because lineRow finds the row from the step by division.
const StepFn kStepTable[kSteps] = {
    roleDispatch,                 // 0
    scrShootoutPreKickRun,        // 1
    keeperWait,                   // 2
    scrShootoutKickerAfterKick,   // 3
    scrShootoutWalkToTarget,      // 4
    scrShootoutKickerRunOff,      // 5
    scrShootoutKeeperCarry,       // 6
    scrShootoutKeeperCarry,       // 7
    lineStart, lineWatch, lineRun,   // 8-10
    lineStart, lineWatch, lineRun,   // 11-13
    lineStart, lineWatch, lineRun,   // 14-16
    lineStart, lineWatch, lineRun,   // 17-19
    lineStart, lineWatch, lineRun,   // 20-22
    scrShootoutKeeperFinal,       // 23
    scrShootoutTurnToMate,        // 24
    scrShootoutRunToPoint,        // 25
    scrShootoutCelebrationPlay,   // 26
    scrShootoutReactionStart,     // 27
    scrShootoutReactionPlay,      // 28
    scrShootoutGestureStart,      // 29
    scrShootoutGestureSecond,     // 30
    scrShootoutChainEnd,          // 31
    scrShootoutGesture2Start,     // 32
    scrShootoutGestureSecond,     // 33
    scrShootoutChainEnd,          // 34
    scrShootoutChainEnd,          // 35
    scrShootoutKeeperTurnStart,   // 36
    scrShootoutKeeperTurnPlay,    // 37
};

// The step number itself, 8, 11, 14, 17 or 20, is passed on as the kind of line.
void lineStart(SceneContext* c) { scrShootoutLineStart(c, c->person->actionStep); }

}  // namespace

// These accessors reuse general fields of the person. The spots must last from kick to kick, so
// nothing else may write stateWordA or stateWordB of a watcher during the shoot-out.
int32_t& scrShootoutSpotX(PersonRecord* p) { return p->stateWordA; }
int32_t& scrShootoutSpotZ(PersonRecord* p) { return p->stateWordB; }
int32_t& scrShootoutKickerMark(PersonRecord* p) { return p->kickRunSpeed; }
uint16_t& scrShootoutTurnWord(PersonRecord* p) { return p->auxDir; }

int scrShootoutSceneFile() { return sysMotionBankFindFile(resGetLoadedFileId(kSceneSlot)); }

// Needed because the end of the shoot-out changes the goalkeepers' sides; the flag makes the
// restore happen once.
void scrShootoutSaveSides() {
    ShootoutScene.savedSide[0] = context(1)->person->side;
    ShootoutScene.savedSide[1] = context(12)->person->side;
    ShootoutScene.sidesSaved = 1;
}

void scrShootoutRestoreSides() {
    if (!ShootoutScene.sidesSaved) return;
    context(1)->person->side = ShootoutScene.savedSide[0];
    context(12)->person->side = ShootoutScene.savedSide[1];
    ShootoutScene.sidesSaved = 0;
}

void scrShootoutScene(int person) {
    SceneContext* c = context(uint32_t(person));
    const uint16_t step = c->person->actionStep;
    if (step < kSteps) kStepTable[step](c);
}

// Maps a role to its first step: 27 for a single reaction motion, 29 and 32 for gestures, 36 for
// the keeper's turns. Unknown roles give -1, and scrShootoutRoleStep then leaves the step alone.
int scrShootoutRoleStepOf(int role) {
    switch (role) {
    case 0: case 4: case 10: case 13: case 17: case 18: case 19: return 32;
    case 1: case 3: case 8: case 36: return 29;
    case 2: case 5: case 6: case 7: case 9: case 11: case 12: case 14: case 15: case 16: return 27;
    default: break;
    }
    if ((role >= 20 && role <= 35) || (role >= 46 && role <= 49)) return 27;
    if (role >= 37 && role <= 45) return 36;
    return -1;
}

void scrShootoutRoleStep(SceneContext* c) {
    const int step = scrShootoutRoleStepOf(c->actor->role);
    if (step >= 0) c->person->actionStep = uint16_t(step);
}

// Goalkeepers, opponents, inactive persons and those at x exactly 13465 are passed over. With
// nobody left the result is null, which callers have to test.
SceneContext* scrShootoutNearestMate(SceneContext* c) {
    const PersonRecord* p = c->person;
    SceneContext* best = nullptr;
    int64_t bestD = 0;
    for (uint32_t i = 1; i < MT_PERSONS; i++) {
        SceneContext* q = context(i);
        const PersonRecord* o = q->person;
        if (o == p || isKeeper(o) || (o->side & 1) != (p->side & 1)) continue;
        if (!o->motion || !o->motion->active || o->pos[0] == 13465.0f) continue;
        const int64_t d = distSq(p, o);
        if (!best || d < bestD) {
            best = q;
            bestD = d;
        }
    }
    return best;
}

// Counts the others on his side who stand in place 4. He is left out himself, so his old value
// does not affect the new draw.
int scrShootoutSlot4Count(SceneContext* c) {
    const PersonRecord* p = c->person;
    int n = 0;
    for (uint32_t i = 1; i < MT_PERSONS; i++) {
        SceneContext* q = context(i);
        if (q != c && (q->person->side & 1) == (p->side & 1) && q->actor->reaction == 4) n++;
    }
    return n;
}

int scrShootoutAltFileAllowed() {
    static constexpr uint8_t kKinds[] = {0, 6, 8, 9, 12, 13, 17, 23, 24, 25, 29, 30, 31, 33};
    for (uint8_t k : kKinds)
        if (MatchStoppageKind == k) return 1;
    return 0;
}

void scrShootoutAssignSpots(SceneContext* c) {
    PersonRecord* p = c->person;
    const int i = p->index;
    if (isKeeper(p)) return;
    scrShootoutSpotX(p) = -mtRandom(1792);
    const int k = i >= 12 ? i - 11 : i;
    // The spots fan out from the middle by 256 for each shirt position. Person 8 is centred on -(8
    // + 3) x 256 = -2816 and person 19, also position 8, on +2816.
    if (i <= 11) scrShootoutSpotZ(p) = -(k + 3) * 256 - mtRandomSpread(256);
    else scrShootoutSpotZ(p) = (k + 3) * 256 + mtRandomSpread(256);
    // The first of each line stands 1024 further toward the goal, and the next two take their
    // spots from his.
    if (i == 5 || i == 16) {
        c->actor->reaction = 0;
        scrShootoutSpotX(p) -= 1024;
    } else if (i == 6 || i == 17 || i == 7 || i == 18) {
        // Beside the first of the line, whose spot is drawn first.
        const PersonRecord* first = context(uint32_t(i - (i == 6 || i == 17 ? 1 : 2)))->person;
        const bool second = i == 6 || i == 17;
        c->actor->reaction = second ? 1 : 2;
        scrShootoutSpotX(p) = scrShootoutSpotX(const_cast<PersonRecord*>(first)) + (second ? 16 : 20);
        scrShootoutSpotZ(p) = scrShootoutSpotZ(const_cast<PersonRecord*>(first)) + (second ? -96 : -192);
    } else {
        // Place 4 is open to a draw only while fewer than three others on his side hold it; after
        // that he gets place 3.
        c->actor->reaction = uint16_t(scrShootoutSlot4Count(c) >= 3 ? 3 : 3 + mtRandom(2));
    }
}

void scrShootoutPlaceWatcher(SceneContext* c) {
    PersonRecord* p = c->person;
    if (isKicker(p) || isKeeperOfKick(p)) return;
    // Done before the positions are set, since they are read from the spots drawn here.
    if (!watchersPlaced()) scrShootoutAssignSpots(c);
    if (!isKeeper(p)) {
        p->pos[0] = float(scrShootoutSpotX(p));
        p->pos[2] = float(scrShootoutSpotZ(p));
    }
    bool hidden;
    hiddenWatchers(p, &hidden);
    if (hidden) return;
    // The goalkeeper not facing this kick waits beside the area, looking at the goal, in a gesture
    // that loops without end. scrShootoutKeeperFinal clears that count later.
    if (isKeeper(p)) {
        placeKeeperAside(p);
        p->facing = angleTo(p, kGoalX, 0.0f);
        p->runSpeed = 0;
        c->actor->role = 8;
        p->waitCount = kEndless;
        scrShootoutRoleStep(c);
        return;
    }
    watcherStep(c);
}

// Places everyone but the kicker and his keeper for the deciding moment. Leading players take up
// the watchers' lines again, ready to run; the others get a role of despair. The leading side's
// spare goalkeeper is made inactive and hidden.
void scrShootoutPlaceFinal(SceneContext* c) {
    PersonRecord* p = c->person;
    if (isKicker(p) || isKeeperOfKick(p)) return;
    bool hidden;
    hiddenWatchers(p, &hidden);
    if (hidden) return;
    // Has to come before leads, which compares the scores by the person's side.
    keeperTakesMateSide(p);
    if (leads(p)) {
        if (isKeeper(p)) {
            if (p->motion) p->motion->active = 0;
            setVisible(p, 0);
            return;
        }
        watcherStep(c);
        return;
    }
    if (isKeeper(p)) placeKeeperAside(p);
    p->facing = angleTo(p, kGoalX, 0.0f);
    scrShootoutTarget(p->index);
    if (c->actor->reaction == 4) {
        c->actor->role = 2;
    } else {
        static constexpr uint8_t kRoles[6] = {8, 1, 17, 9, 10, 6};
        c->actor->role = kRoles[mtRandom(6)];
    }
    const uint8_t r = c->actor->role;
    // These roles get 0 to 3 extra rounds of their loop, so players with the same gesture do not
    // finish together.
    if (r == 8 || r == 1 || r == 17 || r == 2 || r == 6) p->waitCount = uint16_t(mtRandom(4));
    scrShootoutRoleStep(c);
    callMethod(p, camGetFlags() == 0 ? 2 : 1);
    setLodFixed(p);
}

// Sets where a person goes next and the direction to it. Before the decision goalkeepers return
// beside the area and others toward the halfway line. After it the leaders go to the place the
// loaded scene file celebrates at, and the others to the touch line at z 8729.
void scrShootoutTarget(int person) {
    PersonRecord* p = context(uint32_t(person))->person;
    float x, z;
    if (!decided()) {
        if (person == 1) x = -12441.0f, z = -5160.0f;
        else if (person == 12) x = -12441.0f, z = 5160.0f;
        else x = 0.0f, z = (p->side & 1) ? 5004.5f : -5004.5f;
    } else if (leads(p)) {
        // The loaded file decides the place, so the run ends where that file's celebration is set.
        const int file = scrShootoutSceneFile();
        const float pz = p->pos[2];
        if (file == SHOOTOUT_FILE_GOAL) {
            // The run round the goal is split by where he starts: from z -500 he aims at -13209,
            // -2231, and from z -2000 at the point further out and behind, -13833, -3255.
            if (pz <= -951.0f) x = -13833.0f, z = -3255.0f;
            else if (pz < 0.0f) x = -13209.0f, z = -2231.0f;
            else if (pz > 0.0f && pz < 951.0f) x = -13209.0f, z = 2231.0f;
            else x = -13833.0f, z = 3255.0f;
        } else if (file == SHOOTOUT_FILE_CORNER) {
            x = -13465.0f, z = pz <= 0.0f ? -8729.0f : 8729.0f;
        } else {
            x = 0.0f, z = (p->side & 1) ? 2909.6667f : -2909.6667f;
        }
    } else {
        // He keeps his own x and goes straight to the line when he is within 8192 of the halfway
        // line; from further away he heads for x 0.
        x = std::fabs(p->pos[0]) < 8192.0f ? p->pos[0] : 0.0f;
        z = 8729.0f;
    }
    p->targetX = x;
    p->targetZ = z;
    p->wantDir = angleTo(p, x, z);
}

void scrShootoutClientResync() {
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        SceneContext* c = context(i);
        PersonRecord* p = c->person;
        if (isKicker(p)) {
            if (kickResult() == 0) scrShootoutKickerMissed(1);
            else scrShootoutKickerScored(p->index, 1);
            continue;
        }
        // Starts the motion again at the frame it is on, which sets it up anew without moving it
        // on.
        if (p->motion) sysMotionStartAtFrame(p->motion, p->motion->motionId, p->motion->frame);
        if (isKeeperOfKick(p)) scrShootoutKeeperReact();
    }
}

// ---- the kicker and the keeper ----

void scrShootoutKickerPreKick(SceneContext* c) {
    PersonRecord* p = c->person;
    spPlaceTakerForRunUp(p->index, 32768);
    const int kind = mtRandom(2) == 0 ? 18 : 19;
    // The facing and position written here replace whatever spPlaceTakerForRunUp set. The ball is
    // kicked toward -x, so he stands 544 behind it facing 32768.
    p->facing = p->moveDir = 32768;
    p->pos[0] = mtBall->pos[0] + 544.0f;
    p->pos[2] = mtBall->pos[2];
    startAlias(p, uint32_t(kind));
    mtHudShootoutShow(0);
    mtHudRequest31Set();
    mtHudRequest19Set(0);
    p->actionState = ACT_74_SHOOTOUT_PERSON;
    p->actionStep = 1;
}

void scrShootoutKeeperPreKick(SceneContext* c) {
    PersonRecord* p = c->person;
    startAlias(p, mtRandom(2) == 0 ? 304u : 305u);
    // Only the step is written; the keeper keeps his present action state until
    // scrShootoutKeeperReact takes him over.
    p->actionStep = 2;
}

void scrShootoutPreKickRun(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const int32_t k = scrSceneMotionOfAlias(motionOf(p));
    uint32_t limit = 0;
    if (k == 18 || k == 19) {
        // While he handles the ball it is put at a point taken from his motion each frame. From
        // frame 160 of scene motion 18, or 146 of 19, it stays where it was last put.
        if (mtMotionFrameOf(p) < (k == 18 ? 160.0f : 146.0f)) {
            float out[3];
            scrMotionRootPoint(c, motionOf(p), int(mtMotionFrameOf(p)), p->facing, mirrorOf(p), 1, out);
            mtBall->pos[0] = out[0];
            mtBall->pos[1] = out[1];
            mtBall->pos[2] = out[2];
        }
        limit = seconds(4);
    } else if (motKindOfExtraMotion(motionOf(p)) == 15) {
        p->runSpeed = 0;
        keepInLoop(p);
        limit = seconds(1);
    }
    // The limit stays 0 in other motions, so the timer does not run then. With one, the kick
    // becomes ready after 4 seconds of the opening motion or 1 second of the waiting one.
    if (limit) {
        mtShootout.timer++;
        if (mtShootout.timer >= limit) mtShootout.ready = 1;
    }
    // The fade is stepped only in the first second and while the kick is not ready. Until it is
    // finished the skip buttons are not read.
    if (mtShootout.timer < seconds(1) && !mtShootout.ready && !sysFade(0, 16)) return;
    scrSetSkipPads(uint32_t(SetPieceKicker));
    if (scrSkipPressed() & (0x8 | 0x1000)) mtShootout.ready = 1;
}

// Step 3: slows the kicker down and waits for the result. A goal or a miss hands him to the
// matching reaction; with the result still open after one second he turns toward his target, and
// after six seconds he reacts as if he had missed.
void scrShootoutKickerAfterKick(SceneContext* c) {
    PersonRecord* p = c->person;
    keepInLoop(p);
    plDecelerate(p->index, 1024);
    const bool dec = decided();
    switch (kickResult()) {
    case 1:
        // He is held for two seconds after a goal unless his motion is already 0.
        if (motionOf(p) != 0 && timer() <= seconds(2)) return;
        // Pausing is barred only when the reaction has really begun and the goal decided the
        // shoot-out.
        if (scrShootoutKickerScored(p->index, dec) && dec) PauseFlags.allowed = 0;
        return;
    case 0:
        scrShootoutKickerMissed(dec);
        return;
    case 255:
        if (timer() > seconds(6)) {
            scrShootoutKickerMissed(dec);
        } else if (timer() > seconds(1)) {
            const uint16_t m = motionOf(p);
            // The mark, once set to 255, keeps him stepping round on later calls, when his motion
            // is no longer one of the two that started it.
            if (m == 274 || m == 0 || scrShootoutKickerMark(p) == 255) {
                scrShootoutTarget(p->index);
                plStepMotion908Dir(p->index, p->wantDir);
                if (p->motion && motionOf(p) != m) sysMotionBlendFromPose(p->motion, 8);
                scrShootoutKickerMark(p) = 255;
            }
        }
        return;
    default:
        return;
    }
}

// Step 5: carries on a run according to its motion. Most motions only approach a speed and return;
// 1034 and 1035 go on to the two-stage run below, which goes straight on first and then turns
// toward the target while waiting for a chance to react.
void scrShootoutKickerRunOff(SceneContext* c) {
    PersonRecord* p = c->person;
    ShootoutSceneRecord& s = ShootoutScene;
    p->moveDir = p->facing;
    keepInLoop(p);
    // A tired player changes speed faster but tops out lower: at tiredness 10 the rate is 42 x 14
    // / 10 = 58 and the full speed 5120 - 120 = 5000.
    const int32_t rate = (int32_t(p->tiredness) + 32) * 14 / 10;
    const uint16_t m = motionOf(p);
    switch (m) {
    case 1022:
        if (atFrame(p, 36.0f) && p->motion) p->motion->frame = 0.0f;
        p->facing = angleTo(p, kicker()->pos[0], kicker()->pos[2]);
        p->runSpeed = 5120;
        return;
    case 1032:
        plApproachRunSpeed(p->index, 5120 - 12 * int32_t(p->tiredness), rate);
        if (mtSituationStepNow() == SHOOTOUT_7_END) {
            scrShootoutTarget(p->index);
            faceTowardWant(p, 128);
        }
        return;
    case 1033:
        plApproachRunSpeed(p->index, 3328, 32);
        return;
    case 1034:
    case 1035:
        break;
    default:
        plApproachRunSpeed(p->index, 5120 - 12 * int32_t(p->tiredness), rate);
        return;
    }
    // A kicker in this run has taken his kick, so the shoot-out moves from the run-up to the kick
    // step here.
    if (mtSituationStepNow() == SHOOTOUT_5_RUN_UP) mtSetSeqState(SEQ_2_STEP, SHOOTOUT_6_KICK);
    if (atFrame(p, 38.0f) && p->motion) p->motion->frame = 0.0f;
    scrShootoutTarget(p->index);
    if (s.kickerRunStage == 0) {
        plApproachRunSpeed(p->index, 4352, rate);
        // He runs straight until he passes a line that varies with the margin: with margin 100 it
        // is x -11061.
        if (p->pos[0] < float(int32_t(s.kickerRunMargin) - 11161)) s.kickerRunStage++;
    } else {
        mtPersonSetAttention(p->index, 0);
        plApproachRunSpeed(p->index, 4096, rate);
        // The margin also sets the turning rate, with small values raised: 100 gives 228 a frame,
        // while 200 stays 200.
        const uint32_t step = s.kickerRunMargin < 128 ? s.kickerRunMargin + 128u : s.kickerRunMargin;
        faceTowardWant(p, step);
    }
    const bool dec = decided();
    // Within 45 degrees of 32768, which means he still faces the goal end.
    const bool back = p->facing >= 24576 && p->facing <= 40960;
    switch (kickResult()) {
    case 1:
        if (dec) {
            if (scrShootoutKickerScored(p->index, 1)) PauseFlags.allowed = 0;
        } else if (c->actor->role == 0) {
            if (s.kickerRunStage == 0 || back) scrShootoutKickerScored(p->index, 0);
            if (s.kickerRunStage == 1) s.kickerRunStage = 2;
        }
        return;
    case 255:
        // A result still open after three seconds is settled as a miss and marked on the display.
        // The switch has already been passed, so the kicker reacts to it on the next call.
        if (timer() > seconds(3)) {
            mtShootoutResult = 0;
            mtHudShootoutMark(0);
        }
        return;
    case 0:
        if (dec) scrShootoutKickerMissed(1);
        else if (s.kickerRunStage == 0 || back) scrShootoutKickerMissed(0);
        else if (s.kickerRunStage == 1) s.kickerRunStage = 2;
        return;
    default:
        return;
    }
}

// Chooses the kicker's joy and returns 1 once he has been put into the scene state. A result of 0
// means he is still running too fast or the moment is wrong, and the caller may ask again on a
// later frame.
int scrShootoutKickerScored(int person, int dec) {
    SceneContext* c = context(uint32_t(person));
    PersonRecord* p = c->person;
    uint8_t& role = c->actor->role;
    const bool fast = p->runSpeed > 3328;
    // A slow kicker is stopped and given his target; a deciding goal does this at any speed.
    if (p->runSpeed < 3328 || dec) {
        scrShootoutTarget(person);
        p->runSpeed = 0;
    }
    if (dec) {
        role = scrShootoutSceneFile() == SHOOTOUT_FILE_STAY ? 21 : 22;
    } else if ((mtShootout.kickCount & ~1u) < 6) {
        if (fast) return 0;
        // The side has kicked once more than the other and is still not ahead, so role 36 is drawn
        // 91 times in 100.
        role = 36;
    } else if (ownScore(p) <= otherScore(p) && kicksByOwnSide(p) > mtShootout.kickCount + 1 - kicksByOwnSide(p)) {
        if (fast) return 0;
        static constexpr uint8_t kJoy[3] = {19, 23, 24};
        role = mtRandom(100) < 91 ? 36 : kJoy[mtRandom(3)];
    } else if (fast) {
        // A kicker at speed reacts on one draw in three and otherwise keeps running.
        if (mtRandom(3) != 0) return 0;
        role = 27;
    } else {
        // When the goal counts for more the odds turn round: role 36 comes up 15 times in 100 and
        // one of the three stronger roles the rest.
        static constexpr uint8_t kJoy[3] = {19, 23, 24};
        role = mtRandom(100) > 84 ? 36 : kJoy[mtRandom(3)];
    }
    if (role == 27 && mtMotionFrameOf(p) < 32.0f) return 0;
    commit(c);
    return 1;
}

// Chooses the kicker's despair from his speed, the stage of the shoot-out and how close the scores
// are. Roles for a slow player start from a stand, the others out of the run.
void scrShootoutKickerMissed(int dec) {
    SceneContext* c = context(mtShootout.kicker);
    PersonRecord* p = c->person;
    uint8_t& role = c->actor->role;
    scrShootoutTarget(p->index);
    const bool slow = p->runSpeed <= 3328;
    static constexpr uint8_t kDown[5] = {17, 10, 9, 8, 6};
    static constexpr uint8_t kNear[3] = {15, 1, 4};
    const int own = ownScore(p), other = otherScore(p);
    if (!dec) {
        const bool early = (mtShootout.kickCount & ~1u) < 6;
        const int ownKicks = kicksByOwnSide(p);
        const int otherKicks = mtShootout.kickCount + 1 - ownKicks;
        // Close means one goal apart, level after equal kicks, or a score that this goal would
        // have decided. At 3 against 4 the first test already holds.
        const bool close = std::abs(own - other) == 1 || (own == other && ownKicks == otherKicks) ||
                           mtScoreMarginTest(own + 1, other);
        if (early) {
            if (slow) role = mtRandom(100) < 70 ? kDown[mtRandom(5)] : 36;
            else role = mtRandom(2) == 0 ? 13 : 14;
        } else if (close) {
            if (slow) role = kNear[mtRandom(3)];
            else role = mtRandom(2) == 0 ? 3 : 0;
        } else {
            if (slow) role = kDown[mtRandom(5)];
            else role = mtRandom(2) == 0 ? 13 : 14;
        }
    } else if (slow) {
        if (mtRandom(100) < 60) {
            role = kNear[mtRandom(3)];
        } else {
            const int d = mtRandom(3);
            // Roles 11 and 2 loop without end, as nothing follows a deciding miss; role 7 loops 5
            // to 9 times.
            if (d == 0) role = 11, p->waitCount = kEndless;
            else if (d == 1) role = 2, p->waitCount = kEndless;
            else role = 7, p->waitCount = uint16_t(5 + mtRandom(5));
        }
    } else {
        static constexpr uint8_t kRun[3] = {3, 0, 12};
        role = kRun[mtRandom(3)];
    }
    // Roles started in a run wait for the run cycle to come round.
    const float f = mtMotionFrameOf(p);
    // Returning without commit leaves him in his present step, and the role is drawn again when
    // the function is next called.
    if (role == 0 && f < 16.0f) return;
    if ((role == 3 || role == 13) && (f < 18.0f || f > 28.0f)) return;
    if (role == 14 && (f < 12.0f || f > 22.0f)) return;
    commit(c);
}

// Moves the keeper from normal play into the scene once the kick has an outcome for him. It can be
// called each frame: it leaves early while he is still in the penalty state, already in the scene,
// or within six frames of the kick, and it waits until he holds the ball, has finished his dive or
// is standing ready.
void scrShootoutKeeperReact() {
    if (mtShootout.keeper == MT_PERSON_NONE) return;
    SceneContext* c = context(mtShootout.keeper);
    PersonRecord* p = c->person;
    if (p->actionState == ACT_54_PENALTY || p->actionState == ACT_74_SHOOTOUT_PERSON || timer() < 6) return;
    const int i = p->index;
    const bool holding = scrIsBallHoldMotion(i) != 0;
    const bool diveDone = scrIsDiveMotionDone(i) != 0;
    const uint16_t m = motionOf(p);
    const bool ready = taiIsPersonSettled(i) || m == MOTION_STAND || m == 749 || p->actionState == GK_130_READY ||
                       p->actionState == ACT_0_STAND || p->actionState == ACT_253_STOPPAGE_STAND;
    const bool dec = decided();
    const uint8_t r = kickResult();
    // This branch covers a kick that was not scored, or one still open after six seconds. The
    // keeper flag with a finished dive sends him to the beaten branch below instead.
    if (r != 1 && !(ShootoutScene.keeperFlag == 1 && diveDone)) {
        if (r == 255 && timer() <= seconds(6)) return;
        if (r != 0 && r != 255) return;
        if (dec) {
            uint16_t step = 0;
            // After a deciding save he first plays out his hold on the ball in step 7, or goes
            // straight to the final celebration in step 23.
            if (holding) step = 7;
            else if ((diveDone && p->pos[1] == 0.0f) || ready) step = 23;
            if (!step) return;
            p->actionState = ACT_74_SHOOTOUT_PERSON;
            p->actionStep = step;
            aiSetBehaviour(i, BEH_55_SCENE_HELD);
            return;
        }
        if (holding || (!diveDone && ready)) {
            p->touchMode = 3;
            p->runSpeed = 0;
            scrShootoutKeeperHolds(i);
            p->actionState = ACT_74_SHOOTOUT_PERSON;
            aiSetBehaviour(i, BEH_55_SCENE_HELD);
            if (holding) {
                // Step 6 plays out the hold and then starts the role chosen above; without the
                // ball that role starts at once.
                p->actionStep = 6;
            } else {
                p->actionStep = 0;
                scrShootoutRoleStep(c);
            }
        } else if (diveDone) {
            scrShootoutKeeperFromNet();
        }
        return;
    }
    // 1 only for a goal that decided the shoot-out. It selects the stronger reactions in the two
    // functions below.
    const int g = dec && r == 1 ? 1 : 0;
    if (holding) {
        scrShootoutKeeperBeaten(g);
        p->actionState = ACT_74_SHOOTOUT_PERSON;
        p->actionStep = 6;
    } else if (diveDone && p->pos[1] == 0.0f) {
        // A result of 1 means he is fully placed in the scene, so the common settings below are
        // left out.
        if (scrShootoutKeeperInNet(g)) return;
    } else if (ready) {
        scrShootoutKeeperBeaten(g);
        p->actionState = ACT_74_SHOOTOUT_PERSON;
        p->actionStep = 0;
        scrShootoutRoleStep(c);
    } else {
        return;
    }
    callMethod(p, 0);
    p->touchMode = 3;
    setLodFixed(p);
}

namespace {
bool beyondGoalWide(const PersonRecord* p) { return std::fabs(p->pos[0]) > 13465.0f && std::fabs(p->pos[2]) > 671.0f; }
}  // namespace

// The usual role is 36, a turn toward his target. Behind the goal line and wide of z 671 he gets
// role 32 instead, facing +x back into the pitch, with five rounds of the loop.
void scrShootoutKeeperHolds(int person) {
    SceneContext* c = context(uint32_t(person));
    PersonRecord* p = c->person;
    scrShootoutTarget(person);
    c->actor->role = 36;
    if (beyondGoalWide(p)) {
        p->wantDir = 0;
        c->actor->role = 32;
        p->waitCount = 5;
    }
}

// Sets only the role, direction and loop count; the caller writes the state and step, because a
// keeper holding the ball must finish that first. With g 1 the roles are the same 2, 7 and 11 that
// a slow kicker may get after a deciding miss.
void scrShootoutKeeperBeaten(int g) {
    SceneContext* c = context(mtShootout.keeper);
    PersonRecord* p = c->person;
    uint8_t& role = c->actor->role;
    scrShootoutTarget(p->index);
    if (g == 1) {
        // By the draw: 0 gives 2, 1 gives 7, 2 gives 11.
        static constexpr uint8_t kWin[3] = {2, 7, 11};
        role = kWin[mtRandom(3)];
    } else if (beyondGoalWide(p)) {
        role = 8;
        p->waitCount = uint16_t(mtRandom(5));
    } else if (mtRandom(100) > 69) {
        role = 36;
    } else {
        static constexpr uint8_t kDown[4] = {8, 17, 9, 6};
        role = kDown[mtRandom(4)];
        if (role == 8) p->waitCount = uint16_t(mtRandom(5));
    }
}

namespace {
// Person 12 lying unmirrored or person 1 mirrored lies facing out of the net.
bool liesOutward(const PersonRecord* p) { return (p->index == 12 && !mirrorOf(p)) || (p->index == 1 && mirrorOf(p)); }
}  // namespace

void scrShootoutKeeperFromNet() {
    SceneContext* c = context(mtShootout.keeper);
    PersonRecord* p = c->person;
    // A target with his own z makes him face straight up the pitch, along x.
    p->wantDir = angleTo(p, 0.0f, p->pos[2]);
    // The way he lies decides which motions can raise him, so each case has its own pair of roles.
    // All four lie in 37 to 45 and so begin at step 36.
    if (liesOutward(p)) c->actor->role = mtRandom(2) == 0 ? 44 : 45;
    else c->actor->role = mtRandom(2) == 0 ? 43 : 42;
    commit(c);
}

// Returns 1 when the keeper has been given his role and step. When g is 0 and he does not lie
// outward it returns 0 and leaves him untouched.
int scrShootoutKeeperInNet(int g) {
    SceneContext* c = context(mtShootout.keeper);
    PersonRecord* p = c->person;
    if (g == 1) {
        p->wantDir = angleTo(p, 0.0f, 8729.0f);
        c->actor->role = 38;
        p->actionState = ACT_74_SHOOTOUT_PERSON;
        p->actionStep = 0;
        scrShootoutRoleStep(c);
        return 1;
    }
    if (!liesOutward(p)) return 0;
    // Sets him on the ground before the motion that gets him up begins.
    p->pos[1] = 0.0f;
    p->wantDir = angleTo(p, 0.0f, p->pos[2]);
    static constexpr uint8_t kUp[3] = {37, 39, 40};
    c->actor->role = kUp[mtRandom(3)];
    commit(c);
    return 1;
}

// Steps 6 and 7 play the hold at one and a half times the normal speed until he stands or the
// catch motion has ended. The speed must be put back before he leaves, or the reaction would run
// fast as well. Step 6 then starts his role and step 7 the final celebration.
void scrShootoutKeeperCarry(SceneContext* c) {
    PersonRecord* p = c->person;
    const float base = sysMotionBaseStep();
    if (p->motion) p->motion->speed = base * 1.5f;
    actApplyMotionMovement(p->index);
    if (scrIsStandMotion(p->index) || scrEndCatchMotion(p->index)) {
        if (p->motion) p->motion->speed = base;
        if (p->actionStep == 6) scrShootoutRoleStep(c);
        else p->actionStep = 23;
    }
}

// ---- the reaction motions ----

namespace {

struct RoleMotion {
    uint8_t role;
    uint16_t motion;
};
constexpr RoleMotion kReactionMotions[] = {
    {2, 1052},  {5, 1060},  {6, 1061},  {7, 1062},  {9, 1080},  {11, 1087}, {12, 1194}, {14, 1089},
    {15, 1094}, {16, 1086}, {20, 1013}, {21, 1448}, {46, 1448}, {22, 1356}, {23, 1240}, {24, 1243},
    {25, 1017}, {26, 1016}, {27, 1258}, {28, 1333}, {29, 1406}, {30, 1407}, {31, 1421}, {32, 1268},
    {33, 1042}, {34, 1275}, {35, 1114}, {47, 1450}, {48, 1449}, {49, 1449},
};
// Searches by role because the table is not in role order. The result is -1 for a role without a
// single motion, and the caller then starts nothing.
int reactionMotion(int role) {
    for (const RoleMotion& r : kReactionMotions)
        if (r.role == role) return r.motion;
    return -1;
}

struct KeeperTurn {
    uint16_t motion;
    uint8_t frames;  // 0: no turn
};
// Entry n belongs to role 37 + n. Role 42 is entry 5: motion 1415 with a turn spread over 36
// frames.
constexpr KeeperTurn kKeeperTurns[9] = {{1075, 68}, {1076, 0},  {1079, 76}, {1137, 76}, {1078, 40},
                                        {1415, 36}, {1416, 44}, {1417, 52}, {1418, 44}};

void chainNext(PersonRecord* p) {
    if (p->motion) sysMotionChainNext(p->motion);
}
void blendFromPose(PersonRecord* p) {
    if (p->motion) sysMotionBlendFromPose(p->motion, 8);
}

}  // namespace

void scrShootoutReactionStart(SceneContext* c) {
    PersonRecord* p = c->person;
    // Role 48 keeps the mirror he already has, since it follows a dive whose side is fixed.
    if (c->actor->role != 48) mirrorByWant(p);
    const int m = reactionMotion(c->actor->role);
    if (m >= 0) blend(p, m);
    p->actionStep = 28;
}

void scrShootoutGestureStart(SceneContext* c) {
    PersonRecord* p = c->person;
    mirrorByWant(p);
    switch (c->actor->role) {
    case 1: blend(p, 1048); break;
    case 3: blend(p, 1054); break;
    case 8: blend(p, 1070); break;
    // The motion depends on whether he already faces nearly the wanted way or has to turn round.
    case 36: blend(p, scrFacingNearWant(c) ? 1118 : 1120); break;
    default: break;
    }
    p->actionStep = 30;
}

void scrShootoutGesture2Start(SceneContext* c) {
    PersonRecord* p = c->person;
    mirrorByWant(p);
    const bool front = scrFacingNearWant(c) != 0;
    const uint8_t role = c->actor->role;
    switch (role) {
    case 0: blend(p, 1047); break;
    case 4: blend(p, front ? 1056 : 1055); break;
    case 10: blend(p, 1081); break;
    case 13: blend(p, 1088); break;
    case 17: blend(p, 1095); break;
    case 18: blend(p, front ? 1023 : 1024); break;
    case 19: blend(p, front ? 1026 : 1027); break;
    default: break;
    }
    // Roles 4, 18 and 19 have chosen front or back already and go straight to the closing step 34.
    // The others still have a second part, which step 33 starts.
    p->actionStep = role == 4 || role == 18 || role == 19 ? 34 : 33;
}

void scrShootoutKeeperTurnStart(SceneContext* c) {
    PersonRecord* p = c->person;
    const int role = c->actor->role;
    if (role >= 37 && role <= 45) {
        const KeeperTurn& t = kKeeperTurns[role - 37];
        blend(p, t.motion);
        if (t.frames) scrSetTurnStep(c, p->wantDir, float(t.frames));
        else p->turnRate = 0;
    }
    p->actionStep = 37;
}

void scrShootoutReactionPlay(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!playLooped(c)) return;
    chainNext(p);
    blendFromPose(p);
    // Must follow the chaining, because the next step is chosen by the motion the chain has led
    // to.
    scrShootoutAfterChain(c);
}

void scrShootoutGestureSecond(SceneContext* c) {
    PersonRecord* p = c->person;
    if (!playLooped(c)) return;
    // Shared by steps 30 and 33, which differ only in the set of second parts they choose from and
    // the step they go on to.
    if (p->actionStep == 30) {
        startSecondPart(c, kSecondFromStand);
        p->actionStep = 31;
    } else {
        startSecondPart(c, kSecondFromTurn);
        p->actionStep = 34;
    }
}

// Shared by steps 31, 34 and 35. Step 34 chains into one more motion, which step 35 then plays; 31
// and 35 go on through scrShootoutAfterChain.
void scrShootoutChainEnd(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint16_t step = p->actionStep;
    if (step == 31 || step == 34) {
        // The speed before the motion's advance is kept so that the change between two parts can
        // be limited.
        const int32_t before = p->runSpeed;
        scrMotionAdvance(c);
        clampSpeedChange(p, before);
    } else {
        scrMotionAdvance(c);
    }
    if (!mtMotionOver(p)) return;
    chainNext(p);
    if (step == 34) {
        p->actionStep = 35;
        return;
    }
    if (step == 35 && motionOf(p) == 1098) return;  // the kneeling end holds for good
    blendFromPose(p);
    scrShootoutAfterChain(c);
}

void scrShootoutKeeperTurnPlay(SceneContext* c) {
    PersonRecord* p = c->person;
    const int32_t speed = p->runSpeed;
    const uint16_t dir = p->moveDir;
    scrMotionAdvance(c);
    // For the first 16 frames he keeps sliding the way he was going, and each frame takes an
    // eighth off his speed: 800 becomes 700.
    if (mtMotionFrameOf(p) < 16.0f) {
        p->moveDir = dir;
        p->runSpeed = speed - speed / 8;
    }
    struct Cue {
        uint16_t motion;
        uint8_t frame, turn;
    };
    // Some of these motions turn him a second time. Motion 1078, on reaching frame 42, starts a
    // turn toward the target that is spread over 72 frames.
    static constexpr Cue kCues[] = {{1078, 42, 72}, {1075, 98, 76}, {1079, 82, 44}, {1418, 74, 56}, {1417, 70, 52}};
    const uint16_t m = motionOf(p);
    for (const Cue& q : kCues)
        if (q.motion == m && atFrame(p, float(q.frame))) {
            scrShootoutTarget(p->index);
            scrSetTurnStep(c, p->wantDir, float(q.turn));
        }
    if (!mtMotionOver(p)) return;
    chainNext(p);
    blendFromPose(p);
    scrShootoutAfterChain(c);
}

// Decides by the motion a chain has led into, so motions and steps must agree: 1034 starts the
// celebration, 1087 loops as role 11, a stand leads to a new turn, and the run motions continue in
// steps 5 or 25. Walks and jogs fall through to the move to the target, while an unlisted motion
// leaves the step as it is.
void scrShootoutAfterChain(SceneContext* c) {
    PersonRecord* p = c->person;
    uint8_t& role = c->actor->role;
    const uint16_t m = motionOf(p);
    switch (m) {
    case 1034:
        ShootoutScene.celebrationStarted = 1;
        scrShootoutCelebrationStart(c);
        return;
    case 1087:
        role = 11;
        p->waitCount = kEndless;
        p->actionStep = 28;
        return;
    case MOTION_STAND:
    case 1161:
        scrShootoutTarget(p->index);
        role = 36;
        scrShootoutRoleStep(c);
        return;
    case 1033:
        p->actionStep = 5;
        return;
    case 1032:
        scrActorMoveReset(c, 4);
        scrActorMoveSetFlag(c, 2, 1);
        // The count of three is used by scrShootoutRunToPoint, which celebrates after that many
        // rounds of the run.
        p->waitCount = 3;
        p->actionStep = 25;
        return;
    case 1028:
        p->wantDir = p->facing;
        // Draws one of roles 28 to 31, which step 25 starts when the run reaches its cue.
        role = uint8_t(28 + mtRandom(4));
        p->runSpeed = 6400;
        p->actionStep = 25;
        return;
    case 908:
    case 1166:
    case 1167:
    case 1168:
        break;
    default:
        return;
    }
    const uint8_t r = kickResult();
    if (isKeeperOfKick(p)) {
        static constexpr uint8_t kWon[4] = {5, 25, 20, 35};
        // On the way he may get another gesture, here half of the time. When the draw fails his
        // present role stays and remains the cue in scrShootoutWalkToTarget.
        if (r == 1 && mtRandom(100) < 50) role = kWon[mtRandom(4)];
        else if (r == 0 && mtRandom(100) < 50) role = mtRandom(2) == 0 ? 5 : 25;
    } else if (isKicker(p)) {
        static constexpr uint8_t kJoy[4] = {33, 34, 25, 26};
        static constexpr uint8_t kSad[4] = {5, 16, 20, 35};
        if (r == 1 && mtRandom(100) < 20) role = kJoy[mtRandom(4)];
        else if (r == 0 && mtRandom(100) < 40) role = kSad[mtRandom(4)];
    } else {
        // Watchers walk off without further gestures.
        role = kNoRole;
    }
    scrActorMoveReset(c, 1);
    scrActorMoveSetFlag(c, 2, 1);
    p->actionStep = 4;
}

void scrShootoutWalkToTarget(SceneContext* c) {
    PersonRecord* p = c->person;
    // Once the match has left the shoot-out he is handed to the ordinary move state, so he does
    // not stay in a scene that is no longer run.
    if (!inSituation8()) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 28;
        return;
    }
    scrActorMoveTo(c, p->targetX, p->targetZ);
    // The gesture waits for the frame of the walk that suits the role. His present facing becomes
    // the wanted one, so the gesture asks for no turn.
    if (c->actor->role != kNoRole && scrRunCueReached(c, c->actor->role)) {
        p->wantDir = p->facing;
        scrShootoutRoleStep(c);
    }
}

// ---- the watchers' line and the winners' celebration ----

namespace {
struct LineRow {
    uint8_t start;
    uint16_t kind;      // scene motion number of the watching motion
    uint16_t runAlias;  // the motion the run starts with
};
constexpr LineRow kLine[5] = {{8, 142, 1443}, {11, 143, 1445}, {14, 144, 1447}, {17, 400, 1449}, {20, 369, 1451}};
// Each row covers three steps: step 12 gives (12 - 8) / 3 = 1, the row that starts at 11. Values
// outside 8 to 22 are held to the first or last row.
const LineRow& lineRow(uint16_t step) { return kLine[step < 8 ? 0 : step >= 22 ? 4 : (step - 8) / 3]; }
// The run to the hero needs both the end step of the shoot-out and the file that holds the run
// motions.
bool mayRun() { return scrShootoutSceneFile() == SHOOTOUT_FILE_KICKS && mtSituationStepNow() == SHOOTOUT_7_END; }
}  // namespace

void scrShootoutLineStart(SceneContext* c, int kind) {
    PersonRecord* p = c->person;
    const LineRow& row = lineRow(uint16_t(kind));
    if (row.start <= 14) p->runSpeed = 0;
    startAlias(p, row.kind);
    // Single watchers wait up to 49 frames after the deciding kick, so they do not all set off
    // together. The line of three has no such delay, since its members move as one.
    if (row.start >= 17) p->waitCount = uint16_t(mtRandom(50));
    p->actionStep = uint16_t(row.start + 1);
}

void scrShootoutLineWatch(SceneContext* c) {
    PersonRecord* p = c->person;
    const LineRow& row = lineRow(p->actionStep);
    scrMotionAdvance(c);
    if (row.start <= 14) {
        p->facing = p->moveDir = 32768;
        // The line breaks up only from frame 22 of its watching motion on.
        if (mayRun() && mtMotionFrameOf(p) >= 22.0f) {
            start(p, row.runAlias, 0.0f);
            p->actionStep++;
        }
        return;
    }
    // Single watchers in place 3 keep turning to the hero; those in place 4 look straight at the
    // goal end.
    if (row.start == 17) faceHero(p);
    else p->facing = p->moveDir = 32768;
    if (p->waitCount > 0) {
        p->waitCount--;
        return;
    }
    if (!mayRun()) return;
    blend(p, row.runAlias);
    p->actionStep++;
}

// The third step of each line group: the winners run to the hero, and the first to come near ends
// the scene. The step number selects the motion's own way of looping, so that the run can go on
// for as long as the distance needs.
void scrShootoutLineRun(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    MotionCtrl* m = p->motion;
    switch (p->actionStep) {
    case 10:
        // Jumps back to the start of the running part: from frame 88 to 60 here, and from 116 to
        // 78 in step 13.
        if (m && m->frame >= 88.0f) m->frame = 60.0f;
        faceHero(p);
        break;
    case 13:
        if (m && m->frame >= 116.0f) m->frame = 78.0f;
        faceHero(p);
        break;
    case 16:
        faceHero(p);
        // The opening motion 1447 is played once, then motion 1034 takes over and is looped at
        // frame 40.
        if (motionOf(p) == 1447 && mtMotionOver(p)) {
            if (m) sysMotionStartAtPos(m, 1034, 9500);
        } else if (motionOf(p) == 1034 && atFrame(p, 40.0f)) {
            m->frame = 0.0f;
        }
        break;
    case 19:
        faceHero(p);
        if (mtMotionOver(p) && m) m->frame = 44.0f;
        break;
    // Step 22: the opening motion 1451 runs out first, then an ordinary run at full speed is
    // steered toward the hero, with a small spread in playback speed so that runners do not move
    // in step.
    default: {
        const PersonRecord* h = heroOf(p);
        if (motionOf(p) == 1451) {
            faceHero(p);
            if (mtMotionOver(p) && m) {
                p->runSpeed = 5120;
                sysMotionStartAtFrame(m, 704, 28.0f);
                sysMotionSetSpeedPct(m, mtRandomSpread(5));
                scrShootoutTurnWord(p) = 0;
            }
        } else {
            plStepMotion908AnimTo(p->index, h->pos[0], h->pos[2], 704);
            keepInLoop(p);
            p->runSpeed = 5120;
        }
        break;
    }
    }
    endAtHero(p);
}

void scrShootoutKeeperFinal(SceneContext* c) {
    PersonRecord* p = c->person;
    // Comes before the mate is looked up and the target set, as both depend on his side.
    keeperTakesMateSide(p);
    SceneContext* mate = scrShootoutNearestMate(c);
    scrShootoutTarget(p->index);
    p->touchMode = 3;
    const int file = scrShootoutSceneFile();
    // Lying on the ground after a dive calls for a motion that gets him up, so he needs a
    // different role from a standing keeper.
    const bool down = scrIsDiveMotionDone(p->index) && p->pos[1] == 0.0f;
    // He still carries the endless loop count of his wait beside the area;
    // kept, it would hold his reaction in its loop and the celebration that
    // ends the scene would never begin.
    p->waitCount = 0;
    if (file == SHOOTOUT_FILE_STAY) {
        // A standing keeper uses role 49 when he is within a quarter turn of his target and role
        // 21 when he faces away from it.
        c->actor->role = down ? 47 : diff(p->facing, p->wantDir) <= 16384 ? 49 : 21;
        scrShootoutRoleStep(c);
    } else if (file == SHOOTOUT_FILE_GOAL) {
        c->actor->role = down ? 48 : 46;
        scrShootoutRoleStep(c);
    } else {
        blend(p, 1420);
        if (mate) mtPersonAttendTo(p->index, mate->person->index);
        p->actionStep = 24;
    }
}

void scrShootoutTurnToMate(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    SceneContext* mate = scrShootoutNearestMate(c);
    if (!mate) {
        // Nobody left to run to: the scene has nothing more to show.
        mtShootout.endFlag = 1;
        return;
    }
    const PersonRecord* q = mate->person;
    mtPersonAttendTo(p->index, q->index);
    const uint16_t m = motionOf(p);
    if (m == 1034) {
        p->wantDir = angleTo(p, q->pos[0], q->pos[2]);
        // The distance is squared: 5308416 is 2304 units.
        if (distSq(p, q) < 5308416) mtShootout.endFlag = 1;
    } else if (m == 1420) {
        p->wantDir = angleTo(p, q->pos[0], q->pos[2]);
        p->facing = uint16_t(mtAngleApproachScaled(p->wantDir, p->facing, 128));
        if (mtMotionOver(p)) {
            // Once the turning motion is over, he becomes the centre of the celebration himself.
            scrShootoutCelebrationStart(c);
            ShootoutScene.celebrationStarted = 1;
        }
    }
}

// Step 25: runs to the place of the celebration, with a different end for each file. The goal file
// waits until he is past the goal line, the corner file until he nears the touch line, and the
// others count rounds of the run.
void scrShootoutRunToPoint(SceneContext* c) {
    PersonRecord* p = c->person;
    const int file = scrShootoutSceneFile();
    bool go = false;
    if (file == SHOOTOUT_FILE_GOAL) {
        scrShootoutTarget(p->index);
        scrActorMoveTo(c, p->targetX, p->targetZ);
        go = p->pos[0] < -13465.0f;
    } else if (file == SHOOTOUT_FILE_CORNER) {
        if (motionOf(p) == 1028) {
            keepInLoop(p);
            if (scrRunCueReached(c, c->actor->role)) scrShootoutRoleStep(c);
        } else {
            scrActorMoveTo(c, p->targetX, p->targetZ);
            // The change is made at frame 0 of the run, where the stride begins.
            go = atFrame(p, 0.0f);
        }
        // 7705 is 1024 short of the line at 8729. Past it the celebration starts whatever his
        // motion is, so he does not run on over the line.
        if (std::fabs(p->pos[2]) > 7705.0f) go = true;
    } else {
        scrActorMoveTo(c, p->targetX, p->targetZ);
        // The count drops when the run passes frame 0, so a count of 3 gives three rounds.
        if (atFrame(p, 0.0f) && p->waitCount > 0) p->waitCount--;
        go = p->waitCount == 0;
    }
    if (!go) return;
    ShootoutScene.celebrationStarted = 1;
    scrShootoutCelebrationStart(c);
}

namespace {

// A joiner either starts in his celebration motion, with pending 0, or runs in and changes to the
// pending one later. The separate mirrored offsets are used when the hero's motion is mirrored.
struct JoinRow {
    uint16_t motion, pending;
    float x, xMirror, z, zMirror, turn;
    uint8_t anchored;
    uint8_t runIn;  // frames; 0 none
};
// By file 145, 146, 147 and joiner 0..3; offsets in hundreds of units.
constexpr JoinRow kJoin[3][4] = {
    {{1444, 0, -1.102f, -1.102f, -0.602f, -0.602f, 37.117f, 180, 0},
     {1445, 0, 0.993f, 0.993f, 1.193f, 1.193f, 44.335f, 180, 0},
     {1446, 0, -7.496f, -7.496f, -7.196f, -7.196f, 46.954f, 170, 0},
     {1447, 0, 3.5f, 3.5f, 3.7f, 3.7f, 45.083f, 180, 0}},
    {{1444, 0, -0.59f, -0.69f, -9.509f, -9.509f, 0, 0, 0},
     {1035, 1445, 1.721f, 1.721f, 2.18f, 1.98f, 0, 0, 66},
     {1036, 1446, -0.094f, -0.094f, 6.411f, 6.411f, 0, 0, 98},
     {1035, 1447, -0.177f, -0.177f, 2.598f, 2.598f, 0, 0, 120}},
    {{1159, 1444, -8.945f, -8.645f, 7.276f, 7.776f, 0, 0, 86},
     {1035, 1445, -5.651f, -5.251f, 10.332f, 10.532f, 0, 0, 112},
     {1036, 1446, -6.613f, -6.213f, 9.537f, 10.037f, 0, 0, 138},
     {1035, 1447, -6.61f, -6.11f, 11.799f, 12.299f, 0, 0, 158}},
};

}  // namespace

// Builds the group round the person who starts it. Up to four active team-mates are placed
// relative to him and put into step 26, and the rest of the team is hidden. The motions of the
// group are timed against his, so all are started in this one call.
void scrShootoutCelebrationStart(SceneContext* c) {
    PersonRecord* d = c->person;
    const int file = scrShootoutSceneFile();
    if (file == SHOOTOUT_FILE_GOAL) setMirror(d, d->facing >= 32768 ? 1 : 0);
    if (file >= SHOOTOUT_FILE_STAY && file <= SHOOTOUT_FILE_GOAL) {
        blend(d, 1443);
        // scrShootoutCelebrationPlay reads the group's time from SetPieceKicker, so it has to name
        // the person at the centre even when he did not take the kick.
        SetPieceKicker = d->index;
    }
    d->touchMode = 255;
    d->actionStep = 26;
    const int first = d->index <= 11 ? 1 : 12;
    int joined = 0;
    for (int i = first; i < first + 11; i++) {
        if (i == d->index) continue;
        SceneContext* q = context(uint32_t(i));
        PersonRecord* p = q->person;
        if (!p->motion || !p->motion->active || p->actionState == ACT_255_INACTIVE) continue;
        // There are only four rows for a file, so a fifth active team-mate is made inactive and
        // hidden.
        if (joined >= 4) {
            p->motion->active = 0;
            setVisible(p, 0);
            continue;
        }
        const int k = joined++;
        const bool known = file >= SHOOTOUT_FILE_STAY && file <= SHOOTOUT_FILE_GOAL;
        // A file outside the three known ones uses the first set of rows, which keeps the index in
        // range.
        const JoinRow& row = kJoin[known ? file - SHOOTOUT_FILE_STAY : 0][k];
        start(p, row.motion, 0.0f);
        p->touchMode = 255;
        // Done before the offsets are chosen, because the mirror decides which pair applies.
        setMirror(p, mirrorOf(d));
        callMethod(p, 0);
        setVisible(d, 1);
        const bool mir = mirrorOf(p) != 0;
        scrPlaceRelative(q, c, mir ? row.xMirror : row.x, mir ? row.zMirror : row.z, row.turn, row.anchored);
        // The reaction word now holds the motion he is to change to. Its use as a place in the
        // line is over.
        q->actor->reaction = row.pending;
        p->actionState = ACT_74_SHOOTOUT_PERSON;
        p->actionStep = 26;
        if (row.runIn && file != SHOOTOUT_FILE_STAY) {
            p->runSpeed = 4352;
            p->moveDir = p->facing;
            // Back along the run by the distance it covers in 2 x F / s frames,
            // so that it arrives as the celebration reaches its frame.
            const float s = p->motion->speed > 0.0f ? p->motion->speed : 1.0f;
            // With a run-in of 66 at speed 1 he needs 132 frames. At 17 units a frame, which is
            // 4352 / 256, he is moved back 2244 units.
            const float frames = 2.0f * float(row.runIn) / s;
            const float perFrame = float(p->runSpeed) / (mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f);
            p->pos[0] -= float(mtCosMul(p->moveDir, int32_t(perFrame * frames)));
            p->pos[2] -= float(mtNegSinMul(p->moveDir, int32_t(perFrame * frames)));
        }
    }
}

// Step 26 for the whole group. The hero's motion 1443 ends the scene at its last wanted frame, and
// joiners who ran in change to their own motion when his frame count reaches theirs.
void scrShootoutCelebrationPlay(SceneContext* c) {
    PersonRecord* p = c->person;
    scrMotionAdvance(c);
    const int file = scrShootoutSceneFile();
    const uint16_t m = motionOf(p);
    const float endFrame = file == SHOOTOUT_FILE_STAY ? 540.0f : 660.0f;
    if (m == 1443 && atFrame(p, endFrame)) mtShootout.endFlag = 1;
    if (file != SHOOTOUT_FILE_CORNER && file != SHOOTOUT_FILE_GOAL) return;
    // Everyone compares with the hero's frame and not his own, which keeps the group together.
    const float f = mtMotionFrameOf(context(SetPieceKicker)->person);
    struct Switch {
        uint16_t from, to;
        float at146, at147;
    };
    // The frames are twice the run-in lengths in kJoin: 66 gives 132 and 98 gives 196. Two rows
    // share motion 1035, so the pending motion is needed to tell them apart.
    static constexpr Switch kSwitch[] = {
        {1159, 1444, 100000.0f, 172.0f}, {1035, 1445, 132.0f, 224.0f}, {1036, 1446, 196.0f, 276.0f}, {1035, 1447, 240.0f, 316.0f}};
    const uint16_t pending = c->actor->reaction;
    for (const Switch& s : kSwitch)
        if (m == s.from && pending == s.to && f >= (file == SHOOTOUT_FILE_CORNER ? s.at146 : s.at147)) {
            blend(p, s.to);
            // Clearing the pending motion makes the change happen once.
            c->actor->reaction = 0;
        }
}

// ---- the match core's calls ----

void scrShootoutStart() {
    // The walk-on is over: its props go, and the keepers' sides are kept
    // for the end of the shoot-out.
    scrShootoutPropsRelease();
    scrShootoutSaveSides();
    ShootoutScene.celebrationStarted = 0;
    // The run stage starts at 0 so that the first kicker runs straight on before he turns.
    ShootoutScene.kickerRunStage = 0;
}

uint32_t scrShootoutSceneCheck(int kicker) {
    // Without the final scene's motion file nothing could play on to its
    // end: the scene is over at once.
    const int file = scrShootoutSceneFile();
    // The value has both bits that scrShootoutPreKickRun accepts as a skip, 0x8 and 0x1000, so the
    // caller sees the same answer as a pressed button.
    if (file < SHOOTOUT_FILE_KICKS || file > SHOOTOUT_FILE_GOAL) return 0x1008;
    scrSetSkipPads(uint32_t(kicker));
    return scrSkipPressed();
}
