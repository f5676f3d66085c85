#pragma once
// CDynamicObj: an object the server announced (it has a serial); plain items come from the item
// pool. CCourseMapObj: a map item with a plotted course.
//
// The windows an object points at (view, secondView, stackGump) and every window that points at
// the object (windows/object_windows.h) are cleared by the object's teardown, which runs the same
// way from the destructor and from a pooled Release.
#include <cstdint>
#include <string>

#include "world/obj.h"

class CGump;
class MultiComponentList;

class CDynamicObj : public CObj {
 public:
  CDynamicObj();
  ~CDynamicObj() override;

  void Release() override;
  int IsDynamic() const override { return 1; }
  void RemoveFromWorld() override;
  int IsEquipped() const override;
  int IsMovable() const override;
  // The screen point text over the object is anchored on (centre of the box).
  virtual void GetTextAnchor(int32_t& x, int32_t& y) const;

  // Changes the serial, keeping the serial lookup right.
  void SetSerial(uint32_t s);

  uint32_t serial = 0;
  CObj* container = nullptr;
  CDynamicObj* serialNext = nullptr;
  CDynamicObj* serialPrev = nullptr;
  CGump* view = nullptr;
  CGump* secondView = nullptr;
  CGump* stackGump = nullptr;
  MultiComponentList* multiComponents = nullptr;
  uint8_t statusFlags = 0;
  uint8_t layer = 0;
  int32_t lightLevel = 0;
  std::string shopName;
  int32_t shopPrice = 0;

  // Lookup chain of objects sharing one serial (newest first); kept by the object manager.
  CDynamicObj* twinNext = nullptr;
  CDynamicObj* twinPrev = nullptr;
  bool inSerialIndex = false;

 protected:
  // Item removal (RemoveFromWorld of CDynamicObj and every class below it).
  // force: also for an object whose visible is 0 (teardown).
  void ItemRemoval(bool force);
  // The teardown of a server object, shared by the destructor and the pooled Release.
  void TearDownDynamic();
  // Fields a fresh server object starts with, linked at the head of the serial list.
  void InitDynamic();
};

struct CoursePoint {
  int16_t x = 0;
  int16_t y = 0;
  CoursePoint* next = nullptr;
};

class CCourseMapObj : public CDynamicObj {
 public:
  CCourseMapObj(uint32_t serial, uint16_t graphic, int8_t graphicOffset, bool keepInSerialList);
  ~CCourseMapObj() override;
  void Release() override { Destroy(1); }
  int IsCourseMap() const override { return 1; }
  int IsContainer() const override { return 0; }

  int32_t EditPoints(int operation, int index, int16_t x, int16_t y);

  CoursePoint* points = nullptr;
  int32_t pointCount = 0;
  CGump* courseGump = nullptr;

 private:
  void FreePoints();
};
