// The battle step must not touch the heap: this suite replaces the global
// allocation functions with counting ones and plays a full battle (touches,
// launches, hits, kills, slot refills) while counting.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleTestEnv.h"
#include "Data/BattleDataManager.h"
#include "FullBattleScript.h"
#include "support/CountingAudio.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* countedAlloc(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* countedAlignedAlloc(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    const std::size_t align = static_cast<std::size_t>(a);
    const std::size_t size = (n + align - 1) / align * align;
    void* p = std::aligned_alloc(align, size == 0 ? align : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) {
    return countedAlloc(n);
}
void* operator new[](std::size_t n) {
    return countedAlloc(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(n == 0 ? 1 : n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return countedAlignedAlloc(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return countedAlignedAlloc(n, a);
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

namespace {

class BattleStepAllocationTest : public BattleTestEnv {};

TEST_F(BattleStepAllocationTest, counterSeesAnAllocation) {
    // The counter itself must work, or a zero below would prove nothing.
    allocations = 0;
    counting = true;
    int* p = new int(7);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

TEST_F(BattleStepAllocationTest, fullBattleStepsAllocateNothing) {
    // Sounds stay on: the step hands constant paths to the audio service as
    // views, which a non-recording service takes without allocating.
    CountingAudio silent;
    engine::Services s = engine::services();
    s.audio = &silent;
    engine::installServices(s);

    BattleDataManager mgr;
    FullBattleScript script(mgr);
    script.start(7);
    for (int i = 0; i < 200; ++i) {  // warm up: the singleton and any first-use state
        script.refill();
        script.step();
    }
    const int killsBefore = mgr.killNum;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 3000; ++i) {
        script.refill();
        script.step();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(mgr.killNum, killsBefore) << "the measured steps should include hits and kills";
    EXPECT_GT(silent.effects, 0) << "the measured steps should play sounds";
    env.install();
}

}  // namespace
