#pragma once
// CMobile: a creature or person in the world; CPlayerMobile: the player's own figure (exactly one
// at a time). A mobile is a container: its worn items are on its 30 equipment layers.
#include <cstdint>

#include "world/container_obj.h"

struct ObjectUpdate;
class CGump;
class CMissileGump;
class CSequence;

constexpr int kEquipmentLayers = 30;

struct MobileStep {
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
  uint8_t direction = 0;  // bit 7: running
  uint8_t statusFlags = 0;
  uint16_t body = 0;
};

class CMobile : public CContainerObj {
 public:
  CMobile(uint32_t serial, uint16_t body, int8_t graphicOffset);
  ~CMobile() override;

  // CDrawItem / CObj operations.
  int IsMobile() const override { return 1; }
  int IsContainer() const override { return 1; }
  uint32_t GetTileFlags() const override { return 0; }
  int IsMovable() const override { return 0; }
  int GetHeight() const override { return 15; }
  int GetTileExtra() const override { return 1; }
  int32_t ArtImageId() const override;
  void CalcScreenRect() override { CalcFigureBox(); }
  void AddToDrawList() override;
  void RemoveFromDrawList() override;
  void GetTextAnchor(int32_t& x, int32_t& y) const override;

  // Operations added by CMobile, in slot order.
  virtual void CalcFigureRect(ScreenRect& out);
  virtual int HitTestSeated(int x, int y) { return 0; }
  virtual int GetAnimFrame() const { return animating ? animFrame : -1; }
  virtual void CalcStepPosition();
  virtual int IsAltHumanBody() const { return graphic == 402 || graphic == 403; }
  virtual void PlayStepSound();
  virtual void SetNotoriety(int32_t value);
  virtual int IsNotorietyNot1() const;
  virtual int IsNotorietyNot4To6() const;

  // The equipment accessor: the item on a layer, null for an empty layer or one outside 0..29.
  CDynamicObj* Equipment(int layer) const;
  // Sets a layer; false (nothing changed) for a layer outside 0..29.
  bool SetEquipment(int layer, CDynamicObj* item);
  // The layer an item is worn on, or -1.
  int FindEquipmentLayer(const CObj* item) const;

  int32_t GetNotoriety() const;
  // Starts an action animation (recorded instead while a sequence is being recorded).
  void Animate(int action, int frameCount, int delay, int repeatCount, int reverse, int bounce);
  // The same without the recording check (the replay of a recorded animation).
  void PlayAction(int action, int frameCount, int delay, int repeatCount, int reverse, int bounce);
  int StopAnimation();
  void Die(uint32_t corpseSerial, int flag);
  void QueueStep(const ObjectUpdate& update);
  void StepTick();
  void UpdateEquipmentLights() {}

  CMobile* mobileNext = nullptr;
  CMobile* mobilePrev = nullptr;
  CDynamicObj* equipment[kEquipmentLayers] = {};
  int32_t stepFrames = 0;
  int32_t animCounter = 0;
  int32_t running = 0;
  int32_t standing = 0;
  uint32_t lastMoveTime = 0;
  int32_t warMode = 0;
  MobileStep stepQueue[4];
  int16_t prevX = 0, prevY = 0, prevZ = 0;
  int32_t stepQueueCount = 0;
  int32_t stepOffsetX = 0, stepOffsetY = 0;
  int32_t drawZ = 0;
  int32_t mounted = 0;
  int32_t falling = 0;
  int32_t fallHeight = 0;
  uint8_t handItem = 0;
  int32_t animating = 0;
  uint16_t animFrame = 0, animFrameCount = 0, animAction = 0, animDelayCounter = 0, animDelay = 0;
  uint16_t animReverse = 0, animBounce = 0, animRepeatCount = 0;
  int16_t animRepeatCounter = 0;
  CMissileGump* effects = nullptr;  // the attached effects, through CMissileGump::attachedNext
  int32_t effectMarginX = 0, effectMarginY = 0;
  CSequence* animSequence = nullptr;
  int32_t animSlot = -1;
  CGump* tradeGump = nullptr;
  int32_t notoriety = 0;
  int32_t dying = 0;
  // Set first thing in the destructor: a mobile on its way out is named by no sequence command.
  bool destroying = false;

 protected:
  struct PlayerInit {};
  // CMobile::InitForPlayer: the same state without serial, body and offset.
  explicit CMobile(PlayerInit);
  int32_t SortKey() const override { return z + 1; }
  void HeadCell(int& x, int& y) const override;
  void FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const override;
  // The step-cell table: the cell a stepping figure is filed in.
  virtual void StepCell(int& x, int& y) const;
  // The reference cell, height, direction and phase chosen for the drawn height.
  // The drawn height from a reference cell, height, direction and phase; fallZ is the height a
  // falling figure is drawn at.
  int32_t DrawZFrom(int refX, int refY, int refZ, int dir, int phase, bool isFalling, int32_t fallZ) const;

 private:
  void InitMobileState();
  void ApplyStepOffsets();
  void StartQueuedStep();
};

class CPlayerMobile : public CMobile {
 public:
  CPlayerMobile(uint32_t serial, uint16_t body, int8_t graphicOffset);
  ~CPlayerMobile() override;

  int IsPlayer() const override { return 1; }
  void CalcStepPosition() override;
  void SetNotoriety(int32_t value) override;
  int IsNotorietyNot1() const override { return 1; }
  int IsNotorietyNot4To6() const override { return 1; }
  void GetTextAnchor(int32_t& x, int32_t& y) const override;

  int PushWalkKey(uint32_t key);
  void SetWalkKey(uint32_t key, int index);
  uint32_t PopWalkKey();
  uint8_t GetViewRange() const { return viewRange; }
  void SetViewRange(uint8_t value) { viewRange = value; }
  void ResetViewRange() { viewRange = 18; }

  int32_t hitPoints = 0, maxHitPoints = 0;
  int32_t mana = 0, maxMana = 0;
  int32_t stamina = 0, maxStamina = 0;
  int32_t strength = -1, dexterity = -1, intelligence = -1;
  CObj* combatant = nullptr;
  int32_t following = 0;
  CGump* hoverGump = nullptr;
  uint32_t followSerial = 0;
  uint32_t hoverSerial = 0;
  int32_t followDX = 0, followDY = 0;
  uint32_t walkKeys[5] = {};
  uint8_t viewRange = 18;

 protected:
  void StepCell(int& x, int& y) const override;
  void FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const override;
};

// Frames a step of this mobile takes (a body of 1000 or more becomes 50 first); may be 0 when the
// movement table says so, which the step code replaces by 1.
int MovesPerTile(CMobile& mobile);
void PlayIdleAnimation(CMobile& mobile);
void FaceCombatant();
struct MovementFrame {
  int action = 0;
  int frame = 0;
};
MovementFrame GetMovementFrame(int body, int counter, int actionFrame, int action, int repeatCounter, bool running,
                               bool mountedHuman, bool lightInHand);
// The standing-frame rule: whether this mobile shows standing frames.
bool ShowsStandingFrames(const CMobile& mobile);

// The criminal-warning flag (initially 1) that notoriety queries of 100 or more clear.
bool& CriminalWarningFlag();

// The death link table.
int AddDeathLink(uint32_t corpseSerial, uint32_t mobileSerial, uint32_t direction, uint32_t flag);
bool IsInDeathLinks(uint32_t corpseSerial, uint32_t mobileSerial);
CDynamicObj* FindDeathCorpse(uint32_t mobileSerial);
void RemoveDeathLinks(uint32_t corpseSerial, uint32_t mobileSerial, bool keepMobile);
void ClearDeathLinksForTests();
