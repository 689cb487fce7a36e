// The firmware update over a simulated boot loader in virtual time: the window's dialogs and
// progress scripted, a package written to a file and opened as the user opens it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/link_fixture.h"
#include "support/firmware_package_writer.h"
#include "tools/firmware/update_tool.h"

namespace k230r {


// Drives a whole firmware update without a window or a cable: UpdateRig ties the update tool to a
// simulated boot loader, scripted dialogs and a recording progress window. A test opens a package
// through the rig, queues the user's answers, starts the write, then compares the shown texts, the
// percentages and the radio's transcript with what it expects. Opening comes before writing, since
// the write takes its load address from the opened package. The session runs inside the write
// call, so results can be read as soon as it returns.
class FixedDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> open;
    std::optional<std::filesystem::path> ShowSave(std::string_view, const std::filesystem::path&) override { return open; }
    std::optional<std::filesystem::path> ShowOpen(std::string_view) override { return open; }
};

// The progress window: runs the session at once and records what it was shown.
class RecordingProgress final : public UpdateProgressHost, public UpdateSessionUi {
public:
    std::vector<Long> percents;
    int shown = 0;
    int closed = 0;
    void ShowUpdateProgress(const std::function<void(UpdateSessionUi&)>& run) override {
        ++shown;
        run(*this);
    }
    void SetProgressValue(Long percent) override { percents.push_back(percent); }
    void CloseProgress() override { ++closed; }
};

// A port whose n-th write fails, as a cable pulled mid-transfer does.
class FailingWritePort final : public SerialPort {
public:
    FailingWritePort(SerialPort& inner, int failAt) : inner_(inner), failAt_(failAt) {}
    Long Open(const std::string& d) override { return inner_.Open(d); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool SetLine(const LineSettings& s) override { return inner_.SetLine(s); }
    bool SetTimeouts(const CommTimeouts& t) override { return inner_.SetTimeouts(t); }
    std::size_t Read(std::span<Byte> into) override { return inner_.Read(into); }
    std::size_t Write(std::span<const Byte> bytes) override {
        // Writes count from 1, so with failAt 4 three pass and the fourth throws before the inner
        // port sees its bytes; later writes pass again. A failAt of 0 never matches.
        if (++writes_ == failAt_) throw std::runtime_error("cable gone");
        return inner_.Write(bytes);
    }
    void Purge(bool r, bool t) override { inner_.Purge(r, t); }

private:
    SerialPort& inner_;
    int failAt_;
    int writes_ = 0;
};

inline radiosim::RadioOptions BootLoader(std::string model = "K230R", bool echo = false) {
    radiosim::RadioOptions o;
    o.bootLoader = true;
    o.model = std::move(model);
    o.version = "B001";
    o.echo = echo;
    return o;
}

struct UpdateRig {
    // With failWriteAt above 0 the session runs on a second LinkSession over the failing port;
    // otherwise the world's own link is used.
    explicit UpdateRig(radiosim::RadioOptions options = BootLoader(), int failWriteAt = 0)
        : world(options), failing(world.simulatedPort, failWriteAt),
          link(failWriteAt > 0 ? linkWorldWithPort() : world.link) {
        paths = AppPaths{world.folder.path(), world.folder.path() / "config", world.folder.path() / "state"};
        link.ToolComPort = "/dev/ttyUSB0";
        link.ToolBaudText = "115200";
        // The link expects an echo exactly when the simulated cable gives one; a test that wants a
        // mismatch sets this after construction.
        link.NoEchoLink = !options.echo;
    }
    LinkSession& linkWorldWithPort() {
        other = std::make_unique<LinkSession>(
            failing, LinkServices{world.notifier, world.events, world.texts, world.log, {}, {}});
        return *other;
    }

    // The package: the blocks in a package of this form and model, opened through the window.
    void Open(TestPackage p, std::string_view name = "Main") {
        dialogs.open = p.Write(world.folder.path(), name);
        ASSERT_TRUE(tool.OpenUpdateFile(services));
        // Drops the messages of the opening, so the texts a test compares begin with those of the
        // write.
        world.notifier.clear();
    }
    void Write() { tool.Write(services, tool.ShowBlockInfo(0) ? tool.ShowBlockInfo(0)->loadAddress : ""); }
    // Resends count too: a page dropped three times appears three times.
    std::vector<radiosim::TranscriptEntry> Sent(radiosim::FrameKind kind) const {
        std::vector<radiosim::TranscriptEntry> sent;
        for (const auto& e : world.radio.Transcript()) {
            if (e.kind == kind) sent.push_back(e);
        }
        return sent;
    }
    std::vector<radiosim::FrameKind> Kinds() const {
        std::vector<radiosim::FrameKind> kinds;
        for (const auto& e : world.radio.Transcript()) kinds.push_back(e.kind);
        return kinds;
    }

    // Declaration order matters: linkWorldWithPort runs while link is initialised and uses world,
    // failing and other. Were other declared after link, its own initialisation would come after
    // the session was stored in it.
    LinkWorld world;
    FailingWritePort failing;
    std::unique_ptr<LinkSession> other;
    LinkSession& link;
    AppPaths paths;
    FixedDialogs dialogs;
    RecordingProgress progress;
    FirmwareUpdateTool tool;
    UpdateToolServices services{link, world.notifier, paths, world.texts, dialogs, progress};
};

// The header size selects the package form, and with it the session's opening frame; an empty
// model lets the package go to any boot loader.
inline TestPackage OnePackage(std::vector<TestBlock> blocks, std::size_t headerBytes = kPackageHeaderBytes,
                       std::string_view model = "K230R") {
    TestPackage p;
    p.headerBytes = headerBytes;
    p.header.Model = TestText<8>(model);
    p.blocks = std::move(blocks);
    return p;
}

}  // namespace k230r
