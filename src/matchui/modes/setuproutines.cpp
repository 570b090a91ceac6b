// The match set-up routines: the random settings drawn at match start, the
// special pairings, the home stadium row and the team rating bytes.
#include "matchui/modes/setuproutines.h"

#include "database/database.h"
#include "database/player.h"
#include "database/scenebuild.h"
#include "database/team.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/sidecfg.h"
#include "match/core/stadiumbytes.h"
#include "match/teamai/padsettings.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/padsides.h"
#include "matchui/officials.h"
#include "matchui/overlay/hudstyle.h"
#include "runtime/fade.h"

#include <cstring>

uint8_t mtSetupRandomFlags;

// Each row is two team ids, in either order, and the level of their pairing. The 65535 row ends
// the search, so new rows go above it and MM_PAIRINGS grows with them.
const PairingRow mmPairingTable[MM_PAIRINGS + 1] = {
    {75, 74, 1},   {71, 73, 1},   {64, 80, 1},   {64, 70, 1},   {70, 72, 1},   {65, 66, 1},   {130, 129, 1},
    {129, 122, 1}, {123, 131, 1}, {139, 128, 1}, {134, 137, 1}, {170, 166, 2}, {170, 163, 1}, {170, 162, 2},
    {166, 175, 1}, {166, 162, 2}, {162, 172, 1}, {178, 179, 1}, {108, 118, 1}, {121, 112, 1}, {94, 95, 1},
    {96, 95, 1},   {90, 99, 1},   {85, 94, 1},   {97, 89, 1},   {85, 90, 2},   {152, 143, 2}, {152, 148, 2},
    {148, 143, 2}, {193, 182, 2}, {6, 31, 3},    {6, 42, 3},    {26, 47, 3},   {19, 10, 3},   {42, 43, 3},
    {53, 55, 3},   {65535, 65535, 0},
};

namespace {
// The kinds of game whose settings may be left to chance.
bool randomMode() { return mtGameModeWord == 0 || mtGameModeWord == 5 || mtGameModeWord == 7; }
bool flag(int bit) { return (mtSetupRandomFlags >> bit) & 1; }
constexpr uint32_t kModeFive = 5;
constexpr uint8_t kSideBytes = 4, kBalls = 8;
constexpr uint8_t kSideByteStoredRandom = 4, kSideByteMax = 3;
constexpr int kSettingsSide0 = 11, kSettingsSide1 = 12;
constexpr uint8_t kFixed = 255, kDrawn = 0;

// A real stadium row 1..34 among those offered; -1 when none is.
int drawStadiumRow() {
    // The rows that are not hidden are packed together first, so one draw is enough. With rows 3,
    // 7 and 12 offered, n is 3 and a draw of 1 gives row 7.
    int offered[MM_STADIUM_RANDOM_ROW];
    int n = 0;
    for (int r = 1; r < MM_STADIUM_RANDOM_ROW; r++)
        if (!mmStadiumTable[r].hidden) offered[n++] = r;
    return n ? offered[sysRandom(uint16_t(n))] : -1;
}

// The two values of one axis a player gives: a 7-bit field v counts 2v - 100,
// the 3-bit one 28v - 100.
struct AxisFields {
    uint8_t wordA, bitA, wordB, bitB, widthB;
};
constexpr AxisFields kAxes[MM_RATING_AXES] = {
    {0, 16, 4, 0, 7}, {0, 23, 1, 0, 7}, {7, 0, 7, 10, 3}, {1, 14, 1, 21, 7}, {6, 0, 3, 0, 7},
};
// The 7-bit field runs from -100 to 154, a stored 100 giving 100; the 3-bit field runs from -100
// to 96 in steps of 28.
int32_t fieldValue(uint32_t word, int bit, int width) {
    const int32_t v = int32_t((word >> bit) & ((1u << width) - 1));
    return width == 3 ? 28 * v - 100 : 2 * v - 100;
}
constexpr int kPlayers = 11, kCounted = 7;

void ratingsOfRoster(uint8_t out[MM_RATING_AXES], uint16_t team, int source) {
    const uint32_t* words[kPlayers];
    for (int s = 0; s < kPlayers; s++) words[s] = dbGetPlayerAbilities(dbGetRosterPlayerId(team, uint32_t(s), source))->w;
    mmRatingsFromAbilities(out, words);
}
}  // namespace

void mtSetupRandomFlagSet(int bit, int value) {
    if (!randomMode() || bit < 0 || bit > 7) return;
    // Just the lowest bit of value counts, so 2 clears the flag. With flags 0x05, setting bit 1
    // gives 0x07.
    mtSetupRandomFlags = uint8_t((mtSetupRandomFlags & ~(1u << bit)) | uint32_t(value & 1) << bit);
}

void mmApplyRandomSettings() {
    if (!randomMode()) return;
    if (flag(MM_RANDOM_STADIUM)) {
        // Drawn among the offered rows only: with every row hidden the stored stadium stays.
        const int row = drawStadiumRow();
        if (row >= 0) mtMatchSetup.stadium = mmStadiumTable[row].record;
    }
    if (flag(MM_RANDOM_TIME)) mtMatchSetup.night = uint8_t(sysRandom(2));
    if (flag(MM_RANDOM_SEASON)) mtMatchSetup.winterMonth = uint8_t(sysRandom(2));
    const uint8_t season = flag(MM_RANDOM_SEASON) ? 0 : 255;
    if (flag(MM_RANDOM_WEATHER)) {
        dbBuildSceneB(mtSetupWeather, kDrawn, 0, season);
        // The weather is read back from the scene just built, so the stored byte agrees with it.
        mtSetupWeather = mtGetSceneWeather();
    } else {
        dbBuildSceneB(mtSetupWeather, kFixed, 0, season);
    }
    if (flag(MM_RANDOM_OFFICIALS)) {
        uint8_t* o = mtSetupOfficials;
        mtOfficialsChoose(mtMatchSetup.teamId[0], mtMatchSetup.teamId[1], 0, 1, 0, &o[0], &o[1], &o[2], &o[3]);
    }
    if (flag(MM_RANDOM_SIDE0)) mtSetupSide0Byte = uint8_t(sysRandom(kSideBytes));
    if (flag(MM_RANDOM_SIDE1)) mtSetupSide1Byte = uint8_t(sysRandom(kSideBytes));
    if (flag(MM_RANDOM_BALL)) mtSetupBall = uint8_t(sysRandom(kBalls));
    // Tested after the stadium draw, which may change the answer. Stadium 0 overrides both side
    // draws.
    if (mtMatchSetup.stadium == 0) {
        mtSetupSide0Byte = mtSetupSide1Byte = 0;
        return;
    }
    if (mtGameModeWord == kModeFive) return;
    const uint8_t* settings = dbGetMatchSettingsRecord();
    if (settings) {
        mtSetupSide0Byte = settings[kSettingsSide0];
        mtSetupSide1Byte = settings[kSettingsSide1];
    }
    // The record may have just overwritten the first draws, so sides left to chance are drawn
    // again.
    if (flag(MM_RANDOM_SIDE0)) mtSetupSide0Byte = uint8_t(sysRandom(kSideBytes));
    if (flag(MM_RANDOM_SIDE1)) mtSetupSide1Byte = uint8_t(sysRandom(kSideBytes));
    if (mtSetupSide0Byte >= kSideByteStoredRandom) mtSetupSide0Byte = kSideByteMax;
    if (mtSetupSide1Byte >= kSideByteStoredRandom) mtSetupSide1Byte = kSideByteMax;
}

namespace {
// The game options record's bytes and the match settings' short-load byte.
constexpr int kOptionsByte0 = 0, kOptionsBall = 1, kOptionsByte2 = 2, kOptionsDoubleStep = 3;
constexpr int kSettingsShortLoad = 15;
constexpr uint8_t kBallRandom = 8;
constexpr uint8_t kSecondWeather = 2;  // the weather whose ball some stadiums replace
constexpr uint8_t kSecondWeatherBall = 5;
}  // namespace

int mmApplyGameOptions() {
    const uint8_t* options = dbGetGameOptions();
    const uint8_t* settings = dbGetMatchSettingsRecord();
    if (options) mtSetupOption0 = options[kOptionsByte0];
    if (settings) mtSetupShortLoad = settings[kSettingsShortLoad];
    if (mtGameModeWord != kModeFive && options) mtSetupBall = options[kOptionsBall];
    if (mtSetupBall == kBallRandom) mtSetupBall = uint8_t(sysRandom(kBalls));
    // Comes after the draw for ball 8, so ball 5 wins over a chosen and a drawn ball alike, and
    // before hudSelectBall, which needs the final number. Weather and stadium must be settled
    // before this call.
    if (mtSetupWeather == kSecondWeather && sysStadiumByte3(mtMatchSetup.stadium) == 1) mtSetupBall = kSecondWeatherBall;
    hudSelectBall(mtSetupBall);
    if (options) mtSetupOption2 = options[kOptionsByte2];
    // Mode five's own entries decide its double step; this layer cannot ask
    // them, so mode five keeps one logic step a frame.
    mtSetupDoubleStep = mtGameModeWord == kModeFive || !options ? 0 : options[kOptionsDoubleStep];
    mmPadConfigToMatch();
    return 1;
}

void mmSetPairingLevel(uint16_t team0, uint16_t team1) {
    // Cleared first, so a pair that is not in the table ends with level 0.
    mtSetPairingLevel(0);
    const uint32_t a = dbResolveTeamId(team0), b = dbResolveTeamId(team1);
    for (const PairingRow& r : mmPairingTable) {
        if (r.team0 == 65535) return;
        const uint32_t x = dbResolveTeamId(r.team0), y = dbResolveTeamId(r.team1);
        // Home and away do not matter: if the ids resolve to themselves, 74 against 75 matches the
        // row {75, 74, 1} and sets level 1.
        if ((x == a && y == b) || (x == b && y == a)) {
            mtSetPairingLevel(r.level);
            return;
        }
    }
}

int mmHomeStadiumRow(uint16_t team) {
    const int home = dbGetTeamByte133(team, 0);
    for (int r = 0; r < MM_STADIUM_RANDOM_ROW; r++)
        if (mmStadiumTable[r].record == home) return r;
    // Row 0 is the fallback when no row holds the team's home record.
    return 0;
}

// Sorts in place, ascending, with both bounds inclusive; an empty or one-element range returns at
// once.
void mmSortInts(int32_t* values, int first, int last) {
    if (first >= last) return;
    // The pivot is copied because the swaps can move its element. For {3, 1, 2} it is 1: 3 and 1
    // swap, i ends at 1 and j at 0, and the second call sorts {3, 2}.
    const int32_t pivot = values[first + (last - first) / 2];
    int i = first, j = last;
    while (i <= j) {
        while (values[i] < pivot) i++;
        while (values[j] > pivot) j--;
        if (i <= j) {
            const int32_t t = values[i];
            values[i++] = values[j];
            values[j--] = t;
        }
    }
    mmSortInts(values, first, j);
    mmSortInts(values, i, last);
}

void mmRatingsFromAbilities(uint8_t out[MM_RATING_AXES], const uint32_t* const words[kPlayers]) {
    for (int axis = 0; axis < MM_RATING_AXES; axis++) {
        const AxisFields& f = kAxes[axis];
        int32_t a[kPlayers], b[kPlayers];
        for (int p = 0; p < kPlayers; p++) {
            a[p] = fieldValue(words[p][f.wordA], f.bitA, 7);
            b[p] = fieldValue(words[p][f.wordB], f.bitB, f.widthB);
        }
        // The two lists are sorted apart, so the best seven in one value may be other players than
        // the best seven in the other.
        mmSortInts(a, 0, kPlayers - 1);
        mmSortInts(b, 0, kPlayers - 1);
        int32_t sa = 0, sb = 0;
        // Ascending order puts the seven highest at indexes 4 to 10.
        for (int p = kPlayers - kCounted; p < kPlayers; p++) sa += a[p], sb += b[p];
        const int32_t rating = (sa / kCounted + sb / kCounted) / 2;
        const int32_t scaled = int32_t(float(rating) * 1.2f);
        // Sevens averaging 60 and 40 give a rating of 50, scaled to 60. A rating of 90 scales to
        // 108 and is cut to 100, and a negative one becomes 0, so the result fits the byte.
        out[axis] = uint8_t(scaled < 0 ? 0 : scaled > 100 ? 100 : scaled);
    }
}

// Both team ratings use the same calculation and differ in the source given to the roster lookup,
// 0 here and 1 below.
void mmTeamRatings(uint8_t out[MM_RATING_AXES], uint16_t team) { ratingsOfRoster(out, team, 0); }
void mmTeamRatingsAlt(uint8_t out[MM_RATING_AXES], uint16_t team) { ratingsOfRoster(out, team, 1); }

void mmSetupRoutinesReset() { mtSetupRandomFlags = 0; }

namespace {
constexpr int kPadConfigBytes = 54;     // a pad configuration record of the system data
constexpr int kPadConfigCompared = 36;  // the in-match settings part; the rest is the menus'
}  // namespace

void mmPadConfigDefaults(uint8_t* record) {
    if (record) taiPadSettingsDefault(record);
}

int mmPadConfigIsCustom(int n) {
    // The sign is tested before the cast, which would turn -1 into a huge index. A negative number
    // or a missing record counts as not custom.
    const uint8_t* config = n >= 0 ? dbGetPadConfig(uint32_t(n)) : nullptr;
    if (!config) return 0;
    // Holds a whole record because the default routine is handed one, though the comparison stops
    // after 36 bytes: a change in the last 18 does not make a record custom.
    uint8_t defaults[kPadConfigBytes] = {};
    mmPadConfigDefaults(defaults);
    return std::memcmp(config, defaults, kPadConfigCompared) != 0 ? 1 : 0;
}
