// The rewind ring: its buffers, the snapshot and input steps of the logic
// step, the restore and its follow-up, and the browse controls of pad 0.
#include "match/core/rewind.h"

#include <cstring>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/situation.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/substitutionscene.h"
#include "match/scenes/scenes.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"

uint8_t mtRewindRingExists;

namespace {

RewindRing gRing;

constexpr int kSnapshotHeap = 10;  // the snapshot buffer lives in memory area 10
constexpr uint32_t kRewindSnapshots = 10;

// Pad 0's words of the match input block.
uint32_t padWord(int at) { return at == 0 ? MatchInputBlock[0].held : MatchInputBlock[0].pressed; }

// In game mode 5 the ring runs only in the rewind exercise (sub-mode 0,
// sub-kind 0) and in sub-mode 2.
bool ringRuns() {
    if (!mtRewindRingExists) return false;
    return mtGameModeWord != 5 || mtMode5IsSub0Kind0() || mtMode5IsSub2();
}

uint32_t wrapIndex(int64_t i, uint32_t n) {
    const int64_t m = int64_t(n);
    return uint32_t(((i % m) + m) % m);
}

void freeBuffers() {
    memFreeIfSet(gRing.snapshots);
    memFreeIfSet(gRing.inputs);
    gRing.snapshots = nullptr;
    gRing.inputs = nullptr;
}

}  // namespace

int rwCreate(uint32_t kind) {
    if (mtRewindRingExists) return 1;
    if (kind > RW_KIND_INPUTS) return 0;
    gRing = RewindRing{};
    gRing.kind = kind;
    if (kind == RW_KIND_REWIND) {
        gRing.count = kRewindSnapshots;
        const int16_t n = mtMode5SnapshotInterval();
        gRing.interval = n > 0 ? uint32_t(n) : 0;
    } else if (kind == RW_KIND_RESTART) {
        gRing.count = 1;
        gRing.interval = RW_RESTART_INTERVAL;
    }
    gRing.heapFlag = kind == RW_KIND_INPUTS;
    gRing.sceneStart = 1;
    if (gRing.count) {
        const size_t bytes = size_t(gRing.count) * sizeof(MatchSnapshot);
        gRing.snapshots = static_cast<MatchSnapshot*>(gRing.heapFlag ? memAlloc(bytes)
                                                                      : memAllocInHeap(kSnapshotHeap, bytes));
        if (!gRing.snapshots) return 0;
        std::memset(gRing.snapshots, 0, bytes);
    }
    // The input record keeps the size it was made with, whatever the
    // interval becomes later.
    gRing.inputFrames = gRing.count * gRing.interval;
    if (gRing.inputFrames) {
        const size_t bytes = size_t(gRing.inputFrames) * RW_PAD_RECORD;
        gRing.inputs = static_cast<uint8_t*>(memAlloc(bytes));
        if (!gRing.inputs) {
            freeBuffers();
            return 0;
        }
        std::memset(gRing.inputs, 0, bytes);
    }
    mtRewindRingExists = 1;
    if (kind == RW_KIND_REWIND) mtMode5SetIntervalHook(rwSetInterval);
    return 1;
}

RewindRing* rwGetRing() { return mtRewindRingExists ? &gRing : nullptr; }

void rwFree() {
    if (!mtRewindRingExists) return;
    freeBuffers();
    if (gRing.kind == RW_KIND_REWIND) mtMode5SetIntervalHook(nullptr);
    gRing = RewindRing{};
    mtRewindRingExists = 0;
}

void rwSetInterval(int16_t n) {
    if (mtRewindRingExists) gRing.interval = n > 0 ? uint32_t(n) : 0;
}

void rwClearValid() {
    if (!mtRewindRingExists) return;
    for (uint32_t i = 0; i < gRing.count; i++) gRing.snapshots[i].valid = 0;
}

int rwHasValid(const RewindRing* ring) {
    if (!ring || !ring->snapshots) return 0;
    for (uint32_t i = 0; i < ring->count; i++)
        if (ring->snapshots[i].valid) return 1;
    return 0;
}

int rwPush() {
    if (!mtRewindRingExists || gRing.count == 0) return 0;
    // A file in flight is not in the snapshot: resumed, the match would find
    // it already there and run a frame ahead of the first play.
    if (!fileQueuesIdle()) return 0;
    MatchSnapshot& s = gRing.snapshots[gRing.writeIndex];
    if (!mtSaveSnapshot(&s, int(gRing.kind))) return 0;
    s.inputIndex = gRing.inputIndex;
    gRing.writeIndex = (gRing.writeIndex + 1) % gRing.count;
    if (gRing.writeIndex == gRing.oldestIndex) gRing.oldestIndex = (gRing.oldestIndex + 1) % gRing.count;
    return 1;
}

void rwSnapshotStep() {
    if (!mtRewindRingExists || gRing.kind == RW_KIND_RESTART) return;
    if (gRing.interval != 0 && gRing.frameCounter % gRing.interval != 0 && !gRing.forceSnapshot) return;
    if (!gRing.browsing && mtMode5IsSub0Kind0()) {
        if (!fileQueuesIdle()) {
            gRing.forceSnapshot = 1;  // taken on the first frame the loads are done
            return;
        }
        rwPush();
    }
    gRing.frameCounter = 0;
    gRing.forceSnapshot = 0;
}

void rwForceSnapshot(RewindRing* ring) {
    if (ring) ring->forceSnapshot = 1;
}

void rwResetValid() {
    if (mtRewindRingExists && !gRing.browsing) rwClearValid();
}

int rwRestoreAt(RewindRing* ring, int mode, int keepPads) {
    if (!ring || ring->count == 0 || !ring->snapshots) return 0;
    ring->browseOffset = int32_t(wrapIndex(ring->browseOffset, ring->count));
    if (ring->browseOffset) ring->browseOffset -= int32_t(ring->count);  // older than the base
    const uint32_t at = wrapIndex(int64_t(ring->oldestIndex) + ring->browseOffset, ring->count);
    const MatchSnapshot& s = ring->snapshots[at];
    if (!mtRestoreSnapshot(&s, mode, keepPads)) return 0;
    // A stored index from a damaged snapshot must not point past the record.
    ring->inputIndex = ring->inputFrames ? s.inputIndex % ring->inputFrames : 0;
    ring->writeIndex = (at + 1) % ring->count;
    ring->playbackCounter = 0;
    ring->playback = ring->inputFrames && ring->inputIndex != ring->playbackEnd;
    ring->restorePending = 1;
    return 1;
}

int rwIsRestoring() { return mtRewindRingExists && gRing.restorePending; }

int rwFinishRestore() {
    if (!rwIsRestoring()) return 0;
    if (!mtEnsureSetPieceBank()) return 1;
    if (!scrSubstitutionEnsureBank()) return 1;
    if (!scrFoulEnsureBank()) return 1;
    gRing.restorePending = 0;
    // Extra motions live in the set-piece bank, a substitution scene's or a
    // foul cut-scene's in the scene's: all just made sure of.
    for (PersonRecord& p : mtPersons) {
        MotionCtrl* c = p.motion;
        if (c) c->header = sysMotionGetHeader(c->motionId);
    }
    return 0;
}

void rwBrowseStep() {
    if (!mtRewindRingExists || gRing.count == 0) return;
    RewindRing& r = gRing;
    const uint32_t held = padWord(0), pressed = padWord(4);
    if (!r.browsing) {
        if (!rwHasValid(&r)) return;
        const bool asked = (held & 1u) && mtMode5RewindWord() == 1 && rpHasLastFrame() && r.sceneStart &&
                           !MatchSceneBusy;
        if (!asked && !mode5GetValue()) return;
        mode5SetValue(0);
        r.sceneStart = 0;
        r.playbackEnd = r.inputIndex;
        mtHudRequest00SetAll();
        r.oldestIndex = (r.writeIndex + r.count - 1) % r.count;  // the newest snapshot is the base
        r.browseOffset = 0;
        for (uint32_t k = 0; k < r.count; k++)
            if (r.snapshots[(r.oldestIndex + k) % r.count].valid) {
                r.browseOffset = int32_t(k);
                break;
            }
        r.browsing = 1;
        rwRestoreAt(&r, int(r.kind), r.keepPads);
        return;
    }
    if ((pressed & 1u) || (pressed & 0xf000u)) {
        r.browsing = 0;
        rpResetRing();
        r.oldestIndex = r.writeIndex;
        r.snapshots[(r.writeIndex + r.count - 1) % r.count].valid = 1;
        r.frameCounter = 0;
        r.sceneStart = mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE;
        for (int i = 1; i < MT_PERSONS; i++)
            if (taiHasActiveController(i)) {
                plPadSlotsBindPersons();
                taiRedealControllers();
            }
        r.playbackCounter = 0;
        sndPlayMatchEvent(0);
        return;
    }
    // Offsets count back from the base (the newest snapshot): 0 the base,
    // -1 the one before it, down to 1 - count.
    int32_t step = 0;
    if ((pressed & (1u << 5)) || (held & (1u << 21))) step = 1;
    else if ((pressed & (1u << 7)) || (held & (1u << 20))) step = -1;
    if (!step) return;
    const int32_t o = r.browseOffset + step;
    if (o > 0 || o <= -int32_t(r.count)) return;  // past either end, or round to the base
    if (!r.snapshots[wrapIndex(int64_t(r.oldestIndex) + o, r.count)].valid) return;
    r.browseOffset = o;
    if (rwRestoreAt(&r, int(r.kind), r.keepPads)) sndPlayMatchEvent(5);
}

int rwStepLogic() {
    if (rwIsRestoring()) {
        rwFinishRestore();
        return 1;
    }
    objSetSceneActive(1);
    return 0;
}

void rwDoBrowse() {
    if (ringRuns()) rwBrowseStep();
}

void rwFrameStep() {
    if (!ringRuns()) return;
    RewindRing& r = gRing;
    if (r.inputFrames) {
        uint8_t* rec = r.inputs + size_t(r.inputIndex) * RW_PAD_RECORD;
        if (r.playback)
            taiLoadPadInput(rec);
        else
            std::memcpy(rec, MatchInputBlock, RW_PAD_RECORD);
        r.inputIndex = (r.inputIndex + 1) % r.inputFrames;
    }
    r.frameCounter++;
}

void rwPlaybackStep() {
    if (ringRuns() && gRing.playback) gRing.playbackCounter++;
}

void rwPlaybackEnd() {
    if (ringRuns() && gRing.playback && gRing.inputIndex == gRing.playbackEnd) gRing.playback = 0;
}

int rwIsActive() { return mtRewindRingExists && (gRing.browsing || mode5GetValue()); }

void rwReset() {
    // The game memory is reset with everything else; nothing to free here.
    gRing = RewindRing{};
    mtRewindRingExists = 0;
}
