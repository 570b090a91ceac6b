// The team selection screen, offline: the sides pick one after the other
// with the menu pad (both at once when both sides have players), each on its
// own grid of team categories; the chosen teams become the match team ids.
#include <cstdio>

#include "database/tables.h"
#include "database/team.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/unlocks.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/ratingchart.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/support.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "sound/sound.h"
#include "ui/atlas.h"
#include "ui/nowloading.h"
#include "ui/teamselect.h"
#include "ui/textpack.h"

uint16_t mmTeamSelectMode;
uint32_t mmTeamSelectState;

namespace {
constexpr uint32_t kHeaderTitle = 0x12c0054;
constexpr int kGuideTeams = 3;
constexpr uint16_t kEditEntry = 234, kEditTeam0 = 242, kEditTeam1 = 243;
constexpr uint16_t kLastNational = 63;
constexpr int kEditRow = 23;
constexpr uint32_t kModeFive = 5;  // side 1 plays side 0's team: nothing to re-arm
constexpr uint32_t kEditRowName = 0x12c0043;
constexpr int32_t kEditRowPicture = 20238;
constexpr uint32_t kRandomLockout = 4;
constexpr float kGridDepth = 1300.0f;

struct SideRecord {
    uint32_t decided;
    uint16_t row;
    uint16_t spare;
    TeamSelectWork* grid;
    uint32_t lockout;
    uint32_t randomMode;
    uint32_t lastCode;
};
SideRecord gSides[2];
RatingChart* gChart;  // the two teams' ratings beside the grid
constexpr float kChartAt[2] = {70.0f, -60.0f};
uint32_t gResult;
uint8_t gFinishStep;
uint8_t gAtlasStep;

// The grid's team cells are emblem pictures: both atlases are in before it
// is built. A file that never comes (the queues went idle without it) leaves
// the cells to their stand-in picture rather than the screen waiting on.
bool atlasesIn() { return mmEmblemAtlasesIn(&gAtlasStep) != 0; }

uint8_t sidePad(int side) { return side == 1 && cmpHumanSide == 3 ? mmMenuPadSide1 : mmMenuPad; }

void showName(int side) {
    SideRecord& s = gSides[side];
    const uint32_t code = mnTsGetCursorCode(s.grid);
    char line[96];
    const char* label = sprTextGet(TextId(side ? 0x12c0058 : 0x12c0057));
    const char* name = code == MN_TS_EMPTY ? "" : code == kEditEntry ? sprTextGet(TextId(0x12c0043)) : dbGetTeamName(code, 0, 0);
    std::snprintf(line, sizeof line, "%s: %s%s", label ? label : "", name ? name : "", s.decided ? "  *" : "");
    mmPanelSetRow(side, line, s.grid && mnTsIsShown(s.grid) && !s.decided);
}

// The team categories of the grid, one row each: the teams in order, the
// extra teams listed when unlocked, the row's name (a text id, or below
// kCustomNames the number of a stored custom name) and its picture.
struct TeamCategory {
    uint16_t first, count;
    uint16_t extraFirst, extraCount;
    uint32_t name;
    int32_t picture;
};
constexpr uint32_t kCustomNames = 0x100;
constexpr TeamCategory kTeamCategories[MN_TS_REGIONS] = {
    {0, 20, 0, 0, 0x66007d, 20087},   {20, 12, 59, 5, 0x66007e, 20086}, {32, 7, 0, 0, 0x66007f, 20083},
    {39, 12, 57, 2, 0x660080, 20084}, {51, 6, 0, 0, 0x660081, 20085},   {},
    {},                               {},                               {},
    {},                               {64, 20, 0, 0, 1, 20088},         {84, 20, 0, 0, 2, 20089},
    {104, 18, 0, 0, 3, 20090},        {122, 20, 0, 0, 4, 20091},        {142, 18, 0, 0, 5, 20092},
    {160, 20, 0, 0, 6, 20093},        {180, 19, 0, 0, 0x660095, 20094}, {199, 3, 0, 0, 0x660096, 20095},
    {},                               {},                               {},
    {},                               {},                               {kEditEntry, 1, 0, 0, kEditRowName, kEditRowPicture},
    {},
};
constexpr int kExtraCategories = 10;  // extras only for the first ten categories
constexpr uint32_t kBlockTexts[3] = {0x6c006e, 0x6c006f, kEditRowName};

}  // namespace

void mmTeamSelectDraw(int) {
    if (mmRedrawBits & 4) mmRedrawBits |= 8;
    if (mmRedrawBits & 4) showName(0);
    if (mmRedrawBits & 8) showName(1);
    mmRedrawBits = 0;
}

void mmTeamSelectShowSide1(int on) {
    mmRatingChartShowTeam(gChart, 1, on);
    mnTsSetMode(gSides[1].grid, on);
    mnTsSetMode(gSides[0].grid, !on || mmTeamSelectMode == 2);
}

void mmTeamSelectBuild() {
    const float position[3] = {-150.0f, -70.0f, kGridDepth};
    mmPanelOpen(sprTextGet(TextId(kHeaderTitle)));
    for (int side = 0; side < 2; side++) {
        SideRecord& s = gSides[side];
        s.grid = Mn_Ts_Init(0, sidePad(side), position);
        mmTeamSelectFillGrid(side);
        s.lockout = 0;
        s.decided = 0;
        s.lastCode = MN_TS_EMPTY;
        const uint16_t team = mtMatchSetup.teamId[side];
        if (team) mnTsMoveCursorToCode(s.grid, 0, team);
    }
    gChart = mmRatingChartCreate();
    mmRatingChartMoveTo(gChart, kChartAt);
    mmRatingChartSetDepth(gChart, kGridDepth);
    mmRedrawBits |= 4 | 8;
}

void mmTeamSelectFree() {
    for (SideRecord& s : gSides) {
        mnTsDestroy(s.grid);
        s.grid = nullptr;
        s.spare = 0xffff;
    }
    mmRatingChartFree(gChart);
    gChart = nullptr;
    mmPanelClose();
}

namespace {
void decidedLook(int side, int on) {
    SideRecord& s = gSides[side];
    mnTsLockSide(s.grid, on);
    s.decided = on ? 1 : 0;
}

void storeTeam(int side) {
    SideRecord& s = gSides[side];
    const uint32_t code = mnTsGetCursorCode(s.grid);
    if (code != MN_TS_EMPTY) mtMatchSetup.teamId[side] = uint16_t(code);
    s.row = uint16_t(mnTsGetRegion(s.grid));
    if (code != s.lastCode) {
        s.lastCode = code;
        mmRatingChartSetTeam(gChart, code == MN_TS_EMPTY ? MM_CHART_NO_TEAM : uint16_t(code), side);
        mmRedrawBits |= side ? 8 : 4;
    }
}

}  // namespace

uint32_t mmTeamSelectTurnInput(int, int side) {
    SideRecord& s = gSides[side];
    const int32_t r = mnTsUpdate(s.grid);
    if (r == MN_TS_MARKED) {
        decidedLook(side, 1);
        mmRedrawBits |= side ? 8 : 4;
        if (gSides[0].decided && gSides[1].decided) {
            storeTeam(side);
            return 2;
        }
        if (mmTeamSelectMode == 0) {
            mmTeamSelectMode = 1;
            mmTeamSelectShowSide1(1);
            mmRedrawBits |= 8;
        }
    } else if (r == MN_TS_LEAVE) {
        if (mmTeamSelectMode == 0) return 1;
        decidedLook(0, 0);
        mnTsSetAllCellAttr(gSides[0].grid, 0);
        mmTeamSelectShowSide1(0);
        mmTeamSelectMode = 0;
        mmRedrawBits |= 4 | 8;
        return 0;
    }
    mmTeamSelectRandomPick(side);
    storeTeam(side);
    return 0;
}

uint32_t mmTeamSelectSideInput(int, int side) {
    SideRecord& s = gSides[side];
    const int32_t r = mnTsUpdate(s.grid);
    if (r == MN_TS_UNMARKED) decidedLook(side, 0);
    if (r == MN_TS_MARKED) decidedLook(side, 1);
    if (r == MN_TS_LEAVE && !gSides[0].decided && !gSides[1].decided) return 1;
    if (!s.decided) mmTeamSelectRandomPick(side);
    storeTeam(side);
    mmRedrawBits |= side ? 8 : 4;
    return gSides[0].decided && gSides[1].decided ? 2 : 0;
}

uint32_t mmTeamSelectInput(int) {
    if (mmTeamSelectMode == 0) return mmTeamSelectTurnInput(2, 0);
    if (mmTeamSelectMode == 1) return mmTeamSelectTurnInput(2, 1);
    const uint32_t r1 = mmTeamSelectSideInput(2, 1);
    if (r1 == 1) return 1;
    const uint32_t r0 = mmTeamSelectSideInput(2, 0);
    return r0 ? r0 : r1;
}

// A side's grid: every category with a team becomes the row of its number.
void mmTeamSelectFillGrid(int side) {
    if (side != 0 && side != 1) return;
    mmTeamGridFillCategories(gSides[side].grid, 1);
}

int mmEmblemAtlasesIn(uint8_t* step) {
    constexpr int kAtlasSlots[2] = {1, 2};  // the small and the big emblem pictures
    if (*step == 0) {
        for (int slot : kAtlasSlots) sprAtlasLoad(slot);
        *step = 1;
    }
    for (int slot : kAtlasSlots)
        if (!sprAtlasIsLoaded(slot) && !fileQueuesIdle()) return 0;
    *step = 0;
    return 1;
}

void mmTeamGridFillCategories(TeamSelectWork* g, int withEditRow) {
    if (!g) return;
    for (int row = 0; row < MN_TS_REGIONS; row++) {
        const TeamCategory& c = kTeamCategories[row];
        if (!c.count || (!withEditRow && c.first == kEditEntry)) continue;
        TsRegion rec{};
        for (uint32_t& code : rec.codes) code = MN_TS_EMPTY;
        int k = 0;
        for (uint32_t t = c.first; t < uint32_t(c.first) + c.count && k < MN_TS_CELLS; t++) rec.codes[k++] = t;
        if (row < kExtraCategories)
            for (uint32_t t = c.extraFirst; t < uint32_t(c.extraFirst) + c.extraCount && k < MN_TS_CELLS; t++)
                if (mmIsExtraTeamUnlocked(t)) rec.codes[k++] = t;
        const char* name = c.name < kCustomNames ? dbGetCustomNameText2(c.name) : sprTextGet(TextId(c.name));
        std::snprintf(rec.name, sizeof rec.name, "%s", name ? name : "");
        rec.emblemTexture = c.picture;
        mnTsSetRow(g, row, &rec);
    }
    g->dirty = 1;
    for (int block = 0; block < MN_TS_BLOCKS; block++)
        if (withEditRow || kBlockTexts[block] != kEditRowName) mnTsSetImageData(g, block, sprTextGet(TextId(kBlockTexts[block])));
}

// The save operation that reads the edit team before the match.
uint32_t mmTeamSelectEditOp(uint16_t t0, uint16_t t1) {
    const bool modeFive = mtGameModeWord == 5;
    if (modeFive) return t0 == kEditEntry ? 39 : 0;
    if (t0 == kEditEntry && t1 == kEditEntry) return 34;
    if (t0 == kEditEntry) return t1 <= kLastNational ? 35 : 36;
    if (t1 == kEditEntry) return t0 > kLastNational ? 37 : 38;
    return 0;
}

int mmTeamSelectFinish() {
    if (gFinishStep == 0) {
        uint16_t* teams = mtMatchSetup.teamId;
        if (mtGameModeWord == 5) teams[1] = teams[0];
        mmPendingSaveOp = gResult == 2 ? mmTeamSelectEditOp(teams[0], teams[1]) : 0;
        if (gResult != 2) mmKitResetSideWords();
        if (teams[0] == kEditEntry) teams[0] = kEditTeam0;
        if (teams[1] == kEditEntry && mtGameModeWord != 5) teams[1] = kEditTeam1;
        gFinishStep = 1;
    }
    // A confirm that needs no save leaves the screen up under the next one;
    // this panel has no cover to wait for.
    mmTeamSelectFree();
    gFinishStep = 0;
    return 1;
}

uint32_t mmTeamSelectPickRange(uint32_t mode, uint32_t row);

void mmTeamSelectRandomPick(int side) {
    SideRecord& s = gSides[side];
    if (s.lockout) s.lockout--;
    if (s.lockout) return;
    const uint8_t pad = sidePad(side);
    const uint32_t b = mdslButton[pad < MDSL_PADS ? pad : 0];
    if (b != MDSL_B11 && b != MDSL_B11_HELD) return;
    s.lockout = kRandomLockout;
    if (b == MDSL_B11) s.randomMode = mnTsIsCursorOnItem(s.grid) ? 3 : uint32_t(mnTsGetBlock(s.grid));
    const SideRecord& other = gSides[side ^ 1];
    const uint16_t otherTeam = mtMatchSetup.teamId[side ^ 1];
    // Drawn until the grid takes the team; never the other side's decided team.
    for (int tries = 0; tries < 1000; tries++) {
        uint32_t first = 0, count = 64;
        switch (s.randomMode) {
            case 1: first = 64; count = 138; break;
            case 2: first = 0; count = 202; break;
            case 3: {
                const uint32_t r = mmTeamSelectPickRange(3, s.row);
                first = r >> 16;
                count = r & 0xffff;
                break;
            }
            default: break;
        }
        if (!count) return;
        const uint32_t team = first + sysRandom(uint16_t(count));
        if (other.decided && team == otherTeam && team != kEditEntry) continue;
        if (!mnTsHasCode(s.grid, team)) continue;
        if (!mnTsMoveCursorToCode(s.grid, 0, team)) continue;
        mmRedrawBits |= side ? 8 : 4;
        SD_call(MM_SOUND_CURSOR);
        return;
    }
}

// The team range of a category row: first team << 16 | count.
uint32_t mmTeamSelectPickRange(uint32_t, uint32_t row) {
    if (row >= uint32_t(MN_TS_REGIONS)) return 0;
    const TeamCategory& c = kTeamCategories[row];
    return uint32_t(c.first) << 16 | c.count;
}

// The cover the screen came in under is lifted; 1 once it is gone.
int mmTeamSelectUncover() { return mnScreenCoverOut(); }

void mmTeamSelectOpen(int) {
    mmTeamSelectBuild();
    mmSetHeader(kHeaderTitle);
    if (mtGameModeWord == 5) gSides[1].decided = 1;
    mmSetButtonGuide(kGuideTeams);
    mmRedrawBits |= 64;
}

// Each side's cursor back on its team: the edit team on the edit row, a
// team the grid does not hold on team 0.
void mmTeamSelectRestoreCursors() {
    constexpr uint16_t kEditTeam[2] = {kEditTeam0, kEditTeam1};
    for (int side = 0; side < 2; side++) {
        TeamSelectWork* g = gSides[side].grid;
        if (!g) continue;
        const uint16_t team = mtMatchSetup.teamId[side];
        if (team == kEditTeam[side]) mnTsSetRegion(g, kEditRow);
        else if (!mnTsMoveCursorToCode(g, 0, team)) mnTsMoveCursorToCode(g, 0, 0);
    }
}

// Back from the next screen: the grids undecided and active again, the
// cursors on the teams chosen before. The finish freed the panel, so the
// screen is built again first.
void mmTeamSelectReenter(int how) {
    if (!gSides[0].grid) mmTeamSelectOpen(2);
    mmSetHeader(kHeaderTitle);
    for (int side = 0; side < 2; side++) {
        decidedLook(side, 0);
        mnTsSetAllCellAttr(gSides[side].grid, 0);
        mnTsSetMode(gSides[side].grid, 1);
    }
    mmTeamSelectRestoreCursors();
    if (how == 1 && cmpHumanSide != 3) mmTeamSelectShowSide1(0);
    mmSetButtonGuide(kGuideTeams);
    mmRedrawBits |= 4 | 8;
    mmTeamSelectDraw(2);
}

uint32_t mmTeamSelectScreen() {
    switch (mmTeamSelectState) {
        case 0:
            if (!atlasesIn()) return 0;
            gSides[0].decided = gSides[1].decided = 0;
            mmTeamSelectMode = cmpHumanSide == 3 ? 2 : 0;
            if (mmScreenResult == 1 && mtGameModeWord != kModeFive) {
                mmTeamSelectState = 5;
                return 0;
            }
            mmTeamSelectOpen(2);
            mmTeamSelectDraw(2);
            if (mmTeamSelectMode == 0) mmTeamSelectShowSide1(0);
            if (mmTeamSelectMode == 2) mmRatingChartShowTeam(gChart, 1, 1);
            mmTeamSelectState = 1;
            return 0;
        case 1:
            if (!mmTeamSelectUncover()) {
                mmTeamSelectDraw(2);
                return 0;
            }
            mmTeamSelectState = 2;
            return 0;
        case 2: {
            const uint32_t r = mmTeamSelectInput(2);
            mmRatingChartUpdate(gChart);
            if (r) {
                gResult = r;
                mmTeamSelectState = 3;
            }
            mmTeamSelectDraw(2);
            return 0;
        }
        case 5:
            mmTeamSelectReenter(1);
            if (mmTeamSelectMode == 2) mmRatingChartShowTeam(gChart, 1, 1);
            mmTeamSelectState = 1;
            return 0;
        case 3:
            if (mmTeamSelectFinish() != 1) return 0;
            mmTeamSelectState = 4;
            [[fallthrough]];
        default:
            if (gResult == 1) mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 0;
            mmTeamSelectState = 0;
            return gResult;
    }
}

TeamSelectWork* mmTeamSelectGrid(int side) { return side == 0 || side == 1 ? gSides[side].grid : nullptr; }

void mmScreensReset() {
    mmTeamSelectState = 0;
    mmTeamSelectMode = 0;
    gSides[0] = gSides[1] = SideRecord{};
    gResult = 0;
    gFinishStep = 0;
    gChart = nullptr;
    mmRatingChartsReset();
    gAtlasStep = 0;
    mmSideSelectReset();
    mmKitSelectReset();
    mmMatchSettingsReset();
    mmKitsReset();
}
