// A record file is outside bytes. Whatever the file holds, the load ends with the data or with a
// message, and the progress window is closed either way. Every 64th input is also opened as the
// user opens it: a failed open shows exactly one message and leaves the working data, the
// baseline (compared whole on every 8th failed open), the file name and the window as they were.
// (An open copies whole data sets, which is slow beside a run.)
//
// The first input byte, modulo 64, picks what the rest is (4 to 63 stand for 0, 1 and 3 in turn):
// 0 the whole file; 1 the body after a valid header
// of today's form whose layout flags are the second byte's low five bits; 2 the body of a compact
// file after the older header, the file grown to the one length that header goes with; 3 a file
// whose header names the older model.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "files/record_file.h"
#include "fuzz_files.h"
#include "support/record_file_writer.h"

namespace {

using namespace k230r;
namespace fs = std::filesystem;

class OpenFlagView final : public ProgressView {
public:
    bool open = false;
    void ShowProgress(std::string_view) override { open = true; }
    void SetBar(int, int) override {}
    void CloseProgress() override { open = false; }
};

// The older model's loader: takes files whose byte after the 14 header bytes is odd, refuses the
// rest with its message.
class OldModelLoader final : public OldModelRecordFileLoader {
public:
    int CheckFileHeader(const FixedText<8>& model, const FixedText<4>&) override {
        return TrimFixedView(model) == u"K215AXE" ? 0 : 1;
    }
    explicit OldModelLoader(Notifier& notifier) : notifier_(notifier) {}
    bool LoadRecordLayoutFile(const fs::path& path, const Configuration&, DataSet&, ImportNotes&) override {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        int byte = EOF;
        if (in != nullptr && std::fseek(in, 14, SEEK_SET) == 0) byte = std::fgetc(in);
        if (in != nullptr) std::fclose(in);
        if (byte != EOF && byte % 2 == 1) return true;
        notifier_.Show("refused");
        return false;
    }

private:
    Notifier& notifier_;
};

struct World : FilesFuzzWorld {
    World() : FilesFuzzWorld("fuzz.dat") {
        loaders.SetRecordFileLoader(std::make_unique<RecordLayoutFileLoader>(RecordFileServices{texts, ansi, progress, loaders, notifier}));
        loaders.SetOldModelRecordFileLoader(std::make_unique<OldModelLoader>(notifier));
        loader.KeepDatabaseNumberedFrom(&numberedFrom);
        auto settings = std::make_unique<RadioSettingsData>(cfg.work.RadioSettings);
        settings->Model.assign(u"K230R");
        settings->Version.assign(u"V101");
        currentHeader = testing::RecordFileHeader(*settings, {}, testing::RecordHeader::Current);
        olderHeader = testing::RecordFileHeader(*settings, {}, testing::RecordHeader::Older);
    }

    OpenFlagView progressView;
    NullEventPump pump;
    TwoLevelProgress progress{progressView, pump};
    RecordLayoutFileLoader loader{RecordFileServices{texts, ansi, progress, loaders, notifier}};
    RecordLayoutFileLoader wholeLoader{RecordFileServices{texts, ansi, progress, loaders, notifier}};
    std::unique_ptr<DataSet> staging = std::make_unique<DataSet>();  // kept from load to load
    std::unique_ptr<DataSet> whole = std::make_unique<DataSet>();    // for the whole loader
    // Where its contact records that are not unused and numbered end: a compact file's load puts
    // back only the records before it.
    Long numberedFrom = kDigitalContacts;
    std::string currentHeader;
    std::string olderHeader;
    long runs = 0;
    long failedOpens = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = TheFuzzWorld<World>();
    // The older header's files are grown to their full 33 MB, and every load of one puts all
    // 200000 contact slots back in place: one input in sixty-four, so that they do not take most
    // of the run.
    int mode = size > 0 ? data[0] % 64 : 0;
    if (mode >= 4) mode = std::array{0, 1, 3}[mode % 3];
    const std::uint8_t* rest = size > 0 ? data + 1 : data;
    std::size_t restSize = size > 0 ? size - 1 : 0;
    switch (mode) {
        case 1: {
            std::string head = w.currentHeader;
            const Byte flags = restSize > 0 ? rest[0] : 0;
            static const auto at = static_cast<std::size_t>(FileFormOffset<RadioSettingsData>("Optional") +
                                                            FileFormOffset<OptionalSettingsData>("Reserve6"));
            for (std::size_t i = 0; i < 5; ++i) head[at + i] = static_cast<char>((flags >> i) & 1);
            WriteFuzzFile(w.path, head, restSize > 0 ? rest + 1 : rest, restSize > 0 ? restSize - 1 : 0, 0);
            break;
        }
        case 2: WriteFuzzFile(w.path, w.olderHeader, rest, restSize, kOlderHeaderFileBytes); break;
        case 3: {
            const std::string head("K215AXE \0\0V102", 14);
            WriteFuzzFile(w.path, head, rest, restSize, 0);
            break;
        }
        default: WriteFuzzFile(w.path, {}, rest, restSize, 0); break;
    }

    // Every 64th input is opened by the data files too, which load into a copy of the baseline:
    // what a load leaves of records the file does not write (a packed contact list that lost
    // some) depends on where it starts, so the kept set starts from that copy for this input.
    if ((w.runs + 1) % 64 == 0) {
        *w.staging = w.cfg.file;
        w.numberedFrom = kDigitalContacts;
    }
    // Every 1024th input is also loaded by a loader that puts every contact record back, into a
    // set whose database is a copy of the staging set's as it was (what a load makes of the
    // database depends on nothing else): the two databases must agree, so that a record the kept
    // end left out shows. (Whole sets are not compared: a file's numbers may be NaN.)
    DataSet* whole = nullptr;
    bool wholeLoaded = false;
    if ((w.runs + 1) % 1024 == 0) {
        whole = w.whole.get();
        whole->DigitalContactList = w.staging->DigitalContactList;
        ImportNotes wholeNotes;
        wholeLoaded = w.wholeLoader.LoadRecordLayoutFile(w.path, w.cfg, *whole, wholeNotes);
    }
    w.notifier.shown = 0;
    ImportNotes notes;
    const bool loaded = w.loader.LoadRecordLayoutFile(w.path, w.cfg, *w.staging, notes);
    if (w.progressView.open) std::abort();
    // A load that fails says so once; one that succeeds says nothing (what it lost is noted).
    if (w.notifier.shown != (loaded ? 0 : 1)) std::abort();
    if (whole != nullptr) {
        if (wholeLoaded != loaded || whole->DigitalContactList != w.staging->DigitalContactList) std::abort();
        for (Long i = w.numberedFrom; i < kDigitalContacts; ++i) {
            const ContactData& c = w.staging->DigitalContactList[static_cast<std::size_t>(i)];
            if (c.Valid != 0 || c.ID != i + 1) std::abort();
        }
    }
    if (++w.runs % 64 != 0) return 0;

    w.notifier.shown = 0;
    const bool quiet = size % 2 == 1;
    const bool opened = w.file.OpenDataFile(w.path, quiet);
    if (w.progressView.open || opened != loaded) std::abort();
    if (opened) {
        w.Reset();
        return 0;
    }
    if (w.notifier.shown != 1) std::abort();
    if (w.cfg.CurFileName != "new.rdt" || w.cfg.IsUntitled != -1 || w.view.refreshes != 0) std::abort();
    // Comparing two whole data sets costs more than the open: every 8th failed open is enough.
    if (++w.failedOpens % 8 == 1 && !(w.cfg.work == *w.reference && w.cfg.file == *w.reference)) std::abort();
    return 0;
}
