// What the start-up tests share: a program's folders in a temporary folder (the shipped texts and
// quick help linked into its share folder, no edition file unless a test writes one), the
// services start-up works on, and a host that records what start-up asked of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/atomic_file.h"
#include "core/platform/setup_keys.h"
#include "core/text/fixed_text.h"
#include "shell/startup.h"
#include "support/configuration_suite.h"
#include "support/program_folders.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace k230r::testing {

class RecordingHost final : public StartupHost {
public:
    RecordingHost(const ShellState& state, const Configuration* cfg) : state_(state), cfg_(cfg) {}
    bool opens = true;
    std::vector<std::filesystem::path> opened;
    // At each open: the baseline held a new data set, unnamed, which the program's open reads the
    // file over.
    std::vector<bool> overNewData;
    std::vector<ViewFlagWords> shownWith;  // the view flags at each show

    bool OpenLastFile(const std::filesystem::path& path) override {
        opened.push_back(path);
        overNewData.push_back(cfg_ != nullptr && cfg_->CurFileName == "new.rdt" && cfg_->IsUntitled == -1 &&
                              FixedTextUtf8(cfg_->file.TalkGroupList[0].Name) == "Contact 1");
        return opens;
    }
    void ShowMainWindow() override { shownWith.push_back(state_.ViewFlags); }

private:
    const ShellState& state_;
    const Configuration* cfg_;
};

class ShellWorld : public ConfigurationSuite {
protected:
    // Runs start-up in a locale (LANG) with the keys of mysetup.ini given.
    bool Start(const std::string& lang = "en_US.UTF-8") {
        env_["LANG"] = lang;
        return RunStartup(state_, StartupServices{paths_, FixedEnvironment(env_), ports_, notifier_, texts_, helpTips_,
                                                  *cfg_, extended_, template_, link_, log_, &embedded_, host_});
    }
    void WriteKey(std::string_view key, std::string_view value) {
        ASSERT_TRUE(WriteFileAtomically(SetupFilePath(paths_),
                                        ReadWholeFile(SetupFilePath(paths_)).value_or("[language]\n") +
                                            std::string(key) + "=" + std::string(value) + "\n"));
    }
    std::string Key(std::string_view key) const { return ReadSetupKey(paths_, key, "<none>"); }
    void WriteShared(const std::filesystem::path& rel, std::string_view bytes) {
        ASSERT_TRUE(WriteFileAtomically(paths_.sharePath(rel), bytes));
    }

    TempFolder folder_;
    AppPaths paths_ = ProgramFolders(folder_);
    std::map<std::string, std::string, std::less<>> env_;
    ListedPorts ports_;
    ScriptedNotifier notifier_;
    LanguageTexts texts_{paths_, {}, ChangeCheck::StatEachCall};
    HelpTips helpTips_;
    ExtendedFlagsStore extended_{paths_};
    ChannelTemplateStore template_{paths_};
    TraceLog log_{notifier_, paths_.statePath("Log_Str.txt")};
    UnpluggedPort port_;
    NullEventPump pump_;
    LinkSession link_{port_, LinkServices{notifier_, pump_, texts_, log_, SetupFilePath(paths_), {}}};
    EmbeddedInfoData embedded_{};
    ShellState state_;
    RecordingHost host_{state_, cfg_};
};

}  // namespace k230r::testing
