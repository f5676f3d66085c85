/*
 * Keeps the list of session records and the pointer to the current one, both made on first use.
 * The list holds bare pointers. RemoveSessionRecord must therefore come before FreeSessionRecord,
 * or the list keeps a pointer to freed memory.
 */
#include "net/session_records.h"

#include <algorithm>

std::vector<SessionRecord*>& SessionList() {
  static std::vector<SessionRecord*> list;
  return list;
}

SessionRecord*& CurrentSession() {
  static SessionRecord* current = nullptr;
  return current;
}

SessionRecord* NewSessionRecord(CGameSock* connection) {
  auto* r = new SessionRecord;
  r->connection = connection;
  SessionList().push_back(r);
  return r;
}

SessionRecord* FindSessionRecord(const CGameSock* connection) {
  for (SessionRecord* r : SessionList())
    if (r && r->connection == connection) return r;
  return nullptr;
}

void RemoveSessionRecord(SessionRecord* record) {
  auto& list = SessionList();
  list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

// Clears the current pointer if it names this record; the connection is not freed.
void FreeSessionRecord(SessionRecord* record) {
  if (!record) return;
  if (CurrentSession() == record) CurrentSession() = nullptr;
  record->serialSet.clear();
  delete record;
}

void session_records::ResetForTests() {
  for (SessionRecord* r : SessionList()) delete r;
  SessionList().clear();
  CurrentSession() = nullptr;
}
