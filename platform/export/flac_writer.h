// A FLAC file of 16-bit stereo through libsndfile, with the song's title and composer as tags.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/export/frame_exporter.h"

namespace pc {

struct AudioTags {
    std::string title;
    std::string artist;
    std::string software;
};

class FlacWriter : public FrameExporter {
  public:
    static std::unique_ptr<FlacWriter> create(const std::string& path, uint32_t rate,
                                              const AudioTags& tags, std::string& error);
    ~FlacWriter() override;
    FlacWriter(const FlacWriter&) = delete;
    FlacWriter& operator=(const FlacWriter&) = delete;

    void addFrames(std::span<const int16_t> interleavedStereo) override;
    bool finish(std::string& error) override;

  private:
    struct Handle; // the SNDFILE, kept out of this header
    FlacWriter(std::string path, std::unique_ptr<Handle> handle);

    std::string path_;
    std::unique_ptr<Handle> handle_;
    std::string firstError_;
    bool finished_ = false;
};

} // namespace pc
