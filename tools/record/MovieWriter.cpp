// MovieWriter: libavformat muxes, libavcodec encodes (libx264 and FFmpeg's AAC), and
// Bt709Converter (or libswscale, for a supersampled picture) converts RGB to
// limited-range BT.709 YUV. The encoders' delays are theirs to report: AAC's priming
// becomes an edit list (MP4) or a start offset, so sound and picture both start at
// time 0 of the file.
#include "MovieWriter.h"

#include <algorithm>
#include <chrono>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "Bt709Converter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Turns raw pictures and 16-bit sound into one muxed movie file. Open sets up the container and
// both encoders, then creates the file and writes its header; it has to succeed before anything is
// written. WriteFrame converts into the reused picture_, WriteSound gathers samples in the reused
// sound_ until an audio frame is full, and both go through Encode, which passes packets to the
// muxer. Finish flushes what is left and writes the trailer, while Close only releases resources.
// Timestamps are running counts of pictures and samples kept here, not values from the caller.
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

std::string Reason(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

constexpr int kAudioBitRate = 192000;
// The pictures' bytes: B, G, R, A, the order the software renderer keeps its frames in,
// so reading them back is a copy (R, G, B, A costs it a swizzle of every pixel).
constexpr AVPixelFormat kFramePixelFormat = AV_PIX_FMT_BGRA;

} // namespace

// Releases without draining the encoders or writing a trailer, so a file is complete only if
// Finish succeeded before.
MovieWriter::~MovieWriter() {
    Close();
}

// Works after a partly failed Open as well as after Finish: the av free functions accept null and
// reset the pointers they are given. The streams have no free of their own because they belong to
// format_.
void MovieWriter::Close() {
    if (format_) {
        // avformat_free_context does not close the output, so this comes first. After a completed
        // Finish pb is already null and the step is skipped.
        if (format_->pb)
            avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
    }
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    // sws_freeContext takes the pointer by value, so unlike the others it has to be reset by hand.
    scaler_ = nullptr;
}

bool MovieWriter::Open(const MovieSettings& settings, std::string& error) {
    settings_ = settings;
    av_log_set_level(AV_LOG_ERROR); // the encoders' statistics are not for the user
    // The container is guessed from the final name, since the temporary name need not carry a
    // usable extension.
    int result = avformat_alloc_output_context2(&format_, nullptr, nullptr, settings.finalPath.c_str());
    if (result < 0 || !format_) {
        error = Reason(("no container for " + settings.finalPath).c_str(), result);
        return false;
    }
    // The MP4 muxer reopens the file by this name to move its index to the front.
    av_free(format_->url);
    // The context owns this string and frees it with FFmpeg's allocator, hence av_strdup and not a
    // pointer into settings.
    format_->url = av_strdup(settings.writePath.c_str());
    packet_ = av_packet_alloc();
    // Both streams must exist before the header is written, as it describes them. The file is not
    // created yet, so an encoder that fails to open leaves no new file behind.
    if (!packet_ || !OpenVideo(error) || !OpenAudio(error))
        return false;

    result = avio_open(&format_->pb, settings.writePath.c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        error = Reason(("cannot write " + settings.writePath).c_str(), result);
        return false;
    }
    AVDictionary* options = nullptr;
    if (std::strcmp(format_->oformat->name, "mp4") == 0)
        av_dict_set(&options, "movflags", "+faststart", 0); // playable while it downloads
    // The muxer may replace the streams' time bases here, which is why Encode rescales every
    // packet.
    result = avformat_write_header(format_, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = Reason("cannot start the file", result);
        return false;
    }
    headerWritten_ = true;
    return true;
}

bool MovieWriter::OpenVideo(std::string& error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    video_ = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!video_) {
        error = "no H.264 encoder in libavcodec";
        return false;
    }
    video_->width = settings_.width;
    video_->height = settings_.height;
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so a picture's timestamp is simply its index.
    video_->time_base = AVRational{1, settings_.fps};
    video_->framerate = AVRational{settings_.fps, 1};
    video_->sample_aspect_ratio = AVRational{1, 1};
    // These four values only label the stream; they convert nothing. They must agree with what
    // both conversion paths produce, or players show wrong colours.
    video_->color_range = AVCOL_RANGE_MPEG;
    video_->color_primaries = AVCOL_PRI_BT709;
    video_->color_trc = AVCOL_TRC_BT709;
    video_->colorspace = AVCOL_SPC_BT709;
    // Containers with this flag keep the codec headers once in their own header instead of in the
    // packets. The encoder must know before it opens, because it generates them then.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (!settings_.preset.empty())
        av_opt_set(video_->priv_data, "preset", settings_.preset.c_str(), 0);
    // Preset and crf are the encoder's private options and are read when it opens, so they have to
    // be set before avcodec_open2.
    av_opt_set_double(video_->priv_data, "crf", settings_.quality, 0);
    int result = avcodec_open2(video_, codec, nullptr);
    if (result < 0) {
        error = Reason("the H.264 encoder does not open", result);
        return false;
    }
    videoStream_ = avformat_new_stream(format_, nullptr);
    if (!videoStream_) {
        error = "no video stream";
        return false;
    }
    videoStream_->time_base = video_->time_base;
    videoStream_->avg_frame_rate = video_->framerate;
    // Copied only after the encoder is open, when its codec headers exist and can go along to the
    // muxer.
    avcodec_parameters_from_context(videoStream_->codecpar, video_);

    picture_ = av_frame_alloc();
    if (!picture_) {
        error = "out of memory";
        return false;
    }
    picture_->format = video_->pix_fmt;
    picture_->width = settings_.width;
    picture_->height = settings_.height;
    picture_->color_range = video_->color_range;
    picture_->color_primaries = video_->color_primaries;
    picture_->color_trc = video_->color_trc;
    picture_->colorspace = video_->colorspace;
    // Format and size must be set before this call, which derives the plane sizes from them.
    result = av_frame_get_buffer(picture_, 0);
    if (result < 0) {
        error = Reason("no picture buffer", result);
        return false;
    }
    // Pictures of the video's own size are converted by Bt709Converter. Supersampled
    // ones are averaged over each output pixel's area by swscale, the chroma taken from
    // the full-resolution input.
    const bool scaled =
        settings_.sourceWidth != settings_.width || settings_.sourceHeight != settings_.height;
    // scaler_ stays null here, and that is what WriteFrame tests to choose between the two
    // conversions.
    if (!scaled)
        return true;
    const int flags = SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP;
    scaler_ =
        sws_getContext(settings_.sourceWidth, settings_.sourceHeight, kFramePixelFormat, settings_.width,
                       settings_.height, AV_PIX_FMT_YUV420P, flags, nullptr, nullptr, nullptr);
    if (!scaler_) {
        error = "no picture converter for this size";
        return false;
    }
    // Full-range RGB in, limited-range BT.709 YUV out, as the stream is tagged.
    sws_setColorspaceDetails(scaler_, sws_getCoefficients(SWS_CS_ITU709), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    return true;
}

bool MovieWriter::OpenAudio(std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    audio_ = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!audio_) {
        error = "no AAC encoder in libavcodec";
        return false;
    }
    // Planar float: left and right lie in separate planes, data[0] and data[1], which WriteSound
    // fills side by side.
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->sample_rate = kSampleRate;
    av_channel_layout_default(&audio_->ch_layout, kChannels);
    audio_->bit_rate = kAudioBitRate;
    audio_->time_base = AVRational{1, kSampleRate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(audio_, codec, nullptr);
    if (result < 0) {
        error = Reason("the AAC encoder does not open", result);
        return false;
    }
    audioStream_ = avformat_new_stream(format_, nullptr);
    if (!audioStream_) {
        error = "no audio stream";
        return false;
    }
    audioStream_->time_base = audio_->time_base;
    avcodec_parameters_from_context(audioStream_->codecpar, audio_);

    sound_ = av_frame_alloc();
    if (!sound_) {
        error = "out of memory";
        return false;
    }
    sound_->format = audio_->sample_fmt;
    sound_->sample_rate = kSampleRate;
    // frame_size is known only once the encoder is open; for AAC it is normally 1024 samples per
    // channel.
    sound_->nb_samples = audio_->frame_size;
    av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
    result = av_frame_get_buffer(sound_, 0);
    if (result < 0) {
        error = Reason("no sound buffer", result);
        return false;
    }
    return true;
}

bool MovieWriter::WriteFrame(const uint8_t* bottomUpBgra, std::string& error) {
    const Clock::time_point start = Clock::now();
    // The encoder may still hold a reference to the previous picture's buffer. This call then
    // supplies another buffer, so that drawing the next picture cannot alter one that is waiting
    // to be encoded.
    int result = av_frame_make_writable(picture_);
    if (result < 0) {
        error = Reason("no picture buffer", result);
        return false;
    }
    if (scaler_) {
        // The last row first, stepping backwards: an upright picture without a copy.
        const int stride = settings_.sourceWidth * 4;
        // For a 1920x1080 source the stride is 7680 bytes and reading starts at row 1079, byte
        // 8286720, which is the top of the upright picture.
        const uint8_t* rows[1] = {bottomUpBgra + static_cast<size_t>(settings_.sourceHeight - 1) * stride};
        const int strides[1] = {-stride};
        sws_scale(scaler_, rows, strides, 0, settings_.sourceHeight, picture_->data, picture_->linesize);
    } else {
        // The line sizes travel with the planes because FFmpeg may pad rows beyond the visible
        // width.
        const PlanarPicture planes{picture_->data[0],     picture_->data[1],     picture_->data[2],
                                   picture_->linesize[0], picture_->linesize[1], picture_->linesize[2]};
        Bt709Converter::Convert(bottomUpBgra, settings_.width, settings_.height, planes);
    }
    picture_->pts = videoPts_++;
    const Clock::time_point converted = Clock::now();
    const bool ok = Encode(video_, videoStream_, picture_, error);
    encodeSeconds_ += Seconds(converted, Clock::now());
    convertSeconds_ += Seconds(start, converted);
    return ok;
}

bool MovieWriter::WriteSound(const int16_t* pcm, int64_t frames, std::string& error) {
    const Clock::time_point start = Clock::now();
    bool ok = true;
    while (ok && frames > 0) {
        // Checked only at the start of an audio frame, since that is when the encoder may still
        // refer to the samples sent last.
        if (soundFill_ == 0) {
            const int result = av_frame_make_writable(sound_);
            if (result < 0) {
                error = Reason("no sound buffer", result);
                return false;
            }
        }
        // Calls need not line up with audio frames. With a frame size of 1024 and an empty buffer,
        // 1470 incoming samples per channel send one frame and leave 446 in sound_ for the next
        // call.
        const int take = static_cast<int>(std::min<int64_t>(frames, audio_->frame_size - soundFill_));
        float* left = reinterpret_cast<float*>(sound_->data[0]) + soundFill_;
        float* right = reinterpret_cast<float*>(sound_->data[1]) + soundFill_;
        for (int i = 0; i < take; ++i) {
            // Maps -32768 to exactly -1.0 and 32767 to just below 1.0.
            left[i] = pcm[2 * i] * (1.0f / 32768.0f);
            right[i] = pcm[2 * i + 1] * (1.0f / 32768.0f);
        }
        pcm += 2 * take;
        frames -= take;
        soundFill_ += take;
        if (soundFill_ == audio_->frame_size)
            ok = SendAudioFrame(soundFill_, error);
    }
    encodeSeconds_ += Seconds(start, Clock::now());
    return ok;
}

bool MovieWriter::SendAudioFrame(int samples, std::string& error) {
    sound_->nb_samples = samples;
    // The audio time base is one sample, so after 44100 samples per channel the next frame is
    // stamped at one second.
    sound_->pts = audioPts_;
    audioPts_ += samples;
    const bool ok = Encode(audio_, audioStream_, sound_, error);
    // A short last frame lowered this. It goes back to the full size because
    // av_frame_make_writable sizes a replacement buffer by it.
    sound_->nb_samples = audio_->frame_size;
    soundFill_ = 0;
    return ok;
}

bool MovieWriter::Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error) {
    // Each successful call empties the encoder's output before returning, so the next frame is not
    // refused for packets still waiting.
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) {
        error = Reason("the encoder refused a frame", result);
        return false;
    }
    while (true) {
        result = avcodec_receive_packet(codec, packet_);
        // EAGAIN means the encoder wants more input before it gives another packet, and EOF means
        // a drain is complete; both end the call successfully. One frame may thus yield no packet
        // or several.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0) {
            error = Reason("the encoder failed", result);
            return false;
        }
        // From the encoder's ticks to the stream's: picture 90 at 60 fps becomes 1500 in a stream
        // that counts milliseconds.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves packet_ blank for reuse, so no unref
        // is needed. It also holds packets back as needed to interleave sound and picture by time.
        result = av_interleaved_write_frame(format_, packet_);
        if (result < 0) {
            error = Reason(("cannot write " + settings_.writePath).c_str(), result);
            return false;
        }
    }
}

bool MovieWriter::Finish(std::string& error) {
    const Clock::time_point start = Clock::now();
    // The partial frame must go in before the drain, because a drained encoder accepts no more
    // input. Only this last frame may be shorter than frame_size.
    if (soundFill_ > 0 && !SendAudioFrame(soundFill_, error))
        return false;
    if (!Encode(video_, videoStream_, nullptr, error) || !Encode(audio_, audioStream_, nullptr, error))
        return false;
    int result = av_write_trailer(format_);
    if (result < 0) {
        error = Reason(("cannot complete " + settings_.writePath).c_str(), result);
        return false;
    }
    // Closing flushes buffered bytes, so a write error can still surface here and counts as
    // failure.
    result = avio_closep(&format_->pb);
    encodeSeconds_ += Seconds(start, Clock::now());
    if (result < 0) {
        error = Reason(("cannot complete " + settings_.writePath).c_str(), result);
        return false;
    }
    return true;
}
