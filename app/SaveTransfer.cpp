// Save files on the desktop: written next to their place and renamed over
// it, so a cut write never leaves half a file under the player's name.
#include "app/SaveTransfer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/LogFile.h"
#include "engine/SaveFile.h"
#include "platform/backends/HeadlessBackend.h"

namespace {

SaveTransfer::Outcome failed(std::string message) {
    return {1, std::move(message)};
}

}  // namespace

SaveTransfer::Outcome SaveTransfer::exportTo(engine::KeyValueStore& store,
                                             const std::string& file) {
    std::vector<engine::StoredValue> values;
    // The values are gathered before any file is opened, so a store that can't be listed leaves an
    // earlier export at this path untouched.
    if (!store.listValues(values)) return failed("the save could not be read; nothing exported");
    const std::string text = engine::SaveFile::write(values);
    // The part file stands in the same folder as the target, so the rename stays on one file
    // system. A file already there under this name is overwritten.
    const std::string part = file + ".part";
    {
        // The inner block closes the stream before the rename below; Windows may refuse to rename
        // a file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Writes are buffered, so a full disk may show only at the flush. Testing the stream
        // earlier could let a short file replace a good one.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return failed("could not write " + file);
        }
    }
    std::error_code ec;
    // The error_code form reports failure instead of throwing; an existing file of that name is
    // replaced.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        return failed("could not write " + file);
    }
    return {0, "the save (" + std::to_string(values.size()) + " values) is written to " + file};
}

SaveTransfer::Outcome SaveTransfer::importFrom(engine::KeyValueStore& store,
                                               const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("could not read " + file + "; the save is kept as it was");
    // One byte past the largest save file is enough to refuse a larger one.
    std::string text(engine::SaveFile::kMaxBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, which is expected here, so gcount
    // tells the length: a 300-byte file leaves text at 300 characters, an empty one at none.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const engine::SaveFile::Reading reading = engine::SaveFile::read(text);
    if (!reading.ok()) {
        return failed(file + " is refused: " + reading.error + "; the save is kept as it was");
    }
    if (!store.replaceValues(reading.values)) {
        return failed("the save could not take the file's values; it is kept as it was");
    }
    store.flush();
    if (!store.lastFlushSucceeded()) {
        const std::string why = store.notSavedReason();
        return failed("the imported save could not be written (" +
                      (why.empty() ? std::string("see the log") : why) +
                      "); the save is kept as it was");
    }
    return {0, "the save is replaced by " + file + " (" + std::to_string(reading.values.size()) +
                   " values)"};
}

int SaveTransfer::run(const AppOptions& options, const std::string& savePath) {
    const bool exporting = !options.exportSaveFile.empty();
    // Only an export needs an existing save; an import goes on without one.
    if (exporting && !std::filesystem::exists(savePath)) {
        std::fprintf(stderr, "yarrowfell: there is no save at %s yet; nothing exported\n",
                     savePath.c_str());
        return 1;
    }
    // Declared before the platform, which is given a pointer to it, so that it outlives the
    // platform.
    LogFile logFile(LogFile::defaultPath(), options.verbose);
    backends::HeadlessBackend::Options backendOptions;
    backendOptions.savePath = savePath;
    backendOptions.echoLog = false;  // warnings and errors reach stderr through the log file
    backendOptions.forwardLog = &logFile;
    Outcome outcome;
    {
        // The platform is destroyed at the end of this block, before the outcome is printed; the
        // outcome owns its text and stays valid.
        backends::HeadlessBackend platform(backendOptions);
        outcome = exporting ? exportTo(platform.store(), options.exportSaveFile)
                            : importFrom(platform.store(), options.importSaveFile);
    }
    std::fprintf(outcome.exitCode == 0 ? stdout : stderr, "yarrowfell: %s\n",
                 outcome.message.c_str());
    return outcome.exitCode;
}
