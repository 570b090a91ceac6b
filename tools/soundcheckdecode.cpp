// The sound data checker's listening test: streams decoded by the game's
// ADX decoder give the movie tool's samples.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "adxgen.h"
#include "sound/adxb.h"
#include "soundcheck.h"

// Decodes one ADX stream twice, block run by block run through the adxb decoder and in one go
// through the external tool, then compares the 16-bit samples. Each failure adds one problem to
// the report and ends the check. The tool's input and output pass through two temporary files
// named after the work path.
void soundCheckDecode(const PackBytes& adx, const std::string& ffmpeg, const std::string& work, const std::string& what,
                      SoundCheckReport& r) {
    r.checks++;
    // Both paths are put between single quotes in the shell command below, and a quote inside one
    // would end that quoting early.
    if (ffmpeg.find('\'') != std::string::npos || work.find('\'') != std::string::npos) {
        r.problems.push_back(what + ": a path with a quote");
        return;
    }
    constexpr int32_t kRing = 4096;
    // Each channel has its own stretch of the ring, so the second starts at kRing +
    // ADXB_RING_SLACK.
    std::vector<int16_t> ring(2 * size_t(kRing + ADXB_RING_SLACK));
    AdxbHandle* h = adxbCreate(ring.data(), kRing, 0, 0);
    if (!h) {
        r.problems.push_back(what + ": no free decoder");
        return;
    }
    const int32_t len = adxbDecodeHeader(h, adx.data(), int32_t(adx.size()));
    const int32_t channels = len > 0 ? adxbGetChannels(h) : 0;
    std::vector<int16_t> ours;
    for (int32_t at = len, pos = 0, left = len > 0 ? adxbGetTotalSamples(h) : 0; at > 0 && left > 0 && size_t(at) < adx.size();) {
        adxbSetInput(h, adx.data() + at, int32_t(adx.size()) - at, pos, left);
        adxbStart(h);
        adxbExec(h);
        adxbExec(h);
        // Capping at what is left drops samples decoded past the stream's stated total.
        const int32_t n = std::min(adxbGetProducedSamples(h), left), used = adxbGetConsumedBytes(h);
        adxbAck(h);
        // Without progress in both samples and bytes the loop would never end.
        if (n <= 0 || used <= 0) break;
        // Interleaves the channels as the tool's output does, wrapping at the ring's end: pos 4090
        // with i = 10 reads slot 4.
        for (int32_t i = 0; i < n; i++)
            for (int32_t c = 0; c < channels; c++) ours.push_back(ring[size_t(c) * (kRing + ADXB_RING_SLACK) + size_t((pos + i) % kRing)]);
        at += used;
        pos = (pos + adxbGetProducedSamples(h)) % kRing;
        left -= n;
    }
    adxbDestroy(h);
    if (len <= 0 || ours.empty()) {
        r.problems.push_back(what + ": the game's decoder reads nothing of it");
        return;
    }
    const std::string in = work + ".adx", out = work + ".raw";
    PackBytes raw;
    const std::string cmd = "'" + ffmpeg + "' -nostdin -loglevel error -y -i '" + in + "' -f s16le '" + out + "'";
    const bool ran = packWriteFile(in, adx) && std::system(cmd.c_str()) == 0 && packReadFile(out, raw);
    std::remove(in.c_str());
    std::remove(out.c_str());
    if (!ran) {
        r.problems.push_back(what + ": the movie tool did not decode it");
        return;
    }
    // The movie tool stops at its last whole block; compare what both hold.
    const size_t n = std::min(ours.size(), raw.size() / 2);
    // The index counts interleaved values, so a stereo mismatch at i = 7 is reported as sample 3.
    for (size_t i = 0; i < n; i++)
        if (ours[i] != int16_t(uint16_t(raw[2 * i] | raw[2 * i + 1] << 8))) {
            r.problems.push_back(what + ": the game's decoder differs from the movie tool at sample " + std::to_string(i / size_t(channels)));
            return;
        }
    // A shortfall of up to 32 samples a channel is accepted: in stereo, 1000 values against 936
    // pass, against 935 they do not.
    if (n + size_t(32 * channels) < ours.size()) r.problems.push_back(what + ": the movie tool decodes fewer samples");
}
