#include "core/text/lang_text.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "core/platform/atomic_file.h"

namespace k230r {

namespace fs = std::filesystem;

namespace {

// A name of a file in the language folder itself.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// What tells one version of a file from the next: an edit changes the size or the time, a
// replacement by rename the inode.
struct FileStamp {
    off_t size = 0;
    timespec mtime{};
    ino_t inode = 0;
    dev_t device = 0;

    bool operator==(const FileStamp& o) const {
        return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               inode == o.inode && device == o.device;
    }
};

// `watchable` (asked for only when the folders are watched): an event in the file's folder
// reports every change of it, which is not so for a symbolic link (its target lives elsewhere) or
// a file with other names in other folders.
bool StampOf(const fs::path& file, FileStamp& stamp, bool* watchable) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp = {info.st_size, info.st_mtim, info.st_ino, info.st_dev};
    if (watchable) {
        struct stat link {};
        *watchable = ::lstat(file.c_str(), &link) == 0 && !S_ISLNK(link.st_mode) && info.st_nlink == 1;
    }
    return true;
}

// The folders whose events report every change of what these files resolve to: for each, the
// nearest existing folder on its way up (its own folder, or the one where that folder would be
// created) and, when that folder is a symbolic link, the folder holding the link.
std::vector<fs::path> FoldersToWatch(std::initializer_list<fs::path> files) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const fs::path& file : files) {
        fs::path folder = file.parent_path();
        if (folder.empty()) folder = ".";
        while (!fs::is_directory(folder, ec) && folder.has_relative_path()) folder = folder.parent_path();
        if (folder.empty()) folder = ".";
        folders.push_back(folder);
        if (fs::is_symlink(folder, ec)) folders.push_back(folder.has_relative_path() ? folder.parent_path() : folder);
    }
    return folders;
}

}  // namespace

int LanguageFileCodePage(std::string_view fileName) {
    for (const LanguageInfo& language : kLanguages) {
        if (EqualsIgnoreCase(fileName, language.LanguageFileName)) return language.codePage;
    }
    return kCodePageWestern;
}

LanguageChoice ChooseLanguage(const LocaleInputs& inputs) {
    const LanguageInfo* chosen = &kLanguages.front();
    for (const LanguageInfo& language : kLanguages) {
        if (inputs.SysLcidHex == language.sysLcidHex) chosen = &language;
    }
    if (!inputs.EditionWord.empty()) {
        for (const LanguageInfo& language : kLanguages) {
            if (inputs.EditionWord == language.editionWord) chosen = &language;
        }
    }
    return {chosen->LanguageId, std::string(chosen->LanguageFileName)};
}

LanguageFile::LanguageFile(std::string_view bytes, int codePage)
    : ini_(ProfileIni::Parse(bytes)), converter_(std::make_unique<CodePageConverter>(codePage)) {}

std::string LanguageFile::Text(long id, std::string_view section) const { return Text(std::to_string(id), section); }

std::string LanguageFile::Text(std::string_view key, std::string_view section) const {
    const std::optional<std::string> value = ini_.Get(section, key);
    if (!value) return {};
    const std::string_view kept = std::string_view(*value).substr(0, converter_->WholeCharacterPrefix(*value, kMaxLangTextBytes));
    return CodePageToUtf8(*converter_, kept);
}

// Tells with one system call whether anything changed in the watched folders since the last look.
class LanguageTexts::FolderWatch {
public:
    FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool usable() const { return fd_ >= 0; }

    // Reads every pending event. True when there was one, or when the events cannot be read, so
    // that a broken watch costs a look at the disk, never a stale text.
    bool Changed() {
        bool changed = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                changed = true;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ? changed : true;
            }
        }
    }

    // Watches exactly these folders from now on; false when one of them cannot be watched.
    bool WatchOnly(const std::vector<fs::path>& folders) {
        // Everything that can change which file a name resolves to, or the file's bytes.
        constexpr std::uint32_t kMask = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        std::set<int> now;
        bool all = true;
        for (const fs::path& folder : folders) {
            const int wd = ::inotify_add_watch(fd_, folder.c_str(), kMask);
            if (wd >= 0) {
                now.insert(wd);
            } else {
                all = false;
            }
        }
        for (const int wd : watched_) {
            if (!now.contains(wd)) ::inotify_rm_watch(fd_, wd);
        }
        watched_ = std::move(now);
        return all;
    }

private:
    int fd_;
    std::set<int> watched_;  // one descriptor per watched folder (a folder seen by two paths shares one)
};

struct LanguageTexts::Resolved {
    bool trusted = false;            // watched, and nothing changed since it was looked at
    std::vector<fs::path> folders;   // the folders to watch for it
    std::string path;                // the file the texts come from; "" when none
    FileStamp stamp;
    std::optional<LanguageFile> file;
};

LanguageTexts::LanguageTexts(AppPaths paths, LanguageChoice choice, ChangeCheck check) : paths_(std::move(paths)) {
    if (!SetLanguage(std::move(choice))) choice_ = LanguageChoice{};
    if (check == ChangeCheck::FolderWatch) {
        auto watch = std::make_unique<FolderWatch>();
        if (watch->usable()) watch_ = std::move(watch);
    }
}

LanguageTexts::~LanguageTexts() = default;

std::filesystem::path LanguageTexts::LanguagePath() const {
    return std::filesystem::path("language") / choice_.LanguageFileName;
}

bool LanguageTexts::SetLanguage(LanguageChoice choice) {
    if (!IsPlainFileName(choice.LanguageFileName)) return false;
    choice_ = std::move(choice);
    return true;
}

bool LanguageTexts::WatchFoldersOfAllFiles() const {
    std::vector<fs::path> folders;
    for (const auto& [name, resolved] : files_) {
        folders.insert(folders.end(), resolved->folders.begin(), resolved->folders.end());
    }
    if (watch_->WatchOnly(folders)) return true;
    // A folder the others rely on may have lost its watch: none of them is trusted any more.
    for (const auto& [name, resolved] : files_) resolved->trusted = false;
    return false;
}

void LanguageTexts::Resolve(std::string_view fileName, Resolved& resolved) const {
    const fs::path rel = fs::path("language") / fileName;
    bool watched = false;
    if (watch_) {
        // Watch first, look after: a change after the look is reported, one before it is in the look.
        resolved.folders = FoldersToWatch({paths_.writePath(rel), paths_.sharePath(rel)});
        watched = WatchFoldersOfAllFiles();
        // A folder on the way that appeared meanwhile is not watched yet: look again next time.
        watched = watched && FoldersToWatch({paths_.writePath(rel), paths_.sharePath(rel)}) == resolved.folders;
    }
    resolved.trusted = false;

    const fs::path path = paths_.readPath(rel);
    FileStamp stamp;
    bool watchable = false;
    if (!StampOf(path, stamp, watched ? &watchable : nullptr)) {
        resolved.path.clear();
        resolved.file.reset();
        resolved.trusted = watched;  // its appearance will be reported
        return;
    }
    if (!resolved.file || resolved.path != path.native() || !(resolved.stamp == stamp)) {
        // Stamped before reading: should the file change meanwhile, the change is seen next time.
        const std::optional<std::string> bytes = ReadWholeFile(path);
        if (!bytes) {
            resolved.path.clear();
            resolved.file.reset();
            return;
        }
        resolved.file.emplace(*bytes, LanguageFileCodePage(fileName));
        resolved.path = path.native();
        resolved.stamp = stamp;
    }
    resolved.trusted = watched && watchable;
}

const LanguageFile* LanguageTexts::Load(std::string_view fileName) const {
    std::unique_ptr<Resolved>& resolved = files_[std::string(fileName)];
    if (!resolved) resolved = std::make_unique<Resolved>();
    if (!resolved->trusted) Resolve(fileName, *resolved);
    return resolved->file ? &*resolved->file : nullptr;
}

void LanguageTexts::ForgetChangedFiles() const {
    if (watch_ && watch_->Changed()) {
        for (const auto& [name, resolved] : files_) resolved->trusted = false;
    }
}

std::string LanguageTexts::GetLangTextNoFallBack(long id, std::string_view section) const {
    ForgetChangedFiles();
    const LanguageFile* current = Load(choice_.LanguageFileName);
    return current != nullptr ? current->Text(id, section) : std::string();
}

std::string LanguageTexts::GetLangTextNoFallBack(std::string_view key, std::string_view section) const {
    ForgetChangedFiles();
    const LanguageFile* current = Load(choice_.LanguageFileName);
    return current != nullptr ? current->Text(key, section) : std::string();
}

std::string LanguageTexts::GetEnglishText(long id, std::string_view section) const {
    return GetLangTextOf(kEnglishLanguageFile, id, section);
}

std::string LanguageTexts::GetLangText(long id, std::string_view section) const {
    return GetLangTextOf(choice_.LanguageFileName, id, section);
}

std::string LanguageTexts::GetLangTextOf(std::string_view fileName, long id, std::string_view section) const {
    ForgetChangedFiles();
    const LanguageFile* file = IsPlainFileName(fileName) ? Load(fileName) : nullptr;
    std::string text = file != nullptr ? file->Text(id, section) : std::string();
    if (text.empty() && fileName != kEnglishLanguageFile) {
        if (const LanguageFile* english = Load(kEnglishLanguageFile)) text = english->Text(id, section);
    }
    return text;
}

}  // namespace k230r
