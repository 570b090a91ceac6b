#include "uilayout.h"

#include <cmath>
#include <cstring>

namespace {
// Texture sizes of the menu textures the layouts use, for their 4.12 coordinates.
struct TexSize {
    const char* name;
    int w, h;
};
constexpr TexSize kTexSizes[] = {{"common_wind", 256, 128}, {"position", 128, 128}, {"common_footer", 64, 64}};
int texW(const std::string& n) {
    for (const TexSize& t : kTexSizes)
        if (n == t.name) return t.w;
    return 256;
}
int texH(const std::string& n) {
    for (const TexSize& t : kTexSizes)
        if (n == t.name) return t.h;
    return 256;
}

constexpr uint8_t kFull = 128;  ///< alpha and colour 1.0 on the layouts' scale
// Texels of the common window sheet the layouts cut out.
constexpr int kFillU = 121, kFillV = 125;  ///< one white texel, tinted
constexpr int kArrowU = 0, kArrowV = 42, kArrowW = 11, kArrowH = 12;

UiLayoutQuad fillQuad(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return UiLayoutQuad{0, x, y, w, h, kFillU, kFillV, 1, 1, r, g, b, a, false, false, false};
}

// Arrows: four kinds (up, down, left, right), each a bright and a dim state;
// 46 one-frame steps, half of them bright, so all arrows blink together.
constexpr int kBlinkSteps = 46;
UiLayout arrows() {
    UiLayout l{0x1001A, {"common_wind"}, {}, {}, {}};
    struct Kind {
        bool flipY, turn, flipX;
    } const kKinds[4] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, true, true}};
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
    bar.quads.push_back(fillQuad(-256, -224, 512, 34, 20, 40, 80, 116));
    bar.quads.push_back(fillQuad(-256, -190, 512, 2, 240, 200, 60, kFull));
    sub.quads.push_back(fillQuad(-256, -188, 300, 14, 40, 64, 110, 100));
    extra.quads.push_back(fillQuad(200, -220, 48, 26, 240, 200, 60, 110));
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
    label.texts.push_back(UiLayoutText{0, 0x12, 40, 176, 200, 24, 0, 0, 0});
    ball.quads.push_back(UiLayoutQuad{0, 200, 170, 30, 30, 128, 0, 46, 46, kFull, kFull, kFull, kFull, false, false, false});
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

std::vector<UiLayout> uiLayouts() {
    return {arrows(), header(0x1001B, "menu_20233", 2), easyHelp(), guideBar(), header(0x1001E, "common_wind", 4),
            header(0x1001F, "menu_20014", 4), nowLoading()};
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
                put16(b, verts + 6 * k, static_cast<uint16_t>(fixed(xs[k])));
                put16(b, verts + 6 * k + 2, static_cast<uint16_t>(fixed(ys[k])));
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
        for (uint32_t k = 0; k < count; k++) {
            const uint16_t state = static_cast<uint16_t>(rd16(f, steps + 4 * size_t(k)));
            if (state >= info.states.size()) {
                err = "sequence " + std::to_string(s) + " step " + std::to_string(k) + " plays state " +
                      std::to_string(state) + " of " + std::to_string(info.states.size());
                return false;
            }
            out.push_back(state);
        }
    }
    return true;
}
