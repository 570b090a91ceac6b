// The match settings screen: the load from the stored bytes, the pad rules
// of the stadium, weather and penalties rows, the redraw on the option list
// and the store into the match set-up.
#include "matchui/menus/matchsettings.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "database/database.h"
#include "database/team.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/support.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/setuproutines.h"
#include "matchui/officials.h"
#include "matchui/unlocks.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

// Runs the match settings screen as a small state machine, called repeatedly until it hands back a
// result. Opening it loads the stored bytes into mmMatchSettingsList, clamps them and sets locks;
// each later call takes pad input, lets the penalties and weather rules correct the values, and
// redraws what mmRedrawBits asks for. Closing with result 2 writes the values to the stored bytes
// and the match set-up. The list items, kRecords and gValueTexts are all indexed by the same
// record number, so their orders must agree. A stadium value is a row of mmStadiumTable, not a
// database record number.
OptionListState mmMatchSettingsList;
// 0 waits for files and loads, 1 uncovers the screen, 2 runs it, 3 stores and frees, 4 returns the
// result and goes back to 0.
uint32_t mmMatchSettingsState;
// Indexed by list row. The record, texture, capacity, year and region come from the constant
// tables; the hidden flags are set afresh by each load.
StadiumEntry mmStadiumTable[MM_STADIUMS];

namespace {
// Rows 0..10 one region, 11..21 the next, then 22..23, 24..25, 26..33, 34..35.
constexpr uint8_t kStadiumRecord[MM_STADIUMS] = {2,  26, 27, 7,  3,  15, 16, 21, 6,  17, 18, 1,
                                                 12, 13, 14, 5,  19, 25, 23, 4,  22, 20, 10, 24,
                                                 9,  11, 8,  28, 29, 30, 31, 32, 33, 34, 0,  255};
// Indexed by row like kStadiumRecord, so inserting or moving a stadium means changing all four
// tables and kRegionFirstRow together.
constexpr uint32_t kStadiumCapacity[MM_STADIUMS] = {
    115000, 34611, 53000, 67000, 38500, 42449, 45000, 53094, 18500, 48527, 60031, 83107,
    69041,  82307, 29149, 65300, 68600, 55000, 19000, 51200, 52000, 36608, 32000, 50900,
    58000,  66000, 49350, 42300, 41800, 70336, 45409, 60236, 43000, 63700, 0,     0};
constexpr uint16_t kStadiumYear[MM_STADIUMS] = {1957, 1951, 1923, 1910, 1913, 1997, 1996, 1880, 1988,
                                                1972, 1937, 1926, 1990, 1952, 1923, 1969, 1974, 2004,
                                                1946, 1996, 1937, 1937, 1968, 1989, 1904, 1971, 1999,
                                                2001, 1993, 1998, 1996, 1958, 2001, 2001, 1963, 0};
constexpr uint16_t kStadiumTexture[MM_STADIUMS] = {
    0x4e96, 0x4eaf, 0x4eb0, 0x4e9b, 0x4e97, 0x4ea3, 0x4ea4, 0x4eaa, 0x4e9a, 0x4ea5, 0x4ea6, 0x4e95,
    0x4ea0, 0x4ea1, 0x4ea2, 0x4e99, 0x4ea8, 0x4eae, 0x4eac, 0x4e98, 0x4eab, 0x4ea9, 0x4e9e, 0x4ead,
    0x4e9d, 0x4e9f, 0x4e9c, 0x4e8d, 0x4e8e, 0x4e8f, 0x4e90, 0x4e91, 0x4e92, 0x4e93, 0x4e94, 0x4f04};
// Must stay in ascending order, because regionOf stops at the first region that starts after the
// row.
constexpr uint8_t kRegionFirstRow[6] = {0, 11, 22, 24, 26, 34};
// These are table rows, not record numbers: row 34 holds record 0 and row 18 holds record 23.
constexpr int kRowUnlock6 = 34, kRowUnlock8 = 18;
constexpr int kUnlockOption2 = 4, kUnlockStadium34 = 6, kUnlockStadium18 = 8, kUnlockSixLevels = 11, kUnlockBall = 13;
constexpr uint32_t kModeSingleSetup = 7;  // the match with the team set-up: most rows fixed

// Row 23, for example, passes the starts 11 and 22 but not 24, so it is in region 2. The bound on
// r keeps rows 34 and 35 in the last region, 5.
uint32_t regionOf(int row) {
    uint32_t r = 0;
    while (r + 1 < 6 && row >= kRegionFirstRow[r + 1]) r++;
    return r;
}

// Where a record lives between matches: the match settings record (S) or
// the game options (O), and its template.
enum : uint8_t { IN_NONE, IN_S, IN_O };
// max is the highest value allowed, not a count, so a row with max 3 has four values and needs
// four texts.
struct RecordRow {
    uint8_t where, offset;
    uint16_t max;
    uint8_t wrap;
};
// The offsets do not follow the record order: the stadium, record 12, is byte 13 of the match
// settings record. Record 0 is the title and has no stored byte. The level's max of 4 is raised to
// 5 by the load when the sixth level is unlocked.
constexpr RecordRow kRecords[MS_RECORDS] = {
    {IN_NONE, 0, 1, 0}, {IN_S, 15, 1, 1}, {IN_S, 1, 4, 0},  {IN_S, 6, 3, 1},  {IN_S, 7, 1, 1},   {IN_S, 5, 7, 1},
    {IN_S, 2, 1, 1},    {IN_S, 16, 10, 1}, {IN_S, 0, 5, 1}, {IN_S, 8, 2, 1},  {IN_S, 9, 2, 1},   {IN_S, 10, 3, 1},
    {IN_S, 13, 35, 1},  {IN_O, 0, 1, 1},  {IN_O, 1, 8, 1},  {IN_O, 2, 1, 1},  {IN_S, 3, 5, 0},   {IN_S, 4, 5, 0},
    {IN_S, 14, 2, 1},   {IN_S, 11, 4, 1}, {IN_S, 12, 4, 1},
};
// Rows fixed in the match with the team set-up.
constexpr int kSetupLocked[] = {1, 2, 3, 4, 5, 6, 8, 15};

// Returns a pointer into the live record, so writing through it changes the stored setting itself.
// Null means the record has no stored byte, as for record 0.
uint8_t* storedByte(int record) {
    const RecordRow& r = kRecords[record];
    uint8_t* base = r.where == IN_S ? dbGetMatchSettingsRecord() : r.where == IN_O ? dbGetGameOptions() : nullptr;
    return base ? base + r.offset : nullptr;
}

// Value texts by record (0 where the screen writes the value itself).
constexpr uint32_t kSwitch[2] = {MS_TEXT_OFF, MS_TEXT_ON};
constexpr uint32_t kTitle[2] = {MS_TEXT_TITLE, MS_TEXT_TITLE_SETUP};
// Five texts go with a max of 4 and six with a max of 5. The load picks the pair by unlock and
// then the locked or unlocked look, so the table must change whenever the level's max does.
constexpr uint32_t kLevel5[5] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
constexpr uint32_t kLevel6[6] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
constexpr uint32_t kLevel5Locked[5] = {0x12c0066, 0x12c0067, 0x12c0068, 0x12c0069, 0x12c006a};
constexpr uint32_t kLevel6Locked[6] = {0x12c006b, 0x12c006c, 0x12c006d, 0x12c006e, 0x12c006f, 0x12c0070};
constexpr uint32_t kExtraTime[4] = {MS_TEXT_OFF, MS_TEXT_ON, 0x200af, 0x200ae};
constexpr uint32_t kSubs[8] = {0x200dc, 0x200dd, 0x200de, 0x2004a, 0x2004b, 0x2004c, 0x2004d, 0x2004e};
constexpr uint32_t kMatchTime[6] = {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010};
constexpr uint32_t kTimeOfDay[3] = {0x20000, 0x20001, MS_TEXT_RANDOM};
constexpr uint32_t kSeason[3] = {0x20003, 0x20004, MS_TEXT_RANDOM};
constexpr uint32_t kWeather[4] = {0x20008, 0x20009, 0x200e1, MS_TEXT_RANDOM};
constexpr uint32_t kBall[9] = {0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec, 0x200ed, 0x200c5, 0x200c6, MS_TEXT_RANDOM};
constexpr uint32_t kCondition[6] = {0x20087, 0x20088, 0x20089, 0x2008a, 0x2008b, 0x2008c};
constexpr uint32_t kSwitching[3] = {0x20086, 0x2002c, 0x6c0003};
constexpr uint32_t kSupport[5] = {0x12c003a, 0x12c0033, 0x12c0034, 0x12c0035, MS_TEXT_RANDOM};
// Not constant, because the load swaps the level's entry. The null entries are the referee (7) and
// the stadium (12), whose texts valueText builds.
const uint32_t* gValueTexts[OPT_ITEMS] = {kTitle,     kSwitch,    kLevel5,  kExtraTime, kSwitch,   kSubs,
                                          kSwitch,    nullptr,    kMatchTime, kTimeOfDay, kSeason, kWeather,
                                          nullptr,    kSwitch,    kBall,    kSwitch,    kCondition, kCondition,
                                          kSwitching, kSupport,   kSupport};

uint8_t gLockedLevelMark;  // the level row's locked look is on while the screen is open
uint32_t gHelpShown;

OptionItem& item(int record) { return mmMatchSettingsList.items[record]; }
// On row 0 this gives the first number of the page, which on the second page is not the title's
// record 0. Callers therefore test the row before trusting the number.
int cursorRecord() {
    const OptionListState& s = mmMatchSettingsList;
    return s.page * OPT_ROWS_PER_PAGE + s.row;
}
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}

// A team's stadium row: the row (not row `except`) whose record number is
// the team's home stadium; -1 when no row has it.
int homeRow(uint16_t team, int except) {
    // Record numbers do not repeat in the table, so excluding the team's own home row gives -1.
    // The loop ends before the random row, which can never be a home.
    const int home = dbGetTeamByte133(team, 0);
    for (int r = 0; r < MM_STADIUM_RANDOM_ROW; r++)
        if (r != except && mmStadiumTable[r].record == home) return r;
    return -1;
}
// Also turns away the -1 that homeRow gives, so its result can be passed straight in.
bool offered(int row) { return row >= 0 && row < MM_STADIUMS && !mmStadiumTable[row].hidden; }

// Record 4 follows record 3 outside the match with the team set-up.
void penaltiesRule() {
    // With the team set-up both rows are locked by the load; going on would let the last branch
    // unlock the penalties row.
    if (mtGameModeWord == kModeSingleSetup) return;
    if (item(MS_3_EXTRA_TIME).value == MS_EXTRA_TIME_FORCES_PENALTIES) {
        item(MS_4_PENALTIES).value = 1;
        item(MS_4_PENALTIES).locked = 1;
    } else {
        // Gives the row back to the player but leaves its value at 1 until he changes it.
        item(MS_4_PENALTIES).locked = 0;
    }
}
// The winter-only weather: stepped past in the key's direction, else back to rain.
void weatherRule(int delta) {
    OptionItem& w = item(MS_11_WEATHER);
    // Anything but winter refuses this weather, the random season included. The season row can
    // cause it too: moving off winter while this weather is set changes the weather as well.
    if (item(MS_10_SEASON).value == MS_SEASON_WINTER || w.value != MS_WEATHER_WINTER_ONLY) return;
    w.value = uint16_t(delta > 0 ? MS_WEATHER_RANDOM : MS_WEATHER_WINTER_ONLY - 1);
}

void homeToggle() {
    OptionItem& st = item(MS_12_STADIUM);
    const int cur = st.value;
    // Either row is -1 when that team's home is already the current stadium or the team has none
    // in the table.
    const int h0 = homeRow(mtMatchSetup.teamId[0], cur), h1 = homeRow(mtMatchSetup.teamId[1], cur);
    // The side whose home is not the current stadium; the other when its row is not offered.
    const int first = homeRow(mtMatchSetup.teamId[0], -1) != cur ? 0 : 1;
    // With homes on rows 5 and 9 and the list on 20, the first press goes to 5, the next to 9 and
    // the next back to 5. If neither team gives another offered row, the press does nothing,
    // without sound or redraw.
    int to = first == 0 ? h0 : h1;
    if (!offered(to)) to = first == 0 ? h1 : h0;
    if (!offered(to)) return;
    st.value = uint16_t(to);
    SD_call(MM_SOUND_CONFIRM);
    mmSetRedrawBit(&mmRedrawBits, 2);
}

void valueText(int record, char* out, size_t size) {
    const OptionItem& it = item(record);
    const uint16_t v = it.value;
    if (record == MS_7_REFEREE) {
        // The value indexes the narrow list, which gives an official's id, whose record gives the
        // name's text. Values from the narrow count upwards read as random.
        const char* name = v < MT_OFFICIAL_NARROW_COUNT ? text(mtOfficialRecord(mtOfficialNarrowIds[v])->name) : text(MS_TEXT_RANDOM);
        std::snprintf(out, size, "%s", name);
    } else if (record == MS_12_STADIUM) {
        // The row is turned into its database record first; a stadium without a name record shows
        // as blank.
        const uint8_t* name = v < MM_STADIUM_RANDOM_ROW ? dbGetBlock3Record(mmStadiumTable[v].record) : nullptr;
        std::snprintf(out, size, "%.60s", v >= MM_STADIUM_RANDOM_ROW ? text(MS_TEXT_RANDOM) : name ? reinterpret_cast<const char*>(name) : "");
    } else {
        const uint32_t* t = gValueTexts[record];
        // The test against max keeps the read inside the text table, which has max + 1 entries.
        std::snprintf(out, size, "%s", t && v <= it.max ? text(t[v]) : "");
    }
}

// The rows whose values the screen writes itself: the referee's name and the
// stadium's, when their page is shown.
void ownValues() {
    const OptionListState& s = mmMatchSettingsList;
    char value[80];
    for (int k : {MS_7_REFEREE, MS_12_STADIUM}) {
        // Turns the record number into a row of the shown page; a result outside 1 to OPT_LAST_ROW
        // means the record is on the other page.
        const int row = k - s.page * OPT_ROWS_PER_PAGE;
        if (row < 1 || row > OPT_LAST_ROW) continue;
        LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + row - 1];
        if (!part) continue;
        valueText(k, value, sizeof value);
        mnLayoutTextSetString(part, value);
    }
}
void values() {
    // The list's drawing has no text table for the referee and stadium rows, so ownValues fills in
    // those two.
    mmOptListDrawValues(gValueTexts, &mmMatchSettingsList);
    ownValues();
}

// The easy-help line of the cursor's row and the button guide.
void helpAndGuide() {
    const OptionListState& s = mmMatchSettingsList;
    // Row 0 is the title on both pages, so record 0 is named outright instead of asking
    // cursorRecord.
    const uint16_t v = s.row == 0 ? item(0).value : s.items[cursorRecord()].value;
    gHelpShown = mmMatchSettingsHelp(s.row == 0 ? 0 : cursorRecord(), v);
    // An entry of 0 switches the line off.
    if (gHelpShown) {
        mmSetHelpLine(1);
        mmSetHelpLine(gHelpShown);
    } else {
        mmSetHelpLine(0);
    }
    mmSetButtonGuide(mmMatchSettingsGuidePreset());
}

bool cursorOn(int record) { return mmMatchSettingsList.row != 0 && cursorRecord() == record; }

// The previews beside their rows: shown with the current value on their own
// row, hidden elsewhere.
void previews() {
    // Run after every cursor move, since leaving a row must also hide its preview.
    OptionListState* s = &mmMatchSettingsList;
    if (cursorOn(MS_12_STADIUM)) mmOptListStadiumPreview(s, item(MS_12_STADIUM).value, OPT_PREVIEW_SHOW);
    else mmOptListStadiumPreview(s, 0, OPT_PREVIEW_HIDE);
    if (cursorOn(MS_14_BALL)) mmOptListBallPreview(s, item(MS_14_BALL).value, OPT_PREVIEW_SHOW);
    else mmOptListBallPreview(s, 0, OPT_PREVIEW_HIDE);
}
}  // namespace

void mmStadiumTableReset() {
    for (int r = 0; r < MM_STADIUMS; r++) {
        StadiumEntry& e = mmStadiumTable[r];
        // Clearing the whole entry also drops its hidden flag, so locked stadiums have to be
        // hidden again after a reset.
        e = StadiumEntry{};
        e.record = kStadiumRecord[r];
        e.texture = kStadiumTexture[r];
        e.capacity = kStadiumCapacity[r];
        e.year = kStadiumYear[r];
        e.region = regionOf(r);
    }
}

namespace {
// The table holds its rows from the start: the set-up routines read it before any screen opened.
[[maybe_unused]] const int gStadiumTableFilled = (mmStadiumTableReset(), 1);
}  // namespace

// Moves before it tests, so the starting row is not returned while another row is offered. From
// row 33 with delta 1 and row 34 hidden, it gives 35. The count limits the search to one full
// circle.
int mmStadiumStep(int row, int delta) {
    for (int n = 0; n < MM_STADIUMS; n++) {
        row += delta;
        if (row < 0) row = MM_STADIUMS - 1;
        if (row >= MM_STADIUMS) row = 0;
        if (!mmStadiumTable[row].hidden) return row;
    }
    return row;
}

// Goes to the first offered row of another region, which backwards is that region's last offered
// row: from row 15, delta 1 gives 22 and delta -1 gives 10. The random row shares region 5 with
// row 34. If no other region has an offered row, the row is returned unchanged.
int mmStadiumRegionJump(int row, int delta) {
    const uint32_t region = mmStadiumTable[row >= 0 && row < MM_STADIUMS ? row : 0].region;
    int r = row;
    for (int n = 0; n < MM_STADIUMS; n++) {
        r += delta;
        if (r < 0) r = MM_STADIUMS - 1;
        if (r >= MM_STADIUMS) r = 0;
        if (!mmStadiumTable[r].hidden && mmStadiumTable[r].region != region) return r;
    }
    return row;
}

// Counts the random row too: with rows 18 and 34 both hidden, 34 of the 36 remain.
int mmStadiumOfferedCount() {
    int n = 0;
    for (const StadiumEntry& e : mmStadiumTable) n += e.hidden ? 0 : 1;
    return n;
}
// Places count from 1 and skip hidden rows: with row 18 hidden, row 20 is place 20, not 21.
int mmStadiumOfferedPlace(int row) {
    int n = 0;
    for (int r = 0; r <= row && r < MM_STADIUMS; r++) n += mmStadiumTable[r].hidden ? 0 : 1;
    return n;
}

uint32_t mmMatchSettingsHelp(int record, uint16_t value) {
    if (record == MS_12_STADIUM) return value == MM_STADIUM_RANDOM_ROW ? MS_HELP_RANDOM : MS_HELP_STADIUM;
    // Random is the last value of the row, so this reads the list's max and needs the list to be
    // loaded.
    if (record == MS_7_REFEREE) return value >= item(MS_7_REFEREE).max ? MS_HELP_RANDOM : MS_HELP_REFEREE;
    // The first run that covers the value wins. With perValue set, the text ids go up with the
    // value: a run starting at 2 gives value 4 its text plus 2.
    for (const MsHelpRun& h : mmMatchSettingsHelpRuns)
        if (h.record == record && value >= h.first && value <= h.last) return h.text + (h.perValue ? value - h.first : 0);
    return 0;
}

// Picks the guide by where the home button leads. With both homes offered on rows 5 and 9, row 20
// gives HOME0, row 5 gives HOME1 and row 9 gives HOME0 again. If both teams share the home now
// shown, the guide names no home.
int mmMatchSettingsGuidePreset() {
    if (cursorRecord() != MS_12_STADIUM || mmMatchSettingsList.row == 0) return MS_GUIDE_PLAIN;
    const int cur = item(MS_12_STADIUM).value;
    const uint16_t t0 = mtMatchSetup.teamId[0], t1 = mtMatchSetup.teamId[1];
    const int h0 = homeRow(t0, -1), h1 = homeRow(t1, -1);
    if (cur != h0 && offered(h0)) return MS_GUIDE_HOME0;
    if (cur == h1 || (cur == h0 && !offered(h1)) || t0 == t1) return MS_GUIDE_NO_HOME;
    return MS_GUIDE_HOME1;
}

// The order matters: ranges first, then stored values, then rules and locks, and last the choice
// of level texts, which depends on both the lock and the sixth level.
void mmMatchSettingsLoad() {
    OptionListState& s = mmMatchSettingsList;
    s = OptionListState{};
    s.lastPage = 1;
    // Locks every slot first; the loop below clears the ones in use, so slots past MS_RECORDS stay
    // locked and unused.
    for (OptionItem& it : s.items) it.locked = 1;
    for (int k = 0; k < MS_RECORDS; k++) {
        OptionItem& it = s.items[k];
        it = OptionItem{};
        it.max = it.committedMax = kRecords[k].max;
        it.wrap = kRecords[k].wrap;
        it.used = 1;
    }
    const int sixLevels = mmIsExtraUnlocked(kUnlockSixLevels);
    // Has to come before the stored bytes are clamped, or a saved sixth level (5) would be cut to
    // 4.
    if (sixLevels) item(MS_2_LEVEL).max = item(MS_2_LEVEL).committedMax = 5;
    for (int k = 1; k < MS_RECORDS; k++) {
        const uint8_t* b = storedByte(k);
        // A stored byte past the row's range (an old or damaged save) reads as its last value.
        const uint16_t v = b ? *b : 0;
        item(k).committedValue = v > item(k).max ? item(k).max : v;
    }
    // The title's value comes from the game mode, and 1 picks the set-up title.
    item(0).committedValue = mtGameModeWord == kModeSingleSetup ? 1 : 0;
    // penaltiesRule works on the current values, which are not filled yet, so the same rule is
    // applied here to the committed ones.
    if (item(MS_3_EXTRA_TIME).committedValue == MS_EXTRA_TIME_FORCES_PENALTIES) {
        item(MS_4_PENALTIES).committedValue = 1;
        item(MS_4_PENALTIES).locked = 1;
    }
    if (mtGameModeWord == kModeSingleSetup)
        for (int k : kSetupLocked) item(k).locked = 1;
    // Copied after every correction above, so that both values start equal. The locks set further
    // down do not change a value.
    for (OptionItem& it : s.items) it.value = it.committedValue;
    // Must come before the unlock tests, because it clears the hidden flags they set.
    mmStadiumTableReset();
    if (!mmIsExtraUnlocked(kUnlockBall)) item(MS_14_BALL).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockOption2)) item(MS_15_OPTION2).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockStadium34)) mmStadiumTable[kRowUnlock6].hidden = 1;
    if (!mmIsExtraUnlocked(kUnlockStadium18)) mmStadiumTable[kRowUnlock8].hidden = 1;
    const int levelLocked = item(MS_2_LEVEL).locked;
    gValueTexts[MS_2_LEVEL] = levelLocked ? (sixLevels ? kLevel6Locked : kLevel5Locked) : (sixLevels ? kLevel6 : kLevel5);
    gLockedLevelMark = uint8_t(levelLocked);
    int used = 0;
    for (const OptionItem& it : s.items) used += it.used;
    s.usedCount = float(used);
}

// Returns the close code when the list closes and 0 otherwise. Closing returns at once, so the
// stadium buttons are not read on that call. The result kept in mmScreenResult decides later
// whether anything is stored.
uint32_t mmMatchSettingsPad() {
    OptionListState& s = mmMatchSettingsList;
    const uint32_t r = mmOptListPadStep(&s);
    switch (r) {
    case OPT_CLOSE_BACK:
    case OPT_CLOSE_CONFIRM: mmScreenResult = uint8_t(r); return r;
    case OPT_UP:
    case OPT_DOWN:
    case OPT_BACK_ROW: mmSetRedrawBit(&mmRedrawBits, 4); break;
    case OPT_CONFIRM_ROW:
        mmScreenResult = 0;
        mmSetRedrawBit(&mmRedrawBits, 4);
        break;
    case OPT_LEFT:
    case OPT_RIGHT: {
        const int delta = r == OPT_LEFT ? -1 : 1;
        // Not tied to the cursor's row: any left or right step moves a hidden stadium value on to
        // an offered one.
        OptionItem& st = item(MS_12_STADIUM);
        // The list stepped once; a hidden row is stepped past the same way.
        if (st.value < MM_STADIUMS && mmStadiumTable[st.value].hidden) st.value = uint16_t(mmStadiumStep(st.value, delta));
        // Both rules run after the list has changed the value, and the weather rule needs the
        // key's direction, which the redraw no longer knows.
        penaltiesRule();
        weatherRule(delta);
        mmSetRedrawBit(&mmRedrawBits, 2);
        break;
    }
    default: break;
    }
    if (cursorRecord() == MS_12_STADIUM && s.row != 0) {
        // A menu pad number out of range falls back to pad 0, keeping the index inside the array.
        const uint32_t button = mdslButton[mmMenuPad < MDSL_PADS ? mmMenuPad : 0];
        OptionItem& st = item(MS_12_STADIUM);
        if (button == MDSL_B11) {
            homeToggle();
        } else if (button == MDSL_B9 || button == MDSL_B10) {
            // B9 goes to the region before and B10 to the one after. homeToggle asks for its own
            // sound and redraw, so the B11 branch does not.
            st.value = uint16_t(mmStadiumRegionJump(st.value, button == MDSL_B9 ? -1 : 1));
            SD_call(MM_SOUND_VALUE);
            mmSetRedrawBit(&mmRedrawBits, 2);
        }
    }
    return 0;
}

void mmMatchSettingsRedraw() {
    OptionListState* s = &mmMatchSettingsList;
    // The rules first, so that what is drawn is what will be stored.
    penaltiesRule();
    // No key is known here, so a refused weather goes down to rain. After a left or right step the
    // pad has already settled it and this changes nothing.
    weatherRule(-1);
    const uint32_t bits = mmRedrawBits;
    // Bit 1 draws everything and so replaces the other two. Bit 2 stands for a changed value and
    // bit 4 for a moved cursor; both may be handled in one call.
    if (bits & 1) {
        mmOptListDrawLabels(mmMatchSettingsLabels, s);
        helpAndGuide();
        values();
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        mmOptListDrawValuePopup(gValueTexts, s);
        previews();
    } else {
        if (bits & 2) {
            helpAndGuide();
            values();
            mmOptListPlaceArrows(s);
            // The cursor has not moved for this bit, so the preview of its row is refreshed and
            // none needs hiding.
            if (cursorOn(MS_12_STADIUM)) mmOptListStadiumPreview(s, item(MS_12_STADIUM).value, OPT_PREVIEW_SHOW);
            if (cursorOn(MS_14_BALL)) mmOptListBallPreview(s, item(MS_14_BALL).value, OPT_PREVIEW_SHOW);
            mmOptListDrawValuePopup(gValueTexts, s);
        }
        if (bits & 4) {
            helpAndGuide();
            mmOptListColourRows(s);
            mmOptListPlaceCursor(s);
            mmOptListPlaceArrows(s);
            previews();
            mmOptListDrawValuePopup(gValueTexts, s);
        }
    }
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    // Cleared only after drawing; a bit set later waits for the next call.
    mmRedrawBits = 0;
}

void mmMatchSettingsStore() {
    // Any other result leaves the stored bytes and the match set-up as they were.
    if (mmScreenResult != 2) return;
    OptionListState& s = mmMatchSettingsList;
    for (OptionItem& it : s.items) it.committedValue = it.value;
    // Writes the list's own numbers, random values included, so the next load shows the same
    // choices. Record 0 is skipped, as it has no byte.
    for (int k = 1; k < MS_RECORDS; k++)
        if (uint8_t* b = storedByte(k)) *b = uint8_t(item(k).value);
    auto v = [](int k) { return uint8_t(item(k).value); };
    // Splits the four extra time values over two bytes: 0 gives A 0 and B 0, 1 gives A 1 and B 0,
    // 2 gives A 1 and B 2, 3 gives A 1 and B 1.
    constexpr uint8_t kSuddenKind[4] = {0, 0, 2, 1};
    mtSetupLevelByte = v(MS_2_LEVEL);
    mtSetupByteA = v(MS_3_EXTRA_TIME) != 0;
    mtSetupByteB = kSuddenKind[v(MS_3_EXTRA_TIME) & 3];
    mtSetupRec4Byte = v(MS_4_PENALTIES);
    mtSetupSubstitutions = v(MS_5_SUBSTITUTIONS);
    mtSetupSpareByte = v(MS_6_INJURIES);
    mtMatchLength = v(MS_8_MATCH_TIME);
    mtMatchSetup.night = v(MS_9_TIME_OF_DAY);
    mtMatchSetup.winterMonth = v(MS_10_SEASON);
    mtSetupWeather = v(MS_11_WEATHER);
    const int row = v(MS_12_STADIUM);
    // The set-up wants the record number, not the row: row 0 is stored as record 2. The random row
    // gives 255, and its random flag is raised below.
    mtMatchSetup.stadium = mmStadiumTable[row < MM_STADIUMS ? row : MM_STADIUM_RANDOM_ROW].record;
    mtSetupOption0 = v(MS_13_OPTION0);
    mtSetupBall = v(MS_14_BALL);
    mtSetupOption2 = v(MS_15_OPTION2);
    // The set-up counts from 1, so 0 to 2 become 1 to 3, while the stored byte keeps the list's
    // value.
    mtSetupRec18Byte = uint8_t(v(MS_18_SWITCHING) + 1);
    mtSetupSide0Byte = v(MS_19_SUPPORT0);
    mtSetupSide1Byte = v(MS_20_SUPPORT1);
    // Each flag is written whether true or false, so a random choice from an earlier match does
    // not linger. All of them must be in place before mmApplyRandomSettings.
    mtSetupRandomFlagSet(MM_RANDOM_STADIUM, row == MM_STADIUM_RANDOM_ROW);
    mtSetupRandomFlagSet(MM_RANDOM_TIME, v(MS_9_TIME_OF_DAY) == MS_TIME_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_SEASON, v(MS_10_SEASON) == MS_SEASON_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_WEATHER, v(MS_11_WEATHER) == MS_WEATHER_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_OFFICIALS, v(MS_7_REFEREE) == MS_REFEREE_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_SIDE0, v(MS_19_SUPPORT0) == MS_SUPPORT_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_SIDE1, v(MS_20_SUPPORT1) == MS_SUPPORT_RANDOM);
    mtSetupRandomFlagSet(MM_RANDOM_BALL, v(MS_14_BALL) == MS_BALL_RANDOM);
    // The named referee and the three officials who follow him.
    const int ref = v(MS_7_REFEREE);
    uint8_t* o = mtSetupOfficials;
    // A random referee is passed on as MT_OFFICIAL_COUNT, one past the last official. All four
    // slots are handed to mtOfficialsChoose by address, the referee's included.
    o[0] = uint8_t(ref < MT_OFFICIAL_NARROW_COUNT ? mtOfficialNarrowIds[ref] : MT_OFFICIAL_COUNT);
    mtOfficialsChoose(mtMatchSetup.teamId[0], mtMatchSetup.teamId[1], 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
    mmApplyRandomSettings();
}

// Returns 0 while the screen is open and takes at most one state per call.
uint32_t mmMatchSettingsScreen() {
    switch (mmMatchSettingsState) {
    case 0: {
        // The stadium pictures first: the screen waits for them, and for
        // the list's layout, asked for once while the menu holds no copy.
        const uint32_t pictures = mnMenuFileId(OPT_STADIUM_MENU_FILE);
        // Asked again on each call while waiting, since state 0 repeats until both the pictures
        // and the layout are ready.
        mnResQueuePrioritise(pictures);
        if (!mmOptListLayoutReady() || !mnResQueueIsReady(pictures)) return 0;
        // Load before build, as the list is built from the items filled here.
        mmMatchSettingsLoad();
        mmOptListBuild(mmMatchSettingsLabels, &mmMatchSettingsList);
        mmSetHelpLine(1);
        mmRedrawBits |= 1 | 2 | 4;
        mmMatchSettingsRedraw();
        mmMatchSettingsState = 1;
        return 0;
    }
    case 1:
        mnScreenCoverOut();
        mmMatchSettingsState = 2;
        return 0;
    case 2: {
        const uint32_t r = mmMatchSettingsPad();
        // Also runs on the call that closes the screen, so the rules have settled the values
        // before state 3 stores them.
        mmMatchSettingsRedraw();
        if (mnResQueueIdle()) mmRebindPersonAssets();
        if (r == OPT_CLOSE_BACK || r == OPT_CLOSE_CONFIRM) mmMatchSettingsState = 3;
        return 0;
    }
    case 3:
        gLockedLevelMark = 0;
        // Must come before the list is freed, as it reads the values from it.
        mmMatchSettingsStore();
        mmOptListFree(&mmMatchSettingsList);
        // The list's layout goes with the screen: the match resets the menu
        // heap it lives in, and a queue entry left behind would free it twice.
        mnResQueueRelease(OPT_LAYOUT);
        mmMatchSettingsState = 4;
        return 0;
    default:
        // Back to 0 so that the next opening loads everything again.
        mmMatchSettingsState = 0;
        return mmScreenResult;
    }
}

// Undoes what a load leaves behind, including the swapped level texts and the hidden stadium rows.
void mmMatchSettingsReset() {
    mmOptListReset();
    mmMatchSettingsList = OptionListState{};
    mmMatchSettingsState = 0;
    gLockedLevelMark = 0;
    gHelpShown = 0;
    mmOptListLayoutForget();
    gValueTexts[MS_2_LEVEL] = kLevel5;
    mmStadiumTableReset();
}
