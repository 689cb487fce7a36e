#include "ui/sound/sound_module.h"

#include <dlfcn.h>

#include "core/platform/app_paths.h"

// K230R_SOUND_MODULE_DIR: where an installation keeps the module, from its program's folder (the
// build gives it).

namespace k230r {

namespace fs = std::filesystem;

const SoundModuleApi* LoadSoundModule(const std::vector<fs::path>& folders, std::string* error) {
    std::string why = "no " + std::string(kSoundModuleFile) + " in the folders searched";
    for (const fs::path& folder : folders) {
        const fs::path file = folder / kSoundModuleFile;
        std::error_code ec;
        if (folder.empty() || !fs::is_regular_file(file, ec)) continue;
        // Kept loaded for the process's life: the objects it makes run its code.
        void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* message = ::dlerror();
            why = message != nullptr ? message : file.string() + " does not load";
            continue;
        }
        using Entry = const SoundModuleApi* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, kSoundModuleEntry));
        const SoundModuleApi* api = entry != nullptr ? entry() : nullptr;
        if (api != nullptr && api->version == kSoundModuleVersion) return api;
        why = file.string() + " is not this program's sound module";
    }
    if (error != nullptr) *error = why;
    return nullptr;
}

const SoundModuleApi* SoundModule() {
    static const SoundModuleApi* const api = [] {
        const fs::path program = CurrentExecutablePath();
        if (program.empty()) return static_cast<const SoundModuleApi*>(nullptr);
        const fs::path folder = program.parent_path();
        return LoadSoundModule({folder, (folder / K230R_SOUND_MODULE_DIR).lexically_normal()});
    }();
    return api;
}

std::unique_ptr<ClipOutput> NewClipOutput() {
    const SoundModuleApi* api = SoundModule();
    return std::unique_ptr<ClipOutput>(api != nullptr ? api->newClipOutput() : nullptr);
}

std::unique_ptr<RecordPlayer> NewRecordPlayer() {
    const SoundModuleApi* api = SoundModule();
    return std::unique_ptr<RecordPlayer>(api != nullptr ? api->newRecordPlayer() : nullptr);
}

bool HasAudioOutput() {
    const SoundModuleApi* api = SoundModule();
    return api != nullptr && api->hasAudioOutput();
}

}  // namespace k230r
