// Camera-path data for the scene cameras' tests: one clip that every one of
// kCamTestGroups groups plays, so that the group asked for is the one in force.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "clipwrite.h"

constexpr int kCamTestGroups = 40;

inline std::vector<uint8_t> camTestPathTable() {
    ClipwClip c;
    c.endTimes = {100.0f};
    c.keys.resize(2);
    const float at[3] = {0, 0, 0};
    const float eyes[2][3] = {{0, -1000, -9000}, {1000, -1000, -9000}};
    for (int k = 0; k < 2; k++) {
        clipwLookAt(eyes[k], at, c.keys[k].orient);
        std::memcpy(c.keys[k].pos, eyes[k], 12);
    }
    const PackBytes clip = clipwBuild(c);
    std::vector<uint8_t> groups;
    for (int g = 0; g < kCamTestGroups; g++) groups.push_back(1), groups.push_back(1);
    const uint32_t header = 8, table = header + 8;
    std::vector<uint8_t> d((table + groups.size() + 3) & ~3u);
    auto put = [&](uint32_t off, uint32_t v) { std::memcpy(d.data() + off, &v, 4); };
    put(0, header);
    put(header, uint32_t(kCamTestGroups));
    put(header + 4, table);
    std::memcpy(d.data() + table, groups.data(), groups.size());
    put(4, uint32_t(d.size()));
    d.insert(d.end(), clip.begin(), clip.end());
    return d;
}
