#pragma once
// Weak handles: an object that may be freed while others still point at it (a sprite freed by
// the engine's dead list, a particle system freed by the manager) derives from TRefTarget;
// holders keep a TRef<T>, which reads as none once the object is gone.
#include <memory>

class TRefTarget {
 public:
  TRefTarget() : Token(std::make_shared<char>(0)) {}
  // A copy is a new object: handles to the original do not follow it.
  TRefTarget(const TRefTarget&) : Token(std::make_shared<char>(0)) {}
  TRefTarget& operator=(const TRefTarget&) { return *this; }
  virtual ~TRefTarget() = default;
  std::weak_ptr<char> RefToken() const { return Token; }

 private:
  std::shared_ptr<char> Token;
};

template <class T>
class TRef {
 public:
  TRef() = default;
  TRef(std::nullptr_t) {}
  TRef(T* p) { Reset(p); }  // NOLINT: implicit on purpose, like assigning a pointer
  TRef& operator=(T* p) {
    Reset(p);
    return *this;
  }
  void Reset(T* p = nullptr) {
    Ptr = p;
    if (p)
      Token = static_cast<const TRefTarget*>(p)->RefToken();
    else
      Token.reset();
  }
  // The object, or none once it has been freed.
  T* Get() const { return (Ptr && !Token.expired()) ? Ptr : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* Ptr = nullptr;
  std::weak_ptr<char> Token;
};
