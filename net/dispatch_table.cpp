#include "net/dispatch_table.h"

#include "net/edit_packets.h"
#include "net/effect_packets.h"
#include "net/extended_command.h"
#include "net/gms_socket.h"
#include "net/item_window_handlers.h"
#include "net/login_flow_handlers.h"
#include "net/packet_lengths.h"
#include "net/player_state_handlers.h"
#include "net/server_file_packets.h"
#include "net/speech_handlers.h"
#include "net/target_handlers.h"
#include "net/world_object_handlers.h"

namespace {

// Packet 0xCD arrives and is ignored on purpose.
void DoNothingHandler(PacketBytes) {}

// The handler of every server packet id; an empty entry ignores the packet. Each named entry is
// filled in by the part of the client that owns that handler.
constexpr PacketHandler kDefaultHandlers[kPacketIdCount] = {
    /* 0x00 */ nullptr,
    /* 0x01 */ nullptr,
    /* 0x02 */ nullptr,
    /* 0x03 */ nullptr,
    /* 0x04 */ nullptr,
    /* 0x05 */ nullptr,
    /* 0x06 */ nullptr,
    /* 0x07 */ nullptr,
    /* 0x08 */ nullptr,
    /* 0x09 */ nullptr,
    /* 0x0A */ nullptr,
    /* 0x0B */ nullptr,
    /* 0x0C */ nullptr,
    /* 0x0D */ nullptr,
    /* 0x0E */ nullptr,
    /* 0x0F */ nullptr,
    /* 0x10 */ nullptr,
    /* 0x11 */ &HandleMobileStatus,
    /* 0x12 */ nullptr,
    /* 0x13 */ nullptr,
    /* 0x14 */ nullptr,
    /* 0x15 */ &HandleFollow,
    /* 0x16 */ nullptr,
    /* 0x17 */ nullptr,
    /* 0x18 */ nullptr,
    /* 0x19 */ nullptr,
    /* 0x1A */ &HandleWorldItem,
    /* 0x1B */ &HandleLoginConfirm,
    /* 0x1C */ &HandleAsciiSpeech,
    /* 0x1D */ &HandleDeleteObject,
    /* 0x1E */ nullptr,
    /* 0x1F */ nullptr,
    /* 0x20 */ &HandlePlayerUpdate,
    /* 0x21 */ &HandleWalkReject,
    /* 0x22 */ &HandleWalkAck,
    /* 0x23 */ &HandleDragAnimation,
    /* 0x24 */ &HandleOpenContainer,
    /* 0x25 */ &HandleAddItemToContainer,
    /* 0x26 */ nullptr,
    /* 0x27 */ &HandlePickUpRejected,
    /* 0x28 */ &HandleDragCancel,
    /* 0x29 */ &HandleDropAccepted,
    /* 0x2A */ nullptr,
    /* 0x2B */ nullptr,
    /* 0x2C */ &HandleDeathStatus,
    /* 0x2D */ &HandleMobileAttributes,
    /* 0x2E */ &HandleWearItem,
    /* 0x2F */ &HandleFightSwing,
    /* 0x30 */ &HandleAttackOk,
    /* 0x31 */ &HandleAttackEnded,
    /* 0x32 */ nullptr,
    /* 0x33 */ nullptr,  // handled by the dispatcher (grouping)
    /* 0x34 */ nullptr,
    /* 0x35 */ nullptr,
    /* 0x36 */ nullptr,
    /* 0x37 */ nullptr,
    /* 0x38 */ &HandlePathfind,
    /* 0x39 */ &HandleGroupStatus,
    /* 0x3A */ &HandleSkills,
    /* 0x3B */ &HandleCloseShop,
    /* 0x3C */ &HandleContainerContents,
    /* 0x3D */ nullptr,
    /* 0x3E */ &HandleEditPacket3E,
    /* 0x3F */ &HandleEditStaticsBlock,
    /* 0x40 */ &HandleEditMapBlock,
    /* 0x41 */ &HandleEditTileData,
    /* 0x42 */ &HandleEditArt,
    /* 0x43 */ &HandleEditPacket43,
    /* 0x44 */ &HandleEditPacket44,
    /* 0x45 */ &HandleEditNotice,
    /* 0x46 */ nullptr,
    /* 0x47 */ nullptr,
    /* 0x48 */ nullptr,
    /* 0x49 */ nullptr,
    /* 0x4A */ nullptr,
    /* 0x4B */ nullptr,
    /* 0x4C */ nullptr,
    /* 0x4D */ nullptr,
    /* 0x4E */ &HandlePersonalLight,
    /* 0x4F */ &HandleGlobalLight,
    /* 0x50 */ nullptr,
    /* 0x51 */ nullptr,
    /* 0x52 */ nullptr,
    /* 0x53 */ &HandleErrorCode,
    /* 0x54 */ &HandlePlaySound,
    /* 0x55 */ &HandleLoginComplete,
    /* 0x56 */ nullptr,  // HandleMapPlot
    /* 0x57 */ &HandleEditRegion,
    /* 0x58 */ nullptr,
    /* 0x59 */ nullptr,
    /* 0x5A */ nullptr,
    /* 0x5B */ &HandleGameTime,
    /* 0x5C */ &HandlePacket5C,
    /* 0x5D */ nullptr,
    /* 0x5E */ nullptr,
    /* 0x5F */ nullptr,
    /* 0x60 */ nullptr,
    /* 0x61 */ nullptr,
    /* 0x62 */ nullptr,
    /* 0x63 */ nullptr,
    /* 0x64 */ nullptr,
    /* 0x65 */ &HandleWeather,
    /* 0x66 */ nullptr,  // HandleBookPages
    /* 0x67 */ nullptr,
    /* 0x68 */ nullptr,
    /* 0x69 */ &HandlePacket69,
    /* 0x6A */ &HandlePacket69,
    /* 0x6B */ nullptr,
    /* 0x6C */ &HandleTargetCursor,
    /* 0x6D */ &HandlePlayMusic,
    /* 0x6E */ &HandleMobileAnimation,
    /* 0x6F */ &HandleSecureTrade,
    /* 0x70 */ &HandleGraphicalEffect,
    /* 0x71 */ nullptr,  // HandleBulletinBoard
    /* 0x72 */ &HandleWarMode,
    /* 0x73 */ &HandlePing,
    /* 0x74 */ &HandleBuyList,
    /* 0x75 */ nullptr,
    /* 0x76 */ &HandleServerChange,
    /* 0x77 */ &HandleMobileMoving,
    /* 0x78 */ &HandleMobileIncoming,
    /* 0x79 */ nullptr,
    /* 0x7A */ nullptr,
    /* 0x7B */ &HandleSequence,
    /* 0x7C */ &HandleItemMenu,
    /* 0x7D */ nullptr,
    /* 0x7E */ nullptr,
    /* 0x7F */ nullptr,
    /* 0x80 */ nullptr,
    /* 0x81 */ &HandleAccountCharacterList,
    /* 0x82 */ &HandleLoginDenied,
    /* 0x83 */ nullptr,
    /* 0x84 */ nullptr,
    /* 0x85 */ &HandleDeleteCharacterError,
    /* 0x86 */ &HandleCharacterListUpdate,
    /* 0x87 */ nullptr,
    /* 0x88 */ &HandleOpenPaperdoll,
    /* 0x89 */ &HandleCorpseEquipment,
    /* 0x8A */ nullptr,
    /* 0x8B */ &HandleSignGump,
    /* 0x8C */ &HandleServerRelay,
    /* 0x8D */ nullptr,
    /* 0x8E */ nullptr,
    /* 0x8F */ nullptr,
    /* 0x90 */ nullptr,  // HandleMapDetails
    /* 0x91 */ nullptr,
    /* 0x92 */ &HandleEditMultiData,
    /* 0x93 */ nullptr,  // HandleBookHeader
    /* 0x94 */ &HandleEditSkillData,
    /* 0x95 */ &HandleDyeWindow,
    /* 0x96 */ nullptr,
    /* 0x97 */ &HandleServerWalk,
    /* 0x98 */ &HandleNameResponse,
    /* 0x99 */ &HandleMultiPlacementTarget,
    /* 0x9A */ &HandleAsciiPrompt,
    /* 0x9B */ nullptr,
    /* 0x9C */ nullptr,
    /* 0x9D */ nullptr,
    /* 0x9E */ &HandleSellList,
    /* 0x9F */ nullptr,
    /* 0xA0 */ nullptr,
    /* 0xA1 */ &HandleUpdateHits,
    /* 0xA2 */ &HandleUpdateMana,
    /* 0xA3 */ &HandleUpdateStamina,
    /* 0xA4 */ nullptr,
    /* 0xA5 */ nullptr,  // HandleOpenUrl
    /* 0xA6 */ nullptr,  // HandleTipWindow
    /* 0xA7 */ nullptr,
    /* 0xA8 */ &HandleServerList,
    /* 0xA9 */ &HandleCharacterList,
    /* 0xAA */ &HandleAttackTarget,
    /* 0xAB */ &HandleStringQuery,
    /* 0xAC */ nullptr,
    /* 0xAD */ nullptr,
    /* 0xAE */ &HandleUnicodeSpeech,
    /* 0xAF */ &HandleDeathAnimation,
    /* 0xB0 */ &HandleGenericGump,
    /* 0xB1 */ nullptr,
    /* 0xB2 */ nullptr,  // HandleChatCommand
    /* 0xB3 */ nullptr,  // HandleChatText
    /* 0xB4 */ &HandleTargetPreview,
    /* 0xB5 */ &HandlePing,
    /* 0xB6 */ nullptr,
    /* 0xB7 */ nullptr,  // HandleObjectHelp
    /* 0xB8 */ nullptr,  // HandleProfile
    /* 0xB9 */ &HandleFeatureFlags,
    /* 0xBA */ &HandleQuestArrow,
    /* 0xBB */ &HandleMessengerId,
    /* 0xBC */ &HandleSeason,
    /* 0xBD */ &HandleClientVersion,
    /* 0xBE */ &HandleAssistVersion,
    /* 0xBF */ &HandleExtendedCommand,
    /* 0xC0 */ &HandleHuedEffect,
    /* 0xC1 */ &HandleClilocMessage,
    /* 0xC2 */ &HandleUnicodePrompt,
    /* 0xC3 */ nullptr,  // HandleGMQueueStatus
    /* 0xC4 */ &HandleObjectMark,
    /* 0xC5 */ nullptr,
    /* 0xC6 */ &HandleMapCheckEnable,
    /* 0xC7 */ &HandleParticleEffect,
    /* 0xC8 */ &HandleUpdateRange,
    /* 0xC9 */ &HandlePacketC9,
    /* 0xCA */ &HandlePacketC9,
    /* 0xCB */ nullptr,  // HandleGMQueueCount
    /* 0xCC */ &HandleClilocAffixMessage,
    /* 0xCD */ &DoNothingHandler,
    /* 0xCE */ &HandleIgrSession,
    /* 0xCF */ nullptr,
    /* 0xD0 */ &HandleConfigFile,
    /* 0xD1 */ &HandleLogoutOk,
    /* 0xD2 */ &HandleMobileMovingEx,
    /* 0xD3 */ &HandleMobileIncomingEx,
    /* 0xD4 */ nullptr,  // HandleBookHeaderEx
};

struct Table {
  PacketHandler entry[kPacketIdCount];
  Table() { Reset(); }
  void Reset() {
    for (unsigned i = 0; i < kPacketIdCount; ++i) entry[i] = kDefaultHandlers[i];
  }
};

Table& Handlers() {
  static Table t;
  return t;
}

DispatchObserver& Observer() {
  static DispatchObserver o;
  return o;
}

}  // namespace

PacketHandler PacketHandlerFor(uint8_t id) { return id < kPacketIdCount ? Handlers().entry[id] : nullptr; }

void SetPacketHandler(uint8_t id, PacketHandler handler) {
  if (id < kPacketIdCount) Handlers().entry[id] = handler;
}

void packet_handlers::ResetForTests() {
  Handlers().Reset();
  Observer() = nullptr;
}

void SetDispatchObserverForTests(DispatchObserver observer) { Observer() = std::move(observer); }
const DispatchObserver& DispatchObserverForTests() { return Observer(); }
