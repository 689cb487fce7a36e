#include "files/data_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/platform/atomic_file.h"
#include "core/model/bands.h"
#include "core/model/file_side_copy.h"
#include "core/model/item_numbers.h"
#include "core/model/member_cleanup.h"
#include "core/model/new_data.h"
#include "core/rules/listed_message.h"
#include "core/text/reading_question.h"
#include "files/body_reader.h"
#include "files/body_writer.h"
#include "files/file_body.h"
#include "files/held_messages.h"
#include "files/read_only_file.h"
#include "files/shown_place.h"
#include "files/stored_entries.h"

namespace k230r {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTagBytes = 5;
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kHeaderBytes = 14;  // model (8), band code (2), data-set version (4)
constexpr std::size_t kBodyOffset = kTagBytes + kLengthBytes;

// What the first bytes of a versioned file say, once the container has passed its checks.
struct ContainerHead {
    std::string tag;
    std::size_t length = 0;
    std::array<Byte, kHeaderBytes> header{};
};

// The tag, the body length and the header of a file whose tag is a version tag; nullopt when the
// length is outside 1..maxBody, the body or the second tag lies past the end of the file, or the
// second tag differs.
std::optional<ContainerHead> ReadContainerHead(const ReadOnlyFile& file, std::string tag, std::size_t maxBody) {
    std::array<Byte, kLengthBytes> lengthBytes{};
    if (!file.ReadAt(kTagBytes, lengthBytes)) return std::nullopt;
    const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(lengthBytes[0]) |
                                                  static_cast<std::uint32_t>(lengthBytes[1]) << 8 |
                                                  static_cast<std::uint32_t>(lengthBytes[2]) << 16 |
                                                  static_cast<std::uint32_t>(lengthBytes[3]) << 24);
    if (length < 1 || static_cast<std::size_t>(length) > maxBody) return std::nullopt;
    const std::uint64_t trailerAt = kBodyOffset + static_cast<std::uint64_t>(length);
    if (trailerAt + kTagBytes > file.size()) return std::nullopt;
    ContainerHead head;
    head.tag = std::move(tag);
    head.length = static_cast<std::size_t>(length);
    if (!file.ReadAt(kBodyOffset, head.header)) return std::nullopt;
    if (file.ReadSome(trailerAt, kTagBytes) != head.tag) return std::nullopt;
    return head;
}

// A text field of the header: the bytes up to the first 0, in the ANSI code page.
template <std::size_t N>
FixedText<N> HeaderText(std::span<const Byte> bytes, const CodePageConverter& ansi) {
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    raw = raw.substr(0, raw.find('\0'));
    FixedText<N> text;
    text.assign(ansi.Decode(raw));
    return text;
}

// Whether the value of a fixed text (trailing blanks removed, cut at the first NUL) is the word.
template <std::size_t N>
bool IsWord(const FixedText<N>& text, std::u16string_view word) {
    return TrimFixedView(text) == word;
}

// The message of a save that stored some numbers as the nearest value the file holds: each place
// once, the first ones named (as the tree and the grids name them) and the others counted.
ListedMessage HeldValuesMessage(const std::vector<BodyPlace>& held, const LanguageTexts& texts, bool feetUnit) {
    return ListItems(texts.GetLangText(99132, "OTHER"), held.size(),
                     [&](std::size_t i) { return DescribeShownPlace(held[i], texts, feetUnit); },
                     texts.GetLangText(99133, "OTHER"));
}

}  // namespace

std::string MainCaption(const Configuration& cfg, const LanguageTexts& texts) {
    return std::string(kModelText) + "[:" + cfg.BandText + "][" + texts.GetLangText(2012, "OTHER") +
           ":" + cfg.CurFileName + "]";
}

int IsNotVerText(std::string_view text) {
    if (text.size() != kTagBytes || text[0] != 'V') return 1;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9') return 1;
    }
    return 0;
}

int CheckFileHeader(const FixedText<8>& model, const FixedText<4>& version) {
    if (!IsWord(model, u"K230R")) return 1;
    return IsWord(version, u"V100") || IsWord(version, u"V101") ? 0 : 2;
}

std::optional<DataFileContainer> ReadDataFileContainer(const fs::path& path, std::size_t maxBody) {
    const ReadOnlyFile file(path);
    if (!file.ok()) return std::nullopt;
    auto head = ReadContainerHead(file, file.ReadSome(0, kTagBytes), maxBody);
    if (!head || IsNotVerText(head->tag) != 0) return std::nullopt;
    DataFileContainer container;
    container.FileVersionTag = std::move(head->tag);
    container.FileBytes = NewByteBlock(head->length);
    const std::span<Byte> body(container.FileBytes.get(), head->length);
    if (!file.ReadAt(kBodyOffset, body)) return std::nullopt;
    container.FileBuffer = body;
    return container;
}

bool DataFile::NamesThisModel(const fs::path& path) const {
    const ReadOnlyFile file(path);
    std::array<Byte, kHeaderBytes> header{};
    if (!file.ok() || !file.ReadAt(0, header)) return true;
    return CheckFileHeader(HeaderText<8>(std::span(header).subspan(0, 8), s_.ansi),
                           HeaderText<4>(std::span(header).subspan(10, 4), s_.ansi)) != 1;
}

void DataFile::ShowFileError() { s_.notifier.Show(s_.texts.GetLangText(99113, "OTHER"), MsgButtons::Ok, MsgIcon::Error); }

int DataFile::CheckDataFile(const fs::path& path) {
    const ReadOnlyFile file(path);
    if (!file.ok()) {
        ShowFileError();
        return kBadFile;
    }
    FileVersionTag = file.ReadSome(0, kTagBytes);
    if (IsNotVerText(FileVersionTag) != 0) return kNotVersionedFile;
    // Other models' files may hold larger bodies than this program's.
    const auto head = ReadContainerHead(file, FileVersionTag, kMaxSiblingBodyBytes);
    if (!head) {
        ShowFileError();
        return kBadFile;
    }
    FileHeaderModel = HeaderText<8>(std::span(head->header).subspan(0, 8), s_.ansi);
    FileHeaderVersion = HeaderText<4>(std::span(head->header).subspan(10, 4), s_.ansi);
    if (CheckFileHeader(FileHeaderModel, FileHeaderVersion) > 0) return kOtherModelFile;
    if (head->length > kMaxBodyBytes) {
        ShowFileError();
        return kBadFile;
    }
    return IsFileData_Ver();
}

int DataFile::IsFileData_Ver() {
    if (FileVersionNumber(FileVersionTag) != 0) return 0;
    if (IsNotVerText(FileVersionTag) != 0) return 1;
    s_.notifier.Show(std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:") + kFileVersionTag +
                         "\r\nOpen FileVersion:" + FileVersionTag,
                     MsgButtons::Ok, MsgIcon::Error);
    return 3;
}

bool DataFile::OpenDataFile(const fs::path& path, bool quiet) { return Open(path, quiet, false); }

bool DataFile::OpenDataFileOverNewData(const fs::path& path, bool quiet) { return Open(path, quiet, true); }

bool DataFile::Open(const fs::path& path, bool quiet, bool overNewData) {
    switch (CheckDataFile(path)) {
        case kVersionedFile: return LoadVerDataFile(path, Commit::Open, quiet, overNewData);
        case kNotVersionedFile: {
            RecordFileLoader* loader = s_.loaders.RecordFiles();
            if (loader == nullptr) {
                ShowFileError();
                return false;
            }
            if (overNewData) CompleteNewBaseline(s_.cfg);
            DataSet& staging = StagingCopyOfBaseline();
            ImportNotes notes;
            if (!loader->LoadRecordLayoutFile(path, s_.cfg, staging, notes)) return false;
            // The older model's record files, which its loader took, are another model's files.
            const Commit how = NamesThisModel(path) ? Commit::Open : Commit::SiblingOpen;
            return CommitStaging(staging, path, how, quiet, nullptr, &notes);
        }
        case kOtherModelFile:
            if (overNewData) CompleteNewBaseline(s_.cfg);
            return OpenSiblingFile(path);
        default: return false;
    }
}

bool DataFile::OpenSiblingFile(const fs::path& path) {
    for (int m = 0; m < kSiblingModels; ++m) {
        SiblingImporter* importer = s_.loaders.Sibling(static_cast<SiblingModel>(m));
        if (importer == nullptr || importer->CheckFileHeader(FileHeaderModel, FileHeaderVersion) != 0) continue;
        if (importer->IsFileData_Ver(FileVersionTag) > 0) return false;
        DataSet& staging = StagingSet();
        ImportNotes notes;
        if (!importer->Load(path, s_.cfg, staging, notes)) return false;
        return CommitStaging(staging, path, Commit::SiblingOpen, false, nullptr, &notes);
    }
    ShowFileError();
    return false;
}

bool DataFile::LoadVerDataFile(const fs::path& path, Commit how, bool quiet, bool overNewData) {
    auto container = ReadDataFileContainer(path);
    if (!container) {
        ShowFileError();
        return false;
    }
    FileVersionTag = container->FileVersionTag;
    // The body reader starts from the baseline. Over a new data set the baseline is read into
    // directly, and a failure is mended by the caller's new data set: no fresh data set, and no
    // copy of one before the restore.
    Long unusedFrom = kDigitalContacts;
    TakeDueSnapshot(s_.cfg);
    DataSet& staging = overNewData ? s_.cfg.file : StagingForBody(unusedFrom);
    const Long blankFrom = unusedFrom;
    HeldMessages held;
    BodyReadContext ctx{held, s_.ansi};
    if (unusedFrom < kDigitalContacts) ctx.databaseUnusedFrom = &unusedFrom;
    std::vector<std::string_view> texts;
    ctx.textsBeyondAscii = &texts;
    bool done = Get_FileData_Ver(container->FileBuffer, FileVersionTag, staging, ctx);
    // The texts are read again in the code page the file was written in, where that is not the one
    // in force.
    readNote_.clear();
    bool cancelled = false;
    if (done && !texts.empty()) {
        const std::optional<int> found =
            FindTextsCodePage(texts, CodePagesOf(s_), path.string(), s_.ansi, s_.texts, s_.notifier, 99308);
        cancelled = !found;
        done = !cancelled;
        if (found && *found != s_.ansi.codePage()) {
            readNote_ = ReadInCodePageNote(*found, texts, s_.ansi, s_.texts);
            held = HeldMessages();
            const BodyReadContext again{held, ProgramCodePage(*found), nullptr, nullptr, ctx.databaseUnusedFrom};
            done = Get_FileData_Ver(container->FileBuffer, FileVersionTag, staging, again);
        }
    }
    // Blank records stay blank when reset.
    if (ctx.databaseUnusedFrom != nullptr) stagingBlankFrom_ = std::max(blankFrom, unusedFrom);
    container.reset();
    if (!done) {
        if (!cancelled) held.ShowLast(s_.notifier);
        readNote_.clear();
    } else {
        done = CommitStaging(staging, path, how, quiet, &held);
        if (done && ctx.databaseUnusedFrom != nullptr) takenBlankFrom_ = stagingBlankFrom_;
    }
    return done;
}

DataSet& DataFile::StagingForBody(Long& unusedFrom) {
    TakeDueSnapshot(s_.cfg);
    const Long baselineBlankFrom = std::exchange(baselineBlankFrom_, kDigitalContacts);
    if (staging_ && baselineBlankFrom < kDigitalContacts && stagingBlankFrom_ < kDigitalContacts) {
        CopyDataSetBelowBlank(*staging_, s_.cfg.file, std::max(baselineBlankFrom, stagingBlankFrom_));
    } else {
        StagingCopyOfBaseline();
    }
    stagingBlankFrom_ = kDigitalContacts;
    unusedFrom = baselineBlankFrom;
    return *staging_;
}

DataSet& DataFile::StagingCopyOfBaseline() {
    TakeDueSnapshot(s_.cfg);
    baselineBlankFrom_ = kDigitalContacts;
    stagingBlankFrom_ = kDigitalContacts;
    if (staging_) {
        *staging_ = s_.cfg.file;
    } else {
        staging_ = NewDataSet(s_.cfg.file);
    }
    return *staging_;
}

DataSet& DataFile::StagingSet() {
    // The reader overwrites the set: what was known of its blank records no longer holds.
    baselineBlankFrom_ = kDigitalContacts;
    stagingBlankFrom_ = kDigitalContacts;
    if (!staging_) staging_ = NewDataSet();
    return *staging_;
}

bool DataFile::CommitStaging(const DataSet& staging, const fs::path& path, Commit how, bool quiet,
                             const HeldMessages* held, const ImportNotes* notes) {
    Configuration& cfg = s_.cfg;
    // A band the radio does not know would leave the data without limits: refused before
    // anything changes.
    BandLimits limits{};
    if (!ParseBandText(GetBandText(staging.RadioSettings.BandCode), limits)) {
        s_.notifier.Show("Band Error!", MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (held != nullptr) held->ShowAll(s_.notifier);
    takenBlankFrom_ = kDigitalContacts;
    TakeDueSnapshot(cfg);  // before the file side is overwritten: a later take would undo it
    if (&staging != &cfg.file) cfg.file = staging;
    if (!SetCurAllData(cfg, s_.notifier)) {
        // Cannot happen after the check above; the baseline then follows the unchanged data.
        GetCurAllData(cfg);
        return false;
    }
    if (how == Commit::Template) return true;

    RemoveDuplicateMembers(cfg.work);
    // Only on and off survive from a file.
    auto& optional = cfg.work.RadioSettings.Optional;
    optional.MsgRing = static_cast<Integer>(optional.MsgRing % 2);
    optional.CallRing = static_cast<Integer>(optional.CallRing % 2);
    cfg.CurFileName = path.string();
    // Another model's file stays untitled, so that a Save asks for a name rather than write this
    // program's format over that file.
    cfg.IsUntitled = how == Commit::SiblingOpen ? -1 : 0;
    s_.view.ShowListByData();
    // What an import could not take is told even on a quiet open, in place of "Load File OK".
    const std::string told = notes != nullptr ? notes->Message(s_.texts) : std::string();
    if (!told.empty()) {
        s_.notifier.Show(told, MsgButtons::Ok, MsgIcon::Warning);
    } else if (!readNote_.empty() && !quiet) {
        s_.notifier.Show(std::string(kLoadFileOkText) + "\r\n\r\n" + readNote_, MsgButtons::Ok, MsgIcon::Information);
    } else if (!quiet || how == Commit::SiblingOpen) {
        s_.notifier.Show(kLoadFileOkText);
    }
    readNote_.clear();
    return true;
}

bool DataFile::SaveCurDataFile(const fs::path& path) {
    Configuration& cfg = s_.cfg;
    // The header is stamped as the snapshot stamps it; a save that fails puts it back.
    auto& header = cfg.work.RadioSettings;
    const auto model = header.Model;
    const auto version = header.Version;
    const auto bandCode = header.BandCode;
    SetDataHeader(cfg);
    const auto restoreHeader = [&] {
        header.Model = model;
        header.Version = version;
        header.BandCode = bandCode;
    };

    const FileCodePageSet pages = CodePagesOf(s_);
    BodyWriteContext context{s_.ansi, s_.editionWord};
    context.codePages = &pages;
    auto written = Set_FileData_Ver(cfg.work, context);
    const bool feetUnit = IsFeetUnit(cfg.work.RadioSettings.Optional);
    if (!written.ok()) {
        restoreHeader();
        s_.notifier.Show(s_.texts.GetLangText(99113, "OTHER") + "\r\n" +
                             DescribeShownPlace(*written.refused, s_.texts, feetUnit),
                         MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (!AskToWriteLostTexts(s_.notifier, written.lost, s_.texts, feetUnit, &lostLetGo_)) {
        restoreHeader();
        return false;
    }

    const auto length = static_cast<std::uint32_t>(written.body.size());
    const std::array<char, kLengthBytes> lengthBytes{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8 & 0xFF),
                                                     static_cast<char>(length >> 16 & 0xFF),
                                                     static_cast<char>(length >> 24 & 0xFF)};
    const std::string_view tag(kFileVersionTag);
    const std::array<std::string_view, 4> pieces{
        tag, std::string_view(lengthBytes.data(), lengthBytes.size()),
        std::string_view(reinterpret_cast<const char*>(written.body.data()), written.body.size()), tag};
    std::string error;
    const bool saved = s_.writeFile ? s_.writeFile(path, pieces, &error)
                                    : WriteFileAtomically(path, std::span<const std::string_view>(pieces), &error);
    written.body = {};
    if (!saved) {
        restoreHeader();
        ShowFileError();
        return false;
    }

    FileVersionTag = kFileVersionTag;
    GetCurAllData(cfg);
    cfg.CurFileName = path.string();
    cfg.IsUntitled = 0;
    s_.view.SetCaption(MainCaption(cfg, s_.texts));
    if (written.held.empty() && written.lost.empty()) {
        s_.notifier.Show(kSaveFileOkText);
    } else {
        ListedMessage told{kSaveFileOkText, {}};
        if (!written.lost.empty()) told.text += "\r\n\r\n" + LostTextsNote(written.lost, s_.texts);
        if (!written.held.empty()) {
            const ListedMessage held = HeldValuesMessage(written.held, s_.texts, feetUnit);
            told.text += "\r\n\r\n" + held.text;
            told.details = held.details;
        }
        ShowListed(s_.notifier, told, MsgButtons::Ok, MsgIcon::Warning);
    }
    return true;
}

void DataFile::NewCurData() {
    InitNewData(s_.cfg, s_.channelTemplate);
    s_.view.ShowListByData();
}

bool DataFile::LoadCurDataFile(const fs::path& path) {
    const int kind = CheckDataFile(path);
    if (kind != kVersionedFile) {
        // Only this program's versioned files serve as templates.
        if (kind == kNotVersionedFile || kind == kOtherModelFile) ShowFileError();
        return false;
    }
    return LoadVerDataFile(path, Commit::Template, false);
}

}  // namespace k230r
