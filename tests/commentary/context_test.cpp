// The match context's side status: what the match's configuration asks of
// each side, by its objective records in their order of precedence and by
// the kinds of three of its records.
#include <gtest/gtest.h>

#include <vector>

#include "commentary/context.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "support/reset.h"

namespace {

struct Record {
    int index, kind, condA;
};

TEST(CmtMatchContextStatus, TheConfigurationsObjectivesNameTheSidesStatus) {
    struct Case {
        const char* what;
        uint32_t gameMode;
        std::vector<Record> records;  // side 0's
        uint8_t leg;
        uint32_t status;
    } const cases[] = {
        {"no records", 1, {}, 0xFF, 14},
        {"an objective of record 6", 1, {{6, 2, 1}}, 0xFF, 5},
        {"an objective switched off", 1, {{6, 2, 0}}, 0xFF, 14},
        {"records 6 and 0: the later in order wins", 1, {{6, 2, 1}, {0, 2, 1}}, 0xFF, 1},
        {"record 5", 1, {{5, 2, 1}}, 0xFF, 3},
        {"record 1 in mode 14", 14, {{1, 2, 1}}, 0xFF, 11},
        {"record 2 in mode 14", 14, {{2, 2, 1}}, 0xFF, 10},
        {"record 2 elsewhere", 1, {{2, 2, 1}}, 0xFF, 6},
        {"game mode 0 reads no objective", 0, {{6, 2, 1}}, 0xFF, 14},
        {"record 4 of kind 3", 1, {{6, 2, 1}, {4, 3, 1}}, 0xFF, 7},
        {"record 0 of kind 3", 0, {{0, 3, 0}}, 0xFF, 7},
        {"record 1 of kind 3", 1, {{1, 3, 0}}, 0xFF, 8},
        {"record 4 of kind 1", 1, {{4, 1, 0}}, 0xFF, 9},
        {"a first leg", 1, {{6, 2, 1}}, 0, 12},
    };
    for (const Case& c : cases) {
        c9Reset();
        mtCfgReset();
        mtSideConfig.mode = 1;
        mtGameModeWord = c.gameMode;
        for (const Record& r : c.records) {
            mtCfgSetSideRecKind(0, r.index, r.kind);
            mtCfgSetSideRecCondA(0, r.index, r.condA);
        }
        EXPECT_EQ(cmtContextSideStatus(0, c.leg), c.status) << c.what;
        EXPECT_EQ(cmtContextSideStatus(1, 0xFF), 14u) << c.what << ": side 1 has no records";
        CmtMatchContext ctx{};
        cmtContextBuild(&ctx);
        EXPECT_EQ(ctx.sideStatus[0], cmtContextSideStatus(0, ctx.leg)) << c.what << ": the build asks the same";
    }
    c9Reset();
}

}  // namespace
