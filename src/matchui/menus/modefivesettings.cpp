// Mode five's match settings screen: the load from the settings record, the
// match settings and the game options, the time row's steps in tenths of a
// second, the stadium and weather rules shared with the match settings, and
// the store into the match set-up with the random values drawn at once.
#include "matchui/menus/modefivesettings.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "database/database.h"
#include "database/scenebuild.h"
#include "database/tables.h"
#include "database/team.h"
#include "match/control/padcontrol.h"
#include "match/core/kits.h"
#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/support.h"
#include "matchui/officials.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/unlocks.h"
#include "modes/modefive/settings.h"
#include "runtime/fade.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

// Lets the player set mode five's match on an option list and writes the result into the match
// set-up. The load fills the list from three stores (match settings, game options, mode five's
// record) through the kRecords table, the pad step changes the list alone, and the store writes it
// back through the same table after a confirm. mmModeFiveSettingsState steps the screen from load
// to answer, mmRedrawBits tells the redraw what has changed, and mmScreenResult holds the answer,
// 1 back or 2 confirm. The stadium table is shared with the match settings screen, so the load
// resets it before it hides rows.
OptionListState mmModeFiveSettingsList;
uint32_t mmModeFiveSettingsState;

namespace {
constexpr int kUnlockModeFiveExtra = 5, kUnlockOption2 = 4, kUnlockStadium = 7, kUnlockStadium18 = 8,
              kUnlockSixLevels = 11, kUnlockBall = 13;
constexpr int kRowUnlock8 = 18;
// A stored level above 5 is read as 4, the highest one offered without unlock 11.
constexpr uint16_t kLevelStoredMost = 5, kLevelFallback = 4;
constexpr uint16_t kTimeRandom = 2, kSeasonRandom = 2, kWeatherRandom = 3, kWeatherWinterOnly = 2;
// Passed to dbBuildSceneB(): 255 goes with a weather that is already chosen, 0 with one that the
// scene build is to settle.
constexpr uint8_t kSceneFixed = 255, kSceneFree = 0;

// Where a record lives: the match settings (S), the game options (O) or
// mode five's record (M, u32 fields but the time's u16 and the stadium byte).
enum : uint8_t { IN_NONE, IN_S, IN_O, IN_M };
// Bounds and wrap are copied into the list item at load. The offsets of the time and stadium rows
// are not used for access, since storedValue() and store() reach those two by field name.
struct RecordRow {
    uint8_t where, offset;
    uint16_t min, max;
    uint8_t wrap;
};
constexpr RecordRow kRecords[M5S_RECORDS] = {
    {IN_NONE, 0, 0, 0, 0}, {IN_S, 1, 0, 4, 0},  {IN_M, 44, 0, 5, 0},  {IN_M, 0, 0, 1, 1},
    {IN_M, 4, 0, 1, 1},    {IN_M, 8, 0, 1, 1},  {IN_M, 12, M5S_TIME_MIN, M5S_TIME_MAX, 1},
    {IN_M, 16, 0, 1, 1},   {IN_S, 8, 0, 2, 1},  {IN_S, 9, 0, 2, 1},   {IN_S, 10, 0, 3, 1},
    {IN_M, 21, 0, MM_STADIUMS - 1, 1},          {IN_O, 1, 0, 8, 1},   {IN_O, 2, 0, 1, 1},
};

// Copied byte by byte, so the offset needs no alignment and the record no cast to a word pointer.
// It reads four bytes, which is why the narrower time and stadium fields must not come through
// here.
uint32_t recordWord(int offset) {
    uint32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(m5SettingsRecord()) + offset, 4);
    return v;
}
void setRecordWord(int offset, uint32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(m5SettingsRecord()) + offset, &v, 4); }

// Reads a record's raw value; the load brings it into range. Words above 0xffff are held at 0xffff
// rather than cut: 0x10000 would otherwise turn into a valid-looking 0, while 0xffff is lowered to
// the row's maximum.
uint16_t storedValue(int k) {
    const RecordRow& r = kRecords[k];
    switch (r.where) {
    case IN_S: return m5SettingsByte(r.offset);
    case IN_O: return m5OptionsByte(r.offset);
    case IN_M:
        if (k == M5S_6_TIME) return m5SettingsRecord()->timeFrames;
        if (k == M5S_11_STADIUM) {
            // The row whose record number is stored; the random row for none.
            const uint8_t n = m5SettingsRecord()->stadium;
            for (int row = 0; row < MM_STADIUMS; row++)
                if (mmStadiumTable[row].record == n) return uint16_t(row);
            return MM_STADIUM_RANDOM_ROW;
        }
        return uint16_t(recordWord(r.offset) > 0xffff ? 0xffff : recordWord(r.offset));
    default: return 0;
    }
}
// The inverse of storedValue(). The stadium is kept as a record number, not as a table row, so the
// row is translated here, and a row of 36 or more is stored as the random row's number.
void store(int k, uint16_t v) {
    const RecordRow& r = kRecords[k];
    switch (r.where) {
    case IN_S: m5SettingsSetByte(r.offset, uint8_t(v)); break;
    case IN_O: m5OptionsSetByte(r.offset, uint8_t(v)); break;
    case IN_M:
        if (k == M5S_6_TIME) m5SettingsSetTime(v);
        else if (k == M5S_11_STADIUM) m5SettingsRecord()->stadium = mmStadiumTable[v < MM_STADIUMS ? v : MM_STADIUM_RANDOM_ROW].record;
        else setRecordWord(r.offset, v);
        break;
    default: break;
    }
}

constexpr uint32_t kSwitch[2] = {0x6c000b, 0x6c000a};
constexpr uint32_t kTitle[1] = {M5S_TEXT_TITLE};
constexpr uint32_t kLevel5[5] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
constexpr uint32_t kLevel6[6] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
constexpr uint32_t kCondition[6] = {0x20087, 0x20088, 0x20089, 0x2008a, 0x2008b, 0x2008c};
constexpr uint32_t kChoice0[2] = {0x2007c, 0x2007d};
constexpr uint32_t kChoice1[2] = {0x2007e, 0x2007f};
constexpr uint32_t kTimeOfDay[3] = {0x20000, 0x20001, MS_TEXT_RANDOM};
constexpr uint32_t kSeason[3] = {0x20003, 0x20004, MS_TEXT_RANDOM};
constexpr uint32_t kWeather[4] = {0x20008, 0x20009, 0x200e1, MS_TEXT_RANDOM};
constexpr uint32_t kBall[9] = {0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec, 0x200ed, 0x200c5, 0x200c6, MS_TEXT_RANDOM};
// Indexed by record, then by value. It is not constant because the load swaps the level row
// between five and six texts. The time and the stadium have no table, as valueText() builds their
// strings.
const uint32_t* gValueTexts[OPT_ITEMS] = {kTitle,  kLevel5,  kCondition, kSwitch, kSwitch, kChoice0,
                                          nullptr, kChoice1, kTimeOfDay, kSeason, kWeather, nullptr,
                                          kBall,   kSwitch};

// Easy help by record: one text for all values but where a row names its own.
struct HelpRun {
    uint8_t record, first, last;
    uint32_t text;
    uint8_t perValue;
};
// Searched from the top, the first run that holds the value wins. With perValue 1 the text id
// moves with the value: record 2 at value 3 gives 0xca008a + 3 = 0xca008d.
constexpr HelpRun kHelp[] = {
    {0, 0, 0, 0xc80026, 0},  {1, 0, 5, 0xca0077, 0},  {2, 0, 5, 0xca008a, 1},  {3, 0, 1, 0xca0046, 0},
    {4, 0, 1, 0xca0047, 0},  {5, 0, 1, 0xca0048, 0},  {7, 0, 1, 0xca004a, 0},  {8, 0, 1, 0xca002b, 0},
    {8, 2, 2, 0xca0071, 0},  {9, 0, 1, 0xca002c, 0},  {9, 2, 2, 0xca0071, 0},  {10, 0, 2, 0xca0070, 0},
    {10, 3, 3, 0xca0071, 0}, {12, 0, 7, 0xca0075, 0}, {12, 8, 8, 0xca0071, 0}, {13, 0, 1, 0xca003f, 0},
};

M5SettingsRecord gSaved;  // the record as the screen found it, put back after a back

OptionItem& item(int k) { return mmModeFiveSettingsList.items[k]; }
int cursorRecord() { return mmModeFiveSettingsList.row; }
// Row 0, the closing row, never counts as a match, so callers can test for a setting without
// excluding it themselves.
bool cursorOn(int k) { return mmModeFiveSettingsList.row != 0 && cursorRecord() == k; }
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
// Takes any row number, so the -1 that homeRow() gives for no stadium can be passed straight in.
bool offered(int row) { return row >= 0 && row < MM_STADIUMS && !mmStadiumTable[row].hidden; }

// Looks for the row whose record number equals the team's home byte. The random row is left out of
// the search; -1 means that no row has that number. A hidden row can be returned, so callers also
// ask offered().
int homeRow(uint16_t team) {
    const int home = dbGetTeamByte133(team, 0);
    for (int r = 0; r < MM_STADIUM_RANDOM_ROW; r++)
        if (mmStadiumTable[r].record == home) return r;
    return -1;
}

// Weather 2 only in season 1: stepped past in the key's direction.
void weatherRule(int delta) {
    OptionItem& w = item(M5S_10_WEATHER);
    // Season 2 is random and may turn out not to be winter, so it rules out weather 2 just as
    // season 0 does. Going right from season 1 to 2 with weather 2 set moves the weather to 3,
    // random; going left to season 0 moves it to 1.
    const uint16_t season = item(M5S_9_SEASON).value;
    if ((season == 0 || season == kSeasonRandom) && w.value == kWeatherWinterOnly)
        w.value = uint16_t(delta > 0 ? kWeatherRandom : kWeatherWinterOnly - 1);
}

// The time row: one press moves by a tenth of a second, or a whole second
// with the held button; the list's own step of one is part of it.
void timeStep(uint16_t before, int delta) {
    // Frames in a second; 60 stands in while the rate is 0, so that the step is never zero.
    const int unit = MatchFrameRate ? MatchFrameRate : 60;
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    // At 60 frames a second the step is 6, or 60 with the button held: from 90 (1.5 s) a left
    // press gives 84 (1.4 s), and a held right press 150 (2.5 s), as far as the limits allow.
    const int d = (mdslButton[pad] & MDSL_B11_HELD) ? unit : unit / 10;
    OptionItem& t = item(M5S_6_TIME);
    int v;
    // Worked out from the value before the list's own step and in an int, so that a result below
    // zero is caught by the lower limit instead of wrapping round as unsigned.
    if (delta < 0) {
        v = before - d;
        if (v < M5S_TIME_MIN) v = M5S_TIME_MAX;
    } else if (before >= M5S_TIME_MAX) {
        v = unit;  // past the end: back to one second
    } else {
        v = before + d;
        if (v > M5S_TIME_MAX) v = unit;
    }
    t.value = uint16_t(v);
}

// Writes a record's value as text. A stadium without a name record, or a value without a text
// table, gives an empty string.
void valueText(int k, char* out, size_t size) {
    const OptionItem& it = item(k);
    const uint16_t v = it.value;
    if (k == M5S_6_TIME) {
        mmModeFiveTimeText(v, out, int(size));
    } else if (k == M5S_11_STADIUM) {
        const uint8_t* name = v < MM_STADIUM_RANDOM_ROW ? dbGetBlock3Record(mmStadiumTable[v].record) : nullptr;
        std::snprintf(out, size, "%.60s", v >= MM_STADIUM_RANDOM_ROW ? text(MS_TEXT_RANDOM) : name ? reinterpret_cast<const char*>(name) : "");
    } else {
        const uint32_t* t = gValueTexts[k];
        std::snprintf(out, size, "%s", t && v <= it.max ? text(t[v]) : "");
    }
}

// The list draws the rows that have text tables; the time and the stadium are written after it
// into their own parts. Value parts start at record 1, so record 6 uses MM_TEXT_VALUE0 + 5.
void values() {
    OptionListState* s = &mmModeFiveSettingsList;
    mmOptListDrawValues(gValueTexts, s);
    char value[80];
    for (int k : {int(M5S_6_TIME), int(M5S_11_STADIUM)}) {
        LayoutPart* part = mmTextParts[MM_TEXT_VALUE0 + k - 1];
        if (!part) continue;
        valueText(k, value, sizeof value);
        mnLayoutTextSetString(part, value);
    }
}

// Follows the cursor as well as the value, so it is called for both kinds of change. A record
// without a help text switches the line off with 0.
void helpAndGuide() {
    const uint32_t help = mmModeFiveSettingsHelp(cursorRecord(), item(cursorRecord()).value);
    if (help) {
        mmSetHelpLine(1);
        mmSetHelpLine(help);
    } else {
        mmSetHelpLine(0);
    }
    mmSetButtonGuide(mmModeFiveSettingsGuidePreset());
}

// At most one preview is shown: a cursor that has left the stadium or the ball row hides that
// row's picture.
void previews() {
    OptionListState* s = &mmModeFiveSettingsList;
    if (cursorOn(M5S_11_STADIUM)) mmOptListStadiumPreview(s, item(M5S_11_STADIUM).value, OPT_PREVIEW_SHOW);
    else mmOptListStadiumPreview(s, 0, OPT_PREVIEW_HIDE);
    if (cursorOn(M5S_12_BALL)) mmOptListBallPreview(s, item(M5S_12_BALL).value, OPT_PREVIEW_SHOW);
    else mmOptListBallPreview(s, 0, OPT_PREVIEW_HIDE);
}

// A real stadium row 1..34 among those offered (a hidden row is never
// drawn); row 34 when none is.
int drawStadiumRow() {
    int rows[MM_STADIUM_RANDOM_ROW];
    // Collects the offered rows first and draws an index among them, so each draw gives a usable
    // row without trying again.
    int n = 0;
    for (int r = 1; r < MM_STADIUM_RANDOM_ROW; r++)
        if (!mmStadiumTable[r].hidden) rows[n++] = r;
    return n ? rows[sysRandom(uint16_t(n))] : MM_STADIUM_RANDOM_ROW - 1;
}
}  // namespace

// Turns frames into seconds with one decimal and the unit's text: 90 frames at 60 a second give
// 1.5. A null buffer or a size of zero or less leaves everything untouched.
void mmModeFiveTimeText(uint16_t frames, char* out, int size) {
    if (!out || size <= 0) return;
    const int unit = MatchFrameRate ? MatchFrameRate : 60;
    std::snprintf(out, size_t(size), "%1.1f%s", double(frames) / unit, text(M5S_TEXT_SECONDS));
}

// The time has one text for all values and the stadium only tells random from real, so both are
// answered before the table is searched. Returns 0 when no run fits.
uint32_t mmModeFiveSettingsHelp(int record, uint16_t value) {
    if (record == M5S_6_TIME) return 0xca0049;
    if (record == M5S_11_STADIUM) return value == MM_STADIUM_RANDOM_ROW ? MS_HELP_RANDOM : MS_HELP_STADIUM;
    for (const HelpRun& h : kHelp)
        if (h.record == record && value >= h.first && value <= h.last) return h.text + (h.perValue ? value - h.first : 0);
    return 0;
}

// The home guide is shown only when the home key would do something: side 0's home row must be
// offered and differ from the row now chosen. Pad handling makes the same two checks.
int mmModeFiveSettingsGuidePreset() {
    if (!cursorOn(M5S_6_TIME) && !cursorOn(M5S_11_STADIUM)) return M5S_GUIDE_PLAIN;
    if (cursorOn(M5S_6_TIME)) return M5S_GUIDE_TIME;
    const int h0 = homeRow(mtMatchSetup.teamId[0]);
    return item(M5S_11_STADIUM).value != h0 && offered(h0) ? M5S_GUIDE_HOME : M5S_GUIDE_NO_HOME;
}

void mmModeFiveSettingsLoad() {
    OptionListState& s = mmModeFiveSettingsList;
    s = OptionListState{};
    // All items start locked; the loop below then replaces those that have a record, and the rest
    // of the list stays locked.
    for (OptionItem& it : s.items) it.locked = 1;
    gSaved = *m5SettingsRecord();
    mmStadiumTableReset();  // every row offered before the unlocks hide some
    const int sixLevels = mmIsExtraUnlocked(kUnlockSixLevels);
    for (int k = 0; k < M5S_RECORDS; k++) {
        OptionItem& it = s.items[k];
        it = OptionItem{};
        it.min = it.committedMin = kRecords[k].min;
        it.max = it.committedMax = kRecords[k].max;
        if (k == M5S_1_LEVEL && sixLevels) it.max = it.committedMax = 5;
        it.wrap = kRecords[k].wrap;
        it.used = 1;
        // Record 0 is the closing row and has no stored value.
        uint16_t v = k ? storedValue(k) : 0;
        // A stored 7 becomes 4. A stored 5 passes here and is lowered to 4 by the next check
        // unless unlock 11 has raised the maximum.
        if (k == M5S_1_LEVEL && v > kLevelStoredMost) v = kLevelFallback;
        if (v > it.max) v = it.max;
        // A time that is too short, such as an unset 0, takes the default length and not the
        // shortest one.
        if (v < it.min) v = k == M5S_6_TIME ? M5_SETTINGS_TIME_DEFAULT : it.min;
        it.committedValue = it.value = v;
    }
    gValueTexts[M5S_1_LEVEL] = sixLevels ? kLevel6 : kLevel5;
    // Locking comes after the loop, because the loop overwrites each item, its lock included.
    if (!mmIsExtraUnlocked(kUnlockBall)) item(M5S_12_BALL).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockOption2)) item(M5S_13_OPTION2).locked = 1;
    if (!mmIsExtraUnlocked(kUnlockStadium)) item(M5S_11_STADIUM).locked = 1;
    // Row 34 stays offered here: mode five plays there.
    if (!mmIsExtraUnlocked(kUnlockStadium18)) mmStadiumTable[kRowUnlock8].hidden = 1;
    int used = 0;
    for (const OptionItem& it : s.items) used += it.used;
    s.usedCount = float(used);
}

// Handles one frame of input and returns 0 unless the screen is to close. It changes only the
// list, the answer and the redraw bits; the settings record is written by the store after a
// confirm.
uint32_t mmModeFiveSettingsPad() {
    OptionListState& s = mmModeFiveSettingsList;
    // Taken before the list moves the value by one, because timeStep() counts from here and
    // replaces that step.
    const uint16_t timeBefore = item(M5S_6_TIME).value;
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
        OptionItem& st = item(M5S_11_STADIUM);
        // The list steps by one and knows nothing of hidden rows, so a hidden row it lands on is
        // passed in the same direction.
        if (st.value < MM_STADIUMS && mmStadiumTable[st.value].hidden) st.value = uint16_t(mmStadiumStep(st.value, delta));
        if (cursorOn(M5S_6_TIME)) timeStep(timeBefore, delta);
        // Both rows need the rule: the season can make weather 2 unfit, and the weather row can
        // step onto it.
        if (cursorOn(M5S_9_SEASON) || cursorOn(M5S_10_WEATHER)) weatherRule(delta);
        mmSetRedrawBit(&mmRedrawBits, 2);
        break;
    }
    default: break;
    }
    if (cursorOn(M5S_11_STADIUM) && !item(M5S_11_STADIUM).locked) {
        // A pad number out of range reads pad 0, which keeps the index inside the button array.
        const uint32_t button = mdslButton[mmMenuPad < MDSL_PADS ? mmMenuPad : 0];
        OptionItem& st = item(M5S_11_STADIUM);
        if (button == MDSL_B11) {
            // Side 0's home only: no toggling to side 1's here.
            const int h0 = homeRow(mtMatchSetup.teamId[0]);
            if (h0 != st.value && offered(h0)) {
                st.value = uint16_t(h0);
                SD_call(MM_SOUND_CONFIRM);
                mmSetRedrawBit(&mmRedrawBits, 2);
            }
        } else if (button == MDSL_B9 || button == MDSL_B10) {
            // When no other region has an offered row, the jump gives back the row it was called
            // with.
            st.value = uint16_t(mmStadiumRegionJump(st.value, button == MDSL_B9 ? -1 : 1));
            SD_call(MM_SOUND_VALUE);
            mmSetRedrawBit(&mmRedrawBits, 2);
        }
    }
    return 0;
}

void mmModeFiveSettingsRedraw() {
    OptionListState* s = &mmModeFiveSettingsList;
    // Bit 1 asks for a full draw, 2 for a changed value and 4 for a moved cursor. They can be
    // combined, and all are cleared at the end, so a call without bits only keeps the arrows in
    // step.
    const uint32_t bits = mmRedrawBits;
    if (bits & 1) {
        mmOptListDrawLabels(mmModeFiveSettingsLabels, s);
        values();
        mmOptListColourRows(s);
    }
    if (bits & (1 | 2)) {
        helpAndGuide();
        values();
        mmOptListPlaceArrows(s);
        if (cursorOn(M5S_11_STADIUM)) mmOptListStadiumPreview(s, item(M5S_11_STADIUM).value, OPT_PREVIEW_SHOW);
        if (cursorOn(M5S_12_BALL)) mmOptListBallPreview(s, item(M5S_12_BALL).value, OPT_PREVIEW_SHOW);
        mmOptListDrawValuePopup(gValueTexts, s);
    }
    if (bits & (1 | 4)) {
        helpAndGuide();
        mmOptListPlaceCursor(s);
        mmOptListPlaceArrows(s);
        previews();
        mmOptListDrawValuePopup(gValueTexts, s);
    }
    // A hidden arrow keeps in step with the shown one, so that they blink together.
    if (!mmArrowSlotIsVisible(0)) mmArrowSlotCopyStep(0, 1);
    else if (!mmArrowSlotIsVisible(1)) mmArrowSlotCopyStep(1, 0);
    mmRedrawBits = 0;
}

// Does nothing after a back. After a confirm it saves the choices first and then fills the match
// set-up, where a random stadium, time, season or weather becomes a real one.
void mmModeFiveSettingsStore() {
    if (mmScreenResult != 2) return;
    for (OptionItem& it : mmModeFiveSettingsList.items) it.committedValue = it.value;
    // Saved before the draws below, so the record keeps "random" itself and the next visit shows
    // it again instead of the drawn value. Record 0 has nothing to store.
    for (int k = 1; k < M5S_RECORDS; k++) store(k, item(k).value);
    auto v = [](int k) { return uint8_t(item(k).value); };
    mtSetupLevelByte = v(M5S_1_LEVEL);
    int row = v(M5S_11_STADIUM);
    if (row >= MM_STADIUM_RANDOM_ROW) row = drawStadiumRow();
    mtMatchSetup.stadium = mmStadiumTable[row].record;
    // Value 2 is random and is replaced by a drawn 0 or 1; 0 and 1 are taken as they are.
    mtMatchSetup.night = v(M5S_8_TIME_OF_DAY) == kTimeRandom ? uint8_t(sysRandom(2)) : v(M5S_8_TIME_OF_DAY);
    mtMatchSetup.winterMonth = v(M5S_9_SEASON) == kSeasonRandom ? uint8_t(sysRandom(2)) : v(M5S_9_SEASON);
    mtSetupBall = v(M5S_12_BALL);  // a random ball is drawn at match start
    mtSetupOption2 = v(M5S_13_OPTION2);
    const uint8_t weather = v(M5S_10_WEATHER);
    if (weather == kWeatherRandom) {
        // The season must be settled before this, as the scene is built from winterMonth. With
        // random weather the scene is built first and its weather read back; otherwise the chosen
        // weather goes in.
        dbBuildSceneB(0, kSceneFree, 0, mtMatchSetup.winterMonth);
        mtSetupWeather = mtGetSceneWeather();
    } else {
        dbBuildSceneB(weather, kSceneFixed, 0, mtMatchSetup.winterMonth);
        mtSetupWeather = weather;
    }
}

// Call once a frame: it returns 0 while the screen runs and the answer, 1 or 2, in the last call,
// which also sets the state back to 0 so that the screen can be opened again.
uint32_t mmModeFiveSettingsScreen() {
    switch (mmModeFiveSettingsState) {
    case 0: {
        const uint32_t pictures = mnMenuFileId(OPT_STADIUM_MENU_FILE);
        // The stadium pictures are moved forward in the queue, and the list is not built until
        // they and the layout are ready. This state simply repeats until then.
        mnResQueuePrioritise(pictures);
        if (!mmOptListLayoutReady() || !mnResQueueIsReady(pictures)) return 0;
        mmModeFiveSettingsLoad();
        mmOptListBuild(mmModeFiveSettingsLabels, &mmModeFiveSettingsList);
        mmSetHelpLine(1);
        mmRedrawBits |= 1 | 2 | 4;
        mmModeFiveSettingsRedraw();
        mmModeFiveSettingsState = 1;
        return 0;
    }
    case 1:
        mmModeFiveSettingsRedraw();
        if (!mnScreenCoverOut()) return 0;
        // Once the cover is gone the cursor, arrows and previews are drawn afresh before input
        // starts.
        mmRedrawBits |= 4;
        mmModeFiveSettingsRedraw();
        mmModeFiveSettingsState = 2;
        return 0;
    case 2: {
        const uint32_t r = mmModeFiveSettingsPad();
        mmModeFiveSettingsRedraw();
        if (r == OPT_CLOSE_BACK || r == OPT_CLOSE_CONFIRM) mmModeFiveSettingsState = 3;
        return 0;
    }
    case 3:
        // Everything below waits until the screen is covered, so the list is not seen being taken
        // down.
        if (!mnScreenCoverIn(mmScreenResult == 1 ? mmBackdropCoverPicture() : 1)) return 0;
        mmOptListStadiumPreview(&mmModeFiveSettingsList, 0, OPT_PREVIEW_DESTROY);
        // Reads the list's items, so it has to run before the list is freed.
        mmModeFiveSettingsStore();
        mmOptListFree(&mmModeFiveSettingsList);
        mnResQueueRelease(OPT_LAYOUT);
        if (mmScreenResult == 1) *m5SettingsRecord() = gSaved;
        mmSetHelpLine(0);
        mmModeFiveSettingsState = 4;
        return 0;
    default:
        mmModeFiveSettingsState = 0;
        return mmScreenResult;
    }
}

// Fills in what the chosen item fixes for its match. Item 0 keeps the teams, stadium, ball and
// weather picked on the screens and only has its rules, length and kit bytes set; the others get
// fixed teams, stadium and weather as well.
void mmModeFiveSetupDefaults() {
    int n = matchSubKind;
    // Without unlock 5 the items after 2 sit one lower, so they are moved up to the numbering with
    // the unlock: 3 becomes 4, the drill, and 4 becomes 5.
    if (!mmIsExtraUnlocked(kUnlockModeFiveExtra) && n > 2) n++;
    mtSetupDoubleStep = 0;
    auto rulesOff = [] {
        mtSetupByteA = mtSetupByteB = 0;
        mtSetupRec4Byte = mtSetupSpareByte = mtSetupOption0 = 0;
        mtSetupRec18Byte = 0;
        mtSetupSide0Byte = mtSetupSide1Byte = 0;
        mtSetupSubstitutions = 0;
        mtSetupOfficials[0] = 0;
    };
    constexpr uint16_t kTeam0 = 220, kTeam1 = 219;
    constexpr int kPracticeRow = 34, kDrillRow = 9;
    constexpr uint8_t kKitUnset = 0x3f;
    switch (n) {
    case 0:
        rulesOff();
        mtMatchLength = 1;
        mtSideKitByte[0] = 0;
        mtSideKitByte[1] = kKitUnset;
        break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 4: {
        const bool drill = n == 4;
        mtMatchSetup.stadium = mmStadiumTable[drill ? kDrillRow : kPracticeRow].record;
        mtSideKitByte[0] = mtSideKitByte[1] = 0;
        mtMatchSetup.teamId[0] = kTeam0;
        mtMatchSetup.teamId[1] = kTeam1;
        mtSetupBall = 0;
        // Clears the two side bytes too, so it has to come before the drill sets them to 3.
        rulesOff();
        mtMatchLength = 1;
        mtSetupWeather = 0;
        mtMatchSetup.winterMonth = mtMatchSetup.night = 0;
        if (drill) {
            // Both supporter bytes of the drill stand full.
            mtSetupSide0Byte = mtSetupSide1Byte = 3;
            // The sides are changed in a local copy: every pad at 0, then the first at -1. The
            // copy is turned into control records before their mode and assist values are set, so
            // these stand last.
            PadSideRecord work[MM_PADS];
            mmPadSideLoad(work);
            for (PadSideRecord& r : work) r.side = 0;
            work[0].side = int8_t(-1);
            mmPadSidesToControl(work);
            for (PadControlRecord& c : PadControlRecords) {
                c.controlMode = 9;
                c.assistSetting = 0;
            }
        }
        dbBuildSceneB(0, kSceneFixed, 0, 0);
        break;
    }
    default: break;
    }
}

// Also puts the five-level texts back, since the load may have left the six-level table in place.
void mmModeFiveSettingsReset() {
    mmModeFiveSettingsList = OptionListState{};
    mmModeFiveSettingsState = 0;
    mmOptListLayoutForget();
    gValueTexts[M5S_1_LEVEL] = kLevel5;
}
