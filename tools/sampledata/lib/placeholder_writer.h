#pragma once
// Small but valid index and data files for the rows of the data file table whose real content
// comes from the writers of the parts that draw them: animations (anim_writer.h), textures
// (land_art.h), gump art and multis. Each has a full-size index; a few entries are filled with
// simple content. (The sounds have their own writer, sound_files.)
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

IndexedFile SampleGumps();            // "gumpidx.mul"/"gumpart.mul": the gump art of art_writers.h
IndexedFile SampleMultis();           // "multi.idx"/"multi.mul": a small house (0) and a boat (1)
bool WritePlaceholders(const std::string& folder);

}  // namespace sampledata
