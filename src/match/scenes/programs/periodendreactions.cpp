/*
 * Moves one player per call through his reaction to the end of a period: a short run-out, then
 * walking or running toward a target, broken up by actions drawn from weighted tables. The
 * person's actionStep holds the state, and its high four bits pick the group function that runs.
 * Choosers leave a request in the actor's reaction field; scrPeriodEndStartAction turns it into a
 * motion once the current one reaches the right point, and scrPeriodEndPlayAction follows that
 * motion back into a gait. scrPeriodEndHeading writes the target which movement, choosers and
 * facing test read, so it has to run before them.
 */
#include "match/scenes/programs/periodendreactions.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/camera/records/records.h"
#include "match/control/motion/netkeepout.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/lookpass.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/placement.h"
#include "match/scenes/framework/playback.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/scenes/programs/grouproutines.h"
#include "match/teamai/formplace.h"
#include "match/teamai/personstate.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

// Rows with this value have flag bit 0 clear, so scrPeriodEndPlayAction ends them through
// sysMotionChainNext and does not read the position. A row with bit 0 set would have it turned
// into 0.
constexpr int16_t KEEP = -1;  // the follow-on position the ended motion's header names

}  // namespace

// clang-format off
const PeriodEndActionEntry PeriodEndAction[PE_ACTIONS] = {
    {0, 0, 0, 0, 0, 0},
    {1293, 1034, 9000, 1034, 5500, 0}, {1294, 1034, 3500, 1034, 9000, 0},
    {1235, 1035, 9000, 1035, 5000, 0}, {1236, 1035, 4000, 1035, 5000, 0},
    {1060, 908, 0, 908, 0, 0},         {1013, 908, 7352, 908, 5000, 0},
    {1016, 908, 9411, 908, 0, 0},      {1017, 908, 2058, 908, 9705, 0},
    {1042, 908, 9411, 908, 5000, 0},   {1275, 908, 9411, 908, 0, 0},
    {1114, 908, 5000, 908, 5000, 0},   {1126, 908, 4117, 908, 7647, 0},
    {1087, 1161, 0, 908, 4705, 0},     {1052, 1161, 0, 908, 4705, 0},
    {1061, 1161, 0, 1161, 0, 0},       {1062, 1161, 0, 1161, 0, 0},
    {1080, 1161, 0, 1161, 0, 0},       {1117, 908, 4705, 1161, 0, 0},
    {1113, 1161, 4705, 908, 0, 0},     {1047, 0, 0, 21, 0, 0xd},
    {1050, 0, 0, 23, 0, 1},            {1049, 0, 0, 23, 0, 1},
    {1051, 0, 0, 40, 5333, 1},         {1054, 692, 5625, 25, 0, 0xd},
    {1058, 0, 0, 908, 0, 0},           {1057, 0, 0, 908, 0, 0},
    {1088, 0, 0, 28, 0, 0xd},          {1092, 0, 0, 40, 1000, 1},
    {1091, 0, 0, 40, 333, 1},          {1071, 908, 4705, 48, 0, 0xd},
    {1208, 0, 0, 32, 0, 0xd},          {1211, 0, 0, 908, 5000, 0},
    {1209, 0, 0, 908, 5000, 0},        {1039, 0, 0, 35, 0, 0xd},
    {1041, 0, 0, 908, 2941, 0},        {1040, 0, 0, 908, 0, 0},
    {1095, 1161, 0, 38, 0, 0xd},       {1097, 0, 0, 40, 9666, 1},
    {1096, 0, 0, 40, 9666, 1},         {1098, 0, 0, 908, 9705, 0},
    {1048, 1161, 0, 42, 0, 0xd},       {1130, 0, 0, 908, 5000, 0},
    {1131, 0, 0, 908, 5000, 0},        {1056, 1161, 0, 46, 4666, 0x1d},
    {1055, 1161, 0, 46, 4666, 1},      {1157, 0, 0, 40, 8333, 1},
    {1070, 1161, 0, 48, 0, 0xd},       {1073, 0, 0, 50, 0, 1},
    {1072, 0, 0, 50, 0, 1},            {1074, 0, 0, 908, 8235, 0},
    {1081, 1161, 0, 52, 0, 0xd},       {1084, 0, 0, 40, 0, 1},
    {1083, 0, 0, 40, 0, 1},            {1023, 1161, 0, 56, 0, 0x1d},
    {1024, 1161, 0, 56, 8888, 1},      {1022, 0, 0, 1034, 9500, 0},
    {1026, 1161, 0, 59, 0, 0x1d},      {1027, 1161, 0, 59, 8888, 1},
    {1025, 0, 0, 908, 6764, 0},        {1069, 0, 0, 908, 0, 8},
    {1089, 0, 0, 908, 9705, 8},        {1093, 692, 5000, 908, 0, 8},
    {1053, 1161, 0, 1167, 9705, 8},    {1094, 1161, 0, 908, 5000, 8},
    {1213, 1161, 0, 908, 9705, 8},     {1214, 1161, 0, 908, 588, 8},
    {1246, 1161, 0, 908, 5000, 8},     {1247, 1161, 0, 908, 5000, 8},
    {1268, 1161, 0, 1161, 0, 8},       {1274, 1161, 0, 1033, 5000, 8},
    {1019, 0, 0, 908, 294, 8},         {1284, 0, 0, 1166, 0, 8},
    {908, 0, 0, 908, 0, 0},            {704, 0, 0, 704, 0, 0},
    {908, 0, 0, 908, 0, 0},            {1434, 1161, 0, 908, KEEP, 8},
    {1435, 1161, 0, 908, KEEP, 8},     {1436, 1161, 0, 908, KEEP, 8},
    {1437, 908, 6764, 1161, KEEP, 8},  {1443, 1161, 0, 908, 3235, 0},
    {1442, 908, 0, 1161, 0, 0},        {1434, 1090, 0, 1166, KEEP, 0},
    {1435, 1090, 0, 1166, KEEP, 0},    {1438, 1090, 0, 1166, KEEP, 0},
};
// clang-format on

namespace {

// One row of a choice list: (id, weight percent) pairs.
struct ChoicePair {
    // A weight of 0 makes an id a member without a chance: scrPeriodEndListHas finds it, but
    // scrPeriodEndPick cannot land on it, because subtracting 0 does not take the draw below zero.
    uint8_t id, weight;
};
struct ChoiceRow {
    uint8_t count;
    // Twelve is the length of the longest row, so a thirteenth pair needs a larger array here.
    // Shorter rows are padded with zero pairs, which is why the loops stop at count.
    ChoicePair pair[12];
};

// clang-format off
constexpr uint8_t countPairs(std::initializer_list<ChoicePair> l) { return uint8_t(l.size()); }
// Expands its pairs twice, once to count them and once to fill the array, so the count cannot
// drift from the row.
#define R(...) {countPairs({__VA_ARGS__}), {__VA_ARGS__}}
// Indexed by list, then by the team's reaction code. A row may add up to less than 100, and the
// rest is the chance of no choice: list 4, code 8 sums to 73, so with nothing excluded a draw of
// 73 or more gives PE_NONE.
const ChoiceRow kRows[PE_LISTS][PE_CODES] = {
    {  // 0: a fresh start, moving fast
        R({34, 100}), R({27, 34}, {61, 33}, {34, 33}), R({27, 34}, {61, 33}, {34, 33}),
        R({31, 60}, {34, 20}, {72, 20}), R({27, 50}, {61, 50}), R({27, 34}, {61, 33}, {34, 33}),
        R({20, 30}, {24, 20}, {60, 20}, {62, 30}), R({20, 35}, {24, 35}, {60, 30}),
        R({31, 40}, {72, 60}), R({31, 40}, {72, 60}), R({31, 50}, {72, 50}), R({31, 50}, {72, 50}),
        R({34, 100}), R({24, 50}, {34, 50}), R({34, 100}),
    },
    {  // 1: walking
        R({7, 70}, {18, 30}), R({30, 50}, {18, 50}), R({30, 30}, {18, 70}), R({7, 70}, {18, 30}),
        R({30, 60}, {18, 40}), R({30, 40}, {18, 60}),
        R({13, 10}, {16, 35}, {14, 35}, {81, 20}), R({13, 10}, {16, 35}, {14, 35}, {81, 20}),
        R({9, 30}, {10, 30}, {7, 20}, {79, 20}), R({9, 30}, {10, 30}, {7, 20}, {79, 20}),
        R({9, 20}, {10, 20}, {7, 30}, {79, 30}), R({9, 20}, {10, 30}, {7, 20}, {79, 30}),
        R({9, 50}, {7, 50}), R({30, 70}, {18, 30}), R({18, 100}),
    },
    {  // 2: standing
        R({73, 100}), R({73, 40}, {37, 15}, {47, 15}, {15, 15}, {63, 15}),
        R({73, 60}, {37, 10}, {47, 10}, {15, 10}, {63, 10}),
        R({69, 20}, {57, 20}, {65, 20}, {66, 10}, {67, 10}, {68, 20}),
        R({37, 20}, {51, 20}, {47, 15}, {15, 15}, {17, 10}, {41, 10}, {63, 20}),
        R({37, 20}, {51, 10}, {47, 20}, {15, 10}, {17, 20}, {63, 20}),
        R({44, 20}, {13, 10}, {62, 10}, {16, 20}, {14, 20}, {80, 20}),
        R({44, 10}, {13, 10}, {62, 10}, {16, 20}, {14, 25}, {80, 25}),
        R({54, 10}, {65, 10}, {66, 10}, {67, 10}, {68, 10}, {73, 5}, {76, 10}, {77, 5}, {78, 10}, {82, 5}, {83, 10}, {84, 5}),
        R({54, 10}, {65, 10}, {66, 10}, {67, 10}, {68, 5}, {73, 10}, {76, 5}, {77, 10}, {78, 5}, {82, 10}, {83, 5}, {84, 10}),
        R({54, 5}, {65, 10}, {66, 5}, {67, 10}, {68, 5}, {73, 10}, {76, 5}, {77, 10}, {78, 10}, {82, 10}, {83, 10}, {84, 10}),
        R({54, 10}, {65, 5}, {66, 10}, {67, 5}, {68, 10}, {73, 5}, {76, 10}, {77, 5}, {78, 10}, {82, 10}, {83, 10}, {84, 10}),
        R({57, 70}), R({51, 25}, {47, 25}, {15, 25}, {41, 25}), R({37, 100}),
    },
    {  // 3: turning away
        R({37, 50}, {73, 50}), R({37, 50}, {47, 50}), R({37, 50}, {47, 50}), R({57, 60}, {67, 40}),
        R({37, 55}, {47, 45}), R({37, 50}, {47, 50}), R({37, 50}, {47, 50}), R({37, 50}, {73, 50}),
        R({54, 40}, {67, 20}, {68, 10}, {65, 30}), R({54, 40}, {67, 20}, {68, 10}, {65, 30}),
        R({54, 40}, {67, 20}, {68, 10}, {65, 30}), R({54, 40}, {67, 20}, {68, 10}, {65, 30}),
        R({57, 50}, {73, 50}), R({47, 45}, {73, 55}), R({73, 100}),
    },
    {  // 4: walking, on the way
        R({5, 35}, {8, 35}, {11, 10}, {74, 20}), R({5, 30}, {8, 25}, {6, 25}, {11, 10}, {74, 10}),
        R({5, 30}, {8, 25}, {6, 25}, {11, 10}, {74, 10}),
        R({5, 10}, {8, 5}, {6, 10}, {7, 30}, {9, 20}, {10, 20}, {11, 5}),
        R({5, 30}, {8, 30}, {6, 15}, {11, 10}), R({5, 28}, {8, 28}, {6, 22}, {11, 10}),
        R({5, 25}, {8, 25}, {6, 25}), R({5, 25}, {8, 25}, {6, 25}),
        R({6, 3}, {7, 15}, {9, 10}, {10, 10}, {73, 15}, {12, 15}, {75, 5}),
        R({6, 3}, {7, 15}, {9, 10}, {10, 10}, {73, 15}, {12, 15}, {75, 5}),
        R({6, 3}, {7, 15}, {9, 10}, {10, 10}, {73, 15}, {12, 15}, {75, 5}),
        R({6, 3}, {7, 15}, {9, 10}, {10, 10}, {73, 15}, {12, 15}, {75, 5}),
        R({5, 50}, {9, 50}), R({5, 30}, {11, 10}, {73, 60}), R({73, 100}),
    },
    {  // 5: running
        R({74, 100}), R({74, 100}), R({74, 100}), R({74, 100}), R({74, 100}), R({74, 100}),
        R({74, 100}), R({74, 100}),
        R({3, 20}, {4, 15}, {1, 20}, {2, 15}, {75, 20}), R({3, 20}, {4, 15}, {1, 20}, {2, 15}, {75, 20}),
        R({3, 20}, {4, 15}, {1, 20}, {2, 15}, {75, 20}), R({3, 20}, {4, 15}, {1, 20}, {2, 15}, {75, 20}),
        R({74, 100}), R({74, 100}), R({74, 100}),
    },
    {  // 6: routine kinds, players
        R({9, 25}, {10, 25}, {11, 25}, {12, 25}), R({10, 20}, {11, 25}, {12, 25}),
        R({10, 20}, {11, 25}, {12, 25}, {7, 0}, {8, 0}),
        R({0, 20}, {1, 20}, {2, 20}, {3, 10}, {4, 10}, {5, 10}, {10, 10}, {7, 0}, {8, 0}),
        R({3, 10}, {4, 10}, {5, 10}, {10, 10}, {7, 0}, {8, 0}),
        R({3, 25}, {4, 25}, {5, 25}, {10, 10}, {7, 0}, {8, 0}),
        R({7, 30}, {8, 30}, {13, 30}), R({7, 30}, {8, 30}, {13, 30}, {5, 10}),
        R({6, 35}, {15, 35}, {16, 30}, {7, 0}, {8, 0}), R({6, 35}, {15, 35}, {16, 30}, {7, 0}, {8, 0}),
        R({6, 15}, {15, 35}, {16, 20}, {3, 15}, {4, 15}, {7, 0}, {8, 0}),
        R({6, 35}, {15, 35}, {16, 30}, {7, 0}, {8, 0}),
        R({255, 100}), R({255, 100}), R({255, 100}),
    },
    {  // 7: routine kinds, goalkeepers
        R({255, 100}), R({255, 100}), R({255, 100}),
        R({255, 100}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}),
        R({255, 100}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}),
        R({255, 100}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}),
        R({255, 100}, {3, 0}, {4, 0}, {5, 0}, {7, 0}, {8, 0}),
        R({13, 30}, {7, 10}, {8, 10}, {5, 10}, {255, 40}, {3, 0}, {4, 0}, {5, 0}),
        R({14, 32}, {17, 32}, {18, 32}, {15, 2}, {16, 2}, {3, 0}, {4, 0}, {5, 0}),
        R({14, 32}, {17, 32}, {18, 32}, {15, 2}, {16, 2}, {3, 0}, {4, 0}, {5, 0}),
        R({14, 25}, {17, 25}, {18, 25}, {3, 10}, {4, 10}, {15, 3}, {16, 2}, {3, 0}, {4, 0}, {5, 0}),
        R({14, 30}, {17, 30}, {18, 30}, {15, 5}, {16, 5}, {3, 0}, {4, 0}, {5, 0}),
        R({255, 100}), R({255, 100}), R({255, 100}),
    },
};
#undef R
// clang-format on

PersonRecord* personOf(int n) { return &mtPersons[scrScenePersonIndex(uint32_t(n))]; }
int teamOf(const SceneContext* c) { return c->person->team & 1; }
int codeOf(const SceneContext* c) { return PeriodEndWork.reaction[teamOf(c)]; }
// Under these two codes scrPeriodEndHeading sends a player to teammates one after another instead
// of to the team's fixed heading.
bool chaseCode(int code) { return code == 8 || code == 9; }

// Squared, so the limits it is compared with are squares too: 9000000 is 3000 units and 1048576 is
// 1024.
int64_t targetDistSq(const PersonRecord* p) { return mtDistSqWhole(p->pos[0], p->pos[2], p->targetX, p->targetZ); }
uint32_t targetDir(const PersonRecord* p) { return mtAngleTo(p->pos[0], p->pos[2], p->targetX, p->targetZ) & 0xffff; }
// Angles count 65536 to the full turn, so 8192 is 45 degrees and 16384 is 90.
uint32_t targetOff(const PersonRecord* p) { return mtAngleDiff(p->facing, targetDir(p)) & 0xffff; }

// The point d units along angle a from (x, z): 0 toward +x, 16384 toward -z.
void along(float x, float z, uint32_t a, float d, float* ox, float* oz) {
    *ox = x + float(mtCosMul(a & 0xffff, int32_t(d)));
    *oz = z + float(mtNegSinMul(a & 0xffff, int32_t(d)));
}
void targetAhead(PersonRecord* p, float d) { along(p->pos[0], p->pos[2], p->facing, d, &p->targetX, &p->targetZ); }

int moveStep(SceneContext* c) { return scrActorMoveTo(c, c->person->targetX, c->person->targetZ); }

// A level score counts as not leading, for both teams.
bool sideLeads(const SceneContext* c) {
    const int t = teamOf(c);
    return recGetTeamScore(t, 1) > recGetTeamScore(t ^ 1, 1);
}

// A nonzero work84 marks the actor as taken by a group routine. The chase skips such teammates,
// and scrPeriodEndClear resets the mark.
bool inRoutine(int person) { return SceneActors[scrScenePersonIndex(uint32_t(person))].work84 != 0; }

// The alias actions of the reaction set: only those the set's action mask
// allows, none without the set.
void excludeAliases(PeriodEndExclusions& ex) {
    const bool loaded = resIsLoaded(5) != 0;
    // Bit 0 of the mask belongs to PE_FIRST_ALIAS and bit 31 to the id 31 above it, so a new alias
    // id has to keep its place in this order.
    for (int id = PE_FIRST_ALIAS; id < PE_FIRST_ALIAS + 32; id++)
        if (!loaded || !((PeriodEndWork.actionMask >> (id - PE_FIRST_ALIAS)) & 1u)) ex.add(id);
}

// The player himself is taken out of the count, so his own current action does not block him.
int othersPlaying(const SceneContext* c, int id) {
    return scrCountRole(uint8_t(id)) - (c->actor->role == id ? 1 : 0);
}

bool motionIn(int m, std::initializer_list<int> set) {
    for (int v : set)
        if (m == v) return true;
    return false;
}

void setStep(SceneContext* c, int step) { c->person->actionStep = uint16_t(step); }

}  // namespace

// These four accessors borrow movement, strike and state fields of the person record for the
// length of the scene. Other code that writes wantSpeed while the scene runs would change which
// action counts as the last one. scrPeriodEndClear sets all four to 0.
int32_t& scrPeriodEndPrevAction(PersonRecord* p) { return p->wantSpeed; }
int32_t& scrPeriodEndWalkChoices(PersonRecord* p) { return p->strikeDir; }
// 0 asks scrPeriodEndHeading for a new chase target, 1 means the player is on his way to one.
int32_t& scrPeriodEndChaseStage(PersonRecord* p) { return p->strikeSpeed; }
int32_t& scrPeriodEndEdgeCooldown(PersonRecord* p) { return p->stateWordB; }

int scrPeriodEndListHas(int list, int code, int id) {
    if (list < 0 || list >= PE_LISTS || code < 0 || code >= PE_CODES) return 0;
    const ChoiceRow& row = kRows[list][code];
    for (int k = 0; k < row.count; k++)
        if (row.pair[k].id == id) return 1;
    return 0;
}

// Draws one id from the row with the excluded ones left out, the others keeping their proportions.
// PE_NONE comes back when the weights do not cover the draw or nothing is left to pick.
int scrPeriodEndPick(const SceneContext* c, int list, const PeriodEndExclusions& excluded) {
    const int code = codeOf(c);
    if (list < 0 || list >= PE_LISTS || code >= PE_CODES) {
        // The number is drawn and dropped so that a call without a row uses up one random number,
        // just like a call with one.
        mtRandom(100);
        return PE_NONE;
    }
    const ChoiceRow& row = kRows[list][code];
    int excludedWeight = 0;
    for (int k = 0; k < row.count; k++)
        if (excluded.has(row.pair[k].id)) excludedWeight += row.pair[k].weight;
    // The draw is shrunk to the weight that remains. List 2, code 1 without 15 and 47 loses 30, so
    // a draw of 80 becomes 56; taking off 40 for 73 and 15 for 37 leaves 1, and the 15 of id 63
    // takes it below zero, so 63 is chosen.
    int32_t r = mtRandom(100) * (100 - excludedWeight) / 100;
    for (int k = 0; k < row.count; k++) {
        if (excluded.has(row.pair[k].id)) continue;
        r -= row.pair[k].weight;
        if (r < 0) return row.pair[k].id;
    }
    return PE_NONE;
}

// Picks the first action after the run-out. Unlike the walking choice it does not end without a
// request, since PE_WALK_ON stands in for an empty, repeated or overcrowded choice.
void scrPeriodEndChooseStanding(SceneContext* c) {
    PersonRecord* p = c->person;
    PeriodEndExclusions ex{};
    excludeAliases(ex);
    // Actions 15 and 47 stay possible just for a player whose side is not ahead and who has 20
    // percent stamina or less.
    if (sideLeads(c) || taiGetStaminaPercent(p->index) > 20) {
        ex.add(15);
        ex.add(47);
    }
    // Actions 65 to 68 need a target at least 45 degrees off the way the player faces.
    if (targetOff(p) < 8192)
        for (int id = 65; id <= 68; id++) ex.add(id);
    // The speed selects the list: above 1664 the fresh start, from 1 to 1664 walking, and 0
    // standing.
    const int list = p->runSpeed > 1664 ? 0 : p->runSpeed > 0 ? 1 : 2;
    int id = scrPeriodEndPick(c, list, ex);
    if (list == 0) {
        // Not too many players at one fresh-start action.
        if ((id == 24 || id == 41 || id == 44 || id == 61) && scrCountRole(uint8_t(id)) >= 3) id = PE_WALK_ON;
        // Action 27 has room for one more than those above: a player still joins when three are at
        // it, while the others turn a fourth away.
        if (id == 27 && scrCountRole(27) > 3) id = PE_WALK_ON;
    }
    if (id == PE_NONE || id == scrPeriodEndPrevAction(p)) id = PE_WALK_ON;
    c->actor->reaction = uint16_t(id);
}

// Used when an action has ended with the player facing well away from his target. Here 65 to 68
// need 90 degrees, twice the limit of the standing choice.
void scrPeriodEndChooseTurning(SceneContext* c) {
    PersonRecord* p = c->person;
    PeriodEndExclusions ex{};
    excludeAliases(ex);
    if (targetOff(p) < 16384)
        for (int id = 65; id <= 68; id++) ex.add(id);
    int id = scrPeriodEndPick(c, 3, ex);
    if (id == PE_NONE || id == scrPeriodEndPrevAction(p)) id = PE_WALK_ON;
    c->actor->reaction = uint16_t(id);
}

// A refused choice returns without touching the request, so the player simply walks on and a later
// frame tries again.
void scrPeriodEndChooseWalking(SceneContext* c) {
    PersonRecord* p = c->person;
    PeriodEndExclusions ex{};
    excludeAliases(ex);
    // Outside the chase codes, 9 and 10 can come up only as a player's first walking choice; the
    // counter raised at the end of this function shuts them out afterwards.
    if (scrPeriodEndWalkChoices(p) > 0 && !chaseCode(codeOf(c))) {
        ex.add(9);
        ex.add(10);
    }
    const int id = scrPeriodEndPick(c, 4, ex);
    if (id == PE_NONE || id == scrPeriodEndPrevAction(p)) return;
    // An id below PE_WALK_ON is given up if another player is already at it, so two players do not
    // do the same thing on the way.
    if (id < PE_WALK_ON && othersPlaying(c, id) > 0) return;
    const bool near = targetDistSq(p) < 9000000;  // 3000 units
    // A run needs at least 3000 units to go, and a player under 20 percent stamina is refused half
    // the time. The jog below is the reverse and is taken just within that distance.
    if (id == PE_RUN && ((taiGetStaminaPercent(p->index) < 20 && mtRandom(2) == 0) || near)) return;
    if (id == PE_JOG && !near) return;
    c->actor->reaction = uint16_t(id);
    scrPeriodEndWalkChoices(p)++;
}

void scrPeriodEndChooseRunning(SceneContext* c) {
    const PeriodEndExclusions ex{};
    const int id = scrPeriodEndPick(c, 5, ex);
    if (id == PE_NONE || (id == PE_JOG && targetDistSq(c->person) >= 9000000)) return;
    c->actor->reaction = uint16_t(id);
}

// Works out which variant of an action fits the angle to the target. Bits 1 to 3 of the flags
// select the test; bit 4 says whether the variant shifts the action itself or its follow-on row.
// Action 54 with the target 120 degrees off becomes 55, whereas action 20 stays 20 and its
// follow-on goes from 21 to 22.
PeriodEndFacing scrPeriodEndFacingTest(SceneContext* c, int id) {
    PersonRecord* p = c->person;
    const PeriodEndActionEntry& e = PeriodEndAction[id];
    PeriodEndFacing f{id, e.next, p->motion ? p->motion->mirror : uint8_t(0)};
    const int test = e.flags & 0xe;
    // Other rows keep the motion's current mirroring and leave wantDir alone.
    if (test != 4 && test != 8 && test != 12 && test != 14) return f;
    const uint32_t dir = targetDir(p);
    const uint32_t off = mtAngleDiff(p->facing, dir) & 0xffff;
    int add = 0;
    if (test == 12 && off >= 18204) add = 1;  // 100 degrees or more
    // Three variants: under 7281 (40 degrees) the base one, up to 100 degrees the next, beyond
    // that the one after.
    if (test == 14) add = off > 18204 ? 2 : off >= 7281 ? 1 : 0;
    if (e.flags & 0x10) {
        f.action = id + add < PE_ACTIONS ? id + add : id;
        f.next = PeriodEndAction[f.action].next;
    } else {
        f.next = e.next + add;
    }
    p->wantDir = uint16_t(dir);
    // The 16-bit wrap makes this a test of side: facing 20000 with the target at 10000 gives 10000
    // and mirrors, facing 10000 with the target at 20000 gives 55536 and does not.
    f.mirror = uint16_t(p->facing - dir) <= 32768 ? 1 : 0;
    return f;
}

// Tries to carry out the request. A return of 1 means that the step has moved to a played action
// or back to step 2; walking on and running are accepted but return 0. While the cue is not
// reached, the request stays in place, so callers repeat the call each frame.
int scrPeriodEndStartAction(SceneContext* c, int immediate) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    const int id = a->reaction;
    if (id == a->role || id == 0 || id >= PE_ACTIONS) return 0;
    const int step = p->actionStep;
    if (id == PE_WALK_ON || id == PE_RUN) {
        // For a random time of up to three seconds scrPeriodEndHeading sends the player straight
        // ahead before he takes up his target again.
        a->work88 = uint32_t(mtRandom(int32_t(3 * scrFramesPerSecond())));
        a->role = uint8_t(id);
        a->reaction = 0;
        // Steps 20 and 21 are already the walk, so setting 16 there would needlessly restart the
        // movement. Step 50 has the same role for running.
        if (id == PE_WALK_ON && step != 20 && step != 21) setStep(c, 16);
        if (id == PE_RUN && step != 50) setStep(c, 48);
        return 0;
    }
    if (id == PE_JOG) {
        // Back to step 2, where a new action is chosen at once.
        setStep(c, 2);
        a->role = 0;
        a->reaction = 0;
        return 1;
    }
    MotionCtrl* m = p->motion;
    if (!m) return 0;
    const PeriodEndFacing f = scrPeriodEndFacingTest(c, id);
    const PeriodEndActionEntry& e = PeriodEndAction[f.action];
    // An immediate start puts 0 in place of the entry motion, the value that rows without one
    // carry.
    const int entry = immediate ? 0 : e.entry;
    const int cur = m->motionId;
    // If the mirroring is about to change, the cue moves by half a cycle, as the other foot then
    // leads. Action 30's cue of 4705 becomes 9705.
    const int cue = m->mirror != f.mirror ? (e.cue + 5000) % 10000 : e.cue;
    if (mtMotionIn(uint32_t(entry), MOTIONS_SCENE_WALK)) {
        // A walking entry waits for the cue just while the player really walks; from any other
        // motion the action starts straight away.
        if (mtMotionIn(uint32_t(cur), MOTIONS_SCENE_WALK) && !sysMotionIsAtPos(m, cue)) return 0;
    } else if (entry == 704 || (entry >= 1032 && entry <= 1036)) {
        // A jogging entry is stricter: without one of these motions playing, the request keeps
        // waiting.
        if (!(cur == 704 || (cur >= 1032 && cur <= 1036))) return 0;
        if (!sysMotionIsAtPos(m, cue)) return 0;
    }
    if (cur != e.motion) {
        sysMotionStart(m, e.motion, 0);
        p->wantDir = uint16_t(targetDir(p));
        // The two slow alias reactions run at half the bank's frame step.
        if (f.action == 78 || f.action == 79) m->speed = 0.5f;
        if (immediate || e.motion != e.entry) sysMotionBlendFromPose(m, 8);
    }
    m->mirror = f.mirror;
    // A random factor from 0.9 to 1.099 keeps players with the same action from moving in step.
    m->speed *= 0.9f + float(mtRandom(200)) * 0.001f;
    setStep(c, 17);
    // The timer field holds the table row being played, while role keeps the id that was asked
    // for. Action 54 started as its variant leaves 55 here and 54 in role, and down a chain only
    // the row changes.
    a->timer = uint16_t(f.action);
    a->role = uint8_t(id);
    scrPeriodEndPrevAction(p) = id;
    a->reaction = 0;
    return 1;
}

// Advances the played action and returns 1 in the frame it gives way to walking or running. Action
// 20 shows a whole chain: 20, then 21 or 22 by the facing, then 23, then 40, whose clear bit 0
// ends it.
int scrPeriodEndPlayAction(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    MotionCtrl* m = p->motion;
    if (!m) return 0;
    scrMotionAdvance(c);
    const int playing = a->timer < PE_ACTIONS ? a->timer : 0;
    if (playing == 13 || playing == 14 || playing == 16 || playing == 80) {
        // Held in the loop while nobody of the other side is near; an empty
        // list counts as nobody near.
        const uint8_t o = p->nearest[(p->side ^ 1) & 1][0];
        // 4194304 is 2048 squared.
        const bool far = o == 255 || p->distTo[scrScenePersonIndex(o)] > 4194304u;
        if (far && !sysMotionEnded(m)) sysMotionKeepInLoop(m);
    }
    if (!sysMotionEnded(m)) return 0;
    const PeriodEndActionEntry& e = PeriodEndAction[playing];
    // With bit 0 clear, next is a motion number and its gait decides between step 16 and step 48.
    // With bit 0 set, next is another row of the action table.
    if (!(e.flags & 1)) {
        const int g = scrGaitOfMotion(e.next);
        const bool walking = g == 0 || g == 1;
        if (walking)
            setStep(c, 16);
        else if (g >= 2 && g <= 4)
            setStep(c, 48);
        else
            setStep(c, p->runSpeed < 1665 ? 16 : 48);
        sysMotionChainNext(m);
        if (walking) sysMotionBlendFromPose(m, 8);
        // With role back at 0 the player no longer counts toward the limits on an action, and
        // scrPeriodEndPrevAction alone remembers what he did.
        a->role = 0;
        return 1;
    }
    const PeriodEndFacing f = scrPeriodEndFacingTest(c, playing);
    const int following = f.next > 0 && f.next < PE_ACTIONS ? f.next : PE_WALK_ON;
    const uint8_t before = m->mirror;
    // The start position comes from the row that has just ended, not from the one that follows.
    sysMotionStartChained(m, PeriodEndAction[following].motion, e.pos < 0 ? 0 : e.pos);
    if (f.mirror != before) {
        m->mirror = f.mirror;
        sysMotionBlendFromPose(m, 8);
    }
    a->timer = uint16_t(following);
    return 0;
}

// Bends the target around the nearer person within 2048 units, if there is one. Index 0 means
// nobody was found.
void scrPeriodEndAvoid(SceneContext* c) {
    PersonRecord* p = c->person;
    const uint32_t dir = targetDir(p);
    const int a = scrFindPersonInDirection(c, uint16_t(dir), 2048, 0);
    const int b = scrFindPersonInDirection(c, uint16_t(dir), 2048, 1);
    int blocker = a;
    if (b && (!a || p->distTo[b] < p->distTo[a])) blocker = b;
    if (!blocker) return;
    const uint32_t w = scrTurnSideFor(c, scrGetContext(uint32_t(blocker))) > 0 ? p->moveDir - 2048u : p->moveDir + 2048u;
    const uint32_t turned = mtAngleApproach(w & 0xffff, dir, 2048);
    // The detour overwrites the target. Fixed headings are set again on the next call, but a
    // chasing player keeps the detour point until he comes within 1024 units of it.
    along(p->pos[0], p->pos[2], turned, 2048.0f, &p->targetX, &p->targetZ);
}

// Sets the target for this frame, from the first that applies: straight ahead while work88 runs,
// the team's heading, or the chase. It counts work88 down itself, so a second call in one frame
// shortens that time.
void scrPeriodEndHeading(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    if (a->work88 > 0) {
        targetAhead(p, 1024.0f);
        a->work88--;
    } else if (!chaseCode(codeOf(c))) {
        const float x = p->pos[0], z = p->pos[2];
        switch (PeriodEndWork.heading[teamOf(c)]) {
        case 0: p->targetX = x, p->targetZ = 15712.2f; break;
        case 1: p->targetX = x, p->targetZ = -15712.2f; break;
        case 2: p->targetX = -24237.0f, p->targetZ = z; break;
        case 3: p->targetX = 24237.0f, p->targetZ = z; break;
        case 4: p->targetX = 0.0f, p->targetZ = 15712.2f; break;
        case 5:
            if (p->index == 1 || p->index == 12) {
                p->targetX = p->side == 0 ? 13209.0f : -13209.0f;
                p->targetZ = 0.0f;
            } else {
                // Maps persons 12 to 22 onto their own team's slots, so person 14 uses slot 3.
                const int slot = p->index > 11 ? p->index - 11 : p->index;
                const float s = p->side == 0 ? -1.0f : 1.0f;
                p->targetX = s * float(KickoffFormationTable[p->team & 1][slot][0]);
                p->targetZ = s * float(KickoffFormationTable[p->team & 1][slot][1]);
            }
            break;
        default: break;
        }
    } else if (scrPeriodEndChaseStage(p) == 0) {
        bool taken = false;
        for (int k = 0; k < 4 && !taken; k++) {
            const uint8_t n = p->nearest[p->side & 1][k];
            // 255 marks the end of the list of nearest persons.
            if (n == 255) break;
            const PersonRecord* o = personOf(n);
            if (!o->motion || o->motion->active != 1) continue;
            if (std::abs(int32_t(o->pos[0])) >= 13465 || std::abs(int32_t(o->pos[2])) >= 8729) continue;
            if (inRoutine(o->index) || scrIsTreatedInjured(o->index)) continue;
            // A teammate within 2048 units is passed over, so the player does not pick the one he
            // has just reached.
            if (mtDistSqWhole(p->pos[0], p->pos[2], o->pos[0], o->pos[2]) <= 4194304) continue;
            p->targetX = o->pos[0];
            p->targetZ = o->pos[2];
            taken = true;
        }
        if (!taken) {
            const uint32_t d = mtAngleTo(p->pos[0], p->pos[2], 0.9f * p->pos[0], 15712.2f);
            along(p->pos[0], p->pos[2], d, 3840.0f, &p->targetX, &p->targetZ);
        }
        // Set for the fallback point as well, so the search is not repeated until the player has
        // come close to his target.
        scrPeriodEndChaseStage(p) = 1;
    } else if (targetDistSq(p) < 1048576) {
        scrPeriodEndChaseStage(p) = 0;
    }
    scrPeriodEndAvoid(c);
}

// Wipes the player's scene state, including the last action, so the first choice after it is not
// refused as a repeat. It zeroes work88 too, so callers set that counter afterwards.
void scrPeriodEndClear(SceneContext* c) {
    PersonRecord* p = c->person;
    p->touchMode = 3;
    mtPersonSetAttention(p->index, 0);
    scrPeriodEndPrevAction(p) = 0;
    scrPeriodEndWalkChoices(p) = 0;
    scrPeriodEndChaseStage(p) = 0;
    p->stateWordA = 0;
    scrPeriodEndEdgeCooldown(p) = 0;
    p->waitCount = 0;
    c->actor->timer = 0;
    c->actor->work88 = 0;
    c->actor->work84 = 0;
}

// Stops a player from running into an obstacle ahead of him. After it has stepped in, it rests for
// four seconds of frames, which gives the new action time to lead him away.
void scrPeriodEndEdgeGuard(SceneContext* c) {
    PersonRecord* p = c->person;
    int32_t& cooldown = scrPeriodEndEdgeCooldown(p);
    if (cooldown > 0) {
        cooldown--;
        return;
    }
    if (p->pos[2] > 8729.0f || c->actor->role == 71) return;
    if (p->runSpeed >= 2048 && mtAngleDiffAbs(p->facing, p->moveDir) < 33 && taiIsBlockedAhead(p->index, 768)) {
        // The target has to be fresh here, because action 71 takes its mirroring from the
        // direction to it.
        scrPeriodEndHeading(c);
        c->actor->reaction = 71;
        scrPeriodEndStartAction(c, 1);
        cooldown = int32_t(4 * scrFramesPerSecond());
    } else if (taiIsBlockedAhead(p->index, 256)) {
        p->runSpeed = 0;
        if (p->motion) sysMotionBlendTo(p->motion, MOTION_STAND, 0.0f, 6);
        c->actor->reaction = PE_WALK_ON;
        scrPeriodEndStartAction(c, 1);
        cooldown = int32_t(4 * scrFramesPerSecond());
    }
}

namespace {

void holderKick(PersonRecord* p) {
    if (BallOwner == p->index) ballKickWithCurve(p->index, p->facing, p->runSpeed / 2, 0);
}

// Keeps the run-out on the pitch: a player at x 13000 facing +x would aim at 14024 and gets 13465.
void clampedAhead(PersonRecord* p) {
    targetAhead(p, 1024.0f);
    if (std::fabs(p->targetX) > 13465.0f) p->targetX = std::copysign(13465.0f, p->targetX);
    if (std::fabs(p->targetZ) > 8729.0f) p->targetZ = std::copysign(8729.0f, p->targetZ);
}

// Getting up after treatment: the rise, the stand-up, a turn onto the way.
void riseFromInjury(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    MotionCtrl* m = p->motion;
    if (a->roleStep == 0) {
        sysMotionBlendTo(m, 1014, 0.0f, 4);
        m->speed = 0.5f;
        p->runSpeed = 0;
        a->roleStep = 1;
        return;
    }
    scrMotionAdvance(c);
    if (a->roleStep == 1) {
        if (!sysMotionEnded(m)) return;
        sysMotionStart(m, 677, 0);
        m->speed = 0.5f;
        a->roleStep = 2;
        return;
    }
    if (!sysMotionEnded(m)) return;
    scrPeriodEndClear(c);
    // This follows the clear on purpose: with work88 still running the target would lie straight
    // ahead, and there would be no angle to turn through.
    scrPeriodEndHeading(c);
    const uint32_t dir = targetDir(p);
    const uint32_t d = mtAngleDiff(p->facing, dir) & 0xffff;
    int turn = MOTION_STAND;
    if (d > 64)
        turn = 1120;
    else if (d >= 33)
        turn = 1118;
    sysMotionBlendTo(m, turn, 0.0f, 4);
    if (turn != MOTION_STAND) {
        m->mirror = std::abs(int32_t(p->facing) - int32_t(dir)) > 32768 ? 1 : 0;
        const float frames = float(sysMotionLength(turn)) * m->speed;
        // Spreads the turn over the motion's frames, so 16384 over 32 frames gives 512 a frame. A
        // motion without length gets the whole angle at once, which avoids a division by zero.
        p->turnRate = frames > 0.0f ? uint16_t(float(d) / frames) : uint16_t(d);
    }
    a->roleStep = 0;
    setStep(c, 4);
}

void group0(SceneContext* c) {
    PersonRecord* p = c->person;
    SceneActor* a = c->actor;
    holderKick(p);
    switch (p->actionStep) {
    case 0: {
        scrPeriodEndClear(c);
        a->work88 = 0;
        // The short form leaves out the run-out and the first action and starts with the walk.
        if ((PeriodEndWork.flags & PE_FLAG_SHORT) && !chaseCode(codeOf(c))) {
            scrPeriodEndHeading(c);
            scrActorMoveReset(c, 1);
            moveStep(c);
            setStep(c, 16);
            return;
        }
        int gait;
        const int m = p->motion ? p->motion->motionId : 0;
        if (motionIn(m, {0, 274, MOTION_STAND, 749})) {
            p->runSpeed = 0;
            gait = 0;
        } else if (sideLeads(c)) {
            gait = mtRandom(2);
        } else {
            gait = p->runSpeed >= 4864 ? 3 : 1;
        }
        scrActorMoveReset(c, gait);
        // A walking run-out lasts between half a second and one and a half; the other gaits end as
        // soon as the movement has settled.
        if (gait == 1) a->work88 = uint32_t(mtRandom(int32_t(scrFramesPerSecond())) + int32_t(scrFramesPerSecond() / 2));
        setStep(c, 1);
    }
        [[fallthrough]];
    case 1: {
        clampedAhead(p);
        const int r = moveStep(c);
        if (a->work88 > 0) a->work88--;
        if (a->work88 == 0 && (r == SCR_MOVE_CRUISING || r == SCR_MOVE_STOPPED)) {
            scrPeriodEndClear(c);
            setStep(c, 2);
        }
        return;
    }
    case 2:
        scrPeriodEndHeading(c);
        scrPeriodEndChooseStanding(c);
        p->moveDir = p->facing;
        if (scrPeriodEndStartAction(c, 1)) {
            scrActorMoveReset(c, 1);
            // Replaces the 17 set by scrPeriodEndStartAction. Step 18 plays the action in the same
            // way but also looks at the angle to the target when it ends.
            setStep(c, 18);
        } else {
            setStep(c, 16);
        }
        return;
    case 3:
        if (p->motion) riseFromInjury(c);
        return;
    case 4: {
        MotionCtrl* m = p->motion;
        if (!m) return;
        scrMotionAdvance(c);
        if (!sysMotionEnded(m)) sysMotionKeepInLoop(m);
        if (!sysMotionEnded(m) && m->motionId != MOTION_STAND) return;
        // Chasing players begin the whole reaction again, while the rest leave at a slow walk
        // under step 22.
        if (chaseCode(codeOf(c))) {
            setStep(c, 0);
            return;
        }
        sysMotionStart(m, 1113, 0);
        p->runSpeed = 1664;
        setStep(c, 22);
        return;
    }
    default: return;
    }
}

void group1(SceneContext* c) {
    PersonRecord* p = c->person;
    switch (p->actionStep) {
    case 16:
        scrPeriodEndHeading(c);
        scrActorMoveReset(c, 1);
        moveStep(c);
        setStep(c, 20);
        return;
    case 17: scrPeriodEndPlayAction(c); return;
    case 18:
        scrPeriodEndHeading(c);
        // More than 12288 is over 67.5 degrees. By now the step is already a gait, so a refused
        // turning action just lets the player walk or run round.
        if (scrPeriodEndPlayAction(c) && targetOff(p) > 12288) {
            scrPeriodEndChooseTurning(c);
            scrPeriodEndStartAction(c, 0);
        }
        return;
    case 19:
        scrPeriodEndHeading(c);
        moveStep(c);
        scrPeriodEndStartAction(c, 0);
        return;
    case 20:
        scrPeriodEndHeading(c);
        // Actions on the way wait until the player faces within about 52 degrees of his target.
        if (targetOff(p) < 9473) setStep(c, 21);
        moveStep(c);
        return;
    case 21:
        scrPeriodEndHeading(c);
        if (moveStep(c) == SCR_MOVE_CRUISING) {
            // Gives one choice in about 0.8 seconds on average; at 30 frames a second that is a
            // chance of 1 in 24. The start below runs every cruising frame, because an earlier
            // request may still be waiting for its cue.
            if (mtRandom(int32_t(float(scrFramesPerSecond()) * 0.8f)) == 0) scrPeriodEndChooseWalking(c);
            scrPeriodEndStartAction(c, 0);
            scrPeriodEndTryRoutine(c);
        }
        return;
    case 22: {
        MotionCtrl* m = p->motion;
        if (m) {
            scrMotionAdvance(c);
            if (!sysMotionEnded(m)) sysMotionKeepInLoop(m);
        }
        const uint32_t dir = targetDir(p);
        // Turns 64 units a frame and stops within 256 of the direction, so a quarter turn takes
        // about 252 frames. This step does not renew the target and steers by the last one set.
        if ((mtAngleDiff(p->facing, dir) & 0xffff) > 256) p->facing = uint16_t(mtAngleApproach(dir, p->facing, 64));
        p->wantDir = p->facing;
        return;
    }
    default: return;
    }
}

// The running counterpart of group1, with the heading renewed in every step, including while an
// action plays.
void group3(SceneContext* c) {
    PersonRecord* p = c->person;
    const int before = p->motion ? p->motion->motionId : -1;
    scrPeriodEndHeading(c);
    switch (p->actionStep) {
    case 48:
        scrActorMoveReset(c, 2);
        moveStep(c);
        setStep(c, 50);
        break;
    case 49: scrPeriodEndPlayAction(c); break;
    case 50:
        if (moveStep(c) == SCR_MOVE_CRUISING) {
            if (mtRandom(int32_t(float(scrFramesPerSecond()) * 0.8f)) == 0) scrPeriodEndChooseRunning(c);
            scrPeriodEndStartAction(c, 0);
            scrPeriodEndTryRoutine(c);
        }
        break;
    default: break;
    }
    // Catches a motion change from any of the steps above and blends it from the old pose.
    if (p->motion && p->motion->motionId != before) sysMotionBlendFromPose(p->motion, 6);
}

}  // namespace

void scrPeriodEndPlayer(int person) {
    SceneContext* c = scrGetContext(uint32_t(scrScenePersonIndex(uint32_t(person))));
    PersonRecord* p = c->person;
    // In a network match each player starts from the shared seed on every call, so his draws do
    // not depend on how many random numbers this machine used before.
    if (netIsActive()) mtSetRandomSeed(NetSharedSeed);
    // The manager serves all the players but hangs on person 1, so it runs once per round and
    // before his own step.
    if (p->index == 1) scrPeriodEndRoutineManager();
    switch (p->actionStep >> 4) {
    case 0x0: group0(c); break;
    case 0x1: group1(c); break;
    case 0x3: group3(c); break;
    case 0x5: scrPeriodEndPairRun(c); break;
    case 0x6: scrPeriodEndTrioRun(c); break;
    default: break;
    }
    // Read again because the step may just have moved to another group. The pair and trio runs of
    // groups 5 and 6 are left out of the edge guard.
    const int group = c->person->actionStep >> 4;
    if (group != 0x5 && group != 0x6) scrPeriodEndEdgeGuard(c);
    plGoalFrameBounds(p->index);
}
