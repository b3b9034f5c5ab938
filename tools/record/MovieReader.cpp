// MovieReader: demux, decode and convert with FFmpeg's own defaults, as a player would.
#include "MovieReader.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

// Opens a media file, describes its streams and decodes the first video and the first audio stream
// into a MovieContents. Decoder owns the codec context of one stream; Reader owns the rest and
// drives the work. Read sends each packet to the decoder of its stream, and Decode passes every
// frame that comes out to KeepPicture or KeepSound. Failures are left as text in the result's
// error field, so a caller has to look there before trusting the other fields.
struct Decoder {
    AVCodecContext* context = nullptr;
    int stream = -1;
    ~Decoder() { avcodec_free_context(&context); }
    bool Open(AVFormatContext* format, int index) {
        const AVCodec* codec = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
        context = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!context || avcodec_parameters_to_context(context, format->streams[index]->codecpar) < 0)
            return false;
        // Tells the decoder the unit of the packets' timestamps, which it cannot learn from the
        // codec parameters.
        context->pkt_timebase = format->streams[index]->time_base;
        stream = index;
        return avcodec_open2(context, codec, nullptr) == 0;
    }
};

// FFmpeg's name lookups return null for values they do not know, and a std::string must not be
// built from null.
const char* Name(const char* name) {
    return name ? name : "unknown";
}

// Holds references to the result and the sink, so both must outlive it.
class Reader {
  public:
    Reader(MovieContents& movie, const PictureSink& sink) : movie_(movie), sink_(sink) {}
    // Also runs after an early return from Read, when some of these pointers are still null; the
    // FFmpeg functions accept that.
    ~Reader() {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avformat_close_input(&format_);
    }

    void Read(const std::string& path) {
        if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) {
            movie_.error = "cannot open " + path;
            return;
        }
        if (avformat_find_stream_info(format_, nullptr) < 0) {
            movie_.error = "no stream information";
            return;
        }
        // An unknown duration is a negative value in FFmpeg, reported here as 0.
        movie_.containerSeconds = format_->duration > 0 ? format_->duration / double(AV_TIME_BASE) : 0.0;
        for (unsigned i = 0; i < format_->nb_streams; ++i) {
            const AVCodecParameters* parameters = format_->streams[i]->codecpar;
            if (parameters->codec_type == AVMEDIA_TYPE_VIDEO) {
                ++movie_.videoStreams;
                // A stream index of -1 means no decoder yet, so later video streams are counted
                // but not opened.
                if (video_.stream < 0 && !video_.Open(format_, i)) {
                    movie_.error = "no video decoder";
                    return;
                }
                movie_.videoCodec = avcodec_get_name(parameters->codec_id);
                movie_.pixelFormat =
                    Name(av_get_pix_fmt_name(static_cast<AVPixelFormat>(parameters->format)));
                movie_.colorRange = Name(av_color_range_name(parameters->color_range));
                movie_.colorPrimaries = Name(av_color_primaries_name(parameters->color_primaries));
                movie_.colorTransfer = Name(av_color_transfer_name(parameters->color_trc));
                movie_.colorSpace = Name(av_color_space_name(parameters->color_space));
                movie_.width = parameters->width;
                movie_.height = parameters->height;
                movie_.frameRate = av_q2d(format_->streams[i]->avg_frame_rate);
            } else if (parameters->codec_type == AVMEDIA_TYPE_AUDIO) {
                ++movie_.audioStreams;
                if (audio_.stream < 0 && !audio_.Open(format_, i)) {
                    movie_.error = "no audio decoder";
                    return;
                }
                movie_.audioCodec = avcodec_get_name(parameters->codec_id);
                movie_.sampleRate = parameters->sample_rate;
                movie_.channels = parameters->ch_layout.nb_channels;
            }
        }
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        while (movie_.error.empty() && av_read_frame(format_, packet_) >= 0) {
            // Packets of other streams match neither index and are dropped; an absent stream's -1
            // matches no packet.
            if (packet_->stream_index == video_.stream)
                Decode(video_, packet_);
            else if (packet_->stream_index == audio_.stream)
                Decode(audio_, packet_);
            // The same packet is reused for each read, so its data has to be let go first.
            av_packet_unref(packet_);
        }
        // A null packet drains the decoder. Decoders hold frames back, for instance to put them
        // into display order, and without this the last pictures would be missing.
        if (video_.stream >= 0)
            Decode(video_, nullptr);
        if (audio_.stream >= 0)
            Decode(audio_, nullptr);
    }

  private:
    // Takes out all frames that are ready after each packet, so the decoder has room for the next
    // one when it is sent.
    void Decode(Decoder& decoder, AVPacket* packet) {
        if (avcodec_send_packet(decoder.context, packet) < 0) {
            movie_.error = "the decoder refused a packet";
            return;
        }
        while (avcodec_receive_frame(decoder.context, frame_) == 0) {
            const double timeBase = av_q2d(format_->streams[decoder.stream]->time_base);
            // Timestamps count in units of the stream's time base: 7680 at 1/15360 is 0.5 s.
            const double time = frame_->best_effort_timestamp * timeBase;
            if (&decoder == &video_)
                KeepPicture(time, frame_->pkt_duration * timeBase);
            else
                KeepSound(time);
            av_frame_unref(frame_);
        }
    }

    void KeepPicture(double time, double duration) {
        const int width = frame_->width, height = frame_->height;
        // Returns the same context while size and format stay the same, and replaces it when they
        // change.
        scaler_ = sws_getCachedContext(scaler_, width, height, static_cast<AVPixelFormat>(frame_->format),
                                       width, height, AV_PIX_FMT_RGB24, SWS_BICUBIC | SWS_ACCURATE_RND,
                                       nullptr, nullptr, nullptr);
        // Video not marked BT.709 gets swscale's default matrix, and a range not marked full is
        // taken as limited.
        const int space = frame_->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
        const int fullRange = frame_->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
        // The output is full-range RGB; 0 and the two values of 1 << 16 (1.0 in 16.16 fixed point)
        // leave brightness, contrast and saturation unchanged.
        sws_setColorspaceDetails(scaler_, sws_getCoefficients(space), fullRange, sws_getCoefficients(space),
                                 1, 0, 1 << 16, 1 << 16);
        // One buffer serves every picture, so a sink must copy what it wants to keep beyond its
        // call.
        rgb_.resize(static_cast<size_t>(width) * height * 3);
        uint8_t* planes[1] = {rgb_.data()};
        // Rows are packed without padding, three bytes per pixel.
        const int strides[1] = {width * 3};
        sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
        if (sink_)
            sink_(time, rgb_, width, height);
        else
            movie_.pictures.push_back(rgb_);
        movie_.pictureTimes.push_back(time);
        // Keeps the latest end seen: a picture at 1.96 s lasting 0.04 s takes it to 2 s.
        movie_.videoSeconds = std::max(movie_.videoSeconds, time + duration);
    }

    void KeepSound(double time) {
        // Only the first frame with samples sets the start, since the array is empty just until
        // then.
        if (movie_.sound.empty())
            movie_.soundStart = time;
        const int channels = frame_->ch_layout.nb_channels;
        for (int i = 0; i < frame_->nb_samples; ++i)
            for (int c = 0; c < channels; ++c) {
                // Planar input has one array per channel, packed input a single one. Both end up
                // interleaved: in stereo, sample 3 of channel 1 is value 7 of a packed frame.
                if (frame_->format == AV_SAMPLE_FMT_FLTP)
                    movie_.sound.push_back(reinterpret_cast<const float*>(frame_->extended_data[c])[i]);
                else if (frame_->format == AV_SAMPLE_FMT_FLT)
                    movie_.sound.push_back(reinterpret_cast<const float*>(frame_->data[0])[i * channels + c]);
                else
                    movie_.error = "unexpected sample format";
            }
    }

    MovieContents& movie_;
    const PictureSink& sink_;
    std::vector<uint8_t> rgb_;
    AVFormatContext* format_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    Decoder video_;
    Decoder audio_;
};

} // namespace

MovieContents ReadMovie(const std::string& path, const PictureSink& sink) {
    MovieContents movie;
    // The temporary Reader is destroyed at the end of this statement, which closes the file and
    // frees the decoders before the result is returned.
    Reader(movie, sink).Read(path);
    return movie;
}
