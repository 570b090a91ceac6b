// Motions played on the clip player: each motion track is built once into a
// node clip for a skeleton's rest pose (runtime/trackclip.h) and kept in a
// fixed pool; render/track.h poses a skeleton's track from them.
#pragma once
#include <cstdint>

#include "runtime/trackclip.h"

constexpr uint32_t MOTION_CLIP_SLOTS = 96;         // clips kept at once
constexpr uint32_t MOTION_CLIP_ROOM = 32u * 1024u;  // bytes of one kept clip

constexpr uint32_t MOTION_CLIP_REFUSALS = 32;  // refused tracks remembered at once

// The clip of a checked track for the rest pose; null for a null track or
// one whose clip does not fit a slot. The same track and rest pose give the
// same kept clip until the pool turns over or is cleared; a refused one is
// remembered and not built again.
const uint8_t* sysMotionClip(const void* track, const TrackClipRest* rest);
void sysMotionClipsClear();
// Forgets the clips and refusals of tracks inside the block (a motion
// file's block released, reused or entered again).
void sysMotionClipsForget(const void* block, uint32_t size);

