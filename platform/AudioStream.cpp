// AudioStream on libmpg123 and SDL audio. The decoder always delivers 44100 Hz signed
// 16-bit stereo (mono files are doubled, other rates resampled by the decoder), so the
// ring, the device and the file agree on one format. The callback never blocks: when
// the ring runs dry it plays silence and counts nothing.
#include "platform/AudioStream.h"

#include "platform/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include <SDL.h>
#include <mpg123.h>

namespace {

constexpr size_t kRingFrames = AudioStream::kSampleRate / 2; // half a second ahead
constexpr size_t kDecodeChunkFrames = 4096;
// One callback, about 93 ms: a sound server (PulseAudio) keeps about as much queued, so
// a busy machine's stall of a few frames (software rendering on every core) leaves no
// gap in the music; the music is heard that much after it starts.
constexpr int kDeviceBufferFrames = 4096;
constexpr auto kFeederPause = std::chrono::milliseconds(5);

mpg123_handle* Handle(void* decoder) {
    return static_cast<mpg123_handle*>(decoder);
}

bool StartDecoderLibrary() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] { started = mpg123_init() == MPG123_OK; });
    return started;
}

bool SetOutputFormat(mpg123_handle* decoder, bool forceRate) {
    if (mpg123_param2(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO, 0) != MPG123_OK)
        return false;
    if (forceRate && mpg123_param2(decoder, MPG123_FORCE_RATE, AudioStream::kSampleRate, 0) != MPG123_OK)
        return false;
    return mpg123_format_none(decoder) == MPG123_OK &&
           mpg123_format(decoder, AudioStream::kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

// Opens the file with the demo's output format; true when the decoder agrees to it.
bool OpenDecoder(mpg123_handle* decoder, const char* path, bool forceRate) {
    if (!SetOutputFormat(decoder, forceRate) || mpg123_open(decoder, path) != MPG123_OK)
        return false;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK &&
        rate == AudioStream::kSampleRate && channels == MPG123_STEREO && encoding == MPG123_ENC_SIGNED_16)
        return true;
    mpg123_close(decoder);
    return false;
}

} // namespace

AudioStream* AudioStream::Open(const char* path) {
    // Owned here until started, also when starting runs out of memory half way.
    std::unique_ptr<AudioStream> stream(new AudioStream);
    if (!stream->Start(path))
        return nullptr;
    return stream.release();
}

bool AudioStream::Start(const char* path) {
    if (!path || !StartDecoderLibrary())
        return false;
    int error = MPG123_OK;
    decoder_ = mpg123_new(nullptr, &error);
    if (!decoder_)
        return false;
    // A file at another rate needs the decoder's resampler; try the plain way first.
    if (!OpenDecoder(Handle(decoder_), path, false) && !OpenDecoder(Handle(decoder_), path, true))
        return false;

    ring_.assign(kRingFrames * kChannels, 0);
    ringFrames_ = kRingFrames;
    decodeScratch_.assign(kDecodeChunkFrames * kChannels, 0);
    Feed(); // the beginning is ready before the device ever asks

    if (!StartAudioSystem())
        return false;
    audioStarted_ = true;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = DeviceCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0)
        return false;

    feeder_ = std::thread(&AudioStream::FeederLoop, this);
    return true;
}

AudioStream::~AudioStream() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
    stopFeeder_.store(true);
    if (feeder_.joinable())
        feeder_.join();
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (decoder_) {
        mpg123_close(Handle(decoder_));
        mpg123_delete(Handle(decoder_));
    }
}

void AudioStream::Play() {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

bool AudioStream::Feed() {
    while (!decodeEnded_.load(std::memory_order_relaxed)) {
        const uint64_t written = writtenFrames_.load(std::memory_order_relaxed);
        const uint64_t free = ringFrames_ - (written - readFrames_.load(std::memory_order_acquire));
        const size_t frames = std::min<uint64_t>(free, kDecodeChunkFrames);
        if (frames < kDecodeChunkFrames / 4)
            return true; // full enough; come back when the device has taken some
        size_t bytes = 0;
        const int result = mpg123_read(Handle(decoder_), decodeScratch_.data(),
                                       frames * kChannels * sizeof(int16_t), &bytes);
        const size_t decoded = bytes / (kChannels * sizeof(int16_t));
        for (size_t i = 0; i < decoded; ++i) {
            const size_t at = static_cast<size_t>((written + i) % ringFrames_) * kChannels;
            ring_[at] = decodeScratch_[i * kChannels];
            ring_[at + 1] = decodeScratch_[i * kChannels + 1];
        }
        writtenFrames_.store(written + decoded, std::memory_order_release);
        // The end of the file, and any damage the decoder cannot step over, end the music.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT && result != MPG123_NEED_MORE)
            decodeEnded_.store(true);
        else if (decoded == 0 && result != MPG123_NEW_FORMAT)
            decodeEnded_.store(true);
    }
    return false;
}

void AudioStream::FeederLoop() {
    while (!stopFeeder_.load() && Feed())
        std::this_thread::sleep_for(kFeederPause);
}

void AudioStream::DeviceCallback(void* self, uint8_t* stream, int bytes) {
    static_cast<AudioStream*>(self)->FillDeviceBuffer(
        reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (kChannels * sizeof(int16_t)));
}

void AudioStream::FillDeviceBuffer(int16_t* out, size_t frames) {
    const uint64_t read = readFrames_.load(std::memory_order_relaxed);
    const uint64_t available = writtenFrames_.load(std::memory_order_acquire) - read;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(available, frames));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>((read + i) % ringFrames_) * kChannels;
        out[i * kChannels] = ring_[at];
        out[i * kChannels + 1] = ring_[at + 1];
    }
    std::memset(out + count * kChannels, 0, (frames - count) * kChannels * sizeof(int16_t));
    readFrames_.store(read + count, std::memory_order_release);
}
