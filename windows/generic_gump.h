#pragma once
// GenericGump: a window the server describes as data (packet 0xB0): a layout of brace commands, the
// text lines the commands point into, a gump serial and a type id. It turns the layout into a tree
// of controls, draws them into a frame as large as the controls shown, lets the player press
// buttons, tick check boxes, choose radios and type into text entries, and answers the server with
// one reply (0xB1): the pressed button, the switches that are on and every entry's text. A right
// click (unless "noclose") answers with button 0; the server's close command answers with a button
// of its choosing; the close-all commands delete a disposable one without an answer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gump/gump.h"
#include "windows/generic_gump_node.h"
#include "windows/gump_layout.h"

class GenericGump : public CGump {
 public:
  static constexpr int kMaxControls = 4096;
  static constexpr int kMaxHtmlControls = 64;
  static constexpr int kMaxFrame = 2048;
  static constexpr int kMaxGroupDepth = 64;

  // x, y: the window's screen position; the lines are copied. The window links itself at the front
  // of the top-level list.
  GenericGump(int x, int y, std::string_view layout, const std::vector<std::u16string>& lines, uint32_t serial,
              uint32_t typeId);
  ~GenericGump() override;

  // The reply 0xB1 with the button id (nothing when the serial is 0 or there is no connection).
  void SendReply(uint32_t buttonId);
  // Rebuilds the frame from the shown controls.
  void Redraw();
  // The reply's switches and entries, in reply order (each subtree's controls before their group).
  void CollectReply(std::vector<uint32_t>& switches, std::vector<std::pair<uint16_t, std::u16string>>& entries) const;

  const std::vector<std::unique_ptr<GumpNode>>& Controls() const { return controls_; }
  int32_t CurrentPage() const { return currentPage_; }
  int32_t ControlCount() const { return controlCount_; }
  GumpNode* FocusedEntry() const { return focused_; }

  void CloseWithButton(uint32_t typeId, uint32_t buttonId) override;
  void OnFocusLost() override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override {}
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override {}
  void HandleMouseDrag(int x, int y) override;
  void HandleKey(int key) override;
  int IsGenericGump() const override { return 1; }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return disposable; }

  int32_t pressed = 0;
  int32_t movable = 1;
  int32_t disposable = 1;
  int32_t closable = 1;
  uint32_t gumpSerial = 0;
  uint32_t typeId = 0;

 private:
  void Build(const std::vector<GumpCommand>& commands, const std::vector<std::u16string>& lines);
  GumpNode* Add(std::unique_ptr<GumpNode> node, int32_t group);
  // Press and release of one hit control; Release answers false when the window is gone.
  void Press(GumpNode& node);
  bool Release(GumpNode& node, int x, int y);

  int32_t currentPage_ = 1;
  GumpNode* pressedControl_ = nullptr;
  GumpNode* focused_ = nullptr;
  std::vector<std::unique_ptr<GumpNode>> controls_;
  int32_t controlCount_ = 0;
  int32_t htmlCount_ = 0;
  std::vector<uint16_t> scratch_;
  // The pixels of the controls' kept pictures.
  std::size_t keptPictures_ = 0;
};
