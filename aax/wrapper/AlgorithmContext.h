// The wrapper's algorithm context: the fields its one component declares, in field order.
#pragma once

#include <AAX_Algorithm.h>

namespace AAXClasses
{
class JuceAAX_Processor;

/** One slot per field; the host fills them before every process procedure. */
struct JUCEAlgorithmContext
{
    float* const* inputChannels;                ///< field 0: the host's input channels
    float* const* outputChannels;               ///< field 1: the host's output channels
    const int32_t* bufferSize;                  ///< field 2: the block's sample count
    const int32_t* bypass;                      ///< field 3: the host's bypass state, non-zero when bypassed
    AAX_IMIDINode* midiNodeIn;                  ///< field 4: MIDI input node
    AAX_IMIDINode* midiNodeOut;                 ///< field 5: MIDI output node
    JuceAAX_Processor* const* pluginInstance;   ///< field 6: the instance this context belongs to
    const int32_t* isPrepared;                  ///< field 7: set once the instance is prepared
    AAX_CContextSlot meterTapBuffers;           ///< field 8: placeholder; no meters are described
    AAX_CContextSlot sideChainBuffers;          ///< field 9: placeholder; there is no side-chain input
};

namespace JUCEAlgorithmIDs
{
enum : AAX_CFieldIndex
{
    inputChannels    = AAX_FIELD_INDEX (JUCEAlgorithmContext, inputChannels),
    outputChannels   = AAX_FIELD_INDEX (JUCEAlgorithmContext, outputChannels),
    bufferSize       = AAX_FIELD_INDEX (JUCEAlgorithmContext, bufferSize),
    bypass           = AAX_FIELD_INDEX (JUCEAlgorithmContext, bypass),
    midiNodeIn       = AAX_FIELD_INDEX (JUCEAlgorithmContext, midiNodeIn),
    midiNodeOut      = AAX_FIELD_INDEX (JUCEAlgorithmContext, midiNodeOut),
    pluginInstance   = AAX_FIELD_INDEX (JUCEAlgorithmContext, pluginInstance),
    preparedFlag     = AAX_FIELD_INDEX (JUCEAlgorithmContext, isPrepared),
    meterTapBuffers  = AAX_FIELD_INDEX (JUCEAlgorithmContext, meterTapBuffers),
    sideChainBuffers = AAX_FIELD_INDEX (JUCEAlgorithmContext, sideChainBuffers),
};
} // namespace JUCEAlgorithmIDs

/** The native process procedure: each instance's block in turn, under its processor's callback lock. */
void algorithmProcessCallback (void* const instancesBegin[], const void* instancesEnd);
} // namespace AAXClasses
