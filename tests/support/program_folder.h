#pragma once
// A scratch program folder for tests of the file layer: the settings store there names it as the
// installation ("ExePath"), the file manager and the application object start fresh, and the
// program folder is the scratch folder (KESTRA_PROGRAM_DIR).
#include <string>

namespace testenv {

// Makes a new program folder and returns its path (no trailing separator).
std::string UseFreshProgramFolder(const std::string& tag);
// Writes a text file (folders made as needed) relative to a folder.
void WriteTextFile(const std::string& folder, const std::string& name, const std::string& text);
std::string ReadTextFile(const std::string& path);

}  // namespace testenv
