// The tackle start: from a scene where the stand challenge starts, each gate
// on its own refuses it, and the distance and angle gates pick the kind; the
// closing speed, the dribble-trick wait, the turn, shoulder, block and poke
// challenges at their bounds; the lunge out of the turn.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <functional>
#include <vector>

#include "match/actions/defend/tackle.h"
#include "match/actions/defend/tacklestart.h"
#include "match/actions/command/statecalls.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

// 45/256 of a turn: the ball's bearing off the tackler's facing.
constexpr uint16_t kBearing = 45 * 256;

class TackleStart : public OnePersonTest {
public:
    PersonRecord* me() { return p; }
    MotionCtrl& mc() { return motion; }
    MotionCtrl holderMotion{};
    PersonRecord* h = nullptr;
    MotionHeader headers[4]{};
    int headerCount = 0;
    // A challenge motion's header with its contact (event) byte, in units
    // of 2 frames.
    void header(int motionId, uint16_t event) {
        MotionHeader& hd = headers[headerCount++ % 4];
        hd = MotionHeader{};
        hd.eventFrame = event;
        sysMotionBankPtr->headers[motionId] = &hd;
    }
    void SetUp() override {
        OnePersonTest::SetUp();
        allMotionFrames(60);
        attachPerson();
        h = &mtPersons[16];
        h->motion = &holderMotion;
        holderMotion.motionId = 1;
        holderMotion.active = 1;
        motion.motionId = 1;
        motion.active = 1;
        for (auto& b : taiBusyForced) b = 0;
        LastToucherHistory[0] = 16;
        BallHolder = 16;
        BallTouchTimer = 64.0f;
        // Person 5 at the origin facing +x at 2000; the holder 250 away at
        // the bearing, running the same way at the ball.
        p->pos[0] = p->pos[2] = 0.0f;
        p->facing = 0;
        p->runSpeed = 2000;
        p->topSpeed = 7000;
        placeHolder(250.0f, kBearing);
        h->facing = 0;
        h->moveDir = 0;
        h->runSpeed = 3000;
        // The ball rises out of the slide's reach 10 frames on.
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predY[k] = -3000.0f;
        mtBall->predY[0] = -28.0f;
        mtBall->speed = 0;
    }
    void placeHolder(float r, uint16_t bearing) {
        const double a = double(bearing) * 2.0 * M_PI / 65536.0;
        h->pos[0] = float(std::round(r * std::cos(a)));
        h->pos[2] = float(std::round(-r * std::sin(a)));
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = h->pos[0];
            mtBall->predZ[k] = h->pos[2];
        }
        mtBall->pos[0] = h->pos[0];
        mtBall->pos[2] = h->pos[2];
        const uint16_t dir = uint16_t(mtAngleTo(0.0f, 0.0f, h->pos[0], h->pos[2]));
        p->angleTo[16] = p->angleToBall = p->moveDir = dir;
        const uint32_t d2 = uint32_t(h->pos[0] * h->pos[0] + h->pos[2] * h->pos[2]);
        p->distTo[16] = p->distSqToBall = d2;
        h->distSqToBall = 0;
    }
};

TEST_F(TackleStart, StandChallengeFromBehindTheHolder) {
    ASSERT_EQ(actTryTackle(5), 1);
    EXPECT_EQ(p->actionState, ACT_12_TACKLE);
    EXPECT_EQ(p->actionStep, 8);
    EXPECT_EQ(motion.motionId, 760);
    EXPECT_EQ(p->targetPerson, 16);
    EXPECT_EQ(p->stateWordB, 1);
    EXPECT_EQ(p->stateWordF, 1);
    // The closing speed: the holder's speed + 1024, at least 6400 less tiredness.
    EXPECT_EQ(p->stateWordC, 6400u);
}

// Each gate of the decision, changed alone from the scene that challenges.
TEST_F(TackleStart, EachGateRefuses) {
    struct Case {
        const char* what;
        std::function<void(TackleStart&)> change;
    };
    const std::vector<Case> cases = {
        {"a keeper holds the ball", [](TackleStart&) { mtBall->touchKind = 11; }},
        {"his own side touched last", [](TackleStart&) { LastToucherHistory[0] = 7; }},
        {"in motion 693", [](TackleStart& t) { t.mc().motionId = 693; }},
        {"in motion 695", [](TackleStart& t) { t.mc().motionId = 695; }},
        {"the holder is busy", [](TackleStart&) { taiBusyForced[16] = 1; }},
        {"holder farther from the ball than him by 262145",
         [](TackleStart& t) { t.h->distSqToBall = t.me()->distSqToBall + 262145u; }},
        {"holder more than 65536 further from the ball",
         [](TackleStart& t) { t.h->distSqToBall = t.me()->distSqToBall + 65537u; }},
        {"holder at 2559, tackler at 4097: no press, too fast to step in",
         [](TackleStart& t) {
             t.h->runSpeed = 2559;
             t.me()->runSpeed = 4097;
         }},
        {"fast and running off his facing",
         [](TackleStart& t) {
             t.me()->runSpeed = 2049;
             t.me()->moveDir = uint16_t(t.me()->facing + 48 * 256);
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(actTryTackle(5), 0) << c.what;
        EXPECT_NE(p->actionState, ACT_12_TACKLE) << c.what;
    }
}

// The limits just inside each gate still challenge.
TEST_F(TackleStart, GatesJustInside) {
    struct Case {
        const char* what;
        std::function<void(TackleStart&)> change;
    };
    const std::vector<Case> cases = {
        {"holder exactly 65536 further from the ball",
         [](TackleStart& t) { t.h->distSqToBall = t.me()->distSqToBall + 65536u; }},
        {"at 2048 the run direction does not matter",
         [](TackleStart& t) {
             t.me()->runSpeed = 2048;
             t.me()->moveDir = uint16_t(t.me()->facing + 60 * 256);
         }},
        {"holder facing 51/256 away", [](TackleStart& t) { t.h->facing = 51 * 256; }},
        {"speed 1024", [](TackleStart& t) { t.me()->runSpeed = 1024; }},
        {"holder running 2560 (the tackler may be fast)",
         [](TackleStart& t) {
             t.h->runSpeed = 2560;
             t.me()->runSpeed = 4352;
         }},
        {"loose ball, opposing active within 288",
         [](TackleStart& t) {
             BallHolder = 0;
             taiSideActivePair[1][0] = 16;
             t.h->distSqToBall = 82944;
             t.me()->distSqToBall = 82944;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(actTryTackle(5), 1) << c.what;
        EXPECT_EQ(p->actionState, ACT_12_TACKLE) << c.what;
    }
}

// Without the frontal press the stand challenge is out and the step challenge
// (motion 448, step 32) is what a slow tackler has left; above 2048 with the
// ball 45/256 off his facing not even that.
TEST_F(TackleStart, WithoutThePressTheStepChallenge) {
    struct Case {
        const char* what;
        std::function<void(TackleStart&)> change;
    };
    const std::vector<Case> cases = {
        {"holder facing 52/256 away", [](TackleStart& t) { t.h->facing = 52 * 256; }},
        {"in a stand-off motion", [](TackleStart& t) { t.mc().motionId = 378; }},
        {"the holder's ball past 512",
         [](TackleStart& t) {
             t.h->distSqToBall = 262145u;
             t.me()->distSqToBall = 262145u;
         }},
    };
    for (const Case& c : cases) {
        for (int32_t speed : {0, 2049}) {
            SetUp();
            c.change(*this);
            if (speed) p->runSpeed = speed;
            const int started = actTryTackle(5);
            if (speed) {
                EXPECT_EQ(started, 0) << c.what << " at " << speed;
                continue;
            }
            ASSERT_EQ(started, 1) << c.what;
            EXPECT_EQ(p->actionStep, 32) << c.what;
            EXPECT_EQ(motion.motionId, 448) << c.what;
            EXPECT_EQ(p->wantDir, p->angleTo[16]) << c.what;
        }
    }
}

// With nobody holding, the opposing active farther than 288 from the ball is left.
TEST_F(TackleStart, LooseBallOnlyNearTheOpponent) {
    BallHolder = 0;
    taiSideActivePair[1][0] = 16;
    h->distSqToBall = 82945;
    p->distSqToBall = 82945;
    EXPECT_EQ(actTryTackle(5), 0);
}

// Past 320 units the close challenges are not the answer: the stand challenge
// needs him within the press distance (312).
TEST_F(TackleStart, DistanceDecidesTheKind) {
    struct Case {
        float r;
        int started;
        uint16_t step;
    };
    // 250 and 290 units: stand challenge 760 (the back-step needs a span of
    // 96 or more); 313: past 97344 no frontal press, the step challenge.
    const Case cases[] = {{250.0f, 1, 8}, {290.0f, 1, 8}, {311.0f, 1, 8}, {313.0f, 1, 32}};
    for (const Case& c : cases) {
        SetUp();
        placeHolder(c.r, kBearing);
        EXPECT_EQ(actTryTackle(5), c.started) << c.r;
        if (c.started) {
            EXPECT_EQ(p->actionStep, c.step) << c.r;
        }
    }
}

// The frontal press reaches 312 units (97344 squared): one unit of the
// squared distance past it and only the step challenge is left.
TEST_F(TackleStart, PressDistanceLimit) {
    struct Case {
        uint32_t d2;
        uint16_t step;
        uint16_t motion;
    };
    const Case cases[] = {{97344u, 8, 760}, {97345u, 32, 448}};
    for (const Case& c : cases) {
        SetUp();
        p->distTo[16] = c.d2;
        ASSERT_EQ(actTryTackle(5), 1) << c.d2;
        EXPECT_EQ(p->actionStep, c.step) << c.d2;
        EXPECT_EQ(motion.motionId, c.motion) << c.d2;
    }
}

// A span of 96 or more past 73985 squared units turns it into the back-step (motion 40).
TEST_F(TackleStart, WideSpanFarOffIsTheBackStep) {
    placeHolder(290.0f, kBearing);
    mtBall->dir = 32768;  // the ball runs back toward him: span from the holder's facing
    h->facing = 40 * 256;
    p->facing = 0;
    ASSERT_EQ(actTryTackle(5), 1);
    EXPECT_EQ(motion.motionId, 40);
    EXPECT_EQ(p->actionStep, 202);
}

// The back-step starts at a span of 96 (the ball's angle against the
// holder's facing, in full units); 95 is still the stand challenge.
TEST_F(TackleStart, BackStepFromASpanOf96) {
    struct Case {
        uint16_t span;
        uint16_t motion, step;
    };
    const Case cases[] = {{95, 760, 8}, {96, 40, 202}};
    for (const Case& c : cases) {
        SetUp();
        placeHolder(290.0f, kBearing);
        mtBall->dir = 32768;  // the holder's facing is the reference
        h->facing = uint16_t(p->angleToBall - c.span);
        ASSERT_EQ(actTryTackle(5), 1) << c.span;
        EXPECT_EQ(motion.motionId, c.motion) << c.span;
        EXPECT_EQ(p->actionStep, c.step) << c.span;
    }
}

// The step challenge reaches the ball only when the speed that brings its
// contact point there within 10 frames is within his turn-limited top speed
// (7000 here, about 25 units a frame): a holder 1200 units off is out of it.
TEST_F(TackleStart, StepChallengeOnlyWithinReach) {
    struct Case {
        float r;
        int started;
    };
    const Case cases[] = {{250.0f, 1}, {1200.0f, 0}, {3000.0f, 0}};
    for (const Case& c : cases) {
        SetUp();
        p->runSpeed = 0;
        placeHolder(c.r, kBearing);
        h->facing = 52 * 256;  // no frontal press: only the step challenge is left
        EXPECT_EQ(actTryTackle(5), c.started) << c.r;
        if (c.started) {
            EXPECT_EQ(motion.motionId, 448) << c.r;
            EXPECT_LE(p->runSpeed, p->topSpeed) << c.r;
        } else {
            EXPECT_NE(p->actionState, ACT_12_TACKLE) << c.r;
        }
    }
}

// Each challenge motion enters the tackle state at the step that plays its
// contact test and ending; the receive intercept 806 and a motion that is no
// challenge get the plain step 0.
TEST(TackleStartSteps, EachChallengeMotionEntersItsStep) {
    struct Row {
        uint16_t motion, step;
    };
    const Row rows[] = {{368, 32}, {359, 32},  {448, 32},  {765, 32}, {762, 96}, {768, 64}, {769, 64},
                        {788, 40}, {927, 206}, {928, 206}, {750, 36}, {556, 36}, {794, 36}, {760, 8},
                        {40, 202}, {753, 1},   {806, 0},   {692, 0},  {0, 0}};
    for (const Row& r : rows) EXPECT_EQ(actChallengeStep(r.motion), r.step) << r.motion;
}

// The lunge out of the turn 192: at frame 8 of the turn, at a holder of the
// other side whose ball is 120 degrees round on the side the turn does not
// already go, close enough for the lunge's own pace.
class TackleStartLunge : public TackleStart {
public:
    void SetUp() override {
        TackleStart::SetUp();
        motion.motionId = 192;
        motion.frame = 8.0f;
        motion.mirror = 0;
        p->facing = 0;
        p->formationPos = 0;
        ballPoint(21845, 90.0f);  // 120 degrees to the left
        mtSetRandomSeed(99);
    }
    // The ball's point 24 steps on, r from the lunger at the angle; the ball
    // itself there too, running the way it lies from him.
    void ballPoint(uint16_t angle, float r) {
        const double a = double(angle) * 2.0 * M_PI / 65536.0;
        const float x = float(r * std::cos(a)), z = float(-r * std::sin(a));
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = x;
            mtBall->predZ[k] = z;
        }
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        p->angleToBall = angle;
        mtBall->dir = angle;
    }
};

TEST_F(TackleStartLunge, StartsTheTackleStateAtStepOne) {
    ASSERT_EQ(actTryChallenge753(5, 1), 1);
    EXPECT_EQ(motion.motionId, 753);
    EXPECT_EQ(motion.mirror, 1) << "the ball lies to the left";
    EXPECT_EQ(p->actionState, ACT_12_TACKLE);
    EXPECT_EQ(p->actionStep, 1);
    const uint32_t a = mtAngleTo(0.0f, 0.0f, mtBall->predX[24], mtBall->predZ[24]);
    EXPECT_NEAR(int(a), 21845, 100);  // the point's whole-unit coordinates
    EXPECT_EQ(p->wantDir, a);
    EXPECT_EQ(p->turnRate, a / 24);
    EXPECT_EQ(p->markFrame, 24);
    EXPECT_EQ(p->stateWordB, 1);
    EXPECT_EQ(p->targetPerson, 16);
    EXPECT_LE(p->runSpeed, 1024);
    EXPECT_EQ(mtGetRandomSeed(), 99u) << "a fresh lunger draws nothing";
    // Without the flag the lunge plays but the state stays.
    SetUp();
    p->actionState = ACT_1_RUN;
    ASSERT_EQ(actTryChallenge753(5, 0), 1);
    EXPECT_EQ(motion.motionId, 753);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
}

TEST_F(TackleStartLunge, EachGateRefuses) {
    struct Case {
        const char* what;
        std::function<void(TackleStartLunge&)> change;
    };
    const std::vector<Case> cases = {
        {"not at frame 8", [](TackleStartLunge& t) { t.mc().frame = 9.0f; }},
        {"not in the turn", [](TackleStartLunge& t) { t.mc().motionId = 191; }},
        {"nobody holds the ball", [](TackleStartLunge&) { BallHolder = 0; }},
        {"a team-mate holds it", [](TackleStartLunge&) { BallHolder = 6; }},
        {"unavailable", [](TackleStartLunge& t) { mtPersonSquad(t.me())->unavailable = 1; }},
        {"position code 24", [](TackleStartLunge& t) { t.me()->formationPos = 24; }},
        {"in the box in front of goal", [](TackleStartLunge&) { mtBall->pos[0] = 8921.0f; }},
        {"turn of 108 degrees", [](TackleStartLunge& t) { t.ballPoint(19700, 90.0f); }},
        {"turn of 147 degrees", [](TackleStartLunge& t) { t.ballPoint(26750, 90.0f); }},
        {"the turn already goes that way", [](TackleStartLunge& t) { t.mc().mirror = 1; }},
        {"ball running back at him", [](TackleStartLunge&) { mtBall->dir = uint16_t(21845 + 27400); }},
        {"ball's run 27307 off the line to it", [](TackleStartLunge&) { mtBall->dir = uint16_t(21845 + 27307); }},
        {"out of the lunge's reach", [](TackleStartLunge& t) { t.ballPoint(21845, 1500.0f); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        EXPECT_EQ(actTryChallenge753(5, 1), 0) << c.what;
        EXPECT_EQ(motion.motionId == 753, false) << c.what;
    }
    // Just inside the angle gates it still lunges.
    for (uint16_t a : {uint16_t(20350), uint16_t(26050)}) {
        SetUp();
        ballPoint(a, 90.0f);
        EXPECT_EQ(actTryChallenge753(5, 1), 1) << a;
    }
    SetUp();
    mtBall->dir = uint16_t(21845 + 27306);  // the ball's run exactly 27306 off
    EXPECT_EQ(actTryChallenge753(5, 1), 1);
}

// A tired lunger (stamina under 20 %) goes only when a draw of 10 comes up 0.
TEST_F(TackleStartLunge, TiredOnlyOneTimeInTen) {
    int went = 0, draws = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SetUp();
        SquadParamRecord* r = mtPersonSquad(p);
        r->maxStamina = 1000;
        r->stamina = 199;
        mtSetRandomSeed(seed);
        mtRandom(10);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        const int zero = mtRandom(10) == 0;
        mtSetRandomSeed(seed);
        went += actTryChallenge753(5, 1);
        draws += mtGetRandomSeed() == after;
        EXPECT_EQ(motion.motionId == 753, zero != 0) << seed;
    }
    EXPECT_EQ(draws, 200) << "one draw each time";
    EXPECT_GT(went, 5);
    EXPECT_LT(went, 40);
}

}  // namespace

namespace {

// The press on the holder: from the fixture's scene (the tackler at 2000
// facing +x, the holder 250 away at the bearing, facing the same way) each
// gate at its bound, one at a time. A fast tackler turned off the holder's
// direction tries the interception instead, which a ball touched long ago
// refuses.
TEST_F(TackleStart, PressOnTheHolderGatesAtTheirBounds) {
    struct Case {
        const char* what;
        int32_t runSpeed, holderSpeed;
        uint32_t dirOff;     // the holder's direction off the tackler's facing, 1/256 turns
        uint32_t holderOff;  // the holder's angle given, 1/256 turns
        uint32_t holderFacing, moveOff;
        uint32_t d, ballDist2;
        int want;
    } cases[] = {
        {"the scene", 2000, 3000, 45, 0, 0, 0, 62500, 0, 1},
        {"tackler too slow", 1023, 3000, 45, 0, 0, 0, 62500, 0, 0},
        {"tackler just fast enough", 1024, 3000, 45, 0, 0, 0, 62500, 0, 1},
        {"both faster than the holder allows", 4097, 2559, 45, 0, 0, 0, 62500, 0, 0},
        {"the holder at 2560", 4097, 2560, 45, 0, 0, 0, 62500, 0, 1},
        {"the tackler at 4096", 4096, 2559, 45, 0, 0, 0, 62500, 0, 1},
        {"the ball beyond 512", 2000, 3000, 45, 0, 0, 0, 62500, 262145, 0},
        {"the ball at 512", 2000, 3000, 45, 0, 0, 0, 62500, 262144, 1},
        {"the holder beyond 312", 2000, 3000, 45, 0, 0, 0, 97345, 0, 0},
        {"the holder at 312", 2000, 3000, 45, 0, 0, 0, 97344, 0, 1},
        {"the holder facing 52 off", 2000, 3000, 45, 0, 52, 0, 62500, 0, 0},
        {"the holder facing 51 off", 2000, 3000, 45, 0, 51, 0, 62500, 0, 1},
        {"the holder's angle 66 off", 2000, 3000, 45, 66, 0, 0, 62500, 0, 0},
        {"the holder's angle 65 off", 2000, 3000, 45, 65, 0, 0, 62500, 0, 1},
        {"the direction only 40 off", 2000, 3000, 40, 0, 0, 0, 62500, 0, 0},
        {"the direction 41 off", 2000, 3000, 41, 0, 0, 0, 62500, 0, 1},
        {"running 16 off the ball's path", 2000, 3000, 45, 0, 0, 16, 62500, 0, 0},
        {"running 15 off the ball's path", 2000, 3000, 45, 0, 0, 15, 62500, 0, 1},
        {"fast and turned: the interception, refused", 4353, 3000, 45, 0, 0, 0, 62500, 0, 0},
        {"fast but not past 4352", 4352, 3000, 45, 0, 0, 0, 62500, 0, 1},
    };
    const uint16_t pathDir = p->moveDir;  // the fixture runs him along the ball's path
    for (const Case& c : cases) {
        p->runSpeed = c.runSpeed;
        p->facing = 0;
        p->moveDir = uint16_t(pathDir + c.moveOff * 256);
        h->runSpeed = c.holderSpeed;
        h->facing = uint16_t(c.holderFacing * 256);
        EXPECT_EQ(actCanPressHolder(5, 16, c.dirOff * 256, c.holderOff * 256, c.d, c.ballDist2), c.want) << c.what;
    }
}

// The stand challenge's closing speed (stateWordC): the holder's speed +
// 1024, at least 6400 (the tackler's own + 1024 stays below it here).
TEST_F(TackleStart, StandChallengeClosesAtTheHoldersSpeedPlus1024) {
    struct Case { int32_t holderSpeed; uint32_t closing; };
    const Case cases[] = {{3000, 6400}, {5376, 6400}, {5377, 6401}, {6000, 7024}, {6399, 7423}};
    for (const Case& c : cases) {
        SetUp();
        p->topSpeed = 9000;  // the top-speed cap out of the way
        h->runSpeed = c.holderSpeed;
        ASSERT_EQ(actTryTackle(5), 1) << c.holderSpeed;
        EXPECT_EQ(motion.motionId, 760) << c.holderSpeed;
        EXPECT_EQ(p->stateWordC, c.closing) << c.holderSpeed;
    }
}

// A holder in a dribble trick (motion 567) straight ahead of a tackler who
// faces him, with the ball's side the same as the tackler's: the stand
// challenge waits for the ball to have been touched within 8 frames; before
// that only the step challenge is left. Without the trick it is the stand
// challenge at once.
TEST_F(TackleStart, DribbleTrickStandChallengeOnlyJustAfterTheTouch) {
    struct Case { const char* what; uint32_t holderMotion; float touched; uint16_t motion, step; };
    const Case cases[] = {
        {"trick, touched 64 frames ago", 567, 64.0f, 448, 32},
        {"trick, touched 8 frames ago", 567, 8.0f, 760, 8},
        {"no trick, touched 64 frames ago", 1, 64.0f, 760, 8},
    };
    for (const Case& c : cases) {
        SetUp();
        holderMotion.motionId = c.holderMotion;
        BallTouchTimer = c.touched;
        placeHolder(250.0f, 0);  // straight ahead, the way he faces
        // The ball at the holder's feet 45/256 round, the way the tackler runs.
        const double a = double(kBearing) * 2.0 * M_PI / 65536.0;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = float(250.0 * std::cos(a));
            mtBall->predZ[k] = float(-250.0 * std::sin(a));
        }
        p->angleToBall = p->moveDir = kBearing;
        ASSERT_EQ(actTryTackle(5), 1) << c.what;
        EXPECT_EQ(motion.motionId, c.motion) << c.what;
        EXPECT_EQ(p->actionStep, c.step) << c.what;
    }
}

// The turn challenge (motion 928, step 206) of a fast tackler the press
// refuses: only for a ball no higher than his stature line at the contact.
TEST_F(TackleStart, TurnChallengeOnlyForALowBall) {
    struct Case { float y; int started; };
    const Case cases[] = {{-3000.0f, 0}, {-28.0f, 1}};
    for (const Case& c : cases) {
        SetUp();
        header(928, 10);
        p->runSpeed = 7000;
        p->topSpeed = 7500;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predY[k] = c.y;
        EXPECT_EQ(actTryTackle(5), c.started) << c.y;
        EXPECT_EQ(motion.motionId == 928, c.started == 1) << c.y;
        if (c.started) {
            EXPECT_EQ(p->actionStep, 206) << c.y;
        }
    }
}

// The shoulder challenge 368 reaches a holder whose place 16 frames on (his
// velocity carried) lies nearer than 704.
TEST_F(TackleStart, Challenge368ReachesWithin704OfTheHoldersPlace) {
    struct Case { float x, vx; int started; };
    const Case cases[] = {{703.0f, 0.0f, 1}, {704.0f, 0.0f, 0}, {799.0f, -6.0f, 1}, {800.0f, -6.0f, 0}, {400.0f, 19.0f, 0}};
    for (const Case& c : cases) {
        SetUp();
        header(368, 30);
        h->pos[0] = c.x;
        h->pos[2] = 0.0f;
        h->vel[0] = c.vx;
        h->vel[1] = 0.0f;
        h->facing = 0;
        h->runSpeed = 0;
        p->angleTo[16] = 0;
        p->facing = p->moveDir = 0;
        p->runSpeed = 3000;
        EXPECT_EQ(actTryChallenge368(5, 16), c.started) << c.x << " moving " << c.vx;
        EXPECT_EQ(motion.motionId == 368, c.started == 1) << c.x << " moving " << c.vx;
        if (c.started) {
            EXPECT_EQ(p->actionStep, 32);
        }
    }
}

// The block challenge against a holder whose ball runs across in front of
// the tackler: only at a run speed up to (544 - tiredness) x 12 (6528), the
// near block 769 when the ball's point at the contact is within 128 of him,
// else 768.
TEST_F(TackleStart, BlockChallengeUpToItsRunSpeed) {
    struct Case { uint16_t event; float x; int32_t speed; uint16_t motion; };
    const Case cases[] = {
        {10, 150.0f, 4000, 768}, {10, 150.0f, 6528, 768}, {10, 150.0f, 6529, 448},
        {10, 60.0f, 4000, 769},  {2, 100.0f, 6528, 769},  {2, 100.0f, 6529, 448},
    };
    for (const Case& c : cases) {
        SetUp();
        header(768, c.event);
        header(769, c.event);
        h->facing = 20000;  // turned well off the tackler's facing
        // The ball now x ahead, running across toward -z at 7 in 100 of x a step.
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = c.x;
            mtBall->predZ[k] = -c.x * 0.07f * float(k);
            mtBall->predY[k] = -28.0f;
        }
        mtBall->dir = 16384;
        mtBall->speed = 5000;
        p->angleToBall = 0;
        p->facing = p->moveDir = 0;
        p->runSpeed = c.speed;
        p->vel[0] = float(c.speed) / 256.0f;
        p->vel[1] = 0.0f;
        ASSERT_EQ(actTryTackle(5), 1) << c.x << " at " << c.speed;
        EXPECT_EQ(motion.motionId, c.motion) << c.x << " at " << c.speed;
        EXPECT_EQ(p->actionStep, c.motion == 448 ? 32 : 64) << c.x << " at " << c.speed;
    }
}

// The poke from behind (762) at a holder whose ball has run 580 ahead of
// him to the tackler: mirrored when the holder's facing lies to the left of
// the tackler's (more than half a turn on, unsigned).
TEST_F(TackleStart, Challenge762MirroredByTheHoldersFacing) {
    struct Case { uint16_t holderFacing; uint8_t mirror; };
    const Case cases[] = {{0, 0}, {32768, 0}, {32769, 1}, {40000, 1}};
    for (const Case& c : cases) {
        SetUp();
        header(762, 10);
        h->pos[0] = -300.0f;
        h->pos[2] = 0.0f;
        h->facing = c.holderFacing;
        h->runSpeed = 3000;
        p->angleTo[16] = 32768;
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 280.0f;
            mtBall->predZ[k] = 0.0f;
            mtBall->predY[k] = -28.0f;
        }
        p->angleToBall = 0;
        p->facing = 0;
        p->runSpeed = 2000;
        // He runs half-way between his facing and the line from the foot's
        // contact point to the ball, within both turn limits.
        mtMotionContactPoint(p, 762, 20, 0, c.mirror);
        p->moveDir = uint16_t(int16_t(mtAngleTo(BodyPoint[0], BodyPoint[2], 280.0f, 0.0f)) / 2);
        ASSERT_EQ(actTryChallenge762(5, 16, 1.0f), 1) << c.holderFacing;
        EXPECT_EQ(motion.motionId, 762) << c.holderFacing;
        EXPECT_EQ(motion.mirror, c.mirror) << c.holderFacing;
        EXPECT_EQ(p->actionStep, 96) << c.holderFacing;
        EXPECT_EQ(p->targetPerson, 16) << c.holderFacing;
        EXPECT_EQ(p->runSpeed, p->motionSpeed) << c.holderFacing;
    }
}

// The intercept 806 of a ball just played by its holder: only within 8
// frames of the touch and with somebody holding it; then the receive state
// (14) at step 129, at the speed that brings the contact point to the ball.
TEST_F(TackleStart, Intercept806OnlyJustAfterTheHoldersTouch) {
    struct Case { const char* what; float touched; uint8_t holder; int started; };
    const Case cases[] = {
        {"touched 7 frames ago", 7.0f, 16, 1},
        {"touched 8 frames ago", 8.0f, 16, 0},
        {"nobody holds it", 7.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        header(806, 10);
        BallTouchTimer = c.touched;
        BallHolder = c.holder;
        p->actionState = ACT_22_CLOSE_DOWN;
        EXPECT_EQ(actTryIntercept806(5), c.started) << c.what;
        EXPECT_EQ(motion.motionId == 806, c.started == 1) << c.what;
        if (c.started) {
            EXPECT_EQ(p->actionState, ACT_14_RECEIVE) << c.what;
            EXPECT_EQ(p->actionStep, 129) << c.what;
            EXPECT_LE(p->runSpeed, p->topSpeed) << c.what;
        } else {
            EXPECT_EQ(p->actionState, ACT_22_CLOSE_DOWN) << c.what;
        }
    }
}

}  // namespace
