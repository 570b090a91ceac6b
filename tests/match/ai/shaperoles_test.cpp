// The defending adjusters of the midfield and forward lines on a hand-laid
// pitch: side 0 (attacking +x), the player at (-3000, 0), his shape point
// (-2000, 2000) on entry, his back line at x -8000, the ball due at z 1000
// six frames on, the team's press 2 and the shape's hold flag set unless a
// row says otherwise.
#include <gtest/gtest.h>

#include <cstring>

#include "match/ai/behaviour.h"
#include "match/ai/shaperoles.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/taker.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "runtime/motion.h"
#include "support/holderpitch.h"
#include "support/shapepoint.h"

namespace {

// Has to be a person of team 0: run() writes the back line and the focus at fixed index 0, but the
// press, captain and goals by the player's own team bit.
constexpr int kMe = 5;

// One row's inputs. The defaults are the base situation, so a row names just what it changes, and
// changing a default here moves the expected points of many rows in all four tests.
struct Pitch {
    uint8_t role0 = 3, role1 = 1;  // role bytes: class 1 of each
    uint8_t duty = 0;
    int32_t press = 2;
    // The percentages in the rows are shares of the way from the shape point to this line. From x
    // -2000 that way is 6000 long, so 14 % gives -2000 - 840 = -2840.
    float rear = -8000.0f;         // own back line
    // Far enough ahead by default to leave the point alone; the forward's onside row brings it
    // back to -2000.
    float oppRear = 5000.0f;       // the opponents' back line
    float oppFront = -3000.0f;     // the opponents' foremost man
    // The sign is what matters to the rows: -100 puts the focus on the player's favoured side, 100
    // puts it away from him.
    float focusZ = -100.0f;
    uint8_t hold = 1, deep = 1, tired = 0;
    uint16_t shift = 0;
    uint8_t scoreFor = 0, scoreAgainst = 0;
    // Packed words. The rows set the trait as bit 28 of word 5 and the ability from bit 14 of word
    // 6, so 80u << 14 is an ability of 80.
    uint32_t word5 = 0, word6 = 0;  // ability words 5 and 6
    bool captain = false;
};

class ShapeRoles : public ::testing::Test {
protected:
    // Lives only as long as the fixture, which is why TearDown clears the persons' motion
    // pointers.
    MotionCtrl ctrl[MT_PERSONS]{};
    ShapeSceneSave saved;  // the match globals the cases set
    // run() calls SetUp again for each row. Without this flag the second save would take a row's
    // edits for the state to bring back.
    bool savedOnce = false;
    void SetUp() override {
        if (!savedOnce) {
            saved.save();
            savedOnce = true;
        }
        holderPitchReset(ctrl, 0);
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        // The stand-ins' press levels and score a case sets: a match later
        // in this process reads them from its first frame.
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        saved.restore();
        ShapeHoldFlag = ShapeDeepFlag = 0;
        ShapeShiftWord = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        // 255 stands for no captain here, as in run().
        mtTeamBlock[0].captain = mtTeamBlock[1].captain = 255;
        SideTacticLevel[0] = SideTacticLevel[1] = 0;
    }
    // Lays out one row and calls the adjuster on it. The adjuster is handed only the person's
    // index; the shape point goes in through the globals aiPointX and aiPointZ, and expectPoint
    // then checks the outcome against the row.
    void run(void (*adjuster)(int), const Pitch& u) {
        // The reset comes before the writes below, so a row starts from the same pitch whatever
        // the row before it left, and the reset can't undo the row's own values.
        SetUp();
        PersonRecord& p = mtPersons[kMe];
        p.pos[0] = -3000.0f;
        p.pos[2] = 0.0f;
        p.aiRole[0] = u.role0;
        p.aiRole[1] = u.role1;
        p.fieldZone = u.duty;
        p.tiredness = u.tired;
        SquadParamRecord* sq = mtPersonSquad(&p);
        // Both words are replaced whole, so abilities packed beside the ones a row sets read as
        // zero.
        sq->ability[5] = u.word5;
        sq->ability[6] = u.word6;
        mtTeamBlock[p.team & 1].captain = u.captain ? p.squadSlot : 255;
        recGetTeamRecord(p.team & 1)->goals = u.scoreFor;
        recGetTeamRecord((p.team & 1) ^ 1)->goals = u.scoreAgainst;
        SideTacticLevel[p.team & 1] = uint8_t(u.press);
        TeamLines[0].rearLine2 = u.rear;
        TeamLines[1].rearLine2 = u.oppRear;
        TeamLines[1].foreLine = u.oppFront;
        sideFocus[0][1] = u.focusZ;
        mtBall->pos[0] = 0.0f;
        // The same z at every step, so the expected points don't hinge on which step of the
        // prediction is read.
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predZ[i] = 1000.0f;
        std::memset(mtPlayCase->sideFlag, 0, 2);
        ShapeHoldFlag = u.hold;
        ShapeDeepFlag = u.deep;
        ShapeShiftWord = u.shift;
        aiPointX = -2000.0f;
        aiPointZ = 2000.0f;
        adjuster(kMe);
    }
};

using Case = ShapeCase<Pitch>;

// Takes a plain function pointer, so the rows' lambdas can't capture anything. Each call edits a
// fresh default Pitch, which keeps the rows independent of one another.
Pitch with(void (*edit)(Pitch&)) {
    Pitch u;
    edit(u);
    return u;
}

// The steps build on each other. For role byte 1 the drop gives -2840, then a tenth of the
// remaining 5160 gives -3356. Onside means 1024 short of the opponents' line: with it at -2000,
// -2840 is too near and goes back to -3024. Without the hold the point moves from -2840 towards
// the player at -3000, by 80 when fresh and by 106.67 when tired.
TEST_F(ShapeRoles, DefendingForwardDropsByThePressAndStaysOnside) {
    const Case cases[] = {
        // x 14 % to the line: -2840; role bytes 1, 2, 8 pull z 10 % and x a tenth more.
        {"role byte 1", with([](Pitch& u) { u.role0 = 1; }), -3356, 1900},
        {"role byte 8", with([](Pitch& u) { u.role0 = 8; }), -3356, 1900},
        {"role byte 5 stays", with([](Pitch& u) { u.role0 = 5; }), -2840, 2000},
        {"role byte 3: z 5 %", with([](Pitch& u) { u.role0 = 3; }), -2840, 1950},
        {"press 0 drops 24 %", with([](Pitch& u) { u.role0 = 5; u.press = 0; }), -3440, 2000},
        {"the opponents' line within 1024 ahead", with([](Pitch& u) { u.role0 = 5; u.oppRear = -2000; }), -3024,
         2000},
        {"no hold: halfway back to him and z 2 tenths on", with([](Pitch& u) { u.role0 = 5; u.hold = 0; }), -2920,
         1800},
        {"no hold, tired: two thirds back", with([](Pitch& u) { u.role0 = 5; u.hold = 0; u.tired = 3; }),
         -2946.67f, 1800},
    };
    for (const Case& c : cases) {
        run(aiRoleDefForward, c.u);
        expectPoint(c);
    }
}

// The extra drop needs a deficit: the last row has both the trait and the top ability, yet stays
// at 18 % because the side leads. At press 1 the order shows in z: a tenth towards the ball gives
// 1900, then 15 % of the remaining 900 gives 1765.
TEST_F(ShapeRoles, DefendingLinkDropsDeeperWhenBehind) {
    const Case cases[] = {
        // 18 % to the line at press 2; z 15/10/5 % by class.
        {"level score, class 0", with([](Pitch& u) { u.role1 = 0; }), -3080, 1850},
        {"class 1", with([](Pitch&) {}), -3080, 1900},
        {"class 2", with([](Pitch& u) { u.role1 = 2; }), -3080, 1950},
        {"press 1: 23 % and a tenth of z first", with([](Pitch& u) { u.role1 = 0; u.press = 1; }), -3380, 1765},
        {"the line close behind: held 2816 in front", with([](Pitch& u) { u.role1 = 0; u.rear = -4000; }), -1184,
         1850},
        {"behind with the trait, ability 80: 33 %",
         with([](Pitch& u) { u.role1 = 0; u.scoreAgainst = 1; u.word5 = 1u << 28; u.word6 = 80u << 14; }), -3980,
         1850},
        {"behind, the captain: 25 %",
         with([](Pitch& u) { u.role1 = 0; u.scoreAgainst = 1; u.word6 = 80u << 14; u.captain = true; }), -3500,
         1850},
        {"behind, ability at the top: 30 %",
         with([](Pitch& u) { u.role1 = 0; u.scoreAgainst = 1; u.word6 = 127u << 14; }), -3800, 1850},
        {"ahead, the same player: 18 %",
         with([](Pitch& u) { u.role1 = 0; u.scoreFor = 1; u.word5 = 1u << 28; u.word6 = 127u << 14; }), -3080,
         1850},
    };
    for (const Case& c : cases) {
        run(aiRoleDefLink, c.u);
        expectPoint(c);
    }
}

TEST_F(ShapeRoles, DefendingWideMidByPressAndDuty) {
    // Duty 3 and 4 scale z towards the pitch's middle at 0, not towards the ball at 1000: 15 % to
    // the ball gives 1850, and five sixths of that is 1541.67. Shifting acts on the dropped point:
    // -3260 less 3 tenths of 4740 is -4682. In the last row the minimum distance wins over the
    // drop: -4000 + 3584 = -416, ahead of where the point came in.
    const Case cases[] = {
        {"press 2, duty 0: 21 % to the line", with([](Pitch&) {}), -3260, 2000},
        {"press 0: 35 % and z 2 tenths", with([](Pitch& u) { u.press = 0; }), -4100, 1800},
        {"duty 1: z 10 %", with([](Pitch& u) { u.duty = 1; }), -3260, 1900},
        {"duty 3: z 15 % then five sixths", with([](Pitch& u) { u.duty = 3; }), -3260, 1541.67f},
        {"duty 4: z 2 tenths to the middle", with([](Pitch& u) { u.duty = 4; }), -3260, 1600},
        {"the shape shifting: x 3 tenths, z a tenth", with([](Pitch& u) { u.shift = 60; }), -4682, 1900},
        {"the line close behind, class 2: 768 x 2 + 2048 in front",
         with([](Pitch& u) { u.role1 = 2; u.rear = -4000; }), -416, 2000},
    };
    for (const Case& c : cases) {
        run(aiRoleDefWideMid, c.u);
        expectPoint(c);
    }
}

TEST_F(ShapeRoles, DefendingMidByClassFocusAndDuty) {
    // The drop comes before the blend: class 1 goes 10 % to the line, -2600, and halfway from
    // there to -2000 is -2300; class 0 goes 20 %, -3200, and ends at -2600. Duties 2 and 4 skip
    // the blend and take a tenth more of the way, -2600 - 540 = -3140. Shifting follows the blend:
    // -2300 less 2 tenths of 5700 is -3440. With the line at -3000, the deep flag decides between
    // 1280 and 6 x 256 = 1536 in front of it.
    const Case cases[] = {
        // Duty 0: x halfway to ((2 x -3000 + 0) / 3).
        {"class 1, focus on the favoured side", with([](Pitch&) {}), -2300, 1950},
        {"class 0", with([](Pitch& u) { u.role1 = 0; }), -2600, 1900},
        {"focus away, role byte 3: class 3, no blend", with([](Pitch& u) { u.focusZ = 100; }), -2000, 2000},
        {"role byte 6 turns the favoured side", with([](Pitch& u) { u.role0 = 6; }), -2000, 2000},
        {"focus away, role byte 5: still class 1", with([](Pitch& u) { u.focusZ = 100; u.role0 = 5; }), -2300,
         1950},
        {"duty 2: a tenth more to the line", with([](Pitch& u) { u.duty = 2; }), -3140, 1855},
        {"duty 4: z 2 tenths to the middle", with([](Pitch& u) { u.duty = 4; }), -3140, 1560},
        // The line close behind: held 1280 (class 0) in front, or the deep rule's (press + 4) x 256.
        {"deep block: held 1280 in front", with([](Pitch& u) { u.role1 = 0; u.duty = 1; u.rear = -3000; }), -1720,
         1810},
        {"no deep flag: (press + 4) x 256 in front",
         with([](Pitch& u) { u.role1 = 0; u.duty = 1; u.rear = -3000; u.deep = 0; }), -1464, 1810},
        {"the shape shifting: 2 tenths to the line", with([](Pitch& u) { u.shift = 60; }), -3440, 1950},
    };
    for (const Case& c : cases) {
        run(aiRoleDefMid, c.u);
        expectPoint(c);
    }
}

}  // namespace
