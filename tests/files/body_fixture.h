// What the data-file tests share: a new data set to start staging sets from, the contexts of the
// body writer and reader, and a filler that draws random values for every place the body stores,
// within what each place holds, by walking the same layouts as the writer and the reader.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "core/model/bands.h"
#include "core/model/new_data.h"
#include "files/body_layout.h"
#include "files/body_reader.h"
#include "files/body_writer.h"
#include "files/contact_pack.h"
#include "support/random_records.h"
#include "support/scripted_notifier.h"
#include "support/temp_folder.h"

namespace k230r::testing {

// The data set of File > New (band 0), built once; tests copy it.
inline const DataSet& NewDataSet() {
    static const DataSetPtr data = [] {
        TempFolder folder;
        AppPaths paths;
        paths.shareDir = folder.path() / "share";
        paths.configDir = folder.path() / "config";
        ChannelTemplateStore store(paths);
        ScriptedNotifier notifier;
        auto cfg = std::make_unique<Configuration>();
        cfg->BandText = GetBandText(0);
        EXPECT_TRUE(ParseBandString(*cfg, notifier));
        InitNewData(*cfg, store);
        return k230r::NewDataSet(cfg->file);
    }();
    return *data;
}

// "41 21 00": bytes as the tests write them.
inline std::string HexBytes(std::span<const Byte> bytes) {
    static constexpr const char* kDigits = "0123456789ABCDEF";
    std::string text;
    for (Byte b : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

inline DataSetPtr CopyOf(const DataSet& data) {
    return k230r::NewDataSet(data);
}

// Writer and reader with one code page and a notifier that records what they show.
struct BodyCodec {
    explicit BodyCodec(int codePage = kCodePageWestern) : ansi(codePage) {}

    BodyWriteResult Write(const DataSet& data, bool packedTalkGroups = false, int version = kFileVersion) {
        const BodyWriteContext ctx{ansi, packedTalkGroups ? "Soft_English" : "Soft_German"};
        return WriteFileBody(data, version, ctx);
    }
    bool Read(const std::vector<Byte>& body, int version, DataSet& staging) {
        const BodyReadContext ctx{notifier, ansi};
        return Get_FileData_Ver(body, "V" + std::to_string(version), staging, ctx);
    }

    CodePageConverter ansi;
    ScriptedNotifier notifier;
};

// Draws a value for every stored place, within its form: one byte 0..255, a flag 0..1, scaled
// numbers that come back bit for bit, texts of printable ASCII no longer than their place. Every
// entry of a list is either stored (all its fields first drawn at random, the stored ones then
// drawn in range) or left as the reader resets it.
class BodyFiller {
public:
    static constexpr bool kReads = false;

    // `density` of the entries of a list are stored (at most 500 of a long list), `contactsUsed`
    // of the contact tables.
    explicit BodyFiller(std::uint32_t seed, double density = 0.5, int contactsUsed = 2000)
        : rng_(seed), generic_(seed ^ 0x5A5A5A5A), density_(density), contactsUsed_(contactsUsed) {}

    // Everything outside the lists at random first, then the stored places in range.
    void Fill(DataSet& d) {
        generic_.fill(d.RadioSettings);
        generic_.fill(d.AlertToneList);
        generic_.fill(d.GpsTemplateText);
        generic_.fill(d.AprsSettings);
        generic_.fill(d.OptionalSettingsEx);
        generic_.fill(d.TalkerAliasSettings);
        generic_.fill(d.AesKeyList);
        generic_.fill(d.GpsZoneList);
        generic_.fill(d.Arc4KeyList);
        BodyLayout(*this, d);
    }

    int version() const { return kFileVersion; }
    bool has(Gate) const { return true; }
    void place(const char*, long = -1) {}
    void contactPackByte() {}
    int contactPackFlag() const { return 1; }

    template <class T>
    void b(const Field&, T& x) {
        x = static_cast<T>(draw(0, 255));
    }
    template <class T>
    void b1(const Field&, T& x) {
        x = static_cast<T>(draw(0, 1));
    }
    template <class T>
    void i2(const Field&, T& x) {
        x = static_cast<T>(draw(0, 32767));
    }
    void w2(const Field&, Integer& x) { x = static_cast<Integer>(draw(-32768, 32767)); }
    template <class T>
    void l(const Field&, int n, T& x) {
        x = static_cast<T>(drawStored(n));
    }
    template <class T>
    void lo(const Field& f, int n, T& x) {
        l(f, n, x);
    }
    template <class T>
    void d(const Field&, int k, int n, T& x) {
        x = static_cast<T>(ScaledFileValue(drawStored(n), k));
    }
    template <std::size_t N>
    void z(const Field&, int m, FixedText<N>& t) {
        text(t, std::min<std::size_t>(static_cast<std::size_t>(m), N));
    }
    template <std::size_t N>
    void f(const Field&, int n, FixedText<N>& t) {
        text(t, std::min<std::size_t>(static_cast<std::size_t>(n), N));
    }
    template <class T>
    int count(const Field&, int capacity, T& x) {
        x = static_cast<T>(draw(0, capacity));
        return x;
    }
    void skip(int) {}

    template <class L, class R, std::size_t N>
    void table(L, std::array<R, N>& t) {
        const double p = std::min(density_, 500.0 / N);
        for (std::size_t i = 0; i < N; ++i) {
            if (coin(p)) {
                generic_.fill(t[i]);
                L::MarkStored(t[i]);
                L::Entry(*this, t[i]);
            } else {
                L::Reset(t[i], static_cast<int>(i));
            }
        }
    }
    template <class L, class Fn, class R, std::size_t N>
    void each(L, Fn fn, std::array<R, N>& t) {
        ForEachStored(L{}, t, [&](R& r) { fn(*this, r); });
    }
    template <class L, std::size_t N>
    void contactStream(L, std::array<ContactData, N>& t) {
        const double p = static_cast<double>(std::min<std::size_t>(N, static_cast<std::size_t>(contactsUsed_))) / N;
        for (std::size_t i = 0; i < N; ++i) {
            ContactData& c = t[i];
            if (!coin(p)) {
                ResetContactSlot(c, static_cast<int>(i));
                continue;
            }
            generic_.fill(c);
            c.Valid = 1;
            c.Call_Type = static_cast<Integer>(draw(0, 3));
            c.Ring = static_cast<Integer>(draw(0, 3));
            c.Code = static_cast<Long>(draw(0, 0xFFFFFF));
            text(c.Name, 16);
            text(c.City, 15);
            text(c.CallSign, 8);
            text(c.Prov, 16);
            text(c.Country, 16);
            text(c.Remarks, 16);
        }
    }
    template <std::size_t N>
    void friends(std::array<ContactData, N>& t) {
        for (auto& c : t) {
            if (c.Valid > 0) c.MyFriend = c.Call_Type == 0 ? static_cast<Byte>(draw(0, 1)) : 0;
        }
    }

private:
    long long draw(long long low, long long high) { return std::uniform_int_distribution<long long>(low, high)(rng_); }
    bool coin(double p) { return std::bernoulli_distribution(p)(rng_); }
    long long drawStored(int n) {
        return n >= 4 ? draw(INT32_MIN, INT32_MAX) : draw(0, (1LL << (8 * n)) - 1);
    }
    template <std::size_t N>
    void text(FixedText<N>& t, std::size_t max) {
        std::u16string value(static_cast<std::size_t>(draw(0, static_cast<long long>(max))), u'A');
        for (auto& c : value) c = static_cast<char16_t>(draw(0x21, 0x7E));
        SetFixedText(t, std::u16string_view(value));
    }

    std::mt19937 rng_;
    RandomFiller generic_;
    double density_;
    int contactsUsed_;
};

// Puts one text in every text the body stores of the entries stored, the settings' and the
// contact database's: what a save of a file that cannot keep it is to name, place by place.
// `lists` gathers the lists and records that got it.
class TextEverywhere {
public:
    static constexpr bool kReads = false;

    explicit TextEverywhere(std::u16string_view text) : text_(text) {}

    std::set<std::string> lists;

    int version() const { return kFileVersion; }
    bool has(Gate) const { return true; }
    void place(const char* list, long = -1) { list_ = list; }
    void contactPackByte() {}
    int contactPackFlag() const { return 1; }

    template <class T>
    void b(const Field&, T&) {}
    template <class T>
    void b1(const Field&, T&) {}
    template <class T>
    void i2(const Field&, T&) {}
    void w2(const Field&, Integer&) {}
    template <class T>
    void l(const Field&, int, T&) {}
    template <class T>
    void lo(const Field&, int, T&) {}
    template <class T>
    void d(const Field&, int, int, T&) {}
    template <std::size_t N>
    void z(const Field&, int, FixedText<N>& t) {
        put(t);
    }
    // The header's model and version say what the file is; they stay.
    template <std::size_t N>
    void f(const Field& field, int, FixedText<N>& t) {
        if (std::string_view(field.name) != "Model" && std::string_view(field.name) != "Version") put(t);
    }
    template <class T>
    int count(const Field&, int, T& x) {
        return static_cast<int>(x);
    }
    void skip(int) {}

    template <class L, class R, std::size_t N>
    void table(L, std::array<R, N>& t) {
        list_ = L::kName;
        ForEachStored(L{}, t, [&](R& r) { L::Entry(*this, r); });
    }
    template <class L, class Fn, class R, std::size_t N>
    void each(L, Fn fn, std::array<R, N>& t) {
        list_ = L::kName;
        ForEachStored(L{}, t, [&](R& r) { fn(*this, r); });
    }
    template <class L, std::size_t N>
    void contactStream(L, std::array<ContactData, N>& t) {
        for (ContactData& c : t) {
            if (c.Valid <= 0) continue;
            lists.insert(L::kName);
            SetFixedText(c.Name, text_);
            SetFixedText(c.City, text_);
            SetFixedText(c.CallSign, text_);
            SetFixedText(c.Prov, text_);
            SetFixedText(c.Country, text_);
            SetFixedText(c.Remarks, text_);
        }
    }
    template <std::size_t N>
    void friends(std::array<ContactData, N>&) {}

private:
    template <std::size_t N>
    void put(FixedText<N>& t) {
        SetFixedText(t, text_);
        lists.insert(list_);
    }

    std::u16string_view text_;
    const char* list_ = "";
};

}  // namespace k230r::testing
