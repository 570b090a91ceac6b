// c9view3d DATADIR OUT.png [SHOT]: draws the generated 3D content of a data
// folder (its 3d.afs) as a picture, to judge it by eye: SHOT "broadcast"
// (the main stand camera over the pitch, goals, stands, ball and players,
// the default), "top" (the near half from above), "person", "close" (a
// person's upper body), "goal" or "ball". A plain z-buffered software
// drawing (at twice the size, averaged down): textures sampled nearest, lit
// materials by one sun, faces turned away culled where the model asks; a
// texture another tool writes is grey. With the folder's 0_text.afs the
// players wear the dressing: the home side team 0's first kit, the away
// side team 1's second.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "check3d.h"
#include "content3d.h"
#include "dressgen.h"

namespace {

// Drawn at twice the picture's size each way and averaged down, so that
// lines thinner than a pixel far off show as a filtering renderer draws them.
constexpr int kOutW = 640, kOutH = 360, kSuper = 2, kW = kOutW * kSuper, kH = kOutH * kSuper;
using V3 = std::array<float, 3>;

// The picture in the making, at the doubled size. Colours keep red in the low byte, then green and
// blue, the order raster() writes and writePng() reads. The first fill is the blue background,
// left wherever nothing is drawn, and 1e30 stands for "nothing here yet" in the depth test.
struct Canvas {
    std::vector<uint32_t> rgb = std::vector<uint32_t>(size_t(kW) * kH, 0xFF8A6A40u);
    std::vector<float> depth = std::vector<float>(size_t(kW) * kH, 1e30f);
};

// A viewpoint: r, u and f are the unit vectors right, up and forward, at right angles to each
// other. The focal length is in pixels of the doubled canvas, so it goes with kW and not with
// kOutW.
struct Camera {
    V3 eye, r, u, f;
    float focal;
};
// Builds the camera from a viewpoint, a target and the horizontal field of view in radians. The
// target must differ from the eye and must not lie straight above or below it, since r is divided
// by the horizontal length of f.
Camera lookAt(const V3& eye, const V3& at, float fov) {
    V3 f = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float& c : f) c /= fl;
    V3 r = {-f[2], 0, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= rl;
    r[2] /= rl;
    // World y grows downwards, so up is negative y: with f = (0, 0, -1), r is (1, 0, 0) and this
    // product gives u = (0, -1, 0).
    const V3 u = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]};
    // Half the canvas width over the tangent of half the angle: a field of 0.75 gives 640 / 0.394,
    // about 1626 pixels. The vertical field follows from kH, as drawModel() uses the same focal
    // length both ways.
    return {eye, r, u, f, float(kW) * 0.5f / std::tan(fov * 0.5f)};
}

// A model placed in the world: scale, half turn about the vertical, shift.
struct Place {
    float scale, turn;
    V3 at;
};
// Scales first, then turns about the y axis through the model's own origin, then shifts, so "at"
// is in world units and is not scaled. A turn of pi maps x to -x and z to -z and leaves heights
// alone.
V3 placed(const Place& p, const float* v) {
    const float c = std::cos(p.turn), s = std::sin(p.turn);
    const float x = v[0] * p.scale, y = v[1] * p.scale, z = v[2] * p.scale;
    return {p.at[0] + x * c - z * s, p.at[1] + y, p.at[2] + x * s + z * c};
}

using Textures = std::map<uint16_t, C3dReadTexture>;

// One screen triangle: positions, camera depth and texture coordinates.
struct Shade {
    const C3dReadTexture* t;
    // The two colours differ in byte order: tint has red in the low byte like the texels, while
    // vcol has red in bits 16 to 23 and blue in the low byte.
    uint32_t tint, vcol;
    float light;
};
// Fills one triangle given in canvas pixels. Each sz must be above zero because the interpolation
// divides by it; drawModel() ensures this by clipping at kNear first.
void raster(Canvas& cv, const float sx[3], const float sy[3], const float sz[3], const float uv[3][2], const Shade& sh) {
    // The bounding box is clamped to the canvas, which keeps the pixel indices below in range; a
    // triangle wholly off the picture leaves an empty loop.
    const int x0 = std::max(0, int(std::floor(std::fmin(sx[0], std::fmin(sx[1], sx[2])))));
    const int x1 = std::min(kW - 1, int(std::ceil(std::fmax(sx[0], std::fmax(sx[1], sx[2])))));
    const int y0 = std::max(0, int(std::floor(std::fmin(sy[0], std::fmin(sy[1], sy[2])))));
    const int y1 = std::min(kH - 1, int(std::ceil(std::fmax(sy[0], std::fmax(sy[1], sy[2])))));
    // Twice the signed area. The weights below are divided by it with its sign, so they come out
    // positive inside the triangle for either winding; culling is left to drawModel().
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::fabs(area) < 1e-6f) return;
    const C3dReadTexture* t = sh.t;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            // Pixels are tested at their centres, hence the half.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float l0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
            const float l1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
            const float l2 = 1 - l0 - l1;
            if (l0 < 0 || l1 < 0 || l2 < 0) continue;
            // perspective-correct depth and texture coordinates
            const float z = 1 / (l0 / sz[0] + l1 / sz[1] + l2 / sz[2]);
            float& zb = cv.depth[size_t(y) * kW + x];
            // Equal depth keeps the earlier pixel, so among surfaces at the same depth the one
            // drawn first stays.
            if (z >= zb) continue;
            uint32_t texel = 0xFF909090u;  // a texture another tool writes: mid grey
            if (t) {
                // Values divided by depth run linearly across the screen, so they are blended in
                // that form and multiplied back by z. Halfway between depths 10 and 30, z is 1 /
                // (0.05 + 0.0167) = 15, and a u going from 0 to 1 is there 0.25, not 0.5.
                const float u = (l0 * uv[0][0] / sz[0] + l1 * uv[1][0] / sz[1] + l2 * uv[2][0] / sz[2]) * z;
                const float v = (l0 * uv[0][1] / sz[0] + l1 * uv[1][1] / sz[1] + l2 * uv[2][1] / sz[2]) * z;
                // Coordinates outside 0 to 1 repeat the texture. The floor comes before the
                // remainder, and a negative remainder is lifted by one width: u = -0.05 at width
                // 64 gives -4, then column 60.
                int tx = int(std::floor(u * float(t->width))) % t->width;
                int ty = int(std::floor(v * float(t->height))) % t->height;
                if (tx < 0) tx += t->width;
                if (ty < 0) ty += t->height;
                texel = t->rgba[size_t(ty) * t->width + tx];
            }
            // Texel, tint and vertex colour multiply as fractions of 255, then the light scales
            // the result: 200 with a tint of 128, a white vertex and light 1 gives 100. Texel
            // alpha is not used, so each drawn pixel is opaque and also sets the depth.
            uint32_t out = 0;
            for (int c = 0; c < 3; c++) {
                const float ch = float((texel >> (8 * c)) & 255) * float((sh.tint >> (8 * c)) & 255) / 255.0f *
                                 float((sh.vcol >> (8 * (2 - c))) & 255) / 255.0f * sh.light;
                out |= uint32_t(std::fmin(255.0f, ch)) << (8 * c);
            }
            zb = z;
            cv.rgb[size_t(y) * kW + x] = out | 0xFF000000u;
        }
}

// Nearest depth drawn, in world units along the camera's forward axis.
constexpr float kNear = 10.0f;

// Takes each triangle from model to world to camera space, culls and lights it in world space,
// clips it in camera space, then projects the pieces for raster(). Texture numbers are looked up
// in the given map, so one model can be drawn in different clothes by passing another map.
void drawModel(Canvas& cv, const Camera& cam, const C3dReadModel& m, const Textures& tex, const Place& pl) {
    const V3 sun = {0.32f, -0.85f, 0.42f};  // towards the sun
    for (const C3dReadDraw& d : m.draws) {
        const auto& cl = m.clusters[d.cluster];
        Shade sh{nullptr, m.diffuse[d.material], 0xFFFFFFFFu, 1.0f};
        // A draw without a valid texture index, or whose number is not in the map, keeps the null
        // texture and comes out grey.
        if (d.texture < m.textures.size()) {
            auto it = tex.find(m.textures[d.texture]);
            if (it != tex.end()) sh.t = &it->second;
        }
        // Material kind 0 is unlit and takes its brightness from vertex colours; other kinds are
        // lit by the sun and keep the white vcol set above.
        const bool lit = m.materialKinds[d.material] != 0;
        for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
            V3 w[3];
            float cam3[3][3], uv[3][2];
            for (int k = 0; k < 3; k++) {
                const C3dReadVertex& v = cl[d.indices[i + k]];
                w[k] = placed(pl, v.pos);
                const V3 e = {w[k][0] - cam.eye[0], w[k][1] - cam.eye[1], w[k][2] - cam.eye[2]};
                cam3[k][0] = e[0] * cam.r[0] + e[1] * cam.r[1] + e[2] * cam.r[2];
                cam3[k][1] = e[0] * cam.u[0] + e[1] * cam.u[1] + e[2] * cam.u[2];
                cam3[k][2] = e[0] * cam.f[0] + e[1] * cam.f[1] + e[2] * cam.f[2];
                uv[k][0] = v.uv[0];
                uv[k][1] = v.uv[1];
            }
            const V3 a = {w[1][0] - w[0][0], w[1][1] - w[0][1], w[1][2] - w[0][2]};
            const V3 b = {w[2][0] - w[0][0], w[2][1] - w[0][1], w[2][2] - w[0][2]};
            V3 n = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A triangle with no area has no normal to scale, so it is dropped before the
            // division.
            if (nl == 0) continue;
            for (float& c : n) c /= nl;
            const V3 toEye = {cam.eye[0] - w[0][0], cam.eye[1] - w[0][1], cam.eye[2] - w[0][2]};
            // The normal follows from the corner order. Any corner would do for toEye, since the
            // sign only tells on which side of the triangle's plane the eye lies.
            if (m.culling > 0 && n[0] * toEye[0] + n[1] * toEye[1] + n[2] * toEye[2] <= 0) continue;
            // Light runs from 0.45 facing away from the sun to about 1 facing it, one value for
            // the whole triangle.
            sh.light = lit ? 0.45f + 0.55f * std::fmax(0.0f, n[0] * sun[0] + n[1] * sun[1] + n[2] * sun[2]) : 1.0f;
            // The first corner's colour serves the whole triangle; vertex colours are not blended.
            if (!lit) sh.vcol = cl[d.indices[i]].colour;
            // Clip against the near plane: a polygon of up to four corners.
            float poly[4][5];
            int count = 0;
            // Walks the edges, keeping each corner in front of the plane and adding a point where
            // an edge crosses it. One corner behind gives four corners, two behind give three, all
            // behind give none.
            for (int k = 0; k < 3; k++) {
                const int j = (k + 1) % 3;
                const float* p = cam3[k];
                const float* q = cam3[j];
                if (p[2] >= kNear) {
                    const float c[5] = {p[0], p[1], p[2], uv[k][0], uv[k][1]};
                    std::memcpy(poly[count++], c, sizeof c);
                }
                if ((p[2] >= kNear) != (q[2] >= kNear)) {
                    // The ends lie on different sides here, so the divisor cannot be zero. From
                    // depth 4 to depth 16 the crossing is at s = (10 - 4) / 12 = 0.5. Texture
                    // coordinates may be blended linearly because this happens before the
                    // perspective division.
                    const float s = (kNear - p[2]) / (q[2] - p[2]);
                    const float c[5] = {p[0] + (q[0] - p[0]) * s, p[1] + (q[1] - p[1]) * s, kNear,
                                        uv[k][0] + (uv[j][0] - uv[k][0]) * s, uv[k][1] + (uv[j][1] - uv[k][1]) * s};
                    std::memcpy(poly[count++], c, sizeof c);
                }
            }
            // Splits the polygon into a fan around corner 0; with no corners left the loop does
            // not run.
            for (int f = 1; f + 1 < count; f++) {
                const int idx[3] = {0, f, f + 1};
                float sx[3], sy[3], sz[3], tuv[3][2];
                for (int k = 0; k < 3; k++) {
                    const float* c = poly[idx[k]];
                    sx[k] = kW * 0.5f + c[0] / c[2] * cam.focal;
                    // Subtracted because u points up while canvas rows count downwards.
                    sy[k] = kH * 0.5f - c[1] / c[2] * cam.focal;
                    sz[k] = c[2];
                    tuv[k][0] = c[3];
                    tuv[k][1] = c[4];
                }
                raster(cv, sx, sy, sz, tuv, sh);
            }
        }
    }
}

// PNG numbers are stored high byte first: 640 becomes 00 00 02 80.
void be32(std::vector<uint8_t>& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
// Appends one PNG chunk. The length counts the data alone, but the checksum covers the four type
// letters as well, which is why both are joined in body first.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    be32(png, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(png, uint32_t(crc32(0, body.data(), uInt(body.size()))));
}
bool writePng(const std::string& path, const Canvas& cv) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < kOutH; y++) {
        // Each PNG row starts with its filter type; 0 means the bytes follow unfiltered.
        raw.push_back(0);
        for (int x = 0; x < kOutW; x++)
            for (int c = 0; c < 3; c++) {
                uint32_t sum = 0;
                for (int j = 0; j < kSuper; j++)
                    for (int i = 0; i < kSuper; i++)
                        sum += (cv.rgb[size_t(y * kSuper + j) * kW + size_t(x * kSuper + i)] >> (8 * c)) & 0xFF;
                raw.push_back(uint8_t(sum / (kSuper * kSuper)));
            }
    }
    // n goes in as the room available and comes back as the length used, so the buffer is cut to
    // it before it becomes the IDAT chunk.
    uLongf n = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(n);
    if (compress(z.data(), &n, raw.data(), uLong(raw.size())) != Z_OK) return false;
    z.resize(n);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, ihdr;
    be32(ihdr, kOutW);
    be32(ihdr, kOutH);
    // 8 bits per channel, colour type 2 (RGB without alpha), then the standard compression and
    // filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return packWriteFile(path, png);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: c9view3d DATADIR OUT.png [broadcast|top|person|close|goal|ball]\n");
        return 2;
    }
    const std::string shot = argc > 3 ? argv[3] : "broadcast";
    PackBytes afs;
    if (!packReadFile(std::string(argv[1]) + "/3d.afs", afs)) {
        std::fprintf(stderr, "c9view3d: cannot read %s/3d.afs\n", argv[1]);
        return 1;
    }
    // The files, unstored, through the checker's reader.
    std::map<uint32_t, PackBytes> files;
    uint32_t count = 0;
    std::memcpy(&count, afs.data() + 4, 4);
    // The table starts at byte 8 with an offset and a size of four bytes each per entry, so entry
    // 3 has its pair at bytes 32 and 36.
    for (uint32_t i = 0; i < count; i++) {
        uint32_t at, size, stored, unpacked;
        std::memcpy(&at, afs.data() + 8 + 8 * i, 4);
        std::memcpy(&size, afs.data() + 12 + 8 * i, 4);
        if (size < 32 || at + size > afs.size()) continue;
        // An entry opens with a 32 byte header holding the packed length at byte 4 and the
        // unpacked length at byte 8; the zlib data follows it.
        std::memcpy(&stored, afs.data() + at + 4, 4);
        std::memcpy(&unpacked, afs.data() + at + 8, 4);
        PackBytes out(unpacked);
        uLongf n = unpacked;
        // Only entries that unpack are kept. The key is the entry's index with 0x10000 set, the
        // form in which the ids of c3dIds() are looked up below.
        if (uncompress(out.data(), &n, afs.data() + at + 32, stored) == Z_OK) files[0x10000u | i] = out;
    }
    Textures tex;
    std::map<std::string, C3dReadModel> models;
    std::string e;
    for (const C3dId& id : c3dIds()) {
        auto f = files.find(id.id);
        if (f == files.end()) continue;
        std::vector<PackBytes> blocks;
        if (!c3dReadPack(f->second, blocks, e)) continue;
        if (id.kind == C3D_TEXTURES)
            for (const PackBytes& b : blocks) {
                C3dReadTexture t;
                if (c3dReadTexture(b.data(), b.size(), t, e)) tex[uint16_t(t.number)] = t;
            }
        // The first pack of a name is the one used, and only its first block; later ones with the
        // same name are passed over.
        if ((id.kind == C3D_MODEL || id.kind == C3D_PERSON) && !models.count(id.name) && !blocks.empty())
            c3dReadModel(blocks[0], models[id.name], e);
    }
    // With the text archive beside it: the players dressed, the home side in
    // team 0's first kit, the away side in team 1's second.
    Textures sideTex[2] = {tex, tex};
    PackBytes text;
    std::map<uint32_t, PackBytes> entries;
    if (packReadFile(std::string(argv[1]) + "/0_text.afs", text) && c3dArchiveEntries(text, entries))
        for (int side = 0; side < 2; side++) {
            const struct {
                uint32_t part;
                uint16_t number;
            } files[] = {{DRESS_FACE, 4000}, {DRESS_KIT, 4010}};
            for (const auto& f : files) {
                const auto it = entries.find(dressFileId(uint32_t(side), 1, side, f.part));
                std::vector<PackBytes> images;
                C3dReadTexture t;
                if (it != entries.end() && dressReadImages(it->second, f.part == DRESS_FACE, images) &&
                    c3dReadTexture(images[0].data(), images[0].size(), t, e))
                    sideTex[side][f.number] = t;
            }
        }
    Canvas cv;
    // Each shot: its camera and what it shows.
    Camera cam = lookAt({0, -3584, 16640}, {0, 0, 0}, 0.75f);
    if (shot == "person") cam = lookAt({-350, -330, -1500}, {0, -235, 0}, 0.6f);
    else if (shot == "top") cam = lookAt({0, -9000, 6000}, {0, 0, 4000}, 0.9f);
    else if (shot == "close") cam = lookAt({-160, -400, -620}, {0, -330, 0}, 0.55f);
    else if (shot == "goal") cam = lookAt({9000, -900, 3200}, {13465, -300, 0}, 0.6f);
    else if (shot == "ball") cam = lookAt({0, -60, -140}, {0, -28, 0}, 0.6f);
    // Draws a model by name and skips one that was not read, so a partial data folder still gives
    // a picture. Side 0 or 1 picks that team's textures, -1 the common ones.
    auto put = [&](const char* name, const Place& p, int side = -1) {
        auto it = models.find(name);
        if (it != models.end()) drawModel(cv, cam, it->second, side < 0 ? tex : sideTex[side], p);
    };
    const Place world = {1, 0, {0, 0, 0}};
    // Persons: the stored skeleton space is 8/5 pitch units, turned about.
    const float k = 1 / 1.6f, half = 3.14159265f;
    if (shot != "person" && shot != "close" && shot != "ball") {
        put("stands", world);
        put("goal +x", world);
        put("goal -x", world);
        put("ball", {1, 0, {600, -C3D_BALL_R, 200}});
        const V3 spots[] = {{-300, 0, 0}, {11500, 0, -600}, {12500, 0, 800}, {-4000, 0, 3000}, {3000, 0, -2500}};
        // s refers into the array, so the pointer difference is its index: spots 0, 2 and 4 are
        // side 0, spots 1 and 3 side 1.
        for (const V3& s : spots) put("person", {k, half, s}, int(&s - spots) & 1);
    }
    if (shot == "ball") put("ball", {1, 0, {0, -C3D_BALL_R, 0}});
    if (shot == "person" || shot == "close") put("person", {k, half, {0, 0, 0}}, 0);
    put("pitch", world);
    if (!writePng(argv[2], cv)) {
        std::fprintf(stderr, "c9view3d: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
