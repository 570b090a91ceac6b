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
#include "matchui/result/hudaccess.h"
#include "render/view/view.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"
#include "ui/tween.h"

namespace {

constexpr int kMost = 99;
constexpr int16_t kFadeSteps = 16;
constexpr int kDone = 8;
constexpr uint32_t kFixed = 1u << 2;
constexpr int kLeaderFirstFamily = 5;
constexpr int kLevel = 2;  // hudScoreLeader: neither side ahead
constexpr int kDigitFont = 1;  // the digit list of font 24
// Each box side's digit places: the tens (where a lone digit stands) and the ones.
constexpr uint32_t kDigitPart[2][2] = {{2, 3}, {4, 5}};
// Never nearer than this beyond the 3D view's near bound: the box stays in
// front of the pitch but behind the overlay's nearer pieces.
constexpr float kDepthBeyondNear = 2500.0f;
enum : int { TEXT_NAME0, TEXT_NAME1, TEXTS };
constexpr HudTextEntry kTexts[TEXTS] = {{0, nullptr, 0}, {1, nullptr, 1}};
// The box plays sequence 1 of the style layout: the slide in, then the box at
// rest. Every style layout holds it, and the box fills its sides in the order
// of the first side, so each style and first side names this descriptor, at
// the place the layout gives (no offset of its own).
constexpr HudDescriptor kDescriptor{1, 0, 0, TEXTS, nullptr, 0, kTexts, TEXTS, nullptr, 0, nullptr, 0};
constexpr HudStyleTable kStyleTables[2] = {hudStyleTableOf(&kDescriptor, 0), hudStyleTableOf(&kDescriptor, 0)};
struct PopupPlace {
    float x, y;
};
constexpr PopupPlace kPlaces[HUD_STYLE_ROWS] = {};
uint32_t gPopupStyle, gPopupFirstSide;
const HudDescriptor* gPopupDescriptor;

struct ScorePopupState {
    HudLayoutBox* box;
    const HudDescriptor* descriptor;
    LayoutPart* emblems[2];
    LayoutPart* digits[2][2];  // by box side: the tens place, the ones place
    uint8_t digitShown[2][2];
    Tween fade;
    int frames;
    int step;
    HudTimer timer;
    uint32_t flags;  // bit 0 request side 0, bit 1 request side 1, bit 2 fixed mode
    uint8_t created;
    uint8_t firstSide;
    uint8_t registering;  // its show hook is being called at registration
};
ScorePopupState gPopup;

Text2D* text(int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(gPopup.box, 1), n)); }
Sprite2D* emblem(int n) {
    LayoutPart* p = gPopup.emblems[n];
    return p ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->object), 0) : nullptr;
}
Layout2D* layout() { return gPopup.box ? gPopup.box->layout : nullptr; }
Sprite2D* digit(int side, int place) {
    LayoutPart* p = gPopup.digits[side][place];
    return p ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->object), 0) : nullptr;
}

void applyAlpha(int alpha) {
    hudBoxSetAlpha(gPopup.box, alpha);
    for (int n = 0; n < 2; n++) sprSetAlpha(emblem(n), uint8_t(alpha));
    for (int n = 0; n < 4; n++) sprSetAlpha(digit(n / 2, n % 2), uint8_t(alpha));
    hudTextsSetAlpha(hudLayoutBoxGetArray(gPopup.box, 1), alpha);
}

// The score as digit sprites: the tens only from 10, a lone ones digit in
// the tens place.
void setDigits(int n, int score) {
    const TextTexList* font = hudTextList(kDigitFont);
    score = score > kMost ? kMost : score < 0 ? 0 : score;
    const bool two = score >= 10;
    const int shown[2] = {two ? score / 10 : score % 10, score % 10};
    for (int place = 0; place < 2; place++) {
        const bool used = place == 0 || two;
        gPopup.digitShown[n][place] = uint8_t(used ? 1 : 0);
        if (used) hudDigitSpriteSet(digit(n, place), font, shown[place], 0, 0);
        if (gPopup.digits[n][place]) gPopup.digits[n][place]->dirty = 1;
    }
}

void fill() {
    for (int n = 0; n < 2; n++) {
        const int side = n ^ gPopup.firstSide;
        sprTextSetString(text(TEXT_NAME0 + n), hudSideTeamName(side));
        setDigits(n, recGetTeamScore(side, 0));
        hudEmblemAtPart(emblem(n), side, 1, layout(), uint32_t(n), uint32_t(n));
        if (gPopup.emblems[n]) gPopup.emblems[n]->dirty = 1;  // the layout puts the new size at its place
    }
}

void showDigits() {
    for (int n = 0; n < 4; n++) sprSetVisible(digit(n / 2, n % 2), gPopup.digitShown[n / 2][n % 2]);
}

// Halfway between the 3D view's two depth bounds, at least a set distance
// beyond the first.
void placeDepth() {
    float z = (grView.nearClip + grView.farClip) * 0.5f;
    if (z < grView.nearClip + kDepthBeyondNear) z = grView.nearClip + kDepthBeyondNear;
    sprLayoutSetZ(layout(), z);
}

void build() {
    gPopup.firstSide = uint8_t(hudScorePopupFirstSide() & 1);
    resPopupSetStyle(hudGetStyle(), gPopup.firstSide);
    gPopup.descriptor = resPopupDescriptor();
    gPopup.box = hudLayoutBoxCreate(hudStyleLayoutId(), gPopup.descriptor->sequence);
    hudLayoutBoxBuild(gPopup.box, gPopup.descriptor, hudStyleLayoutId());
    const float at[4] = {resPopupPosA(), resPopupPosB(), 0, 0};
    sprLayoutSetPosition(layout(), at);
    for (int n = 0; n < 2; n++) gPopup.emblems[n] = hudLayoutAddSpriteGroup(layout(), uint32_t(n), 1);
    for (int n = 0; n < 4; n++) gPopup.digits[n / 2][n % 2] = hudLayoutAddSpriteGroup(layout(), kDigitPart[n / 2][n % 2], 1);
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
    showDigits();
    mmHudRequestRefresh();
    switch (gPopup.step) {
    case 0: gPopup.step = 1; break;
    case 1:
        // Built at fade 0, the box would stay unseen at any alpha.
        hudBoxSetFade(gPopup.box, 255);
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
    placeDepth();
}

void create(bool fixed, bool hooks) {
    if (gPopup.created) return;
    std::memset(&gPopup, 0, sizeof gPopup);
    if (fixed) gPopup.flags |= kFixed;
    build();
    gPopup.created = 1;
    mmHudElementRegister(HUD_SLOT_POPUP, main, hudScorePopupEnd);
    // The goal scene asks for the pop-up with the rest of the overlay hidden:
    // the first call of the hook, made at once, must not destroy it.
    gPopup.registering = 1;
    if (hooks) mmHudElementSetDisplayFns(HUD_SLOT_POPUP, hudScorePopupOnShow, nullptr);
    gPopup.registering = 0;
}

bool plainStyle(uint32_t style) { return style == 0 || style == 10 || style == 11 || style == 14; }

}  // namespace

int32_t hudShownScore[2];

void resPopupSetStyle(uint32_t style, uint32_t firstSide) {
    gPopupStyle = style;
    gPopupFirstSide = firstSide & 1;
}
const HudDescriptor* resPopupDescriptor() {
    gPopupDescriptor = hudStyleRow(&kStyleTables[gPopupFirstSide], gPopupStyle)->descriptor;
    return gPopupDescriptor;
}
float resPopupPosA() { return kPlaces[gPopupStyle < uint32_t(HUD_STYLE_ROWS) ? gPopupStyle : 0].x; }
float resPopupPosB() { return kPlaces[gPopupStyle < uint32_t(HUD_STYLE_ROWS) ? gPopupStyle : 0].y; }
const HudDescriptor* hudScorePopupDescriptor() { return gPopup.descriptor; }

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
    if (!flag && gPopup.box && !gPopup.registering) {
        hudLayoutBoxDestroy(gPopup.box);
        gPopup.box = nullptr;
        gPopup.emblems[0] = gPopup.emblems[1] = nullptr;
        std::memset(gPopup.digits, 0, sizeof gPopup.digits);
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
    if (fixed) {
        // The styles of caption family 5 put the leading side first.
        const int leader = hudScoreLeader();
        return hudStyleCaptionKind() == kLeaderFirstFamily && leader != kLevel ? leader : 0;
    }
    return hudScoreSide1Scored() ^ mtFirstKickOffSide();
}

int hudScorePopupStep() { return gPopup.created ? gPopup.step : -1; }
const char* hudScorePopupText(int n) { return text(n) ? sprTextGetString(text(n)) : nullptr; }
int hudScorePopupDigit(int side, int place) {
    if (side < 0 || side > 1 || place < 0 || place > 1 || !gPopup.digitShown[side][place]) return -1;
    const Sprite2D* s = digit(side, place);
    if (!s || !s->visible) return -1;
    for (int d = 0; d < 10; d++) {
        const TextTexture* t = lstTextTexListGet(hudTextList(kDigitFont), d);
        if (t && s->texture && s->texture == sprTexFind(t->textureId)) return d;
    }
    return -1;
}
float hudScorePopupDepth() { return layout() ? layout()->position[2] : 0.0f; }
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

void hudScorePopupReset() {
    gPopup = {};
    gPopupStyle = gPopupFirstSide = 0;
    gPopupDescriptor = nullptr;
}
