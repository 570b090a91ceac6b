// The match set-up routines: the settings left to chance resolved at match
// start, the special pairings' levels, the home stadium row and the five
// rating bytes of a team.
#pragma once
#include <cstdint>

// Bits of mtSetupRandomFlags: the settings drawn at match start.
enum : int {
    MM_RANDOM_STADIUM = 0,
    MM_RANDOM_TIME = 1,
    MM_RANDOM_SEASON = 2,
    MM_RANDOM_WEATHER = 3,
    MM_RANDOM_OFFICIALS = 4,
    MM_RANDOM_SIDE0 = 5,
    MM_RANDOM_SIDE1 = 6,
    MM_RANDOM_BALL = 7,
};
extern uint8_t mtSetupRandomFlags;
// In game modes 0, 5 and 7 only: bit `bit` := bit 0 of value.
void mtSetupRandomFlagSet(int bit, int value);
void mmApplyRandomSettings();
// The game options into the set-up bytes, the ball picked, the pads'
// configurations into the match; 1.
int mmApplyGameOptions();

struct PairingRow {
    uint16_t team0, team1;
    int32_t level;  ///< 1..3
};
constexpr int MM_PAIRINGS = 36;
extern const PairingRow mmPairingTable[MM_PAIRINGS + 1];  // ended by a row of 65535
void mmSetPairingLevel(uint16_t team0, uint16_t team1);

// The stadium row 0..34 of the team's home stadium; 0 when no row has it.
int mmHomeStadiumRow(uint16_t team);

constexpr int MM_RATING_AXES = 5;
void mmTeamRatings(uint8_t out[MM_RATING_AXES], uint16_t team);     // roster source 0
void mmTeamRatingsAlt(uint8_t out[MM_RATING_AXES], uint16_t team);  // roster source 1
// The five rating bytes of eleven players' ability words (words 0..7 read).
void mmRatingsFromAbilities(uint8_t out[MM_RATING_AXES], const uint32_t* const words[11]);
void mmSortInts(int32_t* values, int first, int last);

void mmMatchSideRatings(uint8_t out[5], int side);
// The mode's scene switched off at the tear-down: its drawing off and its model lists cleared.
void modeSceneOff();

// 1 when the first 36 bytes of the system data's pad configuration n (0..7)
// differ from the defaults; 0 otherwise and for a configuration not there.
int mmPadConfigIsCustom(int n);
void mmPadConfigDefaults(uint8_t* record);  // the default settings into a record's first 36 bytes

void mmSetupRoutinesReset();  // tests
