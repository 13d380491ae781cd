// A FLAC file of 16-bit stereo through libsndfile, with the song's title and composer as tags.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/export/frame_exporter.h"
#include "platform/export/output_file.h"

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
    // On a stream the header gives no length ("unknown"), which FLAC allows.
    static std::unique_ptr<FlacWriter> create(std::unique_ptr<OutputFile> file, uint32_t rate,
                                              const AudioTags& tags, std::string& error);
    ~FlacWriter() override;
    FlacWriter(const FlacWriter&) = delete;
    FlacWriter& operator=(const FlacWriter&) = delete;

    void addFrames(std::span<const int16_t> interleavedStereo) override;
    bool finish(std::string& error) override;

  private:
    struct Handle; // the SNDFILE, kept out of this header
    FlacWriter(std::unique_ptr<OutputFile> file, std::unique_ptr<Handle> handle);

    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<Handle> handle_;
    std::string firstError_;
};

} // namespace pc
