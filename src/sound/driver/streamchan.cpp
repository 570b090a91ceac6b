// The eight stream channels between the game's stream requests and the
// four stream players: starts by source, volumes by kind, fade ramps, the
// stop at the end of a fade-out and the one ducking ramp.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "sound/driver/drvclient.h"
#include "sound/driver/drvlock.h"
#include "sound/streams.h"

// Turns stream requests into per-channel state that later ticks carry out. sndStreamRequest only
// records the source and the fade; sndStreamTick makes the start and moves the ramp, and
// sndStreamStopPoll then ends a stream whose fade-out has reached zero. A level passes through the
// kind's scaling, the ducking ramp and the attenuation table on its way to the player. Requests,
// ticks and ducking work on the shared channel table under one driver lock.
SndStreamChannel sndStreamChannels[SND_STREAM_CHANNELS];
SndDuckRamp sndDuck = {127, 0, 0, 127, 0, 1};

namespace {

// Ramps count in sixths of a volume level, so a slow fade can move by less than one level per
// tick.
constexpr int kLevelSixths = 6;
constexpr int kWordLevelA = 5, kWordLevelB = 6, kWordVoiceLevel = 7, kWordPercent = 8, kWordPause = 3;
int32_t gVolume[SND_STREAM_CHANNELS];  // the last level handed to the player, 0..127

// Attenuation in tenths of a decibel by scaled level.
struct Attenuation {
    int32_t tenths[128];
    // Index 127 gives 0 and index 63 gives 200 * log10(64 / 128) = -60, or 6 dB down. Index 0 is
    // set apart, at 96 dB down.
    Attenuation() {
        tenths[0] = -960;
        for (int i = 1; i < 128; i++) tenths[i] = int32_t(std::trunc(200 * std::log10((i + 1) / 128.0)));
    }
};
const Attenuation kAttenuation;

bool valid(int channel) { return channel >= 0 && channel < SND_STREAM_CHANNELS; }

uint32_t typeOfKind(int32_t kind) {
    if (kind >= 10 && kind <= 15) return uint32_t(kind);
    return kind == 1 ? 12 : 10;
}

int32_t kindLevel(uint32_t type) {
    if (type == 10 || type == 11) return sndConfigWord(kWordLevelA);
    if (type == 12 || type == 13) return sndConfigWord(kWordLevelB);
    if (type == 14 || type == 15) return sndConfigWord(kWordVoiceLevel);
    return 15;
}

// Ducking, the master percent and the table, after the kind's scaling.
void sendScaled(int channel, int32_t scaled) {
    // Bits 10 to 14 of the id name the ducked channel, and id 0 ducks nothing. At duck level 60 a
    // scaled 100 becomes 60 * 100 / 127 = 47.
    if (sndDuck.id && int(sndDuck.id >> 10 & 0x1F) == channel) scaled = sndDuck.level * scaled / 127;
    const int32_t index = std::clamp(sndConfigWord(kWordPercent) * scaled / 100, 0, 127);
    sndPlayerSetVolume(channel, kAttenuation.tenths[index]);
}

void start(int channel, const SndStreamChannel& c) {
    if (c.source == SND_SOURCE_ARCHIVE)
        sndPlayerStartAfs(channel, c.archiveVolume, c.fileNumber);
    else if (c.source == SND_SOURCE_FILE)
        sndPlayerStartFile(channel, c.path);
    else if (c.source == SND_SOURCE_MEMORY)
        sndPlayerStartMem(channel, c.memory);
}

// Advances one channel by one tick: state 1 is a start still waiting, 2 a ramp under way, 0
// settled.
void step(int channel) {
    SndStreamChannel& c = sndStreamChannels[channel];
    if (c.state == 1) {
        start(channel, c);
        sndStreamSetVolume(channel, c.level / kLevelSixths);
        c.state = 2;
        if (c.startWithoutFade) {
            c.state = 0;
            c.startWithoutFade = 0;
        }
        return;
    }
    if (c.state != 2) return;
    c.level += c.step * c.direction;
    if (c.direction > 0) {
        const int32_t full = std::clamp(c.target, 0, 127) * kLevelSixths;
        if (c.level >= full) {
            c.level = c.target < 0 ? 0 : c.target > 127 ? 127 * kLevelSixths : c.target * kLevelSixths;
            c.direction = 0;
            c.state = 0;
        }
    } else if (c.level <= 0) {
        c.level = 0;
        c.direction = 0;
        c.state = 0;
        if (c.stopAfterFade) {
            // The stop itself is left to sndStreamStopPoll, which asks again until sndPlayerStop
            // returns 0.
            c.stopPending = 1;
            c.stopAfterFade = 0;
        }
    }
    sndStreamSetVolume(channel, c.level / kLevelSixths);
}

}  // namespace

int32_t sndAttenuation(int index) { return kAttenuation.tenths[std::clamp(index, 0, 127)]; }

void sndStreamRequest(const SndStreamRequest* r) {
    if (!r || !valid(r->channel)) return;
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndStreamChannel& c = sndStreamChannels[r->channel];
    const int32_t ticks = std::max(r->fadeTicks, 1);
    c.type = typeOfKind(r->kind);
    c.archiveVolume = r->archiveVolume;
    c.fileNumber = r->fileNumber;
    std::memcpy(c.path, r->path, sizeof c.path);
    c.path[sizeof c.path - 1] = 0;
    c.target = r->target;
    c.source = r->source;
    c.memory = r->memory;
    switch (r->fadeMode) {
        // Target 100 over 60 ticks gives (600 + 59) / 60 = 10 sixths a tick, so the full 600 is
        // reached on the 60th step.
        case 2:
            // Rounded up, so the fade is whole by its last tick.
            c.step = (std::clamp(c.target, 0, 127) * kLevelSixths + ticks - 1) / ticks;
            c.level = 0;
            c.direction = 1;
            c.stopAfterFade = 0;
            c.state = 1;
            break;
        case 0:
            c.level = std::clamp(c.target, 0, 127) * kLevelSixths;
            c.direction = 0;
            c.stopAfterFade = 0;
            c.startWithoutFade = 1;
            c.state = 1;
            break;
        case -2:
            // A second stop during a fade-out must not restart the fade with a new step.
            if (c.stopAfterFade) break;
            c.level = gVolume[r->channel] * kLevelSixths;
            // Rounded down but at least 1, so the level keeps falling; from volume 100 over 380
            // ticks the step is 600 / 380 = 1 and the fade lasts 600 ticks.
            c.step = std::max(c.level / ticks, 1);
            c.direction = -1;
            c.stopAfterFade = 1;
            c.state = 2;
            break;
        case 1:
        case -1:
            // Moving to state 2 now would skip a start that still waits in state 1, or turn a
            // fade-out that has to end in a stop.
            if (c.startWithoutFade || c.stopAfterFade) break;
            // Here fadeTicks is the step itself, in sixths per tick, not a duration.
            c.step = ticks;
            c.level = gVolume[r->channel] * kLevelSixths;
            c.direction = r->fadeMode;
            c.state = 2;
            break;
        default:
            break;
    }
}

void sndStreamTick() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    // The pause holds back waiting starts as well as ramps.
    if (sndConfigWord(kWordPause)) return;
    for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++) step(ch);
}

void sndStreamStopPoll() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    for (int ch = 0; ch < SND_STREAM_CHANNELS; ch++)
        if (sndStreamChannels[ch].stopPending && sndPlayerStop(ch) == 0) sndStreamChannels[ch].stopPending = 0;
}

void sndStreamSetVolume(int channel, int level) {
    if (!valid(channel)) return;
    // The level is kept before any scaling, so a later fade or kind change works from the plain
    // value.
    gVolume[channel] = level;
    sendScaled(channel, level * kindLevel(sndStreamChannels[channel].type) / 15);
}

void sndStreamApplyKind(int channel, int level) {
    if (!valid(channel)) return;
    sendScaled(channel, gVolume[channel] * level / 15);
}

void sndDuckTick() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    SndDuckRamp& d = sndDuck;
    if (d.direction) {
        d.level += d.rate * d.direction;
        if (d.direction > 0 && d.level >= d.ceiling) {
            d.level = d.ceiling;
            d.direction = 0;
        } else if (d.direction < 0 && d.level <= d.floor) {
            d.level = d.floor;
            d.direction = 0;
        }
    }
    const int ch = int(d.id >> 10 & 0x1F);
    // While a ramp is under way step sends the volume, ducking included, so only a settled channel
    // is sent again here.
    if (!valid(ch) || sndStreamChannels[ch].state != 0) return;
    const uint32_t t = sndStreamChannels[ch].type;
    if (t == 10 || t == 11) sndStreamApplyKind(ch, sndConfigWord(kWordLevelA));
    if (t == 12 || t == 13) sndStreamApplyKind(ch, sndConfigWord(kWordLevelB));
}

// The level is left alone, so a new ramp sets off from wherever the last one stood.
void sndDuckSet(uint32_t id, int direction, int floor, int ceiling, int rate) {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    sndDuck.id = id;
    sndDuck.direction = direction;
    sndDuck.floor = floor;
    sndDuck.ceiling = ceiling;
    sndDuck.rate = rate;
}

void sndDuckReset() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    sndDuck = SndDuckRamp{127, 0, 0, 127, 0, 1};
}

uint32_t sndStreamType(int channel) { return valid(channel) ? sndStreamChannels[channel].type : 0; }
int32_t sndStreamTarget(int channel) { return valid(channel) ? std::clamp(sndStreamChannels[channel].target, 0, 127) : 0; }
int32_t sndStreamVolume(int channel) { return valid(channel) ? gVolume[channel] : 0; }

// Drops waiting starts and stops and puts the ducking ramp back to its first values; it calls no
// player.
void sndStreamChannelsReset() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    for (SndStreamChannel& c : sndStreamChannels) {
        c.stopPending = 0;
        c.state = 0;
    }
    sndDuck = SndDuckRamp{127, 0, 0, 127, 0, 1};
}
