// The presentation's persons: the 23 persons and the three extra actors moved
// by scene motions before the kick-off. The frame step advances and moves
// them, the resource loader brings in each phase's data, the set-ups place
// them when a phase begins, the phase steps decide what they play next, and
// the resets hand them back to the match.
#pragma once
#include <cstdint>

struct PersonRecord;
struct ExtraSceneActor;
struct ObjModel;

constexpr int PRES_PERSONS = 23;
constexpr int PRES_ACTORS = 3;

// Scene motion files (resource slot 5) and the scene resource file.
enum : uint32_t {
    PRES_FILE_FIRST = 0x100A1,
    PRES_FILE_LAST = 0x100B5,
    PRES_SCENE_RES_FILE = 0x100D3,
};

// Motions the presentation names.
enum : uint16_t {
    PRES_M_STAND = 447,      ///< default standing
    PRES_M_WALK = 908,
    PRES_M_WALK_FAST = 909,
    PRES_M_RUN = 1033,
    PRES_M_RUN_TURN_A = 1040,
    PRES_M_RUN_TURN_B = 1041,
    PRES_M_IDLE_SHIFT = 1090,
    PRES_M_STOP = 1117,
    PRES_M_TURN_A = 1119,
    PRES_M_TURN_B = 1121,
    PRES_M_STAND_WAIT = 1161,
    PRES_M_RUN_STOP = 1163,
    PRES_M_JOG = 1166,
    PRES_M_SCENE = 1434,     ///< first scene motion
};

// The presentation's own words of a person (the match record keeps the
// speeds, angles and positions).
struct PresPersonWork {
    uint32_t holdWord;      ///< nonzero: the loop rules leave the motion alone
    uint32_t queued;        ///< motion waiting for its transition point, 0 none
    uint16_t targetFacing;  ///< where the turning motions end facing
    uint16_t subState;      ///< phase 15's walker state
    uint8_t blendGuard;
    uint32_t spareWord;
};
extern PresPersonWork mmPresPersons[PRES_PERSONS];

// State the set-ups and steps share across a phase.
struct PresSceneState {
    uint8_t featured;         ///< featured person (phase 13), 0xFF none
    uint32_t onceFlags[2];    ///< per side: phase-4 motions used once
    float sideFrames[2];      ///< per side: phase 8's frame counters
    float zAcc[2];            ///< per side: file placement's z
    uint32_t usedMask;        ///< phase 15: list positions used by features
    uint8_t usedPhase;        ///< phase whose set-up wrote usedMask
};
extern PresSceneState mmPresScene;

// --- Frame step ---------------------------------------------------------
void mmPresMotionAdvanceAll();
void mmPresPersonStepAll();
void mmPresMoveAll();
void mmPresPersonStep(int person);
void mmPresApplyStepEntry(int person, int a, int b);
int32_t mmPresTurnToTarget(int person, int startFrame, int endFrame);
void mmPresMovePerson(int person);
void mmPresMotionSpeedSet(int person);
void mmPresMotionLoopRules(int person);
void mmPresExtraActorStep(int actor);
uint32_t mmPresSceneFile();  // the scene motion file in resource slot 5
int mmPresHalfRate();        // m: 2 with the half-rate flag, else 1

// --- Resource loader ----------------------------------------------------
struct PresLoaderState {
    uint32_t motionFile[3];  ///< current, next, wanted scene motion file
    uint32_t resFile[3];     ///< current, next, wanted scene resource file
    uint32_t decor[3];       ///< current, next, wanted decoration kind
    uint8_t flags;           ///< bit 0 requests done, bit 1 order list done, bit 2 re-dress done
    uint8_t state;           ///< 0 compute the request, 1 choose the kind, 2 run it
    uint8_t kindStep;
    uint8_t orderIndex;
    uint32_t running;
    uint32_t doneMask, requestMask;
    uint32_t order[16];
    ObjModel* decorObjects[50];  ///< the current decoration's props (kinds 6-29), model draw list 1
};
extern PresLoaderState mmPresLoader;
enum : uint32_t {
    PRES_KIND_BALL = 0x1,
    PRES_KIND_REFEREE = 0x2,
    PRES_KIND_ACTORS = 0x1000,
    PRES_KIND_DECOR = 0x2000,
    PRES_KIND_MOTIONS = 0x4000,
    PRES_KIND_SCENE_RES = 0x8000,
};
void mmPresLoaderReset();
uint32_t mmPresMaskForPhase(int which);
int mmPresLoaderPrefetchNext();
int mmPresLoaderRequest(uint32_t mask);
void mmPresLoaderCancel();
int mmPresLoaderNextReady();
int mmPresLoaderCurrentReady();
int mmPresLoaderBusy();
int mmPresLoaderPending();
int mmPresLoaderCommitCurrent();
int mmPresLoaderCommit(uint32_t mask);
void mmPresLoaderRelease(uint32_t kind);
int mmPresLoaderStep();
uint32_t mmPresSceneMotionFileForPhase(int which);
uint32_t mmPresSceneResFileForPhase(int which);
uint32_t mmPresDecorKindForPhase(int which);
int mmPresTeamAbilitySpread(int side);
// The current decoration's props: built from the object list of the kind's
// variant (kind bit 0) in the decoration data of scene resource slot 0, for
// kinds 6-29, and shaded; freed while that data is still loaded.
void mmPresDecorObjectsBuild(uint32_t kind);
void mmPresDecorObjectsFree();
// The two shading variants (8 and 9 take B): every object's base matrix rows
// scaled to the scene's size. Their per-object node values are not kept: the
// decorations' meshes have none of the nodes they set, so both variants only scale.
void mmPresDecorShadeA();
void mmPresDecorShadeB();
// The team's presentation class word (0 without an entry: ids 57 and up
// other than 0xFFFC and 0xFFFD, which share team 16's).
int mmPresHasClass(uint32_t team);
uint16_t mmPresClassWord(uint32_t team);

// --- Set-ups ------------------------------------------------------------
uint16_t mmPresWeightedPick(const uint16_t* values, const uint8_t* weights, int count);
void mmPresSetupPhase(int phase, int p0, int p2);
void mmPresShowPerson(int person);
void mmPresHidePerson(int person);
void mmPresStartMotion(int person, int motion, float frame, int mirror);
uint16_t mmPresAngleTo(const PersonRecord* p, float x, float z);
void mmPresSetFormationTarget(int person, uint8_t* state, int otherSide, int slot);
void mmPresSideRanges(int p0, int ranges[2][2]);  // list bytes first..last per side; -1 none
// Hides persons 1-22 whose squad usable byte is 0 and counts the others.
void mmPresHideUnusable();
void mmPresSetupWalkOut(int p0);
void mmPresSetupTakePositions(int p0, int force);
void mmPresSetupGroupA(int p0, int p2);
void mmPresSetupGroupB(int p0, int p2);
void mmPresSetupGroupC(int p0, int p2);
void mmPresSetupLineUp(int p0);
void mmPresSetupRow(int p0, int p2);
void mmPresSetupPhoto(int p0);
void mmPresSetupCircle(int p0);
void mmPresSetupSingle(int p2);
void mmPresSetupMarks(int p2);
void mmPresSetupKickOffA(int p0, int p2);
void mmPresSetupKickOffB(int p0, int p2);

// --- Phase steps --------------------------------------------------------
void mmPresStepPhase(int phase, int p0, int p2);
void mmPresSeparate(int person);
void mmPresTurnTowardsTarget(int person);
void mmPresTransition(int person);
int mmPresMotionFree(int motion);
void mmPresStepWalkOut(int p0);
void mmPresStepTakePositions(int p0);
void mmPresStepGroupA(int p0, int p2);
void mmPresStepGroupB(int p0, int p2);
void mmPresStepGroupC(int p0, int p2);
void mmPresStepRow(int p0, int p2);
void mmPresStepSingle();
void mmPresStepKickOff(int p0);

// --- Referee, ball, extra actors and resets -----------------------------
void mmPresPersonsReset();
void mmPresResetMotions(int which);
void mmPresEndBlendsAll();
void mmPresReshow(int phase, int p0);
void mmPresStartOfficials(int phase, int p1);
void mmPresEndOfficials(int phase);
void mmPresBallStep(int phase);
PersonRecord* mmPresListPerson(int index);
void mmPresRefereeWalkOut(int p1);
void mmPresRefereeCeremony(int p1);
void mmPresRefereeLineUp();
void mmPresRefereeCentre();
void mmPresOfficialsOff();
void mmPresBallWalkOut();
void mmPresBallCeremony();
void mmPresBallAtHand(int person);
// The referee's hand point at a frame of his motion, model units; 0 when the
// motion has no table with the current scene motion file.
int mmPresHandPoint(int motion, float frame, int mirror, float out[3]);

void mmPresPersonsStateReset();  // the presentation words and scene state cleared
