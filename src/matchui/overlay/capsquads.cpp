// The squad caption panels: a side's first eleven playable members as a list
// (5 and 6) and its starters on a pitch diagram (7 and 8).
#include <cstring>

#include "match/core/formation.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/manager/lineup.h"
#include "matchui/overlay/capsources.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/squadtexts.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texttex.h"

namespace {

constexpr float kCaptionZ = -65536.0f;
constexpr int kMenuCaptionColour = 1;
constexpr int kSquadOrderMost = 23;  ///< a squad-size byte past it counts as a full squad
constexpr int kLines = 11;
// The registered position is the four bits 12 to 15 of the record's first ability word: 0x5ABC
// gives 5.
constexpr int kRegisteredShift = 12, kRegisteredMask = 15;

void captionColour(Sprite2D* s) {
    uint8_t c[4] = {255, 255, 255, 255};
    mnGetColor(kMenuCaptionColour, c);
    sprSetColour(s, c);
}
void setLayerAll(CapPanel* p) { capPanelLayer(p, kCaptionZ); }

// --- 5 and 6: the squad lists ---

constexpr int kSquadSprites = 37;
// Sprite 0 is the emblem, then come twelve names (1 to 12), twelve numbers (13 to 24) and twelve
// icons (25 to 36), 37 in all. The lines stop at kLines, so the twelfth of each kind stays blank.
constexpr int kNameSprite = 1, kNumberSprite = 13, kIconSprite = 25;
constexpr uint32_t kSquadSequence[2] = {4, 5};
constexpr uint32_t kSquadTitlePart[2] = {0x0b, 0x0c};
constexpr uint32_t kSquadEmblemPart[2] = {5, 0x27};
constexpr uint32_t kSquadNamePart[2] = {0x11, 0x33};
constexpr uint32_t kSquadNumberPart[2] = {6, 0x28};
constexpr uint32_t kSquadIconPart[2] = {0x1c, 0x3e};
constexpr uint8_t kEmblemCornerAlpha = 153;
constexpr float kIconSize[2] = {float(MN_ICON_CELL_W), float(MN_ICON_CELL_H)};
enum : int { ALIGN_LEFT = 0, ALIGN_RIGHT = 2 };
// Styles whose names and numbers keep the text texture's own colour.
constexpr bool squadOwnColours(uint32_t s) { return s == 1 || s == 2 || s == 3 || s == 4 || s == 8 || s == 9 || s == 10 || s == 12; }

// State of the one squad list that both sides share; side tells which team it was opened for. list
// holds the squad order positions of all playable members, while iconCells and squadIndexes
// describe the shown lines and are valid up to lineCount.
struct SquadList {
    CapPanel p;
    uint8_t shown[kSquadSprites];
    int32_t holdFrames;
    uint32_t side;
    int32_t lineCount;
    uint32_t iconCells[12];
    uint32_t squadIndexes[12];
    int32_t listCount;
    uint32_t list[kSquadOrderMost];
};
SquadList gSquad;

Sprite2D* squadSprite(int n) {
    SpriteGroup* g = capPanelSprites(&gSquad.p);
    return g ? sprGroupGetSprite(g, n) : nullptr;
}

// Shows or hides the whole panel, then corrects each sprite by its shown flag. The loop has to
// come after the group call, so blank lines and icons without a cell stay hidden.
void squadVisible(CapPanel* p, int on) {
    for (Layout2D* l : p->layouts)
        if (l) sprLayoutSetVisible(l, uint8_t(on ? 1 : 0));
    if (Text2D* t = capPanelText(p, 1)) sprTextSetVisible(t, uint8_t(on ? 1 : 0));
    if (SpriteGroup* g = capPanelSprites(p)) sprGroupSetVisible(g, on);
    for (int n = 0; n < kSquadSprites; n++) sprSetVisible(squadSprite(n), on && gSquad.shown[n]);
}
const CapPanelLook kSquadLook{squadVisible, capPanelAlphaAll};

void squadBuildLines() {
    SquadList& w = gSquad;
    const int side = int(w.side);
    int n = mtCfgGetByte3();
    // A size out of range is read as a full squad, which also keeps the loop within the 23 entries
    // of list.
    if (n < 0 || n > kSquadOrderMost) n = kSquadOrderMost;
    w.listCount = 0;
    for (int k = 0; k < n; k++)
        if (mmRosterSlotAvailable(side, k)) w.list[w.listCount++] = uint32_t(k);
    // listCount may go up to 23, but only the first eleven become lines.
    w.lineCount = w.listCount < kLines ? w.listCount : kLines;
    const uint8_t* slot = tmActiveStrategySlot(side);
    for (int i = 0; i < w.lineCount; i++) {
        const uint32_t k = w.list[i];
        w.squadIndexes[i] = mtTeamBlock[side].roster[k];
        // Positions 0 to 10 are the starters and take the icon of their slot in the active
        // strategy, with code 0 when there is none. Later positions have no slot, so their icon
        // comes from the registered position in the player's record, or from -1 when the record is
        // missing.
        if (k < uint32_t(kLines)) {
            w.iconCells[i] = uint32_t(mnSlotKindIcon(slot ? slot[TM_SLOT_CODE + k] : 0));
        } else {
            const SquadParamRecord* r = mtSquadRecord(uint32_t(side), w.squadIndexes[i]);
            w.iconCells[i] = uint32_t(mnIconToCell(r ? int((r->ability[0] >> kRegisteredShift) & kRegisteredMask) : -1));
        }
    }
}

void squadBuildContent() {
    SquadList& w = gSquad;
    const int side = int(w.side);
    Layout2D* l = w.p.layouts[0];
    squadBuildLines();
    const uint32_t anchor = kSquadEmblemPart[side];
    const bool own = squadOwnColours(w.p.style);
    for (int i = 0; i < 12; i++) {
        Sprite2D* name = squadSprite(kNameSprite + i);
        Sprite2D* number = squadSprite(kNumberSprite + i);
        Sprite2D* icon = squadSprite(kIconSprite + i);
        const bool line = i < w.lineCount;
        // The flags are set even if a sprite is missing; they say what squadVisible may show, and
        // it reads them after this function.
        w.shown[kNameSprite + i] = w.shown[kNumberSprite + i] = w.shown[kIconSprite + i] = line ? 1 : 0;
        if (!line) {
            sprSetVisible(name, 0);
            sprSetVisible(number, 0);
            sprSetVisible(icon, 0);
            continue;
        }
        const int squad = int(w.squadIndexes[i]);
        // Side 1 mirrors side 0 in its names, which are aligned right instead of left; the numbers
        // are aligned right on both sides.
        hudIconPlaceAtPart(name, hudSquadName(side, squad), l, kSquadNamePart[side] + uint32_t(i), anchor,
                           side == 0 ? ALIGN_LEFT : ALIGN_RIGHT);
        hudIconPlaceAtPart(number, hudSquadNumber(side, squad), l, kSquadNumberPart[side] + uint32_t(i), anchor,
                           ALIGN_RIGHT);
        if (!own) {
            captionColour(name);
            captionColour(number);
        }
        if (icon) {
            hudSpritePlaceAtPart(icon, l, kSquadIconPart[side] + uint32_t(i), anchor, kIconSize);
            // If no cell can be set for the icon, its flag is taken back, so the line keeps its
            // name and number and shows no icon.
            if (!mnSetIconCell(icon, int(w.iconCells[i]))) w.shown[kIconSprite + i] = 0;
        }
    }
    capPanelPinSprites(&w.p, anchor);
}

// Opens the list with just its layout, title and emblem. The player lines are left to the first
// squadUpdate, so between the two calls shown is set for the emblem alone.
void squadInit(uint32_t side, int32_t d) {
    gSquad = SquadList{};
    CapPanel* p = &gSquad.p;
    p->open = p;
    gSquad.side = side;
    p->style = hudGetStyle();
    p->parts = hudPartArrayCreate(2);
    Layout2D* l = p->layouts[0] = capPanelLayout(kSquadSequence[side]);
    capPanelAddText(p, 1, l, kSquadTitlePart[side], hudSideTeamName(int(side)));
    if (l) {
        p->created |= CAP_CREATED_LAYOUT;
        LayoutPart* part = hudLayoutAddSpriteGroupAdd(l, kSquadEmblemPart[side], kSquadSprites);
        hudPartArraySet(p->parts, 0, part);
        if (part) p->created |= CAP_CREATED_SPRITES;
    }
    capPanelAlphaAll(p, 255);
    if (l) sprLayoutSetVisible(l, 1);
    if (Sprite2D* e = squadSprite(0)) {
        hudEmblemAtPart(e, int(side), 0, l, kSquadEmblemPart[side], kSquadEmblemPart[side]);
        // An alpha of 153 out of 255 leaves the emblem at 60 percent.
        constexpr uint8_t kCorner[4] = {255, 255, 255, kEmblemCornerAlpha};  ///< whole colours: white at the alpha
        const uint8_t corners[4][4] = {{kCorner[0], kCorner[1], kCorner[2], kCorner[3]}, {kCorner[0], kCorner[1], kCorner[2], kCorner[3]},
                                       {kCorner[0], kCorner[1], kCorner[2], kCorner[3]}, {kCorner[0], kCorner[1], kCorner[2], kCorner[3]}};
        mmCaptionSetCornerColours(e, int(side), corners);
        gSquad.shown[0] = 1;
    }
    // Nothing has been put in these sprites yet, so they are hidden until squadBuildContent fills
    // them.
    for (int n = 1; n < kSquadSprites; n++) sprSetVisible(squadSprite(n), 0);
    // Only remembered here; the timer starts in squadUpdate, so frames between opening and the
    // first update do not shorten the display.
    gSquad.holdFrames = capDisplayFrames(d);
}
void squadInit0(int32_t d) { squadInit(0, d); }
void squadInit1(int32_t d) { squadInit(1, d); }

int squadUpdate() {
    CapPanel* p = &gSquad.p;
    // A panel that is not open reports 1, finished.
    if (!p->open) return 1;
    // squadInit leaves the state at 0, so this part runs at the start of the panel's life. The
    // content comes before squadVisible, which reads its flags, and the alpha goes to 0 so the
    // fade in begins from nothing.
    if (p->state == 0) {
        // The list is read when the panel first runs, not when it opens.
        squadBuildContent();
        squadVisible(p, 1);
        capPanelAlphaAll(p, 0);
        capTimerStart(&p->timer, gSquad.holdFrames);
    }
    return capStandardUpdate(p, &kSquadLook, CAP_SKIP_FIRST, 1);
}
void squadExit() { capPanelDestroy(&gSquad.p); }

// --- 7 and 8: the line-ups ---

constexpr int kLineupSprites = 34;
// For each side: its own main layout, then the two shared ones, of which the first holds the plate
// and name parts and the second the marker part.
constexpr uint32_t kLineupSequences[2][3] = {{6, 9, 8}, {7, 9, 8}};
constexpr uint32_t kLineupAnchor[2] = {0x49, 0x4b};
constexpr uint32_t kDiagramPart[2] = {0x4a, 0x4c};
constexpr uint32_t kLineupTitlePart[2] = {0x0d, 0x0e};
constexpr uint32_t kPlatePart = 0x4e, kNamePart = 0x4f, kMarkerPart = 0x4d;
constexpr float kNameWidthMost = 72;
constexpr SprUvRect kPlateCell{32, 70, 96, 26};
// Indexed by markerOf, which returns 0 to 3.
constexpr SprUvRect kMarkerCells[4] = {{1, 16, 12, 12}, {16, 16, 12, 12}, {31, 16, 12, 12}, {46, 16, 12, 12}};
constexpr float kDiagramInset = 16;  ///< side 0's diagram starts below its heading
// The range of the strategy's slot coordinates: X runs along the depth, Y across the width.
constexpr float kGridDepth = 48, kGridWidth = 104;
constexpr float kSlideDrop = 20;   ///< the sprites rise this far into place
constexpr int kSlideTicks = 20;
constexpr float kSlideStep = 0.05f;
constexpr int kFirstPause = 10, kSlideFrames = 20;
// Offsets within a player's three sprites. Player p owns 3p + 1 to 3p + 3, so player 0 has 1 to 3
// and player 10 has 31 to 33.
enum : int { SPR_PLATE = 1, SPR_NAME = 2, SPR_MARKER = 3 };
// The states run in this order, with a jump from LU_SLID to LU_HOLD. A skip request during the
// pause or a slide goes straight to LU_HOLD, which draws the finished picture. LU_DONE has to stay
// the highest, since lineupUpdate tests for it with >=.
enum : uint32_t {
    LU_SHOW = 1, LU_FADING_IN = 2, LU_SHOWN = 3, LU_PAUSE = 4, LU_PAUSED = 5, LU_MARKERS = 6, LU_MARKERS_SLIDE = 7,
    LU_PLATES = 8, LU_PLATES_SLIDE = 9, LU_SLID = 10, LU_HOLD = 20, LU_HOLDING = 21, LU_FADE_OUT = 22,
    LU_FADING_OUT = 23, LU_HIDE = 24, LU_DONE = 25,
};

// State of the one line-up that both sides share. points is indexed by squad order position, list
// turns a drawing index into such a position, and shown, start and end are indexed by sprite. The
// start and end rectangles are relative to the anchor part.
struct Lineup {
    CapPanel p;
    Tween intro;
    uint8_t shown[kLineupSprites];
    SprRect start[kLineupSprites];
    SprRect end[kLineupSprites];
    int32_t holdFrames;
    uint32_t startTick;
    uint32_t ticks;  ///< the panel's own frame count: the slides share no clock
    uint32_t side;
    float points[kLines][4];
    uint32_t list[kLines];
    int32_t count;
};
Lineup gLineup;

Sprite2D* lineupSprite(int n) {
    SpriteGroup* g = capPanelSprites(&gLineup.p);
    return g ? sprGroupGetSprite(g, n) : nullptr;
}

// Turns a slot code into one of four marker cells by its kind: 0 or less gives 0, 1 to 5 gives 1,
// 6 to 12 gives 2, and anything above gives 3.
int markerOf(int code) {
    const int kind = mtSlotToSidedKind(code);
    return kind <= 0 ? 0 : kind <= 5 ? 1 : kind <= 12 ? 2 : 3;
}

// Lists the starters who can play. The count covers the whole squad but the loop looks at
// positions 0 to 10 only, so either can end it: with 15 playable members and two starters out, n
// is 11 and count ends at 9.
void lineupBuildList() {
    Lineup& w = gLineup;
    const int side = int(w.side);
    int n = mmRosterCountAvailable(side);
    if (n > kLines) n = kLines;
    w.count = 0;
    for (int s = 0; s < kLines && w.count < n; s++)
        if (mmRosterSlotAvailable(side, s)) w.list[w.count++] = uint32_t(s);
    // Side 1 is drawn in reverse order: 0, 2, 3 becomes 3, 2, 0. Only the sprite order changes, as
    // the points are still looked up by position.
    if (side == 1)
        for (int i = 0; i < w.count / 2; i++) {
            const uint32_t t = w.list[i];
            w.list[i] = w.list[w.count - 1 - i];
            w.list[w.count - 1 - i] = t;
        }
}

// Computes where each position stands on the diagram. It needs layouts[0], so it runs after the
// layouts are made.
void lineupBuildPoints() {
    Lineup& w = gLineup;
    const int side = int(w.side);
    float r[4] = {0, 0, 0, 0};
    if (w.p.layouts[0]) sprLayoutGetPartRect(w.p.layouts[0], kDiagramPart[side], r);
    if (side == 0) r[1] += kDiagramInset;
    // The usable depth leaves out two insets: a part 128 high gives 96.
    const float h = r[3] - 2 * kDiagramInset;
    // Position 0 ignores its slot coordinates: it stands in the middle of the width, on the top
    // edge for side 0 and the bottom edge for side 1.
    w.points[0][0] = r[0] + r[2] * 0.5f;
    w.points[0][1] = r[1] + float(side) * h;
    const uint8_t* slot = tmActiveStrategySlot(side);
    for (int k = 1; k < kLines; k++) {
        // The two sides are half a turn apart. With a width of 208 and a depth of 96, a slot at Y
        // 26 and X 12 gives a = 52 and b = 24. Side 0 then stands 156 from the left and 24 from
        // the top, side 1 at 52 and 72.
        const float a = float(slot ? slot[TM_SLOT_Y + k] : 0) * (r[2] / kGridWidth);
        const float b = float(slot ? slot[TM_SLOT_X + k] : 0) * (h / kGridDepth);
        w.points[k][0] = side == 1 ? r[0] + a : r[0] + r[2] - a;
        w.points[k][1] = side == 1 ? r[1] + h - b : r[1] + b;
    }
}

// The place of a player sprite at its point: the part of layout kind gives
// the offset from the point; the end place is centred on it, the start 20 below.
void lineupPlace(int n, const float* point, uint32_t part, int layout, float w, float h) {
    Lineup& g = gLineup;
    float pr[4] = {0, 0, 0, 0};
    if (g.p.layouts[layout]) sprLayoutGetPartRect(g.p.layouts[layout], part, pr);
    float a[4] = {0, 0, 0, 0};
    if (g.p.layouts[0]) sprLayoutGetPartRect(g.p.layouts[0], kLineupAnchor[g.side], a);
    // The points are layout positions, but the sprites are placed relative to the group's anchor,
    // so the anchor's corner is taken off.
    const float x = point[0] - a[0], y = point[1] - a[1];
    // The end x comes from the sprite's width and the start x from the part's left edge, so a
    // sprite narrower than its part also moves sideways. For a point at 100 and a part at -30, a
    // name 40 wide starts at 70 and ends at 80.
    g.end[n] = SprRect{x - w / 2, y + pr[1], w, h};
    g.start[n] = SprRect{x + pr[0], y + pr[1] + kSlideDrop, w, h};
}

// Gives each listed player a plate, a name and a marker with their start and end places. It needs
// the list, the points, all three layouts and the sprite group, so lineupInit calls it after
// those.
void lineupBuildSprites() {
    Lineup& w = gLineup;
    const int side = int(w.side);
    Layout2D* l = w.p.layouts[0];
    if (Sprite2D* e = lineupSprite(0)) {
        hudEmblemAtPart(e, side, 0, l, kLineupAnchor[side], kLineupAnchor[side]);
        w.shown[0] = 1;
    }
    TexEntry* tex = capLayoutTexture(l);
    const uint8_t* slot = tmActiveStrategySlot(side);
    for (int p = 0; p < w.count; p++) {
        const uint32_t s = w.list[p];
        const float* point = w.points[s];
        const int base = 3 * p;
        if (Sprite2D* plate = lineupSprite(base + SPR_PLATE)) {
            sprSetTexture(plate, tex);
            sprSetUvRect(plate, &kPlateCell);
            // The plate fills its part (so a layout sizes the plates to its
            // diagram and neighbours' plates stay apart); a part without a
            // size takes the cell's.
            float pr[4] = {0, 0, 0, 0};
            if (w.p.layouts[1]) sprLayoutGetPartRect(w.p.layouts[1], kPlatePart, pr);
            const bool sized = pr[2] > 0 && pr[3] > 0;
            lineupPlace(base + SPR_PLATE, point, kPlatePart, 1, sized ? pr[2] : float(kPlateCell.w),
                        sized ? pr[3] : float(kPlateCell.h));
        }
        if (Sprite2D* name = lineupSprite(base + SPR_NAME)) {
            // The roster is read by squad order position, not by drawing index, so the reversed
            // list of side 1 still finds the right player.
            const int squad = mtTeamBlock[side].roster[s];
            const TextTexture* t = hudSquadName(side, squad);
            float pr[4] = {0, 0, 0, 0};
            if (w.p.layouts[1]) sprLayoutGetPartRect(w.p.layouts[1], kNamePart, pr);
            const float width = pr[2] > kNameWidthMost ? kNameWidthMost : pr[2];
            const SprRect box{0, 0, width, pr[3]};
            // The box at 0, 0 serves the fitting alone; the place comes from lineupPlace below,
            // with the narrower of the texture and the limited part width so that short names are
            // centred by their real size.
            mnSpriteFitTextTexture(name, &box, t, 5, 5);
            captionColour(name);
            const float tw = t ? (float(t->width) < width ? float(t->width) : width) : width;
            const float th = t ? float(t->height) : pr[3];
            lineupPlace(base + SPR_NAME, point, kNamePart, 1, tw, th);
        }
        if (Sprite2D* marker = lineupSprite(base + SPR_MARKER)) {
            sprSetTexture(marker, tex);
            sprSetUvRect(marker, &kMarkerCells[markerOf(slot ? slot[TM_SLOT_CODE + s] : 0)]);
            lineupPlace(base + SPR_MARKER, point, kMarkerPart, 2, float(kMarkerCells[0].w), float(kMarkerCells[0].h));
        }
        for (int k = 1; k <= 3; k++) w.shown[base + k] = 1;
    }
    // Hides the sprites of players who are missing: with nine listed, 28 to 33.
    for (int n = 1 + 3 * w.count; n < kLineupSprites; n++) sprSetVisible(lineupSprite(n), 0);
    capPanelPinSprites(&w.p, kLineupAnchor[side]);
}

// Plates and names (kinds 1, 2) or markers (3) at slide progress t.
void lineupSlide(bool markers, float t) {
    Lineup& w = gLineup;
    for (int p = 0; p < w.count; p++)
        for (int k = 1; k <= 3; k++) {
            if ((k == SPR_MARKER) != markers) continue;
            const int n = 3 * p + k;
            Sprite2D* s = lineupSprite(n);
            if (!s) continue;
            // Markers appear at their end place and only fade in, while plates and names also
            // travel up from their start place.
            if (markers) sprSetCornerPositions(s, &w.end[n]);
            else mnSpriteLerpRect(s, &w.start[n], &w.end[n], t);
            // The same progress drives the alpha: 0.5 gives 127 and 1 gives 255, so t must stay
            // between 0 and 1.
            sprSetAlpha(s, uint8_t(t * 255));
            sprSetVisible(s, 1);
        }
}
void lineupPlayersAlpha(int alpha) {
    // Starts at 1 to leave the emblem alone.
    for (int n = 1; n < 1 + 3 * gLineup.count; n++) sprSetAlpha(lineupSprite(n), uint8_t(alpha));
}
// Progress of the current slide from 0 to 1: five ticks after startTick give 0.25, and from 20
// ticks on it stays at 1. It counts the panel's own ticks, so startTick has to be set again before
// each slide.
float lineupProgress() {
    const uint32_t since = gLineup.ticks - gLineup.startTick;
    return float(since < uint32_t(kSlideTicks) ? since : uint32_t(kSlideTicks)) * kSlideStep;
}

void lineupVisible(int on) {
    CapPanel* p = &gLineup.p;
    for (Layout2D* l : p->layouts)
        if (l) sprLayoutSetVisible(l, uint8_t(on ? 1 : 0));
    if (SpriteGroup* g = capPanelSprites(p)) sprGroupSetVisible(g, on);
    if (Text2D* t = capPanelText(p, 1)) sprTextSetVisible(t, uint8_t(on ? 1 : 0));
}
// Sets the alpha of the layouts, the sprite group and the title. The group takes in the player
// sprites, so whoever wants those hidden calls lineupPlayersAlpha(0) afterwards.
void lineupAlpha(int alpha) {
    CapPanel* p = &gLineup.p;
    const uint8_t a = uint8_t(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    for (Layout2D* l : p->layouts)
        if (l) sprLayoutSetFade(l, a);
    if (SpriteGroup* g = capPanelSprites(p)) sprGroupSetAlpha(g, a);
    if (Text2D* t = capPanelText(p, 1)) sprTextSetAlpha(t, a);
}
// Puts everything where the full sequence would have left it, whatever was skipped: the main
// layout on its last step, or step 0 if it has none, and all players at the end of their slides.
void lineupFinalPicture() {
    lineupVisible(1);
    lineupAlpha(255);
    if (Layout2D* l = gLineup.p.layouts[0]) sprLayoutSetStep(l, sprLayoutGetStepCount(l) > 0 ? sprLayoutGetStepCount(l) - 1 : 0);
    lineupSlide(true, 1.0f);
    lineupSlide(false, 1.0f);
}

// Order matters here: the list needs only the side, the points need the layouts, and the sprites
// need the list, the points and the group.
void lineupInit(uint32_t side, int32_t d) {
    gLineup = Lineup{};
    Lineup& w = gLineup;
    CapPanel* p = &w.p;
    p->open = p;
    w.side = side;
    p->style = hudGetStyle();
    lineupBuildList();
    p->parts = hudPartArrayCreate(2);
    for (int k = 0; k < 3; k++) p->layouts[k] = capPanelLayout(kLineupSequences[side][k]);
    lineupBuildPoints();
    Layout2D* l = p->layouts[0];
    capPanelAddText(p, 1, l, kLineupTitlePart[side], hudSideTeamName(int(side)));
    if (l) {
        p->created |= CAP_CREATED_LAYOUT;
        LayoutPart* part = hudLayoutAddSpriteGroupAdd(l, kLineupAnchor[side], kLineupSprites);
        hudPartArraySet(p->parts, 0, part);
        if (part) p->created |= CAP_CREATED_SPRITES;
    }
    lineupAlpha(255);
    for (Layout2D* lay : p->layouts)
        if (lay) sprLayoutSetVisible(lay, 1);
    if (Text2D* t = capPanelText(p, 1)) sprTextSetVisible(t, 1);
    lineupBuildSprites();
    // The players wait at their start places with alpha 0. This comes after lineupAlpha(255),
    // which would otherwise leave them visible.
    for (int n = 1; n < 1 + 3 * w.count; n++) {
        Sprite2D* s = lineupSprite(n);
        if (!s) continue;
        sprSetCornerPositions(s, &w.start[n]);
        sprSetAlpha(s, 0);
    }
    w.holdFrames = capDisplayFrames(d);
}
void lineupInit0(int32_t d) { lineupInit(0, d); }
void lineupInit1(int32_t d) { lineupInit(1, d); }

// Moves the line-up on by one frame and returns 1 once it is finished or skipped. The heading and
// diagram fade in first, then the markers appear, then the plates and names slide up; the picture
// is held and fades out.
int lineupUpdate() {
    Lineup& w = gLineup;
    CapPanel* p = &w.p;
    if (!p->open) return 1;
    w.ticks++;
    switch (p->state) {
    case 0:
    case LU_SHOW:
        lineupVisible(1);
        lineupAlpha(0);
        ovlTweenSetTarget(&w.intro, 255);
        ovlTweenSetSteps(&w.intro, CAP_FADE_FRAMES);
        p->state = LU_FADING_IN;
        break;
    case LU_FADING_IN:
        if (ovlTweenIsMoving(&w.intro)) {
            lineupAlpha(ovlTweenStep(&w.intro));
            // Repeated on each frame of the fade, because the group alpha just set would bring the
            // players in along with the diagram.
            lineupPlayersAlpha(0);
        } else {
            p->state = LU_SHOWN;
        }
        break;
    case LU_SHOWN:
        lineupVisible(1);
        lineupAlpha(255);
        lineupPlayersAlpha(0);
        p->state = LU_PAUSE;
        break;
    case LU_PAUSE:
        if (capSkipQuery(CAP_SKIP_ANY)) {
            p->state = LU_HOLD;
            break;
        }
        capTimerStart(&p->timer, kFirstPause);
        p->state = LU_PAUSED;
        break;
    case LU_PAUSED:
        if (hudTimerTick(&p->timer) == 1) p->state = LU_MARKERS;
        break;
    case LU_MARKERS:
        // The main layout's own animation starts together with the markers.
        sprLayoutSetPlayState(p->layouts[0], LAYOUT_PLAYING);
        capTimerStart(&p->timer, kSlideFrames);
        w.startTick = w.ticks;
        p->state = LU_MARKERS_SLIDE;
        break;
    case LU_MARKERS_SLIDE:
        if (capSkipQuery(CAP_SKIP_ANY)) {
            p->state = LU_HOLD;
            break;
        }
        lineupSlide(true, lineupProgress());
        if (hudTimerTick(&p->timer) == 1) p->state = LU_PLATES;
        break;
    case LU_PLATES:
        capTimerStart(&p->timer, kSlideFrames);
        w.startTick = w.ticks;
        p->state = LU_PLATES_SLIDE;
        break;
    case LU_PLATES_SLIDE:
        if (capSkipQuery(CAP_SKIP_ANY)) {
            p->state = LU_HOLD;
            break;
        }
        lineupSlide(false, lineupProgress());
        if (hudTimerTick(&p->timer) == 1) p->state = LU_SLID;
        break;
    case LU_SLID: p->state = LU_HOLD; break;
    case LU_HOLD:
        capTimerStart(&p->timer, w.holdFrames);
        // Completes whatever a skip cut short, and fixes progress at exactly 1 after a normal run.
        lineupFinalPicture();
        // Puts the outgoing fade at full with no steps, so that LU_FADE_OUT has 255 to come down
        // from.
        ovlTweenSetTarget(&p->fade, 255);
        ovlTweenSetSteps(&p->fade, 0);
        p->state = LU_HOLDING;
        break;
    case LU_HOLDING:
        // The skip is asked first, and the timer is not ticked on a frame that skips.
        if (capSkipQuery(CAP_SKIP_ANY) || hudTimerTick(&p->timer) == 1) p->state = LU_FADE_OUT;
        break;
    case LU_FADE_OUT:
        lineupFinalPicture();
        ovlTweenSetTarget(&p->fade, 0);
        ovlTweenSetSteps(&p->fade, CAP_FADE_FRAMES);
        p->state = LU_FADING_OUT;
        break;
    case LU_FADING_OUT:
        if (!ovlTweenIsMoving(&p->fade)) p->state = LU_HIDE;
        break;
    case LU_HIDE:
        lineupVisible(0);
        p->state = LU_DONE;
        break;
    default: break;
    }
    // Comes after the switch, so on the frame that starts the fade out it replaces the full alpha
    // that lineupFinalPicture has just set.
    if (ovlTweenIsMoving(&p->fade)) lineupAlpha(ovlTweenStep(&p->fade));
    // Asked in every state, and unlike the skips above it ends the panel at once, without the
    // final picture or the fade.
    const int skipped = capSkipQuery(CAP_SKIP_FIRST);
    return p->state >= LU_DONE || skipped ? 1 : 0;
}
void lineupExit() { capPanelDestroy(&gLineup.p); }
void lineupSetAlpha(int a) { lineupAlpha(a); }
void lineupSetLayer() { setLayerAll(&gLineup.p); }

}  // namespace

// The two sides share one state, so 5 and 6 give the same pointer, and so do 7 and 8; the pointer
// does not tell which side is open.
const CapPanel* capSquadPanelWork(int n) {
    if (n == 5 || n == 6) return &gSquad.p;
    if (n == 7 || n == 8) return &gLineup.p;
    return nullptr;
}
// The view points into the live state, so its contents change when a list is opened again. Entries
// of the icon cells and squad indexes count up to lineCount.
CapSquadView capSquadView() {
    return CapSquadView{int(gSquad.lineCount), int(gSquad.listCount), gSquad.iconCells, gSquad.squadIndexes, gSquad.shown};
}
// The points are passed as one flat run of eleven rows of four floats, of which the first two hold
// x and y. They are indexed by position, the list by drawing order.
CapLineupView capLineupView() {
    return CapLineupView{int(gLineup.count), gLineup.list, gLineup.shown, gLineup.ticks, &gLineup.points[0][0]};
}
int capLineupMarker(int code) { return markerOf(code); }

// Clears both states without destroying their layouts or sprites; that is left to the exits.
void capSquadsForget() {
    gSquad = SquadList{};
    gLineup = Lineup{};
}

// Indexed by side. Only the init differs between the two entries, as the side is kept in the
// shared state for the update and exit.
const CaptionPanelSlot capSquadListPanel[2] = {{squadInit0, squadUpdate, squadExit, nullptr, nullptr},
                                               {squadInit1, squadUpdate, squadExit, nullptr, nullptr}};
const CaptionPanelSlot capLineupPanel[2] = {{lineupInit0, lineupUpdate, lineupExit, lineupSetAlpha, lineupSetLayer},
                                            {lineupInit1, lineupUpdate, lineupExit, lineupSetAlpha, lineupSetLayer}};
