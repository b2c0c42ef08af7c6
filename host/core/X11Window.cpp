/*
 * Shows a top-level X11 window for a plug-in's view to draw in, answers its requests for another
 * size and copies what the window shows into an image. The caller prepares Xlib first, then opens
 * a display and makes the window on it. It has to keep calling `handleEvents`, because a request
 * to close is noticed only there. `SetViewSize` shares the current size and the list of requests
 * with their getters under `sizeMutex`.
 */
#include "X11Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <tuple>

#include <poll.h>

namespace aaxhost
{

namespace
{
/** Writes the first error of each kind (error code and request) to stderr. A framework's window
    code without a window manager repeats the same failing request on every timer tick. */
int logXError (Display* display, XErrorEvent* error)
{
    // Xlib has one error handler for the whole process, so errors from different displays and
    // threads meet in this set.
    static std::mutex seenMutex;
    static std::set<std::tuple<int, int, int>> seen;

    {
        const std::lock_guard<std::mutex> lock (seenMutex);

        // The resource is not part of the key, so the same failure on another window counts as a
        // repeat.
        if (! seen.emplace (error->error_code, error->request_code, error->minor_code).second)
            return 0;
    }

    char text[256] = {};
    // An error handler must not send requests to the display; looking up the text sends none.
    XGetErrorText (display, error->error_code, text, sizeof (text));
    std::fprintf (stderr, "X error: %s in request %d.%d on resource 0x%lx; repeats are not shown\n", text,
                  (int) error->request_code, (int) error->minor_code, (unsigned long) error->resourceid);
    return 0;
}

// The X server refuses a window with a side of 0, so anything below 1 becomes 1. Fractions are
// cut: 300.7 gives 300.
unsigned int windowSide (float side)
{
    return (unsigned int) std::max (1.0f, side);
}

/** Reads one colour channel, given by its mask, out of a true-colour pixel as 8 bits. */
class ChannelReader
{
public:
    explicit ChannelReader (unsigned long channelMask)
        : mask (channelMask)
    {
        // Strips the zeros below the mask: 0xf800 gives a shift of 11 and leaves 31, the channel's
        // largest value.
        for (; channelMask != 0 && (channelMask & 1) == 0; channelMask >>= 1)
            ++shift;

        maximum = channelMask;
    }

    juce::uint8 operator() (unsigned long pixel) const
    {
        // A visual without colour masks gives a zero mask, which must not reach the division.
        if (maximum == 0)
            return 0;

        // Half the maximum is added to round to the nearest: with a maximum of 31, a value of 16
        // gives (4080 + 15) / 31 = 132.
        return (juce::uint8) ((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
    }

private:
    unsigned long mask;
    int shift = 0;
    unsigned long maximum = 0;
};
} // namespace

void prepareXlib()
{
    // A local static is initialised once even when several threads arrive together. XInitThreads
    // stands first because it has to come before other Xlib calls.
    static const bool prepared = []
    {
        XInitThreads();
        XSetErrorHandler (logXError);
        return true;
    }();

    juce::ignoreUnused (prepared);
}

//==============================================================================
X11Display::X11Display()
    : display (XOpenDisplay (nullptr))
{
    // The destructor does not run for a constructor that throws, so XCloseDisplay never gets a
    // null display.
    if (display != nullptr)
        return;

    const auto* name = std::getenv ("DISPLAY");

    if (name == nullptr || *name == '\0')
        throw std::runtime_error ("no X display: DISPLAY is not set");

    throw std::runtime_error (std::string ("cannot open the X display ") + name);
}

X11Display::~X11Display()
{
    XCloseDisplay (display);
}

//==============================================================================
X11Window::X11Window (const X11Display& displayToUse, int width, int height, const std::string& title, SizeRequests sizeRequests)
    : display (displayToUse.get()),
      sizeRequestAnswer (sizeRequests)
{
    currentSize.horz = (float) width;
    currentSize.vert = (float) height;

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, windowSide (currentSize.horz),
                                  windowSide (currentSize.vert), 0, BlackPixel (display, screen), BlackPixel (display, screen));
    XStoreName (display, window, title.c_str());

    // With this protocol set, the window manager sends a ClientMessage when the user closes the
    // window, where it might otherwise cut the connection. `handleEvents` compares messages with
    // these two atoms.
    protocolsAtom = XInternAtom (display, "WM_PROTOCOLS", False);
    deleteWindowAtom = XInternAtom (display, "WM_DELETE_WINDOW", False);
    Atom deleteWindow = deleteWindowAtom;
    XSetWMProtocols (display, window, &deleteWindow, 1);

    // Selected before the mapping: otherwise the MapNotify awaited below might not be sent to this
    // client, and the wait would not end.
    XSelectInput (display, window, StructureNotifyMask);
    XMapWindow (display, window);

    // A plug-in can only show itself in a window that is mapped.
    for (XEvent event; XWindowEvent (display, window, StructureNotifyMask, &event), event.type != MapNotify;)
        ;
}

X11Window::~X11Window()
{
    XDestroyWindow (display, window);
    // Waits until the server has carried out the destruction, so that an error from it is reported
    // now and not during a later call.
    XSync (display, False);
}

bool X11Window::handleEvents (std::chrono::milliseconds timeout)
{
    // Events that Xlib has already read no longer show on the socket, so polling without this
    // check could wait out the timeout while some are queued. XPending also flushes pending
    // requests.
    if (XPending (display) == 0)
    {
        pollfd connection { ConnectionNumber (display), POLLIN, 0 };
        poll (&connection, 1, (int) timeout.count());
    }

    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);

        if (event.type == ClientMessage && event.xclient.window == window
             && event.xclient.message_type == protocolsAtom
             && (Atom) event.xclient.data.l[0] == deleteWindowAtom)
            closeRequested = true;
    }

    // The flag is not reset, so once a close was asked for, each later call answers false too.
    return ! closeRequested;
}

AAX_Point X11Window::size() const
{
    const std::lock_guard<std::mutex> lock (sizeMutex);
    return currentSize;
}

std::vector<AAX_Point> X11Window::sizeRequests() const
{
    const std::lock_guard<std::mutex> lock (sizeMutex);
    return requests;
}

juce::Image X11Window::screenshot() const
{
    // The server is asked for the size because the window may not have the one in `currentSize`,
    // and XGetImage fails for an area beyond the window.
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, window, &attributes);

    // XDestroyImage is a macro, so it cannot be the deleter itself.
    const auto destroy = [] (XImage* image) { XDestroyImage (image); };
    const std::unique_ptr<XImage, decltype (destroy)> pixels (
        XGetImage (display, window, 0, 0, (unsigned int) attributes.width, (unsigned int) attributes.height, AllPlanes, ZPixmap),
        destroy);

    if (pixels == nullptr)
        throw std::runtime_error ("cannot read the window's pixels from the X server");

    const ChannelReader red (attributes.visual->red_mask), green (attributes.visual->green_mask),
                        blue (attributes.visual->blue_mask);
    // `false` leaves the new image uncleared, as the loops set every pixel.
    juce::Image image (juce::Image::RGB, attributes.width, attributes.height, false);
    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < attributes.height; ++y)
    {
        for (int x = 0; x < attributes.width; ++x)
        {
            const auto pixel = XGetPixel (pixels.get(), x, y);
            bitmap.setPixelColour (x, y, juce::Colour (red (pixel), green (pixel), blue (pixel)));
        }
    }

    return image;
}

int32_t X11Window::GetType()
{
    return AAX_eViewContainer_Type_X11Window;
}

void* X11Window::GetPtr()
{
    // The pointer carries the window's X id itself, not the address of a variable that holds it.
    return reinterpret_cast<void*> (window);
}

AAX_Result X11Window::SetViewSize (const AAX_Point& size)
{
    // X sends sides as 16-bit numbers; this stops at half that range and also turns away NaN and
    // infinity. A side of 0 passes and is raised to 1 for the X call, while `size()` answers 0.
    const auto isSide = [] (float side) { return std::isfinite (side) && side >= 0.0f && side < 32768.0f; };

    {
        const std::lock_guard<std::mutex> lock (sizeMutex);
        requests.push_back (size);

        if (sizeRequestAnswer == SizeRequests::refuse || ! isSide (size.horz) || ! isSide (size.vert))
            return AAX_ERROR_INVALID_ARGUMENT;

        currentSize = size;
    }

    // The lock is released by now, so a slow connection does not hold up the getters. The flush
    // sends the request at once instead of leaving it in Xlib's buffer until the host thread next
    // handles events.
    XResizeWindow (display, window, windowSide (size.horz), windowSide (size.vert));
    XFlush (display);
    return AAX_SUCCESS;
}

//==============================================================================
void writePng (const juce::Image& image, const std::string& path)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path)));
    // JUCE's file stream starts at the end of an existing file, so without the deletion the new
    // image would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
        throw std::runtime_error ("cannot write " + path);
}

} // namespace aaxhost
