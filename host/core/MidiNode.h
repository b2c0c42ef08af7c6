// A MIDI node of an algorithm context.
#pragma once

#include <AAX_IMIDINode.h>

#include <atomic>

namespace aaxhost
{

/** Delivers the block's packets that the host hands it (none for an output node) and counts
    the packets the plug-in posts to it. Used on the audio thread; the count may be read from
    any thread. */
class MidiNode final : public AAX_IMIDINode
{
public:
    /** The packets of the coming block; the array stays the caller's and must outlive the block. */
    void setPackets (AAX_CMidiPacket* packets, uint32_t count) noexcept;

    uint32_t postedPackets() const noexcept { return posted.load (std::memory_order_relaxed); }

    AAX_CMidiStream* GetNodeBuffer() override { return &stream; }
    AAX_Result PostMIDIPacket (const AAX_CMidiPacket* packet) override;

private:
    AAX_CMidiStream stream;
    std::atomic<uint32_t> posted { 0 };
};

} // namespace aaxhost
