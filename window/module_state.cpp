/*
 * Keeps the shared state in a function-local static, built on first use.
 */
#include "module_state.h"

namespace utracciax {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

void ResetModule() { Module() = ModuleState(); }

}  // namespace utracciax
