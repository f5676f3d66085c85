#pragma once
// Lets a control tell whether it survived a call into its owner: a release callback may close the
// window, and with it the control that ran the callback.
#include <memory>

class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<bool>(true)) {}
  ~LifeToken() { *alive_ = false; }
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  // Held across a call; Alive() stays true while the object that owns the token exists.
  class Watch {
   public:
    explicit Watch(const LifeToken& t) : alive_(t.alive_) {}
    bool Alive() const { return *alive_; }

   private:
    std::shared_ptr<bool> alive_;
  };
  Watch Watcher() const { return Watch(*this); }

 private:
  std::shared_ptr<bool> alive_;
};
