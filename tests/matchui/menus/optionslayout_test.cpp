// The sound options and display settings screens over language 0's menu
// pack as generated: every object and text the screens look up is there, the
// values read as the rows stand, the bars stand at their levels and the
// cursor box steps one row pitch down the list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "matchui/menus/btncfg.h"
#include "matchui/menus/displayset.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/soundopts.h"
#include "matchui/menus/support.h"
#include "platform/win32/display.h"
#include "platform/win32/settings.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "support/menuframe.h"
#include "support/resultscreen.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"

// Named: the test programs build several files as one unit.
namespace optionslayout {

constexpr uint32_t kMenuPack = 0x102CC;
constexpr int kSoundBytes = 777;  // the sound options in system block 0
constexpr float kPitch = 24, kRowH = 22;  // the rows' pitch and height

const char* textOf(LayoutPart* p) {
    const Text2D* t = sprLayoutPartText(p);
    const char* s = t ? sprTextGetString(t) : nullptr;
    return s ? s : "";
}
uint8_t redOf(LayoutPart* p) {
    uint8_t c[4] = {};
    if (const Text2D* t = sprLayoutPartText(p)) sprTextGetColour(t, c);
    return c[0];
}

class OptionsLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(c9ResultScreenStart(512, 448, {1, 2, 19}, true, why)) << why;
        for (const UiLayoutPack& p : uiLayoutPacks())
            if (p.fileId == kMenuPack) pack = uiLayoutPackFile(p);
        ASSERT_NE(sprLayoutPackRegister(kMenuPack, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        sysModeSet(0, SYS_MODE_4_MAIN_MENU);
        mmMenuPad = 0;
        saved = dbBlocks.block[0];
        std::memset(block0, 0, sizeof block0);
        dbBlocks.block[0] = block0;
        mmSoundOptionsReset();
        mmDisplayReset();
    }
    void TearDown() override {
        mmSoundOptionsReset();
        mmDisplayReset();
        dbBlocks.block[0] = saved;
        sprLayoutReset();
    }
    template <typename Screen>
    static void frame(Screen screen, uint32_t dir = 0) {
        mdslDirRepeat[0] = dir;
        screen();
        sysFadeStep();
        mdslDirRepeat[0] = 0;
        c9MenuFrame(false);
    }
    static float cursorY(MnCursor* c) {
        SprRect r{};
        return mnCmncsrGetRect(c, &r) ? r.y : -1000.0f;
    }
    PackBytes pack;
    uint8_t block0[4096];
    uint8_t* saved = nullptr;
};

TEST_F(OptionsLayout, SoundOptionsFindTheirRowsBarsAndCursorInTheMenuPack) {
    const uint8_t options[7] = {1, 2, 10, 15, 0, 0, 1};
    std::memcpy(block0 + kSoundBytes, options, sizeof options);
    auto screen = [] { mmSoundOptionsScreen(); };
    for (int i = 0; i < 200 && mmSoundOpts.state != 2; i++) frame(screen);
    ASSERT_EQ(mmSoundOpts.state, 2u);
    for (int k = 0; k < 4; k++) EXPECT_NE(mmSoundOpts.objects[k], nullptr) << "object " << k;
    for (int t = 0; t < SO_TEXTS; t++) EXPECT_NE(mmSoundOpts.texts[t], nullptr) << "text " << t;
    // Output mode 1, row 2's stored 2, row 3's stored 1 (read through the
    // exchange of 1 and 2: value 2).
    EXPECT_STREQ(textOf(mmSoundOpts.texts[7]), "Mono");
    EXPECT_STREQ(textOf(mmSoundOpts.texts[8]), "Medium");
    EXPECT_STREQ(textOf(mmSoundOpts.texts[9]), "OFF");
    EXPECT_STREQ(textOf(mmSoundOpts.texts[4]), "Commentary Volume");
    const int levels[SO_BARS] = {10, 15, 0};
    for (int b = 0; b < SO_BARS; b++) {
        ASSERT_NE(mmSoundOpts.bars[b], nullptr) << b;
        EXPECT_EQ(sprLayoutGetStep(mmSoundOpts.bars[b]), levels[b]) << "bar " << b;
    }
    ASSERT_NE(mmSoundOpts.menuCursor, nullptr);
    const float top = cursorY(mmSoundOpts.menuCursor);
    for (int row = 1; row < SO_ROWS; row++) {
        frame(screen, MDSL_DOWN);
        ASSERT_EQ(mmSoundOpts.cursor, row);
        EXPECT_FLOAT_EQ(cursorY(mmSoundOpts.menuCursor), top + kPitch * float(row)) << "row " << row;
        // The cursor's row is lettered light, the rest dark.
        EXPECT_EQ(redOf(mmSoundOpts.texts[row]), 255) << "row " << row;
        EXPECT_EQ(redOf(mmSoundOpts.texts[row - 1]), 0) << "row " << row - 1;
        // The value arrows stand inside the cursor's row.
        for (int slot = 0; slot < 2; slot++) {
            float x = 0, y = 0;
            mmArrowSlotGetXY(slot, &x, &y);
            EXPECT_GT(y, top + kPitch * float(row)) << "arrow " << slot << " on row " << row;
            EXPECT_LT(y, top + kPitch * float(row) + kRowH) << "arrow " << slot << " on row " << row;
        }
    }
    // A level moved is a bar stepped.
    frame(screen, MDSL_LEFT);
    EXPECT_EQ(sprLayoutGetStep(mmSoundOpts.bars[2]), 0) << "stadium volume stays at its floor";
    frame(screen, MDSL_UP);
    frame(screen, MDSL_UP);
    frame(screen, MDSL_LEFT);
    frame(screen);
    EXPECT_EQ(sprLayoutGetStep(mmSoundOpts.bars[0]), 9);
}

std::vector<DisplayModeSize> gModes = {{640, 480}, {800, 600}, {1024, 768}};
bool listed(int i, uint32_t* w, uint32_t* h) {
    if (i < 0 || i >= int(gModes.size())) return false;
    *w = gModes[size_t(i)].width;
    *h = gModes[size_t(i)].height;
    return true;
}
int listedCount() { return int(gModes.size()); }
int listedAdapter(int i, uint32_t* w, uint32_t* h, uint32_t* format) {
    if (!listed(i, w, h)) return 0;
    *format = PC_FMT_X8R8G8B8;
    return 1;
}
const DisplayModeSource kModes = {listed, listedCount, listedAdapter};

TEST_F(OptionsLayout, DisplaySettingsFindTheirRowsAndCursorInTheMenuPack) {
    pcSettingsDefaults();
    pcEnumDisplayModesFrom(&kModes);
    auto screen = [] { mmDisplaySettingsScreen(); };
    for (int i = 0; i < 200 && mmDisplayWork.state != 3; i++) frame(screen);
    ASSERT_EQ(mmDisplayWork.state, 3u);
    for (int k = 0; k < DS_OBJECTS; k++) EXPECT_NE(mmDisplayWork.objects[k], nullptr) << "object " << k;
    for (int t = 0; t < DS_TEXTS; t++) EXPECT_NE(mmDisplayWork.texts[t], nullptr) << "text " << t;
    EXPECT_STREQ(textOf(mmDisplayWork.texts[0]), "Screen");
    EXPECT_STREQ(textOf(mmDisplayWork.texts[8]), "Confirm");
    char want[32];
    mmDisplayValueText(DS_ROW_2_RESOLUTION, want, int(sizeof want));
    EXPECT_STREQ(textOf(mmDisplayWork.texts[5]), want);
    mmDisplayValueText(DS_ROW_4_BRIGHTNESS, want, int(sizeof want));
    EXPECT_STREQ(textOf(mmDisplayWork.texts[7]), want);
    ASSERT_NE(mmDisplayWork.menuCursor, nullptr);
    const float top = cursorY(mmDisplayWork.menuCursor);
    for (uint32_t row = 1; row < DS_ROWS; row++) {
        frame(screen, MDSL_DOWN);
        ASSERT_EQ(mmDisplayWork.cursorRow, row);
        EXPECT_FLOAT_EQ(cursorY(mmDisplayWork.menuCursor), top + kPitch * float(row)) << "row " << row;
        EXPECT_EQ(redOf(mmDisplayWork.texts[row - 1]), 255) << "the label of row " << row;
        EXPECT_EQ(redOf(mmDisplayWork.texts[3 + row]), 255) << "the value of row " << row;
    }
    // The brightness one step up reads anew in its value.
    frame(screen, MDSL_RIGHT);
    mmDisplayValueText(DS_ROW_4_BRIGHTNESS, want, int(sizeof want));
    EXPECT_STREQ(textOf(mmDisplayWork.texts[7]), want);
    EXPECT_STREQ(want, "9");
}

}  // namespace optionslayout

namespace optionslayout {

// The button configuration over the menu pack: the settings row under the
// cursor lettered light, its label and value; down to row 6 the list and
// the picture row scroll three rows up together and the rows above the
// four-row window are not shown.
TEST_F(OptionsLayout, ButtonConfigurationSettingsLightTheirRowAndScrollWithThePicture) {
    constexpr float kButtonPitch = 22;
    mmBtnCfgReset();
    auto screen = [] { mmBtnCfgScreen(); };
    for (int i = 0; i < 200 && mmBtnCfgDriverStep != 2; i++) frame(screen);
    ASSERT_EQ(mmBtnCfgDriverStep, 2);
    for (int k = 0; k < 9; k++) EXPECT_NE(mmBtnCfg.objects[k], nullptr) << "object " << k;
    // Up from the top row goes to the settings' row 6, up again to row 3 (4 and 5 unused), up to row 2.
    frame(screen, MDSL_UP);
    ASSERT_EQ(mmBtnCfg.focus, BC_FOCUS_SETTINGS);
    ASSERT_EQ(mmBtnCfg.settingRow, 6);
    for (int f = 0; f < 8; f++) frame(screen);  // the scroll runs its four frames
    float list[4], picture[4];
    sprLayoutGetPosition(mmBtnCfg.objects[3], list);
    sprLayoutGetPosition(mmBtnCfg.objects[4], picture);
    EXPECT_FLOAT_EQ(list[1], -3 * kButtonPitch) << "the list three rows up";
    EXPECT_FLOAT_EQ(picture[1], list[1]) << "the picture row with it";
    EXPECT_EQ(redOf(mmBtnCfg.texts[26]), 255) << "row 6's label lit";
    EXPECT_EQ(redOf(mmBtnCfg.texts[30]), 255) << "row 6's value lit";
    EXPECT_EQ(redOf(mmBtnCfg.texts[22]), 0) << "row 2's label dark";
    for (int r = 0; r < 3; r++)
        EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmBtnCfg.texts[20 + r])), 0) << "row " << r << " above the window";
    EXPECT_EQ(sprTextIsVisible(sprLayoutPartText(mmBtnCfg.texts[26])), 1);
    frame(screen, MDSL_UP);
    frame(screen, MDSL_UP);
    ASSERT_EQ(mmBtnCfg.settingRow, 2);
    EXPECT_EQ(redOf(mmBtnCfg.texts[22]), 255) << "row 2's label lit";
    EXPECT_EQ(redOf(mmBtnCfg.texts[29]), 255) << "row 2's value lit";
    EXPECT_EQ(redOf(mmBtnCfg.texts[30]), 0) << "row 6's value dark again";
    EXPECT_EQ(redOf(mmBtnCfg.texts[26]), 0);
    mmBtnCfgFree();
    mmBtnCfgReset();
}

}  // namespace optionslayout
