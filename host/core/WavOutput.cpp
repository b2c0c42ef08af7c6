/*
 * Writes float samples to a temporary file beside the target and moves it into place only after
 * reading it back. The calls go in one order: construct, `start`, `write` as often as needed,
 * `commit`. The commit closes the writer, and a `write` before the start or after the commit
 * throws std::logic_error. `samplesWritten` counts samples per channel on the way and is what the
 * commit holds the finished file against.
 */
#include "WavOutput.h"

#include "FilePath.h"
#include "WavInput.h"

#include <stdexcept>

namespace aaxhost
{

namespace
{
/** The temporary file's place beside `target`, once the target is known to be writable there. */
juce::File checkedTarget (const std::string& path)
{
    const auto target = fileAt (path);
    const auto folder = target.getParentDirectory();

    if (target.isDirectory())
        throw std::runtime_error ("cannot write " + path + ": it is a folder");

    if (! folder.isDirectory())
        throw std::runtime_error ("cannot write " + path + ": there is no folder " + folder.getFullPathName().toStdString());

    return target;
}
} // namespace

// `path` is declared before `temporary` and so is set by the time `checkedTarget` reads it.
WavOutput::WavOutput (const std::string& pathToWrite)
    : path (pathToWrite),
      temporary (checkedTarget (path), juce::TemporaryFile::useHiddenFile)
{
    if (const auto made = temporary.getFile().create(); made.failed())
        throw std::runtime_error ("cannot write " + path + ": " + made.getErrorMessage().toStdString());
}

void WavOutput::start (int numChannels, double sampleRate)
{
    auto output = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (! output->openedOk())
        throw std::runtime_error ("cannot write " + path + ": " + output->getStatus().getErrorMessage().toStdString());

    // The stream passes to the writer only when one is made, so `output` keeps it until then and
    // deletes it if this fails. JUCE writes 32-bit WAV samples as floats.
    writer.reset (juce::WavAudioFormat().createWriterFor (output.get(), sampleRate, unsigned (numChannels), 32, {}, 0));

    if (writer == nullptr)
        throw std::runtime_error ("cannot write " + path + ": no WAV writer for " + std::to_string (numChannels) + " channels at "
                                  + std::to_string (sampleRate) + " Hz");

    stream = output.release();   // the writer owns it now
}

void WavOutput::write (const float* const* channels, int numChannels, int numSamples)
{
    if (writer == nullptr || numChannels != int (writer->getNumChannels()))
        throw std::logic_error ("the output was not started for " + std::to_string (numChannels) + " channels");

    if (! writer->writeFromFloatArrays (channels, numChannels, numSamples))
        throw std::runtime_error ("cannot write " + path + ": " + stream->getStatus().getErrorMessage().toStdString());

    samplesWritten += numSamples;
}

void WavOutput::commit()
{
    if (writer == nullptr)
        throw std::logic_error ("the output was not started");

    // The header goes in with the flush; a failed write of it or of buffered samples shows in
    // the stream's status.
    if (! writer->flush() || stream->getStatus().failed())
        throw std::runtime_error ("cannot write " + path + ": " + stream->getStatus().getErrorMessage().toStdString());

    // Deleting the writer closes the stream it owns, so that the file can be read and moved.
    // `stream` must not be used from here on; the null writer makes later calls throw before they
    // reach it.
    writer.reset();

    // What was written must read back whole before it replaces anything.
    const WavInput written (temporary.getFile().getFullPathName().toStdString());

    // The count alone is not enough: it can match while the header claims more samples than the
    // file holds, which shows as a warning.
    if (written.length() != samplesWritten || ! written.warnings().empty())
        throw std::runtime_error ("cannot write " + path + ": the file reads back with " + std::to_string (written.length())
                                  + " of " + std::to_string (samplesWritten) + " samples");

    if (! temporary.overwriteTargetFileWithTemporary())
        throw std::runtime_error ("cannot write " + path + ": the finished file cannot be moved there");
}

} // namespace aaxhost
