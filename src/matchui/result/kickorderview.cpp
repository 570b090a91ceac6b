/*
 * Draws the penalty kicker-order screen by turning kickOrderRows, kickOrderSides and the squad
 * records into sprites and texts. kickOrderViewBuild makes the elements once, in two sprite groups
 * plus separate text objects, and ends by filling both sides. From then on kickOrderViewSide
 * repaints one side in place, so it has to be called again when that side's rows, cursor, state or
 * scroll change. kickOrderViewDestroy takes it all down and zeroes the view, ready for another
 * build.
 */
#include "matchui/result/kickorderview.h"

#include <cstdio>

#include "match/core/person.h"
#include "match/core/sharedwords.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/teamai/absence.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/pause/pausedialog.h"
#include "ui/matchpage.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/texttex.h"

// Zeroed means not built: refresh and destroy return at once while built is 0. A null footer or
// barThumb tells the refresh that the side has no such element.
KickOrderView kickOrderView;

namespace {

// Lower depths draw over higher ones: the panels, then the icons, then the texts.
constexpr float kPlainZ = KICK_VIEW_DEPTH + 2, kTexturedZ = KICK_VIEW_DEPTH + 1, kTextZ = KICK_VIEW_DEPTH;
constexpr float kTitleBarH = 22, kTextDY = 3, kIconDY = 3, kLabelH = 20;
constexpr float kTitleW = 60, kScreenLeft = -256, kScreenW = 512, kNameMargin = 10;
constexpr uint8_t kTitleBarColour[4] = {16, 28, 64, 220};
constexpr uint8_t kPanelColour[4] = {206, 212, 226, 235};
constexpr uint8_t kSeparatorColour[4] = {120, 128, 150, 255};
constexpr uint8_t kCursorColour[4] = {30, 60, 150, 255};
constexpr uint8_t kFooterColour[4] = {16, 28, 64, 220};
constexpr uint8_t kBarFrameColour[4] = {90, 96, 120, 255}, kBarThumbColour[4] = {240, 240, 250, 255};
constexpr uint8_t kLight[4] = {255, 255, 255, 255};
constexpr uint8_t kHalfBright = 128;  ///< a keeper-class player in the eleven, whole-squad list
// The thumb's height is fixed whatever the list's length; only its position tells how far the list
// is scrolled.
constexpr float kThumbH = 24;
// Status icons of texture 20160: injury icons 1 and 2, the caution card and the sent-off card.
struct IconCell {
    uint16_t x, y, w, h;
};
// Indexed by the result of kickOrderStatusIcon, so the order must match its codes. Entry 0 is a
// filler, since setStatus hides the sprite for 0 before it looks here.
constexpr IconCell kStatusCells[5] = {{0, 0, 0, 0}, {17, 33, 15, 15}, {1, 33, 15, 15}, {76, 33, 10, 15}, {65, 33, 10, 15}};
constexpr uint32_t kStatusTexture = MN_PAGE_MARKS_TEXTURE;
// The number shown is the shirt byte + 1; from 100 up a dash.
constexpr int kNumberMost = 100;

// Folds a side number to 0 or 1, so it can't index past the two-sided arrays.
int sideOf(int side) { return side & 1; }

// A label from x; a width gives it a box to centre or right-align in.
Text2D* makeText(float x, float y, const char* s, uint8_t align = TEXT_ALIGN_LEFT, float width = 0) {
    const float at[3] = {x, y, kTextZ};
    Text2D* t = sprTextCreateAt(KICK_VIEW_FONT, at, s ? s : "");
    if (!t) return nullptr;
    sprTextSetZ(t, kTextZ);
    sprTextSetLayer(t, PAUSE_WINDOW_LAYER);
    if (width > 0) sprTextSetBox(t, width, kLabelH);
    sprTextSetAlignH(t, align);
    return t;
}

// The box goes into the untextured group, so kickOrderView.plain must be made before the first
// call.
Sprite2D* makeBox(float x, float y, float w, float h, const uint8_t colour[4]) {
    const SprRect r{x, y, w, h};
    Sprite2D* s = mnSpriteMake(kickOrderView.plain, &r, nullptr);
    if (s) sprSetColour(s, colour);
    return s;
}

void place(Sprite2D* s, float x, float y, float w, float h) {
    const SprRect r{x, y, w, h};
    sprSetCornerPositions(s, &r);
}

// One unit below the row's separator: row 0 starts at -176 + 0 + 1 = -175, row 10 at -176 + 220 +
// 1 = 45. The cursor frame, 21 high, then fills the gap between two separators exactly.
float rowY(int row) { return KICK_VIEW_PANEL_Y + float(row * KICK_ROW_HEIGHT) + 1; }

void buildSide(int side) {
    KickOrderViewSide& v = kickOrderView.sides[side];
    const float x = KICK_VIEW_PANEL_X[side];
    v.panel = makeBox(x, KICK_VIEW_PANEL_Y, KICK_VIEW_PANEL_W, KICK_VIEW_PANEL_H, kPanelColour);
    for (int k = 0; k < KICK_VIEW_SEPARATORS; k++)
        v.separators[k] = makeBox(x, KICK_VIEW_PANEL_Y + float(k * KICK_ROW_HEIGHT), KICK_VIEW_PANEL_W, 1, kSeparatorColour);
    v.cursor = makeBox(x + 1, rowY(0), KICK_VIEW_PANEL_W - 2, KICK_ROW_HEIGHT - 1, kCursorColour);
    // The side's pad must be settled before the build. A side without one gets neither footer
    // piece, and the refresh doesn't add them later.
    if (kickOrderSides[side].pad < KICK_NO_PAD) {
        v.footerPanel = makeBox(x, KICK_VIEW_FOOTER_Y, KICK_VIEW_PANEL_W, KICK_VIEW_FOOTER_H, kFooterColour);
        v.footer = makeText(x, KICK_VIEW_FOOTER_Y + kTextDY, "", TEXT_ALIGN_CENTRE, KICK_VIEW_PANEL_W);
        sprTextSetColour(v.footer, kLight);
    }
    if (kickOrderLongList) {
        v.barFrame = makeBox(x + KICK_VIEW_BAR_DX, KICK_VIEW_PANEL_Y + 1, KICK_VIEW_BAR_W, KICK_VIEW_PANEL_H - 2,
                             kBarFrameColour);
        v.barThumb = makeBox(x + KICK_VIEW_BAR_DX + 1, KICK_VIEW_PANEL_Y + 2, KICK_VIEW_BAR_W - 2, kThumbH, kBarThumbColour);
    }
    for (int row = 0; row < KICK_ROWS; row++) {
        // Names and icons start with an empty rectangle; the refresh that ends the build gives
        // them their place and image.
        const SprRect none{0, 0, 0, 0};
        v.names[row] = mnSpriteMake(kickOrderView.textured, &none, nullptr);
        v.positions[row] = mnSpriteMake(kickOrderView.textured, &none, nullptr);
        v.statuses[row] = mnSpriteMake(kickOrderView.textured, &none, nullptr);
        v.numbers[row] = makeText(x + KICK_VIEW_NUMBER_DX, rowY(row) + kTextDY, "");
    }
}

// Destroys just the texts, which are made outside the sprite groups. The side's sprites go when
// kickOrderViewDestroy destroys the two groups afterwards.
void destroySide(KickOrderViewSide& v) {
    for (Text2D* t : v.numbers) sprTextDestroy(t);
    sprTextDestroy(v.footer);
    v = KickOrderViewSide{};
}

void setName(Sprite2D* s, int side, int slot, float x, float y, const uint8_t rgb[3]) {
    const TextTexture* t = hudSquadName(side, slot);
    TexEntry* tex = t ? sprTexFind(t->textureId) : nullptr;
    // If the player has no name texture, or it isn't registered, the sprite is hidden so that the
    // row doesn't keep the previous player's name.
    if (!s || !tex) {
        sprSetVisible(s, 0);
        return;
    }
    sprSetTexture(s, tex);
    // Long names are cut, not squeezed, because the capped width also goes into the texture
    // rectangle. A 160-wide name shows its first 125 texels at full size; an 80-wide one is drawn
    // whole.
    const float w = float(t->width) < KICK_VIEW_NAME_MOST ? float(t->width) : KICK_VIEW_NAME_MOST;
    const SprUvRect uv{0, 0, uint16_t(w), t->height};
    sprSetUvRect(s, &uv);
    place(s, x, y, w, float(t->height));
    const uint8_t c[4] = {rgb[0], rgb[1], rgb[2], 255};
    sprSetColour(s, c);
    sprSetVisible(s, 1);
}

// p is the list position, slot the squad slot. In the short list a kicker from the eleven gets the
// icon of his formation position in the match; others get the one for their squad record's
// position code. With no icon from either, the sprite is hidden.
void setPosition(Sprite2D* s, int side, int p, int slot, float x, float y) {
    place(s, x, y, 0, 0);
    // The mask keeps the index within 0 to 31. Scroll 5 and row 3 read entry 8.
    const int rosterPos = mtKickOrder[side][p & 31];
    int shown = 0;
    if (p < KICK_ROWS && !kickOrderLongList && rosterPos < KICK_ROWS) {
        // Record 0 belongs to neither eleven, hence the 1: side 0 uses records 1 to 11, side 1
        // uses 12 to 22.
        const PersonRecord& person = mtPersons[1 + side * KICK_ROWS + rosterPos];
        shown = mnSetIconCell(s, mnSlotKindIcon(person.formationPos));
    } else if (slot < MT_SQUAD_SLOTS) {
        const int code = mtSquadPositionCode(&mtSquad[side * MT_SQUAD_SLOTS + slot]);
        shown = mnSetIcon(s, code);
        // Full brightness is written out too, because after scrolling the same sprite may still
        // carry the dimmed colour of the player it showed before.
        const uint8_t b = kickOrderLongList && code == 0 && rosterPos < KICK_ROWS ? kHalfBright : 255;
        const uint8_t c[4] = {b, b, b, 255};
        sprSetColour(s, c);
    }
    if (!shown) sprSetVisible(s, 0);
}

void setStatus(Sprite2D* s, int side, int slot, float x, float y) {
    const int icon = kickOrderStatusIcon(side, slot);
    if (!s || icon == 0) {
        sprSetVisible(s, 0);
        return;
    }
    const IconCell& c = kStatusCells[icon];
    const MnTexelRect r{int16_t(c.x), int16_t(c.y), int16_t(c.w), int16_t(c.h)};
    mnSpriteSetImage(s, &r, kStatusTexture);
    place(s, x, y, c.w, c.h);
    sprSetColour(s, kLight);
    sprSetVisible(s, 1);
}

}  // namespace

int kickOrderStatusIcon(int side, int slot) {
    if (slot < 0 || slot >= MT_SQUAD_SLOTS) return 0;
    const SquadParamRecord* p = &mtSquad[sideOf(side) * MT_SQUAD_SLOTS + slot];
    // An injury outranks the cards: class 2 with a red card gives 2. An unavailable player skips
    // the injury test, so he can only get a card icon or none.
    const int injury = p->unavailable ? 0 : taiGetInjuryClass(p, 1);
    if (injury == 1 || injury == 2) return injury;
    // Two cautions count as sent off even when redCard isn't set.
    if (p->redCard || p->yellowCards >= 2) return 4;
    return p->yellowCards == 1 ? 3 : 0;
}

void kickOrderViewBuild() {
    // A second build would zero the pointers to the elements already made, so it is ignored.
    if (kickOrderView.built) return;
    kickOrderView = KickOrderView{};
    // Set before the sides are filled, because kickOrderViewSide does nothing while this is 0.
    kickOrderView.built = 1;
    hudSquadNamesCreate();
    kickOrderView.plain = mnSpriteGroupMake(SPR_MODE_CORNER_COLOURS, kPlainZ);
    kickOrderView.textured = mnSpriteGroupMake(SPR_MODE_TEXTURED, kTexturedZ);
    kickOrderView.titleBar = makeBox(kScreenLeft, KICK_VIEW_TITLE_Y - 3, kScreenW, kTitleBarH, kTitleBarColour);
    // kickOrderLabels is read here, so the labels must be chosen before the screen is built.
    kickOrderView.title = makeText(-kTitleW / 2, KICK_VIEW_TITLE_Y, kickOrderLabels->title, TEXT_ALIGN_CENTRE, kTitleW);
    // The names run out from the title: the left one ends, the right one starts, beside it.
    const float nameW = KICK_VIEW_LEFT_NAME_END - kScreenLeft - kNameMargin;
    // Both name boxes are -37 + 256 - 10 = 209 wide. The left one runs from -246 to -37, the right
    // one from 37 to 246, so the names sit evenly around the title.
    kickOrderView.teamNames[0] = makeText(kScreenLeft + kNameMargin, KICK_VIEW_TITLE_Y, hudSideTeamName(0),
                                          TEXT_ALIGN_RIGHT, nameW);
    kickOrderView.teamNames[1] = makeText(KICK_VIEW_RIGHT_NAME_START, KICK_VIEW_TITLE_Y, hudSideTeamName(1),
                                          TEXT_ALIGN_LEFT, nameW);
    sprTextSetColour(kickOrderView.title, kLight);
    for (Text2D* t : kickOrderView.teamNames) sprTextSetColour(t, kLight);
    for (int side = 0; side < 2; side++) buildSide(side);
    for (int side = 0; side < 2; side++) kickOrderViewSide(side);
}

void kickOrderViewDestroy() {
    if (!kickOrderView.built) return;
    for (KickOrderViewSide& v : kickOrderView.sides) destroySide(v);
    sprTextDestroy(kickOrderView.title);
    for (Text2D* t : kickOrderView.teamNames) sprTextDestroy(t);
    sprGroupDestroy(kickOrderView.plain);
    sprGroupDestroy(kickOrderView.textured);
    // Clears built along with the pointers, so another destroy does nothing and the next build
    // starts fresh.
    kickOrderView = KickOrderView{};
}

void kickOrderViewSide(int side) {
    if (!kickOrderView.built) return;
    side = sideOf(side);
    KickOrderViewSide& v = kickOrderView.sides[side];
    const KickOrderSide& s = kickOrderSides[side];
    const float x = KICK_VIEW_PANEL_X[side];
    for (int row = 0; row < KICK_ROWS; row++) {
        const KickOrderRow& r = kickOrderRows[side][row];
        const float y = rowY(row);
        // A slot past the squad, such as 255, marks a row past the list. Its pieces are blanked
        // because they may still show a player from an earlier refresh.
        if (r.slot >= MT_SQUAD_SLOTS) {
            sprSetVisible(v.names[row], 0);
            sprSetVisible(v.positions[row], 0);
            sprSetVisible(v.statuses[row], 0);
            sprTextSetString(v.numbers[row], "");
            continue;
        }
        setName(v.names[row], side, r.slot, x + KICK_VIEW_NAME_DX, y + kTextDY, r.rgb);
        setPosition(v.positions[row], side, s.scroll + row, r.slot, x + KICK_VIEW_POSITION_DX, y + kIconDY);
        setStatus(v.statuses[row], side, r.slot, x + KICK_VIEW_STATUS_DX, y + kIconDY);
        // The byte counts from 0: 9 shows as 10 and 98 as 99, while 99 or more gives the dash.
        const int number = mtSquad[side * MT_SQUAD_SLOTS + r.slot].rosterSlotByte + 1;
        if (number < kNumberMost) std::snprintf(v.numberText[row], sizeof v.numberText[row], "%d", number);
        else std::snprintf(v.numberText[row], sizeof v.numberText[row], "-");
        sprTextSetString(v.numbers[row], v.numberText[row]);
        const uint8_t c[4] = {r.rgb[0], r.rgb[1], r.rgb[2], 255};  // the name's colour
        sprTextSetColour(v.numbers[row], c);
    }
    sprSetVisible(v.cursor, s.cursorShown ? 1 : 0);
    // The frame follows cursorY rather than the cursor's list position, so it can also stand
    // between two rows.
    place(v.cursor, x + 1, KICK_VIEW_PANEL_Y + float(s.cursorY), KICK_VIEW_PANEL_W - 2, KICK_ROW_HEIGHT - 1);
    if (v.footer) {
        const char* text = kickOrderFooterText(side);
        sprTextSetString(v.footer, text);
        sprTextSetVisible(v.footer, text && *text ? 1 : 0);
        // In the confirm and done states the strip stays even if the text is empty; in the others
        // it comes and goes with the text.
        sprSetVisible(v.footerPanel, s.state == KICK_2_CONFIRM || s.state == KICK_3_DONE || (text && *text) ? 1 : 0);
    }
    if (v.barThumb) {
        // The thumb keeps 2 units clear at both ends, which leaves 243 - 4 - 24 = 215 to travel. A
        // fraction of 0.5 puts it 107.5 below its top position.
        const float travel = KICK_VIEW_PANEL_H - 4 - kThumbH;
        place(v.barThumb, x + KICK_VIEW_BAR_DX + 1, KICK_VIEW_PANEL_Y + 2 + travel * kickOrderScrollFraction(side),
              KICK_VIEW_BAR_W - 2, kThumbH);
    }
}
