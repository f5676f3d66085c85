/*
 * Builds the text of two small configuration files in memory and writes both into a given folder,
 * the second with a fixed port.
 */
#include "tools/sampledata/lib/config_files.h"

#include "tools/sampledata/lib/installation.h"

namespace sampledata {

// Windows line ends, as the client writes them itself.
std::string SampleKsCfg() {
  // The LoginServerFile value must stay the same as the second file name in WriteConfigFiles.
  return "PlayerName=Sample Player\r\n"
         "Sound=on\r\n"
         "SoundVol=200\r\n"
         "Music=on\r\n"
         "MusicVol=160\r\n"
         "FullScreen=off\r\n"
         "FullScreenRes=640x480\r\n"
         "GamePlayWindowSize=640x480\r\n"
         "AllowWindowResize=on\r\n"
         "HoldTabForCombat=on\r\n"
         "UseCircleTrans=off\r\n"
         "MouseThread=fast\r\n"
         "ShowIntroAnim=off\r\n"
         "ClientFirstLaunch=no\r\n"
         "ClientLogin=2\r\n"
         "LoginServerFile=login.cfg\r\n"
         "TranslationServer=on\r\n"
         "AcctID=tester\r\n"
         "PopupHelpEnabled=on\r\n";
}

std::string SampleLoginCfg(int port) {
  // Port 2593 makes the second line end in ",2593", with no space after the comma.
  return "; the local test shard\r\nLoginServer=127.0.0.1," + std::to_string(port) + "\r\n";
}

bool WriteConfigFiles(const std::string& folder) {
  // && stops at the first failure, so login.cfg is not attempted when ks.cfg fails.
  return WriteText(folder, "ks.cfg", SampleKsCfg()) && WriteText(folder, "login.cfg", SampleLoginCfg(2593));
}

}  // namespace sampledata
