// The client half of the sound driver (see drvclient.h).
#include "sound/driver/drvclient.h"

#include <algorithm>
#include <cstring>

#include "platform/host/system.h"
#include "sound/driver/drvlock.h"
#include "sound/streams.h"

// Takes sound commands and either acts on them here or passes them to the driver. A command enters
// at sndDriverCommand, which handles the codes it knows and gives the rest to sndDriverRoute;
// there the top three bits choose an immediate send, a send that reads an answer, or a queue that
// sndQueueDrain empties over time. These paths meet in handOver, where the pre-send hook may hold
// a request back. sndClient carries the config words, queues, transfer record and last answer they
// share, and sndDriverLock is held around sends and queue changes.
SndClientState sndClient;
// Recursive because handOver calls the pre-send hook with the lock held, and a hook that sends
// something itself would otherwise block its own thread.
std::recursive_mutex sndDriverLock;

namespace {

// kWordScaleA is the first of three neighbouring words, one for each volume kind in
// sndSetVolumeKind.
constexpr int kWordRate = 0, kWordPause = 3, kWordPauseStamp = 4, kWordLevelA = 5, kWordLevelB = 6,
              kWordVoiceLevel = 7, kWordScaleA = 9, kWordSourceMode = 46;
constexpr int kDefaultStopFade = 8, kHeldStopFade = 30;
constexpr int kPlayers = 4;
// Pause and resume visit the players in this order.
constexpr int kPauseOrder[kPlayers] = {0, 2, 1, 3};
// The ambience stop takes these stream ids down with it.
constexpr uint32_t kAmbienceIds[] = {0x9A08852C, 0x9600852D, 0x9A088D2E, 0x96008D2F};
constexpr uint32_t kDuckedSpeechBed = 0x9A08852C, kDuckedCrowdBed = 0x9600852D;
constexpr int kSpeechStopFlush = 13;

// Bits 25 to 28. For 0x9A08852C the type is 13, and idClass, the top three bits, gives 4.
uint32_t idType(uint32_t id) { return id >> 25 & 0xF; }
uint32_t idClass(uint32_t id) { return id >> 29; }
bool isHeldType(uint32_t type) { return type == 3 || type == 5 || type == 7 || type == 9; }
// No range check, so it is for the fixed word numbers in this code; outside callers go through
// sndConfigWord.
int32_t& word(int w) { return sndClient.config.words[w]; }

const uint32_t* gAnswerWord;  // where the server keeps its answer

void preSendClear(uint32_t, uint32_t, uint32_t, uint32_t, int32_t* suppress) { *suppress = 0; }

// False when the pre-send hook keeps the request back.
bool handOver(uint32_t command, uint32_t a, uint32_t b, uint32_t c) {
    int32_t suppress = 0;
    // The flag starts at 0 and only the exact value 1 holds the request back.
    if (sndClient.config.preSend) sndClient.config.preSend(command, a, b, c, &suppress);
    if (suppress == 1) return false;
    // Kept in sndClient, not on the stack, so the address given to the driver stays valid after
    // this returns. The next request overwrites it.
    sndClient.transfer = SndRequest{command, a, b, c};
    const uint32_t count = command | 0x200000;  // one entry
    gAnswerWord = sndDrvReceive(count, &sndClient.transfer, sizeof sndClient.transfer);
    return true;
}

// A full queue drops the new request and sets highWater to -1, which later pushes leave in place
// as a lasting sign of the loss.
void queuePush(int q, uint32_t command, uint32_t a, uint32_t b, uint32_t c) {
    SndRequestQueue& queue = sndClient.queues[q];
    if (queue.count >= SND_QUEUE_ENTRIES) {
        queue.highWater = -1;
        return;
    }
    queue.entries[queue.count++] = SndRequest{command, a, b, c};
    if (queue.highWater >= 0 && queue.count > queue.highWater) queue.highWater = queue.count;
}

// Sends up to perTick requests in order and leaves the number taken in queue.perTick. A request
// the hook holds back still uses up its turn and is not tried again.
void queueSend(SndRequestQueue& queue, int perTick) {
    queue.perTick = 0;
    while (queue.read < queue.count && queue.perTick < perTick) {
        const SndRequest r = queue.entries[queue.read++];
        queue.perTick++;
        handOver(r.command, r.a, r.b, r.c);
    }
    // Space comes back only when the queue is fully read: until then count is the end position,
    // not the number still waiting.
    if (queue.read >= queue.count) queue.count = queue.read = 0;
}

void pauseAll(int flag) {
    for (int p : kPauseOrder) sndPlayerPause(p, flag);
}

void ramp(uint32_t id, int direction, int floor, int rate) { sndDuckSet(id, direction, floor, 127, rate); }

// Ducking needs the voice level on and level B at 12 or more.
bool duckAllowed() { return word(kWordVoiceLevel) != 0 && word(kWordLevelB) >= 12; }

// Players 1 and 3 take a stream volume when their stream is of the kind.
void applyKindToMusicPlayers(int level, uint32_t typeLo) {
    for (int p : {1, 3}) {
        const uint32_t t = sndStreamType(p);
        if (t == typeLo || t == typeLo + 1) sndStreamApplyKind(p, level);
    }
}

}  // namespace

int32_t sndConfigWord(int w) { return w >= 0 && w < SND_CONFIG_WORDS ? sndClient.config.words[w] : 0; }
void sndSetConfigWord(int w, int32_t value) {
    if (w >= 0 && w < SND_CONFIG_WORDS) sndClient.config.words[w] = value;
}

// Copies the whole configuration, so the caller's record may go afterwards. The held-loop table
// lies inside the config words, so it is cleared to drop whatever the copy brought in. The default
// hook spares later code an empty one.
int sndDrvConfigure(const SndDriverConfig* config) {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    sndClient.config = *config;
    if (!sndClient.config.preSend) sndClient.config.preSend = preSendClear;
    sndHeldClear();
    return 0;
}

int sndQueueReset(uint32_t mode) {
    if (mode != 0) return 1;
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    for (SndRequestQueue& q : sndClient.queues) q = SndRequestQueue{};
    return 1;
}

void sndDriverSend(uint32_t command, uint32_t a, uint32_t b, uint32_t c) {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    handOver(command, a, b, c);
}

// Returns 0 when the hook held the request back, and the stored answer then stays as it was.
uint32_t sndDriverQuery(uint32_t command, uint32_t a, uint32_t b, uint32_t c) {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    if (!handOver(command, a, b, c)) return 0;
    sndClient.answer = gAnswerWord ? *gAnswerWord : 0;
    return sndClient.answer;
}

// 0x22000009 has class 1 and is answered at once; 0x82000008 has class 4 and goes to queue 2.
// Class 0 returns the answer of the last query, queued commands return 0, and classes above 4 are
// ignored.
uint32_t sndDriverRoute(uint32_t command, uint32_t a, int32_t b, int32_t c) {
    const uint32_t cls = idClass(command);
    if (cls == 0) {
        sndDriverSend(command, a, uint32_t(b), uint32_t(c));
        return sndClient.answer;
    }
    if (cls == 1) return sndDriverQuery(command, a, uint32_t(b), uint32_t(c));
    if (cls <= 4) {
        std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
        queuePush(int(cls) - 2, command, a, uint32_t(b), uint32_t(c));
    }
    return 0;
}

void sndQueueDrain() {
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    // Queue 0 holds class 2 and may send eight requests a call; queue 2 holds class 4 and sends
    // one.
    queueSend(sndClient.queues[0], 8);
    queueSend(sndClient.queues[2], 1);
}

int sndIdClass(uint32_t id) {
    const uint32_t t = idType(id);
    if (id == 0 || t == 0 || t == 1 || t >= 14) return 0;
    return t <= 9 ? 1 : 2;
}

// Returns 0 for no sound, 2 for stream types 10 to 13 and 1 for the rest. A result of 1 does not
// prove the id was recorded: types other than 3, 5, 7 and 9 are not, nor is an id that finds the
// table full. A repeated id keeps its single entry.
int sndHeldAdd(uint32_t id) {
    const uint32_t t = idType(id);
    if (id == 0 || t == 0) return 0;
    if (t >= 10 && t <= 13) return 2;
    if (isHeldType(t)) {
        std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
        int32_t* held = &word(SND_HELD_FIRST);
        if (std::find(held, held + SND_HELD_LOOPS, int32_t(id)) == held + SND_HELD_LOOPS) {
            int32_t* slot = std::find(held, held + SND_HELD_LOOPS, 0);
            if (slot != held + SND_HELD_LOOPS) *slot = int32_t(id);
        }
    }
    return 1;
}

// Forgets the ids without stopping anything, so sndStopHeldLoops has to come first.
void sndHeldClear() {
    std::fill(&word(SND_HELD_FIRST), &word(SND_HELD_FIRST) + SND_HELD_LOOPS, 0);
}

// Takes the id off the held table, then stops it by type: 10 and up through a stream request, 2 to
// 9 through a queued driver command. Types 0 and 1 stop nothing and come back as the result. The
// fade length matters for streams alone.
int sndStopId(uint32_t id, int32_t fadeTicks) {
    {
        std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
        int32_t* held = &word(SND_HELD_FIRST);
        std::replace(held, held + SND_HELD_LOOPS, int32_t(id), 0);
    }
    if (fadeTicks < 1) fadeTicks = kDefaultStopFade;
    const uint32_t t = idType(id);
    if (t >= 10) {
        SndStreamRequest r{};
        // The channel is in bits 10 to 14: 0x9A08852C gives 1 and 0x9A088D2E gives 3.
        r.channel = int32_t(id >> 10 & 0x1F);
        r.kind = int32_t(t);
        r.fadeMode = -2;
        r.fadeTicks = fadeTicks;
        sndStreamRequest(&r);
        return 0;
    }
    if (t >= 2) {
        sndDriverRoute(0x82000008, id, 0, 0);
        return 0;
    }
    return int(t);
}

void sndStopHeldLoops() {
    // Works from a copy because sndStopId zeroes table entries as it goes, and the lock is free
    // again while the stops are sent.
    uint32_t ids[SND_HELD_LOOPS];
    {
        std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
        for (int i = 0; i < SND_HELD_LOOPS; i++) ids[i] = uint32_t(word(SND_HELD_FIRST + i));
    }
    for (uint32_t id : ids)
        if (id && isHeldType(idType(id))) sndStopId(id, kHeldStopFade);
}

// Memory wins over the other sources; without it config word 46 chooses a single file or the
// archive. The id splits into volume and number, so 0x00030012 means volume 3, file 18.
void sndStartStream(uint32_t fileId, int channel, int kind, int level, int fadeInTicks, uintptr_t memory) {
    SndStreamRequest r{};
    r.channel = channel;
    r.kind = kind;
    r.target = level;
    r.memory = memory;
    if (memory) {
        r.source = SND_SOURCE_MEMORY;
    } else if (word(kWordSourceMode) == 1) {
        r.source = SND_SOURCE_FILE;
        sndStreamPath(fileId, r.path, sizeof r.path);
    } else {
        r.source = SND_SOURCE_ARCHIVE;
    }
    r.archiveVolume = int32_t(fileId >> 16 & 7);
    r.fileNumber = int32_t(fileId & 0xFFFF);
    r.fadeMode = fadeInTicks >= 1 ? 2 : 0;
    r.fadeTicks = fadeInTicks;
    sndStreamRequest(&r);
}

void sndSetVolumeKind(int kind, int level) {
    static constexpr uint32_t kCodes[3] = {0x2200000C, 0x2200000D, 0x8200000E};
    if (kind < 0 || kind > 2) return;
    level = std::clamp(level, 0, 15);
    // The scale word is a percentage and the result is truncated: level 12 at 50 gives 6.
    sndDriverCommand(kCodes[kind], uint32_t(level * word(kWordScaleA + kind) / 100), 0, 0);
}

// Packs four bytes into one word, volume lowest. Group 3 at volume 200 with b and c at 0 sends
// 0x0000037F.
void sndSetGroupVolume(int group, int volume, int b, int c) {
    const uint32_t v = uint32_t(std::min(volume, 127));
    sndDriverCommand(0x22000009, uint32_t(c) << 24 | uint32_t(b) << 16 | uint32_t(group) << 8 | v, 0, 0);
}
void sndSetGroupProtect(int flag, int group, int first, int last) {
    sndDriverCommand(0x22000031, uint32_t(flag) << 24 | uint32_t(group) << 16 | uint32_t(first) << 8 | uint32_t(last),
                     0, 0);
}
void sndSetBankSelector(int selector, int table, int headerBank, int regionBank) {
    sndDriverCommand(0x2200002C,
                     uint32_t(regionBank) << 24 | uint32_t(headerBank) << 16 | uint32_t(table) << 8 | uint32_t(selector),
                     0, 0);
}
void sndSetVoiceCount(int n) { sndDriverCommand(0x22000032, uint32_t(n + 1), 0, 0); }
void sndSetVariationBase(int record, uint32_t value, int byte) {
    // Record and byte share the upper half of the word: record 2, byte 5 gives 0x02050000.
    sndDriverCommand(0x22000109, value, int32_t(uint32_t((record << 8) + byte) << 16), 0);
}
void sndSetVariation(int record, int sub, const uint8_t params[8]) {
    // The limits are applied to a copy, so the caller's bytes stay as they are. Bytes 0 and 4 pass
    // through unchanged.
    uint8_t p[8];
    std::memcpy(p, params, 8);
    p[1] = std::min<uint8_t>(p[1], 100);  // chance
    p[2] = std::min<uint8_t>(p[2], 15);   // channel
    p[3] = std::min<uint8_t>(p[3], 127);  // note
    // Read as signed, so 0xFF is -1 and becomes 0, not 12.
    p[5] = uint8_t(std::clamp<int>(int8_t(p[5]), 0, 12));  // pitch range in semitones
    p[6] = std::min<uint8_t>(p[6], 100);  // volume randomness
    p[7] = std::min<uint8_t>(p[7], 100);  // pan randomness
    const uint32_t a = uint32_t(p[0]) << 24 | uint32_t(record & 0xFF) << 16 | uint32_t(sub & 0xFF) << 8;
    const uint32_t b = uint32_t(p[1]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 8 | p[4];
    const uint32_t c = uint32_t(p[5]) << 24 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 8;
    sndDriverCommand(0x2200010A, a, int32_t(b), int32_t(c));
}
void sndSetVariationId(int record, int sub, int index, uint32_t soundId) {
    sndDriverCommand(0x22000110, uint32_t(record & 0xFF) << 24 | uint32_t(sub & 0xFF) << 16 | uint32_t(index & 0xFF) << 8,
                     int32_t(soundId), 0);
}
void sndReserveSlot(int slot, int flag) { sndDriverCommand(0x2200010E, uint32_t(slot), flag, 0); }
void sndSetLevelMode(int value) { sndDriverCommand(0x22000108, uint32_t(value), 0, 0); }
void sndSetOutputLatch(uint32_t a, uint32_t b) { sndDriverCommand(0x22000039, a, int32_t(b), 0); }

int sndStreamIsPlaying(int player) {
    sndClient.playerStatus = sndPlayerStatus(player);
    return sndClient.playerStatus != SND_PLAYER_STOPPED && sndClient.playerStatus != SND_PLAYER_ENDED;
}
void sndPauseStreamPlayer(int player, int flag) { sndPlayerPause(player, flag); }
void sndKitMono(int flag) { sndPlayersMono(flag); }

// Multiplies in 64 bits before dividing, so short times keep their precision: 1500 ms at rate 60
// gives 90. A rate of 0 or less gives 0.
int32_t sndTicksFromMs(uint64_t ms, int32_t rate) {
    if (rate <= 0) return 0;
    return int32_t(ms * uint64_t(rate) / 1000);
}
int32_t sndNowTicks() { return sndTicksFromMs(hostTicksNs() / 1000000, word(kWordRate)); }

// Resuming moves the speech voices' time stamps forward by the length of the pause, so the wait
// does not count as elapsed time. Paused at tick 1000 and resumed at 1300, a stamp of 950 becomes
// 1250: 50 ticks have passed, as before. The stamp word then holds the pause length.
void sndSetPauseState(int paused) {
    if (paused == 1) {
        word(kWordPause) = 1;
        word(kWordPauseStamp) = sndNowTicks();
        return;
    }
    const int32_t pausedFor = sndNowTicks() - word(kWordPauseStamp);
    word(kWordPauseStamp) = pausedFor;
    for (SndSpeechVoice& v : sndSpeechVoices) {
        // A stamp of 0 means not set and must stay 0.
        if (v.state >= 20 && v.stamps[0] != 0) v.stamps[0] += uint32_t(pausedFor);
        if ((v.state == 17 || v.state == 18) && v.stamps[1] != 0) v.stamps[1] += uint32_t(pausedFor);
    }
    word(kWordPause) = paused;
}

// A case that breaks is still passed on to the driver at the end, with a, b and c as they then
// stand; a case that returns is finished here.
uint32_t sndDriverCommand(uint32_t command, uint32_t a, int32_t b, int32_t c) {
    switch (command) {
        case 0x82000000:
            sndSetPauseState(1);
            pauseAll(1);
            break;
        case 0x82000001:
            sndSetPauseState(0);
            pauseAll(0);
            break;
        case 0x82000002:
            // Streams, speech and held loops are stopped before the pause is lifted, so nothing
            // old is heard again when the players resume.
            for (int p = 0; p < kPlayers; p++)
                if (sndStreamIsPlaying(p)) sndPlayerStop(p);
            sndSpeechCommand(0, kSpeechStopFlush);
            sndStopHeldLoops();
            sndHeldClear();
            sndSetPauseState(0);
            pauseAll(0);
            break;
        case 0x82000003:
            sndKitMono(1);
            break;
        case 0x82000004:
            sndKitMono(0);
            break;
        case 0x82000005:
            sndStopHeldLoops();
            sndHeldClear();
            for (uint32_t id : kAmbienceIds) sndStopId(id, 0);
            sndSpeechCommand(0, kSpeechStopFlush);
            // Goes straight to the route, as the held-loop work of the 0x82000117 case has already
            // been done above.
            return sndDriverRoute(0x82000117, a, b, c);
        case 0x8200000E:
            // The voice level stays on this side: it is stored for duckAllowed and applied to
            // players 0 and 2, and nothing is sent.
            word(kWordVoiceLevel) = int32_t(a);
            sndStreamApplyKind(0, int(a));
            sndStreamApplyKind(2, int(a));
            return 0;
        case 0x82000019:
            if (duckAllowed()) ramp(kDuckedSpeechBed, -1, 40, 50);
            return 0;
        case 0x8200001A:
            if (duckAllowed()) ramp(kDuckedSpeechBed, 1, 40, 1);
            return 0;
        case 0x82000117:
            sndStopHeldLoops();
            sndHeldClear();
            break;
        case 0x2200000C:
            // The level is remembered and applied to matching streams here, then goes to the
            // driver under a class 4 code. That puts it in a queue, so this returns 0.
            word(kWordLevelA) = int32_t(a);
            applyKindToMusicPlayers(int(a), 10);
            return sndDriverRoute(0x82000006, a, 0, 0);
        case 0x2200000D:
            word(kWordLevelB) = int32_t(a);
            applyKindToMusicPlayers(int(a), 12);
            return sndDriverRoute(0x82000007, a, 0, 0);
        case 0x22000029:
            // The caller's value is replaced, so the driver receives 15 whatever was asked for.
            a = 15;
            break;
        case 0x220000FF:
            ramp(kDuckedCrowdBed, -1, 60, 50);
            return 0;
        case 0x22000100:
            ramp(kDuckedCrowdBed, 1, 60, 2);
            return 0;
        case 0x22000101:
            sndDriverRoute(0x22000039, 0, 50, 0);
            sndDriverRoute(0x22000039, 1, 50, 0);
            return 0;
        case 0x22000107:
            sndDuckReset();
            return 0;
        default:
            // Codes 0x8200000F to 0x82000017 end here and never reach the driver.
            if (command >= 0x8200000F && command < 0x82000018) return 0;
            break;
    }
    return sndDriverRoute(command, a, b, c);
}
