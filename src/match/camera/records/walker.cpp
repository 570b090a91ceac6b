// The event walker: the chain-end test of each written event, the staged
// chain steps (pass lists, report entries, attack runs, the ratings' chain
// analysis) and the per-event consumer, a little of it each frame.
#include "match/camera/records/walker.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/zones.h"

namespace {

constexpr int kRing = REC_EVENTS;
constexpr int kHalveAt = 90;          // a chain this long is staged in halves
constexpr int kKindFollowUp = 49;
constexpr uint8_t kNoByte = 127;      // player byte of no player
constexpr uint8_t kSeparator = 255;
constexpr float kBoxX = 9241.0f;      // the penalty box, for passes into it
constexpr float kBoxZ = 6440.0f;
constexpr int kReportLast = REC_REPORT_UNITS - 1;  // an entry starts at most here
constexpr int kShotLast = 1107;                      // a shot sequence starts at most here
constexpr int kMaxBuildUp = 10;
constexpr int kMaxPlayers = 3;
constexpr int kSubMax = 16;
constexpr uint32_t kRunFrames = 159;
constexpr int kRunChanges = 2;
constexpr int kRunUnit = 16;          // frames per unit of a run's duration

// The second modulo brings negative positions back into the ring: wrap(-1) is kRing - 1. Callers
// can therefore step backwards from index 0.
int wrap(int i) { return ((i % kRing) + kRing) % kRing; }
MatchEventRecord& at(int i) { return recRing.rec[wrap(i)]; }
// Events from one ring index up to, but not including, another, across the wrap: from kRing - 2 to
// 3 is 5. Equal indexes mean an empty range, so a full ring cannot be expressed.
int span(int from, int to) { return wrap(to - from); }
bool samePlayer(const MatchEventRecord& a, const MatchEventRecord& b) {
    return (a.team & 1) == (b.team & 1) && (a.slot & 31) == (b.slot & 31);
}
bool inList(int v, std::initializer_list<int> l) {
    for (int x : l)
        if (x == v) return true;
    return false;
}

// The report list: an entry is written only when it fits whole, and the list
// always ends in a 0 type byte.
bool reportAppend(const uint8_t* bytes, int units) {
    MatchStatsRecord& s = recStats;
    if (units <= 0 || s.reportLength + units > REC_REPORT_UNITS) return false;
    std::memcpy(&s.report[s.reportLength * 4], bytes, size_t(units) * 4);
    s.reportLength = uint16_t(s.reportLength + units);
    s.report[s.reportLength * 4] = 0;
    return true;
}
void reportUnit(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const uint8_t u[4] = {a, b, c, d};
    reportAppend(u, 1);
}

uint8_t cardDetail(int kind) {
    switch (kind) {
    case 37: return 8;
    case 38: return 134;
    case 39: return 130;
    case 40: return 129;
    case 41: return 128;
    case 43: return 16;
    default: return 0;
    }
}

struct SubEntry {
    uint8_t role, player;
    uint16_t pos;
};

uint16_t packedOf(const MatchEventRecord& e, int shooterTeam) {
    return recPackPosition((e.team & 1) != shooterTeam ? 1 : 0, e.x, e.z);
}

// The kind decides before the target test does: kind 29 and kinds 24 and 25 have one type each, on
// target or not.
int shotType(const MatchEventRecord& s) {
    const bool onTarget = recIsOnTargetClass(&s);
    if (s.kind == 29) return 17;
    if (s.kind == 24 || s.kind == 25) return 19;
    if (s.kind == 1) return onTarget ? 21 : 22;
    return onTarget ? 24 : 25;
}
int goalType(int type) {
    switch (type) {
    case 17: return 18;
    case 19: return 20;
    case 21: case 22: return 23;
    default: return 26;
    }
}

// The shot sequence of the shot at range position k (count events in range).
void reportShot(int from, int k, int count) {
    const MatchEventRecord& s = at(from + k);
    const int team = s.team & 1;
    const bool hasNext = k + 1 <= count;  // the record that closed the chain is written too
    const MatchEventRecord* n = hasNext ? &at(from + k + 1) : nullptr;
    // A foul record with the shot's own stamp suppresses the whole sequence.
    if (n && recIsFoulKind(n) && n->stamp == s.stamp) return;
    int type = shotType(s);
    // Looks ahead for a goal that came from this shot. Events of roles 18, 13 and 14 may lie
    // between, but another event of the shooting team ends the search unless its kind is 23. A
    // shot of type 24, then a class 8 event of the other side, then a goal makes type 26.
    for (int j = k + 1; j < count; ++j) {
        const MatchEventRecord& f = at(from + j);
        if (recIsGoalKind(&f)) {
            type = goalType(type);
            recStats.reportFlag = 1;
            break;
        }
        if ((f.team & 1) == team && f.kind != 23) break;
        if (!inList(recEventRole(&f), {18, 13, 14})) break;
    }
    SubEntry sub[kSubMax];
    int nsub = 0;
    const int nRole = n ? recEventRole(n) : 18;
    // This unit pairs the next event's player with the position of the event after it, so it shows
    // where the ball went from him. It is left out when that later event is a follow-up or outside
    // the range.
    if (n && inList(nRole, {18, 13, 14}) && k + 2 < count && at(from + k + 2).kind != kKindFollowUp)
        sub[nsub++] = {0, recPlayerByteOf(n), packedOf(at(from + k + 2), team)};
    if (n)
        sub[nsub++] = {uint8_t(recIsShotClass(n) ? 6 : nRole), recPlayerByteOf(n), packedOf(*n, team)};
    else
        sub[nsub++] = {18, kNoByte, 0};
    // The build-up, from the shot backwards.
    const int first = nsub;
    uint8_t seen[kMaxPlayers + 1];
    int players = 0;
    // A shot that itself ends a play chain has no build-up, so only the shot is listed; otherwise
    // the walk may go back to the start of the range.
    const int stopAt = recEndsPlayChain(&s) ? k : 0;
    for (int j = k; j >= stopAt && nsub < kSubMax - 1; --j) {
        const MatchEventRecord& e = at(from + j);
        if (j != k && recEndsPlayChain(&e)) break;
        const uint8_t pb = recPlayerByteOf(&e);
        bool known = false;
        for (int i = 0; i < players; ++i) known = known || seen[i] == pb;
        if (!known) {
            // Three different players may appear; the first event of a fourth ends the build-up,
            // while known players may return.
            if (players == kMaxPlayers) break;
            seen[players++] = pb;
        }
        // Tested before adding, so an event still gets in with ten units listed. The build-up can
        // reach 11 units, or 12 when the last event brings a second one.
        if (nsub - first > kMaxBuildUp) break;
        const int role = recEventRole(&e);
        sub[nsub++] = {uint8_t(j != k && recIsShotClass(&e) ? 6 : role), pb, packedOf(e, team)};
        // A role 15 event takes a second unit with the player and position of the record before
        // it, so one event can use two places in sub.
        if (role == 15 && j > 0 && nsub < kSubMax) {
            const MatchEventRecord& b = at(from + j - 1);
            sub[nsub++] = {15, recPlayerByteOf(&b), packedOf(b, team)};
        }
    }
    uint8_t bytes[4 + 4 * kSubMax];
    bytes[0] = uint8_t(type);
    // The top bit holds the opposite of the shooter's team and the low seven bits the detail: team
    // 0 with detail 3 gives 131, team 1 gives 3.
    bytes[1] = uint8_t((team ^ 1) << 7 | (s.detail & 127));
    bytes[2] = s.minute;
    // The number of units that follow, which lets a reader step over a sequence of varying length.
    bytes[3] = uint8_t(nsub);
    for (int i = 0; i < nsub; ++i) {
        uint8_t* u = &bytes[4 + 4 * i];
        u[0] = sub[i].role;
        u[1] = sub[i].player;
        std::memcpy(&u[2], &sub[i].pos, 2);
    }
    reportAppend(bytes, 1 + nsub);
}

// The order of the tests matters. A shot class wins over every kind, so such an event never gets a
// plain goal entry, and classes 16 and 15 win over kinds 24 to 27.
void reportEvent(int from, int k, int count) {
    const MatchEventRecord& e = at(from + k);
    const uint8_t pb = recPlayerByteOf(&e);
    const int kind = e.kind;
    if (recIsShotClass(&e)) {
        if (recStats.reportLength <= kShotLast) reportShot(from, k, count);
        return;
    }
    // Position count is allowed, one past the range, because the record that closed the chain is
    // already in the ring and may be the goal.
    auto goalAt = [&](int j) { return j <= count && recIsGoalKind(&at(from + j)); };
    auto goalEntry = [&](uint8_t type, uint8_t detail) {
        const uint8_t u[8] = {type, pb, e.minute, detail, e.goals0, e.goals1, 0, 0};
        reportAppend(u, 2);
    };
    if (kind == 44 || kind == 45) {
        reportUnit(1, pb, e.minute, e.detail);
    } else if (kind == 43) {
        reportUnit(3, pb, e.minute, cardDetail(kind));
    } else if (kind >= 37 && kind <= 42) {
        reportUnit(e.eventClass == 22 ? 27 : 3, pb, e.minute, cardDetail(kind));
    } else if (e.eventClass == 16) {
        reportUnit(4, pb, e.minute, e.detail);
    } else if (e.eventClass == 15) {
        reportUnit(5, pb, e.minute, e.detail);
    } else if (kind == 26 || kind == 27) {
        reportUnit(uint8_t(kind == 26 ? 6 : 7), pb, e.minute, e.detail);
    } else if (kind == 24 || kind == 25) {
        const MatchEventRecord* n = k + 1 <= count ? &at(from + k + 1) : nullptr;
        // One event of class 8 or kind 23 may lie between this one and the goal. Kind 24, then
        // class 8, then a goal gives type 10; without the goal it is type 8, or 9 for kind 25.
        const bool via = n && (n->eventClass == 8 || n->kind == 23);
        const bool goal = goalAt(k + 1) || (via && goalAt(k + 2));
        reportUnit(uint8_t(goal ? 10 : kind == 24 ? 8 : 9), pb, e.minute, e.detail);
    } else if (kind == 33) {
        goalEntry(12, e.detail);
    } else if (kind == 31) {
        goalEntry(13, e.detail);
    } else if (kind == 32) {
        goalEntry(14, e.detail);
    } else if (kind == 35 || kind == 36) {
        goalEntry(15, 255);
    } else if (kind == 34) {
        goalEntry(16, 255);
    }
}

void passAppend(uint8_t player, uint8_t zone) {
    MatchStatsRecord& s = recStats;
    // Passes fill the lists from the front and turnovers from the back, two to a column. With
    // turnoverCount 5 the turnovers reach down to column REC_PLAY_LIST - 3, and passes stop just
    // before it.
    if (s.passChainLength >= REC_PLAY_LIST - 1 - s.turnoverCount / 2) return;
    s.playList[0][s.passChainLength] = player;
    s.playList[1][s.passChainLength] = zone;
    s.passChainLength++;
}

uint8_t zoneOf(const MatchEventRecord& e) { return uint8_t(recZoneIndex(e.x, e.z)); }

// The per-event consumer: counters and status of the record at cursor.
void consumeEvent(EventWalkerState& w) {
    const MatchEventRecord& e = at(w.cursor);
    const MatchEventRecord& n = at(w.cursor + 1);
    // The first event of a consumer run has no predecessor, so it counts as a reception whoever
    // had the ball before.
    const MatchEventRecord* v = w.cursor == w.cursorStart ? nullptr : &at(w.cursor - 1);
    const int team = e.team & 1;
    const int slot = e.slot & 31;
    const int i = recStatsIndex(team, slot);
    const int q = recQuarterOfMinute(e.minute);
    // An event without a player index or with a quarter outside the table is skipped entirely, its
    // rating points included.
    if (i < 0 || q < 0 || q >= REC_QUARTERS) return;
    auto bump = [&](int group, int counter) {
        // Groups 0 and 1 hold the teams' passing counters, 2 and 3 their possession counters. Each
        // is one byte per quarter and stops at 255 instead of wrapping to 0.
        uint8_t& c = recStats.quarter[group][i][counter][q];
        if (c < 255) c++;
    };
    const bool pass = recIsPassClass(&e);
    if (pass) bump(team, REC_PASS_TRIED);
    if (e.eventClass == 2) {
        // The box the passer's side attacks, with n's x turned to that side's direction.
        const float nx = (n.team & 1) == team ? n.x : -n.x;
        if (nx > kBoxX && std::fabs(n.z) < kBoxZ) bump(team, REC_PASS_INTO_BOX);
    }
    if (pass && (n.kind == 0 || n.kind == 1) && !samePlayer(n, e)) bump(team, REC_PASS_COMPLETED);
    // Successive class 13 events of one player are a single carry, so only the first of them is
    // counted.
    if (e.eventClass == 13 && !(v && v->eventClass == 13 && samePlayer(*v, e))) bump(2 + team, REC_POSS_CARRIES);
    if (!v || !samePlayer(*v, e)) bump(2 + team, REC_POSS_RECEPTIONS);
    if (e.kind >= 8 && e.kind <= 11) bump(2 + team, REC_POSS_LOSSES);
    recApplyEventPoints(&e);
}

// One small step per call. With cursor 5 and cursorEnd 8, the first call only notes the start, the
// next three consume events 5, 6 and 7, and the fifth goes back to waiting.
void consumerStep(EventWalkerState& w) {
    if (w.consumerMode == 0) {
        if (w.cursor != w.cursorEnd) {
            w.cursorStart = w.cursor;
            w.consumerMode = 1;
        }
        return;
    }
    if (w.cursor == w.cursorEnd) {
        w.consumerMode = 0;
        return;
    }
    consumeEvent(w);
    w.cursor = uint16_t(wrap(w.cursor + 1));
}

// One stage routine; nonzero when it did work.
int stageStep(EventWalkerState& w) {
    switch (w.stage) {
    case 1: recBuildPassLists(w.stageFrom, w.stageTo); w.stage = 2; return 1;
    case 2: recBuildReport(w.stageFrom, w.stageTo); w.stage = 3; return 1;
    case 3: recBuildRuns(w.stageFrom, w.stageTo); w.stage = 4; return 1;
    case 4: recRateChain(w.stageFrom, w.stageTo); w.stage = 5; return 1;
    case 5: w.stage = 0; return 1;
    default: return recWalkerIdleStage(&w);
    }
}

}  // namespace

// Team in the top bit, slot in the low five: team 1 slot 9 is 137. Bits 5 and 6 stay clear for a
// real player, so neither 127 nor the separator 255 can be mistaken for one.
uint8_t recPlayerByteOf(const MatchEventRecord* e) {
    return e ? uint8_t((e->team & 1) << 7 | (e->slot & 31)) : kNoByte;
}

// The top bit of the minute keeps an event in the part before: 47 gives 3, but 47 with the bit set
// gives 2. A flagged minute below 15 gives -1, which callers must handle.
int recQuarterOfMinute(uint8_t minute) { return (minute & 127) / 15 - ((minute & 128) ? 1 : 0); }

int recEventRole(const MatchEventRecord* e) {
    if (!e) return 18;
    const int k = e->kind;
    // These kinds are tested before the class, so a goal keeps role 1 even when it carries a shot
    // class.
    if (k >= 30 && k <= 34) return 1;
    if (k == 48) return 19;
    if (k == 23) return 14;
    switch (e->eventClass) {
    case 1: return 10;
    case 2: return 11;
    case 3: case 18: return 3;
    case 4: case 19: return 2;
    case 5: case 20: return 4;
    case 6: case 21: return 5;
    case 8: return 13;
    case 10: case 11: return 16;
    case 13: return 15;
    case 14: return 12;
    default: break;
    }
    return k >= 19 && k <= 22 ? 17 : 18;
}

void recBumpZoneCount(int team, int slot, int column, int row) {
    if (recStatsIndex(team, slot) < 0 || column < 0 || column >= REC_ZONE_COLUMNS || row < 0 || row >= REC_ZONE_ROWS)
        return;
    PlayerMatchRecord* r = recGetPlayerRecord(team, slot);
    uint8_t& c = r->releases[recZoneOf(column, row)];
    if (c < 255) c++;
}
int recGetZoneCount(int team, int slot, int column, int row) {
    if (recStatsIndex(team, slot) < 0 || column < 0 || column >= REC_ZONE_COLUMNS || row < 0 || row >= REC_ZONE_ROWS)
        return 0;
    return recGetPlayerRecord(team, slot)->releases[recZoneOf(column, row)];
}

// Goes over the range three times: turnovers into the back of the lists, release zones for the
// players, then the chains of passes into the front.
void recBuildPassLists(int from, int to) {
    MatchStatsRecord& s = recStats;
    const int count = span(from, to);
    for (int k = 0; k < count; ++k) {
        const MatchEventRecord& e = at(from + k);
        if (e.kind < 7 || e.kind > 11) continue;
        // Turnovers 0 and 1 take the last column, in lists 0 and 1, and turnovers 2 and 3 the
        // column before it. One that would meet the passes is dropped.
        const int pos = REC_PLAY_LIST - 1 - s.turnoverCount / 2;
        if (s.passChainLength >= pos) continue;
        const int q = recQuarterOfMinute(e.minute);
        // Bit 7 is the team, bits 4 to 6 the quarter and the low two bits the detail: team 1,
        // quarter 3, detail 2 gives 178. A quarter of -1 is stored as 0.
        s.playList[s.turnoverCount & 1][pos] = uint8_t((((q < 0 ? 0 : q) & 7) | (e.team & 1) * 8) << 4 | (e.detail & 3));
        s.turnoverCount++;
    }
    // A zone is counted when the next event belongs to another player. The last event of the range
    // has no successor inside it and is not counted.
    for (int k = 0; k + 1 < count; ++k) {
        const MatchEventRecord& e = at(from + k);
        if (!samePlayer(e, at(from + k + 1)))
            recBumpZoneCount(e.team & 1, e.slot & 31, recZoneColumn(e.x), recZoneRow(e.z));
    }
    if (count <= 0) return;
    const int team = at(from).team & 1;
    int lastWritten = -1;
    for (int k = 0; k < count; ++k) {
        const MatchEventRecord& e = at(from + k);
        if ((e.team & 1) != team || !recIsPassClass(&e)) continue;
        int j = k + 1;
        while (j < count && samePlayer(at(from + j), e)) ++j;
        if (j >= count) break;  // the range ends before anyone else has the ball
        const MatchEventRecord& r = at(from + j);
        if ((r.team & 1) != team) {
            lastWritten = -1;
            continue;
        }
        // A new chain starts only when the passer is not the receiver written last. A to B to C
        // gives separator, A, B, C, and a later pass from D to E adds separator, D, E.
        if (lastWritten != recPlayerByteOf(&e)) {
            passAppend(kSeparator, kSeparator);
            passAppend(recPlayerByteOf(&e), zoneOf(e));
        }
        passAppend(recPlayerByteOf(&r), zoneOf(r));
        lastWritten = recPlayerByteOf(&r);
    }
}

void recBuildReport(int from, int to) {
    MatchStatsRecord& s = recStats;
    s.lastReported = uint16_t(wrap(to));
    s.reportFlag = 0;
    const int count = span(from, to);
    // reportLength is tested again for each event, because every entry moves it; the rest of the
    // range is dropped once the list is nearly full.
    for (int k = 0; k < count && s.reportLength <= kReportLast; ++k) reportEvent(from, k, count);
}

// Follows one team from the first event that is not a follow-up to its last before the ball
// changes sides, and reports the run if it ended in a goal or was long enough.
void recBuildRuns(int from, int to) {
    const int count = span(from, to);
    int k = 0;
    while (k < count && at(from + k).kind == kKindFollowUp) ++k;
    if (k >= count) return;
    const MatchEventRecord& s = at(from + k);
    const MatchEventRecord* e = &s;
    int changes = 0;
    for (int j = k + 1; j < count; ++j) {
        const MatchEventRecord& f = at(from + j);
        if (f.kind == kKindFollowUp) break;
        // Class 8 events are passed over for either team, so they neither end the run nor count as
        // a change of player.
        if (f.eventClass == 8) continue;
        if ((f.team & 1) != (s.team & 1)) break;
        if (!samePlayer(f, *e)) changes++;
        e = &f;
    }
    const bool goal = e->kind >= 31 && e->kind <= 34;
    // Long means at least three changes of player or more than 159 frames. The stamps must also
    // rise, which keeps the unsigned difference from wrapping.
    const bool longRun = changes > kRunChanges || e->stamp - s.stamp > kRunFrames;
    if (!goal && !(longRun && e->stamp > s.stamp)) return;
    // A run of 200 frames is stored as 12 units; the byte tops out at 255.
    const uint32_t units = e->stamp > s.stamp ? (e->stamp - s.stamp) / kRunUnit : 0;
    const uint8_t startZone = uint8_t(zoneOf(s) | (s.kind >= 24 && s.kind <= 27 ? 128 : 0));
    const uint8_t u[8] = {11, recPlayerByteOf(&s), startZone, uint8_t(units > 255 ? 255 : units),
                          e->kind, recPlayerByteOf(e), uint8_t(changes > 255 ? 255 : changes), zoneOf(*e)};
    if (recStats.reportLength <= kReportLast) reportAppend(u, 2);
}

int recWalkerIdleStage(const EventWalkerState* state) { return state ? 0 : -1; }

void recWalkerStart(int to) {
    EventWalkerState& w = recStats.walker;
    // Finishes the chain still being staged before its range is overwritten, or its remaining
    // stages would work on the new one. From stage 1 this takes five steps; the guard only bounds
    // the loop.
    for (int guard = 0; guard < 8 && w.stage != 0; ++guard) stageStep(w);
    w.stageFrom = w.chainStart;
    w.stageTo = uint16_t(wrap(to));
    w.stage = 1;
}

// Result 1 closes the whole chain at the event just seen, which becomes the first of the next.
// Result 2 stages the older half only: with length 90, 45 events are staged and 45 stay. Other
// results do nothing.
void recWalkerCloseChain(EventWalkerState* state, int result) {
    if (!state || (result != 1 && result != 2)) return;
    EventWalkerState& w = *state;
    const int keep = result == 1 ? 0 : w.chainLength - w.chainLength / 2;
    const int end = wrap(w.chainStart + w.chainLength - keep);
    // Must run before chainStart moves, since recWalkerStart takes the beginning of the range from
    // it.
    recWalkerStart(end);
    // A consumer that has reached the old end goes back to waiting here, so it notes a new start
    // once cursorEnd moves.
    consumerStep(w);
    w.cursorEnd = uint16_t(end);
    w.chainStart = uint16_t(end);
    w.chainLength = uint16_t(keep);
    if (result == 1) w.chainTeam = at(end).team & 1;
}

// Takes each ring index once, in order, so that chainStart plus chainLength always lands on the
// event just seen. A repeated index returns 0 and is not counted.
int recWalkerOnEvent(int w) {
    EventWalkerState& s = recStats.walker;
    if (w == s.lastSeen) return 0;
    s.lastSeen = uint16_t(w);
    s.chainLength++;
    const MatchEventRecord& r = at(w);
    const MatchEventRecord* p = s.chainLength > 0 ? &at(w - 1) : nullptr;
    int result = 0;
    if ((r.kind >= 37 && r.kind <= 43) || r.kind == kKindFollowUp) {
        result = 1;
    } else if ((r.team & 1) != s.chainTeam && r.eventClass != 8) {
        result = 1;
    } else if (p && (p->team & 1) == (r.team & 1) && !samePlayer(*p, r) && p->x >= 0.0f && p->x > r.x &&
               recIsPassClass(p)) {
        result = 1;
    } else if (s.chainLength >= kHalveAt) {
        result = 2;
    }
    recWalkerCloseChain(&s, result);
    return result;
}

void recWalkerStep() {
    EventWalkerState& w = recStats.walker;
    // A frame without stage work lets the consumer take three steps instead of one, so it catches
    // up while the stages are idle.
    const int runs = stageStep(w) ? 1 : 3;
    for (int i = 0; i < runs; ++i) consumerStep(w);
}

// Drops the staged chain and puts the consumer in its waiting mode. The cursors and the chain's
// bounds are left as they stand.
void recWalkerStop() {
    recStats.walker.stage = 0;
    recStats.walker.consumerMode = 0;
}
