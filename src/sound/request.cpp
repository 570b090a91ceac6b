// The request layer (see request.h): id rewriting, stream starts and stops,
// the second stop of effects, the master fade and the driver's boot set-up.
#include "sound/request.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>

#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "sound/driver/drvclient.h"
#include "sound/driver/drvlock.h"
#include "sound/driver/speech.h"
#include "sound/sound.h"
#include "sound/streams.h"

// Takes sound ids, rewrites some of them, and passes each on as a driver command, a stream start
// or a stop. SD_call is the way in for starts: sndResolveId picks the final id, sndHeldAdd chooses
// the route, and streams end in startFile. This shared state holds the start flag of each player,
// which the stream stops check and clear, along with the fade, the pending second stops and the
// take counters. sndRequestInit configures the driver before its banks, groups and volumes are
// set. After that, sndCommandStep moves the fade, the second stops and the variation upload
// forward on each wake.
SndRequestState sndRequests;

namespace {
// Read by other threads waiting for a wake; +1 per step, 0 past 0x0FFFFFFF.
std::atomic<uint32_t> gTick{0};
}  // namespace

namespace {

// These are matched in SD_call after the id rewriting, since the first two also change the player
// flags. kHeldStop is sent by startFile before stream files 3 to 6.
constexpr uint32_t kStopAll = 0x82000002, kStopAmbience = 0x82000005, kHeldStop = 0x82000117;
// Bits 10-14 of these ids name the player to stop: 0x9A08852C gives 1 and 0x96008D2F gives 3.
constexpr uint32_t kBedPlayer1 = 0x9A08852C, kBedPlayer3 = 0x96008D2F;
constexpr int kStopAllFade = 10, kEffectStopFade = 8, kRestopAge = 3;
constexpr uint32_t kMenuMusic = 0x9A080400;
constexpr uint32_t kOutOfRangeTrack = 0x00012351;
constexpr int kFadeStep = 2;
// Groups 1, 5, 6 and 7 keep their volume through a master fade.
constexpr int kFadedGroups[] = {0, 2, 3, 4};
constexpr int kGroups = 8;

// Ids that are stopped just before each new start, so a repeat begins again instead of adding to
// the one already sounding.
constexpr uint32_t kRestartIds[] = {0x84008400, 0x84008401, 0x8C008004, 0x8C008005, 0x8C008006, 0x8C008007};
// SD_call drops these ids and returns 0 before anything reaches the held list or the driver.
constexpr uint32_t kCrowdControlIds[] = {0x8E09803A, 0x8E0A003B, 0x8E11806C, 0x8E12006D,
                                         0x8E15809E, 0x8E16009F, 0x8C1980D0, 0x8C1A00D1};
// Each row has its own counter, shared by its three ids, so two different ids of one row count as
// two requests.
constexpr uint32_t kChantIds[2][3] = {{0x8C08005C, 0x8C10008E, 0x8C1400C0}, {0x8C08005F, 0x8C100091, 0x8C1400C3}};
// The crowd base loops stop once: their fade-out must not be cut short.
constexpr uint32_t kSingleStopIds[] = {0x84087833, 0x86107865, 0x86147897, 0x861878C9};

// The two pass sounds alternate their takes by this pattern.
struct PassSound {
    uint32_t id, takeA, takeB;
};
constexpr PassSound kPassSounds[2] = {{0x8C0700F8, 0x8C070014, 0x8C070015}, {0x8C0700F9, 0x8C070016, 0x8C07001D}};
// Indexed by a per-sound counter that wraps at 16; 1 picks takeB and 0 picks takeA.
constexpr uint8_t kPassPattern[16] = {0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1};

// Track -> stream file: the music of volume 0, the crowd and match beds, the
// jingles, and the out-of-range file for everything else.
constexpr uint32_t kTrackFiles[SND_TRACKS] = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 3, 4, 5,
    6,  7,  8,  9,  32, 33, 34, 35, 1,  2,  0,  10, kOutOfRangeTrack};

// Stream volume overrides: one record per language 0-5, a common one and one
// for stream mode 2. The shipped records override nothing.
struct StreamVolumeRecord {
    uint32_t fileId, volume, unused[3];
    char name[44];
};
// The fields add up to 5 * 4 + 44 = 64 bytes.
static_assert(sizeof(StreamVolumeRecord) == 64);
constexpr int kLanguageRecords = 6;
constexpr uint32_t kNoOverride = 128;
constexpr StreamVolumeRecord kDummyRecord = {0, kNoOverride, {0, 0, 0}, "dummy.adx"};
constexpr StreamVolumeRecord kLanguageVolumes[kLanguageRecords] = {kDummyRecord, kDummyRecord, kDummyRecord,
                                                                   kDummyRecord, kDummyRecord, kDummyRecord};
constexpr StreamVolumeRecord kCommonVolume = kDummyRecord;
constexpr StreamVolumeRecord kAltVolume = kDummyRecord;
constexpr uint32_t kLanguageAsZero = 8;

// The speech area: 64-byte aligned inside a block with room to align.
constexpr size_t kSpeechBlock = 1024064;
// Must stay in step with the room left in kSpeechBlock: moving the start up to a boundary can use
// as much as 64 bytes, which leaves 1024000 usable.
constexpr uintptr_t kSpeechAlign = 64;
void* gSpeechBlock;
// The usable speech area past the block's 64-byte boundary: the variation file is read into it.
constexpr size_t kSpeechArea = kSpeechBlock - kSpeechAlign;

// The boot's variation upload: asked for on the main thread, read by the file
// queue (the main thread's), sent to the driver by the command step.
enum : uint32_t { UPLOAD_IDLE = 0, UPLOAD_START = 1, UPLOAD_WAIT = 2 };
// The state goes IDLE, START, WAIT and back to IDLE. sndUploadRequest sets START, sndUploadBusy
// moves it to WAIT once the read is queued, and sndUploadStep ends it. The fields are atomic where
// two threads meet; file and buffer are plain, so they must not change while an upload is under
// way.
struct Upload {
    std::atomic<uint32_t> state{UPLOAD_IDLE}, loaded{0};
    FileId file;
    uint8_t* buffer;
    std::atomic<uint32_t> bytes{0};
};
Upload gUpload;
// The sizes depend on one another: a sub-record is 8 + 16 * 4 = 72 bytes and a record is 8 + 8 *
// 72 = 584 bytes. The two limits therefore keep every read inside its own record.
constexpr uint32_t kRecordBytes = 584, kSubBytes = 72, kSubsAt = 8, kMostSubs = 8, kMostValues = 16;

// Built byte by byte, so the pointer needs no alignment and the result does not depend on the
// machine's byte order.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

constexpr int kSelectorBanks[kGroups][2] = {{0, 0}, {1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
struct GroupProtect {
    int flag, group, first, last;
};
constexpr GroupProtect kGroupProtect[] = {{0, 0, 0, 39},  {0, 2, 40, 40}, {0, 3, 47, 47}, {0, 4, 47, 47},
                                          {1, 1, 44, 47}, {1, 5, 42, 43}, {0, 6, 41, 41}};
constexpr int kVoiceCount = 47;
constexpr int kSpeechReset = 15;
constexpr int kReservedSlots = 3;

template <size_t N>
bool among(const uint32_t (&ids)[N], uint32_t id) {
    return std::find(ids, ids + N, id) != ids + N;
}
// Bits 25-28 hold the type. SD_stop treats 2-9 as effects and 10-13 as streams; 0x9A080400 gives
// 13.
uint32_t idType(uint32_t id) { return id >> 25 & 0xF; }
// Five bits give 0 to 31 while there are four players, so callers must check the range before
// indexing playerFlag.
int idPlayer(uint32_t id) { return int(id >> 10 & 0x1F); }

// Clears the suppress word for every command, so this hook holds none back.
int32_t* preSendHook(uint32_t, uint32_t, uint32_t, uint32_t, int32_t* suppress) {
    *suppress = 0;
    return suppress;
}
void preSend(uint32_t command, uint32_t a, uint32_t b, uint32_t c, int32_t* suppress) {
    preSendHook(command, a, b, c, suppress);
}

// The fade comes from bits 15-17 of the id: the menu music 0x9A080400 has 0 there and fades over
// 7, the bed 0x9A08852C has 1 and fades over 30.
int32_t streamStopFade(uint32_t id) {
    switch (id >> 15 & 7) {
        case 0: return 7;
        case 2: return 60;
        default: return 30;
    }
}

// Common end of all stream starts. Returns -1 when the player is refused and 0 otherwise. The
// start flag is claimed before the stream starts, because the later stops act only on a player
// whose flag is set.
int32_t startFile(uint32_t fileId, int player, int mode, int fade, uintptr_t address, bool stopHeld) {
    sndInterimNote(SND_REQ_START_STREAM, fileId, player << 8 | (mode & 0xFF));
    // A player number past the four is refused rather than read past the flags.
    if (player < 0 || player >= SND_PLAYERS) return -1;
    uint32_t& flag = sndRequests.playerFlag[player];
    // With no flag, the player may still be sounding from a stop that is fading out, so the driver
    // is asked before it is claimed.
    if (flag != 1) {
        if (sndStreamIsPlaying(player) == 1) return -1;
        flag = 1;
    } else if (sndPlayerStatus(player) != SND_PLAYER_ENDED) {
        // A player the driver stopped itself has finished too: without this a
        // flag left over from a player rebuild blocks every later start.
        if (sndPlayerStatus(player) != SND_PLAYER_STOPPED) return -1;
    }
    // Goes back through SD_call, so the held stop follows the same rewriting and routing as a
    // request from the game. It must come before the new stream is started.
    if (stopHeld && fileId >= 3 && fileId <= 6) SD_call(kHeldStop);
    if (mode < 0 || mode > 3) return 0;
    const int32_t volume = mode == 2 ? sndStreamStartVolumeAlt(fileId) : sndStreamStartVolume(fileId);
    sndStartStream(fileId, player, mode, volume, fade, address);
    return 0;
}

}  // namespace

// The track is the low ten bits of an id, up to 1023, so the bound check is needed: track 22 gives
// file 3, track 38 and above give the out-of-range file.
uint32_t sndTrackFileId(uint32_t track) { return track < SND_TRACKS ? kTrackFiles[track] : kOutOfRangeTrack; }

int32_t sndStreamStartVolume(uint32_t fileId) {
    const uint32_t language = sysGetLanguage(0);
    if (language < kLanguageRecords) {
        const StreamVolumeRecord& r = kLanguageVolumes[language];
        if (r.fileId == fileId && r.volume != kNoOverride) return int32_t(r.volume);
    } else if (language == kLanguageAsZero && kLanguageVolumes[0].fileId == fileId) {
        return int32_t(kLanguageVolumes[0].volume);
    }
    if (kCommonVolume.fileId == fileId) return int32_t(kCommonVolume.volume);
    return 127;
}
// Used for stream mode 2 in place of the language and common records.
int32_t sndStreamStartVolumeAlt(uint32_t fileId) {
    return kAltVolume.fileId == fileId && kAltVolume.volume != kNoOverride ? int32_t(kAltVolume.volume) : 127;
}

// Returns the id to play, or 0 when this request is to be swallowed. It is not a pure lookup: it
// moves counters and can send a stop, so call it once per request.
int32_t sndResolveId(uint32_t id) {
    if (among(kRestartIds, id)) {
        sndStopId(id, kEffectStopFade);
        return int32_t(id);
    }
    for (int f = 0; f < 2; f++) {
        if (!among(kChantIds[f], id)) continue;
        // The first request of a pair is swallowed and the second plays, after which the count
        // starts over.
        if (++sndRequests.chantCount[f] < 2) return 0;
        sndRequests.chantCount[f] = 0;
        return int32_t(id);
    }
    for (int p = 0; p < 2; p++) {
        if (id != kPassSounds[p].id) continue;
        uint32_t& n = sndRequests.passCount[p];
        // The counter moves before it is used, so after a reset the first request reads pattern
        // entry 1 and plays takeB, the second reads entry 2 and plays takeA.
        n = (n + 1) & 15;
        return int32_t(kPassPattern[n] ? kPassSounds[p].takeB : kPassSounds[p].takeA);
    }
    // With rotation on, the first request plays the menu music itself and later ones play one of
    // the three tracks after it. With rotation off, the id passes unchanged.
    if (id == kMenuMusic && sndRequests.rotationOn) {
        if (!sndRequests.rotationPlayed) {
            sndRequests.rotationPlayed = 1;
            return int32_t(id);
        }
        int32_t pick = std::rand() % 3;
        // Prevents the same track twice running: if the last pick was 2 and 2 comes up again, the
        // result is 0 and the id becomes 0x9A080401. After a reset the last pick is -1, which
        // matches nothing.
        if (pick == sndRequests.rotationLast) pick = (sndRequests.rotationLast + 1) % 3;
        sndRequests.rotationLast = pick;
        return int32_t(id + 1 + uint32_t(pick));
    }
    return int32_t(id);
}

// Every test below uses the rewritten id, not the one passed in. Returns the result of the driver
// command or stream start, or 0 when nothing is sent.
int32_t SD_call(uint32_t soundId) {
    sndInterimNote(SND_REQ_CALL, soundId, 0);
    const uint32_t id = uint32_t(sndResolveId(soundId));
    if (id == kStopAll) {
        // The beds are stopped only if this layer started them. The stop-all id itself still goes
        // on to the held list below.
        if (sndRequests.playerFlag[1]) {
            sndRequests.playerFlag[1] = 0;
            sndStopId(kBedPlayer1, kStopAllFade);
        }
        if (sndRequests.playerFlag[3]) {
            sndRequests.playerFlag[3] = 0;
            sndStopId(kBedPlayer3, kStopAllFade);
        }
    } else if (id == kStopAmbience) {
        // Only the flags are cleared here; no stream stop is sent, and the id carries on below
        // like any other command.
        sndRequests.playerFlag[1] = sndRequests.playerFlag[3] = 0;
    }
    if (among(kCrowdControlIds, id)) return 0;
    switch (sndHeldAdd(id)) {
        case 1: return int32_t(sndDriverCommand(id, 0, 0, 0));
        case 2: return sndStartStreamById(id, 0);
        default: return 0;
    }
}

int32_t sndStartStreamById(uint32_t id, uintptr_t address) {
    const uint32_t fileId = sndTrackFileId(id & 0x3FF);
    // Types 12 and 13 start in mode 1, lower ones in mode 0.
    const int mode = idType(id) >= 12 ? 1 : 0;
    if (!address) return sndStartStreamFile(fileId, idPlayer(id), mode, 0);
    return sndStartStreamFileEx(fileId, idPlayer(id), mode, 0, address);
}
int32_t sndStartStreamFile(uint32_t fileId, int player, int mode, int fade) {
    return startFile(fileId, player, mode, fade, 0, true);
}
// Unlike sndStartStreamFile, this start sends no held stop for files 3 to 6.
int32_t sndStartStreamFileEx(uint32_t fileId, int player, int mode, int fade, uintptr_t address) {
    return startFile(fileId, player, mode, fade, address, false);
}

// Ids of types outside 2-13 do nothing beyond the note.
void SD_stop(uint32_t soundId) {
    sndInterimNote(SND_REQ_STOP, soundId, 0);
    const uint32_t t = idType(soundId);
    if (t >= 2 && t <= 9) {
        sndStopId(soundId, kEffectStopFade);
        // Queues the same stop to be sent again a few steps later by sndRestopStep.
        sndRestopAdd(soundId);
    } else if (t >= 10 && t <= 13) {
        sndStopStreamById(soundId);
    }
}

// Clearing the flag first means a second call for the same player sends nothing; a new start must
// set it again.
void sndStopStreamById(uint32_t id) {
    const int player = idPlayer(id);
    if (player >= SND_PLAYERS || !sndRequests.playerFlag[player]) return;
    sndRequests.playerFlag[player] = 0;
    sndStopId(id, streamStopFade(id));
}
namespace {
// A stream this layer started is stopped once; a player it did not start is
// left alone.
void stopOwnStream(uint32_t soundId, int fadeFrames) {
    const int player = idPlayer(soundId);
    if (player >= SND_PLAYERS || !sndRequests.playerFlag[player]) return;
    sndRequests.playerFlag[player] = 0;
    sndStopId(soundId, fadeFrames);
}
}  // namespace

void sndStopStream(uint32_t soundId, int fadeFrames) {
    sndInterimNote(SND_REQ_STOP_STREAM, soundId, fadeFrames);
    stopOwnStream(soundId, fadeFrames);
}

// The menus' armed command: the armed flag of a command's bank is the start
// flag of the player in its bits 10-14.
void sndCommandIfArmed(uint32_t command, int32_t parameter) {
    sndInterimNote(SND_REQ_COMMAND, command, parameter);
    stopOwnStream(command, parameter);
}

// Takes the first free entry under the driver lock, as the command step walks the same list. When
// all 64 are taken, the second stop is dropped; the first has already been sent by SD_stop.
void sndRestopAdd(uint32_t id) {
    if (among(kSingleStopIds, id)) return;
    std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
    for (SndRestop& r : sndRequests.restops) {
        if (r.inUse) continue;
        r.id = id;
        r.age = 0;
        r.inUse = 1;
        return;
    }
}
void sndRestopStep() {
    // Due ids are copied here so that the stops go out after this function's hold on the lock has
    // ended. The array has room for the whole list falling due at once.
    uint32_t again[SND_RESTOPS];
    int n = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(sndDriverLock);
        uint32_t used = 0;
        for (SndRestop& r : sndRequests.restops) {
            if (!r.inUse) continue;
            used++;
            // The age rises before the test, so an entry waits through three steps and its stop is
            // sent on the fourth.
            if (++r.age <= kRestopAge) continue;
            again[n++] = r.id;
            r = SndRestop{};
        }
        // Counts the entries in use at the start of this step, including those just freed.
        sndRequests.restopPeak = std::max(sndRequests.restopPeak, used);
    }
    for (int i = 0; i < n; i++) sndStopId(again[i], kEffectStopFade);
}

// 1 fades out and any other value fades in. The level is left alone, so a turn in mid-fade
// continues from where it stands.
void sndStartFade(int direction) { sndRequests.fadeDirection = direction == 1 ? -1 : 1; }
void sndFadeStep() {
    int32_t& level = sndRequests.fadeLevel;
    int32_t& direction = sndRequests.fadeDirection;
    if (direction == 0) return;
    // A full fade takes 64 steps either way: from 127 down by twos to 1, then -1 is held to 0;
    // from 0 up to 126, then 128 is held to 127.
    level += direction * kFadeStep;
    if (direction < 0 && level <= 0) {
        level = 0;
        direction = 0;
    } else if (direction > 0 && level >= SND_FADE_FULL) {
        level = SND_FADE_FULL;
        direction = 0;
    }
    for (int g : kFadedGroups) sndSetGroupVolume(g, level, 0, 0);
}

// Asks the driver, not the start flag. A player number outside the four counts as idle.
int sndIsStreamIdle(uint32_t soundId) {
    const int player = idPlayer(soundId);
    if (player >= SND_PLAYERS) return 1;
    const int status = sndPlayerStatus(player);
    return status == SND_PLAYER_STOPPED || status == SND_PLAYER_ENDED;
}
int sndStreamOneBusy() { return sndStreamIsPlaying(1); }
int sndStreamBusy(int player) { return sndStreamIsPlaying(player); }

void sndSetVoiceVolume(int level) { sndSetVolumeKind(2, level); }
// Scales the level to twelve fifteenths: 15 becomes 12 and 10 becomes 8, with the remainder cut
// off.
void sndSetStreamVolumeA(int level) { sndSetVolumeKind(0, int(uint32_t(level) * 12 / 15)); }
void sndSetStreamVolumeB(int level) { sndSetVolumeKind(1, level); }

void sndResetMusicRotation(int) {
    sndRequests.rotationPlayed = 0;
    sndRequests.rotationLast = -1;
    sndRequests.rotationSecond = 0;
}
void sndSetMusicRotation(int enabled) { sndRequests.rotationOn = uint32_t(enabled); }

void sndSyncVideoRate() { sndSetConfigWord(0, sysGetVideoRate() == 1 ? 50 : 60); }

// Zeroes the whole state, so the fade level becomes 0 and rotation is off; sndRequestInit sets
// both again afterwards.
void sndRequestReset() {
    gTick.store(0);
    sndRequests = SndRequestState{};
    sndRequests.rotationLast = -1;
}

void sndRequestInit() {
    sndRequestReset();
    sndRequests.fadeLevel = SND_FADE_FULL;

    SndDriverConfig config{};
    config.words[0] = sysGetVideoRate() == 1 ? 50 : 60;
    config.preSend = preSend;
    config.words[5] = config.words[6] = config.words[7] = 15;
    config.words[8] = config.words[9] = config.words[10] = config.words[11] = 100;
    // A block from an earlier set-up is used again. If the allocation fails, speechBuffer stays
    // null and sndUploadBusy later drops any upload.
    if (!gSpeechBlock) gSpeechBlock = memAlloc(kSpeechBlock);
    if (gSpeechBlock) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(gSpeechBlock);
        // Always moves on to the next boundary, even from an aligned start: address 100 moves 28
        // bytes and address 128 moves 64.
        config.speechBuffer = static_cast<uint8_t*>(gSpeechBlock) + ((start / kSpeechAlign + 1) * kSpeechAlign - start);
    }
    config.words[46] = 5;
    config.words[51] = 1;
    sndDrvConfigure(&config);
    // Gives the upload the same area as the speech buffer, so the variation file overwrites
    // whatever lies there.
    sndUploadInit(config.speechBuffer);
    sndSpeechInit();

    sndResetMusicRotation(0);
    sndSetMusicRotation(1);
    sndQueueReset(0);
    for (int s = 0; s < kGroups; s++) sndSetBankSelector(s, s, kSelectorBanks[s][0], kSelectorBanks[s][1]);
    sndSetVoiceCount(kVoiceCount);
    for (const GroupProtect& p : kGroupProtect) sndSetGroupProtect(p.flag, p.group, p.first, p.last);
    for (int g = 0; g < kGroups; g++) sndSetGroupVolume(g, SND_FADE_FULL, 0, 0);
    sndStreamChannelsReset();
    for (int kind = 0; kind < 3; kind++) sndSetVolumeKind(kind, 15);
    sndSpeechCommand(0, kSpeechReset);
    sndSetOutputLatch(0, 50);
    sndSetOutputLatch(1, 50);
    sndSetLevelMode(1);
    for (int s = 0; s < kReservedSlots; s++) sndReserveSlot(s, 1);
}

void sndRequestShutdown() {
    // An upload still waiting would otherwise be stepped into the freed area.
    sndUploadInit(nullptr);
    memFreeIfSet(gSpeechBlock);
    // Lets a later sndRequestInit allocate a new block.
    gSpeechBlock = nullptr;
}

// One wake of the sound command thread, in its order.
void sndCommandStep() {
    const uint32_t t = gTick.load();
    // Wraps to 0 after 0x0FFFFFFF, so a thread that waits on the tick should look for a change
    // rather than a larger value.
    gTick.store(t >= 0x0FFFFFFF ? 0 : t + 1);
    sndQueueDrain();
    sndStreamStopPoll();
    sndStreamTick();
    sndSpeechTick();
    sndDuckTick();
    sndFadeStep();
    sndRestopStep();
    sndUploadStep();
}

// Drops any upload in progress and sets the area for later ones.
void sndUploadInit(uint8_t* buffer) {
    gUpload.buffer = buffer;
    gUpload.state.store(UPLOAD_IDLE);
    gUpload.loaded.store(0);
    gUpload.bytes.store(0);
}

// A request made while another is under way is ignored. The file and the cleared loaded flag are
// stored before START, which is what lets the poll act on them.
void sndUploadRequest(FileId id) {
    if (gUpload.state.load() != UPLOAD_IDLE) return;
    gUpload.file = id;
    gUpload.loaded.store(0);
    gUpload.state.store(UPLOAD_START);
}

// The read is handed to the file queue from the thread that steps it: the
// boot polls here until the upload is done.
int sndUploadBusy() {
    if (gUpload.state.load() == UPLOAD_START) {
        const uint32_t size = fileGetSize(gUpload.file);
        FileRequestOpts o{};
        o.flags = FILE_RAW;
        o.dataBuf = gUpload.buffer;
        // A file the speech area cannot hold, or no area, is not read: nothing is uploaded.
        if (!gUpload.buffer || size == 0 || size > kSpeechArea) gUpload.state.store(UPLOAD_IDLE);
        else if (fileRequest(gUpload.file, sndUploadLoaded, nullptr, 0, &o)) gUpload.state.store(UPLOAD_WAIT);
    }
    return int(gUpload.state.load());
}

// A failed read records 0 bytes but is still marked loaded; otherwise the upload would stay in
// WAIT and the boot would go on polling. The release store comes last so the command step sees the
// byte count with the flag.
void sndUploadLoaded(FileDone* done) {
    gUpload.bytes.store(done && done->data && done->error == FILE_OK ? done->dataSize : 0);
    gUpload.loaded.store(1, std::memory_order_release);
}

void sndUploadStep() {
    // Both conditions are needed: the read may finish before sndUploadBusy has stored WAIT, and
    // then the work is left for a later step.
    if (gUpload.state.load() != UPLOAD_WAIT || !gUpload.loaded.load(std::memory_order_acquire)) return;
    sndUploadVariations(gUpload.buffer, gUpload.bytes.load(), SND_VARIATION_RECORDS);
    gUpload.loaded.store(0);
    // Stored last, after the buffer has been read, because IDLE allows the next request to fill it
    // again.
    gUpload.state.store(UPLOAD_IDLE);
}

void sndUploadVariations(const uint8_t* file, size_t bytes, uint32_t records) {
    if (!file || records > SND_VARIATION_RECORDS) return;
    // Only whole records of the file are read; counts past the layout's room are held to it.
    if (records > bytes / kRecordBytes) records = uint32_t(bytes / kRecordBytes);
    for (uint32_t i = 0; i < records; i++) {
        const uint8_t* rec = file + size_t(i) * kRecordBytes;
        // Byte 4 of the record holds its count of sub-records.
        const uint32_t n = std::min<uint32_t>(rec[4], kMostSubs);
        sndSetVariationBase(int(i), le32(rec), int(n));
        for (uint32_t j = 0; j < n; j++) {
            const uint8_t* sub = rec + kSubsAt + size_t(j) * kSubBytes;
            sndSetVariation(int(i), int(j), sub);
            const uint32_t m = std::min<uint32_t>(sub[0], kMostValues);
            // The ids start 8 bytes into the sub-record, four bytes each, and its first byte says
            // how many there are.
            for (uint32_t k = 0; k < m; k++) sndSetVariationId(int(i), int(j), int(k), le32(sub + 8 + 4 * k));
        }
    }
}
uint32_t sndCommandFrame() { return gTick.load(); }
