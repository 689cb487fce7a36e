// What a data file needs around it, with no window and no one to answer, for the benchmarks.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/model/channel_template.h"
#include "core/text/code_page.h"
#include "core/text/lang_text.h"
#include "files/data_file.h"
#include "files/data_file_loaders.h"

namespace k230r::bench {

class NoView final : public DataFileView {
public:
    void ShowListByData() override {}
    void SetCaption(std::string_view) override {}
};

// The data files of `cfg`, with every folder in `folder` and the texts in code page 1252.
struct DataFileWorld {
    DataFileWorld(Configuration& cfg, Notifier& notifier, const std::filesystem::path& folder,
                  std::string_view editionWord)
        : paths{folder, folder, folder},
          texts(paths, {}, ChangeCheck::StatEachCall),
          ansi(kCodePageWestern),
          store(paths),
          file(DataFileServices{cfg, notifier, texts, ansi, editionWord, view, loaders, store, {}}) {}

    AppPaths paths;
    LanguageTexts texts;
    CodePageConverter ansi;
    NoView view;
    DataFileLoaders loaders;
    ChannelTemplateStore store;
    DataFile file;
};

}  // namespace k230r::bench
