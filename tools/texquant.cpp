/*
 * Counts how often each distinct colour occurs, then keeps splitting the set until there are 256
 * groups or nothing is left to split. The groups are ranges of one shared entry array, so sorting
 * inside one range leaves the others valid. Each group becomes one palette entry, and the texels
 * are then looked up by their original colour. The palette is left in logical order, since
 * texwBuild does the reordering when it stores it.
 */
#include "texquant.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

constexpr int kColours = 256;

struct Entry {
    uint32_t colour;
    uint32_t count;
};
struct Box {
    // Half-open: last is one past the final entry. The weight counts texels, not distinct colours.
    int first, last;  // a run of entries
    uint64_t weight;
};

uint8_t channel(uint32_t c, int k) { return uint8_t(c >> (8 * k)); }

// The channel with the widest spread in a box, and that spread.
std::array<int, 2> widest(const std::vector<Entry>& e, const Box& b) {
    std::array<int, 2> best{0, -1};
    for (int k = 0; k < 4; k++) {
        int lo = 255, hi = 0;
        for (int i = b.first; i < b.last; i++) {
            lo = std::min(lo, int(channel(e[size_t(i)].colour, k)));
            hi = std::max(hi, int(channel(e[size_t(i)].colour, k)));
        }
        if (hi - lo > best[1]) best = {k, hi - lo};
    }
    return best;
}

uint32_t meanOf(const std::vector<Entry>& e, const Box& b) {
    uint64_t sum[4] = {0, 0, 0, 0};
    for (int i = b.first; i < b.last; i++)
        for (int k = 0; k < 4; k++) sum[k] += uint64_t(channel(e[size_t(i)].colour, k)) * e[size_t(i)].count;
    uint32_t c = 0;
    // Adding half the weight rounds to the nearest value: a sum of 7 over 2 texels gives (7 + 1) /
    // 2 = 4.
    for (int k = 0; k < 4; k++) c |= uint32_t((sum[k] + b.weight / 2) / b.weight) << (8 * k);
    return c;
}

}  // namespace

TexwImage texqIndex8(uint32_t number, int w, int h, const std::vector<uint8_t>& rgba) {
    TexwImage im;
    im.number = number;
    im.width = w;
    im.height = h;
    im.format = TEXW_INDEX8;
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint32_t> texel(n);
    std::unordered_map<uint32_t, uint32_t> counts;
    for (size_t i = 0; i < n; i++) {
        uint32_t c = 0;
        for (int k = 0; k < 4; k++) c |= uint32_t(4 * i + size_t(k) < rgba.size() ? rgba[4 * i + size_t(k)] : 0) << (8 * k);
        texel[i] = c;
        counts[c]++;
    }
    std::vector<Entry> e;
    e.reserve(counts.size());
    for (const auto& [c, k] : counts) e.push_back({c, k});
    // A hash map has no fixed order, so sorting keeps the palette from depending on it.
    std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });

    std::vector<Box> boxes{{0, int(e.size()), n}};
    while (int(boxes.size()) < kColours) {
        // The heaviest box that can still be cut, weighted by its spread.
        int pick = -1;
        uint64_t score = 0;
        std::array<int, 2> axis{};
        for (size_t b = 0; b < boxes.size(); b++) {
            if (boxes[b].last - boxes[b].first < 2) continue;
            const std::array<int, 2> ax = widest(e, boxes[b]);
            // A box of 100 texels with spread 9 scores 1000 and is cut before one of 300 texels
            // with spread 2, which scores 900.
            const uint64_t s = boxes[b].weight * uint64_t(ax[1] + 1);
            if (ax[1] > 0 && s > score) {
                score = s;
                pick = int(b);
                axis = ax;
            }
        }
        // The entries are distinct colours, so a box of two or more has some spread. The search
        // fails only when each box holds one colour, which is how small pictures stay exact.
        if (pick < 0) break;
        Box& b = boxes[size_t(pick)];
        const int k = axis[0];
        std::sort(e.begin() + b.first, e.begin() + b.last,
                  [k](const Entry& x, const Entry& y) { return channel(x.colour, k) < channel(y.colour, k); });
        // Cut at the weighted median, leaving at least one entry on each side.
        uint64_t acc = 0;
        int cut = b.first + 1;
        // Counts 1, 1, 6, 2 weigh 10: the running sum reaches 8 at the third entry, so the cut
        // falls after it. Stopping short of the last entry keeps the upper box from being empty.
        for (int i = b.first; i < b.last - 1; i++) {
            acc += e[size_t(i)].count;
            cut = i + 1;
            if (acc * 2 >= b.weight) break;
        }
        Box upper{cut, b.last, 0};
        b.last = cut;
        b.weight = 0;
        for (int i = b.first; i < b.last; i++) b.weight += e[size_t(i)].count;
        for (int i = upper.first; i < upper.last; i++) upper.weight += e[size_t(i)].count;
        // This may move the vector's storage and leave b dangling, so b must be finished with by
        // now.
        boxes.push_back(upper);
    }

    std::unordered_map<uint32_t, uint8_t> index;
    im.palette.assign(kColours, 0);
    for (size_t b = 0; b < boxes.size(); b++) {
        // A box of one colour keeps it exactly; a wider one takes its mean.
        im.palette[b] = boxes[b].last - boxes[b].first == 1 ? e[size_t(boxes[b].first)].colour : meanOf(e, boxes[b]);
        for (int i = boxes[b].first; i < boxes[b].last; i++) index[e[size_t(i)].colour] = uint8_t(b);
    }
    im.texels.resize(n);
    for (size_t i = 0; i < n; i++) im.texels[i] = index[texel[i]];
    return im;
}
