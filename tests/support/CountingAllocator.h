#pragma once
// Replaces the program's global allocation functions with ones that count
// while `countingAllocator::counting` is set, so a test or benchmark can show
// that a piece of code touches the heap zero times. It defines the global
// operator new/delete: include it in exactly one source file of a program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace countingAllocator {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void* counted(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(n == 0 ? 1 : n);
}

inline void* countedOrThrow(std::size_t n) {
    void* p = counted(n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

inline void* countedAligned(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    const std::size_t align = static_cast<std::size_t>(a);
    const std::size_t size = (n + align - 1) / align * align;
    void* p = std::aligned_alloc(align, size == 0 ? align : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace countingAllocator

void* operator new(std::size_t n) {
    return countingAllocator::countedOrThrow(n);
}
void* operator new[](std::size_t n) {
    return countingAllocator::countedOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return countingAllocator::counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return countingAllocator::counted(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return countingAllocator::countedAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return countingAllocator::countedAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
