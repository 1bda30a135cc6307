#pragma once
// A 64-bit fingerprint of where a run ended: everything that can change the
// next battle step or frame. The save data, which screen runs, its counters
// and timers, its battle (every slot of the manager with all fields and
// records, the touch, hit stop and shared pose flag) and the random
// generator's position. Two runs from the same start and touches give the
// same hash; any change in the simulation's behaviour changes it, while new
// art or layout does not. It reads, never changes.

#include <cstdint>
#include <string>

class BattleDataManager;
class GameBase;
class SaveData;

class StateHash {
public:
    // FNV-1a, fed field by field so that padding never counts.
    void add(const void* bytes, size_t size);
    void add(int64_t value) { add(&value, sizeof value); }
    void add(float value);  // every NaN counts alike (processors make different ones)
    void add(const std::string& text);
    void add(const char* text);  // null and "" differ
    uint64_t value() const { return hash; }

    static uint64_t ofSave(const SaveData& save);
    static uint64_t ofBattle(const BattleDataManager& manager);
    // The screen's own counters, timers and flags, and its battle if it has one.
    static uint64_t ofScreen(const GameBase& screen);
    // The save data of Global, the running screen's class and state, and the
    // random generator's position.
    static uint64_t ofRunningGame();
    static std::string hex(uint64_t value);  // 16 lower-case digits

private:
    uint64_t hash = 14695981039346656037ull;
};
