// The rewind ring: snapshots taken at a fixed interval with a record of the
// pad command slots of every frame, stepped through with pad 0's buttons and
// resumed from any of them (mode five's rewind, a match mode's restart point).
#pragma once
#include <cstdint>

#include "match/core/snapshot.h"

constexpr int RW_PAD_RECORD = 192;      // the eight pad command slots of one frame
constexpr uint32_t RW_RESTART_INTERVAL = 300;  // kind 1: five seconds at 60 fps

enum : uint32_t {
    RW_KIND_REWIND = 0,   // mode five: 10 snapshots at the mode's interval
    RW_KIND_RESTART = 1,  // one restart snapshot, pushed by its owner only
    RW_KIND_INPUTS = 2,   // no snapshots, an input record only
};

struct RewindRing {
    uint32_t kind;
    uint32_t count;         // snapshots in the buffer
    uint32_t interval;      // frames between snapshots; 0 every snapshot step
    uint32_t frameCounter;  // frames since the last snapshot
    uint32_t writeIndex;
    uint32_t oldestIndex;   // while browsing: the base the browse offset counts from
    int32_t browseOffset;
    uint8_t browsing;
    uint8_t forceSnapshot;
    uint8_t keepPads;
    uint8_t heapFlag;       // the buffers came from the general heap
    uint8_t restorePending;
    uint8_t playback;       // the input record is being played into the pad slots
    uint8_t sceneStart;     // the scene-start flag browsing waits for
    uint8_t spare;
    MatchSnapshot* snapshots;  // count of them
    uint8_t* inputs;           // inputFrames x RW_PAD_RECORD bytes
    uint32_t inputFrames;      // records in the input record (count x interval at creation)
    uint32_t inputIndex;       // the record the next frame writes or plays
    uint32_t playbackEnd;      // playback stops when the index meets it
    uint32_t playbackCounter;  // frames replayed since the restore
};

extern uint8_t mtRewindRingExists;  // the match state word set while the ring exists

int rwCreate(uint32_t kind);  // 1 when created (or a ring already exists)
RewindRing* rwGetRing();      // null when there is none
void rwFree();
void rwSetInterval(int16_t n);
void rwClearValid();
int rwHasValid(const RewindRing* ring);
int rwPush();  // 1 pushed; 0 no ring, or a file load in flight
void rwSnapshotStep();
void rwForceSnapshot(RewindRing* ring);
void rwResetValid();
int rwRestoreAt(RewindRing* ring, int mode, int keepPads);
int rwFinishRestore();  // 1 while waiting, 0 when done
void rwBrowseStep();
void rwReset();  // no ring, nothing pending (tests)

// The ring's calls in the match frame.
int rwIsRestoring();  // 1 while a restore is pending
int rwStepLogic();    // nonzero: the frame ends with this value
void rwDoBrowse();    // the frame tail
void rwFrameStep();   // records or replays this step's pads
void rwPlaybackStep();
void rwPlaybackEnd();
int rwIsActive();     // 1 while the rewind ring exists and browses, or mode five asks to rewind
