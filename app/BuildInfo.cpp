/*
 * Returns values fixed by build configuration macros, so changing them takes a rebuild; only the
 * version line is assembled at run time.
 */
#include "app/BuildInfo.h"

#include "app/BuildConfig.h"

const char* BuildInfo::version() {
    return YF_BUILD_VERSION;
}

const char* BuildInfo::commit() {
    return YF_BUILD_COMMIT;
}

std::string BuildInfo::versionLine() {
    return std::string("yarrowfell ") + version() + " (commit " + commit() + ")";
}

const char* BuildInfo::assetsFromProgram() { return YF_ASSETS_FROM_PROGRAM; }
