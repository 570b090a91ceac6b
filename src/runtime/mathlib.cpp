/*
 * Provides vector and angle arithmetic plus bounds checks for blocks that hold offsets. The angle
 * routine folds a vector into one eighth of a turn, looks the ratio of its components up in the
 * table, and unfolds the result by octant. For blocks, sysRelocateOffsets validates the reference
 * table once after loading, and sysBlockRef then turns single offsets into addresses.
 */
#include "runtime/mathlib.h"

#include <cmath>
#include <cstring>

// Indexed by smaller component x 256 / larger, which runs from 0 to 256 inclusive, hence 257
// entries. The last, 8192, is exactly an eighth of a turn.
const uint16_t sysAtanTable[257] = {
    0, 32, 80, 112, 160, 192, 240, 272, 320, 352, 400, 432,
    480, 528, 560, 608, 640, 688, 720, 768, 800, 848, 880, 928,
    960, 1008, 1040, 1088, 1136, 1168, 1216, 1248, 1296, 1328, 1376, 1408,
    1456, 1488, 1536, 1568, 1616, 1648, 1696, 1728, 1760, 1808, 1840, 1888,
    1920, 1968, 2000, 2048, 2080, 2128, 2160, 2192, 2240, 2272, 2320, 2352,
    2400, 2432, 2464, 2512, 2544, 2592, 2624, 2656, 2704, 2736, 2784, 2816,
    2848, 2896, 2928, 2960, 3008, 3040, 3072, 3120, 3152, 3184, 3232, 3264,
    3296, 3328, 3376, 3408, 3440, 3488, 3520, 3552, 3584, 3632, 3664, 3696,
    3728, 3776, 3808, 3840, 3872, 3904, 3952, 3984, 4016, 4048, 4080, 4128,
    4160, 4192, 4224, 4256, 4288, 4320, 4368, 4400, 4432, 4464, 4496, 4528,
    4560, 4592, 4624, 4656, 4704, 4736, 4768, 4800, 4832, 4864, 4896, 4928,
    4960, 4992, 5024, 5056, 5088, 5120, 5152, 5184, 5216, 5248, 5280, 5312,
    5344, 5360, 5392, 5424, 5456, 5488, 5520, 5552, 5584, 5616, 5648, 5664,
    5696, 5728, 5760, 5792, 5824, 5840, 5872, 5904, 5936, 5968, 6000, 6016,
    6048, 6080, 6112, 6128, 6160, 6192, 6224, 6240, 6272, 6304, 6336, 6352,
    6384, 6416, 6432, 6464, 6496, 6512, 6544, 6576, 6592, 6624, 6656, 6672,
    6704, 6736, 6752, 6784, 6800, 6832, 6864, 6880, 6912, 6928, 6960, 6992,
    7008, 7040, 7056, 7088, 7104, 7136, 7152, 7184, 7200, 7232, 7248, 7280,
    7296, 7328, 7344, 7376, 7392, 7424, 7440, 7472, 7488, 7520, 7536, 7552,
    7584, 7600, 7632, 7648, 7664, 7696, 7712, 7744, 7760, 7776, 7808, 7824,
    7840, 7872, 7888, 7920, 7936, 7952, 7984, 8000, 8016, 8032, 8064, 8080,
    8096, 8128, 8144, 8160, 8192,
};

double sysSqrtF(float x) { return std::sqrt(static_cast<double>(x)); }

float sysVecNormalize(float out[3], const float in[3]) {
    if (in[0] == 0.0f && in[1] == 0.0f && in[2] == 0.0f) {
        out[0] = out[1] = out[2] = 0.0f;
        return 0.0f;
    }
    float len = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]);
    // Components of 1e-30 pass the zero test above, yet their squares underflow to 0; dividing by
    // that length would give infinities.
    if (len == 0.0f) {  // components too small for their squares
        out[0] = out[1] = out[2] = 0.0f;
        return len;
    }
    // All three quotients are taken before out is written, so out and in may be the same array.
    float x = in[0] / len, y = in[1] / len, z = in[2] / len;
    out[0] = x;
    out[1] = y;
    out[2] = z;
    return len;
}

uint16_t sysAngleOfVector(int32_t a, int32_t b) {
    // Magnitudes in 64 bits: |INT32_MIN| does not fit 32.
    int64_t ma = a < 0 ? -static_cast<int64_t>(a) : a;
    int64_t mb = b < 0 ? -static_cast<int64_t>(b) : b;
    int octant;
    // Octants count from +b towards +a, then -b and -a. For a = -1, b = 2 the octant is 7, the
    // ratio index 128 and the table value 4832, giving 65536 - 4832 = 60704.
    if (b >= 0 && a >= 0) octant = ma <= mb ? 0 : 1;
    else if (b < 0 && a >= 0) octant = ma > mb ? 2 : 3;
    else if (a < 0 && b < 0) octant = ma <= mb ? 4 : 5;
    else octant = ma > mb ? 6 : 7;
    int64_t small = ma < mb ? ma : mb;
    int64_t large = ma < mb ? mb : ma;
    if (large == 0) return 0;
    // Halving both keeps their ratio nearly unchanged, and large cannot reach 0 because it is
    // never below small.
    while (small > 16777215) {  // keep small x 256 within 32 bits
        small >>= 1;
        large >>= 1;
    }
    // Both fit 32 bits here (small x 256 by the loop, large as a 32-bit
    // magnitude): the narrower divide gives the same quotient, faster.
    uint32_t t = sysAtanTable[uint32_t(small * 256) / uint32_t(large)];
    // Each octant mirrors or shifts the first one's eighth of a turn.
    static const uint32_t kBase[8] = {0, 16384, 16384, 32768, 32768, 49152, 49152, 65536};
    static const bool kMirror[8] = {false, true, false, true, false, true, false, true};
    uint32_t angle = kMirror[octant] ? kBase[octant] - t : kBase[octant] + t;
    // The cast wraps a full turn to 0: a = -1, b = 1000 looks up 0 in octant 7 and yields 65536.
    return static_cast<uint16_t>(angle);
}

namespace {
// Copies the bytes because the table offset need not be a multiple of 4.
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
}  // namespace

void* sysRelocateOffsets(void* block, uint32_t size) {
    if (!block || size < 8) return nullptr;
    const uint8_t* base = static_cast<const uint8_t*>(block);
    uint32_t count = readU32(base);
    uint32_t table = readU32(base + 4);
    if (count == 0) return block;  // no references: only the table offset, never read
    // 64-bit end: a count near 2^32 must not wrap the bound.
    if (static_cast<uint64_t>(table) + static_cast<uint64_t>(count) * 4 > size) return nullptr;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t ref = readU32(base + table + 4u * i);
        // Only the start of a reference is checked; the length of what it points at is unknown
        // here.
        if (ref != 0 && ref >= size) return nullptr;
    }
    return block;
}

// Offset 0 can stand for no reference because the block's own count word lies there.
void* sysBlockRef(void* block, uint32_t size, uint32_t offset) {
    if (!block || offset == 0 || offset >= size) return nullptr;
    return static_cast<uint8_t*>(block) + offset;
}

const float sysIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
