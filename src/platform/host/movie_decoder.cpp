// Movie decoding with the system's libavformat, libavcodec, libswscale and
// libswresample. Built without them, every open refuses and the game skips
// its movies.
#include "platform/host/movie_decoder.h"

HostMovieFaults hostMovieFaults{};

#if C9_HAVE_LIBAV
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {
constexpr int kIoBuffer = 32768;

// ioRead and ioSeek are declared ahead of HostMovie because hostMovieOpen hands them to
// libavformat as callbacks; both get the movie back through opaque.
int ioRead(void* opaque, uint8_t* buf, int size);
int64_t ioSeek(void* opaque, int64_t offset, int whence);
}  // namespace

// Everything one open movie owns. hostMovieOpen zero-initialises it, so hostMovieClose can take it
// at any stage of being built. packet and frame are reused for each read; frame serves both the
// picture and the sound decoder, so each use must unreference it before the next.
struct HostMovie {
    HostMovieIo io;
    // Offset of the next byte the source will deliver, kept here because HostMovieIo has no call
    // that reports it; ioSeek needs it for SEEK_CUR.
    int64_t position;
    AVIOContext* avio;
    AVFormatContext* format;
    AVCodecContext* video;
    AVCodecContext* audio;
    int videoIndex, audioIndex;
    SwsContext* scaler;
    SwrContext* resampler;
    int audioRate;
    HostMovieAudioSink sink;
    void* sinkContext;
    AVPacket* packet;
    AVFrame* frame;
    int pixels;
    // Compared with each decoded frame's format, so the scaler is rebuilt when the stream turns
    // out to differ from what its header promised.
    int scalerFrom;  // the decoder's picture format the scaler was made for
    std::vector<uint8_t> scaled;   // top row first, as the decoder gives it
    std::vector<uint8_t> picture;  // bottom row first
    int pitch;
    std::vector<int16_t> sound;
    // Two stages of the end: readEnded means the container has no more packets, videoFlushed that
    // the decoders have been told so and are giving up the frames they held back.
    bool readEnded, videoFlushed;
    int framesAsked;
};

namespace {

int ioRead(void* opaque, uint8_t* buf, int size) {
    auto* m = static_cast<HostMovie*>(opaque);
    int32_t n = m->io.read(m->io.context, buf, size);
    if (n < 0) return AVERROR(EIO);
    // The source reports its end as 0, but libavformat wants AVERROR_EOF from a read callback, so
    // the two are translated here.
    if (n == 0) return AVERROR_EOF;
    m->position += n;
    return n;
}

int64_t ioSeek(void* opaque, int64_t offset, int whence) {
    auto* m = static_cast<HostMovie*>(opaque);
    // Without a size callback the size is -1, which tells libavformat it is unknown and makes
    // SEEK_END refuse below.
    int64_t size = m->io.size ? m->io.size(m->io.context) : -1;
    // AVSEEK_SIZE is a question, not a move: it must be answered before the switch and without
    // touching the position.
    if (whence & AVSEEK_SIZE) return size;
    int64_t to;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: to = offset; break;
        case SEEK_CUR: to = m->position + offset; break;
        case SEEK_END:
            if (size < 0) return -1;
            to = size + offset;
            break;
        default: return -1;
    }
    if (to < 0 || !m->io.seek || !m->io.seek(m->io.context, to)) return -1;
    // Moved only after the source has accepted the seek, so a refused one leaves position matching
    // the source.
    m->position = to;
    return to;
}

// Opens a decoder for one stream, or returns null with nothing left allocated. The caller owns the
// context.
AVCodecContext* openDecoder(AVStream* st) {
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c) return nullptr;
    if (avcodec_parameters_to_context(c, st->codecpar) < 0 || avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

AVPixelFormat avPixels(int pixels) {
    switch (pixels) {
        case HOST_MOVIE_RGB565: return AV_PIX_FMT_RGB565LE;
        case HOST_MOVIE_RGB555: return AV_PIX_FMT_RGB555LE;
        // BGRA names the byte order in memory; read as a little-endian word, those bytes are
        // A8R8G8B8.
        default: return AV_PIX_FMT_BGRA;
    }
}

// Rebuilds the scaler and both picture buffers for the current size and m->pixels; from is the
// decoder's format. Size stays the same, so only the layout is converted. A 320-pixel row has a
// pitch of 1280 bytes in RGB32 and 640 in the two 16-bit layouts. Reassigning the buffers may move
// them, so a picture handed out earlier must not be used afterwards.
bool makeScaler(HostMovie* m, int from) {
    sws_freeContext(m->scaler);
    m->scalerFrom = from;
    m->scaler = sws_getContext(m->video->width, m->video->height, static_cast<AVPixelFormat>(from), m->video->width,
                               m->video->height, avPixels(m->pixels), SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m->scaler) return false;
    m->pitch = m->video->width * (m->pixels == HOST_MOVIE_RGB32 ? 4 : 2);
    m->scaled.assign(static_cast<size_t>(m->pitch) * m->video->height, 0);
    m->picture.assign(m->scaled.size(), 0);
    return true;
}

// Sets up conversion from whatever the sound decoder produces to interleaved 16-bit stereo at
// audioRate. A stream that doesn't state its channel layout gets the default one for its channel
// count, or stereo when even the count is missing.
bool openResampler(HostMovie* m) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Zeroed: the copy frees whatever the destination held, so stack garbage
    // would be freed as a channel map.
    AVChannelLayout in{};
    if (m->audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || m->audio->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&in, m->audio->ch_layout.nb_channels > 0 ? m->audio->ch_layout.nb_channels : 2);
    else if (av_channel_layout_copy(&in, &m->audio->ch_layout) < 0)
        return false;
    int r = swr_alloc_set_opts2(&m->resampler, &stereo, AV_SAMPLE_FMT_S16, m->audioRate, &in, m->audio->sample_fmt,
                                m->audio->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    return r >= 0 && swr_init(m->resampler) >= 0;
}

// Converts one decoded sound frame and passes it to the sink straight away, on the thread that
// called hostMovieNextFrame.
void deliverSound(HostMovie* m, const AVFrame* f) {
    if (!m->resampler || !m->sink) return;
    // An upper bound that includes samples the resampler still holds from earlier frames; the
    // count really produced is n, and only that many reach the sink.
    int most = swr_get_out_samples(m->resampler, f->nb_samples);
    if (most <= 0) return;
    // Two values per stereo frame.
    m->sound.resize(static_cast<size_t>(most) * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(m->sound.data());
    int n = swr_convert(m->resampler, &out, most, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    if (n > 0) m->sink(m->sinkContext, m->sound.data(), n);
}

// Decodes one sound packet (or flushes with none); errors in the sound are
// not fatal to the picture.
void decodeSound(HostMovie* m, const AVPacket* p) {
    if (!m->audio || avcodec_send_packet(m->audio, p) < 0) return;
    // One packet may yield several frames or none, so the decoder is drained after each send.
    while (avcodec_receive_frame(m->audio, m->frame) >= 0) {
        deliverSound(m, m->frame);
        av_frame_unref(m->frame);
    }
}

// Time of a picture in microseconds from the start of its stream; 0 when it has no timestamp. With
// a time base of 1/90000, a timestamp 3600 past start_time gives 40000.
int64_t ptsUs(HostMovie* m, const AVFrame* f) {
    const AVStream* st = m->format->streams[m->videoIndex];
    int64_t t = f->best_effort_timestamp;
    if (t == AV_NOPTS_VALUE) return 0;
    if (st->start_time != AV_NOPTS_VALUE) t -= st->start_time;
    return av_rescale_q(t, st->time_base, AVRational{1, 1000000});
}

}  // namespace

bool hostMovieAvailable() { return true; }

// Builds the movie step by step. Once the object exists, each failure goes through hostMovieClose,
// which frees whatever has been made so far. Trouble with the sound alone doesn't refuse the
// movie.
HostMovie* hostMovieOpen(const HostMovieIo* io, int audioRate, HostMovieAudioSink sink, void* sinkContext) {
    if (!io || !io->read || hostMovieFaults.openFails) return nullptr;
    av_log_set_level(AV_LOG_ERROR);
    auto* m = new (std::nothrow) HostMovie{};
    if (!m) return nullptr;
    m->io = *io;
    // 0 is a valid stream index, so "no stream" has to be -1.
    m->videoIndex = m->audioIndex = -1;
    m->audioRate = audioRate;
    m->sink = sink;
    m->sinkContext = sinkContext;
    // Comes from av_malloc because libavformat may free this buffer and put another in its place.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBuffer));
    // Passing no seek callback marks the source as unseekable.
    m->avio = buffer ? avio_alloc_context(buffer, kIoBuffer, 0, m, ioRead, nullptr, io->seek ? ioSeek : nullptr)
                     : nullptr;
    if (!m->avio) {
        av_free(buffer);
        hostMovieClose(m);
        return nullptr;
    }
    m->format = avformat_alloc_context();
    if (!m->format) {
        hostMovieClose(m);
        return nullptr;
    }
    m->format->pb = m->avio;
    // Keeps libavformat from closing the AVIOContext, which hostMovieClose frees itself.
    m->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&m->format, nullptr, nullptr, nullptr) < 0) {
        m->format = nullptr;  // freed by the failed open
        hostMovieClose(m);
        return nullptr;
    }
    if (avformat_find_stream_info(m->format, nullptr) < 0) {
        hostMovieClose(m);
        return nullptr;
    }
    m->videoIndex = av_find_best_stream(m->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // The order matters: the index is checked before it picks a stream, and the decoder before its
    // size is read.
    if (m->videoIndex < 0 || !(m->video = openDecoder(m->format->streams[m->videoIndex])) || m->video->width <= 0 ||
        m->video->height <= 0) {
        hostMovieClose(m);
        return nullptr;
    }
    if (audioRate > 0 && sink) {
        // Naming the picture stream as related prefers sound that belongs to the same programme.
        m->audioIndex = av_find_best_stream(m->format, AVMEDIA_TYPE_AUDIO, -1, m->videoIndex, nullptr, 0);
        if (m->audioIndex >= 0) m->audio = openDecoder(m->format->streams[m->audioIndex]);
        // Sound that can't be resampled is dropped whole, so m->audio being set means the
        // resampler is ready and hostMovieGetInfo can report hasAudio from it.
        if (m->audio && !openResampler(m)) {
            avcodec_free_context(&m->audio);
            swr_free(&m->resampler);
        }
        // -1 matches no packet, so hostMovieNextFrame discards the sound packets undecoded.
        if (!m->audio) m->audioIndex = -1;
    }
    m->packet = av_packet_alloc();
    m->frame = av_frame_alloc();
    m->pixels = HOST_MOVIE_RGB32;
    if (!m->packet || !m->frame || !makeScaler(m, m->video->pix_fmt)) {
        hostMovieClose(m);
        return nullptr;
    }
    return m;
}

bool hostMovieGetInfo(HostMovie* m, HostMovieInfo* out) {
    if (!m || !out) return false;
    const AVStream* st = m->format->streams[m->videoIndex];
    // The average rate is preferred; r_frame_rate stands in when the container gives no average. A
    // denominator that isn't positive is reported as 1, so callers can divide by it.
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    *out = HostMovieInfo{m->video->width, m->video->height, rate.num, rate.den > 0 ? rate.den : 1, m->audio != nullptr};
    return true;
}

bool hostMovieSetPixels(HostMovie* m, int pixels) {
    // The range check relies on the layouts being numbered 0 to 2 without gaps.
    if (!m || pixels < HOST_MOVIE_RGB32 || pixels > HOST_MOVIE_RGB555) return false;
    m->pixels = pixels;
    return makeScaler(m, m->scalerFrom);
}

// Gets the next picture by asking the decoder first and feeding it one packet only when it wants
// more. Sound packets met in between are decoded on the way, so the sink may be called several
// times before this returns.
int hostMovieNextFrame(HostMovie* m, HostMovieFrame* out) {
    if (!m || !out) return HOST_MOVIE_ERROR;
    // Counts calls, not pictures delivered. With failAtFrame 3, the first two calls run normally
    // and the third and later ones fail.
    m->framesAsked++;
    if (hostMovieFaults.failAtFrame > 0 && m->framesAsked >= hostMovieFaults.failAtFrame) return HOST_MOVIE_ERROR;
    for (;;) {
        int r = avcodec_receive_frame(m->video, m->frame);
        if (r >= 0) {
            // A picture whose size changed mid-stream is not this movie's any more.
            if (m->frame->width != m->video->width || m->frame->height != m->video->height ||
                m->frame->width * (m->pixels == HOST_MOVIE_RGB32 ? 4 : 2) != m->pitch) {
                av_frame_unref(m->frame);
                return HOST_MOVIE_ERROR;
            }
            if (m->frame->format != m->scalerFrom && !makeScaler(m, m->frame->format)) {
                av_frame_unref(m->frame);
                return HOST_MOVIE_ERROR;
            }
            // All three output layouts are packed, so only the first plane is used.
            uint8_t* dst[4] = {m->scaled.data(), nullptr, nullptr, nullptr};
            int dstPitch[4] = {m->pitch, 0, 0, 0};
            sws_scale(m->scaler, m->frame->data, m->frame->linesize, 0, m->frame->height, dst, dstPitch);
            const size_t row = static_cast<size_t>(m->pitch);
            const int h = m->frame->height;
            // Turns the picture upside down: with 240 rows, scaled row 0 becomes picture row 239.
            for (int y = 0; y < h; y++)
                std::memcpy(&m->picture[row * static_cast<size_t>(h - 1 - y)], &m->scaled[row * static_cast<size_t>(y)], row);
            *out = HostMovieFrame{m->picture.data(), m->pitch, m->frame->width, m->frame->height, ptsUs(m, m->frame)};
            av_frame_unref(m->frame);
            return HOST_MOVIE_FRAME;
        }
        if (r == AVERROR_EOF) return HOST_MOVIE_END;
        if (r != AVERROR(EAGAIN)) return HOST_MOVIE_ERROR;
        if (m->readEnded) {
            // A second request for input after the flush can't be met; ending here keeps the loop
            // from spinning.
            if (m->videoFlushed) return HOST_MOVIE_END;
            m->videoFlushed = true;
            // A null packet starts draining: frames held back for reordering now come out of
            // avcodec_receive_frame on the next rounds.
            avcodec_send_packet(m->video, nullptr);
            decodeSound(m, nullptr);
            continue;
        }
        r = av_read_frame(m->format, m->packet);
        if (r < 0) {
            // Demuxers don't all report the end as AVERROR_EOF, so another error also counts as
            // the end once avio_feof is set.
            if (r != AVERROR_EOF && !avio_feof(m->avio)) return HOST_MOVIE_ERROR;
            m->readEnded = true;
            continue;
        }
        if (m->packet->stream_index == m->videoIndex) {
            r = avcodec_send_packet(m->video, m->packet);
            av_packet_unref(m->packet);
            // A damaged packet is skipped and decoding goes on with the next one; other errors end
            // the call.
            if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_INVALIDDATA) return HOST_MOVIE_ERROR;
        } else {
            if (m->packet->stream_index == m->audioIndex) decodeSound(m, m->packet);
            av_packet_unref(m->packet);
        }
    }
}

// Frees the movie at any stage of construction; null is ignored. The format goes before avio
// because its pb points there.
void hostMovieClose(HostMovie* m) {
    if (!m) return;
    av_frame_free(&m->frame);
    av_packet_free(&m->packet);
    sws_freeContext(m->scaler);
    swr_free(&m->resampler);
    avcodec_free_context(&m->video);
    avcodec_free_context(&m->audio);
    if (m->format) avformat_close_input(&m->format);
    if (m->avio) {
        // Freed through avio->buffer, not the pointer first allocated, since libavformat may have
        // replaced it; avio_context_free doesn't free the buffer.
        av_freep(&m->avio->buffer);
        avio_context_free(&m->avio);
    }
    delete m;
}

#else

// hostMovieOpen returns null in this build, so no HostMovie is ever made and the other calls need
// only a fixed refusal.
struct HostMovie {};
bool hostMovieAvailable() { return false; }
HostMovie* hostMovieOpen(const HostMovieIo*, int, HostMovieAudioSink, void*) { return nullptr; }
bool hostMovieGetInfo(HostMovie*, HostMovieInfo*) { return false; }
bool hostMovieSetPixels(HostMovie*, int) { return false; }
int hostMovieNextFrame(HostMovie*, HostMovieFrame*) { return HOST_MOVIE_ERROR; }
void hostMovieClose(HostMovie*) {}

#endif
