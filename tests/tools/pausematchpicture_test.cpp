// The pause menu over the paused match: the stadium, pitch, goals, ball and
// two sides' players as the frame stood when the match stopped, then the
// menu's own darkening and panel drawn over it in the same scene, on the
// software device. The picture is exactly the golden one; C9_WRITE_GOLDEN=1
// writes it anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/control/padcontrol.h"
#include "matchpicture.h"
#include "matchui/menupages.h"
#include "matchui/pauseflags.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/menudata.h"
#include "support/golden.h"
#include "support/reset.h"
#include "ui/cursor.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

constexpr uint16_t kRed = 0x801F, kBlue = 0x8000 | 31 << 10, kWhite = 0xFFFF, kBlack = 0x8000;

// Open play from the main stand: three players a side on either flank, the
// ball with the left group, where the menu's panel leaves them in view.
MpShot pausedShot() {
    MpShot s;
    const float eye[3] = {0, -2600, 11000}, at[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++) {
        s.eye[i] = eye[i];
        s.target[i] = at[i];
    }
    s.fov = 0.75f;
    s.ballAt[0] = -3300.0f;
    s.ballAt[2] = 600.0f;
    s.ballAt[1] = -28.0f;
    s.kits.push_back({{kRed, kWhite, kRed, kWhite, kWhite, kRed, kWhite, kWhite, kWhite}});
    s.kits.push_back({{kBlue, kBlack, kBlue, kBlack, kBlack, kBlue, kBlack, kBlack, kBlack}, 2});
    const struct {
        float x, z, turn;
        int kit;
    } kPlayers[] = {{-3600, 500, 1.6f, 0}, {-3000, -1200, 1.2f, 0}, {-3900, 1800, 1.5f, 0},
                    {3500, 300, -1.6f, 1}, {3100, -1500, -1.9f, 1}, {3900, 1500, -1.4f, 1}};
    for (const auto& p : kPlayers) {
        MpPerson person{{p.x, 0, p.z}, p.turn};
        person.kit = p.kit;
        s.persons.push_back(person);
    }
    return s;
}

void uiFrame(bool draw) {
    taskRunUpdateList();
    taskRunDrawList();
    sprUpdateAll();
    if (draw) {
        sprDrawLayer2();
        sprDrawLayer0();
        sprDrawLayer3();
        sprDrawLayer1();
    }
}

// The match frame alone in `frame`, the menu over it in `picture`; "" or what failed.
std::string drawPausedMatch(std::vector<uint32_t>& frame, std::vector<uint32_t>& picture) {
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    std::string why = mpOpen(false);
    if (!why.empty()) return why;
    pcSetRenderSize(MP_WIDTH, MP_HEIGHT);
    grProbeTexFactor();
    if (!c9MenuDataLoad(why)) return why;
    if (!c9MenuLayoutsRegister({MP_PAUSE_LAYOUT})) return "no pause layout";
    static std::vector<PackBytes> packs;
    packs.clear();
    for (int row : {1, 2, 11, 12}) {
        packs.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                memGetCurrentHeap()))
            return "a text pack was refused";
    }
    mpMenuPagesReset();
    mnPageReset();
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
    mnPauseWork = nullptr;
    if (!mnPauseOpen() || !mnPauseWork) return "the menu did not open";
    mnPauseSetCursorMode(2);  // the cursor held still for the picture
    for (int f = 0; f < 8; f++) uiFrame(false);
    if (mnPauseWork->fade.direction != MN_PAGE_FADE_IDLE) return "still fading";
    texFlushPending();
    // The paused frame stays in the back buffer; the menu is drawn over it.
    why = mpDrawShot(pausedShot(), frame);
    if (!why.empty()) return why;
    hostGfxSetRenderTarget(hostGfxBackBuffer(), hostGfxAutoDepth());
    if (hostGfxBeginScene() != HG_OK) return "no scene";
    hostGfxClear(HG_CLEAR_ZBUFFER, 0, 1.0f, 0);
    uiFrame(true);
    hostGfxEndScene();
    picture.assign(size_t(MP_WIDTH) * MP_HEIGHT, 0);
    if (!hostGfxReadSurface(hostGfxBackBuffer(), picture.data(), picture.size())) return "no read";
    for (uint32_t& p : frame) p |= 0xff000000u;
    for (uint32_t& p : picture) p |= 0xff000000u;
    mnPauseClose(-1);
    mpClose();
    sprLayoutReset();
    sprResPackReset();
    c9Reset();
    return "";
}

uint32_t luma(uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

TEST(PauseMatchPicture, TheMenuOverThePausedMatchMatchesTheGoldenPicture) {
    std::vector<uint32_t> frame, a, frame2, b;
    ASSERT_EQ(drawPausedMatch(frame, a), "");
    ASSERT_EQ(drawPausedMatch(frame2, b), "");
    EXPECT_EQ(a, b) << "the same picture every run";
    // The match is there under the menu: beside the panel each pixel is the
    // frame's own, darker, and the frame itself is more than one colour.
    int differs = 0;
    for (uint32_t p : frame) differs += p != frame[0];
    EXPECT_GT(differs, int(MP_WIDTH * MP_HEIGHT / 4)) << "the match frame is drawn";
    const size_t corner = size_t(MP_HEIGHT - 20) * MP_WIDTH + 20;
    EXPECT_LT(luma(a[corner]), luma(frame[corner])) << "darkened beside the menu";
    EXPECT_GT(luma(a[corner]), 0u) << "but still seen";
    const size_t middle = size_t(MP_HEIGHT / 2) * MP_WIDTH + MP_WIDTH / 2;
    EXPECT_NE(a[middle], frame[middle]) << "the menu's panel is drawn over the pitch";
    c9ExpectGolden(a, MP_WIDTH, MP_HEIGHT, "pause_menu_over_paused_match.png");
}

}  // namespace
