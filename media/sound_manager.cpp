#include "media/sound_manager.h"

#include "core/ks_report.h"

void SoundManager::CSoundManager() { KSReport::trace("SoundManager::CSoundManager: begin.\n"); }
void SoundManager::DestroySoundManager() { KSReport::trace("SoundManager::~CSoundManager: begin.\n"); }
void SoundManager::InitDirectSound() {}
void SoundManager::Update() {}
int SoundManager::PlaySound(int, int, int, int, int, int) { return -1; }
void SoundManager::EnableSound(bool) {}
void SoundManager::SetVolume(int) {}
void SoundManager::ResetForTests() {}
