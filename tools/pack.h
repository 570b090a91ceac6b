// Writers of the data formats the game reads: AFS archives and stored blocks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using PackBytes = std::vector<uint8_t>;

// An AFS archive: "AFS", the file count, a table of {offset, size} per file,
// then each file from a sector boundary, padded to whole 2048-byte sectors.
// firstDataSector 0 puts the data in the first sector after the table.
PackBytes packAfs(const std::vector<PackBytes>& files, uint32_t firstDataSector = 0);

// A stored block: 32-byte header (method at byte 2; u32 stored size at 4; u32
// unpacked size at 8), then the stored bytes. Method 1 deflates (zlib stream),
// any other method stores the bytes as they are.
PackBytes packBlock(const PackBytes& data, int method);
// The data of a block packBlock made; false when it does not read.
bool packUnblock(const PackBytes& block, PackBytes& out);

// A movie behind the scrambled header: 32768 bytes of generator words (x
// becomes x * 1664525 + 1013904223, little-endian, one per header word) with
// the seed written most significant byte first at bytes 0x10, 0x2345, 0x4567
// and 0x7abc; then the movie's bytes, each XORed with byte (p mod 4096) of the
// next 1024 generator words.
PackBytes packMovieScramble(const PackBytes& movie, uint32_t seed);

bool packReadFile(const std::string& path, PackBytes& out);
bool packWriteFile(const std::string& path, const PackBytes& data);
