#pragma once
// The shard's kept client files on disk, so a player's server-stored files outlive a restart of
// the shard as they would on a real server: one file "slot-N" per stored slot in a folder.
#include <cstddef>
#include <string>

#include "tools/testshard/lib/periphery_script.h"

namespace testshard {

// Every "slot-N" file of the folder (N from 0 to 255, at most kMaxKeptFileBytes each) into the
// store; false when the folder holds none (the store is then untouched).
bool LoadKeptFiles(const std::string& folder, ServerFileStore& store);
// Writes every stored slot into the folder (made when missing), each through a temporary file
// and a rename; false with a line on stderr when a file cannot be written.
bool SaveKeptFiles(const std::string& folder, const ServerFileStore& store);

constexpr std::size_t kMaxKeptFileBytes = 1u << 20;

}  // namespace testshard
