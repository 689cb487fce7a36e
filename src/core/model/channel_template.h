// The channel template: the record every new channel is built from. The user edits it with the
// channel editor and keeps it in Default.ini (the record's 142-byte file form, nothing else).
#pragma once

#include <filesystem>
#include <optional>

#include "core/platform/app_paths.h"
#include "core/text/code_page.h"
#include "core/text/file_code_page.h"
#include "core/model/configuration.h"
#include "core/text/lang_text.h"
#include "core/platform/notifier.h"
#include "core/model/record_io.h"

namespace k230r {

inline constexpr const char* kChannelTemplateFile = "Default.ini";

class ChannelTemplateStore {
public:
    // The template's name in one byte a character (tests), or in `codec`.
    explicit ChannelTemplateStore(AppPaths paths, const FileTextCodec& codec = Latin1FileTextCodec())
        : paths_(std::move(paths)), codec_(codec) {}
    // The name in the code page of the program's files the file was written in, of the four the
    // program writes, and written in the system's where that holds it, else in the one
    // ChooseWritingCodePage chooses. The name's bytes as this program last wrote them and their code
    // page are kept in mysetup.ini: those bytes read so, unasked. Other bytes that two code pages
    // read as likely text (CodePageOfText) are asked about through `asker`, where there is one (else
    // the likelier is taken); the answer is kept for that file as it is, until it changes.
    ChannelTemplateStore(AppPaths paths, const FileCodePageSet& codePages, Notifier* asker = nullptr,
                         const LanguageTexts* texts = nullptr)
        : paths_(std::move(paths)), codec_(Latin1FileTextCodec()), codePages_(codePages), asker_(asker), texts_(texts) {}

    ChannelData ChannelTemplate{};

    // Reads Default.ini (the user's copy first, then the shipped one). A missing, short or
    // damaged file gives the factory template; a field outside its range takes the factory value.
    // So does Cancel where the name's reading is asked about.
    void LoadDefaultChannel(const Configuration& cfg);
    // Makes `record` the template and writes it as the first 142 bytes of the user's Default.ini,
    // keeping any bytes after them. A name the file's code page cannot keep whole is asked about
    // first: No writes nothing and leaves the template as it was (Declined). A failure to write is
    // told to the user; the template in memory is the record then (NotWritten).
    enum class Saved { Written, Declined, NotWritten };
    Saved SaveDefaultChannel(const ChannelData& record, Notifier& notifier, const LanguageTexts& texts);
    // The factory template: the fixed defaults at the middle of band part 0.
    void MakeFactoryChannel(const Configuration& cfg);

private:
    AppPaths paths_;
    const FileTextCodec& codec_;
    std::optional<FileCodePageSet> codePages_;
    Notifier* asker_ = nullptr;
    const LanguageTexts* texts_ = nullptr;
    // The code page of the name's bytes, where they are those last written or chosen; else the
    // reading found, asked about where two are likely; nullopt where the user cancelled.
    std::optional<int> NameCodePage(std::string_view name);
    void KeepNameCodePage(std::string_view name, int codePage, const std::string& stamp, Notifier& notifier,
                          const LanguageTexts& texts);
};

// The name the template is shown under: the Tools menu entry's, without its "&".
std::string DefaultChannelTitle(const LanguageTexts& texts);

// The fixed field values of the factory template, from Type on.
void SetChannelDefaults(ChannelData& channel);

// Every channel unused, numbered index + 1, with no contact slot from the radio; nothing else
// changes.
void ClearChannelList(DataSet& data);

// Channel n (1-based, VFOs 4001 and 4002) becomes a used copy of the template on the given
// frequency, named "Channel " and its item number.
void SetChannelFromDefault(DataSet& data, const ChannelData& channelTemplate, int n, Double rxFrequency,
                           Integer dup, Double offset);

// A fresh channel record for channel n (1-based): the template with that number, not yet used, in
// the middle of band part 0, its name made unique among the other used channels (16 bytes).
ChannelData NewChannelFromDefault(const Configuration& cfg, const ChannelData& channelTemplate, int n,
                                  const CodePageConverter& ansi);

// The channel step of a new data set: template, cleared list, channels 1 and 2 and both VFOs, in
// the working data or in `data`.
void InitChannelData(Configuration& cfg, ChannelTemplateStore& store);
void InitChannelData(const Configuration& cfg, ChannelTemplateStore& store, DataSet& data);

}  // namespace k230r
