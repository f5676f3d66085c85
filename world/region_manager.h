#pragma once
// RegionManager: the table of region records by id (0 to 8,191), read from "regions.mul".
#include <memory>

#include "world/region_reader.h"

class RegionManager {
 public:
  static void startup();
  static void shutdown();
  static void readRegionsIntoMemory();
  // The record of an id, or null.
  static const RegionRecord* Find(int id);
  static int Count();
  static void ResetForTests();
};
