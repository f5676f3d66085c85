/*
 * Defines the table as constant data in row order, so a row number serves directly as the array
 * index.
 */
#include "world/data_file_table.h"

// The order must match DataFileRow, and fileId is the position plus one: "art.mul" stands at index
// 4 (kArt) and has fileId 5.
const DataFileInfo kDataFiles[kDataFileCount] = {
    {1, 196, "map0.mul", 1, 1},          {4096, 12, "staidx0.mul", 1, 2},   {1, -1, "statics0.mul", 1, 3},
    {4096, 12, "artidx.mul", 1, 4},      {1, -1, "art.mul", 1, 5},          {4096, 12, "anim.idx", 1, 6},
    {1, -1, "anim.mul", 1, 7},           {4096, 12, "soundidx.mul", 1, 8},  {1, -1, "sound.mul", 1, 9},
    {4096, 12, "texidx.mul", 1, 10},     {1, -1, "texmaps.mul", 1, 11},     {4096, 12, "gumpidx.mul", 1, 12},
    {1, -1, "gumpart.mul", 1, 13},       {4096, 12, "multi.idx", 1, 14},    {1, -1, "multi.mul", 1, 15},
    {256, 12, "skills.idx", 1, 16},      {1, -1, "skills.mul", 1, 17},      {4096, 12, "stadifi0.mul", 0, 18},
    {1, -1, "stadif0.mul", 0, 19},       {4096, 12, "stadifi1.mul", 0, 20}, {1, -1, "stadif1.mul", 0, 21},
    {1, 196, "mapdif0.mul", 0, 22},      {1, 196, "mapdif1.mul", 0, 23},
};
