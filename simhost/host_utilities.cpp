// System paths, versions, language, log and other utilities.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "XPLMUtilities.h"
#include "simhost/host_internal.h"

namespace {
XPLMError_f g_error_callback = nullptr;
}

XPLM_API void XPLMGetSystemPath(char* outSystemPath) {
    SIMHOST_ENTRY();
    std::string path = simhost::root().string();
    if (!path.empty() && path.back() != '/') path += '/';
    simhost::detail::copy_out(outSystemPath, path, 512);
}

XPLM_API void XPLMGetPrefsPath(char* outPrefsPath) {
    SIMHOST_ENTRY();
    auto path = simhost::root() / "Output" / "preferences" / "Set X-Plane.prf";
    simhost::detail::copy_out(outPrefsPath, path.string(), 512);
}

XPLM_API const char* XPLMGetDirectorySeparator(void) {
    SIMHOST_ENTRY("/");
    return "/";
}

XPLM_API char* XPLMExtractFileAndPath(char* inFullPath) {
    SIMHOST_ENTRY(inFullPath);
    if (!inFullPath) return nullptr;
    char* slash = std::strrchr(inFullPath, '/');
    if (!slash) return inFullPath;
    *slash = '\0';
    return slash + 1;
}

XPLM_API int XPLMGetDirectoryContents(const char* inDirectoryPath, int inFirstReturn,
                                      char* outFileNames, int inFileNameBufSize,
                                      char** outIndices, int inIndexCount, int* outTotalFiles,
                                      int* outReturnedFiles) {
    SIMHOST_ENTRY(0);
    if (outTotalFiles) *outTotalFiles = 0;
    if (outReturnedFiles) *outReturnedFiles = 0;
    if (!inDirectoryPath) return 0;
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(inDirectoryPath, ec))
        names.push_back(e.path().filename().string());
    if (ec) return 0;
    std::sort(names.begin(), names.end());
    if (outTotalFiles) *outTotalFiles = static_cast<int>(names.size());
    int returned = 0;
    int used = 0;
    bool all = true;
    for (std::size_t i = static_cast<std::size_t>(std::max(inFirstReturn, 0)); i < names.size(); ++i) {
        const int need = static_cast<int>(names[i].size()) + 1;
        // One byte stays free for the empty name that ends the list.
        if (!outFileNames || used + need + 1 > inFileNameBufSize ||
            (outIndices && returned + 1 >= inIndexCount)) {
            all = false;
            break;
        }
        std::memcpy(outFileNames + used, names[i].c_str(), static_cast<std::size_t>(need));
        if (outIndices) outIndices[returned] = outFileNames + used;
        used += need;
        ++returned;
    }
    if (outFileNames && used < inFileNameBufSize) outFileNames[used] = '\0';
    if (outIndices && returned < inIndexCount) outIndices[returned] = nullptr;
    if (outReturnedFiles) *outReturnedFiles = returned;
    return all ? 1 : 0;
}

XPLM_API int XPLMLoadDataFile(XPLMDataFileType /*inFileType*/, const char* inFilePath) {
    SIMHOST_ENTRY(0);
    simhost::detail::log_line(std::string("simhost: loading data files is not supported: ") +
                              (inFilePath ? inFilePath : "") + "\n");
    return 0;
}

XPLM_API int XPLMSaveDataFile(XPLMDataFileType /*inFileType*/, const char* inFilePath) {
    SIMHOST_ENTRY(0);
    simhost::detail::log_line(std::string("simhost: saving data files is not supported: ") +
                              (inFilePath ? inFilePath : "") + "\n");
    return 0;
}

XPLM_API void XPLMGetVersions(int* outXPlaneVersion, int* outXPLMVersion,
                              XPLMHostApplicationID* outHostID) {
    SIMHOST_ENTRY();
    if (outXPlaneVersion) *outXPlaneVersion = simhost::xp_version();
    if (outXPLMVersion) *outXPLMVersion = simhost::xplm_version();
    if (outHostID) *outHostID = xplm_Host_XPlane;
}

XPLM_API XPLMLanguageCode XPLMGetLanguage(void) {
    SIMHOST_ENTRY(xplm_Language_Unknown);
    return simhost::config().language == simhost::Language::German ? xplm_Language_German
                                                                   : xplm_Language_English;
}

XPLM_API void* XPLMFindSymbol(const char* inString) {
    SIMHOST_ENTRY(nullptr);
    if (!inString || std::strncmp(inString, "XPLM", 4) != 0) return nullptr;
    return dlsym(RTLD_DEFAULT, inString);
}

XPLM_API void XPLMSetErrorCallback(XPLMError_f inCallback) {
    SIMHOST_ENTRY();
    g_error_callback = inCallback;
}

XPLM_API void XPLMDebugString(const char* inString) {
    SIMHOST_ENTRY();
    if (inString) simhost::detail::log_line(inString);
}

XPLM_API void XPLMSpeakString(const char* inString) {
    SIMHOST_ENTRY();
    if (inString) simhost::detail::log_line(std::string("simhost: speak: ") + inString + "\n");
}

XPLM_API const char* XPLMGetVirtualKeyDescription(char inVirtualKey) {
    SIMHOST_ENTRY("");
    static char letter[2] = {};
    const auto k = static_cast<unsigned char>(inVirtualKey);
    if ((k >= XPLM_VK_0 && k <= XPLM_VK_9) || (k >= XPLM_VK_A && k <= XPLM_VK_Z)) {
        letter[0] = static_cast<char>(k);
        return letter;
    }
    switch (k) {
        case XPLM_VK_BACK: return "BACK";
        case XPLM_VK_TAB: return "TAB";
        case XPLM_VK_RETURN: return "RETURN";
        case XPLM_VK_ESCAPE: return "ESCAPE";
        case XPLM_VK_SPACE: return "SPACE";
        case XPLM_VK_LEFT: return "LEFT";
        case XPLM_VK_RIGHT: return "RIGHT";
        case XPLM_VK_UP: return "UP";
        case XPLM_VK_DOWN: return "DOWN";
        case XPLM_VK_DELETE: return "DELETE";
        case XPLM_VK_ENTER: return "ENTER";
        default: return "";
    }
}

XPLM_API void XPLMReloadScenery(void) {
    SIMHOST_ENTRY();
    simhost::detail::log_line("simhost: scenery reload requested\n");
}
