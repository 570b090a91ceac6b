// A user's own aim: the stick-aim command the gate accepts, or the pad's
// analog aim, marks the kick as freely aimed; nothing else touches it.
#include <gtest/gtest.h>

#include "match/camera/aireads/kickaim.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"

namespace {

constexpr int kAimer = 6;
constexpr uint32_t kStickAim = 0x400;
constexpr uint32_t kAnalogButton = 0x2;

struct UserAim : ::testing::Test {
    PersonRecord saved;
    MatchPadSettingsRecord savedPad;
    void SetUp() override {
        saved = mtPersons[kAimer];
        savedPad = MatchPadSettings[2];
    }
    void TearDown() override {
        mtPersons[kAimer] = saved;
        MatchPadSettings[2] = savedPad;
    }
};

TEST_F(UserAim, FreeAimMarkedOnlyForAUsersOwnAim) {
    struct Case {
        const char* name;
        uint8_t slot, analog, stick;
        uint32_t held;
        uint8_t stick2Power;
        int marked;
    };
    const Case cases[] = {
        {"a computer player", 255, 1, 0, kAnalogButton | kStickAim, 9, 0},
        {"analog aim with its button", 2, 1, 0, kAnalogButton, 0, 1},
        {"analog aim without it", 2, 1, 0, 0, 0, 0},
        {"no analog aim: the button alone", 2, 0, 0, kAnalogButton, 0, 0},
        {"the stick-aim command the second stick lets through", 2, 0, 1, kStickAim, 9, 1},
        {"the stick-aim command with no power behind it", 2, 0, 1, kStickAim, 0, 0},
        {"the second stick's power without the command", 2, 0, 1, 0, 9, 0},
    };
    PersonRecord& p = mtPersons[kAimer];
    for (const Case& c : cases) {
        p.controllerSlot = c.slot;
        MatchPadSettings[2].analogAim = c.analog;
        MatchPadSettings[2].stickEnable = c.stick;
        p.heldWord = c.held;
        p.stick2Power = c.stick2Power;
        p.stickHoldTimer = 0;
        p.kickMode = 1;
        EXPECT_EQ(recMarkUserCommand(kAimer), c.marked) << c.name;
        EXPECT_EQ(p.kickMode, c.marked ? 4 : 1) << c.name;
    }
}

}  // namespace
