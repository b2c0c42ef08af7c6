#include "Arguments.h"
#include "Commands.h"
#include "Registration.h"
#include "UsageError.h"

#include <PluginView.h>
#include <RenderFile.h>
#include <RenderLimits.h>
#include <X11Window.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

namespace aaxhost
{

namespace
{
constexpr double sampleRate = 48000.0;

/** Handles the window's events until it is closed or `seconds` have passed; answers whether the
    window manager closed it. */
bool showUntilClosed (X11Window& window, double seconds)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    const auto slice = milliseconds (20);

    while (true)
    {
        auto timeout = slice;

        if (std::isfinite (seconds))
        {
            const auto left = duration_cast<milliseconds> (duration<double> (seconds) - (steady_clock::now() - start));

            if (left <= milliseconds (0))
                return false;

            timeout = std::min (slice, left);
        }

        if (! window.handleEvents (timeout))
            return true;
    }
}

/** A rendering through the instance on a thread of its own, with the renderer's audio thread
    under it, from construction until `finish`. */
class BackgroundRender
{
public:
    BackgroundRender (Instance& instance, RenderFiles& files)
        : thread ([this, &instance, &files]
          {
              try
              {
                  summary = renderFile (instance, files);
              }
              catch (...)
              {
                  failure = std::current_exception();
              }
          })
    {
    }

    /** Waits for the rendering to end, also when the window's side failed. */
    ~BackgroundRender()
    {
        if (thread.joinable())
            thread.join();
    }

    BackgroundRender (const BackgroundRender&) = delete;
    BackgroundRender& operator= (const BackgroundRender&) = delete;

    /** Waits for the rendering to end; throws what it threw. */
    RenderSummary finish()
    {
        thread.join();

        if (failure != nullptr)
            std::rethrow_exception (failure);

        return summary;
    }

private:
    RenderSummary summary;
    std::exception_ptr failure;
    std::thread thread;     // last: it starts once the members it writes exist
};

std::string sizeText (const AAX_Point& size)
{
    return std::to_string ((int) size.horz) + " x " + std::to_string ((int) size.vert);
}
} // namespace

int editorCommand (const std::vector<std::string>& arguments)
{
    // Before anything in this process calls Xlib: the plug-in and its hosted editor use it from
    // threads of their own, and without a handler the first harmless X error ends the process.
    prepareXlib();

    const Arguments args ("editor", arguments, {}, { "--seconds", "--screenshot", "--midi", "--out" });
    const auto seconds = args.number ("--seconds", std::numeric_limits<double>::infinity(), 0.0, limits::maxRenderSeconds);
    const auto screenshotPath = args.text ("--screenshot", {});

    RenderJob job;
    job.midiPath = args.text ("--midi", {});
    job.outputPath = args.text ("--out", {});

    if (job.midiPath.empty() != job.outputPath.empty())
        throw UsageError ("editor: --midi and --out go together");

    // The files are checked before the plug-in loads, as render checks them.
    std::unique_ptr<RenderFiles> files;

    if (! job.midiPath.empty())
    {
        job.sampleRate = sampleRate;
        files = std::make_unique<RenderFiles> (job, pluginFiles (args.bundle()));

        for (const auto& warning : files->warnings())
            std::cerr << "aaxhost: warning: " << warning << std::endl;
    }

    X11Display display;
    const Bundle bundle (args.bundle());
    const auto effect = registerFirstEffect (bundle, args.bundle());
    Instance instance (bundle, effect);
    instance.initialise (sampleRate, job.settings.blockSize);

    RenderSummary summary;
    AAX_Point shownSize;
    bool closed = false;

    {
        PluginView view (bundle, effect, instance);
        X11Window window (display, (int) view.size().horz, (int) view.size().vert,
                          effect.names.empty() ? effect.identifier : effect.names.front());
        view.open (window);

        // The file plays on the renderer's audio thread while this thread keeps the window.
        std::unique_ptr<BackgroundRender> rendering;

        if (files != nullptr)
            rendering = std::make_unique<BackgroundRender> (instance, *files);

        closed = showUntilClosed (window, seconds);
        shownSize = window.size();

        if (! screenshotPath.empty())
            writePng (window.screenshot(), screenshotPath);

        view.close();

        if (rendering != nullptr)
            summary = rendering->finish();
    }

    instance.uninitialise();

    std::cout << "showed the window of " << effect.identifier << " at " << sizeText (shownSize);

    if (closed)
        std::cout << " until it was closed" << std::endl;
    else
        std::cout << " for " << seconds << " s" << std::endl;

    if (! screenshotPath.empty())
        std::cout << "wrote " << screenshotPath << std::endl;

    if (! job.midiPath.empty())
        std::cout << "wrote " << job.outputPath << " (" << summary.numSamples << " samples, " << summary.numChannels
                  << " channels, " << summary.sampleRate << " Hz)" << std::endl;

    return 0;
}

} // namespace aaxhost
