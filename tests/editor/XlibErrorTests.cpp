// The host's X error handler: a framework inside a plug-in installs none, and Xlib's own ends
// the process at the first error.
#include "CapturedStandardError.h"

#include <Subprocess.h>
#include <X11Window.h>

#include <gtest/gtest.h>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>

using namespace quorvel_test;

TEST (XlibErrors, areWrittenOnceEachAndTheProgramGoesOn)
{
    const aaxhost::X11Display display;
    const CapturedStandardError standardError;

    // A colormap that does not exist: the server answers BadColor to every attempt.
    for (int i = 0; i < 3; ++i)
    {
        XFreeColormap (display.get(), 0x7ffffff);
        XSync (display.get(), False);
    }

    EXPECT_EQ (countLinesStartingWith (standardError.text(), "X error: BadColor"), 1) << standardError.text();
}
