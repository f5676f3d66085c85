/*
 * Keeps the light files' bytes in one function-local static and serves shapes out of them by id.
 * The shapes point into either the mappings or the images handed to UseFileImages, so they must be
 * rebuilt or cleared whenever those bytes are replaced or released.
 */
#include "render/light_manager.h"

#include <memory>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/mmf.h"

namespace {

struct LightFiles {
  std::unique_ptr<CMMF> indexFile, dataFile;
  std::vector<uint8_t> indexImage, dataImage;  // images given by a test
  LightShapes shapes;
};

LightFiles& F() {
  static LightFiles f;
  return f;
}

// A missing, unmapped or empty file becomes an empty span, from which ReadLightShapes makes no
// lights.
std::span<const uint8_t> Mapped(const CMMF* file) {
  if (!file || !file->base() || file->size() <= 0) return {};
  return {file->base(), static_cast<std::size_t>(file->size())};
}

void ReportShapes(const LightShapes& s) {
  if (s.rejected > 0)
    KSReport::warning("thelightthingie::startup: %d light records do not fit \"light.mul\"; they give no light.\n",
                      s.rejected);
}

}  // namespace

void thelightthingie::startup() {
  KSReport::trace("thelightthingie::startup:\n");
  LightFiles& f = F();
  f.indexFile = std::make_unique<CMMF>(CApp::get_HDpath("lightidx.mul").c_str());
  f.indexFile->Open(true);
  f.dataFile = std::make_unique<CMMF>(CApp::get_HDpath("light.mul").c_str());
  f.dataFile->Open(true);
  f.shapes = ReadLightShapes(Mapped(f.indexFile.get()), Mapped(f.dataFile.get()));
  ReportShapes(f.shapes);
}

void thelightthingie::shutdown() {
  KSReport::trace("thelightthingie::shutdown:\n");
  LightFiles& f = F();
  // Cleared along with the mappings, so that Shape cannot hand out pointers into unmapped memory.
  f.shapes = LightShapes{};
  f.indexFile.reset();
  f.dataFile.reset();
}

const LightShape& thelightthingie::Shape(int32_t id) {
  static const LightShape none;
  if (id < 0 || id >= kLightIds) return none;
  return F().shapes.shapes[static_cast<std::size_t>(id)];
}

void thelightthingie::UseFileImages(std::vector<uint8_t> index, std::vector<uint8_t> data) {
  LightFiles& f = F();
  f.indexFile.reset();
  f.dataFile.reset();
  f.indexImage = std::move(index);
  // Stored before parsing, because the shapes must point into the kept copy and not into the
  // parameter.
  f.dataImage = std::move(data);
  f.shapes = ReadLightShapes(f.indexImage, f.dataImage);
  ReportShapes(f.shapes);
}

void thelightthingie::ResetForTests() { F() = LightFiles{}; }
