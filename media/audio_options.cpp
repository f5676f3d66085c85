/*
 * Holds the single options object, built with its defaults on first use.
 */
#include "media/audio_options.h"

AudioOptions& TheAudioOptions() {
  static AudioOptions o;
  return o;
}
