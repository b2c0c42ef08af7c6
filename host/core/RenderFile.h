// Rendering a MIDI file (and an input WAV file) to a WAV file.
#pragma once

#include "Renderer.h"

#include <string>

namespace aaxhost
{

struct RenderJob
{
    std::string midiPath;
    std::string outputPath;
    std::string inputPath;      ///< a WAV file at the instance's sample rate; empty for none
    RenderSettings settings;
};

struct RenderSummary
{
    int numSamples = 0;
    int numChannels = 0;
    double sampleRate = 0.0;
};

/** Reads the job's files, renders them through `instance` (initialised as `render` needs) and
    writes the output as a 32-bit float WAV file. Throws std::runtime_error when a file cannot
    be read or written. */
RenderSummary renderFile (Instance& instance, const RenderJob& job, const RenderProgress& progress = {});

} // namespace aaxhost
