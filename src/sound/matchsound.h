// The match's sound hooks: the whistle cues and match events that match code
// raises, the match music on stream player 1, the jingle ducked under the
// commentary, the ambience and language streams, and the sound sets.
#pragma once
#include <cstdint>

using SndHookFn = void (*)();

enum : int { SND_CUES = 7, SND_EVENTS = 20 };

struct SoundHookTables {
    SndHookFn cues[SND_CUES];
    uint8_t cuesInstalled;
    SndHookFn events[SND_EVENTS];
};
extern SoundHookTables sndHooks;

void sndSetCueTable(const SndHookFn (&cues)[SND_CUES]);
void sndClearCueTable();
void sndSetMatchEventTable(const SndHookFn (&events)[SND_EVENTS]);

enum : int { SND_MUSIC_WORDS = 12, SND_MUSIC_SLOTS = 5, SND_MUSIC_HOOKS = 3 };
enum : uint32_t { SND_MUSIC_NO_HOOK = 3 };

struct MatchMusicState {
    uint8_t initialised;  // 1 after the set-up; the step's first run clears it for the next match
    uint8_t musicOn;      // the stadium has match music
    uint8_t step;         // the music step's state, shared with match event 11
    uint32_t musicFiles[SND_MUSIC_WORDS];
    SndHookFn slots[SND_MUSIC_SLOTS];  // phase handler, spare, spare, watcher, spare
    uint32_t slotWord;
    SndHookFn hooks[SND_MUSIC_HOOKS];
    int32_t timer;
    uint32_t pendingHook;  // 0..2, SND_MUSIC_NO_HOOK none
};
extern MatchMusicState* const sndMusic;

enum : int { SND_MUSIC_SLOT_PHASE = 0, SND_MUSIC_SLOT_WATCH = 3, SND_MUSIC_SLOT_LAST = 4 };

void sndMatchMusicSetup();
void sndMatchMusicStep();  // once a frame from the match-flow frame driver
int sndMusicIdleReset();
void sndSetJingleRelease(uint8_t on);

// The sound set of the moment: 100 at boot, 101 after it, 102..105 by the crowd at a match.
extern uint32_t sndCurrentSoundSet;
void sndSelectMatchSoundSet();
void sndSelectSoundSet101();
void sndLoadSoundSet(uint32_t set);
int sndSoundSetStep();  // non-zero while the set's files are still loading

// The player-3 ambience and the announcement and entrance streams.
void sndAmbienceStep(uint32_t* fileOut);
void sndAmbienceStop();
void sndPlayAnnounceStream(int row);
void sndStopAnnounceStream();
void sndPlayEntranceStream();
void sndStopEntranceStream();

void sndMatchSoundReset();  // every word of this module back to its load-time zero (tests)
