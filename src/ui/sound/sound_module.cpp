/*
 * Finds the sound module with dlopen and hands out its function table. The free functions go
 * through SoundModule(), whose one static loader searches at the first call and keeps the result,
 * failure included. Without a module the factories return null and HasAudioOutput() returns false.
 */
#include "ui/sound/sound_module.h"

#include <dlfcn.h>

#include "core/platform/app_paths.h"

// K230R_SOUND_MODULE_DIR: where an installation keeps the module, from its program's folder, and
// K230R_SOUND_MODULE_FULL_DIR the same folder in full (the build gives both).

namespace k230r {

namespace fs = std::filesystem;

const SoundModuleApi* LoadSoundModule(const std::vector<fs::path>& folders, std::string* error) {
    std::string searched;
    for (const fs::path& folder : folders) searched += (searched.empty() ? "" : ", ") + folder.string();
    // The reason to report if no folder holds the file. A file that is found but refused replaces
    // it, so the last refusal is what the caller reads.
    std::string why = std::string(kSoundModuleFile) + " not found in " + (searched.empty() ? "no folder" : searched);
    for (const fs::path& folder : folders) {
        const fs::path file = folder / kSoundModuleFile;
        std::error_code ec;
        // With the error code, a folder that cannot be read is skipped and does not throw.
        if (folder.empty() || !fs::is_regular_file(file, ec)) continue;
        // Kept loaded for the process's life: the objects it makes run its code.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* message = ::dlerror();
            why = file.string() + " is not a library that loads: " + (message != nullptr ? message : "unknown reason");
            continue;
        }
        using Entry = const SoundModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, kSoundModuleEntry));
        if (entry == nullptr) {
            why = file.string() + " has no entry point " + kSoundModuleEntry;
            continue;
        }
        const SoundModuleApi* api = entry();
        // The version is compared before any function pointer of the table is used.
        if (api != nullptr && api->version == kSoundModuleVersion) return api;
        why = file.string() + " is a sound module of another version";
    }
    if (error != nullptr) *error = why;
    return nullptr;
}

const SoundModuleApi* SoundModuleLoader::Get(TraceLog* log) {
    if (!loaded_) {
        // Set before the attempt, so a failed load is not tried again.
        loaded_ = true;
        api_ = LoadSoundModule(folders_, &why_);
    }
    // The reason waits in why_ until a call comes with the log switched on.
    if (api_ == nullptr && !told_ && log != nullptr && log->LogEnabled) {
        told_ = true;
        log->WriteLog("Sound module not loaded: " + why_);
    }
    return api_;
}

const SoundModuleApi* SoundModule(TraceLog* log) {
    static SoundModuleLoader loader = [] {
        const fs::path program = CurrentExecutablePath();
        // With no folders the loader still works: it gives null and the reason "not found in no
        // folder".
        if (program.empty()) return SoundModuleLoader({});
        const fs::path folder = program.parent_path();
        // Searched in this order: beside the program, the installed folder relative to it, then
        // that folder in full.
        return SoundModuleLoader(
            {folder, (folder / K230R_SOUND_MODULE_DIR).lexically_normal(), fs::path(K230R_SOUND_MODULE_FULL_DIR)});
    }();
    return loader.Get(log);
}

std::unique_ptr<ClipOutput> NewClipOutput(TraceLog* log) {
    const SoundModuleApi* api = SoundModule(log);
    return std::unique_ptr<ClipOutput>(api != nullptr ? api->newClipOutput() : nullptr);
}

std::unique_ptr<RecordPlayer> NewRecordPlayer(TraceLog* log) {
    const SoundModuleApi* api = SoundModule(log);
    return std::unique_ptr<RecordPlayer>(api != nullptr ? api->newRecordPlayer() : nullptr);
}

bool HasAudioOutput(TraceLog* log) {
    const SoundModuleApi* api = SoundModule(log);
    return api != nullptr && api->hasAudioOutput();
}

}  // namespace k230r
