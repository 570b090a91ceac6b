// The pause's replay item: the last moments of play shown again inside the
// paused match (the menu hidden, the replay situation playing the ring),
// then paused again with the menu back.
#pragma once
#include <cstdint>

struct TaskRecord;

struct ReplayScreenWork {
    uint32_t savedKind;  ///< the replay kind byte before the pause replay
    TaskRecord* task;
    uint32_t step;       ///< 0..5
};

constexpr uint8_t PAUSE_REPLAY_KIND = 7;  ///< what the playback shows for a pause replay

int hudReplayAvailable();
int32_t hudPauseItemReplay(int pad, int button, int kind, int32_t handle);
void hudReplayStart(ReplayScreenWork* w);
int32_t hudReplayFrame(uint32_t argument);
int32_t hudReplayFinish(uint32_t argument);

// Mode five's practice recording: record an attempt, or play one back.
int32_t hudPauseItemRecord(int pad, int button, int kind, int32_t handle);
int32_t hudPauseItemPlayback(int pad, int button, int kind, int32_t handle);
