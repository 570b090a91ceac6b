// The sound recipes the bank waves are synthesised from: whistles, kicks,
// hits, rain, fireworks, voices and crowds, all from seeded noise and
// oscillators, so that every run gives the same samples.
#pragma once
#include <cstdint>
#include <vector>

enum SynthRecipe : uint8_t {
    SYN_RISE,      // menu: two rising tones
    SYN_FALL,      // menu: two falling tones
    SYN_TICK,      // menu: a short bright click
    SYN_KEY,       // menu: a soft key click
    SYN_CHIME,     // two-tone chime with a long tail
    SYN_BUZZ,      // refusal buzz
    SYN_SWOOSH,    // filtered noise sweep
    SYN_THUMP,     // low thump
    SYN_WHISTLE,   // referee's pea whistle near 3 kHz with its trill
    SYN_KICK,      // boot on ball
    SYN_BOARD,     // ball on an advertising board
    SYN_POST,      // ball on the goal frame: a ringing metal clang
    SYN_RAIN,      // steady rain with drops
    SYN_LAUNCH,    // firework climbing and bursting
    SYN_CRACKLE,   // firework crackle
    SYN_BANG,      // firework bang
    SYN_SHOUT,     // one man's shout
    SYN_BELL,      // a tuned bell note
    SYN_BLIP,      // a short sine blip
    SYN_CROWD,     // a crowd: many voices, claps and whistles (SynthCrowd)
};

// A crowd's make-up. Times in seconds; vowel is an index into the vowel
// table (0 a, 1 e, 2 o, 3 u, 4 mixed murmur).
struct SynthCrowd {
    uint8_t voices;
    uint16_t pitchLo, pitchHi;  // Hz of the voices' fundamentals
    uint8_t vowel;
    float attack, release;      // swell in and die away (0: steady, for beds)
    float glide;                // pitch change over the sound, in octaves (an "oh" falls)
    float clapsPerSecond;
    float beat;                 // claps together on a beat of this many a second (0: scattered)
    uint8_t whistlers;
    float murmur;               // level of the broadband murmur under the voices
};

struct SynthParams {
    SynthRecipe recipe;
    float a, b;                 // recipe tuning (pitch, brightness...)
    SynthCrowd crowd;
};

// Renders count samples at rate into 16-bit PCM, peak-normalised to level
// (0..1 of full scale). A looped wave (loopLength > 0) is cross-faded so
// that its loop end runs on into its loop start without a click.
void synthRender(const SynthParams& p, uint32_t seed, uint32_t rate, uint32_t count, int32_t loopStart,
                 int32_t loopLength, float level, int16_t* out);
