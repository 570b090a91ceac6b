// The attacking adjusters of the shape point on a hand-laid pitch. Every row
// is written for side 0 (attacking +x): the player at (-3000, 1000), his
// point (-2000, 2000) on entry, his side's lines at 2000 (front), -3000
// (middle) and -8000 (back), the ball at the centre spot and due at z 1000,
// the focus at z 500 and the press 2. Unless a row says otherwise it runs a
// second time for side 1 with the whole pitch turned half a turn (x and z
// negated), and the point must come out turned the same way.
#include <gtest/gtest.h>
#include "match/setpiece/strategybits.h"

#include <cstring>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/aireads/defline.h"
#include "match/camera/aireads/aiflags.h"
#include <cstdint>
#include "match/camera/aireads/aipredicates.h"    // the predicted rear line, the clear run
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/smalltests.h"
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "runtime/motion.h"
#include "support/holderpitch.h"

namespace {

constexpr int kMe[2] = {5, 16};
constexpr int kMate[2] = {7, 18};

enum Holder : uint8_t { kNobody, kMateHolds, kKeeperHolds };

struct Scene {
    int code = 12;                  // formation code
    uint8_t duty = 0;
    uint8_t role0 = 3, role1 = 1;   // role bytes: class 1 of each
    int32_t press = 2;
    float posX = -3000.0f, posZ = 1000.0f;
    float x = -2000.0f, z = 2000.0f;  // the point on entry
    float ballX = 0.0f, ballZ = 0.0f;
    float focusX = 0.0f;            // the predicted x the focus tests read
    float predZ = 1000.0f;
    float front = 2000.0f, mid = -3000.0f, rear = -8000.0f;
    float focusZ = 500.0f;
    Holder holder = kNobody;
    bool playable = true;           // a low ball, or one held
    uint8_t mode = 0, seq = 1, stance = 0;
    uint8_t shapeLevel = 0;
    uint8_t tacticByte = 0, tacticMode = 1;  // the tactic rating 4 x byte + 33 by mode
    uint8_t strategy = 0;           // one active strategy code, 0 none
    uint32_t word6 = 0;
    int oppForwards = 0;            // opponents' forwards at x oppForwardX
    float oppForwardX = -7000.0f;
    int ownDefenders = 0;           // own back-line players near the back line
};

struct Case {
    const char* name;
    Scene u;
    float x, z;
    bool mirror = true;
};

Scene with(void (*edit)(Scene&)) {
    Scene u;
    edit(u);
    return u;
}

// The back stepping up: code 2, the step-up mode on, a team-mate holding
// the ball at x -2000, the point on halfway.
void heldBall(Scene& u) {
    u.code = 2;
    u.mode = 1;
    u.holder = kMateHolds;
    u.x = 0;
    u.ballX = -2000;
}
// The left back, the ball at 1000 and his A24 of 100 (rescaled 100): the
// aim 24 x (100 + 10 x 2) ahead of the ball, at 3880.
void wideBack(Scene& u) {
    u.code = 8;
    u.ballX = 1000;
    u.word6 = 100u << 7;
}
// A forward at x 3000, his point at 4000.
void upFront(Scene& u) {
    u.x = 4000;
    u.posX = 3000;
}

class AtkRoles : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    ShapeSceneSave saved;  // the match globals the rows set
    void SetUp() override { saved.save(); }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        saved.restore();
        BallHolder = 0;
        ShapeModeFlag = 0;
        SideHoldWeight[0] = SideHoldWeight[1] = 0;
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        std::memset(ActiveStrategyCodes, 0, sizeof ActiveStrategyCodes);
        plSectorCacheReset();
    }

    // Lays the scene out for side (1: turned half a turn) and runs the adjuster.
    void run(void (*adjuster)(int), const Scene& u, int side) {
        holderPitchReset(ctrl, 0);
        plSectorCacheReset();
        const float r = side ? -1.0f : 1.0f;
        PersonRecord& p = mtPersons[kMe[side]];
        ASSERT_EQ(p.side & 1, side);
        p.pos[0] = u.posX * r;
        p.pos[2] = u.posZ * r;
        p.formationPos = uint8_t(u.code);
        p.fieldZone = u.duty;
        p.aiRole[0] = u.role0;
        p.aiRole[1] = u.role1;
        p.aiStanceLevel = u.stance;
        mtPersonSquad(&p)->ability[6] = u.word6;
        const int team = p.team & 1;
        SideTacticLevel[team] = uint8_t(u.press);
        SideHoldWeight[team] = u.shapeLevel;
        SideTactics[team].pressLevel = u.tacticByte;
        SideTactics[team].pressShift = u.tacticMode;
        std::memset(ActiveStrategyCodes, 0, sizeof ActiveStrategyCodes);
        ActiveStrategyCodes[team][2] = u.strategy;
        TeamLines[side].foreLine = u.front * r;
        TeamLines[side].midLine = u.mid * r;
        TeamLines[side].rearLine2 = u.rear * r;
        sideFocus[side][1] = u.focusZ * r;
        // Both sides' back lines at their ends, the other side's counted men.
        const int opp = side ? 2 : 13, own = side ? 13 : 2;
        for (int i = 0; i < u.oppForwards; i++) {
            mtPersons[opp + i].formationPos = 30;
            mtPersons[opp + i].pos[0] = u.oppForwardX * r;
        }
        for (int i = 0; i < u.ownDefenders; i++) {
            mtPersons[own + 4 + i].formationPos = 4;
            mtPersons[own + 4 + i].pos[0] = (u.rear + 500.0f) * r;
        }
        mtBall->pos[0] = u.ballX * r;
        mtBall->pos[2] = u.ballZ * r;
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = u.focusX * r;
            mtBall->predZ[i] = u.predZ * r;
            mtBall->predY[i] = u.playable ? 0.0f : -1000.0f;
        }
        const uint8_t keeper = side ? 12 : 1;
        BallHolder = u.holder == kMateHolds ? uint8_t(kMate[side]) : u.holder == kKeeperHolds ? keeper : 0;
        ShapeModeFlag = u.mode;
        mtSetSeqState(SEQ_1_SITUATION, u.seq);
        aiPointX = u.x * r;
        aiPointZ = u.z * r;
        adjuster(kMe[side]);
        aiPointX *= r;
        aiPointZ *= r;
    }

    // The blends truncate through integers: a point may land one unit off.
    template <size_t N>
    void check(void (*adjuster)(int), const Case (&cases)[N]) {
        for (const Case& c : cases) {
            for (int side = 0; side < (c.mirror ? 2 : 1); side++) {
                run(adjuster, c.u, side);
                EXPECT_NEAR(aiPointX, c.x, 1.01f) << c.name << ", side " << side;
                EXPECT_NEAR(aiPointZ, c.z, 1.01f) << c.name << ", side " << side;
            }
        }
    }
};

TEST_F(AtkRoles, BackStepsUpCloseBehindTheHeldBall) {
    const Case cases[] = {
        // d 3584 behind the ball; farther across than the ball, the gap shrinks.
        {"level with the ball", with([](Scene& u) { heldBall(u); }), -5584, 2000},
        {"2048 across: still 3584", with([](Scene& u) { heldBall(u); u.posZ = 2048; }), -5584, 2000},
        {"2049 across: 3583", with([](Scene& u) { heldBall(u); u.posZ = 2049; }), -5583, 2000},
        {"3000 across: 3584 - 952 x 14 / 8", with([](Scene& u) { heldBall(u); u.posZ = 3000; }), -3918, 2000},
        {"4096 across: level", with([](Scene& u) { heldBall(u); u.posZ = 4096; }), -2000, 2000},
        {"4100 across: level, not past the ball", with([](Scene& u) { heldBall(u); u.posZ = 4100; }), -2000, 2000},
        {"5000 across: level", with([](Scene& u) { heldBall(u); u.posZ = 5000; }), -2000, 2000},
        {"nearer the middle than the ball: the full gap",
         with([](Scene& u) { heldBall(u); u.posZ = 3000; u.ballZ = -3500; }), -5584, 2000},
        {"never deeper than the penalty spot", with([](Scene& u) { heldBall(u); u.ballX = -9000; }), -10649, 2000},
        {"never past halfway", with([](Scene& u) { heldBall(u); u.ballX = 5000; }), 0, 2000},
        // The own keeper holds: 6 tenths out toward 5120 across from the ball.
        {"the keeper holds", with([](Scene& u) { heldBall(u); u.holder = kKeeperHolds; }), -5584, 3872},
        {"the keeper holds, the point on the other side",
         with([](Scene& u) { heldBall(u); u.holder = kKeeperHolds; u.z = -2000; }), -5584, -3872},
        {"the keeper holds, already 5120 across",
         with([](Scene& u) { heldBall(u); u.holder = kKeeperHolds; u.z = 5120; }), -5584, 5120},
        // Not open play, or nobody holding: the capped point of the other rules.
        {"a restart", with([](Scene& u) { heldBall(u); u.seq = 0; }), -2684, 2000},
        {"the mode off", with([](Scene& u) { heldBall(u); u.mode = 0; }), -2684, 2000},
    };
    check(aiRoleAtkBack, cases);
    // The keeper's point level with the ball goes to the plus side.
    const Case level[] = {
        {"the keeper holds, the point level with the ball",
         with([](Scene& u) { heldBall(u); u.holder = kKeeperHolds; u.z = 0; }), -5584, 3072, false},
    };
    check(aiRoleAtkBack, level);
}

TEST_F(AtkRoles, BackHeldBehindHalfwayByTheTacticRating) {
    const Case cases[] = {
        // Cap: o + ((33 >> 1) - 99) x 20 = o - 1660 with the rating 33.
        {"code 2, the focus at home: -1024", with([](Scene& u) { u.code = 2; u.x = 0; }), -2684, 2000},
        {"code 2, focus 3009 up: 512", with([](Scene& u) { u.code = 2; u.x = 0; u.focusX = 3009; }), -1148, 2000},
        {"code 2, focus 3008 up: -1024", with([](Scene& u) { u.code = 2; u.x = 0; u.focusX = 3008; }), -2684, 2000},
        {"code 7, focus 6017 up: 1024", with([](Scene& u) { u.code = 7; u.x = 0; u.focusX = 6017; }), -636, 2000},
        {"code 6, focus 6016 up: 512", with([](Scene& u) { u.code = 6; u.x = 0; u.focusX = 6016; }), -1148, 2000},
        {"code 4 ignores the focus: -1024", with([](Scene& u) { u.code = 4; u.x = 0; u.focusX = 7000; }), -2684, 2000},
        {"code 5: 768", with([](Scene& u) { u.code = 5; u.x = 0; }), -892, 2000},
        {"code 0: 0", with([](Scene& u) { u.code = 0; u.x = 0; }), -1660, 2000},
        {"code 41: 0", with([](Scene& u) { u.code = 41; u.x = 0; }), -1660, 2000},
        {"a rating of 73: -1024 - 1260", with([](Scene& u) { u.code = 2; u.x = 0; u.tacticByte = 10; }), -2284, 2000},
        {"a rating raised by 50: 83", with([](Scene& u) { u.code = 2; u.x = 0; u.tacticMode = 0; }), -2184, 2000},
        // The cap alone does not hold him at halfway: the top rating (99) with
        // the focus deep leaves 1024 - 50 x 20 = 24 past it.
        {"the top rating, the focus 6017 up",
         with([](Scene& u) { u.code = 2; u.x = 500; u.ballX = 1000; u.focusX = 6017; u.tacticByte = 17; }), 24, 2000},
        {"a point behind the cap stays", with([](Scene& u) { u.code = 2; u.x = -4000; }), -4000, 2000},
        // Nobody holds and the ball is behind the point: 30 % (plus a third of
        // the shape level) from where he stands to 1024 behind the ball.
        {"the ball behind, shape level 0", with([](Scene& u) { u.code = 2; u.x = 0; u.ballX = -5000; }), -3907, 2000},
        {"the ball behind, shape level 42",
         with([](Scene& u) { u.code = 2; u.x = 0; u.ballX = -5000; u.shapeLevel = 42; }), -4330, 2000},
        {"the ball behind but held",
         with([](Scene& u) { u.code = 2; u.x = 0; u.ballX = -5000; u.holder = kMateHolds; }), -2684, 2000},
        // A walking player's point no more than 4096 from him.
        {"4096 away: kept", with([](Scene& u) { u.code = 2; u.x = -4904; u.posX = -9000; }), -4904, 2000},
        {"6000 away, walking", with([](Scene& u) { u.code = 2; u.x = -3000; u.posX = -9000; }), -4904, 2000},
        {"6000 away, style 4",
         with([](Scene& u) { u.code = 2; u.x = -3000; u.posX = -9000; u.stance = 4; }), -4904, 2000},
        {"6000 away, on a run (style 5)",
         with([](Scene& u) { u.code = 2; u.x = -3000; u.posX = -9000; u.stance = 5; }), -3000, 2000},
    };
    check(aiRoleAtkBack, cases);
}

TEST_F(AtkRoles, WideManGoesForwardWhileTheBackLineIsCovered) {
    const Case cases[] = {
        {"class 1: 15 % to 3880", with([](Scene& u) { wideBack(u); }), -1118, 2000},
        {"class 2: 30 %", with([](Scene& u) { wideBack(u); u.role0 = 4; }), -236, 2000},
        {"class 2 and the second byte's class 2: 45 %",
         with([](Scene& u) { wideBack(u); u.role0 = 4; u.role1 = 2; }), 646, 2000},
        {"class 0 stays", with([](Scene& u) { wideBack(u); u.role0 = 1; }), -2000, 2000},
        {"class 0, the second byte's class 2: 15 %",
         with([](Scene& u) { wideBack(u); u.role0 = 1; u.role1 = 2; }), -1118, 2000},
        {"class 1, the focus 3009 into the own half",
         with([](Scene& u) { wideBack(u); u.focusX = -3009; }), -2000, 2000},
        {"class 2, the focus deep at home still goes",
         with([](Scene& u) { wideBack(u); u.focusX = -3009; u.role0 = 4; }), -236, 2000},
        // The ball must be ahead of 1683.125 - 768 x press.
        {"the ball at 147", with([](Scene& u) { u.code = 8; u.ballX = 147; u.word6 = 100u << 7; }), -2000, 2000},
        {"the ball at 148", with([](Scene& u) { u.code = 8; u.ballX = 148; u.word6 = 100u << 7; }), -1245, 2000},
        {"press 0, the ball at 1000", with([](Scene& u) { wideBack(u); u.press = 0; }), -2000, 2000},
        // More forwards by the back line than defenders near it: he stays.
        // The wide back himself, 5000 from the line, is one of those defenders.
        {"two forwards, only he by the line", with([](Scene& u) { wideBack(u); u.oppForwards = 2; }), -2000, 2000},
        {"two forwards, one more defender",
         with([](Scene& u) { wideBack(u); u.oppForwards = 2; u.ownDefenders = 1; }), -1118, 2000},
        {"one forward, he alone covers it", with([](Scene& u) { wideBack(u); u.oppForwards = 1; }), -1118, 2000},
        {"one forward, he 6144 from the line does not cover it",
         with([](Scene& u) { wideBack(u); u.oppForwards = 1; u.posX = -1856; }), -2000, 2000},
        {"a forward 6143 from the line counts",
         with([](Scene& u) { wideBack(u); u.oppForwards = 2; u.oppForwardX = -1857; }), -2000, 2000},
        {"a forward 6144 from the line does not",
         with([](Scene& u) { wideBack(u); u.oppForwards = 2; u.oppForwardX = -1856; }), -1118, 2000},
        // The play on the other side: only the strategy's wide man, 10 % and out to the touchline.
        {"the other side, no strategy", with([](Scene& u) { wideBack(u); u.focusZ = -500; }), -2000, 2000},
        {"the other side, code 3, right back",
         with([](Scene& u) { wideBack(u); u.code = 9; u.focusZ = -500; u.strategy = 3; }), -1412, 5160},
        {"the other side, code 3, left back",
         with([](Scene& u) { wideBack(u); u.focusZ = -500; u.strategy = 3; }), -2000, 2000},
        {"the other side, code 4, left back",
         with([](Scene& u) { wideBack(u); u.focusZ = -500; u.strategy = 4; }), -1412, 5160},
        {"the other side, code 4, right back",
         with([](Scene& u) { wideBack(u); u.code = 9; u.focusZ = -500; u.strategy = 4; }), -2000, 2000},
        {"clamped to 9241", with([](Scene& u) { u.code = 8; u.role0 = 1; u.x = 9500; }), 9241, 2000},
        {"clamped to -9241", with([](Scene& u) { u.code = 8; u.role0 = 1; u.x = -9500; }), -9241, 2000},
    };
    check(aiRoleAtkWide, cases);
    // A point on the middle line counts as the plus side.
    const Case middle[] = {
        {"z 0, the focus on the plus side", with([](Scene& u) { wideBack(u); u.z = 0; }), -1118, 0, false},
        {"z 0, the focus on the minus side, code 3",
         with([](Scene& u) { wideBack(u); u.code = 9; u.z = 0; u.focusZ = -500; u.strategy = 3; }), -1412, 5160, false},
    };
    check(aiRoleAtkWide, middle);
}

TEST_F(AtkRoles, MidfieldByDutyClassAndPress) {
    const Case cases[] = {
        // Duties 0, 1: 3 tenths (5 - press) toward halfway between the middle and back lines.
        {"duty 0", with([](Scene& u) { u.code = 10; }), -3050, 1900},
        {"duty 1, code 12: z 15 %", with([](Scene& u) { u.duty = 1; }), -3050, 1850},
        {"duty 0, code 10: z 10 %", with([](Scene& u) { u.code = 10; }), -3050, 1900},
        {"duty 0, press 4", with([](Scene& u) { u.code = 10; u.press = 4; }), -2350, 1900},
        {"duty 0, press 0", with([](Scene& u) { u.code = 10; u.press = 0; }), -3750, 1900},
        // Duties 2-5 by class: 0 toward the back line, 2 up by 768 x press, 1 stays.
        {"duty 2, class 0", with([](Scene& u) { u.code = 10; u.duty = 2; u.role0 = 1; }), -3800, 1850},
        {"duty 2, class 1", with([](Scene& u) { u.code = 10; u.duty = 2; }), -2000, 1850},
        {"duty 3, class 2, code 12: z 25 %", with([](Scene& u) { u.duty = 3; u.role0 = 4; }), -464, 1750},
        {"duty 5, code 12: z 30 %", with([](Scene& u) { u.duty = 5; }), -2000, 1700},
        {"duty 5, code 11: z 20 %", with([](Scene& u) { u.code = 11; u.duty = 5; }), -2000, 1800},
        // Duty 4: class 2 placed by the press, then 2 tenths toward the role byte's side.
        {"duty 4, class 2, press 2, role byte 4",
         with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 4; }), 4261.6f, 1900},
        {"duty 4, class 2, press 3, role byte 6",
         with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 6; u.press = 3; }), 5199.2f, 1900},
        {"duty 4, class 2, press 4, role byte 5",
         with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 5; u.press = 4; }), 7392.8f, 1900},
        {"duty 4, class 2, press 1",
         with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 4; u.press = 1; }), -1454.4f, 1900},
        {"duty 4, class 0, role byte 1", with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 1; }), -3040, 1900},
        {"duty 4, class 0, role byte 2", with([](Scene& u) { u.code = 10; u.duty = 4; u.role0 = 2; }), -3508.8f, 1900},
        {"duty 4, class 0, role byte 8", with([](Scene& u) { u.code = 12; u.duty = 4; u.role0 = 8; }), -2571.2f, 1800},
        // The overlap strategy: 4 tenths back toward the line while the play is past the
        // push line (halfway at press 2: the ball on it is not past it).
        {"code 7, the ball past halfway", with([](Scene& u) { u.code = 10; u.strategy = 7; u.ballX = 1000; }), -5030, 1900},
        {"code 7, the ball on halfway", with([](Scene& u) { u.code = 10; u.strategy = 7; }), -3050, 1900},
        {"code 7, the ball behind", with([](Scene& u) { u.code = 10; u.strategy = 7; u.ballX = -4000; }), -3050, 1900},
        {"code 3, the ball ahead", with([](Scene& u) { u.code = 10; u.strategy = 3; }), -3050, 1900},
    };
    check(aiRoleAtkMid, cases);
}

TEST_F(AtkRoles, WideMidfieldByDuty) {
    const Case cases[] = {
        {"duty 0: half the middle line", with([](Scene& u) { u.code = 15; }), -1500, 2000},
        {"duty 1: half the middle line", with([](Scene& u) { u.code = 22; u.duty = 1; }), -1500, 2000},
        // Duties 2, 3: a tenth toward the ball across, up by the press by class.
        {"duty 2, class 0: 192 x press", with([](Scene& u) { u.code = 15; u.duty = 2; u.role0 = 1; }), -1616, 1900},
        {"duty 3, class 1: 384 x press", with([](Scene& u) { u.code = 15; u.duty = 3; }), -1232, 1900},
        {"duty 2, class 2: a tenth to the ball 5 frames on, then 512 x press",
         with([](Scene& u) { u.code = 15; u.duty = 2; u.role0 = 4; u.focusX = 1000; }), -676, 1900},
        // Duty 4: class 2 high up by the press; codes 22, 23 in from the side the play is on.
        {"duty 4, class 2, press 2", with([](Scene& u) { u.code = 15; u.duty = 4; u.role0 = 4; }), 8601, 2000},
        {"duty 4, class 2, press 0",
         with([](Scene& u) { u.code = 15; u.duty = 4; u.role0 = 4; u.press = 0; }), 6553, 2000},
        {"duty 4, class 2, press 3",
         with([](Scene& u) { u.code = 15; u.duty = 4; u.role0 = 4; u.press = 3; }), 10649, 2000},
        {"duty 4, class 1 stays", with([](Scene& u) { u.code = 15; u.duty = 4; }), -2000, 2000},
        {"duty 4, code 22, the focus on the plus side", with([](Scene& u) { u.code = 22; u.duty = 4; }), -2000, 1800},
        {"duty 4, code 22, A24 100: 6 tenths in",
         with([](Scene& u) { u.code = 22; u.duty = 4; u.word6 = 100u << 7; }), -2000, 800},
        {"duty 4, code 23, the focus on the plus side", with([](Scene& u) { u.code = 23; u.duty = 4; }), -2000, 2000},
        {"duty 4, code 23, the focus on the minus side",
         with([](Scene& u) { u.code = 23; u.duty = 4; u.focusZ = -500; }), -2000, 1800},
        {"duty 4, code 22, the focus on the middle",
         with([](Scene& u) { u.code = 22; u.duty = 4; u.focusZ = 0; }), -2000, 1800},
        {"duty 4, clamped to 10649", with([](Scene& u) { u.code = 15; u.duty = 4; u.x = 11000; }), 10649, 2000},
        {"duty 4, clamped to -10649", with([](Scene& u) { u.code = 15; u.duty = 4; u.x = -11000; }), -10649, 2000},
        // Duty 5: out to 6169 from inside the box line, in by 3 tenths or more.
        {"duty 5", with([](Scene& u) { u.code = 16; u.duty = 5; }), 6169, 1400},
        {"duty 5, A24 100", with([](Scene& u) { u.code = 16; u.duty = 5; u.word6 = 100u << 7; }), 6169, 400},
        {"duty 5, standing on the box line",
         with([](Scene& u) { u.code = 16; u.duty = 5; u.posX = -9241; }), -1800, 1400},
    };
    check(aiRoleAtkWideMid, cases);
}

TEST_F(AtkRoles, CentreMidfieldByDuty) {
    const Case cases[] = {
        // Duties 0, 1: halfway to the middle line; z by a percent per 512 across from the ball.
        {"duty 0", with([](Scene& u) { u.code = 17; }), -2500, 1970},
        {"duty 1, 5000 across", with([](Scene& u) { u.code = 17; u.duty = 1; u.ballZ = -3000; }), -2500, 1910},
        {"duty 2, class 0", with([](Scene& u) { u.code = 17; u.duty = 2; u.role0 = 1; }), -1616, 1970},
        {"duty 3, class 1, 5000 across", with([](Scene& u) { u.code = 21; u.duty = 3; u.ballZ = -3000; }), -1232, 1910},
        // Duty 4 places any class but 0.
        {"duty 4, class 1", with([](Scene& u) { u.code = 17; u.duty = 4; }), 8601, 2000},
        {"duty 4, class 2", with([](Scene& u) { u.code = 17; u.duty = 4; u.role0 = 4; }), 8601, 2000},
        {"duty 4, class 0", with([](Scene& u) { u.code = 17; u.duty = 4; u.role0 = 1; }), -2000, 2000},
        {"duty 5", with([](Scene& u) { u.code = 17; u.duty = 5; }), 6169, 1400},
    };
    check(aiRoleAtkCentreMid, cases);
}

TEST_F(AtkRoles, LinkByDuty) {
    const Case cases[] = {
        {"duty 0: a third of the front, middle and point", with([](Scene& u) { u.code = 24; }), -1000, 2000},
        {"duty 0, the focus at home: z 2 tenths to the ball",
         with([](Scene& u) { u.code = 24; u.focusX = -2000; u.ballX = -2000; }), -1000, 1800},
        {"duty 2", with([](Scene& u) { u.code = 24; u.duty = 2; }), -2000, 1900},
        {"duty 3: up toward the goal line, narrower, then as 2",
         with([](Scene& u) { u.code = 24; u.duty = 3; }), -594.3f, 1300},
        {"duty 4, class 1: across from the focus, 2 tenths to the front",
         with([](Scene& u) { u.code = 24; u.duty = 4; }), -1200, 750},
        {"duty 4, class 2: 3 tenths", with([](Scene& u) { u.code = 24; u.duty = 4; u.role0 = 4; }), -800, 750},
        // Duty 5: 3 tenths to the front (class 1), a third of z, 1792 clear of the focus.
        {"duty 5", with([](Scene& u) { u.code = 28; u.duty = 5; }), -800, 2292},
        {"duty 5, the ball up in the air",
         with([](Scene& u) { u.code = 28; u.duty = 5; u.playable = false; }), 5276.7f, 2292},
        {"duty 5, the ball up, standing past the box line",
         with([](Scene& u) { u.code = 28; u.duty = 5; u.playable = false; u.posX = -9500; }), -800, 2292},
        {"duty 5, below the focus", with([](Scene& u) { u.code = 28; u.duty = 5; u.z = -1000; }), -800, -1292},
        {"duty 5, wide of the focus", with([](Scene& u) { u.code = 28; u.duty = 5; u.z = 9000; }), -800, 3000},
        // Beyond the penalty spot: halfway back to it.
        {"past 10649", with([](Scene& u) { u.code = 24; u.duty = 2; u.x = 11000; }), 10824.5f, 1900},
        {"at 10649", with([](Scene& u) { u.code = 24; u.duty = 2; u.x = 10649; }), 10649, 1900},
        {"past -10649", with([](Scene& u) { u.code = 24; u.duty = 2; u.x = -11000; }), -10824.5f, 1900},
    };
    check(aiRoleAtkLink, cases);
}

TEST_F(AtkRoles, ForwardByDuty) {
    const Case cases[] = {
        // Duties 0, 1: the strikers 2 tenths back to the middle line, others
        // narrower; (c + 16) x 160 ahead of the ball.
        {"duty 0, code 29, class 1: ahead of the ball by 3040",
         with([](Scene& u) { u.code = 29; upFront(u); }), 3040, 2000},
        {"duty 0, code 29, class 0: 2600 is enough",
         with([](Scene& u) { u.code = 29; upFront(u); u.role0 = 1; }), 2600, 2000},
        {"duty 1, code 31: z six sevenths",
         with([](Scene& u) { u.code = 31; u.duty = 1; upFront(u); }), 4000, 1714.29f},
        // Duty 2: across from the ball (15 % + 2c), 2 tenths to the box line, narrower.
        {"duty 2, code 29, class 1", with([](Scene& u) { u.code = 29; u.duty = 2; upFront(u); }), 4488.2f, 1141.67f},
        {"duty 2, code 31, class 0",
         with([](Scene& u) { u.code = 31; u.duty = 2; upFront(u); u.role0 = 1; }), 5048.2f, 1291.67f},
        {"duty 2, code 31, class 0, the ball 2048 behind",
         with([](Scene& u) { u.code = 31; u.duty = 2; upFront(u); u.role0 = 1; u.ballX = 3000; }), 5560, 1291.67f},
        {"duty 2, code 31, class 2: z 27 %",
         with([](Scene& u) { u.code = 31; u.duty = 2; upFront(u); u.role0 = 4; }), 5048.2f, 991.67f},
        // Duties 3, 5: 5 % + 2c across; z stays with him when his lane is clear near the focus.
        {"duty 3, near the focus, the lane clear",
         with([](Scene& u) { u.code = 33; u.duty = 3; upFront(u); }), 5048.2f, 1000},
        {"duty 5, 3500 from the focus",
         with([](Scene& u) { u.code = 33; u.duty = 5; upFront(u); u.posZ = 4000; }), 5048.2f, 1391.67f},
        {"duty 5, out wide: three quarters",
         with([](Scene& u) { u.code = 33; u.duty = 5; upFront(u); u.posZ = 6000; }), 5048.2f, 1252.5f},
        {"duty 3, the ball 2048 behind",
         with([](Scene& u) { u.code = 33; u.duty = 3; upFront(u); u.posZ = 4000; u.ballX = 3000; }), 5432, 1391.67f},
        {"duty 0 with the focus 3009 up plays duty 3",
         with([](Scene& u) { u.code = 29; upFront(u); u.posZ = 4000; u.focusX = 3009; }), 5048.2f, 1391.67f},
        // Duty 4: toward the ball 10 frames on, then c tenths to the goal line, z halved and held in 2344.
        {"duty 4, class 1", with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); }), 5577.1f, 850},
        {"duty 4, class 0", with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.role0 = 1; }), 2800, 850},
        {"duty 4, class 2", with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.role0 = 4; }), 8354.2f, 850},
        {"duty 4, standing across the middle, nearer it",
         with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.posZ = -300; }), 5577.1f, -300},
        {"duty 4, standing across the middle, farther",
         with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.posZ = -1000; }), 5577.1f, 850},
        {"duty 4, wide: held to 2344",
         with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.z = 9000; }), 5577.1f, 2344},
        {"duty 4, wide on the other side: held to -2344",
         with([](Scene& u) { u.code = 35; u.duty = 4; upFront(u); u.z = -9000; }), 5577.1f, -2344},
    };
    check(aiRoleAtkForward, cases);
}

// The lane test looks along side index x 128 for both sides: toward +x, not
// toward the goal side 1 attacks.
TEST_F(AtkRoles, ForwardLaneTestLooksTowardPlusXForBothSides) {
    Scene u;
    u.code = 33;
    u.duty = 3;
    u.x = 4000;
    u.posX = 3000;
    struct Row {
        int side;
        float dx, dz;  // the opponent from him
        bool blocks;
    };
    const Row rows[] = {
        {0, 800, 0, true}, {0, -800, 0, false},
        // Side 1 stands at (-3000, -1000); 128 units off +x is 10 across per 800.
        {1, 800, -10, true}, {1, -800, 0, false},
    };
    for (const Row& r : rows) {
        run(aiRoleAtkForward, u, r.side);  // lays the pitch out; the answer read below
        PersonRecord& me = mtPersons[kMe[r.side]];
        PersonRecord& o = mtPersons[r.side ? 2 : 13];
        o.pos[0] = me.pos[0] + r.dx;
        o.pos[2] = me.pos[2] + r.dz;
        o.vel[0] = o.vel[1] = 0.0f;
        me.vel[0] = me.vel[1] = 0.0f;
        plSectorCacheReset();
        const float r1 = r.side ? -1.0f : 1.0f;
        aiPointX = 4000.0f * r1;
        aiPointZ = 2000.0f * r1;
        aiRoleAtkForward(kMe[r.side]);
        EXPECT_NEAR(aiPointZ * r1, r.blocks ? 1391.67f : 1000.0f, 1.01f) << "side " << r.side << " dx " << r.dx;
    }
}

TEST_F(AtkRoles, DutyOutsideTheTableLeavesThePoint) {
    struct Row {
        const char* name;
        void (*adjuster)(int);
        int code;
    };
    const Row rows[] = {
        {"midfield", aiRoleAtkMid, 10},    {"wide midfield", aiRoleAtkWideMid, 15},
        {"centre midfield", aiRoleAtkCentreMid, 17}, {"link", aiRoleAtkLink, 24},
        {"forward", aiRoleAtkForward, 29},
    };
    for (const Row& r : rows) {
        for (uint8_t duty : {uint8_t(6), uint8_t(255)}) {
            // The overlap strategy and a focus at home would move the point after any duty.
            Scene u;
            u.code = r.code;
            u.duty = duty;
            u.strategy = 7;
            u.focusX = -4000;
            u.ballX = -2000;
            u.x = 11000;
            for (int side = 0; side < 2; side++) {
                run(r.adjuster, u, side);
                EXPECT_EQ(aiPointX, 11000.0f) << r.name << " duty " << int(duty) << " side " << side;
                EXPECT_EQ(aiPointZ, 2000.0f) << r.name << " duty " << int(duty) << " side " << side;
            }
        }
    }
}

}  // namespace
