// The match overlay: its record (the element registry, the fade-out, the
// slots), the task and its request dispatch, the widget kit's timers and part
// arrays, the style, the scoreboard on the generated style layout, the score
// pop-up, the notices, the message window and the shoot-out tally.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/replaypanel.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pauseflags.h"
#include "matchui/officials.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/elementcalls.h"
#include "matchui/overlay/gauges.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/intro.h"
#include "matchui/overlay/message.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/scoreboard.h"
#include "matchui/overlay/scorepopup.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/overlay/subsdisplay.h"
#include "matchui/overlay/personcaptions.h"
#include "matchui/overlay/playercard.h"
#include "match/teamai/absence.h"
#include "match/core/person.h"
#include "match/camera/records/stats.h"
#include "support/records.h"
#include "ui/menuquery.h"
#include "ui/menucolour.h"
#include "match/control/padcontrol.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "ui/texttex.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/result/hudaccess.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "platform/win32/pad.h"
#include "render/view/view.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "support/fixturefont.h"
#include "ui/drawlayer.h"
#include "ui/emblem.h"
#include "match/core/presentcalls.h"
#include "modes/competition/competition.h"
#include "database/team.h"
#include "support/emblematlas.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"
#include "ui/ui.h"
#include "uigen.h"
#include "uilayout.h"
#include "database/dbtest.h"
#include "ui/resultflow.h"

namespace {

constexpr uint32_t kStyle0Layout = 0x101F5, kCommonLayout = 0x10201, kPanelLayout = 0x10242, kPauseLayout = 0x10203,
                   kResultLayout = 0x10205, kReplayPanelLayout = 0x10204;

class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(24, fixture::heapCopy(f), uint32_t(f.size())), 1);
        for (const UiLayout& l : uiLayouts()) {
            if (l.fileId != kStyle0Layout && l.fileId != kCommonLayout && l.fileId != kPanelLayout &&
                l.fileId != kPauseLayout && l.fileId != kResultLayout && l.fileId != kReplayPanelLayout)
                continue;
            const PackBytes b = uiLayoutFile(l);
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
        }
        // The period names' group lives on language data row 1; the overlay's
        // texts come only with its own pack, as in a match.
        for (int row : {1}) {
            packs.push_back(uiTextPack(row, 0));
            ASSERT_NE(sprResPackRegister(mnLangFileId(row), packs.back().data(), uint32_t(packs.back().size()),
                                         memGetCurrentHeap()),
                      nullptr);
        }
        // The overlay's and the pause screens' language packs, in the heap: the
        // overlay's unload releases them.
        for (int row : {11, 12}) {
            const PackBytes pack = uiTextPack(row, 0);
            void* copy = memAlloc(pack.size());
            std::memcpy(copy, pack.data(), pack.size());
            ASSERT_NE(sprResPackRegister(mnLangFileId(row), copy, uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        }
        mtHudClearAll();
        mtGameModeWord = 0;
        mtFramesPerSecond = 60;
        mtMatchLength = 0;
        mtSetPeriod(0);
        recStartPeriod(0);
        recTeams[0].goals = recTeams[1].goals = 0;
        DisplayOptionsWord = DISPLAY_RADAR | DISPLAY_CLOCK | DISPLAY_SCORE;
    }
    void TearDown() override {
        if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
        sprLayoutReset();
        sprResPackReset();
        netInterimSetActive(0);
    }
    static void frame() { taskRunUpdateList(); }
    // The task's first step on list A only enters its main phase.
    static void start() {
        hudTaskStart();
        frame();
    }
    // The overlay up and shown, as the restart logic asks for it.
    static void showOverlay() {
        start();
        mtHudRequest00SetAll();  // display options applied, then shown
        frame();
    }
    // Clock at minute:second of period p (60 frames a second, the shortest match).
    static void clockAt(int p, int minute, int second) {
        mtSetPeriod(uint8_t(p));
        recStartPeriod(p);
        const uint32_t units = uint32_t(minute * 60 + second) * 60;  // F units a game second
        const uint32_t played = (units + 17) / 18;                    // 18 units a frame
        mtRemainingTicks = recClock.periodTicks - played;
    }
    std::vector<PackBytes> packs;
};

// --- the overlay record ---

int gCalls[3];
void countUpdate() { gCalls[0]++; }
void countEnd() { gCalls[1]++; }
int countShow(int shown) { return gCalls[2] = 100 + shown; }

TEST_F(Overlay, RegistryIgnoresIdsFrom28AndSlotsFrom72) {
    hudWork.list = listHeaderAlloc();
    std::memset(gCalls, 0, sizeof gCalls);
    mmHudElementRegister(28, countUpdate, countEnd);
    mmHudElementRegister(-1, countUpdate, countEnd);
    EXPECT_EQ(hudWork.list->count, 0u);
    EXPECT_EQ(mmHudElementSetDisplayFns(28, countShow, nullptr), 28) << "an unknown id answers itself";
    EXPECT_EQ(gCalls[2], 0);
    mmHudElementRegister(27, countUpdate, countEnd);
    hudWork.flags |= HUD_FLAG_SHOWN;
    EXPECT_EQ(mmHudElementSetDisplayFns(27, countShow, nullptr), 101) << "called at once with the shown bit";
    mmHudElementsUpdate();
    mmHudElementsEnd();
    EXPECT_EQ(gCalls[0], 1);
    EXPECT_EQ(gCalls[1], 1);
    EXPECT_EQ(mmHudSetShown(0), 1) << "the previous bit";
    EXPECT_EQ(gCalls[2], 100) << "every element hears the new bit";
    mmHudElementUnregister(27);
    EXPECT_EQ(hudWork.list->count, 0u);
    EXPECT_EQ(mmHudElementRegistered(27), 0);

    SpriteGroup* group = sprGroupCreate();
    hudWork.groups[0] = group;
    EXPECT_EQ(mmHudSpriteCreate(72, 1, 2, 3, 4, group, nullptr), nullptr);
    EXPECT_EQ(sprGroupCount(group), 0);
    ASSERT_NE(mmHudSpriteCreate(71, 1, 2, 3, 4, group, nullptr), nullptr);
    mmHudSpriteSetPosition(72, 50, 60);  // ignored, not slot 0 or 71
    mmHudSpriteSetVisible(72, 0);
    float p[4];
    ASSERT_EQ(mmHudSpriteGetPosition(71, p), 1);
    EXPECT_EQ(p[0], 1.0f);
    EXPECT_EQ(mmHudSprite(71)->visible, 1);
    EXPECT_EQ(mmHudSpriteGetPosition(72, p), 0);
    mmHudSpriteSetPosition(71, 50, 60);
    mmHudSpriteGetPosition(71, p);
    EXPECT_EQ(p[0], 50.0f);
    EXPECT_EQ(p[1], 60.0f);
    mmHudSpriteRemove(71);
    EXPECT_EQ(sprGroupCount(group), 0);
    EXPECT_EQ(mmHudTextWidth(3), 0.0f);
    EXPECT_EQ(mmHudTexture(3), nullptr);
}

TEST_F(Overlay, FadeOutTakes62StepsThenHidesUnlessOnline) {
    for (int online : {0, 1}) {
        mmHudRecordReset();
        netInterimSetActive(online);
        hudWork.flags = HUD_FLAG_SHOWN;
        int steps = 0;
        while (!mmHudFadeOutStep()) {
            EXPECT_EQ(hudWork.alphaTarget, 255 - 4 * steps);
            steps++;
            ASSERT_LT(steps, 100);
        }
        EXPECT_EQ(steps, 62);
        EXPECT_EQ(hudWork.alphaTarget, 255);
        EXPECT_EQ(mmHudGetShown(), online) << "a network match keeps its overlay";
        mmHudSetShown(1);
        EXPECT_EQ(mmHudFadeOutStep(), 1);
        EXPECT_EQ(mmHudGetShown(), 1) << "only the 62nd step hides it";
        EXPECT_EQ(hudWork.alphaTarget, 255);
        mmHudFadeOutReset();
        EXPECT_EQ(mmHudFadeOutStep(), 0) << "a reset starts the fade again";
        EXPECT_EQ(hudWork.alphaTarget, 255);
    }
}

TEST_F(Overlay, MasterFrameMovesTheAlphaByItsStepWithoutPassingIt) {
    start();
    EXPECT_EQ(hudWork.alpha, 0);
    hudWork.alphaTarget = 100;
    const int16_t expect[] = {32, 64, 96, 100, 100};
    for (int16_t a : expect) {
        frame();
        EXPECT_EQ(hudWork.alpha, a);
    }
    mmHudRequestRefresh();
    EXPECT_EQ(mmHudIsRefreshing(), 1);
    frame();
    EXPECT_EQ(mmHudIsRefreshing(), 1) << "a two-frame countdown";
    frame();
    EXPECT_EQ(mmHudIsRefreshing(), 0);
}

// --- the element accessors ---

TEST_F(Overlay, CaptionTimerRuns146FramesAndIsIdleInModeFive) {
    CaptionTimer* t = hudCaptionTimerNew();
    ASSERT_NE(t, nullptr);
    int frames = 0;
    for (int r; (r = hudCaptionTimerRun(t)) != 0; frames++) ASSERT_EQ(r, 1);
    EXPECT_EQ(frames, 9 + 129 + 8);
    EXPECT_EQ(t->state, 5);
    hudCaptionTimerClear(t);
    mtGameModeWord = 5;
    EXPECT_EQ(hudCaptionTimerRun(t), 0);
    EXPECT_EQ(t->counter, 0);
    hudCaptionTimerFree(t);
    EXPECT_EQ(hudCaptionTimerRun(nullptr), 0);
}

TEST_F(Overlay, NumberSpritesWriteFromTheRightAndHideTheRest) {
    TextTexture digits[10] = {};
    TextTexture* pointers[10];
    for (int i = 0; i < 10; i++) {
        digits[i].width = uint16_t(5 + i);
        digits[i].height = 12;
        pointers[i] = &digits[i];
    }
    const TextTexList list{pointers, 10};
    SpriteGroup* g = sprGroupCreate();
    Sprite2D* s[3];
    for (Sprite2D*& x : s) sprSetVisible(x = sprGroupAddSprite(g), 1);
    struct Case {
        uint32_t value;
        int digits;
        float firstX;  // the ones digit's left edge
    };
    const Case cases[] = {{0, 1, 100 - 5}, {7, 1, 100 - 12}, {12, 2, 100 - 7}, {905, 3, 100 - 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(hudNumberSpritesSet(s, 3, c.value, &list, 100, 0, 0.0f), c.digits) << c.value;
        float corners[16];
        sprGetCornerPositions(s[0], corners);
        EXPECT_EQ(corners[0], c.firstX) << c.value;
        for (int i = c.digits; i < 3; i++) {
            EXPECT_EQ(s[i]->visible, 0) << c.value;
            sprGetCornerPositions(s[i], corners);
            EXPECT_EQ(corners[12], 0.0f) << "an unused sprite has no corners";
        }
    }
    EXPECT_EQ(hudNumberSpritesSet(s, 3, 4321, &list, 100, 0, 8.0f), 3) << "only as many digits as sprites";
}

TEST_F(Overlay, TeamFlashStartsOnceAndAnEndRequestSkipsTheHold) {
    hudWork.list = listHeaderAlloc();
    hudTeamFlashStart();
    hudTeamFlashStart();
    EXPECT_EQ(hudWork.list->count, 1u) << "a second start does nothing";
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_TEAM_FLASH), 1);
    for (int i = 0; i < 30; i++) mmHudElementsUpdate();
    EXPECT_EQ(hudTeamFlashMachineStep(), 3) << "it holds at full intensity";
    EXPECT_EQ(hudTeamFlashIntensity(), 96);
    hudTeamFlashEndRequest();
    for (int i = 0; i < 60 && hudTeamFlashActive(); i++) mmHudElementsUpdate();
    EXPECT_EQ(hudTeamFlashActive(), 0);
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_TEAM_FLASH), 0);
    // An end asked for while it fades in goes straight to the fade out.
    hudTeamFlashStart();
    mmHudElementsUpdate();
    hudTeamFlashEndRequest();
    mmHudElementsUpdate();
    mmHudElementsUpdate();
    EXPECT_EQ(hudTeamFlashMachineStep(), 4);
}

// --- the kit ---

TEST_F(Overlay, TimerFiresOnTickNPlusOneAndNeverAtZero) {
    HudTimer t{};
    for (uint32_t n : {1u, 5u}) {
        hudTimerStart(&t, n);
        for (uint32_t k = 1; k <= n; k++) EXPECT_EQ(hudTimerTick(&t), 0) << n << " tick " << k;
        EXPECT_EQ(hudTimerTick(&t), 1) << n;
        EXPECT_EQ(hudTimerTick(&t), 1) << "it stays fired";
    }
    hudTimerStart(&t, 0);
    for (int k = 0; k < 500; k++) ASSERT_EQ(hudTimerTick(&t), 0);
    hudTimerExpire(&t);
    EXPECT_EQ(hudTimerTick(&t), 1);
    EXPECT_EQ(hudTimerTick(nullptr), 0);
}

TEST_F(Overlay, PartArraySetFillsTheFirstFreeAndDestroysWhatItReplaces) {
    Layout2D* l = hudLayoutCreate(kStyle0Layout, 0);
    ASSERT_NE(l, nullptr);
    HudPartArray* a = hudPartArrayCreate(2);
    LayoutPart* p0 = sprLayoutAddTextPart(l, 0, "a");
    LayoutPart* p1 = sprLayoutAddTextPart(l, 1, "b");
    LayoutPart* p2 = sprLayoutAddTextPart(l, 2, "c");
    EXPECT_EQ(hudPartArraySet(a, HUD_INDEX_FIRST_FREE, p0), 0u);
    EXPECT_EQ(hudPartArraySet(a, HUD_INDEX_FIRST_FREE, p1), 1u);
    EXPECT_EQ(l->partCount, 3u);
    EXPECT_EQ(hudPartArraySet(a, HUD_INDEX_FIRST_FREE, p2), 0u) << "full: entry 0";
    EXPECT_EQ(hudPartArrayGet(a, 0), p2);
    EXPECT_EQ(l->partCount, 2u) << "the part it replaced is destroyed, not leaked";
    EXPECT_EQ(hudPartArraySet(a, 2, p0), 2u) << "an index at the count stores nothing";
    EXPECT_EQ(hudPartArrayGet(a, 2), nullptr);
    HudPartArray* empty = hudPartArrayCreate(0);
    EXPECT_EQ(hudPartArraySet(empty, HUD_INDEX_FIRST_FREE, p0), 0u);
    EXPECT_EQ(hudPartArraySet(nullptr, 7, p0), 7u);
    hudPartArrayReleaseAll(a);
    EXPECT_EQ(l->partCount, 0u);
    hudPartArrayDestroy(a);
    hudPartArrayDestroy(empty);
    sprLayoutDestroy(l);
}

// Placement at a part is relative to the anchor part: an icon at its own
// size by the placement table's row (left, centred, right; vertically
// centred), a number's digits ending at the part's right edge, a texture
// with its UV rectangle and size.
int gTexPartCalls;
void countTexPart(LayoutPart*) { gTexPartCalls++; }

TEST_F(Overlay, KitPlacesIconsNumbersAndTexturesAtAPartAndAddsTextTextureParts) {
    Layout2D* l = hudLayoutCreate(kStyle0Layout, 0);
    ASSERT_NE(l, nullptr);
    float part[4], anchor[4];
    sprLayoutGetPartRect(l, 3, part);
    sprLayoutGetPartRect(l, 1, anchor);
    const float rx = part[0] - anchor[0], ry = part[1] - anchor[1], rw = part[2], rh = part[3];
    ASSERT_GT(rw, 12.0f);
    ASSERT_GT(rh, 4.0f);
    TextTexture icon{};
    icon.width = 10;
    icon.height = 4;
    SpriteGroup* g = sprGroupCreate();
    Sprite2D* s = sprGroupAddSprite(g);
    const float expectX[3] = {rx, rx + (rw - 10) / 2, rx + rw - 10};
    for (int align = 0; align < 3; align++) {
        hudIconPlaceAtPart(s, &icon, l, 3, 1, align);
        float c[16];
        sprGetCornerPositions(s, c);
        EXPECT_FLOAT_EQ(c[0], expectX[align]) << "align " << align;
        EXPECT_FLOAT_EQ(c[1], ry + (rh - 4) / 2) << "align " << align;
        EXPECT_EQ(s->visible, 1);
    }
    const float size[2] = {30, 20};
    hudIconPlaceAtPartSized(s, &icon, l, 3, 1, 2, size);
    float c[16];
    sprGetCornerPositions(s, c);
    EXPECT_FLOAT_EQ(c[0], rx + 30 - 10) << "the size replaces the part's";
    EXPECT_FLOAT_EQ(c[1], ry + (20 - 4) / 2.0f);
    // A texture with its rectangle and a size of its own.
    const SprUvRect uv{4, 8, 16, 12};
    const float own[2] = {16, 12};
    sprSetVisible(s, 0);
    hudTextureAtPart(s, nullptr, &uv, own, l, 3, 1);
    sprGetCornerPositions(s, c);
    EXPECT_FLOAT_EQ(c[0], rx);
    EXPECT_FLOAT_EQ(c[1], ry);
    EXPECT_FLOAT_EQ(c[12] - c[0], 16.0f);
    EXPECT_FLOAT_EQ(c[13] - c[1], 12.0f);
    EXPECT_EQ(s->visible, 1);
    // A number in font 24's digits, right-aligned at the part's right edge.
    hudDigitListCreate();
    Sprite2D* digits[3];
    for (Sprite2D*& d : digits) sprSetVisible(d = sprGroupAddSprite(g), 0);
    EXPECT_EQ(hudNumberAtPart(digits, 12, 3, 1, l, 3, 1), 2);
    sprGetCornerPositions(digits[0], c);
    EXPECT_FLOAT_EQ(c[0], rx + rw - lstTextTexListGetWidth(hudTextList(1), 2)) << "the ones digit ends at the right edge";
    EXPECT_EQ(digits[0]->visible, 1);
    EXPECT_EQ(digits[1]->visible, 1);
    EXPECT_EQ(digits[0]->texture, sprTexFind(lstTextTexListGet(hudTextList(1), 2)->textureId)) << "font 24's digit 2";
    EXPECT_EQ(digits[1]->texture, sprTexFind(lstTextTexListGet(hudTextList(1), 1)->textureId));
    EXPECT_EQ(digits[2]->visible, 0);
    EXPECT_EQ(hudNumberAtPart(digits, 5, 0, 1, l, 3, 1), 0) << "no sprites to write";
    sprGroupDestroy(g);
    hudTextListsDestroy();
    // Group mode 3 for the added group of the second kind.
    LayoutPart* added = hudLayoutAddSpriteGroupAdd(l, 0, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(static_cast<SpriteGroup*>(added->object)->mode, 3u);
    EXPECT_EQ(sprGroupGetSprite(static_cast<SpriteGroup*>(added->object), 1)->visible, 0);
    sprLayoutDestroy(l);
    // A descriptor's text-texture parts go into the box's array 2, each
    // handed to its routine, and end on layer 3 with the box hidden.
    gTexPartCalls = 0;
    static constexpr HudLayoutPartEntry kTexEntries[] = {{1, countTexPart, 0, 0}, {0, nullptr, 1, 0}};
    const HudDescriptor d{0, 0, 0, 0, nullptr, 0, nullptr, 0, nullptr, 0, kTexEntries, 2};
    HudLayoutBox* box = hudLayoutBoxCreate(kStyle0Layout, 0);
    hudLayoutBoxBuild(box, &d, kStyle0Layout);
    HudPartArray* tex = hudLayoutBoxGetArray(box, 2);
    ASSERT_EQ(hudPartArrayCount(tex), 2);
    ASSERT_NE(hudPartArrayGet(tex, 0), nullptr);
    ASSERT_NE(hudPartArrayGet(tex, 1), nullptr);
    EXPECT_EQ(hudPartArrayGet(tex, 1)->kind, uint32_t(LAYOUT_PART_LAYOUT));
    EXPECT_EQ(gTexPartCalls, 1);
    EXPECT_EQ(static_cast<Layout2D*>(hudPartArrayGet(tex, 1)->object)->layer, HUD_LAYER);
    EXPECT_EQ(box->layout->visible, 0);
    EXPECT_EQ(hudLayoutBoxGetArray(box, 0), nullptr);
    EXPECT_EQ(hudLayoutBoxGetArray(box, 1), nullptr);
    hudLayoutBoxDestroy(box);
}

// Slots 4 and 5 answer their fixed emblem textures, the others their
// pictures; the card's title goes with side 0's top setting 1 or 2; a
// national side never has the emblem flag.
TEST_F(Overlay, EmblemHandlesCardTitleAndTheSidesEmblemFlag) {
    hudStyleReset();
    hudEmblemSlots[0].handle = 77;
    hudEmblemSlots[5].handle = 12;
    hudEmblemSlots[11].handle = 9;
    const struct {
        int slot;
        uint32_t handle;
    } slots[] = {{0, 77}, {3, 0}, {4, 28990}, {5, 28991}, {6, 0}, {11, 9}, {12, 0}, {-1, 0}};
    for (const auto& c : slots) EXPECT_EQ(hudEmblemHandleForSlot(c.slot), c.handle) << "slot " << c.slot;
    for (int top = 0; top < 4; top++) {
        mtCfgSetSide0Top2(top);
        EXPECT_EQ(hudCardTitleSuppressed(), top == 1 || top == 2 ? 1 : 0) << "top " << top;
    }
    mtCfgSetSide0Top2(0);
    for (uint16_t national : {uint16_t(0), uint16_t(56), uint16_t(60), uint16_t(63)}) {
        mtMatchSetup.teamId[1] = national;
        EXPECT_EQ(hudSideHasEmblemFlag(1), 0) << "team " << national;
        EXPECT_EQ(hudSideHasEmblemFlag(3), 0) << "the side by its low bit";
    }
    hudStyleReset();
}

// The emblem loader: a first pass makes the list and fills the slots, the
// sides' emblems in both sizes, a side's extra picture under its fixed
// texture and the cup stage's clubs; stale textures are rebuilt once; a list already there is kept as it
// is; the release gives every picture back.
TEST_F(Overlay, TheEmblemLoaderFillsTheSlotsOnceAndRebuildsStaleTextures) {
    constexpr uint16_t kSideA = 3, kSideB = 12, kCupClubA = 20, kCupClubB = 31, kClub = 70;
    dbTeamTableInit();
    ASSERT_TRUE(fixture::storeEmblemAtlases());
    hudStyleReset();
    mtMatchSetup.teamId[0] = kSideA;
    mtMatchSetup.teamId[1] = kSideB;
    sprEmblemInit();  // the cache over the pictures just stored
    sprEmblemInterimTeamWithPicture = kSideB;  // side 1 has its extra picture
    const uint8_t colours[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    ASSERT_EQ(sprEmblemSetComposite(40, 2, colours), 1);  // what the extra pictures are made from
    cmpInterimSetCompFormat(2);                // a cup: its stage's clubs
    cmpInterimSetGroupTeam(0, kCupClubA);
    cmpInterimSetGroupTeam(2, kCupClubB);
    constexpr uint8_t kReferee = 10;  // of region 6: the national side 6 stands for his nation
    mtSetupOfficials[0] = kReferee;
    mtSetupOfficials[1] = 20;  // an assistant's nation has no slot
    hudEmblemLoaderReset();
    hudSetEmblemTexturesStale(1);
    ASSERT_EQ(hudEmblemListExists(), 0);
    EXPECT_EQ(hudEmblemLoaderStep(), 1) << "a first pass ends at once";
    EXPECT_EQ(hudEmblemLoaderState(), 4);
    EXPECT_EQ(hudEmblemListExists(), 1);
    const struct {
        int slot;
        uint32_t team, kind;
    } kSlots[] = {{0, kSideA, 2}, {1, kSideB, 2}, {2, kSideA, 1}, {3, kSideB, 1},        {4, HUD_NO_TEAM, 0},
                  {5, kSideB, 2}, {6, kCupClubA, 1}, {7, HUD_NO_TEAM, 0}, {8, kCupClubB, 1}, {9, HUD_NO_TEAM, 0},
                  {10, 6, 1},           {11, HUD_NO_TEAM, 0}};
    for (const auto& c : kSlots) {
        EXPECT_EQ(hudEmblemSlots[c.slot].team, c.team) << "slot " << c.slot;
        EXPECT_EQ(hudEmblemSlots[c.slot].kind, c.kind) << "slot " << c.slot;
        EXPECT_EQ(hudEmblemTextureForSlot(c.slot, nullptr) != nullptr, c.team != HUD_NO_TEAM) << "slot " << c.slot;
    }
    EXPECT_EQ(hudEmblemSlots[5].handle, 28991u) << "the extra picture is drawn through its fixed texture";
    EXPECT_NE(hudEmblemTextureForSlot(5, nullptr), nullptr);
    EXPECT_NE(hudEmblemTextureForSlot(5, nullptr), hudEmblemTextureForSlot(1, nullptr)) << "not the team's emblem";
    EXPECT_EQ(sprEmblemListGetTexNumber(mmHudEmblemListGet(), 449, 1, nullptr), 28991u)
        << "the picture's own entry went once it was copied: only the fixed one is left";
    EXPECT_EQ(hudEmblemHandleForSlot(5), 28991u);
    EXPECT_NE(hudEmblemSlots[0].handle, 0u);
    for (int side = 0; side < 2; side++)
        EXPECT_EQ(mtEmblemCallsInterim.rebuilt[side], hudSideHasEmblemFlag(side) ? 0u : 1u) << "side " << side;
    EXPECT_EQ(mtEmblemCallsInterim.scenePictureSets, 1u);
    EXPECT_EQ(mtEmblemCallsInterim.scenePicture, 0u) << "a national side 0 shows no emblem in the 3D scene";
    EXPECT_EQ(mtEmblemCallsInterim.rebuilt[0], 1u) << "a national side's emblem texture is rebuilt";
    EXPECT_EQ(hudEmblemTexturesReady(), 1);
    EXPECT_EQ(hudEmblemLoaderStep(), 1) << "done stays done";
    EXPECT_EQ(mtEmblemCallsInterim.scenePictureSets, 1u);

    // Again with the list in place: nothing is made or filled, the textures
    // are rebuilt only when stale, and the pass takes two calls.
    hudEmblemSlots[3].handle = 4242;
    hudEmblemLoaderReset();
    EXPECT_EQ(hudEmblemLoaderStep(), 0);
    EXPECT_EQ(hudEmblemLoaderStep(), 1);
    EXPECT_EQ(hudEmblemSlots[3].handle, 4242u) << "the slots are left as they were";
    EXPECT_EQ(mtEmblemCallsInterim.scenePictureSets, 1u) << "the textures were not stale";
    mtMatchSetup.teamId[0] = kClub;
    const uint32_t rebuiltBefore = mtEmblemCallsInterim.rebuilt[0];
    hudSetEmblemTexturesStale(1);
    hudEmblemLoaderReset();
    EXPECT_EQ(hudEmblemLoaderStep(), 0);
    EXPECT_EQ(hudEmblemLoaderStep(), 1);
    EXPECT_EQ(mtEmblemCallsInterim.scenePictureSets, 2u);
    EXPECT_EQ(mtEmblemCallsInterim.scenePicture, hudEmblemSlots[0].handle) << "a club's slot 0 picture in the scene";
    EXPECT_EQ(mtEmblemCallsInterim.rebuilt[0], rebuiltBefore + (hudSideHasEmblemFlag(0) ? 0u : 1u));

    hudEmblemReleaseReset();
    EXPECT_EQ(hudEmblemRelease(), 1);
    EXPECT_EQ(hudEmblemListExists(), 0);
    for (const HudEmblemSlot& s : hudEmblemSlots) EXPECT_EQ(s.team, HUD_NO_TEAM);
    EXPECT_EQ(sprEmblemListLiveCount(), 0);
    EXPECT_EQ(sprEmblemCacheLiveCount(), 0) << "every picture was given back";
    hudStyleReset();
}

// --- the style ---

TEST_F(Overlay, StyleByCompetitionTypeWithAOneShotOverride) {
    struct Case {
        uint32_t mode, type, style;
    };
    const Case cases[] = {{1, 39, 13}, {1, 0, 2}, {2, 5, 14}, {4, 13, 1}, {14, 46, 15}, {1, 47, 0}, {0, 39, 0}, {5, 39, 0}};
    for (const Case& c : cases) EXPECT_EQ(hudStyleChoose(c.mode, c.type), c.style) << c.mode << "/" << c.type;
    hudStyleOverride(7);
    EXPECT_EQ(hudStyleChoose(1, 47), 7u);
    EXPECT_EQ(hudStyleChoose(1, 47), 0u) << "used once";
    hudStyleSet(16);
    EXPECT_EQ(hudGetStyle(), 0u);
    hudStyleSet(15);
    EXPECT_EQ(hudGetStyle(), 15u);
    EXPECT_EQ(hudStyleCaptionKind(), 1);
    EXPECT_EQ(hudStyleLayoutId(), kStyle0Layout) << "styles 12 to 15 have no layout of their own";
    hudStyleSet(10);
    EXPECT_EQ(hudStyleLayoutId(), 0x10200u);
    hudStyleSet(11);
    EXPECT_EQ(hudStyleLayoutId(), 0x101FFu);
    hudSelectBall(263);
    EXPECT_EQ(hudBallKind(), 7u);
    EXPECT_EQ(hudBallModelFile(), 0x10002u);
    hudSelectBall(8);
    EXPECT_EQ(hudBallKind(), 0u);
    EXPECT_EQ(hudBallTextureFile(), 0x10007u);
}

// The overlay's position classes: codes 0..11 their own, the rest folded;
// a formation's lists move codes 8..19 by the entry that holds them.
TEST_F(Overlay, PositionClassByCodeAndByTheFormationsLists) {
    struct Case {
        int code, plain, listed;
    };
    // Lists: 19 at list 0 entry 0, 16 at list 1 entry 1, 20 at list 0 entry 3
    // (outside 8..19: never looked up), 12 at list 1 entry 7.
    const uint8_t lists[2][8] = {{19, 255, 255, 20, 255, 255, 255, 255}, {255, 16, 255, 255, 255, 255, 255, 12}};
    const Case cases[] = {{0, 0, 0},    {11, 11, 11}, {12, 12, 15}, {15, 15, 15}, {16, 12, 9},  {19, 15, 8},
                          {20, 10, 10}, {23, 14, 14}, {29, 9, 9},   {31, 12, 12}, {32, 0, 0},   {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(hudPositionClass(nullptr, c.code), c.plain) << "code " << c.code;
        EXPECT_EQ(hudPositionClass(lists, c.code), c.listed) << "code " << c.code << " in the lists";
    }
    // Every code's class, and the class each list entry gives a code held there.
    const int kClasses[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              12, 13, 14, 15, 10, 11, 12, 14, 13, 14, 15, 12, 11, 9,  14, 12};
    for (int code = 0; code < 32; code++) EXPECT_EQ(hudPositionClass(nullptr, code), kClasses[code]) << "code " << code;
    const int kByEntry[16] = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int e = 0; e < 16; e++) {
        uint8_t one[2][8];
        std::memset(one, 255, sizeof one);
        one[e / 8][e % 8] = 8;
        EXPECT_EQ(hudPositionClass(one, 8), kByEntry[e]) << "code 8 at list " << e / 8 << " entry " << e % 8;
    }
}

// --- the task and its dispatch ---

TEST_F(Overlay, TaskIsOneTaskAndWordZeroAppliesResetsThenShows) {
    hudTaskStart();
    start();
    EXPECT_EQ(hudTaskCount(), 1);
    // The overlay's root draw object, on its layer at its depth, made anew by
    // the second start (the first one's went with its exit).
    ASSERT_NE(hudWork.root, nullptr);
    EXPECT_FLOAT_EQ(hudWork.root->sortKey, 4266.0f);
    EXPECT_EQ(hudWork.root->layer, 3);
    EXPECT_EQ(hudWork.root->applyMask, 0) << "it changes no draw state of its own";
    // Clock hidden by the options: applying them hides it, the show then
    // makes the overlay visible.
    DisplayOptionsWord = DISPLAY_SCORE;
    hudShow(0);
    mtHud.w[0] = 1u | 2u | 4u | 8u;
    frame();
    EXPECT_EQ(mtHud.w[0], 2u) << "pending, apply and reset consumed; the show bit stays";
    EXPECT_EQ(mmHudGetShown(), 1);
    EXPECT_EQ(hudWork.alphaTarget, 255);
    EXPECT_EQ(hudScoreboardShownStep(), 4) << "score only";
    // Offline the online words stay as they are.
    mtHud.w[51] = 0x1F1u;
    mtHud.w[52] = 0x7u;
    frame();
    EXPECT_EQ(mtHud.w[51], 0x1F1u);
    EXPECT_EQ(mtHud.w[52], 0x7u);
    hudExit();
    EXPECT_EQ(hudTaskCount(), 0);
    EXPECT_EQ(hudWork.flags & (HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN), 0u);
    EXPECT_EQ(hudWork.root, nullptr);
}

// The words of the elements the overlay dispatches, in their order: the
// radar follows every match frame and shows by the radar switch, the intro
// fade answers mode five when it has finished and is finished at once by its
// other bit, the distance read-out takes its value; the words of elements
// not built yet stay pending for them.
TEST_F(Overlay, DispatchServesTheRadarTheIntroFadeAndTheDistanceAndKeepsUnbuiltWords) {
    showOverlay();
    // The radar's own step takes the update the same frame: the dispatch alone.
    hudRadar.dirty = 0;
    mtHudInPlayTick();
    hudDispatchRequests();
    EXPECT_EQ(mtHud.w[8], 0u) << "consumed";
    EXPECT_NE(hudRadar.dirty & RADAR_DIRTY_POSITIONS, 0u) << "a position update asked for";
    hudRadar.dirty = 0;
    hudDispatchRequests();
    EXPECT_EQ(hudRadar.dirty & RADAR_DIRTY_POSITIONS, 0u) << "no match frame, no update";
    for (uint16_t radar : {uint16_t(0), uint16_t(DISPLAY_RADAR)}) {
        DisplayOptionsWord = radar;
        hudRadar.alphaA = 7;
        mtHudRequest08Set1();
        frame();
        EXPECT_EQ(hudRadar.alphaA, radar ? 255 : 64) << "the radar shown by its switch " << radar;
        EXPECT_EQ(mtHud.w[8], 0u);
    }
    // Mode five asks for the fade and waits for its answer: 62 steps of
    // fading, then the overlay is hidden and the answer is 1.
    int frames = 0;
    while (!mtHudRequest11Mark() && frames < 100) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 63) << "62 fading steps, then the finished one";
    EXPECT_EQ(mmHudGetShown(), 0) << "hidden at the end of the fade";
    EXPECT_EQ(mmHudFadeOutCounter(), 63);
    // The request to finish it ends the fade at once and starts the counter afresh.
    mtHudRequest11Set();
    frame();
    EXPECT_EQ(mmHudFadeOutCounter(), 0);
    EXPECT_EQ(mtHud.w[11], 0u) << "both bits taken";
    mtHudRequest11Mark();
    frame();
    EXPECT_EQ(mmHudFadeOutCounter(), 1) << "a new fade from its first step";
    EXPECT_EQ(mtHudGetBit(11, 3), 0) << "not finished yet";
    mtHudRequest11Set();
    frame();
    EXPECT_EQ(mmHudFadeOutCounter(), 0) << "a running fade finished and reset";
    // The distance read-out shows the value of word 27 while bit 1 is set.
    mtHudRequest26Value(23);
    mtHudRequest26Set(1);
    frame();
    EXPECT_EQ(hudDistanceWanted(), 1);
    EXPECT_EQ(hudDistanceValue(), 23);
    mtHudRequest26Set(0);
    frame();
    EXPECT_EQ(hudDistanceWanted(), 0);
    // Bit 2 puts the read-out back at its place and forgets its value.
    mtHudRequest26Value(40);
    frame();
    ASSERT_EQ(hudDistanceValue(), 40);
    mtHud.w[26] |= 1u | 4u;
    frame();
    EXPECT_EQ(hudDistanceValue(), -1);
    EXPECT_EQ(hudDistanceWanted(), 0);
    EXPECT_EQ(mtHud.w[26] & 5u, 0u) << "pending and bit 2 taken";
}

// The words of the elements built apart (controller label, demonstration
// caption): each word reaches
// its operations with its payload, in the dispatch's order, and is left as
// the dispatch leaves it.
TEST_F(Overlay, DispatchHandsTheElementWordsToTheirOperationsInOrder) {
    showOverlay();
    struct Word {
        int word;
        uint32_t value;
    };
    struct Case {
        const char* what;
        std::vector<Word> words;
        std::vector<int> calls;  // the operations, in order
        std::vector<Word> after;
        int op;  // whose last arguments are checked (-1 none)
        int32_t a, b;
    };
    const std::vector<Case> cases = {
        {"demonstration caption started", {{34, 2 | 1}}, {HUD_CALL_DEMO_START}, {{34, 1}}, -1, 0, 0},
        {"demonstration caption stopped", {{34, 2}}, {HUD_CALL_DEMO_STOP}, {{34, 0}}, -1, 0, 0},
        {"demonstration flag kept set", {{34, 4 | 8}}, {HUD_CALL_DEMO_FLAG}, {{34, 4 | 8}}, HUD_CALL_DEMO_FLAG, 1, 0},
        {"controller label", {{50, 1 | 4}}, {HUD_CALL_LABEL_SET}, {{50, 4}}, HUD_CALL_LABEL_SET, 0, 1},
        {"in order: demonstration, label",
         {{10, 1}, {12, 1 | 2}, {19, 1}, {29, 2}, {34, 2}, {50, 1}},
         {HUD_CALL_DEMO_STOP, HUD_CALL_LABEL_SET},
         {},
         -1,
         0,
         0},
    };
    for (const Case& c : cases) {
        for (int w : {9, 10, 12, 13, 19, 28, 29, 30, 31, 34, 35, 36, 50}) mtHud.w[w] = 0;
        hudElementCallsReset();
        for (const Word& w : c.words) mtHud.w[w.word] = w.value;
        hudDispatchRequests();
        ASSERT_EQ(hudElementCalls.logged, int(c.calls.size())) << c.what;
        for (size_t i = 0; i < c.calls.size(); i++) EXPECT_EQ(hudElementCalls.order[i], c.calls[i]) << c.what << " call " << i;
        for (const Word& w : c.after) EXPECT_EQ(mtHud.w[w.word], w.value) << c.what << " word " << w.word;
        if (c.op >= 0) {
            EXPECT_EQ(hudElementCalls.args[c.op][0], c.a) << c.what;
            EXPECT_EQ(hudElementCalls.args[c.op][1], c.b) << c.what;
        }
    }
}

// Word 19: its pending bit switches the plates by bit 1; bit 2, which the
// match sets every frame, asks for an update whether pending or not, and only
// in a match's top-level modes.
TEST_F(Overlay, WordNineteenSwitchesThePlatesAndEveryFrameAsksForThem) {
    showOverlay();
    const struct {
        const char* what;
        uint32_t word, top;
        uint8_t visible, requested;
        uint32_t after;
    } cases[] = {
        {"on and asked for", 1 | 2 | 4, SYS_MODE_8_OFFLINE_MATCH, PLATE_SHOWN_A | PLATE_SHOWN_B, 1, 2},
        {"off", 1, SYS_MODE_8_OFFLINE_MATCH, 0, 0, 0},
        {"a frame's ask without the pending bit", 4, SYS_MODE_8_OFFLINE_MATCH, PLATE_SHOWN_A | PLATE_SHOWN_B, 1, 0},
        {"online", 4, SYS_MODE_15_ONLINE, PLATE_SHOWN_A | PLATE_SHOWN_B, 1, 0},
        {"outside a match's modes", 4, SYS_MODE_12_DEMO, PLATE_SHOWN_A | PLATE_SHOWN_B, 0, 0},
    };
    const uint32_t top = sysModeGet(0);
    hudNamePlatesEnable(1);
    for (const auto& c : cases) {
        hudPlates.requested = 0;
        sysModeSet(0, c.top);
        mtHud.w[19] = c.word;
        hudDispatchRequests();
        EXPECT_EQ(hudPlates.plate[3].visible, c.visible) << c.what;
        EXPECT_EQ(hudPlates.requested, c.requested) << c.what;
        EXPECT_EQ(mtHud.w[19], c.after) << c.what;
        if (c.visible == 0) hudNamePlatesEnable(1);
    }
    sysModeSet(0, top);
}

// Words 6 and 7 switch the score and the clock by their bit 1, each only
// while its display option allows it.
TEST_F(Overlay, ScoreAndClockWordsSwitchByTheirBitOneWithinTheOptions) {
    showOverlay();
    frame();
    ASSERT_EQ(hudScoreboardShownStep(), 2) << "before kick-off: score and the text in place of the clock";
    const struct {
        int word;
        uint32_t value;
        uint16_t options;
        int step;
    } cases[] = {
        {7, 1u | 4u, DISPLAY_CLOCK | DISPLAY_SCORE, 4},  // bit 2 alone: the clock off
        {7, 1u | 2u, DISPLAY_CLOCK | DISPLAY_SCORE, 2},
        {7, 1u | 2u, DISPLAY_SCORE, 4},                  // the option holds the clock off
        {6, 1u | 4u, DISPLAY_CLOCK | DISPLAY_SCORE, 8},  // score off too: hidden
        {6, 1u | 2u, DISPLAY_CLOCK | DISPLAY_SCORE, 4},
        {7, 1u | 2u, DISPLAY_CLOCK | DISPLAY_SCORE, 2},
    };
    for (const auto& c : cases) {
        DisplayOptionsWord = c.options;
        mtHud.w[c.word] = c.value;
        frame();
        EXPECT_EQ(mtHud.w[c.word] & 1u, 0u);
        EXPECT_EQ(hudScoreboardShownStep(), c.step) << "word " << c.word << " value " << c.value;
    }
}

// Online the dispatch goes on to the peers' indicators (word 51: each
// indicator whose change bit is set takes its own bit) and the pause
// reservation banner (word 52, its refresh by bit 1).
TEST_F(Overlay, OnlineWordsSetThePeerIndicatorsAndTheReservationBanner) {
    showOverlay();
    netInterimSetActive(1);
    hudElementCallsReset();
    mtHud.w[51] = (1u << 8) | (1u << 4) | (1u << 6) | 0x1u | 0x2u;  // indicators 0 and 2 changed
    mtHud.w[52] = 1u | 2u | 8u;
    mtHud.w[53] = 41;
    hudDispatchRequests();
    ASSERT_EQ(hudElementCalls.count[HUD_CALL_PEER_INDICATOR], 2u);
    EXPECT_EQ(hudElementCalls.order[0], HUD_CALL_PEER_INDICATOR);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_PEER_INDICATOR][0], 2) << "the last changed indicator";
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_PEER_INDICATOR][1], 0) << "its own bit, clear";
    EXPECT_EQ(mtHud.w[51], 0x3u) << "the change bits and bit 8 taken, the states kept";
    ASSERT_EQ(hudElementCalls.count[HUD_CALL_BANNER_SET], 1u);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_BANNER_SET][0], 0);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_BANNER_SET][1], 1);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_BANNER_SET][2], 41);
    EXPECT_EQ(hudElementCalls.count[HUD_CALL_BANNER_REFRESH], 1u);
    EXPECT_EQ(mtHud.w[52], 8u);
    // Without bit 8 the indicators wait; without bit 1 no refresh.
    hudElementCallsReset();
    mtHud.w[51] = (1u << 5) | 0x2u;
    mtHud.w[52] = 1u | 4u;
    hudDispatchRequests();
    EXPECT_EQ(hudElementCalls.count[HUD_CALL_PEER_INDICATOR], 0u);
    EXPECT_EQ(mtHud.w[51], (1u << 5) | 0x2u);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_BANNER_SET][0], 1);
    EXPECT_EQ(hudElementCalls.count[HUD_CALL_BANNER_REFRESH], 0u);
    mtHud.w[51] |= 1u << 8;
    hudDispatchRequests();
    ASSERT_EQ(hudElementCalls.count[HUD_CALL_PEER_INDICATOR], 1u);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_PEER_INDICATOR][0], 1);
    EXPECT_EQ(hudElementCalls.args[HUD_CALL_PEER_INDICATOR][1], 1);
}

// The radar's placement follows the camera's class (the wide kinds 9 to 11
// stand it tall) in the variant its class's switch picks, at install and
// again when word 0 resets the display options; its alpha follows the radar
// switch.
TEST_F(Overlay, RadarOptionsFollowTheCameraClassAndTheSwitchesAtInstallAndReset) {
    struct Case {
        uint8_t kind;
        uint16_t options;
        uint32_t placement;
        uint32_t alpha;
    };
    const Case cases[] = {
        {0, DISPLAY_RADAR, 0, 255},
        {0, DISPLAY_RADAR | DISPLAY_RADAR_VARIANT_A, 1, 255},
        {0, DISPLAY_RADAR_VARIANT_B, 0, 64},
        {8, DISPLAY_RADAR_VARIANT_A, 1, 64},
        {9, DISPLAY_RADAR_VARIANT_A, 2, 64},
        {10, DISPLAY_RADAR | DISPLAY_RADAR_VARIANT_B, 3, 255},
        {11, DISPLAY_RADAR_VARIANT_B, 3, 64},
        {12, DISPLAY_RADAR_VARIANT_B, 0, 64},
    };
    for (const Case& c : cases) {
        PauseSetup.savedCamera[0] = c.kind;
        DisplayOptionsWord = c.options;
        start();
        EXPECT_EQ(hudRadar.placement, c.placement) << "installed, kind " << int(c.kind) << " options " << c.options;
        // Reset: from the other placement and alpha, word 0 bit 3 puts them back.
        hudRadarSetPlacement(c.placement < 2 ? 1 : 0, c.placement & 1 ? 0 : 1);
        hudRadar.alphaA = 7;
        hudRadar.dirty = 0;
        mtHud.w[0] |= 1u | 8u;
        hudDispatchRequests();
        EXPECT_EQ(hudRadar.placement, c.placement) << "reset, kind " << int(c.kind) << " options " << c.options;
        EXPECT_EQ(hudRadar.alphaA, c.alpha);
        EXPECT_NE(hudRadar.dirty & RADAR_DIRTY_PLACEMENT, 0u);
        EXPECT_NE(hudRadar.dirty & RADAR_DIRTY_ALPHA, 0u);
        hudExit();
    }
    PauseSetup.savedCamera[0] = 0;
}

// Word 2 sets a side's gauge (the side counted from the ends, after the ends
// change the other bar) or, without its value bit, switches both off; its
// bit 0 resets both and clears words 2 to 4, so no value goes with it. Word 5
// sets a side's has-a-value flag.
TEST_F(Overlay, GaugeWordsSetAValueSwitchOffResetAndFlagBySide) {
    showOverlay();
    struct Case {
        uint8_t endSwap;
        uint32_t sideWord;
        int bar;
    } const kCases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const Case& c : kCases) {
        hudGaugeSetValue(0, 0);
        hudGaugeSetValue(1, 0);
        mtEndSwap = c.endSwap;
        mtHudGaugeRequest(0, 64);
        mtHud.w[4] = c.sideWord;
        hudDispatchRequests();
        EXPECT_FLOAT_EQ(hudGauges.side[c.bar].value, 0.5f) << "ends " << int(c.endSwap) << " side " << c.sideWord;
        EXPECT_FLOAT_EQ(hudGauges.side[c.bar ^ 1].value, 0.0f) << "ends " << int(c.endSwap) << " side " << c.sideWord;
        EXPECT_EQ(mtHud.w[2] & 2u, 0u) << "bit 1 taken";
    }
    mtEndSwap = 0;
    for (GaugeSide& g : hudGauges.side) g.state |= 4u;
    mtHud.w[2] = 2u;  // bit 1 without the value bit
    hudDispatchRequests();
    for (const GaugeSide& g : hudGauges.side) EXPECT_EQ(g.state & 4u, 0u) << "both switched off";
    // The reset: both values 0 and both flags cleared, the value request with it dropped.
    for (int side = 0; side < 2; side++) {
        hudGaugeSetValue(side, 0.75f);
        hudGaugeSetFlag(side, 1);
    }
    mtHudGaugeRequest(0, 128);
    mtHud.w[4] = 1;
    mtHudGaugeClear();
    hudDispatchRequests();
    for (int w = 2; w <= 4; w++) EXPECT_EQ(mtHud.w[w], 0u) << "word " << w;
    for (const GaugeSide& g : hudGauges.side) {
        EXPECT_FLOAT_EQ(g.value, 0.0f);
        EXPECT_EQ(g.state & 8u, 0u);
    }
    // Word 5 is its own: a reset beside it leaves it to be served.
    mtHudGaugeClear();
    mtHudSideRequest(1, 1);
    hudDispatchRequests();
    EXPECT_EQ(hudGauges.side[1].state & 8u, 8u) << "word 5 after the reset";
    // With the overlay not set up, or in the demonstration, the reset only
    // takes the values.
    for (int demo = 0; demo < 2; demo++) {
        for (int side = 0; side < 2; side++) {
            hudGaugeSetValue(side, 0.75f);
            hudGaugeSetFlag(side, 1);
        }
        const uint32_t flags = hudWork.flags;
        const int mode = sysModeGet(0);
        if (demo) sysModeSet(0, SYS_MODE_12_DEMO);
        else hudWork.flags &= ~HUD_FLAG_ACTIVE;
        hudGaugeReset();
        hudWork.flags = flags;
        sysModeSet(0, mode);
        for (const GaugeSide& g : hudGauges.side) {
            EXPECT_FLOAT_EQ(g.value, 0.0f) << "demo " << demo;
            EXPECT_EQ(g.state & 8u, 8u) << "demo " << demo;
        }
    }
    // Word 5: 2 names side a's flag (bit 2), 1 the side b (bit 1), by the ends.
    struct FlagCase {
        uint8_t endSwap;
        int a, b, side;
    } const kFlags[] = {{0, 1, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}};
    for (const FlagCase& c : kFlags) {
        for (int side = 0; side < 2; side++) hudGaugeSetFlag(side, 0);
        mtEndSwap = c.endSwap;
        mtHudSideRequest(c.a, c.b);
        hudDispatchRequests();
        EXPECT_EQ(hudGauges.side[c.side].state & 8u, 8u) << "ends " << int(c.endSwap) << " b " << c.b;
        EXPECT_EQ(hudGauges.side[c.side ^ 1].state & 8u, 0u) << "ends " << int(c.endSwap) << " b " << c.b;
        EXPECT_EQ(mtHud.w[5] & 1u, 0u) << "consumed";
        mtHudSideRequest(0, c.b);
        hudDispatchRequests();
        EXPECT_EQ(hudGauges.side[c.side].state & 8u, 0u) << "cleared again";
    }
    mtEndSwap = 0;
}

// Every element builds from its table by overlay style: each of the 16
// styles names the element's descriptor, an index past the table style 0's.
TEST_F(Overlay, StyleTablesNameEachElementsDescriptorForEveryStyle) {
    for (int32_t style : {0, 1, 9, 12, 15, 16, -1}) {
        pmNoticeStyleSetA(style);
        pmNoticeStyleSetB(style);
        ASSERT_NE(pmNoticeDescriptorA(), nullptr) << style;
        ASSERT_NE(pmNoticeDescriptorB(), nullptr) << style;
        EXPECT_EQ(pmNoticeDescriptorA()->sequence, 2u) << "the referee's captions, style " << style;
        EXPECT_EQ(pmNoticeDescriptorB()->sequence, 7u) << "the added-time board, style " << style;
        EXPECT_EQ(pmNoticeDescriptorA()->textEntryCount, 1) << style;
        for (uint32_t first : {0u, 1u, 3u}) {
            resPopupSetStyle(uint32_t(style), first);
            ASSERT_NE(resPopupDescriptor(), nullptr) << style;
            EXPECT_EQ(resPopupDescriptor()->sequence, 1u) << style;
            EXPECT_EQ(resPopupPosA(), 0.0f);
            EXPECT_EQ(resPopupPosB(), 0.0f);
        }
        hudStyleSet(uint32_t(style));
        ASSERT_NE(hudScoreboardDescriptor(), nullptr) << style;
        EXPECT_EQ(hudScoreboardDescriptor()->sequence, 0u) << style;
        EXPECT_EQ(hudScoreboardDescriptor()->textEntryCount, 6) << style;
    }
    // The overlay of a style-13 match builds every element from its style's row.
    hudStyleSet(13);
    start();
    pmNoticeStyleSetA(0);
    pmNoticeStyleSetB(0);
    EXPECT_EQ(hudNoticeDescriptor(0), pmNoticeDescriptorA());
    EXPECT_EQ(hudNoticeDescriptor(1), pmNoticeDescriptorB());
    EXPECT_EQ(hudScoreboardBuiltDescriptor(), hudScoreboardDescriptor());
    hudNoticeBShow(4);
    frame();
    EXPECT_EQ(hudNoticeStep(1), 4) << "built on style 0's layout";
    mtHudSceneCaptionA();
    frame();
    EXPECT_EQ(hudScorePopupDescriptor(), resPopupDescriptor());
}

// The overlay builds the replay control panel, shows and hides it on its
// request and steps it each frame with the pad that paused (else the first).
TEST_F(Overlay, ReplayPanelFollowsItsRequestAndThePausingPad) {
    start();
    const ReplayPanel& p = mmReplayPanel;
    ASSERT_EQ(p.state & (REPLAY_CREATED | REPLAY_SHOWN), REPLAY_CREATED) << "built hidden";
    EXPECT_EQ(sprLayoutIsVisible(p.parts[0]), 0);
    mtHudRequest14Set(1);
    frame();
    EXPECT_EQ(p.state & REPLAY_SHOWN, REPLAY_SHOWN);
    EXPECT_EQ(sprLayoutIsVisible(p.parts[0]), 1);
    EXPECT_EQ(p.bar->visible, 1) << "the progress bar is drawn";
    EXPECT_EQ(mtHudGetBit(14, 0), 0) << "the request is taken";
    // Asked again while shown, it is not set up anew.
    sprLayoutSetVisible(p.parts[3], 0);
    mtHudRequest14Set(1);
    frame();
    EXPECT_EQ(sprLayoutIsVisible(p.parts[3]), 0) << "a repeated show changes nothing";
    // Held buttons of the driving pad light their parts.
    PauseFlags.pad = 2;
    padRecords[2].held = 0x2000;
    padRecords[0].held = 0x1000;
    frame();
    EXPECT_NE(p.lit & (1u << 0), 0u) << "the pausing pad's button";
    EXPECT_EQ(p.lit & (1u << 1), 0u) << "not the first pad's";
    for (uint8_t none : {uint8_t(8), uint8_t(0xFF)}) {
        PauseFlags.pad = none;
        padRecords[0].held = 0;
        frame();
        padRecords[0].held = 0x1000;
        frame();
        EXPECT_NE(p.lit & (1u << 1), 0u) << "without a pausing pad, the first: pad " << int(none);
    }
    padRecords[0] = padRecords[2] = PadRecord{};
    mtHudRequest14Set(0);
    frame();
    EXPECT_EQ(p.state & REPLAY_SHOWN, 0);
    EXPECT_EQ(sprLayoutIsVisible(p.parts[0]), 0);
    EXPECT_EQ(p.bar->visible, 0);
    frame();
    EXPECT_EQ(mtHudGetBit(14, 0), 0) << "hiding posts the request, which changes nothing more";
    hudExit();
    EXPECT_EQ(p.state & REPLAY_CREATED, 0) << "the overlay's end takes the panel with it";
}

TEST_F(Overlay, LoadThenUnloadLeavesNoBlocksAndALoadAfterCompletionLoadsNothing) {
    // The generated style layout is there: the loader takes it from the registry.
    const uint32_t before = memGetHeapLiveCount(memGetCurrentHeap());
    int steps = 0;
    while (!hudResLoadStep()) ASSERT_LT(++steps, 50);
    EXPECT_EQ(hudLoaderStyleLayout(), kStyle0Layout);
    EXPECT_EQ(hudTaskCount(), 1);
    EXPECT_EQ(mmHudGetShown(), 0) << "built hidden";
    EXPECT_EQ(hudResLoadStep(), 1);
    EXPECT_EQ(hudTaskCount(), 1) << "nothing loaded or started again";
    steps = 0;
    while (!hudResUnloadStep()) ASSERT_LT(++steps, 10);
    EXPECT_EQ(hudTaskCount(), 0);
    EXPECT_EQ(hudResLoading(), 0);
    // The style layout was released with the keep entries; register it again to compare.
    EXPECT_LE(memGetHeapLiveCount(memGetCurrentHeap()), before);
}

TEST_F(Overlay, LoadWaitsForTheTextFontItDrawsTheListsFrom) {
    sprTextFontFree(24);  // its file is not to be had here: every request of it fails
    for (int i = 0; i < 50; i++) {
        ASSERT_EQ(hudResLoadStep(), 0) << "step " << i;
        fileQueueStep();
    }
    EXPECT_EQ(fileQueuesIdle(), 1);
    EXPECT_EQ(hudTaskCount(), 0) << "nothing built before the font";
    const std::vector<uint8_t> f = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(24, fixture::heapCopy(f), uint32_t(f.size())), 1);
    int steps = 0;
    while (!hudResLoadStep()) {
        fileQueueStep();
        ASSERT_LT(++steps, 50);
    }
    EXPECT_EQ(hudTaskCount(), 1);
    EXPECT_EQ(sprTextFontIsLoaded(24), 0) << "released once the lists exist";
    steps = 0;
    while (!hudResUnloadStep()) ASSERT_LT(++steps, 10);
}

// A kept layout the data folder lacks: the load waits a few rounds of the
// idle queues for it (a dropped request comes in late), then says so in one
// line, builds the overlay without it and never says it again.
bool registerGeneratedLayout(uint32_t id) {
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId != id) continue;
        const PackBytes b = uiLayoutFile(l);
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        return sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())) != nullptr;
    }
    return false;
}
// One round of the load: the file queues run until idle, then the load's step.
int loadRound() {
    for (int i = 0; i < 100 && !fileQueuesIdle(); i++) fileQueueStep();
    return hudResLoadStep();
}

// The kept layouts a case leaves out of the data: the style's (the table's
// first entry) and the controlled-player panels'.
struct MissingLayoutCase {
    uint32_t id;
    const char* said;  // how the line names it
};
class OverlayMissingLayout : public Overlay, public ::testing::WithParamInterface<MissingLayoutCase> {};

TEST_P(OverlayMissingLayout, LoadWaitsForALayoutThatComesInWithinItsTries) {
    const MissingLayoutCase& c = GetParam();
    const int said = hostRecord.said;
    sprLayoutDefUnload(c.id);
    ASSERT_EQ(sprLayoutDefFind(c.id), nullptr);
    ASSERT_EQ(hudResLoadStep(), 0) << "the requests out";
    for (int i = 0; i < 2; i++) ASSERT_EQ(loadRound(), 0) << "round " << i;
    EXPECT_EQ(hostRecord.said, said) << "not given up yet: " << hostRecord.lastSaid;
    ASSERT_TRUE(registerGeneratedLayout(c.id));
    int steps = 0;
    while (!loadRound()) ASSERT_LT(++steps, 50);
    EXPECT_EQ(hostRecord.said, said) << hostRecord.lastSaid;
    EXPECT_NE(sprLayoutDefFind(c.id), nullptr) << "kept";
    steps = 0;
    while (!hudResUnloadStep()) ASSERT_LT(++steps, 10);
    EXPECT_EQ(sprLayoutDefFind(c.id), nullptr) << "given back with the rest";
}

TEST_P(OverlayMissingLayout, LoadGoesOnWithoutALayoutTheDataLacksAndSaysItOnce) {
    const MissingLayoutCase& c = GetParam();
    const int said = hostRecord.said;
    sprLayoutDefUnload(c.id);
    int steps = 0;
    while (!loadRound()) ASSERT_LT(++steps, 8) << "the load holds the match for a missing layout";
    EXPECT_EQ(hostRecord.said, said + 1);
    EXPECT_NE(std::strstr(hostRecord.lastSaid, c.said), nullptr) << hostRecord.lastSaid;
    EXPECT_EQ(hudTaskCount(), 1) << "the overlay built without it";
    EXPECT_NE(sprLayoutDefFind(kCommonLayout), nullptr) << "the layouts there are kept";
    mtHudRequest00SetAll();
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(loadRound(), 1);
        frame();
    }
    EXPECT_EQ(hostRecord.said, said + 1) << "said once";
    steps = 0;
    while (!hudResUnloadStep()) ASSERT_LT(++steps, 10);
    EXPECT_EQ(hudTaskCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(KeptLayouts, OverlayMissingLayout,
                         ::testing::Values(MissingLayoutCase{kStyle0Layout, "0x101f5"},
                                           MissingLayoutCase{kPanelLayout, "0x10242"}));

// The text lists without the loader: what was in before stays in, what the
// load asked for itself goes back, and a missing file is asked for again.
TEST_F(Overlay, LanguagePackLoadBuildsTheFont23ListsAndGivesBackOnlyWhatItBrought) {
    EXPECT_EQ(hudLangPackLoadStart(), 1);
    EXPECT_EQ(hudLangPackLoadStart(), 0) << "a running load is not started again";
    EXPECT_EQ(hudLangPackLoadPoll(), 0) << "the first poll only asks for what is missing";
    EXPECT_EQ(hudLangPackLoadPoll(), 1);
    EXPECT_EQ(hudSquadNamesExist(), 1);
    EXPECT_NE(hudTextList(2), nullptr) << "the label texts";
    EXPECT_NE(hudTextList(5), nullptr) << "the ball's and the referee's names";
    EXPECT_EQ(lstTextTexCount(hudTextList(5)), 3) << "the ball's label, its name, the referee's name";
    EXPECT_EQ(hudBallNameTexture(), lstTextTexListGet(hudTextList(5), 1));
    EXPECT_EQ(hudTextListPick(), lstTextTexListGet(hudTextList(5), 2));
    EXPECT_NE(hudTextListPick(), nullptr);
    EXPECT_EQ(hudDigitGlyph(0, 1), nullptr) << "the digits wait for their own fonts";
    hudDigitListCreate();
    EXPECT_NE(hudDigitGlyph(0, 1), nullptr) << "font 24's digits alone";
    EXPECT_EQ(hudDigitGlyph(0, 0), nullptr);
    EXPECT_EQ(sprTextFontIsLoaded(23), 1) << "in before the load, so kept";
    EXPECT_NE(sprResPackFind(mnLangFileId(11)), nullptr);
    EXPECT_EQ(hudLangPackLoadPoll(), 1) << "a finished load keeps answering";
    EXPECT_EQ(hudLangPackLoadStart(), 1) << "a finished load can start again";
    EXPECT_EQ(hudLangPackLoadPoll(), 1) << "the lists are there: nothing to load";
    hudTextListsDestroy();
}

// Slot 3 letters the eight pad owners' names (a name may fill its 52 bytes),
// slot 4 the name of the match's stadium; the pad-name rebuild takes the
// names as they are now.
TEST_F(Overlay, TextListsLetterThePadOwnersAndTheMatchsStadium) {
    uint8_t block3[2170] = {};
    std::memcpy(block3 + 61 * 7, "Harbour Park", 12);
    uint8_t* saved = dbBlocks.block[3];
    dbBlocks.block[3] = block3;
    mtMatchSetup.stadium = 7;
    std::memset(hudPadOwnerNames, 0, sizeof hudPadOwnerNames);
    std::memcpy(hudPadOwnerNames[2], "Ines", 4);
    std::memset(hudPadOwnerNames[5], 'W', HUD_PAD_OWNER_NAME_BYTES);
    ASSERT_EQ(hudLangPackLoadStart(), 1);
    while (!hudLangPackLoadPoll()) fileQueueStep();
    dbBlocks.block[3] = saved;
    const auto widthOf = [](const char* s) {
        TextTexture* t = sprTextTexCreate(23, 0, 0, s);
        const uint16_t w = t ? t->width : 0;
        sprTextTexDestroy(t);
        return w;
    };
    ASSERT_NE(hudTextListItem(), nullptr);
    EXPECT_EQ(hudTextListItem()->width, widthOf("Harbour Park")) << "the stadium's name";
    ASSERT_EQ(lstTextTexCount(hudTextList(3)), HUD_PAD_OWNERS);
    EXPECT_EQ(lstTextTexListGet(hudTextList(3), 2)->width, widthOf("Ines"));
    const std::string full(HUD_PAD_OWNER_NAME_BYTES, 'W');
    EXPECT_EQ(lstTextTexListGet(hudTextList(3), 5)->width, widthOf(full.c_str())) << "all 52 bytes, no more";
    uint16_t w = 0, h = 0;
    const float* uv = nullptr;
    EXPECT_EQ(hudPadNameDraw(2, &uv, &w, &h), lstTextTexListGet(hudTextList(3), 2)->texture);
    EXPECT_EQ(w, widthOf("Ines"));
    std::memcpy(hudPadOwnerNames[2], "Bo\0\0", 4);
    hudPadNamesListRebuild();
    EXPECT_EQ(lstTextTexListGet(hudTextList(3), 2)->width, widthOf("Bo")) << "rebuilt from the names as they are";
    hudTextListsDestroy();
    EXPECT_EQ(hudTextList(3), nullptr);
    EXPECT_EQ(hudTextListItem(), nullptr);
}

TEST_F(Overlay, LanguagePackLoadRetriesAMissingFontAndReleasesWhatItLoaded) {
    sprTextFontFree(23);  // its file is not to be had here: every request of it fails
    ASSERT_EQ(hudLangPackLoadStart(), 1);
    for (int i = 0; i < 20; i++) {
        ASSERT_EQ(hudLangPackLoadPoll(), 0) << "poll " << i;
        fileQueueStep();
    }
    EXPECT_EQ(hudSquadNamesExist(), 0) << "no list before its font";
    EXPECT_EQ(hudLangPackLoadStart(), 0) << "still running";
    const std::vector<uint8_t> f = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(23, fixture::heapCopy(f), uint32_t(f.size())), 1);
    int polls = 0;
    while (!hudLangPackLoadPoll()) {
        fileQueueStep();
        ASSERT_LT(++polls, 10);
    }
    EXPECT_EQ(hudSquadNamesExist(), 1);
    EXPECT_EQ(sprTextFontIsLoaded(23), 0) << "after a failed try the font counts as this load's own";
    EXPECT_NE(sprResPackFind(mnLangFileId(11)), nullptr) << "the pack was in from the start";
    hudTextListsDestroy();
}

TEST_F(Overlay, LoadStartCreatesTheLoaderOnceAndTheFirstStepLoads) {
    EXPECT_EQ(hudResLoading(), 0);
    hudResLoadStart();
    EXPECT_EQ(hudResLoading(), 1);
    int steps = 0;
    while (!hudResLoadStep()) ASSERT_LT(++steps, 50);
    EXPECT_EQ(hudTaskCount(), 1);
    hudResLoadStart();
    EXPECT_EQ(hudResLoadStep(), 1) << "a second start keeps the finished loader";
    EXPECT_EQ(hudTaskCount(), 1);
    steps = 0;
    while (!hudResUnloadStep()) ASSERT_LT(++steps, 10);
}

// The caption fonts: polled until both are in, and nothing asked for or
// waited on once the emblem list exists (the fonts came with it).
TEST_F(Overlay, CaptionFontsWaitForBothFontsUnlessTheEmblemListExists) {
    const std::vector<uint8_t> f = fixture::latinFont();
    sprTextFontFree(1);
    sprTextFontFree(2);  // their files are not to be had here: every request fails
    EXPECT_EQ(hudFontsPoll(), 1) << "idle: nothing to wait for";
    hudFontsLoad();
    for (int i = 0; i < 10; i++) {
        ASSERT_EQ(hudFontsPoll(), 0) << "poll " << i;
        fileQueueStep();
    }
    ASSERT_EQ(sprTextFontStore(1, fixture::heapCopy(f), uint32_t(f.size())), 1);
    hudFontsUnload();  // not loaded yet: ignored
    EXPECT_EQ(hudFontsPoll(), 0) << "one of the two is not enough";
    ASSERT_EQ(sprTextFontStore(2, fixture::heapCopy(f), uint32_t(f.size())), 1);
    EXPECT_EQ(hudFontsLoaded(), 1);
    EXPECT_EQ(hudFontsPoll(), 1);
    EXPECT_EQ(hudFontsPoll(), 1) << "loaded stays ready";
    hudFontsUnloadKeepFirst();
    sprTextFontFree(2);
    EXPECT_EQ(hudFontsLoaded(), 0);
    EXPECT_EQ(hudFontsPoll(), 1) << "given back: idle again";
    hudFontsLoad();
    EXPECT_EQ(hudFontsPoll(), 0) << "a new load waits again";

    mmHudEmblemListCreate(12);
    hudStyleReset();
    hudFontsLoad();
    EXPECT_EQ(hudFontsPoll(), 1) << "with the emblem list the poll does not wait";
    hudFontsUnload();
    EXPECT_EQ(hudFontsPoll(), 1);
    mmHudEmblemListFree();
}

// --- the scoreboard ---

TEST_F(Overlay, ScoreboardShowsScoresClockAndSteps) {
    showOverlay();
    struct Case {
        const char* what;
        int left, right, period, minute, second;
        uint16_t options;
        int step;
        const char* texts[5];  // left, right, minutes, seconds; null: not checked
        bool clockVisible, kickOffVisible, scoresVisible;
    };
    const Case cases[] = {
        {"2-1, period 1, 10:05", 2, 1, 1, 10, 5, DISPLAY_CLOCK | DISPLAY_SCORE, 1, {"1", "2", "55", "05"}, true, false, true},
        {"score 100", 100, 0, 0, 3, 0, DISPLAY_CLOCK | DISPLAY_SCORE, 0, {"99", "0", "03", "00"}, true, false, true},
        {"before kick-off", 0, 0, 0, 0, 0, DISPLAY_CLOCK | DISPLAY_SCORE, 2, {}, false, true, true},
        {"clock on, score off, ends changed", 0, 0, 1, 1, 0, DISPLAY_CLOCK, 6, {}, true, false, false},
    };
    for (const Case& c : cases) {
        recTeams[0].goals = uint16_t(c.left);
        recTeams[1].goals = uint16_t(c.right);
        clockAt(c.period, c.minute, c.second);
        DisplayOptionsWord = c.options;
        mtHudRequest00SetAll();
        frame();
        EXPECT_EQ(hudScoreboardShownStep(), c.step) << c.what;
        const int textOf[4] = {0, 1, 3, 4};
        for (int i = 0; i < 4; i++) {
            if (!c.texts[i]) continue;
            EXPECT_STREQ(hudScoreboardText(textOf[i]), c.texts[i]) << c.what << " text " << textOf[i];
        }
        EXPECT_EQ(hudScoreboardTextVisible(3), c.clockVisible) << c.what;
        EXPECT_EQ(hudScoreboardTextVisible(5), c.kickOffVisible) << c.what;
        EXPECT_EQ(hudScoreboardTextVisible(0), c.scoresVisible) << c.what;
        EXPECT_EQ(hudScoreboardEmblemVisible(0), c.scoresVisible) << c.what;
    }
    EXPECT_STREQ(hudScoreboardText(2), "2nd") << "period 1's name";
    EXPECT_STREQ(hudScoreboardText(5), "KICK-OFF") << "the layout's own text before the kick-off";
    // Frozen, the values stay as they are shown.
    mmHudSetUserFlag(1);
    recTeams[1].goals = 5;
    frame();
    EXPECT_STREQ(hudScoreboardText(0), "0");
}

// The emblems take their other places (parts 2 and 3) only when both
// sides' teams ask for it in the static team table (the all-star and
// classic sides, ids 201 to 243).
TEST_F(Overlay, ScoreboardEmblemsTakeTheirOtherPlacesWhenBothTeamsAskForIt) {
    showOverlay();
    const struct {
        uint16_t a, b;
        uint32_t first;
    } cases[] = {{1, 2, 0}, {210, 220, 2}, {201, 243, 2}, {210, 5, 0}, {150, 243, 0}, {200, 201, 0}};
    for (const auto& c : cases) {
        mtMatchSetup.teamId[0] = c.a;
        mtMatchSetup.teamId[1] = c.b;
        // A change of step places the emblems again.
        for (uint16_t options : {uint16_t(DISPLAY_CLOCK), uint16_t(DISPLAY_CLOCK | DISPLAY_SCORE)}) {
            DisplayOptionsWord = options;
            mtHudRequest00SetAll();
            frame();
        }
        EXPECT_EQ(hudScoreboardEmblemPart(0), c.first) << c.a << " and " << c.b;
        EXPECT_EQ(hudScoreboardEmblemPart(1), c.first + 1) << c.a << " and " << c.b;
        EXPECT_EQ(hudScoreboardEmblemVisible(0), 1);
    }
}

// A box's layer reaches its layout and every part it keeps; a part's
// position is the x and y of its rectangle.
TEST_F(Overlay, BoxLayerReachesEveryKeptPartAndPartPosIsItsCorner) {
    showOverlay();
    HudLayoutBox* box = hudScoreboardBox();
    ASSERT_NE(box, nullptr);
    HudPartArray* texts = hudLayoutBoxGetArray(box, 1);
    ASSERT_EQ(hudPartArrayCount(texts), 6);
    hudLayoutBoxSetLayer(box, 1);
    EXPECT_EQ(box->layout->layer, 1);
    for (int n = 0; n < 6; n++) EXPECT_EQ(sprLayoutPartText(hudPartArrayGet(texts, n))->layer, 1) << "text " << n;
    hudTextPartSetLayer(hudPartArrayGet(texts, 2), 0);
    EXPECT_EQ(sprLayoutPartText(hudPartArrayGet(texts, 2))->layer, 0);
    EXPECT_EQ(sprLayoutPartText(hudPartArrayGet(texts, 3))->layer, 1) << "that part alone";
    hudTextPartSetLayer(nullptr, 0);  // nothing
    hudLayoutBoxSetLayer(box, HUD_LAYER);
    EXPECT_EQ(sprLayoutPartText(hudPartArrayGet(texts, 2))->layer, HUD_LAYER);
    float at[2] = {-1, -1}, rect[4];
    hudPartPos(at, box->layout, 1);
    hudPartRectFrom(rect, box->layout, 1, nullptr, nullptr);
    EXPECT_EQ(at[0], rect[0]);
    EXPECT_EQ(at[1], rect[1]);
    EXPECT_NE(at[0], 0.0f) << "the right emblem's place stands off the middle";
}

TEST_F(Overlay, ScoreboardStaysHiddenInGameModeFive) {
    mtGameModeWord = 5;
    showOverlay();
    hudScoreboardSetClockShown(1);
    hudScoreboardSetScoreShown(1);
    frame();
    EXPECT_EQ(hudScoreboardShownStep(), 8);
}

// --- the score pop-up ---

TEST_F(Overlay, PopupShowsCappedScoresHidesTheOthersAndFadesOut) {
    clockAt(0, 3, 0);
    showOverlay();
    ASSERT_EQ(hudScoreboardShownStep(), 0);
    hudDigitListsCreate();
    const int scores[][2] = {{7, 12}, {120, 0}, {10, 9}};
    // By box side, the digit at the tens place and at the ones place (-1 none).
    const int digits[][2][2] = {{{7, -1}, {1, 2}}, {{9, 9}, {0, -1}}, {{1, 0}, {9, -1}}};
    for (int k = 0; k < 3; k++) {
        recTeams[0].goals = uint16_t(scores[k][0]);
        recTeams[1].goals = uint16_t(scores[k][1]);
        mtHudSceneCaptionA();  // the goal scene's request
        frame();
        ASSERT_EQ(hudScorePopupStep(), 1) << k;
        // Halfway between the view's depth bounds, but never nearer than 2500 beyond the first.
        const float bounds[3][3] = {{32, 13000, 6516}, {50, 3000, 2550}, {0, 0, 2500}};
        grViewSetNearClip(bounds[k][0]);
        grViewSetFarClip(bounds[k][1]);
        frame();
        EXPECT_EQ(hudScorePopupDepth(), bounds[k][2]) << k;
        for (int side = 0; side < 2; side++)
            for (int place = 0; place < 2; place++)
                EXPECT_EQ(hudScorePopupDigit(side, place), digits[k][side][place])
                    << "score " << scores[k][side] << " place " << place;
        for (int i = 0; i < 20; i++) frame();
        EXPECT_EQ(hudScorePopupStep(), 4) << "held until it is told to end";
        EXPECT_EQ(hudScorePopupVisible(), 1);
        EXPECT_EQ(hudScoreboardShownStep(), 8) << "the other elements stay hidden while it shows";
        mtHudSceneCaptionC();  // expire
        for (int i = 0; i < 40; i++) frame();
        EXPECT_EQ(hudScorePopupStep(), 8);
        EXPECT_EQ(hudScorePopupVisible(), 0);
        mtHudSceneCaptionB();  // end
        frame();
        EXPECT_EQ(hudScorePopupStep(), -1);
        frame();
        frame();
        frame();
        EXPECT_EQ(hudScoreboardShownStep(), 0) << "back once the pop-up has gone";
    }
}

// The side the pop-up lists first: in fixed mode side 0, except that the
// styles of caption family 5 (12 and 13) put the leader first; otherwise
// the side that has just scored (the first kick-off is side 0's).
TEST_F(Overlay, PopupFirstSideByStyleFixedModeAndLeader) {
    struct Case {
        uint32_t style;
        bool fixed;
        int left, right;  // the scores now; the snapshot is 0-0
        int first;
    };
    const Case cases[] = {
        {12, true, 0, 2, 1},  {13, true, 3, 1, 0}, {12, true, 1, 1, 0}, {9, true, 0, 2, 0},
        {0, true, 0, 2, 0},   {0, false, 0, 2, 0}, {9, false, 0, 1, 1}, {9, false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        hudStyleSet(c.style);
        start();
        hudScoreSnapshotClear();
        recTeams[0].goals = uint16_t(c.left);
        recTeams[1].goals = uint16_t(c.right);
        if (c.fixed) hudScorePopupCreateFixed();
        EXPECT_EQ(hudScorePopupFirstSide(), c.first)
            << "style " << c.style << (c.fixed ? " fixed " : " ") << c.left << "-" << c.right;
        hudScorePopupEnd();
        hudExit();
    }
}

TEST_F(Overlay, PopupShowsOverTheHiddenOverlayUntilTheNextHide) {
    clockAt(0, 3, 0);
    showOverlay();
    mtHudRequest00Set(0);  // the goal scene hides the overlay first
    frame();
    ASSERT_EQ(mmHudGetShown(), 0);
    recTeams[0].goals = 1;
    mtHudSceneCaptionA();
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(hudScorePopupStep(), 4);
    EXPECT_EQ(hudScorePopupVisible(), 1) << "asked for while hidden, it still shows";
    mtHudRequest00Set(1);
    frame();
    mtHudRequest00Set(0);
    frame();
    EXPECT_EQ(hudScorePopupVisible(), 0) << "a later hide takes its box away";
}

// --- the emblem intro trigger and the two-number panel ---

TEST_F(Overlay, IntroTriggerRunsTheEmblemEffectForASecondOnTheFirstShow) {
    start();
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_PAIR_PANEL), 1);
    EXPECT_EQ(hudPairPanelBuilt(), 1);
    EXPECT_EQ(hudIntroTriggerState(), 0) << "built hidden: waits for a show";
    frame();
    EXPECT_EQ(hudTeamFlashActive(), 0);
    mtHudRequest00SetAll();
    frame();
    EXPECT_EQ(hudIntroTriggerState(), 1);
    EXPECT_EQ(hudTeamFlashActive(), 1) << "the show starts the emblem effect";
    for (uint32_t i = 0; i < HUD_INTRO_FRAMES; i++) frame();
    EXPECT_EQ(hudIntroTriggerState(), 1) << "a 60-frame timer fires on the 61st tick";
    frame();
    EXPECT_EQ(hudIntroTriggerState(), 2);
    frame();
    EXPECT_EQ(hudIntroTriggerState(), -1) << "it takes itself off the list";
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_INTRO), 0);
    EXPECT_EQ(hudPairPanelVisible(), 0) << "no request shows the two-number panel";
    hudExit();
    EXPECT_EQ(hudPairPanelBuilt(), 0) << "destroyed with the overlay";
}

TEST_F(Overlay, IntroTriggerStopsEarlyAndNeverStartsInGameModeFive) {
    start();
    mtHudRequest00SetAll();
    frame();
    ASSERT_EQ(hudIntroTriggerState(), 1);
    hudIntroTriggerStop();
    frame();
    frame();
    EXPECT_EQ(hudIntroTriggerState(), -1) << "a stop request ends it before the timer";
    hudExit();

    mtGameModeWord = 5;
    start();
    mtHudRequest00SetAll();
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(hudIntroTriggerState(), 0);
    EXPECT_EQ(hudTeamFlashActive(), 0);
}

// --- notices, message window, tally ---

TEST_F(Overlay, NoticeStep12IsIgnoredAndANewNoticeRestartsTheHold) {
    showOverlay();
    hudNoticeBShow(12);
    frame();
    EXPECT_EQ(hudNoticeVisible(1), 0);
    EXPECT_EQ(hudNoticeTimerFrames(1), 0u) << "its timer ended at once";
    hudNoticeBShow(3);
    frame();
    EXPECT_EQ(hudNoticeStep(1), 3);
    EXPECT_EQ(hudNoticeBIsUp(), 1);
    for (int i = 0; i < 100; i++) frame();
    hudNoticeBShow(5);
    frame();
    EXPECT_EQ(hudNoticeStep(1), 5);
    for (int i = 0; i < 150; i++) frame();
    EXPECT_EQ(hudNoticeBIsUp(), 1) << "a new 180 frames";
    for (int i = 0; i < 60; i++) frame();
    EXPECT_EQ(hudNoticeBIsUp(), 0);
}

TEST_F(Overlay, NoticesShowTheWordsOfTheirPictureWithTheirBox) {
    showOverlay();
    for (int notice = 0; notice < 2; notice++) {
        EXPECT_EQ(hudNoticeVisible(notice), 0) << notice << ": installed hidden";
        EXPECT_EQ(hudNoticeTextVisible(notice), 0) << notice << ": with its words";
    }
    struct Case {
        const char* what;
        int notice, step;
        const char* words;
    };
    const Case cases[] = {
        {"A 3, indirect free kick", 0, 3, "INDIRECT FREE KICK"},
        {"A 4, direct free kick", 0, 4, "DIRECT FREE KICK"},
        {"A 1, the player returns injured", 0, 1, "PLAYING INJURED"},
        {"A 6, play goes on", 0, 6, "PLAY ON"},
        {"A 7 ends a held caption: no words", 0, 7, ""},
        {"B 3, three added minutes", 1, 3, "ADDED TIME +3"},
        {"B 0", 1, 0, "ADDED TIME +0"},
        {"B 9, the most the clock gives", 1, 9, "ADDED TIME +9"},
    };
    for (const Case& c : cases) {
        if (c.notice == 0) mtHudRequest20Set(uint32_t(c.step));
        else mtHudAddedTime(uint32_t(c.step));
        frame();
        EXPECT_EQ(hudNoticeStep(c.notice), c.step) << c.what;
        EXPECT_STREQ(hudNoticeText(c.notice), c.words) << c.what;
        EXPECT_EQ(hudNoticeVisible(c.notice), 1) << c.what;
        EXPECT_EQ(hudNoticeTextVisible(c.notice), 1) << c.what;
        EXPECT_EQ(hudNoticeVisible(1 - c.notice), 0) << c.what << ": showing one hides the other";
        EXPECT_EQ(hudNoticeTextVisible(1 - c.notice), 0) << c.what << ": with its words";
    }
    // The words fade with the box and go with it: eight steps reach the
    // target on the seventh, the first in the show's own frame.
    for (int i = 0; i < 5; i++) frame();
    EXPECT_LT(hudNoticeTextAlpha(1), 255 * 255 / 256) << "still fading in";
    frame();
    EXPECT_EQ(hudNoticeTextAlpha(1), 255 * 255 / 256) << "faded in";
    frame();
    for (int i = 0; i < 180; i++) frame();
    const int fading = hudNoticeTextAlpha(1);
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 254) << "fading out";
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(hudNoticeVisible(1), 0);
    EXPECT_EQ(hudNoticeTextVisible(1), 0);
    EXPECT_EQ(hudNoticeTextAlpha(1), 0);
}

TEST_F(Overlay, HeldNoticeStaysUntilTheNextCaptionEndsIt) {
    showOverlay();
    // The free kick's caption is posted with a stop: no timer, held.
    mtHudRequest20Set(4);
    mtHudRequest20Mark();
    frame();
    for (int i = 0; i < 600; i++) frame();
    EXPECT_EQ(hudNoticeAIsShowing(4), 1) << "held while the kick waits";
    EXPECT_EQ(hudNoticeAIsShowing(3), 0) << "another picture";
    EXPECT_EQ(hudNoticeTextVisible(0), 1);
    // Past the last picture: nothing new shows and the held one ends.
    mtHudRequest20Set(10);
    frame();
    EXPECT_EQ(hudNoticeStep(0), 4);
    EXPECT_EQ(hudNoticeTimerFrames(0), 0u) << "its timer fired";
    for (int i = 0; i < 20; i++) frame();
    EXPECT_EQ(hudNoticeVisible(0), 0);
    EXPECT_EQ(hudNoticeAIsShowing(4), 0) << "gone";
    mtHudRequest20Set(4);
    mtHudRequest20Mark();
    frame();
    // Caption 7 once the kick is under way: 180 frames, then the fade.
    mtHudRequest20Set(7);
    frame();
    EXPECT_EQ(hudNoticeAIsShowing(7), 1);
    EXPECT_STREQ(hudNoticeText(0), "");
    for (int i = 0; i < 181 + 16; i++) frame();
    EXPECT_EQ(hudNoticeVisible(0), 0);
    EXPECT_EQ(hudNoticeTextVisible(0), 0);
    // Hiding the overlay hides a notice's words with it.
    mtHudRequest20Set(3);
    frame();
    EXPECT_EQ(hudNoticeTextVisible(0), 1);
    // The added-time board held the same way by its own stop bit.
    mtHudAddedTime(4);
    mtHud.w[22] |= 1u;
    frame();
    for (int i = 0; i < 400; i++) frame();
    EXPECT_EQ(hudNoticeBIsUp(), 1);
    EXPECT_STREQ(hudNoticeText(1), "ADDED TIME +4");
    mtHudRequest20Set(3);
    frame();
    mtHudRequest00Set(0);  // the overlay hidden: the show hook with 0
    frame();
    EXPECT_EQ(hudNoticeVisible(0), 0);
    EXPECT_EQ(hudNoticeTextVisible(0), 0);
    // The overlay's end ends each notice's own box.
    hudExit();
    EXPECT_EQ(hudNoticeStep(0), -1);
    EXPECT_EQ(hudNoticeStep(1), -1);
    EXPECT_EQ(hudNoticeText(0), nullptr);
}

TEST_F(Overlay, MessageWindowHolds180FramesThenFadesAndTearsDown) {
    showOverlay();
    mtHud.w[25] = 2;  // request value 2: message 0
    mtHud.w[24] |= 1u;
    frame();
    EXPECT_EQ(hudMessageApplied(), 0);
    int held = 0;
    while (hudMessageShown()) {
        frame();
        held++;
        ASSERT_LT(held, 400);
    }
    EXPECT_EQ(held, 180) << "the first frame's tick and 180 more, the last of them firing";
    for (int i = 0; i < 8; i++) frame();
    EXPECT_EQ(hudMessageAlpha(), 0);
    EXPECT_EQ(hudMessageApplied(), HUD_MESSAGE_NONE);
    EXPECT_EQ(hudMessageIndexOf(0), HUD_MESSAGE_NONE);
    EXPECT_EQ(hudMessageIndexOf(1), 1);
    EXPECT_EQ(hudMessageIndexOf(9), HUD_MESSAGE_NONE);
}

TEST_F(Overlay, TallyEleventhKickClearsTheMarksAndANewMarkBlinks) {
    showOverlay();
    auto kick = [](int scored) {
        mtHud.w[48] |= 1u | 8u | (scored ? 16u : 0u);
        if (!scored) mtHud.w[48] &= ~16u;
        frame();
    };
    mtHud.w[48] = 1u | 2u;
    frame();
    EXPECT_EQ(hudTallyShown(), 1);
    for (int k = 0; k < 10; k++) kick(k & 1);
    EXPECT_EQ(hudTallyCount(), 10);
    mtHud.w[48] |= 1u | 32u;  // stop blinking
    frame();
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 5; c++) EXPECT_EQ(hudTallyMarkVisible(r, c), 1) << r << "," << c;
    kick(1);
    EXPECT_EQ(hudTallyCount(), 1) << "the eleventh kick starts again";
    EXPECT_EQ(hudTallyMarkVisible(1, 0), 0);
    EXPECT_EQ(hudTallyMarkVisible(0, 1), 0);
    // 180 frames of blinking at 60 a second, ending visible.
    for (int i = 0; i < 200; i++) frame();
    EXPECT_EQ(hudTallyMarkVisible(0, 0), 1);
    EXPECT_EQ(mtHud.w[48] & 1u, 0u) << "nothing pending once it stopped";
}

// --- the substitution displays ---

// Two named players of each side: slots 3 (shirt 8) and 14 (shirt 15).
void namePlayers() {
    for (int side = 0; side < 2; side++) {
        std::snprintf(mtSquad[side * 32 + 3].name, sizeof mtSquad[0].name, "Off%d", side);
        std::snprintf(mtSquad[side * 32 + 14].name, sizeof mtSquad[0].name, "On%d", side);
        mtSquad[side * 32 + 3].rosterSlotByte = 7;
        mtSquad[side * 32 + 14].rosterSlotByte = 14;
    }
}

// Word 40 with count 3 shows two substitutions: each row's number and name
// of its side; the caption fades in over 16 frames, holds until its end
// request, then fades out; count 0 hides it and its box goes.
TEST_F(Overlay, SubstitutionCaptionShowsTwoHoldsAndFadesOut) {
    namePlayers();
    showOverlay();
    for (int i = 0; i < 10; i++) frame();  // the overlay's own fade-in over: its alpha no longer moves the caption's
    const uint32_t sides[3] = {0, 1, 0}, outs[3] = {3, 3, 3}, ins[3] = {14, 14, 14};
    mtHudListCaption(3, sides, outs, ins);
    mtHud.w[41] = 3;  // as a match would post a count past two
    frame();
    const HudSubsCaptionView& c = hudSubsCaptionView();
    ASSERT_EQ(c.built, 1);
    EXPECT_EQ(c.rowCount[0], 2);
    EXPECT_EQ(c.step, 1) << "the step of two substitutions";
    EXPECT_STREQ(hudSubsCaptionText(0, 0, 0), "Off0");
    EXPECT_STREQ(hudSubsCaptionText(0, 0, 1), "8");
    EXPECT_STREQ(hudSubsCaptionText(1, 1, 0), "On1");
    EXPECT_STREQ(hudSubsCaptionText(1, 1, 1), "15");
    // The box's text parts: substitution i, row r at parts 4i + 2r (number) and 4i + 2r + 1 (name).
    const char* const kParts[8] = {"8", "Off0", "15", "On0", "8", "Off1", "15", "On1"};
    for (int part = 0; part < 8; part++) {
        uint8_t rgba[4] = {};
        const char* shown = hudSubsCaptionPartText(part, rgba);
        ASSERT_NE(shown, nullptr) << "part " << part;
        EXPECT_STREQ(shown, kParts[part]) << "part " << part;
        const bool goingOff = (part / 2) % 2 == 0;
        EXPECT_EQ(rgba[2], goingOff ? 60 : 255) << "part " << part << ": the going-off row in the second colour";
    }
    int frames = 0;
    while (c.state != 4 && frames++ < 60) frame();
    EXPECT_EQ(c.fade, 255);
    EXPECT_GE(frames, 16) << "the fade in takes its sixteen steps";
    for (int i = 0; i < 30; i++) frame();
    EXPECT_EQ(c.state, 4) << "held until the end request";
    mtHudListCaption(2, sides, outs, ins);  // ignored while it is shown
    mtHudListCaptionClose();
    frame();
    frames = 0;
    while (c.state != 8 && frames++ < 60) frame();
    EXPECT_EQ(c.state, 8);
    EXPECT_EQ(c.fade, 0);
    EXPECT_GE(frames, 16);
    EXPECT_EQ(mmHudElementRegistered(HUD_SLOT_SUBS_CAPTION), 1);
    mtHudListCaptionClear();
    frame();
    EXPECT_EQ(c.built, 0);
    EXPECT_EQ(c.state, 255);
}

TEST_F(Overlay, SubstitutionCaptionIgnoresASetWhileShownAndNeverBuildsEmpty) {
    namePlayers();
    start();
    const uint8_t sides[2] = {0, 1}, outs[2] = {3, 3}, ins[2] = {14, 14};
    hudSubsCaptionSet(0, sides, outs, ins);
    hudSubsCaptionShow();
    frame();
    EXPECT_EQ(hudSubsCaptionView().built, 0) << "a caption of nothing is never built";
    hudSubsCaptionSet(1, sides, outs, ins);
    EXPECT_EQ(hudSubsCaptionView().rowCount[0], 0) << "ignored while shown";
    hudSubsCaptionHide();
    frame();
    hudSubsCaptionSet(1, sides, outs, ins);
    hudSubsCaptionShow();
    frame();
    EXPECT_EQ(hudSubsCaptionView().built, 1);
    EXPECT_EQ(hudSubsCaptionView().step, 0);
}

// The summary: a side without substitutions gets no box while the other's
// shows; after the change of ends the left box shows the other side.
TEST_F(Overlay, SubstitutionSummaryBoxesBySideAndEnds) {
    namePlayers();
    mtTeamBlockReset();
    mtTeamBlock[1].subs[0].in = 14;
    mtTeamBlock[1].subs[0].out = 3;
    mtSubsDone[1] = 1;
    showOverlay();
    mtHudRequest01Set(1);
    frame();
    EXPECT_EQ(hudSubsSummaryView(0).built, 0) << "side 0 made none";
    ASSERT_EQ(hudSubsSummaryView(1).built, 1);
    EXPECT_EQ(hudSubsSummaryView(1).onCount, 1);
    EXPECT_STREQ(hudSubsSummaryText(1, 0, 0), "On1");
    EXPECT_STREQ(hudSubsSummaryText(1, 1, 0), "Off1");
    EXPECT_STREQ(hudSubsSummaryPartText(1, 0), "On1") << "came on at part 0";
    EXPECT_STREQ(hudSubsSummaryPartText(1, 7), "Off1") << "went off at part 7";
    EXPECT_STREQ(hudSubsSummaryPartText(1, 1), "");
    EXPECT_EQ(hudSubsSummaryPartText(0, 0), nullptr) << "no box";
    EXPECT_EQ(hudSubsSummaryView(1).step, 0);
    mtHudRequest01Set(0);
    frame();
    EXPECT_EQ(hudSubsSummaryView(1).built, 0) << "hidden: the box goes";
    mtSetPeriod(1);  // the ends changed
    EXPECT_EQ(hudSubsSummarySide(0), 1);
    mtHudRequest01Set(1);
    frame();
    EXPECT_EQ(hudSubsSummaryView(0).built, 1) << "the left box shows side 1";
    EXPECT_EQ(hudSubsSummaryView(1).built, 0);
    mtTeamBlockReset();
}

}  // namespace

// The overlay's switches are the game options' flag word: the defaults set
// radar, switch A, clock, score, markers and switch B; the pause's switches
// change the word the overlay reads, and the options keep it only when told.
TEST(OverlayOptions, TheDisplaySwitchesAreTheGameOptionsFlagWord) {
    c9Reset();
    memInit();
    ASSERT_GT(startDatabase(nullptr), 0);
    const uint8_t* o = dbGetGameOptions();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(DisplayOptionsWord, uint16_t(o[8] | o[9] << 8));
    EXPECT_EQ(DisplayOptionsWord & 0x17f, 0x13d);
    mnHudShowElement(3, 0);  // the clock switch
    EXPECT_EQ(DisplayOptionsWord & DISPLAY_CLOCK, 0);
    EXPECT_EQ(o[8] & DISPLAY_CLOCK, DISPLAY_CLOCK) << "the options keep the word they were given";
    mnHudShowElement(9, 1);
    EXPECT_NE(DisplayOptionsWord & DISPLAY_SIDE_INDICATOR, 0);
}

// --- the player card, the person captions and the pulse records ---

namespace {
// Person 9 is side 1's squad slot 4, a named player of shirt 11, aged 15 + a
// and 148 + h cm tall.
constexpr int kCardPerson = 9, kCardSide = 1, kCardSlot = 4;
void cardPlayer(int ageBits, int heightBits, const char* name = "Carder") {
    mtPersons[kCardPerson].team = kCardSide;
    mtPersons[kCardPerson].squadSlot = kCardSlot;
    mtPersons[kCardPerson].formationPos = 3;
    SquadParamRecord& r = mtSquad[kCardSide * 32 + kCardSlot];
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.rosterSlotByte = 10;
    r.ability[9] = uint32_t(ageBits) << 2 | uint32_t(heightBits) << 14;
}
SquadParamRecord& cardRecord() { return mtSquad[kCardSide * 32 + kCardSlot]; }
}  // namespace

// A booking's request words fill the card from the person index: name,
// number, age, height, the goals row only with goals (12 shows "12" at step
// 1), and the cards by the player's cautions and sending-off.
TEST_F(Overlay, PlayerCardShowsThePlayerHisGoalsAndHisCards) {
    struct Case {
        const char* what;
        uint8_t cautions, sentOff;
        int goals;
        int8_t cards[2];
        int step;
    };
    const Case cases[] = {
        {"no card, no goal", 0, 0, 0, {0, 0}, 0},
        {"one caution", 1, 0, 1, {1, 0}, 1},
        {"two cautions: two kind-1 cards", 2, 0, 12, {1, 1}, 1},
        {"three cautions without a sending-off: none", 3, 0, 0, {0, 0}, 0},
        {"sent off: one kind-2 card", 2, 1, 0, {2, 0}, 0},
    };
    showOverlay();
    for (const Case& c : cases) {
        recStatsInit();
        cardPlayer(10, 35);
        cardRecord().yellowCards = c.cautions;
        cardRecord().redCard = c.sentOff;
        recTestSetGoals(kCardSide, kCardSlot, c.goals);
        mtHudNameCaption(kCardPerson);
        frame();
        const HudCardView& v = hudCardView();
        EXPECT_EQ(v.card[0], c.cards[0]) << c.what;
        EXPECT_EQ(v.card[1], c.cards[1]) << c.what;
        EXPECT_EQ(v.step, c.step) << c.what;
        EXPECT_STREQ(hudCardPartText(0), "11") << c.what << ": the shirt number";
        EXPECT_STREQ(hudCardPartText(1), "Carder") << c.what;
        EXPECT_STREQ(hudCardPartText(2), "25") << c.what << ": age bits 2-6 plus 15";
        EXPECT_STREQ(hudCardPartText(3), "183") << c.what << ": height bits 14-19 plus 148";
        EXPECT_STREQ(hudCardPartText(4), c.goals ? std::to_string(c.goals).c_str() : "") << c.what;
        EXPECT_EQ(hudCardVisible(), 1) << c.what;
        EXPECT_STREQ(hudCardPartText(5), "Age") << c.what << ": the labels keep their own texts";
        EXPECT_STREQ(hudCardPartText(6), "Height") << c.what;
        EXPECT_STREQ(hudCardPartText(7), "Goals") << c.what;
        for (int k = 0; k < 2; k++) {
            int rect[4];
            hudCardSpriteRect(HUD_CARD_SPRITE_CARD_A + k, rect);
            const int want[3][4] = {{0, 0, 0, 0}, {76, 33, 10, 15}, {65, 33, 10, 15}};
            for (int i = 0; i < 4; i++) EXPECT_EQ(rect[i], want[c.cards[k]][i]) << c.what << " card " << k << " word " << i;
            EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_CARD_A + k), c.cards[k] ? 1 : 0) << c.what << " card " << k;
            if (c.cards[k]) {
                EXPECT_EQ(hudCardSprite(HUD_CARD_SPRITE_CARD_A + k)->texture, mmHudTexture(0)) << c.what << ": overlay texture 0";
            }
        }
    }
}

// The number, name and digits take menu colour 1 in most styles; the goal
// digits only in styles 8 and 10.
TEST_F(Overlay, PlayerCardColoursFollowTheStyle) {
    uint8_t first[4] = {}, plain[4] = {};
    mnGetColor(1, first);
    mnGetColor(0, plain);
    ASSERT_NE(std::memcmp(first, plain, 3), 0);
    // Every style's own layout (styles 12 to 15 draw style 0's).
    for (const UiLayout& l : uiLayouts()) {
        if (l.fileId <= kStyle0Layout || l.fileId > kStyle0Layout + 11) continue;
        const PackBytes b = uiLayoutFile(l);
        auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
        std::memcpy(p, b.data(), b.size());
        ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
    }
    struct Case {
        uint32_t style;
        bool textFirst, goalsFirst;
    };
    const Case cases[] = {{0, true, false}, {6, true, false}, {7, true, false},  {8, false, true},
                          {9, true, false}, {10, false, true}, {12, false, false}, {15, true, false}};
    for (const Case& c : cases) {
        hudStyleSet(c.style);
        showOverlay();
        cardPlayer(5, 20);
        recStatsInit();
        recTestSetGoals(kCardSide, kCardSlot, 3);
        mtHudNameCaption(kCardPerson);
        frame();
        for (int part : {0, 1, 2, 3}) {
            const uint8_t* rgba = hudCardPartColour(part);
            ASSERT_NE(rgba, nullptr);
            EXPECT_EQ(std::memcmp(rgba, c.textFirst ? first : plain, 3), 0) << "style " << c.style << " part " << part;
        }
        EXPECT_EQ(std::memcmp(hudCardPartColour(4), c.goalsFirst ? first : plain, 3), 0) << "style " << c.style << ": goals";
        hudExit();
        EXPECT_EQ(hudCardVisible(), 0) << "no box after the exit";
        EXPECT_EQ(hudCardPartText(0), nullptr);
    }
    hudStyleSet(0);
}

// With the cards flag the last card blinks on bit 4 of the match frame
// counter; the injury icon by the absence's class (1 or 2, none when the
// player is out) stays lit without its flag and blinks with it.
TEST_F(Overlay, PlayerCardBlinksItsLastCardAndItsInjuryIcon) {
    showOverlay();
    cardPlayer(5, 20);
    cardRecord().yellowCards = 2;
    SquadAbsenceState* a = mtAbsenceOf(&cardRecord());
    // Absences of either class, whichever lengths the tables give.
    AbsenceRecord byClass[3] = {};
    for (int cat = 0; cat < 6; cat++)
        for (int level = 3; level <= 5; level++) {
            a->absence = AbsenceRecord{0, cat, level, 0};
            const int k = taiGetInjuryClass(&cardRecord(), 0);
            if (k >= 1 && k <= 2 && byClass[k].level == 0) byClass[k] = a->absence;
        }
    ASSERT_NE(byClass[1].level, 0);
    ASSERT_NE(byClass[2].level, 0);
    struct Case {
        const char* what;
        int injuryClass;
        uint8_t unavailable;
        int8_t icon;
        int u;
    };
    const Case cases[] = {{"short absence", 1, 0, 1, 17}, {"long absence", 2, 0, 2, 1}, {"out of the match", 2, 1, 0, 0}};
    for (const Case& c : cases) {
        a->absence = byClass[c.injuryClass];
        cardRecord().unavailable = c.unavailable;
        mtHudNameCaption(kCardPerson);
        frame();
        EXPECT_EQ(hudCardView().injury, c.icon) << c.what;
        int rect[4];
        hudCardSpriteRect(HUD_CARD_SPRITE_INJURY, rect);
        EXPECT_EQ(rect[0], c.u) << c.what;
    }
    a->absence = byClass[1];
    cardRecord().unavailable = 0;
    mtHudNameCaption(kCardPerson);
    frame();
    mtFrameCounter = 0;
    frame();
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_CARD_B), 1) << "no blinking without the cards flag";
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_INJURY), 1) << "steady without its flag";
    mtHudRequest30Set5();  // the cards blink
    frame();
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_CARD_B), 0) << "bit 4 clear";
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_CARD_A), 1) << "only the last card blinks";
    mtFrameCounter = 16;
    frame();
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_CARD_B), 1) << "bit 4 set";
    mtHudRequest30Set6();  // the injury icon blinks
    mtFrameCounter = 32;
    frame();
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_INJURY), 0);
    mtFrameCounter = 48;
    frame();
    EXPECT_EQ(hudCardSpriteVisible(HUD_CARD_SPRITE_INJURY), 1);
    mtFrameCounter = 0;
}

// The card fades in over 16 frames and holds without an end request; the
// end fades it out; a person past 22 reaches no record; mode five never
// shows it.
TEST_F(Overlay, PlayerCardHoldsUntilItsEndAndNeverShowsInModeFive) {
    showOverlay();
    cardPlayer(5, 20);
    for (int i = 0; i < 10; i++) frame();
    mtHudNameCaption(kCardPerson);
    const HudCardView& v = hudCardView();
    int frames = 0;
    while (v.state != 4 && frames++ < 60) frame();
    EXPECT_GE(frames, 16);
    EXPECT_EQ(v.fade, 255);
    for (int i = 0; i < 300; i++) frame();
    EXPECT_EQ(v.state, 4) << "held until its end";
    EXPECT_EQ(hudCardVisible(), 1);
    mtHudRequest31Set7();  // the end
    frames = 0;
    while (v.state != 8 && frames++ < 60) frame();
    EXPECT_EQ(v.state, 8);
    EXPECT_EQ(v.fade, 0);
    EXPECT_GE(frames, 16);
    mtHudRequest31Set();  // hidden
    frame();
    EXPECT_EQ(hudCardVisible(), 0);
    EXPECT_EQ(v.state, HUD_CARD_IDLE);

    const uint32_t slotBefore = v.slot;
    hudCardFill(23, 0);
    hudCardFill(-1, 0);
    EXPECT_EQ(v.slot, slotBefore);
    EXPECT_EQ(v.display & HUD_CARD_SHOWN, 0u) << "no person, no card";

    mtGameModeWord = 5;
    mtHudNameCaption(kCardPerson);
    frame();
    EXPECT_EQ(hudCardVisible(), 0) << "mode five: filled but not shown";
    hudCardShow(1);
    frame();
    EXPECT_EQ(hudCardVisible(), 0);
    mtGameModeWord = 0;
    hudCardShow(1);
    frame();
    EXPECT_EQ(hudCardVisible(), 1);
    mtHudRequest00Set(0);  // the overlay hidden: the card's shown bit goes
    frame();
    EXPECT_EQ(v.display & HUD_CARD_SHOWN, 0u);
}

// Words 34-36: the value caption names person 5 and shows his value in the
// layout's own format, at most 199; shown without a person or a value it is
// the box alone; a hide takes the box away.
TEST_F(Overlay, ValueCaptionNamesThePlayerAndCapsItsValue) {
    showOverlay();
    mtPersons[5].team = 0;
    mtPersons[5].squadSlot = 0;  // the side's first squad slot
    std::snprintf(mtSquad[0].name, sizeof mtSquad[0].name, "Speedy");
    struct Case {
        const char* what;
        uint32_t person, value;
        int nameShown, valueShown;
        const char* valueText;
    };
    const Case cases[] = {
        {"value 500 shows 199", 5, 500, 1, 1, "199 km/h"},
        {"value 61", 5, 61 | (9u << 16), 1, 1, "61 km/h"},
        {"a name without a value", 5, 0xFFFF, 1, 0, ""},
        {"no person: the box alone", 0, 3, 0, 0, ""},
        {"person 23: the box alone", 23, 3, 0, 0, ""},
    };
    for (const Case& c : cases) {
        mtHud.w[34] = 16 | 32;
        mtHud.w[35] = c.person;
        mtHud.w[36] = c.value;
        frame();
        const HudValueCaptionView& v = hudValueCaptionView();
        ASSERT_EQ(v.built, 1u) << c.what;
        EXPECT_EQ(v.state, HUD_CAPTION_BUILT_STATE);
        int nameShown = -1, valueShown = -1;
        const char* name = hudValueCaptionName(&nameShown);
        const char* value = hudValueCaptionValueText(&valueShown);
        EXPECT_EQ(nameShown, c.nameShown) << c.what;
        EXPECT_EQ(valueShown, c.valueShown) << c.what;
        if (c.nameShown) {
            EXPECT_STREQ(name, "Speedy") << c.what;
        }
        if (c.valueShown) {
            EXPECT_STREQ(value, c.valueText) << c.what;
        }
        EXPECT_EQ(v.fade, 255) << c.what << ": at full at once";
        EXPECT_EQ(mtHud.w[34] & 16u, 0u) << c.what << ": the word taken";
    }
    hudValueCaptionValue(-5, 0);
    EXPECT_EQ(hudValueCaptionView().value, -5) << "only the top is capped";
    mtHud.w[34] = 16;  // hidden
    frame();
    EXPECT_EQ(hudValueCaptionView().built, 0u);
    EXPECT_EQ(hudValueCaptionName(), nullptr);
    hudValueCaptionShow(1);
    frame();
    ASSERT_EQ(hudValueCaptionView().built, 1u);
    mtHudRequest00Set(0);  // hiding the overlay destroys it
    frame();
    EXPECT_EQ(hudValueCaptionView().built, 0u);
}

// Words 12-13: the selected-player caption shows a player's name with his
// position icon, the ball's name without an icon for person 0, and for a
// person past 22 only removes itself.
TEST_F(Overlay, MarkerCaptionShowsThePlayerOrTheBall) {
    showOverlay();
    mtPersons[7].team = 1;
    mtPersons[7].squadSlot = 2;
    mtPersons[7].formationPos = 5;
    std::snprintf(mtSquad[32 + 2].name, sizeof mtSquad[0].name, "Marked");
    mtHudReplayMarkPerson(7);
    frame();
    const HudMarkerCaptionView& v = hudMarkerCaptionView();
    ASSERT_EQ(v.built, 1u);
    EXPECT_STREQ(hudMarkerCaptionName(), "Marked");
    EXPECT_EQ(v.side, 1u);
    EXPECT_EQ(v.slot, 2);
    EXPECT_EQ(v.icon, mnSlotKindIcon(5));
    EXPECT_EQ(hudMarkerCaptionIconVisible(), 1);
    EXPECT_EQ(mtHud.w[12] & 1u, 0u);

    mtHudReplayMarkPerson(0);
    frame();
    ASSERT_EQ(v.built, 1u);
    EXPECT_STREQ(hudMarkerCaptionName(), sprTextGet(TextId(hudBallNameId()))) << "the ball's name";
    EXPECT_EQ(v.slot, -1);
    EXPECT_EQ(v.icon, -1);
    EXPECT_EQ(hudMarkerCaptionIconVisible(), 0);

    hudMarkerCaptionShow(23);
    EXPECT_EQ(v.built, 0u) << "past 22 it only goes";
    hudMarkerCaptionShow(7);
    ASSERT_EQ(v.built, 1u);
    mtHudReplayMark(0);  // the hide request
    frame();
    EXPECT_EQ(v.built, 0u);
}

// Word 10: a pulse selected by word 9 and stepped runs for about
// 8 + 128 + 8 steps with bit 2 set, then clears it; a record past the four
// is never selected; mode five's pulse never runs.
TEST_F(Overlay, PulseRunsItsRiseHoldAndFallThenEnds) {
    showOverlay();
    mtHud.w[9] = 2;
    mtHud.w[10] = 1;
    frame();
    EXPECT_EQ(hudPulseSelected(), 2);
    int steps = 0;
    do {
        mtHud.w[10] |= 2;
        frame();
        steps++;
    } while ((mtHud.w[10] & 4u) && steps < 400);
    // 9 rising steps past 8, a restart, 129 holding past 128, then 8 falling to 0.
    EXPECT_EQ(steps, 9 + 1 + 129 + 8);
    ASSERT_NE(hudPulseRecord(2), nullptr);
    EXPECT_EQ(hudPulseRecord(2)->state, HUD_PULSE_DONE);
    EXPECT_EQ(hudPulseStep(), 0) << "stays ended";
    hudPulseSelect(9);
    EXPECT_EQ(hudPulseSelected(), 2) << "nothing past the four records";
    hudPulseSelect(1);
    EXPECT_EQ(hudPulseStep(), 1);
    hudPulseSelect(0);
    EXPECT_EQ(hudPulseSelected(), 0);
    EXPECT_EQ(hudPulseStep(), 1) << "record 0 runs too";
    mtGameModeWord = 5;
    EXPECT_EQ(hudPulseStep(), 0);
    mtGameModeWord = 0;
    hudExit();
    EXPECT_EQ(hudPulseRecord(1), nullptr) << "released with the overlay";
}

// The keyboard player's plate shows his pad owner's name when the pad has
// one, else his squad name, both lettered in the overlay's text font at
// three quarters of their size; a pad without either shows its icon.
TEST_F(Overlay, PlateLabelIsTheOwnersNameElseThePlayersName) {
    std::memset(hudPadOwnerNames, 0, sizeof hudPadOwnerNames);
    std::memcpy(hudPadOwnerNames[2], "Ines", 4);
    mtPersons[5].team = 0;
    mtPersons[5].squadSlot = 8;
    std::snprintf(mtSquad[8].name, sizeof mtSquad[8].name, "Kicker");
    ASSERT_EQ(hudLangPackLoadStart(), 1);
    while (!hudLangPackLoadPoll()) fileQueueStep();
    showOverlay();
    sysModeSet(0, SYS_MODE_8_OFFLINE_MATCH);
    MotionCtrl* savedMotion = mtPersons[5].motion;
    MotionCtrl ctrl{};
    EngineObject object{};
    ctrl.object = &object;
    ctrl.active = 1;
    object.visible = 1;
    object.depth = 2;
    object.screenX = (40 + 2048) * 2000 - 2048;  // (40, -30) on the screen at distance 1000
    object.screenY = (-30 + 2048) * 2000 - 2048;
    sysViewSetScreenDist(1000);
    mtPersons[5].motion = &ctrl;
    plPadControlReset();
    PadControlRecords[2].padSlot = 2;
    PadControlRecords[2].person = 5;
    const auto widthOf = [](const char* s) {
        TextTexture* t = sprTextTexCreate(23, 0, 0, s);
        const uint16_t w = t ? t->width : 0;
        sprTextTexDestroy(t);
        return w;
    };
    hudNamePlatesEnable(1);
    hudNamePlatesRequest();
    hudPlatesMain();
    const Plate& p = hudPlates.plate[2];
    EXPECT_EQ(p.mode, PLATE_LABEL_OWNER);
    ASSERT_NE(p.label, nullptr);
    EXPECT_EQ(p.label, lstTextTexListGet(hudTextList(3), 2)) << "the owner's lettered name";
    ASSERT_GT(widthOf("Ines"), 0);
    EXPECT_FLOAT_EQ(p.labelW, widthOf("Ines") * 0.75f);
    const int label = HUD_PLATE_LABEL_SPRITE + 2;
    ASSERT_NE(mmHudSprite(label), nullptr);
    EXPECT_EQ(mmHudSprite(label)->visible, 1);
    EXPECT_EQ(mmHudSprite(label)->texture, sprTexFind(p.label->textureId));

    hudPadOwnerNames[2][0] = 0;  // no owner: the player's own name
    hudNamePlatesRequest();
    hudPlatesMain();
    EXPECT_EQ(p.mode, PLATE_LABEL_PLAYER);
    EXPECT_EQ(p.label, hudSquadName(0, 8));
    EXPECT_FLOAT_EQ(p.labelW, widthOf("Kicker") * 0.75f);
    mtPersons[5].motion = savedMotion;
    plPadControlReset();
    sysModeSet(0, 0);
}
