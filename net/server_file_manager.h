#pragma once
// ServerFileManager: the player's client files kept on the server, so that they follow the player
// from one computer to another. While the character list's feature flags enable it, the server's
// 0xD0 packets bring the stored files into the character's folder, and every five minutes (and at
// quit and logout) each file whose adler32 sum changed goes back, zlib-compressed, in 0xD0.
//
// File slots: 0 "ignore.lst" and 1 "ksbscene.lst" in the program folder; 2-3 "ks.cfg", 4-5
// "chardata.mul", 6-7 "skillgrp.mul", 8-9 "desktop.kss", 10-11 "macros.txt" in the character's
// folder, where only the odd slot is exchanged (an even slot that arrives is ignored); any slot
// above 11 is "IGRerror.txt" in the character's folder and has no sum.
//
// What goes out always comes back: files up to 1 MiB whose compressed form fits one packet are
// sent, and received data that inflates to more than 1 MiB (or does not inflate) changes nothing.
// A file is written through a temporary renamed over it. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ServerFileManager {
 public:
  static constexpr int kSlots = 12;
  static constexpr uint32_t kCheckIntervalMs = 300000;
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  // Called on every main-loop pass with false, and with true at quit and logout. Outside the game
  // it does nothing at all.
  static void Update(bool forced);
  // Sends one slot's file (empty when missing); false when nothing was sent.
  static bool SendFile(int slot);
  // The body of the 0xD0 handler: a slot and the compressed data as the packet holds them.
  static void ReceiveFile(int slot, const uint8_t* data, int32_t length);
  // The slot's program-relative file name; false when the character's folder is not known yet.
  static bool GetFilePath(int slot, std::string& out);

  static void SetUserChoice(bool choice);
  static bool GetUserChoice();
  // The low byte of the value says whether the server keeps the files.
  static void SetEnabled(int value);
  static bool IsEnabled();

  // The last sum of a slot (0 for none and for slots above 11), for tests.
  static uint32_t SumOf(int slot);
  static void ResetForTests();
};

// The sum the exchange compares: adler32 over the bytes, 0 for no bytes.
uint32_t ServerFileSum(std::span<const uint8_t> bytes);
// Inflates zlib data into at most `limit` bytes; false when it does not inflate whole within it.
bool InflateServerFile(std::span<const uint8_t> compressed, std::size_t limit, std::vector<uint8_t>& out);
