/*
 * Lends the caller's packets to the plug-in for a block and counts the non-null packets posted
 * back, without keeping them.
 */
#include "MidiNode.h"

namespace aaxhost
{

void MidiNode::setPackets (AAX_CMidiPacket* packets, uint32_t count) noexcept
{
    stream.mBuffer = packets;
    stream.mBufferSize = count;
}

AAX_Result MidiNode::PostMIDIPacket (const AAX_CMidiPacket* packet)
{
    if (packet == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;

    posted.fetch_add (1, std::memory_order_relaxed);
    return AAX_SUCCESS;
}

} // namespace aaxhost
