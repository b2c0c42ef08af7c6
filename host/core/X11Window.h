// The host's plug-in window on X11: a top-level window on the display that DISPLAY names, handed
// to a plug-in's view object as its native view.
#pragma once

#include <AAX_IView.h>

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

struct _XDisplay;

namespace aaxhost
{

/** Makes Xlib safe for the threads of a host and of the plug-ins in it, and installs an X error
    handler that writes each error to stderr and lets the program go on: Xlib's own handler ends
    the process, and a framework inside a plug-in installs none. Call before anything in the
    process calls Xlib; later calls do nothing more. */
void prepareXlib();

/** A connection of the host's own to the X display. */
class X11Display
{
public:
    /** Throws std::runtime_error, saying which display, when it cannot be opened. */
    X11Display();
    ~X11Display();

    X11Display (const X11Display&) = delete;
    X11Display& operator= (const X11Display&) = delete;

    _XDisplay* get() const noexcept { return display; }

private:
    _XDisplay* display = nullptr;
};

/** A top-level window that the window manager may ask to close. Made, used and destroyed on one
    host thread; `SetViewSize` may come from any thread. The display must outlive the window. */
class X11Window final : public AAX_IViewContainer
{
public:
    enum class SizeRequests { accept, refuse };

    /** Shows a window of `width` by `height` (at least 1 by 1) titled `title`; returns once
        it is mapped. */
    X11Window (const X11Display& display, int width, int height, const std::string& title,
               SizeRequests sizeRequests = SizeRequests::accept);
    ~X11Window() override;

    X11Window (const X11Window&) = delete;
    X11Window& operator= (const X11Window&) = delete;

    /** Handles the window's events, waiting up to `timeout` for the first; answers false once
        the window manager asked to close the window. */
    bool handleEvents (std::chrono::milliseconds timeout);

    /** The size the window has or is being given: its first one, then each accepted request. */
    AAX_Point size() const;

    /** Every size a plug-in asked the window to take, in order, accepted or not. */
    std::vector<AAX_Point> sizeRequests() const;

    /** What the window shows, read from the X server: the drawing of every window inside it,
        whoever made them, included. */
    juce::Image screenshot() const;

    unsigned long windowId() const noexcept { return window; }

    int32_t GetType() override;
    void* GetPtr() override;
    AAX_Result SetViewSize (const AAX_Point& size) override;

private:
    _XDisplay* display;
    unsigned long window = 0;
    unsigned long protocolsAtom = 0, deleteWindowAtom = 0;
    const SizeRequests sizeRequestAnswer;
    bool closeRequested = false;

    mutable std::mutex sizeMutex;
    AAX_Point currentSize;
    std::vector<AAX_Point> requests;
};

/** Writes `image` as a PNG file; throws std::runtime_error when it cannot be written. */
void writePng (const juce::Image& image, const std::string& path);

} // namespace aaxhost
