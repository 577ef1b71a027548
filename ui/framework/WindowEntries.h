#pragma once
#include <cstddef>
#include <iterator>

namespace UIFramework {

// A read-only look at a run of window entries held by a layer, in the order
// of its iterators; valid while the layer keeps its entries unchanged.
template <class Iterator>
class WindowEntries {
public:
    WindowEntries(Iterator first, Iterator last) : first_(first), last_(last) {}

    Iterator begin() const { return first_; }
    Iterator end() const { return last_; }
    bool empty() const { return first_ == last_; }
    std::size_t size() const { return static_cast<std::size_t>(std::distance(first_, last_)); }

private:
    Iterator first_;
    Iterator last_;
};

}  // namespace UIFramework
