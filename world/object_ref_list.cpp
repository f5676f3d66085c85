/*
 * Both calls have empty bodies and change no state.
 */
#include "world/object_ref_list.h"

#include "core/ks_report.h"

void ObjectRefList::Clear() {}
void ObjectRefList::ResetForTests() {}
