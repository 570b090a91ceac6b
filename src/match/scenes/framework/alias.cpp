/*
 * Translates both ways between alias ids and scene motion numbers, using the table of whichever
 * file slot 5 holds at that moment. With no usable table both directions give MOTION_NONE.
 */
#include "match/scenes/framework/alias.h"

#include "match/scenes/framework/aliastable.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {
constexpr int kSceneMotionSlot = 5;
constexpr uint32_t kAliasFirst = 1434;

const SceneAliasSet* currentSet() {
    const int set = scrAliasSet();
    if (set < 0 || set >= SCENE_ALIAS_SETS) return nullptr;
    const SceneAliasSet* s = &kSceneAliasSets[set];
    return s->numbers && s->count ? s : nullptr;
}
}  // namespace

int scrAliasSet() {
    if (!resIsLoaded(kSceneMotionSlot)) return MOTION_FILE_TABLE;
    const FileId id = resGetLoadedFileId(kSceneMotionSlot);
    const int set = id ? sysMotionBankFindFile(id) : MOTION_FILE_TABLE;
    return set >= 0 && set < MOTION_FILE_TABLE ? set : MOTION_FILE_TABLE;
}

int32_t scrSceneMotionOfAlias(uint32_t motionId) {
    const SceneAliasSet* s = currentSet();
    // The lower bound is tested first because the unsigned subtraction would wrap. Under set 1,
    // alias 1442 is entry 8 and gives 39, while 1443 is past the count.
    if (!s || motionId < kAliasFirst || motionId - kAliasFirst >= s->count) return MOTION_NONE;
    return s->numbers[motionId - kAliasFirst];
}

uint32_t scrAliasOfSceneMotion(uint32_t number) {
    const SceneAliasSet* s = currentSet();
    if (!s) return MOTION_NONE;
    for (uint32_t k = 0; k < s->count; k++)
        if (s->numbers[k] == number) return kAliasFirst + k;
    return MOTION_NONE;
}
