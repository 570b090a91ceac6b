// The team selection grid driven as the game drives it: pad presses through
// the pad records reach the grid's handlers, the owner calls mnTsUpdate,
// then the grid's draw-list task refreshes. Picking a team, the region
// level's moves between blocks, the team level's moves over empty cells,
// the marks and their refusals, a locked side, and codes out of range.
#include "ui/teamselect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/team.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/emblematlas.h"
#include "support/reset.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/emblem.h"
#include "ui/icongrid.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

namespace {

constexpr uint32_t kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80, kDecide = 0x4000, kCancel = 0x1000,
                   kPrev = 0x0400, kNext = 0x0800;

// The raw button word has a 0 bit for each button held, hence the inversion: kDecide, 0x4000,
// becomes 0xBFFF and no button becomes 0xFFFF. The sticks rest at 128 so that they add no
// direction of their own.
void holdPad(uint32_t buttons) {
    PadRecord& r = padRecords[0];
    r.rawStatus = 0;
    r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
    r.rawButtons = uint16_t(~buttons);
    padProcess(0);
}

// A region of `n` teams from `first`, named, with an emblem texture id.
TsRegion row(uint32_t first, int n, const char* name = "Region") {
    // The record starts zeroed and the name copy leaves out the last byte, so the name ends in a
    // NUL even when it is cut. Cells from n on get MN_TS_EMPTY, because 0 is a real team code.
    TsRegion r{};
    for (int i = 0; i < MN_TS_CELLS; i++) r.codes[i] = i < n ? first + uint32_t(i) : MN_TS_EMPTY;
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.emblemTexture = 0x4e77;
    return r;
}

// Looks through the requests gathered since the last sndInterimReset. As press() resets them
// first, the answer is about the latest press, including its release frame.
bool sounded(uint32_t id) {
    for (int i = 0; i < sndInterimRequestCount; i++)
        if (sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id) return true;
    return false;
}

// Each test owns at most one grid, held in grid, and drives it through frame() and press(). The
// handler and layout counts taken before the grid opens are compared again after it is destroyed,
// so a grid that leaves something behind fails its test.
class TeamSelect : public ::testing::Test {
protected:
    // The order matters: the heap comes before everything that allocates, and the text system is
    // reset before its fonts are installed and the fixture font is stored. The grid needs the team
    // names, the font, the emblem atlases and its layouts in place before it is opened.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        padSetRepeatProfile(1);
        dbTeamTableInit();  // the team names
        const std::vector<uint8_t> f = fixture::latinFont();
        // The store is given a heap copy, since the vector f is gone when SetUp returns.
        ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
        ASSERT_TRUE(fixture::storeEmblemAtlases());
        for (const UiLayout& l : uiLayouts()) {
            // Only the grid's own layout file and one more are registered; the other layouts take
            // no part in these tests.
            if (l.fileId != MN_TS_LAYOUT && l.fileId != 0x1001A) continue;
            const PackBytes b = uiLayoutFile(l);
            ASSERT_NE(sprLayoutDefRegister(l.fileId, static_cast<uint8_t*>(c9MenuHeapCopy(b)), uint32_t(b.size())), nullptr);
        }
        // One run with the pad let go takes the pad event dispatcher through its init phase, so
        // the first real press is delivered. The two counts are taken after that and before a grid
        // exists.
        holdPad(0);
        taskRunUpdateList();
        handlersBefore = mnPadEvRegisteredCount();
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        // The pointer may be null here, for a test that opened no grid or has already destroyed
        // its own.
        mnTsDestroy(grid);
        EXPECT_EQ(mnPadEvRegisteredCount(), handlersBefore) << "the grid's handlers went with it";
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "and its layouts";
    }
    // Keeps the new grid in the fixture, so TearDown destroys it. A test that opens a second grid
    // must destroy the first, or its handlers and layouts would stay in the counts.
    TeamSelectWork* open(int style = 0) {
        const float at[3] = {-200.0f, -150.0f, 100.0f};
        grid = Mn_Ts_Init(style, 0, at);
        return grid;
    }
    // One frame: the pads, the owner's update, the grid's refresh.
    int32_t frame(uint32_t buttons) {
        // The order is that of the game. The update list passes the pad's events to the grid's
        // handlers, mnTsUpdate reports what came of them, and only then does the draw list refresh
        // what is shown. Checks on visibility, texts and positions therefore hold after a frame,
        // not straight after a setter.
        holdPad(buttons);
        taskRunUpdateList();
        const int32_t result = mnTsUpdate(grid);
        taskRunDrawList();
        sprUpdateAll();
        return result;
    }
    // A press then a frame with the pad let go; the result of the press.
    int32_t press(uint32_t buttons) {
        // Old sound requests are dropped first so that sounded() sees this press alone. The second
        // frame lets go of the button, so that the next press() counts as a new press and not as a
        // held button. The result of that release frame is discarded.
        sndInterimReset();
        const int32_t result = frame(buttons);
        frame(0);
        return result;
    }
    // Follows currentSide, so after mnTsSetCurrentSide it refers to the other side.
    const TsSide& side() const { return grid->sides[grid->currentSide]; }
    TeamSelectWork* grid = nullptr;
    int handlersBefore = 0, layoutsBefore = 0;
};

TEST_F(TeamSelect, AFirstGroupGridOpensOnTeamZeroAndAPickedTeamGivesTwo) {
    ASSERT_NE(open(), nullptr);
    mnTsFillStandard(grid, 1, 0, 0);
    frame(0);
    EXPECT_EQ(mnTsIsCursorOnItem(grid), 1) << "one group: straight onto the teams";
    EXPECT_EQ(mnTsGetCursorCode(grid), 0u);
    EXPECT_EQ(grid->blockCount, 1);
    // An answer of 0 means that the level was not changed. With one block there is no region level
    // to return to, which is also why cancel further down leaves the grid at once.
    EXPECT_EQ(mnTsSetTeamLevel(grid, 0), 0) << "no other block to go back to";

    EXPECT_EQ(press(kRight), MN_TS_NOTHING);
    EXPECT_TRUE(sounded(MN_TS_SOUND_MOVE));
    EXPECT_EQ(press(kDown), MN_TS_NOTHING);
    // This style has five teams to a row: right goes from cell 0 to 1, and down adds 5. In this
    // region the code equals the cell number, so cell 6 is also team 6.
    EXPECT_EQ(mnTsGetCursorCode(grid), 6u) << "one right, one row down";
    EXPECT_EQ(press(kDecide), MN_TS_MARKED);
    EXPECT_TRUE(sounded(MN_TS_SOUND_DECIDE));
    EXPECT_EQ(grid->regions[0].marks[6], 1);
    // The mark shows only in the emblem's colour: 128 for the marked cell 6, and 255 for its
    // neighbour, cell 5.
    uint8_t c[4];
    sprGetColour(mnIconGridGetCell(grid->emblemGrid, 6)->emblem, c);
    EXPECT_EQ(c[0], 128) << "a marked team is drawn in the marked colour";
    sprGetColour(mnIconGridGetCell(grid->emblemGrid, 5)->emblem, c);
    EXPECT_EQ(c[0], 255);

    EXPECT_EQ(press(kDecide), MN_TS_NOTHING) << "decided twice";
    EXPECT_TRUE(sounded(MN_TS_SOUND_REFUSED));
    // Cancel beside the mark: refused while a team is marked.
    EXPECT_EQ(press(kLeft), MN_TS_NOTHING);
    EXPECT_EQ(press(kCancel), MN_TS_NOTHING);
    EXPECT_TRUE(sounded(MN_TS_SOUND_REFUSED));
    // A mark can be taken back only with the cursor on it, so the cursor first returns to cell 6.
    // Cancel on cell 5 was refused.
    EXPECT_EQ(press(kRight), MN_TS_NOTHING);
    EXPECT_EQ(press(kCancel), MN_TS_UNMARKED);
    EXPECT_EQ(grid->regions[0].marks[6], 0);
    EXPECT_EQ(press(kCancel), MN_TS_LEAVE) << "nothing marked: the player leaves";
    EXPECT_TRUE(sounded(MN_TS_SOUND_CANCEL));
}

TEST_F(TeamSelect, TheTeamLevelShowsTheRegionAndTheTeamUnderTheCursor) {
    ASSERT_NE(open(), nullptr);
    const TsRegion a = row(10, 20, "North"), b = row(40, 7, "South");
    mnTsSetRow(grid, 0, &a);
    mnTsSetRow(grid, 10, &b);
    // Side 1 is put on the other region directly, so that the two sides differ and its cursor must
    // stay hidden while side 0 looks at region 0.
    grid->sides[1].region = 10;
    // The first frame counts the blocks and refreshes the layouts. With teams in two blocks the
    // grid stays at the region level; with one block it would go straight to the teams.
    frame(0);
    EXPECT_EQ(grid->blockCount, 2);
    EXPECT_EQ(grid->teamLevel, 0);
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->blockTitles[0])), "North") << "the current block names its region";
    EXPECT_EQ(grid->regionCursor->visible, 1);
    EXPECT_EQ(sprLayoutIsVisible(grid->teamPanel), 0);

    EXPECT_EQ(press(kDecide), MN_TS_NOTHING) << "entering a region decides nothing";
    EXPECT_EQ(grid->teamLevel, 1);
    EXPECT_EQ(grid->regionCursor->visible, 0);
    EXPECT_EQ(sprLayoutIsVisible(grid->teamPanel), 1);
    EXPECT_EQ(sprLayoutIsVisible(grid->blockLayouts[0]), 0);
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->teamPanelTitle)), "North");
    ASSERT_NE(grid->arrows, nullptr);
    EXPECT_EQ(grid->enterableCount, 2);
    EXPECT_EQ(grid->arrows->panel->visible, 1) << "two regions to enter: the arrows point to the other";
    press(kRight);
    // Makes sure that the team has a name, since the comparison on the next line would also hold
    // for two empty strings.
    ASSERT_STRNE(dbGetTeamName(11, 0, 0), "");
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->teamName)), dbGetTeamName(11, 0, 0));
    EXPECT_EQ(grid->sideCursors[0]->visible, 1);
    EXPECT_EQ(grid->sideCursors[1]->visible, 0) << "side 1 is on another region";

    // Next goes from region 0 to 10 past the empty records between them. Cell 1 is kept, so the
    // code changes from 11 to 40 + 1 = 41.
    EXPECT_EQ(press(kNext), MN_TS_NOTHING);
    EXPECT_TRUE(sounded(MN_TS_SOUND_REGION));
    EXPECT_EQ(mnTsGetRegion(grid), 10);
    EXPECT_EQ(mnTsGetBlock(grid), 1);
    EXPECT_EQ(mnTsGetCursorCode(grid), 41u) << "the cell is kept when the next region has a team there";
    EXPECT_EQ(press(kNext), MN_TS_NOTHING);
    EXPECT_EQ(mnTsGetRegion(grid), 0) << "past the last region: the first";
    EXPECT_EQ(press(kPrev), MN_TS_NOTHING);
    EXPECT_EQ(mnTsGetRegion(grid), 10) << "before the first: back from the last, skipping the empty ones";
    press(kNext);
    EXPECT_EQ(press(kCancel), MN_TS_NOTHING);
    EXPECT_EQ(grid->teamLevel, 0) << "two blocks: cancel goes back to the regions";
    EXPECT_EQ(grid->arrows->panel->visible, 0) << "no arrows over the regions";
    // Going back to the regions also puts the cell at 0, so the region is entered at its first
    // team the next time.
    EXPECT_EQ(side().cell, 0);
    EXPECT_EQ(press(kCancel), MN_TS_LEAVE);
}

// Team level moves with W columns over regions with empty cells: the step
// is repeated while the cell is empty; rows and the grid wrap.
TEST_F(TeamSelect, TeamLevelMovesSkipEmptyCellsAndWrap) {
    // Style 0 has five columns and style 1 has four. With 20 teams in style 0, up from cell 2
    // wraps to 17, the lowest team in column 2. With 6 teams in style 1, cell 5 is row 1, column
    // 1; nothing lies below it, so down comes round to cell 1.
    struct Case {
        int style, teams, from;
        uint32_t button;
        int to;
    } const kCases[] = {
        {0, 20, 4, kRight, 0},  // right from a row's last team: its first
        {0, 20, 0, kLeft, 4},   {0, 20, 5, kLeft, 9},  {0, 20, 2, kUp, 17},  {0, 20, 17, kDown, 2},
        {0, 7, 6, kRight, 5},   // the rest of the row is empty: round to its first
        {0, 7, 1, kUp, 6},      // up over empty rows to the second row
        {0, 7, 3, kDown, 3},    // nothing below: back where it was
        {1, 20, 3, kRight, 0},  {1, 20, 0, kUp, 16},   {1, 6, 5, kDown, 1},
    };
    for (const Case& c : kCases) {
        // Each case gets its own grid, so that a cell or region left by the case before cannot
        // affect it. The first pass destroys a null grid, which does nothing.
        mnTsDestroy(grid);
        ASSERT_NE(open(c.style), nullptr);
        const TsRegion r = row(100, c.teams);
        mnTsSetRow(grid, 0, &r);
        frame(0);
        ASSERT_EQ(grid->teamLevel, 1) << "one block";
        // The cell is set only after the frame that brought the grid to the team level, so the
        // press starts exactly there.
        grid->sides[0].cell = c.from;
        press(c.button);
        EXPECT_EQ(side().cell, c.to) << "style " << c.style << ", " << c.teams << " teams, from " << c.from
                                     << " by " << c.button;
        // The move sound is tied to a changed cell: the case from 3 back to 3 must stay silent.
        EXPECT_EQ(sounded(MN_TS_SOUND_MOVE), c.from != c.to);
    }
}

// The region level: same column first, then the nearest column once the
// search has passed into another block that holds regions.
TEST_F(TeamSelect, RegionMovesFindTheNearestRegionOfTheNextBlock) {
    struct Case {
        int from;
        uint32_t button;
        int to;
    } const kCases[] = {
        {10, kUp, 0},    // nothing above in column 0 of block 0's second line: line 0
        {12, kUp, 2},    {15, kUp, 10},  {0, kUp, 20},  // above line 0 is line 4
        {0, kDown, 10},  {2, kDown, 12}, {15, kDown, 20},
        {11, kDown, 20},  // block 1 to line 4: column 1's nearest there is column 0
        {20, kDown, 0},  {2, kRight, 3}, {3, kRight, 0}, {0, kLeft, 3},
        {3, kDown, 12},  // block 0 ten further: line 2, where column 3's nearest is column 2
        {21, kRight, 21},  // the side is on a region that is not there: it stays
    };
    ASSERT_NE(open(2), nullptr);
    // The gaps are chosen for the moves in the table: 5 to 9, 13, 14, 16 to 19 and 21 to 24 are
    // missing. Steps of four codes with three teams each keep a code from appearing in two
    // regions.
    for (int r : {0, 1, 2, 3, 10, 11, 12, 15, 20}) {
        const TsRegion rec = row(uint32_t(r) * 4, 3);
        mnTsSetRow(grid, r, &rec);
    }
    frame(0);
    for (const Case& c : kCases) {
        // Every case sets its own start, so the cases do not depend on their order. Region 21 can
        // be set although it holds nothing, and the press then leaves the side there.
        mnTsSetRegion(grid, c.from);
        press(c.button);
        EXPECT_EQ(mnTsGetRegion(grid), c.to) << "from " << c.from << " by " << c.button;
        EXPECT_EQ(side().column, mnTsGetRegion(grid) % 5);
        EXPECT_EQ(side().line, mnTsGetRegion(grid) / 5);
        EXPECT_EQ(mnTsGetBlock(grid), mnTsGetRegion(grid) < 10 ? 0 : mnTsGetRegion(grid) < 20 ? 1 : 2);
    }
}

// The region cursor sits on the region's emblem place of its block, by style.
TEST_F(TeamSelect, TheRegionCursorSitsOnEachStylesEmblemPlace) {
    // The part numbers do not run evenly with the region. In style 0 the part is region + 4 in
    // block 0, the region itself in block 1 and region - 1 in block 2: region 4 is part 8, region
    // 10 is part 10 and region 21 is part 20.
    struct Case {
        int style, region, part;
    } const kCases[] = {
        {0, 0, 4}, {0, 4, 8}, {0, 10, 10}, {0, 17, 17}, {0, 21, 20}, {0, 23, 22},
        {1, 0, 26}, {1, 8, 33}, {1, 10, 35}, {1, 17, 41}, {1, 18, 42},
        {2, 0, 47}, {2, 6, 52}, {2, 13, 59}, {2, 16, 61}, {2, 22, 67},
    };
    for (const Case& c : kCases) {
        mnTsDestroy(grid);
        ASSERT_NE(open(c.style), nullptr);
        const TsRegion a = row(0, 3), b = row(50, 3);
        mnTsSetRow(grid, c.region, &a);
        // The second region goes into another block than the tested one, because a single block
        // would open at the team level, where the region cursor is hidden.
        mnTsSetRow(grid, c.region < 10 ? 10 : 0, &b);  // a second block: the regions stay in view
        mnTsSetRegion(grid, c.region);
        frame(0);
        ASSERT_EQ(grid->teamLevel, 0);
        float r[4];
        // A block's layout is chosen by the block number, while its anchor below is chosen by its
        // place among the blocks that hold regions.
        Layout2D* block = grid->blockLayouts[c.region < 10 ? 0 : c.region < 20 ? 1 : 2];
        ASSERT_NE(sprLayoutGetPartRect(block, uint32_t(c.part), r), nullptr) << c.style << " " << c.region;
        EXPECT_FLOAT_EQ(grid->regionCursor->x, r[0]) << "style " << c.style << ", region " << c.region;
        EXPECT_FLOAT_EQ(grid->regionCursor->y, r[1]) << "style " << c.style << ", region " << c.region;
        EXPECT_EQ(grid->regionCursor->visible, 1);
        EXPECT_EQ(grid->regionCursor->kind, 8u);
        EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(grid->teamName)), 0) << "no team name over the regions";
        // The blocks that hold regions take the style's anchors in order, leaving no gap.
        const int kAnchors[3][2] = {{0, 1}, {23, 24}, {43, 44}};
        float anchor[4], at[4];
        // Region 21 is in block 2, but only blocks 0 and 2 are filled here, so block 2 takes the
        // style's second anchor and not a third. The second region of each case makes sure that
        // exactly two blocks are in use.
        ASSERT_NE(sprLayoutGetPartRect(grid->background, uint32_t(kAnchors[c.style][c.region < 10 ? 0 : 1]), anchor),
                  nullptr);
        sprLayoutGetPosition(block, at);
        EXPECT_FLOAT_EQ(at[0], anchor[0]) << "style " << c.style << ", region " << c.region;
        EXPECT_FLOAT_EQ(at[1], anchor[1]) << "style " << c.style << ", region " << c.region;
        // The arrows sit on the team panel's arrow place.
        ASSERT_NE(grid->arrows, nullptr);
        // The arrow place has its own part number by style: 70 in style 0, and 72 in styles 1 and
        // 2.
        ASSERT_NE(sprLayoutGetPartRect(grid->teamPanel, c.style == 0 ? 70u : 72u, anchor), nullptr);
        EXPECT_FLOAT_EQ(grid->arrows->x, anchor[0]) << "style " << c.style;
        EXPECT_FLOAT_EQ(grid->arrows->y, anchor[1]) << "style " << c.style;
    }
}

TEST_F(TeamSelect, CaptionsAndThePanelsPlace) {
    ASSERT_NE(open(), nullptr);
    const TsRegion a = row(0, 20, "North"), b = row(40, 20, "South");
    mnTsSetRow(grid, 0, &a);
    mnTsSetRow(grid, 10, &b);
    // A block's own caption is kept apart from the text on show, because the current block shows
    // its region's name instead. When down moves the cursor from region 0 to region 10, block 0
    // gets "Nations" back and block 1 changes from "Clubs" to "South".
    mnTsSetImageData(grid, 0, "Nations");
    mnTsSetImageData(grid, 1, "Clubs");
    frame(0);
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->blockTitles[0])), "North") << "the current block: its region";
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->blockTitles[1])), "Clubs");
    press(kDown);
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->blockTitles[0])), "Nations") << "the block's own caption back";
    EXPECT_STREQ(sprTextGetString(sprLayoutPartText(grid->blockTitles[1])), "South");
    const float to[2] = {40.0f, -60.0f};
    // The checks follow without a frame in between, so mnTsSetPosition itself must move the panel
    // and the emblem grid on it.
    mnTsSetPosition(grid, to);
    float r[4], at[4];
    ASSERT_NE(sprLayoutGetPartRect(grid->teamPanel, 71, r), nullptr);
    EXPECT_FLOAT_EQ(r[0], 40.0f + 6.0f) << "the grid's part moved with the panel";
    sprGroupGetPosition(grid->emblemGrid->group, at);
    EXPECT_FLOAT_EQ(at[0], r[0]) << "and the emblem grid with it";
    EXPECT_FLOAT_EQ(at[1], r[1]);
}

TEST_F(TeamSelect, RegionPicturesSitOnTheirPlacesAndHideOverTheTeams) {
    EmblemList* pictures = sprEmblemListCreate(1);
    ASSERT_EQ(sprEmblemListAdd(pictures, EMB_SIZE_SMALL, 5), 1);
    // Asks for the texture number under which emblem 5 of the small size was registered. Region 0
    // carries this number, so a picture can be made for it.
    const uint32_t number = sprEmblemListGetTexNumber(pictures, 5, 0, nullptr);
    ASSERT_NE(open(2), nullptr);
    TsRegion a = row(0, 20), b = row(40, 20), c = row(60, 20);
    a.emblemTexture = int32_t(number);
    // An unregistered number is no error: the region stays usable, and its entry in regionEmblems
    // stays null.
    c.emblemTexture = 0x4e75;  // not registered: not drawn
    mnTsSetRow(grid, 0, &a);
    mnTsSetRow(grid, 10, &b);
    mnTsSetRow(grid, 11, &c);
    frame(0);
    ASSERT_NE(grid->regionEmblems[0], nullptr);
    EXPECT_EQ(grid->regionEmblems[11], nullptr);
    float r[4], at[4];
    ASSERT_NE(sprLayoutGetPartRect(grid->blockLayouts[0], 47, r), nullptr);
    // Region 0 is at part 47 in style 2, the same place as its cursor in the table of cursor
    // places.
    sprGetPosition(grid->regionEmblems[0], at);
    EXPECT_FLOAT_EQ(at[0], r[0]);
    EXPECT_FLOAT_EQ(at[1], r[1]);
    EXPECT_EQ(grid->regionEmblems[0]->visible, 1);
    press(kDecide);
    EXPECT_EQ(grid->regionEmblems[0]->visible, 0) << "hidden at the team level";
    // The cell size is forced to zero while the team level is open. The refresh must then hide the
    // side cursor instead of placing it on a cell with no extent.
    mnIconGridSetCellSize(grid->emblemGrid, 0.0f, 0.0f);
    mnTsRefresh(grid);
    frame(0);
    EXPECT_EQ(grid->sideCursors[0]->visible, 0) << "no cursor on a cell without height";
    // The grid still shows a picture from the emblem list, so it is destroyed before the list is
    // freed. The pointer is cleared because TearDown would otherwise destroy the same grid again.
    mnTsDestroy(grid);
    grid = nullptr;
    sprEmblemListFree(pictures);
}

// Moves that find nothing stop where they started; a region without teams
// keeps its cell at 0; names past the buffer are cut.
TEST_F(TeamSelect, MovesThatFindNothingStopAndLongNamesAreCut) {
    ASSERT_NE(open(2), nullptr);
    for (int r : {2, 7, 22}) {
        const TsRegion rec = row(uint32_t(r) * 4, 3);
        mnTsSetRow(grid, r, &rec);
    }
    frame(0);
    mnTsSetRegion(grid, 2);
    press(kDown);
    EXPECT_EQ(mnTsGetRegion(grid), 7) << "the same column a line down";
    press(kUp);
    EXPECT_EQ(mnTsGetRegion(grid), 2);
    press(kRight);
    EXPECT_EQ(mnTsGetRegion(grid), 2) << "alone on its line";
    press(kDecide);
    ASSERT_EQ(grid->teamLevel, 1);
    press(kNext);
    EXPECT_EQ(mnTsGetRegion(grid), 7);
    // The row had three teams, so cells 0 and 2 still hold codes. An empty second cell is enough
    // for a region not to be entered. With 22 and 2 both ruled out, next finds only region 7
    // itself and stays.
    grid->regions[22].codes[1] = MN_TS_EMPTY;  // one team: not entered
    grid->regions[2].codes[1] = MN_TS_EMPTY;
    press(kNext);
    EXPECT_EQ(mnTsGetRegion(grid), 7) << "no other region to enter";
    std::string longName(3000, 'x');
    mnTsSetImageData(grid, 1, longName.c_str());
    // The copy stops one character before the end of the buffer, leaving room for the closing NUL.
    EXPECT_EQ(std::strlen(grid->savedCaptions[1]), size_t(MN_TS_TEXT - 1));

    mnTsDestroy(grid);
    ASSERT_NE(open(0), nullptr);
    // A region set with no teams still makes up the one block, so the grid opens at the team level
    // over empty cells. Every move there must come to an end although no cell can stop the search.
    const TsRegion none = row(0, 0);
    mnTsSetRow(grid, 0, &none);
    frame(0);
    ASSERT_EQ(grid->teamLevel, 1);
    for (uint32_t b : {kRight, kDown, kLeft, kUp}) {
        press(b);
        EXPECT_EQ(side().cell, 0) << "a region without teams keeps the first cell";
    }
    EXPECT_EQ(press(kDecide), MN_TS_NOTHING) << "nothing to mark";
    EXPECT_TRUE(sounded(MN_TS_SOUND_REFUSED));
    // The index just past the array must be answered with MN_TS_EMPTY and not read. The next move
    // then brings the cell back into range, here to 0 because there is no team to move to.
    grid->sides[0].cell = MN_TS_CELLS;  // one past the cells
    EXPECT_EQ(mnTsGetCursorCode(grid), MN_TS_EMPTY);
    press(kRight);
    EXPECT_EQ(side().cell, 0);
}

TEST_F(TeamSelect, RegionsChosenAsAWholeAndCancelWithMarks) {
    ASSERT_NE(open(2), nullptr);
    // Three kinds of region: one holding a single team, one with several, and one whose first code
    // is MN_TS_WHOLE. The first and the last are marked from the region level without being
    // entered.
    const TsRegion one = row(70, 1, "Solo"), many = row(80, 5), picked = row(MN_TS_WHOLE, 3);
    mnTsSetRow(grid, 0, &one);
    mnTsSetRow(grid, 1, &many);
    mnTsSetRow(grid, 10, &picked);
    frame(0);
    // The count goes by the number of teams alone. Region 10 is therefore included, although
    // decide marks it instead of entering it.
    EXPECT_EQ(grid->enterableCount, 2) << "regions 1 and 10: one team alone is not entered";
    EXPECT_EQ(press(kDecide), MN_TS_MARKED) << "one team: the region is the choice";
    EXPECT_EQ(grid->teamLevel, 0);
    EXPECT_EQ(press(kDecide), MN_TS_NOTHING);
    press(kRight);
    ASSERT_EQ(mnTsGetRegion(grid), 1);
    // Cancel acts on the region under the cursor. The mark is on region 0 and the cursor on region
    // 1, so nothing is unmarked and the player cannot leave. Moving back to region 0 lets the same
    // button take the mark off.
    EXPECT_EQ(press(kCancel), MN_TS_NOTHING) << "a mark elsewhere holds the player in the grid";
    EXPECT_EQ(sndInterimRequestCount, 0) << "and does nothing else";
    press(kLeft);
    EXPECT_EQ(press(kCancel), MN_TS_UNMARKED);
    EXPECT_EQ(grid->regions[0].marks[0], 0);
    mnTsSetRegion(grid, 10);
    EXPECT_EQ(press(kDecide), MN_TS_MARKED) << "code 234: chosen as a whole though it has three cells";
    mnTsSetExitSound(grid, 0);
    // Clears the mark by its code and not through the cursor. With no mark left, cancel means
    // leaving, and only the switched-off exit sound keeps it silent.
    mnTsSetCodeAttr(grid, MN_TS_WHOLE, 0);
    EXPECT_EQ(press(kCancel), MN_TS_LEAVE);
    EXPECT_EQ(sndInterimRequestCount, 0) << "no exit sound when switched off";

    // The flag changes what decide does on a region with one team: region 0, which was marked as a
    // whole above, is now entered.
    grid->enterSingleRegions = 1;
    mnTsSetRegion(grid, 0);
    EXPECT_EQ(press(kDecide), MN_TS_NOTHING);
    EXPECT_EQ(grid->teamLevel, 1) << "single regions entered when asked";
}

TEST_F(TeamSelect, ALockedSideDecidesButDoesNotMove) {
    ASSERT_NE(open(), nullptr);
    const TsRegion r = row(0, 20);
    mnTsSetRow(grid, 0, &r);
    frame(0);
    // The cursor of side 1 is placed before the side is locked. The lock stops the pad from moving
    // it but not from deciding, so the mark lands on code 7.
    mnTsMoveCursorToCode(grid, 1, 7);
    mnTsSetCurrentSide(grid, 1);
    mnTsLockSide(grid, 1);
    press(kRight);
    press(kNext);
    EXPECT_EQ(mnTsGetCursorCode(grid), 7u);
    EXPECT_EQ(press(kDecide), MN_TS_MARKED);
    EXPECT_EQ(grid->sideCursors[0]->visible, 1) << "both sides on the region: both cursors";
    EXPECT_EQ(grid->sideCursors[1]->visible, 1);
    ASSERT_NE(grid->arrows, nullptr);
    EXPECT_EQ(grid->arrows->panel->visible, 0) << "one region: no arrows";
    // A side value of 0 hides the cursor of that side alone. mnTsSetMode with 0 below hides the
    // whole grid, the team panel included.
    mnTsSetSideValue(grid, 0, 0);
    frame(0);
    EXPECT_EQ(grid->sideCursors[0]->visible, 0);
    mnTsSetMode(grid, 0);
    frame(0);
    EXPECT_EQ(grid->sideCursors[1]->visible, 0) << "a hidden grid shows no cursor";
    EXPECT_EQ(sprLayoutIsVisible(grid->teamPanel), 0);
}

TEST_F(TeamSelect, StandardFillingWithTheExtraTeamsLocked) {
    ASSERT_NE(open(1), nullptr);
    // Both groups are filled, so more than one block holds regions and the grid waits at the
    // region level. With the extra teams locked, region 1 ends at cell 11 and code 59 is in no
    // region.
    mnTsFillStandard(grid, 1, 1, 1);
    frame(0);
    EXPECT_EQ(grid->teamLevel, 0) << "two groups: the regions first";
    EXPECT_EQ(grid->regions[1].codes[11], 31u);
    EXPECT_EQ(grid->regions[1].codes[12], MN_TS_EMPTY) << "no extra team is unlocked";
    EXPECT_EQ(grid->regions[3].codes[0], 39u);
    EXPECT_EQ(grid->regions[5].codes[5], 56u);
    EXPECT_EQ(mnTsHasCode(grid, 59), 0);
    EXPECT_EQ(mnTsHasCode(grid, 201), 1);
    EXPECT_EQ(grid->regions[4].emblemTexture, -1);
    EXPECT_EQ(grid->regions[18].emblemTexture, 0x4e7f);
    EXPECT_EQ(grid->regions[19].emblemTexture, -1);
    // Finds the region and the cell from the code alone: 150 is cell 8 of region 15. It returns 1
    // when the code was found; for 999 it returns 0 and the region stays at 15.
    EXPECT_EQ(mnTsMoveCursorToCode(grid, 0, 150), 1);
    EXPECT_EQ(mnTsGetRegion(grid), 15);
    EXPECT_EQ(side().cell, 8);
    EXPECT_EQ(mnTsIsCursorOnItem(grid), 1);
    EXPECT_EQ(mnTsMoveCursorToCode(grid, 0, 999), 0);
    EXPECT_EQ(mnTsGetRegion(grid), 15) << "an absent code leaves the cursor alone";
    // Marks go only on cells that hold a code. Region 1 has teams up to cell 11, so cell 12 stays
    // unmarked, as does region 4, which has no teams.
    mnTsSetAllCellAttr(grid, 1);
    EXPECT_EQ(grid->regions[0].marks[0], 1) << "every team of every region";
    EXPECT_EQ(grid->regions[18].marks[2], 1);
    EXPECT_EQ(grid->regions[1].marks[12], 0) << "empty cells keep their mark";
    EXPECT_EQ(grid->regions[4].marks[0], 0);

    mnTsDestroy(grid);
    ASSERT_NE(open(1), nullptr);
    // Without the first group, region 0 is empty, so the side must move on to the first region
    // that holds teams. Its first cell is code 64.
    mnTsFillStandard(grid, 0, 0, 1);
    frame(0);
    EXPECT_EQ(mnTsGetCursorCode(grid), 64u) << "the second group alone opens on its first team";
    EXPECT_EQ(mnTsIsCursorOnItem(grid), 1);
}

TEST_F(TeamSelect, CodesOutOfRangeAreIgnored) {
    // Style 3 is past the last of the three styles. Both calls give null without making a grid, as
    // the counts in TearDown confirm.
    EXPECT_EQ(Mn_Ts_Init(3, 0, nullptr), nullptr);
    EXPECT_EQ(Mn_Ts_Init(0, 8, nullptr), nullptr);
    ASSERT_NE(open(), nullptr);
    const TsRegion r = row(0, 20);
    // Region records run from 0 to 24. These two indices lie just outside on either side, and
    // mnTsHasCode shows that the row was stored nowhere; 24 below is the last one accepted.
    mnTsSetRow(grid, 25, &r);
    mnTsSetRow(grid, -1, &r);
    EXPECT_EQ(mnTsHasCode(grid, 0), 0);
    mnTsSetRow(grid, 24, &r);
    mnTsSetRegion(grid, 30);
    mnTsSetRegion(grid, -2);
    EXPECT_EQ(mnTsGetRegion(grid), 0);
    mnTsSetImageData(grid, 3, "x");
    mnTsSetSideValue(grid, 2, 0);
    // Region 0 holds nothing, so the frame moves the side on to region 24, the only one with
    // teams. The refused region numbers before it had left the side at 0.
    frame(0);
    EXPECT_EQ(mnTsGetRegion(grid), 24) << "the first region there is";
    grid->sides[0].cell = 77;  // a cell no grid has
    EXPECT_EQ(mnTsGetCursorCode(grid), MN_TS_EMPTY);
    // The wild cell 77 is taken as 0 before the step is made, so right ends on 1.
    press(kRight);
    EXPECT_EQ(side().cell, 1) << "a wild cell starts again from the first";
    EXPECT_EQ(mnTsUpdate(nullptr), 0);
    mnTsDestroy(nullptr);
}

}  // namespace
