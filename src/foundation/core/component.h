#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace tarvo {

// Receives a log line; setting Tratado says that the host has dealt with it.
using TZarqGravarLog = std::function<void(std::string_view ALogLine, bool& Tratado)>;

// The base of the stand-alone components. They have an identity, so they are neither copied nor moved, and they
// refer to each other through Link.
class TZarqComponent {
 public:
  TZarqComponent() = default;
  TZarqComponent(const TZarqComponent&) = delete;
  TZarqComponent& operator=(const TZarqComponent&) = delete;
  virtual ~TZarqComponent() = default;

 private:
  template <typename T>
  friend class Link;

  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A pointer to a component that someone else owns. It becomes null when that component is destroyed.
template <typename T>
class Link {
 public:
  Link() = default;
  Link(T* target) : target_(target) {
    if (target) alive_ = static_cast<const TZarqComponent*>(target)->alive_;
  }

  T* get() const { return alive_.expired() ? nullptr : target_; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const bool> alive_;
};

}  // namespace tarvo
