#include "uilayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "matchui/menus/entryboardart.h"
#include "uigen.h"
#include "ui/texnames.h"

namespace {
// Texture sizes of the menu textures the layouts use, for their 4.12 coordinates.
struct TexSize {
    const char* name;
    int w, h;
};
constexpr TexSize kTexSizes[] = {{"common_wind", 256, 128}, {"position", 128, 128}, {"common_footer", 64, 64},
                                 {"menu_20014", 256, 128}, {"menu_20233", 256, 128}};
// The generated textures by number: their names come from the texture
// name table.
struct BuiltinSize {
    uint32_t id;
    int w, h;
};
constexpr BuiltinSize kBuiltinSizes[] = {{UI_CAPTION_SHEET, 128, 128}};
const BuiltinSize* builtin(const std::string& n) {
    for (const BuiltinSize& t : kBuiltinSizes)
        if (const char* name = sprTexBuiltinName(t.id); name && n == name) return &t;
    return nullptr;
}
int texW(const std::string& n) {
    for (const TexSize& t : kTexSizes)
        if (n == t.name) return t.w;
    const BuiltinSize* b = builtin(n);
    return b ? b->w : 256;
}
int texH(const std::string& n) {
    for (const TexSize& t : kTexSizes)
        if (n == t.name) return t.h;
    const BuiltinSize* b = builtin(n);
    return b ? b->h : 256;
}

constexpr uint8_t kFull = 128;  ///< alpha and colour 1.0 on the layouts' scale
// Texels of the common window sheet the layouts cut out.
constexpr int kFillU = 121, kFillV = 125;  ///< one white texel, tinted
constexpr int kArrowU = 0, kArrowV = 42, kArrowW = 11, kArrowH = 12;

UiLayoutQuad fillQuad(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return UiLayoutQuad{0, x, y, w, h, kFillU, kFillV, 1, 1, r, g, b, a, false, false, false};
}

// A tinted line of the given width from (x0, y0) to (x1, y1), at any slant.
UiLayoutQuad lineQuad(float x0, float y0, float x1, float y1, float width, uint8_t r, uint8_t g, uint8_t b,
                      uint8_t a) {
    UiLayoutQuad q = fillQuad(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0), r, g, b, a);
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0) return q;
    const float ox = -dy / len * width / 2, oy = dx / len * width / 2;  // half the width across the line
    q.slanted = true;
    const float cx[4] = {x0 + ox, x0 - ox, x1 + ox, x1 - ox}, cy[4] = {y0 + oy, y0 - oy, y1 + oy, y1 - oy};
    for (int k = 0; k < 4; k++) {
        q.cornerX[k] = cx[k];
        q.cornerY[k] = cy[k];
    }
    return q;
}

// Arrows: four kinds (up, down, left, right), each a bright and a dim state;
// 46 one-frame steps, half of them bright, so all arrows blink together.
constexpr int kBlinkSteps = 46;
UiLayout arrows() {
    UiLayout l{0x1001A, {"common_wind"}, {}, {}, {}};
    struct Kind {
        bool flipY, turn, flipX;
    } const kKinds[4] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (int k = 0; k < 4; k++)
        for (int dim = 0; dim < 2; dim++) {
            UiLayoutState s;
            s.quads.push_back(UiLayoutQuad{0, -5.5f, -6, 11, 12, kArrowU, kArrowV, kArrowW, kArrowH, kFull, kFull, kFull,
                                           static_cast<uint8_t>(dim ? 40 : kFull), kKinds[k].flipX, kKinds[k].flipY,
                                           kKinds[k].turn});
            l.states.push_back(s);
        }
    for (int k = 0; k < 4; k++) {
        UiLayoutSeq q{{}, false};
        for (int i = 0; i < kBlinkSteps; i++)
            q.steps.push_back({static_cast<uint16_t>(2 * k + (i < kBlinkSteps / 2 ? 0 : 1)), 1});
        l.seqs.push_back(q);
    }
    return l;
}

// The easy help bar: its plate (sequence 0) and the ticker's clip, slots 0
// and 1 (sequence 1).
UiLayout easyHelp() {
    UiLayout l{0x1001C, {"common_wind"}, {}, {}, {}};
    UiLayoutState bar;
    bar.quads.push_back(fillQuad(-240, 150, 480, 22, 16, 28, 52, 100));
    bar.quads.push_back(fillQuad(-240, 150, 480, 1, 200, 210, 230, kFull));
    UiLayoutState clip;
    clip.slots.push_back(UiLayoutSlot{0, -232, 153, 464, 16, 10});
    clip.slots.push_back(UiLayoutSlot{1, -232, 153, 464, 16, 2});
    l.states = {bar, clip};
    l.seqs = {{{{0, 60}}, false}, {{{1, 60}}, false}};
    return l;
}

// The button-guide bar's background across the bottom of the screen.
UiLayout guideBar() {
    UiLayout l{0x1001D, {"common_wind"}, {}, {}, {}};
    UiLayoutState s;
    s.quads.push_back(fillQuad(-256, 184, 512, 48, 10, 16, 30, 110));
    s.quads.push_back(fillQuad(-256, 184, 512, 1, 240, 200, 60, kFull));
    l.states = {s};
    l.seqs = {{{{0, 60}}, false}};
    return l;
}

// Screen headers: title (with the title's text part 0), bar, sub bar and the
// extra mark; the alternative styles' definitions the same four on their own
// textures.
UiLayout header(uint32_t id, const char* texture, int seqs) {
    UiLayout l{id, {texture}, {"wkl"}, {}, {}};
    UiLayoutState title, bar, sub, extra;
    title.texts.push_back(UiLayoutText{0, 0x10, -232, -214, 320, 24, 0, 0, 0});  // vertically centred, left
    if (std::string(texture) == "common_wind") {
        bar.quads.push_back(fillQuad(-256, -224, 512, 34, 20, 40, 80, 116));
        bar.quads.push_back(fillQuad(-256, -190, 512, 2, 240, 200, 60, kFull));
        sub.quads.push_back(fillQuad(-256, -188, 300, 14, 40, 64, 110, 100));
        extra.quads.push_back(fillQuad(200, -220, 48, 26, 240, 200, 60, 110));
    } else {
        // The alternative styles draw their own sheet's bar, sub bar and mark.
        auto art = [](float x, float y, float w, float h, int u, int v, int tw, int th) {
            return UiLayoutQuad{0, x, y, w, h, u, v, tw, th, kFull, kFull, kFull, kFull, false, false, false};
        };
        bar.quads.push_back(art(-256, -224, 512, 34, 0, 0, 256, 34));
        sub.quads.push_back(art(-256, -188, 300, 14, 0, 40, 256, 14));
        extra.quads.push_back(art(200, -220, 48, 26, 0, 60, 48, 26));
    }
    l.states = {title, bar, sub, extra};
    for (int s = 0; s < seqs; s++) l.seqs.push_back(UiLayoutSeq{{{static_cast<uint16_t>(s), 60}}, false});
    return l;
}

// The now-loading layouts: the dark ground, the running stripe, the label's
// place (its text part 0), the corner ball and the frame line.
UiLayout nowLoading() {
    UiLayout l{0x10020, {"common_wind"}, {"wkl"}, {}, {}};
    UiLayoutState ground, stripe, label, ball, line;
    ground.quads.push_back(fillQuad(-256, -224, 512, 448, 0, 0, 0, 96));
    for (int i = 0; i < 8; i++) {
        UiLayoutState s;
        s.quads.push_back(fillQuad(-256 + 64.0f * i, 196, 64, 4, 240, 200, 60, kFull));
        l.states.push_back(s);
    }
    label.texts.push_back(UiLayoutText{0, 0x12, 40, 176, 200, 24, 0, UI_NOWLOADING_LABEL_TEXT, 0});
    ball.quads.push_back(UiLayoutQuad{0, 64, 170, 30, 30, 128, 0, 46, 46, kFull, kFull, kFull, kFull, false, false, false});
    line.quads.push_back(fillQuad(-240, 204, 480, 1, 200, 210, 230, kFull));
    // States 0-7 the stripe's steps, then ground 8, label 9, ball 10, line 11;
    // the screen's five layouts play sequences 2, 1, 0, 3, 4 and put the
    // label on the third, so sequence 0 holds it.
    l.states.push_back(ground);
    l.states.push_back(label);
    l.states.push_back(ball);
    l.states.push_back(line);
    UiLayoutSeq run{{}, false};
    for (uint16_t i = 0; i < 8; i++) run.steps.push_back({i, 4});
    l.seqs = {{{{9, 60}}, false}, run, {{{8, 60}}, false}, {{{10, 60}}, false}, {{{11, 60}}, false}};
    return l;
}

// The team selection grid: per style a background holding the block
// anchors, block layouts with their title part and one emblem slot per
// region, and the team panel with its title, the arrows' anchor and the
// emblem grid's origin. Part ids are the ones the grid's tables name.
constexpr int kNoPart = -1;
constexpr float kEmblemStep = 36, kEmblemSide = 32;  ///< the grid's emblem spacing and picture size
struct GridBlock {
    uint16_t sequence, titlePart;
    int lines[2][5];  ///< emblem slot ids by line and column, kNoPart empty
};
struct GridStyle {
    uint16_t background;
    uint16_t anchors[3];
    int blocks;
    GridBlock block[3];
    int columns, rows;  ///< the team level's shape
};
const GridStyle kGridStyles[3] = {
    {0, {0, 1, 2}, 3,
     {{1, 0, {{4, 5, 6, 7, 8}, {kNoPart, kNoPart, kNoPart, kNoPart, kNoPart}}},
      {2, 1, {{10, 11, 12, 13, 14}, {15, 16, 17, kNoPart, kNoPart}}},
      {3, 2, {{19, 20, 21, 22, kNoPart}, {kNoPart, kNoPart, kNoPart, kNoPart, kNoPart}}}},
     5, 4},
    {4, {23, 24, 0}, 2,
     {{5, 3, {{26, 27, 28, 29, kNoPart}, {30, 31, 32, 33, kNoPart}}},
      {6, 4, {{35, 36, 37, 38, kNoPart}, {39, 40, 41, 42, kNoPart}}},
      {}},
     4, 5},
    {7, {43, 44, 45}, 3,
     {{8, 5, {{47, 48, 49, 50, kNoPart}, {51, 52, 53, 54, kNoPart}}},
      {9, 6, {{56, 57, 58, 59, kNoPart}, {60, 61, 62, 63, kNoPart}}},
      {10, 7, {{65, 66, 67, 68, kNoPart}, {kNoPart, kNoPart, kNoPart, kNoPart, kNoPart}}}},
     4, 5},
};
// The team panels: sequence, title part, team-name part (none for styles 1
// and 2), arrow anchor, emblem grid origin, and the grid's shape.
struct GridPanel {
    uint16_t sequence, titlePart;
    int namePart;
    uint16_t arrowPart, gridPart;
    int columns, rows;
};
constexpr GridPanel kGridPanels[2] = {{12, 8, 9, 70, 71, 5, 4}, {13, 10, kNoPart, 72, 73, 4, 5}};
constexpr uint16_t kGridDimSequence = 11;  ///< the ground the grid may be laid over

int blockLines(const GridBlock& b) { return b.lines[1][0] == kNoPart ? 1 : 2; }
constexpr float kBlockTitleH = 20, kBlockPad = 6, kBlockW = 5 * kEmblemStep + 2 * kBlockPad;
float blockHeight(const GridBlock& b) { return kBlockTitleH + blockLines(b) * kEmblemStep + kBlockPad; }

UiLayout teamGrid() {
    UiLayout l{0x102C2, {"common_wind"}, {"wkm"}, {}, {}};
    std::vector<std::pair<uint16_t, UiLayoutState>> bySeq;
    for (const GridStyle& st : kGridStyles) {
        // The background: a ground behind the blocks, the blocks' anchors one under another.
        UiLayoutState ground;
        float y = 0, total = 0;
        for (int k = 0; k < st.blocks; k++) total += blockHeight(st.block[k]) + 4;
        ground.quads.push_back(fillQuad(-kBlockPad, -kBlockPad, kBlockW + 2 * kBlockPad, total + 2 * kBlockPad, 8, 14, 30, 90));
        for (int k = 0; k < st.blocks; k++) {
            ground.slots.push_back(UiLayoutSlot{st.anchors[k], 0, y, kBlockW, blockHeight(st.block[k]), 0});
            y += blockHeight(st.block[k]) + 4;
        }
        bySeq.emplace_back(st.background, ground);
        for (int k = 0; k < st.blocks; k++) {
            const GridBlock& b = st.block[k];
            UiLayoutState s;
            s.quads.push_back(fillQuad(0, 0, kBlockW, blockHeight(b), 30, 48, 84, 110));
            s.quads.push_back(fillQuad(0, 0, kBlockW, kBlockTitleH, 20, 40, 80, 124));
            s.quads.push_back(fillQuad(0, kBlockTitleH, kBlockW, 1, 240, 200, 60, kFull));
            s.texts.push_back(UiLayoutText{0, 0x10, kBlockPad, 0, kBlockW - 2 * kBlockPad, kBlockTitleH, b.titlePart, 0, 0});
            for (int line = 0; line < 2; line++)
                for (int c = 0; c < 5; c++) {
                    if (b.lines[line][c] == kNoPart) continue;
                    const float ex = kBlockPad + c * kEmblemStep + (kEmblemStep - kEmblemSide) / 2;
                    const float ey = kBlockTitleH + 2 + line * kEmblemStep;
                    // The emblem's socket, then the slot its sprite is put on.
                    s.quads.push_back(fillQuad(ex - 1, ey - 1, kEmblemSide + 2, kEmblemSide + 2, 12, 20, 40, 110));
                    s.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(b.lines[line][c]), ex, ey, kEmblemSide, kEmblemSide, -1});
                }
            bySeq.emplace_back(b.sequence, s);
        }
    }
    for (const GridPanel& p : kGridPanels) {
        const float gw = p.columns * kEmblemStep, gh = p.rows * kEmblemStep;
        const float w = gw + 2 * kBlockPad, h = kBlockTitleH + gh + kBlockPad + (p.namePart == kNoPart ? 0 : kBlockTitleH);
        UiLayoutState s;
        s.quads.push_back(fillQuad(0, 0, w, h, 30, 48, 84, 110));
        s.quads.push_back(fillQuad(0, 0, w, kBlockTitleH, 20, 40, 80, 124));
        s.quads.push_back(fillQuad(0, kBlockTitleH, w, 1, 240, 200, 60, kFull));
        s.texts.push_back(UiLayoutText{0, 0x11, kBlockPad, 0, w - 2 * kBlockPad, kBlockTitleH, p.titlePart, 0, 0});
        if (p.namePart != kNoPart)
            s.texts.push_back(UiLayoutText{0, 0x11, kBlockPad, kBlockTitleH + gh + kBlockPad, w - 2 * kBlockPad, kBlockTitleH,
                                           static_cast<uint16_t>(p.namePart), 0, 7});
        // The arrows sit either side of the panel's title, the grid under it.
        s.slots.push_back(UiLayoutSlot{p.arrowPart, 0, 0, w, kBlockTitleH, -1});
        s.slots.push_back(UiLayoutSlot{p.gridPart, kBlockPad, kBlockTitleH + 2, gw, gh, 0});
        bySeq.emplace_back(p.sequence, s);
    }
    UiLayoutState dim;
    dim.quads.push_back(fillQuad(-256, -224, 512, 448, 0, 0, 0, 64));
    bySeq.emplace_back(kGridDimSequence, dim);
    // One state and one sequence each, in sequence order.
    std::sort(bySeq.begin(), bySeq.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < bySeq.size(); i++) {
        l.states.push_back(bySeq[i].second);
        l.seqs.push_back(UiLayoutSeq{{{static_cast<uint16_t>(i), 60}}, false});
    }
    return l;
}

// The software keyboard, member 0 of its pack: a column of five page tabs,
// 5 rows of 15 keys in three groups of five, a column of five buttons; the
// sequences the editor makes its nine layouts from.
constexpr float kKeyW = 22, kKeyH = 24, kTabW = 56, kButtonW = 70, kGap = 4;
constexpr float kKeysX = kTabW + kGap, kButtonsX = kKeysX + 15 * kKeyW + kGap;
constexpr float kBoardW = kButtonsX + kButtonW, kBoardH = 5 * kKeyH;
constexpr uint16_t kKeyTabPart = 0, kPhrasePageNumberPart = 5, kFirstKeyPart = 7, kFirstPhrasePart = 82,
                   kFirstButtonPart = 87, kFirstLabelPart = 92, kFieldPart = 96, kOverlayPart = 97;
constexpr uint32_t kKeyboardLabels[4] = {0x01F60001, 0x01F60002, 0x01F60000, 0x01F60008};  ///< tabs, keys, field, hint
constexpr int kKeyboardAnchors = 11;  ///< placements n = 0..10: grid at slot n + 1, field at n + 12
constexpr uint8_t kKeyTextColour = 2, kLabelColour = 0;  ///< menu colours: normal key, white label

UiLayout keyboard() {
    UiLayout l{0x10300, {"common_wind"}, {"wkm"}, {}, {}};
    std::vector<std::vector<UiLayoutState>> seqStates(9);
    // 0: the body, a plate under the three columns with a cap per cell.
    UiLayoutState body;
    body.quads.push_back(fillQuad(-6, -22, kBoardW + 12, kBoardH + 28, 14, 24, 46, 118));
    for (int r = 0; r < 5; r++) {
        body.quads.push_back(fillQuad(1, r * kKeyH + 1, kTabW - 2, kKeyH - 2, 70, 90, 124, 124));
        for (int c = 0; c < 15; c++)
            body.quads.push_back(fillQuad(kKeysX + c * kKeyW + 1, r * kKeyH + 1, kKeyW - 2, kKeyH - 2, 66, 72, 84, 124));
        body.quads.push_back(fillQuad(kButtonsX + 1, r * kKeyH + 1, kButtonW - 2, kKeyH - 2, 70, 90, 124, 124));
    }
    seqStates[0] = {body};
    // 1 and 2: the panels over the keys, the second (phrase page) one bar a phrase.
    UiLayoutState keysPanel, phrasePanel;
    keysPanel.quads.push_back(fillQuad(kKeysX - 2, -2, 15 * kKeyW + 4, kBoardH + 4, 240, 200, 60, 24));
    phrasePanel.quads.push_back(fillQuad(kKeysX, 0, 15 * kKeyW, kBoardH, 14, 24, 46, kFull));
    for (int r = 0; r < 5; r++)
        phrasePanel.quads.push_back(fillQuad(kKeysX + 1, r * kKeyH + 1, 15 * kKeyW - 2, kKeyH - 2, 66, 72, 84, 124));
    seqStates[1] = {keysPanel};
    seqStates[2] = {phrasePanel};
    // 3: the cursor's size by step: tab, button, key, phrase (part 0).
    const float sizes[4][2] = {{kTabW, kKeyH}, {kButtonW, kKeyH}, {kKeyW, kKeyH}, {15 * kKeyW, kKeyH}};
    for (const auto& sz : sizes) {
        UiLayoutState s;
        s.slots.push_back(UiLayoutSlot{0, 0, 0, sz[0], sz[1], 0});
        seqStates[3].push_back(s);
    }
    // 4: the cursor's origin by step: tab column, button column, then the
    // key groups of five, their part 1 as wide as one key column step.
    const float origins[5][2] = {{0, kTabW}, {kButtonsX, kButtonW}, {kKeysX, kKeyW}, {kKeysX + 5 * kKeyW, kKeyW},
                                 {kKeysX + 10 * kKeyW, kKeyW}};
    for (const auto& o : origins) {
        UiLayoutState s;
        s.slots.push_back(UiLayoutSlot{1, o[0], 0, o[1], kKeyH, 2});
        seqStates[4].push_back(s);
    }
    // 5: every text of the grid.
    UiLayoutState texts;
    constexpr uint8_t kCentre = 0x11;  ///< centred both ways
    for (uint16_t r = 0; r < 5; r++) {
        texts.texts.push_back(UiLayoutText{0, kCentre, 0, r * kKeyH, kTabW, kKeyH, static_cast<uint16_t>(kKeyTabPart + r), 0, kKeyTextColour});
        for (uint16_t c = 0; c < 15; c++)
            texts.texts.push_back(UiLayoutText{0, kCentre, kKeysX + c * kKeyW, r * kKeyH, kKeyW, kKeyH,
                                               static_cast<uint16_t>(kFirstKeyPart + r * 15 + c), 0, kKeyTextColour});
        texts.texts.push_back(UiLayoutText{0, 0x18, kKeysX + 8, r * kKeyH, 15 * kKeyW - 16, kKeyH,
                                           static_cast<uint16_t>(kFirstPhrasePart + r), 0, kKeyTextColour});
        texts.texts.push_back(UiLayoutText{0, kCentre, kButtonsX, r * kKeyH, kButtonW, kKeyH,
                                           static_cast<uint16_t>(kFirstButtonPart + r), 0, kKeyTextColour});
    }
    texts.texts.push_back(UiLayoutText{0, 0x1A, kKeysX, kBoardH, 15 * kKeyW, 18, kPhrasePageNumberPart, 0, kLabelColour});
    const float labels[4][3] = {{0, kTabW, -20}, {kKeysX, 15 * kKeyW, -20}, {kButtonsX, kButtonW, -20}, {0, kKeysX, kBoardH}};
    for (uint16_t i = 0; i < 4; i++)
        texts.texts.push_back(UiLayoutText{0, static_cast<uint8_t>(i == 3 ? 0x18 : 0x10), labels[i][0], labels[i][2],
                                           labels[i][1] + (i == 3 ? 15 * kKeyW : 0), 18,
                                           static_cast<uint16_t>(kFirstLabelPart + i), kKeyboardLabels[i], kLabelColour});
    seqStates[5] = {texts};
    // 6: the field's frame; its part 96 is the text box (the text sits 36 in, 4 down).
    UiLayoutState field;
    field.quads.push_back(fillQuad(0, 0, 440, 28, 200, 210, 230, kFull));
    field.quads.push_back(fillQuad(1, 1, 438, 26, 10, 16, 30, 124));
    field.slots.push_back(UiLayoutSlot{kFieldPart, 36, 4, 400, 20, 1});
    seqStates[6] = {field};
    // 7: the overlay over the field, kept hidden, with its one text.
    UiLayoutState overlay;
    overlay.quads.push_back(fillQuad(0, 0, 440, 28, 0, 0, 0, 64));
    overlay.texts.push_back(UiLayoutText{0, kCentre, 0, 0, 440, 28, kOverlayPart, 0, kLabelColour});
    seqStates[7] = {overlay};
    // 8: where the screens put the grid (slot n + 1) and the field (n + 12),
    // from the top of the screen down.
    UiLayoutState anchors;
    for (int n = 0; n < kKeyboardAnchors; n++) {
        const float y = -120 + 12.0f * n;
        anchors.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(n + 1), -kBoardW / 2, y + 56, kBoardW, kBoardH, 0});
        anchors.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(n + 12), -220, y, 440, 28, 0});
    }
    seqStates[8] = {anchors};
    for (const std::vector<UiLayoutState>& states : seqStates) {
        UiLayoutSeq q{{}, false};
        for (const UiLayoutState& s : states) {
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(s);
        }
        l.seqs.push_back(q);
    }
    return l;
}

void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
int16_t fixed(float v) { return static_cast<int16_t>(std::lround(v * 16)); }  ///< 1/16 pixel

size_t grow(PackBytes& b, size_t n) {
    const size_t at = b.size();
    b.resize(at + n, 0);
    return at;
}
// A list: u32 count, u32 offset of a table of offsets; the items follow.
size_t list(PackBytes& b, size_t header, size_t count) {
    put32(b, header, static_cast<uint32_t>(count));
    const size_t table = grow(b, 4 * count);
    put32(b, header + 4, count ? static_cast<uint32_t>(table) : 0);
    return table;
}
}  // namespace

// A backdrop: each sequence shows its own full-screen ground, a deep blue
// that lightens a little from one sequence to the next.
UiLayout backdrop(uint32_t id, int seqs) {
    UiLayout l{id, {"common_wind"}, {"wkl"}, {}, {}};
    for (int s = 0; s < seqs; s++) {
        UiLayoutState ground;
        const int lift = 6 * s;
        ground.quads.push_back(fillQuad(-256, -224, 512, 448, 16 + lift, 32 + lift, 72 + lift, kFull));
        l.states.push_back(ground);
        l.seqs.push_back(UiLayoutSeq{{{static_cast<uint16_t>(s), 60}}, false});
    }
    return l;
}

// The team rating chart: a ground with the pentagon's web drawn on it
// (sequence 0), the five axis labels beside the pentagon's corners
// (sequence 1, text parts 0..4) and its geometry (sequence 2): slot 0 the
// centre, slots 1, 3, 5, 4, 2 the corners of axes 0..4, clockwise from the top.
constexpr uint32_t kRatingChart = 0x10289;
constexpr float kChartSize = 120, kChartRadius = 36, kChartLabelW = 80, kChartLabelH = 14;
constexpr float kChartLabelGap = 5;    ///< between a corner and its label
constexpr float kChartLabelInset = 12;  ///< a lower label reaches back under its corner
constexpr uint16_t kChartAxisSlot[5] = {1, 3, 5, 4, 2};
// Label alignment, centred vertically: left, centred, right.
constexpr uint8_t kAlignLeft = 0x10, kAlignCentre = 0x11, kAlignRight = 0x12;
UiLayout ratingChart() {
    UiLayout l{kRatingChart, {"common_wind"}, {"wkm"}, {}, {}};
    const float c = kChartSize / 2;
    UiLayoutState ground, labels, geometry;
    ground.quads.push_back(fillQuad(0, 0, kChartSize, kChartSize, 8, 14, 30, 90));
    geometry.slots.push_back(UiLayoutSlot{0, c, c, 1, 1, 0});
    float vx[5], vy[5];
    for (int k = 0; k < 5; k++) {
        const double a = (-90.0 + 72.0 * k) * 3.14159265358979 / 180.0;
        vx[k] = c + float(kChartRadius * std::cos(a));
        vy[k] = c + float(kChartRadius * std::sin(a));
        geometry.slots.push_back(UiLayoutSlot{kChartAxisSlot[k], vx[k], vy[k], 1, 1, 0});
    }
    // The web: spokes, the half-way ring and the rim, so that a polygon reads against its axes.
    for (int k = 0; k < 5; k++) {
        const int n = (k + 1) % 5;
        ground.quads.push_back(lineQuad(c, c, vx[k], vy[k], 1, 60, 70, 100, 70));
        ground.quads.push_back(lineQuad(c + (vx[k] - c) / 2, c + (vy[k] - c) / 2, c + (vx[n] - c) / 2,
                                        c + (vy[n] - c) / 2, 1, 60, 70, 100, 70));
        ground.quads.push_back(lineQuad(vx[k], vy[k], vx[n], vy[n], 1, 90, 100, 128, 110));
    }
    // Labels beside their corners: the top one above, the side ones outward,
    // the lower two below and apart so that neither covers the other.
    for (int k = 0; k < 5; k++) {
        float lx = vx[k] - kChartLabelW / 2, ly = vy[k] - kChartLabelH / 2;
        uint8_t align = kAlignCentre;
        if (k == 0) {
            ly = vy[k] - kChartLabelGap - kChartLabelH;
        } else if (k == 1) {
            lx = vx[k] + kChartLabelGap;
            align = kAlignLeft;
        } else if (k == 4) {
            lx = vx[k] - kChartLabelGap - kChartLabelW;
            align = kAlignRight;
        } else {
            ly = vy[k] + kChartLabelGap;
            lx = k == 2 ? vx[k] - kChartLabelInset : vx[k] + kChartLabelInset - kChartLabelW;
            align = k == 2 ? kAlignLeft : kAlignRight;
        }
        labels.texts.push_back(UiLayoutText{0, align, lx, ly, kChartLabelW, kChartLabelH, static_cast<uint16_t>(k),
                                            UI_RATING_AXIS_TEXT + uint32_t(k), 0});
    }
    for (UiLayoutState* s : {&ground, &labels, &geometry}) {
        l.states.push_back(*s);
        l.seqs.push_back(UiLayoutSeq{{{static_cast<uint16_t>(l.states.size() - 1), 60}}, false});
    }
    return l;
}

// The match overlay's style layout. Sequence 0 the scoreboard: its eight
// steps (score and clock, score with the text before the kick-off, score
// alone, clock alone, clock text alone; the layouts with changed ends look
// the same), each holding the six text parts (left and right score, period,
// minutes, seconds, the text before the kick-off) and the emblem places 0 to
// 3. Sequence 1 the score pop-up sliding up into its place (names 0 and 1,
// emblems 0 and 1, the score digits' places 2 to 5). Sequence 2 the notices'
// ten pictures. Sequence 3 the two-number panel. Sequences 4 to 6 the
// substitution displays (below).
constexpr uint32_t kOverlayKickOffText = 0x000B0030;
// The value caption's format and the player card's labels.
constexpr uint32_t kOverlayValueFormat = 0x000B0080, kOverlayCardAge = 0x000B0081, kOverlayCardHeight = 0x000B0082,
                   kOverlayCardGoals = 0x000B0083;
// Sequence 2 notice A, the referee's captions by value (0 and 7, which end a
// held caption, and the unused 8 and 9 show nothing); sequence 7 notice B,
// the added-time board by minutes, 0 to 9.
constexpr uint32_t kNoticePictures = 10;
constexpr uint32_t kNoticeAText = 0x000B0060, kNoticeBText = 0x000B0070;
constexpr bool kNoticeAWorded[kNoticePictures] = {false, true, true, true, true, true, true, false, false, false};
constexpr bool kNoticeBWorded[kNoticePictures] = {true, true, true, true, true, true, true, true, true, true};
constexpr float kNoticeX = 44, kNoticeW = 200;
constexpr float kPopupDigitX = 98, kPopupDigitW = 13;
// The emblems and digits sit nearer than the boxes they are drawn on.
constexpr int16_t kOverlayNear = -10;
// The controller label of side 0 and side 1, clear of the notices above.
constexpr float kOverlayLabelX[2] = {152, 200}, kOverlayLabelY = -184, kOverlayLabelW = 44;
UiLayout overlayStyle(uint32_t id) {
    UiLayout l{id, {"common_wind"}, {"wkm"}, {}, {}};
    constexpr float y = -210, h = 24;
    enum : int { SCORE = 1, CLOCK = 2, COLON = 4, KICKOFF = 8 };
    constexpr int kBoard[8] = {SCORE | CLOCK | COLON, SCORE | CLOCK | COLON, SCORE | CLOCK | KICKOFF,
                               SCORE | CLOCK | KICKOFF, SCORE, SCORE, CLOCK | COLON, CLOCK | KICKOFF};
    for (int look : kBoard) {
        UiLayoutState st;
        if (look & SCORE) {
            st.quads.push_back(fillQuad(-244, -212, 112, 28, 14, 30, 70, 110));
            st.quads.push_back(fillQuad(-244, -184, 112, 2, 240, 200, 60, kFull));
            st.quads.push_back(fillQuad(-191, -199, 6, 2, kFull, kFull, kFull, kFull));
        }
        if (look & CLOCK) {
            st.quads.push_back(fillQuad(-130, -212, 92, 28, 6, 12, 30, 110));
            st.quads.push_back(fillQuad(-130, -184, 92, 2, 200, 210, 230, kFull));
        }
        if (look & COLON) {
            st.quads.push_back(fillQuad(-67, -203, 2, 2, kFull, kFull, kFull, kFull));
            st.quads.push_back(fillQuad(-67, -195, 2, 2, kFull, kFull, kFull, kFull));
        }
        st.texts = {UiLayoutText{0, 0x12, -214, y, 22, h, 0, 0, 0}, UiLayoutText{0, 0x10, -183, y, 22, h, 1, 0, 0},
                    UiLayoutText{0, 0x11, -128, y, 36, h, 2, 0, 0}, UiLayoutText{0, 0x12, -91, y, 22, h, 3, 0, 0},
                    UiLayoutText{0, 0x10, -63, y, 22, h, 4, 0, 0},
                    UiLayoutText{0, 0x11, -128, y, 88, h, 5, kOverlayKickOffText, 0}};
        st.slots = {UiLayoutSlot{0, -240, -210, 24, 24, kOverlayNear}, UiLayoutSlot{1, -160, -210, 24, 24, kOverlayNear},
                    UiLayoutSlot{2, -240, -210, 24, 24, kOverlayNear}, UiLayoutSlot{3, -160, -210, 24, 24, kOverlayNear}};
        l.states.push_back(st);
    }
    UiLayoutSeq board{{}, true};
    for (uint16_t i = 0; i < 8; i++) board.steps.push_back({i, 60});
    constexpr float kSlide[6] = {120, 80, 48, 24, 8, 0};
    UiLayoutSeq popup{{}, true};
    for (float dy : kSlide) {
        UiLayoutState st;
        st.quads.push_back(fillQuad(-140, 110 + dy, 280, 62, 14, 30, 70, 116));
        st.quads.push_back(fillQuad(-140, 110 + dy, 280, 2, 240, 200, 60, kFull));
        st.quads.push_back(fillQuad(-140, 141 + dy, 280, 1, 200, 210, 230, 80));
        st.texts = {UiLayoutText{0, 0x10, -106, 114 + dy, 190, h, 0, 0, 0},
                    UiLayoutText{0, 0x10, -106, 144 + dy, 190, h, 1, 0, 0}};
        st.slots = {UiLayoutSlot{0, -134, 114 + dy, 24, 24, kOverlayNear}, UiLayoutSlot{1, -134, 144 + dy, 24, 24, kOverlayNear}};
        // Each side's score digits: the tens place, where a lone digit stands too, then the ones.
        for (uint16_t side = 0; side < 2; side++)
            for (uint16_t place = 0; place < 2; place++)
                st.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(2 + 2 * side + place), kPopupDigitX + kPopupDigitW * place,
                                                116 + 30 * side + dy, kPopupDigitW, h, kOverlayNear});
        popup.steps.push_back({static_cast<uint16_t>(l.states.size()), 4});
        l.states.push_back(st);
    }
    // The notices take the layout's one colour, so a plate is a solid quad
    // (a filtered one blends the sheet's dark texels in as a gradient) and
    // its words are text part 0, which every step holds (a step without it
    // would drop the part). A step without words draws no plate.
    auto noticeSeq = [&](uint32_t firstText, const bool* worded) {
        UiLayoutSeq q{{}, true};
        for (uint32_t k = 0; k < kNoticePictures; k++) {
            UiLayoutState st;
            if (worded[k])
                st.quads.push_back(UiLayoutQuad{0, kNoticeX, -212, kNoticeW, h, kFillU + 1, kFillV + 1, 0, 0, kFull, kFull,
                                                kFull, kFull, false, false, false});
            st.texts = {UiLayoutText{0, 0x19, kNoticeX, -212, kNoticeW, h, 0, worded[k] ? firstText + k : 0, 0, kOverlayNear}};
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(st);
        }
        return q;
    };
    const UiLayoutSeq notices = noticeSeq(kNoticeAText, kNoticeAWorded);
    // The two-number panel: a small box with its two numbers, parts 0 and 1.
    UiLayoutState pair;
    pair.quads.push_back(fillQuad(132, -180, 112, 24, 14, 30, 70, 110));
    pair.texts = {UiLayoutText{0, 0x12, 136, -180, 44, h, 0, 0, 0}, UiLayoutText{0, 0x10, 196, -180, 44, h, 1, 0, 0}};
    UiLayoutSeq pairSeq{{{static_cast<uint16_t>(l.states.size()), 60}}, true};
    l.states.push_back(pair);
    // Sequence 4 the substitution caption, one step per count (one or two
    // substitutions): for substitution i its box, its emblem at slot i and
    // its two rows (going off, coming on), each a number and a name at text
    // parts 4i + 2r and 4i + 2r + 1.
    UiLayoutSeq caption{{}, true};
    for (int count = 1; count <= 2; count++) {
        UiLayoutState st;
        // Every step holds both substitutions' parts (a box is built from its
        // first step); only the boxes of the count are drawn.
        for (int i = 0; i < 2; i++) {
            const float top = 100 + 58 * float(i);
            if (i < count) {
                st.quads.push_back(fillQuad(-244, top, 290, 52, 14, 30, 70, 110));
                st.quads.push_back(fillQuad(-244, top + 52, 290, 2, 240, 200, 60, kFull));
            }
            st.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(i), -238, top + 14, 24, 24, kOverlayNear});
            for (int r = 0; r < 2; r++) {
                const float y = top + 2 + 24 * float(r);
                const auto part = static_cast<uint16_t>(4 * i + 2 * r);
                st.texts.push_back(UiLayoutText{0, 0x12, -208, y, 30, h, part, 0, 0});
                st.texts.push_back(UiLayoutText{0, 0x10, -170, y, 210, h, static_cast<uint16_t>(part + 1), 0, 0});
            }
        }
        caption.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(st);
    }
    // Sequences 5 and 6 the substitution summary's left and right boxes, one
    // step per count (the longer list, 1 to 7): the emblem at slot 0, the
    // players who came on at text parts 0..6, those who went off at 7..13.
    UiLayoutSeq summary[2] = {{{}, true}, {{}, true}};
    for (int box = 0; box < 2; box++) {
        const float left = box == 0 ? -244 : 14;
        for (int count = 1; count <= 7; count++) {
            UiLayoutState st;
            st.quads.push_back(fillQuad(left, -150, 230, 32 + 22 * float(count), 14, 30, 70, 110));
            st.quads.push_back(fillQuad(left, -150 + 32 + 22 * float(count), 230, 2, 240, 200, 60, kFull));
            st.slots.push_back(UiLayoutSlot{0, left + 4, -146, 24, 24, kOverlayNear});
            for (int n = 0; n < 7; n++) {
                const float y = -120 + 22 * float(n);
                st.texts.push_back(UiLayoutText{0, 0x10, left + 4, y, 110, 22, static_cast<uint16_t>(n), 0, 0});
                st.texts.push_back(UiLayoutText{0, 0x10, left + 118, y, 110, 22, static_cast<uint16_t>(7 + n), 0, 0});
            }
            summary[box].steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(st);
        }
    }
    const UiLayoutSeq addedTime = noticeSeq(kNoticeBText, kNoticeBWorded);
    // Sequence 8 the value caption: the player's name at text part 0, the
    // value at part 1, whose own text is the value's format.
    UiLayoutState value;
    value.quads.push_back(fillQuad(-120, 124, 240, 26, 14, 30, 70, 110));
    value.quads.push_back(fillQuad(-120, 150, 240, 2, 240, 200, 60, kFull));
    value.texts = {UiLayoutText{0, 0x10, -116, 125, 150, h, 0, 0, 0},
                   UiLayoutText{0, 0x12, 36, 125, 80, h, 1, kOverlayValueFormat, 0}};
    UiLayoutSeq valueSeq{{{static_cast<uint16_t>(l.states.size()), 60}}, true};
    l.states.push_back(value);
    // Sequence 9 the selected-player caption: the position icon at slot 0,
    // the name at text part 0.
    UiLayoutState marker;
    marker.quads.push_back(fillQuad(-244, -176, 210, 24, 14, 30, 70, 110));
    marker.quads.push_back(fillQuad(-244, -152, 210, 2, 240, 200, 60, kFull));
    marker.slots = {UiLayoutSlot{0, -240, -171, 28, 15, kOverlayNear}};
    marker.texts = {UiLayoutText{0, 0x10, -208, -176, 170, h, 0, 0, 0}};
    UiLayoutSeq markerSeq{{{static_cast<uint16_t>(l.states.size()), 60}}, true};
    l.states.push_back(marker);
    // Sequence 10 the player card, step 1 with its goals row: slot 0 the
    // emblem, 1 the position icon, 2 and 3 the cards, 4 the injury icon;
    // text parts 0 number, 1 name, 2 age, 3 height, 4 goals and their
    // labels at 5 to 7. Both steps hold every part.
    UiLayoutSeq card{{}, true};
    for (int goals = 0; goals < 2; goals++) {
        UiLayoutState st;
        const float boxH = goals ? 94 : 72;
        st.quads.push_back(fillQuad(-244, 20, 210, boxH, 14, 30, 70, 116));
        st.quads.push_back(fillQuad(-244, 20 + boxH, 210, 2, 240, 200, 60, kFull));
        st.slots = {UiLayoutSlot{0, -240, 24, 24, 24, kOverlayNear}, UiLayoutSlot{1, -240, 52, 28, 15, kOverlayNear},
                    UiLayoutSlot{2, -240, 72, 10, 15, kOverlayNear}, UiLayoutSlot{3, -228, 72, 10, 15, kOverlayNear},
                    UiLayoutSlot{4, -214, 72, 15, 15, kOverlayNear}};
        st.texts = {UiLayoutText{0, 0x12, -214, 24, 28, h, 0, 0, 0},
                    UiLayoutText{0, 0x10, -182, 24, 146, h, 1, 0, 0},
                    UiLayoutText{0, 0x12, -166, 48, 26, 20, 2, 0, 0},
                    UiLayoutText{0, 0x12, -80, 48, 36, 20, 3, 0, 0},
                    UiLayoutText{0, 0x12, -150, 92, 30, 20, 4, 0, 0},
                    UiLayoutText{0, 0x10, -206, 48, 40, 20, 5, kOverlayCardAge, 0},
                    UiLayoutText{0, 0x10, -136, 48, 56, 20, 6, kOverlayCardHeight, 0},
                    UiLayoutText{0, 0x10, -206, 92, 56, 20, 7, kOverlayCardGoals, 0}};
        card.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(st);
    }
    l.seqs = {board, popup, notices, pairSeq, caption, summary[0], summary[1], addedTime, valueSeq, markerSeq, card};
    // Sequences 11 to 14 stand empty; 15 the controller label, one step per
    // side, both under the notices at the top right: text part 20 says what
    // the side's shown player is, part 21 is left for a heading.
    for (int unused = 11; unused < 15; unused++) {
        l.seqs.push_back({{{static_cast<uint16_t>(l.states.size()), 60}}, true});
        l.states.push_back(UiLayoutState{});
    }
    UiLayoutSeq label{{}, true};
    for (int side = 0; side < 2; side++) {
        const float x = kOverlayLabelX[side];
        UiLayoutState st;
        st.quads.push_back(fillQuad(x, kOverlayLabelY, kOverlayLabelW, h, 6, 12, 30, 110));
        st.quads.push_back(fillQuad(x, kOverlayLabelY + h, kOverlayLabelW, 2, 200, 210, 230, kFull));
        st.texts = {UiLayoutText{0, 0x11, x + 2, kOverlayLabelY, kOverlayLabelW - 4, h, 20, 0, 0},
                    UiLayoutText{0, 0x11, x + 2, kOverlayLabelY, kOverlayLabelW - 4, h, 21, 0, 0}};
        label.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(st);
    }
    l.seqs.push_back(label);
    return l;
}
constexpr uint32_t kOverlayStyleFirst = 0x101F5, kOverlayStyleLast = 0x10200, kOverlayCommon = 0x10201,
                   kOverlayPanels = 0x10242;

// The controlled-player panels' layout: sequence s the panel of
// screen corner s (0 bottom left, 1 bottom right), eight steps by what it
// shows: 0 name and controller mark, 1 all three, 2 name, 3 name and gauge,
// 4 controller mark, 5 mark and gauge, 6 gauge, 7 nothing. Every step holds
// every part at one place (slot 0 the panel's own rectangle, slot 1 the
// gauge's track, slot 2 the emblem; text 0 the number, 1 the name, 2 the
// controller mark); only the boxes drawn differ.
constexpr float kPanelW = 150, kPanelRowH = 22, kPanelGaugeH = 12, kPanelTop = 178;
// The computer's mark stands between its panel and the radar (61 units either
// side of the middle), clear of both.
constexpr float kPanelMarkW = 30, kPanelGaugeTrack = 124;
constexpr float kPanelLeft[2] = {-248, 98};
constexpr float kPanelMarkX[2] = {-248 + kPanelW + 4, 98 - 4 - kPanelMarkW};
constexpr uint32_t kPanelMarkText = 0x006C0002;  ///< "COM"
UiLayout overlayPanels() {
    UiLayout l{kOverlayPanels, {"common_wind"}, {"wkm"}, {}, {}};
    enum : int { NAME = 1, MARK = 2, GAUGE = 4 };
    constexpr int kShows[8] = {NAME | MARK, NAME | MARK | GAUGE, NAME, NAME | GAUGE, MARK, MARK | GAUGE, GAUGE, 0};
    for (int corner = 0; corner < 2; corner++) {
        const float x = kPanelLeft[corner], gaugeY = kPanelTop + kPanelRowH;
        UiLayoutSeq q{{}, false};
        for (int shows : kShows) {
            UiLayoutState st;
            const float top = shows & NAME ? kPanelTop : gaugeY;
            const float h = (shows & NAME ? kPanelRowH : 0) + (shows & GAUGE ? kPanelGaugeH : 0);
            if (h > 0) {
                st.quads.push_back(fillQuad(x, top, kPanelW, h, 14, 30, 70, 110));
                st.quads.push_back(fillQuad(x, top + h, kPanelW, 2, 240, 200, 60, kFull));
            }
            if (shows & MARK) {
                st.quads.push_back(fillQuad(kPanelMarkX[corner], kPanelTop, kPanelMarkW, kPanelRowH, 70, 20, 20, 110));
                st.quads.push_back(fillQuad(kPanelMarkX[corner], kPanelTop + kPanelRowH, kPanelMarkW, 2, 200, 210, 230, kFull));
            }
            st.slots = {UiLayoutSlot{0, x, top, kPanelW, h > 0 ? h : 1, 0},
                        UiLayoutSlot{1, x + (kPanelW - kPanelGaugeTrack) / 2, gaugeY + 3, kPanelGaugeTrack, 6, kOverlayNear},
                        UiLayoutSlot{2, x + 3, kPanelTop + 1, 20, 20, kOverlayNear}};
            st.texts = {UiLayoutText{0, 0x12, x + 24, kPanelTop, 24, kPanelRowH, 0, 0, 0},
                        UiLayoutText{0, 0x10, x + 52, kPanelTop, kPanelW - 54, kPanelRowH, 1, 0, 0},
                        UiLayoutText{0, 0x11, kPanelMarkX[corner], kPanelTop, kPanelMarkW, kPanelRowH, 2, kPanelMarkText, 0}};
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    }
    return l;
}

// The overlay's common layout, the online match's pieces: sequence 0 the
// pause reservation banner, 1 its anchors (slot 0 above the left panel,
// slot 1 above the right, by step 0 name plate and mark, 1 plate, 2 mark,
// 3 neither: the panel's top is lower without both), 2 and 3 a peer's
// steady and flashing indicator, 4 their frame (slots 2 and 3 the left and
// right pair, text parts 4 and 5 the counts on the steady ones; step 0
// beside the score, 2 without it), 5 the banner's pulsing mark (step 0 a
// tab above the banner, step 1 in the banner's place). The banner, the
// mark and the indicators are drawn from their own origin: the elements
// move them onto the anchors.
constexpr float kBannerW = 170, kBannerRowH = 22, kBannerH = 2 * kBannerRowH, kBannerGap = 4;
constexpr float kBannerAnchorX[2] = {-248, 248 - kBannerW};
constexpr float kPeerBoxW = 20, kPeerFlashW = 12, kPeerGap = 2, kPeerY = -210;
// Left and right pairs: in the gap between the clock and the notices while
// the score shows, the left pair in the scoreboard's corner without it.
constexpr float kPeerPairX[3][2] = {{-34, 4}, {-34, 4}, {-244, 4}};
constexpr uint32_t kBannerHeadingText = 0x000C0001;  ///< "PAUSE"
UiLayout overlayCommon() {
    UiLayout l{kOverlayCommon, {"common_wind"}, {"wkm"}, {}, {}};
    auto seq = [&l](const std::vector<UiLayoutState>& states, bool once, uint16_t frames) {
        UiLayoutSeq q{{}, once};
        for (const UiLayoutState& st : states) {
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), frames});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    };
    // 0: the heading and what was reserved on the top row, the restart kind
    // and the pauses left below.
    UiLayoutState banner;
    banner.quads.push_back(fillQuad(0, 0, kBannerW, kBannerH, 14, 30, 70, 116));
    banner.quads.push_back(fillQuad(0, kBannerRowH, kBannerW, 1, 200, 210, 230, 80));
    banner.quads.push_back(fillQuad(0, kBannerH, kBannerW, 2, 240, 200, 60, kFull));
    banner.texts = {UiLayoutText{0, 0x10, 4, 0, 52, kBannerRowH, 0, kBannerHeadingText, 0},
                    UiLayoutText{0, 0x10, 4, kBannerRowH, kBannerW - 34, kBannerRowH, 1, 0, 0},
                    UiLayoutText{0, 0x12, 58, 0, kBannerW - 62, kBannerRowH, 2, 0, 0},
                    UiLayoutText{0, 0x12, kBannerW - 28, kBannerRowH, 24, kBannerRowH, 3, 0, 0}};
    seq({banner}, true, 60);
    // 1: the anchors by the side bars' pieces.
    std::vector<UiLayoutState> anchors;
    for (int step = 0; step < 4; step++) {
        const float top = (step == 3 ? kPanelTop + kPanelRowH : kPanelTop) - kBannerGap - kBannerH;
        UiLayoutState a;
        for (uint16_t side = 0; side < 2; side++)
            a.slots.push_back(UiLayoutSlot{side, kBannerAnchorX[side], top, kBannerW, kBannerH, 0});
        anchors.push_back(a);
    }
    seq(anchors, true, 60);
    // 2 and 3: the steady box the count stands on, the flash beside it.
    UiLayoutState steady;
    steady.quads.push_back(fillQuad(0, 0, kPeerBoxW, kPeerBoxW, 20, 70, 40, 116));
    steady.quads.push_back(fillQuad(0, kPeerBoxW, kPeerBoxW, 2, 240, 200, 60, kFull));
    seq({steady}, true, 60);
    std::vector<UiLayoutState> flash;
    for (uint8_t lit : {uint8_t(kFull), uint8_t(40)}) {
        UiLayoutState f;
        f.quads.push_back(fillQuad(kPeerBoxW + kPeerGap, 0, kPeerFlashW, kPeerBoxW + 2, 240, 200, 60, lit));
        flash.push_back(f);
    }
    seq(flash, false, 8);
    // 4: the pairs' places and the counts over the steady boxes.
    std::vector<UiLayoutState> frames;
    for (const auto& pair : kPeerPairX) {
        UiLayoutState f;
        for (uint16_t side = 0; side < 2; side++) {
            f.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(2 + side), pair[side], kPeerY,
                                           kPeerBoxW + kPeerGap + kPeerFlashW, kPeerBoxW, 0});
            f.texts.push_back(UiLayoutText{0, 0x11, pair[side], kPeerY, kPeerBoxW, kPeerBoxW,
                                           static_cast<uint16_t>(4 + side), 0, 0, kOverlayNear});
        }
        frames.push_back(f);
    }
    seq(frames, true, 60);
    // 5: the mark's tab; both steps hold both of its words.
    std::vector<UiLayoutState> marks;
    for (float y : {-kBannerRowH - kBannerGap, kBannerRowH}) {
        UiLayoutState m;
        m.quads.push_back(fillQuad(0, y, kBannerW, kBannerRowH, 120, 30, 20, 116));
        m.texts = {UiLayoutText{0, 0x10, 4, y, kBannerW / 2 - 4, kBannerRowH, 6, 0, 0},
                   UiLayoutText{0, 0x12, kBannerW / 2, y, kBannerW / 2 - 4, kBannerRowH, 7, 0, 0}};
        marks.push_back(m);
    }
    seq(marks, true, 60);
    return l;
}

// The pause screens' layout: the pause menu (sequences 0-7), the waiting
// dialog (8-12), the set-piece taker page (16) and its four taker markers
// (18-21). Depths: the panels behind the menu cursor (3500), the texts in
// front of it; the darkening sprite sits behind the panel.
constexpr uint32_t kPauseLayout = 0x10203;
constexpr float kPauseX = -140, kPauseW = 280, kPauseRowY = -150, kPauseRowH = 19;
constexpr int kPauseRowsMost = 17, kPauseItemSteps = 13, kPauseShadowSteps = 11, kPauseRowSteps = 12;
constexpr int16_t kPanelZ = 4000, kBandZ = 3700, kTextZ = -300, kAnchorZ = 4000;
// The taker page over the whole menu: its panel in front of the menu's texts.
constexpr int16_t kTakerZ = 3300, kTakerTextZ = -1000, kMarkerZ = 3200;
constexpr float kTakerX = -236, kTakerRowY = -150, kTakerRowH = 20, kTakerW = 300;
constexpr uint32_t kTakerCaptionText = 0x000F0020, kPauseHeadingText = 0x000C0001;
// The pickers' titles, the drills' names and the practice rows' labels.
constexpr uint32_t kSpeedTitleText = 0xc0014, kDrillTitleText = 0xd0005, kDrillText = 0xd0006,
                   kPracticeTitleText = 0xd0025, kPracticeLabelText = 0xd0060, kDisplayTitleText = 0xf0000,
                   kCameraTitleText = 0xc0021, kCameraLabelText = 0xe0019;
constexpr uint16_t kPickerTitlePart = 0;
constexpr float kPickerTitleY = -36, kPickerArrowL = 60, kPickerArrowR = 212;
// A solid quad: every corner samples the middle of the sheet's 2 x 2 white
// texels, so filtering never blends in a neighbour.
UiLayoutQuad solidQuad(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return UiLayoutQuad{0, x, y, w, h, kFillU + 1, kFillV + 1, 0, 0, r, g, b, a, false, false, false};
}
UiLayoutState layer(int16_t z) {
    UiLayoutState s;
    s.z = z;
    return s;
}
UiLayout pauseLayout() {
    UiLayout l{kPauseLayout, {"common_wind"}, {"wkm"}, {}, {}};
    auto seq = [&l](const std::vector<UiLayoutState>& states) {
        UiLayoutSeq q{{}, false};
        for (const UiLayoutState& st : states) {
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    };
    const float rowW = kPauseW - 8, rowX = kPauseX + 4;
    // 0: the menu's panel.
    UiLayoutState panel = layer(kPanelZ);
    panel.quads.push_back(solidQuad(kPauseX - 10, -190, kPauseW + 20, 404, 10, 20, 48, 116));
    panel.quads.push_back(solidQuad(kPauseX - 10, -190, kPauseW + 20, 2, 120, 100, 30, kFull));
    panel.quads.push_back(solidQuad(kPauseX - 10, 212, kPauseW + 20, 2, 120, 100, 30, kFull));
    panel.slots.push_back(UiLayoutSlot{0, kPauseX - 10, -190, kPauseW + 20, 404, kPanelZ});
    seq({panel});
    // 1: the heading bar by frame step (offline, online, mode five); its anchor the first row.
    std::vector<UiLayoutState> frames;
    for (int k = 0; k < 3; k++) {
        UiLayoutState f = layer(kPanelZ - 50);
        const uint8_t tint = static_cast<uint8_t>(40 + 20 * k);
        f.quads.push_back(solidQuad(kPauseX - 10, -188, kPauseW + 20, 30, uint8_t(tint / 2), 25, 50, 120));
        f.slots.push_back(UiLayoutSlot{0, rowX, kPauseRowY, rowW, kPauseRowH, kAnchorZ});
        frames.push_back(f);
    }
    seq(frames);
    // 2: the rows' anchor: the menu's rows by frame step, the taker list's from step 6.
    // The pickers over the menu's rows: drill 4, speed 5, practice options 10
    // and 11 (by its first row).
    std::vector<UiLayoutState> rows;
    for (int k = 0; k < kPauseRowSteps; k++) {
        UiLayoutState r = layer(0);
        if (k == 6 || k == 7) r.slots.push_back(UiLayoutSlot{0, kTakerX, kTakerRowY, kTakerW, kTakerRowH, 0});
        else r.slots.push_back(UiLayoutSlot{0, rowX, kPauseRowY, rowW, kPauseRowH, 0});
        rows.push_back(r);
    }
    seq(rows);
    // 3: the taker list's rows (step 0); the pickers' cursor rows: the drill's
    // first option (4), the practice options' first row by first row (10, 11).
    std::vector<UiLayoutState> cursorRows;
    for (int k = 0; k < kPauseRowSteps; k++) {
        UiLayoutState r = layer(0);
        if (k == 4 || k == 5 || k == 10 || k == 11)
            r.slots.push_back(UiLayoutSlot{0, rowX, kPauseRowY + kPauseRowH * (k == 11 ? 1 : 0), rowW, kPauseRowH, 0});
        else r.slots.push_back(UiLayoutSlot{0, kTakerX, kTakerRowY, kTakerW, kTakerRowH, 0});
        cursorRows.push_back(r);
    }
    seq(cursorRows);
    // 4: the line under the heading.
    UiLayoutState rule = layer(kPanelZ - 60);
    rule.quads.push_back(solidQuad(kPauseX, -157, kPauseW, 1, 120, 100, 30, kFull));
    seq({rule});
    // 5: the texts by item count 5..17: rows 2..19, the heading (0), the
    // paused-by line (1), the online lines (20, 21).
    std::vector<UiLayoutState> items;
    for (int k = 0; k < kPauseItemSteps; k++) {
        UiLayoutState it = layer(kBandZ);
        for (int r = 0; r < kPauseRowsMost + 1; r++)
            it.texts.push_back(UiLayoutText{0, 0x11, rowX, kPauseRowY + kPauseRowH * r, rowW, kPauseRowH,
                                            static_cast<uint16_t>(2 + r), 0, 0, kTextZ});
        it.texts.push_back(UiLayoutText{0, 0x11, kPauseX, -186, kPauseW, 26, 0, kPauseHeadingText, 0, kTextZ});
        it.texts.push_back(UiLayoutText{0, 0x11, kPauseX, 190, kPauseW, 20, 1, 0, 0, kTextZ});
        for (int r = 0; r < 2; r++)
            it.texts.push_back(UiLayoutText{0, 0x11, rowX, kPauseRowY + kPauseRowH * (11 + r), rowW, kPauseRowH,
                                            static_cast<uint16_t>(20 + r), 0, 0, kTextZ});
        items.push_back(it);
    }
    seq(items);
    // 6: the light band behind the rows and its shadow by item count (step
    // 10, the most, covers every row).
    std::vector<UiLayoutState> shadows;
    for (int k = 0; k < kPauseShadowSteps; k++) {
        UiLayoutState sh = layer(kBandZ);
        const int count = k + 1 == kPauseShadowSteps ? kPauseRowsMost : k + 5;
        sh.quads.push_back(solidQuad(rowX + 3, kPauseRowY + 3, rowW + 4, kPauseRowH * count + 4, 0, 0, 0, 60));
        sh.quads.push_back(solidQuad(rowX - 2, kPauseRowY - 2, rowW + 4, kPauseRowH * count + 4, 112, 116, 124, 124));
        shadows.push_back(sh);
    }
    seq(shadows);
    // 7: the online panel (placed eleven rows down).
    UiLayoutState onlinePanel = layer(kBandZ - 10);
    onlinePanel.quads.push_back(solidQuad(0, 0, rowW, kPauseRowH * 2, 30, 60, 110, 110));
    seq({onlinePanel});
    // 8-12: the waiting dialog: panel, texts 0..6 with its place, a panel by
    // step, the selection and the list areas (step 12 read).
    UiLayoutState waitPanel = layer(kPanelZ);
    waitPanel.quads.push_back(solidQuad(-160, -60, 320, 150, 10, 20, 48, 116));
    seq({waitPanel});
    UiLayoutState waitTexts = layer(kBandZ);
    for (int t = 0; t < 7; t++)
        waitTexts.texts.push_back(UiLayoutText{0, 0x11, -150, -56.0f + 20 * t, 300, 20, static_cast<uint16_t>(t), 0, 0, kTextZ});
    waitTexts.slots.push_back(UiLayoutSlot{0, -150, -56, 300, 20, 0});
    seq({waitTexts});
    seq({layer(kPanelZ), layer(kPanelZ)});
    for (int area = 0; area < 2; area++) {
        std::vector<UiLayoutState> steps;
        for (int k = 0; k < 13; k++) {
            UiLayoutState a = layer(0);
            a.slots.push_back(UiLayoutSlot{0, -150, area ? -16.0f : -36.0f, 300, 20, 0});
            steps.push_back(a);
        }
        seq(steps);
    }
    for (int e = 13; e < 16; e++) seq({layer(0)});
    // 16: the taker page by first row (0, or 1 without the goalkeeper's row):
    // player names at slots 51-61, position icons 62-72, condition marks 40-50,
    // the markers' places 73-83; shirt numbers (texts 62-72), captions (73-78),
    // ability numbers (79-83) and the foot (84).
    std::vector<UiLayoutState> taker;
    for (int first = 0; first < 2; first++) {
        UiLayoutState t = layer(kTakerZ);
        t.quads.push_back(solidQuad(-248, -156, 496, 232, 14, 26, 60, 124));
        t.quads.push_back(solidQuad(-248, -156, 496, 2, 120, 100, 30, kFull));
        t.quads.push_back(solidQuad(kTakerX - 2, kTakerRowY - 2, kTakerW + 4, kTakerRowH * (11 - first) + 4, 112, 116, 124, 124));
        for (int q = 0; q < 11; q++) {
            const float y = kTakerRowY + kTakerRowH * (q - first);
            const uint16_t uq = static_cast<uint16_t>(q);
            t.texts.push_back(UiLayoutText{0, 0x12, kTakerX, y, 26, kTakerRowH, static_cast<uint16_t>(62 + uq), 0, 0, kTakerTextZ});
            t.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(62 + uq), kTakerX + 32, y + 2, 28, 15, -1200});
            t.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(51 + uq), kTakerX + 66, y + 2, 100, 16, -1200});
            t.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(40 + uq), kTakerX + 276, y + 2, 15, 15, -1200});
            t.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(73 + uq), kTakerX - 10, y, 8, kTakerRowH, -1200});
        }
        for (int c = 0; c < 6; c++) {
            t.texts.push_back(UiLayoutText{0, 0x10, 90, -150.0f + 24 * c, 100, 22, static_cast<uint16_t>(73 + c),
                                           kTakerCaptionText + uint32_t(c), 0, kTakerTextZ});
            if (c < 5)
                t.texts.push_back(UiLayoutText{0, 0x12, 190, -150.0f + 24 * c, 44, 22, static_cast<uint16_t>(79 + c), 0, 0, kTakerTextZ});
        }
        t.texts.push_back(UiLayoutText{0, 0x12, 150, -150.0f + 24 * 5, 84, 22, 84, 0, 0, kTakerTextZ});
        taker.push_back(t);
    }
    seq(taker);
    seq({layer(0)});
    // 18-21: the taker markers, drawn at their slot's place.
    for (int m = 0; m < 4; m++) {
        UiLayoutState mk = layer(kMarkerZ);
        const uint8_t g = static_cast<uint8_t>(m == 3 ? 40 : 100);
        mk.quads.push_back(solidQuad(0, 2, 6, kTakerRowH - 4, 125, g, 20, kFull));
        seq({mk});
    }
    // 22-24: the pickers, drawn from their first row's place (moved there):
    // the title in the menu heading's place, a light band behind the rows.
    auto picker = [&](uint32_t title, int rowCount) {
        UiLayoutState st = layer(kBandZ);
        st.quads.push_back(solidQuad(3, 3, rowW + 4, kPauseRowH * rowCount + 4, 0, 0, 0, 60));
        st.quads.push_back(solidQuad(-2, -2, rowW + 4, kPauseRowH * rowCount + 4, 112, 116, 124, 124));
        st.texts.push_back(UiLayoutText{0, 0x11, -4, kPickerTitleY, kPauseW, 26, kPickerTitlePart, title, 0, kTextZ});
        return st;
    };
    // 22: the game speed: its value (text 1) between its arrows (2 left, 3 right).
    UiLayoutState speedPage = picker(kSpeedTitleText, 1);
    speedPage.texts.push_back(UiLayoutText{0, 0x11, 0, 0, rowW, kPauseRowH, 1, 0, 0, kTextZ});
    speedPage.slots.push_back(UiLayoutSlot{2, kPickerArrowL, kPauseRowH / 2, 0, 0, kTextZ});
    speedPage.slots.push_back(UiLayoutSlot{3, kPickerArrowR, kPauseRowH / 2, 0, 0, kTextZ});
    seq({speedPage});
    // 23: the five drills (texts 1-5).
    UiLayoutState drillPage = picker(kDrillTitleText, 5);
    for (int d = 0; d < 5; d++)
        drillPage.texts.push_back(UiLayoutText{0, 0x11, 0, kPauseRowH * d, rowW, kPauseRowH,
                                               static_cast<uint16_t>(1 + d), kDrillText + uint32_t(d), 0, kTextZ});
    seq({drillPage});
    // 24: the practice options' six rows: labels 1-6, values 7-12, left
    // arrows 13-18, right arrows 19-24.
    UiLayoutState practicePage = picker(kPracticeTitleText, 6);
    for (int r = 0; r < 6; r++) {
        const float y = kPauseRowH * r;
        const uint16_t ur = static_cast<uint16_t>(r);
        practicePage.texts.push_back(UiLayoutText{0, 0x10, 8, y, 120, kPauseRowH, static_cast<uint16_t>(1 + ur),
                                                  kPracticeLabelText + uint32_t(r), 0, kTextZ});
        practicePage.texts.push_back(UiLayoutText{0, 0x11, 140, y, 116, kPauseRowH, static_cast<uint16_t>(7 + ur), 0, 0, kTextZ});
        practicePage.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(13 + ur), 136, y + kPauseRowH / 2, 0, 0, kTextZ});
        practicePage.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(19 + ur), 260, y + kPauseRowH / 2, 0, 0, kTextZ});
    }
    seq({practicePage});
    // 25: the controls help's frame: gold lines along the panel's top and
    // foot, the title (text 0) and the page arrows beside it (1 left, 2 right).
    constexpr float kHelpX = -222, kHelpY = -142, kHelpW = 444, kHelpH = 282;
    UiLayoutState help = layer(kBandZ);
    help.quads.push_back(solidQuad(kHelpX, kHelpY, kHelpW, 2, 120, 100, 30, kFull));
    help.quads.push_back(solidQuad(kHelpX, kHelpY + 28, kHelpW, 1, 120, 100, 30, kFull));
    help.quads.push_back(solidQuad(kHelpX, kHelpY + kHelpH - 2, kHelpW, 2, 120, 100, 30, kFull));
    help.texts.push_back(UiLayoutText{0, 0x11, kHelpX + 20, kHelpY + 3, kHelpW - 40, 24, 0, 0, 0, kTextZ});
    help.slots.push_back(UiLayoutSlot{1, kHelpX + 12, kHelpY + 15, 0, 0, kTextZ});
    help.slots.push_back(UiLayoutSlot{2, kHelpX + kHelpW - 12, kHelpY + 15, 0, 0, kTextZ});
    seq({help});
    // 26: the display options' nine rows: labels 1-9, values 10-18.
    UiLayoutState displayPage = picker(kDisplayTitleText, 9);
    for (int r = 0; r < 9; r++) {
        const float y = kPauseRowH * r;
        const uint16_t ur = static_cast<uint16_t>(r);
        displayPage.texts.push_back(UiLayoutText{0, 0x10, 8, y, 150, kPauseRowH, static_cast<uint16_t>(1 + ur), 0, 0, kTextZ});
        displayPage.texts.push_back(UiLayoutText{0, 0x11, 160, y, 106, kPauseRowH, static_cast<uint16_t>(10 + ur), 0, 0, kTextZ});
    }
    seq({displayPage});
    // 27: the camera options: labels 1 (kind), 2 (follows) and 5 (zoom), their
    // values 3, 4 and 6, the zoom's arrows 7 (left) and 8 (right), and the
    // zoom fan's anchor (slot 11) under the rows.
    constexpr float kCamValueX = 112, kCamValueW = 150, kCamFanY = 3 * kPauseRowH + 6, kCamFanH = 70;
    UiLayoutState cameraPage = picker(kCameraTitleText, 3);
    for (int r = 0; r < 3; r++) {
        const float y = kPauseRowH * r;
        const uint16_t label = static_cast<uint16_t>(r == 2 ? 5 : 1 + r), value = static_cast<uint16_t>(r == 2 ? 6 : 3 + r);
        cameraPage.texts.push_back(UiLayoutText{0, 0x10, 8, y, 100, kPauseRowH, label, kCameraLabelText + uint32_t(r), 0, kTextZ});
        cameraPage.texts.push_back(UiLayoutText{0, 0x11, kCamValueX, y, kCamValueW, kPauseRowH, value, 0, 0, kTextZ});
    }
    cameraPage.slots.push_back(UiLayoutSlot{7, kCamValueX - 4, 2 * kPauseRowH + kPauseRowH / 2, 0, 0, kTextZ});
    cameraPage.slots.push_back(UiLayoutSlot{8, kCamValueX + kCamValueW + 4, 2 * kPauseRowH + kPauseRowH / 2, 0, 0, kTextZ});
    cameraPage.slots.push_back(UiLayoutSlot{11, 0, kCamFanY, rowW, kCamFanH, kTextZ});
    seq({cameraPage});
    // 28: the zoom gauge by zoom 0..9: a needle from the fan's centre, longer
    // as the picture closes in.
    std::vector<UiLayoutState> gauge;
    for (int z = 0; z < 10; z++) {
        UiLayoutState g = layer(kBandZ - 20);
        const float len = 18.0f + 3.0f * float(z);
        g.quads.push_back(solidQuad(-1.5f, -len, 3, len, 120, 100, 30, kFull));
        gauge.push_back(g);
    }
    seq(gauge);
    return l;
}

// 5: the shot map page: title 0, team names 1-2, the minutes of the four
// segment rows in view 3-6, each row's six shirt numbers a side
// (7 + 24 x side + 6 x row of the band + shot; side 0's run leftwards from
// the middle), the shot's detail 55-66 (shooter, his number, minute,
// distance, the two scores, the kind, the second player and his number,
// the three legs' kinds), the back line 67; slot 0 is the half-pitch diagram,
// its goal line at the top and the halfway line at its foot.
UiLayoutState shotMapState(float pageX, float pageY, float pageW) {
    constexpr float kRowH = 22, kCellW = 28;
    const float bandY = pageY + 60;
    UiLayoutState st = layer(kPanelZ - 100);
    st.quads.push_back(solidQuad(pageX, pageY, pageW, 412, 10, 20, 48, 150));
    st.quads.push_back(solidQuad(pageX, pageY, pageW, 2, 120, 100, 30, kFull));
    st.quads.push_back(solidQuad(pageX, pageY + 30, pageW, 1, 120, 100, 30, kFull));
    st.quads.push_back(solidQuad(pageX + 4, bandY - 2, pageW - 8, kRowH * 4 + 4, 112, 116, 124, 70));
    st.texts.push_back(UiLayoutText{0, 0x11, pageX, pageY + 4, pageW, 24, 0, 0, 0, kTextZ});
    st.texts.push_back(UiLayoutText{0, 0x11, -192, pageY + 34, 132, kRowH, 1, 0, 0, kTextZ});
    st.texts.push_back(UiLayoutText{0, 0x11, 60, pageY + 34, 132, kRowH, 2, 0, 0, kTextZ});
    for (int r = 0; r < 4; r++)
        st.texts.push_back(UiLayoutText{0, 0x11, -24, bandY + kRowH * r, 48, kRowH, static_cast<uint16_t>(3 + r), 0, 0, kTextZ});
    for (int side = 0; side < 2; side++)
        for (int r = 0; r < 4; r++)
            for (int k = 0; k < 6; k++) {
                const float x = side ? 28 + kCellW * k : -28 - kCellW * (k + 1);
                st.texts.push_back(UiLayoutText{0, 0x11, x, bandY + kRowH * r, kCellW, kRowH,
                                                static_cast<uint16_t>(7 + 24 * side + 6 * r + k), 0, 0, kTextZ});
            }
    constexpr float kDetailX = -240, kDetailY = -50;
    struct Cell {
        float x, y, w;
    };
    static constexpr Cell kDetail[12] = {
        {0, 0, 180},  {184, 0, 40},     {0, 24, 60},      {64, 24, 60},     {128, 24, 44},    {176, 24, 44},
        {0, 48, 224}, {0, 72, 180},     {184, 72, 40},    {0, 100, 224},    {0, 124, 224},    {0, 148, 224},
    };
    for (int i = 0; i < 12; i++)
        st.texts.push_back(UiLayoutText{0, 0x11, kDetailX + kDetail[i].x, kDetailY + kDetail[i].y, kDetail[i].w, kRowH,
                                        static_cast<uint16_t>(55 + i), 0, 0, kTextZ});
    st.texts.push_back(UiLayoutText{0, 0x11, pageX, 182, pageW, kRowH, 67, 0, 0, kTextZ});
    // The diagram: one pitch width across, half a length down (17458 x 13465).
    constexpr float kMapX = 10, kMapY = -50, kMapW = 226, kMapH = 226;
    st.slots.push_back(UiLayoutSlot{0, kMapX, kMapY, kMapW, kMapH, kAnchorZ});
    st.quads.push_back(solidQuad(kMapX, kMapY, kMapW, kMapH, 20, 70, 28, 120));
    const float boxW = kMapW * 10348.0f / 17458.0f, boxH = kMapH * 4236.0f / 13465.0f;
    const float areaW = kMapW * 4698.0f / 17458.0f, areaH = kMapH * 1412.0f / 13465.0f;
    const float cx = kMapX + kMapW / 2;
    auto outline = [&st](float x, float y, float w, float h) {
        st.quads.push_back(solidQuad(x, y, w, 1, 110, 120, 110, 100));
        st.quads.push_back(solidQuad(x, y + h - 1, w, 1, 110, 120, 110, 100));
        st.quads.push_back(solidQuad(x, y, 1, h, 110, 120, 110, 100));
        st.quads.push_back(solidQuad(x + w - 1, y, 1, h, 110, 120, 110, 100));
    };
    outline(kMapX, kMapY, kMapW, kMapH);
    outline(cx - boxW / 2, kMapY, boxW, boxH);
    outline(cx - areaW / 2, kMapY, areaW, areaH);
    st.quads.push_back(solidQuad(cx - 14, kMapY - 3, 28, 3, 128, 128, 128, kFull));  // the goal
    return st;
}

// The result screen's layout: the score board's main panel (sequence 0:
// heading 0, names 1-2, scores 3-4, the emblems' anchors 5-6), the period panel (1: cells 0-7 by row
// and side, the shoot-out label 8, the carried label 9, the shoot-out cells
// 10-11) and the post-match menu (2: items 0-7, its anchor the first row).
constexpr uint32_t kResultLayout = 0x10205, kResultLayoutOnline = 0x10202;
UiLayout resultLayout(uint32_t fileId) {
    UiLayout l{fileId, {"common_wind"}, {"wkm"}, {}, {}};
    auto seq = [&l](const UiLayoutState& st) {
        l.seqs.push_back(UiLayoutSeq{{{static_cast<uint16_t>(l.states.size()), 60}}, false});
        l.states.push_back(st);
    };
    constexpr float kBoardX = -210, kBoardW = 420, kBoardY = -196;
    UiLayoutState main = layer(kPanelZ);
    main.quads.push_back(solidQuad(kBoardX, kBoardY, kBoardW, 196, 10, 20, 48, 150));
    main.quads.push_back(solidQuad(kBoardX, kBoardY, kBoardW, 2, 120, 100, 30, kFull));
    main.quads.push_back(solidQuad(kBoardX, kBoardY + 30, kBoardW, 1, 120, 100, 30, kFull));
    main.texts = {UiLayoutText{0, 0x11, kBoardX, kBoardY + 4, kBoardW, 24, 0, 0, 0, kTextZ},
                  UiLayoutText{0, 0x11, kBoardX + 4, kBoardY + 40, 150, 24, 1, 0, 0, kTextZ},
                  UiLayoutText{0, 0x11, kBoardX + kBoardW - 154, kBoardY + 40, 150, 24, 2, 0, 0, kTextZ},
                  UiLayoutText{0, 0x11, -50, kBoardY + 40, 40, 24, 3, 0, 0, kTextZ},
                  UiLayoutText{0, 0x11, 10, kBoardY + 40, 40, 24, 4, 0, 0, kTextZ}};
    // The two emblems under the names: anchors 5 and 6.
    constexpr float kEmblem = 48;
    for (int side = 0; side < 2; side++)
        main.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(5 + side),
                                          (side ? kBoardX + kBoardW - 154 : kBoardX + 4) + (150 - kEmblem) / 2,
                                          kBoardY + 72, kEmblem, kEmblem, kAnchorZ});
    seq(main);
    UiLayoutState periods = layer(kBandZ);
    constexpr float kRowY = kBoardY + 72, kRowH = 18;
    periods.quads.push_back(solidQuad(-60, kRowY - 2, 120, kRowH * 5 + 4, 112, 116, 124, 90));
    for (int r = 0; r < 4; r++)
        for (int s = 0; s < 2; s++)
            periods.texts.push_back(UiLayoutText{0, 0x11, s ? 10.0f : -50.0f, kRowY + kRowH * r, 40, kRowH,
                                                 static_cast<uint16_t>(2 * r + s), 0, 0, kTextZ});
    periods.texts.push_back(UiLayoutText{0, 0x11, -140, kRowY + kRowH * 4, 80, kRowH, 8, 0, 0, kTextZ});
    periods.texts.push_back(UiLayoutText{0, 0x11, 70, kRowY + kRowH * 4, 80, kRowH, 9, 0, 0, kTextZ});
    for (int s = 0; s < 2; s++)
        periods.texts.push_back(UiLayoutText{0, 0x11, s ? 10.0f : -50.0f, kRowY + kRowH * 4, 40, kRowH,
                                             static_cast<uint16_t>(10 + s), 0, 0, kTextZ});
    seq(periods);
    constexpr float kMenuX = -110, kMenuW = 220, kMenuY = 20, kMenuH = 20;
    UiLayoutState menu = layer(kBandZ);  // its texts in front of the cursor (3500), the band behind it
    menu.quads.push_back(solidQuad(kMenuX - 8, kMenuY - 8, kMenuW + 16, kMenuH * 8 + 16, 10, 20, 48, 140));
    menu.quads.push_back(solidQuad(kMenuX - 2, kMenuY - 2, kMenuW + 4, kMenuH * 8 + 4, 112, 116, 124, 124));
    menu.slots.push_back(UiLayoutSlot{0, kMenuX, kMenuY, kMenuW, kMenuH, kAnchorZ});
    for (int i = 0; i < 8; i++)
        menu.texts.push_back(UiLayoutText{0, 0x11, kMenuX, kMenuY + kMenuH * i, kMenuW, kMenuH,
                                          static_cast<uint16_t>(i), 0, 0, kTextZ});
    seq(menu);
    // 3: the statistics pages: title 0, team names 1-2, ten rows of five
    // columns (3 + 5 x row + column: heading, left side, middle, right side,
    // minute), the back line 53.
    constexpr float kPageX = -246, kPageW = 492, kPageY = -206, kLineH = 22;
    constexpr float kRowsY = kPageY + 62;
    UiLayoutState page = layer(kPanelZ - 100);
    page.quads.push_back(solidQuad(kPageX, kPageY, kPageW, 412, 10, 20, 48, 150));
    page.quads.push_back(solidQuad(kPageX, kPageY, kPageW, 2, 120, 100, 30, kFull));
    page.quads.push_back(solidQuad(kPageX, kPageY + 30, kPageW, 1, 120, 100, 30, kFull));
    page.quads.push_back(solidQuad(kPageX + 4, kRowsY - 2, kPageW - 8, kLineH * 10 + 4, 112, 116, 124, 70));
    page.texts.push_back(UiLayoutText{0, 0x11, kPageX, kPageY + 4, kPageW, 24, 0, 0, 0, kTextZ});
    page.texts.push_back(UiLayoutText{0, 0x11, -192, kPageY + 34, 132, kLineH, 1, 0, 0, kTextZ});
    page.texts.push_back(UiLayoutText{0, 0x11, 60, kPageY + 34, 132, kLineH, 2, 0, 0, kTextZ});
    struct Column {
        float x, w;
    };
    static constexpr Column kColumns[5] = {{-244, 50}, {-192, 132}, {-60, 120}, {60, 132}, {194, 48}};
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 5; c++)
            page.texts.push_back(UiLayoutText{0, 0x11, kColumns[c].x, kRowsY + kLineH * r, kColumns[c].w, kLineH,
                                              static_cast<uint16_t>(3 + 5 * r + c), 0, 0, kTextZ});
    page.texts.push_back(UiLayoutText{0, 0x11, kPageX, kRowsY + kLineH * 10 + 8, kPageW, kLineH, 53, 0, 0, kTextZ});
    seq(page);
    // 4: the ratings list: title 0, team names 1-2, eleven rows a side of
    // name, rating and minutes (3 + 6 x row + 3 x side + column), the
    // comment line 69 and the back line 70.
    UiLayoutState ratings = layer(kPanelZ - 100);
    constexpr float kRateRowsY = kPageY + 60, kRateH = 20;
    ratings.quads.push_back(solidQuad(kPageX, kPageY, kPageW, 412, 10, 20, 48, 150));
    ratings.quads.push_back(solidQuad(kPageX, kPageY, kPageW, 2, 120, 100, 30, kFull));
    ratings.quads.push_back(solidQuad(kPageX, kPageY + 30, kPageW, 1, 120, 100, 30, kFull));
    ratings.quads.push_back(solidQuad(kPageX + 4, kRateRowsY - 2, kPageW - 8, kRateH * 11 + 4, 112, 116, 124, 70));
    ratings.texts.push_back(UiLayoutText{0, 0x11, kPageX, kPageY + 4, kPageW, 24, 0, 0, 0, kTextZ});
    ratings.texts.push_back(UiLayoutText{0, 0x11, -242, kPageY + 34, 236, kLineH, 1, 0, 0, kTextZ});
    ratings.texts.push_back(UiLayoutText{0, 0x11, 6, kPageY + 34, 236, kLineH, 2, 0, 0, kTextZ});
    static constexpr Column kRateColumns[3] = {{0, 150}, {150, 44}, {194, 42}};
    for (int r = 0; r < 11; r++)
        for (int side = 0; side < 2; side++)
            for (int c = 0; c < 3; c++)
                ratings.texts.push_back(UiLayoutText{0, 0x11, (side ? 6.0f : -242.0f) + kRateColumns[c].x,
                                                     kRateRowsY + kRateH * r, kRateColumns[c].w, kRateH,
                                                     static_cast<uint16_t>(3 + 6 * r + 3 * side + c), 0, 0, kTextZ});
    ratings.texts.push_back(UiLayoutText{0, 0x11, kPageX, kRateRowsY + kRateH * 11 + 8, kPageW, kLineH, 69, 0, 0, kTextZ});
    ratings.texts.push_back(UiLayoutText{0, 0x11, kPageX, kRateRowsY + kRateH * 12 + 12, kPageW, kLineH, 70, 0, 0, kTextZ});
    seq(ratings);
    seq(shotMapState(kPageX, kPageY, kPageW));
    // 6: the side panel over a page's top band: its title 0 and the arrow
    // pair's anchor 1, the pair spanning the title so its arrows stand
    // either side. The pages show it at steps 0 to 2, all in the one place.
    UiLayoutState side = layer(kPanelZ - 200);
    side.texts.push_back(UiLayoutText{0, 0x11, kPageX + 40, kPageY + 4, kPageW - 80, 24, 0, 0, 0, kTextZ});
    side.slots.push_back(UiLayoutSlot{1, -170, kPageY + 16, 340, 16, kAnchorZ});  // the arrows centre on its top edge
    const uint16_t sideState = static_cast<uint16_t>(l.states.size());
    l.states.push_back(side);
    l.seqs.push_back(UiLayoutSeq{{{sideState, 60}, {sideState, 60}, {sideState, 60}}, false});
    // 7: the absence report's panel in front of the board: the dialog's box
    // 0, the title 1, the side's emblem 2, the player's name 3 and the place
    // of his line's text 4 (which sequence 8 holds, to follow the name).
    constexpr float kAbsX = -170, kAbsY = -40, kAbsW = 340, kAbsH = 84;
    UiLayoutState absence = layer(kPanelZ - 300);
    absence.slots.push_back(UiLayoutSlot{0, kAbsX, kAbsY, kAbsW, kAbsH, kAnchorZ - 300});
    absence.texts.push_back(UiLayoutText{0, 0x11, kAbsX + 8, kAbsY - 26, kAbsW - 16, 24, 1, 0, 0, kTextZ});
    absence.slots.push_back(UiLayoutSlot{2, kAbsX + 10, kAbsY + 10, 40, 40, kTextZ});
    absence.slots.push_back(UiLayoutSlot{3, kAbsX + 60, kAbsY + 20, 120, 20, kTextZ});
    absence.slots.push_back(UiLayoutSlot{4, kAbsX + 60, kAbsY + 20, 200, 20, kTextZ});
    seq(absence);
    UiLayoutState absenceLine = layer(kPanelZ - 300);
    absenceLine.texts.push_back(UiLayoutText{0, 0x10, 0, 0, 200, 20, 0, 0, 0, kTextZ});
    seq(absenceLine);
    if (fileId != kResultLayoutOnline) return l;
    // Online, 9: the points panel under the board, a row a player: name,
    // points, change and its sign (4 x player + 0..3); 10 and 11: each
    // player's rank indicator beside his row, step 0 down and step 1 up.
    constexpr float kPointsY = kBoardY + 200, kPointsH = 22;
    UiLayoutState points = layer(kPanelZ - 50);
    points.quads.push_back(solidQuad(kBoardX, kPointsY - 2, kBoardW, kPointsH * 2 + 4, 10, 20, 48, 150));
    for (int p = 0; p < 2; p++) {
        const float y = kPointsY + kPointsH * p;
        const uint16_t first = static_cast<uint16_t>(4 * p);
        points.texts.push_back(UiLayoutText{0, 0x10, kBoardX + 30, y, 200, kPointsH, first, 0, 0, kTextZ});
        points.texts.push_back(UiLayoutText{0, 0x11, kBoardX + 240, y, 70, kPointsH, static_cast<uint16_t>(first + 1), 0, 0, kTextZ});
        points.texts.push_back(UiLayoutText{0, 0x11, kBoardX + 340, y, 60, kPointsH, static_cast<uint16_t>(first + 2), 0, 0, kTextZ});
        points.texts.push_back(UiLayoutText{0, 0x11, kBoardX + 316, y, 20, kPointsH, static_cast<uint16_t>(first + 3), 0, 0, kTextZ});
    }
    seq(points);
    for (int p = 0; p < 2; p++) {
        const float y = kPointsY + kPointsH * p;
        UiLayoutState down = layer(kPanelZ - 60), up = layer(kPanelZ - 60);
        down.quads.push_back(solidQuad(kBoardX + 8, y + 6, 12, 10, 200, 40, 40, kFull));
        up.quads.push_back(solidQuad(kBoardX + 8, y + 6, 12, 10, 40, 200, 60, kFull));
        const uint16_t d = static_cast<uint16_t>(l.states.size());
        l.states.push_back(down);
        l.states.push_back(up);
        l.seqs.push_back(UiLayoutSeq{{{d, 60}, {static_cast<uint16_t>(d + 1), 60}}, false});
    }
    return l;
}

// The replay control panel: 19 parts along the foot of the screen, each a
// button plate in three steps (dark, lit, bright) that the panel blinks
// while its button is held; part 14 is the progress bar's track, its slot 0
// where the bar starts and slot 1 the bar at full length.
constexpr uint32_t kReplayPanelLayout = 0x10204;
constexpr int kReplayParts = 19, kReplayBarPart = 14;
constexpr float kReplayX = -236, kReplayY = 170, kReplayPlate = 20, kReplayGap = 4;
constexpr float kReplayBarX = -200, kReplayBarY = 198, kReplayBarW = 400, kReplayBarH = 6;
constexpr int16_t kReplayZ = -150;
UiLayout replayPanelLayout() {
    UiLayout l{kReplayPanelLayout, {"common_wind"}, {"wkm"}, {}, {}};
    constexpr uint8_t kShade[3][4] = {{40, 48, 72, 170}, {200, 190, 80, 220}, {255, 245, 170, 255}};
    for (int part = 0; part < kReplayParts; part++) {
        UiLayoutSeq q{{}, false};
        for (int step = 0; step < 3; step++) {
            UiLayoutState st = layer(kReplayZ);
            const uint8_t* c = kShade[step];
            if (part == kReplayBarPart) {
                st.quads.push_back(solidQuad(kReplayBarX, kReplayBarY, kReplayBarW, kReplayBarH, 20, 20, 24, 180));
                st.slots.push_back(UiLayoutSlot{0, kReplayBarX, kReplayBarY, 0, kReplayBarH, kReplayZ});
                st.slots.push_back(UiLayoutSlot{1, kReplayBarX, kReplayBarY, kReplayBarW, kReplayBarH, kReplayZ});
            } else {
                const float x = kReplayX + float(part) * (kReplayPlate + kReplayGap);
                st.quads.push_back(solidQuad(x, kReplayY, kReplayPlate, kReplayPlate, c[0], c[1], c[2], c[3]));
            }
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 30});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    }
    return l;
}

// The paged option list of the settings screens: sequence n is the screen's
// slot n. 0 the cursor bar's size, 1 the first row (its height the row
// spacing), 2 the labels (0..12), the title (13) and the values (14..26),
// 3 the anchors of each row (arrows row + 2, popup row + 15, ball preview
// row + 0x29, stadium preview row + 28), 4 the stadium preview (texts 27..30,
// picture slot 55), 5 the ball preview (caption 31, picture 0x38 and its
// reflection 0x39), 6 the list's plate, 7 the list's clip corners (0x3a,
// 0x3b), 8 the wide value popup (text 32, cursor 0x3c, arrows 0x3d and 0x3e),
// 9 the page counter (33) and the page arrows (0x3f). Sequences 1, 2, 3 and 6
// hold three steps, one per screen family; the families share the geometry.
constexpr uint32_t kOptionList = 0x102C4;
constexpr float kOptRowY = -162, kOptRowH = 18, kOptLabelX = -236, kOptLabelW = 222, kOptValueX = -2;
constexpr float kOptListX = -244, kOptListW = 488;
constexpr int kOptRows = 14;  ///< the closing row and thirteen items
constexpr float kOptPreviewX = 100, kOptPreviewY = -146, kOptPreviewW = 148;
constexpr float kOptPopupX = -64, kOptPopupW = 316;
UiLayout optionList() {
    UiLayout l{kOptionList, {"common_wind"}, {"wkm"}, {}, {}};
    auto rowY = [](int row) { return kOptRowY + kOptRowH * float(row); };
    auto seq = [&l](std::initializer_list<UiLayoutState> states) {
        UiLayoutSeq q{{}, false};
        for (const UiLayoutState& st : states) {
            q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
            l.states.push_back(st);
        }
        l.seqs.push_back(q);
    };
    UiLayoutState size, rows, columns, anchors, stadium, ball, plate, clip, popup, pages;
    size.slots.push_back(UiLayoutSlot{0, kOptListX + 4, 0, kOptListW - 8, kOptRowH, 0});
    rows.slots.push_back(UiLayoutSlot{1, kOptListX + 4, rowY(0), kOptListW - 8, kOptRowH, -2});
    columns.texts.push_back(UiLayoutText{0, 0x11, -200, -186, 400, 20, 13, 0, 0});
    for (int i = 0; i < kOptRows - 1; i++) {
        const float y = rowY(i + 1);
        columns.texts.push_back(UiLayoutText{0, 0x12, kOptLabelX, y, kOptLabelW, kOptRowH, static_cast<uint16_t>(i), 0, 0, -4});
        columns.texts.push_back(
            UiLayoutText{0, 0x10, kOptValueX, y, 384, kOptRowH, static_cast<uint16_t>(14 + i), 0, 0, -4});
    }
    // Each id names one place: the first family to claim it keeps it (the
    // ball's row + 0x29 of row 1 is the stadium's row + 28 of row 14, a row
    // the stadium never takes).
    std::vector<bool> taken(64, false);
    auto anchor = [&](int id, float x, float y) {
        if (taken[id]) return;
        taken[id] = true;
        anchors.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(id), x, y, 1, 1, 0});
    };
    for (int row = 1; row < kOptRows; row++) anchor(row + 2, kOptValueX, rowY(row) + kOptRowH / 2);
    for (int row = 1; row < kOptRows; row++) anchor(row + 15, kOptPopupX, rowY(row) - 1);
    // The previews stand in one corner whatever their row: their groups and
    // slots draw at the places of their own sequences.
    for (int row = 1; row <= kOptRows; row++) anchor(row + 0x29, 0, 0);
    for (int row = 1; row <= kOptRows; row++) anchor(row + 28, 0, 0);
    const UiLayoutQuad previewPlate = fillQuad(kOptPreviewX, kOptPreviewY, kOptPreviewW, 132, 8, 14, 34, 120);
    const UiLayoutQuad previewEdge = fillQuad(kOptPreviewX, kOptPreviewY, kOptPreviewW, 1, 240, 200, 60, kFull);
    stadium.quads = {previewPlate, previewEdge};
    stadium.slots.push_back(UiLayoutSlot{55, kOptPreviewX + 6, kOptPreviewY + 6, kOptPreviewW - 12, 66, -2});
    for (int k = 0; k < 4; k++)
        stadium.texts.push_back(UiLayoutText{0, k == 0 || k == 3 ? uint8_t(0x11) : uint8_t(0x10), kOptPreviewX + 6,
                                             kOptPreviewY + 74 + 14 * float(k), kOptPreviewW - 12, 14,
                                             static_cast<uint16_t>(27 + k), 0, 0, -2});
    ball.quads = {previewPlate, previewEdge};
    ball.slots.push_back(UiLayoutSlot{0x38, kOptPreviewX + 42, kOptPreviewY + 8, 64, 64, -2});
    ball.slots.push_back(UiLayoutSlot{0x39, kOptPreviewX + 42, kOptPreviewY + 72, 64, 24, -2});
    ball.texts.push_back(UiLayoutText{0, 0x11, kOptPreviewX + 6, kOptPreviewY + 104, kOptPreviewW - 12, 16, 31, 0, 0, -2});
    // Light: the rows are lettered in the menus' dark text colour.
    plate.quads.push_back(fillQuad(kOptListX, rowY(0) - 4, kOptListW, kOptRowH * kOptRows + 8, 196, 206, 224, 116));
    plate.quads.push_back(fillQuad(kOptListX, rowY(1) - 1, kOptListW, 1, 200, 210, 230, 80));
    clip.slots.push_back(UiLayoutSlot{0x3a, kOptListX, rowY(0) - 4, 1, 1, 0});
    clip.slots.push_back(UiLayoutSlot{0x3b, kOptListX + kOptListW, rowY(kOptRows) + 4, 1, 1, 0});
    popup.quads.push_back(fillQuad(0, 0, kOptPopupW, kOptRowH + 2, 20, 36, 80, 124));
    popup.quads.push_back(fillQuad(0, kOptRowH + 1, kOptPopupW, 1, 240, 200, 60, kFull));
    popup.texts.push_back(UiLayoutText{0, 0x10, 14, 1, kOptPopupW - 28, kOptRowH, 32, 0, 0, -2});
    popup.slots = {UiLayoutSlot{0x3c, 0, 0, kOptPopupW, kOptRowH + 2, -1}, UiLayoutSlot{0x3d, 7, kOptRowH / 2 + 1, 1, 1, -3},
                   UiLayoutSlot{0x3e, kOptPopupW - 7, kOptRowH / 2 + 1, 1, 1, -3}};
    popup.z = -20;  // over the rows it stands on
    pages.texts.push_back(UiLayoutText{0, 0x12, 176, -186, 60, 20, 33, 0, 0});
    pages.slots.push_back(UiLayoutSlot{0x3f, 164, -186, 84, 20, -2});
    seq({size});
    seq({rows, rows, rows});
    seq({columns, columns, columns});
    seq({anchors, anchors, anchors});
    seq({stadium});
    seq({ball});
    seq({plate, plate, plate});
    seq({clip});
    seq({popup});
    seq({pages});
    return l;
}

// The title menu's item plate, one sequence of 121 steps that the menu sets
// frame by frame: 0-40 entering (sliding in from the left as it lights up),
// 40 idle, 41-44 becoming current, 45-95 current (its gold edge pulsing),
// 96-100 leaving, 100-120 giving way to a sub-menu (fading out to the left).
// Every step holds the same three quads: the plate, its gold edge and marker.
constexpr uint32_t kTitleItems = 0x102DA;
constexpr int kItemSteps = 121;
constexpr int kItemSettled = 40, kItemCurrentFirst = 45, kItemCurrentLast = 95, kItemLeavingLast = 100;
constexpr float kItemW = 250, kItemH = 18, kItemSlide = 40;
constexpr float kItemPulseSteps = 50;  ///< one rise and fall of the current item's edge
UiLayout titleItems() {
    UiLayout l{kTitleItems, {"common_wind"}, {}, {}, {}};
    UiLayoutSeq q{{}, false};
    for (int s = 0; s < kItemSteps; s++) {
        float shown = 1, light = 0, pulse = 1;
        if (s < kItemSettled) {
            shown = float(s) / kItemSettled;
        } else if (s > kItemSettled && s < kItemCurrentFirst) {
            light = float(s - kItemSettled) / float(kItemCurrentFirst - kItemSettled);
        } else if (s >= kItemCurrentFirst && s <= kItemCurrentLast) {
            light = 1;
            pulse = 0.7f + 0.3f * float(std::cos(2 * 3.14159265358979 * (s - kItemCurrentFirst) / kItemPulseSteps));
        } else if (s > kItemCurrentLast && s <= kItemLeavingLast) {
            light = float(kItemLeavingLast - s) / float(kItemLeavingLast - kItemCurrentLast);
        } else if (s > kItemLeavingLast) {
            shown = float(kItemSteps - 1 - s) / float(kItemSteps - 1 - kItemLeavingLast);
        }
        const float x = -kItemSlide * (1 - shown);
        auto mix = [light](int idle, int current) { return static_cast<uint8_t>(std::lround(idle + (current - idle) * light)); };
        UiLayoutState st;
        st.quads.push_back(fillQuad(x, 0, kItemW, kItemH, mix(16, 40), mix(26, 66), mix(60, 128),
                                    static_cast<uint8_t>(std::lround(mix(70, 110) * shown))));
        const uint8_t gold = static_cast<uint8_t>(std::lround(kFull * light * shown * pulse));
        st.quads.push_back(fillQuad(x, kItemH - 1, kItemW, 1, 240, 200, 60, gold));
        st.quads.push_back(fillQuad(x, 0, 3, kItemH, 240, 200, 60, gold));
        q.steps.push_back({static_cast<uint16_t>(l.states.size()), 1});
        l.states.push_back(st);
    }
    l.seqs.push_back(q);
    return l;
}

// The side selection screen. Fixed parts: the ground (sequence 7), the two
// side columns with their headings (sequence 2, text parts 11 and 12), the
// middle column (sequence 5, text part 0) and the places (sequence 3): slot
// 8 * column + row the marker of a pad's row in columns 0 (first side), 1
// (middle) and 2 (second side), 24 + that its left arrow, 48 + that its
// right arrow. Arrows blink (sequences 0 left, 1 right); a pad's marker by
// kind on its side (10 player, 11 helper, 12 captain, 13 an absent place, 18
// the middle and an absent pad: text parts 0 the pad, 1 the kind); its name
// marker (14: parts 0 level, 1 option, 2 configuration) and the extra marker
// shown instead (15); the cursor (6).
constexpr uint32_t kSideScreen = 0x102C8;
constexpr int kSideRows = 8, kSideColumns = 3;
constexpr float kSideColumnX[kSideColumns] = {-168, 0, 168}, kSideColumnW = 160;
constexpr float kSideRowY = -132, kSideRowH = 38, kSideMarkerW = 156, kSideMarkerH = 34, kSideHeadY = -176;
// A marker's first line: the pad's name, then its kind (right-aligned), each squeezed to its box.
constexpr float kSideNameW = 80, kSideTextGap = 6, kSideKindW = 50;
constexpr uint8_t kFitLeft = 0x18, kFitRight = 0x1A;
constexpr uint16_t kSideArrowLeft = 24, kSideArrowRight = 48;
constexpr int kSideSeqs = 19;
UiLayout sideScreen() {
    UiLayout l{kSideScreen, {"common_wind"}, {"wkm"}, {}, {}};
    std::vector<std::vector<UiLayoutState>> seqs(kSideSeqs);
    for (int dim = 0; dim < 2; dim++)
        for (int side = 0; side < 2; side++) {
            UiLayoutState a;
            a.quads.push_back(UiLayoutQuad{0, -5.5f, -6, 11, 12, kArrowU, kArrowV, kArrowW, kArrowH, kFull, kFull, kFull,
                                           static_cast<uint8_t>(dim ? 40 : kFull), false, side == 1, true});
            a.z = -6;
            seqs[side].push_back(a);
        }
    UiLayoutState ground, columns, middle, places, cursor;
    ground.quads.push_back(fillQuad(-252, -196, 504, 360, 8, 14, 34, 100));
    ground.z = 8;
    for (int c = 0; c < kSideColumns; c++) {
        const float x = kSideColumnX[c] - kSideColumnW / 2;
        UiLayoutState& st = c == 1 ? middle : columns;
        const uint8_t tint = c == 0 ? 70 : c == 2 ? 20 : 30;
        st.quads.push_back(fillQuad(x, kSideHeadY - 4, kSideColumnW, 26, c == 0 ? 90 : 20, 30, c == 2 ? 90 : tint, 110));
        st.quads.push_back(fillQuad(x, kSideRowY - 4, kSideColumnW, kSideRowH * kSideRows + 4, 12, 20, 44, 90));
        const uint16_t part = c == 0 ? 11 : c == 2 ? 12 : 0;
        st.texts.push_back(UiLayoutText{0, 0x11, x, kSideHeadY, kSideColumnW, 18, part, 0, 0, -2});
        st.z = 6;
        for (int r = 0; r < kSideRows; r++) {
            const float y = kSideRowY + kSideRowH * float(r) + kSideMarkerH / 2;
            const uint16_t id = static_cast<uint16_t>(kSideRows * c + r);
            places.slots.push_back(UiLayoutSlot{id, kSideColumnX[c], y, 1, 1, 0});
            places.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(kSideArrowLeft + id), x + 2, y, 1, 1, 0});
            places.slots.push_back(
                UiLayoutSlot{static_cast<uint16_t>(kSideArrowRight + id), x + kSideColumnW - 2, y, 1, 1, 0});
        }
    }
    seqs[7].push_back(ground);
    seqs[2].push_back(columns);
    seqs[5].push_back(middle);
    seqs[3].push_back(places);
    cursor.quads.push_back(fillQuad(-kSideMarkerW / 2 - 3, -kSideMarkerH / 2 - 3, kSideMarkerW + 6, 2, 240, 200, 60, kFull));
    cursor.quads.push_back(fillQuad(-kSideMarkerW / 2 - 3, kSideMarkerH / 2 + 1, kSideMarkerW + 6, 2, 240, 200, 60, kFull));
    cursor.z = -4;
    seqs[6].push_back(cursor);
    // Marker plates by kind: the player's bright, the helper's and the
    // absent place's dim, the captain's gold, the middle's grey.
    struct Plate {
        int seq;
        uint8_t r, g, b;
    } const kPlates[] = {{10, 40, 70, 140}, {11, 30, 44, 80}, {12, 120, 96, 30}, {13, 34, 34, 40}, {18, 48, 52, 64}};
    for (const Plate& p : kPlates) {
        UiLayoutState m;
        m.quads.push_back(fillQuad(-kSideMarkerW / 2, -kSideMarkerH / 2, kSideMarkerW, kSideMarkerH, p.r, p.g, p.b, 120));
        // The pad's name and its kind share the line: each squeezed into its
        // own box, a gap between, so that "1 KEYBOARD" and "PLAYER" never run together.
        m.texts.push_back(UiLayoutText{0, kFitLeft, -kSideMarkerW / 2 + 14, -kSideMarkerH / 2 + 1, kSideNameW, 16, 0, 0, 0, -2});
        m.texts.push_back(UiLayoutText{0, kFitRight, -kSideMarkerW / 2 + 14 + kSideNameW + kSideTextGap,
                                       -kSideMarkerH / 2 + 1, kSideKindW, 16, 1, 0, 0, -2});
        m.z = 4;
        seqs[static_cast<size_t>(p.seq)].push_back(m);
    }
    UiLayoutState name, extra;
    name.texts.push_back(UiLayoutText{0, 0x10, -kSideMarkerW / 2 + 14, 0, 40, 16, 0, 0, 0, -3});
    name.texts.push_back(UiLayoutText{0, 0x10, -kSideMarkerW / 2 + 54, 0, 14, 16, 1, 0, 0, -3});
    name.texts.push_back(UiLayoutText{0, 0x12, -4, 0, kSideMarkerW / 2 - 10, 16, 2, 0, 0, -3});
    name.z = 2;
    extra.quads.push_back(fillQuad(-kSideMarkerW / 2 + 14, 8, kSideMarkerW - 28, 1, 90, 96, 110, 80));
    extra.z = 2;
    seqs[14].push_back(name);
    seqs[15].push_back(extra);
    for (std::vector<UiLayoutState>& q : seqs) {
        if (q.empty()) q.push_back(UiLayoutState{});  // numbers no part of the screen plays
        UiLayoutSeq seq{{}, false};
        const uint16_t frames = q.size() > 1 ? 23 : 60;
        for (const UiLayoutState& st : q) {
            seq.steps.push_back({static_cast<uint16_t>(l.states.size()), frames});
            l.states.push_back(st);
        }
        l.seqs.push_back(seq);
    }
    return l;
}

// The options screens drawn over the menu backdrop, members of the
// language's menu pack. Rows stand one pitch apart from the top of the list;
// the screens place their cursors and arrows by the pitch from the anchors.
constexpr float kOptsPitch = 24, kOptsRowH = 22, kOptsTop = -120;
constexpr float kOptsX = -230, kOptsW = 460, kOptsLabelX = -210, kOptsValueX = 20, kOptsValueW = 180;
constexpr int kSoundRows = 7, kSoundBarSteps = 16;
constexpr float kSoundBarW = 176, kSoundBarH = 10;
constexpr int16_t kSoundCursorDepth = 2000, kSoundPanelDepth = 2100;
constexpr uint32_t kInMatchSoundOptions = 0x102C7;
// The sound options' row labels (rows 0..6) and the first value of rows 1..3.
// 0x60008 is the data reload's header: the commentary row's label takes 0x6000C.
constexpr uint32_t kSoundLabelTexts[kSoundRows] = {0x60002, 0x60003, 0x60007, 0x6000C, 0x60009, 0x6000A, 0x6000B};
constexpr uint32_t kSoundValueTexts[3] = {0x60004, 0x12C003A, 0x60026};
UiLayout optsLayout() { return UiLayout{0, {"common_wind"}, {"wkm"}, {}, {}}; }
UiLayoutQuad optsPanel(int rows) {
    // Light, as the option list's: the rows are lettered in the menus' dark text colour.
    return fillQuad(kOptsX, kOptsTop - 6, kOptsW, kOptsPitch * float(rows) + 10, 196, 206, 224, 116);
}
// A sequence of the given states, each a step of one second.
void optsSeq(UiLayout& l, std::initializer_list<UiLayoutState> states) {
    UiLayoutSeq q{{}, false};
    for (const UiLayoutState& st : states) {
        q.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(st);
    }
    l.seqs.push_back(q);
}
// Sequences 0..3: the list's top (slot 0), the cursor's box (slot 1), the
// rows (texts 0..6 the labels, 7..9 the values of rows 1..3; slots 2 and 3
// the arrows' x, 4..6 the bars' places; step 1 without the output row), the
// panel behind (step 1 a row shorter); 4: a bar of levels 0..15 by step.
// Where the sound options' rows stand: across the title menu's screen, or
// inside the pause menu's window in a match.
struct SoundGeom {
    float x, w, labelX, labelW, valueX, valueW, barW;
    int16_t z;  ///< added to every state's depth
};
constexpr SoundGeom kSoundInMenu = {kOptsX, kOptsW, kOptsLabelX, 220, kOptsValueX, kOptsValueW, kSoundBarW, 0};
UiLayout soundOptionsAt(const SoundGeom& g) {
    UiLayout l = optsLayout();
    UiLayoutState top, cursor, back[2], rows[2], bar[kSoundBarSteps];
    top.slots.push_back(UiLayoutSlot{0, g.x, kOptsTop, g.w, kOptsRowH, 0});
    // The cursor's box stands behind the value arrows (at the arrows' depth
    // floor) and the panel behind the box.
    cursor.slots.push_back(UiLayoutSlot{1, g.x + 4, kOptsTop, g.w - 8, kOptsRowH, kSoundCursorDepth});
    for (int step = 0; step < 2; step++) {
        back[step].quads.push_back(fillQuad(g.x, kOptsTop - 6, g.w, kOptsPitch * float(kSoundRows - step) + 10, 196, 206, 224, 116));
        back[step].z = kSoundPanelDepth;
        auto rowY = [step](int row) { return kOptsTop + kOptsPitch * float(step && row > 1 ? row - 1 : row); };
        for (int row = 0; row < kSoundRows; row++)
            rows[step].texts.push_back(UiLayoutText{0, uint8_t(row ? 0x10 : 0x11), row ? g.labelX : g.x, rowY(row) + 2,
                                                    row ? g.labelW : g.w, kOptsRowH - 4, static_cast<uint16_t>(row),
                                                    kSoundLabelTexts[row], 0, -4});
        for (int v = 0; v < 3; v++)
            rows[step].texts.push_back(UiLayoutText{0, 0x11, g.valueX, rowY(v + 1) + 2, g.valueW, kOptsRowH - 4,
                                                    static_cast<uint16_t>(7 + v), kSoundValueTexts[v], 0, -4});
        // The arrows' places at the middle of the first value row, as the display settings' are.
        rows[step].slots.push_back(UiLayoutSlot{2, g.valueX - 4, rowY(1) + kOptsRowH / 2, 1, 1, -4});
        rows[step].slots.push_back(UiLayoutSlot{3, g.valueX + g.valueW + 4, rowY(1) + kOptsRowH / 2, 1, 1, -4});
        for (int b = 0; b < 3; b++)
            rows[step].slots.push_back(UiLayoutSlot{static_cast<uint16_t>(4 + b), g.valueX + 2,
                                                    rowY(4 + b) + (kOptsRowH - kSoundBarH) / 2, g.barW, kSoundBarH, -4});
    }
    for (int s = 0; s < kSoundBarSteps; s++) {
        bar[s].quads.push_back(fillQuad(0, 0, g.barW, kSoundBarH, 20, 32, 60, kFull));
        const float lit = g.barW * float(s) / float(kSoundBarSteps - 1);
        if (s) bar[s].quads.push_back(fillQuad(0, 0, lit, kSoundBarH, 240, 200, 60, kFull));
        bar[s].z = -6;
    }
    optsSeq(l, {top});
    optsSeq(l, {cursor});
    optsSeq(l, {rows[0], rows[1]});
    optsSeq(l, {back[0], back[1]});
    UiLayoutSeq levels{{}, false};
    for (int s = 0; s < kSoundBarSteps; s++) {
        levels.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(bar[s]);
    }
    l.seqs.push_back(levels);
    for (UiLayoutState& st : l.states) st.z = static_cast<int16_t>(st.z + g.z);
    return l;
}
UiLayout soundOptions() { return soundOptionsAt(kSoundInMenu); }
// In a match the rows stand inside the pause menu's window.
constexpr SoundGeom kSoundInMatch = {-140, 280, -130, 150, 24, 100, 96, 0};

// The display settings: 0 the rows (texts 0..3 the labels of rows 1..4, 4..7
// their values, 8 the confirm row; slots 0..3 and 4..7 each row's left and
// right arrow places), 1 the cursor's box (slot 8), 2 the title plate, 3 the
// panel behind.
constexpr int kDisplayRows = 5;
constexpr uint32_t kDisplayLabelTexts[4] = {0x3870002, 0x3870003, 0x3870004, 0x3870005};
constexpr uint32_t kDisplayValueTexts[4] = {0x3870007, 0x3870006, 0x387000B, 0x3870006};
constexpr uint32_t kDisplayConfirmText = 0x387000C;
UiLayout displaySettings() {
    UiLayout l = optsLayout();
    UiLayoutState rows, cursor, plate, back;
    auto rowY = [](int row) { return kOptsTop + kOptsPitch * float(row); };
    for (int r = 1; r < kDisplayRows; r++) {
        const uint16_t k = static_cast<uint16_t>(r - 1);
        rows.texts.push_back(UiLayoutText{0, 0x10, kOptsLabelX, rowY(r) + 2, 220, kOptsRowH - 4, k, kDisplayLabelTexts[k], 0, -4});
        rows.texts.push_back(UiLayoutText{0, 0x11, kOptsValueX, rowY(r) + 2, kOptsValueW, kOptsRowH - 4,
                                          static_cast<uint16_t>(4 + k), kDisplayValueTexts[k], 0, -4});
        rows.slots.push_back(UiLayoutSlot{k, kOptsValueX - 4, rowY(r) + kOptsRowH / 2, 1, 1, -4});
        rows.slots.push_back(UiLayoutSlot{static_cast<uint16_t>(4 + k), kOptsValueX + kOptsValueW + 4, rowY(r) + kOptsRowH / 2, 1, 1, -4});
    }
    rows.texts.push_back(UiLayoutText{0, 0x11, kOptsX, rowY(0) + 2, kOptsW, kOptsRowH - 4, 8, kDisplayConfirmText, 0, -4});
    cursor.slots.push_back(UiLayoutSlot{8, kOptsX + 4, kOptsTop, kOptsW - 8, kOptsRowH, -2});
    plate.quads.push_back(fillQuad(kOptsX, kOptsTop + kOptsPitch - 2, kOptsW, 1, 240, 200, 60, kFull));
    back.quads.push_back(optsPanel(kDisplayRows));
    optsSeq(l, {rows});
    optsSeq(l, {cursor});
    optsSeq(l, {plate});
    optsSeq(l, {back});
    return l;
}

// The button configuration: the finish and reset rows and the edited map
// above, the control settings below in a window of four rows that scrolls.
// Sequences: 0 the cursor's box by area (steps 0 top rows, 1 map, 2
// settings, 3 the picture row; slot 0 the area's first row), 1 a frame
// around that area, 2 the rules between the areas, 3..10 a slot's marker,
// 11 the title plate, 12 the picture row's drawing (steps 0..3, slot 10 its
// left arrow), 13 the top rows and the map (text 0 the map's title, 1 the
// action column's heading, 2 and 3 the top rows, 4..11 the buttons, 12..19
// their actions; slot 5 the settings' scroll bar), 14 the settings (texts
// 20..26 the labels of rows 0..6 but the unused 4 and 5, 27..30 the values
// of rows 0, 1, 2 and 6, slots 27..30 their places), 15 the panels behind,
// 16 the edited pad's lamp (step = pad).
namespace btncfg {
constexpr float kPitch = 22, kRowH = 20, kX = -236, kW = 472, kLabelX = -216, kActionX = 0, kValueX = 56;
constexpr float kTopY = -180, kTitleY = -132, kSlotY = -110, kSetY = 74;
constexpr int kSlots = 8, kSettings = 7, kPads = 8, kPictureSteps = 4;
constexpr uint32_t kDone = 0x50001, kReset = 0x50002, kActionHeading = 0x50003, kMapTitleA = 0x50014;
constexpr uint32_t kButtonFirst = 0x50040;  // "Button 1".. by slot
// The default map A's action names, slot by slot.
constexpr uint32_t kActions[kSlots] = {0x50015, 0x50017, 0x50019, 0x50018, 0x50008, 0x50009, 0x5001F, 0x5001E};
// Setting rows 0..6: their labels (0 none) and first value texts (0 none: row 3 is a drawing).
constexpr uint32_t kSetLabels[kSettings] = {0x50048, 0x50049, 0x5004A, 0x5004B, 0, 0, 0x5004E};
constexpr int kValueOf[kSettings] = {27, 28, 29, -1, -1, -1, 30};
constexpr uint32_t kSetValues[kSettings] = {0x5000E, 0x5000E, 0x6C000B, 0, 0, 0, 0x5000C};
// The picture row's right arrow stands at these x by step: each drawing ends a gap before it.
constexpr float kPictureEnd[kPictureSteps] = {115, 70, 202, 125};
float slotY(int s) { return kSlotY + kPitch * float(s); }
float setY(int r) { return kSetY + kPitch * float(r); }
UiLayoutText text(uint8_t style, float x, float y, float w, uint16_t part, uint32_t id) {
    return UiLayoutText{0, style, x, y + 2, w, kRowH - 4, part, id, 0, -4};
}
// A box's outline of the given colour.
void outline(UiLayoutState& s, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b) {
    s.quads.push_back(fillQuad(x, y, w, 1, r, g, b, kFull));
    s.quads.push_back(fillQuad(x, y + h - 1, w, 1, r, g, b, kFull));
    s.quads.push_back(fillQuad(x, y, 1, h, r, g, b, kFull));
    s.quads.push_back(fillQuad(x + w - 1, y, 1, h, r, g, b, kFull));
}
}  // namespace btncfg

UiLayout buttonConfig() {
    using namespace btncfg;
    UiLayout l = optsLayout();
    // The areas' first rows and heights: top rows, map, settings.
    const float areaY[3] = {kTopY, slotY(0), setY(0)}, areaH[3] = {2 * kPitch, kSlots * kPitch, 4 * kPitch};
    UiLayoutState cursor[4], frame[4];
    for (int st = 0; st < 4; st++) {
        const int area = st < 3 ? st : 2;
        // On the map the box holds the action column, the part a swap changes.
        const float x = st == 1 ? kActionX - 12 : kX + 4;
        cursor[st].slots.push_back(UiLayoutSlot{0, x, areaY[area], kX + kW - 4 - x, kRowH, -2});
        outline(frame[st], kX + 1, areaY[area] - 3, kW - 2, areaH[area] + 4, 240, 200, 60);
        frame[st].z = -1;
    }
    optsSeq(l, {cursor[0], cursor[1], cursor[2], cursor[3]});
    optsSeq(l, {frame[0], frame[1], frame[2], frame[3]});
    UiLayoutState rules;
    rules.quads.push_back(fillQuad(kX, kTitleY - 5, kW, 1, 240, 200, 60, kFull));
    rules.quads.push_back(fillQuad(kX, setY(0) - 6, kW, 1, 240, 200, 60, kFull));
    optsSeq(l, {rules});
    for (int s = 0; s < kSlots; s++) {
        UiLayoutState mark;
        mark.quads.push_back(fillQuad(kX + 4, slotY(s), 4, kRowH, 240, 200, 60, kFull));
        optsSeq(l, {mark});
    }
    UiLayoutState plate;
    plate.quads.push_back(fillQuad(kX, kTitleY - 2, kW, kRowH + 2, 150, 170, 210, 90));
    optsSeq(l, {plate});
    // The picture row: a stick's lamp and a bar as long as its setting's words.
    UiLayoutState picture[kPictureSteps];
    for (int st = 0; st < kPictureSteps; st++) {
        UiLayoutState& p = picture[st];
        p.slots.push_back(UiLayoutSlot{10, kValueX - 4, setY(3), 1, kRowH, -4});
        const float x0 = kValueX + 4, x1 = kPictureEnd[st] - 8, mid = setY(3) + kRowH / 2;
        p.quads.push_back(fillQuad(x0, mid - 6, 12, 12, 20, 32, 60, kFull));
        p.quads.push_back(fillQuad(x0 + 3 + (st & 1 ? 6 : 0), mid - 3, 3, 6, 240, 200, 60, kFull));
        if (x1 > x0 + 16) p.quads.push_back(fillQuad(x0 + 16, mid - 2, x1 - x0 - 16, 4, st & 2 ? 240 : 60, st & 2 ? 200 : 80, 60, kFull));
        p.z = -4;
    }
    optsSeq(l, {picture[0], picture[1], picture[2], picture[3]});
    UiLayoutState map;
    map.texts.push_back(text(0x10, kLabelX, kTitleY, 200, 0, kMapTitleA));
    map.texts.push_back(text(0x10, kActionX, kTitleY, 200, 1, kActionHeading));
    map.texts.push_back(text(0x11, kX, kTopY, kW, 2, kDone));
    map.texts.push_back(text(0x11, kX, kTopY + kPitch, kW, 3, kReset));
    for (int s = 0; s < kSlots; s++) {
        map.texts.push_back(text(0x10, kLabelX, slotY(s), 200, static_cast<uint16_t>(4 + s), kButtonFirst + uint32_t(s)));
        map.texts.push_back(text(0x10, kActionX, slotY(s), 200, static_cast<uint16_t>(12 + s), kActions[s]));
    }
    map.slots.push_back(UiLayoutSlot{5, kX + kW - 10, setY(0), 4, 4 * kPitch - 2, -4});
    optsSeq(l, {map});
    UiLayoutState settings;
    for (int r = 0; r < kSettings; r++) {
        if (kSetLabels[r]) settings.texts.push_back(text(0x10, kLabelX, setY(r), 240, static_cast<uint16_t>(20 + r), kSetLabels[r]));
        if (kValueOf[r] < 0) continue;
        const uint16_t part = static_cast<uint16_t>(kValueOf[r]);
        settings.texts.push_back(text(0x10, kValueX, setY(r), 150, part, kSetValues[r]));
        settings.slots.push_back(UiLayoutSlot{part, kValueX, setY(r), 1, kRowH, -4});
    }
    optsSeq(l, {settings});
    UiLayoutState back;
    back.quads.push_back(fillQuad(kX, kTopY - 4, kW, 2 * kPitch + 4, 196, 206, 224, 116));
    back.quads.push_back(fillQuad(kX, kTitleY - 4, kW, (kSlots + 1) * kPitch + 4, 196, 206, 224, 116));
    back.quads.push_back(fillQuad(kX, setY(0) - 4, kW, 4 * kPitch + 4, 196, 206, 224, 116));
    back.z = 40;
    optsSeq(l, {back});
    std::vector<UiLayoutState> lamps(kPads);
    for (int p = 0; p < kPads; p++)
        for (int k = 0; k < kPads; k++)
            lamps[size_t(p)].quads.push_back(fillQuad(kX + kW - 8 - 10 * float(kPads - k), kTitleY + 5, 8, 8,
                                                      k == p ? 240 : 40, k == p ? 200 : 50, k == p ? 60 : 80, kFull));
    UiLayoutSeq lampSeq{{}, false};
    for (const UiLayoutState& st : lamps) {
        lampSeq.steps.push_back({static_cast<uint16_t>(l.states.size()), 60});
        l.states.push_back(st);
    }
    l.seqs.push_back(lampSeq);
    return l;
}

// The competition entry board: a plate for each cell, free or taken
// (sequences 0 and 1), a player's marker in each player colour (2 to 5), and for each tree of 17 to 32 teams its brackets:
// in each half the pairs of rows joined on the side facing the other half,
// the pairs' joints joined again, and the two halves' last joints met in
// the middle.
UiLayout entryPlates() {
    UiLayout l{ENTRY_PLATE_LAYOUT, {"common_wind"}, {}, {}, {}};
    UiLayoutState open, taken;
    open.quads.push_back(fillQuad(0, 0, ENTRY_PLATE_W, ENTRY_PLATE_H, 16, 26, 50, 90));
    open.quads.push_back(fillQuad(0, ENTRY_PLATE_H - 1, ENTRY_PLATE_W, 1, 70, 90, 130, 100));
    taken.quads.push_back(fillQuad(0, 0, ENTRY_PLATE_W, ENTRY_PLATE_H, 30, 48, 84, 116));
    taken.quads.push_back(fillQuad(0, 0, 3, ENTRY_PLATE_H, 240, 200, 60, kFull));
    l.states = {open, taken};
    for (const uint8_t(&rgb)[3] : ENTRY_MARKER_RGB) {
        UiLayoutState marker;
        marker.quads.push_back(fillQuad(0, 0, ENTRY_MARKER_W, ENTRY_MARKER_H, rgb[0], rgb[1], rgb[2], kFull));
        marker.quads.push_back(fillQuad(0, ENTRY_MARKER_H - 1, ENTRY_MARKER_W, 1, 255, 255, 255, 90));
        l.states.push_back(marker);
    }
    for (size_t i = 0; i < l.states.size(); i++) l.seqs.push_back({{{static_cast<uint16_t>(i), 60}}, false});
    return l;
}

UiLayout entryTree(int teams) {
    UiLayout l{ENTRY_TREE_LAYOUT0 + static_cast<uint32_t>(teams - ENTRY_TREE_FROM), {"common_wind"}, {}, {}, {}};
    UiLayoutState s;
    constexpr uint8_t kLine[4] = {200, 210, 230, 100};
    auto line = [&](float x0, float y0, float x1, float y1) {
        s.quads.push_back(fillQuad(std::min(x0, x1), std::min(y0, y1), std::max(std::fabs(x1 - x0), 1.0f),
                                   std::max(std::fabs(y1 - y0), 1.0f), kLine[0], kLine[1], kLine[2], kLine[3]));
    };
    const int half[2] = {teams / 2, teams - teams / 2};
    float ends[2][2];  // each half's last joint: x, y
    for (int side = 0; side < 2; side++) {
        // Row centres of the half, then joined pairwise until one is left.
        std::vector<float> ys;
        float at[2];
        for (int r = 0; r < half[side]; r++) {
            entryBoardCellAt(0, side, r, at);
            ys.push_back(at[1] + ENTRY_PLATE_DY + ENTRY_PLATE_H / 2);
        }
        entryBoardCellAt(0, side, 0, at);
        const float dir = side == 0 ? 1.0f : -1.0f;  // towards the middle
        float x = side == 0 ? at[0] + ENTRY_PLATE_DX + ENTRY_PLATE_W : at[0] + ENTRY_PLATE_DX;
        constexpr float kStep = 6.0f;
        while (ys.size() > 1) {
            std::vector<float> next;
            for (size_t i = 0; i + 1 < ys.size(); i += 2) {
                line(x, ys[i], x + dir * kStep, ys[i]);
                line(x, ys[i + 1], x + dir * kStep, ys[i + 1]);
                line(x + dir * kStep, ys[i], x + dir * kStep, ys[i + 1] + 1);
                next.push_back((ys[i] + ys[i + 1]) / 2);
            }
            if (ys.size() % 2) {
                line(x, ys.back(), x + dir * kStep, ys.back());  // a bye goes through
                next.push_back(ys.back());
            }
            ys = next;
            x += dir * kStep;
        }
        ends[side][0] = x;
        ends[side][1] = ys.empty() ? 0 : ys[0];
    }
    // The final: both halves' joints to the middle.
    const float mid = (ends[0][0] + ends[1][0]) / 2;
    line(ends[0][0], ends[0][1], mid, ends[0][1]);
    line(ends[1][0], ends[1][1], mid, ends[1][1]);
    line(mid, std::min(ends[0][1], ends[1][1]), mid, std::max(ends[0][1], ends[1][1]) + 1);
    l.states = {s};
    l.seqs = {{{{0, 60}}, false}};
    return l;
}

// A pack member no screen of this game reads: no states, no sequences.
UiLayout emptyMember() { return UiLayout{0, {"common_wind"}, {}, {}, {}}; }

// The menu backdrops: one definition per language (its sequences 0, 5, 6 and
// 7 the backdrop kinds 1 to 4) and the plain one (sequence 1).
constexpr uint32_t kBackdropFirst = 0x102CC, kBackdropLast = 0x102D1, kPlainBackdrop = 0x102D9;
constexpr int kBackdropSeqs = 8, kPlainBackdropSeqs = 2;

std::vector<UiLayout> uiLayouts() {
    std::vector<UiLayout> v = {arrows(), header(0x1001B, "menu_20233", 2), easyHelp(), guideBar(),
                               header(0x1001E, "common_wind", 4), header(0x1001F, "menu_20014", 4), nowLoading(),
                               teamGrid(), ratingChart(), optionList(), sideScreen(), titleItems()};
    v.push_back(backdrop(kPlainBackdrop, kPlainBackdropSeqs));
    // The sound options opened from a match, mode five or online: the title
    // menu's rows under the id of their own.
    UiLayout inMatchSound = soundOptionsAt(kSoundInMatch);
    inMatchSound.fileId = kInMatchSoundOptions;
    v.push_back(inMatchSound);
    for (uint32_t id = kOverlayStyleFirst; id <= kOverlayStyleLast; id++) v.push_back(overlayStyle(id));
    v.push_back(overlayCommon());
    v.push_back(overlayPanels());
    v.push_back(pauseLayout());
    v.push_back(replayPanelLayout());
    v.push_back(resultLayout(kResultLayout));
    v.push_back(resultLayout(kResultLayoutOnline));
    for (UiLayout& c : uiCaptionLayouts()) v.push_back(std::move(c));
    v.push_back(entryPlates());
    for (int teams = ENTRY_TREE_FROM; teams <= ENTRY_TREE_TO; teams++) v.push_back(entryTree(teams));
    return v;
}

// Each language's menu pack: member 0 the backdrop (registered under the
// pack's own id), 3 the button configuration, 5 the display settings, 6 the
// sound options.
constexpr int kMenuPackBackdrop = 0, kMenuPackButtons = 3, kMenuPackDisplay = 5, kMenuPackSound = 6, kMenuPackMembers = 7;
UiLayoutPack menuPack(uint32_t id) {
    UiLayoutPack p{id, std::vector<UiLayout>(kMenuPackMembers, emptyMember())};
    p.members[kMenuPackBackdrop] = backdrop(id, kBackdropSeqs);
    p.members[kMenuPackButtons] = buttonConfig();
    p.members[kMenuPackDisplay] = displaySettings();
    p.members[kMenuPackSound] = soundOptions();
    return p;
}

std::vector<UiLayoutPack> uiLayoutPacks() {
    std::vector<UiLayoutPack> v = {{0x10300, {keyboard()}}};
    for (uint32_t id = kBackdropFirst; id <= kBackdropLast; id++) v.push_back(menuPack(id));
    return v;
}

PackBytes uiLayoutPackFile(const UiLayoutPack& pack) {
    // u32 member count, u32 offset of the member table, then each member's stored block.
    PackBytes b(8 + 4 * pack.members.size(), 0);
    put32(b, 0, static_cast<uint32_t>(pack.members.size()));
    put32(b, 4, 8);
    for (size_t i = 0; i < pack.members.size(); i++) {
        put32(b, 8 + 4 * i, static_cast<uint32_t>(b.size()));
        const PackBytes block = packBlock(uiLayoutFile(pack.members[i]), 1);
        b.insert(b.end(), block.begin(), block.end());
        while (b.size() % 4) b.push_back(0);
    }
    return b;
}

PackBytes uiLayoutFile(const UiLayout& l) {
    // Header of four lists, then each list's table and items.
    PackBytes b(16 + 4 * 8, 0);
    for (int i = 0; i < 4; i++) put32(b, 4 * i, 16 + 8 * i);
    auto strings = [&b](size_t header, const std::vector<std::string>& names) {
        const size_t table = list(b, header, names.size());
        for (size_t i = 0; i < names.size(); i++) {
            const size_t at = grow(b, names[i].size() + 1);
            std::memcpy(b.data() + at, names[i].c_str(), names[i].size());
            put32(b, table + 4 * i, static_cast<uint32_t>(at));
        }
        while (b.size() % 4) b.push_back(0);
    };
    strings(16, l.textures);
    strings(40, l.fonts);
    const size_t states = list(b, 24, l.states.size());
    for (size_t s = 0; s < l.states.size(); s++) {
        const UiLayoutState& st = l.states[s];
        const size_t rec = grow(b, 24);
        put32(b, states + 4 * s, static_cast<uint32_t>(rec));
        b[rec] = static_cast<uint8_t>(st.quads.size());
        b[rec + 1] = static_cast<uint8_t>(st.texts.size());
        b[rec + 2] = static_cast<uint8_t>(st.slots.size());
        put16(b, rec + 8, static_cast<uint16_t>(st.z));
        const size_t parts = grow(b, 4 * st.quads.size());
        put32(b, rec + 12, st.quads.empty() ? 0 : static_cast<uint32_t>(parts));
        for (size_t q = 0; q < st.quads.size(); q++) {
            const UiLayoutQuad& d = st.quads[q];
            const size_t p = grow(b, 28);
            put32(b, parts + 4 * q, static_cast<uint32_t>(p));
            b[p + 3] = static_cast<uint8_t>(d.tex);
            put16(b, p + 4, 4);
            b[p + 6] = d.r;
            b[p + 7] = d.g;
            b[p + 8] = d.b;
            b[p + 9] = d.a;
            // Strip order: top-left, bottom-left, top-right, bottom-right.
            const float xs[4] = {d.x, d.x, d.x + d.w, d.x + d.w}, ys[4] = {d.y, d.y + d.h, d.y, d.y + d.h};
            const size_t verts = grow(b, 24);
            for (int k = 0; k < 4; k++) {
                put16(b, verts + 6 * k, static_cast<uint16_t>(fixed(d.slanted ? d.cornerX[k] : xs[k])));
                put16(b, verts + 6 * k + 2, static_cast<uint16_t>(fixed(d.slanted ? d.cornerY[k] : ys[k])));
            }
            const std::string& tn = l.textures[d.tex];
            const size_t uvs = grow(b, 16);
            for (int k = 0; k < 4; k++) {
                int cu = k >= 2, cv = k % 2;  // corner of the texel rectangle
                if (d.turn) std::swap(cu, cv);
                if (d.flipX) cu = 1 - cu;
                if (d.flipY) cv = 1 - cv;
                put16(b, uvs + 4 * k, static_cast<uint32_t>((d.u + cu * d.tw) * 4096 / texW(tn)));
                put16(b, uvs + 4 * k + 2, static_cast<uint32_t>((d.v + cv * d.th) * 4096 / texH(tn)));
            }
            put32(b, p + 16, static_cast<uint32_t>(verts));
            put32(b, p + 20, static_cast<uint32_t>(uvs));
        }
        const size_t texts = grow(b, 24 * st.texts.size());
        put32(b, rec + 16, st.texts.empty() ? 0 : static_cast<uint32_t>(texts));
        for (size_t t = 0; t < st.texts.size(); t++) {
            const UiLayoutText& x = st.texts[t];
            const size_t p = texts + 24 * t;
            b[p + 1] = static_cast<uint8_t>(x.font);
            b[p + 2] = x.style;
            put16(b, p + 4, static_cast<uint16_t>(fixed(x.x)));
            put16(b, p + 6, static_cast<uint16_t>(fixed(x.y)));
            put16(b, p + 8, static_cast<uint16_t>(x.z));
            put16(b, p + 10, static_cast<uint16_t>(fixed(x.w)));
            put16(b, p + 12, static_cast<uint16_t>(fixed(x.h)));
            b[p + 15] = x.colour;
            put16(b, p + 16, x.partId);
            put32(b, p + 20, x.textId);
        }
        const size_t slots = grow(b, 14 * st.slots.size());
        put32(b, rec + 20, st.slots.empty() ? 0 : static_cast<uint32_t>(slots));
        for (size_t k = 0; k < st.slots.size(); k++) {
            const UiLayoutSlot& x = st.slots[k];
            const size_t p = slots + 14 * k;
            put16(b, p + 2, x.id);
            put16(b, p + 4, static_cast<uint16_t>(fixed(x.x)));
            put16(b, p + 6, static_cast<uint16_t>(fixed(x.y)));
            put16(b, p + 8, static_cast<uint16_t>(x.z));
            put16(b, p + 10, static_cast<uint16_t>(fixed(x.w)));
            put16(b, p + 12, static_cast<uint16_t>(fixed(x.h)));
        }
        while (b.size() % 4) b.push_back(0);
    }
    const size_t seqs = list(b, 32, l.seqs.size());
    for (size_t s = 0; s < l.seqs.size(); s++) {
        const UiLayoutSeq& q = l.seqs[s];
        const size_t rec = grow(b, 12);
        put32(b, seqs + 4 * s, static_cast<uint32_t>(rec));
        put16(b, rec, static_cast<uint32_t>(q.steps.size()));
        b[rec + 2] = q.once ? 1 : 0;
        const size_t steps = grow(b, 4 * q.steps.size());
        put32(b, rec + 4, static_cast<uint32_t>(steps));
        for (size_t k = 0; k < q.steps.size(); k++) {
            put16(b, steps + 4 * k, q.steps[k].first);
            put16(b, steps + 4 * k + 2, q.steps[k].second);
        }
    }
    return b;
}

namespace {
uint32_t rd16(const PackBytes& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t rd32(const PackBytes& b, size_t at) { return rd16(b, at) | rd16(b, at + 2) << 16; }
bool fits(const PackBytes& b, uint64_t at, uint64_t len) { return at && at <= b.size() && len <= b.size() - at; }
}  // namespace

bool uiParseLayout(const PackBytes& f, UiLayoutInfo& info, std::string& err) {
    if (f.size() < 16) {
        err = "shorter than its header";
        return false;
    }
    // A list's header, and its table of offsets, each checked.
    auto table = [&](int which, std::vector<uint32_t>& items) {
        const uint32_t header = rd32(f, 4 * size_t(which));
        if (!fits(f, header, 8)) return false;
        const uint32_t count = rd32(f, header), at = rd32(f, header + 4);
        if (!count) return true;
        if (!fits(f, at, uint64_t(count) * 4)) return false;
        for (uint32_t i = 0; i < count; i++) items.push_back(rd32(f, at + 4 * size_t(i)));
        return true;
    };
    auto string = [&](uint32_t at, std::string& out) {
        const void* nul = fits(f, at, 1) ? std::memchr(f.data() + at, 0, f.size() - at) : nullptr;
        if (nul) out = reinterpret_cast<const char*>(f.data() + at);
        return nul != nullptr;
    };
    std::vector<uint32_t> textures, states, seqs, fonts;
    if (!table(0, textures) || !table(1, states) || !table(2, seqs) || !table(3, fonts)) {
        err = "a list past the end";
        return false;
    }
    for (uint32_t at : textures)
        if (!string(at, info.textures.emplace_back())) {
            err = "a texture name past the end";
            return false;
        }
    for (uint32_t at : fonts)
        if (!string(at, info.fonts.emplace_back())) {
            err = "a font name past the end";
            return false;
        }
    for (size_t s = 0; s < states.size(); s++) {
        const uint32_t rec = states[s];
        if (!fits(f, rec, 24)) {
            err = "state " + std::to_string(s) + " past the end";
            return false;
        }
        UiLayoutInfo::State st;
        st.quads = f[rec];
        const int texts = f[rec + 1], slots = f[rec + 2];
        const uint32_t parts = rd32(f, rec + 12), tp = rd32(f, rec + 16), sp = rd32(f, rec + 20);
        if ((st.quads && !fits(f, parts, 4u * st.quads)) || (texts && !fits(f, tp, 24u * texts)) ||
            (slots && !fits(f, sp, 14u * slots))) {
            err = "state " + std::to_string(s) + "'s parts past the end";
            return false;
        }
        for (int q = 0; q < st.quads; q++) {
            const uint32_t p = rd32(f, parts + 4 * size_t(q));
            if (!fits(f, p, 28)) {
                err = "state " + std::to_string(s) + " drawn part " + std::to_string(q) + " past the end";
                return false;
            }
            const uint32_t n = rd16(f, p + 4);
            if (n < 3 || !fits(f, rd32(f, p + 16), 6u * n) || !fits(f, rd32(f, p + 20), 4u * n) ||
                (f[p + 2] && !fits(f, rd32(f, p + 24), 4u * n))) {
                err = "state " + std::to_string(s) + " drawn part " + std::to_string(q) + "'s strip past the end";
                return false;
            }
            if (f[p + 3] >= info.textures.size()) {
                err = "state " + std::to_string(s) + " drawn part " + std::to_string(q) + " names texture " +
                      std::to_string(f[p + 3]) + " of " + std::to_string(info.textures.size());
                return false;
            }
        }
        for (int t = 0; t < texts; t++) {
            if (f[tp + 24 * size_t(t) + 1] >= info.fonts.size()) {
                err = "state " + std::to_string(s) + " text part " + std::to_string(t) + " names a font the layout lacks";
                return false;
            }
            st.textIds.push_back(static_cast<uint16_t>(rd16(f, tp + 24 * size_t(t) + 16)));
        }
        for (int k = 0; k < slots; k++) st.slotIds.push_back(static_cast<uint16_t>(rd16(f, sp + 14 * size_t(k) + 2)));
        info.states.push_back(st);
    }
    for (size_t s = 0; s < seqs.size(); s++) {
        const uint32_t rec = seqs[s];
        if (!fits(f, rec, 12)) {
            err = "sequence " + std::to_string(s) + " past the end";
            return false;
        }
        const uint32_t count = rd16(f, rec), steps = rd32(f, rec + 4);
        if (count && !fits(f, steps, 4u * count)) {
            err = "sequence " + std::to_string(s) + "'s steps past the end";
            return false;
        }
        std::vector<uint16_t>& out = info.seqStates.emplace_back();
        std::vector<uint16_t>& frames = info.seqFrames.emplace_back();
        info.seqOnce.push_back(f[rec + 2]);
        for (uint32_t k = 0; k < count; k++) {
            const uint16_t state = static_cast<uint16_t>(rd16(f, steps + 4 * size_t(k)));
            if (state >= info.states.size()) {
                err = "sequence " + std::to_string(s) + " step " + std::to_string(k) + " plays state " +
                      std::to_string(state) + " of " + std::to_string(info.states.size());
                return false;
            }
            out.push_back(state);
            frames.push_back(static_cast<uint16_t>(rd16(f, steps + 4 * size_t(k) + 2)));
            // A step of no frames would hold the sequence on one frame for ever.
            if (!frames.back()) {
                err = "sequence " + std::to_string(s) + " step " + std::to_string(k) + " lasts no frames";
                return false;
            }
        }
    }
    return true;
}
