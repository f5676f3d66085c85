#include "world/def_tables.h"

#include "core/ks_report.h"

void DefTableSet::LoadAll() { KSReport::trace("DefTableSet::LoadAll: begin.\n"); }
void DefTableSet::FreeAll() { KSReport::trace("DefTableSet::FreeAll: begin.\n"); }
void DefTableSet::ResetForTests() {}
