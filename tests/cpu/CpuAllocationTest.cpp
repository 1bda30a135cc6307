// Battle steps with CPU control on must not touch the heap: this suite
// replaces the global allocation functions with counting ones and plays a
// CPU battle for every kind that has a behaviour while counting.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CpuBattle.h"
#include "Data/BattleDataManager.h"
#include "support/CountingAudio.h"
#include "battle/BattleTestEnv.h"
#include "engine/Services.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* counted(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    return std::malloc(n == 0 ? 1 : n);
}

void* countedOrThrow(std::size_t n) {
    void* p = counted(n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* countedAligned(std::size_t n, std::align_val_t a) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    const std::size_t align = static_cast<std::size_t>(a);
    const std::size_t size = (n + align - 1) / align * align;
    void* p = std::aligned_alloc(align, size == 0 ? align : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) {
    return countedOrThrow(n);
}
void* operator new[](std::size_t n) {
    return countedOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return countedAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return countedAligned(n, a);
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

class CpuAllocationTest : public BattleTestEnv {
protected:
    void SetUp() override {
        BattleTestEnv::SetUp();
        // Sounds stay on, through a service that records nothing: the step
        // hands constant paths over as views and must not allocate for them.
        engine::Services s = engine::services();
        s.audio = &silent;
        engine::installServices(s);
    }
    CountingAudio silent;
};

TEST_F(CpuAllocationTest, counterSeesAnAllocation) {
    // A zero below would prove nothing if the counter could not count.
    allocations = 0;
    counting = true;
    int* p = new int(7);
    counting = false;
    delete p;
    EXPECT_EQ(allocations.load(), 1);
}

TEST_F(CpuAllocationTest, cpuBattleStepsAllocateNothingForAnyKind) {
    for (const CpuBattle::KindCase& c : CpuBattle::kindCases()) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " launch " << c.launch);
        BattleDataManager mgr;
        CpuBattle battle(mgr);
        battle.start(CpuBattle::setupFor(c), 500 + static_cast<long>(c.kind));
        for (int i = 0; i < 100; ++i) battle.step();  // the singleton and first-use state
        allocations = 0;
        counting = true;
        for (int i = 0; i < 600; ++i) battle.step();
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
    }
}

}  // namespace
