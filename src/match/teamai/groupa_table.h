// The contact group: the motions whose touch data the ball-touch code uses
// and that move by their own movement rows up to the ball. One list, read by
// the match (taiIsMotionInGroupA) and by the data tools that give each of
// these motions a movement table that carries the person to the contact.
#pragma once
#include <cstdint>

struct TaiMotionRange {
    uint16_t first, last;
};

// The bank motions of the group, ascending.
inline constexpr TaiMotionRange kTaiGroupAMotions[] = {
    {7, 8},     {10, 13},   {15, 15},   {28, 28},   {31, 32},   {54, 57},   {62, 62},   {66, 66},   {71, 71},
    {73, 77},   {79, 82},   {84, 84},   {88, 88},   {99, 99},   {201, 201}, {203, 204}, {206, 206}, {208, 212},
    {214, 214}, {217, 217}, {219, 219}, {236, 242}, {245, 248}, {250, 253}, {255, 256}, {359, 360}, {362, 362},
    {368, 368}, {374, 374}, {442, 445}, {449, 449}, {459, 460}, {483, 483}, {486, 486}, {490, 490}, {543, 547},
    {549, 552}, {563, 564}, {566, 566}, {582, 583}, {587, 587}, {685, 685}, {706, 706}, {713, 713}, {726, 726},
    {762, 762}, {768, 769}, {774, 774}, {778, 778}, {783, 784}, {788, 788}, {794, 794}, {839, 839}, {843, 843},
    {845, 845}, {876, 876}, {896, 896}, {915, 915}, {933, 934},
};

// The extra-motion kinds of the group: any other motion belongs to it when
// the loaded extra set plays one of these kinds on its id.
inline constexpr uint8_t kTaiGroupAKinds[] = {0, 7, 12, 17, 20, 23, 24, 25, 28, 29, 32};

// 1 when the bank id is one of the group's listed motions.
constexpr int taiGroupAListed(int motionId) {
    for (const TaiMotionRange& r : kTaiGroupAMotions)
        if (motionId >= r.first && motionId <= r.last) return 1;
    return 0;
}

// 1 when an extra motion of this kind belongs to the group.
constexpr int taiGroupAKind(int kind) {
    for (uint8_t k : kTaiGroupAKinds)
        if (kind == k) return 1;
    return 0;
}
