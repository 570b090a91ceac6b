// ADX streams for the default data folder: 4-bit blocks of 18 bytes per
// channel. The movie tool encodes the samples; our header writer adds the
// loop block. A checked header reader serves the data checker.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

struct AdxHeader {
    uint32_t dataStart;  // where the first block begins
    uint32_t blockSize, bits, channels, rate, samples;
    uint32_t version;
    bool looped;
    uint32_t loopStartSample, loopStartByte, loopEndSample, loopEndByte;
};

// Reads and checks a stream's header: false (with why) when it is not an ADX
// stream of 18-byte 4-bit blocks, 1 or 2 channels, or its fields run outside.
// The six bytes every stream carries just before its data.
extern const uint8_t kAdxDataMark[6];

bool adxReadHeader(const uint8_t* bytes, size_t size, AdxHeader& out, std::string* why = nullptr);

// A silent stream of samples frames, written without the movie tool.
PackBytes adxSilent(uint32_t rate, uint32_t channels, uint32_t samples);

// Encodes interleaved 16-bit samples with the movie tool (tool: its path;
// work: a scratch file prefix unique to the caller). loopStart < loopEnd
// (frames) makes a looped stream. False with why when the tool fails.
bool adxEncode(const std::string& tool, const std::string& work, const std::vector<int16_t>& pcm, uint32_t rate,
               uint32_t channels, uint32_t loopStart, uint32_t loopEnd, PackBytes& out, std::string* why);

// Several mono streams of one rate encoded by one run of the movie tool and
// cut apart (out[i] from pcms[i], looping over the whole of it when loops[i]):
// each lies on a block boundary after two silent blocks. The encoder's
// history, rebuilt from its own rounding, may still ring by a few steps
// there, so a stream decodes within a hair of itself encoded alone (the
// decoder starts it from silence). False with why when the tool fails or a
// stream has no samples.
bool adxEncodeMany(const std::string& tool, const std::string& work, const std::vector<const std::vector<int16_t>*>& pcms,
                   uint32_t rate, const std::vector<bool>& loops, std::vector<PackBytes>& out, std::string* why);

// Frames [first, first + count) of a stream as a stream of their own: its
// blocks copied (first a multiple of 32), a header of their own. Empty when
// they are not whole blocks of it.
PackBytes adxSlice(const PackBytes& adx, uint32_t first, uint32_t count);

// The same stream's header rewritten with a loop block over [start, end)
// frames (start rounded down to a block); data untouched.
PackBytes adxWithLoop(const PackBytes& adx, uint32_t start, uint32_t end);
