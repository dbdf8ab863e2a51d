// Writes the intro movie: gen_movie OUTPUT_FILE
// H.264 video and AAC sound in an MP4 container, encoded through FFmpeg's
// libraries from the frames and samples of assetgen/Movie; or, for an OUTPUT_FILE
// ending in ".webm" (the copy for web browsers, which all play it), VP9 video and
// Vorbis sound in WebM. One encoder thread and fixed settings keep the file the
// same from build to build.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "assetgen/Movie.h"

using namespace gr::assetgen;

namespace {

std::string averr(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Prints the message, followed by FFmpeg's own text when the code is nonzero, and always returns
// false so that callers can report and fail in one expression.
bool fail(const std::string& what, int code = 0) {
    std::fprintf(stderr, "gen_movie: %s%s%s\n", what.c_str(), code ? ": " : "", code ? averr(code).c_str() : "");
    return false;
}

// Owns the codec context only; the AVStream belongs to the format context. The destructor also
// works when setup stopped early, since avcodec_free_context accepts a null context. Don't copy
// it: both copies would free the same context.
struct Stream {
    AVStream* stream = nullptr;
    AVCodecContext* ctx = nullptr;
    ~Stream() { avcodec_free_context(&ctx); }
};

// Sends one frame (or nullptr to drain) and writes every packet the encoder gives back.
bool encode(AVFormatContext* oc, Stream& s, AVFrame* frame) {
    int rc = avcodec_send_frame(s.ctx, frame);
    if (rc < 0) return fail("encoding failed", rc);
    AVPacket* pkt = av_packet_alloc();
    while (true) {
        // One frame may give no packet or several. EAGAIN means the encoder wants more input, EOF
        // that draining after a null frame is complete; both end the loop normally.
        rc = avcodec_receive_packet(s.ctx, pkt);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
        if (rc < 0) {
            av_packet_free(&pkt);
            return fail("encoding failed", rc);
        }
        // Packets carry the encoder's time base, but writing the header may have changed the
        // stream's. With 1/25 and 1/1000, for example, a stamp of 3 becomes 120.
        av_packet_rescale_ts(pkt, s.ctx->time_base, s.stream->time_base);
        pkt->stream_index = s.stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the same one can
        // be received into again.
        rc = av_interleaved_write_frame(oc, pkt);
        if (rc < 0) {
            av_packet_free(&pkt);
            return fail("writing failed", rc);
        }
    }
    av_packet_free(&pkt);
    return true;
}

bool addVideo(AVFormatContext* oc, Stream& s, bool webm) {
    // H.264 where the libraries have it; otherwise the plain MPEG-4 video encoder, which every FFmpeg build has.
    const AVCodec* codec = webm ? avcodec_find_encoder_by_name("libvpx-vp9") : avcodec_find_encoder_by_name("libx264");
    // Only MP4 output falls back; WebM doesn't carry MPEG-4 video, so a missing VP9 encoder is an
    // error.
    if (!codec && !webm) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return fail(webm ? "no VP9 encoder (libvpx-vp9)" : "no video encoder");
    s.stream = avformat_new_stream(oc, nullptr);
    s.ctx = avcodec_alloc_context3(codec);
    s.ctx->width = MovieSpec::kWidth;
    s.ctx->height = MovieSpec::kHeight;
    // One tick is one frame, which lets writeVideo use the frame index as the time stamp.
    s.ctx->time_base = {1, MovieSpec::kFps};
    s.ctx->framerate = {MovieSpec::kFps, 1};
    s.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most one second passes between keyframes.
    s.ctx->gop_size = MovieSpec::kFps;
    // Without B-frames, packets leave the encoder in display order.
    s.ctx->max_b_frames = 0;
    s.ctx->thread_count = 1;
    // The options are private to each encoder, so the branch follows the codec actually found; the
    // MPEG-4 fallback gets a plain bit rate instead.
    if (codec->id == AV_CODEC_ID_H264) {
        av_opt_set(s.ctx->priv_data, "preset", "medium", 0);
        av_opt_set(s.ctx->priv_data, "crf", "20", 0);
    } else if (codec->id == AV_CODEC_ID_VP9) {
        // Constant quality (crf with no bit rate cap), a one-pass speed that takes seconds, not minutes.
        s.ctx->bit_rate = 0;
        av_opt_set(s.ctx->priv_data, "crf", "31", 0);
        av_opt_set(s.ctx->priv_data, "deadline", "good", 0);
        av_opt_set(s.ctx->priv_data, "cpu-used", "4", 0);
        av_opt_set(s.ctx->priv_data, "row-mt", "0", 0);
    } else {
        s.ctx->bit_rate = 1500000;
    }
    // Some containers hold the codec headers once, in their own header. The flag must be set
    // before avcodec_open2, which prepares those headers.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) s.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(s.ctx, codec, nullptr);
    if (rc < 0) return fail("cannot open the video encoder", rc);
    s.stream->time_base = s.ctx->time_base;
    // Has to follow the open, because the copied parameters include the headers the encoder made
    // there.
    return avcodec_parameters_from_context(s.stream->codecpar, s.ctx) >= 0 || fail("video parameters");
}

bool addAudio(AVFormatContext* oc, Stream& s, bool webm) {
    const AVCodec* codec = webm ? avcodec_find_encoder_by_name("libvorbis") : avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail(webm ? "no Vorbis encoder (libvorbis)" : "no AAC encoder");
    s.stream = avformat_new_stream(oc, nullptr);
    s.ctx = avcodec_alloc_context3(codec);
    // Planar float: each channel has its own buffer, which is why writeAudio fills data[0] and
    // data[1] separately.
    s.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s.ctx->sample_rate = MovieSpec::kSampleRate;
    av_channel_layout_default(&s.ctx->ch_layout, 2);
    s.ctx->bit_rate = 128000;
    // One tick is one sample, matching the stamps set in writeAudio.
    s.ctx->time_base = {1, MovieSpec::kSampleRate};
    if (oc->oformat->flags & AVFMT_GLOBALHEADER) s.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(s.ctx, codec, nullptr);
    if (rc < 0) return fail("cannot open the audio encoder", rc);
    s.stream->time_base = s.ctx->time_base;
    return avcodec_parameters_from_context(s.stream->codecpar, s.ctx) >= 0 || fail("audio parameters");
}

bool writeVideo(AVFormatContext* oc, Stream& s) {
    AVFrame* frame = av_frame_alloc();
    frame->format = s.ctx->pix_fmt;
    frame->width = s.ctx->width;
    frame->height = s.ctx->height;
    if (av_frame_get_buffer(frame, 0) < 0) return fail("no frame memory");
    SwsContext* sws = sws_getContext(MovieSpec::kWidth, MovieSpec::kHeight, AV_PIX_FMT_RGBA, MovieSpec::kWidth,
                                     MovieSpec::kHeight, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(MovieSpec::kWidth) * MovieSpec::kHeight * 4);
    Image img;
    bool ok = sws != nullptr;
    for (int i = 0; ok && i < MovieSpec::frameCount(); ++i) {
        movieFrame(img, static_cast<float>(i) / MovieSpec::kFps);
        for (std::size_t p = 0; p < img.pixels.size(); ++p)
            for (int c = 0; c < 4; ++c) {
                // Alpha is forced to opaque. Colours are clamped before scaling so that they fit a
                // byte: 0.5 becomes 128 and 1.7 becomes 255.
                float v = c == 3 ? 1.0f : img.pixels[p][c];
                rgba[p * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
        // The encoder may still hold a reference to the last picture; this gives the frame a
        // buffer of its own then, so the scaler can't overwrite pixels in use.
        av_frame_make_writable(frame);
        const std::uint8_t* src[1] = {rgba.data()};
        const int srcStride[1] = {MovieSpec::kWidth * 4};
        sws_scale(sws, src, srcStride, 0, MovieSpec::kHeight, frame->data, frame->linesize);
        frame->pts = i;
        ok = encode(oc, s, frame);
    }
    // The null frame flushes pictures still held in the encoder. It accepts no frames afterwards,
    // so this comes once, after the loop.
    if (ok) ok = encode(oc, s, nullptr);
    sws_freeContext(sws);
    av_frame_free(&frame);
    return ok;
}

bool writeAudio(AVFormatContext* oc, Stream& s) {
    std::vector<float> pcm = movieSound();
    // The samples are interleaved stereo, so half their number is the count per channel.
    const int total = static_cast<int>(pcm.size() / 2);
    // An encoder with a fixed frame size must be fed exactly that many samples; zero means it
    // takes varying sizes, and 1024 is used.
    const int chunk = s.ctx->frame_size > 0 ? s.ctx->frame_size : 1024;
    AVFrame* frame = av_frame_alloc();
    frame->format = s.ctx->sample_fmt;
    frame->nb_samples = chunk;
    frame->sample_rate = s.ctx->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &s.ctx->ch_layout);
    if (av_frame_get_buffer(frame, 0) < 0) return fail("no audio frame memory");
    bool ok = true;
    for (int start = 0; ok && start < total; start += chunk) {
        av_frame_make_writable(frame);
        auto* left = reinterpret_cast<float*>(frame->data[0]);
        auto* right = reinterpret_cast<float*>(frame->data[1]);
        // The last chunk is filled up with silence. With 2500 samples and chunks of 1024, the
        // third starts at 2048 and holds 452 samples and 572 zeros.
        for (int i = 0; i < chunk; ++i) {
            int k = start + i;
            left[i] = k < total ? pcm[static_cast<std::size_t>(k) * 2] : 0.0f;
            right[i] = k < total ? pcm[static_cast<std::size_t>(k) * 2 + 1] : 0.0f;
        }
        frame->pts = start;
        ok = encode(oc, s, frame);
    }
    if (ok) ok = encode(oc, s, nullptr);
    av_frame_free(&frame);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_movie OUTPUT_FILE\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    const std::string out = argv[1];
    AVFormatContext* oc = nullptr;
    // The length test keeps the subtraction from wrapping on short names and leaves a bare ".webm"
    // as MP4.
    const bool webm = out.size() > 5 && out.compare(out.size() - 5, 5, ".webm") == 0;
    int rc = avformat_alloc_output_context2(&oc, nullptr, webm ? "webm" : "mp4", out.c_str());
    // The comma operator prints the error through fail, then returns 1 as the exit code.
    if (rc < 0 || !oc) return fail("cannot make the container", rc), 1;
    av_dict_set(&oc->metadata, "title", "Gunroad", 0);
    oc->flags |= AVFMT_FLAG_BITEXACT;  // no encoder version or time stamps in the file
    bool ok;
    {
        // This scope frees both codec contexts before the format context goes. Within it the order
        // is fixed: add both streams, open the file, write the header, then packets, then the
        // trailer.
        Stream video, audio;
        ok = addVideo(oc, video, webm) && addAudio(oc, audio, webm);
        if (ok && (rc = avio_open(&oc->pb, out.c_str(), AVIO_FLAG_WRITE)) < 0) ok = fail("cannot open " + out, rc);
        if (ok && (rc = avformat_write_header(oc, nullptr)) < 0) ok = fail("cannot write the header", rc);
        // Sound first, then pictures: the muxer interleaves them by time.
        if (ok) ok = writeAudio(oc, audio) && writeVideo(oc, video);
        if (ok && (rc = av_write_trailer(oc)) < 0) ok = fail("cannot finish the file", rc);
    }
    // The pointer is still null when setup failed before the file was opened.
    if (oc->pb) avio_closep(&oc->pb);
    avformat_free_context(oc);
    if (!ok) {
        // Keeps a half-written movie from staying at the output path.
        std::remove(out.c_str());
        return 1;
    }
    std::printf("gen_movie: wrote %s (%d frames)\n", out.c_str(), MovieSpec::frameCount());
    return 0;
}
