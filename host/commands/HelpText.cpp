/*
 * Keeps the whole usage text as one string literal. Nothing in it is generated from the code:
 * option names, ranges and defaults are typed by hand, while the commands take theirs from the
 * sets they pass to Arguments, the constants in limits and the defaults in RenderSettings. A
 * change to any of those needs the same change here.
 */
#include "Commands.h"

namespace aaxhost
{

// The pointer leads to static storage: it stays valid for the whole run and the caller must not
// free it.
const char* helpText() noexcept
{
    // In a raw string each line break and space prints as typed. The text starts right behind the
    // opening parenthesis, so no blank line comes first, and it ends with a line break of its own.
    // A closing parenthesis directly followed by a double quote would end the literal early. The
    // 48000 given for --rate is the fallback in renderCommand, and the editor command has a
    // constant of its own with the same value, on which "as render does with its defaults"
    // depends. No command declares -h or --help, so Arguments would reject them as unknown
    // options; they have to be handled before a command parses its words. The commands return 0 or
    // throw, which leaves statuses 1 and 2 to the caller.
    return R"(Usage: aaxhost COMMAND BUNDLE [OPTIONS]

A command-line AAX host. BUNDLE is a plug-in bundle folder (X.aaxplugin, whose
binary is Contents/x86_64-linux/X.so) or the .so itself.

Commands:
  describe BUNDLE [--json]
      Register the plug-in and print everything its description registered,
      as text or as JSON.
  create BUNDLE
      Register the plug-in, create one instance and destroy it again.
  params BUNDLE [--json]
      Create one instance and list the parameters the host sees, in
      registration order: identifier (and the 31 bytes the library keeps of a
      longer one, under which no value travels), name, short name, default,
      steps, discrete or continuous, automatable, orientation and value.
  render BUNDLE --midi IN.mid --out OUT.wav [--input IN.wav] [--rate HZ]
         [--block N] [--tail SECONDS] [--bypass] [--set ID=VALUE[@SECONDS]]...
         [--automation-log FILE] [--load-state FILE] [--save-state FILE]
      Render a MIDI file through one instance to a 32-bit float WAV file, as
      it goes: memory does not grow with the length. OUT.wav is written beside
      its place and moved there when complete; it must be none of the inputs.
        --midi IN.mid     the MIDI file to play (all tracks), up to 4 MB
        --out OUT.wav     the WAV file to write
        --input IN.wav    audio for the plug-in's input, at the same sample
                          rate; a mono file feeds every input channel
        --rate HZ         sample rate, 1000 to 768000 (default 48000)
        --block N         samples per block, 1 to 65536 (default 512)
        --tail SECONDS    time rendered after the last MIDI event
                          (default 1); a rendering lasts at most 24 hours
        --bypass          render with the plug-in bypassed
        --set ID=VALUE[@SECONDS]
                          write parameter ID (as params lists it) with a
                          VALUE from 0 to 1 before the block that holds
                          SECONDS (default 0), as a host does; repeatable
        --automation-log FILE
                          write what reached the host during the render, one
                          JSON object a line: each value change (parameter,
                          value, sample of the block, thread: audio or other),
                          touch and release, change notice (with the change
                          count) and latency the plug-in told the host
        --load-state FILE restore the instance from a state file first
        --save-state FILE write the instance's state to a state file after
  state save BUNDLE OUT [--midi IN.mid]
      Write the chunks of one instance to the state file OUT, after it played
      IN.mid when given.
  state show FILE
      Print the chunks of a state file, and the plug-in's state block
      ('qCCq') in detail.
  editor BUNDLE [--seconds N] [--screenshot OUT.png] [--midi IN.mid --out OUT.wav]
      Open the plug-in's window on the X display (DISPLAY) until it is closed.
        --seconds N       close it after N seconds
        --screenshot OUT.png
                          write what the window shows when it closes as a PNG
        --midi IN.mid --out OUT.wav
                          render IN.mid through the same instance while the
                          window shows, as render does with its defaults; the
                          rendering runs to its end

Options:
  -h, --help  print this help

Exit status: 0 on success, 1 when a command fails, 2 for a bad command line.
)";
}

} // namespace aaxhost
