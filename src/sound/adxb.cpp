// ADX decoding: 32 handles, each with a block decoder of its own. A block
// is a big-endian 16-bit scale and 4-bit signed deltas; each sample is
// delta x scale plus the prediction from the two samples before it, whose
// coefficients come from the stream's cutoff frequency and rate.
#include "sound/adxb.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kAdxMark = 0x8000;
constexpr int kCoeffBits = 12;
constexpr uint32_t kInfoTag = 0x41494E46;  // "AINF"
constexpr int kMinHeader = 16;
constexpr int kAhxMinType = 5;

// The block decoder of a handle: one run decodes `blocks` blocks.
struct BlockDecoder {
    // Fixed point with 12 fraction bits, so 4096 stands for 1.0. Set when the header is read and
    // the same for both channels.
    int32_t coef[2];
    // Carries over from block to block and from run to run, because each block's first samples are
    // predicted from the last two of the block before. Reading a header resets it.
    int32_t hist[2][2];           // per channel: the last sample and the one before
    const uint8_t* input;
    int32_t blocks, channels, blockSize, samplesPerBlock;
    int16_t* out[2];
    int32_t decoded;              // samples per channel
    bool running, finished;
};

}  // namespace

// Handles live in a fixed table and are wiped by value, so a zeroed record means a free slot. The
// ring and the input are pointers to the caller's memory; nothing here allocates or frees them.
struct AdxbHandle {
    bool used;
    uint8_t stage;
    BlockDecoder dec;
    uint8_t encType, bits, channels, blockSize;
    uint32_t rate, totalSamples, samplesPerBlock;
    uint16_t cutoff;
    uint8_t version, flags;
    int32_t headerLength;
    int32_t loopType, loopStartSample, loopStartByte, loopEndSample, loopEndByte;
    int16_t* ring;
    int32_t ringSize, ringA, ringB;
    AdxbInputFn inputFn;
    void* inputArg;
    AdxbOutputFn outputFn;
    void* outputArg;
    const uint8_t* input;
    int32_t inputBytes, outPos, wanted;
    int32_t produced, consumed;
    uint16_t kind;
    uint16_t descramble[3];
    uint32_t infoSize;
    uint8_t infoData[16];
    int16_t infoVolume, infoPan[2];
};

namespace {

AdxbHandle gHandles[ADXB_HANDLES];

uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

// The input the handle was given (the default input callback).
void ownInput(void* arg, const uint8_t** input, int32_t* bytes, int32_t* outPos, int32_t* wanted) {
    // The values are handed out as they were set and do not move on after a run, so the caller
    // sets the next input and ring position before starting again.
    const AdxbHandle* h = static_cast<const AdxbHandle*>(arg);
    *input = h->input;
    *bytes = h->inputBytes;
    *outPos = h->outPos;
    *wanted = h->wanted;
}
void noReport(void*, int32_t, int32_t) {}

// The high nibble comes first. With zero coefficients, a scale of 100 and a first data byte of
// 0x1F, the nibbles 1 and 15 become deltas 1 and -1, giving samples 100 and -100.
void decodeBlock(BlockDecoder& d, const uint8_t* in, int ch, int16_t* out) {
    const int32_t scale = int32_t(be16(in));
    int32_t s1 = d.hist[ch][0], s2 = d.hist[ch][1];
    for (int32_t i = 0; i < d.samplesPerBlock; i++) {
        const uint8_t byte = in[2 + i / 2];
        const int32_t nib = i % 2 ? byte & 15 : byte >> 4;
        const int32_t delta = nib >= 8 ? nib - 16 : nib;
        int32_t s = delta * scale + ((d.coef[0] * s1 + d.coef[1] * s2) >> kCoeffBits);
        // Clamped before it enters the history, so later predictions build on the sample that was
        // actually output.
        s = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
        s2 = s1;
        s1 = s;
        out[i] = int16_t(s);
    }
    d.hist[ch][0] = s1;
    d.hist[ch][1] = s2;
}

// Runs the block decoder's whole run in one step: blocks interleave by
// channel, each channel's samples go to its own output.
void stepDecoder(BlockDecoder& d) {
    if (!d.running) return;
    for (int32_t b = 0; b < d.blocks; b++)
        for (int32_t ch = 0; ch < d.channels; ch++)
            decodeBlock(d, d.input + size_t(b * d.channels + ch) * size_t(d.blockSize), ch,
                        d.out[ch] + size_t(b) * size_t(d.samplesPerBlock));
    d.decoded = d.blocks * d.samplesPerBlock;
    d.running = false;
    d.finished = true;
}

// Shared by all handles and not cleared by a later header that reads well.
const char* gError = "";

}  // namespace

// The pole c comes from the cutoff's angle, and the results are 2c and -c squared in fixed point.
// For 500 Hz at 44100 Hz c is about 0.8953, giving 7334 and -3283. A cutoff of 0 gives c = 1, so
// 8192 and -4096, a straight line through the last two samples. Rate 0 would divide by zero and
// answers zeros instead.
void adxbCoefficients(uint32_t cutoff, uint32_t rate, int32_t out[2]) {
    if (rate == 0) {
        out[0] = out[1] = 0;
        return;
    }
    const double a = M_SQRT2 - std::cos(2.0 * M_PI * double(cutoff) / double(rate));
    const double b = M_SQRT2 - 1.0;
    const double c = (a - std::sqrt((a + b) * (a - b))) / b;
    out[0] = int32_t(std::lrint(float(c * 2.0 * (1 << kCoeffBits))));
    out[1] = int32_t(std::lrint(float(-(c * c) * (1 << kCoeffBits))));
}

// Takes the first free slot and answers null when all 32 are in use. A negative ring size becomes
// 0, and adxbExec then starts no run, since no output position lies inside the ring.
AdxbHandle* adxbCreate(int16_t* ring, int32_t ringSize, int32_t a, int32_t b) {
    for (AdxbHandle& h : gHandles) {
        if (h.used) continue;
        h = AdxbHandle{};
        h.used = true;
        h.ring = ring;
        h.ringSize = ringSize < 0 ? 0 : ringSize;
        h.ringA = a;
        h.ringB = b;
        h.inputFn = ownInput;
        h.inputArg = &h;
        h.outputFn = noReport;
        h.infoPan[0] = h.infoPan[1] = -128;
        return &h;
    }
    return nullptr;
}

void adxbDestroy(AdxbHandle* h) {
    if (h) *h = AdxbHandle{};
}

const char* adxbLastError() { return gError; }

int32_t ADXB_DecodeHeaderAdx(AdxbHandle* h, const uint8_t* p, int32_t length) {
    if (!h || !p || length < kMinHeader || be16(p) != kAdxMark) return 0;
    // The stored offset does not count the four bytes of mark and offset: 0x011C (284) gives a
    // header of 288 bytes.
    const int32_t headerLength = int32_t(be16(p + 2)) + 4;
    h->encType = p[4];
    h->blockSize = p[5];
    h->bits = p[6];
    h->channels = p[7];
    h->rate = be32(p + 8);
    h->totalSamples = be32(p + 12);
    // A block needs its two scale bytes and at least one byte of deltas.
    if (h->channels < 1 || h->channels > 2 || h->blockSize < 3) return 0;
    if (h->encType >= kAhxMinType) {
        // No AHX handler is ever installed here.
        gError = "E1060101 ADXB_DecodeHeaderAdx: can't play AHX data by this handle";
        return -1;
    }
    // The caller may pass only the first 16 bytes; a field beyond the given length reads as 0.
    h->cutoff = length >= 18 ? uint16_t(be16(p + 16)) : 0;
    h->version = length >= 19 ? p[18] : 0;
    h->flags = length >= 20 ? p[19] : 0;
    // Scrambled streams are not decoded: their coefficients stay 0.
    std::memset(h->descramble, 0, sizeof h->descramble);
    // The two scale bytes are taken off first: an 18-byte block of 4-bit deltas holds (144 - 16) /
    // 4 = 32 samples.
    h->samplesPerBlock = h->bits ? (uint32_t(h->blockSize) * 8 - 16) / h->bits : 0;
    if (h->bits != 4 || h->samplesPerBlock == 0) return 0;
    BlockDecoder& d = h->dec;
    // This also clears the running flag, so the header must be read before a run begins. In the
    // decoding stage adxbExec would then wait for a finish that does not come until adxbStop.
    d = BlockDecoder{};
    adxbCoefficients(h->cutoff, h->rate, d.coef);
    if (h->version >= 4 && length >= 32)
        for (int ch = 0; ch < 2; ch++) {
            // Both channels' last samples come first (24, 26), then both earlier ones (28, 30),
            // hence the 32 bytes required.
            d.hist[ch][0] = int16_t(be16(p + 24 + 2 * ch));
            d.hist[ch][1] = int16_t(be16(p + 28 + 2 * ch));
        }
    // The loop block, then the information block after it.
    const int32_t loopAt = h->version >= 4 ? 32 : 20;
    h->loopType = h->loopStartSample = h->loopStartByte = h->loopEndSample = h->loopEndByte = 0;
    // Without a loop block only its four leading bytes are skipped. Below version 4 the
    // information block is thus looked for at 24, or at 44 after a loop block; from version 4 on
    // at 36 or 56.
    int32_t infoAt = loopAt + 4;
    if (headerLength >= loopAt + 24 && length >= loopAt + 24 && be16(p + loopAt + 2) == 1) {
        h->loopType = int32_t(be32(p + loopAt + 4));
        h->loopStartSample = int32_t(be32(p + loopAt + 8));
        h->loopStartByte = int32_t(be32(p + loopAt + 12));
        h->loopEndSample = int32_t(be32(p + loopAt + 16));
        h->loopEndByte = int32_t(be32(p + loopAt + 20));
        infoAt = loopAt + 24;
    }
    h->infoSize = 0;
    h->infoVolume = 0;
    h->infoPan[0] = h->infoPan[1] = -128;
    // 28 bytes cover the tag, size, data, volume and the first channel's pan. The second pan needs
    // two more, which the loop below checks, and stays -128 if they are absent.
    if (infoAt + 28 <= length && infoAt + 28 <= headerLength && be32(p + infoAt) == kInfoTag) {
        h->infoSize = be32(p + infoAt + 4);
        std::memcpy(h->infoData, p + infoAt + 8, 16);
        h->infoVolume = int16_t(be16(p + infoAt + 24));
        for (int ch = 0; ch < h->channels && infoAt + 28 + 2 * ch <= length && infoAt + 28 + 2 * ch <= headerLength; ch++)
            h->infoPan[ch] = int16_t(be16(p + infoAt + 26 + 2 * ch));
    }
    h->kind = ADXB_KIND_ADX;
    h->headerLength = headerLength;
    return headerLength;
}

int32_t adxbDecodeHeader(AdxbHandle* h, const uint8_t* bytes, int32_t length) {
    if (!h || !bytes || length < 2) return -1;
    if (bytes[0] == 0x80 && bytes[1] == 0x00) return ADXB_DecodeHeaderAdx(h, bytes, length);
    return -1;  // the kit reads no other format
}

void adxbSetInputCallback(AdxbHandle* h, AdxbInputFn fn, void* arg) {
    if (!h) return;
    h->inputFn = fn ? fn : ownInput;
    // ownInput casts its argument to a handle, so going back to it must also put the handle back
    // as the argument.
    h->inputArg = fn ? arg : h;
}
void adxbSetOutputCallback(AdxbHandle* h, AdxbOutputFn fn, void* arg) {
    if (!h) return;
    h->outputFn = fn ? fn : noReport;
    h->outputArg = arg;
}
void adxbSetInput(AdxbHandle* h, const uint8_t* input, int32_t bytes, int32_t outPos, int32_t wanted) {
    if (!h) return;
    h->input = input;
    h->inputBytes = bytes;
    h->outPos = outPos;
    h->wanted = wanted;
}

void adxbStart(AdxbHandle* h) {
    // A finished run must be acknowledged with adxbAck first; in any stage but idle the call does
    // nothing.
    if (h && h->stage == ADXB_STAGE_IDLE) h->stage = ADXB_STAGE_WANTS_INPUT;
}
// The prediction history is kept, so a restart continues from the last decoded samples. To play
// from the beginning, read the header again.
void adxbStop(AdxbHandle* h) {
    if (!h) return;
    h->dec.running = h->dec.finished = false;
    h->stage = ADXB_STAGE_IDLE;
}
void adxbAck(AdxbHandle* h) {
    if (h && h->stage == ADXB_STAGE_FINISHED) {
        h->dec.finished = false;
        h->stage = ADXB_STAGE_IDLE;
    }
}

// A run takes two calls: the first fetches the input and fixes the block count, the second
// decodes, reports and finishes.
void adxbExec(AdxbHandle* h) {
    // The ADX kind is 0, so a new handle passes that test too; the zero samples per block hold it
    // back until a header is read.
    if (!h || !h->used || h->kind != ADXB_KIND_ADX || h->samplesPerBlock == 0) return;
    BlockDecoder& d = h->dec;
    if (h->stage == ADXB_STAGE_WANTS_INPUT && !d.running) {
        const uint8_t* in = nullptr;
        int32_t bytes = 0, outPos = 0, wanted = 0;
        h->inputFn(h->inputArg, &in, &bytes, &outPos, &wanted);
        const int32_t spb = int32_t(h->samplesPerBlock), frame = int32_t(h->blockSize) * h->channels;
        // Output starts inside the ring; a run may end at most one block past its end.
        if (!in || bytes < 0 || outPos < 0 || outPos >= h->ringSize || !h->ring) return;
        // Only whole frames, one block per channel, are taken. With 100 bytes and 36-byte stereo
        // frames, 2 blocks run, 72 bytes are reported consumed and 28 are left to the caller.
        int32_t blocks = bytes / frame;
        // Rounded up so that the last block may cross the ring's end: with 10 samples left and 32
        // per block there is room for 1 block, which ends 22 past it.
        const int32_t room = (h->ringSize - outPos + spb - 1) / spb;
        const int32_t want = wanted > 0 ? (wanted + spb - 1) / spb : 0;
        blocks = blocks < room ? blocks : room;
        blocks = blocks < want ? blocks : want;
        // A larger block could overrun the slack, so here the count is rounded down: 100 samples
        // left and 64 per block give 1 block, not 2. A count of 0 still finishes, with nothing
        // produced.
        if (spb > ADXB_RING_SLACK && blocks * spb > h->ringSize - outPos) blocks = (h->ringSize - outPos) / spb;
        d.input = in;
        d.blocks = blocks;
        d.channels = h->channels;
        d.blockSize = h->blockSize;
        d.samplesPerBlock = spb;
        for (int ch = 0; ch < h->channels; ch++) d.out[ch] = h->ring + size_t(ch) * size_t(h->ringSize + ADXB_RING_SLACK) + outPos;
        d.decoded = 0;
        d.running = true;
        d.finished = false;
        h->outPos = outPos;
        h->stage = ADXB_STAGE_DECODING;
        return;
    }
    if (h->stage != ADXB_STAGE_DECODING) return;
    stepDecoder(d);
    if (!d.finished) return;
    h->produced = d.decoded;
    h->consumed = d.blocks * int32_t(h->blockSize) * h->channels;
    const int32_t past = h->outPos + h->produced - h->ringSize;
    for (int ch = 0; past > 0 && ch < h->channels; ch++) {
        int16_t* base = h->ring + size_t(ch) * size_t(h->ringSize + ADXB_RING_SLACK);
        std::memmove(base, base + h->ringSize, size_t(past) * sizeof(int16_t));
    }
    // Called while the stage is still decoding, so an adxbAck from inside the callback has no
    // effect and a stage set there is overwritten below.
    h->outputFn(h->outputArg, h->consumed, h->produced);
    h->stage = ADXB_STAGE_FINISHED;
}

int32_t adxbGetStage(const AdxbHandle* h) { return h ? h->stage : 0; }
int32_t adxbGetEncType(const AdxbHandle* h) { return h ? h->encType : 0; }
int32_t adxbGetHeaderLength(const AdxbHandle* h) { return h ? h->headerLength : 0; }
int32_t adxbGetChannels(const AdxbHandle* h) { return h ? h->channels : 0; }
int32_t adxbGetSampleRate(const AdxbHandle* h) { return h ? int32_t(h->rate) : 0; }
int32_t adxbGetTotalSamples(const AdxbHandle* h) { return h ? int32_t(h->totalSamples) : 0; }
int32_t adxbGetSamplesPerBlock(const AdxbHandle* h) { return h ? int32_t(h->samplesPerBlock) : 0; }
int32_t adxbGetBlockSize(const AdxbHandle* h) { return h ? h->blockSize : 0; }
// The width of the decoded output, not the 4 bits stored in the stream.
int32_t adxbGetBitsPerSample(const AdxbHandle* h) { return h && h->kind == ADXB_KIND_ADX ? 16 : 0; }
int32_t adxbGetCutoff(const AdxbHandle* h) { return h ? h->cutoff : 0; }
int32_t adxbGetLoopType(const AdxbHandle* h) { return h ? h->loopType : 0; }
int32_t adxbGetLoopStartSample(const AdxbHandle* h) { return h ? h->loopStartSample : 0; }
int32_t adxbGetLoopStartByte(const AdxbHandle* h) { return h ? h->loopStartByte : 0; }
int32_t adxbGetLoopEndSample(const AdxbHandle* h) { return h ? h->loopEndSample : 0; }
int32_t adxbGetLoopEndByte(const AdxbHandle* h) { return h ? h->loopEndByte : 0; }
int32_t adxbGetInfoSize(const AdxbHandle* h) { return h ? int32_t(h->infoSize) : 0; }
int32_t adxbGetInfoVolume(const AdxbHandle* h) { return h ? h->infoVolume : 0; }
int32_t adxbGetInfoPan(const AdxbHandle* h, int channel) { return h && channel >= 0 && channel < 2 ? h->infoPan[channel] : -128; }
// Like the consumed bytes, this keeps the last finished run's value through adxbAck and adxbStop.
int32_t adxbGetProducedSamples(const AdxbHandle* h) { return h ? h->produced : 0; }
int32_t adxbGetConsumedBytes(const AdxbHandle* h) { return h ? h->consumed : 0; }
