// What the clip state and the coordinate mapper tell after every change: the
// node layers listen, and close their clip or transform group so that the next
// node starts a group under the new state.
#pragma once

#include <algorithm>
#include <vector>

namespace nelto::metafile {

class IStateChangeListener {
 public:
  virtual ~IStateChangeListener() = default;
  virtual void ClipChanged() = 0;
  virtual void TransformChanged() = 0;
};

// The listeners of one clip state or mapper, told in the order they were
// added. They are not owned; each stays until it removes itself.
class StateChangeListeners {
 public:
  void Add(IStateChangeListener* listener) { listeners_.push_back(listener); }
  void Remove(IStateChangeListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  }
  const std::vector<IStateChangeListener*>& List() const { return listeners_; }
  void ClipChanged() const {
    for (IStateChangeListener* listener : listeners_) listener->ClipChanged();
  }
  void TransformChanged() const {
    for (IStateChangeListener* listener : listeners_) listener->TransformChanged();
  }

 private:
  std::vector<IStateChangeListener*> listeners_;
};

}  // namespace nelto::metafile
