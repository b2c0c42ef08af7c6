// Rendering a MIDI file (and an input WAV file) to a WAV file.
#pragma once

#include "Renderer.h"
#include "WavInput.h"
#include "WavOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace aaxhost
{

struct RenderJob
{
    std::string midiPath;
    std::string outputPath;
    std::string inputPath;          ///< a WAV file at the job's sample rate; empty for none
    double sampleRate = 48000.0;    ///< the instance's, a whole number of Hz
    RenderSettings settings;
};

/** A file that the rendering reads and its output therefore must not be, and what it is. */
struct NamedFile
{
    std::string path;
    std::string what;   ///< such as "the plug-in's binary"
};

/** The files of the plug-in that `bundlePath` names which a rendering through it reads: its
    binary and the hosted plug-in beside its bundle. */
std::vector<NamedFile> pluginFiles (const std::string& bundlePath);

/** A render job's files, read and checked before any plug-in is loaded, so that a bad
    argument is reported before anything runs. */
class RenderFiles
{
public:
    /** Refuses an output that is one of the inputs (the job's MIDI and input files or one of
        `otherInputs`, compared as files, not as names), reads and schedules the MIDI file,
        opens and checks the input file, checks the rendering's length and makes the output's
        temporary file. Throws std::runtime_error saying what is wrong; nothing is written then. */
    RenderFiles (const RenderJob& job, const std::vector<NamedFile>& otherInputs);

    const RenderJob& job() const noexcept { return renderJob; }
    const MidiSchedule& schedule() const noexcept { return midi; }
    WavInput* input() noexcept { return inputFile.get(); }
    WavOutput& output() noexcept { return outputFile; }

    /** What a person should know about the inputs although they can be rendered, each naming its file. */
    const std::vector<std::string>& warnings() const noexcept { return notes; }

private:
    RenderJob renderJob;
    MidiSchedule midi;
    std::unique_ptr<WavInput> inputFile;
    WavOutput outputFile;
    std::vector<std::string> notes;
};

/** Renders the files through `instance` (initialised at the job's sample rate as `render`
    needs), writes every output channel as a 32-bit float WAV file and moves it into place.
    Throws std::runtime_error when the input has more channels than the instance's inputs, or
    when reading or writing fails; the output path is then left as it was. */
RenderSummary renderFile (Instance& instance, RenderFiles& files, const RenderProgress& progress = {});

} // namespace aaxhost
