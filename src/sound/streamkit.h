// The stream kit: four players that read ADX streams from an archive file, a
// host file or memory, decode them ahead on the kit's thread and hand the
// samples to the output's stream lanes, where they are resampled and mixed
// with the synthesizer.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int {
    SND_KIT_PLAYERS = 4,
    // Status: every value but stopped and ended counts as busy.
    SND_KIT_STOPPED = 0,
    SND_KIT_PREPARING = 1,
    SND_KIT_PLAYING = 3,
    SND_KIT_ENDED = 5,
};
enum : int32_t { SND_KIT_SILENT = -960 };  // volume in tenths of a decibel

// Creates (or re-creates) a player of 1 or 2 output channels.
void sndKitCreate(int player, int channels);
void sndKitDestroy(int player);
// A start stops what the player played. Each answers 0, or -1 when refused
// (no such player, nothing to read); a source that turns out unreadable ends
// the stream.
int sndKitStartArchive(int player, int partition, int fileNumber);
int sndKitStartFile(int player, const char* path, uint32_t firstSector, uint32_t sectors);
int sndKitStartMemory(int player, const uint8_t* data, size_t bytes);
void sndKitStop(int player);
void sndKitPause(int player, int flag);
int sndKitStatus(int player);
void sndKitSetVolume(int player, int32_t tenthsDb);
int32_t sndKitVolume(int player);
int32_t sndKitSampleCount(int player);  // the stream's samples, 0 before its header is read
int32_t sndKitSampleRate(int player);
void sndKitSetMono(int flag);
int sndKitIsMono();

// Reads a whole archive file (or a named file when name is not empty) into
// dst: its size, -1 when it is not there, -2 when it is larger than cap.
int32_t sndKitReadFile(int partition, int fileNumber, const char* name, uint8_t* dst, size_t cap);

// One decode-ahead pass over the players (the kit thread, or a test).
void sndKitServe();
// The kit thread: runs sndKitServe every few milliseconds. With the host's
// fake timers on no thread runs and tests call sndKitServe.
void sndKitThreadStart();
void sndKitThreadStop();
int sndKitThreadRunning();
void sndKitReset();  // every player stopped and destroyed, the thread stopped

// Faults for tests: a reader that gives at most this many bytes a pass (0: no limit).
extern uint32_t sndKitSlowReader;
const char* sndKitLastError();
