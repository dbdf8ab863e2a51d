/*
 * Decodes a movie with FFmpeg: packets read from the file go into the video decoder, and the
 * frames that come out are converted to RGBA. A successful open() must come first; it sets up the
 * reader, decoder and converter that nextFrame() then moves forward one picture per call.
 * decodeSound() needs the movie open too, but reads the file through a second reader and decoder,
 * so it does not disturb the pictures. The factory at the end must keep the name held in
 * kMovieSourceFactory, by which the plugin loader looks it up.
 */
#include "platform/video/ffmpeg/MovieDecoder.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace gr {

namespace {

std::string averr(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Opens a decoder for one stream of an opened file.
AVCodecContext* openDecoder(AVFormatContext* fmt, int stream, std::string& error) {
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        error = std::string("no decoder for ") + avcodec_get_name(par->codec_id);
        return nullptr;
    }
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    // A failed allocation becomes an error code, so it shares the failure path below; freeing a
    // null context there does nothing.
    int rc = ctx ? avcodec_parameters_to_context(ctx, par) : AVERROR(ENOMEM);
    if (rc >= 0) {
        ctx->thread_count = 1;  // one picture at a time is plenty for a title sequence
        rc = avcodec_open2(ctx, codec, nullptr);
    }
    if (rc < 0) {
        error = "cannot open the " + std::string(avcodec_get_name(par->codec_id)) + " decoder: " + averr(rc);
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

MovieDecoder::~MovieDecoder() { close(); }

// Works on a fresh or half-opened object too, which the failure paths of open() rely on: FFmpeg's
// free functions accept null. All but sws_freeContext also reset the pointer they are given, and a
// null format_ is what makes isOpen() false.
void MovieDecoder::close() {
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
    videoStream_ = audioStream_ = -1;
    width_ = height_ = 0;
    draining_ = ended_ = false;
}

bool MovieDecoder::open(const std::filesystem::path& file, std::string& error) {
    close();
    // Kept because decodeSound() opens the same path again.
    file_ = file;
    av_log_set_level(AV_LOG_FATAL);  // FFmpeg's own chatter stays out of the game's log; we report what matters
    int rc = avformat_open_input(&format_, file.string().c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open: " + averr(rc);
        format_ = nullptr;
        return false;
    }
    rc = avformat_find_stream_info(format_, nullptr);
    if (rc < 0) {
        error = "no readable streams: " + averr(rc);
        close();
        return false;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) {
        error = "no picture stream";
        close();
        return false;
    }
    // Prefers a sound track that belongs with the chosen picture stream. Having none is no error:
    // the movie then plays silent.
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ < 0) audioStream_ = -1;
    video_ = openDecoder(format_, videoStream_, error);
    if (!video_) {
        close();
        return false;
    }
    width_ = video_->width;
    height_ = video_->height;
    // Checked before any picture buffer is sized from it: the largest allowed picture takes 4096 *
    // 4096 * 4 bytes, 64 MiB.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
        error = "picture size " + std::to_string(width_) + "x" + std::to_string(height_) + " is not usable";
        close();
        return false;
    }
    AVStream* vs = format_->streams[videoStream_];
    timeBase_ = av_q2d(vs->time_base);
    AVRational fr = av_guess_frame_rate(format_, vs, nullptr);
    // Must not be zero: receiveFrame() divides by it when a picture carries no time.
    frameRate_ = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 30.0;
    // The container counts in microseconds, so 2500000 is 2.5 seconds. An unknown length is a
    // negative marker and becomes 0.
    duration_ = format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0.0;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    sws_ = sws_getContext(width_, height_, video_->pix_fmt, width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                          nullptr, nullptr);
    if (!frame_ || !packet_ || !sws_) {
        error = "cannot convert its pictures";
        close();
        return false;
    }
    error_.clear();
    lastSeconds_ = 0.0;
    return true;
}

// Takes one picture from the decoder if it has one ready. The result only says whether the stream
// is still usable; `got` says whether a picture was written. True without a picture means that the
// decoder wants more packets or, with ended_ set, that the movie is over.
bool MovieDecoder::receiveFrame(std::vector<std::uint8_t>& rgba, double& seconds, bool& got) {
    got = false;
    int rc = avcodec_receive_frame(video_, frame_);
    if (rc == AVERROR(EAGAIN)) return true;
    if (rc == AVERROR_EOF) {
        ended_ = true;
        return true;
    }
    if (rc < 0) {
        error_ = "broken picture: " + averr(rc);
        return false;
    }
    if (frame_->width != width_ || frame_->height != height_ || frame_->format != video_->pix_fmt) {
        // A stream that changes size midway: convert from what it is now, into the size it started with.
        sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format),
                                    width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) {
            error_ = "cannot convert a picture";
            av_frame_unref(frame_);
            return false;
        }
    }
    const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (rgba.size() != bytes) rgba.resize(bytes);
    // Written from the last row up with a negative stride: the picture lands bottom row first.
    std::uint8_t* dst[1] = {rgba.data() + (static_cast<std::size_t>(height_) - 1) * static_cast<std::size_t>(width_) * 4};
    // For a picture 4 wide and 3 high the stride is -16 and the start is byte 32, so the rows land
    // at 32, 16 and 0.
    const int dstStride[1] = {-width_ * 4};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
    std::int64_t pts = frame_->best_effort_timestamp;
    // A picture without a time is placed one frame after the one before it: at 25 frames a second,
    // 2.00 is followed by 2.04.
    seconds = pts != AV_NOPTS_VALUE ? static_cast<double>(pts) * timeBase_ : lastSeconds_ + 1.0 / frameRate_;
    lastSeconds_ = seconds;
    av_frame_unref(frame_);
    got = true;
    return true;
}

// Asks the decoder before reading the file, because packets and pictures do not pair up: a packet
// may give no picture yet, and the decoder may hold several back to put them in order.
bool MovieDecoder::nextFrame(std::vector<std::uint8_t>& rgba, double& seconds) {
    if (!isOpen() || ended_) return false;
    while (true) {
        bool got = false;
        if (!receiveFrame(rgba, seconds, got)) return false;
        if (got) return true;
        if (ended_) return false;
        // Nothing is left to feed; the loop only empties the decoder until it reports its end.
        if (draining_) continue;
        int rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // End of file (or a read error, which ends the movie the same way): let the decoder give up what it holds.
            if (rc != AVERROR_EOF) error_ = "read failed: " + averr(rc);
            draining_ = true;
            // A null packet tells the decoder that no more will come: it hands out the pictures it
            // still holds, then reports the end, which sets ended_.
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        // Packets of other streams, sound included, are dropped here.
        if (packet_->stream_index == videoStream_) {
            rc = avcodec_send_packet(video_, packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN)) {
                av_packet_unref(packet_);
                error_ = "broken picture data: " + averr(rc);
                return false;
            }
        }
        av_packet_unref(packet_);
    }
}

// Everything it allocates is local and released before each return, and `out` is left empty on
// failure.
bool MovieDecoder::decodeSound(int rate, std::vector<std::int16_t>& out, std::string& error) {
    out.clear();
    if (!isOpen()) {
        error = "no movie open";
        return false;
    }
    if (audioStream_ < 0) return true;
    // A second reader of the same file: the picture reader keeps its place.
    AVFormatContext* fmt = nullptr;
    int rc = avformat_open_input(&fmt, file_.string().c_str(), nullptr, nullptr);
    if (rc < 0 || (rc = avformat_find_stream_info(fmt, nullptr)) < 0) {
        error = "cannot read the sound: " + averr(rc);
        avformat_close_input(&fmt);
        return false;
    }
    AVCodecContext* dec = openDecoder(fmt, audioStream_, error);
    if (!dec) {
        avformat_close_input(&fmt);
        return false;
    }
    SwrContext* swr = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    rc = swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, rate, &dec->ch_layout, dec->sample_fmt,
                             dec->sample_rate, 0, nullptr);
    if (rc < 0 || swr_init(swr) < 0) {
        error = "cannot convert the sound";
        swr_free(&swr);
        avcodec_free_context(&dec);
        avformat_close_input(&fmt);
        return false;
    }
    // Counts single values, two per moment of sound: at 48000 Hz the limit is 900 * 48000 * 2 =
    // 86400000 values.
    const std::size_t maxSamples = static_cast<std::size_t>(kMaxSoundSeconds * rate) * 2;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool ok = true;
    auto drain = [&]() {
        while (ok) {
            int r = avcodec_receive_frame(dec, frame);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
            if (r < 0) {
                error = "broken sound: " + averr(r);
                ok = false;
                return;
            }
            // An upper bound per channel, including what the resampler still holds. The buffer
            // grows by that much and is then cut to what was really written: room for 1200 with
            // 1100 converted leaves 2200 new values.
            int room = swr_get_out_samples(swr, frame->nb_samples);
            std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(room) * 2);
            auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
            int n = swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            out.resize(at + static_cast<std::size_t>(std::max(n, 0)) * 2);
            av_frame_unref(frame);
        }
    };
    // The limit is looked at between packets, so the last one can overshoot it; the cut after the
    // loop makes the length exact.
    while (ok && out.size() < maxSamples && av_read_frame(fmt, pkt) >= 0) {
        // A packet the decoder refuses is passed over and the sound goes on; only an error while
        // taking frames out ends it.
        if (pkt->stream_index == audioStream_ && avcodec_send_packet(dec, pkt) >= 0) drain();
        av_packet_unref(pkt);
    }
    if (ok) {
        // Flushes the decoder, so that the frames it still holds at the end of the track are not
        // lost.
        avcodec_send_packet(dec, nullptr);
        drain();
    }
    if (out.size() > maxSamples) out.resize(maxSamples);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    swr_free(&swr);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
    // Half a sound track is not handed out.
    if (!ok) out.clear();
    return ok;
}

// The plugin's entry point.
extern "C" __attribute__((visibility("default"))) MovieSource* gunroad_new_movie_source() { return new MovieDecoder(); }

}  // namespace gr
