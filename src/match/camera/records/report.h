// Lookups of the match report list for the result screens, the commentary
// and the managers.
#pragma once
#include <cstdint>

struct RecRunReport;

struct ReportGoal {
    uint8_t score0, score1;  // after the goal
    uint8_t slot, assistSlot;
    uint8_t minute;
    uint8_t ownGoal;
};
struct ReportCard {
    uint8_t slot;
    uint8_t icon;  // 37 sent off, 38 a second caution, 39 a caution
    uint8_t minute;
};

// Entries of types 1, 3, 6, 7, 12 to 17, 19, 21, 22, 24 and 25.
int recReportTimelineCount();
// The goal that brought the team's score to n; 0 and a zeroed out when none.
int recReportGoal(ReportGoal* out, int team, int n);
// The team's n-th caution or sending-off (n from 1); 0 and zeroed when none.
int recReportCard(ReportCard* out, int team, int n);
int recReportRunCount();
// The n-th attack run (0 first) decoded; 0 and zeroed when none.
int recReportRun(RecRunReport* out, int n);
// Up to max runs of the team into out; the count copied.
int recReportRunsOfTeam(RecRunReport* out, int team, int max);
