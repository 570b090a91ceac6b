// The commentary's time marks and the territory measure, advanced by node 2.
#include "commentary/timemarks.h"

#include "commentary/matchview.h"

namespace {

// Keeps two tick counters, stamps occurrences with one or the other, and measures how long the
// ball stays in a depth zone. The watcher node drives it: its first step zeroes both counters, and
// the step after that counts on each run and updates the territory while the ball is in play.
// Marks copy a counter's current value, so an interval is the newest mark less the one before it.
// A reset forgets marks by kind and arms the recording of the next period start.
constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kTimeWatchPriority = 1;

// Depth zones along the attacked direction: 1 the final third's far end .. 5 the own goal.
constexpr float kZoneEdges[4] = {7961.0f, 2560.0f, -5452.5f, -10265.0f};

// With both times equal, a forgotten kind has interval 0. After one new mark at tick 100 the
// interval is 100 - 0x8FFFFFFF, which wraps to 1879048293, a very long time.
void forget(CmtMarkKind& k) {
    for (int s = 0; s < 2; s++) k.newest[s] = k.previous[s] = CMT_MARK_NEVER;
}

bool kindOk(int kind) { return kind >= 0 && kind < int(CMT_MARK_KINDS); }

}  // namespace

int cmtTimeMarksReset(CmtTimeMarks* r, int kind) {
    switch (kind) {
        case CMT_MARKS_START:
            r->ready = 1;
            r->periodStartPending = 1;
            r->ticksTotal = r->ticksInPlay = r->zoneTicks = 0;
            r->zone = r->previousZone = 0;
            for (CmtMarkKind& k : r->marks) forget(k);
            break;
        case CMT_MARKS_PERIOD:
            r->periodStartPending = 1;
            forget(r->marks[CMT_MARK_KICKOFF]);
            break;
        case CMT_MARKS_STOPPAGE:
            forget(r->marks[2]);
            forget(r->marks[4]);
            break;
        default: break;
    }
    return 1;
}

int cmtTimeMark(CmtTimeMarks* r, int kind, int side, int mode) {
    if (!kindOk(kind)) return 0;
    CmtMarkKind& k = r->marks[kind];
    side &= 1;
    // The mode is kept per kind, not per side, so both sides of a kind should be marked in the
    // same mode for their times to be comparable.
    k.mode = uint32_t(mode);
    // The old time must move down before the new one overwrites it.
    k.previous[side] = k.newest[side];
    k.newest[side] = mode == CMT_MARK_TICKS_TOTAL ? r->ticksTotal : r->ticksInPlay;
    return 1;
}

int cmtTimeMarkGet(const CmtTimeMarks* r, int kind, int side, uint32_t* out) {
    *out = kindOk(kind) ? r->marks[kind].newest[side & 1] : CMT_MARK_NEVER;
    return 1;
}

int32_t cmtTimeMarkInterval(const CmtTimeMarks* r, int kind, int side) {
    if (!kindOk(kind)) return 0;
    const CmtMarkKind& k = r->marks[kind];
    return int32_t(k.newest[side & 1] - k.previous[side & 1]);  // wraps as the signed difference of two u32 times
}

int cmtTimeMarkPeriod(CmtTimeMarks* r, int side) {
    // Only the first kick-off after a reset records the period start; later ones, as after a goal,
    // just add a mark.
    if (r->periodStartPending) {
        const int p = cmtMvPeriod();
        if (p >= 0 && p < int(CMT_PERIODS)) r->periodStart[p] = r->ticksInPlay;
        r->periodStartPending = 0;
    }
    return cmtTimeMark(r, CMT_MARK_KICKOFF, side, CMT_MARK_TICKS_IN_PLAY);
}

uint32_t cmtTimeMarkPeriodStart(const CmtTimeMarks* r, int period) {
    return period >= 0 && period < int(CMT_PERIODS) ? r->periodStart[period] : 0;
}

int cmtTerritoryGet(const CmtTimeMarks* r, uint32_t* ticks, uint32_t* zone) {
    if (r->zone == 0) {
        *ticks = *zone = 0;
        return 0;
    }
    *ticks = r->zoneTicks;
    *zone = r->zone;
    return 1;
}

uint32_t cmtTerritoryZone(float x) {
    for (uint32_t i = 0; i < 4; i++)
        if (x > kZoneEdges[i]) return i + 1;
    return 5;
}

int cmtTerritoryUpdate(CmtTimeMarks* r) {
    const int t = cmtMvLastToucher(0), u = cmtMvLastToucher(1);
    if (t == kNoPerson) return 0;
    float ball[3];
    cmtMvBallPos(ball);
    // The depth is turned to the toucher's own direction, so a zone number means the same for
    // either side.
    const uint32_t z = cmtTerritoryZone(cmtMvOriented(t, ball[0], 1));
    if (t == r->zoneToucher) {
        if (z == r->zone) {
            r->zoneTicks++;
            return 1;
        }
    } else {
        // A pass between team-mates keeps the spell: the same side still has the ball.
        if (u != kNoPerson && cmtMvSide(u) == cmtMvSide(t)) {
            r->zoneTicks++;
            return 1;
        }
        r->zoneToucher = uint8_t(t);
    }
    r->previousZone = r->zone;
    r->zone = z;
    // The tick that opens a spell is not counted, so after three ticks in a zone this reads 2.
    r->zoneTicks = 0;
    return 1;
}

CmtNode* cmtCreateTimeWatcher(void* const links[CMT_NODE_ARGS]) {
    CmtNode* n = cmtNodeCreate(CMT_NODE_TIME_WATCH, cmtTimeWatchStart, kTimeWatchPriority);
    cmtNodeSetArgs(n, links);
    return n;
}

uint32_t cmtTimeWatchStart(CmtNode* node) {
    auto* r = static_cast<CmtTimeMarks*>(node->args[0]);
    if (r) r->ticksInPlay = r->ticksTotal = 0;
    cmtNodeSetNext(node, cmtTimeWatch);
    return 1;
}

uint32_t cmtTimeWatch(CmtNode* node) {
    auto* r = static_cast<CmtTimeMarks*>(node->args[0]);
    if (!r) return 1;
    r->ticksTotal++;
    // Territory is updated only here, which is what makes zoneTicks count in-play ticks.
    if (cmtMvInPlay()) {
        r->ticksInPlay++;
        cmtTerritoryUpdate(r);
    }
    return 1;
}
