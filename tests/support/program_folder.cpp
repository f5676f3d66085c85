/*
 * Points the process at a new scratch folder through both the environment and the settings store,
 * resets the objects that hold file and option state, and reads and writes small files.
 */
#include "tests/support/program_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/saved_options.h"
#include "platform/settings_store.h"
#include "tests/support/test_env.h"

namespace testenv {

std::string UseFreshProgramFolder(const std::string& tag) {
  std::string folder = MakeScratchFolder(tag);
  setenv("KESTRA_PROGRAM_DIR", folder.c_str(), 1);
  platform::SetSetting("ExePath", folder + "/kestra");
  FileManager::ResetForTests();
  CApp::ResetForTests();
  config_settings::ResetForTests();
  saved_options::ResetForTests();
  return folder;
}

// Replaces an existing file; binary mode keeps line ends exactly as given.
void WriteTextFile(const std::string& folder, const std::string& name, const std::string& text) {
  std::filesystem::path p = std::filesystem::path(folder) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace testenv
