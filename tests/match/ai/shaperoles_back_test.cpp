// The defending adjusters of the back line on a hand-laid pitch: side 0
// (attacking +x), the player at (-6000, 1000), his shape point (-5000, 3000)
// on entry, his back line at x -8000, the opponents' foremost man at -3000,
// the focus across at z 2000, the ball at x -2000 held by an opponent, the
// team's press 2. The adjuster tables run with the line's limits held off
// (the shape's first frames); the limits have a table of their own.
#include <gtest/gtest.h>

#include <cstring>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/shapepoint.h"

namespace {

constexpr int kMe = 5;
constexpr int kOpp = 15;
constexpr int kMate = 7;
constexpr float kNone = 99999.0f;

struct Pitch {
    uint8_t duty = 1;
    float x0 = -5000.0f, z0 = 3000.0f;  // the shape point on entry
    float myX = -6000.0f, myZ = 1000.0f;
    float rear = -8000.0f;              // own back line
    float oppFront = -3000.0f;          // the opponents' foremost man
    float focusZ = 2000.0f;
    float ballX = -2000.0f;
    float focusX = kNone;               // where the ball is due (the focus); kNone: at the ball
    uint8_t holder = kOpp;              // 0 nobody
    uint8_t oppPlay = 0, deep = 0;
    uint16_t runFrames = 0;             // 0: the limits wait
    int32_t press = 2;
    uint8_t pressLevel = 3, pressShift = 1;  // the tactic level 45
    uint8_t shapeLevel = 28;
    int16_t shapeX = -7000;
    uint32_t word0 = 0;
    uint8_t rating = 0;
    float oppX = kNone, oppZ = 0.0f;    // an opponent placed by hand
    float mateX = kNone, mateZ = 0.0f;  // a team-mate placed by hand
    uint8_t deepestMarks = 0;           // the side's deepest man's mark request
};

// The limits running, the ball far ahead and loose.
void q(Pitch& u) {
    u.runFrames = 0xFFFF;
    u.ballX = 3000;
    u.holder = 0;
}

Pitch with(void (*edit)(Pitch&)) {
    Pitch u;
    edit(u);
    return u;
}

class BackRoles : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    ShapeSceneSave saved;
    int16_t savedShapeX[2];
    uint8_t savedShapeLevel[2];
    void SetUp() override {
        saved.save();
        std::memcpy(savedShapeX, SideHoldLineX, sizeof savedShapeX);
        std::memcpy(savedShapeLevel, SideHoldWeight, sizeof savedShapeLevel);
        holderPitchReset(ctrl, 0);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        saved.restore();
        std::memcpy(SideHoldLineX, savedShapeX, sizeof savedShapeX);
        std::memcpy(SideHoldWeight, savedShapeLevel, sizeof savedShapeLevel);
        ShapeRunFrames = 0xFFFF;
        ShapeHoldFlag = ShapeDeepFlag = 0;
        SideTacticLevel[0] = SideTacticLevel[1] = 0;
        BallHolder = 0;
        std::memset(mtPlayCase->sideFlag, 0, 2);
    }
    void run(void (*adjuster)(int), const Pitch& u) {
        TearDown();
        SetUp();
        PersonRecord& p = mtPersons[kMe];
        p.pos[0] = u.myX;
        p.pos[2] = u.myZ;
        p.fieldZone = u.duty;
        p.currentRating = u.rating;
        mtPersonSquad(&p)->ability[0] = u.word0;
        if (u.oppX != kNone) {
            mtPersons[kOpp].pos[0] = u.oppX;
            mtPersons[kOpp].pos[2] = u.oppZ;
        }
        if (u.mateX != kNone) {
            mtPersons[kMate].pos[0] = u.mateX;
            mtPersons[kMate].pos[2] = u.mateZ;
        }
        // The side's deepest outfield man: person 2 at x -9000 unless the
        // player stands deeper.
        mtPersons[2].markTarget = u.deepestMarks;
        SideTacticLevel[p.team & 1] = uint8_t(u.press);
        SideTactics[p.team & 1].pressLevel = u.pressLevel;
        SideTactics[p.team & 1].pressShift = u.pressShift;
        SideHoldWeight[p.team & 1] = u.shapeLevel;
        SideHoldLineX[0] = u.shapeX;
        TeamLines[0].rearLine2 = u.rear;
        TeamLines[1].foreLine = u.oppFront;
        sideFocus[0][1] = u.focusZ;
        mtBall->pos[0] = u.ballX;
        mtBall->pos[2] = 0.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = u.focusX == kNone ? u.ballX : u.focusX;
            mtBall->predZ[i] = 0.0f;
        }
        KickLandingPoint[0] = BALL_POINT_NONE;
        BallHolder = u.holder;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        mtPlayCase->sideFlag[1] = u.oppPlay;
        ShapeHoldFlag = 1;
        ShapeDeepFlag = u.deep;
        ShapeRunFrames = u.runFrames;
        aiPointX = u.x0;
        aiPointZ = u.z0;
        adjuster(kMe);
    }
};

using Case = ShapeCase<Pitch>;

TEST_F(BackRoles, FullBackByDuty) {
    // z first to four fifths: 2400.
    const Case cases[] = {
        {"duty 1: z a tenth to the focus, x 3 tenths to the line", with([](Pitch&) {}), -5900, 2360},
        {"duty 2: z a tenth to the middle, 2 to the focus", with([](Pitch& u) { u.duty = 2; }), -5900, 2128},
        {"duty 3: half way to the line", with([](Pitch& u) { u.duty = 3; }), -6500, 2128},
        {"duty 3, the side's deepest: 3 tenths", with([](Pitch& u) { u.duty = 3; u.myX = -9500; }), -5900, 2128},
        {"duty 2 held to the box's width", with([](Pitch& u) { u.duty = 2; u.x0 = -9000; u.rear = -13000; }), -9241,
         2128},
        {"duty 4: half way to 768 behind the ball, then to the line", with([](Pitch& u) { u.duty = 4; }), -5942, 1440},
        {"duty 5: half way to the line", with([](Pitch& u) { u.duty = 5; }), -6500, 1440},
        {"duty 5 while the opponents play the ball: x stays", with([](Pitch& u) { u.duty = 5; u.oppPlay = 1; }),
         -5000, 1440},
        {"never past halfway", with([](Pitch& u) { u.x0 = 3000; u.rear = 2000; }), 0, 2360},
        {"a duty past 5: only the four fifths", with([](Pitch& u) { u.duty = 6; }), -5000, 2400},
        // Duty 0 covers first, then plays duty 1.
        {"duty 0, the focus not deep: as duty 1", with([](Pitch& u) { u.duty = 0; u.focusX = -6016; }), -5900, 2360},
        {"duty 0, the focus deep: up to the opponents' front", with([](Pitch& u) { u.duty = 0; u.focusX = -6017; }),
         -4500, 2360},
        {"duty 0, a loose ball: toward him in z and 5 tenths to their front",
         with([](Pitch& u) { u.duty = 0; u.holder = 0; }), -5200, 2108},
        {"duty 0, a loose ball, a deep shape: 7 tenths",
         with([](Pitch& u) { u.duty = 0; u.holder = 0; u.shapeLevel = 13; }), -4920, 2108},
        {"duty 0, an opponent alone at the ball behind the point: to the ball",
         with([](Pitch& u) { u.duty = 0; u.myZ = -1000; u.ballX = -6000; u.oppX = -5500; u.oppZ = 2000; }), -6600, 2360},
        {"the same, the opponent 2048 off: no", with([](Pitch& u) { u.duty = 0; u.myZ = -1000; u.ballX = -6000; u.oppX = -3952; u.oppZ = 2000; }),
         -5900, 2360},
        {"the same with a team-mate by the ball",
         with([](Pitch& u) { u.duty = 0; u.myZ = -1000; u.ballX = -6000; u.oppX = -5500; u.oppZ = 2000; u.mateX = -6200; u.mateZ = 2300; }),
         -5900, 2360},
        {"the same, the mate 1024 off: to the ball",
         with([](Pitch& u) { u.duty = 0; u.myZ = -1000; u.ballX = -6000; u.oppX = -5500; u.oppZ = 2000; u.mateX = -7024; u.mateZ = 2000; }),
         -6600, 2360},
        {"an opponent alone at a ball ahead of the point: no",
         with([](Pitch& u) { u.duty = 0; u.myZ = -1000; u.ballX = -4000; u.oppX = -4000; u.oppZ = 2000; }), -5900, 2360},
    };
    for (const Case& c : cases) {
        run(aiRoleDefBack, c.u);
        expectPoint(c);
    }
}

TEST_F(BackRoles, CentreBackByDuty) {
    const Case cases[] = {
        {"duty 0: nothing", with([](Pitch& u) { u.duty = 0; }), -5000, 3000},
        {"duty 1: z 5 % across from the focus, x 3 tenths", with([](Pitch&) {}), -5900, 2750},
        {"duty 2: the same", with([](Pitch& u) { u.duty = 2; }), -5900, 2750},
        {"duty 3: z 10 %", with([](Pitch& u) { u.duty = 3; }), -5900, 2500},
        {"duty 3 held to 9625", with([](Pitch& u) { u.duty = 3; u.x0 = -9000; u.rear = -13000; }), -9625, 2500},
        {"duty 4: z a tenth across, half way to 512 behind the ball", with([](Pitch& u) { u.duty = 4; }), -3756, 2400},
        {"duty 5: 1280 behind the ball", with([](Pitch& u) { u.duty = 5; }), -3280, 3000},
        {"duty 5, the ball at halfway: still 1024 behind it", with([](Pitch& u) { u.duty = 5; u.ballX = 0; }), -1280,
         3000},
        {"duty 5, the ball ahead: held 1024 in his half", with([](Pitch& u) { u.duty = 5; u.ballX = 500; }), -1024,
         3000},
        {"a duty past 5: nothing", with([](Pitch& u) { u.duty = 7; }), -5000, 3000},
    };
    for (const Case& c : cases) {
        run(aiRoleDefCentreBack, c.u);
        expectPoint(c);
    }
}

TEST_F(BackRoles, WideBackByDuty) {
    const Case cases[] = {
        {"duty 1: 4 tenths to 512 in front of the line", with([](Pitch&) {}), -5995.2f, 2630},
        {"duty 1, a deep block: z 2 tenths more to the focus", with([](Pitch& u) { u.deep = 1; }), -5995.2f, 2504},
        {"duty 2: 3 tenths", with([](Pitch& u) { u.duty = 2; }), -5746.4f, 2560},
        {"duty 3: z 2 tenths to the middle first", with([](Pitch& u) { u.duty = 3; }), -5746.4f, 2320},
        {"duty 3, the side's deepest: 1024 in front", with([](Pitch& u) { u.duty = 3; u.myX = -9500; }), -5592.8f,
         2320},
        {"duty 3 held to the box's width", with([](Pitch& u) { u.duty = 3; u.x0 = -9000; u.rear = -13000; }), -9241,
         2320},
        {"duty 4: half way to the line", with([](Pitch& u) { u.duty = 4; }), -6500, 1800},
        {"duty 4 keeps z in a deep block", with([](Pitch& u) { u.duty = 4; u.deep = 1; }), -6500, 1800},
        {"duty 5: as 4", with([](Pitch& u) { u.duty = 5; }), -6500, 1800},
        {"duty 5 in a deep block", with([](Pitch& u) { u.duty = 5; u.deep = 1; }), -6500, 1840},
        {"duty 5, the side's deepest: 1024 on", with([](Pitch& u) { u.duty = 5; u.myX = -9500; }), -5476, 1800},
        {"duty 0, the focus deep: from the opponents' front",
         with([](Pitch& u) { u.duty = 0; u.focusX = -7000; }), -4795.2f, 2630},
        {"a duty past 5: nothing", with([](Pitch& u) { u.duty = 6; }), -5000, 3000},
    };
    for (const Case& c : cases) {
        run(aiRoleDefWide, c.u);
        expectPoint(c);
    }
}

// The limits alone, z never moved. Rows that look at one step keep the
// others quiet: a ball far ahead (3000), nobody holding it.
TEST_F(BackRoles, LineLimitsStepByStep) {
    struct LimitCase {
        const char* name;
        Pitch u;
        float x;
    };
    const LimitCase cases[] = {
        // The shape's first 16 frames: nothing at all.
        {"the shape's frame 15: no limit", with([](Pitch& u) { q(u); u.runFrames = 15; u.x0 = -8000; u.oppPlay = 1; }),
         -8000},
        {"frame 16: the front limit", with([](Pitch& u) { q(u); u.runFrames = 16; u.x0 = -8000; u.oppPlay = 1; }),
         -6584},
        // Not deeper than (press + 12) x 256 behind the opponents' front
        // (1024 more with the ball behind it); their play stops the rest.
        {"press 2: 3584 behind their front",
         with([](Pitch& u) { q(u); u.x0 = -8000; u.oppPlay = 1; }), -6584},
        {"press 0: 3072", with([](Pitch& u) { q(u); u.x0 = -8000; u.oppPlay = 1; u.press = 0; }), -6072},
        {"the ball behind their front: 4608",
         with([](Pitch& u) { q(u); u.x0 = -8000; u.oppPlay = 1; u.ballX = -4000; }), -7608},
        {"in front of the limit: kept", with([](Pitch& u) { q(u); u.x0 = -6500; u.oppPlay = 1; }), -6500},
        // Duties 0, 1, 4, 5: toward the shape line by tactic level / 14 + 2
        // tenths, then not within 1024 of the back line.
        {"duty 1: 5 tenths to the shape line", with([](Pitch& u) { q(u); }), -6000},
        {"duty 4: the same", with([](Pitch& u) { q(u); u.duty = 4; }), -6000},
        {"duty 1, tactic level 57: 6 tenths", with([](Pitch& u) { q(u); u.pressLevel = 6; }), -6200},
        {"duty 1, tactic shift +50: level 95, 8 tenths", with([](Pitch& u) { q(u); u.pressShift = 0; }), -6600},
        {"duty 1 near the back line: 5 tenths to 1024 in front of it",
         with([](Pitch& u) { q(u); u.rear = -6500; }), -5738},
        {"duty 1 stops before the drop behind the ball", with([](Pitch& u) { q(u); u.ballX = -4000; }), -6000},
        // Duties 2, 3: toward the shape line, then a floor 384 per step of
        // the tactic level over 14, less 3, 2 or 1 by the shape level.
        {"duty 2 near the back line: no 1024 rule", with([](Pitch& u) { q(u); u.duty = 2; u.rear = -6500; }), -6000},
        {"duty 2 goes on to the drop behind the ball", with([](Pitch& u) { q(u); u.duty = 2; u.ballX = -4000; }), -6048},
        // Tactic level 45: 3 steps, less 3 for shape level 0-27, 2 for
        // 28-55, 1 for 56-83, none above.
        {"duty 3 deep, shape level 13", with([](Pitch& u) { q(u); u.duty = 3; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 13; }),
         -11545},
        {"duty 2 deep, shape level 27", with([](Pitch& u) { q(u); u.duty = 2; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 27; }),
         -11545},
        {"duty 2 deep, shape level 28", with([](Pitch& u) { q(u); u.duty = 2; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 28; }),
         -11161},
        {"duty 3 deep, shape level 55", with([](Pitch& u) { q(u); u.duty = 3; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 55; }),
         -11161},
        {"duty 2 deep, shape level 56", with([](Pitch& u) { q(u); u.duty = 2; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 56; }),
         -10777},
        {"duty 2 deep, shape level 83", with([](Pitch& u) { q(u); u.duty = 2; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 83; }),
         -10777},
        {"duty 3 deep, shape level 84", with([](Pitch& u) { q(u); u.duty = 3; u.x0 = -12000; u.shapeX = -12000; u.rear = -12500; u.oppFront = -12000; u.shapeLevel = 84; }),
         -10393},
        // Behind the ball by 16 x (drop + 128) while it is less than
        // 16 x drop + 2048 ahead of him (a duty past 5 skips step 3).
        {"the ball 2049 ahead: 2048 behind it", with([](Pitch& u) { q(u); u.duty = 6; u.ballX = -3952 - 1; }), -6001},
        {"the ball 2048 ahead: left", with([](Pitch& u) { q(u); u.duty = 6; u.ballX = -3952; }), -5000},
        {"drop 50: 2848 behind a ball under 2848 ahead",
         with([](Pitch& u) { q(u); u.duty = 6; u.word0 = 60u << 23; u.ballX = -3153; }), -6001},
        {"drop 50, the ball 2848 ahead: left", with([](Pitch& u) { q(u); u.duty = 6; u.word0 = 60u << 23; u.ballX = -3152; }),
         -5000},
        // Behind the back line: toward 128 in front of it by rating / 20 +
        // shape level / 2 / 14 tenths.
        {"behind the line, rating 60: 4 tenths", with([](Pitch& u) { q(u); u.duty = 6; u.rear = -4000; u.rating = 60; }),
         -4548.8f},
        {"behind the line, rating 0: 1 tenth", with([](Pitch& u) { q(u); u.duty = 6; u.rear = -4000; }), -4887.2f},
        // The ball held: the deepest man steps up with the line, the others
        // stay in front of the line while he marks.
        {"held, the deepest behind himself: 128 in front, then stepped up",
         with([](Pitch& u) { q(u); u.duty = 6; u.holder = kOpp; u.oppFront = -12000; u.rear = -12000; u.myX = -9500;
                             u.x0 = -9800; }),
         -9363},
        {"the same, rating 40", with([](Pitch& u) { q(u); u.duty = 6; u.holder = kOpp; u.oppFront = -12000; u.rear = -12000;
                                                   u.myX = -9500; u.x0 = -9800; u.rating = 40; }),
         -9337},
        {"the same in a deep block: only stepped up",
         with([](Pitch& u) { q(u); u.duty = 6; u.holder = kOpp; u.oppFront = -12000; u.rear = -12000; u.myX = -9500;
                             u.x0 = -9800; u.deep = 1; }),
         -9761},
        {"the same, nobody holding: left",
         with([](Pitch& u) { q(u); u.duty = 6; u.oppFront = -12000; u.rear = -12000; u.myX = -9500; u.x0 = -9800; }),
         -9800},
        {"not the deepest, he marks: 128 in front of the line",
         with([](Pitch& u) { q(u); u.duty = 6; u.holder = kOpp; u.oppFront = -12000; u.rear = -12000; u.x0 = -11950;
                             u.deepestMarks = 17; }),
         -11872},
        {"not the deepest, he marks nobody: left",
         with([](Pitch& u) { q(u); u.duty = 6; u.holder = kOpp; u.oppFront = -12000; u.rear = -12000; u.x0 = -11950; }),
         -11950},
    };
    for (const LimitCase& c : cases) {
        run(aiRoleDefLineLimits, c.u);
        EXPECT_NEAR(aiPointX, c.x, 1.01f) << c.name;
        EXPECT_EQ(aiPointZ, c.u.z0) << c.name;
    }
}

// The three back adjusters end with the limits (and the full back's
// halfway rule after them).
TEST_F(BackRoles, AdjustersEndWithTheLimits) {
    const Case cases[] = {
        // Duty 1, 3 tenths to the line: -5900, then 5 tenths to the shape line.
        {"full back", with([](Pitch& u) { u.runFrames = 0xFFFF; u.ballX = 3000; u.holder = 0; }), -6450, 2360},
        // 1280 behind a ball at 3000, then held in his half, then the limits.
        {"centre back", with([](Pitch& u) { u.duty = 5; u.runFrames = 0xFFFF; u.ballX = 3000; u.holder = 0; }), -4012,
         3000},
        {"wide back", with([](Pitch& u) { u.runFrames = 0xFFFF; u.ballX = 3000; u.holder = 0; }), -6497.6f, 2630},
    };
    run(aiRoleDefBack, cases[0].u);
    expectPoint(cases[0]);
    run(aiRoleDefCentreBack, cases[1].u);
    expectPoint(cases[1]);
    run(aiRoleDefWide, cases[2].u);
    expectPoint(cases[2]);
}

}  // namespace
