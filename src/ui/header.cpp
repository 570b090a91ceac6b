/*
 * Keeps one screen header alive: a bar, a title, a sub layout and an extra layout from the main
 * definition, with an alternative set that takes their place in some styles. All state sits in one
 * record. mnHeaderSetBasis opens the header, creates what is missing and then applies kind, style,
 * title and bar visibility in that order; the setters do nothing until it is open. A style passes
 * through apply, which shows one set and hides the other, or falls back to style 0 when a texture
 * is absent. Saving copies the settings out, and restoring closes the header and builds it again
 * from them.
 */
#include "ui/header.h"

#include <cstring>
#include <initializer_list>

#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {
// Sequences of the main definition.
constexpr int kSeqTitle = 0, kSeqBar = 1, kSeqSub = 2, kSeqExtra = 3;
constexpr uint8_t kPlaying = 2;

struct Header {
    Layout2D* bar;
    Layout2D* title;
    Layout2D* extra;
    Layout2D* sub;
    // Made with the first title text, on the layout that titleLayout gives at that moment; later
    // texts are written into the same part.
    LayoutPart* titlePart;
    // -1 while the title comes from a string; titleString is empty while it comes from an id.
    int64_t titleId;
    char titleString[MN_HEADER_TITLE_CHARS];
    // Also tells whether the alternative layouts have been made.
    Layout2D* altBar;
    Layout2D* altTitle;
    Layout2D* altThird;
    TaskRecord* task;
    int kind, style;
    uint8_t showBar, showExtra, showSub, showAll;
    uint8_t open;
};
Header h;

int32_t headerMain(void*) { return 0; }  // keeps the header open

Layout2D* made(LayoutDef* def, int sequence, uint8_t visible) {
    Layout2D* l = sprLayoutCreate(def);
    sprLayoutSetSequence(l, sequence);
    sprLayoutSetVisible(l, visible);
    return l;
}
void show(Layout2D* l, int visible) { sprLayoutSetVisible(l, uint8_t(visible ? 1 : 0)); }
// Takes the pointer by reference so that the record never keeps a destroyed layout.
void destroy(Layout2D*& l) {
    sprLayoutDestroy(l);
    l = nullptr;
}
Layout2D* titleLayout() { return h.altBar ? h.altTitle : h.title; }

void hideMain(bool bar, bool title, bool sub, bool extra) {
    if (!sprLayoutDefFind(MN_HEADER_MAIN_DEF)) return;  // the main layouts stay as they are without it
    if (bar) show(h.bar, 0);
    if (title) show(h.title, 0);
    if (sub) show(h.sub, 0);
    if (extra) show(h.extra, 0);
}
void hideAlt() {
    show(h.altBar, 0);
    show(h.altTitle, 0);
    show(h.altThird, 0);
}

// The alternative layouts, made once from the first alternative style's definition.
void showAlt(LayoutDef* def, int barSequence, bool third) {
    if (!h.altBar) {
        h.altBar = made(def, barSequence, 1);
        h.altTitle = made(def, kSeqTitle, 1);
        if (third) h.altThird = made(def, kSeqExtra, 0);
    } else {
        show(h.altBar, 1);
        show(h.altTitle, 1);
    }
}

// Done means the style is in place, FellBack that style 0 was applied instead, Refused that the
// current style number stays.
enum class Applied { Done, FellBack, Refused };

Applied apply(int style);

Applied altStyle(uint32_t texture, uint32_t defId, int barSequence, bool third) {
    // The recursion goes one level deep at most, because style 0 does not come back here.
    if (!sprTexFind(texture)) {
        apply(0);
        return Applied::FellBack;
    }
    LayoutDef* def = sprLayoutDefFind(defId);
    if (!def) return Applied::Refused;
    showAlt(def, barSequence, third);
    return Applied::Done;
}

Applied apply(int style) {
    if (style < 0 || style >= MN_HEADER_STYLES) return Applied::Refused;
    // Hidden for every valid style before the choice, so the sub layout shows only where style 2
    // turns it on again, and styles 5 and 6 need not hide it.
    show(h.sub, 0);
    switch (style) {
        case 0:
        case 1:
        case 2:
            if (!sprLayoutDefFind(MN_HEADER_MAIN_DEF)) return Applied::Refused;
            show(h.bar, 1);
            show(h.title, 1);
            if (style == 2) show(h.sub, 1);
            hideAlt();
            return Applied::Done;
        case 3:
        case 4: {
            const Applied a = altStyle(MN_HEADER_ALT_TEXTURE, MN_HEADER_ALT_DEF, 2, true);
            // The main layouts are hidden only on Done. After a fallback style 0 has just shown
            // them, and hiding them here would leave no header on screen.
            if (a == Applied::Done) hideMain(true, true, true, true);
            return a;
        }
        case 5: {
            const Applied a = altStyle(MN_HEADER_ALT_TEXTURE, MN_HEADER_ALT_DEF, 1, false);
            if (a == Applied::Done) hideMain(true, true, false, true);
            return a;
        }
        case 6: {
            const Applied a = altStyle(MN_HEADER_STYLE6_TEXTURE, MN_HEADER_STYLE6_DEF, 1, false);
            if (a == Applied::Done) hideMain(true, true, false, false);
            return a;
        }
        case 7: {
            const Applied a = altStyle(MN_HEADER_ALT_TEXTURE, MN_HEADER_ALT_DEF, 1, false);
            if (a == Applied::Done) hideMain(true, true, true, false);
            return a;
        }
        default:
            show(h.altBar, 0);
            show(h.bar, 0);
            show(h.sub, 0);
            return Applied::Done;
    }
}

// The first text always goes in, as it creates the part; the flag matters only once the part
// exists.
void setTitleText(const char* text, bool always) {
    Layout2D* l = titleLayout();
    if (!h.titlePart) {
        h.titlePart = sprLayoutAddTextPart(l, 0, text);
    } else if (always) {
        sprTextSetString(sprLayoutPartText(h.titlePart), text);
    }
}
}  // namespace

void mnHeaderSetBasis(int kind, int style, int64_t titleId, int visible) {
    // The bar stands for all four main layouts, which are made together. They are missing if the
    // definition is not there, and a later call tries again.
    if (!h.bar)
        if (LayoutDef* def = sprLayoutDefFind(MN_HEADER_MAIN_DEF)) {
            h.bar = made(def, kSeqBar, 1);
            h.title = made(def, kSeqTitle, 1);
            h.extra = made(def, kSeqExtra, 1);
            h.sub = made(def, kSeqSub, 1);
        }
    // A second call while open reuses the running task and only applies the new settings.
    if (!h.open) {
        h.task = taskCreate(nullptr, headerMain, nullptr, 0, 0, "mnHeaderSetBasis");
        taskAddUpdate(h.task);
        sprLayoutSetPlayState(h.bar, kPlaying);
    }
    show(h.bar, 0);
    // Must precede the setters, which return at once while the header is closed.
    h.open = 1;
    mnHeaderSetKind(kind);
    // The style goes before the title and the bar: it may create the alternative title layout that
    // receives the text, and mnHeaderShowBar picks the bar by the stored style.
    mnHeaderSetStyle(style);
    mnHeaderSetTitle(titleId);
    mnHeaderShowBar(visible);
    h.showBar = uint8_t(visible ? 1 : 0);
    h.showAll = 1;
}

int mnHeaderClose() {
    if (!h.open) return 1;
    for (Layout2D** l : {&h.bar, &h.title, &h.extra, &h.sub, &h.altBar, &h.altTitle, &h.altThird}) destroy(*l);
    taskKill(h.task);
    // Also drops the title part, whose layout is gone. Kind and title id then get their own empty
    // values, as 0 would be a valid title id.
    h = Header{};
    h.kind = MN_HEADER_KIND_NONE;
    h.titleId = -1;
    return 1;
}

// Unlike mnHeaderClose, keeps the alternative layouts and the stored kind, style and title.
void mnHeaderRelease() {
    if (!h.open) return;
    for (Layout2D** l : {&h.bar, &h.title, &h.extra, &h.sub}) destroy(*l);
    if (!h.altBar) h.titlePart = nullptr;  // it lived on the main title
    taskKill(h.task);
    h.task = nullptr;
    h.open = 0;
}

void mnHeaderSetKind(int kind) {
    if (!h.open) return;
    if (kind == MN_HEADER_KIND_EXTRA) {
        show(h.extra, 1);
        sprLayoutSetPlayState(h.extra, kPlaying);
    } else {
        show(h.extra, 0);
    }
    h.showExtra = kind == MN_HEADER_KIND_EXTRA;
    h.kind = kind;
}

int mnHeaderSetStyle(int style) {
    if (!h.open) return 0;
    // A fallback is recorded as style 0 but still returns 0, so the caller learns that its style
    // was not used. A refusal leaves the recorded style alone.
    switch (apply(style)) {
        case Applied::Done: h.style = style; return 1;
        case Applied::FellBack: h.style = 0; return 0;
        default: return 0;
    }
}

void mnHeaderSetTitle(int64_t textId) {
    if (!h.open || textId < 0) return;
    const char* text = sprTextGet(TextId(textId));
    if (!text) return;  // a missing title text keeps the previous title
    // Compared before the id is stored. The same id again does not rewrite the text, while after a
    // string title the stored -1 differs from every id accepted here.
    setTitleText(text, textId != h.titleId);
    h.titleId = textId;
    h.titleString[0] = 0;
}

void mnHeaderSetTitleString(const char* string) {
    if (!h.open || !string) return;
    setTitleText(string, true);
    // The text on screen gets the whole string; only this copy, kept for mnHeaderSave, is cut to
    // the buffer. strncpy writes no terminator when the string fills it, hence the next line.
    std::strncpy(h.titleString, string, sizeof h.titleString - 1);
    h.titleString[sizeof h.titleString - 1] = 0;
    h.titleId = -1;
}

void mnHeaderShowBar(int visible) {
    if (!h.open) return;
    // Styles 0 to 2 use the main bar, the higher ones the alternative bar.
    show(h.style <= 2 ? h.bar : h.altBar, visible);
    h.showBar = uint8_t(visible ? 1 : 0);
}
void mnHeaderShowSub(int visible) {
    if (!h.open) return;
    show(h.sub, visible);
    h.showSub = uint8_t(visible ? 1 : 0);
}
void mnHeaderShow(int visible) {
    if (!h.open) return;
    mnHeaderShowBar(visible);
    show(titleLayout(), visible);
    sprTextSetVisible(sprLayoutPartText(h.titlePart), uint8_t(visible ? 1 : 0));
    h.showAll = uint8_t(visible ? 1 : 0);
}
int mnHeaderIsOpen() { return h.open; }

// Works on a closed header too, and then gives whatever the record holds.
void mnHeaderSave(MnHeaderSave* out) {
    if (!out) return;
    *out = MnHeaderSave{h.kind, h.style, h.titleId, {}, h.showBar, h.showExtra, h.showSub, h.showAll};
    std::memcpy(out->titleString, h.titleString, sizeof out->titleString);
}

void mnHeaderRestore(const MnHeaderSave* r) {
    if (!r) return;
    MnHeaderSave saved = *r;  // the record may be the caller's copy of our own state
    mnHeaderClose();
    mnHeaderSetBasis(saved.kind, saved.style, saved.titleId, saved.showBar);
    // An id of -1 marks a string title, which mnHeaderSetBasis cannot set because negative ids are
    // ignored. The terminator is forced because the record comes from the caller.
    if (saved.titleId == -1) {
        saved.titleString[sizeof saved.titleString - 1] = 0;
        mnHeaderSetTitleString(saved.titleString);
    }
    mnHeaderShow(saved.showAll);
}

int mnHeaderKind() { return h.kind; }
int mnHeaderStyle() { return h.style; }
const char* mnHeaderTitle() { return sprTextGetString(sprLayoutPartText(h.titlePart)); }
Text2D* mnHeaderTitleText() { return sprLayoutPartText(h.titlePart); }
Layout2D* mnHeaderBar() { return h.style <= 2 ? h.bar : h.altBar; }
Layout2D* mnHeaderSub() { return h.sub; }
Layout2D* mnHeaderExtra() { return h.extra; }
// Sets the same starting values as mnHeaderClose, but destroys no layout and ends no task.
void mnHeaderReset() {
    h = Header{};
    h.kind = MN_HEADER_KIND_NONE;
    h.titleId = -1;
}
