// Getting set for a save: what a keeper's own run and turn add to his
// reaction delay, and the save decision carrying it into the delay.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savestart.h"
#include "match/actions/keeper/saveprep.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

class SavePrepare : public KeepersTest {};

// Keeper 1 at the origin, the save point 400 along +z (direction 49152 as
// the pitch's angles run), facing and wanting 0 unless a case turns them.
TEST_F(SavePrepare, RunAwayFromThePointAndTurnCostFrames) {
    struct Case {
        const char* name;
        int32_t speed;
        uint16_t moveDir;  // his run
        uint16_t facing;   // against wantDir 0
        int frames;
    };
    const uint16_t toSave = uint16_t(mtAngleTo(0, 0, 0, 400));
    const Case cases[] = {
        {"standing square", 0, 0, 0, 0},
        {"running to the point", 6400, toSave, 0, 0},
        {"straight away at 2047: on his feet", 2047, uint16_t(toSave + 32768), 0, 0},
        {"straight away at 2048", 2048, uint16_t(toSave + 32768), 0, 1},  // 2048 x 96 / 196608
        {"running straight away at 6400", 6400, uint16_t(toSave + 32768), 0, 3},   // 6400 x 96 / 196608
        {"running straight away at 4096", 4096, uint16_t(toSave + 32768), 0, 2},
        {"running across at 6400", 6400, uint16_t(toSave + 16384), 0, 1},          // 6400 x 32 / 196608
        {"32/256 off the point's line", 6400, uint16_t(toSave + 32 * 256), 0, 0},
        {"62/256 off", 6400, uint16_t(toSave + 62 * 256), 0, 0},  // 6400 x 30 / 196608
        {"63/256 off", 6400, uint16_t(toSave + 63 * 256), 0, 1},
        {"turned 79/256 from the wanted facing", 0, 0, 79 * 256, 0},
        {"turned 80/256", 0, 0, 80 * 256, 1},
        {"turned round", 0, 0, 32768, 2},
        {"running away and turned round", 6400, uint16_t(toSave + 32768), 32768, 5},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, 0, 0, c.facing, c.moveDir, c.speed);
        k.wantDir = 0;
        k.gkTargetX = 0;
        k.gkTargetZ = 400;
        const PersonRecord before = k;
        EXPECT_EQ(gkSavePrepare(1), c.frames ? gkkit::F(c.frames) : 0) << c.name;
        EXPECT_EQ(k.runSpeed, before.runSpeed) << c.name;
        EXPECT_EQ(k.facing, before.facing) << c.name;
        EXPECT_EQ(k.moveDir, before.moveDir) << c.name;
    }
}

}  // namespace
