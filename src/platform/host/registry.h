// Machine-wide configuration entries written by the installer, kept in a small
// text file of our own: "[key]" lines open a key, "name=value" lines give its
// values. The file is $C9_REGISTRY, else "registry.txt" beside the program.
// With no file at all the entries read as the installer writes them: the game's
// key with "installdir" = the program's own folder and English installed.
#pragma once
#include <cstddef>
#include <cstdint>

// The key the installer writes its entries under.
extern const char* const hostRegistryGameKey;

// Copies the value's text (with its terminator) into out. False, with out
// untouched, when the key or value is missing or the text does not fit.
bool hostRegistryReadString(const char* key, const char* name, char* out, size_t size);
// A value written as a number (decimal or 0x hex). False, out untouched, when
// missing or not a number that fits 32 bits.
bool hostRegistryReadDword(const char* key, const char* name, uint32_t* out);
// Where the entries are read from (for messages and tests).
size_t hostRegistryPath(char* out, size_t size);
