// Where a rendering's input audio comes from and where its output goes, a run of samples at a
// time, so that a rendering of any length needs memory for one run only.
#pragma once

#include <cstdint>

namespace aaxhost
{

/** The audio that feeds the instance's inputs. Used on the host thread only. */
class RenderInput
{
public:
    virtual ~RenderInput() = default;

    /** The samples it holds; a rendering lasts at least as long. */
    virtual int64_t length() const = 0;

    /** Fills `numChannels` channels with `numSamples` samples from `start` on, silence past its
        length. Throws std::runtime_error when it cannot read. */
    virtual void read (float* const* channels, int numChannels, int64_t start, int numSamples) = 0;
};

/** Where the instance's output goes, in order. Used on the host thread only. */
class RenderOutput
{
public:
    virtual ~RenderOutput() = default;

    /** Appends `numSamples` samples of `numChannels` channels. Throws std::runtime_error when
        it cannot write. */
    virtual void write (const float* const* channels, int numChannels, int numSamples) = 0;
};

} // namespace aaxhost
