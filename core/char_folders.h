#pragma once
// The per-character files live under "Desktop\%s\%s\%s\%s" (account, shard, character, file name)
// in the program folder. Every name that becomes a folder there is made safe first.
#include <optional>
#include <string>
#include <string_view>

// Turns a character name into a folder name: the characters \ / : * ? " < > | . (and control
// characters) are dropped, splitting the name into pieces; a name that had any of them becomes each
// piece followed by "_". A trailing space becomes "_". An empty result is "_". Names are used up to
// their 29th character (a character name is never longer).
std::string MakeSafeFolderName(std::string_view name);

// Turns an account or shard name into a path component, whole: only what is unsafe in one is
// replaced by "_" (a slash or backslash, a control character, a leading full stop, and every full
// stop of a run of two or more), so a name that is already safe is its own folder name. An empty
// name is "_".
std::string MakeSafePathComponent(std::string_view name);

// True when both the shard name and the character name are known.
bool HaveCharacterNames();

// "Desktop\acct\shard\character\file" (program-relative) when the names are known.
std::optional<std::string> PerCharacterFileName(const char* file);
// The character's folder "Desktop\acct\shard\character" when the names are known.
std::optional<std::string> PerCharacterFolder();
// Makes "Desktop", then the account, shard and character folders below the program folder (those
// that exist are kept). False when the names are not known or a folder cannot be made.
bool MakePerCharacterFolders();
