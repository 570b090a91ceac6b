// The program's static team table: one entry per team the game ships, read
// by the menus for the team's two ids, its flags and its nation.
#pragma once
#include <cstdint>

constexpr int DB_STATIC_TEAMS = 244;
constexpr int DB_STATIC_TEAM_FIRST_SPLIT = 111;  ///< ids from here are kept as id - 111 in the second id
constexpr int DB_STATIC_TEAM_LAST_ID = 283;
enum : uint8_t {
    DB_TEAM_INFO_OWN_NAMES = 1u << 0,     ///< the club's names are its own: the edit screens leave them
    DB_TEAM_INFO_ALT_EMBLEM = 1u << 1,    ///< the scoreboard's other emblem place
};
struct StaticTeamEntry {
    int16_t firstId;   // the team id for ids 0..110, else -1
    int16_t secondId;  // the team id less 111 for ids 111..283, else -1
    uint16_t nation;
    uint8_t flags;     // DB_TEAM_INFO_*
    uint8_t unused;
};
static_assert(sizeof(StaticTeamEntry) == 8, "a static team entry");
extern const StaticTeamEntry* const dbStaticTeams;  // DB_STATIC_TEAMS entries
