// The celebration step interpreter (action state 51): every person of a goal
// celebration holds a step code in his action step; each frame the
// interpreter keeps the shared records, runs the code's set-up, then its
// step handler. Only handlers move a person on to another code.
#pragma once
#include <array>
#include <cstdint>

struct SceneContext;
struct PersonRecord;

constexpr int CELEB_CODES = 212;           // 0 start, 1..211 steps
constexpr int CELEB_SETUP_CODES = 201;     // the set-up table covers 0..200
constexpr uint8_t CELEB_RESUME_NONE = 212;  // no follow-on code
constexpr uint8_t CELEB_RANK_EXCLUDED = 255;

// The person's work fields under the names the celebration gives them.
uint8_t& scrCelebResumeStep(PersonRecord* p);  // the follow-on code
uint8_t& scrCelebSceneTimer(PersonRecord* p);
uint8_t& scrCelebSceneWait(PersonRecord* p);
uint16_t& scrCelebStepWork(PersonRecord* p);
uint16_t& scrCelebPrevMoveDir(PersonRecord* p);
// The per-slot status bytes of the actor (work92 on, one per formation slot).
uint8_t* scrCelebSlotStatusBytes(SceneContext* c);

// The hook of action state 51.
void scrCelebrationFrame(int person);
void scrCelebrationReset(SceneContext* c);
void scrCelebrationStart(SceneContext* c);
void scrSetSceneKind(uint8_t kind);
void scrCelebrationCountdown();
uint8_t scrZoneBits(const SceneContext* c);
void scrCelebrationTrack(SceneContext* c);
void scrCelebrationSlotStatus(SceneContext* c);
void scrCelebrationPace(SceneContext* c);
// Clears the join flag block between the counters and the formation.
int scrClearCelebrationSlots();

// What each code runs: its set-up (first table, codes 0..200) and whether a
// step handler serves it (second table, codes 1..211).
enum CelebSetupKind : uint8_t {
    CELEB_SETUP_NONE = 0,
    CELEB_SETUP_RESET,
    CELEB_SETUP_AHEAD,       // target 16 steps along the velocity
    CELEB_SETUP_JOIN,
    CELEB_SETUP_ROUTE_START,
    CELEB_SETUP_ROUTE_STEER,
    CELEB_SETUP_ROUTE_STEER_SCORER,  // the scorer only
    CELEB_SETUP_PLACE_A,
    CELEB_SETUP_PLACE_B,
    CELEB_SETUP_OWN_PLACE,
    CELEB_SETUP_WALK_BACK,
    CELEB_SETUP_RETURN,
};
constexpr int CELEB_SETUP_KINDS = CELEB_SETUP_RETURN + 1;
CelebSetupKind scrCelebSetupKind(int code);
// The routine of each set-up kind (the scorer-only kind runs the route
// steering's); tests may put a probe in an entry.
using CelebSetupFn = void (*)(SceneContext*);
extern std::array<CelebSetupFn, CELEB_SETUP_KINDS> scrCelebSetupRoutines;
int scrCelebHasHandler(int code);

// The set-ups and choices of the celebration Parts the interpreter calls.
int scrCelebrationJoinChoice(SceneContext* c);  // 7, 8, 9 or 12
void scrCelebrationJoinSetup(SceneContext* c);
void scrCelebrationRouteStart(SceneContext* c);
void scrCelebrationRouteSteer(SceneContext* c);
void scrFormationPlaceA(SceneContext* c, int slotCount);
void scrFormationPlaceB(SceneContext* c, int slotCount);
void scrFormationOwnPlace(SceneContext* c);
void scrCelebrationWalkBackSetup(SceneContext* c);
void scrCelebrationReturnSetup(SceneContext* c);
// The step handler of each code, null for the codes without one; tests may
// put a probe in an entry.
using CelebStepFn = void (*)(SceneContext*);
extern std::array<CelebStepFn, CELEB_CODES> scrCelebStepHandlers;
