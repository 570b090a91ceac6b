// A language's speech archive (e_, f_, g_, i_, s_sound.afs): every clip of
// its list spoken by the speech tool in that language's voice, 24 kHz mono
// ADX. The clips are encoded as one stream by the movie tool and cut apart
// at block boundaries (each starts after silence, so its first block needs
// no history); files no clip names stay empty.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pack.h"

struct SpeechTools {
    std::string ffmpeg, espeak, workDir;
    int jobs;
};

// The speech tool's voice of language 0..4.
const char* speechVoice(int language);

// Resamples 16-bit mono from rate `from` to `to` (windowed sinc).
std::vector<int16_t> speechResample(const std::vector<int16_t>& in, uint32_t from, uint32_t to);

// Trims raw speech at `rate` of its leading and trailing silence, brings it to
// a common peak at 24 kHz with short fades; false (why) when it is silent or
// longer than a speech buffer.
bool speechShape(const std::vector<int16_t>& raw, uint32_t rate, const std::string& text, std::vector<int16_t>& pcm,
                 std::string* why);

// One text spoken by the speech tool's own program, trimmed of its leading and trailing silence and brought
// to a common peak, at 24 kHz.
bool speechSay(const SpeechTools& t, int language, const std::string& text, const std::string& work,
               std::vector<int16_t>& pcm, std::string* why);

// Every clip (id -> text) into the archive's files (SPEECH_ARCHIVE_FILES).
bool speechBuild(const SpeechTools& t, int language, const std::map<uint32_t, std::string>& clips,
                 std::vector<PackBytes>& files, std::string* why);
