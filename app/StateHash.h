#pragma once
// A 64-bit fingerprint of where a run ended: the save data, which screen runs
// and the battle of that screen (every slot of its manager, bit for bit). Two
// runs from the same start and touches give the same hash; any change in the
// simulation's behaviour changes it, while new art or layout does not. It
// reads, never changes.

#include <cstdint>
#include <string>

class BattleDataManager;
class SaveData;

class StateHash {
public:
    // FNV-1a, fed field by field so that padding never counts.
    void add(const void* bytes, size_t size);
    void add(int64_t value) { add(&value, sizeof value); }
    void add(float value) { add(&value, sizeof value); }
    void add(const std::string& text);
    uint64_t value() const { return hash; }

    static uint64_t ofSave(const SaveData& save);
    static uint64_t ofBattle(const BattleDataManager& manager);
    // The save data of Global, the running screen's class and its battle if
    // it has one.
    static uint64_t ofRunningGame();
    static std::string hex(uint64_t value);  // 16 lower-case digits

private:
    uint64_t hash = 14695981039346656037ull;
};
