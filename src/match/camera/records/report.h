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
struct TimelineEntry {
    uint8_t team, slot, icon, minute;
};
// The timeline entries into out, at most max; the count written.
int recReportTimeline(TimelineEntry* out, int max);

struct ShotItem {
    uint8_t team, slot;  // slot 127 for a touch of no player
    uint8_t action;      // 1 pass, 2 cross, 3..6 shots, 8 a touch, 10 a win, 14 a flick, 0 other
    uint8_t moved;       // 0 when it started and ended on one point
    float startX, startZ, endX, endZ;
};
struct ShotSummary {
    uint8_t shooter;     // player byte
    uint8_t minute;
    uint8_t isGoal;
    uint8_t assistSlot;  // 255 without a goal
    uint8_t score0, score1;
    uint16_t distance;   // metres from the goal
    uint8_t itemCount;   // build-up items, 0..3
    uint8_t spare[3];
    ShotItem items[3];
    float outcomeX, outcomeZ;
};
static_assert(sizeof(ShotSummary) == 80);
// The n-th shot sequence (0 first, every type counted in list order); 0 and
// a zeroed out when there is none or it has no shooter.
int recReportShotSequence(ShotSummary* out, int n);
int recReportRunCount();
// The n-th attack run (0 first) decoded; 0 and zeroed when none.
int recReportRun(RecRunReport* out, int n);
// Up to max runs of the team into out; the count copied.
int recReportRunsOfTeam(RecRunReport* out, int team, int max);
