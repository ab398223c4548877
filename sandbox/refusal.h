// How a sandbox handler says no: the reply carries the code, and whatever the handler had changed
// is undone.
//
//   Require(building->level < kMaxLevel, RetCode::FAIL);
#pragma once

#include <exception>

#include "proto/ret_code.h"

namespace torvane::sandbox {

struct Refusal : std::exception {
  explicit Refusal(RetCode code) : code(code) {}
  const char* what() const noexcept override { return "the sandbox refused"; }

  RetCode code;
};

[[noreturn]] inline void Refuse(RetCode code = RetCode::FAIL) { throw Refusal(code); }

inline void Require(bool condition, RetCode code = RetCode::FAIL) {
  if (!condition) Refuse(code);
}

}  // namespace torvane::sandbox
