// What the crowd's watcher files share: the watchers' records and the
// play-and-hold steps every detector takes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sound/crowd.h"

constexpr uint32_t CROWD_WATCH_NONE = 255;  // no variant detected
enum : int { CROWD_WATCHERS = 42 };         // watcher ids 0..41

struct CrowdWatch {
    uint32_t timer;     // frames the hold still waits
    uint32_t variant;   // CROWD_WATCH_NONE: nothing detected
    int32_t reaction;   // the reaction playing, -1 none
    int32_t second;     // a second reaction played with it, -1 none
    CrowdTask* task;
    uint8_t person;     // a person the detector follows, 0 none
    uint32_t burst;     // frames left of a faster repeat
};
extern CrowdWatch crowdWatches[CROWD_WATCHERS];

inline CrowdWatch& crowdWatchOf(CrowdTask* t) { return *static_cast<CrowdWatch*>(t->data); }
// Plays the variant's reaction (and a second one with it, -1 none) unless
// another task holds the first; then the variant stays CROWD_WATCH_NONE.
void crowdWatchPlay(CrowdTask* t, uint32_t variant, int reaction, int second);
// Back to nothing detected, stopping what was played when asked.
void crowdWatchRelease(CrowdTask* t, bool stop);

// The list watchers' tests: any one of a list true.
using CrowdTestFn = bool (*)();
bool crowdAnyOn(const CrowdTestFn* tests, int count);
bool crowdAnyOff(const CrowdTestFn* tests, int count);
template <size_t N>
constexpr int crowdTestCount(const CrowdTestFn (&)[N]) { return int(N); }

// The detector watchers of play's moments (each task's detect step), by id.
struct CrowdWatcherStart {
    uint16_t id;
    CrowdTaskFn detect;
};
extern const CrowdWatcherStart crowdMomentWatchers[];
extern const int crowdMomentWatcherCount;
