// Parts of the program that cost memory or time to make but are needed only by some commands (the
// radio image, the transfer planner and the programming session: a Read, a Write or an export), made
// at their first use instead of at start-up.
//
// Lazy<T> owns such a part; LazyRef<T> is how a caller reaches it without making it: a reference
// that the part is made behind at the first dereference. A LazyRef made from a plain reference
// reaches an object that exists already (what the tests give).
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace k230r {

template <class T>
class Lazy {
public:
    using Make = std::function<std::unique_ptr<T>()>;

    explicit Lazy(Make make = {}) : make_(std::move(make)) {}
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    // How the part is made; set before its first use.
    void SetMake(Make make) { make_ = std::move(make); }

    // The part, made now if it was not yet.
    T& operator*() {
        if (!part_) part_ = make_();
        return *part_;
    }
    T* operator->() { return &**this; }

    bool made() const { return part_ != nullptr; }
    // Ends the part (while what it refers to is still there); a later use makes it again.
    void reset() { part_.reset(); }

private:
    Make make_;
    std::unique_ptr<T> part_;
};

template <class T>
class LazyRef {
public:
    // Reaches nothing: `if (ref)` is false.
    LazyRef() = default;
    // Reaches an object that exists.
    LazyRef(T& object) : get_([&object]() -> T& { return object; }) {}
    // Reaches the part of an owner, made at the first dereference.
    LazyRef(Lazy<T>& owner) : get_([&owner]() -> T& { return *owner; }) {}
    // Reaches what `get` returns, made by it at the first call.
    explicit LazyRef(std::function<T&()> get) : get_(std::move(get)) {}

    explicit operator bool() const { return static_cast<bool>(get_); }
    T& operator*() const { return get_(); }
    T* operator->() const { return &get_(); }

private:
    std::function<T&()> get_;
};

}  // namespace k230r
