/*
 * Builds songs and serialises them as MIDI bytes. WriteMidiFile splits each note into an on and an
 * off event, sorts them by tick, and writes the gaps between them as variable-length deltas. The
 * track is assembled before the header because its length precedes it. MakeTune fills a MidiSong
 * from a seeded generator, ready for WriteMidiFile.
 */
#include "tools/sampledata/lib/midi_writer.h"

#include <algorithm>

namespace sampledata {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
// Seven bits a byte, highest group first, with the top bit set on all but the last. The groups are
// collected lowest first and emitted backwards: 200 becomes 0x81 0x48. Five bytes are enough for
// 32 bits.
void PutVarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7F;
  while (v >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(bytes[--n]);
}

struct Event {
  uint32_t tick;
  int order;  // note-offs before note-ons at the same tick
  uint8_t status, a, b;
};

}  // namespace

std::vector<uint8_t> WriteMidiFile(const MidiSong& song) {
  std::vector<Event> events;
  for (const MidiNote& n : song.notes) {
    uint8_t ch = n.channel & 0x0F;
    events.push_back({n.start, 1, static_cast<uint8_t>(0x90 | ch), n.key, n.velocity});
    events.push_back({n.start + n.duration, 0, static_cast<uint8_t>(0x80 | ch), n.key, 0});
  }
  // With the offs first, a key repeated without a gap is released before it sounds again; the
  // other way round the off would silence the new note.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.tick != y.tick ? x.tick < y.tick : x.order < y.order; });
  std::vector<uint8_t> track;
  // Tempo, then the instrument of channel 0.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
  // Three bytes, high first: 500000 is written as 07 A1 20.
  track.push_back(static_cast<uint8_t>(song.microsPerQuarter >> 16));
  track.push_back(static_cast<uint8_t>(song.microsPerQuarter >> 8));
  track.push_back(static_cast<uint8_t>(song.microsPerQuarter));
  track.insert(track.end(), {0x00, 0xC0, static_cast<uint8_t>(song.program & 0x7F)});
  uint32_t now = 0;
  for (const Event& e : events) {
    // The sort guarantees e.tick >= now, so the unsigned difference can't wrap.
    PutVarLen(track, e.tick - now);
    now = e.tick;
    track.insert(track.end(), {e.status, static_cast<uint8_t>(e.a & 0x7F), static_cast<uint8_t>(e.b & 0x7F)});
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
  Put32(out, 6);
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, song.ticksPerQuarter);
  out.insert(out.end(), {'M', 'T', 'r', 'k'});
  Put32(out, static_cast<uint32_t>(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

MidiSong MakeTune(uint32_t seed, int bars, uint8_t program) {
  static const uint8_t kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
  MidiSong song;
  song.program = program;
  // Unsigned arithmetic wraps the same way everywhere, which keeps a seed's tune repeatable.
  // Adding, removing or reordering calls to next() changes every later note.
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  uint8_t root = static_cast<uint8_t>(55 + next() % 10);
  const uint32_t q = song.ticksPerQuarter;
  for (int bar = 0; bar < bars; ++bar) {
    uint32_t barStart = static_cast<uint32_t>(bar) * 4 * q;
    song.notes.push_back({barStart, 4 * q, 0, static_cast<uint8_t>(root - 12), 70});
    for (uint32_t beat = 0; beat < 4; ++beat) {
      uint8_t key = static_cast<uint8_t>(root + kScale[next() % 8]);
      // Sounds for seven eighths of a beat, 84 of 96 ticks, leaving a short gap before the next
      // note.
      song.notes.push_back({barStart + beat * q, q - q / 8, 0, key, static_cast<uint8_t>(80 + next() % 30)});
    }
  }
  return song;
}

}  // namespace sampledata
