// The presentation's formation set-ups: the line-up, a side's row, the
// group photo, the huddle ring, a featured player, the officials' marks and
// the two kick-off scenes. Marks are {motion, degrees, metres, metres}.
#include "matchui/presentation/persons.h"

#include <cmath>
#include <initializer_list>

#include "match/core/angles.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "matchui/presentation/flow.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

struct Mark {
    uint16_t motion;
    int16_t degrees;
    float a, b;
};

// A full turn is 65536 units, so 182 per degree is rounded down: -90 becomes 270, then 49140, 12
// units short of the exact 0xC000. The remainder of a negative number is negative in C++, hence
// the added 360. The largest result, 359 * 182 = 65338, still fits 16 bits.
uint16_t degreesToAngle(int deg) {
    deg %= 360;
    if (deg < 0) deg += 360;
    return uint16_t(deg * 182);
}

// Phase 14's three sets of the officials' marks.
constexpr Mark kMarks1[] = {{1434, -90, 0, 0},          {1435, -90, 2.205f, -0.133f}, {1436, -90, 5.241f, -0.321f},
                            {1437, -90, 7.429f, -0.601f}, {1438, 180, 3.068f, 2.32f},  {1439, 180, 6.31f, 2.081f},
                            {1440, 180, 9.831f, 1.836f},  {1441, 180, 13.704f, 1.912f}, {1442, 180, 16.138f, 2.013f},
                            {1443, 180, 20.357f, 1.845f}};
constexpr Mark kMarks2[] = {{1434, -90, 0, 0},           {1435, -90, 2.4f, 0.05f},     {1436, -90, 4.817f, 0.02f},
                            {1437, -90, 7.2f, 0},         {1438, -90, 9.6f, 0.05f},     {1439, -90, 12.017f, 0.02f},
                            {1440, 180, 2.318f, 2.872f},  {1441, 180, 4.885f, 2.654f},  {1442, 180, 7.214f, 2.624f},
                            {1443, 180, 9.902f, 2.721f},  {1444, 180, 12.587f, 2.631f}, {1445, 180, 15.538f, 2.641f},
                            {1446, 180, 18.213f, 2.317f}};
constexpr Mark kMarks3[] = {{1434, 0, 0, 0},              {1435, -90, -2.279f, 0.19f},   {1436, -90, -4.499f, 0.069f},
                            {1437, -90, -6.729f, 0.213f}, {1438, -90, -9.26f, 0.375f},   {1439, 180, -4.35f, 2.794f},
                            {1440, 180, -6.102f, 2.569f}, {1441, 180, -9.271f, 2.72f},   {1442, 45, -10.481f, -1.104f},
                            {1443, 0, -4.759f, -3.754f}};
// sideA and sideB say how many marks go to the first list positions of each side. Their sum must
// equal the length of the marks table, because mmPresSetupMarks walks it with one running index
// and no bounds check; 6 + 7 matches the 13 entries of kMarks2.
struct MarkSet {
    const Mark* marks;
    int sideA, sideB;
};
constexpr MarkSet kMarkSets[3] = {{kMarks1, 4, 6}, {kMarks2, 6, 7}, {kMarks3, 5, 5}};
constexpr float kMarksZ = 5819.33f;  // the officials' line in front of the main stand

// Phase 10's two huddle rings.
constexpr Mark kRing0[11] = {{1434, 0, 0, -2.7f},         {1435, -20, 1.54f, -2.4f},    {1436, -55, 2.62f, -1.5f},
                             {1437, -96, 2.54f, 0.28f},   {1438, -120, 2.35f, 1.43f},   {1439, -160, 1.17f, 2.6f},
                             {1440, -192, -0.46f, 2.62f}, {1441, -224, -1.64f, 1.76f},  {1442, -255, -2.73f, 0.58f},
                             {1443, -297, -2.46f, -0.98f}, {1444, -320, -1.61f, -1.94f}};
constexpr Mark kRing1[11] = {{1445, -5, 0.212f, -2.623f},   {1446, -37, 1.366f, -2.018f}, {1447, -75, 3.598f, -0.547f},
                             {1448, -97, 3.844f, 1.063f},   {1449, -134, 3.425f, 3.206f}, {1450, -174, 0.185f, 2.491f},
                             {1451, -212, -1.5f, 2.29f},    {1452, -245, -1.981f, 0.925f}, {1453, -275, -3.37f, -0.368f},
                             {1454, -300, -2.64f, -1.646f}, {1455, -335, -1.012f, -2.1f}};

// The list has 22 positions: 0-10 belong to side 0 and 11-21 to side 1.
int sideFirst(int side) { return side * 11; }
// Looks at the low two bits of p0 alone: 1 picks side 0, 2 picks side 1, and both 0 and 3 pick the
// two sides together.
bool sideSelected(int p0, int side) {
    const int s = p0 & 3;
    return (s != 1 && s != 2) || s == side + 1;
}

// Team class bits of a side.
uint16_t classOf(int side) {
    // The line-up reads the returned word as style in bits 12-15, variant in bits 8-11 and facing
    // variant in bits 0-1.
    const uint32_t team = mtMatchSetup.teamId[side & 1];
    if (!mmPresHasClass(team)) return 0x7600;  // no entry: style 7, variant 6, facing 0
    return mmPresClassWord(team);
}

}  // namespace

namespace {

// Line-up styles: a weighted list per style with its weights by variant,
// written as runs {weight, count} in list order.
struct Run {
    uint8_t weight, count;
};
// The size matches the longest style list, kStyle45. Shorter lists leave zero weights at the end,
// and styleDraw passes the real length along.
struct Weights {
    uint8_t w[24];
};
// Expands the runs at compile time, so {{18, 4}, {7, 4}} gives four 18s, four 7s and sixteen
// zeros. Entries past the 24th are dropped. A run of weight 0 still uses up its places, which is
// how a variant skips the front of its list.
constexpr Weights runs(std::initializer_list<Run> list) {
    Weights out{};
    int at = 0;
    for (const Run& r : list)
        for (int i = 0; i < r.count && at < 24; i++) out.w[at++] = r.weight;
    return out;
}
// The order matters because the weights apply by position. The list falls into groups of four:
// variant 0 puts 25 on each of 1436, 1440, 1444 and 1448, while variants 5 and 6 skip the first
// eight entries and start at 1434.
constexpr uint16_t kStyle0[16] = {1436, 1440, 1444, 1448, 1437, 1441, 1445, 1449,
                                  1434, 1438, 1442, 1446, 1435, 1439, 1443, 1447};
constexpr Weights kStyle0W[7] = {runs({{25, 4}}),          runs({{18, 4}, {7, 4}}),          runs({{10, 8}, {3, 4}, {2, 4}}),
                                 runs({{3, 4}, {10, 8}, {2, 4}}), runs({{0, 4}, {10, 8}, {5, 4}}), runs({{0, 8}, {18, 4}, {7, 4}}),
                                 runs({{0, 8}, {18, 4}, {7, 4}})};
constexpr uint16_t kStyle1[12] = {1451, 1456, 1460, 1453, 1457, 1461, 1450, 1454, 1458, 1452, 1455, 1459};
constexpr Weights kStyle1W[7] = {
    runs({{33, 2}, {34, 1}}),
    runs({{24, 3}, {9, 2}, {10, 1}}),
    runs({{13, 2}, {14, 1}, {13, 2}, {14, 1}, {4, 3}, {3, 2}, {2, 1}}),
    runs({{4, 3}, {13, 1}, {14, 1}, {13, 2}, {14, 1}, {13, 1}, {2, 1}, {3, 2}}),
    runs({{0, 3}, {14, 1}, {13, 2}, {14, 1}, {13, 2}, {7, 2}, {6, 1}}),
    runs({{0, 6}, {24, 3}, {9, 2}, {10, 1}}),
    runs({{0, 6}, {24, 3}, {9, 2}, {10, 1}})};
// Styles 4 and 5 share this mix of the two lists above. Each block of six holds three motions of
// kStyle0 followed by three of kStyle1, so weight runs here come in fours and twos or in whole
// sixes. Reordering the list means reordering the weights.
constexpr uint16_t kStyle45[24] = {1436, 1440, 1444, 1451, 1456, 1460, 1437, 1441, 1445, 1453, 1457, 1461,
                                   1434, 1438, 1442, 1450, 1454, 1458, 1435, 1439, 1443, 1452, 1455, 1459};
constexpr Weights kStyle45W[7] = {
    runs({{17, 4}, {16, 2}}),
    runs({{10, 6}, {5, 6}}),  // totals 90: a miss takes the first entry
    runs({{7, 4}, {6, 2}, {7, 4}, {6, 2}, {2, 4}, {1, 2}, {2, 4}, {1, 2}}),
    runs({{2, 4}, {1, 2}, {7, 4}, {6, 2}, {7, 4}, {6, 2}, {2, 4}, {1, 2}}),
    runs({{0, 6}, {7, 4}, {6, 2}, {7, 4}, {6, 2}, {3, 4}, {4, 2}}),
    runs({{0, 12}, {12, 4}, {11, 2}, {5, 6}}),
    runs({{0, 12}, {12, 4}, {11, 2}, {5, 6}})};
constexpr uint16_t kStyle6[3] = {1441, 1442, 1443};
constexpr uint8_t kStyle6W[3] = {33, 33, 34};
// Styles 2, 3 and 7 use fixed tables instead of draws. No two adjacent entries of a row are equal,
// so neighbours differ without the re-draw that styleDraw needs.
constexpr uint16_t kStyle2[11] = {1453, 1450, 1451, 1452, 1451, 1450, 1451, 1452, 1451, 1452, 1453};
constexpr uint16_t kStyle3[2][11] = {{1445, 1447, 1449, 1447, 1449, 1447, 1449, 1447, 1449, 1447, 1445},
                                     {1444, 1447, 1448, 1447, 1449, 1447, 1449, 1446, 1449, 1446, 1445}};
constexpr uint16_t kStyle7[2][11] = {{1456, 1438, 1459, 1436, 1439, 1457, 1458, 1438, 1459, 1456, 1439},
                                     {1439, 1458, 1438, 1456, 1459, 1436, 1458, 1439, 1457, 1438, 1439}};

// Picks a start within the first half of the motion so that players sharing a motion are not in
// step. With a length of 100 the half is 50, and a draw of 730 starts at 30. A length below 2
// gives half = 0, where the modulo would divide by zero, so the start is 0.
float lineUpStart(int motion) {
    const int half = sysMotionLength(motion) / 2;
    const uint32_t r = sysRandom(1000);
    return half > 0 ? float(int(r) % half) : 0.0f;
}

// One weighted draw of the style, re-drawn while it repeats the neighbour's.
int styleDraw(int style, int variant, int prev) {
    // Style 6 is the default and ignores the variant; styles 0, 1, 4 and 5 replace list, weights
    // and length together. The variant indexes seven-row tables, so the caller has to reduce it
    // below 7 first.
    const uint16_t* v = kStyle6;
    const uint8_t* w = kStyle6W;
    int n = 3;
    if (style == 0) v = kStyle0, w = kStyle0W[variant].w, n = 16;
    if (style == 1) v = kStyle1, w = kStyle1W[variant].w, n = 12;
    if (style == 4 || style == 5) v = kStyle45, w = kStyle45W[variant].w, n = 24;
    int m = mmPresWeightedPick(v, w, n);
    // The cap of 64 re-draws guarantees an end even when the weights keep giving the same motion,
    // so a repeat is unlikely but possible.
    for (int tries = 0; m == prev && tries < 64; tries++) m = mmPresWeightedPick(v, w, n);
    return m;
}

}  // namespace

// Builds two rows that run outwards from x = -512 and x = 512, with spacing, facing and motions
// taken from the side's class word. Positions follow k and not a count of persons placed, so a
// missing person leaves a gap in the row.
void mmPresSetupLineUp(int p0) {
    for (int side = 0; side < 2; side++) {
        if (!sideSelected(p0, side)) continue;
        const uint16_t cls = classOf(side);
        const int style = (cls >> 12) & 0xF, facingVariant = cls & 3;
        // The nibble can be 0-15 but the weight tables have seven rows, so 9 wraps to row 2.
        const int variant = ((cls >> 8) & 0xF) % 7;
        const float s = style == 2 ? 144.0f : style == 3 ? 192.0f : style == 7 ? 208.0f : 176.0f;
        // Reset for each side, as the two rows do not touch. No list contains motion 0, so the
        // first draw is accepted at once.
        int prev = 0;
        for (int k = 0; k < 11; k++) {
            PersonRecord* p = mmPresListPerson(sideFirst(side) + k);
            if (!p) continue;
            mmPresShowPerson(p->index);
            const float r = (style == 3 || facingVariant == 1) ? 0.0f : float(sysRandom(8));
            // With the usual spacing of 176 the last player, k = 10, stands 512 + 1760 = 2272 from
            // the centre line, before the small random offset. That offset is 0 for style 3 and
            // facing variant 1, which keeps those rows straight.
            p->pos[0] = side == 0 ? r - (512.0f + k * s) : 512.0f + k * s + r;
            p->pos[2] = sysRandom(2) ? 4364.5f + r : 4364.5f - r;
            p->facing = 0xC000;
            // At 182 units per degree these are 225 and 315 degrees, 45 to either side of the
            // usual 270, so the two sides are turned as mirror images.
            if (facingVariant == 1) p->facing = side == 0 ? 0x9FF6 : 0xDFF2;
            // Must come after the facing variant, because style 3 overrides it with 276 degrees
            // for both sides.
            if (style == 3) p->facing = 0xC438;
            p->moveDir = p->facing;
            // Side B counts the fixed styles' slots from the other end.
            const int slot = side == 0 ? k : 10 - k;
            if (style == 2 || style == 3) {
                // Read by increasing x, both sides run from slot 10 to slot 0, so the fixed
                // pattern has the same direction in each row. The last argument mirrors the motion
                // at slot 0 alone, which sets it apart from slot 10 where both ends use 1453.
                const int motion = style == 2 ? kStyle2[slot] : kStyle3[variant >= 3 ? 1 : 0][slot];
                mmPresStartMotion(p->index, motion, 0.0f, slot == 0);
            } else if (style >= 7) {
                // Takes styles 7 to 15 alike. The table has a row of its own per side, so it is
                // indexed by k and not by the reversed slot.
                const int motion = kStyle7[side][k];
                mmPresStartMotion(p->index, motion, lineUpStart(motion), 0);
            } else {
                const int motion = styleDraw(style, variant, prev);
                mmPresStartMotion(p->index, motion, lineUpStart(motion), 0);
                prev = motion;
            }
        }
    }
}

void mmPresSetupRow(int p0, int p2) {
    // The lists end at the first 0, but the row for variant 4 is full and has no terminator, so
    // the length count must also stop at 5.
    static const uint16_t kLists[6][5] = {{1445, 1446, 1447, 1448, 0}, {1435, 1436, 1437, 0, 0},
                                          {1435, 1436, 1437, 1440, 0}, {1436, 1437, 1440, 0, 0},
                                          {1441, 1442, 1440, 1438, 1439}, {1441, 1442, 1440, 0, 0}};
    const int v = p2 >= 0 && p2 <= 5 ? p2 : 0;
    int len = 0;
    while (len < 5 && kLists[v][len]) len++;
    const float w = MatchFlow.scriptUsed == 1 ? 176.0f : 256.0f;
    for (int side = 0; side < 2; side++) {
        if (!sideSelected(p0, side)) continue;
        const int shownCount = MatchFlow.setupBytes[side];
        for (int lp = sideFirst(side); lp < sideFirst(side) + 11; lp++) {
            PersonRecord* p = mmPresListPerson(lp);
            if (!p) continue;
            mmPresShowPerson(p->index);
            // Rotates the row so that list position shownCount comes first and the one before it
            // comes last. With shownCount = 3, position 3 gets k = 0 and position 2 gets (2 - 3 +
            // 11) % 11 = 10, the place that steps out below.
            const int k = ((lp % 11) - shownCount + 11) % 11;
            p->pos[0] = side == 0 ? -(512.0f + k * w) : 512.0f + k * w;
            p->pos[2] = 4364.5f;
            p->facing = p->moveDir = 0xC000;
            const int r = int(sysRandom(1000) % 3);
            // Each person draws a separate r, so neighbours can share a motion; the modulo by len
            // keeps the index off the terminating zeros.
            mmPresStartMotion(p->index, kLists[v][(r + k) % len], 120.0f, int(sysRandom(2)));
            // The last of the row steps out in front of it for variants 0, 2, 3 and 5.
            struct Out {
                // The field in is a shift towards x = 0 and back is added to z. A motion of 0
                // marks a variant in which nobody steps out.
                float in, back;
                uint16_t faceA, faceB, motion;
            };
            static const Out kOut[6] = {{272, 400, 0x65AE, 0x1A52, 1435}, {0, 0, 0, 0, 0},
                                        {384, 528, 0x5FFE, 0x2002, 1434}, {352, 480, 0x627D, 0x1D82, 1434},
                                        {0, 0, 0, 0, 0},                  {272, 400, 0x65AE, 0x1A52, 1435}};
            const Out& o = kOut[v];
            if (k == 10 && o.motion) {
                // For variant 0 on side 0 with a spacing of 256, x goes from -3072 to -2800 and z
                // from 4364.5 to 4764.5. The target is moved to the same spot, and the motion
                // started here follows the row motion started just above.
                p->pos[0] += side == 0 ? o.in : -o.in;
                p->pos[2] += o.back;
                p->targetX = p->pos[0];
                p->targetZ = p->pos[2];
                p->facing = p->moveDir = side == 0 ? o.faceA : o.faceB;
                // Variant 3 mirrors side 1 where the other variants mirror side 0.
                const int mirror = v == 3 ? side == 1 : side == 0;
                mmPresStartMotion(p->index, o.motion, o.motion == 1435 ? 120.0f : 0.0f, mirror);
            }
        }
        mmPresScene.sideFrames[side] = 0.0f;
    }
}

void mmPresSetupPhoto(int p0) {
    mmPresHidePerson(0);
    // The first index is the side. Table A uses 1443 and 1444 twice per side; the second pair, at
    // k = 9 and 10, gets the opposite mirroring below so that it differs from the first.
    static const uint16_t kTableA[2][11] = {{1435, 1436, 1434, 1438, 1437, 1443, 1444, 1441, 1442, 1443, 1444},
                                            {1437, 1438, 1434, 1436, 1435, 1444, 1443, 1442, 1441, 1444, 1443}};
    static const uint16_t kTableB[2][11] = {{1435, 1436, 1434, 1438, 1437, 1439, 1440, 1441, 1442, 1443, 1444},
                                            {1437, 1438, 1434, 1436, 1435, 1444, 1443, 1442, 1441, 1440, 1439}};
    static const uint16_t kTableC[2][11] = {{1437, 1436, 1438, 1434, 1435, 1444, 1443, 1442, 1441, 1440, 1439},
                                            {1435, 1434, 1438, 1436, 1437, 1439, 1440, 1441, 1442, 1443, 1444}};
    // Table C's marks (metres) by motion 1434..1444.
    static const float kMarkC[11][2] = {{1.502f, -1.764f}, {2.97f, -1.764f},  {-1.504f, -1.764f}, {-2.941f, -1.764f},
                                        {0.0f, -1.764f},   {3.915f, -0.339f}, {1.986f, 0.186f},   {0.446f, 0.107f},
                                        {-1.304f, -0.312f}, {-2.755f, -0.616f}, {-4.061f, 0.0f}};
    const uint32_t file = mmPresSceneFile();
    for (int side = 0; side < 2; side++) {
        if (!sideSelected(p0, side)) continue;
        const int base = sideFirst(side);
        // The goalkeeper stands in the middle of the front row.
        for (int k = 0; k < 11; k++) {
            // Persons 1 and 12 are the goalkeepers. The swap changes the shared personOrder, so
            // later set-ups that read it see the new order too. It has to precede the placement
            // loop, which looks persons up by list position. A goalkeeper already at index 4 stays
            // there.
            const uint8_t n = MatchFlow.personOrder[base + k];
            if ((n == 1 || n == 12) && k != 4) {
                MatchFlow.personOrder[base + k] = MatchFlow.personOrder[base + 4];
                MatchFlow.personOrder[base + 4] = n;
                break;
            }
        }
        const float ox = side == 0 ? -1280.0f : 1280.0f, oz = 2304.0f;
        for (int k = 0; k < 11; k++) {
            PersonRecord* p = mmPresListPerson(base + k);
            if (!p) continue;
            mmPresShowPerson(p->index);
            p->facing = p->moveDir = 0xC000;
            int mirror = side;
            int motion;
            float factor = 1.0f;
            p->pos[0] = ox;
            // The first five get z = 2176 and the other six z = 2432, all at the same x. File
            // 0x100A4 replaces both coordinates with a mark per person.
            p->pos[2] = oz + (k < 5 ? -128.0f : 128.0f);
            if (file == 0x100A2) {
                motion = kTableA[side][k];
                factor = 0.34f;
                if (k > 8) mirror ^= 1;
            } else if (file == 0x100A4) {
                motion = kTableC[side][k];
                // Table C holds nothing outside 1434-1444, which keeps this index within the
                // eleven marks. A new motion in that table needs a mark as well.
                const float* mk = kMarkC[motion - 1434];
                // Side 1 flips the x offset. Its first player has motion 1435 with the mark 2.97,
                // -1.764, and so stands at x = 1280 - 297 = 983 and z = 2304 - 176.4 - 128 =
                // 1999.6.
                p->pos[0] = ox + (mirror ? -mk[0] : mk[0]) * 100.0f;
                p->pos[2] = oz + mk[1] * 100.0f - 128.0f;
            } else {
                motion = kTableB[side][k];
            }
            mmPresStartMotion(p->index, motion, 0.0f, mirror);
            // Scales the speed found on the controller once the motion has been started. File
            // 0x100A2 slows it to 0.34, and the factor of 1 leaves the others as they are.
            if (MotionCtrl* c = p->motion) c->speed *= factor;
        }
    }
}

// Places a side's eleven persons on a ring around x = -1280 or 1280, z = 2304. Both rings have
// exactly eleven marks, one per list position, so a missing person leaves his place open.
void mmPresSetupCircle(int p0) {
    mmPresHidePerson(0);
    for (int side = 0; side < 2; side++) {
        if (!sideSelected(p0, side)) continue;
        const uint32_t team = mtMatchSetup.teamId[side];
        const Mark* ring = (team == 51 || team == 53 || team == 55) ? kRing0 : kRing1;
        const float cx = side == 0 ? -1280.0f : 1280.0f, cz = 2304.0f;
        for (int k = 0; k < 11; k++) {
            PersonRecord* p = mmPresListPerson(sideFirst(side) + k);
            if (!p) continue;
            const Mark& mk = ring[k];
            mmPresShowPerson(p->index);
            p->pos[0] = cx + mk.a * 100.0f;
            p->pos[2] = cz + mk.b * 100.0f;
            int deg = mk.degrees % 360;
            if (deg < 0) deg += 360;
            // Ring degrees are a quarter turn ahead of the facing angle. The first mark of kRing0
            // has 0 degrees and lies 270 units below the centre in z; it becomes 270 degrees,
            // which points towards larger z and so into the ring.
            p->facing = p->moveDir = degreesToAngle(deg - 90);
            mmPresStartMotion(p->index, mk.motion, 0.0f, 0);
        }
    }
}

// Clears the stage by putting every person in the stand motion and hiding him, then shows the
// featured one. With p2 = 1 he stays alone; otherwise the persons beside him in personOrder join
// him.
void mmPresSetupSingle(int p2) {
    for (int i = 0; i < PRES_PERSONS; i++) {
        mmPresStartMotion(i, PRES_M_STAND, 0.0f, 0);
        mmPresHidePerson(i);
    }
    // 0xFF means nobody was chosen and falls back to person 1. The modulo keeps other values
    // within the person table.
    const int featured = mmPresScene.featured == 0xFF ? 1 : mmPresScene.featured % PRES_PERSONS;
    PersonRecord* p = &mtPersons[featured];
    const int sideB = featured >= 12;
    mmPresShowPerson(featured);
    p->pos[0] = sideB ? 4488.3f : -4488.3f;
    p->pos[2] = 4364.5f;
    p->facing = p->moveDir = 0xC000;
    if (p2 == 1) {
        int motion;
        if (MatchFlow.scriptUsed == 5)
            motion = 1434 + int(sysRandom(6));
        else
            motion = sysRandom(2) ? 1434 + int(sysRandom(7)) : PRES_M_WALK;
        mmPresStartMotion(featured, motion, 0.0f, 0);
        return;
    }
    mmPresStartMotion(featured, 1442 + int(sysRandom(4)), 0.0f, 0);
    // Its neighbours in the order list stand either side of it.
    int at = -1;
    for (int k = 0; k < 22; k++)
        if (MatchFlow.personOrder[k] == featured) at = k;
    // A featured person who is not in the order list has no neighbours and stands alone.
    if (at < 0) return;
    // Limits the neighbours to the same side. For at = 10 the next position, 11, belongs to side 1
    // and is skipped, so position 9 alone is shown beside him.
    const int lo = at < 11 ? 0 : 11, hi = lo + 10;
    const int near[2] = {at + 1, at - 1};
    for (int j = 0; j < 2; j++) {
        if (near[j] < lo || near[j] > hi) continue;
        PersonRecord* q = mmPresListPerson(near[j]);
        if (!q) continue;
        mmPresShowPerson(q->index);
        q->pos[0] = p->pos[0] + (j == 0 ? 208.0f : -208.0f);
        q->pos[2] = p->pos[2];
        q->facing = q->moveDir = 0xC000;
        int r = int(sysRandom(4));
        // Folds 1 into 2, so 1443 is never used here and 1444 takes its share of the draws as
        // well.
        if (r == 1) r = 2;
        mmPresStartMotion(q->index, 1442 + r, float(sysRandom(100)), 0);
    }
}

// Puts the first persons of each side on one of three mark sets. A p2 outside 1-3 uses the second
// set, the same as p2 = 2.
void mmPresSetupMarks(int p2) {
    const int set = p2 >= 1 && p2 <= 3 ? p2 - 1 : 1;
    const MarkSet& ms = kMarkSets[set];
    int mark = 0;
    for (int side = 0; side < 2; side++) {
        const int take = side == 0 ? ms.sideA : ms.sideB;
        for (int k = 0; k < take; k++) {
            PersonRecord* p = mmPresListPerson(sideFirst(side) + k);
            // The index advances before the null check, so a missing person leaves his mark empty
            // and those after him keep their own marks.
            const Mark& mk = ms.marks[mark++];
            if (!p) continue;
            p->pos[0] = mk.a * 100.0f;
            p->pos[2] = mk.b * 100.0f + kMarksZ;
            // The degrees are used as they stand here, without the quarter turn that the huddle
            // subtracts and the kick-off marks add.
            p->facing = p->moveDir = degreesToAngle(mk.degrees);
            mmPresShowPerson(p->index);
            mmPresStartMotion(p->index, mk.motion, 0.0f, 0);
        }
    }
}

namespace {

// Angle units per radian, about 10430.4. Dividing an angle by it gives the radians that cos and
// sin expect.
constexpr double kTurn = 65536.0 / (2.0 * 3.14159265358979);
constexpr float kCircle = 2408.0f;        // centre circle radius
constexpr float kCircleSq = 5798464.0f;   // its square

// Negating z makes angles grow from +x towards -z: a point at x = 0, z = -100 gives 16384, a
// quarter turn. Code that turns such an angle back into a position has to use -sin for z, as
// kickOffPlace does.
uint16_t angleFromCentre(float x, float z) {
    double a = std::atan2(-double(z), double(x)) * kTurn;
    if (a < 0) a += 65536.0;
    return uint16_t(uint32_t(a) & 0xFFFF);
}

// Puts the first seven of each side on their formation targets; a player
// inside the centre circle steps out onto it, turned halfway round it
// towards a place of its own.
void kickOffPlace(int phase) {
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 11; k++) {
            PersonRecord* p = mmPresListPerson(sideFirst(side) + k);
            if (!p) continue;
            // The remaining four are not placed. In phase 15 they are hidden while no position has
            // been used yet; with marks carried over from an earlier event they are left as they
            // were.
            if (k >= 7) {
                if (phase == 15 && mmPresScene.usedMask == 0) mmPresHidePerson(p->index);
                continue;
            }
            uint8_t st = 2;
            // Has to run before the position is read, since targetX and targetZ are what the
            // player is placed on. kickOffOthers later sends joggers to the same target.
            mmPresSetFormationTarget(p->index, &st, side, k);
            p->pos[0] = p->targetX;
            p->pos[2] = p->targetZ;
            mmPresShowPerson(p->index);
            if (p->motion) p->motion->mirror = 0;
            mmPresPersons[p->index].holdWord = 0;
            const float d2 = p->pos[0] * p->pos[0] + p->pos[2] * p->pos[2];
            if (d2 < kCircleSq) {
                const uint32_t a = angleFromCentre(p->pos[0], p->pos[2]);
                // The wanted places are 1024 units, or 5.625 degrees, apart per list position,
                // which spreads out players who would otherwise step out at the same point.
                const uint32_t want = uint16_t((k % 10) * 1024 + p->refDir + 0x6E00);
                // Half the difference puts the player midway between the two angles: from 0x4000
                // with a wanted 0x6000 he ends at 0x5000.
                const uint32_t turned = mtAngleApproach(want, a, mtAngleDiffAbs(a, want) / 2) & 0xFFFF;
                const double r = double(turned) / kTurn;
                // The original distance is dropped, so he stands exactly on the circle's radius.
                p->pos[0] = float(std::cos(r) * kCircle);
                p->pos[2] = float(-std::sin(r) * kCircle);
                // This motion doubles as a marker: kickOffOthers skips anyone playing it, so
                // changing it here means changing that test too.
                if (phase == 15) mmPresStartMotion(p->index, PRES_M_IDLE_SHIFT, 0.0f, 0);
            }
            if (phase == 16) {
                // Side 0 faces straight along +x while side 1 turns to the centre point. The
                // random start that follows keeps the players out of step.
                p->facing = side == 0 ? 0 : mmPresAngleTo(p, 0.0f, 0.0f);
                p->moveDir = p->facing;
                mmPresStartMotion(p->index, PRES_M_IDLE_SHIFT, float(2 * sysRandom(50)), 0);
            }
        }
}

// One bit per list position; the 22 positions fit in 32 bits. The kick-off steps share this mask
// to avoid giving one person two roles.
uint32_t listBit(int lp) { return 1u << lp; }
bool used(int lp) { return (mmPresScene.usedMask & listBit(lp)) != 0; }

// A person on a kick-off mark {motion, degrees, a, b}: x = b, z = -a metres.
void onMark(PersonRecord* p, const Mark& m, float dx) {
    p->pos[0] = m.b * 100.0f + dx;
    p->pos[2] = -m.a * 100.0f;
    // The quarter turn turns a mark of -90 degrees into 0, facing +x.
    p->facing = p->moveDir = degreesToAngle(m.degrees + 90);
    mmPresStartMotion(p->index, m.motion, 0.0f, 0);
}

// Features 0-5: two of side A's positions 1-5 on the file's centre marks.
void centrePair(const Mark (&marks)[2]) {
    // Starts at a random position from 1 to 5 and then steps round in a ring, 5 being followed by
    // 1. The limit of 127 tries ends the search when fewer than two persons qualify.
    int lp = int(sysRandom(10) % 5) + 1;
    PersonRecord* pair[2] = {};
    int found = 0;
    for (int tries = 0; tries < 127 && found < 2; tries++, lp = lp % 5 + 1) {
        PersonRecord* p = mmPresListPerson(lp);
        // A walk-out key of 0 is the goalkeeper's: he never takes the centre.
        if (!p || p->formationPos == 0 || used(lp) || (found && pair[0] == p)) continue;
        pair[found++] = p;
        mmPresScene.usedMask |= listBit(lp);
    }
    // If one person was found, he takes the first mark and the second stays empty. The -1024
    // shifts both marks in x towards side 0's half.
    for (int j = 0; j < found; j++) onMark(pair[j], marks[j], -1024.0f);
    // They stand where list positions 3 and 4 would.
    mmPresScene.usedMask |= listBit(3) | listBit(4);
}

// The scene file decides which features run. They mark the positions they take in usedMask, so the
// order counts: the goalkeepers are reserved before the pair is searched, and the pair before the
// single players are chosen.
void kickOffFeatures(uint32_t file) {
    static const Mark kB1[2] = {{1434, -90, 0, 0}, {1435, -90, 6.356f, -0.806f}};
    static const Mark kB2[2] = {{1434, -90, 0, 0}, {1435, 150, 4.791f, 2.373f}};
    static const Mark kB3[2] = {{1434, -90, 0, 0}, {1435, -90, 4.132f, 4.112f}};
    if (file == 0x100B1) centrePair(kB1);
    if (file == 0x100B2) centrePair(kB2);
    if (file == 0x100B3) centrePair(kB3);
    if (file != 0x100B4) return;
    // Feature 6: the goalkeepers in their goals.
    for (int side = 0; side < 2; side++) {
        PersonRecord& k = mtPersons[side ? 12 : 1];
        k.pos[0] = side ? 12057.0f : -12057.0f;
        k.pos[2] = 0.0f;
        k.facing = k.moveDir = degreesToAngle(side ? 180 : 0);
        mmPresShowPerson(k.index);
        mmPresStartMotion(k.index, 1434, 0.0f, 0);
        // Position 1 is marked whoever holds it, and the loop below also marks the position where
        // the goalkeeper is really listed. Neither can then be picked for the pair or be moved by
        // kickOffOthers.
        mmPresScene.usedMask |= listBit(sideFirst(side) + 1);
        for (int lp = sideFirst(side); lp < sideFirst(side) + 11; lp++)
            if (MatchFlow.personOrder[lp] == k.index) mmPresScene.usedMask |= listBit(lp);
    }
    // Features 8-9: the kick-off pair, the two free players of side A's
    // positions 1-6 nearest each other.
    int a = -1, b = -1;
    float best = 0.0f;
    // Compares each pair once by squared distance. Positions 1-6 lie within the seven that
    // kickOffPlace has just placed, so the distances are measured from this event's places. On a
    // tie the earlier pair stays.
    for (int i = 1; i <= 6; i++)
        for (int j = i + 1; j <= 6; j++) {
            PersonRecord* p = mmPresListPerson(i);
            PersonRecord* q = mmPresListPerson(j);
            if (!p || !q || used(i) || used(j)) continue;
            const float dx = p->pos[0] - q->pos[0], dz = p->pos[2] - q->pos[2];
            const float d = dx * dx + dz * dz;
            if (a < 0 || d < best) a = i, b = j, best = d;
        }
    if (a >= 0) {
        static const Mark kPair[2] = {{1436, -90, 0, 0}, {1437, 90, -1.248f, 11.575f}};
        PersonRecord* p = mmPresListPerson(a);
        PersonRecord* q = mmPresListPerson(b);
        onMark(p, kPair[0], 0.0f);
        // The second mark turns about the first player by his facing.
        const double r = double(p->facing) / kTurn;
        const float mx = kPair[1].b * 100.0f, mz = -kPair[1].a * 100.0f;
        onMark(q, kPair[1], 0.0f);
        // Replaces the position onMark has just set, while the facing and motion from that call
        // remain.
        q->pos[0] = p->pos[0] + float(mx * std::cos(r) + mz * std::sin(r));
        q->pos[2] = p->pos[2] + float(-mx * std::sin(r) + mz * std::cos(r));
        // Positions 5 and 6 are marked along with the pair's own, whichever two were chosen.
        // cameraSubject tests exactly those two bits for subject 2.
        mmPresScene.usedMask |= listBit(a) | listBit(b) | listBit(5) | listBit(6);
    }
    // Feature 7: per side the first free list person from position 1 plays 1435.
    for (int side = 0; side < 2; side++)
        for (int k = 1; k < 11; k++) {
            const int lp = sideFirst(side) + k;
            PersonRecord* p = mmPresListPerson(lp);
            // The person needs an active motion as well as a free position. He keeps his place and
            // changes motion, and position 2 of his side is marked with him, which for side 0 is
            // the bit behind camera subject 4.
            if (!p || used(lp) || !p->motion || !p->motion->active) continue;
            mmPresStartMotion(p->index, 1435, 0.0f, 0);
            mmPresScene.usedMask |= listBit(lp) | listBit(sideFirst(side) + 2);
            break;
        }
}

// The camera subject of file 0x100B4's event, tried in a rotation.
void cameraSubject() {
    const uint32_t m = mmPresScene.usedMask;
    const int start = int(sysRandom(100) & 3);
    // Tries the four choices from a random start and takes the first whose positions are marked.
    // If none fits, params[2] keeps its old value.
    for (int i = 0; i < 4; i++) {
        const int choice = (start + i) & 3;
        int subject = 0;
        if (choice == 0 && (m & listBit(2))) subject = 4;
        if (choice == 1 && (m & listBit(1))) subject = 3;
        if (choice == 2 && (m & listBit(5)) && (m & listBit(6))) subject = 2;
        if (choice == 3 && (m & listBit(0))) subject = 1;
        if (subject) {
            // Replaces the low four bits alone: 0x35 with subject 2 becomes 0x32.
            MatchFlow.params[2] = uint8_t((MatchFlow.params[2] & 0xF0) | subject);
            return;
        }
    }
}

// Every other shown player walks in from his place: a random step towards
// the centre, then a stand at the centre or a jog to his target.
void kickOffOthers() {
    for (int lp = 0; lp < 22; lp++) {
        PersonRecord* p = mmPresListPerson(lp);
        if (!p || used(lp) || !p->motion || !p->motion->active) continue;
        if (p->motion->motionId == PRES_M_IDLE_SHIFT) continue;  // stepped out onto the circle
        for (int axis : {0, 2}) {
            const float v = p->pos[axis];
            const float step = float(sysRandom(768));
            // The step never crosses the centre line: 900 with a step of 700 gives 200, while -500
            // with the same step stops at 0. The limits below then keep the result within 13465 in
            // x and 8729 in z.
            const float moved = v > 0.0f ? (v - step < 0.0f ? 0.0f : v - step) : (v + step > 0.0f ? 0.0f : v + step);
            const float lim = axis == 0 ? 13465.0f : 8729.0f;
            p->pos[axis] = moved > lim ? lim : moved < -lim ? -lim : moved;
        }
        // 65536 is 256 squared, so anyone within 256 units of the centre stands there facing it
        // instead of jogging off.
        if (p->pos[0] * p->pos[0] + p->pos[2] * p->pos[2] <= 65536.0f) {
            p->facing = p->moveDir = mmPresAngleTo(p, 0.0f, 0.0f);
            mmPresStartMotion(p->index, PRES_M_IDLE_SHIFT, 0.0f, 0);
        } else {
            p->facing = p->moveDir = mmPresAngleTo(p, p->targetX, p->targetZ);
            mmPresStartMotion(p->index, PRES_M_JOG, 0.0f, 0);
            mmPresPersons[p->index].subState = 0;
        }
    }
}

}  // namespace

void mmPresSetupKickOffA(int p0, int p2) {
    (void)p0;
    (void)p2;
    // The used positions carry over only from one phase-15 event to the next.
    if (mmPresScene.usedPhase != 15) mmPresScene.usedMask = 0;
    // The order matters. Placement tests usedMask before this event's features add to it, the
    // features measure distances between placed players, and the others are whoever the features
    // left free.
    kickOffPlace(15);
    const uint32_t file = mmPresSceneFile();
    kickOffFeatures(file);
    kickOffOthers();
    // Runs last because it reads the positions the features have marked in usedMask.
    if (file == 0x100B4) cameraSubject();
}

void mmPresSetupKickOffB(int p0, int p2) {
    (void)p0;
    (void)p2;
    // Must precede the kick-off marks, since it places these players on their formation targets
    // and would overwrite the marks.
    kickOffPlace(16);
    // The two of side A with the highest walk-out keys take the kick-off marks.
    static const Mark kPair[2] = {{1434, -90, 0.285f, -1.015f}, {1435, -135, 4.0f, 0.0f}};
    uint8_t top[2];
    // The count must not exceed 2, the size of both top and kPair. With fewer found, the remaining
    // marks stay empty.
    const int found = mmFlowTopWalkOutKeys(top);
    for (int j = 0; j < found; j++) {
        PersonRecord* p = &mtPersons[top[j]];
        // Reads the marks like onMark, with x = b and z = -a. The first player stands at x =
        // -101.5, z = -28.5 facing 0, the second at x = 0, z = -400 facing -135 + 90 = -45, which
        // becomes 315 degrees.
        p->pos[0] = kPair[j].b * 100.0f;
        p->pos[2] = -kPair[j].a * 100.0f;
        p->facing = p->moveDir = degreesToAngle(kPair[j].degrees + 90);
        mmPresStartMotion(p->index, kPair[j].motion, 0.0f, 0);
    }
}
