// Stand-ins for the windows a session and a data file report to, for tests and benchmarks that
// run them without windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "link/programming_session.h"

namespace k230r {

// A programming session that does nothing: the one a side session finds on the link and must put
// back.
class IdleProtocol final : public CommProtocol {
public:
    bool IsProgramReply(std::span<const Byte>) override { return false; }
    bool DispatchDataReply(std::span<const Byte>) override { return false; }
    void NextCommStep() override {}
    void RestartCommSession() override {}
    void CommEnd(bool) override {}
};

// Shows nothing; the password dialog is always cancelled.
class QuietSessionUi final : public SessionUi {
public:
    void SetProgressValue(Long) override {}
    void ReadDataToWrite(bool) override {}
    void OrderDataToWrite(bool) override {}
    void CloseProgress() override {}
    void HidePictureProgress() override {}
    std::optional<std::u16string> AskPassword(std::u16string_view) override { return std::nullopt; }
    void ShowEmbeddedInfo(const EmbeddedInfoData&, const RadioIdentification&) override {}
    void RefreshMainWindow() override {}
};

// Counts the refreshes it was asked for and keeps the captions.
class CountingView final : public DataFileView {
public:
    int refreshes = 0;
    std::vector<std::string> captions;
    void ShowListByData() override { ++refreshes; }
    void SetCaption(std::string_view caption) override { captions.emplace_back(caption); }
};

}  // namespace k230r
