// The zone grid: which cell a person lands in, the two sides' nibbles and
// the opponent counts of the shapes around a person.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/zonegrid.h"
#include "support/passpitch.h"

namespace {

class ZoneGridTest : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        // Everybody off the pitch unless a case places him.
        for (int i = 1; i <= 22; i++) pitch::place(i, 20000.0f, 0.0f);
    }
};

TEST_F(ZoneGridTest, CellOfAPositionEdgesIncluded) {
    struct Case {
        float x, z;
        int col, row;
    };
    const Case cases[] = {
        {13465.0f, 0.0f, 26, 8},    // exactly on the far goal line: column 26, not 27
        {-13465.0f, 0.0f, 0, 8},    // on the near goal line
        {0.0f, 8729.0f, 13, 16},    // on the touch line: row 16
        {0.0f, -8729.0f, 13, 0},
        {-12468.0f, 0.0f, 0, 8},    // 997 past the line: still column 0 (a cell is 997.4 long)
        {-12467.0f, 0.0f, 1, 8},    // 998 past it: column 1
        {13466.0f, 0.0f, -1, -1},   // one unit beyond the goal line: no cell
        {0.0f, -8730.0f, -1, -1},   // one unit beyond the touch line
    };
    for (const Case& c : cases) {
        pitch::place(5, c.x, c.z);
        aiBuildZoneGrid();
        EXPECT_EQ(mtPersons[5].zoneCol, c.col) << c.x << "," << c.z;
        EXPECT_EQ(mtPersons[5].zoneRow, c.row) << c.x << "," << c.z;
    }
}

TEST_F(ZoneGridTest, SidesCountInTheirOwnNibbles) {
    for (int i : {2, 3, 4, 13, 14}) pitch::place(i, 500.0f, 500.0f);  // three of side 0, two of side 1
    pitch::place(15, 20000.0f, 0.0f);
    mtPersons[16].actionState = ACT_255_INACTIVE;  // inactive: not counted although on the spot
    pitch::place(16, 500.0f, 500.0f);
    aiBuildZoneGrid();
    const int c = mtPersons[2].zoneCol, r = mtPersons[2].zoneRow;
    EXPECT_EQ(ZoneGrid[c * AI_ZONE_ROWS + r], 35);  // 2 x 16 + 3
    EXPECT_EQ(aiZoneCellCount(uint8_t(c), uint8_t(r), 0), 3);
    EXPECT_EQ(aiZoneCellCount(uint8_t(c), uint8_t(r), 1), 2);
    EXPECT_EQ(mtPersons[16].zoneCol, -1);
    EXPECT_EQ(aiZoneCellCount(27, 0, 0), 0);
    EXPECT_EQ(aiZoneCellCount(255, uint8_t(r), 1), 0);  // a negative index arrives as 255
    EXPECT_EQ(aiZoneCellCount(uint8_t(c), 17, 0), 0);
    // The rebuild starts from an empty grid.
    for (int i : {2, 3, 4, 13, 14, 16}) pitch::place(i, 20000.0f, 0.0f);
    aiBuildZoneGrid();
    EXPECT_EQ(ZoneGrid[c * AI_ZONE_ROWS + r], 0);
}

// One opponent in each of the 27 x 17 cells is too many for one side; the
// shapes are checked with opponents placed in the cells of interest.
float colX(int col) { return -13465.0f + (float(col) + 0.5f) * 26930.0f / 27.0f; }
float rowZ(int row) { return -8729.0f + (float(row) + 0.5f) * 17458.0f / 17.0f; }

TEST_F(ZoneGridTest, ShapesCountOpponentsAroundThePerson) {
    struct Case {
        int asker;       // 5 (side 0) or 16 (side 1)
        int col, row;    // the asker's cell
        uint8_t shape;
        int oppCells[10][2];  // the opponents' cells (col, row), -9 ends
        int want;
    };
    const Case cases[] = {
        // Shape 8 of side 0: columns c..c+2; at column 25 only 25 and 26 exist.
        {5, 25, 8, 8, {{25, 8}, {26, 7}, {26, 9}, {24, 8}, {-9, 0}}, 3},
        {5, 10, 8, 8, {{10, 8}, {12, 9}, {13, 8}, {9, 8}, {11, 10}, {-9, 0}}, 2},
        // Shape 8 of side 1: columns c+1, c, c-1 (not mirrored); at column 0 only 1 and 0.
        {16, 0, 8, 8, {{0, 8}, {1, 7}, {2, 8}, {-9, 0}}, 2},
        {16, 10, 8, 8, {{11, 8}, {10, 8}, {9, 8}, {8, 8}, {12, 8}, {-9, 0}}, 3},
        // Shape 16 turns with the side: ten columns forward.
        {5, 3, 8, 16, {{3, 8}, {12, 9}, {13, 8}, {2, 8}, {-9, 0}}, 2},
        {16, 20, 8, 16, {{20, 8}, {11, 7}, {10, 8}, {21, 8}, {-9, 0}}, 2},
        // Shape 0 leaves out the corners of the 5 x 5 block.
        {5, 10, 8, 0, {{8, 6}, {12, 10}, {9, 6}, {8, 7}, {12, 9}, {11, 10}, {-9, 0}}, 4},
        {5, 10, 8, 1, {{9, 7}, {11, 9}, {12, 8}, {-9, 0}}, 2},
        // Shapes 4..7 do not turn with the side.
        {16, 10, 8, 4, {{12, 8}, {8, 8}, {-9, 0}}, 1},
        {16, 10, 8, 6, {{12, 8}, {8, 8}, {-9, 0}}, 1},
        {16, 10, 8, 5, {{11, 9}, {12, 8}, {-9, 0}}, 1},
        {16, 10, 8, 7, {{9, 9}, {8, 8}, {-9, 0}}, 1},
        // Unknown shapes give 0 whatever the grid holds.
        {5, 10, 8, 2, {{10, 8}, {-9, 0}}, 0},
        {5, 10, 8, 9, {{10, 8}, {-9, 0}}, 0},
        {5, 10, 8, 17, {{10, 8}, {-9, 0}}, 0},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 22; i++) pitch::place(i, 20000.0f, 0.0f);
        pitch::place(c.asker, colX(c.col), rowZ(c.row));
        const int oppFirst = c.asker <= 11 ? 12 : 1;
        int k = 0;
        for (; k < 10 && c.oppCells[k][0] != -9; k++)
            pitch::place(oppFirst + k, colX(c.oppCells[k][0]), rowZ(c.oppCells[k][1]));
        // Team-mates in the same cells never count.
        const int mateFirst = c.asker <= 11 ? 1 : 12;
        pitch::place(mateFirst == c.asker ? mateFirst + 1 : mateFirst, colX(c.col), rowZ(c.row));
        aiBuildZoneGrid();
        ASSERT_EQ(mtPersons[c.asker].zoneCol, c.col);
        EXPECT_EQ(aiZoneOppCount(c.asker, c.shape), c.want) << "asker " << c.asker << " shape " << int(c.shape)
                                                             << " col " << c.col;
    }
}

TEST_F(ZoneGridTest, PersonWithoutACellCountsNothing) {
    pitch::place(5, 13466.0f, 0.0f);
    pitch::place(13, 13000.0f, 0.0f);
    aiBuildZoneGrid();
    EXPECT_EQ(aiZoneOppCount(5, 1), 0);
    EXPECT_EQ(aiZoneOppCount(5, 0), 0);
}

}  // namespace
