/*
 * Stores one plain pointer to the host; setting it frees nothing.
 */
#include "items/views/ItemViewHost.h"

namespace {
IItemViewHost* g_pItemViewHost = nullptr;
}  // namespace

IItemViewHost* ItemViewHost() { return g_pItemViewHost; }
void SetItemViewHost(IItemViewHost* pHost) { g_pItemViewHost = pHost; }
