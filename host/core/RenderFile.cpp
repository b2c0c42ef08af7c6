/*
 * Prepares a render job's files and runs the rendering between them. Constructing the file set
 * checks the output against the inputs, reads the MIDI file, opens the input audio and sets up the
 * output, in that order. The rendering then checks the instance against the job, starts the
 * output, renders into it and commits it last.
 */
#include "RenderFile.h"

#include "Bundle.h"
#include "FilePath.h"

#include <filesystem>
#include <stdexcept>

namespace aaxhost
{

namespace
{
std::filesystem::path absolutePath (const std::string& path)
{
    return fileAt (path).getFullPathName().toStdString();
}

/** `job` once its output is known to be none of its inputs. */
const RenderJob& checkedJob (const RenderJob& job, std::vector<NamedFile> inputs)
{
    // `inputs` is a copy, so the job's own files can join the caller's list for one common check.
    inputs.push_back ({ job.midiPath, "the MIDI file" });

    if (! job.inputPath.empty())
        inputs.push_back ({ job.inputPath, "the input file" });

    // The same file under another name (a link, a relative path) is the same file.
    for (const auto& input : inputs)
        if (std::error_code error; std::filesystem::equivalent (absolutePath (job.outputPath), absolutePath (input.path), error))
            throw std::runtime_error ("cannot write " + job.outputPath + ": it is " + input.what + " " + input.path);

    // An output that does not exist yet is equivalent to no input; with an error code, the
    // comparison returns false instead of throwing.
    return job;
}

std::unique_ptr<WavInput> openInput (const RenderJob& job)
{
    // A null input means the job has no input audio, and the callers test for it.
    if (job.inputPath.empty())
        return {};

    auto input = std::make_unique<WavInput> (job.inputPath);

    // Samples are fed as they are; at another rate they would play at the wrong speed.
    if (input->sampleRate() != job.sampleRate)
        throw std::runtime_error (job.inputPath + " has a sample rate of " + std::to_string (int (input->sampleRate()))
                                  + " Hz, the rendering " + std::to_string (int (job.sampleRate)) + " Hz");

    return input;
}
} // namespace

std::vector<NamedFile> pluginFiles (const std::string& bundlePath)
{
    const auto binary = bundleBinaryPath (bundlePath);
    return { { binary, "the plug-in's binary" }, { siblingPluginPath (binary), "the plug-in's hosted plug-in" } };
}

// The members are initialised in the order of their declaration, so the output is compared with
// the inputs before `outputFile` is made, and a bad MIDI or input file stops the job before that
// too.
RenderFiles::RenderFiles (const RenderJob& job, const std::vector<NamedFile>& otherInputs)
    : renderJob (checkedJob (job, otherInputs)),
      midi (readMidiFile (job.midiPath, job.sampleRate)),
      inputFile (openInput (job)),
      outputFile (job.outputPath)
{
    for (const auto& warning : midi.warnings())
        notes.push_back (job.midiPath + ": " + warning);

    if (inputFile != nullptr)
        notes.insert (notes.end(), inputFile->warnings().begin(), inputFile->warnings().end());

    const auto inputLength = inputFile != nullptr ? inputFile->length() : 0;

    // Can only be judged once the schedule and the input's length are known, as either of them or
    // the tail is enough to give a length.
    if (renderLength (midi, inputLength, job.settings.tailSeconds, job.sampleRate) == 0)
        throw std::runtime_error ("nothing to render: " + job.midiPath + " plays no event, the tail is 0 seconds and there is no input audio");
}

RenderSummary renderFile (Instance& instance, RenderFiles& files, const RenderProgress& progress)
{
    const auto& job = files.job();

    // The events were placed at samples of the job's rate, so an instance at another rate would
    // play them at the wrong times.
    if (instance.sampleRate() != job.sampleRate)
        throw std::invalid_argument ("the instance is not initialised at the job's sample rate");

    if (const auto* input = files.input(); input != nullptr && input->numChannels() > instance.numInputChannels())
        throw std::runtime_error (job.inputPath + " has " + std::to_string (input->numChannels()) + " channels, more than the plug-in's "
                                  + std::to_string (instance.numInputChannels()) + " inputs (a mono file feeds every input)");

    auto& output = files.output();
    // The channel count comes from the instance, so the output can only be started here and not
    // when the files are opened.
    output.start (instance.numOutputChannels(), job.sampleRate);
    const auto summary = render (instance, files.schedule(), files.input(), output, job.settings, progress);
    // Reached only when rendering did not throw, so a failed rendering is not moved to the output
    // path.
    output.commit();
    return summary;
}

} // namespace aaxhost
