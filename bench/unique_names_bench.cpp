// Unique names where lists are large: a paste of 4000 channels that all carry the name of the one
// copied channel, named one after another with one NameIndex; the default name of a new contact
// in a contact database whose other 199999 entries carry the earlier default names (both walk
// the longest counter chains the lists allow); the first contact added after its indexes were
// built; and an import's name checks.
// Targets (Release build, one core), about three times today's figures:
// - the 4000 pasted channels at most 5 ms into empty rows, at most 8 ms over used ones;
// - the first default contact name after the list changed at most 25 ms: the index is built
//   (about 13 ms, all of today's figure), whose default-name counts then give the name after the
//   highest without walking past the 199999 taken ones (the walk took another 15-20 ms); the
//   next one, the list unchanged, at most 0.15 us;
// - 200000 uniqueness checks with inserts into an empty contact database at most 100 ms;
// - a new contact stored (name and ID checked, edit noted) right after the indexes of a database of
//   199999 were built: at most 50 us (it moved the index's whole memory before, about 4 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/unique_names.h"
#include "lists/name_lookup.h"

namespace {

using namespace k230r;

constexpr long kPastedChannels = kMemoryChannels;

// The paste as the list edits do it: the copied record lands in the row with its name, which is
// then made unique among the other channels.
void PasteAll(DataSet& data, const CodePageConverter& ansi) {
    NameIndex index(data, ListChannels);
    const std::u16string copied = u"Channel 1";
    for (long row = 0; row < kPastedChannels; ++row) {
        ChannelData& channel = data.ChannelList[static_cast<std::size_t>(row)];
        SetFixedText(channel.Name, copied);
        channel.Valid = 1;
        index.Add(row, copied);
        SetUniqueName(index, channel.Name, row, 16, ansi);
        index.Add(row, channel.Name.view());
    }
}

void BM_PasteChannelsIntoEmptyRows(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto data = std::make_unique<DataSet>();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& channel : data->ChannelList) channel.Valid = 0;
        state.ResumeTiming();
        PasteAll(*data, ansi);
    }
    if (FixedTextUtf8(data->ChannelList[kPastedChannels - 1].Name) != "Chann4000") {
        state.SkipWithError("unexpected name of the last pasted channel");
    }
    state.SetItemsProcessed(state.iterations() * kPastedChannels);
}
BENCHMARK(BM_PasteChannelsIntoEmptyRows)->Unit(benchmark::kMillisecond);

// Over used channels: every paste also drops a channel's old name from the index.
void BM_PasteChannelsOverUsedRows(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto data = std::make_unique<DataSet>();
    for (auto _ : state) {
        state.PauseTiming();
        for (long row = 0; row < kPastedChannels; ++row) {
            ChannelData& channel = data->ChannelList[static_cast<std::size_t>(row)];
            SetFixedText(channel.Name, "Old " + std::to_string(row));
            channel.Valid = 1;
        }
        state.ResumeTiming();
        PasteAll(*data, ansi);
    }
    state.SetItemsProcessed(state.iterations() * kPastedChannels);
}
BENCHMARK(BM_PasteChannelsOverUsedRows)->Unit(benchmark::kMillisecond);

// A contact database whose other 199999 entries got their default names one after another.
std::unique_ptr<DataSet> FullContactDatabase(const CodePageConverter& ansi) {
    auto data = std::make_unique<DataSet>();
    NameIndex index(*data, ListDigitalContacts);
    for (long i = 0; i + 1 < kDigitalContacts; ++i) {
        ContactData& contact = data->DigitalContactList[static_cast<std::size_t>(i)];
        contact.Valid = 1;
        contact.Name.assign(GetDefaultName(index, i, ansi));
        index.Add(i, contact.Name.view());
    }
    NoteListEdited(*data, ListDigitalContacts);
    return data;
}

// The first default name after the list changed: the index is built, and its default-name counts
// (every one from the first to the highest taken) give the next one.
void BM_DefaultContactFirst(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto data = FullContactDatabase(ansi);
    std::u16string name;
    for (auto _ : state) {
        state.PauseTiming();
        NoteListEdited(*data, ListDigitalContacts);
        state.ResumeTiming();
        name = GetDefaultContactName(*data, ListDigitalContacts, kDigitalContacts - 1, ansi);
        benchmark::DoNotOptimize(name);
    }
    if (name != u"Con200000") state.SkipWithError("unexpected default contact name");
}
BENCHMARK(BM_DefaultContactFirst)->Unit(benchmark::kMillisecond);

// The next one, with the list unchanged: the kept index and the walk it remembers answer.
void BM_DefaultContactNext(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto data = FullContactDatabase(ansi);
    std::u16string name = GetDefaultContactName(*data, ListDigitalContacts, kDigitalContacts - 1, ansi);
    for (auto _ : state) {
        name = GetDefaultContactName(*data, ListDigitalContacts, kDigitalContacts - 1, ansi);
        benchmark::DoNotOptimize(name);
    }
    if (name != u"Con200000") state.SkipWithError("unexpected default contact name");
}
BENCHMARK(BM_DefaultContactNext)->Unit(benchmark::kMicrosecond);

// A new contact stored in the free last slot right after the indexes were built from the list
// (the first add after an open or a read), as an editor's OK stores it: its name and ID checked,
// the record written, the edit noted. Each iteration starts from indexes built afresh.
void BM_AddContactAfterIndexBuild(benchmark::State& state) {
    const CodePageConverter ansi(kCodePageWestern);
    auto data = FullContactDatabase(ansi);
    for (long i = 0; i + 1 < kDigitalContacts; ++i) data->DigitalContactList[static_cast<std::size_t>(i)].Code = i + 1;
    constexpr long kNew = kDigitalContacts - 1;
    ContactData& added = data->DigitalContactList[static_cast<std::size_t>(kNew)];
    bool stored = true;
    for (auto _ : state) {
        state.PauseTiming();
        added.Valid = 0;
        data->NameIndexes.Clear();
        benchmark::DoNotOptimize(IsNameUnique(*data, kNew, ListDigitalContacts, u"Con1"));
        benchmark::DoNotOptimize(IsIdUnique(*data, kNew, ListDigitalContacts, u"1", 0));
        state.ResumeTiming();
        stored = IsNameUnique(*data, kNew, ListDigitalContacts, u"New contact") &&
                 IsIdUnique(*data, kNew, ListDigitalContacts, u"300000", 0);
        SetFixedText(added.Name, u"New contact");
        added.Code = 300000;
        added.Call_Type = 0;
        added.Valid = 1;
        NoteEntryEdited(*data, ListDigitalContacts, kNew);
        stored = stored && !IsNameUnique(*data, 0, ListDigitalContacts, u"New contact");
    }
    if (!stored) state.SkipWithError("the new contact was not seen as stored");
}
BENCHMARK(BM_AddContactAfterIndexBuild)->Unit(benchmark::kMicrosecond)->Iterations(50);

// An import's loop into an empty contact database: each contact's name is checked against the
// ones before it (every tenth repeats an earlier one), then the contact is stored.
void BM_ImportContactsCheckingNames(benchmark::State& state) {
    auto data = std::make_unique<DataSet>();
    std::vector<std::u16string> names(kDigitalContacts);
    for (long i = 0; i < kDigitalContacts; ++i) {
        const std::string text = "Import " + std::to_string(i % 10 == 9 ? i - 5 : i);
        names[static_cast<std::size_t>(i)] = std::u16string(text.begin(), text.end());
    }
    long conflicts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& contact : data->DigitalContactList) contact.Valid = 0;
        NoteListEdited(*data, ListDigitalContacts);
        conflicts = 0;
        state.ResumeTiming();
        for (long i = 0; i < kDigitalContacts; ++i) {
            const std::u16string& name = names[static_cast<std::size_t>(i)];
            if (!IsNameUnique(*data, i, ListDigitalContacts, name)) ++conflicts;
            ContactData& contact = data->DigitalContactList[static_cast<std::size_t>(i)];
            SetFixedText(contact.Name, name);
            contact.Valid = 1;
            NoteEntryEdited(*data, ListDigitalContacts, i);
        }
    }
    if (conflicts != kDigitalContacts / 10) state.SkipWithError("unexpected number of conflicts");
    state.SetItemsProcessed(state.iterations() * kDigitalContacts);
}
BENCHMARK(BM_ImportContactsCheckingNames)->Unit(benchmark::kMillisecond);

}  // namespace
