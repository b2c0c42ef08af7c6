#include "Arguments.h"
#include "Commands.h"
#include "Registration.h"
#include "UsageError.h"

#include <InstanceState.h>
#include <MidiSchedule.h>
#include <Renderer.h>
#include <StateText.h>

#include <iostream>
#include <optional>

namespace aaxhost
{

namespace
{
constexpr double sampleRate = 48000.0;

/** Where a rendering's sound goes when only the state it leaves is wanted. */
struct DiscardedOutput final : RenderOutput
{
    void write (const float* const*, int, int) override {}
};

/** state save BUNDLE OUT [--midi IN.mid] */
int saveState (const std::vector<std::string>& arguments)
{
    const Arguments args ("state save", arguments, {}, { "--midi" }, {}, { "BUNDLE", "OUT" });
    const auto midiPath = args.text ("--midi", {});
    const auto& outputPath = args.operand (1);

    // The file is read before the plug-in loads; the instrument plays it first, so that the
    // state saved is that of a played one.
    std::optional<MidiSchedule> schedule;

    if (! midiPath.empty())
        schedule.emplace (readMidiFile (midiPath, sampleRate));

    const Bundle bundle (args.bundle());
    Instance instance (bundle, registerFirstEffect (bundle, args.bundle()));
    RenderSettings settings;
    settings.tailSeconds = 0.0;
    instance.initialise (sampleRate, settings.blockSize);

    if (schedule.has_value())
    {
        DiscardedOutput sound;
        render (instance, *schedule, nullptr, sound, settings);
    }

    const auto state = takeInstanceState (instance.effectParameters());
    instance.uninitialise();
    writeStateFile (outputPath, state);

    std::cout << "wrote " << outputPath << " (" << state.size() << (state.size() == 1 ? " chunk)" : " chunks)") << std::endl;
    return 0;
}

/** state show FILE */
int showState (const std::vector<std::string>& arguments)
{
    const Arguments args ("state show", arguments, {}, {}, {}, { "FILE" });
    const auto& path = args.operand (0);
    const auto state = readStateFile (path);

    std::cout << path << ": state file version 1, " << state.size() << (state.size() == 1 ? " chunk" : " chunks") << "\n"
              << describeState (state) << std::flush;
    return 0;
}
} // namespace

int stateCommand (const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError ("state: missing save or show");

    const std::vector<std::string> rest (arguments.begin() + 1, arguments.end());

    if (arguments.front() == "save")
        return saveState (rest);

    if (arguments.front() == "show")
        return showState (rest);

    throw UsageError ("state: unknown action " + arguments.front() + " (save or show)");
}

} // namespace aaxhost
