// Camera animation clips: key-framed camera orientation, eye, second vector,
// field of view, clip distances and three further values, and the player
// that interpolates the two keys around its time into a view matrix.
#pragma once
#include <cstdint>

constexpr uint32_t CAMCLIP_MAGIC = 0x20011207u;
constexpr int CAMCLIP_CHANNELS = 9;
constexpr uint32_t CAMCLIP_HEADER_SIZE = 24;  // the static record follows

// Flags word.
enum : uint32_t { CAMCLIP_LOOP = 1u << 0, CAMCLIP_COMPACT = 1u << 1 };

// Head of a clip file (little-endian); the static record, in channel order,
// follows at offset 24.
struct CamClipFile {
    uint32_t magic;          ///< CAMCLIP_MAGIC
    uint32_t flags;          ///< CAMCLIP_LOOP, CAMCLIP_COMPACT
    float duration;          ///< in the player's time unit
    uint16_t unused;         ///< not read
    uint16_t keySize;        ///< bytes per key record
    uint32_t keyTable;       ///< offset: u32 n, n f32 end times, n + 1 key records
    uint32_t animatedMask;   ///< channels in the key records (bits 0..8)
};
static_assert(sizeof(CamClipFile) == CAMCLIP_HEADER_SIZE);

// One decoded key: 20 floats.
struct CamClipKey {
    float orient[4];   ///< quaternion x y z w
    float pos[4];      ///< eye, pad
    float second[4];   ///< second vector, pad
    float fov;         ///< value 5, radians
    float value6;
    float nearClip;    ///< value 3
    float farClip;     ///< value 4
    float value7;
    float value8;
    float extra[2];    ///< no channel fills them
};
static_assert(sizeof(CamClipKey) == 80);

typedef const uint8_t* (*CamClipDecoder)(const uint8_t* data, CamClipKey* key);

struct CamClipPlayer {
    const uint8_t* clip;  ///< a checked clip (camClipCheck), null none
    float time;
    float speed;          ///< per step, before the frame-time factor
    float duration;
    float view[16];       ///< rows, translation in the last
    float second[4];
    float fov, value6, nearClip, farClip, value7, value8, extra[2];
    CamClipKey keyA, keyB;
    float sinceKeyA, keySpan;
    const CamClipDecoder* decoders;  ///< full or compact set of nine
    uint8_t started;
};

// 1 when the clip is not null and carries the magic.
int camClipIsValid(const void* clip);
// 1 when size bytes hold the whole clip: the head, the static record, the key
// table with its end times (finite, not falling) and every key record big
// enough for its channels, and a finite duration of at least 0. Clips are
// checked once, when their file is loaded; the player trusts a checked clip.
int camClipCheck(const void* clip, uint32_t size);
float animClipDuration(const void* clip);  // the float at offset 8; 0 for null
int camClipIsLooping(const void* clip);
// The clip's loop flag, or 0 when it is not valid (the player then holds none).
int camClipStart(CamClipPlayer* player, const void* clip, float startTime);
// Advances and evaluates; 1 when a clip that does not loop has reached its end.
int camClipStep(CamClipPlayer* player, int loop);
void camClipSetTime(CamClipPlayer* player, float time);

// The first of count key end times (stride bytes apart, from base) at or past
// t; past the last one, the last; 0 for one key or none.
uint32_t animSearchKeys(uint32_t count, const uint8_t* base, uint32_t stride, float t);
// Compact half float to float (0 gives 0.0; no other special cases).
float animHalfToFloat(uint16_t h);
// The interpolation of two unit quaternions at elapsed of span, shared by the
// camera and node clips: span or elapsed 0 gives a; along the shorter arc; a
// plain weighted sum when the two are within 0.00001; past the span, b (or -b).
void animQuatInterp(const float a[4], const float b[4], float elapsed, float span, float out[4]);
