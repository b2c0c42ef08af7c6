// MIDI nodes of an algorithm context.
#pragma once

#include "AAX.h"

/** One MIDI message of up to four bytes at a sample offset into the block. */
struct AAX_CMidiPacket
{
    uint32_t mTimestamp = 0;    ///< sample offset from the block's start
    uint32_t mLength = 0;       ///< bytes used of mData
    uint8_t mData[4] = {};
    AAX_CBoolean mIsImmediate = 0;
};

/** The packets of one block; the buffer belongs to the node. */
struct AAX_CMidiStream
{
    uint32_t mBufferSize = 0;   ///< number of packets
    AAX_CMidiPacket* mBuffer = nullptr;
};

/** A MIDI node as a context field holds it. Made and owned by the host; valid for the duration
    of one process procedure, on the audio thread. */
class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() = default;

    /** The packets the host delivers to an input node for this block (empty for an output node). */
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;

    /** Sends one packet from an output node to the host; the host copies it. */
    virtual AAX_Result PostMIDIPacket (const AAX_CMidiPacket* packet) = 0;
};
