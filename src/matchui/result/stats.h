// The match statistics the result screens read: the match records turned,
// once per result screen, into ten prepared blocks kept in one keyed cache,
// and the two fixed records the statistics pages and the competition read.
#pragma once
#include <cstdint>

// Block keys, in the order the cache builds them.
enum : uint32_t {
    HUD_STAT_TEAM0 = 1,
    HUD_STAT_TEAM1 = 2,
    HUD_STAT_SCORERS0 = 3,
    HUD_STAT_SCORERS1 = 4,
    HUD_STAT_SHOTS = 5,
    HUD_STAT_EVENTS = 6,
    HUD_STAT_BOOKINGS = 7,
    HUD_STAT_SUBS = 8,
    HUD_STAT_POSSESSION = 9,
    HUD_STAT_PLAYERS = 10,
};
constexpr int HUD_STAT_BLOCKS = 10;
constexpr int HUD_STAT_SEGMENTS = 8;   ///< the match's fifteen-minute parts
constexpr int HUD_STAT_ZONES = 6;
constexpr int HUD_STAT_LANES = 8;
constexpr int HUD_STAT_SLOTS = 32;     ///< roster slots a side's records name
constexpr int HUD_STAT_PLAYERS_MOST = 18;
constexpr int HUD_STAT_EVENTS_MOST = 1118;  ///< one per report unit at most
constexpr int HUD_STAT_BOOKINGS_MOST = 64;
constexpr int HUD_STAT_SHOTS_MOST = 256;
constexpr int HUD_STAT_GOALS_MOST = 255;   ///< a side's goal count is a byte

struct TeamSummaryStats {
    int16_t v[15];  ///< goals, four periods' goals, team counts 5..13, possession share
};
struct ScorerEntry {
    uint8_t slot;
    uint16_t goals;
    uint8_t order;
    const uint8_t* minutes;  ///< as many minute bytes as goals
};
struct ScorerList {
    uint8_t count;
    ScorerEntry entries[HUD_STAT_SLOTS];
    uint8_t minutePool[HUD_STAT_GOALS_MOST];
};
struct ShotRef {
    uint8_t slot;
    uint8_t byte2;
    int32_t index;
};
struct ShotLeg {
    uint8_t team, kind, byte2, byte3;
    float startX, startY, x1, y1, x2, y2;
};
static_assert(sizeof(ShotLeg) == 28);
// Also the byte image the competition's last-match shot store keeps.
struct ShotRecord {
    uint8_t minute;  ///< bits 0-6 the minute, bit 7 stoppage time
    uint8_t side;
    uint8_t slot;
    uint8_t byte3;
    uint8_t legCount;
    uint8_t byte2;
    uint8_t byte4, byte5;
    uint32_t word;
    ShotLeg legs[3];
};
static_assert(sizeof(ShotRecord) == 96);
struct ShotLog {
    int32_t counts[2 * HUD_STAT_SEGMENTS];  ///< [side x 8 + segment], the references stored
    int32_t room[2 * HUD_STAT_SEGMENTS];    ///< what the team records counted
    ShotRef refs[2 * HUD_STAT_SEGMENTS][HUD_STAT_SHOTS_MOST];
    int32_t total;
    ShotRecord records[HUD_STAT_SHOTS_MOST];
};
struct EventList {
    int16_t count;
    uint8_t events[HUD_STAT_EVENTS_MOST][4];  ///< {side, player slot, kind, minute}
};
struct BookingList {
    uint8_t count[2];
    uint8_t entries[2][HUD_STAT_BOOKINGS_MOST][4];  ///< {slot, kind, minute, 0}
};
struct SubstitutionList {
    uint8_t count[2];
    uint8_t entries[2][7][3];  ///< {minute, slot on, slot off}
};
struct PossessionTable {
    uint32_t v[498];
};
struct PassPair {
    uint8_t receiver;  ///< 255 none
    int16_t passes;
};
struct PlayerMatchStats {
    uint8_t side, slot, ratingA, ratingB;
    uint8_t stats[35];
    uint8_t hasCat8;
    uint8_t cat8[12];
    PassPair pairs[HUD_STAT_PLAYERS_MOST];
    uint16_t area[HUD_STAT_ZONES][HUD_STAT_LANES];
    int32_t activity;
    uint16_t grade;
};
struct PlayerStatsTable {
    uint8_t bestSide, bestSlot;
    uint8_t count[2];
    PlayerMatchStats players[2][HUD_STAT_PLAYERS_MOST];
};

struct StatBlockNode {
    StatBlockNode* next;
    StatBlockNode* prev;
    uint32_t key;
    void* block;
};
struct MatchStatsCache {
    StatBlockNode sentinel;  ///< next: the first node, prev: the last
    void* slots[HUD_STAT_BLOCKS];
    uint8_t built;
};
extern MatchStatsCache hudStatsCache;

// The result screen's set-up: the cache, the summary and the player records.
void hudResultSetup();
int hudStatsBuild();    // 1 when already built
int hudStatsRelease();  // 1 when nothing was built; the shots go to the competition's store first
// A shot record made ready for the competition's store: the other side's legs
// mirrored, then they and the legs nobody touched (kind 127) dropped.
void hudShotNormalise(ShotRecord* record);
constexpr int HUD_SHOT_STORE_RECORDS = 25;  ///< a side's shots the store keeps
constexpr int HUD_SHOT_STORE_SIDE_BYTES = HUD_SHOT_STORE_RECORDS * int(sizeof(ShotRecord));
// The competition's last-match store (two sides' areas), null without one.
uint8_t* hudLastMatchStore();
int hudStatsUnlink(void* block);
// The blocks themselves, each built on first ask and found by its key after.
TeamSummaryStats* hudStatsBuildTeamSummary(int side);
ScorerList* hudStatsBuildScorers(int side);
EventList* hudStatsBuildEvents();
BookingList* hudStatsBuildBookings();
PossessionTable* hudStatsBuildPossession();
ShotLog* hudStatsBuildShots();
SubstitutionList* hudStatsBuildSubstitutions();
PlayerStatsTable* hudStatsBuildPlayers();
// A shot's segment from its minute byte, always 0..7.
int hudShotSegment(uint8_t minute);
// The grade id of a grade value (0 for a value without one).
int hudGradeId(int value);

// Getters: an index at or past a count gives 0 unless said otherwise.
int hudStatGoalsInPeriod(int side, int period);
int hudStatTeamValue(int side, int n);  // fields 5..14
int hudStatShootoutGoals(int side);
int hudStatScorerCount(int side);
int hudStatScorerSlot(int side, int i);
int hudStatScorerGoals(int side, int i);
int hudStatScorerOrder(int side, int i);
int hudStatScorerMinute(int side, int i, int k);
int hudStatEventCount();
int hudStatEventByte(int i, int b);
int hudStatBookingCount(int side);
int hudStatBookingByte(int side, int i, int b);
int hudStatPossession(int side, int segment, int zone);
int hudStatPossessionSegment(int side, int segment);
int hudStatBallPresence(int zone, int lane, int segment);
int hudStatShotCount(int side, int segment);
int hudStatShotRefSlot(int side, int segment, int i);
int hudStatShotRefIndex(int side, int segment, int i);
int hudStatShotTotal();
const ShotRecord* hudStatShot(int i);  // null past the total
int hudStatShotSide(int i);            // 255 past the total
ShotRef hudStatShotRef(int side, int segment, int i);  // all zero past the count
// A stored shot's fields; 0 past the total.
int hudStatShotMinute(int i);
int hudStatShotSlot(int i);
int hudStatShotByte3(int i);
int hudStatShotLegCount(int i);
int hudStatShotByte(int i, int n);  // n 0..1: bytes 6 and 7
int hudStatShotWord(int i);
int hudStatShotPlayerPos(int i);       // the shooter's position line
int hudStatShotOtherPlayerPos(int i);  // byte 3's player's, 0 when it names none
int hudStatShotLegByte(int i, int leg, int b);  // b 0..3; legs past the count give 0
// Point p of a leg (0 start, 1 and 2 its two points) into out; 0 and a zero
// point when there is none.
int hudStatShotLegPoint(int i, int leg, int p, float out[2]);
int hudStatSubCount(int side);
int hudStatSubMinute(int side, int i);
int hudStatSubIn(int side, int i);
int hudStatSubOut(int side, int i);
int hudStatPlayerCount(int side);
int hudStatPlayerSlot(int side, int i);
int hudStatPlayerStat(int side, int i, int n);  // 150 for n above 34
int hudStatPlayerCat8(int side, int i, int n);  // 200 without counts, 150 for n above 11
int hudStatPlayerArea(int side, int i, int cell);
int hudStatPlayerPos(int side, int i);  // the player's position line
// Cell sums of the player's time (A) and touches (B) by zone and lane.
int hudStatPlayerAreaA(int side, int i, int cell);
int hudStatPlayerAreaB(int side, int i, int cell);
int hudStatPlayerActivity(int side, int i);
int hudStatPlayerGrade(int side, int i);
int hudStatPlayerRatingB(int side, int i);
int hudStatPlayerPassPair(int side, int pair, int i);
int hudStatPlayerIsBest(int side, int i);
int hudStatPlayerMinutesByte(int side, int i);

// --- the summaries ---
struct ResultSummary {
    uint8_t shots[2], onTarget[2], value7[2], value9[2], value8[2], value10[2], value11[2], value13[2], value12[2];
    uint8_t possession;  ///< side 0's share in percent
    uint8_t scorerCount[2];
    uint8_t scorerOrder[2][18];
    uint8_t scorerSlot[2][18];
    uint8_t scorerGoals[2][18];
    uint8_t scorerMinutes[2][18][10];
    uint8_t eventCount;
    uint8_t events[100][3];  ///< {minute, kind, slot + 128 x side}
    uint8_t bookingCount[2];
    uint8_t bookings[2][25][3];  ///< {minute, kind, slot}
    uint8_t possessionSegment[2][8];
    uint8_t possessionZone[2][8][6];
    uint8_t ballPresence[8][8][6];
};
static_assert(sizeof(ResultSummary) == 1438);
// The minutes field of a packed record before the result is final: not known yet.
constexpr uint32_t HUD_MINUTES_UNKNOWN = 127;
struct ResultPlayerRecord {
    uint8_t areaA[18], areaB[18], areaC[18];
    uint8_t spare[2];
    uint32_t word[8];
    float activity;
    uint8_t cat8[8];
};
static_assert(sizeof(ResultPlayerRecord) == 100);
struct ResultPlayerRecords {
    uint8_t slot[2][18];
    uint8_t count[2];  ///< 255 in side 0: not filled
    uint16_t playerId[2][18];
    ResultPlayerRecord players[2][18];
};
static_assert(sizeof(ResultPlayerRecords) == 3712);
extern ResultSummary hudSummary;
extern ResultPlayerRecords hudPlayerRecords;

void hudSummaryBuild();
void hudPlayerRecordsBuild();
// 48 cell values (cell = zone x 8 + lane) packed into 18 bytes of levels 0..4.
// The levels 4..0 of 48 values (cell = zone x 8 + lane): the non-zero ones
// ranked into four equal runs from the largest down, equal values on the
// level of the first of them, zeros on 0.
void hudAreaMapRank(const int values[48], uint8_t levels[48]);
void hudAreaMapPackValues(uint8_t out[18], const int values[48]);
void hudAreaMapPack(uint8_t out[18], int map, int side, int player);
