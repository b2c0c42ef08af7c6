// `aaxhost editor` with the real bundle: what its window shows, how it closes, and rendering
// while it shows.
#include "HostCommands.h"
#include "Pixels.h"

#include <WavFiles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace quorvel_test;

namespace
{
// The two literals join at compile time, so QUORVEL_TEST_SOURCE_DIR has to be a quoted string.
const std::string demoMidi = QUORVEL_TEST_SOURCE_DIR "/examples/demo.mid";

/** A scratch folder with a copy of the bundle and, when asked, an instrument variant beside it. */
struct EditorLayout
{
    // An empty `variant` leaves `instrument` null, so no Quorvel.so is placed beside the bundle.
    EditorLayout (const std::string& name, const std::string& variant)
        : scratch ("editor-" + name),
          bundle (copyTestBundle (scratch.path() / "Quorvel.aaxplugin")),
          instrument (variant.empty() ? nullptr : new PlacedFile (instrumentVariant (variant), scratch.path() / "Quorvel.so"))
    {
    }

    std::string file (const std::string& name) const { return (scratch.path() / name).string(); }

    ProcessResult runEditor (std::vector<std::string> options) const
    {
        // The subcommand and the bundle go in front of the caller's options: { "--seconds", "1" }
        // becomes editor, the bundle's path, --seconds, 1.
        options.insert (options.begin(), { "editor", bundle.string() });
        return runAaxhost (options);
    }

    // Declaration order matters: the bundle and the instrument are placed inside this folder, so
    // it is made before them and destroyed after them.
    ScratchFolder scratch;
    std::filesystem::path bundle;
    std::unique_ptr<PlacedFile> instrument;
};

/** The top-level window titled `title`, or 0. */
Window findTopLevelWindow (Display* display, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;

    // Only direct children of the root are listed, so a window that a window manager had
    // reparented into a frame would not be found.
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        char* name = nullptr;

        // A window without a name makes XFetchName return 0 and is passed over. A name that is
        // returned belongs to the caller, hence the XFree whether or not it matches.
        if (XFetchName (display, children[i], &name) != 0 && name != nullptr)
        {
            if (title == name)
                found = children[i];

            XFree (name);
        }
    }

    XFree (children);
    return found;
}

/** Asks the window as a window manager does to close it: WM_DELETE_WINDOW. */
void requestClose (Display* display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    // Format 32 makes the payload an array of longs: the first names the protocol, the second
    // carries the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, here the editor's process.
    XSendEvent (display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request. The calling thread makes no further Xlib call, so
    // without the flush the request could sit in the buffer while the editor runs on to its time
    // limit.
    XFlush (display);
}
} // namespace

TEST (EditorCommand, showsTheMissingPluginMessageWithoutTheHostedBundle)
{
    const EditorLayout layout ("fallback", "");
    const auto result = layout.runEditor ({ "--seconds", "1", "--screenshot", layout.file ("window.png") });

    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find ("at 400 x 300 for 1 s"), std::string::npos) << result.out;

    const auto screenshot = readPng (layout.file ("window.png"));
    ASSERT_EQ (screenshot.getBounds(), juce::Rectangle<int> (400, 300));
    EXPECT_TRUE (showsWhiteTextCentredOnOneLine (screenshot));
}

TEST (EditorCommand, showsTheHostedPluginsOwnDrawingAndClosesItsViewOnce)
{
    const EditorLayout layout ("hosted", "default");
    const auto result = layout.runEditor ({ "--seconds", "1", "--screenshot", layout.file ("window.png") });

    ASSERT_EQ (result.exitCode, 0) << result.err;

    // The instrument's window is a child window of its own, which only the X server can show.
    const auto screenshot = readPng (layout.file ("window.png"));
    ASSERT_EQ (screenshot.getBounds(), juce::Rectangle<int> (320, 200));
    // Exact equality is sound here: when all 64000 pixels of 320 x 200 match, the share is 64000 /
    // 64000, which is exactly 1.0.
    EXPECT_EQ (shareOfColour (screenshot, instrumentColour), 1.0);
    EXPECT_EQ (countLinesStartingWith (result.err, "Closing VST UI: Quorvel"), 1) << result.err;
}

TEST (EditorCommand, saysSoAndFailsWithoutADisplay)
{
    const EditorLayout layout ("nodisplay", "default");

    // Each pair holds what `env` is given ahead of the program and the message expected for it.
    // `-u DISPLAY` removes the variable that the test environment set, while the other case
    // overrides it with a display number that no server is expected to have.
    for (const auto& [environment, message] : { std::pair<std::vector<std::string>, std::string> { { "-u", "DISPLAY" }, "DISPLAY is not set" },
                                                { { "DISPLAY=:4095" }, "cannot open the X display :4095" } })
    {
        SCOPED_TRACE (message);
        auto arguments = environment;
        // The program and its options follow the environment changes, because `env` runs the first
        // argument that is neither an option nor an assignment.
        arguments.insert (arguments.end(), { QUORVEL_TEST_AAXHOST, "editor", layout.bundle.string(), "--seconds", "1" });
        const auto result = runProgram ("/usr/bin/env", arguments);

        EXPECT_EQ (result.exitCode, 1);
        EXPECT_NE (result.err.find (message), std::string::npos) << result.err;
        EXPECT_EQ (countLinesStartingWith (result.err, "Attempting to load VST: "), 0) << "it fails before loading anything";
    }
}

TEST (EditorCommand, closesWhenTheWindowManagerAsksIt)
{
    const EditorLayout layout ("close", "default");
    Display* display = XOpenDisplay (nullptr);
    // Checked before the thread exists: a failed ASSERT returns from the test, and destroying a
    // thread that is still joinable would end the whole program.
    ASSERT_NE (display, nullptr);

    // Plays the window manager: waits for the window to appear, then asks it to close.
    std::thread windowManager ([display]
    {
        // 3000 attempts 10 ms apart give the window at least 30 s to appear. After that the thread
        // gives up, the editor runs to its 120 s limit, and the check for "until it was closed"
        // fails instead of the test hanging.
        for (int attempt = 0; attempt < 3000; ++attempt)
        {
            if (const auto window = findTopLevelWindow (display, "Quorvel"))
            {
                requestClose (display, window);
                return;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    });

    // The time limit only ends the program should the request go unheard.
    const auto result = layout.runEditor ({ "--seconds", "120" });
    // Joined before the display is closed, since the thread uses that connection, and before the
    // first ASSERT, which could return early.
    windowManager.join();
    XCloseDisplay (display);

    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find ("until it was closed"), std::string::npos) << result.out;
    EXPECT_EQ (countLinesStartingWith (result.err, "Closing VST UI: Quorvel"), 1) << result.err;
}

TEST (EditorCommand, rendersWhileTheWindowShowsAsRenderDoes)
{
    const EditorLayout layout ("render", "default");
    const auto withWindow = layout.runEditor ({ "--seconds", "0.5", "--midi", demoMidi, "--out", layout.file ("window.wav") });
    const auto alone = runAaxhost ({ "render", layout.bundle.string(), "--midi", demoMidi, "--out", layout.file ("alone.wav") });

    ASSERT_EQ (withWindow.exitCode, 0) << withWindow.err;
    ASSERT_EQ (alone.exitCode, 0) << alone.err;

    const auto rendered = aaxhost::readWav (layout.file ("window.wav")).samples;
    const auto expected = aaxhost::readWav (layout.file ("alone.wav")).samples;
    // The sizes are compared first, so that the loops below, which run over `expected`, never
    // index past the end of `rendered`.
    ASSERT_EQ (rendered.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (rendered.getNumSamples(), expected.getNumSamples());

    for (int c = 0; c < expected.getNumChannels(); ++c)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (rendered.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;
}
