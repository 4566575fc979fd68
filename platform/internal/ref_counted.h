// ref_counted.h -- the reference count of the platform layer's COM-style
// objects. Private to platform/.
#pragma once

#include <atomic>

#include "platform/win32/win32.h"

// Implements Interface's AddRef and Release over an atomic count that starts
// at 1. The last Release deletes the object, so whatever must happen when an
// object goes belongs in its destructor.
template <class Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return refs_.fetch_add(1) + 1; }
  ULONG Release() override {
    ULONG left = refs_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  std::atomic<ULONG> refs_{1};
};
