/*
 * Builds the text of the credits as one fixed string and registers a writer that puts it into the
 * folder it is given.
 */
#include "tools/sampledata/lib/credits_files.h"

#include "tools/sampledata/lib/installation.h"

namespace sampledata {

std::string SampleCreditsFile() {
  // Lines that begin with "!" carry settings and the others are text to show. The first line sets
  // the defaults, and the empty lines separate the groups.
  return "! song 1 song 3 defaultcolor #d8d0b0 defaultfont 1\r\n"
         "! color #ffd040 font 2\r\n"
         "KESTRA ONLINE\r\n"
         "\r\n"
         "\r\n"
         "! color #a0c0ff\r\n"
         "The client\r\n"
         "The world model and its data\r\n"
         "The windows and the screens\r\n"
         "The network and the test shard\r\n"
         "\r\n"
         "! color #a0c0ff\r\n"
         "The sample world\r\n"
         "Its art, its sounds and its songs\r\n"
         "Letters from GNU Unifont\r\n"
         "\r\n"
         "\r\n"
         "! color #ffd040 font 2\r\n"
         "Thank you for playing\r\n";
}

void RegisterCreditsWriter() {
  RegisterWriter("credits.dat", [](const std::string& folder) { return WriteText(folder, "credits.dat", SampleCreditsFile()); });
}

}  // namespace sampledata
