#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/errors.h"

namespace tarvo {

// The owning list behind every repeated group. An item keeps its address until it is deleted, whatever else happens
// to the list. Copying the list copies the items. A position outside the list throws EListError.
template <typename T>
class TZarqObjectList {
  using Storage = std::vector<std::unique_ptr<T>>;

  template <typename Item>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_const_t<Item>;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    Iterator() = default;
    explicit Iterator(typename Storage::const_iterator position) : position_(position) {}
    Item& operator*() const { return **position_; }
    Item* operator->() const { return position_->get(); }
    Iterator& operator++() { return ++position_, *this; }
    Iterator operator++(int) { return Iterator(position_++); }
    bool operator==(const Iterator&) const = default;

   private:
    typename Storage::const_iterator position_;
  };

 public:
  using value_type = T;

  TZarqObjectList() = default;
  TZarqObjectList(TZarqObjectList&&) noexcept = default;
  TZarqObjectList& operator=(TZarqObjectList&&) noexcept = default;
  TZarqObjectList(const TZarqObjectList& source) {
    items_.reserve(source.items_.size());
    for (const T& item : source) New(item);
  }
  TZarqObjectList& operator=(const TZarqObjectList& source) { return *this = TZarqObjectList(source); }
  void Assign(const TZarqObjectList& source) { *this = source; }

  // Appends an item made from the arguments.
  template <typename... Args>
  T& New(Args&&... args) {
    return Insert(Count(), std::make_unique<T>(std::forward<Args>(args)...));
  }
  T& Add() { return New(); }
  T& Add(std::unique_ptr<T> item) { return Insert(Count(), std::move(item)); }
  T& Insert(int index) { return Insert(index, std::make_unique<T>()); }
  T& Insert(int index, std::unique_ptr<T> item) {
    if (index != Count()) Check(index);
    sorted_ = false;
    return **items_.insert(items_.begin() + index, std::move(item));
  }

  void Delete(int index) { items_.erase(items_.begin() + Check(index)); }
  void Clear() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  // Sorted, and nothing inserted since.
  bool IsSorted() const { return sorted_; }
  bool Empty() const { return items_.empty(); }
  T& operator[](int index) { return *items_[Check(index)]; }
  const T& operator[](int index) const { return *items_[Check(index)]; }
  T& Items(int index) { return (*this)[index]; }
  const T& Items(int index) const { return (*this)[index]; }
  T& Last() { return (*this)[Count() - 1]; }
  const T& Last() const { return (*this)[Count() - 1]; }

  // The position of this very object, or -1.
  int IndexOf(const T& item) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == &item; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }

  Iterator<T> begin() { return Iterator<T>(items_.begin()); }
  Iterator<T> end() { return Iterator<T>(items_.end()); }
  Iterator<const T> begin() const { return Iterator<const T>(items_.begin()); }
  Iterator<const T> end() const { return Iterator<const T>(items_.end()); }

  // `compare(a, b)` is negative, zero or positive. Equal items keep their order.
  template <typename Compare>
  void Sort(Compare compare) {
    std::stable_sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    sorted_ = true;
  }

  // The first item for which `compare(key, item)` is zero; without one -1, or with `nearest` the position where it
  // would stand. Throws unless the list was sorted after its last addition.
  template <typename Key, typename Compare>
  int FindObject(const Key& key, Compare compare, bool nearest = false) const {
    if (!sorted_) throw Exception("Lista de Objetos não foi ordenada por chamada ao método \"Sort\"");
    const auto first =
        std::partition_point(items_.begin(), items_.end(), [&](const auto& item) { return compare(key, *item) > 0; });
    const bool found = first != items_.end() && compare(key, **first) == 0;
    return found || nearest ? static_cast<int>(first - items_.begin()) : -1;
  }

 private:
  int Check(int index) const {
    if (index < 0 || index >= Count()) throw EListError::OutOfBounds(index);
    return index;
  }

  Storage items_;
  bool sorted_ = false;
};

}  // namespace tarvo
