// The penalty shoot-out scenes: the walk-on and gathering (action state 73)
// and the waiting, kicking, reacting and celebrating persons of the kicks
// (action state 74). The match core's situation 8 drives them and reads back
// the ready and end flags of its ShootoutState.
#pragma once
#include <cstdint>

struct SceneContext;
struct PersonRecord;

// The scenes' own shoot-out bytes that the match core's record lacks.
struct ShootoutSceneRecord {
    uint8_t celebrationStarted;  // the winners' celebration has begun (the camera reads it)
    uint8_t kickerRunStage;      // 0..2: the kicker's run-off after his kick
    uint8_t kickerRunMargin;     // written by the penalty-kick state; bends the run-off
    uint8_t keeperFlag;          // written by the penalty-kick states
    uint8_t propStep;            // the walk-on props' loading sub-step
    uint8_t sidesSaved;          // savedSide holds the keepers' own side bytes
    uint8_t savedSide[2];        // persons 1 and 12
};
static_assert(sizeof(ShootoutSceneRecord) == 8, "shoot-out scene bytes");
extern ShootoutSceneRecord ShootoutScene;

// Scene motion files of the shoot-out in resource slot 5.
constexpr int SHOOTOUT_FILE_KICKS = 144;
constexpr int SHOOTOUT_FILE_STAY = 145;    // the deciding player celebrates where he is
constexpr int SHOOTOUT_FILE_CORNER = 146;  // ... at a corner flag
constexpr int SHOOTOUT_FILE_GOAL = 147;    // ... behind the goal
int scrShootoutSceneFile();

// The match core's calls without a name of the scenes' own: the shoot-out
// start after the intro, and the check of the final scene (bits 0x1008 when
// it is over: skipped, or nothing to play).
void scrShootoutStart();
uint32_t scrShootoutSceneCheck(int kicker);

// Action state 74.
void scrShootoutScene(int person);
void scrShootoutTarget(int person);
void scrShootoutRoleStep(SceneContext* c);
SceneContext* scrShootoutNearestMate(SceneContext* c);
int scrShootoutSlot4Count(SceneContext* c);
int scrShootoutAltFileAllowed();
void scrShootoutAssignSpots(SceneContext* c);
void scrShootoutPlaceWatcher(SceneContext* c);
void scrShootoutPlaceFinal(SceneContext* c);
void scrShootoutClientResync();
// The step the role's reaction starts at; the step unchanged for roles
// without one (-1).
int scrShootoutRoleStepOf(int role);

// The kicker and the keeper.
void scrShootoutKickerPreKick(SceneContext* c);
void scrShootoutKeeperPreKick(SceneContext* c);
void scrShootoutPreKickRun(SceneContext* c);
void scrShootoutKickerAfterKick(SceneContext* c);
void scrShootoutKickerRunOff(SceneContext* c);
int scrShootoutKickerScored(int person, int decided);
void scrShootoutKickerMissed(int decided);
void scrShootoutKeeperReact();
void scrShootoutKeeperBeaten(int g);
void scrShootoutKeeperHolds(int person);
void scrShootoutKeeperFromNet();
int scrShootoutKeeperInNet(int g);
void scrShootoutKeeperCarry(SceneContext* c);

// The reaction motions.
void scrShootoutWalkToTarget(SceneContext* c);
void scrShootoutReactionStart(SceneContext* c);
void scrShootoutGestureStart(SceneContext* c);
void scrShootoutGesture2Start(SceneContext* c);
void scrShootoutKeeperTurnStart(SceneContext* c);
void scrShootoutReactionPlay(SceneContext* c);
void scrShootoutGestureSecond(SceneContext* c);
void scrShootoutChainEnd(SceneContext* c);
void scrShootoutKeeperTurnPlay(SceneContext* c);
void scrShootoutAfterChain(SceneContext* c);

// The watchers' line and the winners' celebration.
void scrShootoutLineStart(SceneContext* c, int kind);
void scrShootoutLineWatch(SceneContext* c);
void scrShootoutLineRun(SceneContext* c);
void scrShootoutKeeperFinal(SceneContext* c);
void scrShootoutTurnToMate(SceneContext* c);
void scrShootoutRunToPoint(SceneContext* c);
void scrShootoutCelebrationStart(SceneContext* c);
void scrShootoutCelebrationPlay(SceneContext* c);

// The keepers' side bytes: the scenes give a keeper his team-mate's side
// while they compare sides; the match gets the keepers' own back at the end.
void scrShootoutSaveSides();
void scrShootoutRestoreSides();

// Action state 73: the walk-on.
void scrShootoutWalkOn(int person);
// The walk-on run ahead by `frames` steps of all 22 players: motion step,
// walk-on program, velocity.
void scrShootoutWalkOnForward(uint32_t frames);
int scrShootoutPropsPrepare();
void scrShootoutPropsRelease();
int scrWalkOnCountMotion(int motion);
int scrWalkOnGroupCount(int group, int person);
int scrWalkOnTalkers();
void scrWalkOnGroupSpot(SceneContext* c, int group);
int scrWalkOnChooseSpot(SceneContext* c);
int scrWalkOnFindPartner(SceneContext* c);
void scrWalkOnIdle(SceneContext* c);
void scrWalkOnTimer(SceneContext* c, int mode, int32_t limit0, int32_t limit1);
void scrWalkOnRoleStep(SceneContext* c);
int scrWalkOnSpaceAhead(SceneContext* c);

// The person's work words in these states.
int32_t& scrShootoutSpotX(PersonRecord* p);     // state 74: the place in the circle
int32_t& scrShootoutSpotZ(PersonRecord* p);
int32_t& scrWalkOnTime(PersonRecord* p);        // state 73: frames in the scene, held at 80 s
int32_t& scrWalkOnFlags(PersonRecord* p);       // bit 0 walked, bit 1 first approach, bit 2 taking part
int32_t& scrWalkOnPartner(PersonRecord* p);     // 0 none
int32_t& scrWalkOnGroup(PersonRecord* p);       // 1..6
uint16_t& scrShootoutTurnWord(PersonRecord* p);
int32_t& scrShootoutKickerMark(PersonRecord* p);  // the kicker's stand walk: 255 once it began

