// The generator writes the same bytes on every run, and the asset folder the
// build made is what the current generator writes (fonts aside, which the build
// copies). Runs the generator named by YF_ASSETGEN into two fresh folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Maps each file's path relative to the root to its full contents, so that trees in different
// folders can be compared name by name.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), root).string();
        // Only the file's own name is tested for a leading dot, not the folders above it.
        if (rel.rfind("fonts/", 0) == 0 || e.path().filename().string()[0] == '.') continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[rel] = s.str();
    }
    return files;
}

// Returns the filled folder, or an empty path if the folder could not be made or the generator did
// not exit with 0.
fs::path runGenerator(const std::string& tag) {
    const char* gen = std::getenv("YF_ASSETGEN");
    if (!gen || !*gen) gen = YF_DEFAULT_ASSETGEN;
    // mkdtemp() replaces the six X in place, so they must come last and the string must be
    // writable. Each run thus gets a new folder of its own.
    std::string dir = (fs::temp_directory_path() / ("assetgen-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(dir.data())) return {};
    const std::string cmd = "'" + std::string(gen) + "' --out '" + dir + "' > /dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir;
}

}  // namespace

TEST(AssetDeterminism, twoRunsWriteIdenticalBytesMatchingTheBuild) {
    const fs::path a = runGenerator("a"), b = runGenerator("b");
    ASSERT_FALSE(a.empty()) << "the generator (YF_ASSETGEN) did not run";
    ASSERT_FALSE(b.empty());
    const auto first = readTree(a), second = readTree(b);
    ASSERT_FALSE(first.empty());
    // Equal counts, together with every first name being found in the second tree, prove that both
    // hold the same names.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name << " appeared in one run only";
        // The bytes are compared outside the macro, as EXPECT_EQ would print both files' binary
        // contents on a mismatch.
        EXPECT_TRUE(bytes == it->second) << name << " differs between two runs";
    }
    const char* built = std::getenv("YF_ASSET_DIR");
    if (!built || !*built) built = YF_DEFAULT_ASSET_DIR;
    {
        const auto buildTree = readTree(built);
        // This goes one way only: the build's folder may hold further files without failing.
        for (const auto& [name, bytes] : first) {
            auto it = buildTree.find(name);
            ASSERT_NE(it, buildTree.end()) << name << " is missing from the build's asset folder";
            EXPECT_TRUE(bytes == it->second) << name << " in the build's asset folder is stale";
        }
    }
    fs::remove_all(a);
    fs::remove_all(b);
}
