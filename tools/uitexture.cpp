// The menu textures drawn by code: the common window sheet (plate and frame
// corners, fills, arrows, the loading icon's pieces), the position icon
// sheet and the button icons, with DejaVu lettering; one texture pack.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "texquant.h"
#include "uigen.h"
#include "ui/texnames.h"

namespace {
struct Rgba {
    uint8_t r, g, b, a;  ///< alpha 0..128
};
struct Canvas {
    int w, h;
    std::vector<Rgba> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
    }
    // Coverage 0..255 of colour c over what is there.
    void blend(int x, int y, Rgba c, int cover) {
        if (x < 0 || y < 0 || x >= w || y >= h || cover <= 0) return;
        Rgba& d = px[size_t(y) * w + x];
        const int a = c.a * cover / 255, keep = 128 - a;
        d.r = static_cast<uint8_t>((d.r * keep + c.r * a) / 128);
        d.g = static_cast<uint8_t>((d.g * keep + c.g * a) / 128);
        d.b = static_cast<uint8_t>((d.b * keep + c.b * a) / 128);
        d.a = static_cast<uint8_t>(std::min(128, a + d.a * keep / 128));
    }
    void fill(int x0, int y0, int w_, int h_, Rgba c) {
        for (int y = y0; y < y0 + h_; y++)
            for (int x = x0; x < x0 + w_; x++) set(x, y, c);
    }
};

constexpr Rgba kWhite{255, 255, 255, 128};
constexpr Rgba kBlack{0, 0, 0, 128};

// A plate or frame corner patch over points (u0, v0)..(u1, v1), texels
// inclusive: the top-left quarter of a rounded box whose last row and column
// are the fill, so stretching them makes the edges and the centre.
void corner(Canvas& c, int u0, int v0, int u1, int v1, Rgba border, Rgba fill, int line) {
    const int cw = u1 - u0, ch = v1 - v0;
    const float r = static_cast<float>(std::min(cw, ch));
    for (int y = 0; y <= ch; y++)
        for (int x = 0; x <= cw; x++) {
            // Distance from the rounding's centre at the far corner.
            const float dx = std::max(0.0f, r - (x + 0.5f)), dy = std::max(0.0f, r - (y + 0.5f));
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const Rgba col = d > r - line ? border : fill;
            const int cover = static_cast<int>(std::clamp((r - d) * 255.0f, 0.0f, 255.0f));
            c.blend(u0 + x, v0 + y, col, cover);
        }
}

// Lettering in DejaVu: the string centred in a box, in colour.
void letters(Canvas& c, FT_Face face, const char* s, int px, int x0, int y0, int w, int h, Rgba colour) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return;
    // The wording is UTF-8: the prompts of other languages carry accented letters.
    std::vector<uint32_t> cps;
    if (!uiDecodeUtf8(s, cps)) return;
    int width = 0;
    for (const uint32_t cp : cps)
        if (!FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) width += static_cast<int>(face->glyph->advance.x >> 6);
    int pen = x0 + (w - width) / 2;
    const int asc = static_cast<int>(face->size->metrics.ascender >> 6), desc = static_cast<int>(-face->size->metrics.descender >> 6);
    const int baseline = y0 + (h - asc - desc) / 2 + asc;
    for (const uint32_t cp : cps) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) continue;
        const FT_Bitmap& b = face->glyph->bitmap;
        for (unsigned y = 0; y < b.rows; y++)
            for (unsigned x = 0; x < b.width; x++) {
                const int tx = pen + face->glyph->bitmap_left + static_cast<int>(x);
                const int ty = baseline - face->glyph->bitmap_top + static_cast<int>(y);
                if (tx >= x0 && ty >= y0 && tx < x0 + w && ty < y0 + h) c.blend(tx, ty, colour, b.buffer[y * b.pitch + x]);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

// A filled shape by a coverage test, 4 x 4 samples a texel.
template <typename F>
void shape(Canvas& c, int x0, int y0, int w, int h, Rgba colour, F inside) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int hits = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    hits += inside((x + (sx + 0.5f) / 4) / w, (y + (sy + 0.5f) / 4) / h) ? 1 : 0;
            c.blend(x0 + x, y0 + y, colour, hits * 255 / 16);
        }
}

// Plate kinds: corner points and the family's colours.
struct PlateRow {
    int kind, u0, v0, u1, v1;
    Rgba border, fill;
    int line;
};
constexpr Rgba kPanel{40, 60, 92, 112}, kPanelLight{84, 112, 150, 120}, kEdge{214, 226, 240, 128},
    kGold{240, 200, 60, 128}, kDark{16, 24, 40, 120};
const PlateRow kPlates[] = {
    {1, 71, 24, 72, 31, kEdge, kPanelLight, 1}, {2, 62, 24, 69, 31, kEdge, kPanel, 1},
    {3, 84, 24, 93, 33, kEdge, kPanelLight, 2}, {4, 95, 24, 104, 33, kGold, kPanel, 2},
    {5, 74, 24, 82, 32, kEdge, kDark, 1},       {6, 2, 24, 14, 36, kEdge, kPanel, 2},
    {7, 17, 24, 29, 36, kGold, kPanelLight, 2}, {8, 32, 24, 44, 36, kEdge, kDark, 2},
    {9, 25, 39, 39, 53, kEdge, kPanel, 3},      {10, 116, 24, 122, 30, kWhite, kPanelLight, 1},
    {11, 95, 3, 105, 13, kGold, kDark, 2},      {12, 47, 24, 59, 36, kEdge, kPanelLight, 1},
    {14, 41, 39, 52, 50, kWhite, kPanel, 2},
};
// Window frame corners of styles 0, 1 and 2.
const PlateRow kFrames[] = {
    {0, 1, 1, 21, 21, kEdge, Rgba{115, 126, 131, 128}, 3},
    {1, 24, 1, 44, 21, kGold, Rgba{51, 71, 75, 128}, 3},
    {2, 106, 24, 114, 32, kEdge, kDark, 2},
};

Canvas commonWindow(FT_Face face) {
    Canvas c(256, 128);
    for (const PlateRow& p : kPlates) corner(c, p.u0, p.v0, p.u1, p.v1, p.border, p.fill, p.line);
    for (const PlateRow& p : kFrames) corner(c, p.u0, p.v0, p.u1, p.v1, p.border, p.fill, p.line);
    // One-texel fills the sprites tint: the plate of kind 13, the window
    // fill, the underline and bar background, the backdrop.
    c.fill(121, 125, 2, 2, kWhite);
    c.fill(117, 125, 1, 1, kWhite);
    c.fill(125, 125, 1, 1, kWhite);
    // The scroll bar's images, 8 x 4 each: the track, the thumb and the shade
    // over the thumb (the bars tint the first two, the shade takes vertex colours).
    c.fill(1, 73, 8, 4, Rgba{120, 130, 150, 128});
    c.fill(11, 73, 8, 4, kWhite);
    c.fill(21, 73, 8, 4, kWhite);
    // The change arrows, up and down, 11 x 12, tinted by their sprites.
    shape(c, 0, 42, 11, 12, kWhite, [](float u, float v) { return std::fabs(u - 0.5f) < v * 0.5f; });
    shape(c, 11, 42, 11, 12, kWhite, [](float u, float v) { return std::fabs(u - 0.5f) < (1 - v) * 0.5f; });
    // The picture of content variant 1: a card with a mark, 28 x 22.
    corner(c, 100, 101, 114, 112, kEdge, kPanelLight, 1);
    shape(c, 100, 101, 28, 22, kEdge, [](float u, float v) {
        const bool frame = u < 0.06f || u > 0.94f || v < 0.08f || v > 0.92f;
        return frame || (std::fabs(u - 0.5f) < 0.2f && std::fabs(v - 0.5f) < 0.2f);
    });
    letters(c, face, "!", 12, 100, 101, 28, 22, kGold);
    // The loading icon's three pieces, 46 x 46: a ball and two rings.
    shape(c, 128, 0, 46, 46, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.2f; });
    shape(c, 128, 0, 46, 46, kBlack, [](float u, float v) {
        const float d = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
        return d < 0.012f || (d > 0.07f && d < 0.09f && static_cast<int>(std::atan2(v - 0.5f, u - 0.5f) * 2.5f + 8) % 2);
    });
    for (int k = 0; k < 2; k++)
        shape(c, 176 - 48 * k, 46 * k + 2 * k, 46, 46, k ? kGold : kEdge, [k](float u, float v) {
            const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
            const float a = std::atan2(v - 0.5f, u - 0.5f);
            return d > 0.38f && d < 0.48f && (k ? a > 0 : a < 1.5f);
        });
    return c;
}

// The position icons: 23 cells of 28 x 15 in columns of 8.
const char* const kPositionLabels[23] = {"GK", "SW", "CB", "LB", "RB", "LWB", "RWB", "DF", "DM", "CM", "LM", "RM",
                                         "AM", "OM", "LW", "RW", "SS", "CF", "ST", "LF", "RF", "FW", "SUB"};
Rgba lineColour(int cell) {
    return cell == 0 ? Rgba{230, 190, 30, 128} : cell < 8 ? Rgba{40, 100, 210, 128} : cell < 16 ? Rgba{30, 160, 80, 128} : Rgba{210, 50, 50, 128};
}
Canvas positionSheet(FT_Face face) {
    Canvas c(128, 128);
    for (int n = 0; n < 23; n++) {
        const int u = (n / 8) * 29 + 1, v = (n % 8) * 16 + 1;
        shape(c, u, v, 28, 15, lineColour(n), [](float x, float y) {
            const float dx = std::max(0.0f, std::fabs(x - 0.5f) - 0.36f) * 2.0f, dy = std::max(0.0f, std::fabs(y - 0.5f) - 0.2f);
            return dx * dx + dy * dy < 0.09f;
        });
        letters(c, face, kPositionLabels[n], 10, u, v, 28, 15, kWhite);
    }
    return c;
}

// The button icons by icon index: cell, shape and label.
struct ButtonRow {
    int icon, u, v, w, h;
    int shape;  ///< 0 cross, 1 triangle, 2 square, 3 circle, 4 shoulder, 5 long
    const char* label;
};
const ButtonRow kButtons[] = {
    {0, 46, 1, 14, 15, 0, ""},   {1, 31, 1, 14, 15, 1, ""},   {2, 1, 1, 14, 15, 2, ""},    {3, 16, 1, 14, 15, 3, ""},
    {4, 1, 17, 20, 15, 4, "L1"}, {5, 25, 17, 23, 15, 4, "R1"}, {6, 1, 33, 20, 15, 4, "L2"}, {7, 25, 33, 23, 15, 4, "R2"},
    {8, 30, 49, 28, 15, 5, "SEL"}, {9, 1, 49, 28, 15, 5, "START"},
};
Canvas buttonSheet(FT_Face face) {
    Canvas c(64, 64);
    constexpr Rgba kKey{60, 64, 72, 128}, kMark[4] = {{120, 170, 240, 128}, {90, 210, 170, 128}, {230, 140, 200, 128}, {240, 110, 100, 128}};
    for (const ButtonRow& b : kButtons) {
        if (b.shape < 4) {
            shape(c, b.u, b.v, b.w, b.h, kKey, [](float x, float y) { return (x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f) < 0.23f; });
            const Rgba m = kMark[b.shape];
            shape(c, b.u, b.v, b.w, b.h, m, [s = b.shape](float x, float y) {
                const float dx = x - 0.5f, dy = y - 0.5f;
                switch (s) {
                    case 0: return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.06f && std::fabs(dx) < 0.25f;
                    case 1: return dy < 0.18f && dy > 0.12f - 0.0f ? std::fabs(dx) < 0.26f
                                                                  : (dy <= 0.12f && dy > -0.26f && std::fabs(std::fabs(dx) - (dy + 0.26f) * 0.6f) < 0.06f);
                    case 2: return std::max(std::fabs(dx), std::fabs(dy)) < 0.23f && std::max(std::fabs(dx), std::fabs(dy)) > 0.16f;
                    default: return std::fabs(std::sqrt(dx * dx + dy * dy) - 0.2f) < 0.05f;
                }
            });
        } else {
            shape(c, b.u, b.v, b.w, b.h, kKey, [](float x, float y) {
                const float dx = std::max(0.0f, std::fabs(x - 0.5f) - 0.3f) * 1.6f, dy = y - 0.5f;
                return dx * dx + dy * dy < 0.2f;
            });
            letters(c, face, b.label, b.shape == 5 ? 7 : 9, b.u, b.v, b.w, b.h, kWhite);
        }
    }
    return c;
}

// --- Pictures of the other menu data rows -----------------------------------
// Inside a five-pointed star of outer radius 0.48 round (0, 0), point up.
bool inStar(float dx, float dy) {
    const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, -dy);
    const float sector = 2 * 3.14159265f / 5, t = std::fabs(std::fmod(a + 20 * sector + sector / 2, sector) - sector / 2) / (sector / 2);
    return r < 0.48f * (1 - t) + 0.2f * t;
}
Rgba mix(Rgba a, Rgba b, float t) {
    auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Rgba{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}
void gradient(Canvas& c, int x0, int y0, int w, int h, Rgba top, Rgba bottom) {
    for (int y = 0; y < h; y++) c.fill(x0, y0 + y, w, 1, mix(top, bottom, h > 1 ? float(y) / float(h - 1) : 0));
}

// A stadium under a sky, the pitch seen from the stand: the ground of the
// covers, the match picture and the previews, in a mood of colours.
struct Mood {
    Rgba skyTop, skyLow, stand, grass, grassDark;
};
void stadium(Canvas& c, const Mood& m) {
    const int horizon = c.h * 2 / 5, standH = c.h / 8;
    gradient(c, 0, 0, c.w, horizon, m.skyTop, m.skyLow);
    // The stand: a band of rows of seats with a roof line.
    gradient(c, 0, horizon, c.w, standH, m.stand, mix(m.stand, kBlack, 0.5f));
    for (int y = horizon + 2; y < horizon + standH; y += 3) c.fill(0, y, c.w, 1, mix(m.stand, kWhite, 0.25f));
    c.fill(0, horizon, c.w, 1, mix(m.stand, kWhite, 0.6f));
    // Floodlights on their masts.
    for (int k = 0; k < 4; k++) {
        const int x = c.w / 8 + k * c.w / 4;
        c.fill(x, horizon - c.h / 6, 2, c.h / 6, Rgba{90, 90, 96, 128});
        shape(c, x - 6, horizon - c.h / 6 - 6, 14, 8, Rgba{255, 250, 220, 128}, [](float u, float v) { return v < 0.8f && u > 0.05f && u < 0.95f; });
    }
    // The pitch in stripes, narrowing towards the stand.
    const int top = horizon + standH, h = c.h - top;
    for (int y = 0; y < h; y++) {
        const float t = float(y) / float(h);
        const int stripe = static_cast<int>(std::pow(t, 0.6f) * 9);
        c.fill(0, top + y, c.w, 1, stripe % 2 ? m.grass : m.grassDark);
    }
    // The halfway line and the centre circle in perspective.
    const Rgba line{240, 240, 240, 110};
    c.fill(c.w / 2, top, 1, h, line);
    const float cx = c.w / 2.0f, cy = top + h * 0.55f, rx = c.w * 0.18f, ry = h * 0.22f;
    for (int a = 0; a < 720; a++) {
        const float th = a * 3.14159265f / 360;
        c.blend(static_cast<int>(cx + rx * std::cos(th)), static_cast<int>(cy + ry * std::sin(th)), line, 255);
    }
}
const Mood kDay{{70, 130, 210, 128}, {170, 205, 240, 128}, {60, 70, 96, 128}, {58, 140, 60, 128}, {46, 118, 50, 128}};
const Mood kDusk{{40, 40, 90, 128}, {240, 150, 90, 128}, {70, 50, 70, 128}, {54, 120, 56, 128}, {42, 100, 46, 128}};
const Mood kNight{{6, 10, 30, 128}, {30, 44, 90, 128}, {40, 44, 64, 128}, {44, 128, 60, 128}, {34, 108, 50, 128}};
const Mood kSnow{{150, 170, 190, 128}, {220, 226, 236, 128}, {90, 96, 110, 128}, {200, 214, 220, 128}, {180, 196, 206, 128}};
const Mood kRain{{70, 80, 90, 128}, {120, 130, 140, 128}, {50, 56, 66, 128}, {50, 110, 60, 128}, {40, 94, 52, 128}};

// A banner with the lettering across the picture's lower third.
void banner(Canvas& c, FT_Face face, const char* text, int px, Rgba colour) {
    const int h = px * 2, y = c.h * 3 / 4 - h / 2;
    // Laid over the picture, which stays opaque.
    for (int r = 0; r < h; r++)
        for (int x = 0; x < c.w; x++) c.blend(x, y + r, Rgba{10, 16, 40, 128}, 190 + 40 * r / h);
    c.fill(0, y, c.w, 1, kGold);
    c.fill(0, y + h - 1, c.w, 1, kGold);
    letters(c, face, text, px, 0, y, c.w, h, colour);
}

Canvas cover(FT_Face face, const Mood& m, const char* title) {
    Canvas c(256, 256);
    stadium(c, m);
    if (title) banner(c, face, title, 22, kWhite);
    return c;
}
// The backdrop the menus darken: deep blue with soft diagonal bands.
Canvas backdrop() {
    Canvas c(256, 256);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            const float band = 0.5f + 0.5f * std::sin((x + y) * 0.035f);
            c.set(x, y, mix(Rgba{12, 22, 52, 128}, Rgba{34, 60, 110, 128}, band * (1.0f - 0.6f * y / c.h)));
        }
    return c;
}
// A framed panel picture, lit from the top.
Canvas panelPicture(FT_Face face, const char* label) {
    Canvas c(128, 128);
    gradient(c, 2, 2, 124, 124, Rgba{60, 90, 140, 128}, Rgba{16, 26, 52, 128});
    c.fill(2, 2, 124, 1, kEdge);
    c.fill(2, 125, 124, 1, kEdge);
    c.fill(2, 2, 1, 124, kEdge);
    c.fill(125, 2, 1, 124, kEdge);
    letters(c, face, label, 18, 2, 2, 124, 124, kGold);
    return c;
}
// The match loading picture: the pitch from above, marked out.
Canvas matchPicture(FT_Face face) {
    Canvas c(256, 256);
    for (int x = 0; x < c.w; x++) c.fill(x, 0, 1, c.h, (x / 16) % 2 ? Rgba{58, 140, 60, 128} : Rgba{48, 124, 52, 128});
    const Rgba line{240, 240, 240, 128};
    c.fill(12, 40, 232, 2, line);
    c.fill(12, 214, 232, 2, line);
    c.fill(12, 40, 2, 176, line);
    c.fill(242, 40, 2, 176, line);
    c.fill(127, 40, 2, 176, line);
    for (int a = 0; a < 720; a++) {
        const float th = a * 3.14159265f / 360;
        c.set(static_cast<int>(128 + 30 * std::cos(th)), static_cast<int>(128 + 30 * std::sin(th)), line);
    }
    for (int side = 0; side < 2; side++) {
        const int x = side ? 206 : 12;
        c.fill(x, 88, 38, 2, line);
        c.fill(x, 166, 38, 2, line);
        c.fill(side ? 206 : 48, 88, 2, 80, line);
    }
    banner(c, face, "KICK-OFF", 20, kWhite);
    return c;
}
// The demonstration's picture over the attract loop: a dark plate with the
// game's name and the word that says nobody is playing.
Canvas demoPicture(FT_Face face) {
    Canvas c(256, 128);
    gradient(c, 0, 8, 256, 112, Rgba{20, 34, 78, 110}, Rgba{8, 14, 36, 110});
    c.fill(0, 8, 256, 2, kGold);
    c.fill(0, 118, 256, 2, kGold);
    letters(c, face, "CALVORA 9", 30, 0, 14, 256, 56, kWhite);
    letters(c, face, "DEMONSTRATION", 16, 0, 70, 256, 40, kGold);
    return c;
}
// A preview picture of a list value: the stadium in the value's mood and its number.
Canvas preview(FT_Face face, int value) {
    const Mood* const kMoods[5] = {&kDay, &kDusk, &kNight, &kRain, &kSnow};
    Canvas c(128, 128);
    stadium(c, *kMoods[value % 5]);
    char label[8];
    std::snprintf(label, sizeof label, "%d", value + 1);
    shape(c, 96, 4, 28, 28, Rgba{10, 16, 40, 110}, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.25f; });
    letters(c, face, label, 16, 96, 4, 28, 28, kGold);
    return c;
}

// The team grid's region pictures, 32 x 32: a round badge in the region's
// colours with its short name. The first group's five by texture number,
// then the second group's eight leagues.
struct RegionBadge {
    uint32_t number;
    const char* label;
    Rgba field, rim;
};
constexpr RegionBadge kRegionBadges[] = {
    {20083, "NCA", Rgba{200, 40, 50, 128}, kWhite},   {20084, "AFR", Rgba{0, 130, 70, 128}, kGold},
    {20085, "ASO", Rgba{230, 120, 20, 128}, kWhite},  {20086, "SAM", Rgba{250, 204, 0, 128}, Rgba{16, 60, 160, 128}},
    {20087, "EUR", Rgba{16, 60, 160, 128}, kGold},    {20088, "L1", Rgba{110, 20, 40, 128}, kWhite},
    {20089, "L2", Rgba{20, 20, 24, 128}, kGold},      {20090, "L3", Rgba{0, 110, 150, 128}, kWhite},
    {20091, "L4", Rgba{90, 30, 130, 128}, kWhite},    {20092, "L5", Rgba{60, 150, 40, 128}, kWhite},
    {20093, "L6", Rgba{160, 160, 160, 128}, kBlack},  {20094, "L7", Rgba{200, 60, 120, 128}, kWhite},
    {20095, "L8", Rgba{140, 90, 40, 128}, kGold},
};
Canvas regionPicture(FT_Face face, const RegionBadge& b) {
    Canvas c(32, 32);
    auto disc = [](float r) {
        return [r](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < r * r; };
    };
    shape(c, 0, 0, 32, 32, b.rim, disc(0.49f));
    shape(c, 0, 0, 32, 32, b.field, disc(0.41f));
    letters(c, face, b.label, b.label[2] ? 10 : 13, 2, 2, 28, 28, b.rim);
    return c;
}

// The header bars of the alternative styles: bar (0, 0, 256, 34), sub bar
// (0, 40, 256, 14) and extra mark (0, 60, 48, 26); a clear texel row or
// column round each.
void headerStrips(Canvas& c, Rgba base, Rgba accent) {
    gradient(c, 0, 0, 256, 32, mix(base, kWhite, 0.25f), base);
    c.fill(0, 32, 256, 2, accent);
    gradient(c, 0, 40, 256, 14, mix(base, kWhite, 0.15f), mix(base, kBlack, 0.3f));
    for (int x = 0; x < 256; x += 8) c.fill(x, 52, 4, 1, accent);
    corner(c, 0, 60, 12, 72, accent, base, 2);
    shape(c, 0, 60, 48, 26, base, [](float u, float v) { return u > 0.02f && v > 0.04f && u < 0.98f && v < 0.96f; });
    shape(c, 0, 60, 48, 26, accent, [](float u, float v) { return inStar((u - 0.5f) * 48 / 26 * 1.1f, (v - 0.5f) * 1.1f); });
    // The one-texel fill the layouts tint, as on the common sheet.
    c.fill(121, 125, 2, 2, kWhite);
}
Canvas headerSheet(Rgba base, Rgba accent) {
    Canvas c(256, 128);
    headerStrips(c, base, accent);
    return c;
}

// The overlay's icons: eight marks of 15 x 15 on a 16-texel grid, the two
// injury icons and the two cards under them.
Canvas overlayIcons() {
    Canvas c(128, 64);
    const int cells[8][2] = {{1, 1}, {17, 1}, {33, 1}, {49, 1}, {65, 1}, {1, 17}, {17, 17}, {33, 17}};
    const Rgba colours[8] = {{240, 200, 60, 128},  {90, 200, 250, 128}, {240, 90, 90, 128},  {120, 230, 120, 128},
                             {250, 250, 250, 128}, {250, 150, 40, 128}, {200, 120, 240, 128}, {160, 160, 170, 128}};
    for (int n = 0; n < 8; n++)
        shape(c, cells[n][0], cells[n][1], 15, 15, colours[n], [n](float u, float v) {
            const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
            switch (n % 4) {
                case 0: return inStar(dx, dy);
                case 1: return r < 0.45f && r > 0.28f;                                              // ring
                case 2: return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.1f && r < 0.5f;        // cross
                default: return std::fabs(dx) + std::fabs(dy) < 0.45f;                               // diamond
            }
        });
    // Injury icons: a red cross (class 1, at 17) and an amber one (class 2, at 1) on white.
    const int injury[2][2] = {{17, 33}, {1, 33}};
    const Rgba injuryColour[2] = {{220, 30, 30, 128}, {240, 150, 20, 128}};
    for (int k = 0; k < 2; k++) {
        shape(c, injury[k][0], injury[k][1], 15, 15, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.24f; });
        shape(c, injury[k][0], injury[k][1], 15, 15, injuryColour[k], [](float u, float v) {
            return (std::fabs(u - 0.5f) < 0.12f && std::fabs(v - 0.5f) < 0.33f) || (std::fabs(v - 0.5f) < 0.12f && std::fabs(u - 0.5f) < 0.33f);
        });
    }
    // Cards: the caution (kind 1) at 76, the sending-off (kind 2) at 65.
    const int card[2] = {76, 65};
    const Rgba cardColour[2] = {{250, 220, 30, 128}, {220, 20, 30, 128}};
    for (int k = 0; k < 2; k++) {
        c.fill(card[k], 33, 10, 15, mix(cardColour[k], kBlack, 0.35f));
        c.fill(card[k] + 1, 34, 8, 13, cardColour[k]);
    }
    return c;
}
// The radar's frame half: a dark pitch with a light border and the halfway
// line at the bottom edge (the lower half is drawn mirrored), the goal mouth
// on the short side. Wide is the ordinary cameras' frame, tall the wide ones'.
void radarFrame(Canvas& c, int x, int y, int w, int h, bool wide) {
    const Rgba border{230, 240, 230, 110}, pitch{20, 70, 30, 80}, line{200, 230, 200, 90};
    c.fill(x, y, w, h, border);
    c.fill(x + 1, y + 1, w - 2, h - 1, pitch);
    if (wide) {
        c.fill(x + w / 2, y + 1, 1, h - 1, line);                 // halfway line
        c.fill(x + 1, y + h - 14, 12, 1, line);                   // penalty areas
        c.fill(x + 12, y + h - 14, 1, 14, line);
        c.fill(x + w - 13, y + h - 14, 12, 1, line);
        c.fill(x + w - 13, y + h - 14, 1, 14, line);
    } else {
        c.fill(x + w / 2 - 14, y + 12, 28, 1, line);              // penalty area at the top goal
        c.fill(x + w / 2 - 14, y + 1, 1, 12, line);
        c.fill(x + w / 2 + 14, y + 1, 1, 12, line);
    }
}
// The side icons' cells, one symbol per flag bit: set 0 a column of 17 x 18
// cells at (89, 33), set 1 wider 21 x 18 cells at x 107 whose rows hold the
// bits 1, 2, 3, 0 from the top, so a bit keeps its symbol in both sets.
void sideIcon(Canvas& c, int x, int y, int w, int h, int bit) {
    const Rgba plate{30, 40, 60, 100};
    c.fill(x, y + 1, w, h - 2, plate);
    shape(c, x + 1, y + 2, w - 2, h - 4, kWhite, [bit](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        switch (bit) {
        case 0: return dx * dx + dy * dy < 0.16f && dx * dx + dy * dy > 0.06f;  // a ring
        case 1: return v > 0.15f && v < 0.85f && std::fabs(dx) < (v - 0.15f) * 0.6f;  // a triangle
        case 2: return std::fabs(dx) < 0.3f && std::fabs(dy) < 0.3f;  // a square
        default: return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.09f && std::fabs(dx) < 0.36f;  // a cross
        }
    });
}
// The plates' cells: the pad icons 1..9 and 0 in a row of 11 x 12 cells from
// (1, 1), and the arrows (down, up, left, right) 8 x 8 from (1, 15).
void plateCells(Canvas& c, FT_Face face) {
    const char* digits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int k = 0; k < 10; k++) {
        c.fill(1 + 12 * k, 1, 11, 12, Rgba{20, 20, 20, 90});
        letters(c, face, digits[k], 11, 1 + 12 * k, 1, 11, 12, kWhite);
    }
    using Inside = bool (*)(float, float);
    const Inside arrows[4] = {
        [](float u, float v) { return v > 0.2f && v < 0.8f && std::fabs(u - 0.5f) < (0.8f - v) * 0.8f; },  // down
        [](float u, float v) { return v > 0.2f && v < 0.8f && std::fabs(u - 0.5f) < (v - 0.2f) * 0.8f; },  // up
        [](float u, float v) { return u > 0.2f && u < 0.8f && std::fabs(v - 0.5f) < (u - 0.2f) * 0.8f; },  // left
        [](float u, float v) { return u > 0.2f && u < 0.8f && std::fabs(v - 0.5f) < (0.8f - u) * 0.8f; },  // right
    };
    for (int k = 0; k < 4; k++) shape(c, 1 + 9 * k, 15, 8, 8, kWhite, arrows[k]);
}
void sideIcons(Canvas& c) {
    const int setOneRow[4] = {87, 33, 51, 69};
    for (int bit = 0; bit < 4; bit++) {
        sideIcon(c, 89, 33 + 18 * bit, 17, 18, bit);
        sideIcon(c, 107, setOneRow[bit], 21, 18, bit);
    }
}

// The shoot-out marks: scored (result 1) at (52, 76), missed (result 0) at (52, 94), 15 x 18.
// The radar's cells share the picture: the frames at (132, 1) and (160, 49),
// the ball at (1, 101), the player dot at (18, 101), the pad marker at (18, 110).
Canvas markPicture(FT_Face face) {
    Canvas c(256, 128);
    radarFrame(c, 132, 1, 123, 46, true);
    radarFrame(c, 160, 49, 95, 67, false);
    shape(c, 1, 101, 16, 16, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.2f; });
    shape(c, 18, 101, 8, 8, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.24f; });
    shape(c, 18, 110, 8, 8, kWhite, [](float u, float v) {
        const float r = (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f);
        return r < 0.25f && r > 0.1f;  // a ring round the dot
    });
    shape(c, 52, 76, 15, 18, Rgba{80, 220, 120, 128}, [](float u, float v) {
        const float dx = u - 0.5f, dy = (v - 0.5f) * 1.2f, r = std::sqrt(dx * dx + dy * dy);
        return r < 0.46f && r > 0.26f;
    });
    shape(c, 52, 94, 15, 18, Rgba{240, 70, 60, 128}, [](float u, float v) {
        const float dx = u - 0.5f, dy = (v - 0.5f) * 15.0f / 18.0f;
        // The two marks touch, so each keeps its first and last rows clear.
        return std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.11f && std::fabs(dx) < 0.42f && std::fabs(dy) < 0.36f;
    });
    sideIcons(c);
    plateCells(c, face);
    return c;
}
// The page kit's sprite item picture, 64 x 48: a ball on a plate.
Canvas kitPicture() {
    Canvas c(64, 64);
    gradient(c, 0, 0, 64, 48, Rgba{60, 90, 140, 128}, Rgba{20, 32, 60, 128});
    shape(c, 16, 8, 32, 32, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.24f; });
    shape(c, 16, 8, 32, 32, kBlack, [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        return r < 0.14f || (r > 0.3f && r < 0.48f && std::cos(5 * a) > 0.6f);
    });
    return c;
}

// --- The pre-match caption sheet (menu files 81-100) --------------------------
// The cells the caption panels cut from their layout's texture: the line-up's
// four position markers (keeper, defence, midfield, attack) at v 16, its name
// plate at (32, 70), the conditions' wind arrow at (64, 0) pointing up, and
// the conditions' pictures at v 96: a clear day, the night, rain and snow.
bool inDisc(float u, float v, float r) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < r * r; }
void cloud(Canvas& c, int x0, int y0, Rgba colour) {
    shape(c, x0, y0, 32, 32, colour, [](float u, float v) {
        const auto in = [u, v](float cx, float cy, float r) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) < r * r; };
        return in(0.36f, 0.42f, 0.16f) || in(0.58f, 0.36f, 0.2f) || in(0.74f, 0.48f, 0.13f) ||
               (v > 0.42f && v < 0.6f && u > 0.22f && u < 0.86f);
    });
}
Canvas captionSheet() {
    Canvas c(128, 128);
    constexpr Rgba kMarkers[4] = {{230, 190, 30, 128}, {40, 100, 210, 128}, {30, 160, 80, 128}, {210, 50, 50, 128}};
    for (int k = 0; k < 4; k++) {
        shape(c, 1 + 15 * k, 16, 12, 12, kWhite, [](float u, float v) { return inDisc(u, v, 0.5f); });
        shape(c, 1 + 15 * k, 16, 12, 12, kMarkers[k], [](float u, float v) { return inDisc(u, v, 0.36f); });
    }
    // The arrow: a pointed head over a shaft, its middle the cell's, so the
    // conditions turn it in place.
    shape(c, 64, 0, 32, 32, kWhite, [](float u, float v) {
        const float off = std::fabs(u - 0.5f);
        return (v > 0.06f && v < 0.5f && off < (v - 0.06f) * 0.9f) || (v >= 0.44f && v < 0.94f && off < 0.1f);
    });
    // The plate: a light bar under the black names, a dark rim, 96 x 26.
    c.fill(32, 70, 96, 26, Rgba{20, 30, 50, 120});
    c.fill(33, 71, 94, 24, Rgba{226, 232, 240, 112});
    constexpr Rgba kSun{250, 200, 40, 128}, kMoon{235, 235, 210, 128}, kCloud{210, 215, 225, 128},
        kDrop{90, 150, 240, 128};
    shape(c, 0, 96, 32, 32, kSun, [](float u, float v) {
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        const float a = std::atan2(v - 0.5f, u - 0.5f);
        return d < 0.22f || (d > 0.3f && d < 0.46f && std::fabs(std::sin(a * 4)) > 0.8f);
    });
    shape(c, 32, 96, 32, 32, kMoon, [](float u, float v) {
        return inDisc(u, v, 0.36f) && (u - 0.66f) * (u - 0.66f) + (v - 0.38f) * (v - 0.38f) > 0.09f;
    });
    cloud(c, 64, 92, kCloud);
    shape(c, 64, 96, 32, 32, kDrop, [](float u, float v) {
        return v > 0.66f && v < 0.9f && std::fabs(std::fmod(u * 4 + v * 0.8f, 1.0f) - 0.5f) < 0.1f && u > 0.2f && u < 0.85f;
    });
    cloud(c, 96, 92, kCloud);
    shape(c, 96, 96, 32, 32, kWhite, [](float u, float v) {
        const auto flake = [u, v](float cx, float cy) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) < 0.0036f; };
        return flake(0.3f, 0.74f) || flake(0.5f, 0.84f) || flake(0.7f, 0.74f) || flake(0.42f, 0.64f) || flake(0.6f, 0.66f);
    });
    return c;
}

// --- The kit pictures (menu file 79) ------------------------------------------
// White shapes the kit selection screen tints with a kit's colours: the part
// sheets' cells by what the cell index is read as (shorts and socks layers
// 0..47, collars 48..89 and 204..218, sleeves elsewhere), the last sheet's
// second row the shirt bodies of the three base kinds.
constexpr int kKitCellW = 48, kKitCellH = 40, kKitCellsARow = 5, kKitCellRows = 6;
constexpr int kKitCellsASheet = kKitCellsARow * kKitCellRows;
constexpr uint32_t kKitFirstSheet = 20520, kKitBodySheet = 20528;
constexpr Rgba kKitShade{200, 200, 200, 128};  ///< the folds, a little darker once tinted

void kitShorts(Canvas& c, int x0, int y0, int n) {
    shape(c, x0 + 4, y0 + 2, kKitCellW - 8, kKitCellH - 4, kWhite, [](float u, float v) {
        return v < 0.45f || std::fabs(u - 0.5f) > 0.06f + 0.1f * (v - 0.45f);  // two legs below the waist
    });
    c.fill(x0 + 4, y0 + 2, kKitCellW - 8, 3, kKitShade);  // waistband
    if (n % 3 == 1) c.fill(x0 + 6, y0 + 6, 3, kKitCellH - 10, kKitShade);  // side stripes
    if (n % 3 == 1) c.fill(x0 + kKitCellW - 9, y0 + 6, 3, kKitCellH - 10, kKitShade);
}
void kitCollar(Canvas& c, int x0, int y0) {
    shape(c, x0 + 16, y0 + 1, 16, 10, kWhite, [](float u, float v) { return std::fabs(u - 0.5f) > v * 0.5f && v < 0.9f; });
}
void kitSleeves(Canvas& c, int x0, int y0) {
    auto sleeve = [](float u, float v) { return v > u * 0.6f - 0.1f && v < 0.35f + u * 0.65f; };
    shape(c, x0 + 1, y0 + 4, 12, 18, kWhite, [&](float u, float v) { return sleeve(1.0f - u, v); });
    shape(c, x0 + kKitCellW - 13, y0 + 4, 12, 18, kWhite, sleeve);
}
void kitBody(Canvas& c, int x0, int y0, int kind) {
    const float waist = 0.08f * float(kind);  // kinds 0..2 from straight to tapered
    shape(c, x0 + 10, y0 + 2, kKitCellW - 20, kKitCellH - 4, kWhite,
          [waist](float u, float v) { return std::fabs(u - 0.5f) < 0.5f - waist * v; });
    c.fill(x0 + 10, y0 + kKitCellH - 6, kKitCellW - 20, 2, kKitShade);  // hem
}
Canvas kitPartSheet(uint32_t number) {
    Canvas c(256, 256);
    const int sheet = int(number - kKitFirstSheet);
    for (int cell = 0; cell < kKitCellsASheet; cell++) {
        const int x0 = (cell % kKitCellsARow) * kKitCellW, y0 = (cell / kKitCellsARow) * kKitCellH;
        const int n = sheet * kKitCellsASheet + cell;
        if (number == kKitBodySheet && cell / kKitCellsARow == 1 && cell % kKitCellsARow < 3)
            kitBody(c, x0, y0, 2 - cell % kKitCellsARow);
        else if (n < 48) kitShorts(c, x0, y0, n);
        else if (n < 90 || (n >= 204 && n < 219)) kitCollar(c, x0, y0);
        else kitSleeves(c, x0, y0);
    }
    return c;
}
// The pattern sheets and textures: plain white cells with a faint edge.
Canvas kitPatternSheet(int w, int h, int cellW, int cellH) {
    Canvas c(w, h);
    for (int y = 0; y + cellH <= h; y += cellH)
        for (int x = 0; x + cellW <= w; x += cellW) {
            c.fill(x, y, cellW, cellH, kKitShade);
            c.fill(x + 1, y + 1, cellW - 2, cellH - 2, kWhite);
        }
    return c;
}

// --- The logos and the title (data group 9) ---------------------------------
// Logo 0: the project's name on a banner, its top-left texels the ground the
// whole screen is filled with.
constexpr Rgba kLogoGround{8, 12, 28, 128};
Canvas logoName(FT_Face face) {
    Canvas c(512, 128);
    c.fill(0, 0, 512, 128, kLogoGround);
    gradient(c, 0, 20, 512, 48, Rgba{18, 30, 70, 128}, kLogoGround);
    c.fill(64, 20, 384, 1, kGold);
    c.fill(64, 67, 384, 1, kGold);
    letters(c, face, "CALVORA 9", 40, 0, 18, 512, 52, kWhite);
    letters(c, face, "AN OPEN FOOTBALL GAME", 12, 0, 70, 512, 16, kEdge);
    return c;
}
// Logo 1: a ball (20205) beside the publisher's crest (20206, whose texels
// 16..31 are the screen's white ground).
Canvas logoBall() {
    Canvas c(256, 256);
    shape(c, 28, 28, 200, 200, kWhite, [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.25f; });
    shape(c, 28, 28, 200, 200, Rgba{20, 20, 24, 128}, [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        if (r > 0.5f) return false;
        return r < 0.13f || (r > 0.34f && r < 0.47f && std::cos(5 * a) > 0.55f) || (r > 0.49f);
    });
    return c;
}
Canvas logoCrest(FT_Face face) {
    Canvas c(256, 256);
    c.fill(0, 0, 256, 256, kWhite);
    const Rgba red{170, 30, 44, 128};
    shape(c, 40, 24, 176, 200, red, [](float u, float v) {
        if (v < 0.55f) return u > 0.02f && u < 0.98f;
        const float dx = (u - 0.5f) / 0.48f, dy = (v - 0.55f) / 0.45f;
        return dx * dx + dy * dy < 1.0f;
    });
    letters(c, face, "M", 110, 40, 40, 176, 150, kWhite);
    return c;
}
// Logo 2: the publisher's name as one wide strip cut in two halves, the left
// half on the rows 0..86 and the right half on the rows 88..174 (texel column
// 0 unused).
Canvas logoPublisher(FT_Face face) {
    Canvas wide(510, 87);
    letters(wide, face, "MIRVAL", 64, 0, 0, 510, 70, Rgba{170, 30, 44, 128});
    letters(wide, face, "GAMES FOR EVERY PITCH", 12, 0, 68, 510, 18, Rgba{40, 40, 48, 128});
    Canvas c(256, 256);
    for (int y = 0; y < 87; y++)
        for (int x = 0; x < 255; x++) {
            c.set(1 + x, y, wide.px[size_t(y) * 510 + x]);
            c.set(1 + x, 88 + y, wide.px[size_t(y) * 510 + 255 + x]);
        }
    return c;
}
// The title: the picture (512 x 448) over the stadium at night, then the
// prompt strips of 256 x 21, English at (0, 449), French (0, 470), German
// (0, 491), Italian (256, 449), Spanish (256, 470).
Canvas titlePicture(FT_Face face) {
    Canvas c(512, 512);
    Canvas ground(512, 448);
    stadium(ground, kNight);
    for (int y = 0; y < 448; y++)
        for (int x = 0; x < 512; x++) c.set(x, y, ground.px[size_t(y) * 512 + x]);
    for (int y = 96; y < 208; y++)
        for (int x = 0; x < 512; x++) c.blend(x, y, Rgba{6, 10, 30, 128}, 200);
    c.fill(0, 96, 512, 2, kGold);
    c.fill(0, 206, 512, 2, kGold);
    letters(c, face, "CALVORA 9", 72, 0, 100, 512, 84, kWhite);
    letters(c, face, "FOOTBALL", 18, 0, 182, 512, 22, kGold);
    letters(c, face, "\xC2\xA9 MIRVAL", 11, 0, 424, 512, 18, kEdge);
    struct Strip {
        int u, v;
        const char* text;
    };
    const Strip kStrips[5] = {{0, 449, "PRESS START BUTTON"},
                              {0, 470, "APPUYEZ SUR START"},
                              {0, 491, "DR\xC3\x9C" "CKEN SIE START"},
                              {256, 449, "PREMI START"},
                              {256, 470, "PULSA START"}};
    for (const Strip& s : kStrips) letters(c, face, s.text, 16, s.u, s.v, 256, 21, kWhite);
    return c;
}

// --- The title menu's sub-menu pictures (menu data row 236) ----------------
// A 128 x 96 picture on a 128 x 128 texture: the stadium in a mood, darkened,
// with a round badge and the entry's pictogram on it; no lettering, so one
// picture serves every language. The rows below it stay clear.
enum Pictogram {
    PG_BALL, PG_ONE_PLAYER, PG_TWO_PLAYERS, PG_BOARD, PG_STAR, PG_ARROW, PG_CUP, PG_TARGET, PG_CONES,
    PG_CLOCK, PG_PODIUM, PG_DISK, PG_PAD, PG_SPEAKER, PG_NOTE, PG_COIN, PG_SCREEN, PG_REFRESH,
};
struct MenuPictureRow {
    uint32_t number;
    const Mood* mood;
    Pictogram pictogram;
    Rgba badge;
};
constexpr Rgba kBadgeBlue{16, 40, 110, 120}, kBadgeRed{120, 24, 36, 120}, kBadgeGreen{20, 90, 50, 120},
    kBadgeDark{12, 16, 30, 120};
const MenuPictureRow kMenuPictures[] = {
    {0x4f15, &kDay, PG_BALL, kBadgeBlue},         {0x4f16, &kDusk, PG_ONE_PLAYER, kBadgeBlue},
    {0x4f17, &kDusk, PG_TWO_PLAYERS, kBadgeRed},  {0x4f18, &kNight, PG_BOARD, kBadgeDark},
    {0x4f19, &kDay, PG_STAR, kBadgeBlue},         {0x4f0a, &kDusk, PG_ARROW, kBadgeGreen},
    {0x4f1a, &kNight, PG_CUP, kBadgeRed},         {0x4f21, &kDay, PG_TARGET, kBadgeDark},
    {0x4f24, &kDusk, PG_CONES, kBadgeBlue},       {0x4f22, &kDay, PG_BOARD, kBadgeGreen},
    {0x4f23, &kSnow, PG_CONES, kBadgeRed},        {0x4f25, &kDusk, PG_CLOCK, kBadgeDark},
    {0x4f0d, &kNight, PG_PODIUM, kBadgeBlue},     {0x4f1b, &kNight, PG_DISK, kBadgeBlue},
    {0x4f0b, &kNight, PG_PAD, kBadgeDark},        {0x4f0c, &kNight, PG_SPEAKER, kBadgeGreen},
    {0x4f1d, &kDusk, PG_NOTE, kBadgeRed},         {0x4f1e, &kDusk, PG_COIN, kBadgeDark},
    {0x4f1f, &kNight, PG_SCREEN, kBadgeBlue},     {0x4f20, &kRain, PG_REFRESH, kBadgeGreen},
};
constexpr int kMenuPictureW = 128, kMenuPictureH = 96;

bool inBox(float u, float v, float u0, float v0, float u1, float v1) { return u >= u0 && u < u1 && v >= v0 && v < v1; }
bool inCircle(float u, float v, float cu, float cv, float r) { return (u - cu) * (u - cu) + (v - cv) * (v - cv) < r * r; }
bool inRing(float u, float v, float cu, float cv, float r0, float r1) {
    const float d = (u - cu) * (u - cu) + (v - cv) * (v - cv);
    return d >= r0 * r0 && d < r1 * r1;
}
// A person: head, shoulders narrowing to the hips, two legs; u offset du.
bool inFigure(float u, float v, float du) {
    u -= du;
    if (inCircle(u, v, 0.5f, 0.2f, 0.11f)) return true;
    if (v >= 0.34f && v < 0.66f) return std::fabs(u - 0.5f) < 0.2f - 0.08f * (v - 0.34f) / 0.32f;
    return v >= 0.66f && v < 0.92f && (inBox(u, v, 0.39f, 0.66f, 0.48f, 0.92f) || inBox(u, v, 0.52f, 0.66f, 0.61f, 0.92f));
}

// The pictogram in colour over the badge's box (x0, y0, side).
void pictogram(Canvas& c, Pictogram p, int x0, int y0, int side) {
    const Rgba gold = kGold, white = kWhite, dark{20, 20, 24, 128};
    auto draw = [&](Rgba colour, auto inside) { shape(c, x0, y0, side, side, colour, inside); };
    switch (p) {
        case PG_BALL:
            draw(white, [](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.36f); });
            draw(dark, [](float u, float v) {
                const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                return r < 0.36f && (r < 0.09f || (r > 0.24f && r < 0.33f && std::cos(5 * a) > 0.55f) || r > 0.345f);
            });
            break;
        case PG_ONE_PLAYER: draw(gold, [](float u, float v) { return inFigure(u, v, 0.0f); }); break;
        case PG_TWO_PLAYERS:
            draw(Rgba{230, 60, 60, 128}, [](float u, float v) { return inFigure(u, v, -0.17f); });
            draw(Rgba{90, 150, 250, 128}, [](float u, float v) { return inFigure(u, v, 0.17f); });
            break;
        case PG_BOARD:
            draw(Rgba{40, 130, 60, 128}, [](float u, float v) { return inBox(u, v, 0.16f, 0.22f, 0.84f, 0.78f); });
            draw(white, [](float u, float v) {
                return inBox(u, v, 0.16f, 0.22f, 0.84f, 0.78f) && !inBox(u, v, 0.19f, 0.25f, 0.81f, 0.75f);
            });
            draw(white, [](float u, float v) { return inBox(u, v, 0.495f, 0.22f, 0.505f, 0.78f) || inRing(u, v, 0.5f, 0.5f, 0.08f, 0.1f); });
            draw(gold, [](float u, float v) {
                return inCircle(u, v, 0.3f, 0.35f, 0.05f) || inCircle(u, v, 0.3f, 0.65f, 0.05f) || inCircle(u, v, 0.4f, 0.5f, 0.05f);
            });
            break;
        case PG_STAR: draw(gold, [](float u, float v) { return inStar((u - 0.5f) * 1.3f, (v - 0.52f) * 1.3f); }); break;
        case PG_ARROW:
            draw(white, [](float u, float v) {
                return inBox(u, v, 0.2f, 0.42f, 0.56f, 0.58f) || (u >= 0.5f && u < 0.82f && std::fabs(v - 0.5f) < 0.26f * (0.82f - u) / 0.32f);
            });
            break;
        case PG_CUP:
            draw(gold, [](float u, float v) {
                const bool bowl = v >= 0.2f && v < 0.52f && std::fabs(u - 0.5f) < 0.24f * std::sqrt(std::max(0.0f, 1.0f - ((v - 0.2f) / 0.32f) * ((v - 0.2f) / 0.32f)) * 0.6f + 0.4f);
                const bool handles = inRing(u, v, 0.26f, 0.32f, 0.06f, 0.1f) || inRing(u, v, 0.74f, 0.32f, 0.06f, 0.1f);
                return bowl || handles || inBox(u, v, 0.46f, 0.5f, 0.54f, 0.68f) || inBox(u, v, 0.33f, 0.68f, 0.67f, 0.8f);
            });
            break;
        case PG_TARGET:
            draw(white, [](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.36f); });
            draw(Rgba{220, 40, 40, 128}, [](float u, float v) {
                return inRing(u, v, 0.5f, 0.5f, 0.24f, 0.3f) || inRing(u, v, 0.5f, 0.5f, 0.1f, 0.16f) ||
                       inCircle(u, v, 0.5f, 0.5f, 0.04f);
            });
            break;
        case PG_CONES:
            for (float cu : {0.32f, 0.68f})
                draw(Rgba{250, 130, 20, 128}, [cu](float u, float v) {
                    return (v >= 0.26f && v < 0.74f && std::fabs(u - cu) < 0.14f * (v - 0.26f) / 0.48f + 0.02f) ||
                           inBox(u, v, cu - 0.2f, 0.74f, cu + 0.2f, 0.8f);
                });
            draw(white, [](float u, float v) {
                return (v >= 0.48f && v < 0.55f) && (std::fabs(u - 0.32f) < 0.1f || std::fabs(u - 0.68f) < 0.1f);
            });
            break;
        case PG_CLOCK:
            draw(white, [](float u, float v) { return inRing(u, v, 0.5f, 0.54f, 0.26f, 0.33f) || inBox(u, v, 0.45f, 0.12f, 0.55f, 0.2f); });
            draw(gold, [](float u, float v) {
                return inBox(u, v, 0.48f, 0.32f, 0.52f, 0.56f) || inBox(u, v, 0.48f, 0.52f, 0.68f, 0.56f);
            });
            break;
        case PG_PODIUM:
            draw(gold, [](float u, float v) { return inBox(u, v, 0.38f, 0.36f, 0.62f, 0.8f); });
            draw(Rgba{200, 200, 210, 128}, [](float u, float v) { return inBox(u, v, 0.14f, 0.5f, 0.38f, 0.8f); });
            draw(Rgba{200, 130, 70, 128}, [](float u, float v) { return inBox(u, v, 0.62f, 0.6f, 0.86f, 0.8f); });
            draw(white, [](float u, float v) { return inStar((u - 0.5f) * 4.0f, (v - 0.24f) * 4.0f); });
            break;
        case PG_DISK:
            draw(Rgba{60, 70, 100, 128}, [](float u, float v) { return inBox(u, v, 0.2f, 0.2f, 0.8f, 0.8f) && !(u > 0.72f && v < 0.28f); });
            draw(Rgba{200, 200, 210, 128}, [](float u, float v) { return inBox(u, v, 0.34f, 0.2f, 0.64f, 0.4f); });
            draw(white, [](float u, float v) { return inBox(u, v, 0.3f, 0.52f, 0.7f, 0.78f); });
            break;
        case PG_PAD:
            draw(Rgba{200, 200, 210, 128}, [](float u, float v) {
                return inBox(u, v, 0.28f, 0.34f, 0.72f, 0.62f) || inCircle(u, v, 0.28f, 0.52f, 0.14f) || inCircle(u, v, 0.72f, 0.52f, 0.14f);
            });
            draw(dark, [](float u, float v) {
                return inBox(u, v, 0.22f, 0.46f, 0.36f, 0.52f) || inBox(u, v, 0.26f, 0.42f, 0.32f, 0.56f);
            });
            draw(Rgba{220, 40, 40, 128}, [](float u, float v) { return inCircle(u, v, 0.7f, 0.44f, 0.035f) || inCircle(u, v, 0.76f, 0.5f, 0.035f); });
            break;
        case PG_SPEAKER:
            draw(white, [](float u, float v) {
                return inBox(u, v, 0.2f, 0.4f, 0.32f, 0.6f) || (u >= 0.32f && u < 0.5f && std::fabs(v - 0.5f) < 0.1f + 0.16f * (u - 0.32f) / 0.18f);
            });
            draw(gold, [](float u, float v) {
                return u > 0.56f && (inRing(u, v, 0.5f, 0.5f, 0.12f, 0.16f) || inRing(u, v, 0.5f, 0.5f, 0.22f, 0.26f)) &&
                       std::fabs(v - 0.5f) < (u - 0.5f) * 1.1f;
            });
            break;
        case PG_NOTE:
            draw(gold, [](float u, float v) {
                return inCircle(u, v, 0.33f, 0.7f, 0.09f) || inCircle(u, v, 0.67f, 0.64f, 0.09f) ||
                       inBox(u, v, 0.39f, 0.26f, 0.43f, 0.7f) || inBox(u, v, 0.73f, 0.2f, 0.77f, 0.64f) ||
                       (u >= 0.39f && u < 0.77f && std::fabs(v - (0.26f - (u - 0.39f) * 0.16f)) < 0.05f);
            });
            break;
        case PG_COIN:
            draw(gold, [](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.32f); });
            draw(Rgba{170, 120, 20, 128}, [](float u, float v) {
                return inRing(u, v, 0.5f, 0.5f, 0.24f, 0.27f) || inStar((u - 0.5f) * 2.4f, (v - 0.5f) * 2.4f);
            });
            break;
        case PG_SCREEN:
            draw(Rgba{200, 200, 210, 128}, [](float u, float v) {
                return inBox(u, v, 0.16f, 0.22f, 0.84f, 0.66f) || inBox(u, v, 0.46f, 0.66f, 0.54f, 0.74f) ||
                       inBox(u, v, 0.34f, 0.74f, 0.66f, 0.78f);
            });
            draw(Rgba{50, 120, 220, 128}, [](float u, float v) { return inBox(u, v, 0.2f, 0.26f, 0.8f, 0.62f); });
            break;
        case PG_REFRESH:
            draw(white, [](float u, float v) {
                const float a = std::atan2(v - 0.5f, u - 0.5f);
                const bool arc = inRing(u, v, 0.5f, 0.5f, 0.2f, 0.28f) && !(a > -1.6f && a < -0.6f);
                const bool head = v >= 0.16f && v < 0.4f && std::fabs(u - 0.66f) < 0.12f * (v - 0.16f) / 0.24f + 0.01f && u > 0.54f;
                return arc || head;
            });
            break;
    }
}

Canvas menuPicture(const MenuPictureRow& row) {
    Canvas picture(kMenuPictureW, kMenuPictureH);
    stadium(picture, *row.mood);
    for (int y = 0; y < kMenuPictureH; y++)
        for (int x = 0; x < kMenuPictureW; x++) picture.blend(x, y, kBlack, 90);
    const int side = 76, x0 = (kMenuPictureW - side) / 2, y0 = (kMenuPictureH - side) / 2;
    shape(picture, x0, y0, side, side, kGold, [](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.5f); });
    shape(picture, x0, y0, side, side, row.badge, [](float u, float v) { return inCircle(u, v, 0.5f, 0.5f, 0.47f); });
    pictogram(picture, row.pictogram, x0 + 6, y0 + 6, side - 12);
    Canvas c(kMenuPictureW, kMenuPictureW);
    for (int y = 0; y < kMenuPictureH; y++)
        for (int x = 0; x < c.w; x++) c.set(x, y, picture.px[size_t(y) * kMenuPictureW + x]);
    return c;
}

void put16(PackBytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(PackBytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
int exponent(int n) {
    int e = 1;
    while ((n - 1) >> e) e++;
    return n ? e : 0;
}
// GS blocks of one 32-bit level: table rows {width, height, blocks}, then pages of 64 x 32.
int gsBlocks32(int w, int h) {
    constexpr int kRows[5][3] = {{8, 8, 1}, {16, 8, 2}, {16, 16, 4}, {32, 16, 8}, {32, 32, 16}};
    for (const auto& r : kRows)
        if (w <= r[0] && h <= r[1]) return r[2];
    return (w + 63) / 64 * ((h + 31) / 32) * 32;
}
}  // namespace

PackBytes uiGameTexture32(uint32_t number, int w, int h, const std::vector<uint8_t>& rgba) {
    // A 32-bit texture with no palette: header, then R, G, B, A texels.
    PackBytes t(64 + size_t(w) * h * 4, 0);
    put32(t, 0, 0x29857294u);
    put32(t, 4, 1);
    put32(t, 8, static_cast<uint32_t>(t.size()));
    put32(t, 12, number);
    put16(t, 16, 64);
    put16(t, 18, 0);
    put16(t, 20, static_cast<uint32_t>(w));
    put16(t, 22, static_cast<uint32_t>(h));
    t[24] = static_cast<uint8_t>((w + 63) / 64);
    t[25] = 0;
    t[26] = static_cast<uint8_t>(exponent(w));
    t[27] = static_cast<uint8_t>(exponent(h));
    put32(t, 32, static_cast<uint32_t>(w * h * 4 / 16));
    put16(t, 40, static_cast<uint32_t>(w));
    put16(t, 42, static_cast<uint32_t>(h));
    t[44] = static_cast<uint8_t>(t[24] + (w % 64 ? 1 : 0));
    t[45] = 0;
    put16(t, 46, static_cast<uint32_t>((gsBlocks32(w, h) + 31) / 32));
    std::copy(rgba.begin(), rgba.end(), t.begin() + 64);
    return t;
}

PackBytes uiTexturePack(const std::vector<PackBytes>& textures, const std::vector<std::string>& names) {
    // u8 count; u32 name table; u32 block table; the names; the blocks.
    PackBytes p(12, 0);
    p[0] = static_cast<uint8_t>(textures.size());
    const size_t nameTable = p.size();
    put32(p, 4, static_cast<uint32_t>(nameTable));
    p.resize(p.size() + 4 * names.size(), 0);
    for (size_t i = 0; i < names.size(); i++) {
        put32(p, nameTable + 4 * i, static_cast<uint32_t>(p.size()));
        p.insert(p.end(), names[i].begin(), names[i].end());
        p.push_back(0);
    }
    while (p.size() % 4) p.push_back(0);
    const size_t blockTable = p.size();
    put32(p, 8, static_cast<uint32_t>(blockTable));
    p.resize(p.size() + 4 * textures.size(), 0);
    for (size_t i = 0; i < textures.size(); i++) {
        put32(p, blockTable + 4 * i, static_cast<uint32_t>(p.size()));
        const PackBytes b = packBlock(textures[i], 1);
        p.insert(p.end(), b.begin(), b.end());
        while (p.size() % 4) p.push_back(0);
    }
    return p;
}

namespace {
// One texture drawn by code, by its number.
Canvas drawTexture(uint32_t number, FT_Face face) {
    switch (number) {
        case 20000: return commonWindow(face);
        case 20001: return positionSheet(face);
        case 20002: return buttonSheet(face);
        case 20003: return demoPicture(face);
        case 20014: return headerSheet(Rgba{30, 60, 120, 128}, kGold);
        case 20015: return panelPicture(face, "MENU");
        case 20039: return cover(face, kNight, nullptr);
        case 20159: return backdrop();
        case 20160: return overlayIcons();
        case 20161: return markPicture(face);
        case 20162: return kitPicture();
        case UI_CAPTION_SHEET: return captionSheet();
        case 20233: return headerSheet(Rgba{110, 30, 40, 128}, Rgba{240, 240, 240, 128});
        case 20238: return panelPicture(face, "EDIT");
        case 20239: return cover(face, kDay, "CALVORA 9");
        case 20240: return cover(face, kDusk, nullptr);
        case 20241: return cover(face, kSnow, nullptr);
        case 20322: return matchPicture(face);
        case 20205: return logoBall();
        case 20206: return logoCrest(face);
        case 20207: return logoName(face);
        case 20208: return logoPublisher(face);
        case 20367: return titlePicture(face);
        case 20529: return kitPatternSheet(256, 256, 32, 32);  // the shirt patterns
        case 20530: return kitPatternSheet(256, 256, 32, 40);  // the shorts and sleeve patterns
        case 20531:
        case 20532: return kitPatternSheet(32, 32, 32, 32);
        case 20533:
        case 20534: return kitPatternSheet(32, 64, 32, 40);  // a 32 x 40 cell on a power-of-two texture
        default: break;
    }
    if (number >= kKitFirstSheet && number <= kKitBodySheet) return kitPartSheet(number);
    for (const RegionBadge& b : kRegionBadges)
        if (b.number == number) return regionPicture(face, b);
    for (const MenuPictureRow& p : kMenuPictures)
        if (p.number == number) return menuPicture(p);
    constexpr uint32_t kFirstPreview = 20017, kPreviews = 9;  ///< the list values' preview pictures
    if (number - kFirstPreview < kPreviews) return preview(face, static_cast<int>(number - kFirstPreview));
    return Canvas(8, 8);  // a number no row asks for: blank, and the checker names it
}
}  // namespace

namespace {
constexpr int kPalettedFrom = 256 * 256;  ///< texels
}  // namespace

bool uiMenuRowPack(int row, const std::string& fontDir, PackBytes& pack, std::string& err) {
    const UiMenuRow* content = nullptr;
    for (const UiMenuRow& r : uiMenuRows())
        if (r.row == row) content = &r;
    // Rows no screen draws from yet hold an empty pack, so that every row loads.
    if (!content) {
        pack = uiTexturePack({}, {});
        return true;
    }
    FT_Library lib;
    FT_Face face = nullptr;
    const std::string path = fontDir + "/dejavu/DejaVuSansCondensed-Bold.ttf";
    if (FT_Init_FreeType(&lib)) {
        err = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(lib, path.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        err = "cannot open font " + path;
        return false;
    }
    std::vector<PackBytes> textures;
    std::vector<std::string> names;
    for (const uint32_t id : uiMenuRowTextures(*content)) {
        const Canvas sheet = drawTexture(id, face);
        std::vector<uint8_t> rgba;
        for (const Rgba& p : sheet.px) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        // The large pictures go paletted: the menu's stay loaded through a
        // match, whose heap has no room for them at 32 bits.
        if (sheet.w * sheet.h >= kPalettedFrom) textures.push_back(texwBuild(texqIndex8(id, sheet.w, sheet.h, rgba)));
        else textures.push_back(uiGameTexture32(id, sheet.w, sheet.h, rgba));
        names.push_back(sprTexBuiltinName(id));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    pack = uiTexturePack(textures, names);
    return true;
}
