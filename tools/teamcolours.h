// The football colours the generated teams wear: their emblems are drawn in
// them (tools/uiatlas.cpp) and their kits are coloured from the same picks,
// so that a kit shown by its team's emblem is worn in the emblem's colours.
#pragma once
#include <cstdint>

constexpr int TEAM_COLOURS = 16;
// RGB; an emblem atlas palette holds colour i at index 1 + i.
constexpr uint8_t teamColourTable[TEAM_COLOURS][3] = {
    {250, 250, 250}, {20, 20, 24},    {204, 20, 32}, {16, 60, 160}, {0, 130, 70},  {250, 204, 0},
    {240, 120, 10},  {120, 180, 230}, {110, 20, 40}, {90, 30, 130}, {0, 40, 90},   {160, 160, 160},
    {0, 160, 150},   {220, 60, 120},  {140, 90, 40}, {60, 170, 40},
};
enum : uint8_t { TEAM_COLOUR_WHITE = 0, TEAM_COLOUR_BLACK = 1 };

// Three different colours for picture n of an emblem family, as palette
// indexes (1 + table row), spread over the table.
inline void teamColourPick(uint32_t n, uint8_t out[3]) {
    out[0] = static_cast<uint8_t>(1 + (n * 5 + 2) % 16);
    out[1] = static_cast<uint8_t>(1 + (n * 11 + 7) % 16);
    if (out[1] == out[0]) out[1] = static_cast<uint8_t>(1 + (out[0] % 16));
    out[2] = static_cast<uint8_t>(1 + (n * 3) % 16);
    while (out[2] == out[0] || out[2] == out[1]) out[2] = static_cast<uint8_t>(1 + out[2] % 16);
}

// The emblem families: a nation's flag takes the picks of its number / 8
// (its design is the number mod 8), a club's shield those of 7 x its
// number + 3 (the club's number counting from team 64).
constexpr uint32_t TEAM_FLAG_DESIGNS = 8;
constexpr uint32_t TEAM_FIRST_CLUB = 64, TEAM_LAST_CLUB = 201;
inline void teamNationPick(uint32_t nation, uint8_t out[3]) { teamColourPick(nation / TEAM_FLAG_DESIGNS, out); }
inline void teamClubPick(uint32_t club, uint8_t out[3]) { teamColourPick(club * 7 + 3, out); }

// The colours team 0..201 wears (table rows, 0-based): the shirt, the second
// colour, the third. A club wears its shield's colours; nations share their
// colours in groups of eight designs, so half of each group wears the flag's
// second colour and the other half its first. Black, the referee's, is worn
// last: an emblem's black goes to the third place.
inline void teamKitColours(uint32_t team, uint8_t rows[3]) {
    uint8_t c[3];
    if (team < TEAM_FIRST_CLUB) {
        teamNationPick(team, c);
        if (team % TEAM_FLAG_DESIGNS % 2) {
            const uint8_t first = c[0];
            c[0] = c[1];
            c[1] = first;
        }
    } else {
        teamClubPick(team - TEAM_FIRST_CLUB, c);
    }
    for (int i = 0; i < 2; i++)
        if (c[i] == 1 + TEAM_COLOUR_BLACK) {
            c[i] = c[2];
            c[2] = 1 + TEAM_COLOUR_BLACK;
        }
    for (int i = 0; i < 3; i++) rows[i] = static_cast<uint8_t>(c[i] - 1);
}

// A table colour as the game's 16-bit colour word: five bits a channel,
// bit 15 opaque.
inline uint16_t teamColourWord(uint8_t row) {
    const uint8_t* c = teamColourTable[row < TEAM_COLOURS ? row : 0];
    return static_cast<uint16_t>(0x8000u | (c[0] >> 3) | (c[1] >> 3) << 5 | (c[2] >> 3) << 10);
}
