#include "RenderFile.h"

#include "WavFiles.h"

#include <stdexcept>

namespace aaxhost
{

RenderSummary renderFile (Instance& instance, const RenderJob& job, const RenderProgress& progress)
{
    const auto sampleRate = instance.sampleRate();
    const auto schedule = readMidiFile (job.midiPath, sampleRate);
    WavContents input;

    if (! job.inputPath.empty())
    {
        input = readWav (job.inputPath);

        // Samples are fed as they are; at another rate they would play at the wrong speed.
        if (input.sampleRate != sampleRate)
            throw std::runtime_error (job.inputPath + " has a sample rate of " + std::to_string (int (input.sampleRate))
                                      + " Hz, the rendering " + std::to_string (int (sampleRate)) + " Hz");
    }

    const auto output = render (instance, schedule, input.samples, job.settings, progress);
    writeFloatWav (job.outputPath, output, sampleRate);
    return { output.getNumSamples(), output.getNumChannels(), sampleRate };
}

} // namespace aaxhost
