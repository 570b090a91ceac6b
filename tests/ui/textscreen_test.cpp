// A test screen from the default data's own files: the screen header layout
// 0x1001E (its bar and its title) and one line of each language's
// base text pack, drawn on the software device. Every character is in its
// font: no replacement glyph. C9_TEXT_SCREEN=path writes the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texobj.h"
#include "render/texture/texheader.h"
#include "runtime/texture.h"
#include "ui/texreg.h"
#include "runtime/memory.h"
#include "support/drawing.h"
#include "support/fixturefont.h"
#include "support/golden.h"
#include "support/reset.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/layout.h"
#include "ui/text.h"
#include "ui/textpack.h"

namespace {

constexpr uint32_t kW = 512, kH = 448, kBackground = 0xff101418u;
constexpr uint32_t kHeaderLayout = 0x1001E;
constexpr int kBodyFont = 23, kTitleFont = 24;

bool loadFont(int n) {
    PackBytes out;
    std::string err;
    if (!uiFontBuild(*uiFontRow(n), "/usr/share/fonts/truetype", {}, out, err)) return false;
    return sprTextFontStore(n, fixture::heapCopy(std::vector<uint8_t>(out.begin(), out.end())), uint32_t(out.size())) == 1;
}

// The base pack: the lowest language data row that holds texts; its first text.
int baseRow() {
    int row = 1 << 30;
    for (const UiTextGroupRow& g : uiGroups()) row = g.langRow < row ? g.langRow : row;
    return row;
}
uint32_t firstText(int row) {
    for (const UiTextRow& r : uiTexts())
        for (const UiTextGroupRow& g : uiGroups())
            if (g.group == (r.id >> 16) && g.langRow == row) return r.id;
    return 0;
}

TEST(TextScreen, TheHeaderAndEveryLanguagesBaseLine) {
    c9Reset();
    memInit();
    sprReset2D();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    ASSERT_TRUE(loadFont(kBodyFont));
    ASSERT_TRUE(loadFont(kTitleFont));
    ASSERT_EQ(c9OpenDevice(kW, kH, false), HG_OK);
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
    ASSERT_EQ(hostGfxBeginScene(), HG_OK);
    hostGfxClear(HG_CLEAR_TARGET, kBackground, 1.0f, 0);

    // The screen header layout: sequence 1 its bar, sequence 0 its title.
    PackBytes file;
    for (const UiLayout& l : uiLayouts())
        if (l.fileId == kHeaderLayout) file = uiLayoutFile(l);
    ASSERT_FALSE(file.empty());
    auto* block = static_cast<uint8_t*>(memAlloc(file.size()));
    std::memcpy(block, file.data(), file.size());
    LayoutDef* header = sprLayoutDefRegister(kHeaderLayout, block, uint32_t(file.size()));
    ASSERT_NE(header, nullptr);
    Layout2D* bar = sprLayoutCreateManual(header);
    Layout2D* title = sprLayoutCreateManual(header);
    sprLayoutSetSequence(bar, 1);
    sprLayoutSetVisible(bar, 1);
    sprLayoutSetZ(bar, 60.0f);  // behind the texts
    sprLayoutSetVisible(title, 1);
    LayoutPart* titleText = sprLayoutAddTextPart(title, 0, "Calvora 9");
    // The menu sheet the bar is cut from stands here as plain white texels.
    const uint32_t sheet = sprTexIdByName("common_wind");
    ASSERT_NE(sheet, 0u);
    void* white = texCreate(nullptr, sheet, TEXK_32BIT, 8, 8);
    ASSERT_NE(white, nullptr);
    uint8_t* texels = texGetPixelData(white);
    for (int i = 0; i < 64; i++) {
        texels[4 * i] = texels[4 * i + 1] = texels[4 * i + 2] = 255;
        texels[4 * i + 3] = 128;
    }
    ASSERT_EQ(TexAdd(white), 1);
    ASSERT_NE(titleText, nullptr);

    const int row = baseRow();
    const uint32_t id = firstText(row);
    ASSERT_NE(id, 0u);
    std::vector<Text2D*> lines;
    for (int lang = 0; lang < UI_LANGS; lang++) {
        const PackBytes p = uiTextPack(row, lang);
        ResPack* pack = sprResPackRegister(0x2000 + uint32_t(lang), p.data(), uint32_t(p.size()), memGetCurrentHeap());
        ASSERT_NE(pack, nullptr) << lang;
        const char* s = sprResPackGetText(pack, id);
        ASSERT_NE(s, nullptr) << lang;
        std::string line = std::string(1, uiLangLetter[lang]) + ": " + s;
        // Odd languages on the right half of the screen, whose screen words pass 32767.
        const float pos[3] = {lang & 1 ? 40.0f : -232.0f, -150.0f + 18.0f * float(lang), 50.0f};
        Text2D* t = sprTextCreateManual(kBodyFont, pos, line.c_str());
        ASSERT_NE(t, nullptr);
        lines.push_back(t);
        for (const GlyphRecord* g = t->glyphRuns; g; g = g->next)
            EXPECT_NE(sprTextFontFindGlyphFont(kBodyFont, g->code), nullptr)
                << "language " << lang << " lacks " << std::hex << g->code;
    }
    for (const GlyphRecord* g = sprLayoutPartText(titleText)->glyphRuns; g; g = g->next)
        EXPECT_NE(sprTextFontFindGlyphFont(kTitleFont, g->code), nullptr) << std::hex << g->code;

    sprLayoutUpdateNoQueue(bar);
    sprLayoutUpdateNoQueue(title);
    for (Text2D* t : lines) sprTextUpdateShown(t);
    texFlushPending();
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetTexture(0, 0);
    sprLayoutDraw(bar);
    sprTextDraw(sprLayoutPartText(titleText));
    for (Text2D* t : lines) sprTextDraw(t);
    hostGfxEndScene();
    std::vector<uint32_t> px(size_t(kW) * kH, 0);
    ASSERT_TRUE(hostGfxReadSurface(hostGfxBackBuffer(), px.data(), px.size()));
    for (uint32_t& p : px) p |= 0xff000000u;
    if (const char* path = std::getenv("C9_TEXT_SCREEN")) std::ofstream(path, std::ios::binary) << c9PngEncode(px, kW, kH);

    auto litOnRow = [&px](int y, uint32_t from = 0) {
        int n = 0;
        for (uint32_t x = from; x < kW; x++) n += (px[size_t(y) * kW + x] & 0xff) > 0xc0;
        return n;
    };
    // The bar across the top, its yellow rule at the right edge too; the title and each line lit on their rows.
    EXPECT_NE(px[size_t(4) * kW + 300], kBackground) << "the header bar";
    EXPECT_GT((px[size_t(34) * kW + 500] >> 16) & 255, 0xc0u) << "the rule";
    int titleLit = 0;
    for (int y = 6; y < 22; y++) titleLit += litOnRow(y);
    EXPECT_GT(titleLit, 20) << "the title";
    for (int lang = 0; lang < UI_LANGS; lang++) {
        const int y = 224 - 150 + 18 * lang + 6;
        int lit = 0;
        for (int dy = -3; dy <= 3; dy++) lit += litOnRow(y + dy, lang & 1 ? 256 : 0);
        EXPECT_GT(lit, 10) << "language " << lang << "'s line";
    }
    for (Text2D* t : lines) sprTextDestroy(t);
    sprLayoutReset();
}

// A layout of two steps: step 0 a blue panel with a white rule and a text
// part, step 1 the panel moved and tinted, the rule gone, the text part's
// place kept. Drawn at both steps into one picture.
constexpr uint32_t kLayoutCropW = 96, kLayoutCropH = 64;

// The two steps drawn into the screen's top-left corner; false on a failure.
bool drawLayoutSteps(std::vector<uint32_t>& px) {
    c9Reset();
    memInit();
    sprReset2D();
    sprTextSystemReset(0);
    sprTextFontsInstall();
    const std::vector<uint8_t> f = fixture::latinFont();
    if (sprTextFontStore(kTitleFont, fixture::heapCopy(f), uint32_t(f.size())) != 1) return false;
    if (c9OpenDevice(kW, kH, false) != HG_OK) return false;
    pcSetRenderSize(kW, kH);
    grProbeTexFactor();
    hostGfxSetRenderTarget(hostGfxBackBuffer(), 0);
    if (hostGfxBeginScene() != HG_OK) return false;
    hostGfxClear(HG_CLEAR_TARGET, kBackground, 1.0f, 0);
    const uint32_t sheet = sprTexIdByName("common_wind");
    void* white = texCreate(nullptr, sheet, TEXK_32BIT, 8, 8);
    if (!white) return false;
    uint8_t* texels = texGetPixelData(white);
    for (int i = 0; i < 64; i++) {
        texels[4 * i] = texels[4 * i + 1] = texels[4 * i + 2] = 255;
        texels[4 * i + 3] = 128;
    }
    if (TexAdd(white) != 1) return false;

    UiLayout def{};
    def.textures = {"common_wind"};
    def.fonts = {"wkl"};
    auto quad = [](float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b) {
        return UiLayoutQuad{0, x, y, w, h, 0, 0, 8, 8, r, g, b, 128, false, false, false};
    };
    const UiLayoutText text{0, 0, 4.0f, 4.0f, 40.0f, 8.0f, 1, 0, 0};
    UiLayoutState s0, s1;
    s0.quads = {quad(0, 0, 40, 16, 20, 40, 110), quad(0, 16, 40, 1, 128, 128, 128)};
    s0.texts = {text};
    s1.quads = {quad(8, 4, 32, 12, 110, 40, 20)};
    s1.texts = {text};
    def.states = {s0, s1};
    def.seqs = {{{{0, 1}, {1, 1}}, false}};
    const PackBytes file = uiLayoutFile(def);
    auto* block = static_cast<uint8_t*>(memAlloc(file.size()));
    std::memcpy(block, file.data(), file.size());
    LayoutDef* d = sprLayoutDefRegister(0x4242, block, uint32_t(file.size()));
    if (!d) return false;
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    bool ok = true;
    for (int step = 0; step < 2 && ok; step++) {
        Layout2D* l = sprLayoutCreateManual(d);
        const float pos[4] = {-252.0f, -220.0f + 30.0f * float(step), 50.0f, 1.0f};
        sprLayoutSetPosition(l, pos);
        sprLayoutSetVisible(l, 1);
        LayoutPart* t = sprLayoutAddTextPart(l, 1, step ? "BA" : "AB");
        sprLayoutSetStep(l, step);
        // Both states have the text part.
        ok = t && l->partCount == 1u;
        if (!ok) break;
        sprLayoutUpdateNoQueue(l);
        sprTextUpdateShown(sprLayoutPartText(t));
        texFlushPending();
        sprLayoutDraw(l);
        sprTextDraw(sprLayoutPartText(t));
    }
    hostGfxEndScene();
    std::vector<uint32_t> full(size_t(kW) * kH, 0);
    ok = ok && hostGfxReadSurface(hostGfxBackBuffer(), full.data(), full.size());
    px.assign(size_t(kLayoutCropW) * kLayoutCropH, 0);
    for (uint32_t r = 0; r < kLayoutCropH; r++)
        for (uint32_t c = 0; c < kLayoutCropW; c++) px[r * kLayoutCropW + c] = full[r * kW + c] | 0xff000000u;
    sprLayoutReset();
    return ok;
}

// A layout of two steps: step 0 a blue panel with a white rule and a text
// part, step 1 the panel moved and tinted, the rule gone, the text part's
// place kept. Drawn at both steps into one picture.
TEST(TextScreen, ALayoutAtSteps0And1) {
    std::vector<uint32_t> px;
    ASSERT_TRUE(drawLayoutSteps(px));
    c9ExpectGolden(px, kLayoutCropW, kLayoutCropH, "layout_steps.png");
}

// The same picture on OpenGL: at most 1 % of pixels off by more than 8 a channel.
TEST(TextScreen, TheLayoutOnOpenGlIsWithinTheToleranceOfSoftware) {
    std::vector<uint32_t> soft, gl;
    ASSERT_TRUE(drawLayoutSteps(soft));
    c9Reset();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) GTEST_SKIP() << "no OpenGL context";
    const bool drawn = drawLayoutSteps(gl);
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(gl.size(), soft.size());
    int off = 0;
    for (size_t i = 0; i < soft.size(); i++)
        for (int sh = 0; sh < 24; sh += 8) {
            const int d = int((soft[i] >> sh) & 255) - int((gl[i] >> sh) & 255);
            if (d > 8 || d < -8) {
                off++;
                break;
            }
        }
    EXPECT_LE(off * 100, int(soft.size())) << off << " pixels off by more than 8";
    int lit = 0;  // the panel and the text reached the picture on OpenGL too
    for (uint32_t p : gl) lit += (p | 0xff000000u) != (kBackground | 0xff000000u);
    EXPECT_GT(lit, 500);
}

}  // namespace
