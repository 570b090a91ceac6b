// The match runner's sound: the commentary speaking over a headless match,
// each clip it says logged with its text, and what was played written to a
// WAV file (or sent to the output device).
#pragma once
#include <string>

// After the match's start: mounts the language sound archive of the data
// folder, boots the sound output, loads the phrase file and the clip texts
// and the speech recordings' group. Empty on success, else why not.
std::string msSpeechStart(const std::string& dataDir, const std::string& wav);
void msSpeechFrame(unsigned frame);  // one match frame of sound
std::string msSpeechFinish();        // writes the WAV; empty on success
