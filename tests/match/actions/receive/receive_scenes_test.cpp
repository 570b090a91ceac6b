// Scripted receives in a headless match: a pass is played to a team-mate
// and he receives it as the scene lets him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/placing.h"

namespace {

constexpr int kPasser = 5;
constexpr int kMate = 8;

constexpr uint32_t kPassButton = 0x2000;

uint32_t rawButtonFor(int slot, uint32_t command) {
    for (int b = 0; b < 16; b++) {
        const uint32_t raw = 1u << b;
        if (taiPadRemapBySlot(slot, taiRemapButtons(&raw)) & command) return raw;
    }
    return 0;
}

struct Mark {
    uint32_t frame;
    uint8_t state;
    uint16_t step, motion;
    uint8_t lastToucher, holder;
    bool operator==(const Mark&) const = default;
};

struct ReceiveScene : ::testing::Test {
    MatchRun run;
    float sign = 1.0f;
    PadControlRecord savedPads[PAD_CONTROL_RECORDS]{};
    void SetUp() override {
        std::copy(std::begin(PadControlRecords), std::end(PadControlRecords), savedPads);
        c9MatchStart(64, 65);
        for (int f = 0; f < 2000 && !(mtGetSeqState(0) == 4 && mtGetSeqState(1) == 1); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(1), 1) << "open play";
        c9StillAfterKickOff();
        c9OutfieldToTouchlines({kPasser, kMate});
        c9KeepersInGoal();
        sign = (mtPersons[kPasser].side & 1) ? -1.0f : 1.0f;
    }
    void TearDown() override {
        std::copy(std::begin(savedPads), std::end(savedPads), PadControlRecords);
        padReset();
        mtRateByte = 0;
    }
    void bind(int rec, int person) {
        PadControlRecord& r = PadControlRecords[rec];
        r.padSlot = uint8_t(rec);
        r.team = mtPersons[person].team;
        r.controlMode = PAD_MODE_LOCKED;
        r.rosterSlot = mtPersons[person].squadSlot;
    }
    static void place(int n, float x, float z, uint16_t facing) { c9PlaceStanding(n, x, z, facing); }
    // The passer behind a still ball taps the pass button; then frames with
    // the mate's pad holding `mateHeld` (commands).
    std::vector<Mark> passAndPlay(int frames, uint32_t mateHeld) {
        std::vector<Mark> t;
        const uint32_t pass = rawButtonFor(0, kPassButton);
        uint32_t raw = 0;
        for (uint32_t b = 1; b; b <<= 1)
            if (mateHeld & b) raw |= rawButtonFor(1, b);
        for (int f = 0; f < frames; f++) {
            padRecords[0].pressed = f == 0 ? pass : 0;
            padRecords[0].held = f == 0 ? pass : 0;
            padRecords[1].held = raw;
            padRecords[1].pressed = f == 0 ? raw : 0;
            c9MatchFrame(run);
            const PersonRecord& m = mtPersons[kMate];
            const uint16_t mo = m.motion ? m.motion->motionId : 0;
            if (t.empty() || t.back().state != m.actionState || t.back().step != m.actionStep || t.back().motion != mo)
                t.push_back({uint32_t(f), m.actionState, m.actionStep, mo, LastToucherHistory[0], BallHolder});
        }
        return t;
    }
    // The lofted pass from the passer 3600 (or `gap`) up the pitch to the
    // mate, whose pad holds `held`; the mate's marks and the seed after it.
    struct Scene {
        std::vector<Mark> marks;
        uint32_t seed;
    };
    Scene scene(float gap, uint32_t held, int frames) {
        bind(0, kPasser);
        bind(1, kMate);
        plPadSlotsBindPersons();
        const float x = sign * 1000.0f;
        const uint16_t up = 16384;
        place(kPasser, x, 0.0f, up);
        ballPlace(x + float(mtCosMul(up, 80)), float(mtNegSinMul(up, 80)));
        place(kMate, x, -gap, uint16_t(up + 32768));
        Scene s;
        s.marks = passAndPlay(frames, held);
        s.seed = mtGetRandomSeed();
        return s;
    }
    static const Mark* find(const std::vector<Mark>& t, bool (*want)(const Mark&)) {
        for (const Mark& m : t)
            if (want(m)) return &m;
        return nullptr;
    }
    static std::string show(const std::vector<Mark>& t) {
        std::string out;
        for (const Mark& m : t)
            out += " " + std::to_string(m.frame) + ":" + std::to_string(m.state) + "." + std::to_string(m.step) + "/" +
                   std::to_string(m.motion) + "(" + std::to_string(m.lastToucher) + "," +
                   std::to_string(m.holder) + ")";
        return out;
    }
};

// A pass the mate waits for far up the pitch: he runs to where it comes
// down, traps it in a control step (receive steps 16 to 21), holds it and
// keeps it dead at his feet. The same seed plays the same scene.
TEST_F(ReceiveScene, PassReceivedAndControlled) {
    const Scene a = scene(6000.0f, 0, 240);
    const Mark* trap = find(a.marks, [](const Mark& m) { return m.state == 14 && m.step >= 16 && m.step <= 21; });
    ASSERT_NE(trap, nullptr) << show(a.marks);
    EXPECT_EQ(trap->lastToucher, kPasser) << "the ball comes from the pass";
    EXPECT_EQ(BallHolder, kMate);
    EXPECT_EQ(LastToucherHistory[0], kMate);
    EXPECT_LT(mtBall->speed, 1024) << "kept at his feet";
    TearDown();
    SetUp();
    const Scene b = scene(6000.0f, 0, 240);
    EXPECT_EQ(a.marks, b.marks) << show(b.marks);
    EXPECT_EQ(a.seed, b.seed);
}

// The same pass to a mate nearer, his pad held to the left of his facing
// (a turn across the ball): he takes it with the turning touch that goes
// straight into the dribble state (state 2, step 210, motion 785). The
// touch itself is the dribble state's step.
TEST_F(ReceiveScene, PassReceivedAndTurned) {
    const Scene a = scene(3600.0f, 0x80, 120);
    const Mark* turn = find(a.marks, [](const Mark& m) { return m.state == 2 && m.step >= 208 && m.step <= 213; });
    ASSERT_NE(turn, nullptr) << show(a.marks);
    EXPECT_EQ(turn->motion, 785) << "the close turn";
    EXPECT_EQ(turn->lastToucher, kPasser) << "started on the arriving pass";
    TearDown();
    SetUp();
    const Scene b = scene(3600.0f, 0x80, 120);
    EXPECT_EQ(a.marks, b.marks) << show(b.marks);
    EXPECT_EQ(a.seed, b.seed);
}

}  // namespace
