/*
 * Runs the in-match overlay. hudTaskStart clears the shared hudWork block, hudInit makes the draw
 * objects and elements in it, and hudExit takes them down again. The task's main function hands
 * each run to mmHudMasterFrame. Requests arrive as bits and values in the mtHud words, and
 * hudDispatchRequests reads them in a fixed order and calls the elements. Showing and hiding work
 * through alpha and alphaTarget in hudWork, and hudApplyAlpha passes the result to the sprite
 * groups and the tally. The demonstration mode and scripted scenes cut several of these paths
 * short.
 */
#include "matchui/overlay/hudtask.h"

#include "matchui/overlay/subsdisplay.h"
#include "matchui/result/kickorder.h"
#include <cstring>

#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/modes/playerpanels.h"
#include "matchui/modes/replaypanel.h"
#include "matchui/overlay/panelentries.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pauseflags.h"
#include "matchui/menupages.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/sideicons.h"
#include "matchui/overlay/elementcalls.h"
#include "matchui/overlay/personcaptions.h"
#include "matchui/overlay/playercard.h"
#include "matchui/overlay/gauges.h"
#include "matchui/overlay/intro.h"
#include "matchui/overlay/message.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/scoreboard.h"
#include "matchui/overlay/scorepopup.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/objmodel.h"
#include "runtime/task.h"
#include "ui/drawlayer.h"
#include "ui/drawpair.h"
#include "ui/font.h"
#include "ui/nowloading.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

constexpr const char* kTaskName = "init_game2d_obj";
constexpr uint8_t kLayer = 3;
struct GroupRow {
    float depth;
    uint32_t mode;
};
// A row's place is its index in hudWork.groups. Rows 0 and 4 have equal values but still make two
// separate groups.
constexpr GroupRow kGroups[HUD_GROUPS] = {{4250, 1}, {4251, 1}, {4254, 0}, {4250, 3}, {4250, 1}};
constexpr uint32_t kTextures[HUD_TEXTURES] = {20160, 20161, 20160};
constexpr int kGlyphFont = 23;
constexpr const char* kGlyphs = "0123456789stndex.:-LOSSTIME";
constexpr float kGlyphDepth = 3250;
constexpr float kPairNear = 65536.0f, kPairFar = 0.0f;
constexpr float kRootDepth = 4266;
constexpr int kIntroFadeEnd = 63;

bool demo() { return sysModeGet(0) == SYS_MODE_12_DEMO; }
bool sceneScripted() { return mtScriptedSceneByte() == 1; }
// While a scripted scene plays the overlay is at full alpha at once, with
// every name plate and the player card.
void sceneFull() {
    hudAlphaToFull(1);
    hudNamePlatesEnable(1);
    hudCardShow(1);
}

// Moves alpha by at most one step and stops at the target: from 250 toward 255 by 16, the sum 266
// is cut to 255. A step of 256 spans the whole byte range, which is how callers jump there in one
// call.
void alphaToward(int16_t target, int step) {
    if (hudWork.alpha < target) hudWork.alpha = int16_t(hudWork.alpha + step > target ? target : hudWork.alpha + step);
    else if (hudWork.alpha > target) hudWork.alpha = int16_t(hudWork.alpha - step < target ? target : hudWork.alpha - step);
}

int bit(int word, int b) { return mtHudGetBit(word, b); }
int take(int word, int b) { return mtHudTestClear(word, b); }  // the bit, cleared
// In words read this way bit 0 marks a new request and is cleared by the reading, so a request is
// acted on once; the other bits carry its arguments.
int pending(int word) { return mtHudTestClear(word, 0); }

// The overlay tasks on task list A.
template <class F>
void eachTask(F f) {
    // A task counts as the overlay's by its main function, and one that has reached TASK_DONE is
    // passed over. With no list yet, f is not called at all.
    TaskList* list = mnTaskListA();
    if (!list || !list->header) return;
    for (ListNode* n = listFirst(list->header); n; n = listNodeNext(n)) {
        TaskRecord* t = static_cast<TaskRecord*>(listNodeOwner(n));
        if (t->main == hudTaskMain && t->phase < TASK_DONE) f(t);
    }
}
TaskRecord* findTask() {
    TaskRecord* found = nullptr;
    eachTask([&found](TaskRecord* t) {
        if (!found) found = t;
    });
    return found;
}

}  // namespace

void hudTaskStart() {
    // A second start would lose the first one's groups and texts with the
    // cleared block: the running overlay is ended first.
    if (hudWork.flags & HUD_FLAG_ACTIVE) hudExit();
    std::memset(&hudWork, 0, sizeof hudWork);
    hudInit();
    // hudInit leaves the overlay at full alpha. These lines take it to 0 before the first frame,
    // so it stays invisible until a show or restore raises the target.
    hudWork.alphaTarget = 0;
    alphaToward(0, 256);
    hudApplyAlpha(hudWork.alpha);
    // A live overlay task is reused, since a second one would run the master frame twice. If
    // creation fails, the pointer stays null and nothing drives the overlay.
    hudWork.task = findTask();
    if (hudWork.task) return;
    hudWork.task = taskCreate(nullptr, hudTaskMain, nullptr, 0, 0, kTaskName);
    if (hudWork.task) taskAddUpdate(hudWork.task);
}

int32_t hudTaskMain(void*) {
    mmHudMasterFrame();
    return 0;
}

void hudInit() {
    // The draw pair is kept outside hudWork, so the clearing in hudTaskStart does not reach it and
    // a leftover pair has to be freed here.
    if (hudDrawPair) mnDrawModePairFree(hudDrawPair);
    hudDrawPair = mnDrawModePairCreate(kPairNear, kPairFar);
    mnDrawModePairSetDrawLayer(hudDrawPair, kLayer);
    sprDrawStateDestroy(hudWork.root);
    hudWork.root = sprDrawStateCreate();
    sprDrawStateSetZ(hudWork.root, kRootDepth);
    sprDrawStateSetLayer(hudWork.root, kLayer);
    for (int g = 0; g < HUD_GROUPS; g++) {
        SpriteGroup* group = sprGroupCreate();
        sprGroupSetLayer(group, kLayer);
        sprGroupSetZ(group, kGroups[g].depth);
        sprGroupSetMode(group, kGroups[g].mode);
        hudWork.groups[g] = group;
    }
    for (int t = 0; t < HUD_TEXTURES; t++) hudWork.textures[t] = sprTexFind(kTextures[t]);
    // The text is made but kept invisible. Without the font no text is made, so texts[0] may be
    // null after a start.
    if (sprTextFontIsLoaded(kGlyphFont)) {
        const float at[3] = {0, 0, 0};
        Text2D* glyphs = sprTextCreateAt(kGlyphFont, at, kGlyphs);
        sprTextSetZ(glyphs, kGlyphDepth);
        sprTextSetLayer(glyphs, kLayer);
        sprTextSetVisible(glyphs, 0);
        hudWork.texts[0] = glyphs;
    }
    hudWork.alphaTarget = hudWork.alpha = HUD_ALPHA_FULL;
    hudWork.alphaStep = HUD_ALPHA_STEP;
    // A copy taken at init: the functions in this file test DisplayOptionsWord itself, so later
    // option changes do not reach this field from here.
    hudWork.displayOptions = DisplayOptionsWord;
    hudElementsInstall();
    if (!demo()) mmReplayPanelCreate();
    hudWork.flags |= HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN;
}

void hudElementsInstall() {
    // The demonstration gets no element list, which is why hudExit tests hudWork.list before it
    // unregisters anything.
    if (demo()) return;
    if (hudWork.list) listHeaderFree(hudWork.list);
    hudWork.list = listHeaderAlloc();
    hudSubsSummaryInstall();
    hudSubsCaptionInstall();
    hudCardInstall();
    hudIntroTriggerInstall();
    hudPulseClearAll();
    hudPulseCreateAll();
    hudPairPanelInstall();
    hudScoreboardInstall();
    mmReplayTitleCreate();
    hudDistanceInstall();
    hudRadarInstall();
    hudGaugeInstall();
    hudSideIconsCreate();
    hudNamePlatesInstall();
    hudPanelEntriesReset();
    mmPanelsCreate();
    hudMarkerCaptionInstall();
    hudValueCaptionInstall();
    const int wide = hudOptCameraKindHigh();
    // The camera kind picks which option bit counts, so each kind keeps its own placement: a word
    // of 0x40 gives 1 for the ordinary cameras and 0 for the wide ones.
    hudRadarSetPlacement(wide, (DisplayOptionsWord & (wide ? DISPLAY_RADAR_VARIANT_B : DISPLAY_RADAR_VARIANT_A)) ? 1 : 0);
    hudMessageInstall();
    hudNoticeAInstall();
    hudNoticeBInstall();
    hudControllerLabelInstall();
    if (netIsActive()) {
        hudPeerIndicatorsInstall();
        hudReserveBannerInstall();
    }
    hudTallyBuild();
    kickOrderReset();
}

void hudExit() {
    mmReplayPanelDestroy();
    mmHudElementsEnd();
    if (hudWork.list) {
        // The elements are unregistered while the list header still exists; freeing the header
        // first would leave them linked to released memory.
        for (int id = 0; id < HUD_ELEMENTS; id++) mmHudElementUnregister(id);
        listHeaderFree(hudWork.list);
        hudWork.list = nullptr;
    }
    mmHudTextsDestroy();
    hudPulseReleaseAll();
    hudTallyDestroy();
    kickOrderCloseAndClear();
    hudWork.flags &= ~HUD_FLAG_SHOWN;
    for (int g = 0; g < 4; g++) {
        sprGroupDestroy(hudWork.groups[g]);
        hudWork.groups[g] = nullptr;
    }
    // The sprite pointers are only forgotten here, not destroyed one by one, so that nothing
    // reaches them through hudWork later.
    std::memset(hudWork.sprites, 0, sizeof hudWork.sprites);
    hudWork.nameTexture = nullptr;
    hudWork.nameSprite = nullptr;
    sprGroupDestroy(hudWork.groups[4]);
    hudWork.groups[4] = nullptr;
    sprDrawStateDestroy(hudWork.root);
    hudWork.root = nullptr;
    if (hudDrawPair) mnDrawModePairFree(hudDrawPair);
    hudDrawPair = nullptr;
    // With the active flag gone, the next hudTaskStart sees no running overlay and does not call
    // hudExit again.
    hudWork.flags &= ~(HUD_FLAG_ACTIVE | HUD_FLAG_SHOWN);
    if (hudWork.task) taskKill(hudWork.task);
    hudWork.task = nullptr;
}

void hudSpriteSlotMove(int n, float x, float y) { mmHudSpriteSetPosition(n, x, y); }

void hudOverlayHide(int hide) {
    hudShow(hide ? 0 : 1);
    if (!hide) objSetSceneUpdate(0);
}

// Exactly 1 shows and any other value hides. Showing sets just the target, so alpha climbs in
// later steps, while hiding drops it to 0 within this call. In a scripted scene the show goes to
// sceneFull instead, which is at full alpha at once.
void hudShow(int on) {
    if (demo()) return;
    if (on == 1) {
        if (!sceneScripted()) {
            mmHudSetShown(1);
            hudWork.alphaTarget = HUD_ALPHA_FULL;
        } else {
            sceneFull();
        }
        return;
    }
    mmHudSetShown(0);
    hudWork.alphaTarget = 0;
    alphaToward(0, 256);
    hudApplyAlpha(hudWork.alpha);
}

// Without instant set to 1, only the target changes and alpha follows later.
void hudAlphaToFull(int instant) {
    if (demo()) return;
    hudWork.alphaTarget = HUD_ALPHA_FULL;
    if (instant != 1) return;
    alphaToward(HUD_ALPHA_FULL, 256);
    hudApplyAlpha(hudWork.alpha);
}

void hudApplyDisplayOptions() {
    if (demo()) return;
    // A scripted scene leaves the panels, clock and score as they are, but a running intro fade is
    // finished in both cases.
    if (!sceneScripted()) {
        mmPanelsApplyDisplayOptions(1);
        hudScoreboardSetClockShown(DisplayOptionsWord & DISPLAY_CLOCK ? 1 : 0);
        hudScoreboardSetScoreShown(DisplayOptionsWord & DISPLAY_SCORE ? 1 : 0);
    }
    hudIntroFadeFinish();
}

void hudResetDisplayOptions() {
    if (demo()) return;
    // Option C of the side bars is the panels' gauge mark.
    for (int slot = 0; slot < PANEL_SLOTS; slot++) mmPanelSetGauge(slot, 0);
    hudRefreshRadarOptions();
    hudApplyDisplayOptions();
}

// Brings the overlay back like hudShow(1), but applies the radar and display options first, so
// changes made while it was hidden take effect.
void hudRestore() {
    if (demo()) return;
    hudRefreshRadarOptions();
    hudApplyDisplayOptions();
    if (sceneScripted()) {
        sceneFull();
        return;
    }
    mmHudSetShown(1);
    hudWork.alphaTarget = HUD_ALPHA_FULL;
}

void hudIntroFadeFinish() {
    // A counter of 0 means that no fade is running, so there is nothing to finish.
    if (!mmHudFadeOutCounter()) return;
    // Bounded: the step does not count in the demonstration.
    for (int n = 0; n < kIntroFadeEnd && mmHudFadeOutCounter() < kIntroFadeEnd; n++) mmHudFadeOutStep();
    mmHudFadeOutReset();
}

void hudApplyAlpha(int alpha) {
    // Bounded before the cast, because a bare cast would wrap: 300 becomes 255 here and not 44.
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    for (SpriteGroup* g : hudWork.groups) sprGroupSetAlpha(g, a);
    hudTallySetAlpha(a);
}

void hudListSteps() { hudTallyFrame(); }

TaskRecord* hudTask() { return hudWork.task; }

int hudTaskCount() {
    int n = 0;
    eachTask([&n](TaskRecord*) { n++; });
    return n;
}

// The request words in their fixed order; offline the dispatch ends before
// the online words 51 and 52.
void hudDispatchRequests() {
    // Not a one-time request: start or stop is called on every dispatch, according to the current
    // answer.
    if (mtLoadingIconRequested()) {
        mnNowLoadingIconStart();
        mnNowLoadingIconSetLayer(1);
    } else {
        mnNowLoadingIconStop();
    }
    if (pending(0)) {
        // Both bits are taken before either action runs, so neither is left for a later request.
        // The show or hide comes last and uses the options just applied.
        const int apply = take(0, 2), reset = take(0, 3);
        if (apply) hudApplyDisplayOptions();
        if (reset) hudResetDisplayOptions();
        hudShow(bit(0, 1));
    }
    if (pending(1)) {
        if (bit(1, 1)) {
            hudSubsSummaryFill();
            hudSubsSummaryShow();
        } else {
            hudSubsSummaryHide();
        }
    }
    if (pending(40)) {
        const uint32_t count = mtHudWord(41);
        if (count == 0) {
            hudSubsCaptionHide();
        } else if (!bit(40, 2)) {
            // Words 42-47: the sides, the row-0 slots and the row-1 slots, two of each.
            uint8_t lists[3][HUD_SUBS_CAPTION_MOST];
            // Row k starts at word 42 + 2k: the second entry of the row-0 slots (k = 1, i = 1) is
            // word 45. Both entries are read even when the count is 1, and the count tells how
            // many are valid.
            for (int k = 0; k < 3; k++)
                for (int i = 0; i < HUD_SUBS_CAPTION_MOST; i++) lists[k][i] = uint8_t(mtHudWord(42 + 2 * k + i));
            hudSubsCaptionSet(int(count > HUD_SUBS_CAPTION_MOST ? HUD_SUBS_CAPTION_MOST : count), lists[0], lists[1], lists[2]);
            hudSubsCaptionShow();
        } else {
            hudSubsCaptionEnd();
        }
    }
    if (bit(2, 0)) {
        // Clearing the words also removes the reset bit, which was read without being cleared, and
        // any gauge request in word 2, so the test below finds nothing in this pass.
        for (int w = 2; w <= 4; w++) mtHud.w[w] = 0;
        hudGaugeReset();
    }
    if (take(2, 1)) {
        // The exclusive or turns the side round when the ends are swapped: side 0 in word 4
        // becomes gauge 1 while mtEndSwap is 1.
        if (bit(2, 2)) hudGaugeSetValue((mtEndSwap ^ mtHudWord(4)) & 1, mtHudGaugeLevel());
        else hudGaugeShowAll(0);
    }
    if (pending(5)) hudGaugeSetFlag((mtEndSwap ^ bit(5, 1)) & 1, bit(5, 2));
    // The request cannot overrule the option: the score shows only when both are set, and the
    // clock below follows the same rule.
    if (pending(6)) hudScoreboardSetScoreShown(bit(6, 1) && (DisplayOptionsWord & DISPLAY_SCORE));
    if (pending(7)) hudScoreboardSetClockShown(bit(7, 1) && (DisplayOptionsWord & DISPLAY_CLOCK));
    // Word 8 bit 0 comes with every match frame: the radar follows play.
    if (take(8, 0)) hudRadarRequestUpdate();
    if (take(8, 1)) hudRadarShow(DisplayOptionsWord & DISPLAY_RADAR ? 1 : 0);
    if (take(10, 0)) hudPulseSelect(mtHudWord(9));
    if (take(10, 1)) {
        const int running = hudPulseStep();
        // The answer goes back in the same word: bit 2 (value 4) is set while the pulse is still
        // running and cleared when it has ended.
        mtHud.w[10] = running ? mtHud.w[10] | 4u : mtHud.w[10] & ~4u;
    }
    if (pending(11)) {
        if (take(11, 1)) {
            // Finishing at once drops the single step asked for by bit 2, which would otherwise
            // run after the fade has been reset.
            mtHudTestClear(11, 2);
            hudIntroFadeFinish();
        }
        // Bit 3 answers whether the fade has finished (mode five waits on it).
        if (bit(11, 2)) mtHudRequest11Answer(mmHudFadeOutStep());
    }
    if (pending(17)) mmReplayTitleShow(bit(17, 1));
    if (pending(15)) mmReplayPanelButtonGuide(bit(15, 1));
    if (pending(14)) {
        const int on = bit(14, 1);
        // Hiding posts the request again: act on changes only.
        if (on != ((mmReplayPanel.state & REPLAY_SHOWN) ? 1 : 0)) mmReplayPanelShow(on);
    }
    // The pad that paused drives a replay watched from the pause, else the first.
    mmReplayPanelFrame(PauseFlags.pad < 8 ? PauseFlags.pad : 0);
    if (pending(12)) {
        const int person = mtHudReplayMarkTarget();
        if (bit(12, 1)) {
            hudMarkerCaptionShow(person);
            mtHudTestClear(12, 2);
        } else {
            hudMarkerCaptionHide();
        }
        if (take(12, 2) && bit(12, 1)) hudMarkerCaptionShow(person);
    }
    if (pending(18)) mmPanelsApplyDisplayOptions(bit(18, 1));
    if (pending(19)) hudNamePlatesEnable(bit(19, 1));
    // The match's every frame asks for the plates again, pending or not.
    if (take(19, 2)) hudNamePlatesRequest();
    // The two notices exclude each other: showing one hides the other. If both are asked for in
    // one pass, B is handled later and A is hidden. Stop and hide come after the show, so they
    // also act on a notice shown in this pass.
    if (take(20, 2)) {
        hudNoticeAShow(int32_t(mtHudWord(21)));
        hudNoticeBHide();
    }
    if (take(20, 0)) hudNoticeAStop();
    if (take(20, 1)) hudNoticeAHide();
    if (take(22, 2)) {
        hudNoticeBShow(int32_t(mtHudWord(23)));
        hudNoticeAHide();
    }
    if (take(22, 0)) hudNoticeBStop();
    if (take(22, 1)) hudNoticeBHide();
    if (pending(24)) hudMessageShow(hudMessageIndexOf(mtHudWord(25)));
    if (pending(26)) {
        const int on = bit(26, 1);
        hudDistanceShow(on);
        if (on) hudDistanceSetValue(int(mtHudWord(27)));
        if (take(26, 2)) hudDistanceResetPos();
    }
    // The card's person is an index (0..22): the words hold no addresses.
    if (take(29, 1)) hudCardFill(int(mtHudWord(28)), bit(29, 0));
    if (take(30, 2)) {
        hudCardSetCards(bit(30, 0));
        hudCardSetInjuryIcon(bit(30, 1));
    }
    if (take(31, 0)) {
        if (take(31, 2)) hudCardEnd();
        else hudCardShow(bit(31, 1));
    }
    if (pending(33)) hudSideIconsShow(bit(33, 1));
    if (pending(37)) {
        // One action a request, and the first match wins: end, create fixed, create, then expire
        // or fade. Bits 2, 6 and 7 are cleared only when their test is reached, so one that is
        // passed over stays set in the word.
        if (bit(37, 4)) hudScorePopupEnd();
        else if (take(37, 6)) hudScorePopupCreateFixed();
        else if (take(37, 2)) hudScorePopupCreate();
        else if (!take(37, 7)) hudScorePopupFadeInOut(bit(37, 3));
        else hudScorePopupExpire();
    }
    if (take(37, 1)) hudScorePopupFade(int16_t(mtHudWord(38) & 0xFFFF));
    if (take(37, 5)) {
        // Word 38 holds two signed halves, the low one for the fade above and the high one for
        // this index: 0x00050000 requests popup 5, and 0xFFFF0000 gives -1 and cancels.
        const int16_t index = int16_t(mtHudWord(38) >> 16);
        if (index < 0) hudScorePopupCancel();
        else hudScorePopupRequest(index);
    }
    if (take(34, 1)) {
        if (bit(34, 0)) mmDemoCaptionStart();
        else mmDemoCaptionStop();
    }
    // Bit 2 is not cleared by this read, so the flag is passed on again at each dispatch while the
    // bit stays set.
    if (bit(34, 2)) mmDemoCaptionSetFlag(bit(34, 3));
    if (take(34, 4)) {
        const int on = bit(34, 5);
        hudValueCaptionShow(on);
        const int person = int(mtHudWord(35));
        if (on && person >= 1 && person <= 22) {
            hudValueCaptionPerson(person);
            // Two signed halves again: 0x00070003 gives 3 and then 7. A negative first half leaves
            // the caption with the person and no new value.
            const int16_t first = int16_t(mtHudWord(36) & 0xFFFF), second = int16_t(mtHudWord(36) >> 16);
            if (first >= 0) hudValueCaptionValue(first, second);
        }
    }
    if (pending(50)) hudControllerLabelSet(bit(50, 1), bit(50, 2));
    if (!netIsActive()) return;
    if (take(51, 8)) {
        // Read after bit 8 was cleared, so the write below does not bring the request back. Bits 4
        // to 7 say which peers changed and bits 0 to 3 hold their states: 0x21 sets peer 1 to 0
        // and leaves peer 0 alone.
        const uint32_t w = mtHudWord(51);
        mtHud.w[51] = w & ~0xF0u;
        for (int i = 0; i < 4; i++)
            if (w & (1u << (4 + i))) hudPeerIndicatorSet(i, int((w >> i) & 1u));
    }
    if (pending(52)) {
        hudReserveBannerSet(bit(52, 2), bit(52, 3), mtHudWord(53));
        if (take(52, 1)) hudReserveBannerRefresh();
    }
}
