// Between the sound output stand-in and its device back ends.
#pragma once
#include <cstdint>

#include "platform/host/audio.h"

// The mixer the device pulls from (any thread; one caller at a time).
void hostSynthRender(int16_t* out, int frames);
void hostSynthSetRate(int rate);
// Adds the movie sound stream onto what the mixer rendered (same thread).
void hostAudioStreamMix(int16_t* out, int frames);
// Empties the stream outright; only while no device pulls from it.
void hostAudioStreamReset();

// SDL back end (a stub answering "no device" when built without SDL).
int hostAudioSdlOpen(int wantedRate, HostAudioFormat* got);
void hostAudioSdlClose();
