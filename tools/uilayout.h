// Layout files of the menus: states of textured quads, text parts and slots
// played by timed sequences, written as rows and checked against what the
// screens ask of them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

// A quad drawn as a four-vertex strip: screen rectangle, texel rectangle on
// the layout's texture, colour on the 0..128 scale. A slanted quad (a line
// of a chart) gives its four corners in strip order instead of the rectangle.
struct UiLayoutQuad {
    int tex;
    float x, y, w, h;
    int u, v, tw, th;
    uint8_t r, g, b, a;
    bool flipX, flipY, turn;  ///< the texels mirrored or turned a quarter
    bool slanted = false;     ///< cornerX, cornerY place the strip, not x, y, w, h
    float cornerX[4] = {}, cornerY[4] = {};
};
// The now-loading label's text (group 0x66, on the common list's language data row 2).
constexpr uint32_t UI_NOWLOADING_LABEL_TEXT = 0x00660001;
// The rating chart's five axis labels, axes 0..4 (group 0x6c).
constexpr uint32_t UI_RATING_AXIS_TEXT = 0x006C0090;

struct UiLayoutText {
    int font;  ///< index into the layout's font names
    uint8_t style;
    float x, y, w, h;
    uint16_t partId;
    uint32_t textId;
    uint8_t colour;
    int16_t z = 0;  ///< depth against the state's
};
struct UiLayoutSlot {
    uint16_t id;
    float x, y, w, h;
    int16_t z;
};
struct UiLayoutState {
    std::vector<UiLayoutQuad> quads;
    std::vector<UiLayoutText> texts;
    std::vector<UiLayoutSlot> slots;
    int16_t z = 0;  ///< depth of the whole state
};
struct UiLayoutSeq {
    std::vector<std::pair<uint16_t, uint16_t>> steps;  ///< {state, frames}
    bool once;
};
struct UiLayout {
    uint32_t fileId;
    std::vector<std::string> textures;  ///< built-in texture names
    std::vector<std::string> fonts;     ///< three-letter font names
    std::vector<UiLayoutState> states;
    std::vector<UiLayoutSeq> seqs;
};

// Every layout the menus load, built from their row tables.
std::vector<UiLayout> uiLayouts();
// The pre-match caption layouts, one per overlay style family.
std::vector<UiLayout> uiCaptionLayouts();
// Layout packs: member i registers as layout (i << 24) | (pack id & 0xFFFFFF).
struct UiLayoutPack {
    uint32_t fileId;
    std::vector<UiLayout> members;
};
std::vector<UiLayoutPack> uiLayoutPacks();
PackBytes uiLayoutPackFile(const UiLayoutPack& pack);
// A layout file; texture sizes for the texture coordinates come from the
// built-in names' textures (width, height by texture id).
PackBytes uiLayoutFile(const UiLayout& layout);

// What a parsed layout file holds, by the lookups the screens make.
struct UiLayoutInfo {
    std::vector<std::string> textures, fonts;
    struct State {
        int quads = 0;
        std::vector<uint16_t> textIds, slotIds;
    };
    std::vector<State> states;
    std::vector<std::vector<uint16_t>> seqStates;  ///< the state of every step
    std::vector<std::vector<uint16_t>> seqFrames;  ///< the frames of every step
    std::vector<uint8_t> seqOnce;                  ///< 1 = stops at its end, else wraps
};
// Parses a layout file, checking every offset the loader relocates; false
// with the first fault in err.
bool uiParseLayout(const PackBytes& file, UiLayoutInfo& info, std::string& err);
