// The neutral stream archive (0_sound.afs, volume 0): music and jingles
// played by the synthesizer tool from generated scores, the crowd's
// ambience, and the supporters' chants sung by the speech tool over a crowd.
// Every file not named here is a short silent stream.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pack.h"

enum { SOUNDSTREAMS_FILES = 372 };

enum StreamKind : uint8_t { STK_SILENT, STK_MUSIC, STK_JINGLE, STK_AMBIENCE, STK_CHANT };

// What one file of the archive holds.
struct StreamPlan {
    StreamKind kind;
    int index;       // within its family
    float seconds;   // length
    bool looped;     // loops over its whole length
    uint32_t rate;
};
StreamPlan soundstreamsPlan(int file);

// The words of chant k (0..4) of the set starting at file base.
std::string soundstreamsChantText(uint32_t base, int k);

// A generated score (a standard MIDI file) for music or a jingle.
PackBytes soundstreamsScore(StreamKind kind, int index, float seconds);

// The outside tools and where the work files go.
struct StreamTools {
    std::string ffmpeg, espeak, fluidsynth, soundFont, workDir;
    int jobs;
};

// One file's samples (mono, at its plan's rate) before encoding; silent
// files give none.
bool soundstreamsRender(const StreamTools& tools, int file, std::vector<int16_t>& pcm, std::string* why);

// Renders every file of the archive; false with why on the first failure.
bool soundstreamsBuild(const StreamTools& tools, std::vector<PackBytes>& files, std::string* why);
