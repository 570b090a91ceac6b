// Where the recorded speech lies in every language's speech archive: clip id
// 0x20000 + the clip's file index. The commentary's speech bank, the database
// writer (a player's speech number is his family name's clip) and the data
// tools share these bases.
#pragma once
#include <cstdint>

enum : uint32_t {
    SPEECH_CLIP_BASE = 0x20000,      ///< clip id of file 0
    SPEECH_ARCHIVE_FILES = 10922,    ///< files of a speech archive; clips past it are never written
    SPEECH_CLIP_MAX_BYTES = 204800,  ///< one speech buffer
    SPEECH_RATE = 24000,

    SPEECH_ANNOUNCE_FIRST = 0x20000,   ///< the stadium announcer, 4 calls
    SPEECH_ANNOUNCE_COUNT = 4,
    SPEECH_ENTRANCE_FIRST = 0x20039,   ///< the teams come out, 2 calls
    SPEECH_ENTRANCE_COUNT = 2,
    SPEECH_SCRIPT_FIRST = 0x20600,     ///< the phrase scripts' own clips, in order of first use
    SPEECH_SCRIPT_LAST = 0x20AB1,
    SPEECH_SCRIPT_MORE_FIRST = 0x20C40,  ///< and past the numbers
    SPEECH_SCRIPT_MORE_LAST = 0x21397,
    SPEECH_COUNT_BASE0 = 0x20AB2,      ///< count form 1: + n, n 0..15
    SPEECH_COUNT_BASE1 = 0x20AC1,      ///< count form 2: + 2n
    SPEECH_SCORE_BASE1 = 0x20ADF,      ///< score form 1: + a(a+1)/2 + b, leader first
    SPEECH_SCORE_TABLE = 0x20B58,      ///< the 11 x 11 score table (and score form 2's base)
    SPEECH_NUMBER_BASE = 0x20BDC,      ///< numbers 0..99
    SPEECH_TEAM_BASE = 0x21398,        ///< team t's name: + t; the other forms + 230 and + 460
    SPEECH_TEAM_FORM_STEP = 230,
    SPEECH_TEAM_GENERIC = 0x21475,     ///< "the side": edited teams without a base of their own
    SPEECH_TEAMS_NAMED = 221,          ///< teams 0..220 have their names recorded
    SPEECH_ROUND_A = 0x217E4,          ///< competition words: rounds, stages, legs, finals
    SPEECH_COMP_LAST = 0x2181E,
    SPEECH_FAMILY_BASE = 0x21900,      ///< the default database's 288 family names
    SPEECH_FAMILIES = 288,
};

// The 11 x 11 score table: scores by their higher side k = max(a, b), the
// rows of k starting at k squared: (k, 0), (0, k), (k, 1), (1, k) ... (k, k).
constexpr uint32_t speechScoreTableClip(uint32_t a, uint32_t b) {
    const uint32_t k = a > b ? a : b, lo = a > b ? b : a;
    return SPEECH_SCORE_TABLE + k * k + (a == b ? 2 * k : 2 * lo + (a < b ? 1 : 0));
}
static_assert(speechScoreTableClip(0, 3) == 0x20B62 && speechScoreTableClip(10, 10) == 0x20BD0);
