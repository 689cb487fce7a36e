// The program's sound layer (Qt Multimedia) lives in a module of its own, libk230r_sound.so, that
// the program loads the first time something is to be heard: Qt Multimedia and the sound system's
// two dozen libraries then cost nothing at a start, only to whoever plays a tone or a record.
//
// The module and the program share only what this header declares: interfaces whose code is all
// in the module, and one C entry point that hands out the module's table.
#pragma once

#include <QByteArray>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/trace_log.h"
#include "tools/records/record_player.h"

namespace k230r {

// Plays one clip of sound at a time on the system's default output.
class ClipOutput {
public:
    virtual ~ClipOutput() = default;
    // Plays signed 16-bit mono samples at `sampleRate` without blocking, ending the clip before;
    // false when there is no output, or none that plays such samples.
    virtual bool Play(const QByteArray& samples, int sampleRate) = 0;
    virtual void Stop() = 0;
};

inline constexpr int kSoundModuleVersion = 1;

// What the module offers. The objects it makes are deleted by the program, through their virtual
// destructors, which live in the module; the module stays loaded until the process ends.
struct SoundModuleApi {
    int version;  // kSoundModuleVersion
    ClipOutput* (*newClipOutput)();
    RecordPlayer* (*newRecordPlayer)();
    bool (*hasAudioOutput)();  // whether the system offers a sound output at all
};

inline constexpr const char* kSoundModuleFile = "libk230r_sound.so";
inline constexpr const char* kSoundModuleEntry = "k230r_sound_module";

// The module in the first of `folders` that holds it, loaded; null when none holds it or it does
// not load. `error` (when given) says why.
const SoundModuleApi* LoadSoundModule(const std::vector<std::filesystem::path>& folders, std::string* error = nullptr);

// Loads the module from its folders at the first Get and keeps what came of it. When it did not
// load, the trace log says why, once: at the first Get while the log is on.
class SoundModuleLoader {
public:
    explicit SoundModuleLoader(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
    const SoundModuleApi* Get(TraceLog* log);

private:
    std::vector<std::filesystem::path> folders_;
    bool loaded_ = false;
    const SoundModuleApi* api_ = nullptr;
    std::string why_;
    bool told_ = false;
};

// The module beside the running program (a build tree) or where an installation keeps it, loaded
// at the first call; null, every time, when it cannot be loaded (then nothing sounds: the players
// say there is no sound output, and `log` is told why).
const SoundModuleApi* SoundModule(TraceLog* log = nullptr);

// The module's objects, or null without the module.
std::unique_ptr<ClipOutput> NewClipOutput(TraceLog* log = nullptr);
std::unique_ptr<RecordPlayer> NewRecordPlayer(TraceLog* log = nullptr);
// Whether the system offers a sound output; false without the module.
bool HasAudioOutput(TraceLog* log = nullptr);

}  // namespace k230r
