// The algorithm context: how a host lays out the fields a component declared.
//
// A context is an array of pointer-sized slots, one per field index from 0 to the highest index
// the component declared. The host fills each slot before every process procedure:
//   audio input            `float* const*`: one pointer per input channel of the stem format
//   audio output           `float* const*`: one pointer per output channel
//   audio buffer length    `const int32_t*`: the block's sample count
//   data-in port           `const void*`: the latest packet posted to the port (zeros before any)
//   MIDI node              `AAX_IMIDINode*`
//   private data           `void*`: the block the host filled through `ResetFieldData`
// The process procedure gets an array of pointers to such contexts, one per instance, and may
// read and write through them until it returns; the memory is the host's.
#pragma once

#include "AAX.h"
#include "AAX_IMIDINode.h"

using AAX_CContextSlot = void*;

#include <cstddef>

/** The field index of `member` in a context struct made only of pointer-sized members. */
#define AAX_FIELD_INDEX(contextType, member) \
    AAX_CFieldIndex (offsetof (contextType, member) / sizeof (AAX_CContextSlot))
