#pragma once
// A test VFS that fails chosen I/O calls, the way SQLite's own test suite
// injects errors: the Nth read, write or sync from now answers an error code
// (once, or from then on). Counts every call so a test can first measure how
// many a step makes and then fail each one in turn. Changes nothing else.

#include <string>

#include "platform/sqlite/SqliteVfsShim.h"

class FaultVfs : public engine::SqliteVfsShim {
public:
    enum class Op { READ = 0, WRITE = 1, SYNC = 2 };

    FaultVfs();  // on top of SQLite's default VFS, under a name of its own

    // The `nth` call of `op` from now (1: the next one) answers `rc`; with
    // `persist`, so does every later one. One fault is armed at a time.
    void failAt(Op op, int nth, int rc, bool persist = false);
    void clear();
    // Calls of `op` since the VFS was made, and faults injected so far.
    int calls(Op op) const { return counts[static_cast<int>(op)]; }
    int injected() const { return hits; }

protected:
    int onRead(File& f, void* buffer, int amount, sqlite3_int64 offset) override;
    int onWrite(File& f, const void* data, int amount, sqlite3_int64 offset) override;
    int onSync(File& f, int flags) override;

private:
    bool fails(Op op);

    int counts[3] = {0, 0, 0};
    bool armed = false;
    Op armedOp = Op::READ;
    int failFrom = 0;  // the call count at which failing starts
    int code = 0;
    bool lasting = false;
    int hits = 0;
};
