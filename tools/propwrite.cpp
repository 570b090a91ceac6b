// Prop blocks written little-endian as the scene loader reads them; the
// checker reads them back field by field, trusting no offset.
#include "propwrite.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Shifts the value out low byte first, so the bytes come out little-endian on any host: 132
// becomes 84 00 00 00.
void push32(PackBytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}
void pushF(PackBytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    push32(b, v);
}
// Copies instead of casting the pointer, so p needs no alignment; the caller must already know
// that four bytes are there.
uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
float rdF(const uint8_t* p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

// 64 bits: an offset near 2^32 plus a length must not wrap.
bool fits(uint64_t at, uint64_t bytes, uint32_t size) { return at + bytes <= size; }

// Both values are always passed, and a format with a single conversion ignores the second. As b is
// a double, a format must print it with %g or %.0f, even for an integer such as the mesh index.
std::string line(const char* fmt, uint32_t a, double b = 0) {
    char s[120];
    std::snprintf(s, sizeof s, fmt, a, b);
    return s;
}

// Reads 40 bytes from p without a bounds check, so propwCheck tests the whole array first. The
// mesh is at 0, the position at 4, the angles at 16 and the scale at 28.
void checkPlacement(const uint8_t* p, uint32_t i, int32_t meshCount, std::vector<std::string>& out) {
    const int32_t mesh = int32_t(rd32(p));
    if (mesh < 0 || mesh >= meshCount) out.push_back(line("placement %u names mesh %.0f, not in the table", i, mesh));
    float pos[3], angle[3], scale[3];
    for (int k = 0; k < 3; k++) {
        pos[k] = rdF(p + 4 + 4 * k);
        angle[k] = rdF(p + 16 + 4 * k);
        scale[k] = rdF(p + 28 + 4 * k);
    }
    for (int k = 0; k < 3; k++) {
        // A NaN compares false with the limit, so it needs the finite test to be caught.
        if (!std::isfinite(pos[k]) || std::fabs(pos[k]) > PROPW_REACH)
            out.push_back(line("placement %u stands outside the stadium (%g)", i, pos[k]));
        if (!std::isfinite(angle[k])) out.push_back(line("placement %u has an angle that is not a number", i));
        // A zero scale draws nothing, a negative one turns the mesh inside out.
        if (!(scale[k] > 0.0f) || !std::isfinite(scale[k]))
            out.push_back(line("placement %u has scale %g", i, scale[k]));
    }
}

}  // namespace

PackBytes propwBuild(const PropwBlock& block) {
    PackBytes b;
    const uint32_t n = uint32_t(block.placements.size());
    push32(b, n);
    push32(b, PROPW_HEAD);
    // The point list follows the last placement directly: three placements put it at 12 + 3 * 40 =
    // 132, none at 12.
    push32(b, PROPW_HEAD + n * PROPW_PLACEMENT);
    for (const PropwPlacement& p : block.placements) {
        push32(b, uint32_t(p.mesh));
        for (float v : p.pos) pushF(b, v);
        for (float v : p.angles) pushF(b, v);
        for (float v : p.scale) pushF(b, v);
    }
    push32(b, uint32_t(block.points.size()));
    for (const std::array<float, 3>& pt : block.points)
        for (float v : pt) pushF(b, v);
    return b;
}

std::vector<std::string> propwCheck(const uint8_t* block, uint32_t size, int32_t meshCount) {
    std::vector<std::string> out;
    if (!block || size < PROPW_HEAD) {
        out.push_back(line("block of %u bytes has no head", size));
        return out;
    }
    const uint32_t count = rd32(block), array = rd32(block + 4), points = rd32(block + 8);
    if (count > PROPW_MAX) out.push_back(line("%u placements, more than the scene keeps", count));
    // The product is taken in 64 bits: a count of 0x20000000 times 40 would wrap to 0 in 32 and
    // seem to fit.
    if (array % 4 != 0 || !fits(array, uint64_t(count) * PROPW_PLACEMENT, size)) {
        out.push_back(line("placement array at %u does not lie in the block", array));
    } else {
        for (uint32_t i = 0; i < count && i < PROPW_MAX; i++)
            checkPlacement(block + array + i * PROPW_PLACEMENT, i, meshCount, out);
    }
    // The order matters: the count word must lie in the block before it is read to size the list.
    if (points % 4 != 0 || !fits(points, 4, size) || !fits(uint64_t(points) + 4, uint64_t(rd32(block + points)) * 12, size)) {
        out.push_back(line("point list at %u does not lie in the block", points));
    } else {
        const uint32_t n = rd32(block + points);
        for (uint32_t i = 0; i < n; i++)
            for (int k = 0; k < 3; k++) {
                const float v = rdF(block + points + 4 + 12 * i + 4 * k);
                if (!std::isfinite(v) || std::fabs(v) > PROPW_REACH)
                    out.push_back(line("point %u stands outside the stadium (%g)", i, v));
            }
    }
    return out;
}
