"""Writes demo.mid: a type-1 MIDI file of about four seconds at 120 bpm in 4/4.

Track 0 holds the tempo and the time signature, track 1 four chords on channel 1 and track 2 a
short melody on channel 2. Run it from anywhere; it writes demo.mid beside itself.
"""

import pathlib
import struct

TICKS_PER_QUARTER = 480
QUARTER = TICKS_PER_QUARTER
HALF = 2 * QUARTER
EIGHTH = QUARTER // 2


def variable_length(value):
    """A MIDI variable-length quantity: seven bits a byte, most significant first."""
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(data)


def track_chunk(events):
    """A track from (tick, message bytes) pairs, ended by an end-of-track event. The sort keeps
    the order of events at the same tick, so a note that ends where the next begins is released
    first."""
    body = b""
    now = 0
    for tick, message in sorted(events, key=lambda event: event[0]):
        body += variable_length(tick - now) + message
        now = tick
    body += variable_length(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def notes(channel, start, length, pitches, velocity):
    """Note-on and note-off events of the notes `pitches`, sounding together."""
    events = []
    for pitch in pitches:
        events.append((start, bytes([0x90 | channel, pitch, velocity])))
        events.append((start + length, bytes([0x80 | channel, pitch, 0])))
    return events


def conductor():
    tempo = 500000  # microseconds per quarter note: 120 bpm
    return [
        (0, b"\xff\x03\x04Demo"),
        (0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
        (0, b"\xff\x58\x04\x04\x02\x18\x08"),  # 4/4, 24 clocks a click, 8 32nds a quarter
    ]


def chords():
    progression = [(48, 52, 55), (53, 57, 60), (55, 59, 62), (48, 52, 55, 60)]  # C F G C
    events = [(0, b"\xff\x03\x06Chords")]
    for index, pitches in enumerate(progression):
        events += notes(0, index * HALF, HALF, pitches, 80)
    return events


def melody():
    line = [(72, EIGHTH), (74, EIGHTH), (76, QUARTER), (77, QUARTER), (76, QUARTER),
            (74, QUARTER), (71, QUARTER), (72, HALF)]
    events = [(0, b"\xff\x03\x06Melody")]
    start = 0
    for pitch, length in line:
        events += notes(1, start, length, [pitch], 100)
        start += length
    return events


def main():
    tracks = [conductor(), chords(), melody()]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_QUARTER)
    data = header + b"".join(track_chunk(track) for track in tracks)
    pathlib.Path(__file__).with_name("demo.mid").write_bytes(data)


if __name__ == "__main__":
    main()
