#pragma once
// Effect sequences: the server chains effects, mobile animations and sounds so that each starts
// when the one before has finished, and repeats the chain. A sequence packet with 0 starts
// recording; the effect, animation and positional-sound packets that follow are appended to the
// sequence instead of acting; a sequence packet with n stops recording and plays the list n times.
//
// Whatever a command starts (an effect, an animation) keeps a pointer to its sequence and moves it
// on when it ends. Commands name mobiles by pointer and serial, and a command is skipped unless
// both still name a live mobile (mobiles are freed and their memory reused). A recording keeps at
// most kMaxSequenceCommands; a world reset or shutdown ends recording and drops every sequence
// unplayed, clearing the pointers effects and mobiles hold.
#include <cstdint>
#include <vector>

#include "scene/effect_factories.h"
#include "world/world_actions.h"

class CMobile;

constexpr std::size_t kMaxSequenceCommands = 1024;

enum class SequenceCommandType : uint32_t {
  BurstAtPlace = 0,
  BurstOnMobile = 1,
  Lightning = 2,
  PlaceToPlace = 3,
  PlaceToMobile = 4,
  MobileToPlace = 5,
  MobileToMobile = 6,
  Animation = 7,
  Sound = 8,
  HuedBurstAtPlace = 9,
  HuedBurstOnMobile = 10,
  HuedLightning = 11,
  HuedPlaceToPlace = 12,
  HuedPlaceToMobile = 13,
  HuedMobileToPlace = 14,
  HuedMobileToMobile = 15,
};

// A mobile as a command remembers it.
struct MobileRef {
  const CMobile* pointer = nullptr;
  uint32_t serial = 0;
};
MobileRef RefOf(const CMobile* mobile);
// The mobile again, when the pointer names a live mobile that still has the serial; else null.
CMobile* Resolve(const MobileRef& ref);

// One recorded command. Effects keep their request (its mobiles in source and target); an
// animation keeps the six values of CMobile::Animate on the source mobile; a sound its id and place.
struct SequenceCommand {
  SequenceCommandType type = SequenceCommandType::Sound;
  MobileRef source, target;
  EffectRequest effect;
  int16_t action = 0, frameCount = 0, delay = 0, repeatCount = 0, animBackwards = 0, animPingPong = 0;
  uint16_t soundId = 0;
  int16_t soundX = 0, soundY = 0, soundZ = 0;
};

class CSequence {
 public:
  CSequence();
  virtual ~CSequence();
  CSequence(const CSequence&) = delete;
  CSequence& operator=(const CSequence&) = delete;

  // Appends a command; past kMaxSequenceCommands it is dropped (answers false).
  bool AddCommand(const SequenceCommand& command);
  // Plays command `index`; commands that start nothing (sounds, skipped ones) go on at once with
  // the next, and the end of the list starts the next repetition or deletes the sequence.
  void PlayCommand(std::size_t index);
  // What the current command started has finished: the next command plays.
  void Advance();

  std::size_t CommandCount() const { return commands_.size(); }
  std::size_t Current() const { return current_; }

  uint8_t repeatCount = 0;  // plays still to go, counting the current one

 private:
  // Starts one command; true when it started something that will call Advance.
  bool Start(const SequenceCommand& command);
  // The next command current (the first of the next repetition at the list's end); false when the
  // last repetition has ended and the sequence deleted itself.
  bool MoveOn();

  std::vector<SequenceCommand> commands_;
  std::size_t current_ = 0;
};

// True while a sequence packet with 0 has started a recording.
bool IsRecordingSequence();
// While a sequence is being recorded, the mobile's action goes into it (answers true); otherwise
// nothing happens and the answer is false. The world's recordAnimation.
bool RecordMobileAnimation(CMobile* mobile, const MobileAction& action);
// The sequence being recorded, or null.
CSequence* RecordingSequence();
// Appends to the recording; false (and nothing happens) when none runs.
bool RecordSequenceCommand(const SequenceCommand& command);
// The sequence packet's value: 0 starts recording, n stops it and plays the list n times. A start
// while recording and a stop without one are refused with the message box texts
// "already sequencing!" and "not sequencing!".
void HandleSequenceValue(uint8_t value);
// Moves a sequence on when it is still live (effects and mobiles call this when what they played
// ends); a dropped sequence is ignored.
void AdvanceSequence(CSequence* sequence);
bool IsLiveSequence(const CSequence* sequence);
// Ends recording and deletes every sequence, clearing the pointers effects and mobiles hold
// (world reset, shutdown).
void DropAllSequences();

// Tests: no recording, no sequences, the message box of the program's gump manager.
namespace effect_sequences {
void ResetForTests();
std::size_t LiveCount();
}  // namespace effect_sequences
