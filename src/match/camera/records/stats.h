// The match statistics record the event walker fills: per-player pass and
// possession counters by quarter, the pass-chain and turnover lists, the
// match report list, the players' status bytes, comment tags and line
// nibbles. One record, cleared at every match start.
#pragma once
#include <cstdint>

constexpr int REC_STATS_BYTES = 10240;
constexpr int REC_STAT_INDEXES = 18;       // statistics indexes per team
constexpr int REC_QUARTERS = 8;
constexpr int REC_PLAY_LIST = 1535;        // bytes in each of the two play lists
constexpr int REC_REPORT_UNITS = 1118;     // 4-byte units of the match report
constexpr uint8_t REC_NO_PLAYER = 255;

// Counter groups: 0 and 1 the passes of team 0 and 1, 2 and 3 their possession.
enum : uint8_t { REC_PASS_TRIED = 0, REC_PASS_INTO_BOX = 1, REC_PASS_COMPLETED = 2 };
enum : uint8_t { REC_POSS_CARRIES = 0, REC_POSS_RECEPTIONS = 1, REC_POSS_LOSSES = 2 };

struct EventWalkerState {
    uint16_t chainStart;   // ring index of the open chain's first event
    uint16_t chainLength;
    uint8_t chainTeam;
    uint8_t spare0;
    uint16_t lastSeen;     // ring index of the latest event seen
    uint16_t cursorStart;  // where the per-event consumer started
    uint16_t cursor;
    uint16_t cursorEnd;
    uint8_t consumerMode;  // 0 idle, 1 consuming
    uint8_t stage;         // 0 idle, 1..5 the staged chain's steps
    uint16_t stageFrom, stageTo;
};
static_assert(sizeof(EventWalkerState) == 20);

struct MatchStatsRecord {
    EventWalkerState walker;
    uint8_t quarter[4][REC_STAT_INDEXES][3][REC_QUARTERS];
    uint16_t lastProcessed;
    uint16_t passChainLength;         // entries appended to the pass chain
    uint8_t playList[2][REC_PLAY_LIST];  // pass chain upward, turnovers downward
    uint16_t turnoverCount;
    uint16_t lastReported;
    uint16_t reportLength;            // in 4-byte units
    // The report and one more unit, so that a full list still ends in a 0 type.
    uint8_t report[(REC_REPORT_UNITS + 1) * 4];
    int8_t status[2][REC_STAT_INDEXES];
    uint8_t tags[2][REC_STAT_INDEXES];
    uint8_t lineNibbles[REC_STAT_INDEXES];
    uint8_t commentSeed;
    uint8_t reportFlag;               // a shot of the latest staged chain led to a goal
    uint8_t spare[REC_STATS_BYTES - 9396];
};
static_assert(sizeof(MatchStatsRecord) == REC_STATS_BYTES);

extern MatchStatsRecord recStats;

// Zeroes the record and draws a comment seed 1..255.
void recStatsInit();
MatchStatsRecord* recGetStats();
// The statistics index 0..17 of a player, -1 when he has none.
int recStatsIndex(int team, int slot);

int8_t recGetPlayerStatusByte(int team, int slot);
// Adds delta, clamped to -127..127; players without an index are left alone.
void recAddStatusByte(int team, int slot, int delta);
uint8_t recGetTag(int team, int slot);
uint8_t recSetTag(int team, int slot, uint8_t value);
int recGetLineCode(int team, int slot);  // bits 0..2: the player's position line
int recGetLineFlag(int team, int slot);  // bit 3: he has kept goal
// The kept-goal flag is set with code 0 and stays set.
void recSetLineCode(int team, int slot, int code);
void recSetCommentSeed(uint8_t seed);
uint8_t recGetCommentSeed();

// The pass chain: its length minus 1; the player byte (team << 7 | slot) of
// entry index and index + 1 (0 at or beyond the length); the zone of entry
// index + 1, the index taken modulo the length (0 for an empty chain).
int recGetPassChainLength();
uint8_t recGetPassFrom(int index);
uint8_t recGetPassTo(int index);
uint8_t recGetPassToZone(int index);
// Turnover byte n (0 first), 0 past the count.
uint8_t recGetTurnoverByte(int n);
