// Scene actors: the per-person scene record beside each PersonRecord, the
// context pair every scene routine takes, the person marks and the
// celebration state's shared blocks.
#pragma once
#include <cstddef>
#include <cstdint>

struct PersonRecord;

// One person's scene record. Head (timer..roleStep), the move driver's
// locomotion block (moveFlags..offset 83, cleared in one piece), then work
// fields the running program overlays as it likes.
struct SceneActor {
    uint16_t timer;
    uint8_t role;
    uint8_t roleStep;
    uint32_t moveFlags;  // 0x1..0x40; 0x2 apply facingVariant
    uint16_t gaitMotion;
    uint16_t moveEndMotion;  // 0 none
    uint16_t moveWork12;
    uint8_t gait;      // 0..6
    uint8_t gaitNext;  // 7 none
    uint8_t gaitTimer;
    uint8_t movePhase;  // 0..5
    uint8_t movePhaseTimer;
    uint8_t facingVariant;
    uint8_t moveResult;  // 1 starting, 2 moving, 3 adjusting, 4 cruising, 5 stopped
    uint8_t moveWork21;
    uint16_t lastVarietyMotion;
    uint8_t moveWork[60];  // the rest of the move driver's words
    uint8_t work84;
    uint8_t work85;
    uint8_t spare86[2];
    uint32_t work88;
    uint16_t work92;
    uint8_t work94;
    uint8_t work95;
    uint32_t work96;
    uint16_t work100;
    uint16_t reaction;
    uint32_t work104;
    uint8_t stepArg0;
    uint8_t stepArg1;
    uint8_t stepArg2;
    uint8_t work111;  // the move driver's variety kind 1..4
    uint16_t targetFacing;
    uint8_t spare114[2];
};
static_assert(sizeof(SceneActor) == 116, "scene actor layout");
static_assert(offsetof(SceneActor, work84) == 84 && offsetof(SceneActor, work92) == 92 &&
                  offsetof(SceneActor, work104) == 104 && offsetof(SceneActor, targetFacing) == 112,
              "work fields sit at the offsets they are named by");
constexpr size_t SCENE_LOCO_FIRST = offsetof(SceneActor, moveFlags);
constexpr size_t SCENE_LOCO_END = offsetof(SceneActor, work84);

constexpr int SCENE_PERSONS = 23;
extern SceneActor SceneActors[SCENE_PERSONS];

struct SceneContext {
    PersonRecord* person;
    SceneActor* actor;
};

// The celebration's formation block, shared with the path samples.
constexpr int CELEB_SLOTS = 8;
struct SceneWorkRecord {
    uint32_t joinMax;  // team-mates taken in; also the count of path samples
    float slotPointX[CELEB_SLOTS], slotPointY[CELEB_SLOTS], slotPointZ[CELEB_SLOTS];
    float slotX[CELEB_SLOTS], slotZ[CELEB_SLOTS];  // metres in the reference pose's frame
    uint16_t slotTurn[CELEB_SLOTS];
    uint32_t groupPhase;
    uint16_t slotCue[CELEB_SLOTS];
    float slotTime[CELEB_SLOTS], slotLead[CELEB_SLOTS];  // frames
    uint8_t joinRankLimit;
    uint8_t joinList[CELEB_SLOTS];
    uint8_t slotCount;
    uint8_t activeSlot;
    uint8_t joinCount;
    uint16_t slotAngle[CELEB_SLOTS];
    uint32_t slotRadius[CELEB_SLOTS];
    uint8_t scorerMirror;
    uint8_t spare[3];
};
static_assert(sizeof(SceneWorkRecord) == 328, "formation block layout");

constexpr uint32_t SCENE_MOTIONS_NONE = 160;  // no scene-motion file wanted
struct CelebrationStateRecord {
    // head
    uint8_t focusPerson;
    uint8_t CelebrationId;
    uint8_t nextCelebrationId;
    uint8_t sceneKind;
    uint8_t sceneSubKind;
    uint8_t spare[3];
    float meetX, meetZ;
    uint32_t sceneMotionFile;  // motion-bank file index, 160 none
    uint32_t countdown;
    float centreX, centreZ;
    uint16_t centreAngle;
    uint16_t anchorAngle;
    float anchorX, anchorZ;
    // counters (not cleared with the blocks)
    uint32_t celebFrame;
    uint32_t routineEndFrame;
    uint32_t crowdPropKind;
    uint8_t celebFlags;
    // middle
    uint8_t joinClosed;
    uint8_t spare2[2];
    SceneWorkRecord work;  // the formation block
};
static_assert(sizeof(CelebrationStateRecord) == 44 + 16 + 328, "celebration state layout");
static_assert(offsetof(CelebrationStateRecord, celebFrame) == 44, "head size");
extern CelebrationStateRecord CelebrationState;
extern uint32_t ScenePersonMask;  // bit i for person i

// A new match: actors, celebration state and marks cleared, no scene motions wanted.
void scrSceneStateReset();
// Binds context i to person i and actor i; returns 0.
int scrBindActors();
// The context of a person index: 255 means person 1, others are taken mod 23
// (indexes come from data and peers).
SceneContext* scrGetContext(uint32_t person);
int scrScenePersonIndex(uint32_t person);
SceneActor* scrGetActorArray();
void scrSetPersonMark(uint32_t person, int on);
int scrIsPersonMarked(uint32_t person);
uint8_t scrGetSceneKind();
uint8_t scrSetSceneSubKind(uint8_t kind);
uint8_t scrGetSceneSubKind();
int scrSceneMotionsReady();
int scrCountRole(uint8_t role);
int scrClearCelebrationHead();
int scrClearSceneWork();
