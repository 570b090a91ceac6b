// The stream kit's players. A start records the source; the kit's pass reads
// the stream's header, opens the player's output lane at the stream's rate
// and then keeps the lane about a quarter of a second ahead, following header
// loops. A stream has ended once its last sample has left the lane.
#include "sound/streamkit.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/host/audio.h"
#include "platform/host/sector_stream.h"
#include "platform/host/system.h"
#include "runtime/adxf.h"
#include "sound/adxb.h"

// Start calls leave a player in PREPARING with its source set, and sndKitServe, run by the kit
// thread or by a test, does the rest. There readHeader moves the player to PLAYING, decodeRun
// turns source bytes into lane samples, and servePlayer sets ENDED once the lane is empty. A
// source that cannot be opened or whose header is unusable goes straight to ENDED. The pass and
// the starts work on gPlayers under gLock. A player must be created before a start is accepted.
uint32_t sndKitSlowReader = 0;

namespace {
constexpr int32_t kInputBytes = 16384;
constexpr int32_t kRing = 2048;                   // decoded samples a run, per channel
constexpr int32_t kAheadMs = 250;                 // how far ahead of the mixer the lane is kept
constexpr int32_t kHeaderProbe = 4096;            // a header is read from the stream's first bytes
constexpr uint32_t kServeMs = 5;
constexpr int32_t kMostRate = 192000;
constexpr int kLaneBase = 0;                      // player n plays on lane n

enum Source { SRC_NONE, SRC_FILE, SRC_MEMORY };

struct Player {
    bool created;
    int channels;
    int status;
    bool paused;
    int32_t volume;
    Source source;
    std::FILE* file;
    uint64_t fileStart, fileBytes;  // the stream's bytes inside the file
    const uint8_t* memory;
    uint64_t memoryBytes;
    // Counted from the stream's first byte, not the file's; readSource adds fileStart. It runs
    // ahead of the decoder by whatever still waits in input.
    uint64_t readAt;  // next source byte to read
    uint8_t input[kInputBytes];
    // The bytes from inputAt up to inputLength are read but not yet decoded.
    int32_t inputLength, inputAt;
    AdxbHandle* decoder;
    // One channel after the other, not interleaved: the second begins kRing + ADXB_RING_SLACK
    // samples in.
    int16_t ring[2 * (kRing + ADXB_RING_SLACK)];
    int32_t streamChannels, rate, total, spb, frame, headerLength;
    int32_t loopType, loopStart, loopStartByte, loopEnd;
    // A place in the stream rather than a count of samples played: a loop sets it back.
    int32_t position;  // samples of the stream decoded so far
    int32_t skip;      // samples to drop from the next run (a loop's start inside a block)
    // Nothing more will be decoded, but the lane may still hold samples, so the status stays
    // PLAYING until they are gone.
    bool sourceDone;
    uint64_t idleStamp;  // no device: when the lane was last drained by the clock
};
Player gPlayers[SND_KIT_PLAYERS];
std::recursive_mutex gLock;
bool gMono = false;
char gError[128];
std::atomic<bool> gThreadStop{false};
HostThread* gThread = nullptr;

bool valid(int p) { return p >= 0 && p < SND_KIT_PLAYERS && gPlayers[p].created; }
void fail(const char* what) { std::snprintf(gError, sizeof gError, "%s", what); }

// Leaves status and the output lane alone, so each caller must set the status that fits: stopped
// or ended.
void closeSource(Player& p) {
    if (p.file) std::fclose(p.file);
    p.file = nullptr;
    p.memory = nullptr;
    p.source = SRC_NONE;
    if (p.decoder) adxbDestroy(p.decoder);
    p.decoder = nullptr;
}

void stopPlayer(int n) {
    Player& p = gPlayers[n];
    closeSource(p);
    hostPcmClose(kLaneBase + n);
    p.status = SND_KIT_STOPPED;
}

// Expects a player that stopPlayer has just cleared, and leaves source at SRC_NONE for the caller
// to fill in. The volume is not touched, so it carries over from one stream to the next.
void beginSource(Player& p) {
    p.status = SND_KIT_PREPARING;
    p.paused = false;
    p.readAt = 0;
    p.inputLength = p.inputAt = 0;
    p.position = p.skip = 0;
    p.total = p.rate = 0;
    p.sourceDone = false;
    p.idleStamp = 0;
}

// Reads up to `want` bytes of the stream at readAt into dst.
int32_t readSource(Player& p, uint8_t* dst, int32_t want) {
    if (sndKitSlowReader && uint32_t(want) > sndKitSlowReader) want = int32_t(sndKitSlowReader);
    if (p.source == SRC_MEMORY) {
        if (p.readAt >= p.memoryBytes) return 0;
        const uint64_t n = p.memoryBytes - p.readAt < uint64_t(want) ? p.memoryBytes - p.readAt : uint64_t(want);
        std::memcpy(dst, p.memory + p.readAt, size_t(n));
        p.readAt += n;
        return int32_t(n);
    }
    if (p.source != SRC_FILE || !p.file || p.readAt >= p.fileBytes) return 0;
    const uint64_t n = p.fileBytes - p.readAt < uint64_t(want) ? p.fileBytes - p.readAt : uint64_t(want);
    // Seeks before every read because readAt may have jumped back to a loop's start since the last
    // one.
    if (std::fseek(p.file, long(p.fileStart + p.readAt), SEEK_SET) != 0) return 0;
    const size_t got = std::fread(dst, 1, size_t(n), p.file);
    p.readAt += got;
    return int32_t(got);
}

// Moves what is left of the input to its start and fills the rest.
void refill(Player& p) {
    const int32_t left = p.inputLength - p.inputAt;
    if (p.inputAt > 0 && left > 0) std::memmove(p.input, p.input + p.inputAt, size_t(left));
    p.inputLength = left > 0 ? left : 0;
    p.inputAt = 0;
    if (p.inputLength < kInputBytes) p.inputLength += readSource(p, p.input + p.inputLength, kInputBytes - p.inputLength);
}

void seekSource(Player& p, uint64_t byte) {
    p.readAt = byte;
    // The buffered bytes belong to the old place; if they stayed, the decoder would run on past
    // the loop's end before it reached the new one.
    p.inputLength = p.inputAt = 0;
}

bool readHeader(int n) {
    Player& p = gPlayers[n];
    refill(p);
    // Too little has arrived and more is to come: the player stays PREPARING and the next pass
    // adds to the same buffer. With a file reader limited to 1000 bytes, the fifth pass is the
    // first to hold 4096. A source shorter than the probe goes on with what it has.
    if (p.inputLength < kHeaderProbe && !(p.source == SRC_MEMORY || p.readAt >= p.fileBytes)) return false;  // slow reader
    p.decoder = adxbCreate(p.ring, kRing, 0, 0);
    const int32_t len = p.decoder ? adxbDecodeHeader(p.decoder, p.input, p.inputLength) : 0;
    if (len <= 0 || len > p.inputLength) {
        // The message is picked before closeSource, which clears the decoder pointer it depends
        // on.
        fail(p.decoder ? "the stream's header is not read" : "no free decoder");
        closeSource(p);
        p.status = SND_KIT_ENDED;
        return false;
    }
    p.headerLength = len;
    p.streamChannels = adxbGetChannels(p.decoder);
    p.rate = adxbGetSampleRate(p.decoder);
    p.total = adxbGetTotalSamples(p.decoder);
    p.spb = adxbGetSamplesPerBlock(p.decoder);
    // One block for each channel, the least input that can be decoded: 18-byte blocks in stereo
    // make 36 bytes.
    p.frame = adxbGetBlockSize(p.decoder) * p.streamChannels;
    p.loopType = adxbGetLoopType(p.decoder);
    p.loopStart = adxbGetLoopStartSample(p.decoder);
    p.loopStartByte = adxbGetLoopStartByte(p.decoder);
    p.loopEnd = adxbGetLoopEndSample(p.decoder);
    if (p.spb <= 0 || p.frame <= 0 || p.rate <= 0 || p.rate > kMostRate || p.total <= 0) {
        fail("the stream's header gives no samples to play");
        closeSource(p);
        p.status = SND_KIT_ENDED;
        return false;
    }
    // A loop must lie inside the stream and start on a block of its data.
    if (p.loopType != 0 && (p.loopEnd <= p.loopStart || p.loopEnd > p.total || p.loopStart < 0 ||
                            p.loopStartByte < len))
        p.loopType = 0;
    // The sound data starts right behind the header, and the bytes already read past it are
    // decoded without a second read.
    p.inputAt = len;
    hostPcmOpen(kLaneBase + n, p.rate, p.streamChannels);
    // The volume may have been set before this lane was opened, so the stored value is applied
    // now.
    hostPcmSetVolume(kLaneBase + n, p.volume);
    p.status = SND_KIT_PLAYING;
    return true;
}

// One decoding run into the lane: at most `room` samples per channel.
bool decodeRun(int n, int32_t room) {
    Player& p = gPlayers[n];
    if (p.inputLength - p.inputAt < p.frame) refill(p);
    const int32_t bytes = p.inputLength - p.inputAt;
    const int32_t end = p.loopType != 0 ? p.loopEnd : p.total;
    int32_t want = end - p.position;
    if (want > kRing) want = kRing;
    // Rounded down to whole blocks so that the run fits the lane. Samples to be skipped take no
    // room and are added first: room 100, skip 10 and 32-sample blocks give 110, so 96 are decoded
    // and 86 written.
    if (want > room + p.skip) want = (room + p.skip) / p.spb * p.spb;
    if (bytes < p.frame || want <= 0) {
        // Less than one frame is left and the source has no more to give, as in a file cut short:
        // the stream ends here instead of waiting for its header's total.
        if (bytes < p.frame && (p.source == SRC_MEMORY || p.readAt >= p.fileBytes)) p.sourceDone = true;
        return false;
    }
    adxbSetInput(p.decoder, p.input + p.inputAt, bytes, 0, want);
    adxbStart(p.decoder);
    adxbExec(p.decoder);
    adxbExec(p.decoder);
    const int32_t produced = adxbGetProducedSamples(p.decoder), used = adxbGetConsumedBytes(p.decoder);
    adxbAck(p.decoder);
    // A decoder that makes no progress ends the stream, since the same input would be offered
    // again on every pass.
    if (produced <= 0 || used <= 0) {
        p.sourceDone = true;
        return false;
    }
    p.inputAt += used;
    // The last block may decode past the end. A total of 100 with 32-sample blocks takes four
    // blocks, 128 samples, of which 100 are kept.
    int32_t take = produced < end - p.position ? produced : end - p.position;
    p.position += take;
    int16_t frames[2 * kRing];
    // The skip may be longer than this run; what is left of it is taken from the next one.
    const int32_t from = p.skip < take ? p.skip : take;
    p.skip -= from;
    int32_t count = 0;
    for (int32_t i = from; i < take; i++, count++)
        for (int32_t c = 0; c < p.streamChannels; c++)
            frames[count * p.streamChannels + c] = p.ring[size_t(c) * (kRing + ADXB_RING_SLACK) + size_t(i)];
    hostPcmWrite(kLaneBase + n, frames, count);
    if (p.position >= end) {
        if (p.loopType != 0) {
            // Back to the block that holds the loop's start; its earlier samples are dropped.
            const int32_t block = (p.loopStartByte - p.headerLength) / p.frame;
            // With loopStart 1000, 32-sample blocks and a loop byte in block 31, the block begins
            // at sample 992, so skip is 8 and position 992.
            p.skip = p.loopStart - block * p.spb;
            // The header's loop byte and loop sample do not name the same block: the block at the
            // loop byte is then played from its first sample and counted as loopStart.
            if (p.skip < 0 || p.skip >= p.spb) p.skip = 0;
            p.position = p.loopStart - p.skip;
            seekSource(p, uint64_t(p.loopStartByte));
        } else {
            p.sourceDone = true;
        }
    }
    return true;
}

void servePlayer(int n) {
    Player& p = gPlayers[n];
    // A header read in this pass falls through, so the lane gets its first samples at once.
    if (p.status == SND_KIT_PREPARING && !readHeader(n)) return;
    if (p.status != SND_KIT_PLAYING) return;
    const int lane = kLaneBase + n;
    if (!hostAudioIsOpen()) {
        // No device pulls the lane: the clock drains it, so streams still end.
        const uint64_t now = hostTicksNs();
        // Elapsed time becomes samples at the output's rate: 5 ms at 48000 Hz drains 240. The
        // first pass only sets the stamp.
        if (p.idleStamp && !p.paused) hostPcmDiscard(lane, int(uint64_t(hostPcmRate()) * ((now - p.idleStamp) / 1000) / 1000000));
        // Stamped while paused too, so that the time spent in a pause is not drained in one go on
        // resuming.
        p.idleStamp = now;
    }
    // In samples at the stream's own rate: 11025 for a 44100 Hz stream.
    const int64_t ahead = int64_t(p.rate) * kAheadMs / 1000;
    // The limit of 64 runs bounds how long one player can hold the pass, and with it gLock.
    for (int runs = 0; !p.sourceDone && runs < 64; runs++) {
        const int32_t queued = hostPcmQueued(lane), room = hostPcmRoom(lane);
        if (queued >= ahead || room < p.spb) break;
        if (!decodeRun(n, room < kRing ? room : kRing)) break;
    }
    if (p.sourceDone && hostPcmQueued(lane) == 0) {
        closeSource(p);
        hostPcmClose(lane);
        p.status = SND_KIT_ENDED;
    }
}

void threadMain(void*) {
    // Looked at once a pass, so a stop waits for the pass under way and its sleep.
    while (!gThreadStop.load()) {
        sndKitServe();
        hostSleepMs(kServeMs);
    }
}
}  // namespace

void sndKitCreate(int player, int channels) {
    if (player < 0 || player >= SND_KIT_PLAYERS) return;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    Player& p = gPlayers[player];
    if (p.created) stopPlayer(player);
    p.created = true;
    p.channels = channels == 2 ? 2 : 1;
    p.status = SND_KIT_STOPPED;
    // 0 is full level, not silence.
    p.volume = 0;
}

void sndKitDestroy(int player) {
    if (player < 0 || player >= SND_KIT_PLAYERS) return;
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (gPlayers[player].created) stopPlayer(player);
    gPlayers[player].created = false;
}

int sndKitStartArchive(int player, int partition, int fileNumber) {
    char name[256];
    uint32_t dir = 0;
    int32_t first = 0, sectors = 0;
    if (!valid(player)) return -1;
    // A length of 0 sectors must be refused here, because sndKitStartFile takes 0 to mean the
    // whole file.
    if (adxf_GetFileRange(partition, fileNumber, name, &dir, &first, &sectors) != 0 || first < 0 || sectors <= 0) {
        std::lock_guard<std::recursive_mutex> hold(gLock);
        // A failed lookup still ends what was playing, so the status tells of the new request and
        // not of the old stream.
        stopPlayer(player);
        fail("no such archive file");
        gPlayers[player].status = SND_KIT_ENDED;
        return -1;
    }
    return sndKitStartFile(player, name, uint32_t(first), uint32_t(sectors));
}

int sndKitStartFile(int player, const char* path, uint32_t firstSector, uint32_t sectors) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    // Refused before stopPlayer: a bad player or a null path leaves the current stream playing,
    // while a file that does not open has already stopped it.
    if (!valid(player) || !path) return -1;
    Player& p = gPlayers[player];
    stopPlayer(player);
    beginSource(p);
    // Names are the archive reader's (under its root, letter case folded); a
    // name it does not know is tried as a host path.
    char host[1100];
    p.file = std::fopen(hostStmPathOf(path, host, sizeof host) == 0 ? host : path, "rb");
    if (!p.file) {
        fail("the stream's file does not open");
        p.status = SND_KIT_ENDED;
        return -1;
    }
    std::fseek(p.file, 0, SEEK_END);
    const long size = std::ftell(p.file);
    const uint64_t start = uint64_t(firstSector) * ADXF_SECTOR;
    uint64_t bytes = sectors ? uint64_t(sectors) * ADXF_SECTOR : uint64_t(size > 0 ? size : 0);
    // A start past the file's end gives an empty stream, which is accepted here and ended by
    // readHeader. A range that overruns is cut: with 2048-byte sectors, sector 2 of a 5000-byte
    // file has 904 bytes left.
    if (size < 0 || start >= uint64_t(size)) bytes = 0;
    else if (start + bytes > uint64_t(size)) bytes = uint64_t(size) - start;
    p.source = SRC_FILE;
    p.fileStart = start;
    p.fileBytes = bytes;
    return 0;
}

// The data is not copied: it must stay in place until the stream has ended or been stopped.
int sndKitStartMemory(int player, const uint8_t* data, size_t bytes) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (!valid(player) || !data || bytes == 0) return -1;
    Player& p = gPlayers[player];
    stopPlayer(player);
    beginSource(p);
    p.source = SRC_MEMORY;
    p.memory = data;
    p.memoryBytes = bytes;
    return 0;
}

void sndKitStop(int player) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (valid(player)) stopPlayer(player);
}

void sndKitPause(int player, int flag) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (!valid(player)) return;
    // Used by the clock that drains the lane when no device is open. Decoding goes on during a
    // pause until the lane is far enough ahead.
    gPlayers[player].paused = flag != 0;
    hostPcmPause(kLaneBase + player, flag);
}

int sndKitStatus(int player) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return valid(player) ? gPlayers[player].status : SND_KIT_STOPPED;
}

void sndKitSetVolume(int player, int32_t tenthsDb) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    if (!valid(player)) return;
    // Held within -960..0: 30 becomes 0 and -1200 becomes -960.
    gPlayers[player].volume = tenthsDb > 0 ? 0 : tenthsDb < SND_KIT_SILENT ? SND_KIT_SILENT : tenthsDb;
    hostPcmSetVolume(kLaneBase + player, gPlayers[player].volume);
}
int32_t sndKitVolume(int player) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return valid(player) ? gPlayers[player].volume : SND_KIT_SILENT;
}
int32_t sndKitSampleCount(int player) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return valid(player) ? gPlayers[player].total : 0;
}
int32_t sndKitSampleRate(int player) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    return valid(player) ? gPlayers[player].rate : 0;
}

void sndKitSetMono(int flag) {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    gMono = flag != 0;
    hostPcmSetMono(flag);
}
int sndKitIsMono() { return gMono ? 1 : 0; }

void sndKitServe() {
    std::lock_guard<std::recursive_mutex> hold(gLock);
    for (int n = 0; n < SND_KIT_PLAYERS; n++)
        if (gPlayers[n].created) servePlayer(n);
}

void sndKitThreadStart() {
    if (gThread || hostTimerFake) return;
    // Cleared before the thread starts; left set by an earlier stop, it would make the new thread
    // return at once.
    gThreadStop.store(false);
    gThread = hostThreadStart(threadMain, nullptr);
}
void sndKitThreadStop() {
    if (!gThread) return;
    gThreadStop.store(true);
    hostThreadJoin(gThread);
    gThread = nullptr;
}
int sndKitThreadRunning() { return gThread ? 1 : 0; }

void sndKitReset() {
    // Must come before the lock is taken: the thread needs gLock to finish its pass, so joining it
    // with the lock held could wait forever.
    sndKitThreadStop();
    std::lock_guard<std::recursive_mutex> hold(gLock);
    for (int n = 0; n < SND_KIT_PLAYERS; n++) {
        if (gPlayers[n].created) stopPlayer(n);
        gPlayers[n].created = false;
    }
    gMono = false;
    sndKitSlowReader = 0;
    gError[0] = 0;
}

// Works apart from the players and their lock. An empty file or a null dst also answers -1, and a
// short read answers the bytes it got.
int32_t sndKitReadFile(int partition, int fileNumber, const char* name, uint8_t* dst, size_t cap) {
    char archive[256], host[1100];
    uint32_t dir = 0;
    int32_t first = 0, sectors = 0;
    const bool named = name && name[0];
    if (!named && (adxf_GetFileRange(partition, fileNumber, archive, &dir, &first, &sectors) != 0 || first < 0 ||
                   sectors <= 0))
        return -1;
    const char* want = named ? name : archive;
    std::FILE* f = std::fopen(hostStmPathOf(want, host, sizeof host) == 0 ? host : want, "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    const uint64_t start = named ? 0 : uint64_t(first) * ADXF_SECTOR;
    uint64_t bytes = named ? uint64_t(size > 0 ? size : 0) : uint64_t(sectors) * ADXF_SECTOR;
    if (size < 0 || start >= uint64_t(size)) bytes = 0;
    else if (start + bytes > uint64_t(size)) bytes = uint64_t(size) - start;
    int32_t got = -1;
    // A file of exactly cap bytes still fits; a larger one is refused whole, with nothing written
    // to dst.
    if (bytes > cap) got = -2;
    else if (bytes > 0 && dst && std::fseek(f, long(start), SEEK_SET) == 0) got = int32_t(std::fread(dst, 1, size_t(bytes), f));
    std::fclose(f);
    return got;
}

// Points to the one buffer the four players share. A later failure overwrites it, and a successful
// start does not clear it.
const char* sndKitLastError() { return gError; }
