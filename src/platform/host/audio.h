// Sound output device, a small sampler synthesizer mixed into it, and the
// worker threads and periodic timers that drive the sound layer.
#pragma once
#include <cstddef>
#include <cstdint>

// ---- output device ---------------------------------------------------------
enum HostAudioBackend { HOST_AUDIO_NULL = 0, HOST_AUDIO_SDL = 1 };
void hostAudioBackendSelect(HostAudioBackend backend);

struct HostAudioFormat {
    int rate;      // samples per second
    int channels;  // 2: stereo
    int bits;      // 16
    int blockAlign;
};

// Opens the output at the wanted rate (16-bit stereo). The device may answer
// with another rate: `got` holds what it plays. Returns 0 on success.
int hostAudioOpen(int wantedRate, HostAudioFormat* got);
void hostAudioClose();
int hostAudioIsOpen();

// Faults for the headless sink.
struct HostAudioFaults {
    bool failOpen;       // no device at all
    bool refuseRate;     // only `onlyRate` is accepted
    int onlyRate;
};
extern HostAudioFaults hostAudioFaults;

// Null sink: runs the mixer for `frames` stereo frames into out
// (frames * 2 values). Works whether or not the device is open.
void hostAudioNullRender(int16_t* out, int frames);

// Headless sink stepped by the game: each game frame it takes one frame's
// worth of the mix (rate / framesPerSecond output frames, the remainder
// carried to the next step) and drops it, as a device pulling at that rate
// would, so sounds and speech play out and end. Does nothing unless the
// null sink is open. The tap, when set, hears each block taken.
enum { HOST_AUDIO_NULL_BLOCK = 1024 };  // output frames mixed at a time
void hostAudioNullFrame(int framesPerSecond);
extern void (*hostAudioNullTap)(const int16_t* stereo, int frames);
uint64_t hostAudioNullPulled();  // output frames the steps took since the sink opened

void hostAudioReset();

// ---- movie sound stream ------------------------------------------------------
// 16-bit stereo frames at the output rate, written by one thread (the movie's
// decoding thread) and mixed over the synthesizer by the device. A full queue
// takes what fits: sound is dropped rather than the writer held.
enum { HOST_AUDIO_STREAM_FRAMES = 1 << 17 };  // about 2.7 s at 48000 Hz
int hostAudioStreamWrite(const int16_t* stereo, int frames);  // frames taken
int hostAudioStreamQueued();
void hostAudioStreamClear();  // only while no writer runs
// Volume in hundredths of a decibel: 0 full, -10000 silent.
void hostAudioStreamSetVolume(int32_t hundredthsDb);
int32_t hostAudioStreamVolume();
// Frames the device has mixed from the stream since the last clear (for tests).
uint64_t hostAudioStreamMixed();

// ---- stream lanes -------------------------------------------------------------
// Decoded streams at their own rates: 16-bit frames written by the stream
// kit's thread, resampled to the output rate and mixed over the synthesizer.
// A full lane takes what fits; the writer comes back for the rest.
enum { HOST_PCM_LANES = 8, HOST_PCM_FRAMES = 1 << 15 };
// Empties the lane and sets the rate and channel count (1 or 2) of what follows.
void hostPcmOpen(int lane, int rate, int channels);
void hostPcmClose(int lane);  // empties it; nothing more is mixed
// `frames` frames of `channels` interleaved values; returns the frames taken.
int hostPcmWrite(int lane, const int16_t* frames, int count);
int hostPcmRoom(int lane);
int hostPcmQueued(int lane);
// Source frames the mixer has consumed since the lane was opened.
uint64_t hostPcmPlayed(int lane);
// Volume in tenths of a decibel: 0 full, -960 and below silent.
void hostPcmSetVolume(int lane, int32_t tenthsDb);
void hostPcmPause(int lane, int flag);
void hostPcmSetMono(int flag);  // 1: both sides hear the mean of the two
// Consumes `frames` output frames without mixing (no device is pulling).
void hostPcmDiscard(int lane, int outputFrames);
int hostPcmRate();  // the output rate the lanes are resampled to
void hostPcmSetRate(int rate);
void hostPcmMix(int16_t* out, int frames);
void hostPcmReset();

// ---- synthesizer -------------------------------------------------------------
enum { HOST_SYNTH_CHANNELS = 128, HOST_SYNTH_VOICES = 48, HOST_SYNTH_WAVES = 1024, HOST_SYNTH_INSTRUMENTS = 2048 };
// Returned by a download the synth cannot take (pool full, bad data).
constexpr uint32_t HOST_SYNTH_E_DOWNLOAD = 0x88781125u;

struct HostSynthWave {
    const int16_t* samples;  // 16-bit mono; copied by the download
    uint32_t count;
    uint32_t rate;
};
struct HostSynthRegion {
    uint32_t patch;       // instrument | bank LSB << 8 | bank MSB << 16
    uint32_t waveId;      // id the wave download returned
    int unityNote;        // key that plays the wave at its own rate
    int fineTune;         // cents
    bool looped;
    uint32_t loopStart, loopLength;  // in samples
    // Volume envelope: times in ms, sustain in tenths of a percent (1000 = full).
    int attackMs, decayMs, sustain, releaseMs;
};
// Each returns 0 and the new id in *id, or HOST_SYNTH_E_DOWNLOAD.
uint32_t hostSynthDownloadWave(const HostSynthWave* wave, uint32_t* id);
uint32_t hostSynthDownloadInstrument(const HostSynthRegion* region, uint32_t* id);
// Unloads a download of either kind; unknown ids are ignored.
void hostSynthUnload(uint32_t id);
// Faults: the next `n` downloads fail.
extern int hostSynthFailDownloads;

// Channel messages: MIDI-style status byte with channel 0..127 apart.
// Safe from any thread; they reach the mixer through a lock-free queue.
int hostSynthSendMidi(int channel, uint8_t status, uint8_t data1, uint8_t data2);
int hostSynthSendPatch(int channel, uint32_t patch);
// What was sent, in order, for tests: a patch change has status 0 and the
// patch in `patch`. Only kept while hostMidiTraceOn is set.
struct HostMidiEvent {
    uint8_t channel, status, d1, d2;
    uint32_t patch;
};
enum : int { HOST_MIDI_TRACE = 8192 };
extern HostMidiEvent hostMidiTrace[HOST_MIDI_TRACE];
extern int hostMidiTraceCount;
extern bool hostMidiTraceOn;
struct HostSynthReverb {
    float inGainDb, mixDb, timeMs, hfRatio;
};
int hostSynthSetReverb(const HostSynthReverb* params);

// Channel state as the mixer sees it, for tests (read on the rendering thread).
struct HostSynthChannel {
    uint32_t patch;
    int volume, pan, reverbSend;
    int bend;       // 0..0x3fff, 0x2000 centre
    int bendRange;  // semitones
    int rpnMsb, rpnLsb;
    int coarseTune;  // semitones (registered parameter 2, centre 64 sent)
    int fineTune;    // registered parameter 1: 0..0x3fff over -100..+100 cents, 0x2000 centre
};
HostSynthChannel hostSynthChannelState(int channel);
HostSynthReverb hostSynthReverbState();
int hostSynthActiveVoices();
void hostSynthReset();

// ---- threads, events and periodic timers -----------------------------------------
struct HostThread;
struct HostEvent;  // auto-reset
HostThread* hostThreadStart(void (*main)(void*), void* arg);
void hostThreadSetIdlePriority(HostThread* t);
int hostThreadIsRunning(HostThread* t);
void hostThreadJoin(HostThread* t);  // waits and frees
HostEvent* hostEventCreate();
void hostEventSet(HostEvent* e);
// Waits until one of the events is set (clearing it); returns its index.
int hostEventWaitAny(HostEvent** events, int count);
void hostEventDestroy(HostEvent* e);

// Periodic timer calling fn(arg) every `ms` on a timer thread; returns id > 0, 0 on failure.
// With hostTimerFake set, no thread runs: tests fire timers with hostTimerFireAll.
extern bool hostTimerFake;
int hostTimerStart(uint32_t ms, void (*fn)(void*), void* arg);
void hostTimerKill(int id);
int hostTimerFireAll();  // fake timers only; returns how many fired
