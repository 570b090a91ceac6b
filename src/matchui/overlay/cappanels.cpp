// The small caption panels: the match card (1), the conditions (2), the
// notice (3), the referee (4) and the carried-over score (11).
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "match/core/match.h"
#include "match/core/setupbytes.h"
#include "match/core/sidecfg.h"
#include "match/teamai/environment.h"
#include "matchui/overlay/capsources.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "runtime/view.h"
#include "ui/comptitle.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/layoutdef.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

namespace {

constexpr float kCaptionZ = -65536.0f;
constexpr uint8_t kCaptionLayer = 1;
constexpr uint8_t kPartColours = 2;  ///< layout colour mode: part colours under the instance alpha
constexpr int kMenuCaptionColour = 1;

// Has to run before anything else in an init: assigning CapPanel{} clears the layouts, the created
// flags, the timer and the state. It only forgets old handles and releases nothing, so the exit of
// an earlier opening belongs before it. The part array is made here because capPanelAddText and
// addSprites fill its slots.
void beginPanel(CapPanel* p, int partCount) {
    *p = CapPanel{};
    p->open = p;
    p->style = hudGetStyle();
    p->parts = hudPartArrayCreate(partCount);
}
// Null until addSprites has made the group, so callers either test the result or hand it to
// helpers as it is.
Sprite2D* sprite(const CapPanel* p, int n) {
    SpriteGroup* g = capPanelSprites(p);
    return g ? sprGroupGetSprite(g, n) : nullptr;
}
// The sprite part at an anchor part of the panel's first layout, n sprites, in part slot 0.
SpriteGroup* addSprites(CapPanel* p, uint32_t anchor, int n) {
    // Without a layout there is nothing to anchor to, so slot 0 stays empty and sprite() goes on
    // returning null.
    if (!p->layouts[0]) return nullptr;
    LayoutPart* part = hudLayoutAddSpriteGroupAdd(p->layouts[0], anchor, n);
    hudPartArraySet(p->parts, 0, part);
    // The flag is raised when the part really exists; it is the panel's record of what was
    // created, kept apart from the layout's own flag.
    if (part) p->created |= CAP_CREATED_SPRITES;
    return capPanelSprites(p);
}
void menuCaptionColour(Sprite2D* s) {
    // Opaque white is the starting value, handed to mnGetColor as the buffer it writes to.
    uint8_t c[4] = {255, 255, 255, 255};
    mnGetColor(kMenuCaptionColour, c);
    sprSetColour(s, c);
}

// --- 1: the match card ---

enum : int { CARD_SPRITES = 0, CARD_HOME = 1, CARD_AWAY = 2, CARD_COMPETITION = 3, CARD_ROUND = 4, CARD_PARTS = 5 };
constexpr uint32_t kCardSequence = 0;
constexpr uint32_t kCardTextParts[4] = {0, 1, 2, 3};
constexpr int kCardTextsStyle0 = 3;  ///< style 0 has no round caption

CapPanel gCard;

void cardAlpha(CapPanel* p, int alpha) {
    capPanelAlphaAll(p, alpha);
    // Clamped before the narrowing, since a plain cast would wrap: 256 would become 0 and -1 would
    // become 255.
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    // Whole corner colours: the emblem's own colours at the panel's alpha.
    const uint8_t corners[4][4] = {{255, 255, 255, a}, {255, 255, 255, a}, {255, 255, 255, a}, {255, 255, 255, a}};
    // Done after the general alpha call, so the emblems end up with these corner values. The side
    // also picks which of the two index tables orders the corners.
    for (int side = 0; side < 2; side++) mmCaptionSetCornerColours(sprite(p, side), side, corners);
}
const CapPanelLook kCardLook{capPanelVisibleAll, cardAlpha};

void cardInit(int32_t d) {
    CapPanel* p = &gCard;
    beginPanel(p, CARD_PARTS);
    Layout2D* l = p->layouts[0] = capPanelLayout(kCardSequence);
    // The order matches the slots from CARD_HOME to CARD_ROUND: text i goes to slot 1 + i, as slot
    // 0 belongs to the sprites. In style 0 the loop stops after the competition title and
    // CARD_ROUND stays empty.
    const char* texts[4] = {hudSideTeamName(0), hudSideTeamName(1), cmpGetCurrentTitleText(), mmRoundNameText()};
    const int count = p->style == 0 ? kCardTextsStyle0 : 4;
    for (int i = 0; i < count; i++) capPanelAddText(p, 1 + i, l, kCardTextParts[i], texts[i] ? texts[i] : "");
    if (l) p->created |= CAP_CREATED_LAYOUT;
    addSprites(p, kCardTextParts[0], 2);
    // Both emblems live in one sprite group anchored at the home name's part, so the away emblem
    // is placed at its own part but measured from the home anchor.
    for (int side = 0; side < 2; side++) hudEmblemAtPart(sprite(p, side), side, 0, l, kCardTextParts[side], kCardTextParts[0]);
    capPanelPinSprites(p, kCardTextParts[0]);
    // The card starts hidden, unlike the other panels here, which end their init visible; showing
    // it is left to the update through kCardLook.
    capPanelVisibleAll(p, 0);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int cardUpdate() { return capStandardUpdate(&gCard, &kCardLook, CAP_SKIP_FIRST, 0); }
void cardExit() { capPanelDestroy(&gCard); }
void cardSetAlpha(int a) {
    // The colour mode goes first, so that the alpha set next acts on the layout with its part
    // colours kept.
    if (gCard.layouts[0]) sprLayoutSetColourMode(gCard.layouts[0], kPartColours);
    cardAlpha(&gCard, a);
}
void cardSetLayer() {
    CapPanel* p = &gCard;
    if (p->layouts[0]) {
        sprLayoutSetZ(p->layouts[0], kCaptionZ);
        sprLayoutSetLayer(p->layouts[0], kCaptionLayer);
    }
    for (int slot : {CARD_HOME, CARD_AWAY})
        if (Text2D* t = capPanelText(p, slot)) {
            sprTextSetLayer(t, kCaptionLayer);
            sprTextSetZ(t, kCaptionZ);
        }
    if (SpriteGroup* g = capPanelSprites(p)) {
        sprGroupSetZ(g, kCaptionZ);
        sprGroupSetLayer(g, kCaptionLayer);
    }
}

// --- 2: the conditions ---

enum : int { COND_SPRITES = 0, COND_TEMPERATURE = 1, COND_SPEED = 2, COND_PERCENT = 3, COND_PARTS = 5 };
constexpr uint32_t kCondSequence = 1, kArrowSequence = 2;
constexpr uint32_t kArrowPart = 2, kPicturePart = 3, kTemperaturePart = 4, kSpeedPart = 5, kPercentPart = 6;
constexpr uint8_t kArrowLayer = 3;
constexpr float kTemperatureLow = -999.0f, kTemperatureHigh = 999.9f;
constexpr int kSpeedMost = 99, kPercentMost = 99;
constexpr float kArrowSpeed = 1.0f;  ///< slower wind shows no arrow
constexpr float kPi = 3.14159265358979f;
// Eight directions 45 degrees apart, in radians, starting at -90: entry 2 is 0, entry 4 is 90 and
// entry 6 is 180. The last one is written as -135, the same direction as 225.
constexpr float kArrowAngles[8] = {-kPi / 2, -kPi / 4, 0, kPi / 4, kPi / 2, 3 * kPi / 4, kPi, -3 * kPi / 4};
// Indexed by capConditionKind, not in sheet order: kind 1 takes the cell at x 64 and kind 2 the
// one at x 32.
constexpr SprUvRect kPictureCells[4] = {{0, 96, 32, 32}, {64, 96, 32, 32}, {32, 96, 32, 32}, {96, 96, 32, 32}};
constexpr float kPictureSize[2] = {32, 32};

CapPanel gCond;
CapConditionsTexts gCondTexts;
// Kept from condInit because condVisible needs it again whenever the panel's visibility changes.
float gCondSpeed;

void condVisible(CapPanel* p, int on) {
    capPanelVisibleAll(p, on);
    // The arrow's own state is written after the general call, so a calm wind keeps it hidden
    // while the rest shows: 0.9 hides it, 1.0 shows it.
    if (p->layouts[1]) sprLayoutSetVisible(p->layouts[1], uint8_t(on && gCondSpeed >= kArrowSpeed ? 1 : 0));
}
const CapPanelLook kCondLook{condVisible, capPanelAlphaAll};

void condInit(int32_t d) {
    CapPanel* p = &gCond;
    beginPanel(p, COND_PARTS);
    // Fills the shared text buffers first; the lines below read temperatureNumber, speed and
    // percent from them.
    capConditionsFormat(&gCondTexts, taiGetTemperature(), taiGetEnvironmentValue2(), taiGetWindStrength());
    gCondSpeed = taiGetWindStrength();
    Layout2D* l = p->layouts[0] = capPanelLayout(kCondSequence);
    // The temperature part's own text is the line's format: one string, the number.
    const char* numbers[1] = {gCondTexts.temperatureNumber};
    sprTextFormat(gCondTexts.temperatureLine, sizeof gCondTexts.temperatureLine, capOwnText(l, kTemperaturePart),
                  nullptr, 0, numbers, 1);
    capPanelAddText(p, COND_TEMPERATURE, l, kTemperaturePart, gCondTexts.temperatureLine);
    capPanelAddText(p, COND_SPEED, l, kSpeedPart, gCondTexts.speed);
    capPanelAddText(p, COND_PERCENT, l, kPercentPart, gCondTexts.percent);
    if (l) p->created |= CAP_CREATED_LAYOUT;
    addSprites(p, kPicturePart, 2);
    const int kind = capConditionKind(mtSetupWeather, mtMatchSetup.night);
    // The picture sits at the group's own anchor part, which is why that part is named twice in
    // the placing call.
    if (Sprite2D* s = sprite(p, 0)) {
        TexEntry* tex = capLayoutTexture(l);
        hudTextureAtPart(s, tex, &kPictureCells[kind], kPictureSize, l, kPicturePart, kPicturePart);
    }
    if (Sprite2D* s = sprite(p, 1)) {
        // The sprites are measured from the picture part, so its rectangle is fetched first and
        // passed as the origin for the temperature part's box. Without a layout both stay zero and
        // the box is empty.
        float a[4] = {0, 0, 0, 0};
        if (l) sprLayoutGetPartRect(l, kPicturePart, a);
        float r[4] = {0, 0, 0, 0};
        if (l) hudPartRectFrom(r, l, kTemperaturePart, a, nullptr);
        const SprRect box{r[0], r[1], r[2], r[3]};
        mnSpriteFitTextTexture(s, &box, hudTextListItem(), 5, 5);
    }
    // The arrow is a second layout placed at a part of the first, so it is made only when the
    // first exists.
    if (l) {
        Layout2D* arrow = p->layouts[1] = capPanelLayout(kArrowSequence);
        float at[4] = {0, 0, 0, 0};
        sprLayoutGetPartRect(l, kArrowPart, at);
        const float pos[4] = {at[0], at[1], 0, 0};
        sprLayoutSetPosition(arrow, pos);
        sprLayoutSetLayer(arrow, kArrowLayer);
        // Only the third rotation component is used, a turn within the screen plane. The wind
        // vector is reduced to a sector first, so the arrow points in one of eight directions.
        const float turn[3] = {0, 0, capArrowAngle(taiWindSector(taiGetWindVector()))};
        sprLayoutSetRotation(arrow, turn);
    }
    capPanelPinSprites(p, kPicturePart);
    // Has to come after gCondSpeed and layouts[1] are set, as both decide whether the arrow shows.
    condVisible(p, 1);
    capPanelAlphaAll(p, 255);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int condUpdate() { return capStandardUpdate(&gCond, &kCondLook, CAP_SKIP_ANY, 0); }
void condExit() { capPanelDestroy(&gCond); }

// --- 3: the notice and 4: the referee ---

constexpr uint32_t kNoticeSequence = 3, kRefereeSequence = 10;
constexpr uint32_t kNoticeParts[4] = {7, 8, 9, 0x0a};
constexpr uint32_t kRefereeLabelPart = 0x0f, kRefereeNamePart = 0x50, kRefereeEmblemPart = 0x51;
constexpr int kRefereeEmblemSlot = 10;  ///< the emblem slot of the referee's team
// Styles whose referee name keeps the texture's own colour.
constexpr bool ownColourStyle(uint32_t s) { return s == 8 || s == 10 || s == 12; }

CapPanel gNotice, gReferee;

void noticeInit(int32_t d) {
    CapPanel* p = &gNotice;
    beginPanel(p, 4);
    Layout2D* l = p->layouts[0] = capPanelLayout(kNoticeSequence);
    uint32_t items[4];
    capNoticeItems(sysGetLanguage(SYS_LANG_VOICE), items);
    // This panel has no sprite group, so its texts start at slot 0. A missing text becomes an
    // empty string.
    for (int i = 0; i < 4; i++) capPanelAddText(p, i, l, kNoticeParts[i], sprTextGet(items[i]) ? sprTextGet(items[i]) : "");
    if (l) p->created |= CAP_CREATED_LAYOUT;
    capPanelVisibleAll(p, 1);
    capPanelAlphaAll(p, 255);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int noticeUpdate() { return capStandardUpdate(&gNotice, nullptr, CAP_SKIP_ANY, 1); }
void noticeExit() { capPanelDestroy(&gNotice); }

void refereeInit(int32_t d) {
    CapPanel* p = &gReferee;
    beginPanel(p, 2);
    Layout2D* l = p->layouts[0] = capPanelLayout(kRefereeSequence);
    capPanelAddText(p, 1, l, kRefereeLabelPart, nullptr);
    if (l) p->created |= CAP_CREATED_LAYOUT;
    addSprites(p, kRefereeNamePart, 2);
    if (Sprite2D* s = sprite(p, 0)) {
        const TextTexture* name = hudTextListPick();
        float r[4] = {0, 0, 0, 0};
        if (l) sprLayoutGetPartRect(l, kRefereeNamePart, r);
        // No name texture gives width 0, and the box below collapses to nothing.
        const float w = name ? float(name->width) : 0;
        // Centred in whole pixels, one to the left; relative to the anchor (this part).
        const float x = std::trunc((r[2] - w) / 2) - 1;
        // A part 200 wide with a name 75 wide gives 62.5, cut to 62, then 61. A name wider than
        // its part gets a negative x: 211 in 200 gives -5.5, cut toward zero to -5, then -6.
        const SprRect box{x, 0, w, r[3]};
        mnSpriteFitTextTexture(s, &box, name, 5, 5);
        if (!ownColourStyle(p->style)) menuCaptionColour(s);
    }
    if (Sprite2D* s = sprite(p, 1)) {
        // Receives the emblem's rectangle within its texture, which then serves as the source
        // cell; the casts drop any fraction.
        SprRect own{0, 0, 0, 0};
        TexEntry* tex = hudEmblemTextureForSlot(kRefereeEmblemSlot, &own);
        const SprUvRect uv{uint16_t(own.x), uint16_t(own.y), uint16_t(own.w), uint16_t(own.h)};
        hudTextureAtPart(s, tex, &uv, nullptr, l, kRefereeEmblemPart, kRefereeNamePart);
    }
    capPanelPinSprites(p, kRefereeNamePart);
    capPanelVisibleAll(p, 1);
    capPanelAlphaAll(p, 255);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int refereeUpdate() { return capStandardUpdate(&gReferee, nullptr, CAP_SKIP_ANY, 1); }
void refereeExit() { capPanelDestroy(&gReferee); }

// --- 11: the carried-over score ---

enum : int { CARRY_LABEL = 1, CARRY_AWAY = 2, CARRY_HOME = 3, CARRY_PARTS = 4, CARRY_SPRITES = 6 };
constexpr uint32_t kCarrySequence = 13;
constexpr uint32_t kCarryAnchor = 0x5a;
constexpr TextId kCarryLabelText = 0x00360054;
constexpr int kDigitFontList = 1;  ///< the caption digits, font 24

CapPanel gCarry;
// The index is the drawing order, not the side: side 1 comes first, as in the values array of
// carryInit.
CapCarriedDigits gCarryDigits[2];  // [0] side 1, [1] side 0
// Indexed by sprite: 0 and 1 are the emblems, 2 and 3 the units and tens of side 1, 4 and 5 those
// of side 0. The two emblem entries stay 0 and are not consulted.
uint8_t gCarryShown[CARRY_SPRITES];

void carryVisible(CapPanel* p, int on) {
    capPanelVisibleAll(p, on);
    // Runs after the general call so that an unused tens sprite stays hidden when the whole panel
    // is shown. It starts at 2 because the emblems follow the group alone.
    for (int n = 2; n < CARRY_SPRITES; n++) sprSetVisible(sprite(p, n), on && gCarryShown[n]);
}
const CapPanelLook kCarryLook{carryVisible, capPanelAlphaAll};

void carryInit(int32_t d) {
    CapPanel* p = &gCarry;
    beginPanel(p, CARRY_PARTS);
    std::memset(gCarryShown, 0, sizeof gCarryShown);
    // The mask keeps the low 16 bits, so the values handed to capCarriedDigits lie between 0 and
    // 65535.
    const int values[2] = {mtCfgGetSideBonus(1) & 0xFFFF, mtCfgGetSideBonus(0) & 0xFFFF};
    Layout2D* l = p->layouts[0] = capPanelLayout(kCarrySequence);
    capPanelAddText(p, CARRY_LABEL, l, 0x65, capTextOrBlank(kCarryLabelText));
    capPanelAddText(p, CARRY_AWAY, l, 0x66, hudSideTeamName(1));
    capPanelAddText(p, CARRY_HOME, l, 0x64, hudSideTeamName(0));
    if (l) p->created |= CAP_CREATED_LAYOUT;
    addSprites(p, kCarryAnchor, CARRY_SPRITES);
    hudEmblemAtPart(sprite(p, 0), 1, 0, l, 0x5a, kCarryAnchor);
    hudEmblemAtPart(sprite(p, 1), 0, 0, l, 0x5b, kCarryAnchor);
    for (int k = 0; k < 2; k++) {
        CapCarriedDigits& g = gCarryDigits[k];
        g = capCarriedDigits(values[k], k);
        // Pass 0 uses sprites 2 and 3, pass 1 uses 4 and 5.
        const int units = 2 + 2 * k, tens = 3 + 2 * k;
        Sprite2D* u = sprite(p, units);
        hudIconPlaceAtPart(u, static_cast<const TextTexture*>(hudDigitGlyph(g.units, kDigitFontList)), l, g.unitsPart,
                           kCarryAnchor, 1);
        sprSetVisible(u, 1);
        gCarryShown[units] = 1;
        Sprite2D* t = sprite(p, tens);
        // A negative tens digit means a single-figure score, whose units digit already has a part
        // of its own. The flag is cleared as well, or carryVisible would bring the sprite back.
        if (g.tens < 0) {
            sprSetVisible(t, 0);
            gCarryShown[tens] = 0;
        } else {
            hudIconPlaceAtPart(t, static_cast<const TextTexture*>(hudDigitGlyph(g.tens, kDigitFontList)), l,
                               uint32_t(0x5d + 2 * k), kCarryAnchor, 1);
            sprSetVisible(t, 1);
            gCarryShown[tens] = 1;
        }
    }
    capPanelPinSprites(p, kCarryAnchor);
    // Needs gCarryShown complete, so it follows the digit loop.
    carryVisible(p, 1);
    capPanelAlphaAll(p, 255);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int carryUpdate() { return capStandardUpdate(&gCarry, &kCarryLook, CAP_SKIP_ANY, 1); }
void carryExit() { capPanelDestroy(&gCarry); }
void carrySetAlpha(int a) { capPanelAlphaAll(&gCarry, a); }
void carrySetLayer() {
    if (gCarry.layouts[0]) {
        sprLayoutSetZ(gCarry.layouts[0], kCaptionZ);
        sprLayoutSetLayer(gCarry.layouts[0], kCaptionLayer);
    }
}

}  // namespace

// --- the values the panels show ---

int capConditionKind(int weather, int night) {
    // Weather 1 and 2 win over the night flag. Otherwise night must be exactly 1 to give kind 2;
    // other values give kind 0.
    if (weather == 1) return 1;
    if (weather == 2) return 3;
    return night == 1 ? 2 : 0;
}

float capArrowAngle(int directionClass) {
    // A class outside 0 to 7 gives no turn, the same angle as class 2.
    return directionClass >= 0 && directionClass < 8 ? kArrowAngles[directionClass] : 0.0f;
}

void capConditionsFormat(CapConditionsTexts* out, float temperature, float percent, float speed) {
    // Not a number falls to the low end.
    float t = temperature;
    // Written as a negated comparison because every comparison with a NaN is false; a plain t <
    // low would let it through.
    if (!(t >= kTemperatureLow)) t = kTemperatureLow;
    if (t > kTemperatureHigh) t = kTemperatureHigh;
    // Rounds instead of cutting: 21.6 prints as 22, and the upper limit 999.9 prints as 1000, so
    // the buffer has to hold four characters and the terminator.
    std::snprintf(out->temperatureNumber, sizeof out->temperatureNumber, "%.0f", double(t));
    float s = speed;
    if (!(s >= 0)) s = 0;
    if (s > float(kSpeedMost)) s = float(kSpeedMost);
    // The cast cuts the fraction, so 3.9 prints as 3m; a negative speed or a NaN has already
    // become 0.
    std::snprintf(out->speed, sizeof out->speed, "%dm", int(s));
    // NaN is caught before the conversion, which would be undefined for it. The low byte is taken
    // before the limit: 100 gives 99, 256 wraps to 0, and -1 becomes 255 and then 99.
    int pc = (std::isnan(percent) ? 0 : int(int64_t(percent))) & 0xFF;
    if (pc > kPercentMost) pc = kPercentMost;
    std::snprintf(out->percent, sizeof out->percent, "%d%%", pc);
}

void capNoticeItems(uint32_t language, uint32_t out[4]) {
    constexpr TextId kGroup = 0x00360000;
    out[0] = kGroup | 0x11;
    out[2] = kGroup | 0x12;
    // Languages 0 to 4 own consecutive pairs of texts: 0 takes 0x16 and 0x17, 2 takes 0x1a and
    // 0x1b, 4 takes 0x1e and 0x1f. Higher values share the pair 0x14 and 0x15. Entries 0 and 2 do
    // not depend on the language.
    if (language <= 4) {
        out[1] = kGroup | (0x16 + 2 * language);
        out[3] = kGroup | (0x17 + 2 * language);
    } else {
        out[1] = kGroup | 0x14;
        out[3] = kGroup | 0x15;
    }
}

// Splits a score into digits and picks the units part. With which 0, 7 gives units 7 at part 0x60
// and tens -1 for none. With which 1, 12 gives units 2 at part 0x5e and tens 1. From 100 on, the
// tens digit stays at 9 while the units digit is still the real one: 123 gives 9 and 3.
CapCarriedDigits capCarriedDigits(int value, int which) {
    CapCarriedDigits g{};
    const int v = value < 0 ? 0 : value;
    const int t = v / 10;
    g.units = v % 10;
    g.unitsPart = t == 0 ? uint32_t(0x60 + which) : uint32_t(0x5c + 2 * which);
    g.tens = t == 0 ? -1 : (t > 9 ? 9 : t);
    return g;
}

// Maps a panel number to its static state. The pointer is valid whether or not the panel is open;
// numbers not held here go on to the table panels.
const CapPanel* capPanelWork(int n) {
    switch (n) {
    case 1: return &gCard;
    case 2: return &gCond;
    case 3: return &gNotice;
    case 4: return &gReferee;
    case 11: return &gCarry;
    default: return capTablePanelWork(n);
    }
}
const CapConditionsTexts* capConditionsTexts() { return &gCondTexts; }
const uint8_t* capCarriedShown() { return gCarryShown; }

// Drops the handles without destroying what they refer to, so it does not replace the exits. The
// wind speed, digits and shown flags are left alone because condInit and carryInit write them anew
// before using them.
void capCardsForget() {
    gCard = gCond = gNotice = gReferee = gCarry = CapPanel{};
    gCondTexts = CapConditionsTexts{};
}

// The entries run init, update, exit, set alpha, set layer; a null marks a panel with no handler
// of its own for that step.
const CaptionPanelSlot capMatchCardPanel{cardInit, cardUpdate, cardExit, cardSetAlpha, cardSetLayer};
const CaptionPanelSlot capConditionsPanel{condInit, condUpdate, condExit, nullptr, nullptr};
const CaptionPanelSlot capNoticePanel{noticeInit, noticeUpdate, noticeExit, nullptr, nullptr};
const CaptionPanelSlot capRefereePanel{refereeInit, refereeUpdate, refereeExit, nullptr, nullptr};
const CaptionPanelSlot capCarriedScorePanel{carryInit, carryUpdate, carryExit, carrySetAlpha, carrySetLayer};
