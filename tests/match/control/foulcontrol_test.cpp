// The fouled side's controller at a foul stoppage: the pad that steered the
// victim heads its side's switching chain again; a locked pad, another
// team's pad or no recorded pad leaves the chain as it is.
#include <gtest/gtest.h>

#include "match/control/foulcontrol.h"
#include "match/control/padcontrol.h"
#include "match/core/foul.h"
#include "match/core/person.h"
#include "support/reset.h"

namespace {

struct FoulController : ::testing::Test {
    void SetUp() override {
        c9FreshPitch();
        plPadControlReset();
        refReset();
        // Team of person 5: switching pads 0 and 3 in records 1 and 2, a
        // locked pad 5 in record 4; the other team's pad 3 in record 6.
        const uint8_t t = mtPersons[5].team, o = uint8_t(t ^ 1);
        set(1, 0, t, 1);
        set(2, 3, t, 1);
        set(4, 5, t, PAD_MODE_LOCKED);
        set(6, 3, o, 1);
        ControllerChainHead[0] = ControllerChainHead[1] = 1;
    }
    void TearDown() override {
        plPadControlReset();
        refReset();
    }
    static void set(int k, uint8_t pad, uint8_t team, uint8_t mode) {
        PadControlRecords[k].padSlot = pad;
        PadControlRecords[k].team = team;
        PadControlRecords[k].controlMode = mode;
    }
};

TEST_F(FoulController, VictimsPadHeadsTheSideAgain) {
    struct Case {
        const char* what;
        int person;
        uint8_t victimPad;  // 1 + pad
        uint8_t wantOwn, wantOther;
    };
    const Case cases[] = {
        {"pad 3 steered the victim", 5, 4, 2, 1},
        {"pad 0", 5, 1, 1, 1},
        {"no pad recorded", 5, 0, 1, 1},
        {"a locked pad is no link of the chain", 5, 6, 1, 1},
        {"a pad no record of the team holds", 5, 8, 1, 1},
        {"the other team's victim, pad 3", 16, 4, 1, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        refFoul.victimPad = c.victimPad;
        plRestoreFoulController(c.person);
        const uint8_t t = mtPersons[5].team;
        EXPECT_EQ(ControllerChainHead[t & 1], c.wantOwn) << c.what;
        EXPECT_EQ(ControllerChainHead[(t ^ 1) & 1], c.wantOther) << c.what;
    }
}

}  // namespace
