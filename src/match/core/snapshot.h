// Match snapshots: a flat copy of everything that decides how the match
// continues, so that restoring one and feeding the same pads replays the play
// frame for frame. A snapshot holds no native pointers: the persons' motion
// controllers and engine objects and the ball's models are kept as indexes
// and re-resolved against the live records on restore.
#pragma once
#include <cstdint>

constexpr uint32_t MT_SNAPSHOT_BYTES = 69168;
constexpr uint32_t MT_SNAPSHOT_DATA = MT_SNAPSHOT_BYTES - 16;

struct MatchSnapshot {
    uint32_t size;   // MT_SNAPSHOT_BYTES once written
    uint32_t valid;  // 1 when it holds a match
    uint32_t seed;   // the match random seed word
    uint8_t data[MT_SNAPSHOT_DATA];  // the module blocks, one after another
    uint32_t inputIndex;             // the rewind ring's input-record index when taken
};
static_assert(sizeof(MatchSnapshot) == MT_SNAPSHOT_BYTES);

// Bytes of the data area the module blocks take (the rest stays zero).
uint32_t mtSnapshotUsedBytes();
// Names the block a byte offset of a snapshot falls in and sets *within to
// the offset inside it (for a person's parts: person << 16 | offset).
const char* mtSnapshotBlockAt(uint32_t offset, uint32_t* within);

// Writes a snapshot of the current match; kind is kept for the caller's use
// (the ring passes its own). Answers 1, or 0 without a snapshot.
int mtSaveSnapshot(MatchSnapshot* s, int kind);
// Restores a valid snapshot; mode 1 keeps the match set-up (teams and
// options), mode 2 also brings back the camera; keepPads set brings back the
// pad state of the snapshot. Answers 0 (and changes nothing) for an invalid one.
int mtRestoreSnapshot(const MatchSnapshot* s, int mode, int keepPads);

// A module's file-local state that the snapshot copies as it is.
struct MtSnapBlock {
    void* at;
    uint32_t size;
};
// Filled by the modules that keep such state; each answers its block count.
int mtOpenPlaySnapBlocks(MtSnapBlock out[3]);  // the corner partners' steps, waits and targets
int mtShootoutSnapBlocks(MtSnapBlock out[1]);  // the keeper's frames of the kick
// The replay ring's cursor: the offside marks keep the ring frame of their
// pass, so a window played again must write the frames it wrote before.
int rpReplaySnapBlocks(MtSnapBlock out[1]);
