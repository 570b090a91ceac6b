#include "matchui/overlay/scorepopup.h"

#include <cstdio>
#include <cstring>

#include "match/camera/records/teamrecords.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/tween.h"

namespace {

constexpr int kMost = 99;
constexpr int16_t kFadeSteps = 16;
constexpr int kDone = 8;
constexpr uint32_t kFixed = 1u << 2;
enum : int { TEXT_NAME0, TEXT_NAME1, TEXT_SCORE0, TEXT_SCORE1, TEXTS };
constexpr HudTextEntry kTexts[TEXTS] = {{0, nullptr, 0}, {1, nullptr, 1}, {2, nullptr, 2}, {3, nullptr, 3}};
// The box plays sequence 1 of the style layout: the slide in, then the box at rest.
constexpr HudDescriptor kDescriptor{1, 0, 0, TEXTS, nullptr, 0, kTexts, TEXTS, nullptr, 0};

struct ScorePopupState {
    HudLayoutBox* box;
    LayoutPart* emblems[2];
    Tween fade;
    int frames;
    int step;
    HudTimer timer;
    uint32_t flags;  // bit 0 request side 0, bit 1 request side 1, bit 2 fixed mode
    uint8_t created;
    uint8_t firstSide;
};
ScorePopupState gPopup;

Text2D* text(int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(gPopup.box, 1), n)); }
Sprite2D* emblem(int n) {
    LayoutPart* p = gPopup.emblems[n];
    return p ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->object), 0) : nullptr;
}
Layout2D* layout() { return gPopup.box ? gPopup.box->layout : nullptr; }

void applyAlpha(int alpha) {
    hudBoxSetAlpha(gPopup.box, alpha);
    for (int n = 0; n < 2; n++) sprSetAlpha(emblem(n), uint8_t(alpha));
    hudTextsSetAlpha(hudLayoutBoxGetArray(gPopup.box, 1), alpha);
}

void fill() {
    char s[8];
    for (int n = 0; n < 2; n++) {
        const int side = n ^ gPopup.firstSide;
        sprTextSetString(text(TEXT_NAME0 + n), hudSideTeamName(side));
        const int score = recGetTeamScore(side, 0);
        std::snprintf(s, sizeof s, "%d", score > kMost ? kMost : score < 0 ? 0 : score);
        sprTextSetString(text(TEXT_SCORE0 + n), s);
        hudEmblemAtPart(emblem(n), side, 1, layout(), uint32_t(n), uint32_t(n));
        if (gPopup.emblems[n]) gPopup.emblems[n]->dirty = 1;  // the layout puts the new size at its place
    }
}

void build() {
    gPopup.firstSide = uint8_t(hudScorePopupFirstSide() & 1);
    gPopup.box = hudLayoutBoxCreate(hudStyleLayoutId(), kDescriptor.sequence);
    hudLayoutBoxBuild(gPopup.box, &kDescriptor, hudStyleLayoutId());
    for (int n = 0; n < 2; n++) gPopup.emblems[n] = hudLayoutAddSpriteGroup(layout(), uint32_t(n), 1);
    hudLayoutBoxSetLayer(gPopup.box, HUD_LAYER);
    hudBoxSetFade(gPopup.box, 0);
    if (gPopup.flags & kFixed) {
        sprLayoutSetStep(layout(), sprLayoutGetStepCount(layout()) - 1);
    } else {
        sprLayoutSetEndMode(layout(), LAYOUT_FORWARD);
        sprLayoutSetPlayState(layout(), LAYOUT_PLAYING);
    }
    fill();
    hudTextsSetAlpha(hudLayoutBoxGetArray(gPopup.box, 1), 0);
    ovlTweenSetTarget(&gPopup.fade, 255);
    ovlTweenSetSteps(&gPopup.fade, kFadeSteps);
}

void fadeTo(int16_t target) {
    ovlTweenSetTarget(&gPopup.fade, target);
    ovlTweenSetSteps(&gPopup.fade, kFadeSteps);
}

void main() {
    if (!(gPopup.flags & 3)) gPopup.frames = (gPopup.flags >> 1) & 1;
    else gPopup.frames++;
    mmHudRequestRefresh();
    switch (gPopup.step) {
    case 0: gPopup.step = 1; break;
    case 1:
        hudBoxSetVisible(gPopup.box, 1);
        for (int n = 0; n < 2; n++) sprSetVisible(emblem(n), 1);
        gPopup.fade.value = 0;
        fadeTo(255);
        gPopup.step = 2;
        break;
    case 2:
        if (!ovlTweenIsMoving(&gPopup.fade)) gPopup.step = 3;
        break;
    case 3:
        applyAlpha(255);
        hudTimerStart(&gPopup.timer, 0);
        gPopup.step = 4;
        break;
    case 4:
        if (hudTimerTick(&gPopup.timer)) gPopup.step = 5;
        break;
    case 5:
        fadeTo(0);
        gPopup.step = 6;
        break;
    case 6:
        if (!ovlTweenIsMoving(&gPopup.fade)) gPopup.step = 7;
        break;
    case 7:
        hudBoxSetVisible(gPopup.box, 0);
        gPopup.step = kDone;
        break;
    default: break;
    }
    if (ovlTweenIsMoving(&gPopup.fade)) applyAlpha(ovlTweenStep(&gPopup.fade));
}

void create(bool fixed, bool hooks) {
    if (gPopup.created) return;
    std::memset(&gPopup, 0, sizeof gPopup);
    if (fixed) gPopup.flags |= kFixed;
    build();
    gPopup.created = 1;
    mmHudElementRegister(HUD_SLOT_POPUP, main, hudScorePopupEnd);
    if (hooks) mmHudElementSetDisplayFns(HUD_SLOT_POPUP, hudScorePopupOnShow, nullptr);
}

bool plainStyle(uint32_t style) { return style == 0 || style == 10 || style == 11 || style == 14; }

}  // namespace

int32_t hudShownScore[2];

void hudScorePopupCreate() { create(false, true); }
void hudScorePopupCreateFixed() { create(true, false); }

void hudScorePopupRequest(int side) {
    const uint32_t style = hudGetStyle();
    if (style != 0 && style != 14 && !(gPopup.flags & kFixed)) side ^= mtFirstKickOffSide();
    gPopup.flags = (gPopup.flags & ~3u) | (side & 1 ? 2u : 1u);
}
void hudScorePopupCancel() { gPopup.flags &= ~3u; }
void hudScorePopupExpire() { hudTimerExpire(&gPopup.timer); }
void hudScorePopupFade(int16_t alpha) {
    gPopup.fade.value = gPopup.fade.target = alpha;
    applyAlpha(alpha);
}
void hudScorePopupFadeInOut(int on) { fadeTo(on ? 255 : 0); }

int hudScorePopupOnShow(int flag) {
    if (!flag && gPopup.box) {
        hudLayoutBoxDestroy(gPopup.box);
        gPopup.box = nullptr;
        gPopup.emblems[0] = gPopup.emblems[1] = nullptr;
    }
    return flag;
}

void hudScorePopupEnd() {
    if (!gPopup.created) return;
    hudLayoutBoxDestroy(gPopup.box);
    mmHudElementUnregister(HUD_SLOT_POPUP);
    std::memset(&gPopup, 0, sizeof gPopup);
}

int hudScorePopupFirstSide() {
    const uint32_t style = hudGetStyle();
    const int fixed = gPopup.flags & kFixed ? 1 : 0;
    if (plainStyle(style)) return fixed ? 0 : mtFirstKickOffSide();
    if (fixed) return 0;
    return hudScoreSide1Scored() ^ mtFirstKickOffSide();
}

int hudScorePopupStep() { return gPopup.created ? gPopup.step : -1; }
const char* hudScorePopupText(int n) { return text(n) ? sprTextGetString(text(n)) : nullptr; }
int hudScorePopupVisible() { return layout() ? sprLayoutIsVisible(layout()) : 0; }

void hudScoreSnapshotClear() { hudShownScore[0] = hudShownScore[1] = 0; }
void hudScoreSnapshot() {
    for (int side = 0; side < 2; side++) hudShownScore[side] = recGetTeamScore(side, 0);
}
int hudScoreSide1Scored() {
    const int a = recGetTeamScore(0, 0), b = recGetTeamScore(1, 0);
    const int scored = a == hudShownScore[0] && b > hudShownScore[1] ? 1 : 0;
    hudScoreSnapshot();
    return scored;
}
int hudScoreLeader() {
    const int a = recGetTeamScore(0, 0), b = recGetTeamScore(1, 0);
    return a > b ? 0 : b > a ? 1 : 2;
}

void hudScorePopupReset() { gPopup = {}; }
