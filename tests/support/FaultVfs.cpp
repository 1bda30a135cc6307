// The fault-injecting test VFS: counts calls, answers the armed error code
// instead of doing the call, passes everything else through untouched.

#include "support/FaultVfs.h"

#include <atomic>
#include <cstring>

namespace {

std::string uniqueName() {
    // The counter gives each instance its own name, so several can exist in one process.
    static std::atomic<unsigned> next{1};
    return "fault-" + std::to_string(next++);
}

}  // namespace

FaultVfs::FaultVfs() : SqliteVfsShim(uniqueName(), "") {}

void FaultVfs::failAt(Op op, int nth, int rc, bool persist) {
    armed = true;
    armedOp = op;
    // Stored as an absolute count: after 7 writes, nth 1 gives 8, so the very next write fails.
    failFrom = counts[static_cast<int>(op)] + nth;
    code = rc;
    lasting = persist;
}

void FaultVfs::clear() {
    armed = false;
}

bool FaultVfs::fails(Op op) {
    // Counted before the armed check, so calls() also includes unarmed and failed calls.
    const int n = ++counts[static_cast<int>(op)];
    if (!armed || op != armedOp) return false;
    // With failFrom 8, call 8 fails; call 9 fails too only when lasting.
    if (n < failFrom || (!lasting && n > failFrom)) return false;
    ++hits;
    if (!lasting) armed = false;
    return true;
}

int FaultVfs::onRead(File& f, void* buffer, int amount, sqlite3_int64 offset) {
    if (fails(Op::READ)) {
        // The caller gets zeros rather than whatever bytes the buffer held before.
        std::memset(buffer, 0, static_cast<size_t>(amount));
        return code;
    }
    return SqliteVfsShim::onRead(f, buffer, amount, offset);
}

int FaultVfs::onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) {
    if (fails(Op::WRITE)) return code;
    return SqliteVfsShim::onWrite(f, data, amount, offset);
}

int FaultVfs::onSync(File& f, int flags) {
    if (fails(Op::SYNC)) return code;
    return SqliteVfsShim::onSync(f, flags);
}
