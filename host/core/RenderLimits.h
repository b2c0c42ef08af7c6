// The ranges in which the host renders.
#pragma once

namespace aaxhost::limits
{

constexpr int minBlockSize = 1;
constexpr int maxBlockSize = 65536;

/** Whole numbers of Hz, as a WAV header holds them. */
constexpr int minSampleRate = 1000;
constexpr int maxSampleRate = 768000;

/** The longest tail: 24 hours. */
constexpr double maxTailSeconds = 24.0 * 60.0 * 60.0;

} // namespace aaxhost::limits
