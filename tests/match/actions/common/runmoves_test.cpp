// The run turns, run and walk cycles and their stops on the generated motion
// bank: each moves the person at the speed its movement rule asks, the same
// distance a second at 60 and at 50 frames a second, in the direction its
// movement table gives against the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "match/actions/actions.h"
#include "match/ai/kindspeed.h"
#include "match/control/motionsets.h"
#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/scenes/framerate.h"
#include "runtime/motion.h"
#include "support/motiondata.h"

namespace {

constexpr int kRunner = 5;

class RunMoves : public MotionData {
protected:
    MotionCtrl motion{};
    PersonRecord* p = nullptr;
    void SetUp() override {
        boot(generatedMotionFiles());
        for (int slot = 0; slot < 4; slot++) load(slot);
        mtPersonsReset();
        mtAssignPersonSides();
        p = &mtPersons[kRunner];
        p->motion = &motion;
    }
    void TearDown() override {
        p->motion = nullptr;
        scrSetMotionRate(0);
        mtRateByte = 0;
    }
    // The person on motion id at the given rate (kind 0: 60, 1: 50 frames a
    // second), facing 0, with the run speed and reference speed given.
    void start(int id, int rateKind, int32_t run, int32_t reference) {
        scrSetMotionRate(rateKind);
        motion = MotionCtrl{};
        sysMotionStart(&motion, id, 0);
        mtMotionCtrlSetInPlay(&motion, 1);
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = 0;
        p->moveDir = 0;
        p->runSpeed = run;
        p->motionSpeed = reference;
        p->tiredness = 0;
        p->turnRate = 0;
    }
    // One step: the motion's movement, the person's velocity, the motion's advance.
    void step() {
        actApplyMotionMovement(kRunner);
        mtPersonApplyVelocity(p);
        sysMotionStep(&motion);
    }
    float travelled(float x0, float z0) const { return std::hypot(p->pos[0] - x0, p->pos[2] - z0); }
};

struct RunCase {
    int id;
    int32_t run, reference;  // at the start
    int32_t speed;           // the run speed the rule settles at (a blend of 5
                             // tenths truncates to one short of its target)
    int32_t dirAgainstBody;  // the table's direction from the facing (plain motion)
    const char* why;
};
const RunCase kRuns[] = {
    {106, 3000, 5000, 4999, 0, "run turn: the run code's speed, held within S4352..S6400"},
    {109, 3000, 7000, 6399, 0, "sharp run turn: no faster than S6400"},
    {109, 3000, 3000, 4351, 0, "sharp run turn: no slower than S4352"},
    {110, 3000, 0, 4864, 0, "turn out of the run: its nominal speed"},
    {191, 3000, 0, 4352, 0, "slow run cycle: its nominal speed, the direction the run code steers"},
    {908, 0, 3072, 1600, 0, "walk cycle: the walk's nominal speed"},
    {913, 0, 1664, 1600, 32768, "backward walk: straight behind the body"},
    {294, 2560, 2560, 2560, -16384, "side step: a quarter turn to the body's right"},
    {978, 0, 0, 4864, -16384, "square-on run across: a run's pace from a stand, whatever the run code asks"},
};

// The speed and the distance a second, measured over the quarter second
// after the first third (the rule has settled, the motion plays on).
TEST_F(RunMoves, HeldBackRunsMoveAtTheirSpeedsAtBothRates) {
    for (const RunCase& c : kRuns) {
        for (int kind : {0, 1}) {
            const int fps = kind ? 50 : 60;
            start(c.id, kind, c.run, c.reference);
            for (int i = 0; i < fps / 3; i++) step();
            EXPECT_EQ(p->runSpeed, c.speed) << c.id << " at " << fps << ": " << c.why;
            EXPECT_EQ(p->moveDir, uint16_t(p->facing + c.dirAgainstBody)) << c.id << " at " << fps;
            const float x0 = p->pos[0], z0 = p->pos[2];
            const int steps = fps / 4;
            for (int i = 0; i < steps; i++) step();
            const float perSecond = travelled(x0, z0) * float(fps) / float(steps);
            const float want = float(c.speed) / 256.0f * 60.0f;  // speed units are 1/256 unit per 1/60 s
            EXPECT_NEAR(perSecond, want, want * 0.005f) << c.id << " at " << fps << ": " << c.why;
        }
    }
}

// The guarded runs the run code steers hold the line it gives them: the
// rules turn moveDir (or the body) by the table's direction less the run's
// own angle against the body, so a table that does not carry that angle
// turns the runner off his line every frame. Each case plays the motion a
// third of a second from a run at 20000 with the body at 0, plain and
// mirrored, and checks the run's direction (or, for 286, the body's angle
// against the run) after it.
TEST_F(RunMoves, GuardedRunsHoldTheirLine) {
    enum Holds { RUN_LINE, RUN_AGAINST_BODY, BODY_AGAINST_RUN };
    struct Case {
        int id;
        Holds holds;
        int32_t angle;  // RUN_AGAINST_BODY: moveDir - facing; BODY_AGAINST_RUN: facing - moveDir (plain; mirrored the other way)
        const char* why;
    };
    const Case cases[] = {
        {298, RUN_LINE, 0, "back-diagonal run"},
        {300, RUN_LINE, 0, "the position step's diagonal run"},
        {420, RUN_LINE, 0, "sideways run"},
        {421, RUN_LINE, 0, "sideways guarded run"},
        {978, RUN_AGAINST_BODY, -16384, "square-on jog: to the body's right"},
        {286, BODY_AGAINST_RUN, 8192, "diagonal run: the body 45 degrees off the run"},
        {306, RUN_AGAINST_BODY, 32768, "keeper's backward walk: straight behind him"},
        {638, RUN_AGAINST_BODY, 16384, "keeper's side step: to the body's left"},
    };
    constexpr uint16_t kLine = 20000;
    for (const Case& c : cases) {
        for (uint8_t mirror : {0, 1}) {
            start(c.id, 0, 3000, 3000);
            motion.mirror = mirror;
            p->moveDir = kLine;
            const int32_t s = mirror ? -1 : 1;
            uint32_t worst = 0;  // the furthest off over the frames, 1/256 turn
            for (int i = 0; i < 20; i++) {
                step();
                const int32_t want = c.holds == RUN_LINE ? kLine
                                     : c.holds == RUN_AGAINST_BODY ? p->facing + s * c.angle
                                                                   : p->moveDir + s * c.angle;
                const uint16_t got = c.holds == BODY_AGAINST_RUN ? p->facing : p->moveDir;
                // the body comes round to its angle over the first frames
                if (c.holds != BODY_AGAINST_RUN || i >= 10) worst = std::max(worst, mtAngleDiffAbs(got, uint16_t(want)));
            }
            EXPECT_LE(worst, 2u) << c.id << (mirror ? " mirrored" : "") << ": " << c.why;
        }
    }
}

// 200, the stop turn, eases from its speed to a stand by its end and covers
// the same ground at both rates; 914 turns the run from behind the body to
// ahead of it; 293 ramps up to its nominal speed over 16 frames.
TEST_F(RunMoves, StopsAndTurnOuts) {
    float ground[2] = {};
    for (int kind : {0, 1}) {
        start(200, kind, 4000, 4000);
        int32_t last = p->runSpeed;
        for (int i = 0; i < 200 && !sysMotionEnded(&motion); i++) {
            step();
            EXPECT_LE(p->runSpeed, last) << "the stop never speeds up";
            last = p->runSpeed;
        }
        EXPECT_LT(p->runSpeed, 1300) << "nearly standing at the end";
        ground[kind] = travelled(0.0f, 0.0f);
        EXPECT_GT(ground[kind], 100.0f);
    }
    // (within a tenth: the approach steps and the blend fall on other frames)
    EXPECT_NEAR(ground[0], ground[1], ground[0] * 0.1f) << "the same stop at 60 and 50";

    start(914, 0, 1600, 1600);
    step();
    EXPECT_EQ(p->moveDir, 32768) << "first behind the body";
    const int len = sysMotionLength(914);
    motion.frame = float(len - 2);
    actApplyMotionMovement(kRunner);
    EXPECT_EQ(p->moveDir, 0) << "at the end ahead of it";
    motion.frame = float(len / 2);
    motion.mirror = 1;
    actApplyMotionMovement(kRunner);
    EXPECT_NEAR(double(int16_t(p->moveDir)), 16384.0, 1024.0) << "mirrored: round the left half way";

    for (int kind : {0, 1}) {
        start(293, kind, 0, 0);
        const int fps = kind ? 50 : 60;
        for (int i = 0; i < fps / 2; i++) step();
        EXPECT_EQ(p->motionSpeed, 3328) << "at " << fps;
        EXPECT_EQ(p->runSpeed, 3328) << "at " << fps;
    }
}

// The extra motions of the loaded set move by their kind: the kind's nominal
// speed, scaled by how fast the motion plays, or nothing at all.
TEST_F(RunMoves, ExtraMotionsMoveByTheirKind) {
    struct Case {
        int set;
        uint16_t id;
        float pace;     // frame step over the bank's
        int32_t ref;    // motionSpeed after one frame from 1000
        bool moves;     // runSpeed changed from 1000
        const char* why;
    };
    const Case cases[] = {
        {86, 1482, 1.0f, 2560, true, "kind 5: its nominal speed"},
        {84, 1482, 1.0f, 1536, true, "kind 68: its nominal speed"},
        {85, 1485, 1.0f, 3584, true, "kind 33: its nominal speed, the direction left alone"},
        {85, 1485, 2.0f, 7168, true, "kind 33 played twice as fast: twice the speed"},
        {98, 1486, 1.0f, 3328, true, "kind 26"},
        {105, 1486, 1.0f, 256, true, "kind 76"},
        {99, 1493, 1.0f, 1280, true, "kind 49"},
        {99, 1482, 1.0f, 1000, false, "kind 42: nothing"},
        {105, 1489, 1.0f, 1000, false, "kind 72: nothing"},
    };
    for (const Case& c : cases) {
        loadSet(c.set);
        start(c.id, 0, 1000, 1000);
        motion.speed = c.pace * sysMotionBankPtr->baseFrameStep;
        p->moveDir = 777;
        actApplyMotionMovement(kRunner);
        EXPECT_EQ(p->motionSpeed, c.ref) << c.id << " of set " << c.set << ": " << c.why;
        EXPECT_EQ(p->runSpeed != 1000, c.moves) << c.id << " of set " << c.set << ": " << c.why;
        if (c.id == 1485) {
            EXPECT_EQ(p->moveDir, 777) << "kind 33 steps with a fixed direction";
        }
    }
}

// The kinds whose steps hold their direction through a window of frames:
// kind 20 from the section start to the event (F), 32 the same (f); past the
// window they run at the kind's speed along the table. (Kind 12's window runs
// to the section end, which the generated one-shot motions put at their end.)
TEST_F(RunMoves, ExtraKindsHoldTheirLineThroughTheirWindow) {
    struct Case {
        int set;
        uint16_t id;
    };
    for (const Case& c : {Case{87, 1487}, Case{100, 1492}}) {
        loadSet(c.set);
        const MotionHeader* h = sysMotionGetHeader(c.id);
        ASSERT_NE(h, nullptr) << c.id;
        const int last = 2 * h->eventFrame;
        ASSERT_LT(last + 1, sysMotionLength(c.id) - 2) << c.id << ": the window ends inside the motion";
        for (int f : {2 * int(h->sectionStart), last, last + 1}) {
            start(c.id, 0, 1000, 1000);
            motion.frame = float(f);
            p->moveDir = 777;
            actApplyMotionMovement(kRunner);
            const bool inside = f <= last;
            EXPECT_EQ(p->moveDir == 777, inside) << c.id << " at " << f;
            EXPECT_EQ(p->motionSpeed, inside ? 1000 : motBaseSpeedOfKind(c.id)) << c.id << " at " << f;
        }
    }
}

// Kind 59 turns by turnRate every frame; from frame 36 the rate falls to 90 %
// a frame; between 40 and 72 the reference speed falls to 90 % a frame with a
// fixed direction; before 40 it ramps toward the kind's speed.
TEST_F(RunMoves, ExtraKind59TurnsAndSlows) {
    loadSet(100);
    const uint16_t id = 1485;
    ASSERT_EQ(motKindOfExtraMotion(id), 59);
    ASSERT_GT(sysMotionLength(id), 76);
    struct Case {
        float frame;
        uint16_t turnRate;  // after the frame, from 500
        bool fixedDir;
        int32_t ref;        // from 1000; -1: moved by the ramp
    };
    const Case cases[] = {{35.0f, 500, false, -1}, {36.0f, 450, false, -1}, {40.0f, 450, false, 1000},
                          {41.0f, 450, true, 900},  {71.0f, 450, true, 900}, {72.0f, 450, false, 1000}};
    for (const Case& c : cases) {
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            start(id, 0, 1000, 1000);
            motion.frame = c.frame;
            motion.mirror = uint8_t(mirrored);
            p->turnRate = 500;
            p->moveDir = 777;
            actApplyMotionMovement(kRunner);
            EXPECT_EQ(p->facing, uint16_t(mirrored ? 500 : 65536 - 500)) << c.frame << (mirrored ? " mirrored" : "");
            EXPECT_EQ(p->turnRate, c.turnRate) << c.frame;
            EXPECT_EQ(p->moveDir == 777, c.fixedDir) << c.frame;
            if (c.ref < 0) {
                // Kind 59's base speed is 7168: the reference climbs toward it.
                EXPECT_GT(p->motionSpeed, 1000) << c.frame << ": ramping toward the kind's speed of 7168";
                EXPECT_LT(p->motionSpeed, 7168) << c.frame;
            } else {
                EXPECT_EQ(p->motionSpeed, c.ref) << c.frame;
            }
        }
    }
}

}  // namespace

// The receives on the run are started at frame 10 - 6 and timed onto the
// ball at the runner's own pace (a start asks for a needed speed within a
// tenth of it); their movement rules take the runner to the motion's nominal
// speed from the start (826 at once, the others ramping). Each plays from a
// runner at a run's pace and from a faster one up to its event: he must
// still run at a run's pace there and have covered the ground of that pace.
TEST_F(RunMoves, ReceivesOnTheRunKeepARunnersPaceToTheirEvent) {
    constexpr int32_t kRunPace = 4864;  // the run cycle's nominal speed
    for (int id : {823, 826, 828, 829, 830, 831, 833}) {
        const MotionHeader* h = sysMotionGetHeader(id);
        ASSERT_NE(h, nullptr) << id;
        const float event = 2.0f * float(h->eventFrame);
        for (int32_t run : {kRunPace, 5600}) {
            start(id, 0, run, run);
            motion.frame = 4.0f;  // where the receive starts put it
            int frames = 0;
            while (motion.frame < event && frames < 40) {
                step();
                frames++;
            }
            ASSERT_GT(frames, 0) << id;
            EXPECT_GE(p->runSpeed, kRunPace - 1) << id << " from " << run << ": pulled up before the ball";
            const float least = float(kRunPace) / 256.0f * float(frames) * 0.98f;
            EXPECT_GE(travelled(0.0f, 0.0f), least) << id << " from " << run << " over " << frames << " frames";
        }
    }
}

// The run turns whose rules hold the reference speed at a run's pace, played
// from where and how fast their starts put the person, through to their end
// (where the run cycle takes over): the step takes him from his speed to the
// held reference by its approach (1024 a frame at 60) and keeps him there,
// so by the end he has covered the ground of that and runs at the reference.
// A table slowing to a stand half way stood him still for the second half.
TEST_F(RunMoves, RunTurnsHoldTheirRulesPaceToTheirEnd) {
    struct Case {
        int id;
        float frame, pace;       // start frame, frame step over the bank's
        int32_t run, reference;  // runSpeed and motionSpeed at the start
        int32_t held;            // the reference the rule holds (tiredness 0)
        const char* why;
    };
    const Case cases[] = {
        {107, 0.0f, 1.0f, 0, 4864, 4864, "turn in place from a stand, the run's speed asked"},
        {107, 0.0f, 1.0f, 0, 1024, 3584, "turn in place from a stand, a slow speed asked: the floor"},
        {107, 0.0f, 1.0f, 4000, 4000, 4000, "large turn on the run"},
        {107, 0.0f, 1.0f, 6000, 6400, 5120, "large turn of a fast runner: the cap"},
        {107, 4.0f, 1.2f, 2048, 2048, 3584, "the referee's run turn, played 1.2 times as fast from frame 4"},
    };
    for (const Case& c : cases) {
        for (int kind : {0, 1}) {
            const int fps = kind ? 50 : 60;
            start(c.id, kind, c.run, c.reference);
            motion.frame = c.frame;
            motion.speed = c.pace * sysMotionBankPtr->baseFrameStep;
            // The rule's speed step by step: the approach unit scaled by the
            // bank's frame step, the ground a step speed / 256 x 60 / fps.
            const int32_t unit = int32_t(1024.0f * sysMotionBankPtr->baseFrameStep);
            int32_t v = c.run;
            float want = 0.0f;
            int frames = 0;
            while (!sysMotionEnded(&motion) && frames < 200) {
                step();
                v = v + unit < c.held ? v + unit : v > c.held + unit ? v - unit : c.held;
                want += float(v) / 256.0f * 60.0f / float(fps);
                frames++;
            }
            ASSERT_GT(frames, 10) << c.id << " at " << fps;
            EXPECT_EQ(p->motionSpeed, c.held) << c.id << " at " << fps << ": " << c.why;
            EXPECT_GE(p->runSpeed, c.held - 1) << c.id << " at " << fps << " stood still in the turn: " << c.why;
            EXPECT_NEAR(travelled(0.0f, 0.0f), want, want * 0.02f)
                << c.id << " at " << fps << " over " << frames << " frames: " << c.why;
            EXPECT_EQ(p->moveDir, 0) << c.id << ": its step leaves the run's direction alone";
        }
    }
}
