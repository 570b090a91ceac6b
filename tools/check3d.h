// Checks the generated 3D content as a data folder holds it: every id of
// the generator present, each model file read whole (header offsets, node,
// cluster, index, bone and command ranges, bounds holding every vertex),
// each family against its row of expectations (persons on the motions'
// skeleton, the ball's radius, the goal frame and the markings where the
// match plays them, stands turned to the pitch and clear of the camera
// eyes), every texture a model names present, the camera data readable.
#pragma once
#include <cstdint>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "pack.h"

// A model file read back: its tables decoded.
struct C3dReadVertex {
    float pos[3];
    uint8_t bone[2];
    uint8_t weight[2];
    float normal[3];
    uint32_t colour;
    float uv[2];
};
struct C3dReadDraw {
    uint16_t material, texture;  // indices
    uint16_t cluster;
    uint8_t format;
    bool culled;                 // a box test came first
    std::vector<uint16_t> indices;
};
struct C3dReadModel {
    uint16_t nodeCount = 0;
    std::vector<float> nodes;  // 6 per node
    std::vector<uint16_t> parents;
    std::vector<uint8_t> materialKinds;
    std::vector<float> exponents;
    std::vector<uint32_t> diffuse;  // R, G, B, A bytes
    std::vector<uint16_t> textures;
    std::vector<std::vector<C3dReadVertex>> clusters;
    std::vector<C3dReadDraw> draws;
    int culling = -1;  // the last culling command's value, -1 none
    uint8_t boundKind = 0;
    float bound[6] = {};  // box min, max, or sphere centre and radius
    uint16_t groups = 0, morphs = 0;
    int triangles = 0;
};
// Reads one model file; false with the first fault in error.
bool c3dReadModel(const PackBytes& file, C3dReadModel& out, std::string& error);

// A game texture read back: its size and each texel as R, G, B, A bytes.
struct C3dReadTexture {
    uint32_t number = 0;
    int width = 0, height = 0;
    uint8_t format = 0;
    std::vector<uint32_t> rgba;
};
bool c3dReadTexture(const uint8_t* data, size_t size, C3dReadTexture& out, std::string& error);

// A camera clip read back: its duration and each key's eye and view axes.
struct C3dReadClip {
    float duration = 0;
    std::vector<std::array<float, 3>> eyes;
    std::vector<std::array<float, 3>> forwards;
};
bool c3dReadClip(const uint8_t* data, size_t size, C3dReadClip& out, std::string& error);

// The blocks of a relocatable pack (u32 count, u32 table offset, offsets).
bool c3dReadPack(const PackBytes& pack, std::vector<PackBytes>& blocks, std::string& error);

struct C3dReport {
    std::vector<std::string> problems;  // one line each: the file and what is wrong
    int files = 0, models = 0, textures = 0, clips = 0, checks = 0;
};
// The files by id, unstored.
C3dReport c3dCheckFiles(const std::map<uint32_t, PackBytes>& files);
// The same from an archive image of stored files (index = file id & 0xffff).
C3dReport c3dCheckArchive(const PackBytes& afs);
// An archive image's entries by id (volume 1) as it holds them; false when
// its table does not fit. Entries past the image are left out.
bool c3dArchiveEntries(const PackBytes& afs, std::map<uint32_t, PackBytes>& entries);
// An archive image's files by id (volume 1), unstored; false when its table
// does not fit. A file whose store does not unpack is left out.
bool c3dUnpackArchive(const PackBytes& afs, std::map<uint32_t, PackBytes>& files);
// Adds to r a line for every file the game reads from the text archive that
// it lacks or holds other than the 3D content's own.
void c3dCheckTextArchive(const std::map<uint32_t, PackBytes>& content, const std::map<uint32_t, PackBytes>& text,
                         C3dReport& r);
