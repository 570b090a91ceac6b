// The facing rules of the turning motions: how far the body turns in a frame,
// which way a mirrored motion turns, and on which frames the person moves.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/actions.h"
#include "match/actions/common/motionface.h"
#include "runtime/motionfile.h"
#include "support/oneperson.h"

namespace {

constexpr int kLength = 40;  // frames of every motion here: turn+ X gives X x 182 / 40 a frame

// The movement shows in runSpeed: every motion's table asks for its whole
// reference speed, and the reference and nominal speeds (8000) lie far above
// the run, so a frame whose movement runs speeds the person up.
constexpr int32_t kRun = 2560, kReference = 8000;

class MotionFacing : public OnePersonTest {
protected:
    MotionHeader header{};
    uint8_t table[kLength] = {};
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(kLength);
        for (int k = 0; k < kLength / 2; ++k) table[2 * k + 1] = 255;
        for (int id = 0; id < 1200; ++id) sysMotionBankPtr->moveTable[id] = table;
        attachPerson();
        header.eventFrame = 8;   // E = 16
        header.sectionEnd = 10;  // S1 = 20
        header.speedWord = uint16_t(kReference);
        p->pos[0] = 1000.0f;
        p->pos[2] = -500.0f;
    }
    // The person at frame f of motion m, running at 2560 along +x and facing 8192.
    void at(int m, float f, bool mirrored = false) {
        motion.motionId = MotionId(m);
        motion.header = &header;
        sysMotionBankPtr->headers[m] = &header;
        motion.frame = f;
        motion.speed = 1.0f;
        motion.playCount = 1;
        motion.mirror = mirrored ? 1 : 0;
        p->runSpeed = kRun;
        p->motionSpeed = kReference;
        p->moveDir = 0;
        p->facing = 8192;
        still();
    }
    // The motion's movement ran: runSpeed rose from where the frame began.
    bool moved() const { return p->runSpeed > startSpeed; }
    void still() { startSpeed = p->runSpeed; }
    int32_t startSpeed = kRun;
};

// 437 is the turn on the spot: 39130 / S1 a frame against the motion's turn
// sense, standing, up to S1; from S1 + 1 it moves and keeps the facing.
TEST_F(MotionFacing, TurnOnTheSpotStandsUntilSectionEnd) {
    at(437, 1.0f);
    uint16_t facing = p->facing;
    for (int f = 1; f <= 20; ++f) {
        motion.frame = float(f);
        actApplyMotionFacing(5);
        EXPECT_EQ(p->turnRate, 39130 / 20) << "frame " << f;
        EXPECT_EQ(p->facing, uint16_t(facing - 1956)) << "frame " << f;
        EXPECT_FALSE(moved()) << "frame " << f << ": no step while turning";
        facing = p->facing;
    }
    motion.frame = 21.0f;
    actApplyMotionFacing(5);
    EXPECT_EQ(p->facing, facing) << "past S1 the body no longer turns";
    EXPECT_TRUE(moved());

    // Over a section of 26 frames the rate is a whole 1505: the turn adds up
    // to 39130 (215 degrees).
    header.sectionEnd = 13;
    at(437, 1.0f);
    still();
    for (int f = 1; f <= 26; ++f) {
        motion.frame = float(f);
        actApplyMotionFacing(5);
    }
    EXPECT_EQ(p->turnRate, 1505);
    EXPECT_EQ(uint16_t(8192 - p->facing), 39130);
    EXPECT_FALSE(moved());
}

// The mirrored form turns the other way by the same amount; toward rules do
// not look at the mirror flag.
TEST_F(MotionFacing, MirroredMotionTurnsTheOtherWay) {
    struct Case { int motion; float frame; int32_t plain; };
    const Case cases[] = {
        {437, 5.0f, -1956},          // turn on the spot
        {120, 5.0f, -135 * 182 / 40},  // turn- 135
        {380, 5.0f, 90 * 182 / 40},    // turn+ 90
        {11, 30.0f, 180 * 182 / 40},   // after the event: turn+ 180
    };
    for (const Case& c : cases) {
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            at(c.motion, c.frame, mirrored != 0);
            actApplyMotionFacing(5);
            const int32_t want = mirrored ? -c.plain : c.plain;
            EXPECT_EQ(int16_t(uint16_t(p->facing - 8192)), want) << c.motion << (mirrored ? " mirrored" : "");
        }
    }
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        at(99, 5.0f, mirrored != 0);
        p->wantDir = 0;
        p->turnRate = 1000;
        actApplyMotionFacing(5);
        EXPECT_EQ(p->facing, 7192) << "toward wantDir whatever the mirror flag";
    }
}

// One row per rule kind: the facing change of one frame and whether the
// person moved. wantDir lies 16384 below the facing; turnRate starts at 700.
struct RuleCase {
    int motion;
    float frame;
    int32_t turn;  // facing change in the frame
    bool moves;
    const char* why;
};
const RuleCase kRuleCases[] = {
    {4, 23.0f, 0, true, "move only"},
    {428, 5.0f, -700, true, "move only, inside a range: its movement turns by turnRate"},
    {16, 5.0f, 0, false, "no rule: nothing"},
    {645, 5.0f, 0, false, "no rule: nothing"},
    {984, 5.0f, 0, false, "past the ruled ids"},
    {3, 5.0f, 0, false, "below the ruled ids"},
    {15, 10.0f, -4096, true, "pass kick before contact: quick toward, move"},
    {15, 17.0f, 0, true, "pass kick after contact: move only"},
    {201, 16.0f, -4096, true, "pass kick at contact: still turning"},
    {713, 20.0f, 0, true, "pass kick after contact"},
    {7, 15.5f, 0, false, "before the event: nothing"},
    {7, 16.0f, -(25 * 182 / 40), true, "from the event: rate over the motion, toward"},
    {8, 16.0f, -(20 * 182 / 40), true, "from the event: rate over the motion, toward"},
    {12, 15.0f, -700, true, "before frame 16: toward, move"},
    {12, 16.0f, 90 * 182 / 40, true, "from frame 16: turn+ 90"},
    {14, 16.0f, -700, false, "toward up to the event, standing"},
    {14, 20.0f, 546, true, "fixed turn up to frame 30"},
    {14, 30.0f, 546, true, "fixed turn at frame 30 itself"},
    {14, 31.0f, 0, true, "then moves on"},
    {10, 16.0f, -700, true, "toward to frame 16"},
    {10, 35.0f, 455, true, "fixed turn at frame 35"},
    {10, 20.0f, 455, true, "fixed turn between 17 and 35"},
    {10, 36.0f, 0, true, "follow-through"},
    {99, 16.0f, -700, false, "toward, standing to frame 16"},
    {99, 17.0f, -700, true, "toward and moving"},
    {120, 20.0f, -(135 * 182 / 40), false, "turn- 135 standing to S1"},
    {120, 21.0f, -(135 * 182 / 40), true, "turn- 135 moving after S1"},
    {121, 21.0f, -(45 * 182 / 24), true, "turn- 45 over the frames after the event"},
    {168, 5.0f, -(50 * 182 / 40), true, "turn- 50 over the frame count"},
    {376, 20.0f, -(45 * 182 / 40), true, "moves from S1 itself"},
    {376, 19.0f, -(45 * 182 / 40), false, "standing before S1"},
    {204, 10.0f, -700, true, "toward; a contact motion: moving"},
    {204, 17.0f, 0, true, "after the event: move"},
    {358, 5.0f, 700, true, "turn+ at the rate as set"},
    {654, 5.0f, -700, true, "turn- at the rate as set"},
    {430, 52.0f, -700, true, "turn- up to frame 52"},
    {430, 53.0f, 0, true, "no turn past 52"},
    {563, 10.0f, -1536, true, "toward by 1536"},
    {261, 15.0f, -700, false, "toward before the event (f < E)"},
    {261, 16.0f, 215 * 182 / 40, true, "turn+ 215 from the event"},
    {233, 18.0f, -700, false, "toward to frame 18"},
    {233, 19.0f, 135 * 182 / 40, true, "turn+ 135 after"},
    {762, 16.0f, -700, true, "toward up to F = E"},
    {762, 16.5f, 60 * 182 / 24, true, "turn+ 60 late once F passes E"},
    {925, 5.0f, -(90 * 182 / 40), true, "turn- 90"},
    {983, 5.0f, 2 * (30 * 182 / 40), true, "the last ruled id: turn+ 30, and its movement turns back as much again"},
    {583, 16.0f, 0, false, "nothing up to the event"},
    {583, 17.0f, 16384 / 38, true, "a quarter turn over frame count - 2"},
    {250, 30.0f, 0, true, "between the event and 42: move only"},
    {250, 42.0f, 511, true, "fixed turn from 42"},
    {250, 59.0f, 0, true, "no turn past 58"},
    {205, 10.0f, 90 * 182 / 40, false, "braking turn: turn+ 90, no move"},
    {9, 30.0f, 600, true, "turning touch to frame 30"},
    {9, 31.0f, 0, false, "then nothing until the end"},
    {674, 9.0f, 700, true, "before the raw section end the rate is kept"},
    {674, 10.0f, 24576 / 38, true, "from the raw section end: the rest of the turn"},
    {892, 17.0f, -700, true, "toward, moving after the event"},
    {754, 16.0f, -700, false, "toward up to the event"},
    {754, 16.5f, 0, true, "after the event: the motion's speed, moving"},
    {755, 17.0f, -(45 * 182 / 24), true, "turn- 45 late after the event"},
    {231, 16.0f, -700, false, "jump: toward up to the event, standing (not a group A motion)"},
    {231, 17.0f, 0, true, "jump: after the event, move"},
    {586, 16.0f, -700, false, "jump: as 231"},
    {586, 17.0f, 0, true, "jump: as 231 after the event"},
    {232, 16.0f, 0, false, "jump: nothing up to the event"},
    {232, 17.0f, 16384 / (58 - 16), true, "jump: a quarter turn from the event to frame 58"},
    {232, 58.0f, 16384 / (58 - 16), true, "jump: at 58 still turning"},
    {232, 59.0f, 0, false, "jump: past 58 only the jump"},
    {305, 16.0f, -700, false, "jump: toward up to the event, standing"},
    {305, 21.0f, -(42 * 182 / 40), true, "jump: turn- 42 after the event (its movement steps past S1)"},
};

TEST_F(MotionFacing, RuleTableTurnsAndMovesPerMotion) {
    for (const RuleCase& c : kRuleCases) {
        at(c.motion, c.frame);
        still();
        p->wantDir = 8192 - 16384;
        p->turnRate = 700;
        actApplyMotionFacing(5);
        EXPECT_EQ(int16_t(uint16_t(p->facing - 8192)), c.turn) << c.motion << " at " << c.frame << ": " << c.why;
        EXPECT_EQ(moved(), c.moves) << c.motion << " at " << c.frame << ": " << c.why;
    }
}

// The holder's turning motions aim at the ball's path at their set frame;
// anyone else keeps turning by the motion.
TEST_F(MotionFacing, HolderAimsAtTheBallPath) {
    for (int holder = 0; holder < 2; ++holder) {
        at(496, 16.0f);
        BallHolder = holder ? 5 : 0;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 1000.0f;
            mtBall->predZ[k] = -3000.0f;  // straight up the pitch: 16384
        }
        p->wantDir = 8192;
        actApplyMotionFacing(5);
        EXPECT_EQ(p->turnRate, 90 * 182 / 24);
        if (holder) {
            EXPECT_EQ(p->wantDir, 16384);
            EXPECT_EQ(p->facing, 8192);
        } else {
            EXPECT_EQ(p->wantDir, 8192);
            EXPECT_EQ(p->facing, 8192 + 90 * 182 / 24);
        }
        EXPECT_EQ(p->runDir, p->facing);
    }
    BallHolder = 0;
}

// 9 hands on to the recovery motion when it ends; 205 chains on.
TEST_F(MotionFacing, TurningTouchEndsInTheRecovery) {
    at(9, 40.0f);
    motion.playCount = MOTION_ENDED;
    actApplyMotionFacing(5);
    EXPECT_EQ(motion.motionId, 645);
    EXPECT_EQ(p->actionState, ACT_17_DOWN_GET_UP);
    EXPECT_EQ(p->actionStep, 35);
    EXPECT_EQ(p->touchMode, 0);

    at(205, 10.0f);
    p->runSpeed = 1000;
    actApplyMotionFacing(5);
    EXPECT_EQ(p->runSpeed, 950);
    motion.frame = 20.0f;
    actApplyMotionFacing(5);
    EXPECT_EQ(p->runSpeed, 855);
}

// Before the event the motion speed follows the run; after it, it ramps up
// toward the motion's nominal speed, never past it.
TEST_F(MotionFacing, NominalSpeedTakesOverAfterTheEvent) {
    header.speedWord = 600;  // the motion's nominal speed
    at(754, 10.0f);
    p->motionSpeed = 0;
    actApplyMotionFacing(5);
    EXPECT_EQ(p->motionSpeed, 2560);
    at(927, 17.0f);
    p->motionSpeed = 100;
    int32_t last = p->motionSpeed;
    for (int i = 0; i < 20; ++i) {
        actApplyMotionFacing(5);
        EXPECT_GE(p->motionSpeed, last);
        EXPECT_LE(p->motionSpeed, 600);
        last = p->motionSpeed;
    }
    EXPECT_EQ(p->motionSpeed, 600);
}

// Slowing rules: 706 only slows, with floors; 157 keeps 98 % up to S1.
TEST_F(MotionFacing, SlowingRulesKeepTheirFloors) {
    struct Case { int motion; float frame; int32_t speed, after; bool moves; };
    const Case cases[] = {
        {706, 5.0f, 2560, 3072, false}, {706, 5.0f, 4000, 3600, false}, {706, 15.0f, 1000, 1792, false},
        {706, 24.0f, 1000, 900, false}, {157, 10.0f, 1000, 980, false},
        {157, 21.0f, 1000, 2024, true},  // past S1 the table step speeds the run up by 1024
    };
    for (const Case& c : cases) {
        at(c.motion, c.frame);
        p->runSpeed = c.speed;
        still();
        actApplyMotionFacing(5);
        EXPECT_EQ(p->facing, 8192) << c.motion;
        EXPECT_EQ(p->runSpeed, c.after) << c.motion << " at " << c.frame << " from " << c.speed;
        // (706 raises the speed to its floors: the table step shows in moveDir,
        // which it sets from the facing)
        EXPECT_EQ(p->moveDir != 0, c.moves) << c.motion << " at " << c.frame;
    }
}

// A finishing rule hands an ended motion on and does nothing else; a
// "go on" rule hands on and still turns in the same call.
TEST_F(MotionFacing, EndedMotionHandsOnToTheNextState) {
    at(11, 30.0f);
    motion.playCount = MOTION_ENDED;
    p->actionState = ACT_4_SHOT;
    actApplyMotionFacing(5);
    EXPECT_NE(p->actionState, ACT_4_SHOT);
    EXPECT_EQ(p->facing, 8192);
    EXPECT_FALSE(moved());

    // The follow-on is 255 again, at frame 18 (past E): the new motion turns.
    at(255, 30.0f);
    header.followId = 255;
    header.followPos = 9000;
    motion.playCount = MOTION_ENDED;
    still();
    p->actionState = ACT_4_SHOT;
    actApplyMotionFacing(5);
    EXPECT_EQ(motion.frame, 18.0f);
    EXPECT_NE(p->actionState, ACT_4_SHOT);
    EXPECT_EQ(int16_t(uint16_t(p->facing - 8192)), 90 * 182 / 40);
    // The follow-on takes the run's speed as its reference and holds it.
    EXPECT_EQ(p->motionSpeed, kRun);
    EXPECT_EQ(p->runSpeed, kRun);
}

// The table is sorted and its ranges do not overlap, so every id finds its own row.
TEST_F(MotionFacing, RuleRangesAreOrdered) {
    int count = 0;
    const ActFaceRule* rules = actFaceRules(&count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_LE(rules[i].lo, rules[i].hi) << "row " << i;
        if (i > 0) {
            EXPECT_GT(rules[i].lo, rules[i - 1].hi) << "row " << i << " at " << rules[i].lo;
        }
        for (int m = rules[i].lo; m <= rules[i].hi; ++m) EXPECT_EQ(actFaceRuleFor(m), &rules[i]) << m;
    }
    int last = 0;
    for (int m = 0; m < 1434; ++m) {
        const ActFaceRule* r = actFaceRuleFor(m);
        if (!r) continue;
        EXPECT_LE(r->lo, m);
        EXPECT_GE(r->hi, m);
        EXPECT_GE(int(r->lo), last) << m;
        last = r->lo;
    }
}

}  // namespace
