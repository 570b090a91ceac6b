// The commentary's speech queue: a ring of 32 entries (one always free so
// that full and empty differ), flushed to speech channel 0 once a tick.
#include "commentary/speechq.h"

#include <cstring>

#include "sound/driver/speech.h"
#include "sound/streams.h"

// Collects the clips and channel commands decided in a tick and hands them to one speech channel
// in the order they came. Pushes write at writeIndex and the flush drains from readIndex, both on
// one global ring with its own count. The remaining checks ask the channel and its two stream
// voices how much speech is left. cmtIsSpeaking also counts queued entries, so a clip counts as
// speech from its push on, before the channel has heard of it.
CmtSpeechQueue cmtSpeechQueue;
void (*cmtSpeechTrace)(const CmtSpeechEntry*);
const void* cmtLastPlayedNode;
uint32_t cmtRepeatGuard;

namespace {
constexpr int kChannel = 0;
constexpr int kSpeechPlay = 0, kSpeechBusy = 6, kSpeechStatus = 9, kSpeechPending = 16;
constexpr int kVolumeFull = 127;
// The unsigned cast makes negative indices wrap properly, because 32 divides 2^32: -1 becomes 31.
int wrap(int32_t i) { return int(uint32_t(i) % CMT_SPEECH_ENTRIES); }

// The two stream voices of the speech channel, by their counters: A the
// clip's length, B played, C waited in the gap, D the gap.
struct Stream {
    uint32_t a, b, c, d;
};
Stream streamOf(int k) {
    const uint32_t voice = sndSpeech.channels[kChannel].voice[k];
    return Stream{sndSpeechStreamCounter(int(voice), 0), sndSpeechStreamCounter(int(voice), 1),
                  sndSpeechStreamCounter(int(voice), 2), sndSpeechStreamCounter(int(voice), 3)};
}
bool listWaiting() { return sndSpeechCommand(kChannel, kSpeechPending) > 0; }
}  // namespace

void cmtSpeechQueueClear() { std::memset(&cmtSpeechQueue, 0, sizeof cmtSpeechQueue); }
void cmtLastGroupReset() {
    cmtLastPlayedNode = nullptr;
    cmtRepeatGuard = 0;
}

// Returns 1 if the entry was stored, 0 if it was refused. The repeat test reads the slot behind
// writeIndex, which a flush does not erase, so a clip stays barred until another entry is written
// or the ring is cleared.
int cmtSpeechQueuePush(uint32_t command, int32_t clip, int32_t leadMs, int32_t tailMs, int32_t spare) {
    CmtSpeechQueue& q = cmtSpeechQueue;
    if (clip == 0 && command == 0) return 0;
    // One clip is never queued twice in a row.
    if (command == 0 && clip == q.entries[wrap(q.writeIndex + CMT_SPEECH_ENTRIES - 1)].clip) return 0;
    // A full ring, 31 entries, drops the new entry rather than overwrite the oldest.
    if (wrap(q.writeIndex + 1) == q.readIndex) return 0;
    q.entries[q.writeIndex] = CmtSpeechEntry{command, clip, leadMs, tailMs, spare};
    q.writeIndex = wrap(q.writeIndex + 1);
    q.count++;
    return 1;
}

int32_t cmtSpeechQueueCount() { return cmtSpeechQueue.count; }

// For -1 both outputs stay unwritten. The markers are compared as unsigned because they are
// negative as int32_t.
int cmtSpeechCommandOf(int32_t element, int32_t* clip, uint32_t* command) {
    if (element == -1) return 0;
    if (uint32_t(element) == CMT_MARK_STOP) *clip = 0, *command = 13;
    else if (uint32_t(element) == CMT_MARK_HARD_STOP) *clip = 0, *command = 14;
    else *clip = element, *command = 0;
    return 1;
}

int cmtSpeechQueueFlush() {
    CmtSpeechQueue& q = cmtSpeechQueue;
    while (q.count > 0) {
        const CmtSpeechEntry e = q.entries[q.readIndex];
        // The entry is copied and taken off the ring first, so the trace and the channel already
        // see the lowered count.
        q.readIndex = wrap(q.readIndex + 1);
        q.count--;
        if (cmtSpeechTrace) cmtSpeechTrace(&e);
        sndSpeechCommand(kChannel, int(e.command), e.clip, e.tailMs, e.command == kSpeechPlay ? kVolumeFull : 0, e.leadMs, 0);
    }
    return 1;
}

int cmtIsSpeaking() { return sndSpeechCommand(kChannel, kSpeechBusy) != 0 || cmtSpeechQueue.count > 0 ? 1 : 0; }
int32_t cmtSpeechStatus() { return sndSpeechCommand(kChannel, kSpeechStatus); }
int cmtSpeechBusy() { return cmtIsSpeaking() || cmtSpeechStatus() != 0 || listWaiting() ? 1 : 0; }

int32_t cmtSpeechTimeLeft() {
    if (!cmtIsSpeaking()) return 0;
    const Stream s0 = streamOf(0), s1 = streamOf(1);
    // The voice that has played more is taken as the one speaking: with a = 48000 and b = 30000,
    // 18000 is left.
    const Stream& s = s0.b > s1.b ? s0 : s1;
    return int32_t(s.a - s.b);
}

int32_t cmtStreamPending() {
    const Stream s0 = streamOf(0), s1 = streamOf(1);
    const int32_t p0 = int32_t(s0.d - s0.c), p1 = int32_t(s1.d - s1.c);
    return p0 > p1 ? p0 : p1;
}

int cmtSpeechIdleFor(int32_t limit) {
    return cmtSpeechTimeLeft() < limit && cmtSpeechStatus() <= 1 && !listWaiting() && cmtStreamPending() == 0 ? 1 : 0;
}
// Exact opposite of cmtSpeechIdleFor at the same limit: 1 when the time left reaches the limit or
// anything still waits.
int cmtSpeechEndsWithin(int32_t limit) {
    return cmtSpeechTimeLeft() >= limit || cmtSpeechStatus() >= 2 || listWaiting() || cmtStreamPending() != 0 ? 1 : 0;
}

int32_t cmtLastRequestQueued() { return cmtSpeechQueue.requestMark - cmtSpeechQueue.count; }
