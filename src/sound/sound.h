// Sound requests and the stream players, as the boot, frame and shutdown call them.
#pragma once
#include <cstdint>

#include "runtime/file.h"

void adxServerStep();
void sndUploadRequest(FileId id);
int sndUploadBusy();
void sndStartOutput();
void sndPlayersCreate();
void sndPlayersShutdown();
void sndRequestInit();
void sndRequestShutdown();
int sndIsStreamIdle(uint32_t soundId);
void sndSelectSoundSet101();  // the sound set after the boot
// The boot's sound index: asked for, kept once in (the boot's sound set then
// starts the resident files), freed once they are in.
void sndLoadSoundIndex();
void sndSoundIndexLoaded(FileDone* done);
void sndFreeSoundIndex();
const void* sndSoundIndexData();

int sndResultSeqActive();  // the result sequence holds the match sound

// Sound requests by sound id, and the stream calls of the language archive switch.
int32_t SD_call(uint32_t soundId);
void SD_stop(uint32_t soundId);
void sndStopStream(uint32_t soundId, int fadeFrames);
void sndStreamReset();     // the driver's stream playback stops
void sndPlayersDestroy();  // the four stream players go
void sndSetSpeechLanguage(int language);
// The driver's channels and armed commands, as the menus wait on them.
int sndChannelBusy(int channel);                       // 1 while the channel plays
void sndCommandIfArmed(uint32_t command, int32_t parameter);
void sndSetFrameRateByVideo();                         // 50 at 50 Hz, else 60
uint32_t sndFrameRate();
void sndStopResultMusic();

// What the request calls and the least bodies above were asked, in order, for the tests.
enum : uint8_t {
    SND_REQ_CALL = 1,
    SND_REQ_STOP,
    SND_REQ_STOP_STREAM,
    SND_REQ_STREAM_RESET,
    SND_REQ_PLAYERS_DESTROY,
    SND_REQ_PLAYERS_CREATE,
    SND_REQ_SPEECH_LANGUAGE,
    SND_REQ_START_STREAM,  // a stream file's start: the FileId, then player << 8 | mode
    SND_REQ_COMMAND,       // an armed driver command with its parameter
};
struct SndInterimRequest {
    uint8_t kind;
    uint32_t soundId;
    int32_t arg;
};
enum : int { SND_INTERIM_REQUESTS = 256 };
extern SndInterimRequest sndInterimRequests[SND_INTERIM_REQUESTS];
extern int sndInterimRequestCount;
void sndInterimReset();
// The request calls note themselves here too, so tests see what the game asked.
void sndInterimNote(uint8_t kind, uint32_t soundId, int32_t arg);
// Sees every request as it is noted, past the log's end too (a whole match's sound).
extern void (*sndRequestObserver)(uint8_t kind, uint32_t soundId, int32_t arg);
void sndPlayMatchEvent(int n);  // match sound event n of the 20-slot table
enum : int { SND_MATCH_EVENTS = 20 };
extern uint32_t sndMatchEventRaised[SND_MATCH_EVENTS];  // how often each event was raised
void sndPlayCue(int n);         // whistle cue n (0..6) of the 7-slot table

// The match sound's start and end: a match-like scene starts the
// commentary, the crowd, the whistles and the music; a real match also fades
// its sound back in and installs its events.
int sndMatchSoundInitBase();
int sndMatchSoundInit();
int sndMatchFadeOut();   // once per match end: the match sound fades out
int sndMatchSoundStop(); // the presentation's sound stop: the commentary ends, the sound fades
