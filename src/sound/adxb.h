// ADX stream decoding: the handle the stream kit gives each playing stream.
// It reads the stream's header (rate, samples, cutoff, loop and information
// blocks), then on each adxbExec turns whole 4-bit blocks of input into
// 16-bit samples in the caller's output ring, channel by channel, and
// reports the bytes consumed and the samples produced.
//
// The output ring: `ringSize` samples per channel, channel 1's ring starting
// ADXB_RING_SLACK samples after channel 0's end, so the buffer holds
// channels x (ringSize + ADXB_RING_SLACK) samples. A run may end up to one
// block past the ring's end; those samples are copied to its start.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    ADXB_HANDLES = 32,
    ADXB_RING_SLACK = 32,       ///< one block of 32 samples past the ring's end
    ADXB_KIND_ADX = 0,
    ADXB_KIND_AHX = 10,
    ADXB_STAGE_IDLE = 0,
    ADXB_STAGE_WANTS_INPUT = 1,
    ADXB_STAGE_DECODING = 2,
    ADXB_STAGE_FINISHED = 3,
};

// Asked for input at the start of a run: the bytes to decode from, how many
// there are, where in the ring output goes, and how many samples are still
// wanted (per channel).
typedef void (*AdxbInputFn)(void* arg, const uint8_t** input, int32_t* bytes, int32_t* outPos, int32_t* wanted);
// Told at the end of a run what it consumed and produced.
typedef void (*AdxbOutputFn)(void* arg, int32_t consumedBytes, int32_t producedSamples);

struct AdxbHandle;

AdxbHandle* adxbCreate(int16_t* ring, int32_t ringSize, int32_t a, int32_t b);
void adxbDestroy(AdxbHandle* h);
// Header length (data offset + 4) of a recognised stream header, 0 when an
// ADX header is too short or malformed, -1 when no reader knows it.
int32_t adxbDecodeHeader(AdxbHandle* h, const uint8_t* bytes, int32_t length);
int32_t ADXB_DecodeHeaderAdx(AdxbHandle* h, const uint8_t* bytes, int32_t length);
void adxbSetInputCallback(AdxbHandle* h, AdxbInputFn fn, void* arg);
void adxbSetOutputCallback(AdxbHandle* h, AdxbOutputFn fn, void* arg);
// The default input callback hands out what was set here.
void adxbSetInput(AdxbHandle* h, const uint8_t* input, int32_t bytes, int32_t outPos, int32_t wanted);
void adxbStart(AdxbHandle* h);
void adxbStop(AdxbHandle* h);
void adxbAck(AdxbHandle* h);
void adxbExec(AdxbHandle* h);

int32_t adxbGetStage(const AdxbHandle* h);
int32_t adxbGetEncType(const AdxbHandle* h);
int32_t adxbGetHeaderLength(const AdxbHandle* h);
int32_t adxbGetChannels(const AdxbHandle* h);
int32_t adxbGetSampleRate(const AdxbHandle* h);
int32_t adxbGetTotalSamples(const AdxbHandle* h);
int32_t adxbGetSamplesPerBlock(const AdxbHandle* h);
int32_t adxbGetBlockSize(const AdxbHandle* h);
int32_t adxbGetBitsPerSample(const AdxbHandle* h);
int32_t adxbGetCutoff(const AdxbHandle* h);
// Loop type 0 none; start and end in samples and in bytes of the file.
int32_t adxbGetLoopType(const AdxbHandle* h);
int32_t adxbGetLoopStartSample(const AdxbHandle* h);
int32_t adxbGetLoopStartByte(const AdxbHandle* h);
int32_t adxbGetLoopEndSample(const AdxbHandle* h);
int32_t adxbGetLoopEndByte(const AdxbHandle* h);
// The information block: 0 size when the header has none.
int32_t adxbGetInfoSize(const AdxbHandle* h);
int32_t adxbGetInfoVolume(const AdxbHandle* h);
int32_t adxbGetInfoPan(const AdxbHandle* h, int channel);  ///< -128 none
int32_t adxbGetProducedSamples(const AdxbHandle* h);
int32_t adxbGetConsumedBytes(const AdxbHandle* h);
// Prediction coefficients (4.12 fixed point) of a cutoff at a rate.
void adxbCoefficients(uint32_t cutoff, uint32_t rate, int32_t out[2]);
// The kit's last error report ("" before any).
const char* adxbLastError();
