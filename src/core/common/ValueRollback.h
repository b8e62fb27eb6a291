#pragma once
// ValueRollback: gives a variable a value for the length of a scope and puts
// the former value back when the scope ends, however it ends. A flag that
// says "in the middle of an operation" must not stay set when the operation
// throws, or every later call would believe it is still running.

#include <utility>

namespace lir {

template <class T>
class ValueRollback {
 public:
  // Keeps the current value only; the scope may change the variable freely.
  explicit ValueRollback(T& variable) : variable_(variable), saved_(variable) {}
  ValueRollback(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
  ~ValueRollback() { variable_ = std::move(saved_); }

  ValueRollback(const ValueRollback&) = delete;
  ValueRollback& operator=(const ValueRollback&) = delete;

 private:
  T& variable_;
  T saved_;
};

}  // namespace lir
