/*
 * Records commands into a CSequence and later plays them one after another. HandleSequenceValue
 * opens and closes the recording; PlayCommand starts commands until one leaves something running,
 * and the end of that effect or animation comes back through AdvanceSequence. MoveOn then picks
 * the next command or repetition, and deletes the sequence after the last. The live list behind
 * S() decides whether a held sequence pointer may still be used.
 */
#include "scene/effect_sequence.h"

#include <algorithm>

#include "core/ks_report.h"
#include "core/shutdown_flags.h"
#include "gump/gump_manager.h"
#include "scene/effect_outputs.h"
#include "scene/missile_gump.h"
#include "world/action_animations.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

// The live list holds each sequence from its constructor on, including the one being recorded, so
// recorded is only a second pointer to a member of that list.
struct Sequences {
  bool recording = false;
  CSequence* recorded = nullptr;
  std::vector<CSequence*> live;
};

Sequences& S() {
  static Sequences s;
  return s;
}

// Relies on the enum's order: all hued types are numbered from 9 up.
bool IsHued(SequenceCommandType t) { return static_cast<uint32_t>(t) >= 9; }

// The mobiles a command names, resolved; false when one of them is gone.
bool ResolveEnds(const SequenceCommand& c, CMobile*& source, CMobile*& target) {
  source = target = nullptr;
  // A command that never named a mobile passes with null; one whose mobile has gone fails as a
  // whole.
  if (c.source.pointer && !(source = Resolve(c.source))) return false;
  if (c.target.pointer && !(target = Resolve(c.target))) return false;
  return true;
}

}  // namespace

MobileRef RefOf(const CMobile* mobile) { return mobile ? MobileRef{mobile, mobile->serial} : MobileRef{}; }

CMobile* Resolve(const MobileRef& ref) {
  if (!ref.pointer) return nullptr;
  // By identity on the mobile list (never through the pointer), then by serial.
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m))
    if (m == ref.pointer) return m->serial == ref.serial && !m->destroying ? m : nullptr;
  return nullptr;
}

CSequence::CSequence() {
  KSReport::message("CSequence::CSequence(): begin.\n");
  S().live.push_back(this);
}

CSequence::~CSequence() {
  Sequences& s = S();
  s.live.erase(std::remove(s.live.begin(), s.live.end(), this), s.live.end());
  // Deleting the sequence under recording also ends the recording, so no later command is appended
  // to freed memory.
  if (s.recorded == this) {
    s.recorded = nullptr;
    s.recording = false;
  }
}

bool CSequence::AddCommand(const SequenceCommand& command) {
  if (commands_.size() >= kMaxSequenceCommands) {
    // Static, so the warning appears once per run and not for each dropped command.
    static bool told = false;
    if (!told) KSReport::warning("CSequence::AddCommand: more than %zu commands; the rest are dropped.\n",
                                 kMaxSequenceCommands);
    told = true;
    return false;
  }
  commands_.push_back(command);
  return true;
}

bool CSequence::Start(const SequenceCommand& c) {
  CMobile *source = nullptr, *target = nullptr;
  if (!ResolveEnds(c, source, target)) return false;
  switch (c.type) {
    case SequenceCommandType::Animation: {
      if (!source) return false;
      source->PlayAction(c.action, c.frameCount, c.delay, c.repeatCount, c.animBackwards, c.animPingPong);
      source->animSequence = this;
      return true;
    }
    case SequenceCommandType::Sound:
      EffectOutput().playSoundAt(c.soundId, c.soundX, c.soundY, c.soundZ);
      // Nothing reports back when a sound ends, so false sends PlayCommand straight on to the next
      // command.
      return false;
    default: {
      CMissileGump* effect = MakeEffect(c.effect, source, target, IsHued(c.type));
      if (!effect) return false;
      effect->sequence = this;
      return true;
    }
  }
}

bool CSequence::MoveOn() {
  // With two commands and repeatCount 2 the indexes run 0, 1, 0, 1: the first pass lowers
  // repeatCount to 1, and the end of the second deletes the sequence. After a false answer no
  // member may be touched.
  if (current_ + 1 < commands_.size()) {
    ++current_;
  } else if (repeatCount > 1) {
    --repeatCount;
    current_ = 0;
  } else {
    delete this;
    return false;
  }
  return true;
}

void CSequence::PlayCommand(std::size_t index) {
  current_ = index;
  // A command that starts nothing goes on with the next at once: a loop, never a recursion.
  for (;;) {
    // An index past the end counts as a command that starts nothing. The loop still ends, because
    // each further pass uses up a command or a repetition.
    if (current_ < commands_.size() && Start(commands_[current_])) return;
    if (!MoveOn()) return;
  }
}

void CSequence::Advance() {
  if (MoveOn()) PlayCommand(current_);
}

bool IsRecordingSequence() { return S().recording; }
CSequence* RecordingSequence() { return S().recorded; }

bool RecordSequenceCommand(const SequenceCommand& command) {
  Sequences& s = S();
  if (!s.recording || !s.recorded) return false;
  s.recorded->AddCommand(command);
  return true;
}

void HandleSequenceValue(uint8_t value) {
  Sequences& s = S();
  if (value == 0) {
    if (s.recording) {
      EffectOutput().messageBox("already sequencing!");
      return;
    }
    s.recording = true;
    s.recorded = new CSequence;
    return;
  }
  if (!s.recording) {
    EffectOutput().messageBox("not sequencing!");
    return;
  }
  CSequence* sequence = s.recorded;
  // The recording is closed before anything plays. A list of sounds alone runs through and deletes
  // itself inside PlayCommand, so the pointer is not used after that call.
  s.recording = false;
  s.recorded = nullptr;
  if (!sequence) return;
  sequence->repeatCount = value;
  if (sequence->CommandCount() == 0)
    delete sequence;
  else
    sequence->PlayCommand(0);
}

// Compares addresses without following the pointer, so it can be asked about a sequence that has
// already been deleted.
bool IsLiveSequence(const CSequence* sequence) {
  const auto& live = S().live;
  return sequence && std::find(live.begin(), live.end(), sequence) != live.end();
}

void AdvanceSequence(CSequence* sequence) {
  if (!IsLiveSequence(sequence)) return;
  // While the program ends nothing new starts.
  if (shutdownSequenceStarted) {
    // This deletes the sequence passed in as well, so the caller must not use it afterwards.
    DropAllSequences();
    return;
  }
  sequence->Advance();
}

void DropAllSequences() {
  Sequences& s = S();
  s.recording = false;
  s.recorded = nullptr;
  if (s.live.empty()) return;
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m)) m->animSequence = nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsMissileGump()) static_cast<CMissileGump*>(g)->sequence = nullptr;
  std::vector<CSequence*> doomed;
  // Emptied by the swap first, because each destructor erases itself from the live list and would
  // disturb a loop running over it.
  doomed.swap(s.live);
  for (CSequence* q : doomed) delete q;
}

void effect_sequences::ResetForTests() { DropAllSequences(); }
std::size_t effect_sequences::LiveCount() { return S().live.size(); }

bool RecordMobileAnimation(CMobile* mobile, const MobileAction& a) {
  if (!IsRecordingSequence()) return false;
  SequenceCommand c;
  c.type = SequenceCommandType::Animation;
  c.source = RefOf(mobile);
  // The action's values are narrowed to the 16-bit fields of a command.
  c.action = static_cast<int16_t>(a.action);
  c.frameCount = static_cast<int16_t>(a.frameCount);
  c.delay = static_cast<int16_t>(a.delay);
  c.repeatCount = static_cast<int16_t>(a.repeatCount);
  c.animBackwards = static_cast<int16_t>(a.reverse);
  c.animPingPong = static_cast<int16_t>(a.bounce);
  RecordSequenceCommand(c);
  return true;
}
