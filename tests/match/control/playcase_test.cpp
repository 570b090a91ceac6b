// Queries of the play case history: each row sets the latest entries and
// asks one query about person 5 (team-mate 6, opponents 14 and 15).
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>
#include <vector>

#include "match/control/control.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "support/reset.h"

namespace {

// One history entry as a table row gives it. The fields after code have defaults, so a row lists
// its values in order only up to the last one it needs.
struct Entry {
    uint8_t person;
    uint32_t code;
    uint8_t arg0 = 0, arg1 = 0, flagsB = 0;
    uint32_t len = 0;  // the u32 squared length of a pass (flagsB) or of code 2 (arg3)
    float x = 0.0f;
};

class PlayCaseQueries : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballOwnerReset();
        plRefCaseClear();
    }
    // es[0] becomes history[0], the latest entry, and each later one is older. The clear comes
    // first so that nothing of a longer row before stays behind the new one. The list must fit the
    // history array, as k is checked only against es.
    static void history(const std::vector<Entry>& es) {
        plRefCaseClear();
        for (size_t k = 0; k < es.size(); k++) {
            PlayCaseBlock& b = mtPlayCase->history[k];
            const Entry& e = es[k];
            b.person = e.person;
            b.code = e.code;
            b.x = e.x;
            plCaseSetU8(&b, CASE_ARG0, e.arg0);
            plCaseSetU8(&b, CASE_ARG1, e.arg1);
            // A code 1 entry gets the u32 here in place of the byte, so a flagsB value given in
            // such a row is ignored.
            if (e.code == 1) plCaseSetU32(&b, CASE_FLAGSB, e.len);
            else plCaseSetU8(&b, CASE_FLAGSB, e.flagsB);
            if (e.code == 2) plCaseSetU32(&b, CASE_ARG3, e.len);
        }
    }
};

TEST_F(PlayCaseQueries, TableOfHistories) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::function<int()> query;
        int want;
    };
    // The rows expect a look back from the latest entry for the 0x80 flag. It goes past person 5's
    // own entries of code 4 and 15, ends at a pass or at another person's entry, and covers four
    // entries: a mark in the fifth gives 0.
    auto marked = [] { return plCaseHasMarkedTouch(5); };
    auto recent = [] { return plCaseRecentKind(5); };
    auto against = [] { return plCaseAgainstSide(5); };
    // The latest entry has to be an opponent's. Then the newest entry of our own side decides: 14,
    // 15, 5, 6 gives 1, while 14, 6, 5 gives 0.
    auto toucher = [] { return plCaseLastToucherMatch(5); };
    // Three entries are needed: person 5's own code 6 or 10, then two by opponents. The length
    // limit is 6144 x 6144 = 37748736, which still counts as won; one more gives 0, for code 1 and
    // code 2 alike.
    auto duel = [] { return plCaseDuelWon(5); };
    const std::vector<Case> cases = {
        {"marked touch", {{5, 4, 0, 0, 0x80}}, marked, 1},
        {"marked behind a 15", {{5, 15}, {5, 4, 0, 0, 0x80}}, marked, 1},
        {"stops at a pass", {{5, 1}, {5, 4, 0, 0, 0x80}}, marked, 0},
        {"stops at another", {{6, 4}, {5, 4, 0, 0, 0x80}}, marked, 0},
        {"four entries only", {{5, 4}, {5, 4}, {5, 4}, {5, 4}, {5, 4, 0, 0, 0x80}}, marked, 0},
        {"keeper note", {{1, 7, 2}}, recent, 2},
        {"keeper note before mine", {{5, 4}, {1, 7, 2}}, recent, 2},
        {"keeper note before another's", {{6, 4}, {1, 7, 2}}, recent, 0},
        {"opponent's contact", {{14, 6}}, recent, 3},
        {"own contact", {{6, 6}}, recent, 0},
        {"opponent's run", {{14, 4}}, against, 1},
        {"opponent's pass", {{14, 1, 0, 5}}, against, 0},
        {"opponent's long ball", {{14, 1, 0, 9}}, against, 1},
        {"opponent's pass after ours", {{14, 1, 0, 3}, {6, 4}}, against, 1},
        {"opponent's pass kind 5 after ours", {{14, 1, 0, 5}, {6, 4}}, against, 0},
        {"opponent's pass kind 3 after theirs", {{14, 1, 0, 3}, {15, 4}}, against, 0},
        {"own case", {{6, 4}}, against, 0},
        {"our last is mine", {{14, 4}, {15, 4}, {5, 4}, {6, 4}}, toucher, 1},
        {"our last is a team-mate", {{14, 4}, {6, 4}, {5, 4}}, toucher, 0},
        {"latest is ours", {{5, 4}}, toucher, 0},
        {"tackle won", {{5, 10}, {14, 4}, {15, 4}}, duel, 1},
        {"contact after a run", {{5, 6}, {14, 4}, {15, 1}}, duel, 1},
        {"contact after a pass", {{5, 6}, {14, 1}, {15, 1}}, duel, 0},
        {"long pass before", {{5, 10}, {14, 1, 0, 0, 0, 37748737u}, {15, 4}}, duel, 0},
        {"pass just short", {{5, 10}, {14, 1, 0, 0, 0, 37748736u}, {15, 4}}, duel, 1},
        {"long ball of code 2", {{5, 10}, {14, 2, 0, 0, 0, 37748737u}, {15, 4}}, duel, 0},
        {"two entries", {{5, 10}, {14, 4}}, duel, 0},
        {"team-mate third", {{5, 10}, {14, 4}, {6, 4}}, duel, 0},
    };
    for (const Case& c : cases) {
        history(c.entries);
        EXPECT_EQ(c.query(), c.want) << c.name;
    }
}

TEST_F(PlayCaseQueries, AgainstSideNotWhileTackling) {
    history({{14, 4}});
    mtPersons[5].actionState = ACT_12_TACKLE;
    EXPECT_EQ(plCaseAgainstSide(5), 0);
    // The history is unchanged, so the answer going from 0 to 1 comes from the action state alone.
    mtPersons[5].actionState = ACT_1_RUN;
    EXPECT_EQ(plCaseAgainstSide(5), 1);
}

TEST_F(PlayCaseQueries, LongRunAndHolderMove) {
    PersonRecord* p = &mtPersons[5];
    // The sign mirrors all x values with the side, so the distances ahead hold whichever side
    // person 5 was given.
    const float s = p->side ? -1.0f : 1.0f;
    p->pos[0] = s * 6000.0f;
    // The latest entry is only 5000 behind him, so the older one has to be reached: 6000 - 879 =
    // 5121, just over the limit.
    history({{5, 4, 0, 0, 0, 0, s * 1000.0f}, {5, 4, 0, 0, 0, 0, s * 879.0f}});
    EXPECT_EQ(plCaseLongRun(5), 1) << "5121 ahead of the older entry";
    history({{5, 4, 0, 0, 0, 0, s * 1000.0f}, {5, 4, 0, 0, 0, 0, s * 880.0f}});
    EXPECT_EQ(plCaseLongRun(5), 0) << "exactly 5120 is not more";
    // From x 0 he is 6000 ahead, far enough by distance, so it is the 0x02 flag that makes the
    // answer 0.
    history({{5, 4, 0, 0, 0x02, 0, s * 0.0f}});
    EXPECT_EQ(plCaseLongRun(5), 0) << "a flagged run ends it";

    BallHolder = 5;
    p->actionState = ACT_64_DRIBBLE_MOVE;
    const struct { uint8_t mode; int want; } moves[] = {{0, 0}, {4, 4}, {5, 255}, {6, 6}, {7, 255}};
    for (const auto& m : moves) {
        p->kickMode = m.mode;
        EXPECT_EQ(plHolderMoveKind(), m.want) << int(m.mode);
    }
    p->actionState = ACT_3_DRIBBLE;
    EXPECT_EQ(plHolderMoveKind(), 255);
    EXPECT_EQ(plHolderInState3(), 1);
    // Person 5 is still in ACT_3_DRIBBLE, but with no holder the query has nobody to look at and
    // gives 0.
    BallHolder = 0;
    EXPECT_EQ(plHolderInState3(), 0);
}

}  // namespace
