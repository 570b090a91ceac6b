// Sub-menus: the work's task animates opening, the item slides, the fade to
// the background and back, and closing; builders make the items' plates,
// sprites and labels.
#include "ui/submenu.h"

#include <cfloat>
#include <cstring>

#include "runtime/task.h"
#include "ui/cursor.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"
#include "ui/widget.h"

// Runs each menu as a task that steps a small state machine once a frame, while the builder calls
// fill its slots and start it. A built menu goes from empty through opening to active. Building a
// child sends the parent to the background, and closing the child lets the parent wait, fade in
// and become active again. Menus form a chain through their parent and child links, with at most
// one child each. This pointer is the menu that several calls fall back on when given null, and it
// must be cleared when that menu goes.
SubMenuWork* mnSubMenuCurrent = nullptr;

namespace {
// A titled menu needs one slot for the title itself.
constexpr int kTitledMost = MN_SUBMENU_ITEMS - 1;
constexpr int kFont = 23;
constexpr int kCursorKind = 3;
constexpr int kPlateKind = 11;
constexpr uint32_t kPlateGroupMode = 3;
constexpr uint32_t kFlatTexture = 20000;
constexpr float kItemHeight = 33.0f, kRowStep = 34.0f;
// The slide covers the selected shift exactly: 4 frames of 1.25 make 5. Change one and the others
// must follow, or items jump at the end of a slide.
constexpr float kChildIndent = 10.0f, kSelectedShift = 5.0f, kSlideStep = 1.25f;
// The wait and close limits are tested with "greater than", so they last one frame more than their
// value: 6 and 10 frames.
constexpr int kSlideFrames = 4, kOpenFrames = 10, kFadeFrames = 4, kWaitFrames = 5, kCloseLast = 9;
constexpr float kMarginText = 14.0f, kMarginIcon = 44.0f, kIconSide = 32.0f;
constexpr float kRootX = -232.0f, kRootY = -170.0f, kPanelX = 10.0f;
constexpr float kPanelDepth = 2500.0f, kLabelDepthGap = 2.0f;
constexpr uint32_t kAlignFit = 16;

// The title sits in the slot right after the items and is not part of count, so loops over count
// leave it out.
int itemSlots(const SubMenuWork* w) { return w->count + ((w->flags & MN_SUBMENU_TITLED) ? 1 : 0); }
float itemBase(const SubMenuItem& it) { return it.style == MN_SUBITEM_CHILD ? kChildIndent : 0.0f; }

// Keeps the widget's width and height and changes only its place.
void setWidgetXY(Widget2D* wd, float x, float y) {
    if (!wd) return;
    const float r[4] = {x, y, wd->rect[2], wd->rect[3]};
    sprWidgetSetRect(wd, r, nullptr);
}

void setPanelsX(SubMenuWork* w, float x) {
    for (Widget2D* p : w->panels) setWidgetXY(p, x, p ? p->rect[1] : 0.0f);
}
void showPanels(SubMenuWork* w, int on) {
    for (Widget2D* p : w->panels) sprWidgetSetVisible(p, on);
}

void colourItem(SubMenuWork* w, int i, uint8_t a) {
    SubMenuItem& it = w->items[i];
    // The label marks a slot as built; one without it has nothing to colour.
    if (!it.label) return;
    const uint8_t white[4] = {255, 255, 255, a};
    // The plate's colour goes onto every sprite of its box, the background
    // and underline among them: it comes first, their own colours after it.
    mnPlateSetColour(&it.plate, white);
    uint8_t label[4];
    // Disabled wins over the cursor, so a disabled item stays grey when selected.
    if (it.disabled) {
        const uint8_t grey[4] = {70, 70, 70, a};
        std::memcpy(label, grey, 4);
        const uint8_t back[4] = {110, 110, 110, a};
        for (int c = 0; c < 4; c++) sprSetCornerColour(it.background, c, back);
    } else {
        mnGetColor(it.style == MN_SUBITEM_TITLE || i == w->cursor ? 3 : 2, label);
        label[3] = a;
        // The right-hand corners are fully transparent, which makes the background fade out across
        // the item.
        const uint8_t left[4] = {200, 200, 200, a}, right[4] = {0, 0, 0, 0};
        for (int c = 0; c < 4; c++) sprSetCornerColour(it.background, c, (c == 0 || c == 2) ? left : right);
    }
    // The cached copy is where recolouring and disabling later read the present alpha from.
    std::memcpy(it.labelColour, label, 4);
    sprWidgetSetColour(it.label, label);
    if (it.underline) sprSetAlpha(it.underline, a);
    if (it.icon) sprSetAlpha(it.icon, a);
}

// Takes values outside 0 to 255 and clamps them. Titles and the cursor frame fade along with the
// items.
void setAlpha(SubMenuWork* w, int a) {
    const uint8_t alpha = uint8_t(a < 0 ? 0 : a > 255 ? 255 : a);
    for (int i = 0; i < itemSlots(w); i++) colourItem(w, i, alpha);
    mnCmncsrSetAlpha(w->menuCursor, alpha);
}

// Stretches a one-by-one patch of a shared texture, so the sprite looks like a plain area whose
// tint comes from its corner colours.
Sprite2D* flatSprite(Widget2D* box, uint16_t u, float y) {
    Sprite2D* s = sprSpriteBoxAddSprite(box);
    if (!s) return nullptr;
    sprSetTexture(s, sprTexFind(kFlatTexture));
    const SprUvRect uv{u, 125, 1, 1};
    sprSetUvRect(s, &uv);
    const float at[4] = {4.0f, y, 0.0f, 1.0f};
    sprSetPosition(s, at);
    return s;
}

// The width the item needs; 0 for an empty slot.
float buildItem(SubMenuWork* w, int i, uint8_t style, const char* string, int32_t icon) {
    SubMenuItem& it = w->items[i];
    // Clears the slot first, so that an empty string leaves it without a label and the other
    // routines pass over it.
    it = SubMenuItem{};
    it.style = style;
    if (!string) return 0.0f;
    mnPlateCreateInWidget(&it.plate, kPlateGroupMode, kPlateKind, w->panels[0]);
    it.background = flatSprite(it.plate.box, 121, 4.0f);
    if (style == MN_SUBITEM_TITLE) it.underline = flatSprite(it.plate.box, 117, 8.0f);
    if (style != MN_SUBITEM_CHILD && icon != -1) {
        // An icon number with no texture leaves icon null, and the item is then laid out as if it
        // had none.
        if (TexEntry* t = sprTexFind(uint32_t(icon))) {
            it.icon = sprSpriteBoxAddSprite(w->spriteBox);
            if (it.icon) {
                sprSetTexture(it.icon, t);
                const SprUvRect uv{0, 0, 32, 32};
                sprSetUvRect(it.icon, &uv);
                const SprRect corners{0, 0, kIconSide, kIconSide};
                sprSetCornerPositions(it.icon, &corners);
            }
        }
    }
    const float margins[2] = {0.0f, 0.0f};
    it.label = sprLabelCreate(w->panels[1], kFont, margins, string);
    sprWidgetSetVisible(it.label, 1);
    sprLabelSetAlignV(it.label, 1);
    // Text 100 wide needs 128 without an icon (100 + 14 + 14) and 158 with one (100 + 14 + 44).
    return sprTextMeasureWidth(kFont, string) + kMarginText + (it.icon ? kMarginIcon : kMarginText);
}

void layoutItem(SubMenuWork* w, int i, float x, float y, float width, float h) {
    SubMenuItem& it = w->items[i];
    if (!it.label) return;
    const SprRect r{x, y, width, h};
    mnPlateSetRect(&it.plate, &r);
    // The background starts 4 in from the plate's corner, so taking off 8 leaves an equal border:
    // a 200 by 33 plate gets 192 by 25.
    const SprRect back{0, 0, width - 8.0f, h - 8.0f};
    if (it.background) sprSetCornerPositions(it.background, &back);
    // Starts 4 lower than the background and is 4 shorter, so both end at the same bottom edge: 8
    // + 21 = 4 + 25 = 29.
    const SprRect under{0, 0, width - 8.0f, h - 12.0f};
    if (it.underline) sprSetCornerPositions(it.underline, &under);
    if (it.icon) {
        const float at[4] = {x + 4.0f, y - 1.0f, 0.0f, 1.0f};
        sprSetPosition(it.icon, at);
    }
    const float m = it.icon ? kMarginIcon : kMarginText;
    // The label gets what the margins leave: of a width of 200, 142 with an icon and 172 without.
    const float lr[4] = {x + m, y, width - m - kMarginText, h};
    sprWidgetSetRect(it.label, lr, nullptr);
    sprLabelSetAlignV(it.label, it.label->alignV | kAlignFit);
}

// Takes y and the size from the plate's present rectangle, so a slide changes nothing but x.
void relayout(SubMenuWork* w, int i, float x) {
    const MnPlate& p = w->items[i].plate;
    layoutItem(w, i, x, p.y, p.w, p.h);
}

// Puts items straight into their resting places, without animation. The one under the cursor is
// set 5 to the left: a child at 5 instead of 10, a root item at -5 instead of 0. Slide state 2
// records that it is already out.
void layoutByCursor(SubMenuWork* w) {
    for (int i = 0; i < MN_SUBMENU_ITEMS; i++) {
        SubMenuItem& it = w->items[i];
        const bool under = i == w->cursor;  // a title with no items under it too
        it.slide = under ? 2 : 0;
        it.slideCounter = 0;
        const float x = under ? (it.style == MN_SUBITEM_CHILD ? kSelectedShift : -kSelectedShift) : itemBase(it);
        relayout(w, i, x);
    }
}

// States run 0 at rest, 1 moving out, 2 out, 3 moving back. A slide under way is finished before
// the cursor is looked at again, so a quick pass over an item still plays in full. The title is
// outside count and stays put.
void slideItems(SubMenuWork* w) {
    for (int i = 0; i < w->count; i++) {
        SubMenuItem& it = w->items[i];
        const bool under = i == w->cursor;
        switch (it.slide) {
        case 0:
            if (under) {
                it.slideCounter = 0;
                it.slide = 1;
            }
            break;
        case 1:
            it.slideCounter++;
            // A child goes 8.75, 7.5, 6.25, 5 from its base of 10.
            relayout(w, i, itemBase(it) - kSlideStep * it.slideCounter);
            if (it.slideCounter >= kSlideFrames) it.slide = 2;
            break;
        case 2:
            if (!under) {
                it.slideCounter = 0;
                it.slide = 3;
            }
            break;
        default:
            it.slideCounter++;
            // Begins from the shifted place and ends on the base: 6.25, 7.5, 8.75, 10 for a child.
            relayout(w, i, itemBase(it) - kSelectedShift + kSlideStep * it.slideCounter);
            if (it.slideCounter >= kSlideFrames) it.slide = 0;
            break;
        }
    }
}

// Clears a neighbour's link only if it still points here, so a replacement already hung on the
// parent is not cut off. Calling it again does no harm.
void unlinkWork(SubMenuWork* w) {
    if (w->parent && w->parent->child == w) w->parent->child = nullptr;
    if (w->child && w->child->parent == w) w->child->parent = nullptr;
    w->parent = w->child = nullptr;
    if (mnSubMenuCurrent == w) mnSubMenuCurrent = nullptr;
}

// The cursor and plates live in the root's panels, so they are released before the root. Clearing
// the pointers keeps a second pass from destroying the root again.
void releaseWork(SubMenuWork* w) {
    unlinkWork(w);
    mnCmncsrFree(w->menuCursor);
    w->menuCursor = nullptr;
    for (SubMenuItem& it : w->items) mnPlateFree(&it.plate);
    if (w->root) sprWidgetDestroyRoot(w->root);
    w->root = w->panels[0] = w->panels[1] = w->spriteBox = nullptr;
}

void destroyNow(SubMenuWork* w) {
    TaskRecord* t = w->task;
    releaseWork(w);
    taskKill(t);  // the work goes with the task
}

void destroyBelow(SubMenuWork* w) {
    SubMenuWork* c = w->child;
    while (c) {
        // Must be read before the destroy, which clears the link and ends the work.
        SubMenuWork* next = c->child;
        destroyNow(c);
        c = next;
    }
    w->child = nullptr;
}

// Keeps the frame 2 inside the plate on each side: 200 by 33 becomes 196 by 29.
void placeCursor(SubMenuWork* w) {
    if (!w->menuCursor || w->count <= 0) return;
    const MnPlate& p = w->items[w->cursor].plate;
    const SprRect r{p.x + 2.0f, p.y + 2.0f, p.w - 4.0f, p.h - 4.0f};
    mnCmncsrSetRect(w->menuCursor, &r);
}

// 1 when the task ends.
int stateStep(SubMenuWork* w) {
    switch (w->state) {
    case MN_SUBMENU_OPENING:
        w->counter++;
        // Slides in from x = 9 on the first step to 0 on the tenth.
        setPanelsX(w, kPanelX - w->counter);
        // Integer steps: 25, 51, 76 and so on, reaching exactly 255 on the tenth.
        setAlpha(w, w->counter * 255 / kOpenFrames);
        if (w->counter >= kOpenFrames) {
            w->counter = 0;
            w->state = MN_SUBMENU_ACTIVE;
        }
        break;
    case MN_SUBMENU_ACTIVE:
        slideItems(w);
        // The request is served only in this state; set during a wait or a fade, it stays pending
        // until the menu is active.
        if (w->flags & MN_SUBMENU_RECOLOUR) {
            for (int i = 0; i < w->count; i++) {
                SubMenuItem& it = w->items[i];
                // Disabled items keep their grey, and titles their own colour.
                if (!it.label || it.disabled || it.style == MN_SUBITEM_TITLE) continue;
                uint8_t c[4];
                mnGetColor(i == w->cursor ? 3 : 2, c);
                // Keeps the alpha the label already has, since the menu colour is meant to change
                // the tint only.
                c[3] = it.labelColour[3];
                std::memcpy(it.labelColour, c, 4);
                sprWidgetSetColour(it.label, c);
            }
            w->flags &= uint8_t(~MN_SUBMENU_RECOLOUR);
        }
        break;
    case MN_SUBMENU_TO_BACK:
        w->counter++;
        // Falls through 192, 128, 64 and 0, so the panels are hidden only once nothing shows.
        setAlpha(w, 255 - w->counter * 255 / kFadeFrames);
        if (w->counter > kFadeFrames - 1) {
            w->counter = 0;
            showPanels(w, 0);
            w->state = MN_SUBMENU_BACK;
        }
        break;
    // Holds the parent back for six frames before it fades in, leaving time for the closing child
    // to get most of the way out.
    case MN_SUBMENU_WAITING:
        w->counter++;
        if (w->counter > kWaitFrames) {
            w->counter = 0;
            showPanels(w, 1);
            w->state = MN_SUBMENU_FADING_BACK;
        }
        break;
    case MN_SUBMENU_FADING_BACK:
        w->counter++;
        setAlpha(w, w->counter * 255 / kFadeFrames);
        if (w->counter >= kFadeFrames) {
            w->counter = 0;
            w->state = MN_SUBMENU_ACTIVE;
        }
        break;
    case MN_SUBMENU_CLOSING:
        w->counter++;
        // Moves right from 1 to 10 while the alpha drops from 230 to 0, the opening run backwards.
        setPanelsX(w, float(w->counter));
        setAlpha(w, 255 - w->counter * 255 / kOpenFrames);
        if (w->counter > kCloseLast) return 1;
        break;
    // Empty and background menus have nothing to animate; another call has to move them on.
    default:
        break;
    }
    return 0;
}

int32_t subMenuMain(void* work) {
    auto* w = static_cast<SubMenuWork*>(work);
    if (stateStep(w)) return 1;  // on to the exit routine
    // Follows the state step so that the frame sits on the item where this frame's slide put it.
    // The callback comes after both and sees the finished positions; it is not called on the frame
    // that ends the task.
    placeCursor(w);
    if (w->callback) w->callback(w, w->callbackArg);
    return 0;
}
// Takes a first step straight away, so the menu does not lose a frame to its set-up.
int32_t subMenuInit(void* work, uint32_t, TaskRecord*) {
    subMenuMain(work);
    return 1;
}
// The way out for a menu that closed by its animation; destroyNow releases the work itself.
int32_t subMenuExit(void* work) {
    releaseWork(static_cast<SubMenuWork*>(work));
    return 1;
}

// Creates a menu only when there is no current one, and makes it current.
SubMenuWork* currentOrNew(SubMenuWork* w) {
    if (w) return w;
    if (!mnSubMenuCurrent) mnSubMenuCurrent = mnSubMenuSetWork(nullptr);
    return mnSubMenuCurrent;
}

void finishBuild(SubMenuWork* w) {
    w->menuCursor = mnCmncsrCreateInWidget(kCursorKind, w->panels[0]);
    // Starts invisible like the items; the opening fade then raises them together.
    mnCmncsrSetAlpha(w->menuCursor, 0);
    w->cursor = 0;
}

// Needs a count of at least 1, as there is no valid index in an empty menu.
int clampIndex(const SubMenuWork* w, int index) { return index < 0 ? 0 : index > w->count - 1 ? w->count - 1 : index; }
}  // namespace

SubMenuWork* mnSubMenuSetWork(SubMenuWork* parent) {
    // A parent has room for one child, so the old branch goes before the new one is hung on it.
    if (parent) destroyBelow(parent);
    TaskRecord* t = taskCreate(subMenuInit, subMenuMain, subMenuExit, sizeof(SubMenuWork), 0, "mnSubMenuSetWork");
    if (!t) return nullptr;
    auto* w = static_cast<SubMenuWork*>(taskGetWork(t));
    w->task = t;
    // -1 stands for no icon, as 0 could be a real number.
    for (int32_t& i : w->icons) i = -1;
    w->parent = parent;
    if (parent) parent->child = w;
    w->root = sprWidgetCreateRoot();
    sprWidgetSetVisible(w->root, 1);
    setWidgetXY(w->root, kRootX, kRootY);
    // The first panel holds plates and cursor, the second labels and icons, so the text can have a
    // depth of its own. Both stay hidden until a builder has filled them.
    for (Widget2D*& p : w->panels) {
        p = sprPanelCreate(w->root);
        setWidgetXY(p, kPanelX, 0.0f);
        sprWidgetSetVisible(p, 0);
    }
    w->spriteBox = sprSpriteBoxCreate(w->panels[1]);
    sprSpriteBoxSetGroupMode(w->spriteBox, 1);
    sprWidgetSetVisible(w->spriteBox, 1);
    // Writes to both panels, so it has to come after they are made.
    mnSubMenuSetDepth(w, kPanelDepth);
    taskAddDraw(t);
    return w;
}

// The first menu becomes the current one. Later calls without a parent hang the new menu under the
// current one, which itself stays current.
SubMenuWork* mnSubMenuCreate(SubMenuWork* parent) {
    if (!parent && !mnSubMenuCurrent) return mnSubMenuCurrent = mnSubMenuSetWork(nullptr);
    return mnSubMenuSetWork(parent ? parent : mnSubMenuCurrent);
}

SubMenuWork* mnSubMenuSetItems(SubMenuWork* w, const char* const* strings, const int32_t* icons, int count) {
    w = currentOrNew(w);
    // A menu is built once; on a filled one the call changes nothing and returns it.
    if (!w || w->state != MN_SUBMENU_EMPTY) return w;
    // Under a parent the menu takes its title and icon from the parent's item under the cursor,
    // and the icons passed in are not used.
    if (SubMenuWork* p = w->parent) {
        const SubMenuItem& chosen = p->items[p->cursor];
        const char* title = chosen.label ? sprLabelGetString(chosen.label) : nullptr;
        return mnSubMenuSetTitledItems(w, title, p->icons[p->cursor], strings, count);
    }
    count = count < 0 ? 0 : count > MN_SUBMENU_ITEMS ? MN_SUBMENU_ITEMS : count;
    w->count = int8_t(count);
    for (int i = 0; i < MN_SUBMENU_ITEMS; i++) w->icons[i] = icons && i < count ? icons[i] : -1;
    float width = MN_SUBMENU_MIN_WIDTH;
    for (int i = 0; i < count; i++) {
        const float need = buildItem(w, i, MN_SUBITEM_ROOT, strings ? strings[i] : nullptr, w->icons[i]);
        // All items share the width of the widest, but never less than the minimum.
        if (need > width) width = need;
    }
    const float x = w->items[0].style == MN_SUBITEM_CHILD ? kChildIndent : 0.0f;
    for (int i = 0; i < count; i++) {
        layoutItem(w, i, x, kRowStep * i, width, kItemHeight);
        // Coloured with alpha 0, so that nothing flashes up before the opening fade begins.
        colourItem(w, i, 0);
    }
    finishBuild(w);
    w->state = MN_SUBMENU_OPENING;
    showPanels(w, 1);
    // Relies on the cursor reset in finishBuild, and replaces the even layout above with the first
    // item shifted out.
    layoutByCursor(w);
    return w;
}

SubMenuWork* mnSubMenuSetItemsById(SubMenuWork* w, const uint32_t* ids, const int32_t* icons, int count) {
    const char* strings[MN_SUBMENU_ITEMS] = {};
    const int n = count < 0 ? 0 : count > MN_SUBMENU_ITEMS ? MN_SUBMENU_ITEMS : count;
    // The clamp above keeps this inside the array. Without ids the strings stay null, which gives
    // empty slots while count is kept.
    for (int i = 0; ids && i < n; i++) strings[i] = sprTextGet(ids[i]);
    return mnSubMenuSetItems(w, strings, icons, n);
}
SubMenuWork* mnSubMenuSetItemsById2(SubMenuWork* w, const uint32_t* ids, const int32_t* icons, int count) {
    return mnSubMenuSetItemsById(w, ids, icons, count);
}

// Unlike mnSubMenuSetItems it does not fall back to the current menu: null comes straight back.
SubMenuWork* mnSubMenuSetTitledItems(SubMenuWork* w, const char* title, int32_t titleIcon, const char* const* strings,
                                     int count) {
    if (!w || w->state != MN_SUBMENU_EMPTY) return w;
    count = count < 0 ? 0 : count > kTitledMost ? kTitledMost : count;
    w->count = int8_t(count);
    for (int32_t& i : w->icons) i = -1;
    // The title takes the slot after the last item: with 3 items it is slot 3.
    w->icons[count] = titleIcon;
    float width = buildItem(w, count, MN_SUBITEM_TITLE, title, titleIcon);
    if (width < MN_SUBMENU_MIN_WIDTH) width = MN_SUBMENU_MIN_WIDTH;
    for (int i = 0; i < count; i++) {
        const float need = buildItem(w, i, MN_SUBITEM_CHILD, strings ? strings[i] : nullptr, -1);
        if (need > width) width = need;
    }
    layoutItem(w, count, 0.0f, 0.0f, width, kItemHeight);
    colourItem(w, count, 0);
    for (int i = 0; i < count; i++) {
        // The title fills the top row although its slot is last, so item 0 starts at y = 34 and
        // item 1 at 68.
        layoutItem(w, i, kChildIndent, kRowStep + kRowStep * i, width, kItemHeight);
        colourItem(w, i, 0);
    }
    finishBuild(w);
    if (SubMenuWork* p = w->parent) {
        // Only a fully active parent fades out; one still opening or coming back is hidden at
        // once.
        if (p->state == MN_SUBMENU_ACTIVE) {
            p->state = MN_SUBMENU_TO_BACK;
            p->counter = 0;
        } else {
            showPanels(p, 0);
            p->state = MN_SUBMENU_BACK;
        }
    }
    w->state = MN_SUBMENU_OPENING;
    showPanels(w, 1);
    // From here on itemSlots counts the title, so the opening fade includes it.
    w->flags |= MN_SUBMENU_TITLED;
    layoutByCursor(w);
    return w;
}

SubMenuWork* mnSubMenuSetTitledItemsById(SubMenuWork* w, uint32_t title, int32_t titleIcon, const uint32_t* ids,
                                         int count) {
    const char* strings[MN_SUBMENU_ITEMS] = {};
    const int n = count < 0 ? 0 : count > MN_SUBMENU_ITEMS ? MN_SUBMENU_ITEMS : count;
    for (int i = 0; ids && i < n; i++) strings[i] = sprTextGet(ids[i]);
    // This array may hold one string more than a titled menu takes; the call cuts it down.
    return mnSubMenuSetTitledItems(w, sprTextGet(title), titleIcon, strings, n);
}

// Closes a menu and all those below it, and wakes its parent. The result is null when the closed
// menu, or its parent, was the current one; otherwise it is the parent.
SubMenuWork* mnSubMenuClose(SubMenuWork* w) {
    const bool current = !w || w == mnSubMenuCurrent;
    if (!w) w = mnSubMenuCurrent;
    if (!w) return nullptr;
    // Worked out before the links are cut, since w->parent is gone afterwards.
    const bool childOfCurrent = mnSubMenuCurrent && w->parent == mnSubMenuCurrent;
    destroyBelow(w);
    SubMenuWork* parent = w->parent;
    if (parent) {
        showPanels(parent, 1);
        parent->cursor = int8_t(clampIndex(parent, parent->cursor));
        parent->flags |= MN_SUBMENU_RECOLOUR;
        parent->state = MN_SUBMENU_WAITING;
        parent->counter = 0;
        // Only an active menu gets the closing animation, which assumes full alpha and panels at
        // rest; in other states it is destroyed at once.
        if (w->state == MN_SUBMENU_ACTIVE) {
            // The task lives on for the animation, so the links go now: the parent can take a new
            // child without destroyBelow reaching this one.
            unlinkWork(w);  // the parent no longer waits on it
            w->state = MN_SUBMENU_CLOSING;
            w->counter = 0;
        } else {
            destroyNow(w);
        }
    } else {
        destroyNow(w);
    }
    if (current) {
        mnSubMenuCurrent = nullptr;
        return nullptr;
    }
    return childOfCurrent ? nullptr : parent;
}

// Returns whether the item landed on is disabled, so a caller can refuse it; 0 is also the answer
// when there is no usable menu.
int mnSubMenuSetCursor(SubMenuWork* w, int index) {
    if (!w) w = mnSubMenuCurrent;
    if (!w || w->count <= 0 || w->state == MN_SUBMENU_EMPTY) return 0;
    mnSubMenuMoveCursor(w, index);
    return w->items[w->cursor].disabled;
}

// The index is clamped, not wrapped: 9 in a menu of 5 items selects item 4. An active menu slides
// to the new item by itself, while an opening one does not run the slides and so is laid out at
// once.
void mnSubMenuMoveCursor(SubMenuWork* w, int index) {
    if (!w || w->count <= 0 || w->state == MN_SUBMENU_EMPTY) return;
    w->cursor = int8_t(clampIndex(w, index));
    w->flags |= MN_SUBMENU_RECOLOUR;
    if (w->state == MN_SUBMENU_OPENING) layoutByCursor(w);
}

void mnSubMenuSetItemDisabled(SubMenuWork* w, int index, int flag) {
    if (!w || w->count <= 0 || w->state == MN_SUBMENU_EMPTY) return;
    const int i = clampIndex(w, index);
    w->items[i].disabled = uint8_t(flag < 0 ? 0 : flag > 1 ? 1 : flag);
    // Passes the item's own alpha back in, so a change in the middle of a fade does not make it
    // jump.
    colourItem(w, i, w->items[i].labelColour[3]);
}

// Needs count entries in flags. A 1 disables; other values leave the item as it is, so this call
// cannot enable one.
void mnSubMenuDisableItems(SubMenuWork* w, const int32_t* flags) {
    if (!w) w = mnSubMenuCurrent;
    if (!w || !flags || w->state == MN_SUBMENU_EMPTY) return;
    for (int i = 0; i < w->count; i++)
        if (flags[i] == 1) {
            w->items[i].disabled = 1;
            colourItem(w, i, w->items[i].labelColour[3]);
        }
}

void mnSubMenuSetCursorMotion(SubMenuWork* w, int mode) {
    if (!w || w->state == MN_SUBMENU_EMPTY) return;
    w->cursorMotion = uint8_t(mode < 0 ? 0 : mode > 1 ? 1 : mode);
    mnCmncsrSetMode(w->menuCursor, w->cursorMotion ? 2 : 0);
}

// The flag has the opposite sense of mnSubMenuSetCursorMotion: 0 turns the motion on, anything
// else stops it.
void mnSubMenuSetCursorStill(SubMenuWork* w, int flag) {
    if (!w) w = mnSubMenuCurrent;
    if (!w || w->state == MN_SUBMENU_EMPTY) return;
    w->cursorMotion = flag == 0 ? 1 : 0;
    mnCmncsrSetMode(w->menuCursor, flag == 0 ? 2 : 0);
}

void mnSubMenuSetPosition(SubMenuWork* w, float x, float y) {
    if (w) setWidgetXY(w->root, x, y);
}
void mnSubMenuSetDepth(SubMenuWork* w, float z) {
    if (!w) return;
    sprWidgetSetZ(w->panels[0], z);
    // Labels get a z smaller by 2 than the plates, such as 2498 against 2500.
    sprWidgetSetZ(w->panels[1], z - kLabelDepthGap);
}
// Switches the root only. The task keeps running, so a hidden menu goes on with its states and
// callback. The result says whether there was a root to switch.
int mnSubMenuShow(SubMenuWork* w, int visible) {
    if (!w || !w->root) return 0;
    sprWidgetSetVisible(w->root, visible);
    return 1;
}
int mnSubMenuShowCurrent(SubMenuWork* w, int visible) { return mnSubMenuShow(w ? w : mnSubMenuCurrent, visible); }

// Also widens the title. The minimum width of the builders is not applied here, and each slot
// keeps its place and height.
void mnSubMenuSetWidth(SubMenuWork* w, float width) {
    if (!w || w->state == MN_SUBMENU_EMPTY) return;
    if (!(width >= 0.0f)) width = 0.0f;  // also a NaN
    if (width > FLT_MAX) width = FLT_MAX;
    for (int i = 0; i < itemSlots(w); i++) {
        const MnPlate& p = w->items[i].plate;
        layoutItem(w, i, p.x, p.y, width, p.h);
    }
}
void mnSubMenuSetWidthCurrent(SubMenuWork* w, float width) { mnSubMenuSetWidth(w ? w : mnSubMenuCurrent, width); }

// Adds the root and panel positions to the plate, so the result follows the slides. With the
// default root and the opening finished, a selected root item 0 is at x = -5 - 232 + 0 = -237, y =
// -170. The index is clamped to the items, so the title cannot be asked for.
SprRect* mnSubMenuGetItemRect(const SubMenuWork* w, int index, SprRect* out) {
    if (!w || !out || w->count <= 0) return nullptr;
    const MnPlate& p = w->items[clampIndex(w, index)].plate;
    const float rx = w->root ? w->root->rect[0] : 0.0f, ry = w->root ? w->root->rect[1] : 0.0f;
    const float px = w->panels[0] ? w->panels[0]->rect[0] : 0.0f, py = w->panels[0] ? w->panels[0]->rect[1] : 0.0f;
    *out = SprRect{p.x + rx + px, p.y + ry + py, p.w, p.h};
    return out;
}

// Replaces the earlier callback and its argument together; null switches it off.
void mnSubMenuSetCallback(SubMenuWork* w, SubMenuCallback cb, uint32_t arg) {
    if (!w) return;
    w->callback = cb;
    w->callbackArg = arg;
}
