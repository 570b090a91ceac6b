/*
 * Runs the controls help of the pause, from the key that opens it to the return of the menu.
 * Opening allocates a work block and a text buffer, picks the first page from the play situation
 * and the pausing pad, and starts a frame and a finish routine. A page is flattened from a fixed
 * id list into consecutive zero-terminated lines, of which a small ring of labels shows a window.
 * The key callbacks, the frame and the finish all find the work through hudPauseScreenWork, so it
 * is set before they start. Closing only unbinds the keys and marks the work; the frame fades it
 * out and hudHelpFinish frees it and brings the menu back.
 */
#include "matchui/pause/helpscreen.h"

#include <cstring>

#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/setup.h"
#include "match/core/withoutball.h"
#include "match/teamai/padsettings.h"
#include "matchui/menupages.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "ui/matchpage.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/widget.h"

namespace {

// The heading mark is the top bit of the entry, so an id and its mark share one word; textOf has
// to strip it before the text lookup.
constexpr uint32_t H(uint32_t id) { return id | HELP_HEADING; }
constexpr uint32_t P(uint32_t item) { return 0x1060000u + item; }
constexpr uint32_t SND_MOVE = 0x8400f802, SND_PAGE = 0x8400f803, SND_REFUSED = 0x8c008005;
constexpr int kControllerPads = 8;
constexpr int kTypeSplit = 3;  ///< controller types from 3 up read the other lists
// Bytes of a pad's in-match controller record the help reads.
constexpr int kConfigTypeByte = 1, kConfigFlagByte = 4;
// The persons whose side names the pausing pad's team: the first of each line-up.
constexpr int kFirstPersonSide0 = 1, kFirstPersonSide1 = 12;

// First page, controller type below 3 with the flag clear. The four first-page lists keep the same
// headings in the same order and differ only in some entries, along two independent lines: the
// flag and the controller type.
const uint32_t kPage0V0[] = {
    H(0x380005), P(0x00), P(0x01), P(0x02), P(0x7F), P(0x03), P(0x81), H(0x380025), P(0x55), H(0x380007), P(0x05),
    P(0x06), P(0x07), P(0x08), P(0x60), P(0x6D), P(0x6E), P(0x6F), H(0x38002A), P(0x71), P(0x72), P(0x83), P(0x74),
    H(0x380008), P(0x09), P(0x0A), P(0x0B), H(0x380009), P(0x0C), P(0x0D), P(0x0E), H(0x38000A), P(0x0F), P(0x10),
    P(0x11), H(0x38000B), P(0x12), P(0x13), P(0x14), H(0x38000C), P(0x15), P(0x16), H(0x38000D), P(0x17), P(0x18),
    P(0x19), P(0x1A), P(0x1B), H(0x38000E), P(0x1C), P(0x1D), P(0x78), H(0x38000F), P(0x1E), P(0x1F), H(0x380010),
    P(0x20), P(0x21), P(0x22), H(0x380011), P(0x23), P(0x24), P(0x25), P(0x26), H(0x380026), P(0x56), P(0x57),
    H(0x38002B), P(0x79), P(0x7A), P(0x7B), H(0x380012), P(0x27), H(0x380013), P(0x28), P(0x29),
};
// Type 3 or more with the flag set, so both groups of replacements apply: 0x61, 0x62, 0x63 and
// 0x67 to 0x6A for the flag, and 0x64 to 0x66 with 0x670029 for the type. That last id lies
// outside the range P() builds, hence the bare number; without the top bit it is an ordinary text.
const uint32_t kPage0V1[] = {
    H(0x380005), P(0x61), P(0x01), P(0x02), P(0x7F), P(0x03), P(0x81), H(0x380025), P(0x55), H(0x380007), P(0x05),
    P(0x06), P(0x07), P(0x08), P(0x60), P(0x6D), P(0x6E), P(0x6F), H(0x38002A), P(0x71), P(0x72), P(0x83), P(0x74),
    H(0x380008), P(0x09), P(0x0A), P(0x0B), H(0x380009), P(0x0C), P(0x0D), P(0x0E), H(0x38000A), P(0x0F), P(0x10),
    P(0x11), H(0x38000B), P(0x12), P(0x13), P(0x14), H(0x38000C), P(0x62), P(0x63), H(0x38000D), P(0x64), P(0x65),
    P(0x66), P(0x1A), 0x670029, H(0x38000E), P(0x1C), P(0x1D), P(0x78), H(0x38000F), P(0x1E), P(0x1F), H(0x380010),
    P(0x67), P(0x21), P(0x22), H(0x380011), P(0x68), P(0x24), P(0x25), P(0x26), H(0x380026), P(0x56), P(0x57),
    H(0x38002B), P(0x79), P(0x7A), P(0x7B), H(0x380012), P(0x27), H(0x380013), P(0x69), P(0x6A),
};
// Type below 3 with the flag set: the flag's replacements as in kPage0V1, but the entries under
// heading 0x38000D are those of kPage0V0.
const uint32_t kPage0V2[] = {
    H(0x380005), P(0x61), P(0x01), P(0x02), P(0x7F), P(0x03), P(0x81), H(0x380025), P(0x55), H(0x380007), P(0x05),
    P(0x06), P(0x07), P(0x08), P(0x60), P(0x6D), P(0x6E), P(0x6F), H(0x38002A), P(0x71), P(0x72), P(0x83), P(0x74),
    H(0x380008), P(0x09), P(0x0A), P(0x0B), H(0x380009), P(0x0C), P(0x0D), P(0x0E), H(0x38000A), P(0x0F), P(0x10),
    P(0x11), H(0x38000B), P(0x12), P(0x13), P(0x14), H(0x38000C), P(0x62), P(0x63), H(0x38000D), P(0x17), P(0x18),
    P(0x19), P(0x1A), P(0x1B), H(0x38000E), P(0x1C), P(0x1D), P(0x78), H(0x38000F), P(0x1E), P(0x1F), H(0x380010),
    P(0x67), P(0x21), P(0x22), H(0x380011), P(0x68), P(0x24), P(0x25), P(0x26), H(0x380026), P(0x56), P(0x57),
    H(0x38002B), P(0x79), P(0x7A), P(0x7B), H(0x380012), P(0x27), H(0x380013), P(0x69), P(0x6A),
};
// Type 3 or more with the flag clear: only the entries under heading 0x38000D differ from
// kPage0V0.
const uint32_t kPage0V3[] = {
    H(0x380005), P(0x00), P(0x01), P(0x02), P(0x7F), P(0x03), P(0x81), H(0x380025), P(0x55), H(0x380007), P(0x05),
    P(0x06), P(0x07), P(0x08), P(0x60), P(0x6D), P(0x6E), P(0x6F), H(0x38002A), P(0x71), P(0x72), P(0x83), P(0x74),
    H(0x380008), P(0x09), P(0x0A), P(0x0B), H(0x380009), P(0x0C), P(0x0D), P(0x0E), H(0x38000A), P(0x0F), P(0x10),
    P(0x11), H(0x38000B), P(0x12), P(0x13), P(0x14), H(0x38000C), P(0x15), P(0x16), H(0x38000D), P(0x64), P(0x65),
    P(0x66), P(0x1A), 0x670029, H(0x38000E), P(0x1C), P(0x1D), P(0x78), H(0x38000F), P(0x1E), P(0x1F), H(0x380010),
    P(0x20), P(0x21), P(0x22), H(0x380011), P(0x23), P(0x24), P(0x25), P(0x26), H(0x380026), P(0x56), P(0x57),
    H(0x38002B), P(0x79), P(0x7A), P(0x7B), H(0x380012), P(0x27), H(0x380013), P(0x28), P(0x29),
};
const uint32_t kPage1[] = {
    H(0x380014), P(0x2A), P(0x2B), H(0x380015), P(0x2C), H(0x380016), P(0x2D), H(0x380017), P(0x2E), P(0x5F),
    H(0x380018), P(0x2F), H(0x380019), P(0x30), P(0x32),
};
// No heading here, so drawLine indents every line of this page.
const uint32_t kPage2[] = {
    P(0x33), P(0x34), P(0x35), P(0x36),
};
const uint32_t kPage3[] = {
    H(0x38001A), P(0x37), P(0x38), H(0x38001B), P(0x39), P(0x3A),
};
// Heading 0x38001D in this list is HELP_HEADING_SET_PIECES, which hudHelpOpeningPage looks up by
// id. Removing it would make the lookup run to the end of the list.
const uint32_t kPage4[] = {
    H(0x38001C), P(0x3B), P(0x3C), P(0x3E), P(0x3F), P(0x40), H(0x38001D), P(0x41), P(0x42), P(0x43), H(0x38001E),
    P(0x5B), P(0x44), P(0x45), P(0x46), P(0x47), P(0x48), H(0x380028), P(0x5C), P(0x5D), H(0x380027), P(0x58),
    P(0x59), P(0x5A), H(0x38001F), P(0x49), P(0x4A), P(0x4B), P(0x4C), P(0x4D), H(0x380029), P(0x5E), H(0x380020),
    P(0x4E), P(0x4F), P(0x50), H(0x380021), P(0x51), P(0x52),
};
const uint32_t kPage5[] = {
    H(0x380023), P(0x53), H(0x380024), P(0x54),
};

// HelpPageTable holds the lengths as plain numbers and one count serves all four variants. An
// entry added to one first-page list needs a partner in the other three and a new count both here
// and in the table; a count above the real length would make hudHelpBuildPage read past the array.
static_assert(sizeof(kPage0V0) / 4 == 76 && sizeof(kPage0V1) / 4 == 76 && sizeof(kPage0V2) / 4 == 76 &&
              sizeof(kPage0V3) / 4 == 76);
static_assert(sizeof(kPage1) / 4 == 15 && sizeof(kPage2) / 4 == 4 && sizeof(kPage3) / 4 == 6 &&
              sizeof(kPage4) / 4 == 39 && sizeof(kPage5) / 4 == 4);

// The situations whose page opens at the set-piece heading.
constexpr int kSetPieceSituations[] = {0, 2, 6, 9, 12, 16, 18, 19};
// An index into HelpPageTable, so it has to move with kPage4 if the pages are reordered.
constexpr int kHelpSetPiecePage = 4;
// A fixed line number, unlike the set-piece heading, which is searched for. It counts wrapped
// lines, so a change to the texts, the font or the wrap width shifts what stands there.
constexpr int kCornerLine = 25;

// A missing text becomes an empty string, so strlen and the wrapping calls get a valid pointer.
const char* textOf(uint32_t entry) {
    const char* s = sprTextGet(entry & ~HELP_HEADING);
    return s ? s : "";
}

// Gives the number of lines an entry takes up. hudHelpLineIndex and hudHelpBuildPage both count
// with it, which keeps a looked-up line equal to the built one as long as the page is not cut
// short.
int entryLines(uint32_t entry) {
    if (entry & HELP_HEADING) return 1;
    return sprTextCountLines(HELP_FONT, textOf(entry), HELP_WRAP_WIDTH);
}

}  // namespace

// A row is a page's title id, its list per variant and their common length. Only the first page
// depends on the controller; the others repeat one list so that lists[variant] needs no special
// case.
const HelpPage HelpPageTable[HELP_PAGES] = {
    {0x380000, {kPage0V0, kPage0V1, kPage0V2, kPage0V3}, 76},
    {0x380001, {kPage1, kPage1, kPage1, kPage1}, 15},
    {0x380002, {kPage2, kPage2, kPage2, kPage2}, 4},
    {0x380003, {kPage3, kPage3, kPage3, kPage3}, 6},
    {0x380004, {kPage4, kPage4, kPage4, kPage4}, 39},
    {0x380022, {kPage5, kPage5, kPage5, kPage5}, 4},
};

// The numbering is not a plain two-bit code: with the flag clear the low and high types give 0 and
// 3, with it set 2 and 1. Type 4 with the flag set, for instance, gives 1. The results index
// HelpPage::lists.
int hudHelpVariant(int pad, int type, int flag) {
    if (pad < 0 || pad >= kControllerPads) type = flag = 0;
    const bool high = type >= kTypeSplit;
    if (!flag) return high ? 3 : 0;
    return high ? 1 : 2;
}

int hudHelpPadVariant(int pad) {
    // Tested before the table is indexed; a pad outside 0 to 7 has no record to read.
    if (pad < 0 || pad >= kControllerPads) return 0;  // type 0, flag clear
    const auto* record = reinterpret_cast<const uint8_t*>(&MatchPadSettings[pad]);
    return hudHelpVariant(pad, record[kConfigTypeByte], record[kConfigFlagByte]);
}

int hudHelpWithoutBall(int pad) {
    const int side = hudPadSide(pad);
    if (side < 0) return 0;
    const bool evenPeriod = (mtPeriod & 1) == 0;
    // Both comparisons agreeing selects the first line-up. Side 1 in an odd period compares false
    // with false and takes person 1, while side 0 in an odd period compares true with false and
    // takes person 12.
    const int person = (side == 0) == evenPeriod ? kFirstPersonSide0 : kFirstPersonSide1;
    const uint8_t team = mtPersons[person].team;
    // A person's team may hold a value other than 0 or 1, which must not index the two flags.
    return team < 2 ? mtWithoutBallFlag[team] : 0;
}

// Adds up the wrapped lines of the entries ahead of the wanted one. For the set-piece heading six
// entries come first, so the result is 6 if none wraps and more if some do. An id that is not in
// the list gives the page's full line count, which hudHelpLoadPage later clamps.
int hudHelpLineIndex(int page, int variant, uint32_t textId) {
    if (page < 0 || page >= HELP_PAGES || variant < 0 || variant >= HELP_VARIANTS) return 0;
    const HelpPage& p = HelpPageTable[page];
    int lines = 0;
    for (uint32_t i = 0; i < p.count; i++) {
        const uint32_t e = p.lists[variant][i];
        if ((e & ~HELP_HEADING) == textId) return lines;
        lines += entryLines(e);
    }
    return lines;
}

// Chooses the opening position in order: the listed situations at the set-piece heading, 3 and 24
// at the fixed line, 4 at the top of the same page. Any other situation opens page 1 if either
// flag is set, else page 0.
void hudHelpOpeningPage(int situation, int variant, int optionFlag, int withoutBall, int32_t* page,
                        int32_t* firstLine) {
    for (int s : kSetPieceSituations)
        if (situation == s) {
            *page = kHelpSetPiecePage;
            *firstLine = hudHelpLineIndex(kHelpSetPiecePage, variant, HELP_HEADING_SET_PIECES);
            return;
        }
    *firstLine = 0;
    if (situation == 3 || situation == 24) {
        *page = kHelpSetPiecePage;
        *firstLine = kCornerLine;
    } else if (situation == 4) {
        *page = kHelpSetPiecePage;
    } else {
        *page = optionFlag || withoutBall ? 1 : 0;
    }
}

int hudHelpBuildPage(HelpScreenWork* w, int page, int firstLine) {
    // Returns before anything is written, so after a bad page number the work still holds its
    // former page, and w->page stays a valid index for the title lookup.
    if (!w || !w->text || page < 0 || page >= HELP_PAGES) return 0;
    const int variant = w->variant >= 0 && w->variant < HELP_VARIANTS ? w->variant : 0;
    const HelpPage& p = HelpPageTable[page];
    w->page = page;
    // Stored as given, without a range check, because the line count is not known yet;
    // hudHelpLoadPage clamps it after the build.
    w->firstLine = firstLine;
    int n = 0;
    size_t used = 0;
    bool full = false;
    for (uint32_t i = 0; i < p.count && !full; i++) {
        const uint32_t e = p.lists[variant][i];
        const char* s = textOf(e);
        const int pieces = entryLines(e);
        for (int k = 0; k < pieces; k++) {
            // Checked per piece, so a wrapped text can be cut between two of its lines; the pieces
            // already stored stay on the page.
            if (n >= HELP_LINES_MOST) {
                full = true;
                break;
            }
            char* out = w->text + used;
            const size_t room = HELP_TEXT_BYTES - used;
            size_t len;
            if (e & HELP_HEADING) {
                len = strlen(s);
                if (len + 1 > room) {
                    full = true;
                    break;
                }
                memcpy(out, s, len + 1);
            } else {
                if (room < 2 || !sprTextGetLine(HELP_FONT, s, out, room, k, HELP_WRAP_WIDTH)) {
                    full = true;
                    break;
                }
                len = strlen(out);
                // A piece cut short by the room left would be a broken line.
                if (len + 1 >= room) {
                    full = true;
                    break;
                }
            }
            // Offsets stay below HELP_TEXT_BYTES, 32768, and therefore fit 16 bits. Lines of 5 and
            // 8 characters followed by a third start at 0, 6 and 15, the terminators included.
            w->lineStart[n] = uint16_t(used);
            w->style[n] = e & HELP_HEADING ? HELP_STYLE_HEADING : HELP_STYLE_TEXT;
            used += len + 1;
            n++;
        }
    }
    w->lineCount = n;
    return n;
}

// The pointer leads into w->text and is good only until the next build overwrites the buffer.
// placeLines relies on the null for rows below the end of a short page.
const char* hudHelpLine(const HelpScreenWork* w, int line) {
    if (!w || !w->text || line < 0 || line >= w->lineCount) return nullptr;
    return w->text + w->lineStart[line];
}

void hudHelpScroll(HelpScreenWork* w, int delta) {
    if (!w) return;
    int first = w->firstLine + delta;
    const int last = w->lineCount - HELP_LINES_SHOWN;
    // The upper limit goes first: a page of 8 lines gives last = -3, and the lower limit then
    // brings that back to 0. In the other order a short page would keep a negative first line.
    if (first > last) first = last;
    if (first < 0) first = 0;
    w->firstLine = first;
    SD_call(SND_MOVE);
}

void hudHelpTurnPage(HelpScreenWork* w, int delta) {
    if (!w) return;
    // Only the sign of delta counts. Going back adds 5 instead of subtracting 1, which keeps the
    // sum positive: page 0 gives 5, and going forward from page 5 gives 6 % 6 = 0.
    const int page = ((w->page + (delta < 0 ? HELP_PAGES - 1 : 1)) % HELP_PAGES + HELP_PAGES) % HELP_PAGES;
    SD_call(SND_PAGE);
    hudHelpBuildPage(w, page, 0);
}

// --- the screen ---

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401;
// The text rectangle and the panel around it, on the 512 x 448 screen (centred).
constexpr float kTextX = -207, kTextY = -96, kTextW = 410, kLineH = 20, kIndent = 16;
// The panel spans -222 to 222 across and -142 to 140 down. The text runs from -207 to 203, which
// leaves the bar its place from 206 to 212, and eleven rows of 20 reach from -96 to 124.
constexpr float kPanelX = -222, kPanelY = -142, kPanelW = 444, kPanelH = 282;
constexpr float kBarX = 206, kBarW = 6, kBarH = HELP_LINES_SHOWN * kLineH;
constexpr float kBarZ = 3200;
// The panel's colour (0x51, 0x71, 0x75); the heading and line palette entries 23 and 0.
constexpr uint8_t kPanelColour[4] = {0x51, 0x71, 0x75, 0xFF};
constexpr uint8_t kHeadingColour[4] = {30, 235, 235, 255}, kLineColour[4] = {255, 255, 255, 255};
constexpr uint8_t kShown = 1, kClosing = 255;
// Added per frame call: from 0 the alpha passes 224 after seven calls and is capped at 255 on the
// eighth; closing takes eight calls as well.
constexpr int kFadeStep = 32;
constexpr int kPanelAlphaShare = 51;  ///< of 255: the panel and the bar stay see-through
constexpr uint32_t kAlignLeft = 0;

// The help page: the title text part (0) and the page arrows beside it (1 left, 2 right).
constexpr uint8_t kArrowLeft = 4, kArrowRight = 5;  ///< page kinds of the left and right arrows
const MatchMenuCmd kFrameTable[] = {
    {HELP_PAGE_SEQ, MN_PAGE_TEXT, 0}, {HELP_PAGE_SEQ, kArrowLeft, 1}, {HELP_PAGE_SEQ, kArrowRight, 2}};
constexpr int kFrameTableCount = int(sizeof kFrameTable / sizeof kFrameTable[0]);
constexpr uint8_t kTitleColour = 0;  ///< white

// The pointer is shared with other pause screens, so the cast holds only while the help owns it;
// hudHelpOpen refuses to start when it is already taken.
HelpScreenWork* screen() { return static_cast<HelpScreenWork*>(hudPauseScreenWork); }
bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
bool inputBlocked() { return online() && onlInputBlocked(); }

// The help covers the whole menu: its panel goes while the screen is open.
void showPauseMenu(uint8_t shown) {
    if (mnPauseWork) mnPageShow(&mnPauseWork->page, shown);
    hudPauseMenuSlide(shown ? 0 : 1);
}

// The highest line allowed at the top of the window: 39 lines give 28, and 11 or fewer give 0.
int lastFirstLine(const HelpScreenWork* w) {
    const int last = w->lineCount - HELP_LINES_SHOWN;
    return last > 0 ? last : 0;
}

// Line i in ring slot i mod 11: a new label in place of the slot's last,
// ordinary lines 16 units in from the headings.
void drawLine(HelpScreenWork* w, int line) {
    const int slot = line % HELP_LINES_SHOWN;
    sprWidgetDestroy(w->labels[slot]);
    w->labels[slot] = nullptr;
    // Set to -1 before the early returns, so a slot whose label could not be made counts as empty
    // and is tried again by the next placeLines.
    w->labelLine[slot] = -1;
    const char* s = hudHelpLine(w, line);
    if (!s || !w->widgets.panel) return;
    const float indent = w->style[line] == HELP_STYLE_TEXT ? kIndent : 0;
    const float rect[4] = {kTextX + indent, kTextY, kTextW - indent, kLineH};
    Widget2D* label = hudLabelCreate(w->widgets.panel, HELP_FONT, rect, kAlignLeft, s);
    if (!label) return;
    sprWidgetSetColour(label, w->style[line] == HELP_STYLE_HEADING ? kHeadingColour : kLineColour);
    sprLabelSetAlpha(label, w->fadeAlpha);
    w->labels[slot] = label;
    w->labelLine[slot] = line;
}

// Ring slot (first + k) mod 11 goes to row k; lines past the end are hidden.
void placeLines(HelpScreenWork* w) {
    for (int k = 0; k < HELP_LINES_SHOWN; k++) {
        const int line = w->firstLine + k;
        const int slot = line % HELP_LINES_SHOWN;
        if (w->labelLine[slot] != line) drawLine(w, line);
        if (Widget2D* l = w->labels[slot]) {
            sprWidgetSetVisible(l, w->labelLine[slot] == line ? 1 : 0);
            hudWidgetSetY(l, kTextY + float(k) * kLineH);
        }
    }
    const int last = lastFirstLine(w);
    w->thumbPosition = last > 0 ? float(w->firstLine) / float(last) : 0;
    sprBarSetFraction(w->bar, w->thumbPosition);
}

// Starts the fade-out only; the work must live on until hudHelpFinish. The state test makes a
// second closing key during the fade pass through, and resetting the handles to -1 keeps the
// removal in hudHelpFinish from using them again.
int32_t closeWith(uint32_t sound, int32_t handle) {
    HelpScreenWork* w = screen();
    if (!w || w->closing != kShown) return PADEV_PASS;
    if (inputBlocked()) return PADEV_CONSUMED;
    pauseMenuKeysRemove(w->keys, HELP_KEYS, handle);
    for (int32_t& k : w->keys) k = -1;
    w->closing = kClosing;
    SD_call(sound);
    return PADEV_REMOVE_STOP;
}

int32_t scroll(int delta) {
    HelpScreenWork* w = screen();
    if (!w || w->closing != kShown) return PADEV_PASS;
    if (inputBlocked()) return PADEV_CONSUMED;
    hudHelpScroll(w, delta);
    // hudHelpScroll changes only the number of the first line; the labels and the bar follow here.
    placeLines(w);
    return PADEV_CONSUMED;
}

int32_t turn(int delta) {
    HelpScreenWork* w = screen();
    if (!w || w->closing != kShown) return PADEV_PASS;
    if (inputBlocked()) return PADEV_CONSUMED;
    hudHelpTurnPage(w, delta);
    // hudHelpTurnPage has set w->page and the lines, but the labels still show the old page; this
    // call renews the title, the labels and the bar.
    hudHelpLoadPage(w, w->page, 0);
    return PADEV_CONSUMED;
}

}  // namespace

void hudHelpLoadPage(HelpScreenWork* w, int page, int firstLine) {
    if (!w) return;
    hudHelpBuildPage(w, page, firstLine);
    if (w->firstLine > lastFirstLine(w)) w->firstLine = lastFirstLine(w);
    if (w->firstLine < 0) w->firstLine = 0;
    // The count is zero until mnPageBuild has filled the frame, and the title item exists only
    // after that.
    if (w->frame.objectCount) {
        const char* title = sprTextGet(HelpPageTable[w->page].title);
        mnItemSetString(&w->frameItems[0], title);
    }
    for (int32_t& l : w->labelLine) l = -1;
    w->thumbLength = w->lineCount > HELP_LINES_SHOWN ? float(HELP_LINES_SHOWN) / float(w->lineCount) : 1.0f;
    hudScrollBarSetLength(w->bar, w->thumbLength);
    placeLines(w);
}

int32_t hudHelpOpen(int, int, int, int32_t) {
    if (online() && (onlInputBlocked() || onlTimerRemaining() == 0)) return PADEV_CONSUMED;
    if (hudPauseScreenWork) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<HelpScreenWork*>(memCalloc(1, sizeof(HelpScreenWork)));
    char* text = static_cast<char*>(memCalloc(1, HELP_TEXT_BYTES));
    // Both blocks are obtained before the pad events are suspended or the menu is hidden, so a
    // failure has nothing else to undo.
    if (!w || !text) {
        memFree(w);
        memFree(text);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    mnPadEvSuspendAll();
    showPauseMenu(0);
    hudPauseScreenWork = w;
    w->text = text;
    for (int32_t& k : w->keys) k = -1;
    w->group = mnSpriteGroupMake(SPR_MODE_PLAIN, kBarZ);
    const SprRect panel{kPanelX, kPanelY, kPanelW, kPanelH};
    w->panel = mnSpriteMake(w->group, &panel, nullptr);
    sprSetColour(w->panel, kPanelColour);
    hudWidgetRootCreateFull(&w->widgets);
    const float bar[4] = {kBarX, kTextY, kBarW, kBarH};
    w->bar = hudScrollBarCreate(w->widgets.panel, bar, 1.0f);
    // The frame, the widget root and the bar have to exist before hudHelpLoadPage, which writes
    // the title, creates labels in the root's panel and sets the bar's length.
    mnPageBuild(&w->frame, w->frameItems, nullptr, pauseLayoutDef(), kFrameTable, kFrameTableCount);
    mnItemSetColour(&w->frameItems[0], kTitleColour);
    const int pausing = PauseFlags.pad;
    // Needed before the page is chosen and built, since the variant selects both the list searched
    // for the opening line and the one the lines come from.
    w->variant = hudHelpPadVariant(pausing);
    int32_t page = 0, first = 0;
    hudHelpOpeningPage(mtGetSeqState(SEQ_1_SITUATION), w->variant, mtGetMatchOptionByte() & 1,
                       hudHelpWithoutBall(pausing), &page, &first);
    hudHelpLoadPage(w, page, first);
    w->task = pauseEvSetStart(hudHelpFrame, hudHelpFinish, 0);
    // Up to here the zeroed state makes the key callbacks pass; from now on they act.
    w->closing = kShown;
    const PadEvCallback keys[HELP_KEYS] = {hudHelpDecide, hudHelpBack, hudHelpUp,       hudHelpDown,
                                           nullptr,       nullptr,     hudHelpPrevPage, hudHelpNextPage};
    pauseMenuKeysSet(PauseFlags.pad, w->keys, keys, HELP_KEYS);
    return PADEV_CONSUMED;
}

int32_t hudHelpUp(int, int, int, int32_t) { return scroll(-1); }
int32_t hudHelpDown(int, int, int, int32_t) { return scroll(1); }
int32_t hudHelpPrevPage(int, int, int, int32_t) { return turn(-1); }
int32_t hudHelpNextPage(int, int, int, int32_t) { return turn(1); }
int32_t hudHelpDecide(int, int, int, int32_t handle) { return closeWith(SND_DECIDE, handle); }
int32_t hudHelpBack(int, int, int, int32_t handle) { return closeWith(SND_BACK, handle); }

// Moves one alpha value up or down and hands it to all parts, so closing during the fade-in starts
// from the value reached. It returns 1 only when closing has come down to 0, which ends the
// screen.
int32_t hudHelpFrame(uint32_t) {
    HelpScreenWork* w = screen();
    if (!w) return 1;
    int a = w->fadeAlpha + (w->closing == kClosing ? -kFadeStep : kFadeStep);
    a = a < 0 ? 0 : a > 255 ? 255 : a;
    w->fadeAlpha = uint8_t(a);
    for (Widget2D* l : w->labels) sprLabelSetAlpha(l, w->fadeAlpha);
    mnPageSetAlpha(&w->frame, w->fadeAlpha);
    // Scales to 51 at full fade; a fade value of 128 gives 128 * 51 / 255 = 25.
    const uint8_t see = uint8_t(w->fadeAlpha * kPanelAlphaShare / 255);
    sprSetAlpha(w->panel, see);
    sprBarSetAlpha(w->bar, see);
    return w->closing == kClosing && w->fadeAlpha == 0 ? 1 : 0;
}

// The widgets, the frame and the sprite group are reached through the work, so it is freed last.
// The shared pointer is cleared whether or not a work was found, and the resume answers the
// suspend in hudHelpOpen.
int32_t hudHelpFinish(uint32_t) {
    if (HelpScreenWork* w = screen()) {
        pauseMenuKeysRemove(w->keys, HELP_KEYS, -1);
        memFree(w->text);
        sprWidgetDestroyRoot(w->widgets.root);  // the panel, the bar and the labels with it
        mnPageDestroy(&w->frame);
        sprGroupDestroy(w->group);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    mnPadEvResumeAll();
    showPauseMenu(1);
    return 1;
}
