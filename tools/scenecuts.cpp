#include "scenecuts.h"

#include <cstring>

#include "match/core/scene.h"
#include "objpack.h"
#include "render/camcut.h"

namespace {

// Start-parts bits of a cut's stream.
enum : uint32_t {
    PARTS_SIDE_FLAGS = 0x1,  // variant 0
    PARTS_RIBBONS = 0x4,     // variant 0
    PARTS_BANNER = 0x10,
    PARTS_SMOKE = 0x20,
    PARTS_FLARE = 0x40,
    PARTS_FLASHES = 0x80,
    PARTS_FIREWORKS = 0x100,
    PARTS_PAPER = 0x200,
    PARTS_STREAMERS = 0x400,
};
// Stadium layers a shot from outside the ground hides: the near stand's
// roof (layer 21) and its front row of boards (layer 7).
constexpr uint32_t kNearStandLayers = (1u << 21) | (1u << 7);

struct Cut {
    int32_t frames;
    float dist0, eye0[3], target0[3];
    float dist1, eye1[3], target1[3];
    std::vector<uint32_t> stream;  // without its end word
};

// The kick-off presentation: a sweep along the touch line from the home
// end's stand, its supporters' banner and flags, across the pitch to the
// away end's, under the flashes, the flags and the ribbons, then a look down
// onto the centre circle with the stand's smoke.
const std::vector<Cut> kKickoff = {
    {240, 1430.0f, {-9000.0f, -3000.0f, -9000.0f}, {-16500.0f, -1200.0f, 0.0f},
     1430.0f, {9000.0f, -3000.0f, -9000.0f}, {16500.0f, -1200.0f, 0.0f},
     {FX_CUT_START_PARTS, PARTS_SIDE_FLAGS | PARTS_RIBBONS | PARTS_FLASHES | PARTS_BANNER}},
    {180, 1430.0f, {0.0f, -6000.0f, -12000.0f}, {0.0f, 0.0f, 0.0f},
     1800.0f, {0.0f, -2500.0f, -6000.0f}, {0.0f, 0.0f, 0.0f},
     {FX_CUT_HIDE_LAYERS, kNearStandLayers, FX_CUT_START_PARTS, PARTS_SIDE_FLAGS | PARTS_SMOKE | PARTS_FLARE}},
};
// Half time: a look down the pitch from behind each goal, the stands quiet.
const std::vector<Cut> kHalfTime = {
    {150, 1430.0f, {-16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
     1430.0f, {-15000.0f, -1500.0f, 2000.0f}, {0.0f, 0.0f, 0.0f}, {FX_CUT_START_PARTS, PARTS_FLARE}},
    {150, 1430.0f, {16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
     1430.0f, {15000.0f, -1500.0f, -2000.0f}, {0.0f, 0.0f, 0.0f}, {FX_CUT_START_PARTS, PARTS_FLARE}},
};
// Full time: the stands celebrate, high over the halfway line as the
// rockets go up, then a look up from the pitch at the sky over the +x end
// as they burst (their launch quad lies behind that end; they climb 168
// frames), the quad across the whole picture and the bursts below the
// height of the result board, so that they show on either side of its menu.
const std::vector<Cut> kFullTime = {
    {150, 1600.0f, {0.0f, -7000.0f, -14000.0f}, {0.0f, -500.0f, 0.0f},
     1430.0f, {-6000.0f, -4000.0f, -12000.0f}, {0.0f, -500.0f, 0.0f},
     {FX_CUT_START_PARTS, PARTS_FIREWORKS | PARTS_FLASHES | PARTS_PAPER | PARTS_STREAMERS | PARTS_SIDE_FLAGS}},
    {150, 1430.0f, {2000.0f, -1200.0f, -6000.0f}, {11034.0f, -3450.0f, -2350.0f},
     1430.0f, {3300.0f, -1330.0f, -4700.0f}, {12494.0f, -3664.0f, -1534.0f},
     {FX_CUT_START_PARTS, PARTS_FIREWORKS | PARTS_PAPER | PARTS_RIBBONS}},
};
// Extra time opens as half time does; the walk-out loops the kick-off's shots.
const std::vector<Cut>* const kLists[SCENECUTS_LISTS] = {&kKickoff, &kHalfTime, &kFullTime, &kHalfTime, &kKickoff};

void put32(PackBytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
}
void putF(PackBytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}

// The count, the offsets, then each cut: a spare word, its frames, the start
// and end screen distance, eye and target, a spare word and its stream.
PackBytes listBytes(const std::vector<Cut>& cuts) {
    PackBytes b;
    put32(b, uint32_t(cuts.size()));
    uint32_t at = FX_CUT_LIST_HEAD + 4 * uint32_t(cuts.size());
    for (const Cut& c : cuts) {
        put32(b, at);
        at += uint32_t(sizeof(FxCutRecord)) + 4 * uint32_t(c.stream.size() + 1);
    }
    for (const Cut& c : cuts) {
        put32(b, 0);
        put32(b, uint32_t(c.frames));
        putF(b, c.dist0);
        for (float f : c.eye0) putF(b, f);
        for (float f : c.target0) putF(b, f);
        putF(b, c.dist1);
        for (float f : c.eye1) putF(b, f);
        for (float f : c.target1) putF(b, f);
        put32(b, 0);
        for (uint32_t w : c.stream) put32(b, w);
        put32(b, FX_CUT_END);
    }
    return b;
}

uint32_t rd32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The stream's commands that name what the stadium does not have: layer
// mask bits past layer 26, pairs of a layer past 26 or parts past 9, and
// start-parts bits no part answers. The players skip them; data should not
// hold them.
int strayWords(const uint8_t* s, uint32_t words) {
    constexpr uint32_t kLayerBits = (1u << FX_CUT_LAYERS) - 1, kPartBits = (1u << FX_CUT_MODEL_PARTS) - 1,
                       kStartBits = 0x7ff;
    int stray = 0;
    for (uint32_t i = 0; i < words;) {
        const uint32_t w = rd32(s + 4 * i++);
        if (w == FX_CUT_END) break;
        if (w == FX_CUT_HIDE_LAYERS || w == FX_CUT_START_PARTS) {
            if (i >= words) return stray + 1;
            const uint32_t v = rd32(s + 4 * i++);
            stray += (v & ~(w == FX_CUT_HIDE_LAYERS ? kLayerBits : kStartBits)) != 0;
        } else if (w == FX_CUT_HIDE_PARTS) {
            while (i + 1 < words && rd32(s + 4 * i) < FX_CUT_COMMAND_BASE) {
                stray += rd32(s + 4 * i) >= uint32_t(FX_CUT_LAYERS) || (rd32(s + 4 * i + 4) & ~kPartBits) != 0;
                i += 2;
            }
        } else {
            stray++;  // not a command
        }
    }
    return stray;
}

// The words of the stream from `at` up to and including its end word; 0
// when it has none inside the list.
uint32_t streamLength(const PackBytes& list, uint32_t at) {
    for (uint32_t p = at, n = 1; p + 4 <= list.size(); p += 4, n++)
        if (rd32(list.data() + p) == FX_CUT_END) return n;
    return 0;
}

void checkList(const std::string& name, const PackBytes& list, std::vector<std::string>& problems) {
    const uint32_t count = fxCutListRelocate(list.data(), uint32_t(list.size()));
    if (count == 0) {
        problems.push_back(name + ": the cut players bind no cut");
        return;
    }
    for (uint32_t n = 0; n < count; n++) {
        FxCutRecord c;
        std::memcpy(&c, fxCut.cuts[n], sizeof c);
        const std::string cut = name + " cut " + std::to_string(n);
        if (c.duration <= 0) problems.push_back(cut + ": no frames");
        const uint32_t at = uint32_t(fxCut.cuts[n] - list.data()) + uint32_t(sizeof c);
        const uint32_t words = streamLength(list, at);
        if (words == 0) {
            problems.push_back(cut + ": its command stream has no end word");
            continue;
        }
        if (strayWords(list.data() + at, words))
            problems.push_back(cut + ": its command stream names what the stadium does not have");
    }
    fxCutListClear();
}

}  // namespace

PackBytes scenecutsList(uint32_t n) { return n < SCENECUTS_LISTS ? listBytes(*kLists[n]) : PackBytes{}; }

PackBytes scenecutsGroupFile() {
    std::vector<PackBytes> lists;
    for (uint32_t n = 0; n < SCENECUTS_LISTS; n++) lists.push_back(packBlock(scenecutsList(n), 1));
    return packBlock(packReloc(lists), 1);
}

int scenecutsCheckFiles(const std::map<uint32_t, PackBytes>& files, std::vector<std::string>& problems) {
    int read = 0;
    for (uint32_t s = 0; s < SCENE_STADIUMS; s++)
        for (uint32_t light = 0; light < 2; light++)
            for (uint32_t w = 0; w < 3; w++) {
                const uint32_t id = mtSceneGroupBase(s, light, w) + 8;
                const std::string name = "cut lists " + std::to_string(id);
                auto it = files.find(id);
                if (it == files.end()) {
                    problems.push_back(name + ": missing");
                    continue;
                }
                read++;
                PackBytes table;
                if (!packUnblock(it->second, table) || table.size() < 8) {
                    problems.push_back(name + ": stored block does not unpack");
                    continue;
                }
                // The relocatable table: a count, the offset of the offsets,
                // then each list's stored block.
                const uint32_t count = rd32(table.data()), offsets = rd32(table.data() + 4);
                if (count < SCENECUTS_LISTS || uint64_t(offsets) + 4ull * count > table.size()) {
                    problems.push_back(name + ": the table does not hold the five lists");
                    continue;
                }
                for (uint32_t n = 0; n < count; n++) {
                    const uint32_t at = rd32(table.data() + offsets + 4 * n);
                    PackBytes block(table.begin() + std::min<size_t>(at, table.size()), table.end()), list;
                    if (at == 0 || !packUnblock(block, list)) {
                        problems.push_back(name + " list " + std::to_string(n) + ": does not unpack");
                        continue;
                    }
                    checkList(name + " list " + std::to_string(n), list, problems);
                }
            }
    return read;
}
