/*
 * Keeps a short row of button entries on screen, each an icon and a label. The entry list mirrors
 * the slots that own the sprites and texts: setting, adding or removing entries edits a copy of
 * the list, sorts it by rank, clears the slots that differ and rebuilds them in ascending order.
 * Each rebuilt slot starts transparent and lays the bar out again, and an update task then moves
 * its alpha toward the target and shows or hides the background. mnBtnGuideInit must create the
 * sprite groups before entries are built, while the task and its draw-state node are started on
 * demand. Saved sets go back through the same full-set path.
 */
#include "ui/btnguide.h"

#include <cstring>
#include <initializer_list>

#include "runtime/btnguide.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"

BtnGuideSlot mnBtnGuideSlots[MN_BTNGUIDE_SLOTS];
BtnGuideEntry mnBtnGuideEntries[MN_BTNGUIDE_ENTRIES];

namespace {
constexpr uint32_t kBarLayout = 0x1001d;    ///< the bar's background
constexpr uint32_t kIconTexture = 20002;    ///< the button icon sheet
constexpr int kLabelFont = 23;
constexpr float kDepth = 375.0f;            ///< the guide's draw-state node; groups and labels just in front
constexpr float kOriginX = -256.0f, kOriginY = 184.0f;  ///< the bar's top-left on the centred 512 x 448 screen
constexpr float kScreenWidth = 512.0f;
constexpr float kLabelHeight = 16.0f;
constexpr int32_t kFadeStep = 64;           ///< new entries fade in over four frames
constexpr int32_t kAlphaActive = 255, kAlphaDimmed = 128;
// Higher than the ranks 0 to 5 of the buttons in the default table, so sorting moves empty entries
// behind them.
constexpr uint32_t kRankEmpty = 6;          ///< what an empty entry (button 22) ranks

// Buttons 11 and 12 lead, then decide and cancel, then the shoulder buttons.
const BtnGuideRank kDefaultOrder[MN_BTNGUIDE_ORDER] = {
    {11, 0}, {12, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 4}, {10, 5}, {13, 5}, {15, 4}, {14, 4},
    {21, 5}, {22, kRankEmpty}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
};
// Icon cell of each event button; 11: none.
constexpr uint32_t kIconOf[20] = {11, 11, 11, 11, 11, 0, 1, 4, 5, 6, 7, 2, 3, 8, 10, 9, 11, 11, 11, 11};
// Labels no guide shows ("OK", "Back" and "Select" that every screen would repeat).
constexpr TextId kStandardLabels[3] = {0x6c0023, 0x6c0028, 0x6c0029};
// Menu colour of the labels by scheme; schemes 0 and 2 are both plain white.
constexpr int kSchemeColour[3] = {0, 0, 0};

struct Guide {
    Layout2D* bar;
    // The wanted state. The task applies it to the bar on each run, and creates the bar first if
    // need be.
    uint32_t barVisible;
    SpriteGroup* iconGroup;
    SpriteGroup* depthGroup;
    TaskRecord* task;
    DrawStateNode* depthNode;
    // Null means kDefaultOrder. Otherwise it is the caller's table, held by pointer.
    const BtnGuideRank* order;
    int scheme;
    // Top of the bar for labels. Icons get the same shift through their group's position instead.
    float barY;
    // Number of saves in use, and the index the next push writes to.
    int saveDepth;
    BtnGuideSlot saves[MN_BTNGUIDE_SAVES][MN_BTNGUIDE_SLOTS];
};
Guide g;

bool inUse(const BtnGuideSlot& s) { return s.label != nullptr; }
bool validSlot(int i) { return i >= 0 && i < int(MN_BTNGUIDE_SLOTS); }
// The bounded scan leaves room for the terminator: 127 characters pass, 128 are refused, as is
// null.
bool fits(const char* label) { return label && strnlen(label, 128) < 128; }

bool isStandardLabel(const char* label) {
    for (TextId id : kStandardLabels) {
        // The match is by text, not by id, so the same wording under another id, or passed as a
        // plain string, is dropped as well.
        const char* t = sprTextGet(id);
        if (t && label && std::strcmp(t, label) == 0) return true;
    }
    return false;
}

// clearSlot empties an entry's button but leaves its label text, so two empty entries can compare
// unequal. That does no harm, since clearSlot ignores a slot that is free.
bool sameEntry(const BtnGuideEntry& a, const BtnGuideEntry& b) {
    return a.button == b.button && std::strcmp(a.label, b.label) == 0;
}

void storeEntry(BtnGuideEntry& e, uint32_t button, const char* label) {
    e.button = button;
    std::memset(e.label, 0, sizeof e.label);
    if (label) std::memcpy(e.label, label, strnlen(label, sizeof e.label - 1));
}

// Selection sort by rank, from the back: the first of the highest ranks goes last.
void sortEntries(BtnGuideEntry (&list)[MN_BTNGUIDE_ENTRIES]) {
    // Ranks 2, 6, 0 become 2, 0, 6 and then 0, 2, 6. The sort is not stable: buttons 10 and 13
    // both rank 5, and sorting that pair alone swaps them.
    for (int end = int(MN_BTNGUIDE_ENTRIES) - 1; end >= 1; end--) {
        int best = 0;
        for (int i = 1; i <= end; i++)
            if (mnBtnGuideRankOf(list[i].button) > mnBtnGuideRankOf(list[best].button)) best = i;
        if (best != end) {
            const BtnGuideEntry t = list[best];
            list[best] = list[end];
            list[end] = t;
        }
    }
}

int32_t taskMain(void*);

void ensureTask() { init_updateobj(); }

void applyAlpha(BtnGuideSlot& s) {
    const uint8_t a = uint8_t(s.alpha);
    sprTextSetAlpha(s.labelText, a);
    sprSetAlpha(s.icon, a);
}

void placeSlots(int n) {
    for (int i = 0; i < n; i++) {
        BtnGuideSlot& s = mnBtnGuideSlots[i];
        BtnGuideRect icon{}, label{};
        mnBtnGuidePlaceIcon(&icon, int(s.iconIndex), i);
        if (s.icon) {
            // Icons are placed from the fixed kOriginY and labels from g.barY, because
            // mnBtnGuideSetY moves the icons by shifting their whole group. Using barY here would
            // count the shift twice.
            const float pos[4] = {kOriginX + icon.x, kOriginY + icon.y, 0.0f, 0.0f};
            sprSetPosition(s.icon, pos);
            const SprRect corners{0.0f, 0.0f, icon.width, icon.height};
            sprSetCornerPositions(s.icon, &corners);
        }
        mnBtnGuidePlaceLabel(i, &label);
        sprTextSetPosition(s.labelText, kOriginX + label.x, g.barY + label.y);
    }
}

// Lays the bar out; labels that run past the screen's right edge are all
// narrowed in proportion to their natural widths.
void layoutBar() {
    // Only the leading run of used slots is laid out. During a rebuild, a kept slot behind a gap
    // is reached once the gap has been filled.
    int n = 0;
    while (n < int(MN_BTNGUIDE_SLOTS) && inUse(mnBtnGuideSlots[n])) n++;
    placeSlots(n);
    // The layout record just past the last used slot gives the bar's right edge.
    if (kOriginX + mnBtnGuideLayout[n].icon.x <= kOriginX + kScreenWidth) return;
    float widths[MN_BTNGUIDE_SLOTS] = {};
    float sum = 0.0f;
    // An earlier pass may have narrowed these boxes, so natural widths are restored and placed
    // before the overflow is measured.
    for (int i = 0; i < n; i++) {
        widths[i] = sprTextMeasureWidth(kLabelFont, mnBtnGuideSlots[i].label);
        sprTextSetBox(mnBtnGuideSlots[i].labelText, widths[i], kLabelHeight);
        sum += widths[i];
    }
    placeSlots(n);
    const int overflow = int(mnBtnGuideLayout[n].icon.x - kScreenWidth);
    if (overflow <= 0 || sum <= 0.0f) return;
    // Widths 100, 200 and 100 with an overflow of 40 lose 10, 20 and 10, leaving 90, 180 and 90.
    for (int i = 0; i < n; i++)
        sprTextSetBox(mnBtnGuideSlots[i].labelText, widths[i] - float(overflow) * widths[i] / sum, kLabelHeight);
    placeSlots(n);
}

void clearSlot(int i) {
    if (!validSlot(i) || !inUse(mnBtnGuideSlots[i])) return;
    BtnGuideSlot& s = mnBtnGuideSlots[i];
    sprTextDestroy(s.labelText);
    s.labelText = nullptr;
    if (s.icon) sprGroupRemoveSprite(g.iconGroup, s.icon);
    s.icon = nullptr;
    s.iconIndex = MN_BTNGUIDE_NO_ICON;
    s.label = nullptr;
    s.slot = MN_BTNGUIDE_SLOTS;
    // The button of a free slot carries no meaning, so readers test inUse first. It is the entry's
    // button, set just below, that marks the place as empty for sorting and searching.
    s.button = 0;
    mnBtnGuideEntries[i].button = MN_BTNGUIDE_NO_BUTTON;
}

void buildEntry(int i, uint32_t button, const char* label) {
    if (!validSlot(i) || !fits(label)) return;
    BtnGuideSlot& s = mnBtnGuideSlots[i];
    // An unchanged entry keeps its text, icon and current alpha, so it does not fade in again. It
    // does become active, even if it was dimmed before.
    if (inUse(s) && s.button == button && std::strcmp(s.labelBuf, label) == 0) {
        s.flags |= MN_BTNGUIDE_ACTIVE;
        applyAlpha(s);
        return;
    }
    // Releases the old text and icon before their pointers are overwritten below.
    clearSlot(i);
    s.slot = uint32_t(i);
    s.button = button;
    // The table covers buttons 0 to 19; those above, such as 21, get a label without an icon.
    s.iconIndex = button < 20 ? kIconOf[button] : uint32_t(MN_BTNGUIDE_NO_ICON);
    if (s.iconIndex != MN_BTNGUIDE_NO_ICON) {
        s.icon = sprGroupAddSprite(g.iconGroup);
        sprSetTexture(s.icon, sprTexFind(kIconTexture));
        const BtnGuideIconCell& c = mnBtnGuideIconCells[s.iconIndex];
        const SprUvRect cell{uint16_t(c.u), uint16_t(c.v), uint16_t(c.width), uint16_t(c.height)};
        sprSetUvRect(s.icon, &cell);
    }
    mnBtnGuideSetLabel(i, label);
    const float pos[3] = {kOriginX, g.barY, 0.0f};
    s.labelText = sprTextCreateAt(kLabelFont, pos, s.labelBuf);
    sprTextSetBox(s.labelText, sprTextMeasureWidth(kLabelFont, s.labelBuf), kLabelHeight);
    // Depth and layer come from the icon group, so a label built after mnBtnGuideSetDepth or
    // mnBtnGuideSetDrawLayer still matches its neighbours.
    sprTextSetZ(s.labelText, sprGroupGetZ(g.iconGroup));
    sprTextSetLayer(s.labelText, uint8_t(sprGroupGetLayer(g.iconGroup)));
    sprTextSetAlignH(s.labelText, TEXT_ALIGN_LEFT);
    uint8_t colour[4] = {255, 255, 255, 255};
    mnGetColor(kSchemeColour[g.scheme], colour);
    sprTextSetColour(s.labelText, colour);
    s.alpha = 0;
    s.targetAlpha = kAlphaActive;
    s.flags |= MN_BTNGUIDE_ACTIVE;
    applyAlpha(s);
    storeEntry(mnBtnGuideEntries[i], button, s.labelBuf);
    layoutBar();
}

void showBarForSet() {
    ensureTask();
    if (!g.bar) g.barVisible = 1;
    // This also moves the bar's background to kDepth - 2, so its own z of 0 has to be set
    // afterwards.
    mnBtnGuideSetDepth(kDepth);
    if (g.bar) {
        sprLayoutSetZ(g.bar, 0.0f);
        sprLayoutSetVisible(g.bar, 1);
        g.barVisible = 1;
    }
}

// A button already listed is found first, so setting it again replaces its label instead of adding
// a second entry. Returns -1 when the button is new and no place is empty.
int positionOf(const BtnGuideEntry (&list)[MN_BTNGUIDE_ENTRIES], uint32_t button) {
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES); i++)
        if (list[i].button == button) return i;
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES); i++)
        if (list[i].button == MN_BTNGUIDE_NO_BUTTON) return i;
    return -1;
}

// Builds the entries of the list in order up to the first empty one.
void buildUpToEmpty(const BtnGuideEntry (&list)[MN_BTNGUIDE_ENTRIES]) {
    // Stopping at the first empty entry relies on the list being sorted, with the empty ones last.
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES) && list[i].button != MN_BTNGUIDE_NO_BUTTON; i++)
        buildEntry(i, list[i].button, list[i].label);
}

Layout2D* makeBar() {
    // While the layout definition cannot be found this returns null, and the task tries again on
    // its next run.
    if (!g.bar)
        if (LayoutDef* def = sprLayoutDefFind(kBarLayout)) {
            g.bar = sprLayoutCreate(def);
            sprLayoutSetSequence(g.bar, 0);
        }
    return g.bar;
}

int32_t taskMain(void*) {
    if (g.barVisible) {
        if (makeBar()) sprLayoutSetVisible(g.bar, 1);
    } else if (g.bar) {
        sprLayoutSetVisible(g.bar, 0);
    }
    for (BtnGuideSlot& s : mnBtnGuideSlots) {
        if (!inUse(s)) continue;
        s.targetAlpha = (s.flags & MN_BTNGUIDE_ACTIVE) ? kAlphaActive : kAlphaDimmed;
        // Fading in goes 0, 64, 128, 192, 255 and dimming goes 255, 191, 128; the last step is cut
        // so that it lands on the target.
        if (s.alpha < s.targetAlpha) s.alpha = s.alpha + kFadeStep < s.targetAlpha ? s.alpha + kFadeStep : s.targetAlpha;
        else if (s.alpha > s.targetAlpha) s.alpha = s.alpha - kFadeStep > s.targetAlpha ? s.alpha - kFadeStep : s.targetAlpha;
        applyAlpha(s);
    }
    return 0;  // runs until the guide is closed
}

void clearAll() {
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++) clearSlot(i);
}
}  // namespace

uint32_t mnBtnGuideRankOf(uint32_t button) {
    const BtnGuideRank* order = g.order ? g.order : kDefaultOrder;
    // The first matching row wins. All 22 rows are read, so a custom table must have that many; a
    // button without a row ranks 22.
    for (int i = 0; i < MN_BTNGUIDE_ORDER; i++)
        if (order[i].button == button) return order[i].rank;
    return MN_BTNGUIDE_UNRANKED;
}
// Only the pointer is kept, so the table must outlive its use. Adding, removing, clearing or a
// full set that changes something drops it; a full set that changes nothing leaves it in place.
void mnBtnGuideSetOrder(const BtnGuideRank* table) { g.order = table; }

void mnBtnGuideSetLabels(const BtnGuideLabelPair* pairs, int count) {
    if (!pairs || count < 1) return;
    if (count > int(MN_BTNGUIDE_SLOTS)) count = int(MN_BTNGUIDE_SLOTS);
    showBarForSet();
    // Entries that stay as they are keep their slot (and their fade).
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES); i++) {
        const BtnGuideEntry& e = mnBtnGuideEntries[i];
        if (e.button == MN_BTNGUIDE_NO_BUTTON) continue;
        bool kept = false;
        for (int k = 0; k < count; k++)
            kept = kept || (pairs[k].label && pairs[k].button == e.button && std::strcmp(pairs[k].label, e.label) == 0);
        if (!kept) clearSlot(i);
    }
    // Labels are copied here before any slot is rewritten, so a caller may pass text obtained from
    // mnBtnGuideGetLabel.
    BtnGuideEntry list[MN_BTNGUIDE_ENTRIES];
    std::memcpy(list, mnBtnGuideEntries, sizeof list);
    for (int k = 0; k < count; k++) {
        const char* label = pairs[k].label;
        if (!fits(label) || isStandardLabel(label)) continue;
        const int at = positionOf(list, pairs[k].button);
        if (at < 0) continue;
        storeEntry(list[at], pairs[k].button, label);
        sortEntries(list);
    }
    bool changed = false;
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES); i++) changed = changed || !sameEntry(list[i], mnBtnGuideEntries[i]);
    if (!changed) return;
    // Slots are compared by position. If button 11 goes in ahead of a lone button 5, both slots 0
    // and 1 differ, so button 5 is rebuilt in slot 1 and fades in again.
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++)
        if (!sameEntry(list[i], mnBtnGuideEntries[i])) clearSlot(i);
    for (int i = 0; i < int(MN_BTNGUIDE_ENTRIES); i++)
        if (list[i].button != MN_BTNGUIDE_NO_BUTTON) buildEntry(i, list[i].button, list[i].label);
    // Order and scheme serve one changed set. They are reset after building because the sort and
    // the label colours read them.
    g.order = nullptr;
    g.scheme = 0;
}

void mnBtnGuideSet(const BtnGuidePair* pairs, int count) {
    if (!pairs || count < 1) return;
    if (count > int(MN_BTNGUIDE_SLOTS)) count = int(MN_BTNGUIDE_SLOTS);
    BtnGuideLabelPair labels[MN_BTNGUIDE_SLOTS];
    for (int k = 0; k < count; k++) {
        labels[k] = {pairs[k].button, sprTextGet(pairs[k].textId)};
        if (!labels[k].label) return;  // one missing text: nothing changes
    }
    mnBtnGuideSetLabels(labels, count);
}

namespace {
int setSix(const uint32_t (&buttons)[6], const char* const (&labels)[6]) {
    BtnGuideLabelPair pairs[6];
    int n = 0;
    // Null labels are skipped and the rest packed together. With six nulls the count is 0, which
    // mnBtnGuideSetLabels ignores, so the bar stays as it was.
    for (int k = 0; k < 6; k++)
        if (labels[k]) pairs[n++] = {buttons[k], labels[k]};
    mnBtnGuideSetLabels(pairs, n);
    return 1;
}
}  // namespace

int mnBtnGuideSetStdLabels(const char* l11, const char* l12, const char* l5, const char* l6, const char* l15,
                           const char* l13) {
    return setSix({11, 12, 5, 6, 15, 13}, {l11, l12, l5, l6, l15, l13});
}
int mnBtnGuideSetStdLabelsAlt(const char* l11, const char* l15, const char* l5, const char* l6, const char* l12,
                              const char* l13) {
    // Only the argument order differs from mnBtnGuideSetStdLabels. These six buttons have distinct
    // default ranks, so by default the sort puts them in the same places either way.
    return setSix({11, 15, 5, 6, 12, 13}, {l11, l15, l5, l6, l12, l13});
}
int mnBtnGuideSetStd(int64_t t11, int64_t t12, int64_t t5, int64_t t6, int64_t t15, int64_t t13) {
    // A negative id leaves its button out. A text that is not found does the same, whereas
    // mnBtnGuideSet gives up the whole set in that case.
    auto text = [](int64_t id) { return id < 0 ? nullptr : sprTextGet(TextId(id)); };
    return mnBtnGuideSetStdLabels(text(t11), text(t12), text(t5), text(t6), text(t15), text(t13));
}

void mnBtnGuideAddLabel(uint32_t button, const char* label) {
    // Runs before the label is checked, so even a dropped label shows the bar and resets its
    // depth.
    showBarForSet();
    if (!fits(label) || isStandardLabel(label)) return;
    BtnGuideEntry list[MN_BTNGUIDE_ENTRIES];
    std::memcpy(list, mnBtnGuideEntries, sizeof list);
    const int at = positionOf(list, button);
    if (at < 0) return;
    storeEntry(list[at], button, label);
    // The list has one place more than there are slots. With 11, 12, 5, 6, 7 and 8 shown, adding 9
    // (rank 4) sorts 8 (rank 5) into index 6, which buildEntry refuses, so 8 leaves the bar.
    sortEntries(list);
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++)
        if (!sameEntry(list[i], mnBtnGuideEntries[i])) clearSlot(i);
    buildUpToEmpty(list);
    g.order = nullptr;
}

void mnBtnGuideAddText(uint32_t button, uint32_t textId) {
    if (const char* t = sprTextGet(textId)) mnBtnGuideAddLabel(button, t);
}

void mnBtnGuideRemove(uint32_t button) {
    BtnGuideEntry list[MN_BTNGUIDE_ENTRIES];
    std::memcpy(list, mnBtnGuideEntries, sizeof list);
    for (BtnGuideEntry& e : list)
        if (e.button == button) {
            storeEntry(e, MN_BTNGUIDE_NO_BUTTON, nullptr);
            break;
        }
    // Moves the gap to the end. Entries behind the removed one shift forward, so their slots are
    // rebuilt and fade in again.
    sortEntries(list);
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++)
        if (list[i].button != mnBtnGuideEntries[i].button) clearSlot(i);
    buildUpToEmpty(list);
    g.order = nullptr;
}

void mnBtnGuideClear() {
    ensureTask();
    // Only the entries go; the background keeps its current visibility.
    clearAll();
    g.order = nullptr;
}

int mnBtnGuideSetActive(uint32_t button, int on) {
    // The result is also 1 when the button is not shown.
    int was = 1;
    for (BtnGuideSlot& s : mnBtnGuideSlots) {
        if (!inUse(s) || s.button != button) continue;
        was = (s.flags & MN_BTNGUIDE_ACTIVE) ? 1 : 0;
        s.targetAlpha = on ? kAlphaActive : kAlphaDimmed;
        // The flag is what lasts, since the task derives the target alpha from it on each run.
        s.flags = on ? (s.flags | MN_BTNGUIDE_ACTIVE) : (s.flags & ~MN_BTNGUIDE_ACTIVE);
    }
    return was;
}

const char* mnBtnGuideGetLabel(uint32_t button) {
    if (!g.task) return nullptr;
    for (const BtnGuideSlot& s : mnBtnGuideSlots)
        if (inUse(s) && s.button == button) return s.label;
    return nullptr;
}

// Every slot and entry empty and the guide's own record as new.
static void clearGuide() {
    // Pointers are dropped without releasing what they refer to, so this fits only a first start
    // or pools that have already been reset.
    std::memset(mnBtnGuideSlots, 0, sizeof mnBtnGuideSlots);
    for (BtnGuideSlot& s : mnBtnGuideSlots) {
        s.slot = MN_BTNGUIDE_SLOTS;
        s.button = MN_BTNGUIDE_NO_BUTTON;
        s.iconIndex = MN_BTNGUIDE_NO_ICON;
    }
    std::memset(mnBtnGuideEntries, 0, sizeof mnBtnGuideEntries);
    for (BtnGuideEntry& e : mnBtnGuideEntries) e.button = MN_BTNGUIDE_NO_BUTTON;
    g = Guide{};
    g.barY = kOriginY;
}

void mnBtnGuideInit() {
    clearGuide();
    // Sets up the groups only; the task and draw-state node wait for the first call that needs
    // them.
    g.depthGroup = sprGroupCreate();
    sprGroupSetMode(g.depthGroup, SPR_MODE_PLAIN);
    sprGroupSetZ(g.depthGroup, kDepth - 1.0f);
    g.iconGroup = sprGroupCreate();
    sprGroupSetMode(g.iconGroup, SPR_MODE_TEXTURED);
    sprGroupSetZ(g.iconGroup, kDepth - 2.0f);
    mnBtnGuideLayoutReset();
}

void init_updateobj() {
    // The task also stands for the draw-state node: both are created here and both end in
    // mnBtnGuideClose, so repeated calls create nothing more.
    if (g.task) return;
    g.task = taskCreate(nullptr, taskMain, nullptr, 0, 0, "init_updateobj");
    taskAddUpdate(g.task);
    g.depthNode = sprDrawStateCreate();
    mnFilterNodeLinear(g.depthNode, kDepth);
}

void mnBtnGuideBarOn() {
    ensureTask();
    g.barVisible = 1;
}
void mnBtnGuideBarOff() {
    ensureTask();
    g.barVisible = 0;
}
void mnBtnGuidePrepareBar() {
    if (makeBar()) {
        sprLayoutSetVisible(g.bar, 1);
        sprLayoutSetVisible(g.bar, 0);
    }
    // Keeps the prepared bar hidden, as the task would otherwise show it on its next run.
    g.barVisible = 0;
}

void mnBtnGuideForget() {
    // The slots' labels and icons went with the pools too.
    clearGuide();
}

void mnBtnGuideClose() {
    // Makes sure there is a task and a node to end below. The bar and groups survive, so a later
    // set can open the guide again.
    ensureTask();
    clearAll();
    sprLayoutSetVisible(g.bar, 0);
    g.barVisible = 0;
    taskKill(g.task);
    g.task = nullptr;
    sprDrawStateDestroy(g.depthNode);
    g.depthNode = nullptr;
    g.order = nullptr;
    g.saveDepth = 0;
}

void mnBtnGuideTerm() {
    sprLayoutDestroy(g.bar);
    g.bar = nullptr;
    // Must come before the groups are destroyed, because clearing the slots removes their icons
    // from the icon group.
    mnBtnGuideClose();
    sprGroupDestroy(g.iconGroup);
    sprGroupDestroy(g.depthGroup);
    g.iconGroup = g.depthGroup = nullptr;
}

void mnBtnGuideSetDepth(float z) {
    sprGroupSetZ(g.depthGroup, z - 1.0f);
    sprGroupSetZ(g.iconGroup, z - 2.0f);
    sprDrawStateSetZ(g.depthNode, z);
    for (BtnGuideSlot& s : mnBtnGuideSlots)
        if (inUse(s)) sprTextSetZ(s.labelText, z - 2.0f);
    sprLayoutSetZ(g.bar, z - 2.0f);
}
void mnBtnGuideResetDepth() {
    mnBtnGuideSetDepth(kDepth);
    // mnBtnGuideSetDepth has just put the background at kDepth - 2; this returns it to its usual
    // z.
    sprLayoutSetZ(g.bar, 0.0f);
}
// Undoes the offset of 1 given to the depth group, so the result is the value passed to
// mnBtnGuideSetDepth.
float mnBtnGuideGetDepth() { return g.depthGroup ? sprGroupGetZ(g.depthGroup) + 1.0f : kDepth; }
float mnBtnGuideGetBarZ() { return g.bar ? sprLayoutGetZ(g.bar) : 0.0f; }
void mnBtnGuideSetBarZ(float z) { sprLayoutSetZ(g.bar, z); }

void mnBtnGuideSetDrawLayer(int layer) {
    if (layer < 0 || layer > 3) return;
    sprGroupSetLayer(g.depthGroup, layer);
    sprGroupSetLayer(g.iconGroup, layer);
    sprDrawStateSetLayer(g.depthNode, layer);
    for (BtnGuideSlot& s : mnBtnGuideSlots)
        if (inUse(s)) sprTextSetLayer(s.labelText, uint8_t(layer));
    sprLayoutSetLayer(g.bar, uint8_t(layer));
}
void mnBtnGuideResetDrawLayer() { mnBtnGuideSetDrawLayer(0); }
int mnBtnGuideGetDrawLayer() { return g.depthGroup ? sprGroupGetLayer(g.depthGroup) : 0; }

void mnBtnGuideSetY(float y) {
    g.barY = y;
    for (SpriteGroup* group : {g.depthGroup, g.iconGroup}) {
        if (!group) continue;
        float p[4];
        sprGroupGetPosition(group, p);
        // A y of 200 gives an offset of 16 from the origin 184, while the labels below take the
        // 200 directly.
        p[1] = y - kOriginY;
        sprGroupSetPosition(group, p);
    }
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++)
        if (inUse(mnBtnGuideSlots[i]))
            sprTextSetPosition(mnBtnGuideSlots[i].labelText, kOriginX + mnBtnGuideLayout[i].label.x,
                               y + mnBtnGuideLayout[i].label.y);
}
void mnBtnGuideResetY() { mnBtnGuideSetY(kOriginY); }
void mnBtnGuideSchemeDefault() { g.scheme = 0; }
// The scheme is read when a label is built, so labels already shown keep their colour.
void mnBtnGuideSchemeAlt() { g.scheme = 2; }

void mnBtnGuidePush() {
    if (g.saveDepth >= MN_BTNGUIDE_SAVES) return;
    // Copies the slots whole, but only the buttons and label text are used again; the text and
    // icon pointers may be dead by the time of the pop. A fifth push is ignored.
    std::memcpy(g.saves[g.saveDepth++], mnBtnGuideSlots, sizeof mnBtnGuideSlots);
}
void mnBtnGuidePop() {
    if (g.saveDepth <= 0) return;
    const BtnGuideSlot* saved = g.saves[--g.saveDepth];
    BtnGuideLabelPair pairs[MN_BTNGUIDE_SLOTS];
    int n = 0;
    // The saved label pointer only tells whether the slot was in use. The text comes from the
    // saved buffer, as the live one may have been rewritten since.
    for (int i = 0; i < int(MN_BTNGUIDE_SLOTS); i++)
        if (saved[i].label) pairs[n++] = {saved[i].button, saved[i].labelBuf};
    // An empty save needs its own path, because mnBtnGuideSetLabels ignores a count of 0 and would
    // leave the sub-screen's entries up.
    if (n > 0) {
        mnBtnGuideSetLabels(pairs, n);
    } else {
        mnBtnGuideClear();
    }
}
int mnBtnGuideSaveDepth() { return g.saveDepth; }

Layout2D* mnBtnGuideBar() { return g.bar; }
int mnBtnGuideBarVisible() { return int(g.barVisible); }
SpriteGroup* mnBtnGuideIconGroup() { return g.iconGroup; }
DrawStateNode* mnBtnGuideDepthNode() { return g.depthNode; }
int mnBtnGuideHasTask() { return g.task ? 1 : 0; }
