// The cup and league rules screens: their records and templates, the load
// (locks by the unlocks and by where they run), the dependent rules between
// kind, format and counts, the store into the competition, the redraw.
#include "matchui/menus/cuprules.h"

#include <cstdio>

#include "database/database.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/compsetup.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/rulestexts.h"
#include "matchui/menus/support.h"
#include "matchui/unlocks.h"
#include "runtime/modestack.h"
#include "ui/easyhelp.h"
#include "ui/font.h"
#include "ui/ui.h"
#include "ui/layoutdef.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

// Runs two option-list screens, cup and league, on one frame-stepped state machine: screenStep
// loads, uncovers, takes pad input and closes, answering 0 until it hands over the result once.
// Loading copies a template into the live list and, for a running competition or the saved cup,
// lays the competition's own settings over it. While the list is up, a left or right step goes
// through the depend functions, which keep kind, format, counts and locks in agreement before the
// redraw. Only a confirm writes the list into the competition, the game options and the template,
// so backing out leaves all three alone.
OptionListState mmCupRulesList, mmLeagueRulesList;
uint32_t mmCupRulesState, mmLeagueRulesState;

namespace {

// value, min, max, locked, wrap: the records as at a fresh start.
struct RecordInit {
    uint16_t value, min, max;
    uint8_t locked, wrap;
};
// Indexed by record number, so the order must match the CUP_ record numbers, the labels and
// gCupTexts. Records 2 and 3 start locked because the first kind, 0, is a fixed one: 32 teams in
// groups, as record 6 and record 3 show.
constexpr RecordInit kCupInit[CUP_RECORDS] = {
    {0, 0, 1, 0, 0},  {0, 0, 5, 0, 1},  {0, 0, 2, 1, 1},  {1, 0, 1, 1, 1}, {0, 0, 1, 0, 1},
    {0, 0, 1, 0, 1},  {32, 3, 32, 0, 0}, {1, 1, 32, 0, 0}, {2, 0, 2, 0, 1}, {1, 0, 5, 0, 1},
    {2, 0, 4, 0, 0},  {1, 0, 1, 0, 1},  {1, 0, 1, 0, 1},  {1, 0, 1, 0, 1}, {0, 0, 1, 0, 1},
    {0, 0, 8, 0, 1},  {0, 0, 1, 0, 1},  {1, 0, 1, 0, 1},  {0, 0, 2, 0, 1}, {1, 0, 1, 0, 1},
};
constexpr RecordInit kLeagueInit[LG_RECORDS] = {
    {0, 0, 1, 0, 0}, {0, 0, 6, 0, 1},  {1, 0, 1, 0, 1}, {0, 0, 2, 0, 1}, {1, 0, 1, 0, 1},
    {20, 2, 20, 0, 0}, {1, 1, 20, 0, 0}, {2, 0, 2, 0, 1}, {1, 0, 5, 0, 1}, {2, 0, 4, 0, 0},
    {1, 0, 1, 1, 1}, {1, 0, 1, 1, 1}, {1, 0, 1, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 8, 0, 1},
    {0, 0, 1, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 2, 0, 1}, {1, 0, 1, 0, 1},
};

// Team count by kind, the maximum as well as the value a kind change sets. Kind 2, for example,
// gives 7 teams and, from the next table, the format without groups.
constexpr int kCupKindTeams[CUP_KINDS] = {32, 16, 7, 12, 6, 32};
constexpr int kCupKindFormat[CUP_KINDS] = {1, 1, 0, 0, 0, 0};
constexpr int kLeagueKindTeams[LG_KINDS - 1] = {20, 18, 20, 20, 20, 18};
constexpr int kLeagueFreeTeams = 20;
// The code stored for each fixed league kind. Each one is the first code of its run in
// mmLeagueCodeToKind, so a stored kind reads back the same: kind 1 is stored as 26, and 26 reads
// as kind 1.
constexpr int kLeagueKindCode[LG_KINDS - 1] = {15, 26, 20, 18, 24, 22};
constexpr int kLeagueFreeCodeA = 11, kLeagueFreeCodeB = 13;
constexpr int kCupFreeCodePlain = 5, kCupFreeCodeGroups = 7;
constexpr int kCupTeamSlots = 138, kFirstCupTeam = 64;
constexpr int kTeamsPerGroup = 4;
constexpr int kUnlockBall = 13, kUnlockOption2 = 4, kUnlockSixLevels = 11;
constexpr int kLevelsFiveMax = 4, kLevelsSixMax = 5;
constexpr int kSubKindContinue = 2;  // the cup's third sub-menu item: the cup in the save
// Bits of mmRedrawBits, combined with or. All covers both other passes in redraw.
constexpr int kRedrawAll = 1, kRedrawValues = 2, kRedrawCursor = 4;
constexpr int kHelpPerRecord = 9;

// The texts, from the table the text check reads too.
constexpr auto& kTitle = mmRulesTitle;
constexpr auto& kSwitch = mmRulesSwitch;
constexpr auto& kExtra = mmRulesExtra;
constexpr auto& kLegs = mmRulesLegs;
constexpr auto& kCupKinds = mmCupRulesKinds;
constexpr auto& kLeagueKinds = mmLeagueRulesKinds;
constexpr auto& kMatchTime = mmRulesMatchTime;
constexpr auto& kLevels5 = mmRulesLevels5;
constexpr auto& kLevels6 = mmRulesLevels6;
constexpr auto& kBall = mmRulesBall;
constexpr auto& kSwitching = mmRulesSwitching;
constexpr auto& kCupLabels = mmCupRulesLabels;
constexpr auto& kLeagueLabels = mmLeagueRulesLabels;

// Value texts by record. The two null entries are the team and user counts, whose figures
// drawCounts prints. The array isn't constant because levelRange swaps the level entry between the
// five-value and six-value texts.
const uint32_t* gCupTexts[OPT_ITEMS] = {kTitle, kCupKinds, kLegs, kSwitch, kSwitch, kSwitch, nullptr, nullptr,
                                        kExtra, kMatchTime, kLevels5, kSwitch, kSwitch, kSwitch, kSwitch,
                                        kBall, kSwitch, kSwitch, kSwitching, kSwitch};
const uint32_t* gLeagueTexts[OPT_ITEMS] = {kTitle, kLeagueKinds, kSwitch, kLegs, kSwitch, nullptr, nullptr,
                                           kExtra, kMatchTime, kLevels5, kSwitch, kSwitch, kSwitch, kSwitch,
                                           kBall, kSwitch, kSwitch, kSwitching, kSwitch};

constexpr auto& kCupHelp = mmCupRulesHelpTexts;
constexpr auto& kLeagueHelp = mmLeagueRulesHelpTexts;
constexpr uint32_t kTitleHelpOutside = MM_RULES_TITLE_HELP_OUTSIDE, kBallRandomHelp = MM_RULES_BALL_RANDOM_HELP;

// Fills the committed fields as well as the live ones, since openFromTemplate starts from the
// committed value, minimum and maximum.
OptionItem initItem(const RecordInit& r) {
    OptionItem it{};
    it.committedValue = it.value = r.value;
    it.committedMin = it.min = r.min;
    it.committedMax = it.max = r.max;
    it.locked = r.locked;
    it.wrap = r.wrap;
    it.used = 1;
    return it;
}

// Tells a competition in the making from a running one. Load, locks, store and close each ask it
// again, so they agree only while the mode stays the same for as long as the screen is open.
bool inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }

// One screen: its list, template, records and tables.
struct RulesScreen {
    // What differs between the two screens, so that load, drawing and closing can share code. The
    // record numbers point into list, templ, labels and texts alike.
    OptionListState* list;
    OptionItem* templ;
    int records;
    const uint32_t* labels;
    const uint32_t** texts;
    int levelRecord, ballRecord, teamsRecord, usersRecord;
    uint32_t* state;
    // The close code, kept from the frame of the key press until the cover is in and screenStep
    // returns it.
    uint8_t result;
};
RulesScreen gCup{&mmCupRulesList, mmCupRulesTemplate, CUP_RECORDS, kCupLabels, gCupTexts,
                 CUP_10_LEVEL, CUP_15_BALL, CUP_6_TEAMS, CUP_7_USERS, &mmCupRulesState, 0};
RulesScreen gLeague{&mmLeagueRulesList, mmLeagueRulesTemplate, LG_RECORDS, kLeagueLabels, gLeagueTexts,
                    LG_9_LEVEL, LG_14_BALL, LG_5_TEAMS, LG_6_USERS, &mmLeagueRulesState, 0};

OptionItem& cup(int k) { return mmCupRulesList.items[k]; }
OptionItem& league(int k) { return mmLeagueRulesList.items[k]; }
// Records are numbered on through the pages, so page and row together give the index into items,
// labels and texts.
int cursorRecord(const OptionListState* s) { return s->page * OPT_ROWS_PER_PAGE + s->row; }
void setValue(OptionItem& it, int v) { it.value = uint16_t(v); }
// Cuts a value above the new maximum but never raises one: with maximum 7 a value of 32 becomes 7,
// and a later maximum of 32 leaves it at 7. Callers that want the full count set the value
// themselves.
void setMax(OptionItem& it, int v) {
    it.max = uint16_t(v);
    if (it.value > it.max) it.value = it.max;
}
void setMin(OptionItem& it, int v) {
    it.min = uint16_t(v);
    if (it.value < it.min) it.value = it.min;
}
// The user-team maximum follows the team count; the user teams are cut to it.
void usersFollow(OptionItem& teams, OptionItem& users) { setMax(users, teams.value); }

// Groups and plain knock-out exclude each other's options: with groups on, record 4 is forced to 0
// and locked while record 5 opens; without groups it is the other way round, and record 5 keeps
// its value under the lock. The lowest team count changes with the format, and setMin lifts a
// count below it.
void cupFormatLocks() {
    if (cup(CUP_3_GROUPS).value == 1) {
        setValue(cup(CUP_4_BIT27), 0);
        cup(CUP_4_BIT27).locked = 1;
        cup(CUP_5_BIT26).locked = 0;
        setMin(cup(CUP_6_TEAMS), CUP_GROUP_MIN_TEAMS);
    } else {
        cup(CUP_4_BIT27).locked = 0;
        cup(CUP_5_BIT26).locked = 1;
        setMin(cup(CUP_6_TEAMS), CUP_PLAIN_MIN_TEAMS);
    }
}
// Only the free kind leaves legs, format and team count to the player. The locks are written, not
// added, so any lock these three records must have for another reason has to be set after this
// call.
void cupKindLocks() {
    const int kind = cup(CUP_1_KIND).value;
    const uint8_t fixed = kind != CUP_FREE_KIND;
    cup(CUP_2_LEGS).locked = cup(CUP_3_GROUPS).locked = cup(CUP_6_TEAMS).locked = fixed;
}

void leagueLocks() {
    OptionItem& rec4 = league(LG_4_BIT28);
    // Record 4 is open only with a single user team; from two on it is cleared and locked. The
    // user count must therefore be cut to the team count before this runs.
    if (league(LG_6_USERS).value > 1) {
        setValue(rec4, 0);
        rec4.locked = 1;
    } else {
        rec4.locked = 0;
    }
    if (!inMainMenu()) return;
    const uint8_t fixed = league(LG_1_KIND).value != LG_FREE_KIND;
    league(LG_2_GROUP_FLAG).locked = league(LG_3_BITS29).locked = league(LG_5_TEAMS).locked = fixed;
    // A fixed league kind also fixes record 3 at 1, on top of the lock.
    if (fixed) setValue(league(LG_3_BITS29), 1);
}

// The level record offers five values, or six when unlocked; a value the
// five-value list has no place for becomes its last.
void levelRange(const RulesScreen& sc) {
    // A new competition goes by the player's unlock, a running one by the flag in its own record.
    const bool six = inMainMenu() ? mmIsExtraUnlocked(kUnlockSixLevels) != 0 : cmpGetRecordFlag12b6() != 0;
    OptionItem& it = sc.list->items[sc.levelRecord];
    // The committed maximum moves too, and both values are cut to it. With the five-value list a
    // stored 5 becomes 4, so neither value can index past the texts chosen below.
    it.max = it.committedMax = uint16_t(six ? kLevelsSixMax : kLevelsFiveMax);
    if (it.value > it.max) it.value = it.max;
    if (it.committedValue > it.max) it.committedValue = it.max;
    sc.texts[sc.levelRecord] = six ? kLevels6 : kLevels5;
}

// Starts from a blank list and takes the committed fields of the template, that is, the choices of
// the last confirm or the fresh start. Whatever a competition holds has to be laid over it
// afterwards.
void openFromTemplate(RulesScreen& sc) {
    *sc.list = OptionListState{};
    sc.list->lastPage = 1;
    for (int k = 0; k < sc.records; k++) {
        OptionItem it = sc.templ[k];
        it.value = it.committedValue;
        it.min = it.committedMin;
        it.max = it.committedMax;
        it.used = 1;
        sc.list->items[k] = it;
    }
    // The title record's value picks the title text and its help: 0 in the main menu, 1 in a
    // running competition.
    sc.list->items[0].committedValue = sc.list->items[0].value = inMainMenu() ? 0 : 1;
    if (!mmIsExtraUnlocked(kUnlockBall)) sc.list->items[sc.ballRecord].locked = 1;
    // Relies on the option 2 record coming right after the ball record, which holds for both
    // screens (15 and 16 in the cup, 14 and 15 in the league).
    if (!mmIsExtraUnlocked(kUnlockOption2)) sc.list->items[sc.ballRecord + 1].locked = 1;
    levelRange(sc);
}

void countUsed(OptionListState* s) {
    int used = 0;
    for (const OptionItem& it : s->items) used += it.used;
    s->usedCount = float(used);
}
void commitAll(const RulesScreen& sc) {
    for (int k = 0; k < sc.records; k++) sc.list->items[k].committedValue = sc.list->items[k].value;
}
void lockAll(OptionListState* s, const int* records, int n) {
    for (int i = 0; i < n; i++) s->items[records[i]].locked = 1;
}

// Record numbers to lock by situation. The calls to lockAll give the lengths as plain figures, so
// a record added here needs its call changed too.
constexpr int kCupLockedOutside[] = {1, 2, 3, 4, 6, 7, 12, 19};
constexpr int kCupLockedNoBit9[] = {9, 10, 11, 12};
constexpr int kCupLockedContinue[] = {1, 2, 3, 6};
constexpr int kLeagueLockedOutside[] = {1, 2, 3, 4, 5, 6, 10, 18};
constexpr int kLeagueLockedNoBit9[] = {8, 9, 10, 11, 13};

int countUsersOfCompetition() { return cmpCountManagedTeams(); }

// The cup's values of a running competition.
void cupReadCompetition() {
    const int code = cmpGetKindCode2();
    // Codes below the number of kinds are the kinds themselves. Code 7 is the free cup with groups
    // and has no kind of its own, so it maps to the free kind, as does any other higher code.
    setValue(cup(CUP_1_KIND), code == kCupFreeCodeGroups ? CUP_FREE_KIND : code < CUP_KINDS ? code : CUP_FREE_KIND);
    setValue(cup(CUP_2_LEGS), cmpGetRuleBits29to30());
    // The format isn't stored as a field: it follows from code 7 or from the kind's own format.
    // The kind record must be set first, because it indexes the table.
    setValue(cup(CUP_3_GROUPS), code == kCupFreeCodeGroups || kCupKindFormat[cup(CUP_1_KIND).value] ? 1 : 0);
    setValue(cup(CUP_4_BIT27), cmpGetRuleBit27());
    setValue(cup(CUP_5_BIT26), cmpGetRuleBit26());
    // Reads the count from where cupStore put it: the sum of the groups, or the size of the first
    // knock-out stage. A count below the plain minimum is passed over and the template's value
    // stays.
    const int teams = cup(CUP_3_GROUPS).value ? cmpCountGroupTeams() : cmpGetKnockoutSize(0);
    if (teams >= CUP_PLAIN_MIN_TEAMS) setValue(cup(CUP_6_TEAMS), teams);
    const int users = countUsersOfCompetition();
    if (users >= 1) setValue(cup(CUP_7_USERS), users);
    setValue(cup(8), cmpGetRuleBits23to25());
    setValue(cup(9), cmpGetRuleBits0to2());
    setValue(cup(CUP_10_LEVEL), cmpGetRuleBits3to5());
    setValue(cup(11), cmpGetRuleBit7());
    setValue(cup(12), cmpGetRuleBit6());
    setValue(cup(13), cmpGetRuleBit12());
    setValue(cup(14), cmpGetRuleBit8());
    setValue(cup(CUP_15_BALL), cmpGetBallChoice());
    setValue(cup(CUP_16_OPTION2), cmpGetRuleBit13());
    setValue(cup(CUP_17_OPTION0), cmpGetRuleBit22());
    setValue(cup(18), cmpGetRuleBits18to21());
    setValue(cup(19), cmpGetRuleBit9());
}
void leagueReadCompetition() {
    setValue(league(LG_1_KIND), mmLeagueCodeToKind(cmpGetKindCode2()));
    const int flag = cmpGetGroupUsed(0);
    // leagueStore writes the flag plus one into group 0's used field, so 2 reads back as 1 and 1
    // as 0. An unused group, 0, also gives 0.
    setValue(league(LG_2_GROUP_FLAG), flag >= 1 ? flag - 1 : 0);
    setValue(league(LG_3_BITS29), cmpGetRuleBits29to30());
    setValue(league(LG_4_BIT28), cmpGetRuleBit28());
    const int teams = cmpGetGroupTeams(0);
    if (teams >= 2) setValue(league(LG_5_TEAMS), teams);
    const int users = countUsersOfCompetition();
    if (users >= 1) setValue(league(LG_6_USERS), users);
    setValue(league(7), cmpGetRuleBits23to25());
    setValue(league(8), cmpGetRuleBits0to2());
    setValue(league(LG_9_LEVEL), cmpGetRuleBits3to5());
    setValue(league(10), cmpGetRuleBit6());
    setValue(league(11), cmpGetRuleBit7());
    setValue(league(12), cmpGetRuleBit12());
    setValue(league(13), cmpGetRuleBit8());
    setValue(league(LG_14_BALL), cmpGetBallChoice());
    setValue(league(LG_15_OPTION2), cmpGetRuleBit13());
    setValue(league(LG_16_OPTION0), cmpGetRuleBit22());
    setValue(league(17), cmpGetRuleBits18to21());
    setValue(league(18), cmpGetRuleBit9());
}

// The order matters: template, then the competition's values, then locks, then the cut of the user
// teams, and the commit last so that the committed values are the ones shown.
void cupLoad() {
    openFromTemplate(gCup);
    const bool savedCup = inMainMenu() && matchSubKind == kSubKindContinue;
    if (inMainMenu()) {
        if (savedCup) cupReadCompetition();
    } else {
        cupReadCompetition();
        lockAll(&mmCupRulesList, kCupLockedOutside, 8);
        // Without bit 9 four more records are locked and the two glyphs dimmed. Bit 9 is record
        // 19, itself locked here, so it can't be switched on from a running cup.
        if (!cmpGetRuleBit9()) {
            lockAll(&mmCupRulesList, kCupLockedNoBit9, 4);
            mmRulesGlyphsDim(1);
        }
    }
    // Main menu only: cupKindLocks writes its locks afresh and, for a free cup, would open records
    // 2, 3 and 6, which a running cup has just had locked.
    if (inMainMenu()) {
        cupKindLocks();
        cupFormatLocks();
    }
    // The saved cup's shape stays as it was, whatever its kind would free.
    if (savedCup) lockAll(&mmCupRulesList, kCupLockedContinue, 4);
    usersFollow(cup(CUP_6_TEAMS), cup(CUP_7_USERS));
    countUsed(&mmCupRulesList);
    commitAll(gCup);
}
void leagueLoad() {
    openFromTemplate(gLeague);
    if (!inMainMenu()) {
        leagueReadCompetition();
        lockAll(&mmLeagueRulesList, kLeagueLockedOutside, 8);
        if (!cmpGetRuleBit9()) lockAll(&mmLeagueRulesList, kLeagueLockedNoBit9, 5);
    }
    // The cut comes before leagueLocks, which decides record 4 by the number of user teams.
    usersFollow(league(LG_5_TEAMS), league(LG_6_USERS));
    if (inMainMenu()) leagueLocks();
    countUsed(&mmLeagueRulesList);
    commitAll(gLeague);
}

// The reverse of openFromTemplate: the live value and range become the committed ones, so the next
// opening starts with the confirmed choices. The item is copied whole, its lock included.
void saveTemplate(const RulesScreen& sc) {
    for (int k = 0; k < sc.records; k++) {
        OptionItem it = sc.list->items[k];
        it.committedValue = it.value;
        it.committedMin = it.min;
        it.committedMax = it.max;
        sc.templ[k] = it;
    }
}
void writeOptions(int option0, int option1, int option2) {
    uint8_t* o = dbGetGameOptions();
    if (!o) return;
    o[0] = uint8_t(option0);
    o[1] = uint8_t(option1);
    o[2] = uint8_t(option2);
}

// Writes the list into the competition. A new cup and the saved cup both come here from the main
// menu, but only the new one wipes the block; a running cup also keeps its kind code.
void cupStore() {
    auto v = [](int k) { return int(cup(k).value); };
    const bool newCup = inMainMenu() && matchSubKind != kSubKindContinue;
    if (newCup) {
        // Zeroes the whole block, so it has to come before every setter below.
        cmpClearModeBlock();
        for (int i = 0; i < kCupTeamSlots; i++) cmpSetSeasonTeam(uint32_t(kFirstCupTeam + i), i);
    }
    const int teams = v(CUP_6_TEAMS), kind = v(CUP_1_KIND), groups = v(CUP_3_GROUPS);
    // Group i is in use while its first team's place is within the count, and one more after.
    bool beyond = false;
    for (int g = 0; g < CMP_GROUPS; g++) {
        const bool within = kTeamsPerGroup * g <= teams;
        cmpSetGroupUsed(g, within || !beyond ? 1 : 0);
        if (!within) beyond = true;
    }
    if (!groups) {
        // The stages are reset before stage 0 gets its size; the other way round the reset would
        // wipe the new size.
        if (inMainMenu()) cmpKnockoutReset();
        cmpSetKnockoutSize(0, teams);
        cmpFillTeamSlots(0, teams);
    } else {
        cmpSetGroupStageTeams(teams);
        // Deals the teams out in fours. With 12 teams groups 0 to 2 get 4 each, group 3 gets the
        // remainder 12 % 4 = 0, and rest gives the others 0. With 32 all eight get 4 and the
        // remainder is never reached. This relies on the count being a multiple of four, which
        // mmCupRulesDepend keeps when it is stepped.
        bool rest = false;
        for (int g = 0; g < CMP_GROUPS; g++) {
            if (rest) {
                cmpSetGroupTeams(g, 0);
            } else if (kTeamsPerGroup * g < teams) {
                cmpSetGroupTeams(g, kTeamsPerGroup);
            } else {
                cmpSetGroupTeams(g, teams % kTeamsPerGroup);
                rest = true;
            }
        }
    }
    cmpSetRuleBits29to30(v(CUP_2_LEGS));
    cmpSetRuleBit27(v(CUP_4_BIT27));
    cmpSetRuleBit26(v(CUP_5_BIT26));
    cmpSetRuleBits23to25(v(8));
    cmpSetRuleBits0to2(v(9));
    cmpSetRuleBits3to5(v(CUP_10_LEVEL));
    cmpSetRuleBit7(v(11));
    cmpSetRuleBit6(v(12));
    cmpSetRuleBit12(v(13));
    cmpSetRuleBit8(v(14));
    cmpSetBallChoice(v(CUP_15_BALL));
    cmpSetRuleBit13(v(CUP_16_OPTION2));
    cmpSetRuleBit22(v(CUP_17_OPTION0));
    cmpSetRuleBits18to21(v(18));
    cmpSetRuleBit9(v(19));
    // A free cup stores the maximum here whatever count was chosen. The chosen count lives in
    // stage 0 or in the groups, where cupReadCompetition looks for it.
    if (kind == CUP_FREE_KIND) cmpSetTeamCountByte(CUP_MAX_TEAMS);
    // The free kind is split by format, 7 with groups and 5 without; a fixed kind is its own code.
    if (inMainMenu()) cmpSetCompType(kind == CUP_FREE_KIND ? (groups ? kCupFreeCodeGroups : kCupFreeCodePlain) : kind);
    writeOptions(v(CUP_17_OPTION0), v(CUP_15_BALL), v(CUP_16_OPTION2));
    saveTemplate(gCup);
}
void leagueStore() {
    auto v = [](int k) { return int(league(k).value); };
    cmpSetCompType(mmLeagueKindToCode(v(LG_1_KIND), v(LG_2_GROUP_FLAG)));
    // Stored one higher so that group 0 counts as in use even with the flag at 0.
    cmpSetGroupUsed(0, v(LG_2_GROUP_FLAG) + 1);
    cmpSetGroupTeams(0, v(LG_5_TEAMS));
    cmpSetTeamCountByte(v(LG_5_TEAMS));
    cmpSetRuleBits29to30(v(LG_3_BITS29));
    cmpSetRuleBit28(v(LG_4_BIT28));
    cmpSetRuleBits23to25(v(7));
    cmpSetRuleBits0to2(v(8));
    cmpSetRuleBits3to5(v(LG_9_LEVEL));
    cmpSetRuleBit6(v(10));
    cmpSetRuleBit7(v(11));
    cmpSetRuleBit12(v(12));
    cmpSetRuleBit8(v(13));
    cmpSetBallChoice(v(LG_14_BALL));
    cmpSetRuleBit13(v(LG_15_OPTION2));
    cmpSetRuleBit22(v(LG_16_OPTION0));
    cmpSetRuleBits18to21(v(17));
    cmpSetRuleBit9(v(18));
    writeOptions(v(LG_16_OPTION0), v(LG_14_BALL), v(LG_15_OPTION2));
    saveTemplate(gLeague);
}

// The counts have no value texts: their figures go into the value parts.
void drawCounts(const RulesScreen& sc) {
    const int counts[2] = {sc.teamsRecord, sc.usersRecord};
    for (int k : counts) {
        // Only the counts on the visible page are drawn; the text parts are shared by the pages.
        if (k / OPT_ROWS_PER_PAGE != sc.list->page) continue;
        const int row = k % OPT_ROWS_PER_PAGE;
        LayoutPart* part = row >= 1 ? mmTextParts[MM_TEXT_VALUE0 + row - 1] : nullptr;
        if (!part) continue;
        // Enough for the largest 16-bit value: 65535 takes five figures and the closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "%d", int(sc.list->items[k].value));
        mnLayoutTextSetString(part, text);
    }
}

void showHelp(const RulesScreen& sc) {
    const int k = cursorRecord(sc.list);
    const int value = k >= 0 && k < OPT_ITEMS ? sc.list->items[k].value : 0;
    if (&sc == &gLeague && k == LG_2_GROUP_FLAG) {
        int figures[2];
        mmLeagueRulesHelpFigures(figures);
        // The pack text is a format: through the bounded formatter.
        char line[160];
        const int32_t ints[2] = {figures[0], figures[1]};
        const char* format = sprTextGet(LG_HELP_GROUP);
        sprTextFormat(line, sizeof line, format ? format : "", ints, 2, nullptr, 0);
        mnEasyHelpSetString(line);
        return;
    }
    mmSetHelpLine(&sc == &gCup ? mmCupRulesHelp(k, value) : mmLeagueRulesHelp(k, value));
}

void ballPreview(const RulesScreen& sc, int mode) {
    mmOptListBallPreview(sc.list, sc.list->items[sc.ballRecord].value, mode);
}

// Runs each frame in the list state; with no bits set only the arrows are kept in step. Dependent
// values must be settled before the call, as the drawing reads them straight from the list.
void redraw(const RulesScreen& sc) {
    OptionListState* s = sc.list;
    const uint32_t bits = mmRedrawBits;
    const bool onBall = cursorRecord(s) == sc.ballRecord;
    if (bits & kRedrawAll) mmOptListDrawLabels(sc.labels, s);
    if (bits & (kRedrawAll | kRedrawValues)) {
        mmOptListDrawValues(sc.texts, s);
        drawCounts(sc);
        mmOptListDrawValuePopup(sc.texts, s);
        mmOptListPlaceArrows(s);
        // A value step leaves the cursor where it is, so the preview only needs refreshing on the
        // ball record. Hiding it is left to the cursor pass.
        if (onBall) ballPreview(sc, OPT_PREVIEW_SHOW);
        showHelp(sc);
    }
    if (bits & (kRedrawAll | kRedrawCursor)) {
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        mmOptListDrawValuePopup(sc.texts, s);
        ballPreview(sc, onBall ? OPT_PREVIEW_SHOW : OPT_PREVIEW_HIDE);
        showHelp(sc);
    }
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    mmRedrawBits = 0;
}

// Called each frame until it answers 1. Nothing is stored or freed before the screen is fully
// covered, so the layout isn't taken away in view.
int closeScreen(RulesScreen& sc, bool isCup) {
    mmSetHelpLine(0);
    if (inMainMenu()) {
        if (!mnScreenCoverIn(mmBackdropCoverPicture())) return 0;
    } else {
        if (!cmpCoverInForComp()) return 0;
        // Undone at each close outside the main menu, whether or not the load dimmed the glyphs.
        mmRulesGlyphsDim(0);
    }
    const bool confirm = sc.result == OPT_CLOSE_CONFIRM;
    if (!isCup) {
        if (confirm) leagueStore();
        ballPreview(sc, OPT_PREVIEW_DESTROY);
    }
    mmOptListFree(sc.list);
    mmOptListLayoutRelease();
    mmArrowSlotFreeAll();
    // The cup is stored after the list is freed, and the team count below is read later still, so
    // both depend on mmOptListFree leaving the item values in place.
    if (isCup && confirm) cupStore();
    // A board of 17 or more teams without groups needs its own layout: it goes first.
    const int teams = cup(CUP_6_TEAMS).value;
    // Happens on back as well as on confirm, in the main menu only. The layouts are numbered by
    // team count from 17 on: 20 teams ask for the first id plus 3.
    if (isCup && inMainMenu() && !cup(CUP_3_GROUPS).value && teams >= CUP_BOARD_GATE_FROM)
        mnResQueuePrioritise(CUP_BOARD_LAYOUT0 + uint32_t(teams - CUP_BOARD_GATE_FROM));
    return 1;
}


constexpr uint32_t kLockedGlyphFirst = 0xEE81BE, kLockedGlyphLast = 0xEE81BF;
constexpr int kPictureFlagBit = 0;
}  // namespace

// Dimming takes the flag off the two glyph codes in all fonts and 0 puts it back. The change isn't
// tied to one screen, so each dimming needs its undoing call.
void mmRulesGlyphsDim(int dim) {
    if (dim) sprCodeFlagsRemove(CODE_FLAGS_ALL_FONTS, kLockedGlyphFirst, kLockedGlyphLast, kPictureFlagBit);
    else sprCodeFlagsAdd(CODE_FLAGS_ALL_FONTS, kLockedGlyphFirst, kLockedGlyphLast, kPictureFlagBit);
}
namespace {

uint32_t screenStep(RulesScreen& sc, bool isCup) {
    switch (*sc.state) {
    case 0:
        // Stays in this state, loading nothing, until the layout is there, since building the list
        // needs it.
        if (!mmOptListLayoutReady()) return 0;
        if (isCup) cupLoad();
        else leagueLoad();
        mmOptListBuild(sc.labels, sc.list);
        mmMenuPad = 0;
        mmRedrawBits = kRedrawAll;
        redraw(sc);
        if (!isCup) mmSetHelpLine(1);
        *sc.state = 1;
        return 0;
    case 1:
        if (mnScreenCoverOut()) *sc.state = 2;
        return 0;
    case 2: {
        const uint32_t code = mmOptListPadStep(sc.list);
        switch (code) {
        case OPT_CLOSE_BACK:
        case OPT_CLOSE_CONFIRM:
            mmScreenResult = uint8_t(code);
            // Kept apart from mmScreenResult because the cover takes further frames; closeScreen
            // and the last state read this copy.
            sc.result = uint8_t(code);
            *sc.state = 3;
            break;
        case OPT_UP:
        case OPT_DOWN:
        case OPT_CONFIRM_ROW:
        case OPT_BACK_ROW: mmRedrawBits |= kRedrawCursor; break;
        case OPT_LEFT:
        // The dependent rules run before the redraw at the end of this case, so counts and locks
        // changed by the step show in the same frame.
        case OPT_RIGHT:
            mmRedrawBits |= kRedrawValues;
            if (isCup) mmCupRulesDepend(cursorRecord(sc.list));
            else mmLeagueRulesDepend(cursorRecord(sc.list));
            break;
        default: break;
        }
        redraw(sc);
        return 0;
    }
    case 3:
        if (closeScreen(sc, isCup)) *sc.state = 4;
        return 0;
    // Reached one frame after the close is done. The state goes back to 0 before the result is
    // returned, so the next call opens the screen anew.
    default:
        *sc.state = 0;
        return sc.result;
    }
}

}  // namespace

OptionItem mmCupRulesTemplate[CUP_RECORDS];
OptionItem mmLeagueRulesTemplate[LG_RECORDS];
namespace {
struct TemplateInit {
    // Fills the templates at program start. It has to stand below the arrays, lists and tables it
    // writes, because objects of one source file are initialised in the order they are defined.
    TemplateInit() { mmRulesScreensReset(); }
} gTemplateInit;
}  // namespace

void mmRulesScreensReset() {
    for (int k = 0; k < CUP_RECORDS; k++) mmCupRulesTemplate[k] = initItem(kCupInit[k]);
    for (int k = 0; k < LG_RECORDS; k++) mmLeagueRulesTemplate[k] = initItem(kLeagueInit[k]);
    mmCupRulesList = OptionListState{};
    mmLeagueRulesList = OptionListState{};
    mmCupRulesState = mmLeagueRulesState = 0;
    gCup.result = gLeague.result = 0;
    mmOptListLayoutForget();
    // levelRange may have left the six-value texts in the tables, so they are put back along with
    // the templates.
    gCupTexts[CUP_10_LEVEL] = kLevels5;
    gLeagueTexts[LG_9_LEVEL] = kLevels5;
}


uint32_t mmCupRulesScreen() { return screenStep(gCup, true); }
uint32_t mmLeagueRulesScreen() { return screenStep(gLeague, false); }
void mmCupRulesRedraw() { redraw(gCup); }
void mmLeagueRulesRedraw() { redraw(gLeague); }

int16_t mmCupRulesGetValue(int record) {
    return record >= 0 && record < CUP_RECORDS ? int16_t(cup(record).value) : int16_t(0);
}
int16_t mmLeagueRulesGetValue(int record) {
    return record >= 0 && record < LG_RECORDS ? int16_t(league(record).value) : int16_t(0);
}

// Called with the record just changed. A new kind or format resets the team count to its maximum
// and the user teams to 1; a change of the count itself only brings the user teams down if needed.
void mmCupRulesDepend(int record) {
    OptionItem& teams = cup(CUP_6_TEAMS);
    OptionItem& users = cup(CUP_7_USERS);
    if (record == CUP_1_KIND) {
        const int kind = cup(CUP_1_KIND).value;
        // Value and maximum are both set because setMax wouldn't raise the value: going from kind
        // 2 to kind 0 the count has to climb from 7 to 32.
        teams.max = uint16_t(kCupKindTeams[kind]);
        setValue(teams, kCupKindTeams[kind]);
        setMax(users, kCupKindTeams[kind]);
        setValue(users, 1);
        if (kind != CUP_FREE_KIND) {
            setValue(cup(CUP_2_LEGS), 0);
            if (kind == 0) setValue(cup(CUP_4_BIT27), 0);
        }
        cupKindLocks();
        // The format must be in place before cupFormatLocks reads it. With the old group format
        // the minimum for groups would be applied to a kind without them.
        setValue(cup(CUP_3_GROUPS), kCupKindFormat[kind]);
        cupFormatLocks();
    } else if (record == CUP_6_TEAMS && cup(CUP_3_GROUPS).value == 1) {
        // In groups of four the count moves by whole groups.
        const int n = teams.value;
        // The pad moves the count by one and this carries it on to the next multiple of four: 12
        // up gives 13, then 16; 16 down gives 15, then 12. The limits are applied after the jump.
        if (n % kTeamsPerGroup == 1) setValue(teams, n + 3);
        else if (n % kTeamsPerGroup == kTeamsPerGroup - 1) setValue(teams, n - 3);
        if (teams.value > teams.max) teams.value = teams.max;
        if (teams.value < teams.min) teams.value = teams.min;
    } else if (record == CUP_3_GROUPS) {
        teams.max = CUP_MAX_TEAMS;
        setValue(teams, CUP_MAX_TEAMS);
        setMax(users, CUP_MAX_TEAMS);
        setValue(users, 1);
        cupFormatLocks();
    }
    usersFollow(teams, users);
}

void mmLeagueRulesDepend(int record) {
    OptionItem& teams = league(LG_5_TEAMS);
    OptionItem& users = league(LG_6_USERS);
    if (record == LG_1_KIND) {
        const int kind = league(LG_1_KIND).value;
        const int n = kind == LG_FREE_KIND ? kLeagueFreeTeams : kLeagueKindTeams[kind];
        teams.max = uint16_t(n);
        setValue(teams, n);
        // A fixed kind starts again with one user team and the group flag at 1; the free kind
        // keeps both as they were, apart from the cut to the team count.
        if (kind != LG_FREE_KIND) {
            setValue(users, 1);
            setValue(league(LG_2_GROUP_FLAG), 1);
        }
    }
    usersFollow(teams, users);
    leagueLocks();
}

// Gives a text id, or 0 for none. The last ball value has its own text; otherwise a record has one
// text for values 0 to 8, and anything higher, such as a count of 32 teams, gives 0.
uint32_t mmCupRulesHelp(int record, int value) {
    if (record == 0) return value ? kTitleHelpOutside : kCupHelp[0];
    if (record == CUP_15_BALL && value == OPT_BALLS - 1) return kBallRandomHelp;
    return record > 0 && record < CUP_RECORDS && value >= 0 && value < kHelpPerRecord ? kCupHelp[record] : 0;
}
uint32_t mmLeagueRulesHelp(int record, int value) {
    if (record == 0) return value ? kTitleHelpOutside : kLeagueHelp[0];
    if (record == LG_14_BALL && value == OPT_BALLS - 1) return kBallRandomHelp;
    return record > 0 && record < LG_RECORDS && value >= 0 && value < kHelpPerRecord ? kLeagueHelp[record] : 0;
}
// Every team meets every other at home and away: (teams - 1) x 2 matchdays.
int mmLeagueRulesHelpFigures(int out[2]) {
    const int teams = league(LG_5_TEAMS).value;
    out[0] = (teams - 1) * 2;
    out[1] = teams - 1;
    return cursorRecord(&mmLeagueRulesList) == LG_2_GROUP_FLAG;
}

// The group flag counts only for the free kind, where it picks 11 or 13. Any kind outside the
// fixed ones is treated as free.
int mmLeagueKindToCode(int kind, int groupFlag) {
    if (kind >= 0 && kind < LG_FREE_KIND) return kLeagueKindCode[kind];
    return groupFlag == 0 ? kLeagueFreeCodeA : kLeagueFreeCodeB;
}
int mmLeagueCodeToKind(int code) {
    struct Run {
        int first, last, kind;
    };
    // Codes come in runs that share a kind, so 13 reads as the free kind 6 and 16 as kind 0. A
    // code in no run, such as 10 or 28, falls back to kind 0.
    constexpr Run kRuns[] = {{11, 14, 6}, {15, 17, 0}, {18, 19, 3}, {20, 21, 2}, {22, 23, 5}, {24, 25, 4}, {26, 27, 1}};
    for (const Run& r : kRuns)
        if (code >= r.first && code <= r.last) return r.kind;
    return 0;
}
