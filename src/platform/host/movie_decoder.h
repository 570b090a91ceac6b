// Movie decoder stand-in: opens a movie (an MPEG-1 system stream) through the
// caller's own read callbacks, hands out its pictures one at a time in one of
// the three pixel layouts the player's renderer takes, and passes the sound it
// meets on the way to a sink as 16-bit stereo at the output rate.
#pragma once
#include <cstdint>

// The caller's byte source. read returns the count (0 at the end, < 0 on an
// error); seek goes to an absolute data position.
struct HostMovieIo {
    void* context;
    int32_t (*read)(void* context, uint8_t* buffer, int32_t size);
    int64_t (*size)(void* context);
    bool (*seek)(void* context, int64_t position);
};

// Picture layouts, little-endian words: A8R8G8B8 (alpha 255), R5G6B5, X1R5G5B5.
enum HostMoviePixels : int { HOST_MOVIE_RGB32 = 0, HOST_MOVIE_RGB565 = 1, HOST_MOVIE_RGB555 = 2 };

struct HostMovieInfo {
    int width, height;
    int rateNum, rateDen;  // pictures per second as a fraction
    bool hasAudio;
};

// Rows come bottom row first, as device-independent bitmaps are laid out.
struct HostMovieFrame {
    const uint8_t* pixels;  // valid until the next call on the movie
    int pitch;              // bytes per row (width x 4, or x 2)
    int width, height;
    int64_t ptsUs;          // from the movie's start
};

// Sound met while reading: `frames` stereo frames (frames x 2 values).
using HostMovieAudioSink = void (*)(void* context, const int16_t* stereo, int frames);

struct HostMovie;
// Null when the bytes are no movie, hold no picture stream, or the decoder is
// missing from this build. audioRate 0 (or no sink) leaves the sound undecoded.
HostMovie* hostMovieOpen(const HostMovieIo* io, int audioRate, HostMovieAudioSink sink, void* sinkContext);
bool hostMovieGetInfo(HostMovie* movie, HostMovieInfo* out);
bool hostMovieSetPixels(HostMovie* movie, int pixels);
enum { HOST_MOVIE_END = 0, HOST_MOVIE_FRAME = 1, HOST_MOVIE_ERROR = -1 };
int hostMovieNextFrame(HostMovie* movie, HostMovieFrame* out);
void hostMovieClose(HostMovie* movie);
// Whether this build can decode movies at all.
bool hostMovieAvailable();

// Faults for the refusal paths (zero: none).
struct HostMovieFaults {
    bool openFails;  // every open refuses
    int failAtFrame;  // the n-th picture asked for (from 1) is a decoding error
};
extern HostMovieFaults hostMovieFaults;
