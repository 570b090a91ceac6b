#include "matchui/presentation/sequence.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include <string>
#include <utility>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/core/motionctl.h"
#include "runtime/object.h"
#include "match/core/sidecfg.h"
#include "matchui/matchflow.h"
#include "matchui/menus/padsides.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/phases.h"
#include "matchui/result/restask.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/light.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/resultflow.h"

namespace {

// One presentation frame as the game runs it: the frame driver, then the screen fade.
void runFrame() {
    mmFlowStepRun();
    sysFadeStep();
}

class Sequence : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        for (PadControlRecord& r : PadControlRecords) {
            r.padSlot = 0xFF;
            r.team = 0xFF;
        }
        for (PadRecord& p : padRecords) p.pressed = 0;
        MatchFrameRate = 60;
        FlowStep = FlowSubStep = 0;
        mmFlowReset();
    }
};

// A list whose weights sum below 100 takes its first entry on a roll past
// the sum; inside the sum each roll lands on the entry whose share holds it.
TEST_F(Sequence, WeightedPickMissTakesTheFirstEntry) {
    const uint8_t sideWalkOut[] = {40, 30, 26};  // 96
    const uint8_t styles[] = {50, 40};           // 90
    struct Case { const uint8_t* w; int n; uint32_t roll; int pick; };
    const Case cases[] = {
        {sideWalkOut, 3, 0, 0},  {sideWalkOut, 3, 39, 0}, {sideWalkOut, 3, 40, 1}, {sideWalkOut, 3, 69, 1},
        {sideWalkOut, 3, 70, 2}, {sideWalkOut, 3, 95, 2}, {sideWalkOut, 3, 96, 0}, {sideWalkOut, 3, 99, 0},
        {styles, 2, 89, 1},      {styles, 2, 90, 0},      {styles, 0, 5, 0},       {nullptr, 3, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(mmPresWeightedPickRoll(c.w, c.n, c.roll), c.pick) << "roll " << c.roll;
    for (int i = 0; i < 200; i++) {
        const int p = mmPresWeightedPick(sideWalkOut, 3);
        EXPECT_TRUE(p >= 0 && p < 3);
    }
}

// Each step that reports done moves the sequencer on with its sub-step
// cleared; step 6 answers 0 and never leaves.
TEST_F(Sequence, StepperAdvancesOnDoneAndStaysInSix) {
    FlowStep = FLOW_STEP_0_RESET;
    FlowSubStep = 7;
    MatchFlow.eventBits = 5;
    EXPECT_EQ(mmFlowStep(), 1);
    EXPECT_EQ(FlowStep, FLOW_STEP_1_LOAD);
    EXPECT_EQ(FlowSubStep, 0);
    EXPECT_EQ(MatchFlow.eventBits, 0u) << "the reset clears the flow record";
    // Step 2 plays until the script is over.
    FlowStep = FLOW_STEP_2_RUN;
    MatchFlow.eventBits = 1;
    MatchFlow.entryCount = 1;
    MatchFlow.entryIds[0] = 20;
    MatchFlow.eventBits = 1u << 19;
    EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(FlowStep, FLOW_STEP_2_RUN);
    MatchFlow.eventBits = 0;
    MatchFlow.entryCount = 0;
    EXPECT_EQ(mmFlowStep(), 1);
    EXPECT_EQ(FlowStep, FLOW_STEP_3_UNLOAD);
    FlowStep = FLOW_STEP_6_IDLE;
    FlowSubStep = 3;
    for (int i = 0; i < 3; i++) EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(FlowStep, FLOW_STEP_6_IDLE);
    EXPECT_EQ(FlowSubStep, 3);
    // A step past the table idles as step 6 does, never past the table.
    FlowStep = 9;
    EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(FlowStep, 9);
}

// Handing the persons back puts the frame rate saved at the load back, even
// though the flow record it was saved in is cleared on the way.
TEST_F(Sequence, PersonsOffRestoresTheRateSavedAtTheLoad) {
    mtBindPersonObjects();
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    mmFlowSetFrameRate();
    mmFlowHalfRateOn();
    EXPECT_EQ(pcGetFrameStep(), 2u);
    EXPECT_EQ(pcGetPresentInterval(), 2u);
    MatchFlow.effectsMask = 0x400;
    FlowStep = FLOW_STEP_4_PERSONS_OFF;
    EXPECT_EQ(mmFlowStep(), 1);
    EXPECT_EQ(FlowStep, FLOW_STEP_5_RELEASE);
    EXPECT_EQ(pcGetFrameStep(), 1u);
    EXPECT_EQ(pcGetPresentInterval(), 1u);
    EXPECT_EQ(MatchFlow.flags & FLOW_HALF_RATE, 0u);
    EXPECT_EQ(MatchFlow.effectsMask, 0u);
}

// Outside mode 9 the release step ends after its first frame's work; in
// mode 9 it prepares the match's persons and waits on the files.
TEST_F(Sequence, ReleaseStepByHost) {
    sysModeSet(0, SYS_MODE_12_DEMO);
    FlowStep = FLOW_STEP_5_RELEASE;
    EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(FlowSubStep, 1);
    EXPECT_EQ(mmFlowStep(), 1);
    EXPECT_EQ(FlowStep, FLOW_STEP_6_IDLE);
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    FlowStep = FLOW_STEP_5_RELEASE;
    FlowSubStep = 0;
    EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(mmFlowStep(), 0);
    EXPECT_EQ(FlowSubStep, 2);
    int frames = 0;
    while (FlowStep == FLOW_STEP_5_RELEASE && frames++ < 100) mmFlowStep();
    EXPECT_EQ(FlowStep, FLOW_STEP_6_IDLE);
}

// Game modes 5 and 7 get no sequence in mode 9: the stadium view stays
// until pad 0 presses confirm, then the match starts in mode 8. Any other
// game mode starts the sequencer from its first step.
TEST_F(Sequence, ModeNineStadiumViewUntilConfirm) {
    for (uint32_t gm : {5u, 7u}) {
        SCOPED_TRACE(gm);
        mtGameModeWord = gm;
        sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
        sysModeSet(1, M9_0_ENTER);
        FlowScriptIndex = 3;
        mmMode9Handler();
        EXPECT_EQ(FlowScriptIndex, FLOW_SCRIPT_CHOOSE);
        EXPECT_EQ(FlowCameraKind, 2);
        EXPECT_EQ(mtGetMatchVariant(), MM_VARIANT_EMBEDDED);
        EXPECT_EQ(sysModeGet(1), M9_2_STADIUM_VIEW);
        mmMode9Handler();
        EXPECT_EQ(sysModeGet(1), M9_6_VIEW);
        for (int f = 0; f < 30; f++) mmMode9Handler();
        EXPECT_EQ(sysModeGet(1), M9_6_VIEW) << "the view waits for the press";
        padRecords[1].pressed = 0x4000;  // another pad's press does not count
        mmMode9Handler();
        EXPECT_EQ(sysModeGet(1), M9_6_VIEW);
        padRecords[1].pressed = 0;
        padRecords[0].pressed = 0x0008;  // nor pad 0's start
        mmMode9Handler();
        EXPECT_EQ(sysModeGet(1), M9_6_VIEW);
        padRecords[0].pressed = 0x4000;
        mmMode9Handler();
        padRecords[0].pressed = 0;
        EXPECT_EQ(sysModeGet(1), M9_7_DONE);
        mmMode9Handler();
        EXPECT_EQ(sysModeGet(0), SYS_MODE_8_OFFLINE_MATCH);
        EXPECT_EQ(sysModeGet(1), 0u);
        EXPECT_EQ(mtGetMatchVariant(), 0u);
    }
    mtGameModeWord = 1;
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    sysModeSet(1, M9_0_ENTER);
    FlowStep = 4;
    FlowSubStep = 2;
    mmMode9Handler();
    EXPECT_EQ(sysModeGet(1), M9_3_GROUP);
    EXPECT_EQ(FlowStep, 0);
    EXPECT_EQ(FlowSubStep, 0);
}

// The first shot of group A by the lighting bit, the short script, p2 and
// the decoration kind; the line-up's shot by the team's style.
TEST_F(Sequence, GroupAndLineUpShots) {
    struct Case { uint32_t flags; uint8_t p2; uint32_t kind; uint8_t shot; };
    const Case cases[] = {
        {0, 1, 0, 23},           {0, 2, 0, 25},          {0, 3, 0, 27},          {0, 0, 0, 27},
        {FLOW_SHORT, 1, 0, 39},  {FLOW_LIGHT_A, 1, 0, 17}, {FLOW_LIGHT_A, 1, 12, 29}, {FLOW_LIGHT_A, 2, 12, 19},
        {FLOW_LIGHT_A, 3, 0, 21}, {FLOW_LIGHT_A, 3, 29, 31}, {FLOW_LIGHT_A, 3, 30, 21},
        {FLOW_LIGHT_A | FLOW_SHORT, 3, 12, 37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mmPresGroupAFirstShot(c.flags, 0, c.p2, c.kind), c.shot) << c.flags << " p2 " << int(c.p2);
    struct LineUp { uint8_t p0; uint16_t cls; bool has; int shot; };
    const LineUp lineUps[] = {
        {1, 0x0000, true, 42}, {2, 0x0000, true, 43}, {1, 0x3000, true, 48}, {2, 0x7000, true, 57},
        {1, 0x8000, true, -1}, {1, 0x2001, true, 58}, {2, 0x2001, true, 59}, {1, 0, false, 56},
    };
    for (const LineUp& l : lineUps) EXPECT_EQ(mmPresLineUpShot(l.p0, l.cls, l.has), l.shot) << std::hex << l.cls;
}

// The group shots film the way out of the tunnel (from z 8729 to about 4500,
// the last stretch walked towards the camera and out of the picture) and the
// officials' shots the middle of their line (z 5800-6100): from every key of
// every variant those points lie inside the picture's cone, half the
// screen's height (300 of the 1375 screen distance) around the look.
TEST(PresentationShots, GroupAndOfficialShotsKeepTheirPersonsInView) {
    struct Stretch { int firstShot, lastShot; float points[3][2]; };  // x, z
    const Stretch stretches[] = {
        {17, 41, {{-150.0f, 8700.0f}, {150.0f, 6600.0f}, {0.0f, 5200.0f}}},
        {86, 88, {{0.0f, 5800.0f}, {300.0f, 5950.0f}, {600.0f, 6100.0f}}},
    };
    const float halfCone = std::atan(300.0f / 1375.0f);
    for (const Stretch& st : stretches)
        for (int shot = st.firstShot; shot <= st.lastShot; shot++)
            for (int v = 0; v < mmFlowShotVariantCount(shot); v++) {
                const FlowShotVariant* sv = mmFlowShotVariant(shot, v);
                ASSERT_NE(sv, nullptr);
                for (const CamKeyRecord& k : sv->keys) {
                    const float look[3] = {float(k.target[0] - k.eye[0]), float(k.target[1] - k.eye[1]),
                                           float(k.target[2] - k.eye[2])};
                    for (const auto& pt : st.points) {
                        // A person's middle, 200 above the grass (y negative is up).
                        const float to[3] = {pt[0] - float(k.eye[0]), -200.0f - float(k.eye[1]), pt[1] - float(k.eye[2])};
                        const float dot = look[0] * to[0] + look[1] * to[1] + look[2] * to[2];
                        const float n = std::sqrt(look[0] * look[0] + look[1] * look[1] + look[2] * look[2]) *
                                        std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
                        EXPECT_LT(std::acos(std::min(1.0f, dot / n)), halfCone)
                            << "shot " << shot << " variant " << v << " x " << pt[0] << " z " << pt[1];
                    }
                }
            }
}

// The shot table: variant counts, the side pairs' mirrored path option and
// their shared variants; a shot past 96 starts nothing.
TEST_F(Sequence, CameraShotTable) {
    EXPECT_EQ(mmFlowShotVariantCount(16), 6);
    EXPECT_EQ(mmFlowShotVariantCount(37), 2);
    EXPECT_EQ(mmFlowShotVariantCount(85), 1);
    EXPECT_EQ(mmFlowShotVariantCount(96), 1);
    EXPECT_EQ(mmFlowShotVariantCount(0), 3);
    EXPECT_EQ(mmFlowShotVariantCount(97), 0);
    EXPECT_EQ(mmFlowShotPathOption(43), 6);
    EXPECT_EQ(mmFlowShotPathOption(60), 6);
    EXPECT_EQ(mmFlowShotPathOption(42), 0);
    EXPECT_EQ(mmFlowShotPathOption(61), 0);
    EXPECT_EQ(mmFlowShotVariant(42, 1), mmFlowShotVariant(43, 1)) << "a side pair shares its variants";
    EXPECT_EQ(mmFlowShotVariant(50, 0), mmFlowShotVariant(53, 0));
    EXPECT_NE(mmFlowShotVariant(41, 0), mmFlowShotVariant(42, 0));
    EXPECT_EQ(mmFlowShotVariant(85, 1), nullptr);
    MatchFlow.shotNumber = 7;
    mmFlowStartCameraShot(97, 4.0f, 0);
    EXPECT_EQ(MatchFlow.shotNumber, 7) << "ignored";
    mmFlowStartCameraShot(16, 4.0f, 8);
    EXPECT_EQ(MatchFlow.shotNumber, 16);
    EXPECT_EQ(MatchFlow.shotVariant, 2) << "the variant wraps at the shot's count";
    EXPECT_FLOAT_EQ(MatchFlow.shotLength, 240.0f);
    EXPECT_EQ(MatchFlow.cameraKind, 1);
    mmFlowHalfRateOn();
    mmFlowStartCameraShot(85, 4.0f, FLOW_VARIANT_RANDOM);
    EXPECT_EQ(MatchFlow.shotVariant, 0);
    EXPECT_FLOAT_EQ(MatchFlow.shotLength, 120.0f) << "half rate halves the frames";
}

// The walk-out order keeps each side's usable persons first with the
// captain in front, the others after them from the end in reverse.
TEST_F(Sequence, WalkOutOrderCaptainFirstUnusableLast) {
    c9FreshPitch();
    mtBindPersonObjects();
    for (int i = 1; i <= 22; i++) {
        mtPerson(uint32_t(i))->squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
        mtPersonSquad(mtPerson(uint32_t(i)))->usable = 1;
    }
    // Side A: persons 3 and 9 cannot play; person 6 is the captain. Side B
    // has no captain among its players: its first usable person leads.
    mtPersonSquad(mtPerson(3))->usable = 0;
    mtPersonSquad(mtPerson(9))->usable = 0;
    mtTeamBlock[mtPerson(6)->team & 1].captain = mtPerson(6)->squadSlot;
    mtTeamBlock[mtPerson(12)->team & 1].captain = 200;
    uint8_t order[22] = {};
    mmFlowBuildPersonOrder(order);
    EXPECT_EQ(order[0], 6) << "the captain leads";
    EXPECT_EQ(order[9], 9) << "the unusable after the others, in reverse";
    EXPECT_EQ(order[10], 3);
    EXPECT_EQ(order[11], 12);
    for (int side = 0; side < 2; side++) {
        std::vector<bool> seen(23, false);
        for (int i = 0; i < 11; i++) {
            const int p = order[11 * side + i];
            EXPECT_GE(p, 1 + 11 * side);
            EXPECT_LE(p, 11 + 11 * side);
            EXPECT_FALSE(seen[p]) << "person " << p << " twice";
            seen[p] = true;
        }
    }
    for (int i = 1; i < 9; i++) EXPECT_TRUE(mtPersonSquad(mtPerson(order[i]))->usable) << "place " << i;
}

// Side A's two highest walk-out keys (formation position codes; 29 and 30
// never count, a tie keeps the earlier person) are moved to places 1 and 2
// behind the leader; a key holder who leads, or cannot play, stays put.
TEST_F(Sequence, WalkOutOrderHighestKeysBehindTheLeader) {
    struct Case {
        const char* what;
        uint8_t keys[11];  // persons 1..11
        uint8_t unusable, captain;
        uint8_t top[2];
        uint8_t place1, place2;
    };
    const Case cases[] = {
        {"plain", {0, 5, 8, 6, 12, 14, 16, 20, 24, 34, 40}, 0, 1, {11, 10}, 11, 10},
        {"29 and 30 ignored", {0, 5, 8, 6, 12, 14, 16, 29, 24, 30, 28}, 0, 1, {11, 9}, 11, 9},
        {"a tie keeps the earlier", {0, 5, 8, 6, 12, 14, 31, 20, 31, 2, 3}, 0, 1, {7, 9}, 7, 9},
        {"the leader keeps his place", {0, 5, 8, 6, 12, 14, 16, 20, 24, 34, 40}, 0, 11, {11, 10}, 0, 10},
        {"an unusable key holder stays back", {0, 5, 8, 6, 12, 14, 16, 20, 24, 34, 40}, 11, 1, {11, 10}, 0, 10},
        {"the keeper's key counts too", {40, 5, 8, 6, 12, 14, 16, 20, 24, 34, 3}, 0, 2, {1, 10}, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        c9FreshPitch();
        mtBindPersonObjects();
        for (int i = 1; i <= 22; i++) {
            PersonRecord* p = mtPerson(uint32_t(i));
            p->squadSlot = uint8_t(i <= 11 ? i - 1 : i - 12);
            mtPersonSquad(p)->usable = 1;
            p->formationPos = i <= 11 ? c.keys[i - 1] : 40;
        }
        if (c.unusable) mtPersonSquad(mtPerson(c.unusable))->usable = 0;
        mtTeamBlock[mtPerson(1)->team & 1].captain = mtPerson(c.captain)->squadSlot;
        uint8_t top[2];
        ASSERT_EQ(mmFlowTopWalkOutKeys(top), 2);
        EXPECT_EQ(top[0], c.top[0]);
        EXPECT_EQ(top[1], c.top[1]);
        uint8_t order[22] = {};
        mmFlowBuildPersonOrder(order);
        EXPECT_EQ(order[0], c.captain);
        if (c.place1) {
            EXPECT_EQ(order[1], c.place1);
        } else {
            EXPECT_NE(order[1], c.top[0]);
        }
        EXPECT_EQ(order[2], c.place2);
        std::vector<bool> seen(23, false);
        for (int i = 0; i < 22; i++) {
            EXPECT_FALSE(seen[order[i]]) << "person " << int(order[i]) << " twice";
            seen[order[i]] = true;
        }
    }
}

// The load runs its sub-steps in order, a frame each where a wait or an
// activation ends the frame, with the persons off the pitch from its first.
TEST_F(Sequence, LoadStepsInOrder) {
    mtBindPersonObjects();
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    pcSetFrameStep(1);
    pcSetPresentInterval(1);
    MatchExitFlag = 1;
    FlowStep = FLOW_STEP_1_LOAD;
    std::vector<int> subs;
    int r = 0;
    auto run = [&](int frames) {
        for (int f = 0; f < frames && !r; f++) {
            r = mmFlowStepLoad();
            subs.push_back(FlowSubStep);
            if (FlowSubStep == 1) {
                EXPECT_EQ(MatchExitFlag, 0);
                EXPECT_FLOAT_EQ(mtPerson(5)->pos[0], 32767.0f);
                EXPECT_FLOAT_EQ(mtPerson(5)->pos[2], 8729.0f);
                EXPECT_FLOAT_EQ(mtPerson(0)->pos[0], 32767.0f);
            }
        }
    };
    // Sub-steps 7 and 8 run in the call of 6; the overlay fonts are not in
    // this test's data, so the load waits in 8 until they come.
    run(20);
    EXPECT_EQ(std::vector<int>(subs.begin(), subs.begin() + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 8}));
    EXPECT_EQ(subs.back(), 8);
    // The rest of the load waits on the presentation's files: the whole mode 9 run holds it.
}

// The unload first lets the loader finish what it still has under way (here
// the preload of a fresh reset: ball, referee, six groups, two motion
// slots), a loader step a frame in sub-step 1, then releases the extra
// actors, the decoration and the scene resource file the next phase does
// not need, and ends once the sound streams are idle. A loader with nothing
// left goes straight through.
TEST_F(Sequence, UnloadStepsInOrder) {
    mtBindPersonObjects();
    for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled loader" : "fresh loader");
        mmPresLoaderReset();
        if (settled) {
            for (int f = 0; f < 400 && mmPresLoaderPending(); f++) mmPresLoaderStep();
            ASSERT_EQ(mmPresLoaderPending(), 0);
        }
        mmPresLoader.requestMask = 0x4000;  // a prefetch the unload drops
        MatchFlow.flags |= FLOW_EXTRA_ACTORS;
        mmPresLoader.doneMask |= PRES_KIND_ACTORS | PRES_KIND_DECOR | PRES_KIND_SCENE_RES;
        mmPresLoader.decor[0] = 1;
        mmPresLoader.decor[1] = 6;
        mmPresLoader.resFile[0] = PRES_SCENE_RES_FILE;
        FlowStep = FLOW_STEP_3_UNLOAD;
        FlowSubStep = 0;
        std::vector<int> subs;
        std::vector<uint32_t> ran;
        int r = 0;
        for (int f = 0; f < 400 && !r; f++) {
            r = mmFlowStep();
            subs.push_back(FlowSubStep);
            if (mmPresLoader.running && (ran.empty() || ran.back() != mmPresLoader.running))
                ran.push_back(mmPresLoader.running);
        }
        ASSERT_EQ(r, 1);
        ASSERT_GE(subs.size(), 2u);
        EXPECT_EQ(std::vector<int>(subs.end() - 2, subs.end()), (std::vector<int>{2, 0}));
        for (size_t i = 0; i + 2 < subs.size(); i++) EXPECT_EQ(subs[i], 1) << "frame " << i;
        if (settled) {
            EXPECT_EQ(subs.size(), 2u);
            EXPECT_TRUE(ran.empty());
        } else {
            EXPECT_EQ(ran, (std::vector<uint32_t>{0x1, 0x2, 0x4, 0x20, 0x8, 0x40, 0x10, 0x80, 0x100, 0x200}));
            EXPECT_GT(subs.size(), 12u) << "a kind's steps take a frame each";
        }
        EXPECT_EQ(mmPresLoaderPending(), 0);
        EXPECT_EQ(mmPresLoader.doneMask & PRES_KIND_MOTIONS, 0u) << "the cancelled prefetch never ran";
        EXPECT_EQ(mmPresLoader.doneMask & (PRES_KIND_ACTORS | PRES_KIND_DECOR | PRES_KIND_SCENE_RES), 0u);
        EXPECT_EQ(MatchFlow.flags & FLOW_EXTRA_ACTORS, 0u);
        EXPECT_EQ(mmPresLoader.decor[0] | mmPresLoader.decor[1], 0u);
        EXPECT_EQ(mmPresLoader.resFile[0] | mmPresLoader.resFile[1], 0u);
        EXPECT_EQ(FlowStep, FLOW_STEP_4_PERSONS_OFF);
        EXPECT_EQ(FlowSubStep, 0);
    }
}

// When the sequencer reaches step 6 mode 9 clears it and starts the match.
TEST_F(Sequence, ModeNineEndsInModeEightAfterTheSequence) {
    mtGameModeWord = 1;
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    sysModeSet(1, M9_5_SEQUENCE);
    sysModeSet(2, 3);
    FlowStep = FLOW_STEP_5_RELEASE;
    FlowSubStep = 0;
    int frames = 0;
    while (sysModeGet(1) == M9_5_SEQUENCE && frames++ < 100) mmMode9Handler();
    EXPECT_EQ(sysModeGet(1), M9_7_DONE);
    EXPECT_EQ(FlowStep, 0);
    EXPECT_EQ(FlowSubStep, 0);
    mtSetMatchVariant(MM_VARIANT_EMBEDDED);
    mmMode9Handler();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_8_OFFLINE_MATCH);
    EXPECT_EQ(sysModeGet(1), 0u);
    EXPECT_EQ(sysModeGet(2), 0u);
    EXPECT_EQ(mtGetMatchVariant(), 0u);
}

// The shot each phase's set-up starts, by its event, parameters, flags and
// the teams; each phase first waits until the loader has brought in what it
// names, as the frame driver steps the loader, so the shot reflects the
// files the loader settled on.
TEST_F(Sequence, PhaseSetUpShots) {
    struct Case { int event; uint8_t p0, p1, p2; uint32_t flags; int shot; uint16_t teamA = 2, teamB = 2; };
    const Case cases[] = {
        {5, 0, 0, 0, 0, 16},                                 // decoration
        {7, 1, 0, 6, FLOW_LIGHT_A, 33}, {7, 1, 0, 6, 0, 35},  // group B
        {10, 1, 0, 0, 0, 42}, {11, 2, 1, 0, 0, 43},          // line-up, style 0
        {10, 1, 0, 0, 0, 48, 28}, {11, 2, 0, 0, 0, 49, 2, 30},  // style 3, on either side
        {10, 1, 0, 0, 0, 58, 0}, {11, 2, 0, 0, 0, 59, 2, 0},  // class low bits 1: the turned line-up
        {12, 1, 0, 0, FLOW_LIGHT_A, 60}, {12, 2, 0, 0, FLOW_LIGHT_A, 61}, {12, 1, 0, 0, 0, 62},
        {13, 2, 0, 0, 0, 63}, {13, 1, 0, 1, 0, 64}, {13, 2, 0, 2, 0, 67}, {14, 1, 0, 3, 0, 68},
        {14, 1, 0, 4, 0, 70}, {14, 2, 0, 5, FLOW_LIGHT_A, 73}, {14, 1, 0, 5, 0, 74},
        {14, 1, 0, 6, 0, 62},                                // past the table: the first row
        // The officials: the scene file's choice keeps p2 3 and turns any other into 2.
        {23, 0, 0, 1, 0, 87}, {24, 0, 0, 2, 0, 87}, {25, 0, 0, 3, 0, 88},
        // Kick-off A by the file p2's high nibble picks; 0x5n adds variant n - 1.
        {26, 27, 0, 0x10, 0, 89}, {26, 27, 0, 0x20, 0, 90}, {27, 27, 0, 0x30, 0, 91},
        {26, 27, 0, 0x51, 0, 92}, {26, 27, 0, 0x53, 0, 94}, {27, 27, 0, 0x74, 0, 89},
        {28, 27, 1, 0, 0, 96},
        // The walk-out by the side shown; the scene's light kind 0 gives decoration kind 1.
        {2, 1, 0, 0, 0, 12}, {2, 3, 0, 0, 0, 4}, {1, 2, 0, 0, 0, 8}, {1, 3, 0, 0, 0, 0},
    };
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " p0 " << int(c.p0) << " p2 " << int(c.p2)
                                        << " teams " << c.teamA << "/" << c.teamB);
        mmFlowReset();
        mtMatchSetup.teamId[0] = c.teamA;
        mtMatchSetup.teamId[1] = c.teamB;
        MatchFlow.flags = c.flags;
        uint8_t params[4] = {c.p0, c.p1, c.p2, 3};
        MatchFlow.entryCount = 1;
        MatchFlow.entryIds[0] = uint8_t(c.event);
        MatchFlow.entryParams[0] = params;
        MatchFlow.eventBits = 1u << (c.event - 1);
        MatchFlow.shotNumber = 999;
        const int phase = kFlowEvents[c.event].phase;
        for (int f = 0; f < 600 && MatchFlow.shotNumber == 999; f++) {
            mmFlowRunScript();
            mmPresLoaderStep();
            fileQueueStep();
            mmFlowPhaseTable[phase]();
        }
        EXPECT_EQ(MatchFlow.phase, phase);
        EXPECT_EQ(MatchFlow.shotNumber, c.shot);
    }
}

// The walk-out lights the scene by the decoration's light kind: kinds 1-4
// take presets 0-3 and kind 5 preset 5; the preset's colours reach the
// light set in use, its sky the clear colour (kind 4's white), and a kind
// without a preset changes nothing.
TEST_F(Sequence, WalkOutLightPresetByLightKind) {
    const int want[7] = {-1, 0, 1, 2, 3, 5, -1};
    for (uint32_t k = 0; k < 7; k++) EXPECT_EQ(mmPresWalkOutLightIndex(k), want[k]) << "kind " << k;
    for (uint32_t k : {1u, 4u, 5u}) {
        SCOPED_TRACE(k);
        sysClearColorReset();
        objSetDefaultLights();
        const WalkOutLight& w = mmPresWalkOutLights[want[k]];
        EXPECT_EQ(mmPresWalkOutLightApply(k), want[k]);
        ASSERT_EQ(lightCurrentSet(), &mmPresWalkOutLightSet);
        EXPECT_EQ(mmPresWalkOutLightSet.ambient1[0], w.ambient[0]);
        EXPECT_EQ(mmPresWalkOutLightSet.ambient2[2], w.ambient[2]);
        EXPECT_EQ(mmPresWalkOutLightSet.lights1[0].colour[1], w.light[1]);
        EXPECT_EQ(sysClearColor.r, w.clear[0]);
        EXPECT_EQ(sysClearColor.b, w.clear[2]);
        if (k == 4) {
            EXPECT_EQ(sysClearColor.g, 255u) << "kind 4's white sky";
        }
    }
    objSetDefaultLights();
    const LightSet* before = lightCurrentSet();
    sysClearColorReset();
    EXPECT_EQ(mmPresWalkOutLightApply(0), -1);
    EXPECT_EQ(lightCurrentSet(), before);
    EXPECT_EQ(sysClearColor.r, sysClearColorDefault.r);
}

// The walk-out's set-up puts its preset on (the scene's light kind 0 gives
// decoration kind 1, preset 0); its end brings the stadium's lights back.
TEST_F(Sequence, WalkOutLightsOnAtTheSetUpAndBackAtTheEnd) {
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    objSetDefaultLights();
    const LightSet* own = lightCurrentSet();
    static const uint8_t params[4] = {3, 0, 0, 0};
    MatchFlow.entryCount = 1;
    MatchFlow.entryIds[0] = 1;
    MatchFlow.entryParams[0] = params;
    MatchFlow.eventBits = 1u;
    bool lit = false;
    int frames = 0;
    while (MatchFlow.eventBits && frames++ < 3000) {
        mmFlowRunScript();
        mmPresLoaderStep();
        fileQueueStep();
        mmFlowPhaseTable[1]();
        sysFadeStep();
        if (MatchFlow.phaseStep == PH_3_MAIN) lit = lit || lightCurrentSet() == &mmPresWalkOutLightSet;
    }
    EXPECT_EQ(MatchFlow.eventBits, 0u) << "the walk-out ended";
    EXPECT_TRUE(lit);
    EXPECT_EQ(mmPresWalkOutLightSet.ambient1[0], mmPresWalkOutLights[0].ambient[0]);
    EXPECT_EQ(lightCurrentSet(), own) << "the stadium's lights are back";
}

// At the group change p0's group bits change: one side's bits 3 and 4
// cleared, both sides' bit 4 set.
TEST_F(Sequence, GroupChangeBits) {
    struct Case { uint8_t p0, after; };
    const Case cases[] = {{0x19, 0x01}, {0x1A, 0x02}, {0x0B, 0x1B}, {0x03, 0x13}, {0x18, 0x18}};
    sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
    for (const Case& c : cases) {
        mmFlowReset();
        const uint8_t params[4] = {c.p0, 0, 0, 2};
        MatchFlow.entryCount = 1;
        MatchFlow.entryIds[0] = 6;
        MatchFlow.entryParams[0] = params;
        MatchFlow.eventBits = 1u << 5;
        mmFlowRunScript();
        MatchFlow.phaseStep = PG_6_GROUP_CHANGE;
        mmFlowPhaseTable[4]();
        EXPECT_EQ(MatchFlow.params[0], c.after) << std::hex << int(c.p0);
        EXPECT_EQ(MatchFlow.phaseStep, PG_7_SECOND_GROUP);
        EXPECT_EQ(MatchFlow.flags & FLOW_ANIMATE_ALL, 0u);
    }
}

// Button 0x8 in a phase ends that phase through its fade-out and stops the
// script after it: the event still waiting is never played. Button 0x4000
// in mode 9 ends only the phase it was pressed in.
TEST_F(Sequence, StopButtonEndsThePhaseAndTheScript) {
    struct Case { uint32_t button; uint32_t left; };
    const Case cases[] = {{0x8, 0}, {0x4000, 1u << 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        sysModeSet(0, SYS_MODE_9_MATCH_SHELL);
        mmFlowReset();
        static const uint8_t params[4] = {3, 1, 0, 1};
        MatchFlow.entryCount = 2;
        MatchFlow.entryIds[0] = 20;  // the camera sweep
        MatchFlow.entryIds[1] = 28;  // kick-off B
        MatchFlow.entryParams[0] = MatchFlow.entryParams[1] = params;
        MatchFlow.eventBits = (1u << 19) | (1u << 27);
        int frames = 0;
        while (MatchFlow.phaseStep != PH_3_MAIN && frames++ < 400) runFrame();
        ASSERT_EQ(MatchFlow.phaseStep, PH_3_MAIN);
        ASSERT_EQ(mmFlowCurrentEvent(), 20);
        padRecords[0].pressed = c.button;
        runFrame();
        padRecords[0].pressed = 0;
        EXPECT_EQ(MatchFlow.phaseStep, PH_4_FADE_OUT);
        while (mmFlowCurrentEvent() == 20 && frames++ < 800) runFrame();
        EXPECT_EQ(MatchFlow.eventBits, c.left);
        EXPECT_EQ(MatchFlow.flags & FLOW_STOP, 0u) << "the stop is taken with the script";
    }
}

}  // namespace
