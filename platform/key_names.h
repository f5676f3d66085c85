#pragma once
// The keys of the set-1 scan codes 0 to 88, as macros name and bind them: each scan code's virtual
// key (the key that sends that code: the inverse of ScanCodeOfKey, but for the right Shift, which
// shares the left one's virtual key) and its name, at most 20 characters and unique. Codes that no
// key of this layer sends have virtual key 0 and an empty name.
namespace platform {

constexpr int kScanCodeCount = 89;
constexpr int kMaxKeyNameLength = 20;

// 0 for a code outside 0-88 or without a key.
int KeyOfScanCode(int scanCode);
// "" for a code outside 0-88 or without a key.
const char* KeyNameOfScanCode(int scanCode);

}  // namespace platform
