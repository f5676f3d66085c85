#pragma once
// The sample installation's text configuration: "ks.cfg" and "login.cfg".
#include <string>

namespace sampledata {

// The text of the sample "ks.cfg" and of a "login.cfg" naming the local test shard.
std::string SampleKsCfg();
std::string SampleLoginCfg(int port);

bool WriteConfigFiles(const std::string& folder);

}  // namespace sampledata
