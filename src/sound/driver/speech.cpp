// Speech streams. The commentary queues groups of clips on a channel; a
// group goes to the channel's ring when both channels are idle. Each ring
// item is set up on one of the channel's two voices in turn: the voice loads
// its clip into its own buffer, waits its gap, starts it on stream player 0
// or 2 (alternately) and lets the next voice begin once it has played all
// but its delay and the 3400-sample overlap. Requests come from the request
// layer's thread and the tick from the sound command thread, under the
// driver lock.
#include "sound/driver/speech.h"

#include <cstring>
#include <mutex>

#include "sound/driver/drvclient.h"
#include "sound/driver/drvlock.h"
#include "sound/streamkit.h"
#include "sound/streams.h"

// Passes each clip along a chain of small state machines: group queue, channel ring, voice, load
// record, stream player. The steps are linked by state fields in sndSpeech and sndSpeechVoices, so
// a change to one state number touches several functions. sndSpeechRequest mostly changes the
// queue and channel fields, and sndSpeechTick does the loading and starting. sndSpeechInit must
// run first, as voices not marked in use are skipped.
SndSpeechState sndSpeech;
SndSpeechVoice sndSpeechVoices[SND_SPEECH_VOICES];

namespace {
constexpr int kWordRate = 0, kWordPause = 3;
constexpr int32_t kStreamKindVoice = 14;
constexpr uint32_t kInfoProbe = 2048;
constexpr int32_t kFullVolume = 127;

SndSpeechHookFn gHookTick, gHookSecond;
uint8_t gBreakPhase;

bool paused() { return sndConfigWord(kWordPause) != 0; }
uint32_t samplesPerTick() {
    const int32_t rate = sndConfigWord(kWordRate);
    // Without a usable rate the sample counters stand still, and the division by zero is avoided.
    return rate > 0 ? uint32_t(SND_SPEECH_RATE / rate) : 0;
}
uint32_t now() { return uint32_t(sndNowTicks()); }
bool playerBusy(int player) {
    const int s = sndPlayerStatus(player);
    // Everything but stopped and ended counts as busy, including a player that has not begun to
    // sound.
    return s != SND_PLAYER_STOPPED && s != SND_PLAYER_ENDED;
}

void clearGroup(SndSpeechGroup& g) {
    // The entries themselves stay in place; a count of 0 makes them unreachable.
    g.count = 0;
    g.state = 0;
}
void releaseGroup(SndSpeechQueue& q) {
    clearGroup(q.groups[q.readGroup]);
    q.readGroup = (q.readGroup + 1) % SND_SPEECH_GROUPS;
    // A group marked by command 11 can be released without ever having been counted as pending, so
    // the count is kept from wrapping below 0.
    if (q.pending) q.pending--;
}
void clearQueue(SndSpeechQueue& q) { q = SndSpeechQueue{}; }

void clearTiming(SndSpeechVoice& v) {
    // A threshold of 0 also tells channelStep that there is no overlap point to watch for.
    v.threshold = v.length = v.played = v.waited = 0;
    std::memset(v.stamps, 0, sizeof v.stamps);
    // Without a player, a later stop request sends nothing.
    v.player = -1;
}

void ringAppend(SndSpeechChannel& c, int channel, const SndSpeechEntry& e) {
    if (c.ringCount >= SND_SPEECH_RING) return;  // dropped
    SndSpeechItem& it = c.ring[c.ringWrite];
    it = SndSpeechItem{};
    it.channel = uint32_t(channel);
    it.clip = e.clip;
    it.delay = e.delay;
    // Armed once per clip; channelStep clears it when the next voice has been allowed to begin.
    it.overlap = 1;
    it.gap = e.gap;
    it.volume = e.volume;
    c.ringWrite = (c.ringWrite + 1) % SND_SPEECH_RING;
    c.ringCount++;
}
void sendGroup(int channel) {
    SndSpeechQueue& q = sndSpeech.queues[channel];
    const SndSpeechGroup& g = q.groups[q.readGroup];
    // Copies the entries only. Whether the group is released now or kept until loading is done is
    // up to the caller.
    for (uint32_t i = 0; i < g.count; i++) ringAppend(sndSpeech.channels[channel], channel, g.entries[i]);
}

// Busy covers the whole way of a clip: waiting in the ring, set up on a voice, handed over to
// play, or still on the channel's player.
int32_t channelBusy(int channel) {
    const SndSpeechChannel& c = sndSpeech.channels[channel];
    if (c.ringCount) return 1;
    for (uint32_t s : c.voiceState)
        if (s == 1 || s == 2) return 1;
    return playerBusy(channel * 2) ? 1 : 0;
}
int32_t currentLoaded(int channel) {
    const SndSpeechChannel& c = sndSpeech.channels[channel];
    // State 17 means loaded and waiting for its hold to end. Only the voice whose turn it is
    // counts.
    return sndSpeechVoices[c.voice[c.selector]].state == 17 ? 1 : 0;
}

// Does not cut anything off at once: each voice is sent a stop and then goes through releaseStep.
// With keepHanded, a voice already let go plays to its end.
void stopChannel(int channel, bool keepHanded) {
    SndSpeechChannel& c = sndSpeech.channels[channel];
    for (int k = 0; k < 2; k++) {
        if (keepHanded && c.voiceState[k] == 2) continue;
        SndSpeechVoice& v = sndSpeechVoices[c.voice[k]];
        if (v.state != 0 || v.releaseStep != 0) {
            v.state = 0;
            v.startRequest = 2;
            v.releaseStep = 1;
            // Mark 2 means stopping; releaseStep turns it into -1 when player and buffer are free
            // again.
            v.ownerMark = 2;
        }
        c.voiceState[k] = 0;
        c.mayBegin[k] = 0;
    }
    c.ringRead = c.ringWrite = c.ringCount = 0;
    // Holds back new items in channelStep until both voices are free, so a new clip cannot meet
    // the old one in a buffer.
    c.stopped = 1;
    c.busy = 0;
    SndSpeechQueue& q = sndSpeech.queues[channel];
    // A group in state 3 has its clips in the ring just emptied, so it would wait for loads that
    // never come.
    if (q.groups[q.readGroup].state == 3) releaseGroup(q);
}

// ---- the tick's steps ----------------------------------------------------------
void queueStep() {
    for (int ch = 0; ch < SND_SPEECH_CHANNELS; ch++) {
        SndSpeechQueue& q = sndSpeech.queues[ch];
        // Entries added between two ticks belong to one group, which is closed here and counted as
        // pending.
        if (q.open) {
            q.open = 0;
            q.writeGroup = (q.writeGroup + 1) % SND_SPEECH_GROUPS;
            q.pending++;
        }
        SndSpeechGroup& g = q.groups[q.readGroup];
        // A group marked by command 11 is followed even while nothing is pending.
        if (q.pending == 0 && g.state == 0) continue;
        if (g.state == 0) {
            // Leaves the whole step and not just this channel, so a later channel cannot overtake
            // this one in the same tick.
            if (!sndSpeech.sendWhileBusy && (channelBusy(0) || channelBusy(1))) return;
            sendGroup(ch);
            releaseGroup(q);
        } else if (g.state == 1) {
            if (!channelBusy(0) && !channelBusy(1)) g.state = 2;
        } else if (g.state == 2) {
            // The marked group is loaded with its channel held, and let go in state 3 once the
            // current voices of both channels are loaded. This lets clips on the two channels
            // begin together.
            sndSpeech.channels[ch].busy = 1;
            sendGroup(ch);
            g.state = 3;
        } else if (g.state == 3) {
            if (currentLoaded(0) && currentLoaded(1)) {
                sndSpeech.channels[ch].busy = 0;
                releaseGroup(q);
            }
        }
    }
}

void voiceSetup(SndSpeechVoice& v, const SndSpeechItem& it) {
    v.clip = it.clip;
    std::memcpy(v.name, it.name, sizeof v.name);
    v.channel = it.channel;
    v.delay = int32_t(it.delay);
    v.overlap = it.overlap;
    v.gap = it.gap;
    v.streamVolume = it.volume;
    // Starts voiceStep on the voice; ownerMark 1 means that it has a clip.
    v.state = 1;
    v.ownerMark = 1;
}

void channelStep() {
    for (int ch = 0; ch < SND_SPEECH_CHANNELS; ch++) {
        SndSpeechChannel& c = sndSpeech.channels[ch];
        if (c.stopped) {
            // Both voices must be marked free before the channel takes new items after a stop.
            if (sndSpeechVoices[c.voice[0]].ownerMark != -1 || sndSpeechVoices[c.voice[1]].ownerMark != -1) continue;
            c.stopped = 0;
        }
        for (int k = 0; k < 2; k++) {
            SndSpeechVoice& v = sndSpeechVoices[c.voice[k]];
            if (v.ownerMark == -1 && c.voiceState[k] == 2) {
                c.voiceState[k] = 0;
                v.overlap = 0;
            } else if (v.threshold && v.overlap && v.played >= v.threshold && !paused()) {
                // Gives the other voice leave to begin while this one still plays its tail.
                // Clearing overlap makes it happen once per clip.
                c.mayBegin[k] = 1;
                v.overlap = 0;
            }
        }
        const uint32_t k = c.selector, other = 1 - k;
        SndSpeechVoice& v = sndSpeechVoices[c.voice[k]];
        // The next item is set up while the other voice still plays, so its clip is loaded by the
        // time its turn comes.
        if (c.voiceState[k] == 0 && c.ringCount) {
            SndSpeechItem& it = c.ring[c.ringRead];
            c.ringRead = (c.ringRead + 1) % SND_SPEECH_RING;
            c.ringCount--;
            it.voice = c.voice[k];
            it.hold = 1;
            voiceSetup(v, it);
            v.hold = 1;
            c.voiceState[k] = 1;
        } else if (c.voiceState[k] == 1 && !c.busy && (c.voiceState[other] == 0 || c.mayBegin[other])) {
            // Leave is used up, the voice is let go and the turn passes to the other one. A voice
            // that gave up on its clip also comes through here, so the ring moves on; its -1 mark
            // frees it in the next tick.
            c.mayBegin[other] = 0;
            c.voiceState[k] = 2;
            v.hold = 0;
            c.selector = other;
        }
    }
}

void freeVoiceClips(int voice, bool keepLoading) {
    // clip -1 marks a free record. Records in state 2 can be kept, as their buffer is still being
    // written.
    for (SndClipRecord& r : sndSpeech.clips)
        if (r.voice == voice && r.clip != -1 && !(keepLoading && r.state == 2)) r = SndClipRecord{-1, {}, -1, 0, 0, 0, nullptr};
}

void releaseStep() {
    for (int n = 0; n < SND_SPEECH_VOICES; n++) {
        SndSpeechVoice& v = sndSpeechVoices[n];
        if (!v.inUse || v.releaseStep == 0) continue;
        if (v.releaseStep == 1) {
            // The player reads straight from the voice's buffer, so the buffer must not be reused
            // before it has stopped.
            if (v.player >= 0 && playerBusy(v.player)) continue;
            freeVoiceClips(n, true);
            v.releaseStep = 2;
        }
        if (v.releaseStep == 2) {
            const int32_t r = v.clipRecord;
            // Also waits for a load of this voice still under way; only a record in state 3 is
            // done with the buffer.
            if (r >= 0 && sndSpeech.clips[r].clip != -1 && sndSpeech.clips[r].state != 3) continue;
            if (r >= 0) sndSpeech.clips[r] = SndClipRecord{-1, {}, -1, 0, 0, 0, nullptr};
            v.clipRecord = -1;
            v.releaseStep = 0;
            // Only a stopped voice becomes free. Mark 1 stays, because voiceStep uses this same
            // release to clear the way for a new clip.
            if (v.ownerMark == 2) v.ownerMark = -1;
            clearTiming(v);
        }
    }
}

int32_t takeClipRecord(int voice) {
    const SndSpeechVoice& v = sndSpeechVoices[voice];
    for (int r = 0; r < SND_SPEECH_CLIPS; r++) {
        SndClipRecord& c = sndSpeech.clips[r];
        if (c.clip != -1) continue;
        // State 1 puts the record in line for loaderStep, which reads into the voice's own buffer.
        c = SndClipRecord{int32_t(v.clip), {}, voice, 1, 0, 0, v.buffer};
        std::memcpy(c.name, v.name, sizeof c.name);
        return r;
    }
    return -1;
}

bool hasInfoBlock(const uint8_t* b) {
    // Searches only the first 2048 bytes, at any alignment, and stops 4 short of the end so the
    // tag is never read past it.
    for (uint32_t i = 0; b && i + 4 <= kInfoProbe; i++)
        if (b[i] == 'A' && b[i + 1] == 'I' && b[i + 2] == 'N' && b[i + 3] == 'F') return true;
    return false;
}

// A voice whose clip cannot be had gives up its turn.
void skipVoice(SndSpeechVoice& v) {
    v.state = 0;
    v.ownerMark = -1;
    clearTiming(v);
}

// Each voice moves at most one state per tick. States 1 to 4 clear the old clip and load the new
// one, 17 waits for the turn, 18 for the gap, 19 and 20 start the stream, and 21 follows it to the
// end.
void voiceStep() {
    const uint32_t perTick = samplesPerTick();
    for (int n = 0; n < SND_SPEECH_VOICES; n++) {
        SndSpeechVoice& v = sndSpeechVoices[n];
        if (!v.inUse) continue;
        switch (v.state) {
            case 1:
                // Stops whatever the voice may still have on a player before its buffer is filled
                // again.
                v.startRequest = 2;
                v.releaseStep = 1;
                v.state = 2;
                break;
            case 2:
                // Waits until releaseStep reports player and buffer free.
                if (v.releaseStep == 0) v.state = 3;
                break;
            case 3:
                v.clipRecord = takeClipRecord(n);
                v.clipStatus = v.clipRecord >= 0 ? 0 : -1;
                if (v.clipRecord < 0) skipVoice(v);
                else v.state = 4;
                break;
            case 4: {
                SndClipRecord& r = sndSpeech.clips[v.clipRecord];
                if (r.state != 3) break;
                const bool failed = r.failed != 0;
                // A clip with this block in its head plays at full volume, whatever volume the
                // entry asked for.
                if (!failed && hasInfoBlock(v.buffer)) v.streamVolume = kFullVolume;
                // The record is only needed for the load; the samples stay in v.buffer.
                r = SndClipRecord{-1, {}, -1, 0, 0, 0, nullptr};
                v.clipRecord = -1;
                if (failed) skipVoice(v);
                else v.state = 17;
                break;
            }
            case 17:
                // channelStep clears hold when the voice's turn comes.
                if (v.hold || paused()) break;
                v.stamps[1] = now();
                v.state = 18;
                break;
            case 18:
                if (!paused()) v.waited = perTick * (now() - v.stamps[1]);
                // Both sides are in samples. At 800 samples per tick, a gap of 2000 is over after
                // 3 ticks, at 2400.
                if (v.waited >= v.gap) v.state = 19;
                break;
            case 19:
                v.startRequest = 1;
                v.state = 20;
                break;
            case 20: {
                // streamStartStep sets the player and clears the request. The length is read only
                // once the player has reached the playing state.
                if (paused() || v.startRequest != 0 || v.player < 0) break;
                if (sndPlayerStatus(v.player) < SND_PLAYER_PLAYING) break;
                v.length = uint32_t(sndPlayerSampleCount(v.player));
                const int64_t t = int64_t(v.length) - v.delay - SND_SPEECH_OVERLAP;
                // A length of 48000 with a delay of 4800 gives 48000 - 4800 - 3400 = 39800. A
                // negative delay or a clip too short gives 1 and not 0, since channelStep takes 0
                // as no threshold at all; the next voice may then begin almost at once.
                v.threshold = v.delay >= 0 && t >= 0 ? uint32_t(t) : 1;
                v.played = 0;
                v.stamps[0] = now();
                v.state = 21;
                break;
            }
            case 21: {
                v.playerStatus = uint32_t(sndPlayerStatus(v.player));
                // Playing time is worked out from ticks since the start, not asked from the
                // player.
                if (!paused()) v.played = perTick * (now() - v.stamps[0]);
                if (v.playerStatus == SND_PLAYER_STOPPED || v.playerStatus == SND_PLAYER_ENDED) {
                    // Must come before clearTiming, which forgets the player's number.
                    sndPlayerStop(v.player);
                    clearTiming(v);
                    v.gap = 0;  // an idle stream has nothing left to play
                    v.state = 0;
                    v.ownerMark = -1;
                }
                break;
            }
            default:
                break;
        }
    }
}

// One load a tick, read at once: a missing or oversize clip is marked failed.
void loaderStep() {
    for (SndClipRecord& r : sndSpeech.clips)
        if (r.clip != -1 && r.state == 3 && r.release) r = SndClipRecord{-1, {}, -1, 0, 0, 0, nullptr};
    for (SndClipRecord& r : sndSpeech.clips) {
        if (r.clip == -1 || r.state != 1) continue;
        // The clip number packs its place: bits 16 to 18 and the low 16 bits go to the reader
        // separately, so 0x30012 becomes 3 and 18.
        const uint32_t id = uint32_t(r.clip);
        const int32_t got = sndKitReadFile(int(id >> 16 & 7), int(id & 0xFFFF), r.name, r.buffer, SND_SPEECH_BUFFER);
        r.failed = got <= 0 || !r.buffer;
        // Set after a failure too, as releaseStep and voiceStep wait for state 3 and would
        // otherwise never go on.
        r.state = 3;
        return;
    }
}

void streamStartStep() {
    for (int n = 0; n < SND_SPEECH_VOICES; n++) {
        SndSpeechVoice& v = sndSpeechVoices[n];
        if (!v.inUse || v.startRequest == 0) continue;
        SndStreamRequest r{};
        r.kind = kStreamKindVoice;
        if (v.startRequest == 1) {
            const int player = int(sndSpeech.nextPlayer);
            // Successive clips use different players, so one can begin while the last still
            // sounds. The turn is shared by all voices.
            sndSpeech.nextPlayer = sndSpeech.nextPlayer == 0 ? 2 : 0;
            r.channel = player;
            r.source = SND_SOURCE_MEMORY;
            r.memory = reinterpret_cast<uintptr_t>(v.buffer);
            r.target = int32_t(v.streamVolume);
            r.fadeMode = 0;
            r.fadeTicks = 1;
            v.player = player;
            sndSpeech.clipOnPlayer[player] = v.clip;
            sndStreamRequest(&r);
        } else if (v.player >= 0) {
            // A stop goes to the voice's own player, with the fade time from sndSpeech.
            r.channel = v.player;
            r.fadeMode = -2;
            r.fadeTicks = int32_t(sndSpeech.fadeTicks);
            sndStreamRequest(&r);
        }
        // Cleared even when there was no player to stop; state 20 waits for this 0.
        v.startRequest = 0;
    }
}
}  // namespace

// Negative times stay -1, which voiceStep takes as a delay without a normal threshold. The product
// is 64 bits wide, so long times do not overflow before the division. At a rate of 48000, 500 ms
// are 24000 samples.
int32_t sndMsToSamples(int32_t ms) { return ms < 0 ? -1 : int32_t(int64_t(ms) * SND_SPEECH_RATE / 1000); }

void sndSpeechInit() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    sndSpeech = SndSpeechState{};
    // Zeroed records would look taken, since -1 and not 0 marks a free one.
    for (SndClipRecord& r : sndSpeech.clips) r = SndClipRecord{-1, {}, -1, 0, 0, 0, nullptr};
    sndSpeech.fadeTicks = SND_SPEECH_FADE_TICKS;
    uint8_t* const area = sndClient.config.speechBuffer;
    for (int n = 0; n < SND_SPEECH_VOICES; n++) {
        SndSpeechVoice& v = sndSpeechVoices[n];
        v = SndSpeechVoice{};
        // Each voice owns one fixed part of the area. Without an area the buffer is null, every
        // load fails and the voices give up their turns.
        v.buffer = area ? area + size_t(n) * SND_SPEECH_BUFFER : nullptr;
        v.clipRecord = -1;
        v.ownerMark = -1;
        v.player = -1;
        v.inUse = 1;
    }
    for (int ch = 0; ch < SND_SPEECH_CHANNELS; ch++) {
        // Channel 0 has voices 0 and 1, channel 1 has voices 2 and 3.
        sndSpeech.channels[ch].voice[0] = uint32_t(ch * 2);
        sndSpeech.channels[ch].voice[1] = uint32_t(ch * 2 + 1);
    }
}

void sndSpeechTick() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    // The order lets work pass down the chain within a tick: a queued group can reach a voice at
    // once, and a record taken in voiceStep is loaded in the same tick. With the player idle and
    // no other loads waiting, a clip is ready in the fourth tick after it is queued, counting the
    // first. streamStartStep comes last to send the starts and stops set before it.
    queueStep();
    channelStep();
    releaseStep();
    voiceStep();
    loaderStep();
    streamStartStep();
}

int32_t sndSpeechRequest(int channel, int command, int32_t a, int32_t b, int32_t c, int32_t d, int32_t) {
    if (channel < 0 || channel >= SND_SPEECH_CHANNELS || command < 0 || command > 16) return 0;
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndSpeechQueue& q = sndSpeech.queues[channel];
    SndSpeechChannel& ch = sndSpeech.channels[channel];
    switch (command) {
        case 0: {
            SndSpeechGroup& g = q.groups[q.writeGroup];
            // Returns -1 when too many groups wait or the group being filled is full; nothing is
            // added then.
            if (q.pending >= SND_SPEECH_PENDING_MAX || g.count >= SND_SPEECH_GROUP_ENTRIES) return -1;
            // Delay b and gap d come in milliseconds and are kept in samples; c is the volume.
            g.entries[g.count++] = SndSpeechEntry{0, uint32_t(a), uint32_t(sndMsToSamples(b)), uint32_t(c),
                                                  uint32_t(sndMsToSamples(d))};
            q.open = 1;
            return 0;
        }
        // Holds the channel's next voice back while its clip still loads; command 2 lets it go.
        case 1: ch.busy = 1; return 0;
        case 2: ch.busy = 0; return 0;
        case 3: return int32_t(ch.busy);
        case 6: return channelBusy(channel);
        // The clip number stays stored after the player ends, so the player must be asked first.
        case 7: return playerBusy(0) ? int32_t(sndSpeech.clipOnPlayer[0]) : 0;
        case 8: return playerBusy(2) ? int32_t(sndSpeech.clipOnPlayer[2]) : 0;
        case 9: {
            int32_t n = int32_t(ch.ringCount);
            for (uint32_t s : ch.voiceState) n += s == 1 || s == 2;
            return n;
        }
        case 10: return currentLoaded(channel);
        // Marks the group now being filled, which is then loaded in step with the other channel.
        case 11: q.groups[q.writeGroup].state = 1; return 0;
        // Stops the voices and the ring but keeps the queued groups. Command 13 drops those as
        // well, and 14 does so too but lets a voice already handed over finish.
        case 12: stopChannel(channel, false); return 0;
        case 13: stopChannel(channel, false); clearQueue(q); return 0;
        case 14: stopChannel(channel, true); clearQueue(q); return 0;
        case 15: sndSpeech.sendWhileBusy = uint32_t(a); return 0;
        case 16: return int32_t(q.pending);
        default: return 0;
    }
}

int32_t sndSpeechCommand(int channel, int command, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    sndPlayerNote(SND_SPEECH_COMMAND, channel, command, a, b, c);  // the clip, its delay and its volume
    return sndSpeechRequest(channel, command, a, b, c, d, e);
}

uint32_t sndSpeechStreamCounter(int voice, int which) {
    if (voice < 0 || voice >= SND_SPEECH_VOICES) return 0;
    const SndSpeechVoice& v = sndSpeechVoices[voice];
    switch (which) {
        case 0: return v.length;
        case 1: return v.played;
        case 2: return v.waited;
        case 3: return v.gap;
        default: return 0;
    }
}
void sndSpeechTickCount() { sndSpeech.tickCount++; }

int sndSetSpeechHook(SndSpeechHookFn tick, SndSpeechHookFn second) {
    // A set already installed is not replaced: it must be cleared first. Installing one also puts
    // the break phase back to 0.
    if (gHookTick || gHookSecond) return 0;
    gHookTick = tick;
    gHookSecond = second;
    gBreakPhase = 0;
    return 1;
}
int sndClearSpeechHook() {
    const int had = gHookTick || gHookSecond ? 1 : 0;
    gHookTick = gHookSecond = nullptr;
    return had;
}
void sndCallSpeechHook() {
    if (gHookTick) gHookTick();
}
int sndSpeechRunSecond() {
    if (gHookSecond) gHookSecond();
    return 1;
}
uint8_t sndBreakPhaseGet() { return gBreakPhase; }
void sndBreakPhaseSet(uint8_t phase) { gBreakPhase = phase; }
