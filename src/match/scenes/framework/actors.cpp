/*
 * Keeps one scene record per person plus one shared celebration record, and hands them to scene
 * routines as person and actor pairs. A person index from a caller goes through
 * scrScenePersonIndex before it picks a context or a mark bit, so the wrapping is the same for
 * both. scrSceneStateReset clears the shared state and then the scene programs' own; the pairs
 * hold only addresses, so they survive it.
 */
#include "match/scenes/framework/actors.h"

#include <array>
#include <cstring>
#include <utility>

#include "match/core/person.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/substitutionscene.h"
#include "runtime/resslot.h"

SceneActor SceneActors[SCENE_PERSONS];
CelebrationStateRecord CelebrationState;
uint32_t ScenePersonMask;

namespace {
template <size_t... I>
constexpr std::array<SceneContext, SCENE_PERSONS> boundContexts(std::index_sequence<I...>) {
    return {{{&mtPersons[I], &SceneActors[I]}...}};
}
// Bound from the start as well, so a routine called before the first match
// start still finds its records.
std::array<SceneContext, SCENE_PERSONS> gContexts = boundContexts(std::make_index_sequence<SCENE_PERSONS>{});
constexpr int kSceneMotionSlot = 5;  // the runtime slot scene motions load into
}  // namespace

void scrSceneStateReset() {
    std::memset(SceneActors, 0, sizeof SceneActors);
    std::memset(&CelebrationState, 0, sizeof CelebrationState);
    // Zero is a valid file index, so the none value has to be written after the memset.
    CelebrationState.sceneMotionFile = SCENE_MOTIONS_NONE;
    ScenePersonMask = 0;
    SceneSkipPads = 0;
    scrPropsLoadReset();  // a load the last match left half done
    scrGoalSceneReset();
    scrOffsideSceneReset();
    scrInjurySceneReset();
    scrFoulSceneReset();
    scrPeriodEndSceneReset();
    scrSubstitutionSceneReset();
}

int scrBindActors() {
    for (int i = 0; i < SCENE_PERSONS; i++) gContexts[i] = {&mtPersons[i], &SceneActors[i]};
    return 0;
}

// 255 is tested before the modulo, which would turn it into 2; 24 wraps to 1.
int scrScenePersonIndex(uint32_t person) { return person == 255 ? 1 : int(person % SCENE_PERSONS); }

SceneContext* scrGetContext(uint32_t person) {
    return &gContexts[scrScenePersonIndex(person)];
}

SceneActor* scrGetActorArray() { return SceneActors; }

void scrSetPersonMark(uint32_t person, int on) {
    const uint32_t bit = 1u << scrScenePersonIndex(person);
    ScenePersonMask = on ? ScenePersonMask | bit : ScenePersonMask & ~bit;
}

int scrIsPersonMarked(uint32_t person) { return int((ScenePersonMask >> scrScenePersonIndex(person)) & 1); }

uint8_t scrGetSceneKind() { return CelebrationState.sceneKind; }
uint8_t scrSetSceneSubKind(uint8_t kind) { return CelebrationState.sceneSubKind = kind; }
uint8_t scrGetSceneSubKind() { return CelebrationState.sceneSubKind; }

int scrSceneMotionsReady() {
    return CelebrationState.sceneMotionFile == SCENE_MOTIONS_NONE || resIsLoaded(kSceneMotionSlot) ? 1 : 0;
}

int scrCountRole(uint8_t role) {
    int n = 0;
    // Counting starts at 1, so person 0 is left out whatever its role.
    for (int i = 1; i < SCENE_PERSONS; i++) n += SceneActors[i].role == role;
    return n;
}

int scrClearCelebrationHead() {
    // Clears the 44 bytes in front of celebFrame; the counters, flags and formation block keep
    // their values.
    std::memset(&CelebrationState, 0, offsetof(CelebrationStateRecord, celebFrame));
    return 0;
}

int scrClearSceneWork() {
    std::memset(&CelebrationState.work, 0, sizeof CelebrationState.work);
    return 0;
}
