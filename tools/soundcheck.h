// Checks a data folder's sound files against what the sound driver and the
// stream players read: wave tables and bodies, bank programs, an effect for
// every id of the sound-id table (its chunk, program and sequence tracks),
// the variation table, and the streams the game starts.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack.h"

struct SoundCheckReport {
    std::vector<std::string> problems;  // one line each: what and what is wrong
    std::vector<std::string> missing;   // named items without their file or chunk
    std::vector<std::string> notes;     // facts worth listing that are no fault
    int checks = 0;                     // properties tested
};

// The sound files of volume 1 (the text archive) by file id.
void soundCheckResident(const std::map<uint32_t, PackBytes>& files, SoundCheckReport& r);

// One effect table (prefix included) against the ids of its selector's table
// (table 0..6) and the highest program of each bank.
void soundCheckEffectTable(const PackBytes& file, int table, const int highestProgram[2], SoundCheckReport& r);

// Sequence data ("ZDT1" and its tracks) of size bytes: every track's events
// read inside its length up to its end, programs at most highestProgram, and
// a loop's body holds a delta; wantLoop: the sequence must loop.
void soundCheckSequence(const uint8_t* seq, size_t size, int highestProgram, bool wantLoop, const std::string& what,
                        SoundCheckReport& r);

// The variation table file: record and value counts, and every id it names known.
void soundCheckVariations(const PackBytes& file, SoundCheckReport& r);

// The neutral stream archive (0_sound.afs): its file count, and every stream
// the game starts from it (tracks, jingles, ambience, match music, each
// team's chants) decodes; music and ambience loop.
void soundCheckStreamArchive(const PackBytes& afs, SoundCheckReport& r);

// One stream: an ADX header of 18-byte 4-bit blocks on 1-2 channels whose
// blocks fit the file.
void soundCheckStream(const PackBytes& file, const std::string& what, SoundCheckReport& r);

// The commentary's phrase file (phrases.bin) and the five speech archives
// (languages 0..4; a null archive is missing): the file's records and
// indexes fit; the group index lists the groups the five languages hold;
// every group the game requests has its tree in English and every core
// group in all five; no line reaches a clip past the archive's end; every
// clip a line or the speech bank can reach is a mono 24 kHz stream that fits
// a speech buffer. Clips of two meanings are listed as notes.
void soundCheckPhrases(const PackBytes& phrases, const PackBytes* const speech[5], SoundCheckReport& r);

// One stream decoded by the game's decoder and by the movie tool (ffmpeg:
// its path; work: a scratch file prefix): the samples must be the same.
void soundCheckDecode(const PackBytes& stream, const std::string& ffmpeg, const std::string& work, const std::string& what,
                      SoundCheckReport& r);
