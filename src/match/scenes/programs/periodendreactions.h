// The players' reactions at the end of a period (action state 46): free
// reactions by the side's mood, walking where the side heads, keeping clear
// of the pitch's edge and of other players.
#pragma once
#include <cstdint>

struct SceneContext;
struct PersonRecord;

// One entry of the action table, index = action id 0..84.
struct PeriodEndActionEntry {
    uint16_t motion;
    uint16_t entry;  // the motion the person must play to start at the cue; 0 any
    int16_t cue;     // 1/10000 of the entry motion's play section
    uint16_t next;   // chained: the following action; else the motion that follows
    int16_t pos;     // 1/10000 of the next motion's play section; -1 the header's follow-on position
    uint16_t flags;  // bit 0 chained, bits 1-3 facing test, bit 4 the test shifts the id itself
};
constexpr int PE_ACTIONS = 85;
extern const PeriodEndActionEntry PeriodEndAction[PE_ACTIONS];

constexpr int PE_LISTS = 8;
constexpr int PE_CODES = 15;
constexpr uint8_t PE_NONE = 255;  // nothing chosen
// Action ids with a meaning of their own.
constexpr uint8_t PE_WALK_ON = 73, PE_RUN = 74, PE_JOG = 75, PE_FIRST_ALIAS = 76;

// A 256-bit set of excluded ids.
struct PeriodEndExclusions {
    uint32_t bits[8];
    void add(int id) { bits[(id >> 5) & 7] |= 1u << (id & 31); }
    bool has(int id) const { return (bits[(id >> 5) & 7] >> (id & 31)) & 1u; }
};

// The action state's hook.
void scrPeriodEndPlayer(int person);
// Weighted choice from the row of the side's code in the list; 255 none.
int scrPeriodEndPick(const SceneContext* c, int list, const PeriodEndExclusions& excluded);
// 1 when the row of the code in the list names the id (a weight of 0 included).
int scrPeriodEndListHas(int list, int code, int id);
void scrPeriodEndChooseStanding(SceneContext* c);
void scrPeriodEndChooseTurning(SceneContext* c);
void scrPeriodEndChooseWalking(SceneContext* c);
void scrPeriodEndChooseRunning(SceneContext* c);
int scrPeriodEndStartAction(SceneContext* c, int immediate);
int scrPeriodEndPlayAction(SceneContext* c);
void scrPeriodEndHeading(SceneContext* c);
void scrPeriodEndAvoid(SceneContext* c);
void scrPeriodEndEdgeGuard(SceneContext* c);
void scrPeriodEndClear(SceneContext* c);

// The action the facing test makes of an action id, and the mirror it wants
// (the motion's own mirror when the test leaves it).
struct PeriodEndFacing {
    int action;  // the action to play
    int next;    // its follow-on (action or motion)
    uint8_t mirror;
};
PeriodEndFacing scrPeriodEndFacingTest(SceneContext* c, int id);

// The person's work words of this state.
int32_t& scrPeriodEndPrevAction(PersonRecord* p);  // the previous action
int32_t& scrPeriodEndWalkChoices(PersonRecord* p);  // actions chosen from the walking list
int32_t& scrPeriodEndChaseStage(PersonRecord* p);
int32_t& scrPeriodEndEdgeCooldown(PersonRecord* p);
