// The commentary's speech queue: the clips a tick decided to say, handed to
// the speech channel together after the scheduler pass, and the checks by
// which steps ask whether the commentator is still talking.
#pragma once
#include <cstdint>

enum : int { CMT_SPEECH_ENTRIES = 32 };
constexpr uint32_t CMT_MARK_STOP = 0xBCBCBCBC;       // element marker: speech command 13
constexpr uint32_t CMT_MARK_HARD_STOP = 0xDEDEDEDE;  // element marker: speech command 14

struct CmtSpeechEntry {
    uint32_t command;  // 0 play a clip, 13 or 14 the channel commands
    int32_t clip;      // 0 with a command
    int32_t leadMs, tailMs;
    int32_t spare;
};
struct CmtSpeechQueue {
    int32_t readIndex, writeIndex, count, requestMark;
    CmtSpeechEntry entries[CMT_SPEECH_ENTRIES];
};
extern CmtSpeechQueue cmtSpeechQueue;
// The phrase memory beside it: the phrase node queued last under the repeat guard.
extern const void* cmtLastPlayedNode;
extern uint32_t cmtRepeatGuard;

void cmtSpeechQueueClear();
void cmtLastGroupReset();
int cmtSpeechQueuePush(uint32_t command, int32_t clip, int32_t leadMs, int32_t tailMs, int32_t spare);
int32_t cmtSpeechQueueCount();
// A resolved element as queue arguments; 0 when there is nothing to queue.
int cmtSpeechCommandOf(int32_t element, int32_t* clip, uint32_t* command);
int cmtSpeechQueueFlush();
// Told each entry as the flush hands it to the speech channel (tools log it); none by default.
extern void (*cmtSpeechTrace)(const CmtSpeechEntry* entry);
int cmtIsSpeaking();
int cmtSpeechBusy();
int32_t cmtSpeechTimeLeft();
int32_t cmtStreamPending();
int cmtSpeechIdleFor(int32_t limit);
int cmtSpeechEndsWithin(int32_t limit);
int32_t cmtSpeechStatus();
int32_t cmtLastRequestQueued();
