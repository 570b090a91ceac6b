// The overlay's readouts of persons, pads and the ball: the two kept person
// references and what they answer when set, cleared or out of range; the
// sides played without a pad or by the far peer, and the person shown for a
// side.
#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "matchui/menus/padsides.h"
#include "matchui/overlay/readouts.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/reset.h"

namespace {

class Readouts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        for (int p = 0; p < MT_PERSONS; p++) saved[p] = mtPersons[p].motion;
    }
    void TearDown() override {
        for (int p = 0; p < MT_PERSONS; p++) mtPersons[p].motion = saved[p];
        hudReadoutsReset();
    }
    MotionCtrl* saved[MT_PERSONS] = {};
};

TEST_F(Readouts, FocusPersonOutsideTheMatchClearsToPersonZero) {
    mtPersons[0].squadSlot = 17;
    mtPersons[0].team = 1;
    mtPersons[5].squadSlot = 4;
    mtPersons[5].team = 0;
    mtPersons[5].formationPos = 9;
    mtPersons[5].pos[0] = 100;
    mtPersons[5].pos[1] = 2;
    mtPersons[5].pos[2] = -300;
    MotionCtrl shownCtrl{};
    shownCtrl.active = 1;
    mtPersons[5].motion = &shownCtrl;

    ASSERT_EQ(hudFocusPersonSet(5), 1);
    EXPECT_EQ(hudFocusPerson().index, 5);
    EXPECT_EQ(hudFocusPersonSlot(), 4);
    EXPECT_EQ(hudFocusPersonSide(), 0);
    EXPECT_EQ(hudFocusPersonSlotCode(), 9);
    EXPECT_EQ(hudFocusPersonShown(), 1);
    float x = 0, z = 0;
    hudFocusPersonPos(&x, nullptr, &z);  // each output optional
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(z, -300.0f);

    for (int outside : {23, -1, 255}) {
        EXPECT_EQ(hudFocusPersonSet(outside), 0) << outside;
        EXPECT_EQ(hudFocusPerson().index, -1) << outside;
        EXPECT_EQ(hudFocusPersonSlot(), 17) << "person 0's record is read after " << outside;
        EXPECT_EQ(hudFocusPersonSide(), 1) << outside;
        EXPECT_EQ(hudFocusPersonShown(), 0) << "no display record after " << outside;
    }
}

TEST_F(Readouts, FocusPersonRatioOfItsSquadRecordsCounters) {
    mtPersons[14].team = 1;
    mtPersons[14].squadSlot = 3;
    SquadParamRecord* r = mtSquadRecord(1, 3);
    ASSERT_NE(r, nullptr);
    r->stamina = 300;
    r->maxStamina = 1200;
    hudFocusPersonSet(14);
    EXPECT_FLOAT_EQ(hudFocusPersonRatio(), 0.25f);
    r->maxStamina = 0;
    EXPECT_EQ(hudFocusPersonRatio(), 0.0f) << "no division by a zero counter";
}

TEST_F(Readouts, PadPersonAnswersByItsPadByte) {
    struct Case {
        int pad;
        uint8_t padByte, person;
        int set;
        uint32_t padIndex;  // 0 when none
    };
    const Case cases[] = {
        {3, 5, 7, 1, 5},          // a pad of its own: the pad byte
        {3, 8, 7, 1, 3},          // pad byte 8: the pad index itself
        {3, 9, 7, 1, 0},          // any other byte: 0
        {2, 1, 255, 0, 0},        // controls nobody
        {8, 1, 7, 0, 0},          // no such pad
        {-1, 1, 7, 0, 0},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        if (c.pad >= 0 && c.pad < PAD_CONTROL_RECORDS) {
            PadControlRecords[c.pad].padSlot = c.padByte;
            PadControlRecords[c.pad].person = c.person;
        }
        EXPECT_EQ(hudPadPersonSet(c.pad), c.set) << c.pad << "/" << int(c.padByte);
        EXPECT_EQ(hudPadPersonPadIndex(), c.padIndex) << c.pad << "/" << int(c.padByte);
        EXPECT_EQ(hudPadPersonPadByte(), c.set ? c.padByte : 0u) << c.pad;
        EXPECT_EQ(hudPadPersonIndex(), c.set ? c.person : 0) << c.pad;
    }
}

TEST_F(Readouts, PadPersonSquadFactsAndShownObject) {
    plPadControlReset();
    PadControlRecords[1].padSlot = 1;
    PadControlRecords[1].person = 20;
    PadControlRecords[1].setting5 = 42;
    mtPersons[20].team = 1;
    mtPersons[20].squadSlot = 9;
    mtSquadRecord(1, 9)->yellowCards = 1;
    MotionCtrl ctrl{};
    EngineObject object{};
    ctrl.object = &object;
    ctrl.active = 1;
    mtPersons[20].motion = &ctrl;
    ASSERT_EQ(hudPadPersonSet(1), 1);
    EXPECT_EQ(hudPadPersonSlot(), 9);
    EXPECT_EQ(hudPadPersonSide(), 1);
    EXPECT_EQ(hudPadPersonCautions(), 1);
    EXPECT_EQ(hudPadPersonShown(), 1);
    EXPECT_EQ(hudPadPersonShownB(), 0) << "its object is not visible";
    object.visible = 1;
    EXPECT_EQ(hudPadPersonShownB(), 1);
    object.culled = 1;
    EXPECT_EQ(hudPadPersonShownB(), 0) << "a culled object is not on screen";
    EXPECT_EQ(hudPadFlagByte(1), 42);
    EXPECT_EQ(hudPadFlagByte(8), 0);

    mtPersons[20].squadSlot = 40;  // a slot past the side's squad
    EXPECT_EQ(hudPadPersonCautions(), 0);
    mtPersons[20].squadSlot = 9;
    mtPersons[20].team = 2;  // no such side
    EXPECT_EQ(hudPadPersonCautions(), 0);
    hudPadPersonSet(9);
    EXPECT_EQ(hudPadPersonShown(), 0);
    EXPECT_EQ(hudPadPersonSlot(), 0);
}

// The pad person's screen direction: his object's screen x and y, turned
// about when the object is behind the eye.
TEST_F(Readouts, PadPersonDirectionTurnsAboutBehindTheEye) {
    plPadControlReset();
    PadControlRecords[2].padSlot = 2;
    PadControlRecords[2].person = 5;
    MotionCtrl ctrl{};
    EngineObject object{};
    ctrl.object = &object;
    mtPersons[5].motion = &ctrl;
    object.screenX = 120.5f;
    object.screenY = -40.25f;
    const struct {
        float depth, a, b;
    } kCases[] = {{300.0f, 120.5f, -40.25f}, {0.0f, 120.5f, -40.25f}, {-0.5f, -120.5f, 40.25f}};
    ASSERT_EQ(hudPadPersonSet(2), 1);
    for (const auto& c : kCases) {
        object.depth = c.depth;
        float a = 9.0f, b = 9.0f;
        hudPadPersonDirection(&a, &b);
        EXPECT_EQ(a, c.a) << "depth " << c.depth;
        EXPECT_EQ(b, c.b) << "depth " << c.depth;
    }
    hudPadPersonDirection(nullptr, nullptr);  // either answer may be left out
    ctrl.object = nullptr;
    ASSERT_EQ(hudPadPersonSet(2), 1);
    float a = 9.0f, b = 9.0f;
    hudPadPersonDirection(&a, &b);
    EXPECT_EQ(a, 0.0f) << "no object";
    EXPECT_EQ(b, 0.0f);
    ctrl.object = &object;
    hudPadPersonSet(9);
    a = b = 9.0f;
    hudPadPersonDirection(&a, &b);
    EXPECT_EQ(a, 0.0f) << "no pad person";
    EXPECT_EQ(b, 0.0f);
}

TEST_F(Readouts, BallPositionAndFlag) {
    mtBall->pos[0] = 12;
    mtBall->pos[1] = 34;
    mtBall->pos[2] = 56;
    mtBall->drawFlag = 1;
    float x = 0, y = 0, z = 0;
    hudBallPos(&x, &y, &z);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, 34.0f);
    EXPECT_EQ(z, 56.0f);
    EXPECT_EQ(hudBallFlagByte(), 1);
}

}  // namespace

// --- the sides ---

namespace {

// A side plays without a pad when the human-side byte leaves it to the
// computer and no pad owns it; a network match's far side is its peer's.
TEST_F(Readouts, SideWithoutAPadAndTheFarPeersSide) {
    struct Case {
        uint8_t human, owner0, owner1;
        int cpu0, cpu1;
    } const kCases[] = {
        {0, 0xFF, 0xFF, 1, 1}, {1, 0xFF, 0xFF, 0, 1}, {2, 0xFF, 0xFF, 1, 0},
        {3, 0xFF, 0xFF, 0, 0}, {0, 0, 0xFF, 0, 1},    {0, 0xFF, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        cmpHumanSide = c.human;
        mmSideOwner[0] = c.owner0;
        mmSideOwner[1] = c.owner1;
        EXPECT_EQ(hudSideIsCpu(0), c.cpu0) << "human " << int(c.human) << " owners " << int(c.owner0) << "," << int(c.owner1);
        EXPECT_EQ(hudSideIsCpu(1), c.cpu1) << "human " << int(c.human) << " owners " << int(c.owner0) << "," << int(c.owner1);
    }
    cmpHumanSide = 0;
    mmSideOwner[0] = mmSideOwner[1] = 0xFF;
    EXPECT_EQ(hudSideIsCpu(2), 0);
    EXPECT_EQ(hudSideIsCpu(-1), 0);
    EXPECT_EQ(hudSideIsRemote(0) | hudSideIsRemote(1), 0) << "offline no side is remote";
    netInterimSetActive(1);
    EXPECT_EQ(hudSideIsRemote(0), 0) << "this peer plays side 0";
    EXPECT_EQ(hudSideIsRemote(1), 1);
    netInterimSetActive(0);
}

// The person an element shows for a side: among the pads' persons of the side
// the kicker, else the side's selected person, else the first; without one,
// the selected person, or at a penalty the kicker waiting at the spot.
TEST_F(Readouts, PersonToShowForASide) {
    for (int p = 1; p < MT_PERSONS; p++) mtPersons[p].team = mtPersons[p].side = p <= 11 ? 0 : 1;
    struct Case {
        uint8_t pads[3];  // the persons pads 0..2 control, 255 none
        uint8_t selected, kicker;
        int penalty;
        int side, person;
    } const kCases[] = {
        {{255, 255, 255}, 7, 255, 0, 0, 7},
        {{255, 255, 255}, 7, 9, 1, 0, 9},    // the penalty taker at the spot
        {{255, 255, 255}, 7, 14, 1, 0, 7},   // the other side's taker
        {{255, 255, 255}, 7, 9, 0, 0, 7},    // no penalty: the kicker is not looked for
        {{4, 255, 255}, 7, 255, 0, 0, 4},
        {{4, 6, 255}, 6, 255, 0, 0, 6},      // the selected person among several
        {{4, 6, 8}, 6, 8, 0, 0, 8},          // the kicker before the selected one
        {{4, 6, 255}, 2, 255, 0, 0, 4},      // neither: the first
        {{4, 15, 255}, 7, 255, 0, 1, 15},    // each side its own
        {{22, 255, 255}, 13, 255, 0, 1, 22}, // the last person is a pad's too
        {{255, 255, 255}, 13, 22, 1, 1, 22}, // and the last person can take the penalty
        {{255, 255, 255}, 0, 255, 0, 0, 1},  // none of 1..22: 1
        {{255, 255, 255}, 30, 255, 0, 0, 1},
    };
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    for (const Case& c : kCases) {
        for (PadControlRecord& r : PadControlRecords) r.person = 255;
        for (int i = 0; i < 3; i++) PadControlRecords[i].person = c.pads[i];
        taiSideActivePair[c.side][0] = c.selected;
        SetPieceKicker = c.kicker;
        mtSetSeqState(SEQ_1_SITUATION, c.penalty ? SIT_24_PENALTY : SIT_1_OPEN_PLAY);
        EXPECT_EQ(hudSidePersonToShow(c.side), c.person)
            << "pads " << int(c.pads[0]) << "," << int(c.pads[1]) << "," << int(c.pads[2]) << " selected "
            << int(c.selected) << " kicker " << int(c.kicker) << " penalty " << c.penalty;
    }
    for (PadControlRecord& r : PadControlRecords) r.person = 255;
    SetPieceKicker = 255;

    // After the ends changed team 0 plays as group 1: a side is a side of
    // play, so side 1 shows team 0's pad person and side 0 team 1's selected
    // person, never team 0's twice (a game run showed both panels on one team).
    for (int p = 1; p < MT_PERSONS; p++) mtPersons[p].side = uint8_t(mtPersons[p].team ^ 1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    PadControlRecords[0].person = 4;  // team 0
    taiSideActivePair[0][0] = 15;     // group 0 now holds team 1
    taiSideActivePair[1][0] = 7;
    EXPECT_EQ(hudSidePersonToShow(1), 4);
    EXPECT_EQ(hudSidePersonToShow(0), 15);
    PadControlRecords[0].person = 255;
    SetPieceKicker = 14;  // team 1's taker at the spot plays on side 0
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    EXPECT_EQ(hudSidePersonToShow(0), 14);
    EXPECT_EQ(hudSidePersonToShow(1), 7);
    SetPieceKicker = 255;
}

}  // namespace
