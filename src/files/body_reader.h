// Reads the body of a versioned data file of any accepted version into a staging data set.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/text/code_page.h"
#include "core/model/configuration.h"
#include "core/platform/notifier.h"
#include "files/body_gates.h"
#include "files/file_body.h"
#include "core/rules/two_level_progress.h"

namespace k230r {

// How another model's files of this body layout differ from this program's.
struct BodyVariant {
    BodyGates gates = kOwnBodyGates;
    // The contact numbers the files may hold (1 .. contactSlots). A record whose slot lies beyond
    // the data set's table goes to `overflow` (slot, record) and not into the data set; a friend
    // there is passed over.
    long contactSlots = kDigitalContacts;
    std::function<void(long slot, const ContactData& record)> overflow;
    // Where the contact database's records within the data set's table go instead of it, each as
    // it is read (`databaseStore`), and the slots of its friends there (`databaseFriend`); the data
    // set's table is then left with none (it is reset as ever, and its kept end comes back 0).
    std::function<void(const ContactData& record)> databaseStore;
    std::function<void(long slot)> databaseFriend;
    // The band text of the header's band code, for the values older files take from their band
    // (a band that gives none leaves them unset).
    std::string (*bandText)(Integer bandCode) = nullptr;
};

struct BodyReadContext {
    Notifier& notifier;
    const CodePageConverter& ansi;  // the code page the texts are read in
    TwoLevelProgress* progress = nullptr;  // one step per packed contact read
    // Another model's files; a packed contact cut by the end of its stream then fails the body.
    const BodyVariant* variant = nullptr;
    // One who reads body after body into one staging set may keep here where the used records of
    // the contact database end. On entry every record from it on must be as a reset leaves it
    // (ResetContactSlot, MyFriend 0), which a read that set it ensures while nothing else changes
    // the set; the read then resets and clears friends only before it, and leaves here the new end.
    // One who reads only the used records afterwards may give records that are merely unused
    // (Valid 0, MyFriend 0, as in a fresh set): those the read does not write stay as they were.
    // None: every record is reset, as for any other staging set.
    Long* databaseUnusedFrom = nullptr;
    // The same for the talk groups (no friends there): the read resets the records before it, and
    // a later record, with those between, only as it writes it.
    Long* talkGroupsUnusedFrom = nullptr;
    // Where given, gets the bytes of every text that holds a byte beyond ASCII, in the body's order
    // (views into `body`): what the code page the file was written in is found from.
    std::vector<std::string_view>* textsBeyondAscii = nullptr;
};

inline constexpr const char* kBodyReadErrorText = "Get_FileData_Ver_Error";

// The version number of a tag "V1231" .. "V1299"; 0 for anything else.
int FileVersionNumber(std::string_view versionTag);

// Reads a body written with the given version tag into `staging`, which the caller starts as a
// copy of the file-side data set: every table the body holds is reset and refilled, and every
// place a version lacks gets its default or keeps the staging value. Nothing outside `staging`
// changes. A packed contact cut by the end of its stream is dropped with "Open file RX_Contact
// Error!" (once) and the read goes on. Bytes that do not make a body of that version (an index
// outside its table, a member count beyond its list, a read past the end, bytes left over) show
// "Get_FileData_Ver_Error" once and give false; `staging` then holds part of the file.
bool Get_FileData_Ver(std::span<const Byte> body, std::string_view versionTag, DataSet& staging,
                      const BodyReadContext& ctx);

// The same read without its message: bytes that do not make a body throw FileReadError.
void ReadFileBody(std::span<const Byte> body, std::string_view versionTag, DataSet& staging,
                  const BodyReadContext& ctx);

}  // namespace k230r
