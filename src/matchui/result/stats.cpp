// The result screens' statistics cache: built from the match records once,
// when the result screen is set up, read through O(1) getters after, and
// released when the result screen closes. Blocks live in fixed storage; the
// keyed list says which of them are built.
#include "matchui/result/stats.h"

#include <algorithm>
#include <cstring>

#include "match/camera/records/clock.h"
#include "match/camera/records/comments.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/report.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/teamrecords.h"
#include "match/camera/records/tracking.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/menupages.h"
#include "matchui/result/rematch.h"
#include "matchui/result/resultview.h"

// Two ways into the same blocks live here: the builders find them through the keyed ring behind
// the sentinel, the getters through the slots array. A block reachable through the ring alone is
// invisible to the getters.
MatchStatsCache hudStatsCache;
ResultSummary hudSummary;
ResultPlayerRecords hudPlayerRecords;

namespace {

constexpr uint32_t kWholeMatch = REC_PERIOD_MATCH;
constexpr int kOnPitch = 11;            ///< a side's match block starts with its eleven
// Stands for more than a missing slot: minutesPlayed and the player filter also compare minutes
// and a record flag with it.
constexpr uint8_t kNoSlot = 255;
constexpr uint8_t kNoLegKind = 127;     ///< a leg touched by no player
constexpr int kBookingSecondCaution = 38, kBookingSentOff = 37;
constexpr int kStatAbove = 150;         ///< a counter index past the table
constexpr int kNoKeeping = 200;         ///< a player who never kept goal
constexpr int kNoRating = 21;           ///< the rating field of an unrated player
constexpr int kMinutesUnknown = int(HUD_MINUTES_UNKNOWN);
constexpr float kBestStart = -100.0f;

TeamSummaryStats gTeam[2];
ScorerList gScorers[2];
EventList gEvents;
BookingList gBookings;
PossessionTable gPossession;
ShotLog gShots;
SubstitutionList gSubs;
PlayerStatsTable gPlayers;
// One node per key, at the index slotOfKey gives, so linking a block never allocates and a key can
// be in the ring once at most.
StatBlockNode gNodes[HUD_STAT_BLOCKS];

// The slot each key is stored in: build order 1, 2, 3, 4, 6, 7, 9, 5, 8, 10.
int slotOfKey(uint32_t key) {
    // Entry 0 is -1 because key 0 belongs to the sentinel. Key 9 is the seventh block built, so it
    // maps to slot 6. The same number indexes gNodes and the cache's slots, so a new key needs an
    // entry here as well as a case in storageOfKey and sizeOfKey.
    static constexpr int kSlot[HUD_STAT_BLOCKS + 1] = {-1, 0, 1, 2, 3, 7, 4, 5, 8, 6, 9};
    return key >= 1 && key <= HUD_STAT_BLOCKS ? kSlot[key] : -1;
}
void* storageOfKey(uint32_t key) {
    switch (key) {
    case HUD_STAT_TEAM0: return &gTeam[0];
    case HUD_STAT_TEAM1: return &gTeam[1];
    case HUD_STAT_SCORERS0: return &gScorers[0];
    case HUD_STAT_SCORERS1: return &gScorers[1];
    case HUD_STAT_SHOTS: return &gShots;
    case HUD_STAT_EVENTS: return &gEvents;
    case HUD_STAT_BOOKINGS: return &gBookings;
    case HUD_STAT_SUBS: return &gSubs;
    case HUD_STAT_POSSESSION: return &gPossession;
    case HUD_STAT_PLAYERS: return &gPlayers;
    default: return nullptr;
    }
}
// Must name the same type as storageOfKey for every key, because acquire clears this many bytes at
// that address.
size_t sizeOfKey(uint32_t key) {
    switch (key) {
    case HUD_STAT_TEAM0: case HUD_STAT_TEAM1: return sizeof(TeamSummaryStats);
    case HUD_STAT_SCORERS0: case HUD_STAT_SCORERS1: return sizeof(ScorerList);
    case HUD_STAT_SHOTS: return sizeof(ShotLog);
    case HUD_STAT_EVENTS: return sizeof(EventList);
    case HUD_STAT_BOOKINGS: return sizeof(BookingList);
    case HUD_STAT_SUBS: return sizeof(SubstitutionList);
    case HUD_STAT_POSSESSION: return sizeof(PossessionTable);
    case HUD_STAT_PLAYERS: return sizeof(PlayerStatsTable);
    default: return 0;
    }
}

void listReset() {
    StatBlockNode& s = hudStatsCache.sentinel;
    // An empty ring is the sentinel pointing at itself, which lets insertion and removal work
    // without null checks. The blocks' contents are left alone here; acquire clears a block when
    // it is next handed out.
    s.next = s.prev = &s;
    s.key = 0;
    s.block = nullptr;
    for (StatBlockNode& n : gNodes) n = StatBlockNode{};
}
// A null next means the ring was never linked. After the first listReset it stays non-null, even
// when no block is built.
bool listReady() { return hudStatsCache.sentinel.next != nullptr; }

// Lookups walk from the last node back to the sentinel.
StatBlockNode* findKey(uint32_t key) {
    if (!listReady()) listReset();
    StatBlockNode* s = &hudStatsCache.sentinel;
    for (StatBlockNode* n = s->prev; n != s; n = n->prev)
        if (n->key == key) return n;
    return nullptr;
}
// Takes a node that is in the ring. It is cleared afterwards so that acquire can link the same
// gNodes entry again.
void unlinkNode(StatBlockNode* n) {
    n->prev->next = n->next;
    n->next->prev = n->prev;
    *n = StatBlockNode{};
}

// The block of a key: the one already built, else a zeroed one appended.
// fresh says whether it must be filled.
void* acquire(uint32_t key, bool* fresh) {
    *fresh = false;
    if (StatBlockNode* n = findKey(key)) {
        // A block already built comes back with fresh still false, so the builders return it as it
        // is instead of counting everything twice.
        if (n->block) return n->block;
        // A node without a block has to leave the ring first, since the code below links the same
        // gNodes entry again and a double link would break the ring.
        unlinkNode(n);
    }
    const int slot = slotOfKey(key);
    void* block = storageOfKey(key);
    if (slot < 0 || !block) return nullptr;
    // The storage is static and reused from match to match. The fillers count on zeros: the shot
    // counts are raised from 0, and a player who kept no goal has his keeping counters left
    // unwritten.
    std::memset(block, 0, sizeOfKey(key));
    StatBlockNode* node = &gNodes[slot];
    StatBlockNode* s = &hudStatsCache.sentinel;
    node->key = key;
    node->block = block;
    // The new node goes in just before the sentinel, at the tail. The old tail is read from
    // s->prev here, so s->prev may be overwritten only as the last step.
    node->prev = s->prev;
    node->next = s;
    s->prev->next = node;
    s->prev = node;
    *fresh = true;
    return block;
}

bool sideOk(int side) { return side == 0 || side == 1; }
// The key decides which block is returned and the cast is unchecked, so T has to be the type
// storageOfKey holds for that key. Null before the build, after the release and for a block that
// was unlinked; the getters turn that into their default values.
template <typename T>
T* built(uint32_t key) {
    const int slot = slotOfKey(key);
    return hudStatsCache.built && slot >= 0 ? static_cast<T*>(hudStatsCache.slots[slot]) : nullptr;
}
// Counts are saturated before being stored in a byte; a plain cast would turn 260 into 4, where
// this gives 255.
int clampByte(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Minutes he played: to his going off, or to now when he stayed on.
int minutesPlayed(int side, int slot) {
    const int on = recGetSubOnMinute(side, slot);
    int off = recGetSubOffMinute(side, slot);
    // Without a coming-on minute he did not play, which must be settled before the subtraction. A
    // man on at 60 with no going-off minute has played 30 at minute 90.
    if (on == kNoSlot) return 0;
    if (off == kNoSlot) off = recGetMatchMinute();
    return std::max(0, off - on);
}

// Fills one row of the player table from the match records. The positions in stats are a contract:
// bestOfSide and hudPlayerRecordsBuild read them by number, and hudStatPlayerStat offers 0 to 34,
// so a counter may not move without changing those readers.
void fillPlayer(PlayerMatchStats& p, int side, int slot, const PlayerMatchRecord& r) {
    p.side = uint8_t(side);
    p.slot = uint8_t(slot);
    p.ratingA = uint8_t(clampByte(recGetRating(side, slot)));
    p.ratingB = uint8_t(clampByte(recGetRatedFlag(side, slot)));
    uint8_t* st = p.stats;
    st[0] = uint8_t(clampByte(recCountPlayerPossession(side, slot, 0, kWholeMatch)));
    st[1] = uint8_t(clampByte(recCountPlayerEvents(side, slot, 6, kWholeMatch)));
    st[2] = uint8_t(clampByte(minutesPlayed(side, slot)));
    st[3] = p.ratingA;
    // Event codes 0 to 5 land in stats 4 to 9; code 6 was already stored apart, in stats 1.
    for (int k = 0; k <= 5; k++) st[4 + k] = uint8_t(clampByte(recCountPlayerEvents(side, slot, k, kWholeMatch)));
    st[10] = uint8_t(clampByte(recCountPlayerPossession(side, slot, 1, kWholeMatch)));
    for (int k = 0; k <= 6; k++)
        st[11 + k] = uint8_t(clampByte(recCountPlayerShots(side, slot, 0x1000000u + uint32_t(k), kWholeMatch)));
    for (int k = 0; k <= 2; k++) st[18 + k] = uint8_t(clampByte(recCountPlayerPasses(side, slot, k, kWholeMatch)));
    for (int k = 0; k <= 3; k++)
        st[21 + k] = uint8_t(clampByte(recCountPlayerFouls(side, slot, 0x3000000u + uint32_t(k), kWholeMatch)));
    // The two card codes are stored in reverse: code 1 in stats 25 and code 0 in stats 26.
    // bestOfSide weighs them differently, so swapping them would change who is chosen.
    st[25] = uint8_t(clampByte(recCountPlayerCards(side, slot, 0x4000001u, kWholeMatch)));
    st[26] = uint8_t(clampByte(recCountPlayerCards(side, slot, 0x4000000u, kWholeMatch)));
    for (int k = 0; k <= 4; k++)
        st[27 + k] = uint8_t(clampByte(recCountPlayerSetPlays(side, slot, 0x5000000u + uint32_t(k), kWholeMatch)));
    for (int k = 0; k <= 2; k++)
        st[32 + k] = uint8_t(clampByte(recCountPlayerRestarts(side, slot, 0x6000000u + uint32_t(k), kWholeMatch)));
    // Keeping counts only for a player who kept goal; code 8 is never asked for.
    p.hasCat8 = uint8_t(recGetLineFlag(side, slot) ? 1 : 0);
    if (p.hasCat8)
        for (int k = 0; k < 12; k++) {
            // From the ninth counter on, the index and the code differ by one: cat8[7] holds code
            // 7, but cat8[8] holds code 9 and cat8[11] code 12.
            const uint32_t code = 0x8000000u + uint32_t(k < 8 ? k : k + 1);
            p.cat8[k] = uint8_t(clampByte(recCountPlayerKeeping(side, slot, code, kWholeMatch)));
        }
    float activity = 0;
    // Each distance loses its fraction before it is added, so 3.9 and 3.9 add up to 6, not 7.
    for (float d : r.distance) activity += float(int32_t(d));
    p.activity = int32_t(activity);
    // Each cell's eight 4-bit quarter values summed.
    for (int zone = 0; zone < HUD_STAT_ZONES; zone++)
        for (int lane = 0; lane < HUD_STAT_LANES; lane++) {
            // Cells lie zone by zone, so zone 1, lane 5 is word 13. A word of 0x21 sums to 1 + 2 =
            // 3, and the highest possible sum is 8 x 15 = 120.
            const uint32_t w = r.zoneTime[zone * HUD_STAT_LANES + lane];
            int sum = 0;
            for (int q = 0; q < 8; q++) sum += int((w >> (4 * q)) & 15u);
            p.area[zone][lane] = uint16_t(sum);
        }
    // The scores go in as side 0 then side 1 for players of both sides. The stored value is the id
    // hudGradeId finds, or 0 when the comment has no row there.
    p.grade = uint16_t(hudGradeId(recPlayerComment(side, slot, recGetTeamScore(0, 0), recGetTeamScore(1, 0))));
}

// The best player of a side by rating, then by what he did.
int bestOfSide(const PlayerStatsTable& t, int side, float* bestScore) {
    // The first pass finds the highest rating among rated players, the second ranks those who
    // share it. With nobody rated, m stays -1, the second pass skips everyone, and the result is
    // slot 0 with the starting score.
    int m = -1;
    for (int i = 0; i < t.count[side]; i++) {
        const PlayerMatchStats& p = t.players[side][i];
        if (p.ratingB && p.ratingA > m) m = p.ratingA;
    }
    int slot = 0;
    float best = kBestStart;
    for (int i = 0; i < t.count[side]; i++) {
        const PlayerMatchStats& p = t.players[side][i];
        if (!p.ratingB || p.ratingA != m) continue;
        const uint8_t* st = p.stats;
        // A status byte of 5, two in stats 11, none in stats 1 and one in stats 4 give 5 + 3 + 10
        // = 18; one in stats 25 would pull that down to -2.
        float score = float(recGetPlayerStatusByte(side, p.slot)) + 1.5f * st[11] + 5.0f * st[1] + 10.0f * st[4] -
                      20.0f * st[25] - 10.0f * st[26];
        // A player with keeping counts starts 1.5 lower and gains 3 for each count in cat8[8], so
        // one such count leaves him 1.5 ahead.
        if (p.hasCat8) score = score - 1.5f + 3.0f * p.cat8[8];
        // Strictly greater, so on equal scores the player earlier in the table stays chosen.
        if (score > best) {
            best = score;
            slot = p.slot;
        }
    }
    *bestScore = best;
    return slot;
}

}  // namespace

// --- the blocks ---

int hudShotSegment(uint8_t minute) {
    // The low seven bits are the minute and the top bit marks a minute that belongs to the segment
    // before. Minute 44 gives 2 and minute 45 gives 3, but 45 with the top bit set gives 2 again.
    int s = (minute & 127) / 15;
    if (minute & 128) s--;
    // Both ends are reachable: minute 120 divides to 8 and becomes 7, and minute 3 with the top
    // bit set goes to -1 and becomes 0.
    return std::clamp(s, 0, HUD_STAT_SEGMENTS - 1);
}

TeamSummaryStats* hudStatsBuildTeamSummary(int side) {
    if (!sideOk(side)) return nullptr;
    bool fresh = false;
    auto* t = static_cast<TeamSummaryStats*>(acquire(side ? HUD_STAT_TEAM1 : HUD_STAT_TEAM0, &fresh));
    if (!t || !fresh) return t;
    // The positions in v are what hudStatTeamValue takes as its number, and hudSummaryBuild relies
    // on them: 0 is the score, 1 to 4 the periods, 5 to 13 the counters and 14 the possession
    // share.
    int16_t* v = t->v;
    v[0] = int16_t(recGetTeamScore(side, 0));
    for (int p = 0; p < 4; p++) v[1 + p] = int16_t(recGetPeriodScore(side, p));
    v[5] = int16_t(recCountTeamEvents(side, 0, int(kWholeMatch)));
    v[6] = int16_t(recCountTeamEvents(side, 4, int(kWholeMatch)));
    v[7] = int16_t(recCountTeamEvents(side, 5, int(kWholeMatch)));
    v[8] = int16_t(recCountTeamSetPlays(side, 0x30000, kWholeMatch));
    v[9] = int16_t(recCountTeamRestarts(side, 0x40000, kWholeMatch));
    v[10] = int16_t(recCountTeamFouls(side, 0x10000, kWholeMatch));
    v[11] = int16_t(recCountTeamFouls(side, 0x10003, kWholeMatch));
    v[12] = int16_t(recCountTeamCards(side, 0x20001, kWholeMatch));
    v[13] = int16_t(recCountTeamCards(side, 0x20000, kWholeMatch));
    int share[2] = {50, 50};
    // The call fills both sides' shares although one is kept. The zone count itself, one past the
    // last zone index, is passed in place of a single zone. The preset of 50 each is what remains
    // if the call writes nothing.
    recGetPossessionShare(&share[0], &share[1], HUD_STAT_ZONES, kWholeMatch);
    v[14] = int16_t(share[side]);
    return t;
}

ScorerList* hudStatsBuildScorers(int side) {
    if (!sideOk(side)) return nullptr;
    bool fresh = false;
    auto* l = static_cast<ScorerList*>(acquire(side ? HUD_STAT_SCORERS1 : HUD_STAT_SCORERS0, &fresh));
    if (!l || !fresh) return l;
    // The side's goals as a byte, own goals of the other side among them.
    const int n = recGetTeamScore(side, 0) & 255;
    uint8_t tally[HUD_STAT_SLOTS] = {};
    uint8_t order[HUD_STAT_SLOTS];
    uint8_t slotOfGoal[HUD_STAT_GOALS_MOST], minuteOfGoal[HUD_STAT_GOALS_MOST];
    int orders = 0, goals = 0;
    // Goals are numbered from 1. Own goals are passed over, so a side's scorers can add up to
    // fewer goals than its score.
    for (int i = 1; i <= n; i++) {
        ReportGoal g{};
        if (!recReportGoal(&g, side, i) || g.ownGoal || g.slot >= HUD_STAT_SLOTS) continue;
        // A zero tally means this is his first goal, so order lists scorers by their first goal.
        // It has to be tested before the tally is raised.
        if (!tally[g.slot]) order[orders++] = g.slot;
        tally[g.slot]++;
        slotOfGoal[goals] = g.slot;
        minuteOfGoal[goals++] = g.minute;
    }
    int pool = 0;
    for (int k = 0; k < orders; k++) {
        ScorerEntry& e = l->entries[k];
        e.slot = order[k];
        e.goals = tally[order[k]];
        e.order = uint8_t(k);
        // Each scorer's minutes form one run in the shared pool, and the entry points into the
        // block itself, so a ScorerList copied elsewhere would still point at this one. Goals by
        // slots 9, 7, 9 at 10, 20, 30 give the pool 10, 30, 20: slot 9 owns the first two, slot 7
        // the third.
        e.minutes = &l->minutePool[pool];
        for (int g = 0; g < goals; g++)
            if (slotOfGoal[g] == e.slot) l->minutePool[pool++] = minuteOfGoal[g];
    }
    l->count = uint8_t(orders);
    return l;
}

EventList* hudStatsBuildEvents() {
    bool fresh = false;
    auto* l = static_cast<EventList*>(acquire(HUD_STAT_EVENTS, &fresh));
    if (!l || !fresh) return l;
    // Scratch space in static storage, overwritten by the next fill. The four bytes per entry that
    // are needed are copied out below.
    static TimelineEntry entries[HUD_STAT_EVENTS_MOST];
    const int n = recReportTimeline(entries, HUD_STAT_EVENTS_MOST);
    for (int i = 0; i < n; i++) {
        // Bytes 0 to 3 are team, slot, icon and minute. hudStatEventByte exposes them by these
        // numbers, and hudSummaryBuild rearranges them.
        l->events[i][0] = entries[i].team;
        l->events[i][1] = entries[i].slot;
        l->events[i][2] = entries[i].icon;
        l->events[i][3] = entries[i].minute;
    }
    l->count = int16_t(n);
    return l;
}

BookingList* hudStatsBuildBookings() {
    bool fresh = false;
    auto* l = static_cast<BookingList*>(acquire(HUD_STAT_BOOKINGS, &fresh));
    if (!l || !fresh) return l;
    for (int side = 0; side < 2; side++) {
        const TeamMatchRecord* t = recGetTeamRecord(side);
        // The target counts entries, not cards, because one card can yield two entries. It is zero
        // without a team record, and capped at what the block holds.
        const int want = std::min<int>(t ? t->cautions + t->sendingsOff : 0, HUD_STAT_BOOKINGS_MOST);
        int count = 0;
        // The loop is bounded by the entries written rather than by the card number, which starts
        // at 1. A card that cannot be read ends the list early, so count may stay below want.
        for (int i = 1; count < want; i++) {
            ReportCard c{};
            if (!recReportCard(&c, side, i)) break;
            uint8_t* e = l->entries[side][count++];
            e[0] = c.slot, e[1] = c.icon, e[2] = c.minute;
            // A second caution is a caution and a sending-off: two entries.
            if (c.icon == kBookingSecondCaution && count < want) {
                uint8_t* f = l->entries[side][count++];
                f[0] = c.slot, f[1] = uint8_t(kBookingSentOff), f[2] = c.minute;
            }
        }
        l->count[side] = uint8_t(count);
    }
    return l;
}

PossessionTable* hudStatsBuildPossession() {
    bool fresh = false;
    auto* t = static_cast<PossessionTable*>(acquire(HUD_STAT_POSSESSION, &fresh));
    if (!t || !fresh) return t;
    for (int seg = 0; seg < HUD_STAT_SEGMENTS; seg++) {
        for (int zone = 0; zone < HUD_STAT_ZONES; zone++) {
            // Set again for every zone, so a call that writes nothing leaves an even 50 to 50 and
            // not the previous zone's share.
            int a = 50, b = 50;
            recGetPossessionShare(&a, &b, zone, uint32_t(seg));
            // One flat table: 0 to 95 hold the zone shares, 48 a side; 96 to 111 the segment
            // shares, 8 a side; 114 to 497 the presence cells. Side 1, segment 2, zone 3 is 48 +
            // 12 + 3 = 63. The getters repeat this arithmetic and must change with it.
            t->v[0 * 48 + seg * 6 + zone] = uint32_t(a);
            t->v[1 * 48 + seg * 6 + zone] = uint32_t(b);
            // Presence is not kept by side: both sides' values are added into one cell. Segment 1,
            // zone 2, lane 5 is 114 + 8 x 8 + 5 = 183.
            for (int lane = 0; lane < HUD_STAT_LANES; lane++)
                t->v[114 + (seg * 6 + zone) * 8 + lane] =
                    uint32_t(recGetTerritoryCell(0, seg, lane, zone) + recGetTerritoryCell(1, seg, lane, zone));
        }
        int a = 50, b = 50;
        recGetPossessionShare(&a, &b, HUD_STAT_ZONES, uint32_t(seg));
        t->v[96 + seg] = uint32_t(a);
        t->v[96 + 8 + seg] = uint32_t(b);
    }
    return t;
}

namespace {
// The 96-byte image of a shot record; each leg starts where the one before
// it reached its first point.
void shotConvert(ShotRecord* r, const ShotSummary& s) {
    *r = ShotRecord{};
    r->minute = s.minute;
    // The shooter byte has the side in its top bit and the slot in the low five: 137 is side 1,
    // slot 9.
    r->side = uint8_t(s.shooter >> 7);
    r->slot = uint8_t(s.shooter & 31);
    r->byte3 = s.assistSlot;
    // The record has room for three legs, so further items are dropped. The loop below runs on the
    // capped count.
    r->legCount = uint8_t(std::min<int>(s.itemCount, 3));
    r->byte2 = s.isGoal;
    r->byte4 = s.score0;
    r->byte5 = s.score1;
    r->word = s.distance;
    // The first leg starts at the shot's outcome. Each later one starts at the previous item's
    // start point, so the legs lead back from the outcome through the items in their stored order.
    float sx = s.outcomeX, sy = s.outcomeZ;
    for (int i = 0; i < r->legCount; i++) {
        const ShotItem& it = s.items[i];
        ShotLeg& g = r->legs[i];
        // The values follow the field order of ShotLeg. The item's own start goes into x1, y1 and
        // its end into x2, y2, while startX, startY take the running point.
        g = ShotLeg{it.team, it.slot, it.action, it.moved, sx, sy, it.startX, it.startZ, it.endX, it.endZ};
        sx = g.x1;
        sy = g.y1;
    }
}

// The leg kinds (byte 2) that begin a move of the shooter's side.
bool legStartsMove(uint8_t b) { return (b >= 3 && b <= 6) || (b >= 18 && b <= 21); }
bool legDropped(const ShotRecord& r, const ShotLeg& g) { return g.team != r.side || g.kind == kNoLegKind; }

// The shots of the finished match into the competition's last-match store:
// each side's first shots in segment order, read again from the records.
void shotStoreWrite(uint8_t* store, const ShotLog& l) {
    for (int side = 0; side < 2; side++) {
        // k runs on across the segments and restarts for the other side, so the limit applies to a
        // side as a whole: its early segments are stored first, and later shots are left out once
        // it is full.
        int k = 0;
        for (int seg = 0; seg < HUD_STAT_SEGMENTS && k < HUD_SHOT_STORE_RECORDS; seg++) {
            const int cell = side * 8 + seg;
            for (int i = 0; i < l.counts[cell] && k < HUD_SHOT_STORE_RECORDS; i++, k++) {
                ShotSummary s{};
                // The log's own records cannot serve here, because hudStatsBuildShots has already
                // trimmed their legs. The reference's index is the shot's number in the match
                // records.
                recReportShotSequence(&s, l.refs[cell][i].index);
                ShotRecord r;
                shotConvert(&r, s);
                hudShotNormalise(&r);
                // Each side has its own stretch of the store, with its records packed from the
                // start. Copying bytes avoids asking the byte buffer for a record's alignment.
                std::memcpy(store + side * HUD_SHOT_STORE_SIDE_BYTES + k * int(sizeof r), &r, sizeof r);
            }
        }
    }
}
}  // namespace

void hudShotNormalise(ShotRecord* r) {
    int n = std::min<int>(r->legCount, 3);
    for (int i = 0; i < n; i++) {
        ShotLeg& g = r->legs[i];
        if (g.team == r->side) continue;
        g.startX = -g.startX;
        g.x1 = -g.x1;
        g.x2 = -g.x2;
    }
    for (int i = n - 1; i >= 0 && !legStartsMove(r->legs[i].byte2); i--)
        if (legDropped(*r, r->legs[i])) n--;
    int kept = 0;
    // Packs the remaining legs to the front in place. kept never runs ahead of i, so no leg is
    // overwritten before it was looked at.
    for (int i = 0; i < n; i++)
        if (!legDropped(*r, r->legs[i])) r->legs[kept++] = r->legs[i];
    // Emptied so that no discarded leg travels along when the whole record is copied into the
    // store.
    for (int i = kept; i < 3; i++) r->legs[i] = ShotLeg{};
    r->legCount = uint8_t(kept);
}

ShotLog* hudStatsBuildShots() {
    bool fresh = false;
    auto* l = static_cast<ShotLog*>(acquire(HUD_STAT_SHOTS, &fresh));
    if (!l || !fresh) return l;
    int total = 0;
    for (int side = 0; side < 2; side++)
        for (int seg = 0; seg < HUD_STAT_SEGMENTS; seg++) {
            // The room comes from the segment's event count. It limits the references of that cell
            // and does not decide how many records are kept.
            const int c = std::clamp(recCountTeamEvents(side, 0, seg), 0, HUD_STAT_SHOTS_MOST);
            l->room[side * 8 + seg] = c;
            total += c;
        }
    // Each cell was capped on its own, so the sum of sixteen can still exceed the record array and
    // needs its own cap.
    total = std::min(total, HUD_STAT_SHOTS_MOST);
    for (int n = 0; n < total; n++) {
        ShotSummary s{};
        // Shots are numbered from 0 here, unlike goals and cards, so n serves both as the shot's
        // number and as its place in records.
        recReportShotSequence(&s, n);
        const int side = s.shooter >> 7;
        const int seg = hudShotSegment(s.minute);
        // The reference arrays are sized by the team records' counts: a shot
        // they did not count is kept as a record but gets no reference.
        const int cell = side * 8 + seg;
        // The reference carries n, which leads a caller from a side and segment to the full record
        // through hudStatShot. Within a cell the references keep the order of the shots.
        if (l->counts[cell] < l->room[cell])
            l->refs[cell][l->counts[cell]++] = ShotRef{uint8_t(s.shooter & 31), s.isGoal, n};
        ShotRecord& r = l->records[n];
        shotConvert(&r, s);
        // Trim: a leg starting off the pitch ends the list before it; one whose
        // second point is off ends it at its first point.
        for (int i = 0; i < r.legCount; i++) {
            ShotLeg& g = r.legs[i];
            if (g.startX < 0) {
                // The failing leg itself goes too: a bad start at i = 1 leaves one leg, at i = 0
                // none.
                r.legCount = uint8_t(i);
                break;
            }
            if (g.x2 < 0) {
                g.x1 = g.x2, g.y1 = g.y2, g.byte3 = 0;
                r.legCount = uint8_t(i + 1);
                break;
            }
            if (g.x1 < 0) {
                // Here the leg stays as the last one, since its start is still on the pitch.
                r.legCount = uint8_t(i + 1);
                break;
            }
        }
        while (r.legCount && r.legs[r.legCount - 1].kind == kNoLegKind) r.legCount--;
    }
    l->total = total;
    return l;
}

SubstitutionList* hudStatsBuildSubstitutions() {
    bool fresh = false;
    auto* l = static_cast<SubstitutionList*>(acquire(HUD_STAT_SUBS, &fresh));
    if (!l || !fresh) return l;
    for (int side = 0; side < 2; side++) {
        // The side's counter may exceed the entries its block has, so the smaller of the two
        // bounds the loop.
        const int n = std::min<int>(mtSubsDone[side], MT_SUB_ENTRIES);
        for (int i = 0; i < n; i++) {
            const SubstitutionEntry& e = mtTeamBlock[side].subs[i];
            // The minute is looked up through the player who came on. The bytes are minute, in,
            // out, the order hudStatSubMinute, hudStatSubIn and hudStatSubOut expect.
            l->entries[side][i][0] = uint8_t(clampByte(recGetSubOnMinute(side, e.in)));
            l->entries[side][i][1] = e.in;
            l->entries[side][i][2] = e.out;
        }
        l->count[side] = uint8_t(n);
    }
    return l;
}

PlayerStatsTable* hudStatsBuildPlayers() {
    bool fresh = false;
    auto* t = static_cast<PlayerStatsTable*>(acquire(HUD_STAT_PLAYERS, &fresh));
    if (!t || !fresh) return t;
    float best[2] = {kBestStart, kBestStart};
    int bestSlot[2] = {0, 0};
    for (int side = 0; side < 2; side++) {
        // At most a side's eighteen records, whatever its counters say.
        const int want = std::min(kOnPitch + int(mtSubsDone[side]), HUD_STAT_PLAYERS_MOST);
        const PlayerMatchRecord* recs = recGetTeamPlayers(side);
        int n = 0;
        for (int r = 0; recs && r < REC_PLAYER_RECORDS && n < want; r++) {
            // Skipped records do not count towards want, so the scan goes on past gaps. The range
            // test also keeps out slots the squad tables could not take.
            if (recs[r].slot == kNoSlot || recs[r].flag[0] == kNoSlot || recs[r].slot >= HUD_STAT_SLOTS) continue;
            fillPlayer(t->players[side][n++], side, recs[r].slot, recs[r]);
        }
        t->count[side] = uint8_t(n);
        // Needs its own loop after all players are in, because every row lists the whole side as
        // receivers, himself included. Unused places get 255, which no five-bit slot can equal in
        // the comparison below.
        for (int i = 0; i < n; i++)
            for (int k = 0; k < HUD_STAT_PLAYERS_MOST; k++)
                t->players[side][i].pairs[k] = PassPair{k < n ? t->players[side][k].slot : kNoSlot, 0};
        const int passes = recGetPassChainLength();
        for (int i = 0; i < passes; i++) {
            const uint8_t from = recGetPassFrom(i), to = recGetPassTo(i);
            // Both ends carry the side in the top bit, so a pass that changed sides is left out,
            // as is one with a zero byte at either end.
            if (!from || !to || (from >> 7) != side || (to >> 7) != side) continue;
            for (int p = 0; p < n; p++) {
                if (t->players[side][p].slot != (from & 31)) continue;
                for (PassPair& pair : t->players[side][p].pairs)
                    if (pair.receiver == (to & 31)) pair.passes++;
            }
        }
        bestSlot[side] = bestOfSide(*t, side, &best[side]);
    }
    // The best player comes from the side with more goals, then from the one with more shootout
    // goals. If both are level, side 1 needs a status byte more than 5 higher: 13 against 7 picks
    // side 1, 12 against 7 stays with side 0.
    const int g0 = recGetTeamScore(0, 0), g1 = recGetTeamScore(1, 0);
    const int p0 = recGetShootoutScore(0), p1 = recGetShootoutScore(1);
    int side = 0;
    if (g0 != g1) side = g1 > g0;
    else if (p0 != p1) side = p1 > p0;
    else side = recGetPlayerStatusByte(1, bestSlot[1]) - recGetPlayerStatusByte(0, bestSlot[0]) > 5;
    t->bestSide = uint8_t(side);
    t->bestSlot = uint8_t(bestSlot[side]);
    return t;
}

int hudStatsBuild() {
    MatchStatsCache& c = hudStatsCache;
    // Returns 1 when the cache already stands and 0 after a build, so a second call changes
    // nothing.
    if (c.built) return 1;
    // Comes ahead of the fills because fillPlayer copies the ratings and rated flags into the
    // player table.
    recRateMatch();
    for (void*& s : c.slots) s = nullptr;
    c.built = 1;
    // The builders can also be called on their own and may have left blocks linked. Without this
    // reset acquire would hand those back as finished and their old figures would stay.
    listReset();
    // The builder links the block into the ring; storing it here is what makes it visible to the
    // getters. A null from a builder is stored as it comes and reads as an absent block.
    c.slots[slotOfKey(HUD_STAT_TEAM0)] = hudStatsBuildTeamSummary(0);
    c.slots[slotOfKey(HUD_STAT_TEAM1)] = hudStatsBuildTeamSummary(1);
    c.slots[slotOfKey(HUD_STAT_SCORERS0)] = hudStatsBuildScorers(0);
    c.slots[slotOfKey(HUD_STAT_SCORERS1)] = hudStatsBuildScorers(1);
    c.slots[slotOfKey(HUD_STAT_EVENTS)] = hudStatsBuildEvents();
    c.slots[slotOfKey(HUD_STAT_BOOKINGS)] = hudStatsBuildBookings();
    c.slots[slotOfKey(HUD_STAT_POSSESSION)] = hudStatsBuildPossession();
    c.slots[slotOfKey(HUD_STAT_SHOTS)] = hudStatsBuildShots();
    c.slots[slotOfKey(HUD_STAT_SUBS)] = hudStatsBuildSubstitutions();
    c.slots[slotOfKey(HUD_STAT_PLAYERS)] = hudStatsBuildPlayers();
    return 0;
}

void hudResultSetup() {
    // Each result screen's menu opens on its first item: the cursor kept
    // across its sub-screens is the last screen's, whose list (play again,
    // change teams) is not this one's (continue at a break).
    hudMenu.keptCursor = 0;
    hudResultKeepTeams();
    // The cache has to come first: the summary and the player records are put together through the
    // getters, which return their defaults until it is built.
    hudStatsBuild();
    hudSummaryBuild();
    hudPlayerRecordsBuild();
}

int hudStatsRelease() {
    MatchStatsCache& c = hudStatsCache;
    if (!c.built) return 1;
    uint8_t* store = hudLastMatchStore();
    // Done before built is cleared, since the lookup returns null afterwards. The match records
    // must still hold this match, because the shots are read from them again.
    if (const ShotLog* l = built<ShotLog>(HUD_STAT_SHOTS); l && store) shotStoreWrite(store, *l);
    c.built = 0;
    for (void*& s : c.slots) s = nullptr;
    listReset();
    return 0;
}

// Takes one block out while the others stay. Its getters then return their defaults, and since
// built stays set, hudStatsBuild will not fill it again before a release. Returns 0 when the block
// was found, 1 otherwise.
int hudStatsUnlink(void* block) {
    if (!block || !listReady()) return 1;
    StatBlockNode* s = &hudStatsCache.sentinel;
    for (StatBlockNode* n = s->prev; n != s; n = n->prev) {
        if (n->block != block) continue;
        // The getters' pointer goes as well as the node, or they would go on reading a block that
        // the next acquire may clear.
        for (void*& slot : hudStatsCache.slots)
            if (slot == block) slot = nullptr;
        unlinkNode(n);
        return 0;
    }
    return 1;
}

int hudGradeId(int value) {
    struct Row {
        uint8_t value, id;
    };
    // The ids follow no formula, so each value needs its row. Values between the rows, such as 20,
    // 37 or 73 to 75, fall through to 0, as does anything outside 6 to 111.
    static constexpr Row kGrades[] = {
        {6, 69},   {7, 72},   {8, 74},   {9, 79},   {10, 81},  {11, 83},  {12, 84},  {13, 85},  {14, 87},  {15, 88},
        {16, 89},  {17, 94},  {18, 95},  {19, 96},  {21, 86},  {22, 82},  {23, 80},  {24, 70},  {25, 73},  {26, 75},
        {27, 68},  {28, 71},  {31, 7},   {32, 1},   {33, 2},   {34, 5},   {35, 3},   {36, 6},   {38, 8},   {39, 4},
        {40, 58},  {41, 59},  {42, 56},  {43, 57},  {44, 60},  {45, 62},  {46, 61},  {47, 63},  {48, 65},  {49, 64},
        {50, 78},  {51, 77},  {52, 76},  {53, 67},  {54, 66},  {55, 97},  {56, 90},  {57, 92},  {58, 93},  {59, 91},
        {60, 53},  {61, 54},  {62, 55},  {63, 47},  {64, 48},  {65, 49},  {66, 50},  {67, 51},  {68, 52},  {69, 44},
        {70, 43},  {71, 46},  {72, 45},  {76, 16},  {77, 17},  {78, 19},  {79, 18},  {80, 20},  {81, 23},  {82, 21},
        {83, 22},  {84, 25},  {85, 26},  {86, 24},  {87, 9},   {88, 10},  {91, 27},  {92, 28},  {93, 29},  {94, 33},
        {95, 31},  {96, 30},  {97, 32},  {98, 11},  {99, 12},  {100, 13}, {101, 14}, {102, 15}, {103, 35}, {104, 34},
        {105, 36}, {106, 38}, {107, 37}, {108, 39}, {109, 40}, {110, 41}, {111, 42},
    };
    for (const Row& r : kGrades)
        if (r.value == value) return r.id;
    return 0;
}

// --- getters ---

namespace {
const TeamSummaryStats* team(int side) {
    return sideOk(side) ? built<TeamSummaryStats>(side ? HUD_STAT_TEAM1 : HUD_STAT_TEAM0) : nullptr;
}
const ScorerEntry* scorer(int side, int i) {
    const ScorerList* l = sideOk(side) ? built<ScorerList>(side ? HUD_STAT_SCORERS1 : HUD_STAT_SCORERS0) : nullptr;
    return l && i >= 0 && i < l->count ? &l->entries[i] : nullptr;
}
const PlayerMatchStats* player(int side, int i) {
    const PlayerStatsTable* t = built<PlayerStatsTable>(HUD_STAT_PLAYERS);
    return t && sideOk(side) && i >= 0 && i < t->count[side] ? &t->players[side][i] : nullptr;
}
const uint8_t* booking(int side, int i) {
    const BookingList* l = built<BookingList>(HUD_STAT_BOOKINGS);
    return l && sideOk(side) && i >= 0 && i < l->count[side] ? l->entries[side][i] : nullptr;
}
const uint8_t* substitution(int side, int i) {
    const SubstitutionList* l = built<SubstitutionList>(HUD_STAT_SUBS);
    return l && sideOk(side) && i >= 0 && i < l->count[side] ? l->entries[side][i] : nullptr;
}
const ShotRef* shotRef(int side, int segment, int i) {
    const ShotLog* l = built<ShotLog>(HUD_STAT_SHOTS);
    if (!l || !sideOk(side) || segment < 0 || segment >= HUD_STAT_SEGMENTS) return nullptr;
    const int cell = side * 8 + segment;
    return i >= 0 && i < l->counts[cell] ? &l->refs[cell][i] : nullptr;
}
uint32_t possession(int index) {
    const PossessionTable* t = built<PossessionTable>(HUD_STAT_POSSESSION);
    // 498 is the table's full length: 114 plus 8 segments x 6 zones x 8 lanes.
    return t && index >= 0 && index < 498 ? t->v[index] : 0;
}
}  // namespace

int hudStatGoalsInPeriod(int side, int period) {
    const TeamSummaryStats* t = team(side);
    return t && period >= 0 && period < 4 ? t->v[1 + period] : 0;
}
int hudStatTeamValue(int side, int n) {
    const TeamSummaryStats* t = team(side);
    // An absent block and a bad number both give 0, so a caller cannot tell them from a real zero.
    return t && n >= 0 && n < 15 ? t->v[n] : 0;
}
// Read from the match records at the time of the call, so it does not depend on the cache being
// built.
int hudStatShootoutGoals(int side) { return sideOk(side) ? recGetShootoutScore(side) : 0; }
int hudStatScorerCount(int side) {
    const ScorerList* l = sideOk(side) ? built<ScorerList>(side ? HUD_STAT_SCORERS1 : HUD_STAT_SCORERS0) : nullptr;
    return l ? l->count : 0;
}
int hudStatScorerSlot(int side, int i) {
    const ScorerEntry* e = scorer(side, i);
    return e ? e->slot : 0;
}
int hudStatScorerGoals(int side, int i) {
    const ScorerEntry* e = scorer(side, i);
    return e ? e->goals : 0;
}
int hudStatScorerOrder(int side, int i) {
    const ScorerEntry* e = scorer(side, i);
    return e ? e->order : 0;
}
int hudStatScorerMinute(int side, int i, int k) {
    const ScorerEntry* e = scorer(side, i);
    // k is held below his goal count because the next scorer's minutes follow directly in the same
    // pool.
    return e && e->minutes && k >= 0 && k < e->goals ? e->minutes[k] : 0;
}
int hudStatEventCount() {
    const EventList* l = built<EventList>(HUD_STAT_EVENTS);
    return l ? l->count : 0;
}
int hudStatEventByte(int i, int b) {
    const EventList* l = built<EventList>(HUD_STAT_EVENTS);
    return l && i >= 0 && i < l->count && b >= 0 && b < 4 ? l->events[i][b] : 0;
}
int hudStatBookingCount(int side) {
    const BookingList* l = built<BookingList>(HUD_STAT_BOOKINGS);
    return l && sideOk(side) ? l->count[side] : 0;
}
int hudStatBookingByte(int side, int i, int b) {
    const uint8_t* e = booking(side, i);
    return e && b >= 0 && b < 3 ? e[b] : 0;
}
int hudStatPossession(int side, int segment, int zone) {
    // Each index is checked by itself, because a bad one could still land inside the table:
    // segment 0, zone 6 would read segment 1, zone 0.
    if (!sideOk(side) || segment < 0 || segment >= 8 || zone < 0 || zone >= 6) return 0;
    return int(possession(side * 48 + segment * 6 + zone));
}
int hudStatPossessionSegment(int side, int segment) {
    if (!sideOk(side) || segment < 0 || segment >= 8) return 0;
    return int(possession(96 + side * 8 + segment));
}
int hudStatBallPresence(int zone, int lane, int segment) {
    if (zone < 0 || zone >= 6 || lane < 0 || lane >= 8 || segment < 0 || segment >= 8) return 0;
    return int(possession(114 + (segment * 6 + zone) * 8 + lane));
}
int hudStatShotCount(int side, int segment) {
    const ShotLog* l = built<ShotLog>(HUD_STAT_SHOTS);
    return l && sideOk(side) && segment >= 0 && segment < 8 ? l->counts[side * 8 + segment] : 0;
}
int hudStatShotRefSlot(int side, int segment, int i) {
    const ShotRef* r = shotRef(side, segment, i);
    return r ? r->slot : 0;
}
int hudStatShotRefIndex(int side, int segment, int i) {
    const ShotRef* r = shotRef(side, segment, i);
    return r ? r->index : 0;
}
int hudStatShotTotal() {
    const ShotLog* l = built<ShotLog>(HUD_STAT_SHOTS);
    return l ? l->total : 0;
}
const ShotRecord* hudStatShot(int i) {
    const ShotLog* l = built<ShotLog>(HUD_STAT_SHOTS);
    return l && i >= 0 && i < l->total ? &l->records[i] : nullptr;
}
int hudStatShotSide(int i) {
    const ShotRecord* r = hudStatShot(i);
    // 255 and not 0 for a missing shot, since 0 is a valid side.
    return r ? r->side : 255;
}
ShotRef hudStatShotRef(int side, int segment, int i) {
    const ShotRef* r = shotRef(side, segment, i);
    return r ? *r : ShotRef{};
}
int hudStatShotMinute(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? r->minute : 0;
}
int hudStatShotSlot(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? r->slot : 0;
}
int hudStatShotByte3(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? r->byte3 : 0;
}
int hudStatShotLegCount(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? r->legCount : 0;
}
int hudStatShotByte(int i, int n) {
    const ShotRecord* r = hudStatShot(i);
    if (!r || n < 0 || n > 1) return 0;
    return n == 0 ? r->byte4 : r->byte5;  // bytes 6 and 7 of the record
}
int hudStatShotWord(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? int(r->word) : 0;
}
int hudStatShotPlayerPos(int i) {
    const ShotRecord* r = hudStatShot(i);
    return r ? recGetLineCode(r->side & 1, r->slot) : 0;
}
int hudStatShotOtherPlayerPos(int i) {
    const ShotRecord* r = hudStatShot(i);
    // An assist slot of 255 means no second player, so it is not used for a lookup. The second
    // player is taken to be on the shooter's side.
    return r && r->byte3 != kNoSlot ? recGetLineCode(r->side & 1, r->byte3) : 0;
}
namespace {
const ShotLeg* shotLeg(int i, int leg) {
    const ShotRecord* r = hudStatShot(i);
    return r && leg >= 0 && leg < std::min<int>(r->legCount, 3) ? &r->legs[leg] : nullptr;
}
}  // namespace
int hudStatShotLegByte(int i, int leg, int b) {
    const ShotLeg* l = shotLeg(i, leg);
    if (!l || b < 0 || b > 3) return 0;
    const uint8_t bytes[4] = {l->team, l->kind, l->byte2, l->byte3};
    return bytes[b];
}
int hudStatShotLegPoint(int i, int leg, int p, float out[2]) {
    // Cleared before any test, so the caller has a defined point even when 0 is returned.
    out[0] = out[1] = 0.0f;
    const ShotLeg* l = shotLeg(i, leg);
    if (!l || p < 0 || p > 2) return 0;
    const float points[3][2] = {{l->startX, l->startY}, {l->x1, l->y1}, {l->x2, l->y2}};
    out[0] = points[p][0];
    out[1] = points[p][1];
    return 1;
}
int hudStatSubCount(int side) {
    const SubstitutionList* l = built<SubstitutionList>(HUD_STAT_SUBS);
    return l && sideOk(side) ? l->count[side] : 0;
}
int hudStatSubMinute(int side, int i) {
    const uint8_t* e = substitution(side, i);
    return e ? e[0] : 0;
}
int hudStatSubIn(int side, int i) {
    const uint8_t* e = substitution(side, i);
    return e ? e[1] : 0;
}
int hudStatSubOut(int side, int i) {
    const uint8_t* e = substitution(side, i);
    return e ? e[2] : 0;
}
int hudStatPlayerCount(int side) {
    const PlayerStatsTable* t = built<PlayerStatsTable>(HUD_STAT_PLAYERS);
    return t && sideOk(side) ? t->count[side] : 0;
}
int hudStatPlayerSlot(int side, int i) {
    const PlayerMatchStats* p = player(side, i);
    return p ? p->slot : 0;
}
int hudStatPlayerStat(int side, int i, int n) {
    const PlayerMatchStats* p = player(side, i);
    if (!p) return 0;
    // A missing player gives 0, but a number past the table gives 150, so callers can tell the two
    // apart.
    return n >= 0 && n < 35 ? p->stats[n] : kStatAbove;
}
int hudStatPlayerCat8(int side, int i, int n) {
    const PlayerMatchStats* p = player(side, i);
    if (!p) return 0;
    // 200 keeps a player who never kept goal apart from one whose counts are zero.
    if (!p->hasCat8) return kNoKeeping;
    return n >= 0 && n < 12 ? p->cat8[n] : kStatAbove;
}
int hudStatPlayerArea(int side, int i, int cell) {
    const PlayerMatchStats* p = player(side, i);
    return p && cell >= 0 && cell < 48 ? p->area[cell / 8][cell % 8] : 0;
}
int hudStatPlayerPos(int side, int i) {
    return player(side, i) ? recGetLineCode(side, hudStatPlayerSlot(side, i)) : 0;
}
namespace {
// Map A where he was, map B where he had the ball: the cell's eight quarter
// values summed.
int areaSum(int side, int i, int cell, bool touches) {
    if (!player(side, i) || cell < 0 || cell >= 48) return 0;
    // Goes to the match record at the time of the call, by the player's slot, whereas
    // hudStatPlayerArea returns the sums stored at the build.
    const PlayerMatchRecord* r = recGetPlayerRecord(side, hudStatPlayerSlot(side, i));
    if (!r) return 0;
    const uint32_t w = touches ? r->zoneTouch[cell] : r->zoneTime[cell];
    int sum = 0;
    for (int q = 0; q < 8; q++) sum += int((w >> (4 * q)) & 15u);
    return sum;
}
}  // namespace
int hudStatPlayerAreaA(int side, int i, int cell) { return areaSum(side, i, cell, false); }
int hudStatPlayerAreaB(int side, int i, int cell) { return areaSum(side, i, cell, true); }
int hudStatPlayerActivity(int side, int i) {
    const PlayerMatchStats* p = player(side, i);
    return p ? p->activity : 0;
}
int hudStatPlayerGrade(int side, int i) {
    const PlayerMatchStats* p = player(side, i);
    return p ? p->grade : 0;
}
int hudStatPlayerRatingB(int side, int i) {
    const PlayerMatchStats* p = player(side, i);
    return p ? p->ratingB : 0;
}
int hudStatPlayerPassPair(int side, int pair, int i) {
    const PlayerMatchStats* p = player(side, i);
    // i is the passer and pair the receiver's place in the side's player table, not his slot.
    // Places past the side's player count hold 0 passes.
    return p && pair >= 0 && pair < HUD_STAT_PLAYERS_MOST ? p->pairs[pair].passes : 0;
}
int hudStatPlayerIsBest(int side, int i) {
    const PlayerMatchStats* p = player(side, i);
    const PlayerStatsTable* t = built<PlayerStatsTable>(HUD_STAT_PLAYERS);
    return p && t && p->side == t->bestSide && p->slot == t->bestSlot ? 1 : 0;
}
int hudStatPlayerMinutesByte(int side, int i) { return hudStatPlayerStat(side, i, 2) == kStatAbove ? 0 : hudStatPlayerStat(side, i, 2); }

// --- the summaries ---

void hudSummaryBuild() {
    ResultSummary& s = hudSummary;
    s = ResultSummary{};
    // Leaves the summary all zero, since it was cleared just above.
    if (tmSubstitutionNeedBoth() == 1) return;
    for (int side = 0; side < 2; side++) {
        s.shots[side] = uint8_t(hudStatTeamValue(side, 5));
        s.onTarget[side] = uint8_t(hudStatTeamValue(side, 6));
        s.value7[side] = uint8_t(hudStatTeamValue(side, 7));
        s.value9[side] = uint8_t(hudStatTeamValue(side, 9));
        s.value8[side] = uint8_t(hudStatTeamValue(side, 8));
        s.value10[side] = uint8_t(hudStatTeamValue(side, 10));
        s.value11[side] = uint8_t(hudStatTeamValue(side, 11));
        s.value13[side] = uint8_t(hudStatTeamValue(side, 13));
        s.value12[side] = uint8_t(hudStatTeamValue(side, 12));
        // The limits here (18 scorers, 10 goals, 25 bookings, 100 events) are those of the
        // summary's fixed arrays. The stored counts are the limited ones, so a reader looping on
        // them stays on filled entries.
        const int scorers = std::min(hudStatScorerCount(side), 18);
        s.scorerCount[side] = uint8_t(scorers);
        for (int i = 0; i < scorers; i++) {
            s.scorerOrder[side][i] = uint8_t(hudStatScorerOrder(side, i));
            s.scorerSlot[side][i] = uint8_t(hudStatScorerSlot(side, i));
            const int goals = std::min(hudStatScorerGoals(side, i), 10);
            s.scorerGoals[side][i] = uint8_t(goals);
            for (int k = 0; k < goals; k++) s.scorerMinutes[side][i][k] = uint8_t(hudStatScorerMinute(side, i, k));
        }
        const int bookings = std::min(hudStatBookingCount(side), 25);
        s.bookingCount[side] = uint8_t(bookings);
        for (int i = 0; i < bookings; i++) {
            // The bytes are turned round from the cache's slot, icon, minute to minute, icon,
            // slot.
            s.bookings[side][i][0] = uint8_t(hudStatBookingByte(side, i, 2));
            s.bookings[side][i][1] = uint8_t(hudStatBookingByte(side, i, 1));
            s.bookings[side][i][2] = uint8_t(hudStatBookingByte(side, i, 0));
        }
        for (int seg = 0; seg < 8; seg++) {
            s.possessionSegment[side][seg] = uint8_t(hudStatPossessionSegment(side, seg));
            for (int zone = 0; zone < 6; zone++)
                s.possessionZone[side][seg][zone] = uint8_t(hudStatPossession(side, seg, zone));
        }
    }
    // Side 0's share alone is stored.
    s.possession = uint8_t(hudStatTeamValue(0, 14));
    const int events = std::min(hudStatEventCount(), 100);
    s.eventCount = uint8_t(events);
    for (int i = 0; i < events; i++) {
        s.events[i][0] = uint8_t(hudStatEventByte(i, 3));
        s.events[i][1] = uint8_t(hudStatEventByte(i, 2));
        // Side and slot share one byte: side 1, slot 9 becomes 9 + 128 = 137. The event takes
        // three bytes here against four in the cache.
        s.events[i][2] = uint8_t((hudStatEventByte(i, 1) & 127) + 128 * (hudStatEventByte(i, 0) & 1));
    }
    // The summary is indexed by segment, lane, zone, while the getter takes zone, lane, segment.
    // The cell is clamped because both sides' values were added into it.
    for (int seg = 0; seg < 8; seg++)
        for (int lane = 0; lane < 8; lane++)
            for (int zone = 0; zone < 6; zone++) s.ballPresence[seg][lane][zone] = uint8_t(clampByte(hudStatBallPresence(zone, lane, seg)));
}

void hudAreaMapRank(const int values[48], uint8_t levels[48]) {
    int sorted[48];
    // A copy is sorted, because the levels have to go back to the cells in their original order.
    std::memcpy(sorted, values, sizeof sorted);
    std::sort(sorted, sorted + 48, [](int a, int b) { return a > b; });
    // k ends as the number of cells above zero, or 48 when no cell is zero. Levels are thus spread
    // over the used cells alone.
    int k = 48;
    for (int i = 0; i < 48; i++)
        if (sorted[i] == 0) {
            k = i;
            break;
        }
    static constexpr uint8_t kLevel[5] = {4, 3, 2, 1, 0};
    for (int cell = 0; cell < 48; cell++) {
        levels[cell] = 0;
        if (values[cell] != 0)
            for (int i = 0; i < k; i++)
                if (sorted[i] == values[cell]) {
                    // The rank among used cells is cut into quarters. With eight different values,
                    // ranks 0 and 1 get level 4, 2 and 3 level 3, 4 and 5 level 2, 6 and 7 level
                    // 1. Equal values take the rank of the first, and a single used cell gets 4. k
                    // is at least 1 here, so the division is defined.
                    levels[cell] = kLevel[(4 * i) / k];
                    break;
                }
    }
}

void hudAreaMapPackValues(uint8_t out[18], const int values[48]) {
    uint8_t levels[48];
    hudAreaMapRank(values, levels);
    std::memset(out, 0, 18);
    for (int cell = 0; cell < 48; cell++) {
        const int level = levels[cell];
        const int r = cell / 8, lane = cell % 8;
        // The level's three bits go into three planes of six bytes, one byte per zone and one bit
        // per lane. Cell 13 at level 3 is zone 1, lane 5, so bit 5 is set in out[7] and out[13].
        if (level & 4) out[r] |= uint8_t(1u << lane);
        if (level & 2) out[6 + r] |= uint8_t(1u << lane);
        if (level & 1) out[12 + r] |= uint8_t(1u << lane);
    }
}

void hudAreaMapPack(uint8_t out[18], int map, int side, int player) {
    using AreaGetter = int (*)(int, int, int);
    // Maps 0 and 1 are summed from the match record, map 2 comes from the cache. Any other number
    // leaves the values zero and gives eighteen zero bytes. The player is given by his place in
    // the table, not by slot.
    static constexpr AreaGetter kMaps[3] = {hudStatPlayerAreaA, hudStatPlayerAreaB, hudStatPlayerArea};
    int values[48] = {};
    if (map >= 0 && map < 3)
        for (int cell = 0; cell < 48; cell++) values[cell] = kMaps[map](side, player, cell);
    hudAreaMapPackValues(out, values);
}

namespace {
// Cuts off the high bits instead of saturating: 130 in a 7-bit field becomes 2. The width must
// stay below 32 for the shift to be defined.
uint32_t field(int v, int width, int shift) { return (uint32_t(v) & ((1u << width) - 1u)) << shift; }
}  // namespace

void hudPlayerRecordsBuild() {
    ResultPlayerRecords& rec = hudPlayerRecords;
    rec = ResultPlayerRecords{};
    if (tmSubstitutionNeedBoth() == 1) {
        // 255 cannot be a real count, which stops at the table's size, so it marks records that
        // were not made.
        rec.count[0] = 255;
        return;
    }
    const bool final = hudIsFinalResult() != 0;
    for (int side = 0; side < 2; side++) {
        const int n = std::min(hudStatPlayerCount(side), HUD_STAT_PLAYERS_MOST);
        rec.count[side] = uint8_t(n);
        for (int i = 0; i < n; i++) {
            const int slot = hudStatPlayerSlot(side, i);
            rec.slot[side][i] = uint8_t(slot);
            const SquadParamRecord* sq = mtSquadRecord(uint32_t(side), uint32_t(slot));
            // A player without a squad record gets id 0 and still keeps his row.
            rec.playerId[side][i] = sq ? sq->playerId : 0;
            ResultPlayerRecord& p = rec.players[side][i];
            hudAreaMapPack(p.areaA, 0, side, i);
            hudAreaMapPack(p.areaB, 1, side, i);
            hudAreaMapPack(p.areaC, 2, side, i);
            auto st = [side, i](int n) { return hudStatPlayerStat(side, i, n); };
            // A rating of 0 and an unrated player both become 21, which still fits the five bits
            // of the field.
            const int rating = st(3) && hudStatPlayerRatingB(side, i) ? st(3) : kNoRating;
            const int position = hudStatPlayerPos(side, i);
            // Rating and minutes are given out for a final result alone; before that the fields
            // hold their unknown marks. The rating takes bits 0 to 4, the minutes bits 5 to 11.
            p.word[0] = final ? field(rating, 5, 0) | field(hudStatPlayerMinutesByte(side, i), 7, 5)
                              : field(kNoRating, 5, 0) | field(kMinutesUnknown, 7, 5);
            // Position fills bits 12 to 15 and counter 10 bits 16 to 27. Throughout the eight
            // words a field starts where the one before it ends, so widening one moves all that
            // follow in its word, and whoever unpacks them must use the same layout.
            p.word[0] |= field(position, 4, 12) | field(st(10), 12, 16);
            p.word[1] = field(st(4), 7, 0) | field(st(5), 12, 7) | field(st(6), 6, 19) | field(st(8), 6, 25);
            p.word[2] = field(st(7), 10, 0) | field(st(9), 10, 10) | field(st(1), 7, 20);
            p.word[3] = field(st(11), 8, 0) | field(st(12), 7, 8) | field(st(13), 6, 15) | field(st(14), 7, 21);
            p.word[4] = field(st(15), 6, 0) | field(st(16), 8, 6) | field(st(17), 8, 14) | field(st(18), 10, 22);
            // Counter 20 comes before 19 here, so the fields cannot be read back in plain number
            // order.
            p.word[5] = field(st(20), 10, 0) | field(st(19), 7, 10) | field(st(21), 7, 17) | field(st(22), 7, 24);
            p.word[6] = field(st(23), 7, 0) | field(st(24), 4, 7) | field(st(25), 1, 11) | field(st(26), 3, 12) |
                        field(st(33), 7, 15) | field(st(34), 7, 22);
            p.word[7] = field(st(28), 7, 0) | field(st(29), 6, 7) | field(st(30), 6, 13) | field(st(31), 5, 19) |
                        field(st(0), 7, 24);
            // Tested on the packed field, not on the cache, so the activity agrees with what a
            // reader of word 7 sees: a zero there means zero activity.
            p.activity = (p.word[7] >> 24) & 127u ? float(hudStatPlayerActivity(side, i)) : 0.0f;
            // Indexes into cat8, not codes: 8, 10 and 11 stand for codes 9, 11 and 12. A player
            // who never kept goal gets 200 in all eight bytes.
            static constexpr int kCat8Kept[8] = {2, 3, 5, 6, 7, 8, 10, 11};
            for (int k = 0; k < 8; k++) p.cat8[k] = uint8_t(hudStatPlayerCat8(side, i, kCat8Kept[k]));
        }
    }
}
