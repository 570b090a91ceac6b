// The words a match frame decided, as exact bits: the seed word, the ball and
// every person. No pointer, padding byte or address goes in, so two builds
// (or two machines) that play the same match give the same words, and the
// first frame whose words differ is where they part. FNV-1a over each word's
// four bytes, low first.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"

constexpr uint32_t MT_WORDS_FOLD_BASIS = 2166136261u;

struct MatchWords {
    uint32_t seed;
    uint32_t ball[4];  // x, y, z and the vertical speed, as float bits
    int32_t speed;
    uint16_t dir;
    uint8_t state;
    uint32_t persons;  // the persons' words folded
};

inline uint32_t mtFloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

inline uint32_t mtFoldWord(uint32_t h, uint32_t word) {
    for (int i = 0; i < 4; i++) h = (h ^ ((word >> (8 * i)) & 0xFFu)) * 16777619u;
    return h;
}

inline MatchWords mtMatchWords() {
    MatchWords w{};
    w.seed = mtGetRandomSeed();
    for (int i = 0; i < 3; i++) w.ball[i] = mtFloatBits(mtBall->pos[i]);
    w.ball[3] = mtFloatBits(mtBall->vertSpeed);
    w.speed = mtBall->speed;
    w.dir = mtBall->dir;
    w.state = mtBall->state;
    uint32_t h = MT_WORDS_FOLD_BASIS;
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* p = mtPerson(i);
        for (float v : {p->pos[0], p->pos[1], p->pos[2], p->vel[0], p->vel[1], p->targetX, p->targetZ})
            h = mtFoldWord(h, mtFloatBits(v));
        h = mtFoldWord(h, p->facing | uint32_t(p->moveDir) << 16);
        h = mtFoldWord(h, p->actionState | uint32_t(p->actionStep) << 8 | uint32_t(p->behaviour) << 24);
        h = mtFoldWord(h, uint32_t(p->runSpeed));
    }
    w.persons = h;
    return w;
}

// The frame's words folded into a running hash.
inline uint32_t mtFoldMatchWords(uint32_t h, const MatchWords& w) {
    h = mtFoldWord(h, w.seed);
    for (uint32_t b : w.ball) h = mtFoldWord(h, b);
    h = mtFoldWord(h, uint32_t(w.speed));
    h = mtFoldWord(h, w.dir | uint32_t(w.state) << 16);
    return mtFoldWord(h, w.persons);
}
