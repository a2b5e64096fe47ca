#pragma once
// A table's records keyed by Id, remembering the order of the table: lists
// that are built "in table order" (the hero choice, the handbook, the talents)
// walk it with a range-for. Records are owned here and never move, so other
// objects may keep plain pointers to them for the life of the app.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

template <class T>
class CfgDict {
  public:
    // False (and nothing added) when the Id is already present.
    bool Add(int id, T record) {
        if (index_.count(id)) return false;
        rows_.push_back(std::make_unique<T>(std::move(record)));
        index_.emplace(id, rows_.back().get());
        return true;
    }

    T* Find(int id) {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : it->second;
    }
    const T* Find(int id) const { return const_cast<CfgDict*>(this)->Find(id); }
    bool contains(int id) const { return index_.count(id) != 0; }
    // Throws std::out_of_range when there is no record with this Id.
    T& at(int id) {
        if (T* t = Find(id)) return *t;
        throw std::out_of_range("no record with Id " + std::to_string(id));
    }
    const T& at(int id) const { return const_cast<CfgDict*>(this)->at(id); }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void clear() {
        rows_.clear();
        index_.clear();
    }

    template <class Ptr, class Ref>
    class Iter {
      public:
        explicit Iter(Ptr p) : p_(p) {}
        Ref operator*() const { return **p_; }
        auto operator->() const { return p_->get(); }
        Iter& operator++() {
            ++p_;
            return *this;
        }
        bool operator==(const Iter& o) const { return p_ == o.p_; }
        bool operator!=(const Iter& o) const { return p_ != o.p_; }

      private:
        Ptr p_;
    };
    using iterator = Iter<typename std::vector<std::unique_ptr<T>>::iterator, T&>;
    using const_iterator = Iter<typename std::vector<std::unique_ptr<T>>::const_iterator, const T&>;
    iterator begin() { return iterator(rows_.begin()); }
    iterator end() { return iterator(rows_.end()); }
    const_iterator begin() const { return const_iterator(rows_.begin()); }
    const_iterator end() const { return const_iterator(rows_.end()); }

  private:
    std::vector<std::unique_ptr<T>> rows_;
    std::unordered_map<int, T*> index_;
};
