// Between the sound output stand-in and its device back ends.
#pragma once
#include <cstdint>

#include "platform/host/audio.h"

// The mixer the device pulls from (any thread; one caller at a time).
void hostSynthRender(int16_t* out, int frames);
void hostSynthSetRate(int rate);

// SDL back end (a stub answering "no device" when built without SDL).
int hostAudioSdlOpen(int wantedRate, HostAudioFormat* got);
void hostAudioSdlClose();
