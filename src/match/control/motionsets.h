// The extra motion sets: which motion kind each extra motion id (1482 on)
// plays in the set that resource slot 4 holds, and back.
#pragma once
#include <cstdint>

#include "runtime/motion.h"

constexpr int MOT_KINDS = 77;           // motion kinds 0..76
constexpr int MOT_SET_FIRST = 84;       // positions of the sets in the extra-motion file table
constexpr int MOT_SET_LAST = 105;
constexpr int MOT_SETS = MOT_SET_LAST - MOT_SET_FIRST + 1;

// The loaded set's motion of the kind, 65535 when it has none or no set is loaded.
uint16_t motExtraMotionForKind(int kind);
// The kind the loaded set gives an extra motion id, 65535 when none.
int motKindOfExtraMotion(uint16_t motionId);

namespace motsets {
struct SetRow {
    uint8_t count;
    uint8_t kinds[17];
};
// Per set position 84..105: the kinds of ids 1482, 1483, ...
inline constexpr SetRow kSets[MOT_SETS] = {
    {5, {68, 4, 1, 2, 3}},
    {7, {68, 16, 6, 33, 31, 2, 3}},
    {1, {5}},
    {17, {15, 30, 33, 34, 0, 20, 7, 35, 38, 39, 41, 40, 36, 13, 14, 12, 9}},
    {16, {16, 31, 33, 34, 0, 35, 38, 39, 41, 40, 36, 6, 13, 14, 12, 9}},
    {16, {16, 31, 33, 34, 0, 35, 38, 39, 41, 40, 36, 17, 13, 14, 12, 9}},
    {16, {67, 31, 33, 34, 0, 35, 38, 39, 41, 40, 36, 21, 13, 14, 12, 9}},
    {14, {15, 30, 35, 38, 39, 41, 40, 36, 23, 24, 13, 14, 12, 9}},
    {16, {16, 31, 33, 34, 0, 35, 38, 39, 41, 40, 36, 8, 13, 14, 12, 9}},
    {17, {16, 31, 33, 34, 0, 35, 38, 39, 41, 40, 36, 18, 19, 13, 14, 12, 9}},
    {15, {11, 10, 13, 31, 33, 34, 0, 35, 37, 38, 39, 41, 40, 36, 14}},
    {17, {15, 30, 33, 34, 0, 35, 38, 39, 41, 40, 36, 29, 13, 14, 7, 12, 9}},
    {16, {63, 30, 33, 34, 0, 35, 38, 39, 41, 40, 36, 22, 13, 14, 12, 9}},
    {9, {15, 16, 28, 25, 27, 43, 44, 45, 46}},
    {9, {15, 16, 28, 25, 26, 43, 44, 45, 46}},
    {12, {42, 47, 43, 44, 45, 46, 53, 52, 51, 50, 48, 49}},
    {11, {58, 54, 60, 59, 15, 33, 34, 57, 56, 55, 32}},
    {10, {58, 54, 60, 59, 65, 64, 57, 56, 55, 32}},
    {10, {58, 54, 60, 59, 16, 61, 57, 56, 55, 32}},
    {10, {58, 54, 60, 59, 66, 67, 57, 56, 55, 32}},
    {10, {58, 54, 60, 59, 62, 63, 57, 56, 55, 32}},
    {8, {74, 73, 70, 75, 76, 69, 71, 72}},
};

}  // namespace motsets

// The kinds of a set's motions in id order (1482 first); null and 0 outside
// the sets.
inline const uint8_t* motExtraSetKinds(int position, int* count) {
    const bool in = position >= MOT_SET_FIRST && position <= MOT_SET_LAST;
    if (count) *count = in ? motsets::kSets[position - MOT_SET_FIRST].count : 0;
    return in ? motsets::kSets[position - MOT_SET_FIRST].kinds : nullptr;
}

