/*
 * Gathers the sample installation's writers behind one call. A direct RegisterWriter call pairs
 * the name of an output with the function that produces it, while the grouped Register calls leave
 * the pairing to the module that owns those writers. A new writer has to be reached from this
 * list, directly or through its group.
 */
#include "tools/sampledata/lib/register_all.h"

#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/config_files.h"
#include "tools/sampledata/lib/creation_files.h"
#include "tools/sampledata/lib/credits_files.h"
#include "tools/sampledata/lib/options_section.h"
#include "tools/sampledata/lib/font_writers.h"
#include "tools/sampledata/lib/game_data_writers.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/language_writers.h"
#include "tools/sampledata/lib/light_writer.h"
#include "tools/sampledata/lib/reading_files.h"
#include "tools/sampledata/lib/sound_files.h"
#include "tools/sampledata/lib/speech_writers.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "tools/sampledata/lib/user_files.h"

namespace sampledata {

void RegisterAllWriters() {
  // The flag lets a program call this from several places: the second call returns at once, where
  // without it the same names would be registered again.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterWriter("ks.cfg", &WriteConfigFiles);
  RegisterWriter("sound.mul", &WriteSoundFiles);
  RegisterWriter("sound.def+music.def", &WriteDefAliasFiles);
  RegisterWriter("music", &WriteSongs);
  RegisterWriter("tiledata.mul", &WriteTileData);
  RegisterFontWriters();
  RegisterLanguageWriters();
  RegisterCreationWriters();
  RegisterCreditsWriter();
  RegisterOptionsSectionWriter();
  RegisterSpeechWriters();
  RegisterGameDataWriters();
  RegisterArtWriters();
  RegisterIntroWriters();
  RegisterWriter("lightidx.mul+light.mul", &WriteSampleLightFiles);
  RegisterWriter("keynames.txt+macros.txt+desktop.nwb", &WriteUserFiles);
  RegisterReadingWriters();
}

}  // namespace sampledata
