// The first-touch steps through the state's handler: each family's touches
// (speed, aim, curve, windows), where each hands the person on, the charge of
// the touch bonus, the foot clash's draws and the turn of the last frames.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <functional>

#include "match/actions/basic/firsttouch.h"
#include "match/actions/basic/firsttouchsteps.h"
#include "match/actions/handlers.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "support/scripteddraws.h"
#include "support/turnfixture.h"

namespace {

constexpr uint8_t kNone = 255;

class FirstTouchSteps : public TurnFixture {
protected:
    MotionCtrl oppMotion{};

    void SetUp() override {
        TurnFixture::SetUp();
        BallHolder = 0;
        BallOwner = 0;
        LastToucherHistory[0] = 255;
        p->topSpeed = 6400;
        p->speedCap = 6400;
        p->tiredness = 0;
        setBits(2, 14, 20, 70);  // C14' = 50
        setBits(2, 21, 27, 70);  // C21' = 50: P = 0
        mtSetRandomSeed(777);
        motion.active = 1;
    }
    void TearDown() override {
        mtPersons[12].motion = nullptr;
        TurnFixture::TearDown();
    }
    // As an entry leaves the person: the motion at a frame, the contact k
    // steps on, the touch directions chosen.
    void enter(uint16_t step, int motionId, uint32_t k, int played, float frame) {
        sysMotionStart(&motion, motionId, 0);
        motion.playCount = uint16_t(played);
        motion.frame = frame;
        motion.speed = 1.0f;
        motion.mirror = 0;
        motion.startFlag = 0;
        motion.blendFrames = 0;
        p->actionState = ACT_2_FIRST_TOUCH;
        p->actionStep = step;
        p->runSpeed = p->motionSpeed = 2000;
        p->facing = p->moveDir = 0;
        p->wantDir = 4096;
        p->auxDir = 8192;    // the touch direction
        p->lookDir = 12288;  // the onward direction
        p->stateWordB = 0;   // the touch bonus
        p->turnRate = 512;
        ftContactDist(p) = k;
        ftDashFrames(p) = 0;
        p->poseClass = 0;
        p->heldWord = p->commandWord = p->heldCopy = 0;
        p->kickMode = 0;
        p->kickAlter = 0;
        ForcedDirCode = 0;
        PersonStepFlags = 0;
    }
    static void frame() { actStateHandler(ACT_2_FIRST_TOUCH)(5); }
};

// One case of a family: the entry, the ball and who holds it, and what the
// frame leaves.
struct StepCase {
    const char* name;
    uint16_t step;
    int motionId;
    int played;        // the play count; the contact is at 3
    float frame;
    bool holder;
    uint8_t resume;
    std::function<void(PersonRecord*)> setUp;
    uint8_t state;
    uint16_t nextStep;
    int motionAfter;   // -1 any
    std::function<void(const char*, PersonRecord*)> check;
};

}  // namespace

// The entry helper the case runner calls (the fixture's enter is protected).
class FirstTouchFamilies : public FirstTouchSteps {
public:
    void enterFor(uint16_t step, int motionId, int played, float frame) { enter(step, motionId, 3, played, frame); }
    void slowBall() {
        ballAt(20.0f, 0.0f, -28.0f, 0, 0);
        mtBall->state = 2;
        mtBall->vertSpeed = 0.0f;
    }
    void run(const std::vector<StepCase>& cases) {
        for (const StepCase& c : cases) {
            slowBall();
            BallTouchTimer = 500.0f;
            BallHolder = c.holder ? 5 : 0;
            BallOwner = c.holder ? 5 : 0;
            LastToucherHistory[0] = 255;
            enterFor(c.step, c.motionId, c.played, c.frame);
            p->resumeState = c.resume;
            if (c.setUp) c.setUp(p);
            frame();
            EXPECT_EQ(p->actionState, c.state) << c.name;
            EXPECT_EQ(p->actionStep, c.nextStep) << c.name;
            if (c.motionAfter >= 0) {
                EXPECT_EQ(int(motion.motionId), c.motionAfter) << c.name;
            }
            if (c.check) c.check(c.name, p);
        }
    }
};

namespace {
const int kEnded = MOTION_ENDED;
uint16_t u16(int v) { return uint16_t(v); }
}  // namespace

// The pushes and turning touches on the ground.
TEST_F(FirstTouchFamilies, PushOnTouches) {
    const int32_t base = 6400;  // the player's base speed (his speed cap)
    run({
        {"sprint turn 24: kicked to the onward direction", 24, 742, 3, 10.0f, false, kNone, nullptr, 2, 24, 742,
         [&](const char* n, PersonRecord* q) {
             EXPECT_EQ(gTouchKickSpeed, uint32_t((9 * base + 2000) / 10 + 2 * (1315 - 50))) << n;
             EXPECT_EQ(mtBall->dir, 12288) << n;
             EXPECT_EQ(mtBall->spin, ftCurveA(q)) << n;
             EXPECT_EQ(q->wantDir, 12288) << n;
             EXPECT_EQ(BallHolder, 5) << n;
         }},
        {"sprint turn 25: 1251 in place of 1315", 25, 742, 3, 10.0f, false, kNone, nullptr, 2, 25, 742,
         [&](const char* n, PersonRecord*) {
             EXPECT_EQ(gTouchKickSpeed, uint32_t((9 * base + 2000) / 10 + 2 * (1251 - 50))) << n;
         }},
        {"sprint turn with the turn-back and a direction: 5120 more", 24, 742, 3, 10.0f, false, kNone,
         [](PersonRecord* q) {
             q->heldWord = 0x200u;
             ForcedDirCode = 1;
         },
         2, 24, -1,
         [&](const char* n, PersonRecord*) {
             EXPECT_EQ(gTouchKickSpeed, uint32_t((9 * base + 2000) / 10 + 2 * (1315 - 50) + 5120)) << n;
         }},
        {"sprint turn over: dribbles on", 24, 742, kEnded, 39.0f, true, kNone, nullptr, 3, 2, -1, nullptr},
        {"sprint turn over, a saved action 3: dribbles on", 24, 742, kEnded, 39.0f, true, 3, nullptr, 3, 2, -1,
         nullptr},
        {"sprint turn over, a saved kick: resumed", 24, 742, kEnded, 39.0f, true, 5, nullptr, 5, 3, -1, nullptr},
        {"strong push over: runs on, the touch timer set", 128, 742, kEnded, 39.0f, true, kNone, nullptr, 1, 18, -1,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->timerA, FrameStepTable[8]) << n; }},
        {"turning push a half turn off: cut to a quarter, 2560 off", 136, 742, 3, 10.0f, false, kNone,
         [](PersonRecord* q) {
             q->auxDir = 30000;
             q->turnRate = 0;
         }, 2, 136, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(q->wantDir, 16384) << n;
             EXPECT_EQ(q->auxDir, 64) << n;
             EXPECT_EQ(mtBall->dir, 16384) << n;
             // (run + 3 top) / 4 + 2432 + 5 x 512 - 2560, the pressure term at most 196
             EXPECT_GE(gTouchKickSpeed, uint32_t((2000 + 3 * 6400) / 4 + 2432 + 2560 - 2560)) << n;
             EXPECT_LT(gTouchKickSpeed, uint32_t((2000 + 3 * 6400) / 4 + 2432 + 2560 - 2560 + 198)) << n;
         }},
        {"turning push 152 within the quarter: 31 off keeps its speed", 152, 742, 3, 10.0f, false, kNone,
         [](PersonRecord* q) {
             q->auxDir = u16(31 * 256);
             q->turnRate = 0;
         }, 2, 152, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(q->wantDir, 31 * 256) << n;
             EXPECT_GE(gTouchKickSpeed, uint32_t((2000 + 6400) / 2 + 2048 + 3 * 512)) << n;
         }},
        // The stop turn's push (step 16, motion 65) with the receive run's
        // "no meet height" (32767) left in the word after the bonus: the
        // touch takes the bonus the turn left, not that word, which sent the
        // ball off at 42000.
        {"stop-turn push, the holder's bonus 0", 16, 65, 3, 10.0f, true, kNone,
         [](PersonRecord* q) {
             q->stateWordE = 32767;
             q->stateWordB = 0;
         },
         2, 16, -1,
         [](const char* n, PersonRecord*) {
             // P + top + 2048, the pressure term at most 196
             EXPECT_GE(gTouchKickSpeed, uint32_t(6400 + 2048)) << n;
             EXPECT_LT(gTouchKickSpeed, uint32_t(6400 + 2048 + 198)) << n;
         }},
        {"stop-turn push, another's bonus 512", 16, 65, 3, 10.0f, false, kNone,
         [](PersonRecord* q) {
             q->stateWordE = 32767;
             q->stateWordB = 512;
         },
         2, 16, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_GE(gTouchKickSpeed, uint32_t(6400 + 2048 + 512)) << n;
             EXPECT_LT(gTouchKickSpeed, uint32_t(6400 + 2048 + 512 + 198)) << n;
         }},
        {"stop then push: held at the feet on the contact step", 176, 742, 3, 5.0f, false, kNone, nullptr, 2, 176,
         -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(BallOwner, 5) << n;
             EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[6]) << n;
             EXPECT_EQ(q->wantDir, 8192) << n;
         }},
        {"stop then push: a late frame resumes the saved action", 176, 742, 10, 36.0f, true, 5, nullptr, 5, 3, -1,
         nullptr},
    });
}

// The cushioned and short touches.
TEST_F(FirstTouchFamilies, CushionedTouches) {
    run({
        {"lay-off: on the ground, 256 x 12, the wide window", 69, 742, 3, 10.0f, false, kNone, nullptr, 2, 69, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(gTouchKickSpeed, 256u * 12u) << n;
             EXPECT_EQ(mtBall->dir, 8192 + 2048) << n;
             EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[16]) << n;
             EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[4])) << n;
             EXPECT_EQ(mtBall->spin, ftCurveB(q)) << n;
             EXPECT_EQ(q->wantDir, 8192) << n;
         }},
        {"flick in motion 54: the bonus and 2048", 64, 54, 3, 10.0f, false, kNone,
         [](PersonRecord* q) { q->stateWordB = 300; }, 2, 64, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(gTouchKickSpeed, 2048u + 300u) << n;
             EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[4])) << n;
         }},
        {"flick in another motion: 3072", 64, 742, 3, 10.0f, false, kNone, nullptr, 2, 64, -1,
         [](const char* n, PersonRecord*) { EXPECT_EQ(gTouchKickSpeed, 3072u) << n; }},
        {"stop at frame 6: at the feet", 36, 742, 3, 6.0f, false, kNone, nullptr, 2, 36, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallOwner, 5) << n;
             EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[6]) << n;
         }},
        {"push at frame 13 by the owner", 36, 742, 8, 13.0f, true, kNone, nullptr, 2, 36, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(mtBall->dir, 4096 + 1024) << n;
             EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]) << n;
             EXPECT_EQ(BallHolder, 5) << n;
         }},
        {"frame 13 after losing the ball: no push", 36, 742, 8, 13.0f, false, kNone, nullptr, 2, 36, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 0) << n;
             EXPECT_NE(mtBall->state, 4) << n;
         }},
        {"stop and push over: 554 and the run", 36, 742, kEnded, 39.0f, true, kNone, nullptr, 1, 18, 554,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->stateTimer, FrameStepTable[3]) << n; }},
        {"hooked turn over into the stand: stops", 50, 31, kEnded, 39.0f, true, kNone,
         [this](PersonRecord*) { header(31, 10); }, 0, 0, 0,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->runSpeed, 0) << n; }},
        {"volleyed push over, no ball: runs on from step 0", 49, 742, kEnded, 39.0f, false, kNone,
         [](PersonRecord*) { LastToucherHistory[0] = 5; }, 1, 0, -1, nullptr},
    });
}

// The spinning, turning and aerial touches.
TEST_F(FirstTouchFamilies, SpinAndAerialTouches) {
    run({
        {"soft spin: 256, the height left", 82, 742, 3, 10.0f, false, kNone,
         [](PersonRecord*) {
             mtBall->pos[1] = -40.0f;
             mtBall->spin = 77;
         },
         2, 82, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(gTouchKickSpeed, 256u) << n;
             EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]) << n;
             EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[4])) << n;
         }},
        {"spin off a fast rising ball: seven tenths of its rise, the short window", 89, 742, 3, 10.0f, false,
         kNone,
         [](PersonRecord*) {
             mtBall->vertSpeed = -1000.0f;
             gTouchKickSpeed = 12345;
         },
         2, 89, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(gTouchKickSpeed, 12345u) << n << ": kicked raw, no touch speed against the ball";
             EXPECT_LT(mtBall->vertSpeed, 0.0f) << n << ": played on upward";
             EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[3]) << n;
             EXPECT_EQ(mtBall->spin, ftCurveB(q)) << n;
             EXPECT_EQ(mtBall->dir, 8192) << n;
         }},
        {"lifted flick: the timer left positive", 81, 742, 3, 10.0f, false, kNone, nullptr, 2, 81, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(BallTouchTimer, float(FrameStepTable[4])) << n;
             EXPECT_EQ(q->wantDir, 4096 + 4608) << n;
         }},
        {"turn away over: 554 and the run", 104, 742, kEnded, 39.0f, true, kNone, nullptr, 1, 18, 554,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->poseClass, 2) << n; }},
        {"touch and run on 112 over: the run's step 20", 112, 742, kEnded, 39.0f, true, kNone, nullptr, 1, 20, -1,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->stateTimer, mtFramesPerSecond) << n; }},
        {"116 over with a saved kick: resumed, facing the run", 116, 742, kEnded, 39.0f, true, 5,
         [](PersonRecord* q) { q->moveDir = 777; }, 5, 3, -1,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(q->facing, q->moveDir) << n; }},
        {"aerial touch before the contact, no stick: stops", 208, 744, 1, 2.0f, true, kNone, nullptr, 0, 0, -1,
         nullptr},
        {"aerial touch before the contact, stick held: plays on", 208, 744, 1, 2.0f, true, kNone,
         [](PersonRecord*) { ForcedDirCode = 1; }, 2, 208, -1, nullptr},
        {"aerial touch with a dash in 744: 474 follows, contact re-timed", 208, 744, 3, 10.0f, false, kNone,
         [](PersonRecord* q) {
             ftDashFrames(q) = 2;
             ForcedDirCode = 1;
         },
         2, 208, 474,
         [](const char* n, PersonRecord* q) { EXPECT_EQ(ftContactDist(q), 255u) << n; }},
    });
}

// The redirects and the controlled touches: misses stumble or fall.
TEST_F(FirstTouchFamilies, RedirectsAndControlledTouches) {
    run({
        {"back-flick missed: the stumble", 211, 742, 3, 10.0f, false, kNone,
         [this](PersonRecord* q) {
             ballAt(3000.0f, 0.0f);
             q->turnRate = 0;
         },
         16, 17, 917,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(q->motion->mirror, 1) << n;
             // the stumble's own turn (12 frames of it), then a quarter of
             // a half turn to the new foot side
             EXPECT_EQ(q->facing, uint16_t(10240 - 12 * int(q->turnRate))) << n;
         }},
        {"stop and roll, no ball, low balance: falls", 241, 742, 5, 10.0f, false, kNone,
         [this](PersonRecord*) { setBits(1, 0, 6, 50); }, 16, 18, 916, nullptr},
        {"stop and roll over: the run on", 241, 742, kEnded, 39.0f, true, kNone, nullptr, 1, 19, -1, nullptr},
        {"controlled touch 93: 3072, facing", 240, 93, 3, 10.0f, false, kNone,
         [](PersonRecord* q) { q->turnRate = 0; }, 2, 240, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(gTouchKickSpeed, 3072u) << n;
             EXPECT_EQ(q->wantDir, 0) << n;
             EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[16]) << n;
             EXPECT_EQ(BallTouchTimer, float(FrameStepTable[2])) << n;
         }},
        {"controlled touch 93 missed, low balance: knocked down", 240, 93, 5, 10.0f, false, kNone,
         [this](PersonRecord*) {
             setBits(1, 0, 6, 50);
             ballAt(3000.0f, 0.0f);
         },
         16, 0, -1, nullptr},
        {"redirect of a dead ball: kept, a touch of kind 5", 210, 742, 3, 10.0f, false, kNone, nullptr, 2, 210, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 5) << n;
             EXPECT_EQ(mtBall->touchKind, 5) << n;
             EXPECT_LE(mtBall->speed, 12288) << n;
         }},
        {"redirect of a fast rising ball: played on loose", 210, 742, 3, 10.0f, false, kNone,
         [](PersonRecord*) {
             mtBall->speed = 30000;
             for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predSpeed[i] = 30000;
         },
         2, 210, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 0) << n;
             EXPECT_EQ(mtBall->touchKind, 11) << n;
             EXPECT_EQ(mtBall->state, 4) << n;
         }},
    });
}

// The charge of the touch bonus while the sprint button is held: 0 -> 1792
// -> 2048 and no further; 512 jumps to 2304; nothing without the button.
TEST_F(FirstTouchSteps, TouchBonusCharges) {
    struct Case {
        const char* name;
        uint16_t step;
        int32_t from;
        uint32_t held;
        int32_t after[3];
    };
    const Case cases[] = {
        {"from 0", 48, 0, 0x800u, {1792, 2048, 2048}},
        {"from 512", 48, 512, 0x800u, {2304, 2304, 2304}},
        {"from 1536", 49, 1536, 0x800u, {1792, 2048, 2048}},
        {"from 1280: 1536 is not below 1536", 50, 1280, 0x800u, {1536, 1792, 2048}},
        {"full", 60, 2048, 0x800u, {2048, 2048, 2048}},
        {"no sprint", 48, 0, 0u, {0, 0, 0}},
        {"a step that does not charge", 52, 0, 0x800u, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ballAt(3000.0f, 0.0f);
        enter(c.step, 742, 20, 0, 1.0f);
        p->resumeState = ACT_5_KICK;  // no stop for a person without a buffered action
        ForcedDirCode = 1;
        p->stateWordB = c.from;
        for (int i = 0; i < 3; ++i) {
            p->heldWord = c.held;
            motion.playCount = uint16_t(i);
            frame();
            EXPECT_EQ(p->stateWordB, c.after[i]) << c.name << " frame " << i;
        }
    }
}

// The foot clash of the contested touch: two players with low balance both
// fall; otherwise the first balance chance decides whether the third chance
// (20 - B''o + B''p) is drawn, and it picks who goes down. The draws come in
// that order and the second balance chance is drawn only when the first
// fails: a scripted sequence read in another order picks other fallers.
TEST_F(FirstTouchSteps, FootClashDrawsInOrder) {
    struct Case {
        const char* name;
        uint32_t b0p, b0o;  // raw B0 of the person and of the opponent
        std::vector<ScriptedDraw> draws;
        bool personDown, oppDown;
    };
    // B'' = (B0 - 50) x 2: B0 70 gives 40, 95 gives 90.
    const Case cases[] = {
        {"both low: both fall", 70, 70, {anyChance(), anyChance()}, true, true},
        {"person keeps balance, wins the third", 95, 70, {chanceOk(50), chanceOk(70)}, false, true},
        {"person keeps balance, loses the third", 95, 70, {chanceOk(50), chanceFails(70)}, true, false},
        {"person fails, opponent keeps, person loses", 70, 95, {anyChance(), chanceOk(50), anyChance()}, true,
         false},
    };
    PersonRecord* o = &mtPersons[12];
    for (const Case& c : cases) {
        enter(68, 742, 20, 0, 1.0f);
        oppMotion = MotionCtrl{};
        oppMotion.active = 1;
        sysMotionStart(&oppMotion, 554, 0);
        o->motion = &oppMotion;
        o->actionState = ACT_1_RUN;
        o->resumeState = MT_RESUME_NONE;
        p->actionState = ACT_2_FIRST_TOUCH;
        setBits(1, 0, 6, c.b0p);
        SquadParamRecord* sqo = mtPersonSquad(o);
        ASSERT_NE(sqo, nullptr);
        sqo->ability[1] = (sqo->ability[1] & ~127u) | c.b0o;
        // no skeleton: every joint reads the same point at the person's feet
        BodyPoint[0] = p->pos[0] + 30.0f;
        BodyPoint[1] = -10.0f;
        BodyPoint[2] = p->pos[2];
        const uint32_t seed = seedForDraws(c.draws);
        ASSERT_NE(seed, 0u) << c.name;
        mtSetRandomSeed(seed);
        EXPECT_EQ(actTouchFootClash(5), 1) << c.name;
        EXPECT_EQ(p->actionState == ACT_16_KNOCKED_DOWN, c.personDown) << c.name;
        EXPECT_EQ(o->actionState == ACT_16_KNOCKED_DOWN, c.oppDown) << c.name;
    }
    // an opponent whose feet are off the ground never clashes
    enter(68, 742, 20, 0, 1.0f);
    BodyPoint[1] = -80.0f;
    EXPECT_EQ(actTouchFootClash(5), 0);
}

// On a motion's last frames no steps are left to spread the turn over: the
// whole turn is taken at once instead of dividing by zero.
TEST_F(FirstTouchSteps, TurnOfTheLastFramesIsTakenWhole) {
    struct Case {
        const char* name;
        uint16_t step;
        int32_t frames;  // the motion's length
        float at;        // the touch frame
        bool owner;
        uint16_t expect;
    };
    const Case cases[] = {
        {"stop and push on a 14-frame motion", 36, 14, 13.0f, true, 2048},
        {"stop and push with room: spread", 36, 40, 13.0f, true, 0},
        {"cushion on a 13-frame motion", 37, 13, 12.0f, false, 2048},
        {"turn away on its last frame", 104, 12, 11.0f, false, 2048},
        {"turn away with room: spread", 104, 40, 11.0f, false, 0},
    };
    for (const Case& c : cases) {
        ballAt(20.0f, 0.0f);
        BallTouchTimer = 500.0f;
        sysMotionBankPtr->frameCount[742] = c.frames;
        enter(c.step, 742, 3, c.step == 104 ? 3 : 8, c.at);
        p->facing = 0;
        p->turnRate = 0;
        p->wantDir = 2048;
        p->auxDir = 2048;
        BallHolder = BallOwner = c.owner ? 5 : 0;
        frame();
        if (c.expect == 0) {
            EXPECT_GT(p->turnRate, 0) << c.name;
            EXPECT_LT(p->turnRate, 2048) << c.name << ": spread over the steps left";
        } else {
            EXPECT_EQ(p->turnRate, c.expect) << c.name;
        }
    }
}

// The run-on redirect of the push into space: a skilled player turns the
// touch a quarter turn to his foot side when the run it needs lies between
// 4352 (less 12 per point of tiredness) and his base speed.
TEST_F(FirstTouchSteps, RunOnRedirectNeedsARunHeCanKeep) {
    struct Case {
        const char* name;
        float dist;       // to the ball's point at the contact
        uint32_t m14;
        uint8_t kicked;
        int motionId;
        uint8_t tired;
        bool taken;
    };
    const Case cases[] = {
        {"a run of about 5000: taken", 410.0f, 80, 0, 61, 0, true},
        {"a run of about 4000: refused", 328.0f, 80, 0, 61, 0, false},
        {"about 4000 when tired by 30: taken", 328.0f, 80, 0, 61, 30, true},
        {"past the base speed: refused", 560.0f, 80, 0, 61, 0, false},
        {"touch ability 69: refused", 410.0f, 69, 0, 61, 0, false},
        {"a touch option set: refused", 410.0f, 80, 1, 61, 0, false},
        {"already the redirect's motion: refused", 410.0f, 80, 0, 86, 0, false},
    };
    header(86, 10);
    for (const Case& c : cases) {
        enter(8, c.motionId, 20, 0, 0.0f);
        ballAt(c.dist, 0.0f);
        BallHolder = 5;
        setBits(12, 14, 20, c.m14);
        setBits(7, 16, 18, 0);  // short: motion 86
        p->moveDelay = c.kicked;
        p->tiredness = c.tired;
        padDir(57344);  // a quarter turn off the touch direction, to the foot side
        const int n = actFramesToEventFrom(86, 0.0f, motion.speed);
        const int32_t v = int32_t(c.dist) * 256 / (n + 1);
        EXPECT_EQ(actTryRunOnTouchLeft(5), c.taken ? 1 : 0) << c.name << " v " << v;
        if (c.taken) {
            EXPECT_EQ(motion.motionId, 86) << c.name;
            EXPECT_EQ(p->runSpeed, v) << c.name;
            EXPECT_EQ(ftContactDist(p), uint32_t(n)) << c.name;
            EXPECT_EQ(p->actionStep, 8) << c.name;
            EXPECT_EQ(BallTouchTimer, 0.0f) << c.name;
        } else {
            EXPECT_EQ(int(motion.motionId), c.motionId) << c.name;
            EXPECT_EQ(p->runSpeed, 2000) << c.name;
        }
    }
}

// Steps 40, 41 and 44 are the side steps: each touches the ball on at its
// contact and takes it (the ball kicked, state 4); 40 then wants the way the
// ball went. A step of no group (42)
// plays nothing and leaves the ball alone.
TEST_F(FirstTouchFamilies, SideStepsTouchTheBallOnAtTheContact) {
    run({
        {"side step 40", 40, 742, 3, 10.0f, false, kNone, nullptr, 2, 40, -1,
         [](const char* n, PersonRecord* q) {
             EXPECT_EQ(BallHolder, 5) << n;
             EXPECT_EQ(mtBall->state, 4) << n;
             EXPECT_EQ(q->wantDir, mtBall->dir) << n;
         }},
        {"side step 41", 41, 742, 3, 10.0f, false, kNone, nullptr, 2, 41, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 5) << n;
             EXPECT_EQ(mtBall->state, 4) << n;
         }},
        {"side step 44", 44, 742, 3, 10.0f, false, kNone, nullptr, 2, 44, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 5) << n;
             EXPECT_EQ(mtBall->state, 4) << n;
         }},
        {"step 42 belongs to no group", 42, 742, 3, 10.0f, false, kNone, nullptr, 2, 42, -1,
         [](const char* n, PersonRecord*) {
             EXPECT_EQ(BallHolder, 0) << n;
             EXPECT_NE(mtBall->state, 4) << n;
         }},
    });
}

// The touch's reach window: -1 asks for 8 frames, any other value stands, 0 too.
TEST_F(FirstTouchSteps, TouchReachWindowAsAsked) {
    for (const int32_t window : {-1, 0, 5}) {
        ballAt(20.0f, 0.0f);
        mtBall->reachCountdown = 99;
        FtStep s;
        s.person = 5;
        s.p = p;
        s.c = &motion;
        FtTouch t;
        t.raw = true;
        t.speed = 2000;
        t.window = window;
        ftTouchBall(s, t);
        EXPECT_EQ(mtBall->reachCountdown, window < 0 ? FrameStepTable[8] : uint8_t(window)) << window;
        EXPECT_EQ(BallHolder, 5) << window;
    }
}

// Step 208 (the aerial touch brought down): a ball touched at most 16 frames
// ago may be met a step before the contact, an older one only at it. Before
// the contact, with nothing buffered and the stick free, he then stands.
TEST_F(FirstTouchFamilies, AerialDownMeetsAFreshBallBeforeTheContact) {
    const auto timer = [](float t) { return [t](PersonRecord*) { BallTouchTimer = t; }; };
    const auto met = [](bool want) {
        return [want](const char* n, PersonRecord*) {
            EXPECT_EQ(BallHolder, want ? 5 : 0) << n;
            EXPECT_EQ(mtBall->state == 4, want) << n;
        };
    };
    const float fresh = float(FrameStepTable[16]);
    run({
        {"touched 16 frames ago, a step early", 208, 742, 2, 10.0f, false, kNone, timer(fresh), 0, 0, -1, met(true)},
        {"touched a moment ago, a step early", 208, 742, 2, 10.0f, false, kNone, timer(0.0f), 0, 0, -1, met(true)},
        {"touched 17 frames ago, a step early", 208, 742, 2, 10.0f, false, kNone, timer(fresh + 1.0f), 0, 0, -1,
         met(false)},
        {"an old ball at the contact", 208, 742, 3, 10.0f, false, kNone, timer(500.0f), 2, 208, -1, met(true)},
    });
}
