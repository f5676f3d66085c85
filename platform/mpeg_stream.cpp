/*
 * Plays, measures and writes MPEG movies through FFmpeg, or reports failure from stubs when built
 * without it. In playback, FfmpegStream reads packets from the file, keeps video compressed until
 * its turn, and decodes sound at once into MpegSound, which the mixer drains. The count of sound
 * frames the mixer has taken is the clock that decides when a picture is due, with the system tick
 * count standing in when there is no moving sound. MpegDecodeOnly and WriteMpegFile are separate
 * one-shot paths that share the opening and clean-up helpers.
 */
#include "platform/mpeg_stream.h"

#include "platform/clock.h"

#if KESTRA_WITH_MPEG

#include <algorithm>
#include <deque>
#include <mutex>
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

namespace platform {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// These deleters let unique_ptr own FFmpeg objects. The free functions take the address of a
// pointer so they can null it, hence the use of the by-value parameter.
struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// Quiet: FFmpeg's own messages do not go to the terminal; failures are reported by the caller.
void QuietLogs() {
  // The log level is process-wide, so setting it once covers later FFmpeg calls too.
  static bool done = false;
  if (!done) av_log_set_level(AV_LOG_QUIET);
  done = true;
}

bool OpenInput(const std::string& path, FormatPtr* out, std::string* error) {
  QuietLogs();
  AVFormatContext* raw = nullptr;
  int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
  if (r < 0) {
    *error = "cannot open: " + AvError(r);
    return false;
  }
  // Owned from here on, so the failure return below closes the file. When avformat_open_input
  // itself fails it has already freed the context.
  out->reset(raw);
  r = avformat_find_stream_info(raw, nullptr);
  if (r < 0) {
    *error = "no stream information: " + AvError(r);
    return false;
  }
  return true;
}

// Picks the best stream of the given kind and opens a decoder for it. index and out are written on
// success alone, so after a failure the caller's index keeps its earlier value, such as -1.
bool OpenDecoder(AVFormatContext* fmt, AVMediaType type, int* index, CodecPtr* out, std::string* error) {
  const AVCodec* codec = nullptr;
  int i = av_find_best_stream(fmt, type, -1, -1, &codec, 0);
  if (i < 0 || !codec) {
    *error = type == AVMEDIA_TYPE_VIDEO ? "no video stream" : "no sound stream";
    return false;
  }
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), fmt->streams[i]->codecpar) < 0) {
    *error = "decoder set-up failed";
    return false;
  }
  int r = avcodec_open2(ctx.get(), codec, nullptr);
  if (r < 0) {
    *error = "decoder cannot open: " + AvError(r);
    return false;
  }
  *index = i;
  *out = std::move(ctx);
  return true;
}

// The movie's sound for the mixer: decoded, resampled float frames waiting in a queue. The
// resampler gives samples of -1 to 1; the mix adds in 16-bit sample units.
class MpegSound : public AudioStreamSource {
 public:
  static constexpr float kFullScale = 32767.0f;
  // count is in stereo frames, so two floats are copied for each.
  void Push(const float* frames, size_t count) {
    std::lock_guard<std::mutex> g(m_);
    queue_.insert(queue_.end(), frames, frames + 2 * count);
  }
  // Adds to the mix rather than overwriting it, so other sounds survive. When the queue runs short
  // the rest of the mix is left untouched, and played_ grows by the frames really taken; the movie
  // clock therefore waits for late sound instead of running ahead of it.
  void RenderAdd(float* mix, uint32_t frames, uint32_t) override {
    std::lock_guard<std::mutex> g(m_);
    size_t n = std::min<size_t>(frames, queue_.size() / 2);
    for (size_t i = 0; i < 2 * n; ++i) mix[i] += queue_[i] * kFullScale;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(2 * n));
    played_ += n;
  }
  uint64_t Played() const {
    std::lock_guard<std::mutex> g(m_);
    return played_;
  }
  size_t Queued() const {
    std::lock_guard<std::mutex> g(m_);
    return queue_.size() / 2;
  }

 private:
  mutable std::mutex m_;
  std::deque<float> queue_;
  uint64_t played_ = 0;
};

// A converted picture ready to show: 16-bit pixels in rows of exactly the movie's width, without
// padding.
struct DecodedFrame {
  std::vector<uint16_t> pixels;
  double time = 0;  // seconds from the first frame
};

// One open movie. Init must succeed before anything else is called. Work is done inside Poll and
// NextFrameNow on the caller's thread; sound_ is the part shared with the mixer, and it has its
// own lock.
class FfmpegStream : public MpegStream {
 public:
  // The sound source is taken out of the mixer before the members are destroyed, since the mixer
  // holds a plain pointer to sound_. The output is released after that, matching the acquire in
  // Start.
  ~FfmpegStream() override {
    if (soundStarted_) {
      audio::RemoveStreamSource(&sound_);
      audio::ReleaseOutput();
    }
    if (sws_) sws_freeContext(sws_);
    if (swr_) swr_free(&swr_);
  }

  bool Init(const std::string& path, bool rgb565, std::string* error) {
    if (!OpenInput(path, &fmt_, error)) return false;
    if (!OpenDecoder(fmt_.get(), AVMEDIA_TYPE_VIDEO, &videoIndex_, &video_, error)) return false;
    // A movie without usable sound still opens: the error is dropped, hasSound_ stays false and
    // audioIndex_ stays -1, which matches no packet.
    std::string ignored;
    if (OpenDecoder(fmt_.get(), AVMEDIA_TYPE_AUDIO, &audioIndex_, &audioCodec_, &ignored)) hasSound_ = true;
    width_ = video_->width;
    height_ = video_->height;
    // The bounds also keep the later size products small: at most 4096 * 4096 pixels of two bytes.
    if (width_ <= 0 || height_ <= 0 || width_ > 4096 || height_ > 4096) {
      *error = "video size out of range";
      return false;
    }
    target_ = rgb565 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    return packet_ && frame_;
  }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool HasSound() const override { return hasSound_; }

  // Sets the clock's origin and tries to connect the sound. If the output or the resampler cannot
  // be had, the movie plays silently on the tick count while HasSound still answers true.
  // soundStarted_ keeps a second call from registering the source twice.
  void Start() override {
    startTick_ = SystemTickCount();
    if (hasSound_ && !soundStarted_ && audio::AcquireOutput()) {
      outRate_ = audio::OutputRate();
      AVChannelLayout stereo;
      av_channel_layout_default(&stereo, 2);
      if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_FLT, static_cast<int>(outRate_), &audioCodec_->ch_layout,
                              audioCodec_->sample_fmt, audioCodec_->sample_rate, 0, nullptr) >= 0 &&
          swr_init(swr_) >= 0) {
        audio::AddStreamSource(&sound_);
        soundStarted_ = true;
      } else {
        // Gives the output back at once, because the destructor releases it just when
        // soundStarted_ is set.
        audio::ReleaseOutput();
        if (swr_) swr_free(&swr_);
      }
    }
    started_ = true;
  }

  Next Poll(const uint16_t** pixels, int* pitch) override { return Take(pixels, pitch, true); }

  // The sound has not moved for a third of a second (an output that does not play): from then on
  // the tick count paces the pictures.
  bool SoundStalled() const {
    // Once stalled, the answer stays true even if the output starts moving again, so the clock
    // does not switch back and forth.
    if (stalled_) return true;
    uint64_t played = sound_.Played();
    uint32_t now = SystemTickCount();
    // The first call merely starts the watch; time spent before anyone asked for the clock does
    // not count as a stall.
    if (played != lastPlayed_ || !stallWatch_) {
      lastPlayed_ = played;
      lastMoved_ = now;
      stallWatch_ = true;
      return false;
    }
    // Unsigned subtraction gives the right distance even when the tick count wraps between the two
    // readings.
    if (now - lastMoved_ > 333) stalled_ = true;
    return stalled_;
  }
  Next NextFrameNow(const uint16_t** pixels, int* pitch) override { return Take(pixels, pitch, false); }
  int64_t FramesDelivered() const override { return delivered_; }

  // With sound moving, the time is the frames played over the output rate: 24000 frames at 48000
  // Hz is 500 ms. The output rate applies, not the movie's, because frames are counted after
  // resampling. Without sound it is the time since Start.
  int64_t ClockMs() const override {
    if (soundStarted_ && outRate_ && !(audioEnded_ && sound_.Queued() == 0) && !SoundStalled())
      return static_cast<int64_t>(sound_.Played() * 1000 / outRate_);
    int64_t sinceStart = static_cast<int64_t>(SystemTickCount() - startTick_);
    // Once the sound has run out, the tick count carries the clock on from where it stopped.
    if (soundStarted_ && outRate_) {
      // Notes the switch-over point a single time. If sound stopped at 5000 ms, a call 40 ms after
      // the switch answers 5040, so the clock does not jump to the tick time since Start.
      if (!soundEndNoted_) {
        soundEndNoted_ = true;
        soundEndTick_ = SystemTickCount();
        soundEndMs_ = static_cast<int64_t>(sound_.Played() * 1000 / outRate_);
      }
      return soundEndMs_ + static_cast<int64_t>(SystemTickCount() - soundEndTick_);
    }
    return sinceStart;
  }

 private:
  // Delivers at most one picture per call. Late pictures are not skipped: a caller that has fallen
  // behind gets them one by one on further calls. Fill comes first so that sound is topped up even
  // when the next picture is not yet due.
  Next Take(const uint16_t** pixels, int* pitch, bool paced) {
    if (!started_) Start();
    Fill(paced);
    DecodeAhead();
    // DecodeAhead leaves the queue empty just when the file and the decoder are both exhausted, so
    // this is the real end.
    if (queue_.empty()) return Next::End;
    if (paced && static_cast<int64_t>(queue_.front().time * 1000.0) > ClockMs()) return Next::NotDue;
    // The frame shown last goes back to the pool of pixel buffers.
    if (!shown_.pixels.empty()) spare_.push_back(std::move(shown_.pixels));
    // The caller's pointer refers to shown_, so it stays valid until the next picture is
    // delivered; calls that answer NotDue leave it alone. The pitch handed out is in pixels, not
    // bytes.
    shown_ = std::move(queue_.front());
    queue_.pop_front();
    *pixels = shown_.pixels.data();
    *pitch = width_;
    ++delivered_;
    return Next::Frame;
  }

  // Reads on until a video packet waits and, with sound playing, half a second of sound is
  // queued. Video stays compressed until its turn, so the sound can run ahead of it freely.
  void Fill(bool paced) {
    while (!demuxEnded_) {
      bool enoughVideo = !queue_.empty() || !videoPackets_.empty();
      // Unpaced reading does not wait for sound at all. Otherwise the goal is half a second in
      // output frames, for example 24000 at 48000 Hz.
      bool enoughSound = !paced || !soundStarted_ || audioEnded_ || sound_.Queued() >= outRate_ / 2;
      // The packet limit stops the reading even when sound is still short, so a file whose sound
      // lies far behind its video cannot fill memory.
      if ((enoughVideo && enoughSound) || videoPackets_.size() >= kMaxQueuedPackets) return;
      ReadPacket();
    }
  }

  // One packet from the file: video is kept for later, sound decoded at once.
  void ReadPacket() {
    int r = av_read_frame(fmt_.get(), packet_.get());
    // A read error is treated like the end of the file: what was read so far still plays out.
    if (r < 0) {
      demuxEnded_ = true;
      // A null packet makes the decoder give up the frames it still holds; audioEnded_ is set
      // after they are queued, so the clock does not take the sound for finished too early.
      if (soundStarted_) SendAudio(nullptr);
      audioEnded_ = true;
      return;
    }
    if (packet_->stream_index == videoIndex_) {
      PacketPtr keep(av_packet_alloc());
      if (keep) {
        // Moves the data without copying and leaves packet_ blank, so the unref below does no harm
        // to the kept packet.
        av_packet_move_ref(keep.get(), packet_.get());
        videoPackets_.push_back(std::move(keep));
      }
    } else if (packet_->stream_index == audioIndex_ && soundStarted_) {
      SendAudio(packet_.get());
    }
    av_packet_unref(packet_.get());
  }

  // Decodes video packets (reading more as needed) until a frame is waiting; at the end of the
  // file the decoder gives up what it still holds.
  void DecodeAhead() {
    // One packet may yield no picture or several, so the loop runs on the queue rather than on a
    // packet count.
    while (queue_.empty()) {
      if (!videoPackets_.empty()) {
        PacketPtr next = std::move(videoPackets_.front());
        videoPackets_.pop_front();
        SendVideo(next.get());
      } else if (!demuxEnded_) {
        ReadPacket();
      } else if (!videoFlushed_) {
        // The flag makes the flush happen once; if it yields no picture, the next turn returns
        // with the queue empty.
        videoFlushed_ = true;
        SendVideo(nullptr);
      } else {
        return;
      }
    }
  }

  void SendVideo(const AVPacket* pkt) {
    // A refused packet is skipped and decoding goes on with the next. For the null flush packet
    // the result is ignored, so the frames held back are still collected.
    if (avcodec_send_packet(video_.get(), pkt) < 0 && pkt) return;
    while (avcodec_receive_frame(video_.get(), frame_.get()) >= 0) {
      Convert(*frame_);
      av_frame_unref(frame_.get());
    }
  }

  void SendAudio(const AVPacket* pkt) {
    if (avcodec_send_packet(audioCodec_.get(), pkt) < 0 && pkt) return;
    while (avcodec_receive_frame(audioCodec_.get(), frame_.get()) >= 0) {
      // An upper bound that includes samples the resampler is holding; swr_convert then tells how
      // many it really wrote, and just those are pushed.
      int outCount = swr_get_out_samples(swr_, frame_->nb_samples);
      if (outCount > 0) {
        resampled_.resize(static_cast<size_t>(outCount) * 2);
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(resampled_.data())};
        int got = swr_convert(swr_, out, outCount, const_cast<const uint8_t**>(frame_->extended_data), frame_->nb_samples);
        if (got > 0) sound_.Push(resampled_.data(), static_cast<size_t>(got));
      }
      av_frame_unref(frame_.get());
    }
  }

  void Convert(const AVFrame& f) {
    if (f.width != width_ || f.height != height_) return;  // a size change mid-stream is not shown
    // The context is kept and reused while the source format stays the same. Source and target
    // sizes are equal, so this changes the pixel format without scaling.
    sws_ = sws_getCachedContext(sws_, f.width, f.height, static_cast<AVPixelFormat>(f.format), width_, height_, target_,
                                SWS_POINT, nullptr, nullptr, nullptr);
    if (!sws_) return;
    DecodedFrame d;
    // Reusing a buffer of an earlier picture saves an allocation per frame; the resize below then
    // has nothing to do.
    if (!spare_.empty()) {
      d.pixels = std::move(spare_.back());
      spare_.pop_back();
    }
    d.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(d.pixels.data())};
    // This stride is in bytes, two for each 16-bit pixel.
    int dstStride[1] = {width_ * 2};
    sws_scale(sws_, f.data, f.linesize, 0, f.height, dst, dstStride);
    int64_t ts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
    // A picture without a timestamp is placed one frame step after the one before it. Stream
    // timestamps are turned into seconds with the stream's time base.
    double t = ts == AV_NOPTS_VALUE ? lastTime_ + FrameStep() : ts * av_q2d(fmt_->streams[videoIndex_]->time_base);
    if (!haveFirst_) {
      firstTime_ = t;
      haveFirst_ = true;
    }
    // Times count from the first picture, since MPEG streams often start above zero. A timestamp
    // earlier than the first is clamped to 0 and so is due at once.
    d.time = std::max(0.0, t - firstTime_);
    lastTime_ = t;
    queue_.push_back(std::move(d));
  }

  // Seconds per picture: 25/1 inverts to 0.04, 30000/1001 to about 0.0334. An unknown rate is
  // taken as 25 pictures a second.
  double FrameStep() const {
    AVRational r = fmt_->streams[videoIndex_]->avg_frame_rate;
    return r.num > 0 && r.den > 0 ? av_q2d(av_inv_q(r)) : 0.04;
  }

  FormatPtr fmt_;
  CodecPtr video_, audioCodec_;
  PacketPtr packet_;
  FramePtr frame_;
  int videoIndex_ = -1, audioIndex_ = -1;
  int width_ = 0, height_ = 0;
  bool hasSound_ = false, soundStarted_ = false, started_ = false;
  bool demuxEnded_ = false, audioEnded_ = false, videoFlushed_ = false;
  static constexpr size_t kMaxQueuedPackets = 1000;
  std::deque<PacketPtr> videoPackets_;
  AVPixelFormat target_ = AV_PIX_FMT_RGB555LE;
  SwsContext* sws_ = nullptr;
  SwrContext* swr_ = nullptr;
  uint32_t outRate_ = 0;
  MpegSound sound_;
  std::vector<float> resampled_;
  std::deque<DecodedFrame> queue_;
  std::vector<std::vector<uint16_t>> spare_;
  DecodedFrame shown_;
  int64_t delivered_ = 0;
  uint32_t startTick_ = 0;
  // These fields are mutable because the const ClockMs and SoundStalled record what they observe.
  mutable bool soundEndNoted_ = false;
  mutable bool stalled_ = false, stallWatch_ = false;
  mutable uint64_t lastPlayed_ = 0;
  mutable uint32_t lastMoved_ = 0;
  mutable uint32_t soundEndTick_ = 0;
  mutable int64_t soundEndMs_ = 0;
  bool haveFirst_ = false;
  double firstTime_ = 0, lastTime_ = 0;
};

// The writer's one encoder: a codec context and its stream.
struct OutputTrack {
  CodecPtr codec;
  AVStream* stream = nullptr;
};

// Sends one frame to the encoder and writes each packet that is ready; a null frame flushes the
// encoder at the end. Success may mean that no packet was written yet.
bool WritePackets(AVFormatContext* oc, OutputTrack& t, const AVFrame* frame, AVPacket* pkt, std::string* error) {
  int r = avcodec_send_frame(t.codec.get(), frame);
  if (r < 0) {
    *error = "encoding failed: " + AvError(r);
    return false;
  }
  for (;;) {
    r = avcodec_receive_packet(t.codec.get(), pkt);
    // EAGAIN means the encoder wants more input, EOF that a flush is complete; both end the call
    // well.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) {
      *error = "encoding failed: " + AvError(r);
      return false;
    }
    // The encoder counts in its own units and the file in the stream's. With a 1/90000 stream,
    // picture 1 at 25 a second becomes 3600.
    av_packet_rescale_ts(pkt, t.codec->time_base, t.stream->time_base);
    pkt->stream_index = t.stream->index;
    // The muxer takes over the packet's data and leaves pkt blank for the next round.
    r = av_interleaved_write_frame(oc, pkt);
    if (r < 0) {
      *error = "writing failed: " + AvError(r);
      return false;
    }
  }
}

}  // namespace

bool MpegAvailable() { return true; }

std::unique_ptr<MpegStream> MpegStream::Open(const std::string& path, bool rgb565, std::string* error) {
  auto s = std::make_unique<FfmpegStream>();
  std::string why;
  if (!s->Init(path, rgb565, &why)) {
    // The caller may pass null for error, so Init writes to a local string that is copied when
    // wanted.
    if (error) *error = why;
    return nullptr;
  }
  return s;
}

// Counts the pictures decoded, or gives -1 when the file or its video cannot be opened. With
// convert each picture is also turned into 16-bit pixels in a scratch buffer that nobody reads, so
// the cost of the conversion is included.
int64_t MpegDecodeOnly(const std::string& path, bool convert) {
  FormatPtr fmt;
  CodecPtr video;
  std::string error;
  int index = -1;
  if (!OpenInput(path, &fmt, &error) || !OpenDecoder(fmt.get(), AVMEDIA_TYPE_VIDEO, &index, &video, &error)) return -1;
  PacketPtr pkt(av_packet_alloc());
  FramePtr frame(av_frame_alloc());
  int64_t frames = 0;
  SwsContext* sws = nullptr;
  std::vector<uint16_t> rgb;
  auto drain = [&] {
    while (avcodec_receive_frame(video.get(), frame.get()) >= 0) {
      if (convert) {
        sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   frame->width, frame->height, AV_PIX_FMT_RGB555LE, SWS_POINT, nullptr, nullptr, nullptr);
        rgb.resize(static_cast<size_t>(frame->width) * frame->height);
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(rgb.data())};
        int stride[1] = {frame->width * 2};
        if (sws) sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, stride);
      }
      ++frames;
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(fmt.get(), pkt.get()) >= 0) {
    if (pkt->stream_index == index && avcodec_send_packet(video.get(), pkt.get()) >= 0) drain();
    av_packet_unref(pkt.get());
  }
  // Without this flush the pictures the decoder holds back would be missing from the count.
  avcodec_send_packet(video.get(), nullptr);
  drain();
  if (sws) sws_freeContext(sws);
  return frames;
}

// Encodes the pictures and optional sound that the spec's callbacks produce into an MPEG program
// stream. The encoders are opened before the header is written, because the header needs their
// parameters. A failure after the file is created leaves a partial file behind.
bool WriteMpegFile(const std::string& path, const MpegWriteSpec& spec, std::string* error) {
  QuietLogs();
  std::string why;
  std::string* err = error ? error : &why;
  AVFormatContext* raw = nullptr;
  if (avformat_alloc_output_context2(&raw, nullptr, "mpeg", path.c_str()) < 0 || !raw) {
    *err = "no MPEG program stream muxer";
    return false;
  }
  struct OutputCloser {
    void operator()(AVFormatContext* c) const {
      // The file handle is closed first, since freeing the context does not close it; pb is null
      // when failure came before the file was opened.
      if (c->pb) avio_closep(&c->pb);
      avformat_free_context(c);
    }
  };
  std::unique_ptr<AVFormatContext, OutputCloser> oc(raw);

  OutputTrack video, sound;
  const AVCodec* vc = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
  if (!vc) {
    *err = "no MPEG-1 video encoder";
    return false;
  }
  video.codec.reset(avcodec_alloc_context3(vc));
  video.stream = avformat_new_stream(oc.get(), nullptr);
  AVCodecContext* v = video.codec.get();
  v->width = spec.width;
  v->height = spec.height;
  v->time_base = AVRational{1, spec.framesPerSecond};
  v->framerate = AVRational{spec.framesPerSecond, 1};
  v->pix_fmt = AV_PIX_FMT_YUV420P;
  v->bit_rate = spec.videoBitRate;
  v->gop_size = 12;
  // Without B-frames packets come out in display order.
  v->max_b_frames = 0;
  // The flag has to be set before the encoder opens, as that is when it decides where its headers
  // go.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int r = avcodec_open2(v, vc, nullptr);
  if (r < 0) {
    *err = "MPEG-1 video encoder: " + AvError(r);
    return false;
  }
  // Copied after opening, when the encoder has filled in its final parameters.
  avcodec_parameters_from_context(video.stream->codecpar, v);
  video.stream->time_base = v->time_base;

  if (spec.sound) {
    const AVCodec* ac = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!ac) {
      *err = "no MP2 encoder";
      return false;
    }
    sound.codec.reset(avcodec_alloc_context3(ac));
    sound.stream = avformat_new_stream(oc.get(), nullptr);
    AVCodecContext* a = sound.codec.get();
    a->sample_fmt = AV_SAMPLE_FMT_S16;
    a->sample_rate = spec.sampleRate;
    av_channel_layout_default(&a->ch_layout, 2);
    a->bit_rate = 128000;
    a->time_base = AVRational{1, spec.sampleRate};
    r = avcodec_open2(a, ac, nullptr);
    if (r < 0) {
      *err = "MP2 encoder: " + AvError(r);
      return false;
    }
    avcodec_parameters_from_context(sound.stream->codecpar, a);
    sound.stream->time_base = a->time_base;
  }

  r = avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (r < 0) {
    *err = "cannot create the file: " + AvError(r);
    return false;
  }
  r = avformat_write_header(oc.get(), nullptr);
  if (r < 0) {
    *err = "cannot write the header: " + AvError(r);
    return false;
  }

  PacketPtr pkt(av_packet_alloc());
  FramePtr yuv(av_frame_alloc());
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = spec.width;
  yuv->height = spec.height;
  if (av_frame_get_buffer(yuv.get(), 0) < 0) {
    *err = "out of memory";
    return false;
  }
  SwsContext* sws = sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width, spec.height,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  std::unique_ptr<SwsContext, void (*)(SwsContext*)> swsOwner(sws, &sws_freeContext);
  std::vector<uint8_t> rgb(static_cast<size_t>(spec.width) * spec.height * 3);

  FramePtr pcm;
  int64_t samplesWritten = 0;
  if (spec.sound) {
    pcm.reset(av_frame_alloc());
    pcm->format = AV_SAMPLE_FMT_S16;
    pcm->sample_rate = spec.sampleRate;
    // The encoder dictates its block size, so the sound callback is asked for that many samples
    // per channel each time.
    pcm->nb_samples = sound.codec->frame_size;
    av_channel_layout_default(&pcm->ch_layout, 2);
    if (av_frame_get_buffer(pcm.get(), 0) < 0) {
      *err = "out of memory";
      return false;
    }
  }
  const int64_t totalSamples = static_cast<int64_t>(spec.frames) * spec.sampleRate / spec.framesPerSecond;
  for (int n = 0; n < spec.frames; ++n) {
    // Fills packed RGB rows of width * 3 bytes. The buffer is reused, so it still holds the
    // previous picture when the callback starts.
    spec.picture(n, rgb.data());
    // The encoder may still refer to the last frame's data; this gives the frame a buffer of its
    // own before it is overwritten.
    if (av_frame_make_writable(yuv.get()) < 0) {
      *err = "out of memory";
      return false;
    }
    const uint8_t* src[1] = {rgb.data()};
    int srcStride[1] = {spec.width * 3};
    sws_scale(sws, src, srcStride, 0, spec.height, yuv->data, yuv->linesize);
    yuv->pts = n;
    if (!WritePackets(oc.get(), video, yuv.get(), pkt.get(), err)) return false;
    // Sound up to the end of this frame.
    const int64_t due = static_cast<int64_t>(n + 1) * spec.sampleRate / spec.framesPerSecond;
    // Sound is written in whole blocks and may run past the picture by less than one. At 44100 Hz,
    // 25 pictures a second and blocks of 1152, the first picture needs 1764 samples, so two blocks
    // bring the count to 2304.
    while (spec.sound && samplesWritten < std::min(due, totalSamples)) {
      if (av_frame_make_writable(pcm.get()) < 0) {
        *err = "out of memory";
        return false;
      }
      spec.sound(samplesWritten, reinterpret_cast<int16_t*>(pcm->data[0]), pcm->nb_samples);
      // Counted in samples, which fits the sound encoder's time base of 1 / sampleRate.
      pcm->pts = samplesWritten;
      samplesWritten += pcm->nb_samples;
      if (!WritePackets(oc.get(), sound, pcm.get(), pkt.get(), err)) return false;
    }
  }
  // Both encoders are flushed before the trailer, since no packet may follow it.
  if (!WritePackets(oc.get(), video, nullptr, pkt.get(), err)) return false;
  if (spec.sound && !WritePackets(oc.get(), sound, nullptr, pkt.get(), err)) return false;
  r = av_write_trailer(oc.get());
  if (r < 0) {
    *err = "cannot finish the file: " + AvError(r);
    return false;
  }
  return true;
}

}  // namespace platform

#else  // built without MPEG support

namespace platform {

// Callers can ask this first; the stubs below keep the same interface and fail in the same way as
// a file that cannot be opened.
bool MpegAvailable() { return false; }

std::unique_ptr<MpegStream> MpegStream::Open(const std::string&, bool, std::string* error) {
  if (error) *error = "this build plays no MPEG movies (KESTRA_MPEG off)";
  return nullptr;
}

int64_t MpegDecodeOnly(const std::string&, bool) { return -1; }

bool WriteMpegFile(const std::string&, const MpegWriteSpec&, std::string* error) {
  if (error) *error = "this build writes no MPEG movies (KESTRA_MPEG off)";
  return false;
}

}  // namespace platform

#endif
