#include "database/staticteams.h"

#include <array>
#include <cstddef>

namespace {
// Runs of team ids with the flags and nation they share.
struct Run {
    int first, last;
    uint8_t flags;
    uint16_t nation;
};
constexpr Run kRuns[] = {
    {0, 110, 0, 0},                            // the national teams: their own nation each
    {111, 130, DB_TEAM_INFO_OWN_NAMES, 15},    // the first league's clubs keep their names
    {131, 200, 0, 15},                         // the other clubs
    {201, 243, DB_TEAM_INFO_ALT_EMBLEM, 16},   // the all-star and classic sides
};

constexpr std::array<StaticTeamEntry, DB_STATIC_TEAMS> build() {
    std::array<StaticTeamEntry, DB_STATIC_TEAMS> t{};
    for (const Run& r : kRuns)
        for (int id = r.first; id <= r.last; id++) {
            const bool split = id >= DB_STATIC_TEAM_FIRST_SPLIT;
            t[std::size_t(id)] = StaticTeamEntry{int16_t(split ? -1 : id), int16_t(split ? id - DB_STATIC_TEAM_FIRST_SPLIT : -1),
                                            uint16_t(r.nation ? r.nation : id), r.flags, 0};
        }
    return t;
}
constexpr std::array<StaticTeamEntry, DB_STATIC_TEAMS> kTeams = build();
}  // namespace

const StaticTeamEntry* const dbStaticTeams = kTeams.data();
