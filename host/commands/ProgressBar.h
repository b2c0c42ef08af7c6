// A progress bar on stderr, drawn only when stderr is a terminal.
#pragma once

namespace aaxhost
{

class ProgressBar
{
public:
    ProgressBar();
    /** Ends the bar's line, when it drew one. */
    ~ProgressBar();

    ProgressBar (const ProgressBar&) = delete;
    ProgressBar& operator= (const ProgressBar&) = delete;

    /** Redraws the bar for `fraction` (0 to 1) when its percentage changed, like `[#####.....] 52%`. */
    void show (double fraction);

private:
    bool toTerminal;
    int shownPercent = -1;
};

} // namespace aaxhost
