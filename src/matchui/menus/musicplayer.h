// The music player inside the title menu's extras: one of the game's 17
// tracks chosen with left and right, played on a confirm, stopped on a back;
// the menu music is silent while the screen is open.
#pragma once
#include <cstdint>

constexpr int MM_MUSIC_TRACKS = 17;
constexpr uint32_t MM_MUSIC_TRACK_NAME_FIRST = 0x7000b;  ///< track n's name is this id + n
extern const uint32_t mmMusicTracks[MM_MUSIC_TRACKS];

struct MusicPlayerWork {
    uint8_t state;     ///< 0 open, 1 input, 2 starting a track, 3 leave
    uint32_t track;    ///< 0..16, the one chosen
    uint16_t playing;  ///< a track plays
    uint32_t playingId;  ///< its sound id, 0 none
    uint8_t stopAsked; ///< the track before is stopping
};
extern MusicPlayerWork mmMusicPlayerWork;

int mmMusicPlayerScreen();  // 1 when the screen has closed

void mmMusicPlayerReset();  // tests
