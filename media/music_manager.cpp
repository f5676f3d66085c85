#include "media/music_manager.h"

#include "core/ks_report.h"
#include "core/winmain.h"

void MusicManager::CMusicManager() { KSReport::trace("MusicManager::CMusicManager: begin.\n"); }
void MusicManager::DestroyMusicManager() { KSReport::trace("MusicManager::~CMusicManager: begin.\n"); }

bool MusicManager::PlaySong(int song, int, int) {
  if (shutdownSequenceStarted) {
    KSReport::error("MusicManager::PlaySong: shutdownSequenceStarted is set, song %d refused.\n", song);
    return false;
  }
  return true;
}

void MusicManager::Update() {}
void MusicManager::PlayNextSong() {}
void MusicManager::EnableMusic(bool) {}
void MusicManager::SetVolume(int) {}
void MusicManager::ResetForTests() {}
