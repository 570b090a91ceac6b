// Least bodies of the speech channels until they are built: they record
// what they were asked.
#include <cstring>

#include "sound/streams.h"

SndSpeechVoice sndSpeechVoices[4];

void sndStreamPath(uint32_t, char* out, size_t size) {
    if (out && size) out[0] = 0;
}

uint32_t sndSpeechCommand(int channel, int command) {
    sndPlayerNote(SND_SPEECH_COMMAND, channel, command);
    return 0;
}
