// Lists of list files (".LST"): a whole set of list files handled at once.
//
// The file is text in the system code page (another code page of the program, and UTF-8, are read
// too), lines ended by CR LF: first the number of members in plain decimal, then one line per
// member, its kind in decimal, a comma and the file name in double quotes. A name without a folder
// stands for a file beside the list file. Where the system's code page lacks a letter of a member's
// name, the list goes out in the first code page of the program that holds them all, else as UTF-8
// after a byte-order mark (ListFileForm), so that it names each member as it stands on the disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/list_file.h"
#include "exchange/list_import.h"

namespace k230r {

struct ListFileEntry {
    Integer ListFileKind = 0;
    std::u16string FileName;
    // The name's bytes as the list holds them (read from a list file), which another edition's code
    // page may read otherwise (FindListMember).
    std::string FileNameBytes = {};
};

// One member per kind, 0 to 22: the kind's name (its button caption) without "&" and blanks,
// then ".CSV".
std::vector<ListFileEntry> BuildDefaultListFileSet(const ListTexts& texts);

// The folder of a path: the text before its last "/" or "\".
std::filesystem::path GetFileFolder(const std::filesystem::path& path);

// The file a member names: a bare name beside the list file, a name with folders ("/" or "\")
// below the list file's folder unless it is absolute.
std::filesystem::path ListMemberPath(const std::filesystem::path& listFile, std::u16string_view name);

// The file a member names, as the export of any edition wrote it beside the list: by its name as
// read; else by its bytes as UTF-8 or another code page of the program reads them (a German
// edition's "Kanäle.CSV" read in the Russian one); else, where its code page wrote "?" for letters
// it lacked, the one file beside the list whose name it matches, each "?" one character. nullopt
// when none is found, or more than one matches.
std::optional<std::filesystem::path> FindListMember(const std::filesystem::path& listFile, const ListFileEntry& member);

// Reads the members of a list file, in the code page it was written in or as the UTF-8 a
// spreadsheet saves (ReadListFileText; `howRead`, when given, gets how its bytes were read).
// nullopt (after the message "ImportFromFileListError--" and the path) when it cannot be
// read or is UTF-16; no member when the user cancelled the question of a file that reads two
// ways. The count is bounded by the member lines present. `pastCount`, when given, gets the
// members the file names past its count, which are not read.
std::optional<std::vector<ListFileEntry>> ReadListFileSet(const std::filesystem::path& path,
                                                          const CodePageConverter& ansi, const FileCodePageSet& pages,
                                                          const LanguageTexts& texts,
                                                          Notifier& notifier, HowFileRead* howRead = nullptr,
                                                          std::vector<ListFileEntry>* pastCount = nullptr);

// Imports every member into the command's staging, one progress stage per member. False when the
// list names no member, cannot be read, or a conflict or the user stopped a member (or the list
// itself, at the question of a file that reads two ways): then nothing may be
// committed. The members not found (FindListMember) are told in one message, by their paths, before
// the others are read; their lists are not imported. A member that cannot be read shows its own
// message and the next one follows. The
// members named past the count are not read (a count lowered by hand may mean to leave them out):
// the command names them when it ends (ListImport::MembersPastCount).
bool ImportFromFileList(ListImport& im, const std::filesystem::path& path);

// Writes the list file and then every member beside it, each in the form its characters need
// (ListFileForm). The kinds whose file could not be
// written are returned (all of them, after "ExportToFileListError", when the list file itself
// could not be written).
std::vector<int> ExportToFileList(const ListExportContext& ctx, const std::filesystem::path& path,
                                  const std::vector<ListFileEntry>& entries);

// What an export tells at its end: "Export Complete!", or text 98202 and the names of the kinds
// not written.
std::string ExportCompletionText(const ListTexts& texts, const std::vector<int>& failedKinds);

}  // namespace k230r
