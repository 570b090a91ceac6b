// The flag-atlas loader of a match's loading: three calls on one state.
#include "matchui/presenter.h"
#include "net/online/online.h"
#include "runtime/memory.h"
#include "ui/atlas.h"

// Nonzero makes the start skip both requests, though the state still moves to loading; the reset
// clears it.
uint8_t hudFlagAtlasNoRequest;
namespace {
uint8_t gState = HUD_FLAG_ATLAS_IDLE;
constexpr int kMatchHeap = 15;  ///< the match's fixed heap, lent to online play
constexpr int kMenuHeap = 11;
}  // namespace

uint8_t hudFlagAtlasState() { return gState; }
// Frees no atlas; it only puts the two bytes back.
void hudFlagAtlasReset() {
    gState = HUD_FLAG_ATLAS_IDLE;
    hudFlagAtlasNoRequest = 0;
}

void hudFlagAtlasLoadStart() {
    // A repeated start is ignored until the finish has returned the state to idle.
    if (gState != HUD_FLAG_ATLAS_IDLE) return;
    if (!hudFlagAtlasNoRequest) {
        sprAtlasLoad(HUD_FLAG_ATLAS_SLOT_A);
        sprAtlasLoad(HUD_FLAG_ATLAS_SLOT_B);
    }
    gState = HUD_FLAG_ATLAS_LOADING;
}

int hudFlagAtlasLoadPoll() {
    // Also answers 1 when no load is running, so a caller waiting on it is not held up.
    if (gState != HUD_FLAG_ATLAS_LOADING) return 1;
    if (!sprAtlasIsLoaded(HUD_FLAG_ATLAS_SLOT_A) || !sprAtlasIsLoaded(HUD_FLAG_ATLAS_SLOT_B)) return 0;
    gState = HUD_FLAG_ATLAS_LOADED;
    return 1;
}

void hudFlagAtlasLoadFinish() {
    // Does nothing until a poll has seen both atlases loaded.
    if (gState != HUD_FLAG_ATLAS_LOADED) return;
    sprAtlasFree(HUD_FLAG_ATLAS_SLOT_A);
    sprAtlasFree(HUD_FLAG_ATLAS_SLOT_B);
    if (onlIsOnlineMode()) {
        memDetachHeap(kMatchHeap);
        memDetachHeap(kMenuHeap);
    }
    gState = HUD_FLAG_ATLAS_IDLE;
}
