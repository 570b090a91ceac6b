// The in-match camera options: the kinds the unlocks, the controllers and an
// online match offer; the followed controller stepping over pads without a
// side; the kind's joined text; the fan's sway; and the menu reached from the
// pause menu, whose every change reaches the paused picture in one frame of
// scene update, whose cancel goes back to the game options' camera and whose
// decide stores it there.
#include "matchui/pause/camoptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/camera/director.h"
#include "match/control/padcontrol.h"
#include "matchui/menupages.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "matchui/unlocks.h"
#include "net/online/online.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/textpackfile.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"

namespace {

constexpr int kUp = 0, kRight = 2, kLeft = 3, kDecide = 5, kBack = 6, kZoomDown = 7, kZoomUp = 8;
constexpr uint32_t kDecideSound = 0x84008400, kBackSound = 0x84008401, kValueSound = 0x8400f803;
constexpr FileId kPack = 0x10780;

void onPitch(int record, uint8_t pad, uint8_t side, uint8_t person) {
    PadControlRecords[record].padSlot = pad;
    PadControlRecords[record].team = side;
    PadControlRecords[record].firstPerson = uint8_t(side ? 12 : 1);
    PadControlRecords[record].person = person;
}

struct Unlocks {
    bool dynamic, playerEye;
};
void unlock(const Unlocks& u) {
    mmSetExtraUnlocked(9, u.dynamic ? 1 : 0);
    mmSetExtraUnlocked(10, u.playerEye ? 1 : 0);
}

class CamOptionKinds : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        plPadControlReset();
        PauseSetup.kind = 0;
        dbBlocks.block[0] = block0;
    }
    void TearDown() override {
        unlock({false, false});
        dbBlocks.block[0] = nullptr;
    }
    uint8_t block0[2048] = {};
};

// Kinds 4 and 12 are offered only as their unlocks, the controllers and an
// online match allow; every other kind wraps round the thirteen.
TEST_F(CamOptionKinds, StepsSkipWhatIsNotOffered) {
    struct Case {
        const char* what;
        uint8_t from;
        int d;
        Unlocks unlocks;
        int pads;
        int noPerson;
        uint8_t pauseKind;
        uint8_t expect;
    };
    const Case cases[] = {
        {"kind 11 without unlocks", 11, 1, {false, false}, 1, 0, 0, 0},
        {"back from kind 0 without unlocks", 0, -1, {false, false}, 1, 0, 0, 11},
        {"kind 11 with the player's eye and one pad", 11, 1, {false, true}, 1, 0, 0, 12},
        {"back from 0 with the player's eye", 0, -1, {false, true}, 1, 0, 0, 12},
        {"the player's eye with two pads", 11, 1, {false, true}, 2, 0, 0, 0},
        {"the player's eye with nobody controlled", 11, 1, {false, true}, 1, 1, 0, 0},
        {"kind 3 without the dynamic camera", 3, 1, {false, false}, 1, 0, 0, 5},
        {"back from 5 without the dynamic camera", 5, -1, {false, false}, 1, 0, 0, 3},
        {"kind 3 with the dynamic camera", 3, 1, {true, false}, 1, 0, 0, 4},
        {"the dynamic camera online", 3, 1, {true, false}, 1, 0, PAUSE_KIND_ONLINE, 5},
        {"an ordinary step", 7, 1, {false, false}, 1, 0, 0, 8},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        for (int i = 0; i < c.pads; i++) onPitch(i, uint8_t(i), uint8_t(i & 1), 2);
        unlock(c.unlocks);
        PauseSetup.kind = c.pauseKind;
        EXPECT_EQ(hudOptStepKind(c.from, c.d, c.noPerson), c.expect) << c.what;
    }
}

// The camera follows a pad that holds a controller slot with a side on the
// pitch, or none (8); the others are stepped over both ways.
TEST_F(CamOptionKinds, FollowedPadStepsOverPadsWithoutASide) {
    onPitch(0, 0, 0, 2);
    onPitch(1, 3, 1, 14);
    onPitch(2, 5, 0, 3);
    PadControlRecords[2].firstPerson = 255;  // pad 5 holds a slot with no side on the pitch
    const uint8_t up[] = {0, 3, CAMOPT_VALUE_NONE, 0};
    uint8_t v = CAMOPT_VALUE_NONE;
    for (uint8_t e : up) {
        v = hudOptStepValue(v, 1);
        EXPECT_EQ(v, e);
    }
    EXPECT_EQ(hudOptStepValue(CAMOPT_VALUE_NONE, -1), 3);
    EXPECT_EQ(hudOptStepValue(0, -1), CAMOPT_VALUE_NONE);
    plPadControlReset();
    EXPECT_EQ(hudOptStepValue(CAMOPT_VALUE_NONE, 1), CAMOPT_VALUE_NONE) << "nobody to follow";
}

// The fan sways with the frame counter: a quarter of its period (64 frames)
// swings it furthest, less as the zoom closes in, and turns it by the spread.
TEST(CamOptionFan, SwayAndDirectionByFrameAndZoom) {
    struct Case {
        uint32_t frame;
        int zoom;
        float offset;
        int32_t direction;
    };
    const Case cases[] = {
        {0, 0, 0, 16384}, {64, 0, 55, 16384 - 4096}, {64, 9, 10, 16384 - 4096 - 8755},
        {192, 5, -30, 16384 + 4096 + 4864}, {128, 3, 0, 16384},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(hudOptFanOffset(c.frame, c.zoom), c.offset, 0.01f) << "frame " << c.frame << " zoom " << c.zoom;
        EXPECT_NEAR(hudOptFanDirection(c.frame, c.zoom), c.direction, 1) << "frame " << c.frame << " zoom " << c.zoom;
    }
}

TEST(CamOptionTable, WideKindsAreTheHighClass) {
    for (uint8_t k = 0; k < CAMOPT_KINDS; k++) {
        PauseSetup.savedCamera[0] = k;
        EXPECT_EQ(hudOptCameraKindHigh(), k >= 9 && k <= 11 ? 1 : 0) << "kind " << int(k);
    }
    PauseSetup.savedCamera[0] = 0;
    // The zooming kinds.
    const uint8_t zooms[CAMOPT_KINDS] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int k = 0; k < CAMOPT_KINDS; k++) EXPECT_EQ(CamKindTable[k].zoom, zooms[k]) << "kind " << k;
}

class CamMenu : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT, MN_ARROW_DEF}));
        std::vector<fixture::Item> camera{{0x02, 0, "BROAD"}, {0x03, 0, "LOW"},   {0x04, 0, "MID"},
                                          {0x05, 0, "HIGH"},  {0x0b, 0, "STAND"}, {0x16, 0, "EYE"},
                                          {0x17, 0, "AUTO"},  {0x18, 0, " / "},   {0x0a, 0, "CLOSE"}};
        const PackBytes pack = fixture::packFile({fixture::groupFile(0x0e, camera),
                                                  fixture::groupFile(0x6c, {{0x67, 0, "P%d"}, {0x38, 0, "STD"}})});
        ASSERT_NE(sprResPackRegister(kPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        PauseSetup.kind = 0;
        PauseSetup.seqStep = 2;  // the pause menu stands
        plPadControlReset();
        onPitch(0, 0, 0, 2);
        onPitch(1, 1, 1, 14);
        onlInterimSetNetBusy(0);
        dbBlocks.block[0] = block0;
        options()[5] = 1, options()[6] = 4, options()[7] = 8;
        CameraTypeOption = 2, CameraZoomOption = 3, CameraLockPad = 0;
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        frames(6);
    }
    void TearDown() override {
        if (hudPauseScreenWork) {
            press(kBack);
            settle();
        }
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
        unlock({false, false});
        onlInterimSetNetBusy(0);
        dbBlocks.block[0] = nullptr;
    }
    static uint8_t* options() { return dbGetGameOptions(); }
    // One frame: the tasks, then the pause sequence that copies a changed camera.
    static void frame() {
        taskRunUpdateList();
        sceneFrames += PauseSetup.sceneUpdateFlag ? 1 : 0;
        EXPECT_LE(PauseSetup.sceneUpdateFlag, 1) << "the scene update switch is on or off";
        pauseSequenceStep();
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    static void press(int button) {
        mnPadEvSend(0, button, button == kDecide || button == kBack ? PADEV_PRESS : PADEV_REPEAT);
        frame();
    }
    static bool played(uint32_t id) {
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    static CamOptionsWork* w() { return hudOptWork(); }
    static void open() {
        ASSERT_EQ(hudOptMenuOpen(0, kDecide, PADEV_PRESS, -1), PADEV_CONSUMED);
        ASSERT_NE(w(), nullptr);
        frames(4);
        sceneFrames = 0;
    }
    static std::string shown(int item) {
        const MatchMenuItem& it = w()->items[item];
        Text2D* t = it.part ? sprLayoutPartText(it.part) : nullptr;
        return t && sprTextGetString(t) ? sprTextGetString(t) : "";
    }
    static uint8_t colour(int item) { return w()->items[item].colour; }
    static int arrowsShown() {
        int n = 0, arrows = 0;
        const MatchMenuPage& p = w()->page;
        for (int i = 0; i < p.extraCount; i++) {
            if (p.types[i] != MN_PAGE_EXTRA_ARROW) continue;
            arrows++;
            n += sprLayoutIsVisible(static_cast<Layout2D*>(p.objects[p.objectCount + i]));
        }
        EXPECT_EQ(arrows, 2) << "the zoom row's two arrows";
        return n;
    }
    static void settle() {
        for (int i = 0; i < 120 && hudPauseScreenWork; i++) frame();
        frames(2);
    }
    static int sceneFrames;
    uint8_t block0[2048] = {};
};
int CamMenu::sceneFrames = 0;

// The pause menu's camera item opens the menu, which starts from the camera
// the match films with and shows the kind's joined text, the followed pad
// and the zoom.
TEST_F(CamMenu, ThePauseMenusCameraItemOpensOnTheMatchsCamera) {
    const int at = mnPauseFindItem(PAUSE_T_CAMERA);
    ASSERT_GE(at, 0) << "the ordinary pause menu has the camera item";
    bool bound = false;
    for (int i = 0; i < PAUSE_STORE_A_ROWS; i++)
        bound = bound || (PauseRowStoreA[i].label == PAUSE_T_CAMERA && PauseRowStoreA[i].routine == hudOptMenuOpen);
    EXPECT_TRUE(bound) << "the item opens the camera options";
    open();
    EXPECT_TRUE(played(kDecideSound));
    EXPECT_EQ(PauseSetup.savedCamera[0], 2);
    EXPECT_EQ(PauseSetup.savedCamera[1], 0);
    EXPECT_EQ(PauseSetup.savedCamera[2], 3);
    EXPECT_EQ(shown(CAMOPT_ITEM_KIND), "BROAD / HIGH");
    EXPECT_EQ(shown(CAMOPT_ITEM_VALUE), "P1");
    EXPECT_EQ(shown(CAMOPT_ITEM_ZOOM), "3");
    EXPECT_EQ(colour(CAMOPT_ITEM_KIND), 7) << "the cursor's row";
    EXPECT_EQ(colour(CAMOPT_ITEM_VALUE), 6);
    EXPECT_EQ(colour(CAMOPT_ITEM_ZOOM), 6) << "kind 2 zooms";
    EXPECT_EQ(sceneFrames, 0) << "nothing changed, the scene stands";
}

// A change is redrawn at once and reaches the match's camera in exactly one
// frame of scene update, two frames later.
TEST_F(CamMenu, EveryChangeReachesThePausedPictureInOneFrameOfSceneUpdate) {
    open();
    press(kRight);
    EXPECT_EQ(PauseSetup.savedCamera[0], 3);
    EXPECT_EQ(shown(CAMOPT_ITEM_KIND), "CLOSE") << "redrawn at once";
    EXPECT_TRUE(played(kValueSound));
    EXPECT_EQ(CameraTypeOption, 2) << "not yet in the match";
    frames(6);
    EXPECT_EQ(CameraTypeOption, 3);
    EXPECT_EQ(sceneFrames, 1) << "one frame of scene update";
    EXPECT_EQ(PauseSetup.cameraChanged, 0);
    EXPECT_EQ(PauseSetup.sceneUpdateFlag, 0);
    // The zoom keys wrap 0..9 and reach the match the same way.
    sceneFrames = 0;
    for (int i = 0; i < 7; i++) press(kZoomUp);
    EXPECT_EQ(PauseSetup.savedCamera[2], 0) << "3 + 7 wraps to 0";
    EXPECT_EQ(shown(CAMOPT_ITEM_ZOOM), "STD");
    press(kZoomDown);
    EXPECT_EQ(PauseSetup.savedCamera[2], 9);
    frames(6);
    EXPECT_EQ(CameraZoomOption, 9);
    // The follow row: down to it, then step the pad.
    press(kUp);
    ASSERT_EQ(w()->row, CAMOPT_ROW_VALUE);
    EXPECT_EQ(colour(CAMOPT_ITEM_VALUE), 7);
    press(kRight);
    EXPECT_EQ(PauseSetup.savedCamera[1], 1);
    EXPECT_EQ(shown(CAMOPT_ITEM_VALUE), "P2");
    frames(6);
    EXPECT_EQ(CameraLockPad, 1u) << "the camera follows pad 1";
    EXPECT_EQ(CameraZoomOption, 9) << "the zoom stays";
    press(kRight);
    EXPECT_EQ(shown(CAMOPT_ITEM_VALUE), "AUTO");
    frames(6);
    EXPECT_EQ(CameraLockPad, CAM_LOCK_OFF);
}

// A kind that does not zoom hides the fan, greys the zoom row and leaves
// the zoom keys without effect.
TEST_F(CamMenu, KindsWithoutZoomHideTheFanAndIgnoreTheZoomKeys) {
    CameraTypeOption = 5;
    open();
    EXPECT_EQ(colour(CAMOPT_ITEM_ZOOM), 1);
    EXPECT_EQ(colour(CAMOPT_ITEM_ZOOM_LABEL), 1);
    EXPECT_EQ(w()->fan->visible, 0);
    EXPECT_EQ(arrowsShown(), 0) << "the zoom's arrows hidden";
    press(kZoomUp);
    EXPECT_EQ(PauseSetup.savedCamera[2], 3);
    EXPECT_EQ(PauseSetup.cameraChanged, 0);
    press(kLeft);  // back to kind 3, which zooms
    EXPECT_EQ(w()->fan->visible, 1);
    EXPECT_EQ(arrowsShown(), 2);
    EXPECT_EQ(colour(CAMOPT_ITEM_ZOOM), 6);
}

// The player's-eye kind closes the follow row: greyed, a single space, and
// the cursor stays on the kind. Online the row is closed as well.
TEST_F(CamMenu, PlayerEyeAndOnlineCloseTheFollowRow) {
    unlock({false, true});
    plPadControlReset();
    onPitch(0, 0, 0, 2);
    CameraTypeOption = 11;
    open();
    press(kRight);
    ASSERT_EQ(PauseSetup.savedCamera[0], CAMOPT_KIND_PLAYER_EYE);
    EXPECT_EQ(shown(CAMOPT_ITEM_VALUE), " ");
    EXPECT_EQ(colour(CAMOPT_ITEM_VALUE), 1);
    EXPECT_EQ(colour(CAMOPT_ITEM_VALUE_LABEL), 1);
    press(kUp);
    EXPECT_EQ(w()->row, CAMOPT_ROW_KIND);
    press(kRight);
    EXPECT_EQ(PauseSetup.savedCamera[0], 0);
    press(kUp);
    EXPECT_EQ(w()->row, CAMOPT_ROW_VALUE) << "open again with another kind";
    press(kUp);
    PauseSetup.kind = PAUSE_KIND_ONLINE;
    press(kUp);
    EXPECT_EQ(w()->row, CAMOPT_ROW_KIND) << "online the follow row cannot be reached";
}

// Cancel goes back to the game options' camera, not to the one at opening;
// decide stores the chosen camera in the game options. Either fades the
// menu out, and it ends three frames after the fade once the match has
// taken the camera.
TEST_F(CamMenu, CancelRestoresTheGameOptionsCameraAndDecideStoresIt) {
    open();
    press(kRight);
    press(kZoomUp);
    press(kBack);
    EXPECT_TRUE(played(kBackSound));
    EXPECT_EQ(PauseSetup.savedCamera[0], 1);
    EXPECT_EQ(PauseSetup.savedCamera[2], 4);
    EXPECT_EQ(PauseSetup.savedCamera[1], CAMOPT_VALUE_NONE);
    EXPECT_EQ(shown(CAMOPT_ITEM_KIND), "BROAD / MID");
    int left = 0;
    while (hudOptWork() && left < 30) {
        frame();
        left++;
    }
    EXPECT_EQ(hudOptWork(), nullptr);
    EXPECT_GE(left, 7) << "four frames of fade, then three";
    EXPECT_LE(left, 10);
    EXPECT_EQ(CameraTypeOption, 1);
    EXPECT_EQ(CameraZoomOption, 4);
    EXPECT_EQ(CameraLockPad, CAM_LOCK_OFF);
    EXPECT_EQ(options()[5], 1) << "cancel keeps the game options";
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(PauseSetup.sceneUpdateFlag, 0);

    open();
    press(kRight);  // kind 1 -> 2
    press(kZoomDown);  // zoom 4 -> 3
    press(kDecide);
    EXPECT_EQ(PauseSetup.cameraChanged, 1) << "the match takes it at the next scene update";
    EXPECT_EQ(options()[5], 2);
    EXPECT_EQ(options()[6], 3);
    EXPECT_EQ(options()[7], CAMOPT_VALUE_NONE);
    settle();
    EXPECT_EQ(CameraTypeOption, 2);
    EXPECT_EQ(CameraZoomOption, 3);
    // Game options past the tables (an old save) give the default kind, zoom 0 and no pad.
    options()[5] = CAMOPT_KINDS, options()[6] = CAMOPT_ZOOMS, options()[7] = 9;
    open();
    press(kBack);
    EXPECT_EQ(PauseSetup.savedCamera[0], 2);
    EXPECT_EQ(PauseSetup.savedCamera[2], 0);
    EXPECT_EQ(PauseSetup.savedCamera[1], CAMOPT_VALUE_NONE);
    settle();
}

// The fan: eight wedges side by side from its centre to the circle of 50,
// centred on the direction of the frame's sway, white with their rim at
// alpha 32 and their centre at the menu's fade; the group sways with them.
TEST_F(CamMenu, TheFansWedgesSpanTheCircleAboveItsCentre) {
    open();
    const double q = 6.283185307 / 65536.0;
    auto angle = [](const SprVec4& v) { return std::atan2(-double(v.y), double(v.x)); };
    // Which frame the last step swayed by: its direction puts wedge 0's first edge.
    const double edge = angle(w()->fanSprites[0]->corners[1]);
    const int zoom = PauseSetup.savedCamera[2];
    int swayFrame = -1;
    for (uint32_t f = taskFrameCountGet() - 2; f <= taskFrameCountGet(); f++) {
        const double want = (hudOptFanDirection(f, zoom) - 8448) * q;
        if (std::fabs(std::remainder(edge - want, 6.283185307)) < 1e-3) swayFrame = int(f);
    }
    ASSERT_GE(swayFrame, 0) << "wedge 0 starts half the fan's span before its direction";
    for (int k = 0; k < CAMOPT_FAN_SPRITES; k++) {
        const Sprite2D* sp = w()->fanSprites[k];
        ASSERT_NE(sp, nullptr);
        const double first = edge + 2 * 1056 * k * q;
        EXPECT_FLOAT_EQ(sp->corners[0].x, 0);
        EXPECT_FLOAT_EQ(sp->corners[0].y, 0);
        EXPECT_NEAR(sp->corners[1].x, 50 * std::cos(first), 0.01) << "wedge " << k;
        EXPECT_NEAR(sp->corners[1].y, -50 * std::sin(first), 0.01) << "wedge " << k;
        EXPECT_NEAR(sp->corners[2].x, 50 * std::cos(first + 2 * 1056 * q), 0.01) << "wedge " << k;
        EXPECT_NEAR(sp->corners[2].y, -50 * std::sin(first + 2 * 1056 * q), 0.01) << "wedge " << k;
        EXPECT_NEAR(sp->corners[3].x, 50 * std::cos(first + 1056 * q), 0.01) << "wedge " << k;
        EXPECT_NEAR(sp->corners[3].y, -50 * std::sin(first + 1056 * q), 0.01) << "wedge " << k;
        for (int c = 1; c < 4; c++) {
            EXPECT_EQ(sp->colours[c][0], 255);
            EXPECT_EQ(sp->colours[c][2], 255);
            EXPECT_EQ(sp->colours[c][3], 32) << "the rim is faint";
        }
        EXPECT_EQ(sp->colours[0][3], w()->fade.alpha) << "the centre follows the fade";
    }
    EXPECT_EQ(w()->fade.alpha, 255) << "faded in";
    float at[4];
    sprGroupGetPosition(w()->fan, at);
    EXPECT_NEAR(at[0], w()->fanCentre[0] + hudOptFanOffset(uint32_t(swayFrame), zoom), 0.01);
    EXPECT_FLOAT_EQ(at[1], w()->fanCentre[1]);
    // Its centre: the middle of the anchor's foot, 10 above it.
    float anchor[4];
    ASSERT_NE(sprLayoutGetPartRect(mnPageLayout(&w()->page, 0), 11, anchor), nullptr);
    EXPECT_FLOAT_EQ(w()->fanCentre[0], anchor[0] + anchor[2] / 2);
    EXPECT_FLOAT_EQ(w()->fanCentre[1], anchor[1] + anchor[3] - 10);
}

// The kind's text alone or joined, and nothing written without room.
TEST_F(CamMenu, KindTextsJoinTheirTwoWords) {
    char s[32];
    hudOptKindText(1, s, sizeof s);
    EXPECT_STREQ(s, "BROAD / MID");
    hudOptKindText(5, s, sizeof s);
    EXPECT_STREQ(s, "STAND");
    hudOptKindText(CAMOPT_KINDS, s, sizeof s);
    EXPECT_STREQ(s, "") << "past the table";
    char none[4] = "XY";
    hudOptKindText(1, none, 0);
    EXPECT_STREQ(none, "XY");
}

// While the network is busy every key is taken and changes nothing.
TEST_F(CamMenu, KeysChangeNothingWhileTheNetworkIsBusy) {
    open();
    onlInterimSetNetBusy(1);
    press(kRight);
    press(kZoomUp);
    press(kDecide);
    EXPECT_EQ(PauseSetup.savedCamera[0], 2);
    EXPECT_EQ(PauseSetup.savedCamera[2], 3);
    EXPECT_NE(hudOptWork(), nullptr);
    onlInterimSetNetBusy(0);
}

}  // namespace
