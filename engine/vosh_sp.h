// The game's reference-counted shared pointer, Vosh::sp (main thread only).
#pragma once

#include <concepts>
#include <cstdlib>

// GCC 12 cannot follow the shared counts and reports their cells as used after a release that
// only happens when the count reaches zero; the sanitizer build checks the real thing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace Vosh {

namespace detail {

// Count and holder cells currently allocated by every sp; lets tests prove that none leaks.
inline int liveCells = 0;

template <class Cell>
Cell* NewCell(Cell value) {
    ++liveCells;
    return new Cell(value);
}

template <class Cell>
void DeleteCell(Cell* cell) {
    --liveCells;
    delete cell;
}

// An sp<U> converts to an sp<T> where a U* converts to a T*.
template <class U, class T>
concept PointerConvertibleTo = std::convertible_to<U*, T*>;

}  // namespace detail

// Reference-counted shared pointer whose copies share a use count, a second count and one
// holder cell naming the object; plain (non-atomic) counts, main thread only.
template <class T>
class sp {
  public:
    sp() = default;

    explicit sp(T* object) { Reset(object); }

    sp(const sp& source) noexcept { Share(source); }

    // A derived class's pointer shares its cells; the system only converts to bases that lie
    // at the start of the derived object, so the holder cell names the same address.
    template <detail::PointerConvertibleTo<T> U>
    sp(const sp<U>& source) noexcept {
        Share(source);
    }

    virtual ~sp() { Release(); }

    sp& operator=(const sp& source) noexcept {
        Assign(source);
        return *this;
    }

    template <detail::PointerConvertibleTo<T> U>
    sp& operator=(const sp<U>& source) noexcept {
        Assign(source);
        return *this;
    }

    // Takes ownership of a freshly made object; null empties the pointer.
    void Reset(T* object) {
        Release();
        if (object == nullptr) {
            Clear();
            return;
        }
        useCount_ = detail::NewCell<int>(1);
        secondCount_ = detail::NewCell<int>(1);
        holder_ = detail::NewCell<void*>(static_cast<void*>(object));
        isArray_ = false;
    }

    // The held object, or null when the pointer is empty or holds nothing.
    T* Get() const {
        if (useCount_ == nullptr || holder_ == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(*holder_);
    }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Number of pointers sharing the object; 0 for an empty pointer.
    int UseCount() const { return useCount_ == nullptr ? 0 : *useCount_; }

  private:
    template <class U>
    friend class sp;

    template <class U>
    void Share(const sp<U>& source) {
        if (source.useCount_ == nullptr) {
            Clear();
            return;
        }
        useCount_ = source.useCount_;
        secondCount_ = source.secondCount_;
        holder_ = source.holder_;
        isArray_ = source.isArray_;
        ++*useCount_;
        if (secondCount_ != nullptr) {
            ++*secondCount_;
        }
    }

    template <class U>
    void Assign(const sp<U>& source) {
        if (useCount_ != nullptr && source.useCount_ != nullptr && Get() == source.Get()) {
            return;
        }
        // The source's share is taken before ours is dropped: releasing our object may destroy
        // the pointer that the source is.
        sp taken(source);
        Release();
        useCount_ = taken.useCount_;
        secondCount_ = taken.secondCount_;
        holder_ = taken.holder_;
        isArray_ = taken.isArray_;
        taken.Clear();
    }

    void Release() {
        static_assert(sizeof(T) > 0, "a Vosh::sp is released where its class is only declared");
        if (useCount_ != nullptr) {
            if (*useCount_ > 0) {
                --*useCount_;
            }
            if (*useCount_ == 0 && holder_ != nullptr) {
                // The object's destructor may release further pointers; the cells stay valid
                // until this call has finished with them.
                delete static_cast<T*>(*holder_);
                detail::DeleteCell(holder_);
            }
        }
        if (secondCount_ != nullptr) {
            if (*secondCount_ > 0) {
                --*secondCount_;
            }
            if (*secondCount_ == 0) {
                detail::DeleteCell(secondCount_);
                detail::DeleteCell(useCount_);
            }
        }
    }

    void Clear() {
        useCount_ = nullptr;
        secondCount_ = nullptr;
        holder_ = nullptr;
        isArray_ = false;
    }

    int* useCount_ = nullptr;
    int* secondCount_ = nullptr;
    void** holder_ = nullptr;
    bool isArray_ = false;
};

}  // namespace Vosh

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
