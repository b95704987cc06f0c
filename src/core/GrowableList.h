// An ordered list that keeps the room and growth step of the platform's collections, so
// that the symbol cache can record and restore them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolmar {

// No list of the program holds more items than this.
constexpr int MaxListItems = 16380;

template <class T>
class GrowableList {
 public:
  GrowableList(int capacity, int growthStep)
      : capacity_(std::clamp(capacity, 0, MaxListItems)), step_(growthStep) {}

  int Count() const { return static_cast<int>(items_.size()); }
  int Capacity() const { return capacity_; }
  int GrowthStep() const { return step_; }
  bool Empty() const { return items_.empty(); }

  const T& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
  T& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Appends at the end. A full list first grows its room by the step, never beyond
  // MaxListItems; false (and nothing appended) when it cannot grow.
  bool Append(T item) {
    if (Count() >= capacity_) {
      int grown = std::min(capacity_ + std::max(step_, 0), MaxListItems);
      if (grown <= Count()) return false;
      capacity_ = grown;
    }
    items_.push_back(std::move(item));
    return true;
  }

  // Removes every item; the room stays as it was.
  void Clear() { items_.clear(); }

  // Sets room and step as a stored list recorded them. False, and nothing changed, when
  // the room cannot hold the items or lies outside 0..MaxListItems, or the step is not
  // a positive count of at most MaxListItems.
  bool Restore(int capacity, int growthStep) {
    if (capacity < Count() || capacity > MaxListItems) return false;
    if (growthStep < 1 || growthStep > MaxListItems) return false;
    capacity_ = capacity;
    step_ = growthStep;
    return true;
  }

  friend bool operator==(const GrowableList&, const GrowableList&) = default;

 private:
  std::vector<T> items_;
  int capacity_;
  int step_;
};

}  // namespace tolmar
