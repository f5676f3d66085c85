/*
 * Turns sound results into readable text and shows it in a message box. ShowDirectSoundError gets
 * its text from FormatDirectSoundError, which can also be used alone when no box is wanted.
 */
#include "media/sound_error.h"

#include <cstdio>

#include "platform/message_box.h"

using platform::SoundResult;

// Ok and values outside the list give an empty string, never null, so the result can go straight
// into a format.
const char* SoundResultName(SoundResult r) {
  switch (r) {
    case SoundResult::Allocated: return "(DSERR_ALLOCATED)";
    case SoundResult::ControlUnavail: return "(DSERR_CONTROLUNAVAIL)";
    case SoundResult::InvalidParam: return "(DSERR_INVALIDPARAM)";
    case SoundResult::InvalidCall: return "(DSERR_INVALIDCALL)";
    case SoundResult::Generic: return "(DSERR_GENERIC)";
    case SoundResult::PrioLevelNeeded: return "(DSERR_PRIOLEVELNEEDED)";
    case SoundResult::OutOfMemory: return "(DSERR_OUTOFMEMORY)";
    case SoundResult::BadFormat: return "(DSERR_BADFORMAT)";
    case SoundResult::Unsupported: return "(DSERR_UNSUPPORTED)";
    case SoundResult::NoDriver: return "(DSERR_NODRIVER)";
    case SoundResult::AlreadyInitialized: return "(DSERR_ALREADYINITIALIZED)";
    case SoundResult::NoAggregation: return "(DSERR_NOAGGREGATION)";
    case SoundResult::BufferLost: return "(DSERR_BUFFERLOST)";
    case SoundResult::OtherAppHasPrio: return "(DSERR_OTHERAPPHASPRIO)";
    case SoundResult::Ok: break;
  }
  return "";
}

// Null text or extra counts as empty. snprintf cuts the message at 2047 characters and still
// terminates it, and the spaces stay even where a part is empty.
std::string FormatDirectSoundError(const char* text, SoundResult result, const char* extra) {
  char buffer[2048];
  std::snprintf(buffer, sizeof buffer, "%s %s %s", text ? text : "", SoundResultName(result), extra ? extra : "");
  return buffer;
}

void ShowDirectSoundError(const char* text, SoundResult result, const char* extra) {
  platform::ShowMessageBox(FormatDirectSoundError(text, result, extra), "DirectSound Error", platform::MB_OK);
}
