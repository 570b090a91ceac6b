// Menu dialog windows: two pages, one shown while the caller fills the
// other; opening, closing and page flips swap them.
#include "ui/dialog.h"

#include "ui/dialogwin.h"
#include "ui/easyhelp.h"
#include "ui/menucolour.h"
#include "ui/textpack.h"
#include "ui/widget.h"

namespace {
// Windows come from a fixed pool, so a MnDialog pointer stays at one address for its whole life
// and a ninth live window is refused with null.
constexpr int kWindows = 8;
MnDialog gWindows[kWindows];
// The used flags live outside the records because mnDlgCreate and mnDlgFree overwrite the whole
// record with an empty one.
uint8_t gUsed[kWindows];

constexpr int kFontLarge = 23, kFontSmall = 33;
constexpr float kFrameZ = 875.0f, kLineGap = 2.0f;  // lineLayer sits 2 nearer than the frame
constexpr int kFrameAlign = 8;
constexpr int kPlateKind = 12, kCursorKind = 3;
constexpr uint8_t kPlateAlpha = 128, kPlateAlphaSelected = 255;
constexpr int kColourRow = 2, kColourSelected = 3, kColourTextStyle0 = 2, kColourTextOther = 0;
constexpr uint8_t kTextH = 3, kTextV = 17, kRowH = 17, kRowV = 17;
constexpr float kTitleToBody = 6.0f, kRowsLead = 17.0f, kRowsLeadBare = 3.0f, kRowX = 8.0f, kRowWidthLess = 4.0f;
constexpr float kRowGap = 11.0f, kRowsTrail = 3.0f, kPlateLeast = 26.0f, kPlatePad = 10.0f, kPlateSide = 1.0f;
constexpr float kGrowStep = 0.5f, kGrowMost = 2.0f, kCursorInset = 4.0f;
// Status by state (the state is kept in 0..7).
constexpr int kStatus[8] = {MN_DLG_IDLE, MN_DLG_OPENING, MN_DLG_OPENING, MN_DLG_OPEN,
                            MN_DLG_OPEN, MN_DLG_CLOSING, MN_DLG_CLOSING, MN_DLG_CLOSED};

// Masking keeps the index at 0 or 1, and the XOR in back() always picks the other page, so the two
// references never name the same page.
MnDlgPage& shown(MnDialog* d) { return d->pages[d->shownPage & 1]; }
MnDlgPage& back(MnDialog* d) { return d->pages[(d->shownPage & 1) ^ 1]; }

// Turns an entry into text, or null for an empty kind. The loaders take null as "no element here"
// and leave that slot unmade.
const char* entryText(const MnDlgEntry& e) {
    if (e.kind == MN_DLG_STRING) return e.string;
    if (e.kind == MN_DLG_TEXT_ID) return sprTextGet(TextId(e.textId));
    return nullptr;
}

// Ends by clearing the page, which also resets its counts and cursor pointer, so a second call
// finds an empty page. It needs the icon box, so it has to run while the frame's widgets still
// exist.
void freePage(MnDialog* d, MnDlgPage& p) {
    for (MnContent& e : p.titles) mnContentFree(&e, d->iconBox);
    for (MnContent& e : p.lines) mnContentFree(&e, d->iconBox);
    for (MnDlgRow& r : p.rows) {
        mnContentFree(&r.label, d->iconBox);
        mnPlateFree(&r.plate);
    }
    mnCmncsrFree(p.cursor);
    p = MnDlgPage{};
}

void showPage(MnDialog* d, MnDlgPage& p, int on) {
    for (MnContent& e : p.titles) mnContentShow(&e, on);
    for (MnContent& e : p.lines) mnContentShow(&e, on);
    for (MnDlgRow& r : p.rows) {
        mnContentShow(&r.label, on);
        mnPlateShow(&r.plate, on);
    }
    // The cursor follows the page only while decorations are on; hiding works either way.
    mnCmncsrShow(p.cursor, on && d->decorations);
}

void showLayers(MnDialog* d, int on) {
    sprWidgetSetVisible(d->textLayer, on);
    sprWidgetSetVisible(d->lineLayer, on);
}

// The plate's rectangle is centred on its label's middle line and grows evenly on all four sides.
// With width 300, a label at y 100 of height 20 and growth 2, the height is 20 + 10 + 4 = 34, y is
// 110 - 17 = 93, x is -3 and the width is 306. A label of height 12 would give 22, so the least
// height of 26 is used before growth is added.
SprRect plateRect(const MnDlgRow& r, float width) {
    const float g = r.growth, side = kPlateSide + g;
    float lh = r.label.rect[3] + kPlatePad;
    if (lh < kPlateLeast) lh = kPlateLeast;
    const float h = lh + 2.0f * g;
    return SprRect{-side, r.label.rect[1] + r.label.rect[3] / 2.0f - h / 2.0f, width + 2.0f * side, h};
}

// Stacks titles, lines and rows downwards with a running y, and the final y becomes the content
// height. The frame has to be sized and laid out before the layers and plates are placed, because
// both read the result back from it.
void layout(MnDialog* d, MnDlgPage& p) {
    MnWindowFrame& f = d->frame;
    const float width = f.contentSize[0];
    float y = 0.0f, size[2] = {width, 0.0f};
    if (p.titleCount) {
        float pos[2] = {0.0f, y};
        mnContentLayout(p.titles, MN_DLG_TITLES, width, pos, size);
        y = pos[1];
    }
    y += p.gapTitle;
    if (p.lineCount) {
        if (p.titleCount) y += kTitleToBody;
        float pos[2] = {0.0f, y};
        mnContentLayout(p.lines, MN_DLG_LINES, width, pos, size);
        y = pos[1];
    }
    y += p.gapBody;
    bool placed = false;
    if (p.optionCount) {
        y += p.titleCount || p.lineCount ? kRowsLead : kRowsLeadBare;
        for (MnDlgRow& r : p.rows) {
            // Empty rows take no space, so filled rows close up on screen while keeping their own
            // index.
            if (r.label.kind == MN_CONTENT_EMPTY) continue;
            float pos[2] = {kRowX, y}, rowSize[2] = {0.0f, 0.0f};
            mnContentLayout(&r.label, 1, width - kRowWidthLess, pos, rowSize);
            y = r.label.rect[1] + r.label.rect[3] + kRowGap;
            placed = true;
        }
        // The gap added after the last row is taken back. A last row ending at 100 leaves y at
        // 111, which returns to 100 before gapBottom and the trailing 3 are added.
        if (placed) y -= kRowGap;
    }
    y += p.gapBottom + (placed ? kRowsTrail : 0.0f);
    const float wanted[2] = {width, y};
    mnFrameSetContentSize(&f, wanted);
    mnFrameLayout(&f);
    // The layers hang under the frame's root, so they take the content's place inside the frame.
    SprRect in{};
    mnFrameGetContentRect(&f, 1, &in);
    const float at[4] = {in.x, in.y, in.w, in.h};
    sprWidgetSetRect(d->textLayer, at, nullptr);
    sprWidgetSetRect(d->lineLayer, at, nullptr);
    for (MnDlgRow& r : p.rows) {
        if (r.label.kind == MN_CONTENT_EMPTY) continue;
        const SprRect pr = plateRect(r, f.contentSize[0]);
        mnPlateSetRect(&r.plate, &pr);
    }
    // Asks stepRows to colour the rows and set the plate alphas again once the window is open; a
    // page without a cursor has no rows to refresh.
    if (p.cursor) d->optionsDirty = 1;
    uint8_t c[4];
    // The text colour depends on the frame's style, which is why a style change also needs a new
    // layout.
    mnGetColor(mnFrameGetStyle(&f) == 0 ? kColourTextStyle0 : kColourTextOther, c);
    for (MnContent& e : p.titles) mnContentSetColour(&e, c);
    for (MnContent& e : p.lines) mnContentSetColour(&e, c);
}

// Hides the old page before flipping the index and shows the new one after it, since shown()
// resolves to a different page on each side of the flip.
void swapPages(MnDialog* d) {
    showPage(d, shown(d), 0);
    d->shownPage = int8_t(d->shownPage ^ 1);
    showPage(d, shown(d), 1);
}

// Shows the help again only if this window recorded hiding it, and clears the record so that
// closing and then freeing gives it back once.
void giveHelpBack(MnDialog* d) {
    if (!d->helpHidden) return;
    mnEasyHelpShow(1);
    d->helpHidden = 0;
}

// One frame of the selection's movement on the shown page. The chosen row grows by 0.5 to 2 and
// the others shrink to 0, so a change takes four updates. Steps of 0.5 are exact in a float, so
// growth lands on 0 and 2 without passing them.
void stepRows(MnDialog* d) {
    MnDlgPage& p = shown(d);
    for (int i = 0; i < MN_DLG_OPTIONS; i++) {
        MnDlgRow& r = p.rows[i];
        if (r.label.kind == MN_CONTENT_EMPTY) continue;
        const float was = r.growth;
        if (i == d->option && r.growth < kGrowMost) r.growth += kGrowStep;
        else if (i != d->option && r.growth > 0.0f) r.growth -= kGrowStep;
        // Plates at rest are left alone; a rectangle is set only for a row that moved in this
        // update.
        if (r.growth != was) {
            const SprRect pr = plateRect(r, d->frame.contentSize[0]);
            mnPlateSetRect(&r.plate, &pr);
        }
    }
    // Colours and alphas change only with the selection or the layout, so they wait for this flag,
    // while growth above runs on every call.
    if (!d->optionsDirty) return;
    for (int i = 0; i < MN_DLG_OPTIONS; i++) {
        MnDlgRow& r = p.rows[i];
        uint8_t c[4];
        mnGetColor(i == d->option ? kColourSelected : kColourRow, c);
        mnContentSetColour(&r.label, c);
        mnPlateSetAlpha(&r.plate, i == d->option ? kPlateAlphaSelected : kPlateAlpha);
    }
    d->optionsDirty = 0;
}

// The cursor is set 4 inside the selected plate on every side. Reading the plate's current
// rectangle makes it follow the growth without a state of its own.
void placeCursor(MnDialog* d) {
    MnDlgPage& p = shown(d);
    if (!p.cursor) return;
    SprRect r{};
    mnPlateGetRect(&p.rows[d->option].plate, &r);
    const SprRect in{r.x + kCursorInset, r.y + kCursorInset, r.w - 2 * kCursorInset, r.h - 2 * kCursorInset};
    mnCmncsrSetRect(p.cursor, &in);
}
}  // namespace

MnContent* mnDlgElement(MnDlgPage* p, int section, int n) {
    if (!p || section < MN_DLG_SECTION_TITLE || section > MN_DLG_SECTION_OPTION) return nullptr;
    const int last = mnDlgLastIndex(section);
    const int i = n < 0 ? 0 : n > last ? last : n;
    if (section == MN_DLG_SECTION_TITLE) return &p->titles[i];
    if (section == MN_DLG_SECTION_LINE) return &p->lines[i];
    return &p->rows[i].label;
}

MnDialog* mnDlgCreate(int font) {
    int slot = 0;
    while (slot < kWindows && gUsed[slot]) slot++;
    if (slot == kWindows) return nullptr;
    gUsed[slot] = 1;
    MnDialog* d = &gWindows[slot];
    *d = MnDialog{};
    // Any font other than 33 falls back to 23.
    d->font = uint8_t(font == kFontSmall ? kFontSmall : kFontLarge);
    mnFrameInit(&d->frame);
    mnFrameSetStyle(&d->frame, 0);
    // Both layers are children of the frame's root, so they move with it and are released with it.
    // They must exist before mnDlgSetDepth below, which sets their depth too: 875 for the text
    // layer and 873 for the line layer.
    d->textLayer = sprPanelCreate(d->frame.root);
    d->lineLayer = sprPanelCreate(d->frame.root);
    showLayers(d, 0);
    d->iconBox = sprSpriteBoxCreate(d->lineLayer);
    sprSpriteBoxSetGroupMode(d->iconBox, 1);
    mnDlgSetDepth(d, kFrameZ);
    const SprRect r = MN_FRAME_DEFAULT_RECT;
    mnFrameSetRect(&d->frame, &r);
    mnFrameSetAlign(&d->frame, kFrameAlign);
    mnFrameLayout(&d->frame);
    d->decorations = 1;
    return d;
}
MnDialog* mnDlgCreateDefault() { return mnDlgCreate(kFontLarge); }

void mnDlgFree(MnDialog* d) {
    if (!d) return;
    giveHelpBack(d);
    // Pages are freed before the frame, because freeing their contents uses the icon box, which
    // goes away with the frame's root.
    for (MnDlgPage& p : d->pages) freePage(d, p);
    mnFrameFree(&d->frame);  // the layers and the icon box go with the frame's root
    const long slot = d - gWindows;
    // The flag is cleared only for a record inside the pool, so a pointer outside it cannot write
    // beyond gUsed.
    if (slot >= 0 && slot < kWindows) gUsed[slot] = 0;
    *d = MnDialog{};
}

namespace {
// Frees the back page and takes the layout words: the page to fill.
MnDlgPage& beginPage(MnDialog* d, float gapTitle, float gapBody, float gapBottom) {
    // Only the back page is replaced, so a window can be filled with its next page while the
    // current one stays on screen.
    MnDlgPage& p = back(d);
    freePage(d, p);
    p.gapTitle = gapTitle;
    p.gapBody = gapBody;
    p.gapBottom = gapBottom;
    return p;
}
// Fills the option rows, shared by both loaders. A row without text, or whose label is not made,
// gets no plate and is not counted, but the rows after it keep their indices.
void loadOptions(MnDialog* d, MnDlgPage& p, const MnDlgEntry* options) {
    for (int i = 0; i < MN_DLG_OPTIONS; i++) {
        const char* s = entryText(options[i]);
        MnDlgRow& r = p.rows[i];
        if (!s || !mnContentMakeLabel(&r.label, kRowH, kRowV, d->lineLayer, d->font, s)) continue;
        mnPlateCreateInWidget(&r.plate, 0, kPlateKind, d->textLayer);
        mnPlateSetAlpha(&r.plate, kPlateAlpha);
        // Plates and cursor start hidden; swapPages reveals them when the opening is finished.
        mnPlateShow(&r.plate, 0);
        p.optionCount++;
    }
    // A page without options gets no cursor, and a null cursor is how placeCursor and layout
    // recognise such a page.
    if (p.optionCount) {
        p.cursor = mnCmncsrCreateInWidget(kCursorKind, d->textLayer);
        mnCmncsrShow(p.cursor, 0);
    }
    // The new page is measured at the next opening step in mnDlgUpdate, not here.
    d->relayout = 1;
}
}  // namespace

// Builds the back page from plain entries. Only the first title slot is used by this form, and
// nothing appears until an open call and the updates after it swap the pages.
void mnDlgLoadPage(MnDialog* d, const MnDlgContent* c) {
    if (!d || !c) return;
    MnDlgPage& p = beginPage(d, c->gapTitle, c->gapBody, c->gapBottom);
    if (const char* s = entryText(c->title))
        p.titleCount = uint8_t(mnContentMakeLabel(&p.titles[0], kTextH, kTextV, d->lineLayer, d->font, s));
    // Line i of the record goes to slot i even when earlier lines are empty, so the indices given
    // to the setters match the record.
    for (int i = 0; i < MN_DLG_LINES; i++)
        if (const char* s = entryText(c->lines[i]))
            p.lineCount = uint8_t(p.lineCount + mnContentMakeLabel(&p.lines[i], kTextH, kTextV, d->lineLayer, d->font, s));
    loadOptions(d, p, c->options);
}

void mnDlgLoadPageFmt(MnDialog* d, const MnDlgContentFmt* c) {
    if (!d || !c) return;
    MnDlgPage& p = beginPage(d, c->gapTitle, c->gapBody, c->gapBottom);
    for (int i = 0; i < MN_DLG_TITLES; i++)
        p.titleCount = uint8_t(p.titleCount + mnContentMakeFromEntry(&p.titles[i], &c->titles[i], d->lineLayer,
                                                                     d->iconBox, d->font));
    for (int i = 0; i < MN_DLG_LINES; i++)
        p.lineCount = uint8_t(p.lineCount + mnContentMakeFromEntry(&p.lines[i], &c->lines[i], d->lineLayer,
                                                                   d->iconBox, d->font));
    // Nothing is seen before the page is shown.
    for (MnContent& e : p.titles) mnContentShow(&e, 0);
    for (MnContent& e : p.lines) mnContentShow(&e, 0);
    loadOptions(d, p, c->options);
}

int mnDlgOpen(MnDialog* d) {
    if (!d) return 0;
    // Opening only sets the state; mnDlgUpdate does the work. The layers stay hidden while the
    // frame animates, so no text shows outside a half-open frame.
    d->state = 1;
    showLayers(d, 0);
    return 1;
}
int mnDlgOpenPage(MnDialog* d, const MnDlgContent* c) {
    if (!d || !c) return 0;
    mnDlgLoadPage(d, c);
    // Makes the frame skip its animation for this opening only; mnDlgUpdate puts the window's own
    // instant setting back when the opening ends.
    mnFrameSetInstant(&d->frame, 1);
    d->state = 1;
    return 1;
}
int mnDlgOpenPageFmt(MnDialog* d, const MnDlgContentFmt* c) {
    if (!d || !c) return 0;
    mnDlgLoadPageFmt(d, c);
    mnFrameSetInstant(&d->frame, 1);
    d->state = 1;
    return 1;
}
int mnDlgClose(MnDialog* d) {
    if (!d) return 0;
    d->state = 6;
    showLayers(d, 0);
    return 1;
}

// Advances the window by one step, to be called once a frame. Opening runs from state 1 or 2 to 3
// and closing from 5 or 6 to 7; each waits until the frame reports that its animation is done.
// States 0 and 7 do nothing but place the cursor.
void mnDlgUpdate(MnDialog* d) {
    if (!d) return;
    switch (d->state) {
        case 1:
        case 2: {
            // The layout fixes the size the frame opens to, so it comes before the first animation
            // step. Clearing the flag keeps later frames of the same opening from repeating it.
            if (d->relayout) {
                layout(d, back(d));
                d->relayout = 0;
            }
            const int done = d->state == 1 ? mnFrameOpenGrow(&d->frame) : mnFrameOpenFade(&d->frame);
            if (!done) break;
            swapPages(d);
            showLayers(d, 1);
            mnFrameSetInstant(&d->frame, d->instant);
            // The help is recorded as hidden only when the call reports a nonzero result, so help
            // that this window did not hide is not shown by it later.
            if (!d->keepHelp && !d->helpHidden) d->helpHidden = uint8_t(mnEasyHelpShow(0) ? 1 : 0);
            d->state = 3;
            break;
        }
        case 3: stepRows(d); break;
        // A page already on screen is laid out again and the frame is opened instantly to its new
        // shape, then the usual instant setting returns. The pages are not swapped here.
        case 4:
            layout(d, shown(d));
            mnFrameSetInstant(&d->frame, 1);
            mnFrameOpenGrow(&d->frame);
            mnFrameSetInstant(&d->frame, d->instant);
            d->state = 3;
            break;
        case 5:
        case 6: {
            const int done = d->state == 5 ? mnFrameCloseShrink(&d->frame) : mnFrameCloseFade(&d->frame);
            if (!done) break;
            // Swapping at the end of a close makes the page just seen the back page again, so
            // mnDlgOpen without a new load brings the same content back.
            swapPages(d);
            giveHelpBack(d);
            d->state = 7;
            break;
        }
        default: break;
    }
    placeCursor(d);
}

int mnDlgGetStatus(const MnDialog* d) { return d ? kStatus[d->state & 7] : -1; }
void mnDlgSetOption(MnDialog* d, int row) {
    if (!d) return;
    // The clamp covers the ten slots, 0 to 9, and does not look at which rows are filled. Growth,
    // colours and cursor follow at later updates.
    d->option = int8_t(row < 0 ? 0 : row > MN_DLG_OPTIONS - 1 ? MN_DLG_OPTIONS - 1 : row);
    d->optionsDirty = 1;
}
void mnDlgSetDepth(MnDialog* d, float z) {
    if (!d) return;
    mnFrameSetDepth(&d->frame, z);
    sprWidgetSetZ(d->textLayer, z);
    sprWidgetSetZ(d->lineLayer, z - kLineGap);
}
void mnDlgSetDrawLayer(MnDialog* d, int layer) {
    if (!d) return;
    mnFrameSetDrawLayer(&d->frame, layer);
    sprWidgetSetLayer(d->textLayer, layer);
    sprWidgetSetLayer(d->lineLayer, layer);
}
void mnDlgSetInstant(MnDialog* d, int on) {
    // Refused during an opening, a flip or a close, when the frame's own flag may be set for that
    // one animation and is about to be restored.
    if (!d || !(d->state == 0 || d->state == 3 || d->state == 7)) return;
    d->instant = uint8_t(on ? 1 : 0);
    mnFrameSetInstant(&d->frame, d->instant);
}
void mnDlgSetKeepHelp(MnDialog* d, int on) {
    if (d) d->keepHelp = uint8_t(on ? 1 : 0);
}
void mnDlgFrameShow(MnDialog* d, int visible) {
    if (d) mnFrameShow(&d->frame, visible);
}
void mnDlgFrameBgShow(MnDialog* d, int visible) {
    if (d) mnFrameShowBackdrop(&d->frame, visible);
}
int mnDlgIsShown(const MnDialog* d) { return d && d->frame.root ? d->frame.root->visible : 0; }
void mnDlgReset() {
    for (int i = 0; i < kWindows; i++) gWindows[i] = MnDialog{}, gUsed[i] = 0;
}
int mnDlgLiveCount() {
    int n = 0;
    for (uint8_t u : gUsed) n += u;
    return n;
}

namespace {
// Any nonzero page number means the shown page. A null window gives a null page, which
// mnDlgElement turns into a null element, so the setters built on this need no check of their own.
MnDlgPage* pageOf(MnDialog* d, int page) { return d ? (page ? &shown(d) : &back(d)) : nullptr; }
// Hidden while its text changes; on the shown page it is shown again, a back
// page's element waits for the page to be shown.
void replaceText(MnDialog* d, int page, int section, int n, const char* text) {
    MnContent* e = mnDlgElement(pageOf(d, page), section, n);
    if (!e) return;
    mnContentShow(e, 0);
    mnContentSetText(e, text);
    if (page) mnContentShow(e, 1);
}
void replaceEntry(MnDialog* d, int page, int section, int n, const MnDlgEntry* entry) {
    // A null entry leaves the element untouched, while an entry of the empty kind passes a null
    // text on.
    if (entry) replaceText(d, page, section, n, entryText(*entry));
}
}  // namespace

// The move shows at the next update for an open window, through state 4, and at the next opening
// otherwise. Copying the old rectangle first keeps the width and height.
void mnDlgMoveTo(MnDialog* d, const float pos[2]) {
    if (!d || !pos) return;
    SprRect r = d->frame.rect;
    r.x = pos[0];
    r.y = pos[1];
    mnFrameSetRect(&d->frame, &r);
    // Only an open window flips at once: a closed one would show an empty frame.
    if (d->state == 3 || d->state == 4) d->state = 4;
    else d->relayout = 1;
}
void mnDlgSetStyle(MnDialog* d, int n) {
    if (!d) return;
    mnFrameSetStyle(&d->frame, n);
    // The relayout flag is read only while opening, so a style set on an open window reaches the
    // page's layout and text colours at its next opening.
    d->relayout = 1;
}
void mnDlgSetFrameParamA(MnDialog* d, int n) {
    if (!d) return;
    mnFrameSetOrigin(&d->frame, n);
    d->relayout = 1;
}
void mnDlgSetFrameParamB(MnDialog* d, int n) {
    if (!d) return;
    mnFrameSetAlign(&d->frame, n);
    d->relayout = 1;
}
void mnDlgSetRect(MnDialog* d, const SprRect* r) {
    if (!d || !r) return;
    mnFrameSetRect(&d->frame, r);
    d->relayout = 1;
}
// Lays out the frame alone; the page's contents are not measured again, so no relayout is asked
// for.
void mnDlgSetPos(MnDialog* d, const SprRect* r) {
    if (!d || !r) return;
    mnFrameSetOriginRect(&d->frame, r);
    mnFrameLayout(&d->frame);
}
void mnDlgSetTitle(MnDialog* d, int page, int n, const char* text) { replaceText(d, page, MN_DLG_SECTION_TITLE, n, text); }
void mnDlgSetLine(MnDialog* d, int page, int n, const char* text) { replaceText(d, page, MN_DLG_SECTION_LINE, n, text); }
void mnDlgSetOptionText(MnDialog* d, int page, int n, const char* text) {
    replaceText(d, page, MN_DLG_SECTION_OPTION, n, text);
}
void mnDlgSetText(MnDialog* d, int section, int n, const char* text) { replaceText(d, 1, section, n, text); }
void mnDlgSetTextBack(MnDialog* d, int section, int n, const char* text) { replaceText(d, 0, section, n, text); }
void mnDlgSetTextEntry(MnDialog* d, int section, int n, const MnDlgEntry* entry) {
    replaceEntry(d, 1, section, n, entry);
}
void mnDlgSetTextEntryBack(MnDialog* d, int section, int n, const MnDlgEntry* entry) {
    replaceEntry(d, 0, section, n, entry);
}
void mnDlgSetOffset(MnDialog* d, int section, int n, const float offset[2]) {
    MnContent* e = mnDlgElement(pageOf(d, 0), section, n);
    if (!e || !offset) return;
    mnContentSetOffset(e, offset);
    d->relayout = 1;
}
void mnDlgSetLineStyle(MnDialog* d, int n, uint8_t style) {
    MnContent* e = mnDlgElement(pageOf(d, 0), MN_DLG_SECTION_LINE, n);
    // Setting the style a line already has costs no new layout.
    if (!e || e->hStyle == style) return;
    mnContentSetStyle(e, style);
    d->relayout = 1;
}
void mnDlgShowLine(MnDialog* d, int page, int n, int visible) {
    mnContentShow(mnDlgElement(pageOf(d, page), MN_DLG_SECTION_LINE, n), visible);
}
int mnDlgSetLineEmblem(MnDialog* d, int n, EmblemList* list, uint32_t team) {
    return mnContentSetEmblem(mnDlgElement(pageOf(d, 0), MN_DLG_SECTION_LINE, n), list, team);
}
int mnDlgSetLineIcon(MnDialog* d, int n, int icon) {
    return mnContentSetIcon(mnDlgElement(pageOf(d, 0), MN_DLG_SECTION_LINE, n), icon);
}
int mnDlgGetElementPos(const MnDialog* d, int section, int page, int n, float out[2]) {
    // The cast only lets the shared lookup be used; nothing is written through it.
    MnContent* e = mnDlgElement(pageOf(const_cast<MnDialog*>(d), page), section, n);
    if (!e || !out || e->kind == MN_CONTENT_EMPTY) return 0;
    // Element rectangles are relative to the content area, so the frame's content position is
    // added: an x of 8 in content starting at 100 gives 108.
    out[0] = e->rect[0] + d->frame.contentPos[0];
    out[1] = e->rect[1] + d->frame.contentPos[1];
    return 1;
}
SprRect* mnDlgGetShownRect(const MnDialog* d, SprRect* out) { return d ? mnFrameGetShownRect(&d->frame, out) : nullptr; }
