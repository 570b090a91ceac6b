// Emblem grids: cells placed by steps with their shadows, teams and pictures
// held once in the grid's emblem list, the empty team code, the default
// picture for a team without one, and the fills.
#include "ui/icongrid.h"

#include <gtest/gtest.h>

#include "database/database.h"
#include "database/team.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/emblematlas.h"
#include "ui/atlas.h"
#include "support/reset.h"
#include "ui/emblem.h"
#include "ui/sprite.h"

namespace {

// Loads the emblem atlases, lets a test build one grid through make, and destroys that grid at the
// end. The two zero counts in TearDown then check each test for pictures or emblem lists that were
// not given back. A grid held anywhere but in the grid member has to be destroyed by the test
// itself.
class IconGrids : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        texRegistryTerm();
        mnCoreInit();
        ASSERT_TRUE(fixture::storeEmblemAtlases());
    }
    void TearDown() override {
        mnIconGridDestroy(grid);
        EXPECT_EQ(sprEmblemCacheLiveCount(), 0) << "every picture released";
        EXPECT_EQ(sprEmblemListLiveCount(), 0);
    }
    // Keeps only the latest grid, so a second call in one test would lose the first and fail the
    // counts in TearDown.
    IconGrid* make(int kind, int columns, int rows) {
        // The first two values are the grid's origin. The last two are the steps from cell to
        // cell, not a cell's size, which comes from the kind.
        const float rect[4] = {100.0f, 50.0f, 40.0f, 30.0f};
        grid = mnIconGridCreate(kind, rect, columns, rows);
        return grid;
    }
    IconGrid* grid = nullptr;
};

TEST_F(IconGrids, CellsSitByStepsWithTheirShadowsAndTheDefaultPicture) {
    ASSERT_NE(make(2, 3, 2), nullptr);
    EXPECT_EQ(grid->count, 6);
    EXPECT_FLOAT_EQ(grid->cellW, 64.0f);
    // With three columns, index 4 is row 4 / 3 = 1 and column 4 % 3 = 1, one step of 40 and 30
    // from the grid's corner. Sprite positions are relative to the grid, and the shadow lies 3
    // further on both axes.
    IconCell* c = mnIconGridGetCell(grid, 4);  // row 1, column 1
    EXPECT_FLOAT_EQ(c->emblem->position.x, 40.0f);
    EXPECT_FLOAT_EQ(c->emblem->position.y, 30.0f);
    EXPECT_FLOAT_EQ(c->shadow->position.x, 40.0f + 3.0f);
    EXPECT_FLOAT_EQ(c->shadow->position.y, 30.0f + 3.0f);
    EXPECT_EQ(c->pictureId, MN_ICON_DEFAULT_PICTURE);
    // One picture serves all six cells, and the cache counts one reference for each cell.
    EXPECT_EQ(sprEmblemCacheRefs(MN_ICON_DEFAULT_PICTURE, 1), 6);
    EXPECT_EQ(c->emblem->visible, 1);
    EXPECT_EQ(c->shadow->visible, 0) << "no shadow until asked";
    for (int k = 0; k < 3; k++) EXPECT_EQ(c->shadow->colours[0][k], 0) << "a black shadow";
    EXPECT_EQ(c->shadow->colours[0][3], 128);
    mnIconCellShowShadow(c, 1);
    EXPECT_EQ(c->shadow->visible, 1);
    SprRect r{};
    ASSERT_NE(mnIconGridGetCellRect(grid, &r, 4), nullptr);
    // The rectangle is in screen terms, unlike the sprite's position: 100 + 40 and 50 + 30. Its
    // width is the cell's 64 and not the step of 40, so neighbouring cells overlap here.
    EXPECT_FLOAT_EQ(r.x, 140.0f);
    EXPECT_FLOAT_EQ(r.y, 80.0f);
    EXPECT_FLOAT_EQ(r.w, 64.0f);
    // Indices outside the grid are clamped to its first or last cell, so a wrong index still
    // yields a cell. Only a missing grid gives null.
    EXPECT_EQ(mnIconGridGetCell(grid, 99), mnIconGridGetCell(grid, 5));
    EXPECT_EQ(mnIconGridGetCell(grid, -1), mnIconGridGetCell(grid, 0));
    EXPECT_EQ(mnIconGridGetCell(nullptr, 0), nullptr);
    EXPECT_EQ(mnIconGridGetCellRect(grid, nullptr, 0), nullptr);
}

TEST_F(IconGrids, TeamsArePicturesHeldOnceAndTheEmptyCodeHides) {
    ASSERT_NE(make(2, 2, 1), nullptr);
    IconCell* c = mnIconGridGetCell(grid, 0);
    const int32_t picture = int32_t(dbGetTeamEmblemId(5));
    ASSERT_LT(picture, EMB_PICTURES);
    mnIconCellSetCode(c, 5);
    EXPECT_EQ(c->pictureId, picture);
    EXPECT_EQ(sprEmblemCacheRefs(uint32_t(picture), 1), 1);
    EXPECT_EQ(sprEmblemCacheRefs(MN_ICON_DEFAULT_PICTURE, 1), 1) << "the other cell keeps the default";
    TexEntry* before = c->emblem->texture;
    mnIconCellSetCode(c, 5);
    EXPECT_EQ(sprEmblemCacheRefs(uint32_t(picture), 1), 1) << "the same team reloads nothing";
    EXPECT_EQ(c->emblem->texture, before);
    // The reload takes the picture again even for an unchanged team. The count stays 1 because the
    // old reference is given up.
    mnIconCellReloadCode(c, 5);
    EXPECT_EQ(sprEmblemCacheRefs(uint32_t(picture), 1), 1) << "released and taken again";

    // The empty code hides the cell but leaves its picture loaded, so the reference goes only when
    // another picture takes its place.
    mnIconCellSetCode(c, MN_ICON_NO_TEAM);
    EXPECT_EQ(c->hasTeam, 0);
    EXPECT_EQ(c->emblem->visible, 0);
    EXPECT_EQ(c->shadow->visible, 0);
    EXPECT_EQ(sprEmblemCacheRefs(uint32_t(picture), 1), 1) << "still held until replaced";
    mnIconCellShow(c, 1);
    EXPECT_EQ(c->emblem->visible, 0) << "no team: nothing to show";
    // A picture set directly makes the cell visible again, although its last code was the empty
    // one.
    mnIconCellSetPicture(c, 300);
    EXPECT_EQ(sprEmblemCacheRefs(uint32_t(picture), 1), 0);
    EXPECT_EQ(c->emblem->visible, 1);
    mnIconCellShow(c, 0);
    EXPECT_EQ(c->emblem->visible, 0);
}

TEST_F(IconGrids, APictureWithoutTextureShowsTheDefault) {
    ASSERT_NE(make(1, 1, 1), nullptr);
    IconCell* c = mnIconGridGetCell(grid, 0);
    mnIconCellSetPicture(c, 150);
    ASSERT_EQ(c->pictureId, 150);
    // Falling back to the default also gives up picture 150, so its count is 0 below.
    mnIconCellSetPicture(c, 450);
    EXPECT_EQ(c->pictureId, MN_ICON_DEFAULT_PICTURE);
    EXPECT_EQ(sprEmblemCacheRefs(150, 0), 0);
    mnIconCellSetPicture(c, 301);  // a flag the database does not hold
    EXPECT_EQ(c->pictureId, MN_ICON_DEFAULT_PICTURE);
    // Two failed pictures in a row still leave a single reference on the default, so a repeated
    // fall-back does not add up.
    EXPECT_EQ(sprEmblemCacheRefs(MN_ICON_DEFAULT_PICTURE, 0), 1);
    EXPECT_NE(c->emblem->texture, nullptr);
}

TEST_F(IconGrids, FillsAndCodeArraysStopAtTheGrid) {
    ASSERT_NE(make(2, 3, 1), nullptr);
    const uint32_t teams[] = {1, 2, 3, 4, 5, 6};
    // Six codes are given for three cells, and the fill ends at the last cell.
    mnIconGridSetCodes(grid, teams, 6);
    for (int i = 0; i < 3; i++) EXPECT_EQ(grid->cells[i].pictureId, int32_t(dbGetTeamEmblemId(teams[i]))) << i;
    // The arguments are the first picture, the count and the first cell. Of the five pictures from
    // 20 on, cells 1 and 2 take 20 and 21 and the rest have no cell.
    mnIconGridFillPicturesAt(grid, 20, 5, 1);
    EXPECT_EQ(grid->cells[0].pictureId, int32_t(dbGetTeamEmblemId(1)));
    EXPECT_EQ(grid->cells[1].pictureId, 20);
    EXPECT_EQ(grid->cells[2].pictureId, 21);
    mnIconGridFillPictures(grid, 30, 1);
    EXPECT_EQ(grid->cells[0].pictureId, 30);
    EXPECT_EQ(grid->cells[1].pictureId, 20);
    mnIconGridSetCodes(grid, teams, 0);
    EXPECT_EQ(grid->cells[0].pictureId, 30) << "no codes";
    mnIconGridFillCodes(grid, 10, -2);
    EXPECT_EQ(grid->cells[0].pictureId, 30) << "a negative count fills nothing";
    // A first cell of -4 is expected to act as cell 0: team 10 goes there, so cell 2 holds team
    // 12. Counting from -4 would put team 16 in cell 2.
    mnIconGridFillCodesAt(grid, 10, 9, -4);
    EXPECT_EQ(grid->cells[2].pictureId, int32_t(dbGetTeamEmblemId(12)));
}

// With the team table in place teams have emblems of their own: a fill
// takes consecutive teams from its first cell, and the sprites show the
// picture's whole cell.
TEST_F(IconGrids, CodeFillsTakeConsecutiveTeams) {
    dbTeamTableInit();
    const uint32_t first = 10;
    // Neighbouring teams from 8 to 12 must have different emblems, or a fill that is off by one
    // team would still pass the checks below.
    for (uint32_t t = first - 2; t < first + 2; t++)
        ASSERT_NE(dbGetTeamEmblemId(t), dbGetTeamEmblemId(t + 1)) << "teams " << t << " and " << t + 1;
    ASSERT_NE(make(2, 3, 1), nullptr);
    mnIconGridFillCodes(grid, first, 2);
    EXPECT_EQ(grid->cells[0].pictureId, int32_t(dbGetTeamEmblemId(first))) << "from cell 0";
    EXPECT_EQ(grid->cells[1].pictureId, int32_t(dbGetTeamEmblemId(first + 1)));
    EXPECT_EQ(grid->cells[2].pictureId, MN_ICON_DEFAULT_PICTURE) << "past the count";
    // Starting at cell 1 leaves cell 0 with the team from the fill before, which the last picture
    // check relies on.
    mnIconGridFillCodesAt(grid, first, 2, 1);
    EXPECT_EQ(grid->cells[1].pictureId, int32_t(dbGetTeamEmblemId(first)));
    EXPECT_EQ(grid->cells[2].pictureId, int32_t(dbGetTeamEmblemId(first + 1)));
    const uint32_t teams[] = {first + 5};
    // A negative count and a missing array are both ignored.
    mnIconGridSetCodes(grid, teams, -1);
    mnIconGridSetCodes(grid, nullptr, 3);
    EXPECT_EQ(grid->cells[0].pictureId, int32_t(dbGetTeamEmblemId(first))) << "no codes, nothing changes";
    const Sprite2D* s = grid->cells[0].emblem;
    EXPECT_EQ(s->uv[0].packed, 0u) << "the picture's own corner";
    EXPECT_NE(s->uv[3].packed, 0u);
    EXPECT_EQ(grid->cells[0].shadow->uv[3].packed, s->uv[3].packed) << "the shadow draws the same picture";
}

TEST_F(IconGrids, RefusedShapesAndSizes) {
    const float rect[4] = {0, 0, 1, 1};
    EXPECT_EQ(mnIconGridCreate(1, rect, 0, 3), nullptr);
    EXPECT_EQ(mnIconGridCreate(1, rect, 3, -1), nullptr);
    EXPECT_EQ(mnIconGridCreate(1, rect, 3, 0), nullptr);
    IconGrid* big = mnIconGridCreate(7, rect, 1, 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->kind, 2) << "kinds past 2 are the large one";
    EXPECT_FLOAT_EQ(big->cellW, 64.0f);
    // TearDown destroys only the grid member, so this one is released here.
    mnIconGridDestroy(big);
    EXPECT_EQ(mnIconGridCreate(1, nullptr, 1, 1), nullptr);
    EXPECT_EQ(mnIconGridCreateAtPart(1, nullptr, 0, 1, 1), nullptr);
    ASSERT_NE(make(0, 1, 1), nullptr);
    // Kind 0 brings no cell size of its own. Its cells have no extent until mnIconGridSetCellSize
    // gives both the emblem and the shadow their corners.
    EXPECT_FLOAT_EQ(grid->cellW, 0.0f);
    mnIconGridSetCellSize(grid, 20.0f, 10.0f);
    EXPECT_FLOAT_EQ(grid->cells[0].emblem->corners[3].x, 20.0f);
    EXPECT_FLOAT_EQ(grid->cells[0].shadow->corners[3].y, 10.0f);
    const uint8_t red[4] = {255, 0, 0, 255};
    // The colour goes to the sprite's corners, so one other than the first is checked.
    mnIconCellSetColour(&grid->cells[0], red);
    EXPECT_EQ(grid->cells[0].emblem->colours[2][0], 255);
    EXPECT_EQ(grid->cells[0].emblem->colours[2][1], 0);
}

TEST_F(IconGrids, WithoutAnyPictureTheCellShowsNothing) {
    // The atlases go before the grid is made, because making it already loads the default picture
    // into the cells.
    sprAtlasFree(1);
    sprAtlasFree(2);  // no atlas: not even the default picture can be had
    ASSERT_NE(make(2, 1, 1), nullptr);
    IconCell* c = mnIconGridGetCell(grid, 0);
    mnIconCellSetPicture(c, 5);
    EXPECT_EQ(c->pictureId, -1);
    EXPECT_EQ(c->emblem->visible, 0) << "an untextured sprite would draw a plain square";
    // Asking for the shadow and the emblem changes nothing while the cell has no picture, so
    // callers need not check for one first.
    mnIconCellShowShadow(c, 1);
    mnIconCellShow(c, 1);
    EXPECT_EQ(c->emblem->visible, 0);
    EXPECT_EQ(c->shadow->visible, 0);
}

}  // namespace
