#pragma once
// The `host` functions of the login's services: the café-level gateway on
// loopback and the connection module's launcher answers (harness/README.md,
// "The account and launcher logins").
struct lua_State;

namespace harness {
class CRegistry;
// Adds the functions to the table at the top of the stack.
void RegisterLoginHostApi(CRegistry& registry);
}  // namespace harness
