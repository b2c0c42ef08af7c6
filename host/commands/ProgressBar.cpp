/*
 * Redraws one line on stderr by returning the cursor to its start; shownPercent limits drawing to
 * changes and tells the destructor whether a line needs ending.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace aaxhost
{

namespace
{
constexpr int barWidth = 40;
}

ProgressBar::ProgressBar()
    : toTerminal (isatty (STDERR_FILENO) == 1)
{
}

ProgressBar::~ProgressBar()
{
    if (toTerminal && shownPercent >= 0)
        std::fputc ('\n', stderr);
}

void ProgressBar::show (double fraction)
{
    // Truncates, so 0.529 gives 52, and 52 * 40 / 100 fills 20 of the 40 places.
    const auto percent = int (std::clamp (fraction, 0.0, 1.0) * 100.0);

    if (! toTerminal || percent == shownPercent)
        return;

    shownPercent = percent;
    const auto filled = percent * barWidth / 100;
    const auto bar = std::string (size_t (filled), '#') + std::string (size_t (barWidth - filled), '.');
    std::fprintf (stderr, "\r[%s] %3d%%", bar.c_str(), percent);
    std::fflush (stderr);
}

} // namespace aaxhost
